// The text view as assistive software reads it through Qt's accessibility interfaces: pieces of text around
// an offset, the caret and selections, character places, attributes and edits.
#include "TextLayoutSupport.h"

#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QColor>
#include <QCoreApplication>
#include <QUrl>
#include <gtest/gtest.h>

using namespace textlayouttest;
using platform::AttributedString;
using platform::Range;
using platform::TextView;

namespace {

// A shown text view with a text in DejaVu Sans and the accessibility interface Qt hands out for
// it. Qt's cache owns the interface, so the tests use the pointer and don't delete it.
struct AccessibleView {
    std::unique_ptr<TextView> view = std::make_unique<TextView>();
    QAccessibleInterface* node = nullptr;

    AccessibleView(const QString& text, int width = 400)
    {
        view->resize(width, 300);
        view->show();
        view->layoutManager()->setBackgroundLayoutEnabled(false);
        // Without padding the lines get the full width of the view, which the wrapping test counts
        // on when it picks a width.
        view->textContainer()->setLineFragmentPadding(0);
        view->setTypingAttributes(textAttributes());
        view->setAttributedString(AttributedString(text, textAttributes()));
        node = QAccessible::queryAccessibleInterface(view.get());
    }
    // Null both when the view has no interface and when that has no text part, so one check of the
    // result covers the two.
    QAccessibleTextInterface* text() const { return node ? node->textInterface() : nullptr; }

    // Offsets the interface does not set stay at -1, which no case expects, so a missing answer
    // fails.
    struct Piece {
        QString text;
        int start = -1;
        int end = -1;
    };
    // Prints as a number in the failure messages: 0 for At, 1 for Before, 2 for After.
    enum Where { At, Before, After };
    // Brings Qt's three calls into one form, so a row of a table can name the call. It uses text()
    // without a check; a test must first assert that it is there.
    Piece piece(Where where, int offset, QAccessible::TextBoundaryType type) const
    {
        Piece result;
        switch (where) {
        case At:
            result.text = text()->textAtOffset(offset, type, &result.start, &result.end);
            break;
        case Before:
            result.text = text()->textBeforeOffset(offset, type, &result.start, &result.end);
            break;
        case After:
            result.text = text()->textAfterOffset(offset, type, &result.start, &result.end);
            break;
        }
        return result;
    }
};

} // namespace

