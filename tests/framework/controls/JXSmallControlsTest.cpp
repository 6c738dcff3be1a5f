/*
 * Exercises small widgets and static helpers through three routes: calling their pure geometry and
 * colour functions, sending them synthetic Qt events, and reading pixels back from an image they
 * were rendered into. The tests build their own widgets on the stack and do not depend on each
 * other's order. What they do share is the process-wide notification centre, so observers added to
 * it have to be removed before their test returns.
 */
#include "framework/controls/JXContextualMenuPassThroughButton.h"
#include "framework/controls/JXContextualMenuPassThroughTextField.h"
#include "framework/controls/JXControlAdditions.h"
#include "framework/controls/JXMouseDownNotifyingButton.h"
#include "framework/controls/JXRoundedRectView.h"
#include "framework/controls/JXRoundedToggleButton.h"
#include "framework/foundation/JXSpellCheckerAdditions.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/foundation/NotificationCenter.h"

#include "ControlRendering.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(RoundedToggleButton, HighlightColours)
{
    // A grey of the given level: 0 is black, for light appearance, and 1 is white, for dark.
    const auto white = [](double level, double alpha) { return QColor::fromRgbF(level, level, level, alpha); };
    struct Case {
        bool on, over, dark;
        QColor expected;
    };
    // Hovering adds 0.05 to the alpha of a button that is on; one that is off but hovered gets
    // half the plain on alpha, 0.05 of 0.1 or 0.075 of 0.15. With neither, the result is an
    // invalid QColor, which is not equal to a transparent black.
    for (const Case& c : {Case {true, false, false, white(0, 0.1)}, Case {true, true, false, white(0, 0.15)},
             Case {true, false, true, white(1, 0.15)}, Case {true, true, true, white(1, 0.2)},
             Case {false, true, false, white(0, 0.05)}, Case {false, true, true, white(1, 0.075)},
             Case {false, false, false, QColor()}, Case {false, false, true, QColor()}})
        EXPECT_EQ(JXRoundedToggleButton::highlightColor(c.on, c.over, c.dark), c.expected) << c.on << c.over << c.dark;
}

TEST(RoundedToggleButton, OddFramesLoseTheirLastPointAndTheOffsetRaisesTheImage)
{
    JXRoundedToggleButton button;
    // An odd height of 21 becomes 20 with the top edge kept; the even 20 below passes unchanged.
    EXPECT_EQ(button.imageFrameForFrame(QRectF(0, 0, 24, 21)), QRectF(0, 0, 24, 20));
    EXPECT_EQ(button.imageFrameForFrame(QRectF(0, 0, 24, 20)), QRectF(0, 0, 24, 20));
    // Qt's y axis points down, so raising by 2 gives y = -2; the size is untouched.
    button.setImageBaselineOffset(2);
    EXPECT_EQ(button.imageFrameForFrame(QRectF(0, 0, 24, 20)), QRectF(0, -2, 24, 20));
}

TEST(RoundedToggleButton, DrawsItsHighlightOnlyWhileOnOrHovered)
{
    JXRoundedToggleButton button;
    button.setText(QStringLiteral("B"));
    button.resize(24, 22);
    const QPoint edge(12, 1); // inside the rounded frame, clear of the title
    EXPECT_EQ(renderedControl(button).pixelColor(edge), QColor(Qt::white));
    button.setChecked(true);
    // 255 * (1 - 0.1) = 229.5, hence 230 with a tolerance of 1 for rounding.
    EXPECT_NEAR(qGray(renderedControl(button).pixel(edge)), 230, 1); // black at 0.1 on white
    // Switched off first, since on and hovered together would blend at 0.15, giving about 217
    // instead of 255 * 0.95 = 242.
    button.setChecked(false);
    button.setMouseOver(true);
    EXPECT_NEAR(qGray(renderedControl(button).pixel(edge)), 242, 1);
}

TEST(MouseDownNotifyingButton, OneStartAndOneEndPerPressAlsoWhenReleasedOutside)
{
    JXMouseDownNotifyingButton button(QStringLiteral("Keywords"));
    button.resize(80, 20);
    int starts = 0, ends = 0;
    auto& centre = platform::NotificationCenter::defaultCenter();
    // The observers filter on this button as the sender and capture the local counters by
    // reference.
    const auto startId
        = centre.addObserver(JXButtonDidStartMouseTrackingNotification, &button, [&](const auto&) { ++starts; });
    const auto endId
        = centre.addObserver(JXButtonDidEndMouseTrackingNotification, &button, [&](const auto&) { ++ends; });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(ends, 1);
    // The point lies outside the 80 by 20 button, yet the release must still close the tracking
    // that the press began.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10)); // no press: no notification
    EXPECT_EQ(ends, 2);
    // The counters die with this scope, so the observers must go first. The checks above are
    // EXPECT, not ASSERT, so a failure still reaches this removal.
    centre.removeObserver(startId);
    centre.removeObserver(endId);
    EXPECT_EQ(button.font().pointSizeF(), 11);
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
}

TEST(RoundedRectView, FillsInsideItsRoundedBorder)
{
    JXRoundedRectView view;
    view.resize(40, 30);
    view.setBorderColor(Qt::blue);
    const QImage image = renderedControl(view);
    // Compared as rgb(), because QColor::fromRgbF keeps 16 bits per channel while the image pixel
    // has only 8.
    EXPECT_EQ(image.pixelColor(20, 15).rgb(), QColor::fromRgbF(0.89, 0.9, 0.92).rgb());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)); // outside the corner
    EXPECT_GT(image.pixelColor(20, 0).blue(), 200);
    // Low red is what tells the border from its surroundings: white and the fill are both high in
    // blue as well.
    EXPECT_LT(image.pixelColor(20, 0).red(), 60);
}

