#include "framework/foundation/JXProcessRunner.h"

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
                ::kill(pid_t(pid), SIGKILL);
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
