/*
 * Carries a document through editing, saving, reverting and closing, and keeps its change count,
 * windows and pending autosave in step. Edits arrive as undo manager notifications that move the
 * change count, and that count decides whether an autosave is pending and whether closing asks
 * first. The save commands and the autosave meet in saveToURL, which has the contents written
 * beside the target and moved into its place before it updates the document's state. The reading
 * and writing steps report failure through an Error pointer, and the commands that call them show
 * it. Subclasses supply the contents by overriding the hooks, whose defaults for data only fail.
 */
#include "Document.h"

#include "platform/appkit/Alert.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/SavePanel.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UndoManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace platform {

namespace documentfiles {

// The error carries the location twice, as a path and as a URL, so a handler can use whichever key
// it looks for.
Error fileError(qint64 code, const QString& description, const QUrl& url)
{
    return Error(CocoaErrorDomain, code,
        {{LocalizedDescriptionKey, description}, {FilePathErrorKey, url.toLocalFile()}, {URLErrorKey, url}});
}

// For "/home/me/Report.txt" this gives "Report".
QString displayNameOfURL(const QUrl& url)
{
    return deletingPathExtension(lastPathComponent(url.toLocalFile()));
}

// Removes a file or a folder with everything in it.
bool removeItem(const QString& path)
{
    // A link to a folder also answers isDir, so the link test keeps the recursive removal from
    // emptying the folder it points to; such a link is removed like a file.
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    // Nothing at the path counts as success, so cleaning up after a write that never made its file
    // is no failure. A dangling link does not "exist" but is still there, hence the second test.
    return !info.exists() && !info.isSymLink() ? true : QFile::remove(path);
}

// A name next to the target that nothing uses: ".name.<tag>-<uuid>".
QString siblingPath(const QString& target, const QString& tag)
{
    // The first 8 characters of the UUID are hex digits, so "/a/Note.txt" with the tag "saving"
    // gives something like "/a/.Note.txt.saving-1f3a9c02". Staying in the target's folder lets the
    // later move be a plain rename on one file system.
    const QString name
        = QStringLiteral(".%1.%2-%3")
              .arg(lastPathComponent(target), tag, QUuid::createUuid().toString(QUuid::WithoutBraces).left(8));
    return appendingPathComponent(deletingLastPathComponent(target), name);
}

// Puts the item at source in target's place. A file replaces a file atomically (rename); otherwise the
// old item is moved aside first and put back when the move fails.
bool replaceItem(const QString& target, const QString& source)
{
    // Three cases follow: nothing at the target, a file for a file, and a swap in which a folder
    // is on at least one side.
    const QFileInfo old(target);
    // exists follows links and answers false for a dangling one, so isSymLink is needed to notice
    // that the name is taken.
    if (!old.exists() && !old.isSymLink())
        return QFile::rename(source, target) || QDir().rename(source, target);
    // QFile::rename refuses a target that exists, so the C function is used here: it replaces the
    // old file in one step, and a reader sees either the old contents or the new ones.
    if (!old.isDir() && !QFileInfo(source).isDir())
        return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
    // A folder cannot simply be renamed over, so the old item waits under a hidden name until the
    // new one is in place. Between the two renames the target name is briefly absent.
    const QString aside = siblingPath(target, QStringLiteral("old"));
    if (!QDir().rename(target, aside))
        return false;
    if (!QDir().rename(source, target)) {
        QDir().rename(aside, target);
        return false;
    }
    // The new item is already in place, so a failure to remove the old one does not change the
    // answer.
    removeItem(aside);
    return true;
}

} // namespace documentfiles

Document::Document()
{
    // The commands every document answers; a kind of document may register its own form of one over these.
    using Saving = bool (Document::*)();
    // Saving is a pointer to a member function, which lets one loop register three commands. The
    // handlers drop the bool answer, since the methods present their own errors.
    for (const auto& [id, save] : {std::pair<CommandId, Saving> {command::saveDocument, &Document::saveDocument},
             std::pair<CommandId, Saving> {command::saveDocumentAs, &Document::saveDocumentAs},
             std::pair<CommandId, Saving> {command::saveDocumentTo, &Document::saveDocumentTo}})
        commands().add(id, [this, save = save] { (this->*save)(); });
    // The second function decides whether the menu item is enabled; it asks again each time, so
    // the item follows the edited state.
    commands().add(
        command::revertDocumentToSaved, [this] { revertDocumentToSaved(); },
        [this](MenuItemState&) { return canRevertDocumentToSaved(); });
}

