// Previous-format packages written by a Python script the way the previous edition laid them out, converted
// by the converter and checked from outside (xmllint against the index schema and by XPath, the item files
// on disk) and by opening the project; failures at the index write, the move into "Files/Data" and the
// version file leave the package as it was (diff -r) and the next opening converts it.

#include "LegacyProjectFixtures.h"

#include "app/legacy/PLMLegacyProjectPackage.h"
#include "framework/text/JXTextStorage.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace {

using legacyfixtures::copyOf;
using legacyfixtures::differences;
using legacyfixtures::versionFileText;

class PreviousFormatConversionTest : public LegacyProjectTest {
protected:
    void SetUp() override
    {
        LegacyProjectTest::SetUp();
        syncFolder = pathFor(QStringLiteral("Sync Folder"));
    }

    // A package of the script; version file "16" for index "1.0", "18" for "1.5".
    QString writePackage(const QString& indexVersion, const QString& name = QStringLiteral("Novel"))
    {
        const QString package = packagePath(name);
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("python3"),
            {QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR"))
                    .filePath(QStringLiteral("legacy/previous_format_package.py")),
                package, syncFolder, indexVersion,
                indexVersion == QLatin1String("1.0") ? QStringLiteral("16") : QStringLiteral("18")});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        return package;
    }

    QString index(const QString& package) const { return PLMProjectSavingPort::plumXMLPathForProjectPath(package); }

    // xmllint --xpath of the index; the tool's output, trimmed.
    QString xpath(const QString& package, const QString& expression) const
    {
        const testtools::ToolResult result
            = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, index(package)});
        return QString::fromUtf8(result.standardOutput).trimmed();
    }

    QString uuidOf(const QString& package, const QString& title) const
    {
        return xpath(package, QStringLiteral("string(//BinderItem[Title='%1']/@UUID)").arg(title));
    }

    QString syncFolder;
};

const QRegularExpression uuidPattern(
    QStringLiteral("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}"));

