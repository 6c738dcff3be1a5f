// Clean Spaces, Clean Line Breaks, Strip Leading Tabs, Renumber Paragraphs and the Markdown commands, each one
// undo step; the Markdown they write is read back by pandoc.
#include "TextCommandsSupport.h"

#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "framework/text/aggregate/JoinedTextSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ExternalTool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace cleanupcommandstest {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

// Written as an escape and given a name because in the source it could not be told from a plain
// space.
const QString NBSP = QStringLiteral("\u00A0");

// A failed ASSERT leaves this function but not the test that called it, so the caller's later
// checks still run and may fail too.
void perform(JXBaseTextView& view, const platform::CommandId& action)
{
    ASSERT_TRUE(view.answersCommand(action)) << qPrintable(action.name());
    view.runCommand(action, nullptr);
}

// Runs the command on the text with the selection; checks the result, the undo name and that one Undo gives
// the text back attribute for attribute.
void expectCommand(const platform::CommandId& action, const QString& text, QList<Range> selection,
    const QString& expected, const char* undoName)
{
    CommandEditor editor;
    MutableAttributedString attributed(AttributedString(text, fontAttributes(12)));
    // Makes the second character bold so that the text has more than one run. Without it, the
    // comparison after Undo could not notice attributes that were flattened by the command.
    if (text.size() > 2)
        attributed.addAttributes(fontAttributes(12, true), Range(1, 1));
    editor.setText(attributed);
    editor.view->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
    perform(*editor.view, action);
    EXPECT_EQ(editor.string(), expected) << qPrintable(action.name()) << " on " << text.toStdString();
    // When the text is expected to stay the same there is no undo step to name or take back, so
    // the remaining checks apply to real changes.
    if (expected == text)
        return;
    EXPECT_EQ(editor.undoName(), QLatin1String(undoName)) << qPrintable(action.name());
    editor.view->undoManager()->undo();
    // Compares text and attributes with the copy made before the command, so a single Undo must
    // bring back the bold character as well as the letters.
    EXPECT_EQ(AttributedString(*editor.storage), AttributedString(attributed))
        << qPrintable(action.name()) << " undone";
}

TEST(CleanUpCommands, CleanSpacesCollapsesRunsOfSpacesAndOfNoBreakSpaces)
{
    const struct {
        QString text;
        QList<Range> selection;
        QString expected;
    } cases[] = {
        {QStringLiteral("one    two"), {Range(0, 10)}, QStringLiteral("one two")},
        // An insertion point cleans the whole text; both kinds of run, never a mixed pair.
        {u"  near start and end" + NBSP + NBSP + NBSP + u"x " + NBSP, {Range(5, 0)},
            u" near start and end" + NBSP + u"x " + NBSP},
        // Only the selected ranges; a run cut by the selection collapses only inside it.
        {QStringLiteral("a  b  c    d"), {Range(0, 3), Range(7, 3)}, QStringLiteral("a b  c  d")},
        {QStringLiteral("nothing to do"), {Range(0, 0)}, QStringLiteral("nothing to do")},
    };
    // In the third case the ranges are "a" with its two spaces, and three of the four spaces
    // before "d". Those three become one and the unselected fourth stays, which leaves two; the
    // pair between "b" and "c" lies outside both ranges and is kept.
    for (const auto& c : cases)
        expectCommand(jxcommand::convertMultipleSpacesToSingleSpace, c.text, c.selection, c.expected, "Clean Spaces");
}

TEST(CleanUpCommands, StripLeadingTabsOfWholeParagraphsKeepsInnerTabs)
{
    // Range (3, 8) starts inside "one", after the leading tabs, and ends just past the tab of the
    // second paragraph. Both paragraphs are still stripped from their start, while "four" lies
    // beyond the selection and keeps its tab.
    expectCommand(jxcommand::stripLeadingTabs, QStringLiteral("\t\tone\ttwo\n\tthree\n\tfour"), {Range(3, 8)},
        QStringLiteral("one\ttwo\nthree\n\tfour"), "Strip Leading Tabs");
    // An insertion point stands for the whole text. The middle paragraph consists of tabs alone
    // and becomes empty, but its line break must stay.
    expectCommand(jxcommand::stripLeadingTabs, QStringLiteral("\tx\n\t\t\n\ty"), {Range(0, 0)},
        QStringLiteral("x\n\ny"), "Strip Leading Tabs");
}

