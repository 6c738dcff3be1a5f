// The project document as sync with an external folder sees it.
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMFolderSyncPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/ports/PLMProjectStylesPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/window/PLMWindowMakers.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/script/JXFountainWriter.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include "app/document/PLMSnapshotNotifications.h"
#include "app/script/PLMProjectScriptFormat.h"
#include <QPixmap>

namespace {

// Adapts a project document to the interface folder sync works through. It keeps no project state
// of its own: each call goes to the document's ports, the binder or the window's collections
// controller, so sync sees changes made between two calls. What needs the project window falls
// back to an empty or false answer without one, while the calls that use the binder need its
// controller to be there.
class PLMMainDocumentFolderSync final : public PLMFolderSyncProjectPort {
public:
    explicit PLMMainDocumentFolderSync(PLMProjectPort& document)
        : m_document(document)
    {
    }

    QString projectPath() const override { return PLMProjectPathPort::of(m_document).projectPath(); }
    QString userSettingsFolderPath() const override
    {
        return PLMItemFilesPort::of(m_document).userSettingsFolderPath();
    }
    // The object the project's notifications are posted with. An observer that filters on it hears
    // this project and not another one open at the same time.
    const void* notificationObject() const override
    {
        return PLMProjectNotificationsPort::of(m_document).notificationObject();
    }

