#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMItemIconsPort.h"

#include <memory>

class PLMMetadataProjectPort;
class PLMLabelAndStatusModel;
class PLMProjectDisplayOptions;

// The icons of the project's items: the binder's icons, made on first use from the project's metadata, with
// the project's custom icons and overlays.
class PLM_EXPORT PLMProjectItemIcons : public PLMItemIconsPort {
public:
    PLMProjectItemIcons(PLMMetadataProjectPort& project, const PLMLabelAndStatusModel& labels,
        const PLMProjectDisplayOptions& displayOptions);
    ~PLMProjectItemIcons() override;

    platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) override;
    platform::Image iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
        const PLMBinderDocumentPointer& item, bool isOpenFolder, bool showTemplatesOverlays) override;
    PLMBinderIcons& binderIcons() override;

private:
    PLMMetadataProjectPort& m_project;
    const PLMLabelAndStatusModel& m_labels;
    const PLMProjectDisplayOptions& m_displayOptions;
    std::unique_ptr<PLMBinderIcons> m_binderIcons;
};
