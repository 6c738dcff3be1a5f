/*
 * Answers whether a view or the application is dark, and makes the greys and the line colour that
 * dividers and bars paint with.
 */
#include "PLMControlColors.h"

#include "framework/foundation/PLMAppearance.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QApplication>
#include <QWidget>

namespace PLMControlColors {

QPalette paletteOf(const QWidget* view)
{
    // A null view is allowed: the colours then resolve against the application's palette.
    return view ? view->palette() : QApplication::palette();
}

bool viewIsDark(const QWidget* view)
{
    return PLMAppearance::isDarkAppearance(view);
}

bool applicationIsDark()
{
    return JXApplicationAdditions::usesDarkMode();
}

QColor white(double level, double alpha)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}

QColor frameLineColor(const QWidget* view)
{
    return viewIsDark(view) ? platform::tertiaryLabelColor(paletteOf(view)) : white(0.85);
}

} // namespace PLMControlColors
