/*
 * Shows an image in a widget that takes its size from a scroll area when it is that area's
 * content, and paints it scaled, turned and mirrored while the stored pixels stay as they are.
 * Setters store their value, then call updateViewSize when the geometry may change or just
 * repaint; paintEvent works out the drawn rectangle afresh each time. Menu items, gestures and
 * zoom commands end in the same setters, which post the notifications. A left press is settled at
 * once as a scroll of the document or a possible drag out, and the move and release handlers
 * follow that choice.
 */
#include "framework/media/JXImageView.h"

#include "framework/media/DraggableScrollView.h"
#include "framework/media/JXImageViewToolsController.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <cmath>

namespace jximageview {

// One angle shared by all views, not one for each. NoGestureAngle (500) lies outside the 0 to 359
// that rotateWithEvent stores, so it can stand for no gesture.
double gestureAngle = JXImageView::NoGestureAngle;

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The constant is the largest double
// below 0.5; adding 0.5 itself would lift 0.49999999999999994 to 1.
double rounded(double value)
{
    return std::trunc(value + std::copysign(0.49999999999999994, value));
}

// Keeps zoom steps on whole percents: 1.5625 becomes 156.25, then 156, then 1.56.
double hundredths(double value)
{
    return rounded(value * 100) / 100;
}

bool isQuarterTurn(qint64 rotation)
{
    return rotation == 90 || rotation == -90;
}

bool contrastsWithWhite(const QColor& color)
{
    return color.lightnessF() < 0.5;
}

bool isReadableImageFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // canRead does not decode the whole picture, so a file that passes here can still fail in
    // read().
    QImageReader reader(path);
    return reader.canRead();
}

} // namespace jximageview

using namespace jximageview;

JXImageView::JXImageView(QWidget* parent)
    : QWidget(parent)
{
    m_backgroundColor = palette().color(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_clearRotationTimer.setSingleShot(true);
    // Each rotation event restarts this timer, so 100 ms without one ends the gesture, and the
    // next gesture starts from the rotation then shown.
    m_clearRotationTimer.setInterval(100);
    connect(&m_clearRotationTimer, &QTimer::timeout, this, [] { JXImageView::clearRotation(); });
}

// The filter on the clip view goes with this view: Qt drops a destroyed filter by itself. The clip view is
// not asked for here, as it may be mid-destruction with the scroll view that deletes this one.
JXImageView::~JXImageView() = default;

void JXImageView::post(const QString& name) const
{
    platform::NotificationCenter::defaultCenter().post(name, this);
}

// --- Settings

void JXImageView::setImage(const QImage& image)
{
    m_image = image;
    // m_scaleFactor starts at 0, so the first image moves it to 1 and posts that change. A new
    // image resets zoom and rotation; scaling mode, alignment and mirroring stay.
    if (m_scaleFactor != 1.0)
        setScaleFactorNotifying(1.0);
    m_imageRotation = 0;
    updateViewSize();
    post(JXImageViewDidChangeImageNotification);
}

bool JXImageView::loadFromFile(const QString& path)
{
    if (!isReadableImageFile(path))
        return false;
    QImageReader reader(path);
    // Applies the orientation stored in the file, such as a photo's EXIF entry, so that rotation 0
    // shows the picture upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    setImage(image);
    return true;
}

// Sets the zoom without a new layout: both callers run updateViewSize afterwards, so observers of
// this notification can still find the former view size.
void JXImageView::setScaleFactorNotifying(double factor)
{
    m_scaleFactor = std::max(factor, MinimumScaleFactor);
    post(JXImageViewDidChangeScaleFactorNotification);
}

void JXImageView::setScaleFactor(double factor)
{
    // NaN and infinity would spread into the view's size, so they are dropped. Only the lower
    // limit of 0.1 is applied here; the upper one of 8 belongs to zoomIn and zoomOut.
    if (factor == m_scaleFactor || !std::isfinite(factor))
        return;
    m_scaleFactor = std::max(factor, MinimumScaleFactor);
    updateViewSize();
    post(JXImageViewDidChangeScaleFactorNotification);
}

void JXImageView::setImageScaling(quint64 scaling)
{
    if (scaling == m_imageScaling)
        return;
    m_imageScaling = scaling;
    // In the other modes the zoom has no part in fitting the image, so it goes back to 1, and a
    // later return to ScaleNone starts from natural size.
    if (scaling != ScaleNone && m_scaleFactor != 1.0)
        setScaleFactorNotifying(1.0);
    updateViewSize();
    post(JXImageViewDidChangeScaleTypeNotification);
}

// Posts no notification, unlike the setters for zoom, scaling, alignment and mirroring. The view
// is laid out again because a quarter turn swaps width and height.
void JXImageView::setImageRotation(qint64 degrees)
{
    m_imageRotation = degrees;
    updateViewSize();
}

void JXImageView::setImageAlignment(quint64 alignment)
{
    if (alignment == m_imageAlignment)
        return;
    m_imageAlignment = alignment;
    update();
    post(JXImageViewDidChangeAlignmentTypeNotification);
}

void JXImageView::setFlippedHorizontally(bool flipped)
{
    m_flippedHorizontally = flipped;
    update();
    post(JXImageViewDidChangeFlippedStateNotification);
}

void JXImageView::setFlippedVertically(bool flipped)
{
    m_flippedVertically = flipped;
    update();
    post(JXImageViewDidChangeFlippedStateNotification);
}

void JXImageView::setDrawsBackground(bool draws)
{
    m_drawsBackground = draws;
    update();
}

void JXImageView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    // From here on event() no longer replaces the colour when the palette changes.
    m_backgroundColorSet = true;
    update();
}

