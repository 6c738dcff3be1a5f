// Older compile settings as the previous edition's property lists hold them (written here by Python's
// plistlib, in XML and binary form) becoming compile formats that the format schema accepts, their project
// part added to project settings, and current project settings giving the older keys back for plistlib.

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileDraftProject.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/legacy/PLMLegacyCompileFormatConverter.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/ParagraphStyle.h"

#include "support/ExternalTool.h"
#include "support/NonKeyedArchiveBuilder.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using Converter = PLMLegacyCompileFormatConverter;

// JSON with data as {"$data": base64} in, a property list out (XML or binary), written by plistlib.
const char* writePlistScript = R"PY(
import base64, json, plistlib, sys
def decode(value):
    if isinstance(value, dict):
        if "$data" in value:
            return base64.b64decode(value["$data"])
        return {k: decode(v) for k, v in value.items()}
    if isinstance(value, list):
        return [decode(v) for v in value]
    return value
fmt = plistlib.FMT_BINARY if sys.argv[2] == "binary" else plistlib.FMT_XML
open(sys.argv[1], "wb").write(plistlib.dumps(decode(json.load(sys.stdin)), fmt=fmt))
)PY";

const char* readPlistScript = R"PY(
import json, plistlib, sys
print(json.dumps(plistlib.load(open(sys.argv[1], "rb"))))
)PY";

// Creates the folders above the path first, so callers can name files in folders that do not exist
// yet. It returns nothing because ASSERT_TRUE needs a void function; a failed open is recorded and
// ends this helper, not the test that called it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Turns a variant tree into JSON by calling itself on map values and list members. JSON has no
// byte type, so a byte array becomes an object with the single member "$data", which the write
// script decodes back to bytes. An ordinary dictionary holding a "$data" key would be taken for
// data as well.
QJsonValue jsonValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QJsonObject {{QStringLiteral("$data"), QString::fromLatin1(value.toByteArray().toBase64())}};
    if (value.typeId() == QMetaType::QVariantMap) {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry)
            object.insert(entry.key(), jsonValue(entry.value()));
        return object;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QJsonArray array;
        for (const QVariant& member : value.toList())
            array.append(jsonValue(member));
        return array;
    }
    // Strings, numbers and booleans end the recursion here. Byte arrays must have been caught
    // above, at whatever depth they sit, or the script would not see the "$data" form that it
    // decodes.
    return QJsonValue::fromVariant(value);
}

// Fixture that passes settings through Python's plistlib in both directions, so the code under
// test is measured against an independent reader and writer of property lists. The static helpers
// need no fixture state; writeSettings uses the temporary folder.
class LegacyCompileSettingsTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // Installed before each test body, so it is in place by the time a converter or data
        // manager runs.
        JXPackageRTFCodec::install();
    }

    // The settings as plistlib writes them, at name inside the temporary folder (or a path below it).
    QString writeSettings(const QString& name, const QVariantMap& settings, bool binary = false)
    {
        const QString path = QDir(folder()).filePath(name);
        // The script's open() creates no folders, and callers pass names such as "x/compile.plist"
        // or a whole project path.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // With python3 -c, sys.argv[0] is "-c", so the path arrives as argv[1] and the format word
        // as argv[2], as the script expects. The settings themselves go in as JSON on standard
        // input.
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"), QString::fromUtf8(writePlistScript), path,
                binary ? QStringLiteral("binary") : QStringLiteral("xml")},
            QJsonDocument(jsonValue(settings).toObject()).toJson());
        // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT. The
        // tool's error output is added to the message so that a Python traceback shows in the test
        // log.
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        return path;
    }

    // The reverse of writeSettings: the script prints the list as JSON and this parses it into a
    // map. If the script prints nothing usable the map is empty, so later value checks fail
    // besides the exit code check.
    static QVariantMap readWithPlistlib(const QString& path)
    {
        const testtools::ToolResult result = testtools::runTool(
            QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(readPlistScript), path});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        return QJsonDocument::fromJson(result.standardOutput).object().toVariantMap();
    }

    // Validates the XML that the data manager makes of the format, not the map itself, so
    // conversion and writing are checked together. The schema is looked up below
    // PLM_TEST_DATA_DIR, which has to be set when the tests run.
    static ::testing::AssertionResult passesFormatSchema(const QVariantMap& format)
    {
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(format);
        return testtools::validatesAgainstRelaxNG(manager.xmlData(),
            QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("compile/CompileFormat.rng")));
    }

    // Keeps the order of the layouts, so comparing the result with a list checks the order as well
    // as the names.
    static QStringList layoutNames(const QVariantMap& format)
    {
        QStringList names;
        for (const QVariant& layout : format.value(PLMCompileFormatSectionLayouts).toList())
            names.append(layout.toMap().value(PLMSectionLayoutName).toString());
        return names;
    }

    // One older formatting level, the same each time except for the prefix, which lets a test tell
    // which level a layout came from. Alignment 2 is the value the tests expect back as Center.
    // The unknown key checks that a level with an unfamiliar entry still converts to a format the
    // schema accepts.
    static QVariantMap level(const QString& prefix)
    {
        NonKeyedArchiveBuilder::Paragraph paragraph;
        paragraph.alignment = 2;
        paragraph.firstLineHeadIndent = 18;
        return {{QStringLiteral("PLMIncludeTitlesKey"), true}, {QStringLiteral("PLMTitlePrefixKey"), prefix},
            {QStringLiteral("PLMPagePaddingKey"), 4},
            {QStringLiteral("PLMTitleAttributesKey"),
                NonKeyedArchiveBuilder::attributes("Courier", 16, QColor(0, 0, 255), paragraph)},
            {QStringLiteral("PLMUnknownLevelKey"), QStringLiteral("ignored")}};
    }
};

