/*
 * Checks the sample text that PLMCompileSectionLayoutPreview builds for a section layout, by
 * comparing its characters, its attributes and the text and notes ranges it reports. Tests
 * describe a layout as a QVariantMap, usually through titleLayout(), pass it with a file type and
 * optional format options to the fixture's preview(), and then look up known sample words such as
 * "Tharn" to find the position to inspect. The same layout is often rendered twice, read-only and
 * in the editing form, because the two differ in run-in titles, separators, italics, small
 * capitals and indents. The expected strings are tied to the built-in sample text, so a change to
 * its wording breaks many tests at once.
 */
#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compileviews/PLMCompileSectionLayoutPreview.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>

#include <gtest/gtest.h>

#include <QLocale>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// Fixture that pins the locale and shortens the long preview call. Tests reach the result through
// an optional, so they assert that it holds a value before dereferencing it.
class SectionLayoutPreview : public compiletest::CompileEngineTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the locale change is nested
        // inside its lifetime.
        compiletest::CompileEngineTest::SetUp();
        // The default locale is process-wide state. Fixing it to US English keeps anything that
        // formats through a default QLocale independent of the machine running the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // This sets the C locale rather than a remembered one, so tests that run later in the same
        // process start from C, not from US English.
        QLocale::setDefault(QLocale::c());
        compiletest::CompileEngineTest::TearDown();
    }

    // Returns an empty optional when no preview can be made. The two range pointers may stay null
    // when the caller does not need the positions; otherwise they receive where the text and the
    // notes landed in the returned string. Format settings are always passed empty here, so a test
    // that needs them calls the class directly.
    std::optional<MutableAttributedString> preview(const QVariantMap& layout, quint64 type, bool readOnly,
        const QVariantMap& format = {}, Range* text = nullptr, Range* notes = nullptr)
    {
        return PLMCompileSectionLayoutPreview::
            attributedStringPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_readOnly_readOnlyCurrentFormatSettings_textRange_notesRange(
                layout, format, type, engine, readOnly, {}, text, notes);
    }

    // Reads the mark that tells which layout element the character at this index came from, for
    // example "Title" or "Notes". The index must lie inside the string, so callers derive it from
    // a successful search or from a range.
    static QString element(const AttributedString& text, qsizetype index)
    {
        return text.attribute(PLMCompileElementTypeAttributeName, index).toString();
    }
};

// Starts from a layout that shows the title and uses its own text formatting, then lays the extra
// keys over it.
QVariantMap titleLayout(const QVariantMap& extra)
{
    QVariantMap layout {{PLMIncludeTitles, true}, {PLMSectionLayoutOverridesTextAndNotesFormatting, true}};
    // Inserting under an existing key replaces its value, so a caller can also switch off one of
    // the two defaults.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        layout.insert(it.key(), it.value());
    return layout;
}

