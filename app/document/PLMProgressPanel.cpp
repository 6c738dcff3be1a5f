#include "PLMProgressPanel.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

namespace plmprogresspanel {

// How long a panel that was just shown waits for the window system to expose it at most.
constexpr int exposeWaitMs = 1000;

// Ends a loop once its window can be drawn.
class ExposeWatcher : public QObject {
public:
    ExposeWatcher(QWindow& window, QEventLoop& loop)
        : m_window(window)
        , m_loop(loop)
    {
        m_window.installEventFilter(this);
    }
    ~ExposeWatcher() override { m_window.removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget draws itself while the event is handled; the loop ends after that.
        if (watched == &m_window && event->type() == QEvent::Expose && m_window.isExposed())
            m_loop.quit();
        return false;
    }

private:
    QWindow& m_window;
    QEventLoop& m_loop;
};

// A shown window is drawn only once the window system has exposed it, which it does a moment after it was
// asked to show the window; work that runs before then would leave the panel empty all along.
void waitUntilExposed(QWidget& panel)
{
    QWindow* window = panel.windowHandle();
    if (!window || window->isExposed() || !panel.isVisible())
        return;
    QEventLoop loop;
    const ExposeWatcher watcher(*window, loop);
    QTimer::singleShot(exposeWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace plmprogresspanel

PLMProgressPanel::PLMProgressPanel()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_dialog = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_dialog->setWindowModality(Qt::ApplicationModal);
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
    m_valuesShown = false;
    if (!m_running)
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
        m_bar->setRange(0, int(std::lround(m_maximum)));
        m_bar->setValue(int(std::lround(std::min(m_value, m_maximum))));
    } else {
        // A zero range is the busy bar.
        m_bar->setRange(0, 0);
    }
}

void PLMProgressPanel::begin()
{
    ++m_timesShown;
    m_running = true;
    m_stopped = false;
    if (m_dialog) {
        showValues();
        m_dialog->adjustSize();
        m_dialog->show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            m_dialog->raise();
        plmprogresspanel::waitUntilExposed(*m_dialog);
    }
    draw();
}

bool PLMProgressPanel::runOnce()
{
    if (m_dialog && m_running && !m_stopped && !(m_sinceDrawn.isValid() && !m_sinceDrawn.hasExpired(drawInterval)))
        draw();
    return !m_stopped;
}

void PLMProgressPanel::stop()
{
    if (m_running)
        m_stopped = true;
}

void PLMProgressPanel::draw()
{
    if (!m_dialog || !m_running)
        return;
    ++m_timesDrawn;
    showValues();
    m_dialog->repaint();
    QCoreApplication::processEvents();
    // Measured from the end of the redraw, so that slow drawing cannot take all of the work's time.
    m_sinceDrawn.start();
}

void PLMProgressPanel::end()
{
    if (!m_running)
        return;
    m_running = false;
    m_sinceDrawn.invalidate();
    if (m_dialog) {
        showValues();
        m_dialog->hide();
    }
}
