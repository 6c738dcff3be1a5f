#include "PLMCollectionTabListStandIn.h"

#include "platform/appkit/ColorPanel.h"
#include "platform/foundation/NotificationCenter.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace plmcollectiontabs {

const QString TabIndexType = QStringLiteral("application/x-plumener-collection-tab-index");

} // namespace plmcollectiontabs

PLMCollectionTabListDelegate::~PLMCollectionTabListDelegate() = default;
PLMCollectionTabList::~PLMCollectionTabList() = default;

PLMCollectionTabListStandIn::PLMCollectionTabListStandIn(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("collectionTabList"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { selectionDidChange(); });
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { titleWasEdited(item); });
}

PLMCollectionTabListStandIn::~PLMCollectionTabListStandIn() = default;

QString PLMCollectionTabListStandIn::tabIndexPasteboardType()
{
    return plmcollectiontabs::TabIndexType;
}

void PLMCollectionTabListStandIn::setTabHeight(double height)
{
    m_tabHeight = height;
    reloadData();
}

int PLMCollectionTabListStandIn::selectedTabIndex() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void PLMCollectionTabListStandIn::setSelectedTabIndex(int index)
{
    if (index < 0 || index >= count()) {
        if (m_allowsEmptySelection)
            clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    // The same index after a reorder still tells: the tab there is another collection.
    if (m_notifiedIndex == index)
        selectionDidChange();
}

void PLMCollectionTabListStandIn::reloadData()
{
    const int selected = m_notifiedIndex;
    m_reloading = true;
    const QSignalBlocker blocker(this);
    clear();
    const int tabs = m_delegate ? m_delegate->numberOfTabsForTabListView() : 0;
    for (int index = 0; index < tabs; ++index) {
        auto* item = new QListWidgetItem(m_delegate->tabListView_titleOfTabAtIndex(index), this);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
        if (m_delegate->tabListView_shouldEditTabAtIndex(index))
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        item->setSizeHint(QSize(0, int(m_tabHeight)));
        const platform::Image icon = m_delegate->tabListView_iconForTabAtIndex(index);
        if (!icon.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(icon.rasterised(QSize(16, 16)))));
        item->setData(
            Qt::AccessibleDescriptionRole, m_delegate->tabListView_accessibilityDescriptionForTabAtIndex(index));
    }
    if (selected >= 0 && selected < count())
        setCurrentRow(selected, QItemSelectionModel::ClearAndSelect);
    m_reloading = false;
    applyColors();
}

void PLMCollectionTabListStandIn::applyColors()
{
    if (!m_delegate)
        return;
    const QSignalBlocker blocker(this);
    for (int index = 0; index < count(); ++index) {
        const bool selected = item(index)->isSelected();
        const QColor color = selected ? m_delegate->tabListView_selectedColorOfTabAtIndex(index)
                                      : m_delegate->tabListView_colorOfTabAtIndex(index);
        item(index)->setBackground(color.isValid() ? QBrush(color) : QBrush());
        item(index)->setForeground(QBrush(Qt::black));
        QFont font = this->font();
        font.setBold(selected);
        item(index)->setFont(font);
    }
}

void PLMCollectionTabListStandIn::selectionDidChange()
{
    if (m_reloading)
        return;
    applyColors();
    const int index = selectedTabIndex();
    if (index < 0 && !m_allowsEmptySelection && m_notifiedIndex >= 0 && m_notifiedIndex < count()) {
        setCurrentRow(m_notifiedIndex, QItemSelectionModel::ClearAndSelect);
        return;
    }
    m_notifiedIndex = index;
    platform::NotificationCenter::defaultCenter().post(
        JXTabListViewSelectionDidChangeNotification, static_cast<const void*>(view()));
}

void PLMCollectionTabListStandIn::titleWasEdited(QListWidgetItem* edited)
{
    if (m_reloading || !m_delegate || !edited)
        return;
    const int index = row(edited);
    if (edited->text() != m_delegate->tabListView_titleOfTabAtIndex(index))
        m_delegate->tabListView_setTitle_ofTabAtIndex(edited->text(), index);
    // What the delegate kept.
    const QSignalBlocker blocker(this);
    edited->setText(m_delegate->tabListView_titleOfTabAtIndex(index));
}

