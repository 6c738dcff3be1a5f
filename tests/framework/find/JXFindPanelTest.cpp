// The Find panel on a real window (offscreen): the chain of a text and its comments margin, wrapping,
// not-found, Return, the find field's Insert menu and the replacing commands with their undo.
#include "framework/find/JXFindPanel.h"

#include "framework/controls/JXNotificationPanel.h"
#include "framework/find/JXFindPanelTargets.h"
#include "framework/find/JXFindTextField.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/FindPasteboard.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextView.h"

#include "support/RangePrinting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;

namespace {

// The editor's answers: the margin beside it and the revision colour for replaced text.
struct FindingDelegate : platform::TextViewDelegate, JXTextViewDelegateFinding {
    // Null unless a test sets it, in which case the comments join the search.
    JXTextCommentsView* margin = nullptr;
    QColor color;
    JXTextCommentsView* commentsViewForTextView(platform::TextView&) override { return margin; }
    QColor findAndReplaceTextColorForTextView(platform::TextView&) override { return color; }
};

// Each test gets its own window, storage and views, but the panel is one shared instance. Whatever
// a test changes on it lasts into the next one unless SetUp or TearDown puts it back.
class FindPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QHBoxLayout(&window);
        textView = new platform::TextView(&window);
        margin = new JXTextCommentsView(&window);
        layout->addWidget(textView);
        layout->addWidget(margin);
        // The view is moved onto the fixture's storage, so text and comments that setText puts
        // there are the ones the panel searches.
        textView->layoutManager()->replaceTextStorage(storage);
        textView->setDelegate(&delegate);
        textView->setAllowsUndo(true);
        margin->setTextView(textView);
        window.resize(700, 400);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The panel takes its target from the active window and the focus in it, so both are set
        // before a search runs.
        QApplication::setActiveWindow(&window);
        textView->setFocus(Qt::OtherFocusReason);
        panel().findPanel();
        // Settings left on the shared panel by an earlier test are put back here, before the
        // handlers are installed.
        panel().setCaseSensitive(false);
        panel().setIgnoresDiacritics(false);
        panel().setFindType(0);
        panel().setReplacesAllInWholeText(true);
        panel().setReplaceString(QString());
        // Setting a handler returns the one before it, which TearDown needs to restore.
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
        panel().setLoopNotificationHandler([this](bool forwards) { loops.append(forwards); });
    }
    // The beep hook and the panel outlive the fixture and their handlers capture it, so both are
    // taken off here. The delegate is a member declared after the window and is destroyed before
    // it, while the text view lives on as the window's child; hence the view must let go of it
    // first.
    void TearDown() override
    {
        panel().orderOutFindPanel();
        panel().setLoopNotificationHandler(nullptr);
        platform::setBeepHandler(previousBeep);
        textView->setDelegate(nullptr);
    }
    static JXFindPanel& panel() { return JXFindPanel::sharedInstance(); }
    // Comments are added after the new text is in place, since their ranges count in it. The
    // margin is then reloaded from the storage, and the insertion point goes to the start so that
    // the next search begins there.
    void setText(const QString& text, const QList<std::pair<Range, QString>>& comments = {})
    {
        storage.replaceCharacters(Range(0, storage.length()), text);
        for (const auto& [range, note] : comments)
            storage.addComment_atRange(AttributedString(note), range);
        margin->reloadData();
        textView->setSelectedRange(Range(0, 0));
    }
    // Only fills the find field; the search itself starts with a separate call on the panel.
    void find(const QString& string) { panel().findTextField()->setStringValue(string); }

    // Parent of the text view and the margin, and so their owner; the raw pointers below need no
    // delete.
    QWidget window;
    JXTextStorage storage;
    platform::TextView* textView = nullptr;
    JXTextCommentsView* margin = nullptr;
    FindingDelegate delegate;
    int beeps = 0;
    // One entry for each wrap the panel reports, true for forwards.
    QList<bool> loops;
    std::function<void()> previousBeep;
};

} // namespace

