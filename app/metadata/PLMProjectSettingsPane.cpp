/*
 * Gives settings panes neutral defaults: apart from the page's view, which a subclass must supply,
 * each step does nothing, saving is allowed and no control claims the focus.
 */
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
