// The FDX converter's defaults (element descriptions, required types, header, footer and page layout) and
// the formatting it writes and reads: paragraph attributes in inches from the page edge, character
// attributes in FDX style words, revision colours and behaviour.

#include "app/script/JXFDXConverter.h"
#include "framework/foundation/JXXMLElement.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QSizeF>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::ParagraphStyle;
using platform::TextAlignment;
using platform::TextTab;

namespace {

// Keeps the order of the descriptions, because the tests compare order as well as content. A
// description without a type shows up as an empty string.
QStringList typesOf(const QList<QVariantMap>& descriptions)
{
    QStringList types;
    for (const QVariantMap& description : descriptions)
        types.append(description.value(FDXElementTypeAttributeName).toString());
    return types;
}

ParagraphStyle descriptionStyle(const QVariantMap& description)
{
    return description.value(platform::ParagraphStyleAttributeName).value<ParagraphStyle>();
}

QString attributeOf(const JXXMLElementPtr& element, const char* name)
{
    const JXXMLNodePtr attribute = element->attributeForName(QString::fromLatin1(name));
    return attribute ? attribute->stringValue() : QStringLiteral("<none>");
}

// Leaves the font entry out altogether when no font is given, which lets a case exercise the
// converter's handling of text without a font.
Attributes withStyle(const ParagraphStyle& style, const std::optional<QFont>& font = std::nullopt)
{
    Attributes attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    if (font)
        attributes.insert(platform::FontAttributeName, QVariant::fromValue(*font));
    return attributes;
}

} // namespace

TEST(FDXConverterDefaults, DescriptionsAreCompletedByTheRequiredTypes)
{
    // With no descriptions given, the converter supplies all eight of its own, Shot among them.
    EXPECT_EQ(typesOf(JXFDXConverter().scriptElements()),
        (QStringList {
            "General", "Scene Heading", "Action", "Character", "Parenthetical", "Dialogue", "Transition", "Shot"}));
    const QList<QVariantMap> three = {{{FDXElementTypeAttributeName, QStringLiteral("Scene Heading")}},
        {{FDXElementTypeAttributeName, QStringLiteral("Action")}},
        {{FDXElementTypeAttributeName, QStringLiteral("Character")}}};
    // The given descriptions stay in front in their own order and the lacking types follow. Shot
    // is not added: it belongs to the default list but not to the required types.
    EXPECT_EQ(typesOf(JXFDXConverter(three).scriptElements()),
        (QStringList {"Scene Heading", "Action", "Character", "General", "Parenthetical", "Dialogue", "Transition"}));

    // Indents and spacing are in points and count from the left margin, not from the page edge.
    // With 72 points to the inch, a tail of 468 is 6.5 inches, the text width of an 8.5 inch page
    // with one inch margins.
    struct Case {
        const char* type;
        TextAlignment alignment;
        double first, head, tail, before;
        bool caps;
        const char* returnKey;
        const char* shortcut;
    };
    // Only the first entry names Case, which is what lets the compiler deduce the type of the
    // braced list. In the Parenthetical entry the first line starts 7.2 points left of the others
    // (136.8 against 144), so that the opening bracket hangs out.
    for (const Case& c : {Case {"General", TextAlignment::Left, 36, 36, 468, 0, false, "General", "0"},
             {"Scene Heading", TextAlignment::Left, 36, 36, 468, 24, true, "Action", "1"},
             {"Character", TextAlignment::Left, 180, 180, 450, 12, true, "Dialogue", "3"},
             {"Parenthetical", TextAlignment::Left, 136.8, 144, 324, 0, false, "Dialogue", "4"},
             {"Transition", TextAlignment::Right, 324, 324, 439.2, 12, true, "Scene Heading", "6"},
             {"Shot", TextAlignment::Left, 36, 36, 468, 24, true, "Action", "7"},
             // A type no description names is General.
             {"Montage", TextAlignment::Left, 36, 36, 468, 0, false, "General", "0"}}) {
        // A type is looked up on a converter with default descriptions. For "Montage" the whole
        // General description is expected back, including its Return key and shortcut, and not an
        // empty map.
        const QVariantMap description = JXFDXConverter().elementAttributesForType(QString::fromLatin1(c.type));
        const ParagraphStyle style = descriptionStyle(description);
        EXPECT_EQ(style.alignment(), c.alignment) << c.type;
        EXPECT_DOUBLE_EQ(style.firstLineHeadIndent(), c.first) << c.type;
        EXPECT_DOUBLE_EQ(style.headIndent(), c.head) << c.type;
        EXPECT_DOUBLE_EQ(style.tailIndent(), c.tail) << c.type;
        EXPECT_DOUBLE_EQ(style.paragraphSpacingBefore(), c.before) << c.type;
        EXPECT_DOUBLE_EQ(style.minimumLineHeight(), 12) << c.type;
        EXPECT_TRUE(style.tabStops().isEmpty()) << c.type;
        EXPECT_EQ(description.value(FDXAllCapsAttributeName).toBool(), c.caps) << c.type;
        EXPECT_EQ(description.value(FDXReturnKeyKey).toString(), QString::fromLatin1(c.returnKey)) << c.type;
        EXPECT_EQ(description.value(FDXShortcutKey).toString(), QString::fromLatin1(c.shortcut)) << c.type;
    }
    EXPECT_EQ(
        JXFDXConverter::defaultShotAttributes().value(FDXPaginateAsKey).toString(), QStringLiteral("Scene Heading"));
    // The key is present only where an element paginates as another type; code that reads it has
    // to cope with its absence.
    EXPECT_FALSE(JXFDXConverter::defaultActionAttributes().contains(FDXPaginateAsKey));
}

