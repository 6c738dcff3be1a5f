// The converter's rewriting of previous-format item numbers into UUIDs: bookmarks, item and collection
// references, links in texts and snapshots, snapshot folder names, the per-item data folders and the outside
// folder sync files.

#include "PLMOldFileFormatConverter.h"

#include "app/legacy/PLMLegacyProjectPackage.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/projectfiles/PLMFolderSyncFileTypes.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXXMLDictionaryEncoder.h"
#include "framework/foundation/JXXMLValues.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace plmlegacyidentifiers {

// The keys of a bookmark dictionary as the methods below read and write them. An item is named by
// BinderID before conversion and by DocumentUUID after it, while Description is an alternative key
// for the title that is folded into Title.
const QString DocumentUUIDKey = QStringLiteral("DocumentUUID");
const QString BinderIDKey = QStringLiteral("BinderID");
const QString TitleKey = QStringLiteral("Title");
const QString DescriptionKey = QStringLiteral("Description");
const QString URLStringKey = QStringLiteral("URLString");

// A bookmark that points at an item through its UUID alone. The URL and title keys are present but
// empty, so code that looks them up finds a string rather than a missing key.
QVariantMap documentBookmark(const QString& uuid)
{
    return {{DocumentUUIDKey, uuid}, {URLStringKey, QString()}, {TitleKey, QString()}};
}

// A whole decimal number, without sign or spaces; nothing for anything else.
std::optional<qint64> decimalNumber(const QString& text)
{
    // Eighteen digits is the longest run that fits a qint64 whatever the digits are, so the
    // conversion at the end cannot overflow. Leading zeros are accepted: "0012" gives 12.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    // Characters are compared with ASCII digits only, so digits of other scripts, a minus sign or
    // a UUID make the text count as no number. Callers rely on this to tell numbered names and
    // keys from others.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return text.toLongLong();
}

// The number of a value stored as a number or as its text; nothing for other values.
std::optional<qint64> numberValue(const QVariant& value)
{
    // Values read from property lists and XML can arrive in different types for the same number,
    // so each type is reduced to one form here. A fractional value loses its fraction: 12.7 gives
    // 12.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return qint64(value.toDouble());
    case QMetaType::QString:
        return JXIntegerFromXMLStringValue(value.toString());
    default:
        return std::nullopt;
    }
}

// Joins the two ways a lookup can fail, no number and a number without an item, into one empty
// result. Callers can therefore pass on a parse result unchecked and test only once.
std::optional<QString> uuidForNumber(const PLMLegacyIDMap& map, const std::optional<qint64>& number)
{
    if (!number)
        return std::nullopt;
    const auto it = map.constFind(*number);
    if (it == map.cend())
        return std::nullopt;
    return *it;
}

