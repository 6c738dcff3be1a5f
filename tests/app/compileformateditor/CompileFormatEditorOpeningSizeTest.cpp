// The format editor at the size it opens at before any size is remembered: no label, pop-up or section layout
// name of what it shows is cut (each text measured against the width its control gives it). On a display of a
// desktop's size (the offscreen screen is smaller than the editor needs), under a window manager; the editor
// is left there as a picture.

#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "support/DisplayRun.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

using compilesheettest::CompileSheetTest;

namespace compileformateditoropeningsizetest {

// The room a combo box gives its text.
int comboTextRoom(const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
}

// A cell's text room: the item view's text margins on both sides.
int cellTextRoom(const QAbstractItemView& view, int width)
{
    return width - 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
}

} // namespace compileformateditoropeningsizetest

namespace cfeos = compileformateditoropeningsizetest;

class CompileFormatEditorOpeningSize : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        writeSettings(2, {});
    }
};

TEST_F(CompileFormatEditorOpeningSize, NoTextIsCutAtTheSizeTheEditorOpensAtOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget* window = sheet.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    sheet.createNewFormat();
    ASSERT_TRUE(sheet.showingFormatEditor());
    auto& editor = dynamic_cast<PLMCompileFormatEditorController&>(*sheet.formatEditorController());
    ASSERT_TRUE(editor.selectPane(QStringLiteral("SECTIONLAYOUTS")));
    QCoreApplication::processEvents();
    window->grab().save(testtools::screenshotPath(QStringLiteral("format-editor-opening-size.png")));

    // Labels on one line show their whole text.
    for (const QLabel* label : editor.view()->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    }
    // The editor's own pop-ups have room for every item they may show.
    for (const char* name : {"fileTypePopUp", "saveLocationPopUp"}) {
        const auto* combo = editor.view()->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_TRUE(combo && combo->isVisible()) << name;
        for (int index = 0; index < combo->count(); ++index) {
            const QString text = combo->itemText(index);
            SCOPED_TRACE(combo->objectName().toStdString() + ": " + text.toStdString());
            const int icon = combo->itemIcon(index).isNull() ? 0 : combo->iconSize().width() + 4;
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(text) + icon, cfeos::comboTextRoom(*combo));
        }
    }
    // The pane list and the section layouts show their names whole.
    QListWidget* panes = editor.paneListTable();
    for (int row = 0; row < panes->count(); ++row) {
        const QListWidgetItem* item = panes->item(row);
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_LE(panes->fontMetrics().horizontalAdvance(item->text()) + panes->iconSize().width() + 4,
            cfeos::cellTextRoom(*panes, panes->visualItemRect(item).width()));
    }
    QTableView* layouts = editor.sectionLayoutsPane().tableView();
    ASSERT_TRUE(layouts);
    const QAbstractItemModel* model = layouts->model();
    ASSERT_GT(model->rowCount(), 0) << "a new format has its section layouts";
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString name = model->index(row, 0).data().toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_LE(
            layouts->fontMetrics().horizontalAdvance(name), cfeos::cellTextRoom(*layouts, layouts->columnWidth(0)));
    }
    EXPECT_GE(window->width(), 675);
    EXPECT_GE(window->height(), 550);
}

TEST(CompileFormatEditorOpeningSizeDisplayRun, UnderAWindowManager)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the test runs in this run itself";
    testtools::DisplayScreen screen;
    screen.windowManager = true;
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CompileFormatEditorOpeningSize.*"),
        {QStringLiteral("format-editor-opening-size.png")}, screen));
}
