/*
 * Drives the template store from both ends: attributes and project packages go in, template XML
 * files and new project packages come out, and read-back attributes, files on disk and
 * command-line tools confirm the result. Packing filters a project into a zip that the XML carries
 * as text, and unpacking reverses this and filters again according to the template's own flags.
 * The tests go through one shared store and hand it the fixture's error object, which is reset
 * wherever a later check must not see an earlier failure. Saving a template and making a project
 * from it are separate steps, so several tests save unusable project data successfully and expect
 * the refusal only at the second step.
 */
#include "app/document/PLMBackupArchive.h"
#include "app/document/PLMTemplateXMLGenerator.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"
#include "support/ZipBombs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace templatexmlgeneratortest {

PLMTemplateXMLGenerator& store()
{
    return PLMTemplateXMLGenerator::sharedInstance();
}

// The folder comes from the environment. If the variable is unset, QDir falls back to the current
// directory and the path is relative to wherever the test runs.
QString dataPath(const QString& name)
{
    return QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("templates/") + name);
}

// Keeps its packages and templates under the temporary folder, and holds the error that store
// calls fill in through a pointer.
class TemplateStoreTest : public TemporaryFolderTest {
protected:
    // A package holding the four entries a template leaves out, the styles file and one item.
    QString makeProject(const QString& name)
    {
        // The name goes into both the package folder and the project file inside it: "Styled"
        // gives Styled.plum/Styled.plumx. A later test relies on this to see that the inner file
        // keeps its source name.
        const QString package = name + QStringLiteral(".plum");
        writeFile(package + QStringLiteral("/") + name + QStringLiteral(".plumx"), "<PlumenerProject/>");
        writeFile(package + QStringLiteral("/Files/version.txt"), "23");
        writeFile(package + QStringLiteral("/Files/styles.xml"), "<Styles/>");
        // This file, writing.history, Settings/recents.txt and the Settings/User folder are the
        // private entries. The archive test repeats their paths in its exclusion lists, so a
        // change here has to be made there too.
        writeFile(package + QStringLiteral("/Files/user.lock"), "lock");
        writeFile(package + QStringLiteral("/Files/writing.history"), "<h/>");
        writeFile(package + QStringLiteral("/Files/Data/ABC/content.rtf"), "{\\rtf1 Hello}");
        writeFile(package + QStringLiteral("/Settings/recents.txt"), "x");
        writeFile(package + QStringLiteral("/Settings/User/private.txt"), "secret");
        writeFile(package + QStringLiteral("/Settings/ui.plist"), "");
        return pathFor(package);
    }

    // Meant for assertion messages: googletest evaluates what is streamed only once the assertion
    // has failed, when the store call has already filled m_error.
    QString lastErrorDescription() const { return m_error.localizedDescription(); }

    // Shared by all store calls of one test. A test that expects several failures in a row assigns
    // an empty error in between, or old text could satisfy the next check.
    platform::Error m_error;
};

TEST(TemplateLookUps, CategoriesAndIconsTranslateBothWays)
{
    // Numbers outside the known range do not fail but become "Miscellaneous". The trip is
    // therefore not reversible for them: 7 gives "Miscellaneous", which reads back as 4.
    const struct {
        qint64 number;
        const char* name;
    } categories[] = {{0, "Blank"}, {1, "Fiction"}, {2, "NonFiction"}, {3, "Scriptwriting"}, {4, "Miscellaneous"},
        {7, "Miscellaneous"}, {-1, "Miscellaneous"}};
    for (const auto& row : categories)
        EXPECT_EQ(PLMTemplateXMLGenerator::xmlNameOfTemplateCategory(row.number), QLatin1String(row.name))
            << row.number;
    // Names match exactly, including case and hyphen: "NonFiction" is 2, while "Non-Fiction",
    // "fiction" and the empty name all drop to the catch-all 4.
    const struct {
        const char* name;
        qint64 number;
    } names[] = {{"NonFiction", 2}, {"Non-Fiction", 4}, {"Poetry", 4}, {"fiction", 4}, {"", 4}, {"Blank", 0}};
    for (const auto& row : names)
        EXPECT_EQ(PLMTemplateXMLGenerator::templateCategoryForXMLName(QLatin1String(row.name)), row.number) << row.name;

    // Going from name to type and back must return the same name. If two names shared a type, one
    // of them would come back as the other, so this loop also proves the types distinct.
    ASSERT_EQ(PLMTemplateXMLGenerator::templateIconNames().size(), 35);
    for (const QString& name : PLMTemplateXMLGenerator::templateIconNames())
        EXPECT_EQ(
            PLMTemplateXMLGenerator::templateIconNameForType(PLMTemplateXMLGenerator::templateIconTypeForName(name)),
            name);
    EXPECT_EQ(PLMTemplateXMLGenerator::templateIconTypeForName(QStringLiteral("TemplateNovel")), 1u);
    EXPECT_EQ(PLMTemplateXMLGenerator::templateIconTypeForName(QStringLiteral("Template3ColDocumentary")), 28u);
    // Neither direction has an error result: an unknown name yields type 34, and a type past the
    // end yields the generic text icon's name.
    EXPECT_EQ(PLMTemplateXMLGenerator::templateIconTypeForName(QStringLiteral("NoSuchIcon")), 34u);
    EXPECT_EQ(PLMTemplateXMLGenerator::templateIconNameForType(35), QStringLiteral("TemplateGenericText"));
}

