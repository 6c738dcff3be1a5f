/*
 * Runs a two-pane welcome dialog until it has been completed once: first the backup folder, then
 * an offer of the tutorial. runStartupPanelIfNecessary creates a controller for the one run, lets
 * the dialog or a replacement runner drive it, and afterwards acts on the flags the buttons left
 * behind. The choice of folder goes to the user defaults at once, while the completed mark and the
 * tutorial wait until the run has ended. Methods that need the window load it first, so they can
 * also be called before a run.
 */
#include "app/shell/PLMStartupPanelController.h"

#include "app/controls/PLMControlColors.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/shell/PLMApplicationServices.h"
#include "app/shell/PLMShellPreferences.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <utility>

namespace plmstartuppanel {

// One runner is shared by the whole program and created on first use. While it is empty, the
// dialog runs itself.
PLMStartupPanelController::ModalRunner& modalRunner()
{
    static PLMStartupPanelController::ModalRunner runner;
    return runner;
}

bool hasStoredBackupPath()
{
    // A path that was never set and one stored as an empty string count the same: no folder.
    return !platform::UserDefaults::standard().stringForKey(PLMAutomaticBackupPath).isEmpty();
}

QLabel* explanation(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // The label's own palette is copied and only its text colour replaced, so the other colours
    // stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, JXColorPlmAppKitAdditions::quorvnTextColor());
    label->setPalette(palette);
    return label;
}

} // namespace plmstartuppanel

using namespace plmstartuppanel;

PLMStartupPanelContentView::PLMStartupPanelContentView(QWidget* parent)
    : QWidget(parent)
{
}

QColor PLMStartupPanelContentView::backgroundColor(bool dark)
{
    // The components run from 0 to 1: the dark background is a brown close to black, the light one
    // a warm off-white.
    return dark ? QColor::fromRgbF(0.09, 0.03, 0.01) : QColor::fromRgbF(0.96, 0.95, 0.90);
}

// The dialog is frameless and translucent, so this fill is the panel's visible body. The corners
// outside the 6-pixel rounding are left unpainted and stay see-through.
void PLMStartupPanelContentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), 6, 6);
    // Darkness is asked for at each paint, so a changed appearance shows at the next repaint.
    painter.fillPath(rounded, backgroundColor(PLMControlColors::viewIsDark(this)));
}

// The dialog is owned here, and the raw pointers refer to widgets inside it. backupView becomes
// null once its pane starts to slide away. The location label is a QPointer because it is deleted
// with that pane while this struct lives on.
struct PLMStartupPanelController::Window {
    std::unique_ptr<QDialog> dialog;
    PLMStartupPanelContentView* contentView = nullptr;
    QWidget* backupView = nullptr;
    QWidget* completedView = nullptr;
    QLabel* welcomeLabel = nullptr;
    QLabel* backupLabel = nullptr;
    QLabel* tutorialLabel = nullptr;
    QPointer<QLabel> backupLocationLabel;
};

PLMStartupPanelController::PLMStartupPanelController() = default;
PLMStartupPanelController::~PLMStartupPanelController() = default;

void PLMStartupPanelController::setModalRunner(ModalRunner runner)
{
    // Passing an empty runner brings back the normal dialog run.
    modalRunner() = std::move(runner);
}

void PLMStartupPanelController::runStartupPanelIfNecessary()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (defaults.boolForKey(PLMStartupOptionsCompleted))
        return;
    PLMStartupPanelController controller;
    controller.loadWindow();
    if (const ModalRunner& runner = modalRunner()) {
        // The runner gets a loaded controller and has to bring it to endModalRun, through the
        // finish or tutorial step. Otherwise the run counts as unanswered and nothing is recorded.
        runner(controller);
    } else {
        // Without a screen nobody can answer: the panel waits for a launch with one.
        const QString platformName = QGuiApplication::platformName();
        if (platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal"))
            return;
        controller.m_window->dialog->exec();
        // Set here as well because Escape closes the dialog without passing through endModalRun,
        // and that still counts as an answer.
        controller.m_modalRunEnded = true;
    }
    // A run that never ended (nobody there to answer it) leaves the panel for a later launch.
    if (!controller.m_modalRunEnded)
        return;
    controller.m_window->dialog->close();
    // Whichever way the panel was left, leaving it without a backup folder must not leave backups on
    // without a destination.
    if (!controller.m_didChooseBackupFolder && !hasStoredBackupPath())
        defaults.setBool(PLMEnableAutomaticBackup, false);
    // Recorded before the tutorial is opened, so a tutorial that fails to open doesn't bring this
    // panel back at the next launch.
    defaults.setBool(PLMStartupOptionsCompleted, true);
    if (controller.m_opensTutorial) {
        // Without an application services object the request for the tutorial is dropped.
        if (PLMApplicationServices* services = PLMApplicationServices::current())
            services->openTutorial();
    }
}

