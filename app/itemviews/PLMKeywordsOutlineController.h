#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectKeywordsPort.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/tables/JXOutlineController.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QStringList>
#include <functional>

#include <vector>

class PLMProjectKeywordsPort;
class QAbstractButton;
class QMenu;

// Edits a project's keyword tree in an outline view: hands out keyword identifiers, creates, renames (keeping
// titles unique), moves, sorts and removes keywords (also from the items that carry them), turns dropped or
// pasted text into keywords, writes keywords to drags, searches the project for the selected keywords and
// applies them to the window's selection. The panel and the toolbar pop-over each have one; both edit the
// project's own tree and the pop-over's is paired with the panel's. Main thread only.
class PLM_EXPORT PLMKeywordsOutlineController : public JXOutlineController {
public:
    PLMKeywordsOutlineController();
    ~PLMKeywordsOutlineController() override;

    PLMProjectKeywordsPort* mainDocument() const { return m_document; }
    // Shows the project's tree, restores its expanded keywords and search type and takes the project's undo.
    void setMainDocument(PLMProjectKeywordsPort* document);
    // The view the controller serves (also as its key, menu and copy-and-paste delegate).
    void setKeywordsOutlineView(JXOutlineView* view);
    JXOutlineView* keywordsOutlineView() const { return m_view; }
    PLMKeywordsOutlineController* syncedOutlineController() const { return m_synced; }
    void setSyncedOutlineController(PLMKeywordsOutlineController* controller);
    void setButtons(QAbstractButton* addSibling, QAbstractButton* addChild, QAbstractButton* remove);
    void setSearchMenu(QMenu* menu);

    qint64 nextKeywordID() const { return m_nextKeywordID; }
    void updateNextKeywordID();
    static qint64 highestKeywordIDInDescendentsOfArray(const JXBaseNodeList& roots);
    qint64 searchType() const { return m_searchType; }
    void setSearchType(qint64 type);
    qsizetype keywordsCount() const;
    PLMKeywordList selectedKeywords() const;

    // --- Editing --------------------------------------------------------------------------------------------
    void addSiblingKeyword();
    void addChildKeyword();
    // Asks first when items use the keywords; the items lose them in the same undo step.
    void removeKeywords();
    bool canMoveKeywords() const;
    bool canMoveKeywordsUp() const;
    bool canMoveKeywordsDown() const;
    bool canMoveKeywordsLeft() const;
    bool canMoveKeywordsRight() const;
    void moveSelectedKeywordsUp();
    void moveSelectedKeywordsDown();
    void moveSelectedKeywordsLeft();
    void moveSelectedKeywordsRight();
    // Not undoable; the project's other undo steps stay.
    void sortKeywordsAscending(bool ascending);
    bool setTitleOfOutlineItem_newTitle(const JXBaseNodePointer& item, const QString& title) override;
    void updateButtons();

    // --- Applying and searching -------------------------------------------------------------------------------
    bool canAddOrRemoveKeywordsForSelectedDocuments() const;
    void applySelectedKeywordsToSelectedDocuments();
    void removeSelectedKeywordsFromSelectedDocuments();
    void searchUsingSelectedKeywords();
    void changeSearchType(qint64 tag);

    // --- Text ------------------------------------------------------------------------------------------------
    // Titles from texts: tabs become spaces, commas and line breaks separate, blank fragments go, at most 50
    // characters each, trimmed.
    static QStringList keywordTitlesFromStringArray(const QStringList& strings);
    PLMKeywordPointer newKeywordWithTitle_keywordsCount(const QString& title, qsizetype count) const;
    bool acceptStringFromPasteboard_item_childIndex(
        const QStringList& texts, const JXBaseNodePointer& parent, qsizetype index);
    bool outlineViewCanAcceptPaste() const;
    void acceptPasteInOutlineView();

    // --- Data source and drops -------------------------------------------------------------------------------
    QVariant objectValue(
        platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item) override;
    QString persistentObjectForItem(platform::OutlineView& view, const platform::OutlineItem& item) override;
    platform::OutlineItem itemForPersistentObject(platform::OutlineView& view, const QString& identifier) override;
    bool writeItems(platform::OutlineView& view, const QList<platform::OutlineItem>& items, QMimeData& data) override;
    quint64 outlineView_validateDrop_proposedItem_proposedChildIndex(platform::OutlineView& view,
        const platform::DraggingInfo& info, const JXBaseNodePointer& item, int childIndex) override;
    bool outlineView_acceptDrop_item_childIndex(platform::OutlineView& view, const platform::DraggingInfo& info,
        const JXBaseNodePointer& item, int childIndex) override;
    void selectionDidChange(platform::OutlineView& view) override;

    // Whether the notification came from another keywords controller of the same project.
    bool notificationSentFromClone(const platform::Notification& note) const;

protected:
    JXBaseNodePointer newItemForInsertion() override;
    QString updatedTitle_forItem(const QString& typedTitle, const JXBaseNodePointer& item) override;
    void doPrimitiveInsertItem_inParent_atIndex(
        const JXBaseNodePointer& item, const JXBaseNodePointer& parent, qsizetype index) override;
    void doPrimitiveRemoveItem(const JXBaseNodePointer& item) override;
    bool primitivesReloadDuringUndo() const override { return false; }
    void didFinishDropAtIndexes(const platform::IndexSet& rows) override;
    QStringList draggingTypes() const override;
    bool acceptsDropFromPasteboard(const platform::DraggingInfo& info) const override;

private:
    class ViewDelegate;

    void reloadContent(const platform::Notification& note);
    void redisplayKeywords(const platform::Notification& note);
    void didUpdateNextKeywordID(const platform::Notification& note);
    void storeExpandedKeywords();
    void restoreExpandedKeywords();
    void syncRootsToDocument();
    void reloadKeepingSelection();
    void post(const QString& name, const QVariantMap& userInfo = {}) const;
    bool moveKeywords(const PLMKeywordList& keywords, const JXBaseNodePointer& parent, qsizetype index);
    void finishMove(const PLMKeywordList& moved);
    // Runs the moves as one undo step (named when a name is given), as a move inside the outline.
    void performLocalMove(const QString& actionName, const std::function<void()>& moves);
    // Sets the items' keyword lists, registering the lists they had as the inverse.
    void setKeywordListsOfItems(const PLMBinderDocumentList& items, const QList<QVariantList>& lists);
    void stripKeywordsFromItems(const QSet<qint64>& identifiers);
    void removeOwnUndoActions();

    PLMProjectKeywordsPort* m_document = nullptr;
    PLMKeywordsOutlineController* m_synced = nullptr;
    QPointer<JXOutlineView> m_view;
    std::unique_ptr<ViewDelegate> m_viewDelegate;
    qint64 m_nextKeywordID = 0;
    qint64 m_searchType = 0;
    bool m_isPerformingLocalMove = false;
    bool m_isPerformingAddOrRemoveAction = false;
    bool m_restoringExpansion = false;
    QPointer<QAbstractButton> m_addSiblingButton;
    QPointer<QAbstractButton> m_addChildButton;
    QPointer<QAbstractButton> m_deleteButton;
    QPointer<QMenu> m_searchMenu;
    std::vector<platform::ObserverToken> m_observers;
};
