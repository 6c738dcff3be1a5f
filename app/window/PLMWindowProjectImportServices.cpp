/*
 * Gives the import and merge of another project its access to the open one, nearly always by
 * handing the call on to m_document, its binder controller or the XML generator. Work on the other
 * project starts from its path: its index is read into an XML element, and that element yields the
 * binder contents and the items mapping. Comparisons look at files on disk, so
 * saveProjectIfNecessary() has to come before them. Replacements go into the open project's text
 * storages instead, and finishReplacingTextsOfBinderDocument() closes them for each item.
 */
#include "app/document/PLMDocumentProjectImportServices.h"

#include "app/binder/PLMBinderController.h"
#include "app/binder/PLMCollectionsController.h"
#include "app/document/PLMProjectItemsCopier.h"
#include "app/document/PLMSyncServices.h"
#include "app/legacy/PLMLegacyProjectFormatsServices.h"
#include "app/ports/PLMProjectPort.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/HostInformation.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextStorage.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <exception>

PLMDocumentProjectImportServices::PLMDocumentProjectImportServices(PLMProjectPort& document)
    : m_document(document)
{
}

PLMDocumentProjectImportServices::~PLMDocumentProjectImportServices() = default;

QString PLMDocumentProjectImportServices::projectPath() const
{
    return m_document.projectPath();
}

QString PLMDocumentProjectImportServices::projectIdentifier() const
{
    return m_document.projectIdentifier();
}

bool PLMDocumentProjectImportServices::saveProjectIfNecessary()
{
    // The result tells of this save alone. Pending saves are finished even when it is false.
    const bool saved = m_document.saveProjectIfNecessary();
    // The merge compares the files on disk, the index among them.
    m_document.finishPendingSaves();
    return saved;
}

bool PLMDocumentProjectImportServices::backUpProjectNow()
{
    return m_document.performAutomaticBackupIfNecessary(false);
}

void PLMDocumentProjectImportServices::setHasChanges()
{
    m_document.setHasChanges(true);
}

QString PLMDocumentProjectImportServices::userFullName() const
{
    return platform::userFullName();
}

// Brings the project at the path up to date with the silent option set. The legacy formats service
// has to be in place, and its error is passed through to the caller.
bool PLMDocumentProjectImportServices::updateProjectAtPath_error(const QString& path, platform::Error* error)
{
    return m_document.neighbours().legacyProjectFormats->checkProjectVersionAndUpdateIfNecessary_options_withError(
        path, {{PLMProjectUpdateOptionUpdateSilently, true}}, error);
}

bool PLMDocumentProjectImportServices::isMobileProjectAtPath(const QString& path) const
{
    // The sync service is optional: without it no path counts as a mobile project.
    const auto& sync = m_document.neighbours().sync;
    return sync && sync->isMobileProjectAtPath(path);
}

// Reads the other project's index through the read-only reader, which also receives the author and
// identifier pointers. A failure does not leave as an exception but as an empty element, which the
// caller has to test for.
platform::XMLElement PLMDocumentProjectImportServices::otherProjectXMLElementAtPath_author_projectIdentifier(
    const QString& path, QString* author, QString* identifier)
{
    try {
        return PLMProjectIndex::readOnlyPlumenerProjectXMLElementForProjectPath_author_projectIdentifier(
            path, author, identifier);
    } catch (const std::exception&) {
        return {};
    }
}

