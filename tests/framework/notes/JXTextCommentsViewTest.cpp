// The comments margin on a real text view (offscreen): tiling, the mouse, removal with undo, the drag payload
// and the look of the cards.
#include "framework/notes/JXTextCommentsView.h"

#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/text/JXAttributedStringDrawing.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::IndexSet;
using platform::Range;

namespace jxtextcommentsviewtest {

// One line of default text is 14 points: the tiling table does not hang on the fonts installed.
class FixedLineHeights : public JXTextCommentsViewTextHeights {
public:
    // The result ignores the text, the width and both flags. In the tiling test it acts as the
    // least height of a card's text: an empty comment gets 14, a wrapping one may be taller.
    double heightForAttributedStringDrawing(const AttributedString&, bool, bool, double) override { return 14; }
};

// The text's own order of comments, reversed: a storage whose list does not follow its text.
class ReversedListStorage : public JXTextStorage {
public:
    using JXTextStorage::JXTextStorage;
    // The base returns a reference, so the reversed copy has to live in a member; a local list
    // would be gone on return. A call refills that member, so a reference kept from an earlier
    // call shows the new contents.
    const QList<JXCommentRef>& comments() const override
    {
        m_reversed = JXTextStorage::comments();
        std::reverse(m_reversed.begin(), m_reversed.end());
        return m_reversed;
    }

private:
    mutable QList<JXCommentRef> m_reversed;
};

// Keeps the indexes in the order the view reports them, so a test can check which cards changed
// and in what sequence. The view holds its address, so a test with a local recorder detaches it
// before returning.
struct Recorder : JXTextCommentsViewDelegate {
    QList<qsizetype> expanded;
    QList<qsizetype> collapsed;
    void textCommentsView_didExpandCommentAtIndex(JXTextCommentsView&, qsizetype index) override
    {
        expanded.append(index);
    }
    void textCommentsView_didCollapseCommentAtIndex(JXTextCommentsView&, qsizetype index) override
    {
        collapsed.append(index);
    }
};

// Sends one event by hand, so a test can look at the view between press, move and release, which a
// whole QTest::mouseClick does not allow. The event is handled before the call returns.
void sendMouse(QWidget& widget, QEvent::Type type, QPointF point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Qt reports the buttons still down after the event, so a release of the left button carries
    // none. Moves carry the left button, even those sent as hovering without a press.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget.mapToGlobal(point), Qt::LeftButton, buttons, modifiers);
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace jxtextcommentsviewtest

using jxtextcommentsviewtest::sendMouse;

// Joins one text storage, a text view and the comments margin. The storage holds the comments, the
// margin shows them as cards, and clicks on cards act on the text view's selection, with removals
// and edits going to its undo manager.
class CommentsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the first tiling, because card heights depend on it. TearDown runs
        // before the members are destroyed, so no pointer to heights remains installed once the
        // fixture is gone.
        JXTextCommentsViewTextHeights::install(&heights);
        textView.layoutManager()->replaceTextStorage(storage);
        textView.resize(400, 300);
        view.setTextView(&textView);
        view.resize(240, 100);
    }
    void TearDown() override { JXTextCommentsViewTextHeights::install(nullptr); }

    // Comments over the words "w00".."wNN" of "w00 w01 w02 ...", each 3 characters.
    void addComments(int count)
    {
        // Two padded digits and a space make 4 characters a word, so word i starts at i * 4:
        // comment 7 covers "w07" at {28, 3}. This holds up to 100 words; a "w100" would shift the
        // words after it.
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("w%1 ").arg(i, 2, 10, QLatin1Char('0'));
        // The text goes in before the comments because their ranges must lie inside it. With 10
        // comments the last anchor is {36, 3} in 40 characters.
        storage.replaceCharacters(Range(0, storage.length()), text);
        for (int i = 0; i < count; ++i)
            storage.addComment_atRange(AttributedString(QStringLiteral("Note %1").arg(i)), Range(i * 4, 3));
        view.reloadData();
    }
    // Asks the storage for the present range instead of computing it, so the result also holds
    // after the text has changed.
    Range anchor(qsizetype index) const { return storage.rangeOfComment(storage.comments().at(index)); }
    QList<Range> anchors(std::initializer_list<qsizetype> indexes) const
    {
        QList<Range> ranges;
        for (qsizetype index : indexes)
            ranges.append(anchor(index));
        return ranges;
    }
    // The centre of a card keeps clear of its chevron and delete button, so a click there selects
    // or edits. It comes from the current tiling: ask again once cards have moved or changed
    // height.
    QPointF bodyPoint(qsizetype index) const { return view.rectOfCommentAtIndex(index).center(); }
    void click(qsizetype index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(&view, Qt::LeftButton, modifiers, bodyPoint(index).toPoint());
    }

