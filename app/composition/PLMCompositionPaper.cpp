/*
 * Supplies the paper widget and a small floating loading panel. The panel is built on its first
 * showing and kept for later ones; show places it afresh and starts the spinner, and hide stops
 * the spinner before hiding it.
 */
#include "app/composition/PLMCompositionPaper.h"

#include "framework/controls/JXProgressIndicator.h"
#include "platform/foundation/Localized.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

PLMCompositionPaper::~PLMCompositionPaper() = default;
PLMCompositionLoadingPanel::~PLMCompositionLoadingPanel() = default;

PLMCompositionFadingPaper::PLMCompositionFadingPaper(QWidget* parent)
    : JXFadingView(parent)
{
    setObjectName(QStringLiteral("compositionPaper"));
}

PLMCompositionLoadingTextPanel::PLMCompositionLoadingTextPanel() = default;

PLMCompositionLoadingTextPanel::~PLMCompositionLoadingTextPanel()
{
    // The panel owns the indicator and is deleted after this body has run, so the pointer is still
    // valid here.
    if (m_progressIndicator)
        m_progressIndicator->stopAnimation();
}

void PLMCompositionLoadingTextPanel::show(QWidget* window)
{
    if (!m_panel) {
        // It has no parent widget, so the unique pointer alone owns it; the layout, indicator and
        // label are its children and go with it.
        m_panel = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_panel->setObjectName(QStringLiteral("compositionLoadingPanel"));
        auto* layout = new QHBoxLayout(m_panel.get());
        layout->setContentsMargins(16, 12, 16, 12);
        m_progressIndicator = new JXProgressIndicator(m_panel.get());
        m_progressIndicator->setStyle(JXProgressIndicator::Style::Spinning);
        m_progressIndicator->setIndeterminate(true);
        m_progressIndicator->setUsesThreadedAnimation(true);
        m_progressIndicator->setDisplayedWhenStopped(false);
        auto* label = new QLabel(platform::localized("Loading…"), m_panel.get());
        layout->addWidget(m_progressIndicator);
        layout->addWidget(label);
        m_panel->adjustSize();
    }
    // A hidden or null window, or one of zero size, gives an empty area, and the panel is then
    // centred on a whole screen.
    QRect area = window && window->isVisible() ? QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) : QRect();
    if (area.isEmpty()) {
        if (const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen())
            area = screen->geometry();
    }
    m_panel->move(area.center() - QPoint(m_panel->width() / 2, m_panel->height() / 2));
    m_panel->show();
    m_panel->raise();
    m_progressIndicator->startAnimation();
}

void PLMCompositionLoadingTextPanel::hide()
{
    if (!m_panel)
        return;
    m_progressIndicator->stopAnimation();
    m_panel->hide();
}

bool PLMCompositionLoadingTextPanel::isVisible() const
{
    return m_panel && m_panel->isVisible();
}