void JXImageView::setAllowsDragLoading(bool allows)
{
    m_allowsDragLoading = allows;
    // With drag loading off, drops stay enabled as long as the owner reads other types;
    // canAcceptDrop judges each one.
    setAcceptDrops(allows || !m_readablePasteboardTypes.isEmpty());
    update();
}

void JXImageView::setReadablePasteboardTypes(const QStringList& types)
{
    m_readablePasteboardTypes = types;
    // Data with URLs is handled as image files and does not reach the owner's callbacks, so this
    // type has no use in the list.
    m_readablePasteboardTypes.removeAll(QStringLiteral("text/uri-list"));
    setAcceptDrops(true);
}

// --- Geometry

QSizeF JXImageView::turnedImageSize() const
{
    const QSizeF natural = m_image.deviceIndependentSize();
    return isQuarterTurn(m_imageRotation) ? natural.transposed() : natural;
}

// Gives the size on screen after turning, in whole units except for ScaleToBounds. A 400 x 200
// image in 100 x 100 bounds gives 100 x 50 for ScaleToFit; turned by 90 it counts as 200 x 400 and
// gives 50 x 100. An image without area gives an invalid size instead of a division by zero.
QSizeF JXImageView::drawnSizeInBounds(const QSizeF& bounds) const
{
    const QSizeF turned = turnedImageSize();
    const double w = turned.width(), h = turned.height();
    if (w <= 0 || h <= 0)
        return {};
    switch (m_imageScaling) {
    case ScaleToFit: {
        const double s = std::min(bounds.width() / w, bounds.height() / h);
        return {rounded(w * s), rounded(h * s)};
    }
    case ScaleToBounds:
        return bounds;
    case FitHorizontally:
        return {rounded(bounds.width()), rounded(bounds.width() * h / w)};
    case FitVertically:
        return {rounded(bounds.height() * w / h), rounded(bounds.height())};
    // Here the bounds play no part. The zoom is applied before the turn: 400 x 200 at 0.5 gives
    // 200 x 100, and 100 x 200 after a quarter turn.
    default: {
        const QSizeF natural = m_image.deviceIndependentSize();
        const QSizeF zoomed(rounded(m_scaleFactor * natural.width()), rounded(m_scaleFactor * natural.height()));
        return isQuarterTurn(m_imageRotation) ? zoomed.transposed() : zoomed;
    }
    }
}

