/*
 * Exercises the image helpers for attributed text and the reading of web addresses from a
 * pasteboard. The image tests build short texts in which each attachment takes one character, so
 * the expected ranges can be counted by hand. They search such a text for its first image, walk
 * its images while a callback edits the same text, and create one-character texts from image data
 * or an image object. The pasteboard test feeds nested lists to the property list reader, then
 * sends one such list through QMimeData as XML.
 */
#include "TextBuilding.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "framework/foundation/JXPasteboardAdditions.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/TemporaryFolder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>
#include <gtest/gtest.h>

using namespace JXAttributedStringAttachmentsMac;
using platform::Attributes;
using platform::FileWrapper;
using platform::MutableAttributedString;
using platform::Range;
using platform::TextAttachment;
using texttests::a;
using texttests::makeText;

namespace {

// The bytes must come out alike for the same colour, because MakingImageTexts encodes the picture
// a second time and compares it with the stored file contents.
QByteArray pngData(QColor color = Qt::red)
{
    return testpictures::png(QSize(4, 3), color, QImage::Format_ARGB32);
}

QByteArray pdfData()
{
    return testpictures::pdf(
        [](QPainter& painter, const QPdfWriter&) { painter.drawText(100, 100, QStringLiteral("PDF")); });
}

// Makes a new attachment on each call, so two pieces of text built from separate calls do not
// share one attachment object.
Attributes attached(const std::shared_ptr<FileWrapper>& wrapper)
{
    return Attributes {{platform::AttachmentAttributeName, platform::identityValue(TextAttachment::make(wrapper))}};
}

// One character long, which is why an image found in these tests has a range of length 1.
const QString object = QString(platform::AttachmentCharacter);

} // namespace

TEST_F(TemporaryFolderTest, ImagesAmongAttachments)
{
    // The link's target is a real file on disk, since the search has to follow the link to get at
    // image bytes.
    const QString linked = writeFile(QStringLiteral("linked.png"), pngData(Qt::blue));
    // A folder, a symbolic link to an image, text, a regular image file.
    const MutableAttributedString text = makeText({{object, attached(FileWrapper::directory())}, {"ab", {}},
        {object, attached(FileWrapper::symbolicLink(QUrl::fromLocalFile(linked), QStringLiteral("link.png")))},
        {"cd", {}}, {object, attached(FileWrapper::regularFile(pngData(), QStringLiteral("photo.png")))},
        {object, attached(FileWrapper::regularFile("no image", QStringLiteral("notes.txt")))}});

    struct Case {
        Range range;
        bool links;
        Range found;
        // Null when the search is to find nothing; the expected range is then notFound().
        const char* name;
    };
    // Positions in the text are 0 folder, 1-2 "ab", 3 link, 4-5 "cd", 6 photo.png, 7 notes.txt.
    // Over Range(0, 8) the link at 3 comes first, but with links left out the search passes it and
    // stops at 6. Range(4, 3) covers 4 to 6 and so begins behind the link, which makes the photo
    // the answer even with links allowed.
    const Case cases[] = {
        {Range(0, 8), true, Range(3, 1), "link.png"},
        {Range(0, 8), false, Range(6, 1), "photo.png"},
        {Range(0, 1), true, Range::notFound(), nullptr}, // a folder is no image
        {Range(7, 1), true, Range::notFound(), nullptr}, // nor is a file that holds none
        {Range(4, 3), true, Range(6, 1), "photo.png"},
    };
    for (const Case& c : cases) {
        // The three outputs start with values that no case expects. A search without a result
        // therefore has to overwrite them with notFound(), a null name and empty data; leaving
        // them untouched fails the checks below.
        Range found(5, 5);
        QString name = QStringLiteral("x");
        QByteArray data = "x";
        const auto image = firstImageInRange_effectiveRange_filename_imageData_includeSymbolicLinks(
            text, c.range, &found, &name, &data, c.links);
        EXPECT_EQ(found, c.found) << c.range.toString().toStdString();
        EXPECT_EQ(image.has_value(), c.name != nullptr);
        if (c.name) {
            EXPECT_EQ(name, QString::fromLatin1(c.name));
            // These are the first bytes of the PNG signature, so the data handed out is the
            // encoded file and not decoded pixels. For the link it is the content of the target,
            // while the name stays that of the link.
            EXPECT_TRUE(data.startsWith("\x89PNG"));
            EXPECT_FALSE(image->size().isEmpty());
        } else {
            EXPECT_TRUE(name.isNull());
            EXPECT_TRUE(data.isEmpty());
        }
    }
    Range found;
    // A null pointer for the file name is accepted when the caller wants only the image and its
    // range.
    EXPECT_TRUE(firstImageInRange_effectiveRange_filename(text, Range(0, 8), &found, nullptr));
    EXPECT_EQ(found, Range(3, 1)); // the short form includes links
}

