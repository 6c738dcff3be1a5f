// The composition window: its making, entering and leaving, and the strip along the bottom edge.
#include "app/composition/PLMFullScreenWindowController.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextViewCommandIds.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMCompositionModeCommandIds.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/composition/PLMCompositionDisplayFade.h"
#include "app/composition/PLMCompositionInspector.h"
#include "app/composition/PLMCompositionPaperGeometry.h"
#include "app/controls/PLMCommandSending.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/textview/PLMTextView.h"
#include "app/textview/ZRTTextView.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/fullscreen/JXFullScreenContentView.h"
#include "framework/fullscreen/JXFullScreenControlPanel.h"
#include "framework/fullscreen/JXFullScreenWindow.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// One flag for the whole process rather than one per window, which lets the static
// isControlPanelPinned answer without a controller. While it is true hideControlPanel refuses to
// hide the strip. showWindow sets it, and both hideControlPanelAfterDelay and close clear it.
bool& controlPanelPinned()
{
    static bool pinned = false;
    return pinned;
}

platform::UserDefaults& windowDefaults()
{
    return platform::UserDefaults::standard();
}

// The menus' shortcuts match only while a widget they belong to shows: the project window, which carries the
// menus for their keys (its menu bar shows copies that take none), is hidden while composition mode shows, so
// the composition window carries them too (Ctrl+Alt+F among them, which leaves again).
void carryMenuShortcuts(QWidget& window, QWidget* projectWindow)
{
    auto* project = qobject_cast<QMainWindow*>(projectWindow);
    if (!project)
        return;
    // A work list instead of recursion: an action with a submenu is replaced by that submenu's
    // actions, and a leaf is added to the window if it has a shortcut. The window shares the
    // project window's own QAction objects, so their enabled state and handlers stay the same
    // ones.
    QList<QAction*> pending;
    for (QAction* action : project->actions()) {
        if (action->menu())
            pending << action;
    }
    if (project->menuBar())
        pending << project->menuBar()->actions();
    while (!pending.isEmpty()) {
        QAction* action = pending.takeFirst();
        if (QMenu* submenu = action->menu())
            pending.append(submenu->actions());
        else if (!action->shortcuts().isEmpty())
            window.addAction(action);
    }
}

} // namespace

// Wires the controller to the project and leaves the window itself to loadWindow. The text editor,
// the joined text storage and its undo manager exist from here on, so documents can be set before
// anything shows.
PLMFullScreenWindowController::PLMFullScreenWindowController(std::unique_ptr<PLMCompositionProject> project)
    : m_project(std::move(project))
    , m_textEditor(std::make_unique<PLMTextEditorController>())
    , m_aggregateTextStorage(std::make_shared<JXAggregateTextStorage>())
    , m_aggregateTextUndoManager(std::make_unique<platform::UndoManager>())
    , m_loadingPanel(std::make_unique<PLMCompositionLoadingTextPanel>())
{
    m_aggregateTextStorage->setSeparatorAttributes(m_project->defaultTextAttributes());
    m_textUndoManager = m_project->projectUndoManager();
    if (PLMProjectPort* document = m_project->mainDocument())
        m_textEditor->setMainDocument_interfaceType(document, PLMTextEditorInterfaceType::Composition);
    m_textEditor->setTextDelegate(this);
    registerCommands();
    m_textEditor->setTextSettings(m_project->compositionTextSettings());
    // Set after the settings are loaded from the project, so that loading them does not write them
    // back; later changes made in the editor go to the project through here.
    m_textEditor->setTextSettingsDidChangeHandler(
        [this](const PLMTextEditorTextSettings& settings) { m_project->setCompositionTextSettings(settings); });

    // The project's notification object limits these observers to this project, so a deletion or
    // rename in another open project is not acted on here.
    const void* projectObject = m_project->notificationObject();
    m_observers.push_back(platform::observe(PLMBinderDocumentWillBeDeletedNotification, projectObject,
        [this](const platform::Notification& note) { binderDocumentsWillBeDeleted(note); }));
    m_observers.push_back(platform::observe(JXAggregateTextStorageComponentTitleDidChangeNotification,
        static_cast<const void*>(m_aggregateTextStorage.get()), [this](const platform::Notification& note) {
            // A title typed into the joined text renames its item.
            const QString uuid = note.userInfo.value(JXAggregateTextStorageComponentIdentifierKey).toString();
            // The identifier must still be among the shown items, so a late notice from a
            // component that has left the text renames nothing.
            if (!uuid.isEmpty() && m_binderDocumentUUIDs.contains(uuid))
                m_project->setTitleOfBinderDocument(
                    uuid, note.userInfo.value(JXAggregateTextStorageNewTitleKey).toString());
        }));
    // The joined text has an undo manager of its own, separate from the project's. Once the
    // storage declares its stack invalid, the steps are dropped rather than left to replay against
    // text that has changed.
    m_observers.push_back(platform::observe(JXAggregateTextStorageDidInvalidateUndoStackNotification,
        static_cast<const void*>(m_aggregateTextStorage.get()),
        [this](const platform::Notification&) { m_aggregateTextUndoManager->removeAllActions(); }));
    m_observers.push_back(platform::observe(
        PLMBinderDocumentTitleDidChangeNotification, projectObject, [this](const platform::Notification& note) {
            const auto item = note.userInfo.value(QStringLiteral("BinderDocument")).value<PLMBinderDocumentPointer>();
            if (!item || !showsJoinedText())
                return;
            // Components of the joined text stand in the same order as the shown identifiers, so
            // one index serves both. The bounds test covers a moment when the storage holds fewer
            // components than there are items.
            const qsizetype index = m_binderDocumentUUIDs.indexOf(item->uniqueID());
            // The title comparison stops an echo: a title typed into the joined text renames the
            // item, the rename comes back as this notification, and a component that already has
            // the title is left alone.
            if (index >= 0 && index < m_aggregateTextStorage->numberOfComponents()
                && m_project->plumeningsShouldShowTitleForBinderDocument(item)
                && m_aggregateTextStorage->components().at(index).title != item->title())
                m_aggregateTextStorage->setTitle_forComponentAtIndex(item->title(), index);
        }));
    m_observers.push_back(platform::observe(PLMBinderDocumentsWereConvertedNotification, projectObject,
        [this](const platform::Notification& note) { binderDocumentsWereConverted(note); }));
    m_observers.push_back(platform::observe(QStringLiteral("PLMMainDocumentWillForceUpdateOnDiskRepresentation"),
        projectObject, [this](const platform::Notification&) { mainDocumentWillSaveFinalUIStates(); }));
    m_observers.push_back(platform::observe(QStringLiteral("PLMDocumentTextDisplayOptionsDidChangeNotification"),
        projectObject, [this](const platform::Notification& note) {
            // Project display options and preferences both end in observeValueForKeyPath, told
            // apart by the source passed; the preference side is registered in showWindow.
            observeValueForKeyPath(
                PLMCompositionChangeSource::Project, note.userInfo.value(QStringLiteral("Key")).toString());
        }));
    m_observers.push_back(platform::observe(JXAggregateTextStorageDidUpdateComponentRangesNotification,
        static_cast<const void*>(m_aggregateTextStorage.get()), [this](const platform::Notification&) {
            if (m_inspector)
                m_inspector->updateInspectedDocumentFromTextSelection();
        }));
    m_observers.push_back(platform::observe(QStringLiteral("PLMBinderDocumentTargetDidChangeNotification"),
        projectObject, [this](const platform::Notification& note) {
            const auto item = note.userInfo.value(QStringLiteral("BinderDocument")).value<PLMBinderDocumentPointer>();
            if (item && m_binderDocumentUUIDs.contains(item->uniqueID())) {
                updateTargetSettings();
                m_textEditor->updateStatisticsTextField();
            }
        }));
    m_project->setCompositionTextActions(textActions());
    m_observers.push_back(platform::observe(PLMMainDocumentWillPerformLastSaveBeforeCloseNotification, projectObject,
        [this](const platform::Notification&) {
            // The project closes: what is shown goes back now, so that the last save holds its selection.
            if (isShowing())
                close();
        }));
}

