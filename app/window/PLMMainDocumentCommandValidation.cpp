// The project document's commands in the menus: the snapshot of the project window that their validation
// reads, the validation itself, and the project options, bookmark and favourite commands it runs.
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"

#include "app/document/PLMProjectCommandValidation.h"

#include "app/binder/PLMBinderController.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/document/PLMDocumentKeywordsServices.h"
#include "app/editor/PLMDockedCopyholder.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/texteditor/PLMMediaViews.h"
#include "app/textview/ZRTTextView.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QWidget>

namespace plmcommandvalidation {

// validateAction answers this command itself, and only after the project commands and the shared
// rules have left it unanswered.
const QString backUpToAction = QStringLiteral("backupProjectTo");

// The project options the document toggles itself, by command.
const QHash<QString, PLMDisplayOption>& optionToggles()
{
    // Built on the first call and shared by handlesProjectOptionAction and
    // performProjectOptionAction, so one row here both claims a command and makes it toggle its
    // option. The key must be the exact command id; an id without a row falls through to the named
    // commands below.
    static const QHash<QString, PLMDisplayOption> toggles {
        {QStringLiteral("toggleContinuousSpellCheckingForDocument"), PLMDisplayOption::ContinuousSpellChecking},
        {QStringLiteral("toggleGrammarCheckingForDocument"), PLMDisplayOption::GrammarChecking},
        {QStringLiteral("toggleSmartQuotesForDocument"), PLMDisplayOption::AutomaticQuoteSubstitution},
        {QStringLiteral("toggleSmartDashesForDocument"), PLMDisplayOption::AutomaticDashSubstitution},
        {QStringLiteral("toggleUsesVerticalTextLayout"), PLMDisplayOption::UsesVerticalTextLayout},
        {QStringLiteral("toggleShowsBinderSubdocumentsCount"), PLMDisplayOption::ShowsBinderSubdocumentsCount},
        {QStringLiteral("toggleShowsInspectorFootnoteNumbering"), PLMDisplayOption::ShowsInspectorFootnoteNumbering},
        {QStringLiteral("toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering"),
            PLMDisplayOption::ShowsPromptBeforeUpdatingInspectorFootnoteNumbering},
        {QStringLiteral("toggleShowLabelsInCorkboards"), PLMDisplayOption::ShowLabelsInCorkboards},
        {QStringLiteral("toggleShowLabelsInBinder"), PLMDisplayOption::ShowLabelsInBinder},
        {QStringLiteral("toggleShowLabelsInIcons"), PLMDisplayOption::ShowLabelsInIcons},
        {QStringLiteral("toggleTintIndexCardsWithLabelColor"), PLMDisplayOption::TintIndexCardsWithLabelColor},
        {QStringLiteral("toggleTintOutlinerRowsWithLabelColor"), PLMDisplayOption::TintOutlinerRowsWithLabelColor},
        {QStringLiteral("toggleShowLabelColorsInPlumenings"), PLMDisplayOption::ShowLabelColorsInPlumenings},
        {QStringLiteral("toggleFullWidthBinderLabels"), PLMDisplayOption::UsesFullWidthBinderLabels},
        {QStringLiteral("toggleShowCardNumbersInCorkboards"), PLMDisplayOption::ShowCardNumbersInCorkboards},
        {QStringLiteral("toggleShowKeywordColorsInCorkboards"), PLMDisplayOption::ShowKeywordColorsInCorkboards},
        {QStringLiteral("toggleShowStatusStampsInCorkboards"), PLMDisplayOption::ShowStatusStampsInCorkboards},
        {QStringLiteral("toggleCorkboardCardNumbersRestartAtSections"),
            PLMDisplayOption::CorkboardCardNumbersRestartAtSections},
        {QStringLiteral("toggleCorkboardDrawsBlankCardsAsGhosts"), PLMDisplayOption::CorkboardDrawsBlankCardsAsGhosts},
        {QStringLiteral("toggleCorkboardSnapsToGrid"), PLMDisplayOption::CorkboardSnapsToGrid},
    };
    return toggles;
}

// These ids are compared in both handlesProjectOptionAction and performProjectOptionAction. An id
// added to one needs its branch in the other, or a command is claimed and then not carried out.
const QString showBookmarksAction = QStringLiteral("showProjectBookmarks");
const QString bookmarksAsQuickReferenceAction = QStringLiteral("showProjectBookmarksAsQuickReference");
const QString favoriteAction = QStringLiteral("toggleProjectAsFavorite");
const QString compileAction = QStringLiteral("orderFrontCompileDraftSheet");
const QString printCurrentAction = QStringLiteral("printCurrentDocument");

// Counts the outer widget itself as well as its descendants, and answers false when either is
// null, so callers pass views that may not exist without checking. Qt's ancestor test stops at
// window boundaries: a focused widget in a separate window is not inside the project window, even
// when that window is its parent.
bool contains(const QWidget* outer, const QWidget* inner)
{
    return outer && inner && (outer == inner || outer->isAncestorOf(inner));
}

// Describes one editor pane for the snapshot; commandValidationState calls it once for each of the
// two panes. A null editor gives the default state, which is how a missing supporting pane is
// represented.
PLMProjectCommandEditorState editorState(PLMDocumentViewController* editor, const QWidget* firstResponder)
{
    PLMProjectCommandEditorState state;
    if (!editor)
        return state;
    state.viewMode = editor->editorViewMode();
    // The editor is asked about freeform only in view mode 2; in every other mode the flag is
    // false whatever the corkboard's own setting is.
    state.corkboardIsFreeform = state.viewMode == 2 && editor->corkboardIsFreeform();
    state.showsTextDocument = editor->isTextDocumentVisible();
    state.canGoFullScreen = editor->canGoFullScreen();
    state.outlinerCanExportSeparatedValuesFile = editor->outlinerCanExportSeparatedValuesFile();
    // Null unless a quick reference is docked and its copyholder exists. Both uses below accept
    // null: the cast yields null and contains() answers false.
    QWidget* copyholderView = editor->hasDockedQuickReference() && editor->dockedCopyholder()
        ? editor->dockedCopyholder()->currentView()
        : nullptr;
    // A player in either the editor or its docked copyholder is enough. The test is on the
    // interface the view implements, so a new kind of media view counts as soon as it derives from
    // PLMMediaPlayerViewing.
    state.showsMediaPlayer = dynamic_cast<PLMMediaPlayerViewing*>(editor->currentView()) != nullptr
        || dynamic_cast<PLMMediaPlayerViewing*>(copyholderView) != nullptr;
    // The copyholder's view is tested in its own right, so focus there counts for this editor
    // whether or not that view sits under the editor's own view.
    state.containsFirstResponder = contains(editor->view(), firstResponder) || contains(copyholderView, firstResponder);
    return state;
}

} // namespace plmcommandvalidation

