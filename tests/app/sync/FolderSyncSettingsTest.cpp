// The names of the files in the sync folder and the folder sync settings file.
#include "app/document/DocumentTestSupport.h"
#include "app/syncsheets/PLMFolderSyncSheetController.h"
#include "app/syncsheets/PLMMobileSyncingController.h"

#include "support/ExternalTool.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Controller = PLMFolderSyncSheetController;

// The fields follow the argument order of the filename call below. `index` counts from zero, so
// index 1 of 15 is written as "02", and `name` only labels a failing row.
struct NameCase {
    const char* name;
    QString title;
    qint64 number;
    qsizetype index;
    qsizetype total;
    bool numbering;
    QString extension;
    QString expected;
};

TEST(FolderSyncNames, FileNamesFromTitles)
{
    // The title is longer than a file name may be. The expected result keeps 235 of its characters
    // and adds "..." and " [5].txt", 246 characters in all.
    const QString longTitle(300, u'x');
    // The prefix is index + 1, padded with zeros to as many digits as the total has: index 2 gives
    // "3" of 9 but "003" of 100. A leading dot is dropped only without numbering, because after
    // "01 " it no longer begins the name. Line breaks and refused characters vanish without a
    // blank in their place, while double quotes become single ones.
    const QList<NameCase> cases {
        {"example", u"Chapter: One"_qs, 7, 1, 15, true, u"rtf"_qs, u"02 Chapter One [7].rtf"_qs},
        {"300 characters", longTitle, 5, 0, 1, false, u"txt"_qs, QString(235, u'x') + u"... [5].txt"_qs},
        {"hidden, no numbering", u".hidden"_qs, 5, 0, 12, false, u"txt"_qs, u"hidden [5].txt"_qs},
        {"hidden, numbering", u".hidden"_qs, 5, 0, 12, true, u"txt"_qs, u"01 .hidden [5].txt"_qs},
        {"line breaks", u"Before\nafter\r\u2028end"_qs, 1, 0, 1, false, u"rtf"_qs, u"Beforeafterend [1].rtf"_qs},
        {"quotes and refused", u"Say \"hi\" a/b\\c?d%e*f:g|h<i>j"_qs, 2, 0, 1, false, u"txt"_qs,
            u"Say 'hi' abcdefghij [2].txt"_qs},
        {"third of 9", u"Three"_qs, 0, 2, 9, true, u"txt"_qs, u"3 Three [0].txt"_qs},
        {"third of 100", u"Three"_qs, 0, 2, 100, true, u"txt"_qs, u"003 Three [0].txt"_qs},
        {"blanks trimmed", u"  Spaced  "_qs, 3, 0, 1, false, u"fdx"_qs, u"Spaced [3].fdx"_qs},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(Controller::filenameForTitle_number_index_total_numbering_extension(
                      c.title, c.number, c.index, c.total, c.numbering, c.extension),
            c.expected)
            << c.name;
}

TEST(FolderSyncNames, TitlesAndNumbersReadBackFromNames)
{
    struct TitleCase {
        QString name;
        bool numbering;
        QString title;
    };
    // With numbering on, one leading group of digits is taken for the prefix: "01 1984 Revisited"
    // keeps its year, "1984 Revisited" loses it, and "1984" alone leaves an empty title. Brackets
    // are cut off only when they hold nothing but digits, so "[a7]" and "[12a]" stay part of the
    // title.
    const QList<TitleCase> titles {
        {u"02 Chapter One [7].rtf"_qs, true, u"Chapter One"_qs},
        {u"Chapter One.txt"_qs, true, u"Chapter One"_qs},
        {u"Notes [a7].txt"_qs, false, u"Notes [a7]"_qs},
        {u"01 1984 Revisited [3].txt"_qs, true, u"1984 Revisited"_qs},
        {u"1984 Revisited [3].txt"_qs, true, u"Revisited"_qs},
        {u"1984 [3].txt"_qs, true, QString()},
        {u"1984 Revisited [3].txt"_qs, false, u"1984 Revisited"_qs},
        {u"Scene [12a].rtf"_qs, false, u"Scene [12a]"_qs},
    };
    // A whole path goes in, so the folder has to be stripped as well as the extension.
    for (const TitleCase& c : titles)
        EXPECT_EQ(Controller::titleForFile_usesFileNumbering(u"/sync/Draft/"_qs + c.name, c.numbering), c.title)
            << c.name.toStdString();

    // The map runs from unique ID to number, so finding the item of a file is a search by value:
    // 12 leads to "A".
    const QMap<QString, qint64> map {{u"A"_qs, 12}, {u"B"_qs, 3}};
    struct NumberCase {
        QString name;
        QString uuid;
        std::optional<qint64> number;
    };
    // "[40]" is a valid number that no item in the map has: the ID is empty but the number is
    // still reported. That tells it apart from a name without a number, where both are empty.
    const QList<NumberCase> numbers {
        {u"Scene [12].rtf"_qs, u"A"_qs, 12},
        {u"Scene [12a].rtf"_qs, QString(), std::nullopt},
        {u"Scene 12.rtf"_qs, QString(), std::nullopt},
        {u"Scene [40].rtf"_qs, QString(), 40},
        {u"03 Other [3].txt"_qs, u"B"_qs, 3},
        {u"Empty [].txt"_qs, QString(), std::nullopt},
    };
    for (const NumberCase& c : numbers) {
        // Starting from -1 shows that the call resets the number itself. A name without one must
        // leave std::nullopt here, not the value that was passed in.
        std::optional<qint64> number = -1;
        EXPECT_EQ(Controller::binderUniqueIDForFile_syncIDMap_mappedID(u"/s/"_qs + c.name, map, &number), c.uuid)
            << c.name.toStdString();
        EXPECT_EQ(number, c.number) << c.name.toStdString();
    }
    // Generated names read back to their titles.
    for (const QString& title : {u"1984 Revisited"_qs, u"Chapter One"_qs, u"12 Angry Men"_qs})
        EXPECT_EQ(
            Controller::titleForFile_usesFileNumbering(
                Controller::filenameForTitle_number_index_total_numbering_extension(title, 3, 0, 12, true, u"txt"_qs),
                true),
            title);
}

// The fixture provides pathFor, so a generated name can be tried out as a real file.
class FolderSyncNamesOnDisk : public TemporaryFolderTest { };

TEST_F(FolderSyncNamesOnDisk, LongTitlesInWideScriptsStayWithinTheFileSystemsLimit)
{
    REQUIRE_TOOL("touch");
    // 240 CJK characters are 720 bytes of UTF-8: the name is cut to what ext4 takes (255 bytes).
    const QString title(240, QChar(0x6F22));
    // Index 99 of 120 gives the prefix "100 ", 4 bytes. The ending "... [1234].rtf" takes 14,
    // which leaves 237 of the 255 bytes, or at most 79 of these three-byte characters.
    const QString name
        = Controller::filenameForTitle_number_index_total_numbering_extension(title, 1234, 99, 120, true, u"rtf"_qs);
    // The limit counts bytes of UTF-8, not QChars. A cut by character count alone would pass for
    // Latin titles and fail here.
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.endsWith(u"... [1234].rtf"_qs)) << name.toStdString();
    EXPECT_TRUE(name.startsWith(u"100 \u6F22"_qs));
    const QString path = pathFor(name);
    // An outside program creates the file, so it is the file system that accepts the name, and the
    // check after it shows that Qt finds the file under the same name.
    EXPECT_EQ(testtools::runTool(u"touch"_qs, {path}).exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(path));
    const QString back = Controller::titleForFile_usesFileNumbering(path, true);
    EXPECT_TRUE(back.endsWith(u"..."_qs));
    // Without the three dots, what is left must be the beginning of the title. A cut through the
    // middle of a character would break this match.
    EXPECT_TRUE(title.startsWith(back.chopped(3)));

    // A name another system wrote in NFD stands for the same title as its NFC form, and names are written NFC.
    const QString decomposed = u"Cafe\u0301 Scene"_qs;
    const QString composed = u"Caf\u00E9 Scene"_qs;
    // A plain QString comparison tells the two spellings apart, since "e" with U+0301 is two code
    // units and U+00E9 is one. Titles therefore have to be compared through titlesAreEqual.
    EXPECT_TRUE(Controller::titlesAreEqual(
        Controller::titleForFile_usesFileNumbering(u"/s/"_qs + decomposed + u" [4].txt"_qs, false), composed));
    // Only the spelling of the accent is ignored, not the accent itself.
    EXPECT_FALSE(Controller::titlesAreEqual(decomposed, u"Cafe Scene"_qs));
    EXPECT_EQ(
        Controller::filenameForTitle_number_index_total_numbering_extension(decomposed, 4, 0, 1, false, u"txt"_qs),
        composed + u" [4].txt"_qs);
}

