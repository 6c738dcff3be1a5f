/*
 * Applies and removes styles on ranges of text and checks the style IDs, fonts and paragraph
 * formatting that result. The first test runs a table of cases in a text view; a case acts on a
 * new fixture, checks attributes at fixed character positions, and must then undo back to exactly
 * the runs it started with. The other tests cover toggling from the menu, direct formatting, lists
 * and tables that outlive a style, and text that is in no view. Positions refer to the prepared
 * text, so changing that text shifts them.
 */
#include "framework/styles/JXStylesManager.h"

#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/TextStorage.h"
#include "support/QtPrinters.h"
#include "tests/framework/styles/StyleEngineFixture.h"

#include <QApplication>
#include <QColor>
#include <functional>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;
using namespace styletests;

namespace {

// One row of the table: act changes the text, check looks at the result, and undoName is the
// action name expected while act's last step can still be undone. Checks may also stand inside act
// when a state between two steps matters.
struct EngineCase {
    const char* what;
    std::function<void(EngineFixture&)> act;
    std::function<void(EngineFixture&)> check;
    const char* undoName;
};

TEST(JXStylesManagerApplying, TheEngineOnAShownTextView)
{
    const EngineCase cases[] = {
        {"No Style at a caret inside a styled word removes the character style from the whole word",
            [](EngineFixture& f) {
                // A caret, with nothing selected, inside the word at positions 6 to 9. The checks
                // at 6 and 9 show that the removal reaches both ends of the word.
                f.select(8, 0);
                f.manager.applyStyleToSelection_inTextView(JXStyleArgument::noStyle(), f.view.get());
            },
            [](EngineFixture& f) {
                EXPECT_EQ(f.idAt(JXCharacterStyleIDAttributeName, 6), "");
                EXPECT_EQ(f.idAt(JXCharacterStyleIDAttributeName, 9), "");
                EXPECT_EQ(f.fontAt(7), "DejaVu Sans 12");
            },
            "Remove Style"},
        {"No Style at a caret inside a plain word removes the paragraph style",
            [](EngineFixture& f) {
                f.select(0, 17);
                f.apply(f.body);
                f.endEvent();
                f.select(20, 0);
                f.manager.applyStyleToSelection_inTextView(JXStyleArgument::noStyle(), f.view.get());
            },
            [](EngineFixture& f) {
                EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 20), "");
                EXPECT_EQ(f.fontAt(20), "DejaVu Sans 12");
            },
            "Remove Style"},
        {"No Style on part of a paragraph puts the characters back to their paragraph's style",
            [](EngineFixture& f) {
                f.select(0, 17);
                f.apply(f.heading);
                f.endEvent();
                // Set on the storage directly and tied to no style, so it is formatting that No
                // Style has to take off while the paragraph keeps its heading.
                f.storage().addAttribute(Color, QColor(Qt::blue), Range(0, 5));
                f.select(0, 5);
                // The result is the number of characters by which the text grew. It is 0 here
                // because no list marker is rewritten.
                EXPECT_EQ(f.apply(JXStyleArgument::noStyle()), 0);
            },
            [](EngineFixture& f) {
                EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 2), "Heading");
                EXPECT_EQ(f.fontAt(2), "DejaVu Sans 18 bold");
                EXPECT_FALSE(f.storage().attribute(Color, 2).isValid());
            },
            "Remove Style"},
        {"No Style on whole paragraphs takes the character style first, then the paragraph style",
            [](EngineFixture& f) {
                f.select(0, 17);
                f.apply(f.body);
                f.endEvent();
                f.select(0, 17);
                // Takes off just the character style of the word at 6 to 9. Body stays until the
                // second call, so a single call does not strip both.
                f.apply(JXStyleArgument::noStyle());
                EXPECT_EQ(f.idAt(JXCharacterStyleIDAttributeName, 7), "");
                EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 7), "Body");
                f.endEvent();
                f.apply(JXStyleArgument::noStyle());
            },
            [](EngineFixture& f) {
                EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 7), "");
                EXPECT_EQ(f.fontAt(0), "DejaVu Sans 12");
            },
            "Remove Style"},
        {"A paragraph-and-character style keeps a character style's own face",
            [](EngineFixture& f) {
                // A caret is enough for a paragraph style, which applies to the whole paragraph
                // around it.
                f.select(3, 0);
                f.apply(f.heading);
            },
            [](EngineFixture& f) {
                EXPECT_EQ(f.fontAt(0), "DejaVu Sans 18 bold");
                // The emphasis sets neither face nor size (option 4): the heading's face and size, not its
                // bold, and the emphasis keeps its italic and colour.
                EXPECT_EQ(f.fontAt(7), "DejaVu Sans 18 italic");
                EXPECT_EQ(f.storage().attribute(Color, 7).value<QColor>(), QColor(Qt::red));
                // The style ends with the paragraph: position 16 still has it, position 23 lies in
                // the next paragraph and has none.
                EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 23), "");
                EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 16), "Heading");
            },
            "Apply Style"},
        {"A paragraph style that sets the face changes only faces and paragraph formatting",
            [](EngineFixture& f) {
                // Three characters are selected, but the paragraph formatting is set for the
                // paragraph they lie in.
                f.select(18, 3);
                f.apply(f.quote);
            },
            [](EngineFixture& f) {
                // Quote's own font is 14 points, but it sets the face only, so the text keeps its
                // 12.
                EXPECT_EQ(f.fontAt(20), "Liberation Serif 12");
                EXPECT_EQ(f.storage().attribute(Paragraph, 20).value<ParagraphStyle>().alignment(),
                    platform::TextAlignment::Right);
                EXPECT_EQ(f.fontAt(2), "DejaVu Sans 12");
            },
            "Apply Style"},
        {"A character style at a caret inside a word styles the whole word",
            [](EngineFixture& f) {
                f.select(20, 0);
                f.apply(f.emphasis);
            },
            [](EngineFixture& f) {
                EXPECT_EQ(f.idAt(JXCharacterStyleIDAttributeName, 17), "Emph");
                EXPECT_EQ(f.idAt(JXCharacterStyleIDAttributeName, 21), "Emph");
                // The word runs from 17 to 21, so the position right after it must stay without
                // the style.
                EXPECT_EQ(f.idAt(JXCharacterStyleIDAttributeName, 22), "");
                EXPECT_EQ(f.storage().attribute(Color, 19).value<QColor>(), QColor(Qt::red));
            },
            "Apply Style"},
    };
    for (const EngineCase& test : cases) {
        SCOPED_TRACE(test.what);
        // A new fixture for each row, so no undo steps, selection or changed styles carry over
        // from the row before.
        EngineFixture f;
        f.setText(threeParagraphs(f));
        const QString before = dump(f.storage());
        test.act(f);
        test.check(f);
        // Read before the event is ended and before undoing starts, since undoing takes the name
        // away.
        EXPECT_EQ(f.view->undoManager()->undoActionName(), test.undoName);
        EXPECT_FALSE(f.manager.isApplyingStyle());
        // Undo step by step back to the start: exactly the runs from before.
        f.endEvent();
        // A case may have made several undo steps, so undoing goes on until none is left.
        while (f.view->undoManager()->canUndo())
            f.view->undoManager()->undo();
        EXPECT_EQ(dump(f.storage()), before);
    }
}

