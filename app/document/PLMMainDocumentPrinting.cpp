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

// --- PLMProjectPrinting

PLMProjectPrinting::PLMProjectPrinting(PLMProjectPort& project)
    : m_project(project)
{
}

PLMProjectPrinting::~PLMProjectPrinting() = default;

PLMPageLayoutSettings& PLMProjectPrinting::pageLayoutController()
{
    if (!m_pageLayoutController)
        m_pageLayoutController = std::make_unique<PLMPageLayoutSettings>(
            &m_project, [this] { return PLMProjectFoldersPort::of(m_project).settingsFolderPath(); },
            PLMProjectNotificationsPort::of(m_project).notificationObject());
    return *m_pageLayoutController;
}

PLMDocumentPrinter& PLMProjectPrinting::documentPrinter()
{
    if (!m_documentPrinter)
        m_documentPrinter = std::make_unique<PLMDocumentPrinter>(m_project);
    return *m_documentPrinter;
}

PLMQuickLookWriter& PLMProjectPrinting::quickLookWriter()
{
    if (!m_quickLookWriter)
        m_quickLookWriter = std::make_unique<PLMQuickLookWriter>(m_project);
    return *m_quickLookWriter;
}

QString PLMProjectPrinting::pageLayoutAttributesFilePath() const
{
    return QDir(PLMProjectFoldersPort::of(m_project).settingsFolderPath()).filePath(QStringLiteral("pagesetup.plist"));
}

QVariantMap PLMProjectPrinting::pageLayoutAttributes() const
{
    return PLMPageLayoutSettings::pageLayoutAttributesAtPath(pageLayoutAttributesFilePath());
}
