// The conversion of previous-format packages (versions 16 and 18) and of the early current-format packages
// (versions 20 and 21) into the current format. Each works on a private copy made beside the package and
// puts it in place only when every step succeeded, so a failure never leaves a half-converted package.

#include "PLMOldFileFormatConverter.h"

#include "app/legacy/PLMLegacyProjectPackage.h"
#include "app/projectfiles/PLMLegacyProjectIndex.h"
#include "app/projectfiles/PLMProjectElementsXML.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/HostInformation.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLNode.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace plmpreviousformat {

using platform::XMLElement;
using platform::XMLNode;

// The path is relative to the package root, so the same constant finds the lock in the package and
// in its private copy.
const QString LockFileSubpath = QStringLiteral("Files/user.lock");

platform::Error conversionError(const QString& suggestion)
{
    return PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
        platform::localized("The project could not be converted."), suggestion);
}

// Returns false so that a caller can report and leave in one statement. The suggestion is the
// untranslated text and is localized here.
bool fail(platform::Error* error, const char* suggestion)
{
    platform::setError(error, conversionError(platform::localized(suggestion)));
    return false;
}

bool failIndexWrite(platform::Error* error)
{
    return fail(error, "Project conversion failed because the updated project data could not be written to disk.");
}

bool failDocsToData(platform::Error* error)
{
    return fail(
        error, "Project conversion failed because there was a problem updating the .plum package data structure.");
}

bool failVersionFile(platform::Error* error)
{
    return fail(
        error, "Project conversion failed because the updated version information could not be written to disk.");
}

// A null string means that the attribute is missing, so callers can compare or test the result
// without looking up the attribute first.
QString attributeValue(const XMLElement& element, const QString& name)
{
    const XMLNode attribute = element.attributeForName(name);
    return attribute.isNull() ? QString() : attribute.stringValue();
}

// The new index's root: the current version, this program and computer, now, and the previous root's
// modification identifier when it should be kept.
XMLElement newProjectRoot(const XMLElement& previousRoot, bool keepModID)
{
    XMLElement root = XMLElement::create(QStringLiteral("PlumenerProject"));
    root.addAttribute(XMLNode::attribute(QStringLiteral("Version"), PLMProjectIndex::PLMProjectIndexVersion));
    root.addAttribute(XMLNode::attribute(QStringLiteral("Creator"), PLMProjectIndex::currentCreatorCode()));
    root.addAttribute(XMLNode::attribute(QStringLiteral("Device"), platform::localHostName()));
    root.addAttribute(
        XMLNode::attribute(QStringLiteral("Modified"), JXXMLStringValueFromDate(QDateTime::currentDateTime())));
    // A previous identifier that is missing or empty is never carried over: the new root then gets
    // a fresh one even when keepModID is true.
    const QString modID = attributeValue(previousRoot, QStringLiteral("ModID"));
    root.addAttribute(XMLNode::attribute(
        QStringLiteral("ModID"), keepModID && !modID.isEmpty() ? modID : JXStringUtilities::uniqueString()));
    return root;
}

