// The FDX converter's settings and their defaults, and the writer of the FDX document.
#include "JXFDXConverter.h"

#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDocument.h"
#include "framework/foundation/JXXMLElement.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"

#include <QSizeF>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextAlignment;

namespace jxfdxconverter {

// Marks a placeholder tag inside a header or footer while contentElement works on its own copy. As
// an attribute it gives the tag a run of its own, which is then written as a DynamicLabel element
// instead of text.
const QString DynamicLabelAttributeName = QStringLiteral("DynamicLabel");

QString yesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

// An absent value, one of another type and an invalid QColor all give the fallback unchanged.
// Passing an empty fallback lets a caller tell that there is no colour and leave the attribute
// out.
QString hexColour(const QVariant& value, const QString& fallback)
{
    if (!value.isValid() || value.typeId() != QMetaType::QColor || !value.value<QColor>().isValid())
        return fallback;
    return QLatin1Char('#') + JXColorHexAdditions::hex16BitRGBString(value.value<QColor>());
}

// One row of the table of built-in elements, turned into an attribute map by descriptionFor. The
// strings are plain literals so that the table can be constexpr.
struct ElementDefaults {
    const char* type;
    TextAlignment alignment;
    // The tail indent is a position from the same margin, not a width: Action runs from 36 to 468,
    // which leaves lines of 432 points. Parenthetical starts its first line at 136.8 and the
    // following ones at 144, so the first line hangs out by 7.2 points.
    double firstLineIndent, headIndent, tailIndent, spaceBefore;
    bool allCaps;
    // The type of the element that follows on Return; it has to match the type of another row.
    const char* returnKey;
    const char* shortcut;
    // Null where the element has no such setting; descriptionFor then leaves the key out.
    const char* paginateAs;
};

// Indents in points from the text margin.
constexpr ElementDefaults elementDefaults[] = {
    {"General", TextAlignment::Left, 36, 36, 468, 0, false, "General", "0", nullptr},
    {"Scene Heading", TextAlignment::Left, 36, 36, 468, 24, true, "Action", "1", nullptr},
    {"Action", TextAlignment::Left, 36, 36, 468, 12, false, "Action", "2", nullptr},
    {"Character", TextAlignment::Left, 180, 180, 450, 12, true, "Dialogue", "3", nullptr},
    {"Parenthetical", TextAlignment::Left, 136.8, 144, 324, 0, false, "Dialogue", "4", nullptr},
    {"Dialogue", TextAlignment::Left, 108, 108, 360, 0, false, "Action", "5", nullptr},
    {"Transition", TextAlignment::Right, 324, 324, 439.2, 12, true, "Scene Heading", "6", nullptr},
    {"Shot", TextAlignment::Left, 36, 36, 468, 24, true, "Action", "7", "Scene Heading"},
};

// Puts text attributes (font, paragraph style, element type) and behaviour settings into one map,
// because elementSettingsFromAttributes reads both kinds from the same description.
QVariantMap descriptionFor(const ElementDefaults& d)
{
    ParagraphStyle style;
    style.setAlignment(d.alignment);
    style.setFirstLineHeadIndent(d.firstLineIndent);
    style.setHeadIndent(d.headIndent);
    style.setTailIndent(d.tailIndent);
    style.setParagraphSpacingBefore(d.spaceBefore);
    // Equal minimum and maximum pin the line height at 12 points, six lines to the inch, whatever
    // font is in use.
    style.setMinimumLineHeight(12);
    style.setMaximumLineHeight(12);
    style.setLineSpacing(1);
    style.setTabStops({});
    QVariantMap description;
    // With none of the wanted fonts available the description simply has no font key, so readers
    // must cope with its absence.
    if (const std::optional<QFont> font = JXFDXConverter::finalDraftFont())
        description.insert(platform::FontAttributeName, QVariant::fromValue(*font));
    description.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    description.insert(FDXElementTypeAttributeName, QString::fromLatin1(d.type));
    // The key is present just when caps are on; a missing key reads as false through toBool().
    if (d.allCaps)
        description.insert(FDXAllCapsAttributeName, true);
    description.insert(FDXReturnKeyKey, QString::fromLatin1(d.returnKey));
    description.insert(FDXShortcutKey, QString::fromLatin1(d.shortcut));
    if (d.paginateAs)
        description.insert(FDXPaginateAsKey, QString::fromLatin1(d.paginateAs));
    return description;
}

// Values given by the caller win, and defaults fill in absent keys. {TopMargin: 90} keeps 90 and
// gains a BottomMargin of 72. A key that is present with an invalid value counts as given and is
// not replaced.
QVariantMap completed(const QVariantMap& given, const QVariantMap& defaults)
{
    QVariantMap result = given;
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        if (!result.contains(it.key()))
            result.insert(it.key(), it.value());
    }
    return result;
}

// Accepts a variant that holds exactly an AttributedString. A plain string or an invalid variant
// gives nullopt, which callers treat as "no text".
std::optional<AttributedString> textValue(const QVariant& value)
{
    if (value.canConvert<AttributedString>() && value.metaType() == QMetaType::fromType<AttributedString>())
        return value.value<AttributedString>();
    return std::nullopt;
}

} // namespace jxfdxconverter

using namespace jxfdxconverter;

// Starts from the built-in elements and sets no text; FDXData returns nullopt for as long as
// m_text is empty.
JXFDXConverter::JXFDXConverter()
    : JXFDXConverter(std::nullopt)
{
}

