// Typing aids with real key events: capitals at sentence starts and for a lone "i", raised ordinal suffixes,
// completion after the typing pause, preserved formatting and the colour commands on annotations.
#include "app/textview/PLMTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextStorage.h"

#include "support/RangePrinting.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using platform::Range;

namespace zrttypingaidstest {

// Raised ordinal suffixes are checked against this size: 12 points become 8.
const QFont TwelvePoints(QStringLiteral("DejaVu Sans"), 12);

// A view holding the text with the caret at its end.
struct Writer {
    PLMTextView view;

    explicit Writer(const QString& text)
    {
        view.resize(500, 300);
        view.setAttributedString(platform::AttributedString(text, {{platform::FontAttributeName, TwelvePoints}}));
        // Typed characters take the same font as the text, also where the text is empty and has no
        // character to take it from.
        view.setTypingAttributes({{platform::FontAttributeName, TwelvePoints}});
        view.setSelectedRange(Range(text.size(), 0));
        QApplication::processEvents();
    }
    // Each character is one key event, and one pass of the event loop (one undo group) after it.
    void type(const QString& characters)
    {
        for (const QChar character : characters) {
            // toLatin1 gives 0 for a character outside Latin-1, and a space is typed in its place.
            // Curly quotes and dashes therefore belong in the text given to the constructor, not
            // in the typed part.
            QTest::keyClick(&view, character.toLatin1() ? character.toLatin1() : ' ');
            QApplication::processEvents();
        }
    }
    platform::UndoManager& undo() { return *view.undoManager(); }
};

// The completion pause on a clock of the test's own.
struct FakeCompletionClock {
    // Holds the pauses asked for and not yet cancelled or passed, in seconds.
    QList<double> requests;
    ZRTTextView::AutoCompleteScheduler previous;
    FakeCompletionClock()
    {
        // The scheduler is shared by all views, so the one in place is kept and put back. A
        // negative number of seconds cancels what is pending.
        previous = ZRTTextView::setAutoCompleteScheduler([this](ZRTTextView&, double seconds) {
            if (seconds < 0)
                requests.clear();
            else
                requests.append(seconds);
        });
    }
    // The installed function refers to this object, so it must be taken out before the object
    // goes.
    ~FakeCompletionClock() { ZRTTextView::setAutoCompleteScheduler(previous); }
    // Lets the pause pass: the pending trigger runs.
    void advance(ZRTTextView& view)
    {
        if (!requests.isEmpty()) {
            // The list is emptied before the trigger runs, so that a pause requested by the
            // trigger itself would stay recorded.
            requests.clear();
            view.triggerAutoComplete();
        }
    }
};

} // namespace zrttypingaidstest

using zrttypingaidstest::FakeCompletionClock;
using zrttypingaidstest::Writer;

TEST(ZRTTextViewTypingAids, CapitalsFollowSentenceEndsAndALoneI)
{
    // The spell checker is shared by the whole process, so the language is set here rather than
    // left to the machine or an earlier test.
    platform::SpellChecker::shared().setLanguage(QStringLiteral("en_US"));
    struct Case {
        const char16_t* before;
        const char* typed;
        const char16_t* after;
    };
    // The text before is set without typing, and the keys then finish a word. The start of the
    // text counts as a sentence start, and so does a full stop inside closing quotes, but not a
    // quoted exclamation mark, the dots of "i.e." or an ellipsis or dash in front of the word. A
    // lone i becomes I, but "i." stays as typed at a sentence start.
    const Case cases[] = {
        {u"hello. worl", "d ", u"hello. World "},
        {u"", "wait ", u"Wait "},
        {u"fine, i.e. th", "e ", u"fine, i.e. the "},
        {u"fine, e.g. th", "e ", u"fine, e.g. the "},
        {u"It ended. \u2026an", "d ", u"It ended. \u2026and "},
        {u"Go. htt", "p:", u"Go. http:"},
        {u"Done. \"\u2014an", "d ", u"Done. \"\u2014and "},
        {u"He said \"Stop.\" the", "n ", u"He said \"Stop.\" Then "},
        {u"He said \u201cStop.\u201d the", "n ", u"He said \u201cStop.\u201d Then "},
        {u"He said \"Stop!\" the", "n ", u"He said \"Stop!\" then "},
        {u"and ", "i ", u"and I "},
        {u"see (", "i ", u"see (I "},
        {u"Fine. ", "i.", u"Fine. i."},
        {u"", "i.", u"i."},
        {u"Fine, ", "i.", u"Fine, I."},
        {u"ski", "n ", u"Skin "},
    };
    for (const Case& c : cases) {
        const QString before = QString::fromUtf16(c.before);
        SCOPED_TRACE(before.toStdString());
        Writer writer(before);
        writer.type(QString::fromLatin1(c.typed));
        EXPECT_EQ(writer.view.string(), QString::fromUtf16(c.after));
    }

    // The setting is on by default, as the cases above never set it, so the opposite case has to
    // turn it off.
    Writer off(QStringLiteral("hello. worl"));
    off.view.setAutoCapitalizesSentences(false);
    off.type(QStringLiteral("d "));
    EXPECT_EQ(off.view.string(), QStringLiteral("hello. world "));
}

