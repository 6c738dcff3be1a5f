// Sync with an external folder: the run that brings the project and the folder into step.
#include "PLMFolderSyncSheetController.h"
#include "app/sync/PLMFolderSyncJournal.h"
#include "app/sync/PLMFolderSyncLeftovers.h"
#include "app/sync/PLMFolderSyncTextEncoding.h"

#include "app/script/JXFDXConverter.h"
#include "app/script/JXFountainReader.h"
#include "app/script/JXInlineNoteBrackets.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/notes/JXNoteConversion.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/TextDecoding.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>

namespace plmfoldersyncrun {

// The calibrated colour of the "Updated Documents" collection.
const QColor updatedDocumentsColor = QColor::fromRgbF(0.992f, 0.973f, 0.769f, 1.0f);

// A missing setting counts as true. Asking for the object first is what tells "never set" from
// "set to false"; boolForKey alone could not carry that default. The answer steers reading plain
// text files as well as the comparison in contentsAreEqual.
bool bracketsBecomeInlineNotes()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString key = QStringLiteral("PLMPlainTextSyncConvertsBracketsToInlineNotes");
    return defaults.objectForKey(key).isValid() ? defaults.boolForKey(key) : true;
}

// Consulted only when an RTF file is written: true hands the writer an empty attribute map in
// place of the project's writing attributes. Reading RTF does not look at it.
bool doesNotSyncStyles()
{
    return platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMRTFDoNotSyncStyles"));
}

// QFileInfo::exists follows links and so answers false for a link whose destination is gone. The
// second test catches that case, since such a link still occupies the name and would stand in the
// way of a rename.
bool somethingAt(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// Only directories qualify, and the extension is compared in lower case. A folder "Draft.RTFD" is
// a package and is treated as a stray document by the scan, while "Old drafts" is an ordinary
// subfolder and is merely reported.
bool isFilePackage(const QFileInfo& info)
{
    // Folders that the desktop shows as one document keep their extension.
    static const QSet<QString> packages {QStringLiteral("plum"), QStringLiteral("rtfd"), QStringLiteral("app"),
        QStringLiteral("bundle"), QStringLiteral("pages"), QStringLiteral("key"), QStringLiteral("numbers")};
    return info.isDir() && packages.contains(info.suffix().toLower());
}

// Holds the project's autosave and other delayed work while a run lasts.
class AutomaticWorkHold {
public:
    // Taking the hold in the constructor and releasing it in the destructor covers each way out of
    // the run, including its early returns. The project is kept by reference and has to outlive
    // the hold.
    explicit AutomaticWorkHold(PLMFolderSyncProjectPort& project)
        : m_project(project)
    {
        m_project.setAutomaticWorkHeld(true);
    }
    ~AutomaticWorkHold() { m_project.setAutomaticWorkHeld(false); }
    // A copy would release the hold when it is destroyed, while the original still counts on it;
    // hence no copying.
    AutomaticWorkHold(const AutomaticWorkHold&) = delete;
    AutomaticWorkHold& operator=(const AutomaticWorkHold&) = delete;

private:
    PLMFolderSyncProjectPort& m_project;
};

// The folder itself counts as inside. A null item or a null folder gives false, so a project
// without a trash folder simply has nothing in the trash.
bool inside(const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& folder)
{
    return folder && item && (item == folder || item->isDescendantOfNode(folder));
}

} // namespace plmfoldersyncrun

using namespace plmfoldersyncrun;
using Entry = PLMFolderSyncSheetController::SyncEntry;

namespace plmfoldersyncrun {

// Whether the entry, its links resolved, is inside the sync folder: a link to a file elsewhere would bring
// that file's text into the project (and a sync back would write through a linked folder).
bool staysInsideFolder(const QString& path, const QString& folder)
{
    // canonicalFilePath resolves links and returns an empty string for a path that does not exist,
    // so a broken link fails the test too. The added slash keeps a neighbour with a longer name
    // out: with the root "/a/Sync", "/a/Sync2/x.txt" does not match but "/a/Sync/x.txt" does.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !canonical.isEmpty() && canonical.startsWith(root + u'/');
}

} // namespace plmfoldersyncrun

bool PLMFolderSyncSheetController::isInTrash(const PLMBinderDocumentPointer& item) const
{
    return inside(item, m_project->trashFolder());
}

