// The full-screen window classes: the backdrop's placing, the borderless window and its commands, and the
// bottom-edge watch that asks for the control strip.

#include "framework/foundation/JXCommandIds.h"
#include "framework/fullscreen/JXFullScreenContentView.h"
#include "framework/fullscreen/JXFullScreenControlPanel.h"
#include "framework/fullscreen/JXFullScreenWindow.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(FullScreenContentView, TheBackdropCoversTheViewCentredAndCroppedOnItsLongerSide)
{
    struct Case {
        QSizeF view;
        QSizeF picture;
        QRect drawn;
    };
    const Case cases[] = {
        {{1440, 900}, {4000, 1000}, QRect(-1080, 0, 3600, 900)},
        // The view's own proportions: no cropping.
        {{1440, 900}, {720, 450}, QRect(0, 0, 1440, 900)},
        // A tall picture is cropped at top and bottom; the half point rounds away from zero.
        {{1000, 500}, {100, 201}, QRect(0, -755, 1000, 2010)},
        {{1000, 501}, {1, 1}, QRect(0, -250, 1000, 1000)},
        {{1000, 500}, {0, 0}, QRect()},
    };
    for (const Case& test : cases)
        EXPECT_EQ(JXFullScreenContentView::backdropRect(test.view, test.picture), test.drawn)
            << test.picture.width() << " x " << test.picture.height();
}

TEST(FullScreenWindow, IsBorderlessAndDisablesTheWindowsOwnFullScreenToggle)
{
    JXFullScreenWindow window;
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.isWindow());
    platform::MenuItemState item;
    ASSERT_TRUE(window.answersCommand(jxcommand::toggleFullScreen));
    EXPECT_FALSE(window.commandEnabled(jxcommand::toggleFullScreen, item));
    EXPECT_FALSE(window.answersCommand(platform::command::saveDocument));
    // Translucent windows let a faded background show what is behind them.
    JXFullScreenWindow translucent(false);
    EXPECT_TRUE(translucent.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(window.testAttribute(Qt::WA_TranslucentBackground));
}

TEST(FullScreenWindow, ModifierKeysGoToTheInstalledHandlerOnly)
{
    JXFullScreenWindow window;
    Qt::KeyboardModifiers reported;
    int calls = 0;
    JXFullScreenWindow::setFlagsChangedHandler([&](QWidget* from, Qt::KeyboardModifiers modifiers) {
        EXPECT_EQ(from, &window);
        reported = modifiers;
        ++calls;
    });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(&window, &press);
    EXPECT_EQ(calls, 1);
    // The modifiers after the key went down (the event's own report leaves out or adds the key itself, by
    // platform).
    EXPECT_EQ(reported, Qt::AltModifier);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&window, &letter);
    EXPECT_EQ(calls, 1);
    // Display servers report a modifier's own release with the key still down: it counts as up.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(&window, &release);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(reported, Qt::ShiftModifier);

    // A view inside that keeps its keys (a text being typed in) still lets the window report them.
    auto* field = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int before = calls;
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &altDown);
    EXPECT_GT(calls, before);
    EXPECT_EQ(reported, Qt::AltModifier);
    JXFullScreenWindow::setFlagsChangedHandler(nullptr);
}

namespace {

struct StripNotices {
    explicit StripNotices(const QWidget* window)
        : show(platform::observe(JXFullScreenShowControlPanelNotification, static_cast<const void*>(window),
            [this](const platform::Notification&) { ++shown; }))
        , close(platform::observe(JXFullScreenCloseControlPanelNotification, static_cast<const void*>(window),
              [this](const platform::Notification&) { ++closed; }))
    {
    }
    int shown = 0;
    int closed = 0;
    platform::ObserverToken show;
    platform::ObserverToken close;
};

bool waitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QTest::qWait(10);
    return condition();
}

} // namespace

TEST(FullScreenContentView, TheBottomEdgeAsksForTheStripAndAPollLetsItGo)
{
    JXFullScreenWindow window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new JXFullScreenContentView(&window);
    layout->addWidget(view);
    window.setGeometry(0, 0, 800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    StripNotices notices(&window);
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));

    // Above the 2-point strip nothing happens; in it the strip is asked for, once.
    view->pointerMovedTo(origin + QPoint(400, 597));
    EXPECT_EQ(notices.shown, 0);
    QCursor::setPos(origin + QPoint(400, 599));
    view->pointerMovedTo(origin + QPoint(400, 599));
    EXPECT_EQ(notices.shown, 1);
    EXPECT_TRUE(view->isControlPanelVisible());
    view->pointerMovedTo(origin + QPoint(10, 598));
    EXPECT_EQ(notices.shown, 1);

    // Within the bottom 100 points the strip stays; above them it goes at the next poll, not sooner.
    QCursor::setPos(origin + QPoint(400, 520));
    QTest::qWait(700);
    EXPECT_EQ(notices.closed, 0);
    QElapsedTimer left;
    QCursor::setPos(origin + QPoint(400, 300));
    left.start();
    ASSERT_TRUE(waitFor([&] { return notices.closed == 1; }, 1500));
    EXPECT_LE(left.elapsed(), 700);
    EXPECT_FALSE(view->isControlPanelVisible());

    // A view that does not watch (a blanking panel) asks for nothing.
    view->setTracksBottomEdge(false);
    view->pointerMovedTo(origin + QPoint(400, 599));
    EXPECT_EQ(notices.shown, 1);
}

TEST(FullScreenControlPanel, IsABorderlessOverlayOfItsWindow)
{
    JXFullScreenWindow window;
    window.resize(400, 300);
    JXFullScreenControlPanel panel(&window);
    window.show();
    panel.orderFront();
    EXPECT_EQ(panel.parentWidget(), &window);
    EXPECT_FALSE(panel.isWindow());
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground));
    panel.resize(300, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.contentView()->geometry(), QRect(0, 0, 300, 40));
}