JXFDXConverter::JXFDXConverter(const std::optional<QList<QVariantMap>>& scriptElements)
{
    // The setters fill in whatever is missing, so passing empty maps here leaves complete header,
    // footer and page layout settings from construction on.
    setScriptElements(scriptElements);
    setHeaderFooterAttributes({});
    setPageLayoutAttributes({});
}

JXFDXConverter::JXFDXConverter(const AttributedString& text, const std::optional<QList<QVariantMap>>& scriptElements)
    : JXFDXConverter(scriptElements)
{
    m_text = text;
}

// Types that setScriptElements adds to a custom list lacking them. Shot is built in as well but
// not required, so a custom list may go without it.
QStringList JXFDXConverter::requiredElementTypes()
{
    return {QStringLiteral("General"), QStringLiteral("Scene Heading"), QStringLiteral("Action"),
        QStringLiteral("Character"), QStringLiteral("Parenthetical"), QStringLiteral("Dialogue"),
        QStringLiteral("Transition")};
}

QList<QVariantMap> JXFDXConverter::defaultScriptElements()
{
    QList<QVariantMap> list;
    for (const ElementDefaults& d : elementDefaults)
        list.append(descriptionFor(d));
    return list;
}

// An unknown type gets the first row of the table, so General has to stay at the top of it.
QVariantMap JXFDXConverter::defaultElementAttributesForType(const QString& type)
{
    for (const ElementDefaults& d : elementDefaults) {
        if (type == QLatin1String(d.type))
            return descriptionFor(d);
    }
    return descriptionFor(elementDefaults[0]);
}

QVariantMap JXFDXConverter::defaultSceneHeadingAttributes()
{
    return defaultElementAttributesForType(QStringLiteral("Scene Heading"));
}

QVariantMap JXFDXConverter::defaultActionAttributes()
{
    return defaultElementAttributesForType(QStringLiteral("Action"));
}

QVariantMap JXFDXConverter::defaultCharacterAttributes()
{
    return defaultElementAttributesForType(QStringLiteral("Character"));
}

QVariantMap JXFDXConverter::defaultParentheticalAttributes()
{
    return defaultElementAttributesForType(QStringLiteral("Parenthetical"));
}

QVariantMap JXFDXConverter::defaultDialogueAttributes()
{
    return defaultElementAttributesForType(QStringLiteral("Dialogue"));
}

QVariantMap JXFDXConverter::defaultTransitionAttributes()
{
    return defaultElementAttributesForType(QStringLiteral("Transition"));
}

QVariantMap JXFDXConverter::defaultShotAttributes()
{
    return defaultElementAttributesForType(QStringLiteral("Shot"));
}

// Without a list the built-in elements are used. A given list keeps its order and contents, and
// required types it does not name are appended with their defaults: a list holding just Action
// ends up with seven entries, Action first. An empty list gets the seven required types, without
// Shot.
void JXFDXConverter::setScriptElements(const std::optional<QList<QVariantMap>>& elements)
{
    // Emptied on both paths, so that nothing kept there for the previous elements is used with the
    // new ones.
    m_runAttributesByType.clear();
    if (!elements) {
        m_scriptElements = defaultScriptElements();
        return;
    }
    QStringList named;
    for (const QVariantMap& description : *elements)
        named.append(description.value(FDXElementTypeAttributeName).toString());
    m_scriptElements = *elements;
    for (const QString& type : requiredElementTypes()) {
        if (!named.contains(type))
            m_scriptElements.append(defaultElementAttributesForType(type));
    }
}

// The first description with the type wins if a list names it twice. Unknown and empty types get
// the general attributes, so a caller can read the result without testing for a miss.
QVariantMap JXFDXConverter::elementAttributesForType(const QString& type) const
{
    // Without this test a paragraph with no type would match a description that lacks a type name,
    // since both read as an empty string.
    if (!type.isEmpty()) {
        for (const QVariantMap& description : m_scriptElements) {
            if (description.value(FDXElementTypeAttributeName).toString() == type)
                return description;
        }
    }
    return defaultGeneralAttributes();
}

QVariantMap JXFDXConverter::defaultHeaderFooterAttributes()
{
    return {{QStringLiteral("ShowsHeaderOnFirstPage"), false}, {QStringLiteral("ShowsFooterOnFirstPage"), true},
        {QStringLiteral("StartingPageNumber"), qint64(1)}};
}

// Units differ within the map: the page size is in inches, the margins are in points. 72 points
// are the one-inch top and bottom margins of the 8.5 by 11 page.
QVariantMap JXFDXConverter::defaultPageLayoutAttributes()
{
    return {{QStringLiteral("PageBackgroundColor"), QColor(Qt::white)},
        {QStringLiteral("ForegroundColor"), QColor(Qt::black)},
        {QStringLiteral("InvisiblesColor"), QColor::fromRgbF(0.5, 0.5, 0.5)},
        {QStringLiteral("PageSize"), QSizeF(8.5, 11)}, {QStringLiteral("TopMargin"), 72.0},
        {QStringLiteral("BottomMargin"), 72.0}, {QStringLiteral("HeaderMargin"), 36.0},
        {QStringLiteral("FooterMargin"), 36.0}, {QStringLiteral("BreaksAtSentences"), true},
        {QStringLiteral("UseSmartQuotes"), true}};
}

