/*
 * Serves the bookmark views of one project, mostly by passing each request to the project port and
 * turning a missing item or binder into an empty result. Requests that need a project window or an
 * editor get null, zero or false here, or do nothing, so an object supplied through the installed
 * maker can answer them instead. The bookmarks panel is made on first demand, receives a reference
 * to this object and is owned by it, which fixes the order of destruction. Composition mode is
 * looked up afresh for each request, so no state about it is kept here.
 */
#include "app/document/PLMDocumentBookmarksServices.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMCompositionServices.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMProjectPort.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QMimeData>
#include <QWidget>

#include <memory>

// Just binds the reference. The project must outlive this object, because the methods below read
// and write through it without a check.
PLMDocumentBookmarksServices::PLMDocumentBookmarksServices(PLMProjectPort& document)
    : m_document(document)
{
}

// Without the explicit reset the panel would be destroyed during member destruction, after this
// body, at a point that depends on the order in which the fields are declared.
PLMDocumentBookmarksServices::~PLMDocumentBookmarksServices()
{
    // The panel's lists refer to these services: they go first.
    m_panel.reset();
}

namespace {

// One maker serves the whole process, whichever project asks. Being a function-local static, it is
// constructed on the first call, so installing a maker during another file's static initialization
// works too.
PLMDocumentBookmarksServices::Maker& installedBookmarksServicesMaker()
{
    static PLMDocumentBookmarksServices::Maker maker;
    return maker;
}

} // namespace

// Replaces the maker installed before. Objects already made are unaffected, and passing an empty
// function brings back the plain class for later calls to make().
void PLMDocumentBookmarksServices::setMaker(Maker maker)
{
    installedBookmarksServicesMaker() = std::move(maker);
}

std::unique_ptr<PLMDocumentBookmarksServices> PLMDocumentBookmarksServices::make(PLMProjectPort& document)
{
    // The condition tests whether the function holds a target, not what it returns. With a target
    // its result goes to the caller unchanged; without one the plain class is built below.
    if (const Maker& maker = installedBookmarksServicesMaker())
        return maker(document);
    return std::make_unique<PLMDocumentBookmarksServices>(document);
}

const void* PLMDocumentBookmarksServices::notificationObject() const
{
    return m_document.notificationObject();
}

// Gives out a mutable reference, so a caller edits the list in place. Marking the project as
// changed is a separate step, through setHasChanges().
QVariantList& PLMDocumentBookmarksServices::projectBookmarks()
{
    return m_document.mutableProjectBookmarks();
}

void PLMDocumentBookmarksServices::setHasChanges()
{
    m_document.setHasChanges(true);
}

QString PLMDocumentBookmarksServices::projectPath() const
{
    const QUrl url = m_document.fileURL();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

QString PLMDocumentBookmarksServices::uniqueIdentifier() const
{
    return m_document.uniqueIdentifier();
}

// An empty identifier is answered with null at once and does not reach the project's lookup.
PLMBinderDocumentPointer PLMDocumentBookmarksServices::binderDocumentForUniqueID(const QString& uuid) const
{
    return uuid.isEmpty() ? nullptr : m_document.binderDocumentForUniqueID(uuid);
}

PLMBinderDocumentList PLMDocumentBookmarksServices::allBinderDocuments() const
{
    return m_document.allBinderDocuments();
}

// The binder controller may be missing, so callers must accept null here as well as for the trash
// folder.
PLMBinderDocumentPointer PLMDocumentBookmarksServices::researchFolder() const
{
    return m_document.binderController() ? m_document.binderController()->researchFolder() : nullptr;
}

PLMBinderDocumentPointer PLMDocumentBookmarksServices::trashFolder() const
{
    return m_document.binderController() ? m_document.binderController()->trashFolder() : nullptr;
}

// The title is asked of the item with this project as its context, which is why the project's
// address is passed along.
QString PLMDocumentBookmarksServices::displayTitleForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return item ? item->displayTitleForMainDocument(&m_document) : QString();
}

PLMBinderDocumentList PLMDocumentBookmarksServices::allTextBinderDocumentsExcludingTrashedItems() const
{
    return m_document.allTextBinderDocumentsExcludingTrashedItems();
}

