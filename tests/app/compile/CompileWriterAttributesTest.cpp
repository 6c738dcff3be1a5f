// What a compile hands its writers besides the text: the document attributes of each output type and the
// extended RTF writer's options, against golden key sets per type, and the metadata and page-kind rules.
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileDraftProject.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/FontManager.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QSet>
#include <gtest/gtest.h>

namespace compilewriterattributestest {

// Only the path is overridden. Its base name, Novel, is what the title and the title placeholder
// fall back to in the metadata test, where no document title is set.
struct NovelServices : PLMCompileDraftProject {
    QString projectPath() const override { return QStringLiteral("/projects/Novel.plum"); }
};

// Drops values and order, so two maps compare by the keys they hold. The tests check the values
// that matter one by one.
QSet<QString> keysOf(const QVariantMap& map)
{
    // The list has a name because both iterators must come from the same list. Calling map.keys()
    // twice would pair iterators of two temporary lists.
    const QStringList keys = map.keys();
    return QSet<QString>(keys.cbegin(), keys.cend());
}

// Gives a braced list a type, so that it can stand beside + and - in the case tables, where a bare
// braced list is not a valid operand.
QSet<QString> setOf(std::initializer_list<QString> keys)
{
    return QSet<QString>(keys);
}

// GoogleTest builds a new fixture for each test, so the file type and options set on the engine
// end with the test. User defaults are reached through standard() and not through the fixture, so
// a test that turns one on for itself turns it off again.
class CompileWriterAttributes : public ::testing::Test {
protected:
    CompileWriterAttributes()
        : engine(std::make_shared<NovelServices>())
    {
    }
    void SetUp() override
    {
        platform::UserDefaults::standard().setBool(QStringLiteral("PLMExportDOCAsDisguisedRTF"), true);
        // The title differs from the base name of the project path, so a test can tell a title
        // that was set from the fallback: The Novel against Novel.
        engine.setProjectCompileOptions({{PLMCompileProjectDocumentTitle, QStringLiteral("The Novel")},
            {PLMCompileProjectDocumentAuthors, QStringList {QStringLiteral("A. Writer")}}});
        engine.setFormatCompileOptions({});
    }
    // The type goes in twice: the engine keeps one as state and takes the other as an argument,
    // and both must agree. The result is empty for types that have no attributes. Tests that
    // dereference it directly use types 2, 4, 8 and 9, for which the table below expects a value.
    std::optional<QVariantMap> documentAttributes(quint64 type)
    {
        engine.setCompileFileType(type);
        return engine.documentAttributesForCompileFileType_text(type, platform::AttributedString());
    }
    QVariantMap rtfOptions(quint64 type)
    {
        engine.setCompileFileType(type);
        return engine.RTFAttributesForCompileFileType_text(type, platform::AttributedString());
    }

