/*
 * Runs the bar above an editor: history arrows, icon and title on the left, document arrows and
 * optional buttons on the right. Clicks call stored actions, while the delegate is asked for arrow
 * states, tool tips, drops and dragged data. Right-hand controls are moved by differences from
 * m_layoutWidth, so code that places one must use that width. Renaming shows a line edit over the
 * title; m_editing guards it, because hiding the field can itself report the end of editing.
 * Between a drag's enter and its drop, m_dragOperation keeps the delegate's last answer.
 */
#include "app/controls/PLMHeaderView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <cmath>

#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/ThemeImages.h"
#include "platform/foundation/Localized.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"

PLMHeaderViewDelegate::~PLMHeaderViewDelegate() = default;

quint64 PLMHeaderViewDelegate::headerView_validateDrop(PLMHeaderView&, const platform::DraggingInfo&)
{
    return platform::DragOperation::None;
}

void PLMHeaderViewDelegate::draggingExitedHeaderView(PLMHeaderView&) { }

bool PLMHeaderViewDelegate::headerView_acceptDrop(PLMHeaderView&, const platform::DraggingInfo&)
{
    return false;
}

bool PLMHeaderViewDelegate::headerView_writeIconToPasteboard(PLMHeaderView&, QMimeData&)
{
    return false;
}

// Ownership passes to the caller: pasteboardWriterForHeaderIcon wraps the pointer in a unique_ptr,
// so an override must return an object made for this call.
QMimeData* PLMHeaderViewDelegate::pasteboardWriterForHeaderView(PLMHeaderView&)
{
    return nullptr;
}

void PLMHeaderViewDelegate::headerView_draggingSession_willBeginAtPoint(PLMHeaderView&, QPointF) { }

void PLMHeaderViewDelegate::headerView_draggingSession_endedAtPoint_operation(PLMHeaderView&, QPointF, quint64) { }

QString PLMHeaderViewDelegate::toolTipForHeaderView(PLMHeaderView&)
{
    return {};
}

void PLMHeaderViewDelegate::headerViewDidEndEditing_textMovement(PLMHeaderView&, PLMHeaderViewTextMovement) { }

QWidget* PLMHeaderViewDelegate::mainViewForHeaderView(PLMHeaderView&)
{
    return nullptr;
}

namespace plmheaderview {

QToolButton* makeButton(QWidget* parent, const QString& imageName, QStyle::StandardPixmap fallback,
    const QString& objectName, const QString& label, QRect frame)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    // The named image follows the appearance; the style's arrow stands in without one.
    if (!platform::ThemeImages::showImageOnButton(button, imageName, QSize(12, 12))) {
        button->setIcon(parent->style()->standardIcon(fallback));
        button->setIconSize(QSize(12, 12));
    }
    // Clicking a button leaves the keyboard focus where it was, in the editor or the title field.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(platform::localized(label));
    button->setGeometry(frame);
    return button;
}

// Rounds halves away from zero, as the layout's rules expect.
double roundHalfAway(double value)
{
    return std::round(value);
}

} // namespace plmheaderview

namespace plmheaderviewsizes {

// A control keeps the size it was given; one never sized takes the size it asks for.
QSize keptSize(QWidget& control)
{
    // Qt sets WA_Resized on an explicit resize, so the size hint is taken once and later calls
    // find the attribute set and keep the size.
    if (!control.testAttribute(Qt::WA_Resized))
        control.resize(control.sizeHint());
    return control.size();
}

} // namespace plmheaderviewsizes

using plmheaderviewsizes::keptSize;

