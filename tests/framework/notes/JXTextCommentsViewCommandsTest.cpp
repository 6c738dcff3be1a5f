// The comments margin's commands on a real text view (offscreen): adding, removing, recolouring, converting
// and editing notes with undo; zoom steps; the context menu; the keyboard; copying; accessibility.
#include "framework/foundation/JXCommandIds.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextView.h"
#include "support/ExternalTool.h"
#include <QTemporaryDir>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::IndexSet;
using platform::Range;

namespace jxtextcommentsviewcommandstest {

// One line of card text is 14 points, whatever the fonts installed.
class FixedLineHeights : public JXTextCommentsViewTextHeights {
public:
    // The text, the flags and the width are ignored, so a text of three lines also measures 14. A
    // test that needs a card to grow must look at its open editor instead.
    double heightForAttributedStringDrawing(const AttributedString&, bool, bool, double) override { return 14; }
};

// One report to the delegate. The comparison covers the order of the ranges as well as the type,
// so {anchor(0), anchor(2)} differs from the same two swapped.
struct Change {
    QList<Range> ranges;
    // The tests expect 0 for adding and for moving, 1 for removing, 2 for a new text, 3 for a
    // colour and 4 for a conversion. The initial -1 matches none of them.
    int type = -1;
    bool operator==(const Change&) const = default;
};

// Stands in for the margin's delegate. Change reports are kept in order of arrival, so
// changes.last() is the newest. For collapsing and expanding only the number of calls is kept, not
// the index of the card.
struct Recorder : JXTextCommentsViewDelegate {
    QList<Change> changes;
    int collapsed = 0;
    int expanded = 0;
    void commentsDidChangeInTextCommentsView_commentRanges_changeType(
        JXTextCommentsView&, const QList<Range>& ranges, int changeType) override
    {
        changes.append({ranges, changeType});
    }
    void textCommentsView_didCollapseCommentAtIndex(JXTextCommentsView&, qsizetype) override { ++collapsed; }
    void textCommentsView_didExpandCommentAtIndex(JXTextCommentsView&, qsizetype) override { ++expanded; }
};

// The event group of the undo manager closes at the end of an event-loop pass: one command, one step.
void nextPass()
{
    // Whatever the first pass leaves queued gets its turn in the second. Without this call between
    // two commands, both could land in one undo group and a single undo would take back both.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Separators become "-", so one list comparison checks the entries, their order and their
// grouping. Submenus are not entered: "Zoom" counts as one title.
QStringList titlesOf(const platform::Menu& menu)
{
    QStringList titles;
    for (platform::MenuItem* item : menu.items())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->title());
    return titles;
}

} // namespace jxtextcommentsviewcommandstest

using jxtextcommentsviewcommandstest::nextPass;

