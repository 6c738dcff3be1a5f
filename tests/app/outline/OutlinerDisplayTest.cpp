// An outliner on a display: a title double-clicked and edited in place, Return opening its synopsis, a synopsis
// typed, and the down arrow carrying the edit to the next row. Run by this executable's DisplayRun test on an
// Xvfb display of its own; the pictures are left for a look.

#include "OutlinerFixture.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"

#include <QGuiApplication>
#include <QScreen>

namespace outlinerdisplaytest {

void screenshot(const QString& name)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(testtools::screenshotPath(name));
}

void settle(int milliseconds)
{
    testtools::waitFor([] { return false; }, milliseconds);
}

} // namespace outlinerdisplaytest

using namespace outlinerdisplaytest;
using namespace outlinerviewtest;

TEST(OutlinerOnADisplay, ATitleAndItsSynopsisAreEditedInPlaceAndTheArrowMovesOn)
{
    REQUIRE_DISPLAY_RUN();
    Outliner outliner({Item {QStringLiteral("Opening"), QStringLiteral("The train leaves at dawn."), true},
        Item {QStringLiteral("Arrival")},
        Item {QStringLiteral("The letter"), QStringLiteral("Found in a drawer."), true},
        Item {QStringLiteral("Ending")}});
    outliner.controller.caretAtClick = true;
    outliner.window.setGeometry(60, 60, 460, 300);
    outliner.view->setUsesAlternatingRowColors(true);
    outliner.window.activateWindow();
    ASSERT_TRUE(testtools::waitFor([&] { return outliner.window.isActiveWindow(); }, 5000));
    settle(200);

    const QRect title = outliner.view->frameOfCellAtColumn_row(0, 1);
    const QPoint onTitle(title.left() + 12, title.center().y());
    QTest::mouseClick(outliner.view->viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
    QTest::mouseDClick(outliner.view->viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
    ASSERT_TRUE(testtools::waitFor([&] { return outliner.view->isEditingWithFieldEditor(); }, 3000));
    EXPECT_EQ(outliner.view->editedRow(), 1);
    EXPECT_EQ(outliner.editor()->selectedRange().length, 0) << "the caret where the title was clicked";
    QTest::keyClick(outliner.editor(), Qt::Key_End);
    QTest::keyClicks(outliner.editor(), QStringLiteral(" by night"));
    QTest::keyClick(outliner.editor(), Qt::Key_Return);
    QTest::keyClicks(outliner.editor(), QStringLiteral("Rain on the platform."));
    settle(300);
    screenshot(QStringLiteral("outliner-synopsis-typed.png"));

    QTest::keyClick(outliner.editor(), Qt::Key_Down);
    ASSERT_TRUE(outliner.view->isEditingWithFieldEditor());
    EXPECT_EQ(outliner.view->editedRow(), 2) << "the edit moved to the next row";
    EXPECT_EQ(outliner.item(1).title, QStringLiteral("Arrival by night"));
    EXPECT_EQ(outliner.item(1).synopsis, QStringLiteral("Rain on the platform."));
    settle(300);
    screenshot(QStringLiteral("outliner-next-row.png"));
    QTest::keyClick(outliner.editor(), Qt::Key_Escape);
}
