#pragma once

#include "framework/AppKitExport.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QTemporaryDir;
class QWidget;

// Runs one outside program to its end from the main thread: the program and an argument list (no shell line
// is made here), both output pipes drained as they fill so that neither can stall the child, and a private
// temporary folder (mode 0700) for the files handed to it. Meanwhile the windows keep painting while clicks
// and keys wait in the queue; after a moment a Cancel button shows, and Cancel ends that child by its pid.
class JX_EXPORT JXProcessRunner {
public:
    struct Result {
        bool started = false;
        bool cancelled = false;
        bool crashed = false;
        int exitCode = -1;
        QByteArray standardOutput;
        QByteArray standardError;
        QString errorString; // why the program did not start
        bool succeeded() const { return started && !cancelled && !crashed && exitCode == 0; }
    };

    JXProcessRunner();
    ~JXProcessRunner();
    JXProcessRunner(JXProcessRunner&&) noexcept;
    JXProcessRunner& operator=(JXProcessRunner&&) noexcept;

    QString program;
    QStringList arguments;
    QString workingDirectory;
    // The child's environment; the program's own when empty.
    QProcessEnvironment environment;
    // Written to the child's standard input, which is closed then (at once when this is empty).
    QByteArray standardInput;
    // What the Cancel panel says, and its parent window.
    QString waitingMessage;
    QWidget* parentWindow = nullptr;
    // How long the child runs before Cancel is offered.
    int cancelDelayMilliseconds = 2000;

    // A folder only this user can enter, made at first use and removed with the runner.
    QString privateTemporaryFolder();
    Result run();
    // Runs the programs side by side, at most maximumRunning at a time (at least one), and answers their results
    // in the runners' order; otherwise as run(), the Cancel panel (the first runner's message and window)
    // ending every child still running. A runner not started for the Cancel is answered cancelled.
    static std::vector<Result> runTogether(std::vector<JXProcessRunner>& runners, int maximumRunning);

    // Called with the Cancel button when it shows (tests press it).
    static void setCancelButtonShownHook(std::function<void(QAbstractButton&)> hook);

private:
    std::unique_ptr<QTemporaryDir> m_temporaryFolder;
};
