// What imports of files and other projects ask of the project: its binder, its new items, its text
// attributes and readers' options, the other project's files, and the window's selection.

#include "app/document/PLMProjectImportServices.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectMainWindowState.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMDocumentBinderPasteboard.h"
#include "app/document/PLMLegacyProjectExportCommand.h"
#include "app/document/PLMMainDocumentNeighbours.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectItemsCopier.h"
#include "app/document/PLMProjectSync.h"
#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMExportProjectPort.h"
#include "app/ports/PLMFolderSyncPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectReplaceSheet.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <limits>

// Gives imports, merges and recoveries one view of a project, passing most calls on to its binder
// tree, text storages, snapshots or window commands. Those parts are looked up at each call, so
// nothing here goes stale. The import helper is held as a reference to its owner's unique_ptr,
// which must be filled before the Import methods run. Methods that need the window do nothing, or
// return an empty list or null, when it has no commands to offer. After the replace methods,
// finishReplacingTextsOfBinderDocument comes last, since it clears the undo steps.
PLMProjectImportServices::PLMProjectImportServices(PLMProjectPort& project, const PLMProjectMainWindowState& mainWindow,
    const std::unique_ptr<PLMProjectImportExport>& importExport)
    : m_project(project)
    , m_mainWindow(mainWindow)
    , m_importExport(importExport)
{
}

PLMProjectImportServices::~PLMProjectImportServices() = default;

PLMBinderTree& PLMProjectImportServices::binderTree() const
{
    // Dereferenced without a test, so the methods that come through here need a project whose
    // binder controller exists. getImportParent_andIndex asks for the pointer itself because it
    // also copes with null.
    return *PLMProjectBinderPort::of(m_project).binderController();
}

// --- The binder and the readers' attributes, as imports of files see them

PLMBinderDocumentPointer PLMProjectImportServices::draftFolder() const
{
    return binderTree().draftFolder();
}

PLMBinderDocumentPointer PLMProjectImportServices::researchFolder() const
{
    return binderTree().researchFolder();
}

PLMBinderDocumentList PLMProjectImportServices::topLevelBinderDocuments() const
{
    return binderTree().contents();
}

bool PLMProjectImportServices::documentsContainDraftItems(const PLMBinderDocumentList& items) const
{
    return binderTree().documentsContainDraftItems(items);
}

bool PLMProjectImportServices::documentsContainTrashItems(const PLMBinderDocumentList& items) const
{
    // Climbs from each item through its parents. For an item in a folder in the trash it compares
    // the item, the folder and then the trash folder, and answers true at the third step. The
    // trash folder itself counts as well. With no trash folder nothing matches, because the climb
    // ends before a null item is compared.
    const PLMBinderDocumentPointer trash = binderTree().trashFolder();
    // Taken by value, since the climb overwrites item and must leave the caller's list as it was.
    for (PLMBinderDocumentPointer item : items) {
        for (; item; item = item->binderParent()) {
            if (item == trash)
                return true;
        }
    }
    return false;
}

PLMBinderDocumentList PLMProjectImportServices::binderOrSearchSelection() const
{
    PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands();
    // An empty list stands both for no window and for no selection; getImportParent_andIndex then
    // keeps its default place.
    return commands ? commands->binderOrSearchSelection() : PLMBinderDocumentList {};
}

PLMBinderDocumentList PLMProjectImportServices::currentSelection() const
{
    PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands();
    return commands ? commands->currentSelection() : PLMBinderDocumentList {};
}

platform::Attributes PLMProjectImportServices::plainTextImportAttributes() const
{
    // The project's plain text attributes win, and the default text attributes stand in when it
    // has none. value_or evaluates its argument first, so the defaults are worked out in both
    // cases.
    return PLMProjectPreferencesController::defaultPlainTextImportAttributesForMainDocument(&m_project)
        .value_or(defaultTextAttributes());
}

platform::Attributes PLMProjectImportServices::defaultTextAttributes() const
{
    return PLMProjectPreferencesController::defaultTextAttributesForMainDocument(&m_project);
}

platform::Attributes PLMProjectImportServices::defaultNotesAttributes() const
{
    // Taken from the application's preferences, without the project, unlike the two kinds of text
    // attributes above.
    return PLMPreferences::defaultNotesAttributes();
}

