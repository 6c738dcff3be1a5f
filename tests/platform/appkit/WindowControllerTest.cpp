/*
 * Checks how a window controller converts, saves and restores window frames, and how it ties a
 * window to its document. The frame tests need no document: they call static conversions and then
 * send a real window's frame through a string and the user defaults. The remaining tests share a
 * fixture that saves a new text document into a temporary folder. They attach controllers to that
 * document, then edit, rename, close or send commands, and read the outcome from the window, the
 * document or the menu items.
 */
#include "tests/platform/appkit/AppKitTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/appkit/DocumentController.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextView.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using appkittest::TextDocument;
using platform::WindowController;

// Platform rectangles measure y upwards from the bottom of the primary screen, Qt's downwards from
// its top, so y becomes screenHeight - y - height and x stays. For 200 with height 600 on a screen
// of 1080 that is 280. The same formula converts back, so each case is checked both ways.
TEST(WindowFrames, PlatformRectanglesAreFlippedAgainstThePrimaryScreen)
{
    struct Case {
        QRectF platform;
        int screenHeight;
        QRect qt;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, 800, {0, 750, 100, 50}}, {{120, 300, 640, 480}, 1080, {120, 300, 640, 480}},
        {{-1920, 200, 800, 600}, 1080, {-1920, 280, 800, 600}}, // a screen left of the primary one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowController::qtRectFromPlatformRect(c.platform, c.screenHeight), c.qt);
        EXPECT_EQ(WindowController::platformRectFromQtRect(c.qt, c.screenHeight), c.platform);
    }
}

TEST(WindowFrames, SavedFrameStringsInBothForms)
{
    QRectF frame;
    QRectF screen;
    ASSERT_TRUE(WindowController::parseFrameString("10 20 300 400 0 0 1440 875 ", &frame, &screen));
    EXPECT_EQ(frame, QRectF(10, 20, 300, 400));
    EXPECT_EQ(screen, QRectF(0, 0, 1440, 875));
    ASSERT_TRUE(WindowController::parseFrameString("{{10, 20}, {300, 400}}", &frame, &screen));
    EXPECT_EQ(frame, QRectF(10, 20, 300, 400));
    // The braced form carries no screen, so the parser has to clear the rectangle that the
    // previous call filled in.
    EXPECT_TRUE(screen.isNull());
    for (const char* bad : {"", "10 20", "1 2 0 5", "nonsense"})
        EXPECT_FALSE(WindowController::parseFrameString(bad, &frame, &screen)) << bad;

    // A frame larger than the screen is reduced to it; one off the screen is moved onto it.
    const QRect visible(0, 0, 800, 600);
    // The width is cut from 2000 to 800, and only x = 0 then fits.
    EXPECT_EQ(WindowController::constrainedFrame({100, 100, 2000, 300}, visible), QRect(0, 100, 800, 300));
    // The right edge would be at 1000, so x moves back to 800 - 300 = 500; y rises from -50 to 0.
    EXPECT_EQ(WindowController::constrainedFrame({700, -50, 300, 200}, visible), QRect(500, 0, 300, 200));
    EXPECT_EQ(WindowController::constrainedFrame({10, 10, 300, 200}, visible), QRect(10, 10, 300, 200));
    // The window's minimum wins over the screen: what does not fit keeps its top left on the screen; a
    // frame below its minimum grows, and is moved in as grown.
    EXPECT_EQ(WindowController::constrainedFrame({100, 100, 2000, 900}, visible, {1000, 500}), QRect(0, 0, 1000, 600));
    // Growing comes before moving: a height of 50 at y = 500 would fit, but grown to 300 it would
    // end at 800, so y becomes 600 - 300 = 300.
    EXPECT_EQ(WindowController::constrainedFrame({100, 500, 300, 50}, visible, {400, 300}), QRect(100, 300, 400, 300));
}

