// The option sets that exist only in code: the built-in Default format, a new format, the empty format that
// completes every read file, and the blank and eight default section layouts.
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMEditorTextAttributesPreference.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::ParagraphStyle;

namespace {

// Runs with the editor's default text attributes unset, or set to the given ones, and unsets them after.
class EditorTextAttributes {
public:
    // The attributes are held in a shared preference, so the object needs a name and must stay in
    // scope while option sets are built; a temporary would unset them again at the end of its own
    // statement. The destructor clears the preference and does not put back an earlier value.
    explicit EditorTextAttributes(const std::optional<Attributes>& attributes = std::nullopt)
    {
        PLMEditorTextAttributesPreference::setAttributes(attributes);
    }
    ~EditorTextAttributes() { PLMEditorTextAttributesPreference::setAttributes(std::nullopt); }
};

// A variant without attributes, or attributes without a font, gives a default QFont and no
// failure, so the tests compare the result with a definite font or size.
QFont fontOf(const QVariant& attributes)
{
    return attributes.value<Attributes>().value(platform::FontAttributeName).value<QFont>();
}

// As with the font, a missing paragraph style comes back as a default ParagraphStyle. A comparison
// with ParagraphStyle() therefore accepts both a stored default and none at all.
ParagraphStyle paragraphOf(const QVariant& attributes)
{
    return attributes.value<Attributes>().value(platform::ParagraphStyleAttributeName).value<ParagraphStyle>();
}

// Builds 5 x 2 x 3 = 30 keys by name. The arguments go in as kind, position, part, although the
// loops run kind, part, position: "Alternate", "Center" and "Footer" give
// PLMCompileFormatAlternateCenterFooterString. It relies on each key's text being the same as its
// constant's name, so a renamed key has to be changed here too.
QStringList headerAndFooterKeys()
{
    QStringList keys;
    for (const char* kind : {"", "FirstPage", "Alternate", "NewPage", "BackMatter"}) {
        for (const char* part : {"Header", "Footer"}) {
            for (const char* position : {"Left", "Center", "Right"})
                keys << QStringLiteral("PLMCompileFormat%1%2%3String").arg(kind, position, part);
        }
    }
    return keys;
}

} // namespace