QWidget* PLMProjectImportServices::projectWindow() const
{
    PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands();
    return commands ? commands->projectWindow() : nullptr;
}

// --- Items that imports make and place

PLMBinderDocumentPointer PLMProjectImportServices::preparedNewDocumentWithTitle_type(const QString& title, qint64 type)
{
    PLMBinderTree& binder = binderTree();
    // Folders come from the binder tree's group method, which is never handed a null title from
    // here. For the other types the title goes on as given, null included.
    if (type == PLMBinderDocument::FolderType)
        return binder.preparedNewGroupDocumentWithTitle(title.isNull() ? QStringLiteral("") : title);
    return binder.preparedNewDocumentWithTitle_type(title, type);
}

PLMBinderDocumentPointer PLMProjectImportServices::preparedNewScriptDocumentWithTitle(const QString& title)
{
    return binderTree().preparedNewScriptDocumentWithTitle(title);
}

void PLMProjectImportServices::insertBinderDocuments_inParent_atIndex(
    const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    if (!items.isEmpty())
        binderTree().insertBinderDocuments_inParent_atIndex(items, parent, index);
}

void PLMProjectImportServices::revealBinderDocumentsInBinder(const PLMBinderDocumentList& items)
{
    if (PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands())
        commands->revealBinderDocumentsInBinder(items);
}

// Lets the window choose the place and then checks whether the item landed anywhere. A top-level
// item has no parent either, so a missing parent alone does not show that it is outside the
// binder; the top-level list must be searched too.
void PLMProjectImportServices::addNewItemAtSelection(const PLMBinderDocumentPointer& item)
{
    if (PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands())
        commands->addNewItemAtSelection(item);
    // Without a place from the window the item still goes in, where imports go by default: its files are
    // written already.
    if (!item->binderParent() && !binderTree().contents().contains(item)) {
        PLMBinderDocumentPointer parent;
        qsizetype index = -1;
        // Overwrites both values, so the ones set above never reach the insertion.
        getImportParent_andIndex(&parent, &index);
        insertBinderDocuments_inParent_atIndex({item}, parent, index);
    }
}

void PLMProjectImportServices::selectBinderDocumentsInFirstResponder(const PLMBinderDocumentList& items)
{
    if (PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands())
        commands->selectBinderDocumentsInFirstResponder(items);
}

void PLMProjectImportServices::removeAllUndoActions()
{
    // Empties the project's whole undo history, including steps from before the import, so callers
    // should use it only when those may go.
    if (platform::UndoManager* undo = PLMProjectUndoPort::of(m_project).undoManager())
        undo->removeAllActions();
}

void PLMProjectImportServices::addWordToAutoCompleteList_scope(const QString& word, qint64 scope)
{
    PLMProjectObjectsPort::of(m_project).projectCommands().addWordToAutoCompleteList_scope(word, scope);
}

// --- Items that imports, merges and recoveries of another project make and change

void PLMProjectImportServices::registerUniqueIDOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    // Passes the identifier that the item already carries, so the item is registered under that
    // one and not under a new one.
    binderTree().assignUniqueID_toBinderDocument(item->uniqueID(), item);
}

PLMBinderDocumentPointer PLMProjectImportServices::preparedNewDocumentWithTitle_type_uniqueID(
    const QString& title, qint64 type, const QString& uuid)
{
    PLMBinderTree& binder = binderTree();
    // Folders go to the group method here too, but a null title is passed on as it is, unlike in
    // preparedNewDocumentWithTitle_type.
    if (type == PLMBinderDocument::FolderType)
        return binder.preparedNewGroupDocumentWithTitle_uniqueID(title, uuid);
    return binder.preparedNewDocumentWithTitle_type_uniqueID(title, type, uuid);
}

PLMBinderDocumentPointer PLMProjectImportServices::preparedNewTextDocumentWithTitle(const QString& title)
{
    return binderTree().preparedNewTextDocumentWithTitle(title);
}

void PLMProjectImportServices::insertBinderDocument_inParent_atIndex(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    binderTree().insertBinderDocument_inParent_atIndex(item, parent, index);
}