TEST(WindowFrames, AWindowsFrameRoundTripsThroughItsSavedString)
{
    auto controller = std::make_shared<WindowController>();
    // The controller was given no window, so it supplies a QMainWindow of its own.
    QWidget* window = controller->window();
    ASSERT_NE(qobject_cast<QMainWindow*>(window), nullptr);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect wanted(available.x() + 40, available.y() + 30, 320, 240);
    window->setGeometry(wanted);
    const QString saved = controller->stringWithSavedFrame();
    const int height = QGuiApplication::primaryScreen()->geometry().height();
    // QRect::bottom() is y + height - 1, hence the extra 1. On a screen 800 high, a frame at y =
    // 30 and 240 tall has its bottom at 269 and is saved with y = 530. The flip uses the full
    // screen height, not the available area.
    EXPECT_TRUE(saved.startsWith(QStringLiteral("%1 %2 320 240 ").arg(wanted.x()).arg(height - wanted.bottom() - 1)))
        << saved.toStdString();

    // Moves the window elsewhere first, so that the restored geometry can only come from the
    // string.
    window->setGeometry(0, 0, 100, 100);
    controller->setFrameFromString(saved);
    EXPECT_EQ(window->geometry(), wanted);

    // Autosaved under its name in the standard defaults on every move, and applied again from there.
    controller->showWindow();
    const QString key = WindowController::frameDefaultsKey("Main");
    // Cleared before the name is set, because setting it applies any frame already stored under
    // that key.
    platform::UserDefaults::standard().removeObject(key);
    controller->setWindowFrameAutosaveName("Main");
    window->setGeometry(wanted.translated(5, 5));
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(key), controller->stringWithSavedFrame());
    // A new controller takes over the stored frame as soon as it is given the name, without being
    // shown.
    auto second = std::make_shared<WindowController>();
    second->setWindowFrameAutosaveName("Main");
    EXPECT_EQ(second->window()->geometry(), wanted.translated(5, 5));
    platform::UserDefaults::standard().removeObject(key);
}

// Gives each test a document that is already saved as Chapter.txt, and so has a name for the title
// and no unsaved changes.
class WindowControllerTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        controller.registerDocumentType(
            {QStringLiteral("Text"), {QStringLiteral("txt")}, [] { return std::make_shared<TextDocument>(); }});
        // The cast holds because the factory registered just above makes a TextDocument.
        document = std::static_pointer_cast<TextDocument>(controller.makeUntitledDocumentOfType("Text"));
        controller.addDocument(document);
        ASSERT_TRUE(
            document->saveToURL(QUrl::fromLocalFile(pathFor("Chapter.txt")), "Text", platform::SaveOperation::SaveAs));
    }

    platform::DocumentController controller;
    std::shared_ptr<TextDocument> document;
};

