/*
 * Runs the image commands of the shared resizer on a small text view and checks the text,
 * clipboard, saved files and undo name they leave. The view's string is "ab", one attachment
 * character and "cd", so the image starts at index 2. A test first makes that image the resizer's
 * current one, through inspect() or inspectImage(), and then calls a command. Alerts, save panels
 * and opened URLs go through process-wide hooks, which a fixture member replaces for the length of
 * each test.
 */
#include "ImageTextSupport.h"

#include "framework/text/JXTextImageResizer.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/ImageRep.h"
#include "platform/appkit/SavePanel.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/UndoManager.h"
#include "support/TemporaryFolder.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace imagetextsupport;
using platform::Range;

namespace jximagecommandstest {

// Records alerts, opened URLs and the panels' choice instead of showing anything.
struct Recorders {
    // Each entry is the message, a bar and the informative text, so a test can match the start of
    // one or both.
    QStringList alerts;
    QList<QUrl> opened;
    // The panel's answer: while this is empty the panel reports Cancel, otherwise it returns these
    // URLs with OK.
    QList<QUrl> chosen;
    // Runs inside the panel presenter before it answers, which lets a test change the text while a
    // command is waiting.
    std::function<void()> whilePanelIsOpen;
    platform::Alert::Presenter previousAlerts;
    platform::SavePanel::Presenter previousPanels;
    Recorders()
    {
        // The lambdas capture this, so the object has to stay at one address for as long as they
        // are installed.
        previousAlerts = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append(alert.messageText + u'|' + alert.informativeText);
            return platform::Alert::Response {};
        });
        previousPanels = platform::SavePanel::setPresenter([this](platform::SavePanel& panel, QWidget*) {
            if (whilePanelIsOpen)
                whilePanelIsOpen();
            if (chosen.isEmpty())
                return platform::ModalResponseCancel;
            panel.setURLs(chosen);
            return platform::ModalResponseOK;
        });
        // Returning true tells the caller that the URL was opened, so a recorded URL counts as a
        // success.
        platform::Workspace::setURLOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    // Unhooks everything while the lists are still alive. The opener has no saved predecessor and
    // is reset to an empty function.
    ~Recorders()
    {
        platform::Alert::setPresenter(previousAlerts);
        platform::SavePanel::setPresenter(previousPanels);
        platform::Workspace::setURLOpener({});
    }
};

// Looks the attachment up anew on each call, because a command may have put another one in its
// place. The image must still be at index 2.
std::shared_ptr<platform::FileWrapper> wrapperAt(ImageTextView& text)
{
    return text.attachmentAt(2)->fileWrapper();
}

} // namespace jximagecommandstest

using namespace jximagecommandstest;

// A new fixture is built for each test, so the recorded lists start empty.
class JXImageCommands : public TemporaryFolderTest {
protected:
    Recorders recorders;
};

TEST_F(JXImageCommands, CopyAndCutTakeTheImageAloneOrTheWholeSelection)
{
    const QByteArray jpeg = imageFile(30, 20, "JPEG");
    ImageTextView text(embedded(jpeg, QStringLiteral("photo.jpg")));
    ASSERT_TRUE(text.inspect());
    const std::unique_ptr<QMimeData> data
        = resizer().mimeDataForImage_atTextRange(resizer().imageAttachment(), Range(2, 1));
    ASSERT_TRUE(data);
    // JPEG is lossy, so equal bytes show that the stored file was passed on and not encoded again.
    EXPECT_EQ(data->data(QStringLiteral("image/jpeg")), jpeg);
    EXPECT_EQ(data->imageData().value<QImage>().size(), QSize(30, 20));
    const auto copied = platform::TextView::richTextFromPasteboard(*data);
    ASSERT_TRUE(copied);
    // The rich text flavour holds just the attachment character, without its neighbours.
    EXPECT_EQ(copied->string(), QStringLiteral("\uFFFC"));

    // A selection of two or more characters around the image is copied whole.
    text.view->setSelectedRange(Range(1, 3));
    // Range(1, 3) covers "b", the image and "c". The plain text on the clipboard is "bc", without
    // the attachment character.
    resizer().copyImage();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    EXPECT_EQ(text.view->selectedRange(), Range(1, 3));

    // Cut with the image alone selected: only the image goes, as one undo step.
    text.view->setSelectedRange(Range(2, 1));
    ASSERT_TRUE(text.inspect());
    resizer().cutImage();
    EXPECT_EQ(text.storage().string(), QStringLiteral("abcd"));
    EXPECT_EQ(text.view->undoManager()->undoActionName(), QStringLiteral("Cut Image"));
    // One undo has to bring the image back whole, at its old place.
    text.view->undoManager()->undo();
    EXPECT_EQ(text.storage().string(), QStringLiteral("ab\uFFFCcd"));

    // Not in a read-only view.
    text.view->setEditable(false);
    ASSERT_TRUE(text.inspect());
    resizer().cutImage();
    EXPECT_EQ(text.storage().string(), QStringLiteral("ab\uFFFCcd"));
}

