// Underline variants, HTML header levels, keep-with-next, ruler and formatting copy, Select Current, and the
// character commands (strikethrough, deleting struck text, unlinking) through the view's actions.
#include "TextCommandsSupport.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "framework/text/aggregate/JoinedTextSupport.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/text/ParagraphStyle.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace formatcommandstest {

using platform::AttributedString;
using platform::ParagraphStyle;
using platform::Range;

// The tag travels on the menu item handed over as sender, which is where tagged commands such as
// the underline variants find their choice. ASSERT_TRUE leaves just this helper when the view does
// not answer the command, so the calling test carries on with its next line after the recorded
// failure.
void perform(JXBaseTextView& view, const platform::CommandId& action, qint64 tag = 0)
{
    platform::MenuItem item(QStringLiteral("Command"), action);
    item.setTag(tag);
    ASSERT_TRUE(view.answersCommand(action)) << qPrintable(action.name());
    view.runCommand(action, &item);
}

// A missing attribute yields an invalid QVariant, which converts to 0. A result of 0 therefore
// does not prove that the attribute is gone; checks for removal ask isValid() on the storage
// instead.
qint64 underlineAt(CommandEditor& editor, qsizetype index)
{
    return editor.storage->attribute(platform::UnderlineStyleAttributeName, index).toLongLong();
}

// Reads one character, so callers pass a position inside the paragraph they mean. As with
// underlines, 0 stands for a missing attribute too.
qint64 keepWithNextAt(CommandEditor& editor, qsizetype index)
{
    return editor.storage->attribute(JXKeepWithNextAttributeName, index).toLongLong();
}

// Falls back to a default-constructed style where no style is stored. Comparisons with
// ParagraphStyle() below hold for a missing style as well as for a stored default one.
ParagraphStyle paragraphStyleAt(CommandEditor& editor, qsizetype index)
{
    return editor.storage->attribute(platform::ParagraphStyleAttributeName, index).value<ParagraphStyle>();
}