// Counts the context menu events that reach it and accepts them, which ends their way up the
// parent chain.
class MenuParent : public QWidget {
public:
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        ++menus;
        event->accept();
    }
};

TEST(ContextualMenuPassThrough, ButtonAndFieldLeaveTheMenuToTheirParent)
{
    MenuParent parent;
    auto* button = new JXContextualMenuPassThroughButton(QStringLiteral("Go"), &parent);
    auto* field = new JXContextualMenuPassThroughTextField(&parent);
    for (QWidget* child : {static_cast<QWidget*>(button), static_cast<QWidget*>(field)}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2));
        // Qt offers the event to the child first and passes it to the parent only if the child
        // leaves it unaccepted, so a child showing its own menu would keep the count below 2.
        QApplication::sendEvent(child, &event);
    }
    EXPECT_EQ(parent.menus, 2);
}

TEST(ControlAdditions, TextColourNeedsATitle)
{
    QPushButton imageOnly;
    const QColor before = imageOnly.palette().color(QPalette::ButtonText);
    JXControlAdditions::setTextColor(imageOnly, Qt::red);
    EXPECT_EQ(imageOnly.palette().color(QPalette::ButtonText), before);
    QPushButton titled(QStringLiteral("Compile"));
    // An invalid colour leaves the palette alone even when there is a title.
    JXControlAdditions::setTextColor(titled, QColor());
    EXPECT_EQ(titled.palette().color(QPalette::ButtonText), before);
    JXControlAdditions::setTextColor(titled, Qt::red);
    EXPECT_EQ(titled.palette().color(QPalette::ButtonText), QColor(Qt::red));
}

TEST(ControlAdditions, SegmentsResizedAndRecentred)
{
    QWidget window;
    platform::SegmentedControl control(&window);
    control.setSegmentCount(3);
    for (int i = 0; i < 3; ++i)
        control.setLabel_forSegment(QStringLiteral("Segment with a long label %1").arg(i), i);
    control.setGeometry(200, 10, 40, 24);
    const int natural = control.sizeHint().width();
    JXControlAdditions::sizeAllSegmentsToFitTextAndRecenter(control, true);
    const int width = natural + 4;
    EXPECT_EQ(control.width(), width);
    // Half of the growth goes to the left, keeping the centre at 220: a width of 240 would give x
    // = 200 - 100 = 100.
    EXPECT_EQ(control.x(), int(std::round(200 - (width - 40) / 2.0)));
    EXPECT_EQ(control.y(), 10);
    // Without recentring the left edge stays; a plain style adds nothing.
    control.setGeometry(200, 10, 40, 24);
    JXControlAdditions::sizeAllSegmentsToFitTextAndRecenter(
        control, false, JXControlAdditions::JXSegmentStyle::Capsule);
    EXPECT_EQ(control.geometry(), QRect(200, 10, natural, 24));
}

TEST(ControlAdditions, DockScreen)
{
    using Screens = QList<std::pair<QRect, QRect>>;
    bool vertical = true;
    // Each pair holds a screen's full frame and then its available one; the dock is found from the
    // difference. Here 70 points missing at the left of the second screen mean index 1 and
    // vertical, while 40 missing at the bottom of the first mean index 0 and not vertical.
    const QRect main(0, 0, 1920, 1080);
    // The second display with the panel on its left.
    EXPECT_EQ(JXControlAdditions::indexOfScreenForDock(
                  Screens {{main, main}, {QRect(1920, 0, 1280, 1024), QRect(1990, 0, 1210, 1024)}}, 0, &vertical),
        1);
    EXPECT_TRUE(vertical);
    EXPECT_EQ(JXControlAdditions::indexOfScreenForDock(Screens {{main, QRect(0, 0, 1920, 1040)}}, 0, &vertical), 0);
    EXPECT_FALSE(vertical);
    // A menu bar alone is no dock.
    EXPECT_EQ(JXControlAdditions::indexOfScreenForDock(Screens {{main, QRect(0, 25, 1920, 1055)}}, 25, &vertical), -1);
    EXPECT_EQ(JXControlAdditions::indexOfScreenForDock(Screens {{main, main}}, 0, nullptr), -1);
}

TEST(ControlAdditions, SmartQuotesOfThreeLanguages)
{
    using L = QStringList;
    // The order is outer opening, outer closing, inner opening, inner closing. The German outer
    // closing mark is the same character as the English outer opening one, so position matters.
    EXPECT_EQ(JXSpellCheckerAdditions::smartQuotesForLanguage(QStringLiteral("en_US")),
        (L {QStringLiteral("\u201C"), QStringLiteral("\u201D"), QStringLiteral("\u2018"), QStringLiteral("\u2019")}));
    EXPECT_EQ(JXSpellCheckerAdditions::smartQuotesForLanguage(QStringLiteral("de_DE")),
        (L {QStringLiteral("\u201E"), QStringLiteral("\u201C"), QStringLiteral("\u201A"), QStringLiteral("\u2018")}));
    const QStringList french = JXSpellCheckerAdditions::smartQuotesForLanguage(QStringLiteral("fr_FR"));
    ASSERT_EQ(french.size(), 4);
    // Only the outward side of each mark is checked, which leaves room for a space between the
    // guillemet and the quoted text.
    EXPECT_TRUE(french.at(0).startsWith(QStringLiteral("\u00AB"))) << french.join(' ').toStdString();
    EXPECT_TRUE(french.at(1).endsWith(QStringLiteral("\u00BB"))) << french.join(' ').toStdString();
    EXPECT_EQ(JXSpellCheckerAdditions::systemSmartQuotes().size(), 4);
}

} // namespace
