// The target progress bar and its table cell: where the fill, the marks and the overflow bar go, which colour
// the fill takes, and what a rendered bar shows in a light and a dark palette.

#include "framework/controls/JXProgressBar.h"
#include "framework/controls/JXProgressBarCell.h"
#include "platform/appkit/Responder.h"

#include "ControlRendering.h"
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr double barWidth = 200;

struct BarCase {
    const char* name;
    double value;
    double minimumTarget = 0;
    double allowance = 0;
    bool addsAllowance = false;
    bool showsOverflow = false;
    bool continuous = true;
    // Expected
    double fillWidth;
    QColor fillColor;
    std::optional<double> minimumMarkX = std::nullopt;
    std::optional<double> allowanceMarkX = std::nullopt;
    std::optional<double> overflowWidth = std::nullopt;
    std::optional<double> partUpToTarget = std::nullopt;
};

bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

TEST(JXProgressBarTest, PartsAndColoursFollowTheValuesOnTheTargetScale)
{
    const JXProgressBarValues defaults;
    const QColor start = defaults.startColor, midway = defaults.midwayColor, end = defaults.endColor;
    const QColor overflow = defaults.overflowColor;
    const BarCase cases[] = {
        {"defaults: no fill, no marks", 0, 0, 0, false, false, true, 0, start},
        {"at the target", 100, 0, 0, false, false, true, 200, end},
        {"steps below half", 49.9, 0, 0, false, false, false, 100, start},
        {"steps at half", 50, 0, 0, false, false, false, 100, midway},
        {"steps at the target", 100, 0, 0, false, false, false, 200, end},
        {"below the minimum", 20, 30, 0, false, false, true, 40, overflow, 60.0},
        {"past the minimum", 40, 30, 0, false, false, false, 80, start, 60.0},
        {"minimum at the target: no mark", 20, 100, 0, false, false, false, 40, start},
        {"minimum above the target: no mark", 20, 120, 0, false, false, false, 40, start},
        {"minimum kept 4 points from the edge", 50, 1, 0, false, false, false, 100, midway, 4.0},
        {"allowance counted, past the target", 105, 0, 10, true, false, false, 191, end, std::nullopt, 182.0,
            std::nullopt, 182.0},
        {"allowance counted, below the target", 50, 0, 10, true, false, false, 91, midway, std::nullopt, 182.0},
        {"overflow past the allowance", 130, 30, 10, true, true, false, 200, end, std::nullopt, std::nullopt, 36.0},
        {"overflow off: a full bar", 400, 0, 0, false, false, true, 200, end},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        JXProgressBarValues values;
        values.value = c.value;
        values.minimumTarget = c.minimumTarget;
        values.overflowAllowance = c.allowance;
        values.addsOverflowAllowanceToProgress = c.addsAllowance;
        values.showsOverflow = c.showsOverflow;
        values.continuous = c.continuous;
        const auto parts
            = JXProgressBarGeometry::forRect(QRectF(0, 0, barWidth, 10), values, JXProgressBarGeometry::Form::View);
        EXPECT_EQ(parts.fill, QRectF(0, 0, c.fillWidth, 10));
        EXPECT_TRUE(near(parts.fillColor, c.fillColor)) << parts.fillColor.name().toStdString();
        EXPECT_EQ(parts.minimumMark.has_value(), c.minimumMarkX.has_value());
        if (parts.minimumMark && c.minimumMarkX)
            EXPECT_EQ(*parts.minimumMark, QRectF(*c.minimumMarkX, 1, 1, 8));
        EXPECT_EQ(parts.allowanceMark.has_value(), c.allowanceMarkX.has_value());
        if (parts.allowanceMark && c.allowanceMarkX)
            EXPECT_EQ(parts.allowanceMark->x(), *c.allowanceMarkX);
        EXPECT_EQ(parts.overflowBar.has_value(), c.overflowWidth.has_value());
        if (parts.overflowBar && c.overflowWidth)
            EXPECT_EQ(parts.overflowBar->width(), *c.overflowWidth);
        EXPECT_EQ(parts.partUpToTarget.has_value(), c.partUpToTarget.has_value());
        if (parts.partUpToTarget && c.partUpToTarget)
            EXPECT_EQ(parts.partUpToTarget->width(), *c.partUpToTarget);
    }
}