// Replaces the whole map instead of merging into the current one: a setting made earlier and
// missing from the new attributes goes back to its default. The same holds for the page layout
// below.
void JXFDXConverter::setHeaderFooterAttributes(const QVariantMap& attributes)
{
    m_headerFooter = completed(attributes, defaultHeaderFooterAttributes());
}

void JXFDXConverter::setPageLayoutAttributes(const QVariantMap& attributes)
{
    m_pageLayout = completed(attributes, defaultPageLayoutAttributes());
}

std::optional<QFont> JXFDXConverter::finalDraftFont()
{
    // Looked up once: every run read or written asks for it.
    static const std::optional<QFont> font = []() -> std::optional<QFont> {
        // Order of preference. A family that is installed but yields no font at 12 points is
        // passed over like a missing one.
        for (const char* family : {"Courier Prime", "Courier", "Courier New"}) {
            if (!platform::FontManager::isFamilyAvailable(QString::fromLatin1(family)))
                continue;
            if (std::optional<QFont> found = platform::FontManager::fontWithName(QString::fromLatin1(family), 12))
                return found;
        }
        // The failure is remembered as well, so a font installed while the program runs is not
        // picked up before the next start.
        return std::nullopt;
    }();
    return font;
}

// Tries the given font, then the screenplay font, then the user font, so the caller gets a font in
// any case.
QFont JXFDXConverter::nonNilScriptFontForFont(const std::optional<QFont>& font)
{
    if (font)
        return *font;
    if (std::optional<QFont> script = finalDraftFont())
        return *script;
    return platform::FontManager::userFont();
}

// A size of zero or less, as a missing or unreadable size attribute would give, becomes 12 points.
// An empty or unknown family gives nullopt, which nonNilScriptFontForFont can turn into a usable
// font.
std::optional<QFont> JXFDXConverter::fontForFamilyName_size(const QString& family, double size)
{
    if (size <= 0)
        size = 12;
    if (family.isEmpty())
        return std::nullopt;
    const std::optional<QFont> face = platform::FontManager::fontWithFamily(family, 0, 5, size);
    if (!face)
        return std::nullopt;
    QFont font = *face;
    // Set again on the found face so that the result has exactly the requested size, fractions
    // such as 11.5 included.
    font.setPointSizeF(size);
    return font;
}

// Writing.

JXXMLElementPtr JXFDXConverter::elementSettingsFromAttributes(const QVariantMap& description) const
{
    // Builds the definition that paragraphs in the content refer to by their Type. One description
    // feeds three children: font, paragraph format and behaviour. The first two read it as text
    // attributes, the third reads the settings keys from the map itself.
    const QString type = description.value(FDXElementTypeAttributeName).toString();
    JXXMLElementPtr settings = JXXMLNode::elementWithName(QStringLiteral("ElementSettings"));
    settings->addAttributeWithName_stringValue(QStringLiteral("Type"), type);
    const Attributes attributes(description);
    settings->addChild(textElementFromAttributes_withName_forceAllCaps(attributes, QStringLiteral("FontSpec"), false));
    // The page margins are passed on just when the elements' indents are meant to account for
    // them; otherwise the default margins go to the paragraph writer.
    const JXFDXMargins margins
        = m_scriptElementsAccountForMargins ? JXFDXMargins {m_leftMargin, m_rightMargin} : JXFDXMargins {};
    settings->addChild(
        paragraphElementFromAttributes_withName_margins(attributes, QStringLiteral("ParagraphSpec"), margins));
    settings->addChild(behaviorElementFromAttributes_elementType(description, type));
    return settings;
}

JXXMLElementPtr JXFDXConverter::contentElementFromAttributedString_withName_margins_includeTabStops(
    const AttributedString& text, const QString& name, JXFDXMargins margins, bool includeTabStops) const
{
    return contentElement(text, name, margins, includeTabStops);
}

