/*
 * Works out how much of an image's height a line should not reserve, and applies that one
 * correction twice: layout subtracts it from the size, drawing moves the image up by it. Both
 * entry points first ask a process-wide flag, then read the correction from the attributes in the
 * text storage, and return the platform's value untouched when there is nothing to correct. The
 * two must see the same flag and text, or the drawn image no longer fits the room laid out for it.
 */
#include "framework/text/JXTextAttachmentCellLineSpacingFixes.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextStorage.h"

#include <QFont>
#include <cmath>

namespace jxtextattachmentcelllinespacingfixes {

bool& installedFlag()
{
    static bool installed = false;
    return installed;
}

// The platform's own size of the attachment's image, whatever bounds the attachment sets.
QSizeF cellSizeOf(
    const platform::LayoutManager& layoutManager, const platform::TextAttachment& attachment, qsizetype characterIndex)
{
    // The qualified call passes by any override in a subclass, so a layout manager that corrects
    // its sizes through these functions does not feed a corrected size back in.
    if (attachment.bounds().size().isEmpty())
        return layoutManager.platform::LayoutManager::attachmentSize(attachment, characterIndex);
    // A copy is cleared of its bounds; the attachment in the text keeps its own.
    platform::TextAttachment unbounded(attachment);
    unbounded.setBounds(QRectF());
    return layoutManager.platform::LayoutManager::attachmentSize(unbounded, characterIndex);
}

} // namespace jxtextattachmentcelllinespacingfixes

namespace JXTextAttachmentCellLineSpacingFixes {

namespace local = jxtextattachmentcelllinespacingfixes;

void swizzleLineSpacingFixes()
{
    local::installedFlag() = true;
}

bool lineSpacingFixesInstalled()
{
    return local::installedFlag();
}

void setLineSpacingFixesInstalled(bool installed)
{
    // Only the flag changes. Text already laid out keeps its sizes until something else lays it
    // out again.
    local::installedFlag() = installed;
}

double correctionForImageHeight_lineHeightMultiple_neighbourLineHeight_baselineOffset(
    double height, double lineHeightMultiple, double neighbourLineHeight, double baselineOffset)
{
    // b is the height to reserve, chosen so that b times the multiple is the image plus the extra
    // spacing of one text line. For height 100, multiple 2, line height 14 and offset 0, b is 50 +
    // 7 = 57 and the correction 43; an offset of 3 makes b 63 and the correction 37. Without a
    // multiple, offset 3 gives -3, which adds room.
    double b = height;
    double factor = 1;
    if (lineHeightMultiple > 1) {
        b = height / lineHeightMultiple + (lineHeightMultiple - 1) * neighbourLineHeight / lineHeightMultiple;
        factor = lineHeightMultiple;
    }
    b += baselineOffset * factor;
    return height - b;
}

double fixedOffsetForLayoutManager_characterIndex(const platform::LayoutManager& layoutManager, qsizetype index)
{
    const platform::TextStorage* storage = layoutManager.textStorage();
    if (!storage || index < 0 || index >= storage->length())
        return 0;
    const platform::Attributes attributes = storage->attributesAtIndex(index);
    if (attributes.isEmpty())
        return 0;
    const auto attachment
        = platform::identityObject<platform::TextAttachment>(attributes.value(platform::AttachmentAttributeName));
    if (!attachment)
        return 0;
    const double height = local::cellSizeOf(layoutManager, *attachment, index).height();
    double multiple = 0;
    double lineHeight = 14;
    const QVariant styleValue = attributes.value(platform::ParagraphStyleAttributeName);
    if (styleValue.canConvert<platform::ParagraphStyle>())
        multiple = styleValue.value<platform::ParagraphStyle>().lineHeightMultiple();
    // The neighbour's line height enters the formula only with a multiple above 1, so the font is
    // not looked up otherwise.
    if (multiple > 1) {
        const qsizetype neighbour = index > 0 ? index - 1 : (storage->length() > 1 ? 1 : -1);
        if (neighbour >= 0) {
            const QVariant font = storage->attribute(platform::FontAttributeName, neighbour);
            if (font.metaType() == QMetaType::fromType<QFont>())
                lineHeight = layoutManager.defaultLineHeightForFont(font.value<QFont>());
        }
    }
    const double offset = attributes.value(platform::BaselineOffsetAttributeName).toDouble();
    return correctionForImageHeight_lineHeightMultiple_neighbourLineHeight_baselineOffset(
        height, multiple, lineHeight, offset);
}

QSizeF correctedFrameSize(QSizeF frameSize, QSizeF cellSize, double correction)
{
    if (correction == 0)
        return frameSize;
    const double frameWidth = std::floor(frameSize.width());
    // Widths are compared in whole points, so a fraction of a point does not count as scaling. A
    // 200 x 100 image shown at 100 x 50 with correction 43 loses 21.5 and takes a height of 28.5.
    const double cellWidth = std::floor(cellSize.width());
    if (frameWidth != cellWidth && cellWidth > 0)
        correction *= frameSize.width() / cellSize.width();
    return QSizeF(frameSize.width(), frameSize.height() - correction);
}

QRectF correctedDrawingRect(QRectF laidOutRect, QSizeF cellSize, double correction)
{
    const double cellWidth = std::floor(cellSize.width());
    // Leaving here on a cell narrower than one point also keeps the divisions below from dividing
    // by zero.
    if (correction == 0 || cellWidth <= 0)
        return laidOutRect;
    const double frameWidth = std::floor(laidOutRect.width());
    const double ratio = frameWidth / cellWidth;
    // For a 200 x 100 image laid out 100 wide at top 100 with correction 43, the ratio is 0.5, the
    // height 50 and the top 78.5, rounded to 79.
    const double height = frameWidth == cellWidth
        ? std::floor(cellSize.height())
        : std::floor(cellSize.height() / cellSize.width() * laidOutRect.width());
    // std::round rounds halves away from zero.
    const double top = std::round(laidOutRect.top() - correction * ratio);
    return QRectF(laidOutRect.left(), top, laidOutRect.width(), height);
}

QSizeF layoutSizeForAttachment(const platform::LayoutManager& layoutManager, const platform::TextAttachment& attachment,
    qsizetype characterIndex, QSizeF platformSize)
{
    if (!lineSpacingFixesInstalled())
        return platformSize;
    // The correction is read from the attachment in the text at the index, the cell size from the
    // attachment passed in, so both must be the same one.
    const double correction = fixedOffsetForLayoutManager_characterIndex(layoutManager, characterIndex);
    if (correction == 0)
        return platformSize;
    return correctedFrameSize(platformSize, local::cellSizeOf(layoutManager, attachment, characterIndex), correction);
}

QRectF drawingRectForAttachment(const platform::LayoutManager& layoutManager,
    const platform::TextAttachment& attachment, qsizetype characterIndex, QRectF laidOutRect)
{
    if (!lineSpacingFixesInstalled())
        return laidOutRect;
    const double correction = fixedOffsetForLayoutManager_characterIndex(layoutManager, characterIndex);
    if (correction == 0)
        return laidOutRect;
    return correctedDrawingRect(laidOutRect, local::cellSizeOf(layoutManager, attachment, characterIndex), correction);
}

} // namespace JXTextAttachmentCellLineSpacingFixes
