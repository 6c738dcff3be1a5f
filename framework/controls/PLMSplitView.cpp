#include "PLMSplitView.h"

#include <QEvent>

PLMSplitView::PLMSplitView(QWidget* parent)
    : platform::SplitView(parent)
{
}

PLMSplitView::~PLMSplitView() = default;

void PLMSplitView::setSinglePixel(bool singlePixel)
{
    setDividerThickness(singlePixel ? 1 : 9);
    update();
}

void PLMSplitView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    applyColors();
}

void PLMSplitView::setDarkModeBackgroundColor(const QColor& color)
{
    m_darkModeBackgroundColor = color;
    applyColors();
}

bool PLMSplitView::usesDarkAppearance() const
{
    return palette().color(QPalette::Window).lightness() < 128;
}

QColor PLMSplitView::effectiveBackgroundColor() const
{
    if (usesDarkAppearance() && m_darkModeBackgroundColor.isValid())
        return m_darkModeBackgroundColor;
    return m_backgroundColor;
}

void PLMSplitView::changeEvent(QEvent* event)
{
    platform::SplitView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void PLMSplitView::applyColors()
{
    setDividerColor(effectiveBackgroundColor());
}
