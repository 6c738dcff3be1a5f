/*
 * Checks editing, selection and look-up helpers that work on a text view passed to them. Each test
 * builds its own view, sets a text and a selection or ranges, calls the helper and compares the
 * text, the selection or the range handed back. Expected ranges are character positions counted in
 * the literal texts, so changing a text means recounting them. Editing helpers are also checked
 * for the name of their undo step, and the on-screen ones depend on how far the layout has come.
 */
#include "framework/text/JXTextViewAdditions.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "support/RangePrinting.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace {

// A view of fixed size with background layout off, so that text is laid out when something asks
// for it and the on-screen ranges do not depend on timing.
struct View {
    platform::TextView view;
    explicit View(const QString& text)
    {
        view.resize(400, 300);
        view.layoutManager()->setBackgroundLayoutEnabled(false);
        view.setAttributedString(AttributedString(text));
    }
};

TEST(JXTextViewAdditions, SmartDeleteOfSeveralRanges)
{
    // The ranges count characters: in the first text "three" starts at 8, after "one" and "two"
    // with their breaks. The overlapping ranges cover 1 to 4 and 3 to 6; together they remove 1 to
    // 6 once, leaving "a" and "hij". Deleting each at its old position would take letters that had
    // moved up.
    struct {
        const char* what;
        QString text;
        QList<Range> ranges;
        QString expected;
    } cases[] = {
        {"two whole paragraphs go with their breaks", "one\ntwo\nthree\nfour", {Range(0, 3), Range(8, 5)}, "two\nfour"},
        {"overlapping ranges go once", "abcdefghij", {Range(1, 4), Range(3, 4)}, "ahij"},
        {"a word between spaces leaves one space", "one two three", {Range(4, 3)}, "one three"},
        {"a word before a full stop takes the space before it", "say hello.", {Range(4, 5)}, "say."},
        {"a word at a line's start takes the space after it", "hello there", {Range(0, 5)}, "there"},
        {"a range inside a word stays as it is", "wonderful", {Range(3, 3)}, "wonful"},
    };
    for (const auto& c : cases) {
        View v(c.text);
        JXTextViewAdditions::smartDeleteCharactersInRanges(v.view, c.ranges);
        EXPECT_EQ(v.view.string(), c.expected) << c.what;
    }
}

TEST(JXTextViewAdditions, ZapGremlinsAndPageBreaksAsOneUndoStep)
{
    // The two control characters are appended as QChar because a hex escape in the literal would
    // take the following f as one more digit. Tab, line feed, form feed and carriage return are
    // control characters too, but have to survive.
    const QString text = QStringLiteral("a\tb\nc\fd\re") + QChar(0x0001) + QStringLiteral("f") + QChar(0x001B);
    View v(text);
    JXTextViewAdditions::zapGremlins(v.view);
    EXPECT_EQ(v.view.string(), QStringLiteral("a\tb\nc\fd\ref"));
    EXPECT_EQ(v.view.undoManager()->undoActionName(), QStringLiteral("Zap Gremlins"));
    // The two characters are removed at separate places, yet a single undo brings both back. It
    // also restores the starting text for the page break check.
    v.view.undo();
    EXPECT_EQ(v.view.string(), text);
    JXTextViewAdditions::zapPageBreaks(v.view);
    // Only the form feed counts as a page break here.
    EXPECT_EQ(v.view.string().count(QChar(0x000C)), 0);
    EXPECT_EQ(v.view.undoManager()->undoActionName(), QStringLiteral("Remove Page Breaks"));
}

TEST(JXTextViewAdditions, SelectCurrentWord)
{
    // In "hello  world" the first word covers 0 to 4, the two spaces 5 and 6, and the second word
    // 7 to 11. A caret touching one word's edge selects that word; a caret between the spaces
    // selects both spaces.
    struct {
        const char* what;
        qsizetype caret;
        Range selected;
    } cases[] = {
        {"right after a word", 5, Range(0, 5)},
        {"right before a word", 7, Range(7, 5)},
        {"inside a word: the platform's word selection", 9, Range(7, 5)},
        {"between two spaces: the platform's", 6, Range(5, 2)},
        {"at the text's start: the platform's", 0, Range(0, 5)},
    };
    for (const auto& c : cases) {
        View v(QStringLiteral("hello  world"));
        v.view.setSelectedRange(Range(c.caret, 0));
        JXTextViewAdditions::selectCurrentWord(v.view);
        EXPECT_EQ(v.view.selectedRange(), c.selected) << c.what;
    }
}

