/*
 * Answers the bookmark views' requests for one project by forwarding them to the document's ports
 * and its binder tree. Requests that need an editor, a copyholder or the binder's view do nothing
 * here and return false, null or 0 where a result is due, which leaves them to a subclass. make()
 * chooses between that subclass and this class through one maker shared by the whole process. The
 * bookmarks panel is made on first request and kept until this object is destroyed.
 */
#include "app/document/PLMDocumentBookmarks.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QMimeData>
#include <QWidget>

#include <memory>

PLMDocumentBookmarks::PLMDocumentBookmarks(PLMProjectPort& document)
    : m_document(document)
{
}

// A subclass's destructor has already finished when this body runs, so virtual calls that the
// panel makes while it closes reach the versions in this class.
PLMDocumentBookmarks::~PLMDocumentBookmarks()
{
    // The panel's lists refer to these services: they go first.
    m_panel.reset();
}

namespace {

PLMDocumentBookmarks::Maker& installedDocumentBookmarksMaker()
{
    // A local static is built on the first call, so setMaker() also works while other static
    // objects are still being initialised. It starts empty, which make() takes as no maker
    // installed.
    static PLMDocumentBookmarks::Maker maker;
    return maker;
}

} // namespace

// Affects only later calls of make(): objects that exist keep their class. Passing an empty
// function brings back the plain class.
void PLMDocumentBookmarks::setMaker(Maker maker)
{
    installedDocumentBookmarksMaker() = std::move(maker);
}

std::unique_ptr<PLMDocumentBookmarks> PLMDocumentBookmarks::make(PLMProjectPort& document)
{
    // The test matters because calling an empty std::function throws std::bad_function_call. A
    // maker's result is passed on as it is, so a maker has to return an object if its callers
    // expect one.
    if (const Maker& maker = installedDocumentBookmarksMaker())
        return maker(document);
    return std::make_unique<PLMDocumentBookmarks>(document);
}

const void* PLMDocumentBookmarks::notificationObject() const
{
    return m_document.notificationObject();
}

// Hands out the document's own list, not a copy, so edits through the reference take effect at
// once. Nothing here marks the project as changed; a caller that edits the list does that with
// setHasChanges().
QVariantList& PLMDocumentBookmarks::projectBookmarks()
{
    return PLMProjectBookmarkListPort::of(m_document).mutableProjectBookmarks();
}

void PLMDocumentBookmarks::setHasChanges()
{
    m_document.setHasChanges(true);
}

QString PLMDocumentBookmarks::projectPath() const
{
    const QUrl url = m_document.fileURL();
    // A document without a file URL gives an empty string, so callers can test isEmpty() instead
    // of the scheme. A file URL with the path /tmp/Novel gives "/tmp/Novel", an https URL gives
    // "".
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

QString PLMDocumentBookmarks::uniqueIdentifier() const
{
    return PLMProjectModelsPort::of(m_document).uniqueIdentifier();
}

PLMBinderDocumentPointer PLMDocumentBookmarks::binderDocumentForUniqueID(const QString& uuid) const
{
    // An empty ID is answered here without a lookup, so an unset bookmark target simply means no
    // item.
    return uuid.isEmpty() ? nullptr : PLMProjectItemsPort::of(m_document).binderDocumentForUniqueID(uuid);
}

PLMBinderDocumentList PLMDocumentBookmarks::allBinderDocuments() const
{
    return PLMProjectItemsPort::of(m_document).allBinderDocuments();
}

PLMBinderDocumentPointer PLMDocumentBookmarks::researchFolder() const
{
    // A missing binder and a missing folder both come out as null, so one null test at the caller
    // covers both.
    return m_document.binderController() ? m_document.binderController()->researchFolder() : nullptr;
}

PLMBinderDocumentPointer PLMDocumentBookmarks::trashFolder() const
{
    return m_document.binderController() ? m_document.binderController()->trashFolder() : nullptr;
}

QString PLMDocumentBookmarks::displayTitleForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return item ? item->displayTitleForMainDocument(&m_document) : QString();
}

PLMBinderDocumentList PLMDocumentBookmarks::allTextBinderDocumentsExcludingTrashedItems() const
{
    return PLMProjectItemsPort::of(m_document).allTextBinderDocumentsExcludingTrashedItems();
}

