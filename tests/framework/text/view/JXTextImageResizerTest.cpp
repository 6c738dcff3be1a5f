/*
 * Drives the scaling and renaming of an image embedded in a text view, then the rewriting of a
 * picture's recorded resolution that scaling relies on. Some tests open the panel with inspect(),
 * send values through scaleImage() and read the live size and controls; others use
 * doubleClickImage(), whose runner moves the controls and ends the panel by finishing or
 * cancelling. The panel's state lives in the one object resizer() gives, so a test that opens the
 * panel ends it before another view takes its turn. Confirmed changes are judged by the
 * attachment's file name, its bytes and the view's undo manager.
 */
#include "ImageTextSupport.h"

#include "framework/foundation/images/JXImageDataResolution.h"
#include "framework/text/JXTextImageResizer.h"
#include "platform/appkit/ImageRep.h"
#include "platform/foundation/UndoManager.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace imagetextsupport;
using platform::Range;
using Sender = JXTextImageResizer::ScaleSender;

namespace jxtextimageresizertest {

// The image sits at character 2 of the embedded text, behind two ordinary characters. The
// attachment is looked up afresh at each call, so the answer follows a replacement, an undo or a
// redo.
QString nameAt(ImageTextView& text)
{
    return text.attachmentAt(2)->fileWrapper()->preferredFilename();
}

QByteArray dataAt(ImageTextView& text)
{
    return text.attachmentAt(2)->fileWrapper()->regularFileContents();
}

// Runs the panel of a double click on the image with the runner moving the controls.
bool doubleClickImage(ImageTextView& text, const std::function<void(JXTextImageResizer&)>& runner)
{
    // The runner is static state of the class. It is cleared after the click because the callers'
    // lambdas may capture locals by reference, which a later panel must not reach.
    JXTextImageResizer::setPanelRunner(runner);
    // The last argument is the click count; 2 is what opens the panel, and the centre of the image
    // is a sure hit.
    const bool handled = resizer().handleDoubleClickOnImageInTextView_event(*text.view, text.imageRect().center(), 2);
    JXTextImageResizer::setPanelRunner({});
    return handled;
}

} // namespace jxtextimageresizertest

using namespace jxtextimageresizertest;

TEST(JXTextImageResizer, FindsBitmapImagesUnderThePointOnly)
{
    ImageTextView text(embedded(imageFile(40, 20, "PNG"), QStringLiteral("photo.png")));
    const QRectF rect = text.imageRect();
    // An empty rectangle would mean the image was not laid out, and the hits and misses below
    // would then say nothing.
    ASSERT_FALSE(rect.isEmpty());
    const auto hit = JXTextImageResizer::imageAtPoint_inTextView(*text.view, rect.center());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->range, Range(2, 1));
    EXPECT_EQ(hit->attachment, text.attachmentAt(2));
    // The image's edges and the letters beside it are misses.
    EXPECT_FALSE(JXTextImageResizer::imageAtPoint_inTextView(*text.view, QPointF(rect.left(), rect.center().y())));
    EXPECT_FALSE(JXTextImageResizer::imageAtPoint_inTextView(*text.view, QPointF(rect.left() - 3, rect.center().y())));

    // A PDF picture and a name that is no image are left alone.
    ImageTextView pdf(embedded(QByteArray("%PDF-1.4\n"), QStringLiteral("equation.pdf")));
    EXPECT_FALSE(JXTextImageResizer::imageAtPoint_inTextView(*pdf.view, pdf.imageRect().center()));
    // The bytes are a valid PNG here, so it is the .txt name alone that rules the attachment out.
    ImageTextView notes(embedded(imageFile(40, 20, "PNG"), QStringLiteral("notes.txt")));
    EXPECT_FALSE(JXTextImageResizer::imageAtPoint_inTextView(*notes.view, notes.imageRect().center()));

    // Only an editable rich text opens the panel, and only on a double click.
    bool ran = false;
    text.view->setEditable(false);
    EXPECT_FALSE(doubleClickImage(text, [&](JXTextImageResizer&) { ran = true; }));
    text.view->setEditable(true);
    // Called directly rather than through doubleClickImage(), since that helper sends two clicks.
    // The view is editable again by now, so the single click is the only ground for refusal.
    EXPECT_FALSE(resizer().handleDoubleClickOnImageInTextView_event(*text.view, rect.center(), 1));
    EXPECT_TRUE(doubleClickImage(text, [&](JXTextImageResizer& r) {
        ran = true;
        r.cancelScalePanel();
    }));
    EXPECT_TRUE(ran);
}

