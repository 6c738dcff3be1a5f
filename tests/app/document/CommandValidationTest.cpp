// The project document's command validation over snapshots of the windows' state: the composition-mode and
// compile-sheet blocks, check marks, show/hide titles and the enabling rules; and the document's routing of
// its commands (its own toggles, unknown commands to the platform document's validation).

#include "DocumentTestSupport.h"

#include "app/document/PLMProjectCommandValidation.h"
#include "app/shell/PLMMainMenu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"

#include <functional>
#include <optional>

namespace commandvalidationtest {

using CommandState = PLMProjectCommandState;
using FirstResponderAt = PLMCommandFirstResponder;

// One row of the rule table. The row names a command, bends the base snapshot through change, and
// states what validate must return and what it must leave in the menu item. Fields after enabled
// have defaults, so a row stops at the last one it cares about.
struct RuleCase {
    const char* name;
    platform::CommandId action;
    // May be empty, written {} in a row, which tests the command against the untouched base
    // snapshot. The loop has to check for that, because calling an empty std::function throws.
    std::function<void(CommandState&)> change;
    // Empty: the platform document's validation answers.
    std::optional<bool> enabled;
    // Copied into the menu item before validation, so a rule that serves several menu entries can
    // tell them apart. The splitting rows use it: 1 asks for the selection as title, 0 for a plain
    // split.
    qint64 tag = 0;
    // Empty means the rule must not touch the item's check mark, which is a different expectation
    // from Off. The loop can tell the two apart because it presets the mark to Mixed.
    std::optional<platform::ControlState> mark = std::nullopt;
    // Null means the rule must leave the title empty, so a row without a title also proves that
    // the command isn't renamed by accident.
    const char* title = nullptr;
};

} // namespace commandvalidationtest

