/*
 * Builds the rows of the Snapshots Manager from a project's snapshot folders, searches them and
 * keeps them in step with renames, deletions and rereads. Two structures are kept side by side: a
 * hash of records by item UUID, and a flat row list in which an item's row is followed by its
 * snapshots' rows. The two meet through the UUID and the snapshot date, so records are put in the
 * hash before rows are made from them. Row numbers taken or returned here are places in the flat
 * list and go stale when rows are inserted or removed.
 */
#include "app/snapshots/PLMSnapshotsManagerList.h"

#include "app/ports/PLMSnapshotStorePort.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/find/JXDateSearch.h"
#include "platform/foundation/RegularExpression.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Sort entry used while loading: groups are ordered by the display title, but the row shows the
// plain title.
struct Group {
    QString uuid;
    QString displayTitle;
    QString title;
};

bool containsIgnoringCase(const QString& text, const QString& part)
{
    return text.contains(part, Qt::CaseInsensitive);
}

} // namespace

std::optional<PLMSnapshotsManagerList> PLMSnapshotsManagerList::load(PLMSnapshotStorePort& store, const Step& step)
{
    const QString projectPath = store.projectPath();
    QStringList uuids;
    if (!projectPath.isEmpty()) {
        const QDir folder(QDir(projectPath).filePath(QStringLiteral("Snapshots")));
        // Item folders only; hidden entries and plain files are skipped.
        const QFileInfoList entries = folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (step && !step(0, 0))
                return std::nullopt;
            // "ABC.snapshots" gives the UUID "ABC"; the suffix is compared in lower case, so
            // ".Snapshots" is taken too.
            if (entry.isDir() && entry.suffix().toLower() == QLatin1String("snapshots"))
                uuids.append(entry.completeBaseName());
        }
    }
    PLMSnapshotsManagerList list;
    QList<Group> groups;
    for (int index = 0; index < uuids.size(); ++index) {
        // The folder was listed first so that the total is known here: with 3 items the step sees
        // 1 of 3, 2 of 3 and 3 of 3, each before the item is read.
        if (step && !step(index + 1, int(uuids.size())))
            return std::nullopt;
        const PLMSnapshotStorePort::Item item = store.binderDocumentForUniqueID(uuids[index]);
        // Folders whose item the store cannot find, and items without records, get no group.
        if (!item)
            continue;
        const PLMSnapshotList snapshots
            = store.snapshotsAtPath_loadTextLazily(store.pathOfSnapshotsArchiveForBinderDocument(item), true);
        if (snapshots.isEmpty())
            continue;
        list.m_snapshotsByDocument.insert(uuids[index], snapshots);
        groups.append({uuids[index], store.displayTitleForBinderDocument(item), store.titleOfBinderDocument(item)});
    }
    // The comparison is by character code, so "Zebra" comes before "apple"; equal titles keep the
    // folder's name order.
    std::stable_sort(groups.begin(), groups.end(),
        [](const Group& a, const Group& b) { return a.displayTitle.compare(b.displayTitle) < 0; });
    for (const Group& group : groups)
        list.appendGroup(store, group.uuid, group.title);
    return list;
}