// A text view and its margin side by side in one window, both working on the fixture's own
// storage. Tests prepare text and notes directly in the storage, run commands on the margin, then
// read the results from the storage, the undo manager, the recorder and the list of notifications.
class CommentsMarginCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the margin gets its text view, so the cards are measured with the fixed
        // heights from the start.
        JXTextCommentsViewTextHeights::install(&heights);
        // The text view has to show the test's storage before the margin is attached to it below;
        // otherwise the margin would start out on a different text.
        textView->layoutManager()->replaceTextStorage(storage);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(textView);
        layout->addWidget(view);
        window.resize(700, 600);
        view->setTextView(textView);
        view->setDelegate(&recorder);
        // The handler captures the fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
        // Only notifications sent by this margin are collected, and all five names go into one
        // list, so a test can check the order across different kinds.
        for (const QString& name :
            {JXTextCommentsViewDidAddCommentNotification, JXTextCommentsViewDidRemoveCommentsNotification,
                JXTextCommentsViewDidChangeCommentTextNotification, JXTextCommentsViewDidChangeCommentColorNotification,
                JXTextCommentsViewDidChangeCommentFootnoteStatusNotification}) {
            platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
            observations.emplace_back(center,
                center.addObserver(name, view, [this](const platform::Notification& n) { notifications.append(n); }));
        }
    }
    void TearDown() override
    {
        // The observers' lambdas append to a member of the fixture, so they are dropped first,
        // before anything they use goes away.
        observations.clear();
        platform::setBeepHandler(previousBeep);
        // The installed pointer refers to a member of this fixture and would dangle in the next
        // test.
        JXTextCommentsViewTextHeights::install(nullptr);
    }
    void showWindow()
    {
        // Activation arrives through the event loop, hence the wait below. Tests that depend on
        // the keyboard focus or on an open editor call this; the others leave the window hidden.
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Comments over the words "w00".."wNN" of "w00 w01 w02 ...", each 3 characters; those in footnotes are
    // linked footnotes.
    void addComments(int count, std::initializer_list<int> footnotes = {})
    {
        // The new text replaces the whole storage. For a count of 3 it is "w00 w01 w02 ", so word
        // i starts at i * 4: w02 covers 8 to 10 and the space at 11 belongs to no anchor. The
        // two-digit numbers keep this true for up to 100 words.
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("w%1 ").arg(i, 2, 10, QLatin1Char('0'));
        storage.replaceCharacters(Range(0, storage.length()), text);
        for (int i = 0; i < count; ++i) {
            const AttributedString note(QStringLiteral("Note %1").arg(i));
            if (std::find(footnotes.begin(), footnotes.end(), i) != footnotes.end())
                storage.addFootnoteComment_atRange(note, Range(i * 4, 3));
            else
                storage.addComment_atRange(note, Range(i * 4, 3));
        }
        // The notes went straight into the storage, not through the margin's commands, so the
        // cards have to be rebuilt here. Notes added this way leave the lists of notifications and
        // delegate changes empty, and the read-only test relies on that.
        view->reloadData();
    }
    // Card indexes and positions in storage.comments() are the same numbering, so a test can pass
    // one index to the margin and to this helper.
    JXCommentRef comment(qsizetype index) const { return storage.comments().at(index); }
    // Looked up anew at each call, so it follows edits of the text. A range needed after its
    // comment is removed must be saved beforehand.
    Range anchor(qsizetype index) const { return storage.rangeOfComment(comment(index)); }
    // The margin's commands record their steps in the text view's undo manager, so typing in the
    // text and changing notes share one history.
    platform::UndoManager& undo() { return *textView->undoManager(); }
    QStringList notificationNames() const
    {
        QStringList names;
        for (const platform::Notification& n : notifications)
            names.append(n.name);
        return names;
    }

    jxtextcommentsviewcommandstest::FixedLineHeights heights;
    jxtextcommentsviewcommandstest::Recorder recorder;
    // Heights, recorder and storage are declared before the window on purpose: members are
    // destroyed in reverse order, so the window and its two views go while the objects they point
    // to still exist.
    JXTextStorage storage {QStringLiteral("Alpha beta gamma delta")};
    QWidget window;
    // Both views are children of the window, which deletes them. A test that moves one to another
    // parent has to bring it back before that parent is destroyed.
    platform::TextView* textView = new platform::TextView(&window);
    JXTextCommentsView* view = new JXTextCommentsView(&window);
    QList<platform::Notification> notifications;
    std::vector<platform::ObserverToken> observations;
    std::function<void()> previousBeep;
    // Counts since the last reset; tests that check for a beep after other commands set it to 0
    // first.
    int beeps = 0;
};

