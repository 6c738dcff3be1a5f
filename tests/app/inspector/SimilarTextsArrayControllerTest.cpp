// The similar-texts list: runs on the thread pool over frozen copies, stale results dropped, rows and
// their match pictures, the selection kept over a reload and the message after an explicit reload only.
#include "SimilarTextsTestSupport.h"

#include "app/inspector/PLMSimilarTextsArrayController.h"
#include "framework/controls/JXNotificationPanel.h"
#include "framework/controls/JXPieProgressCellView.h"
#include "framework/controls/JXPieProgressView.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/UserDefaults.h"

#include <QLabel>
#include <QMimeData>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

using JXStringSimilarity::SimilarityResult;

// Counts the calls by kind, so that a run that was cancelled can be told from one that finished.
struct CountingDelegate : PLMSimilarTextsArrayControllerDelegate {
    void similarTextsControllerWillStartReload(PLMSimilarTextsArrayController&) override { ++started; }
    void similarTextsControllerDidFinishReload(PLMSimilarTextsArrayController&) override { ++finished; }
    void similarTextsControllerDidCancelReload(PLMSimilarTextsArrayController&) override { ++cancelled; }
    int started = 0, finished = 0, cancelled = 0;
};

// Wires a table, a project and a counting delegate to one controller. The controller is declared
// last and is therefore destroyed first, while the table and delegate whose addresses it was given
// still exist. The project comes from the test and has to be declared before this object.
struct SimilarList {
    explicit SimilarList(TextsProject& project)
    {
        table.resize(300, 300);
        controller.setTableView(&table);
        controller.setMainDocument(&project);
        controller.setDelegate(&delegate);
    }
    // The scorer is set through a static call, not per controller, and the tests' scorers capture
    // their own locals by reference. Clearing it here keeps a later test from calling into
    // variables that are gone.
    ~SimilarList() { PLMSimilarTextsArrayController::setScorer({}); }
    // Gives the titles in row order, so a comparison checks both which texts are listed and how
    // they are sorted. A row whose UUID the project does not know would be dereferenced as null.
    QStringList titles(TextsProject& project) const
    {
        QStringList titles;
        for (const auto& row : controller.content())
            titles.append(project.binderDocumentForUniqueID(row.binderUUID)->title());
        return titles;
    }
    bool waitForRun()
    {
        // qWaitFor keeps processing events while it waits, up to ten seconds, so results from the
        // pool thread can reach the controller. It returns true at once when nothing is running,
        // so it does not prove by itself that a run took place.
        return QTest::qWaitFor([this] { return !controller.isReloading(); }, 10000);
    }
    JXTableView table;
    CountingDelegate delegate;
    PLMSimilarTextsArrayController controller;
};

} // namespace

TEST(SimilarTextsArrayControllerTest, TheFrameworkScoringListsOtherTextsButNeverTheItemOrTheTrash)
{
    TextsProject project;
    const QString body = QStringLiteral("The lighthouse keeper climbed the stairs at dusk. The lamp was cold.");
    const PLMBinderDocumentPointer inspected = project.text(project.document.draft, QStringLiteral("Inspected"), body);
    // The same words in capitals still have to count as equal, so case must not affect the score.
    project.text(project.document.draft, QStringLiteral("Same"), body.toUpper());
    project.text(project.document.draft, QStringLiteral("Longer"),
        QStringLiteral("Before it all. ") + body + QStringLiteral(" And then the sea came in."));
    project.text(project.document.trash, QStringLiteral("Trashed"), body);
    // A candidate that is scored but too different to be listed; the empty text below is not even
    // a candidate.
    project.text(project.document.draft, QStringLiteral("Unrelated"), QStringLiteral("Quantum chromodynamics."));
    project.text(project.document.draft, QStringLiteral("Empty"), QString());

    SimilarList list(project);
    list.controller.setBinderDocument(inspected);
    list.controller.reloadSimilarTextsListWithNotification(false);
    // Checked before waiting, because waitForRun would also succeed if the reload had never
    // started.
    ASSERT_TRUE(list.controller.isReloading());
    ASSERT_TRUE(list.waitForRun());
    EXPECT_EQ(list.titles(project), (QStringList {QStringLiteral("Same"), QStringLiteral("Longer")}));
    EXPECT_EQ(list.controller.content()[0].match, JXStringSimilarity::JXSimilarityEqual);
    EXPECT_EQ(PLMSimilarTextsArrayController::toolTipForScore(list.controller.content()[0].match),
        QStringLiteral("This text is the same as the main editor text."));
    // The longer text holds the whole inspected body with a sentence on either side, so it is
    // reported as containing it and comes after the equal text.
    EXPECT_EQ(list.controller.content()[1].match, JXStringSimilarity::JXSimilarityMatchContainsText);
    EXPECT_EQ(list.delegate.started, 1);
    EXPECT_EQ(list.delegate.finished, 1);
    EXPECT_FALSE(list.controller.showsNoMatchesLabel());

    // The candidates are the frozen texts: the item, the trash and empty texts are left out.
    const QMap<QString, QString> frozen = PLMSimilarTextsArrayController::frozenCandidates(project, inspected);
    // Six texts were made; without the inspected one, the trashed one and the empty one, three
    // remain: Same, Longer and Unrelated. Unrelated is thus missing from the list because of its
    // score, not because it was left out here.
    EXPECT_EQ(frozen.size(), 3);
    EXPECT_FALSE(frozen.contains(inspected->uniqueID()));
}

