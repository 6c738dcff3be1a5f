/*
 * Drives two controls that open a bubble in a popover, a button and a text field, with simulated
 * presses and hand-posted key-window notifications. The button reports through a delegate and the
 * field through notifications, so each test gathers what it hears into a string list and compares
 * order as well as count. Checks follow each action directly without running the event loop, so
 * opening, closing and reporting have to finish before the triggering call returns. The button
 * tests share a fixture that shows a real window first, because neither control opens its bubble
 * outside one.
 */
#include "framework/controls/JXPopUpBubbleButton.h"
#include "framework/controls/JXPopoverTextField.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Appends each call to one list instead of counting per method, so a test can check the order of
// the calls and catch an extra one.
class RecordingBubbleDelegate : public JXPopUpBubbleButtonDelegate {
public:
    void popUpBubbleButtonWillPopUp(JXPopUpBubbleButton&) override { heard << QStringLiteral("will"); }
    void popUpBubbleButtonDidClose(JXPopUpBubbleButton&) override { heard << QStringLiteral("did close"); }
    QStringList heard;
};

// Stands in for a real change of focus, so the result does not depend on which window the desktop
// makes active. The window goes along as the notification's object, which is how the controls can
// tell their own window or bubble from another.
void postKeyChange(const QString& name, QWidget* window)
{
    platform::NotificationCenter::defaultCenter().post(name, window);
}

} // namespace

class BubbleButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        button = new JXPopUpBubbleButton();
        button->setFixedSize(20, 20);
        // Adding the button to the layout makes it a child of the window, which deletes it; the
        // fixture keeps only a plain pointer. The bubble starts without a parent and is deleted in
        // TearDown.
        layout->addWidget(button);
        bubble = new QWidget();
        bubble->resize(120, 80);
        button->setBubbleView(bubble);
        button->setDelegate(&delegate);
        window.resize(200, 200);
        window.show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so the delegate goes before the window and the
        // button inside it. Closing here lets a did-close call arrive while the delegate still
        // exists.
        button->closePopover();
        delete bubble;
    }

    QWidget window;
    JXPopUpBubbleButton* button = nullptr;
    // A QPointer turns null once its widget is deleted, so the delete in TearDown does nothing if
    // a parent has already taken the bubble with it.
    QPointer<QWidget> bubble;
    RecordingBubbleDelegate delegate;
};

// A press opens, a second press closes after the will-pop-up call; blocked, a press changes nothing and the
// delegate hears nothing; closePopover closes anyway.
TEST_F(BubbleButton, ASecondPressClosesAndBlockingKeepsItOpen)
{
    QTest::mousePress(button, Qt::LeftButton);
    ASSERT_TRUE(button->isShowingBubbleWindow());
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(delegate.heard, QStringList {"will"});
    // While shown, the bubble lives inside the popover's window, not the button's.
    EXPECT_EQ(bubble->window(), button->popover()->window());

    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_FALSE(button->isShowingBubbleWindow());
    EXPECT_FALSE(button->isHighlighted());
    // The list still holds the "will" of the opening press. The second press adds "will" and then
    // "did close", so the delegate is called before the control decides to close.
    EXPECT_EQ(delegate.heard, (QStringList {"will", "will", "did close"}));

    button->setShowsBubbleWindow(true);
    // Clearing after the reopening leaves only what the blocked attempts and the final close
    // report.
    delegate.heard.clear();
    button->setBlockClosing(true);
    QTest::mousePress(button, Qt::LeftButton);
    // Blocking covers all three ways tried here: a press, the setter and the window losing key
    // status.
    button->setShowsBubbleWindow(false);
    postKeyChange(platform::WindowDidResignKeyNotification, &window);
    EXPECT_TRUE(button->isShowingBubbleWindow());
    EXPECT_TRUE(delegate.heard.isEmpty());
    button->closePopover();
    EXPECT_FALSE(button->isShowingBubbleWindow());
    // A direct close sends no "will" first, unlike a press.
    EXPECT_EQ(delegate.heard, QStringList {"did close"});
}