void PLMFolderSyncSheetController::pumpEvents()
{
    // The run is modal: the progress redraws, but the user's input waits (it could edit or close the project
    // in the middle of the run).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// QFile::rename does not replace an existing file; it returns false. Callers therefore clear the
// destination first or pick a name that is not taken.
bool PLMFolderSyncSheetController::moveFile(const QString& from, const QString& to)
{
    return QFile::rename(from, to);
}

// Removes for good, without the detour through the trashed files folder. Callers use it where the
// file's date equals that of the project's text, or once a replacement has been written; in other
// cases they set the file aside.
bool PLMFolderSyncSheetController::deleteFile(const QString& path)
{
    return QFile::remove(path);
}

// Each call builds a new object on the same path in the project's settings folder. The state
// shared between calls lives in that file, not in the object.
PLMFolderSyncJournal PLMFolderSyncSheetController::journal() const
{
    return PLMFolderSyncJournal(QDir(m_project->userSettingsFolderPath()).filePath(plmfoldersyncjournal::fileName));
}

// Has to come before the folder scan: the numbers restored here let files from an interrupted run
// find their items again instead of coming in as new documents.
void PLMFolderSyncSheetController::resumeFromJournal()
{
    PLMFolderSyncJournal journal = this->journal();
    const PLMFolderSyncJournal::Contents contents = journal.read();
    if (contents.isEmpty()) {
        journal.remove();
        return;
    }
    // A number goes back to its item when the saved project lacks it and no other item took it; an item the
    // saved project does not hold (a file that came in as a new text) comes in again through its file.
    const QMap<QString, qint64> map = m_project->externalFolderSyncIDMap();
    // Remembered so that the settings are saved at the end only if a journal number raised the
    // maximum.
    const qint64 highestBefore = m_highestMappedID;
    QSet<qint64> taken;
    // Keeps the rule of one number per item. If the journal says 12 belongs to A but the saved map
    // already gives 12 to B, then A does not get it back.
    for (const qint64 number : map)
        taken.insert(number);
    QList<QPair<qint64, QString>> notInTheProject;
    for (const auto& [number, uniqueID] : contents.numbers) {
        // Never given out again: a file may still carry it.
        m_highestMappedID = std::max(m_highestMappedID, number);
        // Items the project lacks are gathered for the folder clean-up after the loop. They get no
        // number here, because there is no item to attach it to.
        if (!m_project->binderDocumentForUniqueID(uniqueID))
            notInTheProject.append({number, uniqueID});
        // An existing mapping wins over the journal in both directions: an item that already has a
        // number keeps it, and a number already in use stays where it is.
        if (map.contains(uniqueID) || taken.contains(number) || !m_project->binderDocumentForUniqueID(uniqueID))
            continue;
        m_project->setExternalFolderSyncID_forBinderUniqueID(number, uniqueID);
        taken.insert(number);
    }
    removeItemFoldersOfTextsThatComeInAgain(notInTheProject);
    // A replacement written whole but whose old file was still there: the old file is set aside, as the run
    // would have removed it (the new one is complete, being written atomically).
    for (const auto& [oldPath, newPath] : contents.unsettledReplacements) {
        // All three conditions matter. Without a new file the old one is the only copy and must
        // stay; and if both paths name the same file, moving the old one would take away the
        // replacement itself.
        if (QFileInfo(newPath).isFile() && somethingAt(oldPath)
            && !JXFileManagerExtensions::path_isEqualToPath(oldPath, newPath))
            moveFileToExternalTrashFolder(oldPath);
    }
    // The replacements are settled at this point, but the numbers are still needed: the caller
    // removes the journal only after the project has been saved with them.
    journal.recordRunEnded();
    // The settings keep the highest number once the journal has gone.
    if (m_highestMappedID != highestBefore)
        saveSettings();
}

void PLMFolderSyncSheetController::removeItemFoldersOfTextsThatComeInAgain(
    const QList<QPair<qint64, QString>>& numbersAndItems)
{
    if (numbersAndItems.isEmpty())
        return;
    // A save killed after the run wrote the item folders of the texts the run brought in, but not the index
    // that holds them: the folders would be recovered as stray files (the recovery leaves them while the journal
    // names them), and the files carrying their numbers bring the texts in again. A folder goes only when such a
    // file is there to bring its text in.
    QSet<qint64> numbersOfFiles;
    // Collects the numbers carried by files in both synced folders, whichever side the interrupted
    // text belonged to.
    const QDir folder(m_folderPath);
    for (const QString& side : {platform::localized("Draft"), platform::localized("Notes")}) {
        const QFileInfoList files = QDir(folder.filePath(side)).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo& file : files) {
            std::optional<qint64> number;
            // The empty map is deliberate: only the number in the file name is wanted, not the
            // item it belongs to, which the project does not hold.
            binderUniqueIDForFile_syncIDMap_mappedID(file.filePath(), {}, &number);
            // An empty file has no text to bring back, so it does not justify removing an item
            // folder that may still hold some.
            if (number && file.size() > 0)
                numbersOfFiles.insert(*number);
        }
    }
    const QDir data(QDir(m_project->projectPath()).filePath(QStringLiteral("Files/Data")));
    for (const auto& [number, uniqueID] : numbersAndItems) {
        const QFileInfo itemFolder(data.filePath(uniqueID));
        // Guards the recursive removal below. QDir::filePath with an empty name returns the data
        // folder itself, and an identifier with a slash could point outside it. A link is left
        // alone, as is a folder whose number no file carries.
        if (!numbersOfFiles.contains(number) || uniqueID.isEmpty() || uniqueID.contains(u'/') || !itemFolder.isDir()
            || itemFolder.isSymLink())
            continue;
        QDir(itemFolder.filePath()).removeRecursively();
    }
}

// --- Entry lists -----------------------------------------------------------------------------------------

void PLMFolderSyncSheetController::loadDraftDocuments()
{
    // Entries start with only the item's identifier; the scan fills in file, title, dates and
    // direction. Their order matters, since the position in the list is the index handed to the
    // file name. Without a Draft folder the list stays empty.
    m_draftEntries.clear();
    const PLMBinderDocumentPointer draft = m_project->draftFolder();
    if (!draft)
        return;
    for (const JXBaseNodePointer& node : draft->descendants()) {
        if (const PLMBinderDocumentPointer item = PLMBinderDocument::cast(node)) {
            Entry entry;
            entry.binderUUID = item->uniqueID();
            m_draftEntries.append(entry);
        }
    }
}

void PLMFolderSyncSheetController::loadOtherTextDocuments()
{
    m_otherEntries.clear();
    const PLMBinderDocumentPointer draft = m_project->draftFolder();
    const PLMBinderDocumentPointer trash = m_project->trashFolder();
    const auto add = [this](const PLMBinderDocumentPointer& item) {
        Entry entry;
        entry.binderUUID = item->uniqueID();
        m_otherEntries.append(entry);
    };
    // Draft items have their own list and trashed items are not synced, so both top-level folders
    // are passed over. An item listed in both lists would be synced twice.
    for (const PLMBinderDocumentPointer& top : m_project->topLevelBinderDocuments()) {
        if (top == draft || top == trash)
            continue;
        // A top-level item is tested by itself because the walk below covers its descendants; a
        // text with children thus contributes itself and its text descendants.
        if (top->isTextType())
            add(top);
        if (top->childCount() > 0) {
            for (const PLMBinderDocumentPointer& item : top->textBasedDescendants())
                add(item);
        }
    }
}

// --- Folder scan -----------------------------------------------------------------------------------------

