#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/CommandId.h"
#include "platform/appkit/Responder.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One editor pane as the project's command validation sees it.
struct PLMProjectCommandEditorState {
    // The pane's view mode: 2 is a corkboard.
    unsigned viewMode = 0;
    bool corkboardIsFreeform = false;
    bool showsTextDocument = false;
    bool canGoFullScreen = false;
    // Whether its current item can be split at the selection, and with the selection as the new title.
    bool canSplit = false;
    bool canSplitUsingSelectionAsTitle = false;
    bool outlinerCanExportSeparatedValuesFile = false;
    // Its current view, or its docked copyholder's, is a media player.
    bool showsMediaPlayer = false;
    // The first responder lies in its view or is its docked copyholder's view.
    bool containsFirstResponder = false;
};

// Where the first responder of the key window is.
enum class PLMCommandFirstResponder {
    None,
    // A view that is neither a text view nor one of the sidebar's lists.
    View,
    TextView,
    // The binder, the search results or the collection table.
    SourceList,
};

// A snapshot of everything the project's command validation asks: the windows, the first responder, the
// editors, the selections and the project's own options. The project document makes it from its windows;
// tests make their own. Components that are not built answer as not showing.
struct PLM_EXPORT PLMProjectCommandState {
    // Windows.
    bool compositionModeVisible = false;
    bool keyWindowIsProjectWindow = true;
    bool compileSheetVisible = false;
    bool sheetAttachedToProjectWindow = false;
    // The composition window's answers about splitting its current item.
    bool compositionCanSplit = false;
    bool compositionCanSplitUsingSelectionAsTitle = false;

    // The first responder.
    PLMCommandFirstResponder firstResponder = PLMCommandFirstResponder::None;
    // It lies inside the content of the project window or of the composition window.
    bool firstResponderInProjectOrCompositionContent = false;
    // It lies in the focused editor's view, the binder, the search results or the collection table.
    bool firstResponderInEditorOrSourceList = false;
    // A text view first responder: a writing text view, in script mode, editable; its selection (the length
    // of the first range) and whether a selected range holds a line break.
    bool textViewIsWritingTextView = false;
    bool textViewIsInScriptMode = false;
    bool textViewIsEditable = false;
    qsizetype selectionLength = 0;
    bool selectionHasLineBreak = false;
    // For a text view showing a joined text: whether its selected range may be replaced.
    std::optional<bool> joinedTextSelectionIsEditable;
    // The inspector's notes or synopsis have the focus and a player is shown: the time stamp goes there.
    bool inspectorTakesMediaTimeStamp = false;
    // An item is found for the first responder (its selection included).
    bool firstResponderHasBinderDocument = false;
    // A source-list first responder's selection: its size and whether one item is a text type.
    qsizetype sourceListSelectionCount = 0;
    bool sourceListSelectionHasTextType = false;

    // Editors: the split (0 none) and which one has the focus.
    quint64 splitType = 0;
    PLMProjectCommandEditorState mainEditor;
    PLMProjectCommandEditorState supportingEditor;
    bool supportingEditorIsFocused = false;

    // The binder and the selections.
    bool binderVisible = false;
    bool binderVisibleInWindowOrSlideOutPanel = false;
    bool showingSearchOrCollection = false;
    // The types of the current selection's items.
    QList<qint64> currentSelectionTypes;
    // The binder's (or search's) selection: its size, whether an item lies in the trash, and whether the
    // first one lies in the draft.
    qsizetype binderSelectionCount = 0;
    bool binderSelectionHasTrashedItem = false;
    bool firstBinderSelectionIsInDraft = false;
    // The selection of the icon commands (with the focused editor's or copyholder's item) and that of the
    // export (with every editor's items) are not empty.
    bool iconSelectionIsEmpty = true;
    bool exportSelectionIsEmpty = true;

