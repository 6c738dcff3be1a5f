/*
 * Asks once, while the application is dark, whether the main editors should stay light, and keeps
 * both the answer and the fact that it was given in the user defaults. Changes of appearance,
 * activation and main window all lead to one deferred check, which tests its conditions in turn
 * and gives up or retries until they all hold. Then it stops observing, builds the dialog and runs
 * it modally. A click on a radio button stores the answer at once, while OK only marks the
 * question as answered. The dialog is built on first need, so the methods that touch its parts go
 * through loadWindow first.
 */
#include "app/preferencespanel/PLMDarkModeOptionsWindowController.h"

#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectLoadingPort.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/desktop/JXDocumentControllerAdditions.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/WindowPlacement.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace plmdarkmodeoptions {

// Written only by confirmAndClose. While it is true, sharedInstance hands out nothing and the
// check returns early.
const QString Displayed = QStringLiteral("PLMDidDisplayDarkModeEditorOptions");
const QString LightEditors = QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");
// The name under which delayed checks are filed. Scheduling and cancelling have to pass the same
// name, or a pending check would not be found.
const QString ShowAction = QStringLiteral("showDarkModeEditorOptionsIfNecessary");
// Only its address matters: it identifies the appearance observer when it is added and again when
// it is removed.
const int appearanceContext = 0;

// Holds the one instance. As a function's static it is made on first use, so it does not depend on
// the order in which other statics are set up.
std::unique_ptr<PLMDarkModeOptionsWindowController>& instance()
{
    static std::unique_ptr<PLMDarkModeOptionsWindowController> shared;
    return shared;
}

// Empty until setModalRunner is called; an empty runner makes the check fall back to the dialog's
// exec().
PLMDarkModeOptionsWindowController::ModalRunner& modalRunner()
{
    static PLMDarkModeOptionsWindowController::ModalRunner runner;
    return runner;
}

// A dark project window whose editor shows a light or a dark page of text.
QPixmap editorPicture(bool lightPage)
{
    QPixmap picture(240, 150);
    picture.fill(QColor(38, 38, 40));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, 60, 150), QColor(48, 48, 52)); // the binder
    // Six bars at y = 12, 28 and so on to 92, standing for the binder's rows.
    for (int row = 0; row < 6; ++row)
        painter.fillRect(QRectF(8, 12 + row * 16, 40, 6), QColor(110, 110, 118));
    const QColor page = lightPage ? QColor(252, 252, 250) : QColor(46, 46, 48);
    const QColor ink = lightPage ? QColor(60, 60, 60) : QColor(200, 200, 204);
    painter.fillRect(QRectF(80, 10, 140, 130), page);
    // Nine lines from y = 22 to y = 118, inside the page that ends at y = 140. Each third line (2,
    // 5 and 8) is 80 wide instead of 116, so the text looks like paragraphs.
    for (int line = 0; line < 9; ++line)
        painter.fillRect(QRectF(92, 22 + line * 12, line % 3 == 2 ? 80 : 116, 4), ink);
    return picture;
}

} // namespace plmdarkmodeoptions

using namespace plmdarkmodeoptions;

// Only the dialog is owned here. The other pointers are widgets that the dialog's layout makes its
// descendants, so they end with the dialog and must not be deleted on their own.
struct PLMDarkModeOptionsWindowController::Window {
    std::unique_ptr<QDialog> dialog;
    QRadioButton* light = nullptr;
    QRadioButton* dark = nullptr;
    QStackedWidget* pages = nullptr;
};

PLMDarkModeOptionsWindowController* PLMDarkModeOptionsWindowController::sharedInstance()
{
    // Tested before the holder is looked at, so the result is null after a confirmation even while
    // the instance still exists; only releaseSharedInstance destroys it.
    if (platform::UserDefaults::standard().boolForKey(Displayed))
        return nullptr;
    std::unique_ptr<PLMDarkModeOptionsWindowController>& shared = instance();
    // The constructor is private, which std::make_unique could not call; a plain new inside a
    // member can.
    if (!shared)
        shared.reset(new PLMDarkModeOptionsWindowController());
    return shared.get();
}

void PLMDarkModeOptionsWindowController::releaseSharedInstance()
{
    instance().reset();
}

void PLMDarkModeOptionsWindowController::setModalRunner(ModalRunner runner)
{
    modalRunner() = std::move(runner);
}

