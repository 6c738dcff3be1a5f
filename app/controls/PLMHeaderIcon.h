#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/CommandId.h"
#include "platform/appkit/Image.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QDrag;
class QMimeData;
class PLMHeaderIcon;

namespace platform {
class Responder;
}

// What a header icon asks of the header bar that holds it, else of its target, when it is dragged. An
// answer of nothing means the partner does not take part; the header bar is asked first.
class PLM_EXPORT PLMHeaderIconPartner {
public:
    virtual ~PLMHeaderIconPartner();
    // The data to drag for the icon (null: no drag).
    virtual std::optional<std::unique_ptr<QMimeData>> pasteboardWriterForHeaderIcon(PLMHeaderIcon& icon);
    // Writes the icon's data for a drag; true to drag the image.
    virtual std::optional<bool> headerIcon_writeIconToPasteboard(PLMHeaderIcon& icon, QMimeData& pasteboard);
    virtual void headerIcon_draggingSession_willBeginAtPoint(PLMHeaderIcon& icon, QDrag& drag, QPoint point);
    virtual void headerIcon_draggingSession_endedAtPoint_operation(
        PLMHeaderIcon& icon, QDrag& drag, QPoint point, Qt::DropAction operation);
};

// The icon of the item a header bar shows: drawn at its own size in the middle (greyed when asked), double
// click sends the double action, and it can be dragged out as the item. Its context menu is the header's.
class PLM_EXPORT PLMHeaderIcon : public QWidget {
    Q_OBJECT
public:
    explicit PLMHeaderIcon(QWidget* parent = nullptr);
    ~PLMHeaderIcon() override;

    platform::Image image() const { return m_image; }
    // Also makes the greyed copy (16 by 16 points for an image without a size of its own).
    void setImage(const platform::Image& image);
    platform::Image desaturatedImage() const { return m_desaturatedImage; }
    bool isIconDesaturated() const { return m_iconDesaturated; }
    void setIconDesaturated(bool desaturated);

    // The command a double click sends to the target (not owned), when both are set.
    platform::CommandId doubleAction() const { return m_doubleAction; }
    void setDoubleAction(const platform::CommandId& action) { m_doubleAction = action; }
    platform::Responder* target() const { return m_target; }
    void setTarget(platform::Responder* target) { m_target = target; }

    // Starts dragging the icon from the point (in the icon); false when there is nothing to drag.
    bool beginDraggingFromPoint(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Runs the drag and answers what the drop did.
    virtual Qt::DropAction runDrag(QDrag& drag);

private:
    PLMHeaderIconPartner* superviewPartner() const;
    PLMHeaderIconPartner* targetPartner() const;
    PLMHeaderIconPartner* sessionPartner() const;
    void dragData(std::unique_ptr<QMimeData> data, QPoint hotSpot, QPoint point);

    platform::Image m_image;
    platform::Image m_desaturatedImage;
    bool m_iconDesaturated = false;
    platform::CommandId m_doubleAction;
    platform::Responder* m_target = nullptr;
    QPoint m_pressPosition;
};
