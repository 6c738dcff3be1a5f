/*
 * Paints a plain background in one of two palette colours and, when asked, shows a label and a
 * busy bar centred on it. The two settings are independent of each other.
 */
#include "app/editor/PLMTextLoadingView.h"

#include "platform/foundation/Localized.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

PLMTextLoadingView::PLMTextLoadingView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PLMTextLoadingView"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    m_label = new QLabel(platform::localized("Loading…"), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_progress = new QProgressBar(this);
    // Busy: the pane does not know how long each text takes.
    m_progress->setRange(0, 0);
    m_progress->setMaximumWidth(200);
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
    layout->addWidget(m_progress, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // Both start hidden to agree with m_showProgress, which starts false.
    m_label->hide();
    m_progress->hide();
}

void PLMTextLoadingView::setUsesPageView(bool usesPageView)
{
    m_usesPageView = usesPageView;
    // The colour is chosen in paintEvent(), so a changed flag shows only after a repaint.
    update();
}

void PLMTextLoadingView::setShowProgress(bool showProgress)
{
    m_showProgress = showProgress;
    // Hiding both widgets leaves just the background.
    m_label->setVisible(showProgress);
    m_progress->setVisible(showProgress);
}

void PLMTextLoadingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_usesPageView ? palette().color(QPalette::Mid) : palette().color(QPalette::Base));
}
