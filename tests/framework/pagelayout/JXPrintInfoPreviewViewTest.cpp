// The page preview view drawn offscreen into an image: page kinds and stepping, margins of verso pages, crop
// marks around the trim, the paper's label, headers that do not fit, and the setups that draw nothing.

#include "framework/pagelayout/JXPrintInfoPreviewView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"

#include <QImage>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct FakePages : JXPrintInfoPreviewViewDelegate {
    quint64 count = 1;
    QString leftHeader;
    double headerSize = 10;
    QString leftFooter;
    double footerSize = 10;
    QString description;
    quint64 versoPage = 0;

    quint64 numberOfPagesForPrintInfoPreviewView(JXPrintInfoPreviewView&) override { return count; }
    std::optional<platform::AttributedString> printInfoPreviewView_leftHeaderTextForPage(
        JXPrintInfoPreviewView&, quint64) override
    {
        if (leftHeader.isEmpty())
            return std::nullopt;
        return platform::AttributedString(leftHeader,
            {{platform::FontAttributeName, QVariant::fromValue(platform::FontManager::userFont(headerSize))}});
    }
    std::optional<platform::AttributedString> printInfoPreviewView_centerHeaderTextForPage(
        JXPrintInfoPreviewView&, quint64) override
    {
        return std::nullopt;
    }
    std::optional<platform::AttributedString> printInfoPreviewView_rightHeaderTextForPage(
        JXPrintInfoPreviewView&, quint64) override
    {
        return std::nullopt;
    }
    std::optional<platform::AttributedString> printInfoPreviewView_leftFooterTextForPage(
        JXPrintInfoPreviewView&, quint64) override
    {
        if (leftFooter.isEmpty())
            return std::nullopt;
        return platform::AttributedString(leftFooter,
            {{platform::FontAttributeName, QVariant::fromValue(platform::FontManager::userFont(footerSize))}});
    }
    std::optional<platform::AttributedString> printInfoPreviewView_centerFooterTextForPage(
        JXPrintInfoPreviewView&, quint64) override
    {
        return std::nullopt;
    }
    std::optional<platform::AttributedString> printInfoPreviewView_rightFooterTextForPage(
        JXPrintInfoPreviewView&, quint64) override
    {
        return std::nullopt;
    }
    QString printInfoPreviewView_descriptionForPage(JXPrintInfoPreviewView&, quint64) override { return description; }
    bool printInfoPreviewView_pageShouldReverseMargins(JXPrintInfoPreviewView&, quint64 page) override
    {
        return page == versoPage;
    }
};

// US Letter with margins 72 left, 36 right, 90 top and bottom.
platform::PrintInfo letter(double grow = 0)
{
    platform::PrintInfo info;
    info.setPaperSize(QSizeF(612 + grow, 792 + grow));
    info.setLeftMargin(72);
    info.setRightMargin(36);
    return info;
}

// The view drawn four pixels to the point.
QImage drawn(JXPrintInfoPreviewView& view)
{
    QImage image(view.size() * 4, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(4);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view.drawRect(painter, QRectF(view.rect()));
    return image;
}

QColor at(const QImage& image, QPointF point)
{
    return image.pixelColor((point * 4).toPoint());
}

bool isUntouched(const QImage& image)
{
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
        }
    }
    return true;
}

class PrintInfoPreviewView : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        view.resize(700, 900);
        view.setDelegate(&pages);
        view.setPrintInfo(letter());
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    FakePages pages;
    JXPrintInfoPreviewView view;
};

} // namespace

TEST_F(PrintInfoPreviewView, NothingIsDrawnWithoutPagesOrWithoutAPaperSize)
{
    pages.count = 0;
    EXPECT_TRUE(isUntouched(drawn(view)));
    EXPECT_TRUE(view.lastPageRect().isEmpty());
    pages.count = 1;
    EXPECT_FALSE(isUntouched(drawn(view)));
    // A setup with a zero paper side would divide by zero: nothing is drawn either.
    for (const QSizeF paper : {QSizeF(0, 792), QSizeF(612, 0), QSizeF(0, 0)}) {
        platform::PrintInfo info = letter();
        info.setPaperSize(paper);
        view.setPrintInfo(info);
        EXPECT_TRUE(isUntouched(drawn(view))) << paper.width() << " x " << paper.height();
    }
}

