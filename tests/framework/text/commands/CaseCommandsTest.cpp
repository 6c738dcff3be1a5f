// Case and small-capital commands on a base text view: attributes survive, ordinals stay numbers, title case
// follows whole words across runs, lengths that change (ß) keep every range on its own text.
#include "TextCommandsSupport.h"

#include "framework/foundation/JXFontAdditions.h"
#include "framework/text/JXGeneralTextViewMethods.h"

#include <gtest/gtest.h>

using namespace JXGeneralBaseTextViewMethods;
using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// The attributes come in by value, so the caller's set stays as it was and the result is a copy
// with the superscript added.
Attributes superscript(Attributes attributes)
{
    attributes.insert(platform::SuperscriptAttributeName, 1);
    return attributes;
}

// Reads the font at one character. A character without a font attribute would give a
// default-constructed QFont and its size, not an error, so a wrong size here can also mean a lost
// font.
double sizeAt(const platform::AttributedString& text, qsizetype index)
{
    return text.attribute(platform::FontAttributeName, index).value<QFont>().pointSizeF();
}

// The word "21st" is split over two runs, 12 point digits and an 8 point superscript suffix. Title
// case must look past the run boundary: taken alone, "st" would start a word and become "St".
TEST(CaseCommands, OrdinalSuffixesStayWithTheirNumber)
{
    struct Case {
        int mode;
        const char* expected;
    };
    for (const Case& c : {Case {TitleCaseMode, "The 21st Day"}, Case {UppercaseMode, "THE 21ST DAY"},
             Case {LowercaseMode, "the 21st day"}}) {
        CommandEditor editor;
        MutableAttributedString text;
        text.append(AttributedString(QStringLiteral("the 21"), fontAttributes(12)));
        text.append(AttributedString(QStringLiteral("st"), superscript(fontAttributes(8))));
        text.append(AttributedString(QStringLiteral(" day"), fontAttributes(12)));
        editor.setText(text);
        editor.select(0, editor.storage->length());
        changeCaseOfSelectedText(*editor.view, c.mode);
        EXPECT_EQ(editor.string(), QString::fromUtf8(c.expected)) << c.mode;
        // "the 21" fills indexes 0 to 5, so 6 is the "s" of the suffix. Checking the superscript
        // and the size there shows that the new letters took over the attributes of the run they
        // replaced.
        EXPECT_TRUE(editor.storage->attribute(platform::SuperscriptAttributeName, 6).isValid());
        EXPECT_EQ(sizeAt(*editor.storage, 6), 8);
        EXPECT_EQ(editor.view->selectedRange(), Range(0, 12));
    }
}

// The first word is cut after "Hel" by a font change. A command that treated each run as its own
// text would capitalise the "l" at index 3 and give "HelLo".
TEST(CaseCommands, TitleCaseDecidesByTheWholeWordAndKeepsEveryRun)
{
    CommandEditor editor;
    MutableAttributedString text;
    text.append(AttributedString(QStringLiteral("Hel"), fontAttributes(12)));
    text.append(AttributedString(QStringLiteral("lo wORLD"), fontAttributes(12, true)));
    text.append(AttributedString(QStringLiteral(" again"), fontAttributes(12, false, true)));
    editor.setText(text);
    editor.select(0, editor.storage->length());
    titleCaseSelectedText(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("Hello World Again"));
    EXPECT_EQ(editor.undoName(), QStringLiteral("Title Case"));
    Range bold;
    EXPECT_TRUE(editor.storage->attribute(platform::FontAttributeName, 3, &bold).value<QFont>().bold());
    // The bold run began as "lo wORLD", eight characters from index 3. Its effective range must
    // come back the same, neither merged with its neighbours nor split at the space.
    EXPECT_EQ(bold, Range(3, 8));
    EXPECT_TRUE(editor.storage->attribute(platform::FontAttributeName, 12).value<QFont>().italic());

    // A selection inside a word: its letters still follow their place in the whole word.
    editor.select(7, 3);
    // Range (7, 3) is "orl" in "World", so upper-casing gives "WORLd". Title case on the same
    // three letters must then lower them again, since the word starts at 6, before the selection.
    uppercaseSelectedText(*editor.view);
    editor.select(7, 3);
    titleCaseSelectedText(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("Hello World Again"));

    // One undo takes back the title casing alone, which shows that the two commands did not merge
    // into a single undo step.
    editor.view->undoManager()->undo();
    EXPECT_EQ(editor.string(), QStringLiteral("Hello WORLd Again"));
}