TEST_F(TemplateStoreTest, DescriptionsWriteOnlyWhatTheyHoldAndReadBack)
{
    // The first row has a null title, which must produce no Title element, and an unknown
    // category. The second fills everything and puts a control character in the title, which XML
    // 1.0 cannot hold. The third gives no category, which is still written as Miscellaneous, and a
    // false styles flag, which is left out rather than written as a "No".
    const struct {
        QVariantMap attributes;
        const char* expectedCategory;
        bool hasTitle;
        bool hasCustom;
        bool hasStyles;
    } cases[] = {
        {{{PLMTemplateTitleKey, QString()}, {PLMTemplateCategoryKey, 7}}, "Miscellaneous", false, false, false},
        {{{PLMTemplateTitleKey, QStringLiteral("Essay\x01")}, {PLMTemplateCategoryKey, 2},
             {PLMTemplateCustomCategoryNameKey, QStringLiteral("Mine")}, {PLMTemplateIncludesStylesKey, true}},
            "NonFiction", true, true, true},
        {{{PLMTemplateTitleKey, QStringLiteral("T")}, {PLMTemplateIncludesStylesKey, false}}, "Miscellaneous", true,
            false, false},
    };
    int index = 0;
    for (const auto& row : cases) {
        // Each row gets its own file because the save below passes overwrite as false and would be
        // refused on an existing path.
        const QString path = pathFor(QStringLiteral("d%1.plumtemplate").arg(index++));
        ASSERT_TRUE(store().saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
            row.attributes, std::nullopt, path, false, false, {}, &m_error));
        const QByteArray xml = readFile(path);
        EXPECT_TRUE(xml.contains("<TemplateSettings Version=\"1.0\">")) << xml.constData();
        // For the second row this builds <Category Custom="Mine">NonFiction</Category>; without a
        // custom name the attribute is absent altogether.
        const QByteArray category = QByteArray("<Category") + (row.hasCustom ? " Custom=\"Mine\">" : ">")
            + row.expectedCategory + "</Category>";
        EXPECT_TRUE(xml.contains(category)) << xml.constData();
        EXPECT_EQ(xml.contains("<Title>"), row.hasTitle);
        EXPECT_EQ(xml.contains("<IncludeStyles>Yes</IncludeStyles>"), row.hasStyles);
        // std::nullopt as zip data means a description only. It differs from an empty byte array,
        // which the store refuses to save.
        EXPECT_FALSE(xml.contains("ProjectZipData"));
        const std::optional<QVariantMap> read = store().attributesForTemplateAtPath_localize(path, false);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->contains(PLMTemplateTitleKey), row.hasTitle);
        if (row.hasTitle) {
            EXPECT_FALSE(read->value(PLMTemplateTitleKey).toString().contains(QChar(1)));
        }
        EXPECT_EQ(read->value(PLMTemplateIncludesStylesKey).toBool(), row.hasStyles);
        // Compared through the written name, not the number passed in: category 7 was saved as
        // Miscellaneous and comes back as 4.
        EXPECT_EQ(read->value(PLMTemplateCategoryKey).toLongLong(),
            PLMTemplateXMLGenerator::templateCategoryForXMLName(QLatin1String(row.expectedCategory)));
    }
}

