/*
 * Keeps a column of tabs in step with a data source and turns mouse, key, menu and colour panel
 * input into selection changes, title edits and colour changes. The view stores no titles or
 * colours: it asks the data source by index each time and hands edits back the same way. Changes
 * of selection go through setSelectedTabIndex(), which corrects the index and posts the
 * notification that a delegate may observe. After the set of tabs changes, reloadData() must run,
 * as it brings the selection and the view's size back in line with the new count. Events arrive in
 * Qt's y-down coordinates and are flipped before they are compared with the tabs, which are
 * counted from the bottom edge.
 */
#include "framework/tables/JXTabListView.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <functional>

// --- The protocols' defaults: the answers of an owner without the message --------------------------------------

JXTabListViewDataSource::~JXTabListViewDataSource() = default;
int JXTabListViewDataSource::numberOfTabsForTabListView(JXTabListView&)
{
    return 0;
}
std::optional<QString> JXTabListViewDataSource::tabListView_titleOfTabAtIndex(JXTabListView&, int)
{
    return std::nullopt;
}
void JXTabListViewDataSource::tabListView_setTitle_ofTabAtIndex(JXTabListView&, const QString&, int) { }
std::optional<QColor> JXTabListViewDataSource::tabListView_colorOfTabAtIndex(JXTabListView&, int)
{
    return std::nullopt;
}
// While this answers false, showColorChooser() returns at once and changeColor() does not call the
// setter.
bool JXTabListViewDataSource::tabListViewCanSetColors(JXTabListView&)
{
    return false;
}
void JXTabListViewDataSource::tabListView_setColor_ofTabAtIndex(JXTabListView&, const QColor&, int) { }
platform::Image JXTabListViewDataSource::tabListView_iconForTabAtIndex(JXTabListView&, int)
{
    return {};
}
QString JXTabListViewDataSource::tabListView_accessibilityDescriptionForTabAtIndex(JXTabListView&, int)
{
    return {};
}
bool JXTabListViewDataSource::tabListView_pasteboardWriterForTabAtIndex(JXTabListView&, int, QMimeData&)
{
    return false;
}
bool JXTabListViewDataSource::tabListViewCanMoveTabs(JXTabListView&)
{
    return false;
}
bool JXTabListViewDataSource::tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(JXTabListView&, int, int, int)
{
    return false;
}
bool JXTabListViewDataSource::tabListViewValidatesDrops(JXTabListView&)
{
    return false;
}
quint64 JXTabListViewDataSource::tabListView_validateDrop_onTabAtIndex(
    JXTabListView&, const platform::DraggingInfo&, int)
{
    return platform::DragOperation::None;
}
bool JXTabListViewDataSource::tabListView_acceptDrop_onTabAtIndex(JXTabListView&, const platform::DraggingInfo&, int)
{
    return false;
}
void JXTabListViewDataSource::draggingDidLeaveTabListView(JXTabListView&) { }

JXTabListViewDelegate::~JXTabListViewDelegate() = default;
// setDelegate() asks this once, when the delegate is set; a later change of the answer has no
// effect until the delegate is set again.
bool JXTabListViewDelegate::observesTabListViewSelection()
{
    return false;
}
void JXTabListViewDelegate::tabListViewSelectionDidChange(const platform::Notification&) { }
// The callers compare the answer with false, and an empty optional is not equal to false, so no
// answer lets the edit go ahead.
std::optional<bool> JXTabListViewDelegate::tabListView_shouldEditTabAtIndex(JXTabListView&, int)
{
    return std::nullopt;
}
// No answer makes contextMenuEvent() select the clicked tab, which it does not do when a menu or
// nullptr is returned.
std::optional<QMenu*> JXTabListViewDelegate::tabListView_menuForTabAtIndex_menu(JXTabListView&, int, QMenu*)
{
    return std::nullopt;
}
bool JXTabListViewDelegate::tabListViewDidReceiveReturnKeyEvent_modifierFlags(JXTabListView&, quint64)
{
    return false;
}
bool JXTabListViewDelegate::tabListViewDidReceiveDeleteKeyEvent_modifierFlags(JXTabListView&, quint64)
{
    return false;
}

// --- Set-up ----------------------------------------------------------------------------------------------------