TEST(TextViewAccessibility, PiecesAroundAnOffset)
{
    // The words start at 0, 4, 8, 15, 20, 26, 33 and 43; the line end is character 25, and the
    // text is 48 long.
    const QString text = QStringLiteral("One two three. Four five.\nSecond paragraph here.");
    AccessibleView a(text);
    ASSERT_TRUE(a.node && a.text());
    EXPECT_EQ(a.node->role(), QAccessible::EditableText);
    EXPECT_TRUE(a.node->state().editable);
    EXPECT_TRUE(a.node->state().multiLine);
    EXPECT_TRUE(a.node->editableTextInterface());
    EXPECT_EQ(a.text()->characterCount(), text.size());
    // The two numbers are a start and an end, not a length: 4 up to but not including 7.
    EXPECT_EQ(a.text()->text(4, 7), QStringLiteral("two"));

    struct Case {
        AccessibleView::Where where;
        int offset;
        QAccessible::TextBoundaryType type;
        QString text;
        int start;
    };
    using T = QAccessible::TextBoundaryType;
    // Before and After give the whole neighbouring piece, not the part up to the offset: from 5,
    // inside "two ", they are "One " and "three. ". Pieces hold their trailing spaces and line
    // end, so they follow one another without gaps. NoBoundary gives the whole text for an offset
    // anywhere in it.
    const Case cases[] = {
        {AccessibleView::At, 1, T::CharBoundary, QStringLiteral("n"), 1},
        {AccessibleView::Before, 1, T::CharBoundary, QStringLiteral("O"), 0},
        {AccessibleView::After, 1, T::CharBoundary, QStringLiteral("e"), 2},
        // A word runs to the next word's start.
        {AccessibleView::At, 0, T::WordBoundary, QStringLiteral("One "), 0},
        {AccessibleView::At, 5, T::WordBoundary, QStringLiteral("two "), 4},
        {AccessibleView::At, 10, T::WordBoundary, QStringLiteral("three. "), 8},
        {AccessibleView::Before, 5, T::WordBoundary, QStringLiteral("One "), 0},
        {AccessibleView::After, 5, T::WordBoundary, QStringLiteral("three. "), 8},
        // Across a paragraph end: the last word of the first paragraph holds its line end.
        {AccessibleView::At, 22, T::WordBoundary, QStringLiteral("five.\n"), 20},
        {AccessibleView::After, 22, T::WordBoundary, QStringLiteral("Second "), 26},
        {AccessibleView::Before, 27, T::WordBoundary, QStringLiteral("five.\n"), 20},
        // At the end of the text the caret reads the word before it.
        {AccessibleView::At, int(text.size()), T::WordBoundary, QStringLiteral("here."), int(text.size()) - 5},
        {AccessibleView::At, 2, T::SentenceBoundary, QStringLiteral("One two three. "), 0},
        {AccessibleView::After, 2, T::SentenceBoundary, QStringLiteral("Four five.\n"), 15},
        {AccessibleView::At, 30, T::ParagraphBoundary, QStringLiteral("Second paragraph here."), 26},
        {AccessibleView::Before, 30, T::ParagraphBoundary, QStringLiteral("One two three. Four five.\n"), 0},
        {AccessibleView::At, 30, T::LineBoundary, QStringLiteral("Second paragraph here."), 26},
        {AccessibleView::At, 3, T::NoBoundary, text, 0},
    };
    for (const Case& c : cases) {
        const AccessibleView::Piece piece = a.piece(c.where, c.offset, c.type);
        EXPECT_EQ(piece.text, c.text) << "where " << c.where << " offset " << c.offset << " type " << int(c.type);
        EXPECT_EQ(piece.start, c.start) << "where " << c.where << " offset " << c.offset << " type " << int(c.type);
        // The end is worked out from the start and the text: "two " at 4 must end at 8.
        EXPECT_EQ(piece.end, c.start + c.text.size()) << "offset " << c.offset << " type " << int(c.type);
    }
}

// Lines are the lines on screen: a paragraph wrapped in a narrow view reads line by line, and each line's
// characters have their places on the screen, which lead back to them.
TEST(TextViewAccessibility, LinesAndCharacterPlacesFollowTheLayout)
{
    const QString text = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa");
    // Wide enough for three words. The conversion to int drops the fraction, and the 2 extra
    // pixels make up for it, while "delta" still doesn't fit.
    AccessibleView a(text, int(widthOf(QStringLiteral("alpha beta gamma ")) + 2));
    ASSERT_TRUE(a.text());
    const AccessibleView::Piece first = a.piece(AccessibleView::At, 2, QAccessible::LineBoundary);
    EXPECT_EQ(first.text, QStringLiteral("alpha beta gamma "));
    const AccessibleView::Piece second = a.piece(AccessibleView::After, 2, QAccessible::LineBoundary);
    // The space at the wrap belongs to the first line, so the second starts exactly where the
    // first ends, with no character left out.
    EXPECT_EQ(second.start, first.end);
    EXPECT_TRUE(second.text.startsWith(QStringLiteral("delta"))) << second.text.toStdString();
    // Asked from the second character of the second line, it must give the whole line above and
    // not the start of its own line.
    EXPECT_EQ(a.piece(AccessibleView::Before, second.start + 1, QAccessible::LineBoundary).text, first.text);

    const QRect one = a.text()->characterRect(1);
    const QRect two = a.text()->characterRect(2);
    const QRect below = a.text()->characterRect(second.start);
    ASSERT_FALSE(one.isEmpty());
    // Neighbours on one line go to the right at the same height; the first character of the second
    // line lies lower.
    EXPECT_GT(two.left(), one.left());
    EXPECT_EQ(two.top(), one.top());
    EXPECT_GT(below.top(), one.top());
    // Goes from an offset to its place and back. The middle of the rectangle is used, as a point
    // on its edge could belong to the next character. The last offset is on the second line, so
    // the height has to count as well.
    for (int offset : {1, 7, second.start + 2})
        EXPECT_EQ(a.text()->offsetAtPoint(a.text()->characterRect(offset).center()), offset) << offset;
    // There is no character at this offset, one past the last, but a screen reader still asks
    // where the caret is.
    EXPECT_FALSE(a.text()->characterRect(int(text.size())).isNull()) << "the caret's place at the end";
}