TEST_F(PrintInfoPreviewView, CropMarksLie36PointsInsideThePaperAndTheTextAreaKeepsItsSize)
{
    const QImage plain = drawn(view);
    const QRectF page = view.lastPageRect();
    const QRectF plainText = view.lastTextAreaRect();
    const double plainScale = page.width() / 612;
    EXPECT_FALSE(view.hasPrinterMarks());

    // Marks on: the paper is 72 points larger, with 36 points of trim on every side.
    view.setPrintInfo(letter(72));
    view.setTrimInsets(QMarginsF(36, 36, 36, 36));
    ASSERT_TRUE(view.hasPrinterMarks());
    const QImage marked = drawn(view);
    const QRectF trimmedPage = view.lastPageRect();
    const double scale = trimmedPage.width() / 684;
    // The text area has the unmarked page's size in paper points.
    EXPECT_NEAR(view.lastTextAreaRect().width() / scale, plainText.width() / plainScale, 2);
    EXPECT_NEAR(view.lastTextAreaRect().height() / scale, plainText.height() / plainScale, 2);

    // The top left mark: a horizontal stroke at the trim's top edge, ending 3 mm before the trim's corner.
    const double trim = 36 * scale;
    const double gap = 8.504 * scale;
    const double length = 14.174 * scale;
    const QPointF markMiddle(trimmedPage.left() + trim - gap - length / 2, trimmedPage.top() + trim);
    EXPECT_LT(at(marked, markMiddle).lightness(), 245);
    EXPECT_EQ(at(plain, markMiddle).lightness(), 255);
    // Beside the mark and inside the gap the paper stays white.
    EXPECT_EQ(at(marked, markMiddle + QPointF(0, 6)).lightness(), 255);
    EXPECT_EQ(at(marked, QPointF(trimmedPage.left() + trim - gap / 2, trimmedPage.top() + trim)).lightness(), 255);
    // The vertical mark on the left trim edge, above the corner.
    EXPECT_LT(
        at(marked, QPointF(trimmedPage.left() + trim, trimmedPage.top() + trim - gap - length / 2)).lightness(), 245);
}

TEST_F(PrintInfoPreviewView, ThePaperLabelFallsBackToInchesLessTheTrim)
{
    struct Case {
        QString name;
        double grow;
        double trim;
        QString label;
    };
    const Case cases[] = {{QString(), 0, 0, QStringLiteral("8.5\" x 11\"")},
        {QStringLiteral("US Letter"), 0, 0, QStringLiteral("US Letter")},
        {QString(26, QLatin1Char('x')), 0, 0, QStringLiteral("8.5\" x 11\"")},
        {QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"), 0, 0, QStringLiteral("8.5\" x 11\"")},
        // US Letter less 36 points of trim on each side; and the larger marked paper less its trim.
        {QString(), 0, 36, QStringLiteral("7.5\" x 10\"")}, {QString(), 72, 36, QStringLiteral("8.5\" x 11\"")},
        // At most two fraction digits: 663.84 x 843.84 points.
        {QString(), 51.84, 0, QStringLiteral("9.22\" x 11.72\"")}};
    for (const Case& entry : cases) {
        platform::PrintInfo info = letter(entry.grow);
        info.setPaperName(entry.name);
        view.setPrintInfo(info);
        view.setTrimInsets(QMarginsF(entry.trim, entry.trim, entry.trim, entry.trim));
        EXPECT_EQ(view.paperLabel(), entry.label) << entry.name.toStdString() << " " << entry.grow;
    }
}

TEST_F(PrintInfoPreviewView, PagesStepWithTheArrowsAndVersoPagesSwapTheMarginsButNotTheTrim)
{
    // One page: no room for buttons.
    drawn(view);
    const double onePageWidth = view.lastPageRect().width();
    pages.count = 3;
    drawn(view);
    // Two or more pages leave 30 points on each side for the buttons.
    EXPECT_LT(view.lastPageRect().width(), onePageWidth);
    EXPECT_GE(view.lastPageRect().left(), 30);
    EXPECT_EQ(view.leftButtonRect(), QRectF(7, 442, 16, 16));
    EXPECT_EQ(view.rightButtonRect(), QRectF(677, 442, 16, 16));

    view.setCurrentPage(0);
    EXPECT_EQ(view.currentPage(), 1u);
    view.setCurrentPage(4);
    EXPECT_EQ(view.currentPage(), 1u);

    auto press = [this](QPointF point) {
        QMouseEvent down(QEvent::MouseButtonPress, point, point, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&view, &down);
    };
    auto release = [this](QPointF point) {
        QMouseEvent up(QEvent::MouseButtonRelease, point, point, Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&view, &up);
    };
    // The left button on page 1 does nothing.
    press(view.leftButtonRect().center());
    EXPECT_FALSE(view.leftButtonIsPressed());
    release(view.leftButtonRect().center());
    EXPECT_EQ(view.currentPage(), 1u);
    // Released away from the button, a pressed button still steps.
    press(view.rightButtonRect().center());
    EXPECT_TRUE(view.rightButtonIsPressed());
    release(QPointF(350, 450));
    EXPECT_EQ(view.currentPage(), 2u);
    press(view.rightButtonRect().center());
    release(view.rightButtonRect().center());
    EXPECT_EQ(view.currentPage(), 3u);
    // The last page: the right button does not press.
    press(view.rightButtonRect().center());
    EXPECT_FALSE(view.rightButtonIsPressed());
    press(view.leftButtonRect().center());
    release(view.leftButtonRect().center());
    EXPECT_EQ(view.currentPage(), 2u);

    // Page 2 is verso: 72 and 36 change sides; the trim (10 left, 50 right) stays where it is.
    view.setTrimInsets(QMarginsF(10, 0, 50, 0));
    view.setCurrentPage(1);
    drawn(view);
    const QRectF rectoPage = view.lastPageRect();
    const QRectF recto = view.lastTextAreaRect();
    const double scale = rectoPage.width() / 612;
    pages.versoPage = 2;
    view.setCurrentPage(2);
    drawn(view);
    const QRectF verso = view.lastTextAreaRect();
    EXPECT_NEAR(recto.left() - rectoPage.left(), std::round(72 * scale) + 10 * scale, 0.01);
    EXPECT_NEAR(verso.left() - rectoPage.left(), std::round(36 * scale) + 10 * scale, 0.01);
    EXPECT_NEAR(rectoPage.right() - verso.right(), std::round(72 * scale) + 50 * scale, 0.01);
}

