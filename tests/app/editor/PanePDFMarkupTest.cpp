// Markup added to a PDF item shown in a pane is kept for the next save and written into the item's file;
// markup in another pane's PDF view leaves this pane's project alone.
#include "EditorPaneTestSupport.h"

#include "app/texteditor/PLMMediaViews.h"
#include "platform/appkit/PDFDocument.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <poppler-qt6.h>

// Opens a three-page PDF in a pane and follows a highlight from the PDF view to the saved file.
// The annotation is made on the engine's page, and the view's notification then makes the project
// list the item as having unsaved markup and mark itself changed. Saving the project writes the
// markup out, and the test reads the file back with separate tools. Adding the annotation must
// come before the post, and the post before the save.
class PanePDFMarkup : public StandInPaneTest<> {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Markup.plum")));
        auto built = builder.add(builder.research, PLMBinderDocument::Type::PDFType, QStringLiteral("Manual"));
        built->setPathExtension(QStringLiteral("pdf"));
        builder.write();
        // The path is kept because qpdf and Poppler later open the file itself, not the document
        // held by the pane.
        pdfPath = editorpanetest::writeNumberedPDF(builder, built, 3);
        ASSERT_NO_FATAL_FAILURE(openUnsizedPane(builder.path));
        manual = item(QStringLiteral("Manual"));
        ASSERT_TRUE(manual);
        pane->setBinderDocuments({manual});
        ASSERT_TRUE(pane->mediaController()->inPDFMode());
    }

    // What the PDF view does when the user highlights: an annotation on the page, then the notification.
    static void highlightOnPage(platform::PDFDocument& pdf, int pageIndex)
    {
        // Page indexes count from 0 here, so the test's index 1 is the second page.
        const std::unique_ptr<platform::PDFEnginePage> page = pdf.engineDocument().page(pageIndex);
        ASSERT_TRUE(page);
        page->addMarkup(platform::PDFMarkupKind::Highlight, QRectF(0.1, 0.1, 0.3, 0.05), QColor(Qt::yellow));
    }

    QString pdfPath;
    PLMBinderDocumentPointer manual;
};

TEST_F(PanePDFMarkup, AHighlightInThePanesPDFViewIsSavedWithTheProject)
{
    PLMMediaPDFViewing* view = pane->mediaController()->pdfView();
    ASSERT_TRUE(view && view->document());

    // Another pane's view: nothing is kept.
    int otherView = 0;
    // Only the sender's address matters, so the address of a local int can stand for a view that
    // is not this pane's.
    platform::NotificationCenter::defaultCenter().post(JXPDFViewAnnotationMarkupDidChangeNotification, &otherView);
    EXPECT_TRUE(document->unsavedPDFDocuments().isEmpty());

    // The changed flag is cleared first, so that finding it set afterwards can only come from the
    // highlight and its notification.
    document->setHasChanges(false);
    highlightOnPage(*view->document(), 1);
    // The sender is the PDF view's own address as an untyped pointer, which is how the pane tells
    // its view from another.
    platform::NotificationCenter::defaultCenter().post(
        JXPDFViewAnnotationMarkupDidChangeNotification, static_cast<const void*>(view));
    EXPECT_TRUE(document->unsavedPDFDocuments().contains(manual->uniqueID()));
    EXPECT_TRUE(document->hasChanges());
    ASSERT_TRUE(document->saveDocument(nullptr));

    REQUIRE_TOOL("qpdf");
    // The exit code speaks for the structure of the rewritten file; whether the highlight is in it
    // is checked separately below.
    const testtools::ToolResult check
        = testtools::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath});
    EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString() << check.standardError.toStdString();
    // A fresh load from disk sees only what the save wrote, not the annotation in the pane's
    // memory.
    const std::unique_ptr<Poppler::Document> saved = Poppler::Document::load(pdfPath);
    ASSERT_TRUE(saved);
    // Each comparison adds 0 or 1, so annotations of other kinds are not counted.
    const auto highlightsOn = [&](int index) {
        int count = 0;
        for (const std::unique_ptr<Poppler::Annotation>& annotation : saved->page(index)->annotations())
            count += annotation->subType() == Poppler::Annotation::AHighlight;
        return count;
    };
    // The pages on both sides are checked as well, so a highlight written to the wrong page or to
    // several pages fails.
    EXPECT_EQ(highlightsOn(0), 0);
    EXPECT_EQ(highlightsOn(1), 1);
    EXPECT_EQ(highlightsOn(2), 0);
}
