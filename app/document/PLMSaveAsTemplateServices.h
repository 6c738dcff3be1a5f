#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <functional>

class QWidget;

// What the save-as-template sheet asks of the project it saves: its package, the window the sheet sits on,
// and writing everything to disk before the package is zipped.
class PLM_EXPORT PLMSaveAsTemplateProject {
public:
    virtual ~PLMSaveAsTemplateProject();

    virtual QString projectPath() const = 0;
    // The project window (null without one).
    virtual QWidget* window() const = 0;
    // False when the project could not be written.
    virtual bool writeToDisk() = 0;
};

// Shows the sheet for the project, once the project's checks passed; set once by the program at start
// (none: the command stays off).
using PLMSaveAsTemplateSheetShower = std::function<void(PLMSaveAsTemplateProject& project)>;
PLM_EXPORT void setSaveAsTemplateSheetShower(PLMSaveAsTemplateSheetShower shower);
PLM_EXPORT const PLMSaveAsTemplateSheetShower& saveAsTemplateSheetShower();
