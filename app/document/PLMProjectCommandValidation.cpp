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

// Rules 3 to 5: the options with check marks, the show/hide titles and the corkboard options.
std::optional<bool> validateOption(const QString& action, const State& state, platform::MenuItemState& item)
{
    if (action == QLatin1String("toggleContinuousSpellCheckingForDocument"))
        return setCheckMark(item, state.continuousSpellChecking);
    if (action == QLatin1String("toggleGrammarCheckingForDocument"))
        return setCheckMark(item, state.grammarChecking);
    if (action == QLatin1String("toggleSmartQuotesForDocument")) {
        setCheckMark(item, state.smartQuotes);
        return !scriptModeDisables(state, state.disableSmartQuotesInScriptMode);
    }
    if (action == QLatin1String("toggleSmartDashesForDocument")) {
        setCheckMark(item, state.smartDashes);
        return !scriptModeDisables(state, state.disableSmartDashesInScriptMode);
    }
    if (action == QLatin1String("toggleEditPlumeningsTitles"))
        return setCheckMark(item, state.editPlumeningsShowsTitles);
    if (action == QLatin1String("togglePlumeningsTitlesForGroupsOnly")) {
        setCheckMark(item, state.plumeningsTitlesForGroupsOnly);
        return state.editPlumeningsShowsTitles;
    }
    if (action == QLatin1String("toggleUsesVerticalTextLayout"))
        return setCheckMark(item, state.usesVerticalTextLayout);
    if (action == QLatin1String("toggleShowsBinderSubdocumentsCount")) {
        setCheckMark(item, state.showsBinderSubdocumentsCount);
        return state.binderVisible && !state.showingSearchOrCollection;
    }
    if (action == QLatin1String("toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering")) {
        setCheckMark(item, state.showsPromptBeforeUpdatingInspectorFootnoteNumbering);
        return state.showsInspectorFootnoteNumbering;
    }

    if (action == QLatin1String("toggleShowsInvisibles")) {
        setTitle(item, state.showsInvisibles, "Hide Invisibles", "Show Invisibles");
        return true;
    }
    if (action == QLatin1String("toggleHidesMarkup")) {
        setTitle(item, state.hidesMarkup, "Show Markup", "Hide Markup");
        return true;
    }
    if (action == QLatin1String("toggleShowsInspectorFootnoteNumbering")) {
        setTitle(item, state.showsInspectorFootnoteNumbering, "Hide Compiled Footnote Numbers in Inspector",
            "Show Compiled Footnote Numbers in Inspector");
        return true;
    }
    if (action == QLatin1String("showProjectBookmarks")) {
        setTitle(item, state.bookmarksCommandWillHideBookmarks, "Hide Project Bookmarks", "Show Project Bookmarks");
        return std::nullopt;
    }
    if (action == QLatin1String("toggleProjectAsFavorite")) {
        setTitle(item, state.projectIsInFavorites, "Remove Project from Favorites", "Add Project to Favorites");
        return std::nullopt;
    }

    if (action == QLatin1String("toggleShowLabelsInCorkboards")
        || action == QLatin1String("toggleShowCardNumbersInCorkboards")
        || action == QLatin1String("toggleShowKeywordColorsInCorkboards")
        || action == QLatin1String("toggleShowStatusStampsInCorkboards"))
        return state.isCorkboardShowing(false);
    if (action == QLatin1String("toggleCorkboardCardNumbersRestartAtSections"))
        return state.showCardNumbersInCorkboards && state.isCorkboardShowing(false);
    if (action == QLatin1String("toggleCorkboardDrawsBlankCardsAsGhosts")) {
        setCheckMark(item, state.corkboardDrawsBlankCardsAsGhosts);
        return state.isCorkboardShowing(false);
    }
    if (action == QLatin1String("toggleCorkboardSnapsToGrid")) {
        setCheckMark(item, state.corkboardSnapsToGrid);
        return state.isCorkboardShowing(true);
    }
    return std::nullopt;
}

