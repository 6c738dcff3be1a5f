// The first steps of the update of first-format packages: the binder archive re-encoded, archived snapshots,
// synopses and project notes, the archive's values, keywords and saved searches, and the item files moved
// into "Files/Docs" as package RTF.

#include "PLMOldFileFormatConverter.h"

#include "app/legacy/PLMFirstFormatArchive.h"
#include "app/legacy/PLMFirstFormatFiles.h"
#include "app/ports/PLMCollectionSearchKeys.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/io/RtfWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace plmfirstformat {

using PLMFirstFormatArchive::Node;

const QString BinderArchiveName = QStringLiteral("binder.plumproj");
const QString BinderStringsName = QStringLiteral("BinderStrings.xml");

// The archive is addressed by its exact name, unlike the strings file below, which is looked up in
// the package ignoring case.
QString binderArchivePath(const QString& projectPath)
{
    return QDir(projectPath).filePath(BinderArchiveName);
}

QString binderStringsPath(const QString& projectPath)
{
    return PLMFirstFormatFiles::entryIgnoringCase(projectPath, BinderStringsName);
}

// The archive's sixteen keys that are present.
std::optional<QVariantMap> projectContentEncodedAtPath(const QString& projectPath)
{
    // An archive that does not read gives nothing, and the steps calling this then return before
    // writing, so the archive stays as it was.
    const std::optional<QVariantMap> archive
        = PLMFirstFormatArchive::readBinderArchiveAtPath(binderArchivePath(projectPath));
    if (!archive)
        return std::nullopt;
    return PLMOldFileFormatConverter::binderKeysOfArchive(*archive);
}

// The archive is written from the given map alone. Callers therefore pass the whole map they got
// from projectContentEncodedAtPath, with their changes in it, and not just the changed keys.
bool encodeProjectContent_atPath(const QVariantMap& contents, const QString& projectPath)
{
    return PLMFirstFormatArchive::writeBinderArchive(contents, binderArchivePath(projectPath));
}

// Gives a working list of nodes. A step that changes them has to store them again with
// variantFromNodes under "BinderContents" and encode the archive, or the changes are lost.
QList<Node> binderContents(const QVariantMap& contents)
{
    return PLMFirstFormatArchive::nodesFromVariant(contents.value(QStringLiteral("BinderContents")));
}

// The text of an RTFD package; nothing when it does not read.
std::optional<platform::MutableAttributedString> textOfRTFDAtPath(const QString& path)
{
    // An RTFD is a folder, so a plain file or a missing entry gives nothing here. Callers can pass
    // a path without checking first that it exists.
    if (!QFileInfo(path).isDir())
        return std::nullopt;
    const std::shared_ptr<platform::FileWrapper> package = platform::FileWrapper::fromPath(path);
    if (!package)
        return std::nullopt;
    return JXAttributedStringAdditions::initWithExtendedRTFDFileWrapper_documentAttributes(*package, nullptr);
}

// Shared by the conversion of item texts and of their notes. The notes option is set for notes and
// left out otherwise, and the project path goes along as an option in both cases.
bool writePackageRTF(
    const platform::AttributedString& text, const QString& path, const QString& projectPath, bool notes)
{
    QVariantMap options {{JXPlumenerRTFProjectPathOption, projectPath}};
    if (notes)
        options.insert(JXPlumenerRTFIsNotesTextOption, true);
    const QByteArray rtf = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options(
        text, platform::Range(0, text.length()), options);
    // Empty RTF counts as a failure: the caller removes the old RTFD when this returns true, so
    // success must mean that the new file holds something.
    return !rtf.isEmpty() && platform::writeDataToFileAtomically(rtf, path);
}

// An RTFD package written from the text, replacing what is there.
bool writeRTFD(const platform::AttributedString& text, const QString& path)
{
    const std::shared_ptr<platform::FileWrapper> package
        = platform::RtfWriter::writeRTFD(text, platform::Range(0, text.length()));
    if (!package)
        return false;
    PLMFirstFormatFiles::removeRecursively(path);
    return package->writeToPath(path);
}

} // namespace plmfirstformat

using PLMFirstFormatArchive::Node;