// Runs in the read-only form throughout and covers the title line: prefix, suffix, letter case,
// number placeholders and MultiMarkdown hashes.
TEST_F(SectionLayoutPreview, TitleLinesPrefixesAndNumberingSamples)
{
    struct Case {
        const char* name;
        QVariantMap layout;
        quint64 type;
        QString expected;
    };
    // Cases built without titleLayout() leave the title out, so the prefix is the whole result. In
    // "Part <$W#ch> <$t#ch> <$w#ch>" the placeholder letter alone picks the case, giving "ONE One
    // one". A placeholder that cannot be read stays as typed, as "<$hn_levelx>" shows. A suffix
    // that is only a line break adds nothing at the end, while "\n<$R#x>" keeps its break because
    // "I" follows. Fixed hashes put an empty line before the text; a count of 0 leaves a single
    // break.
    const std::vector<Case> cases {
        {"empty layout", {}, 1, QString()},
        {"numbered prefix", {{PLMTitlePrefixString, QStringLiteral("Chapter <$n#chapter>")}}, 1,
            QStringLiteral("Chapter 1")},
        {"roman prefix", {{PLMTitlePrefixString, QStringLiteral("<$r#ch>")}}, 1, QStringLiteral("i")},
        {"spelled-out prefix", {{PLMTitlePrefixString, QStringLiteral("Part <$W#ch> <$t#ch> <$w#ch>")}}, 1,
            QStringLiteral("Part ONE One one")},
        {"hierarchical numbers in one prefix", {{PLMTitlePrefixString, QStringLiteral("<$AHN> <$ahn> <$hn_level2>")}},
            1, QStringLiteral("A.1 a.1 1.1")},
        {"level form without digits left", {{PLMTitlePrefixString, QStringLiteral("<$hn_levelx>")}}, 1,
            QStringLiteral("<$hn_levelx>")},
        {"title with a line-break suffix", titleLayout({{PLMTitleSuffixString, QStringLiteral("\n")}}), 1,
            QStringLiteral("Section Title")},
        {"suffix on a new line", titleLayout({{PLMTitleSuffixString, QStringLiteral("\n<$R#x>")}}), 1,
            QStringLiteral("Section Title\nI")},
        {"upper-case title", titleLayout({{PLMTitleCase, 1}}), 1, QStringLiteral("SECTION TITLE")},
        {"lower-case prefix", titleLayout({{PLMTitlePrefixString, QStringLiteral("Part: ")}, {PLMTitlePrefixCase, 3}}),
            1, QStringLiteral("part: Section Title")},
        {"fixed hashes", titleLayout({{PLMMMDNumberOfHashes, 2}, {PLMIncludeText, true}}), 30,
            QStringLiteral("## Section Title\n\nTharn")},
        {"no hashes at 0", titleLayout({{PLMMMDNumberOfHashes, 0}, {PLMIncludeText, true}}), 30,
            QStringLiteral("Section Title\nTharn")},
        {"level hashes", titleLayout({{PLMMMDNumberOfHashes, -1}}), 30, QStringLiteral("# Section Title")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MutableAttributedString> text = preview(c.layout, c.type, true);
        ASSERT_TRUE(text);
        // Compares only as many characters as expected, since sample text continues after "Tharn".
        // For "## Section Title\n\nTharn" that is the first 23 characters.
        EXPECT_EQ(
            text->string().left(c.expected.isEmpty() ? 0 : std::max<qsizetype>(c.expected.length(), 0)), c.expected);
        // Without included text nothing may follow the title line, so the whole string has to
        // match. This is also the real check for the empty layout, where the prefix comparison
        // above holds trivially.
        if (c.expected.isEmpty() || !c.layout.value(PLMIncludeText).toBool())
            EXPECT_EQ(text->string(), c.expected);
    }

    // Closing hashes come from the format and stand after the title, followed by an empty line.
    const QVariantMap closing {{PLMCompileFormatMMDAddClosingHashesToTitles, true}};
    // The same hash count is used on both sides of the title, so 3 gives "### Section Title ###".
    const auto closed = preview(titleLayout({{PLMMMDNumberOfHashes, 3}, {PLMIncludeText, true}}), 30, true, closing);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->string().startsWith(QStringLiteral("### Section Title ###\n\nTharn")))
        << closed->string().toStdString();

    // No engine, or an engine without a project document, gives no preview.
    PLMCompileDraftHelper bare;
    // The preview depends on the helper having a project document; a helper that was only
    // default-constructed yields an empty optional instead of a partial preview.
    EXPECT_FALSE(PLMCompileSectionLayoutPreview::
            attributedStringPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_readOnly_readOnlyCurrentFormatSettings_textRange_notesRange(
                titleLayout({}), {}, 1, &bare, true, {}, nullptr, nullptr));
}