TEST(JXImagesInText, WalkingImagesWhileRewritingThem)
{
    const auto image = [] { return attached(FileWrapper::regularFile(pngData(), QStringLiteral("i.png"))); };
    // Each image becomes a ten-character tag; the walk goes on behind it.
    MutableAttributedString text
        = makeText({{"one ", {}}, {object, image()}, {" two ", {}}, {object, image()}, {" end", {}}});
    QList<Range> visited;
    // The callback changes the text but leaves the new range alone, and the walk still has to find
    // its place. The text starts with 15 characters and its images at 4 and 10. The first tag adds
    // 9 characters, which moves the second image to 19. That is beyond the original end of 15, so
    // the end of the walk must move along with the text.
    enumerateImagesInRange_includingSymbolicLinks_usingBlock(text, Range(0, text.length()), false,
        [&](const platform::Image&, const QByteArray&, const QString& filename, Range range, Range&, bool&) {
            visited.append(range);
            text.replaceCharacters(range, QStringLiteral("[%1]").arg(filename).leftJustified(10, u'.'));
        });
    EXPECT_EQ(visited, QList<Range>({Range(4, 1), Range(19, 1)}));
    EXPECT_EQ(text.string(), QStringLiteral("one [i.png]... two [i.png]... end"));

    // The same walk with a callback that reports its replacement. "[]" takes positions 0 and 1,
    // "x" moves to 2 and the second image to 3, which again lies outside the Range(0, 3) passed
    // in.
    MutableAttributedString again = makeText({{object, image()}, {"x", {}}, {object, image()}});
    visited.clear();
    enumerateImagesInRange_includingSymbolicLinks_usingBlock(again, Range(0, 3), false,
        [&](const platform::Image&, const QByteArray&, const QString&, Range range, Range& newRange, bool& stop) {
            visited.append(range);
            again.replaceCharacters(range, QStringLiteral("[]"));
            // Location and length of the text that now stands in place of the image, in the
            // coordinates of the edited text.
            newRange = Range(range.location, 2);
        });
    EXPECT_EQ(visited, QList<Range>({Range(0, 1), Range(3, 1)}));

    // Two images are present, so a count of 1 shows that setting stop ended the walk before the
    // second.
    MutableAttributedString stopped = makeText({{object, image()}, {object, image()}});
    int calls = 0;
    enumerateImagesInRange_includingSymbolicLinks_usingBlock(stopped, Range(0, 2), false,
        [&](const platform::Image&, const QByteArray&, const QString&, Range, Range&, bool& stop) {
            ++calls;
            stop = true;
        });
    EXPECT_EQ(calls, 1);
}