// An empty optional means that the contents could not be read, while an empty list is a valid
// binder without items. Callers should keep the two apart.
std::optional<PLMBinderDocumentList> PLMDocumentProjectImportServices::binderContentsFromProjectXMLElement(
    const platform::XMLElement& root)
{
    try {
        return PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(root);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The copier is tied to the open project, the other project's path and its XML root, so one
// mapping serves one pair of projects. The caller owns it.
std::unique_ptr<PLMProjectItemsMapping> PLMDocumentProjectImportServices::mappingFromOtherProjectAtPath(
    const QString& path, const platform::XMLElement& root)
{
    return std::make_unique<PLMProjectItemsCopier>(m_document, path, root);
}

// Reads the other project's saved search strings without opening its documents, keyed as in the
// index file. An empty optional means no usable index, not a project without text.
std::optional<QHash<QString, PLMOtherProjectSearchStrings>>
PLMDocumentProjectImportServices::searchStringsOfOtherProjectAtPath(const QString& path)
{
    const QFileInfo file(QDir(path).filePath(QStringLiteral("Files/search.indexes")));
    // isFile() follows links and is true for a link to a regular file, so the link has to be
    // refused by a test of its own.
    if (!file.isFile() || file.isSymLink())
        return std::nullopt;
    const std::optional<PLMSearchIndexStringsTable> table
        = PLMXMLGenerator::sharedInstance().searchIndexesAtPath(file.filePath());
    if (!table)
        return std::nullopt;
    QHash<QString, PLMOtherProjectSearchStrings> strings;
    // The braces fill the struct by position: title, text, synopsis, notes. Reordering its fields
    // would swap the strings without a compile error where the types agree.
    for (auto it = table->cbegin(); it != table->cend(); ++it)
        strings.insert(it.key(), {it->title, it->text, it->synopsis, it->notes});
    return strings;
}

PLMBinderDocumentPointer PLMDocumentProjectImportServices::binderDocumentForUniqueID(const QString& uuid)
{
    return m_document.binderController()->binderDocumentForUniqueID(uuid);
}

// Registers the item under the identifier it already carries; no new one is made. The item must
// not be null.
void PLMDocumentProjectImportServices::registerUniqueIDOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    m_document.binderController()->assignUniqueID_toBinderDocument(item->uniqueID(), item);
}

PLMBinderDocumentPointer PLMDocumentProjectImportServices::preparedNewDocumentWithTitle_type_uniqueID(
    const QString& title, qint64 type, const QString& uuid)
{
    // Folders have a maker of their own, which takes no type; the other types go through the
    // general one. Both get the uuid asked for, so an imported item can keep its identifier.
    if (type == PLMBinderDocument::FolderType)
        return m_document.binderController()->preparedNewGroupDocumentWithTitle_uniqueID(title, uuid);
    return m_document.binderController()->preparedNewDocumentWithTitle_type_uniqueID(title, type, uuid);
}

PLMBinderDocumentPointer PLMDocumentProjectImportServices::preparedNewTextDocumentWithTitle(const QString& title)
{
    return m_document.binderController()->preparedNewTextDocumentWithTitle(title);
}

void PLMDocumentProjectImportServices::insertBinderDocument_inParent_atIndex(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    m_document.binderController()->insertBinderDocument_inParent_atIndex(item, parent, index);
}

// Shows the merged items as a collection in the main window. Without such a window or its
// collections controller the call does nothing, and the merge itself is not affected.
void PLMDocumentProjectImportServices::setMergedDocumentsCollection(const PLMBinderDocumentList& items)
{
    auto* window = dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
    PLMCollectionsController* collections = window ? window->collectionsController() : nullptr;
    // The collection goes by its title and is made when there is none; the last argument selects
    // it. The default colour is a pale yellow, about 253, 248, 196 in 8-bit values.
    if (collections)
        collections->setBinderDocuments_forArbitraryCollectionWithTitle_creatingIfNecessary_defaultColor_select(
            items, QStringLiteral("Merged Documents"), true, QColor::fromRgbF(0.992f, 0.973f, 0.769f, 1.0f), true);
}

// Posts in the project's name, with the project's notification object as sender, so observers can
// listen to one project. The item travels as a shared pointer under "BinderDocument", and
// observers have to read it back as that type.
void PLMDocumentProjectImportServices::postBinderDocumentNotification(
    const QString& name, const PLMBinderDocumentPointer& item)
{
    platform::NotificationCenter::defaultCenter().post(
        name, m_document.notificationObject(), {{QStringLiteral("BinderDocument"), QVariant::fromValue(item)}});
}

void PLMDocumentProjectImportServices::postProjectNotification(const QString& name, const QVariantMap& userInfo)
{
    platform::NotificationCenter::defaultCenter().post(name, m_document.notificationObject(), userInfo);
}

qint64 PLMDocumentProjectImportServices::documentTypeForFileInsideProjectPackage(const QString& path) const
{
    return PLMBinderController::documentTypeForFileInsideProjectPackage(path);
}

QString PLMDocumentProjectImportServices::dataFolderPath() const
{
    return m_document.dataFolderPath();
}

QString PLMDocumentProjectImportServices::snapshotsFolderForBinderDocument(const PLMBinderDocumentPointer& item)
{
    // The directory is made before the path is given out, so that the caller can write there at
    // once. The item is dereferenced below and must not be null.
    m_document.createSnapshotsDirectoryIfNecessary();
    return m_document.pathOfSnapshotsArchiveForBinderDocument(*item);
}

QString PLMDocumentProjectImportServices::indexCardPicturePathForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    return m_document.pathOfIndexCardPictureForBinderDocument(item);
}

void PLMDocumentProjectImportServices::copySnapshotsFromFolder_toFolder(
    const QString& source, const QString& destination)
{
    PLMXMLGenerator::sharedInstance().copySnapshotsFromFolder_toFolder(source, destination);
}

void PLMDocumentProjectImportServices::rebuildSearchIndexStringsOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    m_document.rebuildSearchIndexStringsOfBinderDocument(item);
}

// Rewrites links inside copied items after their identifiers changed, uuidChanges giving the
// replacements. With no changes no copier is made; otherwise a temporary one does the work,
// needing no other project's path or root.
void PLMDocumentProjectImportServices::updatePlumenerLinksInBinderDocuments(
    const PLMBinderDocumentList& items, const QHash<QString, QString>& uuidChanges)
{
    if (!uuidChanges.isEmpty())
        PLMProjectItemsCopier(m_document)
            .updatePlumenerLinksInCopiedBinderDocuments_binderUUIDChanges(items, uuidChanges);
}