TEST_F(LegacyCompileSettingsTest, KeyTablesHaveTheirFixedRowsAndDerivedNames)
{
    // The sizes are pinned on purpose: adding or dropping a row in a table fails here until the
    // number is changed too.
    EXPECT_EQ(Converter::legacyCompilePresetToFormatSettingsKeysMap().size(), 97);
    EXPECT_EQ(Converter::legacyCompilePresetArchivedDataKeys().size(), 7);
    EXPECT_EQ(Converter::legacyFormattingToSectionLayoutKeysMap().size(), 29);
    EXPECT_EQ(Converter::legacyFormattingAttributesKeys().size(), 8);
    EXPECT_EQ(Converter::multiMarkdownDocumentStylingKeys().size(), 12);
    EXPECT_EQ(Converter::legacyCompilePresetToProjectSettingsKeysMap().size(), 57);
    // Walks the pairs from the start and returns the first match. An older key that is not in the
    // table gives an empty string, which the loop at the end of the test relies on.
    const auto formatKey = [](const QString& legacy) {
        for (const auto& [older, current] : Converter::legacyCompilePresetToFormatSettingsKeysMap()) {
            if (older == legacy)
                return current;
        }
        return QString();
    };
    EXPECT_EQ(formatKey(QStringLiteral("PLMCompileNotesBeforeTextKey")), PLMCompileFormatNotesBeforeText);
    // The older key says FirstPage and the current constant FirstPages, so this row guards a name
    // that is not carried over letter for letter.
    EXPECT_EQ(formatKey(QStringLiteral("PLMCompileCountFirstPageKey")), PLMCompileFormatCountFirstPages);
    // Each key listed as archived data must also have a row in the format table, or its decoded
    // value would have no current key to be stored under.
    for (const QString& archived : Converter::legacyCompilePresetArchivedDataKeys())
        EXPECT_FALSE(formatKey(archived).isEmpty()) << archived.toStdString();
}

