#pragma once

#include "framework/AppKitExport.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>

// The modal run of a panel that long work on the main thread keeps up to date: begin shows the panel
// application-modal and waits (briefly) until the window system has exposed it, so it is never left empty;
// each runOnce then redraws it and handles pending events, but only when the last redraw is drawInterval old,
// since steps of the work may be far shorter than a redraw; draw redraws now. Closing the panel stops the run,
// which the work learns from runOnce. Without a panel (a command-line tool) it only counts.
class JX_EXPORT JXModalPanelSession {
public:
    explicit JXModalPanelSession(QWidget* panel = nullptr);

    QWidget* panel() const { return m_panel; }
    // A new panel is given only while no run is open.
    void setPanel(QWidget* panel) { m_panel = panel; }
    // Runs before every redraw, so that the panel shows its owner's latest values.
    void setWillDraw(std::function<void()> willDraw) { m_willDraw = std::move(willDraw); }

    // Milliseconds between two redraws of a running panel.
    static constexpr qint64 drawInterval = 100;

    void begin();
    // Redraws and handles pending events once, unless drawn less than drawInterval ago; false once stopped.
    bool runOnce();
    void draw();
    void stop();
    bool wasStopped() const { return m_stopped; }
    void end();
    bool isRunning() const { return m_running; }
    int timesShown() const { return m_timesShown; }
    int timesDrawn() const { return m_timesDrawn; }

private:
    QPointer<QWidget> m_panel;
    std::function<void()> m_willDraw;
    bool m_running = false;
    bool m_stopped = false;
    int m_timesShown = 0;
    int m_timesDrawn = 0;
    QElapsedTimer m_sinceDrawn;
};
