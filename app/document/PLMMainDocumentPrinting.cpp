// The project's page setup, the Print command and the Quick Look files: each kept by its own object, made on
// first use.
#include "PLMMainDocument.h"

#include "app/document/PLMDocumentPrinter.h"
#include "app/document/PLMDocumentPrintingSource.h"
#include "app/document/PLMPageLayoutController.h"
#include "app/document/PLMPageSetupSheet.h"
#include "app/document/PLMQuickLookWriter.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/WindowController.h"

#include <QDir>
#include <QUrl>

namespace maindocumentprinting {

PLMDocumentViewController* currentEditor(const std::shared_ptr<platform::WindowController>& window)
{
    auto* controller = dynamic_cast<PLMMainWindowController*>(window.get());
    return controller ? controller->currentDocumentViewController() : nullptr;
}

} // namespace maindocumentprinting

QString PLMMainDocument::pageLayoutAttributesFilePath() const
{
    return QDir(settingsFolderPath()).filePath(QStringLiteral("pagesetup.plist"));
}

QVariantMap PLMMainDocument::pageLayoutAttributes() const
{
    return PLMPageLayoutController::pageLayoutAttributesAtPath(pageLayoutAttributesFilePath());
}

PLMPageLayoutController& PLMMainDocument::pageLayoutController()
{
    if (!m_pageLayoutController)
        m_pageLayoutController = std::make_unique<PLMPageLayoutController>(this);
    return *m_pageLayoutController;
}

void PLMMainDocument::runPageLayout()
{
    PLMPageLayoutController& controller = pageLayoutController();
    QWidget* window = m_mainWindowController ? m_mainWindowController->window() : nullptr;
    PLMPageSetupSheet sheet(controller, documentPrinter().projectPrintInfo(), window);
    if (sheet.exec() != QDialog::Accepted)
        return;
    const platform::PrintInfo printInfo = sheet.printInfo();
    if (!m_project.printInfo || !(*m_project.printInfo == printInfo)) {
        m_project.printInfo = printInfo;
        setHasChanges(true);
    }
}

PLMDocumentPrinter& PLMMainDocument::documentPrinter()
{
    if (!m_documentPrinter)
        m_documentPrinter = std::make_unique<PLMDocumentPrinter>(*this);
    return *m_documentPrinter;
}

bool PLMMainDocument::canPrint() const
{
    const std::unique_ptr<PLMDocumentPrintingSource> source
        = PLMDocumentPrintingSource::sourceForDocumentViewController(
            maindocumentprinting::currentEditor(m_mainWindowController));
    return source && source->canPrint();
}

void PLMMainDocument::printCurrentDocument()
{
    const std::unique_ptr<PLMDocumentPrintingSource> source
        = PLMDocumentPrintingSource::sourceForDocumentViewController(
            maindocumentprinting::currentEditor(m_mainWindowController));
    documentPrinter().printCurrentDocument(
        source.get(), m_mainWindowController ? m_mainWindowController->window() : nullptr);
}

PLMQuickLookWriter& PLMMainDocument::quickLookWriter()
{
    if (!m_quickLookWriter)
        m_quickLookWriter = std::make_unique<PLMQuickLookWriter>(*this);
    return *m_quickLookWriter;
}

void PLMMainDocument::saveQuickLookThumbnailAndPreviewToProjectURL(const QUrl& projectURL)
{
    quickLookWriter().saveQuickLookThumbnailAndPreviewToProjectURL(projectURL);
}
