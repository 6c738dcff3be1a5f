/*
 * Checks the project templates that the build leaves below PLM_BINARY_DIR, reading them with
 * PLMTemplateXMLGenerator and, independently of it, with command-line tools. One test goes through
 * the descriptions in the source tree and inspects the template built from each: the order of its
 * XML, its attributes and the zip archive it carries. The others create a project from a named
 * template in the fixture's temporary folder and question the resulting index with XPath. Paths
 * into the source and build trees come from environment variables, so both must be set before the
 * tests run.
 */
#include "app/document/PLMTemplateXMLGenerator.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace builtintemplatestest {

// The templates the build made from resources/templates.
QDir builtFolder()
{
    // An unset PLM_BINARY_DIR gives an empty string, which QDir takes as the current directory;
    // the templates would then be looked for below wherever the test was started.
    return QDir(QDir(qEnvironmentVariable("PLM_BINARY_DIR"))
                    .filePath(QStringLiteral("app/Default Support Folder/ProjectTemplates")));
}

class BuiltInTemplates : public TemporaryFolderTest { };

TEST_F(BuiltInTemplates, EveryDescriptionBecameAWellFormedTemplate)
{
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("zipinfo");
    // The names come from the source descriptions and not from the built folder, so a template
    // that the build did not make shows up as a missing file instead of being passed over.
    const QStringList descriptions
        = QDir(QDir(qEnvironmentVariable("PLM_SOURCE_DIR")).filePath(QStringLiteral("resources/templates")))
              .entryList({QStringLiteral("*.txt")}, QDir::Files);
    // A missing or empty folder lists nothing, and the loop below would then pass without checking
    // a single template.
    ASSERT_GE(descriptions.size(), 2);
    for (const QString& description : descriptions) {
        const QString path
            = builtFolder().filePath(QFileInfo(description).completeBaseName() + QStringLiteral(".plumtemplate"));
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).exitCode, 0);
        // Joins the name of the root with those of its first, second and last child. Elements
        // between the second and the last are not looked at, so attributes can be added there
        // without breaking this check.
        const testtools::ToolResult order = testtools::runTool(QStringLiteral("xmllint"),
            {QStringLiteral("--xpath"),
                QStringLiteral("concat(name(/*),':',name(/*/*[1]),',',name(/*/*[2]),',',name(/*/*[last()]))"), path});
        EXPECT_EQ(order.standardOutput.trimmed(), "PlumenerTemplate:Title,Category,ProjectZipData");
        QByteArray zip;
        // The archive comes back through the second argument, apart from the attribute map.
        const std::optional<QVariantMap> attributes
            = PLMTemplateXMLGenerator::sharedInstance().attributesForTemplateAtPath_zipData_localize(path, &zip, false);
        ASSERT_TRUE(attributes);
        // toLongLong() also gives 0 for a missing or non-numeric value, so this covers an absent
        // category too.
        EXPECT_NE(attributes->value(PLMTemplateCategoryKey).toLongLong(), 0);
        EXPECT_TRUE(PLMTemplateXMLGenerator::templateIconNames().contains(
            attributes->value(PLMTemplateImageNameKey).toString()));
        // unzip and zipinfo work on files, so the archive is written out, under the template's own
        // name to keep the archives of the loop apart.
        const QString zipPath = pathFor(QFileInfo(path).completeBaseName() + QStringLiteral(".zip"));
        QFile file(zipPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(zip);
        // Flushes the buffered bytes; the tools could otherwise read a truncated archive.
        file.close();
        EXPECT_EQ(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), zipPath}).exitCode, 0);
        // zipinfo -1 prints one entry name a line. Without trimmed() the final newline would add
        // an empty last entry, which fails the prefix check. Empty output still splits into one
        // empty entry, so an archive that lists nothing fails as well.
        for (const QByteArray& entry : testtools::runTool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), zipPath})
                                           .standardOutput.trimmed()
                                           .split('\n')) {
            // For Novel, each entry has to start with "Novel.plum/", so that the archive unpacks
            // to a single package folder.
            const QByteArray top = QFileInfo(path).completeBaseName().toUtf8() + QByteArrayLiteral(".plum/");
            EXPECT_TRUE(entry.startsWith(top)) << entry.constData();
            // The Settings/User folder is matched anywhere in the name, which catches files at any
            // depth below it; the others are matched at the end only.
            EXPECT_FALSE(entry.endsWith("user.lock") || entry.contains("/Settings/User/")
                || entry.endsWith("writing.history") || entry.endsWith("recents.txt"))
                << entry.constData();
        }
    }
}

