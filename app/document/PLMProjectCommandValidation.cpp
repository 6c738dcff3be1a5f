// The rules by which the project document enables its commands, sets the check marks of the project's
// options and titles its show/hide commands. They apply in order; the first that decides gives the answer.
#include "PLMProjectCommandValidation.h"

#include "app/binder/PLMBinderDocument.h"
#include "platform/foundation/Localized.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace plmprojectcommandvalidation {

using State = PLMProjectCommandState;

QSet<QString> actionSet(std::initializer_list<const char*> names)
{
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

// Disabled while the composition window shows and another window than the project window is the key window.
const QSet<QString>& compositionModeBlockedActions()
{
    static const QSet<QString> actions = actionSet({"importFiles", "importResearchFilesAsAliases", "importAndSplitFile",
        "importPlainTextScreenplay", "importPlumenerProject", "orderFrontImportWebPageSheet",
        "toggleShowLabelsInCorkboards", "toggleTintIndexCardsWithLabelColor", "toggleTintOutlinerRowsWithLabelColor",
        "toggleCorkboardSnapsToGrid", "toggleCorkboardDrawsBlankCardsAsGhosts", "toggleShowCardNumbersInCorkboards",
        "toggleCorkboardCardNumbersRestartAtSections", "toggleShowStatusStampsInCorkboards",
        "toggleShowKeywordColorsInCorkboards", "orderFrontCompileDraftSheet", "orderFrontReplaceSheet",
        "exportAnnotations", "exportFiles", "exportOutlinerAsSeparatedValuesFile", "runPageLayout", "exportAsOPML",
        "exportAsPlumener2Project", "mergeSelectedBinderDocuments", "orderFrontConvertScriptFormatSheet",
        "orderFrontFolderSyncingSheet", "orderFrontFolderSyncingSheetAndSyncImmediately", "syncWithExternalFolder"});
    return actions;
}

// The commands that stay available while the compile sheet shows (its text fields take them).
const QSet<QString>& compileSheetAllowedActions()
{
    static const QSet<QString> actions = actionSet({"insertCurrentDate", "insertMediaFileTimeStamp", "insertAutoNumber",
        "insertDraftWordCount", "insertDraftCharacterCount", "orderFrontNewStyleFromSelectionSheet"});
    return actions;
}

const QSet<QString>& textInsertionActions()
{
    static const QSet<QString> actions = actionSet({"insertCurrentDate", "insertAutoNumber", "insertDraftWordCount",
        "insertDraftCharacterCount", "insertEndnoteMarker", "insertMediaFileTimeStamp"});
    return actions;
}

bool setCheckMark(platform::MenuItemState& item, bool on)
{
    item.state = on ? platform::ControlState::On : platform::ControlState::Off;
    return true;
}

void setTitle(platform::MenuItemState& item, bool first, const char* firstTitle, const char* otherTitle)
{
    item.title = platform::localized(first ? firstTitle : otherTitle);
}

bool textViewHasSelection(const State& state)
{
    return state.firstResponder == PLMCommandFirstResponder::TextView && state.selectionLength > 0;
}

bool scriptModeDisables(const State& state, bool disabledInScriptMode)
{
    return disabledInScriptMode && state.firstResponder == PLMCommandFirstResponder::TextView
        && state.textViewIsWritingTextView && state.textViewIsInScriptMode;
}

bool importAllowed(const State& state, bool outsideDraftOnly)
{
    if (!state.binderVisibleInWindowOrSlideOutPanel || state.showingSearchOrCollection)
        return false;
    if (state.binderSelectionCount == 0)
        return true;
    if (state.binderSelectionHasTrashedItem)
        return false;
    return !outsideDraftOnly || !state.firstBinderSelectionIsInDraft;
}

bool splitAllowed(const State& state, qint64 tag)
{
    const bool asTitle = tag == 1;
    if (state.firstResponder != PLMCommandFirstResponder::TextView
        || !state.firstResponderInProjectOrCompositionContent)
        return false;
    if (state.compositionModeVisible) {
        if (!(asTitle ? state.compositionCanSplitUsingSelectionAsTitle : state.compositionCanSplit))
            return false;
    } else {
        const PLMProjectCommandEditorState& editor = state.focusedEditor();
        if (!(asTitle ? editor.canSplitUsingSelectionAsTitle : editor.canSplit))
            return false;
    }
    return !asTitle || (state.selectionLength >= 1 && state.selectionLength <= 500);
}

bool compositionModeAllowed(const State& state)
{
    if (state.compositionModeVisible)
        return true;
    if (state.sheetAttachedToProjectWindow)
        return false;
    if (state.firstResponder == PLMCommandFirstResponder::SourceList && state.sourceListSelectionCount > 1)
        return state.sourceListSelectionHasTextType;
    return state.focusedEditor().canGoFullScreen;
}

bool textInsertionAllowed(const QString& action, const State& state)
{
    if (state.firstResponder != PLMCommandFirstResponder::TextView || !state.textViewIsEditable)
        return false;
    if (state.joinedTextSelectionIsEditable && !*state.joinedTextSelectionIsEditable)
        return false;
    if (action != QLatin1String("insertMediaFileTimeStamp"))
        return true;
    if (state.inspectorTakesMediaTimeStamp)
        return true;
    if (!state.mainEditor.containsFirstResponder
        && !(state.splitType != 0 && state.supportingEditor.containsFirstResponder))
        return false;
    const bool supportingFocused = state.supportingEditorIsFocused && state.splitType != 0;
    const PLMProjectCommandEditorState& focused = supportingFocused ? state.supportingEditor : state.mainEditor;
    const PLMProjectCommandEditorState& other = supportingFocused ? state.mainEditor : state.supportingEditor;
    return focused.showsMediaPlayer || (state.splitType != 0 && other.showsMediaPlayer);
}

bool mergeAllowed(const State& state)
{
    return state.currentSelectionTypes.size() >= 2
        && std::all_of(state.currentSelectionTypes.cbegin(), state.currentSelectionTypes.cend(),
            [](qint64 type) { return type == PLMBinderDocument::TextType || type == PLMBinderDocument::FolderType; });
}

using Answer = std::optional<bool>;
using Rule = Answer (*)(const State&, platform::MenuItemState&);

Answer corkboardShowing(const State& state, platform::MenuItemState&)
{
    return state.isCorkboardShowing(false);
}

Answer snapshotsAllowed(const State& state, platform::MenuItemState&)
{
    return state.canTakeSnapshots;
}

Answer printAllowed(const State& state, platform::MenuItemState&)
{
    return state.canPrint && !state.compositionModeVisible;
}

Answer iconChangeAllowed(const State& state, platform::MenuItemState&)
{
    return !state.iconSelectionIsEmpty && state.firstResponder != PLMCommandFirstResponder::None
        && state.firstResponderInEditorOrSourceList;
}

Answer importAnywhereAllowed(const State& state, platform::MenuItemState&)
{
    return importAllowed(state, false);
}

Answer importOutsideDraftAllowed(const State& state, platform::MenuItemState&)
{
    return importAllowed(state, true);
}

// Rules 3 to 5: the options with check marks, the show/hide titles and the corkboard options. The titled
// commands that answer nothing leave their enabling to the platform.
const QHash<QString, Rule>& optionRules()
{
    static const QHash<QString, Rule> rules {
        {QStringLiteral("toggleContinuousSpellCheckingForDocument"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                return setCheckMark(item, state.continuousSpellChecking);
            }},
        {QStringLiteral("toggleGrammarCheckingForDocument"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                return setCheckMark(item, state.grammarChecking);
            }},
        {QStringLiteral("toggleSmartQuotesForDocument"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setCheckMark(item, state.smartQuotes);
                return !scriptModeDisables(state, state.disableSmartQuotesInScriptMode);
            }},
        {QStringLiteral("toggleSmartDashesForDocument"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setCheckMark(item, state.smartDashes);
                return !scriptModeDisables(state, state.disableSmartDashesInScriptMode);
            }},
        {QStringLiteral("toggleEditPlumeningsTitles"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                return setCheckMark(item, state.editPlumeningsShowsTitles);
            }},
        {QStringLiteral("togglePlumeningsTitlesForGroupsOnly"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setCheckMark(item, state.plumeningsTitlesForGroupsOnly);
                return state.editPlumeningsShowsTitles;
            }},
        {QStringLiteral("toggleUsesVerticalTextLayout"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                return setCheckMark(item, state.usesVerticalTextLayout);
            }},
        {QStringLiteral("toggleShowsBinderSubdocumentsCount"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setCheckMark(item, state.showsBinderSubdocumentsCount);
                return state.binderVisible && !state.showingSearchOrCollection;
            }},
        {QStringLiteral("toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setCheckMark(item, state.showsPromptBeforeUpdatingInspectorFootnoteNumbering);
                return state.showsInspectorFootnoteNumbering;
            }},

        {QStringLiteral("toggleShowsInvisibles"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setTitle(item, state.showsInvisibles, "Hide Invisibles", "Show Invisibles");
                return true;
            }},
        {QStringLiteral("toggleHidesMarkup"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setTitle(item, state.hidesMarkup, "Show Markup", "Hide Markup");
                return true;
            }},
        {QStringLiteral("toggleShowsInspectorFootnoteNumbering"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setTitle(item, state.showsInspectorFootnoteNumbering, "Hide Compiled Footnote Numbers in Inspector",
                    "Show Compiled Footnote Numbers in Inspector");
                return true;
            }},
        {QStringLiteral("showProjectBookmarks"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setTitle(
                    item, state.bookmarksCommandWillHideBookmarks, "Hide Project Bookmarks", "Show Project Bookmarks");
                return std::nullopt;
            }},
        {QStringLiteral("toggleProjectAsFavorite"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setTitle(item, state.projectIsInFavorites, "Remove Project from Favorites", "Add Project to Favorites");
                return std::nullopt;
            }},

        {QStringLiteral("toggleShowLabelsInCorkboards"), corkboardShowing},
        {QStringLiteral("toggleShowCardNumbersInCorkboards"), corkboardShowing},
        {QStringLiteral("toggleShowKeywordColorsInCorkboards"), corkboardShowing},
        {QStringLiteral("toggleShowStatusStampsInCorkboards"), corkboardShowing},
        {QStringLiteral("toggleCorkboardCardNumbersRestartAtSections"),
            [](const State& state, platform::MenuItemState&) -> Answer {
                return state.showCardNumbersInCorkboards && state.isCorkboardShowing(false);
            }},
        {QStringLiteral("toggleCorkboardDrawsBlankCardsAsGhosts"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setCheckMark(item, state.corkboardDrawsBlankCardsAsGhosts);
                return state.isCorkboardShowing(false);
            }},
        {QStringLiteral("toggleCorkboardSnapsToGrid"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                setCheckMark(item, state.corkboardSnapsToGrid);
                return state.isCorkboardShowing(true);
            }},
    };
    return rules;
}

// Rule 6: the project and document commands.
const QHash<QString, Rule>& commandRules()
{
    static const QHash<QString, Rule> rules {
        {QStringLiteral("orderFrontCompileDraftSheet"),
            [](const State& state, platform::MenuItemState&) -> Answer { return !state.sheetAttachedToProjectWindow; }},
        {QStringLiteral("orderFrontFolderSyncingSheetAndSyncImmediately"),
            [](const State& state, platform::MenuItemState&) -> Answer { return state.canSyncFolderImmediately; }},
        {QStringLiteral("orderFrontNewStyleFromSelectionSheet"),
            [](const State& state, platform::MenuItemState&) -> Answer { return state.stylesManagerHasTextView; }},
        {QStringLiteral("orderFrontSnapshotsSheet"),
            [](const State& state, platform::MenuItemState&) -> Answer {
                return !state.compositionModeVisible && state.canTakeSnapshots;
            }},
        {QStringLiteral("takeSnapshotsOfSelection"), snapshotsAllowed},
        {QStringLiteral("takeTitledSnapshotsOfSelection"), snapshotsAllowed},
        {QStringLiteral("printCurrentDocument"), printAllowed},
        {QStringLiteral("printDocument"), printAllowed},
        {QStringLiteral("mergeSelectedBinderDocuments"),
            [](const State& state, platform::MenuItemState&) -> Answer { return mergeAllowed(state); }},
        {QStringLiteral("appendSelectionToBinderDocument"),
            [](const State& state, platform::MenuItemState&) -> Answer {
                return state.hasSelectedText && state.senderBinderDocumentTakesAppendedText;
            }},
        {QStringLiteral("orderFrontAppendSelectionToNewBinderDocumentSheet"),
            [](const State& state, platform::MenuItemState&) -> Answer { return state.hasSelectedText; }},
        {QStringLiteral("setSelectionAsTitle"),
            [](const State& state, platform::MenuItemState&) -> Answer {
                return textViewHasSelection(state) && state.firstResponderHasBinderDocument;
            }},
        {QStringLiteral("addSelectedTextToAutoCompleteList"),
            [](const State& state, platform::MenuItemState&) -> Answer {
                return textViewHasSelection(state) && !state.selectionHasLineBreak;
            }},
        {QStringLiteral("splitTextDocument"),
            [](const State& state, platform::MenuItemState& item) -> Answer {
                if (!splitAllowed(state, item.tag))
                    return false;
                return std::nullopt;
            }},
        {QStringLiteral("toggleFullScreenCompositionMode"),
            [](const State& state, platform::MenuItemState&) -> Answer { return compositionModeAllowed(state); }},
        {QStringLiteral("orderFrontFindByFormattingPanel"),
            [](const State& state, platform::MenuItemState&) -> Answer {
                return state.compositionModeVisible || state.focusedEditor().showsTextDocument;
            }},
        {QStringLiteral("convertWebOrPDFDocumentToText"),
            [](const State& state, platform::MenuItemState&) -> Answer { return state.canConvertWebOrPDFToText; }},
        {QStringLiteral("orderFrontConvertScriptFormatSheet"),
            [](const State& state, platform::MenuItemState&) -> Answer { return state.canConvertScriptFormats; }},
        {QStringLiteral("addCustomIconForSelectedBinderDocument"), iconChangeAllowed},
        {QStringLiteral("orderFrontUnicodeIconSheet"), iconChangeAllowed},
        {QStringLiteral("clearCustomIconForSelectedBinderDocument"), iconChangeAllowed},
        {QStringLiteral("exportFiles"),
            [](const State& state, platform::MenuItemState&) -> Answer { return !state.exportSelectionIsEmpty; }},
        {QStringLiteral("exportOutlinerAsSeparatedValuesFile"),
            [](const State& state, platform::MenuItemState&) -> Answer {
                return state.focusedEditor().outlinerCanExportSeparatedValuesFile;
            }},
        {QStringLiteral("exportAsOPML"),
            [](const State& state, platform::MenuItemState&) -> Answer {
                return !state.currentSelectionTypes.isEmpty();
            }},
        {QStringLiteral("importFiles"), importAnywhereAllowed},
        {QStringLiteral("importAndSplitFile"), importAnywhereAllowed},
        {QStringLiteral("importPlainTextScreenplay"), importAnywhereAllowed},
        {QStringLiteral("importResearchFilesAsAliases"), importOutsideDraftAllowed},
        {QStringLiteral("orderFrontImportWebPageSheet"), importOutsideDraftAllowed},
        {QStringLiteral("backUpProjectNow"),
            [](const State& state, platform::MenuItemState&) -> Answer { return state.backupFolderExists; }},
        {QStringLiteral("copyWithoutAnnotationsOrFootnotes"),
            [](const State& state, platform::MenuItemState&) -> Answer {
                return textViewHasSelection(state) && state.textViewIsWritingTextView;
            }},
        {QStringLiteral("toggleFloatQuickReferencePanels"),
            [](const State& state, platform::MenuItemState&) -> Answer { return state.canFloatQuickReferencePanels; }},
    };
    return rules;
}

} // namespace plmprojectcommandvalidation

