// A drag in the binder of a real project window on an Xvfb display, made of real X input events (xdotool
// through the XTest extension): a text item dragged onto a folder moves there, and one undo puts it back.
// The test runs this program once more on the display to show the window; the two talk through files.

#include "DocumentTestSupport.h"

#include "app/window/PLMMainWindowController.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/foundation/UndoManager.h"
#include "support/EventLoopWaiting.h"
#include "support/XvfbDrive.h"

#include <QWidget>

namespace binderdragtest {

const char* const RoleVariable = "PLM_DRAG_ROLE";
const char* const FolderVariable = "PLM_DRAG_FOLDER";

QString exchangeFile(const QString& name)
{
    return testtools::exchangeFile(FolderVariable, name);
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

class BinderDrag : public testtools::XvfbDriven<ProjectDocumentTest> { };

TEST_F(BinderDrag, ATextItemDraggedOntoAFolderWithRealInputMovesAndUndoes)
{
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    documenttest::SmallProject project(pathFor(u"Book.plum"_qs));
    // A display of our own: the first free number from 194 on.
    ASSERT_TRUE(drive.startDisplay(194, u"1280x1024x24"_qs));

    ASSERT_TRUE(drive.startWindow(u"BinderDragRole.Window"_qs, binderdragtest::RoleVariable,
        binderdragtest::FolderVariable, pathFor(u"exchange"_qs),
        {{u"PLM_DRAG_PROJECT"_qs, project.builder.path}, {u"PLM_DRAG_ITEM"_qs, project.notes->uniqueID()},
            {u"PLM_DRAG_FOLDER_ITEM"_qs, project.chapter->uniqueID()}}));
    const QString rowsFile = u"rows.txt"_qs;
    ASSERT_TRUE(drive.waitForAnswer(rowsFile, 60000));
    const QStringList rows = drive.answer(rowsFile).split(u' ');
    ASSERT_EQ(rows.size(), 4);

    // Press on the item, move past the drag distance in small steps, hover over the folder, let go.
    ASSERT_TRUE(drive.xdotool(
        testtools::xdotoolDragSteps({rows[0].toInt(), rows[1].toInt()}, {rows[2].toInt(), rows[3].toInt()}, 8)));

    const QString resultFile = u"result.txt"_qs;
    ASSERT_TRUE(drive.waitForAnswer(resultFile, 90000));
    EXPECT_EQ(drive.answer(resultFile), u"moved back one step"_qs);
    QProcess& window = drive.window();
    EXPECT_TRUE(window.waitForFinished(20000));
    EXPECT_EQ(window.exitCode(), 0) << window.readAllStandardOutput().toStdString();
}
