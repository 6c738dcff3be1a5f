#include "app/document/PLMProjectItemIcons.h"

#include "app/metadata/PLMBinderIcons.h"
#include "platform/appkit/Image.h"

PLMProjectItemIcons::PLMProjectItemIcons(PLMMetadataProjectPort& project, const PLMLabelAndStatusModel& labels,
    const PLMProjectDisplayOptions& displayOptions)
    : m_project(project)
    , m_labels(labels)
    , m_displayOptions(displayOptions)
{
}

PLMProjectItemIcons::~PLMProjectItemIcons() = default;

platform::Image PLMProjectItemIcons::iconForBinderDocument(const PLMBinderDocumentPointer& item)
{
    return binderIcons().iconForBinderDocument(item);
}

platform::Image PLMProjectItemIcons::iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
    const PLMBinderDocumentPointer& item, bool isOpenFolder, bool showTemplatesOverlays)
{
    return binderIcons().iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
        item, isOpenFolder, showTemplatesOverlays);
}

PLMBinderIcons& PLMProjectItemIcons::binderIcons()
{
    if (!m_binderIcons)
        m_binderIcons = std::make_unique<PLMBinderIcons>(m_project, m_labels, m_displayOptions);
    return *m_binderIcons;
}
