/*
 * Turns input, a timer and the quit command into one path that ends in terminate(). An input event
 * first has the open projects reschedule their autosave, then re-arms a single delayed call that
 * quits. Manual and automatic quits both pass through terminate(), which cleans up the projects,
 * stores their paths in the user defaults and only then starts the platform's quit.
 * terminateWithoutUpdatingOpenDocuments() goes round all of that. The observer, the input handler
 * and the delayed call run code that uses this object, so the destructor has to withdraw them.
 */
#include "app/shell/PLMApplication.h"

#include "app/commands/PLMApplicationCommandIds.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMShellPreferences.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextView.h"

#include "platform/appkit/Document.h"
#include <QApplication>
#include <QWidget>

namespace {

// The automatic quit is a delayed perform of the quit command.
const QString& automaticQuitAction = platform::command::terminate.name();
// Posted instead of delivering Escape while a project is in composition mode.
const QString fullScreenShouldCloseNotification = QStringLiteral("_JXFullScreenShouldCloseNotification");

} // namespace

PLMApplication::PLMApplication()
{
    m_autoQuitObserver
        = platform::NotificationCenter::defaultCenter().addObserver(this, PLMAutoQuitSettingsDidChangeNotification,
            nullptr, [this](const platform::Notification&) { autoQuitSettingDidChange(); });
    // Modifier keys are the windows' to announce (through the delegate's updateFlags).
    m_inputHandler = addInputEventHandler([this](const platform::Event&) { inputEventReceived(); });
    setEventInterceptor([this](const platform::Event& event) { return interceptEvent(event); });
    // Captures no pointer and looks the application up at the time of the call, so an exception
    // that arrives while no PLMApplication exists is simply not reported.
    platform::setDelayedCallExceptionHandler([](const std::exception& exception) {
        if (PLMApplication* application = PLMApplication::shared())
            application->reportException(exception);
    });
    registerCommands();
}

PLMApplication::~PLMApplication()
{
    // Without an action name this covers whatever is pending for this object; a quit left waiting
    // would call terminate() on a destroyed application.
    platform::cancelPreviousPerformRequests(this);
    platform::NotificationCenter::defaultCenter().removeObserver(m_autoQuitObserver);
    removeInputEventHandler(m_inputHandler);
    platform::setDelayedCallExceptionHandler({});
}

PLMApplication* PLMApplication::shared()
{
    // Null both before the application exists and when the instance is of another class, so
    // callers have to test the answer.
    return dynamic_cast<PLMApplication*>(platform::Application::instance());
}

void PLMApplication::awakeFromNib()
{
    rescheduleAutomaticQuitIfNecessary();
}

// --- One-shot suppressions -------------------------------------------------------------------------------

bool PLMApplication::activateIgnoringOtherApps(bool flag)
{
    // The skip only holds back a call with flag true. After skipNextActivation(), a call with
    // false uses the skip up and still raises the window, and a following call with true activates
    // as usual.
    const bool skip = flag && m_skipNextActivation;
    m_skipNextActivation = false;
    if (skip)
        return false;
    const QList<QWidget*> windows = orderedWindows();
    if (windows.isEmpty())
        return false;
    windows.first()->raise();
    windows.first()->activateWindow();
    return true;
}

int PLMApplication::requestUserAttention(int)
{
    // Real requests are numbered from 1 by the pre-increment, so 0 can stand for no request: one
    // suppressed call followed by two others answers 0, 1, 2.
    if (m_suppressNextAttention) {
        m_suppressNextAttention = false;
        return 0;
    }
    const QList<QWidget*> windows = orderedWindows();
    // With no window, null makes Qt alert the application's top-level windows in general, and a
    // number is still handed out.
    QApplication::alert(windows.isEmpty() ? nullptr : windows.first());
    return ++m_lastAttentionRequest;
}

// --- Input and automatic quit ------------------------------------------------------------------------------

bool PLMApplication::interceptEvent(const platform::Event& event)
{
    // Option-Escape is let through untouched, as is everything that is not a press of Escape.
    if (event.type != platform::EventType::KeyDown || event.keyCode != platform::KeyCode::Escape
        || (event.modifierFlags & platform::ModifierFlag::Option))
        return false;
    const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    const std::shared_ptr<PLMProjectPort> front
        = controller ? PLMDocumentController::frontmostProject(*controller) : nullptr;
    if (!front || !isInCompositionMode(*front))
        return false;
    const QWidget* window = keyWindow();
    const QWidget* focus = window ? window->focusWidget() : nullptr;
    // Focus may rest on a child of a text view, so the whole parent chain is searched. A text view
    // found there gets Escape itself.
    for (const QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const platform::TextView*>(widget))
            return false;
    }
    if (!platform::UserDefaults::standard().boolForKey(PLMFullScreenEscapeClosesFullScreen))
        return false;
    platform::NotificationCenter::defaultCenter().post(fullScreenShouldCloseNotification, this);
    return true;
}

void PLMApplication::inputEventReceived()
{
    if (const platform::DocumentController* controller = platform::DocumentController::sharedIfExists()) {
        // A copy: a project may close while another saves.
        const std::vector<std::shared_ptr<platform::Document>> documents = controller->documents();
        for (const std::shared_ptr<platform::Document>& document : documents) {
            // Documents that are not projects give null here and are passed over.
            if (auto* project = PLMProjectDocumentPort::projectOf(document.get()))
                PLMProjectSavingPort::of(project)->rescheduleAutosaveIfNeeded();
        }
    }
    rescheduleAutomaticQuitIfNecessary();
}