// The matches lie at 6 and 15 in the text and at 2 in the first comment's note; the second note
// has none. The test follows Next through all three and round again.
TEST_F(FindPanelTest, NextRunsTheTextThenItsCommentsThenWrapsToTheText)
{
    setText(QStringLiteral("alpha cat beta cat"),
        {{Range(0, 5), QStringLiteral("a cat note")}, {Range(10, 4), QStringLiteral("none")}});
    // From here the delegate names the margin, which makes the comments part of the chain.
    delegate.margin = margin;
    find(QStringLiteral("cat"));
    EXPECT_EQ(panel().textObjectToSearchIn(), textView);
    ASSERT_TRUE(panel().findNext());
    EXPECT_EQ(textView->selectedRange(), Range(6, 3));
    EXPECT_EQ(textView->findIndicatorRange(), Range(6, 3));
    ASSERT_TRUE(panel().findNext());
    EXPECT_EQ(textView->selectedRange(), Range(15, 3));
    // No more in the text: on into the first comment, opened for editing with the match selected.
    ASSERT_TRUE(panel().findNext());
    // Going on from the text to its comments is not a wrap, so nothing is reported yet.
    EXPECT_TRUE(loops.isEmpty());
    EXPECT_EQ(margin->editedCommentIndex(), 0);
    ASSERT_TRUE(margin->commentEditor());
    EXPECT_EQ(margin->commentEditor()->selectedRange(), Range(2, 3));
    EXPECT_EQ(margin->selectedCommentIndexes(), platform::IndexSet {0});
    EXPECT_EQ(panel().commentsViewToSearchIn(), margin);
    // Nothing left in the comments: the text again from its start, with the wrap picture.
    ASSERT_TRUE(panel().findNext());
    // The second comment is passed over because it has no match, and the wrap is reported once, on
    // the way back to the text.
    EXPECT_EQ(textView->selectedRange(), Range(6, 3));
    EXPECT_EQ(loops, QList<bool> {true});
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(panel().statusText(), QString());
    // Backwards from there: the comments from the last, so the comment's match.
    loops.clear();
    // The selection is on the text's first match, so nothing lies before it. The last comment has
    // no match either, which leads back to the first.
    ASSERT_TRUE(panel().findPrevious());
    EXPECT_EQ(margin->editedCommentIndex(), 0);
}

TEST_F(FindPanelTest, NoMatchBeepsShowsNotFoundAndKeepsBothSelections)
{
    setText(QStringLiteral("alpha beta"),
        {{Range(0, 5), QStringLiteral("first")}, {Range(6, 4), QStringLiteral("second")}});
    delegate.margin = margin;
    // Both selections are set to something other than their starting state, so a search that moved
    // one of them without restoring it would show.
    textView->setSelectedRange(Range(2, 3));
    margin->selectCommentIndexes_byExtendingSelection(platform::IndexSet {1}, false);
    // The focus decides which view is searched, so it goes back to the text after the margin was
    // used.
    textView->setFocus(Qt::OtherFocusReason);
    find(QStringLiteral("zebra"));
    EXPECT_FALSE(panel().findNext());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(panel().statusText(), QStringLiteral("Not found"));
    EXPECT_EQ(textView->selectedRange(), Range(2, 3));
    EXPECT_EQ(margin->selectedCommentIndexes(), platform::IndexSet {1});
    EXPECT_TRUE(loops.isEmpty());
    // An empty find field: Next does nothing, Previous reports not found.
    find(QString());
    EXPECT_FALSE(panel().findNext());
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(panel().findPrevious());
    EXPECT_EQ(beeps, 2);
}

