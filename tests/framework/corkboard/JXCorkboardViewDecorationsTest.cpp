#include "BoardTestSupport.h"
#include "FakeCorkboardDataSource.h"

#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"
#include "support/QtPrinters.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

platform::Attributes fontOf(double size)
{
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), int(size)));
    return attributes;
}

} // namespace

// Titles shrink point by point down to the minimum; one that fits keeps its font and no kerning.
TEST(CorkboardDecorations, TitlesShrinkToFit)
{
    JXCorkboardView view;
    view.setMinTitleFontSize(8);
    const QRectF band(0, 0, 120, 26);
    platform::Attributes fits = fontOf(14);
    EXPECT_EQ(view.adjustedTitleRectAndAttributes_forTitle_withOriginalRect(fits, QStringLiteral("Short"), band), band);
    view.setTitlesShrinkToFit(true);
    EXPECT_EQ(view.adjustedTitleRectAndAttributes_forTitle_withOriginalRect(fits, QStringLiteral("Short"), band), band);
    EXPECT_FALSE(fits.contains(platform::KernAttributeName));
    EXPECT_EQ(fits.value<QFont>(platform::FontAttributeName).pointSizeF(), 14);

    const QString longer = QStringLiteral("A somewhat longer title");
    platform::Attributes shrunk = fontOf(14);
    const QRectF fitted = view.adjustedTitleRectAndAttributes_forTitle_withOriginalRect(shrunk, longer, band);
    const double size = shrunk.value<QFont>(platform::FontAttributeName).pointSizeF();
    EXPECT_LT(size, 14);
    EXPECT_GE(size, 8);
    EXPECT_LT(fitted.height(), band.height());
    EXPECT_NEAR(fitted.center().y(), band.center().y(), 1.0);

    platform::Attributes hopeless = fontOf(14);
    view.adjustedTitleRectAndAttributes_forTitle_withOriginalRect(hopeless, QString(200, QLatin1Char('W')), band);
    EXPECT_EQ(hopeless.value<QFont>(platform::FontAttributeName).pointSizeF(), 8);
    EXPECT_EQ(hopeless.value(platform::KernAttributeName).toDouble(), -0.16);

    // The in-place editor keeps its frame and font unless titles shrink.
    view.setTitlesShrinkToFit(false);
    QRectF adjusted;
    const QFont font(QStringLiteral("DejaVu Sans"), 14);
    EXPECT_EQ(
        view.editedTitleFontForTitle_fromFont_originalEditorRect_adjustedRect(longer, font, band, &adjusted), font);
    EXPECT_EQ(adjusted, band);
}

TEST(CorkboardDecorations, ShadowImagesFollowTheCardSizes)
{
    JXCorkboardView view;
    FakeCorkboardDataSource source;
    view.resize(1000, 600);
    view.setSizesCardsToFitWidth(false);
    source.flatCount = 2;
    source.imageCards = {1};
    view.setDataSource(&source);
    EXPECT_EQ(view.indexCardShadowImage().size(), QSize(330, 210));
    EXPECT_EQ(view.photoShadowImage().size(), QSize(280, 280));
    // The shadow falls below the card: darker under its bottom edge than above its top edge.
    const QImage& shadow = view.indexCardShadowImage();
    EXPECT_GT(shadow.pixelColor(165, 15 + 180 + 2).alpha(), shadow.pixelColor(165, 15 - 2).alpha());
    view.setShadowIntensity(0);
    EXPECT_TRUE(view.indexCardShadowImage().isNull());
    view.setShadowIntensity(0.3);
    view.setHasDropShadows(false);
    EXPECT_TRUE(view.indexCardShadowImage().isNull());
    view.setDataSource(nullptr);
}

// A tall icon is scaled to the title band's height, whole.
TEST(CorkboardDecorations, TallIconsAreScaledNotCropped)
{
    JXCorkboardView view;
    FakeCorkboardDataSource source;
    view.resize(700, 500);
    view.setHasDropShadows(false);
    view.setSizesCardsToFitWidth(false);
    view.setTextTitleAttributes(fontOf(10));
    view.setImageTitleAttributes(fontOf(10));
    source.flatCount = 1;
    source.titles.insert(0, QStringLiteral("Card"));
    QImage pixels(10, 52, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    source.icons.insert(0, platform::Image::fromQImage(pixels));
    view.setDataSource(&source);
    ASSERT_EQ(view.titleHeight(), 26);
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.drawRect(painter, QRectF(view.rect()));
    painter.end();
    // Drawn 5 x 26 at x 41, from the band's top (31) to its bottom (57).
    for (int y : {32, 44, 55})
        EXPECT_GT(image.pixelColor(43, y).red(), 200) << y;
    // Nothing red beside it: the icon is 5 points wide.
    const QColor beside = image.pixelColor(48, 44);
    EXPECT_FALSE(beside.red() > 200 && beside.green() < 80);
    view.setDataSource(nullptr);
}

// Scrolling to the first section goes to the top left; a card comes into view with a margin.
TEST(CorkboardReload, ScrollingToCardsAndSections)
{
    platform::ScrollView scrollView;
    auto* view = new JXCorkboardView;
    boardtest::showWithoutScrollers(scrollView, view, QSize(800, 400));
    FakeCorkboardDataSource source;
    source.sections = QList<qsizetype>({6, 6, 6});
    view->setDataSource(&source);
    view->scrollCardAtIndexToVisible(10);
    const QRectF visible = scrollView.contentView()->documentVisibleRect();
    EXPECT_TRUE(visible.contains(view->cardRects().array[10].adjusted(-30, -30, 30, 30)));
    view->scrollToSection(1);
    EXPECT_EQ(scrollView.contentView()->boundsOrigin().y(), view->sectionRects().array[1].y());
    view->scrollToSection(0);
    EXPECT_EQ(scrollView.contentView()->boundsOrigin(), QPointF(0, 0));
    view->setDataSource(nullptr);
}

// Each scroll step draws fast; 0.1 seconds after the last one the board is drawn at full quality again.
TEST(CorkboardReload, ScrollingDrawsFastUntilItSettles)
{
    platform::ScrollView scrollView;
    scrollView.resize(800, 400);
    auto* view = new JXCorkboardView;
    scrollView.setDocumentView(view);
    scrollView.show();
    FakeCorkboardDataSource source;
    source.flatCount = 30;
    view->setDataSource(&source);
    scrollView.contentView()->setBoundsOrigin(QPointF(0, 200));
    EXPECT_TRUE(view->useFastDrawing());
    QTest::qWait(250);
    EXPECT_FALSE(view->useFastDrawing());
    view->setDataSource(nullptr);
}