TEST(JXProgressBarTest, ADegenerateScaleShowsTheOutlineOnly)
{
    JXProgressBarValues values;
    values.maxValue = 0;
    values.value = 5;
    values.minimumTarget = 3;
    const auto parts
        = JXProgressBarGeometry::forRect(QRectF(0, 0, barWidth, 10), values, JXProgressBarGeometry::Form::View);
    EXPECT_EQ(parts.fill.width(), 0);
    EXPECT_FALSE(parts.minimumMark);
    JXProgressBar bar;
    bar.setMaxValue(0);
    bar.setShowsPercentages(true);
    EXPECT_TRUE(bar.percentageText().isEmpty());
}

TEST(JXProgressBarTest, ThePercentageLabelReadsTheCountAndContrastsWithWhatIsBehindIt)
{
    JXProgressBar bar;
    bar.resize(200, 16);
    bar.setDoubleValue(42);
    EXPECT_EQ(bar.percentageText(), QStringLiteral("42%"));
    // Below half the label stands on the background (light grey): black.
    EXPECT_EQ(bar.percentageLabelColor(), QColor(Qt::black));
    bar.setOverflowAllowance(10);
    bar.setShowsOverflow(true);
    bar.setDoubleValue(130);
    EXPECT_EQ(bar.percentageText(), QStringLiteral("130%"));
    // An excess of 20 is not above half the span: the label takes the fill's contrast.
    bar.setStartColor(Qt::white);
    bar.setMidwayColor(Qt::white);
    bar.setEndColor(Qt::white);
    bar.setOverflowColor(Qt::black);
    EXPECT_EQ(bar.percentageLabelColor(), QColor(Qt::black));
    bar.setDoubleValue(170);
    EXPECT_EQ(bar.percentageLabelColor(), QColor(Qt::white));
}

TEST(JXProgressBarTest, ARenderedBarShowsFillMarksAndOutlineInEachAppearance)
{
    JXProgressBar bar;
    bar.resize(200, 10);
    bar.setUsesRoundedStyle(false);
    bar.setContinuous(false);
    bar.setDoubleValue(60);
    bar.setMinimumTarget(30);
    QImage image = renderedControl(bar);
    // The fill (120 wide) in the midway colour, the unpainted white beyond it, the square border black at 15 %
    // on the first or second row (a line on the half-point grid), the minimum mark at 60 over the fill.
    EXPECT_TRUE(near(image.pixelColor(59, 5), bar.midwayColor()));
    EXPECT_FALSE(near(image.pixelColor(60, 5), bar.midwayColor()));
    EXPECT_TRUE(near(image.pixelColor(61, 5), bar.midwayColor()));
    EXPECT_EQ(image.pixelColor(150, 5), QColor(Qt::white));
    const QColor top
        = image.pixelColor(150, 0) == QColor(Qt::white) ? image.pixelColor(150, 1) : image.pixelColor(150, 0);
    EXPECT_TRUE(near(top, QColor(217, 217, 217), 4)) << top.name().toStdString();

    // Dark rounded bar at the target: no outline at all, the fill reaches the top edge.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    bar.setPalette(dark);
    bar.setUsesRoundedStyle(true);
    bar.setMinimumTarget(0);
    bar.setDoubleValue(100);
    image = renderedControl(bar, Qt::black);
    EXPECT_TRUE(near(image.pixelColor(100, 5), bar.endColor()));
    EXPECT_TRUE(near(image.pixelColor(100, 0), bar.endColor()));
    // A quarter filled: the outline only beside the unfilled part, in the tertiary label colour.
    bar.setDoubleValue(25);
    image = renderedControl(bar, Qt::black);
    EXPECT_EQ(image.pixelColor(150, 5), QColor(Qt::black));
    EXPECT_GT(image.pixelColor(150, 0).red(), 30);
    EXPECT_TRUE(near(image.pixelColor(25, 5), bar.startColor(), 40)) << image.pixelColor(25, 5).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(25, 0), bar.startColor(), 40)) << "no outline over the fill";
}

