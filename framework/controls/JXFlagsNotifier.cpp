/*
 * Passes modifier key events of one window on to the application delegate. The handler is
 * registered with the application on construction, and the delegate is looked up at each event, so
 * a later delegate is found too.
 */
#include "JXFlagsNotifier.h"

#include "platform/appkit/Application.h"
#include "platform/appkit/Event.h"

#include <QWidget>

JXFlagsUpdating::~JXFlagsUpdating() = default;

JXFlagsNotifier::JXFlagsNotifier(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    if (platform::Application* application = platform::Application::instance()) {
        m_application = application;
        m_handler = application->addModifierFlagsHandler([this](const platform::Event& event) {
            if (m_window && event.window == m_window)
                sendUpdateFlags(m_window);
        });
    }
}

JXFlagsNotifier::~JXFlagsNotifier()
{
    // The handler captures this, so it must go first; the pointer is null if the application is
    // already gone.
    if (m_application && m_handler)
        m_application->removeInputEventHandler(m_handler);
}

void JXFlagsNotifier::sendUpdateFlags(QObject* window)
{
    const platform::Application* application = platform::Application::instance();
    if (auto* delegate = application ? dynamic_cast<JXFlagsUpdating*>(application->delegate()) : nullptr)
        delegate->updateFlags(window);
}
