#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/itemviews/PLMBookmarksArrayController.h"
#include "app/ports/PLMProjectBookmarksPort.h"
#include "framework/controls/JXPopoverToolbarItem.h"
#include "framework/tables/JXTableView.h"
#include "platform/appkit/ViewController.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QToolButton>

// The project bookmarks with descriptions under their titles, where selecting bookmarks shows their items
// in the editor at once (0.1 s later; with Alt in the other editor). Shown in the toolbar's bookmarks
// pop-over and in the bookmarks panel.
class PLM_EXPORT PLMBookmarksViewController : public platform::ViewController,
                                              public PLMBookmarksArrayControllerDelegate,
                                              public PLMBookmarksPopoverPort {
public:
    PLMBookmarksViewController();
    ~PLMBookmarksViewController() override;

    PLMProjectBookmarksPort* mainDocument() const { return m_controller.mainDocument(); }
    void setMainDocument(PLMProjectBookmarksPort* document);
    void setBinderDocument(const PLMBinderDocumentPointer& item) { m_controller.setBinderDocument(item); }
    PLMBookmarksArrayController& bookmarksController() { return m_controller; }
    JXTableView* tableView() const { return m_table; }
    bool isAcceptingDrag() const override { return m_controller.isAcceptingDrag(); }
    int selectedBookmarkIndex() const;
    void deleteBookmarks();
    bool canDeleteBookmarks() const { return m_controller.canRemove(); }
    // Tag 0 ascending, any other descending.
    void sortSelectedItems(qint64 tag);
    void openBookmarks(const PLMBinderDocumentList& items);
    void openSingleClickedBookmarks();
    bool bookmarksArrayController_openBookmarkSubdocument(
        PLMBookmarksArrayController& controller, const PLMBinderDocumentPointer& item) override;

protected:
    std::unique_ptr<QWidget> makeView() override;

private:
    // Deleting and sorting bookmarks, in the controller's registry.
    void registerCommands();
    PLMBookmarksArrayController m_controller;
    QPointer<JXTableView> m_table;
    QPointer<QToolButton> m_actionButton;
    QPointer<QToolButton> m_deleteButton;
    platform::ObserverToken m_popoverShowObserver;
};

// The floating bookmarks panel of one project: the bookmarks view, a quick-reference button, the action
// menu and a delete button. The toolbar's pop-over tears off into it.
class PLM_EXPORT PLMBookmarksPanelController : public platform::WindowController,
                                               public JXToolbarPopoverDetaching,
                                               public PLMBookmarksPanelPort {
public:
    explicit PLMBookmarksPanelController(PLMProjectBookmarksPort& document);
    ~PLMBookmarksPanelController() override;
    // The panel and the pop-over views, made by the project from now on.
    static void install();

    QWidget* window() const override { return m_panel; }
    bool isVisible() const override;
    bool isKeyWindow() const override;
    void showPanel() override;
    void hidePanel() override;
    void willDetachFromToolbarPopover(JXPopoverToolbarItem& item) override;
    // The project's file name without its extension, then "Bookmarks".
    static QString windowTitleForProjectFileName(const QString& projectFileName);
    PLMBookmarksViewController& bookmarksViewController() { return m_viewController; }
    PLMBookmarksArrayController& bookmarksController() { return m_viewController.bookmarksController(); }
    // The selected bookmark (the first when none is selected; -1 for an empty list) in a quick reference
    // panel; the panel then closes.
    void openProjectBookmarksQuickReferencePanel();

private:
    PLMProjectBookmarksPort& m_document;
    PLMBookmarksViewController m_viewController;
    QPointer<QWidget> m_panel;
    platform::ObserverToken m_closeObserver;
};