// Rule 6: the project and document commands.
std::optional<bool> validateCommand(const QString& action, const State& state, const platform::MenuItemState& item)
{
    using Responder = PLMCommandFirstResponder;
    if (action == QLatin1String("orderFrontCompileDraftSheet"))
        return !state.sheetAttachedToProjectWindow;
    if (action == QLatin1String("orderFrontFolderSyncingSheetAndSyncImmediately"))
        return state.canSyncFolderImmediately;
    if (action == QLatin1String("orderFrontNewStyleFromSelectionSheet"))
        return state.stylesManagerHasTextView;
    if (action == QLatin1String("orderFrontSnapshotsSheet"))
        return !state.compositionModeVisible && state.canTakeSnapshots;
    if (action == QLatin1String("takeSnapshotsOfSelection")
        || action == QLatin1String("takeTitledSnapshotsOfSelection"))
        return state.canTakeSnapshots;
    if (action == QLatin1String("printCurrentDocument") || action == QLatin1String("printDocument"))
        return state.canPrint && !state.compositionModeVisible;
    if (action == QLatin1String("mergeSelectedBinderDocuments"))
        return mergeAllowed(state);
    if (action == QLatin1String("appendSelectionToBinderDocument"))
        return state.hasSelectedText && state.senderBinderDocumentTakesAppendedText;
    if (action == QLatin1String("orderFrontAppendSelectionToNewBinderDocumentSheet"))
        return state.hasSelectedText;
    if (action == QLatin1String("setSelectionAsTitle"))
        return textViewHasSelection(state) && state.firstResponderHasBinderDocument;
    if (action == QLatin1String("addSelectedTextToAutoCompleteList"))
        return textViewHasSelection(state) && !state.selectionHasLineBreak;
    if (action == QLatin1String("splitTextDocument")) {
        if (!splitAllowed(state, item.tag))
            return false;
        return std::nullopt;
    }
    if (action == QLatin1String("toggleFullScreenCompositionMode"))
        return compositionModeAllowed(state);
    if (action == QLatin1String("orderFrontFindByFormattingPanel"))
        return state.compositionModeVisible || state.focusedEditor().showsTextDocument;
    if (action == QLatin1String("convertWebOrPDFDocumentToText"))
        return state.canConvertWebOrPDFToText;
    if (action == QLatin1String("orderFrontConvertScriptFormatSheet"))
        return state.canConvertScriptFormats;
    if (action == QLatin1String("addCustomIconForSelectedBinderDocument")
        || action == QLatin1String("orderFrontUnicodeIconSheet")
        || action == QLatin1String("clearCustomIconForSelectedBinderDocument"))
        return !state.iconSelectionIsEmpty && state.firstResponder != Responder::None
            && state.firstResponderInEditorOrSourceList;
    if (action == QLatin1String("exportFiles"))
        return !state.exportSelectionIsEmpty;
    if (action == QLatin1String("exportOutlinerAsSeparatedValuesFile"))
        return state.focusedEditor().outlinerCanExportSeparatedValuesFile;
    if (action == QLatin1String("exportAsOPML"))
        return !state.currentSelectionTypes.isEmpty();
    if (action == QLatin1String("importFiles") || action == QLatin1String("importAndSplitFile")
        || action == QLatin1String("importPlainTextScreenplay"))
        return importAllowed(state, false);
    if (action == QLatin1String("importResearchFilesAsAliases")
        || action == QLatin1String("orderFrontImportWebPageSheet"))
        return importAllowed(state, true);
    if (action == QLatin1String("backUpProjectNow"))
        return state.backupFolderExists;
    if (action == QLatin1String("copyWithoutAnnotationsOrFootnotes"))
        return textViewHasSelection(state) && state.textViewIsWritingTextView;
    if (action == QLatin1String("toggleFloatQuickReferencePanels"))
        return state.canFloatQuickReferencePanels;
    if (textInsertionActions().contains(action))
        return textInsertionAllowed(action, state);
    return std::nullopt;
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
    if (std::optional<bool> answer = validateOption(action, state, item))
        return answer;
    // The titled commands whose enabling is the platform's.
    if (action == QLatin1String("showProjectBookmarks") || action == QLatin1String("toggleProjectAsFavorite"))
        return std::nullopt;
    return validateCommand(action, state, item);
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