// This list decides what survives a rewrite of the archive: a key missing here is dropped by each
// step that loads the contents through projectContentEncodedAtPath and encodes them again. The
// order has no meaning.
QStringList PLMOldFileFormatConverter::binderKeys()
{
    return {QStringLiteral("BinderContents"), QStringLiteral("Collections"), QStringLiteral("LabelList"),
        QStringLiteral("LabelTitle"), QStringLiteral("StatusList"), QStringLiteral("StatusTitle"),
        QStringLiteral("DefaultLabelTag"), QStringLiteral("DefaultStatusTag"), QStringLiteral("MultiMarkdownSettings"),
        QStringLiteral("TemplateBinderDocumentsFolderID"), QStringLiteral("FavoriteDocumentIDs"),
        QStringLiteral("FullScreenBackgroundImageInfo"), QStringLiteral("Keywords"),
        QStringLiteral("ProjectReferences"), QStringLiteral("AutoCompleteList"), QStringLiteral("PaperSizeInfo")};
}

QVariantMap PLMOldFileFormatConverter::binderKeysOfArchive(const QVariantMap& archive)
{
    QVariantMap contents;
    // Absent keys stay absent instead of becoming null entries, because later steps use contains()
    // to tell a missing value from one to convert.
    for (const QString& key : binderKeys()) {
        if (archive.contains(key))
            contents.insert(key, archive.value(key));
    }
    return contents;
}

// Works in three passes: number the keyword tree, rewrite the items' entries against it, then sort
// the top level. It can run again on its own result, since keywords and entries that already have
// a "keywordID" keep it, so the use in step 2 and the use in step 8 do not disturb each other.
void PLMOldFileFormatConverter::keywordsUpdatedToVersion2Format_updatingAllBinderDocuments(QVariantMap& contents)
{
    QList<Node> keywords = PLMFirstFormatArchive::nodesFromVariant(contents.value(QStringLiteral("Keywords")));
    // Identifiers the tree already gives are never handed out again, wherever in the tree they stand.
    QSet<qint64> taken;
    // Collected in a pass of its own because a plain node may stand before a keyword that already
    // owns a number. With a plain node "A" followed by a keyword numbered 0, taken holds 0 before
    // "A" is numbered, so "A" gets 1.
    PLMFirstFormatArchive::forEachNode(keywords, [&](Node& node) {
        if (node.className == PLMFirstFormatArchive::KeywordClass && node.fields.contains(QStringLiteral("keywordID")))
            taken.insert(node.integer(QStringLiteral("keywordID")));
    });
    qint64 counter = 0;
    // The counter only grows, and each number handed out is also recorded as taken. With 0 and 1
    // taken and the counter at 0, the call returns 1 + 1 = 2 and leaves the counter at 3.
    const auto nextID = [&] {
        while (taken.contains(counter))
            ++counter;
        taken.insert(counter);
        return counter++;
    };
    PLMFirstFormatArchive::forEachNode(keywords, [&](Node& node) {
        if (node.className == PLMFirstFormatArchive::KeywordClass
            && node.fields.contains(QStringLiteral("keywordID"))) {
            // Moves the counter past a number met on the way, so nodes visited later are numbered
            // above it: after a keyword numbered 5, the next plain node gets 6 even though 0 to 4
            // are free.
            counter = std::max(counter, node.integer(QStringLiteral("keywordID")) + 1);
            return;
        }
        // A node that is not of the keyword class gets a new number even if it has a "keywordID"
        // field, since such a field was not counted as taken above.
        node.className = PLMFirstFormatArchive::KeywordClass;
        node.fields.insert(QStringLiteral("keywordID"), nextID());
        node.fields.insert(QStringLiteral("leaf"), false);
        node.fields.insert(QStringLiteral("$hasChildren"), true);
    });

    // Searches the whole tree, nested keywords included, and the first match in visiting order
    // wins. It has to run after the numbering pass, when each node has a "keywordID" to return. It
    // also sees keywords appended for earlier items, so a title used by several items makes a
    // single keyword.
    const auto findTitle = [&](const QString& title) -> std::optional<qint64> {
        std::optional<qint64> found;
        PLMFirstFormatArchive::forEachNode(keywords, [&](Node& node) {
            if (!found && node.title().compare(title, Qt::CaseInsensitive) == 0)
                found = node.integer(QStringLiteral("keywordID"));
        });
        if (!found) {
            for (const Node& node : keywords) {
                if (node.title().toLower() == title.toLower())
                    return node.integer(QStringLiteral("keywordID"));
            }
        }
        return found;
    };

    QList<Node> items = plmfirstformat::binderContents(contents);
    PLMFirstFormatArchive::forEachNode(items, [&](Node& item) {
        // An item without a keyword list is left without one instead of being given an empty list.
        if (!item.fields.contains(QStringLiteral("keywords")))
            return;
        QVariantList converted;
        for (const QVariant& entry : item.fields.value(QStringLiteral("keywords")).toList()) {
            const QVariantMap map = entry.toMap();
            // Already in the identifier form: kept whole, without checking that the tree has a
            // keyword of that number.
            if (map.contains(QStringLiteral("keywordID"))) {
                converted.append(map);
                continue;
            }
            // An older entry is either the bare title or a map with the title under "keyword".
            // Anything else yields an empty title and is dropped.
            const QString title = entry.metaType().id() == QMetaType::QString
                ? entry.toString()
                : map.value(QStringLiteral("keyword")).toString();
            if (title.isEmpty())
                continue;
            std::optional<qint64> id = findTitle(title);
            // Example: the tree's one keyword has number 3 and two items carry "Draft" and
            // "draft". The first finds no match and appends a keyword numbered 4; the second
            // matches it and gets 4 too.
            if (!id) {
                Node keyword = Node::make(PLMFirstFormatArchive::KeywordClass);
                id = nextID();
                keyword.fields = {{QStringLiteral("title"), title}, {QStringLiteral("keywordID"), *id},
                    {QStringLiteral("leaf"), false}, {QStringLiteral("$hasChildren"), true}};
                keywords.append(keyword);
            }
            converted.append(QVariantMap {{QStringLiteral("keywordID"), *id}});
        }
        item.fields.insert(QStringLiteral("keywords"), converted);
    });
    // Sorted last because the loop above may have appended keywords. Items refer to keywords by
    // number, so the new order breaks no entry. Children keep their order, and so do top-level
    // keywords whose titles differ only in case.
    std::stable_sort(keywords.begin(), keywords.end(),
        [](const Node& a, const Node& b) { return a.title().compare(b.title(), Qt::CaseInsensitive) < 0; });
    // A key the archive lacked is added only when there are keywords to store, so an archive
    // without any does not gain an empty list.
    if (contents.contains(QStringLiteral("Keywords")) || !keywords.isEmpty())
        contents.insert(QStringLiteral("Keywords"), PLMFirstFormatArchive::variantFromNodes(keywords));
    if (contents.contains(QStringLiteral("BinderContents")))
        contents.insert(QStringLiteral("BinderContents"), PLMFirstFormatArchive::variantFromNodes(items));
}