TEST(SimilarTextsArrayControllerTest, ScoresShowAsPicturesToolTipsOrPiesAndLowScoresAreRaised)
{
    TextsProject project;
    const PLMBinderDocumentPointer inspected = project.text(project.document.draft, QStringLiteral("I"), "x");
    QStringList ids;
    for (const char* title : {"Equal", "Contains", "ContainedBy", "Faint"})
        ids.append(project.text(project.document.draft, QString::fromLatin1(title), "y")->uniqueID());
    // The scores are fixed whatever the texts say, so each way of showing a score gets one row.
    // The last, 0.001, is under one percent and has to come back as 0.01, which reads "1% similar"
    // instead of 0%.
    PLMSimilarTextsArrayController::setScorer([&](const QString&, const QMap<QString, QString>&, const auto&) {
        return QList<SimilarityResult> {
            {ids[0], 1.0, {}, {}}, {ids[1], 0.9944, {}, {}}, {ids[2], 0.9933, {}, {}}, {ids[3], 0.001, {}, {}}};
    });
    SimilarList list(project);
    list.controller.setBinderDocument(inspected);
    list.controller.reloadSimilarTextsListWithNotification(false);
    ASSERT_TRUE(list.waitForRun());
    ASSERT_EQ(list.controller.content().size(), 4);

    // Entry n describes row n. An empty image name means that the score has no picture and is
    // shown as a pie.
    const struct {
        double match;
        const char* image;
        const char* toolTip;
    } cases[] = {
        {1.0, "MatchingTextEquals", "This text is the same as the main editor text."},
        {0.9944, "MatchingTextContains", "This document's text is contained inside the main editor text."},
        {0.9933, "MatchingTextContainedBy", "The main editor text is contained inside this document's text."},
        {0.01, "", "1% similar"},
    };
    const platform::TableColumn* match
        = list.table.tableColumnWithIdentifier(PLMSimilarTextsArrayController::MatchColumn);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_DOUBLE_EQ(list.controller.content()[row].match, cases[row].match);
        EXPECT_EQ(PLMSimilarTextsArrayController::matchImageNameForScore(list.controller.content()[row].match),
            QString::fromLatin1(cases[row].image));
        EXPECT_EQ(list.controller.toolTipForCell(list.table, match, row), QString::fromUtf8(cases[row].toolTip));
    }
    // The pictures are drawn by the controller, the other score by the column's pie cell view (margin 1, the
    // score as its value): each cell puts ink down.
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    // The ground is plain white, so that later every pixel of another colour can be counted as
    // drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.palette = list.table.palette();
    // A cell is shown in one of two ways: either drawCell paints it and answers true, with no cell
    // view, or drawCell answers false and a view is supplied. Rows 0 to 2 take the first way and
    // row 3 the second; a row answering both would be drawn twice.
    for (int row = 0; row < 3; ++row) {
        option.rect = QRect(0, row * 20, 20, 20);
        EXPECT_TRUE(list.controller.drawCell(list.table, painter, option, match, row));
        EXPECT_EQ(list.controller.viewForTableColumn(list.table, match, row), nullptr);
    }
    option.rect = QRect(0, 60, 20, 20);
    EXPECT_FALSE(list.controller.drawCell(list.table, painter, option, match, 3));
    auto* pie = dynamic_cast<JXPieProgressCellView*>(list.controller.viewForTableColumn(list.table, match, 3));
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->progressView()->margin(), 1.0);
    EXPECT_DOUBLE_EQ(pie->progressView()->doubleValue(), 0.01);
    EXPECT_EQ(list.controller.viewForTableColumn(list.table, match, 3), pie) << "one cell view for the column";
    // No table lays the view out here, so it gets its size by hand and is rendered at y 60, the
    // slot of row 3. DrawChildren without DrawWindowBackground leaves out the window background,
    // which could otherwise be counted as ink.
    pie->resize(20, 20);
    pie->render(&painter, QPoint(0, 60), QRegion(), QWidget::DrawChildren);
    painter.end();
    // Each row owns a band 20 pixels high, so row 3 covers y 60 to 79. More than 10 of its 400
    // pixels must differ from white.
    for (int row = 0; row < 4; ++row) {
        int ink = 0;
        for (int y = row * 20; y < row * 20 + 20; ++y)
            for (int x = 0; x < 20; ++x)
                ink += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(ink, 10) << row;
    }
}

