#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "platform/foundation/Range.h"

#include <QIcon>
#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMBinderController;
class PLMEditorSubviewOwner;
class PLMHeaderView;
class QMenu;

namespace platform {
class TextStorage;
}

// An editor pane's navigation history: one entry per item set or collection shown (entries:
// "BinderDocUUIDs" or "CollectionUUID", "ViewMode", after a Plumenings view "AggregateSelection"; stored as
// {"NavigationHistoryArray", "CurrentIndex"}), at most a hundred of them; going back and forward through them,
// the menus of the header's arrows, and keeping the entries valid when items or collections go away.
class PLM_EXPORT PLMEditorHistory {
public:
    static constexpr int MaximumHistoryEntries = 100;

    // What the history asks of its pane beyond the pane's subview interface.
    struct Hooks {
        // The joined text and the text the layout manager shows.
        std::function<const platform::TextStorage*()> aggregateTextStorage;
        std::function<const platform::TextStorage*()> shownTextStorage;
        std::function<bool()> isDisplayingSnapshot;
        std::function<bool()> isDisplayingExternalMedia;
        // The pane's lock in place, lifted while a navigation loads its entry.
        std::function<bool&()> lockedInPlaceFlag;
        std::function<bool()> updateViewStateForCurrentBinderDocument;
        std::function<unsigned()> editorGroupsViewMode;
        std::function<void(unsigned)> setEditorGroupsViewMode;
        std::function<void(const PLMBinderDocumentList&, bool)> setBinderDocuments_useNavigationTextSelection;
        std::function<void(bool)> setAltEditorIgnoresSelectionChange;
        std::function<PLMBinderDocumentPointer(const QString&)> collectionRepresentationForIdentifier;
        std::function<QIcon(const PLMBinderDocumentPointer&)> iconForBinderDocument;
        std::function<QIcon(const QString&)> imageNamed;
    };

    PLMEditorHistory(PLMEditorSubviewOwner& pane, Hooks hooks);

    const QVariantList& navigationHistory() const { return m_navigationHistory; }
    int currentDocHistoryIndex() const { return m_currentDocHistoryIndex; }
    // Set while the pane shows an entry of the history: what it shows then is not recorded again.
    bool inNavigation() const { return m_inNavigation; }
    void setInNavigation(bool inNavigation) { m_inNavigation = inNavigation; }
    // The collection an item stands for in a pane; empty for an ordinary item.
    static QString collectionIdentifierForItem(const PLMBinderDocumentPointer& item);

    void recordInNavigationHistory(const PLMBinderDocumentList& items);
    void updateViewModeInNavigationHistory();
    // Replaces the history (a restored one): the index is clamped to the last entry, -1 for none.
    void setNavigationHistory_currentIndex(const QVariantList& entries, qint64 index);
    bool canNavigateBack() const;
    bool canNavigateForward() const;
    void navigateBack();
    void navigateForward();
    // Goes to the entry of that index (the tag of a history menu item).
    void navigateToBinderDocument(int index);
    bool canClearNavigationHistory() const;
    void clearNavigationHistory();
    // Drops the items' UUIDs from the entries (none given: the UUIDs of items no longer in the binder); entries
    // left empty or equal to the entry before them go.
    void removeBinderDocumentsFromNavigationHistory(const std::optional<PLMBinderDocumentList>& items);
    // Drops the collection's entries (none given: those of collections no longer in the project).
    void removeCollectionFromNavigationHistory(const std::optional<QString>& identifier);
    void forceCleanUpNavigationHistory();
    void cleanUpNavigationHistoryIfNecessary();
    void saveNavigationHistory();
    void savePlumeningsSelectedRangeInNavigationHistoryIfNecessary();
    QList<platform::Range> navigationAggregateSelection() const;
    // The history menus of the header's back and forward buttons (the entries behind or ahead).
    void fillNavigationHistoryMenu(QMenu& menu, bool back);
    QString titleForNavigationHistoryEntry(const QVariantMap& entry) const;

private:
    void navigateInDirection(int step);
    void loadCurrentNavigationHistoryEntry();

    PLMEditorSubviewOwner& m_pane;
    Hooks m_hooks;
    QVariantList m_navigationHistory;
    int m_currentDocHistoryIndex = -1;
    bool m_inNavigation = false;
};