    // Members are destroyed from the last one up: the view goes before the text view it points to,
    // and the text view before the storage it lays out. Keep that order when adding members.
    jxtextcommentsviewtest::FixedLineHeights heights;
    JXTextStorage storage {QStringLiteral("Alpha beta gamma delta")};
    platform::TextView textView;
    JXTextCommentsView view;
};

TEST_F(CommentsViewTest, TilingStacksCardsByTheirTextCollapsedStateZoomAndEditor)
{
    // No comments: nothing to hold, or the visible area inside a scroll view.
    view.reloadData();
    EXPECT_EQ(view.height(), 0);
    EXPECT_TRUE(view.commentRects().isEmpty());
    {
        platform::ScrollView scrollView;
        scrollView.resize(260, 300);
        auto* inside = new JXTextCommentsView;
        inside->setTextView(&textView);
        scrollView.setDocumentView(inside);
        inside->reloadData();
        EXPECT_EQ(inside->height(), scrollView.contentView()->height());
        EXPECT_EQ(inside->width(), scrollView.contentView()->width());
    }

    // Cards 1 and 2 share this text, so the difference between their heights comes from the
    // collapsed state alone.
    const QString wrapping = QStringLiteral("A longer note whose words run over several lines of a narrow card.");
    const JXCommentRef empty = storage.addComment_atRange(AttributedString(QString()), Range(0, 5));
    const JXCommentRef collapsed = storage.addComment_atRange(AttributedString(wrapping), Range(6, 4));
    collapsed->setCollapsed(true);
    const JXCommentRef longer = storage.addComment_atRange(AttributedString(wrapping), Range(11, 5));
    view.reloadData();
    ASSERT_EQ(view.commentRects().size(), 3);

    // A card is 240 - 2 * 8 = 224 wide and its text is inset by another 8 on both sides, which
    // leaves 208.
    const double textWidth = 240 - 16 - 16;
    // Measured here rather than written as a number, because where the words wrap depends on the
    // fonts installed.
    const double oneLine = JXAttributedStringDrawing::heightWithLayoutManagerForWidth_options_lineFragmentPadding(
        longer->text(), textWidth, 1, 0);
    struct Case {
        const char* name;
        qsizetype index;
        QRectF expected;
    };
    // 34 is the part of an expanded card's height that is not text. The 14 is the floor for short
    // text, and a fractional text height is rounded up before the 34 is added.
    const double longerHeight = std::ceil(std::max(14.0, oneLine)) + 34;
    // Cards stack with gaps of 8. The first starts at 8 and is 14 + 34 = 48 high, so the second
    // starts at 8 + 48 + 8 = 64 and the third at 64 + 27 + 8 = 99.
    const Case cases[] = {
        {"empty text: one default line, padding 8 around", 0, QRectF(8, 8, 224, 14 + 34)},
        {"collapsed: 27 whatever the text", 1, QRectF(8, 8 + 48 + 8, 224, 27)},
        {"expanded: its text's height", 2, QRectF(8, 64 + 27 + 8, 224, longerHeight)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.rectOfCommentAtIndex(c.index), c.expected) << c.name;
    // The third card starts at 99, and the view ends 8 below it.
    EXPECT_EQ(view.height(), qCeil(99 + longerHeight + 8));

    // Zoom 2: laid out at half the width, the height doubled and rounded up.
    view.setScaleFactor(2.0);
    const double halfWidthHeight
        = JXAttributedStringDrawing::heightWithLayoutManagerForWidth_options_lineFragmentPadding(
            longer->text(), textWidth / 2, 1, 0);
    // Gives the next check its force: if the narrow layout needed no more lines, doubling the
    // height for the full width would pass as well.
    EXPECT_GT(halfWidthHeight, oneLine);
    // Zoom scales the text height but not the 34 around it. The empty card below becomes 2 * 14 +
    // 34 = 62, not 96.
    EXPECT_EQ(view.rectOfCommentAtIndex(2).height(), std::ceil(2 * halfWidthHeight) + 34);
    EXPECT_EQ(view.rectOfCommentAtIndex(0).height(), 2 * 14 + 34);
    view.setScaleFactor(1.0);

    // The edited card takes the editor's height, and grows with it.
    storage.comments().at(0)->setText(AttributedString(QStringLiteral("x")));
    view.editCommentAtIndex_select_cursorPoint(0, true, QPointF());
    ASSERT_EQ(view.editedCommentIndex(), 0);
    ASSERT_NE(view.commentEditor(), nullptr);
    // 77 is forced on the editor so that the card's height cannot come from measuring the text
    // "x". After tile() the card must be 77 + 34 = 111 high.
    view.commentEditor()->resize(view.commentEditor()->width(), 77);
    view.tile();
    EXPECT_EQ(view.rectOfCommentAtIndex(0).height(), 77 + 34);
    // The text rectangle may be fractional while widget positions are whole, hence toPoint().
    EXPECT_EQ(view.commentEditor()->geometry().topLeft(), view.textRectForCommentAtIndex(0).topLeft().toPoint());
}

TEST_F(CommentsViewTest, ClicksSelectCardsAndTheirAnchors)
{
    addComments(10);
    view.resize(240, view.height());

    // Shift extends from the first selected card, in either direction.
    struct ShiftCase {
        const char* name;
        qsizetype target;
        IndexSet expected;
        std::initializer_list<qsizetype> anchored;
    };
    const ShiftCase shiftCases[] = {
        {"up to card 2", 2, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {"down to card 8", 8, {5, 6, 7, 8}, {5, 6, 7, 8}},
    };
    for (const ShiftCase& c : shiftCases) {
        // Starts each row from card 5 alone. Without this the second row would extend the range 2
        // to 5 left by the first.
        view.selectCommentIndexes_byExtendingSelection(IndexSet {5}, false);
        click(c.target, Qt::ShiftModifier);
        EXPECT_EQ(view.selectedCommentIndexes(), c.expected) << c.name;
        // The text gets one selected range per card, not one span: cards 2 to 5 give {8, 3}, {12,
        // 3}, {16, 3} and {20, 3}. The find indicator marks just the clicked card's anchor.
        EXPECT_EQ(textView.selectedRanges(), anchors(c.anchored)) << c.name;
        EXPECT_EQ(textView.findIndicatorRange(), anchor(c.target)) << c.name;
    }

    // Ctrl toggles: adding selects the anchors, removing leaves the text's selection alone.
    view.selectCommentIndexes_byExtendingSelection(IndexSet {3, 5}, false);
    // Set after the cards are selected, and equal to no anchor, since those are 3 long. If it is
    // still there after the click, the text's selection was not touched.
    textView.setSelectedRange(Range(1, 1));
    click(5, Qt::ControlModifier);
    EXPECT_EQ(view.selectedCommentIndexes(), IndexSet {3});
    EXPECT_EQ(textView.selectedRange(), Range(1, 1));
    click(7, Qt::ControlModifier);
    EXPECT_EQ(view.selectedCommentIndexes(), (IndexSet {3, 7}));
    EXPECT_EQ(textView.selectedRanges(), anchors({3, 7}));

    // A plain click on a card of a larger selection makes it the only one; a second click edits it.
    click(7);
    EXPECT_EQ(view.selectedCommentIndexes(), IndexSet {7});
    // The first click only narrowed the selection from cards 3 and 7 to card 7. An edit starts
    // when the clicked card is already the sole selected one.
    EXPECT_EQ(view.editedCommentIndex(), -1);
    click(7);
    EXPECT_EQ(view.editedCommentIndex(), 7);
    ASSERT_NE(view.commentEditor(), nullptr);
    EXPECT_EQ(view.commentEditor()->parentWidget(), &view);
    // The view is not shown in this test, so isVisible() would be false for its children whatever
    // their state. isHidden() tells whether the editor itself is hidden.
    EXPECT_FALSE(view.commentEditor()->isHidden());

    // A click on empty space clears the selection (and ends the edit).
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The point (2, 2) lies in the margin of 8 before the first card, so it hits no card.
    EXPECT_TRUE(view.selectedCommentIndexes().isEmpty());
    EXPECT_EQ(view.editedCommentIndex(), -1);
}

TEST_F(CommentsViewTest, MovingMoreThanTwoPointsDragsTheCard)
{
    addComments(3);
    int drags = 0;
    QByteArray payload;
    // Takes the place of a real drag, which would wait for the mouse. The starter receives
    // ownership of the mime data, so the bytes are copied out before it is freed; a later drag
    // overwrites them.
    view.setDragStarter(
        [&](JXTextCommentsView&, std::unique_ptr<QMimeData> data, const platform::Image& image, QPointF) {
            ++drags;
            payload = data->data(JXPasteboardTypeComment);
            EXPECT_EQ(image.size(), view.rectOfCommentAtIndex(1).size());
        });
    // Hovering follows the card under the mouse (its delete button shows), and leaves it over empty space.
    sendMouse(view, QEvent::MouseMove, bodyPoint(1));
    EXPECT_EQ(view.currentTrackedCommentIndex(), 1);
    sendMouse(view, QEvent::MouseMove, QPointF(2, 2));
    EXPECT_EQ(view.currentTrackedCommentIndex(), -1);

    const QPointF start = bodyPoint(1);
    struct Case {
        const char* name;
        QPointF offset;
        bool drags;
    };
    // The limit is tested exactly at 2 and just beyond, on both axes. The negative offset shows
    // that the distance counts, not its sign.
    const Case cases[] = {
        {"2 points across is a click", QPointF(2, 0), false},
        {"2 points down is a click", QPointF(0, 2), false},
        {"2.5 points is a drag", QPointF(2.5, 0), true},
        {"2.5 points up is a drag", QPointF(0, -2.5), true},
    };
    for (const Case& c : cases) {
        drags = 0;
        // A click row leaves card 1 selected, and another click on a sole selected card would open
        // the editor. Clearing the selection keeps the rows independent.
        view.deselectAll();
        sendMouse(view, QEvent::MouseButtonPress, start);
        sendMouse(view, QEvent::MouseMove, start + c.offset);
        sendMouse(view, QEvent::MouseButtonRelease, start + c.offset);
        EXPECT_EQ(drags, c.drags ? 1 : 0) << c.name;
        // A click selects the card, while a drag of an unselected card leaves the selection empty.
        EXPECT_EQ(view.selectedCommentIndexes(), c.drags ? IndexSet() : IndexSet {1}) << c.name;
    }
    // Decodes the bytes of the last drag. Card 1 stands on "w01", hence the range {4, 3}, and the
    // identifier must survive both in the payload and in the archived comment.
    const auto dragged = JXTextCommentsView::draggedCommentFromPasteboardData(payload);
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->comment->string(), QStringLiteral("Note 1"));
    EXPECT_EQ(dragged->uniqueID, storage.comments().at(1)->uniqueID());
    EXPECT_EQ(dragged->comment->uniqueID(), storage.comments().at(1)->uniqueID());
    EXPECT_EQ(dragged->range, Range(4, 3));
}

TEST_F(CommentsViewTest, ChevronActsOnReleaseAndAltActsOnEveryCard)
{
    addComments(3);
    jxtextcommentsviewtest::Recorder recorder;
    view.setDelegate(&recorder);
    const QPointF chevron = view.disclosureTriangleRectForCommentAtIndex(1).center();
    sendMouse(view, QEvent::MouseButtonPress, chevron);
    // A press alone changes nothing; the card must still be expanded until the button comes up
    // over the chevron.
    EXPECT_FALSE(storage.comments().at(1)->isCollapsed());
    sendMouse(view, QEvent::MouseButtonRelease, chevron);
    EXPECT_TRUE(storage.comments().at(1)->isCollapsed());
    EXPECT_EQ(view.rectOfCommentAtIndex(1).height(), 27);
    EXPECT_EQ(recorder.collapsed, QList<qsizetype> {1});
    // A click on the chevron is not a click on the card, so it selects nothing.
    EXPECT_TRUE(view.selectedCommentIndexes().isEmpty());

    // Alt on an expanded card collapses them all; on a collapsed one expands them all.
    const QPointF first = view.disclosureTriangleRectForCommentAtIndex(0).center();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::AltModifier, first.toPoint());
    for (const JXCommentRef& comment : storage.comments())
        EXPECT_TRUE(comment->isCollapsed());
    // Card 1 was already collapsed, so the Alt click reports just the cards it changed, 0 and 2,
    // after the earlier 1.
    EXPECT_EQ(recorder.collapsed, (QList<qsizetype> {1, 0, 2}));
    // The rectangle is asked for again because card 2 moved up when the cards above it collapsed.
    QTest::mouseClick(
        &view, Qt::LeftButton, Qt::AltModifier, view.disclosureTriangleRectForCommentAtIndex(2).center().toPoint());
    for (const JXCommentRef& comment : storage.comments())
        EXPECT_FALSE(comment->isCollapsed());
    // The recorder is local and the view outlives this test body, so the view must not keep its
    // address.
    view.setDelegate(nullptr);
}

