// The Appearance pane on a real display (run under xvfb-run with QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR
// set): the pane in the light and the dark palette, and a colour chosen in it reaching an open editor.
// Skipped otherwise.
#include "PreferencesTestSupport.h"
#include "support/DisplayRun.h"

#include "app/document/PLMMainDocument.h"
#include "app/preferencespanel/PLMAppearancePane.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"
#include "app/shell/PLMAppAppearanceOverride.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXTextStorage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

using namespace preferencestest;

using AppearancePaneScreenshot = PreferencesTest;

namespace appearancepanescreenshottest {

// Waits for pending painting and then grabs the whole screen, not one window, so windows standing
// side by side appear in one picture. A missing screen ends only this helper, not the test.
void shootScreen(const QString& name)
{
    QTest::qWait(300);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->grabWindow(0).save(testtools::screenshotPath(name)));
}

// Looks in the category selected in the pane at the time of the call and gives the first match, or
// -1 if no row has the name.
int rowNamed(const PLMAppearancePane& pane, const QString& name)
{
    const auto& rows = pane.colorRowsOfSelectedCategory();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].name == name)
            return row;
    }
    return -1;
}

} // namespace appearancepanescreenshottest

using namespace appearancepanescreenshottest;

TEST_F(AppearancePaneScreenshot, ThePaneInBothPalettesAndAColourReachingAnEditor)
{
    REQUIRE_DISPLAY_RUN();
    PLMPreferencesPanelController controller;
    // Set explicitly, so that the dark half of the test does not depend on the setting's default.
    defaults().setBool(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), false);
    PLMPreferencesWindow preferences;
    preferences.window()->move(20, 20);
    preferences.window()->resize(760, 520);
    preferences.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences.window()));
    ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::AppearancePane));
    PLMAppearancePane& pane = *preferences.appearancePane();
    pane.selectCategoryWithType(PLMAppearancePane::MainEditor);
    pane.clickTab(PLMAppearancePane::ColorsTab);
    EXPECT_EQ(pane.colorsTableView()->count(), 6);
    shootScreen(QStringLiteral("appearance-pane-light.png"));

    // The program's own dark palette, as the Appearance menu installs it.
    QApplication::setPalette(PLMAppAppearanceOverride::darkPalette());
    // Gives the pane time to take in the new palette; its list then has 7 rows instead of the 6
    // counted in the light one.
    QTest::qWait(100);
    ASSERT_TRUE(PLMPreferencesPanelController::isDarkAppearance());
    EXPECT_EQ(pane.colorsTableView()->count(), 7);
    EXPECT_EQ(pane.colorsTableView()->item(1)->text(), QStringLiteral("Text"));
    shootScreen(QStringLiteral("appearance-pane-dark.png"));
    // The editor part below runs in the light palette again, with the main editor's category still
    // selected in the pane.
    setDarkAppearance(false);

    // An editor open beside the window takes the colour chosen in the pane.
    PLMTextEditorController editor;
    auto storage = std::make_shared<JXTextStorage>(
        platform::AttributedString(QStringLiteral("The editor follows the colour chosen in the preferences.\n")));
    // Joins the text to the editor through its layout manager.
    storage->addLayoutManager(editor.sharedLayoutManager());
    PLMMainDocument document;
    editor.setMainDocument_interfaceType(&document, PLMTextEditorInterfaceType::Editor);
    // The preferences window was asked to start at 20 with a height of 520 and so to end near 540;
    // the editor at 580 stands below it, and the last picture shows both.
    editor.textScrollView()->setGeometry(20, 580, 700, 160);
    editor.textScrollView()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.textScrollView()));
    // Found by name, since the number of rows differs between the palettes. The check after it
    // stops the test before -1 could be selected.
    const int row = rowNamed(pane, QStringLiteral("Editor"));
    ASSERT_GE(row, 0);
    pane.selectColorRow(row);
    const QColor chosen(250, 220, 160);
    // The colour goes to the selected row, so the row has to be selected first. The editor is not
    // touched directly: its background has to follow from the preference.
    pane.changePreferenceColor(chosen);
    QTest::qWait(100);
    EXPECT_EQ(editor.textView()->backgroundColor(), chosen);
    shootScreen(QStringLiteral("appearance-pane-editor-colour.png"));
}