TEST(FolderSyncSettingsRules, AutomaticCheckAndAcceptedExtensions)
{
    using namespace PLMFolderSyncKeys;
    // checkForChangesOnProjectOpen counts only as long as automaticallyCheckForChanges is absent.
    // Where both are stored, the latter decides, even when it says false.
    EXPECT_TRUE(Controller::isAutomaticCheckTurnedOnForSettingsDict({{checkForChangesOnProjectOpen, true}}));
    EXPECT_FALSE(Controller::isAutomaticCheckTurnedOnForSettingsDict(
        {{checkForChangesOnProjectOpen, true}, {automaticallyCheckForChanges, false}}));
    // Empty settings mean no check, although a sheet that loads a project without settings shows
    // the check as turned on.
    EXPECT_FALSE(Controller::isAutomaticCheckTurnedOnForSettingsDict({}));
    EXPECT_TRUE(Controller::isAutomaticCheckTurnedOnForSettingsDict({{automaticallyCheckForChanges, true}}));

    // The extension from the settings comes last in the list, in lower and in upper case, whatever
    // case it was stored in: "Text" gives "text" and "TEXT".
    const QStringList text
        = Controller::acceptableFileTypesForExtensionSettings({{draftPlainTextExtension, u"Text"_qs}});
    EXPECT_EQ(text.mid(text.size() - 2), QStringList({u"text"_qs, u"TEXT"_qs}));
    EXPECT_EQ(Controller::acceptableFileTypesForExtensionSettings({{draftPlainTextExtension, u"md"_qs}}).size(), 12);
}

