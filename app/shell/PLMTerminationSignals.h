#pragma once

#include "app/PlumenerExport.h"

#include <QObject>

class PLMApplication;
class QSocketNotifier;

// A request to end the program from outside (SIGTERM as the session ends or a kill without -9, SIGHUP as the
// terminal goes, SIGINT) quits as the Quit command does: every project runs its close sequence, so its work is
// saved and its lock is given up.
//
// The signal handler only writes a byte into a socket pair; the event loop reads it. An alert, panel or sheet
// waiting for its answer would hold the quit for ever (nobody may be there to answer it), so each is closed as
// its Cancel button would close it. The quit itself runs only from the main event loop, once every nested loop
// (an alert's, a dialog's, a panel's) has returned: the code under a nested loop still uses its sheet and its
// project when its alert returns, and closing them beneath it would pull them away.
class PLM_EXPORT PLMTerminationSignals : public QObject {
public:
    explicit PLMTerminationSignals(PLMApplication& application);
    ~PLMTerminationSignals() override;
    PLMTerminationSignals(const PLMTerminationSignals&) = delete;
    PLMTerminationSignals& operator=(const PLMTerminationSignals&) = delete;

    // Whether a signal asked the program to end.
    bool isRequested() const { return m_requested; }
    // Called just before the main event loop starts: from its first turn on a request quits the program. Until
    // then (during the launch) a request only closes the modal windows; the launch's caller ends the program.
    void mainEventLoopWillStart();

private:
    void signalReceived();
    // Closes the modal windows, then quits when the main event loop is the only one running, else looks again
    // shortly (the nested loops return once their windows are closed).
    void endOnceUnwound();
    void scheduleEnd();

    PLMApplication& m_application;
    QSocketNotifier* m_notifier = nullptr;
    int m_descriptors[2] = {-1, -1};
    bool m_requested = false;
    bool m_mainEventLoopRunning = false;
    bool m_endScheduled = false;
    int m_quitAttempts = 0;
};
