/*
 * Checks how the format bar lays out its controls as its width changes and as its layout switches
 * are set. LayoutFixture resizes the content view, which the bar follows, and measures the
 * controls that are in the bar. Expected positions are worked out from the frames the controller
 * caches for its expanded and compact layouts, not from fixed numbers, so they hold for different
 * control widths. Going from wide to narrow, the bar first shrinks the named styles pop-up, then
 * uses compact controls and at last drops controls behind an overflow indicator.
 */
#include "FormatBarFixture.h"

#include "framework/styles/JXTextFormatBar.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace formatbartests;

namespace {

struct LayoutFixture : FormatBarFixture {
    void setWidth(int width)
    {
        content->resize(width, 400);
        // Each layout check relies on the bar having the new width. A failed ASSERT leaves only
        // this method, not the test that called it.
        ASSERT_EQ(bar->view()->width(), width);
    }
    // Goes by the children of the bar view, so a control taken out of the bar no longer counts.
    // Windows and the overflow indicator are skipped, as neither is a control being laid out.
    QList<QWidget*> visibleControls() const
    {
        QList<QWidget*> controls;
        for (QObject* child : bar->formatBarView()->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && !widget->isWindow() && widget != bar->overflowIndicator())
                controls.append(widget);
        }
        return controls;
    }
    double rightmost() const
    {
        double right = 0;
        // Uses x + width because QRect::right() is one less than that.
        for (QWidget* control : visibleControls())
            right = std::max(right, double(control->geometry().x() + control->geometry().width()));
        return right;
    }
    // The room the controls after the named styles pop-up need with the pop-up at 200 points.
    double others() const
    {
        // Takes the right end of the last expanded control, adds the 20 points of margin and
        // subtracts the named pop-up. If the last one ended at 1000 with the pop-up at 200, the
        // result would be 820. The pop-up must have its full width at the time of the call.
        const auto& expanded = bar->cachedControlsExpanded();
        return expanded.last().frame.x() + expanded.last().frame.width() + 20 - bar->stylesWithNamesPopUp()->width();
    }
};

} // namespace

TEST(FormatBarLayout, NarrowingStretchesThenCompactsThenOverflows)
{
    LayoutFixture f;
    JXTextFormatBarController& bar = *f.bar;
    f.setWidth(1200);
    const double d = f.others();
    EXPECT_EQ(bar.stylesWithNamesPopUp()->width(), 200);
    EXPECT_FALSE(bar.showsCompactStylesButton());
    EXPECT_FALSE(bar.isControlInBar(bar.overflowIndicator()));

    // Between d + 100 and d + 200 the named pop-up takes the width left, so the last control ends 20 points
    // short of the edge.
    for (int width : {int(d) + 100, int(d) + 150, int(d) + 199}) {
        f.setWidth(width);
        // With 820 points for the others, a bar of 970 leaves 150 for the pop-up. The loop runs
        // from 100 points left, the narrowest pop-up tried here, up to 199.
        EXPECT_EQ(bar.stylesWithNamesPopUp()->width(), width - int(d)) << width;
        EXPECT_FALSE(bar.showsCompactStylesButton()) << width;
        EXPECT_DOUBLE_EQ(f.rightmost(), width - 20.0) << width;
    }

    // Narrower: the compact styles pop-up, then the show-fonts button in place of the font pop-ups.
    const double compactEnd = bar.cachedControlsWithCompactStyleButton().last().frame.right();
    // Exactly enough for the compact styles pop-up with all font pop-ups and the margin of 20.
    f.setWidth(int(compactEnd) + 20);
    EXPECT_TRUE(bar.showsCompactStylesButton());
    EXPECT_FALSE(bar.showsCompactFontOptions());
    EXPECT_TRUE(bar.isControlInBar(bar.stylesPopUp()));
    EXPECT_FALSE(bar.isControlInBar(bar.stylesWithNamesPopUp()));
    EXPECT_TRUE(bar.isControlInBar(bar.fontListPopUp()));
    EXPECT_FALSE(bar.isControlInBar(bar.overflowIndicator()));

    // One point less tips the layout over to the single show-fonts button.
    f.setWidth(int(compactEnd) + 19);
    EXPECT_TRUE(bar.showsCompactFontOptions());
    EXPECT_TRUE(bar.isControlInBar(bar.showFontsButton()));
    EXPECT_FALSE(bar.isControlInBar(bar.fontListPopUp()));
    EXPECT_EQ(bar.showFontsButton()->geometry().topLeft(),
        bar.cachedCompactFrameForControl(bar.showFontsButton()).topLeft().toPoint());

    // Too narrow for all: the rightmost controls leave and the indicator follows the last one.
    f.setWidth(420);
    EXPECT_FALSE(bar.isControlInBar(bar.listsPopUp()));
    // The bar is 420 wide and the margin of 20 holds here too.
    EXPECT_LE(f.rightmost(), 400);
    ASSERT_TRUE(bar.isControlInBar(bar.overflowIndicator()));
    // If the last control ended at 380, the indicator would start at 385.
    EXPECT_EQ(bar.overflowIndicator()->geometry(), QRect(int(f.rightmost()) + 5, 8, 10, 16));

    // Widening reverses every step.
    f.setWidth(1200);
    EXPECT_FALSE(bar.showsCompactStylesButton());
    EXPECT_FALSE(bar.showsCompactFontOptions());
    EXPECT_FALSE(bar.isControlInBar(bar.overflowIndicator()));
    EXPECT_TRUE(bar.isControlInBar(bar.listsPopUp()));
    EXPECT_TRUE(bar.isControlInBar(bar.fontListPopUp()));
    EXPECT_EQ(bar.stylesWithNamesPopUp()->width(), 200);
    // The cached expanded frames must outlast the narrow layouts, as the controls return to them.
    EXPECT_EQ(bar.listsPopUp()->geometry().topLeft(),
        bar.cachedExpandedFrameForControl(bar.listsPopUp()).topLeft().toPoint());
    EXPECT_DOUBLE_EQ(bar.minWidthForAllControls(), bar.cachedControlsExpanded().last().frame.right() + 6);
}

