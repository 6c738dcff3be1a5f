/*
 * Drives a TextView with synthetic Qt key, mouse, input method, drop and paint events, then checks
 * the text, selection, attributes, undo steps and redrawn regions that result. ViewFixture
 * supplies a shown view with fixed metrics and turns container positions into view positions for
 * mouse events; a few tests build their own widgets where several views, a parent window or a
 * scroll area matter. The delegates and the paint recorder only observe what the view asks or
 * paints, except where a delegate is told to refuse or to take a command. Running the event loop
 * between steps matters throughout: it separates undo groups and lets waiting paints happen, so
 * tests that inspect a waiting region read it before the loop runs. The clipboard and the shared
 * spell checker outlive a single test, so tests set up the state they need.
 */
#include "TextLayoutSupport.h"

#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextKeyCommandIds.h"
#include "platform/text/TextView.h"
#include "support/ExternalTool.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace textlayouttest;
using platform::AttributedString;
using platform::Attributes;
using platform::Range;
using platform::TextView;
namespace command = platform::command;

namespace {

// A view of its own text system, 300 points wide, DejaVu Sans 12.
struct ViewFixture {
    // Owned here, so the view goes away with the fixture. A delegate declared after the fixture
    // dies before the view does and has to be detached first.
    std::unique_ptr<TextView> view = std::make_unique<TextView>();

    explicit ViewFixture(const QString& text = QString(), int width = 300)
    {
        view->resize(width, 400);
        // Qt sends paint events only to visible widgets. Tests that wait for needsDisplayRegion()
        // to become empty depend on the view being shown.
        view->show();
        // With background layout off, running the event loop does not lay out further text by
        // itself. The test that measures how far a paint has laid out the text needs this to get a
        // meaningful index.
        view->layoutManager()->setBackgroundLayoutEnabled(false);
        // Without padding, text starts at the container's left edge and lines can use its full
        // width, so wrapping and glyph positions depend on the width and the font alone.
        view->textContainer()->setLineFragmentPadding(0);
        // Typed text gets the same attributes as the initial text, also when the fixture starts
        // empty and there is no character to take them from.
        view->setTypingAttributes(textAttributes());
        view->setAttributedString(AttributedString(text, textAttributes()));
    }
    QString text() const { return view->string(); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The press carries no text, so it can act only through its key code and modifiers, as a
        // key binding. type() does the reverse.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view.get(), &press);
        // Each key press is an event of its own, as the undo manager groups changes by event.
        QCoreApplication::processEvents();
    }
    // Types like a user: one event per character, with the event loop running in between.
    void type(const QString& text)
    {
        // Goes by QChar, so a character outside the basic multilingual plane would arrive as two
        // events, one for each surrogate.
        for (QChar c : text) {
            // Key code 0 matches no binding, so the character can only get in through the event's
            // text.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(view.get(), &press);
            QCoreApplication::processEvents();
        }
    }
    // Takes the point in container coordinates, as glyphPoint() returns it. The event loop is not
    // run here, so a press, its moves and its release follow each other directly.
    void mouse(QEvent::Type type, QPointF containerPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The view converts rectangles, so the point travels as a rectangle of no size whose
        // corner is read back.
        const QPointF point = view->viewRectFromContainerRect(QRectF(containerPoint, QSizeF(0, 0))).topLeft();
        // The button argument names what caused the event, the next one what is still held. After
        // a release nothing is held, while a move needs the left button there to count as a drag.
        QMouseEvent event(type, point, view->mapToGlobal(point), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
        QApplication::sendEvent(view.get(), &event);
    }
    // The middle of the glyph at the index, in container coordinates.
    QPointF glyphPoint(qsizetype index, double fraction = 0.5)
    {
        // The fraction runs from the glyph's left edge at 0 to its right edge at 1. A click at 0.2
        // is nearest to the boundary before the character, so glyph 7 gives index 7; at 0.9 it is
        // nearest to the boundary after it, index 8. These figures hold for left-to-right text.
        const QList<QRectF> rects
            = view->layoutManager()->rectsForCharacterRange(Range(index, 1), Range::notFound(), *view->textContainer());
        // Needs an index that yields at least one rectangle, as first() on an empty list is not
        // allowed.
        const QRectF rect = rects.first();
        return QPointF(rect.left() + rect.width() * fraction, rect.center().y());
    }
};

// Records the delegate calls in order.
class LoggingDelegate : public platform::TextViewDelegate {
public:
    // Tests clear this after their own setup, since setting the selection already adds an entry.
    QStringList log;
    // While true, each proposed change is answered with false; it is still logged.
    bool refuse = false;
    // Writes the ranges joined by commas and the strings joined by bars. Typing "!" at 3 gives:
    // should {3, 0} "!". A missing list of strings is written as nil, which keeps an attribute
    // change apart from a replacement by an empty string, written as "".
    std::optional<bool> textViewShouldChangeTextInRanges(
        TextView& view, const QList<Range>& ranges, const std::optional<QStringList>& strings) override
    {
        QStringList parts;
        for (const Range& range : ranges)
            parts.append(range.toString());
        log.append(QStringLiteral("should %1 %2")
                       .arg(parts.join(u','), strings ? u'"' + strings->join(u'|') + u'"' : QStringLiteral("nil")));
        return !refuse;
    }
    // Logs the text as it is during the call, which shows that the change has already been made by
    // then.
    void textDidChange(TextView& view) override { log.append(QStringLiteral("did change \"%1\"").arg(view.string())); }
    void textViewDidChangeSelection(TextView& view, const QList<Range>& old) override
    {
        // Takes the first of the old ranges and asks the view for the new one, so an entry
        // describes a single range even when several are selected.
        log.append(QStringLiteral("selection %1 -> %2").arg(old.first().toString(), view.selectedRange().toString()));
    }
};

} // namespace

// Caret moves and deletions from the key bindings: for each case the selection before, the keys and the
// text and selection after.
TEST(TextViewTest, KeyBindingsMoveAndDelete)
{
    // Three paragraphs: one too long for a 300 point line, one short, and one right-to-left.
    // Together they cover wrapping, paragraph ends and keys whose visual direction runs against
    // the character order.
    const QString text
        = QStringLiteral("Hello world, second word of a line that wraps in the view\nNext paragraph here\nשלום עולם");
    // The keys are sent in order to one view, so a case can check what a second press makes of the
    // first one's result, such as shrinking a selection that was just extended.
    struct Case {
        const char* name;
        Range before;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        QString after; // empty: the text unchanged
        Range selection;
    };
    const auto none = Qt::NoModifier;
    const auto shift = Qt::ShiftModifier;
    const auto control = Qt::ControlModifier;
    // Start of the second paragraph. The index before it is the newline, so a caret at next - 1
    // stands at the end of the first paragraph, and moving right once from there reaches next.
    const qsizetype next = text.indexOf(QStringLiteral("Next"));
    // Start of the right-to-left paragraph. Right moves the caret visually, which lowers the index
    // here: from hebrew + 2 it goes to hebrew + 1, and Left goes to hebrew + 3.
    const qsizetype hebrew = text.indexOf(QStringLiteral("שלום"));
    // In the first paragraph "Hello" covers 0 to 5, "world" 6 to 11, the comma and space 11 to 13
    // and "second" 13 to 19. So a word move right from 11 passes the punctuation and stops at 19,
    // and a word move left from 10 stops at 6. A word deletion removes what the matching move
    // passes over: backward from 11 it takes 6 to 11.
    const std::vector<Case> cases = {
        {"right", Range(0, 0), {{Qt::Key_Right, none}}, {}, Range(1, 0)},
        {"left at the start stays", Range(0, 0), {{Qt::Key_Left, none}}, {}, Range(0, 0)},
        {"right over a paragraph end", Range(next - 1, 0), {{Qt::Key_Right, none}}, {}, Range(next, 0)},
        {"right in a right-to-left paragraph goes back", Range(hebrew + 2, 0), {{Qt::Key_Right, none}}, {},
            Range(hebrew + 1, 0)},
        {"left in a right-to-left paragraph goes on", Range(hebrew + 2, 0), {{Qt::Key_Left, none}}, {},
            Range(hebrew + 3, 0)},
        {"left collapses a selection to its start", Range(2, 5), {{Qt::Key_Left, none}}, {}, Range(2, 0)},
        {"right collapses a selection to its end", Range(2, 5), {{Qt::Key_Right, none}}, {}, Range(7, 0)},
        {"shift right extends", Range(2, 0), {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}}, {}, Range(2, 2)},
        {"shift left after shift right shrinks", Range(2, 0),
            {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Left, shift}}, {}, Range(2, 1)},
        {"shift left extends backwards", Range(5, 0), {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}}, {}, Range(3, 2)},
        {"word right to the end of the word", Range(0, 0), {{Qt::Key_Right, control}}, {}, Range(5, 0)},
        {"word right skips punctuation to the next word's end", Range(11, 0), {{Qt::Key_Right, control}}, {},
            Range(19, 0)},
        {"word left to the start of the word", Range(10, 0), {{Qt::Key_Left, control}}, {}, Range(6, 0)},
        {"shift word right", Range(0, 0), {{Qt::Key_Right, control | shift}}, {}, Range(0, 5)},
        {"document start and end", Range(7, 0), {{Qt::Key_End, control}}, {}, Range(text.size(), 0)},
        {"shift document start", Range(7, 0), {{Qt::Key_Home, control | shift}}, {}, Range(0, 7)},
        {"home of a paragraph's first line", Range(next + 6, 0), {{Qt::Key_Home, none}}, {}, Range(next, 0)},
        {"end of a paragraph's last line", Range(next + 2, 0), {{Qt::Key_End, none}}, {}, Range(hebrew - 1, 0)},
        {"up from the first line goes to the start", Range(3, 0), {{Qt::Key_Up, none}}, {}, Range(0, 0)},
        {"down from the last line goes to the end", Range(hebrew + 1, 0), {{Qt::Key_Down, none}}, {},
            Range(text.size(), 0)},
        {"down then up returns", Range(3, 0), {{Qt::Key_Down, none}, {Qt::Key_Up, none}}, {}, Range(3, 0)},
        {"paragraph forward, twice", Range(3, 0), {{Qt::Key_Down, control}, {Qt::Key_Down, control}}, {},
            Range(hebrew - 1, 0)},
        {"paragraph backward, twice", Range(next + 3, 0), {{Qt::Key_Up, control}, {Qt::Key_Up, control}}, {},
            Range(0, 0)},
        {"backspace", Range(5, 0), {{Qt::Key_Backspace, none}}, text.left(4) + text.mid(5), Range(4, 0)},
        {"backspace deletes the selection", Range(0, 6), {{Qt::Key_Backspace, none}}, text.mid(6), Range(0, 0)},
        {"backspace joins paragraphs", Range(next, 0), {{Qt::Key_Backspace, none}},
            text.left(next - 1) + text.mid(next), Range(next - 1, 0)},
        {"backspace at the start does nothing", Range(0, 0), {{Qt::Key_Backspace, none}}, {}, Range(0, 0)},
        {"delete forward", Range(0, 0), {{Qt::Key_Delete, none}}, text.mid(1), Range(0, 0)},
        {"delete forward at the end does nothing", Range(text.size(), 0), {{Qt::Key_Delete, none}}, {},
            Range(text.size(), 0)},
        {"word backward", Range(11, 0), {{Qt::Key_Backspace, control}}, text.left(6) + text.mid(11), Range(6, 0)},
        {"word forward", Range(0, 0), {{Qt::Key_Delete, control}}, text.mid(5), Range(0, 0)},
        {"return", Range(5, 0), {{Qt::Key_Return, none}}, text.left(5) + u'\n' + text.mid(5), Range(6, 0)},
        {"shift return breaks the line", Range(5, 0), {{Qt::Key_Return, shift}},
            text.left(5) + QChar(0x2028) + text.mid(5), Range(6, 0)},
        {"tab", Range(5, 0), {{Qt::Key_Tab, none}}, text.left(5) + u'\t' + text.mid(5), Range(6, 0)},
        {"select all", Range(3, 0), {{Qt::Key_A, control}}, {}, Range(0, text.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each case, so neither the text, the selection nor the undo history of one
        // case reaches the next.
        ViewFixture f(text);
        f.view->setSelectedRange(c.before);
        for (const auto& [key, modifiers] : c.keys)
            f.key(key, modifiers);
        // An empty expectation stands for the unchanged text, so this table cannot express a case
        // that deletes everything.
        EXPECT_EQ(f.text(), c.after.isEmpty() ? text : c.after);
        EXPECT_EQ(f.view->selectedRange(), c.selection);
    }
}

