// The writing history sheet's rows (month headings between their days, sums, averages and extremes), their
// order in both directions, and the export as comma-separated text read back by Python's csv module and
// by LibreOffice.

#include "FakeStatisticsProject.h"

#include "app/projectfiles/PLMWritingHistory.h"
#include "app/statistics/PLMWritingHistoryCSV.h"
#include "app/statistics/PLMWritingHistoryRows.h"
#include "app/statisticssheets/PLMWritingHistorySheetController.h"

#include "platform/appkit/Alert.h"
#include "platform/appkit/SavePanel.h"

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Builds one day's history entry. Characters are six to a word, which makes the character sums
// easy to check, and the target is in words.
QVariantMap record(const QDate& day, qint64 draftWords, qint64 otherWords = 0, qint64 target = 0,
    std::optional<qint64> draftTotal = std::nullopt)
{
    QVariantMap map {{PLMWritingHistoryDateKey, day.startOfDay()}, {PLMWritingHistoryDraftWordCountKey, draftWords},
        {PLMWritingHistoryDraftCharCountKey, draftWords * 6}, {PLMWritingHistoryOtherWordCountKey, otherWords},
        {PLMWritingHistoryOtherCharCountKey, otherWords * 6}, {PLMWritingHistorySessionTargetKey, target},
        {PLMWritingHistorySessionTargetTypeKey, 0}};
    // The draft's total is stored only when given, so that entries without the key can be tried as
    // well; that differs from a total of 0.
    if (draftTotal)
        map.insert(PLMWritingHistoryDraftTotalWordsKey, *draftTotal);
    return map;
}

// Joins the rows' dates into one string, months by name and days with their number, so that the
// order of a whole list can be compared at once.
QString headings(const QList<QVariantMap>& rows)
{
    QStringList parts;
    for (const QVariantMap& row : rows)
        parts << (row.value(QStringLiteral("isMonth")).toBool()
                ? row.value(QStringLiteral("startOfMonth")).toDate().toString(QStringLiteral("MMM"))
                : row.value(QStringLiteral("date")).toDate().toString(QStringLiteral("d MMM")));
    return parts.join(QStringLiteral(", "));
}

} // namespace

TEST(WritingHistoryRows, MonthsSumTheirDaysAndSortBeforeThemEitherWay)
{
    // The records are out of order, include a day with no words and end with one that has no date.
    // That last one is left out: its 9 words appear in no sum and it adds no day.
    const PLMWritingHistoryRows rows = PLMWritingHistoryRows::fromRecords({record(QDate(2024, 1, 31), 40),
        record(QDate(2024, 3, 2), 250), record(QDate(2024, 3, 1), 100), record(QDate(2024, 2, 1), 10),
        record(QDate(2024, 3, 3), 0), QVariantMap {{PLMWritingHistoryDraftWordCountKey, 9}}});
    ASSERT_EQ(rows.monthWritingHistoryInWords.size(), 3);
    const QVariantMap& march = rows.monthWritingHistoryInWords.at(2);
    EXPECT_EQ(march.value(QStringLiteral("draft")).toLongLong(), 350);
    EXPECT_EQ(march.value(QStringLiteral("days")).toLongLong(), 3);
    // The day with no words counts as a writing day, so the average is 350 / 3, rounded to 117,
    // and the minimum is 0.
    EXPECT_EQ(march.value(QStringLiteral("avgDraft")).toLongLong(), 117);
    EXPECT_EQ(march.value(QStringLiteral("minDraft")).toLongLong(), 0);
    EXPECT_EQ(march.value(QStringLiteral("maxDraft")).toLongLong(), 250);
    EXPECT_EQ(rows.monthWritingHistoryInCharacters.at(2).value(QStringLiteral("draft")).toLongLong(), 2100);
    EXPECT_EQ(rows.writingDays, 5);
    // All five dated days together: (40 + 250 + 100 + 10 + 0) / 5 = 80.
    EXPECT_EQ(rows.avgDraftWordCount, 80);
    EXPECT_FALSE(rows.hasTargets);

    // A copy, because sortByDate sorts the list it is given and the rows are const.
    QList<QVariantMap> all = rows.writingHistoryInWords;
    PLMWritingHistoryRows::sortByDate(all, false);
    EXPECT_EQ(headings(all), "Jan, 31 Jan, Feb, 1 Feb, Mar, 1 Mar, 2 Mar, 3 Mar");
    // Not simply the reverse of the ascending order: the days turn round, but each month's heading
    // still comes before its days.
    PLMWritingHistoryRows::sortByDate(all, true);
    EXPECT_EQ(headings(all), "Mar, 3 Mar, 2 Mar, 1 Mar, Feb, 1 Feb, Jan, 31 Jan");

    EXPECT_EQ(PLMWritingHistoryRows::targetText(0, 0), QStringLiteral("-"));
    EXPECT_EQ(PLMWritingHistoryRows::targetText(1500, 0), QStringLiteral("%1 words").arg(QLocale().toString(1500)));
    EXPECT_EQ(PLMWritingHistoryRows::targetText(3, 2), QStringLiteral("3 pages"));
}

