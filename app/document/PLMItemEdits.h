#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMItemEditsPort.h"

#include <functional>
#include <memory>

class PLMCustomMetaDataModel;
class PLMItemTextStore;
class PLMProjectChangeTracker;
class PLMProjectObjects;
class PLMProjectPort;
class PLMProjectSaver;
class PLMProjectSearchIndex;
class PLMProjectTextMenus;
struct PLMProjectIndexContents;

// The project's undoable edits of its items (title, synopsis, custom metadata, compile inclusion, index card
// picture settings), the appending of text, the item-link sheets and link titles, the quick reference panel,
// the items' undo managers and notes, the complete deletion of items and composition mode's text actions:
// the project's item edits part. The edits run across the parts it is given: the binder's items, the text
// store, the search index, the change tracker and the index contents. Deleting items for good reaches every
// part of the project and stays the document's, which the edits ask through a hook.
class PLM_EXPORT PLMItemEdits : public PLMItemEditsPort {
public:
    using Pointer = PLMBinderDocumentPointer;

    // The parts the edits change. The text menus and the custom metadata model are made later (the model on
    // first need, by whichever of the document and the edits needs it first).
    struct Parts {
        PLMProjectPort& project;
        PLMItemTextStore& texts;
        PLMProjectSearchIndex& searchIndex;
        PLMProjectChangeTracker& changeTracker;
        PLMProjectSaver& saver;
        PLMProjectObjects& objects;
        std::unique_ptr<PLMProjectTextMenus>& textMenus;
        std::unique_ptr<PLMCustomMetaDataModel>& customMetaData;
    };
    // What the edits ask of the project document beyond its parts.
    struct Hooks {
        // Keeps composition mode's part in splitting while the composition window shows (null otherwise).
        std::function<void(std::shared_ptr<PLMCompositionTextActions>)> setCompositionTextActions;
        // Deletes the items for good (see deleteBinderDocumentsCompletely_forMobileSync).
        std::function<void(const PLMBinderDocumentList& items, bool forMobileSync)> deleteCompletely;
    };
    PLMItemEdits(Parts parts, Hooks hooks);

    // Each compares with the item's value, registers its inverse on the project's undo manager (named unless
    // undoing), applies the change, marks the project changed and posts its notification; nothing for a
    // UUID without an item.
    // "Edit Title": also the item's search strings and modification date; PLMBinderDocumentTitleDidChange.
    void setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title) override;
    // "Edit Synopsis" (a null synopsis is an empty one); reported as a synopsis change, and with
    // PLMIconStateOfTextDocumentsDidChangeNotification when it became empty or non-empty.
    void setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(const QString& uuid, const QString& synopsis) override;
    // "Change <field title>" ("Change Metadata" for an untitled field): the value at a UUID's position in
    // the list goes to its item (the first value to all when there are fewer values), a missing item only
    // loses its own value; an invalid value removes the item's. Roots are skipped.
    void setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        const QVariantList& values, const QStringList& uuids, const QString& identifier) override;
    // "Change Compile Setting(s)", paired the same way; roots are skipped.
    void setIncludeInExport_forBinderDocumentsWithUniqueIDs(
        const QList<bool>& flags, const QStringList& uuids) override;
    // Posts PLMIconStateOfTextDocumentsDidChangeNotification when a text became empty or non-empty.
    void updateIconsAfterTextChangeWithNewLength_oldLength(qsizetype newLength, qsizetype oldLength) override;

    // The sheet that links a text view's selected text to an existing item or to a new one of that title
    // (its presenter and the project's sheets: PLMProjectObjects).
    void orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(
        platform::TextView& textView, const Pointer& item) override;
    void orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
        platform::TextView& textView, const Pointer& item, const Pointer& linkedItem) override;

    // Appends after the separator of PLMAppendSelectionSeparatorBreaks; beeps for an item without a text.
    void appendAttributedString_toBinderDocument(const platform::AttributedString& text, const Pointer& item) override;
    // Composition mode's part in splitting: set by the composition window while it shows, null otherwise.
    void setCompositionTextActions(std::shared_ptr<PLMCompositionTextActions> composition) override;
    void updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView) override;
    // A quick reference panel for the item (through the project window); beeps without one.
    void showQuickReferencePanelForBinderDocument(const Pointer& item) override;

    // The text store's undo managers of the item's main text and notes.
    platform::UndoManager* undoManagerForBinderDocument(const Pointer& item) override;
    platform::UndoManager* notesUndoManagerForBinderDocument(const Pointer& item) override;
    bool notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate,
        QDateTime* externalModDate) const override;
    QString notesStringForBinderDocument(const Pointer& item) const override;

    void setIndexCardImageScaling_forBinderDocument_editedImageView(
        quint64 scaling, const Pointer& item, const QWidget* imageView) override;
    void setIndexCardImageAlignment_forBinderDocument_editedImageView(
        quint64 alignment, const Pointer& item, const QWidget* imageView) override;

    // A folder titled "Front Matter" or "Back Matter" takes the icon of that name; one titled "Templates" or
    // "Template Sheets" becomes the project's document-templates folder.
    void checkForTitleChangeAutomaticBehaviorsForBinderDocument(const Pointer& item) override;

    // Removes the items' folders and snapshot folders from the package (only folders named by the item's
    // own UUID directly in "Files/Data" and "Snapshots"), forgets everything cached about them, and, for
    // those whose folders went, takes them out of the binder and of every bookmark list and records them as
    // deleted. The caller passes every item to delete, descendants included. A root folder among them
    // refuses the whole deletion (unless for mobile sync, which has already changed the binder itself and
    // leaves the binder and the changed state alone). One alert reports items whose files stayed.
    void deleteBinderDocumentsCompletely_forMobileSync(const PLMBinderDocumentList& items, bool forMobileSync) override;
    void deleteBinderDocumentsCompletely(const PLMBinderDocumentList& items) override;

private:
    // The index contents, asked of the project at use: the project's data is made after the edits.
    PLMProjectIndexContents& contents() const;

    Parts m_parts;
    Hooks m_hooks;
};