// Switches on every element at once, so the order of the elements, their marks and the reported
// ranges can be checked against one string.
TEST_F(SectionLayoutPreview, ElementMarksRangesAndSeparators)
{
    QVariantMap layout = titleLayout({{PLMTitlePrefixString, QStringLiteral("Chapter ")}, {PLMIncludeText, true},
        {PLMIncludeNotes, true}, {PLMIncludeSynopses, true}, {PLMIncludeMetaData, true},
        {PLMBlankLineSeparatorString, QStringLiteral("* * *")},
        {PLMSectionLayoutOverridesTextAndNotesFormatting, true}});
    Range textRange, notesRange;
    // The formatting editor's entry point takes no read-only flag. The checks below expect the
    // editing form from it.
    const auto text = PLMCompileSectionLayoutPreview::
        formattingEditorPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_textRange_notesRange(
            layout, {}, 1, engine, &textRange, &notesRange);
    ASSERT_TRUE(text);
    const QString string = text->string();
    EXPECT_TRUE(string.startsWith(QStringLiteral("Chapter Section Title\nMetadata: Listed Here\n\nSynopsis text")));
    EXPECT_EQ(element(*text, 0), QStringLiteral("TitlePrefix"));
    // "Chapter " is 8 characters long, so index 8 is the first letter of the title and must
    // already carry the title's mark rather than the prefix's.
    EXPECT_EQ(element(*text, 8), QStringLiteral("Title"));
    EXPECT_EQ(element(*text, string.indexOf(QStringLiteral("Metadata"))), QStringLiteral("MetaData"));
    EXPECT_EQ(element(*text, string.indexOf(QStringLiteral("Synopsis text"))), QStringLiteral("Synopsis"));
    // Notes after the text by default; the ranges cover exactly the marked parts, the notes to the end.
    ASSERT_GT(textRange.length, 0);
    ASSERT_GT(notesRange.length, 0);
    EXPECT_TRUE(string.mid(textRange.location).startsWith(QStringLiteral("Tharn")));
    EXPECT_TRUE(string.mid(notesRange.location).startsWith(QStringLiteral("Notes go here. Arul")));
    // Location plus length is one past the last character, so equality with the string length
    // means nothing follows the notes.
    EXPECT_EQ(notesRange.location + notesRange.length, string.length());
    // Both ends of each range are tested, the last character being at location + length - 1. A
    // range that is one too long would pick up a neighbouring element's mark or run off the end.
    for (const Range& range : {textRange, notesRange}) {
        const QString expected
            = range.location == textRange.location ? QStringLiteral("Text") : QStringLiteral("Notes");
        EXPECT_EQ(element(*text, range.location), expected);
        EXPECT_EQ(element(*text, range.location + range.length - 1), expected);
    }
    // In the editing form the separator marker is a space and the word keeps no italics.
    EXPECT_FALSE(string.contains(QStringLiteral("* * *")));
    // The separator sits between "arka." and "Ti relnag"; the editing form joins them with one
    // space, so both sentences stay in the same paragraph.
    EXPECT_TRUE(string.contains(QStringLiteral("velar delm arka. Ti relnag")));
    EXPECT_TRUE(string.contains(QStringLiteral("jince prinquis velar")));

    // Notes before the text when the format says so.
    Range before;
    // The text range is overwritten by this call, so both positions compared below belong to the
    // swapped string and not to the earlier one.
    const auto swapped = preview(layout, 1, false, {{PLMCompileFormatNotesBeforeText, true}}, &textRange, &before);
    ASSERT_TRUE(swapped);
    EXPECT_LT(before.location, textRange.location);

    // The read-only form sets the separator centred on its own line and the word in italics.
    const auto shown = preview(layout, 1, true);
    ASSERT_TRUE(shown);
    // The match begins at "arka.", which takes 5 characters, and the line break is the sixth.
    // Offset 7 therefore falls on the space after the first asterisk, inside the separator's own
    // paragraph, where its alignment can be read.
    const qsizetype separator = shown->string().indexOf(QStringLiteral("arka.\n* * *\nTi relnag"));
    ASSERT_GE(separator, 0) << shown->string().toStdString();
    const auto style
        = shown->attribute(platform::ParagraphStyleAttributeName, separator + 7).value<platform::ParagraphStyle>();
    EXPECT_EQ(style.alignment(), platform::TextAlignment::Center);
    const qsizetype word = shown->string().indexOf(QStringLiteral("prinquis"));
    EXPECT_TRUE(shown->attribute(platform::FontAttributeName, word).value<QFont>().italic());
    // Two characters before the word is the last letter of "jince", past the space between them.
    // It must be upright, which shows that the italics start with the word and do not cover the
    // whole sentence.
    EXPECT_FALSE(shown->attribute(platform::FontAttributeName, word - 2).value<QFont>().italic());
}

