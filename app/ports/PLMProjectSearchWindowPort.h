#pragma once

// What the project search (PLMSearchResultsController, app/search) asks of its project and its window: items,
// texts and metadata to search, the search collections, the sidebar's results list and drops on it.
// PLMProjectSearchWindowAdapter (app/window) implements it; the search's tests and benchmarks use fakes.

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <utility>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class JXColoredRowsTableView;
class PLMCollection;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QWidget;
namespace platform {
struct DraggingInfo;
} // namespace platform

// What the project search asks of its project and its window. The project window implements it over its
// project document; without a window (a project searched out of sight) the window's parts do nothing.
class PLM_EXPORT PLMProjectSearchWindowPort {
public:
    virtual ~PLMProjectSearchWindowPort();

    // --- The project ---------------------------------------------------------------------------------------

    // Every item in binder order, roots included.
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    // The top-level items (the draft, research and trash roots and any others), in binder order.
    virtual PLMBinderDocumentList topLevelBinderDocuments() const = 0;
    virtual PLMBinderDocumentPointer draftFolder() const = 0;
    virtual PLMBinderDocumentPointer trashFolder() const = 0;
    // The document-templates folder; null when the project has none.
    virtual PLMBinderDocumentPointer templatesFolder() const = 0;
    // Whether the item is the draft, research or trash root.
    virtual bool isRootFolder(const PLMBinderDocument& item) const = 0;
    virtual QString displayTitle(const PLMBinderDocument& item) const = 0;
    // Plain texts from the open text or the project's search strings.
    virtual QString textString(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString notesString(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString synopsisString(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString commentsString(const PLMBinderDocumentPointer& item) const = 0;
    // (tag, name) of each label and status, in list order.
    virtual QList<std::pair<qint64, QString>> labelEntries() const = 0;
    virtual QList<std::pair<qint64, QString>> statusEntries() const = 0;
    // (identifier, name) of each section type.
    virtual QList<std::pair<QString, QString>> sectionTypeEntries() const = 0;
    // The title of the keyword; empty when the project has no keyword of that identifier.
    virtual QString keywordTitle(qint64 keywordID) const = 0;
    virtual QColor colorForKeywordWithTitle(const QString& title) const = 0;
    virtual QColor colorForLabelWithTitle(const QString& title, bool caseSensitive) const = 0;
    // Field definitions: "Identifier", "Title", "Type" (1 checkbox, 2 list, 3 date), "DefaultCheckboxState",
    // "ListOptions" ("ItemID", "ItemName"), "ListNoneItemName", "DateIsAbsolute".
    virtual QVariantList customMetaDataList() const = 0;
    // The item's section type: its own, or with effective the one it takes from its ancestors and place.
    virtual QString sectionTypeIdentifier(const PLMBinderDocument& item, bool effective) const = 0;
    // The titles the project gives its label and status fields.
    virtual QString labelFieldTitle() const = 0;
    virtual QString statusFieldTitle() const = 0;
    virtual QString draftFolderDisplayTitle() const = 0;
    virtual platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // The label colour to show in lists; invalid when lists show no labels.
    virtual QColor listLabelColorForBinderDocument(const PLMBinderDocument& item) const = 0;
    virtual void setHasChanges() = 0;
    // Renames the item (undoable, posting the title notification).
    virtual void setTitleOfBinderDocument(const QString& uuid, const QString& title) = 0;
    // The project's per-project UI state; an invalid value removes the key.
    virtual QVariant UIStateForKey(const QString& key) const = 0;
    virtual void setUIElementState_forKey(const QVariant& value, const QString& key) = 0;
    // The results' sort as the project's shared UI state keeps it: 1 search order, 2 title, 3 date.
    struct SortState {
        qint64 type = 1;
        bool titlesAscending = true;
        bool datesAscending = false;
    };
    virtual SortState searchResultsSortState() const = 0;
    virtual void setSearchResultsSortState(const SortState& state) = 0;
    // Adds the keyword references the items lack (marking them modified), marks the project changed and
    // announces the change.
    virtual void addKeywordIDsToBinderDocuments(const QList<qint64>& keywordIDs, const PLMBinderDocumentList& items)
        = 0;
    // The object the project's notifications carry.
    virtual const void* notificationObject() const = 0;

    // Search collections: their stored settings (under the PLMCollectionSearch... keys; none when absent),
    // and a new saved-search collection (an invalid colour keeps the collection's own).
    virtual std::optional<QVariantMap> searchInformationOfCollection(
        const std::shared_ptr<PLMCollection>& collection) const
    {
        Q_UNUSED(collection);
        return std::nullopt;
    }
    virtual void setSearchInformationOfCollection(
        const std::shared_ptr<PLMCollection>& collection, const QVariantMap& information)
    {
        Q_UNUSED(collection);
        Q_UNUSED(information);
    }
    virtual std::shared_ptr<PLMCollection> makeSavedSearchCollection(
        const QString& title, const QVariantMap& information, const QColor& color)
    {
        Q_UNUSED(title);
        Q_UNUSED(information);
        Q_UNUSED(color);
        return nullptr;
    }

    // --- The window ----------------------------------------------------------------------------------------

    // The binder's selected items; empty without a window or while the binder is hidden.
    virtual PLMBinderDocumentList binderSelection() const { return {}; }
    virtual void prepareInterfaceForSearchWithString(const QString& searchString) { Q_UNUSED(searchString); }
    virtual void setIgnoreSelectionChanges(bool ignore) { Q_UNUSED(ignore); }
    // The collection that keeps the last search; null without a window.
    virtual std::shared_ptr<PLMCollection> searchResultsCollection() const { return nullptr; }
    // Shows that collection's tab (without running its search again).
    virtual void selectSearchResultsCollection() { }
    virtual QColor nextArbitraryCollectionColor() const { return QColor(); }
    // Appends the collection and selects it.
    virtual void addCollection(const std::shared_ptr<PLMCollection>& collection) { Q_UNUSED(collection); }
    // The window's project search fields (the windowed bar's and the toolbar's when shown).
    virtual QList<QLineEdit*> searchFields() const { return {}; }
    // Focuses the window's project search field.
    virtual void showProjectSearch() { }
    // The window's results list, count label and the window itself; null without a window.
    virtual JXColoredRowsTableView* resultsTable() const { return nullptr; }
    virtual QLabel* resultsCountLabel() const { return nullptr; }
    virtual QWidget* window() const { return nullptr; }
    virtual QFont binderFont() const { return QFont(); }
    // Moves the selected items to the trash.
    virtual void deleteSelectedItems() { }
    // Drops onto a result: a keyword drag's keyword identifiers when it comes from this project (none
    // otherwise), and binder-item drops validated and taken by the binder with the item as parent.
    virtual std::optional<QList<qint64>> localDraggedKeywordIDs(const platform::DraggingInfo& info) const
    {
        Q_UNUSED(info);
        return std::nullopt;
    }
    virtual quint64 validateBinderItemDropOnto(
        const PLMBinderDocumentPointer& parent, const platform::DraggingInfo& info)
    {
        Q_UNUSED(parent);
        Q_UNUSED(info);
        return 0;
    }
    virtual bool acceptBinderItemDropOnto(const PLMBinderDocumentPointer& parent, const platform::DraggingInfo& info)
    {
        Q_UNUSED(parent);
        Q_UNUSED(info);
        return false;
    }
    // Writes a drag of the items from the table; false when none could be written.
    virtual bool writeBinderItemsToPasteboard(const PLMBinderDocumentList& items, QMimeData& data, QWidget* source)
    {
        Q_UNUSED(items);
        Q_UNUSED(data);
        Q_UNUSED(source);
        return false;
    }
    virtual void draggingSessionEnded(quint64 operation, QWidget* source)
    {
        Q_UNUSED(operation);
        Q_UNUSED(source);
    }
    // The results list's context menu: the project's icon menu with Option, else the binder's item menu.
    virtual QMenu* contextMenuForResults(quint64 modifierFlags)
    {
        Q_UNUSED(modifierFlags);
        return nullptr;
    }
    // Space on the results: quick reference panels (or the preview) of the items.
    virtual void showQuickReferenceForBinderDocuments(const PLMBinderDocumentList& items, quint64 modifierFlags)
    {
        Q_UNUSED(items);
        Q_UNUSED(modifierFlags);
    }
    // Whether the window shows the search results and its project is the current document (the find panel
    // then takes over the search's settings when it opens).
    virtual bool isSearchActiveInCurrentProject() const { return false; }
    // The item of the current editor when lists mark it, else null.
    virtual PLMBinderDocumentPointer currentBinderDocumentForSecondarySelection() const { return nullptr; }
};
