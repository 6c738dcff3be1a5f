// Quotes (with the comments anchored in the range), the smart-quote rewrite after dashes, sorting paragraphs
// and selecting sentences.
#include "TextCommandsSupport.h"

#include "framework/foundation/JXSpellCheckerAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXGeneralTextViewMethods.h"
#include "framework/text/JXTextAttributes.h"

#include <gtest/gtest.h>

using namespace JXGeneralBaseTextViewMethods;
using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// The order is part of the contract: opening double, closing double, opening single, closing
// single. Code that takes such a list tells the marks apart by position alone.
const QStringList EnglishQuotes {
    QStringLiteral("\u201C"), QStringLiteral("\u201D"), QStringLiteral("\u2018"), QStringLiteral("\u2019")};

// The user's quotes fixed for the test, whatever the machine's language.
class QuoteCommands : public ::testing::Test {
protected:
    void SetUp() override { setUserQuotesForTesting(EnglishQuotes); }
    // The override reaches beyond this fixture, so it is cleared after each test, including the
    // one that sets its own marks.
    void TearDown() override { setUserQuotesForTesting({}); }
};

TEST_F(QuoteCommands, StraightenAndEducateBack)
{
    CommandEditor editor;
    const QString typographic = QStringLiteral("\u201CIt\u2019s\u201D \u2014 she said \u2018no\u2019.");
    editor.setText(AttributedString(typographic, fontAttributes(12)));
    // A caret without a selection does not limit the command to that spot: the quotes before and
    // after it change too.
    editor.select(3, 0);
    straightenQuotesInSelectedRanges(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("\"It's\" \u2014 she said 'no'."));
    EXPECT_EQ(editor.undoName(), QStringLiteral("Straighten Quotes"));
    // Each mark is replaced by a single character, so the caret keeps its index.
    EXPECT_EQ(editor.view->selectedRange(), Range(3, 0));

    educateQuotesInSelectedRanges(*editor.view);
    // The way back has to tell the marks apart by their surroundings: the straight quote in "It's"
    // must become an apostrophe, not an opening single quote.
    EXPECT_EQ(editor.string(), typographic);
    EXPECT_EQ(editor.undoName(), QStringLiteral("Educate Quotes"));
    editor.view->undoManager()->undo();
    // One undo reverts the educating alone; the straightening before it is a step of its own.
    EXPECT_EQ(editor.string(), QStringLiteral("\"It's\" \u2014 she said 'no'."));
}

TEST_F(QuoteCommands, QuotesOfTwoCharactersKeepLaterRangesOnTheirText)
{
    setUserQuotesForTesting(
        {QStringLiteral("\u00AB "), QStringLiteral(" \u00BB"), QStringLiteral("\u2039"), QStringLiteral("\u203A")});
    CommandEditor editor;
    editor.setText(AttributedString(QStringLiteral("a \"b\" c \"d\" e"), fontAttributes(12)));
    // The ranges cover "b" and "d" with their quotes, at 2 to 4 and 8 to 10.
    editor.view->setSelectedRanges({Range(2, 3), Range(8, 3)}, platform::SelectionAffinity::Downstream, false);
    educateQuotesInSelectedRanges(*editor.view);
    // The no-break spaces come from the rewrite of quote marks that carry a space.
    EXPECT_EQ(editor.string(), QStringLiteral("a \u00AB\u00A0b\u00A0\u00BB c \u00AB\u00A0d\u00A0\u00BB e"));
    // Each straight quote grows from one character to two, so each range grows from 3 to 5. The
    // second also moves by the 2 characters added before it, from 8 to 10. Without that shift its
    // quotes would be looked for in the wrong place.
    EXPECT_EQ(editor.view->selectedRanges(), (QList<Range> {Range(2, 5), Range(10, 5)}));
}

