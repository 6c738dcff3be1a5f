#include "app/metadata/PLMProjectSettingsPane.h"

#include <QWidget>

PLMProjectSettingsPane::~PLMProjectSettingsPane() = default;

void PLMProjectSettingsPane::setProjectDocument(PLMProjectPort*) { }

void PLMProjectSettingsPane::synchronizeWithMainDocument() { }

bool PLMProjectSettingsPane::prepareToSave()
{
    return true;
}

void PLMProjectSettingsPane::saveToMainDocument() { }

void PLMProjectSettingsPane::discardEdits() { }

QWidget* PLMProjectSettingsPane::defaultFirstResponder()
{
    return nullptr;
}

void PLMProjectSettingsPane::paneWillShow() { }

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
