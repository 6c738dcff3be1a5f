/*
 * Closes tool-window panels from the keyboard through one event filter on the application, which
 * Q_COREAPP_STARTUP_FUNCTION puts in place while the application object is being constructed. When
 * a panel is shown with no responder attached, the filter gives it a CloseResponder, so that
 * performClose can reach it by the responder chain. A key press that arrives at the panel itself
 * is tested by isCloseKey and turned into QWidget::close().
 */
#include "PanelCloseKeys.h"

#include "Responder.h"
#include "StandardCommandIds.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace platform {

namespace panelclosekeys {

// File › Close for a panel that no window controller closes: a child of the panel, it goes with it.
class CloseResponder : public QObject, public Responder {
public:
    explicit CloseResponder(QWidget& panel)
        : QObject(&panel)
        , m_panel(panel)
    {
        setObjectName(QStringLiteral("plmPanelCloseResponder"));
        ResponderChain::attach(&panel, this);
    }
    ~CloseResponder() override { ResponderChain::detach(this); }

    bool handlesAction(const QString& action) const override { return action == command::performClose.name(); }
    void performAction(const QString& action, QObject*) override
    {
        if (action == command::performClose.name())
            m_panel.close();
    }

private:
    QWidget& m_panel;
};

PanelCloseKeys*& installed()
{
    static PanelCloseKeys* filter = nullptr;
    return filter;
}

void installOnStart()
{
    PanelCloseKeys::install();
}

Q_COREAPP_STARTUP_FUNCTION(installOnStart)

} // namespace panelclosekeys

void PanelCloseKeys::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || panelclosekeys::installed())
        return;
    auto* filter = new PanelCloseKeys;
    filter->setParent(application);
    panelclosekeys::installed() = filter;
    application->installEventFilter(filter);
    // The application owns the filter and deletes it. Clearing the pointer lets install() work
    // again for an application created later in the same process; a stale pointer would make it
    // return early.
    QObject::connect(filter, &QObject::destroyed, [] { panelclosekeys::installed() = nullptr; });
}

bool PanelCloseKeys::isPanel(const QWidget* window)
{
    // The window type is compared whole because Qt::Tool shares bits with Qt::Popup and
    // Qt::Dialog, so a test of single bits would match those too.
    if (!window || !window->isWindow() || window->windowType() != Qt::Tool || qobject_cast<const QDialog*>(window))
        return false;
    return !(window->windowFlags() & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint));
}

bool PanelCloseKeys::isCloseKey(const QKeyEvent& key)
{
    // Keys of the numeric pad carry KeypadModifier, which would make the comparisons below fail.
    // Other modifiers still count: Shift+Escape does not pass the Escape test.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier)
        return true;
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key.key())));
    return pressed == QKeySequence(Qt::CTRL | Qt::Key_W)
        || QKeySequence::keyBindings(QKeySequence::Close).contains(pressed);
}

bool PanelCloseKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Show comes again whenever a hidden panel reappears; the responder attached the first
            // time is then found and no second one is made.
            if (isPanel(widget) && !ResponderChain::attachedResponder(widget))
                new panelclosekeys::CloseResponder(*widget);
        }
        break;
    case QEvent::KeyPress:
        // Key presses go from the focus widget up to its window while nothing takes them: one that reaches the
        // panel itself was used by nothing in it.
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (isPanel(widget) && widget->isVisible() && isCloseKey(*static_cast<QKeyEvent*>(event))) {
                widget->close();
                // The key is taken even if the panel's closeEvent refuses to close.
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
