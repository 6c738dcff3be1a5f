// What the scratchpad sends to the open projects: their binder menus, appending to an item and importing notes
// under one. It reaches each project through the project's port and its window through the window's.
#include "app/ports/PLMWindowPort.h"
#include "app/tools/PLMScratchPadController.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UndoManager.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace plmscratchpadprojects {

// Menus store the project's path under this key and projectOf reads it back, so both sides must
// share it. Without the entry the lookup gets an empty path.
const QString ProjectPathKey = QStringLiteral("ProjectPath");

// The list is built anew from the document controller on each call, so no project pointer is held
// between calls. Projects with an empty file URL are left out, because the path is what identifies
// a project here. Without a document controller the list is empty.
QList<PLMProjectPort*> openProjectDocuments()
{
    QList<PLMProjectPort*> projects;
    if (platform::DocumentController* controller = platform::DocumentController::sharedIfExists())
        for (const auto& document : controller->documents())
            if (auto* project = PLMProjectDocumentPort::projectOf(document.get());
                project && !PLMProjectDocumentPort::of(project)->platformDocument().fileURL().isEmpty())
                projects.append(project);
    return projects;
}

// The path must equal the project's current local file path character for character. A menu built
// before the project was closed or moved to another path therefore finds nothing, and callers have
// to handle null.
PLMProjectPort* projectWithPath(const QString& path)
{
    for (PLMProjectPort* project : openProjectDocuments())
        if (PLMProjectDocumentPort::of(project)->platformDocument().fileURL().toLocalFile() == path)
            return project;
    return nullptr;
}

// A variant that holds no map converts to an empty one, so a foreign or invalid represented object
// leads to a lookup with an empty path instead of a crash.
PLMProjectPort* projectOf(const QVariant& representedObject)
{
    return projectWithPath(representedObject.toMap().value(ProjectPathKey).toString());
}

// Finds the project first, then lets that project resolve the item from the same represented
// object. Null covers both a project that is no longer open and an item that is not found.
PLMBinderDocumentPointer itemOf(const QVariant& representedObject)
{
    PLMProjectPort* project = projectOf(representedObject);
    return project ? PLMProjectMenusPort::of(project)->binderDocumentForRepresentedObject(representedObject) : nullptr;
}

} // namespace plmscratchpadprojects

namespace plmspp = plmscratchpadprojects;

QList<PLMScratchPadController::OpenProject> PLMScratchPadController::openProjects()
{
    QList<OpenProject> projects;
    const QFileIconProvider icons;
    for (PLMProjectPort* project : plmspp::openProjectDocuments()) {
        const QFileInfo file(PLMProjectDocumentPort::of(project)->platformDocument().fileURL().toLocalFile());
        // The path is kept in the form projectWithPath compares with, so it can be handed back to
        // binderMenuOfProject. Only the last suffix is dropped from the name: "Novel.v2.ext" shows
        // as "Novel.v2".
        projects.append({file.filePath(), file.completeBaseName(), icons.icon(file)});
    }
    return projects;
}

std::unique_ptr<platform::Menu> PLMScratchPadController::binderMenuOfProject(
    const QString& projectPath, const platform::CommandId& action, platform::Responder* target, bool textOnlyBookmarks)
{
    PLMProjectPort* project = plmspp::projectWithPath(projectPath);
    if (!project)
        return nullptr;
    // This map goes along with the represented objects, which is how projectOf later finds the
    // project again from a chosen item alone.
    const QVariantMap info {{plmspp::ProjectPathKey, projectPath}};
    return textOnlyBookmarks
        ? PLMProjectMenusPort::of(project)
              ->binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
                  action, target, info, true, QString())
        : PLMProjectMenusPort::of(project)
              ->binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
                  action, target, info, QString());
}

bool PLMScratchPadController::representedItemIsText(const QVariant& representedObject)
{
    const PLMBinderDocumentPointer item = plmspp::itemOf(representedObject);
    return item && item->isTextType();
}