void PLMFolderSyncSheetController::checkExternalFolder_isDraft_foundDuplicates_containsSubdirectories(
    const QString& folder, bool isDraft, bool* foundDuplicates, bool* containsSubdirectories)
{
    // Expects both entry lists to be loaded, since each file is matched against them. Files that
    // match give their entry a path and a direction, unknown ones become new entries, and the rest
    // are set aside, deleted or reported.
    bool duplicates = false;
    bool subfolders = false;
    // Either output pointer may be null. Both exits go through here, so a missing folder still
    // reports false for the two flags instead of leaving the caller's values untouched.
    const auto finish = [&] {
        if (foundDuplicates)
            *foundDuplicates = duplicates;
        if (containsSubdirectories)
            *containsSubdirectories = subfolders;
    };
    if (!QFileInfo(folder).isDir()) {
        finish();
        return;
    }
    const QVariantMap extensions {{QStringLiteral("draftPlainTextExtension"), m_draftPlainTextExtension},
        {QStringLiteral("otherPlainTextExtension"), m_otherPlainTextExtension}};
    const QStringList accepted = acceptableFileTypesForExtensionSettings(extensions);
    QList<Entry> newEntries;
    const QDir dir(folder);
    const QString expected = extensionForSyncFormat_isDraft(formatForSide(isDraft), isDraft).toLower();
    // Listing by name gives a fixed order, which settles ties between duplicates: with equal
    // extensions and equal dates, the file that comes first stays. Hidden entries are listed too,
    // so that links among them are seen.
    for (const QString& name :
        dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        if (!plmfoldersyncrun::staysInsideFolder(path, m_folderPath)) {
            // Never read, moved or replaced: only reported.
            if (!m_linksLeadingOutside.contains(path))
                m_linksLeadingOutside.append(path);
            continue;
        }
        // Ordinary subfolders stay and only raise the flag. Other foreign entries, packages
        // included, are moved aside, except those whose name starts with a dot, which are left in
        // place without notice.
        if (!accepted.contains(info.suffix().toLower())) {
            if (info.isDir() && !isFilePackage(info))
                subfolders = true;
            else if (!name.startsWith(u'.'))
                moveFileToExternalTrashFolder(path);
            continue;
        }
        // The number and the identifier are separate results: a file can carry a number that no
        // longer leads to an item. The check for deleted numbers below relies on that.
        std::optional<qint64> number;
        const QString uuid = binderUniqueIDForFile_mappedID(path, &number);
        const QDateTime created = JXFileManagerAdditions::createdDateForPath(path);
        const QDateTime modified = JXFileManagerAdditions::modificationDateForPath(path);
        // Tested before the item is looked up. The file of a deleted item has no item any more and
        // would otherwise fall through to the end of the loop and come in as a new document.
        if (number && m_deletedDocMappedIDs.contains(*number)) {
            moveFileToExternalTrashFolder(path);
            continue;
        }
        const PLMBinderDocumentPointer item = uuid.isEmpty() ? nullptr : m_project->binderDocumentForUniqueID(uuid);
        if (item && isInTrash(item)) {
            // Equal dates mean the file was not touched since the two sides were last in step, so
            // the trashed item still holds its text and the file can go. With any other date it
            // may contain edits, and it is kept among the trashed files.
            if (modified.isValid() && modified == m_project->mainFileModifiedDateForBinderDocument(item))
                deleteFile(path);
            else
                moveFileToExternalTrashFolder(path);
            continue;
        }
        if (item && !item->isTextType()) {
            moveFileToExternalTrashFolder(path);
            continue;
        }
        // Both lists are searched, whichever folder is being scanned, so a Draft item's file that
        // was moved into the other folder still finds its entry. It also means that duplicates are
        // noticed across the two folders.
        Entry* owner = nullptr;
        if (item) {
            for (QList<Entry>* list : {&m_draftEntries, &m_otherEntries}) {
                for (Entry& entry : *list) {
                    if (!owner && entry.binderUUID == uuid)
                        owner = &entry;
                }
            }
        }
        if (owner) {
            // An entry that has no file yet takes this one at once. Otherwise the two files
            // compete, and the loser is moved aside.
            bool takesNewFile = owner->filepath.isEmpty();
            if (!takesNewFile) {
                duplicates = true;
                const bool newHasExpected = info.suffix().toLower() == expected;
                const bool oldHasExpected = QFileInfo(owner->filepath).suffix().toLower() == expected;
                // The extension outranks the date. If RTF is expected, "A.rtf" displaces "A.txt"
                // even when it is older; between two RTF files, one from 10:05 displaces one from
                // 10:00. Equal or invalid dates leave the first file in place.
                if (newHasExpected && !oldHasExpected)
                    takesNewFile = true;
                else if (newHasExpected == oldHasExpected && modified.isValid() && owner->externalModifiedDate.isValid()
                    && modified > owner->externalModifiedDate)
                    takesNewFile = true;
                if (takesNewFile) {
                    moveFileToExternalTrashFolder(owner->filepath);
                    // Cleared because the assignments below skip invalid dates; the displaced
                    // file's dates would otherwise stay attached to the new path.
                    owner->externalCreatedDate = QDateTime();
                    owner->externalModifiedDate = QDateTime();
                } else {
                    moveFileToExternalTrashFolder(path);
                }
            }
            if (takesNewFile) {
                owner->filepath = path;
                owner->externalTitle = titleForFile(path);
                if (created.isValid())
                    owner->externalCreatedDate = created;
                if (modified.isValid()) {
                    owner->externalModifiedDate = modified;
                    // The dates alone choose the direction: a file from 10:05 against a text from
                    // 10:00 goes into the project, the reverse goes to the file, and equality
                    // means no change. This is why written files are stamped with the item's own
                    // date.
                    const QDateTime mainDate = m_project->mainFileModifiedDateForBinderDocument(item);
                    owner->syncDirection
                        = modified > mainDate ? FileToProject : (modified < mainDate ? ProjectToFile : NoChange);
                }
            }
            continue;
        }
        // Reached when no entry matches the file. The empty identifier marks it as a document
        // still to be created.
        Entry entry;
        entry.syncDirection = FileToProject;
        entry.filepath = path;
        entry.externalTitle = titleForFile(path);
        entry.externalCreatedDate = created;
        entry.externalModifiedDate = modified;
        // New entries are kept apart until the loop ends and then appended, so their index places
        // them after the project's existing items.
        newEntries.append(entry);
    }
    (isDraft ? m_draftEntries : m_otherEntries).append(newEntries);
    finish();
}

// --- Setting files aside ---------------------------------------------------------------------------------

bool PLMFolderSyncSheetController::createExternalTrashFolderIfNecessary()
{
    const QString trash = externalTrashFolderPath();
    // Only a name that is wholly free leads to a new folder. A broken link occupies the name and
    // ends in the error below, while a link to a folder passes, because isDir follows links.
    if (!somethingAt(trash))
        return QDir().mkpath(trash);
    if (!QFileInfo(trash).isDir()) {
        qWarning().noquote() << "** Folder Sync Error: Trashed Files is not a directory.";
        return false;
    }
    return true;
}