QList<PLMSnapshotsManagerRow> PLMSnapshotsManagerList::rowsForItem(PLMSnapshotStorePort& store, const QString& uuid)
{
    QList<PLMSnapshotsManagerRow> rows;
    const PLMSnapshotList& snapshots = m_snapshotsByDocument.value(uuid);
    const PLMSnapshotSearchStringsTable strings
        = store.snapshotSearchIndexStringsForBinderDocument(store.binderDocumentForUniqueID(uuid));
    for (const PLMSnapshot& snapshot : snapshots) {
        // A row is tied to its record by the date, so a record without a valid date could not be
        // told apart and gets no row.
        if (!snapshot.date.isValid())
            continue;
        PLMSnapshotsManagerRow row;
        row.uuid = uuid;
        row.isSnapshot = true;
        row.date = snapshot.date;
        // The day is taken in local time, so that a date search matches the day on the user's
        // calendar.
        const QDate day = snapshot.date.toLocalTime().date();
        row.searchInfo
            = {{JXDateSearchYearKey, day.year()}, {JXDateSearchMonthKey, day.month()}, {JXDateSearchDayKey, day.day()}};
        const PLMSnapshotSearchStrings found = strings.value(snapshot.date);
        row.textString = found.text.isNull() ? QStringLiteral("") : found.text;
        row.commentsString = found.comments.isNull() ? QStringLiteral("") : found.comments;
        rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(),
        [](const PLMSnapshotsManagerRow& a, const PLMSnapshotsManagerRow& b) { return a.date > b.date; });
    return rows;
}

void PLMSnapshotsManagerList::appendGroup(PLMSnapshotStorePort& store, const QString& uuid, const QString& title)
{
    PLMSnapshotsManagerRow itemRow;
    itemRow.uuid = uuid;
    itemRow.title = title;
    m_rows.append(itemRow);
    m_rows.append(rowsForItem(store, uuid));
}

PLMSnapshotList* PLMSnapshotsManagerList::snapshotsOfItem(const QString& uuid)
{
    const auto it = m_snapshotsByDocument.find(uuid);
    return it == m_snapshotsByDocument.end() ? nullptr : &*it;
}

// Answers a pointer into the hash, so it holds only until that item's records are replaced or
// removed. Item rows answer null, as do snapshots whose record is gone.
PLMSnapshot* PLMSnapshotsManagerList::snapshotForRow(const PLMSnapshotsManagerRow& row)
{
    PLMSnapshotList* snapshots = row.isSnapshot ? snapshotsOfItem(row.uuid) : nullptr;
    if (!snapshots)
        return nullptr;
    const auto it = std::find_if(
        snapshots->begin(), snapshots->end(), [&](const PLMSnapshot& snapshot) { return snapshot.date == row.date; });
    return it == snapshots->end() ? nullptr : &*it;
}

QString PLMSnapshotsManagerList::titleOfRow(const PLMSnapshotsManagerRow& row) const
{
    if (!row.isSnapshot)
        return row.title;
    for (const PLMSnapshot& snapshot : m_snapshotsByDocument.value(row.uuid)) {
        if (snapshot.date == row.date)
            return snapshot.title;
    }
    return QString();
}

// Walks the rows once. An item row is held back until the next item row or the end, when flush
// inserts it at the place noted before its snapshots. With rows 0 item, 1 and 2 snapshots, 3 item,
// 4 snapshot, and a match only on row 2, the results go from [2] to [0, 2] at row 3, and item 3 is
// dropped.
QList<int> PLMSnapshotsManagerList::search(const QString& text, const QDateTime& now) const
{
    QList<int> results;
    if (text.isEmpty()) {
        for (int index = 0; index < m_rows.size(); ++index)
            results.append(index);
        return results;
    }
    QVariantMap dateInformation;
    QDateTime searchDate;
    const int dateType = JXDateSearchTypeForString(text, &dateInformation, &searchDate, now);
    const platform::RegularExpression expression(text, platform::RegularExpression::CaseInsensitive);
    const auto found = [&](const QString& string) {
        return expression.isValid() && !string.isEmpty() && !expression.matchesInString(string).isEmpty();
    };
    // An item row goes in before its first matching snapshot, or at its place when it matched itself.
    int pendingItem = -1;
    qsizetype pendingPosition = 0;
    bool pendingMatched = false;
    bool itemMatched = false;
    const auto flush = [&] {
        if (pendingItem >= 0 && pendingMatched)
            results.insert(pendingPosition, pendingItem);
    };
    for (int index = 0; index < m_rows.size(); ++index) {
        const PLMSnapshotsManagerRow& row = m_rows[index];
        if (!row.isSnapshot) {
            flush();
            itemMatched = !row.title.isEmpty() && (containsIgnoringCase(row.title, text) || found(row.title));
            pendingItem = index;
            pendingPosition = results.size();
            pendingMatched = itemMatched;
            continue;
        }
        const QString title = titleOfRow(row);
        const bool matches = itemMatched || containsIgnoringCase(title, text)
            || containsIgnoringCase(row.textString, text) || containsIgnoringCase(row.commentsString, text)
            || (dateType > 0 && JXDateSearchMatch(dateType, dateInformation, searchDate, &row.searchInfo, row.date))
            || found(title) || found(row.textString) || found(row.commentsString);
        if (matches) {
            results.append(index);
            pendingMatched = true;
        }
    }
    flush();
    return results;
}