TEST(WritingHistoryCSV, HeadersOfBothLayouts)
{
    const QVariantList records {record(QDate(2024, 3, 1), 100, 5), record(QDate(2024, 3, 2), 250)};
    const auto header = [](const QString& csv) { return csv.section(QLatin1Char('\n'), 0, 0); };
    PLMWritingHistoryExportOptions days;
    days.dayDraftWords = true;
    days.dayDraftChars = true;
    // With a single column of words the header is plain "Words". Once another kind of word count
    // stands beside it, as in the next check, each is told apart by "(Draft)" or "(Total)".
    EXPECT_EQ(header(PLMWritingHistoryCSV::csvForDays(records, days)), "Date,Words,Characters");
    days.dayDraftChars = false;
    days.dayTotalWords = true;
    days.dayTarget = true;
    EXPECT_EQ(
        header(PLMWritingHistoryCSV::csvForDays(records, days)), "Date,Words (Draft),Words (Total),Session Target");
    EXPECT_EQ(PLMWritingHistoryCSV::csvForDays(records, PLMWritingHistoryExportOptions {false, false}).count(u','), 0);

    const PLMWritingHistoryRows rows = PLMWritingHistoryRows::fromRecords(records);
    PLMWritingHistoryExportOptions months;
    months.months = true;
    months.monthWritingDays = false;
    months.monthDraft = false;
    months.monthTotal = true;
    months.monthAvgDay = true;
    months.monthMax = true;
    // Draft and other words add up to 100 + 5 + 250 = 355. The average is taken from this total,
    // 355 / 2 rounded up to 178, and not from the draft's 350. The text ends without a line feed.
    EXPECT_EQ(PLMWritingHistoryCSV::csvForMonths(
                  rows.monthWritingHistoryInWords, rows.monthWritingHistoryInCharacters, months),
        "Date,Words,Avg. Words/Day,Max Words\n03/2024,355,178,250");
    months.monthWritingDays = true;
    months.monthDraft = true;
    months.monthCharCounts = true;
    months.monthAvgDay = false;
    months.monthMax = false;
    // Writing days come first, then all word columns, then all character columns; 2130 is 355 * 6.
    EXPECT_EQ(PLMWritingHistoryCSV::csvForMonths(
                  rows.monthWritingHistoryInWords, rows.monthWritingHistoryInCharacters, months),
        "Date,Writing Days,Words (Draft),Words (Total),Characters (Draft),Characters (Total)\n"
        "03/2024,2,350,355,2100,2130");
    EXPECT_EQ(PLMWritingHistoryCSV::quotedField(QStringLiteral("1,500 words")), "\"1,500 words\"");
    // A field with a comma, quote or line feed is put in quotes. Quotes inside it are doubled and
    // the line feed is kept, as CSV readers expect.
    EXPECT_EQ(PLMWritingHistoryCSV::quotedField(QStringLiteral("say \"hi\"\n")), "\"say \"\"hi\"\"\n\"");
}

class WritingHistoryExport : public TemporaryFolderTest { };