// One table serves both variants. What differs between them is worked out from newFormat in the
// checks: whether the default separators are used and whether text and notes in ebooks take the
// base formatting.
TEST(CompileDraftHelperDefaults, TheEightDefaultLayoutsInBothVariants)
{
    EditorTextAttributes unset;
    // The rows stand in the order in which the helper returns the layouts, since they are matched
    // by index and not by identifier.
    const struct {
        const char* name;
        const char* identifier;
        bool titles, text;
        double titleSize; // 0: the blank layout's title formatting
        qint64 before, between;
        bool defaultSeparatorsInNewFormat;
    } expected[] = {
        {"Chapter Number", "CHAPTER-NUMBER", false, false, 48, 3, 3, true},
        {"Chapter Number and Text", "CHAPTER-NUMBER-AND-TEXT", false, true, 48, 3, 3, false},
        {"New Page Heading", "NEW-PAGE-HEADER", true, false, 28, 3, 3, true},
        {"New Page Heading and Text", "NEW-PAGE-HEADER-WITH-TEXT", true, true, 28, 3, 3, true},
        {"Heading", "HEADER", true, false, 20, 1, 1, true},
        {"Text Section with Heading", "TEXT-WITH-HEADER", true, true, 20, 1, 1, true},
        {"Text Section", "TEXT-SECTION", false, true, 0, 1, 2, true},
        {"New Page", "NEW-PAGE", false, true, 0, 3, 3, false},
    };
    // Fetched while the editor attributes are unset, like the layouts themselves, so both sides of
    // the later comparisons start from the same font.
    const QVariantMap blank = PLMCompileDraftHelper::blankSectionLayout();
    for (const bool newFormat : {false, true}) {
        const QVariantList layouts = PLMCompileDraftHelper::defaultSectionLayoutsForNewFormat(newFormat);
        // Stops the test when the count is wrong, because the loop below reads eight entries by
        // index.
        ASSERT_EQ(layouts.size(), 8);
        for (qsizetype i = 0; i < 8; ++i) {
            const auto& e = expected[i];
            SCOPED_TRACE(std::string(e.name) + (newFormat ? " (new format)" : " (Default)"));
            const QVariantMap layout = layouts.at(i).toMap();
            EXPECT_EQ(layout.value(PLMSectionLayoutName), QVariant(QString::fromLatin1(e.name)));
            EXPECT_EQ(layout.value(PLMSectionLayoutIdentifier), QVariant(QString::fromLatin1(e.identifier)));
            EXPECT_EQ(layout.value(PLMIncludeTitles), QVariant(e.titles));
            EXPECT_EQ(layout.value(PLMIncludeText), QVariant(e.text));
            EXPECT_EQ(layout.value(PLMIncludeInRTFBookmarks), QVariant(true));
            EXPECT_EQ(layout.value(PLMSeparatorBeforeSectionType), QVariant(e.before));
            EXPECT_EQ(layout.value(PLMSeparatorBetweenSectionsType), QVariant(e.between));
            // In the built-in Default no layout uses the default separators. In a new format six
            // do; "Chapter Number and Text" and "New Page" keep their own.
            EXPECT_EQ(
                layout.value(PLMSeparatorUseDefaultSettings), QVariant(newFormat && e.defaultSeparatorsInNewFormat));
            EXPECT_EQ(layout.value(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting), QVariant(newFormat));
            // The first two rows, the chapter number layouts, have the number placeholder as title
            // prefix; the other six have an empty one.
            EXPECT_EQ(layout.value(PLMTitlePrefixString), QVariant(QString(i < 2 ? "<$n>" : "")));
            // Title, prefix and suffix must share one formatting, so the same checks run on all
            // three keys.
            for (const QString& key : {PLMTitleAttributes, PLMTitlePrefixAttributes, PLMTitleSuffixAttributes}) {
                // The last two rows, "Text Section" and "New Page", show no titles and leave the
                // title formatting as the blank layout has it, so there are no sizes to check.
                if (e.titleSize == 0) {
                    EXPECT_TRUE(platform::attributeValuesEqual(layout.value(key), blank.value(key)));
                    continue;
                }
                const QFont font = fontOf(layout.value(key));
                const ParagraphStyle paragraph = paragraphOf(layout.value(key));
                // Size 20 marks the two heading layouts: bold, natural alignment, spacing 24
                // before and 12 after, header level 2. The sizes 48 and 28 are centred and not
                // bold, with 36 on both sides and header level 1.
                const bool heading = e.titleSize == 20;
                EXPECT_EQ(font.pointSizeF(), e.titleSize);
                EXPECT_EQ(bool(platform::FontManager::traits(font) & platform::BoldFontMask), heading);
                EXPECT_EQ(paragraph.alignment(),
                    heading ? platform::TextAlignment::Natural : platform::TextAlignment::Center);
                EXPECT_EQ(paragraph.paragraphSpacingBefore(), heading ? 24 : 36);
                EXPECT_EQ(paragraph.paragraphSpacing(), heading ? 12 : 36);
                EXPECT_EQ(paragraph.headerLevel(), heading ? 2 : 1);
                // For the larger titles the expected value is an invalid QVariant, so the keep
                // with next attribute must be missing, not stored as 0.
                EXPECT_EQ(layout.value(key).value<Attributes>().value(JXKeepWithNextAttributeName),
                    heading ? QVariant(qint64(1)) : QVariant());
            }
            // Everything else is the blank layout's.
            for (auto it = blank.constBegin(); it != blank.constEnd(); ++it) {
                // The keys left out here have been checked one by one above. The loop walks the
                // blank layout's keys, and as that has neither name nor identifier, those two
                // needed checks of their own as well. The bookmarks key is not left out, so the
                // blank layout has to include bookmarks too.
                static const QStringList changed {PLMIncludeTitles, PLMIncludeText, PLMSeparatorBeforeSectionType,
                    PLMSeparatorBetweenSectionsType, PLMSeparatorUseDefaultSettings,
                    PLMSectionLayoutEbookTextAndNotesUseBaseFormatting, PLMTitlePrefixString, PLMTitleAttributes,
                    PLMTitlePrefixAttributes, PLMTitleSuffixAttributes};
                if (!changed.contains(it.key()))
                    EXPECT_TRUE(platform::attributeValuesEqual(layout.value(it.key()), it.value()))
                        << it.key().toStdString();
            }
        }
    }
}

