/*
 * Shows a read-only value that opens and closes a popover when clicked. Showing and the usual ways
 * of hiding go through setShowsBubbleWindow, which makes the popover on first use and then keeps
 * it. Clicks, changes of the key window, hiding the field and a change of its parent all lead
 * there. The popover reports back through popoverDidClose, which repaints the field and tells
 * observers.
 */
#include "JXPopoverTextField.h"

#include "framework/foundation/JXDrawnPartAccessibleElement.h"
#include "framework/text/JXAttributedStringDrawing.h"
#include "platform/appkit/Application.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace jxpopovertextfield {

// The field's unflipped side as the edge of a flipped view.
platform::RectEdge preferredEdge(unsigned position)
{
    // Top and bottom swap because y grows downwards in a flipped view: 3, above, becomes the
    // smallest y and 1, below, the largest. Left and right stay the same, and any other number
    // opens above as 3 does.
    switch (position) {
    case 3:
        return platform::RectEdge::MinY;
    case 1:
        return platform::RectEdge::MaxY;
    case 0:
        return platform::RectEdge::MinX;
    case 2:
        return platform::RectEdge::MaxX;
    default:
        return platform::RectEdge::MinY;
    }
}

// The field only shows a value: assistive software reads it as a label named by the field's name with the value
// as its description, and hears no edit when the value changes.
class PopoverTextFieldAccessible : public QAccessibleWidget {
public:
    explicit PopoverTextFieldAccessible(JXPopoverTextField* field)
        : QAccessibleWidget(field, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text type) const override
    {
        const auto* field = static_cast<const JXPopoverTextField*>(widget());
        switch (type) {
        case QAccessible::Name:
            // A field without a name of its own is read by its value, so that it is not left
            // nameless.
            return field->accessibleName().isEmpty() ? field->text() : field->accessibleName();
        case QAccessible::Description:
        case QAccessible::Value:
            return field->text();
        default:
            return QAccessibleWidget::text(type);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        return state;
    }
};

} // namespace jxpopovertextfield

JXPopoverTextField::JXPopoverTextField(QWidget* parent)
    : JXToolTipTextField(parent)
{
    jxInstallAccessibleWidgetFactoryOnce<JXPopoverTextField, jxpopovertextfield::PopoverTextFieldAccessible>();
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // Long values are cut at the field's edge rather than widening what holds it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(1);
    for (const bool becomes : {true, false}) {
        // Observed for all windows, since another window becoming key must close the bubble too;
        // windowKeyChanged sorts them out.
        m_observers.push_back(platform::observe(
            becomes ? platform::WindowDidBecomeKeyNotification : platform::WindowDidResignKeyNotification, nullptr,
            [this, becomes](const platform::Notification& note) { windowKeyChanged(note, becomes); }));
    }
}

JXPopoverTextField::~JXPopoverTextField()
{
    // The observers go first, so that no window change reaches a field that is being taken apart.
    // The delegate is cleared next, so that the popover does not call back into the field as it is
    // destroyed.
    m_observers.clear();
    if (m_popover) {
        // A widget deletes its children, so a view still parented to the popover's window would be
        // deleted with that window. Once detached it has no parent, and its owner has to delete
        // it.
        m_popover->setDelegate(nullptr);
        // The bubble view stays with its owner when it outlives the field.
        if (m_bubbleView && m_popover->window() && m_bubbleView->parentWidget() == m_popover->window())
            m_bubbleView->setParent(nullptr);
    }
}

void JXPopoverTextField::setBubbleView(QWidget* view)
{
    if (m_bubbleView == view)
        return;
    // A shown bubble is closed before its view is exchanged, and it does not open again by itself.
    if (isShowingBubbleWindow())
        m_popover->close();
    m_bubbleView = view;
    if (m_popover)
        m_popover->setContentView(view);
}

bool JXPopoverTextField::isShowingBubbleWindow() const
{
    return m_popover && m_popover->isShown();
}

