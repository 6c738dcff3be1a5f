/*
 * Puts QSplitter's dividers under a delegate's control. A handle turns a left drag into a proposed
 * position, which goes through dividerDragged and setPositionOfDivider to constrainedPosition, and
 * moveSplitter applies the result. The splitterMoved signal that follows, like a resize, ends in
 * didResizeSubviews, which posts the notification, tells the delegate and stores the pane frames.
 * Divider indexes start at 0 between the first two panes, while QSplitter's handle 0 lies before
 * the first pane, so divider n is handle n + 1 and the code converts between the two.
 */
#include "SplitView.h"

#include "platform/foundation/Geometry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace platform {

SplitViewDelegate::~SplitViewDelegate() = default;

std::optional<double> SplitViewDelegate::constrainMinCoordinate(SplitView&, double, int)
{
    return std::nullopt;
}

std::optional<double> SplitViewDelegate::constrainMaxCoordinate(SplitView&, double, int)
{
    return std::nullopt;
}

std::optional<double> SplitViewDelegate::constrainSplitPosition(SplitView&, double, int)
{
    return std::nullopt;
}

// False makes SplitView::resizeEvent fall back to QSplitter's own layout.
bool SplitViewDelegate::resizeSubviewsWithOldSize(SplitView&, const QSize&)
{
    return false;
}

void SplitViewDelegate::splitViewDidResizeSubviews(SplitView&) { }

void SplitViewDelegate::splitViewDidReceiveDoubleClick(SplitView&, int) { }

// A divider that asks its split view where a drag may take it.
class SplitViewHandle : public QSplitterHandle {
public:
    SplitViewHandle(Qt::Orientation orientation, SplitView* parent)
        : QSplitterHandle(orientation, parent)
        , m_splitView(parent)
    {
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            // The press point inside the handle. Subtracting it later keeps the divider from
            // jumping to the pointer: pressed 3 pixels in and dragged to 253, it is proposed at
            // 250.
            m_offset = axis(event->position());
            m_splitView->setDragging(true);
        }
        QSplitterHandle::mousePressEvent(event);
    }

    // The base handler is not called, because it would move the splitter itself and bypass the
    // delegate's limits. The point is mapped from global coordinates since the handle moves under
    // the pointer during the drag.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const double proposed = axis(m_splitView->mapFromGlobal(event->globalPosition())) - m_offset;
        m_splitView->dividerDragged(proposed, m_splitView->indexOf(this) - 1);
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_splitView->setDragging(false);
        QSplitterHandle::mouseReleaseEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (!m_splitView->drawsDividers()) {
            QSplitterHandle::paintEvent(event);
            return;
        }
        // A thin divider is grabbed beyond its line (the contents margins); only the line is drawn.
        QPainter painter(this);
        m_splitView->drawDividerInRect(painter, contentsRect(), m_splitView->indexOf(this) - 1);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (m_splitView->dividerReceivedDoubleClick(m_splitView->indexOf(this) - 1))
            event->accept();
        else
            QSplitterHandle::mouseDoubleClickEvent(event);
    }

private:
    double axis(const QPointF& point) const { return orientation() == Qt::Horizontal ? point.x() : point.y(); }

    SplitView* m_splitView;
    double m_offset = 0;
};

SplitView::SplitView(QWidget* parent)
    : QSplitter(parent)
{
    setChildrenCollapsible(false);
    // Covers drags and setPositionOfDivider alike, as both move the divider with moveSplitter.
    connect(this, &QSplitter::splitterMoved, this, [this] { didResizeSubviews(); });
}

SplitView::~SplitView() = default;

void SplitView::setDividerColor(const QColor& color)
{
    m_dividerColor = color;
    for (int i = 0; i < count(); ++i)
        if (QSplitterHandle* divider = handle(i))
            divider->update();
}

bool SplitView::drawsDividers() const
{
    return m_dividerColor.isValid();
}

void SplitView::drawDividerInRect(QPainter& painter, const QRect& rect, int)
{
    painter.fillRect(rect, m_dividerColor);
}

// True even without a delegate, so by default the handle accepts the event and QSplitterHandle
// never sees the double click.
bool SplitView::dividerReceivedDoubleClick(int dividerIndex)
{
    if (m_delegate)
        m_delegate->splitViewDidReceiveDoubleClick(*this, dividerIndex);
    return true;
}

// QSplitter calls this when it needs a handle for a pane. The split view becomes the handle's
// parent and so owns it.
QSplitterHandle* SplitView::createHandle()
{
    return new SplitViewHandle(orientation(), this);
}

int SplitView::paneExtent(int index) const
{
    const QList<int> extents = sizes();
    return index >= 0 && index < extents.size() ? extents.at(index) : 0;
}

int SplitView::dividerPosition(int dividerIndex) const
{
    const QWidget* pane = widget(dividerIndex);
    if (!pane)
        return 0;
    // QRect::right() and bottom() are the last pixel inside the rectangle, hence the 1: a pane at
    // x 0 with width 200 ends at 199 and its divider starts at 200.
    return isVertical() ? pane->geometry().right() + 1 : pane->geometry().bottom() + 1;
}