TEST_F(LegacyCompileSettingsTest, SettingsFilesBecomeNamedFormatsWithLayoutsInOrder)
{
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("xmllint");
    // Two folder levels, three text levels and no text group levels. The four margins mix three
    // unit numbers, two of the archives are not decodable, and the metadata has one entry for the
    // format and one for the project, so each rule checked below has its input here.
    const QVariantMap settings {
        {QStringLiteral("PLMCompileFolderFormattingLevelsKey"), QVariantList {level("Chapter "), level("Part ")}},
        {QStringLiteral("PLMCompileTextFormattingLevelsKey"), QVariantList {level("1"), level("2"), level("3")}},
        {QStringLiteral("PLMCompileOverrideTextAndNotesFormatKey"), true},
        {QStringLiteral("PLMCompileOverrideFlattensFirstParagraphIndent"), true},
        {QStringLiteral("PLMCompileOverrideFlattenIndentsType"), 2},
        {QStringLiteral("PLMCompileGroupFootnotesBeforePageBreaksKey"), true},
        {QStringLiteral("PLMCompileGroupFootnotesBeforePageBreakTypeKey"), 3},
        {QStringLiteral("PLMCompileUseHyphenationKey"), true},
        {QStringLiteral("PLMCompileAvoidWidowsAndOrphansKey"), false},
        {QStringLiteral("PLMCompileFootnotesFontKey"), NonKeyedArchiveBuilder::font("Courier", 10)},
        {QStringLiteral("PLMCompilePDFInternalLinkColorKey"), NonKeyedArchiveBuilder::rgbColor(QColor(255, 0, 0))},
        {QStringLiteral("PLMCompileHeaderFontKey"), QByteArray("not an archive")},
        {QStringLiteral("PLMCompilePrintInfoKey"), QByteArray("print settings stay unset")},
        {QStringLiteral("PLMCompileTableImagesMaxWidthKey"), true},
        {QStringLiteral("PLMCompileMarkEndOfTextKey"), true},
        {QStringLiteral("PLMCompileEndOfTextMarkerKey"), "# # #"},
        {QStringLiteral("PLMCompileTextSectionSeparatorKey"), 0},
        {QStringLiteral("PLMCompileTextCustomSeparatorStringKey"), QStringLiteral("* * *")},
        {QStringLiteral("PLMCompileMultiMarkdownMetaDataKey"),
            QVariantList {
                QVariantMap {{QStringLiteral("key"), QStringLiteral("CSS")}, {QStringLiteral("data"), "a.css"}},
                QVariantMap {{QStringLiteral("key"), QStringLiteral("Author")}, {QStringLiteral("data"), "Me"}}}},
        {QStringLiteral("PLMCompilePageTopMarginKey"), 1.0},
        {QStringLiteral("PLMCompilePageTopMarginUnitsKey"), 1},
        {QStringLiteral("PLMCompilePageLeftMarginKey"), 2.54},
        {QStringLiteral("PLMCompilePageLeftMarginUnitsKey"), 0},
        {QStringLiteral("PLMCompilePageRightMarginKey"), 1.5},
        {QStringLiteral("PLMCompilePageRightMarginUnitsKey"), 1},
        {QStringLiteral("PLMCompilePageBottomMarginKey"), 72.0},
        {QStringLiteral("PLMCompilePageBottomMarginUnitsKey"), 3},
    };
    // The same settings go through both encodings and must give the same results. The binary pass
    // also spells the file name in mixed case, which shows that compile.plist is recognised
    // whatever its case. Separate folders keep the two files apart.
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "XML");
        const QString path = writeSettings(
            binary ? QStringLiteral("b/CoMpIlE.plist") : QStringLiteral("x/compile.plist"), settings, binary);
        const QVariantMap format
            = Converter::sharedInstance().compileFormatSettingsFromLegacySettingsPropertyListAtPath(path);
        // The settings have no title key and the file is the plain compile.plist, so a fixed name
        // is used instead of the file's base name.
        EXPECT_EQ(format.value(PLMCompileFormatName).toString(), QStringLiteral("Imported Plumener 2 Settings"));
        EXPECT_FALSE(format.value(PLMCompileFormatIdentifier).toString().isEmpty());
        // Folders come before text, each in level order, and the last level of a kind gets a plus
        // sign because it also stands for deeper ones. Two folder levels end in "Level 2+", three
        // text levels in "Level 3+".
        EXPECT_EQ(layoutNames(format),
            QStringList(
                {"Folders (Level 1)", "Folders (Level 2+)", "Text (Level 1)", "Text (Level 2)", "Text (Level 3+)"}));

        const QVariantList layouts = format.value(PLMCompileFormatSectionLayouts).toList();
        QSet<QString> identifiers;
        for (const QVariant& entry : layouts) {
            const QVariantMap layout = entry.toMap();
            identifiers.insert(layout.value(PLMSectionLayoutIdentifier).toString());
            // True because the override key is set and nothing limits it to the font; the next
            // test sets the font-only key and expects false.
            EXPECT_TRUE(layout.value(PLMSectionLayoutOverridesTextAndNotesFormatting).toBool());
            // The older flatten type, 2, is taken over as it is, and by every layout. Without a
            // type the flatten flag alone gives 1, as the next test shows.
            EXPECT_EQ(layout.value(PLMSectionLayoutHeadIndentsOverrideType).toLongLong(), 2);
            EXPECT_TRUE(layout.value(PLMIncludeTitles).toBool());
            // The level held its title attributes as bytes, so reading a font and a paragraph
            // style here shows that they were decoded into real attributes.
            const platform::Attributes title = layout.value(PLMTitleAttributes).value<platform::Attributes>();
            EXPECT_EQ(title.value<QFont>(platform::FontAttributeName).family(), QStringLiteral("Courier"));
            EXPECT_EQ(title.value<platform::ParagraphStyle>(platform::ParagraphStyleAttributeName).alignment(),
                platform::TextAlignment::Center);
        }
        // A set drops duplicates, so equal sizes mean that no two layouts share an identifier.
        EXPECT_EQ(identifiers.size(), layouts.size());
        EXPECT_EQ(layouts[0].toMap().value(PLMTitlePrefixString).toString(), QStringLiteral("Chapter "));
        // Folder layouts take the folder separators, text layouts the text ones.
        EXPECT_EQ(layouts[0].toMap().value(PLMSeparatorBetweenSectionsType).toLongLong(), 3);
        // Index 2 is the first text layout, after the two folder layouts. The 0 comes from the
        // text separator key; the settings hold no folder separator, so the 3 expected above is
        // what a folder layout gets without one.
        EXPECT_EQ(layouts[2].toMap().value(PLMSeparatorBetweenSectionsType).toLongLong(), 0);
        EXPECT_EQ(
            layouts[2].toMap().value(PLMSeparatorBetweenSectionsCustomString).toString(), QStringLiteral("* * *"));

        // Placement 0 is expected although the settings hold a page break type of 3, so the older
        // number is not simply copied across.
        EXPECT_EQ(format.value(PLMCompileFormatEndnotesPlacementType).toLongLong(), 0);
        // True here but false in the next test, where the same flatten flag comes with the
        // font-only key and without a flatten type.
        EXPECT_TRUE(format.value(PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines).toBool());
        EXPECT_TRUE(format.value(PLMCompileFormatUseHyphenation).toBool());
        EXPECT_FALSE(format.value(PLMCompileFormatAvoidWidowsAndOrphans).toBool());
        // The font and the colour were written as archived bytes and must come out as a QFont and
        // a QColor, since value<T>() would give a default object for undecoded bytes.
        EXPECT_EQ(format.value(PLMCompileFormatFootnotesFont).value<QFont>().family(), QStringLiteral("Courier"));
        EXPECT_EQ(format.value(PLMCompileFormatPDFInternalLinkColor).value<QColor>(), QColor(255, 0, 0));
        // Undecodable archives and print settings leave the empty format's values.
        EXPECT_EQ(format.value(PLMCompileFormatHeaderFont),
            PLMCompileDraftHelper::emptyCompileFormatOptions().value(PLMCompileFormatHeaderFont));
        // The older form is a flag and a marker text; together they become the one suffix string
        // of the format.
        EXPECT_EQ(format.value(PLMCompileFormatDocumentSuffixString).toString(), QStringLiteral("# # #"));
        // A boolean where a number belongs is held as the number.
        EXPECT_EQ(format.value(PLMCompileFormatTableImagesMaxWidth).metaType(),
            PLMCompileDraftHelper::emptyCompileFormatOptions().value(PLMCompileFormatTableImagesMaxWidth).metaType());

        // A format has one unit for all four margins, while the older settings give each its own.
        // The expected unit is 1, so 2.54 of unit 0 becomes 1.0, 72 of unit 3 becomes 1.0, and
        // 1.5, already in unit 1, stays 1.5. The small tolerance allows for floating point
        // rounding.
        EXPECT_EQ(format.value(PLMCompileFormatPageMarginUnits).toLongLong(), 1);
        EXPECT_NEAR(format.value(PLMCompileFormatPageLeftMargin).toDouble(), 1.0, 1e-9);
        EXPECT_NEAR(format.value(PLMCompileFormatPageBottomMargin).toDouble(), 1.0, 1e-9);
        EXPECT_NEAR(format.value(PLMCompileFormatPageRightMargin).toDouble(), 1.5, 1e-9);

        const QVariantList metaData = format.value(PLMCompileFormatMultiMarkdownMetaData).toList();
        // Two entries went in and two come out, but not the same two: Author belongs to the
        // project part and is left out, and a placeholder for the project's metadata is put first,
        // before CSS. ASSERT stops the test here, as the next lines index into the list.
        ASSERT_EQ(metaData.size(), 2);
        EXPECT_TRUE(metaData[0].toMap().value(QStringLiteral("isProjectMetaDataHolder")).toBool());
        EXPECT_EQ(metaData[1].toMap().value(QStringLiteral("key")).toString(), QStringLiteral("CSS"));
        EXPECT_TRUE(passesFormatSchema(format));
    }
}

