/*
 * Serves the binder commands of a viewer docked in an editor pane. The constructor puts handlers
 * and enablement tests into the registry from commands(), and each looks up the shown item again
 * when it runs, so a change of item needs no new registration. Navigation finds its target through
 * neighbour() or a unique ID and passes it to show(), which goes through the pane when one is set.
 * The opening commands hand the shown item to windowServices() and beep when they lack what they
 * need.
 */
#include "app/itemviews/PLMCopyholderViewController.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "platform/appkit/CommandRegistry.h"

#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"

PLMCopyholderViewController::PLMCopyholderViewController()
{
    // The copyholder's own commands take the place of the quick reference view's of the same names.
    using Item = platform::MenuItemState;
    // The base class constructor has finished by now, so these entries are added after those it
    // made. The handlers capture this and depend on the controller being alive when a command
    // arrives.
    platform::CommandRegistry& registry = commands();
    registry.add(plmcommand::goToBinderDocument, [this](QObject* sender) { goToBinderDocument(sender); });
    registry.add(
        plmcommand::goToNextBinderDocument, [this] { goToNextBinderDocument(); },
        [this](Item&) { return canGoToNextBinderDocument(); });
    registry.add(
        plmcommand::goToPreviousBinderDocument, [this] { goToPreviousBinderDocument(); },
        [this](Item&) { return canGoToPreviousBinderdocument(); });
    registry.add(
        plmcommand::openAsQuickReference, [this] { openAsQuickReference(); },
        [this](Item&) {
            // Root folders are ruled out here, in the enablement test; the handler looks for a
            // shown item and window services.
            const PLMBinderDocumentPointer shown = binderDocument();
            return shown && !shown->isSpecialRootFolderType();
        });
    registry.add(
        plmcommand::openInQuickLook, [this] { openInQuickLook(); },
        [this](Item&) {
            const PLMBinderDocumentPointer shown = binderDocument();
            return shown && shown->type() == PLMBinderDocument::OtherType;
        });
    registry.add(
        plmcommand::openInExternalEditor, [this](QObject* sender) { openInExternalEditor(sender); },
        [this](Item&) {
            // The order of the tests matters: the services are asked about the item once both are
            // known to exist.
            const PLMBinderDocumentPointer shown = binderDocument();
            return shown && windowServices() && windowServices()->canOpenBinderDocumentsInExternalEditor({shown});
        });
}
PLMCopyholderViewController::~PLMCopyholderViewController() = default;

bool PLMCopyholderViewController::validateUserInterfaceItem(
    const platform::CommandId& action, platform::MenuItemState& item)
{
    // Its own entries replaced the quick reference view's in the one registry they share.
    return commandEnabled(action, item);
}

// Finds the shown item in the binder list, then walks by step until it meets an item that is not a
// root. With root, A, B, root, C and B shown, +1 passes the root at index 3 and returns C, while
// -1 returns A. The step must not be 0, or the walk would stay where it is. Null means no such
// item, which disables the command.
PLMBinderDocumentPointer PLMCopyholderViewController::neighbour(int step) const
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !mainDocument())
        return nullptr;
    const PLMBinderDocumentList all = PLMProjectItemsPort::of(mainDocument())->allBinderDocuments();
    qsizetype index = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        // Items are matched by unique ID, so the shown pointer need not be the same object as the
        // one in the list.
        if (all.at(i)->uniqueID() == shown->uniqueID()) {
            index = i;
            break;
        }
    }
    // An item no longer in the binder list has no neighbours, so both directions end here.
    if (index < 0)
        return nullptr;
    for (qsizetype i = index + step; i >= 0 && i < all.size(); i += step) {
        if (!all.at(i)->isSpecialRootFolderType())
            return all.at(i);
    }
    return nullptr;
}

// With a pane set, the change goes through the pane, which is told of the new item; without one
// the viewer sets the item on itself.
void PLMCopyholderViewController::show(const PLMBinderDocumentPointer& item)
{
    if (m_documentViewController)
        m_documentViewController->openDockedQuickReferenceBinderDocument(item);
    else
        setBinderDocument(item);
}

void PLMCopyholderViewController::goToBinderDocument(QObject* sender)
{
    goToBinderDocumentWithUniqueID(PLMProjectMenusPort::binderDocumentUniqueIDForSender(sender));
}

void PLMCopyholderViewController::goToBinderDocumentWithUniqueID(const QString& uuid)
{
    if (!mainDocument() || uuid.isEmpty())
        return;
    if (const PLMBinderDocumentPointer item = PLMProjectItemsPort::of(mainDocument())->binderDocumentForUniqueID(uuid))
        show(item);
}

void PLMCopyholderViewController::goToNextBinderDocument()
{
    // The list is searched again, because the binder may have changed since the command was
    // enabled.
    if (const PLMBinderDocumentPointer next = neighbour(+1))
        show(next);
    else
        platform::beep();
}

void PLMCopyholderViewController::goToPreviousBinderDocument()
{
    if (const PLMBinderDocumentPointer previous = neighbour(-1))
        show(previous);
    else
        platform::beep();
}

void PLMCopyholderViewController::openAsQuickReference()
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !windowServices()) {
        platform::beep();
        return;
    }
    windowServices()->showQuickReferenceForBinderDocument_modifierFlags(shown, 0);
}

void PLMCopyholderViewController::openInQuickLook()
{
    const PLMBinderDocumentPointer shown = binderDocument();
    // Repeats the enablement test and adds the window services and the main document, since both
    // are dereferenced below.
    if (!shown || shown->type() != PLMBinderDocument::OtherType || !windowServices() || !mainDocument()) {
        platform::beep();
        return;
    }
    windowServices()->showQuickLookPanelWithURL_title(
        QUrl::fromLocalFile(PLMItemFilesPort::of(mainDocument())->filePathForBinderDocument(shown)),
        shown->displayTitleForMainDocument(mainDocument()));
}

void PLMCopyholderViewController::openInExternalEditor(QObject* sender)
{
    const PLMBinderDocumentPointer shown = binderDocument();
    if (!shown || !windowServices()) {
        platform::beep();
        return;
    }
    // A menu item of the "Open With" list carries the application's path; none means the system's choice.
    QVariant represented;
    // Two kinds of sender are read: a platform menu item through its accessor, another object
    // through its dynamic property. A null sender fails the cast and leaves the variant unset.
    if (const auto* menuItem = qobject_cast<const platform::MenuItem*>(sender))
        represented = menuItem->representedObject();
    else if (sender)
        represented = sender->property("representedObject");
    // An unset variant turns into an empty string, which is how the absence of a chosen
    // application is passed on.
    const QString appPath = represented.toString();
    windowServices()->openBinderDocumentsInExternalEditor_appPath({shown}, appPath);
}