TEST(CompileDraftHelperDefaults, TheBlankLayoutAndTheFontsFollowTheEditorFont)
{
    {
        // First half, with no editor attributes: the user font has to take their place throughout.
        // The block ends this guard before the second half sets a font.
        EditorTextAttributes unset;
        const QVariantMap blank = PLMCompileDraftHelper::blankSectionLayout();
        // A blank layout has no identity; whoever builds a layout from it has to add the name and
        // identifier.
        EXPECT_FALSE(blank.contains(PLMSectionLayoutName));
        EXPECT_FALSE(blank.contains(PLMSectionLayoutIdentifier));
        EXPECT_EQ(blank.value(PLMMMDNumberOfHashes), QVariant(qint64(-1)));
        // The default separators are on in a blank layout, so a layout with separators of its own
        // has to turn this off as well as set its types.
        EXPECT_EQ(blank.value(PLMSeparatorUseDefaultSettings), QVariant(true));
        EXPECT_EQ(blank.value(PLMSectionLayoutOverridePreserveUncommonAlignment), QVariant(true));
        EXPECT_EQ(blank.value(PLMSectionLayoutPrefixText), QVariant::fromValue(platform::AttributedString()));
        const QFont userFont = platform::FontManager::userFont();
        EXPECT_EQ(fontOf(blank.value(PLMTextAttributes)), userFont);
        EXPECT_EQ(paragraphOf(blank.value(PLMNotesAttributes)), ParagraphStyle());
        EXPECT_EQ(fontOf(blank.value(PLMSubtitlesAttributes)),
            platform::FontManager::convertFontToHaveTrait(userFont, platform::ItalicFontMask));
        const QVariantMap defaults = PLMCompileDraftHelper::defaultCompileFormatOptions();
        EXPECT_EQ(defaults.value(PLMCompileFormatSeparatorsFont).value<QFont>(), userFont);
        // Footnotes take the family of the font in use but have a fixed size of 10.
        EXPECT_EQ(defaults.value(PLMCompileFormatFootnotesFont).value<QFont>().pointSizeF(), 10);
        EXPECT_EQ(defaults.value(PLMCompileFormatFootnotesFont).value<QFont>().family(), userFont.family());
    }
    // Second half: 17 points differs from the fixed 10 of the footnotes, so a size that was
    // carried over can be told from one that was replaced.
    const QFont editor = platform::FontManager::userFixedPitchFont(17);
    EditorTextAttributes set(Attributes {{platform::FontAttributeName, editor}});
    // The later checks compare with the font the helper reads back, not with the one put in; of
    // the stored font just the size is checked directly.
    const QFont read = PLMCompileDraftHelper::editorFont();
    EXPECT_EQ(read.pointSizeF(), 17);
    EXPECT_EQ(fontOf(PLMCompileDraftHelper::blankSectionLayout().value(PLMTitleAttributes)), read);
    const QVariantMap defaults = PLMCompileDraftHelper::defaultCompileFormatOptions();
    EXPECT_EQ(defaults.value(PLMCompileFormatSeparatorsFont).value<QFont>(), read);
    EXPECT_EQ(defaults.value(PLMCompileFormatFootnotesFont).value<QFont>(),
        platform::FontManager::convertFontToSize(read, 10));
    // The grouped endnotes titles keep the user font.
    EXPECT_EQ(
        defaults.value(PLMCompileFormatGroupedEndnotesTitleFont).value<QFont>(), platform::FontManager::userFont());
}

