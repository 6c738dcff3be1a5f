// The swatch picker: the user's colour-panel swatches in rows of twelve.

#include "JXSwatchColorPickerView.h"

#include "framework/controls/JXColorPickerView.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorPanelAdditions.h"

#include <QPainter>

JXSwatchColorPickerViewDelegate::~JXSwatchColorPickerViewDelegate() = default;

std::optional<bool> JXSwatchColorPickerViewDelegate::swatchColorPickerView_didPickColor(
    JXSwatchColorPickerView&, const QColor&)
{
    // The same answer as having no delegate at all, see tellDelegateOfPick.
    return std::nullopt;
}

namespace jxswatchcolorpickerview {

qsizetype rowsFor(qsizetype swatches)
{
    // Rounds up to whole rows: 0 swatches give 0 rows, 12 give 1 and 13 give 2.
    return (swatches + 11) / 12;
}

} // namespace jxswatchcolorpickerview

using namespace jxswatchcolorpickerview;

JXSwatchColorPickerView::JXSwatchColorPickerView(QWidget* parent)
    : JXColorChipPickerView(parent)
{
    setObjectName(QStringLiteral("JXSwatchColorPickerView"));
    setUpColorPickerView();
}

JXSwatchColorPickerView::JXSwatchColorPickerView(const QRectF& frame, QWidget* parent)
    : JXSwatchColorPickerView(parent)
{
    setGeometry(frame.toRect());
}

QRectF JXSwatchColorPickerView::defaultFrame()
{
    const qsizetype swatches = JXColorPanelAdditions::userSwatchColors().value_or(QList<QColor>()).size();
    if (swatches == 0)
        return QRectF();
    // Thirteen swatches make two rows and a frame of 163 x 33.
    return QRectF(0, 0, 163, double(rowsFor(swatches)) * 13 + 7);
}

QRectF JXSwatchColorPickerView::gridFrame() const
{
    // Slots are added in whole rows, so the division is exact: 24 slots give a height of 27. The
    // grid starts one point outside the first chip, which leaves a line around the chips.
    return QRectF(3, 3, 157, double(colorChipRects().count / 12) * 13 + 1);
}

void JXSwatchColorPickerView::setUpColorPickerView()
{
    m_swatchColors = JXColorPanelAdditions::userSwatchColors().value_or(QList<QColor>());
    // Emptied first, so that setting up again does not add a second set of slots.
    emptyChipRects();
    const qsizetype slots = rowsFor(m_swatchColors.size()) * 12;
    for (qsizetype index = 0; index < slots; ++index)
        addChipRect(QRectF(4 + 13 * double(index % 12), 4 + 13 * double(index / 12), 12, 12));
    setSelectedIndex(-1);
    setSelectedColor(QColor());
    setTag(0);
    removeTrackingRects();
    // Setting up also forgets the delegate, so it has to be set afterwards, and again after each
    // further set-up.
    m_delegate = nullptr;
}

bool JXSwatchColorPickerView::holdsSlotsForEverySwatch() const
{
    // setSwatchColors can bring in more colours than there are slots. Hit testing and tracking
    // then stay off, as they would index past the slot array.
    return !m_swatchColors.isEmpty() && colorChipRects().count >= quint64(m_swatchColors.size());
}

qsizetype JXSwatchColorPickerView::indexOfColorChipAtPoint(QPointF point) const
{
    if (!holdsSlotsForEverySwatch())
        return -1;
    // Only the filled slots are chips.
    return indexOfGrownChipAtPoint(point, m_swatchColors.size());
}

void JXSwatchColorPickerView::updateSelectedColor()
{
    // value() gives an invalid colour for an index past the end, as after a switch to a shorter
    // list.
    setSelectedColor(selectedIndex() >= 0 ? m_swatchColors.value(selectedIndex()) : QColor());
}

void JXSwatchColorPickerView::addTrackingRects()
{
    if (!holdsSlotsForEverySwatch())
        return;
    const JXRectArray& rects = colorChipRects();
    // Half a point more on each side makes neighbours meet: the first chip's 4..16 becomes
    // 3.5..16.5, where the next begins. The empty slots get no rectangle of their own.
    for (qsizetype index = 0; index < m_swatchColors.size(); ++index)
        appendTrackingRectTag(addTrackingRect(rects.array[index].adjusted(-0.5, -0.5, 0.5, 0.5)));
    setGridTrackingTag(addTrackingRect(gridFrame()));
}

QColor JXSwatchColorPickerView::colorForPickAtIndex(qsizetype index) const
{
    return m_swatchColors.value(index);
}

std::optional<bool> JXSwatchColorPickerView::tellDelegateOfPick(const QColor& color)
{
    if (!m_delegate)
        return std::nullopt;
    return m_delegate->swatchColorPickerView_didPickColor(*this, color);
}

void JXSwatchColorPickerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const JXRectArray& rects = colorChipRects();
    if (rects.count > 0)
        JXFillColorPickerBackdrop(painter, gridFrame());
    const qsizetype swatches = m_swatchColors.size();
    painter.setRenderHint(QPainter::Antialiasing);
    for (quint64 slot = 0; slot < rects.count; ++slot) {
        const QRectF rect = rects.array[slot];
        // Slots past the last swatch fill up the row and are drawn white with a faint cross.
        const bool filled = qsizetype(slot) < swatches;
        painter.fillRect(rect, filled ? m_swatchColors.at(qsizetype(slot)) : QColor(Qt::white));
        if (!filled) {
            const QRectF cross = rect.adjusted(1, 1, -1, -1);
            painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.2f), 1));
            painter.drawLine(cross.bottomLeft(), cross.topRight());
            painter.drawLine(cross.topLeft(), cross.bottomRight());
        }
    }
    const qsizetype selected = selectedIndex();
    // Checked against both the colours and the slots, since the colours can be replaced without
    // the slots following. Painted after the loop so that the enlarged chip covers its neighbours.
    if (selected >= 0 && selected < swatches && quint64(selected) < rects.count) {
        const QColor& color = m_swatchColors.at(selected);
        // The 12-point chip grows to 20, of which the inner 16 show the colour and a 2-point frame
        // contrasts with it.
        const QRectF outer = rects.array[selected].adjusted(-4, -4, 4, 4);
        painter.fillRect(outer, JXColorAdditions::contrastingLabelColor(color));
        painter.fillRect(outer.adjusted(2, 2, -2, -2), color);
    }
}
