/*
 * Adjusts three steps of the platform's layout manager: the size an attachment is laid out with,
 * the rectangle it is drawn in, and the drawing of underlines. Size and rectangle are both
 * corrected by the same helper class, so the two overrides belong together: changing only one
 * could leave an image painted outside the room kept for it.
 */
#include "framework/text/JXBasicLayoutManager.h"

#include "framework/text/JXLayoutManagerAdditions.h"
#include "framework/text/JXTextAttachmentCellLineSpacingFixes.h"
#include "platform/text/TextAttachment.h"

#include <QColor>

QSizeF JXBasicLayoutManager::attachmentSize(const platform::TextAttachment& attachment, qsizetype characterIndex) const
{
    return JXTextAttachmentCellLineSpacingFixes::layoutSizeForAttachment(
        *this, attachment, characterIndex, platform::LayoutManager::attachmentSize(attachment, characterIndex));
}

void JXBasicLayoutManager::drawAttachment(
    QPainter& painter, const platform::TextAttachment& attachment, QRectF rect, qsizetype characterIndex)
{
    platform::LayoutManager::drawAttachment(painter, attachment,
        JXTextAttachmentCellLineSpacingFixes::drawingRectForAttachment(*this, attachment, characterIndex, rect),
        characterIndex);
}

void JXBasicLayoutManager::drawUnderlineForGlyphRange(QPainter& painter, platform::Range glyphRange, int underlineStyle,
    double baselineOffset, QRectF lineFragmentRect, platform::Range lineFragmentGlyphRange, QPointF containerOrigin)
{
    // True means the helper has taken care of the line, so the base class is skipped; calling it
    // as well would draw a second underline over the first.
    if (JXLayoutManagerAdditions::
            jxDrawDottedUnderlineForGlyphRange_underlineType_baselineOffset_lineFragmentRect_lineFragmentGlyphRange_containerOrigin_overrideTextColor(
                *this, painter, glyphRange, underlineStyle, baselineOffset, lineFragmentRect, lineFragmentGlyphRange,
                containerOrigin, QColor()))
        return;
    platform::LayoutManager::drawUnderlineForGlyphRange(
        painter, glyphRange, underlineStyle, baselineOffset, lineFragmentRect, lineFragmentGlyphRange, containerOrigin);
}
