/*
 * Paints a background beneath a frameless line edit and then lets QLineEdit draw its text,
 * selection and cursor on top. The background depends on focus first and on the mouse second, so a
 * field being edited does not change when the mouse enters or leaves. The enter and leave events
 * only record the mouse state and ask for a repaint.
 */
#include "JXLightGrayMouseOverTextField.h"

#include "PLMControlColors.h"

#include "platform/appkit/SystemColors.h"

#include <QPainter>
#include <QPainterPath>

JXLightGrayMouseOverTextField::JXLightGrayMouseOverTextField(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setAttribute(Qt::WA_Hover);
    // The field draws its own background: none at rest.
    QPalette transparent = palette();
    // QLineEdit fills its area with the Base colour when it paints; an opaque one would cover the
    // background drawn before it.
    transparent.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparent);
}

QColor JXLightGrayMouseOverTextField::mouseOverColor(bool applicationDark)
{
    return applicationDark ? PLMControlColors::white(1.0, 0.25) : PLMControlColors::white(0.93);
}

void JXLightGrayMouseOverTextField::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QLineEdit::paintEvent opens its own, as a
        // widget can have only one active painter at a time.
        QPainter painter(this);
        // A read-only field can hold the focus without being edited; it then gets the plate under
        // the mouse like an unfocused one.
        if (hasFocus() && !isReadOnly()) {
            // Being edited: the field shows its background.
            painter.fillRect(rect(), platform::controlBackgroundColor(PLMControlColors::paletteOf(parentWidget())));
        } else if (m_mouseOver) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath plate;
            plate.addRoundedRect(QRectF(rect()), 3.5, 3.5);
            painter.fillPath(plate, mouseOverColor(PLMControlColors::applicationIsDark()));
        }
    }
    QLineEdit::paintEvent(event);
}

void JXLightGrayMouseOverTextField::enterEvent(QEnterEvent* event)
{
    m_mouseOver = true;
    update();
    QLineEdit::enterEvent(event);
}

void JXLightGrayMouseOverTextField::leaveEvent(QEvent* event)
{
    m_mouseOver = false;
    update();
    QLineEdit::leaveEvent(event);
}