Document::~Document()
{
    // The pending autosave holds a plain pointer to this document, so it must be gone before the
    // members are.
    cancelPreviousPerformRequests(&m_autosaveTag);
    // Controllers are shared and may outlive the document. One that already names another document
    // is left alone.
    for (const auto& controller : m_windowControllers) {
        if (controller->document() == this)
            controller->setDocument(nullptr);
    }
}

// --- Location and type -------------------------------------------------------------------------------------

void Document::setFileURL(const QUrl& url)
{
    m_fileURL = url;
    for (const auto& controller : m_windowControllers)
        controller->synchronizeWindowTitleWithDocumentName();
}

// The order is the explicit name, then the file's name, then the localized "Untitled". The save
// panel and the alerts use the same answer.
QString Document::displayName() const
{
    if (!m_displayName.isEmpty())
        return m_displayName;
    if (m_fileURL.isLocalFile())
        return documentfiles::displayNameOfURL(m_fileURL);
    return localized("Untitled");
}

void Document::setDisplayName(const QString& name)
{
    m_displayName = name;
    for (const auto& controller : m_windowControllers)
        controller->synchronizeWindowTitleWithDocumentName();
}

// --- Unsaved changes ---------------------------------------------------------------------------------------

void Document::updateChangeCount(DocumentChangeType change)
{
    // The state is taken before the count moves so that the end of the method can tell whether it
    // flipped.
    const bool wasEdited = isDocumentEdited();
    switch (change) {
    case DocumentChangeType::Done:
    case DocumentChangeType::Redone:
        ++m_changeCount;
        break;
    case DocumentChangeType::Undone:
        --m_changeCount;
        break;
    case DocumentChangeType::Cleared:
        m_changeCount = 0;
        break;
    case DocumentChangeType::ReadOtherContents:
    case DocumentChangeType::Autosaved:
        break;
    }
    // This runs for each kind of change, even those that leave the count alone, so a further edit
    // pushes the autosave back, and undoing to the saved state (1 to 0) drops it.
    if (isDocumentEdited())
        scheduleAutosaving();
    else
        cancelAutosaving();
    // Only a flip is passed on: a count going from 1 to 2 tells nobody, while 1 to 0 or 0 to -1
    // tells the windows first and then the subclass hook.
    if (wasEdited != isDocumentEdited()) {
        for (const auto& controller : m_windowControllers)
            controller->setDocumentEdited(isDocumentEdited());
        documentEditedStateDidChange(isDocumentEdited());
    }
}

void Document::documentEditedStateDidChange(bool) { }

// --- Undo --------------------------------------------------------------------------------------------------

void Document::setHasUndoManager(bool hasUndoManager)
{
    // The flag is set before the manager is dropped, so undoManager answers nullptr from then on
    // instead of making a new one.
    m_hasUndoManager = hasUndoManager;
    if (!hasUndoManager)
        setUndoManager(nullptr);
}

UndoManager* Document::undoManager()
{
    // Passing nullptr to setUndoManager leaves the flag as it was, so if it is still set a fresh
    // manager is made here at the next request.
    if (!m_undoManager && m_hasUndoManager)
        setUndoManager(std::make_shared<UndoManager>());
    return m_undoManager.get();
}

void Document::setUndoManager(std::shared_ptr<UndoManager> manager)
{
    // The observations go first: one of them holds the old manager as a plain pointer, and the
    // next line may destroy that manager.
    m_undoObservations.clear();
    m_undoManager = std::move(manager);
    if (m_undoManager) {
        // Handing in a manager turns undo on again, even after setHasUndoManager(false).
        m_hasUndoManager = true;
        observeUndoManager();
    }
}

void Document::observeUndoManager()
{
    UndoManager* manager = m_undoManager.get();
    // Steps recorded by the user's changes count as done; the groups undo and redo build do not.
    m_undoObservations.push_back(
        observe(UndoManagerDidCloseUndoGroupNotification, manager, [this, manager](const Notification& note) {
            // Undo and redo report themselves through the two observers below. Were their groups
            // counted too, undoing a single change would go from 1 to 0 and back to 1, and the
            // document would stay edited.
            if (note.userInfo.value(UndoManagerGroupWasRecordedKey).toBool() && !manager->isUndoing()
                && !manager->isRedoing())
                updateChangeCount(DocumentChangeType::Done);
        }));
    m_undoObservations.push_back(observe(UndoManagerDidUndoChangeNotification, manager,
        [this](const Notification&) { updateChangeCount(DocumentChangeType::Undone); }));
    m_undoObservations.push_back(observe(UndoManagerDidRedoChangeNotification, manager,
        [this](const Notification&) { updateChangeCount(DocumentChangeType::Redone); }));
}