TEST(CaseCommands, LengthChangesKeepEveryRangeOnItsOwnText)
{
    CommandEditor editor;
    editor.setText(AttributedString(QStringLiteral("straße ab straße"), fontAttributes(12)));
    // Two separate ranges, one on each "straße". Upper-casing turns ß into SS, so each word grows
    // from 6 to 7 characters while the "ab" between them stays unselected and lower case.
    editor.view->setSelectedRanges({Range(0, 6), Range(10, 6)}, platform::SelectionAffinity::Downstream, false);
    uppercaseSelectedText(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("STRASSE ab STRASSE"));
    // The first range grows to length 7. The second starts at 11 instead of 10 because of the
    // character gained before it, and grows to 7 as well.
    EXPECT_EQ(editor.view->selectedRanges(), (QList<Range> {Range(0, 7), Range(11, 7)}));
    EXPECT_EQ(editor.undoName(), QStringLiteral("Uppercase"));
    editor.view->undoManager()->undo();
    EXPECT_EQ(editor.string(), QStringLiteral("straße ab straße"));

    // At an insertion point the word there changes and the insertion point stays.
    editor.select(13, 0);
    uppercaseSelectedText(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("straße ab STRASSE"));
    EXPECT_EQ(editor.view->selectedRange(), Range(13, 0));

    // With empty text there is no word to change, so the command beeps. The count of 1 also shows
    // that the commands run earlier in this test did not beep.
    editor.setText(AttributedString());
    uppercaseSelectedText(*editor.view);
    EXPECT_EQ(editor.beeps, 1);
}

// Small capitals are imitated here with real capitals in a smaller font: "H" stays at 12 point and
// "ello" becomes "ELLO" at 9, three quarters of the size. An insertion point at 2 stands for the
// whole word around it.
TEST(CaseCommands, SmallCapsOnAWordAndBack)
{
    CommandEditor editor;
    editor.setText(AttributedString(QStringLiteral("Hello there"), fontAttributes(12)));
    editor.select(2, 0);
    smallCapsSelectedText(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("HELLO there"));
    EXPECT_EQ(sizeAt(*editor.storage, 0), 12);
    for (qsizetype i = 1; i < 5; ++i)
        EXPECT_EQ(sizeAt(*editor.storage, i), 9) << i;
    EXPECT_EQ(sizeAt(*editor.storage, 6), 12);
    EXPECT_EQ(editor.view->selectedRange(), Range(2, 0));
    EXPECT_EQ(editor.undoName(), QStringLiteral("Small Caps"));

    // The insertion point is still inside the word, so the command needs no new selection. It has
    // to recognise the 9 point capitals by their size next to the 12 point "H", lower them and
    // give them back 12 point.
    removeSmallCapsFromSelectedText(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("Hello there"));
    for (qsizetype i = 0; i < 5; ++i)
        EXPECT_EQ(sizeAt(*editor.storage, i), 12) << i;
    EXPECT_EQ(editor.undoName(), QStringLiteral("Remove Small Caps"));
}

// Small capitals made from a smaller font carry no mark of their own, so capitals in small type
// may be just that. They count as small capitals when the selection also holds a larger run before
// them.
TEST(CaseCommands, SynthesisedCapitalsNeedAFullSizeRunBeforeThem)
{
    CommandEditor editor;
    MutableAttributedString text;
    text.append(AttributedString(QStringLiteral("the "), fontAttributes(12)));
    text.append(AttributedString(QStringLiteral("WORD"), fontAttributes(9)));
    editor.setText(text);
    // The selection holds just the 9 point "WORD", with nothing to compare its size with. The text
    // stays, and no undo action may be left behind for a command that did nothing.
    editor.select(4, 4);
    removeSmallCapsFromSelectedText(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("the WORD"));
    EXPECT_FALSE(editor.view->undoManager()->canUndo());

    // Starting one character earlier takes in the 12 point space at index 3. That is the full-size
    // run the command needs, so "WORD" becomes "word" at 12 point.
    editor.select(3, 5);
    removeSmallCapsFromSelectedText(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("the word"));
    EXPECT_EQ(sizeAt(*editor.storage, 5), 12);
    EXPECT_EQ(editor.view->selectedRange(), Range(3, 5));
}

TEST(CaseCommands, TypographicSmallCapsComeAndGoWithTheFont)
{
    CommandEditor editor;
    editor.setText(AttributedString(QStringLiteral("Mixed Case"), fontAttributes(12)));
    editor.select(0, 10);
    // With typographic small capitals allowed, the font carries the effect. The characters stay
    // "Mixed Case" and the size stays 12, so removing it is a change of font, not of letters.
    smallCapsSelectedTextAllowingTypographicalSmallCaps(*editor.view, true);
    EXPECT_EQ(editor.string(), QStringLiteral("Mixed Case"));
    EXPECT_TRUE(JXFontAdditions::isSmallCaps(editor.storage->attribute(platform::FontAttributeName, 3).value<QFont>()));
    removeSmallCapsFromSelectedText(*editor.view);
    EXPECT_FALSE(
        JXFontAdditions::isSmallCaps(editor.storage->attribute(platform::FontAttributeName, 3).value<QFont>()));
    EXPECT_EQ(sizeAt(*editor.storage, 3), 12);

    // A plain-text view has no small capitals: the command upper-cases.
    editor.view->setRichText(false);
    editor.select(0, 5);
    smallCapsSelectedText(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("MIXED Case"));
}

TEST(CaseCommands, ARefusedChangeLeavesTheTextAndRestoresTheSelection)
{
    CommandEditor editor;
    editor.setText(AttributedString(QStringLiteral("some words"), fontAttributes(12)));
    editor.refuses = true;
    editor.select(0, 10);
    // Both commands run before the checks, so the second starts from whatever selection the first
    // left. Text and selection must come through both refusals.
    uppercaseSelectedText(*editor.view);
    smallCapsSelectedText(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("some words"));
    EXPECT_EQ(editor.view->selectedRange(), Range(0, 10));
}

} // namespace