PLMDarkModeOptionsWindowController::PLMDarkModeOptionsWindowController()
{
    // The observers call the deferred variant, not the check itself, so no modal dialog opens in
    // the middle of a notification.
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(
        this, &appearanceContext, [this] { showDarkModeEditorOptionsAfterDelayIfNecessary(); });
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    for (const QString& name :
        {platform::ApplicationDidBecomeActiveNotification, platform::WindowDidBecomeMainNotification}) {
        // The ids are the only handle for removing these observers later, and the lambdas hold
        // this, so the list has to stay complete.
        m_notificationObservers.append(center.addObserver(this, name, nullptr,
            [this](const platform::Notification&) { showDarkModeEditorOptionsAfterDelayIfNecessary(); }));
    }
    m_observingDarkMode = true;
}

// Observers go first, so that nothing can schedule a new check, and then the checks already
// pending; both kinds of callback hold this.
PLMDarkModeOptionsWindowController::~PLMDarkModeOptionsWindowController()
{
    stopObservingIfNecessary();
    platform::cancelPreviousPerformRequests(this);
}

// Reached from the check, from confirmAndClose and from the destructor. The flag makes the second
// and later calls do nothing.
void PLMDarkModeOptionsWindowController::stopObservingIfNecessary()
{
    if (!m_observingDarkMode)
        return;
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(this, &appearanceContext);
    for (const quint64 observer : m_notificationObservers)
        platform::NotificationCenter::defaultCenter().removeObserver(observer);
    m_notificationObservers.clear();
    m_observingDarkMode = false;
}

void PLMDarkModeOptionsWindowController::showDarkModeEditorOptionsAfterDelayIfNecessary()
{
    // Cancelling before scheduling is what merges bursts: an activation followed by a new main
    // window leaves one request. A retry waiting its 0.2 seconds is replaced by the immediate one
    // too, as it has the same name.
    platform::cancelPreviousPerformRequests(this, ShowAction);
    platform::performAfterDelay(this, ShowAction, QVariant(), 0, [this] { showDarkModeEditorOptionsIfNecessary(); });
}

void PLMDarkModeOptionsWindowController::showDarkModeEditorOptionsIfNecessary()
{
    // A direct call takes the place of a pending one, which would otherwise run the check again
    // afterwards.
    platform::cancelPreviousPerformRequests(this, ShowAction);
    const platform::Application* application = platform::Application::instance();
    if (!application || !application->isActive())
        return;
    // The flag is read again here because an instance made before the confirmation lives on after
    // it. The early returns schedule nothing: the observers are still in place, and the next event
    // brings a new check.
    if (platform::UserDefaults::standard().boolForKey(Displayed) || !JXApplicationAdditions::usesDarkMode())
        return;
    platform::DocumentController* documents = platform::DocumentController::sharedIfExists();
    if (!documents || documents->documents().empty())
        return;
    // One project still loading its interface holds the question back for all. None of the
    // observed events reports the end of loading, so the check repeats every 0.2 seconds;
    // documents without a project are passed over.
    for (const std::shared_ptr<platform::Document>& document : documents->documents()) {
        const PLMProjectPort* project = PLMProjectDocumentPort::projectOf(document.get());
        if (project && PLMProjectLoadingPort::of(project)->isLoadingInterface()) {
            platform::performAfterDelay(
                this, ShowAction, QVariant(), 0.2, [this] { showDarkModeEditorOptionsIfNecessary(); });
            return;
        }
    }
    // Before the windows are touched: raising the project window and running the dialog can bring
    // the very events observed here. From now on this instance does not ask again by itself, even
    // if the dialog is closed unconfirmed.
    stopObservingIfNecessary();
    const std::shared_ptr<platform::Document> frontmost = JXDocumentControllerAdditions::frontmostDocument(*documents);
    // Stays null when the frontmost document has no project; the dialog then opens without being
    // placed.
    QWidget* projectWindow = PLMProjectDocumentPort::projectOf(frontmost.get()) ? frontmost->windowForSheet() : nullptr;
    if (projectWindow) {
        projectWindow->raise();
        projectWindow->activateWindow();
    }
    loadWindow();
    if (projectWindow)
        placeOverProjectWindow(projectWindow);
    // The runner receives the controller so that it can work the dialog through the public
    // methods. The default exec() returns only when the dialog is closed.
    if (modalRunner())
        modalRunner()(*this);
    else
        m_window->dialog->exec();
}

void PLMDarkModeOptionsWindowController::changeEditorsOption(int tag)
{
    loadWindow();
    // Tag 0 gives light = true and page 0; tag 1, or 7, gives false and page 1.
    const bool light = tag == 0;
    platform::UserDefaultsController::shared().setValue(LightEditors, light);
    selectPage(light);
}

