// The e-book tables and lists preview on a display, in the web engine's view: the page drawn with the style
// sheet the chosen styles make, redrawn when the table style changes.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEbookTablesPane.h"
#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMMediaWebView.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"

#include <QComboBox>
#include <QScreen>
#include <QTest>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;

namespace {

const QString TablesFormat = QStringLiteral("P-TABLES");

// Pixels of the grey the "Gray Header" style gives table headers (#D8D8D8).
int headerGreyPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - 0xD8) <= 6 && std::abs(c.green() - 0xD8) <= 6 && std::abs(c.blue() - 0xD8) <= 6;
        }
    }
    return count;
}

} // namespace

class CompileFormatTablesPreviewScreens : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        // The tests run as root in CI, where the engine's sandbox cannot start.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        PLMCompileFormatEditorController::install();
        writeFormat(projectFormats() + QStringLiteral("/Tables.plmformat"), TablesFormat, QStringLiteral("Tables"),
            types({2, 11}), {compiletest::sectionLayout(QStringLiteral("L-A"), true, true, 1, 1)});
        writeSettings(11, {{11, TablesFormat}});
    }
    void TearDown() override
    {
        PLMMediaController::setWebViewMaker({});
        CompileSheetTest::TearDown();
    }
};

TEST_F(CompileFormatTablesPreviewScreens, ThePreviewIsTheWebEnginesViewDrawnWithTheStyleSheet)
{
    REQUIRE_DISPLAY_RUN();
    if (!PLMMediaController::installWebEngineView())
        SKIP_OR_FAIL_IN_CI() << "built without the web engine (qt6-webengine-dev)";
    PLMCompileDraftSheetController& sheet = openSheet();
    ASSERT_NO_FATAL_FAILURE(compilesheettest::showFormatEditor(sheet, QSize(1100, 760), TablesFormat, 11));
    QWidget* window = sheet.window();
    auto& editor = dynamic_cast<PLMCompileFormatEditorController&>(*sheet.formatEditorController());
    editor.setSelectedFileType(11);
    ASSERT_TRUE(editor.selectPane(QStringLiteral("EBOOKTABLES")));
    auto& pane = dynamic_cast<PLMCompileFormatEbookTablesPane&>(*editor.pane(QStringLiteral("EBOOKTABLES")));
    auto* view = dynamic_cast<PLMMediaWebView*>(pane.ebookTableAndListWebView());
    ASSERT_TRUE(view) << "the preview is not the web engine's view";

    // The header row of three cells in the grey is thousands of pixels; other greys (text edges, lines) are few.
    constexpr int headerRow = 2000;
    int baseline = 0;
    const auto shownAfterLoad = [&](qint64 tableStyle) {
        bool finished = false;
        view->didFinishLoad = [&finished] { finished = true; };
        auto* popUp = static_cast<QComboBox*>(pane.control(PLMCompileFormatEBookTableCSSStyle));
        popUp->setCurrentIndex(popUp->findData(tableStyle));
        Q_EMIT popUp->activated(popUp->currentIndex());
        EXPECT_TRUE(testtools::waitFor([&finished] { return finished; }, 30000)) << tableStyle;
        view->didFinishLoad = nullptr;
        QImage shot;
        // The engine draws a moment after the load ends.
        testtools::waitFor(
            [&] {
                // The engine's frames reach the screen, not the widget's own painting.
                QWidget* shown = view->widget();
                const QPoint at = shown->mapTo(window, QPoint(0, 0));
                shot = window->screen()
                           ->grabWindow(window->winId(), at.x(), at.y(), shown->width(), shown->height())
                           .toImage();
                return tableStyle == 0 ? !shot.isNull() : headerGreyPixels(shot) > baseline + headerRow;
            },
            10000);
        return shot;
    };
    const QImage basic = shownAfterLoad(0);
    // The engine has drawn the page once it shows more than the empty view.
    QTest::qWait(500);
    baseline = headerGreyPixels(basic);
    const QImage grey = shownAfterLoad(1);
    grey.save(testtools::screenshotPath(QStringLiteral("format-tables-preview.png")));
    EXPECT_EQ(view->url(), QUrl::fromLocalFile(*pane.ebookTablePreviewTempFolder() + QStringLiteral("/Preview.html")));
    // The header row takes the style sheet's grey only with that style.
    EXPECT_GT(headerGreyPixels(grey), baseline + headerRow) << baseline;
}