JXTabListView::JXTabListView(QWidget* parent)
    : QWidget(parent)
{
    installAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(false);
    // Reordering is allowed from the start, so even this empty list registers the private drag
    // type and switches drops on.
    registerForDraggedTypes({});
    // The colour travels as the sender's "color" property; a command without a sender is ignored.
    commands().add(platform::command::changeColor, [this](QObject* sender) {
        if (sender)
            changeColor(sender->property("color").value<QColor>());
    });
    // Clicking elsewhere ends an edit: the field loses the focus, which ends its editing.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Drops the direct link to the colour panel once the focus goes to another window that is
        // not the panel itself. A null "now", when no widget has the focus, keeps the link. The
        // panel is looked up only if it exists already, so that a change of focus does not create
        // it.
        if (m_colorPanelConnection && now && now != this && now->window() != window()
            && (!platform::ColorPanel::sharedPanelExists() || now->window() != platform::ColorPanel::shared().dialog()))
            clearColorPanelActionAndTarget();
    });
}

// The observer registered in setDelegate() is held by the notification centre, not by this object,
// so it has to be removed here. The data source and the delegate are not owned and are left alone.
JXTabListView::~JXTabListView()
{
    if (m_delegateObservation)
        platform::NotificationCenter::defaultCenter().removeObserver(m_delegateObservation);
    disconnect(m_colorPanelConnection);
    disconnect(m_focusConnection);
    dropAccessibilityElements();
}

QString JXTabListView::privateDragType()
{
    return QStringLiteral("plum.super.secret.tab.list.view.drag.type");
}

// The pointer is kept without ownership, so the data source must outlive the view or be replaced
// by nullptr first. The reload picks a valid selection for the new tabs.
void JXTabListView::setDataSource(JXTabListViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    reloadData();
}

// The old observer goes first, because its lambda holds the old delegate's raw pointer and would
// go on calling it. The new observer is limited to notifications whose object is this view, so
// other tab lists do not reach the delegate.
void JXTabListView::setDelegate(JXTabListViewDelegate* delegate)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    if (m_delegateObservation)
        center.removeObserver(m_delegateObservation);
    m_delegateObservation = 0;
    m_delegate = delegate;
    if (delegate && delegate->observesTabListViewSelection())
        m_delegateObservation = center.addObserver(JXTabListViewSelectionDidChangeNotificationName,
            static_cast<const void*>(this), [delegate](const platform::Notification& notification) {
                delegate->tabListViewSelectionDidChange(notification);
            });
    if (delegate)
        reloadData();
}

void JXTabListView::setTabHeight(double height)
{
    m_tabHeight = height;
    reloadData();
}

void JXTabListView::setTitleFontSize(double size)
{
    // The title field got its font and position from the old size when the edit began, so the edit
    // is stored and closed before the size changes.
    if (m_editedTabIndex >= 0)
        endTitleEditing();
    m_titleFontSize = size;
    update();
}

void JXTabListView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void JXTabListView::setDrawsTabShadows(bool draws)
{
    m_drawsTabShadows = draws;
    update();
}

// Forbidding an empty selection takes effect at once: if nothing is selected and there are tabs,
// tab 0 becomes selected and the change is posted.
void JXTabListView::setAllowsEmptySelection(bool allows)
{
    m_allowsEmptySelection = allows;
    if (!allows && m_selectedTabIndex == -1 && numberOfTabs() > 0)
        setSelectedTabIndex(0);
}

void JXTabListView::setAllowsDragReordering(bool allows)
{
    m_allowsDragReordering = allows;
    registerForDraggedTypes(m_draggedTypes);
}

void JXTabListView::registerForDraggedTypes(const QStringList& types)
{
    QStringList registered = types;
    // The private type is added once, however often the list is registered;
    // setAllowsDragReordering() passes the stored list, which may hold it already.
    if (m_allowsDragReordering && !registered.contains(privateDragType()))
        registered.append(privateDragType());
    m_draggedTypes = registered;
    setAcceptDrops(!registered.isEmpty());
}

// Asks the data source on each call, so the result can differ between two calls if the source
// changes in between. A negative answer counts as 0.
int JXTabListView::numberOfTabs() const
{
    if (!m_dataSource)
        return 0;
    return std::max(0, m_dataSource->numberOfTabsForTabListView(const_cast<JXTabListView&>(*this)));
}

// --- Selection and layout --------------------------------------------------------------------------------------

