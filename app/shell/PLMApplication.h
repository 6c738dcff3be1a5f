#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMApplicationPort.h"
#include "platform/appkit/Application.h"

#include <exception>
#include <functional>

class JXExceptionReporter;
class PLMProjectPort;

// The settings of the reports: the crash-report form's address (https).
inline const QString PLMCrashReportFormAddress = QStringLiteral("PLMCrashReportFormAddress");
inline const QString PLMSupportEmailAddress = QStringLiteral("PLMSupportEmailAddress");

// The program's application object. Besides the platform's application it restarts the autosave delay of
// every open project after each input event, quits by itself after a set time without input (when the
// user asked for that), records at quit which projects were open so that the next launch can reopen them,
// lets Escape leave composition mode, and offers two one-shot suppressions (of the next activation and of
// the next request for the user's attention) that services and imports use so that the program does not
// jump to the front.
//
// Window tab groups: Qt's windows have no native tab groups, so no group ever holds two project windows;
// the recorded groups are always removed and restoring them finds nothing to do.
class PLM_EXPORT PLMApplication : public platform::Application {
public:
    // The tag of the Quit item that stands for the platform's Option-Quit (quit without recording the open
    // projects), since Qt menus have no alternate items.
    static constexpr qint64 QuitAndCloseWindowsTag = 1;

    PLMApplication();
    ~PLMApplication() override;

    // The application object when it is a PLMApplication.
    static PLMApplication* shared();

    // Arms the automatic quit once the interface stands.
    void awakeFromNib();

    // --- One-shot suppressions -----------------------------------------------------------------------------

    void skipNextActivation() { m_skipNextActivation = true; }
    void suppressNextUserAttentionRequest() { m_suppressNextAttention = true; }
    // With flag and a pending skip, does not activate. Clears the skip either way. Answers whether it
    // activated the frontmost window.
    bool activateIgnoringOtherApps(bool flag);
    // Answers 0 without asking when suppressed (the suppression is used up); otherwise asks the window
    // system to draw attention to the frontmost window and answers a request number.
    int requestUserAttention(int type);

    // --- Automatic quit ------------------------------------------------------------------------------------

    void rescheduleAutomaticQuitIfNecessary();
    void autoQuitSettingDidChange();
    bool hasPendingAutomaticQuit() const;

    // --- Quitting ------------------------------------------------------------------------------------------

    // Records the open projects (front to back) after their last save, then quits as the platform does.
    // With Option held (or from the Quit-and-close-windows item) the record is removed instead.
    void terminate(QObject* sender, std::function<void(bool quitting)> completion = {}) override;
    void terminatePlumener(QObject* sender);
    // Quits without any clean-up and without recording the open projects.
    void terminateWithoutUpdatingOpenDocuments();

    void saveDocumentWindowTabsInfo();
    void restoreDocumentWindowTabs();

    // Whether a project is in composition mode, asked by Escape handling and menu validation. Composition
    // mode installs its answer; until then no project is.
    using CompositionModeTest = PLMApplicationPort::CompositionModeTest;
    static void setCompositionModeTest(CompositionModeTest test);
    static bool isInCompositionMode(const PLMProjectPort& document);

    // --- Internal errors and crash reports --------------------------------------------------------------------

    // Shows the internal-error window for an exception that escaped an event or a delayed call, when the
    // preference PLMShowInternalErrorAlerts asks for it (else it is only logged). One window at a time.
    void reportException(const std::exception& exception);
    // The internal-error window is run by this instead of modally (tests).
    using ExceptionReporterRunner = std::function<void(JXExceptionReporter& reporter)>;
    static void setExceptionReporterRunner(ExceptionReporterRunner runner);
    // The settings of the reports: the crash-report form's address, the support address.
    static void registerReportingDefaults();
    static QString supportEmailAddress();
    // Offers the newest crash log of an earlier run for upload (the crash reporter's launch check).
    static void checkForCrashOfPreviousRun();

private:
    // "terminatePlumener" (the Quit items; the title of the Quit-and-close-windows item follows
    // PLMOpensRecentProjectOnLaunch); the platform's "terminate" stays the platform's.
    void registerCommands();
    void inputEventReceived();
    bool interceptEvent(const platform::Event& event);
    void scheduleAutomaticQuit();

    bool m_skipNextActivation = false;
    bool m_suppressNextAttention = false;
    bool m_forgetOpenProjectsAtNextQuit = false;
    int m_lastAttentionRequest = 0;
    bool m_reportingException = false;
    HandlerId m_inputHandler = 0;
    quint64 m_autoQuitObserver = 0;
};
