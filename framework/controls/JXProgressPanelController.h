#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXModalPanelSession.h"

#include <QPointer>
#include <QString>
#include <memory>

class JXProgressIndicator;
class QLabel;
class QProgressBar;
class QWidget;

// A small modal panel of long work on the main thread: one line of text above a spinner or a bar. The work
// drives it in stages of steps; each update lets the panel's modal run go once, so the panel is redrawn and
// its events handled between the work's steps (a stage's start and end always redraw, a step at most every
// JXModalPanelSession::drawInterval). The panel is titled, or a borderless grey rounded one.
class JX_EXPORT JXProgressPanelController {
public:
    JXProgressPanelController();
    virtual ~JXProgressPanelController();
    JXProgressPanelController(const JXProgressPanelController&) = delete;
    JXProgressPanelController& operator=(const JXProgressPanelController&) = delete;

    bool panelShowsTitleBar() const { return m_panelShowsTitleBar; }
    // A new panel takes the label and the indicator over; switch while the panel is hidden.
    void setPanelShowsTitleBar(bool shows);
    bool showsProgressAsSpinner() const { return m_showsProgressAsSpinner; }
    void setShowsProgressAsSpinner(bool spinner);
    bool isSpinning() const { return m_spinning; }
    bool isModal() const { return m_session.isRunning(); }
    double numberOfSteps() const { return m_numberOfSteps; }

    void showProgressPanelAndBeginModalSession();
    void hideProgressPanelAndEndModalSession();
    void setProgressLabelString(const QString& text);
    void setProgressLabelString_showingProgressAsSpinner(const QString& text, bool spinner);
    // Fewer than one step: the spinner stands for the stage.
    void startProgressStageWithDescription_numberOfSteps(const QString& description, qint64 steps);
    // The step about to be processed (counted from 0 or 1): the bar shows step / steps.
    void willProcessStep_description(qint64 step, const QString& description);
    void didEndProgressStage();

    QWidget* progressPanel() const { return m_panel.get(); }
    QLabel* progressLabel() const { return m_label; }
    JXProgressIndicator* progressSpinner() const { return m_spinner; }
    QProgressBar* progressBar() const { return m_bar; }
    JXModalPanelSession& modalSession() { return m_session; }

private:
    void createProgressPanelIfNecessary();
    std::unique_ptr<QWidget> makePanel(bool titled) const;
    QWidget* contentView() const;
    // Runs the modal session once (a step's update), or draws a panel that runs none at once.
    void refresh(bool always);

    bool m_panelShowsTitleBar = true;
    bool m_showsProgressAsSpinner = true;
    bool m_spinning = false;
    double m_numberOfSteps = 0;
    std::unique_ptr<QWidget> m_panel;
    QPointer<QLabel> m_label;
    QPointer<JXProgressIndicator> m_spinner;
    QPointer<QProgressBar> m_bar;
    JXModalPanelSession m_session;
};