TEST(JXImagesInText, MakingImageTexts)
{
    // Image data given directly is stored byte for byte under the given name, with no new
    // encoding.
    const platform::AttributedString fromData
        = attributedStringWithImageData_filename(pngData(), QStringLiteral("figure.png"));
    ASSERT_EQ(fromData.length(), 1);
    const auto attachment
        = platform::identityObject<TextAttachment>(fromData.attribute(platform::AttachmentAttributeName, 0));
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->fileWrapper()->preferredFilename(), QStringLiteral("figure.png"));
    EXPECT_EQ(attachment->fileWrapper()->regularFileContents(), pngData());

    const platform::Image pdf = platform::Image::fromData(pdfData());
    ASSERT_FALSE(pdf.isNull());
    // The caller's attributes already hold an attachment. It has to give way to the one made for
    // the image, while the unrelated entry "A" is kept.
    const Attributes attributes {
        {QStringLiteral("A"), 1}, {platform::AttachmentAttributeName, platform::identityValue(TextAttachment::make())}};
    // Follows the attachment at position 0 without a null check, so it may be used only on a text
    // that has an attachment with a file wrapper there.
    const auto nameOf = [](const platform::AttributedString& text) {
        return platform::identityObject<TextAttachment>(text.attribute(platform::AttachmentAttributeName, 0))
            ->fileWrapper()
            ->preferredFilename();
    };
    // Without a preferred name one is generated. The same image and attributes are used twice to
    // show that the names still differ between calls.
    const platform::AttributedString first = initWithImage_attributes(pdf, attributes);
    const platform::AttributedString second = initWithImage_attributes(pdf, attributes);
    EXPECT_TRUE(nameOf(first).startsWith(QStringLiteral("anImage_")));
    EXPECT_TRUE(nameOf(first).endsWith(QStringLiteral(".pdf")));
    EXPECT_NE(nameOf(first), nameOf(second));
    EXPECT_EQ(first.attribute(QStringLiteral("A"), 0), QVariant(1));
    EXPECT_NE(
        first.attribute(platform::AttachmentAttributeName, 0), attributes.value(platform::AttachmentAttributeName));

    // The bitmap comes from PNG data, yet the extension of the preferred name decides the stored
    // format: for photo.jpg the contents begin with FF D8, the JPEG start marker.
    const platform::Image bitmap = platform::Image::fromData(pngData());
    const platform::AttributedString jpeg
        = initWithImage_attributes_preferredFilename(bitmap, {}, QStringLiteral("photo.jpg"));
    EXPECT_EQ(nameOf(jpeg), QStringLiteral("photo.jpg"));
    EXPECT_TRUE(platform::identityObject<TextAttachment>(jpeg.attribute(platform::AttachmentAttributeName, 0))
                    ->fileWrapper()
                    ->regularFileContents()
                    .startsWith("\xFF\xD8"));
    // A bitmap without a name is stored as TIFF, although its source was PNG.
    EXPECT_TRUE(nameOf(initWithImage_attributes(bitmap, {})).endsWith(QStringLiteral(".tiff")));
    // An image that has a size but was given no picture data does not keep the requested
    // extension: blank.png becomes blank.tiff.
    EXPECT_EQ(nameOf(initWithImage_attributes_preferredFilename(platform::Image(QSizeF(3, 3)), {}, "blank.png")),
        QStringLiteral("blank.tiff"));
}

TEST(JXPasteboardAdditions, WebAddressesWithTitles)
{
    using JXPasteboardAdditions::webURLsWithTitlesFromPropertyList;
    // A null url leaves the key out of the map altogether, which is the expected form for an
    // address that makes no valid URL.
    const auto entry = [](const char* url, const char* title) {
        QVariantMap map {{"title", QString::fromUtf8(title)}};
        if (url)
            map.insert("url", QUrl(QString::fromUtf8(url)));
        return QVariant(map);
    };
    struct Case {
        const char* what;
        QVariant list;
        // No value means the list was refused as a whole; an empty list means it was well formed
        // but held no pairs.
        std::optional<QVariantList> expected;
    };
    // The accepted shape is a list of exactly two lists, addresses and titles, of equal length and
    // paired by position. With the titles 7 and "B", position 0 is skipped as a pair, so "B" stays
    // with the second address and does not slide to the first.
    const Case cases[] = {
        {"two addresses",
            QVariantList {QVariantList {"https://a.example", "https://b.example"}, QVariantList {"A", "B"}},
            QVariantList {entry("https://a.example", "A"), entry("https://b.example", "B")}},
        {"a number among the titles skips its position",
            QVariantList {QVariantList {"https://a.example", "https://b.example"}, QVariantList {7, "B"}},
            QVariantList {entry("https://b.example", "B")}},
        {"an address that forms no URL keeps its title",
            QVariantList {QVariantList {"http://exa mple"}, QVariantList {"T"}}, QVariantList {entry(nullptr, "T")}},
        {"lengths differ", QVariantList {QVariantList {"https://a.example"}, QVariantList {"A", "B"}}, std::nullopt},
        {"three members", QVariantList {QVariantList {}, QVariantList {}, QVariantList {}}, std::nullopt},
        {"not arrays", QVariantList {"x", "y"}, std::nullopt},
        {"two empty arrays", QVariantList {QVariantList {}, QVariantList {}}, QVariantList {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(webURLsWithTitlesFromPropertyList(c.list), c.expected) << c.what;

    // With nothing on the pasteboard the result has no value. After that the data must be an XML
    // property list stored under the reader's own type, with the same two-list shape as above.
    QMimeData pasteboard;
    EXPECT_FALSE(JXPasteboardAdditions::webURLsWithTitles(pasteboard).has_value());
    pasteboard.setData(JXPasteboardAdditions::JXWebURLsWithTitlesPboardType,
        platform::writeXMLPropertyList(QVariantList {QVariantList {"https://a.example"}, QVariantList {"A"}}));
    EXPECT_EQ(JXPasteboardAdditions::webURLsWithTitles(pasteboard), QVariantList({entry("https://a.example", "A")}));
}
