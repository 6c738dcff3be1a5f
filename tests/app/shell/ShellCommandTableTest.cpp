// The commands of the application, its delegate and the document controller with no project open: each is
// registered once along the responder chain, and the menus' validation through the chain gives the state the
// registry gives.

#include "ShellTestSupport.h"

#include "app/shell/PLMApplication.h"
#include "app/commands/PLMApplicationCommandIds.h"
#include "app/commands/PLMShellCommandIds.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Responder.h"

#include <QSet>

namespace {

// The responders of the chain whose registry holds the command.
std::vector<platform::Responder*> registeredHandlers(
    const std::vector<platform::Responder*>& chain, const platform::CommandId& id)
{
    std::vector<platform::Responder*> holders;
    for (platform::Responder* responder : chain) {
        if (responder->commands().contains(id))
            holders.push_back(responder);
    }
    return holders;
}

} // namespace

class ShellCommandTable : public ShellTest { };

TEST_F(ShellCommandTable, EachApplicationCommandHasOneHandlerAndItsStateWithNoProjectOpen)
{
    auto shell = makeShell();
    shell->launch();
    platform::UserDefaults::standard().setObject(PLMBibliographyManagerName, QString());
    // Nothing recent and no favourites: the clearing commands are off.
    shell->documentController().clearRecentDocuments();
    ASSERT_TRUE(shell->documentController().favoriteProjectURLBookmarks().isEmpty());
    const std::vector<platform::Responder*> chain = platform::ResponderChain::chainFrom(nullptr);
    platform::Responder& application = shell->application();
    platform::Responder& delegate = shell->delegate();
    platform::Responder& controller = shell->documentController();

    struct Row {
        platform::CommandId id;
        platform::Responder* handler;
        bool enabled;
    };
    namespace id = plmcommand;
    const Row rows[] = {
        {id::terminatePlumener, &application, true},
        {platform::CommandId {u"terminate"}, &application, true},
        {platform::CommandId {u"arrangeInFront"}, &application, true},
        // The start panel, the Help menu and the panels; those of other parts wait for their hooks, the styles
        // panel and the backups for a project.
        {id::newProjectFromTemplate, &delegate, true},
        {id::showHelp, &delegate, true},
        {id::openTutorial, &delegate, true},
        {id::resetTutorial, &delegate, false},
        {id::showHelpManual, &delegate, true},
        {id::goToVideoTutorials, &delegate, true},
        {id::goToSupportPage, &delegate, true},
        {id::goToUserForums, &delegate, true},
        {id::goToHomePage, &delegate, true},
        {id::goToPlumenerWebPage, &delegate, true},
        {id::goToReleaseNotesWebPage, &delegate, true},
        {id::visitFacebook, &delegate, true},
        {id::visitTwitter, &delegate, true},
        {id::showNewsletterPanel, &delegate, true},
        {id::showListOfPlaceholderTags, &delegate, true},
        {id::orderFrontAuthorizedPathsPanel, &delegate, true},
        {id::importThemes, &delegate, true},
        {id::backUpAllProjectsNow, &delegate, false},
        {id::toggleScratchPad, &delegate, true},
        {id::openBibliographyManager, &delegate, false},
        {id::revealApplicationSupportFolder, &delegate, true},
        {id::orderFrontStandardAboutPanel, &delegate, false},
        {id::showPreferences, &delegate, false},
        {id::orderFrontLayoutsPanel, &delegate, false},
        {id::showNameGenerator, &delegate, true},
        {id::showQuotations, &delegate, true},
        {id::toggleStylesPanel, &delegate, false},
        {platform::CommandId {u"orderFrontFontForegroundColorPanel"}, &delegate, true},
        {id::changeAppAppearance, &delegate, true},
        {id::changeEditorAppearance, &delegate, true},
        // The document controller's, the platform's among them.
        {id::openFavoriteProject, &controller, true},
        {id::clearProjectFavorites, &controller, false},
        {platform::documentcommand::openDocument, &controller, true},
        {platform::documentcommand::openRecentDocument, &controller, true},
        {platform::documentcommand::clearRecentDocuments, &controller, false},
    };
    QSet<platform::CommandId> listed;
    for (const Row& row : rows) {
        const std::string name = row.id.name().toStdString();
        listed.insert(row.id);
        const std::vector<platform::Responder*> holders = registeredHandlers(chain, row.id);
        ASSERT_EQ(holders.size(), 1u) << name;
        EXPECT_EQ(holders.front(), row.handler) << name;
        EXPECT_EQ(platform::ResponderChain::targetForAction(row.id), row.handler) << name;
        platform::MenuItemState throughChain;
        EXPECT_EQ(platform::ResponderChain::validate(row.id, nullptr, throughChain), row.enabled) << name;
        platform::MenuItemState fromRegistry;
        EXPECT_EQ(row.handler->commands().validate(row.id, fromRegistry), std::optional(row.enabled)) << name;
    }
    // Every command these three register has its row.
    for (platform::Responder* responder : {&application, &delegate, &controller}) {
        for (const platform::CommandId& registered : responder->commands().ids())
            EXPECT_TRUE(listed.contains(registered)) << registered.name().toStdString();
    }
}

// In composition mode the document controller's commands are all off, its own and the platform's.
TEST_F(ShellCommandTable, CompositionModeTurnsEveryDocumentControllerCommandOff)
{
    auto shell = makeShell();
    shell->launch();
    const std::shared_ptr<PLMMainDocument> project = openProject(*shell, makeProject(QStringLiteral("Writing")));
    ASSERT_TRUE(project);
    PLMApplication::setCompositionModeTest([](const PLMProjectPort&) { return true; });
    for (const platform::CommandId& registered : shell->documentController().commands().ids()) {
        platform::MenuItemState item;
        EXPECT_FALSE(platform::ResponderChain::validate(registered, &shell->documentController(), item))
            << registered.name().toStdString();
    }
    PLMApplication::setCompositionModeTest(nullptr);
    platform::MenuItemState item;
    EXPECT_TRUE(platform::ResponderChain::validate(
        platform::documentcommand::openDocument, &shell->documentController(), item));
}