// The settings of a real project, as the sheet loads and saves them.
class FolderSyncSettingsTest : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        // The shared sync object outlives the test, so the present one is kept before it is
        // replaced and put back in TearDown.
        previousSync = PLMMainDocumentNeighbours::shared().sync;
        PLMProjectSync::setShared(std::make_shared<PLMMobileSyncingController>());
        project.emplace(pathFor(u"Novel.plum"_qs));
        scene = project->add(project->draft, PLMBinderDocument::TextType, u"Scene"_qs, u"Words."_qs);
        // The project has to be on disk before the next line, because the document is opened from
        // its path.
        project->write();
        document = open(project->path);
        // A fatal failure here skips the test body, but TearDown still runs. By then previousSync
        // has been set, so restoring it works in that case too.
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        // The controller has not loaded anything yet. Each test calls loadSettings itself when it
        // needs to.
        controller = std::make_unique<Controller>(makeFolderSyncProject(*document));
        settingsFolder = document->userSettingsFolderPath();
    }

    void TearDown() override
    {
        PLMProjectSync::setShared(previousSync);
        ProjectDocumentTest::TearDown();
    }

    QString settingsFile() const { return Controller::settingsFilePathForSettingsFolder(settingsFolder); }

    std::optional<documenttest::ProjectBuilder> project;
    // This is the builder's item. The tests take only its unique ID from it, to address the scene
    // in the opened document.
    PLMBinderDocumentPointer scene;
    std::shared_ptr<PLMMainDocument> document;
    std::unique_ptr<Controller> controller;
    QString settingsFolder;
    std::shared_ptr<PLMProjectSync> previousSync;
};

