// The folder sync sheet on the project window and the project's folder sync commands.
#include "FolderSyncTestSupport.h"
#include "app/syncsheets/PLMFolderSyncSheetController.h"
#include "app/syncsheets/PLMMobileSyncingController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/NotificationCenter.h"

#include "support/DisplayRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Controller = PLMFolderSyncSheetController;

// Each test starts with a project of one scene open in a visible window and an empty Sync folder
// beside it that the project does not know yet. Panel choices and alert answers are set in advance
// by the tests, and beeps are counted instead of sounded.
class FolderSyncSheetTest : public FolderSyncTest {
protected:
    void SetUp() override
    {
        FolderSyncTest::SetUp();
        // The sheet is installed before the project is opened, and TearDown undoes it with
        // setFolderSyncMaker(nullptr).
        Controller::install();
        // The call hands back the former handler. It must be restored, because the lambda holds
        // `this` and would otherwise outlive the fixture.
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
        documenttest::ProjectBuilder project(pathFor(u"Novel.plum"_qs));
        // Only the ID is kept, since the builder ends with this function. The ID also finds the
        // scene again after the project has been closed and reopened.
        sceneID = project.add(project.draft, PLMBinderDocument::TextType, u"Scene"_qs, u"A night of storms."_qs)
                      ->uniqueID();
        project.write();
        document = open(project.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        window = document->mainWindowController()->window();
        ASSERT_TRUE(window);
        window->show();
        folder = pathFor(u"Sync"_qs);
        QDir().mkpath(folder);
    }

    void TearDown() override
    {
        // A failed assertion can leave a test while the Option key is still simulated, so the
        // provider is reset here in every case.
        Controller::setModifierFlagsProvider(nullptr);
        // The document can be empty here, either because SetUp failed or because the test closed
        // and reset it itself. Otherwise it is closed while the sheet maker and the beep handler
        // are still in place.
        if (document)
            document->close();
        document.reset();
        setFolderSyncMaker(nullptr);
        platform::setBeepHandler(previousBeep);
        FolderSyncTest::TearDown();
    }

    // The controller is fetched anew each time, because a reopened document brings its own.
    Controller& sheet() const { return *dynamic_cast<Controller*>(document->folderSyncingController()); }
    bool sheetIsShown() const { return platform::Sheets::attachedSheet(window) == sheet().window(); }
    // Hidden buttons are passed over, so a button of the same title on another pane is not taken
    // for the one the user sees. A null result means that no such button shows, which the tests
    // use to check titles as well.
    QPushButton* button(const QString& title) const
    {
        for (QPushButton* candidate : sheet().window()->findChildren<QPushButton*>()) {
            if (candidate->text() == title && candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }
    // Sets up the folder through the sheet, as the user does, and closes it with "Save".
    void setUpFolder()
    {
        document->runCommand(platform::CommandId {u"syncWithExternalFolder"}, nullptr);
        // The choice has to be set before chooseFolder, which takes it as the user's answer.
        savePanelChoice = folder;
        sheet().chooseFolder();
        // With Option held, syncOrClose only saves and closes. Without it the folder would be
        // synced here already, and the tests could not start from a folder that is set up but
        // empty.
        Controller::setModifierFlagsProvider([] { return quint64(platform::ModifierFlag::Option); });
        sheet().syncOrClose();
        // If the key stayed down, later calls would save instead of syncing.
        Controller::setModifierFlagsProvider(nullptr);
    }
    bool validates(const platform::CommandId& action) const
    {
        platform::MenuItemState item;
        return document->commandEnabled(action, item);
    }
    void screenshot(const QString& name) const
    {
        // Pending layout and paint events are handled first, so that the picture shows the pane as
        // it now stands.
        QCoreApplication::processEvents();
        sheet().window()->grab().save(testtools::screenshotPath(name));
    }

    std::function<void()> previousBeep;
    // The window belongs to the document's window controller, so a test that reopens the project
    // must fetch this pointer again.
    QWidget* window = nullptr;
    QString folder;
    QString sceneID;
    int beeps = 0;
};

TEST_F(FolderSyncSheetTest, SettingUpAndSyncingFromTheSheetOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The immediate sync needs a folder that is set up, while the command that opens the sheet is
    // available without one.
    EXPECT_FALSE(validates(platform::CommandId {u"orderFrontFolderSyncingSheetAndSyncImmediately"}))
        << "not set up yet";
    EXPECT_TRUE(validates(platform::CommandId {u"syncWithExternalFolder"}));
    document->runCommand(platform::CommandId {u"syncWithExternalFolder"}, nullptr);
    ASSERT_TRUE(sheetIsShown());
    EXPECT_EQ(sheet().currentPane(), Controller::Pane::Sync);
    ASSERT_TRUE(button(u"Save"_qs)) << "no folder yet";

    savePanelChoice = folder;
    sheet().chooseFolder();
    EXPECT_EQ(sheet().folderPath(), folder);
    ASSERT_TRUE(button(u"Sync"_qs));
    // Holding Alt (the Option key) turns the button into "Save".
    Controller::setModifierFlagsProvider([] { return quint64(platform::ModifierFlag::Option); });
    // No real key is pressed, so this notification has to tell the sheet to look at the modifiers
    // again.
    platform::NotificationCenter::defaultCenter().post(u"PLMFlagsDidChangeNotification"_qs, nullptr);
    EXPECT_TRUE(button(u"Save"_qs));
    screenshot(u"folder-sync-save.png"_qs);
    Controller::setModifierFlagsProvider(nullptr);
    platform::NotificationCenter::defaultCenter().post(u"PLMFlagsDidChangeNotification"_qs, nullptr);
    QPushButton* sync = button(u"Sync"_qs);
    ASSERT_TRUE(sync);
    screenshot(u"folder-sync-settings.png"_qs);

    // The sync runs within the click: the next line expects the Complete pane without waiting for
    // anything.
    QTest::mouseClick(sync, Qt::LeftButton);
    EXPECT_EQ(sheet().currentPane(), Controller::Pane::Complete);
    // "1" is the place of the only scene in a draft of one, and "[0]" is the first number an empty
    // map gives out. RTF is the default format.
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(u"Draft/1 Scene [0].rtf"_qs)));
    QPushButton* ok = button(u"OK"_qs);
    ASSERT_TRUE(ok);
    screenshot(u"folder-sync-complete.png"_qs);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(sheetIsShown());
    EXPECT_TRUE(validates(platform::CommandId {u"orderFrontFolderSyncingSheetAndSyncImmediately"}));
}

TEST_F(FolderSyncSheetTest, ChangesInTheFolderAreOfferedWhenTheProjectOpensOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    setUpFolder();
    // This first sync writes the file that the test later makes look changed.
    document->runCommand(platform::CommandId {u"orderFrontFolderSyncingSheetAndSyncImmediately"}, nullptr);
    const QString file = QDir(folder).filePath(u"Draft/1 Scene [0].rtf"_qs);
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(sheetIsShown()) << "the immediate sync closes its sheet";
    // The file is dated 60 seconds after the scene's own time, so it counts as changed outside
    // without a wait for the clock and without new content.
    JXFileManagerAdditions::setModificationDate_forPath(
        document->mainFileModifiedDateForBinderDocument(document->binderDocumentForUniqueID(sceneID)).addSecs(60),
        file);

    // Closed and opened again, the project offers the sync once its window has become main.
    bool closes = false;
    // The answer arrives through the callback before the call returns, so `closes` can be checked
    // on the next line.
    document->canCloseDocument([&closes](bool shouldClose) { closes = shouldClose; });
    ASSERT_TRUE(closes);
    document->close();
    document.reset();
    document = open(pathFor(u"Novel.plum"_qs));
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    // The former pointer belonged to the closed document, and sheetIsShown would go on using it.
    window = document->mainWindowController()->window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // What the application tells of the window it activated.
    platform::NotificationCenter::defaultCenter().post(platform::WindowDidBecomeMainNotification, window);
    // The offer does not come at once. The loop lets events run in steps of 50 ms, stops as soon
    // as a sheet is attached, and gives up after 10000 ms so that a missing sheet fails the test
    // instead of hanging it.
    for (int waited = 0; !platform::Sheets::attachedSheet(window) && waited < 10000; waited += 50)
        QTest::qWait(50);
    ASSERT_TRUE(sheetIsShown());
    EXPECT_EQ(sheet().currentPane(), Controller::Pane::ExternalChanges);
    EXPECT_TRUE(sheet().changesDetectedText().contains(u"'"_qs + folder + u"'"_qs));
    screenshot(u"folder-sync-changes.png"_qs);
    QPushButton* ok = button(u"OK"_qs);
    ASSERT_TRUE(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    // Accepting the offer does not sync yet. The settings come first, so a second click on "Sync"
    // is needed to start the run.
    EXPECT_EQ(sheet().currentPane(), Controller::Pane::Sync) << "first to the settings";
    QTest::mouseClick(button(u"Sync"_qs), Qt::LeftButton);
    EXPECT_EQ(sheet().currentPane(), Controller::Pane::Complete);
    QTest::mouseClick(button(u"OK"_qs), Qt::LeftButton);
    EXPECT_FALSE(sheetIsShown());
}

TEST_F(FolderSyncSheetTest, AVanishedFolderEndsTheSheetAndIsNotLookedForAgainOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    setUpFolder();
    // A folder that is gone, stored without a relative path that could find it elsewhere.
    const QString settingsFolder = document->userSettingsFolderPath();
    std::optional<QVariantMap> settings = Controller::syncSettingsForSettingsFolder(settingsFolder);
    ASSERT_TRUE(settings);
    // With the relative path left in, the folder could still be looked for beside the project.
    // Only the absolute path remains, and it leads nowhere once the folder is removed.
    settings->remove(PLMFolderSyncKeys::folderRelPath);
    ASSERT_TRUE(Controller::saveSettings_forSettingsFolder(settings, settingsFolder));
    ASSERT_TRUE(QDir(folder).removeRecursively());

    // Validating the command reads only.
    const QByteArray stored = readFile(Controller::settingsFilePathForSettingsFolder(settingsFolder));
    // The command stays enabled though the folder is gone, because a folder is still stored in the
    // settings. The loss is reported when the command runs.
    EXPECT_TRUE(validates(platform::CommandId {u"orderFrontFolderSyncingSheetAndSyncImmediately"}));
    EXPECT_EQ(readFile(Controller::settingsFilePathForSettingsFolder(settingsFolder)), stored);

    alerts.clear();
    document->runCommand(platform::CommandId {u"orderFrontFolderSyncingSheetAndSyncImmediately"}, nullptr);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, u"The external folder selected for syncing is invalid."_qs);
    EXPECT_FALSE(sheetIsShown()) << "the sheet ends";
    EXPECT_FALSE(platform::Sheets::attachedSheet(window));
    // The failed run has turned off the automatic check in the settings file, which is why the
    // check below stays silent.
    EXPECT_FALSE(Controller::isAutomaticCheckTurnedOnForSettingsDict(
        *Controller::syncSettingsForSettingsFolder(settingsFolder)));
    // The alert from the run is dropped, so the last expectation counts only what the check itself
    // raises.
    alerts.clear();
    document->checkForExternalSyncFolderChanges();
    EXPECT_FALSE(sheetIsShown());
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(FolderSyncSheetTest, ClearAndDisassociateThenSaveEmptiesTheMap)
{
    setUpFolder();
    // The sync fills the map. Without numbers in it, neither way of clearing could be told from
    // the other.
    document->runCommand(platform::CommandId {u"orderFrontFolderSyncingSheetAndSyncImmediately"}, nullptr);
    ASSERT_FALSE(document->externalFolderSyncIDMap().isEmpty());

    // "Clear Only" keeps the numbers.
    document->runCommand(platform::CommandId {u"syncWithExternalFolder"}, nullptr);
    // The answers go by button order: the first is "Clear Only", the second "Clear and
    // Disassociate".
    alertAnswers = {platform::AlertFirstButtonReturn};
    sheet().clearFolder();
    EXPECT_EQ(sheet().syncButtonTitle(), u"Save"_qs);
    // No Option key is needed here: with the folder cleared the button is already "Save", so this
    // stores the settings and closes the sheet.
    sheet().syncOrClose();
    EXPECT_FALSE(document->externalFolderSyncIDMap().isEmpty());

    document->runCommand(platform::CommandId {u"syncWithExternalFolder"}, nullptr);
    alertAnswers = {platform::AlertSecondButtonReturn};
    sheet().clearFolder();
    ASSERT_EQ(alerts.last().buttons, QStringList({u"Clear Only"_qs, u"Clear and Disassociate"_qs, u"Cancel"_qs}));
    // Saving the project at this point clears its changed state, so hasChanges below can only come
    // from the emptied map.
    ASSERT_TRUE(document->saveProjectIfNecessary());
    sheet().syncOrClose();
    EXPECT_TRUE(document->externalFolderSyncIDMap().isEmpty());
    EXPECT_TRUE(document->hasChanges());
    EXPECT_FALSE(sheetIsShown());
    EXPECT_FALSE(validates(platform::CommandId {u"orderFrontFolderSyncingSheetAndSyncImmediately"}))
        << "no folder any more";
    // The command is run although it is disabled. With no folder to sync it must answer with a
    // single beep and nothing more.
    document->runCommand(platform::CommandId {u"orderFrontFolderSyncingSheetAndSyncImmediately"}, nullptr);
    EXPECT_EQ(beeps, 1);
}

TEST_F(FolderSyncSheetTest, ClosingTheProjectBringsTheFolderUpToDate)
{
    setUpFolder();
    document->runCommand(platform::CommandId {u"orderFrontFolderSyncingSheetAndSyncImmediately"}, nullptr);
    const QString file = QDir(folder).filePath(u"Draft/1 Scene [0].rtf"_qs);
    ASSERT_TRUE(QFileInfo::exists(file));
    // Right after a sync the folder is up to date, so whatever closing writes below comes from the
    // edit that follows.
    EXPECT_FALSE(Controller::mainDocumentNeedsToUpdateExternalFolder(sheet().project()));

    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(sceneID);
    document->mainTextStorageForBinderDocument(scene)->setAttributedString(
        platform::AttributedString(u"A morning of calm."_qs));
    // The text was set in code and not typed, so the change is reported to the document by hand.
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, 1, false);
    bool closes = false;
    document->canCloseDocument([&closes](bool shouldClose) { closes = shouldClose; });
    EXPECT_TRUE(closes);
    document->close();
    // The document is gone before the file is read, so the text found there is what closing left
    // on disk.
    document.reset();
    // Plain ASCII text stands unescaped in RTF, so the sentence can be searched for in the raw
    // bytes.
    EXPECT_TRUE(readFile(file).contains("A morning of calm.")) << readFile(file).toStdString();
}

} // namespace
