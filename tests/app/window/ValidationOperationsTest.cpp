// The named validation operation of each responder that menus and toolbars ask (the project document, its window
// controller, the application delegate, the copyholder, the quick reference view and the keywords view) answers
// as the entry its registry holds for the command: the same enabled state, check mark and title; a command the
// registry does not hold answers as the platform's own validation.

#include "WindowTestSupport.h"

#include "framework/text/JXTextViewCommandIds.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/editor/PLMCopyholderDock.h"
#include "app/commands/PLMInspectorCommandIds.h"
#include "app/inspector/PLMKeywordsViewController.h"
#include "app/itemviews/PLMCopyholderViewController.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/commands/PLMShellCommandIds.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/commands/PLMWindowCommandIds.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "platform/appkit/StandardCommandIds.h"

#include <functional>

namespace {

using Operation = std::function<bool(const platform::CommandId&, platform::MenuItemState&)>;

struct Row {
    const char* responder;
    Operation validate;
    const platform::Responder* registryOwner;
    platform::CommandId command;
    qint64 tag;
    bool enabled;
    platform::ControlState state = platform::ControlState::Off;
};

} // namespace

TEST_F(ProjectWindowTest, EachNamedValidationAnswersAsItsRegistry)
{
    openWindow();
    selectInBinder({QStringLiteral("s1")});
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    pane->setBinderDocuments({item(QStringLiteral("s1"))});
    pane->openDockedQuickReferenceBinderDocument(item(QStringLiteral("s2")));
    ASSERT_TRUE(pane->copyholderDock());
    PLMCopyholderViewController& copyholder = pane->copyholderDock()->viewer();
    ASSERT_EQ(copyholder.binderDocument(), item(QStringLiteral("s2")));
    PLMAppDelegate delegate;
    PLMQuickReferenceViewController quickReference; // showing nothing
    PLMKeywordsViewController keywords; // of no project

    namespace id = plmcommand;
    using platform::ControlState;
    const auto operation = [](auto& responder, auto member) -> Operation {
        return [&responder, member](const platform::CommandId& action, platform::MenuItemState& item) {
            return (responder.*member)(action, item);
        };
    };
    const Operation ofDocument = operation(*document, &PLMMainDocument::validateUserInterfaceItem);
    const Operation ofWindow = operation(*controller, &PLMMainWindowController::validateUserInterfaceItem);
    const Operation ofDelegate = operation(delegate, &PLMAppDelegate::validateMenuItem);
    const Operation ofCopyholder = operation(copyholder, &PLMCopyholderViewController::validateUserInterfaceItem);
    const Operation ofQuickReference
        = operation(quickReference, &PLMQuickReferenceViewController::validateUserInterfaceItem);
    const Operation ofKeywords = operation(keywords, &PLMKeywordsViewController::validateUserInterfaceItem);
    const bool lightEditor = platform::UserDefaults::standard().boolForKey(PLMMainEditorUsesLightAppearanceInDarkMode);

    const Row rows[] = {
        {"document", ofDocument, document.get(), id::backupProjectTo, 0, true},
        {"document", ofDocument, document.get(), id::takeSnapshotsOfSelection, 0, true},
        // No media plays in the editor: no time stamp to insert.
        {"document", ofDocument, document.get(), id::insertMediaFileTimeStamp, 0, false},
        {"window", ofWindow, controller, id::closePlumenerProject, 0, true},
        // Not split: the toggle's item is ticked, the horizontal split's is not; no other editor to go back in.
        {"window", ofWindow, controller, id::changeDocumentSplit, 2002, true, ControlState::On},
        {"window", ofWindow, controller, id::changeDocumentSplit, 2003, true, ControlState::Off},
        {"window", ofWindow, controller, id::navigateOtherDocumentBack, 0, false},
        {"delegate", ofDelegate, &delegate, id::newProjectFromTemplate, 0, true},
        // The test program installs no styles panel.
        {"delegate", ofDelegate, &delegate, id::toggleStylesPanel, 0, false},
        {"delegate", ofDelegate, &delegate, id::changeEditorAppearance, 0, true,
            lightEditor ? ControlState::On : ControlState::Off},
        // The copyholder shows the second of five scenes, a text.
        {"copyholder", ofCopyholder, &copyholder, id::goToNextBinderDocument, 0, true},
        {"copyholder", ofCopyholder, &copyholder, id::goToPreviousBinderDocument, 0, true},
        {"copyholder", ofCopyholder, &copyholder, id::openAsQuickReference, 0, true},
        {"copyholder", ofCopyholder, &copyholder, id::openInQuickLook, 0, false},
        {"copyholder", ofCopyholder, &copyholder, id::changeTextMode, 0, true},
        {"quick reference", ofQuickReference, &quickReference, id::changeTextMode, 0, false},
        {"quick reference", ofQuickReference, &quickReference, id::recapitalizeScript, 0, false},
        {"keywords", ofKeywords, &keywords, id::applySelectedKeywordsToSelectedDocuments, 0, false},
        {"keywords", ofKeywords, &keywords, jxcommand::moveSelectedItemsUp, 0, false},
        {"keywords", ofKeywords, &keywords, jxcommand::expandAll, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.responder) + ": " + row.command.name().toStdString());
        platform::MenuItemState asked;
        asked.tag = row.tag;
        platform::MenuItemState registered = asked;
        const std::optional<bool> entry = row.registryOwner->commands().validate(row.command, registered);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(row.validate(row.command, asked), *entry);
        EXPECT_EQ(*entry, row.enabled);
        EXPECT_EQ(asked.state, registered.state);
        EXPECT_EQ(asked.state, row.state);
        EXPECT_EQ(asked.title, registered.title);
    }

    // Undo is the platform window controller's entry, in the window's registry: nothing to undo yet.
    platform::MenuItemState undo;
    platform::MenuItemState platformUndo;
    const std::optional<bool> platformEntry = controller->commands().validate(platform::command::undo, platformUndo);
    ASSERT_TRUE(platformEntry.has_value());
    EXPECT_EQ(controller->validateUserInterfaceItem(platform::command::undo, undo), *platformEntry);
    EXPECT_FALSE(*platformEntry);
    EXPECT_EQ(undo.title, platformUndo.title);
}