// Covers two things the read-only form shows that plain string checks would miss: small capitals
// for the title, and one replacement font family across e-book types.
TEST_F(SectionLayoutPreview, SmallCapitalsOnlyReadOnlyAndEbookFonts)
{
    const QVariantMap smallCaps = titleLayout({{PLMTitleCase, 2}});
    const auto shown = preview(smallCaps, 1, true);
    const auto editing = preview(smallCaps, 1, false);
    ASSERT_TRUE(shown && editing);
    EXPECT_EQ(editing->string(), QStringLiteral("SECTION TITLE"));
    // A single run means the editing form has uniform attributes, so its capitals are plain
    // upper-case letters with no size changes between them.
    EXPECT_EQ(editing->runCount(), 1);
    // The read-only string is upper-cased before comparing, so the test leaves open which letter
    // case it uses. The inequality below then requires some difference in text or attributes.
    EXPECT_EQ(shown->string().toUpper(), QStringLiteral("SECTION TITLE"));
    EXPECT_FALSE(*shown == *editing);

    QString family;
    // The order of this list matters: the first installed family wins, and the expected name has
    // to be chosen the same way as the preview chooses it. With none of them installed the user
    // font's family is expected.
    for (const char* name : {"Palatino", "Georgia", "Baskerville", "Times New Roman"}) {
        if (platform::FontManager::isFamilyAvailable(QString::fromLatin1(name))) {
            family = QString::fromLatin1(name);
            break;
        }
    }
    if (family.isEmpty())
        family = platform::FontManager::userFont(12).family();
    // The title gets 20 points, unlike the text, so a font replacement that also reset the size
    // would be noticed.
    const QVariantMap layout
        = titleLayout({{PLMIncludeText, true}, {PLMSectionLayoutOverridesTextAndNotesFormatting, true},
            {PLMTitleAttributes,
                QVariant::fromValue(platform::Attributes {
                    {platform::FontAttributeName, QVariant::fromValue(platform::FontManager::userFont(20))}})}});
    for (quint64 type : {11, 12, 13, 14, 15}) {
        SCOPED_TRACE(type);
        const auto text = preview(layout, type, true);
        ASSERT_TRUE(text);
        const qsizetype titleLength = QStringLiteral("Section Title").length();
        // Walks the attribute runs instead of sampling one character, so a single run left in
        // another family fails. "Section Title" has 13 characters: runs starting at 0 to 12 must
        // be 20 points, runs starting at 13 or later 12 points.
        for (qsizetype run = 0; run < text->runCount(); ++run) {
            const QFont font = text->runAttributes(run).value(platform::FontAttributeName).value<QFont>();
            EXPECT_EQ(font.family(), family);
            // Sizes are kept: the title's own, the text's default 12 points.
            EXPECT_EQ(font.pointSizeF(), text->runRange(run).location < titleLength ? 20 : 12);
        }
    }
}

// Builds text attributes holding both a paragraph style and a 12-point font, ready to be stored
// under PLMTextAttributes.
platform::Attributes indentedText(
    double firstLineIndent, platform::TextAlignment alignment = platform::TextAlignment::Left)
{
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(firstLineIndent);
    style.setAlignment(alignment);
    return {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)},
        {platform::FontAttributeName, QVariant::fromValue(platform::FontManager::userFont(12))}};
}

// Finds the paragraph by its opening words and returns the first-line indent stored at that
// position.
double firstLineIndentAt(const AttributedString& text, const QString& paragraphStart)
{
    const qsizetype at = text.string().indexOf(paragraphStart);
    // A fatal assertion cannot be used in a function that returns a value, so a missing paragraph
    // is recorded as a failure and the lookup continues at index 0 instead of -1.
    EXPECT_GE(at, 0) << paragraphStart.toStdString();
    return text.attribute(platform::ParagraphStyleAttributeName, std::max<qsizetype>(at, 0))
        .value<platform::ParagraphStyle>()
        .firstLineHeadIndent();
}

