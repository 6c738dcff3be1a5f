#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMProjectImportServices.h"

class PLMProjectPort;

// The project document's share of importing, merging and recovering another project package.
class PLM_EXPORT PLMDocumentProjectImportServices : public PLMProjectImportServices {
public:
    explicit PLMDocumentProjectImportServices(PLMProjectPort& document);
    ~PLMDocumentProjectImportServices() override;

    QString projectPath() const override;
    QString projectIdentifier() const override;
    bool saveProjectIfNecessary() override;
    bool backUpProjectNow() override;
    void setHasChanges() override;
    QString userFullName() const override;
    bool updateProjectAtPath_error(const QString& path, platform::Error* error) override;
    bool isMobileProjectAtPath(const QString& path) const override;
    platform::XMLElement otherProjectXMLElementAtPath_author_projectIdentifier(
        const QString& path, QString* author, QString* identifier) override;
    std::optional<PLMBinderDocumentList> binderContentsFromProjectXMLElement(const platform::XMLElement& root) override;
    std::unique_ptr<PLMProjectItemsMapping> mappingFromOtherProjectAtPath(
        const QString& path, const platform::XMLElement& root) override;
    std::optional<QHash<QString, PLMOtherProjectSearchStrings>> searchStringsOfOtherProjectAtPath(
        const QString& path) override;
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) override;
    void registerUniqueIDOfBinderDocument(const PLMBinderDocumentPointer& item) override;
    PLMBinderDocumentPointer preparedNewDocumentWithTitle_type_uniqueID(
        const QString& title, qint64 type, const QString& uuid) override;
    PLMBinderDocumentPointer preparedNewTextDocumentWithTitle(const QString& title) override;
    void insertBinderDocument_inParent_atIndex(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index) override;
    void setMergedDocumentsCollection(const PLMBinderDocumentList& items) override;
    void postBinderDocumentNotification(const QString& name, const PLMBinderDocumentPointer& item) override;
    void postProjectNotification(const QString& name, const QVariantMap& userInfo) override;
    qint64 documentTypeForFileInsideProjectPackage(const QString& path) const override;
    QString dataFolderPath() const override;
    QString snapshotsFolderForBinderDocument(const PLMBinderDocumentPointer& item) override;
    QString indexCardPicturePathForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    void copySnapshotsFromFolder_toFolder(const QString& source, const QString& destination) override;
    void rebuildSearchIndexStringsOfBinderDocument(const PLMBinderDocumentPointer& item) override;
    void updatePlumenerLinksInBinderDocuments(
        const PLMBinderDocumentList& items, const QHash<QString, QString>& uuidChanges) override;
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
    QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QString synopsisStringForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    platform::AttributedString notesTextForBinderDocument(const PLMBinderDocumentPointer& item) override;
    bool takeSnapshotOfBinderDocument_text_title(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& text, const QString& title) override;
    bool takeSnapshotOfBinderDocument_title(const PLMBinderDocumentPointer& item, const QString& title) override;
    void replaceMainTextOfBinderDocument(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& text) override;
    void replaceSynopsisOfBinderDocument(const PLMBinderDocumentPointer& item, const QString& synopsis) override;
    void replaceNotesOfBinderDocument(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& notes) override;
    void finishReplacingTextsOfBinderDocument(const PLMBinderDocumentPointer& item) override;
    QVariantList projectBookmarks() const override;
    void setProjectBookmarks(const QVariantList& bookmarks) override;

private:
    PLMProjectPort& m_document;
};