void JXTabListView::setSelectedTabIndex(int index)
{
    if (index == m_selectedTabIndex)
        return;
    const int count = numberOfTabs();
    // A request to clear the selection is refused while there are tabs and one of them has to stay
    // selected.
    if (index == -1 && !m_allowsEmptySelection && count > 0)
        return;
    // An index out of range falls back instead of failing. With 3 tabs, 7 becomes 0, or -1 if an
    // empty selection is allowed; with no tabs every index becomes -1.
    if (index < 0 || index >= count)
        index = m_allowsEmptySelection || count == 0 ? -1 : 0;
    // The corrected index can equal the current one, for example 7 turned into 0 while tab 0 is
    // selected. Without this second test observers would be told of a change that did not happen.
    if (index == m_selectedTabIndex)
        return;
    const int old = m_selectedTabIndex;
    // Stored before the notification is posted, so that an observer reading selectedTabIndex()
    // gets the new value; the old one travels in the notification.
    m_selectedTabIndex = index;
    update();
    platform::NotificationCenter::defaultCenter().post(JXTabListViewSelectionDidChangeNotificationName,
        static_cast<const void*>(this), {{JXTabListViewOldSelectionKey, old}});
    if (m_dropTargetIndex != -1)
        m_redisplayAfterDrag = true;
    announceAccessibleSelection();
}

// The selection is kept by position, not by tab: if a tab is inserted below the selected one, the
// same index now means another tab. A view without tabs ends with -1, and when tabs arrive later
// the first branch selects tab 0 unless an empty selection is allowed.
void JXTabListView::reloadData()
{
    const int count = numberOfTabs();
    if (m_selectedTabIndex == -1 && !m_allowsEmptySelection && count > 0)
        setSelectedTabIndex(0);
    else if (m_selectedTabIndex >= count)
        setSelectedTabIndex(count == 0 || m_allowsEmptySelection ? -1 : 0);
    dropAccessibilityElements();
    tile();
    update();
}

QScrollArea* JXTabListView::enclosingScrollView() const
{
    // The search stops at the nearest scroll area. If this view is not that area's direct content,
    // the result is nullptr, even if a scroll area further out exists.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (auto* scrollView = qobject_cast<QScrollArea*>(ancestor))
            return scrollView->widget() == this ? scrollView : nullptr;
    return nullptr;
}

// Moves the resize filter from the old scroll area's viewport to the new one. It is called from
// tile() and after each change of parent, and returns early when nothing changed. Both watched
// pointers are QPointers, so a destroyed viewport reads as null here.
void JXTabListView::watchEnclosingScrollView()
{
    QScrollArea* scrollView = enclosingScrollView();
    if (scrollView == m_watchedScrollView)
        return;
    if (m_watchedClipView)
        m_watchedClipView->removeEventFilter(this);
    m_watchedScrollView = scrollView;
    m_watchedClipView = scrollView ? scrollView->viewport() : nullptr;
    if (m_watchedClipView)
        m_watchedClipView->installEventFilter(this);
}

// Makes the view as high as its tabs plus 5, but no lower than the viewport. Ten tabs of 25 need
// 255: a viewport of 200 gives 255 and scrolls, one of 400 gives 400. Without a scroll view the
// base is the view's own geometry, so the height can grow here but not shrink.
void JXTabListView::tile()
{
    watchEnclosingScrollView();
    QScrollArea* scrollView = enclosingScrollView();
    const QRect base = scrollView ? scrollView->viewport()->rect() : geometry();
    double needed = 5.0;
    const int count = numberOfTabs();
    needed += count * m_tabHeight;
    const int height = int(std::ceil(std::max(needed, double(base.height()))));
    if (scrollView)
        resize(base.width(), height);
    else if (size() != QSize(base.width(), height))
        resize(base.width(), height);
}

QSize JXTabListView::sizeHint() const
{
    return QSize(160, int(numberOfTabs() * m_tabHeight + 5.0));
}

// Tab 2 at a height of 25 spans y 50 to 75, measured from the bottom edge. An index out of range
// gives a null rectangle, which editableTitleRectForTabAtIndex() tests for.
QRectF JXTabListView::frameOfTabAtIndex(int index) const
{
    if (index < 0 || index >= numberOfTabs())
        return {};
    return QRectF(0, index * m_tabHeight, width(), m_tabHeight);
}

// With tabs 25 high, a y of 25 still belongs to tab 0 and 25.5 to tab 1, while a y of 0 hits none.
// Points beside or above the tabs give -1.
int JXTabListView::indexOfTabAtPoint(QPointF point) const
{
    const int count = numberOfTabs();
    for (int index = 0; index < count; ++index) {
        const QRectF tab(0, index * m_tabHeight, width(), m_tabHeight);
        // The mouse-in-rectangle test of a view whose y grows upwards: the top edge is inside, the bottom
        // edge is not.
        if (point.x() >= tab.left() && point.x() < tab.right() && point.y() > tab.top() && point.y() <= tab.bottom())
            return index;
    }
    return -1;
}

