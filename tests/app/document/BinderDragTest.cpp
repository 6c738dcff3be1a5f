// A drag in the binder of a real project window on an Xvfb display, made of real X input events (xdotool
// through the XTest extension): a text item dragged onto a folder moves there, and one undo puts it back.
// The test runs this program once more on the display to show the window; the two talk through files.

#include "DocumentTestSupport.h"

#include "app/window/PLMMainWindowController.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/foundation/UndoManager.h"
#include "support/EventLoopWaiting.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QWidget>

namespace binderdragtest {

const char* const RoleVariable = "PLM_DRAG_ROLE";
const char* const FolderVariable = "PLM_DRAG_FOLDER";

QString exchangeFile(const QString& name)
{
    return QDir(qEnvironmentVariable(FolderVariable)).filePath(name);
}

using testtools::waitFor;

} // namespace binderdragtest

// The window: shows the project with Notes (Research) and Chapter One (Draft) in the binder, tells where
// their rows are on the screen, waits for the drop, then undoes once.
TEST(BinderDragRole, Window)
{
    if (qEnvironmentVariable(binderdragtest::RoleVariable) != QLatin1String("window"))
        GTEST_SKIP() << "run by BinderDrag.ATextItemDraggedOntoAFolderWithRealInputMovesAndUndoes";
    auto document = std::make_shared<PLMMainDocument>();
    ASSERT_TRUE(document->readFromURL(
        QUrl::fromLocalFile(qEnvironmentVariable("PLM_DRAG_PROJECT")), PLMProjectDocumentType, nullptr));
    // A project with a window closes before it goes.
    const std::shared_ptr<void> closing(nullptr, [document](void*) { document->close(); });
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    document->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    auto* windowController = dynamic_cast<PLMMainWindowController*>(document->mainWindowController().get());
    ASSERT_TRUE(windowController);
    QWidget* window = windowController->window();
    JXOutlineView* binder = windowController->binder();
    ASSERT_TRUE(binder);
    window->setGeometry(0, 0, 1000, 700);
    window->show();
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(binderdragtest::waitFor(
        [&] { return window->isVisible() && binder->isVisible() && binder->height() > 100; }, 20000));

    PLMBinderController& controller = *PLMBinderController::of(document->binderController());
    const PLMBinderDocumentPointer notes = document->binderDocumentForUniqueID(qEnvironmentVariable("PLM_DRAG_ITEM"));
    const PLMBinderDocumentPointer chapter
        = document->binderDocumentForUniqueID(qEnvironmentVariable("PLM_DRAG_FOLDER_ITEM"));
    ASSERT_TRUE(notes && chapter);
    binder->expandItem(controller.draftFolder());
    binder->expandItem(controller.researchFolder());
    document->undoManager()->removeAllActions();
    binderdragtest::waitFor([] { return false; }, 500);

    const int from = binder->rowForItem(notes);
    const int to = binder->rowForItem(chapter);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    const QPoint start = binder->viewport()->mapToGlobal(binder->rectOfRow(from).center());
    const QPoint end = binder->viewport()->mapToGlobal(binder->rectOfRow(to).center());
    documenttest::writeBytes(binderdragtest::exchangeFile(u"rows.txt"_qs),
        QStringLiteral("%1 %2 %3 %4").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()).toUtf8());

    const bool moved = binderdragtest::waitFor([&] { return notes->binderParent() == chapter; }, 60000);
    QStringList result {moved ? u"moved"_qs : u"not moved"_qs};
    if (moved) {
        document->undoManager()->undo();
        result << (notes->binderParent() == controller.researchFolder() ? u"back"_qs : u"not back"_qs);
        result << (document->undoManager()->canUndo() ? u"more to undo"_qs : u"one step"_qs);
    }
    documenttest::writeBytes(binderdragtest::exchangeFile(u"result.txt"_qs), result.join(u' ').toUtf8());
    window->hide();
}

