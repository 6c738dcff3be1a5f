/*
 * Builds, reads, compares and converts bookmark records, which are plain variant maps. The
 * presence of the UUID key, not its value, makes a record an item's bookmark, and many functions
 * branch on that first. On the way out, completedRecord adds a title and a link, and recordsData
 * serialises the list; on the way in, recordsFromData and validRecords filter the data, and
 * arrivingRecord adapts a record to the receiving project. The last functions choose where a
 * double-click opens an item and which URLs open unasked.
 */
#include "app/itemviews/PLMBookmarkRecords.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectBookmarksPort.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFileInfo>

namespace PLMBookmarkRecords {

// Title and URL are present but empty, so two records made here for one UUID are equal as maps.
// The bookmarks list relies on that to find a new record's row by value.
QVariantMap internalRecord(const QString& uuid)
{
    return {{PLMBookmarkDocumentUUIDKey, uuid}, {PLMBookmarkTitleKey, QString()}, {PLMBookmarkURLStringKey, QString()}};
}

QVariantMap externalRecord(const QString& title, const QString& urlString)
{
    return {{PLMBookmarkTitleKey, title}, {PLMBookmarkURLStringKey, urlString}};
}

bool isInternal(const QVariantMap& record)
{
    return record.contains(PLMBookmarkDocumentUUIDKey);
}

QString documentUUID(const QVariantMap& record)
{
    return record.value(PLMBookmarkDocumentUUIDKey).toString();
}

QString title(const QVariantMap& record)
{
    return record.value(PLMBookmarkTitleKey).toString();
}

QString urlString(const QVariantMap& record)
{
    return record.value(PLMBookmarkURLStringKey).toString();
}

bool recordsMatch(const QVariantMap& a, const QVariantMap& b)
{
    // An item's bookmark and an outside one never match. Two item bookmarks are compared by UUID
    // alone, so differing titles or links don't matter.
    if (isInternal(a) || isInternal(b))
        return isInternal(a) && isInternal(b) && documentUUID(a) == documentUUID(b);
    if (!a.contains(PLMBookmarkURLStringKey) || !b.contains(PLMBookmarkURLStringKey) || urlString(a) != urlString(b))
        return false;
    // Both URLs are equal here. If they are empty, two blank records match, but one titled "A"
    // matches neither a blank record nor another titled "A".
    return !urlString(a).isEmpty() || (title(a).isEmpty() && title(b).isEmpty());
}

QString itemLink(const QString& projectPath, const QString& uuid)
{
    return ItemLinkPrefix + JXStringUtilities::percentEscapedURLString(projectPath) + QStringLiteral("?id=") + uuid;
}

namespace {

QString projectFolder(const QString& projectPath)
{
    return QFileInfo(projectPath).path();
}

QString projectRelativePath(const QString& string, const QString& projectPath)
{
    return QDir::cleanPath(projectFolder(projectPath) + QLatin1Char('/') + string.mid(ProjectRelativePrefix.size()));
}

std::optional<QUrl> urlFromString(const QString& string)
{
    const QUrl url(string, QUrl::StrictMode);
    // A bare "notes.txt" parses as a valid relative QUrl, so the scheme has to be checked as well.
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

std::optional<QUrl> resolvedURL(const QVariantMap& record, const QString& projectPath)
{
    const QString string = urlString(record);
    // A record with a UUID gives no URL even after completedRecord has put an item link into it.
    if (isInternal(record) || string.isEmpty())
        return std::nullopt;
    if (string.startsWith(ProjectRelativePrefix)) {
        if (projectPath.isEmpty())
            return std::nullopt;
        return QUrl::fromLocalFile(projectRelativePath(string, projectPath));
    }
    return urlFromString(string);
}

QString path(const QVariantMap& record, const QString& projectPath)
{
    const QString string = urlString(record);
    if (isInternal(record) || string.isEmpty())
        return QString();
    if (string.startsWith(ItemLinkPrefix)) {
        const std::optional<QUrl> url = urlFromString(JXStringUtilities::percentEscapedURLString(string));
        return url ? url->path(QUrl::FullyDecoded) : QString();
    }
    if (string.startsWith(ProjectRelativePrefix))
        return projectPath.isEmpty() ? QString() : projectRelativePath(string, projectPath);
    const std::optional<QUrl> url = urlFromString(string);
    return url && url->isLocalFile() ? url->toLocalFile() : (url ? url->path(QUrl::FullyDecoded) : QString());
}

QString projectRelativeURLString(const QString& filePath, const QString& projectPath)
{
    return ProjectRelativePrefix + QDir(projectFolder(projectPath)).relativeFilePath(filePath);
}

QVariantMap completedRecord(const QVariantMap& record, const QString& displayTitle, const QString& projectPath)
{
    QVariantMap completed = record;
    completed.insert(PLMBookmarkTitleKey, displayTitle);
    completed.insert(PLMBookmarkURLStringKey, itemLink(projectPath, documentUUID(record)));
    return completed;
}

QVariantMap arrivingRecord(const QVariantMap& record, bool fromThisProject)
{
    if (!isInternal(record))
        return record;
    // Stored title and link are dropped, because inside its own project the item is looked up by
    // UUID.
    if (fromThisProject)
        return internalRecord(documentUUID(record));
    if (!urlString(record).isEmpty())
        return externalRecord(title(record), urlString(record));
    return record;
}

QByteArray recordsData(const QVariantList& records)
{
    return platform::writeBinaryPropertyList(records);
}

QVariantList validRecords(const QVariant& list)
{
    QVariantList records;
    if (list.metaType().id() != QMetaType::QVariantList)
        return records;
    for (const QVariant& entry : list.toList()) {
        // The limit counts accepted records, so skipped entries don't use it up.
        if (records.size() >= MaximumTransferredRecords)
            break;
        if (entry.metaType().id() != QMetaType::QVariantMap)
            continue;
        QVariantMap record;
        bool valid = true;
        const QVariantMap map = entry.toMap();
        for (const QString& key : {PLMBookmarkDocumentUUIDKey, PLMBookmarkTitleKey, PLMBookmarkURLStringKey}) {
            if (!map.contains(key))
                continue;
            // One known key with a value that is not a string discards the whole entry. Unknown
            // keys are simply not copied.
            if (map.value(key).metaType().id() != QMetaType::QString) {
                valid = false;
                break;
            }
            record.insert(key, map.value(key).toString());
        }
        if (!valid || record.isEmpty())
            continue;
        // Outside records get both keys, empty if need be, because recordsMatch refuses a record
        // that lacks the URL key.
        if (!isInternal(record)) {
            record.insert(PLMBookmarkTitleKey, title(record));
            record.insert(PLMBookmarkURLStringKey, urlString(record));
        }
        records.append(record);
    }
    return records;
}

std::optional<QVariantList> recordsFromData(const QByteArray& data)
{
    // The size is checked before parsing, which bounds the parser's work. A proper list without
    // one usable record gives an empty list, not nullopt.
    if (data.isEmpty() || data.size() > MaximumTransferredBytes)
        return std::nullopt;
    const std::optional<QVariant> list = platform::readPropertyList(data);
    if (!list || list->metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    return validRecords(*list);
}

QString titleForURL(const QUrl& url, const QString& pageTitle)
{
    if (url.isLocalFile())
        return QFileInfo(url.toLocalFile()).fileName();
    if (url.toString().startsWith(ItemLinkPrefix))
        return QStringLiteral("External Document");
    return pageTitle.isEmpty() ? QStringLiteral("Link") : pageTitle;
}

QString pageTitleFromMozURL(const QByteArray& data)
{
    if (data.size() < 2 || data.size() > MaximumTransferredBytes)
        return QString();
    // A zero second byte in data of even length is taken as UTF-16 with the low byte first, as in
    // "h" stored as 68 00; anything else is read as UTF-8.
    const QString text = data.size() % 2 == 0 && data.at(1) == '\0'
        ? QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2)
        : QString::fromUtf8(data);
    const QStringList lines = text.split(QLatin1Char('\n'));
    return lines.size() > 1 ? lines.at(1).trimmed() : QString();
}

qint64 effectiveOpenMode(qint64 preference, bool command, bool option)
{
    // Command always moves away from the preferred place; Option picks the remaining one.
    static const qint64 table[4][3] = {{0, 1, 2}, {1, 2, 0}, {2, 1, 0}, {3, 2, 0}};
    // A preference outside the table comes back unchanged, and openItemAsDoubleClickPrefers then
    // falls to its default case, the quick reference panel.
    if (preference < 0 || preference > 3)
        return preference;
    // Command wins when both keys are down. Preference 1 gives 1 plain, 2 with Command and 0 with
    // Option.
    return table[preference][command ? 1 : (option ? 2 : 0)];
}

void openItemAsDoubleClickPrefers(PLMProjectBookmarksPort& document, const std::shared_ptr<PLMBinderDocument>& item,
    Qt::KeyboardModifiers modifiers, OtherEditorOpening otherEditor)
{
    const qint64 mode
        = effectiveOpenMode(platform::UserDefaults::standard().integerForKey(PLMBookmarksDoubleClickOpenMode),
            modifiers & Qt::ControlModifier, modifiers & Qt::AltModifier);
    if (document.isFullScreen()) {
        // The composition window needs mode 0 after the modifiers: with preference 0, a Ctrl
        // double-click gives mode 1, so even a text opens in a panel.
        if (mode == 0 && item->isTextType())
            document.showBinderDocumentsInCompositionWindow({item});
        else
            document.showQuickReferencePanelsForBinderDocuments({item});
        return;
    }
    switch (mode) {
    case 3:
        document.openBinderDocumentOnCopyholder(item, PLMProjectBookmarksPort::Editor::Current);
        break;
    case 1:
        if (otherEditor == OtherEditorOpening::KeepingItsLock)
            document.showBinderDocumentsInOtherEditorKeepingItsLock({item});
        else if (!document.openBinderDocumentsInEditor({item}, PLMProjectBookmarksPort::Editor::Other))
            document.showQuickReferencePanelsForBinderDocuments({item});
        break;
    case 0:
        document.goToBinderDocumentInCurrentEditor(item);
        break;
    default:
        document.showQuickReferencePanelsForBinderDocuments({item});
        break;
    }
}

bool opensWithoutAsking(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")
        || scheme == QLatin1String("x-plumener-item"))
        return true;
    if (!url.isLocalFile())
        return false;
    // A program or a desktop entry runs something rather than showing a file: the writer decides.
    const QFileInfo file(url.toLocalFile());
    // Tested before the executable bit, since a desktop entry may lack that bit.
    if (file.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return false;
    // Folders usually carry the executable bit as their search permission, so they are accepted
    // before it is looked at.
    return file.isDir() || !file.isExecutable();
}

} // namespace PLMBookmarkRecords