TEST_F(WindowControllerTest, TheTitleAndEditedMarkFollowTheDocument)
{
    auto windowController = std::make_shared<WindowController>();
    document->addWindowController(windowController);
    QWidget* window = windowController->window();
    // The title is the file's name without its extension; "[*]" is Qt's placeholder for the mark
    // shown while the window is modified.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Chapter[*]"));
    EXPECT_FALSE(window->isWindowModified());
    document->updateChangeCount(platform::DocumentChangeType::Done);
    EXPECT_TRUE(window->isWindowModified());
    // Setting the URL is enough to change the title; the test writes no file of that name.
    document->setFileURL(QUrl::fromLocalFile(pathFor("Renamed.txt")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Renamed[*]"));
    EXPECT_EQ(WindowController::controllerForWindow(window), windowController.get());
    EXPECT_EQ(controller.documentForWindow(window), document);
}

TEST_F(WindowControllerTest, TheCloseButtonAsksTheDocumentOfItsLastWindow)
{
    auto first = std::make_shared<WindowController>();
    auto second = std::make_shared<WindowController>();
    document->addWindowController(first);
    document->addWindowController(second);
    first->showWindow();
    second->showWindow();
    document->updateChangeCount(platform::DocumentChangeType::Done);

    // Not the last window: it closes alone, without asking.
    appkittest::ScriptedAlerts alerts({platform::AlertSecondButtonReturn});
    // The scripted answer is not used up here, since no alert appears; it serves the close of the
    // second window.
    EXPECT_TRUE(first->window()->close());
    EXPECT_TRUE(alerts.messages.isEmpty());
    EXPECT_EQ(document->windowControllers().size(), 1u);
    EXPECT_FALSE(document->isClosed());

    // The last window asks; Cancel keeps everything open.
    EXPECT_FALSE(second->window()->close());
    EXPECT_EQ(alerts.messages.size(), 1);
    EXPECT_TRUE(second->window()->isVisible());
    EXPECT_FALSE(document->isClosed());

    // Don't Save closes the window and the document.
    appkittest::ScriptedAlerts dontSave({platform::AlertThirdButtonReturn});
    std::weak_ptr<WindowController> weak = second;
    // With the test's own references dropped, the document is left as the holder of the last
    // controller, so the weak pointer can show whether closing releases it.
    second.reset();
    first.reset();
    QWidget* window = document->windowForSheet();
    ASSERT_NE(window, nullptr);
    // The raw pointer is not used after this call, because closing lets go of the controller. The
    // checks go through the document, which the fixture still holds.
    window->close();
    EXPECT_TRUE(document->isClosed());
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(controller.documents().empty());
}

TEST_F(WindowControllerTest, UndoAndRedoGoToTheDocumentsUndoManager)
{
    auto windowController = std::make_shared<WindowController>();
    document->addWindowController(windowController);
    // No event loop turns in this test, so undo grouping must not depend on one.
    document->undoManager()->setGroupsByEvent(false);
    platform::MenuItemState item;
    ASSERT_TRUE(windowController->handlesAction("undo"));
    // With nothing to undo the command is known but refused, and validating it still writes the
    // plain title into the item.
    EXPECT_FALSE(windowController->validateAction("undo", item));
    EXPECT_EQ(item.title, QStringLiteral("Undo"));

    document->edit(QStringLiteral("typed"));
    // The name is given after the edit and labels that step; redo shows it as well once the step
    // is undone.
    document->undoManager()->setActionName(QStringLiteral("Typing"));
    EXPECT_TRUE(windowController->validateAction("undo", item));
    EXPECT_EQ(item.title, QStringLiteral("Undo Typing"));
    windowController->performAction("undo", nullptr);
    EXPECT_EQ(document->text, QString());
    EXPECT_TRUE(windowController->validateAction("redo", item));
    EXPECT_EQ(item.title, QStringLiteral("Redo Typing"));
}

// With the keyboard focus in a text view of the window, the Edit menu's items reach the view through the
// responder chain: they follow its selection and its undo manager; elsewhere in the window Undo is the
// document's again.
TEST_F(WindowControllerTest, TheFocusedTextViewAnswersTheEditMenu)
{
    auto windowController = std::make_shared<WindowController>();
    document->addWindowController(windowController);
    auto* window = qobject_cast<QMainWindow*>(windowController->window());
    ASSERT_TRUE(window);
    // The parents own these widgets: the view belongs to central, and central to the window once
    // it is set as the central widget.
    auto* central = new QWidget;
    auto* view = new platform::TextView(central);
    view->setGeometry(0, 0, 300, 200);
    view->setString(QStringLiteral("Hello world"));
    window->setCentralWidget(central);
    windowController->showWindow();
    window->activateWindow();
    // A widget receives the keyboard focus only in an active window, and the menu items below look
    // for their receiver from the focused widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    view->setFocus();
    ASSERT_EQ(platform::ResponderChain::firstResponderWidget(), view);

    platform::MenuItem copy(QStringLiteral("Copy"), platform::CommandId {u"copy"});
    platform::MenuItem cut(QStringLiteral("Cut"), platform::CommandId {u"cut"});
    platform::MenuItem selectAll(QStringLiteral("Select All"), platform::CommandId {u"selectAll"});
    platform::MenuItem undo(QStringLiteral("Undo"), platform::CommandId {u"undo"});
    EXPECT_FALSE(copy.validate()) << "nothing selected";
    EXPECT_TRUE(selectAll.validate());
    // Range(0, 5) covers "Hello", so the cut leaves " world" with its leading space.
    view->setSelectedRange(platform::Range(0, 5));
    EXPECT_TRUE(copy.validate());
    EXPECT_TRUE(cut.validate());
    // Filling the view with setString left nothing to undo; the cut is the first step that can be.
    EXPECT_FALSE(undo.validate());
    EXPECT_TRUE(cut.performAction());
    EXPECT_EQ(view->string(), QStringLiteral(" world"));
    // Lets the pending events run between the cut and the question whether it can be undone.
    QCoreApplication::processEvents();
    EXPECT_TRUE(undo.validate());
    EXPECT_EQ(undo.title(), QStringLiteral("Undo Cut"));
    EXPECT_TRUE(undo.performAction());
    EXPECT_EQ(view->string(), QStringLiteral("Hello world"));

    document->undoManager()->setGroupsByEvent(false);
    document->edit(QStringLiteral("typed"));
    document->undoManager()->setActionName(QStringLiteral("Typing"));
    // The same menu item now finds another receiver: without the view's focus, Undo reaches the
    // document's manager and takes its title from there, while Copy finds none and is refused.
    view->clearFocus();
    EXPECT_TRUE(undo.validate());
    EXPECT_EQ(undo.title(), QStringLiteral("Undo Typing"));
    EXPECT_FALSE(copy.validate()) << "no text view has the focus";
    windowController->close();
}
