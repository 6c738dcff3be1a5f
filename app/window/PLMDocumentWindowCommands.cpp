// The project's commands that act on its main window: made for a project document, and the dispatch of the
// actions the project hands them.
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
        project->setWindowCommands(commands);
    return commands;
}

bool PLMDocumentWindowCommands::performWindowAction(const QString& action, const QObject* sender)
{
    if (action == QLatin1String("importFiles"))
        importFiles();
    else if (action == QLatin1String("importAndSplitFile"))
        importAndSplitFile();
    else if (action == QLatin1String("runPageLayout"))
        runPageLayout();
    else if (action == QLatin1String("printDocument"))
        printCurrentDocument();
    else if (action == QLatin1String("orderFrontUnicodeIconSheet"))
        orderFrontUnicodeIconSheet();
    else if (action == QLatin1String("orderFrontIconManagerSheet"))
        orderFrontIconManagerSheet();
    else
        return performTextAction(action, sender);
    return true;
}