// Each row starts from its own copy of the text view snapshot, so the rows are independent and can
// be reordered or removed freely. A row should change just the fields its rule depends on; then a
// failure points at one condition.
TEST(ProjectCommandValidation, TheRulesOverSnapshotsOfTheWindows)
{
    using namespace commandvalidationtest;
    constexpr qint64 text = PLMBinderDocument::TextType;
    constexpr qint64 folder = PLMBinderDocument::FolderType;
    constexpr qint64 image = PLMBinderDocument::ImageType;
    const auto on = platform::ControlState::On;
    const auto off = platform::ControlState::Off;
    // Gives the snapshot a second, visible editor. Without a split type the supporting editor's
    // fields describe a hidden editor and must not enable anything, which the rows with a "hidden"
    // editor check by leaving this out.
    const auto split = [](CommandState& s) { s.splitType = 1; };
    // The values follow the order of RuleCase: name, command, change, enabled, tag, mark, title.
    // Many rows come in pairs that differ in one field, such as 500 against 501 characters, so
    // that both sides of a condition are held. Keep both halves when changing a rule.
    const RuleCase cases[] = {
        // The composition window's block and the compile sheet's.
        {"compile from a panel over composition mode", platform::CommandId {u"orderFrontCompileDraftSheet"},
            [](CommandState& s) { s.compositionModeVisible = true, s.keyWindowIsProjectWindow = false; }, false},
        {"compile with the project window key in composition mode",
            platform::CommandId {u"orderFrontCompileDraftSheet"},
            [](CommandState& s) { s.compositionModeVisible = true; }, true},
        {"compile with a sheet on the project window", platform::CommandId {u"orderFrontCompileDraftSheet"},
            [](CommandState& s) { s.sheetAttachedToProjectWindow = true; }, false},
        {"insert the date in the compile sheet's text", platform::CommandId {u"insertCurrentDate"},
            [](CommandState& s) { s.compileSheetVisible = true; }, true},
        {"print while the compile sheet shows", platform::CommandId {u"printDocument"},
            [](CommandState& s) { s.compileSheetVisible = true; }, false},
        {"print", platform::CommandId {u"printDocument"}, {}, true},
        {"print in composition mode", platform::CommandId {u"printCurrentDocument"},
            [](CommandState& s) { s.compositionModeVisible = true; }, false},
        // Check marks.
        {"smart quotes in a script-mode writing view", platform::CommandId {u"toggleSmartQuotesForDocument"},
            [](CommandState& s) {
                // Enabling and marking are separate answers here. The script-mode preference
                // disables the command, yet the mark still shows the document's own setting, so
                // smartQuotes set to true must give a disabled item that is checked.
                s.smartQuotes = true, s.textViewIsInScriptMode = true, s.disableSmartQuotesInScriptMode = true;
            },
            false, 0, on},
        {"smart quotes in script mode without the preference", platform::CommandId {u"toggleSmartQuotesForDocument"},
            [](CommandState& s) { s.textViewIsInScriptMode = true; }, true, 0, off},
        {"smart dashes in a script-mode writing view", platform::CommandId {u"toggleSmartDashesForDocument"},
            [](CommandState& s) { s.textViewIsInScriptMode = true, s.disableSmartDashesInScriptMode = true; }, false, 0,
            off},
        {"spelling", platform::CommandId {u"toggleContinuousSpellCheckingForDocument"},
            [](CommandState& s) { s.continuousSpellChecking = true; }, true, 0, on},
        {"group titles while titles are hidden", platform::CommandId {u"togglePlumeningsTitlesForGroupsOnly"},
            [](CommandState& s) { s.plumeningsTitlesForGroupsOnly = true; }, false, 0, on},
        {"subdocument counts while the binder shows a collection",
            platform::CommandId {u"toggleShowsBinderSubdocumentsCount"},
            [](CommandState& s) { s.showingSearchOrCollection = true, s.showsBinderSubdocumentsCount = true; }, false,
            0, on},
        {"footnote prompt while the numbers are shown",
            platform::CommandId {u"toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering"},
            [](CommandState& s) { s.showsInspectorFootnoteNumbering = true; }, true, 0, off},
        // Titles.
        {"invisibles shown", platform::CommandId {u"toggleShowsInvisibles"},
            [](CommandState& s) { s.showsInvisibles = true; }, true, 0, std::nullopt, "Hide Invisibles"},
        {"invisibles hidden", platform::CommandId {u"toggleShowsInvisibles"}, {}, true, 0, std::nullopt,
            "Show Invisibles"},
        {"markup hidden", platform::CommandId {u"toggleHidesMarkup"}, [](CommandState& s) { s.hidesMarkup = true; },
            true, 0, std::nullopt, "Show Markup"},
        {"footnote numbers shown", platform::CommandId {u"toggleShowsInspectorFootnoteNumbering"},
            [](CommandState& s) { s.showsInspectorFootnoteNumbering = true; }, true, 0, std::nullopt,
            "Hide Compiled Footnote Numbers in Inspector"},
        {"bookmarks would be hidden", platform::CommandId {u"showProjectBookmarks"},
            [](CommandState& s) { s.bookmarksCommandWillHideBookmarks = true; }, std::nullopt, 0, std::nullopt,
            "Hide Project Bookmarks"},
        {"a favourite project", platform::CommandId {u"toggleProjectAsFavorite"},
            [](CommandState& s) { s.projectIsInFavorites = true; }, std::nullopt, 0, std::nullopt,
            "Remove Project from Favorites"},
        // Corkboards: grid or freeform, in the main or the supporting editor.
        {"snapping with two grid corkboards", platform::CommandId {u"toggleCorkboardSnapsToGrid"},
            [](CommandState& s) { s.splitType = 1, s.mainEditor.viewMode = 2, s.supportingEditor.viewMode = 2; }, false,
            0, off},
        {"snapping with a freeform corkboard beside", platform::CommandId {u"toggleCorkboardSnapsToGrid"},
            [](CommandState& s) {
                // One freeform corkboard in either visible editor is enough to enable snapping.
                // The main editor stays on a grid here, so the answer has to come from the
                // supporting one. The mark then follows corkboardSnapsToGrid.
                s.splitType = 1, s.mainEditor.viewMode = 2, s.supportingEditor.viewMode = 2,
                s.supportingEditor.corkboardIsFreeform = true, s.corkboardSnapsToGrid = true;
            },
            true, 0, on},
        {"a freeform corkboard in the hidden supporting editor", platform::CommandId {u"toggleCorkboardSnapsToGrid"},
            [](CommandState& s) { s.supportingEditor.viewMode = 2, s.supportingEditor.corkboardIsFreeform = true; },
            false, 0, off},
        {"card numbers restart while numbers are off",
            platform::CommandId {u"toggleCorkboardCardNumbersRestartAtSections"},
            [](CommandState& s) { s.mainEditor.viewMode = 2; }, false},
        {"card numbers restart while numbers are on",
            platform::CommandId {u"toggleCorkboardCardNumbersRestartAtSections"},
            [](CommandState& s) { s.mainEditor.viewMode = 2, s.showCardNumbersInCorkboards = true; }, true},
        {"labels without a corkboard", platform::CommandId {u"toggleShowLabelsInCorkboards"}, {}, false},
        // Splitting, with the selection as title (tag 1).
        {"split at an empty selection as title", platform::CommandId {u"splitTextDocument"},
            [](CommandState& s) { s.mainEditor.canSplitUsingSelectionAsTitle = true; }, false, 1},
        {"split with 501 characters as title", platform::CommandId {u"splitTextDocument"},
            [](CommandState& s) { s.mainEditor.canSplitUsingSelectionAsTitle = true, s.selectionLength = 501; }, false,
            1},
        {"split with 500 characters as title", platform::CommandId {u"splitTextDocument"},
            [](CommandState& s) { s.mainEditor.canSplitUsingSelectionAsTitle = true, s.selectionLength = 500; },
            std::nullopt, 1},
        {"split where the supporting editor has the focus", platform::CommandId {u"splitTextDocument"},
            [](CommandState& s) { s.splitType = 1, s.supportingEditorIsFocused = true, s.mainEditor.canSplit = true; },
            false},
        {"split from a view outside the windows", platform::CommandId {u"splitTextDocument"},
            [](CommandState& s) {
                // The main editor could split, so the refusal can come only from the focus lying
                // outside the project's and composition window's content.
                s.mainEditor.canSplit = true, s.firstResponderInProjectOrCompositionContent = false;
            },
            false},
        // Selections in the binder, the trash and the draft.
        {"merge one item", platform::CommandId {u"mergeSelectedBinderDocuments"},
            [=](CommandState& s) { s.currentSelectionTypes = {text}; }, false},
        {"merge a text and an image", platform::CommandId {u"mergeSelectedBinderDocuments"},
            [=](CommandState& s) {
                // Two items would be enough to merge, as the next row shows with a folder; the
                // image type is what refuses this selection.
                s.currentSelectionTypes = {text, image};
            },
            false},
        {"merge a text and a folder", platform::CommandId {u"mergeSelectedBinderDocuments"},
            [=](CommandState& s) {
                // The list holds one type for each selected item, so its length also tells the
                // rule how many items are selected. Together with the single-item row above, this
                // fixes the lower limit at two.
                s.currentSelectionTypes = {text, folder};
            },
            true},
        {"import aliases into the draft", platform::CommandId {u"importResearchFilesAsAliases"},
            [](CommandState& s) { s.binderSelectionCount = 1, s.firstBinderSelectionIsInDraft = true; }, false},
        {"import aliases with nothing selected", platform::CommandId {u"importResearchFilesAsAliases"}, {}, true},
        {"import files into the draft", platform::CommandId {u"importFiles"},
            [](CommandState& s) { s.binderSelectionCount = 1, s.firstBinderSelectionIsInDraft = true; }, true},
        {"import files into the trash", platform::CommandId {u"importFiles"},
            [](CommandState& s) { s.binderSelectionCount = 2, s.binderSelectionHasTrashedItem = true; }, false},
        {"import while search results show", platform::CommandId {u"importFiles"},
            [](CommandState& s) { s.showingSearchOrCollection = true; }, false},
        // Composition mode.
        {"composition mode from several binder items with a text",
            platform::CommandId {u"toggleFullScreenCompositionMode"},
            [](CommandState& s) {
                // With the focus in the source list, its selection decides instead of the editor.
                // canGoFullScreen is not set in this row, so the text type among the selected
                // items is what enables the command.
                s.firstResponder = FirstResponderAt::SourceList, s.sourceListSelectionCount = 2,
                s.sourceListSelectionHasTextType = true;
            },
            true},
        {"composition mode from several binder items without text",
            platform::CommandId {u"toggleFullScreenCompositionMode"},
            [](CommandState& s) {
                // The reverse of the row before: the main editor could go full screen, but that
                // must not count while the source list has the focus and several items without a
                // text are selected.
                s.firstResponder = FirstResponderAt::SourceList, s.sourceListSelectionCount = 2,
                s.mainEditor.canGoFullScreen = true;
            },
            false},
        {"composition mode from the editor", platform::CommandId {u"toggleFullScreenCompositionMode"},
            [](CommandState& s) { s.mainEditor.canGoFullScreen = true; }, true},
        {"leaving composition mode", platform::CommandId {u"toggleFullScreenCompositionMode"},
            [](CommandState& s) { s.compositionModeVisible = true, s.sheetAttachedToProjectWindow = true; }, true},
        // Text insertion, in a joined text and beside a media player.
        {"insert into a joined text where it may not be edited", platform::CommandId {u"insertDraftWordCount"},
            [](CommandState& s) { s.joinedTextSelectionIsEditable = false; }, false},
        {"insert into a joined text where it may be edited", platform::CommandId {u"insertDraftWordCount"},
            [](CommandState& s) { s.joinedTextSelectionIsEditable = true; }, true},
        {"insert into a read-only text", platform::CommandId {u"insertCurrentDate"},
            [](CommandState& s) { s.textViewIsEditable = false; }, false},
        {"time stamp with a player in the other editor", platform::CommandId {u"insertMediaFileTimeStamp"},
            [=](CommandState& s) { split(s), s.supportingEditor.showsMediaPlayer = true; }, true},
        {"time stamp with a player in the hidden editor", platform::CommandId {u"insertMediaFileTimeStamp"},
            [](CommandState& s) { s.supportingEditor.showsMediaPlayer = true; }, false},
        // Selected text.
        {"auto-complete a selection across lines", platform::CommandId {u"addSelectedTextToAutoCompleteList"},
            [](CommandState& s) { s.selectionLength = 12, s.selectionHasLineBreak = true; }, false},
        {"auto-complete a word", platform::CommandId {u"addSelectedTextToAutoCompleteList"},
            [](CommandState& s) { s.selectionLength = 4; }, true},
        {"icons from a view outside the editor", platform::CommandId {u"addCustomIconForSelectedBinderDocument"},
            [](CommandState& s) { s.iconSelectionIsEmpty = false, s.firstResponderInEditorOrSourceList = false; },
            false},
        {"an unknown command", platform::CommandId {u"revertDocumentToSaved"}, {}, std::nullopt},
    };
    // Validation gets a plain snapshot and a plain menu item, so no window, document or menu is
    // needed to run the rows.
    for (const RuleCase& c : cases) {
        // Adds the row's name to a failure message. The expectations below sit on the same lines
        // for all rows, so without it a failure would not say which row it belongs to.
        SCOPED_TRACE(c.name);
        // Built anew for each row, since change writes into it and a leftover value would leak
        // into the rows that follow.
        CommandState state = documenttest::textViewCommandState();
        if (c.change)
            c.change(state);
        // Also new for each row: validate writes the mark and title into it, and the checks below
        // read what was left there.
        platform::MenuItemState item;
        item.tag = c.tag;
        // Mixed serves as a sentinel, as no row expects it as a mark. A rule that sets Off is
        // thereby told apart from a rule that sets nothing, which a preset of Off would hide.
        item.state = platform::ControlState::Mixed;
        // Both sides are optionals, so an empty answer and a false one are different results:
        // empty passes the question on to the platform document, while false disables the command
        // outright.
        EXPECT_EQ(PLMProjectCommandValidation::rulesFor(c.action).validate(state, item), c.enabled);
        // A row without a mark expects the sentinel back. For example, "print" gives no mark and
        // must leave Mixed, while "labels without a corkboard" must be disabled and leave it too.
        EXPECT_EQ(item.state, c.mark.value_or(platform::ControlState::Mixed));
        EXPECT_EQ(item.title, c.title ? QString::fromLatin1(c.title) : QString());
    }
}

