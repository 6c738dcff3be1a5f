// The project's statistics windows, made on first use by the maker the program installs, and its targets
// panel as the project asks it.
#include "app/document/PLMMainDocument.h"

#include "app/ports/PLMProjectTargetsPanelPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"

PLMStatisticsWindowsPort* PLMMainDocument::statisticsWindows()
{
    if (!m_statisticsWindows && statisticsWindowsMaker())
        m_statisticsWindows = statisticsWindowsMaker()(*this);
    return m_statisticsWindows.get();
}

namespace {

// The project's questions of its targets panel, answered by the project's statistics area.
class PLMStatisticsAreaTargets final : public PLMProjectTargetsPanelPort {
public:
    void getCurrentCompiledDraftWordCount_characterCount_forMainDocument(
        qint64* words, qint64* characters, PLMProjectPort& project) override
    {
        auto& document = static_cast<PLMMainDocument&>(project);
        if (PLMStatisticsWindowsPort* windows = document.statisticsWindows()) {
            windows->getCurrentCompiledDraftWordCount_characterCount(words, characters);
            return;
        }
        if (words)
            *words = 0;
        if (characters)
            *characters = 0;
    }
    bool hasProjectTargetsPanel() const override { return bool(statisticsWindowsMaker()); }
    bool projectTargetsPanelIsVisible(const PLMProjectPort& project) const override
    {
        const auto& document = static_cast<const PLMMainDocument&>(project);
        const PLMStatisticsWindowsPort* windows = document.statisticsWindowsIfMade();
        return windows && windows->projectTargetsPanelIsVisible();
    }
    void toggleProjectTargetsPanel(PLMProjectPort& project) override
    {
        auto& document = static_cast<PLMMainDocument&>(project);
        if (PLMStatisticsWindowsPort* windows = document.statisticsWindows())
            windows->toggleProjectTargetsPanel();
    }
};

} // namespace

void installStatisticsWindowsMaker(PLMStatisticsWindowsMaker maker)
{
    const bool installs = bool(maker);
    setStatisticsWindowsMaker(std::move(maker));
    PLMMainDocumentNeighbours::shared().projectTargets
        = installs ? std::make_shared<PLMStatisticsAreaTargets>() : nullptr;
}
