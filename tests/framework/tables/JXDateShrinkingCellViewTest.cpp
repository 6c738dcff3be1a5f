/*
 * Checks that a date cell moves from its long to its medium to its short format as it narrows,
 * once in a US English and once in a German locale. Locale and font are set first, because the
 * minimum widths depend on them. The cell is then resized around those widths, and last its value
 * and font change to show which of the two causes a new measurement.
 */
#include "framework/tables/JXDateShrinkingCellView.h"

#include <QFontMetricsF>
#include <QLabel>
#include <gtest/gtest.h>

TEST(JXDateShrinkingCellView, NarrowingSwitchesFromLongToMediumAtTheYearsWidestMediumStringAndToShortBelowIt)
{
    for (const char* localeName : {"en_US", "de_DE"}) {
        SCOPED_TRACE(localeName);
        JXDateShrinkingCellView cell;
        cell.formats().setLocale(QLocale(QString::fromLatin1(localeName)));
        QFont font;
        font.setPixelSize(13);
        cell.setCellFont(font);
        // Read before the two width getters run, so the comparison further down also shows that
        // asking for the widths measures nothing.
        const int measured = cell.formats().measurements();
        const double medium = cell.mediumDateMinWidth();
        const double longest = cell.longDateMinWidth();
        ASSERT_GT(medium, 0);
        ASSERT_GT(longest, medium);

        // The widths cover every day of the year, whichever day is widest.
        const QFontMetricsF metrics(font);
        const QLocale locale(QString::fromLatin1(localeName));
        const int year = QDate::currentDate().year();
        double widest = 0;
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1))
            widest = std::max(widest,
                metrics.horizontalAdvance(
                    cell.formats().longDateFormatter().stringFromDate(QDateTime(day, QTime(0, 0)))));
        EXPECT_DOUBLE_EQ(longest, widest);

        cell.setObjectValue(QDateTime(QDate(year, 3, 1), QTime(14, 5)));
        cell.resize(int(std::ceil(longest)) + 1, 20);
        EXPECT_EQ(cell.currentChoice(), JXDateFormatChooser::Choice::Long);
        cell.resize(int(std::ceil(medium)), 20);
        EXPECT_EQ(cell.currentChoice(), JXDateFormatChooser::Choice::Medium);
        // Rounding down alone would leave a whole-number width such as 80.0 at 80, where the
        // medium format still fits. Taking one more off gives 79.
        cell.resize(int(std::floor(medium)) - 1, 20);
        EXPECT_EQ(cell.currentChoice(), JXDateFormatChooser::Choice::Short);
        EXPECT_FALSE(cell.stringValue().isEmpty());

        // Widths and values never measure again; an equal font does nothing.
        cell.setCellFont(font);
        cell.setObjectValue(QDateTime(QDate(year, 5, 2), QTime(9, 0)));
        EXPECT_EQ(cell.formats().measurements(), measured);
        QFont larger = font;
        larger.setPixelSize(20);
        cell.setCellFont(larger);
        EXPECT_EQ(cell.formats().measurements(), measured + 1);
        EXPECT_GT(cell.longDateMinWidth(), longest);
    }
}
