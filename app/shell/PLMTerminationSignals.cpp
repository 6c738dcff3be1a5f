#include "app/shell/PLMTerminationSignals.h"

#include "app/shell/PLMApplication.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The write end of the socket pair, for the signal handler (which may only make async-signal-safe calls).
int signalWriteDescriptor = -1;

void terminationSignalReceived(int)
{
    if (signalWriteDescriptor < 0)
        return;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalWriteDescriptor, &byte, 1);
}

// How often the nested loops are looked at again while they return.
constexpr int unwindPollMs = 50;
// A quit that a project's close sequence cancelled is asked for this many times at most.
constexpr int mostQuitAttempts = 3;

// Each modal window (alert, dialog, panel, sheet) and each open pop-up menu is closed as its Cancel button or
// Escape would close it. A window that refuses to close (or reopens at once) is left to the next look.
void closeModalWindows()
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup) {
            popup->close();
            if (QApplication::activePopupWidget() == popup)
                return;
            continue;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            return;
    }
}

} // namespace

PLMTerminationSignals::PLMTerminationSignals(PLMApplication& application)
    : m_application(application)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_descriptors) != 0) {
        m_descriptors[0] = m_descriptors[1] = -1;
        return;
    }
    signalWriteDescriptor = m_descriptors[0];
    m_notifier = new QSocketNotifier(m_descriptors[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(m_descriptors[1], &byte, 1);
        signalReceived();
    });
    struct sigaction action { };
    action.sa_handler = terminationSignalReceived;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

PLMTerminationSignals::~PLMTerminationSignals()
{
    struct sigaction action { };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
    signalWriteDescriptor = -1;
    for (const int descriptor : m_descriptors) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

void PLMTerminationSignals::mainEventLoopWillStart()
{
    QTimer::singleShot(0, this, [this] {
        m_mainEventLoopRunning = true;
        if (m_requested)
            scheduleEnd();
    });
}

void PLMTerminationSignals::signalReceived()
{
    m_requested = true;
    endOnceUnwound();
}

void PLMTerminationSignals::scheduleEnd()
{
    if (m_endScheduled)
        return;
    m_endScheduled = true;
    QTimer::singleShot(unwindPollMs, this, [this] {
        m_endScheduled = false;
        endOnceUnwound();
    });
}

void PLMTerminationSignals::endOnceUnwound()
{
    closeModalWindows();
    // The main event loop is loop 1; a higher level is a nested loop whose caller has not yet returned. Before
    // the main loop runs, the launch (and any alert of it) is still on the stack. While the quit runs, an alert
    // of a close sequence is closed in the same way.
    if (!m_mainEventLoopRunning || QThread::currentThread()->loopLevel() > 1 || m_application.isTerminating()) {
        scheduleEnd();
        return;
    }
    // A quit that a close sequence cancelled (its alert closed as Cancel) is asked for again, a few times.
    if (m_quitAttempts >= mostQuitAttempts)
        return;
    ++m_quitAttempts;
    m_application.terminate(nullptr);
    scheduleEnd();
}
