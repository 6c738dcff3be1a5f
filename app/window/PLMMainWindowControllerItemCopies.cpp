// Copy To (copies into a folder of this project) and Copy to Project (copies into a folder of another open
// project, which makes them its own), and the destination of "Copy to ... Again": the project items were last
// copied to, as its window remembers it.

#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMRecentCopyToProject.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/TextView.h"

#include <QDir>
#include <QFileInfo>

namespace plmwindowitemcopies {

// Key in a menu item's represented map whose value names the destination project.
// destinationOtherThan writes the same literal, so a change here must be made there too, or the
// Again items stop resolving.
const QString DocumentKey = QStringLiteral("Document");
// Folders each window remembers as copy destinations; a sixth distinct folder pushes out the
// oldest.
constexpr qsizetype RecentCopyToProjectFoldersLimit = 5;

// A function-local static, so one resolver serves every window. It is returned by reference
// because setProjectForPathResolver assigns through it; while it is empty, lookups use the
// application's project list.
PLMMainWindowController::ProjectForPath& projectForPathResolver()
{
    static PLMMainWindowController::ProjectForPath resolver;
    return resolver;
}

// Finds an open project from a path or an identifier and returns a plain pointer that gives the
// caller no ownership. An installed resolver decides alone: if it answers null, the project list
// is not tried.
PLMProjectPort* openProjectForPath(const QString& path)
{
    // QDir treats an empty path as the working directory, so an empty string must be turned away
    // before the comparison below.
    if (path.isEmpty())
        return nullptr;
    if (projectForPathResolver())
        return projectForPathResolver()(path);
    const PLMApplicationPort::ProjectList* projects = PLMApplicationPort::projectList();
    if (!projects)
        return nullptr;
    // Menus name the project by its package path or, as the item menus and the Again items do, by its
    // identifier.
    const QString wanted = QDir(path).canonicalPath();
    // The list runs front to back, so if two projects match, the one nearer the front wins.
    for (const std::shared_ptr<PLMProjectPort>& project : projects->openProjectsFrontToBack()) {
        // The identifier is compared as given, while paths are compared in canonical form, so a
        // symbolic link or a trailing slash still finds its project.
        if (project
            && (PLMProjectModelsPort::of(project.get())->uniqueIdentifier() == path
                || QDir(PLMProjectPathPort::of(project.get())->projectPath()).canonicalPath() == wanted))
            return project.get();
    }
    return nullptr;
}

// Senders that are not platform menu items can carry the value as a dynamic property. A null
// sender gives an invalid QVariant, which the map type check in
// canCopyBinderDocumentsToProjectForMenuItem refuses.
QVariant representedObjectOf(const QObject* sender)
{
    if (const auto* item = qobject_cast<const platform::MenuItem*>(sender))
        return item->representedObject();
    return sender ? sender->property("representedObject") : QVariant();
}

// Null for a null document, for a project without a window controller and for a controller of
// another class, so callers need a single null test.
PLMMainWindowController* windowControllerOf(PLMProjectPort* document)
{
    return document
        ? dynamic_cast<PLMMainWindowController*>(PLMProjectMainWindowPort::of(document)->mainWindowController().get())
        : nullptr;
}

bool containsRootFolder(const PLMBinderDocumentList& items)
{
    return std::any_of(items.cbegin(), items.cend(),
        [](const PLMBinderDocumentPointer& item) { return item && item->isSpecialRootFolderType(); });
}

} // namespace plmwindowitemcopies

// Replaces the resolver for the whole process, not for this window alone; an empty one brings back
// the project list lookup.
void PLMMainWindowController::setProjectForPathResolver(ProjectForPath resolver)
{
    plmwindowitemcopies::projectForPathResolver() = std::move(resolver);
}

// Accepts a null parent and an empty list and refuses both, which lets copyBinderDocumentsTo pass
// its target on unchecked.
bool PLMMainWindowController::canCopyBinderDocuments_toParent(
    const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent) const
{
    PLMBinderController* binder = binderController();
    if (!binder || items.isEmpty() || !parent)
        return false;
    // While a text view has the focus, a multiple selection is refused but a single item is still
    // allowed.
    if (items.size() > 1 && dynamic_cast<const platform::TextView*>(firstResponder()))
        return false;
    if (plmwindowitemcopies::containsRootFolder(items) || parent->type() == PLMBinderDocument::EditorRepresentationType)
        return false;
    return binder->binderDocuments_canBecomeChildOfBinderDocument(items, parent);
}

