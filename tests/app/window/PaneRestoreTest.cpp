// What each editor pane showed comes back when the project's window is made again: through the project's
// files after a close, and from states given to a fresh window.

#include "WindowTestSupport.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMEditorUIStates.h"
#include "platform/text/TextView.h"

TEST_F(ProjectWindowTest, ReopenedProjectRestoresEachPane)
{
    openWindow();
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    for (const QString& name : {"a", "s3", "s4", "s5"})
        pane->setBinderDocuments({item(name)});
    pane->setBinderDocuments({item("s1"), item("s2")});
    pane->setEditorViewMode(1);
    ASSERT_TRUE(waitUntil([&] { return !pane->isLoadingAggregateText(); }));
    pane->firstTextView()->setSelectedRange(platform::Range(2, 3));
    pane->setLockedInPlace(true);
    ASSERT_EQ(pane->navigationHistory().size(), 5);
    // The close sequence writes the UI state files.
    document->cleanUpProjectBeforeClose();
    document->close();

    openWindow();
    pane = controller->mainDocumentViewController();
    EXPECT_EQ(titlesOf(pane->binderDocuments()), (QStringList {"s1", "s2"}));
    EXPECT_EQ(pane->editorViewMode(), 1u);
    ASSERT_TRUE(waitUntil([&] { return !pane->isLoadingAggregateText(); }));
    EXPECT_EQ(pane->firstTextView()->selectedRange(), platform::Range(2, 3));
    EXPECT_EQ(pane->navigationHistory().size(), 5);
    EXPECT_EQ(pane->currentDocHistoryIndex(), 4);
    EXPECT_TRUE(pane->lockedInPlace());
    pane->setLockedInPlace(false);
    pane->navigateBack();
    EXPECT_EQ(titlesOf(pane->binderDocuments()), QStringList {"s5"});
}

TEST_F(ProjectWindowTest, RestoredStateDropsWhatNoLongerFits)
{
    openWindow([this](PLMMainDocument& reopened) {
        PLMEditorUIStates& states = reopened.crossPlatformUIStates().mainEditorStates;
        states.currentBinderDocumentIdentifiers = QStringList {uuids["s5"], QStringLiteral("NO-SUCH-ITEM")};
        states.currentViewMode = 0;
        // The second range lies past the text of "Scene 5.".
        states.selectedTextRanges = {platform::Range(1, 2), platform::Range(500, 3)};
        QVariantList entries;
        for (const QString& name : {"s1", "s2", "s3", "s4", "s5"})
            entries.append(QVariantMap {
                {QStringLiteral("BinderDocUUIDs"), QStringList {uuids[name]}}, {QStringLiteral("ViewMode"), 0}});
        states.navigationHistory = {{PLMNavigationHistoryArrayKey, entries}, {PLMNavigationHistoryCurrentIndexKey, 9}};
    });
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    EXPECT_EQ(titlesOf(pane->binderDocuments()), QStringList {"s5"});
    EXPECT_EQ(pane->firstTextView()->selectedRanges(), QList<platform::Range> {platform::Range(1, 2)});
    EXPECT_EQ(pane->currentDocHistoryIndex(), 4);
    EXPECT_TRUE(pane->headerView()->backButton()->isEnabled());
}

TEST_F(ProjectWindowTest, MobileSyncFlagOpensTheMostRecentItemOnce)
{
    PLMDocumentViewController::setMostRecentBinderDocumentLookup(
        [this](PLMProjectPort&) { return item(QStringLiteral("b")); });
    openWindow([this](PLMProjectPort& reopened) {
        reopened.crossPlatformUIStates().mainEditorStates.currentBinderDocumentIdentifiers = QStringList {uuids["s1"]};
        reopened.setUIElementState_forKey(true, QStringLiteral("mainDocumentEditor.shouldLoadMobileRecent"));
    });
    PLMDocumentViewController::setMostRecentBinderDocumentLookup(nullptr);
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    EXPECT_EQ(titlesOf(pane->binderDocuments()), QStringList {"b"});
    EXPECT_FALSE(document->UIStateForKey(QStringLiteral("mainDocumentEditor.shouldLoadMobileRecent")).isValid());
}