// Keys reach the delegate as key command ids before the view runs them; the delegate may take one. A
// read-only view passes on the keys that would edit, so they never become commands.
TEST(TextViewTest, KeysBecomeKeyCommandsThatTheDelegateSeesFirst)
{
    namespace k = platform::keycommand;
    // Notes the commands in the order the view offers them. One command can be chosen as taken;
    // for the rest it has no opinion and the view carries on.
    struct Recorder : platform::TextViewDelegate {
        QList<platform::CommandId> seen;
        platform::CommandId taken;
        std::optional<bool> textViewDoCommand(TextView&, const platform::CommandId& command) override
        {
            seen.append(command);
            // True means the delegate has handled the command, so the view must not run it. An
            // empty optional leaves it to the view.
            return command == taken ? std::optional<bool>(true) : std::nullopt;
        }
    } recorder;
    // Return is to be taken, so it has to show up in the list of seen commands without changing
    // the text.
    recorder.taken = k::insertNewline;
    ViewFixture f(QStringLiteral("one two"));
    f.view->setDelegate(&recorder);
    f.view->setSelectedRange(Range(3, 0));
    f.key(Qt::Key_Right);
    f.key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    f.key(Qt::Key_PageDown);
    f.key(Qt::Key_Return);
    f.key(Qt::Key_Escape);
    // Return and Escape appear too: the view asks the delegate before it runs a command, so taking
    // one does not hide it from the list.
    EXPECT_EQ(recorder.seen,
        (QList<platform::CommandId> {
            k::moveRight, k::moveWordLeftAndModifySelection, k::pageDown, k::insertNewline, k::cancelOperation}));
    EXPECT_EQ(f.text(), QStringLiteral("one two")) << "the delegate took Return";

    recorder.seen.clear();
    f.view->setEditable(false);
    // Would delete a character, so in a read-only view it must not reach the delegate. Copy and
    // End change no text and still do, which leaves two entries from three presses.
    f.key(Qt::Key_Backspace);
    f.key(Qt::Key_C, Qt::ControlModifier);
    f.key(Qt::Key_End);
    EXPECT_EQ(recorder.seen, (QList<platform::CommandId> {k::copy, k::moveToEndOfLine}));
    EXPECT_FALSE(f.view->doCommand(k::scrollPageDown)) << "a key command the text view does not run";
    f.view->setDelegate(nullptr);

    // Movement and paging are separate groups: pageUp moves through the text too, yet
    // isMovementCommand() is false for it. Code that treats all caret commands alike has to ask
    // both.
    EXPECT_TRUE(TextView::isMovementCommand(k::moveUpAndModifySelection));
    EXPECT_FALSE(TextView::isMovementCommand(k::pageUp));
    EXPECT_TRUE(TextView::isPagingCommand(k::pageUpAndModifySelection));
    EXPECT_FALSE(TextView::isMovementCommand(k::insertTab));
    // Modifiers have to match as a whole. Ctrl+A selects all, but adding Shift gives no command
    // instead of falling back to it; with V the same addition gives a different command.
    EXPECT_TRUE(TextView::commandForKey(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier).isNull());
    EXPECT_EQ(TextView::commandForKey(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier), k::pasteAsPlainText);
}

