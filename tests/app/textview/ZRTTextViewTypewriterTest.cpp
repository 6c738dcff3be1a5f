// Typewriter scrolling (the typing line kept at its height of a scroll view of known size, the padding below
// the text) and text focus (the range the layout manager keeps at full strength).
#include "app/textview/PLMTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextKeyCommandIds.h"

#include "support/RangePrinting.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using platform::Range;

namespace zrttypewritertest {

// The expected positions are computed from these two numbers, so the visible area and the lines
// must really have these heights.
constexpr int VisibleHeight = 400;
constexpr double LineHeight = 20;

// Lines exactly 20 points high whatever font draws them.
platform::Attributes fixedLineAttributes()
{
    platform::ParagraphStyle style;
    // An equal minimum and maximum pins the height, so a distance in the text is simply a number
    // of lines times 20.
    style.setMinimumLineHeight(LineHeight);
    style.setMaximumLineHeight(LineHeight);
    return {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)},
        {platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), 10)}};
}

QString numberedLines(int count)
{
    QStringList lines;
    for (int line = 0; line < count; ++line)
        lines.append(QStringLiteral("line %1").arg(line));
    // The last line has no break after it, so 60 lines hold 59 breaks and no empty line follows
    // them.
    return lines.join(u'\n');
}

// An editor's text system in a scroll view whose visible area is 400 points high.
struct Editor {
    std::shared_ptr<JXTextStorage> storage = std::make_shared<JXTextStorage>();
    std::shared_ptr<JXLayoutManager> manager = std::make_shared<JXLayoutManager>();
    std::shared_ptr<platform::TextContainer> container = std::make_shared<platform::TextContainer>(QSizeF(300, 1e7));
    platform::ScrollView scrollView;
    PLMTextView* view = nullptr;

    explicit Editor(const QString& text, QSizeF containerSize = QSizeF(300, 1e7))
    {
        // The container member is built before this body runs, so a size passed by the test is
        // applied here, before any layout.
        container->setSize(containerSize);
        // The container takes its width from the view, so a test that wants narrower lines must
        // resize the view as well as pass a narrower container.
        container->setWidthTracksTextView(true);
        storage->addLayoutManager(manager);
        manager->addTextContainer(container);
        storage->setAttributedString(platform::AttributedString(text, fixedLineAttributes()));
        // A frame or a horizontal scroller would take points from the 400 and shift every expected
        // position.
        scrollView.setFrameShape(QFrame::NoFrame);
        scrollView.setHasHorizontalScroller(false);
        scrollView.setAutohidesScrollers(false);
        scrollView.resize(400, VisibleHeight);
        view = new PLMTextView(container);
        view->setVerticallyResizable(true);
        // Typed characters need the same paragraph style, or the lines they stand on could lose
        // the fixed height.
        view->setTypingAttributes(fixedLineAttributes());
        scrollView.setDocumentView(view);
        view->resize(300, 100);
        scrollView.show();
        // The view starts 100 points high and grows here to the height of its text; the events are
        // then processed so that showing and sizing are done before a test measures.
        view->sizeToFit();
        QApplication::processEvents();
    }
    // The manager is detached while the scroll view and the text view still exist, since members
    // are destroyed after this body.
    ~Editor() { storage->removeLayoutManager(manager.get()); }

    double visibleTop() const { return view->visibleRectInViewCoordinates().top(); }
    // The bottom of the caret's line measured from the top of the visible area.
    double caretLineBottomInVisibleArea() const
    {
        const QRectF line = view->selectedLineRect();
        return line.bottom() - visibleTop();
    }
    // Scrolling through the content view counts as the program's own scroll and keeps the text
    // focus; moving the scroll bar counts as scrolling by hand and drops it.
    void scrollTo(double y) { scrollView.contentView()->scrollToPoint(QPointF(0, y)); }
    void type(int key)
    {
        // The event loop runs once after the key, so work the keystroke leaves for later is done
        // before the caller measures. A test that wants to see pending redraws must send the key
        // itself.
        QTest::keyClick(view, Qt::Key(key));
        QApplication::processEvents();
    }
    qsizetype endOfLine(int line) const
    {
        const QString text = storage->string();
        qsizetype index = 0;
        for (int l = 0; l < line; ++l)
            index = text.indexOf(u'\n', index) + 1;
        const qsizetype end = text.indexOf(u'\n', index);
        return end < 0 ? text.size() : end;
    }
};

} // namespace zrttypewritertest

