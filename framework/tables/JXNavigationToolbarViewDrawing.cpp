/*
 * Paints the toolbar title view and does the arithmetic behind it. paintEvent lays the rounded
 * background first, the thin bars over it and the title last, and paints nothing while the search
 * field is shown. progressBarGeometry turns a bar's values into offsets without needing a painter,
 * and drawProgressBar fills rectangles from them; in the same way titleForWidth composes the line
 * that drawTitle places and elides. isForeground is the shared switch: in a background window the
 * background gets fainter, the bars lose their colour and the title is dimmed.
 */
#include "JXNavigationToolbarView.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace jxnavigationdrawing {

constexpr double SmallSystemFontSize = 11.0;
const QString Separator = QStringLiteral("  |  ");
const QChar Pilcrow(0x00B6);

double roundAway(double value)
{
    return std::round(value);
}

QPainterPath rounded(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QRectF inset(const QRectF& rect, double dx, double dy)
{
    return rect.adjusted(dx, dy, -dx, -dy);
}

// Judges single characters, so a CR LF pair counts as two newlines and becomes two pilcrows.
bool isNewline(QChar c)
{
    switch (c.unicode()) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace jxnavigationdrawing

using namespace jxnavigationdrawing;

// --- Bars ---------------------------------------------------------------------------------------------------------

JXNavigationProgressBarGeometry JXNavigationToolbarView::progressBarGeometry(
    const JXNavigationProgressBarValues& values, double width)
{
    JXNavigationProgressBarGeometry geometry;
    const double range = values.maxValue - values.minValue;
    // An empty or inverted range has nothing to show (and would divide by zero).
    if (!(range > 0))
        return geometry;
    geometry.drawn = true;
    // Clamped for the bar alone; the overflow below needs the raw value. On 0 to 100 a value of
    // 150 gives a fraction of 1, a full bar.
    const double clamped = std::max(values.minValue, std::min(values.doubleValue, values.maxValue));
    geometry.fraction = (clamped - values.minValue) / range;
    geometry.barWidth = roundAway(width * geometry.fraction);
    // Overflow starts past the maximum plus the allowance and is measured against the span up to
    // that limit. On 0 to 100 with an allowance of 20, a value of 150 and a width of 300, the
    // limit is 120 and the excess 30, so the overflow is 300 * 30 / 120 = 75 wide.
    const double limit = values.maxValue + values.overflowAllowance;
    const double excess = values.doubleValue - limit;
    geometry.overflows = values.showsOverflow && excess > 0;
    if (geometry.overflows) {
        const double span = limit - values.minValue;
        geometry.overflowWidth = span > 0 ? roundAway(width * std::min(1.0, excess / span)) : width;
    }
    const double target = values.minimumTarget;
    // A target of 0 or less, or one at or above the maximum, gets no marker; an overflowing bar
    // drops it too.
    geometry.showsMarker = target > 0 && values.maxValue > target && !geometry.overflows;
    if (geometry.showsMarker) {
        const double share = (std::max(values.minValue, target) - values.minValue) / range;
        // At least 4, so a target close to the minimum still leaves a visible piece before the
        // marker. On 0 to 100 a target of 60 along a width of 200 gives 120.
        geometry.markerOffset = std::max(4.0, roundAway(width * share));
        geometry.belowTarget = target > values.doubleValue;
    }
    return geometry;
}

// Without continuous colours there are three steps: on 0 to 100, a value of 49 gets the start
// colour, 50 the midway colour and 100 the end colour. Continuous colours go by the clamped
// value's fraction, taken as 0 for an empty range to avoid a division by zero.
QColor JXNavigationToolbarView::progressBarColorForValues(const JXNavigationProgressBarValues& values) const
{
    if (!m_allowsCustomColors)
        return JXColorPlmAppKitAdditions::toolbarNavigationProgressBarColor();
    const double range = values.maxValue - values.minValue;
    const double clamped = std::max(values.minValue, std::min(values.doubleValue, values.maxValue));
    if (m_continuousColors) {
        const double fraction = range > 0 ? (clamped - values.minValue) / range : 0.0;
        return JXColorAdditions::colorForProgress_fromStartColor_midwayColor_endColor(
            fraction, m_startColor, m_midwayColor, m_endColor);
    }
    if (clamped >= values.maxValue)
        return m_endColor;
    if (clamped - values.minValue >= range * 0.5)
        return m_midwayColor;
    return m_startColor;
}

QColor JXNavigationToolbarView::overflowBarColor() const
{
    return m_allowsCustomColors ? m_overflowColor
                                : JXColorPlmAppKitAdditions::toolbarNavigationProgressBarOverrunColor();
}

QColor JXNavigationToolbarView::desaturatedColorForColor(const QColor& color)
{
    if (!color.isValid())
        return QColor::fromRgbF(0.75f, 0.75f, 0.75f);
    const QColor hsv = color.toHsv();
    // Qt reports a hue of -1 for greys, hence the lower bound of 0. Full red turns into a grey of
    // brightness 0.8, while a colour of brightness 0.5 keeps 0.5.
    return QColor::fromHsvF(std::max(0.0f, hsv.hsvHueF()), 0.0f, std::min(hsv.valueF(), 0.8f), hsv.alphaF());
}

void JXNavigationToolbarView::drawProgressBars(QPainter& painter, const QRectF& r)
{
    if (!m_showsBar[0] && !m_showsBar[1])
        return;
    painter.save();
    // The bars are plain rectangles; the clip rounds their ends to follow the background's
    // corners. Saving and restoring the painter keeps it from cutting the title drawn afterwards.
    painter.setClipPath(rounded(inset(r, 1, 0.5), ButtonCornerRadius + 0.5));
    if (m_showsBar[0])
        drawProgressBar(painter, r, true, m_bars[0]);
    if (m_showsBar[1])
        drawProgressBar(painter, r, false, m_bars[1]);
    painter.restore();
}

void JXNavigationToolbarView::drawProgressBar(
    QPainter& painter, const QRectF& r, bool top, const JXNavigationProgressBarValues& values)
{
    const JXNavigationProgressBarGeometry geometry = progressBarGeometry(values, r.width());
    if (!geometry.drawn)
        return;
    // Each bar is 2 high and stays 1 inside its edge: in a rectangle at 0 with height 22, the
    // upper covers 1 to 3 and the lower 19 to 21.
    const double y = top ? r.y() + 1 : r.y() + r.height() - 2 - 1;
    const bool foreground = isForeground();
    QColor color = progressBarColorForValues(values);
    if (!foreground)
        color = desaturatedColorForColor(color);
    const auto fill = [&painter, y](double x, double width, const QColor& fillColor) {
        // A width computed below can be negative and then draws nothing: a bar ending exactly at a
        // marker of 120 asks for 120 - 120 - 1 = -1.
        if (width > 0)
            painter.fillRect(QRectF(x, y, width, 2), fillColor);
    };
    if (geometry.showsMarker) {
        const double marker = geometry.markerOffset;
        // Below the target, grey runs up to the marker and the colour covers the part reached: on
        // 0 to 100, a width of 200, a target of 60 and a value of 40 give 120 of grey with 80 of
        // colour over it. From the target on, the colour leaves a gap of 1 at the marker: a value
        // of 75 fills 0 to 120 and 121 to 150.
        if (geometry.belowTarget)
            fill(r.x(), marker, QColor::fromRgbF(0.78f, 0.78f, 0.78f));
        fill(r.x(), std::min(geometry.barWidth, marker), color);
        if (!geometry.belowTarget)
            fill(r.x() + marker + 1, geometry.barWidth - marker - 1, color);
    } else {
        fill(r.x(), geometry.barWidth, color);
    }
    if (geometry.overflows) {
        QColor overflow = overflowBarColor();
        if (!foreground)
            overflow = desaturatedColorForColor(overflow);
        fill(r.x(), geometry.overflowWidth, overflow);
    }
}

// --- Titles -------------------------------------------------------------------------------------------------------

QString JXNavigationToolbarView::titleWithoutNewlinesFromTitle(const QString& title)
{
    if (std::none_of(title.begin(), title.end(), isNewline))
        return title;
    QString replaced = title;
    for (QChar& c : replaced)
        if (isNewline(c))
            c = Pilcrow;
    return replaced;
}

platform::AttributedString JXNavigationToolbarView::attributedTitleWithoutNewlinesFromTitle(
    const platform::AttributedString& title)
{
    const QString& string = title.string();
    if (std::none_of(string.begin(), string.end(), isNewline))
        return title;
    platform::MutableAttributedString replaced(title);
    // The scan reads the untouched source while the copy changes; the indices keep matching
    // because one character replaces one. Each pilcrow takes the attributes of the break it
    // replaces, so font and colour run on.
    for (qsizetype index = 0; index < string.size(); ++index)
        if (isNewline(string.at(index)))
            replaced.replaceCharacters(
                {index, 1}, platform::AttributedString(QString(Pilcrow), title.attributesAtIndex(index)));
    return platform::AttributedString(replaced);
}

// Measures each run in its own font, as drawTitle does when it advances, so the fitting test and
// the centring agree with what is drawn. A run without a font attribute falls back to a default
// QFont.
double JXNavigationToolbarView::widthOfAttributedString(const platform::AttributedString& text)
{
    double width = 0;
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const platform::Range range = text.runRange(run);
        const QFont font = text.runAttributes(run).value(platform::FontAttributeName).value<QFont>();
        width += QFontMetricsF(font).horizontalAdvance(text.string().mid(range.location, range.length));
    }
    return width;
}

// Uses the delegate's texts while the pointer is over the view and at least one of them is not
// empty, otherwise the view's own titles. When two parts do not fit, one goes together with the
// separator; a single part is returned however wide it is, and drawTitle shortens it.
platform::AttributedString JXNavigationToolbarView::titleForWidth(double width)
{
    if (isSearchFieldShown())
        return {};
    const bool foreground = isForeground();
    const bool dark = JXApplicationAdditions::usesDarkMode();
    const QColor color = foreground ? platform::labelColor(palette())
                                    : (dark ? QColor::fromRgbF(1, 1, 1, 0.3f) : QColor::fromRgbF(0, 0, 0, 0.2f));
    const platform::Attributes attributes {
        {platform::FontAttributeName, platform::FontManager::systemFont(SmallSystemFontSize)},
        {platform::ForegroundColorAttributeName, color}};

    std::optional<platform::AttributedString> altPrimary;
    std::optional<platform::AttributedString> altSecondary;
    bool priority = false;
    if (m_mouseOver && m_delegate) {
        altPrimary = m_delegate->altPrimaryTextForNavigationToolbarView(*this);
        altSecondary = m_delegate->altSecondaryTextForNavigationToolbarView_hasPriority(*this, &priority);
    }
    const bool hasAltPrimary = altPrimary && !altPrimary->isEmpty();
    const bool hasAltSecondary = altSecondary && !altSecondary->isEmpty();

    platform::MutableAttributedString text;
    if (hasAltPrimary || hasAltSecondary) {
        if (hasAltPrimary)
            text.append(attributedTitleWithoutNewlinesFromTitle(*altPrimary));
        if (hasAltSecondary) {
            // This length and secondaryStart bracket the separator, so it can be cut with either
            // side. A primary of 8 characters gives 8 and, after the separator's 5, 13: with
            // priority the first 13 characters go, otherwise everything from 8 on.
            const qsizetype primaryLength = text.length();
            if (!text.isEmpty())
                text.append(platform::AttributedString(Separator, attributes));
            const qsizetype secondaryStart = text.length();
            text.append(attributedTitleWithoutNewlinesFromTitle(*altSecondary));
            if (hasAltPrimary && widthOfAttributedString(text) > width) {
                if (priority)
                    text.deleteCharacters({0, secondaryStart});
                else
                    text.deleteCharacters({primaryLength, text.length() - primaryLength});
            }
        }
        // The delegate's texts bring their own attributes, so in a background window the dim
        // colour is laid over the whole line.
        if (!foreground && !text.isEmpty())
            text.addAttribute(platform::ForegroundColorAttributeName, color, {0, text.length()});
        return platform::AttributedString(text);
    }
    if (!m_primaryTitle.isEmpty())
        text.append(platform::AttributedString(titleWithoutNewlinesFromTitle(m_primaryTitle), attributes));
    if (!m_secondaryTitle.isEmpty()) {
        const qsizetype primaryLength = text.length();
        if (!text.isEmpty())
            text.append(platform::AttributedString(Separator, attributes));
        text.append(platform::AttributedString(titleWithoutNewlinesFromTitle(m_secondaryTitle), attributes));
        if (!m_primaryTitle.isEmpty() && widthOfAttributedString(text) > width)
            text.deleteCharacters({primaryLength, text.length() - primaryLength});
    }
    return platform::AttributedString(text);
}

void JXNavigationToolbarView::drawTitle(QPainter& painter, const QRectF& r)
{
    const QRectF area = inset(r, 3, 0);
    const platform::AttributedString text = titleForWidth(area.width());
    if (text.isEmpty())
        return;
    const double scale = devicePixelRatioF();
    double textHeight = 0;
    for (qsizetype run = 0; run < text.runCount(); ++run)
        textHeight = std::max(textHeight,
            QFontMetricsF(text.runAttributes(run).value(platform::FontAttributeName).value<QFont>()).height());
    // Centred by the tallest run, floored to a whole point, then moved down one device pixel on
    // high-density screens. A view 22 high at scale 2 passes a rectangle at 0.5 with height 21;
    // text 14 high lands at floor(0.5 + 3.5) + 0.5 = 4.5.
    const double y = std::floor(r.y() + (r.height() - textHeight) / 2) + (scale > 1 ? 1 / scale : 0);
    const double total = widthOfAttributedString(text);
    // Centred; a line still too wide ends in an ellipsis.
    double x = area.x() + std::max(0.0, (area.width() - total) / 2);
    const double right = area.x() + area.width();
    painter.save();
    painter.setClipRect(area);
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const platform::Range range = text.runRange(run);
        const platform::Attributes& attributes = text.runAttributes(run);
        const QFont font = attributes.value(platform::FontAttributeName).value<QFont>();
        const QFontMetricsF metrics(font);
        QString part = text.string().mid(range.location, range.length);
        const double advance = metrics.horizontalAdvance(part);
        const bool last = x + advance > right;
        // The run that crosses the right edge is cut to the room left and ends the loop, so no
        // later run is drawn over its ellipsis.
        if (last)
            part = metrics.elidedText(part, Qt::ElideRight, right - x);
        painter.setFont(font);
        const QColor color = attributes.value(platform::ForegroundColorAttributeName).value<QColor>();
        painter.setPen(color.isValid() ? color : platform::labelColor(palette()));
        painter.drawText(QPointF(x, y + metrics.ascent()), part);
        x += advance;
        if (last)
            break;
    }
    painter.restore();
}

// --- The whole view -----------------------------------------------------------------------------------------------

void JXNavigationToolbarView::drawBackground(QPainter& painter, const QRectF& r)
{
    const bool dark = JXApplicationAdditions::usesDarkMode();
    const double alpha = isForeground() ? 0.07 : 0.05;
    painter.fillPath(rounded(inset(r, 1, 1), ButtonCornerRadius),
        dark ? QColor::fromRgbF(1, 1, 1, float(alpha)) : QColor::fromRgbF(0, 0, 0, float(alpha)));
}

void JXNavigationToolbarView::paintEvent(QPaintEvent*)
{
    // The field covers the view while it shows.
    if (isSearchFieldShown())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = devicePixelRatioF();
    // The window's title stays visible here: one point down, one shorter, less a pixel.
    QRectF r = QRectF(rect());
    r.translate(0, 1 - 1 / scale);
    r.setHeight(r.height() - 1);
    drawBackground(painter, r);
    // Off for the bars, so that their thin rectangles get hard edges, and on again for the title.
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawProgressBars(painter, r);
    painter.setRenderHint(QPainter::Antialiasing);
    drawTitle(painter, r);
}