TEST(CompileDraftHelperDefaults, TheDefaultNewAndEmptyOptions)
{
    EditorTextAttributes unset;
    const QVariantMap defaults = PLMCompileDraftHelper::defaultCompileFormatOptions();
    // A sample of the built-in values, at least one from most groups of options. The header font,
    // the separators, the header and footer texts and the metadata rows need more than a plain
    // comparison and follow below the loop.
    const struct {
        QString key;
        QVariant value;
    } values[] = {
        {PLMCompileFormatName, QStringLiteral("Default")},
        {PLMCompileFormatIdentifier, QStringLiteral("DEFAULT")},
        {PLMCompileFormatNotesBeforeText, true},
        {PLMCompileFormatIncludesPlaceholderTitles, false},
        {PLMCompileFormatInlinePrefixSeparator, QStringLiteral(" - ")},
        {PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly, true},
        {PLMCompileFormatAlternativeBlankLineSeparator, QStringLiteral("* * *")},
        {PLMCompileFormatScreenplayMoreText, QStringLiteral("(MORE)")},
        {PLMCompileFormatScreenplayContdText, QStringLiteral("(CONT'D)")},
        {PLMCompileFormatPlainTextConversionType, qint64(1)},
        {PLMCompileFormatOutlineIndentWidth, 18.0},
        {PLMCompileFormatStatisticsCountMainText, true},
        {PLMCompileFormatStatisticsCountNotesText, false},
        {PLMCompileFormatTableImagesMaxWidth, 600.0},
        {PLMCompileFormatKeepFootnotesAtBottomOfPage, true},
        {PLMCompileFormatFootnoteOpeningMarker, QStringLiteral("[")},
        {PLMCompileFormatInlineAnnotationClosingMarker, QStringLiteral("]")},
        {PLMCompileFormatCommentFormatString, QStringLiteral("[<$lnk>]{<$cmt>}")},
        {PLMCompileFormatUseProjectPageSetup, true},
        {PLMCompileFormatPageTopMargin, 1.0},
        {PLMCompileFormatPageMarginUnits, qint64(1)},
        {PLMCompileFormatFirstPageForRegularHeaderAndFooter, qint64(-1)},
        {PLMCompileFormatPDFInternalLinkColor, QColor::fromRgbF(0, 0.39f, 0)},
        {PLMCompileFormatRTFNumberOfColumns, qint64(2)},
        {PLMCompileFormatRTFSpaceBetweenColumnsInTwips, qint64(360)},
        {PLMCompileFormatHTMLFullPageImageWidth, qint64(600)},
        {PLMCompileFormatMMDLaTeXDocumentClass, qint64(3)},
        {PLMCompileFormatPostProcessOption, qint64(0)},
        {PLMCompileFormatEBookEndnotesTitle, QStringLiteral("Notes")},
        {PLMCompileFormatEPubNumberedListCSSStyle, qint64(1)},
        {PLMCompileFormatEPubVersion, qint64(2)},
    };
    for (const auto& [key, value] : values)
        EXPECT_TRUE(platform::attributeValuesEqual(defaults.value(key), value)) << key.toStdString();
    EXPECT_EQ(defaults.value(PLMCompileFormatHeaderFont).value<QFont>().pointSizeF(), 12);
    // The text separators have an identifier of their own and put type 2 between sections, while
    // the folder separators start with type 3 before the section.
    const QVariantMap textSeparators = defaults.value(PLMCompileFormatTextDefaultSeparatorSettings).toMap();
    EXPECT_EQ(textSeparators.value(PLMSectionLayoutIdentifier), QVariant(QStringLiteral("DEFAULT_TEXT_SEPARATOR")));
    EXPECT_EQ(textSeparators.value(PLMSeparatorBetweenSectionsType), QVariant(qint64(2)));
    EXPECT_EQ(
        defaults.value(PLMCompileFormatFolderDefaultSeparatorSettings).toMap().value(PLMSeparatorBeforeSectionType),
        QVariant(qint64(3)));
    for (const QString& key : headerAndFooterKeys()) {
        // Three centre footers carry the page number placeholder: the regular, the alternate and
        // the new page one. The other 27 texts are empty, the centre footers of the first page and
        // the back matter among them. An absent key fails too, since an invalid variant is not
        // equal to an empty string.
        const bool pageNumber = key == PLMCompileFormatCenterFooterString
            || key == PLMCompileFormatAlternateCenterFooterString || key == PLMCompileFormatNewPageCenterFooterString;
        EXPECT_EQ(defaults.value(key), QVariant(QString(pageNumber ? "<$p>" : ""))) << key.toStdString();
    }
    const QVariantList rows = defaults.value(PLMCompileFormatMultiMarkdownMetaData).toList();
    // Stops here unless there is exactly one row, as first() must not be called on an empty list.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().toMap(), PLMCompileDraftHelper::mmdProjectMetaDataPlaceholder());
    EXPECT_FALSE(defaults.contains(PLMCompileFormatPageTitleStyleID));

    // A new format differs only in its section layouts.
    QVariantMap newFormat = PLMCompileDraftHelper::compileOptionsForNewFormat();
    EXPECT_EQ(newFormat.value(PLMCompileFormatSectionLayouts).toList(),
        PLMCompileDraftHelper::defaultSectionLayoutsForNewFormat(true));
    newFormat.insert(PLMCompileFormatSectionLayouts, defaults.value(PLMCompileFormatSectionLayouts));
    EXPECT_TRUE(platform::attributeValuesEqual(newFormat, defaults));

    // The empty options: no identifier, no lists, no texts but the ones that always have one.
    const QVariantMap empty = PLMCompileDraftHelper::emptyCompileFormatOptions();
    EXPECT_FALSE(empty.contains(PLMCompileFormatIdentifier));
    EXPECT_EQ(empty.value(PLMCompileFormatName), QVariant(QString("")));
    // The lists have to be present and empty; a missing key would give an invalid variant and
    // fail.
    for (const QString& key : {PLMCompileFormatSectionLayouts, PLMCompileFormatStyles, PLMCompileFormatReplacements})
        EXPECT_EQ(empty.value(key), QVariant(QVariantList())) << key.toStdString();
    // These 35 texts are empty here even where Default has one: the blank line separator is "* *
    // *" there, the inline prefix separator " - " and the centre footer the page number.
    for (const QString& key : headerAndFooterKeys()
            + QStringList {PLMCompileFormatScreenplayCharacterElementName,
                PLMCompileFormatInlineAnnotationOpeningMarker, PLMCompileFormatAlternativeBlankLineSeparator,
                PLMCompileFormatInlinePrefixSeparator, PLMCompileFormatMMDLaTeXFooterString})
        EXPECT_EQ(empty.value(key), QVariant(QString(""))) << key.toStdString();
    // These keep a text even in the empty options. The two kinds of marker part ways here: the
    // footnote opening marker is still "[", while the one for inline annotations was empty in the
    // loop above.
    EXPECT_EQ(empty.value(PLMCompileFormatScreenplayDialogueElementName), QVariant(QStringLiteral("Dialogue")));
    EXPECT_EQ(empty.value(PLMCompileFormatScreenplayMoreText), QVariant(QStringLiteral("(MORE)")));
    EXPECT_EQ(empty.value(PLMCompileFormatFootnoteOpeningMarker), QVariant(QStringLiteral("[")));
    EXPECT_EQ(empty.value(PLMCompileFormatTableImagesMaxWidth), QVariant(600.0));
    // The placeholder row is there in the empty options too, so this list is the exception among
    // the lists.
    EXPECT_EQ(empty.value(PLMCompileFormatMultiMarkdownMetaData).toList().size(), 1);
    EXPECT_EQ(empty.value(PLMCompileFormatTextDefaultSeparatorSettings),
        defaults.value(PLMCompileFormatTextDefaultSeparatorSettings));
}

