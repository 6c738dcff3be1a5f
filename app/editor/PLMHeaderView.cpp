#include "app/editor/PLMHeaderView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QToolButton>

PLMHeaderViewDelegate::~PLMHeaderViewDelegate() = default;

namespace plmheaderview {

QToolButton* makeArrow(QWidget* parent, QStyle::StandardPixmap pixmap, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(pixmap));
    button->setIconSize(QSize(12, 12));
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(false);
    return button;
}

} // namespace plmheaderview

PLMHeaderView::PLMHeaderView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PLMHeaderView"));
    setFixedHeight(Height);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 2, 4, 2);
    m_layout->setSpacing(2);

    m_back = plmheaderview::makeArrow(this, QStyle::SP_ArrowBack, QStringLiteral("back"));
    m_forward = plmheaderview::makeArrow(this, QStyle::SP_ArrowForward, QStringLiteral("forward"));
    m_iconLabel = new QLabel(this);
    m_iconLabel->setFixedSize(16, 16);
    m_iconLabel->installEventFilter(this);
    m_prefixLabel = new QLabel(this);
    m_prefixLabel->hide();
    m_titleField = new QLineEdit(this);
    m_titleField->setFrame(false);
    m_titleField->setReadOnly(true);
    m_titleField->setAlignment(Qt::AlignCenter);
    m_titleField->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The title reads as a label over the bar until it is edited.
    m_titleField->setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: transparent; }"));
    m_titleField->installEventFilter(this);
    m_lockLabel = new QLabel(this);
    m_lockLabel->setText(QStringLiteral("\U0001F512"));
    m_lockLabel->hide();
    m_unlock = plmheaderview::makeArrow(this, QStyle::SP_DialogResetButton, QStringLiteral("unlockInspector"));
    m_unlock->setEnabled(true);
    m_unlock->hide();
    m_previous = plmheaderview::makeArrow(this, QStyle::SP_ArrowUp, QStringLiteral("previousDocument"));
    m_next = plmheaderview::makeArrow(this, QStyle::SP_ArrowDown, QStringLiteral("nextDocument"));

    m_layout->addWidget(m_back);
    m_layout->addWidget(m_forward);
    m_layout->addSpacing(6);
    m_layout->addWidget(m_iconLabel);
    m_layout->addWidget(m_prefixLabel);
    m_layout->addWidget(m_titleField, 1);
    m_layout->addWidget(m_lockLabel);
    m_layout->addWidget(m_unlock);
    m_layout->addWidget(m_previous);
    m_layout->addWidget(m_next);

    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_backAction)
            m_backAction();
    });
    connect(m_forward, &QToolButton::clicked, this, [this] {
        if (m_forwardAction)
            m_forwardAction();
    });
    connect(m_previous, &QToolButton::clicked, this, [this] {
        if (m_previousAction)
            m_previousAction();
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        if (m_nextAction)
            m_nextAction();
    });
    connect(m_unlock, &QToolButton::clicked, this, [this] {
        if (m_unlockAction)
            m_unlockAction();
    });
    connect(m_titleField, &QLineEdit::editingFinished, this, [this] { commitTitle(); });
}

PLMHeaderView::~PLMHeaderView()
{
    // The pane may go first; its buttons are not the bar's.
    if (m_navigationButton && m_navigationButton->parent() == this)
        m_navigationButton->setParent(nullptr);
    if (m_button && m_button->parent() == this)
        m_button->setParent(nullptr);
}

void PLMHeaderView::setStringValue(const QString& string)
{
    m_title = string;
    if (!m_editing)
        showTitle();
}

QString PLMHeaderView::stringValue() const
{
    return m_title;
}

void PLMHeaderView::setStringValueForDisplayOnly(bool displayOnly)
{
    m_displayOnly = displayOnly;
    showTitle();
}

void PLMHeaderView::setPrefix(const QString& prefix)
{
    m_prefix = prefix;
    m_prefixLabel->setText(prefix);
    m_prefixLabel->setVisible(!prefix.isEmpty());
}

void PLMHeaderView::setPlaceholderString(const QString& placeholder)
{
    m_titleField->setPlaceholderText(placeholder);
}

QString PLMHeaderView::placeholderString() const
{
    return m_titleField->placeholderText();
}

void PLMHeaderView::setIcon(const QIcon& icon)
{
    m_icon = icon;
    m_iconLabel->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
}

void PLMHeaderView::setEditable(bool editable)
{
    m_editable = editable;
    if (!editable && m_editing) {
        m_editing = false;
        showTitle();
    }
    m_titleField->setReadOnly(!m_editing);
    refreshTitleFieldStyle();
}

void PLMHeaderView::editTitle()
{
    if (!m_editable)
        return;
    m_editing = true;
    m_titleField->setReadOnly(false);
    refreshTitleFieldStyle();
    m_titleField->setText(m_displayOnly ? QString() : m_title);
    m_titleField->setFocus(Qt::OtherFocusReason);
    m_titleField->selectAll();
}