PLMHeaderView::PLMHeaderView(QWidget* parent, int height)
    : QWidget(parent)
{
    using plmheaderview::makeButton;
    setObjectName(QStringLiteral("PLMHeaderView"));
    // The height stays fixed, so resizeEvent needs to correct horizontal places alone.
    setFixedHeight(height);
    // Laid out for a starting width; the right-hand controls follow the right edge from then on.
    const int w = 400;
    const int h = height;
    resize(w, h);
    // Must match the width the frames below use. When the bar first gets its real width, say 700,
    // resizeEvent moves the right-hand controls by 300: the previous arrow goes from 362 to 662,
    // still 38 from the edge.
    m_layoutWidth = w;

    m_back = makeButton(this, QStringLiteral("Header_HistoryBack"), QStyle::SP_ArrowBack, QStringLiteral("back"),
        QStringLiteral("Show last document viewed (hold for history menu)"), QRect(5, 0, 26, h - 1));
    m_forward
        = makeButton(this, QStringLiteral("Header_HistoryForward"), QStyle::SP_ArrowForward, QStringLiteral("forward"),
            QStringLiteral("Show next document viewed (hold for history menu)"), QRect(31, 0, 26, h - 1));
    m_iconButton = new PLMHeaderIcon(this);
    m_iconButton->setGeometry(58, int(iconYForHeight(h)), 20, 16);
    // The bar's eventFilter sees double clicks before the icon does, and runs m_iconDoubleAction.
    m_iconButton->installEventFilter(this);
    m_previous
        = makeButton(this, QStringLiteral("Header_DocPrevious"), QStyle::SP_ArrowUp, QStringLiteral("previousDocument"),
            QStringLiteral("Go to previous document in binder"), QRect(w - 38, 0, 16, h - 1));
    m_next = makeButton(this, QStringLiteral("Header_DocNext"), QStyle::SP_ArrowDown, QStringLiteral("nextDocument"),
        QStringLiteral("Go to next document in binder"), QRect(w - 19, 0, 16, h - 1));
    m_unlock = makeButton(this, QStringLiteral("Header_InspectorLockTemplate"), QStyle::SP_MessageBoxInformation,
        QStringLiteral("unlockInspector"), QStringLiteral("Unlock inspector"), QRect(0, 0, 16, 16));
    m_unlock->setToolTip(platform::localized("Unlock inspector."));
    m_unlock->hide();
    for (QToolButton* arrow : {m_back, m_forward, m_previous, m_next})
        arrow->setEnabled(false);

    m_titleField = new QLineEdit(this);
    m_titleField->setObjectName(QStringLiteral("titleField"));
    m_titleField->setFrame(false);
    m_titleField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_titleField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    QPalette fieldPalette = m_titleField->palette();
    fieldPalette.setColor(QPalette::Text, JXColorPlmAppKitAdditions::plumenerEmphasizedLabelColor());
    m_titleField->setPalette(fieldPalette);
    m_titleField->installEventFilter(this);
    m_titleField->hide();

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
    // Leaving the field any other way than by a key ends the renaming too.
    connect(m_titleField, &QLineEdit::editingFinished, this, [this] { endEditing(TextMovement::Other); });
    // Focus changes in other views don't reach the bar as events, so they are followed through the
    // application. With this as context, the connection ends when the bar is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });

    // Called last because it sets up and places m_titleField, which must exist by then.
    setFont(platform::FontManager::systemFont(12));
}

// QWidget deletes its remaining children when destroyed, so buttons that belong to someone else
// are taken out first. The parent test leaves alone a button that has since moved to another view.
PLMHeaderView::~PLMHeaderView()
{
    // The pane may go first; its buttons are not the bar's.
    if (m_navigationButton && m_navigationButton->parent() == this)
        m_navigationButton->setParent(nullptr);
    if (m_button && m_button->parent() == this)
        m_button->setParent(nullptr);
}

void PLMHeaderView::setDelegate(PLMHeaderViewDelegate* delegate)
{
    m_delegate = delegate;
    // Commands reaching the bar go on to its delegate when that answers them: it follows the bar on the chain.
    platform::ResponderChain::attach(this, delegateResponder());
    // Without a delegate this does nothing, and the arrows keep the state they last had.
    updateNavigationArrows();
}

void PLMHeaderView::redisplay()
{
    ++m_redisplayCount;
    update();
}

// --- Title

void PLMHeaderView::setStringValue(const QString& string)
{
    // The line edit isn't updated here; editTitle copies the title into it when a renaming starts.
    m_title = string;
    redisplay();
}

void PLMHeaderView::setStringValueForDisplayOnly(bool displayOnly)
{
    m_displayOnly = displayOnly;
    redisplay();
}

void PLMHeaderView::setPrefix(const QString& prefix)
{
    m_prefix = prefix;
    placeTitleField();
    redisplay();
}

