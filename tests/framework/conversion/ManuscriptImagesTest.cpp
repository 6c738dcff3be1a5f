// Compile's picture and list preparation: tables drawn as trimmed pictures, bitmap images resampled or scaled to the
// page (pixel sizes read back with QImageReader), vector images untouched, lists without markers dropped.
#include "TableTexts.h"

#include "framework/conversion/JXAttributedStringManuscriptUtilities.h"
#include "framework/conversion/JXMutableAttributedStringManuscriptUtilities.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "platform/appkit/Image.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextList.h"

#include "support/QtPrinters.h"
#include "support/TextBuilders.h"

#include <QBuffer>
#include <QFile>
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
    // One solid colour is enough, as the tests read back only the sizes of these files. Pixels and
    // points together give the resolution: 1000 pixels over 400 points are 180 dpi.
    QImage canvas(pixels, QImage::Format_RGB32);
    canvas.fill(Qt::darkCyan);
    return JXImageAdditions::representationUsingType_newSize_properties(Image::fromQImage(canvas), type, points);
}

QByteArray gifFixture()
{
    QFile file(qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/images/shapes-800x400.gif"));
    // A fixture that cannot be opened gives empty data. The test then stops at its check of the
    // pixel size instead of running on without a picture.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

MutableAttributedString imageText(const QByteArray& data, const QString& filename)
{
    // "Before " has seven characters, so the attachment is always at index 7, where the resampling
    // test looks for it.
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
    // Null for a character without an attachment, which the table test uses to tell pictures from
    // text.
    return attachment ? attachment->fileWrapper() : nullptr;
}

// Asks the reader for the stored size, so the pixels need not be decoded. Data that is no readable
// image gives an invalid size.
QSize pixelsOf(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    return reader.size();
}

// "Before", a table, "Mid", two tables in a row and nothing after the last one.
MutableAttributedString textWithThreeTables()
{
    const auto cells = [](MutableAttributedString& text, const QString& a, const QString& b) {
        // Each call makes its own table object. That alone separates the second table from the
        // third, which follows with no text between them.
        const auto table = std::make_shared<TextTable>(2);
        append(text, a + "\n", base(tabletexts::cellStyle(table, 0, 0)));
        append(text, b + "\n", base(tabletexts::cellStyle(table, 0, 1)));
    };
    MutableAttributedString text;
    append(text, QStringLiteral("Before\n"), base());
    cells(text, QStringLiteral("A1"), QStringLiteral("B1"));
    append(text, QStringLiteral("Mid\n"), base());
    cells(text, QStringLiteral("Second"), QStringLiteral("table"));
    cells(text, QStringLiteral("Third"), QStringLiteral("table"));
    return text;
}

TEST(ManuscriptImages, TablesBecomeTrimmedPictures)
{
    const MutableAttributedString original = textWithThreeTables();
    const QString originalString = original.string();
    const MutableAttributedString text
        = JXAttributedStringManuscriptUtilities::attributedStringByConvertingTablesToImagesLimitedToWidth_dpi_imageType(
            original, 400, 72, Images::JXTableImageTypePNG);
    // This form returns a new text, so the one passed in must keep its tables. The function used
    // further down changes its argument in place.
    EXPECT_EQ(original.string(), originalString);
    // A line feed after a table with text after it, none after the last.
    const QString a(AttachmentCharacter);
    EXPECT_EQ(text.string(), "Before\n" + a + "\nMid\n" + a + "\n" + a);
    // The first picture has no number; counting starts at 1 with the second.
    const QStringList names {"Table.png", "Table1.png", "Table2.png"};
    qsizetype found = 0;
    for (qsizetype i = 0; i < text.length(); ++i) {
        SCOPED_TRACE(i);
        // Checked at every character, so no cell's text block may be left over on a picture or on
        // the text around it.
        EXPECT_TRUE(text.attribute(ParagraphStyleAttributeName, i).value<ParagraphStyle>().textBlocks().isEmpty());
        const auto file = fileAt(text, i);
        // Holds in both directions: each attachment character has a file, and no other character
        // has one.
        EXPECT_EQ(file != nullptr, text.string().at(i) == AttachmentCharacter);
        if (!file)
            continue;
        // Guards the lookup below, which would run past the list if there were more pictures than
        // names.
        ASSERT_LT(found, names.size());
        EXPECT_EQ(file->preferredFilename(), names.at(found++));
        EXPECT_EQ(text.attribute(FontAttributeName, i), base().value(FontAttributeName));
        // Trimmed to the drawn text: not empty, narrower than the limit and lower than the view's least height.
        const QSize pixels = pixelsOf(file->regularFileContents());
        EXPECT_GT(pixels.width(), 10);
        EXPECT_GT(pixels.height(), 5);
        EXPECT_LT(pixels.width(), 400);
        EXPECT_LT(pixels.height(), 50);
    }
    // The loop only checks the pictures it meets. This line notices when there are fewer than
    // three.
    EXPECT_EQ(found, 3);

    MutableAttributedString plain;
    append(plain, QStringLiteral("No tables here.\n"), base());
    const MutableAttributedString before = plain;
    // Without a table the call must leave the text and its attributes as they were.
    Images::convertTablesToImagesLimitedToWidth_dpi_imageType(plain, 400, 72, Images::JXTableImageTypePNG);
    EXPECT_EQ(plain, before);
}

// Cells with a background colour fill the table's width: the picture is as wide as the limit allows (the
// limit less the container's padding on both sides), long cell text wraps within it, and the resolution gives
// the pixels while the size in points stays.
TEST(ManuscriptImages, TablePicturesKeepToTheWidthAtTheResolution)
{
    struct Case {
        // At 72 dpi a pixel is a point. At 144 dpi there are two pixels to a point in each
        // direction, while the size in points has to stay the same.
        int dpi;
        int imageType;
        const char* filename;
    };
    for (const Case& c : {Case {72, Images::JXTableImageTypePNG, "Table.png"}, Case {144, 0, "Table.jpg"}}) {
        SCOPED_TRACE(c.dpi);
        // Both cells refer to this one object, which makes them columns of the same table.
        const auto table = std::make_shared<TextTable>(2);
        const auto cell = [&](qsizetype column) {
            auto block = std::make_shared<TextTableBlock>(table, 0, 1, column, 1);
            // The filled cells keep the trimming from cutting the picture down to the drawn text,
            // so its width can be compared with the limit.
            block->setBackgroundColor(Qt::darkCyan);
            ParagraphStyle style;
            style.setTextBlocks({block});
            return base(style);
        };
        MutableAttributedString text;
        append(text, QStringLiteral("Short\n"), cell(0));
        append(text, QString(QStringLiteral("A long cell that has to wrap. ")).repeated(8) + "\n", cell(1));
        Images::convertTablesToImagesLimitedToWidth_dpi_imageType(text, 300, c.dpi, c.imageType);
        // The table is the whole text, so one attachment character is left, with no line feed
        // after it.
        ASSERT_EQ(text.string(), QString(AttachmentCharacter));
        const auto file = fileAt(text, 0);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->preferredFilename(), QString::fromUtf8(c.filename));
        // The padding is added and taken away again, so the value is 298 points whatever the
        // padding is. That means about 298 pixels at 72 dpi and 596 at 144 dpi.
        const double expectedWidth
            = 300 + 2 * TextContainer::DefaultLineFragmentPadding - 2 - 2 * TextContainer::DefaultLineFragmentPadding;
        const QSize pixels = pixelsOf(file->regularFileContents());
        const QSizeF points = Image::fromData(file->regularFileContents()).size();
        EXPECT_NEAR(pixels.width(), expectedWidth * c.dpi / 72, 2);
        EXPECT_NEAR(points.width(), expectedWidth, 1);
        // Eight sentences in a cell of about 150 points take several lines.
        EXPECT_GT(points.height(), 50);
        // The height is not known in advance, as it depends on how the text wraps. Only the
        // relation between pixels and points is checked.
        EXPECT_NEAR(pixels.height(), points.height() * c.dpi / 72, 2);
    }
}

// One image and what should become of it. The new sizes and the new name are read only when a
// change is expected, so unchanged cases leave them empty.
struct ImageCase {
    const char* name;
    QSize pixels;
    QSizeF points;
    const char* filename;
    // A value of 0 sets no resolution: the page case without dpi keeps all its pixels and only
    // gets a smaller size in points.
    double dpi;
    // A value of 0 sets no maximum when resampling.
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
    // In "150 dpi, fine" 3000 pixels over 720 points are 300 dpi, so 1500 pixels remain. In "page,
    // no dpi" 800 points shrink to 468, and 400 to 234 with them. In "page, 180 dpi" the 400
    // points fit the page, and at 150 dpi they need 833 pixels. A picture already coarser than the
    // resolution asked for is not enlarged.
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
        // The GIF is a real one (Qt writes none): teal, an orange square at (100, 100) to (300, 300), a white
        // disc around (600, 200).
        const QByteArray data = filename.endsWith(QStringLiteral(".gif"))
            ? gifFixture()
            : bitmapFile(c.pixels, c.points,
                filename.endsWith(QStringLiteral("jpg")) ? BitmapImageFileType::JPEG : BitmapImageFileType::PNG);
        // Makes sure the starting point is right, which also catches a GIF fixture that was not
        // found.
        ASSERT_EQ(pixelsOf(data), c.pixels);
        MutableAttributedString text = imageText(data, filename);
        // Kept for the unchanged cases. The pdf and eps cases hold PNG bytes as well, so it is the
        // file name that marks them as vector images.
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
            // Compares the pointers: the attachment must still hold the very same file object, not
            // an equal new one.
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(after->preferredFilename(), QString::fromUtf8(c.newFilename));
        const QSize pixels = pixelsOf(after->regularFileContents());
        // One pixel either way allows for rounding, as in 400 points at 150 dpi, which come to
        // 833.3 pixels.
        EXPECT_NEAR(pixels.width(), c.newPixels.width(), 1);
        EXPECT_NEAR(pixels.height(), c.newPixels.height(), 1);
        const QSizeF points = Image::fromData(after->regularFileContents()).size();
        EXPECT_NEAR(points.width(), c.newPoints.width(), 1);
        EXPECT_NEAR(points.height(), c.newPoints.height(), 1);
        if (filename.endsWith(QStringLiteral(".gif"))) {
            // Naming the format makes the decoding fail for anything but a PNG, so the data has to
            // match the new extension.
            const QImage png = QImage::fromData(after->regularFileContents(), "PNG");
            ASSERT_FALSE(png.isNull());
            // The pixel size did not change, so the places in the fixture still hold: a point in
            // the square, the middle of the disc and the background.
            EXPECT_EQ(png.pixelColor(200, 200), QColor(255, 165, 0));
            EXPECT_EQ(png.pixelColor(600, 200), QColor(Qt::white));
            EXPECT_EQ(png.pixelColor(50, 50), QColor(0, 128, 128));
        }
    }
}

