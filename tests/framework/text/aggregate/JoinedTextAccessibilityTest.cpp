// A joined text reads to assistive software as the one text the editor shows, and edits made through the
// accessible interface reach the documents as typing does.
#include "JoinedTextSupport.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gtest/gtest.h>

using namespace joinedtext;
using platform::Range;

TEST(JoinedTextAccessibility, TheJoinedTextReadsAndEditsAsOneText)
{
    JoinedTextEditor editor;
    const auto first = document(QStringLiteral("Opening words."));
    const auto second = document(QStringLiteral("Second scene here."));
    editor.aggregate->setShowsTitles(true);
    editor.aggregate->setComponents(
        {component(first, QStringLiteral("One")), component(second, QStringLiteral("Two"))});
    editor.view->show();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(editor.view.get());
    ASSERT_TRUE(node);
    QAccessibleTextInterface* text = node->textInterface();
    ASSERT_TRUE(text);
    const QString joined = editor.aggregate->string();
    EXPECT_EQ(text->characterCount(), joined.size());
    EXPECT_EQ(text->text(0, text->characterCount()), joined);

    // Words, sentences and paragraphs of the second document, found where the joined text holds them.
    const Range secondText = editor.aggregate->rangeOfTextStorageForComponentAtIndex(1);
    ASSERT_EQ(joined.mid(secondText.location, secondText.length), QStringLiteral("Second scene here."));
    const int start = int(secondText.location);
    int from = -1;
    int to = -1;
    EXPECT_EQ(text->textAtOffset(start + 2, QAccessible::WordBoundary, &from, &to), QStringLiteral("Second "));
    EXPECT_EQ(from, start);
    EXPECT_EQ(text->textAfterOffset(start + 2, QAccessible::WordBoundary, &from, &to), QStringLiteral("scene "));
    EXPECT_EQ(
        text->textAtOffset(start, QAccessible::ParagraphBoundary, &from, &to), QStringLiteral("Second scene here."));
    const QString before = text->textBeforeOffset(start, QAccessible::ParagraphBoundary, &from, &to);
    EXPECT_EQ(before, QStringLiteral("Two\n")) << "the second document's title";

    // The caret and an edit in the second document.
    text->setCursorPosition(start + 7);
    EXPECT_EQ(text->cursorPosition(), start + 7);
    EXPECT_EQ(editor.view->selectedRange(), Range(start + 7, 0));
    ASSERT_TRUE(node->editableTextInterface());
    node->editableTextInterface()->insertText(start + 7, QStringLiteral("new "));
    EXPECT_EQ(second->string(), QStringLiteral("Second new scene here."));
    EXPECT_EQ(first->string(), QStringLiteral("Opening words."));
    EXPECT_EQ(text->characterCount(), joined.size() + 4);
}