void PLMFolderSyncSheetController::moveFileToExternalTrashFolder(const QString& path)
{
    // If there is no folder to receive it, the file stays where it is; it is not deleted instead.
    if (!createExternalTrashFolderIfNecessary())
        return;
    // Files of the same name may be set aside from both sides or in several runs. Since the rename
    // does not replace anything, each needs a destination that is still free.
    const QString destination = JXFileManagerAdditions::uniquePathForPath(
        QDir(externalTrashFolderPath()).filePath(QFileInfo(path).fileName()));
    moveFile(path, destination);
}

bool PLMFolderSyncSheetController::rootFolderContainsUnsupportedFilesOrSubirectories() const
{
    const QDir root(m_folderPath);
    // Both sides of the comparison are passed through cleanPath, so that a doubled or trailing
    // slash does not make a known folder look foreign. Names starting with a dot are ignored.
    const QSet<QString> known {QDir::cleanPath(externalDraftFolderPath()),
        QDir::cleanPath(externalOtherTextDocumentsFolderPath()), QDir::cleanPath(externalTrashFolderPath())};
    for (const QString& name : root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(u'.') && !known.contains(QDir::cleanPath(root.filePath(name))))
            return true;
    }
    return false;
}

// --- Reading and writing files ---------------------------------------------------------------------------

std::optional<platform::MutableAttributedString>
PLMFolderSyncSheetController::attributedStringFromFile_originalText_isDraft_treatAsScriptFileIfAmbiguous(
    const QString& path, const std::optional<platform::AttributedString>& originalText, bool isDraft,
    bool treatAsScript)
{
    // The extension decides the reader, with the side's format as a tie-breaker for scripts. An
    // empty result means that the file could not be read or converted, and callers must not take
    // it for an empty text.
    const QString extension = QFileInfo(path).suffix().toLower();
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return std::nullopt;
    // Reading a script also changes the project: the character and location names found in the
    // file are added to its auto-complete list, even if the text later turns out to be unchanged.
    if (extension == u"fdx") {
        JXFDXConverter converter(m_project->FDXScriptElements());
        converter.setLeftMargin(1.0);
        if (!converter.setAttributedStringFromFDXData(*data) || !converter.attributedString())
            return std::nullopt;
        platform::MutableAttributedString text(
            JXFDXConverter::attributedStringByConvertingFDXScriptAttributes(*converter.attributedString()));
        if (converter.setAutoCompleteListsFromFDXData(*data)) {
            for (const QString& name : converter.characterList().value_or(QStringList()))
                m_project->addWordToAutoCompleteList(name);
            for (const QString& name : converter.locationList().value_or(QStringList()))
                m_project->addWordToAutoCompleteList(name);
        }
        return text;
    }
    // Links to project documents were turned into external links when the file was written; the
    // conversion here is the way back.
    if (extension == u"rtf") {
        std::optional<platform::MutableAttributedString> text
            = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
                *data, nullptr, m_project->RTFFolderSyncingAttributes());
        if (text)
            m_project->convertExternalLinksToDocumentLinks(*text);
        return text;
    }
    const bool plainExtension = extension == m_draftPlainTextExtension.toLower()
        || extension == m_otherPlainTextExtension.toLower() || extension == u"txt" || extension == u"md";
    // A plain extension says nothing about Fountain, so the side's format and the caller's hint
    // decide. On a Fountain side, "scene.txt" is read as a script if it is new or its item has
    // text mode 1; otherwise it is read as plain text.
    if (extension == u"fountain" || extension == u"spmd" || (treatAsScript && formatForSide(isDraft) == Fountain)) {
        // Unlike plain text below, Fountain has no fallback encoding: data that is not valid UTF-8
        // makes the read fail.
        const std::optional<QString> fountain = platform::TextDecoding::stringFromUTF8Data(*data);
        if (!fountain)
            return std::nullopt;
        return JXFountainReader::
            attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
                *fountain, m_project->fountainDocumentAttributes(), true, false);
    }
    if (!plainExtension)
        return std::nullopt;
    // Text that is not UTF-8 was most likely written by an editor in the Windows code page, which decodes
    // every byte.
    QString string = platform::TextDecoding::stringFromUTF8Data(*data).value_or(
        PLMFolderSyncTextEncoding::stringFromWindows1252Data(*data));
    // Must mirror the padding added on writing. If only one of the two steps ran, a round trip
    // would change the blank lines and the text would compare as changed.
    if (m_plainTextAddsParagraphPadding)
        string = JXStringPlainTextSyncing::stringByRemovingExtraNewlines(string);
    const bool convert = bracketsBecomeInlineNotes();
    // A plain file carries no formatting, so the existing text is passed along as the base for the
    // update. A new document, or one whose text is empty, starts from the project's default
    // attributes instead.
    if (originalText && originalText->length() > 0)
        return JXInlineNoteBrackets::attributedStringByUpdatingWithString_convertBracketsToInlineNotes(
            *originalText, string, convert);
    return platform::MutableAttributedString(
        JXInlineNoteBrackets::attributedStringWithString_attributes_convertBracketsToInlineNotes(
            string, m_project->defaultTextAttributes(), convert));
}

