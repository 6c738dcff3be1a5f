// Media items in an editor pane: the media viewer shows them in the pane's content and footer, and the view
// state (PDF page, image scale) goes back to the item when another item is selected.
#include "EditorPaneTestSupport.h"

#include "app/texteditor/PLMMediaStandInViews.h"
#include "platform/appkit/PDFDocument.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>

// Builds a project on disk with a four-page PDF, a picture and a text item, then drives one pane
// between them through setBinderDocuments. Selecting the next item is what hands the view state
// back, so the first test reads an item's mediaSettings only after the pane has moved on. The
// second test stays on one item and runs reloadFile, which must keep the page index of the PDF and
// the scale and rotation of the picture. In both, the pane's media controller is the shared object
// through which state is set and read.
class PaneMedia : public StandInPaneTest<> {
protected:
    void SetUp() override
    {
        // The set-up of ProjectDocumentTest is called directly because this fixture writes and
        // opens its own project.
        ProjectDocumentTest::SetUp();
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Media.plum")));
        using Type = PLMBinderDocument::Type;
        auto manual = builder.add(builder.research, Type::PDFType, QStringLiteral("Manual"));
        manual->setPathExtension(QStringLiteral("pdf"));
        auto photo = builder.add(builder.research, Type::ImageType, QStringLiteral("Photo"));
        photo->setPathExtension(QStringLiteral("png"));
        builder.add(builder.draft, Type::TextType, QStringLiteral("Scene"), QStringLiteral("Words."));
        builder.write();
        // The page count of 4 is what the "of 4 pages" texts below depend on.
        editorpanetest::writeNumberedPDF(builder, manual, 4);
        ASSERT_TRUE(editorpanetest::writeYellowPicture(builder, photo));
        // The pane's name becomes the prefix of its saved zoom key, "MainEditor.PDFScale".
        openPane(builder.path, QStringLiteral("MainEditor"));
    }
};

