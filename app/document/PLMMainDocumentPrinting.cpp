// The project's page layout options, its printer and the Quick Look files: each kept by its own object, made
// on first use. The Page Setup sheet and the Print command belong to the project window.
#include "PLMMainDocument.h"

#include "app/document/PLMDocumentPrinter.h"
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

PLMPageLayoutSettings& PLMMainDocument::pageLayoutController()
{
    if (!m_pageLayoutController)
        m_pageLayoutController = std::make_unique<PLMPageLayoutSettings>(
            this, [this] { return settingsFolderPath(); }, notificationObject());
    return *m_pageLayoutController;
}

PLMDocumentPrinter& PLMMainDocument::documentPrinter()
{
    if (!m_documentPrinter)
        m_documentPrinter = std::make_unique<PLMDocumentPrinter>(*this);
    return *m_documentPrinter;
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
