#include "app/document/PLMProjectStyles.h"

#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectPort.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/styles/JXStylesManager.h"

#include <QUrl>

PLMProjectStyles::PLMProjectStyles(PLMProjectPort& project)
    : m_project(project)
{
}

PLMProjectStyles::~PLMProjectStyles() = default;

void PLMProjectStyles::importStylesFromPath(const QString& path)
{
    if (path.isEmpty()
        || JXFileManagerExtensions::fileURL_isEqualToFileURL(QUrl::fromLocalFile(path), m_project.fileURL()))
        return;
    PLMProjectModelsPort::of(m_project).stylesManager().importStylesAtPath_window(path, nullptr);
}

PLMProgressPanel& PLMProjectStyles::madeStylesUpdatePanel()
{
    if (!m_stylesUpdatePanel)
        m_stylesUpdatePanel = std::make_unique<PLMProgressPanel>();
    return *m_stylesUpdatePanel;
}