void PLMSnapshotsManagerList::reloadItem(PLMSnapshotStorePort& store, const QString& uuid)
{
    const PLMSnapshotStorePort::Item item = store.binderDocumentForUniqueID(uuid);
    if (!item || !m_snapshotsByDocument.contains(uuid))
        return;
    m_snapshotsByDocument.insert(
        uuid, store.snapshotsAtPath_loadTextLazily(store.pathOfSnapshotsArchiveForBinderDocument(item), true));
    const auto first = std::find_if(m_rows.begin(), m_rows.end(),
        [&](const PLMSnapshotsManagerRow& row) { return row.uuid == uuid && !row.isSnapshot; });
    if (first == m_rows.end())
        return;
    // With the item's row at 4 and its snapshots at 5 to 7, start is 5 and end becomes 8: three
    // rows go and the new ones are put in from 5. The item's row stays even when no records are
    // left.
    const qsizetype start = first - m_rows.begin() + 1;
    qsizetype end = start;
    while (end < m_rows.size() && m_rows[end].isSnapshot && m_rows[end].uuid == uuid)
        ++end;
    m_rows.remove(start, end - start);
    const QList<PLMSnapshotsManagerRow> rows = rowsForItem(store, uuid);
    for (qsizetype index = 0; index < rows.size(); ++index)
        m_rows.insert(start + index, rows[index]);
}

// The emptied record list stays in the hash, because the caller asks for it to tell whether the
// item's folder must be rewritten or removed.
QStringList PLMSnapshotsManagerList::removeRows(const QList<int>& rows)
{
    QStringList touched;
    QList<int> removed;
    for (int index : rows) {
        if (index < 0 || index >= m_rows.size() || !m_rows[index].isSnapshot)
            continue;
        const PLMSnapshotsManagerRow& row = m_rows[index];
        if (PLMSnapshotList* snapshots = snapshotsOfItem(row.uuid)) {
            snapshots->removeIf([&](const PLMSnapshot& snapshot) { return snapshot.date == row.date; });
            if (!touched.contains(row.uuid))
                touched.append(row.uuid);
        }
        removed.append(index);
    }
    // Items left without snapshots lose their rows too.
    for (int index = 0; index < m_rows.size(); ++index) {
        const PLMSnapshotsManagerRow& row = m_rows[index];
        if (!row.isSnapshot && touched.contains(row.uuid) && snapshotsOfItem(row.uuid)->isEmpty())
            removed.append(index);
    }
    // Sorting and dropping duplicates lets the rows go from the back, so that earlier numbers stay
    // right: for 1 and 2 with their item at 0, rows 2, 1 and 0 are removed in that order.
    std::sort(removed.begin(), removed.end());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    for (auto it = removed.crbegin(); it != removed.crend(); ++it)
        m_rows.removeAt(*it);
    return touched;
}

// The row keeps its place; sorting by display title happens only in load.
void PLMSnapshotsManagerList::setItemTitle(const QString& uuid, const QString& title)
{
    for (PLMSnapshotsManagerRow& row : m_rows) {
        if (!row.isSnapshot && row.uuid == uuid)
            row.title = title;
    }
}
