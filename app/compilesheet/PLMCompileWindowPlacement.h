#pragma once

#include <QRect>

// Where the compile window goes when a mode change gives it a new size: it keeps its top and horizontal centre.
// When the screen's edge pushed it aside, the centre it was meant to keep stays in mind while the window is
// left where it was put, so that going back to the first size puts it back where it was.
class PLMCompileWindowPlacement {
public:
    // The window's new content rectangle for the target size, from its current one, within the visible area
    // of the screen (none when empty).
    QRect geometryForSize(const QRect& current, const QSize& target, const QRect& visible);

private:
    // What the window was last given, and twice the horizontal centre it was meant to keep (whole pixels).
    QRect m_placed;
    int m_doubledCentre = 0;
};