using zrttypewritertest::Editor;
using zrttypewritertest::LineHeight;
using zrttypewritertest::VisibleHeight;

// Covers each position setting with the fraction of the visible height at which the bottom of the
// typing line must stand.
TEST(ZRTTextViewTypewriter, TypingAtTheEndKeepsTheLineAtItsPositionAndPadsTheViewBelowTheText)
{
    struct Case {
        quint64 position;
        double fraction;
    };
    for (const Case& c : {Case {0, 0.25}, Case {1, 1.0 / 3}, Case {2, 0.5}, Case {3, 2.0 / 3}, Case {4, 0.75}}) {
        SCOPED_TRACE(c.position);
        Editor editor(zrttypewritertest::numberedLines(60));
        ASSERT_EQ(editor.scrollView.contentSize().height(), VisibleHeight);
        editor.view->setTypewriterScrollingPosition(c.position);
        editor.view->setUsesTypewriterScrolling(true);
        // The x goes onto the last line, so the text keeps its 60 lines and the expected height
        // needs no correction.
        editor.view->setSelectedRange(Range(editor.storage->length(), 0));
        editor.type(Qt::Key_X);

        // Positions are rounded to whole points: a third of 400 gives 133 and two thirds give 267.
        EXPECT_DOUBLE_EQ(editor.caretLineBottomInVisibleArea(), std::round(c.fraction * VisibleHeight));
        // The text is 60 lines of 20 points; below it the padding lets the last line reach its place.
        const double textBottom = editor.view->textContainerOrigin().y() + 60 * LineHeight;
        // For position 0 the padding is 300. Scrolled to its end, the view then shows the last 100
        // points of text above that padding, which puts the last line's bottom at 100.
        EXPECT_EQ(editor.view->height(), textBottom + std::round((1 - c.fraction) * VisibleHeight));
    }
}

TEST(ZRTTextViewTypewriter, AShortTextFillsTheVisibleAreaAndPagesOnlyStoreTheSetting)
{
    Editor editor(QStringLiteral("one\ntwo"));
    const int fitted = editor.view->height();
    ASSERT_LT(fitted, VisibleHeight);
    editor.view->setUsesTypewriterScrolling(true);
    // Two lines of 20 and half a screen of padding come to about 240, less than the visible area,
    // so the visible height decides.
    EXPECT_EQ(editor.view->height(), VisibleHeight);
    editor.view->setUsesTypewriterScrolling(false);
    EXPECT_EQ(editor.view->height(), fitted);

    // A page stores the setting and returns it, but neither its size nor its scroll position
    // reacts: it keeps the fitted height and typing leaves it at the top.
    editor.view->setIsPage(true);
    editor.view->setUsesTypewriterScrolling(true);
    EXPECT_TRUE(editor.view->usesTypewriterScrolling());
    editor.view->sizeToFit();
    EXPECT_EQ(editor.view->height(), fitted);
    editor.view->setSelectedRange(Range(editor.storage->length(), 0));
    editor.type(Qt::Key_X);
    EXPECT_EQ(editor.visibleTop(), 0);
}

