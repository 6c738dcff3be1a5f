/*
 * Checks which stretch of text a new comment or footnote is anchored to, and when an edit touches
 * an existing anchor. The first test gives plain strings and selections to the anchor search,
 * which knows nothing of notes. The second searches attributed text, where words that already
 * carry a note are passed over. The third goes through a text view, whose selection, typing
 * attributes, editability and storage decide the answers. Ranges are a location and a length
 * throughout.
 */
#include "framework/notes/JXCommentAnchorRanges.h"

#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextView.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace platform {
// Declared in Range's own namespace so that gtest finds it by argument-dependent lookup and prints
// a failed range through it.
void PrintTo(const Range& range, std::ostream* out);
} // namespace platform

namespace {

// One call of anchorForNewNoteInText: the text, the selection, the two flags and the range
// expected back.
struct SelectionCase {
    const char* what;
    const char* text;
    Range selection;
    bool asFootnote;
    bool markersBeforePunctuation;
    Range expected;
};

// A selection with a length is kept as it is, even if it holds only spaces; a bare caret looks for
// a word. In "one   two" a caret at 4 is one place from "one" and two from "two", so "one" wins;
// at 5 it is the reverse. In "one     \n two" the caret at 7 is nearer to "two", but that word
// lies in the next paragraph. Without any word, the single character before the caret is taken.
TEST(CommentAnchorRanges, NewNoteAtSelection)
{
    const SelectionCase cases[] = {
        {"selection kept", "Hello world", Range(2, 3), false, false, Range(2, 3)},
        {"selection of spaces kept for a footnote", "a   b", Range(1, 2), true, false, Range(1, 2)},
        {"inside a word", "Hello world", Range(8, 0), false, false, Range(6, 5)},
        {"after a word", "Hello world", Range(5, 0), false, false, Range(0, 5)},
        {"at the start", "Hello world", Range(0, 0), false, false, Range(0, 5)},
        {"nearer the previous word", "one   two", Range(4, 0), false, false, Range(0, 3)},
        {"nearer the next word", "one   two", Range(5, 0), false, false, Range(6, 3)},
        {"tie goes to the previous word", "one  two", Range(4, 0), false, false, Range(0, 3)},
        {"the paragraph's own word wins", "one     \n two", Range(7, 0), false, false, Range(0, 3)},
        {"punctuation only", "..  ,,", Range(3, 0), false, false, Range(2, 1)},
        {"comment stops at the word", "It ends here.", Range(9, 0), false, false, Range(8, 4)},
        {"footnote takes the full stop", "It ends here.", Range(9, 0), true, false, Range(8, 5)},
        {"footnote marker before punctuation", "It ends here.", Range(9, 0), true, true, Range(8, 4)},
        {"footnote widens to spaces", "say \"so\", then", Range(6, 0), true, false, Range(4, 5)},
        {"empty text", "", Range(0, 0), false, false, Range::notFound()},
    };
    for (const SelectionCase& c : cases) {
        EXPECT_EQ(JXTextViewCommentMethods::anchorForNewNoteInText(
                      QString::fromUtf8(c.text), c.selection, c.asFootnote, c.markersBeforePunctuation),
            c.expected)
            << c.what;
    }
}

// An empty noteAttribute means that the text carries no note; otherwise that attribute is put on
// noteRange before the search.
struct IndexCase {
    const char* what;
    Range noteRange;
    QString noteAttribute;
    qsizetype index;
    bool markersBeforePunctuation;
    Range expected;
};

// A free word at the index is taken without its punctuation. A word reached by moving away, or
// from the end of the text, takes the punctuation too unless markers go before it: from 17,
// "world." is Range(11, 6) or, without its stop, Range(11, 5). The search tries the previous word
// before the next one, and finds nothing when all are taken.
TEST(CommentAnchorRanges, NoteAtIndexAvoidsNotes)
{
    // "Say hello, world."
    //  0123456789012345 6
    const IndexCase cases[] = {
        {"free word", Range(0, 0), QString(), 5, true, Range(4, 5)},
        {"free word, punctuation not taken at the word", Range(0, 0), QString(), 5, false, Range(4, 5)},
        {"end of text takes the last word and its stop", Range(0, 0), QString(), 17, false, Range(11, 6)},
        {"end of text, marker before the stop", Range(0, 0), QString(), 17, true, Range(11, 5)},
        {"inside an anchor moves to the previous word", Range(4, 5), JXCommentAttributeName, 5, false, Range(0, 3)},
        {"first word anchored moves to the next word", Range(0, 3), JXCommentAttributeName, 1, false, Range(4, 6)},
        {"annotation avoided", Range(11, 5), JXAnnotationAttributeName, 12, true, Range(4, 5)},
        {"inline footnote avoided", Range(11, 5), JXFootnoteAttributeName, 12, false, Range(4, 6)},
        {"every word taken", Range(0, 17), JXCommentAttributeName, 5, false, Range::notFound()},
    };
    for (const IndexCase& c : cases) {
        MutableAttributedString text(QStringLiteral("Say hello, world."));
        // The value is a comment for all three attributes, though inline footnotes and annotations
        // elsewhere hold a number or a colour.
        if (!c.noteAttribute.isEmpty())
            text.addAttribute(c.noteAttribute,
                QVariant::fromValue(JXComment::create(AttributedString(QStringLiteral("n")))), c.noteRange);
        const Range found = JXMutableAttributedStringPlumener::attributeRangeForCommentToBePlacedAtIndex(
            text, c.index, c.markersBeforePunctuation);
        EXPECT_EQ(found, c.expected) << c.what;
        // Whatever range is found, none of its characters may already carry a note of any of the
        // three kinds.
        if (!found.isNotFound()) {
            for (const QString& name : {JXCommentAttributeName, JXAnnotationAttributeName, JXFootnoteAttributeName})
                for (qsizetype i = found.location; i < found.max(); ++i)
                    EXPECT_FALSE(text.attribute(name, i).isValid()) << c.what;
        }
    }
    EXPECT_TRUE(
        JXMutableAttributedStringPlumener::attributeRangeForCommentToBePlacedAtIndex(AttributedString(), 0, false)
            .isNotFound());
    // Punctuation after the previous word that is itself anchored leaves nothing free.
    MutableAttributedString anchoredPunctuation(QStringLiteral("hello,, there"));
    // The commas are at 5 and 6 and "there" covers 8 to 12. "hello" carries no note itself, but
    // the range that would include its commas meets one.
    anchoredPunctuation.addAttribute(
        JXCommentAttributeName, QVariant::fromValue(JXComment::create(std::nullopt)), Range(5, 2));
    anchoredPunctuation.addAttribute(
        JXAnnotationAttributeName, QVariant::fromValue(JXComment::create(std::nullopt)), Range(8, 5));
    EXPECT_TRUE(
        JXMutableAttributedStringPlumener::attributeRangeForCommentToBePlacedAtIndex(anchoredPunctuation, 9, false)
            .isNotFound());
}

// The storage has one comment, on "two" at 4 to 6, and the view starts out rich and editable, as
// adding a note requires.
TEST(CommentAnchorRanges, TextViewAddingAndEditingAtAnchors)
{
    JXTextStorage storage(QStringLiteral("one two three"));
    platform::TextView view;
    view.layoutManager()->replaceTextStorage(storage);
    view.setRichText(true);
    view.setEditable(true);
    storage.addComment_atRange(AttributedString(QStringLiteral("note")), Range(4, 3));

    view.setSelectedRange(Range(9, 0));
    EXPECT_TRUE(JXTextViewCommentMethods::canAddCommentOrFootnote(view));
    EXPECT_EQ(JXTextViewCommentMethods::rangeForNewComment(view), Range(8, 5));
    // A word that already anchors a comment is chosen all the same.
    view.setSelectedRange(Range(5, 0));
    EXPECT_EQ(JXTextViewCommentMethods::rangeForNewFootnote(view), Range(4, 3));

    // Edits at either edge of the anchor, at 4 or 7, leave the comment alone; a caret within it or
    // a selection that overlaps it does not. Range(0, 5) reaches character 4, the "t" of "two",
    // while Range(0, 3) stops before the space.
    struct {
        const char* what;
        Range selection;
        bool affects;
    } cases[] = {
        {"before the anchor", Range(4, 0), false},
        {"after the anchor", Range(7, 0), false},
        {"inside the anchor", Range(5, 0), true},
        {"selection over the anchor", Range(0, 5), true},
        {"selection beside it", Range(0, 3), false},
        {"start of text", Range(0, 0), false},
    };
    for (const auto& c : cases) {
        view.setSelectedRange(c.selection);
        // Cleared so that only the selection decides; a comment among the typing attributes is
        // enough to change the answer, as the check after the loop shows.
        view.setTypingAttributes({});
        EXPECT_EQ(JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(view), c.affects) << c.what;
    }
    view.setSelectedRange(Range(0, 0));
    // The caret at 0 did not affect the comment a moment ago. Now text typed there would carry the
    // comment's attribute.
    view.setTypingAttributes({{JXCommentAttributeName, storage.attribute(JXCommentAttributeName, 4)}});
    EXPECT_TRUE(JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(view));

    // A view that cannot be edited offers no range at all, although the caret still stands at a
    // word.
    view.setEditable(false);
    EXPECT_FALSE(JXTextViewCommentMethods::canAddCommentOrFootnote(view));
    EXPECT_EQ(JXTextViewCommentMethods::rangeForNewComment(view), Range::notFound());
    view.setEditable(true);

    // A storage that keeps no comments takes no notes.
    platform::TextStorage plain(QStringLiteral("one two"));
    // Rich and editable like the first view, so the kind of storage alone makes the difference.
    platform::TextView plainView;
    plainView.layoutManager()->replaceTextStorage(plain);
    plainView.setRichText(true);
    plainView.setEditable(true);
    EXPECT_FALSE(JXTextViewCommentMethods::canAddCommentOrFootnote(plainView));
}

} // namespace
