/*
 * Adapts the framework's image view to the interface the media viewer works through. The object is
 * itself the scroll view that gets placed, while image, scale, rotation, flip and zoom calls are
 * forwarded to the image view inside it. No view state is copied here, so the getters report what
 * the inner view holds at that moment, whoever changed it.
 */
#pragma once

#include "app/PlumenerExport.h"
#include "app/texteditor/PLMMediaViews.h"
#include "framework/media/DraggableScrollView.h"
#include "framework/media/JXImageView.h"

#include <QPointer>

// The media viewer's image view: the framework's image view in a scroll view that drags like a hand tool.
class PLM_EXPORT PLMMediaImageView : public DraggableScrollView, public PLMMediaImageViewing {
    Q_OBJECT
public:
    explicit PLMMediaImageView(QWidget* parent = nullptr);
    ~PLMMediaImageView() override;
    JXImageView* imageView() const { return m_imageView; }

    // The scroll view, not the image view inside it, so that placing this widget keeps the
    // scrolling and dragging.
    QWidget* widget() override { return this; }
    bool loadFromFile(const QString& path) override { return m_imageView->loadFromFile(path); }
    void setImage(const QImage& image) override { m_imageView->setImage(image); }
    QImage image() const override { return m_imageView->image(); }
    void setScaleFactor(double factor) override { m_imageView->setScaleFactor(factor); }
    double scaleFactor() const override { return m_imageView->scaleFactor(); }
    // The interface uses int and the image view quint64, so a negative value would wrap: -1
    // becomes 18446744073709551615.
    void setImageScaling(int scaling) override { m_imageView->setImageScaling(quint64(scaling)); }
    int imageScaling() const override { return int(m_imageView->imageScaling()); }
    void setImageRotation(int degrees) override { m_imageView->setImageRotation(degrees); }
    int imageRotation() const override { return int(m_imageView->imageRotation()); }
    void setFlippedHorizontally(bool flipped) override { m_imageView->setFlippedHorizontally(flipped); }
    bool isFlippedHorizontally() const override { return m_imageView->isFlippedHorizontally(); }
    void setFlippedVertically(bool flipped) override { m_imageView->setFlippedVertically(flipped); }
    bool isFlippedVertically() const override { return m_imageView->isFlippedVertically(); }
    void setAllowsDragLoading(bool allows) override { m_imageView->setAllowsDragLoading(allows); }
    void setAllowsTIFFDragOuts(bool allows) override { m_imageView->setAllowsTIFFDragOuts(allows); }
    bool canZoomIn() const override { return m_imageView->canZoomIn(); }
    bool canZoomOut() const override { return m_imageView->canZoomOut(); }
    void zoomIn() override { m_imageView->zoomIn(); }
    void zoomOut() override { m_imageView->zoomOut(); }
    QSizeF drawnImageSize() const override { return m_imageView->scaledImageSize(); }
    void showImageTools() override { m_imageView->orderFrontImageToolsHUD(); }

private:
    // Clears itself when the image view is destroyed. The forwarding methods use it untested, so
    // the view set in the constructor must stay in place as long as they can be called.
    QPointer<JXImageView> m_imageView;
};