// Qt moves the focus on Tab before a widget gets the key as ordinary input, provided another
// widget can take the focus. The view has to claim the key while it is editable and give it up
// when it is not.
TEST(TextViewTest, TabIsTypedInAnEditableViewAmongOtherWidgets)
{
    QWidget window;
    auto* view = new TextView(&window);
    auto* button = new QWidget(&window);
    // Gives Tab somewhere to go. With the text view as the only widget that accepts focus, the key
    // could reach it even without special handling and the test would prove little.
    button->setFocusPolicy(Qt::StrongFocus);
    window.show();
    view->setFocus();
    view->setString(QStringLiteral("ab"));
    view->setSelectedRange(Range(1, 0));
    // sendEvent() does not take ownership, so this one event on the stack can be sent twice.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(view, &tab);
    EXPECT_EQ(view->string(), QStringLiteral("a\tb"));
    // A view that cannot be edited lets Tab move on.
    view->setEditable(false);
    QApplication::sendEvent(view, &tab);
    EXPECT_EQ(view->string(), QStringLiteral("a\tb"));
}

// The index where a line wraps is both the end of that line and the start of the next. The
// selection's affinity tells the two apart, and it must survive from End to the following Home.
TEST(TextViewTest, EndOfAWrappedLineStaysOnThatLine)
{
    const QString text = QStringLiteral("Hello world, second word of a line that wraps in the view");
    ViewFixture f(text);
    f.view->setSelectedRange(Range(2, 0));
    f.key(Qt::Key_End);
    // Filled with the range of the first line. Its max() is the ambiguous index.
    Range line;
    f.view->layoutManager()->lineFragmentRectForGlyphAtIndex(0, &line);
    // If the text fitted on one line there would be no wrap to test and the checks below could
    // pass for the wrong reason.
    ASSERT_LT(line.max(), text.size());
    EXPECT_EQ(f.view->selectedRange(), Range(line.max(), 0));
    EXPECT_EQ(f.view->selectionAffinity(), platform::SelectionAffinity::Upstream);
    // The caret is drawn at the end of the first line, not at the start of the second.
    f.view->setFocus();
    // Passing true asks for the place on the upstream side of the index. The first line starts at
    // y 0, so anything larger means the caret went to the second line.
    const QRectF caret = f.view->layoutManager()->insertionPointRectForCharacterIndex(line.max(), true);
    EXPECT_NEAR(caret.y(), 0, 0.01);
    // Home has to use the affinity as well. Judged by its index alone the caret would be on the
    // second line, and it would stay at line.max() instead of going to 0.
    f.key(Qt::Key_Home);
    EXPECT_EQ(f.view->selectedRange(), Range(0, 0));
}

TEST(TextViewTest, UndoTakesTypingBackWordByWord)
{
    // The caret goes to 7, the length of "Start. ", so the typed words follow the text that undo
    // must leave alone.
    ViewFixture f(QStringLiteral("Start. "));
    f.view->setSelectedRange(Range(7, 0));
    f.type(QStringLiteral("hello brave world"));
    ASSERT_EQ(f.text(), QStringLiteral("Start. hello brave world"));
    platform::UndoManager& undo = *f.view->undoManager();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Typing"));
    // A space belongs to the word before it: the first undo removes "world", the next "brave " and
    // the last "hello ".
    const std::vector<QString> steps
        = {QStringLiteral("Start. hello brave "), QStringLiteral("Start. hello "), QStringLiteral("Start. ")};
    for (const QString& step : steps) {
        f.key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f.text(), step);
    }
    // Filling the view in the fixture must not count as an undoable change. Otherwise a fourth
    // undo could remove the initial text.
    EXPECT_FALSE(undo.canUndo());
    // Redo has two bindings, and each brings back one word group in turn.
    f.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.text(), QStringLiteral("Start. hello "));
    f.key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.text(), QStringLiteral("Start. hello brave "));

    // Backspaces in a row are one step; a selection change starts a new one.
    ViewFixture g(QStringLiteral("abcdef"));
    g.view->setSelectedRange(Range(6, 0));
    for (int i = 0; i < 3; ++i) {
        g.key(Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(g.text(), QStringLiteral("abc"));
    // Ends the run of deletions, so the X typed at 0 is a step of its own. The first undo removes
    // just the X, the second brings back all three deleted characters.
    g.view->setSelectedRange(Range(0, 0));
    QCoreApplication::processEvents();
    g.type(QStringLiteral("X"));
    g.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(g.text(), QStringLiteral("abc"));
    g.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(g.text(), QStringLiteral("abcdef"));
    // Typing over a selection gives the selected text back on undo, with its attributes.
    g.view->textStorage()->addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::red), Range(1, 2));
    QCoreApplication::processEvents();
    g.view->setSelectedRange(Range(1, 2));
    g.type(QStringLiteral("Z"));
    EXPECT_EQ(g.text(), QStringLiteral("aZdef"));
    g.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(g.text(), QStringLiteral("abcdef"));
    EXPECT_EQ(
        g.view->textStorage()->attribute(platform::ForegroundColorAttributeName, 2).value<QColor>(), QColor(Qt::red));
}

// Text being composed sits in the view's text as a marked range, which later events replace until
// it is committed or cancelled. Undo must see only the final result.
TEST(TextViewTest, InputMethodTextIsComposedInPlaceAndCommittedAsOneTyping)
{
    ViewFixture f(QStringLiteral("ab"));
    f.view->setSelectedRange(Range(1, 0));
    // A negative cursor adds no cursor attribute. The commit string is tested for null, so passing
    // QString() leaves the event without a commit.
    auto send = [&](const QString& preedit, const QString& commit, int cursor = -1) {
        QList<QInputMethodEvent::Attribute> attributes;
        if (cursor >= 0)
            attributes.append(QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor, 1, QVariant()));
        QInputMethodEvent event(preedit, attributes);
        if (!commit.isNull())
            event.setCommitString(commit);
        QApplication::sendEvent(f.view.get(), &event);
        QCoreApplication::processEvents();
    };
    // Composition starts at the caret, index 1 of "ab". The preedit text goes in there and becomes
    // the marked range {1, 1}.
    send(QStringLiteral("n"), QString());
    EXPECT_EQ(f.text(), QStringLiteral("anb"));
    EXPECT_TRUE(f.view->hasMarkedText());
    EXPECT_EQ(f.view->markedRange(), Range(1, 1));
    // New preedit text replaces the whole marked range instead of adding to it: "n" becomes "ni".
    // The cursor counts from the start of the preedit, so 1 puts the selection at 1 + 1 = 2.
    send(QStringLiteral("ni"), QString(), 1);
    EXPECT_EQ(f.text(), QStringLiteral("anib"));
    EXPECT_EQ(f.view->markedRange(), Range(1, 2));
    EXPECT_EQ(f.view->selectedRange(), Range(2, 0));
    // The marked text is underlined on screen, not in the text.
    EXPECT_TRUE(f.view->layoutManager()->temporaryAttribute(platform::UnderlineStyleAttributeName, 1).isValid());
    // An underline in the storage would become part of the document, and could be copied or saved
    // with it. The layout manager's temporary attributes affect the drawing alone.
    EXPECT_FALSE(f.view->textStorage()->attribute(platform::UnderlineStyleAttributeName, 1).isValid());
    // The committed text takes the place of the marked range, and the caret lands after its two
    // characters, at 1 + 2 = 3.
    send(QString(), QStringLiteral("你好"));
    EXPECT_EQ(f.text(), QStringLiteral("a你好b"));
    EXPECT_FALSE(f.view->hasMarkedText());
    EXPECT_EQ(f.view->selectedRange(), Range(3, 0));
    // One undo goes straight back to "ab", without stopping at "n" or "ni" on the way.
    f.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.text(), QStringLiteral("ab"));

    // A composition over a selection that is cancelled gives the selection back.
    f.view->setSelectedRange(Range(0, 2));
    // The composition replaces the selected "ab", so the view has to keep the old text until it
    // knows whether the input is committed.
    send(QStringLiteral("x"), QString());
    EXPECT_EQ(f.text(), QStringLiteral("x"));
    // No preedit and no commit is how an input method cancels. The marked text goes and the
    // selected text it replaced comes back.
    send(QString(), QString());
    EXPECT_EQ(f.text(), QStringLiteral("ab"));
    EXPECT_FALSE(f.view->hasMarkedText());
    // The input method learns where the caret is.
    f.view->setSelectedRange(Range(1, 0));
    EXPECT_EQ(f.view->inputMethodQuery(Qt::ImCursorPosition).toInt(), 1);
    EXPECT_EQ(f.view->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("ab"));
}