TEST_F(LegacyCompileSettingsTest, NamesOverrideFlagsAndMissingFiles)
{
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("xmllint");
    // Only the top margin is given, with its unit, and the flatten flag comes without a flatten
    // type, so the handling of incomplete input can be checked.
    const QVariantMap titled {{QStringLiteral("PLMTemplateCompileSettingsTitle"), QStringLiteral("Novel Manuscript")},
        {QStringLiteral("PLMCompileOverrideTextAndNotesFormatKey"), true},
        {QStringLiteral("PLMCompileOverrideAffectsFontOnlyKey"), true},
        {QStringLiteral("PLMCompileOverrideFlattensFirstParagraphIndent"), true},
        {QStringLiteral("PLMCompileTextContainerFormattingLevelsKey"), QVariantList {level("")}},
        {QStringLiteral("PLMCompilePageTopMarginKey"), 1.0}, {QStringLiteral("PLMCompilePageTopMarginUnitsKey"), 1}};
    const QVariantMap fromTemplate
        = Converter::sharedInstance().compileFormatSettingsFromLegacySettingsPropertyListAtPath(
            writeSettings(QStringLiteral("template_compile.plist"), titled));
    // The title key wins over the file name, which would have given "template_compile".
    EXPECT_EQ(fromTemplate.value(PLMCompileFormatName).toString(), QStringLiteral("Novel Manuscript"));
    // A single level is both the first and the last of its kind, so it is named "Level 1+". This
    // is also the only input here with text group levels.
    EXPECT_EQ(layoutNames(fromTemplate), QStringList {QStringLiteral("Text Groups (Level 1+)")});
    const QVariantMap layout = fromTemplate.value(PLMCompileFormatSectionLayouts).toList().value(0).toMap();
    // The override key is true, yet the result is false: the font-only key takes away the override
    // of text and notes formatting.
    EXPECT_FALSE(layout.value(PLMSectionLayoutOverridesTextAndNotesFormatting).toBool());
    EXPECT_EQ(layout.value(PLMSectionLayoutHeadIndentsOverrideType).toLongLong(), 1);
    EXPECT_FALSE(fromTemplate.value(PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines).toBool());
    // Margins come only as a whole.
    EXPECT_EQ(fromTemplate.value(PLMCompileFormatPageTopMargin),
        PLMCompileDraftHelper::emptyCompileFormatOptions().value(PLMCompileFormatPageTopMargin));
    EXPECT_TRUE(passesFormatSchema(fromTemplate));

    // An empty title counts as no title. The name then falls back to the file's base name, because
    // template_compile.plist is not the plain compile.plist that gets the fixed name.
    QVariantMap untitled = titled;
    untitled.insert(QStringLiteral("PLMTemplateCompileSettingsTitle"), QString());
    EXPECT_EQ(Converter::sharedInstance()
                  .compileFormatSettingsFromLegacySettingsPropertyListAtPath(
                      writeSettings(QStringLiteral("u/template_compile.plist"), untitled))
                  .value(PLMCompileFormatName)
                  .toString(),
        QStringLiteral("template_compile"));

    // A missing file and a file that is no dictionary still give a named, identified, empty format.
    writeBytes(QDir(folder()).filePath(QStringLiteral("Broken.plist")), "<plist><array/></plist>");
    // Missing.plist is never written, and Broken.plist has an array at its root. Both must act
    // like empty settings: named after the file, with a fresh identifier and no layouts, and still
    // valid by the schema.
    for (const QString& name : {QStringLiteral("Missing.plist"), QStringLiteral("Broken.plist")}) {
        const QVariantMap format
            = Converter::sharedInstance().compileFormatSettingsFromLegacySettingsPropertyListAtPath(
                QDir(folder()).filePath(name));
        EXPECT_EQ(format.value(PLMCompileFormatName).toString(), QFileInfo(name).completeBaseName());
        EXPECT_FALSE(format.value(PLMCompileFormatIdentifier).toString().isEmpty());
        EXPECT_TRUE(format.value(PLMCompileFormatSectionLayouts).toList().isEmpty());
        EXPECT_TRUE(passesFormatSchema(format));
    }
}

