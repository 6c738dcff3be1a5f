#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectObjectsPort.h"

#include <functional>
#include <memory>

class PLMProjectCommandRegistrar;
class PLMProjectPort;
class PLMProjectSheetsPort;
class PLMNewClippingSheetController;
class PLMNewPlumenerLinkSheetController;
class PLMBinderDocument;
namespace platform {
class TextView;
}

// The objects a project document makes on first use and keeps: its commands, keywords and bookmarks services,
// composition mode, statistics windows and the sheets the window layer makes for it. The compile engine and the
// project settings sheet it hands on to the document, which keeps them.
class PLM_EXPORT PLMProjectObjects : public PLMProjectObjectsPort {
public:
    // What it hands on to the document, which keeps the compile engine and the project settings sheet.
    struct Hooks {
        std::function<PLMCompileDraftHelper&()> compileDraftHelper;
        std::function<void(qint64 tab)> orderFrontProjectSettingsSheetWithSelectedTab;
        std::function<void(const QString& identifier)> orderFrontProjectSettingsSheetForCustomMetaDataWithKey;
    };

    PLMProjectObjects(PLMProjectPort& project, Hooks hooks);
    ~PLMProjectObjects() override;

    // The objects of a project document (the project's objects part).
    static PLMProjectObjects& of(PLMProjectPort& project);
    static const PLMProjectObjects& of(const PLMProjectPort& project);

    PLMProjectCommands& projectCommands() override;
    // Registers the Compile… command and the project commands' (which are made on first use).
    void registerCommands(PLMProjectCommandRegistrar& registrar);
    PLMQuickReferencePanelList& quickReferencePanelList() override;
    bool hasQuickReferencePanelList() const override;
    PLMDocumentKeywords& keywordsServices() override;
    PLMDocumentKeywords* keywordsServicesIfMade() const { return m_keywordsServices.get(); }
    PLMDocumentBookmarks& bookmarksServices() override;
    PLMCompositionMode* compositionMode() override;
    PLMCompositionMode* compositionModeIfMade() const override { return m_compositionMode.get(); }
    PLMStatisticsWindowsPort* statisticsWindows() override;
    PLMStatisticsWindowsPort* statisticsWindowsIfMade() const { return m_statisticsWindows.get(); }
    PLMCompileDraftHelper& compileDraftHelper() override;
    // The compile sheet of the project's sheets; a beep without them.
    void orderFrontCompileDraftSheet() override;
    void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab) override;
    void orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier) override;
    // Shows or hides the targets panel of the statistics windows (none without them).
    void orderFrontProjectTargetsPanel() override;

    // The sheet that links a text view's selected text to an existing item or to a new one of that title.
    // Its controller is installed by the program (tests a fake); without one the request only beeps.
    using NewPlumenerLinkSheetPresenter
        = std::function<void(platform::TextView& textView, const std::shared_ptr<PLMBinderDocument>& item)>;
    void setNewPlumenerLinkSheetPresenter(NewPlumenerLinkSheetPresenter presenter)
    {
        m_newPlumenerLinkSheetPresenter = std::move(presenter);
    }
    const NewPlumenerLinkSheetPresenter& newPlumenerLinkSheetPresenter() const
    {
        return m_newPlumenerLinkSheetPresenter;
    }
    // The project's one document-link sheet and clipping sheet, made on first use.
    PLMNewPlumenerLinkSheetController& newPlumenerLinkSheetController();
    PLMNewClippingSheetController& newClippingSheetController();
    // The object that keeps the project's sheets, made by the window's maker on first use; null without one.
    PLMProjectSheetsPort* projectSheets() override;
    PLMProjectSheetsPort* projectSheetsIfMade() const { return m_projectSheets.get(); }
    PLMProjectSheetsPort& projectSheetsOfWindow();

    // While the document goes: the statistics windows first, then the quick reference panels and the keywords
    // and bookmarks services, while the project they show is whole.
    void closeStatisticsWindows();
    void closePanels();

private:
    PLMProjectPort& m_project;
    Hooks m_hooks;
    NewPlumenerLinkSheetPresenter m_newPlumenerLinkSheetPresenter;
    // The compile window and the sheets that make items from selected text, made on first use.
    std::unique_ptr<PLMProjectSheetsPort> m_projectSheets;
    std::unique_ptr<PLMProjectCommands> m_projectCommands;
    std::unique_ptr<PLMDocumentKeywords> m_keywordsServices;
    std::unique_ptr<PLMDocumentBookmarks> m_bookmarksServices;
    // Goes before the panels: its window shows the project's texts.
    std::unique_ptr<PLMCompositionMode> m_compositionMode;
    // Last: it goes first, while the project it counts still stands.
    std::unique_ptr<PLMStatisticsWindowsPort> m_statisticsWindows;
};
