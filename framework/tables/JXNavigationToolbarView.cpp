/*
 * Turns a click on a toolbar field into a menu of the document's path, an action of the delegate
 * or a search. The delegate is asked at the moment of the click or hover, and its default answers
 * leave the view's own behaviour in place. Because the search menu may hang in the surrounding
 * window instead of in the view, the view filters that window's events and closes the menu when
 * position, size, activation or parent changes. Titles, flags, values and colours are simply
 * stored, followed by a repaint request.
 */
#include "JXNavigationToolbarView.h"

#include "framework/tables/JXMenuTableView.h"
#include "framework/tables/JXMenuWindow.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>

JXNavigationToolbarViewDelegate::~JXNavigationToolbarViewDelegate() = default;

QString JXNavigationToolbarViewDelegate::documentPathForNavigationToolbarView(JXNavigationToolbarView&)
{
    return {};
}

std::optional<platform::AttributedString> JXNavigationToolbarViewDelegate::altPrimaryTextForNavigationToolbarView(
    JXNavigationToolbarView&)
{
    return std::nullopt;
}

std::optional<platform::AttributedString>
JXNavigationToolbarViewDelegate::altSecondaryTextForNavigationToolbarView_hasPriority(JXNavigationToolbarView&, bool*)
{
    // The flag behind the pointer is left untouched, so a caller must initialise it, as
    // delegateTracksHover does.
    return std::nullopt;
}

std::optional<bool> JXNavigationToolbarViewDelegate::handleAltClickInNavigationToolbarView(JXNavigationToolbarView&)
{
    // No value means the click was not taken. mousePressEvent tests only for the presence of a
    // value, so an answer of false also keeps the search from starting.
    return std::nullopt;
}

bool JXNavigationToolbarViewDelegate::updateSearchResultsForNavigationToolbarView_tableView_searchString(
    JXNavigationToolbarView&, JXMenuTableView*, const QString&)
{
    return false;
}

std::optional<QWidget*> JXNavigationToolbarViewDelegate::nextResponderForNavigationToolbarView(JXNavigationToolbarView&)
{
    // The optional tells "no answer" apart from an answer that is a null widget.
    return std::nullopt;
}

bool JXNavigationToolbarViewDelegate::navigationToolbarView_didSelectSearchResultAtIndex_searchString_modifierFlags(
    JXNavigationToolbarView&, qsizetype, const QString&, quint64)
{
    return false;
}

// --- Set-up -------------------------------------------------------------------------------------------------------

JXNavigationToolbarView::JXNavigationToolbarView(QWidget* parent)
    : QWidget(parent)
    , m_startColor(QColor::fromRgbF(0.863f, 0.106f, 0.106f))
    , m_midwayColor(QColor::fromRgbF(0.996f, 0.69f, 0.122f))
    , m_endColor(QColor::fromRgbF(0.063f, 0.459f, 0.0f))
    , m_overflowColor(QColor::fromRgbF(0.863f, 0.106f, 0.106f))
{
    setObjectName(QStringLiteral("navigationToolbarView"));
    setMinimumSize(200, 25);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    // Starts as a hidden child of the view; the destructor has to delete it itself only if it has
    // another parent by then.
    m_menuWindow = new JXMenuWindow(this);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            closeSearchMenu();
    });
}

JXNavigationToolbarView::~JXNavigationToolbarView()
{
    // Delayed calls for this view are dropped first, so none can run on a destroyed object.
    platform::cancelPreviousPerformRequests(this);
    m_hoverObserver.reset();
    m_clickObserver.reset();
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    // A menu attached to the window goes with the view.
    if (m_menuWindow && m_menuWindow->parentWidget() != this)
        delete m_menuWindow.data();
}

void JXNavigationToolbarView::setMouseOver(bool over)
{
    if (m_mouseOver == over)
        return;
    m_mouseOver = over;
    update();
}

void JXNavigationToolbarView::setPrimaryTitle(const QString& title)
{
    m_primaryTitle = title;
    update();
}

void JXNavigationToolbarView::setSecondaryTitle(const QString& title)
{
    m_secondaryTitle = title;
    update();
}

