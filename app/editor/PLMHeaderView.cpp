/*
 * Draws the bar above a pane and turns clicks, key presses and drags on it into closures and
 * delegate calls. The title field is a read-only QLineEdit that becomes writable while m_editing
 * is set; editTitle sets the flag, and commitTitle, Escape or setEditable(false) clears it. An
 * edited title is handed to the text field action and not stored, so the owner has to call
 * setStringValue for it to show. The event filter watches the icon and title widgets, since mouse
 * and key events go to them and not to the bar. Drops are offered to the delegate only when they
 * carry a registered type or an image.
 */
#include "app/editor/PLMHeaderView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"

PLMHeaderViewDelegate::~PLMHeaderViewDelegate() = default;

// With this default the bar takes no drops: None makes dragMoveEvent ignore the event, and
// dropEvent then stops before it asks headerView_acceptDrop.
quint64 PLMHeaderViewDelegate::headerView_validateDrop(PLMHeaderView&, const platform::DraggingInfo&)
{
    return platform::DragOperation::None;
}

bool PLMHeaderViewDelegate::headerView_acceptDrop(PLMHeaderView&, const platform::DraggingInfo&)
{
    return false;
}

// Null makes startIconDrag return before it creates a QDrag, so the icon stays put unless a
// delegate overrides this.
QMimeData* PLMHeaderViewDelegate::pasteboardWriterForHeaderView(PLMHeaderView&)
{
    return nullptr;
}

void PLMHeaderViewDelegate::headerView_draggingSession_endedAtPoint_operation(PLMHeaderView&, QPointF, quint64) { }

void PLMHeaderViewDelegate::headerViewDidEndEditing_textMovement(PLMHeaderView&, PLMHeaderViewTextMovement) { }

QWidget* PLMHeaderViewDelegate::mainViewForHeaderView(PLMHeaderView&)
{
    return nullptr;
}

// An empty tip sends the event on to QWidget's own handling, see event().
QString PLMHeaderViewDelegate::toolTipForHeaderView(PLMHeaderView&)
{
    return {};
}

namespace plmheaderview {

// The button starts disabled; the arrows wait for updateNavigationArrows to ask the delegate.
// NoFocus leaves the keyboard focus where it was when the button is clicked.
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
    // The label gets the mouse events over the icon, so the bar has to watch it to see presses,
    // moves and double clicks.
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
    // makeArrow leaves the button disabled, and updateNavigationArrows never touches this one, so
    // it is enabled here once; from then on only its visibility changes.
    m_unlock->setEnabled(true);
    m_unlock->hide();
    m_previous = plmheaderview::makeArrow(this, QStyle::SP_ArrowUp, QStringLiteral("previousDocument"));
    m_next = plmheaderview::makeArrow(this, QStyle::SP_ArrowDown, QStringLiteral("nextDocument"));

    m_layout->addWidget(m_back);
    m_layout->addWidget(m_forward);
    m_layout->addSpacing(6);
    m_layout->addWidget(m_iconLabel);
    m_layout->addWidget(m_prefixLabel);
    // The stretch of 1 gives the title all the width the other widgets leave.
    m_layout->addWidget(m_titleField, 1);
    m_layout->addWidget(m_lockLabel);
    m_layout->addWidget(m_unlock);
    m_layout->addWidget(m_previous);
    m_layout->addWidget(m_next);

    // The closure is looked up at click time, so it can be set or replaced after construction, and
    // an unset one makes the click do nothing.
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
    // This catches the end of editing by loss of focus. Return, Enter and Tab are taken in
    // eventFilter before the field sees them, so they commit there, and a later editingFinished
    // finds m_editing already false.
    connect(m_titleField, &QLineEdit::editingFinished, this, [this] { commitTitle(); });
}

// Buttons still parented to the bar would be deleted along with it as child widgets. The QPointers
// read null for a button that is already gone, and the parent test leaves alone one that has moved
// to another widget.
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
    // During an edit the new title is only stored, so the user's typing is not overwritten; the
    // end of the edit shows it.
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
    // The label has a fixed size, so clearing the pixmap for a null icon does not shift the title.
    m_iconLabel->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
}

