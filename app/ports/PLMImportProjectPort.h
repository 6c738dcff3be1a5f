#pragma once

#include "app/PlumenerExport.h"
#include "framework/styles/JXStyle.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <optional>

class PLMProjectPort;
class PLMBinderDocument;
class PLMBinderPasteboardPort;
class PLMProjectItemsMapping;
struct PLMOtherProjectSearchStrings;
class QWidget;
namespace platform {
struct Error;
class MutableAttributedString;
class XMLElement;
} // namespace platform

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// What imports, merges and recoveries of another project ask of this one: where items go, the readers'
// attributes, new items made, placed and filled, and their links and snapshots; for the import controllers.
// The project's import services implement it (app/document/PLMProjectImportServices.h); a caller holding a
// project takes this part with of().
class PLM_EXPORT PLMImportProjectPort {
public:
    virtual ~PLMImportProjectPort();

    // This part of a project (null for null).
    static PLMImportProjectPort& of(PLMProjectPort& project);
    static const PLMImportProjectPort& of(const PLMProjectPort& project);
    static PLMImportProjectPort* of(PLMProjectPort* project);
    static const PLMImportProjectPort* of(const PLMProjectPort* project);

    // --- The binder and the readers' attributes, as imports of files see them
    virtual PLMBinderDocumentPointer draftFolder() const = 0;
    virtual PLMBinderDocumentPointer researchFolder() const = 0;
    // The top-level items of the binder (the roots and what lies beside them).
    virtual PLMBinderDocumentList topLevelBinderDocuments() const = 0;
    // Whether any of the items is the Draft (the Trash) folder or lies inside it.
    virtual bool documentsContainDraftItems(const PLMBinderDocumentList& items) const = 0;
    virtual bool documentsContainTrashItems(const PLMBinderDocumentList& items) const = 0;
    // The window's binder or search selection, and its current selection (binder, editor or search); empty
    // without a window.
    virtual PLMBinderDocumentList binderOrSearchSelection() const = 0;
    virtual PLMBinderDocumentList currentSelection() const = 0;
    // The attributes of imported plain text, of new text and of new notes.
    virtual platform::Attributes plainTextImportAttributes() const = 0;
    virtual platform::Attributes defaultTextAttributes() const = 0;
    virtual platform::Attributes defaultNotesAttributes() const = 0;
    // The revision colours that Final Draft files are written and read with.
    virtual std::optional<QList<QColor>> FDXRevisionColors() const = 0;
    // The project window, for sheets and alerts; null headless.
    virtual QWidget* projectWindow() const = 0;

    // --- Items that imports make and place
    // A new item not yet in the tree, with a new UUID, its folder in the package, the default label and status:
    // a folder (type 15), a text (type 20, text mode 0), a script (type 20, text mode 1) or a leaf of the type.
    virtual PLMBinderDocumentPointer preparedNewDocumentWithTitle_type(const QString& title, qint64 type) = 0;
    virtual PLMBinderDocumentPointer preparedNewScriptDocumentWithTitle(const QString& title) = 0;
    // Inserts in order from the index (-1 appends); a null parent is the top level.
    virtual void insertBinderDocuments_inParent_atIndex(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;
    virtual void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) = 0;
    // Puts a new item where new items go for the current selection (where imports go without a window).
    virtual void addNewItemAtSelection(const PLMBinderDocumentPointer& item) = 0;
    // Selects the items in the focused view without an undo action.
    virtual void selectBinderDocumentsInFirstResponder(const PLMBinderDocumentList& items) = 0;
    // Imports cannot be undone: every undo action of the project goes.
    virtual void removeAllUndoActions() = 0;
    // Item links written in an imported text become links to this project's items: plainTextFamily for texts
    // read from plain-text formats (links written out as text), else links that carry a link attribute.
    virtual void convertLinksInImportedText(platform::MutableAttributedString& text, bool plainTextFamily) = 0;
    // Adds the pair unless the project's auto-complete list holds it already.
    virtual void addWordToAutoCompleteList_scope(const QString& word, qint64 scope) = 0;

    // --- Items that imports, merges and recoveries of another project make and change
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
    // Posted with the project as their object (an item's under "BinderDocument").
    virtual void postBinderDocumentNotification(const QString& name, const PLMBinderDocumentPointer& item) = 0;
    virtual void postProjectNotification(const QString& name, const QVariantMap& userInfo) = 0;
    // Internal links to items in the map, in the texts and notes of the items, pointed at the new UUIDs.
    virtual void updatePlumenerLinksInBinderDocuments(
        const PLMBinderDocumentList& items, const QHash<QString, QString>& uuidChanges)
        = 0;
    // Snapshots taken without the shutter sound.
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

    // --- The files of imported items
    // Written through the binder's pasteboard services of this project.
    virtual PLMBinderPasteboardPort& itemFiles() = 0;
    // The item's folder in the package, made when missing; null without a package.
    virtual QString folderForBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    // --- Other project packages, as imports, merges and recoveries read them (nothing here writes into them)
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
    // The other project's metadata and styles translated onto this one, for one import or merge.
    virtual std::unique_ptr<PLMProjectItemsMapping> mappingFromOtherProjectAtPath(
        const QString& path, const platform::XMLElement& root)
        = 0;
    // The package's search strings by item UUID; nothing without a readable "Files/search.indexes".
    virtual std::optional<QHash<QString, PLMOtherProjectSearchStrings>> searchStringsOfOtherProjectAtPath(
        const QString& path)
        = 0;
    // The item's snapshot folder here (the snapshots folder made when missing), and a copy of snapshots.
    virtual QString snapshotsFolderForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual void copySnapshotsFromFolder_toFolder(const QString& source, const QString& destination) = 0;
    // Whether the item's text on disk matches the other item folder's (the merge saves the project first).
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

    // Nothing when there is no import controller.
    virtual std::optional<PLMBinderDocumentList> importFiles_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;

    virtual std::optional<PLMBinderDocumentList> importResearchFilesAsAliases_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;

    // Where imported items go: after the selected item, into a selected folder, else at the end of Research.
    virtual void getImportParent_andIndex(PLMBinderDocumentPointer* parent, qsizetype* index) const = 0;

    // The readers' options, made anew on each call: the footnote marker and (with "PLMRTFImportMatchingStyles")
    // the project's styles; DOCX also the inline choices and the project's style names and identifiers.
    virtual QVariantMap RTFImportAttributes() const = 0;
    virtual QVariantMap docxImportOptions() const = 0;
};