void PLMHeaderView::refreshTitleFieldStyle()
{
    m_titleField->style()->unpolish(m_titleField);
    m_titleField->style()->polish(m_titleField);
}

void PLMHeaderView::showTitle()
{
    m_titleField->setText(m_title);
    QFont font = m_titleField->font();
    font.setItalic(m_displayOnly);
    m_titleField->setFont(font);
}

void PLMHeaderView::commitTitle()
{
    if (!m_editing)
        return;
    m_editing = false;
    m_titleField->setReadOnly(true);
    refreshTitleFieldStyle();
    const QString edited = m_titleField->text();
    const bool changed = m_displayOnly ? !edited.isEmpty() : edited != m_title;
    showTitle();
    if (changed && m_textFieldAction)
        m_textFieldAction(edited);
}

void PLMHeaderView::setNavigationButton(QAbstractButton* button)
{
    if (m_navigationButton == button)
        return;
    if (m_navigationButton) {
        m_layout->removeWidget(m_navigationButton);
        m_navigationButton->hide();
    }
    m_navigationButton = button;
    if (button) {
        // Just before the document arrows.
        m_layout->insertWidget(m_layout->indexOf(m_lockLabel), button);
        button->show();
    }
}

void PLMHeaderView::updateNavigationArrows()
{
    m_back->setEnabled(m_delegate && m_delegate->headerViewCanNavigateBack(*this));
    m_forward->setEnabled(m_delegate && m_delegate->headerViewCanNavigateForward(*this));
    m_previous->setEnabled(m_delegate && m_delegate->headerViewCanGoToPreviousDocument(*this));
    m_next->setEnabled(m_delegate && m_delegate->headerViewCanGoToNextDocument(*this));
}

void PLMHeaderView::setLocked(bool locked)
{
    m_locked = locked;
    m_lockLabel->setVisible(locked);
    update();
}

void PLMHeaderView::setShowsInspectorUnlockButton(bool shows)
{
    m_unlock->setVisible(shows);
}

bool PLMHeaderView::showsInspectorUnlockButton() const
{
    return !m_unlock->isHidden();
}

void PLMHeaderView::setButton(QAbstractButton* button)
{
    if (m_button == button)
        return;
    if (m_button) {
        m_layout->removeWidget(m_button);
        m_button->hide();
    }
    m_button = button;
    if (button) {
        m_layout->addWidget(button);
        button->show();
    }
}

void PLMHeaderView::setBackButtonMenu(QMenu* menu)
{
    m_back->setMenu(menu);
    m_back->setPopupMode(QToolButton::DelayedPopup);
}

void PLMHeaderView::setForwardButtonMenu(QMenu* menu)
{
    m_forward->setMenu(menu);
    m_forward->setPopupMode(QToolButton::DelayedPopup);
}

void PLMHeaderView::setFocused(bool focused)
{
    m_focused = focused;
    update();
}

void PLMHeaderView::setDocumentViewControllerIsCurrent(bool current)
{
    m_current = current;
    update();
}

void PLMHeaderView::setIndicatesFocus(bool indicates)
{
    m_indicatesFocus = indicates;
    update();
}

void PLMHeaderView::setBackToolTip(const QString& tip)
{
    m_back->setToolTip(tip);
}

void PLMHeaderView::setForwardToolTip(const QString& tip)
{
    m_forward->setToolTip(tip);
}

void PLMHeaderView::setPreviousDocumentToolTip(const QString& tip)
{
    m_previous->setToolTip(tip);
}

void PLMHeaderView::setNextDocumentToolTip(const QString& tip)
{
    m_next->setToolTip(tip);
}

QColor PLMHeaderView::headerViewBackgroundColor()
{
    const QColor window = QApplication::palette().color(QPalette::Window);
    return window.lightness() < 128 ? window.lighter(130) : window.darker(104);
}

QColor PLMHeaderView::headerViewDividerColor()
{
    const QColor window = QApplication::palette().color(QPalette::Window);
    return window.lightness() < 128 ? window.lighter(170) : window.darker(125);
}

void PLMHeaderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), headerViewBackgroundColor());
    if (m_indicatesFocus && m_focused && m_current) {
        QColor highlight = palette().color(QPalette::Highlight);
        highlight.setAlphaF(0.15);
        painter.fillRect(rect(), highlight);
    }
    painter.setPen(headerViewDividerColor());
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

bool PLMHeaderView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_iconLabel && event->type() == QEvent::MouseButtonDblClick) {
        if (m_iconDoubleAction)
            m_iconDoubleAction();
        return true;
    }
    if (watched == m_titleField) {
        if (event->type() == QEvent::MouseButtonDblClick && !m_editing && m_editable) {
            editTitle();
            return true;
        }
        if (event->type() == QEvent::KeyPress && m_editing && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_editing = false;
            m_titleField->setReadOnly(true);
            refreshTitleFieldStyle();
            showTitle();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
