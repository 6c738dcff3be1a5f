// Linked images in item texts: written as tags relative to the project, found again after the project
// moved, kept as missing-image text when lost, and embedded for output.
#include "PackageRTFTexts.h"

#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/ImageRep.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "support/TemporaryFolder.h"

#include "support/QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

using namespace platform;
using namespace packagertftexts;
namespace Linked = JXAttributedStringAdditions;
using JXAttributedStringPlumener::initWithPlumenerPackageRTF_options;
using JXAttributedStringPlumener::plumenerPackageRTFFromRange_options;

namespace {

// Names the item's folder inside the package. The tag of a project image carries it as the file
// name, in place of the folder and "content".
const QString itemID = QStringLiteral("8D3F0A52-6B1E-4C7D-9A2B-3C4D5E6F7A8B");

// write and read form the round trip the tests are about. Both take the project path anew on each
// call, so a test can write with one location and read with another, or with none.
class LinkedImagesTest : public TemporaryFolderTest {
protected:
    // A project package "novel.plum" inside folder/<parent> with an image item holding content.<extension>.
    QString makeProject(const QString& parent, const QString& extension = QStringLiteral("png"))
    {
        const QString project = pathFor(parent + QStringLiteral("/novel.plum"));
        const QString item = project + QStringLiteral("/Files/Data/") + itemID;
        QDir().mkpath(item);
        // The bytes are PNG whatever the extension, so the extension alone tells the content files
        // apart.
        writeAt(item + QStringLiteral("/content.") + extension, pngData(20, 10));
        return project;
    }

