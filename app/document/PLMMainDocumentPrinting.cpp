// The project's page layout options, its printer and the Quick Look files (kept by PLMProjectPrinting).
#include "PLMMainDocument.h"

#include "app/document/PLMPageLayoutSettings.h"
#include "app/document/PLMQuickLookWriter.h"

#include "app/document/PLMDocumentPrinter.h"
#include "app/document/PLMProjectPrinting.h"
#include "app/ports/PLMProjectPort.h"
#include <QDir>
#include <QUrl>

QString PLMMainDocument::pageLayoutAttributesFilePath() const
{
    return m_printing.pageLayoutAttributesFilePath();
}

QVariantMap PLMMainDocument::pageLayoutAttributes() const
{
    return m_printing.pageLayoutAttributes();
}

void PLMMainDocument::saveQuickLookThumbnailAndPreviewToProjectURL(const QUrl& projectURL)
{
    m_printing.quickLookWriter().saveQuickLookThumbnailAndPreviewToProjectURL(projectURL);
}
