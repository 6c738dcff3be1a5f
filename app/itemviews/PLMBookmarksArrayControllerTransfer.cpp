// Bookmarks leaving and entering a list: rows dragged out, drops of rows, items, files and URLs, and copy and
// paste through the clipboard (also between projects). Records travel as checked property lists.
#include "app/itemviews/PLMBookmarkRecords.h"
#include "app/itemviews/PLMBookmarksArrayController.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/PropertyList.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>

namespace records = PLMBookmarkRecords;

namespace bookmarkstransfer {

// Caps how many UUIDs one drop can bring in. It comes on top of the byte limit, because a small
// property list can still hold a great many short strings.
constexpr qsizetype MaximumUUIDs = 10000;

// The item UUIDs of a binder drag or copy: strings only, bounded.
QStringList uuidsFromData(const QByteArray& data)
{
    // Empty or oversized data, an unreadable property list and a top-level value that isn't a list
    // all return this empty list, so a caller needs just one check for emptiness.
    QStringList uuids;
    if (data.isEmpty() || data.size() > records::MaximumTransferredBytes)
        return uuids;
    const std::optional<QVariant> list = platform::readPropertyList(data);
    if (!list || list->metaType().id() != QMetaType::QVariantList)
        return uuids;
    for (const QVariant& entry : list->toList()) {
        // Counts accepted strings, not entries read: a list with 5 numbers and 3 strings gives 3
        // UUIDs, and the skipped numbers use up none of the limit.
        if (uuids.size() >= MaximumUUIDs)
            break;
        if (entry.metaType().id() == QMetaType::QString && !entry.toString().isEmpty())
            uuids.append(entry.toString());
    }
    return uuids;
}

// The first URL of the data: of its URI list, else of its text when that is a URL as a whole.
std::optional<QUrl> firstURL(const QMimeData& data)
{
    // Just the first entry of the URI list is looked at. If it is invalid, the text below gets its
    // chance, not the second URL.
    if (data.hasUrls() && !data.urls().isEmpty() && data.urls().first().isValid())
        return data.urls().first();
    if (data.hasText()) {
        // Trimming comes before the newline test, so one URL copied with its line end still
        // passes, while two lines of text fail.
        const QString text = data.text().trimmed();
        const QUrl url(text, QUrl::StrictMode);
        // The scheme test is needed because QUrl takes a plain word as a valid relative URL:
        // "notes" is valid but has no scheme and so is refused.
        if (!text.contains(QLatin1Char('\n')) && url.isValid() && !url.scheme().isEmpty())
            return url;
    }
    return std::nullopt;
}

// Keeps the order of the URI list and drops web links, so a mixed drop yields its files alone.
QList<QUrl> fileURLs(const QMimeData& data)
{
    QList<QUrl> files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files.append(url);
    return files;
}

bool hasFileURLs(const QMimeData& data)
{
    return data.hasUrls() && !fileURLs(data).isEmpty();
}

bool hasNonFileURL(const QMimeData& data)
{
    const std::optional<QUrl> url = firstURL(data);
    return url && !url->isLocalFile();
}

// Data without this format hands an empty byte array to the parser, so callers needn't test for
// the format first.
QString pageTitle(const QMimeData& data)
{
    return records::pageTitleFromMozURL(data.data(PLMPasteboardTypeMozURL));
}

// The link drop of desktop file managers (Ctrl and Shift held) counts as the Option drop.
bool isRelativeFileDrop(quint64 flags)
{
    using namespace platform::ModifierFlag;
    // Option alone is enough, Command alone is not: Command needs Shift with it.
    return (flags & Option) || ((flags & platform::ModifierFlag::Command) && (flags & Shift));
}

} // namespace bookmarkstransfer

using namespace bookmarkstransfer;

// --- Inserting records -----------------------------------------------------------------------------------------------