TEST(ZRTTextViewTypingAids, EachCapitalIsANamedUndoStepOfItsOwn)
{
    Writer writer(QStringLiteral("hello. worl"));
    writer.type(QStringLiteral("d "));
    ASSERT_EQ(writer.view.string(), QStringLiteral("hello. World "));
    EXPECT_EQ(writer.undo().undoActionName(), QStringLiteral("AutoCapitalize"));
    // Undo takes back the capital alone: the letter and the space typed before it stay, which
    // gives "hello. world ".
    writer.undo().undo();
    EXPECT_EQ(writer.view.string(), QStringLiteral("hello. world "));
    writer.undo().redo();
    EXPECT_EQ(writer.view.string(), QStringLiteral("hello. World "));

    writer.type(QStringLiteral("and i "));
    ASSERT_EQ(writer.view.string(), QStringLiteral("hello. World and I "));
    EXPECT_EQ(writer.undo().undoActionName(), QStringLiteral("AutoCapitalize"));
    // The second capital has its own step too, so undoing it leaves the earlier "World" as it is.
    writer.undo().undo();
    EXPECT_EQ(writer.view.string(), QStringLiteral("hello. World and i "));
}

TEST(ZRTTextViewTypingAids, OrdinalSuffixesThatFitTheirNumberAreRaisedOnce)
{
    struct Case {
        const char* typed;
        bool raised;
    };
    // Numbers ending in 11, 12 or 13 take "th", so "12th" and "113th" are raised and "11st" is
    // not. A letter before the digits does not matter, but a suffix without a number is left
    // alone.
    const Case cases[] = {{"1st", true}, {"22nd", true}, {"101st", true}, {"113th", true}, {"12th", true},
        {"11st", false}, {"2th", false}, {"3rd", true}, {"x1st", true}, {"st", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Writer writer(QStringLiteral("The "));
        writer.view.setSuperscriptsOrdinals(true);
        writer.type(QString::fromLatin1(c.typed) + QStringLiteral(" "));
        platform::TextStorage& storage = *writer.view.textStorage();
        // The text ends with a two-letter suffix and a space, so the suffix starts three from the
        // end: "The 1st " has 8 characters and its "st" starts at 5.
        const qsizetype suffix = storage.length() - 3;
        EXPECT_EQ(storage.attribute(platform::SuperscriptAttributeName, suffix).toInt(), c.raised ? 1 : 0);
        EXPECT_EQ(
            storage.attribute(platform::FontAttributeName, suffix + 1).value<QFont>().pointSizeF(), c.raised ? 8 : 12);
        if (!c.raised)
            continue;
        EXPECT_EQ(writer.undo().undoActionName(), QStringLiteral("Superscript"));
        // An already raised suffix is left alone.
        QTest::keyClick(&writer.view, Qt::Key_Backspace);
        QApplication::processEvents();
        // The comma replaces the deleted space and ends the word a second time. The size must stay
        // 8 instead of shrinking again, and the newest undo step must not be another Superscript.
        writer.type(QStringLiteral(","));
        EXPECT_EQ(storage.attribute(platform::FontAttributeName, suffix + 1).value<QFont>().pointSizeF(), 8);
        EXPECT_NE(writer.undo().undoActionName(), QStringLiteral("Superscript"));
    }

    // Raising is off unless asked for; index 5 is the "s" of "1st".
    Writer off(QStringLiteral("The "));
    off.type(QStringLiteral("1st "));
    EXPECT_EQ(off.view.textStorage()->attribute(platform::SuperscriptAttributeName, 5).toInt(), 0);
}

TEST(ZRTTextViewTypingAids, CompletionShowsAfterThePauseAndInsertsOnlyOnReturnOrTab)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* result;
    };
    // A word chosen with Shift held goes in in capitals; a list left by typing on keeps the word as typed.
    const Case cases[] = {{Qt::Key_Return, {}, "the harbour, the harbour"},
        {Qt::Key_Tab, {}, "the harbour, the harbour"}, {Qt::Key_Escape, {}, "the harbour, the harb"},
        {Qt::Key_Period, {}, "the harbour, the harb."}, {Qt::Key_Return, Qt::ShiftModifier, "the harbour, the HARBOUR"},
        {Qt::Key_Tab, Qt::ShiftModifier, "the harbour, the HARBOUR"},
        {Qt::Key_Escape, Qt::ShiftModifier, "the harbour, the harb"},
        {Qt::Key_Period, Qt::ShiftModifier, "the harbour, the harb."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        FakeCompletionClock clock;
        // The only source the test gives for the completion is the "harbour" already in the text;
        // the unfinished word itself is not offered.
        Writer writer(QStringLiteral("the harbour, the "));
        // Automatic capitals are kept out, so that a change in the text can come only from the key
        // or the completion.
        writer.view.setAutoCapitalizesSentences(false);
        writer.view.setAutoCompletionEnabled(true);
        writer.type(QStringLiteral("harb"));
        // The list waits for the pause.
        EXPECT_EQ(clock.requests, QList<double> {0.05});
        EXPECT_FALSE(writer.view.isShowingCompletionList());
        clock.advance(writer.view);
        ASSERT_TRUE(writer.view.isShowingCompletionList());
        EXPECT_EQ(writer.view.completionListWords(), QStringList {QStringLiteral("harbour")});
        // Showing the list changes nothing in the text; the word goes in only with the key below.
        EXPECT_EQ(writer.view.string(), QStringLiteral("the harbour, the harb"));
        // Return and Tab are used up by the list and add no break or tab. Escape just closes it,
        // while the full stop closes it and is typed as usual.
        QTest::keyClick(&writer.view, c.key, c.modifiers);
        EXPECT_FALSE(writer.view.isShowingCompletionList());
        EXPECT_EQ(writer.view.string(), QString::fromLatin1(c.result));
    }

    // Off, or a change that keeps the length, asks for nothing.
    FakeCompletionClock clock;
    // Completion is not turned on for this writer, so a keystroke that would extend a word
    // requests no pause.
    Writer writer(QStringLiteral("the harbour, the har"));
    writer.type(QStringLiteral("b"));
    EXPECT_TRUE(clock.requests.isEmpty());
}

