// The project's commands that act on its main window: made for a project document and installed on it.
#include "app/window/PLMDocumentWindowCommands.h"

#include "app/document/PLMMainDocument.h"
#include "app/projectsettings/PLMIconManagerSheet.h"
#include "app/projectsettings/PLMUnicodeIconSheetManager.h"
#include "platform/appkit/WindowController.h"

PLMDocumentWindowCommands::PLMDocumentWindowCommands(PLMMainDocument& document)
    : m_document(document)
{
}

PLMDocumentWindowCommands::~PLMDocumentWindowCommands() = default;

std::shared_ptr<PLMDocumentWindowCommands> PLMDocumentWindowCommands::makeForDocument(
    platform::Document* document, const platform::WindowController& window)
{
    auto* project = dynamic_cast<PLMMainDocument*>(document);
    if (!project)
        return nullptr;
    auto commands = std::make_shared<PLMDocumentWindowCommands>(*project);
    // The project asks the window it was made with; the window commands go with their window.
    if (project->mainWindowController().get() == &window)
        PLMProjectMainWindowPort::of(*project).setWindowCommands(commands);
    return commands;
}