// Checks the arithmetic on plain numbers first, then runs a few of the same cases through the
// view, to see that text and typing attributes receive the computed value.
TEST(FormatCommands, UnderlineVariantsByTagAndCurrentValue)
{
    const struct {
        qint64 tag;
        qint64 current;
        qint64 expected;
    } cases[] = {
        {1, 1, 0}, // single on single removes
        {1, 9 + 256, 257}, // single on double dotted: single dotted
        {1, 257, 0}, // a dotted single line is a single line
        {2, 0, 9},
        {2, 9, 0},
        {2, 1 + 512 + 32768, 9 + 512 + 32768},
        {10, 9 + 256 + 32768, 9 + 32768}, // solid drops the pattern
        {11, 0, 257},
        {11, 257, 1}, // dotted toggles
        {11, 513, 257}, // dashed becomes dotted
        {12, 257, 513},
        {12, 9 + 512, 9},
        {20, 1, 32769}, // by word toggles, line and pattern kept
        {20, 9 + 256 + 32768, 9 + 256},
        {0, 9 + 256, 0},
        {99, 0, 1},
        {99, 513, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JXBaseTextView::underlineStyleForTag_currentValue(c.tag, c.current), c.expected)
            << "tag " << c.tag << " on " << c.current;

    // The whole text starts as double dotted (265), so the second word can show that a change
    // stays within the selection.
    CommandEditor editor;
    editor.setText(AttributedString(QStringLiteral("one two"), {{platform::UnderlineStyleAttributeName, 9 + 256}}));
    // The underline command tagged 1 is the single line of the variants.
    editor.select(0, 3);
    // Tag 1 on 265 gives 257: the double line becomes single and the dots stay.
    perform(*editor.view, platform::command::underline, 1);
    EXPECT_EQ(underlineAt(editor, 0), 257);
    EXPECT_EQ(underlineAt(editor, 4), 9 + 256);
    EXPECT_EQ(editor.undoName(), QStringLiteral("Change Underline Style"));
    // The same tag again finds a single line, 257, and computes 0. A zero is not stored: the
    // attribute itself goes, hence the isValid() check.
    perform(*editor.view, jxcommand::changeUnderlineStyle, 1);
    EXPECT_FALSE(editor.storage->attribute(platform::UnderlineStyleAttributeName, 0).isValid());
    // At an insertion point only the typing attributes change.
    editor.select(7, 0);
    // Emptied so that the next command starts from no underline. Tag 11 then supplies a single
    // line with dots, 257; starting from the neighbouring text's 265 it would take the dots away.
    editor.view->setTypingAttributes({});
    perform(*editor.view, jxcommand::changeUnderlineStyle, 11);
    EXPECT_EQ(editor.view->typingAttributes().value(platform::UnderlineStyleAttributeName).toLongLong(), 257);
    EXPECT_EQ(underlineAt(editor, 6), 9 + 256);
}

// The value belongs to whole paragraphs: 1 sets it, toggling moves between 1 and 2, and 0 removes
// the attribute. The two refusals come last, so that the beep count can be checked as 0 before
// them.
TEST(FormatCommands, KeepWithNextSetTogglesAndBeeps)
{
    CommandEditor editor;
    editor.view->setAllowsKeepWithNext(true);
    editor.setText(AttributedString(QStringLiteral("one\ntwo\nthree\nfour")));
    // Covers characters 1 to 8, ending on the first letter of "three". The command has to widen
    // this to paragraph boundaries, since character 0 lies outside the selection and is still
    // expected to change.
    editor.select(1, 8); // parts of the first three paragraphs
    perform(*editor.view, jxcommand::changeKeepWithNext, 1);
    EXPECT_EQ(editor.undoName(), QStringLiteral("Keep with Next"));
    const qsizetype starts[] = {0, 4, 8};
    for (const qsizetype start : starts)
        EXPECT_EQ(keepWithNextAt(editor, start), 1) << start;
    // Character 14 is the start of "four", which the selection does not touch.
    EXPECT_EQ(keepWithNextAt(editor, 14), 0);
    // The first pass turns 1 into 2 and the second turns 2 back into 1, in all three paragraphs.
    for (const qint64 expected : {2, 1}) {
        perform(*editor.view, jxcommand::toggleKWNCanSplit);
        EXPECT_EQ(editor.undoName(), QStringLiteral("Keep with Next Can Split"));
        for (const qsizetype start : starts)
            EXPECT_EQ(keepWithNextAt(editor, start), expected) << start;
    }
    // The selection from above still stands, so character 4, the start of "two", is among those
    // cleared.
    perform(*editor.view, jxcommand::changeKeepWithNext, 0);
    EXPECT_FALSE(editor.storage->attribute(JXKeepWithNextAttributeName, 4).isValid());
    // An insertion point is enough for a paragraph command; 15 lies inside the last paragraph,
    // whose start is 14.
    editor.select(15, 0);
    perform(*editor.view, jxcommand::toggleKWNCanSplit); // none becomes 2
    EXPECT_EQ(keepWithNextAt(editor, 14), 2);
    EXPECT_EQ(editor.beeps, 0);

    // With the setting off the view still answers the command but beeps instead of changing text.
    editor.view->setAllowsKeepWithNext(false);
    perform(*editor.view, jxcommand::changeKeepWithNext, 1);
    // Switched on again so that the second beep can come from nothing but the empty text, which
    // has no paragraph to change.
    editor.view->setAllowsKeepWithNext(true);
    editor.setText(AttributedString());
    perform(*editor.view, jxcommand::toggleKWNCanSplit);
    EXPECT_EQ(editor.beeps, 2);
}

// The level can come from the data of a combo box's current item as well as from a menu item's
// tag, and it reaches whole paragraphs and the typing attributes.
TEST(FormatCommands, HTMLHeaderLevelFromTagOrPopUp)
{
    CommandEditor editor;
    editor.setText(AttributedString(QStringLiteral("Title\nbody\nmore")));
    // Characters 2 to 6 touch "Title" and the first letter of "body". Character 9 is past the
    // selection but in the same paragraph, so it changes; character 12, in "more", does not.
    editor.select(2, 5);
    QComboBox popUp;
    popUp.addItem(QStringLiteral("None"), 0);
    popUp.addItem(QStringLiteral("Heading 2"), 2);
    // Index 1 holds the data 2. The two differ on purpose, as a command reading the index would
    // set level 1 and fail below.
    popUp.setCurrentIndex(1);
    // Called directly because perform() would pass a menu item, and here the combo box has to be
    // the sender.
    editor.view->runCommand(jxcommand::changeHTMLHeaderLevel, &popUp);
    EXPECT_EQ(paragraphStyleAt(editor, 0).headerLevel(), 2);
    EXPECT_EQ(paragraphStyleAt(editor, 9).headerLevel(), 2);
    EXPECT_EQ(paragraphStyleAt(editor, 12).headerLevel(), 0);
    EXPECT_EQ(editor.view->typingAttributes()
                  .value(platform::ParagraphStyleAttributeName)
                  .value<ParagraphStyle>()
                  .headerLevel(),
        2);
    EXPECT_EQ(editor.undoName(), QStringLiteral("Change HTML Header Level"));
    // Level 0 travels as a menu item's tag and takes the heading off again.
    perform(*editor.view, jxcommand::changeHTMLHeaderLevel, 0);
    EXPECT_EQ(paragraphStyleAt(editor, 0).headerLevel(), 0);
}

// Follows one ruler with the setting and one without through copy and paste. The second matters
// because the paste must remove a value, not merely leave the target as it is.
TEST(FormatCommands, RulerCopyCarriesKeepWithNextToAnotherParagraphAndTakesItAway)
{
    CommandEditor editor;
    editor.view->setAllowsKeepWithNext(true);
    ParagraphStyle centred;
    centred.setAlignment(platform::TextAlignment::Center);
    platform::MutableAttributedString text(AttributedString(QStringLiteral("kept\nloose\nplain")));
    // Five characters, so the paragraph's line break carries the value and the style along with
    // its letters.
    text.addAttribute(JXKeepWithNextAttributeName, 1, Range(0, 5));
    text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(centred), Range(0, 5));
    editor.setText(text);

    // An insertion point in "kept" is enough to copy that paragraph's ruler; no text needs to be
    // selected.
    editor.select(1, 0);
    perform(*editor.view, platform::command::copyRuler);
    // The clipboard owns this object, so the pointer is good only until the contents change. The
    // second copy below asks for the data afresh.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(JXPasteboardTypeKeepWithNext));
    EXPECT_EQ(data->data(JXPasteboardTypeKeepWithNext), "1");
    // Character 7 is inside "loose", which begins at 5 and has neither the value nor the centring
    // yet.
    editor.select(7, 0);
    perform(*editor.view, platform::command::pasteRuler);
    EXPECT_EQ(keepWithNextAt(editor, 5), 1);
    EXPECT_EQ(paragraphStyleAt(editor, 5).alignment(), platform::TextAlignment::Center);
    EXPECT_EQ(editor.view->typingAttributes().value(JXKeepWithNextAttributeName).toLongLong(), 1);
    // The paragraph style and the keep-with-next value go back in one Undo.
    EXPECT_EQ(editor.undoName(), QStringLiteral("Paste Ruler"));
    editor.view->undoManager()->undo();
    EXPECT_EQ(keepWithNextAt(editor, 5), 0);
    EXPECT_EQ(paragraphStyleAt(editor, 5).alignment(), ParagraphStyle().alignment());

    // A ruler copied from a paragraph without the setting takes it away.
    editor.select(13, 0);
    // The insertion point is in "plain". The copy writes an explicit "0" instead of leaving the
    // type out, which gives the paste something to act on.
    perform(*editor.view, platform::command::copyRuler);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(JXPasteboardTypeKeepWithNext), "0");
    editor.select(2, 0);
    // Pasted into "kept", the plain ruler removes the keep-with-next attribute and puts the
    // default alignment in place of the centring.
    perform(*editor.view, platform::command::pasteRuler);
    EXPECT_FALSE(editor.storage->attribute(JXKeepWithNextAttributeName, 0).isValid());
    EXPECT_EQ(paragraphStyleAt(editor, 0).alignment(), ParagraphStyle().alignment());
    EXPECT_EQ(editor.beeps, 0);
}

