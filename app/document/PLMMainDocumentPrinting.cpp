// The project's page layout options, its printer and the Quick Look files (kept by PLMProjectPrinting).
#include "PLMMainDocument.h"

#include "app/document/PLMPageLayoutSettings.h"
#include "app/document/PLMQuickLookWriter.h"

#include <QDir>
#include <QUrl>

QString PLMMainDocument::pageLayoutAttributesFilePath() const
{
    return QDir(settingsFolderPath()).filePath(QStringLiteral("pagesetup.plist"));
}

QVariantMap PLMMainDocument::pageLayoutAttributes() const
{
    return PLMPageLayoutSettings::pageLayoutAttributesAtPath(pageLayoutAttributesFilePath());
}

PLMDocumentPrinter& PLMMainDocument::documentPrinter()
{
    return m_printing.documentPrinter();
}

void PLMMainDocument::saveQuickLookThumbnailAndPreviewToProjectURL(const QUrl& projectURL)
{
    m_printing.quickLookWriter().saveQuickLookThumbnailAndPreviewToProjectURL(projectURL);
}