// The document reads a selection only for the commands whose rules read it: every other command of the main
// menu must answer alike whatever that selection holds.
TEST(ProjectCommandValidation, OnlyTheCommandsThatReadASelectionDependOnIt)
{
    using namespace commandvalidationtest;
    using Selection = PLMProjectCommandValidation::Selection;
    // Pairs each selection flag with a function that fills the fields belonging to it. A new
    // selection flag needs an entry here, or the test will not notice commands that read it
    // without declaring it; a new field belongs in the function of its flag.
    const std::pair<Selection, std::function<void(CommandState&)>> fills[] = {
        {Selection::CurrentSelection,
            [](CommandState& s) {
                // A text and a folder can be merged, as the rule table shows, so this value would
                // change the answer of a rule that read the selection without saying so.
                s.currentSelectionTypes = {PLMBinderDocument::TextType, PLMBinderDocument::FolderType};
            }},
        {Selection::BinderOrSearchSelection,
            [](CommandState& s) {
                // The values are picked to matter to rules: a trashed item refuses an import, and
                // a first item in the draft refuses importing aliases. A selection that no rule
                // reacts to would let an undeclared read pass.
                s.binderSelectionCount = 2, s.binderSelectionHasTrashedItem = true;
                s.firstBinderSelectionIsInDraft = true, s.sourceListSelectionCount = 2;
                s.sourceListSelectionHasTextType = true;
            }},
        {Selection::IconSelection, [](CommandState& s) { s.iconSelectionIsEmpty = false; }},
        {Selection::ExportSelection, [](CommandState& s) { s.exportSelectionIsEmpty = false; }},
    };
    // Some rules look at a selection only while the source list has the focus, such as composition
    // mode with several items. This second base lets them reach that branch; the text view base
    // alone would miss it.
    CommandState sourceList = documenttest::textViewCommandState();
    sourceList.firstResponder = FirstResponderAt::SourceList;
    // The default-constructed state is the third base, so the rules are also tried without
    // anything the text view helper sets up.
    const CommandState bases[] = {documenttest::textViewCommandState(), sourceList, CommandState()};
    PLMMainMenu menu;
    // These two are listed by hand and so are tested whatever the menu contains. A command that
    // appears twice, here and in the menu, is merely checked twice.
    QList<platform::CommandId> actions {
        platform::CommandId {u"toggleFullScreenCompositionMode"}, platform::CommandId {u"exportFiles"}};
    for (const platform::MenuItem* entry : menu.allItems())
        actions.append(entry->actionName());
    for (const platform::CommandId& action : actions) {
        const PLMProjectCommandValidation::Rules rules = PLMProjectCommandValidation::rulesFor(action);
        // A set of Selection bits that the command's rules declare as read. The document relies on
        // this declaration to decide which selections to gather, so a missing bit would have the
        // rules judge by an unfilled field.
        const unsigned read = rules.needs.selections;
        for (const auto& [selection, fill] : fills) {
            // A declared selection may change the answer, so there is nothing to compare. Only the
            // undeclared ones have to be without effect.
            if (read & selection)
                continue;
            for (const CommandState& base : bases) {
                // A copy, because the same base is used again for the remaining selections and
                // commands.
                CommandState filled = base;
                fill(filled);
                // Both items start out equal, so a rule that leaves the mark or title alone
                // compares equal below, and a difference can come only from the filled selection.
                platform::MenuItemState plain;
                platform::MenuItemState withSelection;
                // Compares the optional answers, so a command that goes from passing the question
                // on to answering false counts as a difference as well.
                EXPECT_EQ(rules.validate(base, plain), rules.validate(filled, withSelection))
                    << action.name().toStdString() << " reads selection " << selection;
                // The answer alone is not enough: a rule could return the same result and still
                // derive the mark or the title from a selection it didn't declare.
                EXPECT_EQ(plain.state, withSelection.state) << action.name().toStdString();
                EXPECT_EQ(plain.title, withSelection.title) << action.name().toStdString();
            }
        }
    }
}