// Pasting touches two scopes, characters for the font and the whole paragraph for the alignment,
// and one Undo must restore both.
TEST(FormatCommands, PasteFormattingIsOneUndoStep)
{
    CommandEditor editor;
    ParagraphStyle right;
    right.setAlignment(platform::TextAlignment::Right);
    platform::MutableAttributedString text(AttributedString(QStringLiteral("bold\nplain"), fontAttributes(12)));
    text.addAttributes(fontAttributes(14, true), Range(0, 4));
    text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(right), Range(0, 5));
    editor.setText(text);
    // A copy of text and attributes, taken before the commands run. Comparing all of it at the end
    // also catches attributes that the single checks do not look at.
    const AttributedString before(*editor.storage);
    editor.select(0, 2);
    perform(*editor.view, jxcommand::copyFormatting);
    // Characters 6 to 8 of "plain". Character 7 turns bold and 9 does not, yet 9 becomes
    // right-aligned since it shares the paragraph.
    editor.select(6, 3);
    perform(*editor.view, jxcommand::pasteFormatting);
    EXPECT_TRUE(editor.storage->attribute(platform::FontAttributeName, 7).value<QFont>().bold());
    EXPECT_FALSE(editor.storage->attribute(platform::FontAttributeName, 9).value<QFont>().bold());
    EXPECT_EQ(paragraphStyleAt(editor, 9).alignment(), platform::TextAlignment::Right);
    EXPECT_EQ(editor.undoName(), QStringLiteral("Paste Formatting"));
    editor.view->undoManager()->undo();
    EXPECT_EQ(AttributedString(*editor.storage), before);
}

