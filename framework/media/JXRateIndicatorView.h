#pragma once

#include "framework/AppKitExport.h"
#include "framework/media/JXFadingWidget.h"

#include <QFont>
#include <QSizeF>
#include <QWidget>

// The badge in the player's top-left corner while the media rewinds or fast-forwards: a translucent dark box
// with the rewind or fast-forward glyph and the multiple ("2x" ... "32x"). It shows only while the player's
// strip is visible and the rate lies outside 0 to 1, and keeps 20 points from its parent's left and top edges.
class JX_EXPORT JXRateIndicatorView : public QWidget {
    Q_OBJECT
public:
    explicit JXRateIndicatorView(QWidget* parent = nullptr);
    ~JXRateIndicatorView() override;

    float rate() const { return m_rate; }
    void setRate(float rate);
    bool isControllerVisible() const { return m_controllerVisible; }
    void setControllerVisible(bool visible);
    // The opacity faded to (0 hidden, 1 shown).
    double alpha() const { return m_fading.alpha(); }

    QString rateText() const;
    QSizeF sizeForCurrentRate() const;
    static const QFont& labelFont();
    void updateFrameToFitRate();
    // The frame measured from the parent's bottom-left corner.
    QRectF bottomLeftFrame() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsRate() const { return m_rate < 0 || m_rate > 1; }
    void followParent();

    bool m_controllerVisible = false;
    float m_rate = 0;
    JXFadingWidget m_fading;
    QPointer<QWidget> m_watchedParent;
};
