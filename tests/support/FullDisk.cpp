#include "FullDisk.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace testtools {

bool isFullDiskRun()
{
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
    if (!output.contains("[  PASSED  ] 1 test"))
        return ::testing::AssertionFailure() << "the full-disk run ran no test:\n" << output.toStdString();
    if (output.contains("[  SKIPPED ]"))
        return ::testing::AssertionFailure() << "the full-disk run skipped:\n" << output.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace testtools