// --- Autosave ----------------------------------------------------------------------------------------------

void Document::scheduleAutosaving()
{
    // Cancelling first makes this a restart: with a delay of 5 seconds, changes at 0 and at 3 lead
    // to one autosave at 8.
    cancelAutosaving();
    const DocumentController* controller = DocumentController::sharedIfExists();
    // Without a document controller the delay is 0, which means no autosave at all.
    const double delay = controller ? controller->autosavingDelay() : 0;
    if (delay <= 0 || !isDocumentEdited() || !m_fileURL.isLocalFile() || m_closed)
        return;
    // The tag's address identifies the request, so the cancel and query methods find this
    // document's request and no other's. The error is logged, not presented, because no user
    // command is waiting for an answer.
    performAfterDelay(&m_autosaveTag, QStringLiteral("autosaveDocument"), {}, delay, [this] {
        Error error;
        if (!autosaveDocument(&error) && !error.isUserCancelled())
            qWarning("Autosave of %s failed: %s", qPrintable(m_fileURL.toLocalFile()),
                qPrintable(error.localizedDescription()));
    });
}

bool Document::hasPendingAutosave() const
{
    return hasPendingPerformRequests(&m_autosaveTag);
}

void Document::cancelAutosaving()
{
    cancelPreviousPerformRequests(&m_autosaveTag);
}

bool Document::autosaveDocument(Error* error)
{
    // An unedited document or one without a local file has nothing to save in place, and that
    // answers true without touching the disk.
    if (!isDocumentEdited() || !m_fileURL.isLocalFile())
        return true;
    return saveToURL(m_fileURL, m_fileType, SaveOperation::AutosaveInPlace, error);
}

// --- Windows -----------------------------------------------------------------------------------------------

void Document::makeWindowControllers() { }

void Document::addWindowController(std::shared_ptr<WindowController> controller)
{
    if (!controller)
        return;
    for (const auto& existing : m_windowControllers) {
        if (existing == controller)
            return;
    }
    // A controller belongs to one document at a time, so it leaves the previous one's list before
    // it joins this one. The shared pointer in the parameter keeps it alive in between.
    if (Document* previous = controller->document(); previous && previous != this)
        previous->removeWindowController(controller.get());
    m_windowControllers.push_back(controller);
    controller->setDocument(this);
    // updateChangeCount tells windows only when the state flips, so a controller added to an
    // already edited document must be told here.
    controller->setDocumentEdited(isDocumentEdited());
}

void Document::removeWindowController(WindowController* controller)
{
    auto it = std::find_if(m_windowControllers.begin(), m_windowControllers.end(),
        [controller](const auto& candidate) { return candidate.get() == controller; });
    if (it == m_windowControllers.end())
        return;
    // The controller may be running (closing its window): keep it alive until this returns.
    const std::shared_ptr<WindowController> keep = *it;
    m_windowControllers.erase(it);
    // The back pointer is cleared only while it still names this document, so a controller already
    // given to another keeps its new one.
    if (keep->document() == this)
        keep->setDocument(nullptr);
}

void Document::showWindows()
{
    // The loop runs over a copy, as showing a window may run code that adds or removes
    // controllers.
    for (const auto& controller : std::vector(m_windowControllers))
        controller->showWindow();
}

QWidget* Document::windowForSheet() const
{
    // Controllers whose window is not loaded are passed over, so the result may come from a later
    // controller, or be nullptr for a document without windows.
    for (const auto& controller : m_windowControllers) {
        if (controller->isWindowLoaded())
            return controller->window();
    }
    return nullptr;
}

// --- Reading -----------------------------------------------------------------------------------------------

