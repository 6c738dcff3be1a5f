/*
 * Draws a bar as a filled rectangle with a divider line, from two stored colours whose source
 * depends on the style. A palette or style change passes from changeEvent to a virtual hook, which
 * takes the colours anew and repaints. The header view extends that hook and switches between
 * style 0, the bar's own look, and style 2, the editor header's colours.
 */
#include "PLMAccessoryHeaderView.h"

#include "app/editor/PLMHeaderView.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

PLMAccessoryBarView::PLMAccessoryBarView(QWidget* parent)
    : QWidget(parent)
    , m_fillColor(ownFillColor())
    , m_dividerColor(ownDividerColor())
{
}

PLMAccessoryBarView::~PLMAccessoryBarView() = default;

QColor PLMAccessoryBarView::ownFillColor()
{
    const QColor window = QApplication::palette().color(QPalette::Window);
    // Lightness runs from 0 to 255, so below 128 counts as a dark palette. The fill stands out
    // slightly either way: a grey of 50 becomes about 57, one of 240 about 235.
    return window.lightness() < 128 ? window.lighter(115) : window.darker(102);
}

QColor PLMAccessoryBarView::ownDividerColor()
{
    return QApplication::palette().color(QPalette::Mid);
}

void PLMAccessoryBarView::setBarStyle(int style)
{
    if (style == m_style)
        return;
    m_style = style;
    // Only style 0 resets the colours; any other style keeps the current ones until the owner sets
    // new ones.
    if (style == 0) {
        m_fillColor = ownFillColor();
        m_dividerColor = ownDividerColor();
    }
    update();
}

void PLMAccessoryBarView::setFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

void PLMAccessoryBarView::setDividerColor(const QColor& color)
{
    m_dividerColor = color;
    update();
}

void PLMAccessoryBarView::viewDidChangeEffectiveAppearance()
{
    if (m_style == 0) {
        m_fillColor = ownFillColor();
        m_dividerColor = ownDividerColor();
        update();
    }
}

void PLMAccessoryBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fillColor);
    painter.setPen(m_dividerColor);
    // The last pixel row of the bar, drawn after the fill, which would otherwise cover it.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

void PLMAccessoryBarView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        viewDidChangeEffectiveAppearance();
}

PLMAccessoryHeaderView::PLMAccessoryHeaderView(QWidget* parent)
    : PLMAccessoryBarView(parent)
{
}

PLMAccessoryHeaderView::~PLMAccessoryHeaderView() = default;

void PLMAccessoryHeaderView::takeEditorHeaderColors()
{
    setFillColor(PLMHeaderView::headerViewBackgroundColor());
    setDividerColor(PLMHeaderView::headerViewDividerColor());
}

void PLMAccessoryHeaderView::setRegularHeaderBar(bool regular)
{
    if (regular == m_regularHeaderBar)
        return;
    m_regularHeaderBar = regular;
    if (!regular) {
        setBarStyle(0);
        return;
    }
    // The style comes first: it stops the base class from putting its own colours back at the next
    // palette change. It does not set colours itself, so they are taken right after.
    setBarStyle(2);
    takeEditorHeaderColors();
}

void PLMAccessoryHeaderView::viewDidChangeEffectiveAppearance()
{
    // The base class acts only in style 0 and the test below only in style 2, so the two never
    // overwrite each other's colours.
    PLMAccessoryBarView::viewDidChangeEffectiveAppearance();
    if (barStyle() == 2)
        takeEditorHeaderColors();
}