TEST(JXTextImageResizer, SlidersFollowTheImageAndThePaper)
{
    // The slider's upper end depends on the paper's width, so the paper is fixed first: A4 is
    // 595.28 points wide, and five of them are 2976.4.
    useA4Paper();
    struct Case {
        int width, height;
        double minimum, maximum;
    };
    // The minimum keeps the shorter side at 25 points. For 200 x 100 the ratio is 2, so the width
    // stops at 25 * 2 = 50; for 3000 x 100 it is 30, giving 750. The maximum is the larger of five
    // paper widths and the image's own width: 3000 exceeds 2976.4 and stays.
    const Case cases[] = {
        {100, 200, 25, 5 * 595.28}, // portrait: the width may go down to 25
        {200, 100, 50, 5 * 595.28}, // landscape: the height may go down to 25
        {3000, 100, 750, 3000}, // wider than five papers keeps its own width
    };
    for (const Case& c : cases) {
        ImageTextView text(embedded(imageFile(c.width, c.height, "PNG"), QStringLiteral("photo.png")));
        ASSERT_TRUE(text.inspect());
        const auto& controls = resizer().controls();
        EXPECT_DOUBLE_EQ(controls.sliderMinimum, c.minimum) << c.width;
        EXPECT_DOUBLE_EQ(controls.sliderMaximum, c.maximum) << c.width;
        EXPECT_DOUBLE_EQ(controls.horizontalValue, c.width);
        EXPECT_DOUBLE_EQ(controls.verticalValue, c.width); // height in width units
        EXPECT_EQ(controls.widthField, c.width);
        EXPECT_EQ(controls.heightField, c.height);
        EXPECT_EQ(controls.tab, JXTextImageResizer::Tab::Filename);
        // The field shows the name without its extension, which is put back on confirming.
        EXPECT_EQ(controls.filenameField, QStringLiteral("photo"));
        // Each pass has its own view, so the panel is ended while the view it works on still
        // exists.
        resizer().cancelScalePanel();
    }
    // 144 pixels shown at 72 points: 144 dpi.
    ImageTextView sharp(embedded(imageFile(144, 72, "PNG", 144), QStringLiteral("sharp.png")));
    ASSERT_TRUE(sharp.inspect());
    // The line counts stored pixels, not points: the same picture takes up only 72 x 36 points in
    // the text.
    EXPECT_EQ(resizer().controls().pixelsLine, QStringLiteral("144 x 72 pixels (144 dpi)"));
    resizer().cancelScalePanel();
}