QRectF JXTabListView::editableTitleRectForTabAtIndex(int index) const
{
    // The inset is 2 * 20 + 2 = 42 on each side, so a view 160 wide leaves 76 in the middle for
    // the title.
    const double inset = 2 * tabColorChipWidth() + 2;
    const QRectF tab = frameOfTabAtIndex(index);
    if (tab.isNull())
        return {};
    return tab.adjusted(inset, 0, -inset, 0);
}

void JXTabListView::scrollTabAtIndexToVisible(int index)
{
    if (index < 0 || index >= numberOfTabs())
        return;
    if (QScrollArea* scrollView = enclosingScrollView()) {
        // ensureVisible() takes a point and margins around it, so the tab is passed as its centre
        // with half its width and height. The half height is rounded up, 12.5 to 13, so that the
        // tab's edge is not cut off.
        const QRectF rect = qtRectFromView(frameOfTabAtIndex(index));
        scrollView->ensureVisible(
            int(rect.center().x()), int(rect.center().y()), int(rect.width() / 2), int(std::ceil(rect.height() / 2)));
    }
}

// Flips a rectangle between the two systems: in a view 100 high, tab 0 at y 0 with height 25 lands
// at Qt y 75. The rectangle's height is subtracted too, because its origin moves from the lower to
// the upper edge. Applying it twice gives the first rectangle back.
QRectF JXTabListView::qtRectFromView(const QRectF& rect) const
{
    return QRectF(rect.x(), height() - rect.y() - rect.height(), rect.width(), rect.height());
}

QPointF JXTabListView::viewPointFromQt(QPointF point) const
{
    return QPointF(point.x(), height() - point.y());
}

void JXTabListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The tabs keep their distance to the bottom edge: a title being edited moves with its tab.
    if (m_titleEditor && m_titleEditor->isVisible() && m_editedTabIndex >= 0) {
        const QRectF area = qtRectFromView(editableTitleRectForTabAtIndex(m_editedTabIndex));
        // A fixed distance to the bottom means a Qt y that changes by as much as the height:
        // growing from 200 to 260 moves the field down by 60.
        m_titleEditor->setGeometry(int(area.x()),
            m_titleEditor->y() + event->size().height() - event->oldSize().height(), int(area.width()),
            m_titleEditor->height());
    }
    // reloadData() resizes the view through tile(), so it is queued to run after this event
    // instead of nesting another resize inside it. With this view as the context object, the call
    // is dropped if the view is destroyed first.
    if (event->size().height() != event->oldSize().height() || event->size().width() != event->oldSize().width())
        QMetaObject::invokeMethod(
            this, [this] { reloadData(); }, Qt::QueuedConnection);
}

bool JXTabListView::eventFilter(QObject* watched, QEvent* event)
{
    // The clip view is known by its own pointer: its scroll view may be mid-destruction when it sends this.
    if (event->type() == QEvent::Resize && watched == m_watchedClipView)
        reloadData();
    return QWidget::eventFilter(watched, event);
}

bool JXTabListView::event(QEvent* event)
{
    if (event->type() == QEvent::ParentAboutToChange) {
        // A title being edited is stored before the view leaves its place.
        endTitleEditing();
    } else if (event->type() == QEvent::ParentChange) {
        watchEnclosingScrollView();
    } else if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        update();
    }
    return QWidget::event(event);
}

// --- Mouse -----------------------------------------------------------------------------------------------------

void JXTabListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A view that takes no focus does not react to a press either; ignoring the event passes it on
    // to the parent.
    if (focusPolicy() == Qt::NoFocus) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_mouseDownPoint = viewPointFromQt(event->position());
    m_mouseDownIndex = indexOfTabAtPoint(m_mouseDownPoint);
    m_draggedTabIndex = m_mouseDownIndex;
    m_clickCount = 1;
    // With reordering allowed, a press may be the start of a drag, so the selection waits for the
    // release. Otherwise the tab is selected right away.
    if (!m_allowsDragReordering)
        changeSelectionWithMouseEvent(m_mouseDownPoint, 1);
}

void JXTabListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_mouseDownPoint = viewPointFromQt(event->position());
    m_mouseDownIndex = indexOfTabAtPoint(m_mouseDownPoint);
    m_draggedTabIndex = m_mouseDownIndex;
    // Qt sends press, release, double click, release. The first release selects with a count of 1,
    // and the second uses this 2 to begin the title edit.
    m_clickCount = 2;
    if (!m_allowsDragReordering)
        changeSelectionWithMouseEvent(m_mouseDownPoint, 2);
}

void JXTabListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_allowsDragReordering)
        changeSelectionWithMouseEvent(viewPointFromQt(event->position()), m_clickCount);
    m_draggedTabIndex = -1;
}

