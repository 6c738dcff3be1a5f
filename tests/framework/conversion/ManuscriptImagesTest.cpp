// Compile's picture and list preparation: bitmap images resampled or scaled to the page (pixel sizes read back with
// QImageReader), vector images untouched, lists without markers dropped.
#include "framework/conversion/JXMutableAttributedStringManuscriptUtilities.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "platform/appkit/Image.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include "support/QtPrinters.h"
#include "support/TextBuilders.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace platform;
using textbuilders::append;
using textbuilders::base;
namespace Images = JXMutableAttributedStringManuscriptUtilities;

namespace manuscriptimagestest {

// A bitmap file of the pixels declared at the size in points.
QByteArray bitmapFile(QSize pixels, QSizeF points, BitmapImageFileType type = BitmapImageFileType::PNG)
{
    QImage canvas(pixels, QImage::Format_RGB32);
    canvas.fill(Qt::darkCyan);
    return JXImageAdditions::representationUsingType_newSize_properties(Image::fromQImage(canvas), type, points);
}

MutableAttributedString imageText(const QByteArray& data, const QString& filename)
{
    MutableAttributedString text;
    append(text, QStringLiteral("Before "), base());
    Attributes attributes = base();
    attributes.insert(
        AttachmentAttributeName, identityValue(TextAttachment::make(FileWrapper::regularFile(data, filename))));
    append(text, QString(AttachmentCharacter), attributes);
    append(text, QStringLiteral(" after"), base());
    return text;
}

std::shared_ptr<FileWrapper> fileAt(const AttributedString& text, qsizetype index)
{
    const auto attachment = identityObject<TextAttachment>(text.attribute(AttachmentAttributeName, index));
    return attachment ? attachment->fileWrapper() : nullptr;
}

QSize pixelsOf(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    return reader.size();
}

struct ImageCase {
    const char* name;
    QSize pixels;
    QSizeF points;
    const char* filename;
    double dpi;
    double limit; // the maximum size, or the page width
    bool scaleToPage;
    // Expected: no change, or the new pixels and points.
    bool unchanged;
    QSize newPixels;
    QSizeF newPoints;
    const char* newFilename;
};

TEST(ManuscriptImages, ResamplingAndScalingToThePage)
{
    const ImageCase cases[] = {
        {"72 dpi, max 1000", {2000, 1000}, {2000, 1000}, "a.png", 72, 1000, false, false, {1000, 500}, {1000, 500},
            "a.png"},
        {"small enough", {800, 600}, {800, 600}, "a.png", 72, 1000, false, true, {}, {}, ""},
        {"150 dpi, fine", {3000, 300}, {720, 72}, "b.jpg", 150, 0, false, false, {1500, 150}, {720, 72}, "b.jpg"},
        {"150 dpi, coarse", {720, 72}, {720, 72}, "b.png", 150, 0, false, true, {}, {}, ""},
        {"width first", {2000, 4000}, {2000, 4000}, "c.png", 72, 1000, false, false, {1000, 2000}, {1000, 2000},
            "c.png"},
        {"vector file", {2000, 1000}, {2000, 1000}, "d.pdf", 72, 1000, false, true, {}, {}, ""},
        {"page, no dpi", {800, 400}, {800, 400}, "e.png", 0, 468, true, false, {800, 400}, {468, 234}, "e.png"},
        {"page, 180 dpi", {1000, 500}, {400, 200}, "f.png", 150, 468, true, false, {833, 417}, {400, 200}, "f.png"},
        {"page, 72 dpi", {400, 200}, {400, 200}, "f.png", 150, 468, true, true, {}, {}, ""},
        {"page, gif", {800, 400}, {800, 400}, "g.gif", 0, 468, true, false, {800, 400}, {468, 234}, "g.png"},
        {"page, eps", {800, 400}, {800, 400}, "h.eps", 0, 468, true, true, {}, {}, ""},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString filename = QString::fromUtf8(c.filename);
        // (The "GIF" file holds PNG bytes: its type is taken from its name.)
        const QByteArray data = bitmapFile(c.pixels, c.points,
            filename.endsWith(QStringLiteral("jpg")) ? BitmapImageFileType::JPEG : BitmapImageFileType::PNG);
        MutableAttributedString text = imageText(data, filename);
        const auto before = fileAt(text, 7);
        if (c.scaleToPage)
            Images::scaleDownImagesToFitPageWidth_dpi(text, c.limit, c.dpi);
        else
            Images::resampleImagesWithDPI_maxSize(text, c.dpi, c.limit);
        EXPECT_EQ(text.string(), QStringLiteral("Before ") + AttachmentCharacter + QStringLiteral(" after"));
        EXPECT_EQ(text.attribute(FontAttributeName, 7), base().value(FontAttributeName));
        const auto after = fileAt(text, 7);
        ASSERT_TRUE(after);
        if (c.unchanged) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(after->preferredFilename(), QString::fromUtf8(c.newFilename));
        const QSize pixels = pixelsOf(after->regularFileContents());
        EXPECT_NEAR(pixels.width(), c.newPixels.width(), 1);
        EXPECT_NEAR(pixels.height(), c.newPixels.height(), 1);
        const QSizeF points = Image::fromData(after->regularFileContents()).size();
        EXPECT_NEAR(points.width(), c.newPoints.width(), 1);
        EXPECT_NEAR(points.height(), c.newPoints.height(), 1);
    }
}

TEST(ManuscriptImages, ListsWithoutMarkersAreDropped)
{
    ParagraphStyle listStyle;
    listStyle.setTextLists({std::make_shared<TextList>(QStringLiteral("{disc}"))});
    MutableAttributedString text;
    append(text, QStringLiteral("\t\u2022\tMarked\n"), base(listStyle));
    append(text, QStringLiteral("Plain\n"), base());
    ParagraphStyle lostStyle;
    lostStyle.setTextLists({std::make_shared<TextList>(QStringLiteral("{decimal}"))});
    append(text, QStringLiteral("Lost its marker\n"), base(lostStyle));
    Images::removeBadLists(text);
    EXPECT_EQ(text.attribute(ParagraphStyleAttributeName, 0).value<ParagraphStyle>().textLists().size(), 1);
    EXPECT_EQ(text.attribute(ParagraphStyleAttributeName, 12).value<ParagraphStyle>(), ParagraphStyle());
    EXPECT_TRUE(text.attribute(ParagraphStyleAttributeName, 20).value<ParagraphStyle>().textLists().isEmpty());
}

} // namespace manuscriptimagestest