TEST(FDXConverterDefaults, HeaderFooterAndPageLayoutAreCompletedAndThePageIsPortrait)
{
    JXFDXConverter converter;
    // Sets one entry only. The checks below show that the others are filled in and that the given
    // one is kept.
    converter.setHeaderFooterAttributes(
        {{QStringLiteral("Header"), QVariant::fromValue(platform::AttributedString(QStringLiteral("H")))}});
    const QVariantMap headerFooter = converter.headerFooterAttributes();
    // The two defaults differ: the first page goes without a header but has its footer.
    EXPECT_EQ(headerFooter.value(QStringLiteral("ShowsHeaderOnFirstPage")).toBool(), false);
    EXPECT_EQ(headerFooter.value(QStringLiteral("ShowsFooterOnFirstPage")).toBool(), true);
    EXPECT_EQ(headerFooter.value(QStringLiteral("StartingPageNumber")).toLongLong(), 1);
    EXPECT_TRUE(headerFooter.contains(QStringLiteral("Header")));

    const QVariantMap layout = JXFDXConverter().pageLayoutAttributes();
    // The page size is in inches while the margins of the same map are in points, so 8.5 by 11
    // stands beside a top margin of 72.
    EXPECT_EQ(layout.value(QStringLiteral("PageSize")).toSizeF(), QSizeF(8.5, 11));
    EXPECT_DOUBLE_EQ(layout.value(QStringLiteral("TopMargin")).toDouble(), 72);
    EXPECT_DOUBLE_EQ(layout.value(QStringLiteral("HeaderMargin")).toDouble(), 36);
    EXPECT_TRUE(layout.value(QStringLiteral("UseSmartQuotes")).toBool());
    // Setting a layout with a single entry replaces that entry's default and leaves the other
    // defaults in place, as the page size shows.
    converter.setPageLayoutAttributes({{QStringLiteral("TopMargin"), 50.0}});
    EXPECT_DOUBLE_EQ(converter.pageLayoutAttributes().value(QStringLiteral("TopMargin")).toDouble(), 50);
    EXPECT_EQ(converter.pageLayoutAttributes().value(QStringLiteral("PageSize")).toSizeF(), QSizeF(8.5, 11));

    // These two give 1.0 where the layout's TopMargin gives 72, so the values must not be mixed
    // without converting.
    EXPECT_DOUBLE_EQ(converter.leftMargin(), 1.0);
    EXPECT_DOUBLE_EQ(converter.rightMargin(), 1.0);
    EXPECT_TRUE(converter.scriptElementsAccountForMargins());
    // ParagraphAttributesReadBack relies on this default when it expects a typed paragraph to
    // ignore its own attributes.
    EXPECT_TRUE(converter.elementParagraphsIgnoreOtherStyles());
    EXPECT_EQ(converter.fileFormatCompatibility(), 0u);
}