// In a joined text the selection grows to the documents it touches, while a plain editor simply
// selects everything.
TEST(FormatCommands, SelectCurrentSelectsWholeDocumentsOfAJoinedText)
{
    joinedtext::JoinedTextEditor editor;
    editor.aggregate->setShowsTitles(true);
    editor.aggregate->setComponents(
        {joinedtext::component(joinedtext::document(QStringLiteral("first text")), QStringLiteral("One")),
            joinedtext::component(joinedtext::document(QStringLiteral("second")), QStringLiteral("Two")),
            joinedtext::component(joinedtext::document(QStringLiteral("third text")), QStringLiteral("Three"))});
    const QList<Range> texts = editor.aggregate->textRanges();
    int beeps = 0;
    // The handler refers to a local counter, so the former one has to go back before this test
    // returns. No ASSERT stands in between that could leave early.
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    // Parts of the first and third documents. The second is left out to show that the result is
    // two separate ranges and not one stretch from first to last.
    editor.view->setSelectedRanges({Range(texts[0].location + 2, 2), Range(texts[2].location + 4, 3)},
        platform::SelectionAffinity::Downstream, false);
    editor.view->runCommand(jxcommand::selectCurrent, nullptr);
    EXPECT_EQ(editor.view->selectedRanges(), (QList<Range> {texts[0], texts[2]}));
    EXPECT_EQ(beeps, 0);

    // In a title: a beep and the selection stays.
    const Range title = editor.aggregate->rangeOfTitleForComponentAtIndex(1);
    editor.view->setSelectedRange(Range(title.location + 1, 0));
    editor.view->runCommand(jxcommand::selectCurrent, nullptr);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(editor.view->selectedRange(), Range(title.location + 1, 0));
    platform::setBeepHandler(previous);

    // Elsewhere it is Select All.
    CommandEditor plain;
    plain.setText(AttributedString(QStringLiteral("all of it")));
    plain.select(3, 0);
    perform(*plain.view, jxcommand::selectCurrent);
    EXPECT_EQ(plain.view->selectedRange(), Range(0, 9));
}

