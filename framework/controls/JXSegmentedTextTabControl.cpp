/*
 * Lays out the tabs of a QTabWidget as text segments, paints them and turns clicks into tab
 * changes. The selection itself lives in the tab view; the control holds only the segment
 * rectangles and the segment being pressed. A new tab view, a new font and each resize lead to
 * rebuildRects, whose rectangles both painting and hit testing use. Nothing here listens for tabs
 * being added, removed or renamed, so rebuildRects has to be called after such a change.
 */
#include "JXSegmentedTextTabControl.h"

#include "framework/text/JXAttributedStringDrawing.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabWidget>
#include <cmath>

namespace jxsegmentedtexttabcontrol {

constexpr double minimumLabelWidth = 30;
constexpr double labelMargin = 10;
// The widest gap allowed between two labels, and the padding of a segment that stands alone.
constexpr double largestGap = 30;
// If the labels would not fit even with this gap between them, the segments turn to equal shares.
constexpr double tightGap = 10;
// The pill margins are totals for both sides: 10 adds 5 left and 5 right of the label.
constexpr double pillWidthMargin = 10;
constexpr double pillHeightMargin = 6;
constexpr double pillRadius = 3;

} // namespace jxsegmentedtexttabcontrol

namespace jxstc = jxsegmentedtexttabcontrol;

JXSegmentedTextTabControl::JXSegmentedTextTabControl(QWidget* parent)
    : QWidget(parent)
    , m_font(platform::FontManager::systemFont(12))
{
    setObjectName(QStringLiteral("segmentedTabControl"));
}

JXSegmentedTextTabControl::~JXSegmentedTextTabControl()
{
    // Cut before the base destructors run, so that a late tab change cannot call into a
    // half-destroyed control. Disconnecting an empty connection does nothing.
    QObject::disconnect(m_tabViewConnection);
}

void JXSegmentedTextTabControl::setTabView(QTabWidget* tabView)
{
    // Without this the former tab view would go on triggering repaints and notifications here.
    QObject::disconnect(m_tabViewConnection);
    m_tabView = tabView;
    if (tabView)
        m_tabViewConnection = connect(
            tabView, &QTabWidget::currentChanged, this, &JXSegmentedTextTabControl::tabViewDidSelectTabViewItem);
    rebuildRects();
}

void JXSegmentedTextTabControl::setLabelFont(const QFont& font)
{
    m_font = font;
    rebuildRects();
}

qint64 JXSegmentedTextTabControl::selectedSegmentIndex() const
{
    // QTabWidget also answers -1 when it has no tabs, so -1 covers both cases.
    return m_tabView ? m_tabView->currentIndex() : -1;
}

void JXSegmentedTextTabControl::setSelectedSegmentIndex(qint64 index)
{
    // A real change still emits currentChanged, so the tab-view notification goes out even though
    // the will and did ones do not.
    if (m_tabView)
        m_tabView->setCurrentIndex(int(index));
    update();
}

platform::Attributes JXSegmentedTextTabControl::segmentTitleAttributes() const
{
    platform::ParagraphStyle paragraph;
    paragraph.setAlignment(platform::TextAlignment::Center);
    paragraph.setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    return {
        {platform::FontAttributeName, m_font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph)}};
}

double JXSegmentedTextTabControl::labelWidth(const QString& label, const platform::Attributes& attributes) const
{
    return JXAttributedStringDrawing::sizeWithLayoutManagerOptions(platform::AttributedString(label, attributes), 0)
        .width();
}

double JXSegmentedTextTabControl::minSegmentWidthToFitText() const
{
    // Starting at 30 makes that the floor, with or without tabs. A widest label of 41.3 gives
    // 51.3, rounded up to 52; one of 15 gives 25 and stays at 30.
    double widest = jxstc::minimumLabelWidth;
    const platform::Attributes attributes = segmentTitleAttributes();
    for (int index = 0; m_tabView && index < m_tabView->count(); ++index)
        widest = std::max(widest, labelWidth(m_tabView->tabText(index), attributes) + jxstc::labelMargin);
    return std::ceil(widest);
}

