// The split view's dividers (thickness, colours, look), the saving and restoring of its pane frames with the
// divider correction, and double clicks on a divider.

#include "framework/controls/PLMSplitView.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QLabel>
#include <QSplitterHandle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A split of labels with sizes that add up: 301 across leaves 300 for two panes with a 1-point
// divider, 292 with a 9-point one, and 299 for three panes with two 1-point dividers. The sizes
// and frames in the tests are chosen to fill exactly that.
struct TwoPaneSplit {
    explicit TwoPaneSplit(bool vertical = true, int panes = 2)
    {
        split.setVertical(vertical);
        // addWidget makes the split the parent of each label, so the labels are freed with it.
        for (int i = 0; i < panes; ++i)
            split.addWidget(new QLabel(QString::number(i)));
        split.resize(301, 200);
    }
    PLMSplitView split;
};

// Expected frames go through the platform's own formatter, so that the tests compare rectangles
// without spelling out the text format.
QString frame(double x, double y, double w, double h)
{
    return platform::stringFromRect(QRectF(x, y, w, h));
}

// Counts the calls and keeps the frames it accepts. The two flags set its answers, so one instance
// can play both a delegate that handles something and one that declines.
class RecordingDelegate : public PLMSplitViewDelegate {
public:
    bool takesDoubleClicks = true;
    bool savesFrames = true;
    int doubleClicks = 0;
    int platformDoubleClicks = 0;
    QList<QStringList> saved;
    bool splitViewDidReceiveDoubleClick(PLMSplitView&) override
    {
        ++doubleClicks;
        // True means the click is taken; false lets it go on to the overload below, which counts
        // separately.
        return takesDoubleClicks;
    }
    void splitViewDidReceiveDoubleClick(platform::SplitView&, int) override { ++platformDoubleClicks; }
    bool splitView_saveSubviewFrameStrings(PLMSplitView&, const QStringList& frames) override
    {
        // Frames are kept only when the save is accepted, so the size of the list is the number of
        // saves this delegate took over.
        if (savesFrames)
            saved << frames;
        return savesFrames;
    }
};

// Removes the test's keys from the user defaults again.
struct DefaultsKey {
    explicit DefaultsKey(QString name)
        : key(std::move(name))
    {
        // Also cleared at the start, so that a value left by a run that broke off cannot be
        // restored into a test.
        platform::UserDefaults::standard().removeObject(key);
    }
    ~DefaultsKey() { platform::UserDefaults::standard().removeObject(key); }
    QString key;
};

} // namespace

TEST(PLMSplitViewTest, DividerThicknessByStyle)
{
    struct Case {
        bool singlePixel;
        bool hud;
        int thickness;
    };
    // The single-pixel setting wins over the HUD style: with both set the thickness is 1, not 10.
    for (const Case& c :
        {Case {false, false, 9}, Case {true, false, 1}, Case {false, true, 10}, Case {true, true, 1}}) {
        TwoPaneSplit s;
        s.split.setSinglePixel(c.singlePixel);
        s.split.setUsesHUDStyle(c.hud);
        EXPECT_EQ(s.split.dividerThickness(), c.thickness) << c.singlePixel << c.hud;
        // QSplitter lays out its panes by handleWidth, so it has to follow the thickness or the
        // panes would be placed for another divider.
        EXPECT_EQ(s.split.handleWidth(), c.thickness);
    }
}

TEST(PLMSplitViewTest, TheDividerIsPaintedInTheColourOfTheAppearance)
{
    // Panes are stacked here, so the divider position is a row: 100 + 1 + 99 fill the height of
    // 200.
    TwoPaneSplit s(false);
    PLMSplitView& split = s.split;
    split.setSinglePixel(true);
    split.setSizes({100, 99});
    // The initial colours: grey 0.67 in the light appearance, 0.3 in the dark.
    EXPECT_EQ(split.backgroundColor(), QColor::fromRgbF(0.67f, 0.67f, 0.67f));
    EXPECT_EQ(split.darkModeBackgroundColor(), QColor::fromRgbF(0.3f, 0.3f, 0.3f));
    const QColor light(200, 10, 10);
    const QColor dark(10, 10, 200);
    split.setBackgroundColor(light);
    split.setDarkModeBackgroundColor(dark);

    // Renders anew on each call and so sees the current colours and palette. The green fill is
    // none of the tested colours, so a divider that was not painted would show up.
    const auto dividerPixel = [&split](int x = 50) {
        QImage image(split.size(), QImage::Format_ARGB32);
        image.fill(Qt::green);
        split.render(&image);
        return image.pixelColor(x, split.dividerPosition(0));
    };
    EXPECT_EQ(dividerPixel().rgb(), light.rgb());
    QPalette darkPalette = split.palette();
    // A dark window colour in the split's own palette is enough to switch the appearance; no
    // system setting is involved.
    darkPalette.setColor(QPalette::Window, QColor(40, 40, 40));
    split.setPalette(darkPalette);
    EXPECT_EQ(split.effectiveBackgroundColor(), dark);
    EXPECT_EQ(dividerPixel().rgb(), dark.rgb());
    // Without a dark colour the light one serves both.
    split.setDarkModeBackgroundColor(QColor());
    // The invalid colour clears the dark one; the initial 0.3 grey does not come back.
    EXPECT_EQ(dividerPixel().rgb(), light.rgb());
}

