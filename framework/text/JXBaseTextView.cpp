/*
 * Ties the base text view to its surroundings: the delegate it asks, the widget it sits in, and
 * the notifications it posts around moves and drawing. Both constructors share one setup, which
 * registers the commands and the selection observer. Later changes of parent arrive through the
 * event handler, which drops observers and delayed requests before the change and, when there is a
 * new parent, sets them up again after it.
 */
#include "JXBaseTextView.h"

#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXCenteringDocumentView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>

using platform::Attributes;
using platform::Range;

namespace jxbasetextview {

const QString RulerMarkersAction = QStringLiteral("fixUpEnsureRulerMarkersVisible");

bool isParagraphTerminator(QChar character)
{
    return platform::isNewline(character.unicode());
}

} // namespace jxbasetextview

using namespace jxbasetextview;

JXBaseTextView::JXBaseTextView(QWidget* parent)
    : platform::TextView(parent)
{
    setUpTextView();
}

JXBaseTextView::JXBaseTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent)
    : platform::TextView(std::move(textContainer), parent)
{
    setUpTextView();
}

JXBaseTextView::~JXBaseTextView()
{
    // Delayed requests hold a plain pointer to this view and must not outlive it.
    platform::cancelPreviousPerformRequests(this);
}

void JXBaseTextView::setUpTextView()
{
    registerTextViewCommands();
    // -1 stands for no change, since 0 is a valid start.
    m_editedTextStartLocation = -1;
    m_plainTextPasteAttributes.reset();
    m_selectionObservation = platform::observe(platform::TextViewDidChangeSelectionNotification, this,
        [this](const platform::Notification& notification) { updateStyleAfterSelectionChange(notification); });
    // While the base class is being constructed, this class's event override is not yet in force,
    // so a parent given at construction is handled by hand.
    if (parentWidget())
        viewDidMoveToWindow();
}

JXBaseTextViewDelegate* JXBaseTextView::baseDelegate() const
{
    // Null without a delegate or for one of another type, so callers test it before use.
    return dynamic_cast<JXBaseTextViewDelegate*>(delegate());
}

// --- Insertion point

void JXBaseTextView::setUsesBlockInsertionPoint(bool uses)
{
    m_usesBlockInsertionPoint = uses;
    update();
}

void JXBaseTextView::setBlockInsertionPointWidth(double width)
{
    m_blockInsertionPointWidth = width;
    update();
}

void JXBaseTextView::setBlinksInsertionPoint(bool)
{
    m_blinksInsertionPoint = true;
}

// --- The delegate

JXStylesManager* JXBaseTextView::stylesManager()
{
    JXBaseTextViewDelegate* jxDelegate = baseDelegate();
    return jxDelegate ? jxDelegate->stylesManagerForTextView(*this) : nullptr;
}

bool JXBaseTextView::supportsStylesManager(const JXStylesManager* manager)
{
    // Without the null test, a null manager would match a view that has no manager.
    return manager && stylesManager() == manager;
}

void JXBaseTextView::replaceCharactersInRange_withAttributedString(
    platform::Range range, const platform::AttributedString& text)
{
    if (platform::TextStorage* storage = textStorage())
        storage->replaceCharacters(range, text);
}

bool JXBaseTextView::isEditingScriptDocument()
{
    JXBaseTextViewDelegate* jxDelegate = baseDelegate();
    // No delegate and no answer both count as false.
    return jxDelegate && jxDelegate->textViewIsEditingScriptDocument(*this).value_or(false);
}

void JXBaseTextView::styleSettingsDidChange(const platform::Notification& notification)
{
    // Only the touch bar's styles follow the styles manager here, and this system has no touch bar.
    Q_UNUSED(notification);
}

// --- Windows

