// The project document's registered commands, one row each: registered once in the document's commands, reached
// through the responder chain, and enabled there as the document's own validation enables it, in a state of the
// windows where the command's rule decides and in one where it does not (the compile sheet blocks all but the
// insertions).

#include "DocumentTestSupport.h"

#include "framework/foundation/JXCommandIds.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/commands/PLMCompositionModeCommandIds.h"
#include "app/document/PLMCompositionMode.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/document/PLMProjectCommandValidation.h"
#include "app/document/PLMProjectCommands.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/ports/PLMExportProjectPort.h"
#include "app/ports/PLMFolderSyncPort.h"
#include "app/ports/PLMFormattingFinderWindowPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMProjectImportExportPort.h"
#include "app/ports/PLMProjectKeywordsPort.h"
#include "app/ports/PLMProjectTargetValuesPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "app/commands/PLMWindowCommandIds.h"

#include "platform/appkit/StandardCommandIds.h"

#include <QSet>
#include <functional>
#include <optional>

namespace projectcommandregistrytest {

using State = PLMProjectCommandState;

// One line of the command table, built by aggregate initialisation, so the order of the fields is
// part of how the rows are written and a new field belongs at the end with a default. Rows stop at
// the last field they need. The rules' answer and the owner's answer are kept apart because the
// test expects a command on only where both say yes.
struct Row {
    // Held by reference, so a row names the command constant itself, and the constant has to
    // outlive the table.
    const platform::CommandId& id;
    // The enabled state in the focused text view's state.
    bool enabled;
    // A change of that state where the command's rule decides otherwise (none: only the blocks decide), and
    // the enabled state, check mark and title then.
    std::function<void(State&)> change;
    // Read only when the row has a change. Rows that pass an empty change still write false here,
    // just to reach the fields behind it.
    bool enabledAfterChange = false;
    // Without a value the mark is not compared at all, which differs from holding Off, where the
    // mark must be off. In a row without a change, the mark is expected in the starting state
    // instead.
    std::optional<platform::ControlState> markAfterChange = std::nullopt;
    // Compared only after a change has been applied; a title in a row without a change would go
    // unchecked. Null means that the title does not matter to the row.
    const char* titleAfterChange = nullptr;
    // What the command's owner needs beyond the rules (its window's maker, its controller): without it the
    // command stays off whatever the rules say.
    std::function<bool(PLMProjectPort&)> ownerCanAct = nullptr;
};

// Moves two fields together: composition mode is showing and the project window is no longer the
// key window. Rows using this change expect a command that was on to go off.
void setComposition(State& s)
{
    s.compositionModeVisible = true;
    s.keyWindowIsProjectWindow = false;
}

// Serves as a whole change for the plain corkboard rows and as the first step of larger ones: the
// snap to grid row calls it and then also makes the corkboard freeform.
void setCorkboard(State& s)
{
    s.mainEditor.viewMode = 2;
}

// A selection length alone turns on the rows that use this directly. The title command needs more,
// so its row calls this and then gives the first responder a binder document.
void setSelection(State& s)
{
    s.selectionLength = 4;
}

// Asks the given project, unlike the checks below that ask a maker shared by all projects. The
// import and export owner is dereferenced without a test, so the project must already have one.
bool importControllerIsMade(PLMProjectPort& project)
{
    return project.partOwners().projectImportExport->importController() != nullptr;
}

// The project goes unused; it is in the signature so that the function fits the ownerCanAct field.
// The answer is whether a maker is set, not whether a controller has been built.
bool exportControllerIsMade(PLMProjectPort&)
{
    return bool(exportControllerMaker());
}

// Both folder sync rows depend on this, and the second test asks it before demanding that the
// immediate sync command answers to its fill.
bool folderSyncIsMade(PLMProjectPort&)
{
    return bool(folderSyncMaker());
}

// Shared by the statistics and writing history rows. Neither has a change, so their starting state
// is the one place where this answer alone switches the expected result.
bool statisticsWindowsAreMade(PLMProjectPort&)
{
    return bool(statisticsWindowsMaker());
}

} // namespace projectcommandregistrytest

// Adds nothing to the opened project fixture; it groups the two tests under one name and gives
// both the inherited document.
class ProjectCommandRegistry : public OpenedProjectTest { };