TEST_F(JXImageCommands, SavingWritesTheStoredBytesOrTIFF)
{
    // The first half saves an embedded file with a known image extension, which must come out byte
    // for byte.
    const QByteArray jpeg = imageFile(30, 20, "JPEG");
    ImageTextView text(embedded(jpeg, QStringLiteral("photo.jpg")));
    ASSERT_TRUE(text.inspect());
    recorders.chosen = {QUrl::fromLocalFile(pathFor(QStringLiteral("saved.jpg")))};
    resizer().savePicture();
    EXPECT_EQ(readFile(pathFor(QStringLiteral("saved.jpg"))), jpeg);

    ImageTextView unnamed(embedded(imageFile(30, 20, "PNG"), QStringLiteral("picture")));
    // No known image extension: not an image the inspector takes, so record it by hand.
    JXTextImageResizer::ImageHit hit {Range(2, 1), unnamed.attachmentAt(2)};
    resizer().inspectImage(*unnamed.view, hit);
    recorders.chosen = {QUrl::fromLocalFile(pathFor(QStringLiteral("picture.tiff")))};
    resizer().savePicture();
    const QByteArray tiff = readFile(pathFor(QStringLiteral("picture.tiff")));
    // A TIFF file starts with its byte order mark, II for little-endian or MM for big-endian, and
    // either is accepted.
    EXPECT_TRUE(tiff.startsWith("II*") || tiff.startsWith("MM")) << tiff.left(4).toHex().toStdString();
    EXPECT_EQ(QImage::fromData(tiff).size(), QSize(30, 20));
}

TEST_F(JXImageCommands, LinkedImagesOpenRevealAndReloadOnlyRealImageFiles)
{
    const QString path = writeFile(QStringLiteral("pictures/photo.png"), imageFile(40, 20, "PNG"));
    ImageTextView text(linked(path));
    ASSERT_TRUE(text.inspect());
    // For a linked image the controls show the destination tab, with the file's path in its field.
    EXPECT_EQ(resizer().controls().tab, JXTextImageResizer::Tab::Destination);
    EXPECT_EQ(resizer().controls().destinationField, path);

    resizer().openSymbolicLinkImageInExternalEditor();
    resizer().revealSymbolicLinkImageInFinder();
    // Opening passes on the file itself and revealing passes on its folder, in the order of the
    // two calls.
    EXPECT_EQ(recorders.opened,
        (QList<QUrl> {QUrl::fromLocalFile(path), QUrl::fromLocalFile(QFileInfo(path).absolutePath())}));
    EXPECT_TRUE(recorders.alerts.isEmpty());

    // Reloading shows the file as it is now, with the text's attributes kept.
    QFile::remove(path);
    // The new file has the same path but is 80 wide instead of 40, so the width tells a fresh read
    // from the old image.
    writeFile(QStringLiteral("pictures/photo.png"), imageFile(80, 20, "PNG"));
    const platform::Attributes before = text.storage().attributesAtIndex(2);
    resizer().reloadSymbolicLinkImage();
    EXPECT_EQ(text.attachmentAt(2)->image().width(), 80);
    EXPECT_EQ(text.storage().attributesAtIndex(2).value(platform::FontAttributeName),
        before.value(platform::FontAttributeName));
    EXPECT_EQ(text.view->undoManager()->undoActionName(), QStringLiteral("Reload Image"));

    // A file that is gone: alerts, and the text stays as it was.
    ASSERT_TRUE(text.inspect());
    // Kept to compare by identity: after three failed commands the text must still hold this very
    // attachment.
    const auto attachment = text.attachmentAt(2);
    QFile::remove(path);
    resizer().reloadSymbolicLinkImage();
    resizer().convertSymbolicLinkImageToEmbeddedImage();
    resizer().openSymbolicLinkImageInExternalEditor();
    EXPECT_EQ(text.attachmentAt(2), attachment);
    // One alert for each command, in call order: reload, convert, open.
    ASSERT_EQ(recorders.alerts.size(), 3);
    EXPECT_TRUE(recorders.alerts[0].startsWith(QStringLiteral("The linked image file could not be found.|The linked "
                                                              "image could not be reloaded")));
    EXPECT_TRUE(recorders.alerts[1].contains(QStringLiteral("converted to an embedded image")));
    EXPECT_TRUE(
        recorders.alerts[2].startsWith(QStringLiteral("The linked image at '%1' could not be opened.").arg(path)));
    // Still the two URLs from the start of the test, so the failed open added none.
    EXPECT_EQ(recorders.opened.size(), 2);
}

