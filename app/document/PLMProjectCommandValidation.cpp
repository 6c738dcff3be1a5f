// The rules by which the project document enables its commands, sets the check marks of the project's
// options and titles its show/hide commands. They apply in order; the first that decides gives the answer.
#include "PLMProjectCommandValidation.h"

#include "app/commands/PLMCompositionModeCommandIds.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/commands/PLMProjectMenuCommandIds.h"

#include "app/binder/PLMBinderDocument.h"
#include "framework/foundation/JXCommandIds.h"
#include "platform/foundation/Localized.h"

#include <QHash>
#include <algorithm>

namespace plmprojectcommandvalidation {

using State = PLMProjectCommandState;

// Returns true whatever the check mark shows, so a rule can end with this call and mean "enabled":
// an option that is off must stay available to be switched on. Rules with their own condition call
// it for the check mark alone and ignore the result.
bool setCheckMark(platform::MenuItemState& item, bool on)
{
    item.state = on ? platform::ControlState::On : platform::ControlState::Off;
    return true;
}

// The title names what choosing the command will do, not the present state, so callers pass the
// title for a true flag first. The keys are looked up here, so the rules hand over the plain
// English literals.
void setTitle(platform::MenuItemState& item, bool first, const char* firstTitle, const char* otherTitle)
{
    item.title = platform::localized(first ? firstTitle : otherTitle);
}

// A bare insertion point has length 0 and does not count. The length is that of the first selected
// range, so later ranges have no say here.
bool textViewHasSelection(const State& state)
{
    return state.firstResponder == PLMCommandFirstResponder::TextView && state.selectionLength > 0;
}

// The caller passes the preference that belongs to its option. The two text view fields mean
// something only for a text view first responder, so that test goes with them; with the focus in
// the binder the option stays available.
bool scriptModeDisables(const State& state, bool disabledInScriptMode)
{
    return disabledInScriptMode && state.firstResponder == PLMCommandFirstResponder::TextView
        && state.textViewIsWritingTextView && state.textViewIsInScriptMode;
}

// Shared by both import rules; the flag adds the condition that the target lies outside the draft.
bool importAllowed(const State& state, bool outsideDraftOnly)
{
    if (!state.binderVisibleInWindowOrSlideOutPanel || state.showingSearchOrCollection)
        return false;
    // With nothing selected there is no item to test for trash or draft, so an import is allowed
    // even with outsideDraftOnly set.
    if (state.binderSelectionCount == 0)
        return true;
    // One trashed item among several is enough to refuse.
    if (state.binderSelectionHasTrashedItem)
        return false;
    // Only the first selected item decides about the draft. If it lies there, outsideDraftOnly
    // true gives false || false and refuses, while outsideDraftOnly false allows the import.
    return !outsideDraftOnly || !state.firstBinderSelectionIsInDraft;
}

// Tag 1 asks for the split that turns the selection into the new title; another tag asks for the
// plain split. The caller passes the menu item's tag, so one command id serves both.
bool splitAllowed(const State& state, qint64 tag)
{
    const bool asTitle = tag == 1;
    if (state.firstResponder != PLMCommandFirstResponder::TextView
        || !state.firstResponderInProjectOrCompositionContent)
        return false;
    // While the composition window shows, its own item is the one to split, so its answers replace
    // those of the focused editor.
    if (state.compositionModeVisible) {
        if (!(asTitle ? state.compositionCanSplitUsingSelectionAsTitle : state.compositionCanSplit))
            return false;
    } else {
        const PLMProjectCommandEditorState& editor = state.focusedEditor();
        if (!(asTitle ? editor.canSplitUsingSelectionAsTitle : editor.canSplit))
            return false;
    }
    // A plain split needs no selection, since an insertion point marks the place. As a title the
    // selection must hold 1 to 500 characters: 500 passes, 0 and 501 refuse.
    return !asTitle || (state.selectionLength >= 1 && state.selectionLength <= 500);
}

// The order matters: an open composition mode is answered first, so that the command which toggles
// it stays available to leave it, even with a sheet on the project window.
bool compositionModeAllowed(const State& state)
{
    if (state.compositionModeVisible)
        return true;
    if (state.sheetAttachedToProjectWindow)
        return false;
    // With several rows selected in a list, one text item among them is enough. A single selected
    // row falls through to the focused editor's answer below.
    if (state.firstResponder == PLMCommandFirstResponder::SourceList && state.sourceListSelectionCount > 1)
        return state.sourceListSelectionHasTextType;
    return state.focusedEditor().canGoFullScreen;
}

// The condition shared by the insertion commands and, as a first step, by the media time stamp.
bool textInsertionAllowed(const State& state)
{
    if (state.firstResponder != PLMCommandFirstResponder::TextView || !state.textViewIsEditable)
        return false;
    // The optional has three cases: empty means no joined text is shown and allows the insertion,
    // true allows it, false refuses it. The emptiness test must come first, because reading an
    // empty optional is undefined.
    return !state.joinedTextSelectionIsEditable || *state.joinedTextSelectionIsEditable;
}

// A time stamp goes into the inspector's notes, or into a text beside a media player in the focused editor's
// pane or the other one.
bool mediaTimeStampInsertionAllowed(const State& state)
{
    if (!textInsertionAllowed(state))
        return false;
    // This flag already includes that a player is shown, so the panes are not asked.
    if (state.inspectorTakesMediaTimeStamp)
        return true;
    // The supporting pane counts only while the editor is split; with splitType 0 its fields are
    // ignored, whatever they hold.
    if (!state.mainEditor.containsFirstResponder
        && !(state.splitType != 0 && state.supportingEditor.containsFirstResponder))
        return false;
    // The same choice as focusedEditor(), made here again because the pane without the focus is
    // needed too.
    const bool supportingFocused = state.supportingEditorIsFocused && state.splitType != 0;
    const PLMProjectCommandEditorState& focused = supportingFocused ? state.supportingEditor : state.mainEditor;
    const PLMProjectCommandEditorState& other = supportingFocused ? state.mainEditor : state.supportingEditor;
    // The player may stand in either pane. With a split, text in the focused pane and a player in
    // the other one allow the stamp; without a split only the focused pane's own player counts.
    return focused.showsMediaPlayer || (state.splitType != 0 && other.showsMediaPlayer);
}

// Needs two or more items, all of them texts or folders; one item of another type refuses. The
// size test also covers the empty list, for which all_of alone would answer true.
bool mergeAllowed(const State& state)
{
    return state.currentSelectionTypes.size() >= 2
        && std::all_of(state.currentSelectionTypes.cbegin(), state.currentSelectionTypes.cend(),
            [](qint64 type) { return type == PLMBinderDocument::TextType || type == PLMBinderDocument::FolderType; });
}

using Answer = std::optional<bool>;
using Rule = PLMProjectCommandValidation::Rules::Rule;

// Accepts a corkboard of either kind in either visible pane. It sets no check mark, so the item
// parameter stays unnamed.
Answer corkboardShowing(const State& state, platform::MenuItemState&)
{
    return state.isCorkboardShowing(false);
}

// canTakeSnapshots is worked out only for entries that carry SnapshotsAnswer. An entry that uses
// this rule without the flag would read the default false and stay disabled.
Answer snapshotsAllowed(const State& state, platform::MenuItemState&)
{
    return state.canTakeSnapshots;
}

// canPrint may be empty, and calling an empty std::function throws, so it is tested before the
// call. It stands last because asking it makes a print source; while composition mode shows it is
// not asked at all.
Answer printAllowed(const State& state, platform::MenuItemState&)
{
    return !state.compositionModeVisible && state.canPrint && state.canPrint();
}

// iconSelectionIsEmpty defaults to true, so an entry with this rule must also name IconSelection
// or its command never becomes available.
Answer iconChangeAllowed(const State& state, platform::MenuItemState&)
{
    return !state.iconSelectionIsEmpty && state.firstResponder != PLMCommandFirstResponder::None
        && state.firstResponderInEditorOrSourceList;
}

// A Rule is a plain function pointer and can carry no captured argument, so each value of the
// draft flag has its own small function.
Answer importAnywhereAllowed(const State& state, platform::MenuItemState&)
{
    return importAllowed(state, false);
}

Answer importOutsideDraftAllowed(const State& state, platform::MenuItemState&)
{
    return importAllowed(state, true);
}

// Gives the shared condition the signature of a Rule, so that several table entries can point to
// it.
Answer textInsertion(const State& state, platform::MenuItemState&)
{
    return textInsertionAllowed(state);
}

// What validating a command involves beside its rule.
enum Involves : unsigned {
    // This does not free a command from the compile sheet's block: that one applies to commands
    // without TakenByCompileSheet, so an entry with Nothing is still refused while the sheet
    // shows.
    Nothing = 0,
    // Disabled while the composition window shows and another window than the project window is the key window.
    CompositionModeBlocks = 1,
    // Stays available while the compile sheet shows (its text fields take it).
    TakenByCompileSheet = 2,
};

// The table fills this by position, so the order of the members is part of the table's format.
// Members left out at the end keep their defaults, which tell the document to work out nothing
// extra.
struct Entry {
    // Null for a command that is named only for its blocks; when no block applies, validate then
    // gives no answer.
    Rule rule = nullptr;
    unsigned involves = Nothing;
    unsigned selections = PLMProjectCommandValidation::NoSelection;
    unsigned answers = PLMProjectCommandValidation::NoCostlyAnswer;
};

// One entry per command the rules name: the options with check marks, the show/hide titles and the corkboard
// options (the titled commands that answer nothing leave their enabling to the platform), the project and
// document commands, the insertions, and the commands only the blocks name. Read when a command registers.
const QHash<platform::CommandId, Entry>& entries()
{
    using namespace PLMProjectCommandValidation;
    namespace id = plmcommand;
    // Built on the first call and constant from then on. The lambdas capture nothing, which is
    // what lets them turn into Rule pointers. Each id should appear once, since a later entry with
    // the same key would replace the earlier one.
    static const QHash<platform::CommandId, Entry> rules {
        {id::toggleContinuousSpellCheckingForDocument,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 return setCheckMark(item, state.continuousSpellChecking);
             },
                Nothing}},
        {id::toggleGrammarCheckingForDocument,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 return setCheckMark(item, state.grammarChecking);
             },
                Nothing}},
        {id::toggleSmartQuotesForDocument,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 // The check mark is set before the answer is worked out, so a disabled item still
                 // shows the option's real value.
                 setCheckMark(item, state.smartQuotes);
                 // With the preference set and a writing text view in script mode focused, smart
                 // quotes that are on appear checked but greyed.
                 return !scriptModeDisables(state, state.disableSmartQuotesInScriptMode);
             },
                Nothing}},
        {id::toggleSmartDashesForDocument,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 setCheckMark(item, state.smartDashes);
                 return !scriptModeDisables(state, state.disableSmartDashesInScriptMode);
             },
                Nothing}},
        {id::toggleEditPlumeningsTitles,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 return setCheckMark(item, state.editPlumeningsShowsTitles);
             },
                Nothing}},
        {id::togglePlumeningsTitlesForGroupsOnly,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 setCheckMark(item, state.plumeningsTitlesForGroupsOnly);
                 // This option only refines the titles option, so it can be changed only while
                 // titles are shown; its check mark is kept up either way.
                 return state.editPlumeningsShowsTitles;
             },
                Nothing}},
        {id::toggleUsesVerticalTextLayout,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 return setCheckMark(item, state.usesVerticalTextLayout);
             },
                Nothing}},
        {id::toggleShowsBinderSubdocumentsCount,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 setCheckMark(item, state.showsBinderSubdocumentsCount);
                 // The counts belong to the binder's rows, so the option is unavailable when the
                 // binder is hidden or search results or a collection stand in its place.
                 return state.binderVisible && !state.showingSearchOrCollection;
             },
                Nothing}},
        {id::toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 setCheckMark(item, state.showsPromptBeforeUpdatingInspectorFootnoteNumbering);
                 // The prompt concerns the footnote numbering, so it can be changed only while
                 // that numbering is on.
                 return state.showsInspectorFootnoteNumbering;
             },
                Nothing}},

        {id::toggleShowsInvisibles,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 setTitle(item, state.showsInvisibles, "Hide Invisibles", "Show Invisibles");
                 return true;
             },
                Nothing}},
        {id::toggleHidesMarkup,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 // The titles are the other way round than for invisibles, because this option is
                 // true when markup is hidden: true gives "Show Markup".
                 setTitle(item, state.hidesMarkup, "Show Markup", "Hide Markup");
                 return true;
             },
                Nothing}},
        {id::toggleShowsInspectorFootnoteNumbering,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 setTitle(item, state.showsInspectorFootnoteNumbering, "Hide Compiled Footnote Numbers in Inspector",
                     "Show Compiled Footnote Numbers in Inspector");
                 return true;
             },
                Nothing}},
        {id::showProjectBookmarks,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 setTitle(
                     item, state.bookmarksCommandWillHideBookmarks, "Hide Project Bookmarks", "Show Project Bookmarks");
                 // The title is already in the item at this point, so it stays set when the answer
                 // comes from elsewhere.
                 return std::nullopt;
             },
                Nothing}},
        {id::toggleProjectAsFavorite,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 setTitle(
                     item, state.projectIsInFavorites, "Remove Project from Favorites", "Add Project to Favorites");
                 return std::nullopt;
             },
                Nothing}},

        {id::toggleShowLabelsInCorkboards, {corkboardShowing, CompositionModeBlocks}},
        {id::toggleShowCardNumbersInCorkboards, {corkboardShowing, CompositionModeBlocks}},
        {id::toggleShowKeywordColorsInCorkboards, {corkboardShowing, CompositionModeBlocks}},
        {id::toggleShowStatusStampsInCorkboards, {corkboardShowing, CompositionModeBlocks}},
        {id::toggleCorkboardCardNumbersRestartAtSections,
            {[](const State& state, platform::MenuItemState&) -> Answer {
                 // Restarting the numbers has an effect only where numbers are drawn, so both the
                 // card numbers and a corkboard must be showing.
                 return state.showCardNumbersInCorkboards && state.isCorkboardShowing(false);
             },
                CompositionModeBlocks}},
        {id::toggleCorkboardDrawsBlankCardsAsGhosts,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 setCheckMark(item, state.corkboardDrawsBlankCardsAsGhosts);
                 return state.isCorkboardShowing(false);
             },
                CompositionModeBlocks}},
        {id::toggleCorkboardSnapsToGrid,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 setCheckMark(item, state.corkboardSnapsToGrid);
                 // Passes true, so a freeform corkboard must be showing; an ordinary one leaves
                 // the option disabled.
                 return state.isCorkboardShowing(true);
             },
                CompositionModeBlocks}},

        {id::orderFrontCompileDraftSheet,
            {[](const State& state, platform::MenuItemState&) -> Answer { return !state.sheetAttachedToProjectWindow; },
                CompositionModeBlocks}},
        {id::orderFrontFolderSyncingSheetAndSyncImmediately,
            {[](const State& state, platform::MenuItemState&) -> Answer { return state.canSyncFolderImmediately; },
                CompositionModeBlocks, NoSelection, FolderSyncAnswer}},
        {jxcommand::orderFrontNewStyleFromSelectionSheet,
            {[](const State& state, platform::MenuItemState&) -> Answer { return state.stylesManagerHasTextView; },
                TakenByCompileSheet}},
        {id::orderFrontSnapshotsSheet,
            {[](const State& state, platform::MenuItemState&) -> Answer {
                 // Refuses whenever composition mode shows. CompositionModeBlocks would be weaker
                 // here, since it lets the command through while the project window is the key
                 // window.
                 return !state.compositionModeVisible && state.canTakeSnapshots;
             },
                Nothing, NoSelection, SnapshotsAnswer}},
        {id::takeSnapshotsOfSelection, {snapshotsAllowed, Nothing, NoSelection, SnapshotsAnswer}},
        {id::takeTitledSnapshotsOfSelection, {snapshotsAllowed, Nothing, NoSelection, SnapshotsAnswer}},
        {id::printCurrentDocument, {printAllowed, Nothing}},
        {id::printDocument, {printAllowed, Nothing}},
        {id::mergeSelectedBinderDocuments,
            {[](const State& state, platform::MenuItemState&) -> Answer { return mergeAllowed(state); },
                CompositionModeBlocks, CurrentSelection}},
        {id::appendSelectionToBinderDocument,
            {[](const State& state, platform::MenuItemState&) -> Answer {
                 // Two separate conditions: there is text to append, and the item named by the
                 // menu item can take it. The answer flag below makes hasSelectedText cover PDF
                 // and web page selections as well.
                 return state.hasSelectedText && state.senderBinderDocumentTakesAppendedText;
             },
                Nothing, NoSelection, AttributedStringSelectionAnswer}},
        {id::orderFrontAppendSelectionToNewBinderDocumentSheet,
            {[](const State& state, platform::MenuItemState&) -> Answer { return state.hasSelectedText; }, Nothing,
                NoSelection, AttributedStringSelectionAnswer}},
        {id::setSelectionAsTitle,
            {[](const State& state, platform::MenuItemState&) -> Answer {
                 return textViewHasSelection(state) && state.firstResponderHasBinderDocument;
             },
                Nothing}},
        {id::addSelectedTextToAutoCompleteList,
            {[](const State& state, platform::MenuItemState&) -> Answer {
                 // One range with a line break disables the command here, while the method that
                 // adds the words merely leaves such a range out.
                 return textViewHasSelection(state) && !state.selectionHasLineBreak;
             },
                Nothing}},
        {id::splitTextDocument,
            {[](const State& state, platform::MenuItemState& item) -> Answer {
                 if (!splitAllowed(state, item.tag))
                     return false;
                 // A possible split is not yet a yes: this rule can only refuse, and the final
                 // answer is left to the platform.
                 return std::nullopt;
             },
                Nothing}},
        {id::toggleFullScreenCompositionMode,
            {[](const State& state, platform::MenuItemState&) -> Answer { return compositionModeAllowed(state); },
                Nothing, BinderOrSearchSelection}},
        {id::orderFrontFindByFormattingPanel,
            {[](const State& state, platform::MenuItemState&) -> Answer {
                 // Composition mode is enough by itself; otherwise the focused pane must show a
                 // text, and a text in the other pane does not count.
                 return state.compositionModeVisible || state.focusedEditor().showsTextDocument;
             },
                Nothing}},
        {id::convertWebOrPDFDocumentToText,
            {[](const State& state, platform::MenuItemState&) -> Answer { return state.canConvertWebOrPDFToText; },
                Nothing, CurrentSelection}},
        {id::orderFrontConvertScriptFormatSheet,
            {[](const State& state, platform::MenuItemState&) -> Answer { return state.canConvertScriptFormats; },
                CompositionModeBlocks, NoSelection, ScriptFormatsAnswer}},
        {id::addCustomIconForSelectedBinderDocument, {iconChangeAllowed, Nothing, IconSelection}},
        {id::orderFrontUnicodeIconSheet, {iconChangeAllowed, Nothing, IconSelection}},
        {id::clearCustomIconForSelectedBinderDocument, {iconChangeAllowed, Nothing, IconSelection}},
        {id::exportFiles,
            {[](const State& state, platform::MenuItemState&) -> Answer { return !state.exportSelectionIsEmpty; },
                CompositionModeBlocks, ExportSelection}},
        {id::exportOutlinerAsSeparatedValuesFile,
            {[](const State& state, platform::MenuItemState&) -> Answer {
                 return state.focusedEditor().outlinerCanExportSeparatedValuesFile;
             },
                CompositionModeBlocks}},
        {id::exportAsOPML,
            {[](const State& state, platform::MenuItemState&) -> Answer {
                 // The types themselves do not matter, only that something is selected. The list
                 // is filled because the entry names CurrentSelection; without that it would stay
                 // empty and the command disabled.
                 return !state.currentSelectionTypes.isEmpty();
             },
                CompositionModeBlocks, CurrentSelection}},
        {id::importFiles, {importAnywhereAllowed, CompositionModeBlocks, BinderOrSearchSelection}},
        {id::importAndSplitFile, {importAnywhereAllowed, CompositionModeBlocks, BinderOrSearchSelection}},
        {id::importPlainTextScreenplay, {importAnywhereAllowed, CompositionModeBlocks, BinderOrSearchSelection}},
        {id::importResearchFilesAsAliases, {importOutsideDraftAllowed, CompositionModeBlocks, BinderOrSearchSelection}},
        {id::orderFrontImportWebPageSheet, {importOutsideDraftAllowed, CompositionModeBlocks, BinderOrSearchSelection}},
        {id::backUpProjectNow,
            {[](const State& state, platform::MenuItemState&) -> Answer { return state.backupFolderExists; }, Nothing}},
        {id::copyWithoutAnnotationsOrFootnotes,
            {[](const State& state, platform::MenuItemState&) -> Answer {
                 // The selection test already requires a text view first responder, so the writing
                 // text view flag is meaningful when it is read.
                 return textViewHasSelection(state) && state.textViewIsWritingTextView;
             },
                Nothing}},
        {id::toggleFloatQuickReferencePanels,
            {[](const State& state, platform::MenuItemState&) -> Answer { return state.canFloatQuickReferencePanels; },
                Nothing}},

        // The insertions, and the commands only the blocks name.
        {id::insertCurrentDate, {textInsertion, TakenByCompileSheet}},
        {id::insertAutoNumber, {textInsertion, TakenByCompileSheet}},
        {id::insertDraftWordCount, {textInsertion, TakenByCompileSheet}},
        {id::insertDraftCharacterCount, {textInsertion, TakenByCompileSheet}},
        {id::insertEndnoteMarker, {textInsertion, Nothing}},
        {id::insertMediaFileTimeStamp,
            {[](const State& state, platform::MenuItemState&) -> Answer {
                 return mediaTimeStampInsertionAllowed(state);
             },
                TakenByCompileSheet}},
        {id::importPlumenerProject, {nullptr, CompositionModeBlocks}},
        {id::toggleTintIndexCardsWithLabelColor, {nullptr, CompositionModeBlocks}},
        {id::toggleTintOutlinerRowsWithLabelColor, {nullptr, CompositionModeBlocks}},
        {id::orderFrontReplaceSheet, {nullptr, CompositionModeBlocks}},
        {id::exportAnnotations, {nullptr, CompositionModeBlocks}},
        {id::runPageLayout, {nullptr, CompositionModeBlocks}},
        {id::exportAsPlumener2Project, {nullptr, CompositionModeBlocks}},
        {id::syncWithExternalFolder, {nullptr, CompositionModeBlocks}},
    };
    return rules;
}

} // namespace plmprojectcommandvalidation

