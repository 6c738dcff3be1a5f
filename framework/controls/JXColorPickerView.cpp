// The palette colour picker: the fixed palette, its layout, drawing and hit tests.

#include "JXColorPickerView.h"

#include "framework/foundation/JXColorAdditions.h"

#include <QLinearGradient>
#include <QPainter>

JXColorPickerViewDelegate::~JXColorPickerViewDelegate() = default;

std::optional<bool> JXColorPickerViewDelegate::colorPickerView_didPickColor(JXColorPickerView&, const QColor&)
{
    return std::nullopt;
}

namespace jxcolorpickerview {

QColor rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), 1.0f);
}

QColor grey(double white)
{
    return rgb(white, white, white);
}

QList<QColor> makePalette()
{
    static const double hues[9][12][3] = {
        {{0.0, 0.216, 0.294}, {0.0, 0.114, 0.337}, {0.067, 0.035, 0.22}, {0.188, 0.047, 0.235}, {0.235, 0.027, 0.09},
            {0.373, 0.012, 0.016}, {0.365, 0.102, 0.0}, {0.341, 0.196, 0.02}, {0.322, 0.243, 0.012},
            {0.408, 0.369, 0.035}, {0.314, 0.329, 0.027}, {0.153, 0.239, 0.059}},
        {{0.008, 0.306, 0.361}, {0.008, 0.196, 0.455}, {0.086, 0.067, 0.329}, {0.275, 0.071, 0.351},
            {0.31, 0.075, 0.173}, {0.522, 0.047, 0.004}, {0.471, 0.161, 0.043}, {0.463, 0.29, 0.051},
            {0.486, 0.329, 0.047}, {0.565, 0.522, 0.067}, {0.443, 0.459, 0.086}, {0.227, 0.337, 0.11}},
        {{0.0, 0.435, 0.541}, {0.008, 0.275, 0.663}, {0.153, 0.114, 0.455}, {0.365, 0.11, 0.478}, {0.463, 0.11, 0.259},
            {0.733, 0.078, 0.043}, {0.698, 0.235, 0.055}, {0.643, 0.412, 0.051}, {0.635, 0.49, 0.071},
            {0.761, 0.714, 0.141}, {0.612, 0.627, 0.145}, {0.318, 0.486, 0.176}},
        {{0.0, 0.557, 0.682}, {0.0, 0.369, 0.843}, {0.02, 0.149, 0.573}, {0.49, 0.161, 0.608}, {0.6, 0.145, 0.282},
            {0.863, 0.133, 0.051}, {0.855, 0.31, 0.086}, {0.839, 0.506, 0.09}, {0.808, 0.62, 0.086},
            {0.992, 0.898, 0.161}, {0.757, 0.82, 0.157}, {0.4, 0.608, 0.263}},
        {{0.024, 0.631, 0.843}, {0.0, 0.427, 0.933}, {0.275, 0.184, 0.702}, {0.592, 0.216, 0.706},
            {0.698, 0.192, 0.353}, {0.984, 0.251, 0.122}, {1.0, 0.408, 0.102}, {0.996, 0.667, 0.078},
            {1.0, 0.773, 0.145}, {1.0, 0.969, 0.325}, {0.851, 0.914, 0.294}, {0.467, 0.729, 0.278}},
        {{0.0, 0.784, 0.969}, {0.243, 0.549, 0.973}, {0.361, 0.251, 0.89}, {0.733, 0.267, 0.933}, {0.898, 0.243, 0.478},
            {0.996, 0.38, 0.345}, {0.992, 0.51, 0.275}, {0.984, 0.69, 0.29}, {0.996, 0.784, 0.29}, {1.0, 0.949, 0.459},
            {0.89, 0.941, 0.427}, {0.6, 0.847, 0.396}},
        {{0.329, 0.847, 0.996}, {0.471, 0.651, 0.988}, {0.525, 0.341, 0.984}, {0.788, 0.376, 0.984},
            {0.91, 0.451, 0.616}, {0.988, 0.553, 0.51}, {1.0, 0.643, 0.471}, {0.988, 0.78, 0.475}, {1.0, 0.824, 0.522},
            {1.0, 0.961, 0.635}, {0.91, 0.949, 0.561}, {0.698, 0.867, 0.545}},
        {{0.592, 0.894, 1.0}, {0.631, 0.78, 0.957}, {0.663, 0.58, 0.992}, {0.878, 0.596, 0.984}, {0.949, 0.651, 0.753},
            {0.973, 0.722, 0.686}, {1.0, 0.761, 0.686}, {1.0, 0.839, 0.675}, {1.0, 0.882, 0.686}, {0.996, 0.965, 0.71},
            {0.957, 0.961, 0.737}, {0.808, 0.894, 0.741}},
        {{0.792, 0.949, 0.988}, {0.827, 0.89, 0.992}, {0.847, 0.792, 1.0}, {0.945, 0.784, 1.0}, {0.984, 0.824, 0.886},
            {1.0, 0.851, 0.851}, {1.0, 0.882, 0.843}, {0.996, 0.925, 0.831}, {1.0, 0.945, 0.831}, {1.0, 0.988, 0.859},
            {0.976, 0.973, 0.851}, {0.871, 0.933, 0.831}},
    };
    QList<QColor> palette;
    palette.reserve(120);
    // Entry 0 is the no-colour chip, entry 1 real white.
    palette << QColor(Qt::white) << QColor(Qt::white);
    for (double white : {0.922, 0.83, 0.753, 0.671, 0.573, 0.488, 0.38, 0.27, 0.137})
        palette << grey(white);
    palette << QColor(Qt::black);
    for (const auto& row : hues) {
        for (const auto& cell : row)
            palette << rgb(cell[0], cell[1], cell[2]);
    }
    return palette;
}

} // namespace jxcolorpickerview

