#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXProgressBarDrawing.h"
#include "platform/appkit/CommandId.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace platform {
class Responder;
}

// A bar showing how far a count has come towards a writing target: the fill blends (or steps) from the start
// colour through the midway colour to the end colour as the target comes near. Beyond the target it may show
// an overflow allowance (marked where the target is reached), a minimum target (marked, the fill in the
// overflow colour while the count is below it) and an overflow beyond the allowance as a second bar; it may
// draw the percentage reached and be made clickable. The program's callers use a 0 to 100 scale: the value and
// the allowance as percentages of the target, the minimum target a percentage of at most 100.
class JX_EXPORT JXProgressBar : public QWidget {
public:
    explicit JXProgressBar(QWidget* parent = nullptr);
    ~JXProgressBar() override;

    double minValue() const { return m_values.minValue; }
    void setMinValue(double value);
    double maxValue() const { return m_values.maxValue; }
    void setMaxValue(double maximum);
    double doubleValue() const { return m_values.value; }
    void setDoubleValue(double value);

    QColor startColor() const { return m_values.startColor; }
    void setStartColor(const QColor& color);
    QColor midwayColor() const { return m_values.midwayColor; }
    void setMidwayColor(const QColor& color);
    QColor endColor() const { return m_values.endColor; }
    void setEndColor(const QColor& color);
    QColor overflowColor() const { return m_values.overflowColor; }
    void setOverflowColor(const QColor& color);
    // Never painted: it only decides the percentage label's colour.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    bool isContinuous() const { return m_values.continuous; }
    void setContinuous(bool continuous);
    bool usesRoundedStyle() const { return m_usesRoundedStyle; }
    void setUsesRoundedStyle(bool rounded);
    bool showsOverflow() const { return m_values.showsOverflow; }
    void setShowsOverflow(bool shows);
    double overflowAllowance() const { return m_values.overflowAllowance; }
    void setOverflowAllowance(double allowance);
    bool addsOverflowAllowanceToProgress() const { return m_values.addsOverflowAllowanceToProgress; }
    void setAddsOverflowAllowanceToProgress(bool adds);
    bool showsPercentages() const { return m_showsPercentages; }
    void setShowsPercentages(bool shows);
    double minimumTarget() const { return m_values.minimumTarget; }
    void setMinimumTarget(double target);

    // With both a target and an action a transparent button over the bar sends the action on a click.
    platform::Responder* target() const { return m_target; }
    void setTarget(platform::Responder* target);
    const platform::CommandId& action() const { return m_action; }
    void setAction(const platform::CommandId& action);
    QPushButton* actionButton() const { return m_actionButton; }
    void updateActionButton();

    const JXProgressBarValues& values() const { return m_values; }
    // Where the parts of the bar go at its present size.
    JXProgressBarGeometry geometry() const;
    // The filled fraction of the scale.
    double fillFraction() const { return geometry().fraction; }
    // The percentage label's text ("42%"), empty when the bar has no target.
    QString percentageText() const;
    QColor percentageLabelColor() const;

    QSize sizeHint() const override { return {120, 10}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed();
    bool drawsDark() const;
    void drawPercentage(QPainter& painter, const JXProgressBarGeometry& geometry);

    JXProgressBarValues m_values;
    QColor m_backgroundColor;
    bool m_usesRoundedStyle = true;
    bool m_showsPercentages = false;
    platform::Responder* m_target = nullptr;
    platform::CommandId m_action;
    QPointer<QPushButton> m_actionButton;
};