// The item number of a numbered "plumlnk://" link, kept as a URL or as its text. A URL reads a number as the
// host of an address ("plumlnk://12" as "plumlnk://0.0.0.12"), which gives the number back.
std::optional<qint64> linkedNumber(const QVariant& value)
{
    // Values of other types turn into an empty string, which fails the prefix test below, so
    // dictionary links and missing values give no number.
    const QString text = value.metaType().id() == QMetaType::QUrl ? value.toUrl().toString()
        : value.metaType().id() == QMetaType::QString             ? value.toString()
                                                                  : QString();
    if (!text.startsWith(PLMPlumenerLinkURLPrefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QString identifier = text.mid(PLMPlumenerLinkURLPrefix.size());
    static const QRegularExpression address(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    if (const QRegularExpressionMatch match = address.match(identifier); match.hasMatch()) {
        qint64 number = 0;
        for (int part = 1; part <= 4; ++part)
            number = number * 256 + match.captured(part).toLongLong();
        return number;
    }
    // A link that already holds a UUID is not all digits and gives nothing here, so links that
    // were converted before are left alone by the callers.
    return decimalNumber(identifier);
}

// Freeform card positions keyed by item: keys that are item numbers take the item's UUID (dropped when
// there is none), any other key stays.
QVariantMap cardInfoWithUUIDKeys(const QVariantMap& info, const PLMLegacyIDMap& map)
{
    // The result is built as a new map because the keys themselves change. With 12 mapped to U,
    // {"12": a, "99": b, "x": c} becomes {U: a, "x": c} when 99 has no item.
    QVariantMap converted;
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        if (const std::optional<qint64> number = decimalNumber(it.key())) {
            if (const std::optional<QString> uuid = uuidForNumber(map, number))
                converted.insert(*uuid, it.value());
        } else {
            converted.insert(it.key(), it.value());
        }
    }
    return converted;
}

// Keeps the order of the numbers, and leaves out those without an item, so the result can be
// shorter than the input. A number listed twice gives its UUID twice.
QStringList uuidsForNumbers(const QList<qint64>& numbers, const PLMLegacyIDMap& map)
{
    QStringList uuids;
    for (const qint64 number : numbers) {
        if (const auto it = map.constFind(number); it != map.cend())
            uuids.append(*it);
    }
    return uuids;
}

// A link in a received package may lead anywhere on this machine: it is dropped, never carried over or
// written through.
bool dropIfLink(const QString& path)
{
    if (!QFileInfo(path).isSymLink())
        return false;
    // Removes the link itself and not what it points to. The caller is told that the entry was a
    // link even if the removal fails, so it skips the entry in either case.
    QFile::remove(path);
    return true;
}

bool moveEntry(const QString& source, const QString& destination)
{
    // A link to a folder also reports itself as a folder, hence the second test, which sends it
    // down the file branch. Neither branch replaces an existing file at the destination: the
    // rename fails and the result is false.
    return QFileInfo(source).isDir() && !QFileInfo(source).isSymLink() ? QDir().rename(source, destination)
                                                                       : QFile::rename(source, destination);
}

// The entries directly in the folder, hidden ones included, in name order.
QStringList ownEntries(const QString& folder)
{
    // The names are collected before the caller starts, so it can rename or remove entries during
    // its loop without disturbing the listing.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace plmlegacyidentifiers

// Builds the table from old item number to UUID on which the other conversions depend. It covers
// the given items and their descendants, and needs items that still carry their old numbers. If
// two items share a number, the later one in the list wins.
PLMLegacyIDMap PLMOldFileFormatConverter::identifierMapForBinderContents(const PLMBinderDocumentList& items)
{
    PLMLegacyIDMap map;
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items)) {
        // Items made by the conversion have no number.
        if (item->legacyBinderID() >= 0)
            map.insert(item->legacyBinderID(), item->uniqueID());
    }
    return map;
}

// Merges three sources into one list, in this order: project notes, then references, then
// favourites. The set of bookmarked UUIDs is shared by the three loops, so an item met in an
// earlier source is not added again by a numbered reference or a favourite. Numbers without an
// item are dropped.
QVariantList
PLMOldFileFormatConverter::projectBookmarksByCombiningProjectReferences_withFavoriteIDs_projectNoteUUIDs_binderContents(
    const std::optional<QVariantList>& references, const std::optional<QList<qint64>>& favoriteIDs,
    const QStringList& projectNoteUUIDs, const PLMBinderDocumentList& items) const
{
    if ((!references || references->isEmpty()) && (!favoriteIDs || favoriteIDs->isEmpty()) && items.isEmpty()
        && projectNoteUUIDs.isEmpty())
        return {};
    const PLMLegacyIDMap map = identifierMapForBinderContents(items);
    QVariantList result;
    QSet<QString> bookmarked;
    for (const QString& uuid : projectNoteUUIDs) {
        // Guards against a UUID that occurs twice among the project notes themselves.
        if (bookmarked.contains(uuid))
            continue;
        result.append(plmlegacyidentifiers::documentBookmark(uuid));
        bookmarked.insert(uuid);
    }
    for (const QVariant& value : references.value_or(QVariantList())) {
        QVariantMap reference = value.toMap();
        // Description is used as the title only where no Title exists. Taking it out of the map
        // moves the text instead of storing it twice.
        if (!reference.contains(plmlegacyidentifiers::TitleKey)
            && reference.contains(plmlegacyidentifiers::DescriptionKey))
            reference.insert(plmlegacyidentifiers::TitleKey, reference.take(plmlegacyidentifiers::DescriptionKey));
        if (reference.contains(plmlegacyidentifiers::BinderIDKey)) {
            const std::optional<QString> uuid = plmlegacyidentifiers::uuidForNumber(
                map, plmlegacyidentifiers::numberValue(reference.value(plmlegacyidentifiers::BinderIDKey)));
            // With 5 mapped to U, a reference to 5 is skipped if U is already a project note.
            // Otherwise U is recorded here, and a favourite 5 is skipped later on.
            if (!uuid || bookmarked.contains(*uuid))
                continue;
            reference.remove(plmlegacyidentifiers::BinderIDKey);
            reference.insert(plmlegacyidentifiers::DocumentUUIDKey, *uuid);
            bookmarked.insert(*uuid);
        } else if (const QString uuid = reference.value(plmlegacyidentifiers::DocumentUUIDKey).toString();
                   !uuid.isEmpty()) {
            // A bookmark already naming its item still counts, so a favourite does not repeat it.
            bookmarked.insert(uuid);
        }
        // References that name no item, such as those holding just a URL, also arrive here and are
        // kept with their other keys unchanged.
        result.append(reference);
    }
    // Favourites come last because they carry nothing but a number. A reference to the same item
    // may have a title of its own, and that one should be the bookmark that stays.
    for (const qint64 number : favoriteIDs.value_or(QList<qint64>())) {
        const auto it = map.constFind(number);
        if (it == map.cend() || bookmarked.contains(*it))
            continue;
        result.append(plmlegacyidentifiers::documentBookmark(*it));
        bookmarked.insert(*it);
    }
    return result;
}

// Converts a bookmark list that is already in one piece, keeping its order. A numbered bookmark
// whose item is gone is dropped, and so is an entry that names neither an item nor a URL, since it
// leads nowhere.
QVariantList PLMOldFileFormatConverter::projectBookmarksConvertedToUseUUIDs_IDMap(
    const QVariantList& bookmarks, const PLMLegacyIDMap& map) const
{
    QVariantList result;
    for (const QVariant& value : bookmarks) {
        QVariantMap bookmark = value.toMap();
        // The number is looked up only where no UUID is present. A bookmark with both keys goes to
        // the second branch and keeps the UUID it has.
        if (bookmark.contains(plmlegacyidentifiers::BinderIDKey)
            && !bookmark.contains(plmlegacyidentifiers::DocumentUUIDKey)) {
            const std::optional<QString> uuid = plmlegacyidentifiers::uuidForNumber(
                map, plmlegacyidentifiers::numberValue(bookmark.value(plmlegacyidentifiers::BinderIDKey)));
            if (!uuid)
                continue;
            bookmark.remove(plmlegacyidentifiers::BinderIDKey);
            bookmark.insert(plmlegacyidentifiers::DocumentUUIDKey, *uuid);
            result.append(bookmark);
        } else if (bookmark.contains(plmlegacyidentifiers::DocumentUUIDKey)
            || bookmark.contains(plmlegacyidentifiers::URLStringKey)) {
            result.append(bookmark);
        }
    }
    return result;
}

// Converts the references that items hold to each other: bookmarks, card positions, the template
// for new children and the outliner state. A caller that has the table can hand it in; otherwise
// it is built from the same items, which must then contain each item that may be referred to.
void PLMOldFileFormatConverter::updateAllBinderDocumentReferencesToUUIDsForBinderContents_IDMap(
    const PLMBinderDocumentList& items, const std::optional<PLMLegacyIDMap>& givenMap) const
{
    const PLMLegacyIDMap map = givenMap ? *givenMap : identifierMapForBinderContents(items);
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items)) {
        QVariantList bookmarks;
        for (const QVariant& value : item->bookmarks()) {
            QVariantMap bookmark = value.toMap();
            if (bookmark.contains(plmlegacyidentifiers::BinderIDKey)
                && !bookmark.contains(plmlegacyidentifiers::DocumentUUIDKey)) {
                const std::optional<QString> uuid = plmlegacyidentifiers::uuidForNumber(
                    map, plmlegacyidentifiers::numberValue(bookmark.value(plmlegacyidentifiers::BinderIDKey)));
                if (!uuid)
                    continue;
                bookmark.insert(plmlegacyidentifiers::DocumentUUIDKey, *uuid);
            }
            bookmarks.append(bookmark);
        }
        // The setter is called only when an entry was changed or dropped, so items without
        // numbered bookmarks are not touched.
        if (bookmarks != item->bookmarks())
            item->setBookmarks(bookmarks);
        if (!item->childCorkboardInfo().isEmpty())
            item->setChildCorkboardInfo(plmlegacyidentifiers::cardInfoWithUUIDKeys(item->childCorkboardInfo(), map));
        // A negative number means that no template was set. A number without an item gives an
        // empty string, which leaves the item with no template instead of a stale reference.
        if (item->legacyChildTemplateID() >= 0)
            item->setDefaultChildTemplateUUID(map.value(item->legacyChildTemplateID()));
        // The state is a list of item numbers kept as text. Entries without a matching item are
        // left out and the others keep their order.
        if (!item->outlinerState().isEmpty()) {
            QStringList state;
            for (const QString& entry : item->outlinerState()) {
                if (const std::optional<QString> uuid
                    = plmlegacyidentifiers::uuidForNumber(map, JXIntegerFromXMLStringValue(entry)))
                    state.append(*uuid);
            }
            item->setOutlinerState(state);
        }
    }
}