TEST_F(BuiltInTemplates, TheNovelMakesAProjectWithItsBinder)
{
    REQUIRE_TOOL("xmllint");
    const QString made = pathFor(QStringLiteral("My Novel.plum"));
    platform::Error error;
    ASSERT_TRUE(PLMTemplateXMLGenerator::sharedInstance().createProjectAtPath_fromTemplateAtPath_localize_error(
        made, builtFolder().filePath(QStringLiteral("Novel.plumtemplate")), true, &error))
        << error.localizedRecoverySuggestion().toStdString();
    // The package is called My Novel, but the generator leaves the index under the template's
    // name.
    const QString index = made + QStringLiteral("/Novel.plumx");
    ASSERT_TRUE(QFileInfo::exists(index));
    EXPECT_EQ(readFile(made + QStringLiteral("/Files/version.txt")), "23");
    EXPECT_EQ(testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), index}).exitCode, 0);
    // The titles come in document order, so this fixes the order of the top-level items as well as
    // their names.
    const testtools::ToolResult titles = testtools::runTool(QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"), QStringLiteral("//Binder/BinderItem/Title/text()"), index});
    EXPECT_EQ(titles.standardOutput.trimmed(), "Draft\nResearch\nTrash") << titles.standardOutput.constData();
    const testtools::ToolResult chapters = testtools::runTool(QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"), QStringLiteral("string(//Binder/BinderItem[1]/Children/BinderItem[1]/Title)"),
            index});
    EXPECT_EQ(chapters.standardOutput.trimmed(), "Chapter");
    EXPECT_EQ(
        PLMTemplateXMLGenerator::sharedInstance().templateAttributesForProjectAtPath(made)->value(PLMTemplateTitleKey),
        QStringLiteral("Novel"));
    // The instructions are a real text of the project.
    const QByteArray sheet = testtools::runTool(QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"), QStringLiteral("string(//BinderItem[Title='About This Template']/@UUID)"), index})
                                 .standardOutput.trimmed();
    // string() prints nothing when no item has the title, so a missing text is caught here, before
    // its UUID becomes part of a path.
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(
        readFile(made + QStringLiteral("/Files/Data/") + QString::fromUtf8(sheet) + QStringLiteral("/content.rtf"))
            .contains("How this project is arranged"));
}

// The Screenplay's scenes are scripts in the index the template brings; its other texts are prose.
TEST_F(BuiltInTemplates, TheScreenplaysScenesAreScripts)
{
    REQUIRE_TOOL("xmllint");
    const QString made = pathFor(QStringLiteral("My Script.plum"));
    platform::Error error;
    ASSERT_TRUE(PLMTemplateXMLGenerator::sharedInstance().createProjectAtPath_fromTemplateAtPath_localize_error(
        made, builtFolder().filePath(QStringLiteral("Screenplay.plumtemplate")), true, &error))
        << error.localizedRecoverySuggestion().toStdString();
    const QString index = made + QStringLiteral("/Screenplay.plumx");
    const auto titles = [&](const char* path) {
        return testtools::runTool(
            QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QString::fromLatin1(path), index})
            .standardOutput.trimmed();
    };
    // The first query looks through the whole index, the second only two levels below the first
    // top-level item. Three scenes from both means that no script lies outside the draft.
    EXPECT_EQ(titles("//BinderItem[TextSettings/TextMode='Script']/Title/text()"), "Scene\nScene\nScene");
    EXPECT_EQ(titles("//Binder/BinderItem[1]/Children/BinderItem/Children/BinderItem[TextSettings/TextMode='Script']/"
                     "Title/text()"),
        "Scene\nScene\nScene")
        << "the scenes of the draft's acts";
}

} // namespace builtintemplatestest