TEST(SimilarTextsArrayControllerTest, AnItemChangeCancelsTheRunAndItsLateResultIsDropped)
{
    TextsProject project;
    const PLMBinderDocumentPointer first = project.text(project.document.draft, QStringLiteral("First"), "a b c");
    const PLMBinderDocumentPointer second = project.text(project.document.draft, QStringLiteral("Second"), "d e f");
    const PLMBinderDocumentPointer other = project.text(project.document.draft, QStringLiteral("Other"), "a b c");
    // The scorer signals "entered" once it runs on the pool thread and then blocks on "release".
    // The test can so change things at a moment when a run is certainly under way, without relying
    // on timing.
    QSemaphore entered, release;
    // Written on the pool thread and read on the test's thread, hence atomic.
    std::atomic<bool> sawStop = false;
    PLMSimilarTextsArrayController::setScorer(
        [&](const QString&, const QMap<QString, QString>& candidates, const std::function<void(bool&)>& stop) {
            // After being let go, the scorer asks whether to stop but returns a full match either
            // way. A scorer that pays no heed to the stop request is the hard case: the controller
            // itself has to drop the result.
            entered.release();
            release.acquire();
            bool stopped = false;
            stop(stopped);
            sawStop = stopped;
            return QList<SimilarityResult> {{candidates.firstKey(), 1.0, {}, {}}};
        });
    SimilarList list(project);
    list.controller.setBinderDocument(first);
    list.controller.reloadSimilarTextsListWithNotification(true);
    // Blocks until the scorer has been entered; changing the item earlier could cancel a run that
    // had not begun.
    ASSERT_TRUE(entered.tryAcquire(1, 10000));
    // The name has to be kept now, since the controller's own is empty once the run is cancelled.
    const QString oldRun = list.controller.similarTextsDidLoadResultsNotificationName();
    EXPECT_TRUE(oldRun.startsWith(QStringLiteral("SimilarTextsDidLoadResults-")));

    // The cancelling is complete when the call returns: the delegate has been told, no run is
    // reported and the name is gone, although the scorer is still blocked on its thread.
    list.controller.setBinderDocument(second);
    EXPECT_EQ(list.delegate.cancelled, 1);
    EXPECT_FALSE(list.controller.isReloading());
    EXPECT_TRUE(list.controller.similarTextsDidLoadResultsNotificationName().isEmpty());
    // Only now can the old run end. Its stop function must tell it that it was cancelled, and the
    // wait after that processes events, so a result delivered by mistake would have time to show
    // up in the list.
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sawStop.load(); }, 10000));
    QTest::qWait(50);
    EXPECT_TRUE(list.controller.content().isEmpty());
    EXPECT_EQ(list.delegate.finished, 0);

    // A notification under the old name, as if the late result had been posted, changes nothing either.
    platform::NotificationCenter::defaultCenter().post(oldRun, &list.controller,
        {{QStringLiteral("uuid"), first->uniqueID()},
            {QStringLiteral("results"),
                QVariantList {SimilarityResult {other->uniqueID(), 1.0, {}, {}}.toDictionary()}}});
    EXPECT_TRUE(list.controller.content().isEmpty());

    // The controller going away in the middle of a run: its result has nowhere to go.
    {
        // The inner block destroys the controller while its scorer is still waiting on the pool
        // thread.
        SimilarList gone(project);
        gone.controller.setBinderDocument(first);
        gone.controller.reloadSimilarTextsListWithNotification(false);
        ASSERT_TRUE(entered.tryAcquire(1, 10000));
    }
    // The blocked scorer uses the semaphores and the flag by reference, so the pool has to be idle
    // before the test returns and they are destroyed. The short wait then handles events the run
    // may have left behind for the controller that no longer exists.
    release.release();
    QThreadPool::globalInstance()->waitForDone(10000);
    QTest::qWait(20);
}

