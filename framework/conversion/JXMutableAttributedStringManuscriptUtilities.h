#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

// Compile's preparation of pictures and lists for outputs that need it, in place: text tables become pictures, bitmap
// images are resampled to a resolution and a largest side or scaled down to the page's width, and list paragraphs that
// lost their markers leave their lists. Images in PDF or EPS files, and images of no width or height, are left alone.
namespace JXMutableAttributedStringManuscriptUtilities {

// Image types of the table pictures: PNG; any other value means JPEG.
inline constexpr int JXTableImageTypePNG = 1;

// Every table becomes one picture ("Table.png", "Table1.png", "Table2.png" ...; ".jpg" unless imageType is PNG)
// laid out widthLimit points wide, drawn at dpi dots per inch and trimmed to what is drawn; a table with text
// after it is followed by a line feed.
JX_EXPORT void convertTablesToImagesLimitedToWidth_dpi_imageType(
    platform::MutableAttributedString& text, double widthLimit, int dpi, int imageType);

// Bitmap images with more pixels than points, or a side above maxSize (0: no limit), are redrawn at dpi
// (at most their own pixels), the width (else the height) fitted to maxSize.
JX_EXPORT void resampleImagesWithDPI_maxSize(platform::MutableAttributedString& text, double dpi, double maxSize);
// Bitmap images wider than the page become the page's width; with dpi above 0 images finer than dpi are
// redrawn at dpi. GIF images become PNG.
JX_EXPORT void scaleDownImagesToFitPageWidth_dpi(platform::MutableAttributedString& text, double pageWidth, double dpi);
// Paragraphs of a list whose characters hold no tab (so no marker) leave the list.
JX_EXPORT void removeBadLists(platform::MutableAttributedString& text);

} // namespace JXMutableAttributedStringManuscriptUtilities
