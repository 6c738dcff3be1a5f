// The format editor's separators pane on the fixture novel: the arrow keys between its two tables, the
// settings tab each table shows, the selection it shares with the layouts tab, tool tips and the type-dependent
// page-break item and font option.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "app/compileformateditor/PLMCompileFormatSeparatorsPane.h"
#include "app/compileformateditor/PLMSeparatorsTableView.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;
using compiletest::ChapterType;
using compiletest::SceneType;

namespace {

const QString SeparatorsFormat = QStringLiteral("P-SEPARATORS");

} // namespace

class CompileFormatSeparators : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        QVariantMap own = compiletest::sectionLayout(QStringLiteral("L-A"), true, true, 3, 2);
        own.insert(PLMSeparatorUseDefaultSettings, false);
        writeFormat(projectFormats() + QStringLiteral("/Separators.plmformat"), SeparatorsFormat,
            QStringLiteral("Separators"), types({2, 7, 11}),
            {own, compiletest::sectionLayout(QStringLiteral("L-B"), true, true, 1, 1),
                compiletest::sectionLayout(QStringLiteral("L-C"), false, true, 1, 1)});
        const QVariantList map {QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, ChapterType},
                                    {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("L-A")}},
            QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, SceneType},
                {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("AS-IS")}}};
        writeSettings(
            2, {{2, SeparatorsFormat}}, {{SeparatorsFormat, QVariantMap {{PLMFormatSettingsSectionLayoutsMap, map}}}});
    }
    void TearDown() override
    {
        platform::setBeepHandler(nullptr);
        CompileSheetTest::TearDown();
    }

    PLMCompileFormatEditorController& editor()
    {
        return compilesheettest::formatEditorOn(openSheet(), SeparatorsFormat, 2);
    }
    // The pane shown in an active window, so that the tables can take the focus.
    PLMCompileFormatSeparatorsPane& shownPane()
    {
        PLMCompileFormatEditorController& shown = editor();
        QWidget* window = shown.view()->window();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_TRUE(shown.selectPane(QStringLiteral("SEPARATORS")));
        return dynamic_cast<PLMCompileFormatSeparatorsPane&>(*shown.pane(QStringLiteral("SEPARATORS")));
    }
    static void settle() { QTest::qWait(20); }
};

TEST_F(CompileFormatSeparators, ArrowKeysMoveTheFocusBetweenTheTablesAndPickTheSettingsTab)
{
    PLMCompileFormatSeparatorsPane& pane = shownPane();
    PLMSeparatorsTableView* defaults = pane.defaultSeparatorsTableView();
    PLMSeparatorsTableView* layouts = pane.sectionSeparatorsTableView();
    ASSERT_TRUE(defaults && layouts);
    EXPECT_EQ(defaults->item(0, 0)->text(), QStringLiteral("Folders"));
    EXPECT_EQ(defaults->item(1, 0)->text(), QStringLiteral("Text Files"));
    // The layout selected in the layouts tab (the first, on loading) shows here with its settings.
    EXPECT_EQ(layouts->firstSelectedRow(), 0);
    EXPECT_EQ(defaults->firstSelectedRow(), -1);
    EXPECT_EQ(pane.separatorsTabView()->currentIndex(), 1);

    // Focusing the default table selects its first row and shows the default settings.
    defaults->setFocus();
    settle();
    EXPECT_EQ(defaults->firstSelectedRow(), 0);
    EXPECT_EQ(layouts->firstSelectedRow(), -1);
    EXPECT_EQ(pane.separatorsTabView()->currentIndex(), 0);
    QTest::keyClick(defaults, Qt::Key_Down);
    EXPECT_EQ(defaults->firstSelectedRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), defaults);
    // From the last default row into the first layout, and back.
    QTest::keyClick(defaults, Qt::Key_Down);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), layouts);
    EXPECT_EQ(layouts->firstSelectedRow(), 0);
    EXPECT_EQ(defaults->firstSelectedRow(), -1);
    EXPECT_EQ(pane.separatorsTabView()->currentIndex(), 1);
    EXPECT_EQ(editor().sectionLayoutsPane().selectedSectionLayoutRow(), 0);
    QTest::keyClick(layouts, Qt::Key_Up);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), defaults);
    EXPECT_EQ(defaults->firstSelectedRow(), 1);
    EXPECT_EQ(layouts->firstSelectedRow(), -1);
    EXPECT_EQ(pane.separatorsTabView()->currentIndex(), 0);
    // The default table took the focus: the shared layout row is given up.
    EXPECT_EQ(editor().sectionLayoutsPane().selectedSectionLayoutRow(), -1);
    // Up from the first default row stays in the table (no table above).
    QTest::keyClick(defaults, Qt::Key_Up);
    QTest::keyClick(defaults, Qt::Key_Up);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), defaults);
    EXPECT_EQ(defaults->firstSelectedRow(), 0);
}

