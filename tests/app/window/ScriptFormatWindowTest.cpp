// The project's script format seen from the window: converting formats needs texts (or folders) selected, a format
// switch puts the focused editor into script mode, and the element at the insertion point.

#include "WindowTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectScriptFormatsPort.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Responder.h"

#include <QComboBox>

namespace {

// The project takes the built-in screenplay format, the user's formats those of the test's folder.
void useBuiltInScreenplay(PLMMainDocument& document, const QTemporaryDir& folder)
{
    PLMProjectScriptFormatsPort::of(document).setScriptFormatSources(
        {folder.filePath(QStringLiteral("user")), QString()});
    ASSERT_TRUE(document.changeScriptSettings(PLMScriptFormatScreenplayDefaultToken).changed);
}

// The pane's text view, given the keyboard focus.
void focusTextView(PLMDocumentViewController& pane, JXBaseTextView** textView)
{
    *textView = pane.textView();
    ASSERT_TRUE(*textView);
    (*textView)->setFocus();
    ASSERT_TRUE((*textView)->hasFocus());
}

// The typing attributes of the built-in screenplay's element of the tag.
platform::Attributes screenplayElementAttributes(int tag)
{
    JXScreenplayTextHelper helper;
    helper.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElements());
    return helper.scriptElementAttributes().value(tag);
}

} // namespace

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
    ASSERT_NO_FATAL_FAILURE(useBuiltInScreenplay(*document, folder));
    EXPECT_EQ(pane->textMode(), 1u);

    // The insertion point in a character paragraph answers the character element.
    JXBaseTextView* textView = nullptr;
    ASSERT_NO_FATAL_FAILURE(focusTextView(*pane, &textView));
    textView->setTypingAttributes(screenplayElementAttributes(2));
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
    ASSERT_NO_FATAL_FAILURE(useBuiltInScreenplay(*document, folder));
    ASSERT_EQ(pane->textMode(), 1u);
    JXBaseTextView* textView = nullptr;
    ASSERT_NO_FATAL_FAILURE(focusTextView(*pane, &textView));
    textView->setSelectedRange(platform::Range(textView->string().size(), 0));
    textView->setTypingAttributes(screenplayElementAttributes(5));
    ASSERT_EQ(document->currentScriptwritingElementTag(), 5);
    QTest::keyClicks(textView, QStringLiteral("CUT TO:"));
    EXPECT_EQ(document->currentScriptwritingElementTag(), 5) << textView->string().toStdString();
    QTest::keyClick(textView, Qt::Key_Return);
    EXPECT_TRUE(textView->string().endsWith(QStringLiteral("CUT TO:\n"))) << textView->string().toStdString();
    EXPECT_EQ(document->currentScriptwritingElementTag(), 0);
}

// The text-mode command switches the open editor at once, both ways: sent from its text (the editor's own command)
// and from the binder (the window's, whose conversion the editor follows), for one item and for a joined text of
// two. In script mode the footer shows the element pop-up, the script element commands are offered and Tab moves to
// another element; in standard text Tab types a tab.
TEST_F(ProjectWindowTest, TheTextModeCommandSwitchesTheOpenEditorAtOnce)
{
    openWindow();
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    struct Case {
        const char* name;
        QStringList items;
        bool fromTheBinder;
    };
    const Case cases[] = {
        {"one item, from its text", {QStringLiteral("a")}, false},
        {"one item, from the binder", {QStringLiteral("a")}, true},
        {"a joined text, from its text", {QStringLiteral("a"), QStringLiteral("b")}, false},
        {"a joined text, from the binder", {QStringLiteral("a"), QStringLiteral("b")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : c.items) {
            const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item(name));
            ASSERT_TRUE(storage);
            storage->replaceCharacters(platform::Range(0, storage->length()), QString());
        }
        binder().setFocus();
        selectInBinder(c.items);
        ASSERT_TRUE(waitUntil([&] { return titlesOf(pane->binderDocuments()) == c.items; }));
        if (c.items.size() > 1)
            pane->setEditorViewMode(1);
        ASSERT_TRUE(waitUntil([&] {
            return titlesOf(pane->currentTextViewDocuments()) == c.items
                && pane->mainTabView()->selectedIdentifier() == PLMDocumentViewController::TextTab;
        })) << pane->mainTabView()->selectedIdentifier().toStdString();
        ASSERT_EQ(pane->textMode(), 0u);
        JXBaseTextView* text = pane->textView();
        ASSERT_TRUE(text);
        auto* popup = pane->footerView()->findChild<QComboBox*>(QStringLiteral("scriptElementsPopup"));
        ASSERT_TRUE(popup);
        // The caret at the end of the text; then the command, from where the case sends it.
        const auto send = [&] {
            text->setFocus();
            ASSERT_TRUE(waitUntil([&] { return text->hasFocus(); }));
            text->setSelectedRange(platform::Range(text->string().size(), 0));
            if (c.fromTheBinder) {
                binder().setFocus();
                ASSERT_TRUE(waitUntil([&] { return binder().hasFocus(); }));
            }
            ASSERT_TRUE(platform::ResponderChain::sendAction(platform::CommandId {u"changeTextMode"}));
        };
        send();
        EXPECT_EQ(pane->textMode(), 1u);
        for (const QString& name : c.items)
            EXPECT_EQ(item(name)->textMode(), 1u) << name.toStdString();
        EXPECT_TRUE(popup->isVisible());
        // A scene heading typed and Return: an action paragraph, which Tab turns into another element.
        text->setFocus();
        ASSERT_TRUE(waitUntil([&] { return text->hasFocus(); }));
        platform::MenuItemState element;
        EXPECT_TRUE(
            platform::ResponderChain::validate(platform::CommandId {u"changeCurrentScriptElement"}, nullptr, element))
            << "the script elements are offered";
        QTest::keyClicks(text, QStringLiteral("int. house"));
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_TRUE(text->string().contains(QStringLiteral("INT. HOUSE\n"))) << text->string().toStdString();
        const qint64 action = document->currentScriptwritingElementTag();
        EXPECT_GE(action, 0);
        QTest::keyClick(text, Qt::Key_Tab);
        EXPECT_NE(document->currentScriptwritingElementTag(), action);
        EXPECT_FALSE(text->string().endsWith(u'\t'));

        // And back: standard text, where Tab types a tab.
        send();
        text->setFocus();
        ASSERT_TRUE(waitUntil([&] { return text->hasFocus(); }));
        EXPECT_FALSE(
            platform::ResponderChain::validate(platform::CommandId {u"changeCurrentScriptElement"}, nullptr, element));
        EXPECT_EQ(pane->textMode(), 0u);
        for (const QString& name : c.items)
            EXPECT_EQ(item(name)->textMode(), 0u) << name.toStdString();
        EXPECT_FALSE(popup->isVisible());
        text->setFocus();
        ASSERT_TRUE(waitUntil([&] { return text->hasFocus(); }));
        text->setSelectedRange(platform::Range(text->string().size(), 0));
        QTest::keyClick(text, Qt::Key_Tab);
        EXPECT_TRUE(text->string().endsWith(u'\t')) << text->string().toStdString();
    }
}
