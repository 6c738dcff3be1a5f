#pragma once

#include "framework/AppKitExport.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

class QGraphicsOpacityEffect;

// Holds a control (typically a pop-up button) that shows only its title as plain text until the pointer comes
// over it; then the control fades in, and out again when the pointer leaves.
class JX_EXPORT JXRolloverControlHolder : public QWidget {
    Q_OBJECT
public:
    // The length of the fades (the platform's default animation duration).
    static constexpr int FadeDuration = 250;

    explicit JXRolloverControlHolder(QWidget* parent = nullptr);
    ~JXRolloverControlHolder() override;

    QWidget* control() const { return m_control; }
    // Not owned: a child placed over the holder.
    void setControl(QWidget* control);
    bool drawsTitle() const { return m_drawsTitle; }
    void setDrawsTitle(bool draws);
    // The control's opacity (0 hidden, 1 shown).
    double controlOpacity() const;

    // Once the holder is built: the title drawn, the control invisible.
    virtual void awakeFromNib();
    void hideTitle();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fadeControlTo(double opacity);
    QGraphicsOpacityEffect* opacityEffect();

    QPointer<QWidget> m_control;
    bool m_drawsTitle = false;
    QTimer m_hideTitleTimer;
    QPointer<QPropertyAnimation> m_fade;
};