TEST(FDXConverterDefaults, ScriptFontAndFamilyFonts)
{
    // The font depends on what the machine has installed, so having none is accepted. Where there
    // is one, its size is 12, and its family may bear another name as long as Courier can be had.
    const std::optional<QFont> script = JXFDXConverter::finalDraftFont();
    if (script) {
        EXPECT_DOUBLE_EQ(script->pointSizeF(), 12);
        EXPECT_TRUE(QStringList({"Courier Prime", "Courier", "Courier New"}).contains(script->family())
            || platform::FontManager::isFamilyAvailable(QStringLiteral("Courier")));
    }
    const QFont given = platform::FontManager::userFont(17);
    // A given font passes through unchanged; without one there must still be a font with a usable
    // size.
    EXPECT_EQ(JXFDXConverter::nonNilScriptFontForFont(given), given);
    EXPECT_GT(JXFDXConverter::nonNilScriptFontForFont(std::nullopt).pointSizeF(), 0);

    // Takes the family of the user font, so that the lookup by name does not depend on a
    // particular font being installed.
    const QString family = platform::FontManager::familyName(platform::FontManager::userFont());
    const std::optional<QFont> font = JXFDXConverter::fontForFamilyName_size(family, -4);
    ASSERT_TRUE(font);
    // A size that is not positive is replaced by 12 points: -4 was asked for.
    EXPECT_DOUBLE_EQ(font->pointSizeF(), 12);
    // An unknown family gives no font at all, not a substitute, so that callers can choose their
    // own fallback.
    EXPECT_FALSE(JXFDXConverter::fontForFamilyName_size(QStringLiteral("No Such Family 42"), 12));
}

