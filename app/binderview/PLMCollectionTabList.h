#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Image.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QMenu;
class QMimeData;
class QWidget;

// Posted by the tab list (object: the tab list's view) when its selected tab changes.
inline const QString JXTabListViewSelectionDidChangeNotification
    = QStringLiteral("JXTabListViewSelectionDidChangeNotification");

// What the list of collection tabs asks of its data source and delegate (the collections controller).
class PLM_EXPORT PLMCollectionTabListDelegate {
public:
    virtual ~PLMCollectionTabListDelegate();
    virtual int numberOfTabsForTabListView() = 0;
    virtual QString tabListView_titleOfTabAtIndex(int index) = 0;
    virtual void tabListView_setTitle_ofTabAtIndex(const QString& title, int index) = 0;
    virtual QColor tabListView_colorOfTabAtIndex(int index) = 0;
    virtual QColor tabListView_selectedColorOfTabAtIndex(int index) = 0;
    virtual void tabListView_setColor_ofTabAtIndex(const QColor& color, int index) = 0;
    virtual platform::Image tabListView_iconForTabAtIndex(int index) = 0;
    virtual QString tabListView_accessibilityDescriptionForTabAtIndex(int index) = 0;
    virtual bool tabListView_shouldEditTabAtIndex(int index) = 0;
    // The menu of a tab: the given menu (the tab list's own) or another one.
    virtual QMenu* tabListView_menuForTabAtIndex_menu(int index, QMenu* menu) = 0;
    // A tab dragged to a new place; adjusted is its index once it has left its old place.
    virtual bool tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(int index, int proposed, int adjusted) = 0;
    // Writes what a drag of the tab carries; false: nothing beyond the tab list's own data.
    virtual bool tabListView_pasteboardWriterForTabAtIndex(int index, QMimeData& data) = 0;
    virtual quint64 tabListView_validateDrop_onTabAtIndex(const platform::DraggingInfo& info, int index) = 0;
    virtual void draggingDidLeaveTabListView() = 0;
    virtual bool tabListView_acceptDrop_onTabAtIndex(const platform::DraggingInfo& info, int index) = 0;
};

// What the collections controller needs of the list of collection tabs.
class PLM_EXPORT PLMCollectionTabList {
public:
    virtual ~PLMCollectionTabList();
    // The tab list itself: the sender of its notifications and the source of its drags.
    virtual QWidget* view() = 0;
    // What goes into the sidebar's layout (the tab list in its scroll view).
    virtual QWidget* containerView() = 0;
    virtual void setDelegate(PLMCollectionTabListDelegate* delegate) = 0;
    virtual void setTabHeight(double height) = 0;
    virtual void setAllowsEmptySelection(bool allows) = 0;
    // -1 for none.
    virtual int selectedTabIndex() const = 0;
    // Posts JXTabListViewSelectionDidChangeNotification when the selection changes.
    virtual void setSelectedTabIndex(int index) = 0;
    virtual int numberOfTabs() const = 0;
    virtual void reloadData() = 0;
    // Selects the tab when asked, then opens a field over its title.
    virtual void editTabTitleAtIndex_select(int index, bool select) = 0;
    virtual bool isEditingTitle() const = 0;
    // Ends a title edit, committing it.
    virtual void endTitleEditing() = 0;
    // The colour panel for the selected tab.
    virtual void showColorChooser() = 0;
    virtual void registerForDraggedTypes(const QStringList& types) = 0;
    virtual void setNeedsDisplay() = 0;
    // Fills the list behind and above the tabs.
    virtual void setBackgroundColor(const QColor& color) = 0;
};