// The previous index; null when neither it nor its copies can be read.
XMLElement previousRootForProjectAtPath(const QString& projectPath)
{
    // A thrown read failure becomes a null element, which readPreviousBinder turns into its error.
    // No exception leaves this function for errors derived from std::exception.
    try {
        return PLMProjectIndex::savedOrBackedUpPlumenerProjectXMLElementForProjectPath(projectPath);
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<PLMBinderDocumentList> binderContents(const XMLElement& root)
{
    // nullopt stands for a binder that could not be read and is different from an empty list,
    // which is a valid result.
    try {
        return PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(root);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The index is written by the project's own writer from what the project reader takes of the new root, so
// that its elements stand in the writer's order and a converted index is one the program could have saved.
bool writeIndex(const XMLElement& root, const QString& projectPath)
{
    // The root is read into project contents and written out again, so what the reader does not
    // take up does not reach the file. A refusal to read, an exception and empty output all count
    // as failure, and in these cases the existing index is not touched.
    std::optional<QByteArray> data;
    try {
        PLMProjectIndexContents contents;
        if (PLMProjectIndexContentsIO::readPlumenerProjectXMLElement(root, projectPath, contents))
            data = PLMProjectIndexContentsIO::plumenerProjectXMLData(contents);
    } catch (const std::exception&) {
        return false;
    }
    return data && !data->isEmpty()
        && PLMProjectIndex::writeProjectIndexData(*data, PLMProjectIndex::plumXMLPathForProjectPath(projectPath));
}

QString dataFolderPath(const QString& projectPath)
{
    return QDir(PLMLegacyProjectPackage::filesFolderPath(projectPath)).filePath(QStringLiteral("Data"));
}

// The private copy of a package, made in a hidden folder beside it (same file system, so that putting it in
// place is a rename). The folder goes when the object does, with whatever is left in it.
class PrivateCopy {
public:
    // The folder's name is built from m_projectPath, cleaned first so that a trailing slash cannot
    // empty the name. For "Novel.plum" the folder is ".Novel.converting-" followed by six random
    // characters.
    explicit PrivateCopy(const QString& projectPath)
        : m_projectPath(QDir::cleanPath(projectPath))
        , m_folder(
              QFileInfo(m_projectPath)
                  .dir()
                  .filePath(QStringLiteral(".%1.converting-XXXXXX").arg(QFileInfo(m_projectPath).completeBaseName())))
    {
    }

    // The copy keeps the package's name (the index is named after it) and leaves its lock behind.
    bool make()
    {
        // Must succeed before path() or putInPlace() is used, since it sets m_copyPath. On failure
        // the project has not been changed, and a partial copy goes with the folder.
        if (!m_folder.isValid())
            return false;
        m_copyPath = QDir(m_folder.path()).filePath(QFileInfo(m_projectPath).fileName());
        if (!JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(m_projectPath, m_copyPath))
            return false;
        // Besides being meaningless in a copy, a lock left here would block putInPlace:
        // QFile::rename refuses to move a file onto an existing one.
        QFile::remove(QDir(m_copyPath).filePath(LockFileSubpath));
        return true;
    }

    // Empty until make() has set it.
    QString path() const { return m_copyPath; }

    // Swaps the converted copy in. The lock file moves over as it is (a rename), so that a lock this
    // program holds on it stays held. On failure the package is as it was.
    bool putInPlace()
    {
        // There are three renames in a fixed order: the lock into the copy, the package out of the
        // way, the copy into its place. Each failure undoes the renames before it in reverse.
        const QString lock = QDir(m_projectPath).filePath(LockFileSubpath);
        const QString copyLock = QDir(m_copyPath).filePath(LockFileSubpath);
        const bool hadLock = QFileInfo::exists(lock);
        // Nothing has moved yet at this point, so a failed lock move can return without undoing
        // anything.
        if (hadLock && !QFile::rename(lock, copyLock))
            return false;
        // The old package is parked inside the temporary folder, so it is deleted together with
        // that folder once this object goes out of scope.
        const QString aside = QDir(m_folder.path()).filePath(QStringLiteral("previous"));
        if (!QDir().rename(m_projectPath, aside)) {
            if (hadLock)
                QFile::rename(copyLock, lock);
            return false;
        }
        // The order of the undo matters: the lock's old path lies inside the package, so the
        // package must be back in place before the lock can return to it.
        if (!QDir().rename(m_copyPath, m_projectPath)) {
            QDir().rename(aside, m_projectPath);
            if (hadLock)
                QFile::rename(copyLock, lock);
            return false;
        }
        return true;
    }

private:
    // Members are initialised in the order of their declaration, and m_folder's name is computed
    // from m_projectPath. This one must therefore stay above it.
    QString m_projectPath;
    QTemporaryDir m_folder;
    QString m_copyPath;
};

// Makes the copy, lets convert work on it and swaps it in. The original is not written to before
// the swap, so a step inside convert can stop at any point and leave the copy half done.
bool runOnPrivateCopy(const QString& projectPath, platform::Error* error,
    const std::function<bool(const QString& copyPath, QList<std::pair<QString, QString>>& syncRenames)>& convert)
{
    PrivateCopy copy(projectPath);
    if (!copy.make())
        return fail(error,
            "Project conversion failed because a working copy of the project could not be made beside it. Please "
            "check that there is sufficient space on your hard drive.");
    QList<std::pair<QString, QString>> syncRenames;
    // convert sets the error itself, so it is passed on as it is. Returning destroys the copy.
    if (!convert(copy.path(), syncRenames))
        return false;
    if (!copy.putInPlace())
        return fail(error,
            "Project conversion failed because the converted project could not be put in place of the original. "
            "The original project has not been changed.");
    // Files of the outside sync folder are renamed only once the package that names them is in place.
    for (const auto& [from, to] : syncRenames) {
        // An existing file under the new name is never overwritten; the old file then keeps its
        // name. These renames come after the swap and do not affect the result.
        if (!QFileInfo::exists(to))
            QFile::rename(from, to);
    }
    return true;
}

// A received package may hold links to files and folders anywhere on this machine: the conversion would
// read them into the project and write through them. They are dropped from the private copy first; the
// package as it came stays in its backup.
void dropLinksInPackage(const QString& projectPath)
{
    // Links are collected first and removed after the walk, so the folders are not changed while
    // they are being listed. The iterator is not told to follow links and so stays inside the
    // package; System also lists links whose target is gone.
    QStringList links;
    QDirIterator entries(projectPath, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        if (QFileInfo(entry).isSymLink())
            links.append(entry);
    }
    // Removing a link deletes the link itself and not what it points to.
    for (const QString& link : std::as_const(links))
        QFile::remove(link);
}

// The package's project element and its binder items, read after the package's links are dropped; nothing
// (with the failure in error) when the items cannot be read.
struct PreviousBinder {
    XMLElement root;
    PLMBinderDocumentList items;
};
std::optional<PreviousBinder> readPreviousBinder(const QString& projectPath, platform::Error* error)
{
    // Must come before the index is read, or the index itself could be read through a link.
    dropLinksInPackage(projectPath);
    const XMLElement root = previousRootForProjectAtPath(projectPath);
    // A null root and an unreadable binder both end in the same error, so binderContents is never
    // called with a null element.
    std::optional<PLMBinderDocumentList> items = root.isNull() ? std::nullopt : binderContents(root);
    if (!items) {
        fail(error,
            "Project conversion failed because the project's binder data could not be read. The project may be "
            "damaged: try restoring it from a backup.");
        return std::nullopt;
    }
    return PreviousBinder {root, std::move(*items)};
}

} // namespace plmpreviousformat

using platform::XMLElement;
using platform::XMLNode;

bool PLMOldFileFormatConverter::convert2xProjectTo3xFormatAtPath_oldVersion_error(
    const QString& projectPath, qint64 oldVersion, platform::Error* error)
{
    // The in-place conversion sees only the copy's path. It shares the error pointer with
    // runOnPrivateCopy, and whichever of the two fails fills it.
    return plmpreviousformat::runOnPrivateCopy(projectPath, error, [&](const QString& copyPath, auto& syncRenames) {
        return convertPreviousFormatPackageInPlace(copyPath, oldVersion, error, syncRenames);
    });
}

bool PLMOldFileFormatConverter::convert3xAlpha1bTo3xFormatAtPath(const QString& projectPath, platform::Error* error)
{
    // Same frame as the conversion above with a different step inside. No version is passed,
    // because that step reads the version file from the copy itself.
    return plmpreviousformat::runOnPrivateCopy(projectPath, error, [&](const QString& copyPath, auto& syncRenames) {
        return convertEarlyCurrentFormatPackageInPlace(copyPath, error, syncRenames);
    });
}

// Changes the package at projectPath directly and does not roll back, so it must be given a
// private copy. The order is project notes, index, texts, folder move, snapshots, version file,
// clean-up. Outside files are not renamed here: the wanted renames are returned in syncRenames.
bool PLMOldFileFormatConverter::convertPreviousFormatPackageInPlace(const QString& projectPath, qint64 oldVersion,
    platform::Error* error, QList<std::pair<QString, QString>>& syncRenames)
{
    std::optional<plmpreviousformat::PreviousBinder> read = plmpreviousformat::readPreviousBinder(projectPath, error);
    if (!read)
        return false;
    const XMLElement previousRoot = read->root;
    PLMBinderDocumentList items = std::move(read->items);

    // Project notes become text items in a folder of their own, and project bookmarks.
    setProgressText(platform::localized("Converting project notes..."));
    const QString notesFolder
        = QDir(PLMLegacyProjectPackage::filesFolderPath(projectPath)).filePath(QStringLiteral("ProjectNotes"));
    PLMBinderDocumentPointer notesFolderItem;
    QStringList projectNoteUUIDs;
    // A package without a notes folder skips this whole part, and notesFolderItem stays null. That
    // pointer is what later decides on the extra binder folder and its bookmarks.
    if (QFileInfo(notesFolder).isDir()) {
        const QList<PLMProjectNote> notes = PLMXMLGenerator::sharedInstance().projectNotesAtPath(notesFolder);
        if (!notes.isEmpty()) {
            const QDir data(plmpreviousformat::dataFolderPath(projectPath));
            QDir().mkpath(data.path());
            PLMBinderDocumentPointer folder = PLMBinderDocument::init();
            folder->setTitle(platform::localized("Project Notes"));
            QDir().mkpath(data.filePath(folder->uniqueID()));
            PLMBinderDocumentList children;
            // One empty note with the localized title "General" counts as no notes at all. The
            // loop then stops at once, children stays empty, and the folder made above is removed
            // again.
            const bool onlyPlaceholder = notes.size() == 1 && notes.first().text.length() == 0
                && notes.first().title == platform::localized("General");
            for (const PLMProjectNote& note : notes) {
                if (onlyPlaceholder)
                    break;
                PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
                item->setTitle(note.title);
                const QString itemFolder = data.filePath(item->uniqueID());
                QDir().mkpath(itemFolder);
                // An empty note still becomes a binder item with a folder of its own, but gets no
                // content.rtf.
                if (note.text.length() > 0) {
                    const QByteArray rtf = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options(
                        note.text, platform::Range(0, note.text.length()), {});
                    if (!rtf.isEmpty())
                        platform::writeDataToFileAtomically(
                            rtf, QDir(itemFolder).filePath(QStringLiteral("content.rtf")));
                }
                children.append(item);
                // Kept in the order of the notes, since this list is later turned into project
                // bookmarks.
                projectNoteUUIDs.append(item->uniqueID());
            }
            if (!children.isEmpty()) {
                folder->setBinderChildren(children);
                notesFolderItem = folder;
                JXRunAlertPanel(
                    platform::localized("Project notes have been moved to the binder and added to project bookmarks."),
                    platform::localized(
                        "The Project Notes feature has been replaced by Project Bookmarks. To this end, the project "
                        "notes in this project have been moved to a folder in the binder entitled \"Project Notes\" "
                        "and added to the project bookmarks.\n\nPlease read about Project Bookmarks in the "
                        "documentation or tutorial project for further information."),
                    QString(), QString(), QString(), QStringLiteral("PLMSuppressProjectNotesUpgradeWarning"));
            } else {
                QDir(data.filePath(folder->uniqueID())).removeRecursively();
            }
        }
        // Runs in the working copy once the notes have become items, and also when the folder held
        // no notes.
        QDir(notesFolder).removeRecursively();
    }

    setProgressText(platform::localized("Converting binder data..."));
    // Passing true keeps the previous modification identifier if there is one.
    XMLElement root = plmpreviousformat::newProjectRoot(previousRoot, true);
    // Links old item numbers to the new identifiers. It is built before the project notes folder
    // joins the binder, so it covers the items that came from the previous index, and every later
    // step uses this same map.
    const PLMLegacyIDMap map = identifierMapForBinderContents(items);
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items)) {
        if (item->iconFilename() == QLatin1String("To Do.tiff"))
            item->setIconFilename(QStringLiteral("To Do (Ticked).tiff"));
    }

    // Project references and favorites merge into a single bookmarks element. Whichever comes
    // first in the previous index triggers the merge, and this flag makes the other one do
    // nothing.
    bool bookmarksWritten = false;
    // The previous children are taken in order: those that refer to items by number are rebuilt,
    // the rest are copied. The copies go to the new root while previousRoot stays whole, as
    // several branches look things up in it.
    for (const XMLElement& previous : previousRoot.childElements()) {
        const XMLElement element = previous.copy().toElement();
        const QString name = element.name();
        if (name == QLatin1String("Binder")) {
            if (notesFolderItem) {
                // The notes folder goes directly before the trash. With draft, research and trash
                // the trash is at index 2, so the folder takes 2 and the trash moves to 3; without
                // a trash item it goes to the end.
                qsizetype at = items.size();
                for (qsizetype i = 0; i < items.size(); ++i) {
                    if (items[i]->type() == PLMBinderDocument::TrashFolderType) {
                        at = i;
                        break;
                    }
                }
                items.insert(at, notesFolderItem);
            }
            // References are changed on the items themselves, so this must come before the element
            // is made from them.
            updateAllBinderDocumentReferencesToUUIDsForBinderContents_IDMap(items, map);
            try {
                root.addChild(PLMProjectIndex::binderXMLElementFromBinderContents(items));
            } catch (const std::exception&) {
                return plmpreviousformat::fail(error,
                    "Project conversion failed because the project's binder is damaged: its draft, research or "
                    "trash folder is missing. Try restoring the project from a backup.");
            }
        } else if (name == QLatin1String("Collections")) {
            const std::optional<QList<std::shared_ptr<PLMCollection>>> collections
                = PLMProjectIndex::collectionsFromPlumenerProjectXMLElement(previousRoot);
            // Absent, unreadable and empty collections are treated alike: no element is written
            // for them.
            if (collections && !collections->isEmpty()) {
                convertAllCollectionsToUseUUIDs_IDMap(*collections, map);
                if (const XMLElement written
                    = PLMProjectIndex::collectionsXMLElementFromCollections_legacyInfo(*collections, nullptr);
                    !written.isNull())
                    root.addChild(written);
            }
        } else if (name == QLatin1String("ProjectReferences") || name == QLatin1String("Favorites")) {
            if (bookmarksWritten)
                continue;
            bookmarksWritten = true;
            // Presence is tested apart from content, so that a missing element is passed on as
            // nullopt instead of being parsed.
            const bool hasReferences
                = !JXXMLElementAdditions::firstChildElementWithName(previousRoot, QStringLiteral("ProjectReferences"))
                       .isNull();
            const bool hasFavorites
                = !JXXMLElementAdditions::firstChildElementWithName(previousRoot, QStringLiteral("Favorites")).isNull();
            const QVariantList bookmarks
                = projectBookmarksByCombiningProjectReferences_withFavoriteIDs_projectNoteUUIDs_binderContents(
                    hasReferences ? PLMProjectElementsXML::projectBookmarksFromPlumenerProjectXMLElement(previousRoot)
                                  : std::nullopt,
                    hasFavorites
                        ? PLMLegacyProjectIndex::legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(previousRoot)
                        : std::nullopt,
                    projectNoteUUIDs, items);
            if (!bookmarks.isEmpty())
                root.addChild(PLMProjectElementsXML::projectBookmarksXMLElementFromProjectBookmarks(bookmarks));
        } else if (name == QLatin1String("TemplateFolderID") && !element.stringValue().isEmpty()) {
            // A number that is not positive or has no entry in the map is dropped, so the new
            // index does not name a template folder the binder does not have.
            const qint64 number = JXIntegerFromXMLStringValue(element.stringValue());
            if (const auto it = map.constFind(number); number > 0 && it != map.cend())
                root.addChild(PLMProjectElementsXML::templateFolderUUIDXMLElementFromID(*it));
        } else if (name == QLatin1String("FullScreenBackdrop")
            && plmpreviousformat::attributeValue(element, QStringLiteral("Type")) == QLatin1String("BinderID")) {
            // Only backdrops that name a binder item get here; other kinds are copied unchanged.
            // If the item is not in the map the backdrop is left out.
            if (const auto it = map.constFind(JXIntegerFromXMLStringValue(element.stringValue())); it != map.cend())
                root.addChild(PLMProjectElementsXML::fullScreenBackgroundImageInfoXMLElementFromInfo(
                    {{QStringLiteral("BinderUUID"), *it}}));
        } else {
            root.addChild(element);
        }
    }
    // The new notes folder also becomes the default folder for bookmarks.
    if (notesFolderItem) {
        root.addChild(PLMProjectElementsXML::bookmarksDefaultFolderIDXMLElementFromUUID(notesFolderItem->uniqueID()));
        // If the previous index had neither references nor favorites, the loop never reached the
        // merge. The bookmarks are then made here from the notes alone.
        if (!bookmarksWritten)
            root.addChild(PLMProjectElementsXML::projectBookmarksXMLElementFromProjectBookmarks(
                projectBookmarksByCombiningProjectReferences_withFavoriteIDs_projectNoteUUIDs_binderContents(
                    std::nullopt, std::nullopt, projectNoteUUIDs, {})));
    }

    // Listed again after the loop, because the notes folder and its items were added to the binder
    // in the meantime.
    const PLMBinderDocumentList allItems = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items);
    // Steps that read or change the new root are gathered here because the index is written just
    // below. A change made to root after writeIndex would not reach the disk.
    updateBinderItemsWithDataFromExported2ProjectXML(root);
    remove2xCompileSettingsFrom3xProjectAtPath(projectPath);
    createOrUpdateSectionTypesInProjectXML_forProjectAtPath_allBinderDocuments(root, projectPath, allItems);
    convertProjectPropertiesToCompileSettingsInProjectXML_forProjectAtPath_IDMap(root, projectPath, map);
    updateCustomMetaDataIfExported2xProjectXML_allBinderDocuments(root, allItems);
    FolderSyncConversion sync
        = updateFolderSyncFilesToUseUUIDsForProjectAtPath_IDMap(projectPath, map, !m_updatingSilently);
    if (sync.syncMap && !sync.syncMap->isEmpty()) {
        if (const XMLElement element = PLMProjectElementsXML::externalSyncMapXMLElementFromSyncMap(*sync.syncMap);
            !element.isNull())
            root.addChild(element);
    }
    // Only handed back: runOnPrivateCopy carries out the renames after the swap, so a conversion
    // that fails later leaves the sync folder's file names alone.
    syncRenames = sync.renames;
    removePlumener3SettingsFromProjectXML(root);

    // If failsAt answers true for the stage, the write is not attempted and the error is the same
    // as for a failed write. The two later stages use the same pattern.
    if (failsAt(PLMPreviousFormatConversionStage::IndexWrite) || !plmpreviousformat::writeIndex(root, projectPath))
        return plmpreviousformat::failIndexWrite(error);

    // Texts and links: the side files of packages written by the previous edition go into the texts.
    setProgressText(platform::localized("Converting text and links..."));
    // Versions above 17 skip this pass over the texts.
    if (oldVersion <= 17) {
        const QDir docs(PLMLegacyProjectPackage::docsFolderPath(projectPath));
        QSet<QString> sideFiles;
        for (const QString& name : docs.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name)) {
            // The suffix is compared in lower case, so "12.RTF" is handled as well. Links were
            // already left out by the listing.
            if (QFileInfo(name).suffix().toLower() != QLatin1String("rtf"))
                continue;
            const QString path = docs.filePath(name);
            const std::optional<QByteArray> data = platform::readFileContents(path);
            if (!data)
                continue;
            // Whether a file holds notes is known from its name alone. The flag must be the same
            // for decoding, restoring links and writing back.
            const bool isNotes = name.toLower().endsWith(QLatin1String("_notes.rtf"));
            platform::Error decodeError;
            const platform::MutableAttributedString decoded
                = JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(
                    *data, {{JXPlumenerRTFIsNotesTextOption, isNotes}}, &decodeError);
            // A text that does not decode is left in place unchanged and is moved with the others
            // later.
            if (!decodeError.domain.isEmpty())
                continue;
            JXTextStorage text(decoded);
            if (text.length() == 0)
                continue;
            // The suffix and its full stop come off first, then the six characters of "_notes":
            // "12_notes.rtf" becomes "12_notes" and then "12". A text and its notes therefore both
            // lead to "12.links".
            QString base = path.left(path.size() - QFileInfo(path).suffix().size() - 1);
            if (isNotes)
                base.chop(6);
            const QString sideFile = base + QStringLiteral(".links");
            if (QFileInfo(sideFile).isFile()) {
                // Only remembered for now. The text and its notes share this file, so deleting it
                // here would take it from whichever of the two is read second.
                sideFiles.insert(sideFile);
                const platform::XMLDocument links
                    = platform::XMLDocument::fromFile(sideFile, platform::XMLNodeOption::PreserveWhitespace);
                if (!links.isNull())
                    PLMXMLGenerator::sharedInstance()
                        .restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(
                            links.rootElement(), text, isNotes);
            }
            // Follows the restoring step, so that links just brought in from the side file are
            // also changed from numbers to identifiers.
            updateNumericalPlumenerLinksToUUIDsInText_linksMap(text, map);
            const QByteArray rtf = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options(
                text, platform::Range(0, text.length()), {{JXPlumenerRTFIsNotesTextOption, isNotes}});
            if (rtf.isEmpty() || !platform::writeDataToFileAtomically(rtf, path))
                continue;
            // Comments are written beside the main text only. Cutting three characters from
            // "12.rtf" leaves "12.", which becomes "12.comments".
            if (!isNotes)
                JXAttributedStringCommentedTextAdditions::writeCommentsToURL(
                    text, path.left(path.size() - 3) + QStringLiteral("comments"));
        }
        for (const QString& sideFile : sideFiles)
            QFile::remove(sideFile);
    }

    setProgressText(platform::localized("Updating internal folder structure..."));
    // Must follow the text pass, which looks for its files in the old docs folder under their old
    // names.
    if (failsAt(PLMPreviousFormatConversionStage::DocsToData)
        || !convertDocsFolderToDataFolderForProjectAtPath_binderContents(projectPath, items))
        return plmpreviousformat::failDocsToData(error);

    const QString snapshots = PLMLegacyProjectPackage::snapshotsFolderPath(projectPath);
    if (QFileInfo(snapshots).isDir()) {
        setProgressText(platform::localized("Converting snapshots..."));
        // Comes first, so that the loop below lists the folders as they stand after the change to
        // identifiers.
        convertSnapshotsToUseUUIDsForProjectPath_IDMap(projectPath, map);
        if (oldVersion <= 17) {
            const PLMXMLGenerator& generator = PLMXMLGenerator::sharedInstance();
            for (const QString& name :
                QDir(snapshots).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
                const QString folder = QDir(snapshots).filePath(name);
                // The last argument turns lazy loading off: the texts must be in memory for their
                // links to be rewritten.
                PLMSnapshotList list = generator.snapshotsAtPath_projectPath_loadTextLazily(folder, QString(), false);
                if (list.isEmpty())
                    continue;
                QList<QDateTime> dates;
                // A snapshot without text is passed over for links, but its date is still
                // collected. The save thus receives the date of every snapshot in the list.
                for (PLMSnapshot& snapshot : list) {
                    if (snapshot.text)
                        updateNumericalPlumenerLinksToUUIDsInText_linksMap(*snapshot.text, map);
                    dates.append(snapshot.date);
                }
                generator.saveSnapshots_toPath_projectPath_recreateSnapshotTextsWithDates(
                    list, folder, QString(), dates);
            }
        }
    }
    // This step is optional and is skipped when none has been set. Its outcome does not affect the
    // conversion.
    if (m_steps.createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild)
        m_steps.createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild(projectPath, false);

    // The version is raised only after the index, the texts and the snapshots are done, so the
    // package does not claim the new format before its content has it.
    if (failsAt(PLMPreviousFormatConversionStage::VersionFile)
        || !writeVersionFileForProjectAtPath(projectPath, currentProjectVersion))
        return plmpreviousformat::failVersionFile(error);

    setProgressText(platform::localized("Cleaning up..."));
    // From here on nothing can fail the conversion. QFile::remove on a file that does not exist
    // merely returns false, so packages without these files pass as well.
    updateUISettingsTo3xForProjectAtPath_IDMap(projectPath, map);
    QFile::remove(
        QDir(PLMLegacyProjectPackage::settingsFolderPath(projectPath)).filePath(QStringLiteral("pagesetup.plist")));
    QFile::remove(PLMLegacyProjectPackage::searchIndexesFilePath(projectPath));
    return true;
}