TEST(ZRTTextViewTypingAids, PreserveFormattingTogglesByTheFirstCharacter)
{
    Writer writer(QStringLiteral("keep this text"));
    platform::TextStorage& storage = *writer.view.textStorage();
    // The range (5, 4) is the word "this".
    writer.view.setSelectedRange(Range(5, 4));
    writer.view.preserveFormattingOfSelectedText();
    EXPECT_TRUE(storage.attribute(JXPreserveFormattingAttributeName, 6).toBool());
    EXPECT_EQ(writer.undo().undoActionName(), QStringLiteral("Preserve Formatting"));
    // Characters 7 to 12 are half inside the preserved word. Index 7 carries the attribute, so the
    // command removes it from the whole selection, and 5 and 6, outside it, keep theirs.
    writer.view.setSelectedRange(Range(7, 6));
    writer.view.preserveFormattingOfSelectedText();
    for (qsizetype index : {7, 10, 12})
        EXPECT_FALSE(storage.attribute(JXPreserveFormattingAttributeName, index).isValid()) << index;
    EXPECT_TRUE(storage.attribute(JXPreserveFormattingAttributeName, 5).toBool());

    QApplication::processEvents();
    // The events processed just before close the open undo group, so the count is stable when it
    // is taken.
    const int steps = writer.undo().undoCount();
    writer.view.setSelectedRange(Range(2, 0));
    writer.view.preserveFormattingOfSelectedText();
    // With a caret and no selection there is no text to change: the typing attributes take the
    // mark, and no undo step is added.
    EXPECT_TRUE(writer.view.typingAttributes().contains(JXPreserveFormattingAttributeName));
    QApplication::processEvents();
    EXPECT_EQ(writer.undo().undoCount(), steps);
}