// Notifications are cut first so that none reaches a half-dismantled controller; then go the
// preferences, inspector, timers and blanking windows, then the text, and the editor after them.
PLMFullScreenWindowController::~PLMFullScreenWindowController()
{
    m_observers.clear();
    if (m_registeredForPreferences) {
        // Both registrations are keyed by pointer, so the inspector's must be removed while
        // m_inspector still exists; close clears the flag, which keeps them from being removed
        // twice.
        PLMPreferences::removeObserver_forPreferenceKeys(this, PLMCompositionAppearanceRouting::preferencesToObserve());
        PLMPreferences::removeObserver_forPreferenceKeys(
            m_inspector.get(), PLMCompositionInspector::boundPreferenceKeys());
    }
    releaseTextActions();
    m_inspector.reset();
    stopObservingWhileShown();
    // Cancels this object's pending delayed calls: the strip's two-second timer and the deferred
    // close after a project window takes the focus would otherwise run on a destroyed controller.
    platform::cancelPreviousPerformRequests(this);
    destroyBlankingWindows();
    removeMainText();
    // The editor calls back into this object through its delegate and its settings handler, so
    // both are cut before its document is taken away.
    m_textEditor->setTextDelegate(nullptr);
    m_textEditor->setTextSettingsDidChangeHandler(nullptr);
    if (m_project->mainDocument())
        m_textEditor->setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Composition);
    // The text editor's views live in the window: the editor goes first, while they still exist.
    if (m_window)
        m_window->hide();
    m_textEditor.reset();
}

// Makes composition mode available to code that knows just the abstract interface: the maker
// builds a controller for a document, and the test tells whether that document's mode exists and
// is showing.
void PLMFullScreenWindowController::install()
{
    setCompositionModeMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMCompositionMode> {
        return std::make_unique<PLMFullScreenWindowController>(makeCompositionProject(document));
    });
    PLMApplicationPort::setCompositionModeTest([](const PLMProjectPort& document) {
        const PLMCompositionMode* mode = compositionModeOfDocument(document);
        return mode && mode->isShowing();
    });
    // Flag changes travel as a notification: the window hands over the modifiers, this posts them
    // as an int, and the observer set in observeWhileShown turns them back into Qt flags for
    // modifierFlagsDidChange.
    JXFullScreenWindow::setFlagsChangedHandler([](QWidget*, Qt::KeyboardModifiers modifiers) {
        platform::NotificationCenter::defaultCenter().post(QStringLiteral("PLMFlagsDidChangeNotification"), nullptr,
            {{QStringLiteral("modifierFlags"), int(modifiers)}});
    });
}

// --- The window -----------------------------------------------------------------------------------------------

JXFullScreenWindow* PLMFullScreenWindowController::window()
{
    // Made on first use and kept afterwards, since close just hides it. Accessors that hand out
    // parts of the window call this first, because those parts are null until loadWindow has run.
    if (!m_window)
        loadWindow();
    return m_window.get();
}

QWidget* PLMFullScreenWindowController::compositionWindow() const
{
    return m_window.get();
}

JXFullScreenContentView* PLMFullScreenWindowController::contentView()
{
    window();
    return m_contentView;
}

PLMCompositionPaper& PLMFullScreenWindowController::paper()
{
    window();
    return *m_paper;
}

JXFullScreenControlPanel* PLMFullScreenWindowController::controlPanel()
{
    window();
    return m_controlPanel;
}

ZRTTextView* PLMFullScreenWindowController::firstTextView() const
{
    return m_textEditor->firstTextView();
}

bool PLMFullScreenWindowController::isShowing() const
{
    // Tests the pointer rather than calling window(), so that asking does not create the window.
    // Several notification handlers and delayed calls use this as their guard.
    return m_window && m_window->isVisible();
}

QString PLMFullScreenWindowController::titleForFullScreenWindow() const
{
    return platform::localized("%1 (Compose)").arg(m_project->projectName());
}

// Called by window() while there is none. m_window is assigned before the rest is built, so that a
// call of window() from the parts made below returns it instead of loading a second one.
void PLMFullScreenWindowController::loadWindow()
{
    // The constructor needs the setting now; showWindow reads it again on each entry, because it
    // may have changed while the window was hidden.
    m_usesSeparateSpace = windowDefaults().boolForKey(PLMFullScreenOpensInAnotherSpace);
    m_window = std::make_unique<JXFullScreenWindow>(m_usesSeparateSpace);
    m_window->setWindowTitle(titleForFullScreenWindow());
    platform::ResponderChain::attach(m_window.get(), this);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_contentView = new JXFullScreenContentView(m_window.get());
    layout->addWidget(m_contentView);

    // The paper holds the text; the fade acts on it when a backdrop shows around it.
    m_paper = new PLMCompositionFadingPaper(m_contentView);
    auto* paperLayout = new QVBoxLayout(m_paper->view());
    paperLayout->setContentsMargins(0, 0, 0, 0);
    paperLayout->addWidget(m_textEditor->textScrollView());
    // Read aloud as the editor, as the main window's is.
    m_textEditor->textScrollView()->setAccessibleName(platform::localized("Text Editor"));
    if (PLMTextView* text = m_textEditor->textView())
        text->setAccessibleName(platform::localized("Text Editor"));
    m_paper->setPaperColor(windowDefaults().colorForKey(QStringLiteral("PLMFullScreenPaperColor")));

    buildControlPanel();

    // The inspector is given a reference to this controller and its panel is a child of the
    // window, so both have to exist by now. The panel starts hidden; showWindow brings it back if
    // the project recorded it as open.
    m_inspector = std::make_unique<PLMCompositionInspector>(*this);
    m_inspectorPanel = m_inspector->makePanel(m_window.get());
    m_inspectorPanel->hide();
    updateInspectorAppearance();
    updateCommentAttributes();
}

