#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class PLMProjectPort;
class PLMBinderDocument;
class PLMCompositionTextActions;
class PLMDocumentLinkTarget;
class QWidget;
namespace platform {
class TextView;
class UndoManager;
} // namespace platform

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
// Undoable edits of an item's title, synopsis, metadata, notes, icon and index card; for the views and
// engines that edit items.
// PLMItemEdits (app/document) implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMItemEditsPort {
public:
    virtual ~PLMItemEditsPort();

    // This part of a project (null for null).
    static PLMItemEditsPort& of(PLMProjectPort& project);
    static const PLMItemEditsPort& of(const PLMProjectPort& project);
    static PLMItemEditsPort* of(PLMProjectPort* project);
    static const PLMItemEditsPort* of(const PLMProjectPort* project);

    // Each compares with the item's value, registers its inverse on the project's undo manager (named unless
    // undoing), applies the change, marks the project changed and posts its notification; nothing for a
    // UUID without an item.
    // "Edit Title": also the item's search strings and modification date; PLMBinderDocumentTitleDidChange.
    virtual void setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title) = 0;

    // "Edit Synopsis" (a null synopsis is an empty one); reported as a synopsis change, and with
    // PLMIconStateOfTextDocumentsDidChangeNotification when it became empty or non-empty.
    virtual void setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(const QString& uuid, const QString& synopsis) = 0;

    // "Change <field title>" ("Change Metadata" for an untitled field): the value at a UUID's position in
    // the list goes to its item (the first value to all when there are fewer values), a missing item only
    // loses its own value; an invalid value removes the item's. Roots are skipped.
    virtual void setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        const QVariantList& values, const QStringList& uuids, const QString& identifier)
        = 0;

    // "Change Compile Setting(s)", paired the same way; roots are skipped.
    virtual void setIncludeInExport_forBinderDocumentsWithUniqueIDs(const QList<bool>& flags, const QStringList& uuids)
        = 0;

    // Posts PLMIconStateOfTextDocumentsDidChangeNotification when a text became empty or non-empty.
    virtual void updateIconsAfterTextChangeWithNewLength_oldLength(qsizetype newLength, qsizetype oldLength) = 0;

    virtual void orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(
        platform::TextView& textView, const PLMBinderDocumentPointer& item)
        = 0;

    virtual void orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
        platform::TextView& textView, const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& linkedItem)
        = 0;

    // Appends after the separator of PLMAppendSelectionSeparatorBreaks; beeps for an item without a text.
    virtual void appendAttributedString_toBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item)
        = 0;

    // Composition mode's part in splitting: set by the composition window while it shows, null otherwise.
    virtual void setCompositionTextActions(std::shared_ptr<PLMCompositionTextActions> composition) = 0;
    virtual void updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView) = 0;

    // A quick reference panel for the item (through the project window); beeps without one.
    virtual void showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    virtual platform::UndoManager* undoManagerForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual platform::UndoManager* notesUndoManagerForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual bool
    notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
        const PLMBinderDocumentPointer& item, const QString& folderPath, QDateTime* existingModDate,
        QDateTime* externalModDate) const = 0;

    virtual QString notesStringForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual void setIndexCardImageScaling_forBinderDocument_editedImageView(
        quint64 scaling, const PLMBinderDocumentPointer& item, const QWidget* imageView)
        = 0;

    virtual void setIndexCardImageAlignment_forBinderDocument_editedImageView(
        quint64 alignment, const PLMBinderDocumentPointer& item, const QWidget* imageView)
        = 0;

    // A folder titled "Front Matter" or "Back Matter" takes the icon of that name; one titled "Templates" or
    // "Template Sheets" becomes the project's document-templates folder.
    virtual void checkForTitleChangeAutomaticBehaviorsForBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    // Removes the items' folders and snapshot folders from the package (only folders named by the item's
    // own UUID directly in "Files/Data" and "Snapshots"), forgets everything cached about them, and, for
    // those whose folders went, takes them out of the binder and of every bookmark list and records them as
    // deleted. The caller passes every item to delete, descendants included. A root folder among them
    // refuses the whole deletion (unless for mobile sync, which has already changed the binder itself and
    // leaves the binder and the changed state alone). One alert reports items whose files stayed.
    virtual void deleteBinderDocumentsCompletely_forMobileSync(const PLMBinderDocumentList& items, bool forMobileSync)
        = 0;

    virtual void deleteBinderDocumentsCompletely(const PLMBinderDocumentList& items) = 0;
};
