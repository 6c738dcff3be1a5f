// A node of a tree dragged onto another node on an Xvfb display with real X input (xdotool through the
// XTest extension), then Control-Z: the drop moves the node under the other one as one undo step, and the
// undo puts it back. The test runs this program once more on the display to show the window; the two talk
// through files. With PLM_SCREENSHOT_DIR set the screen after the drop and after the undo is left there.

#include "OutlineControllerTest.h"

#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace outlinedragxvfbtest {

const char* const RoleVariable = "PLM_OUTLINE_DRAG_ROLE";
const char* const FolderVariable = "PLM_OUTLINE_DRAG_FOLDER";

QString exchangeFile(const QString& name)
{
    return QDir(qEnvironmentVariable(FolderVariable)).filePath(name);
}

void writeText(const QString& path, const QString& text)
{
    QFile file(path + QStringLiteral(".part"));
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    file.close();
    QFile::rename(path + QStringLiteral(".part"), path);
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void screenshot(const QString& name)
{
    if (qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR"))
        return;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QDir(qEnvironmentVariable("PLM_SCREENSHOT_DIR")).filePath(name));
}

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
    screenshot(QStringLiteral("outline-dropped.png"));
    writeText(exchangeFile(QStringLiteral("dropped.txt")), describe(controller.contents()));
    const bool undone = dropped && waitFor([&] { return find("A")->parent() == find("P"); }, 60000);
    waitFor([] { return false; }, 400);
    screenshot(QStringLiteral("outline-undone.png"));
    writeText(exchangeFile(QStringLiteral("result.txt")),
        (undone ? QStringLiteral("undone|") : QStringLiteral("not-undone|")) + describe(controller.contents()));
    controller.setUndoManager(nullptr);
}

class OutlineDragXvfb : public TemporaryFolderTest {
protected:
    void TearDown() override
    {
        for (QProcess* process : {&m_window, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        TemporaryFolderTest::TearDown();
    }
    bool runXdotool(const QStringList& steps)
    {
        QProcess xdotool;
        xdotool.setProcessEnvironment(m_environment);
        xdotool.start(testtools::findTool(QStringLiteral("xdotool")), steps);
        return xdotool.waitForFinished(30000) && xdotool.exitCode() == 0;
    }

    QProcess m_server;
    QProcess m_window;
    QProcessEnvironment m_environment;
};

TEST_F(OutlineDragXvfb, ANodeDraggedOntoAnotherMovesAndUndoPutsItBack)
{
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    // A display of our own: the first free number from 246 on.
    int display = 246;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    m_server.start(testtools::findTool(QStringLiteral("Xvfb")),
        {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(m_server.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 10000));

    const QString exchange = pathFor(QStringLiteral("exchange"));
    QDir().mkpath(exchange);
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    QProcessEnvironment windowEnvironment = m_environment;
    windowEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    windowEnvironment.insert(QString::fromLatin1(RoleVariable), QStringLiteral("window"));
    windowEnvironment.insert(QString::fromLatin1(FolderVariable), exchange);
    m_window.setProcessEnvironment(windowEnvironment);
    m_window.setProcessChannelMode(QProcess::MergedChannels);
    m_window.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OutlineDragRole.Window")});
    ASSERT_TRUE(m_window.waitForStarted());
    const QString pointsFile = QDir(exchange).filePath(QStringLiteral("points.txt"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(pointsFile); }, 60000))
        << m_window.readAllStandardOutput().toStdString();
    const QStringList points = readText(pointsFile).split(u' ');
    ASSERT_EQ(points.size(), 4);
    const int x1 = points[0].toInt(), y1 = points[1].toInt(), x2 = points[2].toInt(), y2 = points[3].toInt();

    // Press on A, move past the drag distance in small steps onto the middle of E's row, let go.
    QStringList steps {QStringLiteral("mousemove"), QString::number(x1), QString::number(y1), QStringLiteral("sleep"),
        QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
        QStringLiteral("0.3")};
    for (int i = 1; i <= 10; ++i) {
        steps << QStringLiteral("mousemove") << QString::number(x1 + (x2 - x1) * i / 10 + (i % 2))
              << QString::number(y1 + (y2 - y1) * i / 10) << QStringLiteral("sleep") << QStringLiteral("0.15");
    }
    steps << QStringLiteral("mousemove") << QString::number(x2) << QString::number(y2) << QStringLiteral("sleep")
          << QStringLiteral("0.5") << QStringLiteral("mouseup") << QStringLiteral("1");
    ASSERT_TRUE(runXdotool(steps));

    const QString droppedFile = QDir(exchange).filePath(QStringLiteral("dropped.txt"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(droppedFile); }, 90000))
        << m_window.readAllStandardOutput().toStdString();
    EXPECT_EQ(readText(droppedFile), QStringLiteral("P(B C D) Q(E(A))"));
    ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")}));

    const QString resultFile = QDir(exchange).filePath(QStringLiteral("result.txt"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(resultFile); }, 90000))
        << m_window.readAllStandardOutput().toStdString();
    EXPECT_EQ(readText(resultFile), QStringLiteral("undone|P(A B C D) Q(E)"));
    if (m_window.state() != QProcess::NotRunning)
        EXPECT_TRUE(m_window.waitForFinished(20000));
    EXPECT_EQ(m_window.exitCode(), 0) << m_window.readAllStandardOutput().toStdString();
}