// Rewrites both the membership list and the card positions of each collection. A collection
// without old numbers keeps the UUIDs it has, because setting an empty conversion result would
// wipe them.
void PLMOldFileFormatConverter::convertAllCollectionsToUseUUIDs_IDMap(
    const QList<std::shared_ptr<PLMCollection>>& collections, const PLMLegacyIDMap& map) const
{
    for (const std::shared_ptr<PLMCollection>& collection : collections) {
        if (!collection->legacyBinderIDs().isEmpty())
            collection->setBinderDocumentUUIDs(
                plmlegacyidentifiers::uuidsForNumbers(collection->legacyBinderIDs(), map));
        if (collection->corkboardInfo() && !collection->corkboardInfo()->isEmpty())
            collection->setCorkboardInfo(plmlegacyidentifiers::cardInfoWithUUIDKeys(*collection->corkboardInfo(), map));
    }
}

// Works on text in memory, which the snapshot conversion uses. A link is either a dictionary with
// the number under its own key or a numbered URL. A number without an item loses its link but the
// text stays, and ordinary web links are not touched.
void PLMOldFileFormatConverter::updateNumericalPlumenerLinksToUUIDsInText_linksMap(
    platform::MutableAttributedString& text, const PLMLegacyIDMap& map) const
{
    text.beginEditing();
    // Changes are collected first and applied after the enumeration, because changing the link
    // attribute while its runs are being walked would alter those runs. The ranges stay valid,
    // since setting an attribute does not change the length.
    QList<std::pair<platform::Range, std::optional<QString>>> changes;
    text.enumerateAttribute(platform::LinkAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            if (value.metaType().id() == QMetaType::QVariantMap) {
                const QVariantMap link = value.toMap();
                // A dictionary without the number key is recorded with no UUID as well, so its
                // link is removed in the loop below.
                changes.append({range,
                    link.contains(PLMPlumenerLinkKey) ? plmlegacyidentifiers::uuidForNumber(
                        map, plmlegacyidentifiers::numberValue(link.value(PLMPlumenerLinkKey)))
                                                      : std::nullopt});
                return;
            }
            // Links anchored in the RTF itself carry the number in the URL.
            if (const std::optional<qint64> number = plmlegacyidentifiers::linkedNumber(value))
                changes.append({range, plmlegacyidentifiers::uuidForNumber(map, number)});
        });
    for (const auto& [range, uuid] : changes) {
        if (uuid)
            text.addAttribute(platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(*uuid), range);
        else
            text.removeAttribute(platform::LinkAttributeName, range);
    }
    text.endEditing();
}