void PLMBookmarksArrayController::insertRecords_atRow(const QVariantList& incoming, qsizetype row)
{
    // The records go in from last to first at the same row, each pushing the earlier ones down,
    // which leaves them in their incoming order. Example: rows A B C D, incoming B X at row 3. X
    // goes in first and gives A B C X D. B then matches row 1 and the count stays 5, so g drops to
    // 2 and the list reads A C B X D.
    qsizetype g = std::clamp<qsizetype>(row, 0, rowCount());
    for (auto it = incoming.crbegin(); it != incoming.crend(); ++it) {
        const QVariantMap record = it->toMap();
        // The match must be looked up before the insertion, since afterwards the old position can
        // no longer be told from the new one.
        qsizetype duplicate = -1;
        for (qsizetype index = 0; index < rowCount(); ++index)
            if (records::recordsMatch(recordAtRow(index), record)) {
                duplicate = index;
                break;
            }
        // An unchanged count after the insertion is the sign that a row was replaced instead of
        // added.
        const qsizetype before = rowCount();
        insertObject_atArrangedObjectIndex(record, g);
        // The old copy stood above the insertion row: the row moved up with it.
        if (rowCount() == before && duplicate >= 0 && duplicate < g)
            --g;
    }
    // By now g is the row of the first inserted record. The minimum keeps the selected range
    // inside the list when fewer rows were added than records came in.
    const qsizetype count = std::min<qsizetype>(incoming.size(), rowCount() - g);
    if (count > 0)
        selectRowIndexesWithSelectActionIfNecessary(platform::IndexSet::range(g, count));
}

void PLMBookmarksArrayController::insertURL_atRow(
    const QUrl& url, const QString& page, qsizetype row, bool internalIfItemLink)
{
    // Callers may pass a row past the end; it then means appending.
    row = std::clamp<qsizetype>(row, 0, rowCount());
    QVariantMap record;
    // An empty ID means the URL is no item link, and it is then stored as an external bookmark.
    const QString linkID = JXURLAdditions::plumenerLinkUniqueID(url.toString());
    PLMBinderDocumentPointer item;
    if (internalIfItemLink && !linkID.isEmpty() && m_document) {
        item = m_document->binderDocumentForUniqueID(linkID);
        // The second lookup lets a link whose ID arrives in lower case still find an item stored
        // under the upper-case form.
        if (!item)
            item = m_document->binderDocumentForUniqueID(linkID.toUpper());
    }
    if (item) {
        record = records::internalRecord(item->uniqueID());
        // The back link makes the target item point to the item this list belongs to. Without such
        // an item there is nothing to point to, and just the bookmark is added.
        if (m_item)
            m_document->addBackLinkBookmark(item, m_item);
    } else {
        record = records::externalRecord(records::titleForURL(url, page), url.toString(QUrl::FullyEncoded));
    }
    insertObject_atArrangedObjectIndex(record, row);
    // The record is found again by value, because its final row may differ from the one asked for.
    // If it isn't shown, the selection stays as it was.
    const qsizetype shown = arrangedObjects().indexOf(QVariant(record));
    if (shown >= 0)
        selectRowIndexesWithSelectActionIfNecessary({shown});
}

// --- Dragging out ----------------------------------------------------------------------------------------------------

bool PLMBookmarksArrayController::tableView_writeRowsWithIndexes_toPasteboard(
    platform::TableView& table, const platform::IndexSet& rows, QMimeData& data)
{
    if (!m_document || rows.isEmpty())
        return false;
    // The base class fills the data first; the formats set below are added to the same object.
    JXClassicDNDArrayController<QVariant>::tableView_writeRowsWithIndexes_toPasteboard(table, rows, data);
    QVariantList dragged;
    QVariantList uuids;
    QList<QUrl> urls;
    std::optional<QUrl> firstLink;
    bool first = true;
    for (const qsizetype row : rows) {
        const QVariantMap record = recordAtRow(row);
        // A record whose item is found travels with title and project path filled in, so that it
        // still means something outside this project. One whose item is not found takes the other
        // branch and travels as it is.
        if (const PLMBinderDocumentPointer item = binderDocumentForBookmark(record)) {
            uuids.append(item->uniqueID());
            dragged.append(records::completedRecord(
                record, m_document->displayTitleForBinderDocument(item), m_document->projectPath()));
        } else {
            dragged.append(record);
            if (const std::optional<QUrl> url = URLForBookmark(record)) {
                // Every local file goes into the URL list, but a web link does so only from the
                // first dragged row. Link, file a, file b gives all three; file a, link gives just
                // file a. The other links still travel as records.
                if (url->isLocalFile())
                    urls.append(*url);
                else if (first)
                    firstLink = url;
            }
        }
        first = false;
    }
    if (firstLink)
        urls.prepend(*firstLink);
    // This format carries each dragged row, internal and external, in row order; the UUIDs and
    // URLs below cover only part of a mixed drag.
    data.setData(PLMPasteboardTypeBookmarkExternal, records::recordsData(dragged));
    if (!uuids.isEmpty())
        data.setData(PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(uuids));
    if (!urls.isEmpty())
        data.setUrls(urls);
    return true;
}