QSizeF JXImageView::scaledImageSize() const
{
    if (m_image.isNull())
        return {};
    return drawnSizeInBounds(QSizeF(size()));
}

QRectF JXImageView::drawnImageRect() const
{
    if (m_image.isNull())
        return {};
    const double bw = width(), bh = height();
    const QSizeF drawn = drawnSizeInBounds({bw, bh});
    const double w = drawn.width(), h = drawn.height();
    QPointF point(rounded((bw - w) / 2), rounded((bh - h) / 2));
    // Alignment matters only where the image overflows and no scroll area can reach the rest. An
    // image fitted to a width of 100 and 300 high, in a view 100 high, starts at y = -100 when
    // centred, 0 at the start and -200 at the end.
    if (!enclosingScrollView()) {
        if (m_imageScaling == FitHorizontally && h >= bh) {
            if (m_imageAlignment == AlignStart)
                point.setY(0);
            else if (m_imageAlignment == AlignEnd)
                point.setY(bh - h);
        } else if (m_imageScaling == FitVertically && w >= bw) {
            if (m_imageAlignment == AlignStart)
                point.setX(0);
            else if (m_imageAlignment == AlignEnd)
                point.setX(bw - w);
        }
    }
    return {point, drawn};
}

QScrollArea* JXImageView::enclosingScrollView() const
{
    // Only the nearest scroll area counts, and only if this view is its content. A view nested
    // deeper in it gets nullptr and keeps the size its layout gives it.
    for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent))
            return scroll->widget() == this ? scroll : nullptr;
    return nullptr;
}

DraggableScrollView* JXImageView::enclosingDraggableScrollView() const
{
    return qobject_cast<DraggableScrollView*>(enclosingScrollView());
}

// Matches the view's size to the scaling mode when it is a scroll area's content, and repaints in
// any case. It runs after changes of image, zoom, mode, rotation or parent, on show, and when the
// viewport is resized.
void JXImageView::updateViewSize()
{
    QScrollArea* scroll = enclosingScrollView();
    QWidget* clipView = scroll ? scroll->viewport() : nullptr;
    // The view may have moved to another scroll area or out of one, so the filter moves along. The
    // QPointer turns null when a viewport is destroyed, so no filter is removed from a dead one.
    if (clipView != m_watchedClipView) {
        if (m_watchedClipView)
            m_watchedClipView->removeEventFilter(this);
        m_watchedClipView = clipView;
        // The image follows the window's resizing through the clip view's.
        if (clipView)
            clipView->installEventFilter(this);
    }
    if (scroll) {
        const QSize content = scroll->viewport()->size();
        const double cw = content.width(), ch = content.height();
        const QSizeF turned = turnedImageSize();
        // The view is at least as large as the viewport, so a small image can be centred in it.
        // With a 300 x 200 viewport, a 400 x 800 image fitted horizontally makes the view 300 x
        // 600. ScaleToFit and ScaleToBounds keep the viewport's size, so nothing scrolls.
        QSizeF wanted(cw, ch);
        if (!m_image.isNull() && turned.width() > 0 && turned.height() > 0) {
            if (m_imageScaling == FitVertically)
                wanted = {std::max(ch * turned.width() / turned.height(), cw), ch};
            else if (m_imageScaling == FitHorizontally)
                wanted = {cw, std::max(cw * turned.height() / turned.width(), ch)};
            else if (m_imageScaling == ScaleNone) {
                const QSizeF drawn = drawnSizeInBounds({cw, ch});
                wanted = {std::max(drawn.width(), cw), std::max(drawn.height(), ch)};
            }
        }
        const QSize target(int(std::ceil(wanted.width())), int(std::ceil(wanted.height())));
        if (target != size())
            resize(target);
    }
    update();
}

bool JXImageView::eventFilter(QObject* watched, QEvent* event)
{
    // Resizing waits for the event loop, because a filter runs before the viewport has handled its
    // own event. With this view as the timer's context, the call is dropped if the view is
    // destroyed first.
    if (event->type() == QEvent::Resize && watched == m_watchedClipView)
        QTimer::singleShot(0, this, [this] { updateViewSize(); });
    return QWidget::eventFilter(watched, event);
}