void PLMApplication::rescheduleAutomaticQuitIfNecessary()
{
    // With the setting off this leaves a pending quit alone; disarming is the work of
    // autoQuitSettingDidChange().
    if (!platform::UserDefaults::standard().boolForKey(PLMEnableAutomaticQuit))
        return;
    scheduleAutomaticQuit();
}

void PLMApplication::autoQuitSettingDidChange()
{
    // Cancels before reading the setting, so that switching it off disarms a quit already waiting.
    platform::cancelPreviousPerformRequests(this, automaticQuitAction);
    if (platform::UserDefaults::standard().boolForKey(PLMEnableAutomaticQuit))
        scheduleAutomaticQuit();
}

void PLMApplication::scheduleAutomaticQuit()
{
    // Cancelling first keeps at most one quit pending, timed from the latest input. A stored
    // period of 30 minutes gives a delay of 1800 seconds.
    platform::cancelPreviousPerformRequests(this, automaticQuitAction);
    const double minutes = double(platform::UserDefaults::standard().integerForKey(PLMAutomaticQuitPeriodInMinutes));
    platform::performAfterDelay(this, automaticQuitAction, {}, minutes * 60, [this] { terminate(nullptr); });
}

bool PLMApplication::hasPendingAutomaticQuit() const
{
    // Finds the request by the same object and action name that scheduleAutomaticQuit() uses; the
    // two must stay alike.
    return platform::hasPendingPerformRequests(this, automaticQuitAction);
}

// --- Quitting ------------------------------------------------------------------------------------------------

void PLMApplication::terminate(QObject* sender, std::function<void(bool quitting)> completion)
{
    // A quit already under way is passed straight on, so the projects are not cleaned up and
    // recorded a second time.
    if (isTerminating()) {
        platform::Application::terminate(sender, std::move(completion));
        return;
    }
    const bool forget = (currentModifierFlags() & platform::ModifierFlag::Option) || m_forgetOpenProjectsAtNextQuit;
    // Cleared as soon as it is read: if this quit is cancelled, the next one records the projects
    // again.
    m_forgetOpenProjectsAtNextQuit = false;

    QStringList paths;
    if (const platform::DocumentController* controller = platform::DocumentController::sharedIfExists()) {
        for (const std::shared_ptr<PLMProjectPort>& project : PLMDocumentController::projectsFrontToBack(*controller)) {
            // Clean-up comes before the path is read, so the record reflects where the project
            // lies afterwards. Projects without a local file are left out.
            PLMDocumentController::cleanUpProjectBeforeClose(*project);
            if (PLMProjectDocumentPort::of(project.get())->platformDocument().fileURL().isLocalFile())
                paths.append(PLMProjectDocumentPort::of(project.get())->platformDocument().fileURL().toLocalFile());
        }
    }
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // With no project open and nothing to forget, an empty list is stored, which differs from
    // removing the key.
    if (forget)
        defaults.removeObject(PLMLastOpenDocuments);
    else
        defaults.setObject(PLMLastOpenDocuments, paths);
    saveDocumentWindowTabsInfo();
    defaults.synchronize();

    // A cancelled quit must tell the projects, since they were already prepared for closing above.
    // They are looked up afresh because some may have closed in the meantime.
    platform::Application::terminate(sender, [completion = std::move(completion)](bool quitting) {
        if (!quitting) {
            if (const platform::DocumentController* controller = platform::DocumentController::sharedIfExists()) {
                for (const std::shared_ptr<PLMProjectPort>& project :
                    PLMDocumentController::projectsFrontToBack(*controller))
                    PLMDocumentController::applicationTerminationWasCancelled(*project);
            }
        }
        // The default completion is empty, and calling an empty std::function throws.
        if (completion)
            completion(quitting);
    });
}

void PLMApplication::terminatePlumener(QObject* sender)
{
    // The flag has to be set before terminate() runs, which reads and clears it.
    if (platform::senderTag(sender) == QuitAndCloseWindowsTag)
        m_forgetOpenProjectsAtNextQuit = true;
    terminate(sender);
}

void PLMApplication::terminateWithoutUpdatingOpenDocuments()
{
    platform::cancelPreviousPerformRequests(this, automaticQuitAction);
    // Posted by hand because the platform's terminate() is not called here.
    // QCoreApplication::exit() only ends the event loop, so control still returns to the caller.
    platform::NotificationCenter::defaultCenter().post(platform::ApplicationWillTerminateNotification, this);
    QCoreApplication::exit(0);
}

void PLMApplication::saveDocumentWindowTabsInfo()
{
    // No window here belongs to a tab group of two or more windows, so no group qualifies.
    platform::UserDefaults::standard().removeObject(PLMDocTabPathGroups);
}

void PLMApplication::restoreDocumentWindowTabs()
{
    // Nothing to rebuild: windows have no tab groups here.
}

void PLMApplication::setCompositionModeTest(CompositionModeTest test)
{
    PLMApplicationPort::setCompositionModeTest(std::move(test));
}

bool PLMApplication::isInCompositionMode(const PLMProjectPort& document)
{
    return PLMApplicationPort::isInCompositionMode(document);
}

// --- Commands ------------------------------------------------------------------------------------------------

void PLMApplication::registerCommands()
{
    commands().add(
        plmcommand::terminatePlumener, [this](QObject* sender) { terminatePlumener(sender); },
        [](platform::MenuItemState& item) {
            if (item.tag == QuitAndCloseWindowsTag) {
                item.title = platform::UserDefaults::standard().boolForKey(PLMOpensRecentProjectOnLaunch)
                    ? platform::localized("Quit and Close Windows")
                    : platform::localized("Quit and Keep Windows");
            }
            return true;
        });
}