TEST(TextViewTest, TheDelegateIsAskedBeforeAndToldAfterEachChange)
{
    ViewFixture f(QStringLiteral("one two"));
    // Declared after the fixture and so destroyed before the view, which is why the delegate is
    // detached at the end of the test.
    LoggingDelegate delegate;
    f.view->setDelegate(&delegate);
    f.view->setSelectedRange(Range(3, 0));
    delegate.log.clear();
    f.type(QStringLiteral("!"));
    // The selection is reported before the text change. A delegate that reacts to the selection
    // sees the new text already, but has not yet been told about it.
    const QStringList typing = {QStringLiteral("should {3, 0} \"!\""), QStringLiteral("selection {3, 0} -> {4, 0}"),
        QStringLiteral("did change \"one! two\"")};
    EXPECT_EQ(delegate.log, typing);

    // An attribute change is asked with no strings.
    delegate.log.clear();
    // This asks for permission only: nothing is changed, so no selection or change entry follows
    // the question.
    EXPECT_TRUE(f.view->shouldChangeTextInRange(Range(0, 3), std::nullopt));
    EXPECT_EQ(delegate.log, QStringList {QStringLiteral("should {0, 3} nil")});

    // A refused change changes nothing.
    delegate.refuse = true;
    // Typing and deleting both have to pass through the question, so a refusal stops either of
    // them.
    f.type(QStringLiteral("?"));
    f.key(Qt::Key_Backspace);
    EXPECT_EQ(f.text(), QStringLiteral("one! two"));
    delegate.refuse = false;
    // A view that is not editable asks nobody.
    f.view->setEditable(false);
    delegate.log.clear();
    f.type(QStringLiteral("x"));
    EXPECT_EQ(f.text(), QStringLiteral("one! two"));
    // No ranges means that the user may change nothing. The result comes from the view's state and
    // does not depend on what is selected.
    EXPECT_TRUE(f.view->rangesForUserTextChange().isEmpty());
    f.view->setDelegate(nullptr);
}

TEST(TextViewTest, MouseSelectsByCharacterWordAndParagraph)
{
    // "Alpha" covers 0 to 5, "beta" 6 to 10 and "gamma" 11 to 16. The newline is at 16 and
    // "Second" starts at 17.
    const QString text = QStringLiteral("Alpha beta gamma\nSecond paragraph");
    ViewFixture f(text);
    f.view->show();
    const QPointF beta = f.glyphPoint(7);
    const QPointF gamma = f.glyphPoint(13);
    // Click: an insertion point before the nearest character boundary.
    f.mouse(QEvent::MouseButtonPress, f.glyphPoint(7, 0.2));
    f.mouse(QEvent::MouseButtonRelease, f.glyphPoint(7, 0.2));
    EXPECT_EQ(f.view->selectedRange(), Range(7, 0));
    // Shift-click extends from there.
    f.mouse(QEvent::MouseButtonPress, f.glyphPoint(13, 0.2), Qt::ShiftModifier);
    f.mouse(QEvent::MouseButtonRelease, f.glyphPoint(13, 0.2), Qt::ShiftModifier);
    EXPECT_EQ(f.view->selectedRange(), Range(7, 6));
    // Lets the double click interval run out, so that the next press counts as a first click.
    // Without the wait it could continue the previous series and select a word or a paragraph.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Drag: from beta's middle to gamma's.
    f.mouse(QEvent::MouseButtonPress, f.glyphPoint(2, 0.1));
    f.mouse(QEvent::MouseMove, gamma);
    // The pointer is at the middle of a glyph, where either neighbouring boundary may be the
    // nearest. So only the start of the selection is certain here; the release at a clear position
    // fixes the end at 14.
    EXPECT_EQ(f.view->selectedRange().location, 2);
    f.mouse(QEvent::MouseButtonRelease, f.glyphPoint(14, 0.1));
    EXPECT_EQ(f.view->selectedRange(), Range(2, 12));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Double click: the word; triple: the paragraph.
    f.mouse(QEvent::MouseButtonPress, beta);
    f.mouse(QEvent::MouseButtonRelease, beta);
    f.mouse(QEvent::MouseButtonPress, beta);
    // The word is selected on the second press, before the button is released, so a drag could go
    // on from it.
    EXPECT_EQ(f.view->selectedRange(), Range(6, 4));
    f.mouse(QEvent::MouseButtonRelease, beta);
    f.mouse(QEvent::MouseButtonPress, beta);
    f.mouse(QEvent::MouseButtonRelease, beta);
    // The paragraph includes its newline: 16 characters and the newline make 17.
    EXPECT_EQ(f.view->selectedRange(), Range(0, 17));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Control-click adds a range.
    f.view->setSelectedRange(Range(0, 5));
    // Starts at boundary 17 and ends after the sixth letter, since 0.9 of glyph 22 gives boundary
    // 23. That makes the range {17, 6}, while {0, 5} stays selected because Control was held.
    f.mouse(QEvent::MouseButtonPress, f.glyphPoint(text.indexOf(QStringLiteral("Second")), 0.1), Qt::ControlModifier);
    f.mouse(QEvent::MouseMove, f.glyphPoint(text.indexOf(QStringLiteral("Second")) + 5, 0.9), Qt::ControlModifier);
    f.mouse(
        QEvent::MouseButtonRelease, f.glyphPoint(text.indexOf(QStringLiteral("Second")) + 5, 0.9), Qt::ControlModifier);
    const QList<Range> expected = {Range(0, 5), Range(text.indexOf(QStringLiteral("Second")), 6)};
    EXPECT_EQ(f.view->selectedRanges(), expected);
}

TEST(TextViewTest, ViewsOfOneLayoutManagerShareTheSelection)
{
    // Each of the two containers is three lines high plus one point to spare, so of the five lines
    // the first three go to the first container and the rest to the second. The system is declared
    // before the views and so outlives them.
    TextSystem system(QSizeF(200, 3 * LineHeight12 + 1), 0, 2);
    system.setText(QStringLiteral("one\ntwo\nthree\nfour\nfive"));
    TextView first(system.containers[0]);
    TextView second(system.containers[1]);
    // Characters 15 and 16 belong to "four", which the second view shows. The first view still has
    // to report them, although its own container does not hold them.
    second.setSelectedRange(Range(15, 2));
    EXPECT_EQ(first.selectedRange(), Range(15, 2));
    first.setTypingAttributes(textAttributes(platform::ParagraphStyle(), 20));
    EXPECT_EQ(second.typingAttributes(), first.typingAttributes());
    // Typing in the second page changes the shared text.
    second.setSelectedRange(Range(system.storage->length(), 0));
    second.insertText(QStringLiteral("!"));
    EXPECT_TRUE(system.storage->string().endsWith(QStringLiteral("five!")));
    // The length is read after the insertion, so this expects the caret behind the new character
    // in the view that was not typed in.
    EXPECT_EQ(first.selectedRange(), Range(system.storage->length(), 0));
    // With one history for the shared text, undo works the same from either view.
    EXPECT_EQ(first.undoManager(), second.undoManager());
}

