#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMCollectionTabList.h"

#include <QListWidget>

// The collection tabs as a plain list until the tab list view exists: one coloured row per tab with its icon
// and title, titles edited in place, tabs reordered by dragging, binder items dropped onto tabs. Main thread
// only.
class PLM_EXPORT PLMCollectionTabListStandIn : public QListWidget, public PLMCollectionTabList {
    Q_OBJECT
public:
    explicit PLMCollectionTabListStandIn(QWidget* parent = nullptr);
    ~PLMCollectionTabListStandIn() override;

    QWidget* view() override { return this; }
    void setDelegate(PLMCollectionTabListDelegate* delegate) override { m_delegate = delegate; }
    void setTabHeight(double height) override;
    void setAllowsEmptySelection(bool allows) override { m_allowsEmptySelection = allows; }
    int selectedTabIndex() const override;
    void setSelectedTabIndex(int index) override;
    int numberOfTabs() const override { return count(); }
    void reloadData() override;
    void editTabTitleAtIndex_select(int index, bool select) override;
    bool isEditingTitle() const override;
    void endTitleEditing() override;
    void showColorChooser() override;
    void registerForDraggedTypes(const QStringList& types) override { m_draggedTypes = types; }
    void setNeedsDisplay() override { viewport()->update(); }

    // The type of a tab's own drag (its index) inside this list.
    static QString tabIndexPasteboardType();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void applyColors();
    void selectionDidChange();
    void titleWasEdited(QListWidgetItem* item);
    int dropIndexAt(const QPoint& point) const;
    platform::DraggingInfo draggingInfoFor(const QDropEvent& event) const;

    PLMCollectionTabListDelegate* m_delegate = nullptr;
    QStringList m_draggedTypes;
    bool m_allowsEmptySelection = true;
    bool m_reloading = false;
    int m_notifiedIndex = -1;
    double m_tabHeight = 27;
};
