#pragma once

#include "app/PlumenerExport.h"

#include <memory>

class PLMBinderDocument;

// What the binder controller needs of the window's collections controller.
class PLM_EXPORT PLMCollectionsControllerServices {
public:
    virtual ~PLMCollectionsControllerServices();
    // The representative items of the collections shown in the two editors; null when none.
    virtual std::shared_ptr<PLMBinderDocument> mainEditorBinderDocumentRepresentation() const = 0;
    virtual std::shared_ptr<PLMBinderDocument> supportingEditorBinderDocumentRepresentation() const = 0;
    // The binder header's title for the hoisted item, and whether the header shows.
    virtual void updateHoistedBinderDocumentInBinderHeader() = 0;
    virtual void updateHeaderViewVisible() = 0;
};
