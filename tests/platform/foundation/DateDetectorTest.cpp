/*
 * Runs English phrases through the date detector and checks both the stretch of text it claims and
 * the moment it reads from it. Zone and current time are passed in, so relative words and missing
 * years give the same answer on whatever day the test runs. Rows without an expected text must
 * yield no match at all.
 */
#include "platform/foundation/DateDetector.h"

#include <gtest/gtest.h>

using platform::detectDates;
using platform::Range;

TEST(DateDetector, FindsDatesInEnglishWords)
{
    const QTimeZone zone(QByteArrayLiteral("Europe/Paris"));
    // Parts the text leaves out come from here or from noon: "3 DEC" takes the year 2024,
    // "tomorrow" becomes 16 June, and a phrase without a time gets 12:00, not the 8:00 of this
    // value.
    const QDateTime now(QDate(2024, 6, 15), QTime(8, 0), zone);
    struct Case {
        QString text;
        QString found; // the detected text, empty for nothing
        QDateTime date;
    };
    // The found text also fixes the edges of a match: the full stop after "5pm" stays outside,
    // while the one that closes "a.m." belongs to the time. An all-numeric date such as 4/5/2021
    // is not taken.
    const Case cases[] = {
        {"March 3rd 2021", "March 3rd 2021", QDateTime(QDate(2021, 3, 3), QTime(12, 0), zone)},
        {"Due: Wed. Sept 1, 2021 at 5pm.", "Wed. Sept 1, 2021 at 5pm",
            QDateTime(QDate(2021, 9, 1), QTime(17, 0), zone)},
        {"on the 2nd of February, 1999, 23:15:30", "the 2nd of February, 1999, 23:15:30",
            QDateTime(QDate(1999, 2, 2), QTime(23, 15, 30), zone)},
        {"3 DEC", "3 DEC", QDateTime(QDate(2024, 12, 3), QTime(12, 0), zone)},
        {"see you tomorrow at 9:30 a.m.", "tomorrow at 9:30 a.m.", QDateTime(QDate(2024, 6, 16), QTime(9, 30), zone)},
        {"Yesterday", "Yesterday", QDateTime(QDate(2024, 6, 14), QTime(12, 0), zone)}, {"February 30th 2021", "", {}},
        {"4/5/2021", "", {}}, {"Marching 3 miles", "", {}},
        {"March 3 at 13pm", "", {}}, // an impossible time spoils the match
    };
    for (const Case& c : cases) {
        const QList<platform::DetectedDate> dates = detectDates(c.text, zone, now);
        if (c.found.isEmpty()) {
            EXPECT_TRUE(dates.isEmpty()) << c.text.toStdString();
            // The checks below read the first match, which a row without a date does not have.
            continue;
        }
        // Exactly one match is required, so a date and its time may not come back as two.
        ASSERT_EQ(dates.size(), 1) << c.text.toStdString();
        EXPECT_EQ(c.text.mid(dates.first().range.location, dates.first().range.length), c.found);
        EXPECT_EQ(dates.first().date, c.date) << c.text.toStdString();
    }
}