TEST_F(CommentsViewTest, PressInTheEditedCardReachesTheEditor)
{
    storage.addComment_atRange(AttributedString(QStringLiteral("First note text")), Range(0, 5));
    storage.addComment_atRange(AttributedString(QStringLiteral("Second")), Range(6, 4));
    view.reloadData();
    view.editCommentAtIndex_select_cursorPoint(0, true, QPointF());
    ASSERT_EQ(view.editedCommentIndex(), 0);
    JXCommentsEditor* editor = view.commentEditor();
    // Passing true for select marks the whole text, 15 characters. The press below is judged by
    // whether this selection goes away.
    EXPECT_EQ(editor->selectedRange(), Range(0, 15));
    // In the card's header, beside the editor: still the editor's press, the card selection stays.
    const QRectF text = view.textRectForCommentAtIndex(0);
    // The point is 4 above the text rectangle, outside the editor widget, and the events go to the
    // view itself, which has to pass the press on.
    sendMouse(view, QEvent::MouseButtonPress, QPointF(text.right() - 1, text.top() - 4));
    sendMouse(view, QEvent::MouseButtonRelease, QPointF(text.right() - 1, text.top() - 4));
    EXPECT_EQ(view.editedCommentIndex(), 0);
    EXPECT_EQ(view.selectedCommentIndexes(), IndexSet {0});
    EXPECT_EQ(editor->selectedRange().length, 0);

    // Ending the edit stores the text as one undo step of the text.
    editor->setAttributedString(AttributedString(QStringLiteral("Changed")));
    view.endEditing();
    EXPECT_EQ(view.editedCommentIndex(), -1);
    EXPECT_EQ(storage.comments().at(0)->string(), QStringLiteral("Changed"));
    textView.undoManager()->undo();
    EXPECT_EQ(storage.comments().at(0)->string(), QStringLiteral("First note text"));
    textView.undoManager()->redo();
    EXPECT_EQ(storage.comments().at(0)->string(), QStringLiteral("Changed"));
}