void PLMHeaderView::setPlaceholderString(const QString& placeholder)
{
    m_titleField->setPlaceholderText(placeholder);
}

QString PLMHeaderView::placeholderString() const
{
    return m_titleField->placeholderText();
}

// QWidget::setFont isn't virtual, so a call through a QWidget pointer would bypass this and leave
// the field, the italic test and the cached baseline on the old font.
void PLMHeaderView::setFont(const QFont& font)
{
    m_font = font;
    m_titleField->setFont(font);
    m_fontSupportsItalics = fontHasItalicFace(font);
    m_titleBaselineOffset = calculateTitleBaselineOffset();
    placeTitleField();
    redisplay();
}

double PLMHeaderView::calculateTitleBaselineOffset() const
{
    // The text system's own baseline for a line of the font, as the title's text would be laid out.
    const platform::LayoutManager layout;
    return layout.defaultBaselineOffsetForFont(m_font);
}

void PLMHeaderView::setIcon(const QIcon& icon)
{
    m_icon = icon;
    // A 32-pixel picture shown at 16 points gives two pixels per point, so it stays sharp on a
    // double-density screen.
    m_iconButton->setImage(
        icon.isNull() ? platform::Image() : platform::Image::fromQImage(icon.pixmap(32, 32).toImage(), QSizeF(16, 16)));
}

void PLMHeaderView::setIconDesaturated(bool desaturated)
{
    m_iconButton->setIconDesaturated(desaturated);
}

void PLMHeaderView::setEditable(bool editable)
{
    m_editable = editable;
    // m_editing is cleared before hiding: a field that loses the focus can emit editingFinished,
    // and endEditing would then store the typed text. m_title still holds the old title, and
    // neither the action nor the delegate is called.
    if (!editable && m_editing) {
        // The item may no longer be renamed: what was typed is dropped.
        m_editing = false;
        m_titleField->hide();
    }
    redisplay();
}

bool PLMHeaderView::isEditingTitle() const
{
    return m_editing;
}

void PLMHeaderView::placeTitleField()
{
    // Rounds outwards to whole points: a rectangle from 80.5 to 180.7 gives a field from 80 to
    // 181.
    m_titleField->setGeometry(titleRect().toAlignedRect());
}

void PLMHeaderView::editTitle()
{
    if (m_editing || !m_editable)
        return;
    m_editing = true;
    // Kept for Cancel to restore and for endEditing to tell whether the text changed.
    m_titleBeforeEditing = m_title;
    placeTitleField();
    m_titleField->setText(m_displayOnly ? QString() : m_title);
    m_titleField->show();
    m_titleField->setFocus(Qt::OtherFocusReason);
    m_titleField->selectAll();
    redisplay();
}

void PLMHeaderView::endEditing(TextMovement movement)
{
    if (!m_editing)
        return;
    // Cleared first, because hiding the field below can emit editingFinished, which calls
    // endEditing again; the second call then returns at the test above and nothing is reported
    // twice.
    m_editing = false;
    const QString edited = m_titleField->text();
    if (movement == TextMovement::Cancel)
        m_title = m_titleBeforeEditing;
    else
        m_title = edited;
    m_titleField->hide();
    redisplay();
    if (movement != TextMovement::Cancel && m_textFieldAction) {
        // Renaming "Draft" to "Draft 2" calls the action, leaving "Draft" doesn't. A display-only
        // title started from an empty field, so there any text counts, even the title as shown.
        const bool changed = m_displayOnly ? !edited.isEmpty() : edited != m_titleBeforeEditing;
        if (changed)
            m_textFieldAction(edited);
    }
    if (m_delegate)
        m_delegate->headerViewDidEndEditing_textMovement(*this, movement);
}

// --- Right-hand controls

void PLMHeaderView::setNavigationButton(QAbstractButton* button)
{
    if (m_navigationButton == button)
        return;
    if (m_navigationButton && m_navigationButton->parent() == this)
        m_navigationButton->hide();
    m_navigationButton = button;
    if (button) {
        button->setParent(this);
        const QSize size = keptSize(*button);
        // Six points left of the previous arrow: with the arrow at 362 and a button 20 wide, x is
        // 336. A height of 28 and a button 17 high give y 5, from 5.5 rounded down.
        button->move(m_previous->x() - size.width() - 6, int(std::floor((height() - size.height()) / 2.0)));
        // setParent hides a widget, so it has to be shown again.
        button->show();
    }
    if (m_showsUnlock)
        updateInspectorUnlockButtonFrame();
    placeTitleField();
    redisplay();
}

