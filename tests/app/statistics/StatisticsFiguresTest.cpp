// The statistics sheet's figures: reading time, paperback pages, document figures, word frequencies, and the
// sheet's fast counts over a project's draft and selection.

#include "FakeStatisticsProject.h"

#include "app/statistics/PLMStatisticsFigures.h"
#include "app/statisticssheets/PLMProjectStatisticsSheetController.h"

#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

// Compares the figures with results worked out by hand, at two levels. The first three tests call
// the calculations directly with plain numbers and strings, so no project is involved. The last
// two fill a FakeStatisticsProject and hand it to a sheet controller, which goes on reading that
// same project: a later change to its words or settings shows in the sheet's answers. The project
// is therefore declared before the sheet and outlives it.
TEST(StatisticsFigures, ReadingTimeAndPaperbackPages)
{
    // The pace is 250 words a minute, so 100 words give 100 / 250 * 60 = 24 seconds. No words
    // still give one second, and the fraction of a second left over from 15251 words is dropped.
    const std::pair<qint64, const char*> times[]
        = {{0, "00:00:01"}, {100, "00:00:24"}, {250, "00:01:00"}, {15000, "01:00:00"}, {15251, "01:01:00"}};
    for (const auto& [words, text] : times)
        EXPECT_EQ(PLMStatisticsFigures::readingTimeStringForWordCount(words), QString::fromLatin1(text)) << words;
    EXPECT_EQ(PLMStatisticsFigures::paperbackPages(0, 350, false), 1);
    // With false the count is in characters and a page of 350 words holds 350 * 6 = 2100 of them;
    // one more starts a second page. With true the count is in words: 701 / 350 rounds up to 3.
    EXPECT_EQ(PLMStatisticsFigures::paperbackPages(2100, 350, false), 1);
    EXPECT_EQ(PLMStatisticsFigures::paperbackPages(2101, 350, false), 2);
    EXPECT_EQ(PLMStatisticsFigures::paperbackPages(701, 350, true), 3);
}

TEST(StatisticsFigures, DocumentFiguresAndTextFigures)
{
    PLMStatisticsTotals totals;
    // The empty document counts as a document but stays out of the average and the shortest
    // length: 400 / 2 = 200, not 400 / 3. Paragraphs average 400 / 4 and sentences 400 / 8.
    for (const qint64 words : {0, 100, 300})
        totals.addDocument({words, words * 6, words * 5, words ? 2 : 0, words ? 4 : 0});
    EXPECT_EQ(totals.documents, 3);
    EXPECT_EQ(totals.averageDocumentLength(), 200);
    EXPECT_EQ(totals.longestDocument, 300);
    EXPECT_EQ(totals.shortestDocument, 100);
    EXPECT_EQ(totals.averageParagraphLength(), 100);
    EXPECT_EQ(totals.averageSentenceLength(), 50);
    EXPECT_EQ(PLMStatisticsTotals().averageDocumentLength(), 0);

    const PLMTextFigures figures
        = PLMTextFigures::forString(QStringLiteral("One small step. Another one!\n\nA second paragraph here."));
    EXPECT_EQ(figures.words, 9);
    EXPECT_EQ(figures.characters, 54);
    // The 54 characters include the two line feeds; this figure drops them along with the seven
    // spaces. The empty line between the paragraphs is not a paragraph.
    EXPECT_EQ(figures.charactersWithoutSpaces, 45);
    EXPECT_EQ(figures.paragraphs, 2);
    EXPECT_EQ(figures.sentences, 3);
}

TEST(StatisticsFigures, WordFrequencies)
{
    const QString text = QStringLiteral("Storm, storm! STORM; the sTorm.");
    QList<PLMWordFrequencyRow> rows = PLMStatisticsFigures::wordFrequencyArrayForText(text, {});
    // Sorted here so that the checks by index do not depend on the order in which the rows are
    // returned.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), (PLMWordFrequencyRow {QStringLiteral("storm"), 4, 1.0}));
    // The last value is relative to the most frequent word, 1 / 4, and not a share of all five
    // words.
    EXPECT_EQ(rows.at(1), (PLMWordFrequencyRow {QStringLiteral("the"), 1, 0.25}));
    const QSet<QString> ignored = PLMStatisticsFigures::wordsToIgnoreFromText(QStringLiteral("StOrM\r\nThe\n"));
    EXPECT_TRUE(PLMStatisticsFigures::wordFrequencyArrayForText(text, ignored).isEmpty());
    EXPECT_TRUE(PLMStatisticsFigures::wordFrequencyArrayForText(QString(), {}).isEmpty());
}

