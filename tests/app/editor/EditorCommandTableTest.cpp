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

enum class Answers { Nobody, Text, Pane, Corkboard };

struct Context {
    Answers answers;
    bool enabled;
};

struct Row {
    const char* id;
    Context text;
    Context corkboard;
};

constexpr Answers N = Answers::Nobody;
constexpr Answers T = Answers::Text;
constexpr Answers P = Answers::Pane;
constexpr Answers C = Answers::Corkboard;

// clang-format off
const Row rows[] = {
    // Adding items.
    {"addNewTextItem", {P, false}, {P, true}},
    {"addNewDefaultItem", {P, false}, {P, true}},
    {"addNewGroupItem", {P, false}, {P, true}},
    {"addNewItemFromTemplate", {P, false}, {P, false}},
    {"addNewItemFromExternalTemplate", {P, false}, {P, false}},
    {"addNewTextItemFromMenu", {P, false}, {P, true}},
    {"addNewGroupItemFromMenu", {P, false}, {P, true}},
    {"addNewItemFromTemplateFromMenu", {P, false}, {P, false}},
    {"addNewItemFromExternalTemplateFromMenu", {P, false}, {P, false}},
    // The selection handed to the window.
    {"moveBinderDocumentsToFromMenu", {P, false}, {P, false}},
    {"copyBinderDocumentsToFromMenu", {P, false}, {P, false}},
    {"copyBinderDocumentsToProjectFromMenu", {P, false}, {P, false}},
    {"duplicateSelectedItems", {P, false}, {P, true}},
    {"group", {P, false}, {P, false}},
    {"ungroup", {P, false}, {P, false}},
    {"convertBetweenGroupAndText", {P, false}, {P, false}},
    {"openSelectionInEditor", {P, false}, {P, false}},
    {"openSelectionInOtherEditor", {P, false}, {P, false}},
    {"deleteSelectedItems", {P, false}, {P, false}},
    // The pane's own item commands.
    {"renameCurrentBinderDocument", {P, true}, {P, true}},
    {"revealInBinderFromContextualMenu", {P, true}, {P, true}},
    {"revealInCollectionFromContextualMenu", {P, true}, {P, true}},
    {"revealInOtherEditor", {P, false}, {P, false}},
    {"revealSelectionInBinder", {P, false}, {P, true}},
    {"takeSnapshotOfCurrentDocument", {P, true}, {P, false}},
    {"openLastCopyholderDoc", {P, true}, {P, true}},
    {"openAsQuickReference", {P, true}, {P, true}},
    {"openSelectionInCopyholder", {P, false}, {P, true}},
    {"openCurrentDocumentAsQuickReference", {P, true}, {P, true}},
    {"delete", {T, true}, {P, false}},
    {"showTargetSettingsSheet", {P, true}, {P, true}},
    {"openInExternalEditor", {P, false}, {P, false}},
    {"chooseExternalEditor", {P, false}, {P, false}},
    {"openInQuickLook", {P, false}, {P, false}},
    {"reloadFile", {P, false}, {P, false}},
    {"goToCollection", {P, true}, {P, true}},
    {"viewSnapshotInOtherEditor", {P, true}, {P, true}},
    {"viewSnapshotInAssistantEditor", {P, true}, {P, true}},
    {"loadItemInAssistantEditor", {P, true}, {P, true}},
    // The corkboard, outliner and filter options.
    {"performCustomFindPanelAction", {T, true}, {P, true}},
    {"performFindPanelAction", {T, true}, {P, true}},
    {"dismissOutlinerAndCorkboardFilterBar", {P, false}, {P, false}},
    {"toggleRegExFiltering", {P, true}, {P, true}},
    {"toggleFilterIncludesTextAndNotes", {P, true}, {P, true}},
    {"toggleFilterControlsVisible", {P, false}, {P, false}},
    {"changeCorkboardLayout", {P, false}, {P, false}},
    {"changeCorkboardArrangement", {P, false}, {P, true}},
    {"toggleArrangeCorkboardByLabel", {P, false}, {P, true}},
    {"commitFreeformCorkboardOrder", {P, false}, {P, false}},
    {"toggleOutlinerShowsTitlesOnly", {P, false}, {P, false}},
    {"toggleOutlinerHidesIcons", {P, false}, {P, false}},
    {"toggleOutlinerShowsNumbersWithTitles", {P, false}, {P, false}},
    {"toggleOutlinerShowsKeywordsAsColorChips", {P, false}, {P, false}},
    {"toggleOutlinerCentersContent", {P, false}, {P, false}},
    {"toggleSelectionAffectsOtherEditor", {P, false}, {P, false}},
    {"changeSelectionAffectsMode", {P, false}, {P, false}},
    {"toggleOutlinerColumnVisible", {P, false}, {P, false}},
    {"toggleOutlinerUsesFixedHeightRows", {P, false}, {P, false}},
    {"expandAll", {P, false}, {P, false}},
    {"collapseAll", {P, false}, {P, false}},
    {"collapseToCurrentLevel", {P, false}, {P, false}},
    // The focused item, script mode and PDF display.
    {"toggleBookmarkFocussedDocument", {P, true}, {P, true}},
    {"openFocussedDocumentInQuickRef", {P, true}, {P, true}},
    {"changeCurrentScriptElement", {P, false}, {P, false}},
    {"showScriptElementsPopupMenu", {P, false}, {P, false}},
    {"recapitalizeScript", {P, false}, {P, false}},
    {"changeTextMode", {P, true}, {P, true}},
    {"togglePDFPagesMode", {P, false}, {P, false}},
    {"togglePDFContinuousMode", {P, false}, {P, false}},
    // The metadata submenus.
    {"changeSectionType", {P, false}, {P, true}},
    {"changeLabel", {P, false}, {P, true}},
    {"changeStatus", {P, false}, {P, true}},
    {"changeCustomListMetaData", {P, false}, {P, true}},
    // The text view's writing aids and notes.
    {"toggleTypewriterScrolling", {T, true}, {N, false}},
    {"changeTextFocusMode", {T, true}, {N, false}},
    {"toggleCurrentTextFocusMode", {T, true}, {N, false}},
    {"centerSelectionInVisibleArea", {T, true}, {N, false}},
    {"inlineAnnotationFromSelectedText", {T, true}, {N, false}},
    {"inlineFootnoteFromSelectedText", {T, true}, {N, false}},
    {"addCommentAtSelection", {T, true}, {N, false}},
    {"addFootnoteAtSelection", {T, true}, {N, false}},
    {"expandSelectionToEncloseAllMarkUp", {T, false}, {N, false}},
    {"convertInlineAnnotationsToMarginCommentsInSelection", {T, true}, {N, false}},
    {"convertMarginCommentsToInlineAnnotationsInSelection", {T, true}, {N, false}},
    {"convertInlineFootnotesToMarginFootnotesInSelection", {T, true}, {N, false}},
    {"convertMarginFootnotesToInlineFootnotesInSelection", {T, true}, {N, false}},
    {"preserveFormattingOfSelectedText", {T, true}, {N, false}},
    {"changeForegroundColorFromMenu", {T, true}, {N, false}},
    {"changeBackgroundColorFromMenu", {T, true}, {N, false}},
    // The text view's project commands.
    {"pasteAsScreenplay", {T, false}, {N, false}},
    {"insertSceneBreak", {T, true}, {N, false}},
    {"markRevised", {T, false}, {N, false}},
    {"unmarkAllRevisionsInSelection", {T, true}, {N, false}},
    {"strikethrough", {T, true}, {N, false}},
    {"copyAsMarkdown", {T, true}, {N, false}},
    {"orderFrontLinkPanel", {T, true}, {N, false}},
    {"makeFormattingDefault", {T, true}, {N, false}},
    {"insertImageLinkedToFileFromMenu", {T, true}, {N, false}},
    {"completeDocumentTitle", {T, true}, {N, false}},
    {"cut", {T, true}, {N, false}},
    {"paste", {T, false}, {N, false}},
    {"insertImageFromFile", {T, true}, {N, false}},
};
// clang-format on

