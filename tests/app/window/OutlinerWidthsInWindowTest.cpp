// The outliner of the project window: the Title column opens wide enough for titles, adding a column shrinks
// no other, and the widths and the order come back when the project is opened again.
#include "WindowTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"

TEST_F(ProjectWindowTest, OutlinerWidthsAndOrderAreKeptAndRestored)
{
    openWindow();
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane->setEditorViewMode(3);
    PLMGroupViewController* outliner = nullptr;
    // The controller is fetched on each try, so once the wait succeeds the pointer is the one
    // whose view is visible.
    ASSERT_TRUE(waitUntil([&] {
        outliner = pane->outlinerController();
        return outliner && outliner->view() && outliner->view()->isVisible();
    }));
    // Being visible does not mean being laid out; the event loop runs a little before widths are
    // read.
    QTest::qWait(100);
    const QStringList columns = outliner->visibleColumnIdentifiers();
    ASSERT_TRUE(columns.contains(QStringLiteral("title"))) << columns.join(u',').toStdString();
    const double title = outliner->columnWidth(QStringLiteral("title"));
    EXPECT_GE(title, 200) << "the Title column opens too narrow for titles";

    // Widths are kept by identifier, not position, so it does not matter where the new column
    // lands.
    QHash<QString, double> before;
    for (const QString& column : columns)
        before.insert(column, outliner->columnWidth(column));
    pane->setOutlinerColumnWithIdentifier_visible_scrollToInsertedColumn_reload(
        QStringLiteral("words"), true, true, true);
    QTest::qWait(50);
    for (const QString& column : columns)
        EXPECT_GE(outliner->columnWidth(column), before.value(column)) << column.toStdString();

    // A width set by hand can be told from the one the column opens with. It is set before the
    // column state is saved, so that the saved state includes it.
    outliner->setColumnWidth(QStringLiteral("title"), 321);
    pane->saveVisibleOutlinerColumnsState();
    // Read after the words column was added, so the reopened outliner must match that order too.
    const QStringList order = outliner->visibleColumnIdentifiers();
    ASSERT_TRUE(document->saveDocument(nullptr));
    // The close sequence writes the UI state files.
    document->cleanUpProjectBeforeClose();
    document->close();
    document.reset();
    openWindow();
    // The earlier pane and outliner belonged to the closed window, so both are fetched again.
    pane = controller->mainDocumentViewController();
    pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane->setEditorViewMode(3);
    ASSERT_TRUE(waitUntil([&] {
        outliner = pane->outlinerController();
        return outliner && outliner->view() && outliner->view()->isVisible();
    }));
    QTest::qWait(100);
    EXPECT_EQ(outliner->visibleColumnIdentifiers(), order);
    EXPECT_EQ(outliner->columnWidth(QStringLiteral("title")), 321);
}
