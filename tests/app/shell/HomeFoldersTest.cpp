// What the program keeps under the user's home: one settings folder and one cache folder named after it, its
// data folder with the logs inside; what earlier versions left in doubled folders is moved into place on the
// first start without replacing anything.

#include "support/TemporaryFolder.h"

#include "app/shell/PLMHomeFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class HomeFolders : public TemporaryFolderTest {
protected:
    QStringList filesBelow(const QString& folder) const
    {
        QStringList files;
        QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (entries.hasNext())
            files.append(QDir(folder).relativeFilePath(entries.next()));
        files.sort();
        return files;
    }

    // The program from the build tree with a home of its own and no XDG folders named: everything it keeps
    // goes below `home`.
    QByteArray runProgramWithHome(const QString& home) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("PLM_BINARY_DIR") + QStringLiteral("/bin/Plumener"),
            {QStringLiteral("--quit-after-launch")});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput() + process.readAllStandardError();
    }
};

} // namespace

TEST_F(HomeFolders, AnEarlierFolderIsMergedIntoPlaceWithoutReplacingAFile)
{
    const QString to = pathFor(QStringLiteral("config/Plumener"));
    const QString from = to + QStringLiteral("/Plumener");
    writeFile(QStringLiteral("config/Plumener/Plumener/UserDefaults.plist"), "earlier settings");
    writeFile(QStringLiteral("config/Plumener/Plumener/Layouts/Wide.plist"), "earlier layout");
    writeFile(QStringLiteral("config/Plumener/Plumener/Layouts/Narrow.plist"), "earlier narrow");
    writeFile(QStringLiteral("config/Plumener/Plumener/.hidden"), "dot file");
    writeFile(QStringLiteral("config/Plumener/Layouts/Narrow.plist"), "newer narrow");

    const QStringList left = PLMHomeFolders::moveIntoPlace(from, to);

    EXPECT_EQ(left, QStringList {from + QStringLiteral("/Layouts/Narrow.plist")});
    EXPECT_EQ(readFile(to + QStringLiteral("/UserDefaults.plist")), "earlier settings");
    EXPECT_EQ(readFile(to + QStringLiteral("/Layouts/Wide.plist")), "earlier layout");
    EXPECT_EQ(readFile(to + QStringLiteral("/.hidden")), "dot file");
    // The file of the same name already in place wins; the earlier one stays where it was, nothing else does.
    EXPECT_EQ(readFile(to + QStringLiteral("/Layouts/Narrow.plist")), "newer narrow");
    EXPECT_EQ(filesBelow(from), QStringList {QStringLiteral("Layouts/Narrow.plist")});
}

TEST_F(HomeFolders, AnEmptiedEarlierFolderIsRemovedAndAFailedMoveLeavesEverythingInPlace)
{
    const QString to = pathFor(QStringLiteral("cache/Plumener"));
    writeFile(QStringLiteral("cache/Plumener/Plumener/Tutorial/Tutorial.plum.zip"), "zip");
    EXPECT_TRUE(PLMHomeFolders::moveIntoPlace(to + QStringLiteral("/Plumener"), to).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(to + QStringLiteral("/Plumener")));
    EXPECT_EQ(filesBelow(to), QStringList {QStringLiteral("Tutorial/Tutorial.plum.zip")});

    // The place is a file: nothing can be moved there, and nothing is lost.
    const QString blocked = writeFile(QStringLiteral("blocked/Plumener"), "a file in the way");
    writeFile(QStringLiteral("earlier/UserDefaults.plist"), "settings");
    const QStringList left = PLMHomeFolders::moveIntoPlace(pathFor(QStringLiteral("earlier")), blocked);
    EXPECT_EQ(left, QStringList {pathFor(QStringLiteral("earlier"))});
    EXPECT_EQ(readFile(pathFor(QStringLiteral("earlier/UserDefaults.plist"))), "settings");
    EXPECT_EQ(readFile(blocked), "a file in the way");

    // An entry named as the earlier folder itself would land on it: it stays.
    writeFile(QStringLiteral("data/Plumener/Plumener/Plumener/note.txt"), "nested");
    const QString data = pathFor(QStringLiteral("data/Plumener"));
    EXPECT_EQ(PLMHomeFolders::moveIntoPlace(data + QStringLiteral("/Plumener"), data),
        QStringList {data + QStringLiteral("/Plumener/Plumener")});
    EXPECT_EQ(readFile(data + QStringLiteral("/Plumener/Plumener/note.txt")), "nested");
}

TEST_F(HomeFolders, OnlyTheProgramsOwnCrashLogsLeaveASharedFolder)
{
    writeFile(QStringLiteral("Logs/DiagnosticReports/Plumener_2026-01-02-101010.crash"), "crash");
    writeFile(QStringLiteral("Logs/DiagnosticReports/Other_2026-01-02-101010.crash"), "not ours");
    const QString to = pathFor(QStringLiteral("Plumener/Logs/DiagnosticReports"));
    EXPECT_TRUE(PLMHomeFolders::moveIntoPlace(
        pathFor(QStringLiteral("Logs/DiagnosticReports")), to, QStringLiteral("Plumener_"))
                    .isEmpty());
    EXPECT_EQ(readFile(to + QStringLiteral("/Plumener_2026-01-02-101010.crash")), "crash");
    EXPECT_EQ(readFile(pathFor(QStringLiteral("Logs/DiagnosticReports/Other_2026-01-02-101010.crash"))), "not ours");
}

TEST_F(HomeFolders, ARunOnAnEmptyHomeKeepsOneFolderEachAndMovesEarlierOnesIntoPlace)
{
    const QString home = pathFor(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    runProgramWithHome(home);
    const QDir homeFolder(home);
    EXPECT_TRUE(QFileInfo(homeFolder.filePath(QStringLiteral(".config/Plumener"))).isDir());
    for (const char* doubled : {".config/Plumener/Plumener", ".cache/Plumener/Plumener",
             ".local/share/Plumener/Plumener", ".local/share/Logs"})
        EXPECT_FALSE(QFileInfo::exists(homeFolder.filePath(QString::fromLatin1(doubled)))) << doubled;
    EXPECT_TRUE(QFileInfo(homeFolder.filePath(QStringLiteral(".local/share/Plumener/Logs/DiagnosticReports"))).isDir());

    // What an earlier version left: its settings and crash logs are found in place after the next start.
    writeFile(QStringLiteral("home/.config/Plumener/Plumener/Earlier.plist"), "earlier");
    writeFile(QStringLiteral("home/.cache/Plumener/Plumener/Pictures/a.png"), "picture");
    writeFile(QStringLiteral("home/.local/share/Logs/DiagnosticReports/Plumener_2026-12-01-120000.crash"), "crash");
    runProgramWithHome(home);
    EXPECT_EQ(readFile(homeFolder.filePath(QStringLiteral(".config/Plumener/Earlier.plist"))), "earlier");
    EXPECT_EQ(readFile(homeFolder.filePath(QStringLiteral(".cache/Plumener/Pictures/a.png"))), "picture");
    EXPECT_EQ(readFile(homeFolder.filePath(
                  QStringLiteral(".local/share/Plumener/Logs/DiagnosticReports/Plumener_2026-12-01-120000.crash"))),
        "crash");
    for (const char* doubled : {".config/Plumener/Plumener", ".cache/Plumener/Plumener", ".local/share/Logs"})
        EXPECT_FALSE(QFileInfo::exists(homeFolder.filePath(QString::fromLatin1(doubled)))) << doubled;
}
