// Switching the shown text between standard text and script mode says so in a notice over the window, which
// fades away by itself.

#include "WindowTestSupport.h"

#include "framework/controls/JXNotificationPanel.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Responder.h"

#include <QFontMetricsF>
#include <QLabel>

// Goes through three window layouts and switches the text to script mode and back in each. Every
// switch has to show the notice with the right message, size and position, and the notice has to
// be gone before the next switch.
TEST_F(ProjectWindowTest, SwitchingTheTextModeShowsItsNoticeOverTheWindow)
{
    openWindow();
    QWidget* window = controller->window();
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    binder().setFocus();
    selectInBinder({QStringLiteral("a")});
    // The editor follows the binder selection with a delay, so the test waits until the text is
    // loaded and its tab is showing.
    ASSERT_TRUE(waitUntil([&] {
        return titlesOf(pane->currentTextViewDocuments()) == QStringList {QStringLiteral("a")}
        && pane->mainTabView()->selectedIdentifier() == PLMDocumentViewController::TextTab;
    }));
    struct Case {
        const char* name;
        quint64 splitType;
        unsigned alignment;
    };
    // Over the main editor of a split one above the other the notice keeps to the lower third.
    const Case cases[] = {
        {"not split", 0, JXNotificationPanel::UpperThird},
        {"split side by side", 2, JXNotificationPanel::UpperThird},
        {"split one above the other", 1, JXNotificationPanel::LowerThird},
    };
    const QFontMetricsF metrics(JXNotificationPanel::messageFont());
    // The width has to hold the longer of the two messages, with 20 to spare for the script one,
    // and never be under 300. Both modes are held to the same minimum.
    const double leastWidth = std::max({300.0, metrics.horizontalAdvance(QStringLiteral("Standard Text Mode")),
        metrics.horizontalAdvance(QStringLiteral("Scriptwriting Mode")) + 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->setDocumentSplitType(c.splitType);
        controller->setCurrentDocumentViewController(pane);
        // Script mode first, then standard, so every layout starts and ends with the text in mode
        // 0.
        for (const quint64 mode : {1u, 0u}) {
            JXBaseTextView* text = pane->textView();
            ASSERT_TRUE(text);
            // The action travels along the responder chain, which starts at the focus, so the text
            // view must have it before the command is sent.
            text->setFocus();
            ASSERT_TRUE(waitUntil([&] { return text->hasFocus(); }));
            ASSERT_TRUE(platform::ResponderChain::sendAction(platform::CommandId {u"changeTextMode"}));
            ASSERT_EQ(pane->textMode(), mode);
            auto* panel = window->findChild<JXNotificationPanel*>(QStringLiteral("scriptModeNotificationPanel"));
            ASSERT_TRUE(panel) << "no notice over the window";
            auto* field = panel->findChild<QLabel*>(QStringLiteral("scriptNotificationTextField"));
            ASSERT_TRUE(field);
            EXPECT_TRUE(panel->isVisible());
            EXPECT_EQ(panel->parentWidget(), window);
            EXPECT_EQ(
                field->text(), mode == 1 ? QStringLiteral("Scriptwriting Mode") : QStringLiteral("Standard Text Mode"));
            EXPECT_GE(panel->width(), leastWidth);
            EXPECT_EQ(panel->height(), 80);
            // The label is centred in height: 25 above, 30 for the text and 25 below make 80.
            EXPECT_EQ(field->geometry(), QRect(0, 25, panel->width(), 30));
            EXPECT_EQ(panel->pos(), JXNotificationPanel::originOverWindow(window->size(), panel->size(), c.alignment));
            EXPECT_DOUBLE_EQ(panel->fadeDelay(), 1.0);
            // Waiting for the fade also keeps the passes apart: a notice left over from this one
            // would satisfy the next visibility check.
            EXPECT_TRUE(waitUntil([&] { return !panel->isVisible(); })) << "the notice stays";
        }
    }
    controller->setDocumentSplitType(0);
}
