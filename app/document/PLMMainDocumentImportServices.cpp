// What imports of files and other projects ask of the project: its binder, its new items, its text
// attributes, the other project's files, and the window's selection (through the window's commands, when the
// project has a window); and the Import commands that need no more than an open panel.
#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMDocumentBinderPasteboard.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectItemsCopier.h"
#include "app/document/PLMProjectSync.h"
#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>
#include <exception>

namespace plmimportservices {

const QString importFilesAction = QStringLiteral("importFiles");
const QString importResearchFilesAsAliasesAction = QStringLiteral("importResearchFilesAsAliases");
const QString importAndSplitFileAction = QStringLiteral("importAndSplitFile");
const QString importPlainTextScreenplayAction = QStringLiteral("importPlainTextScreenplay");
const QString importPlumenerProjectAction = QStringLiteral("importPlumenerProject");
const QString importWebPageAction = QStringLiteral("orderFrontImportWebPageSheet");

QStringList pathsOfURLs(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

std::shared_ptr<platform::OpenPanel> importPanel()
{
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->title = platform::localized("Import");
    panel->prompt = platform::localized("Import");
    return panel;
}

} // namespace plmimportservices

using namespace plmimportservices;

bool PLMMainDocument::handlesImportAction(const QString& action)
{
    return action == importFilesAction || action == importResearchFilesAsAliasesAction
        || action == importAndSplitFileAction || action == importPlainTextScreenplayAction
        || action == importPlumenerProjectAction || action == importWebPageAction;
}

bool PLMMainDocument::validateImportAction(const QString& action)
{
    PLMImportControllerPort* controller = importController();
    if (!controller)
        return false;
    return action != importAndSplitFileAction || controller->canImportAndSplit();
}

bool PLMMainDocument::performImportAction(const QString& action)
{
    if (!handlesImportAction(action))
        return false;
    // The panels that warn of converters are the window's.
    if (action == importFilesAction || action == importAndSplitFileAction)
        performWindowAction(action, nullptr);
    else if (action == importResearchFilesAsAliasesAction)
        importResearchFilesAsAliases();
    else if (action == importPlumenerProjectAction)
        importPlumenerProject();
    else if (action == importWebPageAction)
        orderFrontImportWebPageSheet();
    else
        importPlainTextScreenplay();
    return true;
}

void PLMMainDocument::importResearchFilesAsAliases()
{
    if (!importController()) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->allowsMultipleSelection = true;
    panel->shouldEnableURL = [this](const QUrl& url) { return panel_shouldEnableURL(url); };
    m_showingResearchAliasPanel = true;
    panel->beginSheetModalForWindow(projectWindow(), [this, panel](qint64 response) {
        m_showingResearchAliasPanel = false;
        if (response != platform::ModalResponseOK)
            return;
        Pointer parent;
        qsizetype index = -1;
        getImportParent_andIndex(&parent, &index);
        importResearchFilesAsAliases_intoParent_atIndex(pathsOfURLs(panel->URLs()), parent, index);
    });
}

void PLMMainDocument::importPlainTextScreenplay()
{
    PLMImportControllerPort* controller = importController();
    if (!controller) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    // The screenplay files a writer brings: plain text, Fountain and Final Draft; "All Files" shows the rest
    // (files without an extension among them).
    panel->allowedFileTypes = {QStringLiteral("fountain"), QStringLiteral("txt"), QStringLiteral("fdx")};
    panel->allowsOtherFileTypes = true;
    panel->accessoryView = controller->plainTextScreenplayAccessoryView();
    panel->beginSheetModalForWindow(projectWindow(), [this, panel, controller](qint64 response) {
        if (response != platform::ModalResponseOK || panel->URLs().isEmpty())
            return;
        Pointer parent;
        qsizetype index = -1;
        getImportParent_andIndex(&parent, &index);
        const QString path = panel->URL().toLocalFile();
        // Fountain and Final Draft files carry their elements themselves: their own readers take them in.
        const QString extension = QFileInfo(path).suffix().toLower();
        if (extension == QLatin1String("fountain") || extension == QLatin1String("fdx"))
            importFiles_intoParent_atIndex({path}, parent, index);
        else
            controller->importPlainTextScreenplayFile_intoParent_atIndex(path, parent, index);
    });
}

void PLMMainDocument::importPlumenerProject()
{
    PLMImportControllerPort* controller = importController();
    if (!controller) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->allowedFileTypes = {QStringLiteral("plum"), QStringLiteral("PLUM")};
    panel->beginSheetModalForWindow(projectWindow(), [panel, controller](qint64 response) {
        if (response != platform::ModalResponseOK || panel->URLs().isEmpty())
            return;
        controller->importPlumenerProject(panel->URL().toLocalFile());
    });
}

void PLMMainDocument::orderFrontImportWebPageSheet()
{
    PLMImportControllerPort* controller = importController();
    if (!controller) {
        platform::beep();
        return;
    }
    controller->importWebPageAtCurrentSelection();
}

// --- What imports ask of the project

PLMBinderDocumentPointer PLMMainDocument::draftFolder() const
{
    return binderController()->draftFolder();
}

PLMBinderDocumentPointer PLMMainDocument::researchFolder() const
{
    return binderController()->researchFolder();
}

PLMBinderDocumentList PLMMainDocument::topLevelBinderDocuments() const
{
    return binderController()->contents();
}

bool PLMMainDocument::documentsContainDraftItems(const PLMBinderDocumentList& items) const
{
    return binderController()->documentsContainDraftItems(items);
}

PLMBinderDocumentPointer PLMMainDocument::preparedNewDocumentWithTitle_type(const QString& title, qint64 type)
{
    PLMBinderTree& binder = *binderController();
    if (type == PLMBinderDocument::FolderType)
        return binder.preparedNewGroupDocumentWithTitle(title.isNull() ? QStringLiteral("") : title);
    return binder.preparedNewDocumentWithTitle_type(title, type);
}

PLMBinderDocumentPointer PLMMainDocument::preparedNewScriptDocumentWithTitle(const QString& title)
{
    return binderController()->preparedNewScriptDocumentWithTitle(title);
}

void PLMMainDocument::insertBinderDocuments_inParent_atIndex(
    const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    if (!items.isEmpty())
        binderController()->insertBinderDocuments_inParent_atIndex(items, parent, index);
}

PLMBinderDocumentList PLMMainDocument::binderOrSearchSelection() const
{
    return windowCommands() ? windowCommands()->binderOrSearchSelection() : PLMBinderDocumentList {};
}

void PLMMainDocument::revealBinderDocumentsInBinder(const PLMBinderDocumentList& items)
{
    if (windowCommands())
        windowCommands()->revealBinderDocumentsInBinder(items);
}

PLMBinderDocumentList PLMMainDocument::currentSelection() const
{
    return windowCommands() ? windowCommands()->currentSelection() : PLMBinderDocumentList {};
}

bool PLMMainDocument::documentsContainTrashItems(const PLMBinderDocumentList& items) const
{
    const PLMBinderDocumentPointer trash = binderController()->trashFolder();
    for (PLMBinderDocumentPointer item : items) {
        for (; item; item = item->binderParent()) {
            if (item == trash)
                return true;
        }
    }
    return false;
}

void PLMMainDocument::addNewItemAtSelection(const PLMBinderDocumentPointer& item)
{
    if (windowCommands())
        windowCommands()->addNewItemAtSelection(item);
    // Without a place from the window the item still goes in, where imports go by default: its files are
    // written already.
    if (!item->binderParent() && !binderController()->contents().contains(item)) {
        PLMProjectPort::Pointer parent;
        qsizetype index = -1;
        getImportParent_andIndex(&parent, &index);
        insertBinderDocuments_inParent_atIndex({item}, parent, index);
    }
}

void PLMMainDocument::selectBinderDocumentsInFirstResponder(const PLMBinderDocumentList& items)
{
    if (windowCommands())
        windowCommands()->selectBinderDocumentsInFirstResponder(items);
}

void PLMMainDocument::removeAllUndoActions()
{
    if (platform::UndoManager* undo = undoManager())
        undo->removeAllActions();
}

PLMBinderPasteboardPort& PLMMainDocument::itemFiles()
{
    return *binderController()->pasteboardDocument();
}

QString PLMMainDocument::folderForBinderDocument(const PLMBinderDocumentPointer& item)
{
    const QString data = dataFolderPath();
    if (data.isEmpty())
        return QString();
    createDocumentContainerForUUIDIfNecessary(item->uniqueID());
    return QDir(data).filePath(item->uniqueID());
}

platform::Attributes PLMMainDocument::plainTextImportAttributes() const
{
    return PLMProjectPreferencesController::defaultPlainTextImportAttributesForMainDocument(this).value_or(
        defaultTextAttributes());
}

platform::Attributes PLMMainDocument::defaultTextAttributes() const
{
    return PLMProjectPreferencesController::defaultTextAttributesForMainDocument(this);
}

platform::Attributes PLMMainDocument::defaultNotesAttributes() const
{
    return PLMPreferences::defaultNotesAttributes();
}

void PLMMainDocument::addWordToAutoCompleteList_scope(const QString& word, qint64 scope)
{
    projectCommands().addWordToAutoCompleteList_scope(word, scope);
}

QWidget* PLMMainDocument::projectWindow() const
{
    return windowCommands() ? windowCommands()->projectWindow() : nullptr;
}

// --- What imports, merges and recoveries of another project ask of this one

bool PLMMainDocument::updateProjectAtPath_error(const QString& path, platform::Error* error)
{
    return neighbours().legacyProjectFormats->checkProjectVersionAndUpdateIfNecessary_options_withError(
        path, {{PLMProjectUpdateOptionUpdateSilently, true}}, error);
}

bool PLMMainDocument::isMobileProjectAtPath(const QString& path) const
{
    const auto& sync = neighbours().sync;
    return sync && sync->isMobileProjectAtPath(path);
}

platform::XMLElement PLMMainDocument::otherProjectXMLElementAtPath_author_projectIdentifier(
    const QString& path, QString* author, QString* identifier)
{
    try {
        return PLMProjectIndex::readOnlyPlumenerProjectXMLElementForProjectPath_author_projectIdentifier(
            path, author, identifier);
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<PLMBinderDocumentList> PLMMainDocument::binderContentsFromProjectXMLElement(
    const platform::XMLElement& root)
{
    try {
        return PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(root);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::unique_ptr<PLMProjectItemsMapping> PLMMainDocument::mappingFromOtherProjectAtPath(
    const QString& path, const platform::XMLElement& root)
{
    return std::make_unique<PLMProjectItemsCopier>(*this, path, root);
}

std::optional<QHash<QString, PLMOtherProjectSearchStrings>> PLMMainDocument::searchStringsOfOtherProjectAtPath(
    const QString& path)
{
    const QFileInfo file(QDir(path).filePath(QStringLiteral("Files/search.indexes")));
    if (!file.isFile() || file.isSymLink())
        return std::nullopt;
    const std::optional<PLMSearchIndexStringsTable> table
        = PLMXMLGenerator::sharedInstance().searchIndexesAtPath(file.filePath());
    if (!table)
        return std::nullopt;
    QHash<QString, PLMOtherProjectSearchStrings> strings;
    for (auto it = table->cbegin(); it != table->cend(); ++it)
        strings.insert(it.key(), {it->title, it->text.toString(), it->synopsis, it->notes});
    return strings;
}

void PLMMainDocument::registerUniqueIDOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    binderController()->assignUniqueID_toBinderDocument(item->uniqueID(), item);
}

PLMBinderDocumentPointer PLMMainDocument::preparedNewDocumentWithTitle_type_uniqueID(
    const QString& title, qint64 type, const QString& uuid)
{
    if (type == PLMBinderDocument::FolderType)
        return binderController()->preparedNewGroupDocumentWithTitle_uniqueID(title, uuid);
    return binderController()->preparedNewDocumentWithTitle_type_uniqueID(title, type, uuid);
}

PLMBinderDocumentPointer PLMMainDocument::preparedNewTextDocumentWithTitle(const QString& title)
{
    return binderController()->preparedNewTextDocumentWithTitle(title);
}

void PLMMainDocument::insertBinderDocument_inParent_atIndex(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    binderController()->insertBinderDocument_inParent_atIndex(item, parent, index);
}

void PLMMainDocument::setMergedDocumentsCollection(const PLMBinderDocumentList& items)
{
    if (windowCommands())
        windowCommands()->setMergedDocumentsCollection(items);
}

void PLMMainDocument::postBinderDocumentNotification(const QString& name, const PLMBinderDocumentPointer& item)
{
    platform::NotificationCenter::defaultCenter().post(
        name, notificationObject(), {{QStringLiteral("BinderDocument"), QVariant::fromValue(item)}});
}

void PLMMainDocument::postProjectNotification(const QString& name, const QVariantMap& userInfo)
{
    platform::NotificationCenter::defaultCenter().post(name, notificationObject(), userInfo);
}

QString PLMMainDocument::snapshotsFolderForBinderDocument(const PLMBinderDocumentPointer& item)
{
    createSnapshotsDirectoryIfNecessary();
    return pathOfSnapshotsArchiveForBinderDocument(*item);
}

void PLMMainDocument::copySnapshotsFromFolder_toFolder(const QString& source, const QString& destination)
{
    PLMXMLGenerator::sharedInstance().copySnapshotsFromFolder_toFolder(source, destination);
}

void PLMMainDocument::updatePlumenerLinksInBinderDocuments(
    const PLMBinderDocumentList& items, const QHash<QString, QString>& uuidChanges)
{
    if (!uuidChanges.isEmpty())
        PLMProjectItemsCopier(*this).updatePlumenerLinksInCopiedBinderDocuments_binderUUIDChanges(items, uuidChanges);
}

bool PLMMainDocument::mainTextOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
    const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const
{
    return mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
        item, otherFolder, existingModDate, otherModDate);
}

bool PLMMainDocument::synopsisOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
    const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const
{
    return synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
        item, otherFolder, existingModDate, otherModDate);
}

bool PLMMainDocument::notesOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
    const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const
{
    return notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
        item, otherFolder, existingModDate, otherModDate);
}

std::optional<platform::MutableAttributedString> PLMMainDocument::otherMainText(
    const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles)
{
    return PLMItemTextStoragesPort::
        mainTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
            otherFolder, otherProjectPath, otherStyles, &stylesManager());
}

