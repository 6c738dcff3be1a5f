// The colour chip row: its layout across the width, black frames, tool tips and picks.

#include "JXColorPickerRowView.h"

#include "framework/foundation/JXColorAdditions.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

JXColorPickerRowDelegate::~JXColorPickerRowDelegate() = default;

std::optional<bool> JXColorPickerRowDelegate::colorPickerRowView_didPickColor(JXColorPickerRowView&, const QColor&)
{
    return std::nullopt;
}

JXColorPickerRowView::JXColorPickerRowView(QWidget* parent)
    : JXColorChipPickerView(parent)
{
    setObjectName(QStringLiteral("JXColorPickerRowView"));
    setUpColorPickerView();
}

JXColorPickerRowView::JXColorPickerRowView(const QRectF& frame, QWidget* parent)
    : JXColorPickerRowView(parent)
{
    setGeometry(frame.toRect());
}

void JXColorPickerRowView::setUpColorPickerView()
{
    m_colors.clear();
    emptyChipRects();
    setSelectedIndex(-1);
    setSelectedColor(QColor());
    setTag(0);
    removeTrackingRects();
    m_toolTipInfo.clear();
    m_toolTipRects.clear();
    m_delegate = nullptr;
}

void JXColorPickerRowView::setColors(const QList<QColor>& colors)
{
    // The very list kept (a copy shares its data with it) leaves layout and tool tips alone.
    if (colors.constData() == m_colors.constData() && colors.size() == m_colors.size() && !colors.isEmpty())
        return;
    m_colors = colors;
    m_colors.detach();
    emptyChipRects();
    const qsizetype count = m_colors.size();
    if (count > 0) {
        const double width = std::round((double(this->width()) - 8 - 5 * double(count - 1)) / double(count));
        const double height = this->height() - 4;
        for (qsizetype index = 0; index < count; ++index)
            addChipRect(QRectF(4 + double(index) * (width + 5), 2, width, height));
    }
    resetToolTips();
}

void JXColorPickerRowView::resetToolTips()
{
    m_toolTipRects.clear();
    m_toolTipInfo.clear();
    const JXRectArray& rects = colorChipRects();
    for (quint64 index = 0; index < rects.count; ++index) {
        const qint64 tag = m_nextToolTipTag++;
        m_toolTipRects.append({tag, rects.array[index]});
        m_toolTipInfo.insert(QString::number(tag), JXColorAdditions::closestName(m_colors.value(qsizetype(index))));
    }
}

QString JXColorPickerRowView::stringForToolTip(qint64 toolTipTag) const
{
    return m_toolTipInfo.value(QString::number(toolTipTag));
}

QString JXColorPickerRowView::toolTipAtPoint(QPointF point) const
{
    for (const auto& [tag, rect] : m_toolTipRects) {
        if (mouseInRect(point, rect))
            return stringForToolTip(tag);
    }
    return {};
}

bool JXColorPickerRowView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAtPoint(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return JXColorChipPickerView::event(event);
}

qsizetype JXColorPickerRowView::indexOfColorChipAtPoint(QPointF point) const
{
    return indexOfGrownChipAtPoint(point, qsizetype(colorChipRects().count));
}

void JXColorPickerRowView::updateSelectedColor()
{
    setSelectedColor(selectedIndex() >= 0 ? m_colors.value(selectedIndex()) : QColor());
}

void JXColorPickerRowView::addTrackingRects()
{
    const JXRectArray& rects = colorChipRects();
    for (quint64 index = 0; index < rects.count; ++index)
        appendTrackingRectTag(addTrackingRect(rects.array[index]));
    setGridTrackingTag(addTrackingRect(QRectF(rect())));
}

void JXColorPickerRowView::resetCursorRects()
{
    JXColorChipPickerView::resetCursorRects();
    resetToolTips();
}

QColor JXColorPickerRowView::colorForPickAtIndex(qsizetype index) const
{
    return m_colors.value(index);
}

std::optional<bool> JXColorPickerRowView::tellDelegateOfPick(const QColor& color)
{
    if (!m_delegate)
        return std::nullopt;
    return m_delegate->colorPickerRowView_didPickColor(*this, color);
}

void JXColorPickerRowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const JXRectArray& rects = colorChipRects();
    for (quint64 index = 0; index < rects.count && index < quint64(m_colors.size()); ++index) {
        painter.fillRect(rects.array[index], Qt::black);
        painter.fillRect(rects.array[index].adjusted(1, 1, -1, -1), m_colors.at(qsizetype(index)));
    }
    const qsizetype selected = selectedIndex();
    if (selected >= 0 && quint64(selected) < rects.count && selected < m_colors.size()) {
        const QRectF outer = rects.array[selected].adjusted(-3, -2, 3, 2);
        painter.fillRect(outer, Qt::black);
        painter.fillRect(outer.adjusted(1, 1, -1, -1), m_colors.at(selected));
    }
}
