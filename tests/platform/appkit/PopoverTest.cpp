// Popovers offscreen: placed at the preferred edge of their anchor (or the opposite one without room), and
// the delegate hears of every close, by the program or by a click outside a transient popover.

#include "platform/appkit/Popover.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test puts a popover on an anchor in a real window, drives it by show, close and mouse
// calls, and compares the outcome with a recorded list. Two tests record through this delegate,
// which appends "will" and "did" to one list, so both their number and their order can be checked.
// The last test has no delegate and records the posted notifications instead. A test waits for its
// window to be exposed or active before showing the popover, since placement is judged in global
// coordinates.
class RecordingPopoverDelegate : public platform::PopoverDelegate {
public:
    void popoverWillClose(platform::Popover&) override { events << QStringLiteral("will"); }
    void popoverDidClose(platform::Popover&) override { events << QStringLiteral("did"); }
    QStringList events;
};

// With the window at (100, 200), the anchor covers x 250 to 309 and y 300 to 319 on the screen.
// That leaves space on all four sides for the 120 by 50 content. The anchor is a child of the
// window and is deleted with it.
struct PopoverScene {
    PopoverScene()
    {
        window.setGeometry(100, 200, 400, 300);
        anchor = new QWidget(&window);
        anchor->setGeometry(150, 100, 60, 20);
        window.show();
    }
    QWidget window;
    QWidget* anchor = nullptr;
};

platform::Popover* makePopover(
    QObject* owner, platform::Popover::Behavior behavior, platform::PopoverDelegate* delegate)
{
    auto* popover = new platform::Popover(owner);
    auto* content = new QWidget;
    content->resize(120, 50);
    popover->setContentView(content);
    popover->setBehavior(behavior);
    popover->setDelegate(delegate);
    return popover;
}

} // namespace

TEST(Popover, OpensAtThePreferredEdgeOrTheOppositeOneWithoutRoom)
{
    PopoverScene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    QObject owner;
    RecordingPopoverDelegate delegate;
    platform::Popover* popover = makePopover(&owner, platform::Popover::Behavior::ApplicationDefined, &delegate);
    // The popover's window geometry is in global coordinates, so the anchor has to be mapped to
    // them before the two can be compared.
    const QRect anchor(scene.anchor->mapToGlobal(QPoint(0, 0)), scene.anchor->size());

    struct Case {
        platform::RectEdge edge;
        std::function<bool(const QRect&)> placed;
    };
    // QRect's bottom() and right() name the last pixel inside, hence the + 1 for rects that touch:
    // above an anchor with top 300, the frame's bottom is 299. MinY is the upper edge, as y grows
    // downwards.
    const Case cases[] = {
        {platform::RectEdge::MinY, [&](const QRect& frame) { return frame.bottom() + 1 == anchor.top(); }},
        {platform::RectEdge::MaxY, [&](const QRect& frame) { return frame.top() == anchor.bottom() + 1; }},
        {platform::RectEdge::MinX, [&](const QRect& frame) { return frame.right() + 1 == anchor.left(); }},
        {platform::RectEdge::MaxX, [&](const QRect& frame) { return frame.left() == anchor.right() + 1; }},
    };
    for (const Case& c : cases) {
        popover->showRelativeToRect_ofView_preferredEdge(scene.anchor->rect(), scene.anchor, c.edge);
        ASSERT_TRUE(popover->isShown());
        EXPECT_EQ(popover->shownEdge(), c.edge);
        EXPECT_TRUE(c.placed(popover->window()->geometry())) << int(c.edge);
        // The same popover serves all four cases, so it has to be closed before the next show.
        popover->close();
        EXPECT_FALSE(popover->isShown());
    }
    // Four closes with two calls each; a missed or doubled call changes the sum.
    EXPECT_EQ(delegate.events.size(), 8);
    EXPECT_EQ(delegate.events.first(), QStringLiteral("will"));

    // Above an anchor at the very top of the screen there is no room: it opens below.
    const QRect screen = scene.window.screen()->availableGeometry();
    // The view starts at the first available row of the screen and the rect at the view's own top,
    // so not one pixel is left above it.
    QWidget top;
    top.setGeometry(screen.left() + 50, screen.top(), 200, 40);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    popover->showRelativeToRect_ofView_preferredEdge(QRectF(0, 0, 40, 10), &top, platform::RectEdge::MinY);
    EXPECT_EQ(popover->shownEdge(), platform::RectEdge::MaxY);
    popover->close();
}

TEST(Popover, ATransientPopoverClosesOnAClickOutside)
{
    PopoverScene scene;
    scene.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.window));
    QObject owner;
    RecordingPopoverDelegate delegate;
    platform::Popover* popover = makePopover(&owner, platform::Popover::Behavior::Transient, &delegate);
    popover->showRelativeToRect_ofView_preferredEdge(scene.anchor->rect(), scene.anchor, platform::RectEdge::MaxY);
    ASSERT_TRUE(popover->isShown());
    // A click inside leaves it; one outside closes it.
    QTest::mouseClick(popover->window(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(popover->isShown());
    // The point is relative to the popover's window, so it lies 30 pixels left of and above its
    // corner. The press alone has to close it; no release is sent.
    QTest::mousePress(popover->window(), Qt::LeftButton, {}, QPoint(-30, -30));
    EXPECT_FALSE(popover->isShown());
    // One pair in all: the click inside told the delegate nothing.
    EXPECT_EQ(delegate.events, (QStringList {QStringLiteral("will"), QStringLiteral("did")}));
}

TEST(Popover, EveryShowAndCloseIsPostedWithTheWindowItPointsInto)
{
    PopoverScene scene;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene.window));
    QObject owner;
    platform::Popover* popover = makePopover(&owner, platform::Popover::Behavior::ApplicationDefined, nullptr);
    QStringList posted;
    std::vector<platform::ObserverToken> tokens;
    for (const QString& name : {platform::PopoverDidShowNotification, platform::PopoverDidCloseNotification}) {
        // The observer is not tied to one sender, so the object is compared here. A post from
        // anything else enters the list as "other" and fails the comparison at the end.
        tokens.push_back(platform::observe(name, nullptr, [&posted, popover](const platform::Notification& n) {
            posted << (n.object == popover ? n.name : QStringLiteral("other"));
        }));
    }
    EXPECT_EQ(popover->parentWindow(), nullptr);
    popover->showRelativeToRect_ofView_preferredEdge(scene.anchor->rect(), scene.anchor, platform::RectEdge::MaxY);
    EXPECT_EQ(popover->parentWindow(), &scene.window);
    popover->close();
    // Closing a closed popover tells nothing.
    popover->close();
    EXPECT_EQ(posted, (QStringList {platform::PopoverDidShowNotification, platform::PopoverDidCloseNotification}));
}