TEST_F(WritingHistoryExport, EveryLineHasTheHeadersFieldsForPythonAndLibreOffice)
{
    REQUIRE_TOOL("python3");
    FakeStatisticsProject project;
    // A grouping locale makes the target "1,500 words": it stays one field.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the first day has a draft total, and the second has no target either. Their lines must
    // still have a field in every column.
    project.history = {record(QDate(2024, 3, 1), 100, 5, 1500, 20000), record(QDate(2024, 3, 2), 250),
        record(QDate(2024, 4, 2), 7, 1, 2)};
    PLMWritingHistorySheetController sheet(project);
    // Loads the history into the sheet; with days to export, the button becomes available.
    sheet.prepareForSheet();
    EXPECT_TRUE(sheet.exportButton()->isEnabled());
    PLMWritingHistoryExportOptions options;
    options.dayDraftWords = options.dayOtherWords = options.dayTotalWords = options.draftTotalWords = true;
    options.dayDraftChars = options.dayTarget = true;
    sheet.setExportOptions(options);
    const QString days = QDir(folder()).filePath(QStringLiteral("days.csv"));
    ASSERT_TRUE(sheet.exportCSVForDaysToURL_tagNames(days, {QStringLiteral("history")}));
    // The months are added to the options already set, where writing days and draft are on by
    // default.
    options.months = true;
    options.monthCharCounts = options.monthOther = options.monthTotal = true;
    options.monthAvgDay = options.monthMin = options.monthMax = true;
    sheet.setExportOptions(options);
    const QString months = QDir(folder()).filePath(QStringLiteral("months.csv"));
    ASSERT_TRUE(sheet.exportCSVForMonthsToURL_tagNames(months, {}));
    // The default locale belongs to the whole process, so it is set back once both files are
    // written.
    QLocale::setDefault(QLocale::c());

    // Prints for each file the number of lines, the set of line lengths and one cell. A set with a
    // single number means that every line has as many fields as the header.
    const QString script = QStringLiteral(
        "import csv,sys\n"
        "for path in sys.argv[1:]:\n"
        "    rows = list(csv.reader(open(path, newline='', encoding='utf-8')))\n"
        "    print(len(rows), set(len(r) for r in rows), rows[1][-1] if 'days' in path else rows[-1][0])\n");
    const auto result = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, days, months});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // The days have 1 + 3 lines of 7 fields. The months have 1 + 2 lines of 26: date, writing
    // days, and sum, average, minimum and maximum for draft, other and total, in words and again
    // in characters (2 + 4 * 3 * 2).
    EXPECT_EQ(result.standardOutput, QByteArray("4 {7} 1,500 words\n3 {26} 04/2024\n"));

    // A folder in place of the file: the write fails and says so.
    QString error;
    // A folder's path cannot be opened as a file for writing, so this fails whatever the user's
    // permissions are.
    EXPECT_FALSE(sheet.exportCSVForDaysToURL_tagNames(folder(), {}, &error));
    EXPECT_FALSE(error.isEmpty());

    // LibreOffice reads the cells and writes them back unchanged.
    REQUIRE_TOOL("soffice");
    const QString out = QDir(folder()).filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_EQ(testtools::convertWithLibreOffice(days, QStringLiteral("ods"), out).exitCode, 0);
    // A folder of its own for the way back, so that the returned days.csv is clearly apart from
    // the exported one.
    const QString back = QDir(out).filePath(QStringLiteral("back"));
    ASSERT_TRUE(QDir().mkpath(back));
    ASSERT_EQ(testtools::convertWithLibreOffice(QDir(out).filePath(QStringLiteral("days.ods")),
                  QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true"), back)
                  .exitCode,
        0);
    QFile returned(QDir(back).filePath(QStringLiteral("days.csv")));
    ASSERT_TRUE(returned.open(QIODevice::ReadOnly));
    QFile original(days);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The returned text is trimmed and freed of carriage returns because LibreOffice ends the last
    // line with a line break, while the export does not.
    EXPECT_EQ(QString::fromUtf8(returned.readAll()).trimmed().remove(u'\r'), QString::fromUtf8(original.readAll()));
}

TEST_F(WritingHistoryExport, TheSavePanelChoosesTheFileAndAFailedWriteSaysSo)
{
    FakeStatisticsProject project;
    project.history = {record(QDate(2024, 3, 1), 100)};
    PLMWritingHistorySheetController sheet(project);
    sheet.prepareForSheet();
    QString proposed;
    QString target = QDir(folder()).filePath(QStringLiteral("chosen.csv"));
    // Answers the save panel in the user's place. The lambda holds target by reference, so
    // changing the variable later sends the second export elsewhere.
    const auto previousPanel = platform::SavePanel::setPresenter([&](platform::SavePanel& panel, QWidget*) {
        proposed = panel.nameFieldStringValue;
        panel.setURLs({QUrl::fromLocalFile(target)});
        return platform::ModalResponseOK;
    });
    QStringList alerts;
    // Records each alert and answers with its first button, so that no dialog waits for a click.
    const auto previousAlert = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        alerts << alert.messageText;
        return platform::Alert::Response {platform::AlertFirstButtonReturn, false};
    });
    sheet.exportHistory();
    EXPECT_EQ(proposed, QStringLiteral("Book Writing History.csv"));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // With the options left alone, the export has just the date and the draft's words.
    EXPECT_TRUE(written.readAll().startsWith("Date,Words\n"));
    EXPECT_TRUE(alerts.isEmpty());

    // A place that cannot take the file: the user is told, nothing is reported as done.
    target = QDir(folder()).filePath(QStringLiteral("missing/folder/chosen.csv"));
    sheet.exportHistory();
    // Checked before first() is called, which needs a list that is not empty. The only alert comes
    // from the second export.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first(), QStringLiteral("The writing history could not be exported."));
    // The presenters are shared by the program and these lambdas refer to local variables, so the
    // former ones must be back before the test returns.
    platform::SavePanel::setPresenter(previousPanel);
    platform::Alert::setPresenter(previousAlert);
}