void PLMProjectImportServices::setMergedDocumentsCollection(const PLMBinderDocumentList& items)
{
    if (PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands())
        commands->setMergedDocumentsCollection(items);
}

void PLMProjectImportServices::postBinderDocumentNotification(const QString& name, const PLMBinderDocumentPointer& item)
{
    // The item travels as a QVariant holding a PLMBinderDocumentPointer, so an observer must take
    // it out as exactly that type. The notification object is the project's, which lets observers
    // listen to one project only.
    platform::NotificationCenter::defaultCenter().post(name,
        PLMProjectNotificationsPort::of(m_project).notificationObject(),
        {{QStringLiteral("BinderDocument"), QVariant::fromValue(item)}});
}

void PLMProjectImportServices::postProjectNotification(const QString& name, const QVariantMap& userInfo)
{
    platform::NotificationCenter::defaultCenter().post(
        name, PLMProjectNotificationsPort::of(m_project).notificationObject(), userInfo);
}

void PLMProjectImportServices::updatePlumenerLinksInBinderDocuments(
    const PLMBinderDocumentList& items, const QHash<QString, QString>& uuidChanges)
{
    // Without changed identifiers there are no links to rewrite, so no copier is made.
    if (!uuidChanges.isEmpty())
        PLMProjectItemsCopier(m_project).updatePlumenerLinksInCopiedBinderDocuments_binderUUIDChanges(
            items, uuidChanges);
}

bool PLMProjectImportServices::takeSnapshotOfBinderDocument_text_title(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& text, const QString& title)
{
    // The snapshot is given the text passed in, which may differ from what the item holds now. The
    // final false turns the shutter sound off, so that a merge of many items stays quiet.
    return PLMProjectSnapshotsPort::of(m_project)
        .takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(item, &text, title, false);
}

bool PLMProjectImportServices::takeSnapshotOfBinderDocument_title(
    const PLMBinderDocumentPointer& item, const QString& title)
{
    return PLMProjectSnapshotsPort::of(m_project).takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        item, title, false);
}

void PLMProjectImportServices::replaceMainTextOfBinderDocument(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& text)
{
    // Works on the item's text storage; without one the text stays as it is and the caller is not
    // told. The undo history and the item's change mark are left to
    // finishReplacingTextsOfBinderDocument.
    if (const std::shared_ptr<JXTextStorage> storage
        = PLMItemTextStoragesPort::of(m_project).mainTextStorageForBinderDocument(item))
        storage->setAttributedString(text);
}

void PLMProjectImportServices::replaceSynopsisOfBinderDocument(
    const PLMBinderDocumentPointer& item, const QString& synopsis)
{
    // A synopsis arrives as a plain string, so the characters are replaced instead of setting a
    // whole attributed string. The range covers everything: a synopsis of 12 characters gives {0,
    // 12}, and an empty one gives {0, 0}, which simply inserts.
    if (const std::shared_ptr<platform::TextStorage> storage
        = PLMItemTextStoragesPort::of(m_project).synopsisTextStorageForBinderDocument(item))
        storage->replaceCharacters(platform::Range {0, storage->length()}, synopsis);
}

void PLMProjectImportServices::replaceNotesOfBinderDocument(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& notes)
{
    if (const std::shared_ptr<JXTextStorage> storage
        = PLMItemTextStoragesPort::of(m_project).notesTextStorageForBinderDocument(item))
        storage->setAttributedString(notes);
}

void PLMProjectImportServices::finishReplacingTextsOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    // Older undo steps refer to text that has been replaced, and undoing them would apply them to
    // the wrong characters. The main text and the notes have separate undo managers, so both are
    // emptied, each only if it exists. The item is marked changed afterwards.
    PLMItemEditsPort& edits = PLMItemEditsPort::of(m_project);
    if (platform::UndoManager* undo = edits.undoManagerForBinderDocument(item))
        undo->removeAllActions();
    if (platform::UndoManager* undo = edits.notesUndoManagerForBinderDocument(item))
        undo->removeAllActions();
    PLMItemChangesPort::of(m_project).markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 1, false);
}

// --- The files of imported items

