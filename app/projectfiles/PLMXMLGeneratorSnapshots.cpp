// Snapshot folders: "index.xml", one dated RTF file per snapshot, and the copying of snapshots between
// folders.
#include "PLMXMLGenerator.h"

#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/OwnedTemporaries.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace plmsnapshotfiles {

// Keeps the snapshots of one item in a folder of its own, with an index of titles, dates, styles
// and comments and one text file per snapshot named after its date. Each save rewrites the index
// from a full list through writeSnapshots, which first asks readIndexRoot whether the folder's own
// list is known, since only then may unlisted text files be deleted. A new folder is built beside
// its place and renamed, an existing one updated in place, and snapshotElement writes missing text
// files while the index entries are built. Loading matches entries to files by instant.
const QString indexFileName = QStringLiteral("index.xml");
const QString searchIndexFileName = QStringLiteral("snapshot.indexes");

QString untitledSnapshotTitle()
{
    return platform::localized("Untitled Snapshot");
}

// Declared ahead because readIndexRoot needs it to tell an empty folder from one that has lost its
// index.
QList<std::pair<QString, QDateTime>> datedTextFiles(const QString& folder);

// The folder's "index.xml" when it exists, parses (a damaged one as far as a tidying read gets) and has the
// right root; null otherwise. known tells whether the folder's list is known for certain: its index reads
// without repair, or there is neither an index nor a dated text file.
platform::XMLElement readIndexRoot(const QString& folder, bool* known)
{
    const QString path = QDir(folder).filePath(indexFileName);
    platform::XMLElement root;
    bool strict = false;
    if (QFileInfo(path).isFile()) {
        const QUrl url = QUrl::fromLocalFile(path);
        // The file is parsed twice. This read makes no repair and only answers whether the index
        // is intact; the tolerant one after it gives the root that is returned. A damaged index
        // can thus still yield snapshots while known is false.
        strict = !platform::XMLDocument::fromURL(url, platform::XMLNodeOption::PreserveWhitespace).isNull();
        const platform::XMLDocument document
            = JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(url);
        root = document.rootElement();
        if (!root.isNull() && root.name() != QLatin1String("Snapshots"))
            root = platform::XMLElement();
    }
    // An intact index holds the list, and a folder with neither index nor dated file has nothing
    // to list. A damaged index, a root of another name, or text files without an index make this
    // false, and writeSnapshots then deletes none of the text files.
    if (known)
        *known = (strict && !root.isNull()) || (!QFileInfo::exists(path) && datedTextFiles(folder).isEmpty());
    return root;
}

// The dated text files of the folder with their dates, in listing order.
QList<std::pair<QString, QDateTime>> datedTextFiles(const QString& folder)
{
    QList<std::pair<QString, QDateTime>> files;
    const auto names = JXFileManagerExtensions::filenamesForContentsOfType_atPath(QStringLiteral("rtf"), folder);
    if (!names)
        return files;
    for (const QString& name : *names) {
        // A name that is not a date in the expected form is passed over, so other RTF files in the
        // folder are neither recovered as snapshots nor deleted as stale.
        const QDateTime date = PLMXMLGenerator::dateFromRTFFileName(name);
        if (date.isValid())
            files.append({name, date});
    }
    return files;
}

// QDateTime compares points in time, not clock readings: 10:00 at +0200 equals 08:00 at +0000. A
// snapshot therefore still matches its file after the time zone has changed.
bool containsInstant(const QList<QDateTime>& dates, const QDateTime& date)
{
    return std::any_of(dates.cbegin(), dates.cend(), [&](const QDateTime& other) { return other == date; });
}

// The snapshots of the dated text files that the list lacks, oldest first, added to it untitled: the files of
// a folder whose index is lost or damaged.
void addSnapshotsRecoveredFromTextFiles(PLMSnapshotList& snapshots, const QString& folder)
{
    QList<QDateTime> listed;
    for (const PLMSnapshot& snapshot : std::as_const(snapshots))
        listed.append(snapshot.date);
    PLMSnapshotList recovered;
    for (const auto& [name, date] : datedTextFiles(folder)) {
        if (containsInstant(listed, date))
            continue;
        PLMSnapshot snapshot;
        snapshot.date = date;
        snapshot.title = untitledSnapshotTitle();
        snapshot.filename = name;
        recovered.append(snapshot);
        // Entered at once, so two files for the same instant under different offsets give one
        // snapshot, from the file listed first.
        listed.append(date);
    }
    std::stable_sort(
        recovered.begin(), recovered.end(), [](const PLMSnapshot& a, const PLMSnapshot& b) { return a.date < b.date; });
    // Appended behind the entries that the index still held, whose order stays as it was.
    snapshots.append(recovered);
}