// A drag begins only after the pointer has moved the platform's drag distance from the press, so a
// slightly shaky click still selects. Presses outside the tabs leave the dragged index at -1 and
// start nothing.
void JXTabListView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        updateMouseOverTabAt(viewPointFromQt(event->position()));
        return;
    }
    const QPointF point = viewPointFromQt(event->position());
    if (m_allowsDragReordering && m_draggedTabIndex != -1
        && (point - m_mouseDownPoint).manhattanLength() >= QApplication::startDragDistance())
        startDrag(point);
}

void JXTabListView::enterEvent(QEnterEvent* event)
{
    updateMouseOverTabAt(viewPointFromQt(event->position()));
}

void JXTabListView::leaveEvent(QEvent*)
{
    // The point (-1, -1) lies left of every tab, so the hovered index becomes -1.
    updateMouseOverTabAt(QPointF(-1, -1));
}

void JXTabListView::updateMouseOverTabAt(QPointF viewPoint)
{
    const int index = indexOfTabAtPoint(viewPoint);
    if (index == m_mouseOverIndex)
        return;
    const int previous = m_mouseOverIndex;
    m_mouseOverIndex = index;
    // With shadows the whole view is repainted. Without them just the tab left and the tab entered
    // are, each with one tab height above and below: 75 high for a tab of 25.
    if (m_drawsTabShadows) {
        update();
    } else {
        for (int tab : {previous, index})
            if (tab >= 0)
                update(
                    qtRectFromView(frameOfTabAtIndex(tab).adjusted(0, -m_tabHeight, 0, m_tabHeight)).toAlignedRect());
    }
}

void JXTabListView::changeSelectionWithMouseEvent(QPointF viewPoint, int clickCount)
{
    if (numberOfTabs() == 0)
        return;
    const int index = indexOfTabAtPoint(viewPoint);
    // The pointer must still be over the tab that was pressed; letting go over another one changes
    // nothing.
    if (index != m_mouseDownIndex)
        return;
    // The index is -1 when the press and the release both missed the tabs. That clears the
    // selection if this is allowed and is ignored otherwise.
    setSelectedTabIndex(index);
    if (clickCount != 2 || m_selectedTabIndex < 0)
        return;
    if (m_delegate && m_delegate->tabListView_shouldEditTabAtIndex(*this, m_selectedTabIndex) == false)
        return;
    // The press point has to lie in the title area, so a double click near the left or right end
    // of a tab selects it without editing.
    if (editableTitleRectForTabAtIndex(m_selectedTabIndex).contains(m_mouseDownPoint))
        editTabTitleAtIndex_select(m_selectedTabIndex, true);
}

void JXTabListView::contextMenuEvent(QContextMenuEvent* event)
{
    const int index = indexOfTabAtPoint(viewPointFromQt(event->pos()));
    auto* defaultMenu = new QMenu(this);
    defaultMenu->setAttribute(Qt::WA_DeleteOnClose);
    QMenu* shown = defaultMenu;
    // The delegate may fill the default menu and return it, return a menu of its own, return
    // nullptr for none, or leave the question unanswered.
    const std::optional<QMenu*> answer
        = m_delegate ? m_delegate->tabListView_menuForTabAtIndex_menu(*this, index, defaultMenu) : std::nullopt;
    if (answer) {
        shown = *answer;
        if (shown && !shown->actions().isEmpty()) {
            m_contextualMenuIndex = index;
            // popup() returns while the menu is still open, so the marked tab is reset when the
            // menu hides. The connection is single-shot because the delegate may return the same
            // menu again, and lasting connections would pile up on it.
            connect(
                shown, &QMenu::aboutToHide, this, [this] { contextualMenuDidEndTracking(); }, Qt::SingleShotConnection);
            update();
        }
    } else if (index != m_selectedTabIndex) {
        setSelectedTabIndex(index);
    }
    // The default menu deletes itself on closing, but one that is not going to be shown will not
    // close, so it is deleted here.
    if (shown != defaultMenu)
        defaultMenu->deleteLater();
    if (shown && !shown->actions().isEmpty())
        shown->popup(event->globalPos());
}

void JXTabListView::contextualMenuDidEndTracking()
{
    m_contextualMenuIndex = -1;
    update();
}

// --- Keys ------------------------------------------------------------------------------------------------------

