// Every command of the editor pane and its text view, asked along the responder chain in the two places a
// writer sends them from: the focused text of a scene, and the corkboard of a chapter with a card selected.
// Each row names who answers it there and its enabled state through the menu's validation; where the pane or
// the text view answers, exactly one registry on the chain holds the command.

#include "EditorPaneTestSupport.h"

#include "app/editor/PLMGroupViewController.h"
#include "app/textview/PLMTextView.h"
#include "platform/appkit/Responder.h"

#include <QWidget>

namespace {

// Who can take a command, as the table tells them apart. The values run from 0 in this order and
// index the names in nameOf, so a new one needs its name at the same position there.
enum class Answers { Nobody, Text, Pane, Corkboard };

// What is expected of one command in one place. Where nobody answers, enabled has to be false,
// because checkFrom counts a command without a target as disabled.
struct Context {
    Answers answers;
    bool enabled;
};

// One command with its expectation for each place. Both places have the same type, so checkFrom
// can take a pointer to either member and run the same checks on it.
struct Row {
    // The command asked for along the chain; its name also marks the row in failure messages.
    platform::CommandId id;
    Context text;
    Context corkboard;
};

// Short names that keep a row on one line. The row of "delete", {T, true}, {P, false}, reads: in
// the focused text the text view answers and the command is enabled, on the corkboard the pane
// answers and it is disabled.
constexpr Answers N = Answers::Nobody;
constexpr Answers T = Answers::Text;
constexpr Answers P = Answers::Pane;
constexpr Answers C = Answers::Corkboard;

// clang-format off
const Row rows[] = {
    // Adding items.
    {platform::CommandId {u"addNewTextItem"}, {P, false}, {P, true}},
    {platform::CommandId {u"addNewDefaultItem"}, {P, false}, {P, true}},
    {platform::CommandId {u"addNewGroupItem"}, {P, false}, {P, true}},
    {platform::CommandId {u"addNewItemFromTemplate"}, {P, false}, {P, false}},
    {platform::CommandId {u"addNewItemFromExternalTemplate"}, {P, false}, {P, false}},
    {platform::CommandId {u"addNewTextItemFromMenu"}, {P, false}, {P, true}},
    {platform::CommandId {u"addNewGroupItemFromMenu"}, {P, false}, {P, true}},
    {platform::CommandId {u"addNewItemFromTemplateFromMenu"}, {P, false}, {P, false}},
    {platform::CommandId {u"addNewItemFromExternalTemplateFromMenu"}, {P, false}, {P, false}},
    // The selection handed to the window.
    {platform::CommandId {u"moveBinderDocumentsToFromMenu"}, {P, false}, {P, false}},
    {platform::CommandId {u"copyBinderDocumentsToFromMenu"}, {P, false}, {P, false}},
    {platform::CommandId {u"copyBinderDocumentsToProjectFromMenu"}, {P, false}, {P, false}},
    {platform::CommandId {u"duplicateSelectedItems"}, {P, false}, {P, true}},
    {platform::CommandId {u"group"}, {P, false}, {P, false}},
    {platform::CommandId {u"ungroup"}, {P, false}, {P, false}},
    {platform::CommandId {u"convertBetweenGroupAndText"}, {P, false}, {P, false}},
    {platform::CommandId {u"openSelectionInEditor"}, {P, false}, {P, false}},
    {platform::CommandId {u"openSelectionInOtherEditor"}, {P, false}, {P, false}},
    {platform::CommandId {u"deleteSelectedItems"}, {P, false}, {P, false}},
    // The pane's own item commands.
    {platform::CommandId {u"renameCurrentBinderDocument"}, {P, true}, {P, true}},
    {platform::CommandId {u"revealInBinderFromContextualMenu"}, {P, true}, {P, true}},
    {platform::CommandId {u"revealInCollectionFromContextualMenu"}, {P, true}, {P, true}},
    {platform::CommandId {u"revealInOtherEditor"}, {P, false}, {P, false}},
    {platform::CommandId {u"revealSelectionInBinder"}, {P, false}, {P, true}},
    {platform::CommandId {u"takeSnapshotOfCurrentDocument"}, {P, true}, {P, false}},
    {platform::CommandId {u"openLastCopyholderDoc"}, {P, true}, {P, true}},
    {platform::CommandId {u"openAsQuickReference"}, {P, true}, {P, true}},
    {platform::CommandId {u"openSelectionInCopyholder"}, {P, false}, {P, true}},
    {platform::CommandId {u"openCurrentDocumentAsQuickReference"}, {P, true}, {P, true}},
    {platform::CommandId {u"delete"}, {T, true}, {P, false}},
    {platform::CommandId {u"showTargetSettingsSheet"}, {P, true}, {P, true}},
    {platform::CommandId {u"openInExternalEditor"}, {P, false}, {P, false}},
    {platform::CommandId {u"chooseExternalEditor"}, {P, false}, {P, false}},
    {platform::CommandId {u"openInQuickLook"}, {P, false}, {P, false}},
    {platform::CommandId {u"reloadFile"}, {P, false}, {P, false}},
    {platform::CommandId {u"goToCollection"}, {P, true}, {P, true}},
    {platform::CommandId {u"viewSnapshotInOtherEditor"}, {P, true}, {P, true}},
    {platform::CommandId {u"viewSnapshotInAssistantEditor"}, {P, true}, {P, true}},
    {platform::CommandId {u"loadItemInAssistantEditor"}, {P, true}, {P, true}},
    // The corkboard, outliner and filter options.
    {platform::CommandId {u"performCustomFindPanelAction"}, {T, true}, {P, true}},
    {platform::CommandId {u"dismissOutlinerAndCorkboardFilterBar"}, {P, false}, {P, false}},
    {platform::CommandId {u"toggleRegExFiltering"}, {P, true}, {P, true}},
    {platform::CommandId {u"toggleFilterIncludesTextAndNotes"}, {P, true}, {P, true}},
    {platform::CommandId {u"toggleFilterControlsVisible"}, {P, false}, {P, false}},
    {platform::CommandId {u"changeCorkboardLayout"}, {P, false}, {P, false}},
    {platform::CommandId {u"changeCorkboardArrangement"}, {P, false}, {P, true}},
    {platform::CommandId {u"toggleArrangeCorkboardByLabel"}, {P, false}, {P, true}},
    {platform::CommandId {u"commitFreeformCorkboardOrder"}, {P, false}, {P, false}},
    {platform::CommandId {u"toggleOutlinerShowsTitlesOnly"}, {P, false}, {P, false}},
    {platform::CommandId {u"toggleOutlinerHidesIcons"}, {P, false}, {P, false}},
    {platform::CommandId {u"toggleOutlinerShowsNumbersWithTitles"}, {P, false}, {P, false}},
    {platform::CommandId {u"toggleOutlinerShowsKeywordsAsColorChips"}, {P, false}, {P, false}},
    {platform::CommandId {u"toggleOutlinerCentersContent"}, {P, false}, {P, false}},
    {platform::CommandId {u"toggleSelectionAffectsOtherEditor"}, {P, false}, {P, false}},
    {platform::CommandId {u"scaleTextView"}, {P, true}, {P, false}},
    {platform::CommandId {u"toggleOutlinerColumnVisible"}, {P, false}, {P, false}},
    {platform::CommandId {u"toggleOutlinerUsesFixedHeightRows"}, {P, false}, {P, false}},
    {platform::CommandId {u"expandAll"}, {P, false}, {P, false}},
    {platform::CommandId {u"collapseAll"}, {P, false}, {P, false}},
    {platform::CommandId {u"collapseToCurrentLevel"}, {P, false}, {P, false}},
    // The focused item, script mode and PDF display.
    {platform::CommandId {u"toggleBookmarkFocussedDocument"}, {P, true}, {P, true}},
    {platform::CommandId {u"openFocussedDocumentInQuickRef"}, {P, true}, {P, true}},
    {platform::CommandId {u"changeCurrentScriptElement"}, {P, false}, {P, false}},
    {platform::CommandId {u"showScriptElementsPopupMenu"}, {P, false}, {P, false}},
    {platform::CommandId {u"recapitalizeScript"}, {P, false}, {P, false}},
    {platform::CommandId {u"changeTextMode"}, {P, true}, {P, true}},
    {platform::CommandId {u"togglePDFPagesMode"}, {P, false}, {P, false}},
    {platform::CommandId {u"togglePDFContinuousMode"}, {P, false}, {P, false}},
    // The metadata submenus.
    {platform::CommandId {u"changeSectionType"}, {P, false}, {P, true}},
    {platform::CommandId {u"changeLabel"}, {P, false}, {P, true}},
    {platform::CommandId {u"changeStatus"}, {P, false}, {P, true}},
    {platform::CommandId {u"changeCustomListMetaData"}, {P, false}, {P, true}},
    // The text view's writing aids and notes.
    {platform::CommandId {u"toggleTypewriterScrolling"}, {T, true}, {N, false}},
    {platform::CommandId {u"changeTextFocusMode"}, {T, true}, {N, false}},
    {platform::CommandId {u"toggleCurrentTextFocusMode"}, {T, true}, {N, false}},
    {platform::CommandId {u"centerSelectionInVisibleArea"}, {T, true}, {N, false}},
    {platform::CommandId {u"inlineAnnotationFromSelectedText"}, {T, true}, {N, false}},
    {platform::CommandId {u"inlineFootnoteFromSelectedText"}, {T, true}, {N, false}},
    {platform::CommandId {u"addCommentAtSelection"}, {T, true}, {N, false}},
    {platform::CommandId {u"addFootnoteAtSelection"}, {T, true}, {N, false}},
    {platform::CommandId {u"expandSelectionToEncloseAllMarkUp"}, {T, false}, {N, false}},
    {platform::CommandId {u"convertInlineAnnotationsToMarginCommentsInSelection"}, {T, true}, {N, false}},
    {platform::CommandId {u"convertMarginCommentsToInlineAnnotationsInSelection"}, {T, true}, {N, false}},
    {platform::CommandId {u"convertInlineFootnotesToMarginFootnotesInSelection"}, {T, true}, {N, false}},
    {platform::CommandId {u"convertMarginFootnotesToInlineFootnotesInSelection"}, {T, true}, {N, false}},
    {platform::CommandId {u"preserveFormattingOfSelectedText"}, {T, true}, {N, false}},
    {platform::CommandId {u"changeForegroundColorFromMenu"}, {T, true}, {N, false}},
    {platform::CommandId {u"changeBackgroundColorFromMenu"}, {T, true}, {N, false}},
    // The text view's project commands.
    {platform::CommandId {u"pasteAsScreenplay"}, {T, false}, {N, false}},
    {platform::CommandId {u"insertSceneBreak"}, {T, true}, {N, false}},
    {platform::CommandId {u"markRevised"}, {T, false}, {N, false}},
    {platform::CommandId {u"unmarkAllRevisionsInSelection"}, {T, true}, {N, false}},
    {platform::CommandId {u"strikethrough"}, {T, true}, {N, false}},
    {platform::CommandId {u"copyAsMarkdown"}, {T, true}, {N, false}},
    {platform::CommandId {u"orderFrontLinkPanel"}, {T, true}, {N, false}},
    {platform::CommandId {u"makeFormattingDefault"}, {T, true}, {N, false}},
    {platform::CommandId {u"insertImageLinkedToFileFromMenu"}, {T, true}, {N, false}},
    {platform::CommandId {u"completeDocumentTitle"}, {T, true}, {N, false}},
    {platform::CommandId {u"cut"}, {T, true}, {N, false}},
    {platform::CommandId {u"paste"}, {T, false}, {N, false}},
    {platform::CommandId {u"insertImageFromFile"}, {T, true}, {N, false}},
};
// clang-format on

const char* nameOf(Answers answers)
{
    // In the order of Answers: Answers::Pane has the value 2 and gives "pane".
    static const char* const names[] = {"nobody", "text", "pane", "corkboard"};
    return names[int(answers)];
}

} // namespace

