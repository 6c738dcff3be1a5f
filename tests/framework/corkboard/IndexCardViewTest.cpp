/*
 * Sets one property of an index card widget at a time and reads back the geometry, colours and
 * divider state that result. The cards are never shown or drawn.
 */
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/corkboard/JXLinedTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/TabView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

// A 19-point header in the 26-point band leaves 7 points, half of which (3.5) rounds to y 4; 20
// leaves 6 and gives 3; 30 exceeds the minimum and fills its own band. The tab view starts one
// point below the band, so for a 26-point band it is 200 - 26 - 1 = 173 high.
TEST(IndexCardView, TitleBandIsAtLeast26PointsWithTheFieldCentred)
{
    struct Case {
        double header;
        double band;
        int fieldY;
    };
    for (const Case& c : {Case {19, 26, 4}, Case {20, 26, 3}, Case {30, 30, 0}}) {
        SCOPED_TRACE(c.header);
        JXIndexCardView card;
        card.resize(300, 200);
        card.setHeaderHeight(c.header);
        EXPECT_EQ(card.actualHeaderHeight(), c.band);
        EXPECT_EQ(card.textField()->geometry(), QRect(11, c.fieldY, 278, int(c.header)));
        EXPECT_EQ(card.tabView()->geometry(), QRect(0, int(c.band) + 1, 300, 200 - int(c.band) - 1));
    }
}

TEST(IndexCardView, DividerColourFollowsTheCardAndThePicture)
{
    JXIndexCardView card;
    card.resize(200, 150);
    const QColor theme = card.dividerColor();
    EXPECT_EQ(card.effectiveDividerColor(), theme);
    card.setBackgroundColor(QColor(200, 230, 200));
    EXPECT_EQ(card.effectiveDividerColor(), QColor(0, 0, 0, 51));
    // The same green now counts as the default background, so the theme's divider returns; what
    // matters is the difference from the default, not the colour itself.
    card.setDefaultBackgroundColor(QColor(200, 230, 200));
    EXPECT_EQ(card.effectiveDividerColor(), theme);

    // None gives the pink default, not the theme's colour.
    card.setDividerColor(QColor());
    EXPECT_EQ(card.dividerColor(), QColor::fromRgbF(251 / 255.0f, 155 / 255.0f, 168 / 255.0f, 1.0f));

    bool hasPicture = false;
    // The card asks this callback anew each time, so changing hasPicture takes effect without
    // telling the card.
    card.setImageView(new QLabel, [&] { return hasPicture; });
    card.setShowsImage(true);
    EXPECT_TRUE(card.showsImage());
    EXPECT_TRUE(card.showsTitleDivider());
    hasPicture = true;
    EXPECT_FALSE(card.showsTitleDivider());
    // The callback still reports a picture, but a hidden image no longer suppresses the divider.
    card.setShowsImage(false);
    EXPECT_TRUE(card.showsTitleDivider());
}

TEST(IndexCardView, DarkCardsGetWhiteTitleAndText)
{
    JXIndexCardView card;
    card.setBackgroundColor(QColor(30, 30, 80));
    EXPECT_EQ(card.textField()->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(card.layoutManager()->overrideTextColor(), QColor(Qt::white));
    // On a light card the title is set to black, while the text's override is cleared instead of
    // being replaced by black.
    card.setBackgroundColor(QColor(250, 240, 180));
    EXPECT_EQ(card.textField()->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_FALSE(card.layoutManager()->overrideTextColor().isValid());
}

TEST(IndexCardView, ThemesSetDividerAndLineColours)
{
    JXIndexCardView card;
    card.setBlueAndBlackIndexCardTheme();
    EXPECT_EQ(card.dividerColor(), QColor::fromRgbF(0.541f, 0.659f, 0.9f, 1.0f));
    EXPECT_EQ(card.lineColor(), QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f));
    card.setRedAndBlueIndexCardTheme();
    EXPECT_EQ(card.dividerColor(), QColor::fromRgbF(0.949f, 0.502f, 0.459f, 1.0f));
    // Read through the text view this time, which shows that the theme's line colour reaches it.
    EXPECT_EQ(card.textView()->lineColor(), QColor::fromRgbF(0.561f, 0.773f, 0.894f, 1.0f));
}