// Turns a text into a container element with one Paragraph per paragraph. It serves the script,
// title page, header, footer, scene summaries, script notes and dual dialogue, and calls itself
// for the nested ones. These recursions end because the callees first strip the attribute that led
// to them. Work is done on a copy, so tagging and stripping never reach the caller's text.
JXXMLElementPtr JXFDXConverter::contentElement(
    const AttributedString& text, const QString& name, JXFDXMargins margins, bool includeTabStops) const
{
    MutableAttributedString copy(text);
    // Tags are recognised in headers and footers alone; elsewhere "<$p>" stays ordinary text. Case
    // is ignored. In "Page <$p>." the tag is found at 5 with length 4, which gives a Text "Page ",
    // a DynamicLabel of type "Page #" and a Text ".".
    if (name == QLatin1String("Header") || name == QLatin1String("Footer")) {
        static const std::pair<QString, QString> labels[]
            = {{QStringLiteral("<$p>"), QStringLiteral("Page #")}, {QStringLiteral("<$date>"), QStringLiteral("Date")},
                {QStringLiteral("<scene#>"), QStringLiteral("Scene #")}};
        for (const auto& [tag, type] : labels) {
            // The search resumes behind the tag just marked, which is what brings the loop to an
            // end.
            for (qsizetype at = copy.string().indexOf(tag, 0, Qt::CaseInsensitive); at >= 0;
                 at = copy.string().indexOf(tag, at + tag.size(), Qt::CaseInsensitive))
                copy.addAttribute(DynamicLabelAttributeName, type, Range(at, tag.size()));
        }
    }
    // Notes of the program's own kinds would only split the runs (once, for the whole text).
    if (m_fileFormatCompatibility == 0) {
        for (const QString& attribute : {JXCommentAttributeName, JXFootnoteAttributeName, JXAnnotationAttributeName,
                 platform::LinkAttributeName, platform::ToolTipAttributeName})
            copy.removeAttribute(attribute, Range(0, copy.length()));
    }
    JXXMLElementPtr container = JXXMLNode::elementWithName(name);
    // One count shared by the numbered types: if headings and shots are both numbered, heading,
    // shot, heading become 1, 2, 3. It starts at 1 for every container, nested ones included.
    qint64 sceneNumber = 1;
    const QString& string = copy.string();
    for (qsizetype at = 0; at < string.size();) {
        const platform::ParagraphBounds p = platform::paragraphBounds(string, Range(at, 0));
        if (p.start >= string.size())
            break;
        // Continues behind the paragraph's break. The at + 1 branch guarantees progress, as bounds
        // that did not move forward would otherwise loop forever.
        at = p.end > at ? p.end : at + 1;
        // The first character speaks for the whole paragraph: type, bookmark, page break and scene
        // properties are read from here, and differing values further along are ignored.
        const Attributes first = copy.attributesAtIndex(p.start);
        const QString type = first.value(FDXElementTypeAttributeName).toString();
        const QVariantMap description = elementAttributesForType(type);
        // A dual dialogue block is recognised where a Character paragraph opens it. It swallows
        // the following paragraphs up to blockEnd, so they must be skipped here or they would be
        // written twice. If no block can be built, the paragraph is written in the ordinary way.
        if (type == QLatin1String("Character") && first.value(FDXDualDialogueAttributeName).toBool()) {
            qsizetype blockEnd = p.end;
            if (JXXMLElementPtr block
                = dualDialogueParagraphElementFromAttributedString_startIndex_paragraphEnd(copy, p.start, &blockEnd)) {
                container->addChild(block);
                // The larger of the two keeps the position from falling back behind the paragraph
                // already read.
                at = std::max(blockEnd, at);
                continue;
            }
        }
        JXXMLElementPtr paragraph;
        // A typed paragraph names its element and leaves indents and spacing to the matching
        // ElementSettings. One without a type has nothing to refer to, so its own paragraph format
        // is written out, and here margins and includeTabStops come into play.
        if (!type.isEmpty()) {
            paragraph = JXXMLNode::elementWithName(QStringLiteral("Paragraph"));
            if (m_numberedElementNames.contains(type))
                paragraph->addAttributeWithName_stringValue(
                    QStringLiteral("Number"), QString::asprintf("%lli", qlonglong(sceneNumber++)));
            paragraph->addAttributeWithName_stringValue(QStringLiteral("Type"), type);
        } else {
            paragraph = paragraphElementFromAttributes_withName_margins_includeTabStops(
                first, QStringLiteral("Paragraph"), margins, includeTabStops);
        }
        const QString bookmark = first.value(FDXBookmarkAttributeName).toString();
        if (!bookmark.isEmpty())
            paragraph->addAttributeWithName_stringValue(QStringLiteral("Bookmark"), bookmark);
        paragraph->addAttributeWithName_stringValue(
            QStringLiteral("StartsNewPage"), yesNo(first.value(FDXStartsNewPageAttributeName).toBool()));
        const QVariantMap scene = first.value(FDXScenePropertiesAttributeName).toMap();
        // SceneProperties appears if either key exists. The summary is itself styled text and goes
        // through contentElement again, with default margins; a summary of any other type is
        // passed over.
        if (scene.contains(QStringLiteral("Title")) || scene.contains(QStringLiteral("Summary"))) {
            JXXMLElementPtr properties = JXXMLNode::elementWithName(QStringLiteral("SceneProperties"));
            if (scene.contains(QStringLiteral("Title")))
                properties->addAttributeWithName_stringValue(QStringLiteral("Title"),
                    JXStringUtilities::validXMLString(scene.value(QStringLiteral("Title")).toString()));
            if (const std::optional<AttributedString> summary = textValue(scene.value(QStringLiteral("Summary"))))
                properties->addChild(contentElement(*summary, QStringLiteral("Summary"), {}, false));
            paragraph->addChild(properties);
        }

        // The paragraph break is left out because the Paragraph element already stands for it. A
        // blank line still yields a Paragraph, just without text.
        MutableAttributedString contents(copy.attributedSubstring(Range(p.start, p.contentsEnd - p.start)));
        const Range all(0, contents.length());
        // In this mode a paragraph's notes come before its text, one element for each run that
        // carries a note. The attribute is then removed, so that a note on the last word of a
        // uniform line does not cut the line into two Text elements.
        if (m_fileFormatCompatibility == 0) {
            QList<Range> noted;
            contents.enumerateAttribute(
                FDXScriptNoteAttributeName, all, {}, [&](const QVariant& note, Range run, bool&) {
                    if (!note.isValid())
                        return;
                    if (JXXMLElementPtr element = scriptNoteElementFromScriptNoteAttributeInfo(note.toMap()))
                        paragraph->addChild(element);
                    // Collected first and removed after the enumeration, because changing the
                    // string while its runs are being walked would disturb the walk. Runs whose
                    // note has no text are stripped too.
                    noted.append(run);
                });
            for (const Range& run : std::as_const(noted))
                contents.removeAttribute(FDXScriptNoteAttributeName, run);
        }
        // A paragraph consisting of exactly this placeholder gets no Text, so the placeholder does
        // not show up in the script. The Paragraph itself stays and carries the scene's type and
        // properties.
        if (contents.string() != FDXEmptySceneText) {
            const bool elementCaps = description.value(FDXAllCapsAttributeName).toBool();
            contents.enumerateAttributes(all, {}, [&](const Attributes& attributes, Range run, bool&) {
                const QString label = attributes.value(DynamicLabelAttributeName).toString();
                // The label element takes the place of the tag; the characters of the run are not
                // written.
                if (!label.isEmpty()) {
                    JXXMLElementPtr dynamic = JXXMLNode::elementWithName(QStringLiteral("DynamicLabel"));
                    dynamic->addAttributeWithName_stringValue(QStringLiteral("Type"), label);
                    paragraph->addChild(dynamic);
                    return;
                }
                const QString characters = contents.string().mid(run.location, run.length);
                // Caps are forced where the element asks for them and the run is already
                // uppercase. In a Scene Heading "INT. HOUSE" passes the test and "Int. House" does
                // not, so mixed-case text is not marked as all caps.
                JXXMLElementPtr element = textElementFromAttributes_withName_forceAllCaps(
                    attributes, QStringLiteral("Text"), elementCaps && JXStringUtilities::isUppercase(characters));
                // Line separators are breaks within a paragraph and are written as line feeds.
                // They cannot be mistaken for paragraph ends, as those are expressed by the
                // Paragraph elements.
                element->addChild(JXXMLNode::textWithStringValue(JXStringUtilities::validXMLString(
                    stringByReplacingLineSeparatorsWithLineFeedsInString(characters))));
                paragraph->addChild(element);
                // In this mode the note attribute was left on the contents, so it still splits the
                // runs and each note follows directly behind the text it belongs to. A run without
                // a note gives an empty map, for which no element comes back.
                if (m_fileFormatCompatibility == 1) {
                    if (JXXMLElementPtr note = scriptNoteElementFromScriptNoteAttributeInfo(
                            attributes.value(FDXScriptNoteAttributeName).toMap()))
                        paragraph->addChild(note);
                }
            });
        }
        container->addChild(paragraph);
    }
    return container;
}