// Reads one RTF file with its companion files, rewrites the numbered links and saves it in place.
// The file is written only if at least one link found its item, so the others keep their exact
// bytes. In contrast to the in-memory version, a number without an item keeps its link.
void PLMOldFileFormatConverter::updateNumericalPlumenerLinksToUUIDsInRTFFile_linksMap(
    const QString& path, const PLMLegacyIDMap& map) const
{
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return;
    // Notes are recognised by the old naming, "12_notes.rtf", so this has to run while the files
    // still have their numbered names. The same flag is passed for reading and writing, so both
    // treat the text alike.
    const bool isNotes = path.toLower().endsWith(QLatin1String("_notes.rtf"));
    // Cuts off "rtf" but keeps the dot, so "12.rtf" gives "12." and the companions become
    // "12.styles" and "12.comments".
    const QString base = path.left(path.size() - 3);
    QVariantMap options {{JXPlumenerRTFIsNotesTextOption, isNotes}};
    if (const std::optional<QByteArray> styles = platform::readFileContents(base + QStringLiteral("styles")))
        options.insert(JXPlumenerRTFStylesStringOption, QString::fromUtf8(*styles));
    platform::Error error;
    const platform::MutableAttributedString decoded
        = JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(*data, options, &error);
    // A file that is not readable RTF is left exactly as it is.
    if (!error.domain.isEmpty())
        return;
    JXTextStorage text(decoded);
    // Only main texts have a comments file; notes come with styles at most.
    if (text.length() > 0 && !isNotes)
        JXTextStorageCommentedTextStorageAdditions::loadCommentsFromURL(text, base + QStringLiteral("comments"));
    bool changed = false;
    QList<std::pair<platform::Range, QString>> changes;
    text.enumerateAttribute(platform::LinkAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            const std::optional<qint64> number = plmlegacyidentifiers::linkedNumber(value);
            if (!number)
                return;
            // Only a link that found its item sets the flag. A file whose numbers are all unknown
            // is therefore not written, even though its links were normalised in memory.
            if (const std::optional<QString> uuid = plmlegacyidentifiers::uuidForNumber(map, number)) {
                changes.append({range, JXURLAdditions::plumenerLinkURLFromUniqueID(*uuid)});
                changed = true;
            } else {
                // Kept as the number it names: as a URL it would be written back as a dotted address.
                changes.append({range, PLMPlumenerLinkURLPrefix + QString::number(*number)});
            }
        });
    text.beginEditing();
    for (const auto& [range, link] : changes)
        text.addAttribute(platform::LinkAttributeName, link, range);
    text.endEditing();
    if (!changed)
        return;
    QString stylesString;
    platform::writeDataToFileAtomically(
        JXAttributedStringPlumener::plumenerPackageRTFFromRange_options_stylesString(
            text, platform::Range(0, text.length()), {{JXPlumenerRTFIsNotesTextOption, isNotes}}, &stylesString),
        path);
}

