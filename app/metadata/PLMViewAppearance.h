#pragma once

#include "app/PlumenerExport.h"

#include <QPalette>

class QWidget;

// A view's own light or dark look, whatever the application shows: the toolkit has no appearance of a view,
// so the look is a palette given to the view (and its children). The dark one is derived from the
// application's palette (its own when the application is dark), the light one likewise; both keep the
// application's highlight and link colours.
namespace PLMViewAppearance {

enum class Appearance { Inherited, Light, Dark };

PLM_EXPORT QPalette lightPalette();
PLM_EXPORT QPalette darkPalette();

// Gives the view the look; Inherited goes back to the parent's. A valid background becomes the palette's base
// and window, so a list keeps the colour it was given.
PLM_EXPORT void setAppearance(QWidget* view, Appearance appearance, const QColor& background = QColor());
// What setAppearance last gave the view; Inherited when never.
PLM_EXPORT Appearance appearance(const QWidget* view);
// Whether the view shows the dark look: its own when it has one, else its window's palette.
PLM_EXPORT bool showsDarkAppearance(const QWidget* view);

} // namespace PLMViewAppearance