TEST_F(PreviousFormatConversionTest, PreviousEditionPackageConvertsAndOpens)
{
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("xmllint");
    const QString package = writePackage(QStringLiteral("1.0"));
    platform::Error error;
    ASSERT_TRUE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(package, {}, &error))
        << error.localizedRecoverySuggestion().toStdString();
    EXPECT_EQ(versionFileText(package), QStringLiteral("23"));
    // The question, the backup beside it, the note that project notes moved, and the sync folder the settings
    // name, shown by path.
    ASSERT_EQ(alerts.size(), 3);
    EXPECT_EQ(
        alerts[1].title, QStringLiteral("Project notes have been moved to the binder and added to project bookmarks."));
    EXPECT_EQ(alerts[2].title, QStringLiteral("Update the files of the sync folder?"));
    EXPECT_TRUE(alerts[2].text.contains(syncFolder)) << alerts[2].text.toStdString();
    EXPECT_TRUE(QFileInfo(packagePath(QStringLiteral("Novel Backup"))).isDir());
    // No working folder is left beside the package.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
        (QStringList {
            QStringLiteral("Novel Backup.plum"), QStringLiteral("Novel.plum"), QStringLiteral("Sync Folder")}));

    const QByteArray indexBytes = documenttest::readBytes(index(package));
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(indexBytes,
        QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("projectfiles/ProjectIndex.rng"))));
    EXPECT_EQ(xpath(package, QStringLiteral("count(/PlumenerProject/ProjectBookmarks)")), QStringLiteral("1"));
    EXPECT_EQ(xpath(package, QStringLiteral("count(/PlumenerProject/SectionTypes)")), QStringLiteral("1"));
    EXPECT_EQ(xpath(package, QStringLiteral("count(//Plumener3)")), QStringLiteral("0"));
    EXPECT_EQ(xpath(package, QStringLiteral("string(/PlumenerProject/@ModID)")), QStringLiteral("previous-mod-id"));

    const QString one = uuidOf(package, QStringLiteral("Chapter One"));
    const QString two = uuidOf(package, QStringLiteral("Chapter Two"));
    const QString notes = uuidOf(package, QStringLiteral("Project Notes"));
    const QString idea = uuidOf(package, QStringLiteral("Ideas"));
    ASSERT_TRUE(uuidPattern.match(one).hasMatch()) << one.toStdString();
    // Bookmarks: the project note, the reference to two with its title, the outside link, then favourite one.
    EXPECT_EQ(xpath(package, QStringLiteral("string(/PlumenerProject/ProjectBookmarks)")).isEmpty(), false);
    const QString bookmarks = xpath(package, QStringLiteral("/PlumenerProject/ProjectBookmarks"));
    const qsizetype ideaAt = bookmarks.indexOf(idea);
    const qsizetype twoAt = bookmarks.indexOf(two);
    const qsizetype exampleAt = bookmarks.indexOf(QStringLiteral("https://example.org/"));
    const qsizetype oneAt = bookmarks.indexOf(one);
    EXPECT_TRUE(ideaAt >= 0 && ideaAt < twoAt && twoAt < exampleAt && exampleAt < oneAt) << bookmarks.toStdString();
    EXPECT_EQ(bookmarks.count(two), 1);
    EXPECT_EQ(xpath(package, QStringLiteral("string(/PlumenerProject/BookmarksFolderUUID)")), notes);
    EXPECT_EQ(xpath(package, QStringLiteral("count(/PlumenerProject/TemplateFolderUUID)")), QStringLiteral("0"));
    EXPECT_EQ(xpath(package, QStringLiteral("string(/PlumenerProject/FullScreenBackdrop)")),
        uuidOf(package, QStringLiteral("Clipping")));
    // "Project Notes" stands just before the trash; the icon is ticked; the page break has its section type.
    EXPECT_EQ(xpath(package, QStringLiteral("string(/PlumenerProject/Binder/BinderItem[3]/Title)")),
        QStringLiteral("Project Notes"));
    EXPECT_EQ(xpath(package, QStringLiteral("string(//BinderItem[Title='Chapter One']/MetaData/IconFileName)")),
        QStringLiteral("To Do (Ticked).tiff"));
    const QString pageBreakType = xpath(package, QStringLiteral("string(//SectionTypes//*[.='Section Start']/@ID)"));
    EXPECT_FALSE(pageBreakType.isEmpty()) << xpath(package, QStringLiteral("//SectionTypes")).toStdString();
    EXPECT_EQ(xpath(package, QStringLiteral("string(//BinderItem[Title='Chapter Two']/MetaData/SectionType)")),
        pageBreakType);
    // The collection in its order, without the unknown number.
    EXPECT_EQ(xpath(package, QStringLiteral("string(//Collection[Title='Chapters']/BinderUUIDs)")), two + u',' + one);

    // Files: per-item folders, the link as a UUID link, the side file gone, the snapshot folder renamed.
    const QDir data(QDir(package).filePath(QStringLiteral("Files/Data")));
    const QString text
        = QString::fromUtf8(documenttest::readBytes(data.filePath(one + QStringLiteral("/content.rtf"))));
    EXPECT_TRUE(text.contains(QStringLiteral("plumlnk://") + two, Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(data.filePath(one + QStringLiteral("/notes.rtf"))));
    EXPECT_EQ(documenttest::readBytes(data.filePath(one + QStringLiteral("/synopsis.txt"))), "One in short.");
    const QString linkBack
        = QString::fromUtf8(documenttest::readBytes(data.filePath(two + QStringLiteral("/content.rtf"))));
    EXPECT_TRUE(linkBack.contains(QStringLiteral("plumlnk://") + one, Qt::CaseInsensitive)) << linkBack.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("3.links"))));
    EXPECT_TRUE(QFileInfo::exists(
        data.filePath(uuidOf(package, QStringLiteral("Clipping")) + QStringLiteral("/content.webarchive"))));
    EXPECT_TRUE(
        QFileInfo::exists(data.filePath(uuidOf(package, QStringLiteral("Paper")) + QStringLiteral("/content.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(data.filePath(QStringLiteral("12.rtf"))));
    EXPECT_TRUE(QFileInfo::exists(data.filePath(idea + QStringLiteral("/content.rtf"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("Files/Docs"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("Files/ProjectNotes"))));
    EXPECT_TRUE(QFileInfo(QDir(package).filePath(QStringLiteral("Snapshots/%1.snapshots").arg(one))).isDir());

    // Settings: compile settings from the project properties, the sync settings and renamed sync files.
    const QString compile
        = QString::fromUtf8(documenttest::readBytes(QDir(package).filePath(QStringLiteral("Settings/compile.xml"))));
    EXPECT_TRUE(compile.contains(QStringLiteral("The Long Book"))) << compile.left(400).toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("Settings/User/folder-sync.settings"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("Settings/User/folder-sync.plist"))));
    EXPECT_EQ(QDir(syncFolder).entryList(QDir::Files, QDir::Name),
        (QStringList {QStringLiteral("Chapter One[0].rtf"), QStringLiteral("Letters-x-.rtf"),
            QStringLiteral("Single-3.rtf"), QStringLiteral("Unknown-99-.rtf")}));
    EXPECT_EQ(
        xpath(package, QStringLiteral("string(//ExternalSyncMap/SyncItem[@ID='%1'])").arg(one)), QStringLiteral("0"));

    // The project opens with its titles and texts.
    const auto document = open(package);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    QStringList titles;
    for (const PLMBinderDocumentPointer& item : document->allBinderDocuments())
        titles.append(item->title());
    // The file no item owned is recovered by the opening, as any such file of the data folder is.
    EXPECT_TRUE(titles.contains(QStringLiteral("12")));
    EXPECT_EQ(titles.mid(0, 10),
        (QStringList {QStringLiteral("Draft"), QStringLiteral("Part"), QStringLiteral("Chapter One"),
            QStringLiteral("Chapter Two"), QStringLiteral("Research"), QStringLiteral("Clipping"),
            QStringLiteral("Paper"), QStringLiteral("Project Notes"), QStringLiteral("Ideas"),
            QStringLiteral("Trash")}));
    for (const PLMBinderDocumentPointer& item : document->allBinderDocuments()) {
        if (item->title() == QLatin1String("Chapter Two"))
            EXPECT_EQ(document->mainTextStorageForBinderDocument(item)->string(),
                QStringLiteral("Chapter two stands alone."));
        if (item->title() == QLatin1String("Ideas"))
            EXPECT_EQ(document->mainTextStorageForBinderDocument(item)->string(),
                QStringLiteral("A note for the whole book."));
    }
}

// A failure at any of the three named steps leaves the package, and the outside sync folder, exactly as
// they were; the next opening converts the package fully.
TEST_F(PreviousFormatConversionTest, FailedConversionsLeaveThePackageAsItWas)
{
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("diff");
    const std::pair<PLMPreviousFormatConversionStage, const char*> cases[] = {
        {PLMPreviousFormatConversionStage::IndexWrite, "the updated project data could not be written"},
        {PLMPreviousFormatConversionStage::DocsToData, "a problem updating the .plum package data structure"},
        {PLMPreviousFormatConversionStage::VersionFile, "the updated version information could not be written"},
    };
    for (const auto& [stage, suggestion] : cases) {
        SCOPED_TRACE(suggestion);
        const QString package = writePackage(QStringLiteral("1.0"), QStringLiteral("Failing"));
        const QString untouched = copyOf(package, pathFor(QStringLiteral("untouched")));
        const QString syncUntouched = copyOf(syncFolder, pathFor(QStringLiteral("sync untouched")));
        converter.setFailingConversionStageForTesting(stage);
        platform::Error error;
        EXPECT_FALSE(converter.convert2xProjectTo3xFormatAtPath_oldVersion_error(package, 16, &error));
        EXPECT_EQ(error.localizedDescription(), QStringLiteral("The project could not be converted."));
        EXPECT_TRUE(error.localizedRecoverySuggestion().contains(QString::fromUtf8(suggestion)))
            << error.localizedRecoverySuggestion().toStdString();
        EXPECT_EQ(differences(untouched, package), QString());
        EXPECT_EQ(differences(syncUntouched, syncFolder), QString());
        EXPECT_EQ(QDir(folder()).entryList({QStringLiteral(".*converting*")}, QDir::AllEntries | QDir::Hidden),
            QStringList());

        converter.setFailingConversionStageForTesting(std::nullopt);
        alerts.clear();
        EXPECT_TRUE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(package, {}, &error));
        EXPECT_EQ(versionFileText(package), QStringLiteral("23"));
        EXPECT_FALSE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("Files/Docs"))));
        EXPECT_TRUE(QFileInfo::exists(QDir(package).filePath(
            QStringLiteral("Files/Data/%1/content.rtf").arg(uuidOf(package, QStringLiteral("Chapter One"))))));
        for (const QString& path :
            {package, untouched, syncUntouched, syncFolder, packagePath(QStringLiteral("Failing Backup"))})
            QDir(path).removeRecursively();
    }
}

