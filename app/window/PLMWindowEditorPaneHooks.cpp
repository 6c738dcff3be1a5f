// What the project window installs for its editor panes when the program's library loads: the editors ask
// through these hooks, not the window's own headers.

#include "app/editor/PLMCopyToProjectAgain.h"
#include "app/editor/PLMCopyholderPlacement.h"
#include "app/window/PLMMainSplitController.h"
#include "app/window/PLMRecentCopyToProject.h"

// A docked copyholder's pane keeps the window's least editor thickness.
static_assert(
    PLMCopyholderPlacement::sideBySideMinimumPaneThickness == PLMMainSplitController::SideBySideEditorMinimum);
static_assert(PLMCopyholderPlacement::stackedMinimumPaneThickness == PLMMainSplitController::StackedEditorMinimum);

namespace {

const bool editorPaneHooksInstalled = [] {
    PLMCopyToProjectAgain::setDestinationFinder(
        [](const PLMProjectPort* project) -> std::optional<PLMCopyToProjectAgain::Destination> {
            std::optional<PLMRecentCopyToProject::Destination> found
                = PLMRecentCopyToProject::destinationOtherThan(project);
            if (!found)
                return std::nullopt;
            return PLMCopyToProjectAgain::Destination {found->title, found->representedObject};
        });
    return true;
}();

} // namespace
