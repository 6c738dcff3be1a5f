/*
 * Turns tables into pictures, reduces images in pixels or size, and drops list information from
 * text without list markers. The two image functions share one path: forEachQualifyingImage
 * gathers the attachment runs and has each decoded, the caller works out target pixels and points,
 * redrawn makes the file data and attachmentWith wraps it for the text. Table conversion walks the
 * paragraph styles instead and sends each table through one TableDrawing, which is reused for the
 * whole text. Edits happen in place inside one editing batch; only the last function works on a
 * copy and returns it.
 */
#include "framework/conversion/JXMutableAttributedStringManuscriptUtilities.h"

#include "framework/conversion/JXAttributedStringManuscriptUtilities.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace manuscriptimages {

using platform::AttributedString;
using platform::Attributes;
using platform::Image;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextAttachment;

// The attachment's image when it qualifies for resampling: a regular file, not PDF or EPS, whose image is a
// bitmap of some width and height.
struct QualifyingImage {
    std::shared_ptr<platform::FileWrapper> file;
    Image image;
    // The points are the size the image declares, the pixels those of its first bitmap: 600 pixels
    // over 144 points make 300 dpi. Both are above zero in any value that qualifyingImage returns,
    // so callers may divide by them.
    QSizeF points;
    QSize pixels;
    QString filename;
};

std::optional<QualifyingImage> qualifyingImage(const QVariant& value)
{
    const auto attachment = platform::identityObject<TextAttachment>(value);
    if (!attachment || !attachment->fileWrapper() || !attachment->fileWrapper()->isRegularFile())
        return std::nullopt;
    QualifyingImage found;
    found.file = attachment->fileWrapper();
    // The extension is tested before the data is decoded, so PDF and EPS files are turned away
    // without being read as images.
    const QString extension = QFileInfo(found.file->preferredFilename()).suffix().toLower();
    if (extension == QStringLiteral("pdf") || extension == QStringLiteral("eps"))
        return std::nullopt;
    found.image = Image::fromData(found.file->regularFileContents());
    if (found.image.isNull() || found.image.representations().isEmpty()
        || !found.image.representations().first().isBitmap())
        return std::nullopt;
    found.points = found.image.size();
    const platform::ImageRep& bitmap = found.image.representations().first();
    found.pixels = QSize(bitmap.pixelsWide(), bitmap.pixelsHigh());
    if (found.points.width() <= 0 || found.points.height() <= 0 || found.pixels.isEmpty())
        return std::nullopt;
    // The name serves to name the replacement and to choose its file type; the preferred name
    // stands in when the wrapper has no other.
    found.filename = found.file->filename().isEmpty() ? found.file->preferredFilename() : found.file->filename();
    return found;
}

// The source image redrawn into the target pixels, declared at size points, as file data of the type.
QByteArray redrawn(const QualifyingImage& source, QSizeF targetPixels, QSizeF size, platform::BitmapImageFileType type,
    bool useJPEGCompression)
{
    // Each side keeps at least one pixel: 1000 by 2 pixels reduced to a tenth would be 100 by 0.2,
    // and a height of 0 would give a null canvas that cannot be painted on.
    const QSize pixels(
        std::max(1, int(std::lround(targetPixels.width()))), std::max(1, int(std::lround(targetPixels.height()))));
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, which would show through wherever the source is
    // transparent.
    canvas.fill(Qt::transparent);
    {
        // The block ends the painter, and with it the painting, before the canvas is read below.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        source.image.draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    return JXImageAdditions::representationUsingType_newSize_properties(Image::fromQImage(canvas), type, size,
        JXImageAdditions::repPropertiesForType_useJPEGCompression(type, useJPEGCompression));
}

