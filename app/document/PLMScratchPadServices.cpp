/*
 * Lets the scratchpad reach the open projects without holding pointers to them. The menus built
 * here carry the project's path in their items' represented objects, and each later call looks the
 * project up again by that path, then asks it for the binder item. Appending writes into an
 * existing item's text storage, while importing creates new items under a container. One instance
 * is installed during static initialisation and is reached through shared().
 */
#include "app/document/PLMScratchPadServices.h"

#include "app/binder/PLMBinderController.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMWindowPort.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UndoManager.h"

#include "platform/appkit/Document.h"
#include <QFileIconProvider>
#include <QFileInfo>

namespace {

// binderMenuOfProject writes this key and projectOf reads it; both must use the same one or no
// menu item finds its project.
const QString ProjectPathKey = QStringLiteral("ProjectPath");

// A static inside a function is built on first use, so the slot is ready even when setShared is
// called while other statics are still being initialised.
std::unique_ptr<PLMScratchPadProjectServices>& installedServices()
{
    static std::unique_ptr<PLMScratchPadProjectServices> services;
    return services;
}

// Leaves out documents that are not projects and projects without a file URL, since the path is
// what identifies a project here. The pointers are not owned, so the list is fetched anew for each
// call.
QList<PLMProjectPort*> openProjectDocuments()
{
    QList<PLMProjectPort*> projects;
    if (platform::DocumentController* controller = platform::DocumentController::sharedIfExists())
        for (const auto& document : controller->documents())
            if (auto* project = PLMProjectPort::of(document.get()); project && !project->fileURL().isEmpty())
                projects.append(project);
    return projects;
}

// Compares the path text exactly; another spelling of the same place does not match.
PLMProjectPort* projectWithPath(const QString& path)
{
    for (PLMProjectPort* project : openProjectDocuments())
        if (project->fileURL().toLocalFile() == path)
            return project;
    return nullptr;
}

// Gives null when the project was closed after its menu was built, so callers must check.
PLMProjectPort* projectOf(const QVariant& representedObject)
{
    return projectWithPath(representedObject.toMap().value(ProjectPathKey).toString());
}

PLMBinderDocumentPointer itemOf(const QVariant& representedObject)
{
    PLMProjectPort* project = projectOf(representedObject);
    return project ? project->binderDocumentForRepresentedObject(representedObject) : nullptr;
}

// The open projects of the document controller, as the scratchpad sends notes to them.
class PLMDocumentScratchPadServices final : public PLMScratchPadProjectServices {
public:
    QList<OpenProject> openProjects() const override
    {
        QList<OpenProject> projects;
        const QFileIconProvider icons;
        for (PLMProjectPort* project : openProjectDocuments()) {
            // completeBaseName cuts just the last extension: "My.Book.ext" is shown as "My.Book".
            const QFileInfo file(project->fileURL().toLocalFile());
            projects.append({file.filePath(), file.completeBaseName(), icons.icon(file)});
        }
        return projects;
    }

    std::unique_ptr<platform::Menu> binderMenuOfProject(const QString& projectPath, const QString& action,
        platform::Responder* target, bool textOnlyBookmarks) const override
    {
        PLMProjectPort* project = projectWithPath(projectPath);
        if (!project)
            return nullptr;
        const QVariantMap info {{ProjectPathKey, projectPath}};
        return textOnlyBookmarks
            ? project
                  ->binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
                      action, target, info, true, QString())
            : project->binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
                action, target, info, QString());
    }

    bool representedItemIsText(const QVariant& representedObject) const override
    {
        const PLMBinderDocumentPointer item = itemOf(representedObject);
        return item && item->isTextType();
    }

    bool representedItemHasChildren(const QVariant& representedObject) const override
    {
        const PLMBinderDocumentPointer item = itemOf(representedObject);
        return item && !item->binderChildren().isEmpty();
    }

    bool appendText_separator_toItemOf(
        const platform::AttributedString& text, const QString& separator, const QVariant& representedObject) override
    {
        PLMProjectPort* project = projectOf(representedObject);
        const PLMBinderDocumentPointer item = itemOf(representedObject);
        // Empty text is refused too, so false does not always mean that the item is missing.
        if (!project || !item || !item->isTextType() || text.length() == 0)
            return false;
        const std::shared_ptr<JXTextStorage> storage = project->mainTextStorageForBinderDocument(item);
        if (!storage)
            return false;
        // Taken before the edit: it decides whether a separator is needed and is the old length
        // reported below. With 10 characters, a separator of 2 and a text of 5, the separator goes
        // in at 10, the text at 12, and the lengths reported are 17 and 10.
        const qsizetype oldLength = storage->length();
        storage->beginEditing();
        if (oldLength > 0)
            storage->replaceCharacters(platform::Range(oldLength, 0), separator);
        // The length is read again because the separator may have moved the end.
        storage->replaceCharacters(platform::Range(storage->length(), 0), text);
        storage->endEditing();
        // Steps recorded earlier refer to the text as it was before the append.
        if (platform::UndoManager* undo = project->undoManagerForBinderDocument(item))
            undo->removeAllActions();
        project->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 2, false);
        project->updateIconsAfterTextChangeWithNewLength_oldLength(storage->length(), oldLength);
        return true;
    }

    bool importNotes_intoItemOf(const QList<Note>& notes, const QVariant& representedObject) override
    {
        PLMProjectPort* project = projectOf(representedObject);
        if (!project)
            return false;
        PLMBinderController* binder = project->binderController();
        // Null both when the sender stands for no item and when its item can no longer be found;
        // either way the notes go to the research folder.
        PLMBinderDocumentPointer container = itemOf(representedObject);
        if (!container)
            container = binder->researchFolder();
        if (!container)
            return false;
        PLMBinderDocumentList added;
        for (const Note& note : notes) {
            // A note whose item cannot be made is skipped and the rest go on, so true does not
            // promise one item per note.
            PLMBinderDocumentPointer item = binder->preparedNewTextDocumentWithTitle(note.title);
            if (!item)
                continue;
            // Adding each at the end keeps the notes in list order.
            binder->insertBinderDocument_inParent_atIndex(item, container, -1);
            if (const std::shared_ptr<JXTextStorage> storage = project->mainTextStorageForBinderDocument(item))
                storage->replaceCharacters(platform::Range(0, 0), note.text);
            project->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 0, true);
            added.append(item);
        }
        // This is the project's own undo manager, not an item's as in the append, and it is
        // cleared once after the loop.
        if (platform::UndoManager* undo = project->undoManager())
            undo->removeAllActions();
        // Without a main window that offers these services the cast gives null: the notes stay
        // imported and are just not revealed.
        if (auto* window = dynamic_cast<PLMMainWindowServices*>(project->mainWindowController().get()))
            window->revealBinderDocumentsInBinder(added);
        return true;
    }
};

} // namespace

PLMScratchPadProjectServices* PLMScratchPadProjectServices::shared()
{
    // The slot keeps ownership; the pointer is good until setShared replaces the services.
    return installedServices().get();
}

void PLMScratchPadProjectServices::setShared(std::unique_ptr<PLMScratchPadProjectServices> services)
{
    // Destroys the services installed before, so pointers from earlier shared() calls must not be
    // used again.
    installedServices() = std::move(services);
}

// The document side offers its services as soon as the program's code is loaded.
namespace {
// Defined for the effect of its initialiser, which leaves services that were installed earlier in
// place.
const bool installed = [] {
    if (!PLMScratchPadProjectServices::shared())
        PLMScratchPadProjectServices::setShared(std::make_unique<PLMDocumentScratchPadServices>());
    return true;
}();
} // namespace
