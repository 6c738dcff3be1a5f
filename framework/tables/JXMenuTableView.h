#pragma once

#include "framework/AppKitExport.h"

#include <QListWidget>
#include <QMimeData>
#include <QPoint>
#include <QRectF>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

// Posted on the default centre by a menu table (object: the JXMenuTableView) when the pointer moves over a
// row that is neither selected nor a separator; "Row": the row.
inline const QString JXMenuTableRowViewDidReceiveMouseOverNotification
    = QStringLiteral("JXMenuTableRowViewDidReceiveMouseOverNotification");
// Posted by a menu table (object: the table) when a left click was pressed and released on the same selected
// row; "ModifierFlags": the platform's modifier flags of the press.
inline const QString JXMenuTableViewDidClickRowNotification = QStringLiteral("JXMenuTableViewDidClickRowNotification");
inline const QString JXMenuTableRowKey = QStringLiteral("Row");
inline const QString JXMenuTableModifierFlagsKey = QStringLiteral("ModifierFlags");

// A list that behaves like a pop-up menu: the highlight follows the pointer (through its listener, which
// selects the hovered row), a completed click on the selected row is announced, and rows marked as
// separators draw a menu's separator line. Which rows may be chosen is the items' selectable flag, set by the
// list's owner. Main thread.
class JX_EXPORT JXMenuTableView : public QListWidget {
    Q_OBJECT
public:
    // Item data: true on a separator row.
    static constexpr int SeparatorItemRole = Qt::UserRole + 400;

    explicit JXMenuTableView(QWidget* parent = nullptr);
    ~JXMenuTableView() override;

    bool isSeparatorItem(int row) const;
    void setSeparatorItem(int row, bool separator);
    // The height every row gets, separators aside.
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    // The height of separator rows; 0 (the default): the row height.
    int separatorRowHeight() const { return m_separatorRowHeight; }
    void setSeparatorRowHeight(int height);
    // The height of one row (a separator's or any other's).
    int heightOfRow(int row) const;
    // The bottom edge of the last row in the list's content (0 without rows).
    int contentHeight() const;
    // Whether the owner lets the row be chosen.
    bool canSelectRow(int row) const;

    // Rows dragged out: the data of the pressed row (only the first dragged row counts), or none for a row that
    // cannot be dragged; `ended` hears how the drag ended. Without a provider nothing is dragged.
    using RowDragData = std::function<std::unique_ptr<QMimeData>(int row)>;
    using RowDragEnded = std::function<void(Qt::DropAction action)>;
    void setRowDragging(RowDragData data, RowDragEnded ended = {});

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_rowHeight = 20;
    int m_separatorRowHeight = 0;
    int m_pressedRow = -1;
    quint64 m_pressFlags = 0;
    bool m_leftPress = false;
    RowDragData m_rowDragData;
    RowDragEnded m_rowDragEnded;
};

// The drawing of one menu row: what the list draws, and for a separator row only its line.
class JX_EXPORT JXMenuTableRowView : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit JXMenuTableRowView(JXMenuTableView& table);

    // The separator's line in a row of these bounds: 2 high, centred (rounded half away from zero).
    static QRectF separatorLineRect(const QRectF& bounds);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    JXMenuTableView& m_table;
};