TEST_F(CommentsMarginCommandsTest, AddingNotesAtTheSelectionOpensThemAndUndoesInSteps)
{
    showWindow();
    // A comment on the selected word, opened for typing; the typed text is its own step after the addition.
    textView->setSelectedRange(Range(6, 4));
    // Range(6, 4) is "beta" in "Alpha beta gamma delta", and the new note is anchored to exactly
    // that word.
    view->addCommentAtSelection();
    ASSERT_EQ(storage.comments().size(), 1);
    EXPECT_EQ(anchor(0), Range(6, 4));
    EXPECT_FALSE(comment(0)->isFootnote());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add Comment"));
    // Opening the new card for typing posts nothing of its own: the addition is the only entry.
    EXPECT_EQ(notificationNames(), QStringList {JXTextCommentsViewDidAddCommentNotification});
    EXPECT_EQ(notifications.at(0).userInfo.value(QStringLiteral("Comment")).value<JXCommentRef>(), comment(0));
    EXPECT_EQ(recorder.changes, (QList<jxtextcommentsviewcommandstest::Change> {{{Range(6, 4)}, 0}}));
    ASSERT_EQ(view->editedCommentIndex(), 0);
    // The initial text is selected as a whole, so the first typed characters replace it.
    EXPECT_EQ(view->commentEditor()->selectedRange(), Range(0, comment(0)->text().length()));
    EXPECT_FALSE(view->canAddCommentOrFootnote());
    // Closes the undo group of the addition. Without it the typed text would join the same step,
    // and the two separate undos below would not work.
    nextPass();
    view->commentEditor()->insertText(QStringLiteral("My note"));
    view->endEditing();
    EXPECT_EQ(comment(0)->string(), QStringLiteral("My note"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Edit Comment"));
    nextPass();
    // Takes back only the typed text: the note is still there with the text it was created with.
    // The next undo removes the note itself.
    undo().undo();
    EXPECT_NE(comment(0)->string(), QStringLiteral("My note"));
    undo().undo();
    EXPECT_TRUE(storage.comments().isEmpty());
    undo().redo();
    ASSERT_EQ(storage.comments().size(), 1);
    // One redo brings back only the addition, so the typed text is still waiting to be redone.
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add Comment"));

    // A footnote at an insertion point with a marker: the marker is inserted and anchors it.
    storage.replaceCharacters(Range(0, storage.length()), QStringLiteral("Alpha beta"));
    view->setFootnoteMarker(QStringLiteral("*"));
    // An empty selection right after "Alpha". There is no word to anchor to, so the marker's
    // single character at position 5 becomes the anchor.
    textView->setSelectedRange(Range(5, 0));
    nextPass();
    view->addFootnoteAtSelection();
    EXPECT_EQ(storage.string(), QStringLiteral("Alpha* beta"));
    ASSERT_EQ(storage.comments().size(), 1);
    EXPECT_TRUE(comment(0)->isFootnote());
    EXPECT_EQ(anchor(0), Range(5, 1));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add Footnote"));
    EXPECT_EQ(recorder.changes.last(), (jxtextcommentsviewcommandstest::Change {{Range(5, 1)}, 0}));
    view->endEditing();
    nextPass();
    // A single undo takes out the marker together with its footnote, so no stray "*" stays in the
    // text.
    undo().undo();
    EXPECT_EQ(storage.string(), QStringLiteral("Alpha beta"));
    EXPECT_TRUE(storage.comments().isEmpty());

    // Adding a comment inside a footnote's anchor converts it and opens its card instead.
    storage.addFootnoteComment_atRange(AttributedString(QStringLiteral("foot")), Range(6, 4));
    view->reloadData();
    // Only the "e" of "beta" is selected, inside the anchor that covers 6 to 9. The command widens
    // the selection to that whole anchor.
    textView->setSelectedRange(Range(7, 1));
    nextPass();
    view->addCommentAtSelection();
    ASSERT_EQ(storage.comments().size(), 1);
    EXPECT_FALSE(comment(0)->isFootnote());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Convert Comment"));
    EXPECT_EQ(textView->selectedRange(), Range(6, 4));
    EXPECT_EQ(view->editedCommentIndex(), 0);
    view->endEditing();

    // No anchor to be had: a beep.
    storage.replaceCharacters(Range(0, storage.length()), QString());
    view->reloadData();
    beeps = 0;
    view->addCommentAtSelection();
    EXPECT_EQ(beeps, 1);
}

TEST_F(CommentsMarginCommandsTest, SettersRecordUndoNamesNotificationsAndChangeTypes)
{
    addComments(4, {3});
    // Set on the comments themselves, so this leaves no undo step and no notification. Three
    // different colours let the undo below show that each card gets its own back, not one shared
    // value.
    comment(0)->setColor(Qt::red);
    comment(1)->setColor(Qt::green);
    comment(2)->setColor(Qt::blue);
    const QColor footnoteColor = comment(3)->color();

    // One colour for several cards; footnotes keep theirs; undo gives each its own back.
    view->setColors_forCommentsAtIndexes({Qt::magenta}, IndexSet {0, 1, 2, 3});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(comment(i)->color(), QColor(Qt::magenta)) << i;
    EXPECT_EQ(comment(3)->color(), footnoteColor);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Change Comment Color"));
    EXPECT_EQ(recorder.changes.last().type, 3);
    // The report covers the cards that were asked for, not only those that changed: the footnote's
    // anchor is in the list although its colour stayed.
    EXPECT_EQ(recorder.changes.last().ranges, (QList<Range> {anchor(0), anchor(1), anchor(2), anchor(3)}));
    nextPass();
    undo().undo();
    EXPECT_EQ(comment(0)->color(), QColor(Qt::red));
    EXPECT_EQ(comment(1)->color(), QColor(Qt::green));
    EXPECT_EQ(comment(2)->color(), QColor(Qt::blue));
    EXPECT_EQ(undo().redoActionName(), QStringLiteral("Change Comment Color"));

    // A footnote in the footnote colour becomes a comment in the default comment colour; undo keeps it.
    view->setFootnotesColor(footnoteColor);
    view->setFootnoteStates_forCommentsAtIndexes({false}, IndexSet {3});
    EXPECT_FALSE(comment(3)->isFootnote());
    EXPECT_EQ(comment(3)->color(), JXComment::defaultCommentColor());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Convert Comment"));
    EXPECT_EQ(recorder.changes.last(), (jxtextcommentsviewcommandstest::Change {{anchor(3)}, 4}));
    // The conversion also renews the attributes in the text: the tool tip stored at the anchor has
    // to match what the comment gives as a comment, not as a footnote.
    EXPECT_EQ(
        storage.attribute(platform::ToolTipAttributeName, anchor(3).location).toString(), comment(3)->tooltipString());
    nextPass();
    undo().undo();
    EXPECT_TRUE(comment(3)->isFootnote());
    // Undoing the conversion restores the kind only. The colour it set along the way is not part
    // of the step.
    EXPECT_EQ(comment(3)->color(), JXComment::defaultCommentColor());
    view->setFootnoteStates_forCommentsAtIndexes({true}, IndexSet {0, 1});
    // The action name follows the number of cards: "Convert Comment" for one, "Convert Comments"
    // for these two.
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Convert Comments"));
    nextPass();
    undo().undo();

    // A new text: one step, undone and redone.
    view->setText_forCommentAtIndex(AttributedString(QStringLiteral("Rewritten")), 1);
    EXPECT_EQ(comment(1)->string(), QStringLiteral("Rewritten"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Edit Comment"));
    EXPECT_EQ(recorder.changes.last(), (jxtextcommentsviewcommandstest::Change {{anchor(1)}, 2}));
    nextPass();
    undo().undo();
    EXPECT_EQ(comment(1)->string(), QStringLiteral("Note 1"));
    undo().redo();
    EXPECT_EQ(comment(1)->string(), QStringLiteral("Rewritten"));

    // Removing the selected cards.
    view->selectCommentIndexes_byExtendingSelection(IndexSet {0, 2}, false);
    // Saved before the removal, because afterwards index 0 means another comment and index 2 no
    // longer exists.
    const QList<Range> removed = {anchor(0), anchor(2)};
    view->removeSelectedComments();
    EXPECT_EQ(storage.comments().size(), 2);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Remove Comments"));
    EXPECT_EQ(recorder.changes.last(), (jxtextcommentsviewcommandstest::Change {removed, 1}));

    // One notification per command, whatever the number of cards, and undo and redo post again.
    // Colour: set and undo make 2. Conversion: two commands with their undos make 4. Text: set,
    // undo and redo make 3. Removal: 1. That is 10 in all.
    EXPECT_EQ(notificationNames(),
        (QStringList {JXTextCommentsViewDidChangeCommentColorNotification,
            JXTextCommentsViewDidChangeCommentColorNotification,
            JXTextCommentsViewDidChangeCommentFootnoteStatusNotification,
            JXTextCommentsViewDidChangeCommentFootnoteStatusNotification,
            JXTextCommentsViewDidChangeCommentFootnoteStatusNotification,
            JXTextCommentsViewDidChangeCommentFootnoteStatusNotification,
            JXTextCommentsViewDidChangeCommentTextNotification, JXTextCommentsViewDidChangeCommentTextNotification,
            JXTextCommentsViewDidChangeCommentTextNotification, JXTextCommentsViewDidRemoveCommentsNotification}));
}

TEST_F(CommentsMarginCommandsTest, AReadOnlyTextChangesNothing)
{
    addComments(3, {2});
    nextPass();
    // The baseline is taken after the pass, so a group still open from the setup cannot change the
    // count later.
    const int steps = undo().undoCount();
    textView->setEditable(false);
    // Selecting still works in a read-only text, so the removal below has cards to act on and is
    // refused because of the text, not for lack of a selection.
    view->selectCommentIndexes_byExtendingSelection(IndexSet {0, 1}, false);
    view->setText_forCommentAtIndex(AttributedString(QStringLiteral("x")), 0);
    view->setColors_forCommentsAtIndexes({Qt::red}, IndexSet {0});
    view->setFootnoteStates_forCommentsAtIndexes({true}, IndexSet {0});
    view->removeSelectedComments();
    view->editCommentAtIndex_select_cursorPoint(0, true, QPointF());
    EXPECT_EQ(comment(0)->string(), QStringLiteral("Note 0"));
    EXPECT_NE(comment(0)->color(), QColor(Qt::red));
    EXPECT_FALSE(comment(0)->isFootnote());
    EXPECT_EQ(storage.comments().size(), 3);
    // -1 means that no card is open.
    EXPECT_EQ(view->editedCommentIndex(), -1);
    EXPECT_EQ(undo().undoCount(), steps);
    EXPECT_TRUE(notifications.isEmpty());
    EXPECT_TRUE(recorder.changes.isEmpty());
    // Five commands were refused, but only one beep sounded in total: a refusal does not beep in
    // general.
    EXPECT_EQ(beeps, 1);
}

TEST_F(CommentsMarginCommandsTest, MovingAFootnoteOffItsMarkerAnchorsTheSelectedWords)
{
    // The marker lies before the selection: deleting it moves the selected words back by one.
    storage.replaceCharacters(Range(0, storage.length()), QStringLiteral("one* two three"));
    // The anchor is the "*" at position 3 of "one* two three", the same character that is set as
    // the marker below. That is why the move may delete it.
    storage.addFootnoteComment_atRange(AttributedString(QStringLiteral("foot")), Range(3, 1));
    view->setFootnoteMarker(QStringLiteral("*"));
    view->reloadData();
    view->selectCommentIndexes_byExtendingSelection(IndexSet {0}, false);
    // "three" covers 9 to 13. Once the "*" at 3 is gone it covers 8 to 12, hence the Range(8, 5)
    // expected below.
    textView->setSelectedRange(Range(9, 5));
    nextPass();
    // Kept to show that the move re-anchors the same comment object instead of making a new one.
    const JXCommentRef footnote = comment(0);
    view->moveCommentToSelection();
    EXPECT_EQ(storage.string(), QStringLiteral("one two three"));
    ASSERT_EQ(storage.comments().size(), 1);
    EXPECT_EQ(comment(0), footnote);
    EXPECT_EQ(anchor(0), Range(8, 5));
    // The link belongs to the footnote and has to move with it; position 8 is the first character
    // of the new anchor.
    EXPECT_EQ(storage.attribute(platform::LinkAttributeName, 8).toString(), footnote->linkURL());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Move Comment"));
    EXPECT_EQ(view->selectedCommentIndexes(), IndexSet {0});
    EXPECT_EQ(recorder.changes.last(), (jxtextcommentsviewcommandstest::Change {{Range(8, 5)}, 0}));
    nextPass();
    // Deleting the marker and setting the new anchor form one step, so one undo brings back both
    // the "*" and the old range.
    undo().undo();
    EXPECT_EQ(storage.string(), QStringLiteral("one* two three"));
    ASSERT_EQ(storage.comments().size(), 1);
    EXPECT_EQ(anchor(0), Range(3, 1));

    // A selection over an anchor, or none, refuses with a beep.
    view->selectCommentIndexes_byExtendingSelection(IndexSet {0}, false);
    // Range(2, 3) covers 2 to 4 and so includes the marker at 3. Range(6, 0) lies clear of the
    // anchor but holds no character.
    for (const Range selection : {Range(2, 3), Range(6, 0)}) {
        beeps = 0;
        textView->setSelectedRange(selection);
        view->moveCommentToSelection();
        EXPECT_EQ(beeps, 1) << selection.toString().toStdString();
        EXPECT_EQ(anchor(0), Range(3, 1));
    }
}

TEST_F(CommentsMarginCommandsTest, ZoomStepsAndTheirValidation)
{
    struct ZoomCase {
        double scale;
        double in; // 0: beeps
        double out;
    };
    // Zooming goes to the nearest step in its direction and does not multiply the scale: 0.8 is no
    // step itself and goes up to 0.9 or down to 0.75. 8.0 is the top step. 0.3 lies below the
    // lowest one, so it can only go up, to 0.5.
    const ZoomCase cases[] = {{1.0, 1.1, 0.9}, {0.8, 0.9, 0.75}, {8.0, 0, 6.0}, {0.3, 0.5, 0}};
    for (const ZoomCase& c : cases) {
        for (const bool in : {true, false}) {
            // Set again for each direction; otherwise zooming out would start from the result of
            // zooming in.
            view->setScaleFactor(c.scale);
            beeps = 0;
            in ? view->zoomIn() : view->zoomOut();
            const double expected = in ? c.in : c.out;
            if (expected == 0) {
                EXPECT_EQ(beeps, 1) << c.scale << (in ? " in" : " out");
                // Compared exactly: a refused step must leave the scale untouched, not merely
                // close.
                EXPECT_EQ(view->scaleFactor(), c.scale);
            } else {
                EXPECT_DOUBLE_EQ(view->scaleFactor(), expected) << c.scale << (in ? " in" : " out");
            }
        }
    }
    platform::MenuItemState item;
    // The commands are enabled by the same limits that make the steps beep: nothing above 8.0, and
    // below nothing under 0.5.
    view->setScaleFactor(8.0);
    EXPECT_FALSE(view->commandEnabled(jxcommand::zoomIn, item));
    EXPECT_TRUE(view->commandEnabled(jxcommand::zoomOut, item));
    view->setScaleFactor(0.5);
    EXPECT_TRUE(view->commandEnabled(jxcommand::zoomIn, item));
    EXPECT_FALSE(view->commandEnabled(jxcommand::zoomOut, item));
    // Nothing selected: nothing to copy or recolour.
    EXPECT_FALSE(view->commandEnabled(platform::command::copy, item));
    EXPECT_FALSE(view->commandEnabled(platform::command::changeColor, item));
}

TEST_F(CommentsMarginCommandsTest, ContextMenuFollowsTheSelection)
{
    addComments(5, {3, 4});
    // The window is not shown in this test, so the margin gets a width by hand before its cards
    // are hit at their centres.
    view->resize(240, view->height());
    const auto menuAt
        = [this](qsizetype card) { return view->menuForPoint(view->rectOfCommentAtIndex(card).center()); };
    // The block that opens the menu when at least one selected card is a comment. It ends with its
    // own separator; with footnotes only, the whole block is missing.
    const QStringList colours = {QStringLiteral("Color:"), QStringLiteral("Red"), QStringLiteral("Orange"),
        QStringLiteral("Yellow"), QStringLiteral("Green"), QStringLiteral("Blue"), QStringLiteral("Purple"),
        QStringLiteral("Show Colors"), QStringLiteral("-")};
    struct MenuCase {
        const char* name;
        IndexSet selection;
        qsizetype clicked;
        Range textSelection;
        IndexSet expectedSelection;
        QStringList expected;
    };
    // A click on a card outside the selection selects that card alone; a click inside keeps the
    // selection. Plural titles follow the size of the selection: {0, 3} holds one card of each
    // kind, yet both conversions are plural. Range(3, 1) is the space between w00 and w01 and
    // allows a move, while Range(3, 3) reaches into w01, which starts at 4.
    const MenuCase cases[] = {
        {"unselected comment", {3, 4}, 0, Range(0, 0), {0},
            colours
                + QStringList {QStringLiteral("Convert to Default Formatting"), QStringLiteral("Convert to Footnote"),
                    QStringLiteral("-"), QStringLiteral("Zoom")}},
        {"all footnotes, plural", {3, 4}, 4, Range(0, 0), {3, 4},
            {QStringLiteral("Convert to Default Formatting"), QStringLiteral("Convert to Comments"),
                QStringLiteral("-"), QStringLiteral("Zoom")}},
        {"mixed", {0, 3}, 0, Range(0, 0), {0, 3},
            colours
                + QStringList {QStringLiteral("Convert to Default Formatting"), QStringLiteral("Convert to Comments"),
                    QStringLiteral("Convert to Footnotes"), QStringLiteral("-"), QStringLiteral("Zoom")}},
        {"text selection free of anchors", {}, 1, Range(3, 1), {1},
            colours
                + QStringList {QStringLiteral("Convert to Default Formatting"), QStringLiteral("Convert to Footnote"),
                    QStringLiteral("-"), QStringLiteral("Move to Selection"), QStringLiteral("-"),
                    QStringLiteral("Zoom")}},
        {"text selection over an anchor", {}, 1, Range(3, 3), {1},
            colours
                + QStringList {QStringLiteral("Convert to Default Formatting"), QStringLiteral("Convert to Footnote"),
                    QStringLiteral("-"), QStringLiteral("Zoom")}},
    };
    for (const MenuCase& c : cases) {
        // The click may change the selection, so each case sets up its own.
        view->selectCommentIndexes_byExtendingSelection(c.selection, false);
        textView->setSelectedRange(c.textSelection);
        const std::unique_ptr<platform::Menu> menu = menuAt(c.clicked);
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_EQ(view->selectedCommentIndexes(), c.expectedSelection) << c.name;
        EXPECT_EQ(jxtextcommentsviewcommandstest::titlesOf(*menu), c.expected) << c.name;
    }

    // Zoom check marks: the scale's percentage, or only "Use Editor Zoom" when following the editor.
    const auto checked = [&](platform::Menu& menu) {
        // The check marks sit in the submenu of "Zoom". All ticked titles are gathered, so a
        // second tick would show up as well.
        platform::Menu* zoom = menu.itemWithTitle(QStringLiteral("Zoom"))->submenu();
        QStringList on;
        for (platform::MenuItem* item : zoom->items())
            if (item->state() == platform::ControlState::On)
                on.append(item->title());
        return on;
    };
    view->setScaleFactor(1.5);
    EXPECT_EQ(checked(*menuAt(0)), QStringList {QStringLiteral("150%")});
    view->setUsesEditorScale(true);
    EXPECT_EQ(checked(*menuAt(0)), QStringList {QStringLiteral("Use Editor Zoom")});
    EXPECT_EQ(menuAt(0)->itemWithTitle(QStringLiteral("Zoom"))->submenu()->numberOfItems(), 15);

    // A read-only text offers only the zoom entries.
    textView->setEditable(false);
    const std::unique_ptr<platform::Menu> zoomOnly = menuAt(0);
    ASSERT_NE(zoomOnly, nullptr);
    // With no editing entries left, the zoom entries move to the top level of the menu instead of
    // staying in a submenu.
    EXPECT_EQ(zoomOnly->itemAtIndex(0)->title(), QStringLiteral("Use Editor Zoom"));
    view->setShowsScaleOptionsInContextualMenu(false);
    // With the zoom entries switched off too, nothing remains, and the result is no menu at all
    // rather than an empty one.
    EXPECT_EQ(menuAt(0), nullptr);
}

TEST_F(CommentsMarginCommandsTest, KeyboardMovesOpensAndLeavesTheCards)
{
    addComments(5);
    struct MoveCase {
        const char* name;
        IndexSet selection;
        int key;
        Qt::KeyboardModifiers modifiers;
        IndexSet expected;
    };
    // Without a selection, Down starts at the first card and Up at the last. Shift extends the
    // selection by the next card, and at the edge the selection stays as it is.
    const MoveCase cases[] = {
        {"Down without selection", {}, Qt::Key_Down, Qt::NoModifier, {0}},
        {"Up without selection", {}, Qt::Key_Up, Qt::NoModifier, {4}},
        {"Shift-Down from 2-3", {2, 3}, Qt::Key_Down, Qt::ShiftModifier, {2, 3, 4}},
        {"Up on card 0", {0}, Qt::Key_Up, Qt::NoModifier, {0}},
        {"Ctrl+End", {1}, Qt::Key_End, Qt::ControlModifier, {4}},
    };
    for (const MoveCase& c : cases) {
        view->selectCommentIndexes_byExtendingSelection(c.selection, false);
        // An empty selection at 0 lets the last check of the loop see whether the key touched the
        // text's selection.
        textView->setSelectedRange(Range(0, 0));
        QTest::keyClick(view, Qt::Key(c.key), c.modifiers);
        // The check below looks at the last card of the expected selection: {2, 3, 4} must point
        // at w04, Range(16, 3). A new case therefore has to expect at least one card.
        EXPECT_EQ(view->selectedCommentIndexes(), c.expected) << c.name;
        // The anchors follow, except when nothing moved.
        if (c.selection != c.expected)
            EXPECT_EQ(textView->findIndicatorRange(), anchor(*std::prev(c.expected.end()))) << c.name;
        else
            EXPECT_EQ(textView->selectedRange(), Range(0, 0)) << c.name;
    }

    // Left collapses only the expanded card of the selection, telling the delegate once.
    comment(1)->setCollapsed(true);
    view->reloadData();
    view->selectCommentIndexes_byExtendingSelection(IndexSet {1, 2}, false);
    QTest::keyClick(view, Qt::Key_Left);
    // Card 1 was collapsed already, so only card 2 is reported. The Right key below then expands
    // both, which gives 2.
    EXPECT_EQ(recorder.collapsed, 1);
    EXPECT_TRUE(comment(2)->isCollapsed());
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(recorder.expanded, 2);
    EXPECT_FALSE(comment(1)->isCollapsed());

    // Keypad Enter opens the first selected card and, inside it, commits; Return is a new line there.
    showWindow();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(view->editedCommentIndex(), 1);
    JXCommentsEditor* editor = view->commentEditor();
    // The result further down is "ab\nc" without the old "Note 1": opening a card by key selects
    // its text, and typing replaces it.
    QTest::keyClicks(editor, QStringLiteral("ab"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("c"));
    EXPECT_EQ(view->editedCommentIndex(), 1);
    // The card grew with its editor by a line and the cards below moved down.
    EXPECT_EQ(view->rectOfCommentAtIndex(1).height(), std::ceil(editor->height()) + 34);
    EXPECT_GT(editor->height(), 14);
    EXPECT_EQ(view->rectOfCommentAtIndex(2).top(), view->rectOfCommentAtIndex(1).bottom() + 8);
    QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(view->editedCommentIndex(), -1);
    EXPECT_EQ(comment(1)->string(), QStringLiteral("ab\nc"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Edit Comment"));

    // Escape gives the focus to the text, in its own window.
    QWidget textWindow;
    // Adding the text view to this layout makes it a child of textWindow, which leaves the margin
    // alone in the first window.
    auto* layout = new QHBoxLayout(&textWindow);
    layout->addWidget(textView);
    textWindow.show();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(view, Qt::Key_Escape);
    // Passing the focus to another window takes passes of the event loop, so the result is waited
    // for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == textView; }));
    EXPECT_EQ(QApplication::activeWindow(), &textWindow);
    // textWindow is a local and would delete its children on leaving the test. The text view goes
    // back to the fixture's window first, because the fixture still uses it.
    textView->setParent(&window);
}

// Toggling the selected cards collapses the expanded ones and expands the collapsed ones, telling the delegate
// for each; the cards outside the selection stay as they are.
TEST_F(CommentsMarginCommandsTest, ToggleCollapsedFlipsEachSelectedCard)
{
    addComments(3);
    // Set on the comment itself, so the delegate hears nothing and both counters start at 0.
    comment(1)->setCollapsed(true);
    view->reloadData();
    view->selectCommentIndexes_byExtendingSelection(IndexSet {0, 1}, false);
    view->toggleCollapsed();
    EXPECT_TRUE(comment(0)->isCollapsed());
    EXPECT_FALSE(comment(1)->isCollapsed());
    EXPECT_FALSE(comment(2)->isCollapsed());
    EXPECT_EQ(recorder.collapsed, 1);
    EXPECT_EQ(recorder.expanded, 1);
}

// Delete and Backspace send the margin's remove command: the selected cards go, and whatever answers the command
// in its place answers the keys.
TEST_F(CommentsMarginCommandsTest, DeleteAndBackspaceSendTheRemoveCommand)
{
    addComments(4);
    view->selectCommentIndexes_byExtendingSelection(IndexSet {1, 2}, false);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(storage.comments().size(), 2);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Remove Comments"));
    view->selectCommentIndexes_byExtendingSelection(IndexSet {0}, false);
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(storage.comments().size(), 1);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Remove Comment"));

    int sent = 0;
    // Takes the place of the margin's own handler. The card that remains at the end shows that the
    // keys do nothing beyond sending the command.
    view->commands().add(jxcommand::removeSelectedComments, [&sent] { ++sent; });
    view->selectCommentIndexes_byExtendingSelection(IndexSet {0}, false);
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(storage.comments().size(), 1);
}

TEST_F(CommentsMarginCommandsTest, AFocusMovingIntoAPopoverKeepsTheCardOpen)
{
    addComments(2);
    showWindow();
    view->editCommentAtIndex_select_cursorPoint(0, true, QPointF());
    ASSERT_EQ(view->editedCommentIndex(), 0);
    platform::Popover popover;
    auto* field = new QLineEdit;
    popover.setContentView(field);
    popover.showRelativeToRect_ofView_preferredEdge(QRectF(0, 0, 10, 10), view, platform::RectEdge::MaxX);
    // The popover's window never asks for the focus: the user's click gives it.
    QApplication::setActiveWindow(popover.window());
    field->setFocus();
    // Makes sure that the focus really left the card's editor; without that, the next check would
    // prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(view->editedCommentIndex(), 0);
    popover.close();
    // Anywhere else ends the edit.
    QApplication::setActiveWindow(&window);
    textView->setFocus();
    // The edit ends through focus events and not within setFocus itself, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->editedCommentIndex() == -1; }));
}

TEST_F(CommentsMarginCommandsTest, CopyPrefixesMixedKindsAndOtherProgramsReadTheRTF)
{
    REQUIRE_TOOL("soffice");
    addComments(3, {1});
    view->selectCommentIndexes_byExtendingSelection(IndexSet {0, 2}, false);
    // Both cards are comments, so the lines carry no prefix. It appears only when the selection
    // mixes comments and footnotes, as in the next copy.
    EXPECT_EQ(view->copiedTextForSelectedComments().string(), QStringLiteral("Note 0\nNote 2"));

    view->selectCommentIndexes_byExtendingSelection(IndexSet {0, 1}, false);
    view->copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("Comment: Note 0\nFootnote: Note 1"));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    ASSERT_FALSE(rtf.isEmpty());
    // Holds the RTF file and the converter's output, and removes both at the end of the test.
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("cards.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    // Closed before the converter starts, so that all bytes are on disk when the other process
    // reads them.
    file.close();
    const testtools::ToolResult converted
        = testtools::convertWithLibreOffice(file.fileName(), QStringLiteral("txt"), folder.path());
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    QFile text(QDir(folder.path()).filePath(QStringLiteral("cards.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    QString read = QString::fromUtf8(text.readAll());
    // A byte order mark, carriage returns and a final line break depend on the converter and the
    // platform, so they are taken off before the lines are compared.
    read.remove(QChar(0xFEFF)).remove(u'\r');
    EXPECT_EQ(read.trimmed().split(u'\n'),
        (QStringList {QStringLiteral("Comment: Note 0"), QStringLiteral("Footnote: Note 1")}));
}

TEST_F(CommentsMarginCommandsTest, ScreenReadersReadEachCard)
{
    addComments(5, {3});
    // Emptied directly to get a card without text; its value then reads "Empty comment" in place
    // of the note.
    comment(2)->setText(AttributedString());
    view->reloadData();
    QAccessibleInterface* margin = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->text(QAccessible::Name), QStringLiteral("comments area"));
    ASSERT_EQ(margin->childCount(), 5);
    // Positions are read out counting from 1 while children count from 0, so child 2 is "3 of 5".
    EXPECT_EQ(margin->child(2)->text(QAccessible::Value), QStringLiteral("Empty comment (3 of 5)"));
    EXPECT_EQ(margin->child(0)->text(QAccessible::Value), QStringLiteral("Note 0 (1 of 5)"));
    EXPECT_EQ(margin->child(0)->text(QAccessible::Name), QStringLiteral("comment"));
    EXPECT_EQ(margin->child(3)->text(QAccessible::Name), QStringLiteral("Footnote"));
    EXPECT_EQ(margin->indexOfChild(margin->child(4)), 4);
    EXPECT_EQ(margin->child(1)->parent(), margin);

    // A new card rebuilds the elements with new positions.
    storage.replaceCharacters(Range(storage.length(), 0), QStringLiteral("more"));
    // The five words fill 20 characters, so "more" lies at 20 to 23 and its card comes last. The
    // earlier cards keep their positions and only the total changes, from 5 to 6.
    storage.addComment_atRange(AttributedString(QStringLiteral("Late")), Range(storage.length() - 4, 4));
    view->reloadData();
    ASSERT_EQ(margin->childCount(), 6);
    EXPECT_EQ(margin->child(2)->text(QAccessible::Value), QStringLiteral("Empty comment (3 of 6)"));

    // Only a collapsed card has a tool tip: its whole text.
    comment(0)->setCollapsed(true);
    // No reload after collapsing: the tool tip follows the comment's current state.
    EXPECT_EQ(view->toolTipForCommentAtIndex(0), QStringLiteral("Note 0"));
    EXPECT_TRUE(view->toolTipForCommentAtIndex(1).isEmpty());
    // There are six cards, so index 9 names none; the answer is an empty text, not a failure.
    EXPECT_TRUE(view->toolTipForCommentAtIndex(9).isEmpty());

    storage.replaceCharacters(Range(0, storage.length()), QString());
    view->reloadData();
    // Without text there is no anchor and so no card. The accessible object fetched at the start
    // is still in use and gives the new name.
    EXPECT_EQ(margin->text(QAccessible::Name), QStringLiteral("empty comments area"));
}
