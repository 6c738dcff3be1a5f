#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "framework/styles/JXStyle.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/MutableAttributedString.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

// The strings another package's search index keeps of one item.
struct PLMOtherProjectSearchStrings {
    QString title;
    QString text;
    QString synopsis;
    QString notes;
};

// The other project's labels, statuses, keywords, section types, custom metadata and styles, translated onto
// the open project by name: what it already has of a name is reused, what it lacks is added. Made for one
// import or merge from the other project's index.
class PLM_EXPORT PLMProjectItemsMapping {
public:
    virtual ~PLMProjectItemsMapping();

    // Marks the tag look-ups that find nothing.
    inline static constexpr qint64 NotFound = std::numeric_limits<qint64>::max();

    // The whole import of the other project's top-level items (with their descendants), not yet in the tree:
    // every item keeps its UUID unless this project has an item of it, its metadata is translated, and, while
    // reached answers true for it, its files and snapshots are copied in. Then the items' bookmarks and the
    // internal links of every imported text and notes are pointed at the items that changed UUID, and (unless
    // reached answered false) the other project's bookmarks join this project's. phase is told "Updating
    // bookmarks..." and "Updating internal document links..." as those steps begin. Answers old UUID -> new
    // UUID of the items that changed.
    virtual QHash<QString, QString> importBinderDocuments(const PLMBinderDocumentList& topLevelItems,
        const std::function<bool(const PLMBinderDocumentPointer&)>& reached,
        const std::function<void(const QString&)>& phase)
        = 0;

    // Label (or status) tag of the other project as this project's: by name, else by adding the other entry;
    // NotFound when the other list has no entry of the tag.
    virtual qint64 labelTagForOtherTag(qint64 tag) = 0;
    virtual qint64 statusTagForOtherTag(qint64 tag) = 0;
    // This project's defaults, for new items whose tags match nothing.
    virtual qint64 defaultLabelTag() const = 0;
    virtual qint64 defaultStatusTag() const = 0;
    virtual QVariantList keywordsForOtherKeywords(const QVariantList& keywords) = 0;
    // Null when this project has no section type of the name.
    virtual QString sectionTypeForOtherSectionType(const QString& identifier) const = 0;
    virtual QVariantMap customMetaDataForOtherCustomMetaData(const QVariantMap& metaData) = 0;
    // The other project's styles (its "Files/styles.xml"); empty without one.
    virtual JXStyleList otherStyles() const = 0;
    // The other project's bookmarks as read from its index.
    virtual QVariantList otherProjectBookmarks() const = 0;
    // Writes the label and status lists grown by the look-ups into the project.
    virtual void finish() = 0;
};

// What the import of another project package, the merge of another version and the recovery of a damaged
// package ask of the open project. The project document implements it; main thread only.
class PLM_EXPORT PLMProjectImportServices {
public:
    virtual ~PLMProjectImportServices();

    // --- The project
    virtual QString projectPath() const = 0;
    virtual QString projectIdentifier() const = 0;
    virtual bool saveProjectIfNecessary() = 0;
    // A backup now, whatever the automatic-backup preference says; false when it failed.
    virtual bool backUpProjectNow() = 0;
    virtual void setHasChanges() = 0;
    virtual QString userFullName() const = 0;

    // --- Other packages (read only: nothing here ever writes into them)
    // Updates an older package (a copy) in place without asking.
    virtual bool updateProjectAtPath_error(const QString& path, platform::Error* error) = 0;
    virtual bool isMobileProjectAtPath(const QString& path) const = 0;
    // The index with its fall-backs (another index file, the zipped copies), read without repairing the package;
    // null when none can be read.
    virtual platform::XMLElement otherProjectXMLElementAtPath_author_projectIdentifier(
        const QString& path, QString* author, QString* identifier)
        = 0;
    virtual std::optional<PLMBinderDocumentList> binderContentsFromProjectXMLElement(const platform::XMLElement& root)
        = 0;
    virtual std::unique_ptr<PLMProjectItemsMapping> mappingFromOtherProjectAtPath(
        const QString& path, const platform::XMLElement& root)
        = 0;
    // The package's search strings by item UUID; nothing without a readable "Files/search.indexes".
    virtual std::optional<QHash<QString, PLMOtherProjectSearchStrings>> searchStringsOfOtherProjectAtPath(
        const QString& path)
        = 0;

    // --- The binder
    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) = 0;
    // Registers the item (not yet in the tree) under its UUID.
    virtual void registerUniqueIDOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual PLMBinderDocumentPointer preparedNewDocumentWithTitle_type_uniqueID(
        const QString& title, qint64 type, const QString& uuid)
        = 0;
    virtual PLMBinderDocumentPointer preparedNewTextDocumentWithTitle(const QString& title) = 0;
    virtual void insertBinderDocument_inParent_atIndex(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;
    // Makes the "Merged Documents" collection (when missing) hold the items, and selects it.
    virtual void setMergedDocumentsCollection(const PLMBinderDocumentList& items) = 0;
    virtual void postBinderDocumentNotification(const QString& name, const PLMBinderDocumentPointer& item) = 0;
    virtual void postProjectNotification(const QString& name, const QVariantMap& userInfo) = 0;
    // Item type of a file in an item folder by its extension.
    virtual qint64 documentTypeForFileInsideProjectPackage(const QString& path) const = 0;

    // --- Item files here
    virtual QString dataFolderPath() const = 0;
    virtual QString snapshotsFolderForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual QString indexCardPicturePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual void copySnapshotsFromFolder_toFolder(const QString& source, const QString& destination) = 0;
    virtual void rebuildSearchIndexStringsOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // Internal links to items in the map, in the texts and notes of the items, pointed at the new UUIDs.
    virtual void updatePlumenerLinksInBinderDocuments(
        const PLMBinderDocumentList& items, const QHash<QString, QString>& uuidChanges)
        = 0;

    // --- Texts (the merge compares the files on disk, so the project is saved first)
    virtual bool mainTextOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
        const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const = 0;
    virtual bool synopsisOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
        const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const = 0;
    virtual bool notesOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item, const QString& otherFolder,
        QDateTime* existingModDate, QDateTime* otherModDate) const = 0;
    // The other item folder's texts in this project's styles.
    virtual std::optional<platform::MutableAttributedString> otherMainText(
        const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles)
        = 0;
    virtual std::optional<platform::MutableAttributedString> otherNotesText(
        const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles)
        = 0;
    virtual QString otherSynopsis(const QString& otherFolder) = 0;
    virtual QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString synopsisStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual platform::AttributedString notesTextForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual bool takeSnapshotOfBinderDocument_text_title(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& text, const QString& title)
        = 0;
    virtual bool takeSnapshotOfBinderDocument_title(const PLMBinderDocumentPointer& item, const QString& title) = 0;
    virtual void replaceMainTextOfBinderDocument(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& text)
        = 0;
    virtual void replaceSynopsisOfBinderDocument(const PLMBinderDocumentPointer& item, const QString& synopsis) = 0;
    virtual void replaceNotesOfBinderDocument(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& notes)
        = 0;
    // Clears the item's text and notes undo and marks it changed.
    virtual void finishReplacingTextsOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual QVariantList projectBookmarks() const = 0;
    virtual void setProjectBookmarks(const QVariantList& bookmarks) = 0;
};
