// The statistics area on a real project: the draft's size the targets panel defines, the project commands
// that open the sheets, the statistics sheet's as-compiled counts against the compile engine's, the history
// sheet's rows from the project's records, the panel's controls changing the project's own targets, and the
// panel's settings through a save and a reopening.

#include "DocumentTestSupport.h"

#include "app/commands/PLMProjectCommandIds.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "app/projectfiles/PLMWritingHistory.h"
#include "app/statisticssheets/PLMProjectStatisticsSheetController.h"
#include "app/statisticssheets/PLMProjectTargetsPanelController.h"
#include "app/statisticssheets/PLMStatisticsWindows.h"
#include "app/statisticssheets/PLMWritingHistorySheetController.h"
#include "platform/appkit/MenuItem.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

// Exercises the statistics windows of an opened project through the same ports and commands the
// document offers. The fixture installs the maker of these windows, lets the base class open the
// project, and reaches the concrete windows object through the document's port. Tests then change
// the project through its ports, its history records or a panel's controls, and compare what the
// sheets, the compile engine or a second document read from disk report. The maker is shared
// beyond a single test, so it is installed before the base set-up and cleared after the base
// tear-down.
class StatisticsWindows : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        // Goes before the base set-up, so that the maker is already in place while the project's
        // document is being opened.
        PLMStatisticsWindows::install();
        OpenedProjectTest::SetUp();
    }
    void TearDown() override
    {
        OpenedProjectTest::TearDown();
        // Cleared after the base tear-down, so the maker stays available while the document is
        // taken down and does not carry over into tests of other fixtures.
        installStatisticsWindowsMaker({});
    }
    // Depends on the maker installed in SetUp: the port hands back the interface, and the cast to
    // the concrete class gives null for any other implementation, which the dereference does not
    // allow.
    PLMStatisticsWindows& windows()
    {
        return *dynamic_cast<PLMStatisticsWindows*>(PLMProjectObjectsPort::of(*document).statisticsWindows());
    }
};

TEST_F(StatisticsWindows, TheDraftSizeAndTheCommands)
{
    // The draft's included texts: "It was a dark and stormy night." and "Morning came."
    qint64 words = 0;
    qint64 characters = 0;
    PLMProjectObjectsPort::of(*document).statisticsWindows()->getCurrentCompiledDraftWordCount_characterCount(
        &words, &characters);
    // Seven words in the first text and two in the second. The characters are 31 + 13 = 44, so a
    // separator between the texts is not counted.
    EXPECT_EQ(words, 9);
    EXPECT_EQ(characters, 44);
    // With this setting off, a text left out of the export still counts, so the total stays at 9.
    // Switching it on drops the two words of "Morning came." and leaves 7. The setting is changed
    // before the text is excluded, so the two effects are seen apart.
    PLMProjectTargetsPort::of(*document).setDraftTargetOnlyCountsExportable(false);
    item(project->untitled)->setIncludeInExport(false);
    windows().getCurrentCompiledDraftWordCount_characterCount(&words, nullptr);
    EXPECT_EQ(words, 9);
    PLMProjectTargetsPort::of(*document).setDraftTargetOnlyCountsExportable(true);
    windows().getCurrentCompiledDraftWordCount_characterCount(&words, nullptr);
    EXPECT_EQ(words, 7);

    // A disabled command would make the runs below meaningless, so the enabled state is checked
    // first; the action's name in the message tells which one failed.
    for (const platform::CommandId& action :
        {plmcommand::orderFrontProjectStatisticsSheet, plmcommand::orderFrontWritingHistorySheet,
            plmcommand::orderFrontProjectTargetsPanel, platform::CommandId {u"toggleProjectTargets"}}) {
        platform::MenuItemState state;
        EXPECT_TRUE(document->commandEnabled(action, state)) << action.name().toStdString();
    }
    EXPECT_FALSE(document->projectTargetsPanelIsVisible());
    document->runCommand(plmcommand::orderFrontProjectTargetsPanel, nullptr);
    EXPECT_TRUE(document->projectTargetsPanelIsVisible());
    // The panel is visible at this point, so the toggle has to hide it. Run on a hidden panel, it
    // would not test this direction.
    document->runCommand(platform::CommandId {u"toggleProjectTargets"}, nullptr);
    EXPECT_FALSE(document->projectTargetsPanelIsVisible());
    document->runCommand(plmcommand::orderFrontWritingHistorySheet, nullptr);
    EXPECT_TRUE(windows().writingHistorySheet().window()->isVisible());
    windows().writingHistorySheet().closeSheet();
}