TEST(FormatBarLayout, StylesOnlyModeKeepsTheStylesPopUpAt200)
{
    LayoutFixture f;
    JXTextFormatBarController& bar = *f.bar;
    // Leaves the pop-up 120 points, so the jump to 200 below shows that the mode lifts the
    // squeeze.
    f.setWidth(int(f.others()) + 120);
    ASSERT_EQ(bar.stylesWithNamesPopUp()->width(), 120);
    bar.setShowsStylesButtonOnly(true);
    EXPECT_EQ(bar.stylesWithNamesPopUp()->width(), 200);
    EXPECT_TRUE(bar.boldButton()->isHidden());
    EXPECT_TRUE(bar.fontListPopUp()->isHidden());
    // Far too narrow for the full bar, yet in this mode neither the width nor the kind of the
    // pop-up changes.
    f.setWidth(300);
    EXPECT_EQ(bar.stylesWithNamesPopUp()->width(), 200);
    EXPECT_FALSE(bar.showsCompactStylesButton());
    bar.setShowsStylesButtonOnly(false);
    // Passes when the bold button is hidden, out of the bar or both; at 300 points it need not
    // have room.
    EXPECT_FALSE(bar.boldButton()->isHidden() && bar.isControlInBar(bar.boldButton()));
    EXPECT_TRUE(bar.showsCompactStylesButton());
}

TEST(FormatBarLayout, OneWaySwitchesLogAndChangeNothing)
{
    LayoutFixture f;
    JXTextFormatBarController& bar = *f.bar;
    f.setWidth(1200);
    // Kept from before the removal: the font list must move to the place the styles pop-up gives
    // up.
    const double namedX = bar.stylesWithNamesPopUp()->x();
    bar.setUsesSimplifiedLayout(true);
    EXPECT_FALSE(bar.isControlInBar(bar.listsPopUp()));
    // A control that has left the layout yields an empty frame, not its former one.
    EXPECT_EQ(bar.cachedExpandedFrameForControl(bar.listsPopUp()), QRectF());
    bar.setShowsStylesButton(false);
    EXPECT_FALSE(bar.isControlInBar(bar.stylesWithNamesPopUp()));
    EXPECT_EQ(bar.fontListPopUp()->x(), namedX);

    // The count shows that the refused calls below leave the cached layout as it is.
    const auto expanded = bar.cachedControlsExpanded().size();
    {
        WarningCapture capture;
        bar.setUsesSimplifiedLayout(false);
        bar.setShowsStylesButton(true);
        EXPECT_EQ(WarningCapture::messages(),
            QStringList({"** JXTextFormatBarController: -setUsesSimplifiedLayout: cannot be called with a false value.",
                "** JXTextFormatBarController: -setShowsStylesButton: cannot be called with a true value."}));
    }
    EXPECT_TRUE(bar.usesSimplifiedLayout());
    EXPECT_FALSE(bar.showsStylesButton());
    EXPECT_EQ(bar.cachedControlsExpanded().size(), expanded);
    EXPECT_FALSE(bar.isControlInBar(bar.stylesWithNamesPopUp()));

    // The header-level pop-up comes first without a styles pop-up, and pushes the rest right.
    const int familyX = bar.fontListPopUp()->x();
    bar.setSimplifiedLayoutShowsHeaderLevelButton(true);
    EXPECT_TRUE(bar.isControlInBar(bar.headerLevelPopUp()));
    EXPECT_EQ(bar.headerLevelPopUp()->x(), 5);
    // The shift is the width of the header-level pop-up plus a gap of 4, so a pop-up 60 points
    // wide would move the font list by 64.
    EXPECT_EQ(bar.fontListPopUp()->x(), familyX + bar.headerLevelPopUp()->width() + 4);
    bar.setSimplifiedLayoutShowsHeaderLevelButton(false);
    EXPECT_FALSE(bar.isControlInBar(bar.headerLevelPopUp()));
    // Unlike the two switches above, this one works both ways and restores the old positions.
    EXPECT_EQ(bar.fontListPopUp()->x(), familyX);
}

TEST(FormatBarLayout, HeaderLevelPopUpFollowsTheStylesPopUp)
{
    LayoutFixture f;
    JXTextFormatBarController& bar = *f.bar;
    f.setWidth(1300);
    bar.setUsesSimplifiedLayout(true);
    bar.setSimplifiedLayoutShowsHeaderLevelButton(true);
    const QRect named = bar.stylesWithNamesPopUp()->geometry();
    EXPECT_EQ(bar.headerLevelPopUp()->x(), named.x() + named.width() + 4);
    // Index 1 puts it right after the styles pop-up, which is why the gap of 4 is measured from
    // there.
    EXPECT_EQ(bar.cachedControlsExpanded().at(1).view, bar.headerLevelPopUp());
}
