// The date picker popover: changes reported once after the last, in whole minutes; clearing at once; Return
// in a textual picker; and a delegate that has gone is never called.

#include "framework/controls/JXDatePickerPopover.h"
#include "framework/controls/JXDateEditingFormatter.h"
#include "platform/appkit/Popover.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps each report in the order it came, so the size of the list counts the calls and an entry
// without a value stands for a cleared date. A test that makes a picker on the stack declares this
// delegate first, because a picker with a pending change also reports while it is destroyed.
struct RecordingDelegate : JXDatePickerPopoverDelegate {
    QList<std::optional<QDateTime>> reports;
    void datePickerPopover_didPickDate(JXDatePickerPopover&, const std::optional<QDateTime>& date) override
    {
        reports.append(date);
    }
};

} // namespace

TEST(JXDatePickerPopoverTest, ChangesAreReportedOnceInWholeMinutesAndClearingAtOnce)
{
    RecordingDelegate delegate;
    JXDatePickerPopover picker;
    picker.setDelegate(&delegate);
    picker.setDate(QDateTime(QDate(2024, 5, 6), QTime(14, 35, 42, 500)));
    // The seconds are cut, not rounded: 14:35:42.5 becomes 14:35, where rounding would give 14:36.
    EXPECT_EQ(picker.date(), QDateTime(QDate(2024, 5, 6), QTime(14, 35)));
    EXPECT_EQ(picker.graphicalDatePicker()->selectedDate(), QDate(2024, 5, 6));
    EXPECT_EQ(picker.textualTimePicker()->time(), QTime(14, 35));

    // Three changes follow each other without the event loop running in between, so no delayed
    // report can slip in before the check that the list is empty.
    picker.changeDate(QDate(2024, 5, 7));
    picker.changeTime(QTime(9, 15, 30));
    picker.changeDate(QDate(2024, 5, 9));
    EXPECT_TRUE(delegate.reports.isEmpty());
    EXPECT_TRUE(picker.dateDidChange());
    // This runs the event loop until the delayed report arrives, for at most two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(delegate.reports.size(), 1, 2000);
    // A further wait of twice the delay gives a wrongly queued second report the time to show up
    // before the count is checked again.
    QTest::qWait(2 * JXDatePickerPopover::reportDelay);
    ASSERT_EQ(delegate.reports.size(), 1);
    // The separate changes are merged: 9 May replaces 7 May, while the time set in between stays
    // and loses its 30 seconds.
    EXPECT_EQ(delegate.reports.first(), QDateTime(QDate(2024, 5, 9), QTime(9, 15)));
    EXPECT_EQ(picker.textualDatePicker()->date(), QDate(2024, 5, 9));

    picker.clearDateButton()->click();
    // No events are processed between the click and this check, so the report of a cleared date
    // must be made within the click itself.
    ASSERT_EQ(delegate.reports.size(), 2);
    EXPECT_FALSE(delegate.reports.last().has_value());
    // Clearing reports no date, yet the picker itself goes back to the current time and does not
    // become empty.
    EXPECT_LE(std::abs(picker.date().secsTo(QDateTime::currentDateTime())), 120);
}

TEST(JXDatePickerPopoverTest, ADelegateThatHasGoneIsNeverCalled)
{
    // Held by a pointer so that the test decides when the destructor runs, with a change still
    // pending.
    auto picker = std::make_unique<JXDatePickerPopover>();
    {
        RecordingDelegate gone;
        picker->setDelegate(&gone);
        // The delegate is destroyed at the end of this block while the report of this change is
        // still waiting.
        picker->changeDate(QDate(2024, 1, 2));
    }
    // Nobody has reset the delegate by hand, so the picker has to notice by itself that it has
    // been destroyed.
    EXPECT_EQ(picker->delegate(), nullptr);
    // The pending report fires (and the destructor would report) with no delegate to call.
    QTest::qWait(2 * JXDatePickerPopover::reportDelay);
    // Leaves a new change pending, so that the reset on the next line goes through the
    // destructor's reporting without a delegate.
    picker->changeDate(QDate(2024, 1, 3));
    picker.reset();

    // A live delegate hears of a pending change when the picker goes.
    RecordingDelegate live;
    auto second = std::make_unique<JXDatePickerPopover>();
    second->setDelegate(&live);
    second->changeDate(QDate(2024, 2, 3));
    second.reset();
    // There is no wait after the reset: the pending change is handed over during destruction, and
    // exactly once.
    ASSERT_EQ(live.reports.size(), 1);
    EXPECT_EQ(live.reports.first()->date(), QDate(2024, 2, 3));
}

TEST(JXDatePickerPopoverTest, ReturnInATextualPickerClosesThePopoverAndOtherwiseGoesOn)
{
    RecordingDelegate delegate;
    QWidget anchor;
    anchor.resize(100, 30);
    anchor.show();
    platform::Popover* popover = JXDatePickerPopover::showDatePickerPopoverWithDelegate_view_frame_preferredEdge(
        &delegate, &anchor, QRectF(0, 0, 100, 30), platform::RectEdge::MaxY);
    ASSERT_TRUE(popover->isShown());
    // The call returns only the popover, so the picker is looked up among its children.
    auto* picker = popover->findChild<JXDatePickerPopover*>();
    ASSERT_NE(picker, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the closed popover can be checked without
    // running the event loop.
    QCoreApplication::sendEvent(picker->textualDatePicker(), &press);
    EXPECT_FALSE(popover->isShown());

    JXDatePicker plain;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    // The event starts out accepted, so finding it not accepted afterwards shows that it was
    // ignored on the way.
    enter.accept();
    QCoreApplication::sendEvent(&plain, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "no action: the key goes on";
}

TEST(JXDateEditingFormatterTest, EmptyTextsFreeTextAndErrors)
{
    JXDateEditingFormatter formatter;
    formatter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // A fixed zone keeps the day stable. Midnight on 14 March in a zone two hours ahead of UTC
    // would be 22:00 on 13 March once converted by toUTC.
    formatter.setTimeZone(QTimeZone::utc());
    formatter.setDateStyle(platform::DateFormatter::Style::Medium);
    std::optional<QDateTime> date;
    QString error;
    EXPECT_FALSE(formatter.getObjectValue_forString_errorDescription(&date, QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    formatter.setAllowsNilValues(true);
    // With empty values allowed, an empty text is a success that yields no date, so callers must
    // look at the result as well as at the date.
    EXPECT_TRUE(formatter.getObjectValue_forString_errorDescription(&date, QString(), &error));
    EXPECT_FALSE(date);
    ASSERT_TRUE(formatter.getObjectValue_forString_errorDescription(&date, QStringLiteral("Mar 14, 2021"), &error));
    EXPECT_EQ(date->toUTC().date(), QDate(2021, 3, 14));
    ASSERT_TRUE(formatter.getObjectValue_forString_errorDescription(&date, QStringLiteral("now"), &error));
    EXPECT_LE(std::abs(date->secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_FALSE(formatter.getObjectValue_forString_errorDescription(&date, QStringLiteral("blue cheese"), &error));
    // The message repeats the typed text, so the user can see which entry was not understood.
    EXPECT_TRUE(error.contains(QStringLiteral("blue cheese")));
}
