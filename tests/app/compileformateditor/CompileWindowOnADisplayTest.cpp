// The compile window on a display under a window manager, as a desktop shows it: the window is where it was
// (its frame's place and size) after the format editor opens and closes, and the focused control draws a ring
// that follows the keyboard.

#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using compilesheettest::CompileSheetTest;

namespace compilewindowonadisplaytest {

const QString ProjectFormat = QStringLiteral("P-NOVEL");

std::string text(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString();
}

// Waits until the window manager has done with the window: its frame unchanged for a while.
void waitForSettledFrame(const QWidget& window)
{
    QRect last = window.frameGeometry();
    QElapsedTimer still;
    still.start();
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < 5000 && still.elapsed() < 400) {
        QTest::qWait(25);
        if (window.frameGeometry() != last) {
            last = window.frameGeometry();
            still.restart();
        }
    }
}

} // namespace compilewindowonadisplaytest

namespace cwod = compilewindowonadisplaytest;

class CompileWindowOnADisplay : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        writeFormat(projectFormats() + QStringLiteral("/Novel.plmformat"), cwod::ProjectFormat, QStringLiteral("Novel"),
            compilesheettest::types({1, 2, 4, 7}));
        writeSettings(2, {{2, cwod::ProjectFormat}});
    }

    QWidget& shownWindow(PLMCompileDraftSheetController& sheet)
    {
        QWidget* window = sheet.window();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        cwod::waitForSettledFrame(*window);
        return *window;
    }
};

TEST_F(CompileWindowOnADisplay, TheWindowIsWhereItWasAfterTheFormatEditorClosesOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    ASSERT_FALSE(testtools::displayRunWindowManager().isEmpty()) << "the window manager decorates the window";
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget& window = shownWindow(sheet);
    const std::function<void()> editAndEscape = [&] {
        sheet.selectFormatWithIdentifier_fileType(cwod::ProjectFormat, 2);
        sheet.editFormat();
        ASSERT_TRUE(sheet.showingFormatEditor());
        cwod::waitForSettledFrame(window);
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    };
    const std::function<void()> newAndCancel = [&] {
        sheet.createNewFormat();
        ASSERT_TRUE(sheet.showingFormatEditor());
        cwod::waitForSettledFrame(window);
        auto& editor = dynamic_cast<PLMCompileFormatEditorController&>(*sheet.formatEditorController());
        ASSERT_TRUE(editor.cancelButton());
        editor.cancelButton()->click();
    };
    // Where the writer left the window (its frame's top left) and at what size; empty: where it opened. The
    // editor is wider than a narrow window, so that near the screen's left edge the edge pushes it aside.
    const struct {
        const char* name;
        QPoint place;
        QSize size;
    } starts[] = {
        {"where it opened", {}, {}},
        {"narrow, near the left edge", {40, 90}, {830, 500}},
        {"narrow, in the middle", {200, 120}, {830, 500}},
        {"wide, in the middle", {60, 60}, {1150, 700}},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        if (!start.size.isEmpty())
            window.resize(start.size);
        if (!start.place.isNull())
            window.move(start.place);
        cwod::waitForSettledFrame(window);
        const QRect frame = window.frameGeometry();
        const QRect content = window.geometry();
        ASSERT_NE(frame, content) << "the window manager's frame is round the window";
        for (const auto& openAndClose : {editAndEscape, newAndCancel, editAndEscape}) {
            openAndClose();
            ASSERT_FALSE(sheet.showingFormatEditor());
            cwod::waitForSettledFrame(window);
            EXPECT_EQ(cwod::text(window.frameGeometry()), cwod::text(frame));
            EXPECT_EQ(cwod::text(window.geometry()), cwod::text(content));
        }
    }
}

TEST(CompileWindowOnADisplayRun, UnderAWindowManager)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the test runs in this run itself";
    testtools::DisplayScreen screen;
    screen.windowManager = true;
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CompileWindowOnADisplay.*"), {}, screen));
}