void JXTabListView::keyPressEvent(QKeyEvent* event)
{
    // The delegate sees Return and Delete first. If it does not take them, they match no case of
    // the switch and reach QWidget's handler through the default branch. Home and End only scroll;
    // with Control they move the selection.
    const quint64 flags = platform::Event::modifierFlagsFromQt(event->modifiers());
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_delegate && m_delegate->tabListViewDidReceiveReturnKeyEvent_modifierFlags(*this, flags))
            return;
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (m_delegate && m_delegate->tabListViewDidReceiveDeleteKeyEvent_modifierFlags(*this, flags))
            return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        moveUp();
        return;
    case Qt::Key_Down:
        moveDown();
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier)
            moveToBeginningOfDocument();
        else
            scrollToBeginningOfDocument();
        return;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            moveToEndOfDocument();
        else
            scrollToEndOfDocument();
        return;
    case Qt::Key_PageUp:
        scrollPageUp();
        return;
    case Qt::Key_PageDown:
        scrollPageDown();
        return;
    case Qt::Key_Escape:
        cancelOperation();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Tab 0 is at the bottom, so moving up raises the index. It stops at the last tab without
// wrapping, and with nothing selected it starts at the bottom tab.
void JXTabListView::moveUp()
{
    const int count = numberOfTabs();
    if (count == 0 || m_selectedTabIndex == count - 1)
        return;
    const int index = m_selectedTabIndex < 0 ? 0 : m_selectedTabIndex + 1;
    setSelectedTabIndex(index);
    scrollTabAtIndexToVisible(index);
}

void JXTabListView::moveDown()
{
    const int count = numberOfTabs();
    if (count == 0 || m_selectedTabIndex == 0)
        return;
    // With nothing selected, moving down enters the list from the top, at the highest index.
    const int index = m_selectedTabIndex < 0 ? count - 1 : m_selectedTabIndex - 1;
    setSelectedTabIndex(index);
    scrollTabAtIndexToVisible(index);
}

void JXTabListView::moveToBeginningOfDocument()
{
    const int count = numberOfTabs();
    if (count == 0) {
        platform::beep();
        return;
    }
    // The beginning is the top of the column, which holds the highest index.
    setSelectedTabIndex(count - 1);
    scrollTabAtIndexToVisible(count - 1);
}

void JXTabListView::moveToEndOfDocument()
{
    if (numberOfTabs() == 0) {
        platform::beep();
        return;
    }
    setSelectedTabIndex(0);
    scrollTabAtIndexToVisible(0);
}

void JXTabListView::scrollToBeginningOfDocument()
{
    if (QScrollArea* scrollView = enclosingScrollView())
        scrollView->verticalScrollBar()->setValue(scrollView->verticalScrollBar()->minimum());
}

void JXTabListView::scrollToEndOfDocument()
{
    if (QScrollArea* scrollView = enclosingScrollView())
        scrollView->verticalScrollBar()->setValue(scrollView->verticalScrollBar()->maximum());
}

void JXTabListView::scrollPageUp()
{
    if (QScrollArea* scrollView = enclosingScrollView()) {
        QScrollBar* bar = scrollView->verticalScrollBar();
        // Moves by one viewport height and stops at the end: from 300 with a viewport of 200 to
        // 100, from 150 to the minimum.
        bar->setValue(std::max(bar->minimum(), bar->value() - scrollView->viewport()->height()));
    }
}

void JXTabListView::scrollPageDown()
{
    if (QScrollArea* scrollView = enclosingScrollView()) {
        QScrollBar* bar = scrollView->verticalScrollBar();
        bar->setValue(std::min(bar->maximum(), bar->value() + scrollView->viewport()->height()));
    }
}

// Works as a switch: it ends a running edit, storing the title, and otherwise begins editing the
// selected tab. Escape pressed inside the title field does not come here; the field's key filter
// handles it.
void JXTabListView::cancelOperation()
{
    if (m_editedTabIndex != -1) {
        endTitleEditing();
        return;
    }
    if (m_selectedTabIndex < 0) {
        platform::beep();
        return;
    }
    if (m_delegate && m_delegate->tabListView_shouldEditTabAtIndex(*this, m_selectedTabIndex) == false)
        return;
    editTabTitleAtIndex_select(m_selectedTabIndex, true);
}

// --- Title editing ---------------------------------------------------------------------------------------------

namespace jxtablistview {

// Sends Tab and back-tab in the title field to the view as its commands.
class TitleEditorKeys : public QObject {
public:
    using QObject::QObject;
    // The argument is true for a backwards move. This and endEditing must be set before the filter
    // is installed, since eventFilter() calls them without testing for an empty function.
    std::function<bool(bool)> tabCommand;
    std::function<void()> endEditing;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                // The result is not used: the key is consumed even if no other title can be
                // edited, so Tab does not carry the focus out of the view.
                tabCommand(backwards);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                endEditing();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // Losing the focus to a popup, such as the field's own menu, or because the window
            // became inactive keeps the edit open. The event is passed on afterwards, as the line
            // edit has to handle its loss of focus too.
            endEditing();
        }
        return QObject::eventFilter(watched, event);
    }
};