// Takes the project and pane of EditorPaneTest and adds the walk along the responder chain:
// checkFrom finds who answers each row's command, and whoIs turns that responder into a value the
// table can name.
class EditorCommandTable : public EditorPaneTest {
protected:
    void SetUp() override
    {
        // The base builds the project and opens the pane, so it has to run before the pane is
        // touched.
        EditorPaneTest::SetUp();
        // The base only sizes the view. Qt counts a child widget as visible only when its
        // ancestors are shown, so the text view and the corkboard need this to be visible at all.
        pane->view()->show();
    }

    // Tells responders apart by identity, not by class: only this pane and its first text view
    // count as Pane and Text. With a null corkboardView the result is never Corkboard.
    Answers whoIs(const platform::Responder* responder, QWidget* corkboardView) const
    {
        if (!responder)
            return Answers::Nobody;
        if (responder == pane.get())
            return Answers::Pane;
        // A cast across to the widget side of the object; it gives null for a responder that is no
        // widget. The checks of widget below keep such a null from matching a text view or
        // corkboard that is null as well.
        const auto* widget = dynamic_cast<const QWidget*>(responder);
        if (widget && widget == pane->firstTextView())
            return Answers::Text;
        // isAncestorOf is false for the widget itself, so the view is compared separately from
        // what lies inside it.
        if (widget && corkboardView && (widget == corkboardView || corkboardView->isAncestorOf(widget)))
            return Answers::Corkboard;
        // A responder that is none of the three also reads as nobody, so a row that expects the
        // text or the pane fails when something else takes its command.
        return Answers::Nobody;
    }