// Covers what may stand between the title and the body. A run-in head replaces the line break with
// a space, and metadata or subtitles bring the break back.
TEST_F(SectionLayoutPreview, RunInHeadsSubtitlesAndUpperCaseFirstWords)
{
    const QVariantMap runIn = titleLayout({{PLMIncludeText, true}, {PLMPlaceTitleAsRunInHead, true}});
    // QVariantMap has value semantics, so the variants below add keys to copies and leave the
    // shared base layouts unchanged.
    QVariantMap runInWithMetaData = runIn;
    runInWithMetaData.insert(PLMIncludeMetaData, true);
    QVariantMap runInHashes = runIn;
    runInHashes.insert(PLMMMDNumberOfHashes, 2);
    // Has no title, so with subtitles on, the first character of the preview belongs to the
    // "Synopsis" subtitle.
    const QVariantMap synopsisAndText {
        {PLMIncludeSynopses, true}, {PLMIncludeText, true}, {PLMSectionLayoutOverridesTextAndNotesFormatting, true}};
    QVariantMap runInSynopsis = synopsisAndText;
    runInSynopsis.insert(PLMIncludeTitles, true);
    runInSynopsis.insert(PLMPlaceTitleAsRunInHead, true);
    const QVariantMap subtitles {{PLMCompileFormatIncludesSubtitles, true}};
    struct Case {
        const char* name;
        QVariantMap layout;
        QVariantMap format;
        quint64 type;
        bool readOnly;
        QString starts;
        QString contains;
    };
    // The run-in head needs the read-only form: the same layout gives "Section Title Tharn" there
    // and "Section Title\nTharn" when editing. It also drops the hashes, although the layout asks
    // for 2. In MultiMarkdown a subtitle is bold and ends in two spaces, which is that syntax's
    // line break. An upper-case word count of 2 changes "Tharn, lamax" and stops before "quolt".
    const std::vector<Case> cases {
        {"run-in head", runIn, {}, 1, true, "Section Title Tharn, lamax", {}},
        {"run-in only when read-only", runIn, {}, 1, false, "Section Title\nTharn", {}},
        {"metadata keeps the title on its line", runInWithMetaData, {}, 1, true, "Section Title\nMetadata", {}},
        {"run-in head without hashes", runInHashes, {}, 30, true, "Section Title Tharn", {}},
        {"run-in into the synopsis", runInSynopsis, {}, 1, true, "Section Title Synopsis text goes", {}},
        {"subtitles", synopsisAndText, subtitles, 1, true, "Synopsis\nSynopsis text goes", "delm.\n\nText\nTharn"},
        {"MultiMarkdown subtitles", synopsisAndText, subtitles, 30, true, "**Synopsis**  \nSynopsis text", {}},
        {"subtitles keep a title off the synopsis", runInSynopsis, subtitles, 1, true,
            "Section Title\nSynopsis\nSynopsis", {}},
        {"upper-case first words", titleLayout({{PLMIncludeText, true}, {PLMMainTextWordsToUppercaseInNewSections, 2}}),
            {}, 1, true, "Section Title\nTHARN, LAMAX quolt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = preview(c.layout, c.type, c.readOnly, c.format);
        ASSERT_TRUE(text);
        // Only the opening is compared, because the sample text goes on; the first 80 characters
        // are printed on failure.
        EXPECT_TRUE(text->string().startsWith(c.starts)) << text->string().left(80).toStdString();
        if (!c.contains.isEmpty())
            EXPECT_TRUE(text->string().contains(c.contains));
        // Plain-text types keep only the fixed-pitch font, so the marks are looked at in rich text only.
        if (c.format.contains(PLMCompileFormatIncludesSubtitles) && c.type == 1
            && !c.layout.value(PLMIncludeTitles).toBool())
            EXPECT_EQ(element(*text, 0), QStringLiteral("Subtitle"));
    }

    // A run-in title takes the paragraph style of the text it runs into.
    QVariantMap rightAligned = runIn;
    // Right alignment is used because a title would not have it by default, so finding it at index
    // 0 shows that the style came from the text.
    rightAligned.insert(PLMTextAttributes, QVariant::fromValue(indentedText(0, platform::TextAlignment::Right)));
    const auto aligned = preview(rightAligned, 1, true);
    ASSERT_TRUE(aligned);
    EXPECT_EQ(
        aligned->attribute(platform::ParagraphStyleAttributeName, 0).value<platform::ParagraphStyle>().alignment(),
        platform::TextAlignment::Right);
    // Taking over the paragraph style must not change the element mark: the run-in title still
    // counts as a title.
    EXPECT_EQ(element(*aligned, 0), QStringLiteral("Title"));
}

// First tests the merging of attributes directly, then checks which e-book types apply it in a
// full preview.
TEST_F(SectionLayoutPreview, EbookBaseFormattingAndCompileStyles)
{
    platform::ParagraphStyle justified;
    justified.setAlignment(platform::TextAlignment::Justified);
    const QFont baseFont = platform::FontManager::userFont(14);
    const platform::Attributes base {{platform::FontAttributeName, QVariant::fromValue(baseFont)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(justified)}};
    // The base is justified, the style centred and the layout's text left-aligned, so the
    // alignment found in a result tells which of the three it came from.
    platform::ParagraphStyle centred;
    centred.setAlignment(platform::TextAlignment::Center);
    const QVariantList styles {QVariantMap {{PLMCompileFormatStyleIdentifier, QStringLiteral("S-CENTRED")},
        {PLMCompileFormatStyleName, QStringLiteral("Centred")}, {PLMCompileFormatStyleType, qint64(2)},
        {PLMCompileFormatStyleAttributes,
            QVariant::fromValue(
                platform::Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(centred)}})}}};
    // Sets nothing but the header level, to show that this survives when the rest of the paragraph
    // style comes from the base.
    platform::ParagraphStyle heading;
    heading.setHeaderLevel(2);
    // Uses the same font as the base, so overriding it has to give exactly the base attributes,
    // including the paragraph style this map lacks.
    const platform::Attributes plainFont {{platform::FontAttributeName, QVariant::fromValue(QFont(baseFont))}};
    const platform::Attributes boldFont {{platform::FontAttributeName,
        QVariant::fromValue(platform::FontManager::convertFontToHaveTrait(baseFont, platform::BoldFontMask))}};
    const platform::Attributes headingLevel {{platform::ParagraphStyleAttributeName, QVariant::fromValue(heading)}};
    const platform::Attributes styled {{JXParagraphStyleIDAttributeName, QStringLiteral("S-CENTRED")}};
    const auto ebook = [&](const platform::Attributes& layout, bool override) {
        return PLMCompileSectionLayoutPreview::
            ebookAttributesForSectionLayoutAttributes_baseFormatting_styles_overrideWithBaseFormatting(
                layout, base, styles, override);
    };
    // Without the override flag and without a style identifier, the layout's attributes come back
    // unchanged.
    EXPECT_EQ(ebook(boldFont, false), boldFont);
    EXPECT_EQ(ebook(plainFont, true), base);
    const platform::Attributes bold = ebook(boldFont, true);
    // Overriding keeps the bold trait on top of the base font, while the missing paragraph style
    // is filled in from the base.
    EXPECT_EQ(bold.value(platform::FontAttributeName).value<QFont>(),
        platform::FontManager::convertFontToHaveTrait(baseFont, platform::BoldFontMask));
    EXPECT_EQ(bold.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>().alignment(),
        platform::TextAlignment::Justified);
    const auto level
        = ebook(headingLevel, true).value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    EXPECT_EQ(level.headerLevel(), 2);
    EXPECT_EQ(level.alignment(), platform::TextAlignment::Justified);
    // A style identifier is resolved even with the override flag off: the style's centred
    // paragraph is added and the identifier stays in the result.
    const platform::Attributes fromStyle = ebook(styled, false);
    EXPECT_EQ(fromStyle.value(JXParagraphStyleIDAttributeName).toString(), QStringLiteral("S-CENTRED"));
    EXPECT_EQ(fromStyle.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>().alignment(),
        platform::TextAlignment::Center);

    // Only ePub 3 and KF8 take the base formatting and styles; the other e-books keep the layout's own.
    platform::Attributes textAttributes = indentedText(0);
    // These attributes already contain a left-aligned paragraph style, so the style's centring has
    // to win over an explicit value and not just fill a gap.
    textAttributes.insert(JXParagraphStyleIDAttributeName, QStringLiteral("S-CENTRED"));
    const QVariantMap layout
        = titleLayout({{PLMIncludeText, true}, {PLMTextAttributes, QVariant::fromValue(textAttributes)}});
    const QVariantMap format {
        {PLMCompileFormatEBookBaseAttributes, QVariant::fromValue(base)}, {PLMCompileFormatStyles, styles}};
    // The alignment of the sample text shows whether the style was applied: types 11 and 13 are
    // centred, type 12 stays left-aligned.
    for (const auto& [type, alignment] :
        std::vector<std::pair<quint64, platform::TextAlignment>> {{11, platform::TextAlignment::Center},
            {13, platform::TextAlignment::Center}, {12, platform::TextAlignment::Left}}) {
        SCOPED_TRACE(type);
        const auto text = preview(layout, type, true, format);
        ASSERT_TRUE(text);
        EXPECT_EQ(firstLineIndentAt(*text, QStringLiteral("Tharn")), 0);
        EXPECT_EQ(
            text->attribute(platform::ParagraphStyleAttributeName, text->string().indexOf(QStringLiteral("Tharn")))
                .value<platform::ParagraphStyle>()
                .alignment(),
            alignment);
    }
}

