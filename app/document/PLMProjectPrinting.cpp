// The project's page layout options, its printer and the Quick Look files, each made on first use.

#include "app/document/PLMProjectPrinting.h"

#include "app/document/PLMDocumentPrinter.h"
#include "app/document/PLMPageLayoutSettings.h"
#include "app/document/PLMQuickLookWriter.h"
#include "app/ports/PLMProjectFoldersPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include <QDir>
#include <QUrl>

// Only the reference is stored, so the project must outlive this object and the helpers made from
// it.
PLMProjectPrinting::PLMProjectPrinting(PLMProjectPort& project)
    : m_project(project)
{
}

// Defined here, where the helper types are complete: the unique_ptr to the Quick Look writer could
// not delete a type that is only forward-declared.
PLMProjectPrinting::~PLMProjectPrinting() = default;

PLMPageLayoutSettings& PLMProjectPrinting::pageLayoutController()
{
    // The test and the creation are not locked, so first calls must not come from two threads at
    // once.
    if (!m_pageLayoutController)
        m_pageLayoutController
            = std::make_unique<PLMPageLayoutSettings>(&m_project, PLMProjectNotificationObject(m_project));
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
    // The settings folder is asked for on each call, so no path is kept that could go stale.
    return QDir(PLMProjectFoldersPort::of(m_project).settingsFolderPath()).filePath(QStringLiteral("pagesetup.plist"));
}

QVariantMap PLMProjectPrinting::pageLayoutAttributes() const
{
    // The static reader bypasses m_pageLayoutController: this const call creates no controller,
    // and values held only in an existing one do not appear in the result.
    return PLMPageLayoutSettings::pageLayoutAttributesAtPath(pageLayoutAttributesFilePath());
}