bool PLMDocumentBookmarks::moveBinderDocumentsToTrash(const PLMBinderDocumentList& items)
{
    PLMBinderTree* binder = m_document.binderController();
    // All the checks come before the move, so false means that nothing was moved.
    if (!binder || !binder->trashFolder() || items.isEmpty())
        return false;
    binder->moveBinderDocuments_toParent_atIndex(items, binder->trashFolder(), -1);
    platform::UndoManager* undo = m_document.undoManager();
    // The name goes on after the move, so that it labels the undo step the move left behind. It is
    // skipped while an undo is running, and when there is no step that could take a name.
    if (undo && !undo->isUndoing() && undo->canUndo())
        undo->setActionName(platform::localized("Move to Trash"));
    return true;
}

QString PLMDocumentBookmarks::textStringForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return item ? PLMItemTextQueriesPort::of(m_document).textStringForBinderDocument(item) : QString();
}

QString PLMDocumentBookmarks::binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    // The && binds tighter than the ?:, so both the item and the binder are tested before the
    // call. Failing either gives an empty path.
    return item && m_document.binderController() ? m_document.binderController()->pathOfBinderDocument(item)
                                                 : QString();
}

quint64 PLMDocumentBookmarks::levelOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    // The result is unsigned and has no room for an error value such as -1, so a null item or a
    // missing binder gives 0.
    return item && m_document.binderController() ? m_document.binderController()->levelOfBinderDocument(item) : 0;
}

platform::Image PLMDocumentBookmarks::iconForBinderDocument(const PLMBinderDocumentPointer& item)
{
    return PLMItemIconsPort::of(m_document).iconForBinderDocument(item);
}

QString PLMDocumentBookmarks::synopsisForBinderDocument(const PLMBinderDocumentPointer& item)
{
    return item ? PLMItemTextQueriesPort::of(m_document).synopsisStringForBinderDocument(item) : QString();
}

QString PLMDocumentBookmarks::placeholderSynopsisForBinderDocument(const PLMBinderDocumentPointer& item)
{
    return item ? PLMItemTextQueriesPort::of(m_document).placeholderSynopsisStringForBinderDocument(item) : QString();
}

QString PLMDocumentBookmarks::filePathForBinderDocument_resolvingAliases(
    const PLMBinderDocumentPointer& item, bool resolve)
{
    return item ? m_document.filePathForBinderDocument_resolvingAliases(item, resolve) : QString();
}

void PLMDocumentBookmarks::setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title)
{
    PLMItemEditsPort::of(m_document).setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
}

bool PLMDocumentBookmarks::containsSourceOfDrag(const platform::DraggingInfo& info) const
{
    // The bookmarks panel floats in a window of its own.
    const auto* source = qobject_cast<const QWidget*>(info.source.data());
    // Comparing top-level windows makes a drag from any child widget of the panel's window count.
    // The panel is only looked up, so asking about a drag does not create one.
    if (source && m_panel && m_panel->window() && source->window() == m_panel->window())
        return true;
    return PLMProjectTextMenusPort::of(m_document).containsSourceOfDrag(info);
}

bool PLMDocumentBookmarks::isFullScreen() const
{
    const PLMCompositionMode* composition = compositionModeOfDocument(m_document);
    // A composition object can exist without being on screen, so its presence alone does not mean
    // full screen.
    return composition && composition->isShowing();
}

bool PLMDocumentBookmarks::isMainWindowHiddenByFullScreenCompositionWindow() const
{
    return PLMProjectObjectsPort::of(m_document).projectCommands().isMainWindowHiddenByFullScreenCompositionWindow();
}

QString PLMDocumentBookmarks::bookmarksDefaultFolderUUID() const
{
    return PLMProjectBookmarkListPort::of(m_document).bookmarksDefaultFolderUUID();
}

void PLMDocumentBookmarks::setBookmarksDefaultFolderUUID(const QString& uuid)
{
    PLMProjectBookmarkListPort::of(m_document).setBookmarksDefaultFolderUUID(uuid);
}

PLMBinderDocumentPointer PLMDocumentBookmarks::bookmarksDefaultFolder() const
{
    return PLMProjectBookmarkListPort::of(m_document).bookmarksDefaultFolder();
}

bool PLMDocumentBookmarks::suppressBookmarksFolderCheck() const
{
    return PLMProjectBookmarkListPort::of(m_document).suppressBookmarksFolderCheck();
}

void PLMDocumentBookmarks::setSuppressBookmarksFolderCheck(bool suppress)
{
    PLMProjectBookmarkListPort::of(m_document).setSuppressBookmarksFolderCheck(suppress);
}

