#pragma once

#include <QColor>
#include <QVariant>

// Colours as the layout manager's drawing reads them from attributes and changes their opacity.
namespace jxlayoutcolorvalues {

// The colour an attribute value holds; invalid for anything else.
inline QColor colorOf(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor();
}

// The colour with the given opacity; no colour stays none.
inline QColor withAlpha(QColor color, double alpha)
{
    if (color.isValid())
        color.setAlphaF(float(alpha));
    return color;
}

} // namespace jxlayoutcolorvalues