    PLMCompileDraftHelper engine;
};

TEST_F(CompileWriterAttributes, DocumentAttributesPerType)
{
    using namespace platform;
    // Expected for the paged types only. The two HTML-based rows, 8 and 16, leave these keys out,
    // and since whole key sets are compared, a stray margin there fails the test.
    const QSet<QString> page {PaperSizeDocumentAttribute, LeftMarginDocumentAttribute, RightMarginDocumentAttribute,
        TopMarginDocumentAttribute, BottomMarginDocumentAttribute};
    const QSet<QString> common {TitleDocumentAttribute, AuthorDocumentAttribute, CreationTimeDocumentAttribute,
        ModificationTimeDocumentAttribute, ViewModeDocumentAttribute, JXAsposeConvertersDownloadURLDocumentAttribute};
    const QSet<QString> docx {JXDocxFootnoteNumberingType, JXDocxEndnoteNumberingType,
        JXDocxFootnotesUsePeriodMarkerStyle, JXDocxFootnoteNumberingRestartType,
        JXDocxLinkedFootnotesUseDefaultParagraphStyle, JXDocxColorsAndUnderlinesLinks, JXDocxAvoidWidowsAndOrphans,
        JXDocxHeaderMargin, JXDocxFooterMargin, JXDocxHasDifferentFirstPages, JXDocxCountFirstPages,
        JXDocxHasDifferentNewPages, JXDocxHasFacingPages, JXDocxHasDifferentBackPages};
    struct Case {
        quint64 type;
        bool converters;
        QSet<QString> extra;
        QString documentType;
        int viewMode;
    };
    // Taken from the preferences panel and not written out here, so a key added to those defaults
    // is expected of types 8 and 16 at once.
    const QSet<QString> html = keysOf(PLMPreferencesPanelController::defaultHTMLAttributes());
    // Each row adds its extra keys to the common set. An empty documentType, as for type 9, means
    // that the document type key itself must be missing. The converters change the key set for
    // type 4 but not for type 5.
    const Case cases[] = {
        {2, false, page, RTFTextDocumentType, 1},
        {3, false, page, RTFDTextDocumentType, 1},
        {4, false, page + docx, OfficeOpenXMLTextDocumentType, 1},
        // DOCX through the outside converter: no margins for the own writer.
        {4, true, page + docx - setOf({JXDocxHeaderMargin, JXDocxFooterMargin}), OfficeOpenXMLTextDocumentType, 1},
        {5, false, page + setOf({JXSaveDOCAsDisguisedRTFDocumentAttribute}), DocFormatTextDocumentType, 1},
        {5, true, page + setOf({JXSaveDOCAsDisguisedRTFDocumentAttribute}), DocFormatTextDocumentType, 1},
        {6, false, page, OpenDocumentTextDocumentType, 1},
        {8, false, html, HTMLTextDocumentType, 0},
        {16, false, html, WebArchiveTextDocumentType, 0},
        {9, false, page, QString(), 1},
    };
    // Stays on through the loop, so that for type 4 the availability flag alone decides between
    // the two rows: 14 DOCX keys without the converters, 12 with them.
    platform::UserDefaults::standard().setBool(QStringLiteral("JXUseAsposeForDocxConversion"), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.converters);
        engine.setAsposeConvertersAreAvailable(c.converters);
        const std::optional<QVariantMap> attributes = documentAttributes(c.type);
        // Stops the test here if there is no value, because the lines below dereference the
        // optional.
        ASSERT_TRUE(attributes);
        QSet<QString> expected = common + c.extra;
        if (!c.documentType.isEmpty())
            expected.insert(DocumentTypeDocumentAttribute);
        EXPECT_EQ(keysOf(*attributes), expected);
        // Also holds for a row without a document type: a missing key yields an invalid QVariant,
        // whose string is empty like the expected one.
        EXPECT_EQ(attributes->value(DocumentTypeDocumentAttribute).toString(), c.documentType);
        EXPECT_EQ(attributes->value(ViewModeDocumentAttribute).toInt(), c.viewMode);
        EXPECT_EQ(attributes->value(TitleDocumentAttribute).toString(), QStringLiteral("The Novel"));
        EXPECT_EQ(attributes->value(AuthorDocumentAttribute).toString(), QStringLiteral("A. Writer"));
    }
    platform::UserDefaults::standard().setBool(QStringLiteral("JXUseAsposeForDocxConversion"), false);
    // For these types the engine must return no map at all, which is different from an empty map.
    for (const quint64 type : {0, 1, 7, 17, 30, 35, 50})
        EXPECT_FALSE(documentAttributes(type)) << type;
}