PLMBinderPasteboardPort& PLMProjectImportServices::itemFiles()
{
    // Dereferenced without a test: the binder tree must have its pasteboard document by the time
    // an import asks for the files.
    return *binderTree().pasteboardDocument();
}

QString PLMProjectImportServices::folderForBinderDocument(const PLMBinderDocumentPointer& item)
{
    PLMBinderProjectPort& project = PLMBinderProjectPort::of(m_project);
    const QString data = project.dataFolderPath();
    // Checked before the path is built, because QDir treats an empty path as the current directory
    // and the result would point there.
    if (data.isEmpty())
        return QString();
    // The container is asked for before its path is handed out, so that the caller can write into
    // it. With the data folder /p/Data and the identifier A1, the result is /p/Data/A1.
    project.createDocumentContainerForUUIDIfNecessary(item->uniqueID());
    return QDir(data).filePath(item->uniqueID());
}

// --- Other project packages, as imports, merges and recoveries read them

bool PLMProjectImportServices::updateProjectAtPath_error(const QString& path, platform::Error* error)
{
    // legacyProjectFormats is used without a test, so the project's neighbours must include it.
    // The option asks for an update without questions to the user; the outcome comes back as the
    // result and through error.
    return PLMProjectModelsPort::of(m_project)
        .neighbours()
        .legacyProjectFormats->checkProjectVersionAndUpdateIfNecessary_options_withError(
            path, {{PLMProjectUpdateOptionUpdateSilently, true}}, error);
}

bool PLMProjectImportServices::isMobileProjectAtPath(const QString& path) const
{
    const auto& sync = PLMProjectModelsPort::of(m_project).neighbours().sync;
    // The sync neighbour may be absent, and then no project counts as a mobile one.
    return sync && sync->isMobileProjectAtPath(path);
}

platform::XMLElement PLMProjectImportServices::otherProjectXMLElementAtPath_author_projectIdentifier(
    const QString& path, QString* author, QString* identifier)
{
    // Turns an exception from the index reader into an empty element, which the caller must test
    // for. Nothing here resets author and identifier after a failure, so they mean something only
    // with a usable element.
    try {
        return PLMProjectIndex::readOnlyPlumenerProjectXMLElementForProjectPath_author_projectIdentifier(
            path, author, identifier);
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<PLMBinderDocumentList> PLMProjectImportServices::binderContentsFromProjectXMLElement(
    const platform::XMLElement& root)
{
    // A failed reading gives no value, which keeps it apart from a project whose binder was read
    // and is empty.
    try {
        return PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(root);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::unique_ptr<PLMProjectItemsMapping> PLMProjectImportServices::mappingFromOtherProjectAtPath(
    const QString& path, const platform::XMLElement& root)
{
    // The class that rewrites links in updatePlumenerLinksInBinderDocuments also serves as the
    // mapping, here made with the other project's path and XML. The caller owns it.
    return std::make_unique<PLMProjectItemsCopier>(m_project, path, root);
}

std::optional<QHash<QString, PLMOtherProjectSearchStrings>> PLMProjectImportServices::searchStringsOfOtherProjectAtPath(
    const QString& path)
{
    const QFileInfo file(QDir(path).filePath(QStringLiteral("Files/search.indexes")));
    // isFile() follows symbolic links and would accept one that leads out of the package, so links
    // are turned down separately.
    if (!file.isFile() || file.isSymLink())
        return std::nullopt;
    const std::optional<PLMSearchIndexStringsTable> table
        = PLMXMLGenerator::sharedInstance().searchIndexesAtPath(file.filePath());
    if (!table)
        return std::nullopt;
    // A missing, linked or unreadable index has already returned no value, so an empty hash from
    // here means an index without entries. The keys are the table's own.
    QHash<QString, PLMOtherProjectSearchStrings> strings;
    for (auto it = table->cbegin(); it != table->cend(); ++it)
        strings.insert(it.key(), {it->title, it->text.toString(), it->synopsis, it->notes});
    return strings;
}

QString PLMProjectImportServices::snapshotsFolderForBinderDocument(const PLMBinderDocumentPointer& item)
{
    // Done before the path is asked for, so that an item's first snapshots have a directory to go
    // into.
    PLMProjectSnapshotsPort::of(m_project).createSnapshotsDirectoryIfNecessary();
    return PLMMetadataProjectPort::of(m_project).pathOfSnapshotsArchiveForBinderDocument(*item);
}

void PLMProjectImportServices::copySnapshotsFromFolder_toFolder(const QString& source, const QString& destination)
{
    PLMXMLGenerator::sharedInstance().copySnapshotsFromFolder_toFolder(source, destination);
}

bool PLMProjectImportServices::mainTextOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
    const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const
{
    // The result says whether the two texts match, and the two dates are handed back through the
    // pointers, this project's first and the other folder's second.
    return PLMItemTextQueriesPort::of(m_project)
        .mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
            item, otherFolder, existingModDate, otherModDate);
}

bool PLMProjectImportServices::synopsisOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
    const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const
{
    return PLMItemTextQueriesPort::of(m_project)
        .synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
            item, otherFolder, existingModDate, otherModDate);
}

bool PLMProjectImportServices::notesOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
    const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const
{
    // Notes are compared through the item edits port, whereas the main text and the synopsis go
    // through the text queries port. The arguments keep the same order.
    return PLMItemEditsPort::of(m_project)
        .notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
            item, otherFolder, existingModDate, otherModDate);
}

std::optional<platform::MutableAttributedString> PLMProjectImportServices::otherMainText(
    const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles)
{
    // Called on the port class itself, because the text lies in another package's folder and
    // belongs to no item of this project. The styles passed are the other project's, while the
    // styles manager is this project's own.
    return PLMItemTextStoragesPort::
        mainTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
            otherFolder, otherProjectPath, otherStyles, &PLMProjectModelsPort::of(m_project).stylesManager());
}

