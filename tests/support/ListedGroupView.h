/*
 * Keeps the items, the selected rows and the menu in plain members and draws nothing itself; the
 * widget it is given only serves as the place for right clicks and as the sender of selection
 * notifications. Rows are indexes into the current items, so new contents drop the selection.
 * Observers are told only when the selection really changes.
 */
#pragma once

// A corkboard or outliner for tests that set the pane's view apart: the items listed in the pane's place, one
// row each, with a selection among them and the pane's context menu on a right click.

#include "app/editor/PLMGroupViewController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <algorithm>

class ListedGroupView : public PLMGroupViewController {
public:
    explicit ListedGroupView(QWidget* place)
        : m_place(place)
    {
    }
    // The lambda captures this, and the widget may outlive this object, so the connection has to
    // go here.
    ~ListedGroupView() override { QObject::disconnect(m_menuConnection); }

    QWidget* view() const override { return m_place; }
    unsigned mode() const override { return m_mode; }
    void setContents(const PLMBinderDocumentList& items, unsigned mode) override
    {
        const bool hadSelection = !m_selectedRows.isEmpty();
        m_items = items;
        m_mode = mode;
        m_selectedRows.clear();
        // Posted after the members are updated, so observers that ask back see the new items and
        // no selection.
        if (hadSelection)
            platform::NotificationCenter::defaultCenter().post(
                PLMGroupViewSelectionDidChangeNotification, m_place.data());
    }
    PLMBinderDocumentList contents() const override { return m_items; }
    qsizetype numberOfRows() const override { return m_items.size(); }
    PLMBinderDocumentPointer itemAtRow(qsizetype row) const override
    {
        return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr;
    }
    QList<qsizetype> selectedRows() const override { return m_selectedRows; }
    void selectRows(const QList<qsizetype>& rows) override
    {
        // Rows out of range and repeats are dropped and the rest sorted: with four items, {3, 1,
        // 1, 9} becomes {1, 3}, and selecting {1, 3} again posts nothing.
        QList<qsizetype> valid;
        for (const qsizetype row : rows)
            if (row >= 0 && row < m_items.size() && !valid.contains(row))
                valid.append(row);
        std::sort(valid.begin(), valid.end());
        if (valid == m_selectedRows)
            return;
        m_selectedRows = valid;
        platform::NotificationCenter::defaultCenter().post(PLMGroupViewSelectionDidChangeNotification, m_place.data());
    }
    QPointF contextualMenuPosition() const override { return m_menuPosition; }
    void setContextMenu(QMenu* menu) override
    {
        m_contextMenu = menu;
        if (!m_place)
            return;
        m_place->setContextMenuPolicy(Qt::CustomContextMenu);
        // Without this, a second call would leave two connections, and one click would open the
        // menu twice.
        QObject::disconnect(m_menuConnection);
        m_menuConnection
            = QObject::connect(m_place, &QWidget::customContextMenuRequested, m_place, [this](const QPoint& point) {
                  // Stored before the menu opens, in the widget's coordinates, so that code run by
                  // the popup can already read it.
                  m_menuPosition = point;
                  if (m_contextMenu)
                      m_contextMenu->popup(m_place->mapToGlobal(point));
              });
    }
    QMenu* contextMenu() const override { return m_contextMenu; }

private:
    QPointer<QWidget> m_place;
    QPointer<QMenu> m_contextMenu;
    QPointF m_menuPosition;
    QMetaObject::Connection m_menuConnection;
    PLMBinderDocumentList m_items;
    QList<qsizetype> m_selectedRows;
    unsigned m_mode = 0;
};
