// The panel's keyboard focus cycle, the inspector mode commands, and what its window does by itself: the
// maximise command, hiding while the application is inactive, and palette changes.

#include "app/quickref/PLMQuickReferenceContentView.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/quickref/PLMQuickReferencePanelWindowEvents.h"

#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>

namespace {

// The view itself or one inside it has the focus.
bool holdsFocus(const QWidget* view, const QWidget* focus)
{
    // isAncestorOf() is false for the widget itself, hence the separate comparison. A null view or
    // null focus gives false, so callers can pass either untested.
    return view && focus && (focus == view || view->isAncestorOf(focus));
}

} // namespace

QWidget* PLMQuickReferencePanelController::currentView() const
{
    return m_quickRef->currentView();
}

// Gives null when the pane is collapsed, the mode is outside SynopsisMode to CommentsMode, the tab
// view is not built, or no page bears the name. Callers use null to mean that there is no metadata
// stop in the focus cycle.
QWidget* PLMQuickReferencePanelController::currentMetaDataView() const
{
    const qint64 mode = currentMetaDataMode();
    if (m_isMetaDataCollapsed || mode < SynopsisMode || mode > CommentsMode || !m_metaDataTabView)
        return nullptr;
    // The page is found by object name, so the order of the tabs need not follow the mode numbers.
    const QString page = metaDataPageForMode(mode);
    for (int i = 0; i < m_metaDataTabView->count(); ++i) {
        if (m_metaDataTabView->widget(i)->objectName() == page)
            return m_metaDataTabView->widget(i);
    }
    return nullptr;
}

// Moves the focus from the main view to the metadata page, then to the project bookmarks, then
// back, passing over what is not shown. With the metadata collapsed and bookmarks visible, it
// alternates between main view and bookmarks. nameOfNextNavigableView() repeats these decisions
// for display, so a change here belongs there too.
void PLMQuickReferencePanelController::navigateToNextView()
{
    QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    QWidget* metaData = currentMetaDataView();
    // The main view is the default target: focus in the bookmarks list, the title field or nowhere
    // leads back to it.
    QWidget* next = currentView();
    if (holdsFocus(currentView(), focus)) {
        if (metaData)
            next = metaData;
        else if (m_isProjectBookmarksPaneVisible)
            next = m_projectBookmarksList;
        else
            return;
    } else if (metaData && holdsFocus(metaData, focus) && m_isProjectBookmarksPaneVisible) {
        next = m_projectBookmarksList;
    }
    if (next)
        next->setFocus(Qt::TabFocusReason);
}

// Follows the branches of navigateToNextView() without moving the focus. Where that method would
// stay put because the main view is the only stop, this one still names the main editor.
QString PLMQuickReferencePanelController::nameOfNextNavigableView() const
{
    QWidget* focus = isWindowLoaded() ? m_mainPane->window()->focusWidget() : nullptr;
    QWidget* metaData = currentMetaDataView();
    const char* mainEditor = "Main Editor";
    if (holdsFocus(currentView(), focus)) {
        if (!metaData)
            return platform::localized(m_isProjectBookmarksPaneVisible ? "Project Bookmarks" : mainEditor);
        // The mode itself is the index, so the names must stay in mode order. A non-null metaData
        // has already limited the mode to SynopsisMode through CommentsMode.
        static const char* const names[]
            = {"Synopsis", "Picture", "Notes", "Keywords", "Bookmarks", "Custom Metadata", "Comments & Footnotes"};
        return platform::localized(names[currentMetaDataMode()]);
    }
    if (metaData && holdsFocus(metaData, focus) && m_isProjectBookmarksPaneVisible)
        return platform::localized("Project Bookmarks");
    return platform::localized(mainEditor);
}

