/*
 * Runs a table of bookmarks that belong either to one binder item or to the project, and writes
 * changes to the list back to that owner. showList copies the owner's list into the array
 * controller's content; edits change the content, storeList copies it back, and bookkeeping marks
 * the document changed and requests a notification on which other controllers showing the same
 * list reload. m_ignoreSelectionChange is set around selections made by code, so that they don't
 * count as the user's. setMainDocument has to come before setBinderDocument for a list to appear,
 * and a null document detaches the controller.
 */
#include "app/itemviews/PLMBookmarksArrayController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/itemviews/PLMBookmarkRecords.h"
#include "app/itemviews/PLMEditBookmarkPopoverController.h"
#include "app/itemviews/PLMNewBookmarkFolderChooser.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace bookmarkslist {

const QString TitleColumn = QStringLiteral("BOOKMARK");
const QString BinderDocumentKey = QStringLiteral("BinderDocument");
const QString ProjectBookmarksWereUpdated = QStringLiteral("PLMProjectBookmarksWereUpdatedNotification");
const QString BinderDocumentBookmarksWereUpdated = QStringLiteral("PLMBinderDocumentBookmarksWereUpdatedNotification");
const QString ContentsOfBinderDocumentDidChange = QStringLiteral("PLMContentsOfBinderDocumentDidChangeNotification");
const QString PostChangeAction = QStringLiteral("postBookmarksChangedNotification");
// Names the pending selection call, so that a newer request can cancel the older one without
// touching other delayed calls of this controller.
const QString SelectionAction = QStringLiteral("sendSelectionAction");
const QString EmptyMessage = QStringLiteral("Drag in documents or external files to create bookmarks.");

// The kind of an item without synopsis or text, by its type.
QString kindOfItemType(qint64 type)
{
    // A type not listed gives an empty string; the row is then drawn without a detail line.
    switch (type) {
    case 0:
        return platform::localized("Draft Folder");
    case 1:
        return platform::localized("Research Folder");
    case 2:
        return platform::localized("Trash Folder");
    case 15:
        return platform::localized("Folder Document");
    case 20:
        return platform::localized("Empty Text Document");
    case 21:
        return platform::localized("Image Document");
    case 22:
        return platform::localized("PDF Document");
    case 23:
        return platform::localized("Media Document");
    case 24:
        return platform::localized("Web Document");
    case 26:
        return platform::localized("Reference Document");
    default:
        return QString();
    }
}

QString simplifiedWhitespace(const QString& text)
{
    // Works on a copy and swaps whitespace one character for one: "a\n\nb" becomes "a", two
    // spaces, "b". Line breaks would otherwise spoil a detail that is drawn on one line.
    QString result = text;
    for (QChar& c : result)
        if (c.isSpace())
            c = QLatin1Char(' ');
    return result;
}

} // namespace bookmarkslist

using namespace bookmarkslist;
namespace records = PLMBookmarkRecords;

PLMBookmarksArrayControllerDelegate::~PLMBookmarksArrayControllerDelegate() = default;

std::optional<bool>
PLMBookmarksArrayControllerDelegate::bookmarksArrayController_canOpenBinderDocumentsInQuickReference(
    PLMBookmarksArrayController&, const PLMBinderDocumentList&)
{
    // No value means that the delegate gives no answer, which differs from a yes or a no.
    return std::nullopt;
}

bool PLMBookmarksArrayControllerDelegate::bookmarksArrayController_openBookmarkSubdocument(
    PLMBookmarksArrayController&, const PLMBinderDocumentPointer&)
{
    return false;
}

PLMBookmarksArrayController::PLMBookmarksArrayController()
{
    setDragType(PLMPasteboardTypeBookmarkInternal);
    registerMenuCommands();
}

PLMBookmarksArrayController::~PLMBookmarksArrayController()
{
    // Delayed calls and observers capture this controller, so both are dropped before its members
    // go.
    platform::cancelPreviousPerformRequests(this);
    m_observers.clear();
    // The table may have been given another delegate since; that one is left in place.
    if (m_table && m_table->delegate() == this)
        m_table->setDelegate(static_cast<JXTableViewDelegate*>(nullptr));
}

// --- Configuration -------------------------------------------------------------------------------------------------

void PLMBookmarksArrayController::setBookmarksTableView(JXTableView* view)
{
    m_table = view;
    setTableView(view);
    if (!view)
        return;
    // A table that already has columns keeps them; the bookmark column is added to an empty one.
    if (view->tableColumns().empty())
        view->addTableColumn({TitleColumn, platform::localized("Bookmark"), 200, 40, 100000, true});
    view->setDelegate(static_cast<JXTableViewDelegate*>(this));
    view->setEmptyMessage(platform::localized(EmptyMessage));
    view->setSelectsRowsForContextualMenu(false);
    JXDraggedTypes::registerForDraggedTypes(*view,
        {PLMPasteboardTypeBookmarkInternal, PLMPasteboardTypeBookmarkExternal, PLMPasteboardTypeBinderUUID,
            PLMPasteboardTypeDocBookmarkURL, QStringLiteral("text/uri-list")});
    view->setDoubleAction([this](int row) { openDoubleClickedBookmark(row); });
    // An untitled item's row shows what its title would be called while it is typed.
    view->setEditorMaker([this](QWidget* parent, int, int row) -> QWidget* {
        auto* field = new QLineEdit(parent);
        field->setObjectName(QStringLiteral("bookmarkTitleEditor"));
        // An item counts as a document here if it is a leaf and has no children. A leaf that has
        // been given children gets the folder wording.
        if (const PLMBinderDocumentPointer item = binderDocumentForBookmark(recordAtRow(row)))
            field->setPlaceholderText(item->isLeaf() && item->binderChildren().isEmpty()
                    ? platform::localized("Untitled Document")
                    : platform::localized("Untitled Folder"));
        return field;
    });
    // The menus are made once and are children of the table given at that time, so they are
    // deleted with it.
    if (!m_contextualMenu) {
        m_contextualMenu = new QMenu(view);
        m_contextualMenu->setObjectName(QStringLiteral("ContextualMenu"));
        m_gearButtonMenu = new QMenu(view);
        m_gearButtonMenu->setObjectName(QStringLiteral("GearButtonMenu"));
        QObject::connect(m_gearButtonMenu, &QMenu::aboutToShow, m_gearButtonMenu, [this] {
            // Clearing the clicked row makes the button's commands work from the selection; a row
            // left from an earlier right-click would otherwise decide where
            // insertionRowForMenuCommand puts a bookmark.
            m_menuClickedRow = -1;
            updateContextualMenu_isActionButtonMenu_rowIndexes(
                *m_gearButtonMenu, true, m_table ? m_table->selectedRowIndexes() : platform::IndexSet());
        });
    }
    // Applies the current setting to the new table, which may have been chosen before there was
    // one.
    setShowsDescriptions(m_showsDescriptions);
}