// Wraps a stretch of dual dialogue in one Paragraph and reports through paragraphEnd where the
// caller should go on. On nullptr paragraphEnd is left untouched, so the caller's initial value
// stays valid; the pointer itself may be null.
JXXMLElementPtr JXFDXConverter::dualDialogueParagraphElementFromAttributedString_startIndex_paragraphEnd(
    const AttributedString& text, qsizetype start, qsizetype* paragraphEnd) const
{
    if (start >= text.length())
        return nullptr;
    Range block;
    const QVariant value
        = text.attribute(FDXDualDialogueAttributeName, start, &block, Range(start, text.length() - start));
    if (!value.isValid() || block.length == 0)
        return nullptr;
    // Extends the block to the end of its last paragraph when the attribute stops short of it. In
    // "BOB\nHi\n" with the attribute on the first 6 characters, block.max() is 6 and the paragraph
    // ends at 7, so the final break is included. Stepping back by one matters: position
    // block.max() may already lie in the next paragraph.
    const platform::ParagraphBounds last = platform::paragraphBounds(text.string(), Range(block.max() - 1, 0));
    const qsizetype end = std::max(block.max(), last.end);
    if (paragraphEnd)
        *paragraphEnd = end;
    MutableAttributedString copy(text.attributedSubstring(Range(start, end - start)));
    // Without this, contentElement would find the same Character paragraph with the same attribute
    // and call back here without end.
    copy.removeAttribute(FDXDualDialogueAttributeName, Range(0, copy.length()));
    JXXMLElementPtr wrapper = JXXMLNode::elementWithName(QStringLiteral("Paragraph"));
    wrapper->addAttributeWithName_stringValue(QStringLiteral("Type"), QStringLiteral("Action"));
    wrapper->addChild(contentElement(copy, QStringLiteral("DualDialogue"), {m_leftMargin, m_rightMargin}, false));
    return wrapper;
}

// A note without styled text gives nullptr, and callers must test for it. The rest of the note's
// map matters only once there is text.
JXXMLElementPtr JXFDXConverter::scriptNoteElementFromScriptNoteAttributeInfo(const QVariantMap& note) const
{
    const std::optional<AttributedString> noteText = textValue(note.value(FDXScriptNoteTextKey));
    if (!noteText)
        return nullptr;
    MutableAttributedString copy(*noteText);
    // Without a type, the note's paragraphs are written with their own format instead of as script
    // elements. Dropping the note attribute keeps a note inside the note's text from leading back
    // here.
    for (const QString& attribute :
        {FDXElementTypeAttributeName, FDXScenePropertiesAttributeName, FDXScriptNoteAttributeName})
        copy.removeAttribute(attribute, Range(0, copy.length()));
    JXXMLElementPtr element = contentElement(copy, QStringLiteral("ScriptNote"), {}, false);
    // The two modes identify a note differently: here by the ID of an entry in the
    // ScriptNoteDefinitions that FDXData writes in the same mode, otherwise by its own colour. A
    // note without a valid colour gets no Color attribute.
    if (m_fileFormatCompatibility == 1) {
        element->addAttributeWithName_stringValue(QStringLiteral("ID"), QStringLiteral("1"));
    } else if (const QString colour = hexColour(note.value(FDXScriptNoteColorKey), QString()); !colour.isEmpty()) {
        element->addAttributeWithName_stringValue(QStringLiteral("Color"), colour);
    }
    return element;
}