TEST(TextViewTest, CopyAndPasteKeepAttributesUnlessPlain)
{
    ViewFixture f(QStringLiteral("plain "));
    // Adds text with a colour of its own behind the plain text, so that a paste shows whether
    // attributes travel with the characters.
    f.view->textStorage()->append(AttributedString(QStringLiteral("red"),
        {{platform::FontAttributeName, dejaVu()}, {platform::ForegroundColorAttributeName, QColor(Qt::red)}}));
    f.view->setSelectedRange(Range(6, 3));
    f.key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("red"));
    f.view->setSelectedRange(Range(0, 0));
    f.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.text(), QStringLiteral("redplain red"));
    EXPECT_EQ(
        f.view->textStorage()->attribute(platform::ForegroundColorAttributeName, 1).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(f.view->undoManager()->undoActionName(), QStringLiteral("Paste"));
    // The caret goes directly after red text, so its attributes become the typing attributes that
    // the plain paste picks up.
    f.view->setSelectedRange(Range(f.text().size(), 0));
    f.key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.text(), QStringLiteral("redplain redred"));
    // Pasted as plain text, it takes the typing attributes (those of the red text before it here)...
    EXPECT_TRUE(f.view->textStorage()->attribute(platform::ForegroundColorAttributeName, 13).isValid());
    // ... and cut takes text away as one undoable step.
    f.view->setSelectedRange(Range(0, 3));
    f.key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.text(), QStringLiteral("plain redred"));
    f.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.text(), QStringLiteral("redplain redred"));
    // Rich text goes out as RTF too, and RTF from other applications keeps its attributes.
    const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf"));
    // Offers nothing but RTF, so the paste cannot use plain text or a format of the view's own.
    // setMimeData() takes ownership, so the object must not be deleted here.
    auto* rich = new QMimeData;
    rich->setData(QStringLiteral("text/rtf"), rtf);
    QGuiApplication::clipboard()->setMimeData(rich);
    f.view->setSelectedRange(Range(0, 0));
    f.view->paste();
    EXPECT_EQ(f.text(), QStringLiteral("redredplain redred"));
    // Compares the red channel alone.
    EXPECT_EQ(f.view->textStorage()->attribute(platform::ForegroundColorAttributeName, 0).value<QColor>().red(), 255);
    // Other applications' text arrives as plain text.
    auto* data = new QMimeData;
    // The line end of two characters must arrive as a single newline, as a carriage return left in
    // the text would be an extra character.
    data->setText(QStringLiteral("from outside\r\n"));
    QGuiApplication::clipboard()->setMimeData(data);
    f.view->setSelectedRange(Range(0, 0));
    f.view->paste();
    EXPECT_TRUE(f.text().startsWith(QStringLiteral("from outside\nred")));
}

// First checks the spell checker on its own, then the marks that the view puts on the screen from
// its results.
TEST(TextViewTest, MisspelledWordsAreMarkedOnScreen)
{
    if (!platform::SpellChecker::shared().isAvailable()) {
        // With CI set to true a missing dictionary is a failure, so the test cannot drop out of
        // the run unnoticed. FAIL() also returns from the test.
        if (qEnvironmentVariable("CI") == QStringLiteral("true"))
            FAIL() << "no hunspell dictionary (hunspell-en-us)";
        SKIP_OR_FAIL_IN_CI() << "no hunspell dictionary installed";
    }
    platform::SpellChecker& checker = platform::SpellChecker::shared();
    ASSERT_TRUE(checker.setLanguage(QStringLiteral("en_US")));
    // Besides two misspelled words the text has "don't" and "42nd", which must not be reported: an
    // apostrophe inside a word does not split it, and a word with digits is passed over.
    const QString text = QStringLiteral("This sentense has a mispeled word, don't you think? 42nd");
    const QList<Range> misspelled = checker.misspelledWordRanges(text, Range(0, text.size()));
    const QList<Range> expected
        = {Range(text.indexOf(QStringLiteral("sentense")), 8), Range(text.indexOf(QStringLiteral("mispeled")), 8)};
    EXPECT_EQ(misspelled, expected);
    EXPECT_TRUE(checker.guessesForWord(QStringLiteral("sentense")).contains(QStringLiteral("sentence")));
    // Ignored words are kept per tag. With this tag "mispeled" is no longer reported and one of
    // the two words remains.
    const qint64 tag = checker.uniqueSpellDocumentTag();
    checker.ignoreWord(QStringLiteral("mispeled"), tag);
    EXPECT_EQ(checker.misspelledWordRanges(text, Range(0, text.size()), tag).size(), 1);
    checker.closeSpellDocument(tag);

    ViewFixture f(text);
    f.view->show();
    // The view does not use the closed tag, so "mispeled" is expected to be marked again below
    // although it was ignored under that tag.
    f.view->setContinuousSpellCheckingEnabled(true);
    // Marks are not expected at once: the wait runs the event loop so that the view gets to check
    // its text.
    QTest::qWait(400);
    platform::LayoutManager& layout = *f.view->layoutManager();
    // Looks inside the first word rather than at its start, so the mark has to reach over the
    // word's characters.
    EXPECT_TRUE(layout.temporaryAttribute(platform::SpellingStateAttributeName, expected[0].location + 2).isValid());
    EXPECT_TRUE(layout.temporaryAttribute(platform::SpellingStateAttributeName, expected[1].location).isValid());
    EXPECT_FALSE(layout.temporaryAttribute(platform::SpellingStateAttributeName, 0).isValid());
    f.view->setContinuousSpellCheckingEnabled(false);
    // Turning checking off has to take existing marks away at once, without another pass of the
    // event loop.
    EXPECT_FALSE(layout.temporaryAttribute(platform::SpellingStateAttributeName, expected[1].location).isValid());
}

// A keystroke redraws its paragraph; only when the paragraph's height changes does what follows move and
// get redrawn.
TEST(TextViewTest, TypingRedrawsTheParagraphAndWhatMoves)
{
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("Paragraph %1 with a few words.\n").arg(i);
    ViewFixture f(text);
    QCoreApplication::processEvents();
    // "Paragraph 10" cannot match "Paragraph 1 ", as a space follows the 1 there. The paragraph
    // has others above and below it, so redrawing too much in either direction would show.
    const qsizetype tenth = text.indexOf(QStringLiteral("Paragraph 10"));
    f.view->setSelectedRange(Range(tenth + 9, 0));
    QCoreApplication::processEvents();
    // Paints from the setup and the caret move must be done, or their regions would mix with the
    // one that the keystroke causes.
    ASSERT_TRUE(f.view->needsDisplayRegion().isEmpty());
    const QRectF line = f.view->layoutManager()->lineFragmentRectForGlyphAtIndex(tenth);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("x"));
    // Sent directly instead of through the fixture's type(), which runs the event loop: the paint
    // would empty the region before it could be read.
    QApplication::sendEvent(f.view.get(), &press);
    const QRect dirty = f.view->needsDisplayRegion().boundingRect();
    // The three points of slack leave room for rounding and for glyphs that reach slightly out of
    // their line.
    EXPECT_GE(dirty.top(), int(line.top()) - 3);
    EXPECT_LE(dirty.bottom(), int(line.bottom()) + 3);
    QCoreApplication::processEvents();
    // Enough words to wrap: the paragraph grows a line, and everything below it moves (the view grows too).
    const int height = f.view->height();
    f.view->insertText(QStringLiteral(
        "The quick brown fox jumps over the lazy dog and keeps running through the fields until the sun goes down."));
    EXPECT_GT(f.view->height(), height);
    // The region has to reach the old bottom of the view, since the paragraphs below the grown one
    // are now drawn lower down.
    EXPECT_GE(f.view->needsDisplayRegion().boundingRect().bottom(), height - 2);
    EXPECT_LE(f.view->needsDisplayRegion().boundingRect().top(), int(line.top()) + 1);
}