// The delegate's margin stays null here, so the chain is the text alone.
TEST_F(FindPanelTest, WithoutAMarginTheTextWrapsWithThePicture)
{
    setText(QStringLiteral("one cat only"));
    find(QStringLiteral("cat"));
    ASSERT_TRUE(panel().findNext());
    EXPECT_TRUE(loops.isEmpty());
    // The text has a single match, already selected, so Next can only find it again by wrapping.
    ASSERT_TRUE(panel().findNext());
    EXPECT_EQ(textView->selectedRange(), Range(4, 3));
    EXPECT_EQ(loops, QList<bool> {true});
    // Regular expressions and word types.
    setText(QStringLiteral("concatenate bobcat cat"));
    // Type 2 takes whole words only: "cat" also occurs at 3 in "concatenate" and at 15 in
    // "bobcat", but only the word at 19 counts.
    panel().setFindType(2);
    ASSERT_TRUE(panel().findNext());
    EXPECT_EQ(textView->selectedRange(), Range(19, 3));
    // Type 4 reads the find string as a regular expression. The selection ends at the end of the
    // text, so "bobcat" at 12 is reached by wrapping.
    panel().setFindType(4);
    find(QStringLiteral("b\\w+"));
    ASSERT_TRUE(panel().findNext());
    EXPECT_EQ(textView->selectedRange(), Range(12, 6));
    // The groups are never closed, so the pattern is invalid; it is reported like a search without
    // a match.
    find(QStringLiteral("b(("));
    EXPECT_FALSE(panel().findNext());
    EXPECT_EQ(panel().statusText(), QStringLiteral("Not found"));
}

// Without a handler the wrap picture shows in a notification panel centred over the searched window, the
// picture's view at (20, 20) inside it, and the panel fades away by itself.
TEST_F(FindPanelTest, TheWrapPictureShowsInANotificationPanelOverTheWindow)
{
    // The handler from SetUp takes the place of the picture, so it has to go before the panel
    // shows one.
    panel().setLoopNotificationHandler(nullptr);
    // The duration is set for the class, not for one panel. It is short here to keep the wait
    // below brief and is set to 500 at the end of the test.
    JXNotificationPanel::setFadeDuration(40);
    setText(QStringLiteral("one cat only"));
    find(QStringLiteral("cat"));
    ASSERT_TRUE(panel().findNext());
    EXPECT_EQ(panel().loopNotificationPanel(), nullptr) << "no wrap, no picture";
    ASSERT_TRUE(panel().findNext());
    JXNotificationPanel* loop = panel().loopNotificationPanel();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->isVisible());
    EXPECT_EQ(loop->parentWidget(), &window);
    // The picture's 72 points plus a margin of 20 on either side.
    EXPECT_EQ(loop->size(), QSize(112, 112));
    EXPECT_EQ(loop->geometry().center(), window.rect().center());
    const auto* picture = loop->findChild<QLabel*>(QStringLiteral("loopNotificationImageView"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->parentWidget(), loop->contentView());
    EXPECT_EQ(picture->geometry(), QRect(20, 20, 72, 72));
    const QImage forwards = picture->pixmap().toImage();
    ASSERT_FALSE(forwards.isNull());
    EXPECT_EQ(forwards.size(), QSize(72, 72));
    // The picture is drawn, not blank.
    QSet<QRgb> colours;
    // Every third pixel in both directions is sampled; a blank or evenly filled picture would give
    // a single colour.
    for (int y = 0; y < forwards.height(); y += 3)
        for (int x = 0; x < forwards.width(); x += 3)
            colours.insert(forwards.pixel(x, y));
    EXPECT_GT(colours.size(), 1);
    // The framework's own picture.
    const QImage shipped(QStringLiteral(":/PlmAppKit/FindLoopForwards.png"));
    ASSERT_FALSE(shipped.isNull());
    ASSERT_EQ(shipped.size(), forwards.size());
    // Only the shape is compared: a pixel counts as covered when its alpha is above 128, and fewer
    // than 20 of the 5184 pixels may differ. Colours play no part.
    int differingCoverage = 0;
    for (int y = 0; y < shipped.height(); ++y)
        for (int x = 0; x < shipped.width(); ++x)
            differingCoverage += (qAlpha(shipped.pixel(x, y)) > 128) != (qAlpha(forwards.pixel(x, y)) > 128);
    EXPECT_LT(differingCoverage, 20);
    // The fade needs a running event loop, which this macro keeps going while it waits.
    QTRY_VERIFY_WITH_TIMEOUT(!loop->isVisible(), 3000);
    // Backwards wraps show the other picture in the same panel.
    ASSERT_TRUE(panel().findPrevious());
    // The only match is selected, so Previous has to wrap as well. The panel is the same object as
    // before, which is why the picture found earlier can be read again.
    EXPECT_EQ(panel().loopNotificationPanel(), loop);
    EXPECT_TRUE(loop->isVisible());
    EXPECT_NE(picture->pixmap().toImage(), forwards);
    JXNotificationPanel::setFadeDuration(500);
}

