// The page settings pane of the format editor on a display, for PDF and Final Draft output: the pane with its
// header and footer texts, and the preview of the pages' headers and footers.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatPageSettingsPane.h"
#include "platform/appkit/Popover.h"
#include "support/DisplayRun.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;

namespace {
// Writes a format for types 1 and 9, opens it in the compile sheet's format editor and goes
// through its page settings pane once for each type. The header options are set on the editor
// before the loop, so both passes show the same texts. A pass switches the type, opens the pane
// and saves pictures of the window, of the margins popover (type 1 alone) and of the page preview.
// The pictures are there to be looked at: the test checks that they were saved and compares no
// pixels.
const QString ScreensPageFormat = QStringLiteral("P-PAGES");
} // namespace

class CompileFormatPageSettingsScreens : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        // Types 1 and 9 are the two values the test later looks up in the file type pop-up.
        writeFormat(projectFormats() + QStringLiteral("/Pages.plmformat"), ScreensPageFormat, QStringLiteral("Pages"),
            types({1, 9}), {compiletest::sectionLayout(QStringLiteral("L-A"), true, true, 1, 1)});
        writeSettings(1, {{1, ScreensPageFormat}});
    }
};

TEST_F(CompileFormatPageSettingsScreens, PageSettingsAndPreviewOfPDFAndFinalDraft)
{
    REQUIRE_DISPLAY_RUN();
    PLMCompileDraftSheetController& sheet = openSheet();
    // A fatal assertion inside a helper leaves just the helper; the wrapper ends the test too,
    // before it uses an editor that never opened.
    ASSERT_NO_FATAL_FAILURE(compilesheettest::showFormatEditor(sheet, QSize(1100, 760), ScreensPageFormat, 1));
    QWidget* window = sheet.window();
    auto& editor = dynamic_cast<PLMCompileFormatEditorController&>(*sheet.formatEditorController());
    // Alternate pages get a different header, the author instead of the project title, so the two
    // kinds of page can be told apart.
    editor.setOption(PLMCompileFormatDifferentAlternatePageHeaderAndFooter, true);
    editor.setOption(PLMCompileFormatRightHeaderString, QStringLiteral("<$projecttitle>"));
    editor.setOption(PLMCompileFormatAlternateLeftHeaderString, QStringLiteral("<$author>"));
    editor.setOption(PLMCompileFormatDrawsHeaderDividers, true);
    // The options went straight to the editor and not through the pane's controls, so the pane is
    // told to load them.
    editor.pane(QStringLiteral("PAGESETTINGS"))->formatDidLoad();
    for (const auto& [type, name] : {std::pair {quint64(1), "pdf"}, std::pair {quint64(9), "fdx"}}) {
        // Setting the index from code does not emit the combo box's activated signal, so
        // changeFileType() is called by hand after it.
        editor.fileTypePopUp()->setCurrentIndex(editor.fileTypePopUp()->findData(type));
        editor.changeFileType();
        ASSERT_EQ(editor.selectedFileType(), type);
        ASSERT_TRUE(editor.selectPane(QStringLiteral("PAGESETTINGS"))) << name;
        auto& pane = dynamic_cast<PLMCompileFormatPageSettingsPane&>(*editor.pane(QStringLiteral("PAGESETTINGS")));
        QTabWidget* tabs = pane.headerAndFooterTabView();
        // The tab is found by its object name, so its position among the tabs does not matter.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->objectName() == u"TEXT")
                tabs->setCurrentIndex(i);
        }
        pane.headerAndFooterTableView()->selectRow(0);
        // The wait runs the event loop, which lets the pane be laid out and painted before it is
        // grabbed.
        QTest::qWait(150);
        EXPECT_TRUE(editor.paneTabView()->currentWidget()->isVisible());
        EXPECT_TRUE(window->grab().toImage().save(testtools::screenshotPath(
            QStringLiteral("format-page-%1-pagesettings.png").arg(QString::fromLatin1(name)))));
        // This leaves tab 0 current; the next pass picks the TEXT tab again.
        if (type == 1) {
            // The options tab with the header and footer fonts, and the margins popover.
            tabs->setCurrentIndex(0);
            QTest::qWait(100);
            EXPECT_TRUE(window->grab().toImage().save(
                testtools::screenshotPath(QStringLiteral("format-page-pdf-options.png"))));
            pane.showMarginsPopover();
            platform::Popover* margins = editor.helpPopover(QStringLiteral("margins"));
            ASSERT_TRUE(margins && margins->contentView());
            QTest::qWait(200);
            EXPECT_TRUE(margins->contentView()->isVisible());
            EXPECT_TRUE(margins->contentView()->window()->grab().toImage().save(
                testtools::screenshotPath(QStringLiteral("format-page-pdf-margins.png"))));
            margins->close();
            QTest::qWait(50);
        }
        pane.showPageLayoutPreviewPopover();
        platform::Popover* popover = editor.helpPopover(QStringLiteral("pageLayoutPreview"));
        ASSERT_TRUE(popover && popover->contentView());
        QTest::qWait(250);
        EXPECT_GE(pane.pageLayoutPreviews().size(), 1);
        EXPECT_TRUE(popover->contentView()->window()->grab().toImage().save(
            testtools::screenshotPath(QStringLiteral("format-page-%1-preview.png").arg(QString::fromLatin1(name)))));
        popover->close();
        QTest::qWait(50);
    }
}