// A part asked for that overlaps one already waiting is marked whole; a view waiting to be drawn whole
// takes further parts as they are; grown, it marks its new part, and once drawn it marks only what it is
// asked for again.
TEST(TextViewTest, MarksWhatWaitsToBeDrawnAcrossResizesAndPaints)
{
    // QRegion::contains(QRect) answers whether they overlap: this asks whether the region covers it.
    const auto covers = [](const QRegion& region, const QRect& rect) { return (QRegion(rect) - region).isEmpty(); };
    ViewFixture f(QStringLiteral("A few words."));
    f.view->resize(300, 120);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.view->needsDisplayRegion().isEmpty());
    f.view->setNeedsDisplayInContainerRect(QRectF(0, 0, 10, 10));
    EXPECT_FALSE(covers(f.view->needsDisplayRegion(), f.view->rect()));
    // Far larger than any view, as a layout change without a known end might ask for. Marking has
    // to cut it down to the view without overflowing.
    const QRectF everything(0, 0, platform::TextContainer::Unlimited, platform::TextContainer::Unlimited);
    f.view->setNeedsDisplayInContainerRect(everything);
    EXPECT_TRUE(covers(f.view->needsDisplayRegion(), f.view->rect()));

    f.view->resize(f.view->width(), f.view->height() + 200);
    // The resize alone must not mark the whole view, or the request after it would have nothing to
    // show.
    ASSERT_FALSE(covers(f.view->needsDisplayRegion(), f.view->rect()));
    f.view->setNeedsDisplayInContainerRect(everything);
    EXPECT_TRUE(covers(f.view->needsDisplayRegion(), f.view->rect())) << f.view->height();

    QCoreApplication::processEvents();
    ASSERT_TRUE(f.view->needsDisplayRegion().isEmpty());
    // After the paint no memory of the earlier request for the whole view may remain. If it did,
    // this small request could be dropped or marked far too large.
    f.view->setNeedsDisplayInContainerRect(QRectF(0, 0, 10, 10));
    const QRect marked = f.view->needsDisplayRegion().boundingRect();
    EXPECT_FALSE(marked.isEmpty());
    EXPECT_LT(marked.height(), f.view->height() / 2);
    EXPECT_LT(marked.width(), f.view->width() / 2);
}

// What a view paints, as its paint events ask.
class PaintRecorder : public QObject {
public:
    // Sees the widget's events before the widget does. Created after the first paint, it records
    // only what later changes cause.
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    // Adds up over several paint events, in the widget's coordinates, until a test resets it.
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // False passes the event on, so the widget still paints normally.
        return false;
    }
};

// A long text's height changes as its lines are laid out: a view that only grows or shrinks paints what it
// newly shows, while a new width (the text wraps anew) paints all of it.
TEST(TextViewTest, AHeightChangeRepaintsOnlyWhatTheViewNewlyShows)
{
    QWidget window;
    // Taller than any height the view gets below. Qt paints only the visible part of a widget, so
    // a smaller window would cut off the strip that the test looks for.
    window.resize(300, 300);
    TextView* view = new TextView(&window);
    view->layoutManager()->setBackgroundLayoutEnabled(false);
    view->setTypingAttributes(textAttributes());
    view->setAttributedString(
        AttributedString(QStringLiteral("Some words on the first line.\n").repeated(4), textAttributes()));
    // Keeps the view from fitting its height to the text, so the sizes set here are the ones being
    // tested.
    view->setVerticallyResizable(false);
    view->resize(300, 200);
    window.show();
    QCoreApplication::processEvents();
    PaintRecorder recorder(view);

    view->resize(300, 250);
    QCoreApplication::processEvents();
    EXPECT_FALSE(recorder.painted.isEmpty());
    // Growing from 200 to 250 uncovers the strip from y 200 on. A smaller top would mean that rows
    // already on the screen were painted again.
    EXPECT_GE(recorder.painted.boundingRect().top(), 200);
    recorder.painted = QRegion();
    view->resize(300, 220);
    QCoreApplication::processEvents();
    // Shrinking uncovers nothing in the view, so no paint is expected.
    EXPECT_TRUE(recorder.painted.isEmpty());

    // The height stays the same, so only the new width can cause this repaint. Lines may break
    // elsewhere, so all 280 by 220 points are needed.
    view->resize(280, 220);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.painted.boundingRect(), QRect(0, 0, 280, 220));
}

TEST(TextViewTest, DropsInsertTextAndScrollingFollowsTheSelection)
{
    ViewFixture f(QStringLiteral("one three"));
    // Drag and drop events do not own their data, so it has to live as long as the events that
    // point to it.
    QMimeData data;
    data.setText(QStringLiteral("two "));
    // A point near the left edge of glyph 4 gives the boundary before "three", so the dropped text
    // goes in at 4.
    const QPointF point = f.view->viewRectFromContainerRect(QRectF(f.glyphPoint(4, 0.1), QSizeF())).topLeft();
    // Qt delivers a drop only to the widget that accepted the drag's entry.
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view.get(), &drop);
    EXPECT_EQ(f.text(), QStringLiteral("one two three"));
    // The dropped text stays selected: it starts at 4 and "two " has four characters.
    EXPECT_EQ(f.view->selectedRange(), Range(4, 4));
    // A view that is not editable takes no drop.
    f.view->setEditable(false);
    QDragEnterEvent refusedEnter(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view.get(), &refusedEnter);
    EXPECT_FALSE(refusedEnter.isAccepted());
    EXPECT_EQ(f.text(), QStringLiteral("one two three"));

    // In a scroll area, moving to the end of a long text scrolls down to it.
    QScrollArea area;
    // setWidget() takes ownership of the view. The scroll area does not resize its widget by
    // default, so the view is free to grow with its text.
    auto* view = new TextView;
    view->layoutManager()->setBackgroundLayoutEnabled(false);
    area.setWidget(view);
    area.resize(300, 200);
    view->resize(280, 200);
    area.show();
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("Line %1\n").arg(i);
    view->setAttributedString(AttributedString(text, textAttributes()));
    EXPECT_GT(view->height(), 2000);
    view->setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(view, &end);
    EXPECT_EQ(view->selectedRange(), Range(text.size(), 0));
    // The visible part is at most 200 points high, so the lowest scroll position is at least the
    // view's height less 200. The limit of 500 allows some slack but still asks for a place close
    // to the end.
    EXPECT_GT(area.verticalScrollBar()->value(), view->height() - 500);
}

