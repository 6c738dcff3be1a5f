// Date fields: typed text read into the date, the calendar button's popover on the date as just edited, the
// clear button and the action, the label's contextual menu, and a field that goes right after a pick.

#include "framework/controls/JXDatePickingTextField.h"
#include "platform/appkit/Popover.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Pins the locale, so that the English month names and the day order in these tests read the same
// on a machine with other regional settings.
void useAmericanDates(JXDateEditingFormatter& formatter)
{
    formatter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace

TEST(JXDatePickingTextFieldTest, TypedTextBecomesTheDateOrNone)
{
    JXDatePickingTextField field;
    useAmericanDates(field.formatter());
    field.setText(QStringLiteral("blue cheese"));
    // Ends the edit by a direct call, so the test needs no focus change and no visible window.
    field.textDidEndEditing();
    EXPECT_FALSE(field.date());
    // Text that cannot be read is not left standing: the field ends up with neither a date nor a
    // text.
    EXPECT_TRUE(field.text().isEmpty());

    field.setText(QStringLiteral("now"));
    field.textDidEndEditing();
    ASSERT_TRUE(field.date());
    EXPECT_LE(std::abs(field.date()->secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_FALSE(field.text().isEmpty());

    // The time has no seconds, so a text that shows only hours and minutes loses nothing when it
    // is read back.
    const QDateTime written(QDate(2021, 3, 14), QTime(9, 5));
    field.setDate(written);
    // setDate has filled in the text, and ending the edit parses that text again. The date
    // survives only if the formatter can read what it writes.
    field.textDidEndEditing();
    EXPECT_EQ(field.date(), written) << "the field's own text reads back";
}

TEST(JXDatePickingTextFieldTest, TheCalendarButtonOpensThePopoverOnTheEditedDate)
{
    QWidget window;
    // Declared after its parent window, so it is destroyed first and the window does not try to
    // delete an object on the stack.
    JXDatePickingTextField field(&window);
    useAmericanDates(field.formatter());
    field.setGeometry(10, 10, 200, 22);
    window.show();
    // At the right edge, centred: 16 points in 22.
    EXPECT_EQ(field.calendarButton()->geometry(), QRect(184, 3, 16, 16));
    field.resize(300, 22);
    // Checked right after the resize: only x moves with the wider field, to 300 - 16 = 284.
    EXPECT_EQ(field.calendarButton()->geometry(), QRect(284, 3, 16, 16));

    int actions = 0;
    field.support().action = [&actions] { ++actions; };
    field.setFocus();
    // Selecting everything first makes the typed keys replace the old text instead of adding to
    // it.
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("March 14, 2021"));
    // The edit has not been ended by hand here, so the click itself has to bring the typed text
    // into the date before the popover opens.
    field.calendarButton()->click();
    ASSERT_NE(field.support().popover(), nullptr);
    EXPECT_TRUE(field.support().popover()->isShown());
    EXPECT_EQ(field.support().datePickerController()->date().date(), QDate(2021, 3, 14));

    // The clear button stores none and sends the action.
    field.support().datePickerController()->clearDateButton()->click();
    EXPECT_FALSE(field.date());
    // A count of one also shows that neither the typing nor the opening of the popover sent the
    // action.
    EXPECT_EQ(actions, 1);
    field.support().popover()->close();
}

TEST(JXDatePickingTextFieldTest, AFieldThatGoesRightAfterAPickIsNeverCalledBack)
{
    // A QPointer turns null when its object is deleted, so it can be tested after the field has
    // gone.
    QPointer<JXDatePickerPopover> controller;
    {
        auto field = std::make_unique<JXDatePickingTextField>();
        field->showDatePickerPopover();
        controller = field->support().datePickerController();
        ASSERT_TRUE(controller);
        // Leaves a report waiting when the block ends and the field is destroyed.
        controller->changeDate(QDate(2024, 1, 2));
    }
    // The popover went with the field; nothing fires into the freed field afterwards.
    QTest::qWait(2 * JXDatePickerPopover::reportDelay);
    EXPECT_FALSE(controller);
}

TEST(JXDatePickingTextFieldTest, TheLabelChangesOnlyThroughItsMenusPopover)
{
    JXStaticDatePickingTextField label;
    const QDateTime shown(QDate(2022, 2, 2), QTime(2, 2));
    label.setDate(shown);
    int actions = 0;
    label.support().action = [&actions] { ++actions; };

    QMenu withSeparator;
    withSeparator.addAction(QStringLiteral("Cut"));
    withSeparator.addAction(QStringLiteral("Copy"));
    withSeparator.addSeparator();
    withSeparator.addAction(QStringLiteral("Look Up"));
    auto menu = label.menuForProposedMenu(withSeparator);
    // Four entries go in and two are added, the command and a separator of its own. They go in
    // after the first separator, so "Change Date" is at 3, the new separator at 4 and "Look Up" at
    // 5.
    ASSERT_EQ(menu->actions().size(), 6);
    EXPECT_EQ(menu->actions()[3]->text(), QStringLiteral("Change Date"));
    EXPECT_TRUE(menu->actions()[4]->isSeparator());
    QMenu plain;
    plain.addAction(QStringLiteral("Copy"));
    menu = label.menuForProposedMenu(plain);
    // Without a separator to follow, the command goes to the front and "Copy" moves to index 2.
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Change Date"));
    EXPECT_TRUE(menu->actions()[1]->isSeparator());

    label.showDatePickerPopover();
    JXDatePickerPopover* controller = label.support().datePickerController();
    ASSERT_NE(controller, nullptr);
    // isVisibleTo asks whether the button would show if the view did, so the answer does not
    // depend on the view being on screen.
    EXPECT_FALSE(controller->clearDateButton()->isVisibleTo(controller->view()));
    // The clear button is hidden, so "none" is passed in by hand to show that the label's support
    // refuses it as well.
    label.support().datePickerPopover_didPickDate(*controller, std::nullopt);
    EXPECT_EQ(label.date(), shown) << "the label ignores none";
    EXPECT_EQ(actions, 0);
    controller->changeDate(QDate(2023, 3, 3));
    // Sends the report now instead of waiting for the delay, so the next checks can follow
    // directly.
    controller->sendDelegateMessage();
    EXPECT_EQ(label.date()->date(), QDate(2023, 3, 3));
    EXPECT_EQ(actions, 1);
    label.support().popover()->close();
}