TEST_F(StatisticsWindows, AsCompiledCountsAreTheCompileEnginesAndFastCountsTheTexts)
{
    PLMProjectStatisticsSheetController& sheet = windows().statisticsSheet();
    // The mode is set first and the reload follows, because the figures read below are those of
    // the latest reload.
    sheet.setCountsFast(true);
    sheet.reloadStatistics();
    EXPECT_EQ(sheet.draftTotals().figures.words, 9);
    // The chapter folder counts as a document without words.
    EXPECT_EQ(sheet.draftTotals().documents, 3);
    // The longest text has 7 words and the shortest 2. The folder is among the 3 documents, yet
    // its zero words do not become the shortest figure.
    EXPECT_EQ(sheet.draftTotals().longestDocument, 7);
    EXPECT_EQ(sheet.draftTotals().shortestDocument, 2);
    // The leading line break fits the folder's empty text coming first: three texts joined by two
    // breaks.
    EXPECT_EQ(sheet.compiledText(), QStringLiteral("\nIt was a dark and stormy night.\nMorning came."));

    sheet.setCountsFast(false);
    sheet.reloadStatistics();
    // The expected values come from the document's own compile helper and not from fixed numbers,
    // so the test holds the sheet to the engine even if the compile settings of the sample project
    // change.
    PLMCompileDraftHelper& compile = document->compileDraftHelper();
    const PLMBinderDocumentList items
        = compile.compilableBinderDocumentsInCompileGroup(document->binderController()->draftFolder());
    // The compile runs before the helper's count fields are read below, so text and counts
    // describe the same items, without footnotes.
    const QString compiled
        = compile.compiledAttributedStringForStatisticsFromBinderDocuments_includeFootnotes(items, false).string();
    EXPECT_EQ(sheet.compiledText(), compiled);
    EXPECT_EQ(sheet.draftTotals().figures.words, qint64(compile.compiledWordCount));
    EXPECT_EQ(sheet.draftTotals().figures.characters, qint64(compile.compiledCharacterCount));
    EXPECT_EQ(sheet.draftTotals().figures.paragraphs, qint64(compile.compiledParagraphCount));
    EXPECT_EQ(sheet.draftTotals().figures.sentences, qint64(compile.compiledSentenceCount));
    // Page breaks depend on fonts and paper, so a lower bound is checked instead of an exact
    // number.
    EXPECT_GE(sheet.draftPrintedPages(), 1);
}

TEST_F(StatisticsWindows, TheHistorySheetShowsTheProjectsDays)
{
    // A single day in the month makes the expected month figure plain: the 120 words of 1 March
    // 2024.
    document->mergeWritingHistoryWithWritingHistory({QVariantMap {
        {PLMWritingHistoryDateKey, QDate(2024, 3, 1).startOfDay()}, {PLMWritingHistoryDraftWordCountKey, 120}}});
    PLMWritingHistorySheetController& sheet = windows().writingHistorySheet();
    sheet.prepareForSheet();
    const QList<QVariantMap> rows = sheet.shownRows();
    // At least a month row and a day row have to be there. The assertion stops the test early if
    // the record did not arrive.
    ASSERT_GE(rows.size(), 2);
    EXPECT_TRUE(sheet.exportButton()->isEnabled());
    // Stays 0 if no row for March 2024 is found, so a missing month row fails the comparison with
    // 120 as well.
    qint64 march = 0;
    for (const QVariantMap& row : rows)
        if (row.value(QStringLiteral("isMonth")).toBool()
            && row.value(QStringLiteral("startOfMonth")).toDate() == QDate(2024, 3, 1))
            march = row.value(QStringLiteral("draft")).toLongLong();
    EXPECT_EQ(march, 120);
}

