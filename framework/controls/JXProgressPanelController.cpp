/*
 * Builds a small fixed-size panel with a label, a spinner and a bar, and updates it on behalf of
 * work that blocks the main thread. A stage start picks spinner or bar, steps move the bar, and
 * the stage end fills it. Changes of text or indicator give the modal session a turn if one is
 * running, since otherwise nothing would be redrawn before the work returns to the event loop. The
 * panel owns the widgets, which are held here through QPointers and tested before use, because
 * there may be no panel at all.
 */
#include "framework/controls/JXProgressPanelController.h"

#include "framework/controls/JXControlSizes.h"
#include "framework/controls/JXGrayRoundedPanel.h"
#include "framework/controls/JXProgressIndicator.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <cmath>

namespace {

// The panel's content, 380 by 94, with the label above the indicator.
constexpr QSize contentSize(380, 94);
constexpr QRect labelFrame(18, 20, 344, 14);
// Centred in the panel: 174 + 32 / 2 = 190, half of 380. The bar overlaps the same area, so only
// one of the two is to be shown at a time.
constexpr QRect spinnerFrame(174, 42, 32, 32);
constexpr QRect barFrame(20, 34, 340, 20);

} // namespace

JXProgressPanelController::JXProgressPanelController()
{
    createProgressPanelIfNecessary();
}

JXProgressPanelController::~JXProgressPanelController()
{
    // Ends the session while the panel still exists. As the last member declared, m_session is
    // also destroyed before m_panel.
    m_session.end();
}

std::unique_ptr<QWidget> JXProgressPanelController::makePanel(bool titled) const
{
    std::unique_ptr<QWidget> panel;
    if (titled) {
        // A title bar only: no close, minimise or resize controls.
        panel = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        panel->setWindowTitle(platform::localized("Sync with Mobile Versions"));
    } else {
        auto rounded = std::make_unique<JXGrayRoundedPanel>();
        rounded->setContentView(new JXGrayRoundedPanelContentView);
        panel = std::move(rounded);
    }
    // The children have fixed frames and no layout, so the panel must not change size.
    panel->setFixedSize(contentSize);
    return panel;
}

// The parent for the label and indicators: the inner view of a rounded panel, or the titled dialog
// itself.
QWidget* JXProgressPanelController::contentView() const
{
    if (auto* rounded = dynamic_cast<JXGrayRoundedPanel*>(m_panel.get()))
        return rounded->contentView();
    return m_panel.get();
}

void JXProgressPanelController::createProgressPanelIfNecessary()
{
    // Widgets need a QApplication. Under a plain QCoreApplication, or none, the cast gives null
    // and the panel, label and indicators stay null; the other methods then only keep their state.
    if (m_panel || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_panel = makePanel(true);
    QWidget* content = contentView();
    m_label = new QLabel(platform::localized("Preparing to sync..."), content);
    m_label->setGeometry(labelFrame);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    m_label->setWordWrap(false);
    QFont font = m_label->font();
    font.setPointSizeF(JXControlSizes::smallSystemFontSize);
    m_label->setFont(font);

    m_spinner = new JXProgressIndicator(content);
    m_spinner->setGeometry(spinnerFrame);
    m_spinner->setStyle(JXProgressIndicator::Style::Spinning);
    m_spinner->setIndeterminate(true);
    // Together with the spinning style and the indeterminate setting this makes the indicator use
    // its substitute spinner.
    m_spinner->setUsesThreadedAnimation(true);
    // Until its first start the spinner is therefore in the panel but draws nothing.
    m_spinner->setDisplayedWhenStopped(false);

    // Kept while not in the panel: hidden then.
    m_bar = new QProgressBar(content);
    m_bar->setGeometry(barFrame);
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 100);
    m_bar->hide();
    m_session.setPanel(m_panel.get());
}

void JXProgressPanelController::setPanelShowsTitleBar(bool shows)
{
    if (shows == m_panelShowsTitleBar)
        return;
    m_panelShowsTitleBar = shows;
    if (!m_panel)
        return;
    std::unique_ptr<QWidget> panel = makePanel(shows);
    // contentView() cannot be used here, as it still looks at the old panel in m_panel.
    QWidget* newContent = dynamic_cast<JXGrayRoundedPanel*>(panel.get())
        ? static_cast<JXGrayRoundedPanel*>(panel.get())->contentView()
        : panel.get();
    // The label and the indicators move over unchanged, in their order.
    for (QWidget* view : {static_cast<QWidget*>(m_label.data()), static_cast<QWidget*>(m_spinner.data()),
             static_cast<QWidget*>(m_bar.data())}) {
        // setParent hides a widget, so its own hidden flag is read first and applied afterwards.
        // isVisible would not do: it is false for every child while the panel is hidden.
        const bool hidden = view->isHidden();
        const QRect frame = view->geometry();
        view->setParent(newContent);
        view->setGeometry(frame);
        view->setVisible(!hidden);
    }
    // This destroys the old panel and any children left in it, so the widgets must have moved by
    // now.
    m_panel = std::move(panel);
    m_session.setPanel(m_panel.get());
}