TEST(ZRTTextViewTypingAids, TextColourCommandsRecolourTheAnnotationUnderTheSelection)
{
    Writer writer(QStringLiteral("plain note plain"));
    platform::TextStorage& storage = *writer.view.textStorage();
    // "note" covers 6 to 9. The attribute goes straight into the storage, as preparation rather
    // than as an edit made through the view.
    storage.addAttribute(JXAnnotationAttributeName, ZRTTextView::redAnnotationColor(), Range(6, 4));
    int notices = 0;
    auto token = platform::observe(
        JXTextViewAnnotationColorDidChangeNotifcation, &writer.view, [&](const platform::Notification&) { ++notices; });

    // A caret inside the annotation is enough to recolour it from its first character to its last.
    // The text colour stays unset, and the new colour becomes the view's annotation colour.
    writer.view.setSelectedRange(Range(7, 0));
    writer.view.changeColor(QColor(Qt::blue));
    EXPECT_EQ(storage.attribute(JXAnnotationAttributeName, 6).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(storage.attribute(JXAnnotationAttributeName, 9).value<QColor>(), QColor(Qt::blue));
    EXPECT_FALSE(storage.attribute(platform::ForegroundColorAttributeName, 7).isValid());
    EXPECT_EQ(writer.view.annotationColor(), QColor(Qt::blue));
    EXPECT_EQ(writer.undo().undoActionName(), QStringLiteral("Set Annotation Color"));
    EXPECT_GE(notices, 2);

    // A menu item with tag -1 colours the text itself.
    platform::MenuItem item(QStringLiteral("Green"));
    item.setTag(-1);
    item.setData(QColor(Qt::green));
    writer.view.setSelectedRange(Range(6, 4));
    writer.view.changeForegroundColorFromMenu(&item);
    EXPECT_EQ(storage.attribute(platform::ForegroundColorAttributeName, 7).value<QColor>(), QColor(Qt::green));
    EXPECT_EQ(storage.attribute(JXAnnotationAttributeName, 7).value<QColor>(), QColor(Qt::blue));
    // With any tag other than -1 tried here, namely 0, the menu command follows the annotation
    // again, and the selected text keeps the green it was given before.
    item.setTag(0);
    writer.view.changeForegroundColorFromMenu(&item);
    EXPECT_EQ(storage.attribute(JXAnnotationAttributeName, 7).value<QColor>(), QColor(Qt::green));

    // Outside annotations the colour is the text's.
    writer.view.setSelectedRange(Range(0, 5));
    writer.view.changeColor(QColor(Qt::magenta));
    EXPECT_EQ(storage.attribute(platform::ForegroundColorAttributeName, 2).value<QColor>(), QColor(Qt::magenta));
    // The view's annotation colour is still the green from the menu, so colouring plain text does
    // not replace it.
    EXPECT_EQ(writer.view.annotationColor(), QColor(Qt::green));
}
