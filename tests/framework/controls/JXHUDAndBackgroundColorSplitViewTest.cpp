// The heads-up and background-colour split views: their divider looks and the heads-up view's kept frames.

#include "framework/controls/JXBackgroundColorSplitView.h"
#include "framework/controls/JXHUDSplitView.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/UserDefaults.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Gives the divider tests known sizes. With two panes, 305 less one 5-point divider leaves 300
// points for the panes; with three, two dividers leave 295. The splitter owns the labels added to
// it.
template <typename Split> void addPanes(Split& split, int panes = 2)
{
    split.setVertical(true);
    for (int i = 0; i < panes; ++i)
        split.addWidget(new QLabel(QString::number(i)));
    split.setHandleWidth(5);
    split.resize(305, 100);
}

// Renders the view without showing it and reads one pixel at half the height of 100. The green
// fill makes a place that was not painted stand out from the expected colours.
QColor dividerPixel(QWidget& split, int x)
{
    QImage image(split.size(), QImage::Format_ARGB32);
    image.fill(Qt::green);
    split.render(&image);
    return image.pixelColor(x, 50);
}

} // namespace

TEST(JXBackgroundColorSplitViewTest, DividerColourByAppearance)
{
    JXBackgroundColorSplitView split;
    addPanes(split);
    // The first pane takes 0 to 99 and the divider 100 to 104, so x 102 is its middle.
    split.setSizes({100, 200});
    EXPECT_FALSE(split.effectiveDividerColor().isValid());
    const QColor light(200, 0, 0);
    split.setBackgroundColor(light);
    EXPECT_EQ(dividerPixel(split, 102).rgb(), light.rgb());
    // Only the light colour: it serves the dark appearance too.
    QPalette dark = split.palette();
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    split.setPalette(dark);
    EXPECT_EQ(dividerPixel(split, 102).rgb(), light.rgb());
    split.setDarkModeBackgroundColor(QColor(0, 0, 200));
    EXPECT_EQ(dividerPixel(split, 102).rgb(), QColor(0, 0, 200).rgb());
}

TEST(JXHUDSplitViewTest, DarkDividerAndFramesUnderTheAutosaveName)
{
    const QString key = QStringLiteral("JXHUDSplitViewTestFrames");
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Only one frame is stored for the three panes made below, and its width of 80 differs from
    // the 100 they start with.
    defaults.setObject(key, QStringList {platform::stringFromRect(QRectF(0, 0, 80, 100))});
    {
        JXHUDSplitView split;
        addPanes(split, 3);
        split.setSizes({100, 100, 95});
        // A shorter stored array applies to the first panes only.
        split.setPositionAutosaveName(key);
        EXPECT_EQ(split.sizes().at(0), 80);
        // The first pane is now 80 wide, so the divider covers 80 to 84 and its middle has moved
        // to 82.
        const QColor fill = dividerPixel(split, 82);
        // Grey 0.239 at 95 % over the split view's own background.
        EXPECT_NEAR(fill.redF(), 0.239 * 0.95 + 0.05 * split.palette().color(QPalette::Window).redF(), 0.01);
        split.setIgnoresHUDStyle(true);
        EXPECT_NE(dividerPixel(split, 82).rgb(), fill.rgb());
        // Still saves.
        split.setPositionOfDivider(60, 0);
        // The stored array has grown from one entry to three, so a save writes the frames of all
        // the panes.
        EXPECT_EQ(defaults.stringArrayForKey(key).size(), 3);
        EXPECT_EQ(defaults.stringArrayForKey(key).at(0), platform::stringFromRect(QRectF(0, 0, 60, 100)));
    }
    // The defaults are shared, so the key is removed again. This happens after the block, when the
    // view can no longer write to it.
    defaults.removeObject(key);
}
