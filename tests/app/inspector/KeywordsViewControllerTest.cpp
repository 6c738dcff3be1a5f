/*
 * Tests the keyword view and its panel as a user meets them: revealing a keyword, copying,
 * colouring, sorting after a question, and the panel's title, frame name and closing. A view
 * controller gets its project through setMainDocument before any command, a panel in its
 * constructor. Commands are called directly or triggered from the action menu, and their effects
 * are read from the project's roots, the clipboard, the posted notifications and the beep count.
 */
#include "KeywordsTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/inspector/PLMKeywordsViewController.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/foundation/PropertyList.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

namespace {

bool expanded(PLMKeywordsViewController& controller, const PLMKeywordPointer& keyword)
{
    return controller.outlineView()->isItemExpanded(JXOutlineController::itemOfNode(keyword));
}

} // namespace

TEST(KeywordsView, RevealExpandsOnlyTheAncestors)
{
    FakeKeywordsProject project;
    // Deep and Other each have a child, so both could be expanded. Without children, finding them
    // closed would prove nothing.
    const PLMKeywordPointer deep = makeKeyword(QStringLiteral("Deep"), 3, {makeKeyword(QStringLiteral("Below"), 4)});
    const PLMKeywordPointer middle = makeKeyword(QStringLiteral("Middle"), 2, {deep});
    const PLMKeywordPointer top = makeKeyword(QStringLiteral("Top"), 1, {middle});
    const PLMKeywordPointer other = makeKeyword(QStringLiteral("Other"), 5, {makeKeyword(QStringLiteral("O1"), 6)});
    project.roots = {other, top};
    PLMKeywordsViewController controller;
    controller.setMainDocument(&project);

    // The path is Top, Middle, Deep: the first two open so that Deep has a row to select, and Deep
    // itself stays closed.
    controller.revealKeywordWithID(3);
    EXPECT_TRUE(expanded(controller, top));
    EXPECT_TRUE(expanded(controller, middle));
    EXPECT_FALSE(expanded(controller, deep));
    EXPECT_FALSE(expanded(controller, other));
    ASSERT_EQ(controller.outlineController().selectedKeywords().size(), 1);
    EXPECT_EQ(controller.outlineController().selectedKeywords().first(), deep);

    BeepCounter beeps;
    controller.revealKeywordWithID(99);
    EXPECT_EQ(beeps.beeps, 1);
}

TEST(KeywordsView, CopyColourAndSort)
{
    FakeKeywordsProject project;
    project.roots = {makeKeyword(QStringLiteral("Beta"), 7), makeKeyword(QStringLiteral("Alpha"), 8)};
    PLMKeywordsViewController controller;
    controller.setMainDocument(&project);
    {
        // Copying with nothing selected beeps.
        BeepCounter beeps;
        controller.copy();
        EXPECT_EQ(beeps.beeps, 1);
    }
    controller.outlineController().selectItems({project.roots.at(0), project.roots.at(1)});
    controller.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    // The copy keeps the order of the tree, Beta before Alpha, and does not sort. The identifiers
    // in the payload follow the same order.
    EXPECT_EQ(copied->text(), QStringLiteral("Beta, Alpha"));
    // The optional is empty when the data cannot be read, so it is asserted before it is used.
    const std::optional<QVariant> payload
        = platform::readPropertyList(copied->data(PLMPasteboardTypeKeywordsCopyPaste));
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->toMap().value(QStringLiteral("KeywordIDs")).toList(), (QVariantList {7, 8}));
    EXPECT_EQ(payload->toMap().value(QStringLiteral("ProjectID")).toString(), project.identifier);

    PostRecorder updated(PLMProjectKeywordsWereUpdatedNotification, project.notificationObject());
    controller.changeColor(QColor(1, 2, 3));
    EXPECT_EQ(project.roots.at(0)->color(), QColor(1, 2, 3));
    // Two keywords are selected, yet the change is posted once and not once for each.
    EXPECT_EQ(updated.count(), 1);

    {
        // Sorting asks first, and the second button leaves the order alone. The argument 0 sorts
        // ascending, as the confirmed call below shows by bringing Alpha to the front.
        AlertAnswers cancel(platform::AlertSecondButtonReturn);
        controller.sortSelectedItems(0);
    }
    EXPECT_EQ(project.roots.at(0)->title(), QStringLiteral("Beta"));
    {
        AlertAnswers ok(platform::AlertFirstButtonReturn);
        controller.sortSelectedItems(0);
    }
    EXPECT_EQ(project.roots.at(0)->title(), QStringLiteral("Alpha"));
    // The action menu's Sort Descending sends the command with its tag.
    ASSERT_TRUE(controller.actionMenu());
    // Takes the entry by position, so the text is asserted first: a new last entry would stop the
    // test here instead of triggering some other command.
    QAction* descending = controller.actionMenu()->actions().last();
    ASSERT_EQ(descending->text(), QStringLiteral("Sort Descending"));
    {
        AlertAnswers ok(platform::AlertFirstButtonReturn);
        descending->trigger();
    }
    EXPECT_EQ(project.roots.at(0)->title(), QStringLiteral("Beta"));

    // Sort is offered only with keywords.
    FakeKeywordsProject empty;
    PLMKeywordsViewController emptyController;
    emptyController.setMainDocument(&empty);
    platform::MenuItemState state;
    EXPECT_FALSE(emptyController.commandEnabled(jxcommand::sortSelectedItems, state));
    EXPECT_TRUE(controller.commandEnabled(jxcommand::sortSelectedItems, state));
}

TEST(KeywordsView, PanelTitleAndFrameNamePerProject)
{
    // The file extension is dropped from the title, while the frame name below keeps the whole
    // file name.
    EXPECT_EQ(PLMKeywordsPanelController::windowTitleForDocumentDisplayName(QStringLiteral("My Novel.plum")),
        QStringLiteral("My Novel Keywords"));
    FakeKeywordsProject project;
    PLMKeywordsPanelController panel(project);
    EXPECT_EQ(panel.frameAutosaveName(), QStringLiteral("Novel.plum.keywordsPanelFrame"));
    EXPECT_EQ(panel.window()->windowTitle(), QStringLiteral("Novel Keywords"));
    // Building the panel does not show it; that takes showPanel.
    EXPECT_FALSE(panel.isVisible());
    panel.showPanel();
    EXPECT_TRUE(panel.isVisible());
    // Closing the project closes its panel only.
    FakeKeywordsProject other;
    // Both projects report the same file name, so title and frame name cannot tell the panels
    // apart. What does is the notification object with which the closing is posted.
    PLMKeywordsPanelController otherPanel(other);
    otherPanel.showPanel();
    platform::NotificationCenter::defaultCenter().post(
        PLMBinderDocumentWillCloseNotification, project.notificationObject());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(otherPanel.isVisible());
}