TEST(SimilarTextsArrayControllerTest, TheSelectionSurvivesAReloadAndOnlyAnExplicitReloadSaysNothingWasFound)
{
    TextsProject project;
    const PLMBinderDocumentPointer inspected = project.text(project.document.draft, QStringLiteral("I"), "x");
    const QString a = project.text(project.document.draft, QStringLiteral("A"), "y")->uniqueID();
    const QString b = project.text(project.document.draft, QStringLiteral("B"), "y")->uniqueID();
    // The scorer reads this list by reference, so assigning to it decides what the next run finds.
    // It may be changed only while no run is under way, because the scorer reads it on a pool
    // thread.
    QList<SimilarityResult> results {{a, 0.5, {}, {}}, {b, 0.4, {}, {}}};
    PLMSimilarTextsArrayController::setScorer(
        [&](const QString&, const QMap<QString, QString>&, const auto&) { return results; });
    SimilarList list(project);
    list.table.show();
    list.controller.setBinderDocument(inspected);
    list.controller.reloadSimilarTextsListWithNotification(false);
    ASSERT_TRUE(list.waitForRun());
    // Row 1 is B at this point. The next results put B first, so a selection kept by row number
    // would end up on A; it has to follow the item to row 0.
    list.table.selectRowIndexes({1});
    results = {{b, 0.7, {}, {}}, {a, 0.6, {}, {}}};
    // Without show, a loaded list is not run again.
    list.controller.reloadSimilarTextsListWithNotification(false);
    EXPECT_FALSE(list.controller.isReloading());
    // The explicit reload runs again even though the list is already loaded.
    list.controller.reloadSimilarTextsListWithNotification(true);
    ASSERT_TRUE(list.waitForRun());
    EXPECT_EQ(list.controller.selectedSimilarBinderDocument()->uniqueID(), b);
    EXPECT_EQ(list.table.selectedRow(), 0);

    // No similar texts: the label always, the message only after the explicit reload.
    results.clear();
    // The panel is shared by the whole process, so a message left by something earlier would make
    // the next check fail.
    if (JXNotificationPanel* panel = JXNotificationPanel::sharedMessagePanel())
        panel->hide();
    // A panel that does not exist counts as no message shown.
    const auto messageShown = [] {
        JXNotificationPanel* panel = JXNotificationPanel::sharedMessagePanel();
        return panel && panel->isVisible();
    };
    // Another item makes the list unloaded again, so the reload without show really runs and its
    // silence means something.
    const PLMBinderDocumentPointer lonely = project.text(project.document.draft, QStringLiteral("L"), "z");
    list.controller.setBinderDocument(lonely);
    list.controller.reloadSimilarTextsListWithNotification(false);
    ASSERT_TRUE(list.waitForRun());
    EXPECT_TRUE(list.controller.showsNoMatchesLabel());
    ASSERT_NE(list.controller.noMatchesLabel(), nullptr);
    // Qt calls a child widget visible only when its parents are shown too; the table was shown at
    // the start of the test.
    EXPECT_TRUE(list.controller.noMatchesLabel()->isVisible());
    EXPECT_FALSE(messageShown());
    // Same item and same empty result as before; only the argument differs, so the message must
    // come from it.
    list.controller.reloadSimilarTextsListWithNotification(true);
    ASSERT_TRUE(list.waitForRun());
    ASSERT_TRUE(messageShown());
    EXPECT_EQ(JXNotificationPanel::sharedMessageField()->text(), QStringLiteral("No Similar Texts Found"));

    // Moving a listed text to the trash takes its row away and keeps the rest selected.
    list.controller.setBinderDocument(inspected);
    results = {{a, 0.7, {}, {}}, {b, 0.6, {}, {}}};
    list.controller.reloadSimilarTextsListWithNotification(false);
    ASSERT_TRUE(list.waitForRun());
    list.table.selectRowIndexes({1});
    list.controller.setClickedRowForMenu(0); // a right-click outside the selection
    // Row 0 is A and the selection is row 1, B. The command has to act on the clicked row, after
    // which B moves up to row 0 and must still be the selected document.
    list.controller.moveToTrashFromContextualMenu();
    ASSERT_EQ(list.controller.content().size(), 1);
    EXPECT_EQ(list.controller.content()[0].binderUUID, b);
    EXPECT_TRUE(project.binderDocumentForUniqueID(a)->isDescendantOfNode(project.document.trash));
    EXPECT_EQ(list.controller.selectedSimilarBinderDocument()->uniqueID(), b);

    // A picture has no text: nothing runs.
    const PLMBinderDocumentPointer picture
        = project.document.add(project.document.research, QStringLiteral("P"), PLMBinderDocument::ImageType);
    // The list still held B for the previous item, so the empty content below also shows that the
    // old rows are cleared.
    list.controller.setBinderDocument(picture);
    EXPECT_FALSE(list.controller.isReloadScheduled());
    list.controller.reloadSimilarTextsListWithNotification(false);
    EXPECT_FALSE(list.controller.isReloading());
    EXPECT_TRUE(list.controller.content().isEmpty());
}

