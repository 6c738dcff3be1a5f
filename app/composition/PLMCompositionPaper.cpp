#include "app/composition/PLMCompositionPaper.h"

#include "platform/foundation/Localized.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

PLMCompositionPaper::~PLMCompositionPaper() = default;
PLMCompositionLoadingPanel::~PLMCompositionLoadingPanel() = default;

PLMCompositionPaperStandIn::PLMCompositionPaperStandIn(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("compositionPaper"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void PLMCompositionPaperStandIn::setPaperColor(const QColor& color)
{
    m_color = color;
    update();
}

void PLMCompositionPaperStandIn::setAlphaComponent(double alpha)
{
    m_alpha = std::clamp(alpha, 0.0, 1.0);
    update();
}

void PLMCompositionPaperStandIn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor color = m_color;
    color.setAlphaF(float(color.alphaF() * m_alpha));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), color);
}

PLMCompositionLoadingPanelStandIn::PLMCompositionLoadingPanelStandIn() = default;
PLMCompositionLoadingPanelStandIn::~PLMCompositionLoadingPanelStandIn() = default;

void PLMCompositionLoadingPanelStandIn::show(QWidget* window)
{
    if (!m_panel) {
        m_panel = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_panel->setObjectName(QStringLiteral("compositionLoadingPanel"));
        auto* layout = new QVBoxLayout(m_panel.get());
        auto* label = new QLabel(platform::localized("Loading…"), m_panel.get());
        label->setAlignment(Qt::AlignCenter);
        auto* bar = new QProgressBar(m_panel.get());
        bar->setRange(0, 0);
        layout->addWidget(label);
        layout->addWidget(bar);
        m_panel->resize(220, 70);
    }
    QRect area = window && window->isVisible() ? QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) : QRect();
    if (area.isEmpty()) {
        if (const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen())
            area = screen->geometry();
    }
    m_panel->move(area.center() - QPoint(m_panel->width() / 2, m_panel->height() / 2));
    m_panel->show();
    m_panel->raise();
}

void PLMCompositionLoadingPanelStandIn::hide()
{
    if (m_panel)
        m_panel->hide();
}

bool PLMCompositionLoadingPanelStandIn::isVisible() const
{
    return m_panel && m_panel->isVisible();
}
