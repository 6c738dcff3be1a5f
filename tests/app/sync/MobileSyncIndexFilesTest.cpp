/*
 * Checks how the sync engine settles several index files in one desktop package, so that a single
 * one remains under the package's name. One test lets the engine decide by modification date, the
 * other has the conflicts panel pick an older file. Both go through the same engine call and then
 * inspect the folder. The environment variable, alert presenter and modal hook they replace are
 * process-wide and are put back at the end.
 */
#include "MobileFolderBuilder.h"

#include "support/TemporaryFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The tests share nothing but the temporary folder; each makes its own engine and passes the
// package path with the call.
class MobileSyncIndexFilesTest : public TemporaryFolderTest { };

// Several index files: the newest stays under the package's name, the older ones go to the Trash (a
// private one here, through XDG_DATA_HOME).
TEST_F(MobileSyncIndexFilesTest, TheNewestIndexIsKeptAndTheOthersTrashed)
{
    const QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", pathFor(QStringLiteral("data-home")).toUtf8());
    QDir().mkpath(pathFor(QStringLiteral("data-home")));
    const QString package = pathFor(QStringLiteral("Novel.plum"));
    // The file with the right name is deliberately not the newest, so the date has to decide and
    // not the name.
    const QString named = writeFile(QStringLiteral("Novel.plum/Novel.plumx"), "<PlumenerProject old/>");
    const QString newer = writeFile(QStringLiteral("Novel.plum/Novel 2.plumx"), "<PlumenerProject new/>");
    const QString oldest = writeFile(QStringLiteral("Novel.plum/Novel 3.PLUMX"), "<PlumenerProject oldest/>");
    // All dates derive from one moment. Files written in quick succession could otherwise carry
    // nearly the same date.
    const QDateTime now = QDateTime::currentDateTime();
    JXFileManagerAdditions::setModificationDate_forPath(now.addSecs(-60), named);
    JXFileManagerAdditions::setModificationDate_forPath(now, newer);
    JXFileManagerAdditions::setModificationDate_forPath(now.addSecs(-120), oldest);

    PLMMobileSyncingController engine;
    qint64 count = 0;
    platform::Error error;
    EXPECT_TRUE(engine.checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
        package, true, &count, &error));
    // Counts the files found before the clean-up, including the one with a suffix in capitals.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(QDir(package).entryList(QDir::Files), QStringList({"Novel.plumx"}));
    EXPECT_EQ(readFile(named), "<PlumenerProject new/>");
    const QStringList trashed
        = QDir(pathFor(QStringLiteral("data-home/Trash/files"))).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(trashed, QStringList({"Novel 3.PLUMX", "Novel.plumx"}));

    // With the index under its name, copies of the known side files go too; other files and case variants stay.
    for (const char* name : {"ui.plist", "ui 2.plist", "UI.plist", "ui.xml", "mine.txt", "recents (1).txt"})
        writeFile(QStringLiteral("Novel.plum/Settings/") + QString::fromLatin1(name), "x");
    EXPECT_TRUE(engine.checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
        package, false, &count, &error));
    // "ui 2.plist" goes as a copy of ui.plist, and "recents (1).txt" goes although no recents.txt
    // lies beside it. ui.plist and UI.plist can both exist only on a case-sensitive file system.
    EXPECT_EQ(QDir(package + QStringLiteral("/Settings")).entryList(QDir::Files, QDir::Name),
        QStringList({"UI.plist", "mine.txt", "ui.plist", "ui.xml"}));

    // A null value means the variable was not set, which differs from being set to nothing.
    if (previousDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previousDataHome);
}

} // namespace

#include "app/projectfiles/PLMProjectIndex.h"
#include "app/syncsheets/PLMPlumxConflictsPanelController.h"
#include "platform/appkit/Alert.h"
#include "support/DisplayRun.h"

#include <QCoreApplication>
#include <QDialog>

namespace {

// The panel shows both index files; the user keeps the older one, which then takes the package's name.
TEST_F(MobileSyncIndexFilesTest, ThePanelKeepsAChosenOlderFileOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    const QString package = pathFor(QStringLiteral("Novel.plum"));
    const auto writeIndex = [&](const QString& name, const QString& title, const QDateTime& date) {
        PLMBinderDocumentList binder = MobileFolderBuilder::roots();
        binder.first()->addChild(MobileFolderBuilder::text(title));
        const QString path = writeFile(QStringLiteral("Novel.plum/") + name,
            PLMProjectIndex::mobileProjectXMLDataFromMobileSyncInfo_convertToDesktopFormat(
                MobileFolderBuilder::info(binder), true)
                .value_or(QByteArray()));
        // Follows the write, which would otherwise renew the date.
        JXFileManagerAdditions::setModificationDate_forPath(date, path);
        return path;
    };
    const QDateTime now = QDateTime::currentDateTime();
    // The newest file already has the package's name, so going by date would keep it. "Older
    // Chapter" can win only through the choice in the panel.
    writeIndex(QStringLiteral("Novel.plumx"), QStringLiteral("Newer Chapter"), now);
    writeIndex(QStringLiteral("Novel 2.plumx"), QStringLiteral("Older Chapter"), now.addSecs(-600));
    const platform::Alert::Presenter previous = platform::Alert::setPresenter([](const platform::Alert&) {
        return platform::Alert::Response {platform::AlertFirstButtonReturn, false};
    });
    QStringList shownFiles;
    // Plays the user's part while the panel is up: notes the rows, selects the second and
    // confirms.
    PLMPlumxConflictsPanelController::setModalHook([&](PLMPlumxConflictsPanelController& panel) {
        for (const PLMPlumxConflictsPanelController::Row& row : panel.rows())
            shownFiles.append(row.filename + u':' + QString::number(row.binderCount));
        panel.selectRow(1);
        // Lets the selection be painted before the window is captured.
        QCoreApplication::processEvents();
        panel.window()->grab().save(testtools::screenshotPath(QStringLiteral("plumx-conflicts-panel.png")));
        panel.endPanel(PLMPlumxConflictsPanelController::UseSelected);
    });
    PLMMobileSyncingController engine;
    qint64 count = 0;
    platform::Error error;
    const bool kept = engine.checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
        package, false, &count, &error);
    // The hook refers to local variables and must not outlive them.
    PLMPlumxConflictsPanelController::setModalHook({});
    platform::Alert::setPresenter(previous);
    EXPECT_TRUE(kept) << error.localizedDescription().toStdString();
    // Each binder counts 4 items: three roots and one chapter.
    EXPECT_EQ(shownFiles, QStringList({"Novel:4", "Novel 2:4"}));
    EXPECT_TRUE(readFile(package + QStringLiteral("/Novel.plumx")).contains("Older Chapter"));
    // The trailing star also finds leftovers with something added after the suffix.
    EXPECT_EQ(QDir(package).entryList({QStringLiteral("*.plumx*")}, QDir::Files).size(), 1);
}

} // namespace