TEST_F(TemplateStoreTest, ProjectDataDecodesAsHexOrBase64ByTheTypeAttribute)
{
    // Without a Type the text is tried as hexadecimal first, ignoring white space: 41 42 43 are
    // the bytes of "ABC". With Type Base64 the same kind of digits mean something else: the six
    // characters of 414243 carry 36 bits, which make the four bytes e3 5e 36 e3 with four bits
    // dropped.
    const struct {
        const char* element;
        const char* expected; // null: no data
    } cases[] = {
        {"<ProjectZipData>41 42\n43</ProjectZipData>", "ABC"}, // hexadecimal without a type
        {"<ProjectZipData>QUJD</ProjectZipData>", "ABC"}, // not hexadecimal: Base64
        {"<ProjectZipData Type=\"BASE64\">QUJD</ProjectZipData>", "ABC"},
        {"<ProjectZipData Type=\"Base64\">414243</ProjectZipData>", "\xe3\x5e\x36\xe3"}, // Base64, never hex
        {"<ProjectZipData Type=\"hex\">%%%</ProjectZipData>", nullptr},
        {"<ProjectZipData></ProjectZipData>", nullptr},
    };
    for (const auto& row : cases) {
        const QString path = writeFile(QStringLiteral("z.plumtemplate"),
            QByteArray("<?xml version=\"1.0\"?><PlumenerTemplate><Category>Fiction</Category>") + row.element
                + "</PlumenerTemplate>");
        // Starts filled so that the rows without data prove the output is cleared. The call itself
        // still succeeds there, because the description is readable even when the project data is
        // not.
        QByteArray zip("stale");
        ASSERT_TRUE(store().xmlTemplateAttributesAtPath_projectZipData_localize(path, &zip, false)) << row.element;
        EXPECT_EQ(zip, row.expected ? QByteArray(row.expected) : QByteArray()) << row.element;
    }
    // The root element decides whether a file is a template: a Title under another root is not
    // enough. A missing file gives the same empty result.
    EXPECT_FALSE(store().attributesForTemplateAtPath_localize(
        writeFile(QStringLiteral("bad.plumtemplate"), "<Other><Title>x</Title></Other>"), false));
    EXPECT_FALSE(store().attributesForTemplateAtPath_localize(pathFor(QStringLiteral("missing")), false));
}