TEST_F(PrintInfoPreviewView, AHeaderWiderThanTheTextAreaIsLeftOutWithItsDivider)
{
    view.setDrawsDividersForHeaders(true);
    auto darkPixelsInHeaderBand = [this] {
        const QImage image = drawn(view);
        const QRectF page = view.lastPageRect();
        const QRectF text = view.lastTextAreaRect();
        int dark = 0;
        // The band and the divider just under it.
        for (double y = page.top() + 1; y < text.top() + 3; y += 0.5) {
            for (double x = text.left(); x < text.right(); x += 0.5)
                dark += at(image, QPointF(x, y)).lightness() < 128;
        }
        return dark;
    };
    EXPECT_EQ(darkPixelsInHeaderBand(), 0);
    pages.leftHeader = QStringLiteral("Header");
    EXPECT_GT(darkPixelsInHeaderBand(), 0);
    pages.leftHeader = QString(200, QLatin1Char('W'));
    pages.headerSize = 30;
    EXPECT_EQ(darkPixelsInHeaderBand(), 0);
}

TEST_F(PrintInfoPreviewView, AFooterWithoutAMarginIsCentredInItsBandOnThePaper)
{
    // A footer a third of its band high or more would hang below the paper if its centred bottom were taken
    // for its top.
    pages.leftFooter = QStringLiteral("Footer");
    pages.footerSize = 40;
    const QImage image = drawn(view);
    const QRectF page = view.lastPageRect();
    const QRectF text = view.lastTextAreaRect();
    double top = page.bottom(), bottom = text.bottom();
    for (double y = text.bottom() + 1; y < page.bottom() + 8; y += 0.25) {
        for (double x = text.left(); x < text.right(); x += 1) {
            // Ink: opaque and dark (the shadow under the paper is neither).
            const QColor pixel = at(image, QPointF(x, y));
            if (pixel.alpha() > 200 && pixel.lightness() < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_LT(top, page.bottom());
    EXPECT_LT(bottom, page.bottom());
    // Centred: about as much room below the ink as above it, within the font's line spacing.
    EXPECT_NEAR(top - text.bottom(), page.bottom() - bottom, 40 * page.width() / 612 * 0.6);
}

TEST_F(PrintInfoPreviewView, ArrowsAreTintedWhiteOnADarkPalette)
{
    pages.count = 2;
    view.setCurrentPage(1);
    // The brightest inked pixel of the usable right arrow.
    auto brightestArrowPixel = [this] {
        const QImage image = drawn(view);
        int brightest = -1;
        const QRectF button = view.rightButtonRect();
        for (double y = button.top(); y < button.bottom(); y += 0.25) {
            for (double x = button.left(); x < button.right(); x += 0.25) {
                const QColor pixel = at(image, QPointF(x, y));
                if (pixel.alpha() > 40)
                    brightest = std::max(brightest, pixel.lightness());
            }
        }
        return brightest;
    };
    EXPECT_GE(brightestArrowPixel(), 0);
    EXPECT_LT(brightestArrowPixel(), 200);
    QPalette dark = view.palette();
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    view.setPalette(dark);
    EXPECT_GT(brightestArrowPixel(), 240);
}

TEST(PrintInfoPreviewViewText, FontsAreScaledAndRunsWithoutAFontTakeTheUsersFont)
{
    platform::MutableAttributedString text(QStringLiteral("ab"));
    text.addAttribute(platform::FontAttributeName, QVariant::fromValue(platform::FontManager::userFont(20)), {0, 1});
    const platform::AttributedString scaled = JXPrintInfoPreviewView::attributedString_withFontScaledBy(text, 0.5);
    EXPECT_DOUBLE_EQ(scaled.attributesAtIndex(0).value(platform::FontAttributeName).value<QFont>().pointSizeF(), 10);
    EXPECT_DOUBLE_EQ(scaled.attributesAtIndex(1).value(platform::FontAttributeName).value<QFont>().pointSizeF(),
        platform::FontManager::userFont().pointSizeF() * 0.5);
    // Never below one point.
    const platform::AttributedString tiny = JXPrintInfoPreviewView::attributedString_withFontScaledBy(text, 0.001);
    EXPECT_DOUBLE_EQ(tiny.attributesAtIndex(0).value(platform::FontAttributeName).value<QFont>().pointSizeF(), 1);
}
