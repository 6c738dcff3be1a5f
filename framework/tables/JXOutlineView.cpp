#include "JXOutlineView.h"

#include "framework/foundation/desktop/JXOutlineViewExtensions.h"
#include "platform/appkit/Application.h"
#include "platform/foundation/NotificationCenter.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

// --- Delegate defaults -------------------------------------------------------------------------------------

QMenu* JXOutlineViewDelegate::menuForOutlineView_rowIndexes_event(
    JXOutlineView&, const platform::IndexSet&, const platform::Event&)
{
    return nullptr;
}

bool JXOutlineViewDelegate::outlineViewDidReceiveDeleteKeyEvent_modifierFlags(JXOutlineView&, quint64)
{
    return false;
}

bool JXOutlineViewDelegate::outlineViewDidReceiveReturnKeyEvent_modifierFlags(JXOutlineView&, quint64)
{
    return false;
}

bool JXOutlineViewDelegate::outlineViewDidReceiveSpaceKeyEvent_modifierFlags(JXOutlineView&, quint64)
{
    return false;
}

std::optional<bool> JXOutlineViewDelegate::outlineView_quickLookForRows(JXOutlineView&, const platform::IndexSet&)
{
    return std::nullopt;
}

std::shared_ptr<JXTableRowView> JXOutlineViewDelegate::outlineView_rowViewForItem(
    JXOutlineView&, const platform::OutlineItem&)
{
    return nullptr;
}

void JXOutlineViewDelegate::outlineView_didAddRowView_forRow(JXOutlineView&, JXTableRowView&, int) { }

// --- The view ----------------------------------------------------------------------------------------------

