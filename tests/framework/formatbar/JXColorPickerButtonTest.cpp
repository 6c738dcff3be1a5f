/*
 * Drives a colour picker button with synthetic mouse events and checks when it sends its action
 * and when it opens its palette. Each test builds a fresh ButtonFixture, which puts a red button
 * in a shown window and aims its action at a Recorder. The recorder logs the sender of an action
 * and the colours it carried at that moment, and the tests compare that log with the palette
 * state. Two more tests check the size of the palette's holder view and the shade of the button's
 * arrow.
 */
#include "framework/styles/JXColorPickerButton.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/Responder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The button sends this id and the recorder registers its handler under it; with two different ids
// nothing would be recorded.
const platform::CommandId pickColor {u"pickColor"};

// Records the actions it receives and the colour each sender carried.
class Recorder : public platform::Responder {
public:
    struct Received {
        QObject* sender;
        QColor color;
        QColor selectedColor;
    };
    // One entry per action in order of arrival. The colours are values, so a later change of the
    // sender does not alter an entry.
    QList<Received> received;
    Recorder()
    {
        // Both properties are read by name from whatever sender arrives. A sender without one of
        // them gives an invalid QColor instead of an error.
        commands().add(pickColor, [this](QObject* sender) {
            received.append(
                {sender, sender->property("color").value<QColor>(), sender->property("selectedColor").value<QColor>()});
        });
    }
};

// The window is declared before the button because the button takes it as parent, and the window
// deletes the button with it.
struct ButtonFixture {
    QWidget window;
    JXColorPickerButton* button = new JXColorPickerButton(&window);
    Recorder recorder;
    ButtonFixture()
    {
        window.resize(200, 80);
        button->setGeometry(10, 10, 40, 19);
        button->setAction(pickColor);
        button->setTarget(&recorder);
        button->setColor(Qt::red);
        window.show();
        QCoreApplication::processEvents();
    }
    // The destructor body runs before the members go, so the palette closes while button, window
    // and recorder still exist.
    ~ButtonFixture() { button->hidePalette(); }
    // Turns the event loop until the palette shows or the time is up. Sleeping alone would not do,
    // as the opening needs events to be processed in this thread.
    bool waitForPalette(int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (!button->isShowingColorPalette() && timer.elapsed() < milliseconds) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return button->isShowingColorPalette();
    }
};

} // namespace

TEST(ColorPickerButton, HoldingOpensThePaletteAndSendsNothing)
{
    ButtonFixture f;
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(10, 10));
    // The press by itself must not open the palette; only holding it does, within the three
    // seconds allowed below.
    EXPECT_FALSE(f.button->isShowingColorPalette());
    ASSERT_TRUE(f.waitForPalette(3000));
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(10, 10));
    // The release that ends a long press must not count as a click.
    EXPECT_TRUE(f.recorder.received.isEmpty());
}

TEST(ColorPickerButton, QuickClickSendsOnceWithTheShownColor)
{
    ButtonFixture f;
    QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(f.recorder.received.size(), 1);
    EXPECT_EQ(f.recorder.received.first().sender, f.button);
    EXPECT_EQ(f.recorder.received.first().color, QColor(Qt::red));
    EXPECT_FALSE(f.button->isShowingColorPalette());
    // Released outside the button: no action.
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(10, 10));
    // The button is 40 by 19 points, so (100, 60) in its own coordinates lies outside it.
    QTest::mouseMove(f.button, QPoint(100, 60));
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(f.recorder.received.size(), 1);
}