TEST_F(CompileWriterAttributes, RTFOptionsPerType)
{
    const QSet<QString> always {JXRTFInlineFootnotesAsEndnotes, JXRTFLinkedFootnotesAsEndnotes, JXRTFFootnoteStyle,
        JXRTFEndnoteStyle, JXRTFFootnotesUsePeriodMarkerStyle, JXRTFFootnoteNumberingRestartType,
        JXRTFLinkedCommentsFootnotesAsEndnotes, JXRTFAvoidWidowsAndOrphans, JXRTFDifferentFirstPages,
        JXRTFCountFirstPages, JXRTFHasFacingPages};
    // With converters available these two keys replace the Cocoa indent key for types 5 and 6.
    // Type 2 keeps the Cocoa key either way.
    const QSet<QString> msWord {JXRTFUseMSWordOptions, JXRTFForAsposeConversion};
    // On for every row, so where the key is missing, it was dropped for the converters and not for
    // want of the option.
    engine.setFormatCompileOptions({{PLMCompileFormatRTFUsesCocoaStyleListIndents, true}});
    struct Case {
        quint64 type;
        bool converters;
        QSet<QString> extra;
    };
    const QSet<QString> cocoa {JXRTFUseCocoaStyleListIndents};
    const Case cases[] = {{2, false, cocoa}, {2, true, cocoa}, {3, false, cocoa}, {4, false, cocoa}, {5, false, cocoa},
        {5, true, msWord}, {6, false, cocoa}, {6, true, msWord}, {8, false, cocoa}, {16, false, cocoa},
        {9, false, cocoa}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.converters);
        engine.setAsposeConvertersAreAvailable(c.converters);
        const QVariantMap options = rtfOptions(c.type);
        EXPECT_EQ(keysOf(options), always + c.extra);
        // No footnote option is set in the format, so these are the defaults. Footnotes and
        // endnotes start from different styles, 0 and 3, and swapping the two would show up here.
        EXPECT_EQ(options.value(JXRTFFootnoteStyle).toInt(), 0);
        EXPECT_EQ(options.value(JXRTFEndnoteStyle).toInt(), 3);
        EXPECT_EQ(options.value(JXRTFFootnoteNumberingRestartType).toInt(), 0);
        EXPECT_EQ(options.value(JXRTFCountFirstPages).toInt(), 1);
        EXPECT_FALSE(options.value(JXRTFInlineFootnotesAsEndnotes).toBool());
    }
}

TEST_F(CompileWriterAttributes, MetadataFallsBackAndIsReplacedOnlyWhereText)
{
    // This replaces the whole map from SetUp, so title and author list are gone: the title must
    // come from the path and the author from the two names. The empty subjects list must lead to
    // no subject key, not to an empty value.
    engine.setProjectCompileOptions({{PLMCompileProjectDocumentForename, QStringLiteral("Ada")},
        {PLMCompileProjectDocumentSurname, QStringLiteral("Byron")},
        {PLMCompileProjectDocumentSubjects, QStringList {}},
        {PLMCompileProjectDocumentKeywords, QStringList {QStringLiteral("<$projecttitle>"), QStringLiteral("sea")}},
        {PLMCompileProjectDocumentComments, QStringLiteral("About <$projecttitle>")}});
    engine.setFormatCompileOptions({{PLMCompileFormatUseHyphenation, true}});
    const QVariantMap rtf = *documentAttributes(2);
    EXPECT_EQ(rtf.value(platform::TitleDocumentAttribute).toString(), QStringLiteral("Novel"));
    // Checks only that the forename is in the author, so the way the two names are joined is left
    // open.
    EXPECT_TRUE(rtf.value(platform::AuthorDocumentAttribute).toString().contains(QStringLiteral("Ada")));
    EXPECT_FALSE(rtf.contains(platform::SubjectDocumentAttribute));
    // The same placeholder appears in keywords and comments. Keywords must pass through untouched,
    // while in the comments it becomes Novel.
    EXPECT_EQ(rtf.value(platform::KeywordsDocumentAttribute).toStringList(),
        (QStringList {QStringLiteral("<$projecttitle>"), QStringLiteral("sea")}));
    EXPECT_EQ(rtf.value(platform::CommentDocumentAttribute).toString(), QStringLiteral("About Novel"));
    EXPECT_DOUBLE_EQ(rtf.value(platform::HyphenationFactorDocumentAttribute).toDouble(), 0.9);
    // Hyphenation reaches types 2 and 9 but not 8, although the option is on for all three.
    EXPECT_FALSE(documentAttributes(8)->contains(platform::HyphenationFactorDocumentAttribute));
    EXPECT_TRUE(documentAttributes(9)->contains(platform::HyphenationFactorDocumentAttribute));

    // Listed authors win over the names.
    engine.setProjectCompileOptions({{PLMCompileProjectDocumentAuthors, QStringList {QStringLiteral("Listed")}},
        {PLMCompileProjectDocumentForename, QStringLiteral("Ada")}});
    EXPECT_EQ(engine.metaDataAuthorName(), QStringLiteral("Listed"));
}

