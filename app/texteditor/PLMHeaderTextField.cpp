/*
 * Draws a title itself and lays a hidden line edit over it only while the user edits. beginEditing
 * copies the title into the field and endEditing takes it back or restores the old one, with
 * m_editing telling which state holds. Return, Enter, Escape and the field's own editingFinished
 * signal all lead to endEditing, where the first to arrive does the work and later ones find the
 * flag cleared. The font lives in the line edit even while it is hidden, and painting reads it
 * from there.
 */
#include "app/texteditor/PLMHeaderTextField.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "app/controls/PLMHeaderView.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "platform/foundation/NotificationCenter.h"

PLMHeaderTextField::PLMHeaderTextField(QWidget* parent)
    : QWidget(parent)
{
    setUpHeader();
}

PLMHeaderTextField::~PLMHeaderTextField() = default;

void PLMHeaderTextField::setUpHeader()
{
    m_textField = new QLineEdit(this);
    m_textField->setObjectName(QStringLiteral("titleField"));
    m_textField->setFrame(false);
    m_textField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_textField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    m_textField->setGeometry(rect());
    m_textField->installEventFilter(this);
    m_textField->hide();
    setUsesHUDStyle(false);
    m_fontSupportsItalics = PLMHeaderView::fontHasItalicFace(m_textField->font());
    // Leaving the field any other way than by a key ends the editing too.
    connect(m_textField, &QLineEdit::editingFinished, this, [this] { endEditing(false); });
}

void PLMHeaderTextField::setStringValue(const QString& string)
{
    m_title = string;
    update();
}

void PLMHeaderTextField::setStringValueForDisplayOnly(bool displayOnly)
{
    m_displayOnly = displayOnly;
    update();
}

void PLMHeaderTextField::setPlaceholderString(const QString& placeholder)
{
    m_textField->setPlaceholderText(placeholder);
}

QString PLMHeaderTextField::placeholderString() const
{
    return m_textField->placeholderText();
}

void PLMHeaderTextField::setFont(const QFont& font)
{
    m_textField->setFont(font);
    m_fontSupportsItalics = PLMHeaderView::fontHasItalicFace(font);
    update();
}

QFont PLMHeaderTextField::font() const
{
    return m_textField->font();
}

void PLMHeaderTextField::setUsesHUDStyle(bool usesHUDStyle)
{
    m_usesHUDStyle = usesHUDStyle;
    QPalette palette = m_textField->palette();
    palette.setColor(
        QPalette::Text, usesHUDStyle ? QColor(Qt::white) : JXColorPlmAppKitAdditions::plumenerLabelColor());
    m_textField->setPalette(palette);
    update();
}

void PLMHeaderTextField::beginEditing()
{
    if (m_editing)
        return;
    setFocus(Qt::OtherFocusReason);
    m_editing = true;
    m_titleBeforeEditing = m_title;
    m_textField->setGeometry(rect());
    // A display-only title committed without typing becomes an empty string, since endEditing
    // takes whatever the field holds. m_displayOnly itself does not change here; that is up to the
    // owner.
    m_textField->setText(m_displayOnly ? QString() : m_title);
    m_textField->show();
    m_textField->setFocus(Qt::OtherFocusReason);
    m_textField->selectAll();
    update();
}

void PLMHeaderTextField::endEditing(bool cancelled)
{
    if (!m_editing)
        return;
    // Cleared before the field is hidden: hiding takes its focus away, which can emit
    // editingFinished and call this method again. The guard above then returns, so the action and
    // the notification go out once.
    m_editing = false;
    // Escape gives back the title shown before editing.
    m_title = cancelled ? m_titleBeforeEditing : m_textField->text();
    m_textField->hide();
    update();
    // Both the action and the notification come after m_title is set, so a receiver that calls
    // stringValue gets the final title.
    if (!cancelled && m_action)
        m_action();
    platform::NotificationCenter::defaultCenter().post(PLMHeaderTextFieldDidEndEditingNotification, this);
}

void PLMHeaderTextField::paintEvent(QPaintEvent*)
{
    // The line edit has a transparent background, so a title drawn now would show through behind
    // the text being typed.
    if (m_editing)
        return;
    QPainter painter(this);
    PLMHeaderView::drawTitle_inRect_isEditable_isTitleForDisplayOnly_useHUDStyle_isFocused_font_fontSupportsItalics(
        painter, m_title, QRectF(rect()), m_editable, m_displayOnly, m_usesHUDStyle, true, m_textField->font(),
        m_fontSupportsItalics);
}

void PLMHeaderTextField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_textField->setGeometry(rect());
}

void PLMHeaderTextField::mousePressEvent(QMouseEvent* event)
{
    if (!m_editable) {
        event->ignore();
        return;
    }
    beginEditing();
    // The click goes on to the field, so that the caret lands where the user clicked.
    const QPointF local = m_textField->mapFrom(this, event->position());
    // beginEditing has selected the whole title, while a click should leave only a caret.
    m_textField->deselect();
    m_textField->setCursorPosition(m_textField->cursorPositionAt(local.toPoint()));
    event->accept();
}

void PLMHeaderTextField::contextMenuEvent(QContextMenuEvent* event)
{
    // The header holding the title shows its menu.
    event->ignore();
}

bool PLMHeaderTextField::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the line edit handles the key. Returning true uses the key up, so
    // neither the field nor a parent widget acts on it as well.
    if (watched == m_textField && event->type() == QEvent::KeyPress && m_editing) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            endEditing(true);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            endEditing(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
