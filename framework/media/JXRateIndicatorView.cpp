/*
 * Paints a small badge that shows how fast the media is winding, and keeps it sized and placed to
 * suit its text. A new rate resizes the badge, repaints it and starts a fade; a change of the
 * strip's visibility only starts a fade, so the two stored states together decide the opacity.
 * Positions are worked out from the bottom-left corner and turned into Qt's top-left coordinates
 * just before use. An event filter on the parent repeats the placement whenever the parent is
 * resized.
 */
#include "framework/media/JXRateIndicatorView.h"

#include "framework/media/JXBottomLeftGeometry.h"
#include "framework/media/JXMediaGlyphs.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace jxrateindicatorview {

constexpr double Margin = 20;
constexpr double BadgeHeight = 34;
constexpr double TextAllowance = 50;

} // namespace jxrateindicatorview

using namespace jxrateindicatorview;

JXRateIndicatorView::JXRateIndicatorView(QWidget* parent)
    : QWidget(parent)
    , m_fading(this)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(100, 100);
    // Hidden from the start: a rate of 0 shows no badge, and the strip counts as hidden until told
    // otherwise.
    m_fading.setAlpha(0);
    updateFrameToFitRate();
    followParent();
}

JXRateIndicatorView::~JXRateIndicatorView()
{
    // The QPointer reads null once the parent is gone, so the filter is taken off only a parent
    // that still exists.
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
}

const QFont& JXRateIndicatorView::labelFont()
{
    static const QFont font = [] {
        QFont result;
        result.setPixelSize(25);
        return result;
    }();
    return font;
}

QString JXRateIndicatorView::rateText() const
{
    // The sign is dropped, since the glyph gives the direction, and the fraction is cut, not
    // rounded: -2.5 gives "2x".
    return QStringLiteral("%1x").arg(quint64(std::trunc(std::fabs(m_rate))));
}

QSizeF JXRateIndicatorView::sizeForCurrentRate() const
{
    return {QFontMetricsF(labelFont()).horizontalAdvance(rateText()) + TextAllowance, BadgeHeight};
}

QRectF JXRateIndicatorView::bottomLeftFrame() const
{
    const double parentHeight = parentWidget() ? parentWidget()->height() : height();
    return JXBottomLeftGeometry::toBottomLeft(QRectF(geometry()), parentHeight);
}

void JXRateIndicatorView::updateFrameToFitRate()
{
    const QSizeF size = sizeForCurrentRate();
    QRectF frame(QPointF(x(), y()), size);
    if (QWidget* parent = parentWidget()) {
        // With a parent 300 high, the bottom edge lies at 300 - (34 + 20) = 246 and the top edge
        // at 280, which leaves the margin of 20 above. Without a parent the badge keeps its
        // position and only its size changes.
        const QRectF bottomLeft(Margin, parent->height() - (size.height() + Margin), size.width(), size.height());
        frame = JXBottomLeftGeometry::toTopLeft(bottomLeft, parent->height());
    }
    setGeometry(JXBottomLeftGeometry::rounded(frame));
}

void JXRateIndicatorView::setRate(float rate)
{
    m_rate = rate;
    updateFrameToFitRate();
    update();
    m_fading.animateAlpha(showsRate() && m_controllerVisible ? 1 : 0);
}

void JXRateIndicatorView::setControllerVisible(bool visible)
{
    m_fading.animateAlpha(visible && showsRate() ? 1 : 0);
    m_controllerVisible = visible;
}

void JXRateIndicatorView::followParent()
{
    if (m_watchedParent == parentWidget())
        return;
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    m_watchedParent = parentWidget();
    if (m_watchedParent) {
        m_watchedParent->installEventFilter(this);
        updateFrameToFitRate();
    }
}

bool JXRateIndicatorView::event(QEvent* event)
{
    // ParentChange arrives after the change, so parentWidget() already names the new parent here.
    if (event->type() == QEvent::ParentChange)
        followParent();
    return QWidget::event(event);
}

bool JXRateIndicatorView::eventFilter(QObject* watched, QEvent* event)
{
    // The badge keeps its distance from the parent's top edge, which in Qt's coordinates stays put; the
    // frame is set again only when it differs.
    if (watched == m_watchedParent && event->type() == QEvent::Resize)
        updateFrameToFitRate();
    return QWidget::eventFilter(watched, event);
}

void JXRateIndicatorView::paintEvent(QPaintEvent*)
{
    // Once the rate is back between 0 and 1 nothing is painted, even while the opacity is still
    // fading out, so no "1x" or "0x" appears.
    if (!showsRate())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(box, QColor::fromRgbF(0, 0, 0, 0.5f));
    // The shadow: the glyph and text once more, dark, 1.1 points lower.
    const QRectF glyphRect = JXBottomLeftGeometry::toTopLeft(QRectF(6, 10, 26, 15), height());
    const JXMediaGlyphs::Glyph glyph = m_rate < 0 ? JXMediaGlyphs::Glyph::Rewind : JXMediaGlyphs::Glyph::FastForward;
    const QString text = rateText();
    const QFontMetricsF metrics(labelFont());
    // Centres the line of text in the badge. drawText takes the baseline, hence the ascent added
    // to this top edge below.
    const double textY = std::round((height() - metrics.height()) * 0.5);
    painter.setFont(labelFont());
    painter.fillPath(JXMediaGlyphs::pathInRect(glyph, glyphRect.translated(0, 1.1)), QColor::fromRgbF(0, 0, 0, 0.8f));
    painter.setPen(QColor::fromRgbF(0, 0, 0, 0.8f));
    painter.drawText(QPointF(41, textY + 1.1 + metrics.ascent()), text);
    JXMediaGlyphs::drawInRect(painter, glyph, glyphRect);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(41, textY + metrics.ascent()), text);
}
