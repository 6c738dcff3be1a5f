/*
 * Shows quotations in a single reusable borderless panel that draws its own shadow. The controller
 * builds panel and view once and fixes the panel's size from the view's; each showWindow then
 * picks a new quotation before the panel appears. From there the panel hides itself, on a left
 * click or when it stops being active.
 */
#include "app/tools/PLMQuotesPanelController.h"

#include "platform/foundation/Localized.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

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

void PLMQuotesPanel::paintEvent(QPaintEvent*)
{
    // A soft shadow, a little lower than the content, fading out over the margin.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF content = QRectF(rect()).adjusted(ShadowMargin, ShadowMargin, -ShadowMargin, -ShadowMargin);
    // Stacks translucent rounded rectangles from the widest to the narrowest, so they add up to
    // the darkest tone next to the content. Step 14 spreads 13 pixels with alpha 1; step 1 has no
    // spread and alpha 11.
    for (int step = ShadowMargin; step > 0; --step) {
        const double spread = step - 1;
        const double fade = 1.0 - double(step - 1) / ShadowMargin;
        painter.setBrush(QColor(0, 0, 0, int(10 * fade * fade) + 1));
        painter.drawRoundedRect(content.adjusted(-spread, -spread + 3, spread, spread + 3), spread + 2, spread + 2);
    }
}

PLMQuotesPanelController::PLMQuotesPanelController()
    : m_panel(std::make_unique<PLMQuotesPanel>())
{
    const int margin = PLMQuotesPanel::ShadowMargin;
    m_quotesView = new PLMQuotesView(m_panel.get());
    m_quotesView->move(margin, margin);
    // Clicks on the view reach the panel, which closes on a left one.
    m_quotesView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The margin counts on both sides: a view of 600 by 200 gives a panel of 628 by 228.
    m_panel->setFixedSize(m_quotesView->size() + QSize(2 * margin, 2 * margin));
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
    // The panel has to become active here, or no deactivation would follow later to hide it.
    m_panel->activateWindow();
}
