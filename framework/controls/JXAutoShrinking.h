#pragma once

#include "framework/AppKitExport.h"

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

// Titles and texts that shrink their fonts one point at a time until they fit, for translated interfaces:
// in the development language (English) nothing ever changes. Fonts only get smaller, and never below 9
// points.
namespace JXAutoShrinking {

// Whether the program runs in its development language; tests replace the answer (nullptr restores it).
JX_EXPORT bool isUsingDevelopmentLanguage();
JX_EXPORT void setDevelopmentLanguageTest(std::function<bool()> test);

// The common step: the font made one point smaller while the text does not fit, stopping at 9 points or
// less; nullopt when nothing is to change (an empty text, the development language, or a text that fits).
JX_EXPORT std::optional<QFont> shrunkFont(
    const QString& text, const QFont& font, const std::function<bool(const QFont&)>& fits);

// The width Qt draws a control's title with at the font (a doubled "&" counts once).
JX_EXPORT double titleWidth(const QString& controlText, const QFont& font);

} // namespace JXAutoShrinking

// The shrinking of a button's title (an extension of the platform's button cell).
namespace JXButtonCellAutoShrinking {

// Fits the receiver's title into the width of the cell's title rectangle for the view's bounds (0 without a
// cell; empty bounds without a view), setting the smaller font on the receiver when it had to shrink.
JX_EXPORT void jxAutoShrinkTextForCell_inView(QAbstractButton& receiver, QAbstractButton* cell, QWidget* view);
// The width of the button's title rectangle (the bounds less the bezel, the indicator and the margins) when
// the button has the bounds.
JX_EXPORT double titleRectWidth(QAbstractButton& button, const QRect& bounds);

} // namespace JXButtonCellAutoShrinking

// The fitting rule of the font-shrinking cells: the size from the base size down to (not below) the minimum
// at which the text's width is at most the available width; the last size tried when none fits, which is
// the minimum itself for whole-point sizes (never measured). The base size when the minimum is not below it.
JX_EXPORT double JXFittedFontSize(
    double baseSize, double minSize, double availableWidth, const std::function<double(double size)>& widthAtSize);