bool PLMProjectCommandState::isCorkboardShowing(bool freeformOnly) const
{
    const auto shows = [freeformOnly](const PLMProjectCommandEditorState& editor) {
        return editor.viewMode == 2 && (!freeformOnly || editor.corkboardIsFreeform);
    };
    return shows(mainEditor) || (splitType != 0 && shows(supportingEditor));
}

std::optional<bool> PLMProjectCommandValidation::validate(
    const QString& action, const PLMProjectCommandState& state, platform::MenuItemState& item)
{
    using namespace plmprojectcommandvalidation;
    if (state.compositionModeVisible && !state.keyWindowIsProjectWindow
        && compositionModeBlockedActions().contains(action))
        return false;
    if (state.compileSheetVisible && !compileSheetAllowedActions().contains(action))
        return false;
    // An option answers alone: the titled ones that answer nothing leave their enabling to the platform.
    if (const auto rule = optionRules().constFind(action); rule != optionRules().cend())
        return (*rule)(state, item);
    if (const auto rule = commandRules().constFind(action); rule != commandRules().cend())
        return (*rule)(state, item);
    if (textInsertionActions().contains(action))
        return textInsertionAllowed(action, state);
    return std::nullopt;
}

unsigned PLMProjectCommandValidation::selectionsReadBy(const QString& action)
{
    // Kept beside the rules above: a rule that reads another selection field adds its command here.
    static const QHash<QString, unsigned> reads {
        {QStringLiteral("mergeSelectedBinderDocuments"), CurrentSelection},
        {QStringLiteral("exportAsOPML"), CurrentSelection},
        {QStringLiteral("convertWebOrPDFDocumentToText"), CurrentSelection},
        {QStringLiteral("toggleFullScreenCompositionMode"), BinderOrSearchSelection},
        {QStringLiteral("importFiles"), BinderOrSearchSelection},
        {QStringLiteral("importAndSplitFile"), BinderOrSearchSelection},
        {QStringLiteral("importPlainTextScreenplay"), BinderOrSearchSelection},
        {QStringLiteral("importResearchFilesAsAliases"), BinderOrSearchSelection},
        {QStringLiteral("orderFrontImportWebPageSheet"), BinderOrSearchSelection},
        {QStringLiteral("addCustomIconForSelectedBinderDocument"), IconSelection},
        {QStringLiteral("orderFrontUnicodeIconSheet"), IconSelection},
        {QStringLiteral("clearCustomIconForSelectedBinderDocument"), IconSelection},
        {QStringLiteral("exportFiles"), ExportSelection},
    };
    return reads.value(action, NoSelection);
}