void PLMStartupPanelController::loadWindow()
{
    // Repeated calls keep the first window, and with it the pane and the text it shows.
    if (m_window)
        return;
    m_window = std::make_unique<Window>();
    m_window->dialog = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    QDialog* dialog = m_window->dialog.get();
    dialog->setObjectName(QStringLiteral("StartupPanel"));
    dialog->setWindowTitle(platform::localized("Welcome to Plumener"));
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    dialog->setModal(true);
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    m_window->contentView = new PLMStartupPanelContentView(dialog);
    outer->addWidget(m_window->contentView);
    auto* content = new QVBoxLayout(m_window->contentView);
    content->setContentsMargins(28, 24, 28, 20);
    auto* title = new QLabel(platform::localized("Welcome to Plumener"), m_window->contentView);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    content->addWidget(title);
    m_window->welcomeLabel = explanation(
        platform::localized("Thank you for choosing Plumener. Before you start, take a moment to set up two things."),
        m_window->contentView);
    content->addWidget(m_window->welcomeLabel);

    // The panes share one place: the backup pane first, then the completed pane slides in over it.
    auto* panes = new QWidget(m_window->contentView);
    panes->setMinimumHeight(190);
    content->addWidget(panes, 1);

    m_window->backupView = new QWidget(panes);
    m_window->backupView->setObjectName(QStringLiteral("backupView"));
    auto* backup = new QVBoxLayout(m_window->backupView);
    m_window->backupLabel = explanation(
        platform::localized("Plumener backs up your projects automatically when you close them. Choose the folder "
                            "the backups should go to. (You can change it at any time in the settings.)"),
        m_window->backupView);
    backup->addWidget(m_window->backupLabel);
    m_window->backupLocationLabel = new QLabel(m_window->backupView);
    m_window->backupLocationLabel->setObjectName(QStringLiteral("backupLocationLabel"));
    m_window->backupLocationLabel->setWordWrap(true);
    backup->addWidget(m_window->backupLocationLabel);
    auto* backupButtons = new QHBoxLayout;
    auto* choose = new QPushButton(platform::localized("Choose Backup Folder..."), m_window->backupView);
    choose->setObjectName(QStringLiteral("chooseButton"));
    auto* next = new QPushButton(platform::localized("Next"), m_window->backupView);
    next->setObjectName(QStringLiteral("nextButton"));
    next->setDefault(true);
    // Buttons in a dialog are auto-default, so one with the focus would take over the Return key.
    // Turning that off here keeps Return on Next.
    choose->setAutoDefault(false);
    backupButtons->addWidget(choose);
    backupButtons->addStretch();
    backupButtons->addWidget(next);
    backup->addStretch();
    backup->addLayout(backupButtons);
    // The dialog is the context object, so the connections end with it. The controller owns the
    // dialog, which keeps the captured this valid.
    QObject::connect(choose, &QPushButton::clicked, dialog, [this] { chooseAutomaticBackupFolder(); });
    // The tag names the pane being left, not the one to go to: 0 is the backup pane, 1 the
    // completed pane.
    QObject::connect(next, &QPushButton::clicked, dialog, [this] { nextPane(0); });

    m_window->completedView = new QWidget(panes);
    m_window->completedView->setObjectName(QStringLiteral("completedView"));
    m_window->completedView->hide();
    auto* completed = new QVBoxLayout(m_window->completedView);
    m_window->tutorialLabel = explanation(
        platform::localized("You are ready to go. If you are new to Plumener, the interactive tutorial walks you "
                            "through its features in a project of its own: it takes about an hour or two and can be "
                            "reopened at any time from the Help menu."),
        m_window->completedView);
    completed->addWidget(m_window->tutorialLabel);
    completed->addStretch();
    auto* completedButtons = new QHBoxLayout;
    auto* tutorial = new QPushButton(platform::localized("Open Interactive Tutorial"), m_window->completedView);
    tutorial->setObjectName(QStringLiteral("tutorialButton"));
    auto* finish = new QPushButton(platform::localized("Start Using Plumener"), m_window->completedView);
    finish->setObjectName(QStringLiteral("finishButton"));
    finish->setDefault(true);
    tutorial->setAutoDefault(false);
    completedButtons->addWidget(tutorial);
    completedButtons->addStretch();
    completedButtons->addWidget(finish);
    completed->addLayout(completedButtons);
    QObject::connect(tutorial, &QPushButton::clicked, dialog, [this] { openTutorial(); });
    QObject::connect(finish, &QPushButton::clicked, dialog, [this] { nextPane(1); });

    // The panes follow the size of their place.
    auto* fit = new QStackedLayout(panes);
    // Stacking all pages gives both panes the full size of their place and lets both be visible
    // during the slide. The default mode would show only the current one.
    fit->setStackingMode(QStackedLayout::StackAll);
    fit->addWidget(m_window->backupView);
    fit->addWidget(m_window->completedView);
    // In this mode the layout doesn't hide the page that isn't current, so the completed pane is
    // kept hidden by hand until the backup step is done.
    m_window->completedView->hide();

    next->setFocus();
    const QString stored = platform::UserDefaults::standard().stringForKey(PLMAutomaticBackupPath);
    // A path that is already stored is shown as the choice in force, and Next then asks no
    // question.
    m_window->backupLocationLabel->setText(
        stored.isEmpty() ? platform::localized("- No backup folder selected") : stored);
    dialog->resize(560, 360);
}

