/*
 * Builds and keeps a project's statistics windows. install() registers a maker that creates the
 * targets panel at once and attaches it, while the two sheets are made on first request through
 * statisticsSheet() and writingHistorySheet(). Both sheets are given the same m_sheetServices; the
 * panel gets a project port of its own.
 */
#include "app/statisticssheets/PLMStatisticsWindows.h"

#include "app/statisticssheets/PLMProjectStatisticsSheetController.h"
#include "app/statisticssheets/PLMProjectTargetsPanelController.h"
#include "app/statisticssheets/PLMWritingHistorySheetController.h"

PLMStatisticsWindows::PLMStatisticsWindows(std::unique_ptr<PLMStatisticsProjectPort> project)
    : m_sheetServices(std::move(project))
{
}

PLMStatisticsWindows::~PLMStatisticsWindows()
{
    // The writing history sheet keeps a reference to *m_sheetServices, so the sheets go while it
    // still exists.
    m_writingHistorySheet.reset();
    m_statisticsSheet.reset();
    m_targetsPanel.reset();
}

void PLMStatisticsWindows::install()
{
    installStatisticsWindowsMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMStatisticsWindowsPort> {
        auto windows = std::make_unique<PLMStatisticsWindows>(makeStatisticsProject(document));
        // The panel takes ownership of its port, so it needs a second one; the first stays in
        // m_sheetServices.
        windows->m_targetsPanel = std::make_unique<PLMProjectTargetsPanelController>(makeStatisticsProject(document));
        windows->m_targetsPanel->attach();
        return windows;
    });
}

void PLMStatisticsWindows::getCurrentCompiledDraftWordCount_characterCount(qint64* words, qint64* characters)
{
    PLMProjectTargetsPanelController::getCurrentCompiledDraftWordCount_characterCount_forMainDocument(
        words, characters, *m_sheetServices);
}

bool PLMStatisticsWindows::projectTargetsPanelIsVisible() const
{
    // The panel is null in an object constructed without the maker, and then counts as hidden.
    return m_targetsPanel && m_targetsPanel->isVisible();
}

void PLMStatisticsWindows::toggleProjectTargetsPanel()
{
    if (m_targetsPanel)
        m_targetsPanel->toggle();
}

PLMProjectStatisticsSheetController& PLMStatisticsWindows::statisticsSheet()
{
    if (!m_statisticsSheet)
        m_statisticsSheet = std::make_unique<PLMProjectStatisticsSheetController>(*m_sheetServices);
    return *m_statisticsSheet;
}

PLMWritingHistorySheetController& PLMStatisticsWindows::writingHistorySheet()
{
    if (!m_writingHistorySheet)
        m_writingHistorySheet = std::make_unique<PLMWritingHistorySheetController>(*m_sheetServices);
    return *m_writingHistorySheet;
}

void PLMStatisticsWindows::orderFrontProjectStatisticsSheet()
{
    statisticsSheet().orderFront();
}

void PLMStatisticsWindows::orderFrontWritingHistorySheet()
{
    writingHistorySheet().orderFront();
}
