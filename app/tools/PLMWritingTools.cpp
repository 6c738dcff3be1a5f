/*
 * Connects the application port's panel hooks to the windows of the writing tools, after
 * installing the label and status chooser.
 */
#include "app/tools/PLMWritingTools.h"

#include "app/ports/PLMApplicationPort.h"
#include "app/tools/PLMLabelAndStatusChooserItem.h"
#include "app/tools/PLMNameGeneratorWindowController.h"
#include "app/tools/PLMQuotesPanelController.h"
#include "app/tools/PLMScratchPadController.h"

namespace PLMWritingTools {

void install()
{
    PLMLabelAndStatusChooserItem::install();
    PLMApplicationPort::PanelHooks& hooks = PLMApplicationPort::panelHooks();
    // The shared controller is fetched inside the lambda, so it is asked for when the command
    // runs, not at installation.
    hooks.showNameGenerator = [] { PLMNameGeneratorWindowController::sharedInstance().showWindow(); };
    hooks.showQuotations = [] { PLMQuotesPanelController::shared().showWindow(); };
    hooks.toggleScratchPad = [] { PLMScratchPadController::shared().toggleWindow(); };
    hooks.scratchPadWindow = []() -> QWidget* {
        // Asks only for an existing controller, so querying the window does not create a
        // scratchpad; the answer is null until there is one.
        PLMScratchPadController* controller = PLMScratchPadController::sharedIfMade();
        return controller ? controller->window() : nullptr;
    };
}

} // namespace PLMWritingTools
