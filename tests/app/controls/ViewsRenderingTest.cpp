// Offscreen renders of the header, background and divider views in the light and the dark appearance,
// compared with a small reference picture kept in the tests' data (made once with
// PLM_WRITE_DRAWING_REFERENCE set, and looked at). The palettes are fixed here, so the desktop's theme does
// not matter; antialiasing may differ in the last bits, hence the tolerance.

#include "app/controls/JXBasicHeaderView.h"
#include "app/controls/PLMBorderedMessageView.h"
#include "app/controls/PLMBorderedWhiteSegmentedTabHolderView.h"
#include "app/controls/PLMDividers.h"
#include "app/controls/PLMFilteringHeaderView.h"
#include "app/controls/PLMHeaderBackgroundView.h"
#include "app/controls/PLMWhiteHeaderView.h"
#include "support/ExternalTool.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The Window colour has to stay opaque. viewsScene() also paints it behind each row, because the
// views are rendered without their window background.
QPalette fixedPalette(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(0x32, 0x32, 0x32) : QColor(0xec, 0xec, 0xec));
    palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    palette.setColor(QPalette::Base, dark ? QColor(0x1e, 0x1e, 0x1e) : Qt::white);
    palette.setColor(QPalette::Text, dark ? Qt::white : Qt::black);
    return palette;
}