TEST_F(TemplateStoreTest, TemplateArchiveLeavesOutPrivateEntriesOfBracketedNames)
{
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("zipinfo");
    REQUIRE_TOOL("file");
    // An awkward name on purpose: a leading dash can be taken for an option by command-line tools,
    // and square brackets are a wildcard pattern to the zip tools. Unescaped, "[1]" would match
    // the character 1 instead of itself.
    const QString project = makeProject(QStringLiteral("-x [1]"));
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    const QString templatePath = pathFor(QStringLiteral("Out.plumtemplate"));
    QString notified;
    const platform::ObserverId observer = platform::NotificationCenter::defaultCenter().addObserver(
        PLMProjectTemplateWasCreatedNotification, nullptr, [&notified](const platform::Notification& note) {
            notified = note.userInfo.value(PLMProjectTemplateUserInfoKeyPath).toString();
        });
    ASSERT_TRUE(store().createTemplateAtPath_fromProjectAtPath_templateAttributes_error(templatePath, project,
        {{PLMTemplateTitleKey, QStringLiteral("Mine")}, {PLMTemplateCategoryKey, 1},
            {PLMTemplateImageNameKey, QStringLiteral("TemplateNovel")}, {PLMTemplateCustomImageKey, icon}},
        &m_error))
        << lastErrorDescription().toStdString();
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
    // The path must already have arrived during the create call, since the observer is gone by now
    // and the test runs no event loop.
    EXPECT_EQ(notified, templatePath);

    // A second parser, independent of the store's own reader, has to find the file well-formed.
    EXPECT_EQ(testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), templatePath}).exitCode, 0);
    // Joins the root's name and the names of its first five children into one string, so a single
    // comparison checks both presence and order. Names of absent children would come out empty
    // between the commas.
    const testtools::ToolResult order = testtools::runTool(QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"),
            QStringLiteral("concat(name(/*), ':', name(/*/*[1]), ',', name(/*/*[2]), ',', "
                           "name(/*/*[3]), ',', name(/*/*[4]), ',', name(/*/*[5]))"),
            templatePath});
    EXPECT_EQ(
        order.standardOutput.trimmed(), "PlumenerTemplate:Title,Category,ImageName,CustomImageData,ProjectZipData");

    // Pulls one element's text out with XPath and writes its decoded bytes to a file for the tools
    // below. The QFile closes as the lambda returns, so the data is complete before a tool opens
    // it. ASSERT_TRUE needs a function returning void, and on failure it leaves only this lambda.
    const auto decode = [&](const char* element, const QString& out) {
        const testtools::ToolResult text = testtools::runTool(QStringLiteral("xmllint"),
            {QStringLiteral("--xpath"), QStringLiteral("string(/*/%1)").arg(QLatin1String(element)), templatePath});
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromBase64(text.standardOutput.trimmed()));
    };
    const QString zip = pathFor(QStringLiteral("check.zip"));
    const QString tiff = pathFor(QStringLiteral("icon.tiff"));
    decode("ProjectZipData", zip);
    decode("CustomImageData", tiff);
    // The icon went in as a QImage and is stored as TIFF. With -b the tool leaves out the file
    // name, so its output begins with the type.
    EXPECT_TRUE(
        testtools::runTool(QStringLiteral("file"), {QStringLiteral("-b"), tiff}).standardOutput.startsWith("TIFF"));
    EXPECT_EQ(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}).exitCode, 0);
    // With -1 zipinfo prints bare entry names, one to a line, which makes the split a plain list
    // of paths.
    const QList<QByteArray> entries = testtools::runTool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), zip})
                                          .standardOutput.trimmed()
                                          .split('\n');
    EXPECT_TRUE(entries.contains("-x [1].plum/Files/Data/ABC/content.rtf"));
    EXPECT_TRUE(entries.contains("-x [1].plum/Files/styles.xml"));
    // The prefix check shows that the package folder is the archive's only top-level entry, which
    // is how the package can be found again after unpacking.
    for (const QByteArray& entry : entries) {
        EXPECT_TRUE(entry.startsWith("-x [1].plum/")) << entry.constData();
        for (const char* excluded :
            {"Files/user.lock", "Settings/User/private.txt", "Files/writing.history", "Settings/recents.txt"})
            EXPECT_FALSE(entry.endsWith(excluded)) << entry.constData();
    }
    EXPECT_TRUE(QFileInfo::exists(project + QStringLiteral("/Files/user.lock"))) << "the source stays untouched";

    // A project made from it: no private entries, no styles without the flag, the description recorded.
    const QString made = pathFor(QStringLiteral("Made.plum"));
    ASSERT_TRUE(store().createProjectAtPath_fromTemplateAtPath_localize_error(made, templatePath, false, &m_error))
        << lastErrorDescription().toStdString();
    EXPECT_TRUE(QFileInfo::exists(made + QStringLiteral("/Files/Data/ABC/content.rtf")));
    // The inner project file keeps the name of the project the template was made from, although
    // the new package is called Made.plum.
    EXPECT_TRUE(QFileInfo::exists(made + QStringLiteral("/-x [1].plumx")));
    // styles.xml differs from the others in this list: it was in the archive, as checked above,
    // and is dropped only now because the template does not carry the styles flag.
    for (const char* gone :
        {"Files/user.lock", "Settings/User", "Files/writing.history", "Settings/recents.txt", "Files/styles.xml"})
        EXPECT_FALSE(QFileInfo::exists(made + QStringLiteral("/") + QLatin1String(gone))) << gone;
    // The new project remembers its template's description in Settings/templateinfo.xml. The
    // archive text is kept out of that copy, or each project would carry a whole second project
    // inside it.
    const std::optional<QVariantMap> recorded = store().templateAttributesForProjectAtPath(made);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->value(PLMTemplateTitleKey).toString(), QStringLiteral("Mine"));
    EXPECT_FALSE(recorded->value(PLMTemplateCustomImageKey).value<QImage>().isNull());
    EXPECT_FALSE(readFile(made + QStringLiteral("/Settings/templateinfo.xml")).contains("ProjectZipData"));
}