TEST(FDXFormatting, ParagraphAttributesInInchesFromThePageEdge)
{
    JXFDXConverter converter;
    // The paper width is needed to turn a tail indent of 0, meaning the right margin, into a
    // position from the left page edge: 8.5 - 1.0 = 7.50.
    converter.setPaperWidthInPoints(612); // 8.5 inches
    // The margins are in inches, the style's indents in points. The expected values are strings
    // because the number of decimals is part of what is written.
    struct Case {
        const char* name;
        ParagraphStyle style;
        std::optional<double> fontSize;
        JXFDXMargins margins;
        const char *left, *first, *right, *spacing;
    };
    // Takes the head indent before the first line indent, the reverse of the order in the defaults
    // table above.
    const auto style = [](double head, double first, double tail, double multiple, double spacing) {
        ParagraphStyle s;
        s.setHeadIndent(head);
        s.setFirstLineHeadIndent(first);
        s.setTailIndent(tail);
        s.setLineHeightMultiple(multiple);
        s.setLineSpacing(spacing);
        return s;
    };
    // In "indents", 144 / 72 + 1.0 gives 3.00, and FirstIndent is relative to that: (108 - 144) /
    // 72 = -0.50. A positive tail counts from the left margin, so 468 / 72 + 1.0 = 7.50. A
    // negative right margin, as the header uses, is written as it stands and not turned into a
    // position from the left edge. Spacing is in lines: 24 points of line spacing with a 12 point
    // font make 2, and a style that sets neither spacing nor multiple makes 1.
    const Case cases[] = {
        {"indents", style(144, 108, 0, 0, 0), std::nullopt, {1.0, 1.0}, "3.00", "-0.50", "7.50", "1"},
        {"header right", style(0, 0, 0, 0, 0), std::nullopt, {1.0, -1.0}, "1.00", "0.00", "-1.00", "1"},
        {"tail indent", style(36, 36, 468, 0, 0), std::nullopt, {1.0, 1.0}, "1.50", "0.00", "7.50", "1"},
        {"single by line spacing", style(0, 0, 0, 0, 12), 12.0, {0, 0}, "0.00", "0.00", "8.50", "1"},
        {"double by line spacing", style(0, 0, 0, 0, 24), 12.0, {0, 0}, "0.00", "0.00", "8.50", "2"},
        {"one and a half", style(0, 0, 0, 1.5, 0), std::nullopt, {0, 0}, "0.00", "0.00", "8.50", "1.5"},
    };
    for (const Case& c : cases) {
        // Line spacing in points can be turned into a number of lines only against a font size, so
        // just the two cases that use it bring a font.
        std::optional<QFont> font;
        if (c.fontSize)
            font = platform::FontManager::userFont(*c.fontSize);
        const JXXMLElementPtr element = converter.paragraphElementFromAttributes_withName_margins(
            withStyle(c.style, font), QStringLiteral("Paragraph"), c.margins);
        EXPECT_EQ(attributeOf(element, "LeftIndent"), QString::fromLatin1(c.left)) << c.name;
        EXPECT_EQ(attributeOf(element, "FirstIndent"), QString::fromLatin1(c.first)) << c.name;
        EXPECT_EQ(attributeOf(element, "RightIndent"), QString::fromLatin1(c.right)) << c.name;
        EXPECT_EQ(attributeOf(element, "Spacing"), QString::fromLatin1(c.spacing)) << c.name;
        EXPECT_EQ(attributeOf(element, "Leading"), QStringLiteral("Regular")) << c.name;
    }
    // Without a paragraph style.
    const JXXMLElementPtr plain
        = converter.paragraphElementFromAttributes_withName_margins({}, QStringLiteral("Paragraph"), {1.0, 1.0});
    // Missing attributes are written out as explicit defaults; the left indent is then simply the
    // left margin.
    EXPECT_EQ(attributeOf(plain, "Alignment"), QStringLiteral("Left"));
    EXPECT_EQ(attributeOf(plain, "SpaceBefore"), QStringLiteral("0"));
    EXPECT_EQ(attributeOf(plain, "LeftIndent"), QStringLiteral("1.00"));

    // A right tab stop of a header is kept within 8.25 inches of the right margin.
    ParagraphStyle tabbed;
    // The right stop is given first but is expected second, as the stops are written in order of
    // position. The centre stop comes to 72 / 72 + 1.0 = 2.00. The right one would come to 7.5 +
    // 1.0 = 8.50, the very edge of the paper, and is held at 7.25.
    tabbed.setTabStops({TextTab(TextAlignment::Right, 7.5 * 72), TextTab(TextAlignment::Center, 72)});
    const JXXMLElementPtr header = converter.paragraphElementFromAttributes_withName_margins_includeTabStops(
        withStyle(tabbed), QStringLiteral("Paragraph"), {1.0, -1.0}, true);
    const QList<JXXMLElementPtr> stops
        = header->firstChildElementWithName(QStringLiteral("Tabstops"))->elementsForName(QStringLiteral("Tabstop"));
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(attributeOf(stops.at(0), "Position"), QStringLiteral("2.00"));
    EXPECT_EQ(attributeOf(stops.at(0), "Type"), QStringLiteral("Center"));
    EXPECT_EQ(attributeOf(stops.at(1), "Position"), QStringLiteral("7.25"));
    EXPECT_EQ(attributeOf(stops.at(1), "Type"), QStringLiteral("Right"));
}