// Builds the strip from left to right: paper sliders, fade controls, then the area shared by
// buttons and text tabs, which takes the spare width, and the editor's statistics. Sizes and paper
// slider ranges given here are provisional, as the screen is not yet known; showWindow sets the
// ones that depend on it.
void PLMFullScreenWindowController::buildControlPanel()
{
    m_controlPanel = new JXFullScreenControlPanel(m_window.get());
    m_controlPanel->resize(800, controlPanelHeight);
    QWidget* content = m_controlPanel->contentView();
    // Light controls on the dark strip.
    content->setStyleSheet(QStringLiteral(
        "QLabel { color: #e6e6e6; }"
        "QToolButton { color: #e6e6e6; background: transparent; border: 1px solid #5a5a5a; border-radius: 4px;"
        " padding: 2px 6px; }"
        "QToolButton:checked { background: #4a4a4a; } QToolButton:disabled { color: #6e6e6e; }"));
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(8, 4, 8, 4);

    auto slider = [](int minimum, int maximum, QWidget* parent, const QString& name) {
        auto* made = new QSlider(Qt::Horizontal, parent);
        made->setObjectName(name);
        made->setRange(minimum, maximum);
        made->setFixedWidth(110);
        return made;
    };
    auto labelled = [](QSlider* control, const QString& title, QWidget* parent) {
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(control);
        column->addWidget(new QLabel(title, box), 0, Qt::AlignHCenter);
        return box;
    };

    // Two groups of paper controls in one place: width and position, or (Option held) height and vertical place.
    auto* sliders = new QWidget(content);
    sliders->setObjectName(QStringLiteral("paperWidthAndPositionHolder"));
    auto* slidersLayout = new QHBoxLayout(sliders);
    slidersLayout->setContentsMargins(0, 0, 0, 0);
    m_regularSlidersView = new QWidget(sliders);
    m_regularSlidersView->setObjectName(QStringLiteral("regularSlidersView"));
    auto* regular = new QHBoxLayout(m_regularSlidersView);
    regular->setContentsMargins(0, 0, 0, 0);
    m_paperWidthSlider = slider(400, 4000, m_regularSlidersView, QStringLiteral("paperWidthSlider"));
    m_paperPositionSlider = slider(0, 4, m_regularSlidersView, QStringLiteral("paperPositionSlider"));
    regular->addWidget(labelled(m_paperWidthSlider, platform::localized("Paper Width"), m_regularSlidersView));
    regular->addWidget(labelled(m_paperPositionSlider, platform::localized("Paper Position"), m_regularSlidersView));
    m_altSlidersView = new QWidget(sliders);
    m_altSlidersView->setObjectName(QStringLiteral("altSlidersView"));
    auto* alternative = new QHBoxLayout(m_altSlidersView);
    alternative->setContentsMargins(0, 0, 0, 0);
    m_paperHeightSlider = slider(36, 4000, m_altSlidersView, QStringLiteral("paperHeightSlider"));
    m_paperYPositionSlider = slider(0, 4, m_altSlidersView, QStringLiteral("paperYPositionSlider"));
    // Code 0 is the top edge and code 4 the bottom. A horizontal slider has its minimum on the
    // left, so without the inversion left would mean top; with it, moving right moves the paper
    // up.
    m_paperYPositionSlider->setInvertedAppearance(true);
    alternative->addWidget(labelled(m_paperHeightSlider, platform::localized("Paper Height"), m_altSlidersView));
    alternative->addWidget(
        labelled(m_paperYPositionSlider, platform::localized("Vertical Position"), m_altSlidersView));
    slidersLayout->addWidget(m_regularSlidersView);
    slidersLayout->addWidget(m_altSlidersView);
    // Qt layouts give a hidden widget no room, so the two groups share one place as long as one of
    // them is hidden.
    m_altSlidersView->hide();
    row->addWidget(sliders);
    // valueChanged also fires when code sets a value, so showWindow blocks the signals of the
    // width and height sliders while it loads the current paper size.
    QObject::connect(m_paperWidthSlider, &QSlider::valueChanged, this, [this](int value) { changePaperWidth(value); });
    QObject::connect(
        m_paperHeightSlider, &QSlider::valueChanged, this, [this](int value) { changePaperHeight(value); });
    QObject::connect(
        m_paperPositionSlider, &QSlider::valueChanged, this, [this](int code) { changePaperPosition(code); });
    QObject::connect(
        m_paperYPositionSlider, &QSlider::valueChanged, this, [this](int code) { changePaperYPosition(code); });

    // The fade: a slider between its two ends' buttons, and its name.
    auto* fader = new QWidget(content);
    fader->setObjectName(QStringLiteral("faderControlsHolder"));
    auto* fadeColumn = new QVBoxLayout(fader);
    fadeColumn->setContentsMargins(0, 0, 0, 0);
    fadeColumn->setSpacing(0);
    auto* fadeRow = new QHBoxLayout;
    auto* fadeMin = new QToolButton(fader);
    fadeMin->setText(QStringLiteral("○"));
    fadeMin->setToolTip(platform::localized("Fade Out"));
    // The slider holds a percentage and changeWindowFade takes a fraction: 35 becomes 0.35. The
    // lower end of 10 keeps the slider from asking for less than 0.1.
    m_backgroundFadeSlider = slider(10, 100, fader, QStringLiteral("backgroundFadeSlider"));
    auto* fadeMax = new QToolButton(fader);
    fadeMax->setText(QStringLiteral("●"));
    fadeMax->setToolTip(platform::localized("Fade In"));
    fadeRow->addWidget(fadeMin);
    fadeRow->addWidget(m_backgroundFadeSlider);
    fadeRow->addWidget(fadeMax);
    fadeColumn->addLayout(fadeRow);
    m_backgroundFadeTextField = new QLabel(platform::localized("Background Fade"), fader);
    fadeColumn->addWidget(m_backgroundFadeTextField, 0, Qt::AlignHCenter);
    row->addWidget(fader);
    QObject::connect(
        m_backgroundFadeSlider, &QSlider::valueChanged, this, [this](int value) { changeWindowFade(value / 100.0); });
    plmcommandsending::sendOnClick(fadeMin, plmcommand::fadeWindowOut, this);
    plmcommandsending::sendOnClick(fadeMax, plmcommand::fadeWindowIn, this);

    // The buttons, laid out in a container and moved, as many as fit, into the holder beside the text tabs.
    m_buttonsAndTextTabHolder = new QWidget(content);
    m_buttonsAndTextTabHolder->setObjectName(QStringLiteral("controlPanelButtonsAndTextTabHolderView"));
    m_buttonsAndTextTabHolder->setMinimumHeight(36);
    // Neither this holder nor the tab view gets a layout or a size here;
    // updateControlPanelButtonsHolderAndTextTabViewSizes places both by hand.
    m_buttonsHolder = new QWidget(m_buttonsAndTextTabHolder);
    m_buttonsHolder->setObjectName(QStringLiteral("controlPanelButtonsHolderView"));
    m_textTabView = new QWidget(m_buttonsAndTextTabHolder);
    m_textTabView->setObjectName(QStringLiteral("textModeTabView"));
    row->addWidget(m_buttonsAndTextTabHolder, 1);
    if (QWidget* statistics = m_textEditor->statisticsTextField())
        row->addWidget(statistics);

    // Home of the buttons that do not fit. It stays hidden, so a button shows after it has been
    // moved to m_buttonsHolder. Placing the buttons side by side in it records their order as x
    // positions, which cacheControlPanelButtons reads.
    m_cbButtonsContainer = new QWidget(content);
    m_cbButtonsContainer->setObjectName(QStringLiteral("cbButtonsContainer"));
    m_cbButtonsContainer->hide();
    int x = 0;
    auto button
        = [&](const QString& title, const QString& tip, const platform::CommandId& action, bool checkable = false) {
              auto* made = new QToolButton(m_cbButtonsContainer);
              made->setText(title);
              made->setToolTip(tip);
              made->setCheckable(checkable);
              // The size is fixed now, from the text, and is at least 36 by 32, because the
              // fitting later sums these widths. A title needing 58 points gives a button 58 wide.
              made->setFixedSize(made->sizeHint().expandedTo(QSize(36, 32)));
              made->move(x, 0);
              x += made->width();
              // A null command id leaves the click without a command, as for Go To, which opens
              // its menu instead.
              if (!action.isNull())
                  plmcommandsending::sendOnClick(made, action, this);
              return made;
          };
    button(QStringLiteral("◀"), platform::localized("Back"), plmcommand::navigateBack);
    button(QStringLiteral("▶"), platform::localized("Forward"), plmcommand::navigateForward);
    button(QStringLiteral("↑"), platform::localized("Previous Document"), plmcommand::goToPreviousBinderDocument);
    button(QStringLiteral("↓"), platform::localized("Next Document"), plmcommand::goToNextBinderDocument);
    button(platform::localized("Context"), platform::localized("Show the Documents around This One"),
        plmcommand::showCurrentDocumentsInContext);
    m_typewriterButton = button(platform::localized("Typewriter"), platform::localized("Typewriter Scrolling"),
        plmcommand::toggleTypewriterScrolling, true);
    QToolButton* goTo
        = button(platform::localized("Go To"), platform::localized("Go to a Document"), platform::CommandId());
    goTo->setMenu(&goToMenu());
    goTo->setPopupMode(QToolButton::InstantPopup);
    button(platform::localized("Inspector"), platform::localized("Show or Hide the Inspector"),
        plmcommand::toggleInspector);
    button(platform::localized("Close"), platform::localized("Leave Composition Mode"), plmcommand::closeFullScreen);
    // Must follow the last button: the cache is read from the container's children, and a button
    // added afterwards would not be fitted into the strip.
    cacheControlPanelButtons();
    QObject::connect(m_controlPanel, &JXFullScreenControlPanel::contentFrameDidChange, this,
        [this] { updateControlPanelButtonsHolderAndTextTabViewSizes(); });
}

// --- Entering ---------------------------------------------------------------------------------------------------

int PLMFullScreenWindowController::chosenScreenIndex(
    qint64 displayNumber, int numberOfScreens, int projectWindowScreenIndex)
{
    // Answers -1 when there is no screen, which showWindow turns into a beep. A negative display
    // number follows the project window, or the first screen if that window's is unknown. Other
    // numbers are limited to the last screen: 3 with two screens gives 1.
    if (numberOfScreens <= 0)
        return -1;
    if (displayNumber < 0)
        return projectWindowScreenIndex >= 0 && projectWindowScreenIndex < numberOfScreens ? projectWindowScreenIndex
                                                                                           : 0;
    return int(std::min<qint64>(displayNumber, numberOfScreens - 1));
}

