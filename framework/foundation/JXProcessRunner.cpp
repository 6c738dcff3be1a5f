#include "framework/foundation/JXProcessRunner.h"

#include "platform/foundation/ChildProcessTether.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <csignal>
#include <sys/types.h>

namespace {

std::function<void(QAbstractButton&)>& cancelButtonShownHook()
{
    static std::function<void(QAbstractButton&)> hook;
    return hook;
}

} // namespace

JXProcessRunner::JXProcessRunner() = default;
JXProcessRunner::~JXProcessRunner() = default;
JXProcessRunner::JXProcessRunner(JXProcessRunner&&) noexcept = default;
JXProcessRunner& JXProcessRunner::operator=(JXProcessRunner&&) noexcept = default;

void JXProcessRunner::setCancelButtonShownHook(std::function<void(QAbstractButton&)> hook)
{
    cancelButtonShownHook() = std::move(hook);
}

QString JXProcessRunner::privateTemporaryFolder()
{
    if (!m_temporaryFolder) {
        m_temporaryFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/plumener-XXXXXX"));
        if (!m_temporaryFolder->isValid())
            return {};
        // QTemporaryDir makes it 0700 already; say so in case a umask or platform differs.
        QFile::setPermissions(m_temporaryFolder->path(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                | QFileDevice::WriteUser | QFileDevice::ExeUser);
    }
    return m_temporaryFolder->isValid() ? m_temporaryFolder->path() : QString();
}

JXProcessRunner::Result JXProcessRunner::run()
{
    Result result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
        [&] { result.standardOutput += process.readAllStandardOutput(); });
    QObject::connect(&process, &QProcess::readyReadStandardError, &process,
        [&] { result.standardError += process.readAllStandardError(); });

    // The tool and whatever it starts end with this program, also when it is killed.
    platform::ChildProcessTether tether(process);
    process.start();
    if (!process.waitForStarted(-1)) {
        result.errorString = process.errorString();
        return result;
    }
    result.started = true;
    // Written while the loop below runs; a child that reads its input to the end never waits for more.
    if (!standardInput.isEmpty())
        process.write(standardInput);
    process.closeWriteChannel();

    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer offerCancel;
    offerCancel.setSingleShot(true);
    QObject::connect(&offerCancel, &QTimer::timeout, &loop, &QEventLoop::quit);
    offerCancel.start(cancelDelayMilliseconds);
    // First only painting and timers: a click on the window that started the child waits.
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (process.state() != QProcess::NotRunning) {
        // Still running: a modal panel with Cancel takes the clicks now.
        QDialog panel(parentWindow);
        panel.setWindowTitle(platform::localized("Please wait"));
        panel.setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(&panel);
        layout->addWidget(new QLabel(waitingMessage.isEmpty()
                ? platform::localized("Waiting for %1…").arg(QFileInfo(program).fileName())
                : waitingMessage,
            &panel));
        auto* cancel = new QPushButton(platform::localized("Cancel"), &panel);
        layout->addWidget(cancel);
        const qint64 pid = process.processId();
        QObject::connect(cancel, &QPushButton::clicked, &panel, [&] {
            result.cancelled = true;
            // Only this child: its own pid, never a name.
            if (pid > 0 && process.state() != QProcess::NotRunning)
                ::kill(pid_t(pid), SIGTERM);
            // A child already collected may have given its pid to another program: never signal it then.
            if (pid > 0 && process.state() != QProcess::NotRunning && !process.waitForFinished(2000))
                tether.stopGroup();
            loop.quit();
        });
        // Escape or the panel's close box would hide the panel and leave the windows open to clicks while the
        // child runs on: they cancel, as the button does.
        QObject::connect(&panel, &QDialog::rejected, cancel, &QPushButton::click);
        panel.show();
        if (cancelButtonShownHook())
            QTimer::singleShot(0, cancel, [cancel] { cancelButtonShownHook()(*cancel); });
        if (process.state() != QProcess::NotRunning)
            loop.exec();
        panel.hide();
    }
    process.waitForFinished(-1);
    result.standardOutput += process.readAllStandardOutput();
    result.standardError += process.readAllStandardError();
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    return result;
}

