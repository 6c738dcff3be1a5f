/*
 * Checks which attributes a JXCommentsEditor lets in on pasting and which commands it refuses. One
 * test carries styled text from a JXBaseTextView through a QMimeData into the editor and inspects
 * the characters that arrive. The other asks for the link panel and ruler commands, with the kind
 * of window deciding about the link panel.
 */
#include "framework/notes/JXCommentsEditor.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/text/AttributeNames.h"

#include "platform/text/TextStorage.h"

#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

TEST(CommentsEditor, PastingStripsNotesAndInternalLinksButKeepsWebLinks)
{
    // "foot anno cmt doc web"
    MutableAttributedString source(QStringLiteral("foot anno cmt doc web"));
    const QVariant note = QVariant::fromValue(JXComment::create(AttributedString(QStringLiteral("n"))));
    // One note serves all three attributes, as only their names matter here. The ranges follow the
    // words: "foot" starts at 0, "anno" at 5, "cmt" at 10, "doc" at 14 and "web" at 18.
    source.addAttribute(JXFootnoteAttributeName, note, Range(0, 4));
    source.addAttribute(JXAnnotationAttributeName, note, Range(5, 4));
    source.addAttribute(JXCommentAttributeName, note, Range(10, 3));
    source.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("plumlnk://item/1")), Range(14, 3));
    source.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org")), Range(18, 3));
    // Spans all 21 characters as a control. A paste as plain text would also lose the notes and
    // the internal link, but it would lose this attribute with them.
    source.addAttribute(platform::ObliquenessAttributeName, 0.2, Range(0, 21));

    JXBaseTextView from;
    from.setRichText(true);
    from.setAttributedString(source);
    from.setSelectedRange(Range(0, source.length()));
    QMimeData data;
    from.writeSelectionToPasteboard(data);

    JXCommentsEditor editor;
    editor.setRichText(true);
    editor.setEditable(true);
    ASSERT_TRUE(editor.readSelectionFromPasteboard(data, false));
    const platform::TextStorage& text = *editor.textStorage();
    ASSERT_EQ(text.string(), source.string());
    for (qsizetype i = 0; i < text.length(); ++i) {
        for (const QString& name : {JXFootnoteAttributeName, JXAnnotationAttributeName, JXCommentAttributeName})
            EXPECT_FALSE(text.attribute(name, i).isValid()) << name.toStdString() << " at " << i;
        EXPECT_DOUBLE_EQ(text.attribute(platform::ObliquenessAttributeName, i).toDouble(), 0.2) << i;
    }
    // Index 15 lies in "doc" (14 to 16), index 19 in "web" (18 to 20).
    EXPECT_FALSE(text.attribute(platform::LinkAttributeName, 15).isValid());
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, 19).toUrl(), QUrl(QStringLiteral("https://example.org")));
}

TEST(CommentsEditor, LinkPanelRefusedInChildWindowAndRulerAlways)
{
    QWidget ordinaryWindow;
    auto* editor = new JXCommentsEditor(&ordinaryWindow);
    editor->setRichText(true);
    editor->setEditable(true);
    platform::MenuItemState item;
    const bool linkInOrdinaryWindow = editor->commandEnabled(jxcommand::orderFrontLinkPanel, item);
    EXPECT_FALSE(editor->validateUserInterfaceItem(jxcommand::toggleRuler, item));

    QWidget parentWindow;
    // Declared after its parent and therefore destroyed before it. In the other order the parent
    // would try to delete a child that lives on the stack.
    QWidget childWindow(&parentWindow, Qt::Window);
    auto* childEditor = new JXCommentsEditor(&childWindow);
    EXPECT_FALSE(childEditor->commandEnabled(jxcommand::orderFrontLinkPanel, item));
    // In an ordinary window the base view decides, as for any other command.
    JXBaseTextView plain;
    EXPECT_EQ(linkInOrdinaryWindow, plain.commandEnabled(jxcommand::orderFrontLinkPanel, item));
}

} // namespace