QScreen* PLMFullScreenWindowController::screen() const
{
    return m_screen;
}

void PLMFullScreenWindowController::enterCompositionMode(const PLMCompositionModeEntry& entry)
{
    // Entering while already shown leaves instead, so one command serves as a toggle.
    if (isShowing()) {
        closeFullScreenGracefully();
        return;
    }
    // Read before the steps below change the project's editor; its mode, line numbers, selection
    // and typing attributes are applied to this window's editor afterwards.
    const PLMCompositionEditorState editor = m_project->currentEditorState();
    window();
    if (entry.removesEmptyTitles)
        m_project->removeEmptyTitlesInCurrentEditor();
    // The order matters from here: the documents fill the text, the mode and line numbering are
    // set on it, and the selection comes after them because its ranges must fit the finished text.
    setBinderDocuments(entry.documents);
    if (!entry.navigationHistory.isEmpty())
        setNavigationHistoryWithBinderDocuments(entry.navigationHistory);
    setTextMode(editor.textMode);
    m_textEditor->setShowsLineNumberingRuler(editor.showsLineNumbers);
    m_textEditor->setLineNumberingInterval(editor.lineNumberingInterval);
    if (ZRTTextView* text = firstTextView(); text && text->textStorage()) {
        const qsizetype length = text->textStorage()->length();
        // The pane's ranges are used if the last one ends within this text; with ranges in
        // ascending order that covers the others too. A pane selection ending at 120 is dropped
        // for a text of 100 characters, and the selection stays as it was.
        if (entry.selection == PLMCompositionModeEntry::Selection::PaneSelection && !editor.selectedRanges.isEmpty()
            && editor.selectedRanges.last().max() <= length)
            text->setSelectedRanges(editor.selectedRanges, platform::SelectionAffinity::Downstream, false);
        else if (entry.selection == PLMCompositionModeEntry::Selection::StartOfText)
            text->setSelectedRange(platform::Range(0, 0));
        if (!entry.fromSidebar && editor.typingAttributes)
            text->setTypingAttributes(*editor.typingAttributes);
    }
    showWindow();
}

void PLMFullScreenWindowController::showWindow()
{
    JXFullScreenWindow* fullScreen = window();
    ZRTTextView* text = firstTextView();
    // Remembered now and set again after the window shows and the text settings and scale are
    // refreshed, since those steps may move the selection or scroll the text.
    m_enteringSelection = text ? text->selectedRanges() : QList<platform::Range>();

    const QList<QScreen*> screens = QGuiApplication::screens();
    const QWidget* projectWindow = m_project->projectWindow();
    const int projectScreen = projectWindow ? int(screens.indexOf(projectWindow->screen())) : -1;
    const int index = chosenScreenIndex(
        windowDefaults().integerForKey(PLMFullScreenDisplayNumber), int(screens.size()), projectScreen);
    if (index < 0) {
        platform::beep();
        return;
    }
    m_screen = screens.at(index);
    // A window's see-through backing is fixed once it first shows; the fade follows the preference.
    m_usesSeparateSpace = windowDefaults().boolForKey(PLMFullScreenOpensInAnotherSpace);
    fullScreen->setOpaque(m_usesSeparateSpace);
    fullScreen->setScreen(m_screen);
    fullScreen->setGeometry(m_screen->geometry());

    createBlankingWindowsIfNecessaryWithMainScreen(m_screen);
    restoreSettings();
    updateTypewriterScrollingButtonState();
    m_aggregateTextStorage->setShowsTitles(m_project->editPlumeningsShowsTitles());
    const QSizeF size = screenSize();
    {
        // The blockers keep the new range and value from reaching changePaperWidth and
        // changePaperHeight: setting a range can clamp the old value, and that would count as the
        // user asking for a new paper size.
        const QSignalBlocker widthBlocker(m_paperWidthSlider);
        const QSignalBlocker heightBlocker(m_paperHeightSlider);
        m_paperWidthSlider->setRange(int(PLMCompositionPaperGeometry::minimumPaperWidth), int(size.width()));
        m_paperWidthSlider->setValue(int(paperFrame().width()));
        m_paperHeightSlider->setRange(int(PLMCompositionPaperGeometry::minimumPaperHeight), int(size.height()));
        m_paperHeightSlider->setValue(int(paperFrame().height()));
    }
    observeWhileShown();
    // The flag is cleared by close, so showing the window again while still registered does not
    // add a second pair of observers.
    if (!m_registeredForPreferences) {
        PLMPreferences::registerObserver_forPreferenceKeys(
            this, PLMCompositionAppearanceRouting::preferencesToObserve(), [this](const QString& keyPath) {
                // The observation names the defaults controller's key path ("values.KEY").
                const qsizetype dot = keyPath.indexOf(QLatin1Char('.'));
                // Without a dot indexOf gives -1 and the whole path is used; "values.KEY" becomes
                // "KEY".
                observeValueForKeyPath(PLMCompositionChangeSource::Preferences, keyPath.mid(dot + 1));
            });
        PLMPreferences::registerObserver_forPreferenceKeys(m_inspector.get(),
            PLMCompositionInspector::boundPreferenceKeys(), [this](const QString&) { m_inspector->applyBindings(); });
        m_registeredForPreferences = true;
    }
    // What changed while composition mode was hidden is applied afresh.
    updateEditPlumeningsTitleFormat();
    updateCommentAttributes();
    updateRevisionColors();
    updateControlsWithCurrentFadeSettings();
    // The keys held now, not those of the last key event seen: Alt of the shortcut that entered may be let go
    // before this window has the keyboard.
    modifierFlagsDidChange(QGuiApplication::queryKeyboardModifiers());

    carryMenuShortcuts(*fullScreen, m_project->projectWindow());
    fullScreen->showFullScreen();
    fullScreen->raise();
    fullScreen->activateWindow();
    if (windowDefaults().boolForKey(PLMFullScreenShouldHideMainWindow)) {
        // Only when the project window is on the composition screen: elsewhere it stays to be worked in.
        if (QWidget* project = m_project->projectWindow(); project && project->screen() == m_screen)
            project->hide();
    }
    m_textEditor->restoreTextSettingsIfNecessary();
    m_textEditor->refreshTextViewScale();
    if (text) {
        const qsizetype length = text->textStorage() ? text->textStorage()->length() : 0;
        if (!m_enteringSelection.isEmpty() && m_enteringSelection.last().max() <= length) {
            text->setSelectedRanges(m_enteringSelection, platform::SelectionAffinity::Downstream, false);
            // With typewriter scrolling the typed line has a fixed place, so the selection is
            // centred; otherwise it is enough that the first range can be seen.
            if (m_textEditor->usesTypewriterScrolling())
                text->centerSelectionInVisibleArea();
            else
                text->scrollRangeToVisible(m_enteringSelection.first());
        }
    }

    // The strip shows for at least two seconds after each entry.
    m_controlPanel->setGeometry(0, fullScreen->height() - controlPanelHeight, fullScreen->width(), controlPanelHeight);
    // Zero cannot equal the width of a strip in use, so the fitting runs even when the strip is as
    // wide as in the last session.
    m_previousControlPanelWidth = 0;
    updateControlPanelButtonsHolderAndTextTabViewSizes();
    m_controlPanel->orderFront();
    m_controlPanelShown = true;
    // The pin stops hideControlPanel for two seconds, however early the pointer leaves the strip;
    // the delayed call then releases it and asks for the strip to be closed.
    controlPanelPinned() = true;
    platform::performAfterDelay(
        this, QStringLiteral("hideControlPanelAfterDelay"), {}, 2.0, [this] { hideControlPanelAfterDelay(); });

    // A starting frame, which restoreFrames may replace: on a 1920 by 1080 screen it is 320 by 540
    // at 1580, 40, twenty points in from the right.
    m_inspectorPanel->setGeometry(fullScreen->width() - 340, 40, 320, std::max(200, fullScreen->height() / 2));
    m_inspector->restoreFrames();
    m_inspector->applyBindings();
    if (m_project->UIStateForKey(QStringLiteral("fullScreenInspectorVisible")).toBool()) {
        m_inspectorPanel->show();
        m_inspectorPanel->raise();
    }
    if (m_loadingPanel->isVisible())
        m_loadingPanel->hide();
    for (const std::unique_ptr<QWidget>& panel : m_blankingWindows)
        panel->show();
    m_project->updateQuickReferencePanelFloatSettings();
    // The text takes the keyboard once the notice, if any, is answered: keys typed while the notice comes up
    // would go to it.
    showTypewriterModeWarningIfNecessary();
}

