/*
 * Shows a picture that can be double-clicked or dragged out. A press records where it began, and a
 * move far enough from there calls beginDraggingFromPoint, which asks the parent widget and then
 * the target for data. dragData then hands that data to Qt and tells one partner when the session
 * begins and ends.
 */
#include "PLMHeaderIcon.h"

#include "framework/foundation/images/JXImageAdditions.h"
#include "platform/appkit/Responder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

PLMHeaderIconPartner::~PLMHeaderIconPartner() = default;

// An empty optional and a null pointer differ: empty lets the next partner be asked, while a null
// pointer counts as an answer and stops the asking.
std::optional<std::unique_ptr<QMimeData>> PLMHeaderIconPartner::pasteboardWriterForHeaderIcon(PLMHeaderIcon&)
{
    return std::nullopt;
}

std::optional<bool> PLMHeaderIconPartner::headerIcon_writeIconToPasteboard(PLMHeaderIcon&, QMimeData&)
{
    return std::nullopt;
}

void PLMHeaderIconPartner::headerIcon_draggingSession_willBeginAtPoint(PLMHeaderIcon&, QDrag&, QPoint) { }

void PLMHeaderIconPartner::headerIcon_draggingSession_endedAtPoint_operation(
    PLMHeaderIcon&, QDrag&, QPoint, Qt::DropAction)
{
}

PLMHeaderIcon::PLMHeaderIcon(QWidget* parent)
    : QWidget(parent)
{
}

PLMHeaderIcon::~PLMHeaderIcon() = default;

void PLMHeaderIcon::setImage(const platform::Image& image)
{
    m_image = image;
    // Made once here, so a repaint just picks one of the two pictures.
    m_desaturatedImage = image.isNull() ? platform::Image()
                                        : JXImageAdditions::desaturatedImageWithFallbackSize(image, QSizeF(16, 16));
    update();
}

void PLMHeaderIcon::setIconDesaturated(bool desaturated)
{
    m_iconDesaturated = desaturated;
    update();
}

void PLMHeaderIcon::paintEvent(QPaintEvent*)
{
    const platform::Image& shown = m_iconDesaturated ? m_desaturatedImage : m_image;
    if (shown.isNull())
        return;
    QPainter painter(this);
    const QSizeF size = shown.size();
    shown.draw(painter, QRectF(QRectF(rect()).center() - QPointF(size.width() / 2, size.height() / 2), size));
}

void PLMHeaderIcon::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // mouseMoveEvent measures the drag distance from here.
    m_pressPosition = event->position().toPoint();
}

void PLMHeaderIcon::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (m_target && !m_doubleAction.isEmpty())
        platform::ResponderChain::sendAction(m_doubleAction, m_target, this);
}

void PLMHeaderIcon::mouseMoveEvent(QMouseEvent* event)
{
    // Manhattan length adds the two offsets: with a start distance of 10, a move of 6 across and 5
    // down counts 11 and starts the drag.
    if (!(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    beginDraggingFromPoint(event->position().toPoint());
}

void PLMHeaderIcon::contextMenuEvent(QContextMenuEvent* event)
{
    // The header bar's menu: the event goes on to the icon's parent.
    event->ignore();
}

PLMHeaderIconPartner* PLMHeaderIcon::superviewPartner() const
{
    // A cast across classes: null when there is no parent or when the parent doesn't implement the
    // partner interface.
    return dynamic_cast<PLMHeaderIconPartner*>(parentWidget());
}

PLMHeaderIconPartner* PLMHeaderIcon::targetPartner() const
{
    return dynamic_cast<PLMHeaderIconPartner*>(m_target);
}

PLMHeaderIconPartner* PLMHeaderIcon::sessionPartner() const
{
    return superviewPartner() ? superviewPartner() : targetPartner();
}

bool PLMHeaderIcon::beginDraggingFromPoint(QPoint point)
{
    if (m_image.isNull())
        return false;
    // The first partner to give an answer wins. If that answer is null, or nobody answers, the
    // second way below is tried, in which a partner fills data made here.
    std::optional<std::unique_ptr<QMimeData>> writer;
    for (PLMHeaderIconPartner* partner : {superviewPartner(), targetPartner()}) {
        if (partner && !writer)
            writer = partner->pasteboardWriterForHeaderIcon(*this);
    }
    const QSize imageSize = m_image.size().toSize();
    if (writer && *writer) {
        // The image centred on the pointer.
        dragData(std::move(*writer), QPoint(imageSize.width() / 2, imageSize.height() / 2), point);
        return true;
    }
    auto data = std::make_unique<QMimeData>();
    std::optional<bool> written;
    for (PLMHeaderIconPartner* partner : {superviewPartner(), targetPartner()}) {
        if (partner && !written)
            written = partner->headerIcon_writeIconToPasteboard(*this, *data);
    }
    if (!written.value_or(false))
        return false;
    dragData(std::move(data), QPoint(imageSize.width() / 2, imageSize.height() / 2), point);
    return true;
}

void PLMHeaderIcon::dragData(std::unique_ptr<QMimeData> data, QPoint hotSpot, QPoint point)
{
    QDrag drag(this);
    // QDrag takes ownership of the data, hence release().
    drag.setMimeData(data.release());
    // A picture smaller than a point still gives a pixmap of at least 1 by 1.
    const QSize imageSize = m_image.size().toSize().expandedTo(QSize(1, 1));
    drag.setPixmap(QPixmap::fromImage(m_image.rasterised(imageSize)));
    drag.setHotSpot(hotSpot);
    // Looked up once, so the same partner hears of both the start and the end; exec blocks in
    // between until the drag is over.
    PLMHeaderIconPartner* partner = sessionPartner();
    if (partner)
        partner->headerIcon_draggingSession_willBeginAtPoint(*this, drag, mapToGlobal(point));
    const Qt::DropAction operation = runDrag(drag);
    if (partner)
        partner->headerIcon_draggingSession_endedAtPoint_operation(*this, drag, QCursor::pos(), operation);
}

Qt::DropAction PLMHeaderIcon::runDrag(QDrag& drag)
{
    return drag.exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
}