// The first character of a range decides for that range alone, so one command can add the line in
// one place and remove it in another.
TEST(FormatCommands, StrikethroughPerRangeDecidedByItsStart)
{
    CommandEditor editor;
    platform::MutableAttributedString text(AttributedString(QStringLiteral("struck plain mixed")));
    text.addAttribute(platform::StrikethroughStyleAttributeName, 1, Range(0, 6));
    text.addAttribute(platform::StrikethroughStyleAttributeName, 1, Range(13, 1));
    editor.setText(text);
    // The ranges are "struck", fully struck, "plain", not struck, and "mixed", where just the "m"
    // at 13 is struck.
    editor.view->setSelectedRanges(
        {Range(0, 6), Range(7, 5), Range(13, 5)}, platform::SelectionAffinity::Downstream, false);
    const AttributedString before(*editor.storage);
    perform(*editor.view, jxcommand::strikethrough);
    auto struck = [&](qsizetype index) {
        return editor.storage->attribute(platform::StrikethroughStyleAttributeName, index).toLongLong();
    };
    EXPECT_EQ(struck(0), 0);
    EXPECT_EQ(struck(7), 1);
    EXPECT_EQ(struck(11), 1);
    EXPECT_EQ(struck(13), 0); // struck at its start: the whole range loses it
    EXPECT_EQ(struck(17), 0);
    EXPECT_EQ(editor.undoName(), QStringLiteral("Strikethrough"));
    // All three ranges go back in one Undo.
    editor.view->undoManager()->undo();
    EXPECT_EQ(AttributedString(*editor.storage), before);

    // With a bare insertion point these three commands have nothing to work on and beep. The total
    // of 3 also shows that the earlier run over three ranges did not beep.
    editor.select(3, 0);
    perform(*editor.view, jxcommand::strikethrough);
    perform(*editor.view, jxcommand::deleteStruckthroughText);
    perform(*editor.view, jxcommand::unlink);
    EXPECT_EQ(editor.beeps, 3);
}

// Removes exactly the struck characters and does not tidy the spaces left behind, so two spaces
// remain at both places.
TEST(FormatCommands, DeletingStruckTextKeepsTheSpacesAroundIt)
{
    CommandEditor editor;
    platform::MutableAttributedString text(AttributedString(QStringLiteral("keep gone here, off too")));
    text.addAttribute(platform::StrikethroughStyleAttributeName, 1, Range(5, 4));
    // A different non-zero value, 2, counts as struck through just as 1 does.
    text.addAttribute(platform::StrikethroughStyleAttributeName, 2, Range(16, 3));
    editor.setText(text);
    const AttributedString before(*editor.storage);
    editor.select(0, editor.storage->length());
    // Taking out the four letters of "gone" moves "off" from 16 to 12. Ranges collected beforehand
    // would be wrong after the first deletion unless that shift is allowed for. The length falls
    // from 23 to 16.
    perform(*editor.view, jxcommand::deleteStruckthroughText);
    EXPECT_EQ(editor.string(), QStringLiteral("keep  here,  too"));
    EXPECT_EQ(editor.undoName(), QStringLiteral("Delete Struck-Through Text"));
    editor.view->undoManager()->undo();
    EXPECT_EQ(AttributedString(*editor.storage), before);
}

// Comment anchors are stored under the same link attribute as web links, so the command has to
// look at the value before removing it.
TEST(FormatCommands, UnlinkKeepsCommentAnchors)
{
    CommandEditor editor;
    platform::MutableAttributedString text(AttributedString(QStringLiteral("site and note")));
    text.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/")), Range(0, 4));
    text.addAttribute(platform::LinkAttributeName, QStringLiteral("plumcmt://ABC-123"), Range(9, 4));
    editor.setText(text);
    // One selection covers both links; were they unlinked separately, the test would not show that
    // the command tells them apart within a single run.
    editor.select(0, 13);
    perform(*editor.view, jxcommand::unlink);
    EXPECT_FALSE(editor.storage->attribute(platform::LinkAttributeName, 1).isValid());
    EXPECT_EQ(
        editor.storage->attribute(platform::LinkAttributeName, 10).toString(), QStringLiteral("plumcmt://ABC-123"));
    EXPECT_EQ(editor.undoName(), QStringLiteral("Remove Link"));
}

TEST(FormatCommands, DeselectAllAndStyleCommandsWithoutAStylesManager)
{
    CommandEditor editor;
    editor.setText(AttributedString(QStringLiteral("some words here")));
    // The last range ends at 5 + 5 = 10, and that is where the insertion point is expected once
    // several ranges are dropped.
    editor.view->setSelectedRanges({Range(0, 4), Range(5, 5)}, platform::SelectionAffinity::Downstream, false);
    editor.view->deselectAll();
    EXPECT_EQ(editor.view->selectedRanges(), QList<Range> {Range(10, 0)});
    // Nothing here gives the editor a styles manager, so both commands must report themselves
    // disabled. A fresh state is used for each.
    for (const platform::CommandId& action : {jxcommand::copyStyle, jxcommand::pasteStyle}) {
        platform::MenuItemState state;
        EXPECT_FALSE(editor.view->commandEnabled(action, state)) << qPrintable(action.name());
    }
}

} // namespace formatcommandstest
