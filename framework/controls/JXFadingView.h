#pragma once

#include "framework/AppKitExport.h"

#include <QBrush>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

// A view filled with one colour whose opacity can be animated (a backdrop fading in and out). A pattern
// background is drawn as it is, whatever the opacity.
class JX_EXPORT JXFadingView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double alphaComponent READ alphaComponent WRITE setAlphaComponent)
public:
    explicit JXFadingView(QWidget* parent = nullptr);
    ~JXFadingView() override;

    QBrush background() const { return m_background; }
    // A colour, or a pattern (a texture brush), which cannot fade.
    void setBackground(const QBrush& brush);
    void setBackgroundColor(const QColor& color) { setBackground(QBrush(color)); }
    double alphaComponent() const { return m_alphaComponent; }
    void setAlphaComponent(double alpha);
    bool allowsFade() const { return m_allowsFade; }

    // Animates the opacity to the value over the duration.
    void fadeToAlpha(double alpha, int milliseconds);
    bool isFading() const { return m_animation && m_animation->state() == QAbstractAnimation::Running; }

    // The brush drawn now.
    QBrush effectiveBrush() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBrush m_background = QBrush(Qt::white);
    double m_alphaComponent = 1.0;
    bool m_allowsFade = true;
    QPointer<QPropertyAnimation> m_animation;
};