TEST(ColorPickerButton, RightAndControlClicksOpenThePalette)
{
    for (const auto& [button, modifiers] : {std::pair {Qt::RightButton, Qt::KeyboardModifiers()},
             std::pair {Qt::LeftButton, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        // A new fixture for each pair, so a palette left open by the right click cannot pass for
        // one opened by the control click.
        ButtonFixture f;
        QTest::mousePress(f.button, button, modifiers, QPoint(10, 10));
        // No waiting here: unlike a held plain press, these open the palette while the press is
        // handled.
        EXPECT_TRUE(f.button->isShowingColorPalette());
        QTest::mouseRelease(f.button, button, modifiers, QPoint(10, 10));
        EXPECT_TRUE(f.recorder.received.isEmpty());
    }
}

// A pick of no colour goes to the receiver with the picker as sender, and the button shows its colour again.
TEST(ColorPickerButton, PicksSendThePickerAndNoColorRestoresTheColor)
{
    ButtonFixture f;
    f.button->setShowsColorPalette(true);
    ASSERT_TRUE(f.button->isShowingColorPalette());
    QWidget* picker = f.button->colorPaletteView()->findChild<QWidget*>(QStringLiteral("JXColorPickerView"));
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_EQ(f.recorder.received.size(), 1);
    // The receiver sees the picker as sender, not the button, so it has to read selectedColor and
    // not color.
    EXPECT_EQ(f.recorder.received.first().sender, picker);
    EXPECT_FALSE(f.recorder.received.first().selectedColor.isValid());
    EXPECT_EQ(f.button->color(), QColor(Qt::red));
    EXPECT_FALSE(f.button->isShowingColorPalette());

    // A colour from the row becomes the button's.
    f.button->setShowsColorPalette(true);
    QWidget* row = f.button->colorPaletteView()->findChild<QWidget*>(QStringLiteral("JXColorPickerRowView"));
    ASSERT_NE(row, nullptr);
    // The point lies a tenth of the way across the row and half way down; the checks below expect
    // black there.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 10, row->height() / 2));
    ASSERT_EQ(f.recorder.received.size(), 2);
    EXPECT_EQ(f.button->color(), QColor(Qt::black));
    EXPECT_EQ(f.recorder.received.last().selectedColor, QColor(Qt::black));

    // With the default shown after a pick of no colour, the button keeps the default colour.
    f.button->setShowsDefaultColorWhenNilColorSelected(true);
    f.button->setShowsColorPalette(true);
    // Calls the pick handler directly with an invalid colour. The button was black before, so
    // white can only come from the default.
    f.button->colorPaletteView_didPickColor(
        f.button->colorPaletteView()->findChild<QWidget*>(QStringLiteral("JXColorPickerView")), QColor());
    EXPECT_EQ(f.button->color(), QColor(Qt::white));
}

TEST(ColorPickerButton, PaletteHolderLeavesOutAnEmptyRowAndDisablingCloses)
{
    ButtonFixture f;
    // The caller owns the holder, here through the unique_ptr.
    const std::unique_ptr<QWidget> holder = f.button->colorPaletteHolderView();
    const QSize picker = JXColorPickerView::defaultFrame().size().toSize();
    const int swatches = int(JXSwatchColorPickerView::defaultFrame().height());
    // A swatch view 20 points high would add 21, its height and one point of spacing; a height of
    // 0 adds nothing, not even that point.
    EXPECT_EQ(holder->size(), QSize(picker.width() + 6, picker.height() + 52 + (swatches > 0 ? swatches + 1 : 0)));
    QWidget* showColors = holder->findChild<QWidget*>(QStringLiteral("JXHighlightedButton"));
    ASSERT_NE(showColors, nullptr);
    // "Show Colors..." sits 5 points above the bottom edge, the picker right above it without swatches.
    EXPECT_EQ(showColors->geometry().bottom() + 1, holder->height() - 5);
    if (swatches == 0) {
        QWidget* pickerView = holder->findChild<QWidget*>(QStringLiteral("JXColorPickerView"));
        // QRect::bottom() is y + height - 1, hence the + 1. Of the 52 extra points 27 lie below
        // the picker, which leaves 25 above it.
        EXPECT_EQ(pickerView->geometry().bottom() + 1, holder->height() - 27);
    }

    f.button->setShowsColorPalette(true);
    ASSERT_TRUE(f.button->isShowingColorPalette());
    f.button->setEnabled(false);
    EXPECT_FALSE(f.button->isShowingColorPalette());
    // While disabled, a request to show the palette is ignored.
    f.button->setShowsColorPalette(true);
    EXPECT_FALSE(f.button->isShowingColorPalette());
}

TEST(ColorPickerButton, DarkColorsGetTheLightArrowUnlessDisabled)
{
    ButtonFixture f;
    struct Case {
        QColor color;
        bool enabled;
        bool light;
    };
    // Black and the dark grey need a light arrow and yellow a dark one. The last case repeats
    // black on a disabled button, where the light arrow is not used.
    const Case cases[] = {{Qt::black, true, true}, {QColor(60, 60, 60), true, true}, {Qt::yellow, true, false},
        {Qt::black, false, false}};
    for (const Case& c : cases) {
        f.button->setColor(c.color);
        f.button->setEnabled(c.enabled);
        EXPECT_EQ(f.button->drawsLightArrow(), c.light) << c.color.name().toStdString() << c.enabled;
    }
}