// Converts the links of all texts and snapshots of a project. It must run before the docs folder
// is turned into the data folder, because it walks the docs folder and that conversion removes it.
// Without given items they are read from the project index, and if that fails or yields none, no
// file is touched.
void PLMOldFileFormatConverter::updateNumericalPlumenerLinksToUUIDsForAllRTFFilesInProjectAtPath_binderContents(
    const QString& projectPath, const std::optional<PLMBinderDocumentList>& givenItems) const
{
    PLMBinderDocumentList items;
    if (givenItems) {
        items = *givenItems;
    } else {
        try {
            const platform::XMLElement root
                = PLMProjectIndex::savedOrBackedUpPlumenerProjectXMLElementForProjectPath(projectPath);
            if (!root.isNull())
                items = PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(root).value_or(
                    PLMBinderDocumentList());
        } catch (const std::exception&) {
            // Without the items there is no table, and converting against an empty one would strip
            // the links from the snapshots.
            return;
        }
    }
    if (items.isEmpty())
        return;
    const PLMLegacyIDMap map = identifierMapForBinderContents(items);
    QDirIterator files(PLMLegacyProjectPackage::docsFolderPath(projectPath), QDir::Files | QDir::NoSymLinks,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (QFileInfo(path).suffix().toLower() == QLatin1String("rtf"))
            updateNumericalPlumenerLinksToUUIDsInRTFFile_linksMap(path, map);
    }
    QDirIterator folders(PLMLegacyProjectPackage::snapshotsFolderPath(projectPath),
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
    const PLMXMLGenerator& generator = PLMXMLGenerator::sharedInstance();
    while (folders.hasNext()) {
        const QString folder = folders.next();
        if (QFileInfo(folder).suffix().toLower() != QLatin1String("snapshots"))
            continue;
        // The texts are loaded at once rather than on demand, since each one is about to be
        // examined and rewritten.
        PLMSnapshotList snapshots = generator.snapshotsAtPath_projectPath_loadTextLazily(folder, QString(), false);
        if (snapshots.isEmpty())
            continue;
        for (PLMSnapshot& snapshot : snapshots) {
            if (snapshot.text)
                updateNumericalPlumenerLinksToUUIDsInText_linksMap(*snapshot.text, map);
        }
        // The dates of all snapshots are handed over, so each text is written anew and not just
        // the index. Otherwise the changed links would exist only in memory.
        generator.saveSnapshots_toPath_projectPath_recreateSnapshotTextsWithDates(snapshots, folder, QString(), [&] {
            QList<QDateTime> dates;
            for (const PLMSnapshot& snapshot : snapshots)
                dates.append(snapshot.date);
            return dates;
        }());
    }
}

// Renames the snapshot folders from the item number to its UUID: "12.snapshots" becomes
// U.snapshots when 12 maps to U. Folders whose name is not a number, including those already
// converted, keep their name, so a second run changes nothing more.
void PLMOldFileFormatConverter::convertSnapshotsToUseUUIDsForProjectPath_IDMap(
    const QString& projectPath, const PLMLegacyIDMap& map) const
{
    const QString folder = PLMLegacyProjectPackage::snapshotsFolderPath(projectPath);
    for (const QString& name : plmlegacyidentifiers::ownEntries(folder)) {
        // Only the name is taken apart here, without its folder, so this object says nothing about
        // the entry on disk.
        const QFileInfo info(name);
        if (info.suffix().toLower() != QLatin1String("snapshots"))
            continue;
        if (plmlegacyidentifiers::dropIfLink(QDir(folder).filePath(name)))
            continue;
        const std::optional<QString> uuid
            = plmlegacyidentifiers::uuidForNumber(map, plmlegacyidentifiers::decimalNumber(info.completeBaseName()));
        if (!uuid)
            continue;
        const QString target = QDir(folder).filePath(QStringLiteral("%1.snapshots").arg(*uuid));
        // A folder already stored under the UUID wins, and the numbered one stays where it is.
        if (!QFileInfo::exists(target))
            plmlegacyidentifiers::moveEntry(QDir(folder).filePath(name), target);
    }
}

// Moves the files of each item from the flat docs folder into a folder of its own, so
// "12_notes.rtf" becomes Data/U/notes.rtf. It relies on items still having their numbers. It
// returns false as soon as something that matters could not be moved, and removes the docs folder
// only when nothing is left to lose in it.
bool PLMOldFileFormatConverter::convertDocsFolderToDataFolderForProjectAtPath_binderContents(
    const QString& projectPath, const PLMBinderDocumentList& items) const
{
    const QDir docs(PLMLegacyProjectPackage::docsFolderPath(projectPath));
    const QString dataPath
        = QDir(PLMLegacyProjectPackage::filesFolderPath(projectPath)).filePath(QStringLiteral("Data"));
    QDir().mkpath(dataPath);
    const QDir data(dataPath);
    bool result = true;
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items)) {
        if (item->isSpecialRootFolderType() || item->legacyBinderID() < 0)
            continue;
        const QString base = docs.filePath(QString::number(item->legacyBinderID()));
        const QString folder = data.filePath(item->uniqueID());
        QDir().mkpath(folder);
        // The return value tells whether the source was there, not whether the move worked, so
        // companions are tried even after a failed move. Failures are recorded in the shared
        // result, and only for files that count.
        const auto move = [&](const QString& source, const QString& name, bool counts) {
            if (plmlegacyidentifiers::dropIfLink(source))
                return false;
            if (!QFileInfo::exists(source))
                return false;
            const bool moved = plmlegacyidentifiers::moveEntry(source, QDir(folder).filePath(name));
            if (!moved && counts)
                result = false;
            return true;
        };
        const qint64 type = item->type();
        if (type == PLMBinderDocument::FolderType || type == PLMBinderDocument::TextType
            || type == PLMBinderDocument::LegacySavedSearchType) {
            // Comments and styles belong to a text and are moved only if that text exists. Styles
            // do not count as a failure; if they stay behind, the loop over the remaining entries
            // picks them up.
            if (move(base + QStringLiteral(".rtf"), QStringLiteral("content.rtf"), true)) {
                move(base + QStringLiteral(".comments"), QStringLiteral("content.comments"), true);
                move(base + QStringLiteral(".styles"), QStringLiteral("content.styles"), false);
            }
        } else {
            // Imported files keep their own extension, so "7.png" becomes "content.png". Web
            // archives and PDFs have a known extension to fall back on. Other types without one
            // are not moved here and are carried over with the remaining entries.
            QString extension = item->pathExtension();
            if (extension.isEmpty() && type == PLMBinderDocument::WebArchiveType)
                extension = QStringLiteral("webarchive");
            else if (extension.isEmpty() && type == PLMBinderDocument::PDFType)
                extension = QStringLiteral("pdf");
            if (!extension.isEmpty())
                move(base + u'.' + extension, QStringLiteral("content.") + extension, true);
        }
        if (move(base + QStringLiteral("_notes.rtf"), QStringLiteral("notes.rtf"), true))
            move(base + QStringLiteral("_notes.styles"), QStringLiteral("notes.styles"), false);
        move(base + QStringLiteral("_synopsis.txt"), QStringLiteral("synopsis.txt"), true);
        if (const QString extension = item->indexCardImagePathExtension(); !extension.isEmpty())
            move(base + QStringLiteral("_icImage.") + extension, QStringLiteral("card-image.") + extension, true);
    }
    // Stopping before the remaining entries are handled leaves the docs folder in place, with the
    // files that could not be moved still in it.
    if (!result)
        return false;
    // What belongs to no item moves over under its own name; what would replace an entry there is kept
    // aside rather than lost.
    const QString keptPath
        = QDir(PLMLegacyProjectPackage::filesFolderPath(projectPath)).filePath(QStringLiteral("Docs (not converted)"));
    for (const QString& name : plmlegacyidentifiers::ownEntries(docs.path())) {
        const QString source = docs.filePath(name);
        if (plmlegacyidentifiers::dropIfLink(source))
            continue;
        // Hidden entries, names already taken in the data folder and entries whose move failed all
        // go on to the folder for kept files.
        if (!QFileInfo::exists(data.filePath(name)) && !name.startsWith(u'.')
            && plmlegacyidentifiers::moveEntry(source, data.filePath(name)))
            continue;
        QDir().mkpath(keptPath);
        // Leaving here is what protects an entry that could be moved to neither place, since the
        // removal below deletes whatever the docs folder still contains.
        if (!plmlegacyidentifiers::moveEntry(source, QDir(keptPath).filePath(name)))
            return false;
    }
    return QDir(docs.path()).removeRecursively();
}