TEST_F(TemplateStoreTest, StylesGoWithTheProjectOnlyWhenTheTemplateSaysSo)
{
    const QString project = makeProject(QStringLiteral("Styled"));
    const QString templatePath = pathFor(QStringLiteral("Styled.plumtemplate"));
    // The styles flag is the only attribute given, so this also shows that a template can be made
    // without a title, category or icon.
    ASSERT_TRUE(store().createTemplateAtPath_fromProjectAtPath_templateAttributes_error(
        templatePath, project, {{PLMTemplateIncludesStylesKey, true}}, &m_error));
    const QString made = pathFor(QStringLiteral("New.plum"));
    ASSERT_TRUE(store().createProjectAtPath_fromTemplateAtPath_localize_error(made, templatePath, false, &m_error));
    EXPECT_EQ(readFile(made + QStringLiteral("/Files/styles.xml")), "<Styles/>");
}

TEST_F(TemplateStoreTest, TemplatesThatCannotMakeProjectsSayWhy)
{
    const QString target = pathFor(QStringLiteral("New.plum"));
    // Runs one attempt from a clean error, checks that no project was left at the target, and
    // returns description and suggestion joined by a bar. Callers take section 0 to 0 for the
    // description, or everything from section 1 on for the suggestion. The same target serves all
    // attempts because none may leave anything there.
    const auto failure = [&](const QString& templatePath) {
        m_error = {};
        EXPECT_FALSE(
            store().createProjectAtPath_fromTemplateAtPath_localize_error(target, templatePath, false, &m_error));
        EXPECT_FALSE(QFileInfo::exists(target));
        return QString(lastErrorDescription() + u'|' + m_error.localizedRecoverySuggestion());
    };
    const QString missing = pathFor(QStringLiteral("none.plumtemplate"));
    EXPECT_EQ(
        failure(missing).section(u'|', 0, 0), QStringLiteral("No template could be found at path '%1'.").arg(missing));

    // Being listed and being usable are separate: the description reads back, yet without project
    // data no project can be made.
    const QString settingsOnly = pathFor(QStringLiteral("settings.plumtemplate"));
    ASSERT_TRUE(store().saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
        {{PLMTemplateTitleKey, QStringLiteral("S")}}, std::nullopt, settingsOnly, false, false, {}, &m_error));
    EXPECT_TRUE(store().attributesForTemplateAtPath_localize(settingsOnly, false)) << "listed";
    EXPECT_EQ(failure(settingsOnly).section(u'|', 1),
        QStringLiteral("No project data could be found in the specified template file."));

    // An archive holding a file named like a package (not a folder) gives no package.
    const QString lonely = writeFile(QStringLiteral("src/Fake.plum"), "not a folder");
    const QString zipPath = pathFor(QStringLiteral("fake.zip"));
    // The tool runs inside the file's own folder so that the entry is plain "Fake.plum", at the
    // top level where a package would be.
    ASSERT_EQ(testtools::runTool(QStringLiteral("zip"), {QStringLiteral("-q"), zipPath, QStringLiteral("Fake.plum")},
                  {}, 120000, QFileInfo(lonely).absolutePath())
                  .exitCode,
        0);
    const QString fake = pathFor(QStringLiteral("fake.plumtemplate"));
    // Saving does not look for a package in the archive, so this succeeds and the refusal comes
    // when a project is made.
    ASSERT_TRUE(store().saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
        {}, readFile(zipPath), fake, false, false, {}, &m_error));
    EXPECT_EQ(failure(fake).section(u'|', 1),
        QStringLiteral("No project data could be extracted from the specified template file."));

    // A template is outside input: an archive whose package carries a link out of it is not unpacked.
    const QString linked = writeFile(QStringLiteral("evil/Evil.plum/Evil.plumx"), "<PlumenerProject/>");
    // Qt takes the link's target first and its own path second: Files inside the package becomes a
    // link to /etc.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc"), QFileInfo(linked).absolutePath() + QStringLiteral("/Files")));
    const QString evilZip = pathFor(QStringLiteral("evil.zip"));
    // The y option stores the link itself. Without it zip would follow the link and archive the
    // files behind it, and nothing would be left to refuse.
    ASSERT_EQ(testtools::runTool(QStringLiteral("zip"), {QStringLiteral("-qry"), evilZip, QStringLiteral("Evil.plum")},
                  {}, 120000, pathFor(QStringLiteral("evil")))
                  .exitCode,
        0);
    const QString evil = pathFor(QStringLiteral("evil.plumtemplate"));
    ASSERT_TRUE(store().saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
        {}, readFile(evilZip), evil, false, false, {}, &m_error));
    // Kept in a variable because both halves are examined: a fixed description, and a suggestion
    // that carries the unpacking error after a blank line.
    const QString refused = failure(evil);
    EXPECT_EQ(
        refused.section(u'|', 0, 0), QStringLiteral("The project data could not be extracted from the template."));
    EXPECT_TRUE(refused.contains(QStringLiteral("\n\nUnzip Error: "))) << refused.toStdString();

    // The older format can still be read for its title and category but not turned into a project,
    // and the message calls the file invalid rather than missing its data.
    const QString old = dataPath(QStringLiteral("OldStyle.plmtpl"));
    const std::optional<QVariantMap> oldAttributes = store().attributesForTemplateAtPath_localize(old, false);
    ASSERT_TRUE(oldAttributes) << "older templates are listed";
    EXPECT_EQ(oldAttributes->value(PLMTemplateTitleKey).toString(), QStringLiteral("Old Novel"));
    EXPECT_EQ(oldAttributes->value(PLMTemplateCategoryKey).toLongLong(), 1);
    EXPECT_EQ(failure(old).section(u'|', 0, 0), QStringLiteral("The template at '%1' is invalid.").arg(old));
    EXPECT_EQ(failure(old).section(u'|', 1),
        QStringLiteral("The specified file was not a valid template, so the project could not be created."));
}