// A package whose index cannot be read, or whose binder lacks its roots, is refused with the reason and
// left as it was.
TEST_F(PreviousFormatConversionTest, DamagedPackagesAreRefusedUntouched)
{
    REQUIRE_TOOL("python3");
    const std::pair<const char*, const char*> damages[] = {
        {"<PlumenerProject Version=\"1.0\"><Binder><BinderItem", "binder"},
        {"<PlumenerProject Version=\"1.0\"><Binder><BinderItem ID=\"0\" Type=\"DraftFolder\"><Title>Draft</Title>"
         "</BinderItem></Binder></PlumenerProject>",
            "binder"},
    };
    for (const auto& [index, suggestion] : damages) {
        SCOPED_TRACE(index);
        const QString package = writePackage(QStringLiteral("1.0"), QStringLiteral("Damaged"));
        documenttest::writeBytes(this->index(package), index);
        const QString untouched = copyOf(package, pathFor(QStringLiteral("untouched")));
        platform::Error error;
        EXPECT_FALSE(converter.convert2xProjectTo3xFormatAtPath_oldVersion_error(package, 16, &error));
        EXPECT_TRUE(error.localizedRecoverySuggestion().contains(QString::fromUtf8(suggestion)))
            << error.localizedRecoverySuggestion().toStdString();
        EXPECT_EQ(differences(untouched, package), QString());
        QDir(package).removeRecursively();
        QDir(untouched).removeRecursively();
    }
}