// The view answers the Edit menu's commands on the responder chain and enables them by its state.
TEST(TextViewTest, EditCommandsAreValidatedByTheSelectionAndTheClipboard)
{
    // One command in one state of the view and the clipboard. The last field is the expected
    // answer.
    struct Case {
        platform::CommandId action;
        bool editable;
        Range selection;
        bool clipboardHasText;
        bool enabled;
    };
    // The rules show in pairs of rows: copy needs a selection but no editable view, cut needs
    // both, paste needs an editable view and text on the clipboard but no selection, and selectAll
    // needs none of them.
    const Case cases[] = {
        {command::copy, true, Range(0, 0), true, false},
        {command::copy, false, Range(0, 5), true, true},
        {command::cut, true, Range(0, 5), true, true},
        {command::cut, false, Range(0, 5), true, false},
        {command::deleteSelection, true, Range(0, 0), true, false},
        {command::deleteSelection, true, Range(2, 3), true, true},
        {command::paste, true, Range(0, 0), true, true},
        {command::paste, true, Range(0, 0), false, false},
        {command::paste, false, Range(0, 0), true, false},
        {command::pasteAsPlainText, true, Range(0, 5), true, true},
        {command::selectAll, false, Range(0, 0), true, true},
        {command::underline, false, Range(0, 5), true, false},
        {command::changeColor, true, Range(0, 5), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.name().toStdString() + (c.editable ? " editable " : " read-only ")
            + c.selection.toString().toStdString());
        ViewFixture f(QStringLiteral("Hello world"));
        f.view->setEditable(c.editable);
        f.view->setSelectedRange(c.selection);
        // The clipboard belongs to the whole application. Without setting or clearing it here,
        // what an earlier case left there would decide the result.
        if (c.clipboardHasText)
            QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        else
            QGuiApplication::clipboard()->clear();
        // Answering a command and enabling it are separate: the view claims the command even in
        // the cases where it is then disabled.
        ASSERT_TRUE(f.view->answersCommand(c.action));
        platform::MenuItemState item;
        EXPECT_EQ(f.view->commandEnabled(c.action, item), c.enabled);
    }

    // Undo and Redo are the view's undo manager's, with its titles.
    ViewFixture f(QStringLiteral("Hello world"));
    platform::MenuItemState item;
    EXPECT_FALSE(f.view->commandEnabled(command::undo, item));
    f.view->setSelectedRange(Range(5, 6));
    f.view->runCommand(command::deleteSelection, nullptr);
    EXPECT_EQ(f.text(), QStringLiteral("Hello"));
    // Ends the current event, and with it the undo group that the deletion belongs to.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.view->commandEnabled(command::undo, item));
    // The title is the verb followed by the action name that the deletion left with the undo
    // manager. After the undo the same name appears with Redo.
    EXPECT_EQ(item.title, QStringLiteral("Undo Delete"));
    f.view->runCommand(command::undo, nullptr);
    EXPECT_EQ(f.text(), QStringLiteral("Hello world"));
    EXPECT_TRUE(f.view->commandEnabled(command::redo, item));
    EXPECT_EQ(item.title, QStringLiteral("Redo Delete"));
    f.view->runCommand(command::selectAll, nullptr);
    EXPECT_EQ(f.view->selectedRange(), Range(0, 11));
    // The view must not claim a command that it does not handle, as it would then keep it from the
    // rest of the responder chain.
    EXPECT_FALSE(f.view->answersCommand(command::saveDocument));
}

// Underline, colour and font changes touch the selected runs (each keeping its other attributes) and the
// typing attributes, as one undo step each.
TEST(TextViewTest, CharacterAttributeCommandsChangeTheSelectionAndTheTypingAttributes)
{
    ViewFixture f(QStringLiteral("one two three"));
    platform::TextStorage& storage = *f.view->textStorage();
    // Colours only the first letter of "two", so the selection {4, 3} has two runs with different
    // attributes. A command that gave both runs the attributes of one would lose or spread the
    // red.
    storage.addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::red), Range(4, 1));
    f.view->setSelectedRange(Range(4, 3));

    f.view->runCommand(command::underline, nullptr);
    EXPECT_EQ(storage.attribute(platform::UnderlineStyleAttributeName, 4).toInt(), platform::UnderlineStyle::Single);
    EXPECT_EQ(storage.attribute(platform::UnderlineStyleAttributeName, 6).toInt(), platform::UnderlineStyle::Single);
    // Index 7 is the space after the selection, so this catches a range that is one character too
    // long.
    EXPECT_FALSE(storage.attribute(platform::UnderlineStyleAttributeName, 7).isValid());
    EXPECT_EQ(storage.attribute(platform::ForegroundColorAttributeName, 4).value<QColor>(), QColor(Qt::red));
    platform::MenuItemState item;
    EXPECT_TRUE(f.view->commandEnabled(command::underline, item));
    // The menu item shows a check mark when the selection is underlined, which also tells why the
    // next call removes the underline.
    EXPECT_EQ(item.state, platform::ControlState::On);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.view->undoManager()->undoActionName(), QStringLiteral("Underline"));
    f.view->runCommand(command::underline, nullptr);
    EXPECT_FALSE(storage.attribute(platform::UnderlineStyleAttributeName, 4).isValid()) << "a second time removes it";

    // The function maps an old font to a new one, so a run can keep its family and style while the
    // size changes. Here 12 points become 24 in the selection, and index 3 before it stays at 12.
    f.view->changeFont([](const QFont& font) {
        QFont bigger = font;
        bigger.setPointSizeF(font.pointSizeF() * 2);
        return bigger;
    });
    EXPECT_EQ(storage.attribute(platform::FontAttributeName, 5).value<QFont>().pointSizeF(), 24.0);
    EXPECT_EQ(storage.attribute(platform::FontAttributeName, 3).value<QFont>().pointSizeF(), 12.0);
    EXPECT_EQ(storage.attribute(platform::ForegroundColorAttributeName, 4).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(f.view->typingAttributes().value(platform::FontAttributeName).value<QFont>().pointSizeF(), 24.0);
    QCoreApplication::processEvents();
    f.view->undo();
    EXPECT_EQ(storage.attribute(platform::FontAttributeName, 5).value<QFont>().pointSizeF(), 12.0);

    // Stands in for a colour panel: the command reads the colour from the sender's "color"
    // property, so any object that has one will do.
    QObject panel;
    panel.setProperty("color", QColor(Qt::blue));
    f.view->setSelectedRange(Range(0, 3));
    f.view->runCommand(command::changeColor, &panel);
    EXPECT_EQ(storage.attribute(platform::ForegroundColorAttributeName, 1).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(
        f.view->typingAttributes().value(platform::ForegroundColorAttributeName).value<QColor>(), QColor(Qt::blue));
    // A colour with alpha 0 means no colour of its own, so the attribute is removed instead of
    // being stored as invisible text.
    f.view->changeColor(QColor(0, 0, 0, 0));
    EXPECT_FALSE(storage.attribute(platform::ForegroundColorAttributeName, 1).isValid()) << "transparent removes it";

    // At an insertion point only the typing attributes change; a view that is not editable changes nothing.
    f.view->setSelectedRange(Range(13, 0));
    f.view->underline();
    EXPECT_EQ(f.view->typingAttributes().value(platform::UnderlineStyleAttributeName).toInt(), 1);
    EXPECT_FALSE(storage.attribute(platform::UnderlineStyleAttributeName, 12).isValid());
    f.view->setEditable(false);
    f.view->setSelectedRange(Range(0, 3));
    f.view->underline();
    EXPECT_FALSE(storage.attribute(platform::UnderlineStyleAttributeName, 0).isValid());
}

// The find indicator: a short-lived highlight of a range, drawn over the text.
TEST(TextViewFindIndicator, HighlightsTheRangeForAMomentAndIgnoresRangesOutsideTheText)
{
    platform::TextView view;
    // "word" covers 9 to 13 of the 18 characters.
    view.setString(QStringLiteral("find the word here"));
    view.resize(300, 80);
    EXPECT_TRUE(view.findIndicatorRange().isNotFound());
    view.showFindIndicatorForRange(Range(9, 4));
    EXPECT_EQ(view.findIndicatorRange(), Range(9, 4));
    // This range runs past the end of the text and the next one is empty. Both are ignored, and
    // neither replaces nor ends the highlight already showing.
    view.showFindIndicatorForRange(Range(15, 40));
    view.showFindIndicatorForRange(Range(3, 0));
    EXPECT_EQ(view.findIndicatorRange(), Range(9, 4));

    // Drawn: the word's pixels differ from those of the same view without the highlight.
    const QImage highlighted = view.grab().toImage();
    // A limit of ten seconds, so a highlight that never ends fails the test instead of hanging it.
    QDeadlineTimer deadline(10000);
    while (!view.findIndicatorRange().isNotFound() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(view.findIndicatorRange().isNotFound());
    EXPECT_NE(view.grab().toImage(), highlighted);
}

// Temporary text colours win over the text's own, whether they cover a whole paragraph (drawn with one pen)
// or part of one; text they leave out keeps its own colour.
TEST(TextViewTest, TemporaryTextColoursAreDrawnOverWholeAndPartParagraphs)
{
    const QString text = QStringLiteral("Plain words in a line\nRed words in a line\nHalf blue half plain\n");
    ViewFixture f(text);
    auto& storage = *f.view->textStorage();
    const qsizetype red = text.indexOf(QStringLiteral("Red"));
    storage.addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::red), Range(red, 9));
    platform::LayoutManager& layout = *f.view->layoutManager();
    const qsizetype half = text.indexOf(QStringLiteral("Half"));
    // Covers the first two paragraphs whole and the first nine characters of the third, "Half
    // blue". It overlaps the red set in the storage, so one of the two colours has to win there.
    layout.addTemporaryAttribute(platform::ForegroundColorAttributeName, QColor(Qt::blue), Range(0, half + 9));
    QCoreApplication::processEvents();
    const QImage shot = f.view->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The ink of each line, sorted by its strongest channel; antialiasing only mixes the ink with white.
    struct Ink {
        int red = 0, green = 0, blue = 0, black = 0;
    };
    const auto inkOfLine = [&](qsizetype index, qsizetype length) {
        Ink ink;
        const QRectF line = layout.boundingRectForGlyphRange(Range(index, length), *f.view->textContainer());
        // Rounded outwards so no edge pixel is missed, then cut to the image, because pixelColor()
        // needs coordinates inside it.
        const QRect area = f.view->viewRectFromContainerRect(line).toAlignedRect().intersected(shot.rect());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Skips the background and the faintest edges of the glyphs, which say nothing
                // reliable about the colour.
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                    continue;
                // The margin of 60 keeps mixed edges in the right group: blue half mixed with
                // white is about (128, 128, 255), and 255 is more than 188. Very pale pixels such
                // as (200, 200, 255) match none of the tests and end up in the last count, so the
                // expectations read only blue, red and black.
                if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60)
                    ++ink.blue;
                else if (c.red() > c.blue() + 60 && c.red() > c.green() + 60)
                    ++ink.red;
                else if (std::abs(c.red() - c.blue()) < 40 && std::abs(c.red() - c.green()) < 40)
                    ++ink.black;
                else
                    ++ink.green;
            }
        }
        return ink;
    };
    // The lengths passed here, 21, 19 and 20, are those of the lines without their newline.
    const Ink plain = inkOfLine(0, 21);
    EXPECT_GT(plain.blue, 20);
    EXPECT_EQ(plain.black + plain.red, 0);
    const Ink ownRed = inkOfLine(red, 19);
    EXPECT_GT(ownRed.blue, 20);
    // Red would mean that the storage's colour showed through, black that the temporary colour
    // missed the rest of the line.
    EXPECT_EQ(ownRed.red + ownRed.black, 0);
    // Only part of this paragraph has the temporary colour, so it has to show blue and black ink
    // together. Each covers about half of the line, hence the lower limits.
    const Ink halves = inkOfLine(half, 20);
    EXPECT_GT(halves.blue, 10);
    EXPECT_GT(halves.black, 10);
    EXPECT_EQ(halves.red, 0);
}

