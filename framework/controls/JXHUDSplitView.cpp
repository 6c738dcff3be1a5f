/*
 * Paints its own divider and stores the pane frames in the user defaults. Setting an autosave name
 * first applies the stored frames, then one observer writes them after resizes.
 */
#include "JXHUDSplitView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QPainter>
#include <QSplitterHandle>

JXHUDSplitView::JXHUDSplitView(QWidget* parent)
    : platform::SplitView(parent)
{
}

JXHUDSplitView::~JXHUDSplitView()
{
    // The observer's lambda captures this, so it must not outlive the view.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void JXHUDSplitView::setIgnoresHUDStyle(bool ignores)
{
    m_ignoresHUDStyle = ignores;
    for (int i = 0; i < count(); ++i)
        if (QSplitterHandle* divider = handle(i))
            divider->update();
}

void JXHUDSplitView::drawDividerInRect(QPainter& painter, const QRect& rect, int)
{
    painter.fillRect(rect, QColor::fromRgbF(0.239215f, 0.239215f, 0.239215f, 0.95f));
    // The outline runs one point beyond both ends of the divider, so only its long sides show.
    const QRectF outline = isVertical() ? QRectF(rect).adjusted(0, -1, 0, 1) : QRectF(rect).adjusted(-1, 0, 1, 0);
    painter.save();
    painter.setPen(QPen(QColor::fromRgbF(0.479182f, 0.479182f, 0.479182f, 0.5f), 0));
    painter.setBrush(Qt::NoBrush);
    // drawRect() covers one pixel more than the given size. With isVertical(), a divider at (200,
    // 0) of 9 by 300 gets lines at x 200 and 208, while the end lines fall at y -1 and 300,
    // outside it.
    painter.drawRect(outline.adjusted(0, 0, -1, -1));
    painter.restore();
}

void JXHUDSplitView::setPositionAutosaveName(const QString& name)
{
    if (name == m_positionAutosaveName)
        return;
    m_positionAutosaveName = name;
    const QStringList stored = platform::UserDefaults::standard().stringArrayForKey(name);
    if (!stored.isEmpty())
        setSizes(extentsWithFrameStrings(sizes(), stored, isVertical()));
    // One observer is enough for later names: it reads the current name when it runs, and an empty
    // name stops the saving.
    if (m_savesFrames)
        return;
    m_savesFrames = true;
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::SplitViewDidResizeSubviewsNotification, this, [this](const platform::Notification&) {
            if (!m_positionAutosaveName.isEmpty())
                platform::UserDefaults::standard().setObject(m_positionAutosaveName, subviewFrameStrings());
        });
}