bool JXBaseTextView::event(QEvent* event)
{
    // The old parent is still in place here, so its observers and requests go first.
    if (event->type() == QEvent::ParentAboutToChange)
        viewWillMoveToWindow();
    if (event->type() == QEvent::KeyPress) {
        // Look Up at the pointer.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift must be up, while modifiers outside the mask, such as Meta, are ignored. Returning
        // true keeps the key from the platform view.
        if (key->key() == Qt::Key_D
            && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
                == (Qt::ControlModifier | Qt::AltModifier)) {
            // Widget pixels are divided by the zoom: at a scale of 2, pixel 100 is position 50.
            const QPointF pointer = QPointF(mapFromGlobal(QCursor::pos())) / scaleFactor();
            if (!lookUpAtPoint(pointer))
                lookUpSelectedRangeInPopover();
            return true;
        }
    }
    // The two colour panel calls must enclose the platform's focus handling, one before it and one
    // after.
    if (event->type() == QEvent::FocusIn)
        colorPanelWillFollowFocus();
    const bool handled = platform::TextView::event(event);
    if (event->type() == QEvent::FocusIn)
        colorPanelDidFollowFocus();
    if (event->type() == QEvent::ActivationChange)
        windowDidChangeKey(isActiveWindow());
    if (event->type() == QEvent::ApplicationPaletteChange)
        systemControlColorDidChange();
    if (event->type() == QEvent::ParentChange) {
        // Centred exactly while the superview is a centering view.
        setFixedWidthAndCentered(qobject_cast<JXCenteringDocumentView*>(parentWidget()) != nullptr);
        // Comes after the centring is set, so observers told of the move read the new value.
        viewDidMoveToWindow();
    }
    return handled;
}

void JXBaseTextView::viewWillMoveToWindow()
{
    // Keeps a ruler request made under the former parent from running under the next one.
    platform::cancelPreviousPerformRequests(this);
    m_availableStylesObservation.reset();
    m_noStyleNameObservation.reset();
}

void JXBaseTextView::viewDidMoveToWindow()
{
    // The flag limits the removal notice to views that had a parent: one made without a parent
    // posts none, and a second removal in a row is not announced.
    if (!parentWidget()) {
        // Taken out of its window.
        if (m_inWindow)
            platform::NotificationCenter::defaultCenter().post(JXBaseTextViewWillBeRemovedFromWindowNotification, this);
        m_inWindow = false;
        return;
    }
    m_inWindow = true;
    auto styleSettings = [this](const platform::Notification& notification) { styleSettingsDidChange(notification); };
    m_availableStylesObservation
        = platform::observe(JXStylesManagerDidUpdateAvailableStylesNotification, nullptr, styleSettings);
    m_noStyleNameObservation
        = platform::observe(JXStylesManagerDidChangeNoStyleNameNotification, nullptr, styleSettings);
    postMovedToWindowNotification();
    // Requested under this view, so another move or the destructor can cancel it.
    if (m_ensuresRulerMarkersVisible)
        platform::performAfterDelay(
            this, RulerMarkersAction, QVariant(), 0, [this] { fixUpEnsureRulerMarkersVisible(); });
}

void JXBaseTextView::postMovedToWindowNotification()
{
    platform::NotificationCenter::defaultCenter().post(JXBaseTextViewDidMoveToWindowNotification, this);
}

void JXBaseTextView::fixUpEnsureRulerMarkersVisible()
{
    // First responder for a moment, so that the ruler shows this view's markers, then back.
    if (!parentWidget())
        return;
    // Focus handlers may delete the previous widget, and the QPointer then turns null. In that
    // case, or when no other widget had the focus, it stays here.
    QPointer<QWidget> previous = QApplication::focusWidget();
    setFocus(Qt::OtherFocusReason);
    if (previous && previous != this)
        previous->setFocus(Qt::OtherFocusReason);
}

// --- Drawing

void JXBaseTextView::drawRect(QPainter& painter, QRectF rect)
{
    // A page the page view let go of is never drawn again.
    if (m_discardedPage && !parentWidget())
        return;
    // Both notifications go out around each drawing; the return above posts neither. A discarded
    // page that still has a parent is drawn as usual.
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(JXBaseTextViewWillDrawNotification, this);
    platform::TextView::drawRect(painter, rect);
    center.post(JXBaseTextViewDidDrawNotification, this);
}