TEST_F(CommentsViewTest, DeleteButtonRemovesTheCommentAndAFootnoteMarker)
{
    // The marker "*" is the character at index 4, right after the comment's anchor {0, 4}, so the
    // two anchors touch without overlapping.
    storage.replaceCharacters(Range(0, storage.length()), QStringLiteral("Body* more text"));
    storage.addComment_atRange(AttributedString(QStringLiteral("comment")), Range(0, 4));
    storage.addFootnoteComment_atRange(AttributedString(QStringLiteral("footnote")), Range(4, 1));
    view.setFootnoteMarker(QStringLiteral("*"));
    view.reloadData();

    // The footnote on the marker takes the marker with it.
    QTest::mouseClick(
        &view, Qt::LeftButton, Qt::NoModifier, view.deleteButtonRectForCommentAtIndex(1).center().toPoint());
    // The text shrinks from 15 to 14 characters, and the remaining comment on "Body" becomes the
    // only one.
    EXPECT_EQ(storage.string(), QStringLiteral("Body more text"));
    ASSERT_EQ(storage.comments().size(), 1);
    EXPECT_EQ(textView.undoManager()->undoActionName(), QStringLiteral("Remove Comment"));
    // A comment leaves its anchor text.
    view.removeCommentAtIndex(0);
    EXPECT_EQ(storage.string(), QStringLiteral("Body more text"));
    EXPECT_TRUE(storage.comments().isEmpty());
    // The anchor text stays but must lose its comment attribute.
    EXPECT_TRUE(storage.attribute(JXCommentAttributeName, 0).isNull());

    // The two removals are separate steps. The first undo restores the comment on "Body", the
    // second the marker with its footnote.
    textView.undoManager()->undo();
    textView.undoManager()->undo();
    EXPECT_EQ(storage.string(), QStringLiteral("Body* more text"));
    ASSERT_EQ(storage.comments().size(), 2);
    EXPECT_EQ(storage.comments().at(1)->string(), QStringLiteral("footnote"));
}

