#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXModalPanelSession.h"

#include <QString>
#include <memory>

class QDialog;
class QLabel;
class QProgressBar;

// The small panel of a long project-wide operation (opening a large project, copying one): a title, a
// message, a detail line and a progress bar, shown application-modal while the work runs on the main
// thread, in the framework's modal panel run (a step redraws only every drawInterval; the values are kept
// at once). Without a widget application (a command-line tool) it only keeps its values.
class JX_EXPORT PLMProgressPanel {
public:
    PLMProgressPanel();
    ~PLMProgressPanel();
    PLMProgressPanel(const PLMProgressPanel&) = delete;
    PLMProgressPanel& operator=(const PLMProgressPanel&) = delete;

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    void setMessage(const QString& message);
    QString message() const { return m_message; }
    void setDetail(const QString& detail);
    QString detail() const { return m_detail; }
    // Determinate from 0 to the maximum, or indeterminate (a busy bar).
    void setDeterminate(bool determinate, double maximum = 100);
    bool isDeterminate() const { return m_determinate; }
    void setValue(double value);
    double value() const { return m_value; }

    // Milliseconds between two redraws of a running panel.
    static constexpr qint64 drawInterval = JXModalPanelSession::drawInterval;

    // Shows the panel with its values and begins its modal run.
    void begin();
    // Redraws the panel with its current values and handles pending events once, unless it was drawn less
    // than drawInterval ago; false once the run was stopped (the work should end then).
    bool runOnce();
    // Redraws and handles pending events now.
    void draw();
    // Stops the run, as the user closing the panel does; it stays up until end.
    void stop();
    bool wasStopped() const { return m_session.wasStopped(); }
    // Ends the modal run and closes the panel.
    void end();
    bool isRunning() const { return m_session.isRunning(); }
    // How many times the panel was begun, and drawn while running.
    int timesShown() const { return m_session.timesShown(); }
    int timesDrawn() const { return m_session.timesDrawn(); }
    QDialog* window() const { return m_dialog.get(); }

private:
    // The values into the widgets: at once while the panel is not running, else with the next redraw.
    void update();
    void showValues();

    QString m_title;
    QString m_message;
    QString m_detail;
    bool m_determinate = true;
    double m_maximum = 100;
    double m_value = 0;
    bool m_valuesShown = true;
    std::unique_ptr<QDialog> m_dialog;
    JXModalPanelSession m_session;
    QLabel* m_messageLabel = nullptr;
    QLabel* m_detailLabel = nullptr;
    QProgressBar* m_bar = nullptr;
};