// Validates every row up to three times: in the starting state, after the row's change if it has
// one, and with the compile sheet showing. The duplicate check in the loop and the sweep after it
// together tie the table to the registered commands one to one, so registering a new command
// requires a new row here.
TEST_F(ProjectCommandRegistry, EachCommandHasOneRegisteredOwnerAndTheDocumentsState)
{
    using namespace projectcommandregistrytest;
    namespace id = plmcommand;
    using platform::ControlState;
    // Short names keep the rows readable. Both convert to the optional mark, so writing off in a
    // row asks for a comparison, while std::nullopt skips it.
    const auto on = ControlState::On;
    const auto off = ControlState::Off;
    const platform::CommandId& save = platform::command::saveDocument;
    const platform::CommandId& saveAs = platform::command::saveDocumentAs;
    // Shared by the five insertion rows that start enabled; making the text view read-only must
    // switch them off.
    const auto notEditable = [](State& s) { s.textViewIsEditable = false; };
    const auto canTakeSnapshots = [](State& s) { s.canTakeSnapshots = true; };
    const auto iconSelection = [](State& s) { s.iconSelectionIsEmpty = false; };
    // Used where showing search results or a collection must disable a command: the subdocuments
    // count toggle and most of the import rows.
    const auto inSearchResults = [](State& s) { s.showingSearchOrCollection = true; };
    // A row reads as starting answer, change, answer afterwards, mark, title, owner. The media
    // time stamp row, for example, is off at first and on once the main editor shows a media
    // player. A mark can be expected on a disabled command too: the smart quotes row ends disabled
    // but still checked. An empty pair of braces in the change position gives an empty function,
    // so the loop skips the second validation.
    const Row rows[] = {
        // The commands on the focused text, revision mode, quick reference panels and the project's windows.
        {id::insertCurrentDate, true, notEditable, false},
        {id::insertAutoNumber, true, notEditable, false},
        {id::insertDraftWordCount, true, notEditable, false},
        {id::insertDraftCharacterCount, true, notEditable, false},
        {id::insertEndnoteMarker, true, notEditable, false},
        {id::insertMediaFileTimeStamp, false, [](State& s) { s.mainEditor.showsMediaPlayer = true; }, true},
        {id::addSelectedTextToAutoCompleteList, false, setSelection, true},
        {id::setRevisionMode, true, {}, false, on},
        {id::openBinderDocumentAsQuickReference, true},
        {id::reopenExternalBookmarkAsQuickReference, true},
        {id::closeAllQuickReferencePanels, true},
        {id::toggleFloatQuickReferencePanels, false, [](State& s) { s.canFloatQuickReferencePanels = true; }, true},
        {id::orderFrontSaveAsTemplateSheet, true, {}, false, std::nullopt, nullptr,
            [](PLMProjectPort&) { return bool(saveAsTemplateSheetShower()); }},
        {id::copyWithoutAnnotationsOrFootnotes, false, setSelection, true},
        {id::showProjectInFinder, true},
        {id::toggleFullScreenCompositionMode, false, [](State& s) { s.mainEditor.canGoFullScreen = true; }, true,
            std::nullopt, nullptr, [](PLMProjectPort&) { return bool(compositionModeMaker()); }},
        {id::orderFrontProjectStatisticsSheet, true, {}, false, std::nullopt, nullptr, statisticsWindowsAreMade},
        {id::orderFrontWritingHistorySheet, true, {}, false, std::nullopt, nullptr, statisticsWindowsAreMade},
        {id::orderFrontProjectTargetsPanel, true, {}, false, std::nullopt, nullptr,
            [](PLMProjectPort& p) { return PLMProjectTargetValuesPort::of(p).canOrderFrontProjectTargetsPanel(); }},
        {id::orderFrontFindByFormattingPanel, false, [](State& s) { s.mainEditor.showsTextDocument = true; }, true,
            std::nullopt, nullptr, [](PLMProjectPort&) { return bool(formattingFinderPanelShower()); }},

        // Snapshots, backups, settings, bookmarks, favourites, compiling, printing and styles.
        {id::closeTakeSnapshotWithTitlePanel, true},
        {id::takeSnapshotsOfSelection, false, canTakeSnapshots, true},
        {id::takeTitledSnapshotsOfSelection, false, canTakeSnapshots, true},
        {id::orderFrontSnapshotsSheet, false, canTakeSnapshots, true},
        {id::backUpProjectNow, false, [](State& s) { s.backupFolderExists = true; }, true},
        {id::backupProjectTo, true},
        {id::showProjectSettings, true},
        {id::orderFrontProjectSettingsSheet, true},
        {id::showProjectBookmarks, true, [](State& s) { s.bookmarksCommandWillHideBookmarks = true; }, true,
            std::nullopt, "Hide Project Bookmarks"},
        {id::showProjectBookmarksAsQuickReference, true},
        {id::toggleProjectAsFavorite, true, [](State& s) { s.projectIsInFavorites = true; }, true, std::nullopt,
            "Remove Project from Favorites"},
        {id::orderFrontCompileDraftSheet, true, [](State& s) { s.sheetAttachedToProjectWindow = true; }, false},
        {id::printCurrentDocument, true, [](State& s) { s.compositionModeVisible = true; }, false},
        {jxcommand::importStyles, true},

        // The project's options.
        {id::toggleContinuousSpellCheckingForDocument, true, [](State& s) { s.continuousSpellChecking = true; }, true,
            on},
        {id::toggleGrammarCheckingForDocument, true, [](State& s) { s.grammarChecking = true; }, true, on},
        {id::toggleSmartQuotesForDocument, true,
            [](State& s) { s.textViewIsInScriptMode = s.disableSmartQuotesInScriptMode = s.smartQuotes = true; }, false,
            on},
        {id::toggleSmartDashesForDocument, true,
            [](State& s) { s.textViewIsInScriptMode = s.disableSmartDashesInScriptMode = true; }, false, off},
        {id::toggleUsesVerticalTextLayout, true, [](State& s) { s.usesVerticalTextLayout = true; }, true, on},
        {id::toggleShowsBinderSubdocumentsCount, true, inSearchResults, false, off},
        {id::toggleShowsInspectorFootnoteNumbering, true, [](State& s) { s.showsInspectorFootnoteNumbering = true; },
            true, std::nullopt, "Hide Compiled Footnote Numbers in Inspector"},
        {id::toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering, false,
            [](State& s) { s.showsInspectorFootnoteNumbering = true; }, true, off},
        {id::toggleShowLabelsInCorkboards, false, setCorkboard, true},
        {id::toggleShowLabelsInBinder, true},
        {id::toggleShowLabelsInIcons, true},
        {id::toggleTintIndexCardsWithLabelColor, true, setComposition, false},
        {id::toggleTintOutlinerRowsWithLabelColor, true, setComposition, false},
        {id::toggleShowLabelColorsInPlumenings, true},
        {id::toggleFullWidthBinderLabels, true},
        {id::toggleShowCardNumbersInCorkboards, false, setCorkboard, true},
        {id::toggleShowKeywordColorsInCorkboards, false, setCorkboard, true},
        {id::toggleShowStatusStampsInCorkboards, false, setCorkboard, true},
        {id::toggleCorkboardCardNumbersRestartAtSections, false,
            [](State& s) { setCorkboard(s), s.showCardNumbersInCorkboards = true; }, true},
        {id::toggleCorkboardDrawsBlankCardsAsGhosts, false,
            [](State& s) { setCorkboard(s), s.corkboardDrawsBlankCardsAsGhosts = true; }, true, on},
        {id::toggleCorkboardSnapsToGrid, false,
            [](State& s) { setCorkboard(s), s.mainEditor.corkboardIsFreeform = true; }, true, off},

        // The text display toggles and the targets panel's.
        {id::toggleEditPlumeningsTitles, true, [](State& s) { s.editPlumeningsShowsTitles = true; }, true, on},
        {id::togglePlumeningsTitlesForGroupsOnly, false, [](State& s) { s.editPlumeningsShowsTitles = true; }, true,
            off},
        {id::toggleShowsInvisibles, true, [](State& s) { s.showsInvisibles = true; }, true, std::nullopt,
            "Hide Invisibles"},
        {id::toggleHidesMarkup, true, [](State& s) { s.hidesMarkup = true; }, true, std::nullopt, "Show Markup"},
        {id::toggleProjectTargets, true, {}, false, std::nullopt, nullptr,
            [](PLMProjectPort& p) { return PLMProjectTargetValuesPort::of(p).canOrderFrontProjectTargetsPanel(); }},

        // Custom icons (the fixture's window has no selection: the icon manager alone needs none).
        {id::addCustomIconForSelectedBinderDocument, false, iconSelection, true},
        {id::clearCustomIconForSelectedBinderDocument, false, iconSelection, true},
        {id::orderFrontUnicodeIconSheet, false, iconSelection, true},
        {id::orderFrontIconManagerSheet, true},

        // Script formats.
        {id::changeScriptSettings, true},
        {id::orderFrontScriptSettingsPanel, true},
        {id::orderFrontConvertScriptFormatSheet, false, [](State& s) { s.canConvertScriptFormats = true; }, true},

        // The commands on selected text.
        {id::orderFrontAppendSelectionToNewBinderDocumentSheet, false, [](State& s) { s.hasSelectedText = true; },
            true},
        {id::appendSelectionToBinderDocument, false,
            [](State& s) { s.hasSelectedText = s.senderBinderDocumentTakesAppendedText = true; }, true},
        {id::setSelectionAsTitle, false, [](State& s) { setSelection(s), s.firstResponderHasBinderDocument = true; },
            true},
        {id::splitTextDocument, false, [](State& s) { s.mainEditor.canSplit = true; }, true},
        {id::mergeSelectedBinderDocuments, false,
            [](State& s) {
                // Two types are selected here, a text and a folder, whereas the OPML export row
                // further down gets by with a text alone.
                s.currentSelectionTypes = {PLMBinderDocument::TextType, PLMBinderDocument::FolderType};
            },
            true},
        {id::openPlumenerLinkFromContextualMenu, true},

        // Import, export and folder sync.
        {id::importFiles, true, inSearchResults, false, std::nullopt, nullptr, importControllerIsMade},
        {id::importResearchFilesAsAliases, true, inSearchResults, false, std::nullopt, nullptr, importControllerIsMade},
        {id::importAndSplitFile, true, inSearchResults, false, std::nullopt, nullptr,
            [](PLMProjectPort& p) {
                // The pointer is fetched once and may be null when no controller has been made.
                PLMImportControllerPort* controller = p.partOwners().projectImportExport->importController();
                // Having a controller is not enough for this command: one that cannot import and
                // split also keeps it off. The null test comes first, so the controller is asked
                // only when it exists.
                return controller && controller->canImportAndSplit();
            }},
        {id::importPlainTextScreenplay, true, inSearchResults, false, std::nullopt, nullptr, importControllerIsMade},
        {id::importPlumenerProject, true, setComposition, false, std::nullopt, nullptr, importControllerIsMade},
        {id::orderFrontImportWebPageSheet, true, inSearchResults, false, std::nullopt, nullptr, importControllerIsMade},
        {id::exportFiles, false, [](State& s) { s.exportSelectionIsEmpty = false; }, true, std::nullopt, nullptr,
            exportControllerIsMade},
        {id::exportAsOPML, false, [](State& s) { s.currentSelectionTypes = {PLMBinderDocument::TextType}; }, true,
            std::nullopt, nullptr, exportControllerIsMade},
        {id::exportOutlinerAsSeparatedValuesFile, false,
            [](State& s) { s.mainEditor.outlinerCanExportSeparatedValuesFile = true; }, true, std::nullopt, nullptr,
            exportControllerIsMade},
        {id::exportAnnotations, true, setComposition, false, std::nullopt, nullptr, exportControllerIsMade},
        {id::exportAsPlumener2Project, true, setComposition, false},
        {id::syncWithExternalFolder, true, setComposition, false, std::nullopt, nullptr, folderSyncIsMade},
        {id::orderFrontFolderSyncingSheetAndSyncImmediately, false, [](State& s) { s.canSyncFolderImmediately = true; },
            true, std::nullopt, nullptr, folderSyncIsMade},

        // The document's own.
        {id::orderFrontReplaceSheet, true, setComposition, false},
        {id::closeAllBinderDocuments, true},
        {id::toggleProjectKeywords, true, {}, false, std::nullopt, nullptr,
            [](PLMProjectPort&) { return bool(keywordsPanelMaker()); }},
        {id::syncWithMobileDevices, true},
        {id::convertWebOrPDFDocumentToText, false, [](State& s) { s.canConvertWebOrPDFToText = true; }, true},
        {id::runPageLayout, true, setComposition, false},
        {id::printDocument, true, [](State& s) { s.canPrint = [] { return false; }; }, false},

        // The platform document's, under the project's rules.
        {save, true},
        {saveAs, true},
    };

    // The provider below captures this variable by reference. Assigning to it or changing a field
    // is therefore all it takes for the next validation to see another state.
    State snapshot = documenttest::textViewCommandState();
    // Ignores what the rules ask for and hands over the full snapshot, so this test checks the
    // rules' answers and leaves the accuracy of their needs to the next test. The lambda returns a
    // copy, so validation cannot alter the snapshot.
    document->menuCommands().setCommandStateProvider(
        [&snapshot](const PLMProjectCommandNeeds&, const platform::MenuItemState&) { return snapshot; });
    // Does two jobs: it catches a command listed twice during the loop, and afterwards it tells
    // which registered commands have no row.
    QSet<platform::CommandId> rowIDs;
    for (const Row& row : rows) {
        // Adds the command's name to any failure in this pass, since all rows share the same
        // expectation lines.
        SCOPED_TRACE(row.id.name().toStdString());
        // A duplicate is reported but the loop goes on. The test has to come before the insertion,
        // or every row would count as its own duplicate.
        EXPECT_FALSE(rowIDs.contains(row.id)) << "two rows";
        rowIDs.insert(row.id);
        // An unregistered command ends the whole test here, so the rows after it are not tried in
        // that run.
        ASSERT_TRUE(document->commands().contains(row.id));
        // The search starts at the document and must also end there: the document claims the
        // command itself instead of leaving it to a later responder.
        EXPECT_EQ(platform::ResponderChain::targetForAction(row.id, document.get()), document.get());
        // An empty function means the owner needs nothing more, and testing for it first matters
        // because calling an empty std::function throws. The result is worked out once and used in
        // all three validations, so the expectations follow whichever makers are set in this test
        // program.
        const bool ownerCanAct = !row.ownerCanAct || row.ownerCanAct(*document);

        // Through the chain and through the document's validation, the same answer.
        const auto enabledBoth = [this, &row](platform::MenuItemState& item) {
            // Copied before the chain writes to the item, so both routes start from the same
            // input. Copying afterwards would let the first answer leak into the second and hide a
            // difference.
            platform::MenuItemState direct = item;
            // Fills in the caller's item, whose mark and title are read after the lambda returns.
            // The direct route writes only to its own copy.
            const bool byChain = platform::ResponderChain::validate(row.id, document.get(), item);
            const bool byDocument = document->commandEnabled(row.id, direct);
            EXPECT_EQ(byChain, byDocument);
            EXPECT_EQ(item.state, direct.state);
            EXPECT_EQ(item.title, direct.title);
            return byChain;
        };
        // Starts over for each row; otherwise the compile sheet flag set at the end of the
        // previous pass would still block this command.
        snapshot = documenttest::textViewCommandState();
        // Declared outside the branch below because a row without a change has its mark compared
        // on this item.
        platform::MenuItemState item;
        EXPECT_EQ(enabledBoth(item), row.enabled && ownerCanAct);
        if (row.change) {
            // Applied on top of the starting state, so the row describes only the difference. The
            // provider reads the same variable, and the next validation already sees the change.
            row.change(snapshot);
            // A new item, so that a mark or title set by the first validation cannot pass for the
            // result of this one.
            platform::MenuItemState changed;
            EXPECT_EQ(enabledBoth(changed), row.enabledAfterChange && ownerCanAct);
            // Tests whether a mark was given, not whether it is on. The smart dashes row gives
            // off, which counts as a value and is compared.
            if (row.markAfterChange)
                EXPECT_EQ(changed.state, *row.markAfterChange);
            if (row.titleAfterChange)
                EXPECT_EQ(changed.title, QString::fromUtf8(row.titleAfterChange));
        } else if (row.markAfterChange) {
            // Reached by the revision mode row, which has a mark but no change: it must already be
            // checked in the starting state.
            EXPECT_EQ(item.state, *row.markAfterChange);
        }

        // The compile sheet leaves the insertions alone; the check marks of the revision levels stay.
        snapshot = documenttest::textViewCommandState();
        // The reset just above has dropped the row's change, so the sheet is tried against the
        // starting state. That is why the expectation below uses the row's first enabled value and
        // not the one after the change.
        snapshot.compileSheetVisible = true;
        platform::MenuItemState blocked;
        // Picks out the insertions by the start of the command's name, with the endnote marker as
        // the exception that the sheet does block. A new command whose name begins this way is
        // expected to stay available under the sheet unless it is excluded here too.
        const bool insertion = row.id.name().startsWith(u"insert") && row.id != id::insertEndnoteMarker;
        // An insertion that is off to begin with stays off: the media time stamp row has a false
        // starting value, so the result is false even though its name matches.
        EXPECT_EQ(enabledBoth(blocked), insertion && row.enabled && ownerCanAct);
    }
    // Each registered command has its row.
    for (const platform::CommandId& registered : document->commands().ids())
        EXPECT_TRUE(rowIDs.contains(registered)) << registered.name().toStdString() << " has no row";
}