TEST_F(CompileFormatSeparators, WithoutLayoutsTheEmptyTableTakesNoFocus)
{
    PLMCompileFormatSeparatorsPane& pane = shownPane();
    PLMSeparatorsTableView* defaults = pane.defaultSeparatorsTableView();
    PLMSeparatorsTableView* layouts = pane.sectionSeparatorsTableView();
    layouts->setFocus();
    settle();
    layouts->selectRowAlone(0);
    layouts->selectionModel()->select(
        layouts->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    layouts->selectionModel()->select(
        layouts->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    pane.deleteSectionLayoutForSeparators();
    settle();
    EXPECT_EQ(layouts->rowCount(), 0);
    EXPECT_TRUE(editor().formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList().isEmpty());
    // The focus went to the default table with a row selected, on the default settings.
    EXPECT_EQ(QApplication::focusWidget(), defaults);
    EXPECT_EQ(defaults->firstSelectedRow(), 0);
    EXPECT_EQ(pane.separatorsTabView()->currentIndex(), 0);
    EXPECT_FALSE(layouts->acceptsFirstResponder());
    EXPECT_EQ(layouts->focusPolicy(), Qt::NoFocus);

    QTest::keyClick(defaults, Qt::Key_Down);
    QTest::keyClick(defaults, Qt::Key_Down);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), defaults);
    EXPECT_EQ(defaults->firstSelectedRow(), 1);
    QTest::mouseClick(layouts->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), defaults);
    // A deletion with nothing left to delete beeps.
    int beeps = 0;
    platform::setBeepHandler([&beeps] { ++beeps; });
    pane.deleteSectionLayoutForSeparators();
    EXPECT_EQ(beeps, 1);
}

TEST_F(CompileFormatSeparators, TheLayoutSelectionIsSharedWithTheLayoutsTab)
{
    PLMCompileFormatEditorController& shown = editor();
    ASSERT_TRUE(shown.selectPane(QStringLiteral("SECTIONLAYOUTS")));
    shown.sectionLayoutsPane().selectRows({2});
    auto& pane = dynamic_cast<PLMCompileFormatSeparatorsPane&>(*shown.pane(QStringLiteral("SEPARATORS")));
    ASSERT_TRUE(shown.selectPane(QStringLiteral("SEPARATORS")));
    EXPECT_EQ(pane.sectionSeparatorsTableView()->firstSelectedRow(), 2);
    EXPECT_EQ(pane.defaultSeparatorsTableView()->firstSelectedRow(), -1);
    EXPECT_EQ(pane.separatorsTabView()->currentIndex(), 1);

    // A layout added here uses the default separators even when copied from one with its own, and is listed in
    // the layouts tab once it is shown again.
    pane.sectionSeparatorsTableView()->selectRowAlone(0);
    pane.insertSectionLayoutForSeparators();
    const QVariantList layouts = shown.formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList();
    ASSERT_EQ(layouts.size(), 4);
    EXPECT_EQ(layouts.at(1).toMap().value(PLMSectionLayoutName).toString(), QStringLiteral("New Layout"));
    EXPECT_TRUE(layouts.at(1).toMap().value(PLMSeparatorUseDefaultSettings).toBool());
    EXPECT_FALSE(layouts.at(0).toMap().value(PLMSeparatorUseDefaultSettings).toBool());
    EXPECT_EQ(pane.sectionSeparatorsTableView()->firstSelectedRow(), 1);
    ASSERT_TRUE(shown.selectPane(QStringLiteral("SECTIONLAYOUTS")));
    EXPECT_EQ(shown.sectionLayoutsPane().tableView()->model()->rowCount(), 4);
    EXPECT_EQ(shown.sectionLayoutsPane().selectedRow(), 1);

    // A layout's own separators are edited in the layout tab and land in the layout.
    ASSERT_TRUE(shown.selectPane(QStringLiteral("SEPARATORS")));
    pane.sectionSeparatorsTableView()->selectRowAlone(0);
    QComboBox* between = pane.separatorTypePopUp(PLMCompileFormatSeparatorsPane::SectionLayoutSettingsTab, 1);
    ASSERT_TRUE(between);
    EXPECT_EQ(between->currentData().toLongLong(), 2);
    between->setCurrentIndex(between->findData(qint64(0)));
    Q_EMIT between->activated(between->currentIndex());
    EXPECT_EQ(shown.formatCompileOptions()
                  .value(PLMCompileFormatSectionLayouts)
                  .toList()
                  .at(0)
                  .toMap()
                  .value(PLMSeparatorBetweenSectionsType)
                  .toLongLong(),
        0);
    // The default rows edit the format's two default dictionaries.
    pane.defaultSeparatorsTableView()->selectRowAlone(1);
    QComboBox* before = pane.separatorTypePopUp(PLMCompileFormatSeparatorsPane::DefaultSettingsTab, 0);
    before->setCurrentIndex(before->findData(qint64(3)));
    Q_EMIT before->activated(before->currentIndex());
    EXPECT_EQ(shown.formatCompileOptions()
                  .value(PLMCompileFormatTextDefaultSeparatorSettings)
                  .toMap()
                  .value(PLMSeparatorBeforeSectionType)
                  .toLongLong(),
        3);
}

