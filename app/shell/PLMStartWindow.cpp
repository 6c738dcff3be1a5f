/*
 * Offers Open and Quit in a small window that is built at the first show and only hidden by close,
 * so later shows reuse it. The buttons do no work themselves: they send action names along the
 * responder chain, where something has to answer openDocument and terminatePlumener.
 */
#include "app/shell/PLMStartWindow.h"

#include "platform/appkit/ControlText.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

PLMStartWindow::PLMStartWindow() = default;

PLMStartWindow::~PLMStartWindow() = default;

void PLMStartWindow::show()
{
    if (!m_window) {
        m_window = std::make_unique<QWidget>();
        m_window->setWindowTitle(QCoreApplication::applicationName());
        auto* layout = new QVBoxLayout(m_window.get());
        auto* label = new QLabel(platform::localized("Open a project to begin."), m_window.get());
        layout->addWidget(label);
        auto* buttons = new QHBoxLayout;
        auto* quit = new QPushButton(platform::controlText(platform::localized("Quit")), m_window.get());
        auto* open = new QPushButton(platform::controlText(platform::localized("Open...")), m_window.get());
        open->setDefault(true);
        buttons->addStretch();
        buttons->addWidget(quit);
        buttons->addWidget(open);
        layout->addLayout(buttons);
        // Pressing a button doesn't hide this window; that is left to a call of close.
        QObject::connect(
            open, &QPushButton::clicked, [] { platform::ResponderChain::sendAction(QStringLiteral("openDocument")); });
        QObject::connect(quit, &QPushButton::clicked,
            [] { platform::ResponderChain::sendAction(QStringLiteral("terminatePlumener")); });
        m_window->resize(420, 140);
    }
    m_window->show();
    // A window that is already showing may lie behind others, and show alone wouldn't bring it
    // forward.
    m_window->raise();
    m_window->activateWindow();
}

void PLMStartWindow::close()
{
    if (m_window)
        m_window->hide();
}

bool PLMStartWindow::isVisible() const
{
    return m_window && m_window->isVisible();
}