// Returns false, with nothing moved, when there is no binder, no trash folder or no item. True
// means that the move was requested; its outcome is not examined.
bool PLMDocumentBookmarksServices::moveBinderDocumentsToTrash(const PLMBinderDocumentList& items)
{
    PLMBinderTree* binder = m_document.binderController();
    if (!binder || !binder->trashFolder() || items.isEmpty())
        return false;
    binder->moveBinderDocuments_toParent_atIndex(items, binder->trashFolder(), -1);
    // The name is given after the move, once the move has had its chance to register an undo step.
    // It is left alone during an undo, when the manager has nothing to undo, or when there is no
    // manager; the result is true in these cases too.
    platform::UndoManager* undo = m_document.undoManager();
    if (undo && !undo->isUndoing() && undo->canUndo())
        undo->setActionName(platform::localized("Move to Trash"));
    return true;
}

QString PLMDocumentBookmarksServices::textStringForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return item ? m_document.textStringForBinderDocument(item) : QString();
}

QString PLMDocumentBookmarksServices::binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return item && m_document.binderController() ? m_document.binderController()->pathOfBinderDocument(item)
                                                 : QString();
}

// Zero is also the answer for a null item or a missing binder controller, so a caller that must
// tell these cases apart has to check for them first.
quint64 PLMDocumentBookmarksServices::levelOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return item && m_document.binderController() ? m_document.binderController()->levelOfBinderDocument(item) : 0;
}

// A null item is forwarded as it is, so the project decides which image it yields.
platform::Image PLMDocumentBookmarksServices::iconForBinderDocument(const PLMBinderDocumentPointer& item)
{
    return m_document.iconForBinderDocument(item);
}

QString PLMDocumentBookmarksServices::synopsisForBinderDocument(const PLMBinderDocumentPointer& item)
{
    return item ? m_document.synopsisStringForBinderDocument(item) : QString();
}

QString PLMDocumentBookmarksServices::placeholderSynopsisForBinderDocument(const PLMBinderDocumentPointer& item)
{
    return item ? m_document.placeholderSynopsisStringForBinderDocument(item) : QString();
}

QString PLMDocumentBookmarksServices::filePathForBinderDocument_resolvingAliases(
    const PLMBinderDocumentPointer& item, bool resolve)
{
    return item ? m_document.filePathForBinderDocument_resolvingAliases(item, resolve) : QString();
}

void PLMDocumentBookmarksServices::setTitleOfBinderDocumentWithUniqueID_newTitle(
    const QString& uuid, const QString& title)
{
    m_document.setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
}

// Tells whether a drag began in this project, counting its floating panel as part of it. A drag
// from a list inside the panel has the panel's top-level window as its window(), so it matches
// whatever the depth of nesting. A source that is null or not a widget fails the cast and is left
// to the project.
bool PLMDocumentBookmarksServices::containsSourceOfDrag(const platform::DraggingInfo& info) const
{
    // The bookmarks panel floats in a window of its own.
    const auto* source = qobject_cast<const QWidget*>(info.source.data());
    // The panel is read from the field rather than through bookmarksPanelCreatingIfNecessary(), so
    // testing a drag does not create one.
    if (source && m_panel && m_panel->window() && source->window() == m_panel->window())
        return true;
    return m_document.containsSourceOfDrag(info);
}

// A project without composition services counts as not being in full screen.
bool PLMDocumentBookmarksServices::isFullScreen() const
{
    const PLMCompositionModeServices* composition = compositionModeOfDocument(m_document);
    return composition && composition->isShowing();
}

bool PLMDocumentBookmarksServices::isMainWindowHiddenByFullScreenCompositionWindow() const
{
    return m_document.projectCommands().isMainWindowHiddenByFullScreenCompositionWindow();
}

QString PLMDocumentBookmarksServices::bookmarksDefaultFolderUUID() const
{
    return m_document.bookmarksDefaultFolderUUID();
}

void PLMDocumentBookmarksServices::setBookmarksDefaultFolderUUID(const QString& uuid)
{
    m_document.setBookmarksDefaultFolderUUID(uuid);
}

PLMBinderDocumentPointer PLMDocumentBookmarksServices::bookmarksDefaultFolder() const
{
    return m_document.bookmarksDefaultFolder();
}

bool PLMDocumentBookmarksServices::suppressBookmarksFolderCheck() const
{
    return m_document.suppressBookmarksFolderCheck();
}

void PLMDocumentBookmarksServices::setSuppressBookmarksFolderCheck(bool suppress)
{
    m_document.setSuppressBookmarksFolderCheck(suppress);
}