TEST_F(CompileWriterAttributes, ColumnsPageKindsAndFonts)
{
    const QFont footer = platform::FontManager::userFont(8);
    // The alternate header text is given without the option for facing pages, so neither writer
    // may receive it. In the first page footer only the right-hand part is filled.
    engine.setFormatCompileOptions(
        {{PLMCompileFormatRTFUseColumns, true}, {PLMCompileFormatDifferentFirstPageHeaderAndFooter, true},
            {PLMCompileFormatCountFirstPages, false}, {PLMCompileFormatFirstPageForRegularHeaderAndFooter, qint64(1)},
            {PLMCompileFormatFooterFont, QVariant::fromValue(footer)},
            {PLMCompileFormatLeftHeaderString, QStringLiteral("L")},
            {PLMCompileFormatCenterHeaderString, QStringLiteral("C")},
            {PLMCompileFormatFirstPageRightFooterString, QStringLiteral("1")},
            {PLMCompileFormatAlternateLeftHeaderString, QStringLiteral("not used")}});
    const QVariantMap rtf = rtfOptions(2);
    EXPECT_EQ(rtf.value(JXRTFNumberOfColumns).toInt(), 2);
    // 360 twips are 18 points, at 20 twips to the point. The DOCX attributes below carry the same
    // gap as 18.0, in points.
    EXPECT_EQ(rtf.value(JXRTFColumnSpacingInTwips).toInt(), 360);
    EXPECT_EQ(rtf.value(JXRTFCountFirstPages).toInt(), 0);
    EXPECT_TRUE(rtf.value(JXRTFStartRegularHeaderAndFooterAfterFrontMatter).toBool());
    // The extra RTF tab keeps a left and centre pair on three columns.
    EXPECT_EQ(rtf.value(JXRTFHeaderString).toString(), QStringLiteral("L\tC\t"));
    EXPECT_EQ(rtf.value(JXRTFHeaderAlignment).toInt(), int(platform::TextAlignment::Left));
    // A lone part is written without tabs and placed by the alignment instead. The header above
    // has two parts, so it stays left-aligned and separates them with tabs.
    EXPECT_EQ(rtf.value(JXRTFFirstPageFooterString).toString(), QStringLiteral("1"));
    EXPECT_EQ(rtf.value(JXRTFFirstPageFooterAlignment).toInt(), int(platform::TextAlignment::Right));
    EXPECT_FALSE(rtf.contains(JXRTFFooterString));
    EXPECT_FALSE(rtf.contains(JXRTFAlternateHeaderString));
    // A footer font alone serves the header too.
    EXPECT_EQ(rtf.value(JXRTFHeaderFont).value<QFont>(), footer);
    EXPECT_EQ(rtf.value(JXRTFFooterFont).value<QFont>(), footer);

    const QVariantMap docx = *documentAttributes(4);
    EXPECT_DOUBLE_EQ(docx.value(JXDocxColumnSpacing).toDouble(), 18.0);
    EXPECT_EQ(docx.value(JXDocxCountFirstPages).toInt(), 0);
    // The same header as in RTF but without the closing tab, which belongs to the RTF options
    // alone.
    EXPECT_EQ(docx.value(JXDocxHeaderText).value<platform::AttributedString>().string(), QStringLiteral("L\tC"));
    EXPECT_EQ(docx.value(JXDocxFirstPagesFooterText).value<platform::AttributedString>().string(), QStringLiteral("1"));
    EXPECT_FALSE(docx.contains(JXDocxRectoHeaderText));

    // Different first pages off: the first pages count whatever the format says.
    engine.setFormatCompileOptions({{PLMCompileFormatCountFirstPages, false}});
    EXPECT_EQ(rtfOptions(2).value(JXRTFCountFirstPages).toInt(), 1);
    EXPECT_EQ(documentAttributes(4)->value(JXDocxCountFirstPages).toInt(), 1);
}

} // namespace compilewriterattributestest