TEST_F(LegacyCompileSettingsTest, ProjectSettingsTakeTheOlderProjectPartWithItemsAsUUIDs)
{
    REQUIRE_TOOL("python3");
    // The group identifier is the string "7" while the cover is the number 9; both have to find
    // their entry in a map with integer keys. The document subject is empty so that the e-book
    // subject has to step in.
    const QVariantMap settings {{QStringLiteral("PLMCompileIncludedTagKey"), 2},
        {QStringLiteral("PLMCompileFilterLabelKey"), 3},
        {QStringLiteral("PLMCompileGroupIdentifierInfoKey"),
            QVariantMap {{QStringLiteral("Identifier"), QStringLiteral("7")}, {QStringLiteral("isCollection"), false}}},
        {QStringLiteral("PLMCompileDocumentSubjectKey"), QString()},
        {QStringLiteral("PLMCompileEBookSubjectKey"), QStringLiteral("Fiction")},
        {QStringLiteral("PLMCompileEBookCoverBinderDocumentIDKey"), 9},
        {QStringLiteral("PLMCompileMultiMarkdownMetaDataKey"),
            QVariantList {
                QVariantMap {{QStringLiteral("key"), QStringLiteral("CSS")}, {QStringLiteral("data"), "a.css"}},
                QVariantMap {{QStringLiteral("key"), QStringLiteral("Author")}, {QStringLiteral("data"), "Me"}}}}};
    // The folder names matter here: the expected document title, "My Book", appears nowhere in the
    // settings and can only come from the project folder in this path.
    const QString path = writeSettings(QStringLiteral("My Book.plum/Settings/LegacyCompile/2/compile.plist"), settings);
    const QHash<qint64, QString> ids {{7, QStringLiteral("UUID-7")}, {9, QStringLiteral("UUID-9")}};

    // std::nullopt means that no project settings are given to add to, so the result has to be
    // complete enough to pass the settings schema below.
    const QVariantMap fromDefaults
        = Converter::sharedInstance()
              .projectCompileSettingsByAddingLegacySettingsPropertyListAtPath_toProjectCompileSettings_binderIDToUUIDMap(
                  path, std::nullopt, ids);
    EXPECT_EQ(fromDefaults.value(PLMCompileProjectDocumentTitle).toString(), QStringLiteral("My Book"));
    EXPECT_EQ(fromDefaults.value(PLMCompileProjectIncludedTag).toLongLong(), 2);
    EXPECT_EQ(fromDefaults.value(PLMCompileProjectFilterSelectedLabel).toLongLong(), 3);
    // The older item number 7 is replaced by the UUID that the map holds for it, inside the group
    // dictionary.
    EXPECT_EQ(fromDefaults.value(PLMCompileProjectGroupIdentifierInfo).toMap().value(QStringLiteral("Identifier")),
        QVariant(QStringLiteral("UUID-7")));
    EXPECT_EQ(fromDefaults.value(PLMCompileProjectDocumentSubjects).toList(), QVariantList {QStringLiteral("Fiction")});
    EXPECT_EQ(fromDefaults.value(PLMCompileProjectEBookCoverBinderDocumentUUID).toString(), QStringLiteral("UUID-9"));
    const QVariantList metaData = fromDefaults.value(PLMCompileProjectMultiMarkdownMetaData).toList();
    // Only Author remains. CSS is the entry that the first format test expects in the format, so
    // the two conversions split the older list between them.
    ASSERT_EQ(metaData.size(), 1);
    EXPECT_EQ(metaData[0].toMap().value(QStringLiteral("key")).toString(), QStringLiteral("Author"));

    // The settings file of the project takes them as they are: the file passes its schema and reads back.
    {
        // Declared before the managers that are given its address, so it is destroyed after both
        // of them.
        PLMCompileDraftHelper engine(std::make_shared<PLMCompileDraftProject>());
        PLMProjectCompileSettingsDataManager manager;
        manager.setCompileDraftHelper(&engine);
        manager.setProjectCompileOptions(fromDefaults);
        const QByteArray xml = manager.xmlData();
        EXPECT_TRUE(testtools::validatesAgainstRelaxNG(xml,
            QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("compile/CompileSettings.rng"))));
        const QString settingsPath = QDir(folder()).filePath(QStringLiteral("compile.xml"));
        writeBytes(settingsPath, xml);
        // A second manager does the reading, so the values checked below can only have come from
        // the file and not from what the first one was given.
        PLMProjectCompileSettingsDataManager reader;
        reader.setCompileDraftHelper(&engine);
        ASSERT_TRUE(reader.readFromURL(QUrl::fromLocalFile(settingsPath)));
        EXPECT_EQ(reader.projectCompileOptions().value(PLMCompileProjectIncludedTag).toLongLong(), 2);
        EXPECT_EQ(reader.projectCompileOptions().value(PLMCompileProjectFilterSelectedLabel).toLongLong(), 3);
    }

    // Given settings keep their titles; unknown items and a missing file add nothing.
    const QVariantMap given {{PLMCompileProjectDocumentTitle, QStringLiteral("Kept")}};
    // The same file again, now with settings to add to and an empty item map, so neither item 7
    // nor item 9 can be found.
    const QVariantMap merged
        = Converter::sharedInstance()
              .projectCompileSettingsByAddingLegacySettingsPropertyListAtPath_toProjectCompileSettings_binderIDToUUIDMap(
                  path, given, {});
    EXPECT_EQ(merged.value(PLMCompileProjectDocumentTitle).toString(), QStringLiteral("Kept"));
    // The given settings have a title but no abbreviated one. The present title is kept and only
    // the absent one is filled from the project name.
    EXPECT_EQ(merged.value(PLMCompileProjectDocumentAbbreviatedTitle).toString(), QStringLiteral("My Book"));
    // An item that cannot be found leaves the key out altogether, rather than storing the older
    // number where a UUID is expected.
    EXPECT_FALSE(merged.contains(PLMCompileProjectGroupIdentifierInfo));
    // Without a path the given settings come back unchanged, with no titles filled in, even though
    // a usable item map is passed.
    EXPECT_EQ(
        Converter::sharedInstance()
            .projectCompileSettingsByAddingLegacySettingsPropertyListAtPath_toProjectCompileSettings_binderIDToUUIDMap(
                std::nullopt, given, ids),
        given);
}