    static void writeAt(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // ASSERT_TRUE returns from the function it stands in, so it needs a void one. A failure
        // ends this helper only, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray write(const AttributedString& text, const QString& project)
    {
        return plumenerPackageRTFFromRange_options(
            text, Range(0, text.length()), {{JXPlumenerRTFProjectPathOption, project}});
    }

    static MutableAttributedString read(const QByteArray& data, const QString& project)
    {
        QVariantMap options;
        // An empty path is left out of the options rather than passed as an empty value, so the
        // reader gets no project option at all.
        if (!project.isEmpty())
            options.insert(JXPlumenerRTFProjectPathOption, project);
        return initWithPlumenerPackageRTF_options(data, options);
    }

    static MutableAttributedString textWith(const AttributedString& image)
    {
        // "See " puts the image at index 4 and " here." adds six characters behind it. The tests
        // rely on both numbers.
        MutableAttributedString text;
        append(text, QStringLiteral("See "), base());
        text.append(image);
        append(text, QStringLiteral(" here."), base());
        return text;
    }

    // The file the attachment at index links to and the size it is shown at; empty when it is no link.
    static std::pair<QString, QSizeF> linkAt(const AttributedString& text, qsizetype index)
    {
        const auto attachment = identityObject<TextAttachment>(text.attribute(AttachmentAttributeName, index));
        // The checks run from the outside in, since each one uses what the one before it found.
        // Plain text, an attachment without a file and an embedded file all give an empty path and
        // an invalid size.
        if (!attachment || !attachment->fileWrapper() || !attachment->fileWrapper()->isSymbolicLink())
            return {};
        return {attachment->fileWrapper()->symbolicLinkDestinationURL().toLocalFile(), attachment->bounds().size()};
    }
};

TEST_F(LinkedImagesTest, ProjectImagesTravelRelativeToTheProject)
{
    const QString project = makeProject(QStringLiteral("Books"));
    const QString image = project + QStringLiteral("/Files/Data/") + itemID + QStringLiteral("/content.png");
    // The size goes into the tag as whole numbers with the fraction dropped, not rounded: 99.6 by
    // 50.2 becomes w:99;h:50. The braces are escaped, so RTF takes the tag as text and not as a
    // group.
    const QByteArray data = write(textWith(linkedImageText(image, 99.6, 50.2)), project);
    EXPECT_TRUE(data.contains(QByteArray("\\{$PLMImageLink[w:99;h:50]=$PROJECT://" + itemID.toLatin1() + ".png\\}")));

    const MutableAttributedString same = read(data, project);
    EXPECT_EQ(same.string(), QStringLiteral("See \ufffc here."));
    // The size comes back from the tag, so it is 99 by 50 and not the size first given.
    EXPECT_EQ(linkAt(same, 4), std::pair(image, QSizeF(99, 50)));
    EXPECT_EQ(same.attribute(ParagraphStyleAttributeName, 4), base().value(ParagraphStyleAttributeName));

    // The project moved: the link follows it.
    ASSERT_TRUE(QDir().rename(pathFor(QStringLiteral("Books")), pathFor(QStringLiteral("Moved"))));
    const QString moved = pathFor(QStringLiteral("Moved/novel.plum"));
    // The bytes are those written before the move; only the project path handed to the reader
    // differs.
    EXPECT_EQ(linkAt(read(data, moved), 4).first,
        moved + QStringLiteral("/Files/Data/") + itemID + QStringLiteral("/content.png"));

    // The item's picture is now a JPEG: the content file of another picture extension is taken.
    const QString item = moved + QStringLiteral("/Files/Data/") + itemID;
    // Only the name changes and the tag still says .png, so the reader has to look beyond the
    // extension it was given.
    ASSERT_TRUE(QFile::rename(item + QStringLiteral("/content.png"), item + QStringLiteral("/content.jpg")));
    EXPECT_EQ(linkAt(read(data, moved), 4).first, item + QStringLiteral("/content.jpg"));
}

TEST_F(LinkedImagesTest, LostImagesKeepTheirTags)
{
    const QString project = makeProject(QStringLiteral("Books"));
    const QString image = project + QStringLiteral("/Files/Data/") + itemID + QStringLiteral("/content.png");
    const QByteArray data = write(textWith(linkedImageText(image, 20, 10)), project);

    // Without a project path the relative path cannot be resolved.
    const MutableAttributedString lost = read(data, QString());
    // The text after the prefix is the destination just as the tag had it, so it can be written
    // back unchanged.
    const QString missing = QStringLiteral("MISSING_IMAGE:$PROJECT://") + itemID + QStringLiteral(".png");
    EXPECT_EQ(lost.string(), QStringLiteral("See ") + missing + QStringLiteral(" here."));
    // The visible text holds only the path. The size travels in this attribute, from which the tag
    // can be written again.
    EXPECT_EQ(lost.attribute(JXBrokenImageLinkAttributeName, 4).toMap(),
        QVariantMap({{QStringLiteral("imgWidth"), qint64(20)}, {QStringLiteral("imgHeight"), qint64(10)}}));
    // Written again, the missing image is the same tag, and with the project it is a link again.
    const QByteArray again = write(lost, project);
    // Two passes without the link ever being resolved must not change the text, and the data must
    // still hold enough to find the image once a project is given.
    EXPECT_EQ(read(again, QString()).string(), lost.string());
    EXPECT_EQ(linkAt(read(again, project), 4).first, image);

    // Lost inside the project: the text names the absolute path, which is then written.
    QFile::remove(image);
    // The project is there this time but its content file is not. The relative path can be turned
    // into an absolute one, and that is the one shown.
    const MutableAttributedString gone = read(data, project);
    EXPECT_EQ(gone.string(), QStringLiteral("See MISSING_IMAGE:") + image + QStringLiteral(" here."));
    EXPECT_TRUE(write(gone, project).contains(("=" + image + "\\}").toLatin1()));

    // A malformed tag stays as it is.
    for (const char* tag : {"\\{$PLMImageLink[w:0;h:10]=/x.png\\}", "\\{$PLMImageLink[w:10;10]=/x.png\\}"}) {
        // The first tag has a width of zero, the second lacks the "h:" before its height.
        const QByteArray rtf = QByteArray("{\\rtf1 ") + tag + "}";
        // The backslashes only escape the braces in the RTF, so the text read back is the tag
        // without them.
        EXPECT_EQ(read(rtf, project).string(), QString::fromLatin1(tag).remove(u'\\'));
    }
}

TEST_F(LinkedImagesTest, ImagesOutsideTheProjectFoundAfterAMoveWaitForTheWritersYes)
{
    const QString project = makeProject(QStringLiteral("Books"));
    // Beside the package, not in it. The tag therefore holds the absolute path and has no $PROJECT
    // part.
    const QString outside = pathFor(QStringLiteral("Books/Images/map.png"));
    writeAt(outside, pngData(30, 30));
    const QByteArray data = write(textWith(linkedImageText(outside, 30, 30)), project);
    EXPECT_TRUE(data.contains(("=" + outside + "\\}").toLatin1()));
    EXPECT_EQ(linkAt(read(data, project), 4).first, outside);

    // The folder holding project and images moved to another volume: the old path is tried from there.
    ASSERT_TRUE(QDir().rename(pathFor(QStringLiteral("Books")), pathFor(QStringLiteral("Volume/B/Books")))
        || (QDir().mkpath(pathFor(QStringLiteral("Volume/B")))
            && QDir().rename(pathFor(QStringLiteral("Books")), pathFor(QStringLiteral("Volume/B/Books")))));
    const QString movedProject = pathFor(QStringLiteral("Volume/B/Books/novel.plum"));
    // Found outside the package: not linked on reading (a received project could name any file), but offered
    // to the writer by path.
    const MutableAttributedString movedText = read(data, movedProject);
    EXPECT_EQ(linkAt(movedText, 4).first, QString());
    // Cuts off the four characters before the image and the six after it, which leaves just the
    // missing-image text.
    const QString missing = movedText.string().mid(4, movedText.length() - 4 - 6);
    EXPECT_EQ(missing, QStringLiteral("MISSING_IMAGE:") + outside);
    // The old path and the moved project share the folder "Books". Taking "Images/map.png" from
    // there leads to the file in its new place. The expected path is canonical, with symbolic
    // links resolved.
    EXPECT_EQ(Linked::missingImageOutsideProjectForMissingImageText(missing, movedProject),
        QFileInfo(pathFor(QStringLiteral("Volume/B/Books/Images/map.png"))).canonicalFilePath());
    // Without a project there is no place to search from, so nothing is offered although the text
    // is the same.
    EXPECT_EQ(Linked::missingImageOutsideProjectForMissingImageText(missing, QString()), QString());
    // Found inside the package, it is linked as before.
    const QString oldInside
        = QStringLiteral("/gone/Books/novel.plum/Files/Data/") + itemID + QStringLiteral("/content.png");
    // The path names a place that does not exist, and no project is given for writing, so it goes
    // into the tag as an absolute path.
    const QByteArray insideData = write(textWith(linkedImageText(oldInside, 20, 10)), QString());
    EXPECT_EQ(linkAt(read(insideData, movedProject), 4).first,
        movedProject + QStringLiteral("/Files/Data/") + itemID + QStringLiteral("/content.png"));

    // A deep search that finds the name twice gives up.
    EXPECT_EQ(
        Linked::missingImagePathForDestination_projectPath(QStringLiteral("/gone/Books/deep/x.png"), movedProject),
        QString());
    // The old path had the file in "deep", which the moved folder does not have. The file is found
    // by its name in another folder below "Books", as long as it is the only one.
    writeAt(pathFor(QStringLiteral("Volume/B/Books/one/x.png")), pngData(2, 2));
    EXPECT_EQ(
        Linked::missingImagePathForDestination_projectPath(QStringLiteral("/gone/Books/deep/x.png"), movedProject),
        pathFor(QStringLiteral("Volume/B/Books/one/x.png")));
    // Now "one" and "two" both hold an x.png and nothing tells which is meant, so the result is
    // empty again, as it was with no match.
    writeAt(pathFor(QStringLiteral("Volume/B/Books/two/x.png")), pngData(2, 2));
    EXPECT_EQ(
        Linked::missingImagePathForDestination_projectPath(QStringLiteral("/gone/Books/deep/x.png"), movedProject),
        QString());
    EXPECT_EQ(Linked::missingImagePathForDestination_projectPath(QStringLiteral("/gone/x.png"), QString()), QString());
}

TEST_F(LinkedImagesTest, EmbeddingForOutput)
{
    const QByteArray png = pngData(40, 20);
    writeAt(pathFor(QStringLiteral("a.png")), png);
    writeAt(pathFor(QStringLiteral("b.tiff")), tiffData(40, 20));
    writeAt(pathFor(QStringLiteral("c.pdf")), pdfData(40, 20));
    // Five images with no text between them, so the index of each character is the number of the
    // image: the PNG at full size, the same PNG at half size, the TIFF, the PDF and a file that
    // does not exist.
    MutableAttributedString text;
    text.append(linkedImageText(pathFor(QStringLiteral("a.png")), 40, 20));
    text.append(linkedImageText(pathFor(QStringLiteral("a.png")), 20, 10));
    text.append(linkedImageText(pathFor(QStringLiteral("b.tiff")), 40, 20));
    text.append(linkedImageText(pathFor(QStringLiteral("c.pdf")), 40, 20));
    text.append(linkedImageText(pathFor(QStringLiteral("gone.png")), 40, 20));
    const MutableAttributedString embedded = Linked::
        attributedStringByConvertingSymbolicLinkImageAttachmentsToRegularFileImageAttachmentsAllowingVectorImages(
            text, true);
    // Looks the attachment up without a check for null, so it may be used only on indexes that
    // hold an image.
    const auto fileAt = [&embedded](qsizetype index) {
        return identityObject<TextAttachment>(embedded.attribute(AttachmentAttributeName, index))->fileWrapper();
    };
    // Shown at its own size, the PNG is embedded byte for byte.
    EXPECT_EQ(fileAt(0)->regularFileContents(), png);
    const std::optional<ImageRep::BitmapHeader> half = ImageRep::bitmapHeaderFromData(fileAt(1)->regularFileContents());
    // Stops the test when no header was read, since the lines below use the value.
    ASSERT_TRUE(half);
    // All 40 by 20 pixels are kept and only the declared size shrinks to 20 by 10 points. The
    // picture is shown smaller at twice the resolution.
    EXPECT_EQ(half->pixels, QSize(40, 20));
    EXPECT_EQ(half->size, QSizeF(20, 10));
    // The TIFF is converted, and its name has to follow the new format.
    EXPECT_EQ(fileAt(2)->preferredFilename(), QStringLiteral("b.png"));
    EXPECT_EQ(ImageRep::bitmapHeaderFromData(fileAt(2)->regularFileContents())->format, QByteArray("png"));
    // With vector images allowed the PDF stays a PDF; the second call below turns them off.
    EXPECT_EQ(fileAt(3)->preferredFilename(), QStringLiteral("c.pdf"));
    EXPECT_TRUE(fileAt(3)->regularFileContents().startsWith("%PDF"));
    EXPECT_TRUE(fileAt(4)->isSymbolicLink()); // a file that does not load stays linked

    // The handler's name replaces the file's own, but its extension does not survive: the PDF at
    // index 3 becomes a bitmap, and "Figure 1.tif" ends up as "Figure 1.png".
    const MutableAttributedString named = Linked::
        attributedStringByConvertingSymbolicLinkImageAttachmentsToRegularFileImageAttachmentsAllowingVectorImages_symbolicImagePreferredFilenameHandler(
            text, false, [](const QUrl&) { return QStringLiteral("Figure 1.tif"); });
    EXPECT_EQ(
        identityObject<TextAttachment>(named.attribute(AttachmentAttributeName, 3))->fileWrapper()->preferredFilename(),
        QStringLiteral("Figure 1.png"));
}

} // namespace