void JXProgressPanelController::setShowsProgressAsSpinner(bool spinner)
{
    if (m_spinner && m_bar) {
        // A real switch swaps the two widgets. Otherwise only the animation may need starting: the
        // controller begins with the spinner chosen but not turning, so the first request for a
        // spinner arrives in the next branch.
        if (spinner != m_showsProgressAsSpinner) {
            m_showsProgressAsSpinner = spinner;
            if (spinner) {
                m_bar->hide();
                // Shown before it starts, because startAnimation repaints the substitute at once
                // only if it is already visible.
                m_spinner->show();
                m_spinner->startAnimation();
            } else {
                m_spinner->stopAnimation();
                m_spinner->hide();
                m_bar->show();
            }
            m_spinning = spinner;
        } else if (spinner && !m_spinning) {
            m_spinner->startAnimation();
            m_spinning = true;
        } else if (!spinner && m_spinning) {
            m_spinner->stopAnimation();
            m_spinning = false;
        }
    } else {
        // With no widgets the choice is only remembered.
        m_showsProgressAsSpinner = spinner;
    }
    if (isModal())
        m_session.runOnce();
}

void JXProgressPanelController::showProgressPanelAndBeginModalSession()
{
    m_session.begin();
}

void JXProgressPanelController::hideProgressPanelAndEndModalSession()
{
    m_session.end();
    if (m_panel)
        m_panel->hide();
}

void JXProgressPanelController::refresh(bool always)
{
    if (isModal()) {
        // The flag matters only during a modal session; outside one, a visible panel is repainted
        // on every call.
        if (always)
            m_session.draw();
        else
            m_session.runOnce();
    } else if (m_panel && m_panel->isVisible()) {
        m_panel->repaint();
    }
}

void JXProgressPanelController::setProgressLabelString(const QString& text)
{
    if (m_label)
        m_label->setText(text);
    if (isModal())
        m_session.runOnce();
}

void JXProgressPanelController::setProgressLabelString_showingProgressAsSpinner(const QString& text, bool spinner)
{
    if (m_label)
        m_label->setText(text);
    // This call also gives the modal session its turn, so the new text needs no run of its own.
    setShowsProgressAsSpinner(spinner);
}

void JXProgressPanelController::startProgressStageWithDescription_numberOfSteps(
    const QString& description, qint64 steps)
{
    if (m_label)
        m_label->setText(description);
    setShowsProgressAsSpinner(steps < 1);
    if (steps < 1) {
        // Zero marks a stage without countable steps, and willProcessStep_description then leaves
        // the bar alone.
        m_numberOfSteps = 0;
    } else {
        // Kept as a double so that step / steps is not an integer division.
        m_numberOfSteps = double(steps);
        if (m_bar) {
            m_bar->setRange(0, 100);
            m_bar->setValue(0);
        }
    }
    refresh(true);
}

void JXProgressPanelController::willProcessStep_description(qint64 step, const QString& description)
{
    if (m_label)
        m_label->setText(description);
    // Step 3 of 8 is 37.5 %, which lround makes 38.
    if (!m_showsProgressAsSpinner && m_bar && m_numberOfSteps > 0)
        // The bar ignores values outside its range: a step past the last one shows a full bar.
        m_bar->setValue(std::clamp(int(std::lround(double(step) / m_numberOfSteps * 100)), 0, 100));
    refresh(false);
}

void JXProgressPanelController::didEndProgressStage()
{
    // The full bar shows with the next redraw; the work goes on without waiting for it.
    if (!m_showsProgressAsSpinner && m_bar) {
        // Fills the bar even when the last step reported was below the total. A spinner is left
        // turning for whatever stage follows.
        m_bar->setValue(100);
        refresh(true);
    }
    // Steps reported after this no longer move the bar until another stage with steps starts.
    m_numberOfSteps = 0;
}
