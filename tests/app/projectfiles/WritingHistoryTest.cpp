/*
 * Takes a writing history from a list of day records to XML and back. A record is a map with a
 * date and whichever counts are known; the writer makes a Day element from each dated one, and the
 * reader rebuilds the maps, passing over elements whose text is no date. The written bytes are
 * compared literally, checked against the schema, then saved and read again. The last test repeats
 * the day conversion under several default locales, which are shared by the whole process and have
 * to be put back.
 */
#include "ProjectFilesTestSupport.h"

#include "app/projectfiles/PLMWritingHistory.h"

#include <QLocale>

using namespace projectfilestest;

class WritingHistoryFile : public ProjectFilesTest {
protected:
    static QVariantMap day(const char* text, QVariantMap counts = {})
    {
        counts.insert(PLMWritingHistoryDateKey, PLMWritingHistory::dateFromDayString(QString::fromLatin1(text)));
        return counts;
    }
};

TEST_F(WritingHistoryFile, WritesEachDatedRecordWithTheCountsItHolds)
{
    REQUIRE_TOOL("xmllint");
    // The cases are a zero target with a type, a missing date, a negative count, and a target
    // without a type.
    const QVariantList history {
        day("2024-05-01",
            {{PLMWritingHistoryDraftWordCountKey, 0}, {PLMWritingHistoryDraftCharCountKey, 0},
                {PLMWritingHistoryDraftTotalWordsKey, 0}, {PLMWritingHistoryOtherWordCountKey, 0},
                {PLMWritingHistoryOtherCharCountKey, 0}, {PLMWritingHistoryDraftTotalCharactersKey, 0},
                {PLMWritingHistorySessionTargetKey, 0}, {PLMWritingHistorySessionTargetTypeKey, 2}}),
        QVariantMap {{PLMWritingHistoryDraftWordCountKey, 5}}, // no date: not written
        day("2024-05-02",
            {{PLMWritingHistoryDraftWordCountKey, -40}, {PLMWritingHistorySessionTargetKey, 500},
                {PLMWritingHistorySessionTargetTypeKey, 2}}),
        day("2024-05-03", {{PLMWritingHistorySessionTargetKey, 300}}),
    };
    const QByteArray data = PLMWritingHistory::writingHistoryXMLData(history);
    // Counts of 0 are written, but a target of 0 is left out together with its type, so the first
    // day has neither s nor st.
    EXPECT_EQ(data,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WritingHistory>\n"
        "    <Day dwc=\"0\" dcc=\"0\" dtwc=\"0\" owc=\"0\" occ=\"0\" dtcc=\"0\">2024-05-01</Day>\n"
        "    <Day dwc=\"-40\" s=\"500\" st=\"p\">2024-05-02</Day>\n"
        "    <Day s=\"300\">2024-05-03</Day>\n"
        "</WritingHistory>\n");
    EXPECT_TRUE(validatesAgainst(data, QStringLiteral("WritingHistory.rng")));

    const QString path = PLMWritingHistory::writingHistoryPath(folder());
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(PLMWritingHistory::saveWritingHistory(history, path));
    const auto back = PLMWritingHistory::wrtingHistoryFromFile(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 3);
    EXPECT_EQ(back->at(0).toMap().size(), 7) << "the six counts and the date";
    EXPECT_EQ(back->at(1).toMap().value(PLMWritingHistorySessionTargetTypeKey).toLongLong(), 2);
    // Without st the type reads as 0, the value a missing key gives too.
    EXPECT_EQ(back->at(2).toMap().value(PLMWritingHistorySessionTargetTypeKey).toLongLong(), 0);
    EXPECT_EQ(
        back->at(2).toMap().value(PLMWritingHistoryDateKey).toDateTime(), QDateTime(QDate(2024, 5, 3), QTime(0, 0)));
}

TEST_F(WritingHistoryFile, ReadingSkipsWhatIsNoDay)
{
    // Three of five elements remain: "not a day" and 29 February 2023 are no dates, while 2024 is
    // a leap year. The element's name doesn't matter, and 2024-3-2 passes without leading zeros.
    const QByteArray data = "<WritingHistory><Day dwc=\"3\">not a day</Day><Day st=\"p\">2024-02-29</Day>"
                            "<Record s=\"10\" st=\"P\">2024-03-01</Record><Day>2023-02-29</Day>"
                            "<Day dwc=\"\">2024-3-2</Day></WritingHistory>";
    const auto history = PLMWritingHistory::writingHistoryFromData(data);
    ASSERT_TRUE(history);
    ASSERT_EQ(history->size(), 3);
    EXPECT_FALSE(history->at(0).toMap().contains(PLMWritingHistorySessionTargetTypeKey)) << "st without s is ignored";
    EXPECT_EQ(history->at(1).toMap().value(PLMWritingHistorySessionTargetTypeKey).toLongLong(), 2);
    EXPECT_EQ(history->at(2).toMap().value(PLMWritingHistoryDraftWordCountKey).toLongLong(), 0);
    EXPECT_TRUE(PLMWritingHistory::writingHistoryFromData("<WritingHistory/>")->isEmpty());
    EXPECT_FALSE(PLMWritingHistory::wrtingHistoryFromFile(pathFor(QStringLiteral("missing.history"))));
    EXPECT_FALSE(PLMWritingHistory::writingHistoryFromData("this is no XML"));
}

// Days are written and read the same way whatever the user's language and calendar, so a project moved to
// another machine keeps its history.
TEST_F(WritingHistoryFile, DaysDoNotDependOnTheUsersLocaleOrCalendar)
{
    // Keeps the default locale in force before the loop. The checks inside it are not fatal, so
    // the restoring line is reached even when one fails.
    const QLocale saved;
    for (const char* name : {"ar_SA", "th_TH", "fa_IR", "hi_IN", "en_US"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // The time of day must vanish: 17:30 is written as the bare day, which reads back as
        // midnight.
        const QDateTime date(QDate(2024, 5, 1), QTime(17, 30));
        EXPECT_EQ(PLMWritingHistory::dayStringFromDate(date), QStringLiteral("2024-05-01"));
        EXPECT_EQ(PLMWritingHistory::dateFromDayString(QStringLiteral("2024-05-01")),
            QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        const QByteArray data
            = PLMWritingHistory::writingHistoryXMLData({QVariantMap {{PLMWritingHistoryDateKey, date}}});
        EXPECT_TRUE(data.contains(">2024-05-01</Day>"));
    }
    QLocale::setDefault(saved);
}