QString renamed(const QString& filename, platform::BitmapImageFileType type)
{
    const QFileInfo info(filename);
    // Only the last extension is replaced, so "photo.v2.tif" keeps "photo.v2". A name such as
    // ".png" has no base and gets "Image".
    const QString base = info.completeBaseName().isEmpty() ? QStringLiteral("Image") : info.completeBaseName();
    return base + QLatin1Char('.') + JXImageAdditions::pathExtensionForFileType(type);
}

// Calls visit for every qualifying image, from the last to the first so that replacements move nothing
// still to come.
void forEachQualifyingImage(
    MutableAttributedString& text, const std::function<void(const QualifyingImage& image, Range run)>& visit)
{
    // The runs are collected first so that visit changes the text only after the enumeration has
    // ended.
    QList<std::pair<Range, QVariant>> runs;
    text.enumerateAttribute(platform::AttachmentAttributeName, Range(0, text.length()),
        platform::EnumerationOption::None, [&runs](const QVariant& value, Range run, bool&) {
            if (value.isValid())
                runs.append({run, value});
        });
    // Each image is decoded just before its visit and released after it, so a text with many
    // pictures does not hold them all in memory at once.
    for (auto run = runs.crbegin(); run != runs.crend(); ++run)
        if (const std::optional<QualifyingImage> image = qualifyingImage(run->second))
            visit(*image, run->first);
}

std::shared_ptr<TextAttachment> attachmentWith(const QByteArray& data, const QString& filename)
{
    auto wrapper = platform::FileWrapper::regularFile(data, filename);
    // This is the name qualifyingImage reads first, so a later pass over the same text finds the
    // new name with its new extension.
    wrapper->setFilename(filename);
    return TextAttachment::make(wrapper);
}

// The off-screen layout that draws every table of one conversion: one container of the limit's width (and
// unlimited height) that the text grows in, as a text view sized to fit its text.
class TableDrawing {
public:
    explicit TableDrawing(double widthLimit)
        : m_storage(std::make_shared<platform::TextStorage>())
        , m_layoutManager(std::make_shared<platform::LayoutManager>())
        , m_container(std::make_shared<platform::TextContainer>())
    {
        // The container insets its lines by the padding on both sides, and the width makes up for
        // that except for 2 points. A padding of 5 and a limit of 400 give a width of 408, of
        // which 398 are left for the lines.
        m_width = std::max(2 * m_container->lineFragmentPadding() - 2, 0.0) + widthLimit;
        m_container->setSize(QSizeF(m_width, platform::TextContainer::Unlimited));
        // The whole text has to be laid out, in order and at once, because draw asks for the used
        // rectangle straight after setting the table.
        m_layoutManager->setAllowsNonContiguousLayout(false);
        m_layoutManager->setBackgroundLayoutEnabled(false);
        m_layoutManager->addTextContainer(m_container);
        m_storage->addLayoutManager(m_layoutManager);
    }

    // The table drawn at the scale on a transparent canvas as wide as the view and as high as its text (at
    // least the view's least height, 50).
    QImage draw(const AttributedString& table, double scale)
    {
        m_storage->setAttributedString(table);
        m_layoutManager->ensureLayoutForTextContainer(*m_container);
        const QRectF used = m_layoutManager->usedRectForTextContainer(*m_container);
        const QSizeF frame(m_width, std::max(50.0, std::ceil(used.bottom())));
        // Fractions round up so that the last row or column is not cut off: a height of 50 at 150
        // dpi is 104.17 pixels and gets 105.
        QImage canvas(QSize(int(std::ceil(frame.width() * scale)), int(std::ceil(frame.height() * scale))),
            QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            // The painter is scaled and not the layout, so lines break at the same places at every
            // resolution and only the number of pixels changes.
            if (scale != 1.0)
                painter.scale(scale, scale);
            const Range glyphs = m_layoutManager->glyphRangeForTextContainer(*m_container);
            // Backgrounds come first, as the glyphs have to lie on top of them.
            m_layoutManager->drawBackgroundForGlyphRange(painter, glyphs, QPointF(0, 0));
            m_layoutManager->drawGlyphsForGlyphRange(painter, glyphs, QPointF(0, 0));
        }
        // The storage is shared by all drawings and lets go of the table here, so its contents are
        // not kept alive until the next one.
        m_storage->setAttributedString(AttributedString());
        return canvas;
    }

private:
    // The constructor wires storage, layout manager and container together once; from one drawing
    // to the next only the text in the storage changes.
    std::shared_ptr<platform::TextStorage> m_storage;
    std::shared_ptr<platform::LayoutManager> m_layoutManager;
    std::shared_ptr<platform::TextContainer> m_container;
    double m_width = 0;
};

