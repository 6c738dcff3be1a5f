// Composition mode opens on the documents the project window's focus chooses.

#include "WindowTestSupport.h"

#include "app/document/PLMCompositionModeEntry.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMDocumentViewController.h"
#include "platform/appkit/Beep.h"

class CompositionModeEntryWindowTest : public ProjectWindowTest { };

TEST_F(CompositionModeEntryWindowTest, TheBinderSelectionOrTheEditorsDocumentsAreComposed)
{
    openWindow();
    std::optional<PLMCompositionModeEntry> entered;
    bool showing = false;
    int left = 0;
    PLMProjectWindowMakers& makers = PLMProjectObjectsPort::of(*document).projectCommands().windowMakers();
    makers.enterCompositionMode = [&](PLMProjectPort&, const PLMCompositionModeEntry& entry) {
        entered = entry;
        showing = true;
    };
    makers.leaveCompositionMode = [&](PLMProjectPort&) {
        ++left;
        showing = false;
    };
    makers.compositionModeShowing = [&](PLMProjectPort&) { return showing; };

    // Several items selected in the binder, with the focus there.
    binder().setFocus();
    selectInBinder({QStringLiteral("s2"), QStringLiteral("s3")});
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    ASSERT_TRUE(waitUntil([&] { return editor->binderDocuments().size() == 2; }));
    binder().setFocus();
    QApplication::processEvents();
    document->runCommand(platform::CommandId {u"toggleFullScreenCompositionMode"}, nullptr);
    ASSERT_TRUE(entered.has_value());
    EXPECT_TRUE(entered->fromSidebar);
    EXPECT_EQ(titlesOf(entered->documents).first(), QStringLiteral("s2"));
    // The binder's focus stays where it was.
    EXPECT_TRUE(controller->editors().sourceListHasFirstResponder());

    // Again while it shows: it leaves, whatever is selected.
    document->runCommand(platform::CommandId {u"toggleFullScreenCompositionMode"}, nullptr);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(PLMProjectObjectsPort::of(*document).projectCommands().isFullScreen());

    // One item selected in the binder: the editor's documents.
    entered.reset();
    selectInBinder({QStringLiteral("a")});
    ASSERT_TRUE(waitUntil([&] { return editor->firstBinderDocument() == item(QStringLiteral("a")); }));
    binder().setFocus();
    QApplication::processEvents();
    document->runCommand(platform::CommandId {u"toggleFullScreenCompositionMode"}, nullptr);
    ASSERT_TRUE(entered.has_value());
    EXPECT_FALSE(entered->fromSidebar);
    EXPECT_EQ(titlesOf(entered->documents), QStringList({QStringLiteral("a")}));

    // Without a composition window nothing opens.
    showing = false;
    makers.enterCompositionMode = nullptr;
    int beeps = 0;
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    document->runCommand(platform::CommandId {u"toggleFullScreenCompositionMode"}, nullptr);
    EXPECT_EQ(beeps, 1);
    platform::setBeepHandler(std::move(previous));
}
