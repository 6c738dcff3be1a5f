#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

// The content view of a full-screen window (and of the panels that blank other screens): it fills itself
// with its background colour, draws a backdrop picture over it that covers the whole view, and watches the
// bottom edge of its window so that a control strip can slide in when the pointer reaches it.
//
// The pointer is followed through the mouse moves the window system sends the window (children cover most of the
// view); reaching the bottom 2 points posts JXFullScreenShowControlPanelNotification with the window, and a
// half-second poll of the pointer's place posts JXFullScreenCloseControlPanelNotification once the pointer is
// above the bottom 100 points of the window. Mouse-exit events are not used.
class JX_EXPORT JXFullScreenContentView : public QWidget {
    Q_OBJECT
public:
    static constexpr int trackingStripHeight = 2;
    static constexpr int bottomZoneHeight = 100;
    static constexpr int autoHideIntervalMs = 500;

    explicit JXFullScreenContentView(QWidget* parent = nullptr);
    ~JXFullScreenContentView() override;

    void setBackgroundImage(const QImage& image);
    const QImage& backgroundImage() const { return m_backgroundImage; }
    // The colour under the picture (its alpha lets what is behind a translucent window show).
    void setBackgroundColor(const QColor& color);
    const QColor& backgroundColor() const { return m_backgroundColor; }

    // The picture scaled to cover the view, centred and cropped on its longer side; halves round away from 0.
    static QRect backdropRect(const QSizeF& view, const QSizeF& picture);

    bool isControlPanelVisible() const { return m_controlPanelVisible; }
    // Whether the bottom-edge watch is on (set up at construction; the blanking panels turn it off).
    void setTracksBottomEdge(bool tracks);
    bool tracksBottomEdge() const { return m_tracksBottomEdge; }

    // The pointer moved to a place on the screen (in global coordinates): the strip's show rule.
    void pointerMovedTo(const QPoint& globalPosition);
    // The poll: the strip's hide rule for the pointer's current place.
    void autoHide();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QRect windowFrame() const;
    void postWithWindow(const QString& name);

    QImage m_backgroundImage;
    QColor m_backgroundColor = Qt::black;
    bool m_controlPanelVisible = false;
    bool m_tracksBottomEdge = true;
    bool m_filtering = false;
    QTimer m_autoHideTimer;
};