    // The project.
    bool hasSelectedText = false;
    // The item of the command's menu item is a text type or has children.
    bool senderBinderDocumentTakesAppendedText = false;
    bool canTakeSnapshots = false;
    // Asked only by the print commands' rule: the answer makes a print source of the focused editor.
    std::function<bool()> canPrint;
    bool canConvertWebOrPDFToText = false;
    bool canConvertScriptFormats = false;
    bool canFloatQuickReferencePanels = false;
    bool canSyncFolderImmediately = false;
    bool stylesManagerHasTextView = false;
    bool backupFolderExists = false;
    bool projectIsInFavorites = false;
    bool bookmarksCommandWillHideBookmarks = false;
    bool disableSmartQuotesInScriptMode = false;
    bool disableSmartDashesInScriptMode = false;

    // The project's options.
    bool continuousSpellChecking = false;
    bool grammarChecking = false;
    bool smartQuotes = false;
    bool smartDashes = false;
    bool editPlumeningsShowsTitles = false;
    bool plumeningsTitlesForGroupsOnly = false;
    bool usesVerticalTextLayout = false;
    bool showsBinderSubdocumentsCount = false;
    bool showsPromptBeforeUpdatingInspectorFootnoteNumbering = false;
    bool showsInspectorFootnoteNumbering = false;
    bool showsInvisibles = false;
    bool hidesMarkup = false;
    bool showCardNumbersInCorkboards = false;
    bool corkboardDrawsBlankCardsAsGhosts = false;
    bool corkboardSnapsToGrid = false;

    const PLMProjectCommandEditorState& focusedEditor() const
    {
        return supportingEditorIsFocused && splitType != 0 ? supportingEditor : mainEditor;
    }
    bool isCorkboardShowing(bool freeformOnly) const;
};

// What the rules of a command read beyond what every command's snapshot holds (the flags of
// PLMProjectCommandValidation::Selection and CostlyAnswer): the document works out only these.
struct PLMProjectCommandNeeds {
    unsigned selections = 0;
    unsigned costlyAnswers = 0;
};

namespace PLMProjectCommandValidation {

// The selections whose fields the rules for a command read. Reading a selection walks every selected row,
// so the document reads only those the command's rules need; the other fields keep their defaults.
enum Selection : unsigned {
    NoSelection = 0,
    CurrentSelection = 1, // currentSelectionTypes
    BinderOrSearchSelection = 2, // the binder selection's and the source list selection's fields
    IconSelection = 4, // iconSelectionIsEmpty
    ExportSelection = 8, // exportSelectionIsEmpty
};

// The answers that are costly to work out, which the document asks only for the commands whose rules read them.
enum CostlyAnswer : unsigned {
    NoCostlyAnswer = 0,
    SnapshotsAnswer = 1, // canTakeSnapshots
    FolderSyncAnswer = 2, // canSyncFolderImmediately
    ScriptFormatsAnswer = 4, // canConvertScriptFormats
    // hasSelectedText from a PDF or web page viewer's selection when the first responder is no text view
    AttributedStringSelectionAnswer = 8,
};

// The project's rules for one command, found once when the command registers: its own rule (none when only
// the blocks name it), the blocks that apply to it and what its snapshot must hold.
struct PLM_EXPORT Rules {
    using Rule = std::optional<bool> (*)(const PLMProjectCommandState&, platform::MenuItemState&);

    Rule rule = nullptr;
    // The blocks of the composition window and the compile sheet that apply (flags private to the rules).
    unsigned blocks = 0;
    PLMProjectCommandNeeds needs;

    // The rules in their order: the answer of the first that decides (the item's check mark and title set as
    // the rules say), or nothing when the platform document's validation answers.
    std::optional<bool> validate(const PLMProjectCommandState& state, platform::MenuItemState& item) const;
};

// The rules for the command; a command they do not name gets only the compile sheet's block.
PLM_EXPORT Rules rulesFor(const platform::CommandId& id);

} // namespace PLMProjectCommandValidation
