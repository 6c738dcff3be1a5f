/*
 * Shares the width of a filter row out among three columns of two controls, from the right column
 * to the left, on each resize. A control that isn't set or has been destroyed is skipped.
 */
#include "PLMFilteringControlsHolder.h"

#include <algorithm>
#include <optional>

PLMFilteringControlsHolder::PLMFilteringControlsHolder(QWidget* parent)
    : QWidget(parent)
{
}

PLMFilteringControlsHolder::ControlWidths PLMFilteringControlsHolder::controlWidthsForWidth(int width)
{
    // At 600 the columns reach their caps: 100, 250 and 200. At 400 the third gets 400 - 214 =
    // 186, the second 400 - (186 + 99) = 115 and the first 400 - (186 + 115 + 14) = 85.
    const int third = std::min(200, width - 214);
    const int second = std::min(250, width - (third + 85 + 14));
    const int first = std::min(100, width - (third + second + 14));
    return {first, second, third};
}

void PLMFilteringControlsHolder::layoutFilterControls()
{
    const ControlWidths widths = controlWidthsForWidth(width());
    const auto place = [](QWidget* control, std::optional<int> x, int controlWidth) {
        if (control)
            control->setGeometry(x.value_or(control->x()), control->y(), controlWidth, control->height());
    };
    place(m_filterCheckbox, std::nullopt, widths.first);
    place(m_filterPopUp, std::nullopt, widths.first);
    place(m_placementPopUp, widths.first + 7, widths.second);
    place(m_itemMetaDataPopUp, widths.first + 7, widths.second);
    place(m_includedPopUp, widths.first + 9 + widths.second, widths.third);
    place(m_labelStatusPopUp, widths.first + 9 + widths.second, widths.third);
}

void PLMFilteringControlsHolder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutFilterControls();
}