TEST_F(FolderSyncSettingsTest, AProjectNeverSetUpShowsTheDefaultsAndSavesThemReadably)
{
    REQUIRE_TOOL("xmllint");
    // Without a settings file there is no map at all, not an empty one, so the values checked
    // below are the sheet's own defaults.
    EXPECT_FALSE(Controller::syncSettingsForSettingsFolder(settingsFolder));
    controller->loadSettings();
    EXPECT_TRUE(controller->syncsWithExternalFolder());
    EXPECT_TRUE(controller->syncsDraftFolder());
    EXPECT_FALSE(controller->syncsOtherTextFiles());
    EXPECT_TRUE(controller->usesFileNumbering());
    EXPECT_TRUE(controller->takesSnapshots());
    EXPECT_TRUE(controller->automaticallyCheckForChanges());
    EXPECT_EQ(controller->draftFileFormat(), Controller::RTF);
    EXPECT_EQ(controller->otherFileFormat(), Controller::RTF);
    EXPECT_EQ(controller->draftPlainTextExtension(), u"txt"_qs);
    EXPECT_EQ(controller->selectedDestinationUUID(), project->research->uniqueID());
    EXPECT_EQ(controller->syncButtonTitle(), u"Save"_qs) << "no folder yet";

    const QString folder = pathFor(u"Sync"_qs);
    QDir().mkpath(folder);
    controller->setFolderPath(folder);
    controller->setOtherFileFormat(Controller::Fountain);
    // The extension is emptied on purpose: saving has to fill it in from the Fountain format
    // chosen just before.
    controller->setOtherPlainTextExtension(QString());
    ASSERT_TRUE(controller->saveSettings());
    const testtools::ToolResult lint = testtools::runTool(u"xmllint"_qs, {u"--noout"_qs, settingsFile()});
    EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
    const std::optional<QVariantMap> read = Controller::syncSettingsForSettingsFolder(settingsFolder);
    ASSERT_TRUE(read);
    using namespace PLMFolderSyncKeys;
    EXPECT_EQ(read->value(folderPath).toString(), folder);
    // The relative path starts from the folder that holds the project. Novel.plum and Sync lie
    // side by side, so it is just "Sync".
    EXPECT_EQ(read->value(folderRelPath).toString(), u"Sync"_qs);
    EXPECT_EQ(read->value(otherPlainTextExtension).toString(), u"fountain"_qs) << "the format's own extension";
    // The format is stored as its number, so changing the enum's values would change the meaning
    // of settings already on disk.
    EXPECT_EQ(read->value(otherFileFormat).toULongLong(), 3u);
    EXPECT_TRUE(read->value(enabled).toBool());
    EXPECT_FALSE(read->value(syncsOtherTextFiles).toBool());
    EXPECT_EQ(read->value(importDestinationUUID).toString(), project->research->uniqueID());

    // Written and read back, the settings stay the same.
    Controller again(makeFolderSyncProject(*document));
    // A new controller shares no fields with the first, so what it saves shows whether loading
    // kept every stored value.
    again.loadSettings();
    ASSERT_TRUE(again.saveSettings());
    EXPECT_EQ(Controller::syncSettingsForSettingsFolder(settingsFolder), read);
    EXPECT_EQ(again.syncButtonTitle(), u"Sync"_qs);
}

TEST_F(FolderSyncSettingsTest, ASaveOntoAFullDiskNamesTheDiskAndKeepsTheOldSettings)
{
    // The test has two roles. The ordinary run goes past this block and starts the test again by
    // name; that second run, with the full disk in place, comes in here.
    if (testtools::isFullDiskRun()) {
        alerts.clear();
        // The value is 20000 characters long, far more than the old settings, so the new file
        // cannot simply fit into their space.
        EXPECT_FALSE(Controller::saveSettings_forSettingsFolder(
            QVariantMap {{u"Notes"_qs, QString(20000, u'x')}}, testtools::fullDiskFolder()));
        ASSERT_EQ(alerts.size(), 1);
        const QString said = alerts.last().text;
        EXPECT_TRUE(said.contains(u"because the disk is full"_qs)) << said.toStdString();
        EXPECT_FALSE(said.contains(u"permissions"_qs)) << said.toStdString();
        // Without this return the inner run would go on to start yet another run of itself.
        return;
    }
    const QString disk = pathFor(u"disk"_qs);
    ASSERT_TRUE(QDir().mkpath(disk));
    const QString settings = Controller::settingsFilePathForSettingsFolder(disk);
    // These bytes need not be valid settings, since they are only compared afterwards.
    documenttest::writeBytes(settings, "the old settings");
    // The string must match the name of this test, so renaming the test means changing it here
    // too.
    EXPECT_TRUE(testtools::fullDiskRunPasses(
        u"FolderSyncSettingsTest.ASaveOntoAFullDiskNamesTheDiskAndKeepsTheOldSettings"_qs, disk, 1024));
    // The failed save must leave the former file whole, neither emptied nor half overwritten.
    EXPECT_EQ(documenttest::readBytes(settings), QByteArray("the old settings"));
}