TEST(JXTextImageResizer, LiveScalingKeepsProportionsOnlyWithTheLock)
{
    useA4Paper();
    ImageTextView text(embedded(imageFile(200, 100, "PNG"), QStringLiteral("photo.png")));
    ASSERT_TRUE(text.inspect());
    // The height of the laid-out text with the image at 100 points, kept to show that a live
    // change reflows the text before anything is confirmed.
    const double lineBefore
        = text.view->layoutManager()->usedRectForTextContainer(*text.view->textContainer()).height();
    // Vertical slider at v: height v / r, width v (r = 2).
    resizer().scaleImage(Sender::VerticalSlider, 161);
    // The height is 161 / 2 = 80.5, and the fraction is dropped.
    EXPECT_EQ(resizer().clickedImageSize(), QSizeF(161, 80));
    EXPECT_EQ(resizer().controls().widthField, 161);
    EXPECT_EQ(resizer().controls().heightField, 80);
    EXPECT_LT(text.view->layoutManager()->usedRectForTextContainer(*text.view->textContainer()).height(), lineBefore);
    // A width keeps the current proportions.
    resizer().scaleImage(Sender::HorizontalSlider, 100);
    // The proportions are those of 161 x 80, not of the opening size: 100 * 80 / 161 = 49.7, cut
    // to 49. The opening ratio would have given 50.
    EXPECT_EQ(resizer().clickedImageSize(), QSizeF(100, 49));
    // The height field counts in points.
    resizer().scaleImage(Sender::HeightField, 60);
    // The height field goes by the opening ratio, 60 * 2 = 120. The current 100 x 49 would have
    // given a width of 122, so the rounding loss of the step before does not carry on.
    EXPECT_EQ(resizer().clickedImageSize(), QSizeF(120, 60));
    // Below the minimum (50 here) the value is raised to it.
    resizer().scaleImage(Sender::WidthField, 10);
    EXPECT_EQ(resizer().clickedImageSize(), QSizeF(50, 25));

    // Without the lock each slider moves its own side only. The vertical one still counts in width
    // units, so 300 means a height of 300 / 2 = 150 while the width stays at 50.
    resizer().toggleScaleProportionally(false);
    resizer().scaleImage(Sender::VerticalSlider, 300);
    EXPECT_EQ(resizer().clickedImageSize(), QSizeF(50, 150));
    resizer().scaleImage(Sender::HorizontalSlider, 90);
    EXPECT_EQ(resizer().clickedImageSize(), QSizeF(90, 150));
    // The lock on again gives the opening size back.
    resizer().toggleScaleProportionally(true);
    EXPECT_EQ(resizer().clickedImageSize(), QSizeF(200, 100));

    // Cancelling leaves the image as it was.
    resizer().scaleImage(Sender::HorizontalSlider, 120);
    // Fetched while the panel is open and the image is scaled, so the checks below show that
    // cancelling keeps this very attachment, clears its bounds and registers nothing to undo.
    const auto attachment = text.attachmentAt(2);
    resizer().cancelScalePanel();
    EXPECT_EQ(text.attachmentAt(2), attachment);
    EXPECT_TRUE(attachment->bounds().isNull());
    EXPECT_FALSE(text.view->undoManager()->canUndo());
}

TEST(JXTextImageResizer, ConfirmingRenamesOrLeavesTheImageAsItWas)
{
    ImageTextView text(embedded(imageFile(200, 100, "PNG"), QStringLiteral("photo.png")));
    const auto original = text.attachmentAt(2);
    // Half a per cent is no change.
    EXPECT_TRUE(doubleClickImage(text, [](JXTextImageResizer& r) {
        r.scaleImage(Sender::HorizontalSlider, 201);
        r.finishImageScaling();
    }));
    // 201 against 200 is a change of 0.5 %. Confirming it keeps the same attachment object, not
    // merely an equal one, and leaves no undo step.
    EXPECT_EQ(text.attachmentAt(2), original);
    EXPECT_FALSE(text.view->undoManager()->canUndo());

    // A new name with the old extension; one Undo gives the old one back.
    EXPECT_TRUE(doubleClickImage(text, [](JXTextImageResizer& r) {
        r.setFilenameField(QStringLiteral("cover"));
        r.finishImageScaling();
    }));
    EXPECT_EQ(nameAt(text), QStringLiteral("cover.png"));
    // A rename alone must not touch the picture: the bytes stay identical, and the undo step is
    // named for the name, not for scaling.
    EXPECT_EQ(dataAt(text), original->fileWrapper()->regularFileContents());
    EXPECT_EQ(text.view->undoManager()->undoActionName(), QStringLiteral("Change Image Name"));
    text.view->undoManager()->undo();
    EXPECT_EQ(nameAt(text), QStringLiteral("photo.png"));
    // The redo also prepares the loop below, where cover.png is the name that each refused one has
    // to leave standing.
    text.view->undoManager()->redo();
    EXPECT_EQ(nameAt(text), QStringLiteral("cover.png"));

    // Names that are no file names keep the old one.
    for (const QString& hostile : {QStringLiteral("../secret"), QStringLiteral(".."), QStringLiteral("."), QString(),
             QStringLiteral("a\tb"), QString::fromUtf16(u"a\0b", 3), QStringLiteral("sub/dir")}) {
        // The rule is checked on its own first, then through the panel. The refused names hold a
        // path separator, a control character or nothing, or are one of the two dot folders; the
        // one with a NUL is built with an explicit length of 3, as the NUL would otherwise end it.
        EXPECT_FALSE(JXTextImageResizer::isAcceptableImageName(hostile)) << hostile.toStdString();
        // A refused name is not a refused click: the panel still runs and finishes, and only the
        // name is dropped.
        EXPECT_TRUE(doubleClickImage(text, [&](JXTextImageResizer& r) {
            r.setFilenameField(hostile);
            r.finishImageScaling();
        }));
        EXPECT_EQ(nameAt(text), QStringLiteral("cover.png")) << hostile.toStdString();
    }
    // Spaces, brackets and accented letters are fine in a name; the rule is not limited to ASCII.
    EXPECT_TRUE(JXTextImageResizer::isAcceptableImageName(QStringLiteral("Cover (final) été")));
}

