/*
 * A test here passes through a second run of this same executable, started with a gtest filter and
 * with environment variables that name the folder short of space. One route preloads a shim into
 * that child; the other mounts a tmpfs in a namespace of its own and fills it. Both then search
 * the child's gtest output, since an exit code of 0 alone does not show that a test ran.
 */
#include "FullDisk.h"

#include "ExternalTool.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace testtools {

bool isFullDiskRun()
{
    // Also true in the child of smallFileSystemRunPasses, whose script sets the same variable.
    return !qEnvironmentVariable("PLM_FULL_DISK_UNDER").isEmpty();
}

QString fullDiskFolder()
{
    return qEnvironmentVariable("PLM_FULL_DISK_UNDER");
}

QProcessEnvironment fullDiskEnvironment(const QString& folder, qint64 freeBytes, bool killsWhenFull)
{
    QProcessEnvironment child = QProcessEnvironment::systemEnvironment();
    child.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PLM_FULL_DISK_SHIM));
    // The folder must exist already: canonicalFilePath() is empty for a missing path, and
    // isFullDiskRun() would then be false in the child.
    child.insert(QStringLiteral("PLM_FULL_DISK_UNDER"), QFileInfo(folder).canonicalFilePath());
    child.insert(QStringLiteral("PLM_FULL_DISK_FREE"), QString::number(freeBytes));
    if (killsWhenFull)
        child.insert(QStringLiteral("PLM_FULL_DISK_KILLS"), QStringLiteral("1"));
    return child;
}

::testing::AssertionResult fullDiskRunPasses(
    const QString& filter, const QString& folder, qint64 freeBytes, const QMap<QString, QString>& environment)
{
    const QString shim = QStringLiteral(PLM_FULL_DISK_SHIM);
    if (!QFileInfo(shim).isFile())
        return ::testing::AssertionFailure() << "the full-disk shim is missing: " << shim.toStdString();
    QProcessEnvironment child = QProcessEnvironment::systemEnvironment();
    child.insert(QStringLiteral("LD_PRELOAD"), shim);
    child.insert(QStringLiteral("PLM_FULL_DISK_UNDER"), QFileInfo(folder).canonicalFilePath());
    child.insert(QStringLiteral("PLM_FULL_DISK_FREE"), QString::number(freeBytes));
    // The caller's entries go in last, so one with the same name replaces a value set above.
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        child.insert(it.key(), it.value());
    QProcess run;
    run.setProcessEnvironment(child);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!run.waitForStarted())
        return ::testing::AssertionFailure() << "the full-disk run did not start";
    if (!run.waitForFinished(600000)) {
        run.kill();
        run.waitForFinished();
        return ::testing::AssertionFailure() << "the full-disk run did not end:\n" << run.readAll().toStdString();
    }
    const QByteArray output = run.readAll();
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return ::testing::AssertionFailure() << "the full-disk run failed:\n" << output.toStdString();
    // By default gtest exits with 0 even when the filter matches nothing. The text matches a count
    // of exactly one, not 11, so the filter must pick a single test.
    if (!output.contains("[  PASSED  ] 1 test"))
        return ::testing::AssertionFailure() << "the full-disk run ran no test:\n" << output.toStdString();
    if (output.contains("[  SKIPPED ]"))
        return ::testing::AssertionFailure() << "the full-disk run skipped:\n" << output.toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult smallFileSystemRunPasses(const QString& filter, const QString& disk, const QString& output,
    const QByteArray& oldOutput, qint64 freeBytes, int index)
{
    // Beside the disk, not on it, because the tmpfs mounted over disk hides what the folder held.
    const QString old = disk + QStringLiteral("-old");
    QFile oldFile(old);
    if (!oldFile.open(QIODevice::WriteOnly) || oldFile.write(oldOutput) != oldOutput.size())
        return ::testing::AssertionFailure() << "the old output could not be written to " << old.toStdString();
    oldFile.close();
    const qint64 page = 4096;
    // dd is expected to fail once the tmpfs is full, so its result goes unchecked; truncate then
    // gives back $4 bytes of the fill file. Exit codes 97 to 99 tell which step failed, and exec
    // makes the test's exit code the script's.
    const QString script = QStringLiteral("mount -t tmpfs -o size=1m tmpfs \"$1\" || exit 97\n"
                                          "mkdir -p \"$(dirname \"$3\")\" && cp \"$2\" \"$3\" || exit 98\n"
                                          "dd if=/dev/zero of=\"$1/.fill\" bs=4096 2>/dev/null\n"
                                          "truncate -s \"-$4\" \"$1/.fill\" || exit 99\n"
                                          "PLM_SMALL_FILE_SYSTEM=1 PLM_FULL_DISK_UNDER=\"$1\" "
                                          "PLM_FULL_DISK_CASE=\"$5\" exec \"$6\" --gtest_filter=\"$7\"\n");
    // The second "sh" becomes $0, so disk is $1 and the filter $7. Free space is rounded up to
    // pages: 5000 bytes give (5000 + 4095) / 4096 * 4096 = 8192.
    const ToolResult run = runTool(QStringLiteral("unshare"),
        {QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
            script, QStringLiteral("sh"), disk, old, output, QString::number((freeBytes + page - 1) / page * page),
            QString::number(index), QCoreApplication::applicationFilePath(), filter},
        {}, 600000);
    const QByteArray said = run.standardOutput + run.standardError;
    if (!run.started || run.exitCode != 0)
        return ::testing::AssertionFailure() << "the run on a small file system failed (" << run.exitCode << "):\n"
                                             << said.toStdString();
    if (!said.contains("[  PASSED  ] 1 test") || said.contains("[  SKIPPED ]"))
        return ::testing::AssertionFailure() << "the run on a small file system ran no test:\n" << said.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace testtools
