// The project window's Page Setup sheet and Print command: the focused editor pane says what prints.
#include "app/document/PLMMainDocument.h"

#include "app/document/PLMDocumentPrinter.h"
#include "app/document/PLMDocumentPrintingSource.h"
#include "app/editor/PLMEditorPrinting.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMPageSetupSheet.h"
#include "platform/appkit/WindowController.h"

namespace maindocumentprinting {

PLMDocumentViewController* currentEditor(const std::shared_ptr<platform::WindowController>& window)
{
    // The cast gives null both for a missing window controller and for one of another class, so
    // either case reads as "no editor".
    auto* controller = dynamic_cast<PLMMainWindowController*>(window.get());
    return controller ? controller->currentDocumentViewController() : nullptr;
}

} // namespace maindocumentprinting

// The printing source is the editor pane's own; the document core only knows the interface.
std::unique_ptr<PLMDocumentPrintingSource> PLMDocumentPrintingSource::sourceForDocumentViewController(
    PLMDocumentViewController* controller)
{
    // A missing pane becomes a missing source, so callers can pass on the result of
    // currentEditor() unchecked and test only the source.
    if (!controller)
        return nullptr;
    return std::make_unique<PLMEditorPrinting>(*controller);
}

void PLMMainDocument::runPageLayout()
{
    PLMPageLayoutController& controller = pageLayoutController();
    QWidget* window = m_mainWindowController ? m_mainWindowController->window() : nullptr;
    // exec() returns once the sheet is closed, so the sheet can live on the stack and its print
    // info is read while it still exists.
    PLMPageSetupSheet sheet(controller, documentPrinter().projectPrintInfo(), window);
    if (sheet.exec() != QDialog::Accepted)
        return;
    const platform::PrintInfo printInfo = sheet.printInfo();
    // A project without print info of its own counts as changed even if the accepted settings
    // equal those the sheet started with. Accepting settings equal to the stored ones leaves the
    // project unmarked.
    if (!m_project.printInfo || !(*m_project.printInfo == printInfo)) {
        m_project.printInfo = printInfo;
        setHasChanges(true);
    }
}

bool PLMMainDocument::canPrint() const
{
    // False without a main window or a current pane; otherwise the pane's own source decides.
    const std::unique_ptr<PLMDocumentPrintingSource> source
        = PLMDocumentPrintingSource::sourceForDocumentViewController(
            maindocumentprinting::currentEditor(m_mainWindowController));
    return source && source->canPrint();
}

void PLMMainDocument::printCurrentDocument()
{
    // The source is only lent to the printer as a raw pointer, so it is kept in this local until
    // the call returns.
    const std::unique_ptr<PLMDocumentPrintingSource> source
        = PLMDocumentPrintingSource::sourceForDocumentViewController(
            maindocumentprinting::currentEditor(m_mainWindowController));
    documentPrinter().printCurrentDocument(
        source.get(), m_mainWindowController ? m_mainWindowController->window() : nullptr);
}
