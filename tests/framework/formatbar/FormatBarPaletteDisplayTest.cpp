// The format bar's text colour palette on a display, light and dark: text selected in the editor, the palette
// opened from the text colour button, a chip clicked; the selected text takes the chip's colour. Run by this
// executable's DisplayRun test on an Xvfb display of its own.

#include "FormatBarFixture.h"
#include "framework/controls/JXColorPickerView.h"
#include "framework/styles/JXColorPickerButton.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace formatbartests;

namespace formatbarpalettedisplaytest {

void screenshot(const QString& name)
{
    // Window 0 means the whole screen, so a palette in a window of its own is in the picture too.
    // Without a screen nothing is saved.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(testtools::screenshotPath(name));
}

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(40, 40, 40));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(60, 60, 60));
    palette.setColor(QPalette::ButtonText, Qt::white);
    return palette;
}

} // namespace formatbarpalettedisplaytest

using namespace formatbarpalettedisplaytest;

TEST(FormatBarOnADisplay, APaletteChipColoursTheSelectedText)
{
    REQUIRE_DISPLAY_RUN();
    // Each look gets a new fixture, so the dark round starts with uncoloured text.
    for (const bool dark : {false, true}) {
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        FormatBarFixture f(900);
        if (dark)
            f.window.setPalette(darkPalette());
        f.window.move(40, 40);
        f.setText(QStringLiteral("Colour this word, not the rest."),
            {{platform::FontAttributeName, QVariant::fromValue(fontOf(18))}});
        // Characters 7 to 10 are "this". The checks below read index 8, inside the selection, and
        // index 2, in "Colour", outside it.
        f.select(7, 4);
        ASSERT_TRUE(testtools::waitFor([&f] { return f.window.isActiveWindow(); }, 3000));
        JXColorPickerButton* button = f.bar->foregroundColorButton();
        ASSERT_NE(button, nullptr);
        // Held down, the button opens its palette.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_TRUE(testtools::waitFor([button] { return button->isShowingColorPalette(); }, 3000))
            << look.toStdString();
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
        auto* picker = button->colorPaletteView()->findChild<JXColorPickerView*>();
        ASSERT_NE(picker, nullptr);
        // The result is not checked, so a timeout here does not end the test by itself.
        testtools::waitFor([picker] { return picker->isVisible(); }, 2000);
        // This is 53, and it indexes both the chip rectangles and the palette colours, so the two
        // lists must keep the same order and hold at least 54 entries.
        const qsizetype chip = 12 * 4 + 5;
        const QPoint centre = picker->colorChipRects().array[chip].center().toPoint();
        QTest::mouseMove(picker, centre);
        // The condition is never true, so this is a fixed pause of 300 ms before the picture is
        // taken.
        testtools::waitFor([] { return false; }, 300);
        // With the look filled in, the names must match those DisplayRunTest.cpp passes to
        // displayRunPasses, such as format-bar-palette-light.png.
        screenshot(QStringLiteral("format-bar-palette-%1.png").arg(look));
        QTest::mouseClick(picker, Qt::LeftButton, {}, centre);
        // An expectation rather than an assertion, so the colour checks and the second picture
        // still follow if the palette stays open.
        EXPECT_TRUE(testtools::waitFor([button] { return !button->isShowingColorPalette(); }, 3000));

        const QColor expected = JXColorPickerView::paletteColors().at(chip);
        const platform::TextStorage& text = *f.view->textStorage();
        EXPECT_EQ(text.attribute(platform::ForegroundColorAttributeName, 8).value<QColor>().rgb(), expected.rgb())
            << look.toStdString();
        // Text without a colour attribute yields an invalid QColor, whose rgb() is black, so this
        // check only works with a chip that is not black.
        EXPECT_NE(text.attribute(platform::ForegroundColorAttributeName, 2).value<QColor>().rgb(), expected.rgb())
            << look.toStdString();
        // The button has to take on the picked colour as well as the text.
        EXPECT_EQ(button->color().rgb(), expected.rgb());
        testtools::waitFor([] { return false; }, 300);
        screenshot(QStringLiteral("format-bar-coloured-%1.png").arg(look));
    }
}
