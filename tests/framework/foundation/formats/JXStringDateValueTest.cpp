/*
 * Reads dates and times from free text in several languages and compares the parts with those
 * expected in a given time zone. The text may be recognised by detection or by the formats of a
 * locale, and the table holds texts for either way as well as some that must yield nothing.
 * Results are converted to a known zone before their parts are read. Where the text leaves parts
 * out, the current time supplies them, so those checks allow for the clock moving on.
 */
#include "framework/foundation/JXStringAdditions.h"

#include <gtest/gtest.h>

using JXStringAdditions::dateValue;
using JXStringAdditions::dateValueWithTimeZone_locale;

namespace {
// Using one fixed zone keeps the expected days and times independent of the machine's own zone.
const QTimeZone tokyo(QByteArrayLiteral("Asia/Tokyo"));
}

TEST(JXStringDateValue, ReadsTheFormsInOrder)
{
    struct Case {
        const char* what;
        QString text;
        const char* locale;
        int year = 0; // 0: nothing is read
        int month = 0;
        int day = 0; // 0: not checked
        QTime time; // invalid: not checked
    };
    // The same digits depend on the locale: 4/5/2021 is April 5 for en_US and May 4 for en_GB. In
    // the text ending in 4567, the detected year 2021 is not the last number, so the detection is
    // dropped, and no format reads the text either.
    const Case cases[] = {
        {"empty", "", "en_US"},
        {"detected in words", "March 3rd 2021", "en_US", 2021, 3, 3},
        {"detected inside a sentence, with a time", "We meet on Wednesday, March 3rd, 2021 at 9:15am in Rome", "en_US",
            2021, 3, 3, {9, 15}},
        {"detected with the day first", "the 14th of July 1789", "en_US", 1789, 7, 14},
        {"a year before 1700 skips detection; the formats read it", "3 March 1692", "en_US", 1692, 3, 3},
        {"a detected year other than the text's last number is not taken", "March 3rd 2021, ref 4567", "en_US"},
        {"long style of the locale", "3. März 2021", "de_DE", 2021, 3, 3},
        {"written-out Spanish", "3 de marzo de 2021", "es_ES", 2021, 3, 3},
        {"numeric, month first", "4/5/2021", "en_US", 2021, 4, 5},
        {"numeric, day first", "4/5/2021", "en_GB", 2021, 5, 4},
        {"numeric, day first, dots", "24.12.2020", "de_DE", 2020, 12, 24},
        {"a written-out date with a comma and a time", "3 Mar 1692, 9:15am", "en_US", 1692, 3, 3, {9, 15}},
        {"a numeric date and a time", "4/5/2021 14:30", "en_GB", 2021, 5, 4, {14, 30}},
        {"month and year", "March 1850", "en_US", 1850, 3},
        {"not a date", "no date in here", "en_US"},
    };
    for (const Case& c : cases) {
        const auto result = dateValueWithTimeZone_locale(c.text, tokyo, QLocale(QString::fromLatin1(c.locale)));
        if (c.year == 0) {
            // On failure the message shows the date that was read by mistake.
            EXPECT_FALSE(result.has_value()) << c.what << ": " << result.value_or(QDateTime()).toString().toStdString();
            continue;
        }
        ASSERT_TRUE(result.has_value()) << c.what;
        // The zone carried by the result may differ, so the instant is converted before its parts
        // are compared.
        const QDateTime local = result->toTimeZone(tokyo);
        EXPECT_EQ(local.date().year(), c.year) << c.what;
        EXPECT_EQ(local.date().month(), c.month) << c.what;
        if (c.day)
            EXPECT_EQ(local.date().day(), c.day) << c.what;
        if (c.time.isValid())
            EXPECT_EQ(local.time(), c.time) << c.what;
    }
}

TEST(JXStringDateValue, PartsTheTextLacksComeFromNow)
{
    // Taken before the call, so the date that is read can be this one or, if midnight passes in
    // between, the next, but not an earlier one.
    const QDateTime before = QDateTime::currentDateTime().toTimeZone(tokyo);
    const auto time = dateValueWithTimeZone_locale(QStringLiteral("14:30"), tokyo, QLocale(QStringLiteral("en_US")));
    ASSERT_TRUE(time.has_value());
    const QDateTime local = time->toTimeZone(tokyo);
    EXPECT_EQ(local.time(), QTime(14, 30));
    EXPECT_TRUE(local.date() == before.date() || local.date() == before.date().addDays(1)); // midnight may pass

    const auto twelve = dateValueWithTimeZone_locale(QStringLiteral("12"), tokyo, QLocale(QStringLiteral("en_US")));
    ASSERT_TRUE(twelve.has_value()); // short texts skip detection and still reach the formats

    // The word is accepted in capitals and under a French locale.
    const auto now = dateValueWithTimeZone_locale(QStringLiteral("NOW"), tokyo, QLocale(QStringLiteral("fr_FR")));
    ASSERT_TRUE(now.has_value());
    EXPECT_LE(std::abs(now->secsTo(QDateTime::currentDateTime())), 5);
}

TEST(JXStringDateValue, TimeZones)
{
    const QTimeZone newYork(QByteArrayLiteral("America/New_York"));
    const auto inNewYork
        = dateValueWithTimeZone_locale(QStringLiteral("1 Jun 2021, 9:15am"), newYork, QLocale(QStringLiteral("en_US")));
    const auto inTokyo
        = dateValueWithTimeZone_locale(QStringLiteral("1 Jun 2021, 9:15am"), tokyo, QLocale(QStringLiteral("en_US")));
    ASSERT_TRUE(inNewYork && inTokyo);
    // On June 1 New York is 4 hours behind UTC and Tokyo 9 ahead. 9:15 is thus 13:15 UTC in one
    // and 0:15 UTC in the other, 13 hours apart.
    EXPECT_EQ(inTokyo->secsTo(*inNewYork), 13 * 3600);

    // Without a time zone the system's applies.
    const auto system = dateValue(QStringLiteral("1 June 2021 10:45"));
    ASSERT_TRUE(system.has_value());
    // Converting back to the system zone gives 10:45 whatever zone the machine is set to.
    EXPECT_EQ(system->toTimeZone(QTimeZone::systemTimeZone()).time(), QTime(10, 45));
}