// --- Zoom and rotation

bool JXImageView::canZoomIn() const
{
    // Compares whole percents, so a factor of 7.999 counts as 800 and ends zooming in. Zoom steps
    // exist only in ScaleNone.
    return rounded(m_scaleFactor * 100) < 800 && m_imageScaling == ScaleNone;
}

bool JXImageView::canZoomOut() const
{
    return rounded(m_scaleFactor * 100) > 10 && m_imageScaling == ScaleNone;
}

void JXImageView::zoomIn()
{
    if (!canZoomIn())
        return platform::beep();
    // Steps from 1 go to 1.25, 1.56 and 1.95, each rounded before the next. The clamp makes the
    // last step land on the limit: 7 * 1.25 = 8.75 becomes 8.
    setScaleFactor(hundredths(std::clamp(m_scaleFactor * 1.25, MinimumScaleFactor, MaximumScaleFactor)));
}

void JXImageView::zoomOut()
{
    if (!canZoomOut())
        return platform::beep();
    // From 1 the steps are 0.8 and 0.64. As they are rounded, zooming in again need not pass
    // through the same factors.
    setScaleFactor(hundredths(std::clamp(m_scaleFactor / 1.25, MinimumScaleFactor, MaximumScaleFactor)));
}

void JXImageView::setScale(std::optional<double> value)
{
    if (!value)
        return platform::beep();
    setScaleFactor(*value);
}

void JXImageView::scaleToFit()
{
    // Without a scroll area, the part of the view not clipped is filled. With one, it is the
    // viewport as it would be without scroll bars, since bars showing now may vanish once the
    // image fits.
    QSizeF available = visibleRegion().boundingRect().size();
    if (QScrollArea* scroll = enclosingScrollView())
        available = scroll->maximumViewportSize();
    if (available.isEmpty())
        available = size();
    const QSizeF turned = turnedImageSize();
    if (turned.isEmpty() || available.isEmpty())
        return;
    // The smaller ratio makes both sides fit: 800 x 400 into 400 x 300 gives 0.5, not 0.75. The
    // turned size is used because a quarter turn swaps the sides to compare.
    setScaleFactor(std::min(available.width() / turned.width(), available.height() / turned.height()));
}

void JXImageView::cycleRotation(bool counterClockwise)
{
    static const QList<qint64> clockwise = {0, -90, 180, 90};
    // Three steps forward in a ring of four are one step back: from -90 at index 1, (1 + 3) % 4 =
    // 0 gives rotation 0. A rotation that is not in the list is left alone.
    const qsizetype index = clockwise.indexOf(m_imageRotation);
    if (index < 0)
        return;
    setImageRotation(clockwise[(index + (counterClockwise ? 3 : 1)) % 4]);
}

void JXImageView::orderFrontImageToolsHUD()
{
    JXImageViewToolsController::sharedInstance().orderFrontToolsPanel();
}

void JXImageView::magnifyWithEvent(double magnification)
{
    setScaleFactor(hundredths(m_scaleFactor + magnification));
}

double JXImageView::accumulatedGestureAngle()
{
    return gestureAngle;
}

void JXImageView::clearRotation()
{
    gestureAngle = NoGestureAngle;
}

// Adds up small turns and shows the nearest quarter turn. The first event starts from the current
// rotation, with -90 taken as 270 so that the angle runs through 0 to 359.
void JXImageView::rotateWithEvent(double degrees)
{
    double angle = gestureAngle;
    if (angle == NoGestureAngle)
        angle = m_imageRotation == -90 ? 270 : double(m_imageRotation);
    // Lets a clockwise turn from upright count down: -50 from 0 becomes 310, which shows -90.
    // Without it the angle would fall below 0 and be reset by the next test.
    if (angle == 0 && degrees < 0)
        angle = 360;
    angle += degrees;
    if (angle > 359 || angle < 0)
        angle = 0;
    gestureAngle = angle;
    const double r = rounded(angle);
    // At exactly 45, 135, 225 or 315 no branch applies and the rotation stays as it is.
    if (r > 315 || r < 45)
        setImageRotation(0);
    else if (r > 45 && r < 135)
        setImageRotation(90);
    else if (r > 135 && r < 225)
        setImageRotation(180);
    else if (r > 225 && r < 315)
        setImageRotation(-90);
    m_clearRotationTimer.start();
}