// --- Drops -----------------------------------------------------------------------------------------------------------

void PLMBookmarksArrayController::noteIsAcceptingDragUntilEndOfRunLoop()
{
    // Set at once and cleared later through a coalesced call, so repeated validation during one
    // drag leaves a single pending call. That call arms itself again for as long as the left
    // button is down.
    m_acceptingDrag = true;
    platform::performCoalesced(this, QStringLiteral("clearIsAcceptingDragFlag"), [this] {
        // The flag stays while the mouse still drags.
        if (QApplication::mouseButtons() & Qt::LeftButton)
            noteIsAcceptingDragUntilEndOfRunLoop();
        else
            m_acceptingDrag = false;
    });
}

quint64 PLMBookmarksArrayController::tableView_validateDrop_proposedRow_proposedDropOperation(
    platform::TableView& table, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    if (!m_document || !info.data)
        return platform::DragOperation::None;
    noteIsAcceptingDragUntilEndOfRunLoop();
    // Moving rows within the list is left wholly to the base class, so this test must come before
    // the drop row is changed below.
    if (isReorderingDrop(table, info))
        return JXClassicDNDArrayController<QVariant>::tableView_validateDrop_proposedRow_proposedDropOperation(
            table, info, row, operation);
    // A drop goes between rows when there are any. An empty list is targeted as a whole with row
    // -1, which the accepting method turns into row 0.
    if (rowCount() > 0)
        table.setDropRow(row, platform::TableViewDropOperation::Above);
    else
        table.setDropRow(-1, platform::TableViewDropOperation::On);
    const QMimeData& data = *info.data;
    if (data.hasFormat(PLMPasteboardTypeDocBookmarkURL))
        return platform::DragOperation::Copy;
    // A UUID can only be resolved in the project that holds the item, so a drag from elsewhere
    // falls through to the formats below.
    if (data.hasFormat(PLMPasteboardTypeBinderUUID) && m_document->containsSourceOfDrag(info))
        return platform::DragOperation::Copy;
    if (data.hasFormat(PLMPasteboardTypeBookmarkExternal))
        return platform::DragOperation::Copy;
    if (hasFileURLs(data))
        return platform::DragOperation::Copy;
    if (const std::optional<QUrl> url = firstURL(data)) {
        const QString text = url->toString();
        // Links to comments are refused here and again on acceptance, as they name no item that
        // could be bookmarked.
        if (!JXURLAdditions::commentUniqueID(text).isEmpty())
            return platform::DragOperation::None;
        const QString linkID = JXURLAdditions::plumenerLinkUniqueID(text);
        // An item link is welcome only if its item is in this project; both spellings of the ID
        // are tried, as on insertion.
        if (!linkID.isEmpty())
            return m_document->binderDocumentForUniqueID(linkID)
                    || m_document->binderDocumentForUniqueID(linkID.toUpper())
                ? platform::DragOperation::Copy
                : platform::DragOperation::None;
        return platform::DragOperation::Copy;
    }
    return platform::DragOperation::None;
}

