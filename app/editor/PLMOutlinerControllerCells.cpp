// The cells the outliner draws its progress and pop-up columns with: a target progress bar in the two
// progress columns, a borderless pop-up in the label, status, target type and custom list columns (edited
// with the pop-up list of the choice columns, which a press on the pop-up opens).

#include "app/editor/PLMOutlinerController.h"
#include "app/editor/PLMOutlinerPopUpPressFilter.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/controls/JXPopUpButtonCell.h"
#include "framework/controls/JXProgressBarCell.h"
#include "platform/appkit/Cell.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

bool isProgressColumn(const QString& identifier)
{
    return identifier == QLatin1String("progress") || identifier == QLatin1String("totalProgress");
}

bool isStandardPopUpColumn(const QString& identifier)
{
    return identifier == QLatin1String("label") || identifier == QLatin1String("status")
        || identifier == QLatin1String("targetCountType");
}

// The three standard pop-up columns, and the custom list columns (the field asked for only when needed).
bool isPopUpColumn(const QString& identifier, const std::function<QVariantMap()>& customField)
{
    return isStandardPopUpColumn(identifier) || customField().value(PLMCustomMetaDataTypeKey).toLongLong() == 2;
}

} // namespace

PLMOutlinerPopUpPressFilter::PLMOutlinerPopUpPressFilter(QObject* parent, Handler handler)
    : QObject(parent)
    , m_handler(std::move(handler))
{
}

void PLMOutlinerPopUpPressFilter::install(QAbstractItemView& view, Handler handler)
{
    auto* filter = new PLMOutlinerPopUpPressFilter(view.viewport(), std::move(handler));
    view.viewport()->installEventFilter(filter);
}

bool PLMOutlinerPopUpPressFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_handler) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && press->modifiers() == Qt::NoModifier
            && m_handler(press->position().toPoint()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool PLMOutlinerController::popUpCellPressed(const QPoint& viewportPoint)
{
    const int row = m_view->rowAtPoint(viewportPoint);
    const int column = m_view->header()->logicalIndexAt(viewportPoint.x());
    const platform::TableColumn* tableColumn = m_view->tableColumnAt(column);
    const PLMBinderDocumentPointer item = itemAtRow(row);
    if (row < 0 || !tableColumn || !item
        || !isPopUpColumn(tableColumn->identifier, [&] { return customFieldInfo(tableColumn->identifier); })
        || !tableColumn->editable || !shouldEditTableColumn(*m_view, tableColumn, item))
        return false;
    auto* cell = static_cast<JXPopUpButtonCell*>(cellForColumn(tableColumn->identifier));
    cell->setRowHeight(m_view->rowHeight());
    cell->setTopInset(std::floor(m_view->intercellSpacing().height() / 2));
    if (!cell->cellFrameForRowRect(QRectF(m_view->frameOfCellAtColumn_row(column, row))).contains(viewportPoint))
        return false;
    if (!m_view->isRowSelected(row))
        m_view->selectRowIndexes(platform::IndexSet {row});
    m_view->editColumn(column, row);
    // The list opens under the pointer as the pop-up's menu would.
    if (auto* box = m_view->viewport()->findChild<QComboBox*>(); box && box->isVisible())
        box->showPopup();
    return true;
}

QStyledItemDelegate* PLMOutlinerController::cellForColumn(const QString& identifier) const
{
    if (isProgressColumn(identifier)) {
        if (!m_progressBarCell) {
            m_progressBarCell = std::make_shared<JXProgressBarCell>();
            m_progressBarCell->setControlSize(JXControlSize::Small);
        }
        return m_progressBarCell.get();
    }
    if (isPopUpColumn(identifier, [&] { return customFieldInfo(identifier); })) {
        if (!m_popUpButtonCell)
            m_popUpButtonCell = std::make_shared<JXPopUpButtonCell>(m_view ? m_view->rowHeight() : 17.0);
        return m_popUpButtonCell.get();
    }
    return nullptr;
}

bool PLMOutlinerController::prepareProgressBarCell(
    JXProgressBarCell& cell, const QString& identifier, const PLMBinderDocumentPointer& item)
{
    PLMProjectPort* document = mainDocument();
    if (!document || !item || !isProgressColumn(identifier))
        return false;
    const bool own = identifier == QLatin1String("progress");
    qint64 type = 0;
    const double target = own
        ? double(item->targetCount())
        : double(PLMItemTextQueriesPort::of(document)->cumulativeTargetForBinderDocumentIncludingChildren_targetType(
            item, &type));
    // Without a target there is nothing to show progress towards.
    if (target <= 0)
        return false;
    cell.setMinValue(0);
    cell.setMaxValue(100);
    cell.setDoubleValue(own
            ? PLMItemTextQueriesPort::of(document)->targetProgressForBinderDocument(item)
            : PLMItemTextQueriesPort::of(document)->cumulativeTargetProgressForBinderDocumentIncludingChildren(item));
    if (own) {
        cell.setOverflowAllowance(
            item->targetOverrunAllowance() > 0 ? double(item->targetOverrunAllowance()) / target * 100.0 : 0.0);
        cell.setMinimumTarget(
            item->targetMinimum() > 0 ? std::min(100.0, double(item->targetMinimum()) / target * 100.0) : 0.0);
    } else {
        cell.setOverflowAllowance(
            PLMItemTextQueriesPort::of(document)->cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(
                item));
        cell.setMinimumTarget(
            PLMItemTextQueriesPort::of(document)->cumulativeTargetMinimumForBinderDocumentIncludingChildren(item));
    }
    cell.setShowsOverflow(item->showsTargetOverrun());
    cell.setAddsOverflowAllowanceToProgress(item->showsTargetOverrunAllowance());
    cell.setRowHeight(m_view ? m_view->rowHeight() : 0);
    return true;
}

bool PLMOutlinerController::drawCell(platform::OutlineView&, QPainter& painter, const QStyleOptionViewItem& option,
    const platform::TableColumn* column, const platform::OutlineItem& item)
{
    if (!column || !item)
        return false;
    const QString& identifier = column->identifier;
    if (isProgressColumn(identifier)) {
        auto* cell = static_cast<JXProgressBarCell*>(cellForColumn(identifier));
        // A row without a target shows an empty cell.
        if (prepareProgressBarCell(*cell, identifier, itemOf(item))) {
            painter.save();
            cell->drawInteriorWithFrame_inView(painter, QRectF(option.rect), option.widget);
            painter.restore();
        }
        return true;
    }
    if (isPopUpColumn(identifier, [&] { return customFieldInfo(identifier); })) {
        auto* cell = static_cast<JXPopUpButtonCell*>(cellForColumn(identifier));
        // The row draws its own selection and label colour underneath; the pop-up draws only itself.
        QStyleOptionViewItem row = option;
        row.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        row.backgroundBrush = Qt::NoBrush;
        const PLMBinderDocumentPointer node = itemOf(item);
        cell->setRowHeight(m_view ? m_view->rowHeight() : option.rect.height());
        // The title and the text cells start half the row spacing down: the pop-up's title stands on their line.
        cell->setTopInset(m_view ? std::floor(m_view->intercellSpacing().height() / 2) : 0.0);
        cell->setBorderlessContentColor(node && shouldUseInvertedTextColorForBinderDocument(node)
                ? (m_view->isDarkAppearance() ? QColor(Qt::black) : QColor(Qt::white))
                : QColor());
        if (identifier == QLatin1String("label"))
            row.rect.setLeft(drawLabelColourDisc(painter, option.rect, node));
        cell->paint(&painter, row, option.index);
        return true;
    }
    // A one-line text stands on the title's line: half the row spacing down and centred in the standard row's
    // band, as the title cell is. Taller texts (wrapped keywords) start at the band's top.
    if (identifier != QLatin1String("title") && column->dataCell && m_view) {
        const int columnIndex = m_view->columnWithIdentifier(identifier);
        const int row = m_view->rowForItem(item);
        if (m_view->isEditingWithFieldEditor() && m_view->editedRow() == row && m_view->editedColumn() == columnIndex)
            return true; // the field editor stands in for the cell
        auto* cell = dynamic_cast<platform::TextFieldCell*>(m_view->preparedCellAtColumn_row(columnIndex, row));
        if (!cell)
            return false;
        QRectF frame(option.rect);
        frame.setTop(frame.top() + std::floor(m_view->intercellSpacing().height() / 2));
        const double band = std::min<double>(frame.height(), m_view->rowHeight());
        const double offset = std::floor((band - cell->cellSizeForBounds(frame).height()) / 2.0);
        if (offset > 0)
            frame.setTop(frame.top() + offset);
        painter.save();
        cell->drawWithFrame(painter, frame, m_view);
        painter.restore();
        return true;
    }
    return false;
}