// Early current-format packages: version 20 links by number in its RTF files, version 21 already by UUID.
TEST_F(PreviousFormatConversionTest, EarlyCurrentFormatPackagesConvert)
{
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("xmllint");
    for (const char* version : {"20", "21"}) {
        SCOPED_TRACE(version);
        const QString package = writePackage(QStringLiteral("1.5"), QStringLiteral("Early"));
        documenttest::writeBytes(legacyfixtures::versionFile(package), version);
        platform::Error error;
        ASSERT_TRUE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(
            package, {{PLMProjectUpdateOptionUpdateSilently, true}}, &error))
            << error.localizedRecoverySuggestion().toStdString();
        EXPECT_EQ(versionFileText(package), QStringLiteral("23"));
        EXPECT_TRUE(testtools::validatesAgainstRelaxNG(documenttest::readBytes(index(package)),
            QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("projectfiles/ProjectIndex.rng"))));
        const QString one = uuidOf(package, QStringLiteral("Chapter One"));
        const QString two = uuidOf(package, QStringLiteral("Chapter Two"));
        const QString text = QString::fromUtf8(
            documenttest::readBytes(QDir(package).filePath(QStringLiteral("Files/Data/%1/content.rtf").arg(two))));
        EXPECT_EQ(text.contains(QStringLiteral("plumlnk://") + one, Qt::CaseInsensitive), QByteArray(version) == "20")
            << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("Files/Docs"))));
        // A silent update converts the sync settings only: the outside files keep their names.
        EXPECT_TRUE(QFileInfo::exists(QDir(syncFolder).filePath(QStringLiteral("Chapter One-3-.rtf"))));
        EXPECT_EQ(xpath(package, QStringLiteral("count(//ExternalSyncMap)")), QStringLiteral("0"));
        EXPECT_TRUE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("Settings/User/folder-sync.settings"))));
        QDir(package).removeRecursively();
        QDir(syncFolder).removeRecursively();
    }
}

// Only the placeholder note "General" without text: no folder, no alert, no bookmarks of notes; the notes
// folder goes all the same.
TEST_F(PreviousFormatConversionTest, ThePlaceholderNoteLeavesNoTrace)
{
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("xmllint");
    const QString package = writePackage(QStringLiteral("1.0"));
    const QDir notes(QDir(package).filePath(QStringLiteral("Files/ProjectNotes")));
    QFile::remove(notes.filePath(QStringLiteral("Note-1.rtf")));
    documenttest::writeBytes(notes.filePath(QStringLiteral("index.xml")),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProjectNotes Version=\"1.0\"><Note ID=\"1\">"
        "<Title>General</Title></Note></ProjectNotes>\n");
    platform::Error error;
    ASSERT_TRUE(converter.convert2xProjectTo3xFormatAtPath_oldVersion_error(package, 16, &error))
        << error.localizedRecoverySuggestion().toStdString();
    // Only the question about the sync folder.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Update the files of the sync folder?"));
    EXPECT_FALSE(QFileInfo::exists(notes.path()));
    EXPECT_EQ(xpath(package, QStringLiteral("count(//BinderItem[Title='Project Notes'])")), QStringLiteral("0"));
    EXPECT_EQ(xpath(package, QStringLiteral("count(//BookmarksFolderUUID)")), QStringLiteral("0"));
    // The bookmarks are the references and favourites alone.
    EXPECT_EQ(xpath(package, QStringLiteral("count(/PlumenerProject/ProjectBookmarks/*)")), QStringLiteral("3"));
}