TEST(StatisticsSheet, FastCountsKeepDocumentsApartAndFollowTheSelectionOptions)
{
    FakeStatisticsProject project;
    project.addItem(2, QStringLiteral("dark night"));
    project.addItem(2, QStringLiteral("night falls"));
    const PLMBinderDocumentPointer excluded = project.addItem(1, QStringLiteral("Excluded"), false);
    project.settings.draftTargetOnlyCountsExportable = true;
    project.selection = {project.draftItems.at(0), excluded};
    PLMProjectStatisticsSheetController sheet(project);
    sheet.reloadStatistics();

    // The documents' texts are joined by a line feed: "night" of the first and of the second are one word twice.
    EXPECT_EQ(sheet.compiledText(), QStringLiteral("dark night\nnight falls"));
    EXPECT_EQ(sheet.draftTotals().figures.words, 4);
    EXPECT_EQ(sheet.fieldText(QStringLiteral("draftDocCountField")), QStringLiteral("2"));
    EXPECT_EQ(sheet.fieldText(QStringLiteral("draftReadingTimeField")), QStringLiteral("00:00:01"));
    sheet.setDraftWordFrequencyVisible(true);
    // The iterators come from separate calls, so they can be compared only because the accessor
    // hands back the same list each time.
    const auto night = std::find_if(sheet.draftWordFrequencyArray().begin(), sheet.draftWordFrequencyArray().end(),
        [](const PLMWordFrequencyRow& row) { return row.word == u"night"; });
    ASSERT_NE(night, sheet.draftWordFrequencyArray().end());
    EXPECT_EQ(night->count, 2);

    EXPECT_EQ(sheet.selectionTotals().documents, 2);
    sheet.optionsMatrix()->setCurrentIndex(1);
    // Index 1 keeps only the selected documents included in compile, index 2 only the others;
    // before a choice both count.
    EXPECT_EQ(sheet.selectionDocuments(), PLMBinderDocumentList {project.draftItems.at(0)});
    sheet.optionsMatrix()->setCurrentIndex(2);
    EXPECT_EQ(sheet.selectionDocuments(), PLMBinderDocumentList {excluded});

    // The options are kept in the project under the sheet's name.
    sheet.setWordsOrCharsPerPaperbackPage(0);
    sheet.closeSheet();
    const QVariantMap saved = project.uiState.value(PLMProjectStatisticsSheetController::autosaveName).toMap();
    EXPECT_EQ(saved.value(QStringLiteral("options")).toLongLong(), 2);
    // The zero set above is not kept: a page size of 0 is saved as 350.
    EXPECT_EQ(saved.value(QStringLiteral("wordsOrCharsPerPaperbackPage")).toLongLong(), 350);
    EXPECT_EQ(saved.value(QStringLiteral("useFastStats")).toLongLong(), 1);
}

TEST(StatisticsSheet, LargeDraftsOpenInFastCounts)
{
    FakeStatisticsProject project;
    project.addItem(150000, QStringLiteral("a"));
    project.addItem(60000, QStringLiteral("b"));
    PLMProjectStatisticsSheetController sheet(project);
    sheet.setCountsFast(false);
    // The answer follows the draft's size, not the switch: 210000 words ask for fast counts
    // although they were just turned off, while exactly 200000 below no longer do.
    EXPECT_TRUE(sheet.useFastStatistics());
    sheet.didBeginSheet();
    EXPECT_TRUE(sheet.countsFast());
    project.setWords(project.draftItems.at(1), 50000);
    EXPECT_FALSE(sheet.useFastStatistics());
}
