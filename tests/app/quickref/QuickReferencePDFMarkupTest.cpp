// Markup made in the PDF view of a quick reference view is kept for the project's next save; markup in any
// other PDF view, or while something else is shown, leaves the project alone.
#include "../editor/EditorPaneTestSupport.h"

#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMMediaPDFView.h"
#include "app/texteditor/PLMMediaStandInViews.h"
#include "app/texteditor/PLMMediaViews.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>

// Each test gets a project on disk with one PDF item, "Manual", and one text item, "Scene", plus a
// viewer attached to the opened project but showing nothing yet. Tests drive it by choosing an
// item and posting the markup notification themselves, then read the project's unsaved PDFs and
// its change flag.
class QuickReferencePDFMarkup : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Markup.plum")));
        auto built = builder.add(builder.research, PLMBinderDocument::Type::PDFType, QStringLiteral("Manual"));
        built->setPathExtension(QStringLiteral("pdf"));
        builder.add(builder.draft, PLMBinderDocument::Type::TextType, QStringLiteral("Scene"), QStringLiteral("One."));
        builder.write();
        QDir().mkpath(builder.itemFolder(built));
        contentPath = QDir(builder.itemFolder(built)).filePath(QStringLiteral("content.pdf"));
        writePDF(contentPath);
        document = open(builder.path);
        // A fatal failure here ends the set-up and the test body is skipped, but TearDown still
        // runs, so it has to cope with a viewer that was never made.
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        viewer = std::make_unique<PLMQuickReferenceViewController>();
        viewer->setMainDocument_interfaceType(document.get(), PLMTextEditorInterfaceType::QuickReference);
        viewer->view()->resize(500, 400);
    }
    void TearDown() override
    {
        // The viewer was given a bare pointer to the document, so it goes first, while that
        // document is still held here.
        viewer.reset();
        document.reset();
        ProjectDocumentTest::TearDown();
    }
    // Returns the first item with this title, or null when there is none, so titles in the fixture
    // need to be distinct.
    PLMBinderDocumentPointer item(const QString& title) const
    {
        for (const PLMBinderDocumentPointer& candidate : document->allBinderDocuments())
            if (candidate->title() == title)
                return candidate;
        return nullptr;
    }
    static void writePDF(const QString& path)
    {
        QPdfWriter writer(path);
        // Declared after the writer, the painter is destroyed before it. That ends the painting
        // first and leaves a finished file when the function returns.
        QPainter painter(&writer);
        painter.drawText(QPointF(300, 300), QStringLiteral("Page 1"));
    }
    static void markupChanged(const void* view)
    {
        // The view serves as the notification's sender, which is how a receiver tells one PDF view
        // from another.
        platform::NotificationCenter::defaultCenter().post(JXPDFViewAnnotationMarkupDidChangeNotification, view);
    }

    QString contentPath;
    std::shared_ptr<PLMMainDocument> document;
    std::unique_ptr<PLMQuickReferenceViewController> viewer;
};

TEST_F(QuickReferencePDFMarkup, OnlyTheOwnPDFViewsMarkupOfTheShownPDFIsKept)
{
    viewer->setBinderDocument(item(QStringLiteral("Manual")));
    ASSERT_TRUE(viewer->mediaController().inPDFMode())
        << viewer->selectedPage().toStdString() << " " << viewer->messageText().toStdString() << " "
        << document->filePathForBinderDocument(item(QStringLiteral("Manual"))).toStdString();
    PLMMediaPDFViewing* view = viewer->mediaController().pdfView();
    ASSERT_TRUE(view && view->sharedDocument());
    // Cleared so that a change flag seen below can only come from the posted notifications.
    document->setHasChanges(false);

    // The address of a local integer is a sender that cannot be the viewer's own PDF view.
    int otherView = 0;
    markupChanged(&otherView);
    EXPECT_TRUE(document->unsavedPDFDocuments().isEmpty());
    EXPECT_FALSE(document->hasChanges());

    markupChanged(view);
    // The entry is keyed by the item's unique ID and must be the very document the view displays,
    // so that the markup drawn on it is what gets kept.
    EXPECT_EQ(
        document->unsavedPDFDocuments().value(item(QStringLiteral("Manual"))->uniqueID()), view->sharedDocument());
    EXPECT_TRUE(document->hasChanges());

    // A text item shown: the PDF view's notifications are not about it.
    document->unsavedPDFDocuments().clear();
    // Both traces of the accepted markup are wiped, otherwise the checks below would see the
    // earlier entry and flag.
    document->setHasChanges(false);
    viewer->setBinderDocument(item(QStringLiteral("Scene")));
    // This is the same sender that was accepted above; only the item shown differs.
    markupChanged(view);
    EXPECT_TRUE(document->unsavedPDFDocuments().isEmpty());
    EXPECT_FALSE(document->hasChanges());
}

TEST_F(QuickReferencePDFMarkup, AnOutsidePDFTheItemLinksToIsShownWithoutMarkUp)
{
    // Evaluated afresh at each call. It is also false when there is no PDF view or another mode is
    // active, hence the separate check of the PDF mode before the final expectation.
    const auto allowsMarkUp = [this] {
        const auto* view = dynamic_cast<const PLMMediaPDFView*>(viewer->mediaController().pdfView());
        return view && viewer->mediaController().inPDFMode() && view->allowsMarkUp();
    };
    viewer->setBinderDocument(item(QStringLiteral("Manual")));
    EXPECT_TRUE(allowsMarkUp());
    viewer->setBinderDocument(nullptr);

    const QString outside = pathFor(QStringLiteral("Outside.pdf"));
    writePDF(outside);
    // The old file has to go first, because QFile::link does not replace an existing one.
    ASSERT_TRUE(QFile::remove(contentPath));
    ASSERT_TRUE(QFile::link(outside, contentPath));
    item(QStringLiteral("Manual"))->setMediaFileIsAlias(true);
    viewer->setBinderDocument(item(QStringLiteral("Manual")));
    ASSERT_TRUE(viewer->mediaController().inPDFMode());
    EXPECT_FALSE(allowsMarkUp());
}