// At its opening size the history sheet shows every column's title and cells whole, measured against the
// columns' widths, in each calendar, and no horizontal scroll bar.
TEST_F(StatisticsWindows, TheHistorySheetOpensWideEnoughForItsColumns)
{
    // Large figures make the cells wide: the draft count grows to 123456 * 12 = 1481472 on the
    // last day, and the draft totals have seven digits.
    QVariantList days;
    for (int day = 1; day <= 12; ++day)
        days << QVariantMap {{PLMWritingHistoryDateKey, QDate(2024, 9, day).startOfDay()},
            {PLMWritingHistoryDraftWordCountKey, 123456 * day}, {PLMWritingHistoryOtherWordCountKey, 98765},
            {PLMWritingHistoryDraftTotalWordsKey, 1234567 + day}, {PLMWritingHistorySessionTargetKey, 25000},
            {PLMWritingHistorySessionTargetTypeKey, 0}};
    document->mergeWritingHistoryWithWritingHistory(days);
    PLMWritingHistorySheetController& sheet = windows().writingHistorySheet();
    sheet.orderFront();
    QTableView* table = sheet.tableView();
    ASSERT_TRUE(table);
    // Column and viewport widths are meaningful once the window is really shown and laid out, so
    // the measuring waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.window()));
    for (const qint64 calendar : {qint64(0), qint64(1), qint64(2)}) {
        SCOPED_TRACE(::testing::Message() << "calendar " << calendar);
        sheet.updateHistoryTypeWithCharacters_calendarType(false, calendar);
        // Lets pending layout work and resize events run before the widths for this calendar are
        // measured.
        QCoreApplication::processEvents();
        const QAbstractItemModel* model = table->model();
        // Without rows the cell loop would pass without having measured anything.
        ASSERT_GT(model->rowCount(), 0);
        const QHeaderView* header = table->horizontalHeader();
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << title.toStdString() << " is cut";
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, column);
                // The delegate is asked for the size the cell would need when drawn. The cell's
                // own font goes first and the table's is the fallback, since a heavier font needs
                // more room.
                QStyleOptionViewItem option;
                option.initFrom(table);
                const QVariant font = index.data(Qt::FontRole);
                option.font = font.isValid() ? font.value<QFont>() : table->font();
                option.features |= QStyleOptionViewItem::HasDisplay;
                EXPECT_LE(table->itemDelegate()->sizeHint(option, index).width(), header->sectionSize(column))
                    << index.data().toString().toStdString() << " in " << title.toStdString() << " is cut";
            }
        }
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
        // The columns together must fit the viewport. This also catches an overflow that a scroll
        // bar policy would keep out of sight.
        EXPECT_LE(header->length(), table->viewport()->width());
    }
    sheet.closeSheet();
}

