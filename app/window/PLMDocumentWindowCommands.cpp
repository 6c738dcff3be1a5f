// The project's commands that act on its main window: made for a project document, and the dispatch of the
// actions the project hands them.
#include "app/window/PLMDocumentWindowCommands.h"

#include "app/document/PLMMainDocument.h"
#include "app/projectsettings/PLMIconManagerSheet.h"
#include "app/projectsettings/PLMUnicodeIconSheetManager.h"
#include "platform/appkit/WindowController.h"

#include <QHash>
#include <functional>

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

bool PLMDocumentWindowCommands::performWindowAction(const QString& action, const QObject* sender)
{
    using Commands = PLMDocumentWindowCommands;
    static const QHash<QString, std::function<void(Commands&)>> commands {
        {QStringLiteral("importFiles"), [](Commands& c) { c.importFiles(); }},
        {QStringLiteral("importAndSplitFile"), [](Commands& c) { c.importAndSplitFile(); }},
        {QStringLiteral("runPageLayout"), [](Commands& c) { c.runPageLayout(); }},
        {QStringLiteral("printDocument"), [](Commands& c) { c.printCurrentDocument(); }},
        {QStringLiteral("orderFrontUnicodeIconSheet"), [](Commands& c) { c.orderFrontUnicodeIconSheet(); }},
        {QStringLiteral("orderFrontIconManagerSheet"), [](Commands& c) { c.orderFrontIconManagerSheet(); }},
    };
    const auto command = commands.constFind(action);
    if (command == commands.cend())
        return performTextAction(action, sender);
    (*command)(*this);
    return true;
}
