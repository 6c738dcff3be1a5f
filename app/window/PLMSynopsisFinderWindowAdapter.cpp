// The Synopsis Finder's view of its project window: the project's search strings and synopses, the card
// picture, and the window's commands on found items (reveal, copy, copy link, drags).

#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "app/ports/PLMSynopsisFinderWindowPort.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMCompositionMode.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include <QFileInfo>
#include <QMimeData>
#include <QScreen>
#include <QWidget>

namespace plmwindowsynopsisfinder {

// Answers the finder by asking the window for its document or binder controller afresh in each
// call that needs one, so no pointer to them is kept between calls. When the document, the binder
// or the item is absent, a query returns a neutral value such as null, an empty string or false,
// and most commands do nothing.
class SynopsisFinderWindowAdapter : public PLMSynopsisFinderWindowPort {
public:
    explicit SynopsisFinderWindowAdapter(PLMMainWindowController& window)
        : m_window(window)
    {
    }

    const void* notificationObject() const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document ? PLMProjectNotificationObject(document) : nullptr;
    }
    QString projectName() const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        // Only the last suffix is dropped: a project file "My.Novel.ext" is named "My.Novel".
        return document ? QFileInfo(PLMProjectPathPort::of(document)->projectPath()).completeBaseName() : QString();
    }
    // Joins the project's items with its search index by unique ID, in the order in which the
    // project lists the items. Title and synopsis are taken from the index rather than from the
    // item, so an entry is as current as the index. Without a document the list is empty.
    QList<SearchEntry> searchEntries() const override
    {
        QList<SearchEntry> entries;
        PLMProjectPort* document = m_window.mainDocument();
        if (!document)
            return entries;
        const PLMSearchIndexStringsTable& strings = PLMProjectSearchStringsPort::of(document)->searchIndexStrings();
        for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(document)->allBinderDocuments()) {
            // Null pointers and root items are left out, so the finder lists just the items below
            // the roots.
            if (!item || PLMBinderDocument::isRootTypeCode(item->type()))
                continue;
            // The iterator tells a missing index entry from one with empty strings: an item
            // without an entry is skipped, while an item with an empty synopsis is still listed.
            const auto found = strings.constFind(item->uniqueID());
            if (found != strings.constEnd())
                entries.append({item, found->title, found->synopsis});
        }
        return entries;
    }
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document ? PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(uuid) : nullptr;
    }
    QString displayTitle(const PLMBinderDocument& item) const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        // Without a document there is no project to work out a display title, so the item's own
        // title stands in.
        return document ? PLMMetadataProjectPort::of(document)->displayTitleForBinderDocument(item) : item.title();
    }
    QString synopsisString(const PLMBinderDocumentPointer& item) const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document && item ? PLMItemTextQueriesPort::of(document)->synopsisStringForBinderDocument(item)
                                : QString();
    }
    std::shared_ptr<platform::TextStorage> synopsisTextStorage(const PLMBinderDocumentPointer& item) override
    {
        PLMProjectPort* document = m_window.mainDocument();
        // Null when the document or the item is missing, so callers must test the pointer before
        // editing through it.
        return document && item ? PLMItemTextStoragesPort::of(document)->synopsisTextStorageForBinderDocument(item)
                                : nullptr;
    }
    // Reports an edit of the synopsis text to the project in two steps: the item is marked as
    // changed in its synopsis, then the icons are brought up to date. Both lengths are passed
    // through as given, the new one first.
    void synopsisDidChange(const PLMBinderDocumentPointer& item, qsizetype newLength, qsizetype oldLength) override
    {
        PLMProjectPort* document = m_window.mainDocument();
        if (!document || !item)
            return;
        // The final false leaves the change notification unforced.
        PLMItemChangesPort::of(document)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            item, PLMSynopsisChange, false);
        // This call names no item and carries the two lengths alone, so swapping them would turn a
        // growth from 0 to 5 into a deletion.
        PLMItemEditsPort::of(document)->updateIconsAfterTextChangeWithNewLength_oldLength(newLength, oldLength);
    }
    platform::UndoManager* undoManager() override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document ? PLMProjectUndoPort::of(document)->undoManager() : nullptr;
    }
    void setTitleOfBinderDocument(const QString& uuid, const QString& title) override
    {
        // The item is named by its unique ID and looked up behind the port, so the caller need not
        // hold a pointer to it. Without a document the new title is dropped silently.
        if (PLMProjectPort* document = m_window.mainDocument())
            PLMItemEditsPort::of(document)->setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
    }
    void setHasChanges() override
    {
        if (PLMProjectPort* document = m_window.mainDocument())
            PLMProjectChangesPort::of(document)->setHasChanges(true);
    }
    QString pathOfIndexCardPicture(const PLMBinderDocumentPointer& item) const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document && item ? PLMItemFilesPort::of(document)->pathOfIndexCardPictureForBinderDocument(item)
                                : QString();
    }
    QString filePathForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document && item ? PLMItemFilesPort::of(document)->filePathForBinderDocument(item) : QString();
    }
    bool saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path) override
    {
        PLMProjectPort* document = m_window.mainDocument();
        // The port takes the path before the item, the reverse of this method's order. A missing
        // document or item gives false, the same answer as a failed save.
        return document && item
            && PLMItemFilesPort::of(document)->saveIndexCardPictureFile_forBinderDocument(path, item);
    }
    bool saveIndexCardPictureData(
        const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename) override
    {
        PLMProjectPort* document = m_window.mainDocument();
        // Here too the item moves to the end: data, original filename, item.
        return document && item
            && PLMItemFilesPort::of(document)->saveIndexCardPictureData_withOriginalFilename_forBinderDocument(
                data, filename, item);
    }
    // The result has three cases. No value means that the drag carries no binder items at all, so
    // the caller may look at its other formats. A value holding a null pointer means that binder
    // items are dragged but this window's binder has none to name. Otherwise the value is the
    // first dragged item. Test the optional first and then the pointer inside it.
    std::optional<PLMBinderDocumentPointer> firstLocallyDraggedBinderDocument(
        const platform::DraggingInfo& info) const override
    {
        if (!info.data || !info.data->hasFormat(PLMPasteboardTypeBinderItem))
            return std::nullopt;
        PLMBinderController* binder = m_window.binderController();
        // The test for an empty list must come before first(), which may not be called on an empty
        // QList.
        if (!binder || !binder->binderDocumentsDragIsLocal(info) || binder->draggedItems().isEmpty())
            return PLMBinderDocumentPointer();
        return binder->draggedItems().first();
    }
    QColor tintedIndexCardColor(const PLMBinderDocumentPointer& item) const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        // An invalid colour stands for "no tint", whether the project option is off or there is no
        // document or item; callers test it with isValid().
        if (!document || !item
            || !PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().tintIndexCardsWithLabelColor())
            return {};
        return PLMProjectMetadataModelsPort::of(document)
            ->labelAndStatusModel()
            .tintedLabelColorForBinderDocument_backgroundColorType(
                item.get(), PLMLabelAndStatusModel::IndexCardBackground);
    }
    platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        PLMBinderController* binder = m_window.binderController();
        // The icon comes from the binder's outline document, so the finder shows the picture the
        // binder's outline uses. Either link of the chain may be null, and then the image is null
        // too.
        PLMBinderOutlineDocumentPort* outline = binder ? binder->outlineDocument() : nullptr;
        return outline && item ? outline->iconForBinderDocument(item) : platform::Image();
    }
    QString binderPath(const PLMBinderDocumentPointer& item) const override
    {
        PLMBinderController* binder = m_window.binderController();
        return binder && item ? binder->pathOfBinderDocument(item) : QString();
    }
    void showQuickReferencePanel(const PLMBinderDocumentPointer& item) override
    {
        // The beep covers a missing document as well as a missing item, so the command never fails
        // without a sign.
        if (PLMProjectPort* document = m_window.mainDocument(); document && item)
            PLMItemEditsPort::of(document)->showQuickReferencePanelForBinderDocument(item);
        else
            platform::beep();
    }
    // Leaves composition mode where needed and then has the window reveal the item. A null item
    // ends the call first, so that composition mode is not closed for nothing.
    void revealInBinder(const PLMBinderDocumentPointer& item) override
    {
        if (!item)
            return;
        // Composition mode over the project window's screen would hide the binder the item shows in.
        PLMProjectPort* document = m_window.mainDocument();
        if (PLMCompositionMode* mode = document ? compositionModeOfDocument(*document) : nullptr;
            mode && mode->isShowing()) {
            const QWidget* composition = mode->compositionWindow();
            const QWidget* window = m_window.window();
            // Composition mode on another screen stays open, since it does not cover the project
            // window. If either window is missing the screens cannot be compared, and the mode is
            // closed to be sure.
            if (!composition || !window || composition->screen() == window->screen())
                mode->closeFullScreenGracefully();
        }
        // Comes after the close request, so that the binder is not asked to show the item behind a
        // composition window still meant to stay.
        m_window.revealBinderDocumentsInBinder({item});
    }
    void copyDocuments(const PLMBinderDocumentList& items) override { m_window.copyDocuments(items); }
    void copyDocumentLink(const PLMBinderDocumentPointer& item) override
    {
        // A null item becomes an empty list, not a list holding a null pointer, and the command
        // still runs and deals with the empty selection itself.
        m_window.itemCommands().copyDocumentLinkForSelection(
            item ? PLMBinderDocumentList {item} : PLMBinderDocumentList());
    }
    // Lets the binder build the drag data, so that a drag from the finder carries the same formats
    // as one from the binder. False means that nothing was written and the caller's data is
    // untouched.
    bool writeBinderItemsToPasteboard(const PLMBinderDocumentList& items, QMimeData& data, QWidget* source) override
    {
        PLMBinderController* binder = m_window.binderController();
        if (!binder || items.isEmpty())
            return false;
        // The binder returns a new object, which this pointer owns and deletes on return; the
        // caller's own object is the one that travels with the drag.
        std::unique_ptr<QMimeData> made(binder->pasteboardItemForDraggedBinderItems_source_freeformInfo(items, source));
        if (!made)
            return false;
        // QMimeData cannot be copied as a whole, so the formats are moved over one at a time. A
        // format the caller had already set is replaced if the binder supplies it too; others
        // stay.
        for (const QString& format : made->formats())
            data.setData(format, made->data(format));
        return true;
    }
    void draggingSessionEnded(quint64 operation, QWidget* source) override
    {
        // The binder supplied the data for the finder's drag, so it is also told how the drag
        // ended and from which widget.
        if (PLMBinderController* binder = m_window.binderController())
            binder->draggingSession_endedWithOperation_source(operation, source);
    }
    bool continuousSpellCheckingEnabled() const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        // Spell checking counts as on without a document, unlike quote and dash substitution
        // below, which then count as off.
        return !document
            || PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().isContinuousSpellCheckingEnabled();
    }
    bool automaticQuoteSubstitutionEnabled() const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document
            && PLMProjectDisplayOptionsPort::of(document)
                   ->projectDisplayOptions()
                   .isAutomaticQuoteSubstitutionEnabled();
    }
    bool automaticDashSubstitutionEnabled() const override
    {
        PLMProjectPort* document = m_window.mainDocument();
        return document
            && PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().isAutomaticDashSubstitutionEnabled();
    }

private:
    // A reference, so the window must outlive the adapter; the window owns it through
    // m_synopsisFinderServices.
    PLMMainWindowController& m_window;
};

} // namespace plmwindowsynopsisfinder

// Makes the finder on first use and afterwards only shows the one it has. A missing maker or
// document beeps and leaves nothing behind, so a later call can succeed once both are there.
void PLMMainWindowController::showSynopsisFinder()
{
    if (!m_synopsisFinder) {
        const PLMSynopsisFinderMaker& make = synopsisFinderMaker();
        if (!make || !mainDocument()) {
            platform::beep();
            return;
        }
        // Must exist before the maker runs, because the finder is handed a reference to it. The
        // finder may go on using that reference, so the services have to stay alive as long as the
        // finder does.
        m_synopsisFinderServices = std::make_unique<plmwindowsynopsisfinder::SynopsisFinderWindowAdapter>(*this);
        m_synopsisFinder = make(*m_synopsisFinderServices);
        // When the maker returns null the finder stays unset, and the next call starts over with
        // new services.
        if (!m_synopsisFinder)
            return;
    }
    m_synopsisFinder->showWindow();
}