TEST_F(FindPanelTest, ReturnHidesThePanelUnlessSuppressed)
{
    setText(QStringLiteral("find me"));
    panel().orderFrontFindPanel();
    ASSERT_TRUE(panel().findPanel()->isVisible());
    find(QStringLiteral("me"));
    // Calls what Return does in the field, without sending a key event.
    panel().findTextField()->insertNewline();
    EXPECT_FALSE(panel().findPanel()->isVisible());
    platform::UserDefaults::standard().setBool(JXSuppressFindPanelAutoCloseKey, true);
    panel().orderFrontFindPanel();
    // The first Return selected "me", so the selection is put back before the second search.
    textView->setSelectedRange(Range(0, 0));
    panel().findTextField()->insertNewline();
    EXPECT_TRUE(panel().findPanel()->isVisible());
    // When the panel stays open, the find string is selected, ready to be typed over.
    EXPECT_EQ(panel().findTextField()->selectedRange(), Range(0, 2));
    // The standard defaults are shared, so the key is removed to let later tests see Return close
    // the panel.
    platform::UserDefaults::standard().removeObject(JXSuppressFindPanelAutoCloseKey);
    // The string searched went to the application's find pasteboard.
    EXPECT_EQ(platform::FindPasteboard::generalPasteboard().string(), QStringLiteral("me"));
}

TEST_F(FindPanelTest, FindFieldInsertsBreaksAsMarksFromItsMenu)
{
    // A field of its own, apart from the panel's, so its undo history starts out empty.
    JXFindTextField field;
    field.setStringValue(QStringLiteral("ab"));
    // An insertion point between the two letters, so the position of the inserted mark can be
    // checked.
    field.setSelectedRange(Range(1, 0));
    // The caller owns the menu, and the item pointers taken below are valid only while it lives.
    std::unique_ptr<platform::Menu> menu = field.menuForEvent(nullptr);
    platform::MenuItem* insert = menu->itemAtIndex(0);
    ASSERT_TRUE(insert->submenu());
    EXPECT_EQ(insert->submenu()->numberOfItems(), 4);
    platform::MenuItem* lineBreak = insert->submenu()->itemWithTag(2);
    ASSERT_TRUE(lineBreak);
    EXPECT_EQ(lineBreak->title(), QStringLiteral("Line Break"));
    lineBreak->performAction();
    // The line break is stored as the single character U+2028 and not as a newline.
    EXPECT_EQ(field.stringValue(), QStringLiteral("a\u2028b"));
    EXPECT_TRUE(field.findLayoutManager()->showsInvisibles());
    // Typed characters can be undone, text the panel put in cannot.
    ASSERT_TRUE(field.undoManager());
    EXPECT_TRUE(field.undoManager()->canUndo());
    // Setting the string from code also discards the undo step of the insertion before it.
    field.setStringValue(QStringLiteral("new"));
    EXPECT_FALSE(field.undoManager()->canUndo());
    // A line break in the find string finds line breaks.
    setText(QStringLiteral("one\u2028two"));
    find(QStringLiteral("\u2028"));
    ASSERT_TRUE(panel().findNext());
    // The separator follows the three letters of "one" and is one character long.
    EXPECT_EQ(textView->selectedRange(), Range(3, 1));
}

