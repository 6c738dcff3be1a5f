/*
 * Draws a split view's dividers in its own thin, thick and HUD styles and saves and restores the
 * pane frames. Style and colour setters store their value and repaint the dividers, with
 * applyThickness also passing the new width to the base class. Frames come in either from the
 * defaults under an autosave name or as strings from the caller; both ways end in applyLengths and
 * then startSavingFrames. From then on each resize notification offers the frames to the delegate
 * first and to the defaults second.
 */
#include "PLMSplitView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSplitterHandle>
#include <cmath>

PLMSplitViewDelegate::~PLMSplitViewDelegate() = default;

// False means not handled, so the split view goes on with its own double click behaviour.
bool PLMSplitViewDelegate::splitViewDidReceiveDoubleClick(PLMSplitView&)
{
    return false;
}

// False leaves the saving to the split view, which stores the frames under its autosave name.
bool PLMSplitViewDelegate::splitView_saveSubviewFrameStrings(PLMSplitView&, const QStringList&)
{
    return false;
}

namespace {

QColor deviceWhite(double white, double alpha = 1.0)
{
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

} // namespace

PLMSplitView::PLMSplitView(QWidget* parent)
    : platform::SplitView(parent)
{
    applyThickness();
    setBackgroundColor(deviceWhite(0.67));
    setDarkModeBackgroundColor(deviceWhite(0.3));
}

PLMSplitView::~PLMSplitView()
{
    // Matches the observer added in startSavingFrames, whose callback captures this view and must
    // not outlive it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void PLMSplitView::setSinglePixel(bool singlePixel)
{
    m_singlePixel = singlePixel;
    applyThickness();
}

void PLMSplitView::setUsesHUDStyle(bool usesHUDStyle)
{
    m_usesHUDStyle = usesHUDStyle;
    applyThickness();
}

int PLMSplitView::dividerThickness() const
{
    // The single pixel style wins over the HUD style when both are set.
    if (m_singlePixel)
        return 1;
    return m_usesHUDStyle ? HUDDividerThickness : ThickDividerThickness;
}

void PLMSplitView::applyThickness()
{
    setDividerThickness(dividerThickness());
    redisplayDividers();
}

void PLMSplitView::setDrawsFormatBarDivider(bool draws)
{
    m_drawsFormatBarDivider = draws;
    redisplayDividers();
}

void PLMSplitView::setDrawsFormatBarDividerInDarkMode(bool draws)
{
    m_drawsFormatBarDividerInDarkMode = draws;
    redisplayDividers();
}

bool PLMSplitView::shouldDrawFormatBarDivider() const
{
    return usesDarkAppearance() ? m_drawsFormatBarDividerInDarkMode : m_drawsFormatBarDivider;
}

void PLMSplitView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    redisplayDividers();
}

void PLMSplitView::setDarkModeBackgroundColor(const QColor& color)
{
    m_darkModeBackgroundColor = color;
    redisplayDividers();
}

bool PLMSplitView::usesDarkAppearance() const
{
    return JXViewAdditions::usesDarkMode(this);
}

QColor PLMSplitView::effectiveBackgroundColor() const
{
    // An invalid dark colour means none was chosen, and the normal colour then serves in dark mode
    // too.
    if (usesDarkAppearance() && m_darkModeBackgroundColor.isValid())
        return m_darkModeBackgroundColor;
    return m_backgroundColor;
}

void PLMSplitView::redisplayDividers()
{
    for (int i = 0; i < count(); ++i)
        if (QSplitterHandle* divider = handle(i))
            divider->update();
}

void PLMSplitView::changeEvent(QEvent* event)
{
    platform::SplitView::changeEvent(event);
    // Window main and key changes arrive as activation changes; the palette carries the appearance.
    if (event->type() == QEvent::PaletteChange
        || (event->type() == QEvent::ActivationChange && shouldDrawFormatBarDivider()))
        redisplayDividers();
}

void PLMSplitView::drawDividerInRect(QPainter& painter, const QRect& rect, int)
{
    drawDivider(painter, rect);
}

void PLMSplitView::drawDivider(QPainter& painter, const QRectF& rect) const
{
    painter.fillRect(rect, effectiveBackgroundColor());
    if (m_singlePixel)
        return;
    const bool vertical = isVertical();
    // The inner bar leaves a one-point edge of the fill on each side across the divider.
    const QRectF bar = vertical ? rect.adjusted(1, 0, -1, 0) : rect.adjusted(0, 1, 0, -1);
    painter.fillRect(bar, deviceWhite(m_usesHUDStyle ? 0.1 : 0.96));
    // For an upright divider 9 wide and 300 tall at the origin, the bar is 7 wide and this inner
    // area 5 by 298, so the dot's square is 5 by 5 at (2, 147.5), centred along the divider. A
    // divider 4 thick or less leaves no side here and gets no dot.
    const QRectF inner = bar.adjusted(1, 1, -1, -1);
    const double side = vertical ? inner.width() : inner.height();
    if (side <= 0)
        return;
    QRectF square = vertical ? QRectF(inner.x(), inner.center().y() - side / 2, side, side)
                             : QRectF(inner.center().x() - side / 2, inner.y(), side, side);
    // Half a point in on each side makes room for the one-point pen, which is centred on the
    // outline; the stroke then ends at the edges of the inner area.
    square.adjust(0.5, 0.5, -0.5, -0.5);
    const double white = m_usesHUDStyle ? 1.0 : 0.0;
    QLinearGradient gradient(square.bottomLeft(), square.topLeft());
    gradient.setColorAt(0, deviceWhite(white, 0.2));
    gradient.setColorAt(1, deviceWhite(white, 0.1));
    QPainterPath oval;
    oval.addEllipse(square);
    // Saved and restored so that the antialiasing and the pen do not carry over into later drawing
    // with the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(oval, gradient);
    painter.setPen(QPen(deviceWhite(white, 0.2), 1.0));
    painter.drawPath(oval);
    painter.restore();
}

bool PLMSplitView::dividerReceivedDoubleClick(int dividerIndex)
{
    // The delegate may be one of the base class's kind without these extra methods; the cast then
    // gives null and the base class handles the click.
    if (auto* delegate = dynamic_cast<PLMSplitViewDelegate*>(this->delegate()))
        if (delegate->splitViewDidReceiveDoubleClick(*this))
            return true;
    return platform::SplitView::dividerReceivedDoubleClick(dividerIndex);
}

// --- Frames ------------------------------------------------------------------------------------------------

void PLMSplitView::applyLengths(const QStringList& frameStrings, bool allPanes)
{
    // With allPanes the list must have one string for each pane, or nothing changes. Without it a
    // list of another length, as may be left in the defaults, is still passed on together with the
    // current sizes.
    QList<int> extents = sizes();
    if (allPanes && frameStrings.size() != extents.size())
        return;
    setSizes(platform::SplitView::extentsWithFrameStrings(extents, frameStrings, isVertical()));
}

void PLMSplitView::startSavingFrames()
{
    // Both restoring methods end here, so a second call must not add a second observer, which
    // would save each resize twice.
    if (m_savesFrames)
        return;
    m_savesFrames = true;
    platform::NotificationCenter::defaultCenter().addObserver(this, platform::SplitViewDidResizeSubviewsNotification,
        this, [this](const platform::Notification&) { didResizeSubviewsNotification(); });
}

void PLMSplitView::setPositionAutosaveName(const QString& name)
{
    // Setting the same name again does not put the stored frames back over what the user has since
    // dragged.
    if (name == m_positionAutosaveName)
        return;
    m_positionAutosaveName = name;
    const QStringList stored = platform::UserDefaults::standard().stringArrayForKey(name);
    if (!stored.isEmpty())
        applyLengths(stored, false);
    // Comes after the stored lengths are applied, so that on the first call the observer is not
    // yet there to save that change.
    startSavingFrames();
}

bool PLMSplitView::restoreSubviewFramesWithStrings(const QStringList& frameStrings)
{
    // Fewer than two panes have no divider to place, and a list of another length belongs to
    // another arrangement. Saving starts even when nothing is applied, so the next resize can
    // store usable frames.
    const bool applies = !frameStrings.isEmpty() && count() >= 2 && frameStrings.size() == count();
    if (applies)
        applyLengths(subviewFrameStringsAdjustedToFixDividerForAllDisplaysFromStrings(frameStrings), true);
    startSavingFrames();
    return applies;
}

QStringList PLMSplitView::subviewFrameStringsAdjustedToFixDividerForAllDisplaysFromStrings(
    const QStringList& frameStrings) const
{
    const bool vertical = isVertical();
    const double thickness = dividerThickness();
    // Closes gaps and overlaps between stored frames by starting each pane one divider after the
    // end of the one before, while its far edge stays put. With a thickness of 1, panes at 0 with
    // length 199.6 and at 205 with length 300 become 0 to 200 and 201 to 505, the second now 304
    // long.
    double runningEnd = 0;
    QStringList adjusted;
    for (const QString& string : frameStrings) {
        QRectF frame = platform::rectFromString(string);
        double start = vertical ? frame.x() : frame.y();
        double length = std::round(vertical ? frame.width() : frame.height());
        // The first pane keeps its own start, and so does one that follows a pane ending at 0,
        // such as a collapsed first pane.
        if (runningEnd > 0) {
            const double farEdge = start + length;
            start = runningEnd + thickness;
            length = farEdge - start;
        }
        runningEnd = start + length;
        if (vertical) {
            // QRectF's setX moves only the left edge and so changes the width; the width has to be
            // set after it. The same goes for setY and the height below.
            frame.setX(start);
            frame.setWidth(length);
        } else {
            frame.setY(start);
            frame.setHeight(length);
        }
        adjusted << platform::stringFromRect(frame);
    }
    return adjusted;
}

void PLMSplitView::didResizeSubviewsNotification()
{
    const QStringList frames = subviewFrameStrings();
    // A delegate that answers true has stored the frames itself, and nothing is written to the
    // defaults. Without a delegate's answer and without an autosave name the frames are not kept.
    if (auto* delegate = dynamic_cast<PLMSplitViewDelegate*>(this->delegate()))
        if (delegate->splitView_saveSubviewFrameStrings(*this, frames))
            return;
    if (!m_positionAutosaveName.isEmpty())
        platform::UserDefaults::standard().setObject(m_positionAutosaveName, frames);
}
