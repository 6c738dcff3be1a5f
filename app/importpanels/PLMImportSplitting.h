#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMImportControllerPort.h"

#include <QString>
#include <functional>
#include <memory>

class PLMImportPanelsController;
class QWidget;

// Import and split: one file cut into several items. The import controller asks it for the open panel's
// options and hands it the chosen file; it reads and makes items through the controller.
class PLM_EXPORT PLMImportSplitting {
public:
    virtual ~PLMImportSplitting();
    // The open panel's accessory view with the split options (owned by the splitter).
    virtual QWidget* accessoryView() = 0;
    // Shows the options that fit the file (a null path: the standard text options).
    virtual void selectOptionsForFile(const QString& path) = 0;
    virtual PLMBinderDocumentList importAndSplitFile_intoParent_atIndex(
        const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;
};

// Set once at launch by the code that splits; without one the "Import and Split" command is off.
using PLMImportSplittingMaker = std::function<std::unique_ptr<PLMImportSplitting>(PLMImportPanelsController&)>;
PLM_EXPORT void setImportSplittingMaker(PLMImportSplittingMaker maker);
PLM_EXPORT const PLMImportSplittingMaker& importSplittingMaker();