double JXSegmentedTextTabControl::minWidthToFitAllSegmentsWithMinSegmentWidth(double minimum) const
{
    const int count = m_tabView ? m_tabView->count() : 0;
    // Three tabs needing 52 each, with a minimum of 40, give 2 x 30 + 3 x 52 = 216.
    return std::ceil((count - 1) * jxstc::largestGap + count * std::max(minSegmentWidthToFitText(), minimum));
}

QList<QRectF> JXSegmentedTextTabControl::segmentRectsForNaturalWidths(const QList<double>& widths, const QRectF& bounds)
{
    QList<QRectF> rects;
    const qsizetype count = widths.size();
    if (count == 0)
        return rects;
    double total = 0;
    for (double width : widths)
        total += width;
    const double boundsWidth = bounds.width();
    // Widths 40, 60 and 50 need 2 x 10 + 150 = 170. In 160 points they get shares of 53 at 0, 53
    // and 106, and the last is 54 wide to take up the rounding.
    if (jxstc::tightGap * double(count - 1) + total > boundsWidth) {
        // Equal shares, the last running to the end.
        const double share = std::round(boundsWidth / double(count));
        for (qsizetype index = 0; index < count; ++index) {
            const double x = std::round(double(index) * share);
            const double width = index == count - 1 ? boundsWidth - x : share;
            rects.append(QRectF(x, bounds.y(), width, bounds.height()));
        }
        return rects;
    }
    // The same widths in 300 points could have gaps of 75, which are held to 30; in 200 points the
    // gap is 25. The single label is split off because count - 1 would divide by zero.
    const double gap = count == 1 ? jxstc::largestGap
                                  : std::min(jxstc::largestGap, std::floor((boundsWidth - total) / double(count - 1)));
    const double used = double(count - 1) * gap + total;
    const double start = std::max(0.0, std::floor((boundsWidth - used) / 2));
    // Each segment carries half a gap on either side of its label, so neighbours touch and a click
    // between labels still hits one. In 300 points the labels start at 45 and the first segment at
    // 30, giving widths of 70, 90 and 80. When the gaps use up the whole width the first segment
    // starts left of 0, at -12 for 200 points.
    double x = std::round(start - std::floor(gap / 2));
    for (double width : widths) {
        rects.append(QRectF(x, bounds.y(), width + gap, bounds.height()));
        x += width + gap;
    }
    return rects;
}

void JXSegmentedTextTabControl::rebuildRects()
{
    QList<double> widths;
    const platform::Attributes attributes {{platform::FontAttributeName, m_font}};
    for (int index = 0; m_tabView && index < m_tabView->count(); ++index) {
        const QString label = m_tabView->tabText(index);
        // Whole points, as the layout expects: 41.3 becomes 42 and 12 becomes 30.
        widths.append(label.isEmpty() ? jxstc::minimumLabelWidth
                                      : std::ceil(std::max(labelWidth(label, attributes), jxstc::minimumLabelWidth)));
    }
    m_segmentRects = segmentRectsForNaturalWidths(widths, QRectF(rect()));
    update();
}

void JXSegmentedTextTabControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuildRects();
}

