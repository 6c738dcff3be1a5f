/*
 * Decides whether the mobile or the desktop binder leads a sync, and refills gaps in the mobile
 * data folder from the desktop's data. The decision first compares both flattened binders with
 * structure.cache, by sequence and then by indent level. If there is no cache or it gives a tie,
 * UUID sets and the item folders on disk decide. The indent helpers reduce a binder and the cache
 * text to the same form, UUID to depth, so that they can be compared. Recovery is separate and
 * driven by the keys of a checksums file.
 */
#include "PLMMobileSyncingController.h"

#include "framework/foundation/JXArrayExtensions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/PathUtilities.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Keeps the flattened order, which the sequence comparison depends on.
QStringList uniqueIDsOfItems(const PLMBinderDocumentList& items)
{
    QStringList uuids;
    uuids.reserve(items.size());
    for (const PLMBinderDocumentPointer& item : items)
        uuids.append(item->uniqueID());
    return uuids;
}

// The structure text without its bracketed dates (tabs and line feeds kept).
QString structureWithoutDates(const QString& text)
{
    QString result = text;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = result.indexOf(u'[', from);
        if (open < 0)
            break;
        const qsizetype close = result.indexOf(u']', open);
        if (close < 0)
            break;
        result.remove(open, close - open + 1);
        // The text after the bracket has moved up to this position, so the search goes on from
        // here. "A[x]" and a tabbed "B[y]" become "A" and a tabbed "B"; an unclosed bracket ends
        // the loop and stays.
        from = open;
    }
    return result;
}

// How many of the folders directly in the data folder the UUIDs name; hidden entries and packages skipped.
qsizetype countFoldersNamedIn(const QString& dataFolder, const QSet<QString>& uuids)
{
    qsizetype count = 0;
    // A missing data folder lists nothing and counts as 0.
    const QFileInfoList folders = QDir(dataFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        if (platform::isFilePackageAtPath(folder.filePath()))
            continue;
        if (uuids.contains(folder.fileName()))
            ++count;
    }
    return count;
}

// Copies as much as it can and returns false if anything failed. mkdir makes one level only, so
// the parent of the target must exist.
bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkdir(to) && !QFileInfo(to).isDir())
        return false;
    bool copied = true;
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isSymLink())
            continue;
        const QString target = QDir(to).filePath(entry.fileName());
        // The copy stands before "&& copied" so that it still runs after an earlier failure; the
        // other way round, the remaining entries would be skipped.
        copied = (entry.isDir() ? copyFolder(entry.filePath(), target)
                                : platform::copyRegularFile(entry.filePath(), target))
            && copied;
    }
    return copied;
}

} // namespace

PLMMobileSyncingController::IndentInfo PLMMobileSyncingController::indentInfoForBinderContents(
    const PLMBinderDocumentList& flattenedItems)
{
    IndentInfo info;
    // One is taken off so that the levels line up with the indents read from the structure text,
    // where a top-level line has 0.
    for (const PLMBinderDocumentPointer& item : flattenedItems)
        info.insert(item->uniqueID(), qint64(item->levelRelativeToAncestor(nullptr)) - 1);
    return info;
}

// Maps each line's key to its count of leading whitespace characters: two tabs followed by "AB[x]"
// give AB the value 2. Blank lines are skipped, and a repeated key keeps its last indent.
PLMMobileSyncingController::IndentInfo PLMMobileSyncingController::indentInfoForStructureString(
    const QString& structure)
{
    IndentInfo info;
    for (const QStringView line : QStringView(structure).split(u'\n')) {
        qsizetype start = 0;
        while (start < line.size() && line.at(start).isSpace())
            ++start;
        if (start == line.size())
            continue;
        const qsizetype open = line.indexOf(u'[', start);
        const QStringView key = open < 0 ? line.mid(start) : line.mid(start, open - start);
        info.insert(key.toString(), start);
    }
    return info;
}

// Counts keys that both sides have at different depths. With A:0, B:1, C:1 against A:0, B:2 the
// result is 1: B differs, and C is ignored because the second side lacks it.
qsizetype PLMMobileSyncingController::numberOfDifferencesBetweenIndentInfo_andIndentInfo(
    const IndentInfo& first, const IndentInfo& second)
{
    qsizetype differences = 0;
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        const auto other = second.constFind(it.key());
        if (other != second.cend() && other.value() != it.value())
            ++differences;
    }
    return differences;
}