PLMBinderDocumentPointer PLMDocumentBookmarks::insertNewDocumentInParent_atIndex(
    const PLMBinderDocumentPointer& parent, qsizetype index)
{
    PLMBinderTree* binder = m_document.binderController();
    if (!binder || !parent)
        return nullptr;
    const PLMBinderDocumentPointer item = binder->preparedNewDefaultDocumentForGroup_currentTextMode(parent, 0);
    // Preparing and inserting are separate steps: when no item could be prepared, the insertion is
    // skipped and the caller gets null, the same answer as for a missing parent or binder.
    if (!item)
        return nullptr;
    binder->insertBinderDocument_inParent_atIndex(item, parent, index);
    return item;
}

QWidget* PLMDocumentBookmarks::projectWindow() const
{
    // Callers have to cope with null here, for instance when they use the window as the parent of
    // a dialog.
    return nullptr;
}

quint64 PLMDocumentBookmarks::documentSplitType() const
{
    return 0;
}

bool PLMDocumentBookmarks::openBinderDocumentsInEditor(const PLMBinderDocumentList& items, Editor editor)
{
    Q_UNUSED(items);
    Q_UNUSED(editor);
    // False tells the caller that no editor took the items. The other bool requests below that
    // ignore their arguments answer in the same way.
    return false;
}

bool PLMDocumentBookmarks::showBinderDocumentsInOtherEditorKeepingItsLock(const PLMBinderDocumentList& items)
{
    Q_UNUSED(items);
    return false;
}

// Without a window there is no binder's controller to write or end a drag of items.
bool PLMDocumentBookmarks::writeBinderItemsDrag(QMimeData& data, const PLMBinderDocumentList& items, QObject* source)
{
    Q_UNUSED(data);
    Q_UNUSED(items);
    Q_UNUSED(source);
    return false;
}

// Nothing to finish, since writeBinderItemsDrag() above puts no items into the drag data and
// returns false.
void PLMDocumentBookmarks::binderItemsDragEnded(quint64 operation, QObject* source)
{
    Q_UNUSED(operation);
    Q_UNUSED(source);
}

void PLMDocumentBookmarks::showBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items, bool otherEditor)
{
    Q_UNUSED(items);
    Q_UNUSED(otherEditor);
}

void PLMDocumentBookmarks::goToBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item)
{
    Q_UNUSED(item);
}

bool PLMDocumentBookmarks::loadFileInEditor(const QString& path, Editor editor)
{
    Q_UNUSED(path);
    Q_UNUSED(editor);
    return false;
}

bool PLMDocumentBookmarks::openBinderDocumentOnCopyholder(const PLMBinderDocumentPointer& item, Editor editor)
{
    Q_UNUSED(item);
    Q_UNUSED(editor);
    return false;
}

bool PLMDocumentBookmarks::loadURLOnCopyholder(const QUrl& url, Editor editor)
{
    Q_UNUSED(url);
    Q_UNUSED(editor);
    return false;
}

void PLMDocumentBookmarks::showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items)
{
    Q_UNUSED(items);
}

void PLMDocumentBookmarks::showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index)
{
    // Needs no window, so it is forwarded while the requests around it are ignored. The index is
    // passed on as given and refers to a position in the project's bookmarks.
    PLMProjectBookmarkListPort::of(m_document).showQuickReferencePanelWithProjectBookmarkAtIndex(index);
}

void PLMDocumentBookmarks::revealBinderDocumentsInBinder(const PLMBinderDocumentList& items)
{
    Q_UNUSED(items);
}

bool PLMDocumentBookmarks::openBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items)
{
    Q_UNUSED(items);
    return false;
}

void PLMDocumentBookmarks::showQuickLookPanelWithURL_title(const QUrl& url, const QString& title)
{
    Q_UNUSED(url);
    Q_UNUSED(title);
}

// Adds no bookmark to the target, so without an override a link stays one-way.
void PLMDocumentBookmarks::addBackLinkBookmark(
    const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring)
{
    Q_UNUSED(target);
    Q_UNUSED(referring);
}

void PLMDocumentBookmarks::showBinderDocumentsInCompositionWindow(const PLMBinderDocumentList& items)
{
    PLMCompositionMode* composition = compositionModeOfDocument(m_document);
    // Composition mode is never started from here: if it is missing or not showing, or if the list
    // is empty, the call has no effect.
    if (composition && composition->isShowing() && !items.isEmpty())
        composition->showBinderDocuments(items);
}

PLMBookmarksPanelPort* PLMDocumentBookmarks::bookmarksPanelCreatingIfNecessary()
{
    // Without an installed panel maker the result is null and nothing is remembered, so a later
    // call tries again and succeeds once a maker exists. After the first success the same panel is
    // returned each time. It receives *this and may keep that reference, because this object owns
    // it.
    if (!m_panel && bookmarksPanelMaker())
        m_panel = bookmarksPanelMaker()(*this);
    return m_panel.get();
}
