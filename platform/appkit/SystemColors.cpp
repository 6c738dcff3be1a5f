#include "platform/appkit/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QColor controlAccentColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight).toRgb();
}

QColor alternateSelectedControlColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight).toRgb();
}

QColor textColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Text).toRgb();
}

namespace systemcolors {

QColor windowTextAtOpacity(const QPalette& palette, double opacity)
{
    QColor color = palette.color(QPalette::Active, QPalette::WindowText).toRgb();
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace systemcolors

QColor labelColor(const QPalette& palette)
{
    return systemcolors::windowTextAtOpacity(palette, 1.0);
}

QColor labelColor()
{
    return labelColor(QGuiApplication::palette());
}

QColor secondaryLabelColor(const QPalette& palette)
{
    return systemcolors::windowTextAtOpacity(palette, 0.55);
}

QColor tertiaryLabelColor(const QPalette& palette)
{
    return systemcolors::windowTextAtOpacity(palette, 0.26);
}

QColor tertiaryLabelColor()
{
    return tertiaryLabelColor(QGuiApplication::palette());
}

QColor quaternaryLabelColor(const QPalette& palette)
{
    return systemcolors::windowTextAtOpacity(palette, 0.1);
}

QColor windowBackgroundColor(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Window).toRgb();
}

QColor controlBackgroundColor(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Base).toRgb();
}

} // namespace platform
