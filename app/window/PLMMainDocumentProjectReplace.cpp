// The project's side of project replace in a project window: what the sheet reads and changes (the window's
// selection among it), and the command that opens the sheet.
#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderController.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectReplaceServices.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextStorage.h"

// Adapts the document to the interface that the replace sheet works through, so the sheet needs no
// knowledge of the document class. Reads and changes are forwarded; the class keeps no state
// besides the reference to the document.
class PLMMainDocumentProjectReplace : public PLMProjectReplaceProjectServices {
public:
    explicit PLMMainDocumentProjectReplace(PLMMainDocument& document)
        : m_document(document)
    {
    }

    const void* notificationObject() const override { return m_document.notificationObject(); }
    QVariantMap userInfoForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        // The item travels as a QVariant under PLMBinderDocumentKey, so a receiver has to take it
        // out as a PLMBinderDocumentPointer.
        return {{PLMBinderDocumentKey, QVariant::fromValue(item)}};
    }
    QWidget* window() const override { return m_document.windowForSnapshotsSheet(); }
    PLMBinderDocumentList allBinderDocuments() const override { return m_document.allBinderDocuments(); }
    PLMBinderDocumentList selectedBinderDocuments() const override
    {
        // Without a main window of the expected class the selection is empty rather than an error.
        const auto* window = dynamic_cast<const PLMMainWindowController*>(m_document.mainWindowController().get());
        return window ? window->currentSelection() : PLMBinderDocumentList();
    }
    bool isTextItem(const PLMBinderDocumentPointer& item) const override
    {
        return item && item->type() == PLMBinderDocument::TextType;
    }
    QString title(const PLMBinderDocumentPointer& item) const override { return item ? item->title() : QString(); }
    void setTitle(const PLMBinderDocumentPointer& item, const QString& title) override
    {
        // The change is addressed by unique ID, so the item must not be null here, whereas title()
        // accepts null and gives an empty string.
        m_document.setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), title);
    }
    std::shared_ptr<JXTextStorage> mainTextStorage(const PLMBinderDocumentPointer& item) override
    {
        return m_document.mainTextStorageForBinderDocument(item);
    }
    std::shared_ptr<JXTextStorage> notesTextStorage(const PLMBinderDocumentPointer& item) override
    {
        return m_document.notesTextStorageForBinderDocument(item);
    }
    std::shared_ptr<platform::TextStorage> synopsisTextStorage(const PLMBinderDocumentPointer& item) override
    {
        return m_document.synopsisTextStorageForBinderDocument(item);
    }
    // Call this after the text has been changed. It empties the undo managers of both the main
    // text and the notes, where they exist, and then marks the item as having a main text change.
    void textDidChange(const PLMBinderDocumentPointer& item) override
    {
        // No stale undo step may act on the changed text.
        if (platform::UndoManager* undo = m_document.undoManagerForBinderDocument(item))
            undo->removeAllActions();
        if (platform::UndoManager* undo = m_document.notesUndoManagerForBinderDocument(item))
            undo->removeAllActions();
        m_document.markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMMainTextChange, false);
    }
    void notesDidChange(const PLMBinderDocumentPointer& item) override
    {
        m_document.markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMNotesChange, false);
    }
    void synopsisDidChange(const PLMBinderDocumentPointer& item) override
    {
        m_document.markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMSynopsisChange, false);
    }
    // Returns identifier and value pairs in the order of the project's field list, not of the
    // item's own map. A null item gives an empty list.
    QList<std::pair<QString, QString>> textCustomMetaData(const PLMBinderDocumentPointer& item) const override
    {
        QList<std::pair<QString, QString>> values;
        if (!item)
            return values;
        for (const QVariant& field : m_document.customMetaDataList()) {
            const QVariantMap map = field.toMap();
            // Only fields of type 0 are taken. A field without a type entry reads as 0 as well,
            // because toInt() on an invalid QVariant gives 0.
            if (map.value(PLMCustomMetaDataTypeKey).toInt() != 0)
                continue;
            const QString identifier = map.value(PLMCustomMetaDataIdentifierKey).toString();
            // Fields that the item lacks or holds empty are left out. With field "a" of type 0
            // holding "red", "b" of type 1 and "c" of type 0 but empty, the result is the single
            // pair ("a", "red").
            const auto found = item->customMetaData().constFind(identifier);
            if (found != item->customMetaData().cend() && !found->toString().isEmpty())
                values.append({identifier, found->toString()});
        }
        return values;
    }
    void setCustomMetaData(
        const PLMBinderDocumentPointer& item, const QString& identifier, const QString& value) override
    {
        // The document's setter takes lists, so the one value and the one item are each wrapped in
        // a list of one.
        m_document.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key({value}, {item->uniqueID()}, identifier);
    }
    PLMSnapshotList snapshots(const PLMBinderDocumentPointer& item) const override
    {
        // The false turns lazy loading off, so the snapshots are asked for together with their
        // texts.
        return m_document.snapshotsForBinderDocument_loadTextLazily(item, false);
    }
    bool saveSnapshots(const PLMBinderDocumentPointer& item, const PLMSnapshotList& snapshots,
        const QList<QDateTime>& changed) override
    {
        // The whole list is handed over with the dates of the changed snapshots beside it, so a
        // snapshot whose text was replaced must have its date in that list. The generator's result
        // is passed back for the caller to act on. The item is dereferenced and must not be null.
        return PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath_recreateSnapshotTextsWithDates(
            snapshots, m_document.pathOfSnapshotsArchiveForBinderDocument(*item), m_document.projectPath(), changed);
    }
    void setSnapshotSearchStrings(const PLMBinderDocumentPointer& item, const QDateTime& date,
        const QString& textString, const QString& commentsString) override
    {
        m_document.setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
            item, date, QString(), textString, commentsString);
    }
    QColor currentRevisionColor() const override { return m_document.projectCommands().currentRevisionColor(); }
    void projectDidChange() override
    {
        // The project's own undo steps go too, as they could otherwise act on a state from before
        // the replacement. This is separate from the undo managers of each item, which
        // textDidChange() empties.
        if (platform::UndoManager* undo = m_document.undoManager())
            undo->removeAllActions();
        m_document.setHasChanges(true);
    }

private:
    // Not owned: the document owns this object through m_projectReplaceServices.
    PLMMainDocument& m_document;
};

PLMProjectReplaceSheet* PLMMainDocument::projectReplaceSheet()
{
    // The services are made first because the maker takes them by reference, and they have to last
    // as long as the sheet that may keep using them. Without a maker nothing is created and the
    // result is null, so a maker set later still takes effect on the next call.
    if (!m_projectReplaceSheet && projectReplaceSheetMaker()) {
        m_projectReplaceServices = std::make_unique<PLMMainDocumentProjectReplace>(*this);
        m_projectReplaceSheet = projectReplaceSheetMaker()(*m_projectReplaceServices);
    }
    return m_projectReplaceSheet.get();
}

void PLMMainDocument::orderFrontReplaceSheet()
{
    // A null sheet means that none could be made, and the command then only beeps.
    if (PLMProjectReplaceSheet* sheet = projectReplaceSheet())
        sheet->orderFrontReplaceSheet();
    else
        platform::beep();
}