TEST(PLMSplitViewTest, AThickDividerIsABarWithEdgesAndAGrip)
{
    TwoPaneSplit s(true);
    s.split.setBackgroundColor(QColor(255, 0, 0));
    // 100 + 9 + 192 = 301, so the divider covers nine columns from x to x + 8, the first and last
    // being its edges.
    s.split.setSizes({100, 192});
    QImage image(s.split.size(), QImage::Format_ARGB32);
    image.fill(Qt::green);
    s.split.render(&image);
    const int x = s.split.dividerPosition(0);
    // One-point edges of the fill colour, the bar of grey 0.96 between them, darker where the grip is.
    EXPECT_EQ(image.pixelColor(x, 20).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(image.pixelColor(x + 8, 20).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(image.pixelColor(x + 1, 20).rgb(), QColor::fromRgbF(0.96f, 0.96f, 0.96f).rgb());
    // Column x + 4 is the middle of the nine and row 100 the middle of the height, where the grip
    // sits; row 20 above is clear of it.
    EXPECT_LT(image.pixelColor(x + 4, 100).lightness(), QColor::fromRgbF(0.96f, 0.96f, 0.96f).lightness());
}

TEST(PLMSplitViewTest, DividerCorrection)
{
    struct Case {
        const char* what;
        int dividerThickness; // 1 single pixel, 9 thick
        QStringList in;
        QStringList out;
    };
    // In the first case pane 0 becomes 100 wide, so pane 1 starts at 101 and keeps its far edge
    // 109 + 91 = 200, which leaves 99. Pane 2 starts at 201 and keeps 209 + 92 = 301, leaving 100.
    // In the second case 150 + 9 = 159, and the far edge 301 leaves 142. In the third the start at
    // 9 stays and 291.5 becomes 292.
    const QList<Case> cases {
        {"9-point frames into a one-point split: each pane starts 1 after the previous, far edges kept", 1,
            {frame(0, 0, 100.4, 200), frame(109, 0, 91, 200), frame(209, 0, 92, 200)},
            {frame(0, 0, 100, 200), frame(101, 0, 99, 200), frame(201, 0, 100, 200)}},
        {"one-point frames into a thick split", 9, {frame(0, 0, 150, 200), frame(151, 0, 150, 200)},
            {frame(0, 0, 150, 200), frame(159, 0, 142, 200)}},
        {"a collapsed first pane leaves the next one unmoved, only made whole", 1,
            {frame(0, 0, 0, 200), frame(9, 0, 291.5, 200)}, {frame(0, 0, 0, 200), frame(9, 0, 292, 200)}},
    };
    for (const Case& c : cases) {
        // One pane per input string, so the counts agree.
        TwoPaneSplit s(true, int(c.in.size()));
        s.split.setSinglePixel(c.dividerThickness == 1);
        EXPECT_EQ(s.split.subviewFrameStringsAdjustedToFixDividerForAllDisplaysFromStrings(c.in), c.out) << c.what;
    }
}

TEST(PLMSplitViewTest, RestoredFramesKeepOneDividerBetweenPanesAndStartSaving)
{
    DefaultsKey key(QStringLiteral("PLMSplitViewTestRestore"));
    TwoPaneSplit s(true, 3);
    s.split.setSinglePixel(true);
    s.split.setSizes({100, 100, 99});
    ASSERT_TRUE(s.split.restoreSubviewFramesWithStrings(
        {frame(0, 0, 80, 200), frame(89, 0, 111, 200), frame(209, 0, 92, 200)}));
    // The same correction as in the cases above: pane 1 runs from 81 to its old far edge 200, pane
    // 2 from 201 to 301. With the two dividers, 80 + 119 + 100 makes 301 again.
    EXPECT_EQ(s.split.sizes(), (QList<int> {80, 119, 100}));
    const QStringList frames = s.split.subviewFrameStrings();
    EXPECT_EQ(frames.at(1), frame(81, 0, 119, 200));
    EXPECT_EQ(frames.at(2), frame(201, 0, 100, 200));

    // Counts that differ, or a single pane, change nothing but still start the saving.
    TwoPaneSplit other(true, 2);
    other.split.setSinglePixel(true);
    other.split.setSizes({150, 150});
    other.split.setPositionAutosaveName(QString());
    // One string for two panes: the restore is refused as a whole, and the first pane does not
    // become 10 wide.
    EXPECT_FALSE(other.split.restoreSubviewFramesWithStrings({frame(0, 0, 10, 200)}));
    EXPECT_EQ(other.split.sizes(), (QList<int> {150, 150}));
    RecordingDelegate delegate;
    other.split.setDelegate(&delegate);
    other.split.setPositionOfDivider(120, 0);
    // The delegate was set after the refused restore, so the single entry comes from moving the
    // divider.
    ASSERT_EQ(delegate.saved.size(), 1);
    EXPECT_EQ(delegate.saved.at(0).at(0), frame(0, 0, 120, 200));

    TwoPaneSplit single(true, 1);
    // Here the counts agree, yet a lone pane has no divider to restore and the answer is still
    // false.
    EXPECT_FALSE(single.split.restoreSubviewFramesWithStrings({frame(0, 0, 10, 200)}));
}

// The blocks share one stored key and run in order: the first leaves 130 in it, the second reads
// that and leaves 70, and the third must not touch it. Reordering them breaks the expected
// numbers.
TEST(PLMSplitViewTest, DelegateSaveVersusAutosaveNameVersusEmptyName)
{
    DefaultsKey key(QStringLiteral("PLMSplitViewTestFrames"));
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The stored strings are applied as they are, as many as there are panes.
    defaults.setObject(key.key, QStringList {frame(0, 0, 90, 200), frame(91, 0, 210, 200), frame(0, 0, 5, 5)});
    {
        TwoPaneSplit s;
        s.split.setSinglePixel(true);
        s.split.setPositionAutosaveName(key.key);
        // Unlike restoreSubviewFramesWithStrings, a name accepts differing counts: of three stored
        // strings the first two are used, 90 + 1 + 210 = 301.
        EXPECT_EQ(s.split.sizes().at(0), 90);
        // Without a delegate save the frames go under the name itself.
        s.split.setPositionOfDivider(100, 0);
        EXPECT_EQ(defaults.stringArrayForKey(key.key).value(0), frame(0, 0, 100, 200));
        // Passing the same name again applies nothing.
        s.split.setPositionOfDivider(130, 0);
        s.split.setPositionAutosaveName(key.key);
        EXPECT_EQ(s.split.sizes().at(0), 130);
    }
    {
        // A delegate that saves: the name is read but never written.
        TwoPaneSplit s;
        s.split.setSinglePixel(true);
        RecordingDelegate delegate;
        s.split.setDelegate(&delegate);
        s.split.setPositionAutosaveName(key.key);
        // 130 is where the split in the block above last put its divider and what was stored then.
        EXPECT_EQ(s.split.sizes().at(0), 130);
        s.split.setPositionOfDivider(60, 0);
        // Exactly one save, from the divider move: applying the stored frames did not reach the
        // delegate as a save.
        EXPECT_EQ(delegate.saved.size(), 1);
        // The divider is at 60 by now, but the delegate took that save, so the key keeps the older
        // frame.
        EXPECT_EQ(defaults.stringArrayForKey(key.key).value(0), frame(0, 0, 130, 200));
        // A delegate without the save operation leaves it to the name.
        delegate.savesFrames = false;
        s.split.setPositionOfDivider(70, 0);
        EXPECT_EQ(defaults.stringArrayForKey(key.key).value(0), frame(0, 0, 70, 200));
    }
    {
        // An empty name: saving has started with the restore, but nothing is stored anywhere.
        TwoPaneSplit s;
        // These frames already fit the default 9-point divider: 100 + 9 = 109 and 109 + 192 = 301.
        s.split.restoreSubviewFramesWithStrings({frame(0, 0, 100, 200), frame(109, 0, 192, 200)});
        s.split.setPositionOfDivider(80, 0);
        EXPECT_FALSE(defaults.objectForKey(QString {}).isValid());
        EXPECT_EQ(defaults.stringArrayForKey(key.key).value(0), frame(0, 0, 70, 200));
    }
}

TEST(PLMSplitViewTest, ADoubleClickOnTheDividerReachesTheDelegateAndMovesNothing)
{
    TwoPaneSplit s;
    s.split.setSinglePixel(false);
    s.split.setSizes({100, 192});
    s.split.show();
    RecordingDelegate delegate;
    s.split.setDelegate(&delegate);
    // QSplitter's handle 0 sits before the first pane and stays hidden, so the first divider is
    // handle 1, although dividerPosition and setPositionOfDivider count it as 0.
    QSplitterHandle* handle = s.split.handle(1);
    ASSERT_NE(handle, nullptr);
    const QList<int> before = s.split.sizes();
    QTest::mouseDClick(handle, Qt::LeftButton, {}, handle->rect().center());
    EXPECT_EQ(delegate.doubleClicks, 1);
    EXPECT_EQ(delegate.platformDoubleClicks, 0);
    // A simulated double click also sends ordinary presses and releases, so this covers them too:
    // none may drag the divider.
    EXPECT_EQ(s.split.sizes(), before);
    // A delegate that does not take it: the click goes on as the platform split view's.
    delegate.takesDoubleClicks = false;
    QTest::mouseDClick(handle, Qt::LeftButton, {}, handle->rect().center());
    // The counters run on from the first double click. The split's own callback is asked again,
    // and only after its refusal does the platform callback get its first call.
    EXPECT_EQ(delegate.doubleClicks, 2);
    EXPECT_EQ(delegate.platformDoubleClicks, 1);
    EXPECT_EQ(s.split.sizes(), before);
}
