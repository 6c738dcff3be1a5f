#include "PLMCompileWindowPlacement.h"

#include "platform/appkit/WindowController.h"

QRect PLMCompileWindowPlacement::geometryForSize(const QRect& current, const QSize& target, const QRect& visible)
{
    // Moved or resized since (by the writer or the desktop): its own centre from now on.
    if (current != m_placed)
        m_doubledCentre = 2 * current.x() + current.width();
    const QRect wanted((m_doubledCentre - target.width()) / 2, current.y(), target.width(), target.height());
    m_placed = visible.isEmpty() ? wanted : platform::WindowController::constrainedFrame(wanted, visible);
    return m_placed;
}