// The reverse of the test above: inches from the page edge become points from the margin.
TEST(FDXFormatting, ParagraphAttributesReadBack)
{
    JXFDXConverter converter;
    // A multiple of 0 means that the case does not check the line height multiple.
    struct Case {
        const char* name;
        JXFDXConverter::FDXAttributes attributes;
        JXFDXMargins margins;
        double head, first, tail, multiple;
        TextAlignment alignment;
    };
    // A left indent of 0.5 lies inside the one inch margin and becomes 0, not -36. A negative
    // right indent counts from the right page edge, so the margin is taken off: (-1.25 + 1.0) * 72
    // = -18, and -90 with no margin. In "indents", (3.00 - 1.0) * 72 = 144, the first line is at
    // 144 - 36 = 108, and the tail at (7.50 - 1.0) * 72 = 468. Alignment names are read in any
    // case, and "Full" means justified.
    const Case cases[] = {
        {"left indent inside the margin", {{"LeftIndent", "0.5"}}, {1.0, 1.0}, 0, 0, 0, 0, TextAlignment::Natural},
        {"right indent from the right", {{"RightIndent", "-1.25"}}, {1.0, 1.0}, 0, 0, -18, 0, TextAlignment::Natural},
        {"right indent without margin", {{"RightIndent", "-1.25"}}, {1.0, 0}, 0, 0, -90, 0, TextAlignment::Natural},
        {"indents", {{"LeftIndent", "3.00"}, {"FirstIndent", "-0.50"}, {"RightIndent", "7.50"}}, {1.0, 1.0}, 144, 108,
            468, 0, TextAlignment::Natural},
        {"alignment and spacing", {{"Alignment", "CENTER"}, {"Spacing", "2"}}, {0, 0}, 0, 0, 0, 2,
            TextAlignment::Center},
        {"full", {{"Alignment", "Full"}, {"Spacing", "1.5"}}, {0, 0}, 0, 0, 0, 1.5, TextAlignment::Justified},
    };
    for (const Case& c : cases) {
        // Passing no element type makes the paragraph's own attributes count; with a type they
        // would be ignored by default.
        const ParagraphStyle style = converter.paragraphStyleFromFDXParagraphAttributes_elementType_margins(
            c.attributes, std::nullopt, c.margins);
        EXPECT_DOUBLE_EQ(style.headIndent(), c.head) << c.name;
        EXPECT_DOUBLE_EQ(style.firstLineHeadIndent(), c.first) << c.name;
        EXPECT_DOUBLE_EQ(style.tailIndent(), c.tail) << c.name;
        if (c.multiple > 0)
            EXPECT_DOUBLE_EQ(style.lineHeightMultiple(), c.multiple) << c.name;
        EXPECT_EQ(style.alignment(), c.alignment) << c.name;
    }
    // A typed paragraph takes its element's style and ignores its own attributes.
    const ParagraphStyle typed = converter.paragraphStyleFromFDXParagraphAttributes_elementType_margins(
        {{"LeftIndent", "4.00"}, {"Alignment", "Right"}}, QStringLiteral("Character"), {1.0, 1.0});
    EXPECT_EQ(typed, descriptionStyle(JXFDXConverter::defaultCharacterAttributes()));
    // With the setting off, the paragraph's attributes are laid over the element's style:
    // alignment becomes Right while the head indent of 180 still comes from Character.
    converter.setElementParagraphsIgnoreOtherStyles(false);
    const ParagraphStyle own = converter.paragraphStyleFromFDXParagraphAttributes_elementType_margins(
        {{"Alignment", "Right"}}, QStringLiteral("Character"), {1.0, 1.0});
    EXPECT_EQ(own.alignment(), TextAlignment::Right);
    EXPECT_DOUBLE_EQ(own.headIndent(), 180);
}

