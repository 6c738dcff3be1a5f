#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMImportProjectPort.h"

#include <functional>
#include <memory>

class PLMBinderTree;
class PLMProjectImportExport;
class PLMProjectMainWindowState;
class QUrl;

// What imports of files and other projects ask of one project: its binder as imports see it, the readers'
// attributes, new items made, placed and filled, the other project's package read, and the window's selection
// (through the window's commands, while the project has a main window). It holds no state of its own: it
// answers from the project's binder, item texts, snapshots and change tracking, reached through the project's
// parts. The Import commands themselves (the open panels, the import controller) stay with the project: this
// part hands them on through its hooks.
//
// The project document owns one for its whole life. Main thread only.
class PLM_EXPORT PLMProjectImportServices final : public PLMImportProjectPort {
public:
    // The main window state gives the window's commands (none without a window); the import and export
    // controllers (made with the project, after the services) the import controller the Import commands use.
    PLMProjectImportServices(PLMProjectPort& project, const PLMProjectMainWindowState& mainWindow,
        const std::unique_ptr<PLMProjectImportExport>& importExport);
    PLMProjectImportServices(const PLMProjectImportServices&) = delete;
    PLMProjectImportServices& operator=(const PLMProjectImportServices&) = delete;
    ~PLMProjectImportServices() override;

    // --- The binder and the readers' attributes, as imports of files see them
    PLMBinderDocumentPointer draftFolder() const override;
    PLMBinderDocumentPointer researchFolder() const override;
    PLMBinderDocumentList topLevelBinderDocuments() const override;
    bool documentsContainDraftItems(const PLMBinderDocumentList& items) const override;
    bool documentsContainTrashItems(const PLMBinderDocumentList& items) const override;
    PLMBinderDocumentList binderOrSearchSelection() const override;
    PLMBinderDocumentList currentSelection() const override;
    platform::Attributes plainTextImportAttributes() const override;
    platform::Attributes defaultTextAttributes() const override;
    platform::Attributes defaultNotesAttributes() const override;
    std::optional<QList<QColor>> FDXRevisionColors() const override;
    QWidget* projectWindow() const override;

    // --- Items that imports make and place
    PLMBinderDocumentPointer preparedNewDocumentWithTitle_type(const QString& title, qint64 type) override;
    PLMBinderDocumentPointer preparedNewScriptDocumentWithTitle(const QString& title) override;
    void insertBinderDocuments_inParent_atIndex(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index) override;
    void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) override;
    void addNewItemAtSelection(const PLMBinderDocumentPointer& item) override;
    void selectBinderDocumentsInFirstResponder(const PLMBinderDocumentList& items) override;
    void removeAllUndoActions() override;
    void convertLinksInImportedText(platform::MutableAttributedString& text, bool plainTextFamily) override;
    void addWordToAutoCompleteList_scope(const QString& word, qint64 scope) override;

    // --- Items that imports, merges and recoveries of another project make and change
    void registerUniqueIDOfBinderDocument(const PLMBinderDocumentPointer& item) override;
    PLMBinderDocumentPointer preparedNewDocumentWithTitle_type_uniqueID(
        const QString& title, qint64 type, const QString& uuid) override;
    PLMBinderDocumentPointer preparedNewTextDocumentWithTitle(const QString& title) override;
    void insertBinderDocument_inParent_atIndex(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index) override;
    void setMergedDocumentsCollection(const PLMBinderDocumentList& items) override;
    void postBinderDocumentNotification(const QString& name, const PLMBinderDocumentPointer& item) override;
    void postProjectNotification(const QString& name, const QVariantMap& userInfo) override;
    void updatePlumenerLinksInBinderDocuments(
        const PLMBinderDocumentList& items, const QHash<QString, QString>& uuidChanges) override;
    bool takeSnapshotOfBinderDocument_text_title(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& text, const QString& title) override;
    bool takeSnapshotOfBinderDocument_title(const PLMBinderDocumentPointer& item, const QString& title) override;
    void replaceMainTextOfBinderDocument(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& text) override;
    void replaceSynopsisOfBinderDocument(const PLMBinderDocumentPointer& item, const QString& synopsis) override;
    void replaceNotesOfBinderDocument(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& notes) override;
    void finishReplacingTextsOfBinderDocument(const PLMBinderDocumentPointer& item) override;

    // --- The files of imported items
    PLMBinderPasteboardPort& itemFiles() override;
    QString folderForBinderDocument(const PLMBinderDocumentPointer& item) override;

    // --- Other project packages, as imports, merges and recoveries read them
    bool updateProjectAtPath_error(const QString& path, platform::Error* error) override;
    bool isMobileProjectAtPath(const QString& path) const override;
    platform::XMLElement otherProjectXMLElementAtPath_author_projectIdentifier(
        const QString& path, QString* author, QString* identifier) override;
    std::optional<PLMBinderDocumentList> binderContentsFromProjectXMLElement(const platform::XMLElement& root) override;
    std::unique_ptr<PLMProjectItemsMapping> mappingFromOtherProjectAtPath(
        const QString& path, const platform::XMLElement& root) override;
    std::optional<QHash<QString, PLMOtherProjectSearchStrings>> searchStringsOfOtherProjectAtPath(
        const QString& path) override;
    QString snapshotsFolderForBinderDocument(const PLMBinderDocumentPointer& item) override;
    void copySnapshotsFromFolder_toFolder(const QString& source, const QString& destination) override;
    bool mainTextOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item, const QString& otherFolder,
        QDateTime* existingModDate, QDateTime* otherModDate) const override;
    bool synopsisOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item, const QString& otherFolder,
        QDateTime* existingModDate, QDateTime* otherModDate) const override;
    bool notesOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item, const QString& otherFolder,
        QDateTime* existingModDate, QDateTime* otherModDate) const override;
    std::optional<platform::MutableAttributedString> otherMainText(
        const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles) override;
    std::optional<platform::MutableAttributedString> otherNotesText(
        const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles) override;
    QString otherSynopsis(const QString& otherFolder) override;

    // --- The Import commands' own work, which the project does
    std::optional<PLMBinderDocumentList> importFiles_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index) override;
    std::optional<PLMBinderDocumentList> importResearchFilesAsAliases_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index) override;
    void getImportParent_andIndex(PLMBinderDocumentPointer* parent, qsizetype* index) const override;

    QVariantMap RTFImportAttributes() const override;
    QVariantMap RTFFolderSyncingAttributes() const override;
    QVariantMap docxImportOptions() const override;

private:
    PLMBinderTree& binderTree() const;

    PLMProjectPort& m_project;
    const PLMProjectMainWindowState& m_mainWindow;
    const std::unique_ptr<PLMProjectImportExport>& m_importExport;
};