TEST_F(LegacyCompileSettingsTest, CurrentProjectSettingsGiveTheOlderKeysThatPlistlibReads)
{
    REQUIRE_TOOL("python3");
    // The opposite direction from the last test: here the UUID is the key, and the older number
    // and the title are the value.
    PLMBinderIDAndTitleMap map;
    map.insert(QStringLiteral("COVER"), {5, QStringLiteral("Cover")});
    QVariantMap settings {{PLMCompileProjectIncludedTag, qint64(2)},
        {PLMCompileProjectTreatCompileGroupAsWholeDraft, true},
        {PLMCompileProjectGroupIdentifierInfo,
            QVariantMap {{QStringLiteral("Identifier"), QStringLiteral("CURRENT_SELECTION")},
                {QStringLiteral("isCollection"), true}}},
        {PLMCompileProjectDocumentSubjects, QVariantList {QStringLiteral("a"), QStringLiteral("b")}},
        {PLMCompileProjectEBookCoverBinderDocumentUUID, QStringLiteral("COVER")},
        {PLMCompileProjectMultiMarkdownMetaData,
            QVariantList {
                QVariantMap {{QStringLiteral("key"), QStringLiteral("Author")}, {QStringLiteral("data"), "Me"}}}}};
    const QVariantMap legacy
        = Converter::sharedInstance().legacyCompileSettingsForCompileProjectSettings_binderIDAndTitleMap(settings, map);
    const QString path = QDir(folder()).filePath(QStringLiteral("compile.plist"));
    // Written by the platform code and read by plistlib, so the file has to be a property list
    // that another implementation accepts, with value types it can hold.
    ASSERT_TRUE(platform::writePropertyListFile(legacy, path));
    const QVariantMap read = readWithPlistlib(path);
    EXPECT_EQ(read.value(QStringLiteral("PLMCompileIncludedTagKey")).toLongLong(), 2);
    EXPECT_TRUE(read.value(QStringLiteral("PLMCompileIgnoresLevelsOutsideCurrentCompileGroupKey")).toBool());
    // The older format has one string for subjects, so the list is joined with a comma and a
    // space: "a" and "b" give "a, b". The same string goes under both the document and the e-book
    // key.
    EXPECT_EQ(read.value(QStringLiteral("PLMCompileDocumentSubjectKey")).toString(), QStringLiteral("a, b"));
    EXPECT_EQ(read.value(QStringLiteral("PLMCompileEBookSubjectKey")).toString(), QStringLiteral("a, b"));
    const QVariantMap group = read.value(QStringLiteral("PLMCompileGroupIdentifierInfoKey")).toMap();
    // The current selection is a marker and not an item, so it is not looked up in the map, which
    // holds only COVER. It is translated to the older spelling with underscores around it.
    EXPECT_EQ(group.value(QStringLiteral("Identifier")).toString(), QStringLiteral("_CURRENT_SELECTION_"));
    EXPECT_TRUE(group.value(QStringLiteral("isCollection")).toBool());
    EXPECT_EQ(read.value(QStringLiteral("PLMCompileEBookCoverBinderDocumentIDKey")).toLongLong(), 5);
    EXPECT_EQ(read.value(QStringLiteral("PLMCompileMultiMarkdownMetaDataKey")).toList().size(), 1);

    // An item the map does not know gives no group.
    settings.insert(PLMCompileProjectGroupIdentifierInfo,
        QVariantMap {{QStringLiteral("Identifier"), QStringLiteral("GONE")}, {QStringLiteral("isCollection"), false}});
    // GONE is neither the marker nor in the map, so the whole group dictionary is left out, not
    // just its identifier.
    EXPECT_FALSE(Converter::sharedInstance()
                     .legacyCompileSettingsForCompileProjectSettings_binderIDAndTitleMap(settings, map)
                     .contains(QStringLiteral("PLMCompileGroupIdentifierInfoKey")));
    // Empty settings give an empty result: this direction translates what is there and adds no
    // defaults.
    EXPECT_TRUE(Converter::sharedInstance()
                    .legacyCompileSettingsForCompileProjectSettings_binderIDAndTitleMap({}, map)
                    .isEmpty());
}