// Builds the index entry of one snapshot and, as a side effect, writes its text file into folder
// when the snapshot carries text and no file for that instant exists. The folder has to exist
// already.
platform::XMLElement snapshotElement(const PLMSnapshot& snapshot, const QString& folder, const QString& projectPath)
{
    platform::XMLElement element = platform::XMLElement::create(QStringLiteral("Snapshot"));
    // A null title is left out, and the loader then supplies the untitled one; a title that is
    // empty but not null is written.
    if (!snapshot.title.isNull()) {
        JXXMLElementAdditions::addChildElementWithName_stringValue(
            element, QStringLiteral("Title"), JXStringUtilities::validXMLString(snapshot.title));
    }
    // A snapshot without a valid date gets the current time. The same text serves the Date element
    // and the file name, so the two agree.
    const QDateTime date = snapshot.date.isValid() ? snapshot.date : QDateTime::currentDateTime();
    const QString dateText = JXXMLStringValueFromDate(date);
    JXXMLElementAdditions::addChildElementWithName_stringValue(element, QStringLiteral("Date"), dateText);

    QString styles;
    platform::XMLElement comments;
    // A snapshot's text file is written once: an existing file of the same instant (written under another
    // zone offset, too) is kept as it is.
    if (!snapshot.text || !PLMXMLGenerator::sharedInstance().existingRTFFileNameForDate_folder(date, folder).isNull()) {
        // No text is written in this branch, so styles and comments come from the snapshot as it
        // was loaded. This is what lets a list loaded without its texts be saved again without
        // reading a single text file.
        styles = snapshot.styleIDs;
        if (snapshot.comments && !snapshot.comments->isEmpty())
            comments = JXTextStorageCommentedTextStorageAdditions::commentsXMLRepresentationFromCommentsInfo(
                *snapshot.comments);
    } else {
        QVariantMap options;
        if (!projectPath.isEmpty())
            options.insert(JXPlumenerRTFProjectPathOption, projectPath);
        // The styles string comes out beside the RTF data and is stored in the entry as StyleIDs;
        // loading hands it back to the RTF reader, so file and entry belong together.
        const QByteArray data = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options_stylesString(
            *snapshot.text, platform::Range(0, snapshot.text->length()), options, &styles);
        const QString path = QDir(folder).filePath(PLMXMLGenerator::rtfFileNameFromDateString(dateText));
        if (!platform::writeDataToFileAtomically(data, path))
            qWarning().noquote() << "*** Error: Could not write the snapshot text file" << path;
        comments = JXAttributedStringCommentedTextAdditions::commentsXMLRepresentation(*snapshot.text);
    }
    // An element without children is left out, so a snapshot without comments has no Comments in
    // its entry.
    if (!comments.isNull() && comments.childCount() > 0)
        element.addChild(comments);
    if (!styles.isEmpty())
        JXXMLElementAdditions::addChildElementWithName_stringValue(element, QStringLiteral("StyleIDs"), styles);
    return element;
}

// Keeps an index that cannot be read beside the folder's new one, so whatever it still holds can be looked at.
void keepUnreadableIndexAside(const QString& folder)
{
    const QString path = QDir(folder).filePath(indexFileName);
    if (!QFileInfo(path).isFile())
        return;
    // The index is copied, not moved. It stays in place until the new one replaces it, and
    // writeSnapshots, which looks at the folder again, still finds it damaged and deletes no text
    // files.
    const QString aside = JXFileManagerAdditions::uniquePathForPath(path + QStringLiteral(".damaged"));
    if (platform::copyRegularFile(path, aside))
        qWarning().noquote() << "*** The snapshot index" << path << "could not be read; a copy is kept as" << aside;
}

} // namespace plmsnapshotfiles

using namespace plmsnapshotfiles;

// A local static, built once on first use. The free function snapshotElement reaches the
// generator's methods through it.
PLMXMLGenerator& PLMXMLGenerator::sharedInstance()
{
    static PLMXMLGenerator instance;
    return instance;
}

