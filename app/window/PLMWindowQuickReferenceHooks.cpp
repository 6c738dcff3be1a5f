// What the project window installs for the quick reference panels when the program's library loads: they ask
// through these hooks, not the window's own headers.

#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/quickref/PLMQuickReferenceWindowHooks.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMQuickReferencePanelList.h"

namespace {

// Fills the quick reference hooks with lambdas during static initialisation. Two of them look up
// the project's main window at each call and answer false or an empty colour when there is none or
// it is of another class. The third goes straight to the project's panel list and needs no window.
std::shared_ptr<PLMMainWindowController> projectWindowOf(PLMProjectPort& project)
{
    return std::dynamic_pointer_cast<PLMMainWindowController>(
        PLMProjectMainWindowPort::of(project).mainWindowController());
}

// The initialiser is there for its assignments; the returned true only gives the constant a value.
// The lambdas capture nothing, so they hold no project and work for whichever one is passed in.
const bool quickReferenceHooksInstalled = [] {
    PLMQuickReferenceWindowHooks& hooks = PLMQuickReferenceWindowHooks::installed();
    hooks.canMoveBinderDocuments_toNewParent
        = [](PLMProjectPort& project, const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent) {
              const std::shared_ptr<PLMMainWindowController> window = projectWindowOf(project);
              return window && window->itemCommands().canMoveBinderDocuments_toNewParent(items, parent);
          };
    hooks.currentHighlightColor = [](PLMProjectPort& project) -> std::optional<QColor> {
        if (const std::shared_ptr<PLMMainWindowController> window = projectWindowOf(project))
            return window->editors().currentHighlightColor();
        return std::nullopt;
    };
    hooks.showQuickReferencePanelForBinderDocument = [](PLMProjectPort& project, const PLMBinderDocumentPointer& item) {
        PLMProjectObjectsPort::of(project).quickReferencePanelList().showQuickReferencePanelForBinderDocument(item);
    };
    return true;
}();

} // namespace