TEST_F(CommentsViewTest, RemovingSeveralIsOneUndoStepAndFollowsTheText)
{
    // Footnotes on markers, a comment between them; the list reversed against the text.
    jxtextcommentsviewtest::ReversedListStorage reversed {QStringLiteral("one* two three* four")};
    textView.layoutManager()->replaceTextStorage(reversed);
    // The markers stand at 3 and 14. Removing the one at 3 first moves the other to 13, so ranges
    // taken beforehand stay right only when removal runs from the end of the text. In this
    // reversed list that is index 0 first, not the last index first.
    reversed.addFootnoteComment_atRange(AttributedString(QStringLiteral("first")), Range(3, 1));
    reversed.addComment_atRange(AttributedString(QStringLiteral("middle")), Range(5, 3));
    reversed.addFootnoteComment_atRange(AttributedString(QStringLiteral("second")), Range(14, 1));
    view.setFootnoteMarker(QStringLiteral("*"));
    view.reloadData();
    ASSERT_EQ(view.numberOfComments(), 3);
    ASSERT_EQ(view.comments().first()->string(), QStringLiteral("second"));

    // Selects the cards so that the check further down can show that removal leaves no stale
    // indexes selected.
    view.selectAll();
    view.removeCommentsAtIndexes(IndexSet {0, 1, 2});
    EXPECT_EQ(reversed.string(), QStringLiteral("one two three four"));
    EXPECT_TRUE(reversed.comments().isEmpty());
    EXPECT_TRUE(view.selectedCommentIndexes().isEmpty());
    EXPECT_EQ(textView.undoManager()->undoActionName(), QStringLiteral("Remove Comments"));

    // A single undo must bring back both markers and all three comments.
    textView.undoManager()->undo();
    EXPECT_EQ(reversed.string(), QStringLiteral("one* two three* four"));
    EXPECT_EQ(reversed.comments().size(), 3);
    // The reversed storage is local and the text view outlives it, so the fixture's storage goes
    // back in before it is destroyed.
    textView.layoutManager()->replaceTextStorage(storage);
}

