// A project window opened and closed many times over, each time showing every kind of view in turn: the
// controllers and their views must come apart in an order that leaves no view or filter reached after it
// went (the sanitized suite reports any such reach; here the views' own state is checked as they show).
#include "WindowTestSupport.h"

#include "app/editor/PLMGroupViewController.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/window/PLMQuickReferencePanelList.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>

// Builds a project with a text, a folder, an image and a PDF, one for each kind of view the test
// shows, and can close the window in the middle of a test so that it can be opened again.
class WindowLifetimeTest : public ProjectWindowTest {
protected:
    // Sets up the project by itself and does not call the base fixture's SetUp().
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        documenttest::ProjectBuilder builder(folder.filePath(QStringLiteral("Lifetimes.plum")));
        packagePath = builder.path;
        using Type = PLMBinderDocument::Type;
        const PLMBinderDocumentPointer chapter
            = builder.add(builder.draft, Type::FolderType, QStringLiteral("Chapter"));
        // Makes the scenes s1 to s3 and notes their identifiers under those names, by which the
        // test later asks for them.
        for (int i = 1; i <= 3; ++i)
            uuids.insert(QStringLiteral("s%1").arg(i),
                builder.add(chapter, Type::TextType, QStringLiteral("s%1").arg(i), QStringLiteral("Scene %1.").arg(i))
                    ->uniqueID());
        const PLMBinderDocumentPointer manual = builder.add(builder.research, Type::PDFType, QStringLiteral("Manual"));
        // The extension has to match the content file written further down, here content.pdf.
        manual->setPathExtension(QStringLiteral("pdf"));
        const PLMBinderDocumentPointer photo = builder.add(builder.research, Type::ImageType, QStringLiteral("Photo"));
        photo->setPathExtension(QStringLiteral("png"));
        uuids.insert(QStringLiteral("Draft"), builder.draft->uniqueID());
        uuids.insert(QStringLiteral("Chapter"), chapter->uniqueID());
        uuids.insert(QStringLiteral("Manual"), manual->uniqueID());
        uuids.insert(QStringLiteral("Photo"), photo->uniqueID());
        // The project is written first; the contents of the PDF and the image are then placed in
        // their item folders by hand.
        builder.write();
        {
            // The inner block ends the painter before the writer, as locals are destroyed in
            // reverse order, which completes the PDF file before any window opens it.
            QDir().mkpath(builder.itemFolder(manual));
            QPdfWriter writer(QDir(builder.itemFolder(manual)).filePath(QStringLiteral("content.pdf")));
            QPainter painter(&writer);
            painter.drawText(QPointF(300, 300), QStringLiteral("Page 1"));
            writer.newPage();
            painter.drawText(QPointF(300, 300), QStringLiteral("Page 2"));
        }
        QDir().mkpath(builder.itemFolder(photo));
        // A plain picture of 80 by 60 is enough, as only its type and visibility are checked.
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        ASSERT_TRUE(image.save(QDir(builder.itemFolder(photo)).filePath(QStringLiteral("content.png"))));
        // The program's own inspector, with its panes and their text views.
        usesInstalledInspector = true;
    }

    void closeWindow()
    {
        // Lets go of what the fixture holds, in order: the loads, then the document, closed before
        // it is released. The controller is a plain pointer that would not notice its object going
        // away, so it is cleared last.
        loads.reset();
        document->close();
        document.reset();
        controller = nullptr;
    }
};

TEST_F(WindowLifetimeTest, TwentyOpeningsEachShowingEveryViewComeApartCleanly)
{
    // Every round opens the same project again, so anything a closed window left behind meets the
    // next one.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("opening " + std::to_string(round + 1));
        openWindow();
        ASSERT_TRUE(controller);
        EXPECT_TRUE(controller->isInspectorVisible());
        // Valid for this round only; the window it belongs to is closed at the end of the loop
        // body.
        PLMDocumentViewController& pane = *controller->mainDocumentViewController();

        pane.setEditorViewMode(0);
        pane.setBinderDocuments({item(QStringLiteral("s1"))});
        EXPECT_TRUE(waitUntil([&] { return pane.isTextDocumentVisible(); })) << "the text editor shows the scene";

        // The corkboard and the outliner, view modes 2 and 3, are shown for a folder, so the pane
        // changes from the scene to its chapter first.
        pane.setBinderDocuments({item(QStringLiteral("Chapter"))});
        pane.setEditorViewMode(2);
        pane.reloadAndDisplayCorkboard();
        EXPECT_EQ(pane.editorViewMode(), 2u);
        EXPECT_TRUE(waitUntil([&] { return pane.corkboardController()->view()->isVisible(); })) << "the corkboard";

        pane.setEditorViewMode(3);
        pane.reloadAndDisplayOutliner();
        EXPECT_EQ(pane.editorViewMode(), 3u);
        EXPECT_TRUE(waitUntil([&] { return pane.outlinerController()->view()->isVisible(); })) << "the outliner";

        for (const auto& [name, type] : {std::pair {QStringLiteral("Photo"), qint64(PLMBinderDocument::ImageType)},
                 std::pair {QStringLiteral("Manual"), qint64(PLMBinderDocument::PDFType)}}) {
            pane.setBinderDocuments({item(name)});
            PLMMediaController* media = pane.mediaController();
            // The type is checked along with the visibility: when the PDF follows the image, the
            // image's view may still be showing and would satisfy a check for visibility alone.
            // The null checks let the wait fail with its message instead of crashing.
            EXPECT_TRUE(waitUntil([&] {
                return media && media->documentType() == type && media->currentView()
                    && media->currentView()->isVisible();
            })) << "the media view of "
                << name.toStdString();
        }

        // The panel shows s2, a scene the main pane has not opened in this round.
        controller->editors().showQuickReferencePanelsForBinderDocuments({item(QStringLiteral("s2"))});
        // The cast gives null if the editors hold another kind of panel list, which the next line
        // turns into a failure.
        auto* panels = dynamic_cast<PLMQuickReferencePanelList*>(controller->editors().quickReferencePanels());
        ASSERT_TRUE(panels);
        PLMQuickReferencePanelController* panel = panels->panelForBinderDocument(item(QStringLiteral("s2")));
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->window()->isVisible());
        EXPECT_TRUE(panel->quickRefViewController().isTextDocumentVisible());

        // The panel is left open on purpose of the check: the window must come apart with a second
        // window still showing one of its documents.
        closeWindow();
    }
}