void PLMQuickReferencePanelController::navigateToView(int tag)
{
    // Only tag 3, the title field, is accepted. The window test stands before the read-only test
    // so that m_titleField is not touched before the window is loaded.
    if (tag != 3 || !isWindowLoaded() || m_titleField->isReadOnly()) {
        platform::beep();
        return;
    }
    m_titleField->setFocus(Qt::OtherFocusReason);
    m_titleField->selectAll();
}

void PLMQuickReferencePanelController::changeInspectorViewMode(int tag)
{
    // Tags without a case below, 3 for instance, end up at the synopsis.
    qint64 mode = SynopsisMode;
    switch (tag) {
    case 0:
        mode = NotesMode;
        break;
    case 1:
        mode = BookmarksMode;
        break;
    case -2:
        mode = KeywordsMode;
        break;
    case 2:
        mode = CustomMetaDataMode;
        break;
    case 4:
        mode = CommentsMode;
        break;
    default:
        break;
    }
    // Both values must be read before selectMetaDataTag(), which may change them. With the
    // synopsis showing, tag 0 only switches to the notes; a second tag 0 finds NotesMode already
    // shown and moves the focus into it.
    const qint64 before = currentMetaDataMode();
    const bool wasShown = !m_isMetaDataCollapsed;
    selectMetaDataTag(mode);
    // A first command shows the page, a second one moves into it.
    if (wasShown && before == mode)
        if (QWidget* view = currentMetaDataView())
            view->setFocus(Qt::OtherFocusReason);
}

// --- The window by itself

void PLMQuickReferencePanelController::setFloating(bool floats)
{
    // Kept even before the window is loaded, since applicationStateChanged() reads it later.
    m_floats = floats;
    if (!isWindowLoaded())
        return;
    QWidget* panel = window();
    // Read before the flag is set, because setting it hides the window; a panel that was hidden
    // thus stays hidden.
    const bool visible = panel->isVisible();
    panel->setWindowFlag(Qt::WindowStaysOnTopHint, floats);
    if (visible)
        panel->show(); // a changed flag hides the window
}

// Needs a loaded window. The watcher is also the context object of the connection, so destroying
// it ends both the event filter and the state callback.
void PLMQuickReferencePanelController::setUpWindowEvents()
{
    m_windowEvents = std::make_unique<PLMQuickReferencePanelWindowEvents>(*this);
    window()->installEventFilter(m_windowEvents.get());
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, m_windowEvents.get(),
        [this](Qt::ApplicationState state) { applicationStateChanged(state); });
}

void PLMQuickReferencePanelController::applicationStateChanged(Qt::ApplicationState state)
{
    QWidget* panel = window();
    // Only a panel hidden by this method comes back; one that was already closed stays closed. A
    // further inactive state in between finds the panel invisible and leaves the flag as it is.
    if (state == Qt::ApplicationActive) {
        if (m_hiddenWhileInactive)
            panel->show();
        m_hiddenWhileInactive = false;
    } else if (m_floats && panel->isVisible()) {
        // A floating panel goes with the program it belongs to.
        m_hiddenWhileInactive = true;
        panel->hide();
    }
}

// Reacts to the events but does not consume them: the base class answers false, and the window
// handles them as usual.
bool PLMQuickReferencePanelWindowEvents::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange: {
        auto* window = static_cast<QWidget*>(watched);
        // Clearing the maximised bit raises another state change, which fails this test, so the
        // handling does not repeat itself. The zero timer lets the current event finish first, and
        // is dropped if the watcher is destroyed.
        if (window->windowState() & Qt::WindowMaximized) {
            // The panel is never maximised: the command takes its standard frame (and back).
            QTimer::singleShot(0, this, [this, window] {
                // Only the maximised bit goes and other state bits survive. It is cleared before
                // zoom(), so that the standard frame is applied to a window no longer maximised.
                window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
                m_panel.zoom();
            });
        }
        break;
    }
    case QEvent::Resize:
        m_panel.rememberWindowSize();
        break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        m_panel.appearanceDidChange();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
