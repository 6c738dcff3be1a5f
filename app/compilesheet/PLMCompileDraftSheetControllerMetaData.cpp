// The compile window's metadata tab: the sections of the chosen output type and the preview's settings.
#include "app/compilesheet/PLMCompileDraftSheetController.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compilesheet/PLMCompileMetaDataPane.h"

void PLMCompileDraftSheetController::setUpMetaDataPane()
{
    // The preview compiles the block from what the window holds now, the rows being edited included.
    m_metaDataPane->previewSettings = [this] {
        PLMCompileMetaDataPane::PreviewSettings settings;
        settings.project = mainDocument();
        settings.projectCompileOptions = m_projectCompileOptions ? m_projectCompileOptions->values() : QVariantMap();
        settings.formatCompileOptions = m_formatCompileOptions;
        settings.formatSettings = formatSettingsValues();
        settings.type = m_selectedCompileFileType;
        return settings;
    };
}

void PLMCompileDraftSheetController::updateAvailableMetaDataForCurrentFileFormat()
{
    if (!m_metaDataPane)
        return;
    const quint64 type = m_selectedCompileFileType;
    m_metaDataPane->update(
        type, PLMCompileDraftHelper::isPandocFormat_formatCompileOptions(type, m_formatCompileOptions));
}
