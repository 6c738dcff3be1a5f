// The script settings sheet on a display, opened from the real menu of a project window: an element added
// and named, OK, the conversion offered, and the sheet opened again with the new element. Offscreen, this
// executable's DisplayRun test runs it on a display of its own; the pictures are left in the run's folder.

#include "app/ports/PLMProjectScriptFormatsPort.h"
#include "app/window/WindowTestSupport.h"

#include "app/scriptsettings/PLMConvertScriptSheetController.h"
#include "app/scriptsettings/PLMScriptSettingsSheetController.h"
#include "app/scriptsettings/PLMScriptSettingsSheets.h"
#include "app/shell/PLMMainMenu.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "support/DisplayRun.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

namespace {

void shoot(const QString& name)
{
    QTest::qWait(300);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->grabWindow(0).save(testtools::screenshotPath(name)));
}

platform::MenuItem* menuItem(PLMMainMenu& menu, const char* submenu, const char* action)
{
    platform::Menu* parent = menu.menu(QString::fromLatin1(submenu));
    if (!parent)
        return nullptr;
    for (QAction* candidate : parent->actions()) {
        if (auto* item = qobject_cast<platform::MenuItem*>(candidate);
            item && item->actionName().name() == QLatin1String(action))
            return item;
    }
    return nullptr;
}

} // namespace

TEST_F(ProjectWindowTest, ScriptSettingsFromTheMenuAddAnElementAndReopenOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    PLMScriptSettingsSheets::install();
    openWindow();
    PLMMainMenu menu;
    platform::MenuItem* settingsItem = menuItem(menu, "textModeMenu", "orderFrontScriptSettingsPanel");
    ASSERT_TRUE(settingsItem);
    ASSERT_TRUE(settingsItem->performAction());
    auto* sheets
        = dynamic_cast<PLMScriptSettingsSheets*>(PLMProjectScriptFormatsPort::of(*document).scriptSettingsSheets());
    ASSERT_TRUE(sheets);
    PLMScriptSettingsSheetController& sheet = sheets->scriptSettingsSheet();
    QDialog* window = sheet.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(sheet.scriptElements().size(), 7);
    shoot(QStringLiteral("script-settings-sheet.png"));

    // "+" after the first element, the title typed into the table.
    sheet.selectElement(0);
    auto* add = window->findChild<QPushButton*>(QStringLiteral("addElementButton"));
    ASSERT_TRUE(add);
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::qWait(100);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Song"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(100);
    ASSERT_EQ(sheet.scriptElements().size(), 8);
    EXPECT_EQ(sheet.scriptElements().at(1).value(QStringLiteral("JXScriptElementTitleKey")), QStringLiteral("Song"));
    shoot(QStringLiteral("script-settings-added.png"));

    // OK: the project's format file, and (the element formatting moved) the conversion offered.
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("okButton"));
    ASSERT_TRUE(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    QFile format(document->customScriptSettingsPath());
    ASSERT_TRUE(format.open(QIODevice::ReadOnly));
    EXPECT_TRUE(format.readAll().contains("<Title>Song</Title>"));
    EXPECT_EQ(document->currentScriptSettings().elements.size(), 8);
    QDialog* conversion = sheets->convertScriptSheet().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(conversion));
    EXPECT_EQ(sheets->convertScriptSheet().newFormatElements().size(), 10);
    shoot(QStringLiteral("convert-script-sheet.png"));
    sheets->convertScriptSheet().cancel();

    // Opened again from the menu of the project window: the saved format with the new element.
    controller->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
    QTest::qWait(200);
    std::cerr << "validate " << settingsItem->validate() << " active "
              << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
              << " focus "
              << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
              << std::endl;
    ASSERT_TRUE(settingsItem->performAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_EQ(sheet.scriptElements().size(), 8);
    EXPECT_EQ(sheet.scriptElements().at(1).value(QStringLiteral("JXScriptElementTitleKey")), QStringLiteral("Song"));
    shoot(QStringLiteral("script-settings-reopened.png"));
    sheet.closePanel(false);
    setScriptSettingsSheetsMaker(nullptr);
}