// Does not touch the file: the bytes are returned for the caller to write. Nothing is returned
// when the archive cannot be read or encoded, so a failure cannot be mistaken for data to write
// back.
std::optional<QByteArray> PLMOldFileFormatConverter::plumener_1_1_ProjectDataFrom_1_0_DataAtPath(
    const QString& binderArchivePath)
{
    std::optional<QVariantMap> archive = PLMFirstFormatArchive::readBinderArchiveAtPath(binderArchivePath);
    if (!archive)
        return std::nullopt;
    keywordsUpdatedToVersion2Format_updatingAllBinderDocuments(*archive);
    QVariantMap contents;
    // The keys copied here are a list of their own, not binderKeys(): "HighlightNames" is in this
    // one, while "Collections", for example, is not.
    for (const char* key : {"BinderContents", "LabelList", "LabelTitle", "StatusList", "StatusTitle", "HighlightNames",
             "Keywords", "ProjectReferences", "AutoCompleteList", "MultiMarkdownSettings"}) {
        if (archive->contains(QLatin1String(key)))
            contents.insert(QLatin1String(key), archive->value(QLatin1String(key)));
    }
    // The two tags are stored as plain integers. A tag from which no integer can be read is left
    // out instead of being copied in its old form.
    for (const char* key : {"DefaultLabelTag", "DefaultStatusTag"}) {
        if (const std::optional<qint64> tag = PLMFirstFormatArchive::integerValue(archive->value(QLatin1String(key))))
            contents.insert(QLatin1String(key), *tag);
    }
    const QByteArray data = PLMFirstFormatArchive::binderArchiveData(contents);
    if (data.isEmpty())
        return std::nullopt;
    return data;
}