// Turns the XML date text into a file name. In "10:20:30 +0200" the space and colons become
// hyphens, giving "10-20-30-+0200", and the last step drops the hyphen before the plus:
// "10-20-30+0200.rtf". With "-0500" the double hyphen is reduced to one. dateFromRTFFileName
// parses exactly this form, so the two must change together.
QString PLMXMLGenerator::rtfFileNameFromDateString(const QString& dateString)
{
    QString name = dateString;
    name.replace(u' ', u'-');
    name.replace(u':', u'-');
    name.replace(QLatin1String("--"), QLatin1String("-"));
    name.replace(QLatin1String("-+"), QLatin1String("+"));
    return name + QStringLiteral(".rtf");
}

// The inverse of rtfFileNameFromDateString. What follows the last dot is cut off without being
// checked, and a name in any other form gives an invalid date, which datedTextFiles takes to mean
// that the file is not a snapshot's.
QDateTime PLMXMLGenerator::dateFromRTFFileName(const QString& fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})-(\\d{2})-(\\d{2})-(\\d{2})([+-])(\\d{2})(\\d{2})$"));
    QString base = fileName;
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot >= 0)
        base.truncate(dot);
    const QRegularExpressionMatch match = pattern.match(base);
    if (!match.hasMatch())
        return {};
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    const QDate day(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    // Hours and minutes become seconds with the sign of the zone: -0330 gives (3 * 3600 + 30 * 60)
    // * -1 = -12600.
    const int offset = (number(8) * 3600 + number(9) * 60) * (match.capturedView(7) == u'-' ? -1 : 1);
    // The pattern checks only for digits, so a month 13 or an hour 25 is refused here, as are
    // offset minutes of 60 or more.
    if (!day.isValid() || !time.isValid() || number(9) >= 60)
        return {};
    return QDateTime(day, time, Qt::OffsetFromUTC, offset).toLocalTime();
}

// Sends the date through its XML text form and back, which drops whatever that form does not hold.
// Dates read from an index pass through here, so that they compare equal to each other whichever
// file they came from.
QDateTime PLMXMLGenerator::snapshotDateFromDate(const QDateTime& date)
{
    return JXDateFromXMLStringValue(JXXMLStringValueFromDate(date));
}

QString PLMXMLGenerator::existingRTFFileNameForDate_folder(const QDateTime& date, const QString& folder) const
{
    if (!date.isValid())
        return {};
    // The name built from the date is tried first, as it needs no listing of the folder. It
    // contains the zone offset, so a file written under another offset is found only by the scan
    // below, which compares instants. The result is null when neither finds a file.
    const QString name = rtfFileNameFromDateString(JXXMLStringValueFromDate(date));
    if (QFileInfo::exists(QDir(folder).filePath(name)))
        return name;
    for (const auto& [fileName, fileDate] : datedTextFiles(folder)) {
        if (fileDate == date)
            return fileName;
    }
    return {};
}

// Adds one snapshot at the end of the folder's list. Having no snapshot to add counts as success
// and touches nothing.
bool PLMXMLGenerator::saveSnapshot_toPath_projectPath(
    const std::optional<PLMSnapshot>& snapshot, const QString& folder, const QString& projectPath) const
{
    if (!snapshot)
        return true;
    // Found out before anything is written, because the new index would hide that the old one was
    // lost or damaged.
    bool known = true;
    readIndexRoot(folder, &known);
    // Loaded without texts: for such entries snapshotElement keeps the files on disk and reuses
    // the stored styles and comments.
    PLMSnapshotList snapshots = snapshotsAtPath_projectPath_loadTextLazily(folder, projectPath, true);
    if (!known) {
        // The index is lost or damaged: a list without the snapshots it no longer names would take their
        // files with it.
        addSnapshotsRecoveredFromTextFiles(snapshots, folder);
        keepUnreadableIndexAside(folder);
    }
    snapshots.append(*snapshot);
    return writeSnapshots(snapshots, folder, projectPath);
}

// The list replaces what the folder holds: while the folder's own list is known, text files of
// snapshots missing from it are deleted.
bool PLMXMLGenerator::saveSnapshots_toPath_projectPath(
    const PLMSnapshotList& snapshots, const QString& folder, const QString& projectPath) const
{
    return writeSnapshots(snapshots, folder, projectPath);
}

// snapshotElement keeps an existing text file, so the old files have to go before the write if new
// text is to be stored. The snapshots with these dates must carry their text, or nothing takes the
// place of the deleted files.
bool PLMXMLGenerator::saveSnapshots_toPath_projectPath_recreateSnapshotTextsWithDates(const PLMSnapshotList& snapshots,
    const QString& folder, const QString& projectPath, const QList<QDateTime>& dates) const
{
    for (const QDateTime& date : dates) {
        const QString name = existingRTFFileNameForDate_folder(date, folder);
        if (!name.isNull())
            QFile::remove(QDir(folder).filePath(name));
    }
    return writeSnapshots(snapshots, folder, projectPath);
}