// Passes the same flag for the selection as copyBinderDocumentsTo, so the answer here concerns the
// very items that command would copy.
bool PLMMainWindowController::canCopySelectedBinderDocumentsToParent(const PLMBinderDocumentPointer& parent) const
{
    return canCopyBinderDocuments_toParent(currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true), parent);
}

void PLMMainWindowController::copyBinderDocumentsTo(QObject* sender)
{
    PLMProjectPort* document = mainDocument();
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    const PLMBinderDocumentPointer target
        = document ? PLMProjectMenusPort::of(document)->binderDocumentForSender(sender) : nullptr;
    if (!canCopyBinderDocuments_toParent(items, target)) {
        platform::beep();
        return;
    }
    // The child count as index puts the copies after the existing children: in a folder with three
    // children they start at index 3. Descendants come along, no collection is involved, and
    // titles and selection are left as they are.
    copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
        items, target, target->childCount(), true, nullptr, -1, false, false);
}

// Two projects take part: the items come from this window's selection, while the folder is looked
// up and the permission asked in the target project, since the represented identifier belongs to
// its binder.
bool PLMMainWindowController::canCopyBinderDocumentsToProjectForMenuItem(const QVariant& representedObject) const
{
    using namespace plmwindowitemcopies;
    if (representedObject.typeId() != QMetaType::QVariantMap)
        return false;
    PLMProjectPort* target = openProjectForPath(representedObject.toMap().value(DocumentKey).toString());
    PLMBinderTree* targetBinder = target ? PLMProjectBinderPort::of(target)->binderController() : nullptr;
    const PLMBinderDocumentPointer folder
        = target ? PLMProjectMenusPort::of(target)->binderDocumentForRepresentedObject(representedObject) : nullptr;
    // This project itself is refused as a target; copies within it go through
    // copyBinderDocumentsTo.
    if (!target || target == mainDocument() || !targetBinder || !folder)
        return false;
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    if (items.isEmpty() || (items.size() > 1 && dynamic_cast<const platform::TextView*>(firstResponder())))
        return false;
    if (containsRootFolder(items) || folder->type() == PLMBinderDocument::EditorRepresentationType)
        return false;
    return targetBinder->binderDocuments_canBecomeChildOfBinderDocument(items, folder);
}

void PLMMainWindowController::copyBinderDocumentsToProject(QObject* sender)
{
    using namespace plmwindowitemcopies;
    const QVariant represented = representedObjectOf(sender);
    PLMProjectPort* document = mainDocument();
    if (!document || !canCopyBinderDocumentsToProjectForMenuItem(represented)) {
        platform::beep();
        return;
    }
    PLMProjectPort* target = openProjectForPath(represented.toMap().value(DocumentKey).toString());
    PLMMainWindowController* targetWindow = windowControllerOf(target);
    // A project can be open without a window of this class. Stopping here comes before the save
    // below, so a refused copy writes nothing to disk.
    if (!targetWindow) {
        platform::beep();
        return;
    }
    // The target copies from the files: this project's unsaved edits go to disk first.
    PLMProjectSavingPort::of(document)->saveProjectIfNecessary();
    targetWindow->copyBinderDocuments_fromProjectAtPath_parent_index(
        currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true),
        PLMProjectPathPort::of(document)->projectPath(),
        PLMProjectMenusPort::of(target)->binderDocumentForRepresentedObject(represented), -1);
    // The menus offer the same destination again.
    if (PLMApplicationPort* delegate = PLMApplicationPort::current())
        delegate->setRecentCopyToProjectURL(PLMProjectDocumentPort::of(target)->platformDocument().fileURL());
    else
        PLMRecentCopyToProject::setRecentCopyToProjectURL(
            PLMProjectDocumentPort::of(target)->platformDocument().fileURL());
}

