// The project's script format seen from the window: converting formats needs texts (or folders) selected, a format
// switch puts the focused editor into script mode, and the element at the insertion point.

#include "WindowTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectScriptFormatsPort.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "framework/text/JXBaseTextView.h"

TEST_F(ProjectWindowTest, ScriptFormatsFromTheWindow)
{
    openWindow();
    binder().setFocus();
    selectInBinder({QStringLiteral("s1"), QStringLiteral("s2")});
    EXPECT_TRUE(document->canConvertScriptFormats());
    selectInBinder({QStringLiteral("s1"), QStringLiteral("Research")});
    EXPECT_FALSE(document->canConvertScriptFormats());

    // The built-in screenplay chosen: the pane showing a text goes into script mode.
    selectInBinder({QStringLiteral("s1")});
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsOf(pane) > 0; }, 2000));
    ASSERT_EQ(controller->currentEditor(), pane);
    ASSERT_EQ(pane->textMode(), 0u);
    EXPECT_EQ(document->currentScriptwritingElementTag(), -1); // the binder has the focus
    PLMProjectScriptFormatsPort::of(*document).setScriptFormatSources(
        {folder.filePath(QStringLiteral("user")), QString()});
    ASSERT_TRUE(document->changeScriptSettings(PLMScriptFormatScreenplayDefaultToken).changed);
    EXPECT_EQ(pane->textMode(), 1u);

    // The insertion point in a character paragraph answers the character element.
    JXBaseTextView* textView = pane->textView();
    ASSERT_TRUE(textView);
    textView->setFocus();
    ASSERT_TRUE(textView->hasFocus());
    JXScreenplayTextHelper helper;
    helper.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElements());
    textView->setTypingAttributes(helper.scriptElementAttributes().value(2));
    EXPECT_EQ(document->currentScriptwritingElementTag(), 2);
}

// In the built-in screenplay format, Return at the end of a transition typed in the editor gives a scene
// heading.
TEST_F(ProjectWindowTest, ReturnAfterATransitionGivesASceneHeading)
{
    openWindow();
    binder().setFocus();
    selectInBinder({QStringLiteral("a")});
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsOf(pane) > 0; }, 2000));
    PLMProjectScriptFormatsPort::of(*document).setScriptFormatSources(
        {folder.filePath(QStringLiteral("user")), QString()});
    ASSERT_TRUE(document->changeScriptSettings(PLMScriptFormatScreenplayDefaultToken).changed);
    ASSERT_EQ(pane->textMode(), 1u);
    JXBaseTextView* textView = pane->textView();
    ASSERT_TRUE(textView);
    textView->setFocus();
    ASSERT_TRUE(textView->hasFocus());
    JXScreenplayTextHelper helper;
    helper.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElements());
    textView->setSelectedRange(platform::Range(textView->string().size(), 0));
    textView->setTypingAttributes(helper.scriptElementAttributes().value(5));
    ASSERT_EQ(document->currentScriptwritingElementTag(), 5);
    QTest::keyClicks(textView, QStringLiteral("CUT TO:"));
    EXPECT_EQ(document->currentScriptwritingElementTag(), 5) << textView->string().toStdString();
    QTest::keyClick(textView, Qt::Key_Return);
    EXPECT_TRUE(textView->string().endsWith(QStringLiteral("CUT TO:\n"))) << textView->string().toStdString();
    EXPECT_EQ(document->currentScriptwritingElementTag(), 0);
}