double SplitView::constrainedPosition(double proposed, int dividerIndex)
{
    const QWidget* before = widget(dividerIndex);
    const QWidget* after = widget(dividerIndex + 1);
    if (!before || !after)
        return proposed;
    const QRect first = before->geometry();
    const QRect second = after->geometry();
    double minimum = isVertical() ? first.left() : first.top();
    // The divider must still fit before the end of the second pane: if that pane ends at 500 and
    // the divider is 1 thick, the highest position is 499.
    double maximum = (isVertical() ? second.right() + 1 : second.bottom() + 1) - dividerThickness();
    if (m_delegate) {
        minimum = m_delegate->constrainMinCoordinate(*this, minimum, dividerIndex).value_or(minimum);
        maximum = m_delegate->constrainMaxCoordinate(*this, maximum, dividerIndex).value_or(maximum);
    }
    // std::clamp needs a lower bound no greater than the upper one. Should the delegate's limits
    // cross, say 300 and 250, the minimum wins and the position is 300.
    double position = std::clamp(proposed, minimum, std::max(minimum, maximum));
    // The delegate has the last word here: its answer is not clamped to the limits again.
    if (m_delegate)
        position = m_delegate->constrainSplitPosition(*this, position, dividerIndex).value_or(position);
    return position;
}

void SplitView::dividerDragged(double proposed, int dividerIndex)
{
    setPositionOfDivider(proposed, dividerIndex);
}

void SplitView::setPositionOfDivider(double position, int dividerIndex)
{
    // A divider needs a pane on both sides, so three panes have dividers 0 and 1; other indexes
    // are ignored.
    if (dividerIndex < 0 || dividerIndex + 1 >= count())
        return;
    moveSplitter(qRound(constrainedPosition(position, dividerIndex)), dividerIndex + 1);
}

void SplitView::resizeEvent(QResizeEvent* event)
{
    // The delegate sees the panes as they were (sizes() still holds the old layout) and lays them out itself;
    // otherwise QSplitter shares the change out.
    const bool laidOut
        = m_delegate && event->oldSize().isValid() && m_delegate->resizeSubviewsWithOldSize(*this, event->oldSize());
    if (!laidOut)
        QSplitter::resizeEvent(event);
    // An event without a valid old size posts nothing and saves nothing, so it cannot replace
    // stored frames with a provisional layout.
    if (event->oldSize().isValid())
        didResizeSubviews();
}

void SplitView::didResizeSubviews()
{
    NotificationCenter::defaultCenter().post(SplitViewDidResizeSubviewsNotification, this);
    if (m_delegate)
        m_delegate->splitViewDidResizeSubviews(*this);
    // The frames are read last, so pane changes the delegate makes in its callback are included in
    // what is stored.
    if (!m_autosaveName.isEmpty() && !m_restoring)
        UserDefaults::standard().setObject(autosaveDefaultsKey(m_autosaveName), subviewFrameStrings());
}

QStringList SplitView::subviewFrameStrings() const
{
    QStringList frames;
    for (int i = 0; i < count(); ++i)
        frames << stringFromRect(widget(i)->geometry());
    return frames;
}

// Uses just the size along the split axis; the saved origins are ignored. QSplitter fits the
// extents to its current size, so frames saved at another window size act as proportions.
bool SplitView::restoreSubviewFramesWithStrings(const QStringList& frames)
{
    if (frames.size() != count() || count() < 2)
        return false;
    QList<int> extents;
    for (const QString& frame : frames) {
        const QRectF rect = rectFromString(frame);
        extents << qRound(isVertical() ? rect.width() : rect.height());
    }
    // Keeps didResizeSubviews from writing frames back while stored ones are being applied.
    m_restoring = true;
    setSizes(extents);
    m_restoring = false;
    return true;
}

QList<int> SplitView::extentsWithFrameStrings(QList<int> extents, const QStringList& frames, bool vertical)
{
    const qsizetype n = std::min(extents.size(), frames.size());
    int difference = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QRectF rect = rectFromString(frames.at(i));
        const int extent = qRound(vertical ? rect.width() : rect.height());
        // Sums what the replaced panes give up (positive) or take (negative). With extents 200,
        // 300, 500 and one string of width 150, the difference is 50 and the result is 150, 350,
        // 500, the same total. When there is a string for every pane, no pane absorbs the
        // difference and the total may change.
        difference += extents.at(i) - extent;
        extents[i] = extent;
    }
    if (n < extents.size())
        extents[n] = std::max(0, extents.at(n) + difference);
    return extents;
}

QString SplitView::autosaveDefaultsKey(const QString& name)
{
    return QStringLiteral("NSSplitView Subview Frames ") + name;
}

// Call this once the panes are in place, since a pane count that differs from the stored one
// refuses the restore. An empty name ends the saving.
void SplitView::setAutosaveName(const QString& name)
{
    m_autosaveName = name;
    if (!name.isEmpty())
        restoreSubviewFramesWithStrings(UserDefaults::standard().stringArrayForKey(autosaveDefaultsKey(name)));
}

} // namespace platform