// Like the previous-format conversion this works in place and expects a private copy, but it has
// less to do: there are no project notes, side files or section types. Item numbers are still
// exchanged for identifiers in the binder, collections, bookmarks, sync map and snapshots.
bool PLMOldFileFormatConverter::convertEarlyCurrentFormatPackageInPlace(
    const QString& projectPath, platform::Error* error, QList<std::pair<QString, QString>>& syncRenames)
{
    std::optional<plmpreviousformat::PreviousBinder> read = plmpreviousformat::readPreviousBinder(projectPath, error);
    if (!read)
        return false;
    const XMLElement previousRoot = read->root;
    const PLMBinderDocumentList items = std::move(read->items);
    // Passing false gives the converted project a new modification identifier, unlike the
    // previous-format conversion, which keeps the old one.
    XMLElement root = plmpreviousformat::newProjectRoot(previousRoot, false);
    const PLMLegacyIDMap map = identifierMapForBinderContents(items);

    // Version 20 texts still link by number: their links are rewritten in this copy, before the files move.
    const QString versionText = QString::fromUtf8(
        platform::readFileContents(PLMLegacyProjectPackage::versionFilePath(projectPath)).value_or(QByteArray()))
                                    .trimmed();
    // The text is trimmed, so a line break at the end of the version file does not matter. A
    // missing file gives an empty string and, as with "21", no links are rewritten.
    if (versionText == QLatin1String("20") || versionText == QLatin1String("17"))
        updateNumericalPlumenerLinksToUUIDsForAllRTFFilesInProjectAtPath_binderContents(projectPath, items);

    for (const XMLElement& previous : previousRoot.childElements()) {
        const XMLElement element = previous.copy().toElement();
        if (element.name() == QLatin1String("Binder")) {
            // The list is const but its entries are pointers, so the items themselves are updated
            // here and then written by the next statement.
            updateAllBinderDocumentReferencesToUUIDsForBinderContents_IDMap(items, map);
            try {
                root.addChild(PLMProjectIndex::binderXMLElementFromBinderContents(items));
            } catch (const std::exception&) {
                return plmpreviousformat::fail(error,
                    "Project conversion failed because the project's binder is damaged: its draft, research or "
                    "trash folder is missing. Try restoring the project from a backup.");
            }
        } else if (element.name() == QLatin1String("Collections")) {
            const auto collections = PLMProjectIndex::collectionsFromPlumenerProjectXMLElement(previousRoot);
            if (collections && !collections->isEmpty()) {
                convertAllCollectionsToUseUUIDs_IDMap(*collections, map);
                if (const XMLElement written
                    = PLMProjectIndex::collectionsXMLElementFromCollections_legacyInfo(*collections, nullptr);
                    !written.isNull())
                    root.addChild(written);
            }
        } else if (element.name() == QLatin1String("ProjectBookmarks")) {
            // Bookmarks that are absent or unreadable become an empty list, and an empty result
            // adds no element to the new root.
            const QVariantList bookmarks = projectBookmarksConvertedToUseUUIDs_IDMap(
                PLMProjectElementsXML::projectBookmarksFromPlumenerProjectXMLElement(previousRoot)
                    .value_or(QVariantList()),
                map);
            if (!bookmarks.isEmpty())
                root.addChild(PLMProjectElementsXML::projectBookmarksXMLElementFromProjectBookmarks(bookmarks));
        } else {
            // Elements without a branch of their own are carried over as they are.
            root.addChild(element);
        }
    }
    FolderSyncConversion sync
        = updateFolderSyncFilesToUseUUIDsForProjectAtPath_IDMap(projectPath, map, !m_updatingSilently);
    if (sync.syncMap && !sync.syncMap->isEmpty()) {
        if (const XMLElement element = PLMProjectElementsXML::externalSyncMapXMLElementFromSyncMap(*sync.syncMap);
            !element.isNull())
            root.addChild(element);
    }
    syncRenames = sync.renames;
    // Nothing may be added to root after this point, which is why the sync map is handled first.
    if (failsAt(PLMPreviousFormatConversionStage::IndexWrite) || !plmpreviousformat::writeIndex(root, projectPath))
        return plmpreviousformat::failIndexWrite(error);
    // Here the snapshots are converted before the docs folder is moved, and their texts are not
    // loaded and saved again.
    convertSnapshotsToUseUUIDsForProjectPath_IDMap(projectPath, map);
    if (failsAt(PLMPreviousFormatConversionStage::DocsToData)
        || !convertDocsFolderToDataFolderForProjectAtPath_binderContents(projectPath, items))
        return plmpreviousformat::failDocsToData(error);
    // As in the other conversion, this comes after the index and the folder move, and it is the
    // last step that can fail.
    if (failsAt(PLMPreviousFormatConversionStage::VersionFile)
        || !writeVersionFileForProjectAtPath(projectPath, currentProjectVersion))
        return plmpreviousformat::failVersionFile(error);
    remove2xCompileSettingsFrom3xProjectAtPath(projectPath);
    updateUISettingsTo3xForProjectAtPath_IDMap(projectPath, map);
    QFile::remove(
        QDir(PLMLegacyProjectPackage::settingsFolderPath(projectPath)).filePath(QStringLiteral("pagesetup.plist")));
    // The old index file is removed before the optional step below runs, so that step starts
    // without it.
    QFile::remove(PLMLegacyProjectPackage::searchIndexesFilePath(projectPath));
    if (m_steps.createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild)
        m_steps.createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild(projectPath, false);
    return true;
}