TEST(JXTextViewAdditions, AttributesLinksAndAttachmentsAtThePlace)
{
    // The braces matter: with round ones this line would declare a function taking a function, not
    // a view.
    View v {QString()};
    platform::MutableAttributedString text;
    text.append(AttributedString(QStringLiteral("see "), {{platform::KernAttributeName, 1.0}}));
    text.append(AttributedString(
        QStringLiteral("this link"), {{platform::LinkAttributeName, QStringLiteral("https://x.org")}}));
    // The pieces put "see " at 0 to 3, the link at 4 to 12, a space at 13 and the attachment
    // character at 14. The ranges below rest on these positions.
    auto attachment = platform::TextAttachment::make();
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    attachment->setImage(image);
    text.append(AttributedString(QStringLiteral(" "), {}));
    text.append(AttributedString(QString(platform::AttachmentCharacter),
        {{platform::AttachmentAttributeName, platform::identityValue(attachment)}}));
    v.view.setAttributedString(text);

    // A caret inside the link is enough; the range handed back is the whole link, 9 characters
    // from 4.
    v.view.setSelectedRange(Range(6, 0));
    Range link;
    EXPECT_EQ(JXTextViewAdditions::linkAttributeAtSelectionWithEffectiveRange(v.view, &link).toString(),
        QStringLiteral("https://x.org"));
    EXPECT_EQ(link, Range(4, 9));
    v.view.setSelectedRange(Range(1, 0));
    EXPECT_FALSE(JXTextViewAdditions::linkAttributeAtSelectionWithEffectiveRange(v.view, &link).isValid());
    // The variable still held the link's range from the call before, so this shows that a miss
    // overwrites it.
    EXPECT_EQ(link, Range::notFound());

    // Attributes in force: typing attributes for an insertion point, the first character's for a selection.
    v.view.setTypingAttributes({{platform::KernAttributeName, 7.0}});
    // The caret is still at 1, where the stored text has a kern of 1, so the 7 can only come from
    // the typing attributes.
    EXPECT_EQ(JXTextViewAdditions::currentAttributes(v.view).value(platform::KernAttributeName).toDouble(), 7.0);
    v.view.setSelectedRange(Range(0, 2));
    EXPECT_EQ(JXTextViewAdditions::currentAttributes(v.view).value(platform::KernAttributeName).toDouble(), 1.0);

    platform::LayoutManager& layout = *v.view.layoutManager();
    // The rectangle is in the text container's coordinates and is converted to the view's below,
    // because the look-up takes a point in the view.
    const QRectF glyph
        = layout.rectsForCharacterRange(Range(14, 1), Range::notFound(), *v.view.textContainer()).first();
    const QRectF inView = v.view.viewRectFromContainerRect(glyph);
    Range imageRange;
    EXPECT_EQ(JXTextViewAdditions::attachmentAtPoint_imageRange(v.view, inView.center(), &imageRange), attachment);
    EXPECT_EQ(imageRange, Range(14, 1));
    // Beyond the last glyph of the line: no glyph's body, no attachment.
    EXPECT_EQ(
        JXTextViewAdditions::attachmentAtPoint_imageRange(v.view, QPointF(inView.right() + 50, inView.center().y())),
        nullptr);
}

TEST(JXTextViewAdditions, RangesOnScreen)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    View v(text);
    // A view that grows with its text shows all of it.
    EXPECT_EQ(JXTextViewAdditions::visibleRange(v.view), Range(0, text.size()));
    const Range top = JXTextViewAdditions::characterRangeForRect(v.view, QRectF(0, 0, 400, 10));
    EXPECT_EQ(top.location, 0);
    EXPECT_LE(top.length, 8);
    // What is not laid out yet is not in the glyph range.
    View fresh(text);
    // A new view on which nothing has asked for layout yet, queried far down at 5000 points. The
    // query may answer only with text that is laid out.
    const Range laidOut = JXTextViewAdditions::glyphRangeForRect(fresh.view, QRectF(0, 5000, 400, 100));
    // The limit is read after the query, so text that the query itself caused to be laid out is
    // counted in.
    EXPECT_LE(laidOut.max(), fresh.view.layoutManager()->firstUnlaidCharacterIndex());
}

} // namespace