std::vector<JXProcessRunner::Result> JXProcessRunner::runTogether(
    std::vector<JXProcessRunner>& runners, int maximumRunning)
{
    std::vector<Result> results(runners.size());
    if (runners.empty())
        return results;
    maximumRunning = std::max(1, maximumRunning);
    std::vector<std::unique_ptr<QProcess>> processes(runners.size());
    std::vector<bool> done(runners.size(), false);
    std::size_t nextToStart = 0, finished = 0;
    int running = 0;
    bool cancelled = false;
    QEventLoop loop;

    const auto collect = [&](std::size_t index) {
        if (done[index])
            return;
        done[index] = true;
        QProcess& process = *processes[index];
        Result& result = results[index];
        result.standardOutput += process.readAllStandardOutput();
        result.standardError += process.readAllStandardError();
        result.crashed = process.exitStatus() == QProcess::CrashExit;
        result.exitCode = process.exitCode();
        --running;
        ++finished;
    };
    std::function<void()> startMore;
    startMore = [&] {
        while (!cancelled && running < maximumRunning && nextToStart < runners.size()) {
            const std::size_t index = nextToStart++;
            JXProcessRunner& runner = runners[index];
            Result& result = results[index];
            processes[index] = std::make_unique<QProcess>();
            QProcess* process = processes[index].get();
            process->setProgram(runner.program);
            process->setArguments(runner.arguments);
            if (!runner.workingDirectory.isEmpty())
                process->setWorkingDirectory(runner.workingDirectory);
            if (!runner.environment.isEmpty())
                process->setProcessEnvironment(runner.environment);
            QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                [&result, process] { result.standardOutput += process->readAllStandardOutput(); });
            QObject::connect(process, &QProcess::readyReadStandardError, process,
                [&result, process] { result.standardError += process->readAllStandardError(); });
            process->start();
            if (!process->waitForStarted(-1)) {
                result.errorString = process->errorString();
                done[index] = true;
                ++finished;
                continue;
            }
            result.started = true;
            ++running;
            QObject::connect(process, &QProcess::finished, &loop, [&, index] {
                collect(index);
                startMore();
            });
            if (!runner.standardInput.isEmpty())
                process->write(runner.standardInput);
            process->closeWriteChannel();
        }
        if (finished == runners.size() || (cancelled && running == 0))
            loop.quit();
    };
    startMore();

    const auto allDone = [&] { return finished == runners.size() || (cancelled && running == 0); };
    JXProcessRunner& first = runners.front();
    QTimer offerCancel;
    offerCancel.setSingleShot(true);
    QObject::connect(&offerCancel, &QTimer::timeout, &loop, &QEventLoop::quit);
    offerCancel.start(first.cancelDelayMilliseconds);
    // First only painting and timers, as in run().
    if (!allDone())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!allDone()) {
        QDialog panel(first.parentWindow);
        panel.setWindowTitle(platform::localized("Please wait"));
        panel.setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(&panel);
        layout->addWidget(new QLabel(first.waitingMessage.isEmpty()
                ? platform::localized("Waiting for %1…").arg(QFileInfo(first.program).fileName())
                : first.waitingMessage,
            &panel));
        auto* cancel = new QPushButton(platform::localized("Cancel"), &panel);
        layout->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, &panel, [&] {
            cancelled = true;
            for (std::size_t index = 0; index < runners.size(); ++index) {
                if (!processes[index]) {
                    results[index].cancelled = true;
                    continue;
                }
                QProcess& process = *processes[index];
                if (done[index] || process.state() == QProcess::NotRunning)
                    continue;
                results[index].cancelled = true;
                // Only these children: their own pids, never a name.
                const qint64 pid = process.processId();
                if (pid > 0)
                    ::kill(pid_t(pid), SIGTERM);
            }
            for (std::size_t index = 0; index < runners.size(); ++index)
                if (processes[index] && !done[index]) {
                    QProcess& process = *processes[index];
                    const qint64 pid = process.processId();
                    // A child already collected may have given its pid to another program: never signal it then.
                    if (pid > 0 && process.state() != QProcess::NotRunning && !process.waitForFinished(2000))
                        ::kill(pid_t(pid), SIGKILL);
                }
            loop.quit();
        });
        QObject::connect(&panel, &QDialog::rejected, cancel, &QPushButton::click);
        panel.show();
        if (cancelButtonShownHook())
            QTimer::singleShot(0, cancel, [cancel] { cancelButtonShownHook()(*cancel); });
        if (!allDone())
            loop.exec();
        panel.hide();
    }
    for (std::size_t index = 0; index < runners.size(); ++index)
        if (processes[index] && !done[index]) {
            processes[index]->waitForFinished(-1);
            collect(index);
        }
    return results;
}
