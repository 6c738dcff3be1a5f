#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <memory>

class QProxyStyle;

// A scroller drawn in two colours only, the foreground for the knob and arrows and the background for the
// track, for scroll views on dark or coloured backgrounds. It can hide while the pointer is elsewhere, at once
// or with a one-second fade, and has a minimal look without arrows. The drawing assumes a vertical scroller.
class JX_EXPORT JXMonochromeScroller : public QScrollBar {
    Q_OBJECT
public:
    // 0 never hides; 1 hides at once; 2 hides by fading.
    enum AutohidingMode : unsigned { NeverHides = 0, HidesAtOnce = 1, HidesByFading = 2 };

    // The ordinary set-up: white on black, fading, arrows, a flat knob.
    explicit JXMonochromeScroller(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);
    ~JXMonochromeScroller() override;
    // The heads-up set-up: never hides, minimal, gradient knob.
    static std::unique_ptr<JXMonochromeScroller> makeHUDScroller(Qt::Orientation orientation = Qt::Vertical);

    QColor foregroundColor() const { return m_foregroundColor; }
    void setForegroundColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    unsigned autohidingMode() const { return m_autohidingMode; }
    // Stops a fade; an auto-hiding scroller starts hidden.
    void setAutohidingMode(unsigned mode);
    bool usesMinimalistAppearance() const { return m_usesMinimalistAppearance; }
    void setUsesMinimalistAppearance(bool minimalist);
    bool knobHasGradient() const { return m_knobHasGradient; }
    void setKnobHasGradient(bool gradient);

    // How visible the knob, track and arrows are (every colour is blended towards the background by 1 − alpha).
    double alphaValue() const { return m_alpha; }

    // The pointer's comings and goings (enter and leave events call them).
    void mouseEntered();
    void mouseExited();
    // Hides at once (mode 1) or starts the fade.
    void fadeOutScroller();
    bool isFading() const { return m_fade != nullptr; }
    bool hasPendingFade() const { return m_fadeDelay.isActive(); }

    // The fade's progress marks from an alpha: 60 marks at i × (alpha ÷ 60).
    static QList<double> fadeProgressMarks(double alpha);
    // A mark was reached: alpha becomes 1 − the mark.
    void animation_didReachProgressMark(double progress);
    void animationDidEnd();

    // Blending a fraction of the second colour into the first.
    static QColor blend(const QColor& color, const QColor& towards, double fraction);

    // The parts as drawn: knob, track (slot) and the two arrow boxes.
    QRect knobRect() const;
    QRect slotRect() const;
    QRect decrementLineRect() const;
    QRect incrementLineRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void stopFade();
    QColor shadeColor() const;
    QColor faded(const QColor& color) const;
    QRect partRect(int subControl) const;
    void drawSlot(QPainter& painter);
    void drawKnob(QPainter& painter);
    void drawArrow(QPainter& painter, int arrow, bool highlighted);

    QColor m_foregroundColor;
    QColor m_backgroundColor;
    unsigned m_autohidingMode = HidesByFading;
    bool m_usesMinimalistAppearance = false;
    bool m_knobHasGradient = false;
    double m_alpha = 1.0;
    QPointer<QVariantAnimation> m_fade;
    QList<double> m_fadeMarks;
    qsizetype m_nextMark = 0;
    QTimer m_fadeDelay;
    std::unique_ptr<QProxyStyle> m_style;
};