TEST_F(LegacyCompileSettingsTest, PresetFilesOfAProjectAreListedSortedOneLevelDeep)
{
    const QString project = QDir(folder()).filePath(QStringLiteral("P.plum"));
    const QString presets = QDir(project).filePath(QStringLiteral("Settings/LegacyCompile/2/Presets"));
    // Five files for two matches. c.txt has the wrong extension, .hidden.plist is hidden, and
    // inner/d.plist lies one folder too deep. A.PLIST must be found although its extension is in
    // capitals.
    for (const QString& name : {QStringLiteral("b.plist"), QStringLiteral("A.PLIST"), QStringLiteral("c.txt"),
             QStringLiteral(".hidden.plist"), QStringLiteral("inner/d.plist")})
        writeBytes(QDir(presets).filePath(name), "<plist/>");
    QStringList names;
    for (const QString& path : Converter::sharedInstance().legacyPresetFilesInProjectAtPath(project))
        names.append(QFileInfo(path).fileName());
    // The files were written with b.plist first, so the order comes from sorting and not from
    // creation. "A" comes before "b" whether or not case counts.
    EXPECT_EQ(names, QStringList({QStringLiteral("A.PLIST"), QStringLiteral("b.plist")}));
    // The presets folder already exists below the same settings folder, but presets alone do not
    // count as a settings file. The result turns true only after compile.plist itself is written
    // next to the Presets folder.
    EXPECT_FALSE(Converter::sharedInstance().legacyCompileSettingsFileForProjectAtPath(project));
    writeBytes(QDir(project).filePath(QStringLiteral("Settings/LegacyCompile/2/compile.plist")), "<plist/>");
    EXPECT_TRUE(Converter::sharedInstance().legacyCompileSettingsFileForProjectAtPath(project));
}

} // namespace