bool PLMXMLGenerator::writeSnapshots(
    const PLMSnapshotList& snapshots, const QString& folder, const QString& projectPath) const
{
    // A folder that is a link is replaced, never written through.
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    // Taken after a link has been removed, so a former link counts as a missing folder and is
    // built anew.
    const QFileInfo folderInfo(folder);
    bool known = true;
    if (folderInfo.isDir())
        readIndexRoot(folder, &known);

    // Files of snapshots no longer listed go, but only while the folder's own list is known: without it a
    // dated file may be the last trace of a snapshot.
    QList<QDateTime> dates;
    for (const PLMSnapshot& snapshot : snapshots)
        dates.append(snapshot.date);
    const auto removeStaleTextFiles = [&] {
        if (!known)
            return;
        for (const auto& [name, date] : datedTextFiles(folder)) {
            // Matched by instant: with files for 08:00 and 09:00 and a list holding only 09:00,
            // the 08:00 file goes, while a 09:00 file named under another offset stays.
            if (!containsInstant(dates, date))
                QFile::remove(QDir(folder).filePath(name));
        }
    };

    // An empty list means that the store is to vanish. If the folder's list is not known, its
    // index and text files stay, rmdir leaves the filled folder alone, and the call still reports
    // success.
    if (snapshots.isEmpty()) {
        if (!folderInfo.isDir()) {
            // QFileInfo::exists follows links, so a link that leads nowhere needs the second test.
            if (folderInfo.exists() || folderInfo.isSymLink())
                QFile::remove(folder);
            return true;
        }
        removeStaleTextFiles();
        if (known) {
            QFile::remove(QDir(folder).filePath(indexFileName));
            QFile::remove(QDir(folder).filePath(searchIndexFileName));
        }
        // Only an emptied folder goes: anything else in it is not the store's to delete.
        QDir().rmdir(folder);
        return true;
    }

    if (!folderInfo.isDir()) {
        if (folderInfo.exists() || folderInfo.isSymLink())
            QFile::remove(folder);
        return writeNewSnapshotsFolder(snapshots, folder, projectPath);
    }
    removeStaleTextFiles();
    return writeSnapshotsIndex(snapshots, folder, projectPath);
}

// Matches the hidden names that writeNewSnapshotsFolder makes: a dot, the folder's name such as
// A1.snapshots, a dot, the owner token, a hyphen and six letters or digits. The owner group
// captures the token. A change to the prefix or the random ending there has to be made here too.
QRegularExpression PLMXMLGenerator::newSnapshotsFolderPattern()
{
    return QRegularExpression(QStringLiteral("^\\.[^/]+\\.snapshots\\.(?<owner>%1)-[A-Za-z0-9]{6}$")
                                  .arg(platform::temporaryOwnerTokenPattern()));
}

bool PLMXMLGenerator::writeNewSnapshotsFolder(
    const PLMSnapshotList& snapshots, const QString& folder, const QString& projectPath) const
{
    // Written whole beside its place and then moved there: a run killed on the way leaves no snapshot folder
    // without its index (which would stay, since a folder whose index is lost is the writer's data), only the
    // hidden folder naming its process, which the next opening or snapshot removes.
    const QFileInfo place(folder);
    const QString prefix = u'.' + place.fileName() + u'.';
    QString staging;
    // A name already taken makes mkdir fail, and another is tried, up to 16 times. With the parent
    // folder missing no name can work, so the loop stops at the first attempt.
    for (int attempt = 0; attempt < 16 && staging.isEmpty(); ++attempt) {
        QString candidate = platform::ownedTemporaryTemplate(place.absolutePath(), prefix);
        // The last six characters of the template give way to random letters and digits, the
        // ending that newSnapshotsFolderPattern expects.
        candidate.chop(6);
        static const QLatin1StringView characters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
        for (int i = 0; i < 6; ++i)
            candidate += QChar(characters.at(QRandomGenerator::global()->bounded(int(characters.size()))));
        // Made as the folder itself would be (QTemporaryDir's folders are private to their owner).
        if (QDir().mkdir(candidate))
            staging = candidate;
        else if (!QFileInfo(place.absolutePath()).isDir())
            break;
    }
    if (staging.isEmpty())
        return false;
    // The rename runs only after the index has been written, and source and target share one
    // parent folder, so the finished folder appears in one step. If either fails, the staging
    // folder is removed with all it holds.
    if (writeSnapshotsIndex(snapshots, staging, projectPath)
        && std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(folder).constData()) == 0)
        return true;
    QDir(staging).removeRecursively();
    return false;
}

