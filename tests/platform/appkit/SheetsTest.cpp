/*
 * Ends dialogs from code in place of a user and checks the number or response that reaches the
 * caller. A window sheet or alert sheet reports through a callback, so those tests start it, look
 * at it while it is up and then end it. A modal panel returns its code from the call that shows
 * it, so its ending is queued beforehand.
 */
#include "platform/appkit/Sheets.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/SavePanel.h"

#include <QCheckBox>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace Sheets = platform::Sheets;

TEST(Sheets, ASheetEndsWithTheCodeItWasGiven)
{
    QMainWindow window;
    window.show();
    struct Case {
        const char* name;
        std::function<void(QDialog&)> end;
        qint64 code;
    };
    const Case cases[] = {
        {"tag", [](QDialog& sheet) { Sheets::endSheet(&sheet, 1002); }, 1002},
        {"accepted", [](QDialog& sheet) { sheet.accept(); }, platform::ModalResponseOK},
        {"rejected", [](QDialog& sheet) { sheet.reject(); }, platform::ModalResponseCancel},
    };
    for (const Case& c : cases) {
        // beginSheet makes the window the dialog's parent. The loop deletes the sheet itself,
        // which also removes it from the window's children before the next case.
        auto* sheet = new QDialog;
        std::optional<qint64> code;
        ASSERT_TRUE(Sheets::beginSheet(&window, sheet, [&](qint64 returnCode) { code = returnCode; })) << c.name;
        EXPECT_EQ(sheet->parentWidget(), &window);
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_EQ(Sheets::attachedSheet(&window), sheet);
        EXPECT_TRUE(Sheets::hasSheetsAttached({&window}));
        // One sheet at a time.
        QDialog second;
        EXPECT_FALSE(Sheets::beginSheet(&window, &second, {}));
        EXPECT_FALSE(second.isVisible());

        c.end(*sheet);
        // Comparing optionals makes a callback that never ran show up as an empty value, which
        // can't be confused with a code of 0.
        EXPECT_EQ(code, std::optional<qint64>(c.code)) << c.name;
        EXPECT_EQ(Sheets::attachedSheet(&window), nullptr);
        delete sheet;
    }
    // A sheet can be shown again, and its earlier code does not linger.
    QDialog again;
    std::optional<qint64> code;
    // `again` is declared after `window`, so it is destroyed first and is out of the window's
    // children when the window deletes them.
    Sheets::beginSheet(&window, &again, [&](qint64 returnCode) { code = returnCode; });
    again.reject();
    EXPECT_EQ(code, std::optional<qint64>(platform::ModalResponseCancel));
}

TEST(Sheets, AModalPanelRunsUntilStoppedWithACode)
{
    QDialog panel;
    // runModal doesn't return until the panel ends, so the stop must be queued first; the zero
    // timer fires once the event loop is running.
    QTimer::singleShot(0, &panel, [&panel] { Sheets::stopModal(&panel, 7); });
    EXPECT_EQ(Sheets::runModal(&panel), 7);
    QTimer::singleShot(0, &panel, [&panel] { panel.accept(); });
    EXPECT_EQ(Sheets::runModal(&panel), platform::ModalResponseOK);
}

TEST(Sheets, AnAlertSheetAnswersWithTheClickedButton)
{
    QMainWindow window;
    window.show();
    platform::Alert alert;
    alert.messageText = QStringLiteral("Replace the file?");
    alert.addButtonWithTitle(QStringLiteral("Replace"));
    alert.addButtonWithTitle(QStringLiteral("Cancel"));
    alert.addButtonWithTitle(QStringLiteral("Keep Both"));
    alert.showsSuppressionButton = true;
    std::optional<platform::Alert::Response> response;
    alert.beginSheetModalForWindow(&window, [&](const platform::Alert::Response& r) { response = r; });
    EXPECT_FALSE(response.has_value()); // the sheet waits for the user

    auto* box = qobject_cast<QMessageBox*>(Sheets::attachedSheet(&window));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), alert.messageText);
    box->checkBox()->setChecked(true);
    // The button is looked up by its text because a message box may arrange its buttons in the
    // platform's order. "Keep Both" was added third, hence AlertThirdButtonReturn whatever its
    // place on screen.
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == QStringLiteral("Keep Both"))
            button->click();
    }
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->code, platform::AlertThirdButtonReturn);
    EXPECT_TRUE(response->suppressionChecked);
}