std::optional<platform::MutableAttributedString> PLMProjectImportServices::otherNotesText(
    const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles)
{
    return PLMItemTextStoragesPort::
        notesTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
            otherFolder, otherProjectPath, otherStyles, &PLMProjectModelsPort::of(m_project).stylesManager());
}

QString PLMProjectImportServices::otherSynopsis(const QString& otherFolder)
{
    // Only the characters are kept, which suits replaceSynopsisOfBinderDocument. A synopsis that
    // cannot be had gives a null string.
    const std::optional<platform::MutableAttributedString> synopsis
        = PLMItemTextStoragesPort::synopsisAttributedStringForDocumentContainerAtPath(otherFolder);
    return synopsis ? synopsis->string() : QString();
}

// --- The Import commands' own work, which the project does

std::optional<PLMBinderDocumentList> PLMProjectImportServices::importFiles_intoParent_atIndex(
    const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    // m_importExport must be filled by now, but its controller may still be null when no maker is
    // installed. That case gives no value, so callers can tell it from a list without items.
    PLMImportControllerPort* controller = m_importExport->importController();
    if (!controller)
        return std::nullopt;
    return controller->importFiles_intoParent_atIndex(paths, parent, index);
}

std::optional<PLMBinderDocumentList> PLMProjectImportServices::importResearchFilesAsAliases_intoParent_atIndex(
    const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    PLMImportControllerPort* controller = m_importExport->importController();
    if (!controller)
        return std::nullopt;
    return controller->importResearchFilesAsAliases_intoParent_atIndex(paths, parent, index);
}

// Works out where imports go. By default that is the end of the research folder; with a selection,
// the first selected item decides and the others are ignored. Without a binder or a research
// folder the default is a null parent and the index -1.
void PLMProjectImportServices::getImportParent_andIndex(PLMBinderDocumentPointer* parent, qsizetype* index) const
{
    // Fetched as a pointer, not through binderTree(), since a project without a binder controller
    // still has to get an answer here.
    PLMBinderTree* binder = PLMProjectBinderPort::of(m_project).binderController();
    PLMBinderDocumentPointer target = binder ? binder->researchFolder() : nullptr;
    qsizetype at = target ? target->childCount() : -1;
    const PLMBinderDocumentList selection = binderOrSearchSelection();
    if (!selection.isEmpty() && binder) {
        const PLMBinderDocumentPointer first = selection.first();
        const bool siblings
            = platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMAlwaysCreateNewItemsAsSiblings"));
        // A selected folder takes the import after its last child, so one with 3 children gives
        // index 3. With the sibling setting on, a folder is treated like any other item and the
        // import goes beside it.
        if (!siblings && first->treatAsFolder()) {
            target = first;
            at = first->childCount();
        } else {
            // One past the item's place among its parent's children (or the top-level items).
            target = first->binderParent();
            // The third of several siblings has indexOf 2, so the import goes in at 3. A top-level
            // item has no parent, and its place is counted in the binder's contents; the parent
            // handed back is then null, meaning the top level. An item that is not found gives -1
            // + 1, the front.
            at = (target ? target->binderChildren() : binder->contents()).indexOf(first) + 1;
        }
    }
    // Either pointer may be null when the caller needs only the other value.
    if (parent)
        *parent = target;
    if (index)
        *index = at;
}

