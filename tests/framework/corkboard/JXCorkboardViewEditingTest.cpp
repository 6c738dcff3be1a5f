#include "BoardTestSupport.h"
#include "FakeCorkboardDataSource.h"

#include "framework/corkboard/JXCardTitleEditor.h"
#include "framework/corkboard/JXLinedTextView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFont>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A board in an active window, so that the editors take the focus as they do for the user. Cards 0 and 2
// have a title and a text, card 1 only a text.
struct EditedBoard {
    QWidget window;
    platform::ScrollView* scrollView = new platform::ScrollView;
    JXCorkboardView* view = new JXCorkboardView;
    FakeCorkboardDataSource source;

    EditedBoard()
    {
        boardtest::fillWindow(window, scrollView, view);
        window.resize(1000, 700);
        boardtest::useTenPointFonts(*view, false);
        source.flatCount = 3;
        source.titles = {{0, QStringLiteral("Zero")}, {2, QStringLiteral("Two")}};
        source.texts
            = {{0, QStringLiteral("text zero")}, {1, QStringLiteral("text one")}, {2, QStringLiteral("text two")}};
        view->setDataSource(&source);
        view->setDelegate(&source);
        window.show();
        window.activateWindow();
    }
    ~EditedBoard()
    {
        view->removeEditors();
        view->setDelegate(nullptr);
        view->setDataSource(nullptr);
    }
    bool active() { return QTest::qWaitForWindowActive(&window); }
    QWidget* focus() const { return QApplication::focusWidget(); }
    JXCardTitleEditor* title() const { return view->indexCardTitleEditor(); }
    JXLinedTextView* text() const { return view->indexCardTextEditor(); }
    bool editingTitle() const { return focus() == title() && title()->parentWidget() == view; }
    bool editingText() const { return focus() == text(); }
};

} // namespace

// Tab walks title, text, next title ... skipping missing fields and wrapping; Shift-Tab walks back. Each
// field left hands its string to the data source.
TEST(CorkboardEditing, TabWalksTheFieldsAndCommits)
{
    EditedBoard board;
    ASSERT_TRUE(board.active());
    board.view->editCardTitleAtIndex_select(0, true);
    ASSERT_TRUE(board.editingTitle());
    EXPECT_EQ(board.view->selectedCardIndexes(), platform::IndexSet {0});
    EXPECT_EQ(board.title()->selectedText(), QStringLiteral("Zero"));
    QTest::keyClicks(board.title(), QStringLiteral("Naught"));
    QTest::keyClick(board.title(), Qt::Key_Tab);
    ASSERT_EQ(board.source.titleEdits.size(), 1);
    EXPECT_EQ(board.source.titleEdits.first(), std::make_pair(qsizetype(0), QStringLiteral("Naught")));
    ASSERT_TRUE(board.editingText());
    EXPECT_EQ(board.view->editedCardIndex(), 0);
    // Keyboard edits select the whole text.
    EXPECT_EQ(board.text()->selectedRange().length, 9);

    // Card 1 has no title: Tab goes to its text, then to card 2's title, its text, and round to card 0.
    QTest::keyClick(board.text(), Qt::Key_Tab);
    EXPECT_TRUE(board.editingText());
    EXPECT_EQ(board.view->editedCardIndex(), 1);
    QTest::keyClick(board.text(), Qt::Key_Tab);
    EXPECT_TRUE(board.editingTitle());
    EXPECT_EQ(board.view->editedCardIndex(), 2);
    QTest::keyClick(board.title(), Qt::Key_Tab);
    QTest::keyClick(board.text(), Qt::Key_Tab);
    EXPECT_TRUE(board.editingTitle());
    EXPECT_EQ(board.view->editedCardIndex(), 0);
    // Shift-Tab from card 0's title wraps to the last card's text.
    QTest::keyClick(board.title(), Qt::Key_Backtab);
    EXPECT_TRUE(board.editingText());
    EXPECT_EQ(board.view->editedCardIndex(), 2);
    QTest::keyClick(board.text(), Qt::Key_Backtab);
    EXPECT_TRUE(board.editingTitle());
    EXPECT_EQ(board.view->editedCardIndex(), 2);

    // Escape on the board ends the edit and keeps the selection.
    board.view->cancelOperation();
    EXPECT_EQ(board.view->editedCardIndex(), -1);
    EXPECT_EQ(board.focus(), board.view);
    EXPECT_EQ(board.view->selectedCardIndexes(), platform::IndexSet {2});
    EXPECT_EQ(board.title()->parentWidget(), nullptr);
}

