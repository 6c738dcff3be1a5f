// The objects that keep the project's commands and the sheets they open (PLMProjectObjects), its
// composition mode, services and statistics windows, each made on first use.
#include "PLMMainDocument.h"
#include "PLMProjectCommands.h"
#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMDocumentBookmarks.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/document/PLMProjectObjects.h"
#include "app/ports/PLMProjectSheetsPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "platform/appkit/Beep.h"

void PLMMainDocument::orderFrontCompileDraftSheet()
{
    if (PLMProjectSheetsPort* sheets = m_projectObjects.projectSheets())
        sheets->orderFrontCompileDraftSheet();
    else
        platform::beep();
}

const std::shared_ptr<PLMCompileDraftSheetController>& PLMMainDocument::compileDraftSheetController() const
{
    static const std::shared_ptr<PLMCompileDraftSheetController> none;
    const PLMProjectSheetsPort* sheets = m_projectObjects.projectSheetsIfMade();
    return sheets ? sheets->compileDraftSheetController() : none;
}

// --- The objects made on first use (PLMProjectObjects) ---------------------------------------------------------

PLMProjectObjects::PLMProjectObjects(PLMMainDocument& document)
    : m_document(document)
{
}

PLMProjectObjects::~PLMProjectObjects() = default;

PLMProjectObjects& PLMProjectObjects::of(PLMMainDocument& document)
{
    return document.m_projectObjects;
}

const PLMProjectObjects& PLMProjectObjects::of(const PLMMainDocument& document)
{
    return document.m_projectObjects;
}

PLMProjectCommands& PLMProjectObjects::projectCommands()
{
    if (!m_projectCommands)
        m_projectCommands = std::make_unique<PLMProjectCommands>(m_document);
    return *m_projectCommands;
}

PLMQuickReferencePanelList& PLMProjectObjects::quickReferencePanelList()
{
    return projectCommands().quickReferencePanelList();
}

bool PLMProjectObjects::hasQuickReferencePanelList() const
{
    return m_projectCommands && m_projectCommands->hasQuickReferencePanelList();
}

PLMDocumentKeywords& PLMProjectObjects::keywordsServices()
{
    if (!m_keywordsServices)
        m_keywordsServices = PLMDocumentKeywords::make(m_document);
    return *m_keywordsServices;
}

PLMDocumentBookmarks& PLMProjectObjects::bookmarksServices()
{
    if (!m_bookmarksServices)
        m_bookmarksServices = PLMDocumentBookmarks::make(m_document);
    return *m_bookmarksServices;
}

PLMCompositionMode* PLMProjectObjects::compositionMode()
{
    if (!m_compositionMode && compositionModeMaker())
        m_compositionMode = compositionModeMaker()(m_document);
    return m_compositionMode.get();
}

PLMStatisticsWindowsPort* PLMProjectObjects::statisticsWindows()
{
    if (!m_statisticsWindows && statisticsWindowsMaker())
        m_statisticsWindows = statisticsWindowsMaker()(m_document);
    return m_statisticsWindows.get();
}

PLMCompileDraftHelper& PLMProjectObjects::compileDraftHelper()
{
    return m_document.compileDraftHelper();
}

void PLMProjectObjects::orderFrontCompileDraftSheet()
{
    m_document.orderFrontCompileDraftSheet();
}

void PLMProjectObjects::orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab)
{
    m_document.orderFrontProjectSettingsSheetWithSelectedTab(tab);
}

void PLMProjectObjects::orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier)
{
    m_document.orderFrontProjectSettingsSheetForCustomMetaDataWithKey(identifier);
}

void PLMProjectObjects::orderFrontProjectTargetsPanel()
{
    m_document.orderFrontProjectTargetsPanel();
}

PLMProjectSheetsPort* PLMProjectObjects::projectSheets()
{
    if (!m_projectSheets) {
        if (const PLMProjectSheetsPort::Maker& maker = PLMProjectSheetsPort::maker())
            m_projectSheets = maker(m_document);
    }
    return m_projectSheets.get();
}

// The sheets the window layer makes: a process without it has none to open.
PLMProjectSheetsPort& PLMProjectObjects::projectSheetsOfWindow()
{
    PLMProjectSheetsPort* sheets = projectSheets();
    if (!sheets)
        qFatal("The project's sheets are made by the window layer: PLMWindowMakers::install() was not called");
    return *sheets;
}

PLMNewPlumenerLinkSheetController& PLMProjectObjects::newPlumenerLinkSheetController()
{
    return projectSheetsOfWindow().newPlumenerLinkSheetController();
}

PLMNewClippingSheetController& PLMProjectObjects::newClippingSheetController()
{
    return projectSheetsOfWindow().newClippingSheetController();
}

void PLMProjectObjects::closeStatisticsWindows()
{
    m_statisticsWindows.reset();
}

void PLMProjectObjects::closePanels()
{
    if (m_projectCommands)
        m_projectCommands->closeQuickReferencePanels();
    m_keywordsServices.reset();
    m_bookmarksServices.reset();
}