void PLMHeaderView::updateNavigationArrows()
{
    if (!m_delegate)
        return;
    m_back->setEnabled(m_delegate->headerViewCanNavigateBack(*this));
    m_forward->setEnabled(m_delegate->headerViewCanNavigateForward(*this));
    m_previous->setEnabled(m_delegate->headerViewCanGoToPreviousDocument(*this));
    m_next->setEnabled(m_delegate->headerViewCanGoToNextDocument(*this));
}

void PLMHeaderView::updateInspectorUnlockButtonFrame()
{
    // Right to left come m_button, the next and previous arrows, the navigation button and then
    // this one; without a navigation button it stands beside the previous arrow.
    const QWidget* anchor = m_navigationButton ? static_cast<QWidget*>(m_navigationButton.data()) : m_previous;
    const QSize size = m_unlock->size();
    m_unlock->move(anchor->x() - size.width() - 6, int(std::floor((height() - size.height()) / 2.0)));
}

void PLMHeaderView::setShowsInspectorUnlockButton(bool shows)
{
    if (shows == m_showsUnlock)
        return;
    m_showsUnlock = shows;
    if (shows)
        updateInspectorUnlockButtonFrame();
    m_unlock->setVisible(shows);
    placeTitleField();
    redisplay();
}

void PLMHeaderView::setButton(QAbstractButton* button)
{
    if (m_button == button)
        return;
    if (m_button && m_button->parent() == this)
        m_button->hide();
    m_button = button;
    if (!button)
        return;
    button->setParent(this);
    const QSize size = keptSize(*button);
    // One margin serves above and to the right. With height 28, width 400 and a button 16 square
    // it is 6: the button goes to x 378, the previous arrow to 334 and the next to 353, which ends
    // at 369, 9 short of the button.
    const int margin = int(std::floor((height() - size.height()) / 2.0));
    // In the width the controls are laid out for; a resize still pending moves them all later.
    button->move(m_layoutWidth - margin - size.width(), margin);
    button->show();
    const int previousX = button->x() - 44;
    const int shift = previousX - m_previous->x();
    m_previous->move(previousX, m_previous->y());
    m_next->move(previousX + 19, m_next->y());
    // The controls anchored on the arrows follow them.
    if (m_navigationButton)
        m_navigationButton->move(m_navigationButton->x() + shift, m_navigationButton->y());
    if (m_showsUnlock)
        updateInspectorUnlockButtonFrame();
    placeTitleField();
    redisplay();
}

void PLMHeaderView::setBackButtonMenu(QMenu* menu)
{
    m_back->setMenu(menu);
    // A click still runs the back action; holding the button opens the menu. Qt doesn't take
    // ownership of the menu, so the caller must keep it alive.
    m_back->setPopupMode(QToolButton::DelayedPopup);
}

QMenu* PLMHeaderView::backButtonMenu() const
{
    return m_back->menu();
}

void PLMHeaderView::setForwardButtonMenu(QMenu* menu)
{
    m_forward->setMenu(menu);
    m_forward->setPopupMode(QToolButton::DelayedPopup);
}

QMenu* PLMHeaderView::forwardButtonMenu() const
{
    return m_forward->menu();
}

// --- State

void PLMHeaderView::setLocked(bool locked)
{
    m_locked = locked;
    redisplay();
}

void PLMHeaderView::setFocused(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    redisplay();
}

void PLMHeaderView::setDocumentViewControllerIsCurrent(bool current)
{
    m_current = current;
    redisplay();
}

void PLMHeaderView::setIndicatesFocus(bool indicates)
{
    m_indicatesFocus = indicates;
    redisplay();
}