TEST(JXStylesManagerApplying, TheMenuTogglesAStyleAButtonAppliesIt)
{
    EngineFixture f;
    f.setText(threeParagraphs(f));
    f.view->show();
    f.view->activateWindow();
    f.view->setFocus();
    // applyStyle is not told which view to use and finds the focused one itself, so the view has
    // to be shown, active and focused first. The ASSERT below stops the test when that did not
    // work.
    QApplication::setActiveWindow(f.view.get());
    QCoreApplication::processEvents();
    ASSERT_EQ(f.manager.firstTextView(), f.view.get());

    f.select(7, 2); // inside "beta"
    // The second argument says whether the call toggles. With false the style is applied, as from
    // a button; with true, as from the menu, it is removed where the selection already has it.
    f.manager.applyStyle(QStringLiteral("Emph"), false);
    EXPECT_EQ(f.idAt(JXCharacterStyleIDAttributeName, 7), "Emph");
    f.manager.applyStyle(QStringLiteral("Emph"), true);
    EXPECT_EQ(f.idAt(JXCharacterStyleIDAttributeName, 7), "");

    f.select(0, 16); // the whole first paragraph
    f.manager.applyStyle(QStringLiteral("Heading"), true);
    EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 0), "Heading");
    // Applying a style that is already there leaves it in place, in contrast to the toggling call
    // that follows.
    f.manager.applyStyle(QStringLiteral("Heading"), false);
    EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 0), "Heading");
    f.manager.applyStyle(QStringLiteral("Heading"), true);
    EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 0), "");
    EXPECT_EQ(f.fontAt(0), "DejaVu Sans 12");

    // A UUID naming no style acts as No Style; no text view at all beeps and changes nothing.
    f.view->clearFocus();
    f.view->hide();
    f.manager.applyStyle(QStringLiteral("Body"), true);
    EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, 0), "");
}