std::optional<platform::MutableAttributedString> PLMMainDocument::otherNotesText(
    const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles)
{
    return PLMItemTextStoragesPort::
        notesTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
            otherFolder, otherProjectPath, otherStyles, &stylesManager());
}

QString PLMMainDocument::otherSynopsis(const QString& otherFolder)
{
    const std::optional<platform::MutableAttributedString> synopsis
        = PLMItemTextStoragesPort::synopsisAttributedStringForDocumentContainerAtPath(otherFolder);
    return synopsis ? synopsis->string() : QString();
}

platform::AttributedString PLMMainDocument::notesTextForBinderDocument(const PLMBinderDocumentPointer& item)
{
    const std::shared_ptr<JXTextStorage> storage = notesTextStorageForBinderDocument(item);
    return storage ? platform::AttributedString(*storage) : platform::AttributedString();
}

bool PLMMainDocument::takeSnapshotOfBinderDocument_text_title(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& text, const QString& title)
{
    return takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(item, &text, title, false);
}

bool PLMMainDocument::takeSnapshotOfBinderDocument_title(const PLMBinderDocumentPointer& item, const QString& title)
{
    return takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, title, false);
}

void PLMMainDocument::replaceMainTextOfBinderDocument(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& text)
{
    if (const std::shared_ptr<JXTextStorage> storage = mainTextStorageForBinderDocument(item))
        storage->setAttributedString(text);
}

void PLMMainDocument::replaceSynopsisOfBinderDocument(const PLMBinderDocumentPointer& item, const QString& synopsis)
{
    if (const std::shared_ptr<platform::TextStorage> storage = synopsisTextStorageForBinderDocument(item))
        storage->replaceCharacters(platform::Range {0, storage->length()}, synopsis);
}

void PLMMainDocument::replaceNotesOfBinderDocument(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& notes)
{
    if (const std::shared_ptr<JXTextStorage> storage = notesTextStorageForBinderDocument(item))
        storage->setAttributedString(notes);
}

void PLMMainDocument::finishReplacingTextsOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    if (platform::UndoManager* undo = undoManagerForBinderDocument(item))
        undo->removeAllActions();
    if (platform::UndoManager* undo = notesUndoManagerForBinderDocument(item))
        undo->removeAllActions();
    markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 1, false);
}