double roundedHalfAway(double value)
{
    return std::round(value);
}

} // namespace jxtablistview

// Opens the title field over a tab. The selection changes before the title is asked for, so a tab
// without a title can end up selected but not edited.
void JXTabListView::editTabTitleAtIndex_select(int index, bool select)
{
    if (index < 0 || index >= numberOfTabs())
        return;
    if (select && index != m_selectedTabIndex)
        setSelectedTabIndex(index);
    const std::optional<QString> title
        = m_dataSource ? m_dataSource->tabListView_titleOfTabAtIndex(*this, index) : std::nullopt;
    if (!title)
        return;
    m_editedTabIndex = index;
    scrollTabAtIndexToVisible(index);

    QRectF area = editableTitleRectForTabAtIndex(index);
    // The tab's area is extended by 1 and the line of text is centred in it. For tab 1 at y 25
    // with height 25 this gives 24 and 26; a line height of 15 then yields (26 - 15) / 2 + 24 =
    // 29.5, rounded to 30. The height is set last because setY() moves one edge and changes it.
    area.setTop(area.top() - 1);
    QFont font = QApplication::font();
    font.setPointSizeF(m_titleFontSize);
    const double lineHeight = JXDefaultLineHeightForFont(font, true);
    area.setY(jxtablistview::roundedHalfAway((area.height() - lineHeight) / 2 + area.y()));
    area.setHeight(lineHeight);

    // One field is created on first use and reused for later edits. The view owns it and it owns
    // its key filter, so both go with the view.
    if (!m_titleEditor) {
        auto* editor = new QLineEdit(this);
        editor->setObjectName(QStringLiteral("tabTitleEditor"));
        editor->setFrame(false);
        editor->setAttribute(Qt::WA_MacShowFocusRect, false);
        auto* keys = new jxtablistview::TitleEditorKeys(editor);
        keys->tabCommand = [this](bool backwards) { return titleEditorTabCommand(backwards); };
        keys->endEditing = [this] { endTitleEditing(); };
        editor->installEventFilter(keys);
        connect(editor, &QLineEdit::editingFinished, this, [this] { titleEditingDidEnd(); });
        m_titleEditor = editor;
    }
    m_titleEditor->setGeometry(qtRectFromView(area).toAlignedRect());
    m_titleEditor->setFont(font);
    QPalette colors = m_titleEditor->palette();
    // The data source needs no test here: without one there would have been no title, and the
    // method would have returned above.
    const std::optional<QColor> color = m_dataSource->tabListView_colorOfTabAtIndex(*this, index);
    if (color) {
        // The field has the even mix of tab colour and background: a red of 255 over the default
        // background's 172 gives about 213. An invalid or fully transparent colour leaves the
        // plain background.
        const QColor tab = color->isValid() ? color->toRgb() : QColor(Qt::transparent);
        const QColor background = m_backgroundColor.toRgb();
        const QColor blended = tab.alpha() == 0
            ? background
            : QColor::fromRgbF((tab.redF() + background.redF()) / 2, (tab.greenF() + background.greenF()) / 2,
                (tab.blueF() + background.blueF()) / 2);
        colors.setColor(QPalette::Base, blended);
    }
    m_titleEditor->setPalette(colors);
    m_titleEditor->setAlignment(Qt::AlignCenter);
    m_titleEditor->setText(*title);
    m_titleEditor->selectAll();
    m_titleEditor->show();
    m_titleEditor->setFocus(Qt::OtherFocusReason);
}

void JXTabListView::endTitleEditing()
{
    if (m_editedTabIndex == -1)
        return;
    titleEditingDidEnd();
}