TEST(CleanUpCommands, RenumberCountsDotsAndParenthesesApart)
{
    // Dots run 1, 2, 3 and parentheses 1, 2, each with its own counter. A paragraph that starts
    // with a bare dot gets a number (".d" becomes "3.d"), while "x." and "1a." are not numbers and
    // do not advance the count.
    expectCommand(jxcommand::renumberParagraphs, QStringLiteral("4. a\n7) b\n9. c\nx. kept\n.d\n2) e\n1a. kept"),
        {Range(0, 0)}, QStringLiteral("1. a\n1) b\n2. c\nx. kept\n3.d\n2) e\n1a. kept"), "Renumber Paragraphs");
    // 9 becoming 10 moves the text on; the last paragraph is still reached.
    QString tenItems;
    for (int i = 0; i < 10; ++i)
        tenItems += QStringLiteral("1. item\n");
    // This makes eleven paragraphs. The tenth and eleventh numbers each gain a digit, so the
    // selection measured before the command is two characters shorter than the result.
    tenItems += QStringLiteral("1. last");
    QString expected;
    for (int i = 1; i <= 11; ++i)
        expected += QString::number(i) + (i == 11 ? QStringLiteral(". last") : QStringLiteral(". item\n"));
    expectCommand(
        jxcommand::renumberParagraphs, tenItems, {Range(0, tenItems.size())}, expected, "Renumber Paragraphs");
}

TEST(CleanUpCommands, EmptyTextBeepsForMarkdownAndRenumbering)
{
    // The editor gets no text, and its beep count adds up over the loop: one beep for each of the
    // three commands.
    CommandEditor editor;
    for (const platform::CommandId& action :
        {jxcommand::renumberParagraphs, jxcommand::convertToMarkdown, jxcommand::convertFromMarkdown})
        perform(*editor.view, action);
    EXPECT_EQ(editor.beeps, 3);
}

TEST(CleanUpCommands, JoinedTextKeepsTitlesAndSeparators)
{
    // The joined text shows titles and separators that belong to no document's storage. The
    // command must change the documents through it without taking those for text to clean.
    joinedtext::JoinedTextEditor editor;
    auto first = joinedtext::document(QStringLiteral("one\n\n\ntwo  words"));
    auto second = joinedtext::document(QStringLiteral("\n\nthree\n\n\nfour"));
    editor.aggregate->setShowsTitles(true);
    editor.aggregate->setComponents({joinedtext::component(first, QStringLiteral("Opening  Title")),
        joinedtext::component(second, QStringLiteral("Second"))});
    // The joined string with its titles, kept so that the undo can be checked over both documents
    // at once.
    const QString before = editor.aggregate->string();
    editor.invalidations = 0; // showing the titles dropped the (empty) undo stack
    editor.view->setSelectedRange(Range(2, 0));
    editor.view->runCommand(jxcommand::convertMultipleParagraphBreaksToSingleParagraphBreaks, nullptr);
    // The documents' own storages are read here, to show that the edit reached them. Runs of
    // breaks shrink to one, breaks at the start of a document go altogether, and the double space
    // in "two  words" is not this command's business.
    EXPECT_EQ(first->string(), QStringLiteral("one\ntwo  words"));
    EXPECT_EQ(second->string(), QStringLiteral("three\nfour"));
    EXPECT_EQ(editor.aggregate->components()[0].title, QStringLiteral("Opening  Title"));
    EXPECT_EQ(editor.view->undoManager()->undoActionName(), QStringLiteral("Clean Line Breaks"));
    // One undo must restore both documents, although the command changed each of them.
    editor.view->undoManager()->undo();
    EXPECT_EQ(editor.aggregate->string(), before);
    // The editor empties its undo stack whenever the joined text reports that the actions no
    // longer fit. A count of 0 shows that neither the command nor its undo caused that.
    EXPECT_EQ(editor.invalidations, 0);

    // Clean Spaces over the whole joined text cannot replace one stretch across the documents: each run is
    // changed on its own, the title's too.
    editor.view->setSelectedRange(Range(2, 0));
    editor.view->runCommand(jxcommand::convertMultipleSpacesToSingleSpace, nullptr);
    EXPECT_EQ(first->string(), QStringLiteral("one\n\n\ntwo words"));
    EXPECT_EQ(editor.aggregate->components()[0].title, QStringLiteral("Opening Title"));
    EXPECT_EQ(editor.invalidations, 0);
}