TEST(JXTextImageResizer, ScalingRewritesOnlyTheResolutionOfPNGAndJPEG)
{
    struct Case {
        const char* name;
        QByteArray data;
        const char* newName;
        QByteArray format;
    };
    // The new name follows the format written: a JPEG comes out as .jpg even if it was .jpeg, and
    // a GIF is turned into a PNG and renamed to match.
    const Case cases[] = {
        {"photo.png", imageFile(200, 100, "PNG", 72, true), "photo.png", "png"},
        {"photo.jpeg", imageFile(200, 100, "JPEG"), "photo.jpg", "jpeg"},
        {"icon.gif", imageFile(16, 16, "GIF"), "icon.png", "png"},
    };
    for (const Case& c : cases) {
        ImageTextView text(embedded(c.data, QString::fromLatin1(c.name)));
        const QSizeF before = resizer().clickedImageSize();
        EXPECT_TRUE(doubleClickImage(text, [](JXTextImageResizer& r) {
            // Twice the opening width, with the lock on, doubles both sides: the 16 x 16 icon is
            // shown at 32 x 32.
            r.scaleImage(Sender::HorizontalSlider, r.originalSize().width() * 2);
            r.finishImageScaling();
        })) << c.name;
        (void)before;
        EXPECT_EQ(nameAt(text), QString::fromLatin1(c.newName));
        const auto header = platform::ImageRep::bitmapHeaderFromData(dataAt(text));
        ASSERT_TRUE(header) << c.name;
        EXPECT_EQ(header->format, c.format);
        const QImage oldPixels = QImage::fromData(c.data);
        const QImage newPixels = QImage::fromData(dataAt(text));
        EXPECT_EQ(newPixels.size(), oldPixels.size()) << c.name;
        // The header's size is in points. Showing 200 pixels over 400 points means a recorded
        // density of 36 dpi, with the pixel count unchanged.
        EXPECT_EQ(header->size, QSizeF(oldPixels.width() * 2, oldPixels.height() * 2)) << c.name;
        EXPECT_EQ(text.view->undoManager()->undoActionName(), QStringLiteral("Scale Image"));
        // Exact pixels are compared for PNG results only, the former GIF among them. Both images
        // are brought to ARGB32 first, because a GIF and the PNG made from it may decode to
        // different pixel formats. The JPEG's pixels are compared in the next test.
        if (c.format == "png") {
            EXPECT_EQ(newPixels.hasAlphaChannel(), oldPixels.hasAlphaChannel()) << c.name;
            EXPECT_EQ(
                newPixels.convertToFormat(QImage::Format_ARGB32), oldPixels.convertToFormat(QImage::Format_ARGB32))
                << c.name;
        }
        // One undo has to bring back name, bytes and bounds together, for the GIF its old format
        // too.
        text.view->undoManager()->undo();
        EXPECT_EQ(nameAt(text), QString::fromLatin1(c.name));
        EXPECT_EQ(dataAt(text), c.data);
        EXPECT_TRUE(text.attachmentAt(2)->bounds().isNull());
    }
}

class JXTextImageResizerFiles : public TemporaryFolderTest { };