// Runs on the receiving window: the binder, the undo history and the remembered folders are the
// destination's, while items and projectPath belong to the source project.
void PLMMainWindowController::copyBinderDocuments_fromProjectAtPath_parent_index(const PLMBinderDocumentList& items,
    const QString& projectPath, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    PLMBinderController* binder = binderController();
    if (!binder || items.isEmpty())
        return;
    // Full copies through the item archive, still with the other project's identities; those inside other
    // copied items come with their ancestors.
    PLMBinderDocumentList copies;
    for (const PLMBinderDocumentPointer& item : items) {
        if (!item)
            continue;
        // With folder A and its child B both selected, just A is archived and B arrives inside it;
        // without this test B would be inserted a second time beside A.
        const bool inside = std::any_of(items.cbegin(), items.cend(), [&item](const PLMBinderDocumentPointer& other) {
            return other && other != item && item->isDescendantOfNode(other);
        });
        if (inside)
            continue;
        // An item whose archive cannot be read back gives null and is left out, while the others
        // are still copied.
        if (PLMBinderDocumentPointer copy = PLMBinderDocument::initWithPasteboardPropertyList_ofType(
                item->pasteboardPropertyListForType(PLMPasteboardTypeBinderItem), PLMPasteboardTypeBinderItem))
            copies.append(copy);
    }
    // The binder judges the copies rather than the originals, and does so before the first
    // insertion, so a refusal leaves it unchanged.
    if (copies.isEmpty() || !binder->binderDocuments_canBecomeChildOfBinderDocument(copies, parent)) {
        platform::beep();
        return;
    }
    if (index == -1) {
        for (const PLMBinderDocumentPointer& copy : std::as_const(copies))
            binder->insertBinderDocument_inParent_atIndex(copy, parent, -1);
    } else {
        // Inserting backwards at a fixed index keeps the order. For X, Y, Z at index 2, Z goes in
        // at 2, Y moves it to 3, and X then moves them on, ending with X at 2, Y at 3 and Z at 4.
        for (auto it = copies.crbegin(); it != copies.crend(); ++it)
            binder->insertBinderDocument_inParent_atIndex(*it, parent, index);
    }
    // Comes after the insertions, and needs both project paths to bring the files from the source
    // package into this one.
    binder->copyInsertedBinderDocumentFiles_oldProjectPath_newProjectPath(
        copies, projectPath, mainDocument() ? PLMProjectPathPort::of(mainDocument())->projectPath() : QString());
    m_itemCommands->clearProjectUndoHistory();
    if (parent) {
        // Removing the folder first moves a repeated destination to the front instead of listing
        // it twice: A, B, C becomes C, A, B after a copy into C. The front entry is the one
        // destinationOtherThan offers.
        m_recentCopyToProjectFolders.removeAll(parent);
        m_recentCopyToProjectFolders.prepend(parent);
        while (m_recentCopyToProjectFolders.size() > plmwindowitemcopies::RecentCopyToProjectFoldersLimit)
            m_recentCopyToProjectFolders.removeLast();
    }
}

namespace PLMRecentCopyToProject {

// Joins two records: the recent URL tells which project, and that project's window tells which
// folder. Gives nothing when the URL is that of the asking project; a null project skips that
// comparison.
std::optional<Destination> destinationOtherThan(const PLMProjectPort* project)
{
    const QUrl url = recentCopyToProjectURL();
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    if (url.isEmpty() || !controller
        || (project && PLMProjectDocumentPort::of(project)->platformDocument().fileURL() == url))
        return std::nullopt;
    // The recorded URL may belong to a project closed since, so it has to be found among the open
    // documents; those that are not projects are passed over.
    for (const std::shared_ptr<platform::Document>& open : controller->documents()) {
        auto* destination = PLMProjectDocumentPort::projectOf(open.get());
        if (!destination || PLMProjectDocumentPort::of(destination)->platformDocument().fileURL() != url)
            continue;
        auto* window = dynamic_cast<PLMMainWindowController*>(
            PLMProjectMainWindowPort::of(destination)->mainWindowController().get());
        // The first document with this URL settles the answer: without a remembered folder in its
        // window the search ends, with no destination.
        if (!window || window->recentCopyToProjectFolders().isEmpty())
            return std::nullopt;
        // Shaped like a menu item's represented object, so the copy command can take it as it is.
        // The project goes in by identifier, which openProjectForPath accepts beside a path, and
        // the title is the last part of the file path.
        return Destination {QFileInfo(url.toLocalFile()).fileName(),
            {{QStringLiteral("BinderUUID"), window->recentCopyToProjectFolders().first()->uniqueID()},
                {QStringLiteral("Document"), PLMProjectModelsPort::of(destination)->uniqueIdentifier()}}};
    }
    return std::nullopt;
}

} // namespace PLMRecentCopyToProject