TEST(SimilarTextsArrayControllerTest, ReturnOpensWhereThePreferenceSaysAndRowsDragOutAsBinderItems)
{
    TextsProject project;
    const PLMBinderDocumentPointer inspected = project.text(project.document.draft, QStringLiteral("I"), "x");
    const PLMBinderDocumentPointer match = project.text(project.document.draft, QStringLiteral("Match"), "x");
    // One match is enough, since only what is done with a selected row matters here.
    PLMSimilarTextsArrayController::setScorer([&](const QString&, const QMap<QString, QString>&, const auto&) {
        return QList<SimilarityResult> {{match->uniqueID(), 1.0, {}, {}}};
    });
    SimilarList list(project);
    list.controller.setBinderDocument(inspected);
    list.controller.reloadSimilarTextsListWithNotification(false);
    ASSERT_TRUE(list.waitForRun());
    list.table.selectRowIndexes(platform::IndexSet {0}, false);

    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const struct {
        qint64 mode;
        const char* call;
    } cases[] = {{0, "goto:Match"}, {1, "other-as-it-is:Match"}, {3, "copyholder:Match"}};
    // The call log is emptied and the lock set again in each round, so the comparison demands
    // exactly one call, for the one selected title.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        defaults.setInteger(PLMBookmarksDoubleClickOpenMode, c.mode);
        project.calls.clear();
        project.otherEditorLocked = true;
        list.controller.openSelectionInPreferredEditor();
        // A locked other editor is never unlocked, nor does another editor stand in for it.
        EXPECT_EQ(project.calls, QStringList {QString::fromLatin1(c.call)});
    }
    // The preference belongs to the process, not to this project, and would otherwise decide where
    // later tests open their items.
    defaults.removeObject(PLMBookmarksDoubleClickOpenMode);

    // Dragged rows carry their items as the binder writes them; the end of the drag is reported.
    QMimeData data;
    EXPECT_TRUE(list.controller.writeRows(list.table, platform::IndexSet {0}, data));
    EXPECT_EQ(data.data(QStringLiteral("test/binder-items")), QByteArray("Match"));
    QMimeData none;
    // The list has a single row, so index 5 names nothing; the answer is no and a drag does not
    // start with empty data.
    EXPECT_FALSE(list.controller.writeRows(list.table, platform::IndexSet {5}, none));
    project.calls.clear();
    list.controller.draggingSessionEnded(list.table, platform::DragOperation::Copy);
    EXPECT_EQ(project.calls, QStringList {QStringLiteral("drag-ended:1")});
    EXPECT_TRUE(list.table.dragEnabled());
}