QString JXNavigationToolbarView::searchFieldPlaceholderString() const
{
    return m_searchField ? m_searchField->placeholderText() : QString();
}

void JXNavigationToolbarView::setSearchFieldPlaceholderString(const QString& placeholder)
{
    // The field is created on demand, so setting a placeholder brings it into being, while the
    // getter creates nothing and returns an empty string.
    createSearchFieldIfNecessary();
    m_searchField->setPlaceholderText(placeholder);
}

void JXNavigationToolbarView::setBarFlag(bool& flag, bool value)
{
    // The reference is to the caller's chosen flag, which lets several setters share this step.
    // Equal values are not filtered out and also ask for a repaint.
    flag = value;
    update();
}

void JXNavigationToolbarView::setBarValue(double& field, double value)
{
    field = value;
    update();
}

void JXNavigationToolbarView::setColor(QColor& field, const QColor& color)
{
    field = color;
    update();
}

bool JXNavigationToolbarView::isInToolbar() const
{
    // Searches the whole chain of parents, so a view nested in containers inside a toolbar is
    // found too.
    for (const QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (qobject_cast<const QToolBar*>(ancestor))
            return true;
    return false;
}

bool JXNavigationToolbarView::isForeground() const
{
    const QWidget* top = window();
    // Outside a toolbar, or as a window of its own, the view counts as foreground whatever window
    // is active.
    if (!isInToolbar() || top == this)
        return true;
    // Sheets and window-modal windows count as foreground even while they are not the active
    // window.
    return top == QApplication::activeWindow() || top->windowType() == Qt::Sheet
        || top->windowModality() == Qt::WindowModal;
}

// --- Mouse --------------------------------------------------------------------------------------------------------

void JXNavigationToolbarView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Ctrl (the platform's Command) wins over Alt (Option).
    if (event->modifiers() & Qt::ControlModifier) {
        // Without a document path there is no menu and the click falls through to the search. The
        // Alt branch is not tried in that case, even with both keys held.
        if (std::unique_ptr<QMenu> menu = pathMenu()) {
            // exec blocks until the menu closes, so the menu can be destroyed on leaving this
            // block.
            menu->exec(event->globalPosition().toPoint());
            return;
        }
    } else if ((event->modifiers() & Qt::AltModifier) && m_delegate
        && m_delegate->handleAltClickInNavigationToolbarView(*this)) {
        return;
    }
    beginSearch();
}

bool JXNavigationToolbarView::delegateTracksHover()
{
    if (!m_delegate)
        return false;
    bool priority = false;
    // Only the presence of a text matters here; the text and the priority are discarded.
    return m_delegate->altPrimaryTextForNavigationToolbarView(*this).has_value()
        || m_delegate->altSecondaryTextForNavigationToolbarView_hasPriority(*this, &priority).has_value();
}

void JXNavigationToolbarView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Asked only on entry: if the delegate gains a text while the pointer is already inside, the
    // hover state stays off until the next entry.
    if (delegateTracksHover())
        setMouseOver(true);
}

void JXNavigationToolbarView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setMouseOver(false);
}

// --- Path menu ----------------------------------------------------------------------------------------------------

