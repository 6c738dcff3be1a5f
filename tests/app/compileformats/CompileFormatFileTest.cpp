// Compile format files: whole formats written, validated against the schema, read back key by key and
// written again to the same bytes; the types of the keys; sections of newer versions.
#include "CompileFormatTestSupport.h"

#include "platform/text/FontManager.h"

#include <QFileInfo>
#include <QUrl>

using namespace compileformattest;

namespace {

// The value each key of a table must have in a complete dictionary: one C++ type per key.
::testing::AssertionResult hasTableTypes(const QVariantMap& record, const QList<PLMCompileFormatOption>& table)
{
    // An absent key is passed over, so a success here says nothing about completeness; a test that
    // needs a key to be present has to check for it separately. All mismatches are gathered before
    // returning, so one failure names each wrong key.
    QStringList wrong;
    for (const PLMCompileFormatOption& option : table) {
        if (record.contains(option.key) && record.value(option.key).metaType() != option.valueType())
            wrong
                << QStringLiteral("%1 is %2").arg(option.key, QString::fromLatin1(record.value(option.key).typeName()));
    }
    if (wrong.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.join(QStringLiteral(", ")).toStdString();
}

::testing::AssertionResult hasTableTypesThroughout(const QVariantMap& options)
{
    // The top-level check sees a nested record only as a list or a map, so the loops below open
    // the layouts, styles and default separators and check their contents too. The first record
    // that fails ends the check.
    auto result = hasTableTypes(options, PLMCompileFormatOptionTable::formatOptions());
    if (!result)
        return result;
    // A section layout stores its separator settings beside its own keys in the same map, so the
    // two tables are joined before a layout is checked.
    QList<PLMCompileFormatOption> layoutTable = PLMCompileFormatOptionTable::sectionLayoutOptions();
    layoutTable += PLMCompileFormatOptionTable::separatorOptions();
    for (const QVariant& layout : options.value(PLMCompileFormatSectionLayouts).toList()) {
        if (!(result = hasTableTypes(layout.toMap(), layoutTable)))
            return result;
    }
    for (const QVariant& style : options.value(PLMCompileFormatStyles).toList()) {
        if (!(result = hasTableTypes(style.toMap(), PLMCompileFormatOptionTable::styleOptions())))
            return result;
    }
    // A format without one of these records yields an empty map, which passes because only present
    // keys are compared.
    for (const QString& key :
        {PLMCompileFormatFolderDefaultSeparatorSettings, PLMCompileFormatTextDefaultSeparatorSettings}) {
        if (!(result = hasTableTypes(options.value(key).toMap(), PLMCompileFormatOptionTable::separatorOptions())))
            return result;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(CompileFormatTest, WholeFormatsValidateReadBackEqualAndWriteAgainToTheSameBytes)
{
    REQUIRE_TOOL("xmllint");
    const std::pair<const char*, QVariantMap> formats[]
        = {{"Default", PLMCompileDraftHelper::defaultCompileFormatOptions()},
            {"new format", PLMCompileDraftHelper::compileOptionsForNewFormat()},
            {"every key off its default", optionsWithEveryKeyOffDefault()}};
    for (const auto& [name, options] : formats) {
        SCOPED_TRACE(name);
        const QByteArray data = formatFileData(options);
        // The checks build on each other: the bytes must fit the schema, then be readable, then
        // give equal options. Comparing bytes alone would miss an option that the writer drops and
        // the reader then fills with a default, since the second writing would drop it again.
        EXPECT_TRUE(isValidFormatFile(data));
        const std::optional<QVariantMap> read = readFormatData(data);
        // This must be an ASSERT, because the lines after it dereference the optional.
        ASSERT_TRUE(read);
        EXPECT_TRUE(optionsEqual(options, *read));
        EXPECT_TRUE(hasTableTypesThroughout(*read));
        EXPECT_EQ(formatFileData(*read), data);
    }
}

TEST_F(CompileFormatTest, TheTableDescribesEveryKeyOfTheDefaultsWithItsType)
{
    const QVariantMap defaults = PLMCompileDraftHelper::defaultCompileFormatOptions();
    QStringList tableKeys;
    for (const PLMCompileFormatOption& option : PLMCompileFormatOptionTable::formatOptions())
        tableKeys << option.key;
    // The keys the Default format leaves unset are the style identifiers.
    QStringList unset;
    for (const QString& key : tableKeys) {
        if (!defaults.contains(key))
            unset << key;
    }
    // The table has its own order, so the names are sorted to match the expected list. A key added
    // to the table without a value in the Default format fails here until it gets a default or
    // joins the list.
    unset.sort();
    EXPECT_EQ(unset,
        QStringList({PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier,
            PLMCompileFormatFootnotesStyleIdentifier, PLMCompileFormatMMDBlockQuoteStyleID,
            PLMCompileFormatMMDCaptionStyleID, PLMCompileFormatMMDCodeBlockStyleID, PLMCompileFormatMMDCodeSpanStyleID,
            PLMCompileFormatPageTitleStyleID}));
    // This is the opposite direction: a default whose key the table does not describe would
    // otherwise go unnoticed by the type checks, which walk the table and not the record.
    for (const QString& key : defaults.keys())
        EXPECT_TRUE(tableKeys.contains(key)) << key.toStdString();
    EXPECT_TRUE(hasTableTypesThroughout(defaults));
    EXPECT_TRUE(hasTableTypesThroughout(PLMCompileDraftHelper::emptyCompileFormatOptions()));
    EXPECT_TRUE(hasTableTypes(
        PLMCompileDraftHelper::blankSectionLayout(), PLMCompileFormatOptionTable::sectionLayoutOptions()));
}

TEST_F(CompileFormatTest, SectionsOfANewerVersionAreKeptAndWrittenAfterTheKnownOnes)
{
    // The unknown sections stand on both sides of a known one, so the test also shows that an
    // unknown section does not stop the reading of what follows it.
    const QByteArray file = formatFileWithSections(
        QStringLiteral("<FutureSection Mode=\"Fast\"><Part><![CDATA[a < b]]></Part></FutureSection>"
                       "<Tables><ConvertToImages MaxWidth=\"300.0\">Yes</ConvertToImages></Tables><Another/>"));
    const std::optional<QVariantMap> read = readFormatData(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(PLMCompileFormatTableImagesMaxWidth).toDouble(), 300.0);
    const QByteArray written = formatFileData(*read);
    // The search text includes the line break and indentation of the writer as well as the CDATA
    // section, so the kept content must be laid out like the rest and its "<" must not turn into
    // an entity.
    const qsizetype future = written.indexOf("<FutureSection Mode=\"Fast\">\n        <Part><![CDATA[a < b]]></Part>");
    ASSERT_GE(future, 0) << written.constData();
    EXPECT_GT(future, written.indexOf("<PostProcessing"));
    // Unknown sections keep their order among themselves: Another followed FutureSection in the
    // source and still does.
    EXPECT_GT(written.indexOf("<Another/>"), future);
    const std::optional<QVariantMap> again = readFormatData(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(formatFileData(*again), written);
}

TEST_F(CompileFormatTest, FilesThatAreNoFormatAreRefused)
{
    // The root name is matched with its exact letter case, unlike many values inside the sections,
    // and an empty identifier counts the same as a missing one.
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"empty identifier", "<CompileFormat ID=\"\"><Tables/></CompileFormat>"},
        {"no identifier", "<CompileFormat Name=\"A\"/>"},
        {"root in other letter case", "<compileFormat ID=\"A\"/>"},
        {"another root", "<CompileSettings ID=\"A\"/>"},
        {"not XML", "just text"},
        {"empty file", ""},
    };
    for (const auto& [name, data] : cases)
        EXPECT_FALSE(readFormatData(data)) << name;
    PLMCompileFormatDataManager manager;
    const QString withoutIdentifier = writeFile(QStringLiteral("No ID.plmformat"), "<CompileFormat ID=\"\"/>");
    LoggedWarnings warnings;
    EXPECT_FALSE(manager.readFromURL(QUrl::fromLocalFile(withoutIdentifier)));
    // The whole list is compared, so exactly one warning is expected. The reads below come after
    // this comparison and their warnings play no part in it.
    EXPECT_EQ(warnings.messages(),
        QStringList {QStringLiteral("**Invalid Compile Format: identifier missing. path: ") + withoutIdentifier});
    EXPECT_FALSE(manager.readFromURL(QUrl::fromLocalFile(pathFor(QStringLiteral("missing.plmformat")))));
    EXPECT_FALSE(manager.readFromURL(QUrl(QStringLiteral("https://example.com/a.plmformat"))));
    // The same manager has now refused three URLs in a row, and none of them may have left options
    // behind.
    EXPECT_TRUE(manager.formatCompileOptions().isEmpty());
}