bool PLMBookmarksArrayController::tableView_acceptDrop_row_dropOperation(
    platform::TableView& table, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    if (!m_document || !info.data)
        return false;
    noteIsAcceptingDragUntilEndOfRunLoop();
    // Row -1 from a drop on the empty table becomes 0.
    const qsizetype g = std::max(row, 0);
    if (isReorderingDrop(table, info))
        return JXClassicDNDArrayController<QVariant>::tableView_acceptDrop_row_dropOperation(
            table, info, int(g), operation);
    const QMimeData& data = *info.data;
    // Records are tested before UUIDs and URLs, because a drag from such a list can carry all
    // three. Taking the UUIDs first would lose the external rows of a mixed drag.
    if (data.hasFormat(PLMPasteboardTypeBookmarkExternal)) {
        const std::optional<QVariantList> dropped
            = records::recordsFromData(data.data(PLMPasteboardTypeBookmarkExternal));
        if (!dropped || dropped->isEmpty())
            return false;
        // Tells the conversion of each record whether it comes from this project, where its UUID
        // can be resolved, or from another one.
        const bool local = m_document->containsSourceOfDrag(info);
        QVariantList arriving;
        for (const QVariant& record : *dropped)
            arriving.append(records::arrivingRecord(record.toMap(), local));
        insertRecords_atRow(arriving, g);
        return true;
    }
    if (data.hasFormat(PLMPasteboardTypeBinderUUID) && m_document->containsSourceOfDrag(info)) {
        const QStringList uuids = uuidsFromData(data.data(PLMPasteboardTypeBinderUUID));
        QVariantList arriving;
        // UUIDs without an item in this project are left out; if none remains, the drop is
        // refused.
        for (const QString& uuid : uuids)
            if (m_document->binderDocumentForUniqueID(uuid))
                arriving.append(records::internalRecord(uuid));
        if (arriving.isEmpty())
            return false;
        insertRecords_atRow(arriving, g);
        if (m_item)
            for (const QString& uuid : uuids)
                m_document->addBackLinkBookmark(m_document->binderDocumentForUniqueID(uuid), m_item);
        return true;
    }
    if (hasFileURLs(data)) {
        // A relative path needs a project path to start from, so without one the full URL is
        // stored even with the keys held.
        const bool relative = isRelativeFileDrop(info.modifierFlags) && !m_document->projectPath().isEmpty();
        QVariantList arriving;
        for (const QUrl& url : fileURLs(data)) {
            const QString path = url.toLocalFile();
            arriving.append(records::externalRecord(QFileInfo(path).fileName(),
                relative ? records::projectRelativeURLString(path, m_document->projectPath())
                         : url.toString(QUrl::FullyEncoded)));
        }
        insertRecords_atRow(arriving, g);
        return true;
    }
    if (const std::optional<QUrl> url = firstURL(data)) {
        const QString text = url->toString();
        if (!JXURLAdditions::commentUniqueID(text).isEmpty())
            return false;
        // A dropped item link becomes an internal bookmark with a back link, unlike a pasted one,
        // which stays external.
        insertURL_atRow(*url, pageTitle(data), g, true);
        return true;
    }
    if (data.hasFormat(PLMPasteboardTypeDocBookmarkURL)) {
        const std::optional<QVariant> payload = platform::readPropertyList(data.data(PLMPasteboardTypeDocBookmarkURL));
        if (!payload || payload->metaType().id() != QMetaType::QVariantMap)
            return false;
        const QVariantMap map = payload->toMap();
        const QString urlString = map.value(PLMBookmarkURLStringKey).toString();
        if (urlString.isEmpty())
            return false;
        QString title = map.value(PLMBookmarkTitleKey).toString();
        if (title.isEmpty())
            title = QStringLiteral("Untitled Document");
        const QVariantMap record = records::externalRecord(title, urlString);
        insertObject_atArrangedObjectIndex(record, g);
        // Looked up by value, as the record may not stand at row g after the insertion.
        const qsizetype shown = arrangedObjects().indexOf(QVariant(record));
        if (shown >= 0)
            selectRowIndexesWithSelectActionIfNecessary({shown});
        return true;
    }
    return false;
}

// --- Copy and paste --------------------------------------------------------------------------------------------------

bool PLMBookmarksArrayController::canCopySelection() const
{
    return m_table && !m_table->selectedRowIndexes().isEmpty();
}

