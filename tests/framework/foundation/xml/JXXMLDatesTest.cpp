/*
 * Checks the conversion between dates and their XML text in the zoned, absolute and fractional
 * forms. The fixture sets a known local zone, because several forms depend on it, and tests may
 * switch to another while they run. Writers are compared with fixed texts and with what Python
 * parses. Readers are run through a table of good and damaged texts, and round trips join the two
 * sides.
 */
#include "framework/foundation/JXXMLDates.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TimeZoneScope.h"

#include <functional>
#include <gtest/gtest.h>
#include <time.h>

// Runs the test in a fixed local time zone and restores the machine's afterwards.
class JXXMLDates : public ::testing::Test {
protected:
    static void useZone(const char* zone) { TimeZoneScope::use(zone); }
    static QDateTime utc(int year, int month, int day, int hour, int minute, int second, int ms = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
    }

private:
    // Each test gets a fixture of its own and so starts in Berlin again, even if the one before it
    // called useZone().
    TimeZoneScope m_zone {"Europe/Berlin"};
};

namespace {

// Allows a minute of difference because the clock is read again here, after the reader has taken
// its own time. The validity check comes first since an invalid date has no meaningful distance.
bool isAboutNow(const QDateTime& date)
{
    return date.isValid() && std::abs(date.secsTo(QDateTime::currentDateTime())) < 60;
}

} // namespace

TEST_F(JXXMLDates, Writing)
{
    // This instant is 03:04:05 in Berlin, one hour ahead of UTC in winter, so a text in local time
    // can be told from one in UTC.
    const QDateTime winter = utc(2020, 1, 2, 2, 4, 5);
    EXPECT_EQ(JXXMLStringValueFromDate(winter), u"2020-01-02 03:04:05 +0100"_qs);
    EXPECT_EQ(JXXMLStringValueFromAbsoluteDate(winter), u"2020-01-02 02:04:05"_qs);
    // The fraction has five digits though dates carry milliseconds: 250 ms is written as .25000
    // and 7 ms as .00700.
    EXPECT_EQ(JXXMLStringValueFromDateWithMicroseconds(winter.addMSecs(250)), u"2020-01-02 03:04:05.25000 +0100"_qs);
    // Unlike the absolute form without a fraction, this one writes the local hour, 03 and not 02,
    // and gives no offset. Such a text can be read back correctly only in the same zone.
    EXPECT_EQ(JXXMLStringValueFromAbsoluteDateWithMicroseconds(winter.addMSecs(7)), u"2020-01-02 03:04:05.00700"_qs);
    // Summer time adds two hours, which carries 22:30 on 1 July over midnight into 2 July.
    EXPECT_EQ(JXXMLStringValueFromDate(utc(2021, 7, 1, 22, 30, 0)), u"2021-07-02 00:30:00 +0200"_qs);
    // A negative offset with a half hour: 02:04:05 less 3:30 is 22:34:05 on the day before, and
    // the sign must apply to the minutes too.
    useZone("America/St_Johns");
    EXPECT_EQ(JXXMLStringValueFromDate(winter), u"2020-01-01 22:34:05 -0330"_qs);
    useZone("Asia/Kolkata");
    EXPECT_EQ(JXXMLStringValueFromDate(winter), u"2020-01-02 07:34:05 +0530"_qs);
    // An invalid date gives an empty text in all four writers.
    for (const auto& writer : {JXXMLStringValueFromDate, JXXMLStringValueFromAbsoluteDate,
             JXXMLStringValueFromDateWithMicroseconds, JXXMLStringValueFromAbsoluteDateWithMicroseconds})
        EXPECT_EQ(writer(QDateTime()), u""_qs);
}

TEST_F(JXXMLDates, WrittenDatesAreWhatPythonReads)
{
    REQUIRE_TOOL("python3");
    // The two lists run in step: entry n of seconds is the epoch time of the date written in entry
    // n of texts.
    QStringList texts;
    QStringList seconds;
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Asia/Kolkata", "UTC"}) {
        useZone(zone);
        for (const QDateTime& date :
            {utc(2020, 1, 2, 2, 4, 5), utc(2021, 7, 1, 22, 30, 59), utc(1999, 12, 31, 23, 59, 0)}) {
            texts << JXXMLStringValueFromDate(date);
            seconds << QString::number(date.toSecsSinceEpoch());
        }
    }
    // Python parses each line with its own offset and prints the epoch second. A wrong offset
    // would shift the number even if the text looked plausible.
    const testtools::ToolResult result = testtools::runTool(u"python3"_qs,
        {u"-c"_qs,
            u"import sys, datetime\n"
            "for line in sys.stdin.read().splitlines():\n"
            "    print(int(datetime.datetime.strptime(line, '%Y-%m-%d %H:%M:%S %z').timestamp()))\n"_qs},
        texts.join(u'\n').toUtf8());
    ASSERT_EQ(result.exitCode, 0) << result.standardError.constData();
    // Python ends its output with a newline; skipping empty parts keeps that from adding an entry
    // to the list.
    EXPECT_EQ(QString::fromUtf8(result.standardOutput).split(u'\n', Qt::SkipEmptyParts), seconds);
}