void PLMDarkModeOptionsWindowController::confirmAndClose()
{
    // The window itself says where the choice can be changed again: a further alert after it would make a
    // change of appearance (one a theme brings with its own question among them) cost a row of dialogs.
    platform::UserDefaults::standard().setBool(Displayed, true);
    // Does nothing after the usual path, where the check has already stopped observing. It matters
    // when the window was reached through window() and confirmed while the observers were still
    // active.
    stopObservingIfNecessary();
    // A confirmation may come before any window was built. The choice itself was stored at the
    // click, so OK without a click leaves the stored value the dialog opened with.
    if (m_window && m_window->dialog)
        m_window->dialog->done(QDialog::Accepted);
}

void PLMDarkModeOptionsWindowController::placeOverProjectWindow(const QWidget* projectWindow)
{
    loadWindow();
    if (!projectWindow)
        return;
    // As the sheets are. Before it first shows the dialog still has the toolkit's default size, which is
    // not the one it shows at.
    m_window->dialog->adjustSize();
    platform::WindowPlacement::centreOver(m_window->dialog.get(), projectWindow);
}

// Like the accessors below, this builds the window if needed. The pointer stays the controller's
// and is valid until the controller is destroyed.
QDialog* PLMDarkModeOptionsWindowController::window()
{
    loadWindow();
    return m_window->dialog.get();
}

QAbstractButton* PLMDarkModeOptionsWindowController::lightButton()
{
    loadWindow();
    return m_window->light;
}

QAbstractButton* PLMDarkModeOptionsWindowController::darkButton()
{
    loadWindow();
    return m_window->dark;
}

QStackedWidget* PLMDarkModeOptionsWindowController::tabView()
{
    loadWindow();
    return m_window->pages;
}

// setChecked does not emit clicked, the signal loadWindow connects, so showing a choice never
// stores it again.
void PLMDarkModeOptionsWindowController::selectPage(bool light)
{
    m_window->light->setChecked(light);
    m_window->dark->setChecked(!light);
    m_window->pages->setCurrentIndex(light ? 0 : 1);
}

void PLMDarkModeOptionsWindowController::loadWindow()
{
    if (m_window)
        return;
    // Made before the dialog is finished because the parts are recorded in it on the way; the
    // dialog itself is handed over near the end.
    m_window = std::make_unique<Window>();
    auto dialog = std::make_unique<QDialog>(nullptr, Qt::Dialog);
    dialog->setObjectName(QStringLiteral("DarkModeOptions"));
    dialog->setWindowTitle(platform::localized("Editor Appearance"));
    dialog->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(dialog.get());
    // The program is dark, whether the system, the Appearance menu or a theme made it so.
    auto* heading = new QLabel(platform::localized("Plumener now uses the dark appearance. How should the main "
                                                   "editors look?"));
    heading->setObjectName(QStringLiteral("heading"));
    heading->setWordWrap(true);
    layout->addWidget(heading);
    m_window->pages = new QStackedWidget;
    // The light page goes in first and gets index 0, the dark one index 1, as selectPage expects.
    for (const bool lightPage : {true, false}) {
        auto* picture = new QLabel;
        picture->setObjectName(lightPage ? QStringLiteral("LIGHT") : QStringLiteral("DARK"));
        picture->setPixmap(editorPicture(lightPage));
        picture->setAlignment(Qt::AlignCenter);
        m_window->pages->addWidget(picture);
    }
    layout->addWidget(m_window->pages);
    auto* choices = new QHBoxLayout;
    m_window->light = new QRadioButton(platform::localized("Light editors"));
    m_window->dark = new QRadioButton(platform::localized("Dark editors"));
    choices->addWidget(m_window->light);
    choices->addWidget(m_window->dark);
    layout->addLayout(choices);
    auto* note = new QLabel(platform::localized("You can change this setting at any time by using the Plumener > "
                                                "Appearance menu or the \"Appearance\" options in the Preferences."));
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* confirm = new QPushButton(platform::localized("OK"));
    confirm->setDefault(true);
    layout->addWidget(confirm, 0, Qt::AlignRight);
    // The dialog is the context object of these connections, so they end with it.
    QObject::connect(m_window->light, &QRadioButton::clicked, dialog.get(), [this] { changeEditorsOption(0); });
    QObject::connect(m_window->dark, &QRadioButton::clicked, dialog.get(), [this] { changeEditorsOption(1); });
    QObject::connect(confirm, &QPushButton::clicked, dialog.get(), [this] { confirmAndClose(); });
    // Closing the window without confirming leaves the choice open for the next launch.
    m_window->dialog = std::move(dialog);
    // Needs both buttons and both pages to exist. It shows the stored setting and writes nothing.
    selectPage(platform::UserDefaults::standard().boolForKey(LightEditors));
}
