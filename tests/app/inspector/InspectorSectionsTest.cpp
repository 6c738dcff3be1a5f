// The inspector's sections: the sizes its split views give them and the collapsing of the pairs.
#include "app/inspector/PLMInspectorSections.h"

#include <gtest/gtest.h>

TEST(InspectorSectionsTest, SizesFollowIndexCardProportionsEvenHalvesAndTheDividerLimits)
{
    const struct {
        double width, height, divider;
        qint64 card;
    } cards[] = {
        {240, 800, 1, 160}, // two thirds of the width
        {300, 301, 1, 150}, // half the height less the divider
        {100, 1000, 1, 67}, // 66.67 rounds up
        {301.5, 1000, 0, 201}, // 201.0
        {300, 270, 1, 135}, // (270 - 1) / 2 = 134.5 rounds away from zero
    };
    for (const auto& c : cards)
        EXPECT_EQ(PLMInspectorSections::indexCardHeight(c.width, c.height, c.divider), c.card)
            << c.width << 'x' << c.height;

    EXPECT_EQ(PLMInspectorSections::evenFirstHeight(400, 1), 200); // 199.5 away from zero
    EXPECT_EQ(PLMInspectorSections::evenFirstHeight(401, 1), 200);
    EXPECT_EQ(PLMInspectorSections::footerHalves(240), (PLMInspectorSections::FooterHalves {0, 119, 122, 118}));
    EXPECT_EQ(PLMInspectorSections::footerHalves(243), (PLMInspectorSections::FooterHalves {0, 120, 123, 120}));

    EXPECT_EQ(PLMInspectorSections::dividerLimits(0, 500, PLMInspectorSections::StackedSectionMinimum),
        (std::pair<double, double> {75, 425}));
    EXPECT_EQ(PLMInspectorSections::dividerLimits(0, 500, PLMInspectorSections::BookmarksSplitMinimum),
        (std::pair<double, double> {50, 450}));
    EXPECT_EQ(PLMInspectorSections::firstSectionHeightAfterResize(300, 320, 1, 75), 244);
    EXPECT_EQ(PLMInspectorSections::firstSectionHeightAfterResize(20, 320, 1, 75), 75);
    EXPECT_EQ(PLMInspectorSections::firstSectionHeightAfterResize(120, 320, 1, 75), 120);
}

TEST(InspectorSectionsTest, APairIsNeverCollapsedTogether)
{
    using S = PLMInspectorSections;
    PLMInspectorSections sections;
    EXPECT_TRUE(sections.isCollapsed(S::CustomMetaData)); // the custom metadata start collapsed
    EXPECT_EQ(sections.toggle(S::Synopsis), QList<S::Section> {S::Synopsis});
    // Collapsing the notes with the synopsis collapsed expands the synopsis first.
    EXPECT_EQ(sections.toggle(S::Notes), (QList<S::Section> {S::Synopsis, S::Notes}));
    EXPECT_FALSE(sections.isCollapsed(S::Synopsis));
    EXPECT_TRUE(sections.isCollapsed(S::Notes));
    EXPECT_EQ(sections.toggle(S::Keywords), (QList<S::Section> {S::CustomMetaData, S::Keywords}));
    EXPECT_EQ(sections.toggle(S::Keywords), QList<S::Section> {S::Keywords});
    // The general metadata has no partner.
    EXPECT_EQ(sections.toggle(S::GeneralMetaData), QList<S::Section> {S::GeneralMetaData});
    EXPECT_TRUE(sections.isCollapsed(S::GeneralMetaData));
}
