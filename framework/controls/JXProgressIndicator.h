#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXControlSizes.h"
#include "platform/appkit/SpinningProgressView.h"

#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

// A progress indicator: a bar (determinate, or a busy bar) or a spinner. An indeterminate spinner animated
// "on its own thread" is covered while it runs by a substitute spinner of the desktop's, coloured for the
// light or dark appearance, so it turns the same way wherever it stands. Qt paints on the main thread only:
// the spinners turn on timers, which long work keeps running by handling events between its steps.
class JX_EXPORT JXProgressIndicator : public QWidget {
    Q_OBJECT
public:
    enum class Style { Bar, Spinning };
    using ControlSize = JXControlSize;

    explicit JXProgressIndicator(QWidget* parent = nullptr);
    ~JXProgressIndicator() override;

    Style style() const { return m_style; }
    void setStyle(Style style);
    ControlSize controlSize() const { return m_controlSize; }
    void setControlSize(ControlSize size);
    bool isIndeterminate() const { return m_indeterminate; }
    void setIndeterminate(bool indeterminate);
    bool usesThreadedAnimation() const { return m_threadedAnimation; }
    void setUsesThreadedAnimation(bool threaded) { m_threadedAnimation = threaded; }
    bool isDisplayedWhenStopped() const { return m_displayedWhenStopped; }
    void setDisplayedWhenStopped(bool displayed);
    // A determinate bar's range and value.
    double minValue() const { return m_minValue; }
    void setMinValue(double value);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value);
    double doubleValue() const { return m_value; }
    void setDoubleValue(double value);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_animating; }

    bool needsIndeterminateSpinnerWorkaround() const;
    // Shows and starts the substitute spinner when the indicator needs one (true), else false. Starting again
    // keeps the substitute already shown and the setting saved for it.
    bool createWorkaroundSpinnerAndStartAnimationIfNecessary();
    // Stops and removes the substitute (true), false when none is shown.
    bool stopWorkaroundSpinnerAnimationAndRemoveIfNecessary();
    // White in the dark appearance, black in the light one.
    void updateWorkaroundSpinnerColor();
    platform::SpinningProgressView* workaroundSpinner() const { return m_workaroundSpinner; }
    // The bar of the bar style.
    QProgressBar* bar() const { return m_bar; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateBar();

    Style m_style = Style::Spinning;
    ControlSize m_controlSize = ControlSize::Regular;
    bool m_indeterminate = true;
    bool m_threadedAnimation = false;
    bool m_displayedWhenStopped = true;
    bool m_didDisplayWhenStopped = true;
    double m_minValue = 0;
    double m_maxValue = 100;
    double m_value = 0;
    bool m_animating = false;
    QTimer m_timer;
    int m_step = 0;
    QPointer<platform::SpinningProgressView> m_workaroundSpinner;
    QPointer<QProgressBar> m_bar;
};