TEST_F(JXImageCommands, OnlyImageFilesOpenFromALink)
{
    // A desktop entry under an image's name: the extension alone must not be enough to have a file
    // opened.
    const QString desktop = writeFile(
        QStringLiteral("evil.png"), "[Desktop Entry]\nType=Application\nName=Evil\nExec=sh -c 'touch /tmp/owned'\n");
    const QString script = writeFile(QStringLiteral("run.png"), "#!/bin/sh\necho owned\n");
    // Adds the owner's execute bit to the existing permissions, so the script is a file that could
    // really be run.
    QFile(script).setPermissions(QFile::permissions(script) | QFile::ExeOwner);
    for (const QUrl& url : {QUrl::fromLocalFile(desktop), QUrl::fromLocalFile(script),
             QUrl(QStringLiteral("http://example.org/photo.png")), QUrl::fromLocalFile(folder())}) {
        // Every link carries the preferred name photo.png, so only its target differs between the
        // four cases.
        auto attachment
            = platform::TextAttachment::make(platform::FileWrapper::symbolicLink(url, QStringLiteral("photo.png")));
        ImageTextView text(attachment);
        resizer().inspectImage(*text.view, JXTextImageResizer::ImageHit {Range(2, 1), attachment});
        resizer().openSymbolicLinkImageInExternalEditor();
    }
    // Each of the four targets ends in one alert and no opened URL.
    EXPECT_TRUE(recorders.opened.isEmpty());
    EXPECT_EQ(recorders.alerts.size(), 4);
    // Index 2 is the web address, the third target in the loop.
    EXPECT_TRUE(recorders.alerts[2].startsWith(QStringLiteral("The linked image at 'http://example.org/photo.png'")));
}

TEST_F(JXImageCommands, ConvertingALinkEmbedsTheFileAtItsShownSize)
{
    const QByteArray jpeg = imageFile(200, 100, "JPEG");
    const QString path = writeFile(QStringLiteral("photo.jpeg"), jpeg);
    auto attachment = linked(path);
    // Shows the 200 by 100 pixel image at half size, 100 by 50.
    attachment->setBounds(QRectF(0, 0, 100, 50));
    ImageTextView text(attachment);
    ASSERT_TRUE(text.inspect());
    resizer().convertSymbolicLinkImageToEmbeddedImage();
    const auto wrapper = wrapperAt(text);
    ASSERT_TRUE(wrapper->isRegularFile());
    // The embedded copy's name ends in jpg although the linked file's ended in jpeg.
    EXPECT_EQ(wrapper->preferredFilename(), QStringLiteral("photo.jpg"));
    const auto header = platform::ImageRep::bitmapHeaderFromData(wrapper->regularFileContents());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->format, QByteArray("jpeg"));
    // All pixels are kept and the shown size is carried by the file: 200 pixels over a width of
    // 100 gives two pixels per unit.
    EXPECT_EQ(header->pixels, QSize(200, 100));
    EXPECT_NEAR(header->size.width(), 100, 0.01);
    // The resizer must now hold the new embedded attachment, or its next command would work on the
    // replaced link.
    EXPECT_EQ(resizer().imageAttachment(), text.attachmentAt(2));
    EXPECT_EQ(text.view->undoManager()->undoActionName(), QStringLiteral("Convert to Embedded Image"));
    text.view->undoManager()->undo();
    EXPECT_TRUE(wrapperAt(text)->isSymbolicLink());
}

TEST_F(JXImageCommands, ChangingALinkNeedsTheSameImageWhenThePanelCloses)
{
    const QString old = writeFile(QStringLiteral("old.png"), imageFile(40, 20, "PNG"));
    const QString fresh = writeFile(QStringLiteral("new.png"), imageFile(60, 20, "PNG"));
    ImageTextView text(linked(old));
    ASSERT_TRUE(text.inspect());
    recorders.chosen = {QUrl::fromLocalFile(fresh)};
    resizer().changeSymbolicLinkImageDestination();
    // With the text unchanged while the panel was open, both the link's target and its preferred
    // name follow the chosen file.
    EXPECT_EQ(wrapperAt(text)->symbolicLinkDestinationURL(), QUrl::fromLocalFile(fresh));
    EXPECT_EQ(wrapperAt(text)->preferredFilename(), QStringLiteral("new.png"));
    EXPECT_EQ(text.view->undoManager()->undoActionName(), QStringLiteral("Change Linked Image Location"));

    // The image moved while the panel was open: nothing is relinked.
    ASSERT_TRUE(text.inspect());
    recorders.chosen = {QUrl::fromLocalFile(old)};
    // Inserting "x" at the front moves the image from index 2 to 3, so the range inspected before
    // the panel opened now covers "b".
    recorders.whilePanelIsOpen = [&] { text.storage().replaceCharacters(Range(0, 0), QStringLiteral("x")); };
    resizer().changeSymbolicLinkImageDestination();
    EXPECT_EQ(text.storage().string(), QStringLiteral("xab\uFFFCcd"));
    // Read at index 3 because wrapperAt() looks at 2. The link still points to the file from the
    // first change.
    EXPECT_EQ(platform::identityObject<platform::TextAttachment>(
                  text.storage().attribute(platform::AttachmentAttributeName, 3))
                  ->fileWrapper()
                  ->symbolicLinkDestinationURL(),
        QUrl::fromLocalFile(fresh));
}