void PLMHeaderView::setEditable(bool editable)
{
    m_editable = editable;
    // Turning editing off in the middle of an edit drops the typed text and shows the stored
    // title; no action or delegate call is made.
    if (!editable && m_editing) {
        m_editing = false;
        showTitle();
    }
    // An edit in progress stays writable when editing is allowed again. Otherwise the field stays
    // read-only until editTitle, even for an editable title.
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

// The style sheet selects on the readOnly property, and Qt does not evaluate such a selector again
// when the property changes. Without a fresh polish after each setReadOnly the background would
// keep its earlier look.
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
    // Several paths lead here for one edit, first a key and later the loss of focus. The flag is
    // cleared before anything else happens, so the action runs at most once.
    if (!m_editing)
        return;
    m_editing = false;
    m_titleField->setReadOnly(true);
    refreshTitleFieldStyle();
    // The text is copied first because showTitle puts m_title back into the field.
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
        // removeWidget takes the button out of the layout but leaves it a child of the bar, so it
        // has to be hidden or it would stay drawn at its old place.
        m_layout->removeWidget(m_navigationButton);
        m_navigationButton->hide();
    }
    m_navigationButton = button;
    // The position is looked up from the lock label, which keeps the button right after the title
    // whatever else is in the layout. Inserting also makes the bar its parent, which the
    // destructor undoes.
    if (button) {
        // Just before the document arrows.
        m_layout->insertWidget(m_layout->indexOf(m_lockLabel), button);
        button->show();
    }
}

// Nothing in this class calls it when the history changes, so the owner has to. Without a delegate
// all four arrows are disabled.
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
    // isHidden reflects the button's own setting; isVisible would also be false whenever the bar
    // or its window is not on screen.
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
        // Added at the end of the layout, so it sits to the right of the document arrows.
        m_layout->addWidget(button);
        button->show();
    }
}

void PLMHeaderView::setBackButtonMenu(QMenu* menu)
{
    // The tool button does not take ownership of the menu. With DelayedPopup a plain click still
    // runs the back action, and holding the button down opens the menu.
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
    // A lightness below 128 is treated as a dark palette and brightened, otherwise the colour is
    // darkened slightly. A grey of 40 becomes 52, and a grey of 240 becomes about 230.
    return window.lightness() < 128 ? window.lighter(130) : window.darker(104);
}

QColor PLMHeaderView::headerViewDividerColor()
{
    const QColor window = QApplication::palette().color(QPalette::Window);
    // The same split with stronger factors, so the line stands out from the fill: a grey of 40
    // gives 68 and one of 240 gives 192.
    return window.lightness() < 128 ? window.lighter(170) : window.darker(125);
}

void PLMHeaderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), headerViewBackgroundColor());
    // The tint needs all three flags. It is translucent and painted over the fill, and the divider
    // comes last so that the tint does not colour it.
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
    // Clearing the press keeps a small movement after the double click from starting a drag.
    if (watched == m_iconLabel && event->type() == QEvent::MouseButtonDblClick) {
        m_iconPressed = false;
        if (m_iconDoubleAction)
            m_iconDoubleAction();
        return true;
    }
    if (watched == m_iconLabel && event->type() == QEvent::MouseButtonPress) {
        m_iconPressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        m_iconPressPosition = static_cast<QMouseEvent*>(event)->position().toPoint();
    } else if (watched == m_iconLabel && event->type() == QEvent::MouseMove && m_iconPressed
        && (static_cast<QMouseEvent*>(event)->position().toPoint() - m_iconPressPosition).manhattanLength()
            >= QApplication::startDragDistance()) {
        // Cleared before the drag because startIconDrag blocks until the drag ends, and the mouse
        // release then belongs to the drag and not to the label. The distance is horizontal plus
        // vertical: with a threshold of 10, moving 6 across and 4 down is enough.
        m_iconPressed = false;
        startIconDrag();
        return true;
    } else if (watched == m_iconLabel && event->type() == QEvent::MouseButtonRelease) {
        m_iconPressed = false;
    }
    if (watched == m_titleField) {
        // During an edit the double click is left to the field, which selects a word as usual.
        if (event->type() == QEvent::MouseButtonDblClick && !m_editing && m_editable) {
            editTitle();
            return true;
        }
        if (event->type() == QEvent::KeyPress && m_editing) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                // Escape skips commitTitle, and with the flag cleared a later editingFinished
                // cannot commit the abandoned text either.
                m_editing = false;
                m_titleField->setReadOnly(true);
                refreshTitleFieldStyle();
                showTitle();
                endEditing(TextMovement::Cancel);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                // The commit goes first, so the title action has run by the time the delegate
                // hears how editing ended. Consuming the key also stops Tab from moving the focus,
                // which leaves that choice to the delegate.
                commitTitle();
                endEditing(key == Qt::Key_Tab    ? TextMovement::Tab
                        : key == Qt::Key_Backtab ? TextMovement::Backtab
                                                 : TextMovement::Return);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PLMHeaderView::endEditing(TextMovement movement)
{
    if (m_delegate)
        m_delegate->headerViewDidEndEditing_textMovement(*this, movement);
}

// --- Tool tip, drops and drags

bool PLMHeaderView::event(QEvent* event)
{
    // A child without a tip of its own ignores the event and Qt passes it up to the bar, so the
    // widget under the pointer has to be looked up again here.
    if (event->type() == QEvent::ToolTip && m_delegate) {
        const QString tip = m_delegate->toolTipForHeaderView(*this);
        auto* help = static_cast<QHelpEvent*>(event);
        // The buttons keep their own tips.
        QWidget* under = childAt(help->pos());
        if (!tip.isEmpty() && (!under || under == m_titleField || under == m_iconLabel || under == m_prefixLabel)) {
            QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
    }
    return QWidget::event(event);
}

void PLMHeaderView::registerForDraggedTypes(const QStringList& types)
{
    m_draggedTypes = types;
    // An empty list turns drops off altogether, so the drag handlers are not called.
    setAcceptDrops(!types.isEmpty());
}

bool PLMHeaderView::offersRegisteredType(const QMimeData* data) const
{
    if (!data)
        return false;
    for (const QString& type : m_draggedTypes) {
        if (data->hasFormat(type))
            return true;
    }
    // Any picture Qt reads counts as one of the registered picture types.
    return data->hasImage();
}

namespace plmheaderview {

// Generic is added to whatever the source allows, so a delegate always finds it in the mask. The
// source is null for a drag from another application.
platform::DraggingInfo draggingInfoFor(const QDropEvent& event)
{
    platform::DraggingInfo info;
    info.data = event.mimeData();
    info.source = event.source();
    info.sourceOperationMask
        = platform::DragOperation::fromQt(event.possibleActions()) | platform::DragOperation::Generic;
    info.location = event.position();
    info.modifierFlags = platform::Event::modifierFlagsFromQt(event.modifiers());
    return info;
}

} // namespace plmheaderview

void PLMHeaderView::dragEnterEvent(QDragEnterEvent* event)
{
    // The enter event is also a move event, so the move handler asks the delegate and sets the
    // action for the first position.
    dragMoveEvent(event);
    // Entering is accepted for the registered types whatever the first position says (the Option key may
    // change the answer), so that later positions are asked too.
    if (m_delegate && offersRegisteredType(event->mimeData())) {
        if (!event->isAccepted())
            event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
}

void PLMHeaderView::dragMoveEvent(QDragMoveEvent* event)
{
    const quint64 operation = m_delegate && offersRegisteredType(event->mimeData())
        ? m_delegate->headerView_validateDrop(*this, plmheaderview::draggingInfoFor(*event))
        : platform::DragOperation::None;
    if (operation == platform::DragOperation::None) {
        event->ignore();
        return;
    }
    // The action is set before accept(); acceptProposedAction would put the source's proposal in
    // place of the delegate's choice.
    event->setDropAction(platform::DragOperation::toQtAction(operation));
    event->accept();
}

void PLMHeaderView::dropEvent(QDropEvent* event)
{
    if (!m_delegate || !offersRegisteredType(event->mimeData())) {
        event->ignore();
        return;
    }
    const platform::DraggingInfo info = plmheaderview::draggingInfoFor(*event);
    // The delegate is asked again because position and modifier keys may have changed since the
    // last move, and it is asked to take the drop only if it still offers an operation.
    const quint64 operation = m_delegate->headerView_validateDrop(*this, info);
    if (operation != platform::DragOperation::None && m_delegate->headerView_acceptDrop(*this, info)) {
        event->setDropAction(platform::DragOperation::toQtAction(operation));
        event->accept();
        return;
    }
    event->ignore();
}

void PLMHeaderView::startIconDrag()
{
    if (!m_delegate)
        return;
    QMimeData* data = m_delegate->pasteboardWriterForHeaderView(*this);
    if (!data)
        return;
    // QDrag takes ownership of the data and is itself deleted by Qt after the drag.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (!m_icon.isNull())
        drag->setPixmap(m_icon.pixmap(16, 16));
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
    // exec runs its own event loop, in which the delegate may have been cleared, so it is tested
    // again. The point is in screen coordinates, and a cancelled drag is reported too, with the
    // operation made from Qt's ignore action.
    if (m_delegate)
        m_delegate->headerView_draggingSession_endedAtPoint_operation(
            *this, QCursor::pos(), platform::DragOperation::fromQt(action));
}