void PLMFullScreenWindowController::giveFirstTextViewTheFocus()
{
    if (!isShowing())
        return;
    if (ZRTTextView* text = firstTextView()) {
        m_window->activateWindow();
        text->setFocus(Qt::OtherFocusReason);
    }
}

void PLMFullScreenWindowController::showTypewriterModeWarningIfNecessary()
{
    const QString suppression = QStringLiteral("PLMTypewriterScrollingInformation");
    // An open notice ends the call without moving the focus, as its answer will hand the keyboard
    // to the text.
    if (!isShowing() || m_typewriterNotice)
        return;
    // Notice suppressed, typewriter scrolling off or page view on: nothing is asked, so the text
    // gets the focus straight away.
    if (windowDefaults().boolForKey(suppression) || !m_textEditor->usesTypewriterScrolling() || isPageView()) {
        giveFirstTextViewTheFocus();
        return;
    }
    const QString message
        = platform::localized(
              "Typewriter scrolling keeps the line on which you are typing at a fixed position on-screen. Use the "
              "keyboard shortcut %1-J (Edit > Find > Jump to Selection) to center the typed line.")
              .arg(QStringLiteral("Ctrl"))
        + QStringLiteral("\n\n")
        + platform::localized("This feature can be turned on or off via View > Text Editing > Typewriter Scrolling "
                              "and its behavior can be changed in the Editing preferences.");
    // Over the composition window without waiting, so that entering completes beneath it; Space does not
    // answer it, as the writer may already be typing.
    const QPointer<PLMFullScreenWindowController> self(this);
    // The answer comes after this method has returned, hence the guarded pointer instead of a
    // plain this: if the controller has been destroyed by then it reads as null.
    m_typewriterNotice = JXBeginAlertPanel(m_window.get(), platform::localized("Typewriter scrolling is enabled."),
        message, platform::localized("OK"), platform::localized("Disable Typewriter Scrolling"), QString(), suppression,
        [self](qint64 answer) {
            // Answered after composition mode ended (the notice goes with it): nothing to do.
            if (!self || !self->isShowing())
                return;
            self->m_typewriterNotice = nullptr;
            // The setting is tested again since it may have been switched off while the notice was
            // open; the strip's button is then brought into line with it.
            if (answer == platform::AlertSecondButtonReturn && self->m_textEditor->usesTypewriterScrolling()) {
                self->m_textEditor->setUsesTypewriterScrolling(false);
                self->updateTypewriterScrollingButtonState();
            }
            self->giveFirstTextViewTheFocus();
        });
}

void PLMFullScreenWindowController::observeWhileShown()
{
    // Starting with a stop makes this repeatable: screenParametersDidChange calls it again to pick
    // up new screens, and without the stop each notification would be handled twice.
    stopObservingWhileShown();
    const void* own = m_window->notificationObject();
    m_shownObservers.push_back(platform::observe(JXFullScreenShowControlPanelNotification, own,
        [this](const platform::Notification& note) { showControlPanel(note); }));
    m_shownObservers.push_back(platform::observe(JXFullScreenCloseControlPanelNotification, own,
        [this](const platform::Notification& note) { hideControlPanel(note); }));
    // Observed from any sender, because the request can come from the application or the strip as
    // well as from the window; fullScreenShouldClose sorts them out.
    m_shownObservers.push_back(platform::observe(JXFullScreenShouldCloseNotification, nullptr,
        [this](const platform::Notification& note) { fullScreenShouldClose(note); }));
    m_shownObservers.push_back(platform::observe(
        QStringLiteral("PLMFlagsDidChangeNotification"), nullptr, [this](const platform::Notification& note) {
            // The application's own notice carries no flags: the keys held now are those of its event.
            const QVariant flags = note.userInfo.value(QStringLiteral("modifierFlags"));
            modifierFlagsDidChange(
                flags.isValid() ? Qt::KeyboardModifiers(flags.toInt()) : QGuiApplication::queryKeyboardModifiers());
        }));
    m_shownConnections.push_back(
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->windowHandle() == focused && top != m_window.get()) {
                    projectWindowDidBecomeKey(top);
                    return;
                }
            }
        }));
    auto screensChanged = [this] { screenParametersDidChange(); };
    m_shownConnections.push_back(QObject::connect(qApp, &QGuiApplication::screenAdded, this, screensChanged));
    m_shownConnections.push_back(QObject::connect(qApp, &QGuiApplication::screenRemoved, this, screensChanged));
    // Geometry changes are signalled by the single screens, so a screen plugged in later is
    // covered once screenAdded has led to this method running again.
    for (QScreen* each : QGuiApplication::screens())
        m_shownConnections.push_back(QObject::connect(each, &QScreen::geometryChanged, this, screensChanged));
}

void PLMFullScreenWindowController::stopObservingWhileShown()
{
    m_shownObservers.clear();
    for (const QMetaObject::Connection& connection : m_shownConnections)
        QObject::disconnect(connection);
    m_shownConnections.clear();
}

// --- Leaving ----------------------------------------------------------------------------------------------------

void PLMFullScreenWindowController::closeFullScreenGracefully()
{
    closeWithFade();
}

void PLMFullScreenWindowController::closeWithFade()
{
    if (!windowDefaults().boolForKey(PLMFullScreenFadeBetweenModes)) {
        close();
        return;
    }
    // The black windows go with the object, even when closing fails half-way.
    auto fade = std::make_unique<PLMCompositionDisplayFade>();
    // The black windows are up before close swaps the windows, so the change is not seen;
    // fadeInLater takes over the fade object, which outlives this call.
    fade->fadeOutAndWait();
    close();
    PLMCompositionDisplayFade::fadeInLater(std::move(fade));
}

// Does the leaving both with and without the fade: settings and shown documents go back to the
// project first, then the window is hidden and emptied. The window object is kept for the next
// entry.
void PLMFullScreenWindowController::close()
{
    if (!m_window)
        return;
    // Left running, the timer could unpin and hide the strip of the next session if composition
    // mode is entered again within two seconds.
    platform::cancelPreviousPerformRequests(this, QStringLiteral("hideControlPanelAfterDelay"));
    // An unanswered notice goes with the window, without an answer.
    if (QWidget* notice = m_typewriterNotice.data()) {
        // The pointer is emptied and the signals are cut before the deletion, so that destroying
        // the notice cannot run its answer handler through them.
        m_typewriterNotice = nullptr;
        notice->disconnect();
        delete notice;
    }
    controlPanelPinned() = false;
    stopObservingWhileShown();
    if (m_registeredForPreferences) {
        PLMPreferences::removeObserver_forPreferenceKeys(this, PLMCompositionAppearanceRouting::preferencesToObserve());
        PLMPreferences::removeObserver_forPreferenceKeys(
            m_inspector.get(), PLMCompositionInspector::boundPreferenceKeys());
        m_registeredForPreferences = false;
    }
    m_inspector->saveFrames();
    destroyBlankingWindows();
    // Taken while the panel is still up: after the hide below isVisible would be false, and the
    // inspector would not return on the next entry.
    m_project->setUIElementState_forKey(m_inspectorPanel->isVisible(), QStringLiteral("fullScreenInspectorVisible"));
    m_controlPanel->hide();
    m_inspectorPanel->hide();
    m_controlPanelShown = false;
    // A hide that was waiting for the statistics popover is forgotten, so it does not carry over
    // to the next session.
    m_hideControlPanelWhenPopoverCloses = false;

    QWidget* project = m_project->projectWindow();
    const bool onSameScreen = coversProjectWindowScreen();
    if (project) {
        // The project window comes up before the composition window goes, so there is no moment in
        // which neither shows.
        project->show();
        project->raise();
        project->activateWindow();
    }
    // The project window takes the shown documents and their selection while the text is still here.
    m_project->compositionWindowWillClose(binderDocuments(), onSameScreen, firstTextView());
    m_window->hide();
    // Emptied after compositionWindowWillClose has been given the documents and the text view; the
    // other way round it would receive an empty set.
    setBinderDocuments({});
    m_project->updateQuickReferencePanelFloatSettings();
}