// Each snapshot file is rewritten under its own name: the value archived under "root" becomes the
// top-level object "Snapshots" of an XML archive. Subfolders are included, and a file without a
// readable "root" is skipped without stopping the others.
void PLMOldFileFormatConverter::convertPre_1_1_SnapsotsToXMLFormatForProjectAtPath(const QString& projectPath)
{
    const QString folder = PLMFirstFormatFiles::entryIgnoringCase(projectPath, QStringLiteral("Snapshots"));
    // Links may lead anywhere on this machine: neither read into the package nor written through.
    if (!QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
        return;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const std::optional<QVariant> snapshots
            = PLMFirstFormatArchive::readArchivedValueAtPath(path, QStringLiteral("root"));
        if (!snapshots)
            continue;
        const QByteArray data = platform::KeyedArchiver::archivedDataWithTopLevelObjects(
            {{QStringLiteral("Snapshots"), *snapshots}}, platform::PropertyListFormat::XML);
        if (!data.isEmpty())
            platform::writeDataToFileAtomically(data, path);
    }
}

// Has to run before the synopses are extracted. The emptied strings are skipped there; otherwise
// the placeholder would end up as the text of a synopsis file.
void PLMOldFileFormatConverter::removePlaceholderSynopsesFromProjectAtPath(const QString& projectPath)
{
    const QString path = plmfirstformat::binderStringsPath(projectPath);
    const std::optional<QVariant> strings = platform::readPropertyListFile(path);
    if (!strings || strings->metaType().id() != QMetaType::QVariantMap)
        return;
    const QString placeholder = platform::localized("- No Synopsis -");
    QVariantMap entries = strings->toMap();
    bool changed = false;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // toMap() gives a copy, so the changed entry has to be assigned back. Only a synopsis
        // equal to the whole placeholder is emptied; a longer text containing it stays.
        QVariantMap entry = it->toMap();
        if (entry.value(QStringLiteral("Synopsis")).toString() == placeholder) {
            entry.insert(QStringLiteral("Synopsis"), QString());
            *it = entry;
            changed = true;
        }
    }
    if (changed)
        platform::writePropertyListFile(entries, path);
}

// Writes each synopsis into the package's top folder, from where the step that makes "Files/Docs"
// moves it on. Key "12" with the synopsis "Arrival" gives "12_synopsis.txt", later
// "Files/Docs/12_synopsis.txt".
void PLMOldFileFormatConverter::extractSynopsisBinderStringsForProjectAtPath(const QString& projectPath)
{
    const std::optional<QVariant> strings
        = platform::readPropertyListFile(plmfirstformat::binderStringsPath(projectPath));
    if (!strings || strings->metaType().id() != QMetaType::QVariantMap)
        return;
    const QVariantMap entries = strings->toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        // Keys name files: only item numbers do.
        if (!PLMFirstFormatFiles::itemNumberFromKey(it.key()))
            continue;
        const QString synopsis = it->toMap().value(QStringLiteral("Synopsis")).toString();
        if (synopsis.isEmpty())
            continue;
        platform::writeDataToFileAtomically(
            synopsis.toUtf8(), QDir(projectPath).filePath(QStringLiteral("%1_synopsis.txt").arg(it.key())));
    }
}

// Turns the single notes document into a list of one titled note, the RTF being stored as bytes
// inside the archive. Without a readable "ProjectNotes.rtfd" nothing is written or removed.
void PLMOldFileFormatConverter::updateProjectNotesForProjectAtPath(const QString& projectPath)
{
    const QString notesPath = PLMFirstFormatFiles::entryIgnoringCase(projectPath, QStringLiteral("ProjectNotes.rtfd"));
    const std::optional<platform::MutableAttributedString> text = plmfirstformat::textOfRTFDAtPath(notesPath);
    if (!text)
        return;
    // The note keeps its formatting as package RTF.
    QVariantMap options {{JXPlumenerRTFProjectPathOption, projectPath}};
    const QByteArray rtf = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options(
        *text, platform::Range(0, text->length()), options);
    const QVariantList notes {QVariantMap {{QStringLiteral("PLMProjectNoteTitle"), platform::localized("General")},
        {QStringLiteral("PLMProjectNoteText"), rtf}, {QStringLiteral("PLMProjectNoteIdentifier"), qint64(10)}}};
    // The content is a binary property list in spite of the ".xml" name it is saved under.
    const QByteArray data
        = platform::KeyedArchiver::archivedDataWithRootObject(notes, platform::PropertyListFormat::Binary);
    // The old notes and their links file are removed below only after this write has succeeded, so
    // a failed write loses no text.
    if (data.isEmpty()
        || !platform::writeDataToFileAtomically(data, QDir(projectPath).filePath(QStringLiteral("ProjectNotes.xml"))))
        return;
    PLMFirstFormatFiles::removeRecursively(notesPath);
    PLMFirstFormatFiles::removeRecursively(
        PLMFirstFormatFiles::entryIgnoringCase(projectPath, QStringLiteral("ProjectNotes.links")));
}