// Gathers what the command rules read into one value, without changing the document. Cheap facts
// are read for every command, costlier ones only for the commands named here: "printDocument" asks
// canPrint(), but leaves canTakeSnapshots at its default. A rule that starts reading such a field
// for another command needs that command's id added here too, otherwise it sees the default.
PLMProjectCommandState PLMMainDocument::commandValidationState(
    const QString& action, const platform::MenuItemState& item) const
{
    using namespace plmcommandvalidation;
    PLMProjectCommandState state;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();

    // The project's options.
    state.continuousSpellChecking = m_projectDisplayOptions.isContinuousSpellCheckingEnabled();
    state.grammarChecking = m_projectDisplayOptions.isGrammarCheckingEnabled();
    state.smartQuotes = m_projectDisplayOptions.isAutomaticQuoteSubstitutionEnabled();
    state.smartDashes = m_projectDisplayOptions.isAutomaticDashSubstitutionEnabled();
    state.editPlumeningsShowsTitles = editPlumeningsShowsTitles();
    state.plumeningsTitlesForGroupsOnly = onlyShowsPlumeningsTitlesGroups();
    state.usesVerticalTextLayout = m_projectDisplayOptions.usesVerticalTextLayout();
    state.showsBinderSubdocumentsCount = m_projectDisplayOptions.showsBinderSubdocumentsCount();
    state.showsPromptBeforeUpdatingInspectorFootnoteNumbering
        = m_projectDisplayOptions.showsPromptBeforeUpdatingInspectorFootnoteNumbering();
    state.showsInspectorFootnoteNumbering = m_projectDisplayOptions.showsInspectorFootnoteNumbering();
    state.showsInvisibles = showsInvisibles();
    state.hidesMarkup = hidesMarkup();
    state.showCardNumbersInCorkboards = m_projectDisplayOptions.showCardNumbersInCorkboards();
    state.corkboardDrawsBlankCardsAsGhosts = m_projectDisplayOptions.corkboardDrawsBlankCardsAsGhosts();
    state.corkboardSnapsToGrid = m_projectDisplayOptions.corkboardSnapsToGrid();
    state.disableSmartQuotesInScriptMode = defaults.boolForKey(QStringLiteral("PLMDisableSmartQuotesInScriptMode"));
    state.disableSmartDashesInScriptMode
        = defaults.boolForKey(QStringLiteral("PLMDisableSmartHyphensAndEllipsesInScriptMode"));
    const QString backupFolder = defaults.stringForKey(PLMAutomaticBackupPath);
    // True only for a project in a local file with a backup path that names an existing directory.
    // The disk is looked at last, so a project without a local file or a path costs no file
    // access.
    state.backupFolderExists = fileURL().isLocalFile() && !backupFolder.isEmpty() && QFileInfo(backupFolder).isDir();
    state.bookmarksCommandWillHideBookmarks = willShowBookmarksCommandHideBookmarks();
    state.projectIsInFavorites = PLMApplicationPort::isProjectInFavorites(*this);
    state.stylesManagerHasTextView = m_stylesManager->firstTextView() != nullptr;
    // Asked only for the three snapshot commands, since this runs for each validated command.
    if (action == QLatin1String("takeSnapshotsOfSelection") || action == QLatin1String("takeTitledSnapshotsOfSelection")
        || action == QLatin1String("orderFrontSnapshotsSheet"))
        state.canTakeSnapshots = canTakeSnapshots();
    if (action == QLatin1String("printDocument") || action == printCurrentAction)
        state.canPrint = canPrint();
    if (action == QLatin1String("orderFrontFolderSyncingSheetAndSyncImmediately"))
        state.canSyncFolderImmediately = canSyncWithExternalFolderImmediately();
    if (action == QLatin1String("orderFrontConvertScriptFormatSheet"))
        state.canConvertScriptFormats = canConvertScriptFormats();
    // Concerns the document carried by the menu item, not the selection. A document that is not of
    // text type still qualifies when it has children; one with neither does not. An item that
    // carries no document leaves the default.
    if (const Pointer sent = binderDocumentForRepresentedObject(item.representedObject))
        state.senderBinderDocumentTakesAppendedText = sent->isTextType() || sent->childCount() > 0;

    // The windows.
    auto* window = dynamic_cast<PLMMainWindowController*>(m_mainWindowController.get());
    // Null when there is no main window controller or it is of another class; the code down to the
    // early return below has to work with that.
    QWidget* projectWindow = window ? window->window() : nullptr;
    const QWidget* keyWindow = QApplication::activeWindow();
    // Qt reports no active window while none of the application's windows has the focus. That case
    // counts as the project window, so only another active window of the application makes this
    // false.
    state.keyWindowIsProjectWindow = !keyWindow || keyWindow == projectWindow;
    if (const std::shared_ptr<PLMCompileDraftSheetController>& compile = compileDraftSheetController()) {
        const QWidget* sheet = compile->window();
        state.compileSheetVisible = sheet && sheet->isVisible();
    }
    state.sheetAttachedToProjectWindow = projectWindow && platform::Sheets::attachedSheet(projectWindow);
    state.canFloatQuickReferencePanels = true;

    // The first responder.
    QWidget* firstResponder = platform::ResponderChain::firstResponderWidget();
    // The window standing in as its own first responder, with no focus widget, means that nothing
    // has the focus. Left as it is, it would be classed as a focused view and be counted as
    // project content.
    if (firstResponder && keyWindow && firstResponder == keyWindow && !firstResponder->focusWidget())
        firstResponder = nullptr;
    // The order of these branches decides the class: a text view wins even where the source list
    // would also claim the focus, and the plain view case takes whatever is left. Without a first
    // responder the cast yields null and the source list is still asked.
    if (auto* textView = dynamic_cast<platform::TextView*>(firstResponder)) {
        state.firstResponder = PLMCommandFirstResponder::TextView;
        state.textViewIsEditable = textView->isEditable();
        const QList<platform::Range> ranges = textView->selectedRanges();
        // The length of the first range only, while the line break test below goes through every
        // range. Selections of 4 and 7 characters give 4 here, and a break in the second still
        // sets the flag.
        state.selectionLength = ranges.isEmpty() ? 0 : ranges.first().length;
        // The selected characters only: validation runs after every change, and a long text's whole string
        // would be put back in one piece each time.
        const platform::TextStorage* storage = textView->textStorage();
        for (const platform::Range& range : ranges) {
            const QString selected
                = storage ? storage->substring(platform::clampRange(range, storage->length())) : QString();
            // Besides the newline, the Unicode line separator (2028) and paragraph separator
            // (2029) count as breaks. One range with a break is enough, as the flag is not cleared
            // again.
            if (selected.contains(QLatin1Char('\n')) || selected.contains(QChar(0x2028))
                || selected.contains(QChar(0x2029)))
                state.selectionHasLineBreak = true;
        }
        // Set in addition to the TextView class above, so rules can tell the writing view from
        // other text views, which leave both fields at their defaults.
        if (auto* writing = dynamic_cast<ZRTTextView*>(textView)) {
            state.textViewIsWritingTextView = true;
            state.textViewIsInScriptMode = writing->isInScriptMode();
        }
        // Asks whether a replacement at the selection would be allowed; "dummy" is only a sample
        // replacement and nothing is inserted. With any other kind of storage the field keeps its
        // default.
        if (const auto* joined = dynamic_cast<const JXAggregateTextStorage*>(textView->textStorage()))
            state.joinedTextSelectionIsEditable
                = joined->rangeIsEditable_replacementString(textView->selectedRange(), QStringLiteral("dummy"));
        state.hasSelectedText = state.selectionLength > 0;
    } else if (window && window->sourceListHasFirstResponder()) {
        state.firstResponder = PLMCommandFirstResponder::SourceList;
    } else if (firstResponder) {
        // For such a view hasSelectedText stays at its default except for the two append commands
        // below, so the viewer's selection is not fetched for each menu item.
        state.firstResponder = PLMCommandFirstResponder::View;
        // A PDF or web page viewer's selection serves the append commands too.
        if (action == QLatin1String("appendSelectionToBinderDocument")
            || action == QLatin1String("orderFrontAppendSelectionToNewBinderDocumentSheet"))
            state.hasSelectedText = currentAttributedStringSelection().has_value();
    }
    state.firstResponderInProjectOrCompositionContent = contains(projectWindow, firstResponder);

    // Without a main window the editor, binder and selection fields keep their defaults;
    // everything filled in above is still returned.
    if (!window)
        return state;

    // The editors.
    state.splitType = window->documentSplitType();
    state.mainEditor = editorState(window->mainDocumentViewController(), firstResponder);
    state.supportingEditor = editorState(window->supportingDocumentViewController(), firstResponder);
    state.inspectorTakesMediaTimeStamp = window->inspector() && window->inspector()->canInsertMediaFileTimeStamp();
    PLMDocumentViewController* focused = window->currentEditor();
    // The null check matters: with no current editor and no supporting pane, comparing two null
    // pointers would report the supporting editor as focused.
    state.supportingEditorIsFocused = focused && focused == window->supportingDocumentViewController();
    state.firstResponderInEditorOrSourceList = state.firstResponder == PLMCommandFirstResponder::SourceList
        || (focused && contains(focused->view(), firstResponder));
    if (state.firstResponder == PLMCommandFirstResponder::TextView)
        state.firstResponderHasBinderDocument = binderDocumentForFirstResponderIncludingSelection(true) != nullptr;

    // The binder and the selections.
    state.binderVisible = window->isBinderVisible();
    state.binderVisibleInWindowOrSlideOutPanel = state.binderVisible;
    state.showingSearchOrCollection = window->isShowingSearchOrCollection();
    // Each selection walks every selected row: read only those the command's rules read.
    const unsigned selections = PLMProjectCommandValidation::selectionsReadBy(action);
    // selectionsReadBy returns a set of bits, one for each kind of selection. A rule that reads a
    // selection field must have its bit reported there, or it judges by the default values, as if
    // nothing had been read.
    if (selections & PLMProjectCommandValidation::CurrentSelection) {
        for (const Pointer& item : window->currentSelection())
            state.currentSelectionTypes.append(item->type());
        // The emptiness test is needed because all_of is true for an empty list. Types 22 and 24
        // together qualify, 22 with any other type does not, and no selection does not either.
        state.canConvertWebOrPDFToText = !state.currentSelectionTypes.isEmpty()
            && std::all_of(state.currentSelectionTypes.cbegin(), state.currentSelectionTypes.cend(),
                [](qint64 type) { return type == 22 || type == 24; });
    }
    if (selections & PLMProjectCommandValidation::BinderOrSearchSelection) {
        // Fetched once and used for the trash, draft and source list fields below, so that they
        // all describe the same rows.
        const PLMBinderDocumentList listSelection = window->binderOrSearchSelection();
        state.binderSelectionCount = listSelection.size();
        const Pointer trash = m_binderController->trashFolder();
        const Pointer draft = m_binderController->draftFolder();
        for (const Pointer& item : listSelection) {
            // Any one selected item that is the trash folder or lies at any depth in it sets the
            // flag: one trashed item among three is enough. The draft test below looks at the
            // first item alone.
            if (trash && (item == trash || item->isDescendantOfNode(trash)))
                state.binderSelectionHasTrashedItem = true;
        }
        if (!listSelection.isEmpty() && draft)
            state.firstBinderSelectionIsInDraft
                = listSelection.first() == draft || listSelection.first()->isDescendantOfNode(draft);
        // These two fields are filled only while the source list has the focus;
        // binderSelectionCount above is set wherever the focus is.
        if (state.firstResponder == PLMCommandFirstResponder::SourceList) {
            state.sourceListSelectionCount = listSelection.size();
            state.sourceListSelectionHasTextType = std::any_of(
                listSelection.cbegin(), listSelection.cend(), [](const Pointer& item) { return item->isTextType(); });
        }
    }
    if (selections & PLMProjectCommandValidation::IconSelection) {
        // A provider, when set, replaces the window's selection entirely. The export selection
        // below does not consult it and passes false to the same window method, so neither result
        // can stand in for the other.
        const PLMBinderDocumentList iconSelection = m_iconSelectionProvider
            ? m_iconSelectionProvider()
            : window->currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
        state.iconSelectionIsEmpty = iconSelection.isEmpty();
    }
    if (selections & PLMProjectCommandValidation::ExportSelection)
        state.exportSelectionIsEmpty
            = window->currentSelectionIncludingCurrentEditorDocumentAndCopyholder(false).isEmpty();
    return state;
}