TEST_F(TemplateStoreTest, SavingOverATemplateNeedsOverwriteAndKeepsTheOldOnFailure)
{
    // The content is not a template at all: the refusal below depends on the path being taken, not
    // on what the file holds.
    const QString path = writeFile(QStringLiteral("t.plumtemplate"), "old");
    EXPECT_FALSE(store().saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
        {{PLMTemplateTitleKey, QStringLiteral("New")}}, std::nullopt, path, false, false, {}, &m_error));
    EXPECT_EQ(m_error.localizedRecoverySuggestion(), QStringLiteral("A template already exists at the save path."));
    EXPECT_EQ(readFile(path), "old");
    // Empty archive data cannot make a template: the old file stays.
    EXPECT_FALSE(store().saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
        {}, QByteArray(), path, true, false, {}, &m_error));
    EXPECT_EQ(readFile(path), "old");
    // The cleanup callback must have run by the time a successful save returns, since the flag is
    // checked straight after the call.
    bool cleaned = false;
    ASSERT_TRUE(store().saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
        {{PLMTemplateTitleKey, QStringLiteral("New")}}, std::nullopt, path, true, false, [&cleaned] { cleaned = true; },
        &m_error));
    EXPECT_TRUE(cleaned);
    EXPECT_EQ(store().attributesForTemplateAtPath_localize(path, false)->value(PLMTemplateTitleKey).toString(),
        QStringLiteral("New"));
}

TEST_F(TemplateStoreTest, UserCategoriesComeFromTheUserFolderOnly)
{
    // The store chooses this folder, not pathFor, which is why the test removes it itself at the
    // end.
    const QString userFolder = store().userTemplatesFolderCreatingIfNecessary(true);
    ASSERT_TRUE(userFolder.endsWith(QStringLiteral("/ProjectTemplates"))) << userFolder.toStdString();
    ASSERT_TRUE(QFileInfo(userFolder).isDir());
    // Overwrite is on, so a file of the same name already in the folder does not stop the save.
    const auto save = [&](const QString& name, qint64 category, const QString& custom) {
        ASSERT_TRUE(store().saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
            {{PLMTemplateCategoryKey, category}, {PLMTemplateCustomCategoryNameKey, custom}}, std::nullopt,
            QDir(userFolder).filePath(name), true, false, {}, &m_error));
    };
    // Five files give two names: a and c share "zines", which must appear once; d has a custom
    // name but category 2, and only category 4 counts here; e has the wrong extension.
    save(QStringLiteral("a.plumtemplate"), 4, QStringLiteral("zines"));
    save(QStringLiteral("b.plumtemplate"), 4, QStringLiteral("Drafts"));
    save(QStringLiteral("c.plumtemplate"), 4, QStringLiteral("zines"));
    save(QStringLiteral("d.plumtemplate"), 2, QStringLiteral("Ignored"));
    save(QStringLiteral("e.other"), 4, QStringLiteral("NotATemplate"));
    // The list is sorted by category name, not by file: a.plumtemplate holds "zines", yet "Drafts"
    // comes first.
    EXPECT_EQ(store().readCustomProjectTemplateNamesFromDisk(),
        (QStringList {QStringLiteral("Drafts"), QStringLiteral("zines")}));
    QDir(userFolder).removeRecursively();
}

} // namespace templatexmlgeneratortest