// Works in two steps: the binder prepares an item suited to the parent, then inserts it at the
// given index. With no binder, no parent or no prepared item it returns null and inserts nothing.
// The index is passed on unchecked.
PLMBinderDocumentPointer PLMDocumentBookmarksServices::insertNewDocumentInParent_atIndex(
    const PLMBinderDocumentPointer& parent, qsizetype index)
{
    PLMBinderTree* binder = m_document.binderController();
    if (!binder || !parent)
        return nullptr;
    const PLMBinderDocumentPointer item = binder->preparedNewDefaultDocumentForGroup_currentTextMode(parent, 0);
    if (!item)
        return nullptr;
    binder->insertBinderDocument_inParent_atIndex(item, parent, index);
    return item;
}

// Null is a regular answer here, so callers must test it before using it as a parent or a
// position.
QWidget* PLMDocumentBookmarksServices::projectWindow() const
{
    return nullptr;
}

quint64 PLMDocumentBookmarksServices::documentSplitType() const
{
    return 0;
}

// False tells the caller that nothing was opened, for any items and either an empty or a filled
// list.
bool PLMDocumentBookmarksServices::openBinderDocumentsInEditor(const PLMBinderDocumentList& items, Editor editor)
{
    Q_UNUSED(items);
    Q_UNUSED(editor);
    return false;
}

bool PLMDocumentBookmarksServices::showBinderDocumentsInOtherEditorKeepingItsLock(const PLMBinderDocumentList& items)
{
    Q_UNUSED(items);
    return false;
}

// Without a window there is no binder's controller to write or end a drag of items.
bool PLMDocumentBookmarksServices::writeBinderItemsDrag(
    QMimeData& data, const PLMBinderDocumentList& items, QObject* source)
{
    Q_UNUSED(data);
    Q_UNUSED(items);
    Q_UNUSED(source);
    return false;
}

// Nothing to clean up, since writeBinderItemsDrag() above refuses to start such a drag.
void PLMDocumentBookmarksServices::binderItemsDragEnded(quint64 operation, QObject* source)
{
    Q_UNUSED(operation);
    Q_UNUSED(source);
}

void PLMDocumentBookmarksServices::showBinderDocumentsFromBookmarks(
    const PLMBinderDocumentList& items, bool otherEditor)
{
    Q_UNUSED(items);
    Q_UNUSED(otherEditor);
}

void PLMDocumentBookmarksServices::goToBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item)
{
    Q_UNUSED(item);
}

bool PLMDocumentBookmarksServices::loadFileInEditor(const QString& path, Editor editor)
{
    Q_UNUSED(path);
    Q_UNUSED(editor);
    return false;
}

bool PLMDocumentBookmarksServices::openBinderDocumentOnCopyholder(const PLMBinderDocumentPointer& item, Editor editor)
{
    Q_UNUSED(item);
    Q_UNUSED(editor);
    return false;
}

bool PLMDocumentBookmarksServices::loadURLOnCopyholder(const QUrl& url, Editor editor)
{
    Q_UNUSED(url);
    Q_UNUSED(editor);
    return false;
}

void PLMDocumentBookmarksServices::showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items)
{
    Q_UNUSED(items);
}

// Forwarded to the project, unlike the request for binder documents above, which has no effect in
// this class.
void PLMDocumentBookmarksServices::showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index)
{
    m_document.showQuickReferencePanelWithProjectBookmarkAtIndex(index);
}

void PLMDocumentBookmarksServices::revealBinderDocumentsInBinder(const PLMBinderDocumentList& items)
{
    Q_UNUSED(items);
}

bool PLMDocumentBookmarksServices::openBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items)
{
    Q_UNUSED(items);
    return false;
}

void PLMDocumentBookmarksServices::showQuickLookPanelWithURL_title(const QUrl& url, const QString& title)
{
    Q_UNUSED(url);
    Q_UNUSED(title);
}

void PLMDocumentBookmarksServices::addBackLinkBookmark(
    const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring)
{
    Q_UNUSED(target);
    Q_UNUSED(referring);
}

// Uses composition mode when it is already showing and does not open it otherwise. An empty list
// leaves what it shows untouched.
void PLMDocumentBookmarksServices::showBinderDocumentsInCompositionWindow(const PLMBinderDocumentList& items)
{
    PLMCompositionModeServices* composition = compositionModeOfDocument(m_document);
    if (composition && composition->isShowing() && !items.isEmpty())
        composition->showBinderDocuments(items);
}

// The maker is called until it has delivered a panel; afterwards the same one is returned. Without
// a maker the result is null, and a later call tries again, so a maker installed late still takes
// effect. The caller gets a plain pointer and must not delete it.
PLMBookmarksPanelServices* PLMDocumentBookmarksServices::bookmarksPanelCreatingIfNecessary()
{
    if (!m_panel && bookmarksPanelMaker())
        m_panel = bookmarksPanelMaker()(*this);
    return m_panel.get();
}
