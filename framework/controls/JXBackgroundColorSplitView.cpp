/*
 * Paints split view dividers in a colour chosen at drawing time from the light and dark settings.
 * Because no resolved colour is stored, a new colour or a changed palette only needs the dividers
 * repainted. An invalid effective colour makes drawsDividers answer false.
 */
#include "JXBackgroundColorSplitView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"

#include <QEvent>
#include <QPainter>
#include <QSplitterHandle>

JXBackgroundColorSplitView::JXBackgroundColorSplitView(QWidget* parent)
    : platform::SplitView(parent)
{
}

JXBackgroundColorSplitView::~JXBackgroundColorSplitView() = default;

void JXBackgroundColorSplitView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    redisplayDividers();
}

void JXBackgroundColorSplitView::setDarkModeBackgroundColor(const QColor& color)
{
    m_darkModeBackgroundColor = color;
    redisplayDividers();
}

QColor JXBackgroundColorSplitView::effectiveDividerColor() const
{
    // The dark colour is optional: without a valid one the ordinary colour serves in both
    // appearances. A dark colour set alone leaves the light appearance with an invalid colour.
    if (m_darkModeBackgroundColor.isValid() && JXViewAdditions::usesDarkMode(this))
        return m_darkModeBackgroundColor;
    return m_backgroundColor;
}

void JXBackgroundColorSplitView::drawDividerInRect(QPainter& painter, const QRect& rect, int)
{
    painter.fillRect(rect, effectiveDividerColor());
}

void JXBackgroundColorSplitView::changeEvent(QEvent* event)
{
    platform::SplitView::changeEvent(event);
    // A switch of appearance is noticed through the palette change; the base class handles the
    // event first.
    if (event->type() == QEvent::PaletteChange)
        redisplayDividers();
}

void JXBackgroundColorSplitView::redisplayDividers()
{
    // Each divider is a widget of its own and is asked to repaint itself. QSplitter keeps one
    // handle for each view, the first of them always hidden, so counting the views reaches every
    // divider.
    for (int i = 0; i < count(); ++i)
        if (QSplitterHandle* divider = handle(i))
            divider->update();
}
