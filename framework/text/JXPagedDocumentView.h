#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QList>
#include <QRectF>

// A document view that shows its content as pages (the page layout view): what a shadowed clip view needs
// to paint paper and shadows around the pages.
class JX_EXPORT JXPagedDocumentView {
public:
    virtual ~JXPagedDocumentView() = default;
    // The rectangles drawn as paper, in the view's coordinates; empty when the view has no pages.
    virtual const QList<QRectF>& drawingPageRects() const = 0;
    virtual QColor pageBackgroundColor() const = 0;
    // Whether the rectangle lies wholly inside the page of one of the page text views.
    virtual bool isDrawingRectInsideTextViewPage(QRectF rect) const = 0;
    // Scrolls by whole pages (the page text views' page commands come here).
    virtual void scrollToNextPage() = 0;
    virtual void scrollToPreviousPage() = 0;
};