bool PLMOldFileFormatConverter::updateProjectIntegerValuesToObjectsAtPathIfNecessary(const QString& projectPath)
{
    // A later format has nothing to convert here, and that counts as success: false is kept for an
    // archive that could not be read or written.
    if (versionNumberForProjectAtPath(projectPath) > 15)
        return true;
    std::optional<QVariantMap> contents = plmfirstformat::projectContentEncodedAtPath(projectPath);
    if (!contents)
        return false;
    for (const char* key : {"DefaultLabelTag", "DefaultStatusTag", "TemplateBinderDocumentsFolderID"}) {
        if (!contents->contains(QLatin1String(key)))
            continue;
        // A value that gives no integer is removed, so that a reader finds either a proper number
        // or no key at all.
        if (const std::optional<qint64> value
            = PLMFirstFormatArchive::integerValue(contents->value(QLatin1String(key))))
            contents->insert(QLatin1String(key), *value);
        else
            contents->remove(QLatin1String(key));
    }
    return plmfirstformat::encodeProjectContent_atPath(*contents, projectPath);
}

// This step has no result to report: with an unreadable archive it simply ends and the package
// stays as it is.
void PLMOldFileFormatConverter::updateKeywordsForProjectAtPath(const QString& projectPath)
{
    setProgressText(platform::localized("Updating keywords..."));
    std::optional<QVariantMap> contents = plmfirstformat::projectContentEncodedAtPath(projectPath);
    if (!contents)
        return;
    keywordsUpdatedToVersion2Format_updatingAllBinderDocuments(*contents);
    plmfirstformat::encodeProjectContent_atPath(*contents, projectPath);
}

void PLMOldFileFormatConverter::convertSavedSearchesToCollectionsInProjectAtPath(const QString& projectPath)
{
    setProgressText(platform::localized("Converting saved searches to collections..."));
    std::optional<QVariantMap> contents = plmfirstformat::projectContentEncodedAtPath(projectPath);
    if (!contents)
        return;
    QList<Node> items = plmfirstformat::binderContents(*contents);
    QVariantList collections;
    bool made = false;
    PLMFirstFormatArchive::forEachNode(items, [&](Node& item) {
        // The default of -1 keeps an item without a type from being taken for a search.
        if (item.integer(QStringLiteral("type"), -1) != 30)
            return;
        const QVariantMap properties = item.fields.value(QStringLiteral("properties")).toMap();
        QVariantMap search;
        for (const auto& [from, to] :
            {std::pair {"SearchString", "PLMCollectionSearchString"}, {"SearchOperator", "PLMCollectionSearchOperator"},
                {"CaseSensitive", "PLMCollectionSearchCaseSensitive"}, {"SearchTypeTag", "PLMCollectionSearchType"},
                {"SearchScopeTag", "PLMCollectionSearchScope"},
                {"SearchExportTypeTag", "PLMCollectionSearchCompileType"}}) {
            // Settings are copied under their new names only when present, so the collection does
            // not record a value the search never had.
            if (properties.contains(QLatin1String(from)))
                search.insert(QLatin1String(to), properties.value(QLatin1String(from)));
        }
        Node collection = Node::make(PLMFirstFormatArchive::CollectionClass);
        collection.fields = {{QStringLiteral("title"), item.title()}, {QStringLiteral("type"), qint64(3)},
            {QStringLiteral("searchInformation"), search}};
        collections.append(collection.toVariant());
        made = true;
        // The item stays in the tree with its number and text but is no longer of type 30, so
        // running the step again makes no second collection from it.
        item.fields.insert(QStringLiteral("type"), qint64(20));
    });
    if (!made)
        return;
    // The project's own collections stay, before the new ones.
    contents->insert(
        QStringLiteral("Collections"), contents->value(QStringLiteral("Collections")).toList() + collections);
    contents->insert(QStringLiteral("BinderContents"), PLMFirstFormatArchive::variantFromNodes(items));
    plmfirstformat::encodeProjectContent_atPath(*contents, projectPath);
}