// --- Drawing

void JXImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect() & rect();
    // The background is left out when the view is rendered to a printer or a QPicture.
    const bool onScreen
        = painter.device()->devType() != QInternal::Printer && painter.device()->devType() != QInternal::Picture;
    if (m_drawsBackground && onScreen && m_backgroundColor.isValid())
        painter.fillRect(dirty, m_backgroundColor);
    if (m_image.isNull()) {
        if (!m_allowsDragLoading)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath placeholder;
        placeholder.addRoundedRect(QRectF(rect()).adjusted(10, 10, -10, -10), 6, 6);
        const bool dark = contrastsWithWhite(m_backgroundColor);
        painter.fillPath(placeholder, dark ? QColor::fromRgbF(1, 1, 1, 0.04f) : QColor::fromRgbF(0, 0, 0, 0.04f));
        const QColor label = dark ? Qt::white : Qt::black;
        QColor text;
        // The text colour lies halfway between the label colour and the background: white on a
        // grey of 0.2 gives 0.6.
        text.setRgbF((label.redF() + m_backgroundColor.redF()) / 2, (label.greenF() + m_backgroundColor.greenF()) / 2,
            (label.blueF() + m_backgroundColor.blueF()) / 2);
        QFont font = this->font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, platform::localized("Drop an image here."));
        return;
    }
    const QRectF target = drawnImageRect();
    const QRectF visible = target & QRectF(dirty);
    if (visible.isEmpty())
        return;
    // The transform below turns the picture itself, so it needs the size before turning; the
    // target already has its sides swapped.
    const QSizeF unturned = isQuarterTurn(m_imageRotation) ? target.size().transposed() : target.size();
    // The image is turned about its centre, then mirrored as shown: one transform of the painting. Only the
    // part of the source under the dirty area is drawn, so a zoomed picture costs what is on screen.
    const QSizeF natural = m_image.size();
    // Read from the last call up: image pixels are scaled to the drawn size, centred on the
    // origin, rotated, mirrored, then moved to the target's centre. Mirroring after the rotation
    // keeps it along the axes of the screen. The angle is negated because QPainter turns clockwise
    // for positive values, while 90 here means counter-clockwise.
    QTransform transform;
    transform.translate(target.center().x(), target.center().y());
    transform.scale(m_flippedHorizontally ? -1 : 1, m_flippedVertically ? -1 : 1);
    transform.rotate(-double(m_imageRotation));
    transform.translate(-unturned.width() / 2, -unturned.height() / 2);
    transform.scale(unturned.width() / natural.width(), unturned.height() / natural.height());
    // Maps the visible area back to image pixels. At zoom 2, a visible 100 x 100 needs 50 x 50 of
    // them, plus one pixel on each side so that smoothing has neighbours at the edge.
    const QRectF wanted = transform.inverted().mapRect(visible).adjusted(-1, -1, 1, 1);
    const QRect source = wanted.toAlignedRect() & m_image.rect();
    if (source.isEmpty())
        return;
    // The clip is in view coordinates, so it must be set before the transform. It also cuts off
    // the extra pixels around the source.
    painter.setClipRect(visible, Qt::IntersectClip);
    painter.setTransform(transform);
    // At natural size smoothing is left off, as it could only blur pixels that need no scaling.
    const bool naturalSize = unturned == m_image.deviceIndependentSize();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !naturalSize);
    painter.drawImage(QRectF(source), m_image, QRectF(source));
}

// --- Gestures and mouse