bool Document::readFromURL(const QUrl& url, const QString& type, Error* error)
{
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    // A location that is not a local file is reported like a missing one; a folder or a file that
    // cannot be opened gets the more general error below.
    if (!url.isLocalFile() || !info.exists()) {
        setError(error,
            documentfiles::fileError(FileReadNoSuchFileError,
                localized("The file “%1” couldn’t be opened because there is no such file.")
                    .arg(lastPathComponent(path)),
                url));
        return false;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        setError(error,
            documentfiles::fileError(FileReadUnknownError,
                localized("The file “%1” couldn’t be opened.").arg(lastPathComponent(path)), url));
        return false;
    }
    return readFromData(file.readAll(), type, error);
}

bool Document::readFromData(const QByteArray&, const QString& type, Error* error)
{
    setError(error,
        Error(CocoaErrorDomain, FileReadUnknownError,
            {{LocalizedDescriptionKey, localized("Documents of the type “%1” cannot be read.").arg(type)}}));
    return false;
}

// --- Writing -----------------------------------------------------------------------------------------------

bool Document::saveToURL(const QUrl& url, const QString& type, SaveOperation operation, Error* error)
{
    if (!url.isLocalFile()) {
        setError(error,
            documentfiles::fileError(
                FileWriteUnknownError, localized("The document can only be saved to a file."), url));
        return false;
    }
    // The pending autosave is dropped before writing, so it cannot come due for the same changes
    // if a hook runs the event loop.
    cancelAutosaving();
    // Keep the document alive if a hook closes it meanwhile.
    const std::shared_ptr<Document> keep = weak_from_this().lock();
    // Example: the count is 3 here and a hook makes one more change, giving 4. The written file
    // may lack that change, so the count is left at 4 and the document stays edited.
    const qint64 changeCountAtStart = m_changeCount;
    if (!writeSafelyToURL(url, type, operation, error)) {
        // The autosave cancelled above is started again, so a document whose save failed gets
        // another try after the delay.
        if (isDocumentEdited())
            scheduleAutosaving();
        return false;
    }
    switch (operation) {
    case SaveOperation::Save:
    case SaveOperation::SaveAs:
    case SaveOperation::AutosaveInPlace: {
        // setFileURL is virtual and updates the window titles, so it runs only for a real move. It
        // must come before the modification date is read, which uses the stored URL.
        const bool moved = url != m_fileURL;
        m_fileType = type;
        if (moved)
            setFileURL(url);
        updateFileModificationDateFromDisk();
        // Changes made while the file was written (by a hook) stay unsaved.
        if (m_changeCount == changeCountAtStart)
            updateChangeCount(DocumentChangeType::Cleared);
        else
            scheduleAutosaving();
        if (operation == SaveOperation::SaveAs) {
            if (DocumentController* controller = DocumentController::sharedIfExists())
                controller->noteNewRecentDocumentURL(url);
        }
        break;
    }
    case SaveOperation::AutosaveElsewhere:
        // The count stays as it is, because the document's own file still lacks the changes.
        m_autosavedContentsURL = url;
        updateChangeCount(DocumentChangeType::Autosaved);
        break;
    case SaveOperation::SaveTo:
        break;
    }
    return true;
}

bool Document::writeSafelyToURL(const QUrl& url, const QString& type, SaveOperation operation, Error* error)
{
    const QString target = url.toLocalFile();
    const QString folder = deletingLastPathComponent(target);
    if (!QFileInfo(folder).isDir()) {
        setError(error,
            documentfiles::fileError(FileWriteUnknownError,
                localized("The document “%1” could not be saved because the folder “%2” does not exist.")
                    .arg(lastPathComponent(target), folder),
                url));
        return false;
    }
    const QString temporary = documentfiles::siblingPath(target, QStringLiteral("saving"));
    // The original is passed on only if it is still on disk, so a writer that copies unchanged
    // parts gets either an existing item or an empty URL.
    const QUrl original = m_fileURL.isLocalFile() && QFileInfo::exists(m_fileURL.toLocalFile()) ? m_fileURL : QUrl();
    if (!writeToURL(QUrl::fromLocalFile(temporary), type, operation, original, error)) {
        // A failed write may leave part of a file or folder behind; it is removed so that no
        // hidden sibling stays next to the target.
        documentfiles::removeItem(temporary);
        return false;
    }
    // An override of writeToURL may answer true without having made anything. This check reports
    // that before the old file is touched.
    if (!QFileInfo::exists(temporary)) {
        setError(error,
            documentfiles::fileError(FileWriteUnknownError,
                localized("The document “%1” could not be saved.").arg(lastPathComponent(target)), url));
        return false;
    }
    if (!documentfiles::replaceItem(target, temporary)) {
        documentfiles::removeItem(temporary);
        setError(error,
            documentfiles::fileError(FileWriteNoPermissionError,
                localized("The document “%1” could not be saved.").arg(lastPathComponent(target)), url));
        return false;
    }
    return true;
}

