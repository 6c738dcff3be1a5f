// The smaller headers' title field: drawn until clicked, Escape gives the old title back and still reports
// the end of editing, display titles open empty, and the HUD style turns the text white.
#include "app/texteditor/PLMHeaderTextField.h"

#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace headertextfieldtest {

// Drives a header title field with real mouse and key events and checks its title, its inner line
// edit, its action and its end-of-editing notification. The observer here counts those
// notifications for a single field, and unregisters in its destructor because its handler points
// back to it. Two further tests cover display-only and fixed titles and the text colour.
struct EndObserver {
    explicit EndObserver(const PLMHeaderTextField& field)
    {
        token = platform::NotificationCenter::defaultCenter().addObserver(
            PLMHeaderTextFieldDidEndEditingNotification, &field, [this](const platform::Notification&) { ++ends; });
    }
    ~EndObserver() { platform::NotificationCenter::defaultCenter().removeObserver(token); }
    platform::ObserverId token {};
    int ends = 0;
};

} // namespace headertextfieldtest

TEST(HeaderTextField, EscapeRestoresTheTitleAndStillReportsTheEnd)
{
    PLMHeaderTextField field;
    field.resize(200, 20);
    headertextfieldtest::EndObserver observer(field);
    int actions = 0;
    field.setAction([&] { ++actions; });
    field.setStringValue(QStringLiteral("Scene"));
    // The field is never shown, so the test asks whether the line edit would be visible if the
    // field were.
    EXPECT_FALSE(field.textField()->isVisibleTo(&field));

    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_TRUE(field.isEditing());
    EXPECT_EQ(field.textField()->text(), QStringLiteral("Scene"));
    field.textField()->setText(QStringLiteral("Typed"));
    QTest::keyClick(field.textField(), Qt::Key_Escape);
    EXPECT_EQ(field.stringValue(), QStringLiteral("Scene"));
    EXPECT_EQ(actions, 0);
    // Escape reports the end of editing without running the action; Return below does both, so the
    // counts end at 1 action and 2 ends.
    EXPECT_EQ(observer.ends, 1);
    EXPECT_FALSE(field.textField()->isVisibleTo(&field));

    field.beginEditing();
    field.textField()->setText(QStringLiteral("Scene 2"));
    QTest::keyClick(field.textField(), Qt::Key_Return);
    EXPECT_EQ(field.stringValue(), QStringLiteral("Scene 2"));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(observer.ends, 2);
}

TEST(HeaderTextField, DisplayTitlesOpenEmptyAndAFixedTitleIgnoresClicks)
{
    PLMHeaderTextField field;
    field.resize(200, 20);
    field.setStringValue(QStringLiteral("No Selection"));
    field.setStringValueForDisplayOnly(true);
    field.beginEditing();
    // A display title is a placeholder, so it must not turn up as text to edit.
    EXPECT_TRUE(field.textField()->text().isEmpty());
    QTest::keyClick(field.textField(), Qt::Key_Escape);

    field.setEditable(false);
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(field.isEditing());
}

TEST(HeaderTextField, HUDStyleTurnsTheFieldTextWhiteAndBack)
{
    PLMHeaderTextField field;
    // The same colour is compared before and after, so leaving the HUD style has to restore it.
    EXPECT_EQ(field.textField()->palette().color(QPalette::Text), JXColorPlmAppKitAdditions::plumenerLabelColor());
    field.setUsesHUDStyle(true);
    EXPECT_EQ(field.textField()->palette().color(QPalette::Text), QColor(Qt::white));
    field.setUsesHUDStyle(false);
    EXPECT_EQ(field.textField()->palette().color(QPalette::Text), JXColorPlmAppKitAdditions::plumenerLabelColor());
}
