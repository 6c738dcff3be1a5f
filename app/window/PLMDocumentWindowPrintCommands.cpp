// The project window's Page Setup sheet and Print command: the focused editor pane says what prints.
#include "app/window/PLMDocumentWindowCommands.h"

#include "app/document/PLMDocumentPrinter.h"
#include "app/document/PLMDocumentPrintingSource.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMEditorPrinting.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMPageSetupSheet.h"
#include "platform/appkit/WindowController.h"

namespace maindocumentprinting {

// A null window controller, or one of another class, gives null here, and the source made from it
// is null too.
PLMDocumentViewController* currentEditor(const std::shared_ptr<platform::WindowController>& window)
{
    auto* controller = dynamic_cast<PLMMainWindowController*>(window.get());
    return controller ? controller->currentDocumentViewController() : nullptr;
}

// The printing source is the editor pane's own; the document core only knows the interface.
std::unique_ptr<PLMDocumentPrintingSource> sourceForDocumentViewController(PLMDocumentViewController* controller)
{
    // No editor pane means no source, which validation reads as nothing to print.
    if (!controller)
        return nullptr;
    return std::make_unique<PLMEditorPrinting>(*controller);
}

} // namespace maindocumentprinting

void PLMDocumentWindowCommands::runPageLayout()
{
    PLMPageLayoutSettings& controller = m_document.projectPrinting().pageLayoutController();
    const std::shared_ptr<platform::WindowController>& mainWindow = m_document.mainWindowController();
    QWidget* window = mainWindow ? mainWindow->window() : nullptr;
    PLMPageSetupSheet sheet(controller, m_document.projectPrinting().documentPrinter().projectPrintInfo(), window);
    // Cancelling returns before anything is stored, so the project keeps its settings and its
    // changed state.
    if (sheet.exec() != QDialog::Accepted)
        return;
    const platform::PrintInfo printInfo = sheet.printInfo();
    PLMProjectIndexContents& project = PLMProjectModelsPort::of(m_document).projectContents();
    // Stores the settings when the project has none yet or they differ. Accepting the sheet twice
    // with the same values therefore marks the project changed the first time at most.
    if (!project.printInfo || !(*project.printInfo == printInfo)) {
        project.printInfo = printInfo;
        m_document.setHasChanges(true);
    }
}

bool PLMDocumentWindowCommands::canPrint() const
{
    // The source is built for this one question and dropped on return, so the answer follows the
    // pane that is current at the time of the call.
    const std::unique_ptr<PLMDocumentPrintingSource> source = maindocumentprinting::sourceForDocumentViewController(
        maindocumentprinting::currentEditor(m_document.mainWindowController()));
    return source && source->canPrint();
}

void PLMDocumentWindowCommands::printCurrentDocument()
{
    // May be null when there is no editor pane; unlike validation, this command passes the null on
    // to the printer. The local pointer owns the source and keeps it alive until the print call
    // returns.
    const std::unique_ptr<PLMDocumentPrintingSource> source = maindocumentprinting::sourceForDocumentViewController(
        maindocumentprinting::currentEditor(m_document.mainWindowController()));
    const std::shared_ptr<platform::WindowController>& mainWindow = m_document.mainWindowController();
    // The window is null when the project has no window controller.
    m_document.projectPrinting().documentPrinter().printCurrentDocument(
        source.get(), mainWindow ? mainWindow->window() : nullptr);
}