bool Document::writeToURL(const QUrl& url, const QString& type, SaveOperation, const QUrl&, Error* error)
{
    // On nullopt the error is the one dataOfType has set, so none is added here.
    const std::optional<QByteArray> data = dataOfType(type, error);
    if (!data)
        return false;
    QFile file(url.toLocalFile());
    // A short write counts as failure, and flush makes buffered write errors show up here, while
    // the target still holds its old contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(*data) != data->size() || !file.flush()) {
        setError(error,
            documentfiles::fileError(
                FileWriteUnknownError, localized("The document “%1” could not be saved.").arg(displayName()), url));
        return false;
    }
    return true;
}

std::optional<QByteArray> Document::dataOfType(const QString& type, Error* error)
{
    setError(error,
        Error(CocoaErrorDomain, FileWriteUnknownError,
            {{LocalizedDescriptionKey, localized("Documents of the type “%1” cannot be written.").arg(type)}}));
    return std::nullopt;
}

bool Document::revertToContentsOfURL(const QUrl& url, const QString& type, Error* error)
{
    // Reading comes first: if it fails, the undo history, the location and the change count stay
    // as they were.
    if (!readFromURL(url, type, error))
        return false;
    // The member is used directly, since undoManager() would make a manager only to empty it.
    if (m_undoManager)
        m_undoManager->removeAllActions();
    if (url != m_fileURL)
        setFileURL(url);
    m_fileType = type;
    updateFileModificationDateFromDisk();
    // Clearing the count also cancels the pending autosave and, if the document was edited, takes
    // the edited mark off the windows.
    updateChangeCount(DocumentChangeType::Cleared);
    return true;
}

void Document::updateFileModificationDateFromDisk()
{
    m_fileModificationDate = QFileInfo(m_fileURL.toLocalFile()).lastModified();
}

// --- Commands ----------------------------------------------------------------------------------------------

bool Document::saveDocument()
{
    if (!m_fileURL.isLocalFile())
        return saveWithPanel(SaveOperation::SaveAs);
    Error error;
    if (saveToURL(m_fileURL, m_fileType, SaveOperation::Save, &error))
        return true;
    presentError(error);
    return false;
}

bool Document::saveDocumentAs()
{
    return saveWithPanel(SaveOperation::SaveAs);
}

bool Document::saveDocumentTo()
{
    return saveWithPanel(SaveOperation::SaveTo);
}

bool Document::saveWithPanel(SaveOperation operation)
{
    // A cancelled panel answers false without showing an error. In canCloseDocument that keeps an
    // untitled document open when the user chooses Save and then cancels the panel.
    const std::optional<QUrl> url = runModalSavePanelForSaveOperation(operation);
    if (!url)
        return false;
    QString type = m_fileType;
    if (const DocumentController* controller = DocumentController::sharedIfExists()) {
        // The extension the user chose decides the type; one the controller does not know leaves
        // the document's type in force.
        const QString byExtension = controller->typeFromFileExtension(pathExtension(url->toLocalFile()));
        if (!byExtension.isEmpty())
            type = byExtension;
    }
    Error error;
    if (saveToURL(*url, type, operation, &error))
        return true;
    presentError(error);
    return false;
}

void Document::revertDocumentToSaved()
{
    if (!m_fileURL.isLocalFile())
        return;
    Alert alert;
    alert.messageText = localized("Do you want to revert to the most recently saved version of the document “%1”?")
                            .arg(displayName());
    alert.informativeText = localized("Your current changes will be lost.");
    alert.addButtonWithTitle(localized("Revert"));
    alert.addButtonWithTitle(localized("Cancel"));
    // Revert is the first button, so any other answer leaves the document alone.
    if (alert.runModal() != AlertFirstButtonReturn)
        return;
    Error error;
    if (!revertToContentsOfURL(m_fileURL, m_fileType, &error))
        presentError(error);
}