// Leaving the field, Return, Escape, Tab and endTitleEditing() all lead here, often more than once
// for the same edit. The flag and the index test let the title be stored once.
void JXTabListView::titleEditingDidEnd()
{
    if (m_endingEdit || m_editedTabIndex == -1)
        return;
    // Hiding the field and moving the focus below make it lose the focus, which calls this method
    // again; the flag stops that inner call.
    m_endingEdit = true;
    const int edited = m_editedTabIndex;
    // If the edited tab no longer exists, its title is not stored and the field is just hidden.
    if (edited >= 0 && edited < numberOfTabs() && m_titleEditor) {
        const QString title = QString(m_titleEditor->text());
        // Reset before the data source is told, so that if it calls back into the view, the edit
        // already counts as over.
        m_editedTabIndex = -1;
        if (m_dataSource)
            m_dataSource->tabListView_setTitle_ofTabAtIndex(*this, title, edited);
        m_titleEditor->hide();
        m_titleEditor->clear();
    } else if (m_titleEditor) {
        m_titleEditor->hide();
    }
    m_editedTabIndex = -1;
    // Gives the keyboard back to the view, so that the arrow keys work on the tabs again.
    setFocus(Qt::OtherFocusReason);
    update(qtRectFromView(frameOfTabAtIndex(edited)).toAlignedRect());
    m_endingEdit = false;
}

// Stores the current title and opens the next tab that has a title and may be edited. Forwards
// goes down the column, to lower indexes, and wraps: with 3 tabs, tab 0 is followed by tab 2;
// backwards, tab 2 is followed by tab 0.
bool JXTabListView::titleEditorTabCommand(bool backwards)
{
    if (m_editedTabIndex == -1)
        return false;
    const int count = numberOfTabs();
    const int original = m_editedTabIndex;
    auto next = [&](int index) {
        if (backwards)
            return index + 1 >= count ? 0 : index + 1;
        return index - 1 < 0 ? count - 1 : index - 1;
    };
    int candidate = next(original);
    endTitleEditing();
    const int now = numberOfTabs();
    // Storing the title lets the data source change its tabs. With a different count the candidate
    // may mean another tab, so the move is given up.
    if (now != count)
        return false;
    while (true) {
        const bool hasTitle = m_dataSource && m_dataSource->tabListView_titleOfTabAtIndex(*this, candidate);
        const bool allowed = !m_delegate || m_delegate->tabListView_shouldEditTabAtIndex(*this, candidate) != false;
        if (hasTitle && allowed) {
            editTabTitleAtIndex_select(candidate, true);
            return true;
        }
        // The search ends on coming back to the starting tab without testing it. With a single tab
        // the first candidate is the starting tab itself, so its editing is simply opened again.
        candidate = next(candidate);
        if (candidate == original)
            return false;
    }
}

// --- Colour panel ----------------------------------------------------------------------------------------------

void JXTabListView::showColorChooser()
{
    if (m_selectedTabIndex < 0 || !m_dataSource || !m_dataSource->tabListViewCanSetColors(*this))
        return;
    // An empty optional means the data source does not answer for colours, and the panel stays
    // closed. An invalid colour is an answer, a tab without colour, and the panel then starts at
    // white.
    const std::optional<QColor> color = m_dataSource->tabListView_colorOfTabAtIndex(*this, m_selectedTabIndex);
    if (!color)
        return;
    setFocus(Qt::OtherFocusReason);
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    panel.setColor(color->isValid() ? *color : QColor(Qt::white));
    panel.orderFront();
    // Without the focus the panel's colours would not reach the view along the responder chain.
    if (!hasFocus() && !m_colorPanelConnection) {
        // Connected after the panel got its starting colour, so that this preset is not written
        // back through the new connection as a choice of the user.
        m_colorPanelConnection = connect(panel.dialog(), &QColorDialog::currentColorChanged, this,
            [this](const QColor& chosen) { changeColor(chosen); });
        connect(
            panel.dialog(), &QDialog::finished, this, [this] { clearColorPanelActionAndTarget(); },
            Qt::SingleShotConnection);
    }
}

void JXTabListView::clearColorPanelActionAndTarget()
{
    disconnect(m_colorPanelConnection);
    // The empty connection makes isColorPanelTarget() false and lets showColorChooser() connect
    // again.
    m_colorPanelConnection = {};
}

void JXTabListView::changeColor(const QColor& color)
{
    // The tabs may have shrunk since the last reload, so the selected index is checked against the
    // present count before the data source is called.
    if (m_selectedTabIndex < 0 || m_selectedTabIndex >= numberOfTabs())
        return;
    if (m_dataSource && m_dataSource->tabListViewCanSetColors(*this))
        m_dataSource->tabListView_setColor_ofTabAtIndex(*this, color, m_selectedTabIndex);
    // Repaints from the bottom edge to the top of the selected tab: for tab 2 at a height of 25 a
    // strip 75 high, cut down to the part that is visible.
    const QRectF changed(0, 0, width(), (m_selectedTabIndex + 1) * m_tabHeight);
    update(qtRectFromView(changed).toAlignedRect() & visibleRegion().boundingRect());
}
