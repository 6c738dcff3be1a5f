/*
 * Photographs the viewport once new rows are in place, then redraws that picture with the gaps of
 * the new rows opening. openGapsAtRows ends a running animation, turns the visible rows into gaps
 * and builds the overlay; from there the QVariantAnimation drives setProgress, which schedules
 * paintEvent. The natural end and outside calls meet in finish, which hides the overlay at once
 * and leaves its deletion to the event loop.
 */
#include "framework/tables/JXRowGapAnimation.h"

#include "platform/appkit/ItemTableView.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

int gapDuration = 250;

} // namespace

int JXRowGapAnimation::duration()
{
    return gapDuration;
}

void JXRowGapAnimation::setDuration(int milliseconds)
{
    // Zero and negative lengths become 1 ms. The constructor reads the value, so an animation
    // already made keeps its own length.
    gapDuration = std::max(1, milliseconds);
}

JXRowGapAnimation* JXRowGapAnimation::runningOver(const platform::ItemTableView& view)
{
    // One that finished is hidden until it is deleted.
    for (JXRowGapAnimation* animation :
        view.viewport()->findChildren<JXRowGapAnimation*>(QString(), Qt::FindDirectChildrenOnly))
        if (!animation->isHidden())
            return animation;
    return nullptr;
}

JXRowGapAnimation* JXRowGapAnimation::openGapsAtRows(platform::ItemTableView& view, const platform::IndexSet& rows)
{
    // Has to come before grab(): finish() hides the old overlay, a child of the viewport, which
    // would otherwise be part of the new picture.
    if (JXRowGapAnimation* running = runningOver(view))
        running->finish();
    QWidget* viewport = view.viewport();
    // Blocks of adjacent rows open one gap each.
    QList<Gap> gaps;
    for (const qsizetype row : rows) {
        const QRect rect = view.rectOfRow(int(row));
        if (rect.isEmpty() || rect.bottom() < 0 || rect.top() >= viewport->height())
            continue;
        // Rows 20 high at 40 and 60 become one gap of top 40 and height 40; this relies on the
        // rows coming in ascending order.
        if (!gaps.isEmpty() && gaps.last().top + gaps.last().height == rect.top())
            gaps.last().height += rect.height();
        else
            gaps.append({rect.top(), rect.height()});
    }
    if (gaps.isEmpty() || !view.isVisible())
        return nullptr;
    // The view's own picture of the rows in their new places.
    QImage picture = viewport->grab().toImage();
    auto* animation = new JXRowGapAnimation(view, std::move(picture), std::move(gaps));
    animation->show();
    animation->raise();
    animation->m_animation->start();
    return animation;
}

JXRowGapAnimation::JXRowGapAnimation(platform::ItemTableView& view, QImage picture, QList<Gap> gaps)
    : QWidget(view.viewport())
    , m_view(&view)
    , m_picture(std::move(picture))
    , m_gaps(std::move(gaps))
    , m_animation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Promises Qt that paintEvent covers the whole widget, which its fillRect over rect() does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(view.viewport()->rect());
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(gapDuration);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setProgress(value.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { finish(); });
}

void JXRowGapAnimation::setProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void JXRowGapAnimation::finish()
{
    if (m_animation)
        m_animation->stop();
    hide();
    deleteLater();
}

void JXRowGapAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = m_picture.devicePixelRatio();
    // drawImage takes its source in image pixels, while gaps are in widget coordinates: at ratio
    // 2, top 40 reads from pixel 80.
    const auto source
        = [ratio](int top, int height, int width) { return QRectF(0, top * ratio, width * ratio, height * ratio); };
    // What the rows leave uncovered at the bottom shows the view's background.
    const QColor background = m_view ? m_view->viewport()->palette().color(m_view->viewport()->backgroundRole())
                                     : palette().color(QPalette::Base);
    painter.fillRect(rect(), background);
    const int width = m_picture.width() / std::max<qreal>(ratio, 1);
    int pictureY = 0;
    // The gap heights not yet open so far; whatever lies lower is drawn higher by this much.
    int hidden = 0;
    for (const Gap& gap : m_gaps) {
        // The rows between the previous gap and this one, moved up by what is not open yet.
        if (gap.top > pictureY)
            painter.drawImage(QRectF(0, pictureY - hidden, width, gap.top - pictureY), m_picture,
                source(pictureY, gap.top - pictureY, width));
        // For a gap of top 40 and height 20 at progress 0.5, open is 10: its upper 10 units are
        // drawn at 40, hidden becomes 10, and the rows from 60 on land at 50.
        const int open = int(std::lround(gap.height * m_progress));
        if (open > 0) {
            painter.save();
            painter.setOpacity(m_progress);
            painter.drawImage(QRectF(0, gap.top - hidden, width, open), m_picture, source(gap.top, open, width));
            painter.restore();
        }
        hidden += gap.height - open;
        pictureY = gap.top + gap.height;
    }
    const int pictureHeight = int(m_picture.height() / std::max<qreal>(ratio, 1));
    if (pictureHeight > pictureY)
        painter.drawImage(QRectF(0, pictureY - hidden, width, pictureHeight - pictureY), m_picture,
            source(pictureY, pictureHeight - pictureY, width));
}