TEST_F(CompileFormatSeparators, ToolTipsPageBreakTitleAndFontOptionFollowTheFormatAndType)
{
    PLMCompileFormatEditorController& shown = editor();
    ASSERT_TRUE(shown.selectPane(QStringLiteral("SEPARATORS")));
    auto& pane = dynamic_cast<PLMCompileFormatSeparatorsPane&>(*shown.pane(QStringLiteral("SEPARATORS")));
    PLMSeparatorsTableView* layouts = pane.sectionSeparatorsTableView();
    ASSERT_EQ(layouts->rowCount(), 3);
    EXPECT_TRUE(layouts->item(0, 0)->toolTip().startsWith(QStringLiteral("Assigned to: ")))
        << layouts->item(0, 0)->toolTip().toStdString();
    EXPECT_EQ(layouts->item(1, 0)->toolTip(), QStringLiteral("Unused"));
    EXPECT_EQ(layouts->item(2, 0)->toolTip(), QStringLiteral("Unused"));

    struct Case {
        quint64 type;
        const char* pageBreakTitle;
        bool fontView;
    };
    for (const Case& each : {Case {2, "Page break", true}, Case {11, "Section break", false},
             Case {7, "Page break", false}, Case {0, "Page break", true}}) {
        shown.setSelectedFileType(each.type);
        ASSERT_TRUE(shown.selectPane(QStringLiteral("SEPARATORS")));
        for (auto tab : {PLMCompileFormatSeparatorsPane::DefaultSettingsTab,
                 PLMCompileFormatSeparatorsPane::SectionLayoutSettingsTab}) {
            for (int which = 0; which < 3; ++which) {
                QComboBox* popUp = pane.separatorTypePopUp(tab, which);
                EXPECT_EQ(popUp->itemText(popUp->findData(qint64(3))), QString::fromLatin1(each.pageBreakTitle))
                    << each.type;
            }
        }
        EXPECT_EQ(pane.separatorsFontChoosingView()->isVisibleTo(pane.separatorsFontChoosingView()->parentWidget()),
            each.fontView)
            << each.type;
    }
}

namespace {

// The end of a drag of rows on the table at the upper part of a row (the rows go before it), as the table's
// drop handling gets it (a real drag needs the window system's drag loop); answers whether it was taken.
bool dropRows(PLMRowDraggingTableWidget& table, QMimeData* data, int onRow)
{
    const QRect rect = table.visualRect(table.model()->index(onRow, 0));
    return table.acceptRowDrop(data, &table, QPoint(rect.center().x(), rect.top() + 1));
}

} // namespace

TEST_F(CompileFormatSeparators, LayoutRowsDragIntoANewOrderThatTheLayoutsPaneShares)
{
    PLMCompileFormatSeparatorsPane& pane = shownPane();
    PLMSeparatorsTableView* table = pane.sectionSeparatorsTableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->internalDragType(),
        QStringLiteral("com.quorvane.plumener.compile.pboard.section-separators-internal-drag"));
    EXPECT_TRUE(table->dragEnabled());
    const auto names = [&] {
        QStringList list;
        for (const QVariant& each : editor().sectionLayoutsPane().sectionLayouts())
            list << each.toMap().value(PLMSectionLayoutIdentifier).toString();
        return list;
    };
    ASSERT_EQ(names(), (QStringList {QStringLiteral("L-A"), QStringLiteral("L-B"), QStringLiteral("L-C")}));

    // The last row dragged onto the first goes above it, stays selected and the table shows the new order.
    std::unique_ptr<QMimeData> data(table->mimeDataForRows({2}));
    ASSERT_TRUE(data);
    EXPECT_TRUE(dropRows(*table, data.get(), 0));
    EXPECT_EQ(names(), (QStringList {QStringLiteral("L-C"), QStringLiteral("L-A"), QStringLiteral("L-B")}));
    EXPECT_EQ(table->firstSelectedRow(), 0);
    EXPECT_EQ(table->lastSelectedRow(), 0);
    EXPECT_EQ(table->item(0, 0)->text(),
        editor().sectionLayoutsPane().sectionLayouts().at(0).toMap().value(PLMSectionLayoutName).toString());

    // Rows of the same type from anywhere else (another table, another program) are refused.
    QMimeData foreign;
    foreign.setData(table->internalDragType(), PLMRowDraggingTableWidget::rowsPayload({0}));
    EXPECT_FALSE(dropRows(*table, &foreign, 2));
    EXPECT_EQ(names(), (QStringList {QStringLiteral("L-C"), QStringLiteral("L-A"), QStringLiteral("L-B")}));
}