// Compares saved files, not the text being edited, so unsaved typing is not seen unless the
// project was saved first. The two dates come back through the pointers, letting the caller weigh
// which side is newer.
bool PLMDocumentProjectImportServices::mainTextOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
    const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const
{
    return m_document
        .mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
            item, otherFolder, existingModDate, otherModDate);
}

bool PLMDocumentProjectImportServices::synopsisOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
    const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const
{
    return m_document
        .synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
            item, otherFolder, existingModDate, otherModDate);
}

bool PLMDocumentProjectImportServices::notesOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
    const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const
{
    return m_document
        .notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
            item, otherFolder, existingModDate, otherModDate);
}

// Reads a text from the other project's folder without opening that project. Its styles are passed
// together with this project's styles manager, so both sets are at hand when the text is built.
std::optional<platform::MutableAttributedString> PLMDocumentProjectImportServices::otherMainText(
    const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles)
{
    return PLMProjectPort::mainTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
        otherFolder, otherProjectPath, otherStyles, &m_document.stylesManager());
}

std::optional<platform::MutableAttributedString> PLMDocumentProjectImportServices::otherNotesText(
    const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles)
{
    return PLMProjectPort::notesTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
        otherFolder, otherProjectPath, otherStyles, &m_document.stylesManager());
}

// Gives the plain characters without attributes. A synopsis that cannot be read comes back as a
// null string, for which isEmpty() is true just as for an empty one.
QString PLMDocumentProjectImportServices::otherSynopsis(const QString& otherFolder)
{
    const std::optional<platform::MutableAttributedString> synopsis
        = PLMProjectPort::synopsisAttributedStringForDocumentContainerAtPath(otherFolder);
    return synopsis ? synopsis->string() : QString();
}

QString PLMDocumentProjectImportServices::textStringForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_document.textStringForBinderDocument(item);
}

QString PLMDocumentProjectImportServices::synopsisStringForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_document.synopsisStringForBinderDocument(item);
}

platform::AttributedString PLMDocumentProjectImportServices::notesTextForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    // The storage may be missing; the caller then gets an empty text and needs no null test.
    const std::shared_ptr<JXTextStorage> storage = m_document.notesTextStorageForBinderDocument(item);
    return storage ? platform::AttributedString(*storage) : platform::AttributedString();
}

// Snapshots the text passed in, not whatever the item holds now; the overload without a text
// leaves that choice to the document. Both pass false for the shutter sound, so a merge of many
// items stays quiet.
bool PLMDocumentProjectImportServices::takeSnapshotOfBinderDocument_text_title(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& text, const QString& title)
{
    return m_document.takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
        item, &text, title, false);
}

bool PLMDocumentProjectImportServices::takeSnapshotOfBinderDocument_title(
    const PLMBinderDocumentPointer& item, const QString& title)
{
    return m_document.takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, title, false);
}

// Replaces the contents of the item's storage and keeps the storage object, so whatever shares it
// sees the new text. Without a storage nothing is replaced and nothing is reported.
void PLMDocumentProjectImportServices::replaceMainTextOfBinderDocument(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& text)
{
    if (const std::shared_ptr<JXTextStorage> storage = m_document.mainTextStorageForBinderDocument(item))
        storage->setAttributedString(text);
}

void PLMDocumentProjectImportServices::replaceSynopsisOfBinderDocument(
    const PLMBinderDocumentPointer& item, const QString& synopsis)
{
    // The range spans the whole text: a synopsis of 12 characters gives {0, 12}, and an empty one
    // gives {0, 0}, which is a plain insertion.
    if (const std::shared_ptr<platform::TextStorage> storage = m_document.synopsisTextStorageForBinderDocument(item))
        storage->replaceCharacters(platform::Range {0, storage->length()}, synopsis);
}

void PLMDocumentProjectImportServices::replaceNotesOfBinderDocument(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& notes)
{
    if (const std::shared_ptr<JXTextStorage> storage = m_document.notesTextStorageForBinderDocument(item))
        storage->setAttributedString(notes);
}

// To be called once the item's texts have been replaced: it drops the undo history of main text
// and notes, then marks the item as changed.
void PLMDocumentProjectImportServices::finishReplacingTextsOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    // Older undo actions were recorded against the text before the replacement and would not fit
    // the new one. Either undo manager may be missing.
    if (platform::UndoManager* undo = m_document.undoManagerForBinderDocument(item))
        undo->removeAllActions();
    if (platform::UndoManager* undo = m_document.notesUndoManagerForBinderDocument(item))
        undo->removeAllActions();
    // Comes after the replacements, so that the change is counted with the new texts already in
    // place.
    m_document.markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 1, false);
}

QVariantList PLMDocumentProjectImportServices::projectBookmarks() const
{
    return m_document.projectBookmarks();
}

void PLMDocumentProjectImportServices::setProjectBookmarks(const QVariantList& bookmarks)
{
    m_document.setProjectBookmarks(bookmarks);
}
