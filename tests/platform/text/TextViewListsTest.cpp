#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/TextListMarkers.h"
#include "platform/text/TextListPanel.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextTab.h"
#include "platform/text/TextView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <ostream>

using platform::AttributedString;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextList;

namespace {

std::shared_ptr<TextList> list(const QString& format, unsigned options = 0)
{
    return std::make_shared<TextList>(format, options);
}

struct ListFixture {
    platform::TextView view;
    explicit ListFixture(const QString& text) { view.setAttributedString(AttributedString(text)); }
    QString string() const { return view.string(); }
    platform::TextStorage& storage() { return *view.textStorage(); }
    AttributedString text() { return AttributedString(storage()); }
    qsizetype depthAt(const QString& substring)
    {
        return storage()
            .attribute(platform::ParagraphStyleAttributeName, string().indexOf(substring))
            .value<ParagraphStyle>()
            .textLists()
            .size();
    }
    ParagraphStyle styleAt(const QString& substring)
    {
        return storage()
            .attribute(platform::ParagraphStyleAttributeName, string().indexOf(substring))
            .value<ParagraphStyle>();
    }
    void caretAt(const QString& substring, qsizetype offset = 0)
    {
        view.setSelectedRange(Range(string().indexOf(substring) + offset, 0));
    }
    void undo()
    {
        QCoreApplication::processEvents();
        view.undoManager()->undo();
    }
    void press(int key)
    {
        QKeyEvent event(
            QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(&view, &event);
        // Each key press is an event of its own: its undo group closes.
        QCoreApplication::processEvents();
    }
};

// A list made over paragraphs writes their markers and indents, is one undo step, and goes again with its
// markers.
TEST(TextViewLists, MakeAndRemoveList)
{
    ListFixture f(QStringLiteral("Intro\none\ntwo\nthree\nOutro"));
    const AttributedString plain = f.text();
    f.view.setSelectedRange(Range(7, 8)); // "ne\ntwo"... into "three"
    ASSERT_TRUE(f.view.setTextListForSelectedParagraphs(list("{decimal}."), QStringLiteral("Make List")));
    EXPECT_EQ(f.string(), "Intro\n\t1.\tone\n\t2.\ttwo\n\t3.\tthree\nOutro");
    EXPECT_EQ(f.view.selectedRange(), Range(11, 16)) << "the same characters stay selected";
    EXPECT_EQ(f.depthAt("Intro"), 0);
    EXPECT_EQ(f.depthAt("Outro"), 0);
    const ParagraphStyle item = f.styleAt("two");
    EXPECT_DOUBLE_EQ(item.headIndent(), 36);
    ASSERT_EQ(item.tabStops().size(), 2);
    EXPECT_DOUBLE_EQ(item.tabStops().at(0).location(), 11);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.view.undoManager()->undoActionName(), QStringLiteral("Make List"));
    const AttributedString listed = f.text();
    f.undo();
    EXPECT_EQ(f.text(), plain);
    f.view.undoManager()->redo();
    EXPECT_EQ(f.text(), listed);

    // Bullets over the middle item only: a list of its own, the numbers around it counted anew.
    f.caretAt("two", 1);
    f.view.setTextListForSelectedParagraphs(list("{disc}"), QString());
    EXPECT_EQ(f.string(), "Intro\n\t1.\tone\n\t\u2022\ttwo\n\t1.\tthree\nOutro");