TEST(ManuscriptImages, ListsWithoutMarkersAreDropped)
{
    ParagraphStyle listStyle;
    listStyle.setTextLists({std::make_shared<TextList>(QStringLiteral("{disc}"))});
    MutableAttributedString text;
    // Tab, bullet and tab are the marker written out in the text. This paragraph takes up indexes
    // 0 to 9, "Plain" starts at 10 and the last one at 16, which places the indexes 0, 12 and 20
    // checked below in one paragraph each.
    append(text, QStringLiteral("\t\u2022\tMarked\n"), base(listStyle));
    append(text, QStringLiteral("Plain\n"), base());
    ParagraphStyle lostStyle;
    lostStyle.setTextLists({std::make_shared<TextList>(QStringLiteral("{decimal}"))});
    // Has a list in its style but no marker at the start of its text, the one difference that
    // decides what is dropped.
    append(text, QStringLiteral("Lost its marker\n"), base(lostStyle));
    Images::removeBadLists(text);
    EXPECT_EQ(text.attribute(ParagraphStyleAttributeName, 0).value<ParagraphStyle>().textLists().size(), 1);
    // A paragraph that was never in a list must come through with its style unchanged.
    EXPECT_EQ(text.attribute(ParagraphStyleAttributeName, 12).value<ParagraphStyle>(), ParagraphStyle());
    EXPECT_TRUE(text.attribute(ParagraphStyleAttributeName, 20).value<ParagraphStyle>().textLists().isEmpty());
}

} // namespace manuscriptimagestest
