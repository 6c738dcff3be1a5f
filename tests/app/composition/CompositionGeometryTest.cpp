// The paper's arithmetic, the strip's button fitting, the screen choice and the navigation history.

#include "app/composition/PLMCompositionNavigationHistory.h"
#include "app/composition/PLMCompositionPaperGeometry.h"
#include "app/composition/PLMFullScreenWindowController.h"

#include <gtest/gtest.h>

using Geometry = PLMCompositionPaperGeometry;

TEST(CompositionPaperGeometry, WidthsAreEvenAndKeptAsRequested)
{
    struct Case {
        double requested;
        double screen;
        double width;
        qint64 stored;
    };
    const Case cases[] = {
        {850.5, 1440, 852, 850}, // 851 after rounding, then made even
        {850, 1440, 850, 850}, {1440, 1440, 1440, -1}, // the whole screen is kept as -1
        {2000, 1441, 1442, -1}, // an odd screen gives a paper one point wider
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Geometry::paperExtent(test.requested, test.screen), test.width) << test.requested;
        EXPECT_EQ(Geometry::storedExtent(test.requested, test.screen), test.stored) << test.requested;
    }
    EXPECT_EQ(Geometry::horizontalOrigin(2, 1441, 1442), -1);
}

TEST(CompositionPaperGeometry, PositionCodesPlaceThePaperAndUnknownCodesCentreIt)
{
    struct Case {
        qint64 code;
        double x;
        double y;
    };
    // A paper 850 x 500 on a screen 1440 x 900; y counts up from the bottom.
    const Case cases[]
        = {{0, 0, 400}, {1, 55, 350}, {2, 295, 200}, {3, 535, 50}, {4, 590, 0}, {7, 295, 200}, {-1, 295, 200}};
    for (const Case& test : cases) {
        EXPECT_EQ(Geometry::horizontalOrigin(test.code, 1440, 850), test.x) << test.code;
        EXPECT_EQ(Geometry::verticalOrigin(test.code, 900, 500), test.y) << test.code;
    }
}

TEST(CompositionPaperGeometry, StoredStateIsOutsideInput)
{
    // Codes: absent reads as the fallback, anything else that is no code 0-4 as 2.
    EXPECT_EQ(Geometry::positionCodeFromStoredValue(QVariant(), 0), 0);
    EXPECT_EQ(Geometry::positionCodeFromStoredValue(QVariant(), 9), 2);
    EXPECT_EQ(Geometry::positionCodeFromStoredValue(QVariant(qint64(3))), 3);
    EXPECT_EQ(Geometry::positionCodeFromStoredValue(QVariant(qint64(7))), 2);
    EXPECT_EQ(Geometry::positionCodeFromStoredValue(QVariant(qint64(-4))), 2);
    EXPECT_EQ(Geometry::positionCodeFromStoredValue(QVariant(1.5)), 2);
    EXPECT_EQ(Geometry::positionCodeFromStoredValue(QVariant(QStringLiteral("1"))), 2);
    EXPECT_EQ(Geometry::positionCodeFromStoredValue(QVariant(1e300)), 2);
    // Sizes: no number is no size.
    EXPECT_EQ(Geometry::sizeFromStoredValue(QVariant(qint64(900))), 900.0);
    EXPECT_EQ(Geometry::sizeFromStoredValue(QVariant(-1.0)), -1.0);
    EXPECT_FALSE(Geometry::sizeFromStoredValue(QVariant(QStringLiteral("wide"))));
    EXPECT_FALSE(Geometry::sizeFromStoredValue(QVariant(QVariantList {1})));
    EXPECT_FALSE(Geometry::sizeFromStoredValue(QVariant(std::nan(""))));
    EXPECT_FALSE(Geometry::sizeFromStoredValue(QVariant()));
    // The default height of 1000 is the whole screen's.
    EXPECT_EQ(Geometry::defaultPaperHeight(1000, 900), 900);
    EXPECT_EQ(Geometry::defaultPaperHeight(36, 900), 36);
}

TEST(CompositionStripFit, AsManyButtonsAsFitBesideTheTextTabs)
{
    const QList<double> widths {40, 120, 40};
    struct Case {
        double room;
        PLMCompositionStripFit fit;
    };
    const Case cases[] = {{100, {1, 40}}, {199, {2, 160}}, {200, {3, 200}}, {30, {0, 0}}, {500, {3, 200}}};
    for (const Case& test : cases)
        EXPECT_EQ(
            PLMCompositionStripFit::fitButtons(widths, test.room + PLMCompositionStripFit::textTabsRoom), test.fit)
            << test.room;
}

TEST(CompositionScreenChoice, DisplayNumbersPickAScreen)
{
    // Negative: the project window's; past the end: the last; no screen: none.
    EXPECT_EQ(PLMFullScreenWindowController::chosenScreenIndex(5, 2, 0), 1);
    EXPECT_EQ(PLMFullScreenWindowController::chosenScreenIndex(-1, 2, 1), 1);
    EXPECT_EQ(PLMFullScreenWindowController::chosenScreenIndex(-1, 2, 0), 0);
    EXPECT_EQ(PLMFullScreenWindowController::chosenScreenIndex(0, 2, 1), 0);
    EXPECT_EQ(PLMFullScreenWindowController::chosenScreenIndex(-1, 1, -1), 0);
    EXPECT_EQ(PLMFullScreenWindowController::chosenScreenIndex(0, 0, -1), -1);
}

TEST(CompositionNavigationHistory, RecordsMovesAndForgetsDeletedItems)
{
    using Entry = PLMCompositionNavigationHistory::Entry;
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C"), d = QStringLiteral("D");
    PLMCompositionNavigationHistory history;
    EXPECT_EQ(history.position(), -1);
    // A, B, back, C: B is dropped.
    history.record({a});
    history.record({b});
    ASSERT_EQ(history.goBack(), Entry {a});
    history.record({c});
    EXPECT_EQ(history.entries(), (QList<Entry> {{a}, {c}}));
    EXPECT_EQ(history.position(), 1);
    // The set shown again is no new entry.
    history.record({c});
    EXPECT_EQ(history.entries().size(), 2);
    EXPECT_FALSE(history.goForward());

    // A, [B, C], D on D: deleting B and C leaves A, D on D.
    history.clear();
    history.record({a});
    history.record({b, c});
    history.record({d});
    history.removeUniqueIDs({b, c});
    EXPECT_EQ(history.entries(), (QList<Entry> {{a}, {d}}));
    EXPECT_EQ(history.position(), 1);

    // An entry equal to the one before it after a deletion is merged into it.
    history.clear();
    history.record({a});
    history.record({a, b});
    history.record({c});
    history.removeUniqueIDs({b});
    EXPECT_EQ(history.entries(), (QList<Entry> {{a}, {c}}));
    EXPECT_EQ(history.position(), 1);
    history.removeUniqueIDs({a, c});
    EXPECT_TRUE(history.isEmpty());
    EXPECT_EQ(history.position(), -1);

    // Five single entries, on the shown one.
    history.setSingleEntries({a, b, c, d, QStringLiteral("E")}, c);
    EXPECT_EQ(history.entries().size(), 5);
    EXPECT_EQ(history.position(), 2);
    EXPECT_TRUE(history.canGoBack());
    EXPECT_TRUE(history.canGoForward());
}
