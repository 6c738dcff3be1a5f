#pragma once

#include "app/PlumenerExport.h"

#include <memory>

class PLMProjectPort;
class PLMBinderDocument;
class PLMBinderIcons;
namespace platform {
class Image;
}

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

// The icons of the project's items (the binder's icons with the project's custom ones and overlays); for
// the views and menus that draw an item. The project document implements it; a caller holding a project
// takes this part with of().
class PLM_EXPORT PLMItemIconsPort {
public:
    virtual ~PLMItemIconsPort();

    // This part of a project (null for null).
    static PLMItemIconsPort& of(PLMProjectPort& project);
    static const PLMItemIconsPort& of(const PLMProjectPort& project);
    static PLMItemIconsPort* of(PLMProjectPort* project);
    static const PLMItemIconsPort* of(const PLMProjectPort* project);

    virtual platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual PLMBinderIcons& binderIcons() = 0;
    virtual platform::Image iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
        const PLMBinderDocumentPointer& item, bool isOpenFolder, bool showTemplatesOverlays)
        = 0;
};
