/*
 * Sits between the tab list widget and the collections controller, translating in both directions.
 * The widget asks this object as its data source and delegate; each question drops the view
 * argument and goes on to m_delegate, and without a controller it gets a neutral answer such as
 * zero, false, an empty value or no value. The constructor nests the tab list in a scroll view,
 * and setDelegate connects or disconnects the questions. The destructor disconnects them too,
 * because the widgets can outlive this object.
 */
#include "app/binderview/PLMCollectionTabListView.h"

#include <QMenu>
#include <QMimeData>
#include <QPalette>

PLMCollectionTabListDelegate::~PLMCollectionTabListDelegate() = default;
PLMCollectionTabList::~PLMCollectionTabList() = default;

PLMCollectionTabListView::PLMCollectionTabListView()
    : m_scrollView(new QScrollArea())
    , m_view(new JXTabListView())
{
    m_scrollView->setObjectName(QStringLiteral("collectionsTabListScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The tab list keeps its own size instead of being stretched to the viewport, so part of the
    // viewport can show beside it; setBackgroundColor therefore colours both.
    m_scrollView->setWidgetResizable(false);
    m_view->setObjectName(QStringLiteral("collectionTabList"));
    // The scroll view takes ownership of the tab list here, so deleting the scroll view deletes
    // both.
    m_scrollView->setWidget(m_view);
}

PLMCollectionTabListView::~PLMCollectionTabListView()
{
    // A layout may keep the widgets alive after this object, so the view must first drop its two
    // pointers to it.
    if (m_view) {
        m_view->setDataSource(nullptr);
        m_view->setDelegate(nullptr);
    }
    // The scroll view goes with the view unless a layout took it.
    if (m_scrollView && !m_scrollView->parent())
        delete m_scrollView.data();
}

void PLMCollectionTabListView::setDelegate(PLMCollectionTabListDelegate* delegate)
{
    // Stored before the view is told, so a question the view asks during the calls below already
    // meets the new controller, or gets the neutral answers when it is null.
    m_delegate = delegate;
    if (!m_view)
        return;
    // Both roles are set or cleared together, so the view never has this object as data source
    // without also having it as delegate.
    m_view->setDataSource(delegate ? this : nullptr);
    m_view->setDelegate(delegate ? this : nullptr);
}

void PLMCollectionTabListView::setBackgroundColor(const QColor& color)
{
    if (!m_view || !m_scrollView)
        return;
    m_view->setBackgroundColor(color);
    // Works on a copy of the palette and changes just the Window role, which keeps the viewport's
    // other colours.
    QPalette colors = m_scrollView->viewport()->palette();
    colors.setColor(QPalette::Window, color);
    m_scrollView->viewport()->setPalette(colors);
}

int PLMCollectionTabListView::numberOfTabsForTabListView(JXTabListView&)
{
    return m_delegate ? m_delegate->numberOfTabsForTabListView() : 0;
}

std::optional<QString> PLMCollectionTabListView::tabListView_titleOfTabAtIndex(JXTabListView&, int index)
{
    // No value differs from an empty title, which a controller may return for a real tab.
    if (!m_delegate)
        return std::nullopt;
    return m_delegate->tabListView_titleOfTabAtIndex(index);
}

// The comparison is exact: renaming Notes to notes is stored, while ending an edit with Notes
// still in the field is not.
void PLMCollectionTabListView::tabListView_setTitle_ofTabAtIndex(JXTabListView&, const QString& title, int index)
{
    // Storing an unchanged title would mark the project changed for nothing.
    if (m_delegate && title != m_delegate->tabListView_titleOfTabAtIndex(index))
        m_delegate->tabListView_setTitle_ofTabAtIndex(title, index);
}

std::optional<QColor> PLMCollectionTabListView::tabListView_colorOfTabAtIndex(JXTabListView&, int index)
{
    if (!m_delegate)
        return std::nullopt;
    return m_delegate->tabListView_colorOfTabAtIndex(index);
}

// Colouring, moving and dropping are switched on for the whole list by the mere presence of a
// controller. Refusals for a single move or drop come from the shouldDrag, validateDrop and
// acceptDrop answers.
bool PLMCollectionTabListView::tabListViewCanSetColors(JXTabListView&)
{
    return m_delegate != nullptr;
}

void PLMCollectionTabListView::tabListView_setColor_ofTabAtIndex(JXTabListView&, const QColor& color, int index)
{
    if (m_delegate)
        m_delegate->tabListView_setColor_ofTabAtIndex(color, index);
}

platform::Image PLMCollectionTabListView::tabListView_iconForTabAtIndex(JXTabListView&, int index)
{
    return m_delegate ? m_delegate->tabListView_iconForTabAtIndex(index) : platform::Image();
}

QString PLMCollectionTabListView::tabListView_accessibilityDescriptionForTabAtIndex(JXTabListView&, int index)
{
    return m_delegate ? m_delegate->tabListView_accessibilityDescriptionForTabAtIndex(index) : QString();
}

bool PLMCollectionTabListView::tabListView_pasteboardWriterForTabAtIndex(JXTabListView&, int index, QMimeData& data)
{
    return m_delegate && m_delegate->tabListView_pasteboardWriterForTabAtIndex(index, data);
}

bool PLMCollectionTabListView::tabListViewCanMoveTabs(JXTabListView&)
{
    return m_delegate != nullptr;
}

// The indexes pass through as the view computed them; no adjustment happens here.
bool PLMCollectionTabListView::tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(
    JXTabListView&, int index, int proposed, int adjusted)
{
    return m_delegate
        && m_delegate->tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(index, proposed, adjusted);
}

bool PLMCollectionTabListView::tabListViewValidatesDrops(JXTabListView&)
{
    return m_delegate != nullptr;
}

quint64 PLMCollectionTabListView::tabListView_validateDrop_onTabAtIndex(
    JXTabListView&, const platform::DraggingInfo& info, int index)
{
    return m_delegate ? m_delegate->tabListView_validateDrop_onTabAtIndex(info, index) : platform::DragOperation::None;
}

bool PLMCollectionTabListView::tabListView_acceptDrop_onTabAtIndex(
    JXTabListView&, const platform::DraggingInfo& info, int index)
{
    return m_delegate && m_delegate->tabListView_acceptDrop_onTabAtIndex(info, index);
}

void PLMCollectionTabListView::draggingDidLeaveTabListView(JXTabListView&)
{
    if (m_delegate)
        m_delegate->draggingDidLeaveTabListView();
}

// No value means there is nobody to ask, whereas false is the controller's refusal to let this tab
// be edited.
std::optional<bool> PLMCollectionTabListView::tabListView_shouldEditTabAtIndex(JXTabListView&, int index)
{
    if (!m_delegate)
        return std::nullopt;
    return m_delegate->tabListView_shouldEditTabAtIndex(index);
}

// Three results are possible: no value without a controller, a null menu if the controller returns
// one, or a menu, which may be the one passed in.
std::optional<QMenu*> PLMCollectionTabListView::tabListView_menuForTabAtIndex_menu(
    JXTabListView&, int index, QMenu* menu)
{
    if (!m_delegate)
        return std::nullopt;
    return m_delegate->tabListView_menuForTabAtIndex_menu(index, menu);
}
