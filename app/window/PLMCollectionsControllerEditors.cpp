// The collection tabs and the window's editors: an editor shows a collection through an item that stands for
// it, which it lets go when it shows something else, and the tabs' Show Contents command loads the editors
// that the sidebar drives. This part of the collections controller works on the editors themselves, which the
// window hands it (PLMWindowEditors); the rest reaches the window through its port.

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMWindowEditors.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"

namespace plmcollectioneditors {

// The main editor's autosave name (the other editor is the supporting one).
const QString MainEditorName = QStringLiteral("mainDocumentEditor");

bool optionKeyHeld()
{
    const platform::Application* application = platform::Application::instance();
    return application && (application->currentEvent().modifierFlags & platform::ModifierFlag::Option);
}

} // namespace plmcollectioneditors

using namespace plmcollectioneditors;

void PLMCollectionsController::observeEditors()
{
    m_observers.push_back(platform::observe(PLMDocumentViewControllerDidChangeCurrentDocumentNotification, nullptr,
        [this](const platform::Notification& note) { clearBinderRepresentationsIfNecessary(note); }));
}

PLMBinderDocumentPointer
PLMCollectionsController::binderDocumentRepresentationForCollectionWithIdentifier_forDocumentViewController(
    const QString& identifier, const PLMDocumentViewController* editor)
{
    return binderDocumentRepresentationForCollectionWithIdentifier_isMainEditor(
        identifier, editor && editor->autosaveName() == MainEditorName);
}

void PLMCollectionsController::clearBinderRepresentationsIfNecessary(const platform::Notification& notification)
{
    if (!m_editors)
        return;
    for (PLMDocumentViewController* editor : {m_editors->mainEditor(), m_editors->supportingEditor()}) {
        if (!editor || notification.object != static_cast<const void*>(editor))
            continue;
        if (editor->isRefreshingCurrentDocuments())
            return;
        PLMBinderDocumentPointer& held = representationFor(editor->autosaveName() == MainEditorName);
        if (held && editor->firstBinderDocument() != held)
            held.reset();
        storeRepresentedCollections();
    }
}

void PLMCollectionsController::showCollectionContents()
{
    PLMWindowPort* window = m_mainWindowController;
    if (!window || !m_editors)
        return;
    for (PLMDocumentViewController* editor :
        m_editors->documentViewControllersAffectedByBinderIgnoringAffectsNone(true)) {
        editor->setBinderDocuments({});
        const PLMBinderDocumentPointer item = binderDocumentRepresentationForDocumentViewController(editor);
        if (!item) {
            platform::beep();
            return;
        }
        PLMBinderDocumentList shown {item};
        if (optionKeyHeld()) {
            const PLMBinderDocumentList descendants = window->exportableDescendantsFromSelection({item});
            if (!descendants.isEmpty())
                shown = descendants;
        }
        editor->setBinderDocuments(shown);
    }
    storeRepresentedCollections();
}

void PLMCollectionsController::showHoistedBinderDocumentContents()
{
    PLMWindowPort* window = m_editors ? m_mainWindowController : nullptr;
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentPointer hoisted = binder ? binder->hoistedDocument() : nullptr;
    if (!hoisted || !window) {
        platform::beep();
        return;
    }
    for (PLMDocumentViewController* editor :
        m_editors->documentViewControllersAffectedByBinderIgnoringAffectsNone(true)) {
        PLMBinderDocumentList shown {hoisted};
        if (optionKeyHeld()) {
            const PLMBinderDocumentList descendants = window->exportableDescendantsFromSelection({hoisted});
            if (!descendants.isEmpty())
                shown = descendants;
        }
        editor->setBinderDocuments(shown);
    }
}