    f.view.selectAll();
    f.view.setTextListForSelectedParagraphs(nullptr, QString());
    EXPECT_EQ(f.string(), plain.string());
    EXPECT_DOUBLE_EQ(f.styleAt("two").headIndent(), 0);
}

// Tab at an item's start nests it (a nested list of the same format, numbered from its start, or after the
// enclosing number when the list prepends it); Back-tab takes it out again; elsewhere Tab types a tab.
TEST(TextViewLists, TabAndBacktabNest)
{
    ListFixture f(QStringLiteral("one\ntwo\nthree\nfour"));
    f.view.selectAll();
    f.view.setTextListForSelectedParagraphs(list("{decimal}.", TextList::PrependEnclosingMarker), QString());
    f.caretAt("two");
    f.press(Qt::Key_Tab);
    EXPECT_EQ(f.string(), "\t1.\tone\n\t1.1.\ttwo\n\t2.\tthree\n\t3.\tfour");
    EXPECT_EQ(f.view.selectedRange(), Range(f.string().indexOf("two"), 0));
    EXPECT_EQ(f.depthAt("two"), 2);
    EXPECT_DOUBLE_EQ(f.styleAt("two").headIndent(), 72);

    // The next item nested joins the same nested list.
    f.view.setSelectedRange(Range(f.string().indexOf("three"), 0));
    f.press(Qt::Key_Tab);
    EXPECT_EQ(f.string(), "\t1.\tone\n\t1.1.\ttwo\n\t1.2.\tthree\n\t2.\tfour");

    f.caretAt("two", 1);
    f.press(Qt::Key_Tab);
    EXPECT_TRUE(f.string().contains("\tt\two")) << "inside an item's text, Tab is a tab";
    f.undo();

    f.caretAt("three");
    f.press(Qt::Key_Backtab);
    EXPECT_EQ(f.string(), "\t1.\tone\n\t1.1.\ttwo\n\t2.\tthree\n\t3.\tfour");
    f.press(Qt::Key_Backtab);
    EXPECT_EQ(f.depthAt("three"), 0);
    EXPECT_EQ(f.string(), "\t1.\tone\n\t1.1.\ttwo\nthree\n\t1.\tfour");
}

// Return continues a list with the next number; Return on an empty item ends it (one level out first).
TEST(TextViewLists, ReturnContinuesAndEndsLists)
{
    ListFixture f(QStringLiteral("one\ntwo\nafter"));
    f.view.setSelectedRange(Range(0, 5));
    f.view.setTextListForSelectedParagraphs(list("{lower-alpha})"), QString());
    QCoreApplication::processEvents();
    ASSERT_EQ(f.string(), "\ta)\tone\n\tb)\ttwo\nafter");
    const AttributedString before = f.text();
    f.caretAt("one", 3);
    f.press(Qt::Key_Return);
    EXPECT_EQ(f.string(), "\ta)\tone\n\tb)\t\n\tc)\ttwo\nafter");
    EXPECT_EQ(f.view.selectedRange(), Range(12, 0)) << "after the new marker";
    f.view.insertText(QStringLiteral("new"));
    EXPECT_EQ(f.string(), "\ta)\tone\n\tb)\tnew\n\tc)\ttwo\nafter");
    f.undo();
    f.undo();
    EXPECT_EQ(f.text(), before) << "the Return and its marker are one undo step";

    f.caretAt("one", 3);
    f.press(Qt::Key_Return);
    f.press(Qt::Key_Tab);
    EXPECT_EQ(f.string(), "\ta)\tone\n\ta)\t\n\tb)\ttwo\nafter");
    f.press(Qt::Key_Return);
    EXPECT_EQ(f.string(), "\ta)\tone\n\tb)\t\n\tc)\ttwo\nafter") << "an empty nested item goes one level out";
    f.press(Qt::Key_Return);
    EXPECT_EQ(f.string(), "\ta)\tone\n\n\ta)\ttwo\nafter") << "an empty item leaves the list";
    EXPECT_EQ(f.view.selectedRange(), Range(8, 0));
}

// Markers of nested lists: numbers per stretch of their list, prepended markers, starting numbers.
TEST(TextViewLists, MarkersOfNestedItems)
{
    const auto outer = list("{upper-roman}.");
    const auto nested = list("{decimal})", TextList::PrependEnclosingMarker);
    nested->setStartingItemNumber(3);
    const auto item = [](const QList<std::shared_ptr<TextList>>& lists, const QString& text) {
        ParagraphStyle style;
        style.setTextLists(lists);
        return AttributedString(text, {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}});
    };
    platform::MutableAttributedString text;
    text.append(item({outer}, "a\n"));
    text.append(item({outer, nested}, "b\n"));
    text.append(item({outer, nested}, "c\n"));
    text.append(item({outer}, "d\n"));
    text.append(item({outer, nested}, "e"));
    const AttributedString renewed = platform::TextListMarkers::textWithRenewedMarkers(text);
    EXPECT_EQ(renewed.string(), "\tI.\ta\n\tI.3)\tb\n\tI.4)\tc\n\tII.\td\n\tII.3)\te");
    EXPECT_EQ(platform::TextListMarkers::markerForItemAtIndex(renewed, renewed.string().indexOf("c")), "I.4)");
    EXPECT_EQ(platform::TextListMarkers::textWithRenewedMarkers(renewed).string(), renewed.string())
        << "renewing again changes nothing";
}