bool PLMFolderSyncSheetController::writeAttributedString_toFile_createdDate_modifiedDate_isDraftItem(
    const platform::AttributedString& text, const QString& path, const QDateTime& created, const QDateTime& modified,
    bool isDraft)
{
    // Invalid dates fall back to the current time, taken once so that both share the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime creation = created.isValid() ? created : now;
    const QDateTime modification = modified.isValid() ? modified : now;
    // Stays empty for a format that the switch does not handle. That ends in the same alert and
    // false result as a failed write, with the old file untouched.
    std::optional<QByteArray> data;
    switch (formatForSide(isDraft)) {
    case PlainText: {
        // Inline notes are written as bracketed text, the form that the reader can turn back into
        // notes if that setting is on.
        QString string = JXInlineNoteBrackets::stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(text);
        if (m_plainTextAddsParagraphPadding)
            string = JXStringPlainTextSyncing::stringByInsertingExtraNewlines(string);
        data = string.toUtf8();
        break;
    }
    case RTF: {
        // Works on a converted copy, so neither the comments inserted as text nor the external
        // links find their way back into the project's text.
        platform::MutableAttributedString converted = JXAttributedStringPlumener::
            attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker(
                text, JXLinkedCommentsInsertedAsText, m_project->inspectorFootnoteMarker());
        m_project->convertDocumentLinksToExternalLinks(converted);
        const QVariantMap documentAttributes {
            {platform::AuthorDocumentAttribute, PLMUserInformation::sharedUserInformation().fullName()},
            {platform::CreationTimeDocumentAttribute, creation},
            {platform::ModificationTimeDocumentAttribute, modification},
            {platform::DocumentTypeDocumentAttribute, platform::RTFTextDocumentType}};
        data = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(converted,
            platform::Range(0, converted.length()), documentAttributes,
            doesNotSyncStyles() ? QVariantMap() : m_project->RTFFolderSyncingWritingAttributes());
        break;
    }
    case FDX: {
        const QList<QVariantMap> elements = m_project->FDXScriptElements();
        const JXFDXConverter converter(
            JXFDXConverter::attributedStringWithFDXScriptAttributes(text, elements), elements);
        data = converter.FDXData();
        break;
    }
    case Fountain:
        data = m_project->fountainStringFromText(text).toUtf8();
        break;
    default:
        break;
    }
    // The new file replaces the old one only once it is whole: a failed write keeps what was there.
    platform::clearLastWriteFailure();
    // Stamping the date belongs to a successful write: the next scan compares it with the item's
    // date, and a file left with the time of writing would look newer than its text.
    if (data && platform::writeDataToFileAtomically(*data, path)) {
        // Linux keeps no settable creation date: the modification date carries the item's date.
        JXFileManagerAdditions::setModificationDate_forPath(modification, path);
        return true;
    }
    const QString name = QFileInfo(path).fileName();
    // A full disk is reported first, as it explains the failure whatever the name. The length is
    // measured in UTF-8 bytes, not characters: 130 letters "é" make 260 bytes and are over the
    // limit, while 130 letters "e" are not.
    const QString suggestion = platform::lastWriteFailureWasDiskFull() ? platform::diskFullDescription(path)
        : name.toUtf8().size() > 255
        ? platform::localized("The title is too long and so cannot be used to create a valid file name (file names "
                              "must be 255 characters or fewer).")
        : platform::localized("The file failed to write to disk. Please check your permissions, disk space, and that "
                              "the document name does not contain characters that might generate an invalid file.");
    JXRunAlertPanel(platform::localized("The was a problem writing the file \"%1\" to the external folder.").arg(name),
        suggestion, platform::localized("OK"), QString(), QString(), QString());
    return false;
}

bool PLMFolderSyncSheetController::contentsAreEqual(
    const platform::AttributedString& first, const platform::AttributedString& second) const
{
    // Only text and comments are compared, so a difference in formatting alone counts as equal.
    // With the bracket setting on, notes are compared in bracketed form, because a bracket in a
    // file and the inline note made from it stand for the same content.
    if (bracketsBecomeInlineNotes()) {
        if (JXInlineNoteBrackets::stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(first)
            != JXInlineNoteBrackets::stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(second))
            return false;
    } else if (first.string() != second.string()) {
        return false;
    }
    return JXAttributedStringCommentedTextAdditions::allCommentsAsString(first)
        == JXAttributedStringCommentedTextAdditions::allCommentsAsString(second);
}

// --- One entry -------------------------------------------------------------------------------------------

