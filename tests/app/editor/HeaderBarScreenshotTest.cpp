// The two editors' header bars on a real display: run under xvfb-run with QT_QPA_PLATFORM=xcb and
// PLM_SCREENSHOT_DIR set, it leaves pictures of the bars focused and not, locked, and during a drop.
// Offscreen, this executable's DisplayRun test runs it on a display of its own.
#include "EditorPaneTestSupport.h"

#include "platform/appkit/DragOperation.h"
#include "support/DisplayRun.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QTest>

namespace headerbarscreenshottest {

// The EXPECT inside records a picture that could not be saved without ending the test, so the
// later pictures are still taken.
void shoot(const QString& name)
{
    EXPECT_TRUE(testtools::screenPictureSaved(name));
}

// Stands in for the pane as the first bar's delegate during the drop. It answers Copy to whatever
// is dragged, so the highlight does not depend on what the pane would accept.
struct DropOwner : PLMHeaderViewDelegate {
    bool headerViewCanNavigateBack(PLMHeaderView&) override { return true; }
    bool headerViewCanNavigateForward(PLMHeaderView&) override { return false; }
    bool headerViewCanGoToPreviousDocument(PLMHeaderView&) override { return true; }
    bool headerViewCanGoToNextDocument(PLMHeaderView&) override { return true; }
    quint64 headerView_validateDrop(PLMHeaderView&, const platform::DraggingInfo&) override
    {
        return platform::DragOperation::Copy;
    }
};

} // namespace headerbarscreenshottest

class HeaderBarScreenshotTest : public EditorPaneTest { };

TEST_F(HeaderBarScreenshotTest, BothEditorsFocusedLockedAndDuringADrop)
{
    REQUIRE_DISPLAY_RUN();
    using headerbarscreenshottest::shoot;
    std::unique_ptr<PLMDocumentViewController> second
        = PLMDocumentViewController::initWithMainWindowController(window.get());
    QSplitter split(Qt::Vertical);
    split.addWidget(pane->view());
    split.addWidget(second->view());
    // Declared after the splitter, so it is destroyed first, while the splitter still exists.
    // addWidget made the splitter the parent of both views, and a QWidget deletes its children.
    const editorpanetest::ViewsGivenBack giveBack {pane->view(), second->view()};
    ASSERT_NO_FATAL_FAILURE(editorpanetest::showActive(split, QSize(700, 420)));
    pane->setBinderDocuments(items({"Scene 1"}));
    second->setBinderDocuments(items({"Loose 1"}));
    // With this flag off a bar has no focus line, so both bars get it and the pictures differ only
    // by the flags set below.
    for (PLMHeaderView* header : {pane->headerView(), second->headerView()})
        header->setIndicatesFocus(true);
    pane->headerView()->setFocused(true);
    pane->headerView()->setDocumentViewControllerIsCurrent(true);
    pane->makeCurrentViewFirstResponder();
    shoot(QStringLiteral("header-bars-focused.png"));

    // The flags are moved by hand: the first bar gives up both before the second takes them, so
    // one bar at a time looks focused.
    pane->headerView()->setFocused(false);
    pane->headerView()->setDocumentViewControllerIsCurrent(false);
    second->headerView()->setFocused(true);
    second->headerView()->setDocumentViewControllerIsCurrent(true);
    second->makeCurrentViewFirstResponder();
    pane->headerView()->setLocked(true);
    shoot(QStringLiteral("header-bars-other-focused-first-locked.png"));

    // A drop over the first bar's title.
    pane->headerView()->setLocked(false);
    headerbarscreenshottest::DropOwner owner;
    PLMHeaderView* header = pane->headerView();
    // Kept so that it can be put back at the end: owner is a local of this test and must not stay
    // the bar's delegate after it is gone.
    PLMHeaderViewDelegate* paneDelegate = header->delegate();
    header->setDelegate(&owner);
    QMimeData data;
    data.setData(header->registeredDraggedTypes().value(0), "x");
    // The drag enters at the middle of the drop rectangle, because entering outside it leaves the
    // bar with no operation and so no highlight.
    QDragEnterEvent enter(header->dropRect().center().toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(header, &enter);
    EXPECT_NE(header->dragOperation(), 0u);
    shoot(QStringLiteral("header-bars-drop.png"));
    QDragLeaveEvent leave;
    // Sent while owner is still the delegate, so the drag ends with the same delegate that
    // answered it.
    QApplication::sendEvent(header, &leave);
    header->setDelegate(paneDelegate);
    split.hide();
}
