#include "framework/text/aggregate/JoinedTextSupport.h"
#include "framework/text/formatting/FormattingFixture.h"

#include "platform/appkit/Beep.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "support/RangePrinting.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace {

struct BeepCounter {
    int beeps = 0;
    std::function<void()> previous;
    BeepCounter()
    {
        previous = platform::setBeepHandler([this] { ++beeps; });
    }
    ~BeepCounter() { platform::setBeepHandler(previous); }
};

struct MoveCase {
    const char* text;
    QList<Range> selection;
    bool up;
    const char* expected; // nullptr: the move beeps and changes nothing
    Range expectedSelection;
    const char* undoName;
};

void PrintTo(const MoveCase& move, std::ostream* out)
{
    *out << (move.up ? "up " : "down ") << QString::fromUtf8(move.text).replace(u'\n', u'|').toStdString();
}

class ParagraphMoves : public ::testing::TestWithParam<MoveCase> { };

TEST_P(ParagraphMoves, MoveAndUndo)
{
    const MoveCase& move = GetParam();
    FormattingFixture fixture;
    BeepCounter beeps;
    const AttributedString before(QString::fromUtf8(move.text));
    fixture.setText(before);
    fixture.view->setSelectedRanges(move.selection, platform::SelectionAffinity::Downstream, false);
    if (move.up)
        fixture.view->moveParagraphsUp();
    else
        fixture.view->moveParagraphsDown();
    if (!move.expected) {
        EXPECT_EQ(beeps.beeps, 1);
        EXPECT_EQ(fixture.view->string(), before.string());
        return;
    }
    EXPECT_EQ(beeps.beeps, 0);
    EXPECT_EQ(fixture.view->string(), QString::fromUtf8(move.expected));
    EXPECT_EQ(fixture.view->selectedRange(), move.expectedSelection);
    EXPECT_EQ(fixture.closeUndoStep(), QString::fromUtf8(move.undoName));
    EXPECT_TRUE(fixture.undoGivesBack(before));
}

INSTANTIATE_TEST_SUITE_P(Text, ParagraphMoves,
    ::testing::Values(
        // The first paragraph cannot go up, nor the last (without a trailing newline) down.
        MoveCase {"A\nB\nC", {Range(0, 0)}, true, nullptr, {}, ""},
        MoveCase {"A\nB\nC", {Range(4, 0)}, false, nullptr, {}, ""},
        MoveCase {"A\nB\nC", {Range(2, 0)}, true, "B\nA\nC", Range(0, 2), "Move Paragraph Up"},
        MoveCase {"A\nB\nC", {Range(2, 1)}, false, "A\nC\nB", Range(4, 1), "Move Paragraph Down"},
        // The last paragraph takes a newline up with it and the text still ends without one.
        MoveCase {"A\nB", {Range(2, 1)}, true, "B\nA", Range(0, 2), "Move Paragraph Up"},
        // A text that ends with a newline keeps it.
        MoveCase {"A\nB\n", {Range(2, 0)}, true, "B\nA\n", Range(0, 2), "Move Paragraph Up"},
        // Only the empty last line follows: the paragraph goes below it, without its newline.
        MoveCase {"A\nB\n", {Range(2, 0)}, false, "A\n\nB", Range(3, 1), "Move Paragraph Down"},
        // Moving down into the last paragraph (no newline after it).
        MoveCase {"A\nB", {Range(0, 0)}, false, "B\nA", Range(2, 1), "Move Paragraph Down"},
        // Two separate selections arrive as one block.
        MoveCase {"A\nB\nC\nD", {Range(2, 1), Range(6, 1)}, true, "B\nD\nA\nC", Range(0, 4), "Move Paragraphs Up"},
        MoveCase {"A\nB\nC\nD\nE\n", {Range(0, 1), Range(4, 1)}, false, "B\nD\nA\nC\nE\n", Range(4, 4),
            "Move Paragraphs Down"},
        // A selection over two paragraphs moves both.
        MoveCase {"A\nB\nC\nD", {Range(3, 3)}, true, "B\nC\nA\nD", Range(0, 4), "Move Paragraph Up"}));

