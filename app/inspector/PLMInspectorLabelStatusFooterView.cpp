/*
 * Lays out two pop-ups and a one-pixel divider by hand, without a Qt layout. The setters and
 * resizeEvent lead to layoutButtons, which takes the horizontal places from PLMInspectorSections
 * and the heights from the pop-ups' own size hints. The divider's colour is kept in its palette
 * and is worked out again when the palette or style changes.
 */
#include "app/inspector/PLMInspectorLabelStatusFooterView.h"

#include "app/controls/PLMControlColors.h"
#include "app/inspector/PLMInspectorSections.h"
#include "platform/appkit/SystemColors.h"

#include <QComboBox>
#include <QEvent>
#include <QPalette>
#include <QResizeEvent>
#include <algorithm>

PLMInspectorLabelStatusFooterView::PLMInspectorLabelStatusFooterView(QWidget* parent)
    : JXHeaderFooterView(parent)
{
    setHasTopBorder(true);
    setHasBottomBorder(false);
    setLightModeBorderColor(QColor::fromRgbF(0.82, 0.82, 0.82));
    setDarkModeBorderColor(platform::tertiaryLabelColor());
    m_centerDivider = new QWidget(this);
    m_centerDivider->setObjectName(QStringLiteral("centerDivider"));
    m_centerDivider->setAutoFillBackground(true);
    updateDividerColor();
    layoutButtons();
}

void PLMInspectorLabelStatusFooterView::setLabelButton(QComboBox* button)
{
    m_labelButton = button;
    if (button)
        button->setParent(this);
    layoutButtons();
}

void PLMInspectorLabelStatusFooterView::setStatusButton(QComboBox* button)
{
    m_statusButton = button;
    if (button)
        button->setParent(this);
    layoutButtons();
}

QColor PLMInspectorLabelStatusFooterView::dividerColor() const
{
    return PLMControlColors::viewIsDark(this) ? platform::tertiaryLabelColor(palette())
                                              : QColor::fromRgbF(0.86, 0.86, 0.86);
}

QSize PLMInspectorLabelStatusFooterView::sizeHint() const
{
    int height = 24;
    // The extra 4 leaves 2 pixels above and below the taller pop-up once layoutButtons has centred
    // it; without pop-ups the bar asks for 24.
    for (const QComboBox* button : {m_labelButton.data(), m_statusButton.data()})
        if (button)
            height = std::max(height, button->sizeHint().height() + 4);
    return {160, height};
}

void PLMInspectorLabelStatusFooterView::resizeEvent(QResizeEvent* event)
{
    JXHeaderFooterView::resizeEvent(event);
    layoutButtons();
}

void PLMInspectorLabelStatusFooterView::changeEvent(QEvent* event)
{
    JXHeaderFooterView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateDividerColor();
}

void PLMInspectorLabelStatusFooterView::layoutButtons()
{
    const int w = width();
    const int h = height();
    // A width of 200 gives the label 0 to 99 and the status pop-up 98 from x 102; the divider at
    // 100 falls in the 3-point gap.
    const PLMInspectorSections::FooterHalves halves = PLMInspectorSections::footerHalves(w);
    // The pop-ups keep their own height, centred in the bar.
    if (m_labelButton) {
        const int buttonHeight = m_labelButton->sizeHint().height();
        m_labelButton->setGeometry(int(halves.labelX), (h - buttonHeight) / 2, int(halves.labelWidth), buttonHeight);
        m_labelButton->update();
    }
    if (m_statusButton) {
        const int buttonHeight = m_statusButton->sizeHint().height();
        m_statusButton->setGeometry(int(halves.statusX), (h - buttonHeight) / 2, int(halves.statusWidth), buttonHeight);
        m_statusButton->update();
    }
    // The divider runs from 6 points below the top to 5 above the bottom, in the gap between the pop-ups.
    if (m_centerDivider)
        m_centerDivider->setGeometry(int(PLMInspectorSections::round(w / 2.0)), 6, 1, std::max(0, h - 11));
}

void PLMInspectorLabelStatusFooterView::updateDividerColor()
{
    if (!m_centerDivider)
        return;
    QPalette palette = m_centerDivider->palette();
    const QColor color = dividerColor();
    // An unchanged colour leaves the palette alone, which spares the divider a palette change
    // event and a repaint.
    if (palette.color(QPalette::Window) == color)
        return;
    palette.setColor(QPalette::Window, color);
    m_centerDivider->setPalette(palette);
}