TEST_F(QuoteCommands, CommentsInTheRangeGetTheirQuotesToo)
{
    CommandEditor editor;
    editor.setText(AttributedString(QStringLiteral("a \"word\" here"), fontAttributes(12)));
    // The comment is anchored on the word between the quotes, at 3 to 6, so the marks replaced at
    // 2 and 7 lie just outside its anchor.
    const JXCommentRef comment
        = editor.storage->addComment_atRange(AttributedString(QStringLiteral("say \"hi\" -- 'ok'")), Range(3, 4));
    const JXCommentRef untouched
        = editor.storage->addComment_atRange(AttributedString(QStringLiteral("plain")), Range(9, 4));
    editor.select(0, editor.storage->length());
    educateQuotesInSelectedRanges(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("a \u201Cword\u201D here"));
    const JXCommentRef educated = JXCommentAt(*editor.storage, 3);
    ASSERT_TRUE(educated);
    // A changed comment is not edited in place: a new one with its own ID takes over the anchor,
    // and the old one keeps its text.
    EXPECT_NE(educated, comment);
    EXPECT_NE(educated->uniqueID(), comment->uniqueID());
    // Only the quotes change; the two hyphens stay as they are.
    EXPECT_EQ(educated->string(), QStringLiteral("say \u201Chi\u201D -- \u2018ok\u2019"));
    // The link and the tooltip in the text are derived from the comment, so both must be renewed
    // with it, or they would still lead to the replaced one.
    EXPECT_EQ(editor.storage->attribute(platform::LinkAttributeName, 3).toString(), educated->linkURL());
    EXPECT_EQ(editor.storage->attribute(platform::ToolTipAttributeName, 3).toString(), educated->tooltipString());
    // A comment without quotes keeps its identity and is not replaced by an equal copy.
    EXPECT_EQ(JXCommentAt(*editor.storage, 9), untouched);
    EXPECT_TRUE(editor.storage->comments().contains(educated));

    editor.select(0, editor.storage->length());
    straightenQuotesInSelectedRanges(*editor.view);
    EXPECT_EQ(JXCommentAt(*editor.storage, 3)->string(), QStringLiteral("say \"hi\" -- 'ok'"));
}

TEST_F(QuoteCommands, StraighteningSeveralCommentsIsUndoneWithTheText)
{
    CommandEditor editor;
    const QString typographic = QStringLiteral("\u201Cone\u201D two \u2018three\u2019 four");
    editor.setText(AttributedString(typographic, fontAttributes(12)));
    // These anchors include the quote marks themselves, at 0 to 4 and 10 to 16. The marks are
    // replaced at both edges of each anchor, and the comments must survive that.
    const JXCommentRef first
        = editor.storage->addComment_atRange(AttributedString(QStringLiteral("\u201Ca\u201D")), Range(0, 5));
    const JXCommentRef second
        = editor.storage->addComment_atRange(AttributedString(QStringLiteral("it\u2019s")), Range(10, 7));
    editor.select(0, 0);
    straightenQuotesInSelectedRanges(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("\"one\" two 'three' four"));
    EXPECT_EQ(JXCommentAt(*editor.storage, 1)->string(), QStringLiteral("\"a\""));
    EXPECT_EQ(JXCommentAt(*editor.storage, 12)->string(), QStringLiteral("it's"));
    // Still two: the replaced comments must not stay in the list beside the new ones.
    EXPECT_EQ(editor.storage->comments().size(), 2);
    EXPECT_EQ(editor.storage->wordCount(), 4);

    editor.view->undoManager()->undo();
    EXPECT_EQ(editor.string(), typographic);
    // Undo brings back the very comments added above, not new ones with the same text.
    EXPECT_EQ(JXCommentAt(*editor.storage, 1), first);
    EXPECT_EQ(JXCommentAt(*editor.storage, 12), second);
}

