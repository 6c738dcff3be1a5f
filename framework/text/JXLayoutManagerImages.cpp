/*
 * Passes text attachments through the line-spacing helper at both stages: the base class's size is
 * corrected while text is laid out, and the given rectangle is corrected before the base class
 * draws, so both stages need the same character index.
 */
#include "framework/text/JXLayoutManager.h"

#include "framework/text/JXTextAttachmentCellLineSpacingFixes.h"
#include "platform/text/TextAttachment.h"

#include <QPainter>

QSizeF JXLayoutManager::attachmentSize(const platform::TextAttachment& attachment, qsizetype characterIndex) const
{
    return JXTextAttachmentCellLineSpacingFixes::layoutSizeForAttachment(
        *this, attachment, characterIndex, platform::LayoutManager::attachmentSize(attachment, characterIndex));
}

void JXLayoutManager::drawAttachment(
    QPainter& painter, const platform::TextAttachment& attachment, QRectF rect, qsizetype characterIndex)
{
    platform::LayoutManager::drawAttachment(painter, attachment,
        JXTextAttachmentCellLineSpacingFixes::drawingRectForAttachment(*this, attachment, characterIndex, rect),
        characterIndex);
}
