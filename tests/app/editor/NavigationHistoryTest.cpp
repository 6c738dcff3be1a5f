// The history entries a pane records as it shows item sets, and going back and forward through them.

#include "EditorPaneTestSupport.h"

#include "app/binder/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"

#include <QMenu>
#include <QToolButton>

namespace {

QStringList entryTitles(const QVariant& entry, const PLMMainDocument& document)
{
    QStringList titles;
    for (const QString& uuid : entry.toMap().value(QStringLiteral("BinderDocUUIDs")).toStringList())
        titles.append(document.binderDocumentForUniqueID(uuid)->title());
    return titles;
}

} // namespace

TEST_F(EditorPaneTest, HistoryEntriesOfShownItemSets)
{
    struct Step {
        QStringList shown;
        QList<QStringList> history; // the entries afterwards, oldest first
        int index;
    };
    const QList<Step> steps {
        {{"Scene 1", "Scene 2"}, {{"Scene 1", "Scene 2"}}, 0},
        // The same set again records nothing.
        {{"Scene 1", "Scene 2"}, {{"Scene 1", "Scene 2"}}, 0},
        // One item more or fewer replaces the entry.
        {{"Scene 1", "Scene 2", "Scene 3"}, {{"Scene 1", "Scene 2", "Scene 3"}}, 0},
        {{"Scene 2", "Scene 3"}, {{"Scene 2", "Scene 3"}}, 0},
        // Two items apart: a new entry.
        {{"Loose 1", "Loose 2"}, {{"Scene 2", "Scene 3"}, {"Loose 1", "Loose 2"}}, 1},
        {{"Chapter"}, {{"Scene 2", "Scene 3"}, {"Loose 1", "Loose 2"}, {"Chapter"}}, 2},
        // No items: no entry.
        {{}, {{"Scene 2", "Scene 3"}, {"Loose 1", "Loose 2"}, {"Chapter"}}, 2},
    };
    pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown.join(u',').toStdString());
        pane->setBinderDocuments(items(step.shown));
        QList<QStringList> history;
        for (const QVariant& entry : pane->navigationHistory())
            history.append(entryTitles(entry, *document));
        EXPECT_EQ(history, step.history);
        EXPECT_EQ(pane->currentDocHistoryIndex(), step.index);
    }
    // Entries carry the view mode they were shown in, and the editor states keep the history.
    EXPECT_EQ(pane->navigationHistory().last().toMap().value(QStringLiteral("ViewMode")).toUInt(), 2u);
    const QVariantMap stored = document->crossPlatformUIStates().mainEditorStates.navigationHistory;
    EXPECT_EQ(stored.value(PLMNavigationHistoryArrayKey).toList(), pane->navigationHistory());
    EXPECT_EQ(stored.value(PLMNavigationHistoryCurrentIndexKey).toInt(), pane->currentDocHistoryIndex());
}

TEST_F(EditorPaneTest, HistoryBackForwardAndItsLimit)
{
    pane->setBinderDocuments(items({"Scene 1"}));
    pane->setBinderDocuments(items({"Chapter"}));
    pane->setBinderDocuments(items({"Loose 1"}));
    EXPECT_TRUE(pane->headerViewCanNavigateBack(*pane->headerView()));
    EXPECT_FALSE(pane->headerViewCanNavigateForward(*pane->headerView()));

    pane->navigateBack();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Chapter"});
    EXPECT_EQ(pane->navigationHistory().size(), 3);
    EXPECT_EQ(pane->currentDocHistoryIndex(), 1);
    EXPECT_TRUE(pane->headerView()->forwardButton()->isEnabled());
    pane->navigateForward();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Loose 1"});
    EXPECT_EQ(pane->currentDocHistoryIndex(), 2);

    // The back button's menu lists the entries behind, nearest first, and goes to the one chosen.
    QMenu* backMenu = pane->headerView()->backButton()->menu();
    ASSERT_TRUE(backMenu);
    pane->navigateForward();
    Q_EMIT backMenu->aboutToShow();
    ASSERT_EQ(backMenu->actions().size(), 2);
    EXPECT_EQ(backMenu->actions().at(0)->text(), QStringLiteral("Chapter"));
    EXPECT_EQ(backMenu->actions().at(1)->text(), QStringLiteral("Scene 1"));
    // A title's "&" shows as itself, not as the mark of a mnemonic.
    const PLMBinderDocumentPointer chapter = items({"Chapter"}).first();
    chapter->setTitle(QStringLiteral("Chapter & Verse"));
    Q_EMIT backMenu->aboutToShow();
    EXPECT_EQ(backMenu->actions().at(0)->text(), QStringLiteral("Chapter && Verse"));
    chapter->setTitle(QStringLiteral("Chapter"));
    Q_EMIT backMenu->aboutToShow();
    backMenu->actions().at(1)->trigger();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Scene 1"});
    EXPECT_EQ(pane->currentDocHistoryIndex(), 0);
    pane->navigateForward();

    // A new set after going back drops the entries ahead.
    pane->navigateBack();
    pane->navigateBack();
    pane->setBinderDocuments(items({"Loose 2"}));
    EXPECT_EQ(pane->navigationHistory().size(), 2);
    EXPECT_EQ(pane->currentDocHistoryIndex(), 1);

    // Entries whose items have all gone for good are dropped.
    PLMBinderController* binder = document->binderController();
    const PLMBinderDocumentPointer gone = item("Scene 1");
    binder->removeBinderDocument(gone);
    binder->removeBinderDocumentsFromUUIDLookUpTable({gone});
    pane->setBinderDocuments(items({"Scene 2"}));
    EXPECT_EQ(pane->navigationHistory().size(), 2);
    EXPECT_EQ(titlesOf(pane->navigationHistory().first().toMap().value("BinderDocUUIDs").toStringList()),
        QStringList {"Loose 2"});

    // At most a hundred entries; the index stays on the newest.
    const QStringList alternating {"Loose 1", "Chapter", "Scene 2", "Scene 3"};
    for (int i = 0; i < 110; ++i)
        pane->setBinderDocuments(items({alternating.at(i % alternating.size())}));
    EXPECT_EQ(pane->navigationHistory().size(), PLMDocumentViewController::MaximumHistoryEntries);
    EXPECT_EQ(pane->currentDocHistoryIndex(), PLMDocumentViewController::MaximumHistoryEntries - 1);
    EXPECT_EQ(titlesOf(pane->navigationHistory().last().toMap().value("BinderDocUUIDs").toStringList()),
        QStringList {alternating.at(109 % alternating.size())});
}