// Converts the sync settings and, if asked, works out new names for the files in the outside sync
// folder. The renames are only listed, as pairs of old and new path, with the number given to each
// item; no file in that folder is moved here. Each early return gives an empty list and map.
PLMOldFileFormatConverter::FolderSyncConversion
PLMOldFileFormatConverter::updateFolderSyncFilesToUseUUIDsForProjectAtPath_IDMap(
    const QString& projectPath, const PLMLegacyIDMap& map, bool renameFiles) const
{
    FolderSyncConversion conversion;
    const QString userFolder
        = QDir(PLMLegacyProjectPackage::settingsFolderPath(projectPath)).filePath(QStringLiteral("User"));
    const QString oldPath = QDir(userFolder).filePath(QStringLiteral("folder-sync.plist"));
    if (!QFileInfo(oldPath).isFile())
        return conversion;
    const std::optional<QVariant> plist = platform::readPropertyListFile(oldPath);
    if (!plist || plist->metaType().id() != QMetaType::QVariantMap) {
        // Neither a property list nor a dictionary: nothing to carry over.
        QFile::remove(oldPath);
        return conversion;
    }
    const QVariantMap previous = plist->toMap();
    // The dictionary is kept as it was read beside the copy being changed, because the folder path
    // and the file type settings are read from it further down.
    QVariantMap settings = previous;
    // Taking the number out removes the old key even if no item matches, so the new settings hold
    // either a valid UUID or no destination at all.
    if (settings.contains(QStringLiteral("importDestinationID"))) {
        if (const std::optional<QString> uuid = plmlegacyidentifiers::uuidForNumber(
                map, plmlegacyidentifiers::numberValue(settings.take(QStringLiteral("importDestinationID")))))
            settings.insert(QStringLiteral("importDestinationUUID"), *uuid);
    }
    if (settings.contains(QStringLiteral("collectionIdentAutosaveName")))
        settings.insert(
            QStringLiteral("collectionIdent"), settings.take(QStringLiteral("collectionIdentAutosaveName")));
    // The older file goes only once the new one is written, so a failed write loses no settings.
    if (!JXXMLDictionaryEncoder::writeDictionary_toFile_rootElementName(settings,
            QDir(userFolder).filePath(QStringLiteral("folder-sync.settings")), QStringLiteral("FolderSyncSettings")))
        return conversion;
    QFile::remove(oldPath);
    if (!renameFiles)
        return conversion;

    // The path comes from the settings as they were read. A folder that is missing, on a drive not
    // connected for instance, ends the work without a question.
    const QString syncFolder = previous.value(QStringLiteral("folderPath")).toString();
    if (syncFolder.isEmpty() || !QFileInfo(syncFolder).isDir())
        return conversion;
    // The settings come with the package and may name any folder (the home folder even): its files are
    // renamed only once the writer has seen the folder and agreed.
    if (JXRunAlertPanel(platform::localized("Update the files of the sync folder?"),
            platform::localized("The project's sync settings name this folder outside the project:\n%1\n\nIts synced "
                                "files and those of its subfolders are renamed to the new numbering. Update them only "
                                "if this is the folder you sync the project with.")
                .arg(QDir::toNativeSeparators(syncFolder)),
            platform::localized("Update Files"), platform::localized("Leave Folder Alone"), QString(), QString())
        != 1000)
        return conversion;
    const QStringList accepted = PLMFolderSyncFileTypes::acceptableFileTypesForExtensionSettings(previous);
    QStringList files;
    // Links are neither followed nor renamed: they may lead out of the folder.
    QDirIterator walk(syncFolder, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (walk.hasNext())
        files.append(walk.next());
    // A stable order: the numbers do not depend on how the file system lists the folder.
    files.sort();
    PLMExternalSyncMap syncMap;
    for (const QString& path : files) {
        const QFileInfo info(path);
        if (info.fileName().startsWith(u'.') || !accepted.contains(info.suffix().toLower()))
            continue;
        // The old number stands between the last two hyphens of the name. In "Chapter-12-.rtf" the
        // search starts before the final hyphen and finds the one at index 7, which leaves "12" as
        // the number and "Chapter" as the title.
        const QString name = info.completeBaseName();
        if (!name.endsWith(u'-'))
            continue;
        const qsizetype opening = name.lastIndexOf(u'-', name.size() - 2);
        if (opening < 0)
            continue;
        const std::optional<QString> uuid = plmlegacyidentifiers::uuidForNumber(
            map, plmlegacyidentifiers::decimalNumber(name.mid(opening + 1, name.size() - opening - 2)));
        // Each item gets one file. A second file with the same number keeps its old name, and
        // because the paths are sorted, the first in that order is the one chosen.
        if (!uuid || syncMap.contains(*uuid))
            continue;
        // The map's size serves as the counter, so numbers start at 0 and have no gaps for skipped
        // files. If "Chapter-12-.RTF" is the first match, it is listed to become "Chapter[0].rtf",
        // with the extension in lower case.
        const qint64 number = syncMap.size();
        syncMap.insert(*uuid, number);
        conversion.renames.append({path,
            info.dir().filePath(name.left(opening) + QStringLiteral("[%1].").arg(number) + info.suffix().toLower())});
    }
    conversion.syncMap = syncMap;
    return conversion;
}
