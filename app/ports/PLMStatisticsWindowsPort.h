#pragma once

// What the project document asks of its statistics area (app/statistics: the targets panel, the statistics
// sheet, the writing history sheet): the draft's counted size and the panel and sheets. One object per project,
// made on first use by the maker the statistics area installs at start; none while no maker is installed.

#include "app/PlumenerExport.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class PLMProjectPort;

class PLM_EXPORT PLMStatisticsWindowsPort {
public:
    virtual ~PLMStatisticsWindowsPort();

    // The draft's size: the one definition of what the draft target, the history and the challenge count.
    virtual void getCurrentCompiledDraftWordCount_characterCount(qint64* words, qint64* characters) = 0;
    virtual bool projectTargetsPanelIsVisible() const = 0;
    virtual void toggleProjectTargetsPanel() = 0;
    virtual void orderFrontProjectStatisticsSheet() = 0;
    virtual void orderFrontWritingHistorySheet() = 0;
};

using PLMStatisticsWindowsMaker = std::function<std::unique_ptr<PLMStatisticsWindowsPort>(PLMProjectPort& document)>;
// Sets the maker; without one a project has no targets panel and its draft totals are 0.
PLM_EXPORT void installStatisticsWindowsMaker(PLMStatisticsWindowsMaker maker);
PLM_EXPORT const PLMStatisticsWindowsMaker& statisticsWindowsMaker();