TEST(CommentsViewPasteboard, MalformedOrOversizedPayloadsAreRefused)
{
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("Text")));
    const QVariantMap archive = comment->encodeWithCoder();
    // An invalid QVariant leaves its key out, so one builder serves both for missing entries and
    // for entries of the wrong type.
    const auto payload = [](const QVariant& data, const QVariant& range, const QVariant& id) {
        QVariantMap map;
        if (data.isValid())
            map.insert(QStringLiteral("Data"), data);
        if (range.isValid())
            map.insert(QStringLiteral("Range"), range);
        if (id.isValid())
            map.insert(QStringLiteral("ID"), id);
        return platform::writeBinaryPropertyList(map);
    };
    const QString id = comment->uniqueID();
    // Checked first: it shows that the builder's output is accepted, so the refusals below come
    // from what a row changes.
    const auto good
        = JXTextCommentsView::draggedCommentFromPasteboardData(payload(archive, QStringLiteral("{12, 5}"), id));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->comment->string(), QStringLiteral("Text"));
    EXPECT_EQ(good->range, Range(12, 5));

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Starts as a complete payload and gains 17 * 1024 * 1024 = 17,825,792 zero bytes.
    QByteArray oversized = payload(archive, QStringLiteral("{0, 1}"), id);
    oversized.append(QByteArray(17 * 1024 * 1024, '\0'));
    // Most rows spoil one thing and keep the rest valid. The negative range is well formed as
    // text, so it has to be refused for its value.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not a property list", QByteArray("bplist00 garbage")},
        {"an array", platform::writeBinaryPropertyList(QVariantList {archive})},
        {"no archive", payload(QVariant(), QStringLiteral("{1, 2}"), id)},
        {"archive of the wrong type", payload(QStringLiteral("Text"), QStringLiteral("{1, 2}"), id)},
        {"range of the wrong type", payload(archive, qint64(12), id)},
        {"range not a range", payload(archive, QStringLiteral("twelve"), id)},
        {"negative range", payload(archive, QStringLiteral("{-1, 2}"), id)},
        {"ID of the wrong type", payload(archive, QStringLiteral("{1, 2}"), QByteArray("id"))},
        {"oversized", oversized},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(JXTextCommentsView::draggedCommentFromPasteboardData(c.bytes)) << c.name;
}