// Opening a previous-format package asks, backs it up, converts it and opens it; the lock the opening took
// before the conversion is still the lock of the converted package, and its end removes it.
TEST_F(PreviousFormatConversionTest, OpeningConvertsAndKeepsTheLock)
{
    REQUIRE_TOOL("python3");
    const QString package = writePackage(QStringLiteral("1.5"));
    auto document = open(package);
    ASSERT_TRUE(document);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Update Project?"));
    EXPECT_EQ(versionFileText(package), QStringLiteral("23"));
    EXPECT_TRUE(QFileInfo(packagePath(QStringLiteral("Novel Backup"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(documenttest::lockPath(packagePath(QStringLiteral("Novel Backup")))));
    const QString lock = documenttest::lockPath(package);
    ASSERT_TRUE(QFileInfo::exists(lock));
    EXPECT_TRUE(document->openPackage().holdsLockOfProjectAtURL(QUrl::fromLocalFile(package)));
    document->destroyLockFileInProjectAtURL(QUrl::fromLocalFile(package));
    EXPECT_FALSE(QFileInfo::exists(lock));
}

} // namespace

// A received package of the previous format reaches nothing outside itself without the writer's yes: its sync
// settings may name any folder (declined, no file there is renamed), and links inside its package, to files
// or folders anywhere, are dropped rather than carried into the new layout or written through.
TEST_F(PreviousFormatConversionTest, NothingOutsideThePackageChangesWithoutTheWritersYes)
{
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("diff");
    const QString package = writePackage(QStringLiteral("1.0"));
    const QByteArray canary = "{\\rtf1\\ansi CANARY-0220-LEGACY}";
    const QString outside = pathFor(QStringLiteral("outside"));
    documenttest::writeBytes(outside + QStringLiteral("/3.rtf"), canary);
    documenttest::writeBytes(outside + QStringLiteral("/snapshots/x.rtf"), canary);
    const QString docsFolder = QDir(package).filePath(QStringLiteral("Files/Docs"));
    // The link stands in for a file no item owns and for the snapshots of an item.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/3.rtf"), docsFolder + QStringLiteral("/77.rtf")));
    ASSERT_TRUE(QFile::link(
        outside + QStringLiteral("/snapshots"), QDir(package).filePath(QStringLiteral("Snapshots/78.snapshots"))));
    const QString outsideBefore = copyOf(outside, pathFor(QStringLiteral("outside before")));
    const QString syncBefore = copyOf(syncFolder, pathFor(QStringLiteral("sync before")));

    // "Update Project?" yes, the note on project notes taken, the sync folder no.
    alertAnswers
        = {platform::AlertFirstButtonReturn, platform::AlertFirstButtonReturn, platform::AlertSecondButtonReturn};
    platform::Error error;
    ASSERT_TRUE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(package, {}, &error))
        << error.localizedRecoverySuggestion().toStdString();
    EXPECT_EQ(versionFileText(package), QStringLiteral("23"));
    ASSERT_EQ(alerts.size(), 3);
    EXPECT_EQ(alerts[2].title, QStringLiteral("Update the files of the sync folder?"));
    EXPECT_EQ(differences(syncBefore, syncFolder), QString()) << "no sync file renamed";
    EXPECT_EQ(xpath(package, QStringLiteral("count(//ExternalSyncMap)")), QStringLiteral("0"));
    EXPECT_EQ(differences(outsideBefore, outside), QString()) << "nothing outside changed";
    QDirIterator entries(
        package, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        EXPECT_FALSE(QFileInfo(entry).isSymLink()) << entry.toStdString();
        if (QFileInfo(entry).isFile())
            EXPECT_FALSE(documenttest::readBytes(entry).contains("CANARY-0220-LEGACY")) << entry.toStdString();
    }
}