TEST(ZRTTextViewTypewriter, AnEditAwayFromTheLineFollowsTheLineAndOneInTheBandSnapsBack)
{
    Editor editor(zrttypewritertest::numberedLines(60));
    editor.view->setUsesTypewriterScrolling(true); // position 2: the line's bottom at 200
    ASSERT_TRUE(editor.view->typewriterScrollingScrollsInPlaceUponEditRangeChanges());
    // Moving the selection does not scroll by itself; the explicit centring brings the line's
    // bottom to 200, the reference for the steps below.
    editor.view->setSelectedRange(Range(editor.endOfLine(30), 0));
    editor.view->centerSelectionInVisibleArea();
    ASSERT_DOUBLE_EQ(editor.caretLineBottomInVisibleArea(), 200);

    // Five lines higher, far from the typewriter line: a new paragraph moves the caret line down one line,
    // and the text scrolls by just that much.
    editor.view->setSelectedRange(Range(editor.endOfLine(25), 0));
    const double before = editor.visibleTop();
    ASSERT_DOUBLE_EQ(editor.caretLineBottomInVisibleArea(), 100);
    editor.type(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(editor.visibleTop(), before + LineHeight);
    EXPECT_DOUBLE_EQ(editor.caretLineBottomInVisibleArea(), 100);
    // Typing that leaves the line where it is scrolls nothing.
    editor.type(Qt::Key_A);
    EXPECT_DOUBLE_EQ(editor.visibleTop(), before + LineHeight);

    // A line 13 points below the typewriter line overlaps the 30-point band: typing snaps it back exactly.
    editor.scrollTo(editor.visibleTop() + 7);
    // The scroll by 7 moves the caret line's bottom from 100 to 93, and the other bottoms lie at
    // steps of 20 from it, so one stands at 93 + 6 * 20 = 213.
    qsizetype inBand = -1;
    // The return typed above made a 61st line. The loop ends as soon as the line is found, which
    // leaves the caret on it for the next keystroke.
    for (int line = 0; line < 61 && inBand < 0; ++line) {
        editor.view->setSelectedRange(Range(editor.endOfLine(line), 0));
        if (editor.caretLineBottomInVisibleArea() == 213)
            inBand = editor.endOfLine(line);
    }
    ASSERT_GE(inBand, 0);
    editor.type(Qt::Key_B);
    EXPECT_DOUBLE_EQ(editor.caretLineBottomInVisibleArea(), 200);

    // With the always-jump preference every edit snaps.
    editor.view->setTypewriterScrollingScrollsInPlaceUponEditRangeChanges(false);
    editor.view->setSelectedRange(Range(editor.endOfLine(35), 0));
    editor.type(Qt::Key_C);
    EXPECT_DOUBLE_EQ(editor.caretLineBottomInVisibleArea(), 200);

    // Without typewriter scrolling the jump centres the line.
    editor.view->setUsesTypewriterScrolling(false);
    editor.view->setSelectedRange(Range(editor.endOfLine(20), 0));
    editor.view->centerSelectionInVisibleArea();
    // Here the middle of the line goes to the middle of the area, so its bottom is at 200 + 10 =
    // 210; with typewriter scrolling it is the bottom that goes to 200.
    EXPECT_DOUBLE_EQ(editor.caretLineBottomInVisibleArea(), VisibleHeight / 2 + LineHeight / 2);
    editor.view->setUsesTypewriterScrolling(true);

    // A caret at the very start scrolls to the origin.
    editor.view->setSelectedRange(Range(0, 0));
    editor.view->centerSelectionInVisibleArea();
    EXPECT_DOUBLE_EQ(editor.visibleTop(), 0);
}

TEST(ZRTTextViewTypewriter, TheToggleJumpsAndTellsItsObservers)
{
    Editor editor(zrttypewritertest::numberedLines(60));
    int posted = 0;
    auto token = platform::observe(JXTextViewDidToggleTypewriterScrollingNotification, editor.view,
        [&](const platform::Notification&) { ++posted; });
    editor.view->setSelectedRange(Range(editor.endOfLine(40), 0));
    editor.view->toggleTypewriterScrolling();
    EXPECT_TRUE(editor.view->usesTypewriterScrolling());
    EXPECT_DOUBLE_EQ(editor.caretLineBottomInVisibleArea(), 200);
    EXPECT_EQ(posted, 1);
    // Withdrawing the permission turns the running mode off without a toggle notice, and a later
    // toggle then neither turns it on nor posts: the count stays at 1.
    editor.view->setAllowsTypewriterScrolling(false);
    EXPECT_FALSE(editor.view->usesTypewriterScrolling());
    editor.view->toggleTypewriterScrolling();
    EXPECT_FALSE(editor.view->usesTypewriterScrolling());
    EXPECT_EQ(posted, 1);
}

TEST(ZRTTextViewTextFocus, TheFocusRangeFollowsTheSelectionByMode)
{
    const QString text = QStringLiteral("First one. Second sentence here. Third.\n\nLast paragraph");
    Editor editor(text);
    PLMTextView& view = *editor.view;
    struct Case {
        // Mode 1 focuses lines, 2 sentences, 3 paragraphs, and 0 turns focus off.
        qint64 mode;
        Range selection;
        Range focus;
    };
    // Offsets in the text: the second sentence is 11 to 31, the first paragraph's break is at 39,
    // the empty paragraph is the single break at 40, and the last paragraph runs from 41 to 54. A
    // selection from 5 to 14 touches two sentences, so the focus runs from 0 to 31, with the space
    // between them.
    const Case cases[] = {
        {3, Range(12, 0), Range(0, 40)}, // the paragraph, its break included
        {3, Range(45, 3), Range(41, 14)}, {3, Range(40, 0), Range(0, 40)}, // an empty paragraph focuses the one before
        {2, Range(15, 0), Range(11, 21)}, // "Second sentence here."
        {2, Range(5, 10), Range(0, 32)}, // a selection takes every sentence it touches
        {1, Range(45, 0), Range(41, 14)}, // a short line is the whole paragraph
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        view.setTextFocusMode(c.mode);
        view.setSelectedRange(c.selection);
        EXPECT_EQ(editor.manager->focusCharacterRange(), c.focus);
    }

    // Typing moves the mark with the text; moving on leaves it only on the new focus.
    view.setTextFocusMode(3);
    // Two characters typed in the first paragraph push the last one from 41 to 43, which is where
    // the next focus must start.
    view.setSelectedRange(Range(12, 0));
    editor.type(Qt::Key_A);
    editor.type(Qt::Key_B);
    view.setSelectedRange(Range(50, 0));
    EXPECT_EQ(editor.manager->focusCharacterRange(), Range(43, 14));
    // Each character is checked, not just the focus range, so that a mark left behind on the old
    // paragraph would show.
    for (qsizetype index = 0; index < editor.storage->length(); ++index) {
        const bool marked
            = editor.manager->temporaryAttributesAtCharacterIndex(index, nullptr).contains(JXTempFocusAttribute);
        EXPECT_EQ(marked, index >= 43) << index;
    }

    view.setTextFocusMode(0);
    // With focus off the range is "not found" rather than empty.
    EXPECT_TRUE(editor.manager->focusCharacterRange().isNotFound());
}

TEST(ZRTTextViewTextFocus, ACaretAtAWrappedLinesEndFocusesTheLineItEnds)
{
    // The words form one paragraph, so every line break in it comes from wrapping at the 200-point
    // width.
    QStringList words;
    for (int w = 0; w < 60; ++w)
        words.append(QStringLiteral("word%1").arg(w));
    Editor editor(words.join(u' '), QSizeF(200, 1e7));
    // The container's width follows the view, so the view must be as narrow as the container.
    editor.view->resize(200, 100);
    QList<Range> lines;
    editor.manager->enumerateLineFragmentsForGlyphRange(
        Range(0, editor.storage->length()), [&](QRectF, QRectF, platform::TextContainer&, Range glyphs, bool&) {
            lines.append(editor.manager->characterRangeForGlyphRange(glyphs));
        });
    ASSERT_GE(lines.size(), 3);
    editor.view->setTextFocusMode(1);
    const Range second = lines.at(1);
    // The index after the second line's last character is also the index of the third line's first
    // one. The focus must choose the line that ends there.
    editor.view->setSelectedRange(Range(second.location + second.length, 0));
    EXPECT_EQ(editor.manager->focusCharacterRange(), second);
    editor.view->setSelectedRange(Range(second.location + 1, 0));
    EXPECT_EQ(editor.manager->focusCharacterRange(), second);
    // The first line starts at 0, so this selection runs from 2 to one character past the start of
    // the third line. It touches three lines, and the union covers the middle one too.
    editor.view->setSelectedRange(Range(lines.at(0).location + 2, lines.at(2).location - 1));
    EXPECT_EQ(editor.manager->focusCharacterRange(), platform::unionRange(lines.at(0), lines.at(2)));
}

TEST(ZRTTextViewTextFocus, ChoosingTheCurrentModeTurnsFocusOffAndTheToggleBringsItBack)
{
    // The defaults outlive a single test, so a mode remembered earlier is removed; otherwise the
    // first toggle would bring back that mode instead of paragraphs.
    platform::UserDefaults::standard().removeObject(ZRTDefaultTextFocusModeKey);
    Editor editor(QStringLiteral("One. Two.\nThree."));
    PLMTextView& view = *editor.view;
    int posted = 0;
    auto token = platform::observe(
        JXTextViewDidChangeTextFocusModeNotification, &view, [&](const platform::Notification&) { ++posted; });

    // Nothing chosen yet: the toggle turns on paragraphs.
    view.toggleCurrentTextFocusMode();
    EXPECT_EQ(view.textFocusMode(), 3);
    view.toggleCurrentTextFocusMode();
    EXPECT_EQ(view.textFocusMode(), 0);

    view.changeTextFocusMode(2);
    EXPECT_EQ(view.textFocusMode(), 2);
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey(ZRTDefaultTextFocusModeKey), 2);
    // Choosing the active mode again turns focus off but does not forget the choice: the toggle
    // that follows brings back 2, not the paragraph fallback.
    view.changeTextFocusMode(2);
    EXPECT_EQ(view.textFocusMode(), 0);
    EXPECT_TRUE(editor.manager->focusCharacterRange().isNotFound());
    view.toggleCurrentTextFocusMode();
    EXPECT_EQ(view.textFocusMode(), 2);
    // One notice for each change of mode: paragraphs on, off, sentences on, off, and sentences on
    // again.
    EXPECT_EQ(posted, 5);

    // Without permission the mode reads 0, and the toggle cannot bring the remembered one back.
    view.setAllowsTextFocus(false);
    EXPECT_EQ(view.textFocusMode(), 0);
    view.toggleCurrentTextFocusMode();
    EXPECT_EQ(view.textFocusMode(), 0);
}