// Must claim the same ids that performProjectOptionAction carries out: the option toggles plus the
// named commands.
bool PLMMainDocument::handlesProjectOptionAction(const QString& action)
{
    using namespace plmcommandvalidation;
    return optionToggles().contains(action) || action == showBookmarksAction
        || action == bookmarksAsQuickReferenceAction || action == favoriteAction || action == compileAction
        || action == printCurrentAction || action == u"importStyles";
}

// Carries out the command and returns true, or returns false with nothing done when the id is not
// one of its own.
bool PLMMainDocument::performProjectOptionAction(const QString& action)
{
    using namespace plmcommandvalidation;
    if (const auto toggle = optionToggles().constFind(action); toggle != optionToggles().cend()) {
        // Toggled before the notification goes out, so an observer that reads the options finds
        // the new value. Every option in the table posts it, corkboard and label options included;
        // observers tell them apart by the property name in the notification's dictionary.
        m_projectDisplayOptions.toggleDisplayOption(*toggle);
        // The text editors follow the project's text options (smart quotes and dashes, spelling, vertical
        // layout) by this notification, named after the option's property.
        platform::NotificationCenter::defaultCenter().post(PLMDocumentTextDisplayOptionsDidChangeNotification,
            notificationObject(),
            {{PLMDocumentTextDisplayOptionKey,
                QString::fromLatin1(PLMProjectDisplayOptions::displayOptionInfo(*toggle).propertyName)}});
    } else if (action == showBookmarksAction) {
        showProjectBookmarks();
    } else if (action == bookmarksAsQuickReferenceAction) {
        showProjectBookmarksAsQuickReference();
    } else if (action == favoriteAction) {
        PLMApplicationPort::toggleProjectInFavorites(*this);
    } else if (action == compileAction) {
        orderFrontCompileDraftSheet();
    } else if (action == printCurrentAction) {
        printCurrentDocument();
    } else if (action == u"importStyles") {
        importStyles();
    } else {
        return false;
    }
    return true;
}