// The window resigning key, another window becoming key and hiding the button close it; the bubble's own
// window becoming key does not.
TEST_F(BubbleButton, KeyWindowChangesAndHidingClose)
{
    QWidget other;
    button->setShowsBubbleWindow(true);
    // The bubble is still open after this, so the next post tests the resign case on its own.
    // After that each case has to reopen it, as the one before left it closed.
    postKeyChange(platform::WindowDidBecomeKeyNotification, button->popover()->window());
    EXPECT_TRUE(button->isShowingBubbleWindow());
    postKeyChange(platform::WindowDidResignKeyNotification, &window);
    EXPECT_FALSE(button->isShowingBubbleWindow());
    button->setShowsBubbleWindow(true);
    postKeyChange(platform::WindowDidBecomeKeyNotification, &other);
    EXPECT_FALSE(button->isShowingBubbleWindow());
    button->setShowsBubbleWindow(true);
    button->hide();
    EXPECT_FALSE(button->isShowingBubbleWindow());

    // Out of any window nothing opens.
    JXPopUpBubbleButton loose;
    loose.setBubbleView(new QWidget(&loose));
    loose.setShowsBubbleWindow(true);
    EXPECT_FALSE(loose.isShowingBubbleWindow());
}

// The field's bubble: will-show before it opens and did-hide after it closed however it closed; above the
// field by default, below with position 1; another window becoming key closes it.
TEST(PopoverTextField, ClicksToggleTheBubbleAndTheNotificationsFollow)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The spacers leave 300 on either side of the field, well over the bubble's height of 60, so
    // there is room both above and below.
    layout->addSpacing(300);
    auto* field = new JXPopoverTextField();
    layout->addWidget(field);
    layout->addSpacing(300);
    field->setAttributedStringValue(platform::AttributedString(QStringLiteral("1,234 words")));
    EXPECT_EQ(field->text(), QStringLiteral("1,234 words"));
    auto* bubble = new QWidget(&window);
    bubble->resize(100, 60);
    // A child widget that is not explicitly hidden would appear in the window as soon as the
    // window is shown.
    bubble->hide();
    field->setBubbleView(bubble);
    window.resize(300, 700);
    window.show();
    QCoreApplication::processEvents();

    QStringList heard;
    std::vector<platform::ObserverToken> tokens;
    for (const QString& name :
        {JXPopoverTextFieldWillShowPopoverNotification, JXPopoverTextFieldDidHidePopoverNotification}) {
        // The name is captured by copy because the loop variable refers to an element of a
        // temporary list that is gone after the loop. The string list is captured by reference and
        // is declared before the tokens, so it outlives them.
        tokens.push_back(platform::observe(name, field, [&heard, name, field](const platform::Notification&) {
            // The text also records whether the bubble was already up. A will-show sent too late
            // would read "will show (shown)" and fail the comparison below.
            heard << (name == JXPopoverTextFieldWillShowPopoverNotification
                    ? QString::fromLatin1(field->isShowingBubbleWindow() ? "will show (shown)" : "will show")
                    : QStringLiteral("did hide"));
        }));
    }
    QTest::mousePress(field, Qt::LeftButton);
    ASSERT_TRUE(field->isShowingBubbleWindow());
    EXPECT_EQ(field->popover()->shownEdge(), platform::RectEdge::MinY);
    QTest::mousePress(field, Qt::LeftButton);
    EXPECT_FALSE(field->isShowingBubbleWindow());
    EXPECT_EQ(heard, (QStringList {"will show", "did hide"}));

    field->setBubblePosition(1);
    field->setShowsBubbleWindow(true);
    EXPECT_EQ(field->popover()->shownEdge(), platform::RectEdge::MaxY);
    QWidget other;
    postKeyChange(platform::WindowDidBecomeKeyNotification, &other);
    EXPECT_FALSE(field->isShowingBubbleWindow());
    // Each open and close adds two entries: 2 after the presses, 4 here, and 6 after the popover
    // closes itself.
    EXPECT_EQ(heard.size(), 4);
    EXPECT_EQ(heard.last(), QStringLiteral("did hide"));

    // Closed by the popover itself (a click outside): did-hide all the same.
    field->setShowsBubbleWindow(true);
    field->popover()->close();
    EXPECT_EQ(heard.last(), QStringLiteral("did hide"));
    EXPECT_EQ(heard.size(), 6);

    // Not in a window: nothing.
    JXPopoverTextField loose;
    loose.setBubbleView(new QWidget(&loose));
    loose.setShowsBubbleWindow(true);
    EXPECT_FALSE(loose.isShowingBubbleWindow());
}