bool PLMXMLGenerator::writeSnapshotsIndex(
    const PLMSnapshotList& snapshots, const QString& folder, const QString& projectPath) const
{
    // Building the entries writes the text files, so the index that names them comes last. The
    // entries keep the order of the list.
    platform::XMLElement root = platform::XMLElement::create(QStringLiteral("Snapshots"));
    JXXMLElementAdditions::addAttributeWithName_stringValue(root, QStringLiteral("Version"), QStringLiteral("1.0"));
    for (const PLMSnapshot& snapshot : snapshots)
        root.addChild(snapshotElement(snapshot, folder, projectPath));
    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return platform::writeDataToFileAtomically(
        JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document),
        QDir(folder).filePath(indexFileName));
}

PLMSnapshotList PLMXMLGenerator::snapshotsAtPath_projectPath(const QString& folder, const QString& projectPath) const
{
    // Also loads the texts, which costs reading and parsing an RTF file per snapshot; the lazy
    // form leaves them to textStorageForSnapshot_folderPath_projectPath_snapshotXMLElement.
    return snapshotsAtPath_projectPath_loadTextLazily(folder, projectPath, false);
}

PLMSnapshotList PLMXMLGenerator::snapshotsAtPath_projectPath_loadTextLazily(
    const QString& folder, const QString& projectPath, bool lazily) const
{
    PLMSnapshotList snapshots;
    if (!QFileInfo(folder).isDir())
        return snapshots;
    const platform::XMLElement root = readIndexRoot(folder, nullptr);
    // A missing folder and an index without a usable root both give an empty list, so an empty
    // result does not prove that the folder holds no text files. saveSnapshot_toPath_projectPath
    // asks readIndexRoot about that separately.
    if (root.isNull())
        return snapshots;
    // The folder is listed once: the file of each date is looked up here, not on disk per snapshot.
    QHash<QString, QDateTime> datedFiles;
    // Finds a file by whole seconds since the epoch, for files whose names carry another offset
    // than the date has now. The first file listed for a second wins.
    QHash<qint64, QString> fileOfInstant;
    for (const auto& [name, date] : datedTextFiles(folder)) {
        datedFiles.insert(name, date);
        if (!fileOfInstant.contains(date.toSecsSinceEpoch()))
            fileOfInstant.insert(date.toSecsSinceEpoch(), name);
    }
    PLMXMLElementReading::forEachChildElement(root, [&](const platform::XMLElement& element) {
        if (element.name() != QLatin1String("Snapshot"))
            return;
        const PLMXMLElementReading::FirstChildElements children(element);
        const std::optional<QString> dateText = children.text(QStringLiteral("Date"));
        // An entry without a date cannot be matched to a file and is left out of the list, whereas
        // one without a title is kept.
        if (!dateText)
            return;
        PLMSnapshot snapshot;
        snapshot.title = children.text(QStringLiteral("Title")).value_or(untitledSnapshotTitle());
        snapshot.date = snapshotDateFromDate(JXDateFromXMLStringValue(*dateText));
        // The exact name is preferred. An entry for 10:00 at +0200 whose file name ends in
        // 08-00-00+0000 misses that lookup and is found by its second instead. Without either, the
        // file name is null.
        const QString name = rtfFileNameFromDateString(JXXMLStringValueFromDate(snapshot.date));
        snapshot.filename
            = datedFiles.contains(name) ? name : fileOfInstant.value(snapshot.date.toSecsSinceEpoch(), QString());
        if (const auto styles = children.text(QStringLiteral("StyleIDs")))
            snapshot.styleIDs = *styles;
        if (const platform::XMLElement comments = children[QStringLiteral("Comments")]; !comments.isNull())
            snapshot.comments = JXTextStorageCommentedTextStorageAdditions::commentsInfoFromXMLRepresentation(comments);
        // Fills the text of this local snapshot in place, so it has to run before the snapshot is
        // appended to the list.
        if (!lazily)
            textStorageForSnapshot_folderPath_projectPath_snapshotXMLElement(snapshot, folder, projectPath, &element);
        snapshots.append(snapshot);
    });
    return snapshots;
}

