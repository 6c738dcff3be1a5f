// A node of a tree dragged onto another node on an Xvfb display with real X input (xdotool through the
// XTest extension), then Control-Z: the drop moves the node under the other one as one undo step, and the
// undo puts it back. The test runs this program once more on the display to show the window; the two talk
// through files. With PLM_SCREENSHOT_DIR set the screen after the drop and after the undo is left there.

#include "OutlineControllerTest.h"

#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"
#include "support/XvfbDrive.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QVBoxLayout>
#include <QWidget>

namespace outlinedragxvfbtest {

const char* const RoleVariable = "PLM_OUTLINE_DRAG_ROLE";
const char* const FolderVariable = "PLM_OUTLINE_DRAG_FOLDER";

QString exchangeFile(const QString& name)
{
    return testtools::exchangeFile(FolderVariable, name);
}

void writeText(const QString& path, const QString& text)
{
    QFile file(path + QStringLiteral(".part"));
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    file.close();
    QFile::rename(path + QStringLiteral(".part"), path);
}

using testtools::screenshotIfAsked;
using testtools::waitFor;

} // namespace outlinedragxvfbtest

using namespace outlinedragxvfbtest;
using namespace outlinetest;

// The display side: a window with the tree P (A B C D) and Q (E), expanded, and Undo on Control-Z. It tells
// where A and E are, waits for the drop and then for the undo.
TEST(OutlineDragRole, Window)
{
    if (qEnvironmentVariable(RoleVariable) != QLatin1String("window"))
        GTEST_SKIP() << "run by OutlineDragXvfb.ANodeDraggedOntoAnotherMovesAndUndoPutsItBack";
    platform::UndoManager undo;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Outline"));
    auto* layout = new QVBoxLayout(&window);
    auto* view = new platform::OutlineView(&window);
    layout->addWidget(view);
    view->addTableColumn({QStringLiteral("title"), QStringLiteral("Title"), 300, 10, 1000, true});
    view->setDragEnabled(true);
    JXOutlineController controller;
    controller.setOutlineView(view);
    controller.setUndoManager(&undo);
    controller.setMainDragType(QStringLiteral("com.quorvane.plumener.pasteboard.test-node"));
    controller.setSelectsDroppedItems(true);
    controller.setContents(JXBaseNodeList {named(QStringLiteral("P"),
                                               {named(QStringLiteral("A")), named(QStringLiteral("B")),
                                                   named(QStringLiteral("C")), named(QStringLiteral("D"))}),
        named(QStringLiteral("Q"), {named(QStringLiteral("E"))})});
    const auto find
        = [&](const char* title) { return outlinetest::find(controller.contents(), QString::fromUtf8(title)); };
    view->expandItem(find("P"));
    view->expandItem(find("Q"));
    auto* undoAction = new QAction(QStringLiteral("Undo"), &window);
    undoAction->setShortcut(QKeySequence::Undo);
    QObject::connect(undoAction, &QAction::triggered, [&undo] { undo.undo(); });
    window.addAction(undoAction);
    window.setGeometry(40, 40, 420, 360);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(waitFor([&] { return view->isVisible() && window.isActiveWindow(); }, 20000));
    waitFor([] { return false; }, 500);

    const auto center = [&](const char* title) {
        const QRect row = view->rectOfRow(view->rowForItem(JXOutlineController::itemOfNode(find(title))));
        return view->viewport()->mapToGlobal(QPoint(60, row.center().y()));
    };
    const QPoint start = center("A");
    const QPoint end = center("E");
    writeText(exchangeFile(QStringLiteral("points.txt")),
        QStringLiteral("%1 %2 %3 %4").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()));

    const bool dropped = waitFor([&] { return find("A")->parent() == find("E"); }, 60000);
    waitFor([] { return false; }, 400);
    screenshotIfAsked(QStringLiteral("outline-dropped.png"));
    writeText(exchangeFile(QStringLiteral("dropped.txt")), describe(controller.contents()));
    const bool undone = dropped && waitFor([&] { return find("A")->parent() == find("P"); }, 60000);
    waitFor([] { return false; }, 400);
    screenshotIfAsked(QStringLiteral("outline-undone.png"));
    writeText(exchangeFile(QStringLiteral("result.txt")),
        (undone ? QStringLiteral("undone|") : QStringLiteral("not-undone|")) + describe(controller.contents()));
    controller.setUndoManager(nullptr);
}

class OutlineDragXvfb : public testtools::XvfbDriven<TemporaryFolderTest> { };

TEST_F(OutlineDragXvfb, ANodeDraggedOntoAnotherMovesAndUndoPutsItBack)
{
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    // A display of our own: the first free number from 246 on.
    ASSERT_TRUE(drive.startDisplay(246, QStringLiteral("800x600x24")));

    ASSERT_TRUE(drive.startWindow(
        QStringLiteral("OutlineDragRole.Window"), RoleVariable, FolderVariable, pathFor(QStringLiteral("exchange"))));
    const QString pointsFile = QStringLiteral("points.txt");
    ASSERT_TRUE(drive.waitForAnswer(pointsFile, 60000));
    const QStringList points = drive.answer(pointsFile).split(u' ');
    ASSERT_EQ(points.size(), 4);

    // Press on A, move past the drag distance in small steps onto the middle of E's row, let go.
    ASSERT_TRUE(drive.xdotool(testtools::xdotoolDragSteps(
        {points[0].toInt(), points[1].toInt()}, {points[2].toInt(), points[3].toInt()}, 10)));

    const QString droppedFile = QStringLiteral("dropped.txt");
    ASSERT_TRUE(drive.waitForAnswer(droppedFile, 90000));
    EXPECT_EQ(drive.answer(droppedFile), QStringLiteral("P(B C D) Q(E(A))"));
    ASSERT_TRUE(drive.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")}));

    const QString resultFile = QStringLiteral("result.txt");
    ASSERT_TRUE(drive.waitForAnswer(resultFile, 90000));
    EXPECT_EQ(drive.answer(resultFile), QStringLiteral("undone|P(A B C D) Q(E)"));
    QProcess& window = drive.window();
    if (window.state() != QProcess::NotRunning)
        EXPECT_TRUE(window.waitForFinished(20000));
    EXPECT_EQ(window.exitCode(), 0) << window.readAllStandardOutput().toStdString();
}
