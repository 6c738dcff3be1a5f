#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMStatisticsProjectPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "platform/foundation/IndexSet.h"

#include <memory>

class PLMProjectStatisticsSheetController;
class PLMProjectTargetsPanelController;
class PLMWritingHistorySheetController;

// A project's targets panel and its statistics and writing history sheets: the panel from the start (it
// counts), the sheets on first use.
class PLM_EXPORT PLMStatisticsWindows final : public PLMStatisticsWindowsPort {
public:
    explicit PLMStatisticsWindows(std::unique_ptr<PLMStatisticsProjectPort> project);
    ~PLMStatisticsWindows() override;
    // Projects get their statistics windows from this class from now on.
    static void install();

    void getCurrentCompiledDraftWordCount_characterCount(qint64* words, qint64* characters) override;
    bool projectTargetsPanelIsVisible() const override;
    void toggleProjectTargetsPanel() override;
    void orderFrontProjectStatisticsSheet() override;
    void orderFrontWritingHistorySheet() override;

    PLMProjectTargetsPanelController& targetsPanel() { return *m_targetsPanel; }
    PLMProjectStatisticsSheetController& statisticsSheet();
    PLMWritingHistorySheetController& writingHistorySheet();

private:
    // The services outlive the windows that use them.
    std::unique_ptr<PLMStatisticsProjectPort> m_sheetServices;
    std::unique_ptr<PLMProjectTargetsPanelController> m_targetsPanel;
    std::unique_ptr<PLMProjectStatisticsSheetController> m_statisticsSheet;
    std::unique_ptr<PLMWritingHistorySheetController> m_writingHistorySheet;
};
