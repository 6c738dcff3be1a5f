// A drag that starts on a binder row that is not selected takes that row and leaves the selection, and with
// it the editors and the inspector, as they were: the item can be dropped on what they show (such as the
// inspector's bookmarks of the item in front). A plain click on the row selects it as before.

#include "WindowTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/inspector/PLMInspectorViewController.h"

#include <QApplication>

class BinderDragSelectionTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        PLMInspectorViewController::install();
        usesInstalledInspector = true;
    }
    void TearDown() override
    {
        ProjectWindowTest::TearDown();
        setInspectorMaker(nullptr);
    }
    PLMInspectorViewController* inspector() const
    {
        return dynamic_cast<PLMInspectorViewController*>(controller->inspector());
    }
};

TEST_F(BinderDragSelectionTest, ADragFromAnUnselectedRowLeavesTheSelectionTheEditorsAndTheInspectorAlone)
{
    openWindow();
    ASSERT_TRUE(inspector());
    PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
    binder().setFocus();
    selectInBinder({QStringLiteral("s1")});
    ASSERT_TRUE(waitUntil([&] { return titlesOf(mainPane->binderDocuments()) == QStringList {"s1"}; }));
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s1")); }));

    QWidget* viewport = binder().viewport();
    const QPoint start = binder().rectOfRow(row(QStringLiteral("s3"))).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    // The first move makes the view ready to drag, the next one starts the drag; offscreen it ends as soon as
    // it starts, with nothing dropped.
    const QPoint away = start + QPoint(0, QApplication::startDragDistance() * 3);
    QTest::mouseMove(viewport, start + QPoint(0, 1));
    QTest::mouseMove(viewport, away);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, away);
    QTest::qWait(300);
    EXPECT_EQ(selectedInBinder(), QStringList {"s1"});
    EXPECT_EQ(titlesOf(mainPane->binderDocuments()), QStringList {"s1"});
    // The inspector, where the item may be dropped as a bookmark, still shows the item in front.
    ASSERT_TRUE(inspector()->binderDocument());
    EXPECT_EQ(inspector()->binderDocument()->title(), QStringLiteral("s1"));

    // A click without a drag selects the row and loads it, as any click does.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, start);
    EXPECT_EQ(selectedInBinder(), QStringList {"s3"});
    ASSERT_TRUE(waitUntil([&] { return titlesOf(mainPane->binderDocuments()) == QStringList {"s3"}; }));
    // So does a press on it that is held and let go in place.
    const QPoint other = binder().rectOfRow(row(QStringLiteral("s2"))).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, other);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, other, 300);
    EXPECT_EQ(selectedInBinder(), QStringList {"s2"});
    ASSERT_TRUE(waitUntil([&] { return titlesOf(mainPane->binderDocuments()) == QStringList {"s2"}; }));
}