QDialog* PLMStartupPanelController::window()
{
    loadWindow();
    return m_window->dialog.get();
}

QString PLMStartupPanelController::backupLocationText() const
{
    // Empty before the window is loaded, and again once the backup pane and its label have been
    // deleted.
    return m_window && m_window->backupLocationLabel ? m_window->backupLocationLabel->text() : QString();
}

void PLMStartupPanelController::endModalRun()
{
    m_modalRunEnded = true;
    // Pane 2 lies past the two real ones, 0 and 1, and marks a finished run.
    m_currentPane = 2;
    // Ends the dialog's event loop so that exec returns. A runner may drive the panel without
    // showing it, and then there is nothing to end.
    if (m_window && m_window->dialog->isVisible())
        m_window->dialog->done(0);
}

void PLMStartupPanelController::nextPane(qint64 tag)
{
    loadWindow();
    if (tag == 0) {
        if (!m_didChooseBackupFolder && !hasStoredBackupPath()) {
            const qint64 choice = JXRunAlertPanel(platform::localized("Disable automatic backups?"),
                platform::localized("If you do not choose a backup folder, automatic backups will be disabled. Are you "
                                    "sure you wish to continue without choosing a backup folder?"),
                platform::localized("Choose a Backup Folder"), platform::localized("Disable Backups and Continue"),
                QString(), QString());
            // This answer opens the folder chooser and stays on the backup pane even if a folder
            // is picked, so Next has to be pressed again. Any other answer moves on. Backups
            // aren't turned off yet at this point; that happens when the completed pane or the run
            // ends.
            if (choice == 1000) {
                chooseAutomaticBackupFolder();
                return;
            }
        }
        m_currentPane = 1;
        m_window->completedView->show();
        // The focus moves along because the button that had it belongs to the pane that is
        // leaving.
        if (auto* finish = m_window->completedView->findChild<QPushButton*>(QStringLiteral("finishButton")))
            finish->setFocus();
        if (m_window->dialog->isVisible()) {
            // The backup pane leaves its parent at the end of the slide: it is deleted then.
            QWidget* backupView = std::exchange(m_window->backupView, nullptr);
            // The callback runs after the 250 given for the slide, and by then the pane may
            // already have gone with the dialog. The guarded pointer is null in that case and the
            // deletion is skipped.
            JXViewAdditions::slideReplacementView_overView_direction_flipped(m_window->completedView, backupView,
                JXViewAdditions::JXSlideLeft, true, 250, [view = QPointer<QWidget>(backupView)] {
                    if (view)
                        view->deleteLater();
                });
        } else if (m_window->backupView) {
            // Without a visible dialog there is no slide: the pane is only hidden, and its
            // location label stays readable.
            m_window->backupView->hide();
        }
        return;
    }
    if (tag == 1) {
        // With neither a folder chosen in this run nor a stored path, automatic backups are
        // switched off.
        if (!m_didChooseBackupFolder && !hasStoredBackupPath())
            platform::UserDefaults::standard().setBool(PLMEnableAutomaticBackup, false);
        endModalRun();
        return;
    }
    m_window->completedView->hide();
}

void PLMStartupPanelController::chooseAutomaticBackupFolder()
{
    loadWindow();
    platform::OpenPanel panel;
    panel.canChooseFiles = false;
    panel.canChooseDirectories = true;
    panel.allowsMultipleSelection = false;
    panel.canCreateDirectories = true;
    // Cancelling, or picking a place that isn't a local folder, leaves the preferences, the label
    // and the chosen mark as they were.
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    const QString path = panel.URL().toLocalFile();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Choosing a folder also turns backups on, even if they were disabled before.
    defaults.setBool(PLMEnableAutomaticBackup, true);
    defaults.setObject(PLMAutomaticBackupPath, path);
    // The label is gone once the backup pane has been deleted; the choice is still stored.
    if (m_window->backupLocationLabel)
        m_window->backupLocationLabel->setText(path);
    m_didChooseBackupFolder = true;
}

void PLMStartupPanelController::openTutorial()
{
    // The tutorial opens once the panel is gone.
    m_opensTutorial = true;
    // This skips nextPane(1) and its check for a missing folder. runStartupPanelIfNecessary makes
    // the same check after the run, so backups are still switched off when there is no folder.
    endModalRun();
}