TEST_F(PaneMedia, MediaItemsShowInTheViewerAndKeepTheirViewState)
{
    const PLMBinderDocumentPointer manual = item(QStringLiteral("Manual"));
    const PLMBinderDocumentPointer photo = item(QStringLiteral("Photo"));
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene"));
    ASSERT_TRUE(manual && photo && scene);
    PLMMediaController* media = pane->mediaController();

    pane->setBinderDocuments({manual});
    EXPECT_TRUE(media->inPDFMode());
    EXPECT_EQ(pane->currentView(), media->pdfView()->widget());
    EXPECT_EQ(media->PDFPageCountTextField()->text(), QStringLiteral("1 of 4 pages"));
    EXPECT_TRUE(media->footerTabView()->isVisibleTo(pane->view()));
    // goToPDFPage counts from 1 while the saved setting counts from 0: page 3 is stored as PDFPage
    // 2 and reads "3 of 4 pages" on return.
    media->goToPDFPage(3);
    // A single zoom step, which ends at the scale of 1.25 checked when the PDF comes back.
    media->zoomIn();

    // Leaving the PDF is the moment its page is written to the item, so the check of PDFPage must
    // follow this call.
    pane->setBinderDocuments({photo});
    EXPECT_EQ(manual->mediaSettings().value(QStringLiteral("PDFPage")).toLongLong(), 2);
    EXPECT_EQ(media->selectedTab(), QStringLiteral("IMAGE"));
    EXPECT_EQ(pane->currentView(), media->imageView()->widget());
    // With ScaleNone the factor set next is what the footer reports, 1.5 as "150%", and the item
    // later stores ImageScalesProportionally as false.
    media->imageView()->setImageScaling(PLMMediaImageViewing::ScaleNone);
    media->imageView()->setScaleFactor(1.5);
    EXPECT_EQ(media->docTypeTextField()->text(), QStringLiteral("Image Document (150%)"));

    // A text item takes the pane out of the media viewer, and the picture's state must be saved on
    // that path too, not only when one media item follows another.
    pane->setBinderDocuments({scene});
    EXPECT_DOUBLE_EQ(photo->mediaSettings().value(QStringLiteral("ImageScaleFactor")).toDouble(), 1.5);
    EXPECT_EQ(photo->mediaSettings().value(QStringLiteral("ImageScalesProportionally")), QVariant(false));
    EXPECT_EQ(pane->currentView(), static_cast<QWidget*>(pane->textView()));

    // Back on the PDF: the saved page, and the zoom kept under the pane's name.
    pane->setBinderDocuments({manual});
    EXPECT_EQ(media->PDFPageCountTextField()->text(), QStringLiteral("3 of 4 pages"));
    // The zoom is read from the project's UI state and not from the item's mediaSettings, where
    // the page is kept.
    EXPECT_DOUBLE_EQ(document->UIStateForKey(QStringLiteral("MainEditor.PDFScale")).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(media->pdfView()->scaleFactor(), 1.25);

    // An outside file shows in the viewer too.
    const QString outside = writeFile(QStringLiteral("Outside.txt"), "Outside words.");
    EXPECT_TRUE(pane->loadMediaFileFromPath(outside));
    EXPECT_EQ(media->selectedTab(), QStringLiteral("TEXT"));
    // This is the media controller's own text view, a different widget from the pane's textView()
    // that showed the scene.
    EXPECT_EQ(pane->currentView(), static_cast<QWidget*>(media->textView()));
}

TEST_F(PaneMedia, ReloadingAFileKeepsThePageIndexOrTheImagesScaleAndShowsPagesForAPDF)
{
    const PLMBinderDocumentPointer manual = item(QStringLiteral("Manual"));
    const PLMBinderDocumentPointer photo = item(QStringLiteral("Photo"));
    ASSERT_TRUE(manual && photo);
    PLMMediaController* media = pane->mediaController();

    pane->setBinderDocuments({manual});
    EXPECT_TRUE(pane->currentViewShowsPages());
    // Page 3 is index 2, which still exists after the file grows to six pages.
    media->goToPDFPage(3);
    // The file changed outside: six pages now.
    {
        // A QPdfWriter starts with one page, so five newPage calls make six. The painter is
        // declared after the writer and so is destroyed first, and the closing brace finishes the
        // file before reloadFile reads it.
        QPdfWriter writer(document->filePathForBinderDocument(manual));
        QPainter painter(&writer);
        for (int page = 1; page < 6; ++page)
            writer.newPage();
    }
    pane->runCommand(platform::CommandId {u"reloadFile"}, nullptr);
    ASSERT_TRUE(media->pdfView()->document());
    // The count proves that the new file was read; without it, an unchanged index could just mean
    // that nothing was reloaded.
    EXPECT_EQ(media->pdfView()->document()->pageCount(), 6);
    EXPECT_EQ(media->pdfView()->currentPageIndex(), 2);
    // True moves forward and false back: index 2 goes to 3, then two steps back end at 1.
    pane->goToAdjacentPage(true);
    EXPECT_EQ(media->pdfView()->currentPageIndex(), 3);
    pane->goToAdjacentPage(false);
    pane->goToAdjacentPage(false);
    EXPECT_EQ(media->pdfView()->currentPageIndex(), 1);

    pane->setBinderDocuments({photo});
    EXPECT_FALSE(pane->currentViewShowsPages());
    PLMMediaImageViewing* image = media->imageView();
    // Scaling mode, factor and rotation are all set before the reload, since each is checked
    // separately after it.
    image->setImageScaling(PLMMediaImageViewing::ScaleNone);
    image->setScaleFactor(2.0);
    image->setImageRotation(90);
    pane->runCommand(platform::CommandId {u"reloadFile"}, nullptr);
    EXPECT_DOUBLE_EQ(image->scaleFactor(), 2.0);
    EXPECT_EQ(image->imageRotation(), 90);
    EXPECT_EQ(image->imageScaling(), int(PLMMediaImageViewing::ScaleNone));
}