    // Asks every row from the widget, as a menu sent from there would.
    void checkFrom(QWidget* start, Context Row::*context, const char* where, QWidget* corkboardView)
    {
        // Leaves only this function when it fails; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(start) << where;
        // Built once for the whole table, as the loop only asks about commands and sends none.
        const std::vector<platform::Responder*> chain = platform::ResponderChain::chainFrom(start);
        for (const Row& row : rows) {
            const platform::CommandId& id = row.id;
            // Picks the column: for the row of "cut", &Row::text gives {T, true} and
            // &Row::corkboard gives {N, false}.
            const Context& expected = row.*context;
            platform::Responder* target = nullptr;
            // The first responder to answer takes the command and those after it are not asked.
            // That is how "delete" goes to the text view in a scene although the pane answers it
            // too.
            for (platform::Responder* responder : chain) {
                if (responder->answersCommand(id)) {
                    target = responder;
                    break;
                }
            }
            const Answers answers = whoIs(target, corkboardView);
            // Compared as names so that a failure prints "pane" and not a number; the std::string
            // makes it a comparison of characters, not of pointers. A mismatch does not stop the
            // loop, so one run reports every wrong row.
            EXPECT_EQ(nameOf(answers), std::string(nameOf(expected.answers)))
                << where << ": " << row.id.name().toStdString();
            // The pane's and the text view's commands come from their registries, and nothing before the one
            // that answers registers the command (a later one may: the pane's Delete behind the text's).
            if (answers == Answers::Text || answers == Answers::Pane) {
                // The target came out of this chain, so the search finds it and the step past it
                // below stays within the range.
                const auto answering = std::find(chain.begin(), chain.end(), target);
                // The range ends just after the target and so includes it: with the target third
                // in the chain, the first three responders are counted and the rest left out.
                const auto registered = std::count_if(chain.begin(), std::next(answering),
                    [&id](const platform::Responder* responder) { return responder->commands().contains(id); });
                EXPECT_EQ(registered, 1) << where << ": " << row.id.name().toStdString() << " is registered "
                                         << registered << " times";
                // A count of one could also come from an earlier responder that registers the
                // command without answering it. Together the two checks place the single
                // registration at the target.
                EXPECT_TRUE(target->commands().contains(id)) << where << ": " << row.id.name().toStdString();
            }
            // A new state for each row, so nothing that one command's validation sets carries over
            // to the next.
            platform::MenuItemState item;
            // Without a target the command is disabled and validate is not called. Otherwise it is
            // given the very responder found above.
            const bool enabled = target && platform::ResponderChain::validate(id, target, item);
            EXPECT_EQ(enabled, expected.enabled) << where << ": " << row.id.name().toStdString();
        }
    }
};

