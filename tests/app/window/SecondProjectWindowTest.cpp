// A second project window saved in the place of the one open (or, like it, without a saved frame) opens a
// step away from it, inside the screen, wherever the first one stands.

#include "WindowTestSupport.h"

#include <QScreen>

// Checks where a second project's window opens when its saved frame equals that of the first. The
// helper builds a small project on disk, reads it into a document, hands it the first window's
// frame string and then makes and shows its window. The test moves the first window to three
// places and calls the helper after each move, so every case measures a newly made second window.
// The fixture owns the second document and closes it before the base class tears down the first.
class SecondProjectWindowTest : public ProjectWindowTest {
protected:
    void TearDown() override
    {
        if (second)
            second->close();
        second.reset();
        ProjectWindowTest::TearDown();
    }

    // Opens a second small project whose saved frame is the first window's.
    QWidget* openSecondProjectInTheFirstsPlace()
    {
        if (second)
            second->close();
        second.reset();
        // The counter gives each call its own file (Second1.plum, then Second2.plum), since all
        // cases of a test share one temporary folder.
        const QString path = folder.filePath(QStringLiteral("Second%1.plum").arg(++opened));
        documenttest::ProjectBuilder builder(path);
        builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Only"), QStringLiteral("Text."));
        builder.write();
        second = std::make_shared<PLMMainDocument>();
        platform::Error error;
        if (!second->readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, &error)) {
            ADD_FAILURE() << error.localizedDescription().toStdString();
            return nullptr;
        }
        // The frame has to be in the document's state before its window controllers are made; set
        // later, it could not decide where the window first opens.
        second->setUIElementState_forKey(controller->stringWithSavedFrame(), QStringLiteral("mainWindowFrame"));
        // The maker is static, so it is set just for this one call and cleared again; otherwise
        // documents made later would get real windows too.
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        second->makeWindowControllers();
        PLMProjectPort::setWindowControllerMaker(nullptr);
        auto* made = dynamic_cast<PLMMainWindowController*>(second->mainWindowController().get());
        if (!made) {
            ADD_FAILURE() << "no window for the second project";
            return nullptr;
        }
        QWidget* window = made->window();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        return window;
    }

    std::shared_ptr<PLMMainDocument> second;
    int opened = 0;
};

TEST_F(SecondProjectWindowTest, OpensAStepAwayFromTheFirstAndInsideTheScreen)
{
    openWindow();
    QWidget* first = controller->window();
    const QRect screen = platform::WindowController::visibleContentAreaForWindow(first);
    ASSERT_FALSE(screen.isEmpty());
    const QSize least = first->minimumSize();
    struct Case {
        const char* name;
        QRect frame;
    };
    // Two thirds of the screen leaves room for a step to the side, unless the window's minimum
    // size is larger.
    const int width = std::max(least.width(), screen.width() * 2 / 3);
    const int height = std::max(least.height(), screen.height() * 2 / 3);
    // QRect::bottomRight() is the last pixel inside, hence the - 1: on a 1200 x 900 screen at 0,0
    // an 800 x 600 window starts at 1199 - 799 = 400 and 899 - 599 = 300, and so ends exactly in
    // the corner.
    const Case cases[] = {
        {"at the top left", QRect(screen.topLeft(), QSize(width, height))},
        {"at the bottom right", QRect(screen.bottomRight() - QPoint(width - 1, height - 1), QSize(width, height))},
        {"as large as the screen", screen},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        first->setGeometry(test.frame);
        QCoreApplication::processEvents();
        // Read back instead of using test.frame, because the window system may adjust the geometry
        // asked for.
        const QRect placed = first->geometry();
        QWidget* window = openSecondProjectInTheFirstsPlace();
        ASSERT_TRUE(window);
        EXPECT_NE(window->geometry().topLeft(), placed.topLeft());
        EXPECT_TRUE(platform::WindowController::visibleContentAreaForWindow(window).contains(window->geometry()))
            << window->geometry().x() << ", " << window->geometry().y() << " " << window->geometry().width() << " x "
            << window->geometry().height();
        EXPECT_EQ(first->geometry(), placed) << "the first window stays";
    }
}