std::unique_ptr<QMenu> JXNavigationToolbarView::pathMenu()
{
    const QString path = m_delegate ? m_delegate->documentPathForNavigationToolbarView(*this) : QString();
    if (path.isEmpty())
        return nullptr;
    // Made absolute and cleaned so that each component stands for one real step: "/a/../b//c"
    // becomes "/b/c".
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList components = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The split drops the leading slash, so the root is put back as a component:
    // "/home/docs/a.txt" gives "/", "home", "docs" and "a.txt".
    components.prepend(QStringLiteral("/"));
    auto menu = std::make_unique<QMenu>(platform::localized("Path"));
    menu->setObjectName(QStringLiteral("navigationPathMenu"));
    QFileIconProvider icons;
    const auto appended = [](const QString& folder, const QString& component) {
        // The root already ends in a slash; adding another would give "//home".
        return folder == QLatin1String("/") ? QString(folder + component)
                                            : QString(folder + QLatin1Char('/') + component);
    };
    QString accumulated;
    for (qsizetype index = 0; index < components.size(); ++index) {
        accumulated = index == 0 ? components.at(0) : appended(accumulated, components.at(index));
        const QFileInfo info(accumulated);
        const QString title = index == 0 ? QStringLiteral("/") : info.fileName();
        // The menu is the action's parent, so the entries go when the menu does.
        auto* action = new QAction(icons.icon(info).pixmap(16, 16), title, menu.get());
        // An entry carries the path of the next component, not its own: for "/home/docs/a.txt",
        // "docs" holds "/home/docs/a.txt" and "/" holds "/home". The last component has none, so
        // its data reads as an empty string and choosing it does nothing.
        if (index + 1 < components.size())
            action->setData(appended(accumulated, components.at(index + 1)));
        QObject::connect(action, &QAction::triggered, action,
            [action] { JXNavigationToolbarView::revealFileFromPathMenu(action->data().toString()); });
        // Each entry goes on top: the file first, the root last.
        const QList<QAction*> existing = menu->actions();
        // With a null action to insert before, insertAction appends, which covers the first entry.
        menu->insertAction(existing.isEmpty() ? nullptr : existing.first(), action);
    }
    return menu;
}

void JXNavigationToolbarView::revealFileFromPathMenu(const QString& representedPath)
{
    if (!representedPath.isEmpty())
        platform::Workspace::selectFile(representedPath);
}

// --- Window and geometry ------------------------------------------------------------------------------------------

void JXNavigationToolbarView::watchWindow(QWidget* top)
{
    // Show can arrive many times for the same window; returning here keeps an open menu from being
    // closed each time.
    if (top == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    closeSearchMenu();
    m_watchedWindow = top;
    // When the view is its own window, its own handlers already see the resizing, moving and
    // hiding.
    if (top && top != this)
        top->installEventFilter(this);
}

bool JXNavigationToolbarView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    // ParentChange reaches only the widget that is itself moved. If an ancestor goes to another
    // window, the new window is picked up when the view is next shown.
    case QEvent::Show:
        watchWindow(window());
        break;
    // Sent before the parent changes, so the menu closes while the view is still in its old place.
    case QEvent::ParentAboutToChange:
        closeSearchMenu();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void JXNavigationToolbarView::resizeEvent(QResizeEvent* event)
{
    closeSearchMenu();
    // No layout manages the field, so it has to be fitted to the view by hand.
    if (m_searchField)
        m_searchField->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void JXNavigationToolbarView::moveEvent(QMoveEvent* event)
{
    closeSearchMenu();
    QWidget::moveEvent(event);
}

void JXNavigationToolbarView::hideEvent(QHideEvent* event)
{
    closeSearchMenu();
    QWidget::hideEvent(event);
}

bool JXNavigationToolbarView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow) {
        switch (event->type()) {
        case QEvent::Resize:
            // The floating panel grows to hold the results: that is no change of the user's.
            if (!property("placingMenu").toBool())
                closeSearchMenu();
            break;
        case QEvent::Move:
        case QEvent::Close:
        case QEvent::WindowStateChange:
            closeSearchMenu();
            break;
        case QEvent::WindowDeactivate:
            // The menu goes on any deactivation, whereas the field goes only if the view no longer
            // counts as foreground.
            closeSearchMenu();
            windowMainStatusDidChange();
            break;
        case QEvent::WindowActivate:
            windowMainStatusDidChange();
            break;
        default:
            break;
        }
    } else if (watched == m_searchField) {
        // The result decides whether the key goes on: true keeps it from the field, false lets the
        // field handle it as usual.
        if (event->type() == QEvent::KeyPress)
            return handleFieldKey(static_cast<QKeyEvent*>(event));
        // The event still goes on to the field afterwards, so it handles its own loss of focus.
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A context menu of the field or another window taking the keyboard ends nothing here; the
            // window's going to the background is handled as such.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                controlTextDidEndEditing(false);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JXNavigationToolbarView::windowMainStatusDidChange()
{
    // Only a view in a toolbar can lose its field here, since isForeground is true for the others.
    // The repaint is requested in either case.
    if (!isForeground() && isSearchFieldShown())
        hideSearchField();
    update();
}