TEST(TextViewAccessibility, CaretSelectionsAndEdits)
{
    AccessibleView a(QStringLiteral("one two three"));
    ASSERT_TRUE(a.text());
    // A caret is a selected range of length 0 in the view, but it does not count as a selection
    // for assistive software.
    a.text()->setCursorPosition(4);
    EXPECT_EQ(a.view->selectedRange(), Range(4, 0));
    EXPECT_EQ(a.text()->cursorPosition(), 4);
    EXPECT_EQ(a.text()->selectionCount(), 0);

    // Sets selection 0 although there is just a caret so far. Start and end become a location and
    // a length: 4 to 7 is {4, 3}.
    a.text()->setSelection(0, 4, 7);
    EXPECT_EQ(a.view->selectedRange(), Range(4, 3));
    int start = 0;
    int end = 0;
    a.text()->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(4, 7));
    a.text()->addSelection(8, 13);
    EXPECT_EQ(a.text()->selectionCount(), 2);
    EXPECT_EQ(a.view->selectedRanges(), (QList<Range> {Range(4, 3), Range(8, 5)}));
    // The selections after it move up, so {8, 5} is number 0 for the next removal.
    a.text()->removeSelection(0);
    EXPECT_EQ(a.view->selectedRanges(), QList<Range> {Range(8, 5)});
    a.text()->removeSelection(0);
    // The view keeps a selected range at all times here: removing the last selection leaves a
    // caret at its start.
    EXPECT_EQ(a.view->selectedRange(), Range(8, 0));

    QAccessibleEditableTextInterface* editing = a.node->editableTextInterface();
    // Kept through the rest of the test, also after the view stops being editable, so the refusal
    // at the end is that of the edit itself.
    ASSERT_TRUE(editing);
    // Each edit is an event of its own, as the undo manager groups changes by event.
    editing->insertText(0, QStringLiteral("zero "));
    // Ends the event. Without this the three edits could form one undo group, and the single undo
    // below would take back more than the deletion.
    QCoreApplication::processEvents();
    EXPECT_EQ(a.view->string(), QStringLiteral("zero one two three"));
    // The inserted "zero " moved "one" from 0 to 5, so it is now 5 to 8.
    editing->replaceText(5, 8, QStringLiteral("ONE"));
    QCoreApplication::processEvents();
    EXPECT_EQ(a.view->string(), QStringLiteral("zero ONE two three"));
    editing->deleteText(0, 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(a.view->string(), QStringLiteral("ONE two three"));
    // Edits go through the change protocol: they undo, and a view that is not editable refuses them.
    a.view->undoManager()->undo();
    // Only the deletion is undone; the insertion and the replacement stay.
    EXPECT_EQ(a.view->string(), QStringLiteral("zero ONE two three"));
    a.view->setEditable(false);
    // Read from the interface obtained at the start, so the state has to follow the view and not
    // be fixed when the interface is made.
    EXPECT_FALSE(a.node->state().editable);
    EXPECT_TRUE(a.node->state().readOnly);
    // The same call that removed "zero " above now leaves the text as it is.
    editing->deleteText(0, 5);
    EXPECT_EQ(a.view->string(), QStringLiteral("zero ONE two three"));
}