// The list panel's fields make the list it applies.
TEST(TextViewLists, ListPanel)
{
    ListFixture f(QStringLiteral("one\ntwo"));
    f.view.selectAll();
    platform::TextListPanel::orderFrontForTextView(&f.view);
    platform::TextListPanel& panel = platform::TextListPanel::shared();
    EXPECT_EQ(panel.textView(), &f.view);
    panel.setFields(QStringLiteral("lower-roman"), QStringLiteral("("), QStringLiteral(")"), false, 4);
    ASSERT_TRUE(panel.apply());
    EXPECT_EQ(f.string(), "\t(iv)\tone\n\t(v)\ttwo");
    QCoreApplication::processEvents();
    EXPECT_EQ(f.view.undoManager()->undoActionName(), QStringLiteral("Change List Style"));
    panel.hide();
}

// What the writer sees of a text: its characters (list markers among them) and, per paragraph, its list depth
// and whether it stands in a table cell.
struct SeenState {
    QString text;
    QList<std::pair<qsizetype, bool>> paragraphs;
    bool operator==(const SeenState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SeenState& state)
{
    QString shown = state.text;
    shown.replace(u'\t', QStringLiteral("\\t")).replace(u'\n', QStringLiteral("\\n"));
    out << '"' << shown.toStdString() << "\" depths";
    for (const auto& [depth, inCell] : state.paragraphs)
        out << ' ' << depth << (inCell ? "c" : "");
    return out;
}

SeenState seenState(platform::TextStorage& storage)
{
    SeenState state {storage.string(), {}};
    const QString& string = state.text;
    for (qsizetype start = 0; start <= string.size();) {
        const ParagraphStyle style = start < string.size()
            ? storage.attribute(platform::ParagraphStyleAttributeName, start).value<ParagraphStyle>()
            : ParagraphStyle();
        state.paragraphs.append({style.textLists().size(), !style.textBlocks().isEmpty()});
        const qsizetype next = platform::paragraphBounds(string, Range(start, 0)).end;
        if (next <= start || next >= string.size())
            break;
        start = next;
    }
    return state;
}

// Keys as a writer presses them: Tab, Shift+Tab (U+21E4), Return, and any other character typed.
void pressKeys(platform::TextView& view, const QString& keys, QList<SeenState>& seen)
{
    for (const QChar key : keys) {
        int code = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        QString text = key;
        if (key == u'\t') {
            code = Qt::Key_Tab;
        } else if (key == QChar(0x21E4)) {
            code = Qt::Key_Backtab;
            modifiers = Qt::ShiftModifier;
            text.clear();
        } else if (key == u'\n') {
            code = Qt::Key_Return;
            text = QStringLiteral("\r");
        } else if (key == u' ') {
            code = Qt::Key_Space;
        } else {
            code = Qt::Key_A + (key.toLower().unicode() - u'a');
        }
        QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
        QCoreApplication::sendEvent(&view, &event);
        QCoreApplication::processEvents();
        seen.append(seenState(*view.textStorage()));
    }
}

// A cell paragraph of a one-row table: its text and break in the cell's block.
AttributedString cellParagraph(
    const QString& text, const std::shared_ptr<platform::TextTable>& table, qsizetype column)
{
    auto cell = std::make_shared<platform::TextTableBlock>(table, 0, 1, column, 1);
    ParagraphStyle style;
    style.setTextBlocks({cell});
    return AttributedString(text + u'\n', {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}});
}