using namespace jxcolorpickerview;

void JXFillColorPickerBackdrop(QPainter& painter, const QRectF& rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, grey(0.5));
    painter.fillRect(rect, gradient);
}

void JXDrawNoColorSlash(QPainter& painter, const QRectF& rect)
{
    QColor red = JXColorAdditions::blendedColor(QColor(Qt::red), 0.3, QColor(Qt::black));
    red.setAlphaF(0.5f);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(red, 1));
    painter.drawLine(rect.bottomLeft(), rect.topRight());
    painter.restore();
}

JXColorPickerView::JXColorPickerView(QWidget* parent)
    : JXColorChipPickerView(parent)
{
    setObjectName(QStringLiteral("JXColorPickerView"));
    setUpColorPickerView();
}

JXColorPickerView::JXColorPickerView(const QRectF& frame, QWidget* parent)
    : JXColorPickerView(parent)
{
    setGeometry(frame.toRect());
}

const QList<QColor>& JXColorPickerView::paletteColors()
{
    static const QList<QColor> palette = makePalette();
    return palette;
}

void JXColorPickerView::setUpColorPickerView()
{
    emptyChipRects();
    for (int index = 0; index < 120; ++index)
        addChipRect(QRectF(4 + 13 * (index % 12), 4 + 13 * (index / 12), 12, 12));
    setSelectedIndex(-1);
    setSelectedColor(QColor());
    setTag(0);
    removeTrackingRects();
    m_delegate = nullptr;
}

qsizetype JXColorPickerView::indexOfColorChipAtPoint(QPointF point) const
{
    return indexOfGrownChipAtPoint(point, qsizetype(colorChipRects().count));
}

void JXColorPickerView::updateSelectedColor()
{
    setSelectedColor(selectedIndex() >= 1 ? paletteColors().at(selectedIndex()) : QColor());
}

void JXColorPickerView::addTrackingRects()
{
    const JXRectArray& rects = colorChipRects();
    for (quint64 index = 0; index < rects.count; ++index)
        appendTrackingRectTag(addTrackingRect(rects.array[index].adjusted(-0.5, -0.5, 0.5, 0.5)));
    setGridTrackingTag(addTrackingRect(gridFrame()));
}

QColor JXColorPickerView::colorForPickAtIndex(qsizetype index) const
{
    return index == 0 ? QColor() : paletteColors().value(index);
}

std::optional<bool> JXColorPickerView::tellDelegateOfPick(const QColor& color)
{
    if (!m_delegate)
        return std::nullopt;
    return m_delegate->colorPickerView_didPickColor(*this, color);
}

void JXColorPickerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    JXFillColorPickerBackdrop(painter, gridFrame());
    const QList<QColor>& palette = paletteColors();
    const JXRectArray& rects = colorChipRects();
    for (quint64 index = 0; index < rects.count && index < quint64(palette.size()); ++index)
        painter.fillRect(rects.array[index], palette.at(qsizetype(index)));
    if (rects.count > 0)
        JXDrawNoColorSlash(painter, rects.array[0].adjusted(1, 1, -1, -1));
    const qsizetype selected = selectedIndex();
    if (selected >= 0 && quint64(selected) < rects.count) {
        const QColor& color = palette.at(selected);
        const QRectF outer = rects.array[selected].adjusted(-4, -4, 4, 4);
        painter.fillRect(outer, JXColorAdditions::contrastingLabelColor(color));
        const QRectF inner = outer.adjusted(2, 2, -2, -2);
        painter.fillRect(inner, color);
        if (selected == 0)
            JXDrawNoColorSlash(painter, inner.adjusted(1, 1, -1, -1));
    }
}