JXXMLElementPtr JXFDXConverter::headerAndFooterElement() const
{
    JXXMLElementPtr element = JXXMLNode::elementWithName(QStringLiteral("HeaderAndFooter"));
    // A missing header or footer counts as an empty one: it is reported as not visible and its
    // element is left out, while the other attributes are written regardless.
    const AttributedString header
        = textValue(m_headerFooter.value(QStringLiteral("Header"))).value_or(AttributedString());
    const AttributedString footer
        = textValue(m_headerFooter.value(QStringLiteral("Footer"))).value_or(AttributedString());
    element->addAttributeWithName_stringValue(QStringLiteral("HeaderFirstPage"),
        yesNo(m_headerFooter.value(QStringLiteral("ShowsHeaderOnFirstPage")).toBool()));
    element->addAttributeWithName_stringValue(QStringLiteral("FooterFirstPage"),
        yesNo(m_headerFooter.value(QStringLiteral("ShowsFooterOnFirstPage")).toBool()));
    element->addAttributeWithName_stringValue(QStringLiteral("StartingPage"),
        QString::asprintf("%lld", m_headerFooter.value(QStringLiteral("StartingPageNumber")).toLongLong()));
    element->addAttributeWithName_stringValue(QStringLiteral("HeaderVisible"), yesNo(!header.isEmpty()));
    element->addAttributeWithName_stringValue(QStringLiteral("FooterVisible"), yesNo(!footer.isEmpty()));
    // The right margin is passed with its sign reversed here, unlike for the script's content. Tab
    // stops are included as well, so a header paragraph without an element type keeps its own.
    const JXFDXMargins margins {m_leftMargin, -m_rightMargin};
    if (!header.isEmpty())
        element->addChild(contentElement(header, QStringLiteral("Header"), margins, true));
    if (!footer.isEmpty())
        element->addChild(contentElement(footer, QStringLiteral("Footer"), margins, true));
    return element;
}

JXXMLElementPtr JXFDXConverter::pageLayoutElement() const
{
    JXXMLElementPtr layout = JXXMLNode::elementWithName(QStringLiteral("PageLayout"));
    // setPageLayoutAttributes already fills absent keys, so the fallback counts when a key is held
    // with an invalid value. A margin of 72 is written as "72.000000"; asprintf formats in the C
    // locale, so the decimal sign is a point under any system language.
    const auto points = [&](const QString& key, double fallback) {
        const QVariant value = m_pageLayout.value(key);
        return QString::asprintf("%f", value.isValid() ? value.toDouble() : fallback);
    };
    layout->addAttributeWithName_stringValue(QStringLiteral("TopMargin"), points(QStringLiteral("TopMargin"), 72));
    layout->addAttributeWithName_stringValue(
        QStringLiteral("BottomMargin"), points(QStringLiteral("BottomMargin"), 72));
    layout->addAttributeWithName_stringValue(
        QStringLiteral("HeaderMargin"), points(QStringLiteral("HeaderMargin"), 36));
    layout->addAttributeWithName_stringValue(
        QStringLiteral("FooterMargin"), points(QStringLiteral("FooterMargin"), 36));
    // The fallbacks have twelve digits because colours are written with 16 bits, four hex digits,
    // per channel.
    layout->addAttributeWithName_stringValue(QStringLiteral("BackgroundColor"),
        hexColour(m_pageLayout.value(QStringLiteral("PageBackgroundColor")), QStringLiteral("#FFFFFFFFFFFF")));
    layout->addAttributeWithName_stringValue(QStringLiteral("ForegroundColor"),
        hexColour(m_pageLayout.value(QStringLiteral("ForegroundColor")), QStringLiteral("#000000000000")));
    layout->addAttributeWithName_stringValue(QStringLiteral("InvisiblesColor"),
        hexColour(m_pageLayout.value(QStringLiteral("InvisiblesColor")), QStringLiteral("#888888888888")));
    layout->addAttributeWithName_stringValue(
        QStringLiteral("UseSmartQuotes"), yesNo(m_pageLayout.value(QStringLiteral("UseSmartQuotes"), true).toBool()));
    layout->addAttributeWithName_stringValue(QStringLiteral("BreakDialogueAndActionAtSentences"),
        yesNo(m_pageLayout.value(QStringLiteral("BreaksAtSentences"), true).toBool()));
    layout->addAttributeWithName_stringValue(QStringLiteral("DocumentLeading"), QStringLiteral("Regular"));
    if (m_pageLayout.contains(QStringLiteral("PageSize"))) {
        // A zero dimension is that of a portrait US Letter page, as screenplays are written.
        const QSizeF size = m_pageLayout.value(QStringLiteral("PageSize")).toSizeF();
        // In inches with two decimals, each dimension tested by itself: a size of 0 by 14 is
        // written as 8.50 by 14.00.
        JXXMLElementPtr pageSize = JXXMLNode::elementWithName(QStringLiteral("PageSize"));
        pageSize->addAttributeWithName_stringValue(
            QStringLiteral("Width"), QString::asprintf("%.2f", size.width() > 0 ? size.width() : 8.5));
        pageSize->addAttributeWithName_stringValue(
            QStringLiteral("Height"), QString::asprintf("%.2f", size.height() > 0 ? size.height() : 11.0));
        layout->addChild(pageSize);
    }
    return layout;
}

