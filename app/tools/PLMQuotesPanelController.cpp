#include "app/tools/PLMQuotesPanelController.h"

#include "platform/foundation/Localized.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

PLMQuotesPanel::PLMQuotesPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(platform::localized("Quotations"));
}

bool PLMQuotesPanel::event(QEvent* event)
{
    // Another window of the program or another application became active.
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        hide();
    return QWidget::event(event);
}

void PLMQuotesPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        hide();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

PLMQuotesPanelController::PLMQuotesPanelController()
    : m_panel(std::make_unique<PLMQuotesPanel>())
{
    auto* layout = new QVBoxLayout(m_panel.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_quotesView = new PLMQuotesView(m_panel.get());
    // Clicks on the view reach the panel, which closes on a left one.
    m_quotesView->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_quotesView);
    m_panel->setFixedSize(m_quotesView->size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), m_panel->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_panel->move(frame.topLeft());
    }
}

PLMQuotesPanelController::~PLMQuotesPanelController() = default;

PLMQuotesPanelController& PLMQuotesPanelController::shared()
{
    static PLMQuotesPanelController* controller = new PLMQuotesPanelController(); // kept for the next showing
    return *controller;
}

void PLMQuotesPanelController::showWindow()
{
    m_quotesView->generateRandomQuote();
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}