// Undo walks back exactly through states the writer saw, each earlier than the last, to the text before the
// keys; redo walks the same states forward again to the text after them. Return and its new marker, Tab and
// Shift+Tab nesting, ending a list on an empty item and Return in table cells, in lists and out of them.
TEST(TextViewLists, UndoAndRedoWalkTheStatesTheWriterSaw)
{
    struct Case {
        const char* name;
        QString text;
        const char* listFormat; // made over paragraphs [listFrom, listTo] of the text; nullptr: none
        int listFrom, listTo;
        bool inTable; // the first two paragraphs are the cells of a one-row table
        QString caretAfter; // the caret goes after this text
        QString keys;
    };
    const QString backtab(QChar(0x21E4));
    const Case cases[] = {
        {"Tab at an item's end, Return, a word", "alpha\nbeta item\ngamma", "{disc}", 0, 2, false, "beta item",
            "\t\ndelta"},
        {"Return renumbers, Return on the empty item ends the list", "one\ntwo\nthree", "{decimal}.", 0, 2, false,
            "one", "x\n\nfree y"},
        {"Tab nests at an item's start, Shift+Tab inside takes it out", "one\ntwo\nthree", "{decimal}.", 0, 2, false,
            "\t2.\t", "\tab" + backtab + "c\n"},
        {"Shift+Tab at a first item's start leaves the list", "one\ntwo", "{disc}", 0, 1, false, "\t\u2022\t",
            backtab + "z\nw"},
        {"Return in a table cell", "left\nright\nafter", nullptr, 0, 0, true, "left", "x\ny z\n"},
        {"Return in a list in a table cell", "left\nright\nafter", "{decimal}.", 0, 0, true, "left",
            "\nmid\t\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListFixture f(QString {});
        if (c.inTable) {
            const QStringList paragraphs = c.text.split(u'\n');
            auto table = std::make_shared<platform::TextTable>(2);
            platform::MutableAttributedString text;
            text.append(cellParagraph(paragraphs.at(0), table, 0));
            text.append(cellParagraph(paragraphs.at(1), table, 1));
            text.append(AttributedString(paragraphs.mid(2).join(u'\n')));
            f.view.setAttributedString(text);
        } else {
            f.view.setAttributedString(AttributedString(c.text));
        }
        if (c.listFormat) {
            const QStringList paragraphs = c.text.split(u'\n');
            const qsizetype from = paragraphs.mid(0, c.listFrom).join(u'\n').size() + (c.listFrom > 0 ? 1 : 0);
            const qsizetype to = paragraphs.mid(0, c.listTo + 1).join(u'\n').size();
            f.view.setSelectedRange(Range(from, to - from));
            ASSERT_TRUE(f.view.setTextListForSelectedParagraphs(list(QString::fromLatin1(c.listFormat)), QString()));
        }
        QCoreApplication::processEvents();
        f.view.undoManager()->removeAllActions();
        const qsizetype caret = f.string().indexOf(c.caretAfter);
        ASSERT_GE(caret, 0) << f.string().toStdString();
        f.view.setSelectedRange(Range(caret + c.caretAfter.size(), 0));

        QList<SeenState> seen {seenState(f.storage())};
        pressKeys(f.view, c.keys, seen);
        platform::UndoManager& undo = *f.view.undoManager();

        // Back: each undo shows an earlier state the writer saw, down to the first.
        QList<qsizetype> path;
        qsizetype at = seen.size() - 1;
        while (undo.canUndo()) {
            undo.undo();
            QCoreApplication::processEvents();
            const SeenState now = seenState(f.storage());
            qsizetype found = -1;
            for (qsizetype i = at - 1; i >= 0 && found < 0; --i) {
                if (seen.at(i) == now)
                    found = i;
            }
            ASSERT_GE(found, 0) << "undo " << path.size() + 1 << " shows a state never seen: " << now;
            path.append(found);
            at = found;
            ASSERT_LE(path.size(), seen.size());
        }
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(path.last(), 0) << "undo ends on the text before the keys";

        // Forward: redo shows the same states in the other order, ending on the text after the keys.
        QList<qsizetype> forward(path.rbegin() + 1, path.rend());
        forward.append(seen.size() - 1);
        for (qsizetype step = 0; step < forward.size(); ++step) {
            ASSERT_TRUE(undo.canRedo()) << "redo " << step + 1;
            undo.redo();
            QCoreApplication::processEvents();
            EXPECT_EQ(seenState(f.storage()), seen.at(forward.at(step))) << "redo " << step + 1;
        }
        EXPECT_FALSE(undo.canRedo());

        // And back and forth once more from the end: one undo, one redo.
        undo.undo();
        QCoreApplication::processEvents();
        EXPECT_EQ(seenState(f.storage()), seen.at(path.first()));
        undo.redo();
        QCoreApplication::processEvents();
        EXPECT_EQ(seenState(f.storage()), seen.last());
    }
}

} // namespace