// Sets the targets through the port, saves, and reads them back with a second document object, so
// the values compared have passed through the project's files.
TEST_F(StatisticsWindows, PanelSettingsSurviveASaveAndReopening)
{
    const QDateTime deadline(QDate(2031, 6, 1), QTime(0, 0));
    PLMProjectTargetsPort& targets = PLMProjectTargetsPort::of(*document);
    targets.setDraftTarget(80000);
    targets.setDraftTargetType(1);
    targets.setSessionTarget(1200);
    targets.setSessionTargetType(1);
    targets.setDraftTargetOnlyCountsExportable(false);
    targets.setDraftTargetCountsCurrentCompileGroup(true);
    targets.setHasDraftTargetDeadline(true);
    targets.setDraftTargetDeadlineDate(deadline);
    targets.setDraftTargetShowsOverrun(true);
    targets.setDraftTargetOverrunAllowance(500);
    targets.setAllowsNegativesInSessionTargets(false);
    targets.setSessionCountResetType(2);
    targets.setSessionCountResetTime(JXMakeTime(5, 45, 0));
    targets.setAutomaticallyCalculatesSessionTargetFromDeadline(true);
    targets.setAutomaticSessionTargetWritingDays(platform::IndexSet {2, 4, 6});
    targets.setSessionTargetAllowsWritingOnDeadlineDate(true);
    targets.setProjectTargetsShowUserNotifications(true);
    targets.setSessionTargetsIncludeAll(true);
    // Saving must succeed before the close; otherwise the comparisons below would look at an older
    // state on disk.
    ASSERT_TRUE(document->saveDocument(nullptr));
    document->close();

    auto reopened = std::make_shared<PLMMainDocument>();
    ASSERT_TRUE(reopened->readFromURL(QUrl::fromLocalFile(project->builder.path), PLMProjectDocumentType, nullptr));
    reopened->makeWindowControllers();
    // A reference into the reopened document's settings, so the checks come before that document
    // is closed.
    const PLMProjectTargetSettings& s = PLMProjectTargetValuesPort::of(*reopened).projectTargetSettings();
    EXPECT_EQ(s.draftTarget, 80000);
    EXPECT_EQ(s.draftTargetType, 1);
    EXPECT_EQ(s.sessionTarget, 1200);
    EXPECT_EQ(s.sessionTargetType, 1);
    EXPECT_FALSE(s.draftTargetOnlyCountsExportable);
    EXPECT_TRUE(s.draftTargetCountsCurrentCompileGroup);
    EXPECT_TRUE(s.hasDraftTargetDeadline);
    // The day alone is compared; the time of day within the deadline is not part of this check.
    EXPECT_EQ(s.draftTargetDeadlineDate.date(), deadline.date());
    EXPECT_TRUE(s.draftTargetShowsOverrun);
    EXPECT_EQ(s.draftTargetOverrunAllowance, 500);
    EXPECT_FALSE(s.allowsNegativesInSessionTargets);
    EXPECT_EQ(s.sessionCountResetType, 2u);
    EXPECT_EQ(s.sessionCountResetTime, JXMakeTime(5, 45, 0));
    EXPECT_TRUE(s.automaticallyCalculatesSessionTargetFromDeadline);
    // The set of writing days may be absent, and the next line dereferences it, so the test has to
    // stop here if it is.
    ASSERT_TRUE(s.automaticSessionTargetWritingDays);
    EXPECT_EQ(s.automaticSessionTargetWritingDays->toList(), (QList<qsizetype> {2, 4, 6}));
    EXPECT_TRUE(s.sessionTargetAllowsWritingOnDeadlineDate);
    EXPECT_TRUE(s.projectTargetsShowUserNotifications);
    EXPECT_TRUE(s.sessionTargetsIncludeAll);
    reopened->close();
}

TEST_F(StatisticsWindows, ThePanelsControlsChangeTheProjectsOwnTargets)
{
    PLMProjectTargetsPanelController& panel = windows().targetsPanel();
    panel.attach();
    panel.showWindow();
    // Reset after the panel is shown, so that the changed state checked at the end stems from the
    // edits below and not from attaching or opening the panel.
    document->setHasChanges(false);

    panel.draftTargetTextField()->setText(QStringLiteral("5000"));
    // Setting the text from code does not make a line edit emit this signal, which normally
    // follows Return or a loss of focus, so the test emits it by hand.
    Q_EMIT panel.draftTargetTextField()->editingFinished();
    // The box is set to the opposite of the stored value, because setting a check box to the state
    // it already has emits no toggle signal and would change nothing.
    panel.showGrowlNotificationsButton()->setChecked(
        !PLMProjectTargetValuesPort::of(*document).projectTargetSettings().projectTargetsShowUserNotifications);
    const bool notifies = panel.showGrowlNotificationsButton()->isChecked();

    EXPECT_EQ(PLMProjectTargetValuesPort::of(*document).projectTargetSettings().draftTarget, 5000);
    EXPECT_EQ(PLMProjectTargetValuesPort::of(*document).projectTargetSettings().projectTargetsShowUserNotifications,
        notifies);
    EXPECT_TRUE(document->hasChanges());
    panel.close();
}