// Runs against an opened project, because the routing of commands and the toggling of options
// belong to the document and not to the rules.
class CommandValidation : public OpenedProjectTest { };

// Follows one option through the whole circle: validation reads it, running the command changes
// it, and the next validation shows the new value.
TEST_F(CommandValidation, TheDocumentRunsItsOptionsAndLeavesOtherCommandsToThePlatform)
{
    using namespace commandvalidationtest;
    CommandState snapshot = documenttest::textViewCommandState();
    // The provider stands in for the windows' state. It holds a reference to the local snapshot,
    // so later changes to snapshot show up in the next validation, and so it must not be called
    // after this test body ends. Further down it is replaced by null.
    document->menuCommands().setCommandStateProvider(
        [&snapshot, this](const PLMProjectCommandNeeds&, const platform::MenuItemState&) {
            CommandState state = snapshot;
            // Taken from the document at each call and not from the snapshot. Otherwise the mark
            // would stay the same after the command runs, and the check of the toggled mark would
            // fail.
            state.corkboardSnapsToGrid = document->corkboardSnapsToGrid();
            state.showsInvisibles = document->showsInvisibles();
            return state;
        });
    const platform::CommandId& snap = platform::CommandId {u"toggleCorkboardSnapsToGrid"};
    // Asserted and not merely expected: if the document didn't answer this command, the checks
    // that follow would test some other path.
    ASSERT_TRUE(document->answersCommand(snap));
    platform::MenuItemState item;
    // The base snapshot shows no freeform corkboard, so there is nothing to snap. The two
    // assignments that follow supply exactly that and turn the same question to true.
    EXPECT_FALSE(document->commandEnabled(snap, item));
    snapshot.mainEditor.viewMode = 2;
    snapshot.mainEditor.corkboardIsFreeform = true;
    // Remembered instead of assumed, so the test holds whichever value a project starts with; the
    // later checks ask for the opposite of it.
    const bool snapping = document->corkboardSnapsToGrid();
    EXPECT_TRUE(document->commandEnabled(snap, item));
    EXPECT_EQ(item.state, snapping ? platform::ControlState::On : platform::ControlState::Off);
    // Runs with a null sender, so the toggle has to work from the document's own value and not
    // from a menu item's mark.
    document->runCommand(snap, nullptr);
    EXPECT_NE(document->corkboardSnapsToGrid(), snapping);
    EXPECT_TRUE(document->commandEnabled(snap, item));
    EXPECT_EQ(item.state, snapping ? platform::ControlState::Off : platform::ControlState::On);

    // The project answers no Revert to Saved, and an unchanged project has nothing to revert to.
    document->setHasChanges(false);
    EXPECT_FALSE(document->answersCommand(platform::command::revertDocumentToSaved));
    EXPECT_FALSE(document->canRevertDocumentToSaved());
    // The compile sheet blocks the document's other commands too.
    snapshot.compileSheetVisible = true;
    // The same command is accepted a few steps later, once the sheet is gone, which shows that the
    // sheet alone caused the refusal.
    EXPECT_FALSE(document->commandEnabled(platform::CommandId {u"backupProjectTo"}, item));
    EXPECT_FALSE(document->commandEnabled(platform::CommandId {u"showProjectSettings"}, item));
    snapshot.compileSheetVisible = false;
    EXPECT_TRUE(document->commandEnabled(platform::CommandId {u"backupProjectTo"}, item));

    // Without a window the live snapshot still answers: the project's options are always enabled.
    document->menuCommands().setCommandStateProvider(nullptr);
    // A new item, since the one used above still carries the mark from the corkboard command.
    platform::MenuItemState spelling;
    EXPECT_TRUE(document->commandEnabled(platform::CommandId {u"toggleContinuousSpellCheckingForDocument"}, spelling));
    EXPECT_EQ(spelling.state,
        document->isContinuousSpellCheckingEnabled() ? platform::ControlState::On : platform::ControlState::Off);
    // The rules leave the enabling of this command to the platform document, as its row in the
    // table shows, but they still set the title. The true answer therefore covers the fallback and
    // the title the rules' part.
    platform::MenuItemState bookmarks;
    EXPECT_TRUE(document->commandEnabled(platform::CommandId {u"showProjectBookmarks"}, bookmarks));
    EXPECT_EQ(bookmarks.title, QStringLiteral("Show Project Bookmarks"));
}