// Loads the text on first demand and keeps it in snapshot, so later calls return the same storage.
// The result is never null: a missing file, a failed read or an empty RTF gives an empty storage.
std::shared_ptr<JXTextStorage> PLMXMLGenerator::textStorageForSnapshot_folderPath_projectPath_snapshotXMLElement(
    PLMSnapshot& snapshot, const QString& folder, const QString& projectPath,
    const platform::XMLElement* snapshotElement) const
{
    if (snapshot.text)
        return snapshot.text;
    QString name = snapshot.filename;
    if (name.isEmpty())
        name = existingRTFFileNameForDate_folder(snapshot.date, folder);
    auto text = std::make_shared<JXTextStorage>();
    // The name can come from a snapshot that a caller filled in, so it is checked to be a file
    // name component before it is joined to the folder. A refused name is handled like a missing
    // file.
    const std::optional<QByteArray> contents = PLMXMLElementReading::isSafeFileNameComponent(name)
        ? platform::readFileContents(QDir(folder).filePath(name))
        : std::nullopt;
    if (contents) {
        const QByteArray& data = *contents;
        QVariantMap options;
        if (!snapshot.styleIDs.isEmpty())
            options.insert(JXPlumenerRTFStylesStringOption, snapshot.styleIDs);
        if (!projectPath.isEmpty())
            options.insert(JXPlumenerRTFProjectPathOption, projectPath);
        platform::Error error;
        const platform::MutableAttributedString read
            = JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(data, options, &error);
        if (error.domain.isEmpty() && read.length() > 0) {
            text = std::make_shared<JXTextStorage>(read);
            // Comments already in the snapshot win; those of the element are parsed only when the
            // snapshot has none and an element was passed.
            std::optional<JXCommentsInfo> comments = snapshot.comments;
            if (!comments && snapshotElement) {
                const platform::XMLElement element
                    = PLMXMLElementReading::FirstChildElements(*snapshotElement)[QStringLiteral("Comments")];
                if (!element.isNull())
                    comments = JXTextStorageCommentedTextStorageAdditions::commentsInfoFromXMLRepresentation(element);
            }
            if (comments)
                JXTextStorageCommentedTextStorageAdditions::loadCommentsFromDictionary(*text, *comments);
        }
    }
    snapshot.text = text;
    return text;
}

// Merges the snapshots of one folder into another. The destination's entries come first and keep
// their order, and the source folder is only read.
void PLMXMLGenerator::copySnapshotsFromFolder_toFolder(
    const QString& sourceFolder, const QString& destinationFolder) const
{
    // Goes two folders up: Project/Snapshots/A1.snapshots gives Project. This relies on the layout
    // that snapshotSearchIndexesPath builds.
    const auto grandparent
        = [](const QString& path) { return QFileInfo(QFileInfo(path).absolutePath()).absolutePath(); };
    const PLMSnapshotList source
        = snapshotsAtPath_projectPath_loadTextLazily(sourceFolder, grandparent(sourceFolder), true);
    if (source.isEmpty())
        return;
    const PLMSnapshotList destination
        = snapshotsAtPath_projectPath_loadTextLazily(destinationFolder, grandparent(destinationFolder), true);
    if (!QFileInfo(destinationFolder).isDir() || QFileInfo(destinationFolder).isSymLink())
        platform::makeFolderReplacingLink(destinationFolder);
    QList<QDateTime> destinationDates;
    for (const PLMSnapshot& snapshot : destination)
        destinationDates.append(snapshot.date);
    PLMSnapshotList merged = destination;
    for (const PLMSnapshot& snapshot : source) {
        // An instant that the destination already has is not overwritten, and a snapshot without a
        // file has nothing to copy.
        if (containsInstant(destinationDates, snapshot.date) || snapshot.filename.isEmpty())
            continue;
        const QString from = QDir(sourceFolder).filePath(snapshot.filename);
        const QString to = QDir(destinationFolder).filePath(snapshot.filename);
        // Listed only once its file has been copied. The snapshot has no text loaded, so
        // writeSnapshots leaves the copied file as it is and takes styles and comments from the
        // source's entry.
        if (platform::copyRegularFile(from, to))
            merged.append(snapshot);
    }
    // With nothing added, the destination's index is not rewritten.
    if (merged.size() > destination.size())
        writeSnapshots(merged, destinationFolder, grandparent(destinationFolder));
}
