// The docked copyholder on a real display: run under xvfb-run with QT_QPA_PLATFORM=xcb and
// PLM_SCREENSHOT_DIR set, it leaves pictures of a copyholder docked right and below, its strip thick while it
// has the focus, and after the window's editors were split. Offscreen, this executable's DisplayRun test runs it on a
// display of its own.
#include "EditorPaneTestSupport.h"

#include "app/editor/PLMAssistantHeaderView.h"
#include "app/editor/PLMCopyholderDock.h"
#include "app/itemviews/PLMCopyholderViewController.h"
#include "support/DisplayRun.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTest>

namespace copyholderscreenshottest {

void shoot(const QString& name)
{
    EXPECT_TRUE(testtools::screenPictureSaved(name));
}

class SplitWindow : public editorpanetest::StandInWindow {
public:
    using StandInWindow::StandInWindow;
    quint64 documentSplitType() const override { return splitType; }
    quint64 splitType = 0;
};

} // namespace copyholderscreenshottest

class CopyholderScreenshotTest : public EditorPaneTest { };

TEST_F(CopyholderScreenshotTest, DockedRightAndBelowFocusedAndAcrossAWindowSplit)
{
    REQUIRE_DISPLAY_RUN();
    using copyholderscreenshottest::shoot;
    copyholderscreenshottest::SplitWindow splitWindow(document.get());
    auto editor = PLMDocumentViewController::initWithMainWindowController(&splitWindow);
    auto other = PLMDocumentViewController::initWithMainWindowController(&splitWindow);
    QSplitter editors(Qt::Horizontal);
    splitWindow.windowWidget = &editors;
    editors.addWidget(editor->view());
    editors.addWidget(other->view());
    other->view()->hide();
    const editorpanetest::ViewsGivenBack giveBack {editor->view(), other->view()};
    ASSERT_NO_FATAL_FAILURE(editorpanetest::showActive(editors, QSize(900, 560)));
    editor->setBinderDocuments(items({"Scene 1"}));
    editor->openDockedQuickReferenceBinderDocument(item("Scene 2"));
    PLMCopyholderDock* dock = editor->copyholderDock();
    ASSERT_TRUE(dock);
    ASSERT_EQ(editor->currentQuickRefPosition(), 3);

    QWidget* copyholderText = dock->viewer().firstTextView();
    ASSERT_TRUE(copyholderText);
    copyholderText->setFocus();
    ASSERT_TRUE(editorpanetest::waitFor([&] { return dock->headerView()->assistantEditorHasFirstResponder(); }));
    EXPECT_EQ(dock->headerView()->focusStripHeight(), 2);
    shoot(QStringLiteral("copyholder-right-focused.png"));

    editor->makeCurrentViewFirstResponder();
    ASSERT_TRUE(editorpanetest::waitFor([&] { return !dock->headerView()->assistantEditorHasFirstResponder(); }));
    editor->changeAssistantPosition(1);
    EXPECT_EQ(editor->currentQuickRefPosition(), 1);
    EXPECT_EQ(dock->headerView()->focusStripHeight(), 1);
    shoot(QStringLiteral("copyholder-below-editor-focused.png"));

    // The editors split side by side: the copyholder stays with its content, stacked across the split.
    editor->changeAssistantPosition(3);
    splitWindow.splitType = 2;
    other->view()->show();
    other->setBinderDocuments(items({"Loose 1"}));
    editor->mainSplitControllerDidChangeSplitType();
    ASSERT_TRUE(editor->hasDockedQuickReference());
    EXPECT_EQ(editor->dockedQuickReferenceBinderDocument(), item("Scene 2"));
    EXPECT_EQ(editor->currentQuickRefPosition(), 1);
    copyholderText->setFocus();
    ASSERT_TRUE(editorpanetest::waitFor([&] { return dock->headerView()->assistantEditorHasFirstResponder(); }));
    shoot(QStringLiteral("copyholder-after-window-split.png"));
    editors.hide();
}
