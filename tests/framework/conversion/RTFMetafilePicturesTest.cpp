// Windows metafile pictures in RTF, as word processors write equations, clip art and drawings: a WMF and an EMF
// come in drawn at the size the RTF shows them, each in its own colour; one that cannot be drawn leaves the
// broken-picture mark with its name in its place.
#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Metafile.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include "support/ExternalTool.h"
#include "support/MetafileSamples.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace platform;
using namespace metafilesamples;

namespace {

MutableAttributedString readRTF(const QByteArray& rtf)
{
    const std::optional<MutableAttributedString> read
        = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(rtf, nullptr, {});
    EXPECT_TRUE(read);
    return read.value_or(MutableAttributedString());
}

std::vector<std::shared_ptr<TextAttachment>> attachments(const AttributedString& text)
{
    std::vector<std::shared_ptr<TextAttachment>> found;
    for (qsizetype index = 0; index < text.length(); ++index) {
        if (auto attachment = identityObject<TextAttachment>(text.attribute(AttachmentAttributeName, index)))
            found.push_back(attachment);
    }
    return found;
}

} // namespace

TEST(RTFMetafilePictures, WMFAndEMFAreDrawnAtTheirRTFSizes)
{
    if (!Metafile::canDraw())
        SKIP_OR_FAIL_IN_CI() << "the metafile converters (libemf2svg, libwmf) are not installed";
    // The WMF as Word writes it, shown an inch by half an inch; the EMF in its picture group with the WMF
    // alternative other readers take, shown two inches by one.
    const QByteArray rtf = "{\\rtf1\\ansi\\pard Before {\\pict\\wmetafile8\\picw5292\\pich2646\\picwgoal1440"
                           "\\pichgoal720 "
        + hexadecimal(windowsMetafile(200, 100, Qt::red))
        + "} between {\\*\\shppict{\\pict\\emfblip\\picw5292\\pich2646\\picwgoal2880\\pichgoal1440 "
        + hexadecimal(enhancedMetafile(200, 100, Qt::blue)) + "}}{\\nonshppict{\\pict\\wmetafile8 "
        + hexadecimal(windowsMetafile(200, 100, Qt::green)) + "}} after.\\par}";
    const MutableAttributedString text = readRTF(rtf);
    EXPECT_EQ(text.string(), QStringLiteral("Before %1 between %1 after.").arg(QChar(AttachmentCharacter)));
    const auto pictures = attachments(text);
    ASSERT_EQ(pictures.size(), 2u);
    const struct {
        QSizeF points;
        QColor colour;
    } expected[] {{QSizeF(72, 36), Qt::red}, {QSizeF(144, 72), Qt::blue}};
    for (size_t index = 0; index < pictures.size(); ++index) {
        SCOPED_TRACE(index);
        const auto& picture = pictures[index];
        const QSizeF shown = picture->bounds().isEmpty()
            ? platform::Image::fromData(picture->fileWrapper()->regularFileContents()).size()
            : picture->bounds().size();
        EXPECT_NEAR(shown.width(), expected[index].points.width(), 0.5);
        EXPECT_NEAR(shown.height(), expected[index].points.height(), 0.5);
        const QImage image = QImage::fromData(picture->fileWrapper()->regularFileContents());
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(picture->fileWrapper()->preferredFilename().endsWith(QLatin1String(".png")))
            << picture->fileWrapper()->preferredFilename().toStdString();
        // Drawn, in its own colour, at two pixels a point.
        EXPECT_EQ(image.width(), qRound(expected[index].points.width() * 2));
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_EQ(middle.rgb(), expected[index].colour.rgb()) << middle.name().toStdString();
    }
}

TEST(RTFMetafilePictures, AnUndrawableMetafileLeavesTheBrokenPictureMark)
{
    // A metafile header whose records are cut off, and an EMF header with nothing after it.
    QByteArray cutWMF = windowsMetafile(200, 100, Qt::red).left(30);
    QByteArray emptyEMF = enhancedMetafile(200, 100, Qt::blue).left(88);
    const QByteArray rtf = "{\\rtf1\\ansi\\pard A {\\pict\\wmetafile8\\picwgoal1440\\pichgoal720 " + hexadecimal(cutWMF)
        + "} B {\\pict\\emfblip{\\*\\nisusfilename Chart}\\picwgoal2880\\pichgoal1440 " + hexadecimal(emptyEMF)
        + "} C\\par}";
    const MutableAttributedString text = readRTF(rtf);
    EXPECT_TRUE(attachments(text).empty());
    const QString prefix = QStringLiteral("MISSING_IMAGE:");
    EXPECT_EQ(text.string(), QStringLiteral("A %1Image0.wmf B %1Chart.emf C").arg(prefix))
        << text.string().toStdString();
    const qsizetype chart = text.string().indexOf(QStringLiteral("Chart"));
    const QVariantMap mark = text.attribute(JXBrokenImageLinkAttributeName, chart).toMap();
    EXPECT_EQ(mark.value(QStringLiteral("imgWidth")).toLongLong(), 144);
    EXPECT_EQ(mark.value(QStringLiteral("imgHeight")).toLongLong(), 72);
}
