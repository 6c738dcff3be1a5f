#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextListMarkers.h"
#include "platform/text/TextListPanel.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextTab.h"
#include "platform/text/TextView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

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

} // namespace