// View mode 2 alone is enough unless freeformOnly is set; then the pane's corkboard must be
// freeform too.
bool PLMProjectCommandState::isCorkboardShowing(bool freeformOnly) const
{
    const auto shows = [freeformOnly](const PLMProjectCommandEditorState& editor) {
        return editor.viewMode == 2 && (!freeformOnly || editor.corkboardIsFreeform);
    };
    // With splitType 0 a supporting pane left in mode 2 does not count. With a split, one matching
    // pane is enough.
    return shows(mainEditor) || (splitType != 0 && shows(supportingEditor));
}

// Copies the entry's rule, blocks and needs into one value, so the caller can keep it and later
// call validate without another lookup.
PLMProjectCommandValidation::Rules PLMProjectCommandValidation::rulesFor(const platform::CommandId& id)
{
    using namespace plmprojectcommandvalidation;
    const auto found = entries().constFind(id);
    // A command without an entry gets the defaults: no rule and no blocks. Its validate then
    // refuses during the compile sheet and otherwise gives no answer.
    if (found == entries().cend())
        return {};
    return {found->rule, found->involves, {found->selections, found->answers}};
}

// The blocks come before the rule. A blocked command returns early, so its rule does not run and
// the item's title and check mark are left as they were.
std::optional<bool> PLMProjectCommandValidation::Rules::validate(
    const PLMProjectCommandState& state, platform::MenuItemState& item) const
{
    using namespace plmprojectcommandvalidation;
    // All three parts are needed: while the project window is the key window, the command goes on
    // to its own rule even though composition mode shows.
    if (state.compositionModeVisible && !state.keyWindowIsProjectWindow && (blocks & CompositionModeBlocks))
        return false;
    // The flag is an exemption, so its absence blocks. An exempt command still has to pass its
    // rule; inserting the date, for instance, also needs an editable text view.
    if (state.compileSheetVisible && !(blocks & TakenByCompileSheet))
        return false;
    // An option answers alone: the titled ones that answer nothing leave their enabling to the platform.
    if (rule)
        return rule(state, item);
    return std::nullopt;
}
