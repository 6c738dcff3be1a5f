// The compile window on a display under a window manager, as a desktop shows it: the window is where it was
// (its frame's place and size) after the format editor opens and closes, and the focused control draws a ring
// that follows the keyboard.

#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"

#include <QApplication>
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

// The share of the pixels along each side of rect (its outer two pixels, the corners left out) in the colour,
// the smallest of the four sides.
double ringedShare(const QImage& picture, const QRect& rect, const QColor& colour)
{
    const auto near = [&](int x, int y) {
        if (!picture.rect().contains(x, y))
            return false;
        const QColor pixel = picture.pixelColor(x, y);
        return std::abs(pixel.red() - colour.red()) <= 40 && std::abs(pixel.green() - colour.green()) <= 40
            && std::abs(pixel.blue() - colour.blue()) <= 40;
    };
    const auto side = [&](bool horizontal, int fixed, int inward) {
        const int from = (horizontal ? rect.left() : rect.top()) + 6;
        const int to = (horizontal ? rect.right() : rect.bottom()) - 6;
        int hits = 0;
        for (int along = from; along <= to; ++along) {
            bool hit = false;
            for (int depth = 0; depth < 2 && !hit; ++depth) {
                const int across = fixed + inward * depth;
                hit = horizontal ? near(along, across) : near(across, along);
            }
            hits += hit ? 1 : 0;
        }
        return to >= from ? double(hits) / (to - from + 1) : 0.0;
    };
    return std::min({side(true, rect.top(), 1), side(true, rect.bottom(), -1), side(false, rect.left(), 1),
        side(false, rect.right(), -1)});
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

// The control with the keyboard has a ring round it in the highlight colour, from the moment the window opens
// (the format list) and wherever the keyboard goes; the control it left has none.
TEST_F(CompileWindowOnADisplay, TheFocusedControlDrawsARingOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget& window = shownWindow(sheet);
    QListWidget* list = sheet.formatsTableView();
    QComboBox* types = sheet.fileTypePopUp();
    ASSERT_TRUE(list && types);
    ASSERT_TRUE(testtools::waitFor([&] { return QApplication::focusWidget() == list; }, 5000))
        << "the format list has the keyboard when the window opens";
    const QColor highlight = window.palette().color(QPalette::Active, QPalette::Highlight);
    const auto ringShares = [&](const char* picture) {
        QTest::qWait(100);
        const QImage shot = window.grab().toImage();
        shot.save(testtools::screenshotPath(QString::fromLatin1(picture)));
        return std::pair {cwod::ringedShare(shot, QRect(list->mapTo(&window, QPoint()), list->size()), highlight),
            cwod::ringedShare(shot, QRect(types->mapTo(&window, QPoint()), types->size()), highlight)};
    };
    const auto [listAtOpening, typesAtOpening] = ringShares("compile-window-focus-list.png");
    EXPECT_GE(listAtOpening, 0.9) << "the format list is ringed";
    EXPECT_LT(typesAtOpening, 0.5);

    types->setFocus(Qt::OtherFocusReason);
    const auto [listAfter, typesAfter] = ringShares("compile-window-focus-type.png");
    EXPECT_GE(typesAfter, 0.9) << "the type pop-up is ringed";
    EXPECT_LT(listAfter, 0.5) << "the format list's ring went with the keyboard";

    // Typed Tab moves it on as well.
    list->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_TRUE(next && next != list && next->window() == &window);
    QTest::qWait(100);
    const QImage shot = window.grab().toImage();
    EXPECT_GE(cwod::ringedShare(shot, QRect(next->mapTo(&window, QPoint()), next->size()), highlight), 0.9)
        << next->metaObject()->className() << " " << next->objectName().toStdString();
}

TEST(CompileWindowOnADisplayRun, UnderAWindowManager)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the test runs in this run itself";
    testtools::DisplayScreen screen;
    screen.windowManager = true;
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CompileWindowOnADisplay.*"),
        {QStringLiteral("compile-window-focus-list.png"), QStringLiteral("compile-window-focus-type.png")}, screen));
}
