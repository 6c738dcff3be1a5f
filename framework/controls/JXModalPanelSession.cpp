#include "framework/controls/JXModalPanelSession.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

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

} // namespace

JXModalPanelSession::JXModalPanelSession(QWidget* panel)
    : m_panel(panel)
{
}

void JXModalPanelSession::begin()
{
    ++m_timesShown;
    m_running = true;
    m_stopped = false;
    if (m_panel) {
        if (m_willDraw)
            m_willDraw();
        m_panel->setWindowModality(Qt::ApplicationModal);
        m_panel->adjustSize();
        m_panel->show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            m_panel->raise();
        waitUntilExposed(*m_panel);
    }
    draw();
}

bool JXModalPanelSession::runOnce()
{
    if (m_panel && m_running && !m_stopped && !(m_sinceDrawn.isValid() && !m_sinceDrawn.hasExpired(drawInterval)))
        draw();
    return !m_stopped;
}

void JXModalPanelSession::stop()
{
    if (m_running)
        m_stopped = true;
}

void JXModalPanelSession::draw()
{
    if (!m_panel || !m_running)
        return;
    ++m_timesDrawn;
    if (m_willDraw)
        m_willDraw();
    m_panel->repaint();
    QCoreApplication::processEvents();
    // Measured from the end of the redraw, so that slow drawing cannot take all of the work's time.
    m_sinceDrawn.start();
}

void JXModalPanelSession::end()
{
    if (!m_running)
        return;
    m_running = false;
    m_sinceDrawn.invalidate();
    if (m_panel) {
        if (m_willDraw)
            m_willDraw();
        m_panel->hide();
    }
}