void JXPopoverTextField::setShowsBubbleWindow(bool show)
{
    // A widget without a parent is its own window, which the last test catches. The return applies
    // to closing as well, so the bubble has to be hidden while the field is still in its window.
    if (!window() || !window()->isWindow() || window() == this)
        return;
    if (show) {
        if (!m_bubbleView || isShowingBubbleWindow())
            return;
        if (!m_popover) {
            m_popover = std::make_unique<platform::Popover>();
            m_popover->setBehavior(platform::Popover::Behavior::Transient);
            m_popover->setDelegate(this);
        }
        // View and appearance are handed over at every opening, so changes made while the bubble
        // was closed take effect.
        m_popover->setContentView(m_bubbleView);
        m_popover->setDarkAppearance(m_usesHUDStyle);
        m_window = window();
        // The popover exists by now, so an observer that calls setBubbleView in reply still gets
        // its view into this opening.
        platform::NotificationCenter::defaultCenter().post(JXPopoverTextFieldWillShowPopoverNotification, this);
        m_popover->showRelativeToRect_ofView_preferredEdge(
            QRectF(rect()), this, jxpopovertextfield::preferredEdge(m_bubblePosition));
    } else if (m_popover) {
        m_popover->performClose();
    }
    update();
}

void JXPopoverTextField::popoverDidClose(platform::Popover& popover)
{
    if (&popover != m_popover.get())
        return;
    update();
    platform::NotificationCenter::defaultCenter().post(JXPopoverTextFieldDidHidePopoverNotification, this);
}

void JXPopoverTextField::windowKeyChanged(const platform::Notification& notification, bool becameKey)
{
    if (!isShowingBubbleWindow())
        return;
    const auto* changed = static_cast<const QWidget*>(notification.object);
    const QWidget* bubbleWindow = m_popover->window();
    // The field's own window losing key status closes the bubble whatever takes over, and so does
    // any window gaining it except the bubble's own. The field's window becoming key therefore
    // closes it too.
    if ((!becameKey && changed == window()) || (becameKey && changed != bubbleWindow))
        hideBubbleWindow();
}

void JXPopoverTextField::setAttributedStringValue(const platform::AttributedString& value)
{
    m_attributedValue = value;
    // The plain string is kept in step because the accessible element reads text().
    setText(value.string());
    update();
}

void JXPopoverTextField::setVisible(bool visible)
{
    if (!visible && isShowingBubbleWindow())
        hideBubbleWindow();
    JXToolTipTextField::setVisible(visible);
}

bool JXPopoverTextField::event(QEvent* event)
{
    // This event comes before the parent changes. Afterwards a field without a parent would be its
    // own window, and setShowsBubbleWindow would return without closing anything.
    if (event->type() == QEvent::ParentAboutToChange && isShowingBubbleWindow())
        hideBubbleWindow();
    return JXToolTipTextField::event(event);
}

void JXPopoverTextField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return JXToolTipTextField::mousePressEvent(event);
    // The press is not passed to the base class, so it starts no selection in the text.
    setShowsBubbleWindow(!isShowingBubbleWindow());
    event->accept();
}

void JXPopoverTextField::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void JXPopoverTextField::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a quick pair toggles again, as a second click does.
    mousePressEvent(event);
}

void JXPopoverTextField::paintEvent(QPaintEvent* event)
{
    // An empty attributed value means that the plain text is shown, painted by the base class.
    if (m_attributedValue.length() == 0)
        return JXToolTipTextField::paintEvent(event);
    QPainter painter(this);
    const QRectF area = QRectF(rect()).adjusted(2, 0, -2, 0);
    const double height = JXAttributedStringDrawing::heightWithLayoutManagerForWidth_options(
        m_attributedValue, area.width(), JXAttributedStringDrawing::UsesLineFragmentOrigin);
    // Centres the text vertically: 14 points of text in a field 22 high start 4 points down. Text
    // taller than the field starts at the top, so that its beginning stays visible.
    const QRectF line(area.left(), area.top() + std::max(0.0, (area.height() - height) / 2), area.width(), height);
    JXAttributedStringDrawing::drawWithLayoutManagerInRect_options(
        m_attributedValue, painter, line, JXAttributedStringDrawing::UsesLineFragmentOrigin);
}