JXOutlineView::JXOutlineView(QWidget* parent)
    : platform::OutlineView(parent)
{
    // Row views belong to the rows the model shows; whatever changes the rows makes them again.
    QAbstractItemModel* model = &outlineModel();
    connect(model, &QAbstractItemModel::modelReset, this, [this] { forgetRowViews(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { forgetRowViews(); });
}

JXOutlineView::~JXOutlineView() = default;

void JXOutlineView::setDelegate(JXOutlineViewDelegate* delegate)
{
    m_jxDelegate = delegate;
    platform::OutlineView::setDelegate(delegate);
    forgetRowViews();
}

QColor JXOutlineView::backgroundColor() const
{
    return m_backgroundColor.isValid() ? m_backgroundColor : palette().color(QPalette::Base);
}

void JXOutlineView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    QPalette colors = palette();
    if (color.isValid()) {
        colors.setColor(QPalette::Base, color);
        colors.setColor(QPalette::Window, color);
    }
    setPalette(colors);
    viewport()->update();
    platform::NotificationCenter::defaultCenter().post(JXOutlineViewDidUpdateBackgroundColorNotification, this);
}

void JXOutlineView::reloadData()
{
    m_reloadingData = true;
    forgetRowViews();
    platform::OutlineView::reloadData();
    m_reloadingData = false;
}

void JXOutlineView::reloadDataPreservingSelection()
{
    m_restoringSelection = true;
    m_reloadingData = true;
    forgetRowViews();
    JXOutlineViewExtensions::reloadDataPreservingSelection(*this);
    m_reloadingData = false;
    m_restoringSelection = false;
}

QStringList JXOutlineView::expandedState() const
{
    QStringList state;
    platform::OutlineViewDataSource* source = dataSource();
    if (!source)
        return state;
    auto& self = const_cast<JXOutlineView&>(*this);
    for (int row = 0; row < numberOfRows(); ++row) {
        const platform::OutlineItem item = itemAtRow(row);
        if (!isItemExpanded(item))
            continue;
        const QString object = source->persistentObjectForItem(self, item);
        if (!object.isEmpty())
            state.append(object);
    }
    return state;
}

bool JXOutlineView::restoreExpandedStateWithArray(const QStringList& state)
{
    platform::OutlineViewDataSource* source = dataSource();
    if (!source)
        return false;
    m_restoringExpandedState = true;
    JXOutlineViewExtensions::collapseAllItems(*this);
    const int outlineColumnWidth = header()->sectionSize(0);
    for (const QString& object : state) {
        const platform::OutlineItem item = source->itemForPersistentObject(*this, object);
        if (!item || rowForItem(item) < 0)
            continue;
        expandItem(item);
        // Its children get rows now, so that objects further on can find theirs.
        outlineModel().loadChildren(outlineModel().indexForItem(item.get()));
    }
    header()->resizeSection(0, outlineColumnWidth);
    m_restoringExpandedState = false;
    return true;
}

JXTableRowView* JXOutlineView::rowViewAtRow(int row, bool makeIfNecessary)
{
    const platform::OutlineItem item = itemAtRow(row);
    if (!item || !m_jxDelegate)
        return nullptr;
    const auto found = m_rowViews.constFind(item.get());
    if (found != m_rowViews.cend())
        return found->second.get();
    if (!makeIfNecessary)
        return nullptr;
    std::shared_ptr<JXTableRowView> rowView = m_jxDelegate->outlineView_rowViewForItem(*this, item);
    if (!rowView)
        return nullptr;
    m_rowViews.insert(item.get(), {item, rowView});
    m_jxDelegate->outlineView_didAddRowView_forRow(*this, *rowView, row);
    return rowView.get();
}

void JXOutlineView::enumerateAvailableRowViews(const std::function<void(JXTableRowView&, int)>& block)
{
    // Copied first: the block may make or forget row views.
    const auto rowViews = m_rowViews;
    for (const auto& [item, rowView] : rowViews) {
        const int row = rowForItem(item);
        if (row >= 0)
            block(*rowView, row);
    }
}

void JXOutlineView::reloadAllShownCells()
{
    viewport()->update();
}

void JXOutlineView::forgetRowViews()
{
    m_rowViews.clear();
}

bool JXOutlineView::delegateKeyDown(QKeyEvent& event)
{
    if (m_jxDelegate) {
        const platform::Event key = platform::Event::fromQtEvent(event, window());
        const quint64 flags = key.modifierFlags;
        if (key.keyCode == platform::KeyCode::Return
            && m_jxDelegate->outlineViewDidReceiveReturnKeyEvent_modifierFlags(*this, flags))
            return true;
        if ((key.keyCode == platform::KeyCode::Delete || key.keyCode == platform::KeyCode::ForwardDelete)
            && m_jxDelegate->outlineViewDidReceiveDeleteKeyEvent_modifierFlags(*this, flags))
            return true;
        const quint64 characterFlags = flags
            & (platform::ModifierFlag::Shift | platform::ModifierFlag::Control | platform::ModifierFlag::Option
                | platform::ModifierFlag::Command);
        if (key.keyCode == platform::KeyCode::Space && characterFlags == 0
            && m_jxDelegate->outlineViewDidReceiveSpaceKeyEvent_modifierFlags(*this, flags))
            return true;
    }
    return platform::OutlineView::delegateKeyDown(event);
}

QMenu* JXOutlineView::delegateMenuForRows(const platform::IndexSet& rows, const QPoint& viewportPoint)
{
    const int clicked = rowAtPoint(viewportPoint);
    platform::IndexSet menuRows = rows;
    if (m_selectsRowsForContextualMenu) {
        if (clicked >= 0 && !isRowSelected(clicked))
            selectRowIndexes(platform::IndexSet {qsizetype(clicked)}, false);
        menuRows = selectedRowIndexes();
    }
    if (!m_jxDelegate)
        return platform::OutlineView::delegateMenuForRows(rows, viewportPoint);
    platform::Event event;
    if (platform::Application* application = platform::Application::instance())
        event = application->currentEvent();
    if (QMenu* menu = m_jxDelegate->menuForOutlineView_rowIndexes_event(*this, menuRows, event))
        return menu;
    return platform::OutlineView::delegateMenuForRows(rows, viewportPoint);
}

bool JXOutlineView::delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected)
{
    if (JXTableRowView* rowView = rowViewAtRow(row, true)) {
        const QRect firstCell = visualRect(indexForRow(row));
        const double contentLeft = firstCell.isValid() ? std::max(0, firstCell.x() - rect.x()) : 0.0;
        const bool emphasized = selected && hasFocus() && isActiveWindow();
        rowView->drawBackground(painter, rect, contentLeft, backgroundColor(), selected, emphasized);
        return true;
    }
    return platform::OutlineView::delegateDrawRowBackground(painter, rect, row, selected);
}

void JXOutlineView::expandRowDuringDrag(int row)
{
    const platform::OutlineItem item = itemAtRow(row);
    platform::OutlineView::expandRowDuringDrag(row);
    if (item && isItemExpanded(item))
        m_autoExpandedItems.append(item);
}

void JXOutlineView::collapseAutoExpandedItems()
{
    const QList<platform::OutlineItem> items = std::exchange(m_autoExpandedItems, {});
    if (!m_shouldCollapseAutoExpandedItems)
        return;
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (rowForItem(*it) >= 0)
            collapseItem(*it);
    }
}

void JXOutlineView::startDrag(Qt::DropActions supportedActions)
{
    m_didDragInMouseDown = true;
    platform::OutlineView::startDrag(supportedActions);
}

void JXOutlineView::mousePressEvent(QMouseEvent* event)
{
    m_didDragInMouseDown = false;
    platform::OutlineView::mousePressEvent(event);
}

void JXOutlineView::dropEvent(QDropEvent* event)
{
    platform::OutlineView::dropEvent(event);
    collapseAutoExpandedItems();
}

void JXOutlineView::dragLeaveEvent(QDragLeaveEvent* event)
{
    platform::OutlineView::dragLeaveEvent(event);
    collapseAutoExpandedItems();
}