TEST(FDXFormatting, CharacterAttributesBothWays)
{
    // Positions in this list are revision numbers counted from 1: blue is 1 and green is 2. Number
    // 0 stands for text that is not revised.
    const QList<QColor> revisions {QColor(Qt::blue), QColor(Qt::green)};
    JXFDXConverter converter;
    QFont bold = platform::FontManager::userFont(12);
    bold.setBold(true);
    // The underline value is a set of bits: 1 for a single line, 0x8000 for underlining word by
    // word and 0x100 for dots. The first two are written as separate style words.
    const Attributes underlined {{platform::FontAttributeName, QVariant::fromValue(bold)},
        {platform::UnderlineStyleAttributeName, qint64(1 | 0x8000)},
        {platform::StrikethroughStyleAttributeName, qint64(1)}};
    JXXMLElementPtr text
        = converter.textElementFromAttributes_withName_forceAllCaps(underlined, QStringLiteral("Text"), true);
    // The comparison is exact, so the order of the words is part of the expected output. AllCaps
    // comes from the last argument, not from the attributes.
    EXPECT_EQ(attributeOf(text, "Style"), QStringLiteral("Bold+Underline+WordUnderline+Strikeout+AllCaps"));
    EXPECT_EQ(attributeOf(text, "Size"), QStringLiteral("12"));
    // Colours are written with four hex digits per channel. Text without colour attributes gets a
    // white background and black letters.
    EXPECT_EQ(attributeOf(text, "Background"), QStringLiteral("#FFFFFFFFFFFF"));
    EXPECT_EQ(attributeOf(text, "Color"), QStringLiteral("#000000000000"));
    EXPECT_EQ(attributeOf(text, "AdornmentStyle"), QStringLiteral("0"));
    EXPECT_EQ(attributeOf(text, "RevisionID"), QStringLiteral("0"));
    // Courier may not be installed. The attributes are then empty, and the same font name is
    // expected, since text without a font is written in the script font.
    const std::optional<QFont> courier = platform::FontManager::fontWithName(QStringLiteral("Courier"), 12);
    const JXXMLElementPtr script = converter.textElementFromAttributes_withName_forceAllCaps(
        courier ? Attributes {{platform::FontAttributeName, QVariant::fromValue(*courier)}} : Attributes(),
        QStringLiteral("Text"), false);
    EXPECT_EQ(attributeOf(script, "Font"), QStringLiteral("Courier Final Draft"));
    EXPECT_EQ(attributeOf(script, "Style"), QString());
    // Dotted underlines.
    EXPECT_EQ(attributeOf(converter.textElementFromAttributes_withName_forceAllCaps(
                              {{platform::UnderlineStyleAttributeName, qint64(0x101)}}, QStringLiteral("Text"), false),
                  "Style"),
        QStringLiteral("DottedUnderline"));

    // Without revision colours any colour but black is revision 1; with them, the colour's place.
    const Attributes red {{platform::ForegroundColorAttributeName, QColor(Qt::red)}};
    EXPECT_EQ(attributeOf(converter.textElementFromAttributes_withName_forceAllCaps(red, QStringLiteral("Text"), false),
                  "RevisionID"),
        QStringLiteral("1"));
    converter.setRevisionColors(revisions);
    const JXXMLElementPtr second = converter.textElementFromAttributes_withName_forceAllCaps(
        {{platform::ForegroundColorAttributeName, QColor(Qt::green)}}, QStringLiteral("Text"), false);
    // The text is written as black because the revision number already carries the colour.
    EXPECT_EQ(attributeOf(second, "Color"), QStringLiteral("#000000000000"));
    EXPECT_EQ(attributeOf(second, "RevisionID"), QStringLiteral("2"));
    const JXXMLElementPtr other
        = converter.textElementFromAttributes_withName_forceAllCaps(red, QStringLiteral("Text"), false);
    // Red is not in the list, so it is an ordinary text colour: written in full, with revision 0.
    EXPECT_EQ(attributeOf(other, "Color"), QStringLiteral("#FFFF00000000"));
    EXPECT_EQ(attributeOf(other, "RevisionID"), QStringLiteral("0"));

    // Reading: the revision colour comes back, the style words in any case.
    const Attributes read = converter.textAttributesFromFDXTextAttributes_elementType(
        {{"Style", "bolditalic+underline"}, {"RevisionID", "2"}, {"Size", "14"}}, std::nullopt);
    // No Color attribute was given, so the green can only come from entry 2 of the revision list.
    EXPECT_EQ(read.value(platform::ForegroundColorAttributeName).value<QColor>(), QColor(Qt::green));
    const QFont readFont = read.value(platform::FontAttributeName).value<QFont>();
    EXPECT_TRUE(readFont.bold());
    EXPECT_TRUE(readFont.italic());
    EXPECT_EQ(read.value(platform::UnderlineStyleAttributeName).toLongLong(), 1);
    // A number past the end of the list takes the last colour: 9 with two colours gives green.
    EXPECT_EQ(converter.textAttributesFromFDXTextAttributes_elementType({{"RevisionID", "9"}}, std::nullopt)
                  .value(platform::ForegroundColorAttributeName)
                  .value<QColor>(),
        QColor(Qt::green));
    // Without a list a revision is read as red. This agrees with the writing side, where red
    // without a list becomes revision 1.
    converter.setRevisionColors(std::nullopt);
    EXPECT_EQ(converter.textAttributesFromFDXTextAttributes_elementType({{"RevisionID", "1"}}, std::nullopt)
                  .value(platform::ForegroundColorAttributeName)
                  .value<QColor>(),
        QColor(Qt::red));
    const Attributes words = converter.textAttributesFromFDXTextAttributes_elementType(
        {{"Style", "DottedUnderline+WordUnderline+Strikeout+AllCaps"}, {"Color", "#000000000000"},
            {"Background", "#FFFF00000000"}},
        QStringLiteral("Character"));
    // "DottedUnderline" sets the bit for a single line as well as the one for dots, so that 0x101
    // comes back as it was written.
    EXPECT_EQ(words.value(platform::UnderlineStyleAttributeName).toLongLong(), 1 | 0x100 | 0x8000);
    EXPECT_EQ(words.value(platform::StrikethroughStyleAttributeName).toLongLong(), 1);
    EXPECT_TRUE(words.value(FDXAllCapsAttributeName).toBool());
    // Black is the default and is left out on reading, so the text keeps no fixed colour of its
    // own.
    EXPECT_FALSE(words.contains(platform::ForegroundColorAttributeName));
    EXPECT_EQ(words.value(platform::BackgroundColorAttributeName).value<QColor>(), QColor(Qt::red));
    // The element description's entries come along, its paragraph style does not.
    EXPECT_EQ(words.value(FDXElementTypeAttributeName).toString(), QStringLiteral("Character"));
    EXPECT_EQ(words.value(FDXReturnKeyKey).toString(), QStringLiteral("Dialogue"));
    // The paragraph style is left out because it is read separately, by
    // paragraphStyleFromFDXParagraphAttributes_elementType_margins.
    EXPECT_FALSE(words.contains(platform::ParagraphStyleAttributeName));
    // An unknown family keeps the description's family.
    const Attributes unknown = converter.textAttributesFromFDXTextAttributes_elementType(
        {{"Font", "No Such Family 42"}}, QStringLiteral("Action"));
    // The description has a font only if one could be found on this machine; without it there is
    // no family to compare.
    const QVariant described = JXFDXConverter::defaultActionAttributes().value(platform::FontAttributeName);
    if (described.isValid())
        EXPECT_EQ(
            unknown.value(platform::FontAttributeName).value<QFont>().family(), described.value<QFont>().family());
}