namespace {

// Returns nullptr for an empty list, so that no empty element is written; the caller has to test
// the result. Entries can come from the user's own lists and are therefore passed through
// validXMLString.
JXXMLElementPtr smartTypeList(const QString& name, const QString& childName, const QStringList& entries,
    const QList<std::pair<QString, QString>>& attributes = {})
{
    if (entries.isEmpty())
        return nullptr;
    JXXMLElementPtr list = JXXMLNode::elementWithName(name);
    for (const auto& [attribute, value] : attributes)
        list->addAttributeWithName_stringValue(attribute, value);
    for (const QString& entry : entries)
        list->addChild(JXXMLNode::elementWithName_stringValue(childName, JXStringUtilities::validXMLString(entry)));
    return list;
}

} // namespace

JXXMLElementPtr JXFDXConverter::smartTypeElement() const
{
    const QStringList characters = m_characterList.value_or(QStringList());
    const QStringList locations = m_locationList.value_or(QStringList());
    // The fixed lists below are not reason enough for the element: with neither characters nor
    // locations it is dropped altogether. With one of them, the fixed lists are written along with
    // it.
    if (characters.isEmpty() && locations.isEmpty())
        return nullptr;
    JXXMLElementPtr smartType = JXXMLNode::elementWithName(QStringLiteral("SmartType"));
    const JXXMLElementPtr lists[] = {
        smartTypeList(QStringLiteral("Characters"), QStringLiteral("Character"), characters),
        smartTypeList(QStringLiteral("Extensions"), QStringLiteral("Extension"),
            {QStringLiteral("(V.O.)"), QStringLiteral("(O.S.)"), QStringLiteral("(O.C.)"), QStringLiteral("(CONT'D)"),
                QStringLiteral("(SUBTITLE)")}),
        smartTypeList(QStringLiteral("SceneIntros"), QStringLiteral("SceneIntro"),
            {QStringLiteral("Int"), QStringLiteral("Ext"), QStringLiteral("I/E")},
            {{QStringLiteral("Separator"), QStringLiteral(". ")}}),
        smartTypeList(QStringLiteral("Locations"), QStringLiteral("Location"), locations),
        smartTypeList(QStringLiteral("TimesOfDay"), QStringLiteral("TimeOfDay"),
            {QStringLiteral("Day"), QStringLiteral("Night"), QStringLiteral("Afternoon"), QStringLiteral("Morning"),
                QStringLiteral("Evening"), QStringLiteral("Later"), QStringLiteral("Moments Later"),
                QStringLiteral("Continuous"), QStringLiteral("The Next Day")},
            {{QStringLiteral("Separator"), QStringLiteral(" - ")}}),
        smartTypeList(QStringLiteral("Transitions"), QStringLiteral("Transition"),
            {QStringLiteral("Cut To:"), QStringLiteral("Fade In:"), QStringLiteral("Fade Out."),
                QStringLiteral("Fade To:"), QStringLiteral("Dissolve To:"), QStringLiteral("Back To:"),
                QStringLiteral("Match Cut To:"), QStringLiteral("Jump Cut To:"), QStringLiteral("Fade To Black.")}),
    };
    // Characters or Locations may be null here when just the other one has entries.
    for (const JXXMLElementPtr& list : lists) {
        if (list)
            smartType->addChild(list);
    }
    return smartType;
}