// Moves the item files from the package's top folder into "Files/Docs", turning RTFD texts into
// RTF on the way. The binder archive is only read, to learn which files belong to items; files no
// item accounts for stay where they are.
void PLMOldFileFormatConverter::create2_0FoldersAndUpdateRTFDFilesToRTFForProjectAtPath(const QString& projectPath)
{
    setProgressText(platform::localized("Updating project structure..."));
    const QDir package(projectPath);
    const QString docs = package.filePath(QStringLiteral("Files/Docs"));
    // Made before the archive is read, so the folder is there even when the step ends early.
    QDir().mkpath(docs);
    const std::optional<QVariantMap> contents = plmfirstformat::projectContentEncodedAtPath(projectPath);
    if (!contents)
        return;
    setProgressText(platform::localized("Converting all documents, please wait..."));
    QList<Node> items = plmfirstformat::binderContents(*contents);
    const PLMFirstFormatFiles::FolderEntries root(projectPath);
    // The name may contain an extension taken from the archive, so it is checked before it becomes
    // part of a path. The source is found ignoring case but moved under the archive's spelling:
    // "12.PDF" becomes "12.pdf" when the item says "pdf".
    const auto move = [&](const QString& name) {
        if (!PLMFirstFormatFiles::isSafeFileName(name))
            return;
        const QString source = root.entryIgnoringCase(name);
        if (QFileInfo::exists(source))
            PLMFirstFormatFiles::moveWithoutReplacing(source, QDir(docs).filePath(name));
    };
    const auto convert = [&](const QString& rtfdName, const QString& rtfName, bool notes) {
        const QString source = root.entryIgnoringCase(rtfdName);
        const QString target = QDir(docs).filePath(rtfName);
        // A target that already exists is never overwritten, and the RTFD then stays in place.
        if (!QFileInfo::exists(source) || QFileInfo::exists(target))
            return;
        const std::optional<platform::MutableAttributedString> text = plmfirstformat::textOfRTFDAtPath(source);
        // The RTFD goes only once its RTF is written; an unreadable text or a failed write keeps
        // it.
        if (text && plmfirstformat::writePackageRTF(*text, target, projectPath, notes))
            PLMFirstFormatFiles::removeRecursively(source);
    };
    PLMFirstFormatArchive::forEachNode(items, [&](Node& item) {
        const QVariantMap properties = item.fields.value(QStringLiteral("properties")).toMap();
        const std::optional<qint64> number
            = PLMFirstFormatArchive::integerValue(properties.value(QStringLiteral("BinderID")));
        // File names are built from this number, so an item without one, or with a negative one,
        // has no files to look for.
        if (!number || *number < 0)
            return;
        const QString n = QString::number(*number);
        const qint64 type = item.integer(QStringLiteral("type"), -1);
        const QString extension = properties.value(QStringLiteral("Extension")).toString();
        // These three types keep their text as RTFD; other items have a file of their own kind,
        // moved unchanged. Item 7 of type 15 turns "7.rtfd" into "7.rtf", while an item 8 of
        // another type with the extension "pdf" has "8.pdf" moved.
        if (type == 15 || type == 20 || type == 30)
            convert(n + QStringLiteral(".rtfd"), n + QStringLiteral(".rtf"), false);
        else if (!extension.isEmpty())
            move(n + QLatin1Char('.') + extension);
        // Notes, synopsis, card image and links are tried whatever the item's type. Missing files
        // are no error, since both helpers return when the source does not exist.
        convert(n + QStringLiteral("_notes.rtfd"), n + QStringLiteral("_notes.rtf"), true);
        move(n + QStringLiteral("_synopsis.txt"));
        const QString cardExtension = properties.value(QStringLiteral("IndexCardImageExtension")).toString();
        if (!cardExtension.isEmpty())
            move(n + QStringLiteral("_icImage.") + cardExtension);
        move(n + QStringLiteral(".links"));
    });
}