bool JXImageView::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            magnifyWithEvent(gesture->value());
            return true;
        }
        if (gesture->gestureType() == Qt::RotateNativeGesture) {
            rotateWithEvent(gesture->value());
            return true;
        }
    }
    // A new parent can bring or remove a scroll area, and the size worked out before showing may
    // be out of date.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        updateViewSize();
    // Until a colour is set, the background is the palette's, as the owner paints it.
    if (event->type() == QEvent::PaletteChange && !m_backgroundColorSet)
        m_backgroundColor = palette().color(QPalette::Base);
    return QWidget::event(event);
}

void JXImageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_usesToolPanel && event->button() == Qt::LeftButton) {
        orderFrontImageToolsHUD();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void JXImageView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    m_pressPoint.reset();
    m_scrolling = false;
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    DraggableScrollView* scroll = enclosingDraggableScrollView();
    const bool larger = scroll && scroll->canScroll();
    const bool option = event->modifiers() & Qt::AltModifier;
    // With drag out allowed, a plain press scrolls only if the document is larger than its
    // viewport, and holding Alt asks for a drag out instead. With drag out off, a press scrolls
    // whenever there is a DraggableScrollView.
    const bool scrolls = m_allowsTIFFDragOuts ? (larger && !option) : true;
    if (scrolls && scroll) {
        m_scrolling = true;
        // Global positions are used because this view itself moves under the pointer while
        // scrolling, which would shift local ones.
        scroll->beginDocumentDrag(event->globalPosition().toPoint());
        return;
    }
    m_pressPoint = event->position().toPoint();
}

void JXImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_scrolling) {
        if (DraggableScrollView* scroll = enclosingDraggableScrollView())
            scroll->dragDocument(event->globalPosition().toPoint());
        return;
    }
    if (m_pressPoint && (event->buttons() & Qt::LeftButton) && m_allowsTIFFDragOuts && !m_image.isNull()
        && (event->position().toPoint() - *m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared first, as drag->exec() can process events before it returns and another move
        // must not start a second drag.
        m_pressPoint.reset();
        startDragOut();
    }
}

void JXImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_scrolling)
        if (DraggableScrollView* scroll = enclosingDraggableScrollView())
            scroll->endDocumentDrag();
    m_scrolling = false;
    m_pressPoint.reset();
    QWidget::mouseReleaseEvent(event);
}

std::unique_ptr<QMimeData> JXImageView::dragOutMimeData() const
{
    auto data = std::make_unique<QMimeData>();
    if (m_image.isNull())
        return data;
    for (const char* format : {"png", "tiff"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A format for which Qt has no writer makes save() fail and is left out. The image itself
        // is added below for receivers that take Qt's image data.
        if (m_image.save(&buffer, format))
            data->setData(QStringLiteral("image/") + QLatin1String(format), bytes);
    }
    data->setImageData(m_image);
    return data;
}

void JXImageView::startDragOut()
{
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the data, hence the release().
    drag->setMimeData(dragOutMimeData().release());
    // The drag picture is fitted into 200 x 200, so small images grow as well: 400 x 100 becomes
    // 200 x 50, held at its centre (100, 25).
    const QImage picture = m_image.scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage faded(picture.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.5);
    painter.drawImage(0, 0, picture);
    painter.end();
    drag->setPixmap(QPixmap::fromImage(faded));
    drag->setHotSpot(QPoint(faded.width() / 2, faded.height() / 2));
    drag->exec(Qt::CopyAction);
}

// --- Drops

QString JXImageView::droppedImagePath(const QMimeData& data) const
{
    // An empty path also stands for drag loading being off, so files are then refused without
    // being opened.
    if (!m_allowsDragLoading || !data.hasUrls())
        return {};
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && isReadableImageFile(url.toLocalFile()))
            return url.toLocalFile();
    return {};
}

bool JXImageView::canAcceptDrop(const QMimeData& data) const
{
    // Data with URLs is decided here alone, even when none is an image; the owner is asked only
    // about data without them. An unset callback means refusal.
    if (data.hasUrls())
        return !droppedImagePath(data).isEmpty();
    return validateDrop && validateDrop(data);
}

