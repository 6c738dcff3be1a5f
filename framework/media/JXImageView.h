#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QMimeData;
class DraggableScrollView;

// Posted on the default notification center with the image view as object.
inline const QString JXImageViewDidChangeImageNotification = QStringLiteral("JXImageViewDidChangeImageNotification");
inline const QString JXImageViewDidChangeScaleFactorNotification
    = QStringLiteral("JXImageViewDidChangeScaleFactorNotification");
inline const QString JXImageViewDidChangeScaleTypeNotification
    = QStringLiteral("JXImageViewDidChangeScaleTypeNotification");
inline const QString JXImageViewDidChangeAlignmentTypeNotification
    = QStringLiteral("JXImageViewDidChangeAlignmentTypeNotification");
inline const QString JXImageViewDidChangeFlippedStateNotification
    = QStringLiteral("JXImageViewDidChangeFlippedStateNotification");
// User info: the dropped file's path under "Filename".
inline const QString JXImageViewDidReceiveFileDragNotification
    = QStringLiteral("JXImageViewDidReceiveFileDragNotification");

// Shows one image: scaled to fit (0), to the bounds (1), at its natural size times a zoom factor (2), to the
// width (4) or the height (5); turned in quarter turns (90 counter-clockwise, -90 clockwise, 180) and
// mirrored, once, as shown; aligned to the start or end of the side it overflows; with a contextual menu,
// image files dropped on it, the image dragged out as PNG and TIFF data, and its enclosing scroll view
// scrolled by dragging. Zoom and rotation are a transform of the painting: no image of the zoomed size is
// ever made. Main thread only.
class JX_EXPORT JXImageView : public QWidget {
    Q_OBJECT
public:
    enum Scaling : quint64 {
        ScaleToFit = 0,
        ScaleToBounds = 1,
        ScaleNone = 2,
        ScaleUnchanged = 3,
        FitHorizontally = 4,
        FitVertically = 5
    };
    enum Alignment : quint64 { AlignCenter = 0, AlignStart = 1, AlignEnd = 2 };
    static constexpr double MinimumScaleFactor = 0.1;
    static constexpr double MaximumScaleFactor = 8.0;
    // The accumulated angle of the rotation gesture while none is tracked.
    static constexpr double NoGestureAngle = 500;

    explicit JXImageView(QWidget* parent = nullptr);
    ~JXImageView() override;

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    // Loads the file when it is an image Qt reads; else nothing changes. True when it loaded.
    bool loadFromFile(const QString& path);

    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double factor);
    quint64 imageScaling() const { return m_imageScaling; }
    void setImageScaling(quint64 scaling);
    qint64 imageRotation() const { return m_imageRotation; }
    void setImageRotation(qint64 degrees);
    quint64 imageAlignment() const { return m_imageAlignment; }
    void setImageAlignment(quint64 alignment);
    bool isFlippedHorizontally() const { return m_flippedHorizontally; }
    void setFlippedHorizontally(bool flipped);
    bool isFlippedVertically() const { return m_flippedVertically; }
    void setFlippedVertically(bool flipped);

    bool drawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool draws);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    bool usesToolPanel() const { return m_usesToolPanel; }
    void setUsesToolPanel(bool uses) { m_usesToolPanel = uses; }
    bool showsContextualMenu() const { return m_showsContextualMenu; }
    void setShowsContextualMenu(bool shows) { m_showsContextualMenu = shows; }
    bool allowsDragLoading() const { return m_allowsDragLoading; }
    void setAllowsDragLoading(bool allows);
    bool allowsTIFFDragOuts() const { return m_allowsTIFFDragOuts; }
    void setAllowsTIFFDragOuts(bool allows) { m_allowsTIFFDragOuts = allows; }
    // MIME types taken in drops besides image files (the delegate handles them).
    QStringList readablePasteboardTypes() const { return m_readablePasteboardTypes; }
    void setReadablePasteboardTypes(const QStringList& types);

    // The image as drawn, turned: zero without an image.
    QSizeF scaledImageSize() const;
    // Where the image is drawn in the view.
    QRectF drawnImageRect() const;
    // The turned natural size.
    QSizeF turnedImageSize() const;
    bool canZoomIn() const;
    bool canZoomOut() const;
    void zoomIn();
    void zoomOut();
    // The slider's value (a sender without one beeps).
    void setScale(std::optional<double> value);
    void scaleToFit();
    void cycleRotation(bool counterClockwise);
    void orderFrontImageToolsHUD();
    void changeScalingTypeFromContextualMenu(quint64 tag) { setImageScaling(tag); }
    void changeAlignmentFromContextualMenu(quint64 tag) { setImageAlignment(tag); }
    // Gestures: a pinch adds its magnification; a rotation adds its degrees (counter-clockwise positive).
    void magnifyWithEvent(double magnification);
    void rotateWithEvent(double degrees);
    static double accumulatedGestureAngle();
    static void clearRotation();

    // The view's contextual menu, built on first use with its alignment titles for the current mode.
    QMenu* contextualMenu();
    // The data an image dragged out carries: PNG and TIFF.
    std::unique_ptr<QMimeData> dragOutMimeData() const;
    // Whether a drop would be taken, and taking it; false when it is refused or fails.
    bool canAcceptDrop(const QMimeData& data) const;
    bool acceptDrop(const QMimeData& data);
    // The path of the first dropped file that is an image Qt reads; empty when none.
    QString droppedImagePath(const QMimeData& data) const;

    // The owner's say on drops without image files and on the menu; unset: not answered.
    std::function<bool(const QMimeData&)> validateDrop;
    std::function<bool(const QMimeData&)> performDrop;
    std::function<QMenu*(QContextMenuEvent&, QMenu&)> contextualMenuForEvent;

    QSize sizeHint() const override { return {200, 150}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* enclosingScrollView() const;
    DraggableScrollView* enclosingDraggableScrollView() const;
    void updateViewSize();
    void post(const QString& name) const;
    void setScaleFactorNotifying(double factor);
    QSizeF drawnSizeInBounds(const QSizeF& bounds) const;
    void startDragOut();

    QImage m_image;
    QColor m_backgroundColor;
    bool m_backgroundColorSet = false;
    double m_scaleFactor = 0;
    quint64 m_imageScaling = ScaleNone;
    qint64 m_imageRotation = 0;
    quint64 m_imageAlignment = AlignCenter;
    bool m_drawsBackground = true;
    bool m_flippedVertically = false;
    bool m_flippedHorizontally = false;
    bool m_usesToolPanel = true;
    bool m_showsContextualMenu = false;
    bool m_allowsDragLoading = true;
    bool m_allowsTIFFDragOuts = true;
    QStringList m_readablePasteboardTypes;
    std::unique_ptr<QMenu> m_contextualMenu;
    QPointer<QWidget> m_watchedClipView;
    QTimer m_clearRotationTimer;
    // A press that may become a drag out, or a scroll of the document.
    std::optional<QPoint> m_pressPoint;
    bool m_scrolling = false;
};