void JXSegmentedTextTabControl::paintEvent(QPaintEvent*)
{
    // Rectangles and tabs are matched by index, so after tabs came or went nothing is drawn until
    // the rectangles are rebuilt.
    if (!m_tabView || m_segmentRects.size() != m_tabView->count())
        return;
    const bool dark = platform::NamedColorCatalog::usesDarkAppearance();
    const qint64 selected = selectedSegmentIndex();
    const platform::Attributes attributes = segmentTitleAttributes();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype index = 0; index < m_segmentRects.size(); ++index) {
        const QRectF segment = m_segmentRects[index];
        // Left invalid, the colour means no pill. While a segment is pressed it alone is
        // highlighted, and the selected one loses its pill until the button goes up.
        QColor highlight;
        if (index == m_clickedSegment)
            highlight = dark ? QColor::fromRgbF(1, 1, 1, 0.4f) : QColor::fromRgbF(0, 0, 0, 0.6f);
        else if (m_clickedSegment < 0 && index == selected)
            highlight = dark ? QColor::fromRgbF(1, 1, 1, 0.3f) : QColor::fromRgbF(0, 0, 0, 0.4f);
        const QString label = m_tabView->tabText(int(index));
        const QSizeF labelSize
            = JXAttributedStringDrawing::sizeWithLayoutManagerOptions(platform::AttributedString(label, attributes), 0);
        if (highlight.isValid()) {
            // Never larger than the segment. A 41 x 15 label in a 71 x 24 segment gets a 51 x 21
            // pill, 10 in from the left and 2 down.
            const double width = std::min(labelSize.width() + jxstc::pillWidthMargin, segment.width());
            const double height = std::min(labelSize.height() + jxstc::pillHeightMargin, segment.height());
            const QRectF pill = QRectF(segment.x() + std::round((segment.width() - width) / 2),
                segment.y() + std::round((segment.height() - height) / 2), width, height)
                                    .toAlignedRect();
            QPainterPath path;
            path.addRoundedRect(pill, jxstc::pillRadius, jxstc::pillRadius);
            painter.fillPath(path, highlight);
        }
        platform::Attributes labelAttributes = attributes;
        labelAttributes.insert(platform::ForegroundColorAttributeName,
            highlight.isValid() ? QColor(Qt::white) : (dark ? platform::labelColor(palette()) : QColor(Qt::black)));
        // Only the height is centred here; the paragraph style centres the text across the full
        // segment width.
        const QRectF labelRect(segment.x(), segment.y() + (segment.height() - labelSize.height()) / 2, segment.width(),
            labelSize.height());
        JXAttributedStringDrawing::drawWithLayoutManagerInRect_options(
            platform::AttributedString(label, labelAttributes), painter, labelRect,
            JXAttributedStringDrawing::TruncatesLastVisibleLine);
    }
}

void JXSegmentedTextTabControl::mousePressEvent(QMouseEvent* event)
{
    m_clickedSegment = -1;
    if (!m_tabView || m_tabView->count() == 0)
        return;
    const QPointF location = event->position();
    if (rect().contains(location.toPoint())) {
        for (qsizetype index = 0; index < m_segmentRects.size(); ++index) {
            // Neighbours share an edge and contains() includes edges, so the first match wins:
            // between 30..100 and 100..190, x = 100 belongs to the left one.
            if (m_segmentRects[index].contains(location)) {
                m_clickedSegment = index;
                break;
            }
        }
    }
    update();
}

void JXSegmentedTextTabControl::mouseReleaseEvent(QMouseEvent*)
{
    // Where the button goes up does not matter: the pressed segment is selected.
    const qint64 clicked = m_clickedSegment;
    // Cleared before the click is carried out, so that a repaint during the tab change shows the
    // new selection and not the pressed look. A press that hit no segment passes -1, which
    // clickSegment ignores.
    m_clickedSegment = -1;
    clickSegment(clicked);
    update();
}

void JXSegmentedTextTabControl::clickSegment(qint64 index)
{
    if (!m_tabView || index < 0 || index >= m_tabView->count() || index == selectedSegmentIndex())
        return;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(JXSegmentedTextTabControlWillChangeTabNotification, this, {{QStringLiteral("ClickedTabIndex"), index}});
    // currentChanged is emitted inside this call, so the tab-view notification is posted between
    // the will and the did one.
    m_tabView->setCurrentIndex(int(index));
    center.post(JXSegmentedTextTabControlDidChangeTabNotification, this);
}

void JXSegmentedTextTabControl::tabViewDidSelectTabViewItem()
{
    // Reached by every change of the current tab, whether it came from a click,
    // setSelectedSegmentIndex or the tab view itself.
    update();
    platform::NotificationCenter::defaultCenter().post(JXSegmentedTextTabControlTabViewDidChangeTabNotification, this);
}