void PLMHeaderView::focusChanged(QWidget* now)
{
    // isAncestorOf is false for the view itself, hence the separate tests for the editor view and
    // the secondary view. Focus in the secondary view doesn't count, even when that view lies
    // inside the editor. When the application loses the focus, now is null and the editor counts
    // as unfocused.
    const bool inside = now && m_editorView && m_editorView->isAncestorOf(now)
        && !(m_secondaryEditorView && (m_secondaryEditorView == now || m_secondaryEditorView->isAncestorOf(now)));
    const bool isFirstResponder = inside || (now && now == m_editorView);
    if (isFirstResponder == m_editorIsFirstResponder)
        return;
    m_editorIsFirstResponder = isFirstResponder;
    if (m_indicatesFocus)
        redisplay();
}

void PLMHeaderView::changeEvent(QEvent* event)
{
    // Becoming or ceasing to be the active (main) window changes the focus colours.
    if (event->type() == QEvent::ActivationChange)
        redisplay();
    QWidget::changeEvent(event);
}

void PLMHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With the width going from 400 to 550, each control on the right moves by 150 and keeps its
    // distance from the right edge. m_layoutWidth is updated in the same step, or the next resize
    // would add this shift again.
    const int shift = width() - m_layoutWidth;
    m_layoutWidth = width();
    if (shift == 0)
        return;
    for (QWidget* control :
        std::initializer_list<QWidget*> {m_previous, m_next, m_unlock, m_navigationButton.data(), m_button.data()}) {
        if (control && control->parent() == this)
            control->move(control->x() + shift, control->y());
    }
    placeTitleField();
}

// --- Tool tip and commands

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

QString PLMHeaderView::currentToolTip()
{
    const QString tip = m_delegate ? m_delegate->toolTipForHeaderView(*this) : QString();
    if (!m_locked)
        return tip;
    // A locked editor shows a tip even when the delegate gives none; a tip "Draft" becomes
    // "[Locked Editor] Draft" in the untranslated text.
    return tip.isEmpty() ? platform::localized("Editor is locked.")
                         : platform::localized("[Locked Editor] %@").replace(QStringLiteral("%@"), tip);
}

platform::Responder* PLMHeaderView::delegateResponder() const
{
    return dynamic_cast<platform::Responder*>(m_delegate);
}

bool PLMHeaderView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The buttons keep their own tips.
        QWidget* under = childAt(help->pos());
        // childAt is null over the bar's bare background. The field and the icon count as part of
        // the bar, so they show its tip.
        if (!under || under == m_titleField || under == m_iconButton) {
            const QString tip = currentToolTip();
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
    }
    return QWidget::event(event);
}

void PLMHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click on the icon arrives here too, because the icon ignores it.
    if (m_menu) {
        m_menu->popup(event->globalPos());
        event->accept();
        return;
    }
    QWidget::contextMenuEvent(event);
}

// --- Mouse

void PLMHeaderView::mousePressEvent(QMouseEvent* event)
{
    // When the title can't be edited, a press of any button on the bar itself moves the focus to
    // the delegate's main view, provided it is in the same window.
    if (!m_editable) {
        if (m_delegate) {
            QWidget* main = m_delegate->mainViewForHeaderView(*this);
            if (main && main->window() == window())
                main->setFocus(Qt::MouseFocusReason);
        }
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton || !titleRect().contains(event->position())) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    editTitle();
    // The click goes on to the field, so that the caret lands where the user clicked.
    const QPointF local = m_titleField->mapFrom(this, event->position());
    QMouseEvent press(QEvent::MouseButtonPress, local, event->globalPosition(), event->button(), event->buttons(),
        event->modifiers());
    // The original press was already being delivered to the bar, so the field, shown just now, has
    // to be sent one in its own coordinates.
    QApplication::sendEvent(m_titleField, &press);
    // editTitle selected the whole title, but a click is meant to set a caret.
    m_titleField->deselect();
    m_titleField->setCursorPosition(m_titleField->cursorPositionAt(local.toPoint()));
    event->accept();
}