TEST(CleanUpCommands, MarkdownRoundTripReadByPandoc)
{
    REQUIRE_TOOL("pandoc");
    // The standard defaults are shared, so the value is set here instead of relying on whatever
    // was there before.
    platform::UserDefaults::standard().setBool(JXMarkdownConversionSupportsUnderlineDefaultsKey, false);
    CommandEditor editor;
    MutableAttributedString text(AttributedString(QStringLiteral("Some bold and italic words."), fontAttributes(12)));
    // Range (5, 4) is "bold" and (14, 6) is "italic", both without the spaces around them.
    text.addAttributes(fontAttributes(12, true), Range(5, 4));
    text.addAttributes(fontAttributes(12, false, true), Range(14, 6));
    editor.setText(text);
    editor.select(0, 0);
    perform(*editor.view, jxcommand::convertToMarkdown);
    EXPECT_EQ(editor.undoName(), QStringLiteral("Convert to Markdown"));
    // Pandoc turns the Markdown into its syntax tree as JSON. That checks what the text means to
    // another reader, whichever emphasis marks the command chose to write.
    const testtools::ToolResult ast = testtools::runTool(QStringLiteral("pandoc"),
        {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"), QStringLiteral("json")},
        editor.string().toUtf8());
    ASSERT_EQ(ast.exitCode, 0) << ast.standardError.toStdString();
    const QByteArray json = ast.standardOutput;
    // The match asks for one string and nothing else inside the emphasis, so a space drawn in
    // between the marks would fail it.
    EXPECT_TRUE(json.contains(R"({"t":"Strong","c":[{"t":"Str","c":"bold"}]})")) << json.toStdString();
    EXPECT_TRUE(json.contains(R"({"t":"Emph","c":[{"t":"Str","c":"italic"}]})")) << json.toStdString();

    perform(*editor.view, jxcommand::convertFromMarkdown);
    EXPECT_EQ(editor.string(), QStringLiteral("Some bold and italic words."));
    // The string is back to its first form, so the old positions hold again: 6 lies in "bold", 10
    // in "and" and 15 in "italic".
    EXPECT_TRUE(editor.storage->attribute(platform::FontAttributeName, 6).value<QFont>().bold());
    EXPECT_FALSE(editor.storage->attribute(platform::FontAttributeName, 10).value<QFont>().bold());
    EXPECT_TRUE(editor.storage->attribute(platform::FontAttributeName, 15).value<QFont>().italic());
    EXPECT_EQ(editor.undoName(), QStringLiteral("Convert from Markdown"));
}

TEST(CleanUpCommands, CopyAsMarkdownJoinsRangesAndWritesFootnotesPandocReadsAsNotes)
{
    REQUIRE_TOOL("pandoc");
    CommandEditor editor;
    MutableAttributedString text(AttributedString(QStringLiteral("First part. "), fontAttributes(12)));
    const JXCommentRef note = JXComment::create(AttributedString(QStringLiteral("A note.")), true);
    // The anchor carries both the note object and a link to it, next to its font.
    text.append(AttributedString(QStringLiteral("Anchor"),
        {{platform::FontAttributeName, helvetica(12)}, {JXCommentAttributeName, platform::identityValue(note)},
            {platform::LinkAttributeName, note->linkURL()}}));
    text.append(AttributedString(QStringLiteral(" end. Second part."), fontAttributes(12)));
    editor.setText(text);
    const AttributedString before(*editor.storage);
    // The first range ends after "end." at 23 and the second starts at 24 with "Second", so the
    // space between them is in neither range and must not reach the clipboard.
    editor.view->setSelectedRanges({Range(0, 23), Range(24, 12)}, platform::SelectionAffinity::Downstream, false);
    perform(*editor.view, jxcommand::copyAsMarkdown);
    const QString markdown = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(markdown.startsWith(QStringLiteral("First part. Anchor"))) << markdown.toStdString();
    // The two ranges must be parted by at least one line break; how many is left open.
    EXPECT_TRUE(markdown.contains(QRegularExpression(QStringLiteral(" end\\.\n+Second part"))))
        << markdown.toStdString();
    // Copying is read-only for the text: characters and attributes must equal the copy taken
    // before.
    EXPECT_EQ(AttributedString(*editor.storage), before);

    const testtools::ToolResult ast = testtools::runTool(QStringLiteral("pandoc"),
        {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"), QStringLiteral("json")},
        markdown.toUtf8());
    ASSERT_EQ(ast.exitCode, 0) << ast.standardError.toStdString();
    // Pandoc makes a note when a reference has its matching definition; a reference alone would be
    // read as plain text. So this checks both halves of the footnote.
    EXPECT_TRUE(ast.standardOutput.contains(R"("t":"Note")")) << markdown.toStdString();
    // Pandoc splits text at spaces, so "A note." arrives as two strings and the search is for the
    // last one.
    EXPECT_TRUE(ast.standardOutput.contains(R"("c":"note.")")) << ast.standardOutput.toStdString();
}

} // namespace cleanupcommandstest