TEST_F(JXXMLDates, Reading)
{
    using Reader = std::function<QDateTime(const QString&, bool)>;
    // The four functions share one signature, text and fall-back flag, so a table row can name the
    // reader it wants.
    const Reader zoned = JXDateFromXMLStringValueWithFallBack;
    const Reader absolute = JXAbsoluteDateFromXMLStringValueWithFallBack;
    const Reader zonedFraction = JXDateWithMicrosecondsFromXMLStringValueWithFallBack;
    const Reader absoluteFraction = JXAbsoluteDateWithMicrosecondsFromXMLStringValueWithFallBack;
    const QDateTime instant = utc(2020, 1, 2, 2, 4, 5);
    const QDateTime localNoZone = utc(2020, 1, 2, 2, 4, 5).addSecs(-3600); // 02:04:05 in Berlin
    const QDateTime now; // marks "the current date and time"
    struct Case {
        const char* what;
        Reader reader;
        QString text;
        bool fallBack;
        QDateTime expected; // invalid with nowExpected false: null
        bool nowExpected = false;
    };
    // Empty text gives the current time even without fall-back, while unreadable text does so only
    // with it and is otherwise null. Text without a zone needs the fall-back in the zoned readers,
    // but they differ in what they make of it: the plain one takes GMT, the fractional one local
    // time. So 02:04:05 is 02:04:05 UTC for the first and 01:04:05 UTC for the second. The
    // absolute fractional reader takes local time with no fall-back needed. Digits beyond
    // milliseconds are cut off, .12345 becoming 123 ms.
    const Case cases[] = {
        {"zoned", zoned, u"2020-01-02 03:04:05 +0100"_qs, false, instant},
        {"zoned, other offset", zoned, u"2020-01-01 21:04:05 -0500"_qs, false, instant},
        {"zoned, no zone, no fall-back", zoned, u"2020-01-02 02:04:05"_qs, false, {}},
        {"zoned, no zone: read as GMT", zoned, u"2020-01-02 02:04:05"_qs, true, instant},
        {"zoned, unreadable", zoned, u"yesterday"_qs, false, {}},
        {"zoned, unreadable, fall-back", zoned, u"yesterday"_qs, true, now, true},
        {"zoned, empty", zoned, u""_qs, false, now, true},
        {"zoned, T separator", zoned, u"2020-01-02T03:04:05 +0100"_qs, true, now, true},
        {"zoned, trailing text", zoned, u"2020-01-02 03:04:05 +0100x"_qs, false, {}},
        {"zoned, one-digit month", zoned, u"2020-1-02 03:04:05 +0100"_qs, false, {}},
        {"zoned, no such day", zoned, u"2020-02-30 03:04:05 +0100"_qs, false, {}},
        {"absolute", absolute, u"2020-01-02 02:04:05"_qs, false, instant},
        {"absolute, zoned text", absolute, u"2020-01-02 03:04:05 +0100"_qs, true, instant},
        {"absolute, zoned text, no fall-back", absolute, u"2020-01-02 03:04:05 +0100"_qs, false, {}},
        {"fraction", zonedFraction, u"2020-01-02 03:04:05.25000 +0100"_qs, false, instant.addMSecs(250)},
        {"fraction added", zonedFraction, u"2020-01-02 03:04:05 +0100"_qs, false, instant},
        {"fraction, no zone: local", zonedFraction, u"2020-01-02 02:04:05"_qs, true, localNoZone},
        {"fraction, no zone, no fall-back", zonedFraction, u"2020-01-02 02:04:05"_qs, false, {}},
        {"fraction, tail dropped", zonedFraction, u"2020-01-02 03:04:05 +0100 tail"_qs, false, instant},
        {"fraction, digits beyond milliseconds", zonedFraction, u"2020-01-02 03:04:05.12345 +0100"_qs, false,
            instant.addMSecs(123)},
        {"absolute fraction", absoluteFraction, u"2020-01-02 02:04:05.50000"_qs, false, localNoZone.addMSecs(500)},
        {"absolute fraction, zoned", absoluteFraction, u"2020-01-02 03:04:05.50000 +0100"_qs, true,
            instant.addMSecs(500)},
        {"absolute fraction, unreadable", absoluteFraction, u"nonsense"_qs, false, {}},
        {"absolute fraction, unreadable, fall-back", absoluteFraction, u"nonsense"_qs, true, now, true},
        {"absolute fraction, empty", absoluteFraction, QString(), false, now, true},
    };
    for (const Case& c : cases) {
        const QDateTime read = c.reader(c.text, c.fallBack);
        // This flag has to be tested first: the marker for the current time is itself an invalid
        // date and would otherwise count as an expected null.
        if (c.nowExpected)
            EXPECT_TRUE(isAboutNow(read)) << c.what;
        else if (!c.expected.isValid())
            EXPECT_FALSE(read.isValid()) << c.what;
        else
            EXPECT_EQ(read, c.expected) << c.what << ": " << read.toString(Qt::ISODateWithMs).toStdString();
    }
    // The short forms take no flag and act as if fall-back were on, so they give the current time
    // for unreadable text.
    EXPECT_TRUE(isAboutNow(JXDateFromXMLStringValue(u"garbage"_qs)));
    EXPECT_TRUE(isAboutNow(JXAbsoluteDateFromXMLStringValue(u"garbage"_qs)));
    EXPECT_TRUE(isAboutNow(JXDateWithMicrosecondsFromXMLStringValue(u"garbage"_qs)));
    EXPECT_TRUE(isAboutNow(JXAbsoluteDateWithMicrosecondsFromXMLStringValue(u"garbage"_qs)));
}