TEST_F(QuoteCommands, SmartQuoteRewriteAfterDashes)
{
    // One quote as the user typed it: "at" is its index in the text, "proposed" the mark the
    // checker chose for it, and "option" whether Alt is held.
    struct Case {
        const char* name;
        QString text;
        qsizetype at;
        QString proposed;
        bool option;
        QStringList quotes;
        QString expected;
    };
    const QStringList spaced {
        QStringLiteral("\u00AB "), QStringLiteral(" \u00BB"), QStringLiteral("\u2039"), QStringLiteral("\u203A")};
    // In the first case the dash at 5 makes the checker propose an opening quote at 6, but the one
    // at 0 is still open, so the result is a closing quote. In the third case the quote opened at
    // 0 is closed at 2, so the proposal stands. The search for an open quote ends at the
    // paragraph's start, which is why the fourth case keeps its opening quote.
    const Case cases[] = {
        {"after an em dash, an open quote before it closes", QStringLiteral("\u201CWait\u2014\""), 6,
            QStringLiteral("\u201C"), false, EnglishQuotes, QStringLiteral("\u201D")},
        {"after a hyphen with a single quote open", QStringLiteral("\u2018no-'"), 4, QStringLiteral("\u2018"), false,
            EnglishQuotes, QStringLiteral("\u2019")},
        {"after a dash, the quote before it already closed", QStringLiteral("\u201Ca\u201D \u2013\""), 5,
            QStringLiteral("\u201C"), false, EnglishQuotes, QStringLiteral("\u201C")},
        {"the open quote in another paragraph", QStringLiteral("\u201Ca\n\u2014\""), 4, QStringLiteral("\u201C"), false,
            EnglishQuotes, QStringLiteral("\u201C")},
        {"Alt turns an opening quote", QStringLiteral("x \""), 2, QStringLiteral("\u201C"), true, EnglishQuotes,
            QStringLiteral("\u201D")},
        {"Alt turns a closing single quote", QStringLiteral("x'"), 1, QStringLiteral("\u2019"), true, EnglishQuotes,
            QStringLiteral("\u2018")},
        {"a space in the mark becomes a no-break space", QStringLiteral("x \""), 2, QStringLiteral("\u00AB "), false,
            spaced, QStringLiteral("\u00AB\u00A0")},
        {"also at the end", QStringLiteral("x\""), 1, QStringLiteral(" \u00BB"), false, spaced,
            QStringLiteral("\u00A0\u00BB")},
    };
    for (const Case& c : cases) {
        const QList<TextCheckingResult> results {{Range(c.at, 1), c.proposed, true}};
        const QList<TextCheckingResult> rewritten = textCheckingResultsModifiedForQuotesAfterDashes(
            c.text, results, Range(0, c.text.size()), TextCheckingTypeQuote, c.option, c.quotes);
        ASSERT_EQ(rewritten.size(), 1) << c.name;
        EXPECT_EQ(rewritten.first().replacementString, c.expected) << c.name;
    }
    // Without quote substitution among the types, or without four quotes, nothing changes.
    const QList<TextCheckingResult> results {{Range(1, 1), QStringLiteral("\u201C"), true}};
    // Alt is on in both calls, so any rewrite would show as a closing quote. Comparing the whole
    // list proves that the results come back as they went in.
    EXPECT_EQ(textCheckingResultsModifiedForQuotesAfterDashes(
                  QStringLiteral("\u2014\""), results, Range(0, 2), 2, true, EnglishQuotes),
        results);
    EXPECT_EQ(textCheckingResultsModifiedForQuotesAfterDashes(
                  QStringLiteral("\u2014\""), results, Range(0, 2), TextCheckingTypeQuote, true, {}),
        results);
}

TEST(SmartQuotes, QuoteSetsOfLanguages)
{
    EXPECT_EQ(JXSpellCheckerAdditions::smartQuotesForLanguage(QStringLiteral("en_US")), EnglishQuotes);
    const QStringList german = JXSpellCheckerAdditions::smartQuotesForLanguage(QStringLiteral("de_DE"));
    // The German closing double quote is the character that opens a quote in English, so a mark
    // can't be classed without knowing its set.
    EXPECT_EQ(german,
        (QStringList {
            QStringLiteral("\u201E"), QStringLiteral("\u201C"), QStringLiteral("\u201A"), QStringLiteral("\u2018")}));
    // The system's marks depend on the language of the machine, so just their number is checked.
    EXPECT_EQ(JXSpellCheckerAdditions::systemSmartQuotes().size(), 4);
}

