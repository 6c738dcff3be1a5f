/*
 * Declares the one object through which the project search reaches a project and its window, so
 * the search depends on a single port interface and not on the many ports and window parts behind
 * it. Whoever creates the adapter passes the document and, if there is a window, a struct of
 * references to its parts. From then on the search calls the virtual methods of the base class.
 * The adapter owns neither the document nor the parts, so it has to be destroyed before them.
 */
#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectSearchWindowPort.h"

#include <functional>
#include <optional>

// Forward declarations are enough, as these types appear here only as references. The source file
// includes the full definitions.
class PLMProjectPort;
class PLMWindowPort;
class PLMWindowEditors;
class PLMWindowItemCommands;
class PLMWindowSidebars;
class PLMWindowToolbar;

// What the project search reaches of a project window: its port, its sidebars (the collections, the search
// fields, the results list, the binder's font) and a few of its commands.
struct PLMProjectSearchWindowParts {
    // The reference members must all be given when the struct is made and cannot be pointed
    // elsewhere later, so the struct can be moved into place but not assigned.
    PLMWindowPort& window;
    PLMWindowSidebars& sidebars;
    // The binder's selection; the toolbar's search field when the toolbar shows one; deleting the selection.
    PLMWindowEditors& editors;
    // The toolbar itself is required even if it has no search field at the moment; searchFields()
    // asks for the field on each call.
    PLMWindowToolbar& toolbar;
    PLMWindowItemCommands& itemCommands;
    // A function and not a stored string, so the title is fetched anew whenever it is needed. It
    // must not be empty.
    std::function<QString()> draftFolderDisplayTitle;
};

// The project search's view of one project document and, when given, its window.
class PLM_EXPORT PLMProjectSearchWindowAdapter : public PLMProjectSearchWindowPort {
public:
    // The document must outlive the services; without a window the search is out of sight.
    PLMProjectSearchWindowAdapter(PLMProjectPort& document, std::optional<PLMProjectSearchWindowParts> window);
    ~PLMProjectSearchWindowAdapter() override;

    PLMBinderDocumentList allBinderDocuments() const override;
    PLMBinderDocumentList topLevelBinderDocuments() const override;
    PLMBinderDocumentPointer draftFolder() const override;
    PLMBinderDocumentPointer trashFolder() const override;
    PLMBinderDocumentPointer templatesFolder() const override;
    bool isRootFolder(const PLMBinderDocument& item) const override;
    QString displayTitle(const PLMBinderDocument& item) const override;
    QString textString(const PLMBinderDocumentPointer& item) const override;
    QString notesString(const PLMBinderDocumentPointer& item) const override;
    QString synopsisString(const PLMBinderDocumentPointer& item) const override;
    QString commentsString(const PLMBinderDocumentPointer& item) const override;
    QList<std::pair<qint64, QString>> labelEntries() const override;
    QList<std::pair<qint64, QString>> statusEntries() const override;
    QList<std::pair<QString, QString>> sectionTypeEntries() const override;
    QString keywordTitle(qint64 keywordID) const override;
    QColor colorForKeywordWithTitle(const QString& title) const override;
    // Needs the window, unlike the methods around it, and does nothing without one.
    void selectSearchResultsCollection() override;
    QColor colorForLabelWithTitle(const QString& title, bool caseSensitive) const override;
    QVariantList customMetaDataList() const override;
    QString sectionTypeIdentifier(const PLMBinderDocument& item, bool effective) const override;
    QString labelFieldTitle() const override;
    QString statusFieldTitle() const override;
    QString draftFolderDisplayTitle() const override;
    platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QColor listLabelColorForBinderDocument(const PLMBinderDocument& item) const override;
    void setHasChanges() override;
    void setTitleOfBinderDocument(const QString& uuid, const QString& title) override;
    QVariant UIStateForKey(const QString& key) const override;
    void setUIElementState_forKey(const QVariant& value, const QString& key) override;
    // Read and write belong together: the number in SortState::type is the stored sort type
    // converted, and the setter converts it back.
    SortState searchResultsSortState() const override;
    void setSearchResultsSortState(const SortState& state) override;
    void addKeywordIDsToBinderDocuments(const QList<qint64>& keywordIDs, const PLMBinderDocumentList& items) override;
    const void* notificationObject() const override;
    // This method and the next two work only on the collection they take or make. They use neither
    // the document nor the window.
    std::optional<QVariantMap> searchInformationOfCollection(
        const std::shared_ptr<PLMCollection>& collection) const override;
    void setSearchInformationOfCollection(
        const std::shared_ptr<PLMCollection>& collection, const QVariantMap& information) override;
    std::shared_ptr<PLMCollection> makeSavedSearchCollection(
        const QString& title, const QVariantMap& information, const QColor& color) override;

    // From here to deleteSelectedItems() the methods depend on the window. Without one they return
    // an empty list, null, an invalid colour or the default font, or do nothing.
    PLMBinderDocumentList binderSelection() const override;
    void prepareInterfaceForSearchWithString(const QString& searchString) override;
    void setIgnoreSelectionChanges(bool ignore) override;
    std::shared_ptr<PLMCollection> searchResultsCollection() const override;
    QColor nextArbitraryCollectionColor() const override;
    void addCollection(const std::shared_ptr<PLMCollection>& collection) override;
    QList<QLineEdit*> searchFields() const override;
    void showProjectSearch() override;
    JXColoredRowsTableView* resultsTable() const override;
    QLabel* resultsCountLabel() const override;
    QWidget* window() const override;
    QFont binderFont() const override;
    void deleteSelectedItems() override;
    // The methods from here on go through the project's binder controller and not through
    // m_window, so they can work without a window. The exception is
    // isSearchActiveInCurrentProject(), which is false without one.
    std::optional<QList<qint64>> localDraggedKeywordIDs(const platform::DraggingInfo& info) const override;
    quint64 validateBinderItemDropOnto(
        const PLMBinderDocumentPointer& parent, const platform::DraggingInfo& info) override;
    bool acceptBinderItemDropOnto(const PLMBinderDocumentPointer& parent, const platform::DraggingInfo& info) override;
    bool writeBinderItemsToPasteboard(const PLMBinderDocumentList& items, QMimeData& data, QWidget* source) override;
    void draggingSessionEnded(quint64 operation, QWidget* source) override;
    PLMBinderDocumentPointer currentBinderDocumentForSecondarySelection() const override;
    bool isSearchActiveInCurrentProject() const override;
    QMenu* contextMenuForResults(quint64 modifierFlags) override;
    void showQuickReferenceForBinderDocuments(const PLMBinderDocumentList& items, quint64 modifierFlags) override;

private:
    PLMProjectPort& m_document;
    // Set once in the constructor and not changed afterwards. An adapter made without a window
    // never gains one; a new adapter is needed for that.
    std::optional<PLMProjectSearchWindowParts> m_window;
};