// A delegate that is asked about a change can find out which modifiers came with the key behind
// it, so plain Return and Shift+Return can be told apart there.
TEST(TextViewKeys, ChangesMadeByTypingSeeTheModifiersOfTheirKey)
{
    // The delegate notes the modifiers every change sees.
    struct Recorder : platform::TextViewDelegate {
        QList<Qt::KeyboardModifiers> seen;
        std::optional<bool> textViewShouldChangeTextInRanges(
            TextView&, const QList<Range>&, const std::optional<QStringList>&) override
        {
            // Read during the question, while the view is still handling the key press. Later the
            // value would describe the keyboard at that moment instead.
            seen.append(TextView::currentKeyModifiers());
            return true;
        }
    } recorder;
    ViewFixture f;
    f.view->setDelegate(&recorder);
    QTest::keyClick(f.view.get(), Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(f.view.get(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(f.view.get(), Qt::Key_B);
    // Each of the three keys makes exactly one change. Stopping here on a different count keeps
    // the index access below within the list.
    ASSERT_EQ(recorder.seen.size(), 3);
    EXPECT_EQ(recorder.seen.at(0), Qt::ShiftModifier);
    EXPECT_EQ(recorder.seen.at(1), Qt::ShiftModifier);
    EXPECT_EQ(recorder.seen.at(2), Qt::NoModifier);
    // Outside a key press: the keys held now.
    EXPECT_EQ(TextView::currentKeyModifiers(), QGuiApplication::keyboardModifiers());
    f.view->setDelegate(nullptr);
}

// A paint lays out what it shows, not the text down to an insertion point below it: after a width change
// (the caret was placed before it) finding the caret would lay out every paragraph in between on each paint.
// A caret in the drawn part is drawn.
TEST(TextViewTest, APaintDoesNotLayOutDownToAnInsertionPointBelowWhatItShows)
{
    QString text;
    // Many paragraphs, so laying out down to the caret and laying out only the visible start give
    // clearly different results.
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("Paragraph %1 of a long text whose start the view shows.\n").arg(i);
    ViewFixture f(text);
    f.view->activateWindow();
    f.view->setFocus();
    // A caret is shown in a focused view of an active window. Without both, the two images could
    // be equal and the comparison would say nothing about the caret.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.view.get()));
    ASSERT_TRUE(f.view->hasFocus());
    platform::LayoutManager& layout = *f.view->layoutManager();
    f.view->setSelectedRange(Range(text.size() - 10, 0));
    // The new width makes the old line breaks invalid. The caret was set before this, so a later
    // paint would need fresh layout of all the text above it to find its place.
    f.view->resize(280, 400);
    const QImage farCaret = f.view->grab().toImage();
    // A twentieth of the text is about 150 of the 3000 paragraphs, far more than 400 points can
    // show but far from the caret near the end.
    EXPECT_LT(layout.firstUnlaidCharacterIndex(), text.size() / 20);

    // The same view with its caret in the first line differs from it only there.
    f.view->setSelectedRange(Range(4, 0));
    const QImage nearCaret = f.view->grab().toImage();
    EXPECT_NE(nearCaret, farCaret);
    // The same text is drawn in both images, so differing pixels may lie only around this
    // rectangle, with a few points to spare for its drawn width.
    const QRectF caret = layout.insertionPointRectForCharacterIndex(4, false);
    for (int y = 0; y < farCaret.height(); ++y) {
        for (int x = 0; x < farCaret.width(); ++x) {
            if (nearCaret.pixel(x, y) != farCaret.pixel(x, y)) {
                // The fatal form ends the test at the first stray pixel instead of reporting
                // thousands of them.
                ASSERT_LT(y, caret.bottom() + 3) << x << ", " << y;
                ASSERT_NEAR(x, caret.center().x(), 4) << x << ", " << y;
            }
        }
    }
}
