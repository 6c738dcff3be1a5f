/*
 * Checks the two ways an alert reaches its answer: the message box built from it, whose buttons
 * and check box are read back as a response, and runModal, which hands the alert to the installed
 * presenter. The tests of the box work on it directly without running it modally, so nothing waits
 * for a click. The presenter is shared state outside the alert, so the test that replaces it puts
 * the previous one back.
 */
#include "platform/appkit/Alert.h"
#include "platform/appkit/ControlText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using platform::Alert;

TEST(Alert, MessageBoxHoldsTheButtonsInOrderAndAnswersTheirCodes)
{
    Alert alert;
    alert.messageText = QStringLiteral("Save changes?");
    alert.informativeText = QStringLiteral("They are lost otherwise.");
    // The order of these calls decides the codes: Save is the first button, Cancel the second, and
    // Save & Close has the first code plus 2.
    alert.addButtonWithTitle(QStringLiteral("Save"));
    alert.addButtonWithTitle(QStringLiteral("Cancel"));
    alert.addButtonWithTitle(QStringLiteral("Save & Close"));
    alert.showsSuppressionButton = true;

    const std::unique_ptr<QMessageBox> box = Alert::makeMessageBox(alert);
    EXPECT_EQ(box->text(), alert.messageText);
    EXPECT_EQ(box->informativeText(), alert.informativeText);
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    ASSERT_NE(box->checkBox(), nullptr);
    EXPECT_EQ(box->checkBox()->text(), Alert::suppressionButtonTitle());

    const QStringList titles = alert.buttonTitles();
    ASSERT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Save"));
    const QList<QAbstractButton*> buttons = box->buttons();
    EXPECT_TRUE(std::any_of(buttons.cbegin(), buttons.cend(), [](const QAbstractButton* button) {
        return button->text() == QStringLiteral("Save && Close");
    })) << "an \"&\" shows as itself";
    for (QAbstractButton* button : box->buttons()) {
        // The code is counted from the title's place in the alert, so the loop doesn't depend on
        // the order in which the box lists its buttons. The label has to be turned back into a
        // title first: "Save && Close" isn't among the titles and would give index -1, while "Save
        // & Close" gives 2.
        const qint64 expected
            = platform::AlertFirstButtonReturn + titles.indexOf(platform::titleFromControlText(button->text()));
        EXPECT_EQ(Alert::responseForMessageBox(*box, button).code, expected) << button->text().toStdString();
        EXPECT_FALSE(Alert::responseForMessageBox(*box, button).suppressionChecked);
    }
    // The response reads the check box at the time of the call, so ticking it after the box was
    // built changes the answer.
    box->checkBox()->setChecked(true);
    EXPECT_TRUE(Alert::responseForMessageBox(*box, box->buttons().first()).suppressionChecked);
    // Closed without a button: the cancelling second button.
    EXPECT_EQ(Alert::responseForMessageBox(*box, nullptr).code, platform::AlertSecondButtonReturn);

    // An alert without buttons still gets one, OK. Closing it without a button answers the first
    // code, as there is no second button to cancel with.
    Alert plain;
    const std::unique_ptr<QMessageBox> single = Alert::makeMessageBox(plain);
    ASSERT_EQ(single->buttons().size(), 1);
    EXPECT_EQ(single->buttons().first()->text(), QStringLiteral("OK"));
    EXPECT_EQ(single->checkBox(), nullptr);
    EXPECT_EQ(Alert::responseForMessageBox(*single, nullptr).code, platform::AlertFirstButtonReturn);
}

TEST(Alert, RunModalGoesThroughTheInstalledPresenter)
{
    QStringList seen;
    Alert::Presenter previous = Alert::setPresenter([&](const Alert& shown) {
        seen = shown.buttonTitles();
        return Alert::Response {platform::AlertThirdButtonReturn, true};
    });
    Alert alert;
    alert.addButtonWithTitle(QStringLiteral("A"));
    alert.addButtonWithTitle(QStringLiteral("B"));
    alert.addButtonWithTitle(QStringLiteral("C"));
    EXPECT_EQ(alert.runModal(), platform::AlertThirdButtonReturn);
    EXPECT_TRUE(alert.suppressionButtonChecked());
    EXPECT_EQ(seen, (QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // The presenter writes to the local list by reference, so it has to be gone before the test
    // ends.
    Alert::setPresenter(std::move(previous));
}

// A long explanation is wrapped inside the box, whatever the font measures: every label's text fits the
// room its label has, and every label lies inside the box.
TEST(Alert, ALongExplanationWrapsInsideTheBox)
{
    Alert alert;
    alert.messageText = QStringLiteral("Typewriter scrolling is enabled.");
    alert.informativeText = QStringLiteral(
        "Typewriter scrolling keeps the line on which you are typing at a fixed position on-screen. Use the keyboard "
        "shortcut Ctrl-J (Edit > Find > Jump to Selection) to center the typed line.\n\nThis feature can be turned "
        "on or off via View > Text Editing > Typewriter Scrolling and its behavior can be changed in the Editing "
        "preferences.");
    alert.addButtonWithTitle(QStringLiteral("OK"));
    alert.addButtonWithTitle(QStringLiteral("Disable Typewriter Scrolling"));
    alert.showsSuppressionButton = true;
    const std::unique_ptr<QMessageBox> box = Alert::makeMessageBox(alert);
    box->show();
    // Labels are visible only after show, and the pending layout events have to run before their
    // sizes mean anything.
    QApplication::processEvents();
    int checked = 0;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisible())
            continue;
        ++checked;
        SCOPED_TRACE(label->text().left(20).toStdString());
        // The label's corner is mapped to the box's coordinates, because its own geometry is
        // relative to its parent widget.
        const QRect inBox(label->mapTo(box.get(), QPoint(0, 0)), label->size());
        EXPECT_TRUE(box->rect().contains(inBox));
        // A wrapping label gives way in height, so it is measured at the width it got; one that
        // doesn't wrap has to fit by its width.
        if (label->wordWrap())
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        else
            EXPECT_LE(label->sizeHint().width(), label->width());
    }
    // Guards against a loop that skipped everything and so passed: the message and the explanation
    // must both have been measured.
    EXPECT_EQ(checked, 2);
    // The explanation's longest line is no wider than its label.
    const QLabel* explanation = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    // The object name is the one Qt gives this label internally, so the lookup depends on Qt
    // keeping it.
    ASSERT_NE(explanation, nullptr);
    const QFontMetrics metrics(explanation->font());
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("Ctrl-J")), explanation->contentsRect().width());
}