// Five cards in light and dark, compared with references made once and looked at (PLM_WRITE_DRAWING_REFERENCE
// writes them). Text antialiasing may differ in the last bits between library versions, hence the tolerance.
TEST_F(CommentsViewTest, CardsMatchTheReferenceInLightAndDark)
{
    // A default constructed QLocale copies the current default, which is put back at the end
    // because other tests in the process share it.
    const QLocale previousLocale;
    // Fixes how numbers are formatted, such as the footnote number 1000 below, so the picture does
    // not depend on the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    storage.replaceCharacters(Range(0, storage.length()), QStringLiteral("aaaa bbbb cccc dddd eeee ffff"));
    const platform::Attributes font {{platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), 9)}};
    const QStringList texts = {QStringLiteral("A selected note"), QStringLiteral("Collapsed title\nhidden"),
        QStringLiteral("Footnote text"), QStringLiteral("Someone else's note"), QStringLiteral("Green note")};
    // Words of four letters and a space put word i at i * 5. Card 2 is the footnote; the other
    // four are plain comments.
    for (int i = 0; i < 5; ++i) {
        const AttributedString text(texts.at(i), font);
        if (i == 2)
            storage.addFootnoteComment_atRange(text, Range(i * 5, 4))->setFootnoteNumber(1000);
        else
            storage.addComment_atRange(text, Range(i * 5, 4));
    }
    const QList<JXCommentRef> list = storage.comments();
    // The list is a copy, but its entries refer to the storage's own comments, so the setters
    // reach what the view draws. Giving all of them the current user keeps the picture the same
    // for whoever runs the test; card 3 then gets another author.
    for (const JXCommentRef& comment : list)
        comment->setAuthor(JXComment::currentUserFullName());
    list.at(1)->setCollapsed(true);
    list.at(3)->setAuthor(QStringLiteral("Rowan Vale"));
    list.at(4)->setColor(QColor(150, 220, 140));
    view.setShowsFootnoteNumbers(true);
    view.resize(200, 100);
    view.reloadData();
    view.selectCommentIndexes_byExtendingSelection(IndexSet {0}, false);

    for (const bool dark : {false, true}) {
        view.setUsesDarkAppearance(dark);
        view.setBackgroundColor(dark ? QColor(40, 40, 40) : QColor(240, 240, 240));
        // Footnotes keep the footnote colour in the dark: the host gives a dark one.
        view.setFootnotesColor(dark ? QColor(70, 72, 80) : JXComment::defaultFootnoteColor());
        QImage scene(view.size(), QImage::Format_ARGB32);
        view.render(&scene);
        const QString path = qEnvironmentVariable("PLM_TEST_DATA_DIR")
            + (dark ? QStringLiteral("/drawing/comment-cards-dark.png") : QStringLiteral("/drawing/comment-cards.png"));
        // With this variable set the pictures are saved and the comparison is skipped.
        if (qEnvironmentVariableIsSet("PLM_WRITE_DRAWING_REFERENCE")) {
            ASSERT_TRUE(scene.save(path));
            continue;
        }
        // Both images need one pixel format to be compared. A missing file loads as a null image
        // of size 0 by 0, which the size check stops before the loop reads pixels.
        const QImage reference = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(reference.size(), scene.size()) << path.toStdString();
        qint64 total = 0;
        int farOff = 0;
        for (int y = 0; y < scene.height(); ++y) {
            for (int x = 0; x < scene.width(); ++x) {
                const QRgb a = scene.pixel(x, y);
                const QRgb b = reference.pixel(x, y);
                // The largest of the three channel differences counts. For (240, 240, 240) against
                // (240, 200, 170) it is 70, which adds 70 to the total and one pixel to farOff.
                const int difference = std::max(
                    {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                total += difference;
                farOff += difference > 64 ? 1 : 0;
            }
        }
        // The two limits catch different errors. In 60,000 pixels, 200 that are wrong by 255 add
        // 51,000, a mean of 0.85: that passes here and fails the count below.
        EXPECT_LT(double(total) / (scene.width() * scene.height()), 2.0) << path.toStdString();
        // A card's colour, ring or chevron drawn wrongly changes hundreds of pixels.
        EXPECT_LT(farOff, 150) << path.toStdString();
    }
    QLocale::setDefault(previousLocale);
}