// The table of a paragraph style whose outermost block is a table cell.
std::shared_ptr<platform::TextTable> tableOf(const QVariant& styleValue)
{
    if (styleValue.metaType() != QMetaType::fromType<ParagraphStyle>())
        return nullptr;
    const auto& blocks = styleValue.value<ParagraphStyle>().textBlocks();
    const auto cell = blocks.isEmpty() ? nullptr : std::dynamic_pointer_cast<platform::TextTableBlock>(blocks.first());
    return cell ? cell->table() : nullptr;
}

} // namespace manuscriptimages

namespace JXMutableAttributedStringManuscriptUtilities {

using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

void convertTablesToImagesLimitedToWidth_dpi_imageType(
    MutableAttributedString& text, double widthLimit, int dpi, int imageType)
{
    // The scale is the number of pixels drawn per point, the resolution what the picture declares.
    // At 144 dpi the scale is 2, and a picture 400 pixels wide is declared as 200 points. A dpi of
    // 0 or less counts as 72.
    const double scale = dpi == 72 || dpi <= 0 ? 1.0 : dpi / 72.0;
    const double resolution = dpi <= 0 ? 72.0 : dpi;
    // Any value other than JXTableImageTypePNG means JPEG.
    const platform::BitmapImageFileType type
        = imageType == JXTableImageTypePNG ? platform::BitmapImageFileType::PNG : platform::BitmapImageFileType::JPEG;
    // Made at the first table, so a text without tables sets up no layout.
    std::unique_ptr<manuscriptimages::TableDrawing> drawing;
    int converted = 0;
    text.beginEditing();
    qsizetype index = 0;
    while (index < text.length()) {
        Range run;
        const QVariant style
            = text.attribute(platform::ParagraphStyleAttributeName, index, &run, Range(index, text.length() - index));
        const std::shared_ptr<platform::TextTable> table = manuscriptimages::tableOf(style);
        // A table nested in a cell has the outer table as its first block, so it is drawn inside
        // that table's picture and not converted by itself.
        const Range tableRange = table ? text.rangeOfTextTable(table, index) : Range::notFound();
        if (tableRange.isNotFound() || tableRange.isEmpty()) {
            // Skips the rest of the style run; the + 1 keeps the loop moving even if the run were
            // empty.
            index = std::max(run.max(), index + 1);
            continue;
        }
        if (!drawing)
            drawing = std::make_unique<manuscriptimages::TableDrawing>(widthLimit);
        const QImage canvas = drawing->draw(text.attributedSubstring(tableRange), scale);
        const platform::Image picture = JXImageAdditions::trimmedImage(platform::Image::fromQImage(canvas));
        // The pixels stay; the size in points becomes theirs at the resolution.
        const QByteArray data = JXImageAdditions::representationUsingType_scaleFactor_properties(picture, type,
            QSizeF(72.0 / resolution, 72.0 / resolution),
            JXImageAdditions::repPropertiesForType_useJPEGCompression(type, true));
        // The first table gets no number and the second gets 1, as in "Table", "Table1", "Table2"
        // before the extension.
        const QString filename = platform::localized("Table") + (converted > 0 ? QString::number(converted) : QString())
            + QLatin1Char('.') + JXImageAdditions::pathExtensionForFileType(type);
        ++converted;

        // The picture stands outside the table, in the first cell's formatting.
        platform::Attributes attributes = text.attributesAtIndex(tableRange.location);
        ParagraphStyle outside
            = text.attribute(platform::ParagraphStyleAttributeName, tableRange.location).value<ParagraphStyle>();
        // With the blocks left in, the picture's paragraph would still count as a cell of the
        // table that is being replaced.
        outside.setTextBlocks({});
        attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(outside));
        attributes.insert(platform::AttachmentAttributeName,
            platform::identityValue(manuscriptimages::attachmentWith(data, filename)));
        // The line break keeps the text behind the table out of the picture's paragraph. At the
        // end of the text it would only add an empty paragraph, so it is left out there.
        const bool textFollows = tableRange.max() < text.length();
        const QString replacement = textFollows ? QString(platform::AttachmentCharacter) + QLatin1Char('\n')
                                                : QString(platform::AttachmentCharacter);
        text.replaceCharacters(tableRange, platform::AttributedString(replacement, attributes));
        // Only the attachment character holds the picture.
        if (textFollows)
            text.removeAttribute(platform::AttachmentAttributeName, Range(tableRange.location + 1, 1));
        // Goes on behind the replacement, since its one or two characters stand where the whole
        // table was; the loop condition reads the new length each time.
        index = tableRange.location + replacement.size();
    }
    text.endEditing();
}

