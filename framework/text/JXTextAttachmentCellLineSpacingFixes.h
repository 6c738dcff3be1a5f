#pragma once

#include "framework/AppKitExport.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>

namespace platform {
class LayoutManager;
class TextAttachment;
} // namespace platform

// The corrected placement of images in lines with a line-height multiple above 1 or a baseline offset. The
// platform reserves an image's whole height above the baseline and then multiplies the line, so an image in
// a double-spaced paragraph takes twice its height. Layout managers that use corrected image spacing
// (JXLayoutManager, JXBasicLayoutManager) reserve only the corrected height and draw the image whole,
// shifted up by what layout took away.
//
// The correction is switched on once at launch for the whole program (the user default
// "PLMUseNSTextImageSpacing" leaves the platform's layout alone); until then every layout manager lays
// images out as the platform does.
namespace JXTextAttachmentCellLineSpacingFixes {

// Switches the correction on for the rest of the process.
JX_EXPORT void swizzleLineSpacingFixes();
JX_EXPORT bool lineSpacingFixesInstalled();
// Tests switch it off again.
JX_EXPORT void setLineSpacingFixesInstalled(bool installed);

// The correction of one image: image height h, line-height multiple m (0: none), default line height L of
// the neighbouring character's font, baseline offset o. With m > 1 it is (m - 1)(h - L) / m - o m; otherwise
// -o.
JX_EXPORT double correctionForImageHeight_lineHeightMultiple_neighbourLineHeight_baselineOffset(
    double height, double lineHeightMultiple, double neighbourLineHeight, double baselineOffset);

// The correction for the attachment at the character index of the layout manager's text (0 outside the text
// or without attributes or attachment). L comes from the previous character's font, for the first character
// from the next one's; 14 without such a character or font.
JX_EXPORT double fixedOffsetForLayoutManager_characterIndex(
    const platform::LayoutManager& layoutManager, qsizetype characterIndex);

// The room an image takes in a line: the platform's size (frame) with its height reduced by the correction c,
// c scaled by frame / cell width when the image is shown at another width than its own (cell).
JX_EXPORT QSizeF correctedFrameSize(QSizeF frameSize, QSizeF cellSize, double correction);
// Where the image is drawn, from the rectangle laid out: its whole height (in proportion when shown at
// another width), its top moved up by c x the width ratio and rounded to a whole point.
JX_EXPORT QRectF correctedDrawingRect(QRectF laidOutRect, QSizeF cellSize, double correction);

// What a layout manager that uses corrected image spacing lays out and draws for the attachment at the
// character index, from the platform's size and rectangle; those unchanged while the correction is off or 0.
JX_EXPORT QSizeF layoutSizeForAttachment(const platform::LayoutManager& layoutManager,
    const platform::TextAttachment& attachment, qsizetype characterIndex, QSizeF platformSize);
JX_EXPORT QRectF drawingRectForAttachment(const platform::LayoutManager& layoutManager,
    const platform::TextAttachment& attachment, qsizetype characterIndex, QRectF laidOutRect);

} // namespace JXTextAttachmentCellLineSpacingFixes