// Uses one pane for both places, first showing a scene's text and then a chapter's corkboard, and
// checks the whole table in each.
TEST_F(EditorCommandTable, EachCommandHasOneHandlerAndItsStateInTheFocusedTextAndOnTheCorkboard)
{
    pane->setBinderDocuments({item(QStringLiteral("Scene 1"))});
    // The next line uses the text view, so the test has to stop here without one.
    ASSERT_TRUE(pane->firstTextView());
    // The scene's text is "One.", so this selects the word and leaves out the full stop. The text
    // column describes a text with a selection, which commands such as "cut" need to be enabled.
    pane->firstTextView()->setSelectedRange(platform::Range(0, 3));
    // No corkboard is on show here, so null is passed and whoIs cannot answer Corkboard.
    checkFrom(pane->firstTextView(), &Row::text, "focused text", nullptr);

    pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane->setEditorViewMode(2);
    // Fetched only after the view mode is set, and checked before its rows are selected.
    PLMGroupViewController* corkboard = pane->corkboardController();
    ASSERT_TRUE(corkboard);
    corkboard->selectRows({0});
    // Asked of the pane and not of the corkboard, because the pane answers commands such as
    // "duplicateSelectedItems" here: the selected card has to have reached it before the table is
    // checked.
    ASSERT_EQ(pane->selectedItems().size(), 1);
    // The view is both the start of the chain and the corkboard that whoIs compares with, so a
    // responder that is this view or lies inside it would be named as the corkboard.
    checkFrom(corkboard->view(), &Row::corkboard, "corkboard", corkboard->view());
}
