#include "JXFirstResponderTextField.h"

#include <QApplication>
#include <QEnterEvent>

JXFirstResponderTextField::JXFirstResponderTextField(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setAttribute(Qt::WA_Hover);
    // The field editor of a platform text field is the field itself here: the background follows the
    // focus, which the application reports for every window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == this || now == this)
            updateFrame();
    });
    updateFrame();
}

JXFirstResponderTextField::~JXFirstResponderTextField() = default;

void JXFirstResponderTextField::enterEvent(QEnterEvent* event)
{
    QLineEdit::enterEvent(event);
    m_hovered = true;
    updateFrame();
}

void JXFirstResponderTextField::leaveEvent(QEvent* event)
{
    QLineEdit::leaveEvent(event);
    m_hovered = false;
    updateFrame();
}

void JXFirstResponderTextField::updateFrame()
{
    QPalette palette = this->palette();
    // The text background of the field's surroundings, not the field's own (cleared) one.
    const QColor background
        = drawsBackground() ? QApplication::palette(this).color(QPalette::Base) : QColor(Qt::transparent);
    palette.setColor(QPalette::Active, QPalette::Base, background);
    palette.setColor(QPalette::Inactive, QPalette::Base, background);
    setPalette(palette);
    update();
}