void resampleImagesWithDPI_maxSize(MutableAttributedString& text, double dpi, double maxSize)
{
    const double resolution = dpi <= 0 ? 72.0 : dpi;
    text.beginEditing();
    manuscriptimages::forEachQualifyingImage(text, [&](const manuscriptimages::QualifyingImage& image, Range run) {
        const double w = image.points.width();
        const double h = image.points.height();
        const double pw = image.pixels.width();
        const double ph = image.pixels.height();
        // More pixels than whole points on either side means the image is finer than 72 dpi. An
        // image that is not, and that keeps within maxSize (0 or less sets no limit), is left as
        // it is.
        const bool finer = pw > std::trunc(w) || ph > std::trunc(h);
        if (!finer && (maxSize <= 0 || (w <= maxSize && h <= maxSize)))
            return;
        double W = w;
        double H = h;
        if (maxSize > 0) {
            if (W > maxSize) {
                H = H * maxSize / W;
                W = maxSize;
            } else if (H > maxSize) {
                W = W * maxSize / H;
                H = maxSize;
            }
        }
        // For 800 by 600 points with 3200 by 2400 pixels, a maxSize of 400 gives 400 by 300
        // points, and 144 dpi then asks for 800 by 600 pixels.
        double tw = W / 72.0 * resolution;
        double th = H / 72.0 * resolution;
        // Pixels are never added: if either side would need more than the source has, both go back
        // to the source's, which keeps the proportions.
        if (tw > pw || th > ph) {
            tw = pw;
            th = ph;
        }
        // Without a gain in pixels or points the original file stays, which spares a JPEG another
        // lossy compression. An image of 100 dpi asked for at 300 with no size limit ends here.
        if (!(pw > tw || ph > th || w > W || h > H))
            return;
        const QString extension = QFileInfo(image.filename).suffix().toLower();
        // JPEG files stay JPEG; any other type becomes PNG, which is lossless and keeps
        // transparency.
        const platform::BitmapImageFileType type
            = extension == QStringLiteral("jpg") || extension == QStringLiteral("jpeg")
            ? platform::BitmapImageFileType::JPEG
            : platform::BitmapImageFileType::PNG;
        const QByteArray data = manuscriptimages::redrawn(image, QSizeF(tw, th), QSizeF(W, H), type, true);
        platform::Attributes attributes = text.attributesAtIndex(run.location);
        attributes.insert(platform::AttachmentAttributeName,
            platform::identityValue(
                manuscriptimages::attachmentWith(data, manuscriptimages::renamed(image.filename, type))));
        // The run becomes a single attachment character with the attributes of its first one. Its
        // length may change, which is harmless to the runs still to come because they lie before
        // it.
        text.replaceCharacters(run, platform::AttributedString(QString(platform::AttachmentCharacter), attributes));
    });
    text.endEditing();
}

