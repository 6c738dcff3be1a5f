// Return in the compile window's overview compiles wherever the keyboard is (a focused push button does not
// take it for itself), a text that uses Return keeps it, and each opening shows the overview whichever mode the
// window was closed in.

#include "CompileSheetTestSupport.h"

#include "app/compilesheet/PLMCompileMetaDataPane.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using compilesheettest::CompileSheetTest;

// Opens the sheet with a runner that merely counts, so a Return that compiles can be observed
// without writing a file.
class CompileSheetReturnKey : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        writeFormat(projectFormats() + QStringLiteral("/Layouts.plmformat"), QStringLiteral("P-LAYOUTS"),
            QStringLiteral("Layouts"), compilesheettest::types({1, 2}),
            {compiletest::sectionLayout(QStringLiteral("L1"), true, true, 0, 0)});
        writeSettings(2, {{2, QStringLiteral("P-LAYOUTS")}});
    }

    // Replaces the runner after each opening and waits until the window is active, because Qt
    // reports no focus widget for an inactive window. It uses EXPECT since a fatal assertion needs
    // a function returning void.
    PLMCompileDraftSheetController& open()
    {
        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.compileRunner = [this](PLMCompileDraftSheetController&) { ++compiles; };
        QWidget* window = sheet.window();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return sheet;
    }
    // Gives the widget the focus and makes sure it took it; a hidden or disabled target fails
    // here. The fatal assertions leave this helper only, not the calling test.
    static void focus(QWidget* target)
    {
        ASSERT_TRUE(target);
        target->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), target);
    }

    int compiles = 0;
};

TEST_F(CompileSheetReturnKey, ReturnCompilesWhereverTheFocusIsInTheOverview)
{
    struct Case {
        const char* name;
        std::function<QWidget*(PLMCompileDraftSheetController&)> target;
    };
    // Looks the widget up when the case runs, because no sheet is open yet while the table of
    // cases is built.
    const auto named = [](const char* name) {
        return [name](PLMCompileDraftSheetController& sheet) {
            return sheet.basicCompileView()->findChild<QWidget*>(QString::fromLatin1(name));
        };
    };
    const Case cases[] = {
        {"the format list", named("formatsTableView")},
        {"Assign Section Layouts...",
            [](PLMCompileDraftSheetController& sheet) -> QWidget* { return sheet.chooseLayoutsButton(); }},
        {"Cancel", named("cancelButton")},
        {"Compile", named("compileButton")},
        {"the add button", named("addFormatButton")},
        {"the type pop-up", named("fileTypePopUp")},
        {"the title field",
            [](PLMCompileDraftSheetController& sheet) -> QWidget* {
                // A field on a hidden tab cannot take the focus, so its tab has to be shown first.
                sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::MetaDataTab);
                return sheet.metaDataPane().titleTextField();
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PLMCompileDraftSheetController& sheet = open();
        ASSERT_EQ(sheet.shownModeView(), sheet.basicCompileView());
        const int before = compiles;
        focus(c.target(sheet));
        // Sent to the window and not to the widget, so the key takes Qt's normal route through
        // shortcuts and focus.
        QTest::keyClick(sheet.window()->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(compiles, before + 1);
        // Would be true if the focused Assign Section Layouts button had taken Return as a click.
        EXPECT_FALSE(sheet.showingLayoutsChooser());
        // Compiling closes the window, which is why each round opens it again.
        EXPECT_FALSE(sheet.window()->isVisible());
        // The title case leaves the metadata tab chosen; the next round should start from the
        // contents tab.
        sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::ContentsTab);
    }

    // A text that takes Return for a new line keeps it.
    PLMCompileDraftSheetController& sheet = open();
    QWidget* text = nullptr;
    // The two text classes share no editable base class, so read-only is asked for as a property
    // and the first editable one is taken.
    for (QWidget* candidate : sheet.basicCompileView()->findChildren<QWidget*>()) {
        if ((qobject_cast<QPlainTextEdit*>(candidate) || qobject_cast<QTextEdit*>(candidate))
            && !static_cast<QAbstractScrollArea*>(candidate)->property("readOnly").toBool()) {
            text = candidate;
            break;
        }
    }
    ASSERT_TRUE(text) << "the overview has an editable text";
    // Tries the tabs in turn and stops at the one that shows the text.
    for (qint64 tab = 0; tab < 6 && !text->isVisible(); ++tab)
        sheet.setSelectedOptionsTab(tab);
    ASSERT_TRUE(text->isVisible());
    focus(text);
    QTest::keyClick(sheet.window()->windowHandle(), Qt::Key_Return);
    // Still one compile for each case above: this Return added none.
    EXPECT_EQ(compiles, int(std::size(cases)));
    EXPECT_TRUE(sheet.window()->isVisible());
}

TEST_F(CompileSheetReturnKey, EachOpeningShowsTheOverview)
{
    struct Case {
        const char* name;
        std::function<void(PLMCompileDraftSheetController&)> leave;
    };
    const Case cases[] = {
        {"the layouts chooser", [](PLMCompileDraftSheetController& sheet) { sheet.showLayoutsChooser(); }},
        {"the format editor", [](PLMCompileDraftSheetController& sheet) { sheet.createNewFormat(); }},
        {"the editor opened from the chooser",
            [](PLMCompileDraftSheetController& sheet) {
                sheet.showLayoutsChooser();
                sheet.createNewFormat();
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PLMCompileDraftSheetController& sheet = open();
        c.leave(sheet);
        // Guards the case itself: if leaving the overview had failed, the check after reopening
        // would pass for nothing.
        ASSERT_NE(sheet.shownModeView(), sheet.basicCompileView());
        // Closed by the window's close box (as Escape in the chooser does).
        sheet.resetAndClose(true);
        ASSERT_FALSE(sheet.window()->isVisible());

        PLMCompileDraftSheetController& again = open();
        // The controller is reused between openings, so a mode left over from the last closing
        // could survive in it.
        EXPECT_EQ(&again, &sheet);
        EXPECT_EQ(again.shownModeView(), again.basicCompileView());
        EXPECT_FALSE(again.showingLayoutsChooser());
        EXPECT_FALSE(again.showingFormatEditor());
        EXPECT_TRUE(again.basicCompileView()->isVisible());
        // Return compiles from there.
        focus(again.formatsTableView());
        QTest::keyClick(again.window()->windowHandle(), Qt::Key_Return);
        EXPECT_FALSE(again.window()->isVisible());
    }
    // One compile per round, from the Return after reopening; leaving and closing compile nothing.
    EXPECT_EQ(compiles, int(std::size(cases)));
}
