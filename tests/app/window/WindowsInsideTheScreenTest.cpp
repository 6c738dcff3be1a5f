// The project window, its inspector, a quick reference panel and the compile window stay inside the screen
// that shows them: a pane opened inside a window that cannot grow takes its room from the editors, and no
// window's least size is larger than the screen. Under Xvfb (QT_QPA_PLATFORM=xcb, a 1280 x 800 screen) with
// PLM_SCREENSHOT_DIR set it leaves pictures.

#include "WindowTestSupport.h"

#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "platform/appkit/WindowController.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QScreen>

namespace windowsinsidethescreentest {

void shoot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    if (!folder.isEmpty() && window) {
        QTest::qWait(200);
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}

// Places the window so that its frame (title bar and borders included) takes the rectangle.
void placeFrame(QWidget* window, const QRect& frame)
{
    const QRect content = window->geometry();
    const QRect outer = window->frameGeometry();
    window->setGeometry(frame.adjusted(content.left() - outer.left(), content.top() - outer.top(),
        content.right() - outer.right(), content.bottom() - outer.bottom()));
}

::testing::AssertionResult insideTheScreen(const QWidget* window)
{
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!screen.contains(frame))
        return ::testing::AssertionFailure()
            << "frame (" << frame.x() << ", " << frame.y() << ", " << frame.width() << " x " << frame.height()
            << ") outside the screen's " << screen.width() << " x " << screen.height();
    if (window->minimumWidth() > screen.width() || window->minimumHeight() > screen.height())
        return ::testing::AssertionFailure()
            << "least size " << window->minimumWidth() << " x " << window->minimumHeight() << " larger than the screen";
    return ::testing::AssertionSuccess();
}

} // namespace windowsinsidethescreentest

using namespace windowsinsidethescreentest;

class WindowsInsideTheScreen : public ProjectWindowTest { };

TEST_F(WindowsInsideTheScreen, PanesAndPanelsOpenInsideTheScreen)
{
    openWindow([](PLMMainDocument& project) {
        PLMProjectDisplayPort::of(project).crossPlatformUIStates().inspectorVisible = false;
    });
    QWidget* window = controller->window();
    const QRect screen = window->screen()->availableGeometry();
    struct Case {
        const char* name;
        // The window's frame before the pane opens, from the screen's available area.
        std::function<QRect(QRect)> frame;
    };
    const Case cases[] = {
        {"a window in the middle of the screen",
            [](QRect area) { return QRect(area.x() + 100, area.y() + 40, area.width() - 300, area.height() - 120); }},
        {"a window at the screen's right edge",
            [](QRect area) {
                return QRect(area.x() + area.width() / 3, area.y(), area.width() - area.width() / 3, area.height());
            }},
        {"a window as wide as the screen", [](QRect area) { return area; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (controller->isInspectorVisible())
            controller->sidebars().toggleInspector(nullptr);
        if (!controller->isBinderVisible())
            controller->sidebars().toggleBinder(nullptr);
        placeFrame(window, test.frame(screen));
        QCoreApplication::processEvents();
        const int widthBefore = window->frameGeometry().width();
        controller->sidebars().toggleInspector(nullptr);
        QCoreApplication::processEvents();
        EXPECT_TRUE(controller->isInspectorVisible());
        EXPECT_TRUE(insideTheScreen(window));
        EXPECT_GE(window->frameGeometry().width(), std::min(widthBefore, screen.width()));
        shoot(window, QStringLiteral("inside-%1").arg(QString::fromLatin1(test.name).replace(u' ', u'-')));
    }

    // A quick reference panel of a text.
    PLMQuickReferencePanelController* panel
        = PLMProjectObjectsPort::of(*document)
              .quickReferencePanelList()
              .showQuickReferencePanelForBinderDocument_allowRootDocs(item("s1"), false);
    ASSERT_TRUE(panel);
    QCoreApplication::processEvents();
    EXPECT_TRUE(insideTheScreen(panel->window()));
    // Its bookmarks list opens inside it, and inside the screen, wherever the panel stands.
    for (const int x : {screen.x(), screen.right() + 1 - panel->window()->frameGeometry().width()}) {
        panel->setProjectBookmarksPaneVisible(false);
        placeFrame(panel->window(), QRect(QPoint(x, screen.y()), panel->window()->frameGeometry().size()));
        panel->setProjectBookmarksPaneVisible(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(insideTheScreen(panel->window())) << "from x = " << x;
    }
    EXPECT_TRUE(insideTheScreen(panel->window()));
    shoot(panel->window(), QStringLiteral("inside-quick-reference"));
    panel->window()->close();

    // The compile window shows all its columns.
    document->orderFrontCompileDraftSheet();
    const std::shared_ptr<PLMCompileDraftSheetController>& compile = document->compileDraftSheetController();
    ASSERT_TRUE(compile);
    QWidget* sheet = compile->window();
    ASSERT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(insideTheScreen(sheet));
    ASSERT_TRUE(sheet->layout());
    // As large as its controls need, where the screen has the room.
    const QSize least = sheet->layout()->totalMinimumSize();
    const QRect room = platform::WindowController::visibleContentAreaForWindow(sheet);
    EXPECT_GE(sheet->width(), std::min(least.width(), room.width()));
    EXPECT_GE(sheet->height(), std::min(least.height(), room.height()));
    shoot(sheet, QStringLiteral("inside-compile"));
    // A web page cannot be written here yet: the window says why, beside the Compile button it disables.
    QComboBox* types = compile->fileTypePopUp();
    types->setCurrentIndex(types->findData(8));
    Q_EMIT types->activated(types->currentIndex());
    EXPECT_FALSE(compile->unavailableTypeLabel()->isHidden());
    EXPECT_TRUE(insideTheScreen(sheet));
    shoot(sheet, QStringLiteral("inside-compile-web-page"));
    compile->close();
}
