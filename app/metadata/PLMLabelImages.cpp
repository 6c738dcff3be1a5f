// The label chips and tinted backgrounds of PLMLabelAndStatusModel.
#include "app/metadata/PLMLabelAndStatusModel.h"

#include "framework/foundation/PLMAppearance.h"
#include "app/metadata/PLMApplicationImages.h"

#include "platform/foundation/UserDefaults.h"

// The chip needs both a valid colour and a tag other than -1. A map lacking the tag entry reads as
// tag 0, so a colour alone still gives a chip.
platform::Image PLMLabelAndStatusModel::iconForLabel_imageSize_borderSize_stroke_view(
    const QVariantMap& label, QSizeF imageSize, QSizeF borderSize, bool stroke, const QWidget* view)
{
    const QColor color = label.value(PLMLabelColor).value<QColor>();
    if (!color.isValid() || label.value(PLMLabelTag).toLongLong() == -1)
        return PLMApplicationImages::imageNamed(QStringLiteral("no-label"));
    // A 16 x 16 image with a 2 x 2 border gives a 12 x 12 circle at (2, 2).
    const QRectF circle(borderSize.width(), borderSize.height(), imageSize.width() - 2 * borderSize.width(),
        imageSize.height() - 2 * borderSize.height());
    // On a dark background the outline would read as a dark halo.
    const bool outlined = stroke && !PLMAppearance::isDarkAppearance(view);
    // The chip's artwork (a disc of 12 in 16 points) filled with the label's colour; a plain disc without it.
    const platform::Image chip = platform::Image::imageNamed(QStringLiteral("LabelChipTemplate"));
    return PLMApplicationImages::drawnImage(imageSize, [&](QPainter& painter) {
        if (chip.isNull()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(circle);
        } else {
            // The artwork's disc fills 12 of its 16 points, so the target grows by a sixth of the
            // circle on each side. For a circle of 12 that is 2, and the artwork covers 0 to 16
            // while its disc lands on the circle.
            const QSizeF margin(circle.width() / 6, circle.height() / 6);
            chip.draw(painter, circle.adjusted(-margin.width(), -margin.height(), margin.width(), margin.height()));
            // SourceIn keeps the coverage already painted and replaces its colour, so filling the
            // whole image tints only the chip. SourceOver has to be restored before the outline,
            // or the translucent black would replace the disc's colour instead of darkening it.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(QRectF(QPointF(0, 0), imageSize), color);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        if (outlined) {
            painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.2f), 1));
            painter.setBrush(Qt::NoBrush);
            // The pen is 1 wide and centred on its path, so the half-point inset keeps the stroke
            // inside the circle: a path from 2.5 to 13.5 covers 2 to 14.
            painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    });
}

platform::Image PLMLabelAndStatusModel::iconForLabel(const QVariantMap& label)
{
    return iconForLabel_imageSize_borderSize_stroke_view(label, QSizeF(16, 16), QSizeF(2, 2), true, nullptr);
}

platform::Image PLMLabelAndStatusModel::iconForLabelAtIndex(qsizetype index) const
{
    return iconForLabel(m_labelList.at(index).toMap());
}

platform::Image PLMLabelAndStatusModel::iconForLabelAtIndex_inView(qsizetype index, const QWidget* view) const
{
    return iconForLabel_imageSize_borderSize_stroke_view(
        m_labelList.at(index).toMap(), QSizeF(16, 16), QSizeF(2, 2), true, view);
}

platform::Image PLMLabelAndStatusModel::blankLabelImage()
{
    static const platform::Image blank = PLMApplicationImages::drawnImage(QSizeF(16, 16), [](QPainter&) {});
    return blank;
}

QColor PLMLabelAndStatusModel::tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(
    const PLMBinderDocument* item, const QColor& backgroundColor, const QWidget* view, bool allowNil) const
{
    if (!item || item->label() == -1)
        return allowNil ? QColor() : backgroundColor;
    // An unknown tag gives the position of the no-entry, but an empty list gives 0, which the size
    // check must catch before at() is called.
    const qsizetype index = labelIndexForTag(item->label());
    if (index >= m_labelList.size())
        return backgroundColor;
    // An entry without a colour gives an invalid QColor, and toRgb leaves it invalid for the check
    // below.
    const QColor label = m_labelList.at(index).toMap().value(PLMLabelColor).value<QColor>().toRgb();
    if (!label.isValid())
        return backgroundColor;
    const bool dark = PLMAppearance::isDarkAppearance(view);
    const double base = dark ? 0.0 : 1.0;
    const double share
        = PLMAppearance::doubleForKey(platform::UserDefaults::standard(), PLMLabelTintOpacity, dark, 0.5);
    // With a share of 0.5, a component of 0.2 becomes 0.6 on white and 0.1 on black. The
    // background passed in takes no part in the blend, and the result is opaque whatever the
    // label's alpha.
    const auto blend = [&](double component) { return float((1 - share) * base + share * component); };
    return QColor::fromRgbF(blend(label.redF()), blend(label.greenF()), blend(label.blueF()));
}

QColor PLMLabelAndStatusModel::tintedLabelColorForBinderDocument_backgroundColorType_view(
    const PLMBinderDocument* item, BackgroundColorType type, const QWidget* view) const
{
    const QString key = type == IndexCardBackground ? PLMIndexCardsBackgroundColor : PLMOutlinerBackgroundColor;
    // The same view decides the appearance here and in the blend, so the background and the tint
    // match.
    const QColor background
        = PLMAppearance::colorForKey(platform::UserDefaults::standard(), key, PLMAppearance::isDarkAppearance(view));
    return tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(item, background, view, false);
}

QColor PLMLabelAndStatusModel::tintedLabelColorForBinderDocument_backgroundColorType(
    const PLMBinderDocument* item, BackgroundColorType type) const
{
    return tintedLabelColorForBinderDocument_backgroundColorType_view(item, type, nullptr);
}
