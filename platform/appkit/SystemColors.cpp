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

} // namespace platform
