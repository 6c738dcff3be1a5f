#pragma once

#include "framework/AppKitExport.h"

#include <QPointer>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QWidget;

// Fades a widget in and out through an opacity effect: set at once, or animated to the new value. The
// value asked for last is its alpha, also while the animation runs; a widget at 0 is hidden so that it takes
// no clicks.
class JX_EXPORT JXFadingWidget {
public:
    explicit JXFadingWidget(QWidget* widget);
    ~JXFadingWidget();
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    void animateAlpha(double alpha);

private:
    QPointer<QWidget> m_widget;
    QPointer<QGraphicsOpacityEffect> m_effect;
    QPointer<QPropertyAnimation> m_animation;
    double m_alpha = 1;
};