// Return in the title goes on to the text, keypad Enter only ends; in the text Return is a line break unless
// it ends edits, keypad Enter always ends. Keypad Enter on the board opens the selected card's title.
TEST(CorkboardEditing, ReturnAndKeypadEnter)
{
    EditedBoard board;
    ASSERT_TRUE(board.active());
    board.view->selectCardIndexes_byExtendingSelection({0}, false);
    board.view->setFocus();
    QTest::keyClick(board.view, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(board.editingTitle());
    QTest::keyClick(board.title(), Qt::Key_Return);
    ASSERT_TRUE(board.editingText());
    EXPECT_EQ(board.view->editedCardIndex(), 0);
    board.text()->setSelectedRange(platform::Range {4, 0});
    QTest::keyClick(board.text(), Qt::Key_Return);
    EXPECT_TRUE(board.editingText());
    EXPECT_EQ(board.text()->string(), QStringLiteral("text\n zero"));
    QTest::keyClick(board.text(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(board.view->editedCardIndex(), -1);
    ASSERT_FALSE(board.source.textEdits.isEmpty());
    EXPECT_EQ(board.source.textEdits.last(), std::make_pair(qsizetype(0), QStringLiteral("text\n zero")));

    board.view->editCardTitleAtIndex_select(2, true);
    QTest::keyClick(board.title(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(board.view->editedCardIndex(), -1);
    EXPECT_EQ(board.focus(), board.view);

    board.view->setReturnEndsEditing(true);
    board.view->editCardTextAtIndex_select_cursorPoint(1, true);
    QTest::keyClick(board.text(), Qt::Key_Return);
    EXPECT_EQ(board.view->editedCardIndex(), -1);
}

// An edit follows its card by identifier: cards inserted before it move it, and it still commits to its own
// card; an edit whose card went away is dropped; the undo stack never reaches an earlier card.
TEST(CorkboardEditing, EditFollowsItsCardAndUndoStaysWithIt)
{
    EditedBoard board;
    ASSERT_TRUE(board.active());
    board.source.identifiers = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    board.view->editCardTextAtIndex_select_cursorPoint(1, true);
    ASSERT_TRUE(board.editingText());
    QTest::keyClicks(board.text(), QStringLiteral("new"));
    EXPECT_TRUE(board.view->indexCardUndoManager()->canUndo());
    // Another view inserts a card before the edited one.
    board.source.identifiers.prepend(QStringLiteral("n"));
    board.source.flatCount = 4;
    board.source.texts = {{0, QString()}, {1, QStringLiteral("text zero")}, {2, QStringLiteral("text one")},
        {3, QStringLiteral("text two")}};
    board.source.titles = {{1, QStringLiteral("Zero")}, {3, QStringLiteral("Two")}};
    board.view->reloadData();
    EXPECT_EQ(board.view->editedCardIndex(), 2);
    EXPECT_EQ(QRectF(board.view->indexCardTextScrollView()->geometry()),
        board.view->textEditorRectForCardAtIndex(2).toAlignedRect());
    board.view->setFocus();
    ASSERT_EQ(board.source.textEdits.size(), 1);
    EXPECT_EQ(board.source.textEdits.first(), std::make_pair(qsizetype(2), QStringLiteral("new")));
    EXPECT_FALSE(board.view->indexCardUndoManager()->canUndo());

    board.view->editCardTextAtIndex_select_cursorPoint(3, true);
    EXPECT_FALSE(board.view->indexCardUndoManager()->canUndo());
    QTest::keyClicks(board.text(), QStringLiteral("gone"));
    board.source.identifiers.removeLast();
    board.source.flatCount = 3;
    board.view->reloadData();
    EXPECT_EQ(board.view->editedCardIndex(), -1);
    EXPECT_EQ(board.view->indexCardTextScrollView()->parentWidget(), nullptr);
    board.view->setFocus();
    EXPECT_EQ(board.source.textEdits.size(), 1);
}

// A click in the text puts the caret at the nearer side of the clicked glyph; an image card opens its title.
TEST(CorkboardEditing, ClickPlacesTheCaret)
{
    EditedBoard board;
    ASSERT_TRUE(board.active());
    board.view->editCardTextAtIndex_select_cursorPoint(0, true);
    JXLinedTextView* text = board.text();
    platform::LayoutManager* layout = text->layoutManager();
    ASSERT_TRUE(layout);
    const QRectF glyph = layout->boundingRectForGlyphRange(platform::Range {2, 1}, *text->textContainer())
                             .translated(text->textContainerOrigin());
    ASSERT_GT(glyph.width(), 2);
    const QPoint left = text->mapTo(&board.window, QPointF(glyph.left() + 1, glyph.center().y()).toPoint());
    const QPoint right = text->mapTo(&board.window, QPointF(glyph.right() - 1, glyph.center().y()).toPoint());
    board.view->setFocus();
    for (const auto& [inWindow, caret] : {std::pair {left, qsizetype(2)}, std::pair {right, qsizetype(3)}}) {
        board.view->editCardTextAtIndex_select_cursorPoint(0, true, QPointF(inWindow));
        EXPECT_EQ(text->selectedRange().location, caret) << inWindow.x();
        EXPECT_EQ(text->selectedRange().length, 0);
        board.view->setFocus();
    }

    board.source.imageCards = {2};
    board.view->reloadData();
    const QPointF inside = board.view->textRectForCardAtIndex(2).center();
    QMouseEvent click(QEvent::MouseButtonPress, inside, board.view->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    board.view->editCardAtIndex_withEvent_select(2, &click, true);
    EXPECT_TRUE(board.editingTitle());
}

// A plain click on the only selected card, inside its title, starts editing; the same click on an unselected
// card only selects it.
TEST(CorkboardEditing, ClickOnTheSelectedCardEdits)
{
    EditedBoard board;
    ASSERT_TRUE(board.active());
    board.source.canDrag = true;
    const QPoint title = board.view->titleEditorFrameForCardAtIndex(2).center().toPoint();
    QTest::mouseClick(board.view, Qt::LeftButton, {}, title);
    EXPECT_EQ(board.view->selectedCardIndexes(), platform::IndexSet {2});
    EXPECT_EQ(board.view->editedCardIndex(), -1);
    QTest::mouseClick(board.view, Qt::LeftButton, {}, title);
    EXPECT_TRUE(board.editingTitle());
    // A click elsewhere on the board commits.
    QTest::keyClicks(board.title(), QStringLiteral("Deux"));
    QTest::mouseClick(board.view, Qt::LeftButton, {}, board.view->titleEditorFrameForCardAtIndex(0).center().toPoint());
    EXPECT_EQ(board.view->editedCardIndex(), -1);
    ASSERT_FALSE(board.source.titleEdits.isEmpty());
    EXPECT_EQ(board.source.titleEdits.last(), std::make_pair(qsizetype(2), QStringLiteral("Deux")));
    EXPECT_EQ(board.view->selectedCardIndexes(), platform::IndexSet {0});
}

// With two-line titles a title wider than its field wraps onto the second line while it is edited; a short
// one, or any title without the setting, stays on one line. Escape offers the delegate's completions of the
// partial word, and the chosen one replaces it.
TEST(CorkboardOnDisplay, CardTitlesWrapAndComplete)
{
    EditedBoard board;
    ASSERT_TRUE(board.active());
    const QString longTitle = QStringLiteral("A remarkably long title that never fits on a single line of its card");
    board.source.titles = {{0, longTitle}, {1, QStringLiteral("Ch")}, {2, QStringLiteral("Two")}};
    board.view->setUsesTwoLineTitles(true);
    board.view->editCardTitleAtIndex_select(0, true);
    ASSERT_TRUE(board.editingTitle());
    ASSERT_GT(QFontMetricsF(board.title()->font()).horizontalAdvance(longTitle), board.title()->width());
    EXPECT_TRUE(board.title()->wraps());
    EXPECT_GE(board.title()->numberOfLaidOutLines(), 2) << "the title goes on to a second line";
    EXPECT_EQ(board.title()->horizontalScrollBar()->maximum(), 0) << "a wrapping title does not scroll sideways";
    EXPECT_EQ(board.title()->text(), longTitle);
    // Return ends the edit without putting a line break into the title.
    QTest::keyClick(board.title(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_FALSE(board.source.titleEdits.isEmpty());
    EXPECT_EQ(board.source.titleEdits.last().second, longTitle);

    board.view->editCardTitleAtIndex_select(2, true);
    EXPECT_FALSE(board.title()->wraps()) << "a title that fits stays on one line";
    EXPECT_EQ(board.title()->numberOfLaidOutLines(), 1);
    board.view->setFocus();
    board.view->setUsesTwoLineTitles(false);
    board.view->editCardTitleAtIndex_select(0, true);
    EXPECT_FALSE(board.title()->wraps());
    EXPECT_EQ(board.title()->numberOfLaidOutLines(), 1) << "one-line titles scroll sideways instead";
    board.view->setFocus();

    // Completion through the delegate.
    board.source.completions = QStringList {QStringLiteral("Chapter"), QStringLiteral("Chapel")};
    board.view->editCardTitleAtIndex_select(1, true);
    ASSERT_TRUE(board.editingTitle());
    board.title()->moveCursor(QTextCursor::End);
    QTest::keyClick(board.title(), Qt::Key_Escape);
    ASSERT_TRUE(board.title()->isShowingCompletions());
    ASSERT_FALSE(board.source.completionRequests.isEmpty());
    EXPECT_EQ(board.source.completionRequests.last().second, QStringLiteral("Ch"));
    EXPECT_EQ(board.title()->completer()->completionModel()->rowCount(), 2);
    QAbstractItemView* list = board.title()->completer()->popup();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(board.title()->isShowingCompletions());
    EXPECT_EQ(board.title()->text(), QStringLiteral("Chapel"));
    EXPECT_EQ(board.view->editedCardIndex(), 1) << "choosing a completion keeps the edit open";
    QTest::keyClick(board.title(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(board.source.titleEdits.last(), std::make_pair(qsizetype(1), QStringLiteral("Chapel")));

    // Without the delegate's answer the title's own words are offered.
    board.source.completions.reset();
    board.source.titles[1] = QStringLiteral("Harbour and Ha");
    board.view->editCardTitleAtIndex_select(1, true);
    board.title()->moveCursor(QTextCursor::End);
    QTest::keyClick(board.title(), Qt::Key_Escape);
    ASSERT_TRUE(board.title()->isShowingCompletions());
    EXPECT_EQ(board.source.completionRequests.last().first, QStringList {QStringLiteral("Harbour")});
    QTest::keyClick(board.title()->completer()->popup(), Qt::Key_Return);
    EXPECT_EQ(board.title()->text(), QStringLiteral("Harbour and Harbour"));
    // Typing on while the list shows closes it and keeps what was typed.
    QTest::keyClicks(board.title(), QStringLiteral(" Ha"));
    QTest::keyClick(board.title(), Qt::Key_Escape);
    ASSERT_TRUE(board.title()->isShowingCompletions());
    QTest::keyClick(board.title()->completer()->popup(), Qt::Key_L);
    EXPECT_FALSE(board.title()->isShowingCompletions());
    EXPECT_EQ(board.title()->text(), QStringLiteral("Harbour and Harbour Hal"));
    board.view->setFocus();
}