// A text with a two-cell table in the middle: "Before\n", the cells "x\n" and "y\n", "After\n".
struct TableFixture : FormattingFixture {
    TableFixture(bool tableFirst = false, bool tableLast = false)
    {
        auto table = std::make_shared<platform::TextTable>(2);
        platform::MutableAttributedString text;
        const auto cell = [&](const QString& characters, qsizetype column) {
            ParagraphStyle style;
            style.setTextBlocks({std::make_shared<platform::TextTableBlock>(table, 0, 1, column, 1)});
            text.append(
                AttributedString(characters, {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
        };
        if (!tableFirst)
            text.append(AttributedString(QStringLiteral("Before\n")));
        cell(QStringLiteral("x\n"), 0);
        cell(QStringLiteral("y\n"), 1);
        if (!tableLast)
            text.append(AttributedString(QStringLiteral("After\n")));
        setText(AttributedString(text));
    }
};

TEST(ParagraphMovesOverTables, BlocksJumpWholeTables)
{
    {
        TableFixture fixture;
        fixture.view->setSelectedRange(Range(11, 0)); // "After"
        EXPECT_TRUE(fixture.view->canMoveParagraphsUp(true));
        fixture.view->moveParagraphsUp();
        EXPECT_EQ(fixture.view->string(), QStringLiteral("Before\nAfter\nx\ny\n"));
        // The moved paragraph did not join the table.
        EXPECT_FALSE(fixture.view->jxSelectedRangesContainTextBlocks());
    }
    {
        TableFixture fixture;
        fixture.view->setSelectedRange(Range(0, 0)); // "Before"
        fixture.view->moveParagraphsDown();
        EXPECT_EQ(fixture.view->string(), QStringLiteral("x\ny\nBefore\nAfter\n"));
        EXPECT_EQ(fixture.view->selectedRange(), Range(4, 7));
    }
    {
        // Inside the table the paragraph commands do not apply.
        TableFixture fixture;
        fixture.view->setSelectedRange(Range(7, 0));
        EXPECT_FALSE(fixture.view->canMoveParagraphsUp(true));
        EXPECT_FALSE(fixture.view->canMoveParagraphsUp(false));
    }
}

TEST(ParagraphMovesOverTables, TablesAtTheEndsOfTheTextBeep)
{
    BeepCounter beeps;
    {
        TableFixture fixture(true, false);
        fixture.view->setSelectedRange(Range(4, 0)); // "After", below a table that starts the text
        EXPECT_FALSE(fixture.view->canMoveParagraphsUp(true));
        fixture.view->moveParagraphsUp();
        EXPECT_EQ(fixture.view->string(), QStringLiteral("x\ny\nAfter\n"));
    }
    {
        TableFixture fixture(false, true);
        fixture.view->setSelectedRange(Range(0, 0)); // "Before", above a table that ends the text
        fixture.view->moveParagraphsDown();
        EXPECT_EQ(fixture.view->string(), QStringLiteral("Before\nx\ny\n"));
    }
    EXPECT_EQ(beeps.beeps, 2);
}

TEST(ParagraphMovesInLists, MovedItemsAreRenumbered)
{
    FormattingFixture fixture;
    fixture.setText(AttributedString(QStringLiteral("one\ntwo\nthree")));
    fixture.view->selectAll();
    auto list = std::make_shared<platform::TextList>(QStringLiteral("{decimal}."));
    ASSERT_TRUE(fixture.view->setTextListForSelectedParagraphs(list, QStringLiteral("List")));
    const QString numbered = fixture.view->string();
    ASSERT_TRUE(numbered.startsWith(QStringLiteral("\t1.\tone")));
    const qsizetype three = numbered.indexOf(QStringLiteral("three"));
    fixture.view->setSelectedRange(Range(three, 0));
    fixture.view->moveParagraphsUp();
    const QString moved = fixture.view->string();
    EXPECT_EQ(moved, QStringLiteral("\t1.\tone\n\t2.\tthree\n\t3.\ttwo")) << moved.toStdString();
    // The selection covers the whole moved paragraph.
    const Range selection = fixture.view->selectedRange();
    EXPECT_EQ(moved.mid(selection.location, selection.length), QStringLiteral("\t2.\tthree\n"));
}

// A change check that refuses at random never loses or doubles a paragraph, and undo restores the text.
struct RandomRefusal : JXBaseTextViewDelegate {
    QRandomGenerator* random = nullptr;
    std::optional<bool> textViewShouldChangeTextInRanges(
        platform::TextView&, const QList<Range>&, const std::optional<QStringList>&) override
    {
        return random->bounded(3) != 0;
    }
};

QStringList sortedParagraphs(const QString& text)
{
    QStringList paragraphs = text.split(u'\n');
    paragraphs.sort();
    return paragraphs;
}

TEST(ParagraphMovesRandom, RefusalsNeverLoseOrDoubleText)
{
    QRandomGenerator random(20261218);
    RandomRefusal refusal;
    refusal.random = &random;
    for (int round = 0; round < 40; ++round) {
        FormattingFixture fixture;
        fixture.view->setDelegate(&refusal);
        QStringList paragraphs;
        const int count = 2 + int(random.bounded(6));
        for (int i = 0; i < count; ++i)
            paragraphs.append(QStringLiteral("p%1").arg(i));
        QString text = paragraphs.join(u'\n');
        if (random.bounded(2))
            text += u'\n';
        const AttributedString original(text);
        fixture.setText(original);
        const QStringList expected = sortedParagraphs(text);
        int changes = 0;
        for (int step = 0; step < 12; ++step) {
            const qsizetype length = fixture.view->string().size();
            const qsizetype a = random.bounded(int(length + 1));
            const qsizetype b = random.bounded(int(length + 1));
            if (random.bounded(4) == 0 && length > 4) {
                const qsizetype first = std::min(a, b) / 2;
                const qsizetype second = std::max(a, b);
                fixture.view->setSelectedRanges(
                    {Range(first, 1), Range(second, 0)}, platform::SelectionAffinity::Downstream, false);
            } else {
                fixture.view->setSelectedRange(Range(std::min(a, b), std::abs(a - b) / 3));
            }
            const QString before = fixture.view->string();
            BeepCounter beeps;
            if (random.bounded(2))
                fixture.view->moveParagraphsUp();
            else
                fixture.view->moveParagraphsDown();
            const QString after = fixture.view->string();
            if (after != before)
                ++changes;
            // The empty last line may become an empty paragraph, never anything else.
            QStringList now = sortedParagraphs(after);
            ASSERT_EQ(now, expected) << "round " << round << " step " << step << ": "
                                     << QString(before).replace(u'\n', u'|').toStdString() << " -> "
                                     << QString(after).replace(u'\n', u'|').toStdString();
            QCoreApplication::processEvents();
        }
        fixture.view->setDelegate(nullptr);
        for (int undo = 0; undo < 40 && fixture.view->undoManager()->canUndo(); ++undo) {
            QCoreApplication::processEvents();
            fixture.view->undoManager()->undo();
        }
        EXPECT_EQ(fixture.view->string(), original.string()) << "round " << round << " after " << changes << " moves";
        EXPECT_TRUE(AttributedString(fixture.storage()) == original);
    }
}

// Joined texts: a document's first paragraph cannot go up nor its last down; blocks stay in their document
// and the separator stays in place.
TEST(ParagraphMovesInJoinedTexts, BlocksStayInTheirDocument)
{
    joinedtext::JoinedTextEditor editor;
    const platform::Attributes red {{platform::ForegroundColorAttributeName, QColor(Qt::red)}};
    auto first = joinedtext::document(QStringLiteral("a1\na2\na3"), red);
    auto second = joinedtext::document(QStringLiteral("b1\nb2"));
    editor.aggregate->setComponents({joinedtext::component(first), joinedtext::component(second)});
    const QString joined = editor.view->string();
    const Range firstText = editor.aggregate->rangeOfTextStorageForComponentAtIndex(0);
    const Range secondText = editor.aggregate->rangeOfTextStorageForComponentAtIndex(1);
    const qsizetype a3 = joined.indexOf(QStringLiteral("a3"));
    const qsizetype b1 = joined.indexOf(QStringLiteral("b1"));

    editor.view->setSelectedRange(Range(a3, 0));
    EXPECT_FALSE(editor.view->canMoveParagraphsUp(false));
    editor.view->setSelectedRange(Range(b1, 0));
    EXPECT_FALSE(editor.view->canMoveParagraphsUp(true));
    editor.view->setSelectedRange(Range(firstText.location, 0));
    EXPECT_FALSE(editor.view->canMoveParagraphsUp(true));

    // The last paragraph of the first document goes up; the separator stays.
    editor.act([&] {
        editor.view->setSelectedRange(Range(a3, 0));
        editor.view->moveParagraphsUp();
    });
    EXPECT_EQ(first->string(), QStringLiteral("a1\na3\na2"));
    // The moved paragraph's newline is its own, not the separator's.
    for (qsizetype index = 0; index < first->length(); ++index)
        EXPECT_EQ(first->attributesAtIndex(index), red) << index;
    EXPECT_EQ(second->string(), QStringLiteral("b1\nb2"));
    EXPECT_EQ(editor.aggregate->rangeOfTextStorageForComponentAtIndex(1).location, secondText.location);

    // And back down: it lands before the separator, still in the first document.
    editor.act([&] {
        editor.view->setSelectedRange(Range(editor.view->string().indexOf(QStringLiteral("a3")), 0));
        editor.view->moveParagraphsDown();
    });
    EXPECT_EQ(first->string(), QStringLiteral("a1\na2\na3"));
    EXPECT_EQ(second->string(), QStringLiteral("b1\nb2"));
    EXPECT_EQ(editor.view->string(), joined);

    // Within the second document.
    editor.act([&] {
        editor.view->setSelectedRange(Range(editor.view->string().indexOf(QStringLiteral("b2")), 0));
        editor.view->moveParagraphsUp();
    });
    EXPECT_EQ(second->string(), QStringLiteral("b2\nb1"));
    EXPECT_EQ(first->string(), QStringLiteral("a1\na2\na3"));
}

TEST(ParagraphSorting, OfferedForOneSelectionOverTwoParagraphs)
{
    FormattingFixture fixture;
    fixture.setText(AttributedString(QStringLiteral("pear\nApple\nfig")));
    fixture.view->setSelectedRange(Range(0, 3));
    EXPECT_FALSE(fixture.view->canSortParagraphs());
    fixture.view->setSelectedRange(Range(0, 14));
    EXPECT_TRUE(fixture.view->canSortParagraphs());
    fixture.view->sortSelectedItems(nullptr);
    EXPECT_EQ(fixture.view->string(), QStringLiteral("Apple\nfig\npear"));
    fixture.view->setSelectedRanges({Range(0, 7), Range(10, 2)}, platform::SelectionAffinity::Downstream, false);
    EXPECT_FALSE(fixture.view->canSortParagraphs());
}

// Inside a table the moves are the table's: the first row cannot go up (a beep), the first column can go
// right; a mover put in place takes them over.
TEST(SelectedItems, InsideATableMoveRowsAndColumns)
{
    TableFixture fixture;
    BeepCounter beeps;
    fixture.view->setSelectedRange(Range(7, 0));
    fixture.view->moveSelectedItemsUp(nullptr);
    EXPECT_EQ(beeps.beeps, 1);
    fixture.view->moveSelectedItemsRight(nullptr);
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_EQ(fixture.view->string(), QStringLiteral("Before\ny\nx\nAfter\n"));
    fixture.view->moveSelectedItemsDown(nullptr); // a single row
    EXPECT_EQ(beeps.beeps, 2);
    JXBaseTextView::TableItemMove asked {};
    int performed = 0;
    JXBaseTextView::setTableItemMover([&](JXBaseTextView&, JXBaseTextView::TableItemMove move, bool perform, QObject*) {
        asked = move;
        performed += perform ? 1 : 0;
        return true;
    });
    fixture.view->moveSelectedItemsLeft(nullptr);
    JXBaseTextView::setTableItemMover(nullptr);
    EXPECT_EQ(asked, JXBaseTextView::TableItemMove::ColumnsLeft);
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(beeps.beeps, 2);
}

} // namespace