bool JXImageView::acceptDrop(const QMimeData& data)
{
    if (data.hasUrls()) {
        const QString path = droppedImagePath(data);
        if (path.isEmpty())
            return false;
        loadFromFile(path);
        // Posted after loading, so when the load succeeds the observers of the image change have
        // already been told.
        platform::NotificationCenter::defaultCenter().post(
            JXImageViewDidReceiveFileDragNotification, this, {{QStringLiteral("Filename"), path}});
        return true;
    }
    return performDrop && performDrop(data);
}

void JXImageView::dragEnterEvent(QDragEnterEvent* event)
{
    if (canAcceptDrop(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void JXImageView::dragMoveEvent(QDragMoveEvent* event)
{
    // dragEnterEvent has already decided, so the files are not opened again for each move.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void JXImageView::dropEvent(QDropEvent* event)
{
    if (acceptDrop(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

// --- Contextual menu

QMenu* JXImageView::contextualMenu()
{
    if (!m_contextualMenu) {
        m_contextualMenu = std::make_unique<QMenu>();
        m_contextualMenu->setObjectName(QStringLiteral("ImageViewMenu"));
        m_contextualMenu->setTitle(QStringLiteral("ImageViewMenu"));
        const auto addItem = [this](const QString& title, bool scaling, quint64 tag) {
            QAction* action = m_contextualMenu->addAction(platform::localized(title));
            action->setData(QVariant::fromValue(tag));
            // Marks the item as one of this view's own and tells which setting its tag belongs to.
            // Tags alone are not enough, as AlignCenter and ScaleToFit are both 0.
            action->setProperty("scaling", scaling);
            action->setCheckable(true);
            connect(action, &QAction::triggered, this, [this, scaling, tag] {
                scaling ? changeScalingTypeFromContextualMenu(tag) : changeAlignmentFromContextualMenu(tag);
            });
        };
        addItem(QStringLiteral("Scale To Fit"), true, ScaleToFit);
        addItem(QStringLiteral("Fit Horizontally"), true, FitHorizontally);
        addItem(QStringLiteral("Fit Vertically"), true, FitVertically);
        m_contextualMenu->addSeparator();
        addItem(QStringLiteral("Align Top"), false, AlignStart);
        addItem(QStringLiteral("Align Center"), false, AlignCenter);
        addItem(QStringLiteral("Align Bottom"), false, AlignEnd);
    }
    // Titles, check marks and enabled state are refreshed on each call, since mode and image may
    // have changed since the last. Fitted vertically, the image overflows sideways, so top and
    // bottom become left and right.
    const bool sideways = m_imageScaling == FitVertically;
    for (QAction* action : m_contextualMenu->actions()) {
        // Items an owner added keep their own state.
        if (action->isSeparator() || !action->property("scaling").isValid())
            continue;
        const quint64 tag = action->data().toULongLong();
        const bool scaling = action->property("scaling").toBool();
        if (!scaling && tag == AlignStart)
            action->setText(platform::localized(sideways ? "Align Left" : "Align Top"));
        if (!scaling && tag == AlignEnd)
            action->setText(platform::localized(sideways ? "Align Right" : "Align Bottom"));
        // A click toggles a checkable item by itself, so the mark is set again from the actual
        // setting. In ScaleNone no scaling item is checked.
        action->setChecked(tag == (scaling ? m_imageScaling : m_imageAlignment));
        action->setEnabled(!m_image.isNull());
    }
    return m_contextualMenu.get();
}

void JXImageView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_showsContextualMenu)
        return QWidget::contextMenuEvent(event);
    QMenu* menu = contextualMenu();
    // The owner may change the menu it is given and return null to keep it, or return another to
    // show instead.
    if (contextualMenuForEvent)
        if (QMenu* other = contextualMenuForEvent(*event, *menu))
            menu = other;
    // popup() returns at once, so a menu from the owner must outlive this call.
    menu->popup(event->globalPos());
}