void PLMBookmarksArrayController::copySelection()
{
    if (!canCopySelection() || !m_document) {
        platform::beep();
        return;
    }
    QVariantList uuids;
    QVariantList copied;
    QStringList lines;
    const platform::IndexSet rows = m_table->selectedRowIndexes();
    for (const qsizetype row : rows) {
        const QVariantMap record = recordAtRow(row);
        if (records::isInternal(record)) {
            uuids.append(records::documentUUID(record));
            if (const PLMBinderDocumentPointer item = binderDocumentForBookmark(record)) {
                const QString title = m_document->displayTitleForBinderDocument(item);
                lines.append(title);
                copied.append(records::completedRecord(record, title, m_document->projectPath()));
            }
        } else {
            lines.append(records::urlString(record));
            copied.append(record);
        }
    }
    // Items without a title would otherwise leave blank lines: "A", "", "B" becomes two lines.
    lines.removeAll(QString());
    QString text = lines.join(QLatin1Char('\n'));
    std::optional<QUrl> url;
    // A single row also offers a link, and its text becomes the title where there is one. One web
    // bookmark titled "Site" gives the text "Site" plus its URL; two web bookmarks give their URLs
    // as two lines and no link.
    if (rows.count() == 1) {
        const QVariantMap record = recordAtRow(*rows.begin());
        if (records::isInternal(record)) {
            url = QUrl(itemLinkForUUID(records::documentUUID(record)));
            if (const PLMBinderDocumentPointer item = binderDocumentForBookmark(record))
                text = m_document->displayTitleForBinderDocument(item);
        } else {
            text = records::title(record).isEmpty() ? records::urlString(record) : records::title(record);
            url = URLForBookmark(record);
        }
    }
    auto data = std::make_unique<QMimeData>();
    // The project's identifier travels along so that pasting can tell a copy within the project
    // from one between projects.
    data->setData(PLMPasteboardTypeBookmarkCopyPaste,
        platform::writeBinaryPropertyList(QVariantMap {
            {QStringLiteral("DocumentID"), m_document->uniqueIdentifier()}, {QStringLiteral("Bookmarks"), copied}}));
    if (!uuids.isEmpty())
        data->setData(PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(uuids));
    if (!text.isEmpty())
        data->setText(text);
    if (url)
        data->setData(PLMPasteboardTypeURIList, url->toString(QUrl::FullyEncoded).toUtf8() + "\r\n");
    // The clipboard takes ownership of the data, hence the release.
    QApplication::clipboard()->setMimeData(data.release());
}

bool PLMBookmarksArrayController::canAcceptPaste() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return m_document && m_table && data
        && (data->hasFormat(PLMPasteboardTypeBookmarkCopyPaste) || data->hasUrls() || firstURL(*data).has_value());
}

void PLMBookmarksArrayController::acceptPaste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!m_document || !m_table || !data) {
        platform::beep();
        return;
    }
    const platform::IndexSet selected = m_table->selectedRowIndexes();
    // Pasting goes below the last selected row, or to the end without a selection: with rows 1 and
    // 3 selected, the new rows start at 4.
    const qsizetype row = selected.isEmpty() ? rowCount() : *selected.toList().crbegin() + 1;
    if (data->hasFormat(PLMPasteboardTypeBookmarkCopyPaste)) {
        const QByteArray bytes = data->data(PLMPasteboardTypeBookmarkCopyPaste);
        if (bytes.isEmpty())
            return;
        // The size is checked before parsing. Oversized, unreadable or wrongly typed data all end
        // as an empty map, thus as no records and a beep.
        const std::optional<QVariant> payload
            = bytes.size() > records::MaximumTransferredBytes ? std::nullopt : platform::readPropertyList(bytes);
        const QVariantMap map
            = payload && payload->metaType().id() == QMetaType::QVariantMap ? payload->toMap() : QVariantMap();
        const QVariantList pasted = records::validRecords(map.value(QStringLiteral("Bookmarks")));
        if (pasted.isEmpty()) {
            platform::beep();
            return;
        }
        const QVariant projectID = map.value(QStringLiteral("DocumentID"));
        // The type is checked as well, so a missing identifier never counts as this project: its
        // empty string form is not even compared.
        const bool local
            = projectID.metaType().id() == QMetaType::QString && projectID.toString() == m_document->uniqueIdentifier();
        QVariantList arriving;
        for (const QVariant& record : pasted)
            arriving.append(records::arrivingRecord(record.toMap(), local));
        insertRecords_atRow(arriving, row);
        return;
    }
    if (const std::optional<QUrl> url = firstURL(*data)) {
        // Passing false keeps a pasted item link as an external bookmark and adds no back link.
        insertURL_atRow(*url, pageTitle(*data), row, false);
        return;
    }
    platform::beep();
}

// The four table hooks below answer for this controller's own table only; for another view they do
// nothing or say no.
void PLMBookmarksArrayController::copySelectionFromTableView(JXTableView& view)
{
    if (&view == m_table.data())
        copySelection();
}

void PLMBookmarksArrayController::acceptPasteInTableView(JXTableView& view)
{
    if (&view == m_table.data())
        acceptPaste();
}

std::optional<bool> PLMBookmarksArrayController::tableViewCanCopySelection(JXTableView& view)
{
    return &view == m_table.data() && canCopySelection();
}

std::optional<bool> PLMBookmarksArrayController::tableViewCanAcceptPaste(JXTableView& view)
{
    return &view == m_table.data() && canAcceptPaste();
}