std::optional<QUrl> Document::runModalSavePanelForSaveOperation(SaveOperation operation)
{
    SavePanel panel;
    // The extension serves twice: it limits the panel here and completes the name after the panel
    // closes. For a type without one, neither happens.
    const QString extension = fileNameExtensionForType(m_fileType, operation);
    if (!extension.isEmpty())
        panel.allowedFileTypes = {extension};
    panel.nameFieldStringValue = displayName();
    if (m_fileURL.isLocalFile())
        panel.directoryURL = QUrl::fromLocalFile(deletingLastPathComponent(m_fileURL.toLocalFile()));
    if (operation == SaveOperation::SaveTo)
        panel.prompt = localized("Export");
    // A subclass that answers false stops the save like a cancelled panel, and the user sees no
    // message.
    if (!prepareSavePanel(panel))
        return std::nullopt;
    if (panel.runModal() != ModalResponseOK || !panel.URL().isLocalFile())
        return std::nullopt;
    QString path = panel.URL().toLocalFile();
    // With the extension "txt", "Notes" becomes "Notes.txt", while "Notes.md" stays as typed.
    if (!extension.isEmpty() && pathExtension(path).isEmpty())
        path += QLatin1Char('.') + extension;
    return QUrl::fromLocalFile(path);
}

bool Document::prepareSavePanel(SavePanel&)
{
    return true;
}

QString Document::fileNameExtensionForType(const QString& type, SaveOperation) const
{
    const DocumentController* controller = DocumentController::sharedIfExists();
    // A type may have several extensions; the first one listed is used for new files.
    const QStringList extensions = controller ? controller->fileExtensionsFromType(type) : QStringList();
    return extensions.isEmpty() ? QString() : extensions.first();
}

// --- Closing -----------------------------------------------------------------------------------------------

void Document::canCloseDocument(std::function<void(bool)> completion)
{
    if (!isDocumentEdited()) {
        completion(true);
        return;
    }
    Alert alert;
    alert.messageText = localized("Do you want to save the changes made to the document “%1”?").arg(displayName());
    alert.informativeText = localized("Your changes will be lost if you don’t save them.");
    alert.addButtonWithTitle(localized("Save"));
    alert.addButtonWithTitle(localized("Cancel"));
    alert.addButtonWithTitle(localized("Don’t Save"));
    // The sheet answers later, after this method may have returned, so the handler holds a
    // reference that keeps the document alive until then.
    const std::shared_ptr<Document> keep = weak_from_this().lock();
    alert.beginSheetModalForWindow(windowForSheet(), [this, keep, completion](const Alert::Response& response) {
        // The codes follow the order in which the buttons were added. Save closes only if saving
        // worked, the third button closes without saving, and Cancel or any other answer keeps the
        // document open.
        if (response.code == AlertFirstButtonReturn)
            completion(saveDocument());
        else
            completion(response.code == AlertThirdButtonReturn);
    });
}

void Document::close()
{
    // Closing a window may lead back here, so m_closing stops the nested call and m_closed a
    // repeated one.
    if (m_closed || m_closing)
        return;
    m_closing = true;
    // removeDocument below may let go of the last other reference; this one keeps the object alive
    // until the method returns.
    const std::shared_ptr<Document> keep = weak_from_this().lock();
    cancelAutosaving();
    // A closing controller may take itself out of the list, so the loop needs a copy.
    for (const auto& controller : std::vector(m_windowControllers))
        controller->close();
    // A controller that leaves later (a subclass may keep one until the next turn of the event loop) names
    // this document no more from here on: it may outlive the document.
    for (const auto& controller : std::vector(m_windowControllers)) {
        if (controller->document() == this)
            controller->setDocument(nullptr);
    }
    m_windowControllers.clear();
    // From here on scheduleAutosaving starts nothing, so a late change cannot write the file after
    // closing.
    m_closed = true;
    m_closing = false;
    if (DocumentController* controller = DocumentController::sharedIfExists())
        controller->removeDocument(this);
}

void Document::presentError(const Error& error)
{
    // A cancelled operation was the user's own choice, so there is nothing to show.
    if (error.isUserCancelled())
        return;
    DocumentController::shared().presentError(error);
}

// --- Responder ---------------------------------------------------------------------------------------------

bool Document::canRevertDocumentToSaved() const
{
    // A negative count also enables Revert: undoing one step past the last save gives -1, which
    // differs from the file.
    return m_fileURL.isLocalFile() && isDocumentEdited();
}

} // namespace platform