// Assembles the document from the settings and the text, and returns it as UTF-8 XML. Nothing in
// the converter is changed, so it can be called again after altering a setting. Children are
// appended in the order in which they stand in the result, so moving a block moves it in the
// document.
std::optional<QByteArray> JXFDXConverter::FDXData() const
{
    if (!m_text)
        return std::nullopt;
    JXXMLElementPtr root = JXXMLNode::elementWithName(QStringLiteral("FinalDraft"));
    root->addAttributeWithName_stringValue(QStringLiteral("DocumentType"), QStringLiteral("Script"));
    // Compatibility 1 also changes how script notes are placed and identified, so the version,
    // contentElement and the note definitions below have to stay in step.
    root->addAttributeWithName_stringValue(
        QStringLiteral("Version"), m_fileFormatCompatibility == 1 ? QStringLiteral("1") : QStringLiteral("2"));
    // One definition per element; the typed paragraphs in Content rely on these for their format,
    // which is why setScriptElements adds the required types.
    for (const QVariantMap& description : m_scriptElements)
        root->addChild(elementSettingsFromAttributes(description));
    root->addChild(contentElement(*m_text, QStringLiteral("Content"), {m_leftMargin, m_rightMargin}, false));
    root->addChild(headerAndFooterElement());

    // Written even though they hold nothing.
    JXXMLElementPtr ignore = JXXMLNode::elementWithName(QStringLiteral("SpellCheckIgnoreLists"));
    ignore->addChild(JXXMLNode::elementWithName(QStringLiteral("IgnoredWords")));
    ignore->addChild(JXXMLNode::elementWithName(QStringLiteral("IgnoredRanges")));
    root->addChild(ignore);
    root->addChild(JXXMLNode::elementWithName(QStringLiteral("LockedPages")));
    root->addChild(pageLayoutElement());

    // An unset list and an empty one are treated alike: no Revisions element at all.
    if (m_revisionColors && !m_revisionColors->isEmpty()) {
        JXXMLElementPtr revisions = JXXMLNode::elementWithName(QStringLiteral("Revisions"));
        for (const auto& [name, value] :
            {std::pair {"ActiveSet", "1"}, {"Location", "7.75"}, {"RevisionMode", "No"}, {"ShowAllMarks", "No"},
                {"RevisionsShown", "All"}, {"ShowAllRevisions", "No"}, {"ShowPageColor", "No"}})
            revisions->addAttributeWithName_stringValue(QString::fromLatin1(name), QString::fromLatin1(value));
        for (qsizetype i = 0; i < m_revisionColors->size(); ++i) {
            JXXMLElementPtr revision = JXXMLNode::elementWithName(QStringLiteral("Revision"));
            revision->addAttributeWithName_stringValue(
                QStringLiteral("Color"), hexColour(m_revisionColors->at(i), QStringLiteral("#000000000000")));
            // IDs count from 1, so the colour at index 0 becomes ID "1" and is named with the same
            // number. The order of m_revisionColors therefore decides the numbering, and
            // reordering the list renumbers the sets.
            revision->addAttributeWithName_stringValue(
                QStringLiteral("ID"), QString::asprintf("%lld", qlonglong(i + 1)));
            revision->addAttributeWithName_stringValue(QStringLiteral("Mark"), QStringLiteral("*"));
            revision->addAttributeWithName_stringValue(
                QStringLiteral("Name"), QStringLiteral("%1 %2").arg(platform::localized("Revision")).arg(i + 1));
            revision->addAttributeWithName_stringValue(QStringLiteral("Style"), QString());
            revision->addAttributeWithName_stringValue(QStringLiteral("FullRevision"), QStringLiteral("Yes"));
            revisions->addChild(revision);
        }
        root->addChild(revisions);
    }
    // Notes written in this mode carry the ID "1", which refers to the first definition here;
    // removing or renumbering it would leave them without a definition.
    if (m_fileFormatCompatibility == 1) {
        JXXMLElementPtr definitions = JXXMLNode::elementWithName(QStringLiteral("ScriptNoteDefinitions"));
        for (const auto& [id, marker, name] :
            {std::tuple {"1", "!", "Important"}, {"2", "?", "Information"}, {"3", "*", "Suggestion"}}) {
            JXXMLElementPtr definition = JXXMLNode::elementWithName(QStringLiteral("ScriptNoteDefinition"));
            definition->addAttributeWithName_stringValue(QStringLiteral("Color"), QStringLiteral("#000000000000"));
            definition->addAttributeWithName_stringValue(QStringLiteral("ID"), QString::fromLatin1(id));
            definition->addAttributeWithName_stringValue(QStringLiteral("Marker"), QString::fromLatin1(marker));
            definition->addAttributeWithName_stringValue(QStringLiteral("Name"), QString::fromLatin1(name));
            definitions->addChild(definition);
        }
        root->addChild(definitions);
    }
    if (JXXMLElementPtr smartType = smartTypeElement())
        root->addChild(smartType);

    JXXMLElementPtr state = JXXMLNode::elementWithName(QStringLiteral("TextState"));
    state->addAttributeWithName_stringValue(QStringLiteral("Scaling"), QStringLiteral("100"));
    state->addAttributeWithName_stringValue(QStringLiteral("Selection"), QStringLiteral("0,0"));
    state->addAttributeWithName_stringValue(QStringLiteral("ShowInvisibles"), QStringLiteral("No"));
    root->addChild(state);
    // Left out when neither side shows numbers; with one side on, both attributes are written, the
    // other as "No".
    if (m_showNumbersOnLeft || m_showNumbersOnRight) {
        JXXMLElementPtr numbers = JXXMLNode::elementWithName(QStringLiteral("SceneNumberOptions"));
        numbers->addAttributeWithName_stringValue(QStringLiteral("ShowNumbersOnLeft"), yesNo(m_showNumbersOnLeft));
        numbers->addAttributeWithName_stringValue(QStringLiteral("ShowNumbersOnRight"), yesNo(m_showNumbersOnRight));
        root->addChild(numbers);
    }
    if (m_titlePage) {
        JXXMLElementPtr titlePage = JXXMLNode::elementWithName(QStringLiteral("TitlePage"));
        // The title page is a separate text with a Content element of its own. It uses fixed
        // margins of 1.0 instead of the script's, and its numbered paragraphs, if it has any,
        // start from 1 again.
        titlePage->addChild(contentElement(*m_titlePage, QStringLiteral("Content"), {1.0, 1.0}, false));
        root->addChild(titlePage);
    }

    // The declaration must agree with the bytes returned below, so the encoding is set before the
    // document is serialised.
    const JXXMLDocumentPtr document = JXXMLDocument::initWithRootElement(root);
    document->setVersion(QStringLiteral("1.0"));
    document->setCharacterEncoding(QStringLiteral("UTF-8"));
    document->setStandalone(false);
    return document->XMLDataWithPrettyPrint();
}

// Keeps a line feed inside a text from being taken for a paragraph end once the text is part of a
// larger string: "A\nB" stays one paragraph with a line separator in the middle. The argument is a
// copy, so the caller's string does not change.
QString JXFDXConverter::stringByReplacingLineFeedsWithLineSeparatorsInString(QString string)
{
    return string.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

// The opposite direction, used by contentElement when it writes a run. Line feeds already in the
// string stay as they are, so the two kinds of break can no longer be told apart afterwards.
QString JXFDXConverter::stringByReplacingLineSeparatorsWithLineFeedsInString(QString string)
{
    return string.replace(QChar::LineSeparator, QLatin1Char('\n'));
}