// Collects the remaining format conversions, then the placeholder text shown when a layout leaves
// text and notes formatting to the editor.
TEST_F(SectionLayoutPreview, IndentsPlainSpacingItalicsAndTheEditorLook)
{
    // Gives the text a first-line indent of 14.4. The extra keys go in last, so they can replace
    // any default.
    const auto indented = [](const QVariantMap& extra) {
        QVariantMap layout
            = titleLayout({{PLMIncludeText, true}, {PLMTextAttributes, QVariant::fromValue(indentedText(14.4))}});
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            layout.insert(it.key(), it.value());
        return layout;
    };
    // The two indents belong to the paragraphs starting with "Tharn" and "Menardis fli". Checking
    // both shows that flattening stops after the first one.
    struct Case {
        const char* name;
        QVariantMap layout;
        QVariantMap format;
        quint64 type;
        bool readOnly;
        double firstIndent, secondIndent;
    };
    // With the head indent override set to 1, the pair goes from 14.4 and 14.4 to 0 and 14.4, but
    // only when read-only. The e-book options reach the same pair through the format instead of
    // the layout.
    const std::vector<Case> cases {
        {"indents kept", indented({}), {}, 1, true, 14.4, 14.4},
        {"first paragraph flattened", indented({{PLMSectionLayoutHeadIndentsOverrideType, 1}}), {}, 1, true, 0, 14.4},
        {"not in the editing form", indented({{PLMSectionLayoutHeadIndentsOverrideType, 1}}), {}, 1, false, 14.4, 14.4},
        {"e-book after other elements", indented({}),
            {{PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements, true}}, 11, true, 0, 14.4},
        {"e-book first regular paragraph", indented({}),
            {{PLMCompileFormatEBookRemoveHeadIndentFromFirstRegularParagraph, true}}, 13, true, 0, 14.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = preview(c.layout, c.type, c.readOnly, c.format);
        ASSERT_TRUE(text);
        // Exact comparison of doubles works here because the indent is expected back either
        // untouched or as a plain zero.
        EXPECT_EQ(firstLineIndentAt(*text, QStringLiteral("Tharn")), c.firstIndent);
        EXPECT_EQ(firstLineIndentAt(*text, QStringLiteral("Menardis fli")), c.secondIndent);
    }

    // Plain text: indents become spaces when the format converts spacing, but not for Fountain.
    const QVariantMap spacing {
        {PLMCompileFormatConvertSpacingToPlainText, true}, {PLMCompileFormatPlainTextConversionType, 1}};
    // Both calls share the same layout and format, so the file type alone decides: type 7 turns
    // the indent of 14.4 into two spaces, and type 10 leaves "Tharn" directly after the line
    // break.
    const auto plain = preview(indented({}), 7, true, spacing);
    const auto fountain = preview(indented({}), 10, true, spacing);
    ASSERT_TRUE(plain && fountain);
    EXPECT_TRUE(plain->string().contains(QStringLiteral("\n  Tharn"))) << plain->string().left(40).toStdString();
    EXPECT_TRUE(fountain->string().contains(QStringLiteral("\nTharn")));

    // Italics become underlines when the format asks.
    const auto underlined = preview(indented({}), 2, true, {{PLMCompileFormatConvertItalicsToUnderline, true}});
    ASSERT_TRUE(underlined);
    const qsizetype word = underlined->string().indexOf(QStringLiteral("prinquis"));
    // Both halves matter: the italic trait must be gone and an underline present, otherwise the
    // emphasis would be lost or doubled.
    EXPECT_FALSE(underlined->attribute(platform::FontAttributeName, word).value<QFont>().italic());
    EXPECT_NE(underlined->attribute(platform::UnderlineStyleAttributeName, word).toLongLong(), 0);

    // Without the layout's own formatting the text and notes stand for the editor's look, in grey.
    QVariantMap editorLook = indented({{PLMIncludeNotes, true}});
    // Replaces the true value that titleLayout() put in, which hands the formatting of text and
    // notes over to the editor's look.
    editorLook.insert(PLMSectionLayoutOverridesTextAndNotesFormatting, false);
    Range textRange, notesRange;
    const auto grey = preview(editorLook, 2, true, {}, &textRange, &notesRange);
    ASSERT_TRUE(grey);
    EXPECT_TRUE(
        grey->string().mid(textRange.location).startsWith(QStringLiteral("Main text formatting will be based")));
    // Samples the start of the text and both ends of the notes. A tolerance is needed because
    // QColor stores alpha as an integer, so 0.5 does not read back exactly.
    for (qsizetype at : {textRange.location, notesRange.location, notesRange.location + notesRange.length - 1})
        EXPECT_NEAR(grey->attribute(platform::ForegroundColorAttributeName, at).value<QColor>().alphaF(), 0.5, 0.01);
    // Index 0 is the title, which keeps the layout's formatting and therefore must have no colour
    // attribute at all.
    EXPECT_FALSE(grey->attribute(platform::ForegroundColorAttributeName, 0).isValid());

    // An override face names itself only where the editor's look is shown; the layout's own formatting shows
    // the sample in that face.
    const QVariantMap face {{PLMFormatSettingsShouldOverrideFontFace, true},
        {PLMFormatSettingsFontOverrideFaceName, platform::FontManager::userFont().family()}};
    // The same face settings are used for both values, so the flag alone decides between the
    // sample text and the sentence naming the font.
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own);
        QVariantMap layout = indented({});
        layout.insert(PLMSectionLayoutOverridesTextAndNotesFormatting, own);
        // Called directly because the fixture's preview() has no parameter for the current format
        // settings that carry the face.
        const auto text = PLMCompileSectionLayoutPreview::
            attributedStringPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_readOnly_readOnlyCurrentFormatSettings_textRange_notesRange(
                layout, {}, 2, engine, true, face, nullptr, nullptr);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->string().contains(QStringLiteral("Tharn, lamax")), own);
        // The text ends at the opening quote, so the check does not depend on which family the
        // machine's user font has.
        EXPECT_EQ(text->string().contains(QStringLiteral("but using the font face \"")), !own);
    }
}

} // namespace
