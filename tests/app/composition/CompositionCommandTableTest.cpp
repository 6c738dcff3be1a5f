// The composition window's commands while it shows two documents: each is registered once along the window's
// responder chain, and validation through the chain gives the state the window's registry gives.
#include "framework/text/JXTextViewCommandIds.h"
#include "framework/foundation/JXCommandIds.h"
#include "tests/app/composition/CompositionTestSupport.h"

#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/commands/PLMCompositionModeCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "platform/appkit/Responder.h"

#include <QApplication>
#include <QSet>
#include <QTest>

class CompositionCommandTable : public CompositionWindowTest { };

TEST_F(CompositionCommandTable, EachCommandHasOneHandlerAndTheRegisteredState)
{
    PLMFullScreenWindowController& mode = showing({"s1", "s2"});
    QWidget* window = mode.compositionWindow();
    ASSERT_TRUE(window);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_EQ(QApplication::activeWindow(), window);
    const std::vector<platform::Responder*> chain
        = platform::ResponderChain::chainFrom(platform::ResponderChain::firstResponderWidget());

    struct Row {
        platform::CommandId id;
        bool enabled;
        // The focused text view answers a few commands itself before the window.
        bool textViewAnswersFirst = false;
    };
    namespace id = plmcommand;
    const Row rows[] = {
        // The strip: at the first of two documents, never moved.
        {id::navigateBack, true},
        {id::navigateForward, false},
        {id::goToPreviousBinderDocument, false},
        {id::goToNextBinderDocument, true},
        {id::showCurrentDocumentsInContext, true},
        {id::goToSelectedDocuments, true},
        {id::toggleTypewriterScrolling, true, true},
        {id::closeFullScreen, true},
        {id::fadeWindowIn, true},
        {id::fadeWindowOut, true},
        // The menus: no page view and no inspector showing.
        {id::toggleFullScreenCompositionMode, true},
        {id::navigateToNextView, false},
        {id::changeTextMode, true},
        {id::toggleLineNumbers, true},
        {id::toggleLineNumbersInFives, false},
        {id::toggleWrapToPage, true},
        {id::toggleTwoUp, false},
        {id::scrollToNextPage, false},
        {id::scrollToPreviousPage, false},
        {id::addNewTextItem, true},
        {id::addNewDefaultItem, true},
        {id::addNewGroupItem, true},
        {jxcommand::zoomIn, true},
        {jxcommand::zoomOut, true},
        {id::scaleTextView, true},
        {jxcommand::sortSelectedItems, false, true},
        {id::toggleInspector, true},
        {id::changeInspectorViewMode, true},
        {id::goToBinderDocument, false},
        {jxcommand::toggleHighlightTextSelection, true},
        {id::revealInBinder, true},
        {id::addToCollection, true},
        {id::openAsQuickReference, true},
        {id::createPlumenerLink, true},
        {id::updatePlumenerLinksToUseTargetTitles, false},
    };
    // The project's script commands, registered to be passed on while the project answers them and the text
    // allows them (the test below).
    QSet<platform::CommandId> listed {id::showScriptElementsPopupMenu, id::changeCurrentScriptElement,
        id::convertFormatOfSelectedDocuments, id::recapitalizeScript};
    for (const Row& row : rows) {
        const std::string name = row.id.name().toStdString();
        listed.insert(row.id);
        platform::Responder* target = platform::ResponderChain::targetForAction(row.id);
        // One registered handler answers: the window's, or the focused text view's own before it.
        int holders = 0;
        int holdersUpToTarget = 0;
        bool reached = false;
        for (platform::Responder* responder : chain) {
            const bool holds = responder->commands().contains(row.id);
            holders += holds ? 1 : 0;
            holdersUpToTarget += holds && !reached ? 1 : 0;
            reached = reached || responder == target;
        }
        if (!row.textViewAnswersFirst)
            EXPECT_EQ(holders, 1) << name;
        EXPECT_LE(holdersUpToTarget, 1) << name;
        EXPECT_TRUE(mode.commands().contains(row.id) || row.textViewAnswersFirst) << name;
        EXPECT_EQ(target == &mode, !row.textViewAnswersFirst) << name;
        platform::MenuItemState throughChain;
        EXPECT_EQ(platform::ResponderChain::validate(row.id, nullptr, throughChain), row.enabled) << name;
        if (row.textViewAnswersFirst)
            continue;
        platform::MenuItemState fromRegistry;
        EXPECT_EQ(mode.commands().validate(row.id, fromRegistry), std::optional(row.enabled)) << name;
    }
    for (const platform::CommandId& registered : mode.commands().ids())
        EXPECT_TRUE(listed.contains(registered)) << registered.name().toStdString();
}

// The project's script commands pass through the window only while its text allows them: plain text takes no
// script element.
TEST_F(CompositionCommandTable, TheProjectsScriptCommandsAreGatedByTheText)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    ASSERT_EQ(mode.textMode(), 0);
    for (const platform::CommandId& gated : {platform::CommandId(plmcommand::showScriptElementsPopupMenu),
             platform::CommandId(plmcommand::changeCurrentScriptElement)}) {
        EXPECT_FALSE(mode.commands().contains(gated)) << gated.name().toStdString();
        platform::MenuItemState item;
        EXPECT_FALSE(mode.commandEnabled(gated, item)) << gated.name().toStdString();
    }
}
