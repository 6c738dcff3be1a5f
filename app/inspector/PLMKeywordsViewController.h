#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/itemviews/PLMKeywordsOutlineController.h"
#include "app/ports/PLMProjectKeywordsPort.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QToolButton>

class QMenu;

// The project keyword tree's view: the outline with its controller, add and remove buttons, the search
// button with its search types and the action menu. Shown in the project keywords panel (layout 1) and in
// the toolbar's keywords pop-over (layout 0).
class PLM_EXPORT PLMKeywordsViewController : public platform::ViewController {
public:
    PLMKeywordsViewController();
    ~PLMKeywordsViewController() override;

    PLMProjectKeywordsPort* mainDocument() const { return m_document; }
    void setMainDocument(PLMProjectKeywordsPort* document);
    PLMKeywordsOutlineController& outlineController() { return m_outlineController; }
    JXOutlineView* outlineView() const { return m_outlineView; }
    qint64 layoutType() const { return m_layoutType; }
    // 1 (the panel) leaves room above the outline for the panel's title bar.
    void setLayoutType(qint64 type);

    // Expands exactly the keyword's ancestors and selects it; beeps for an identifier not in the tree.
    void revealKeywordWithID(qint64 keywordID);
    void expandAll();
    void collapseAll();
    // The outline's double click: edits a title, or opens the colour panel from the colour chip.
    void customizeKeywordColor(int row, int column);
    // The colour panel's choice for the first selected keyword (not undoable).
    void changeColor(const QColor& color);
    // Edit > Copy: the selected keywords' identifiers with the project's identifier, and their titles.
    void copy();
    // Asks first; tag 0 sorts ascending.
    void sortSelectedItems(qint64 tag);
    QMenu* actionMenu() const { return m_actionMenu; }
    QMenu* searchMenu() const { return m_searchMenu; }
    // The action menu's commands as the menu shows them now.
    void validateActionMenu();
    // Whether the item of the command is enabled now; it may set the item's check mark and title. The answer of
    // the command's entry in commands(); a command not registered there answers as a view controller does (enabled).
    bool validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item);

protected:
    std::unique_ptr<QWidget> makeView() override;

private:
    // The panel's commands, in its registry.
    void registerCommands();
    PLMProjectKeywordsPort* m_document = nullptr;
    PLMKeywordsOutlineController m_outlineController;
    QPointer<JXOutlineView> m_outlineView;
    QPointer<QWidget> m_outlineArea;
    QPointer<QMenu> m_actionMenu;
    QPointer<QMenu> m_searchMenu;
    qint64 m_layoutType = 0;
};

// The floating project keywords panel of one project, above its project window.
class PLM_EXPORT PLMKeywordsPanelController : public PLMKeywordsPanelPort {
public:
    explicit PLMKeywordsPanelController(PLMProjectKeywordsPort& document);
    ~PLMKeywordsPanelController() override;
    // The panel and the pop-over views, made by the project from now on.
    static void install();

    QWidget* window() const override;
    bool isVisible() const override;
    void showPanel() override;
    void hidePanel() override;
    void revealKeywordWithID(qint64 keywordID) override;
    // The project's file name without its extension, then "Keywords".
    static QString windowTitleForDocumentDisplayName(const QString& projectFileName);
    QString frameAutosaveName() const;
    PLMKeywordsViewController& keywordsViewController() { return m_viewController; }
    PLMKeywordsOutlineController& outlineController() { return m_viewController.outlineController(); }

private:
    void saveFrame() const;

    PLMProjectKeywordsPort& m_document;
    PLMKeywordsViewController m_viewController;
    std::unique_ptr<QWidget> m_window;
    bool m_frameRestored = false;
    platform::ObserverToken m_closeObserver;
};
