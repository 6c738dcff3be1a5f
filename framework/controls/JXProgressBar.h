#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// A thin bar showing progress towards a target: the filled share of the bar is value / maximum. Beyond the
// target an overflow allowance (a percentage of the target) may be shown, also counted as reachable progress;
// a minimum target (a percentage, at most 100) is marked on the bar.
class JX_EXPORT JXProgressBar : public QWidget {
public:
    explicit JXProgressBar(QWidget* parent = nullptr);

    double doubleValue() const { return m_value; }
    void setDoubleValue(double value);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double maximum);

    double overflowAllowance() const { return m_overflowAllowance; }
    void setOverflowAllowance(double percentage);
    bool showsOverflow() const { return m_showsOverflow; }
    void setShowsOverflow(bool shows);
    bool addsOverflowAllowanceToProgress() const { return m_addsAllowance; }
    void setAddsOverflowAllowanceToProgress(bool adds);
    double minimumTarget() const { return m_minimumTarget; }
    void setMinimumTarget(double percentage);

    // The filled fraction of the bar (0 to 1).
    double fillFraction() const;

    QSize sizeHint() const override { return {120, 10}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
    double m_maxValue = 100;
    double m_overflowAllowance = 0;
    bool m_showsOverflow = false;
    bool m_addsAllowance = false;
    double m_minimumTarget = 0;
};