namespace {

// The footnote marker and, when asked, the project's styles, for the extended RTF reader.
QVariantMap rtfReadingAttributes(const PLMProjectPort& project, JXStylesManager& styles, bool withStyles)
{
    QVariantMap attributes;
    // The marker is looked up by the package's path, which is empty for a project without a file
    // URL.
    const QString marker = PLMProjectFormattingPreferences::inspectorFootnoteMarkerForPackage(
        PLMProjectDocumentPort::of(project).platformDocument().fileURL().toLocalFile());
    // Left out when empty, so the reader gets no marker at all instead of a blank one.
    if (!marker.isEmpty())
        attributes.insert(JXRTFFootnoteMarker, marker);
    if (withStyles) {
        QVariantList values;
        for (const JXStyleRef& style : styles.styles())
            values.append(style->values());
        // Added even when the project has no styles: an empty list under the key differs from a
        // missing key, which means that styles were not asked for.
        attributes.insert(JXRTFStyles, values);
    }
    return attributes;
}

} // namespace

// --- The readers' options

QVariantMap PLMProjectImportServices::RTFImportAttributes() const
{
    // Styles are passed on only when this setting is on.
    return rtfReadingAttributes(m_project, PLMProjectModelsPort::of(m_project).stylesManager(),
        platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMRTFImportMatchingStyles")));
}

QVariantMap PLMProjectImportServices::RTFFolderSyncingAttributes() const
{
    // This setting is worded the other way round, hence the negation: true leaves the styles out
    // and false passes them on.
    return rtfReadingAttributes(m_project, PLMProjectModelsPort::of(m_project).stylesManager(),
        !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMRTFDoNotSyncStyles")));
}

QVariantMap PLMProjectImportServices::docxImportOptions() const
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QVariantMap options;
    // The two inline options are added only when switched on and never stored as false.
    if (defaults.boolForKey(JXRTFImportCommentsInline))
        options.insert(JXDocxConvertCommentsToInlineOption, true);
    if (defaults.boolForKey(JXRTFImportFootnotesInline))
        options.insert(JXDocxConvertFootnotesToInlineOption, true);
    const QString marker = PLMProjectFormattingPreferences::inspectorFootnoteMarkerForPackage(
        PLMProjectDocumentPort::of(m_project).platformDocument().fileURL().toLocalFile());
    if (!marker.isEmpty())
        options.insert(JXDocxFootnoteMarker, marker);
    QVariantList paragraphStyles;
    QVariantList characterStyles;
    for (const JXStyleRef& style : PLMProjectModelsPort::of(m_project).stylesManager().styles()) {
        // Each entry pairs a name with an identifier, so a style lacking either cannot be offered
        // and is skipped.
        if (style->name().isEmpty() || style->uuid().isEmpty())
            continue;
        // Type 1 puts the entry in the character list; any other type puts it in the paragraph
        // list.
        const QVariantMap entry {{JXDocxStyleName, style->name()}, {JXDocxAllowedStyleIdentifier, style->uuid()}};
        (style->type() == 1 ? characterStyles : paragraphStyles).append(entry);
    }
    // Unlike the options above, both lists are added even when empty, so the keys are present in
    // every result.
    options.insert(JXDocxAllowedParagraphStyleNamesAndIDsOption, paragraphStyles);
    options.insert(JXDocxAllowedCharacterStyleNamesAndIDsOption, characterStyles);
    return options;
}
