// RTF pictures whose data is raw bytes ("\binN"): a count that is larger than what is left of the file, beyond
// 32 bits, of twenty digits or negative is damage. The picture is named as damaged in the import's closing
// message and marked in its place, and the text after its group comes in; an exact count reads the picture.
#include "ImportTestSupport.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QImage>

namespace {

QByteArray smallPNG()
{
    const QByteArray png = testpictures::png(QSize(4, 4), Qt::darkCyan);
    return png;
}

int drawnPictures(const platform::AttributedString& text)
{
    int drawn = 0;
    for (qsizetype index = 0; index < text.length(); ++index) {
        const auto attachment = platform::identityObject<platform::TextAttachment>(
            text.attribute(platform::AttachmentAttributeName, index));
        if (attachment && !attachment->image().isNull())
            ++drawn;
    }
    return drawn;
}

using RtfBinaryPicturesImport = ImportTest;

TEST_F(RtfBinaryPicturesImport, ACountPastWhatIsLeftIsADamagedPictureAndTheTextAfterItComesIn)
{
    const QByteArray png = smallPNG();
    ASSERT_FALSE(png.isEmpty());
    const struct {
        const char* name;
        QByteArray count;
        QByteArray data;
        bool damaged;
    } cases[] {
        {"past the end", "100000", "abc", true},
        {"over 2^31", "2147483648", "abc", true},
        {"twenty digits", "99999999999999999999", "abc", true},
        {"negative", "-5", "abc", true},
        // Braces and a backslash among the raw bytes, passed over with them.
        {"exact", QByteArray::number(png.size() + 4), png + "{\\}}", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\pard Before bin. "
                               "{\\pict{\\*\\nisusfilename Figure}\\pngblip\\picwgoal600\\pichgoal600\\bin"
            + testCase.count + ' ' + testCase.data + "}After bin.\\par}";
        const QString source = writeFile(u"Bin.rtf"_qs, rtf);
        const PLMBinderDocumentList made
            = importer().importFiles_intoParent_atIndex({source}, binder().draftFolder(), 0);
        ASSERT_EQ(made.size(), 1);
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(made.first());
        ASSERT_TRUE(storage);
        const platform::AttributedString text(*storage);
        EXPECT_TRUE(text.string().startsWith(u"Before bin."_qs)) << text.string().toStdString();
        EXPECT_TRUE(text.string().endsWith(u"After bin."_qs)) << text.string().toStdString();
        const QString message = importer().lastImportResultsMessage();
        if (testCase.damaged) {
            EXPECT_TRUE(text.string().contains(u"MISSING_IMAGE:Figure.png"_qs)) << text.string().toStdString();
            EXPECT_TRUE(
                message.contains(u"Some pictures are damaged and are marked in the text: \u201CFigure.png\u201D "
                                 u"(Bin.rtf)."_qs))
                << message.toStdString();
            EXPECT_FALSE(text.string().contains(u"abc"_qs));
        } else {
            EXPECT_EQ(drawnPictures(text), 1);
            EXPECT_FALSE(message.contains(u"Figure"_qs)) << message.toStdString();
        }
    }
}

} // namespace