class BinderDrag : public ProjectDocumentTest {
protected:
    void TearDown() override
    {
        for (QProcess* process : {&m_window, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        ProjectDocumentTest::TearDown();
    }

    QProcess m_server;
    QProcess m_window;
};

TEST_F(BinderDrag, ATextItemDraggedOntoAFolderWithRealInputMovesAndUndoes)
{
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    documenttest::SmallProject project(pathFor(u"Book.plum"_qs));
    // A display of our own: the first free number from 194 on.
    int display = 194;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    m_server.start(testtools::findTool(u"Xvfb"_qs),
        {QStringLiteral(":%1").arg(display), u"-screen"_qs, u"0"_qs, u"1280x1024x24"_qs, u"-nolisten"_qs, u"tcp"_qs});
    ASSERT_TRUE(m_server.waitForStarted());
    ASSERT_TRUE(binderdragtest::waitFor(
        [&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 10000));

    const QString exchange = pathFor(u"exchange"_qs);
    QDir().mkpath(exchange);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_qs, QStringLiteral(":%1").arg(display));
    QProcessEnvironment windowEnvironment = environment;
    windowEnvironment.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
    windowEnvironment.insert(QString::fromLatin1(binderdragtest::RoleVariable), u"window"_qs);
    windowEnvironment.insert(QString::fromLatin1(binderdragtest::FolderVariable), exchange);
    windowEnvironment.insert(u"PLM_DRAG_PROJECT"_qs, project.builder.path);
    windowEnvironment.insert(u"PLM_DRAG_ITEM"_qs, project.notes->uniqueID());
    windowEnvironment.insert(u"PLM_DRAG_FOLDER_ITEM"_qs, project.chapter->uniqueID());
    m_window.setProcessEnvironment(windowEnvironment);
    m_window.setProcessChannelMode(QProcess::MergedChannels);
    m_window.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=BinderDragRole.Window"_qs});
    ASSERT_TRUE(m_window.waitForStarted());
    const QString rowsFile = QDir(exchange).filePath(u"rows.txt"_qs);
    ASSERT_TRUE(binderdragtest::waitFor([&] { return QFileInfo::exists(rowsFile); }, 60000))
        << m_window.readAllStandardOutput().toStdString();
    const QStringList rows = QString::fromUtf8(TemporaryFolderTest::readFile(rowsFile)).split(u' ');
    ASSERT_EQ(rows.size(), 4);
    const int x1 = rows[0].toInt(), y1 = rows[1].toInt(), x2 = rows[2].toInt(), y2 = rows[3].toInt();

    // Press on the item, move past the drag distance in small steps, hover over the folder, let go.
    QStringList steps {u"mousemove"_qs, QString::number(x1), QString::number(y1), u"sleep"_qs, u"0.3"_qs,
        u"mousedown"_qs, u"1"_qs, u"sleep"_qs, u"0.3"_qs};
    for (int i = 1; i <= 8; ++i) {
        steps << u"mousemove"_qs << QString::number(x1 + (x2 - x1) * i / 8 + (i % 2))
              << QString::number(y1 + (y2 - y1) * i / 8) << u"sleep"_qs << u"0.15"_qs;
    }
    steps << u"mousemove"_qs << QString::number(x2) << QString::number(y2) << u"sleep"_qs << u"0.5"_qs << u"mouseup"_qs
          << u"1"_qs;
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(testtools::findTool(u"xdotool"_qs), steps);
    ASSERT_TRUE(xdotool.waitForFinished(30000));
    EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();

    const QString resultFile = QDir(exchange).filePath(u"result.txt"_qs);
    ASSERT_TRUE(binderdragtest::waitFor([&] { return QFileInfo::exists(resultFile); }, 90000))
        << m_window.readAllStandardOutput().toStdString();
    EXPECT_EQ(QString::fromUtf8(TemporaryFolderTest::readFile(resultFile)), u"moved back one step"_qs);
    EXPECT_TRUE(m_window.waitForFinished(20000));
    EXPECT_EQ(m_window.exitCode(), 0) << m_window.readAllStandardOutput().toStdString();
}
