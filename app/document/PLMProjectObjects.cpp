// The objects a project makes on first use and keeps: its commands, keywords and bookmarks services,
// composition mode, statistics windows and the sheets the window layer makes for it.
#include "app/document/PLMProjectObjects.h"
#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMDocumentBookmarks.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/document/PLMProjectCommandRegistrar.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMProjectSheetsPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "platform/appkit/Beep.h"

// --- The objects made on first use (PLMProjectObjects) ---------------------------------------------------------

PLMProjectObjects::PLMProjectObjects(PLMProjectPort& project, Hooks hooks)
    : m_project(project)
    , m_hooks(std::move(hooks))
{
}

PLMProjectObjects::~PLMProjectObjects() = default;

PLMProjectObjects& PLMProjectObjects::of(PLMProjectPort& project)
{
    // The cast is unchecked: it holds only while the objects part that the project returns really
    // is a PLMProjectObjects. A project answering with another implementation of the port would
    // give undefined behaviour.
    return static_cast<PLMProjectObjects&>(PLMProjectObjectsPort::of(project));
}

const PLMProjectObjects& PLMProjectObjects::of(const PLMProjectPort& project)
{
    return static_cast<const PLMProjectObjects&>(PLMProjectObjectsPort::of(project));
}

void PLMProjectObjects::registerCommands(PLMProjectCommandRegistrar& registrar)
{
    // Straight to the sheets, which commit the pending edits and show the compile sheet on the window.
    registrar.add(plmcommand::orderFrontCompileDraftSheet, [this] {
        // The sheets are looked up when the command runs, not when it is registered, so a maker
        // installed in between is still found. The lambda holds this, so the command must not run
        // after this object is gone.
        if (PLMProjectSheetsPort* sheets = projectSheets())
            sheets->orderFrontCompileDraftSheet();
        else
            platform::beep();
    });
    // Passes a getter instead of the object, so PLMProjectCommands is made only once something
    // calls the getter or projectCommands().
    PLMProjectCommands::registerCommands(registrar, [this]() -> PLMProjectCommands& { return projectCommands(); });
}

PLMProjectCommands& PLMProjectObjects::projectCommands()
{
    if (!m_projectCommands)
        m_projectCommands = std::make_unique<PLMProjectCommands>(m_project);
    return *m_projectCommands;
}

PLMQuickReferencePanelList& PLMProjectObjects::quickReferencePanelList()
{
    // Asking for the list makes the commands object if there is none yet;
    // hasQuickReferencePanelList() is the way to ask without making anything.
    return projectCommands().quickReferencePanelList();
}

bool PLMProjectObjects::hasQuickReferencePanelList() const
{
    return m_projectCommands && m_projectCommands->hasQuickReferencePanelList();
}

PLMDocumentKeywords& PLMProjectObjects::keywordsServices()
{
    // closePanels() drops this service, so a later call makes a fresh one and references taken
    // before the close are no longer valid. The bookmarks service below follows the same rule.
    if (!m_keywordsServices)
        m_keywordsServices = PLMDocumentKeywords::make(m_project);
    return *m_keywordsServices;
}

PLMDocumentBookmarks& PLMProjectObjects::bookmarksServices()
{
    if (!m_bookmarksServices)
        m_bookmarksServices = PLMDocumentBookmarks::make(m_project);
    return *m_bookmarksServices;
}

PLMCompositionMode* PLMProjectObjects::compositionMode()
{
    // With no maker installed the result is null, which callers have to check. Nothing is
    // remembered about the miss, so a later call tries again.
    if (!m_compositionMode && compositionModeMaker())
        m_compositionMode = compositionModeMaker()(m_project);
    return m_compositionMode.get();
}

PLMStatisticsWindowsPort* PLMProjectObjects::statisticsWindows()
{
    // Null without a maker, as for composition mode. After closeStatisticsWindows() the next call
    // makes a new object.
    if (!m_statisticsWindows && statisticsWindowsMaker())
        m_statisticsWindows = statisticsWindowsMaker()(m_project);
    return m_statisticsWindows.get();
}

PLMCompileDraftHelper& PLMProjectObjects::compileDraftHelper()
{
    return m_hooks.compileDraftHelper();
}

void PLMProjectObjects::orderFrontCompileDraftSheet()
{
    if (PLMProjectSheetsPort* sheets = projectSheets())
        sheets->orderFrontCompileDraftSheet();
    else
        platform::beep();
}

void PLMProjectObjects::orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab)
{
    m_hooks.orderFrontProjectSettingsSheetWithSelectedTab(tab);
}

void PLMProjectObjects::orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier)
{
    m_hooks.orderFrontProjectSettingsSheetForCustomMetaDataWithKey(identifier);
}

void PLMProjectObjects::orderFrontProjectTargetsPanel()
{
    // Without a statistics maker this does nothing, and does not beep as the compile sheet does.
    if (PLMStatisticsWindowsPort* windows = statisticsWindows())
        windows->toggleProjectTargetsPanel();
}

PLMProjectSheetsPort* PLMProjectObjects::projectSheets()
{
    if (!m_projectSheets) {
        // The maker is consulted only until it has produced the sheets; after that the same object
        // is returned.
        if (const PLMProjectSheetsPort::Maker& maker = PLMProjectSheetsPort::maker())
            m_projectSheets = maker(m_project);
    }
    return m_projectSheets.get();
}

// The sheets the window layer makes: a process without it has none to open.
PLMProjectSheetsPort& PLMProjectObjects::projectSheetsOfWindow()
{
    PLMProjectSheetsPort* sheets = projectSheets();
    // qFatal ends the process, so the dereference below is never reached with null. Callers that
    // can do without sheets use projectSheets() and check the pointer, as
    // orderFrontCompileDraftSheet() does.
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
    // Destroys the object, so pointers handed out by statisticsWindows() must not be used
    // afterwards.
    m_statisticsWindows.reset();
}

void PLMProjectObjects::closePanels()
{
    // Tests the member instead of calling projectCommands(), which would make the commands object
    // just to close its panels. The object itself is kept, unlike the two services below.
    if (m_projectCommands)
        m_projectCommands->closeQuickReferencePanels();
    m_keywordsServices.reset();
    m_bookmarksServices.reset();
}