void PLMFullScreenWindowController::fullScreenShouldClose(const platform::Notification& notification)
{
    // With a modal dialog up the request is dropped, so the window does not vanish from under the
    // dialog.
    if (!isShowing() || QApplication::activeModalWidget())
        return;
    const void* sender = notification.object;
    const platform::Application* application = platform::Application::instance();
    // The application posts itself: the address of the whole object, whichever class it is seen as.
    const bool fromApplication = sender
        && (sender == static_cast<const void*>(qApp)
            || (application
                && (sender == static_cast<const void*>(application)
                    || sender == dynamic_cast<const void*>(application))));
    // The window is known by its notification object and the strip by its QWidget address, so the
    // strip is cast to QWidget before the comparison.
    const bool fromOwnWindow = sender == m_window->notificationObject()
        || sender == static_cast<const void*>(static_cast<const QWidget*>(m_controlPanel));
    if (fromApplication || fromOwnWindow)
        closeFullScreenGracefully();
}

void PLMFullScreenWindowController::projectWindowDidBecomeKey(QWidget* window)
{
    // In a space of its own the composition window can stay while the project window is used, so
    // focus there does not end it.
    if (!isShowing() || m_usesSeparateSpace || !window || window == m_window.get())
        return;
    // Project windows are the main windows that have a controller; a panel or a dialog leaves composition be.
    if (!qobject_cast<QMainWindow*>(window) || !platform::WindowController::controllerForWindow(window))
        return;
    // With several screens, a project window on another one can be worked in beside composition
    // mode; sharing the screen, it would be covered.
    if (QGuiApplication::screens().size() > 1 && window->screen() != m_window->screen())
        return;
    // Closing is put off until the focus change has been handled, because close itself shows and
    // activates windows. The state is tested again as composition mode may have ended meanwhile.
    platform::performAfterDelay(this, QStringLiteral("closeAfterProjectWindowBecameKey"), {}, 0, [this] {
        if (isShowing())
            close();
    });
}

// --- The control strip ------------------------------------------------------------------------------------------

bool PLMFullScreenWindowController::isControlPanelPinned()
{
    return controlPanelPinned();
}

bool PLMFullScreenWindowController::isControlPanelShown() const
{
    return m_controlPanelShown;
}