namespace templatexmlgeneratortest {

// A template and a backup are outside input: one whose project would unpack far beyond its size is refused by
// name at once, and neither a project nor an unpacked folder is left.
TEST_F(TemplateStoreTest, ArchiveBombsAreRefusedByNameAtOnce)
{
    // The two rows reach the refusal differently. The first has 32 MiB, 33554432 bytes, with no
    // false size given. The second has 4 MiB, 4194304 bytes, but declares 1000, so a check that
    // only adds up declared sizes would let it through.
    const struct {
        const char* label;
        qint64 size;
        std::optional<quint32> declaredSize;
    } bombs[] = {{"ratio", 32 << 20, std::nullopt}, {"declared size lie", 4 << 20, 1000}};
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.label);
        const QString zipPath = pathFor(QStringLiteral("Bomb.zip"));
        testtools::writeZipBomb(zipPath, {{QStringLiteral("Bomb.plum/Bomb.plumx"), "<PlumenerProject/>"}},
            QStringLiteral("Bomb.plum/Files/Data/zeros.bin"), bomb.size, bomb.declaredSize);

        const QString templatePath = pathFor(QStringLiteral("Bomb.plumtemplate"));
        // The second round uses the same path, and saving without overwrite would be refused if
        // the first round's template were still there.
        QFile::remove(templatePath);
        ASSERT_TRUE(store().saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
            {}, readFile(zipPath), templatePath, false, false, {}, &m_error));
        const QString target = pathFor(QStringLiteral("New.plum"));
        m_error = {};
        EXPECT_FALSE(
            store().createProjectAtPath_fromTemplateAtPath_localize_error(target, templatePath, false, &m_error));
        EXPECT_FALSE(QFileInfo::exists(target));
        // The message has to name the template the user picked, not the archive carried inside it.
        EXPECT_TRUE(
            m_error.localizedRecoverySuggestion().contains(QStringLiteral("\"Bomb.plumtemplate\" cannot be unpacked")))
            << m_error.localizedRecoverySuggestion().toStdString();

        const QString backupFolder = pathFor(QStringLiteral("Backups"));
        // Emptied for each round: QFile::copy does not replace an existing file, and the listing
        // at the end must show only what this round left.
        QDir(backupFolder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(backupFolder));
        const QString backup = QDir(backupFolder).filePath(QStringLiteral("Bomb.zip"));
        ASSERT_TRUE(QFile::copy(zipPath, backup));
        // Cleared so that the template's refusal above cannot pass for the backup's.
        m_error = {};
        // An empty result is how unpack reports failure; the reason is in the error.
        EXPECT_TRUE(PLMBackupArchive::unpack(backup, backupFolder, &m_error).isEmpty());
        EXPECT_EQ(m_error.localizedDescription(), QStringLiteral("The backup \"Bomb.zip\" could not be opened."));
        EXPECT_TRUE(m_error.localizedRecoverySuggestion().contains(QStringLiteral("\"Bomb.zip\" cannot be unpacked")))
            << m_error.localizedRecoverySuggestion().toStdString();
        // Hidden entries are listed too, so a half-unpacked folder with a leading dot in its name
        // would also be noticed. Only the backup itself may remain.
        EXPECT_EQ(QDir(backupFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList {QStringLiteral("Bomb.zip")});
    }
}

} // namespace templatexmlgeneratortest