TEST(ZRTTextViewTextFocus, ScrollingByHandDropsTheFadingUntilTheSelectionMoves)
{
    Editor editor(zrttypewritertest::numberedLines(80));
    editor.view->setTextFocusMode(3);
    editor.view->setSelectedRange(Range(3, 0));
    ASSERT_EQ(editor.manager->focusCharacterRange(), Range(0, 7));
    // The program's own scrolls keep it.
    editor.scrollTo(100);
    EXPECT_EQ(editor.manager->focusCharacterRange(), Range(0, 7));
    editor.scrollView.verticalScrollBar()->setValue(300);
    EXPECT_TRUE(editor.manager->focusCharacterRange().isNotFound());
    editor.view->setSelectedRange(Range(9, 0));
    EXPECT_EQ(editor.manager->focusCharacterRange(), Range(7, 7));
    // A scroll command from the keyboard counts as scrolling by hand, as the scroll bar does.
    editor.view->doCommand(platform::keycommand::scrollToEndOfDocument);
    EXPECT_TRUE(editor.manager->focusCharacterRange().isNotFound());
}

// The focused sentence follows the typing: a keystroke inside it redraws what the keystroke itself redraws,
// not the whole sentence and the text round it.
TEST(ZRTTextViewTextFocus, TypingInsideTheFocusRedrawsNoMoreThanWithoutFocus)
{
    // Ninety words make a sentence that wraps over many lines, so redrawing all of it would give a
    // clearly larger region than one keystroke needs.
    QStringList words;
    for (int w = 0; w < 90; ++w)
        words.append(QStringLiteral("word%1").arg(w));
    const QString text = QStringLiteral("Short one. ") + words.join(u' ') + QStringLiteral(". Last one.\n")
        + zrttypewritertest::numberedLines(10);
    // Each call builds a new editor, so both modes start from the same text, layout and scroll
    // position.
    const auto redrawnByKeystroke = [&](qint64 mode) {
        Editor editor(text);
        editor.view->setTextFocusMode(mode);
        const qsizetype inside = text.indexOf(QStringLiteral("word40"));
        editor.view->setSelectedRange(Range(inside, 0));
        // Pending drawing is finished first; the region returned below then comes from the
        // keystroke alone.
        QApplication::processEvents();
        EXPECT_TRUE(editor.view->needsDisplayRegion().isEmpty());
        // The key is sent without processing events afterwards, since painting would empty the
        // region before it can be read.
        QTest::keyClick(editor.view, Qt::Key_X);
        return editor.view->needsDisplayRegion();
    };
    const QRegion withoutFocus = redrawnByKeystroke(0);
    // Two empty regions would compare equal and prove nothing.
    ASSERT_FALSE(withoutFocus.isEmpty());
    EXPECT_EQ(redrawnByKeystroke(2).boundingRect(), withoutFocus.boundingRect());
}