    PLMBinderDocumentPointer draftFolder() const override { return binder().draftFolder(); }
    PLMBinderDocumentPointer researchFolder() const override { return binder().researchFolder(); }
    PLMBinderDocumentPointer trashFolder() const override { return binder().trashFolder(); }
    PLMBinderDocumentList topLevelBinderDocuments() const override { return binder().contents(); }
    PLMBinderDocumentList allBinderDocuments() const override
    {
        return PLMProjectItemsPort::of(m_document).allBinderDocuments();
    }
    PLMBinderDocumentList allBinderDocumentsExcludingTrashedItems() const override
    {
        return PLMProjectItemsPort::of(m_document).allBinderDocumentsExcludingTrashedItems();
    }
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override
    {
        return PLMProjectItemsPort::of(m_document).binderDocumentForUniqueID(uuid);
    }
    QString displayTitleForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        // The title is asked for with this document as context, as is the menu title below, so the
        // item must not be null.
        return item->displayTitleForMainDocument(&m_document);
    }
    QString menuTitleForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return item->menuTitleForMainDocument(&m_document);
    }
    QIcon iconForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        // Drawn at a fixed 16 by 16 and wrapped as a pixmap, so the returned icon is a finished
        // picture and does not follow a later change of the item's icon.
        return QIcon(
            QPixmap::fromImage(PLMItemIconsPort::of(m_document).iconForBinderDocument(item).rasterised(QSize(16, 16))));
    }
    qint64 levelOfBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return qint64(binder().levelOfBinderDocument(item));
    }
    PLMBinderDocumentPointer preparedNewTextDocument() override { return binder().preparedNewTextDocument(); }
    PLMBinderDocumentPointer preparedNewScriptDocument() override { return binder().preparedNewScriptDocument(); }
    void appendBinderDocument_toParent(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent) override
    {
        // The index -1 stands for the end of the parent's children, so items appended one after
        // another keep the order of the calls.
        binder().insertBinderDocument_inParent_atIndex(item, parent, -1);
    }
    // Clears the undo history of the project. The histories of single items' texts are reached
    // through another port and are cleared as replaceMainText_ofBinderDocument replaces each text.
    void removeAllUndoActions() override
    {
        if (platform::UndoManager* undo = PLMProjectUndoPort::of(m_document).undoManager())
            undo->removeAllActions();
    }
    void setTitle_ofBinderDocument(const QString& title, const PLMBinderDocumentPointer& item) override
    {
        // The order matters: the item gets its title, then the search index is brought into step,
        // and the announcement comes last, so an observer that reads the title or searches for it
        // finds the new one.
        item->setTitle(title);
        PLMProjectSearchStringsPort::of(m_document).updateSearchIndexStringsWithNewTitle_forBinderDocument(title, item);
        // Posted with the project's notification object as sender and the item in the user info,
        // since an observer needs both to know which project and which item changed.
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentTitleDidChangeNotification,
            PLMProjectNotificationsPort::of(m_document).notificationObject(),
            {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    }

    QMap<QString, qint64> externalFolderSyncIDMap() const override
    {
        return PLMProjectModelsPort::of(m_document).externalFolderSyncIDMap();
    }
    void setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid) override
    {
        PLMProjectModelsPort::of(m_document).setExternalFolderSyncID_forBinderUniqueID(number, uuid);
    }
    void clearExternalFolderSyncIDMap() override
    {
        PLMProjectModelsPort::of(m_document).clearExternalFolderSyncIDMap();
    }

    QDateTime mainFileModifiedDateForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return PLMItemTextStoragesPort::of(m_document).mainFileModifiedDateForBinderDocument(item);
    }
    platform::AttributedString mainTextForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        // Asks for the live text storage, the same one replaceMainText_ofBinderDocument writes to,
        // so edits not yet saved to the item's file are part of the answer.
        const std::shared_ptr<JXTextStorage> storage
            = PLMItemTextStoragesPort::of(m_document).mainTextStorageForBinderDocument(item);
        // The result is built as a separate attributed string from the storage's content. An item
        // without a text storage gives an empty string, which looks the same as an item with no
        // text in it.
        return storage ? platform::AttributedString(*storage) : platform::AttributedString();
    }
    // Puts synced text into the item's live storage instead of writing its file, so whatever shows
    // that storage shows the new text, and the item is then marked as changed for the next save.
    void replaceMainText_ofBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item) override
    {
        const std::shared_ptr<JXTextStorage> storage
            = PLMItemTextStoragesPort::of(m_document).mainTextStorageForBinderDocument(item);
        // An item with no text storage is left alone: nothing is replaced and it is not marked as
        // changed.
        if (!storage)
            return;
        storage->setAttributedString(text);
        // The recorded undo steps describe edits to the text that was just replaced. Run against
        // the new text, they could change the wrong places or reach past its end, so they are
        // dropped.
        if (platform::UndoManager* undo = PLMItemEditsPort::of(m_document).undoManagerForBinderDocument(item))
            undo->removeAllActions();
        // Counts as one change and does not force the change notification. Without this mark the
        // replaced text would sit in the storage with nothing to say that the item needs saving.
        PLMItemChangesPort::of(m_document)
            .markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 1, false);
    }
    bool takeSnapshotOfBinderDocument_title(const PLMBinderDocumentPointer& item, const QString& title) override
    {
        // The last argument keeps the shutter sound off, so a sync that takes many snapshots stays
        // silent.
        return PLMProjectSnapshotsPort::of(m_document)
            .takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, title, false);
    }
    bool takeSnapshotOfBinderDocument_text_title(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& text, const QString& title) override
    {
        // Unlike the call above, this one hands over the text to keep in the snapshot, so a
        // version that is not the item's current text can be recorded. The text is passed by
        // address and must stay alive for the length of the call.
        return PLMProjectSnapshotsPort::of(m_document)
            .takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(item, &text, title, false);
    }

    QVariantMap RTFFolderSyncingAttributes() const override
    {
        return PLMImportProjectPort::of(m_document).RTFFolderSyncingAttributes();
    }
    // Builds the attributes for writing RTF files: the project's styles as a list of their value
    // maps under JXRTFStyles. Without styles in the project the key is still there with an empty
    // list; with style syncing turned off the key itself is missing.
    QVariantMap RTFFolderSyncingWritingAttributes() const override
    {
        QVariantMap attributes;
        // The preference is worded as a negative, so a user who has never set it gets styles
        // written.
        if (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMRTFDoNotSyncStyles")))
            return attributes;
        QVariantList values;
        // The styles are read from the project's styles manager on each call, so a style added or
        // edited since the last sync is included.
        for (const JXStyleRef& style : PLMProjectModelsPort::of(m_document).stylesManager().styles())
            values.append(style->values());
        attributes.insert(JXRTFStyles, values);
        return attributes;
    }
    QString inspectorFootnoteMarker() const override
    {
        return PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(&m_document);
    }
    void convertDocumentLinksToExternalLinks(platform::MutableAttributedString& text) override
    {
        // Works on the caller's text in place. The binder is passed to find the linked items and
        // the project path to place them, so call it on a copy meant for the external file and not
        // on text that should keep its internal links.
        PLMCompilationTextMethods::convertDocumentLinksToExternalLinksWithBinderController(
            text, binder(), PLMProjectPathPort::of(m_document).projectPath());
    }
    void convertExternalLinksToDocumentLinks(platform::MutableAttributedString& text) override
    {
        // The reverse of the conversion above, given the same binder and project path so that
        // links written out by one can be recognised by the other.
        PLMCompilationTextMethods::convertExternalLinksToDocumentLinksWithBinderController(
            text, binder(), PLMProjectPathPort::of(m_document).projectPath());
    }
    QList<QVariantMap> FDXScriptElements() const override
    {
        return PLMProjectFormatsPort::of(m_document).FDXScriptElements();
    }
    QVariantMap fountainDocumentAttributes() const override
    {
        return PLMProjectFormatsPort::of(m_document).fountainDocumentAttributes();
    }
    QString fountainStringFromText(const platform::AttributedString& text) const override
    {
        // A fresh helper is filled from the project's current script settings on each call, so a
        // change of script format takes effect with the next text written. Both the units and the
        // elements must be set before the writer runs, because it recognises the script's
        // paragraphs through the helper.
        JXScreenplayTextHelper helper;
        const PLMScriptSettings settings = PLMProjectFormatsPort::of(m_document).currentScriptSettings();
        helper.setParagraphStyleUnits(quint64(settings.paragraphStyleUnits));
        helper.setScriptElements(settings.elements);
        // The title page data is passed empty, so the result holds the given text alone. The title
        // page attributes are available separately from fountainDocumentAttributes.
        return JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(text, helper, {});
    }
    void addWordToAutoCompleteList(const QString& word) override
    {
        PLMProjectObjectsPort::of(m_document).projectCommands().addWordToAutoCompleteList_scope(word, -1);
    }
    platform::Attributes defaultTextAttributes() const override
    {
        return PLMProjectPreferencesController::defaultTextAttributesForMainDocument(&m_document);
    }
    QStringList uniqueIDsOfAllBinderDocumentsWithStyles() override
    {
        return PLMProjectStylesPort::of(m_document).uniqueIDsOfAllBinderDocumentsWithStyles();
    }

    bool saveProjectIfNecessary() override { return PLMProjectSavingPort::of(m_document).saveProjectIfNecessary(); }
    bool saveDocument() override { return PLMProjectSavingPort::of(m_document).saveDocument(nullptr); }
    // Passes the hold straight on without counting, so a caller that sets it must also release it,
    // on its failure paths too.
    void setAutomaticWorkHeld(bool held) override { PLMProjectChangesPort::of(m_document).setAutomaticWorkHeld(held); }

    QList<Collection> collections() const override
    {
        // Returns plain values instead of the collection objects, so the list stays usable after a
        // collection is renamed or removed. It is a picture of the moment and must be asked for
        // again to see such changes. Without a project window it is empty.
        QList<Collection> list;
        if (const PLMCollectionsController* controller = collectionsController()) {
            for (const auto& collection : controller->collections())
                list.append({collection->uniqueIdentifier(), collection->title(), collection->collectionType(),
                    collection->isSearchType()});
        }
        return list;
    }
    QString searchResultsCollectionIdentifier() const override
    {
        const PLMCollectionsController* controller = collectionsController();
        // The search results collection may be missing even when the controller exists, so both
        // are tested. A null string means there is none.
        return controller && controller->searchResultsCollection()
            ? controller->searchResultsCollection()->uniqueIdentifier()
            : QString();
    }
    PLMBinderDocumentList binderDocumentsInCollection(const QString& identifier) override
    {
        PLMCollectionsController* controller = collectionsController();
        // The identifier is resolved anew on each call. One whose collection has since been
        // deleted gives an empty list, the same answer as a collection with nothing in it.
        const auto collection = controller ? findCollection(*controller, identifier) : nullptr;
        return collection ? controller->binderDocumentsInCollection(collection) : PLMBinderDocumentList();
    }
    void addBinderDocuments_toCollection(const PLMBinderDocumentList& items, const QString& identifier) override
    {
        PLMCollectionsController* controller = collectionsController();
        // An unknown identifier or a missing window adds nothing and reports nothing, so a caller
        // that needs to be sure has to check collections() first.
        if (const auto collection = controller ? findCollection(*controller, identifier) : nullptr)
            controller->addBinderDocuments_toArbitraryCollection(items, collection);
    }
    bool setBinderDocuments_forCollectionWithTitle_creatingIfNecessary_color_select(const PLMBinderDocumentList& items,
        const QString& title, bool create, const QColor& color, bool select) override
    {
        // Finds the collection by title, where the calls above go by identifier, and can create
        // it. False also covers the case of no collections controller, in which nothing was set.
        PLMCollectionsController* controller = collectionsController();
        return controller
            && controller->setBinderDocuments_forArbitraryCollectionWithTitle_creatingIfNecessary_defaultColor_select(
                items, title, create, color, select);
    }

    QWidget* projectWindow() const override
    {
        // Uses the general window controller without the cast in collectionsController, so any
        // class of controller will do. One whose window is not loaded yet counts as having no
        // window.
        const std::shared_ptr<platform::WindowController> controller
            = PLMProjectMainWindowPort::of(m_document).mainWindowController();
        return controller && controller->isWindowLoaded() ? controller->window() : nullptr;
    }

private:
    // Precondition for everything that goes through here: the document has its binder controller.
    // The reference belongs to the document and should not be kept beyond the call.
    PLMBinderTree& binder() const { return *PLMProjectBinderPort::of(m_document).binderController(); }
    // Null when the project has no window or its controller is of another class; every caller
    // tests for it before use.
    PLMCollectionsController* collectionsController() const
    {
        auto* window = dynamic_cast<PLMMainWindowController*>(
            PLMProjectMainWindowPort::of(m_document).mainWindowController().get());
        return window ? window->collectionsController() : nullptr;
    }
    // Looks through the collections in order and returns the first match. The shared pointer keeps
    // the found collection alive while the caller works on it, even if the controller lets go of
    // it meanwhile.
    static std::shared_ptr<PLMCollection> findCollection(
        const PLMCollectionsController& controller, const QString& identifier)
    {
        for (const auto& collection : controller.collections()) {
            if (collection->uniqueIdentifier() == identifier)
                return collection;
        }
        return nullptr;
    }

    // Not owned: the document has to outlive this object.
    PLMProjectPort& m_document;
};

} // namespace

void PLMWindowMakers::installFolderSyncProjectMaker()
{
    // Each request makes a new adapter that the caller owns, bound to the document it was asked
    // for. The maker has to be installed before the first sync asks for one.
    setFolderSyncProjectMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMFolderSyncProjectPort> {
        return std::make_unique<PLMMainDocumentFolderSync>(document);
    });
}