// Returns 1 when the mobile binder leads and 0 when the desktop's does. Each test decides only on
// a clear difference, and a tie passes on to the next one.
int PLMMobileSyncingController::binderPriorityByFindingBestMatch() const
{
    const PLMBinderDocumentList mobile = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(
        m_mobileProjectInfo.value(PLMMobileBinderKey).value<PLMBinderDocumentList>());
    const PLMBinderDocumentList desktop = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(
        m_desktopProjectInfo.value(PLMMobileBinderKey).value<PLMBinderDocumentList>());
    const QStringList mobileUUIDs = uniqueIDsOfItems(mobile);
    const QStringList desktopUUIDs = uniqueIDsOfItems(desktop);

    const QString cachePath = QDir(mobileFolderPath()).filePath(QStringLiteral("structure.cache"));
    const std::optional<QByteArray> cache
        = QFileInfo::exists(cachePath) ? platform::readFileContents(cachePath) : std::nullopt;
    const QString cacheText = cache ? QString::fromUtf8(*cache) : QString();
    if (!cacheText.isEmpty()) {
        // The binder that still looks like the last sync's has been reorganised less, so the other one leads.
        const QString structure = structureWithoutDates(cacheText);
        // Without tabs each line is a bare key that can be compared with a UUID. The tabbed text
        // is kept for the indent test below.
        QString untabbed = structure;
        untabbed.remove(u'\t');
        const QStringList cacheLines = untabbed.split(u'\n', Qt::SkipEmptyParts);
        // Three lines or fewer are not compared by sequence and go straight to the indent test.
        if (cacheLines.size() > 3) {
            qsizetype mobileInOrder = 0;
            qsizetype desktopInOrder = 0;
            const qsizetype mobileMatched
                = JXArrayExtensions::numberOfMatchingSequencesWithArray_numberOfSequencesInOrder(
                    cacheLines, mobileUUIDs, &mobileInOrder);
            const qsizetype desktopMatched
                = JXArrayExtensions::numberOfMatchingSequencesWithArray_numberOfSequencesInOrder(
                    cacheLines, desktopUUIDs, &desktopInOrder);
            // With 5 matches for mobile and 3 for desktop, the desktop has moved further from the
            // cache, so it leads. The in-order counts matter only when the matches are equal.
            if (desktopMatched < mobileMatched)
                return 0;
            if (desktopMatched > mobileMatched)
                return 1;
            if (desktopInOrder < mobileInOrder)
                return 0;
            if (desktopInOrder > mobileInOrder)
                return 1;
        }
        const IndentInfo cached = indentInfoForStructureString(structure);
        const qsizetype mobileDifferences
            = numberOfDifferencesBetweenIndentInfo_andIndentInfo(cached, indentInfoForBinderContents(mobile));
        const qsizetype desktopDifferences
            = numberOfDifferencesBetweenIndentInfo_andIndentInfo(cached, indentInfoForBinderContents(desktop));
        // Here a higher number means more change, so the comparison runs the other way from the
        // match counts: 4 desktop differences against 1 mobile give 0.
        if (desktopDifferences > mobileDifferences)
            return 0;
        if (desktopDifferences < mobileDifferences)
            return 1;
    }

    const QSet<QString> mobileSet(mobileUUIDs.cbegin(), mobileUUIDs.cend());
    // When the mobile binder knows every desktop item, it leads. This also holds for an empty
    // desktop binder.
    if (std::all_of(desktopUUIDs.cbegin(), desktopUUIDs.cend(),
            [&mobileSet](const QString& uuid) { return mobileSet.contains(uuid); }))
        return 1;
    const QSet<QString> desktopSet(desktopUUIDs.cbegin(), desktopUUIDs.cend());
    // Both data folders are counted for each binder, so an item with a folder in both adds 2.
    const qsizetype mobileKnown = countFoldersNamedIn(mobileDataFolderPath(), mobileSet)
        + countFoldersNamedIn(desktopDataFolderPath(), mobileSet);
    const qsizetype desktopKnown = countFoldersNamedIn(mobileDataFolderPath(), desktopSet)
        + countFoldersNamedIn(desktopDataFolderPath(), desktopSet);
    // A tie goes to the mobile binder.
    return mobileKnown >= desktopKnown ? 1 : 0;
}

// Copies files that the checksums file lists but the mobile folder lacks, where the desktop has
// them. Without a checksums UUID in the mobile info, or without a readable listing, it does
// nothing.
void PLMMobileSyncingController::recoverMissingMobileFilesFromDesktopData()
{
    if (m_mobileProjectInfo.value(PLMMobileChecksumsUUIDKey).toString().isEmpty())
        return;
    QString checksumsPath = checksumsFilePath();
    if (checksumsPath.isEmpty() || !QFileInfo::exists(checksumsPath)) {
        // Sorted newest first, so the first entry is the latest checksums file.
        const auto present = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
            QStringLiteral("checksums"), mobileDataFolderPath(), false);
        if (!present || present->isEmpty())
            return;
        checksumsPath = present->first();
    }
    const std::optional<QVariantMap> checksums = checksumInfoForChecksumsFile(checksumsPath);
    if (!checksums || checksums->isEmpty())
        return;
    const QDir mobile(mobileDataFolderPath());
    const QDir desktop(desktopDataFolderPath());
    // Folder keys first, so that a missing item folder is copied whole before its files are looked at.
    QStringList keys = checksums->keys();
    std::stable_partition(keys.begin(), keys.end(), [](const QString& key) { return !key.contains(u'/'); });
    for (const QString& key : std::as_const(keys)) {
        // The key is joined to both data paths below, so one that fails the check must not get
        // that far.
        if (!isAcceptableMobileDataKey(key)) {
            qWarning().noquote() << "PLMMobileSyncingController: ignored the checksums key" << key;
            continue;
        }
        const QString mobilePath = mobile.filePath(key);
        // What is already there is kept, even if its content does not fit the checksum. File keys
        // of a folder just copied whole usually end here too.
        if (QFileInfo::exists(mobilePath))
            continue;
        const QFileInfo desktopFile(desktop.filePath(key));
        // exists() follows links, hence the separate link test.
        if (!desktopFile.exists() || desktopFile.isSymLink())
            continue;
        const QString holder = QFileInfo(mobilePath).path();
        // One level is enough for a key such as "AB/notes", whose holder AB lies directly in the
        // data folder.
        if (!QFileInfo(holder).isDir() && !QDir().mkdir(holder))
            continue;
        if (desktopFile.isDir())
            copyFolder(desktopFile.filePath(), mobilePath);
        else
            platform::copyRegularFile(desktopFile.filePath(), mobilePath);
    }
}