bool PLMFolderSyncSheetController::
    syncDocInfo_index_isDraftItem_onlyIfInContainedInCollectionBinderDocuments_changedBinderDocument(Entry& entry,
        qsizetype index, bool isDraft, const std::optional<PLMBinderDocumentList>& filter,
        PLMBinderDocumentPointer* changed)
{
    // Cleared first, so that the caller sees a document only if this call changed one. The return
    // value is separate: true says that the entry was settled, even when nothing had to be done.
    if (changed)
        changed->reset();
    const QString folder = targetFolderPath(isDraft);
    // Index and total go into the file name, so they have to describe the full list, new entries
    // included, and not just the items the filter lets through.
    const qsizetype total = (isDraft ? m_draftEntries : m_otherEntries).size();
    const PLMBinderDocumentPointer item
        = entry.binderUUID.isEmpty() ? nullptr : m_project->binderDocumentForUniqueID(entry.binderUUID);
    // Frees a name before a rename or write. Whatever occupies it, even a broken link, is moved to
    // the trashed files and not overwritten.
    const auto setAsideAt = [this](const QString& path) {
        if (somethingAt(path))
            moveFileToExternalTrashFolder(path);
    };

    if (!item) {
        // A new file becomes a new document.
        if (entry.filepath.isEmpty() || !QFileInfo::exists(entry.filepath))
            return false;
        // Read before anything is created, so an unreadable file leaves no empty document behind.
        // There is no item whose text mode could be asked, so a plain file on a Fountain side is
        // taken for a script.
        const std::optional<platform::MutableAttributedString> text
            = attributedStringFromFile_originalText_isDraft_treatAsScriptFileIfAmbiguous(
                entry.filepath, std::nullopt, isDraft, true);
        if (!text)
            return false;
        // On a side that is switched off, the file is neither imported nor moved, and the entry
        // counts as settled.
        if (!syncsSide(isDraft))
            return true;
        PLMBinderDocumentPointer parent = isDraft ? m_project->draftFolder() : nullptr;
        if (!isDraft) {
            // The chosen destination may have been deleted since it was selected; an unset or
            // unknown one falls back to the research folder.
            parent = m_selectedDestination.isEmpty() ? nullptr
                                                     : m_project->binderDocumentForUniqueID(m_selectedDestination);
            if (!parent)
                parent = m_project->researchFolder();
        }
        const quint64 format = formatForSide(isDraft);
        const PLMBinderDocumentPointer created = format == FDX || format == Fountain
            ? m_project->preparedNewScriptDocument()
            : m_project->preparedNewTextDocument();
        if (!created)
            return false;
        // File names can arrive with accents as separate characters, for instance "e" followed by
        // a combining acute. Form C joins them into a single "é", the form usually produced by
        // typing.
        if (!entry.externalTitle.isEmpty())
            created->setTitle(entry.externalTitle.normalized(QString::NormalizationForm_C));
        if (entry.externalCreatedDate.isValid())
            created->setCreatedDate(entry.externalCreatedDate);
        if (entry.externalModifiedDate.isValid())
            created->setModifiedDate(entry.externalModifiedDate);
        m_project->appendBinderDocument_toParent(created, parent);
        if (!entry.externalTitle.isEmpty())
            m_project->setTitle_ofBinderDocument(created->title(), created);
        m_project->removeAllUndoActions();
        m_project->replaceMainText_ofBinderDocument(*text, created);
        // Ties the entry to its new document. The run copies the entry back into its list, so the
        // link outlasts this call.
        entry.binderUUID = created->uniqueID();
        if (changed)
            *changed = created;
        const QString target = QDir(folder).filePath(
            filenameForBinderDocument_isDraftItem_index_totalFilesInFolder(created, isDraft, index, total));
        // Checked after the name is made, because a new number may be given out for it. If the
        // journal could not record that number, no file may carry it, and the original stays under
        // its old name.
        if (m_journalFailed)
            return false;
        if (target == entry.filepath)
            return true;
        setAsideAt(target);
        // With the same extension, ignoring case, the file is only renamed and its bytes stay as
        // they are. A different one, such as "Idea.txt" on an RTF side, needs a new file in the
        // side's format.
        if (QFileInfo(target).suffix().compare(QFileInfo(entry.filepath).suffix(), Qt::CaseInsensitive) == 0)
            return moveFile(entry.filepath, target);
        journal().recordReplacement(entry.filepath, target);
        if (!writeAttributedString_toFile_createdDate_modifiedDate_isDraftItem(
                *text, target, entry.externalCreatedDate, entry.externalModifiedDate, isDraft)) {
            // The text is already in the project by now. Left in the folder, a file without a
            // known number would be taken for yet another new document in the next run.
            moveFileToExternalTrashFolder(entry.filepath);
            return false;
        }
        deleteFile(entry.filepath);
        return true;
    }

    QString target = QDir(folder).filePath(
        filenameForBinderDocument_isDraftItem_index_totalFilesInFolder(item, isDraft, index, total));
    if (m_journalFailed)
        return false;
    const QDateTime mainDate = m_project->mainFileModifiedDateForBinderDocument(item);
    const bool hasFile = !entry.filepath.isEmpty() && QFileInfo::exists(entry.filepath);

    // The item is outside the chosen collection or its side is switched off, so it should have no
    // file. An unchanged file is deleted, an edited one kept among the trashed files; the
    // project's text is not touched in either case.
    if ((filter && !filter->contains(item)) || !syncsSide(isDraft)) {
        if (hasFile) {
            if (entry.externalModifiedDate.isValid() && entry.externalModifiedDate == mainDate)
                deleteFile(entry.filepath);
            else
                moveFileToExternalTrashFolder(entry.filepath);
        }
        setAsideAt(target);
        return true;
    }

    // Fetches the text when called, but stamps the file with the date read earlier. File and text
    // then carry equal dates, and the next scan finds nothing to do.
    const auto writeItemText = [&](const QString& to) {
        return writeAttributedString_toFile_createdDate_modifiedDate_isDraftItem(
            m_project->mainTextForBinderDocument(item), to, item->createdDate(), mainDate, isDraft);
    };
    if (!hasFile) {
        setAsideAt(target);
        return writeItemText(target);
    }

    int direction = entry.syncDirection;
    bool titleChanged = false;
    std::optional<platform::AttributedString> current;
    std::optional<platform::MutableAttributedString> read;
    // A renamed file renames its document only if the file is also the newer side. When the
    // project is newer, its title wins and the file is renamed below. The target is worked out
    // again afterwards, as it contains the title.
    if (direction == FileToProject && !entry.externalTitle.isEmpty()
        && !titlesAreEqual(titleForFile(target), entry.externalTitle)) {
        m_project->setTitle_ofBinderDocument(entry.externalTitle.normalized(QString::NormalizationForm_C), item);
        target = QDir(folder).filePath(
            filenameForBinderDocument_isDraftItem_index_totalFilesInFolder(item, isDraft, index, total));
        if (m_journalFailed)
            return false;
        titleChanged = true;
    }
    bool contentChanged = true;
    // Dates only suggest a change; here the contents are compared. A file that cannot be read
    // counts as changed, so it is not mistaken for an equal one: importing then fails, while a
    // newer project text is written out anyway.
    if (direction != NoChange) {
        current = m_project->mainTextForBinderDocument(item);
        read = attributedStringFromFile_originalText_isDraft_treatAsScriptFileIfAmbiguous(
            entry.filepath, current, isDraft, item->textMode() == 1);
        contentChanged = !read || !contentsAreEqual(*current, *read) || titleChanged;
    } else {
        contentChanged = false;
    }

    if (!contentChanged) {
        // The contents agree although the dates may not, for example after a file was saved again
        // without edits. Setting the file's date to the item's makes the next run see the two as
        // in step, without touching the project.
        if (JXFileManagerExtensions::path_isEqualToPath(target, entry.filepath)) {
            JXFileManagerAdditions::setModificationDate_forPath(mainDate, entry.filepath);
            return true;
        }
        if (QFileInfo(target).suffix().compare(QFileInfo(entry.filepath).suffix(), Qt::CaseInsensitive) == 0) {
            setAsideAt(target);
            // Stamped before the move, since a rename keeps the modification date and the old path
            // is gone afterwards.
            JXFileManagerAdditions::setModificationDate_forPath(mainDate, entry.filepath);
            return moveFile(entry.filepath, target);
        }
        // Same content, but the extension differs, as after a change of sync format. NoChange
        // skips the import and the snapshot and leads to the replacement at the end, which writes
        // the file in the new format.
        direction = NoChange;
    }

    if (!current)
        current = m_project->mainTextForBinderDocument(item);
    if (direction == FileToProject) {
        // Leaves before the snapshot and the replacement, so a failed read does not cost the
        // project its text.
        if (!read)
            return false;
        // Has to precede the replacement, or it would record the incoming text instead of the one
        // being overwritten. An empty text is not worth a snapshot.
        if (m_takesSnapshots && current->length() > 0)
            m_project->takeSnapshotOfBinderDocument_title(
                item, platform::localized("Pre-External File Sync Overwrite"));
        m_project->replaceMainText_ofBinderDocument(*read, item);
        // The same date goes to the item and, if the file must be rewritten under another name or
        // format, to that new file.
        const QDateTime newDate
            = entry.externalModifiedDate.isValid() ? entry.externalModifiedDate : QDateTime::currentDateTime();
        item->setModifiedDate(newDate);
        if (changed)
            *changed = item;
        if (JXFileManagerExtensions::path_isEqualToPath(target, entry.filepath))
            return true;
        setAsideAt(target);
        if (QFileInfo(target).suffix().compare(QFileInfo(entry.filepath).suffix(), Qt::CaseInsensitive) == 0)
            return moveFile(entry.filepath, target);
        // Recorded before the write: if the run dies between writing the new file and deleting the
        // old one, the next run finds both and knows which to set aside.
        journal().recordReplacement(entry.filepath, target);
        const bool written = writeAttributedString_toFile_createdDate_modifiedDate_isDraftItem(*read, target,
            entry.externalCreatedDate.isValid() ? entry.externalCreatedDate : item->createdDate(), newDate, isDraft);
        if (written)
            deleteFile(entry.filepath);
        return written;
    }

    // The file's version is about to be overwritten, so it is kept as a snapshot of the item
    // first. If it cannot be read there is nothing to keep, and the write goes ahead.
    if (direction == ProjectToFile && m_takesSnapshots) {
        if (!read)
            read = attributedStringFromFile_originalText_isDraft_treatAsScriptFileIfAmbiguous(
                entry.filepath, current, isDraft, item->textMode() == 1);
        if (read)
            m_project->takeSnapshotOfBinderDocument_text_title(
                item, *read, platform::localized("Pre-Sync External File Version"));
    }
    // The old file goes only once its replacement is written.
    if (JXFileManagerExtensions::path_isEqualToPath(target, entry.filepath))
        return writeItemText(target);
    setAsideAt(target);
    journal().recordReplacement(entry.filepath, target);
    if (!writeItemText(target))
        return false;
    deleteFile(entry.filepath);
    return true;
}