TEST_F(JXXMLDates, RoundTripsKeepSecondsAndMilliseconds)
{
    for (const char* zone : {"Europe/Berlin", "Pacific/Chatham", "America/Los_Angeles"}) {
        useZone(zone);
        // The first date lies half an hour after Berlin's change to summer time, when local clocks
        // show 03:30. The others are a leap day and the epoch, which in Los Angeles still falls in
        // 1969.
        for (const QDateTime& date :
            {utc(2020, 3, 29, 1, 30, 0, 999), utc(2024, 2, 29, 12, 0, 59, 1), utc(1970, 1, 1, 0, 0, 0)}) {
            // The forms without a fraction lose the milliseconds, so they can return only the
            // whole second: 999 ms are taken off the first date.
            const QDateTime whole = date.addMSecs(-date.time().msec());
            EXPECT_EQ(JXDateFromXMLStringValue(JXXMLStringValueFromDate(date)), whole) << zone;
            EXPECT_EQ(JXAbsoluteDateFromXMLStringValue(JXXMLStringValueFromAbsoluteDate(date)), whole) << zone;
            EXPECT_EQ(JXDateWithMicrosecondsFromXMLStringValue(JXXMLStringValueFromDateWithMicroseconds(date)), date)
                << zone;
            // This text is local time without an offset, so writing and reading must happen under
            // the same useZone() setting.
            EXPECT_EQ(JXAbsoluteDateWithMicrosecondsFromXMLStringValue(
                          JXXMLStringValueFromAbsoluteDateWithMicroseconds(date)),
                date)
                << zone;
        }
    }
}

// The suite needs a name different from the fixture's, as googletest refuses to mix TEST and
// TEST_F in one suite. No zone is set because the function works on text alone.
TEST(JXXMLDateText, FractionInserted)
{
    struct Case {
        QString text, normalised;
    };
    // A missing fraction is put in as .00000 straight after the seconds, before any offset, and
    // text behind the offset is cut. A fraction already there is kept. Text that does not begin
    // with the expected form, such as one with a T separator or a leading word, is returned
    // unchanged.
    const Case cases[] = {
        {u"2020-01-02 03:04:05 +0100"_qs, u"2020-01-02 03:04:05.00000 +0100"_qs},
        {u"2020-01-02 03:04:05"_qs, u"2020-01-02 03:04:05.00000"_qs},
        {u"2020-01-02 03:04:05 +0100 and more"_qs, u"2020-01-02 03:04:05.00000 +0100"_qs},
        {u"2020-01-02 03:04:05.25000 +0100"_qs, u"2020-01-02 03:04:05.25000 +0100"_qs},
        {u"2020-01-02T03:04:05"_qs, u"2020-01-02T03:04:05"_qs},
        {u"on 2020-01-02 03:04:05"_qs, u"on 2020-01-02 03:04:05"_qs},
        {u""_qs, u""_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JXDateStringWithMicroseconds(c.text), c.normalised) << c.text.toStdString();
}

// A date read and written back unchanged keeps its text, whatever zone the system is in; a changed date is
// written in the system's zone.
TEST_F(JXXMLDates, AnUnchangedDateKeepsTheOffsetItWasReadWith)
{
    useZone("Asia/Kolkata");
    // Neither offset is the system's +0530, so a writer that used the local zone would be noticed.
    for (const QString& text : {u"2019-03-04 05:06:07 +0000"_qs, u"2019-03-04 05:06:08 -0330"_qs}) {
        SCOPED_TRACE(text.toStdString());
        const QDateTime read = JXDateFromXMLStringValue(text);
        ASSERT_TRUE(read.isValid());
        // The date comes back as plain local time, so its time spec does not carry the offset that
        // the writer reproduces in the next check.
        EXPECT_EQ(read.timeSpec(), Qt::LocalTime);
        EXPECT_EQ(JXXMLStringValueFromDate(read), text);
        // One hour on it is a different instant and the remembered offset no longer applies:
        // 05:06:07 +0000 becomes 11:36:07 +0530.
        const QDateTime later = read.addSecs(3600);
        EXPECT_TRUE(JXXMLStringValueFromDate(later).endsWith(u" +0530"_qs))
            << JXXMLStringValueFromDate(later).toStdString();
    }
    const QDateTime withFraction = JXDateWithMicrosecondsFromXMLStringValue(u"2019-03-04 05:06:09.25000 +0000"_qs);
    EXPECT_EQ(JXXMLStringValueFromDateWithMicroseconds(withFraction), u"2019-03-04 05:06:09.25000 +0000"_qs);
}
