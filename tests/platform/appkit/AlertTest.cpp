#include "platform/appkit/Alert.h"
#include "platform/appkit/ControlText.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using platform::Alert;

TEST(Alert, MessageBoxHoldsTheButtonsInOrderAndAnswersTheirCodes)
{
    Alert alert;
    alert.messageText = QStringLiteral("Save changes?");
    alert.informativeText = QStringLiteral("They are lost otherwise.");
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
        const qint64 expected
            = platform::AlertFirstButtonReturn + titles.indexOf(platform::titleFromControlText(button->text()));
        EXPECT_EQ(Alert::responseForMessageBox(*box, button).code, expected) << button->text().toStdString();
        EXPECT_FALSE(Alert::responseForMessageBox(*box, button).suppressionChecked);
    }
    box->checkBox()->setChecked(true);
    EXPECT_TRUE(Alert::responseForMessageBox(*box, box->buttons().first()).suppressionChecked);
    // Closed without a button: the cancelling second button.
    EXPECT_EQ(Alert::responseForMessageBox(*box, nullptr).code, platform::AlertSecondButtonReturn);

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
    Alert::setPresenter(std::move(previous));
}
