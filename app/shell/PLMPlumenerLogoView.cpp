/*
 * Computes where the logo goes, loads it, and paints it faintly behind panel content. The plain
 * and the rounded view each hold their own image and share one drawing routine, differing in
 * background shape and in opacity. The rounded panel wraps the rounded view and gives it a shadow.
 */
#include "app/shell/PLMPlumenerLogoView.h"

#include "app/controls/PLMControlColors.h"
#include "platform/foundation/ResourceBundle.h"

#include <QGraphicsDropShadowEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace PLMLogoDrawing {

QRectF logoRectForViewSize_imageSize(QSizeF viewSize, QSizeF imageSize)
{
    // Guards the division by the image's width below; an empty rectangle is returned instead.
    if (imageSize.width() <= 0 || imageSize.height() <= 0)
        return {};
    double width = std::round(viewSize.width() * 0.8);
    double height = width * imageSize.height() / imageSize.width();
    const double tallest = std::round(viewSize.height() * 1.25);
    // For a 500 by 400 view and a 200 by 100 image, 400 by 200 grows to 1000 by 500, placed at
    // (-250, -50). The logo may thus reach beyond the view on every side.
    if (tallest > height) {
        width = width * tallest / height;
        height = tallest;
    }
    const double x = std::round((viewSize.width() - width) / 2);
    const double y = std::round((viewSize.height() - height) / 2);
    return {x, y, width, height};
}

QImage defaultLogoImage()
{
    const QString path = platform::ResourceBundle::mainBundle().pathForImageResource(QStringLiteral("Plum_S_Logo"));
    return path.isEmpty() ? QImage() : QImage(path);
}

} // namespace PLMLogoDrawing

namespace plmlogoviews {

void drawLogo(QPainter& painter, const QWidget& view, const QImage& logo, double opacity)
{
    if (logo.isNull())
        return;
    const QRectF target = PLMLogoDrawing::logoRectForViewSize_imageSize(view.size(), logo.size());
    // Saving and restoring keeps the opacity and the smoothing from affecting what the caller
    // paints next.
    painter.save();
    painter.setOpacity(opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, logo);
    painter.restore();
}

} // namespace plmlogoviews

PLMPlumenerLogoView::PLMPlumenerLogoView(QWidget* parent)
    : QWidget(parent)
    , m_logoImage(PLMLogoDrawing::defaultLogoImage())
{
}

// A null image is allowed and leaves just the background.
void PLMPlumenerLogoView::setLogoImage(const QImage& image)
{
    m_logoImage = image;
    update();
}

void PLMPlumenerLogoView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const bool dark = PLMControlColors::viewIsDark(this);
    painter.fillRect(event->rect().intersected(rect()), dark ? QColor::fromRgbF(0.1, 0.1, 0.1) : QColor(Qt::white));
    // The logo is drawn much more strongly on the dark background than on white, where 0.05 leaves
    // only a hint of it.
    plmlogoviews::drawLogo(painter, *this, m_logoImage, dark ? 0.7 : 0.05);
}

PLMRoundedLogoContentView::PLMRoundedLogoContentView(QWidget* parent)
    : QWidget(parent)
    , m_logoImage(PLMLogoDrawing::defaultLogoImage())
{
}

void PLMRoundedLogoContentView::setLogoImage(const QImage& image)
{
    m_logoImage = image;
    update();
}

void PLMRoundedLogoContentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = PLMControlColors::viewIsDark(this);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(rounded, dark ? QColor::fromRgbF(0.1, 0.1, 0.1) : QColor::fromRgbF(0.98, 0.98, 0.98));
    // Needed because the logo can be larger than the view: without the clip it would paint into
    // the rounded corners. The clip stays in force inside drawLogo, whose save and restore do not
    // remove it.
    painter.setClipPath(rounded);
    plmlogoviews::drawLogo(painter, *this, m_logoImage, dark ? 0.7 : 0.03);
}

PLMRoundedLogoPanel::PLMRoundedLogoPanel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_contentView(new PLMRoundedLogoContentView(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    // The margin leaves space inside the window for the shadow, which cannot be drawn beyond the
    // window's edge.
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_contentView);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    // The view takes ownership of the effect, which then applies to everything the view paints.
    m_contentView->setGraphicsEffect(shadow);
}