// The matches lie at 0 and 7, with "at" at 4 between them. The button's state and the command
// itself are checked separately, since the command can be called while the button is disabled.
TEST_F(FindPanelTest, ReplaceActsOnlyOnASelectionThatMatches)
{
    setText(QStringLiteral("cat at cat"));
    find(QStringLiteral("cat"));
    panel().setReplaceString(QStringLiteral("dog"));
    // "at" is no match for "cat".
    textView->setSelectedRange(Range(4, 2));
    // Refreshes the button's state by hand after the selection was changed from code.
    panel().windowDidUpdate();
    EXPECT_FALSE(panel().replaceButton()->isEnabled());
    // Action 5 is Replace. On a selection that does not match it beeps and leaves the text as it
    // was.
    panel().doFindAction(5);
    EXPECT_EQ(textView->string(), QStringLiteral("cat at cat"));
    EXPECT_EQ(beeps, 1);
    textView->setSelectedRange(Range(0, 3));
    panel().windowDidUpdate();
    EXPECT_TRUE(panel().replaceButton()->isEnabled());
    // Replace & Find: the next match is selected.
    panel().doFindAction(6);
    // One call replaces the selected "cat" and moves on; "dog" is just as long, so the next match
    // is still at 7.
    EXPECT_EQ(textView->string(), QStringLiteral("dog at cat"));
    EXPECT_EQ(textView->selectedRange(), Range(7, 3));
    // An empty replace text beeps.
    panel().setReplaceString(QString());
    // The selection is a match at this point, so the beep comes from the empty replacement alone.
    // Replace All behaves differently and takes an empty replacement as a deletion, as a case in
    // the next test shows.
    panel().replace();
    EXPECT_EQ(beeps, 2);
}

TEST_F(FindPanelTest, ReplaceAllCountsUndoesAtOnceAndReachesAnchoredComments)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        int findType;
        const char* expected;
        const char* status;
    };
    // In the second row the expression takes the words in pairs and swaps each pair, which makes
    // two replacements out of four words. In "abc" the pattern "x*" can match only empty
    // stretches, and these are neither replaced nor counted. The last row relies on the search
    // ignoring case, as SetUp leaves it.
    const Case cases[] = {
        {"cat catalogue bobcat cat", "cat", "dog", 2, "dog catalogue bobcat dog", "2 replaced"},
        {"big dog small cat", "(\\w+) (\\w+)", "$2 $1", 4, "dog big cat small", "2 replaced"},
        {"a cat, a cat", "cat", "", 0, "a , a ", "2 replaced"},
        {"abc", "x*", "-", 4, "abc", "Not found"},
        {"abc", "", "-", 4, "abc", "Not found"},
        {"Cat cat", "cat", "dog", 0, "dog dog", "2 replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setText(QString::fromUtf8(c.text));
        panel().setFindType(c.findType);
        find(QString::fromUtf8(c.find));
        panel().setReplaceString(QString::fromUtf8(c.replacement));
        panel().replaceAll();
        EXPECT_EQ(textView->string(), QString::fromUtf8(c.expected));
        EXPECT_EQ(panel().statusText(), QString::fromUtf8(c.status));
    }
    // Selection scope: an insertion point replaces nothing; several ranges are each handled, last first.
    panel().setFindType(0);
    setText(QStringLiteral("cat cat cat"));
    find(QStringLiteral("cat"));
    panel().setReplaceString(QStringLiteral("lion"));
    panel().setReplacesAllInWholeText(false);
    // The insertion point is inside the first "cat", but with the scope limited to the selection
    // the word around it is not taken.
    textView->setSelectedRange(Range(2, 0));
    beeps = 0;
    panel().replaceAll();
    EXPECT_EQ(panel().statusText(), QStringLiteral("Not found"));
    EXPECT_EQ(beeps, 1);
    // "lion" is one character longer than "cat", so replacing the first range first would move the
    // second from 8 to 9. Working from the end keeps the earlier ranges valid. The "cat" between
    // the ranges stays.
    textView->setSelectedRanges({Range(0, 3), Range(8, 3)}, platform::SelectionAffinity::Downstream, false);
    panel().replaceAll();
    EXPECT_EQ(textView->string(), QStringLiteral("lion cat lion"));
    panel().setReplacesAllInWholeText(true);

    // Comments anchored in the text are replaced and counted; one undo restores text and comments.
    delegate.color = QColor(200, 0, 0);
    // The delegate still names no margin, so the comment is reached through the text it is
    // anchored in.
    setText(QStringLiteral("the cat sat"), {{Range(4, 3), QStringLiteral("cat and catalogue")}});
    // Earlier changes are dropped from the history, so that the single undo below can only concern
    // Replace All.
    textView->undoManager()->removeAllActions();
    panel().setFindType(2);
    panel().setReplaceString(QStringLiteral("dog"));
    panel().replaceAll();
    // One match in the text and one in the comment. With whole words, "catalogue" does not count.
    EXPECT_EQ(panel().statusText(), QStringLiteral("2 replaced"));
    EXPECT_EQ(textView->string(), QStringLiteral("the dog sat"));
    ASSERT_EQ(storage.comments().size(), 1);
    EXPECT_EQ(storage.comments().first()->text().string(), QStringLiteral("dog and catalogue"));
    // The replaced word carries the delegate's colour, read at its first character.
    EXPECT_EQ(storage.attribute(platform::ForegroundColorAttributeName, 4).value<QColor>(), QColor(200, 0, 0));
    textView->undoManager()->undo();
    EXPECT_EQ(textView->string(), QStringLiteral("the cat sat"));
    ASSERT_EQ(storage.comments().size(), 1);
    EXPECT_EQ(storage.comments().first()->text().string(), QStringLiteral("cat and catalogue"));
    // A text that refuses changes: nothing, "Not found".
    textView->setEditable(false);
    panel().replaceAll();
    EXPECT_EQ(textView->string(), QStringLiteral("the cat sat"));
    EXPECT_EQ(panel().statusText(), QStringLiteral("Not found"));
    textView->setEditable(true);
}

