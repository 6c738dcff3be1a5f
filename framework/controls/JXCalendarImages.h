#pragma once

#include "framework/AppKitExport.h"

#include <QPixmap>

// The calendar icons of date fields and cells, drawn in code: a page with a red binding strip and a grid of
// days, 16 points ("DatePicker") or 12 points ("DatePickerSmall"), sharp at the screen's scale.
namespace JXCalendarImages {

JX_EXPORT QPixmap calendarImage(bool small, qreal devicePixelRatio = 1.0);
JX_EXPORT QSize calendarImageSize(bool small);

} // namespace JXCalendarImages
