// The dark-editor choice appears once: with the application active and dark and a document open.
#include "PreferencesTestSupport.h"

#include "app/preferencespanel/PLMDarkModeOptionsWindowController.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QWidget>

using namespace preferencestest;

using DarkModeOptions = PreferencesTest;

TEST_F(DarkModeOptions, TheChoiceShowsOnceAndIsKept)
{
    platform::Application application;
    platform::DocumentController documents;
    QWidget window;
    window.show();
    window.activateWindow();
    // The choice is offered only while the application is active, so the test waits for activation
    // before it goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(application.isActive());

    QStringList alerts;
    const auto previousPresenter = platform::Alert::setPresenter([&alerts](const platform::Alert& alert) {
        alerts.append(alert.informativeText);
        return platform::Alert::Response {platform::AlertFirstButtonReturn, false};
    });
    int shown = 0;
    QString pageWhenShown;
    // Replaces the modal loop and plays the user: it inspects the window, picks the dark editors
    // and confirms. It counts its calls, which is how the test knows how often the choice was
    // offered.
    PLMDarkModeOptionsWindowController::setModalRunner([&](PLMDarkModeOptionsWindowController& chooser) {
        ++shown;
        // Recorded before the click below changes the page, so it tells which page the window
        // opens on.
        pageWhenShown = chooser.tabView()->currentWidget()->objectName();
        // It says where the choice is changed again, and claims no more than that the program is dark.
        const auto* note = chooser.window()->findChild<QLabel*>(QStringLiteral("note"));
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->text().contains(QStringLiteral("Plumener > Appearance")));
        const auto* heading = chooser.window()->findChild<QLabel*>(QStringLiteral("heading"));
        ASSERT_TRUE(heading);
        EXPECT_FALSE(heading->text().contains(QStringLiteral("system"))) << heading->text().toStdString();
        chooser.darkButton()->click();
        EXPECT_EQ(chooser.tabView()->currentWidget()->objectName(), QStringLiteral("DARK"));
        chooser.confirmAndClose();
    });

    PLMDarkModeOptionsWindowController* chooser = PLMDarkModeOptionsWindowController::sharedInstance();
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->observingDarkMode());
    // Dark without a document, then a document in the light appearance: not yet.
    setDarkAppearance(true);
    // The offer comes with a delay. Running the event loop for a moment gives a wrongly scheduled
    // one the time to appear and be counted.
    QTest::qWait(20);
    setDarkAppearance(false);
    documents.addDocument(std::make_shared<platform::Document>());
    // Asks directly, so the missing dark appearance is the only thing that holds the window back
    // here.
    chooser->showDarkModeEditorOptionsAfterDelayIfNecessary();
    QTest::qWait(20);
    EXPECT_EQ(shown, 0);

    setDarkAppearance(true);
    // Polls instead of checking at once, because the window comes after the delay and not within
    // the change of appearance.
    QTRY_COMPARE(shown, 1);
    EXPECT_EQ(pageWhenShown, QStringLiteral("LIGHT"));
    // False is the dark button's choice. The second flag records that the question was answered
    // and is what keeps it from coming back.
    EXPECT_FALSE(defaults().boolForKey(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode")));
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("PLMDidDisplayDarkModeEditorOptions")));
    // OK closes it: no alert follows the window.
    EXPECT_EQ(alerts.size(), 0);
    EXPECT_FALSE(chooser->observingDarkMode());

    // Never again, in this launch or the next.
    setDarkAppearance(false);
    setDarkAppearance(true);
    QTest::qWait(20);
    EXPECT_EQ(shown, 1);
    // Releasing the instance and asking for it again stands for a new launch. With the flag
    // stored, no instance is made at all.
    PLMDarkModeOptionsWindowController::releaseSharedInstance();
    EXPECT_FALSE(PLMDarkModeOptionsWindowController::sharedInstance());

    // The runner refers to local variables of this test, so it is taken out before they go.
    PLMDarkModeOptionsWindowController::setModalRunner({});
    platform::Alert::setPresenter(previousPresenter);
    documents.removeDocument(documents.documents().front().get());
}

TEST_F(DarkModeOptions, AChoiceLeftUnconfirmedAsksAgain)
{
    PLMDarkModeOptionsWindowController* chooser = PLMDarkModeOptionsWindowController::sharedInstance();
    ASSERT_TRUE(chooser);
    // Closed without OK.
    chooser->changeEditorsOption(1);
    // Rejecting the window keeps the choice made so far, here 1 for dark editors, but leaves the
    // flag unset, so the question counts as unanswered.
    chooser->window()->reject();
    EXPECT_FALSE(defaults().boolForKey(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode")));
    EXPECT_FALSE(defaults().boolForKey(QStringLiteral("PLMDidDisplayDarkModeEditorOptions")));
    chooser->changeEditorsOption(0);
    EXPECT_TRUE(chooser->lightButton()->isChecked());
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode")));
    PLMDarkModeOptionsWindowController::releaseSharedInstance();
    // The counterpart of the test above: without the flag a new instance is made, ready to ask
    // again.
    EXPECT_TRUE(PLMDarkModeOptionsWindowController::sharedInstance());
    PLMDarkModeOptionsWindowController::releaseSharedInstance();
}

// The window opens centred over the project window, at the size it shows at, wherever that window stands.
TEST_F(DarkModeOptions, TheWindowOpensCentredOverTheProjectWindow)
{
    PLMDarkModeOptionsWindowController* chooser = PLMDarkModeOptionsWindowController::sharedInstance();
    ASSERT_TRUE(chooser);
    QWidget projectWindow;
    // Two positions are needed: a window that always opened at one fixed place could pass the
    // first and would miss the second by 160 across and 80 down.
    for (const QRect& frame : {QRect(0, 0, 640, 520), QRect(160, 80, 640, 520)}) {
        SCOPED_TRACE(::testing::Message() << "project window at " << frame.x() << "," << frame.y());
        projectWindow.setGeometry(frame);
        projectWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&projectWindow));
        chooser->placeOverProjectWindow(&projectWindow);
        QDialog* dialog = chooser->window();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // Measured after both windows are exposed, and with their frames, so that it covers the
        // size the dialog really shows at and not an earlier estimate.
        const QPoint offset = dialog->frameGeometry().center() - projectWindow.frameGeometry().center();
        // Centres are whole pixels, so odd and even sizes can differ by a rounding step; two
        // pixels allow for that.
        EXPECT_LE(std::abs(offset.x()), 2)
            << "off the centre across by " << offset.x() << " at " << dialog->frameGeometry().width() << " wide";
        EXPECT_LE(std::abs(offset.y()), 2) << "off the centre down by " << offset.y();
        // Hidden again so that the next round opens it anew from the new position.
        dialog->hide();
    }
    PLMDarkModeOptionsWindowController::releaseSharedInstance();
}