bool PLMScratchPadController::representedItemHasChildren(const QVariant& representedObject)
{
    const PLMBinderDocumentPointer item = plmspp::itemOf(representedObject);
    return item && !item->binderChildren().isEmpty();
}

bool PLMScratchPadController::appendText_separator_toItemOf(
    const platform::AttributedString& text, const QString& separator, const QVariant& representedObject)
{
    PLMProjectPort* project = plmspp::projectOf(representedObject);
    const PLMBinderDocumentPointer item = plmspp::itemOf(representedObject);
    // Everything is checked before the first change, so a refused append leaves the item's text
    // and undo history as they were. An empty text counts as refused, even for a valid item.
    if (!project || !item || !item->isTextType() || text.length() == 0)
        return false;
    const std::shared_ptr<JXTextStorage> storage
        = PLMItemTextStoragesPort::of(project)->mainTextStorageForBinderDocument(item);
    if (!storage)
        return false;
    // The length before the edit decides on the separator and is needed again for the icon update,
    // so it must be read first.
    const qsizetype oldLength = storage->length();
    storage->beginEditing();
    if (oldLength > 0)
        storage->replaceCharacters(platform::Range(oldLength, 0), separator);
    // The length is read again because the separator may have moved the end. With 10 characters
    // and a separator of 2, the separator goes in at 10 and the text at 12; in an empty item the
    // text goes in at 0.
    storage->replaceCharacters(platform::Range(storage->length(), 0), text);
    storage->endEditing();
    // The text was put straight into the storage with no undo action registered here, so older
    // actions would no longer match the text they were recorded against.
    if (platform::UndoManager* undo = PLMItemEditsPort::of(project)->undoManagerForBinderDocument(item))
        undo->removeAllActions();
    PLMItemChangesPort::of(project)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 2, false);
    // The new length comes first, then the old one: appending 5 characters after a separator of 2
    // to a text of 10 passes 17 and 10.
    PLMItemEditsPort::of(project)->updateIconsAfterTextChangeWithNewLength_oldLength(storage->length(), oldLength);
    return true;
}

bool PLMScratchPadController::importNotes_intoItemOf(const QList<Note>& notes, const QVariant& representedObject)
{
    PLMProjectPort* project = plmspp::projectOf(representedObject);
    if (!project)
        return false;
    PLMBinderTree* binder = PLMProjectBinderPort::of(project)->binderController();
    PLMBinderDocumentPointer container = plmspp::itemOf(representedObject);
    // The fallback also catches an item that no longer resolves, as long as its project is still
    // open.
    if (!container)
        container = binder->researchFolder();
    if (!container)
        return false;
    PLMBinderDocumentList added;
    for (const Note& note : notes) {
        PLMBinderDocumentPointer item = binder->preparedNewTextDocumentWithTitle(note.title);
        // A note for which no item could be prepared is skipped and the others still go in, so
        // true means that the project and a container were found, not that each note was added.
        if (!item)
            continue;
        // The item joins the binder before its text storage is requested. Each note goes in after
        // the previous one, which keeps the order of the list.
        binder->insertBinderDocument_inParent_atIndex(item, container, -1);
        if (const std::shared_ptr<JXTextStorage> storage
            = PLMItemTextStoragesPort::of(project)->mainTextStorageForBinderDocument(item))
            storage->replaceCharacters(platform::Range(0, 0), note.text);
        PLMItemChangesPort::of(project)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            item, 0, true);
        added.append(item);
    }
    // Adding items changes the binder itself, so the project's own undo history is cleared here,
    // not that of a single item as in appending.
    if (platform::UndoManager* undo = PLMProjectUndoPort::of(project)->undoManager())
        undo->removeAllActions();
    // Revealing waits until the loop is done so that the new items are selected together. Without
    // a main window the import still counts as done.
    if (PLMWindowPort* window = PLMWindowPort::of(PLMProjectMainWindowPort::of(project)->mainWindowController()))
        window->revealBinderDocumentsInBinder(added);
    return true;
}