void scaleDownImagesToFitPageWidth_dpi(MutableAttributedString& text, double pageWidth, double dpi)
{
    text.beginEditing();
    manuscriptimages::forEachQualifyingImage(text, [&](const manuscriptimages::QualifyingImage& image, Range run) {
        const double w = image.points.width();
        const double h = image.points.height();
        const double pw = image.pixels.width();
        const double ph = image.pixels.height();
        // The image's resolution is rounded down before the comparison, so 601 pixels over 144
        // points, 300.5 dpi, still pass a limit of 300. A dpi of 0 or less sets no limit, and only
        // the width counts.
        if (w <= pageWidth && (dpi <= 0 || std::floor(pw / w * 72.0) <= dpi))
            return;
        const double W = std::min(w, pageWidth);
        // The height follows the width: 600 by 400 points on a page 450 wide become 450 by 300.
        const double H = pageWidth < w ? h * pageWidth / w : h;
        double tw = pw;
        double th = ph;
        // Without a limit the image keeps all its pixels and only its declared size shrinks. With
        // 150 dpi, 450 by 300 points ask for 937.5 by 625 pixels, drawn as 938 by 625.
        if (dpi > 0) {
            tw = W / 72.0 * dpi;
            th = H / 72.0 * dpi;
            if (tw > pw || th > ph) {
                tw = pw;
                th = ph;
            }
        }
        if (!(w > W || pw > tw || ph > th))
            return;
        platform::BitmapImageFileType type = JXImageAdditions::imageFileTypeForFileName(image.filename);
        // GIF holds at most 256 colours, and smooth scaling can produce more, so the result is
        // written as PNG.
        if (type == platform::BitmapImageFileType::GIF)
            type = platform::BitmapImageFileType::PNG;
        const QByteArray data = manuscriptimages::redrawn(image, QSizeF(tw, th), QSizeF(W, H), type, false);
        // Only the attachment is exchanged; the characters and their other attributes stay, so no
        // position in the text moves.
        text.addAttribute(platform::AttachmentAttributeName,
            platform::identityValue(
                manuscriptimages::attachmentWith(data, manuscriptimages::renamed(image.filename, type))),
            run);
    });
    text.endEditing();
}

void removeBadLists(MutableAttributedString& text)
{
    text.beginEditing();
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()),
        platform::EnumerationOption::None, [&text](const QVariant& value, Range run, bool&) {
            if (value.metaType() != QMetaType::fromType<ParagraphStyle>())
                return;
            ParagraphStyle style = value.value<ParagraphStyle>();
            // A list item's marker stands in the text between tabs, so a run without a tab has
            // list information but no marker. The test covers the whole style run: one tab in any
            // of its paragraphs keeps the lists for all of them.
            if (style.textLists().isEmpty() || QStringView(text.string()).mid(run.location, run.length).contains(u'\t'))
                return;
            style.setTextLists({});
            text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
        });
    text.endEditing();
}

} // namespace JXMutableAttributedStringManuscriptUtilities

namespace JXAttributedStringManuscriptUtilities {

platform::MutableAttributedString attributedStringByConvertingTablesToImagesLimitedToWidth_dpi_imageType(
    const platform::AttributedString& text, double widthLimit, int dpi, int imageType)
{
    // The conversion edits in place, so it is given a copy and the caller's text keeps its tables.
    platform::MutableAttributedString copy(text);
    JXMutableAttributedStringManuscriptUtilities::convertTablesToImagesLimitedToWidth_dpi_imageType(
        copy, widthLimit, dpi, imageType);
    return copy;
}

} // namespace JXAttributedStringManuscriptUtilities
