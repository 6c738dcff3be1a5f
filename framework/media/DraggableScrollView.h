#pragma once

#include "framework/AppKitExport.h"

#include <QPoint>
#include <QScrollArea>
#include <optional>

// A scroll view whose document moves with the mouse like a hand tool: an open hand over a document larger
// than the visible area, a closed hand while dragging.
class JX_EXPORT DraggableScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit DraggableScrollView(QWidget* parent = nullptr);

    // The document is wider or taller than the visible area.
    bool canScroll() const;
    // The cursor for the document as it is now.
    void tile();
    // A drag of the document, from the press (global positions) to the release; the release answers
    // whether the mouse moved more than 1 point.
    void beginDocumentDrag(const QPoint& globalPosition);
    void dragDocument(const QPoint& globalPosition);
    bool endDocumentDrag();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Drag {
        QPoint start;
        QPoint scrollStart;
        bool moved = false;
    };
    std::optional<Drag> m_drag;
};
