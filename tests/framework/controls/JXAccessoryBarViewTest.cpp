// The accessory bar: its fill and divider by style and appearance, and its click notifications.

#include "framework/controls/JXAccessoryBarView.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sets only the two roles the expectations are built on, so the outcome does not hang on the
// desktop's own colours.
QPalette paletteOf(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(36, 36, 36) : QColor(236, 236, 236));
    palette.setColor(QPalette::WindowText, dark ? QColor(240, 240, 240) : QColor(0, 0, 0));
    return palette;
}

// Goes through floats as QColor::fromRgbF takes them, so the expected colours are rounded the way
// Qt rounds them.
QColor grey(double white, double alpha = 1.0)
{
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

} // namespace

TEST(JXAccessoryBarViewTest, ColoursByStyleAndAppearance)
{
    // One row per style and appearance. Style 2 has the same colours in both rows because there
    // they come from the setters and not from the palette.
    struct Case {
        qint64 style;
        bool dark;
        bool transparent;
        QColor fill; // invalid: not painted
        QColor divider;
    };
    const QPalette light = paletteOf(false);
    const QPalette dark = paletteOf(true);
    const QList<Case> cases {
        {0, false, false, light.color(QPalette::Window), grey(0.0, 0.1)},
        {0, true, false, dark.color(QPalette::Window), grey(1.0, 0.1)},
        {1, false, true, QColor(), grey(0.77)},
        {1, true, true, QColor(), platform::tertiaryLabelColor(dark)},
        {2, false, false, QColor(200, 100, 0), QColor(0, 90, 0)},
        {2, true, false, QColor(200, 100, 0), QColor(0, 90, 0)},
    };
    for (const Case& c : cases) {
        QWidget window;
        // The palette is set on the parent before the bar is made, and the bar takes it over by
        // inheritance.
        window.setPalette(c.dark ? dark : light);
        JXAccessoryBarView bar(&window);
        bar.resize(80, 20);
        bar.setBarStyle(c.style);
        // The setters come after setBarStyle, since a divider colour given in another style is not
        // taken up, as the next test shows.
        if (c.style == 2) {
            bar.setFillColor(c.fill);
            bar.setDividerColor(c.divider);
        }
        EXPECT_EQ(bar.isTransparent(), c.transparent) << c.style << c.dark;
        EXPECT_EQ(bar.dividerColor(), c.divider) << c.style << c.dark;
        QImage image(bar.size(), QImage::Format_ARGB32);
        // Blue is in none of the expected fills, so a bar that paints nothing leaves it visible.
        // The render flags leave out DrawWindowBackground, which would otherwise cover the blue by
        // itself.
        image.fill(QColor(0, 0, 255));
        bar.render(&image, {}, {}, QWidget::DrawChildren);
        // Pixel (40, 5) is mid-bar and well above the divider in the bottom row, so it shows the
        // fill alone.
        EXPECT_EQ(image.pixelColor(40, 5), c.fill.isValid() ? c.fill : QColor(0, 0, 255)) << c.style << c.dark;
    }
}

TEST(JXAccessoryBarViewTest, DividerColourCountsOnlyInStyleTwoAndTheDividerComesBack)
{
    JXAccessoryBarView bar;
    bar.resize(100, 22);
    const QColor own = bar.dividerColor();
    bar.setDividerColor(Qt::red);
    EXPECT_EQ(bar.dividerColor(), own);
    bar.setBarStyle(1);
    bar.setDividerColor(Qt::red);
    EXPECT_NE(bar.dividerColor(), QColor(Qt::red));
    bar.setBarStyle(2);
    bar.setDividerColor(Qt::red);
    EXPECT_EQ(bar.dividerColor(), QColor(Qt::red));
    bar.show();
    // The divider is the last row of the bar: 22 high, it sits at y 21 and is 1 high.
    EXPECT_EQ(bar.dividerView()->geometry(), QRect(0, 21, 100, 1));

    // A divider taken out of the bar is put back when the bar is updated.
    auto* label = new QLabel(QStringLiteral("x"), &bar);
    // Without a parent the divider belongs to nobody until updateAppearance puts it back under the
    // bar.
    bar.dividerView()->setParent(nullptr);
    bar.updateAppearance();
    EXPECT_EQ(bar.dividerView()->parentWidget(), &bar);
    // The divider is a child again, yet the public list holds only the label.
    EXPECT_EQ(bar.publicSubviews(), QList<QWidget*> {label});
}

TEST(JXAccessoryBarViewTest, OneClickedNotificationPerPress)
{
    JXAccessoryBarView bar;
    bar.resize(200, 24);
    auto* holder = new QWidget(&bar);
    // The holder is 23 high in a bar of 24, which leaves row 23 of the bar uncovered for the
    // direct click below.
    holder->setGeometry(0, 0, 200, 23);
    auto* label = new QLabel(QStringLiteral("ignores presses"), holder);
    label->setGeometry(0, 0, 100, 20);
    auto* button = new QPushButton(QStringLiteral("takes presses"), holder);
    button->setGeometry(100, 0, 100, 20);
    bar.show();
    int clicks = 0;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    platform::ObserverToken observer(center,
        center.addObserver(
            JXAccessoryBarViewWasClickedNotification, &bar, [&clicks](const platform::Notification&) { ++clicks; }));
    // A label ignores the press, so Qt passes it on to the holder and then to the bar; a button
    // accepts it and stops that path. Both must count exactly once, whichever way the bar learns
    // of the press.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(50, 23));
    EXPECT_EQ(clicks, 3);
    // A press with the right button is not counted.
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_EQ(clicks, 3);
}