// Sorting paragraphs, as "b, C, a" and with a last paragraph that has no line break.
TEST(ParagraphCommands, SortParagraphs)
{
    struct Case {
        QString text;
        Range selection;
        qint64 tag;
        QString expected;
    };
    // Tag 0 sorts upwards and 1 downwards. Case is ignored: by character code "C" would come
    // before "b". In the third case the selection starts behind "c" but still takes in its
    // paragraph, and the line breaks are set anew, so "a" gains one and "c", now last, has none.
    // In the fourth "z" lies outside the selection and stays.
    const Case cases[] = {
        {QStringLiteral("b\nC\na\n"), Range(0, 6), 0, QStringLiteral("a\nb\nC\n")},
        {QStringLiteral("b\nC\na\n"), Range(0, 6), 1, QStringLiteral("C\nb\na\n")},
        {QStringLiteral("c\na\nb"), Range(1, 4), 0, QStringLiteral("a\nb\nc")},
        {QStringLiteral("b\na\nz"), Range(0, 3), 0, QStringLiteral("a\nb\nz")},
    };
    for (const Case& c : cases) {
        CommandEditor editor;
        editor.setText(AttributedString(c.text, fontAttributes(12)));
        editor.view->setSelectedRange(c.selection);
        sortParagraphs(*editor.view, c.tag);
        EXPECT_EQ(editor.string(), c.expected) << c.text.toStdString();
        EXPECT_EQ(editor.undoName(), QStringLiteral("Sort Paragraphs"));
    }
}

TEST(ParagraphCommands, SortKeepsEachParagraphsAttributesAndBeepsWithinOne)
{
    CommandEditor editor;
    MutableAttributedString text;
    // Bold for "beta" and italic for "alpha" show which paragraph the attributes came from. After
    // sorting, "alpha" starts at 0 and "beta" at 6, and each must have brought its own font along.
    text.append(AttributedString(QStringLiteral("beta\n"), fontAttributes(12, true)));
    text.append(AttributedString(QStringLiteral("alpha\n"), fontAttributes(12, false, true)));
    editor.setText(text);
    editor.select(0, 11);
    sortParagraphs(*editor.view);
    EXPECT_EQ(editor.string(), QStringLiteral("alpha\nbeta\n"));
    EXPECT_TRUE(editor.storage->attribute(platform::FontAttributeName, 0).value<QFont>().italic());
    EXPECT_TRUE(editor.storage->attribute(platform::FontAttributeName, 6).value<QFont>().bold());

    // A selection within one paragraph, or a mere caret, leaves nothing to sort, so the command
    // beeps. The count of 2 also shows that the sort above did not beep.
    editor.select(1, 3);
    sortParagraphs(*editor.view);
    editor.select(0, 0);
    sortParagraphs(*editor.view);
    EXPECT_EQ(editor.beeps, 2);
}

TEST(ParagraphCommands, SelectSentences)
{
    // The sentences lie at 0 to 7, 9 to 19, 22 to 26 and, in the second paragraph, 28 to 33. Two
    // spaces stand at 20 and 21.
    const QString text = QStringLiteral("One two. Three four.  Five.\nAlone.");
    struct Case {
        Range selection;
        bool withSpaces;
        Range expected;
    };
    // The selection in the last case runs from 5 to 14 and touches the first two sentences, so the
    // result spans both, from 0 to 19.
    const Case cases[] = {
        {Range(8, 0), false, Range(0, 8)}, // at the end of a sentence
        {Range(12, 0), false, Range(9, 11)},
        {Range(12, 0), true, Range(8, 12)}, // a later sentence takes the spaces before it
        {Range(2, 0), true, Range(0, 9)}, // the first one the spaces after it
        {Range(30, 0), true, Range(28, 6)}, // a whole paragraph takes none
        {Range(5, 10), false, Range(0, 20)}, // sentences the selection meets merge
    };
    for (const Case& c : cases) {
        CommandEditor editor;
        editor.setText(AttributedString(text, fontAttributes(12)));
        editor.view->setSelectedRange(c.selection);
        selectSentenceIncludingSurroundingSpace(*editor.view, c.withSpaces);
        EXPECT_EQ(editor.view->selectedRange(), c.expected) << c.selection.toString().toStdString();
    }
    // A triple click gives the sentence without the spaces around it.
    EXPECT_EQ(tripleClickSentenceRange(text, Range(12, 0), Range(12, 0)), Range(9, 11));
    // Empty paragraphs hold no sentence, and the answer is then "not found" rather than an empty
    // range.
    EXPECT_TRUE(tripleClickSentenceRange(QStringLiteral("\n\n"), Range(1, 0), Range(1, 0)).isNotFound());
}

} // namespace