// Checks the JPEG with outside decoders, so that the result does not rest on the program's own
// reading of the header. Halving the shown width from 300 to 150 points doubles the density: 300 *
// 72 / 150 = 144 dpi.
TEST_F(JXTextImageResizerFiles, AScaledJPEGKeepsItsPixelsAndDoublesItsDensity)
{
    REQUIRE_TOOL("identify");
    REQUIRE_TOOL("convert");
    const QByteArray jpeg = imageFile(300, 200, "JPEG", 72);
    ImageTextView text(embedded(jpeg, QStringLiteral("photo.jpg")));
    EXPECT_TRUE(doubleClickImage(text, [](JXTextImageResizer& r) {
        r.scaleImage(Sender::HorizontalSlider, 150);
        r.finishImageScaling();
    }));
    const QString before = writeFile(QStringLiteral("before.jpg"), jpeg);
    const QString after = writeFile(QStringLiteral("after.jpg"), dataAt(text));
    // Asking for pixels per inch makes the printed density comparable whatever unit the file
    // records. The answer is width, height and horizontal density.
    const auto identify = [](const QString& path) {
        return testtools::runTool(QStringLiteral("identify"),
            {QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-format"),
                QStringLiteral("%w %h %x"), path})
            .standardOutput.trimmed();
    };
    EXPECT_EQ(identify(before), QByteArray("300 200 72"));
    EXPECT_EQ(identify(after), QByteArray("300 200 144"));
    // Decodes to raw RGBA on standard output, four bytes a pixel, so 300 x 200 pixels give 240,000
    // bytes. The size check keeps two empty outputs from passing as equal.
    const auto pixels = [](const QString& path) {
        return testtools::runTool(QStringLiteral("convert"), {path, QStringLiteral("rgba:-")}).standardOutput;
    };
    const QByteArray beforePixels = pixels(before);
    EXPECT_EQ(beforePixels.size(), 300 * 200 * 4);
    // Compared inside EXPECT_TRUE so that a mismatch does not print both pixel buffers.
    EXPECT_TRUE(beforePixels == pixels(after));
}

TEST(JXImageDataResolution, RewritesOnlyTheRecordedResolution)
{
    const QByteArray png = imageFile(30, 10, "PNG", 72, true);
    // Different densities for the two axes show that they are not mixed up: 30 * 72 / 144 = 15
    // points wide and 10 * 72 / 288 = 2.5 high. The tolerance is needed because PNG stores whole
    // pixels per metre.
    const auto doubled = JXImageDataResolution::dataWithResolution(png, 144, 288);
    ASSERT_TRUE(doubled);
    const auto header = platform::ImageRep::bitmapHeaderFromData(*doubled);
    ASSERT_TRUE(header);
    EXPECT_NEAR(header->size.width(), 15, 0.01);
    EXPECT_NEAR(header->size.height(), 2.5, 0.01);
    EXPECT_EQ(QImage::fromData(*doubled), QImage::fromData(png));
    // A JPEG without a JFIF segment gets one; the rest of the bytes follow unchanged.
    QByteArray bare = imageFile(20, 20, "JPEG");
    // The removal below is right only if the JFIF segment follows the two-byte start marker
    // directly, so that is asserted first.
    ASSERT_EQ(bare.mid(2, 2), QByteArray("\xFF\xE0", 2));
    // The segment's length is big-endian at bytes 4 and 5 and counts itself but not the two marker
    // bytes, hence the extra 2: a length of 16 removes 18 bytes. The quint8 casts keep a byte
    // above 127 from turning negative.
    bare.remove(2, 2 + ((quint8(bare.at(4)) << 8) | quint8(bare.at(5))));
    const auto withDensity = JXImageDataResolution::dataWithResolution(bare, 36, 36);
    ASSERT_TRUE(withDensity);
    // All that followed the start marker must still end the data, byte for byte; the new segment
    // goes in between.
    EXPECT_TRUE(withDensity->endsWith(bare.mid(2)));
    // 20 pixels at 36 dpi are 20 * 72 / 36 = 40 points.
    EXPECT_NEAR(platform::ImageRep::bitmapHeaderFromData(*withDensity)->size.width(), 40, 0.01);
    // 96 dpi is kept (not mistaken for an unrecorded resolution).
    EXPECT_NEAR(
        platform::ImageRep::bitmapHeaderFromData(*JXImageDataResolution::dataWithResolution(png, 96, 96))->size.width(),
        22.5, 0.1);
    EXPECT_FALSE(JXImageDataResolution::dataWithResolution(QByteArray("GIF89a"), 72, 72));
    // Twenty bytes hold the PNG signature and end inside the header chunk, before the height. Cut
    // data gives no result, as does a format that is neither PNG nor JPEG.
    EXPECT_FALSE(JXImageDataResolution::dataWithResolution(png.left(20), 72, 72));
}
