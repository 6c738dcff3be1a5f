/*
 * Turns the focus moves of one window into will-change and did-change notifications.
 * makeFirstResponder announces, moves the focus and announces again; while the move runs,
 * m_changing silences focusChanged, so that it is not announced twice. focusChanged deals with the
 * moves made elsewhere, after Qt has made them. Both record the new responder in m_current before
 * they post the did-change.
 */
#include "JXFirstResponderNotifier.h"

#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QVariantMap>
#include <QWindow>
#include <QtGlobal>

namespace jxfirstrespondernotifier {
const QString NewFirstResponderKey = QStringLiteral("NewFirstResponder");
const QString OldFirstResponderKey = QStringLiteral("OldFirstResponder");
} // namespace jxfirstrespondernotifier

// m_current starts as the focus widget the window already has, so that focus returning to it later
// is not taken for a change.
JXFirstResponderNotifier::JXFirstResponderNotifier(QWidget* window, bool logsForeignResponders)
    : QObject(window)
    , m_window(window)
    , m_current(window ? window->focusWidget() : nullptr)
    , m_logsForeignResponders(logsForeignResponders)
{
    m_focusConnection = connect(
        qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
}

JXFirstResponderNotifier::~JXFirstResponderNotifier()
{
    disconnect(m_focusConnection);
}

QObject* JXFirstResponderNotifier::firstResponder() const
{
    return m_window ? m_window->focusWidget() : nullptr;
}

bool JXFirstResponderNotifier::isSameOrChildWindow(const QWidget* window, const QWidget* candidate)
{
    // Climbs from window to window: the parent of a dialog may be a button deep inside another
    // window, so the next step is that button's window, not the button.
    for (const QWidget* step = candidate; step;
         step = step->parentWidget() ? step->parentWidget()->window() : nullptr) {
        if (step == window)
            return true;
        // A window stacked above its owner (a popover, an attached panel) is one of its children too.
        const QWindow* handle = step->windowHandle();
        const QWindow* owner = handle ? handle->transientParent() : nullptr;
        // Two null handles must not count as a match, or a candidate without an owner would belong
        // to a window that has no native handle yet.
        if (owner && window && owner == window->windowHandle())
            return true;
    }
    return false;
}

bool JXFirstResponderNotifier::makeFirstResponder(QObject* responder)
{
    if (!m_window)
        return false;
    // Read before the move, because the did-change notification has to name the responder that was
    // replaced.
    QObject* old = firstResponder();
    auto* widget = qobject_cast<QWidget*>(responder);
    // Logged only: the attempt goes ahead.
    if (m_logsForeignResponders && widget && !isSameOrChildWindow(m_window, widget->window()))
        qWarning("Trying to make responder %s first responder but not in same window!",
            qPrintable(widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName()));
    const bool changes = responder != old;
    if (changes)
        postWillChange(responder);
    bool made = false;
    m_changing = true;
    if (!responder) {
        if (QWidget* focused = m_window->focusWidget())
            focused->clearFocus();
        made = true;
    } else if (widget && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) {
        widget->setFocus(Qt::OtherFocusReason);
        // Asks the window for its focus widget instead of using hasFocus(), which is false for a
        // widget in an inactive window even when that window has recorded it.
        made = widget->window()->focusWidget() == widget;
    }
    m_changing = false;
    if (made && changes) {
        m_current = responder;
        postDidChange(old);
    }
    return made;
}

void JXFirstResponderNotifier::focusChanged(QWidget* old, QWidget* now)
{
    if (m_changing || !m_window)
        return;
    if (now && now->window() == m_window) {
        // The user went to another window and came back: Qt reports the focus again, but the
        // responder is the one already recorded.
        if (now == m_current)
            return;
        // When the focus arrives from another window or from nowhere, old says nothing about this
        // window, so the recorded responder is reported as the previous one.
        QObject* previous = old && old->window() == m_window ? old : m_current.data();
        postWillChange(now);
        m_current = now;
        postDidChange(previous);
        return;
    }
    // The focus cleared inside the active window: the window itself becomes first responder.
    if (!now && old && old->window() == m_window && QApplication::activeWindow() == m_window && m_current) {
        postWillChange(nullptr);
        m_current = nullptr;
        postDidChange(old);
    }
}

void JXFirstResponderNotifier::postWillChange(QObject* newResponder)
{
    QVariantMap info;
    if (newResponder)
        info.insert(jxfirstrespondernotifier::NewFirstResponderKey, QVariant::fromValue(newResponder));
    platform::NotificationCenter::defaultCenter().post(
        JXWindowFirstResponderWillChangeNotification, m_window.data(), info);
}

void JXFirstResponderNotifier::postDidChange(QObject* oldResponder)
{
    QVariantMap info;
    if (oldResponder)
        info.insert(jxfirstrespondernotifier::OldFirstResponderKey, QVariant::fromValue(oldResponder));
    platform::NotificationCenter::defaultCenter().post(
        JXWindowFirstResponderDidChangeNotification, m_window.data(), info);
}
