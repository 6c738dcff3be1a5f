#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/LayoutManager.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>

// A plain layout manager that lays images out with the corrected image spacing and draws dotted and
// dash-dot underlines itself (the page layout view uses it).
class JX_EXPORT JXBasicLayoutManager : public platform::LayoutManager {
public:
    bool usesCorrectedImageSpacing() const { return true; }

    QSizeF attachmentSize(const platform::TextAttachment& attachment, qsizetype characterIndex) const override;
    void drawAttachment(
        QPainter& painter, const platform::TextAttachment& attachment, QRectF rect, qsizetype characterIndex) override;
    void drawUnderlineForGlyphRange(QPainter& painter, platform::Range glyphRange, int underlineStyle,
        double baselineOffset, QRectF lineFragmentRect, platform::Range lineFragmentGlyphRange,
        QPointF containerOrigin) override;
};