namespace {

// A text view that refuses every change reaching past a limit, as a joined text refuses changes in a
// document that cannot be edited.
class LimitedTextView : public platform::TextView {
public:
    using platform::TextView::TextView;
    qsizetype limit = 0;
    bool shouldChangeTextInRanges(
        const QList<Range>& ranges, const std::optional<QStringList>& replacementStrings) override
    {
        // One range past the limit refuses the whole request, even if the others would fit; a
        // range that ends exactly at the limit passes. The result therefore shows whether the
        // changes were asked for one by one or together.
        for (const Range& range : ranges)
            if (range.max() > limit)
                return false;
        return platform::TextView::shouldChangeTextInRanges(ranges, replacementStrings);
    }
};

} // namespace

// Three matches, of which the view allows two. The first text is 11 long and its second "cat" ends
// at exactly 11, so it passes; the match in the second text ends beyond that and is refused
// without stopping the others.
TEST_F(FindPanelTest, AJoinedTextCountsOnlyTheChangesItAllowed)
{
    auto first = std::make_shared<JXTextStorage>(QStringLiteral("cat one cat"));
    auto second = std::make_shared<JXTextStorage>(QStringLiteral("cat two"));
    JXAggregateTextStorage joined;
    JXTextComponent one;
    one.text = first;
    JXTextComponent two;
    two.text = second;
    joined.setComponents({one, two});
    auto* view = new LimitedTextView(&window);
    window.layout()->addWidget(view);
    view->layoutManager()->replaceTextStorage(joined);
    view->limit = first->length();
    view->show();
    view->setFocus(Qt::OtherFocusReason);
    // Makes sure that the focus moved the search to the new view and away from the fixture's own.
    ASSERT_EQ(panel().textObjectToSearchIn(), view);
    find(QStringLiteral("cat"));
    panel().setReplaceString(QStringLiteral("dog"));
    panel().replaceAll();
    EXPECT_EQ(panel().statusText(), QStringLiteral("2 replaced"));
    EXPECT_EQ(first->string(), QStringLiteral("dog one dog"));
    EXPECT_EQ(second->string(), QStringLiteral("cat two"));
    // An ordinary text is asked once for all: refused, nothing changes.
    JXTextStorage plain(QStringLiteral("cat cat"));
    view->layoutManager()->replaceTextStorage(plain);
    // The first "cat" ends at 3 and would be allowed by itself, the second ends at 7. As both are
    // in one request, neither is replaced.
    view->limit = 4;
    panel().replaceAll();
    EXPECT_EQ(plain.string(), QStringLiteral("cat cat"));
    EXPECT_EQ(panel().statusText(), QStringLiteral("Not found"));
    // The window owns the view, which therefore outlives the storages local to this test; it is
    // given the fixture's storage before they go.
    view->layoutManager()->replaceTextStorage(storage);
}

