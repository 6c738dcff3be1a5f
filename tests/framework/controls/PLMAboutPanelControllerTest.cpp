// The about panel's version line, credits and the clicks that close it.
#include "framework/controls/PLMAboutPanelController.h"

#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace plmaboutpanelcontrollertest {

const QVariantMap versioned {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.2")},
    {QStringLiteral("CFBundleVersion"), QStringLiteral("345")},
    {QStringLiteral("NSHumanReadableCopyright"), QStringLiteral("Copyright 2026 Test")}};

struct Credits : PLMAboutPanelControllerDelegate {
    std::optional<platform::AttributedString> aboutPanelController_attributedStringForCredits(
        PLMAboutPanelController&, const platform::AttributedString&) override
    {
        // The forty trailing newlines make the text long, which the check of the scroll bar's
        // starting position relies on.
        return platform::AttributedString(
            QStringLiteral("Made with care.\nAnd with libraries.") + QString(40, QLatin1Char('\n')));
    }
};

void setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace plmaboutpanelcontrollertest

using namespace plmaboutpanelcontrollertest;

TEST(PLMAboutPanelController, TheVersionLineNamesTheBuildWhenThereIsOne)
{
    EXPECT_EQ(PLMAboutPanelController::versionStringForInfoDictionary(versioned), QStringLiteral("Version 1.2 (345)"));
    // A copy, because the shared dictionary is const; without the build key the parentheses must
    // disappear along with the number.
    QVariantMap unbuilt = versioned;
    unbuilt.remove(QStringLiteral("CFBundleVersion"));
    EXPECT_EQ(PLMAboutPanelController::versionStringForInfoDictionary(unbuilt), QStringLiteral("Version 1.2"));
}

// The steps build on each other: each click starts from the panel state and clipboard text that
// the step before it left behind.
TEST(PLMAboutPanelController, ClicksOutsideTheCreditsCloseThePanelAndTheVersionLineIsCopiedFirst)
{
    // Declared before the controller, which gets its address, so that it is destroyed after the
    // controller.
    Credits credits;
    PLMAboutPanelController controller;
    // Dictionary and delegate go in before the first showWindow, because the panel is filled once
    // and not again on later shows.
    controller.setInfoDictionary(versioned);
    controller.setDelegate(&credits);
    controller.showWindow();
    PLMDismissingAboutPanel* panel = controller.panel();
    ASSERT_TRUE(panel);
    // Mouse clicks need a window that is really up; when the wait times out, the test ends here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_EQ(controller.versionField()->text(), QStringLiteral("Version 1.2 (345)"));
    EXPECT_EQ(controller.copyrightField()->text(), QStringLiteral("Copyright 2026 Test"));
    // Compares the start alone, since the credits go on with further newlines.
    EXPECT_TRUE(controller.textView()->string().startsWith(QStringLiteral("Made with care.\nAnd with libraries.\n")));
    EXPECT_FALSE(controller.textView()->isEditable());
    // Long credits start at their top.
    QAbstractScrollArea* scroller = platform::enclosingScrollArea(controller.textView());
    ASSERT_TRUE(scroller);
    // Compared with the bar's own minimum, so the check assumes no particular range.
    EXPECT_EQ(scroller->verticalScrollBar()->value(), scroller->verticalScrollBar()->minimum());

    // A click into the credits keeps the panel open and the clipboard alone.
    setClipboardText(QStringLiteral("untouched"));
    QTest::mouseClick(controller.textView(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));

    // A click on the picture closes it without copying.
    QWidget* background = panel->findChild<QWidget*>(QStringLiteral("aboutView"));
    // Found by its object name, so the panel has to keep a widget named aboutView.
    ASSERT_TRUE(background);
    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));

    // Shown again (the same panel, filled once): a click on the version line copies it, then closes.
    controller.reopen();
    controller.showWindow();
    EXPECT_EQ(controller.panel(), panel);
    ASSERT_TRUE(panel->isVisible());
    QTest::mouseClick(controller.versionField(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(panel->isVisible());
    // The clipboard still held "untouched" before this click, so the version text can only come
    // from it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Version 1.2 (345)"));
    EXPECT_TRUE(controller.textView()->string().startsWith(QStringLiteral("Made with care.\nAnd with libraries.\n")));
}

TEST(PLMAboutPanelController, ThePanelClosesWhenAnotherWindowTakesOver)
{
    PLMAboutPanelController controller;
    controller.setInfoDictionary(versioned);
    controller.showWindow();
    PLMDismissingAboutPanel* panel = controller.panel();
    // The pointer is tested first, so a missing panel fails the assertion instead of being
    // dereferenced.
    ASSERT_TRUE(panel && panel->isVisible());
    // Without a delegate, the credits are the application's resource (none in this test program).
    EXPECT_TRUE(controller.textView()->string().isEmpty());
    QWidget other;
    other.show();
    other.activateWindow();
    // activateWindow merely asks the window system; this call changes Qt's active window itself,
    // so the outcome does not hang on a window manager.
    QApplication::setActiveWindow(&other);
    // The panel may close later from the event loop, so this keeps processing events for up to two
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), 2000);
}
