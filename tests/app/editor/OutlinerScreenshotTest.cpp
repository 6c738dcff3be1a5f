// The outliner on a real display: run under xvfb-run with QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set, it
// sorts the rows by a header click and types a synopsis that grows its row, and leaves pictures of both.
// Offscreen, this executable's DisplayRun test runs it on a display of its own.
#include "EditorPaneTestSupport.h"

#include "app/editor/PLMOutlinerController.h"
#include "platform/text/TextView.h"
#include "support/DisplayRun.h"

#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>

class OutlinerScreenshotTest : public EditorPaneTest { };

TEST_F(OutlinerScreenshotTest, SortedByAHeaderAndASynopsisGrowingItsRow)
{
    REQUIRE_DISPLAY_RUN();
    const auto shoot = [](const QString& name) {
        QTest::qWait(300);
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->grabWindow(0).save(QDir(testtools::screenshotFolder()).filePath(name)));
    };
    pane->view()->resize(760, 520);
    pane->view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane->view()));
    pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane->setEditorViewMode(3);
    auto* outliner = dynamic_cast<PLMOutlinerController*>(pane->outlinerController());
    ASSERT_NE(outliner, nullptr);
    PLMOutlinerView& view = outliner->outlinerView();
    const int title = view.columnWithIdentifier(QStringLiteral("title"));
    // Two clicks on the title header: descending.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {},
            QPoint(view.header()->sectionViewportPosition(title) + 20, view.header()->height() / 2));
        QTest::qWait(100);
    }
    ASSERT_TRUE(outliner->isOutlinerSorted());
    EXPECT_TRUE(outliner->sortDescending());
    EXPECT_EQ(outliner->itemAtRow(0)->title(), QStringLiteral("Scene 3"));
    shoot(QStringLiteral("outliner-sorted.png"));

    // A synopsis typed into the first row grows it line by line.
    const double before = outliner->heightOfRowByItem(outliner->itemAtRow(0));
    view.setFocus();
    view.selectRowIndexes(platform::IndexSet {0}, false);
    view.editColumn_row_withEvent_select(title, 0, nullptr, false);
    platform::TextView* editor = view.fieldEditor(false);
    ASSERT_NE(editor, nullptr);
    editor->setSelectedRange(platform::Range(editor->string().size(), 0));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor,
        QStringLiteral("The storm breaks over the harbour at dawn, and every boat that went out in the night "
                       "comes home but one, whose lantern the watchers on the pier keep looking for."));
    QTest::qWait(200);
    const double after = outliner->heightOfRowByItem(outliner->itemAtRow(0));
    EXPECT_GT(after, before + 10);
    EXPECT_GE(editor->height(), int(after) - 20);
    shoot(QStringLiteral("outliner-growing-synopsis.png"));
}