// --- The run ---------------------------------------------------------------------------------------------

bool PLMFolderSyncSheetController::syncProjectWithFolderAndSaveSettingsIfNecessary(bool saveSettingsAfterwards)
{
    // Runs before any hold, journal or pane change, so an invalid folder leaves the project and
    // the controller as they were.
    if (!QFileInfo(m_folderPath).isDir()) {
        JXRunAlertPanel(platform::localized("The folder selected for syncing is invalid."),
            platform::localized("The destination selected for syncing cannot be used either because it does not "
                                "exist or because it is not a folder. Please choose a different folder or ensure the "
                                "selected folder exists on disk."),
            platform::localized("OK"), QString(), QString(), QString());
        return false;
    }
    const AutomaticWorkHold hold(*m_project);
    takeControlValues();
    m_progressMaximum = 0;
    m_progressValue = 0;
    selectPane(Pane::Progress);
    showProgress(platform::localized("Checking files..."));
    resumeFromJournal();
    // A run ended while writing a file (a crash, a kill) left its hidden temporary beside it.
    for (const QString& folder : {m_folderPath, externalDraftFolderPath(), externalOtherTextDocumentsFolderPath()})
        PLMFolderSyncLeftovers::removeTemporariesOfEndedRuns(folder);
    // Saved with the numbers the journal gave back, the project needs the journal no more.
    if (m_project->saveProjectIfNecessary())
        journal().remove();
    // A number the run gives out is in the journal before a file carries it, or the saved project and the folder
    // part ways (the files' numbers unknown to the project, its texts come in again as new ones): a run that
    // cannot write the journal changes nothing in the folder.
    m_journalFailed = !journal().recordRunStarted();
    // Numbers from an earlier journal have been dealt with by now, while scanning, moving and
    // writing are still to come. Stopping here keeps files from carrying numbers that have no
    // record.
    if (m_journalFailed) {
        // Copied at once, because later calls may overwrite errno. Only ENOSPC adds the disk-full
        // text in front of the general message.
        const int failure = errno;
        const QString settings = m_project->userSettingsFolderPath();
        JXRunAlertPanel(platform::localized("The folder could not be synced."),
            (failure == ENOSPC ? platform::diskFullDescription(settings) + u' ' : QString())
                + platform::localized("The record of the sync could not be written into the project (\"%1\"): "
                                      "nothing in the folder or the project was changed.")
                      .arg(settings),
            platform::localized("OK"), QString(), QString(), QString());
        return false;
    }
    updateSyncMapInfo();

    showProgress(platform::localized("Checking Draft documents..."));
    // Both lists have to be complete before the first scan, since a file in either folder may
    // belong to an item of the other side.
    loadDraftDocuments();
    showProgress(platform::localized("Checking other text documents..."));
    loadOtherTextDocuments();
    bool draftDuplicates = false;
    bool draftSubfolders = false;
    bool otherDuplicates = false;
    bool otherSubfolders = false;
    // Cleared once for both scans, which add to the same list, so that a single alert can name all
    // the links.
    m_linksLeadingOutside.clear();
    showProgress(platform::localized("Checking external Draft files..."));
    checkExternalFolder_isDraft_foundDuplicates_containsSubdirectories(
        externalDraftFolderPath(), true, &draftDuplicates, &draftSubfolders);
    showProgress(platform::localized("Checking other external files..."));
    checkExternalFolder_isDraft_foundDuplicates_containsSubdirectories(
        externalOtherTextDocumentsFolderPath(), false, &otherDuplicates, &otherSubfolders);

    if (!m_linksLeadingOutside.isEmpty()) {
        QStringList names;
        for (const QString& path : std::as_const(m_linksLeadingOutside))
            names.append(QDir(m_folderPath).relativeFilePath(path));
        JXRunAlertPanel(platform::localized("Some files in the sync folder lead outside it and were skipped."),
            platform::localized("These files are links to files outside the folder selected for syncing. Plumener "
                                "does not read them or change them; copy the files into the folder to sync them:")
                + u'\n' + names.join(u'\n'),
            platform::localized("OK"), QString(), QString(), QString());
    }

    // Asked after the scans, so the losing duplicates have already been moved. Cancelling leaves
    // them among the trashed files but stops before any entry is synced.
    if (draftDuplicates || otherDuplicates) {
        const qint64 answer = JXRunAlertPanel(
            platform::localized("More than one external document is associated with the same document in the project."),
            platform::localized(
                "Plumener matches the external file with documents in the project by using the numerical ID between "
                "hypens at the end of the file name. However, more than one file was found containing the same ID in "
                "the file name.\n\nPlumener has tried to work out which one it should use for syncing and has moved "
                "the other one to the \"Trashed Files\" folder, but before continuing it is strongly recommended that "
                "you check the files in the folder selected for syncing."),
            platform::localized("Continue Sync"), platform::localized("Cancel"), QString(), QString());
        if (answer != 1000) {
            showError(platform::localized("Sync Cancelled"), QString(), false);
            return false;
        }
    }

    // Created only after the scan. A folder that was missing gave no files, so the side's items
    // have no path and are written out afresh.
    if (m_syncsDraftFolder && !QFileInfo::exists(externalDraftFolderPath())) {
        showProgress(platform::localized("Creating Draft folder..."));
        QDir().mkpath(externalDraftFolderPath());
    }
    if (m_syncsOtherTextFiles && !QFileInfo::exists(externalOtherTextDocumentsFolderPath())) {
        showProgress(platform::localized("Creating Notes folder..."));
        QDir().mkpath(externalOtherTextDocumentsFolderPath());
    }

    const qsizetype total = m_draftEntries.size() + m_otherEntries.size();
    // An unset filter means that all items are synced. That is also the outcome when the selected
    // collection is no longer found in the project; an existing but empty collection, by contrast,
    // lets no item through.
    std::optional<PLMBinderDocumentList> filter;
    if (m_syncsOnlyDocumentsInCollection && !m_selectedCollection.isEmpty()) {
        for (const auto& collection : m_project->collections()) {
            if (collection.identifier == m_selectedCollection)
                filter = m_project->binderDocumentsInCollection(m_selectedCollection);
        }
    }
    PLMBinderDocumentList updated;
    // A failed entry does not stop the loop. The others are still synced, and the error is shown
    // once at the end.
    bool success = true;
    m_progressMaximum = total;
    m_progressValue = 0;
    showProgress(platform::localized("Preparing to sync..."));
    qsizetype step = 0;
    for (bool isDraft : {true, false}) {
        QList<Entry>& entries = isDraft ? m_draftEntries : m_otherEntries;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            ++step;
            m_progressValue = step;
            showProgress(platform::localized("Syncing %1 of %2").arg(step).arg(total));
            pumpEvents();
            PLMBinderDocumentPointer changed;
            // The entry is handed over as a copy and stored back below, which is how a new
            // document's identifier reaches the list.
            Entry entry = entries.at(i);
            if (!syncDocInfo_index_isDraftItem_onlyIfInContainedInCollectionBinderDocuments_changedBinderDocument(
                    entry, i, isDraft, filter, &changed))
                success = false;
            else if (changed && !updated.contains(changed))
                updated.append(changed);
            entries[i] = entry;
        }
    }
    // Every replacement got to its end; the numbers stay in the journal until the project is saved.
    journal().recordRunEnded();
    m_progressValue = m_progressMaximum;
    showProgress(m_progressText);

    // New files are imported whether or not the filter would admit them. Unless their documents
    // join the collection, the next run would find them outside the filter and remove their files.
    if (filter) {
        PLMBinderDocumentList missing;
        for (const PLMBinderDocumentPointer& item : std::as_const(updated)) {
            if (!filter->contains(item))
                missing.append(item);
        }
        if (!missing.isEmpty())
            m_project->addBinderDocuments_toCollection(missing, m_selectedCollection);
    }
    // Called even when nothing was updated, which empties the collection left by an earlier run.
    // Creating and selecting it are asked for only if there is something to show.
    m_project->setBinderDocuments_forCollectionWithTitle_creatingIfNecessary_color_select(updated,
        platform::localized("Updated Documents"), !updated.isEmpty(), updatedDocumentsColor, !updated.isEmpty());

    const auto removeIfUnused = [](const QString& folder) {
        const QFileInfo info(folder);
        if (!info.isDir() || info.isSymLink())
            return;
        // One entry starting with a dot is tolerated, as desktops leave such files in folders by
        // themselves. Two hidden entries, or a single visible one, keep the folder.
        const QStringList entries
            = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (entries.isEmpty() || (entries.size() == 1 && entries.first().startsWith(u'.')))
            QDir(folder).removeRecursively();
    };
    if (!m_syncsDraftFolder)
        removeIfUnused(externalDraftFolderPath());
    if (!m_syncsOtherTextFiles)
        removeIfUnused(externalOtherTextDocumentsFolderPath());

    // Returns before the deleted numbers are cleared, so the next run can still recognise and set
    // aside files that belong to deleted items.
    if (!success) {
        showError(platform::localized("Sync Error"),
            platform::localized(
                "There was a problem syncing the project with the specified folder. Check you have enough free disk "
                "space or, if the folder is stored on an external drive, make sure it is connected. Also double-check "
                "your document titles, as although Plumener tries to ensure that it creates valid file names, it is "
                "possible that the title of one of the documents caused a problem when converted into a file system "
                "path."),
            true);
        return false;
    }
    // The deleted items' numbers are used up once their files are set aside.
    const bool usedDeletedNumbers = !m_deletedDocMappedIDs.isEmpty();
    m_deletedDocMappedIDs.clear();
    if (saveSettingsAfterwards && usedDeletedNumbers)
        saveSettings();

    // The sync itself has succeeded at this point; the message only tells of folders and files
    // that were left out, and the result is still true.
    if (draftSubfolders || otherSubfolders || rootFolderContainsUnsupportedFilesOrSubirectories()) {
        const QString name = QFileInfo(m_folderPath).fileName();
        showError(platform::localized("Sync Complete"),
            platform::localized(
                "All files contained in the \"Draft\" and \"Notes\" folders have been successfully synchronized with "
                "Plumener. However, other directories were found inside the \"%1\", \"%1/Draft\" or \"%1/Notes\" "
                "folders, and files from these subdirectories were not imported or synchronised. Please note that "
                "Plumener currently only supports the syncing of files contained in the top level of the external "
                "\"Draft\" or \"Notes\" folders.")
                .arg(name),
            true);
    } else {
        selectPane(Pane::Complete);
    }
    return true;
}