const char* nameOf(Answers answers)
{
    static const char* const names[] = {"nobody", "text", "pane", "corkboard"};
    return names[int(answers)];
}

} // namespace

class EditorCommandTable : public EditorPaneTest {
protected:
    void SetUp() override
    {
        EditorPaneTest::SetUp();
        pane->view()->show();
    }

    Answers whoIs(const platform::Responder* responder, QWidget* corkboardView) const
    {
        if (!responder)
            return Answers::Nobody;
        if (responder == pane.get())
            return Answers::Pane;
        const auto* widget = dynamic_cast<const QWidget*>(responder);
        if (widget && widget == pane->firstTextView())
            return Answers::Text;
        if (widget && corkboardView && (widget == corkboardView || corkboardView->isAncestorOf(widget)))
            return Answers::Corkboard;
        return Answers::Nobody;
    }

    // Asks every row from the widget, as a menu sent from there would.
    void checkFrom(QWidget* start, Context Row::*context, const char* where, QWidget* corkboardView)
    {
        ASSERT_TRUE(start) << where;
        const std::vector<platform::Responder*> chain = platform::ResponderChain::chainFrom(start);
        for (const Row& row : rows) {
            const QString id = QString::fromLatin1(row.id);
            const Context& expected = row.*context;
            platform::Responder* target = nullptr;
            for (platform::Responder* responder : chain) {
                if (responder->answersCommand(id)) {
                    target = responder;
                    break;
                }
            }
            const Answers answers = whoIs(target, corkboardView);
            EXPECT_EQ(nameOf(answers), std::string(nameOf(expected.answers))) << where << ": " << row.id;
            // The pane's and the text view's commands come from their registries, and nothing before the one
            // that answers registers the command (a later one may: the pane's Delete behind the text's).
            if (answers == Answers::Text || answers == Answers::Pane) {
                const auto answering = std::find(chain.begin(), chain.end(), target);
                const auto registered = std::count_if(chain.begin(), std::next(answering),
                    [&id](const platform::Responder* responder) { return responder->commands().contains(id); });
                EXPECT_EQ(registered, 1) << where << ": " << row.id << " is registered " << registered << " times";
                EXPECT_TRUE(target->commands().contains(id)) << where << ": " << row.id;
            }
            platform::MenuItemState item;
            const bool enabled = target && platform::ResponderChain::validate(id, target, item);
            EXPECT_EQ(enabled, expected.enabled) << where << ": " << row.id;
        }
    }
};

TEST_F(EditorCommandTable, EachCommandHasOneHandlerAndItsStateInTheFocusedTextAndOnTheCorkboard)
{
    pane->setBinderDocuments({item(QStringLiteral("Scene 1"))});
    ASSERT_TRUE(pane->firstTextView());
    pane->firstTextView()->setSelectedRange(platform::Range(0, 3));
    checkFrom(pane->firstTextView(), &Row::text, "focused text", nullptr);

    pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane->setEditorViewMode(2);
    PLMGroupViewController* corkboard = pane->corkboardController();
    ASSERT_TRUE(corkboard);
    corkboard->selectRows({0});
    ASSERT_EQ(pane->selectedItems().size(), 1);
    checkFrom(corkboard->view(), &Row::corkboard, "corkboard", corkboard->view());
}
