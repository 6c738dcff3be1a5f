// The compile window's option tabs: switching them and the options tab's stack.
#include "app/compilesheet/PLMCompileDraftSheetController.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compilesheet/PLMCompileOptionsPane.h"

#include <QObject>
#include <QVariant>

void PLMCompileDraftSheetController::updateOptionsStackViewForCurrentFileFormat()
{
    if (!isWindowLoaded())
        return;
    const quint64 type = m_selectedCompileFileType;
    PLMCompileOptionsPane::Conditions conditions;
    conditions.type = type;
    if (PLMCompileDraftHelper* helper = compileDraftHelper())
        conditions.supportsFullRTFOptions
            = helper->compileFileTypeSupportsFullRTFOptions_formatCompileOptions(type, m_formatCompileOptions);
    conditions.printOnDemand
        = type == 1 && m_formatCompileOptions.value(PLMCompileFormatOptimizesForPrintOnDemand).toBool();
    conditions.xmlFriendly
        = type == 7 && m_formatCompileOptions.value(PLMCompileFormatPlainTextMakeXMLFriendly).toBool();
    conditions.usesPostProcessing = m_formatCompileOptions.value(PLMCompileFormatUsesPostProcessing).toBool();
    conditions.pandoc = PLMCompileDraftHelper::isPandocFormat_formatCompileOptions(type, m_formatCompileOptions);
    // No Kindle Previewer with a converter inside exists on this platform.
    conditions.kindleGenInsideKindlePreviewer = false;
    m_optionsPane->update(conditions);
}

void PLMCompileDraftSheetController::changeOptionsTab(QObject* sender)
{
    if (sender)
        setSelectedOptionsTab(sender->property("tag").toLongLong());
}
