#include "app/projectsettings/PLMEmptyProjectSettingsPane.h"

#include <QWidget>

PLMEmptyProjectSettingsPane::PLMEmptyProjectSettingsPane()
    : m_view(new QWidget)
{
}

PLMEmptyProjectSettingsPane::~PLMEmptyProjectSettingsPane()
{
    // A page the sheet's tab took over goes with the tab.
    if (m_view && !m_view->parentWidget())
        delete m_view.data();
}

QWidget* PLMEmptyProjectSettingsPane::paneView()
{
    return m_view;
}
