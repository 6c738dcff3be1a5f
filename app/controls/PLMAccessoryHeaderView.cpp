/*
 * Switches an accessory bar between style 2, coloured with the editor header's fill and divider,
 * and style 0. The colours are copied into the bar when the style is set, so they are fetched
 * again whenever the palette changes.
 */
#include "app/controls/PLMAccessoryHeaderView.h"

#include "app/controls/PLMHeaderView.h"

#include <QEvent>

PLMAccessoryHeaderView::PLMAccessoryHeaderView(QWidget* parent)
    : JXAccessoryBarView(parent)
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
    setBarStyle(2);
    takeEditorHeaderColors();
}

void PLMAccessoryHeaderView::changeEvent(QEvent* event)
{
    JXAccessoryBarView::changeEvent(event);
    // This tests the bar's style, not the regular flag, so a bar given style 2 directly through
    // setBarStyle also takes the editor header's colours at the next palette change.
    if (event->type() == QEvent::PaletteChange && barStyle() == 2)
        takeEditorHeaderColors();
}