bool PLMBookmarksArrayController::allowsMultipleSelection() const
{
    return m_table && m_table->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void PLMBookmarksArrayController::setAllowsMultipleSelection(bool allows)
{
    // The mode lives in the table alone, so a call made before a table is set has no effect.
    if (m_table)
        m_table->setSelectionMode(allows ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void PLMBookmarksArrayController::setShowsDescriptions(bool shows)
{
    m_showsDescriptions = shows;
    if (m_table) {
        m_table->setWordWrap(shows);
        redisplay();
    }
}

void PLMBookmarksArrayController::setMainDocument(PLMProjectBookmarksPort* document)
{
    // Observers and delayed calls still refer to the former document, so they go before the
    // pointer changes.
    m_observers.clear();
    platform::cancelPreviousPerformRequests(this);
    m_document = document;
    if (!document) {
        m_item = nullptr;
        m_displayingProjectBookmarks = false;
        // Emptying the rows can change the table's selection, which must not be reported as the
        // user's choice.
        m_ignoreSelectionChange = true;
        setContent({});
        m_ignoreSelectionChange = false;
        return;
    }
    // This starts the observers but loads no rows: the list appears when setBinderDocument is
    // called, with an item or with null for the project's bookmarks.
    observe();
}

void PLMBookmarksArrayController::showNoList()
{
    m_item = nullptr;
    // A null item alone means the project's bookmarks, so showing nothing needs a flag of its own.
    // While it is set, ownerList hands out an empty list and bookkeeping does nothing;
    // setBinderDocument clears it.
    m_showsNoList = true;
    m_displayingProjectBookmarks = false;
    m_ignoreSelectionChange = true;
    setContent({});
    m_ignoreSelectionChange = false;
}

void PLMBookmarksArrayController::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    const bool wasShowingNoList = m_showsNoList;
    m_showsNoList = false;
    m_item = item;
    // Without a document the item is remembered but no rows are loaded.
    if (!m_document)
        return;
    const QVariantList& list = ownerList();
    // The same project list again: only the rows are redisplayed (selection and scroll position stay).
    if (!item && !wasShowingNoList && m_displayingProjectBookmarks && list == content()) {
        redisplay();
        return;
    }
    m_displayingProjectBookmarks = !item;
    showList();
}

// Returns a reference into the owner's own list, so an assignment through it, as in storeList,
// changes the project or the item directly.
QVariantList& PLMBookmarksArrayController::ownerList()
{
    static QVariantList none;
    if (m_showsNoList) {
        // storeList may have written into this shared placeholder, so it is emptied each time
        // before it is handed out.
        none.clear();
        return none;
    }
    if (m_item)
        return m_item->mutableBookmarks();
    if (m_document)
        return m_document->projectBookmarks();
    none.clear();
    return none;
}

void PLMBookmarksArrayController::showList()
{
    // Replacing the content may move or drop the table's selection; the flag keeps that from
    // sending the selection action.
    m_ignoreSelectionChange = true;
    setContent(m_document ? ownerList() : QVariantList());
    m_ignoreSelectionChange = false;
}

void PLMBookmarksArrayController::storeList()
{
    // Saves the whole content in its own order, not the arranged rows. Without a document nothing
    // is stored.
    if (m_document)
        ownerList() = content();
}

void PLMBookmarksArrayController::redisplay()
{
    // Repainting is enough for changed titles and icons, because drawCell looks them up while it
    // draws. The rows are not reloaded, so selection and scroll position stay.
    if (m_table)
        m_table->viewport()->update();
}

void PLMBookmarksArrayController::observe()
{
    // Notifications are observed for this object alone, which keeps changes in other open projects
    // out.
    const void* object = m_document->notificationObject();
    m_observers.push_back(platform::observe(ProjectBookmarksWereUpdated, object, [this](const platform::Notification&) {
        if (m_displayingProjectBookmarks && !m_item)
            showList();
    }));
    m_observers.push_back(platform::observe(
        bookmarkslist::BinderDocumentBookmarksWereUpdated, object, [this](const platform::Notification& note) {
            if (m_item
                && note.userInfo.value(bookmarkslist::BinderDocumentKey).value<PLMBinderDocumentPointer>() == m_item)
                showList();
        }));
    m_observers.push_back(platform::observe(
        PLMBookmarksArrayControllerDidChangeBookmarksNotification, object, [this](const platform::Notification& note) {
            auto* sender = static_cast<PLMBookmarksArrayController*>(
                note.userInfo.value(PLMBookmarksControllerKey).value<void*>());
            // The sender's own rows are already current. A controller that shows no list also has
            // a null item and would otherwise pass for one that shows the project's bookmarks.
            if (!sender || sender == this || m_showsNoList || sender->m_showsNoList)
                return;
            // Reloads when both show the same item's list or both show the project's.
            if ((m_item && sender->m_item == m_item) || (!m_item && !sender->m_item))
                showList();
            // The reload may have disturbed the selection, so the partner's is taken over
            // afterwards.
            if (sender == m_synced)
                copySelectionToSynced(*sender, *this);
        }));
    m_observers.push_back(platform::observe(
        PLMBinderDocumentTitleDidChangeNotification, object, [this](const platform::Notification& note) {
            if (bookmarksContainBinderDocument(
                    note.userInfo.value(bookmarkslist::BinderDocumentKey).value<PLMBinderDocumentPointer>()))
                redisplay();
        }));
    m_observers.push_back(
        platform::observe(ContentsOfBinderDocumentDidChange, object, [this](const platform::Notification& note) {
            // An item's content can show up in a row just as a description, so one-line rows are
            // not repainted. The repaint waits 0.2 s instead of running inside the notification.
            if (m_showsDescriptions
                && bookmarksContainBinderDocument(
                    note.userInfo.value(bookmarkslist::BinderDocumentKey).value<PLMBinderDocumentPointer>()))
                platform::performAfterDelay(
                    this, QStringLiteral("redisplay"), QVariant(), 0.2, [this] { redisplay(); });
        }));
    // These events leave the records alone but can change what a row draws, such as its icon or
    // whether its item is still found.
    for (const QString& name :
        {PLMBinderDocumentsLabelOrStatusDidChangeNotification, PLMBinderDocumentsWereInsertedNotification,
            PLMBinderDocumentsWereRemovedNotification, PLMBinderDocumentsWereDeletedCompletelyNotification})
        m_observers.push_back(platform::observe(name, object, [this](const platform::Notification&) { redisplay(); }));
    m_observers.push_back(platform::observe(
        PLMBinderDocumentWillBeDeletedNotification, object, [this](const platform::Notification& note) {
            const auto deleted = note.userInfo.value(PLMBinderDocumentsToBeDeletedKey).value<PLMBinderDocumentList>();
            // Rows are collected first and removed together, so indexes stay valid during the
            // search and the list is stored once.
            platform::IndexSet rows;
            for (qsizetype row = 0; row < rowCount(); ++row) {
                const QVariantMap record = recordAtRow(row);
                if (!records::isInternal(record))
                    continue;
                const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
                // A bookmark whose item can no longer be found goes too, even if that item is not
                // among those being deleted.
                if (!item || deleted.contains(item))
                    rows.add(row);
            }
            // Without this check an unrelated deletion would still run bookkeeping and mark the
            // list as changed.
            if (!rows.isEmpty())
                removeObjectsAtArrangedObjectIndexes(rows);
        }));
    // The document must not be used once it has closed, so the controller detaches from it.
    m_observers.push_back(platform::observe(PLMBinderDocumentWillCloseNotification, object,
        [this](const platform::Notification&) { setMainDocument(nullptr); }));
}

// --- Records -------------------------------------------------------------------------------------------------------

std::optional<QUrl> PLMBookmarksArrayController::URLForBookmark(const QVariantMap& record) const
{
    // Without a document the project path is empty: absolute URLs still resolve, while
    // project-relative ones give none.
    return records::resolvedURL(record, m_document ? m_document->projectPath() : QString());
}

QString PLMBookmarksArrayController::pathForBookmark(const QVariantMap& record) const
{
    return records::path(record, m_document ? m_document->projectPath() : QString());
}

PLMBinderDocumentPointer PLMBookmarksArrayController::binderDocumentForBookmark(const QVariantMap& record) const
{
    // Outside bookmarks have no item, so callers must expect null here as a normal result and not
    // just for a lost item.
    if (!m_document || !records::isInternal(record))
        return nullptr;
    return m_document->binderDocumentForUniqueID(records::documentUUID(record));
}

QString PLMBookmarksArrayController::itemLinkForUUID(const QString& uuid) const
{
    return records::itemLink(m_document ? m_document->projectPath() : QString(), uuid);
}

QString PLMBookmarksArrayController::titleForBookmark(const QVariantMap& record) const
{
    if (records::isInternal(record)) {
        const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
        // The document's current title comes before the stored one, which internalRecord leaves
        // empty. The stored title serves when the item isn't found.
        return item && m_document ? m_document->displayTitleForBinderDocument(item) : records::title(record);
    }
    if (!records::title(record).isEmpty())
        return records::title(record);
    const std::optional<QUrl> url = URLForBookmark(record);
    if (!url)
        return QString();
    // An untitled link falls back to its address: a file at /work/a.pdf shows as "a.pdf", a web
    // link as its full URL.
    return url->isLocalFile() ? QFileInfo(url->toLocalFile()).fileName() : url->toString();
}

PLMBookmarksArrayController::Description PLMBookmarksArrayController::descriptionForBookmark(const QVariantMap& record)
{
    Description description;
    if (records::isInternal(record)) {
        const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
        if (!item || !m_document) {
            description.title = platform::localized("Document Not Found");
            description.broken = true;
            return description;
        }
        // This is the plain title, empty for an untitled item; such an item may get its display
        // title as the detail below.
        description.title = item->title();
        QString detail = m_document->synopsisForBinderDocument(item);
        description.detailIsItalic = detail.isEmpty();
        if (detail.isEmpty())
            detail = m_document->placeholderSynopsisForBinderDocument(item);
        // The last resort depends on the title: an untitled item shows its display title, while a
        // titled image, type 21, shows "Image Document".
        if (detail.isEmpty())
            detail = item->title().isEmpty() ? m_document->displayTitleForBinderDocument(item)
                                             : kindOfItemType(item->type());
        description.detail = simplifiedWhitespace(detail);
        return description;
    }
    const std::optional<QUrl> url = URLForBookmark(record);
    QString text = records::title(record);
    QString shown = records::urlString(record);
    if (url && url->isLocalFile())
        shown = url->toLocalFile();
    if (text.isEmpty())
        text = QFileInfo(shown).fileName();
    if (text.isEmpty())
        text = shown;
    // A record with a title but an empty URL also ends here, since neither a URL nor an address is
    // left, so its row reads "Unknown Link" in place of the title.
    if (text.isEmpty() || !record.contains(PLMBookmarkURLStringKey) || (!url && shown.isEmpty())) {
        description.title = platform::localized("Unknown Link");
        description.broken = true;
        return description;
    }
    // There is an address, but it doesn't resolve, for example a project-relative one without a
    // project path. The title stays and the second line reports the problem.
    if (!url) {
        description.title = text;
        description.detail = platform::localized("Unknown Link");
        description.broken = true;
        return description;
    }
    description.title = text;
    description.detailIsItalic = true;
    if (url->isLocalFile())
        description.detail = QMimeDatabase().mimeTypeForFile(url->toLocalFile()).comment();
    else if (url->toString().startsWith(records::ItemLinkPrefix))
        description.detail = platform::localized("External Plumener Document");
    else
        description.detail = platform::localized("Link");
    // The address gets a line of its own unless it already serves as the title.
    if (text != shown && !shown.isEmpty())
        description.url = shown;
    return description;
}

// --- Queries -------------------------------------------------------------------------------------------------------

PLMBinderDocumentList PLMBookmarksArrayController::selectedBinderDocumentBookmarks() const
{
    PLMBinderDocumentList items;
    // Outside bookmarks and lost items are skipped, so the result may be shorter than the
    // selection.
    for (const QVariant& record : selectedObjects())
        if (const PLMBinderDocumentPointer item = binderDocumentForBookmark(record.toMap()))
            items.append(item);
    return items;
}

bool PLMBookmarksArrayController::isExternalLinkSelected() const
{
    if (!m_table || m_table->selectedRowIndexes().isEmpty())
        return false;
    const int row = m_table->selectedRow();
    return row >= 0 && row < rowCount() && !records::isInternal(recordAtRow(row));
}

std::optional<QUrl> PLMBookmarksArrayController::selectedExternalLink() const
{
    if (!m_table || m_table->selectedRowIndexes().isEmpty())
        return std::nullopt;
    // An item's bookmark gives no value either, because resolvedURL refuses records with a UUID.
    return URLForBookmark(recordAtRow(m_table->selectedRow()));
}

QString PLMBookmarksArrayController::selectedBookmarkName() const
{
    if (!m_table || m_table->selectedRowIndexes().isEmpty() || m_table->selectedRow() >= rowCount())
        return QString();
    return titleForBookmark(recordAtRow(m_table->selectedRow()));
}

bool PLMBookmarksArrayController::bookmarksContainBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return false;
    return std::any_of(arrangedObjects().begin(), arrangedObjects().end(), [&item](const QVariant& record) {
        // Compares stored UUIDs without looking the item up, so it works whether or not the
        // document still finds the item.
        return records::isInternal(record.toMap()) && records::documentUUID(record.toMap()) == item->uniqueID();
    });
}

void PLMBookmarksArrayController::selectBinderDocumentIfAvailable(const PLMBinderDocumentPointer& item)
{
    if (!item || !m_table)
        return;
    for (qsizetype row = 0; row < rowCount(); ++row)
        if (records::isInternal(recordAtRow(row)) && records::documentUUID(recordAtRow(row)) == item->uniqueID()) {
            // The change is not suppressed here, so it counts like a user's selection and the
            // selection action can follow. The first matching row is enough.
            m_table->selectRowIndexes({row}, false);
            return;
        }
}

void PLMBookmarksArrayController::selectBookmarkURLIfAvailable(const QUrl& url)
{
    if (!m_table)
        return;
    // The stored string must equal the URL's text exactly: a project-relative bookmark doesn't
    // match the absolute URL of the same file.
    for (qsizetype row = 0; row < rowCount(); ++row)
        if (!records::isInternal(recordAtRow(row)) && records::urlString(recordAtRow(row)) == url.toString()) {
            m_table->selectRowIndexes({row}, false);
            return;
        }
}

bool PLMBookmarksArrayController::canSortBookmarks() const
{
    // Focus is required, so sorting is offered for the list the user is working in.
    return m_table && m_table->hasFocus() && rowCount() > 0;
}

bool PLMBookmarksArrayController::canRemove() const
{
    return m_table && !m_table->selectedRowIndexes().isEmpty();
}

// --- Changes ---------------------------------------------------------------------------------------------------------

void PLMBookmarksArrayController::insertObject_atArrangedObjectIndex(const QVariant& object, qsizetype index)
{
    // The old copy is found before the insertion, so that the new record stays wherever it goes.
    const QVariantMap record = object.toMap();
    qsizetype duplicate = -1;
    // The search stops at the first match, so one insertion replaces at most one older copy.
    for (qsizetype row = 0; row < rowCount(); ++row)
        if (records::recordsMatch(recordAtRow(row), record)) {
            duplicate = row;
            break;
        }
    // Out-of-range positions are moved to the nearest end; the row count itself is allowed and
    // appends.
    index = std::clamp<qsizetype>(index, 0, rowCount());
    JXClassicDNDArrayController<QVariant>::insertObject_atArrangedObjectIndex(object, index);
    // An old copy at or after the insertion point has moved down by one. With the copy at row 4
    // and an insertion at 1, row 5 is removed; with the copy at 1 and an insertion at 4, row 1 is
    // removed and the new record ends at 3. The base class's methods are called so that the list
    // is stored and announced once.
    if (duplicate >= 0)
        JXClassicDNDArrayController<QVariant>::removeObjectAtArrangedObjectIndex(
            duplicate >= index ? duplicate + 1 : duplicate);
    // The list must be in its owner before the change is announced, because other controllers
    // reload from the owner.
    storeList();
    bookkeeping();
}

void PLMBookmarksArrayController::removeObjectAtArrangedObjectIndex(qsizetype index)
{
    JXClassicDNDArrayController<QVariant>::removeObjectAtArrangedObjectIndex(index);
    storeList();
    bookkeeping();
}

void PLMBookmarksArrayController::removeObjectsAtArrangedObjectIndexes(const platform::IndexSet& rows)
{
    const QList<qsizetype> ordered = rows.toList();
    // Goes from the last row to the first, so a removal doesn't shift rows still to come: for rows
    // 1 and 3, row 3 goes first and row 1 is still right.
    for (auto it = ordered.crbegin(); it != ordered.crend(); ++it)
        JXClassicDNDArrayController<QVariant>::removeObjectAtArrangedObjectIndex(*it);
    storeList();
    bookkeeping();
}

void PLMBookmarksArrayController::remove()
{
    if (!canRemove()) {
        platform::beep();
        return;
    }
    removeObjectsAtArrangedObjectIndexes(m_table->selectedRowIndexes());
}

void PLMBookmarksArrayController::bookkeeping()
{
    // Without a document or a list there is no owner whose change could be recorded.
    if (!m_document || m_showsNoList)
        return;
    // Bookmarks of an item count as part of it, so its modification date moves too. For the
    // project's list just the document is marked.
    if (m_item)
        m_item->setModifiedDate(QDateTime::currentDateTime());
    m_document->setHasChanges();
    postBookmarksChangedNotificationIfNecessary();
}

void PLMBookmarksArrayController::postBookmarksChangedNotificationIfNecessary()
{
    // Requests share one name, so several changes in a row need not each send a notification.
    platform::performCoalesced(this, PostChangeAction, [this] { postBookmarksChangedNotification(); });
}

void PLMBookmarksArrayController::postBookmarksChangedNotification()
{
    // The call comes later than the change, so the document is checked again.
    if (!m_document)
        return;
    // Receivers may touch this table's selection while they reload and synchronise, so it is noted
    // here and put back after the post.
    const platform::IndexSet selected = m_table ? m_table->selectedRowIndexes() : platform::IndexSet();
    m_ignoreSelectionChange = true;
    // The sender travels along so that receivers can ignore their own post and compare which list
    // it shows.
    platform::NotificationCenter::defaultCenter().post(PLMBookmarksArrayControllerDidChangeBookmarksNotification,
        m_document->notificationObject(), {{PLMBookmarksControllerKey, QVariant::fromValue(static_cast<void*>(this))}});
    if (m_table && m_table->selectedRowIndexes() != selected)
        m_table->selectRowIndexes(selected, false);
    m_ignoreSelectionChange = false;
    if (m_synced)
        copySelectionToSynced(*this, *m_synced);
}

void PLMBookmarksArrayController::copySelectionToSynced(
    PLMBookmarksArrayController& from, PLMBookmarksArrayController& to)
{
    if (!from.m_table || !to.m_table)
        return;
    const platform::IndexSet rows = from.m_table->selectedRowIndexes();
    // The highest selected row must exist in the other table: with row 5 selected here and five
    // rows there, the two lists are out of step and nothing is copied.
    if (!rows.isEmpty() && *rows.toList().crbegin() >= to.rowCount())
        return;
    // Stops here when both agree already, which also keeps two synced lists from answering each
    // other endlessly.
    if (to.m_table->selectedRowIndexes() == rows)
        return;
    // The other controller may be in the middle of its own suppressed change, so its flag is put
    // back to what it was, not simply cleared.
    const bool ignoring = to.m_ignoreSelectionChange;
    to.m_ignoreSelectionChange = true;
    from.m_ignoreSelectionChange = true;
    to.m_table->selectRowIndexes(rows, false);
    from.m_ignoreSelectionChange = false;
    to.m_ignoreSelectionChange = ignoring;
}

// --- Selection -------------------------------------------------------------------------------------------------------

void PLMBookmarksArrayController::selectionDidChange(platform::TableView& view)
{
    if (m_ignoreSelectionChange || &view != m_table.data())
        return;
    // Selection changes that the table makes while reloading or restoring are not the user's.
    if (m_table->isRestoringSelection() || m_table->isReloadingData())
        return;
    sendSelectionActionDelayed();
    if (m_synced)
        copySelectionToSynced(*this, *m_synced);
}

void PLMBookmarksArrayController::sendSelectionActionDelayed()
{
    if (!m_selectionAction)
        return;
    // A newer change replaces the waiting call: moving through five rows quickly sends the action
    // once, 0.1 s after the last.
    platform::cancelPreviousPerformRequests(this, SelectionAction);
    platform::performAfterDelay(this, SelectionAction, QVariant(), 0.1, [this] {
        // The action may have been taken away during the delay.
        if (m_selectionAction)
            m_selectionAction();
    });
}

void PLMBookmarksArrayController::selectRowIndexesWithSelectActionIfNecessary(const platform::IndexSet& rows)
{
    if (!m_table)
        return;
    // The table's own report is suppressed, so the action depends on
    // m_contentChangesTriggerSelectAction alone and is not sent twice.
    m_ignoreSelectionChange = true;
    m_table->selectRowIndexes(rows, false);
    m_ignoreSelectionChange = false;
    if (m_contentChangesTriggerSelectAction)
        sendSelectionActionDelayed();
}

// --- Adding ----------------------------------------------------------------------------------------------------------

qsizetype PLMBookmarksArrayController::insertionRowForMenuCommand() const
{
    // A right-clicked row comes before the selection, and the new bookmark goes below it: a click
    // on row 2 gives 3. With neither, it goes to the end.
    if (m_menuClickedRow >= 0 && m_menuClickedRow < rowCount())
        return m_menuClickedRow + 1;
    if (m_table && !m_table->selectedRowIndexes().isEmpty() && m_table->selectedRow() >= 0)
        return std::min<qsizetype>(m_table->selectedRow() + 1, rowCount());
    return rowCount();
}

void PLMBookmarksArrayController::addInternalBookmarkForBinderDocument(const PLMBinderDocumentPointer& item)
{
    if (!item || !m_document) {
        platform::beep();
        return;
    }
    // The link back makes sense just for an item's own list; the project's bookmarks have no item
    // to point back to.
    if (m_item)
        m_document->addBackLinkBookmark(item, m_item);
    const qsizetype row = insertionRowForMenuCommand();
    insertObject_atArrangedObjectIndex(records::internalRecord(item->uniqueID()), row);
    // An older copy removed above the insertion point leaves the list one shorter than expected.
    // With three rows, a copy at 0 and an insertion at 3, the new record is at 2, which the
    // minimum gives.
    if (m_table)
        m_table->scrollRowToVisible(int(std::min(row, rowCount() - 1)));
}

void PLMBookmarksArrayController::addExternalBookmarkFromContextualMenu()
{
    if (!m_document)
        return;
    qsizetype row = insertionRowForMenuCommand();
    // An unchanged count after the insertion shows that an older blank bookmark was removed, so
    // the new one may sit elsewhere and is searched for by value.
    const qsizetype before = rowCount();
    const QVariantMap record = records::externalRecord(QString(), QString());
    insertObject_atArrangedObjectIndex(record, row);
    // An empty bookmark that was there already has made room for this one.
    if (rowCount() == before)
        row = arrangedObjects().indexOf(QVariant(record));
    row = std::clamp<qsizetype>(row, 0, rowCount() - 1);
    if (m_table) {
        m_table->scrollRowToVisible(int(row));
        // The popover's changes go to the one selected row, so the new row must be selected before
        // the popover opens.
        selectRowIndexesWithSelectActionIfNecessary({row});
    }
    showEditPopoverAtRow(row, QString(), std::nullopt);
}

void PLMBookmarksArrayController::addExternalBookmarkFromFile()
{
    const QString path
        = QFileDialog::getOpenFileName(m_table ? m_table->window() : nullptr, platform::localized("Add Bookmarks"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        addExternalBookmarkFromFilePath(path);
}

void PLMBookmarksArrayController::addExternalBookmarkFromFilePath(const QString& path)
{
    const qsizetype row = insertionRowForMenuCommand();
    // Drops just the last suffix: "report.v2.pdf" is titled "report.v2". The URL stored is the
    // absolute file URL.
    insertObject_atArrangedObjectIndex(
        records::externalRecord(QFileInfo(path).completeBaseName(), QUrl::fromLocalFile(path).toString()), row);
    if (m_table)
        m_table->scrollRowToVisible(int(std::min(row, rowCount() - 1)));
}

void PLMBookmarksArrayController::addNewDocument()
{
    // An existing chooser means a request is still running; a second one would replace it before
    // it had answered.
    if (!m_document || m_chooser)
        return;
    // The row is noted now and handed to the completion, as the selection may change while the
    // sheet is open.
    const int selected = m_table && !m_table->selectedRowIndexes().isEmpty() ? m_table->selectedRow() : -1;
    std::optional<QVariantMap> record;
    if (selected >= 0 && selected < rowCount())
        record = recordAtRow(selected);
    m_chooser = std::make_unique<PLMNewBookmarkFolderChooser>();
    m_chooser->createBookmarkedBinderDocumentForWindow_mainDocument_selectedBookmark_completion(
        m_table ? m_table->window() : nullptr, *m_document, record,
        [this, selected](const PLMBinderDocumentPointer& item) {
            // No item means that nothing was created; the chooser is released all the same.
            if (item)
                insertCreatedDocument(item, selected);
            // The chooser has answered: it goes once its sheet has finished.
            platform::performAfterDelay(
                this, QStringLiteral("releaseChooser"), QVariant(), 0, [this] { m_chooser.reset(); });
        });
}

void PLMBookmarksArrayController::insertCreatedDocument(const PLMBinderDocumentPointer& item, int selectedRow)
{
    // The list may have become shorter meanwhile: then the bookmark goes to the end.
    const qsizetype row = selectedRow < 0 || selectedRow >= rowCount() ? rowCount() : selectedRow + 1;
    insertObject_atArrangedObjectIndex(records::internalRecord(item->uniqueID()), row);
    // Finds the row by value, since the insertion may have shifted it by removing an older copy.
    // This works because internalRecord makes equal maps for equal UUIDs.
    const qsizetype shown = arrangedObjects().indexOf(QVariant(records::internalRecord(item->uniqueID())));
    if (!m_table || shown < 0)
        return;
    m_table->scrollRowToVisible(int(shown));
    selectRowIndexesWithSelectActionIfNecessary({shown});
    startEditingTitleAtRow(shown);
}

void PLMBookmarksArrayController::startEditingTitleAtRow(qsizetype row)
{
    if (!m_table || row < 0 || row >= rowCount())
        return;
    m_table->setFocus();
    m_table->editColumn(0, int(row));
}

// --- Titles ----------------------------------------------------------------------------------------------------------

void PLMBookmarksArrayController::renameBookmark(int row, const QString& text)
{
    if (row < 0 || row >= rowCount() || !m_document) {
        platform::beep();
        return;
    }
    QVariantMap record = recordAtRow(row);
    if (records::isInternal(record)) {
        // The title belongs to the item, so the document changes it and the bookmark list stays as
        // it is; there is nothing to store.
        if (binderDocumentForBookmark(record))
            m_document->setTitleOfBinderDocumentWithUniqueID_newTitle(records::documentUUID(record), text);
    } else {
        record.insert(PLMBookmarkTitleKey, text);
        // The position in the content is found by the old value, so it must be looked up before
        // the arranged row is overwritten. Both lists are updated, because the table reads one and
        // storeList saves the other.
        const qsizetype contentIndex = m_content.indexOf(m_arrangedObjects.at(row));
        m_arrangedObjects[row] = record;
        if (contentIndex >= 0)
            m_content[contentIndex] = record;
        storeList();
        bookkeeping();
    }
    redisplay();
}

void PLMBookmarksArrayController::editOrRenameBookmarkAtIndex(qsizetype row)
{
    if (row < 0 || row >= rowCount()) {
        platform::beep();
        return;
    }
    // The popover carries no row number: its edits go to the selected row, so the selection is set
    // first.
    selectRowIndexesWithSelectActionIfNecessary({row});
    const QVariantMap record = recordAtRow(row);
    if (records::isInternal(record))
        startEditingTitleAtRow(row);
    else
        showEditPopoverAtRow(row, records::title(record), URLForBookmark(record));
}

namespace bookmarkslist {

// The one selected row of the table, or -1.
int singleSelectedRow(const JXTableView* table, qsizetype rows)
{
    // With several rows selected there is no telling which bookmark an edit is meant for, so that
    // counts as none.
    if (!table || table->selectedRowIndexes().count() != 1)
        return -1;
    const qsizetype row = *table->selectedRowIndexes().begin();
    return row < rows ? int(row) : -1;
}

} // namespace bookmarkslist

void PLMBookmarksArrayController::changeSelectedExternalBookmarkTitle(const QString& text)
{
    const int row = singleSelectedRow(m_table, rowCount());
    if (row < 0) {
        platform::beep();
        return;
    }
    QVariantMap record = recordAtRow(row);
    record.insert(PLMBookmarkTitleKey, text);
    // Looked up before the next line replaces the record, since the content is searched for the
    // old value.
    const qsizetype contentIndex = m_content.indexOf(m_arrangedObjects.at(row));
    m_arrangedObjects[row] = record;
    if (contentIndex >= 0)
        m_content[contentIndex] = record;
    storeList();
    bookkeeping();
    redisplay();
}

void PLMBookmarksArrayController::changeSelectedExternalBookmarkURL(const QString& text)
{
    const int row = singleSelectedRow(m_table, rowCount());
    if (row < 0) {
        platform::beep();
        return;
    }
    QVariantMap record = recordAtRow(row);
    // Surrounding blanks are cut off before escaping, or they would become part of the stored URL.
    record.insert(PLMBookmarkURLStringKey, JXStringUtilities::percentEscapedURLString(text.trimmed()));
    const qsizetype contentIndex = m_content.indexOf(m_arrangedObjects.at(row));
    m_arrangedObjects[row] = record;
    if (contentIndex >= 0)
        m_content[contentIndex] = record;
    storeList();
    bookkeeping();
    redisplay();
}

PLMEditBookmarkPopoverController& PLMBookmarksArrayController::editPopover()
{
    // Made at first use and kept, so its two actions are connected once.
    if (!m_editPopover) {
        m_editPopover = std::make_unique<PLMEditBookmarkPopoverController>();
        m_editPopover->setChangeTitleAction([this](const QString& text) { changeSelectedExternalBookmarkTitle(text); });
        m_editPopover->setChangeURLAction([this](const QString& text) { changeSelectedExternalBookmarkURL(text); });
    }
    return *m_editPopover;
}

void PLMBookmarksArrayController::showEditPopoverAtRow(
    qsizetype row, const QString& title, const std::optional<QUrl>& url)
{
    if (m_table)
        editPopover().showPopoverWithTitle_url_tableView_row(title, url, *m_table, int(row));
}

// --- Sorting ---------------------------------------------------------------------------------------------------------

void PLMBookmarksArrayController::sortBookmarksAscending(bool ascending)
{
    if (!m_document)
        return;
    // Selected records are remembered by value, because their row numbers mean nothing after
    // sorting.
    const QList<QVariant> selected = selectedObjects();
    QList<std::pair<QString, QVariant>> titled;
    for (const QVariant& entry : arrangedObjects()) {
        const QVariantMap record = entry.toMap();
        const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
        // Items sort by the title the list displays; a lost item sorts by its stored title, which
        // is usually empty.
        titled.append({item ? m_document->displayTitleForBinderDocument(item) : records::title(record), entry});
    }
    // Bookmarks with equal titles keep their order in both directions, because descending swaps
    // the operands instead of reversing the result.
    std::stable_sort(titled.begin(), titled.end(),
        [ascending](const auto& a, const auto& b) { return ascending ? a.first < b.first : b.first < a.first; });
    // Each record in turn goes to the end again. Rows are moved by position: two titled bookmarks that
    // still wait for their URLs never count as the same, so the duplicate rule cannot do it.
    QList<QVariant> current = arrangedObjects();
    for (const auto& [title, entry] : titled) {
        const qsizetype row = current.indexOf(entry);
        // The base class's methods move the row without storing or announcing each step; that
        // happens once after the loop.
        JXClassicDNDArrayController<QVariant>::removeObjectAtArrangedObjectIndex(row);
        JXClassicDNDArrayController<QVariant>::insertObject_atArrangedObjectIndex(entry, rowCount());
        current.move(row, current.size() - 1);
        // The copy mirrors the rows, and a placed record is blanked so that an equal one later
        // isn't mistaken for it. Sorting B, A ascending: A is taken from row 1 and blanked, then B
        // is found at row 0 and moved behind it.
        current[current.size() - 1] = QVariant();
    }
    storeList();
    bookkeeping();
    setSelectedObjects(selected);
    if (m_table && !m_table->selectedRowIndexes().isEmpty())
        m_table->scrollRowToVisible(m_table->selectedRow());
}

// --- Table -----------------------------------------------------------------------------------------------------------

QVariant PLMBookmarksArrayController::objectValue(platform::TableView&, const platform::TableColumn*, int row)
{
    const QVariantMap record = recordAtRow(row);
    if (records::isInternal(record)) {
        const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
        // An untitled item gives an empty string, so its editor starts blank with a placeholder;
        // drawCell puts the display title in its place.
        return item ? item->title() : QString();
    }
    return records::title(record);
}

std::optional<double> PLMBookmarksArrayController::heightOfRow(platform::TableView& view, int)
{
    if (!m_showsDescriptions)
        return 20;
    QFont font = view.font();
    font.setPointSizeF(12);
    // Room for three lines of at least 16 each: a line spacing of 15 gives 16 × 3 + 2.4 = 50.4,
    // rounded up to 51.
    return std::ceil(std::max(QFontMetricsF(font).lineSpacing(), 16.0) * 3 + 2.4);
}

bool PLMBookmarksArrayController::drawCell(platform::TableView& view, QPainter& painter,
    const QStyleOptionViewItem& option, const platform::TableColumn*, int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    const QVariantMap record = recordAtRow(row);
    const PLMBinderDocumentPointer item = binderDocumentForBookmark(record);
    platform::Image icon;
    if (item && m_document)
        icon = m_document->iconForBinderDocument(item);
    else if (!records::isInternal(record) && !records::urlString(record).isEmpty())
        icon = platform::Image::imageNamed(QStringLiteral("BookmarkLink"));
    // Covers an item that wasn't found, a link without an address and an icon that couldn't be
    // loaded.
    if (icon.isNull())
        icon = platform::Image::imageNamed(QStringLiteral("BookmarkBroken"));
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = view.palette();
    // The cell is drawn whole here, its selection highlight included.
    if (selected)
        painter.fillRect(option.rect,
            palette.brush(
                option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
    const QColor text = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
    const QRectF rect = option.rect.adjusted(4, 2, -4, -2);
    // One-line rows centre the 16-high icon; rows with descriptions keep it beside the title line.
    const double iconTop = m_showsDescriptions ? rect.top() + 1 : rect.center().y() - 8;
    if (!icon.isNull())
        icon.draw(painter, QRectF(rect.left(), iconTop, 16, 16));
    const QRectF textRect = rect.adjusted(22, 0, 0, 0);
    painter.save();
    if (!m_showsDescriptions) {
        painter.setPen(text);
        QString title = objectValue(view, nullptr, row).toString();
        // Falls back to the display title for drawing only, so the editor still starts with the
        // real, empty title.
        if (title.isEmpty() && item && m_document)
            title = m_document->displayTitleForBinderDocument(item);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetricsF(painter.font()).elidedText(title, Qt::ElideRight, textRect.width()));
        painter.restore();
        return true;
    }
    const Description description = descriptionForBookmark(record);
    QFont titleFont = view.font();
    titleFont.setPointSizeF(12);
    titleFont.setWeight(QFont::DemiBold);
    QFont detailFont = view.font();
    detailFont.setPointSizeF(12);
    const double line = QFontMetricsF(detailFont).lineSpacing();
    double y = textRect.top();
    // Draws one shortened line and moves down by one, so an omitted detail leaves no gap above the
    // address.
    const auto drawLine = [&](const QString& string, const QFont& font, const QColor& color) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(textRect.left(), y, textRect.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(font).elidedText(string, Qt::ElideRight, textRect.width()));
        y += line;
    };
    // The muted colour is meant for the normal background; on the highlight, the highlighted text
    // colour is used instead.
    const QColor secondary = selected ? text : palette.color(QPalette::PlaceholderText);
    // Red marks the line that names the problem: the title if there is no detail, as in "Document
    // Not Found", otherwise the detail.
    drawLine(description.title, titleFont, description.broken && description.detail.isEmpty() ? QColor(Qt::red) : text);
    QFont italic = detailFont;
    italic.setItalic(description.detailIsItalic);
    if (!description.detail.isEmpty())
        drawLine(description.detail, italic, description.broken ? QColor(Qt::red) : secondary);
    if (!description.url.isEmpty())
        drawLine(description.url, detailFont, secondary);
    painter.restore();
    return true;
}

std::optional<QString> PLMBookmarksArrayController::toolTipForCell(
    platform::TableView&, const platform::TableColumn*, int row)
{
    const QVariantMap record = recordAtRow(row);
    // An item is found only when there is a document, so the pointer needs no check of its own
    // here.
    if (const PLMBinderDocumentPointer item = binderDocumentForBookmark(record))
        return m_document->binderPathOfBinderDocument(item);
    if (const std::optional<QUrl> url = URLForBookmark(record))
        return url->isLocalFile() ? url->toLocalFile() : url->toString();
    return std::nullopt;
}

bool PLMBookmarksArrayController::shouldEditTableColumn(platform::TableView&, const platform::TableColumn*, int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    const QVariantMap record = recordAtRow(row);
    // A bookmark of a lost item can't be renamed, as there is no item to take the title.
    return !records::isInternal(record) || binderDocumentForBookmark(record);
}

bool PLMBookmarksArrayController::textShouldEndEditing(
    platform::TableView&, const QString& text, const platform::TableColumn*, int row)
{
    // Leaving the editor without a change must not mark the project as changed. The comparison
    // uses the same value the editor started from, so an untitled item left blank counts as
    // unchanged.
    if (text != objectValue(*m_table, nullptr, row).toString())
        renameBookmark(row, text);
    return true;
}

std::optional<bool> PLMBookmarksArrayController::tableViewDidReceiveDeleteKeyEvent_modifierFlags(
    JXTableView&, quint64 flags)
{
    // Delete without Command is reported as not handled, so a stray key press removes nothing
    // here.
    if (!(flags & platform::ModifierFlag::Command))
        return false;
    remove();
    return true;
}

void PLMBookmarksArrayController::tableViewDidReceiveDeleteMenuAction(JXTableView&)
{
    remove();
}

bool PLMBookmarksArrayController::implementsTableViewMessage(JXTableViewMessage message) const
{
    // Names the optional messages this list answers; for any other the result is false.
    return message == JXTableViewMessage::Copy || message == JXTableViewMessage::Paste
        || message == JXTableViewMessage::Delete || message == JXTableViewMessage::ContextMenu;
}