TEST_F(FolderSyncSettingsTest, AnOlderPropertyListIsConvertedOnceAndRemoved)
{
    REQUIRE_TOOL("python3");
    for (const char* format : {"FMT_XML", "FMT_BINARY"}) {
        const QString older = QDir(settingsFolder).filePath(u"folder-sync.plist"_qs);
        // The first pass leaves a converted file behind. It has to go, or the second pass would
        // find settings without converting the binary list.
        QFile::remove(settingsFile());
        // Python writes the list, so the reader is tried on files that the application did not
        // produce, once as XML and once as binary.
        const QString script = QStringLiteral(
            "import plistlib,sys\n"
            "plistlib.dump({'folderPath': '/tmp/Elsewhere', 'syncsDraftFolder': True, 'draftFileFormat': 0,\n"
            "  'checkForChangesOnProjectOpen': True, 'deletedDocMappedIDs': [4, 9]},\n"
            "  open(sys.argv[1], 'wb'), fmt=plistlib.%1)\n")
                                   .arg(QLatin1String(format));
        // After "-c" and the script, the next argument is sys.argv[1], the path the script opens.
        const testtools::ToolResult written = testtools::runTool(u"python3"_qs, {u"-c"_qs, script, older});
        ASSERT_EQ(written.exitCode, 0) << written.standardError.toStdString();
        const std::optional<QVariantMap> read = Controller::syncSettingsForSettingsFolder(settingsFolder);
        ASSERT_TRUE(read) << format;
        EXPECT_FALSE(QFileInfo::exists(older)) << format;
        EXPECT_TRUE(QFileInfo::exists(settingsFile())) << format;
        EXPECT_EQ(read->value(PLMFolderSyncKeys::folderPath).toString(), u"/tmp/Elsewhere"_qs);
        // The list holds only checkForChangesOnProjectOpen, so this relies on that key standing in
        // for the missing one.
        EXPECT_TRUE(Controller::isAutomaticCheckTurnedOnForSettingsDict(*read));
        EXPECT_EQ(read->value(PLMFolderSyncKeys::deletedDocMappedIDs).toList().size(), 2);
        // The property list is gone by now, so this second read can only come from the converted
        // file.
        EXPECT_EQ(Controller::syncSettingsForSettingsFolder(settingsFolder), read) << "the converted file serves";
    }
}

TEST_F(FolderSyncSettingsTest, NumbersOfDeletedItemsStayTakenUntilARunUsesThem)
{
    controller->loadSettings();
    controller->updateSyncMapInfo();
    EXPECT_EQ(controller->nextSyncNumber(), 0) << "an empty map gives out 0 first";
    const PLMBinderDocumentPointer second
        = document->binderController()->preparedNewTextDocumentWithTitle(u"Second"_qs);
    document->binderController()->insertBinderDocument_inParent_atIndex(
        second, document->binderController()->draftFolder(), -1);
    document->setExternalFolderSyncID_forBinderUniqueID(0, scene->uniqueID());
    document->setExternalFolderSyncID_forBinderUniqueID(4, second->uniqueID());
    // No item in the binder has this ID. Its number lies below the top one and so does not affect
    // the result.
    document->setExternalFolderSyncID_forBinderUniqueID(2, u"gone"_qs);
    // The next number comes from what this call gathers, so it has to run again after the map has
    // changed.
    controller->updateSyncMapInfo();
    // It is one more than the highest number, 4 + 1. The gaps at 1 and 3 are not filled.
    EXPECT_EQ(controller->nextSyncNumber(), 5);
    ASSERT_TRUE(controller->saveSettings());

    // Deleting items without numbers changes nothing; deleting the top-numbered one keeps its number taken.
    const QByteArray before = readFile(settingsFile());
    // The ID is not in the map, so there is no number to keep and the file must stay the same byte
    // for byte.
    Controller::recordDeletedDocumentUniqueIDs_folderSyncMap_settingsFolder(
        {u"unnumbered"_qs}, document->externalFolderSyncIDMap(), settingsFolder);
    EXPECT_EQ(readFile(settingsFile()), before);
    // The deletion removes the map entry and records its number in the settings file. The first
    // controller loaded its values earlier, so a new one is made to read the 4.
    document->deleteBinderDocumentsCompletely({second});
    EXPECT_FALSE(document->externalFolderSyncIDForBinderUniqueID(second->uniqueID()));
    Controller sheet(makeFolderSyncProject(*document));
    sheet.loadSettings();
    EXPECT_EQ(sheet.deletedDocMappedIDs(), QList<qint64>({4}));
    sheet.updateSyncMapInfo();
    // The map alone no longer reaches 4, so the 5 comes from the recorded number. Reusing 4 could
    // tie a file still named "[4]" to the wrong item.
    EXPECT_EQ(sheet.nextSyncNumber(), 5) << "4 is not given out again";
    // Saving from the sheet keeps the numbers for the next run.
    ASSERT_TRUE(sheet.saveSettings());
    Controller later(makeFolderSyncProject(*document));
    later.loadSettings();
    EXPECT_EQ(later.deletedDocMappedIDs(), QList<qint64>({4}));
}

} // namespace