TEST(CompileDraftHelperDefaults, TheListEntryAndThePlaceholderRow)
{
    // The whole map is compared, so an entry with one key more or less fails. The name and
    // identifier are those of the Default options; the file types are an empty list and the
    // location is 0.
    const QVariantMap entry = PLMCompileDraftHelper::defaultFormatInfoForList();
    EXPECT_EQ(entry,
        (QVariantMap {{PLMCompileFormatName, QStringLiteral("Default")},
            {PLMCompileFormatIdentifier, QStringLiteral("DEFAULT")},
            {PLMCompileFormatSupportedFileTypes, QVariantList()}, {PLMCompileFormatLocationKey, qint64(0)}}));
    // The row is recognised by its flag, checked last. Its key and data are English sentences for
    // the reader, which the Default options must repeat exactly because the test above compares
    // the whole row.
    const QVariantMap row = PLMCompileDraftHelper::mmdProjectMetaDataPlaceholder();
    EXPECT_EQ(row.value(PLMMetaDataRowKeyKey), QVariant(QStringLiteral("Insert Project Metadata Here")));
    EXPECT_EQ(row.value(PLMMetaDataRowDataKey),
        QVariant(
            QStringLiteral("Any metadata fields supplied by the project's compile settings will be inserted here.")));
    EXPECT_EQ(row.value(PLMMetaDataRowIsProjectMetaDataHolderKey), QVariant(true));
}