TEST(TextViewAccessibility, AttributesAtAnOffset)
{
    AccessibleView a(QStringLiteral("plain bold"));
    ASSERT_TRUE(a.text());
    QFont bold = dejaVu(14);
    bold.setBold(true);
    bold.setItalic(true);
    platform::TextStorage& storage = *a.view->textStorage();
    // The three attributes cover the same range, so the text has two runs: "plain " from 0 to 6
    // and "bold" from 6 to 10.
    storage.addAttribute(platform::FontAttributeName, bold, Range(6, 4));
    storage.addAttribute(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single, Range(6, 4));
    storage.addAttribute(platform::ForegroundColorAttributeName, QColor(200, 10, 20), Range(6, 4));

    int start = 0;
    int end = 0;
    const QString plain = a.text()->attributes(1, &start, &end);
    // The offsets are those of the whole run around the offset, including the space before "bold".
    EXPECT_EQ(std::pair(start, end), std::pair(0, 6));
    // The name is put in quotes, as it contains a space, and is compared with what Qt reports for
    // the font.
    EXPECT_TRUE(plain.contains(QStringLiteral("font-family:\"%1\"").arg(dejaVu().family()))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("font-size:12pt;"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("font-weight:400;"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("font-style:normal;"))) << plain.toStdString();
    // An attribute that is not set is left out; there is no entry saying that there is no
    // underline.
    EXPECT_FALSE(plain.contains(QStringLiteral("underline"))) << plain.toStdString();

    const QString styled = a.text()->attributes(7, &start, &end);
    // Asked from the middle of the run, at 7, the start is still 6.
    EXPECT_EQ(std::pair(start, end), std::pair(6, 10));
    // One underline gives two entries, its type and its style. The weight is on the scale where
    // 400 is normal and 700 is bold.
    for (const char* expected : {"font-size:14pt;", "font-weight:700;", "font-style:italic;",
             "text-underline-type:single;", "text-underline-style:solid;", "color:rgb(200,10,20);"})
        EXPECT_TRUE(styled.contains(QLatin1String(expected))) << expected << " in " << styled.toStdString();
}

namespace {

// Keeps the last link followed and the character it was followed at. The -1 shows that no link was
// followed yet.
struct LinkRecorder : platform::TextViewDelegate {
    QVariant followed;
    qsizetype at = -1;
    std::optional<bool> textViewClickedOnLink(TextView&, const QVariant& link, qsizetype characterIndex) override
    {
        followed = link;
        at = characterIndex;
        return true;
    }
};

} // namespace

// Links and struck-through runs are children of the text, named by their text, in the order they start: a
// bridge that carries neither as a text attribute still reaches them. Focused, a mark selects its text; a link's
// jump action follows it as a click does. An edit moves the marks; one left as it was keeps its interface.
TEST(TextViewAccessibility, LinksAndStrikethroughAreChildrenOfTheText)
{
    AccessibleView a(QStringLiteral("one two three four"));
    ASSERT_TRUE(a.node);
    LinkRecorder recorder;
    // The recorder is declared after the view and is destroyed before it, so the delegate is
    // cleared at the end of the test.
    a.view->setDelegate(&recorder);
    platform::TextStorage& storage = *a.view->textStorage();
    // One link is stored as a URL and the other as a string; both must give the same kind of mark,
    // with the address as its description.
    storage.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/x")), Range(4, 3));
    // Two runs of one link (the second one bold) make one mark.
    storage.addAttribute(platform::LinkAttributeName, QStringLiteral("https://example.org/y"), Range(14, 4));
    // Splits the attributes of "four", 14 to 18, into two runs at 16, though the link is the same
    // on both sides.
    storage.addAttribute(platform::FontAttributeName, dejaVu(20), Range(16, 2));
    // Set last but placed between the links, at 8 to 13, so the order of the marks has to come
    // from the text and not from the order of these calls.
    storage.addAttribute(platform::StrikethroughStyleAttributeName, platform::UnderlineStyle::Single, Range(8, 5));

    // Reads the marks as "role name description". On the way it checks that child and parent
    // agree: a child's index leads to it and back, and its parent is the text.
    const auto marks = [&] {
        QStringList read;
        for (int index = 0; index < a.node->childCount(); ++index) {
            QAccessibleInterface* child = a.node->child(index);
            // Children that stand for an object, such as a widget inside the view, are not marks;
            // a mark has no object of its own.
            if (!child || child->object())
                continue;
            EXPECT_EQ(a.node->indexOfChild(child), index);
            EXPECT_EQ(child->parent(), a.node);
            read << QStringLiteral("%1 %2 %3")
                        .arg(int(child->role()))
                        .arg(child->text(QAccessible::Name), child->text(QAccessible::Description));
        }
        return read;
    };
    const QString link = QString::number(int(QAccessible::Link));
    const QString section = QString::number(int(QAccessible::Section));
    EXPECT_EQ(marks(),
        QStringList({link + QStringLiteral(" two https://example.org/x"),
            section + QStringLiteral(" three strikethrough"), link + QStringLiteral(" four https://example.org/y")}));

    // Counted from the end, as the marks come after any other children: the last three are "two",
    // "three" and "four".
    QAccessibleInterface* first = a.node->child(a.node->childCount() - 3);
    ASSERT_TRUE(first && first->actionInterface());
    EXPECT_EQ(first->actionInterface()->actionNames(),
        QStringList({QStringLiteral("jump"), QAccessibleActionInterface::setFocusAction()}));
    EXPECT_FALSE(first->rect().isEmpty());
    // Focus selects the text of the mark, "two" at {4, 3}, and does not follow the link.
    first->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(a.view->selectedRange(), Range(4, 3));
    first->actionInterface()->doAction(QStringLiteral("jump"));
    EXPECT_EQ(recorder.followed.toUrl(), QUrl(QStringLiteral("https://example.org/x")));
    // The index given is the first character of the link.
    EXPECT_EQ(recorder.at, 4);
    QAccessibleInterface* struck = a.node->child(a.node->childCount() - 2);
    // A struck-through run leads nowhere, so it can be focused but has no jump action.
    EXPECT_EQ(struck->actionInterface()->actionNames(), QStringList({QAccessibleActionInterface::setFocusAction()}));

    // Text typed before the marks moves them; removing the strikethrough removes its mark.
    const QAccessible::Id firstId = QAccessible::uniqueId(first);
    // Five characters in front move "two" from 4 to 9. The new text must not become part of a
    // link, so the names stay the same.
    storage.replaceCharacters(Range(0, 0), QStringLiteral("zero "));
    storage.removeAttribute(platform::StrikethroughStyleAttributeName, Range(0, storage.length()));
    EXPECT_EQ(marks(),
        QStringList({link + QStringLiteral(" two https://example.org/x"),
            link + QStringLiteral(" four https://example.org/y")}));
    // Looked up by the id taken before the edit, as the pointer itself may no longer be valid. The
    // mark has moved, so its old interface is gone and a new one stands for it.
    EXPECT_FALSE(QAccessible::accessibleInterface(firstId));
    // Attributes changed elsewhere leave the marks and their interfaces as they were.
    QAccessibleInterface* moved = a.node->child(a.node->childCount() - 2);
    // Colours "zero", which is outside both links, so no mark changes its place or text. The same
    // pointer as before shows that the interface was kept and not made again, so assistive
    // software holding on to it does not lose it.
    storage.addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::red), Range(0, 4));
    EXPECT_EQ(a.node->child(a.node->childCount() - 2), moved);
    a.view->setDelegate(nullptr);
}
