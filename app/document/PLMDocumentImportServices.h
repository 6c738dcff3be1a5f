/*
 * Gives the import code its access to one project, covering both where new items go and how their
 * content is read. Creating an item and placing it are separate requests: the prepared-item
 * methods return an item, and insertion takes a list of items with a parent and an index. Between
 * the two, an importer can ask for the item's folder and write its files. The reader options and
 * script formats are returned by value, so changing a returned copy leaves the project alone.
 */
#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMImportServices.h"

#include <memory>

class PLMDocumentProjectImportServices;
class PLMProjectPort;

// The project document's share of the import: its binder, the files of new items, the readers' options and
// its script formats. The document owns it; main thread only.
class PLM_EXPORT PLMDocumentImportServices : public PLMImportProjectServices {
public:
    explicit PLMDocumentImportServices(PLMProjectPort& document);
    // Defined out of line because the owned import object is of a type that is just declared here;
    // deleting it needs the full definition.
    ~PLMDocumentImportServices() override;

    PLMBinderDocumentPointer draftFolder() const override;
    PLMBinderDocumentPointer researchFolder() const override;
    PLMBinderDocumentList topLevelBinderDocuments() const override;
    bool documentsContainDraftItems(const PLMBinderDocumentList& items) const override;
    PLMBinderDocumentPointer preparedNewDocumentWithTitle_type(const QString& title, qint64 type) override;
    PLMBinderDocumentPointer preparedNewScriptDocumentWithTitle(const QString& title) override;
    // Takes a whole list, so several items can go under one parent in a single request.
    void insertBinderDocuments_inParent_atIndex(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index) override;
    PLMBinderDocumentList binderOrSearchSelection() const override;
    void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) override;
    PLMBinderDocumentList currentSelection() const override;
    bool documentsContainTrashItems(const PLMBinderDocumentList& items) const override;
    void addNewItemAtSelection(const PLMBinderDocumentPointer& item) override;
    void selectBinderDocumentsInFirstResponder(const PLMBinderDocumentList& items) override;
    void removeAllUndoActions() override;
    // A reference, so the caller neither owns the object nor needs a null check.
    PLMBinderPasteboardServices& itemFiles() override;
    QString folderForBinderDocument(const PLMBinderDocumentPointer& item) override;
    void updateSearchIndexStringsWithNewTitle_forBinderDocument(
        const QString& title, const PLMBinderDocumentPointer& item) override;
    void saveSynopsisAsTextFileIfNecessaryForBinderDocument(const PLMBinderDocumentPointer& item) override;
    QVariantMap RTFImportAttributes() const override;
    QVariantMap docxImportOptions() const override;
    platform::Attributes plainTextImportAttributes() const override;
    platform::Attributes defaultTextAttributes() const override;
    platform::Attributes defaultNotesAttributes() const override;
    // Converts within the given text, so the caller's own copy is altered.
    void convertLinksInImportedText(platform::MutableAttributedString& text, bool plainTextFamily) override;
    QMap<qint64, platform::Attributes> FCFScriptElementFormats() const override;
    QList<QVariantMap> FDXScriptElements() const override;
    // An absent value differs from a list with no colours; test the optional first.
    std::optional<QList<QColor>> FDXRevisionColors() const override;
    QVariantMap fountainDocumentAttributes() const override;
    JXAttributedStringPlainTextScreenplay::ScriptElementAttributes plainTextScreenplayAttributes() const override;
    void addWordToAutoCompleteList_scope(const QString& word, qint64 scope) override;
    QWidget* window() const override;
    PLMProjectImportServices* projectImport() override;

private:
    PLMProjectPort& m_document;
    // Owned by this object and destroyed with it, so pointers to it must not be kept any longer.
    std::unique_ptr<PLMDocumentProjectImportServices> m_projectImport;
};