// Works as a chain in which the first answer wins: subsystem checks, the project commands, the
// shared rules, the document's own ids, then the base class. Moving a step changes which one
// decides. The item may have been altered even when the result is false.
// "exportAsPlumener2Project" is exempt from the export controller check and goes on down the
// chain.
bool PLMMainDocument::validateAction(const QString& action, platform::MenuItemState& item)
{
    using namespace plmcommandvalidation;
    // A provider, when set, supplies the whole snapshot in place of the one read from the window.
    // It is taken before the item is updated below, so it sees the item as the caller passed it.
    const PLMProjectCommandState state
        = m_commandStateProvider ? m_commandStateProvider(action, item) : commandValidationState(action, item);
    // Comes before the first return, so the item is updated even for a command that is then
    // disabled.
    projectCommands().updateItemState(action, item);
    // Without the import subsystem (or, for splitting, its splitter) the Import commands stay off.
    if (handlesImportAction(action) && !validateImportAction(action))
        return false;
    // Without the folder sync subsystem its commands stay off.
    if (handlesFolderSyncAction(action) && !folderSyncingController())
        return false;
    // Without the export subsystem the Export commands stay off.
    if (handlesExportAction(action) && action != QLatin1String("exportAsPlumener2Project") && !exportController())
        return false;
    // The condition tests whether there is an answer, not whether it is yes: a contained false
    // ends the search and disables the command, and only an empty optional lets the next step
    // decide.
    if (const std::optional<bool> answer = projectCommands().validateAction(action, item))
        return *answer;
    // The one place where the snapshot is used. An answer here keeps the checks below from
    // running, so they matter only for commands these rules leave open.
    if (const std::optional<bool> answer = PLMProjectCommandValidation::validate(action, state, item))
        return *answer;
    // A project without a file URL is not local, so the command is off for it.
    if (action == backUpToAction)
        return fileURL().isLocalFile();
    if (handlesDisplayOrTargetsAction(action))
        return validateDisplayOrTargetsAction(action, item);
    if (handlesCustomIconAction(action))
        return validateCustomIconAction(action);
    if (action == QLatin1String("toggleProjectKeywords")) {
        // A missing service, a missing panel and a hidden panel all give the "Show" title. The
        // title is set before the result, so it is right even when the command is disabled.
        const PLMKeywordsPanelServices* panel = m_keywordsServices ? m_keywordsServices->keywordsPanel() : nullptr;
        item.title
            = platform::localized(panel && panel->isVisible() ? "Hide Project Keywords" : "Show Project Keywords");
        // Enabled by the presence of something that can make the panel, not by the panel itself,
        // so the command works before the panel first exists.
        return bool(keywordsPanelMaker());
    }
    // Reaching this point means nothing above objected or answered, and these commands need no
    // further condition.
    if (action == QLatin1String("runPageLayout") || handlesProjectSettingsAction(action)
        || handlesScriptFormatAction(action))
        return true;
    return platform::Document::validateAction(action, item);
}