void PLMCollectionTabListStandIn::editTabTitleAtIndex_select(int index, bool select)
{
    if (index < 0 || index >= count() || !m_delegate)
        return;
    if (select)
        setSelectedTabIndex(index);
    QListWidgetItem* tab = item(index);
    scrollToItem(tab);
    if (tab->flags() & Qt::ItemIsEditable) {
        editItem(tab);
        if (auto* field = findChild<QLineEdit*>())
            field->selectAll();
    }
}

bool PLMCollectionTabListStandIn::isEditingTitle() const
{
    return state() == QAbstractItemView::EditingState;
}

void PLMCollectionTabListStandIn::endTitleEditing()
{
    if (!isEditingTitle())
        return;
    // Committing the field's text, as the field losing the focus does.
    if (QWidget* editor = indexWidget(currentIndex()))
        commitData(editor);
    else if (auto* field = findChild<QLineEdit*>())
        commitData(field);
    if (auto* field = findChild<QLineEdit*>())
        closeEditor(field, QAbstractItemDelegate::NoHint);
}

void PLMCollectionTabListStandIn::showColorChooser()
{
    const int index = selectedTabIndex();
    if (index < 0 || !m_delegate)
        return;
    const QColor chosen = QColorDialog::getColor(m_delegate->tabListView_colorOfTabAtIndex(index), this);
    if (chosen.isValid())
        m_delegate->tabListView_setColor_ofTabAtIndex(chosen, index);
}

void PLMCollectionTabListStandIn::startDrag(Qt::DropActions)
{
    const int index = selectedTabIndex();
    if (index < 0 || !m_delegate)
        return;
    auto* data = new QMimeData();
    data->setData(plmcollectiontabs::TabIndexType, QByteArray::number(index));
    m_delegate->tabListView_pasteboardWriterForTabAtIndex(index, *data);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

platform::DraggingInfo PLMCollectionTabListStandIn::draggingInfoFor(const QDropEvent& event) const
{
    platform::DraggingInfo info;
    info.data = event.mimeData();
    info.source = event.source();
    info.sourceOperationMask = platform::DragOperation::fromQt(event.possibleActions());
    info.location = event.position();
    info.modifierFlags = platform::Event::modifierFlagsFromQt(event.modifiers());
    return info;
}

int PLMCollectionTabListStandIn::dropIndexAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return count();
    const QRect rect = visualRect(index);
    return point.y() < rect.center().y() ? index.row() : index.row() + 1;
}

void PLMCollectionTabListStandIn::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void PLMCollectionTabListStandIn::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (event->source() == this && data->hasFormat(plmcollectiontabs::TabIndexType)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    quint64 operation = platform::DragOperation::None;
    if (index.isValid() && m_delegate)
        operation = m_delegate->tabListView_validateDrop_onTabAtIndex(draggingInfoFor(*event), index.row());
    operation &= platform::DragOperation::fromQt(event->possibleActions());
    if (operation == platform::DragOperation::None) {
        event->ignore();
        return;
    }
    event->setDropAction(platform::DragOperation::toQtAction(operation));
    event->accept();
}

void PLMCollectionTabListStandIn::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (m_delegate)
        m_delegate->draggingDidLeaveTabListView();
    QListWidget::dragLeaveEvent(event);
}

void PLMCollectionTabListStandIn::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!m_delegate) {
        event->ignore();
        return;
    }
    if (event->source() == this && data->hasFormat(plmcollectiontabs::TabIndexType)) {
        const int dragged = data->data(plmcollectiontabs::TabIndexType).toInt();
        const int proposed = dropIndexAt(event->position().toPoint());
        const int adjusted = proposed > dragged ? proposed - 1 : proposed;
        if (dragged >= 0 && dragged < count() && adjusted != dragged)
            m_delegate->tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(dragged, proposed, adjusted);
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && m_delegate->tabListView_acceptDrop_onTabAtIndex(draggingInfoFor(*event), index.row()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PLMCollectionTabListStandIn::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid() || !m_delegate)
        return;
    QMenu* menu = m_delegate->tabListView_menuForTabAtIndex_menu(index.row(), nullptr);
    if (menu)
        menu->popup(event->globalPos());
}
