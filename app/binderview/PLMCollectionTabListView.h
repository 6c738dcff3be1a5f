/*
 * Declares the adapter that lets the collections controller drive a tab list widget through
 * PLMCollectionTabList, without knowing the widget's type. Commands travel down through the inline
 * overrides to m_view, and questions travel back up through the data source and delegate overrides
 * to m_delegate. The widgets are held by tracking pointers, since a layout can take and destroy
 * them, so the commands do nothing once the view is gone. The controller has to be set with
 * setDelegate before the tabs can show its data.
 */
#pragma once

#include "app/PlumenerExport.h"
#include "app/binderview/PLMCollectionTabList.h"
#include "framework/tables/JXTabListView.h"

#include <QPointer>
#include <QScrollArea>

// The collection tabs beside the binder: a tab list view in its own scroll view, whose data source and
// delegate questions go to the collections controller. Main thread only.
class PLM_EXPORT PLMCollectionTabListView : public PLMCollectionTabList,
                                            public JXTabListViewDataSource,
                                            public JXTabListViewDelegate {
public:
    // Creates both widgets without a parent; no controller is connected yet, so the view has no
    // data source until setDelegate is called.
    PLMCollectionTabListView();
    ~PLMCollectionTabListView() override;

    JXTabListView* tabListView() const { return m_view.data(); }

    QWidget* view() override { return m_view.data(); }
    // Whoever gives this widget a parent becomes its owner; the destructor deletes it only while
    // it has none. Null once it has been destroyed.
    QWidget* containerView() override { return m_scrollView.data(); }
    void setDelegate(PLMCollectionTabListDelegate* delegate) override;
    void setTabHeight(double height) override
    {
        if (m_view)
            m_view->setTabHeight(height);
    }
    void setAllowsEmptySelection(bool allows) override
    {
        if (m_view)
            m_view->setAllowsEmptySelection(allows);
    }
    // A destroyed view reads as no selection, so callers need no separate check for it.
    int selectedTabIndex() const override { return m_view ? m_view->selectedTabIndex() : -1; }
    void setSelectedTabIndex(int index) override
    {
        if (m_view)
            m_view->setSelectedTabIndex(index);
    }
    int numberOfTabs() const override { return m_view ? m_view->numberOfTabs() : 0; }
    void reloadData() override
    {
        if (m_view)
            m_view->reloadData();
    }
    void editTabTitleAtIndex_select(int index, bool select) override
    {
        if (m_view)
            m_view->editTabTitleAtIndex_select(index, select);
    }
    // The view reports -1 when no title is being edited, so index 0, the first tab, counts as
    // editing.
    bool isEditingTitle() const override { return m_view && m_view->editedTabIndex() != -1; }
    void endTitleEditing() override
    {
        if (m_view)
            m_view->endTitleEditing();
    }
    void showColorChooser() override
    {
        if (m_view)
            m_view->showColorChooser();
    }
    void registerForDraggedTypes(const QStringList& types) override
    {
        if (m_view)
            m_view->registerForDraggedTypes(types);
    }
    void setNeedsDisplay() override
    {
        // Schedules a repaint instead of painting at once, so several calls in a row can merge
        // into one.
        if (m_view)
            m_view->update();
    }
    void setBackgroundColor(const QColor& color) override;

    // From here on the view asks and the controller answers. The view argument is ignored
    // throughout, as each adapter serves the one tab list it created.
    int numberOfTabsForTabListView(JXTabListView& view) override;
    std::optional<QString> tabListView_titleOfTabAtIndex(JXTabListView& view, int index) override;
    void tabListView_setTitle_ofTabAtIndex(JXTabListView& view, const QString& title, int index) override;
    std::optional<QColor> tabListView_colorOfTabAtIndex(JXTabListView& view, int index) override;
    bool tabListViewCanSetColors(JXTabListView& view) override;
    void tabListView_setColor_ofTabAtIndex(JXTabListView& view, const QColor& color, int index) override;
    platform::Image tabListView_iconForTabAtIndex(JXTabListView& view, int index) override;
    QString tabListView_accessibilityDescriptionForTabAtIndex(JXTabListView& view, int index) override;
    bool tabListView_pasteboardWriterForTabAtIndex(JXTabListView& view, int index, QMimeData& data) override;
    bool tabListViewCanMoveTabs(JXTabListView& view) override;
    bool tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(
        JXTabListView& view, int index, int proposed, int adjusted) override;
    bool tabListViewValidatesDrops(JXTabListView& view) override;
    quint64 tabListView_validateDrop_onTabAtIndex(
        JXTabListView& view, const platform::DraggingInfo& info, int index) override;
    bool tabListView_acceptDrop_onTabAtIndex(
        JXTabListView& view, const platform::DraggingInfo& info, int index) override;
    void draggingDidLeaveTabListView(JXTabListView& view) override;

    // The optional results here and for title and colour keep having no controller apart from a
    // real answer.
    std::optional<bool> tabListView_shouldEditTabAtIndex(JXTabListView& view, int index) override;
    std::optional<QMenu*> tabListView_menuForTabAtIndex_menu(JXTabListView& view, int index, QMenu* menu) override;

private:
    // Owns the tab list through Qt's parent relation. Both pointers clear themselves when the
    // widgets are destroyed from outside, which is what the null checks above rely on.
    QPointer<QScrollArea> m_scrollView;
    QPointer<JXTabListView> m_view;
    // Neither owned nor tracked: a controller that goes away first must call setDelegate with
    // nullptr, or the view's next question would reach a dead object.
    PLMCollectionTabListDelegate* m_delegate = nullptr;
};