// The application's palette for the duration of a test.
class ApplicationPaletteScope {
public:
    // The initialiser list copies the current palette before the body replaces it. The destructor
    // puts the copy back, so a test that leaves early through a failed ASSERT restores it too.
    explicit ApplicationPaletteScope(const QPalette& palette)
        : m_saved(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPaletteScope() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

QImage renderView(QWidget& view, QSize size)
{
    view.resize(size);
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage starts with undefined pixels, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    // Leaving out DrawWindowBackground keeps the window background out of the image. Pixels the
    // view does not paint keep alpha 0, which allTransparent() and the alpha checks depend on.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// One row per view, a light column and a dark column.
QImage viewsScene()
{
    constexpr int width = 120;
    constexpr int rowHeight = 24;
    // Called once per column, so each appearance gets fresh widgets in the same order and sizes.
    // Adding or moving an entry shifts the rows below it, and the reference picture then has to be
    // written again.
    const auto views = [] {
        std::vector<std::pair<std::unique_ptr<QWidget>, QSize>> list;
        list.emplace_back(std::make_unique<PLMWhiteHeaderView>(), QSize(width, rowHeight));
        list.emplace_back(std::make_unique<PLMWhiteFooterView>(), QSize(width, rowHeight));
        list.emplace_back(std::make_unique<JXBasicHeaderView>(), QSize(width, rowHeight));
        for (unsigned style : {0u, 1u, 3u}) {
            auto background = std::make_unique<PLMHeaderBackgroundView>();
            background->setBackgroundStyle(style);
            list.emplace_back(std::move(background), QSize(width, rowHeight));
        }
        list.emplace_back(std::make_unique<PLMFilteringHeaderView>(), QSize(width, rowHeight));
        list.emplace_back(std::make_unique<PLMLightGrayBackgroundView>(), QSize(width, rowHeight));
        auto message = std::make_unique<PLMBorderedMessageView>();
        message->setShowsMessage(true);
        list.emplace_back(std::move(message), QSize(width, rowHeight));
        auto holder = std::make_unique<PLMBorderedWhiteSegmentedTabHolderView>();
        // The holder owns the tabs as their parent, so the raw pointer needs no delete. They cover
        // x 40 to 79 of the 120 pixel row, which leaves equal space on both sides.
        auto* tabs = new QWidget(holder.get());
        tabs->setGeometry(40, 2, 40, 12);
        holder->setSegmentedControl(tabs);
        list.emplace_back(std::move(holder), QSize(width, rowHeight));
        list.emplace_back(std::make_unique<PLMLightDivider>(), QSize(width, 4));
        list.emplace_back(std::make_unique<PLMHeaderDivider>(), QSize(width, 4));
        list.emplace_back(std::make_unique<PLMFooterDivider>(), QSize(width, 4));
        return list;
    };
    auto light = views();
    auto dark = views();
    // Ten rows of 24 and three of 4, each with a 2 pixel gap, give 260 + 18 = 278. With two
    // columns and the 6 pixel gap the scene is 246 by 278.
    int height = 0;
    for (const auto& [view, size] : light)
        height += size.height() + 2;
    QImage scene(2 * width + 6, height, QImage::Format_ARGB32);
    scene.fill(QColor(0x80, 0x40, 0x80));
    QPainter painter(&scene);
    for (int column = 0; column < 2; ++column) {
        const bool isDark = column == 1;
        // The palette is set for the application here and on each view below, so drawing code sees
        // the same colours whichever of the two it reads.
        const ApplicationPaletteScope scope(fixedPalette(isDark));
        int y = 0;
        // Both operands are lvalues of one type, so the loop refers to the chosen vector itself. A
        // copy would not compile, as unique_ptr can only be moved.
        for (const auto& [view, size] : isDark ? dark : light) {
            view->setPalette(fixedPalette(isDark));
            const QImage row = renderView(*view, size);
            // The row is transparent where the view paints nothing. Without this fill the scene's
            // filler colour would show through there.
            painter.fillRect(
                QRect(QPoint(column * (width + 6), y), size), fixedPalette(isDark).color(QPalette::Window));
            painter.drawImage(column * (width + 6), y, row);
            y += size.height() + 2;
        }
    }
    return scene;
}

bool allTransparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

TEST(ViewsRendering, HeaderBackgroundAndDividerViewsMatchTheReference)
{
    const QImage scene = viewsScene();
    const QString referencePath
        = qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/drawing/header-background-divider-views.png");
    if (qEnvironmentVariableIsSet("PLM_WRITE_DRAWING_REFERENCE")) {
        ASSERT_TRUE(scene.save(referencePath));
        SKIP_OR_FAIL_IN_CI() << "reference written to " << referencePath.toStdString();
    }
    // A missing or unreadable file gives a null image of size 0 by 0. The size check then stops
    // the test before pixels are read out of range.
    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(reference.size(), scene.size());
    int differing = 0;
    for (int y = 0; y < scene.height(); ++y) {
        for (int x = 0; x < scene.width(); ++x) {
            const QRgb a = scene.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            // A channel may be off by 3; from 4 on the pixel counts as differing, once, however
            // many channels are off. Alpha is not compared.
            if (std::abs(qRed(a) - qRed(b)) > 3 || std::abs(qGreen(a) - qGreen(b)) > 3
                || std::abs(qBlue(a) - qBlue(b)) > 3)
                ++differing;
        }
    }
    // Integer division: 246 * 278 = 68388 pixels, so up to 341 of them may differ, about half a
    // percent.
    EXPECT_LE(differing, scene.width() * scene.height() / 200);
}

TEST(ViewsRendering, HoldersAndMessageBarsDrawOnlyWhatTheyHold)
{
    const ApplicationPaletteScope scope(fixedPalette(false));
    PLMBorderedWhiteSegmentedTabHolderView holder;
    EXPECT_TRUE(allTransparent(renderView(holder, QSize(80, 30))));

    PLMBorderedMessageView message;
    const QImage topLineOnly = renderView(message, QSize(80, 30));
    // QColor built from a QRgb ignores the alpha value, so this compares the colour alone.
    // Transparency is checked separately with qAlpha().
    EXPECT_EQ(QColor(topLineOnly.pixel(40, 0)).rgb(), QColor::fromRgbF(0.85f, 0.85f, 0.85f).rgb());
    EXPECT_EQ(qAlpha(topLineOnly.pixel(40, 15)), 0);
    message.setShowsMessage(true);
    const QImage field = renderView(message, QSize(80, 30));
    EXPECT_EQ(QColor(field.pixel(40, 15)).rgb(), QColor::fromRgbF(1.0f, 0.96f, 0.64f).rgb());
    // In a view 30 pixels high the field reaches y 28 and leaves the last row, y 29, unpainted.
    EXPECT_EQ(qAlpha(field.pixel(40, 28)), 255);
    EXPECT_EQ(qAlpha(field.pixel(40, 29)), 0);
}
