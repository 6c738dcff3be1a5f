/*
 * Keeps the placeholder in its own member and lends it to QLineEdit from focus in to focus out.
 */
#include "JXEditingPlaceholderTextField.h"

#include <QFocusEvent>
#include <QKeyEvent>

JXEditingPlaceholderTextField::JXEditingPlaceholderTextField(QWidget* parent)
    : QLineEdit(parent)
{
}

JXEditingPlaceholderTextField::~JXEditingPlaceholderTextField() = default;

void JXEditingPlaceholderTextField::focusInEvent(QFocusEvent* event)
{
    setPlaceholderText(m_editedPlaceholder);
    QLineEdit::focusInEvent(event);
}

void JXEditingPlaceholderTextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    setPlaceholderText(QString());
}

void JXEditingPlaceholderTextField::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!m_avoidsClosingPanels || !isReturn) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The edit ends, the panel stays: the nearest ancestor that takes the focus gets it.
    event->accept();
    // The base handler is skipped, so the end of the edit is announced by hand; accepting the
    // event keeps Return from travelling on to the parent.
    Q_EMIT editingFinished();
    QWidget* ancestor = parentWidget();
    while (ancestor && ancestor->focusPolicy() == Qt::NoFocus)
        ancestor = ancestor->parentWidget();
    if (ancestor)
        ancestor->setFocus(Qt::OtherFocusReason);
    else if (window())
        window()->setFocus(Qt::OtherFocusReason);
    // Needed for the case where the focus did not move and no focus-out event cleared the
    // placeholder.
    setPlaceholderText(QString());
}