TEST_F(FindPanelTest, ShowingThePanelAnnouncesItOnceAndTakesThePasteboardString)
{
    int shown = 0;
    // The callback counts through a reference, so the token is declared after the counter and is
    // destroyed before it.
    const platform::ObserverToken observing = platform::observe(
        JXFindPanelWasOrderedFrontNotification, &panel(), [&](const platform::Notification&) { ++shown; });
    platform::FindPasteboard::generalPasteboard().setString(QStringLiteral("from elsewhere"));
    // The field takes over the pasteboard's string as soon as it changes, before the panel is
    // shown.
    EXPECT_EQ(panel().findTextField()->stringValue(), QStringLiteral("from elsewhere"));
    panel().doFindAction(1);
    EXPECT_TRUE(panel().findPanel()->isVisible());
    // All 14 characters of the pasteboard string are selected.
    EXPECT_EQ(panel().findTextField()->selectedRange(), Range(0, 14));
    EXPECT_EQ(shown, 1);
    // The window searched stays the one that was key before the panel.
    QApplication::setActiveWindow(panel().findPanel());
    EXPECT_EQ(panel().keyWindow(), &window);
    // Showing a panel that is already visible is not announced again.
    panel().doFindAction(1);
    EXPECT_EQ(shown, 1);
    if (!qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR"))
        panel().findPanel()->grab().save(
            qEnvironmentVariable("PLM_SCREENSHOT_DIR") + QStringLiteral("/find-panel.png"));
    // Use Selection for Find takes the text's selection, also onto the pasteboard.
    setText(QStringLiteral("pick this word"));
    // The panel was made active above, so the window and its text have to get the focus back
    // before their selection can be used.
    QApplication::setActiveWindow(&window);
    textView->setFocus(Qt::OtherFocusReason);
    textView->setSelectedRange(Range(5, 4));
    EXPECT_TRUE(JXFindPanel::canUseSelectionForFindString());
    panel().doFindAction(7);
    EXPECT_EQ(panel().findString(), QStringLiteral("this"));
    EXPECT_EQ(platform::FindPasteboard::generalPasteboard().string(), QStringLiteral("this"));
    // A bare insertion point offers nothing to search for.
    textView->setSelectedRange(Range(5, 0));
    EXPECT_FALSE(JXFindPanel::canUseSelectionForFindString());
}

TEST_F(FindPanelTest, ReplaceEnablesAsSoonAsNextSelectsAMatchAndEscapeClosesThePanel)
{
    setText(QStringLiteral("alpha cat beta"));
    panel().orderFrontFindPanel();
    // This local hides the fixture's member of the same name: from here on, window means the
    // panel's window and not the one with the text.
    QWidget* window = panel().findPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Finds a button by its visible title and returns null if none has it, which the assertion
    // below catches before a click is sent.
    const auto button = [window](const QString& title) -> QPushButton* {
        for (QPushButton* candidate : window->findChildren<QPushButton*>()) {
            if (candidate->text() == title)
                return candidate;
        }
        return nullptr;
    };
    QPushButton* next = button(QStringLiteral("Next"));
    QPushButton* replace = button(QStringLiteral("Replace"));
    ASSERT_TRUE(next && replace);
    find(QStringLiteral("cat"));
    panel().setReplaceString(QStringLiteral("dog"));
    // The text's window is the one searched, as when the user comes from it.
    window->activateWindow();
    // Lets the activation take effect before the click, so that the panel is the active window
    // when Next is pressed.
    QApplication::processEvents();
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(textView->selectedRange(), Range(6, 3));
    // No event after the click is needed: the first click on Replace replaces.
    EXPECT_TRUE(replace->isEnabled());
    QTest::mouseClick(replace, Qt::LeftButton);
    EXPECT_EQ(textView->string(), QStringLiteral("alpha dog beta"));
    // The selection no longer holds a match after the replacement, so the button is disabled again
    // at once.
    EXPECT_FALSE(replace->isEnabled());

    // Escape, from the find field, closes the panel.
    ASSERT_TRUE(window->isVisible());
    panel().findTextField()->setFocus();
    // The key is sent to the field and not to the panel's window, so this covers the way from the
    // field to closing the panel.
    QTest::keyClick(panel().findTextField(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}
