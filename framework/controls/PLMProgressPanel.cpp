/*
 * Keeps the texts and progress of a long operation and copies them into a modal dialog no more
 * often than needed. Each setter stores its value and calls update, which writes to the widgets at
 * once while no modal run is on; during a run it only marks them as out of date, and the session's
 * draw callback writes them through showValues. Beginning, stepping, stopping and ending the run
 * are left to the session.
 */
#include "PLMProgressPanel.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>

PLMProgressPanel::PLMProgressPanel()
{
    // Without a QApplication no widget may be made; the dialog stays null, and showValues returns
    // early on it.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_dialog = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_session.setPanel(m_dialog.get());
    // During a run this callback is what carries changed values to the widgets.
    m_session.setWillDraw([this] { showValues(); });
    auto* layout = new QVBoxLayout(m_dialog.get());
    m_messageLabel = new QLabel(m_dialog.get());
    m_detailLabel = new QLabel(m_dialog.get());
    m_detailLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_bar = new QProgressBar(m_dialog.get());
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(360);
    layout->addWidget(m_messageLabel);
    layout->addWidget(m_bar);
    layout->addWidget(m_detailLabel);
    // Closing the panel (Escape, the window's close button) stops the run, as a stopped modal session.
    QObject::connect(m_dialog.get(), &QDialog::rejected, m_dialog.get(), [this] { stop(); });
    update();
}

PLMProgressPanel::~PLMProgressPanel() = default;

void PLMProgressPanel::setTitle(const QString& title)
{
    m_title = title;
    update();
}

void PLMProgressPanel::setMessage(const QString& message)
{
    m_message = message;
    update();
}

void PLMProgressPanel::setDetail(const QString& detail)
{
    m_detail = detail;
    update();
}

void PLMProgressPanel::setDeterminate(bool determinate, double maximum)
{
    m_determinate = determinate;
    m_maximum = maximum;
    update();
}

void PLMProgressPanel::setValue(double value)
{
    m_value = value;
    update();
}

void PLMProgressPanel::update()
{
    // Several setters called between two redraws cost one widget update, as showValues clears the
    // mark by setting it to true.
    m_valuesShown = false;
    if (!m_session.isRunning())
        showValues();
}

void PLMProgressPanel::showValues()
{
    if (!m_dialog || m_valuesShown)
        return;
    m_valuesShown = true;
    m_dialog->setWindowTitle(m_title);
    m_messageLabel->setText(m_message);
    m_detailLabel->setText(m_detail);
    m_detailLabel->setVisible(!m_detail.isEmpty());
    if (m_determinate) {
        // The bar takes whole numbers, so both ends are rounded, and a value above the maximum is
        // held at it: 300.7 of 250 shows 250, and 12.5 shows 13. A maximum that rounds to 0 gives
        // the zero range, which shows as busy.
        m_bar->setRange(0, int(std::lround(m_maximum)));
        m_bar->setValue(int(std::lround(std::min(m_value, m_maximum))));
    } else {
        // A zero range is the busy bar.
        m_bar->setRange(0, 0);
    }
}

void PLMProgressPanel::begin()
{
    m_session.begin();
}

bool PLMProgressPanel::runOnce()
{
    return m_session.runOnce();
}

void PLMProgressPanel::stop()
{
    m_session.stop();
}

void PLMProgressPanel::draw()
{
    m_session.draw();
}

void PLMProgressPanel::end()
{
    m_session.end();
}
