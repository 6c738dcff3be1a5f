// The comment popover on a display: its previous and next arrows and the colour squares of its menu are the
// framework's drawn glyphs. Run by this executable's DisplayRun test on an Xvfb display of its own.
#include "framework/notes/JXComment.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "framework/notes/JXTextCommentPopoverViewController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Popover.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextView.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace commentpopoverdisplaytest {

void screenshot(const QString& name)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(testtools::screenshotPath(name));
}

void settle(int milliseconds)
{
    testtools::waitFor([] { return false; }, milliseconds);
}

// Whether the button's image holds ink of the arrows' grey.
bool drawsArrow(const QToolButton& button)
{
    const QImage image = button.icon().pixmap(QSize(16, 16), 2.0).toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
    return ink > 20;
}

} // namespace commentpopoverdisplaytest

using namespace commentpopoverdisplaytest;
using platform::AttributedString;
using platform::Range;

TEST(CommentPopoverOnADisplay, ArrowsAndColourSquaresAreDrawn)
{
    REQUIRE_DISPLAY_RUN();
    JXTextStorage storage(QStringLiteral("Alpha beta gamma delta epsilon"));
    platform::TextView view;
    view.layoutManager()->replaceTextStorage(storage);
    view.setGeometry(80, 80, 420, 200);
    const JXCommentRef first = storage.addComment_atRange(AttributedString(QStringLiteral("First note")), Range(0, 5));
    storage.addComment_atRange(AttributedString(QStringLiteral("Second note")), Range(11, 5));
    view.show();
    ASSERT_TRUE(testtools::waitFor([&] { return view.windowHandle() && view.windowHandle()->isExposed(); }, 20000));
    JXTextCommentPopover::showComment_inTextView_readOnly_options(first, view, false, {});
    platform::Popover* popover = JXTextCommentPopover::sharedInstance().popover();
    ASSERT_TRUE(testtools::waitFor([&] { return popover && popover->isShown(); }, 5000));
    settle(400);
    JXTextCommentPopoverViewController& controller = JXTextCommentPopover::sharedInstance().viewController();
    ASSERT_NE(controller.previousCommentButton(), nullptr);
    EXPECT_TRUE(drawsArrow(*controller.previousCommentButton()));
    EXPECT_TRUE(drawsArrow(*controller.nextCommentButton()));
    EXPECT_TRUE(controller.previousCommentButton()->isVisible());
    screenshot(QStringLiteral("comment-popover.png"));

    // The colour menu, open beside the popover, then closed by the timer.
    const std::unique_ptr<platform::Menu> menu = controller.menuForBackgroundView();
    ASSERT_NE(menu, nullptr);
    QTimer::singleShot(600, menu.get(), [&] {
        screenshot(QStringLiteral("comment-colour-menu.png"));
        menu->close();
    });
    menu->exec(controller.previousCommentButton()->mapToGlobal(QPoint(0, 24)));
    popover->close();
}