// A command's rules are found when it registers, and its snapshot is read with what they need: for every
// registered command, a snapshot holding only the selections and costly answers its rules ask for answers as one
// holding them all.
TEST_F(ProjectCommandRegistry, EachCommandsSnapshotHoldsWhatItsRulesRead)
{
    using namespace projectcommandregistrytest;
    namespace rules = PLMProjectCommandValidation;
    // What the document works out only on demand, each filled with a value some rule answers to.
    const std::pair<PLMProjectCommandNeeds, std::function<void(State&)>> fills[] = {
        {{rules::CurrentSelection, rules::NoCostlyAnswer},
            [](State& s) {
                // Two separate answers come under the same need: the selected types, which the
                // merge command is expected to answer to, and the conversion flag for web and PDF
                // documents. Filling just one would leave the other command without a difference
                // to show.
                s.currentSelectionTypes = {PLMBinderDocument::TextType, PLMBinderDocument::FolderType};
                s.canConvertWebOrPDFToText = true;
            }},
        {{rules::BinderOrSearchSelection, rules::NoCostlyAnswer},
            [](State& s) {
                // The binder selection and the source list selection are filled together, because
                // one need covers both.
                s.binderSelectionCount = 1, s.firstBinderSelectionIsInDraft = true;
                s.sourceListSelectionCount = 2, s.sourceListSelectionHasTextType = true;
            }},
        {{rules::IconSelection, rules::NoCostlyAnswer}, [](State& s) { s.iconSelectionIsEmpty = false; }},
        {{rules::ExportSelection, rules::NoCostlyAnswer}, [](State& s) { s.exportSelectionIsEmpty = false; }},
        {{rules::NoSelection, rules::SnapshotsAnswer}, [](State& s) { s.canTakeSnapshots = true; }},
        {{rules::NoSelection, rules::FolderSyncAnswer}, [](State& s) { s.canSyncFolderImmediately = true; }},
        {{rules::NoSelection, rules::ScriptFormatsAnswer}, [](State& s) { s.canConvertScriptFormats = true; }},
        {{rules::NoSelection, rules::AttributedStringSelectionAnswer}, [](State& s) { s.hasSelectedText = true; }},
    };
    // The three starting states differ only in their first responder, so rules that depend on
    // where the focus is are tried with a focused text view, a source list and another view.
    State sourceList = documenttest::textViewCommandState();
    sourceList.firstResponder = PLMCommandFirstResponder::SourceList;
    State mediaView = documenttest::textViewCommandState();
    mediaView.firstResponder = PLMCommandFirstResponder::View;
    const State bases[] = {documenttest::textViewCommandState(), sourceList, mediaView};

    // Set by the loop below and captured by reference, so the one provider serves all three
    // starting states.
    State base;
    // Which fills go in: every one, none, or those the reader is asked for.
    enum class Filled { All, None, Needed } filled = Filled::All;
    // Builds each snapshot on request from the current base and fill mode. Here the needs passed
    // in count: they are what the command's registered rules claim to read, and the test finds out
    // whether that claim is complete.
    document->menuCommands().setCommandStateProvider(
        [&](const PLMProjectCommandNeeds& needs, const platform::MenuItemState&) {
            // Fills go into a copy. Writing them to the base would carry them over into later
            // validations, and the unfilled run would no longer be unfilled.
            State state = base;
            for (const auto& [need, fill] : fills) {
                // Needs are bit masks, one for selections and one for costly answers. A fill
                // counts as needed when it shares a bit with the request in either mask, so a
                // command asking for several things gets several fills.
                const bool needed = (needs.selections & need.selections) || (needs.costlyAnswers & need.costlyAnswers);
                // The None mode matches neither condition, so the plain base is returned.
                if (filled == Filled::All || (filled == Filled::Needed && needed))
                    fill(state);
            }
            return state;
        });
    // Everything a validation gives back, gathered so that two runs can be compared in one step.
    struct Answer {
        bool enabled;
        platform::ControlState mark;
        QString title;
        // Compares all three members, so a difference in the mark or title alone also shows, even
        // when the command is enabled in both runs.
        bool operator==(const Answer&) const = default;
    };
    // Sets the mode and then validates through the responder chain with a new item, so that
    // nothing written in one run reaches the next.
    const auto validate = [this, &filled](const platform::CommandId& id, Filled how) {
        // Must be set before validating, since the provider reads it while the validation runs.
        filled = how;
        platform::MenuItemState item;
        const bool enabled = platform::ResponderChain::validate(id, document.get(), item);
        return Answer {enabled, item.state, item.title};
    };
    // The fills must matter: a reader told nothing would otherwise pass.
    QSet<platform::CommandId> answeringToAFill;
    // Tries every registered command from every base, with no table to keep up to date: a newly
    // registered command is covered without a change here.
    for (const State& each : bases) {
        base = each;
        for (const platform::CommandId& id : document->commands().ids()) {
            SCOPED_TRACE(id.name().toStdString());
            // Validating once first makes the controllers an owner's own answer reads.
            const Answer all = validate(id, Filled::All);
            // A difference means that a rule reads something its command did not ask for. If the
            // snapshots rule left out its costly answer, for instance, the flag would be filled in
            // the full run but missing in this one.
            EXPECT_EQ(validate(id, Filled::Needed), all);
            // Collects the commands whose answer changes when nothing is filled. The set spans all
            // three bases, so showing a difference under one first responder is enough.
            if (!(validate(id, Filled::None) == all))
                answeringToAFill.insert(id);
        }
    }
    // One command per fill (those whose owner may be missing here only when it is made).
    QList<platform::CommandId> answering {plmcommand::mergeSelectedBinderDocuments,
        plmcommand::convertWebOrPDFDocumentToText, plmcommand::addCustomIconForSelectedBinderDocument,
        plmcommand::takeSnapshotsOfSelection, plmcommand::orderFrontConvertScriptFormatSheet,
        plmcommand::orderFrontAppendSelectionToNewBinderDocumentSheet};
    // The commands from here on depend on an owner. Without it they stay off whatever the snapshot
    // holds, so no fill could make a difference and demanding one would fail for an unrelated
    // reason.
    if (importControllerIsMade(*document))
        answering.append(plmcommand::importResearchFilesAsAliases);
    // Asks for the maker directly, the same condition that the composition mode row uses in the
    // table.
    if (compositionModeMaker())
        answering.append(plmcommand::toggleFullScreenCompositionMode);
    if (exportControllerIsMade(*document))
        answering.append(plmcommand::exportFiles);
    if (folderSyncIsMade(*document))
        answering.append(plmcommand::orderFrontFolderSyncingSheetAndSyncImmediately);
    // Guards against an empty success: if the fills changed nothing, the full and needed runs
    // would agree for every command and the comparison above would prove nothing.
    for (const platform::CommandId& id : answering)
        EXPECT_TRUE(answeringToAFill.contains(id)) << id.name().toStdString() << " does not answer to its fill";
    // The provider refers to local variables of this test, while the document belongs to the
    // fixture and outlives them. Removing it here keeps a later validation from reaching variables
    // that are gone.
    document->menuCommands().setCommandStateProvider(nullptr);
}