bool PLMHeaderView::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the event from the icon, so its own double action isn't sent.
    if (watched == m_iconButton && event->type() == QEvent::MouseButtonDblClick) {
        if (m_iconDoubleAction)
            m_iconDoubleAction();
        return true;
    }
    // The keys are caught before the line edit handles them. Otherwise Return would arrive through
    // editingFinished as Other, and Tab would just move the focus; here the delegate learns which
    // key it was.
    if (watched == m_titleField && event->type() == QEvent::KeyPress && m_editing) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (key) {
        case Qt::Key_Escape:
            endEditing(TextMovement::Cancel);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            endEditing(TextMovement::Return);
            return true;
        case Qt::Key_Tab:
            endEditing(TextMovement::Tab);
            return true;
        case Qt::Key_Backtab:
            endEditing(TextMovement::Backtab);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Drops and drags

void PLMHeaderView::registerForDraggedTypes(const QStringList& types)
{
    m_draggedTypes = types;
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

platform::DraggingInfo draggingInfoFor(const QDropEvent& event)
{
    // The data and source pointers still belong to the drag, so a delegate that wants to keep
    // something must copy it. Generic is offered whatever the source allows.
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

void PLMHeaderView::updateDrop(QDragMoveEvent* event, bool entering)
{
    // A new drag must not inherit the answer given to an earlier one.
    if (entering)
        m_dragOperation = 0;
    // Outside the drop rectangle the last answer stands.
    if (m_delegate && offersRegisteredType(event->mimeData()) && dropRect().contains(event->position()))
        m_dragOperation = m_delegate->headerView_validateDrop(*this, plmheaderview::draggingInfoFor(*event));
    redisplay();
    if (m_dragOperation == platform::DragOperation::None) {
        // Entering is accepted for the registered types, so that later positions are asked too.
        if (entering && m_delegate && offersRegisteredType(event->mimeData())) {
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    // The delegate's choice may differ from the action Qt proposes, so it is set explicitly before
    // accepting.
    event->setDropAction(platform::DragOperation::toQtAction(m_dragOperation));
    event->accept();
}

void PLMHeaderView::dragEnterEvent(QDragEnterEvent* event)
{
    updateDrop(event, true);
}

void PLMHeaderView::dragMoveEvent(QDragMoveEvent* event)
{
    updateDrop(event, false);
}

void PLMHeaderView::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (m_delegate)
        m_delegate->draggingExitedHeaderView(*this);
    // A drag over the bar ends in a leave or in a drop, so both clear the state.
    m_dragOperation = 0;
    redisplay();
    QWidget::dragLeaveEvent(event);
}

void PLMHeaderView::dropEvent(QDropEvent* event)
{
    const bool accepted = m_delegate && m_dragOperation != platform::DragOperation::None
        && m_delegate->headerView_acceptDrop(*this, plmheaderview::draggingInfoFor(*event));
    // Saved before the reset, as the source has to be told which operation was done.
    const quint64 operation = m_dragOperation;
    m_dragOperation = 0;
    redisplay();
    if (accepted) {
        event->setDropAction(platform::DragOperation::toQtAction(operation));
        event->accept();
    } else {
        event->ignore();
    }
}

bool PLMHeaderView::isIconDrag(const platform::DraggingInfo& info) const
{
    // The icon starts its drag with itself as QDrag's source, which is what Qt reports here. Drags
    // from other applications have no source and give false.
    return info.source && info.source == m_iconButton;
}

std::optional<std::unique_ptr<QMimeData>> PLMHeaderView::pasteboardWriterForHeaderIcon(PLMHeaderIcon&)
{
    if (!m_delegate)
        return std::nullopt;
    // With a delegate the result is engaged even if the pointer is null. The icon then skips its
    // target's writer and goes on to headerIcon_writeIconToPasteboard.
    return std::unique_ptr<QMimeData>(m_delegate->pasteboardWriterForHeaderView(*this));
}

void PLMHeaderView::headerIcon_draggingSession_willBeginAtPoint(PLMHeaderIcon&, QDrag&, QPoint point)
{
    if (m_delegate)
        m_delegate->headerView_draggingSession_willBeginAtPoint(*this, QPointF(point));
}

void PLMHeaderView::headerIcon_draggingSession_endedAtPoint_operation(
    PLMHeaderIcon&, QDrag&, QPoint point, Qt::DropAction operation)
{
    // The point is in screen coordinates, taken from the cursor when the drag ended.
    if (m_delegate)
        m_delegate->headerView_draggingSession_endedAtPoint_operation(
            *this, QPointF(point), platform::DragOperation::fromQt(operation));
}