void PLMFullScreenWindowController::slideControlPanel(bool in)
{
    const int width = m_window->width();
    const QRect shown(0, m_window->height() - controlPanelHeight, width, controlPanelHeight);
    const QRect hidden(0, m_window->height(), width, controlPanelHeight);
    auto* animation = new QPropertyAnimation(m_controlPanel, "geometry", m_controlPanel);
    animation->setDuration(200);
    animation->setStartValue(in ? hidden : shown);
    animation->setEndValue(in ? shown : hidden);
    if (!in)
        QObject::connect(animation, &QPropertyAnimation::finished, m_controlPanel, [this] {
            // If the strip was asked for again during the slide, m_controlPanelShown is true by
            // now and the finished animation must not hide it.
            if (!m_controlPanelShown)
                m_controlPanel->hide();
        });
    // Put at the start frame before it is shown, so the strip does not flash at its old place for
    // a moment.
    m_controlPanel->setGeometry(in ? hidden : shown);
    if (in)
        m_controlPanel->orderFront();
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PLMFullScreenWindowController::showControlPanel(const platform::Notification& notification)
{
    if (!m_window || notification.object != m_window->notificationObject() || m_controlPanelShown || !isShowing())
        return;
    m_controlPanelShown = true;
    modifierFlagsDidChange(QGuiApplication::queryKeyboardModifiers());
    // The width is set before the fitting, which reads it, and both come before the slide so that
    // the buttons are in place as the strip appears.
    m_controlPanel->resize(m_window->width(), controlPanelHeight);
    updateControlPanelButtonsHolderAndTextTabViewSizes();
    slideControlPanel(true);
    m_textEditor->resetStatisticsTextFieldToolTips();
}

void PLMFullScreenWindowController::hideControlPanel(const platform::Notification& notification)
{
    if (!m_window || notification.object != m_window->notificationObject() || controlPanelPinned()
        || !m_controlPanelShown)
        return;
    // The statistics popover keeps the strip until it closes.
    if (m_textEditor->isShowingStatisticsPopover()) {
        m_hideControlPanelWhenPopoverCloses = true;
        return;
    }
    m_hideControlPanelWhenPopoverCloses = false;
    // Set before the slide starts, because the slide's end reads it to decide whether to hide the
    // panel.
    m_controlPanelShown = false;
    slideControlPanel(false);
}

void PLMFullScreenWindowController::hideControlPanelAfterDelay()
{
    // The pin has to go first: hideControlPanel returns early while it is set, so a notice sent
    // before would have no effect. The strip is not hidden directly, which leaves the popover
    // check in hideControlPanel in force.
    controlPanelPinned() = false;
    if (m_window)
        m_window->sendCloseControlPanelNotification();
}

void PLMFullScreenWindowController::cacheControlPanelButtons()
{
    // Works while the buttons are still in the hidden container, as right after they are built;
    // buttons already moved into the strip would be missed.
    m_controlPanelButtons.clear();
    for (QObject* child : m_cbButtonsContainer->children()) {
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            m_controlPanelButtons.append(button);
    }
    // Children come in the order they were made; sorting by x makes the order on screen the one
    // that counts when the strip is too narrow and the later buttons drop out.
    std::stable_sort(m_controlPanelButtons.begin(), m_controlPanelButtons.end(),
        [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() < b->x(); });
    m_maxControlPanelButtonsHolderWidth = 0;
    for (const QAbstractButton* button : m_controlPanelButtons)
        m_maxControlPanelButtonsHolderWidth += button->width();
}

void PLMFullScreenWindowController::updateControlPanelButtonsHolderAndTextTabViewSizes()
{
    // A hidden panel is told of its new size only when it shows: its content takes the frame now, so that the
    // buttons are fitted to the width the strip will have.
    m_controlPanel->contentView()->setGeometry(m_controlPanel->rect());
    if (QLayout* layout = m_controlPanel->contentView()->layout())
        layout->activate();
    const double width = m_controlPanel->contentView()->width();
    if (width == m_previousControlPanelWidth)
        return;
    m_previousControlPanelWidth = width;
    // The buttons go back to the container first, so that one which no longer fits ends up hidden
    // there and the others can be placed from the left anew.
    for (QAbstractButton* button : m_controlPanelButtons) {
        if (button->parentWidget() == m_buttonsHolder) {
            button->hide();
            button->setParent(m_cbButtonsContainer);
        }
    }
    QList<double> widths;
    for (const QAbstractButton* button : m_controlPanelButtons)
        widths.append(button->width());
    const double available = m_buttonsAndTextTabHolder->width();
    // With 600 points and three buttons of 60, all fit beside the 250 kept for the tabs: the
    // holder is 180 wide and the tabs take the other 420. With 400 points just two fit, as 180 is
    // not below 150.
    const PLMCompositionStripFit fit = PLMCompositionStripFit::fitButtons(widths, available);
    const int holderHeight = std::max(m_buttonsAndTextTabHolder->height(), 32);
    m_buttonsHolder->setGeometry(0, 0, int(fit.holderWidth), holderHeight);
    m_textTabView->setGeometry(int(fit.holderWidth), 0, int(available - fit.holderWidth), holderHeight);
    int x = 0;
    for (qsizetype i = 0; i < fit.count; ++i) {
        QAbstractButton* button = m_controlPanelButtons.at(i);
        button->setParent(m_buttonsHolder);
        button->move(x, 0);
        // setParent hides a widget, even one that was visible, so each button has to be shown
        // again after the move.
        button->show();
        x += button->width();
    }
}

void PLMFullScreenWindowController::updateTypewriterScrollingButtonState()
{
    // A click flips the checkable button by itself, whatever the editor does; setting it from the
    // editor's state keeps the two alike, also when the setting changes by menu or notice.
    if (m_typewriterButton)
        m_typewriterButton->setChecked(m_textEditor->usesTypewriterScrolling());
}

// --- Focus moves and the inspector panel -----------------------------------------------------------------

QWidget* PLMFullScreenWindowController::inspectorPanel()
{
    window();
    return m_inspectorPanel;
}

QWidget* PLMFullScreenWindowController::currentInspectorView() const
{
    return m_inspector ? m_inspector->currentInspectorView() : nullptr;
}

PLMCompositionInspector& PLMFullScreenWindowController::inspector()
{
    window();
    return *m_inspector;
}

bool PLMFullScreenWindowController::isInspectorVisible() const
{
    return m_inspector && m_inspector->isInspectorVisible();
}

qint64 PLMFullScreenWindowController::inspectorViewMode() const
{
    return m_inspector ? m_inspector->inspectorViewMode() : -100;
}

void PLMFullScreenWindowController::toggleInspector()
{
    // inspector() makes the window if need be, which is why m_inspector can be used directly
    // below. The content is loaded afresh when the toggle has opened the panel, not when it has
    // closed it.
    inspector().toggleInspector();
    if (isInspectorVisible())
        m_inspector->reloadInspector();
}

namespace {

bool textHasFocus(const ZRTTextView* text)
{
    // The focus may sit in a child of the text view, which counts as the text having it. A null
    // text gives false.
    const QWidget* focus = QApplication::focusWidget();
    return text && focus && (focus == text || text->isAncestorOf(focus));
}

} // namespace

void PLMFullScreenWindowController::navigateToNextView()
{
    ZRTTextView* text = firstTextView();
    // Moves between two places: from the text to the inspector, if it has a current view, and
    // otherwise back to the text. Focus outside both also goes to the text.
    if (QWidget* inspector = currentInspectorView(); inspector && textHasFocus(text)) {
        m_inspectorPanel->raise();
        inspector->setFocus(Qt::TabFocusReason);
        return;
    }
    if (m_window)
        m_window->activateWindow();
    if (text)
        text->setFocus(Qt::TabFocusReason);
}

QString PLMFullScreenWindowController::nameOfNextNavigableView() const
{
    // Uses the same test as navigateToNextView, so that the menu title names the place the command
    // will go to; the two have to change together.
    return currentInspectorView() && textHasFocus(firstTextView()) ? platform::localized("Inspector")
                                                                   : platform::localized("Main Editor");
}

// --- Other screens ----------------------------------------------------------------------------------------------

JXFullScreenContentView* PLMFullScreenWindowController::newBlankingContentView(QWidget* panel) const
{
    auto* view = new JXFullScreenContentView(panel);
    view->setTracksBottomEdge(false);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}

void PLMFullScreenWindowController::createBlankingWindowsIfNecessaryWithMainScreen(QScreen* mainScreen)
{
    if (!windowDefaults().boolForKey(PLMFullScreenBlankOutOtherScreens))
        return;
    destroyBlankingWindows();
    for (QScreen* other : QGuiApplication::screens()) {
        if (other == mainScreen)
            continue;
        auto panel = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        panel->setObjectName(QStringLiteral("compositionBlankingPanel"));
        // The panels come up after the composition window and would otherwise take the keyboard
        // away from it.
        panel->setAttribute(Qt::WA_ShowWithoutActivating);
        panel->setScreen(other);
        panel->setGeometry(other->geometry());
        newBlankingContentView(panel.get());
        // Kept in step with m_blankingWindows, in the order of the screens;
        // recreateBlankingWindowsIfNecessary compares this list with the present screens to see
        // whether the panels still fit.
        m_blankingScreenFrames.push_back(other->geometry());
        m_blankingWindows.push_back(std::move(panel));
    }
    applyBackdrop();
}

void PLMFullScreenWindowController::destroyBlankingWindows()
{
    m_blankingWindows.clear();
    m_blankingScreenFrames.clear();
}

std::vector<QWidget*> PLMFullScreenWindowController::blankingWindows() const
{
    std::vector<QWidget*> panels;
    for (const std::unique_ptr<QWidget>& panel : m_blankingWindows)
        panels.push_back(panel.get());
    return panels;
}

void PLMFullScreenWindowController::recreateBlankingWindowsIfNecessary()
{
    if (!windowDefaults().boolForKey(PLMFullScreenBlankOutOtherScreens) || !m_window)
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* current = m_window->screen();
    std::vector<QRect> others;
    for (QScreen* each : screens) {
        if (each != current)
            others.push_back(each->geometry());
    }
    // Nothing is rebuilt while the panels match: with three screens there have to be two panels
    // with the same frames in the same order. A changed resolution or a swapped screen fails the
    // comparison.
    if (qsizetype(m_blankingWindows.size()) + 1 == screens.size() && others == m_blankingScreenFrames)
        return;
    createBlankingWindowsIfNecessaryWithMainScreen(current);
    for (const std::unique_ptr<QWidget>& panel : m_blankingWindows)
        panel->show();
}

void PLMFullScreenWindowController::screenParametersDidChange()
{
    if (!m_window)
        return;
    // When the composition screen has been unplugged, the screen the window is on now takes its
    // place, and coversProjectWindowScreen compares with that one from then on.
    if (!QGuiApplication::screens().contains(m_screen.data()))
        m_screen = m_window->screen();
    if (QScreen* current = m_window->screen())
        m_window->setGeometry(current->geometry());
    recreateBlankingWindowsIfNecessary();
    // New screens are watched as the old ones.
    if (isShowing())
        observeWhileShown();
}

// --- Responder --------------------------------------------------------------------------------------------------

namespace fullscreencommands {

qint64 senderTag(const QObject* sender)
{
    // The number is read from the sender's property "tag"; a property that does not exist converts
    // to 0, the same as no sender at all.
    return sender ? sender->property("tag").toLongLong() : 0;
}

platform::ControlState stateFor(bool on)
{
    return on ? platform::ControlState::On : platform::ControlState::Off;
}

} // namespace fullscreencommands

// Pairs each command with an action and, mostly, a test run when a menu item is validated. The
// test answers whether the command is enabled and may also set the item's check mark or title.
void PLMFullScreenWindowController::registerCommands()
{
    using fullscreencommands::senderTag;
    using fullscreencommands::stateFor;
    using Item = platform::MenuItemState;
    namespace id = plmcommand;
    platform::CommandRegistry& registry = commands();
    registry.add(
        id::navigateBack, [this] { navigateBack(); }, [this](Item&) { return canNavigateBack(); });
    registry.add(
        id::navigateForward, [this] { navigateForward(); }, [this](Item&) { return canNavigateForward(); });
    registry.add(
        id::goToPreviousBinderDocument, [this] { goToPreviousBinderDocument(); },
        [this](Item&) { return canGoToPreviousBinderdocument(); });
    registry.add(
        id::goToNextBinderDocument, [this] { goToNextBinderDocument(); },
        [this](Item&) { return canGoToNextBinderDocument(); });
    registry.add(
        id::showCurrentDocumentsInContext, [this] { showCurrentDocumentsInContext(); },
        [this](Item&) { return canShowCurrentDocumentsInContext(); });
    registry.add(
        id::goToSelectedDocuments, [this] { goToSelectedDocuments(); },
        [this](Item&) { return canGoToSelectedDocuments(); });
    registry.add(
        id::toggleTypewriterScrolling,
        [this] {
            PLMTextEditorController& editor = textEditorController();
            // The state flipped is the editor's own, so the command works alike from menu and
            // strip; the button is then refreshed, since a menu command does not touch it.
            editor.setUsesTypewriterScrolling(!editor.usesTypewriterScrolling());
            updateTypewriterScrollingButtonState();
        },
        [this](Item& item) {
            item.state = stateFor(textEditorController().usesTypewriterScrolling());
            return true;
        });
    registry.add(
        {id::closeFullScreen, id::toggleFullScreenCompositionMode}, [this](QObject*) { closeFullScreenGracefully(); });
    registry.add(id::fadeWindowIn, [this] { fadeWindowIn(); });
    registry.add(id::fadeWindowOut, [this] { fadeWindowOut(); });
    registry.add(
        id::navigateToNextView, [this] { navigateToNextView(); },
        [this](Item& item) {
            item.title = nameOfNextNavigableView();
            return isInspectorVisible();
        });
    registry.add(
        id::changeTextMode, [this] { changeTextMode(); }, [this](Item&) { return !binderDocumentUUIDs().isEmpty(); });
    // Line numbers belong to the text outside page view; two pages side by side need page view.
    registry.add(
        id::toggleLineNumbers, [this] { toggleLineNumbers(); },
        [this](Item& item) {
            item.state = stateFor(textEditorController().showsLineNumberingRuler());
            return !hasMultiplePages();
        });
    registry.add(
        id::toggleLineNumbersInFives, [this] { toggleLineNumbersInFives(); },
        [this](Item& item) {
            item.state = stateFor(textEditorController().lineNumberingInterval() == 5);
            return !hasMultiplePages() && textEditorController().showsLineNumberingRuler();
        });
    // Page view shows in the item's title rather than a check mark.
    registry.add(
        id::toggleWrapToPage, [this] { toggleWrapToPage(); },
        [this](Item& item) {
            item.title = platform::localized(hasMultiplePages() ? "Hide Page View" : "Show Page View");
            return true;
        });
    registry.add(
        id::toggleTwoUp, [this] { toggleTwoUp(); },
        [this](Item& item) {
            item.state = stateFor(textEditorController().usesFacingPages());
            return hasMultiplePages() && !textEditorController().usesVerticalTextLayout();
        });
    registry.add(
        id::scrollToNextPage, [this] { scrollToNextPage(); }, [this](Item&) { return hasMultiplePages(); });
    registry.add(
        id::scrollToPreviousPage, [this] { scrollToPreviousPage(); }, [this](Item&) { return hasMultiplePages(); });
    registry.add(
        id::addNewTextItem, [this] { addNewTextItem(); }, [this](Item&) { return canAddNewItems(); });
    registry.add(
        id::addNewDefaultItem, [this] { addNewDefaultItem(); }, [this](Item&) { return canAddNewItems(); });
    registry.add(
        id::addNewGroupItem, [this] { addNewGroupItem(); }, [this](Item&) { return canAddNewItems(); });
    registry.add(
        jxcommand::zoomIn, [this] { zoomIn(); }, [this](Item&) { return canZoomIn(); });
    registry.add(
        jxcommand::zoomOut, [this] { zoomOut(); }, [this](Item&) { return canZoomOut(); });
    registry.add(
        id::scaleTextView,
        [this](QObject* sender) {
            // Focused notes mean the inspector (and so the window) is made already.
            if (notesAreFocused())
                inspector().notesScaleHelper().scaleTextView(sender);
            else
                textEditorController().scaleTextView(sender);
        },
        [this](Item& item) {
            // The notes take any zoom of the menu; the text's fit-to-page zooms (-2, -3) need page view.
            if (notesAreFocused()) {
                item.state = stateFor(item.tag == qint64(inspector().notesScaleHelper().scaleFactor() * 100));
                return item.tag >= -1;
            }
            // A positive tag is a percentage: a factor of 1.5 checks the item tagged 150. For
            // other tags the check mark is not touched.
            if (item.tag > 0)
                item.state = stateFor(item.tag == std::lround(textEditorController().textScaleFactor() * 100));
            return (item.tag != -2 && item.tag != -3) || hasMultiplePages();
        });
    registry.add(
        jxcommand::sortSelectedItems, [this](QObject* sender) { sortSelectedItems(senderTag(sender)); },
        [this](Item&) { return canSortSelectedItems(); });
    registry.add(
        id::toggleInspector, [this] { toggleInspector(); },
        [this](Item& item) {
            item.title
                = isInspectorVisible() ? platform::localized("Hide Inspector") : platform::localized("Show Inspector");
            return true;
        });
    registry.add(
        id::changeInspectorViewMode,
        [this](QObject* sender) {
            if (!isInspectorVisible())
                toggleInspector();
            inspector().changeMetaDataViewed(senderTag(sender));
        },
        [](Item& item) { return item.tag != 3; });
    registry.add(
        id::goToBinderDocument, [this](QObject* sender) { goToBinderDocument(sender); },
        [this](Item& item) {
            // The target is enabled if it is a text item or has at least one child. A represented
            // object that names no item gives null and disables the command.
            const PLMBinderDocumentPointer named = project().binderDocumentForRepresentedObject(item.representedObject);
            return named && (named->isTextType() || !named->binderChildren().isEmpty());
        });
    registry.add(jxcommand::toggleHighlightTextSelection, [this] { toggleHighlightTextSelection(); });
    registry.add(
        id::revealInBinder, [this] { revealInBinder(); }, [this](Item&) { return !binderDocumentUUIDs().isEmpty(); });
    registry.add(
        id::addToCollection,
        [this](QObject* sender) {
            // A menu item hands over its represented object directly; another sender, such as a
            // button, is asked for a property of that name, and no sender gives an empty value.
            const auto* menuItem = qobject_cast<const platform::MenuItem*>(sender);
            addToCollection(menuItem ? menuItem->representedObject()
                                     : (sender ? sender->property("representedObject") : QVariant()));
        },
        [this](Item& item) { return canAddToCollection(item.representedObject); });
    registry.add(
        id::openAsQuickReference, [this] { openAsQuickReference(); },
        [this](Item&) { return currentBinderDocument() != nullptr; });
    registry.add(
        id::createPlumenerLink, [this](QObject* sender) { createPlumenerLink(sender); },
        [this](Item& item) { return canCreatePlumenerLink(item); });
    registry.add(
        id::updatePlumenerLinksToUseTargetTitles, [this] { updatePlumenerLinksToUseTargetTitles(); },
        [this](Item& item) { return canUpdatePlumenerLinksToUseTargetTitles(item); });

    // The script commands are performed by the project, while it answers them, but only while the composition
    // text allows them.
    const auto alsoAskingProject = [this, &registry](const platform::CommandId& id, std::function<bool()> allowed) {
        // The id and the test are captured by copy, because these lambdas are kept in the registry
        // after this method has ended. Two conditions must hold for the item to be enabled: the
        // test given here and the project's own validation.
        registry.addWhile(
            id,
            [this, id] {
                // The project is asked anew each time, as it may have no responder or not answer
                // the command at the moment. The action and the validation below rely on this
                // having answered true and use the responder directly.
                const platform::Responder* project = m_project->projectResponder();
                return project && project->answersCommand(id);
            },
            [this, id](QObject* sender) { m_project->projectResponder()->runCommand(id, sender); },
            [this, id, allowed](
                Item& item) { return allowed() && m_project->projectResponder()->commandEnabled(id, item); });
    };
    // The menu of elements is allowed in any text mode other than 0, while changing the current
    // element needs mode 1 exactly; the last two commands need the focus in the text instead.
    alsoAskingProject(id::showScriptElementsPopupMenu, [this] { return textMode() != 0; });
    alsoAskingProject(id::changeCurrentScriptElement, [this] { return textMode() == 1; });
    alsoAskingProject(id::convertFormatOfSelectedDocuments, [this] { return textHasFocus(firstTextView()); });
    alsoAskingProject(id::recapitalizeScript, [this] { return textHasFocus(firstTextView()); });
}

// Any command the window does not answer itself goes on to the project window, which is not on this window's
// chain; what the project window answers cannot be listed ahead.
platform::Responder* PLMFullScreenWindowController::commandForwardingTarget() const
{
    return m_project->projectResponder();
}

bool PLMFullScreenWindowController::coversProjectWindowScreen() const
{
    const QWidget* project = m_project->projectWindow();
    // True also when there is no project window or just one screen, since then the project is not
    // showing on another screen. With more screens the project window has to be on the composition
    // screen.
    return !project || QGuiApplication::screens().size() <= 1 || project->screen() == m_screen;
}
