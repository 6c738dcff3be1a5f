// The Project menu of a real project window on a display: run under xvfb-run with QT_QPA_PLATFORM=xcb and
// PLM_SCREENSHOT_DIR set, it leaves pictures of the menu (titles that follow the project's state) and of New
// From Template listing the templates folder. Offscreen, this executable's DisplayRun test runs it on a display of its
// own.

#include "WindowTestSupport.h"

#include "app/ports/PLMProjectMenusPort.h"
#include "app/shell/PLMMainMenu.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "support/DisplayRun.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace projectmenuscreenshottest {

void shoot(const QString& name)
{
    EXPECT_TRUE(testtools::screenPictureSaved(name));
}

} // namespace projectmenuscreenshottest

TEST_F(ProjectWindowTest, TheProjectMenuAndNewFromTemplateOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    using projectmenuscreenshottest::shoot;
    openWindow();
    PLMMainMenu menu;
    binder().setFocus();
    QApplication::processEvents();
    selectInBinder({QStringLiteral("Chapter")});
    PLMTextDisplayToggles::of(*document).setShowsInvisibles(true);
    PLMProjectModelsPort::of(*document).projectContents().templateFolderUUID = uuids[QStringLiteral("Part")];

    platform::Menu* project = menu.menu(QStringLiteral("projectMenu"));
    ASSERT_NE(project, nullptr);
    project->popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(project));
    shoot(QStringLiteral("project-menu.png"));
    project->close();

    platform::Menu* templates = menu.menu(QStringLiteral("docTemplatesMenu"));
    ASSERT_NE(templates, nullptr);
    PLMProjectMenusPort::of(*document).fillTemplatesMenu(*templates, nullptr);
    templates->popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(templates));
    shoot(QStringLiteral("new-from-template.png"));
    templates->close();
}