TEST(JXProgressBarTest, TheActionButtonComesWithTargetAndActionTogether)
{
    const platform::CommandId showTargets {u"showTargets"};
    struct Receiver : platform::Responder {
        explicit Receiver(const platform::CommandId& action)
        {
            commands().add(action, [this] { ++clicks; });
        }
        int clicks = 0;
    } receiver(showTargets);
    JXProgressBar bar;
    bar.resize(100, 10);
    bar.setTarget(&receiver);
    EXPECT_EQ(bar.actionButton(), nullptr);
    bar.setAction(showTargets);
    ASSERT_NE(bar.actionButton(), nullptr);
    EXPECT_EQ(bar.actionButton()->geometry(), bar.rect());
    bar.actionButton()->click();
    EXPECT_EQ(receiver.clicks, 1);
    bar.setTarget(nullptr);
    EXPECT_EQ(bar.actionButton(), nullptr);
}

TEST(JXProgressBarCellTest, TheBarSitsInTheRowAndMarksItsMinimumWithoutAFloor)
{
    JXProgressBarCell cell;
    // A 17-point row at the regular size: 8 high, 5 below the frame's top.
    EXPECT_EQ(cell.barRectForCellFrame(QRectF(10, 20, 100, 17)), QRectF(13, 25, 94, 8));
    cell.setRowHeight(21);
    EXPECT_EQ(cell.barRectForCellFrame(QRectF(10, 20, 100, 17)), QRectF(13, 27, 94, 8));
    cell.setRowHeight(0);
    // A 12-point frame at the small size keeps its inset: 4 high.
    cell.setControlSize(JXProgressBarCell::ControlSize::Small);
    EXPECT_EQ(cell.barRectForCellFrame(QRectF(0, 0, 100, 12)), QRectF(3, 4, 94, 4));
    cell.setControlSize(JXProgressBarCell::ControlSize::Regular);
    // A minimum of 2 in a 100-point bar stands at x + 2, where the bar view would keep it at 4.
    cell.setMinimumTarget(2);
    cell.setDoubleValue(50);
    const auto parts = cell.geometryForCellFrame(QRectF(7, 0, 106, 17));
    ASSERT_TRUE(parts.minimumMark);
    EXPECT_EQ(parts.minimumMark->x(), 10 + 2);
}

TEST(JXProgressBarCellTest, ACopyOwnsItsColoursAndTheAllowanceMarkShowsInTheLight)
{
    JXProgressBarCell cell;
    cell.setOverflowAllowance(10);
    cell.setAddsOverflowAllowanceToProgress(true);
    cell.setRowHeight(17);
    const auto copy = cell.copy();
    copy->setStartColor(Qt::blue);
    EXPECT_NE(cell.startColor(), QColor(Qt::blue));
    EXPECT_EQ(copy->overflowAllowance(), 10);
    EXPECT_EQ(copy->rowHeight(), 17);

    cell.setDoubleValue(105);
    QWidget view;
    QPalette light;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    view.setPalette(light);
    QImage image(116, 17, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        cell.drawInteriorWithFrame_inView(painter, QRectF(0, 0, 116, 17), &view);
    }
    // Bar from x 3 to 113 (110 wide); the allowance mark at 3 + N(100 / 110 × 110) = 103 in the border colour,
    // with the fill beyond it in the midway colour.
    const QColor mark = image.pixelColor(103, 8);
    const QColor beyond = image.pixelColor(106, 8);
    EXPECT_TRUE(near(beyond, cell.midwayColor())) << beyond.name().toStdString();
    EXPECT_FALSE(near(mark, beyond)) << mark.name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(50, 8), cell.endColor(), 40)) << image.pixelColor(50, 8).name().toStdString();
}
