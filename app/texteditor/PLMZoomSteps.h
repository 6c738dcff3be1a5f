#pragma once

#include "app/PlumenerExport.h"

#include <QtGlobal>
#include <functional>
#include <optional>

class QDialog;
class QObject;
class QSpinBox;
class QWidget;

// The zoom steps every zoomable text walks through (0.5 to 8.0), compared in whole percent so that a factor
// a hair off a step (1.004) counts as that step.
namespace PLMZoomSteps {
inline constexpr double steps[] = {0.5, 0.75, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 3.0, 4.0, 6.0, 8.0};
inline constexpr double smallest = 0.5;
inline constexpr double largest = 8.0;
// The factor one step up or down; none beyond the last step.
PLM_EXPORT std::optional<double> stepIn(double factor);
PLM_EXPORT std::optional<double> stepOut(double factor);
// A percentage the user typed, as a factor between 1 % and 1000 %.
PLM_EXPORT double factorForCustomPercent(long long percent);
// round(factor x 100), halves away from zero.
PLM_EXPORT long long roundedPercent(double factor);

// The sheet that asks for a zoom percentage: its field, Cancel (tag 0) and OK (tag 1, the default button). A
// click hands the button to `buttonClicked`; Escape hides the sheet without a change.
struct CustomZoomSheet {
    QDialog* sheet;
    QSpinBox* field;
};
PLM_EXPORT CustomZoomSheet makeCustomZoomSheet(const std::function<void(QObject*)>& buttonClicked);
// Shows the sheet with the factor's percentage in its field, window-modal over the window when one is given.
PLM_EXPORT void openCustomZoomSheet(QDialog& sheet, QSpinBox& field, double factor, QWidget* window);
// The return code a click hands on: the button's tag; anything else (Return in the field) is OK.
PLM_EXPORT int returnCodeOfCustomZoomSheetSender(QObject* sender);
// Hides the sheet; the factor typed when the code is OK (1), none for Cancel.
PLM_EXPORT std::optional<double> closeCustomZoomSheet(QDialog& sheet, const QSpinBox& field, int returnCode);

// The tag a sender carries: a pop-up's chosen item, an action's data, else its "tag" property.
PLM_EXPORT qint64 tagOfSender(QObject* sender);
} // namespace PLMZoomSteps