TEST(FDXFormatting, BehaviourBothWays)
{
    struct Case {
        QVariantMap description;
        const char* type;
        const char *paginate, *shortcut, *returnKey;
    };
    // Shot takes its values from its description. With an empty description a known type paginates
    // as itself, an unknown one such as Montage as Action, and Return leads to Action in both.
    for (const Case& c : {Case {JXFDXConverter::defaultShotAttributes(), "Shot", "Scene Heading", "7", "Action"},
             {{}, "Dialogue", "Dialogue", "", "Action"}, {{}, "Montage", "Action", "", "Action"}}) {
        const JXXMLElementPtr behaviour
            = JXFDXConverter::behaviorElementFromAttributes_elementType(c.description, QString::fromLatin1(c.type));
        EXPECT_EQ(attributeOf(behaviour, "PaginateAs"), QString::fromLatin1(c.paginate)) << c.type;
        EXPECT_EQ(attributeOf(behaviour, "Shortcut"), QString::fromLatin1(c.shortcut)) << c.type;
        EXPECT_EQ(attributeOf(behaviour, "ReturnKey"), QString::fromLatin1(c.returnKey)) << c.type;
    }
    const QVariantMap read = JXFDXConverter::behaviorAttributesFromFDXBehaviorElementAttributes(
        {{"PaginateAs", "Action"}, {"ReturnKey", "Dialogue"}});
    // Compares the whole map, so reading must not add an entry for the shortcut that the element
    // lacks.
    EXPECT_EQ(read,
        (QVariantMap {{FDXPaginateAsKey, QStringLiteral("Action")}, {FDXReturnKeyKey, QStringLiteral("Dialogue")}}));
}