TEST(JXStylesManagerApplying, DirectFormattingListsAndTablesSurviveAStyle)
{
    EngineFixture f;
    // Kept in a variable because the check below compares pointers: the paragraph must still hold
    // this very list, not an equal one.
    const auto bullets = std::make_shared<platform::TextList>(QStringLiteral("{disc}"));
    ParagraphStyle listed = aligned(platform::TextAlignment::Left);
    listed.setTextLists({bullets});
    // Comes from the list and not from Body, so it has to survive while the alignment changes.
    listed.setHeadIndent(36);
    listed.setFirstLineHeadIndent(0);
    ParagraphStyle inTable = aligned(platform::TextAlignment::Left);
    inTable.setTextBlocks({std::make_shared<platform::TextBlock>()});
    const auto withParagraph = [](Attributes attributes, const ParagraphStyle& style) {
        attributes.insert(Paragraph, QVariant::fromValue(style));
        return attributes;
    };
    platform::MutableAttributedString text;
    // A paragraph with one bold word of five (a minority), one that is mostly bold, two list items and a cell.
    textbuilders::append(text, "one ", plain());
    textbuilders::append(text, "two", plain(true));
    textbuilders::append(text, " three four five\n", plain());
    // Bold from end to end, so here bold counts as the paragraph's base font and not as emphasis
    // set by hand.
    textbuilders::append(text, "six seven eight nine\n", plain(true));
    textbuilders::append(text, "\t\u2022\tfirst\n\t\u2022\tsecond\n", withParagraph(plain(), listed));
    textbuilders::append(text, "cell", withParagraph(plain(), inTable));
    f.setText(text);
    // Shares are counted over each range the style is applied to: here each paragraph of the first two, then
    // the rest.
    const qsizetype second = f.storage().string().indexOf("six");
    const qsizetype third = f.storage().string().indexOf("\t");
    // The first two ranges stop before the newline. Bold makes up 3 of the 23 characters in the
    // first range and is kept; in the second all 20 are bold, so the style's face replaces it.
    for (const Range& range :
        {Range(0, second - 1), Range(second, third - 1 - second), Range(third, f.storage().length() - third)}) {
        f.select(range.location, range.length);
        EXPECT_EQ(f.apply(f.body), 0);
    }

    EXPECT_EQ(f.fontAt(5), "DejaVu Serif 12 bold");
    EXPECT_EQ(f.fontAt(0), "DejaVu Serif 12");
    EXPECT_EQ(f.fontAt(second), "DejaVu Serif 12"); // the mostly bold paragraph takes the style's face
    const qsizetype item = f.storage().string().indexOf("first");
    const ParagraphStyle itemStyle = f.storage().attribute(Paragraph, item).value<ParagraphStyle>();
    ASSERT_EQ(itemStyle.textLists().size(), 1);
    EXPECT_EQ(itemStyle.textLists().first(), bullets);
    EXPECT_EQ(itemStyle.headIndent(), 36);
    // The paragraph mixes both sources: list and indent from before, alignment from Body.
    EXPECT_EQ(itemStyle.alignment(), platform::TextAlignment::Justified);
    const qsizetype cell = f.storage().string().indexOf("cell");
    // Losing the text block would take the cell's text out of its table.
    EXPECT_EQ(f.storage().attribute(Paragraph, cell).value<ParagraphStyle>().textBlocks().size(), 1);
    EXPECT_EQ(f.idAt(JXParagraphStyleIDAttributeName, cell), "Body");
}

TEST(JXStylesManagerApplying, TextNotShownIsStyledAsInAViewWithListMarkersRenewed)
{
    EngineFixture f;
    const auto bullets = std::make_shared<platform::TextList>(QStringLiteral("{disc}"));
    ParagraphStyle listed = aligned(platform::TextAlignment::Left);
    listed.setTextLists({bullets});
    Attributes item = plain();
    item.insert(Paragraph, QVariant::fromValue(listed));
    platform::MutableAttributedString text;
    textbuilders::append(text, "Intro\n", plain());
    textbuilders::append(text, "\t\u2022\tfirst\n\t\u2022\tsecond\n", item);
    textbuilders::append(text, "Outro", plain());
    const Range all(0, text.length());

    f.setText(text);
    f.select(all.location, all.length);
    const qsizetype inView = f.apply(f.numbered);
    // Each marker grows from one character to two, and there are two items, so the result is 2.
    EXPECT_EQ(inView, 2); // "\u2022" became "1." and "2."
    const QString viewed = dump(f.storage());
    EXPECT_TRUE(f.storage().string().contains("\t1.\tfirst\n\t2.\tsecond"));
    EXPECT_TRUE(viewed.contains("|{decimal}."));
    // Numbered has a list of its own, yet a paragraph that was in no list gets none from it.
    EXPECT_EQ(f.storage().attribute(Paragraph, 0).value<ParagraphStyle>().textLists().size(), 0);
    f.endEvent();
    f.view->undoManager()->undo();
    EXPECT_EQ(dump(f.storage()), dump(text));

    // Starts again from the untouched source text, so the result can be compared with the one from
    // the view, both in length and run by run.
    platform::MutableAttributedString offScreen(text);
    EXPECT_EQ(f.manager.applyStyle_toText_ranges_defaultAttributes_ignoredAttributeNames(
                  f.numbered, offScreen, {all}, plain(), {}),
        inView);
    EXPECT_EQ(dump(offScreen), viewed);
    // The manager's own text view must end up empty and without undo steps, so that nothing of one
    // text stays behind for the next call.
    EXPECT_EQ(f.manager.formattingTextView()->textStorage()->length(), 0);
    EXPECT_FALSE(f.manager.formattingTextView()->undoManager()->canUndo());
}

} // namespace
