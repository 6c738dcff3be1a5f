/*
 * Converts small attributed strings in place and checks both the resulting characters and the
 * attributes at chosen positions. Notes enter as attributes over a range, and the conversion
 * writes them into the text as markers, brackets or a list at the end. Because inserted or removed
 * characters shift whatever follows, the positions checked after a call refer to the new string,
 * not the one the ranges were given for. Each conversion therefore starts from a fresh text.
 */
#include "app/compileformats/PLMSimplePrintingText.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <QFont>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// Returns the comment so that a test can go on changing it after it is attached; the colour test
// sets the colour only then and still expects to find it in the converted text.
std::shared_ptr<JXComment> linkNote(MutableAttributedString& text, Range range, const QString& note, bool footnote)
{
    auto comment = JXComment::create(AttributedString(note), footnote);
    text.addAttribute(JXCommentAttributeName, platform::identityValue(comment), range);
    return comment;
}

// "Alpha beta gamma." with footnotes on "Alpha" and "gamma" and an empty one on "beta" between them.
MutableAttributedString footnotedText()
{
    // The 12 point font is what the marker's size and baseline are measured against in the rich
    // conversion.
    MutableAttributedString text(
        QStringLiteral("Alpha beta gamma."), {{platform::FontAttributeName, QFont("Serif", 12)}});
    linkNote(text, {0, 5}, QStringLiteral("First"), true);
    // The empty note sits between the two filled ones, so a number wrongly spent on it would turn
    // the marker on "gamma" into 3.
    linkNote(text, {6, 4}, QString(), true);
    linkNote(text, {11, 5}, QStringLiteral("Second"), true);
    return text;
}

} // namespace

TEST(SimplePrintingText, FootnotesAreNumberedAndListedAtTheEnd)
{
    MutableAttributedString plain = footnotedText();
    PLMSimplePrintingText::convertForSimplePrintingForPlainText(plain, true);
    // "beta" gets neither marker nor list entry, and "gamma" takes number 2. Its marker goes
    // before the full stop because the note's range ends at the last letter.
    EXPECT_EQ(plain.string(), QStringLiteral("Alpha[^1] beta gamma[^2].\n\n\n[^1]: First\n[^2]: Second"));
    EXPECT_FALSE(plain.attribute(JXCommentAttributeName, 0).isValid());

    MutableAttributedString rich = footnotedText();
    PLMSimplePrintingText::convertForSimplePrintingForPlainText(rich, false);
    EXPECT_EQ(rich.string(), QStringLiteral("Alpha1 beta gamma2.\n\n- - - - - - - - - -\n\n1. First\n2. Second"));
    // Index 5 is the "1" inserted after the five letters of "Alpha". It shrinks from 12 to 8
    // points and is raised by 4, while index 4, the last letter of the word, must not become
    // superscript.
    const QFont marker = rich.attribute(platform::FontAttributeName, 5).value<QFont>();
    EXPECT_EQ(marker.pointSizeF(), 8);
    EXPECT_EQ(rich.attribute(platform::BaselineOffsetAttributeName, 5).toDouble(), 4);
    EXPECT_GT(rich.attribute(platform::SuperscriptAttributeName, 5).toInt(), 0);
    EXPECT_FALSE(rich.attribute(platform::SuperscriptAttributeName, 4).isValid());

    // Without notes the text gains no blank lines, separator or list.
    MutableAttributedString none(QStringLiteral("No notes here."));
    PLMSimplePrintingText::convertForSimplePrintingForPlainText(none, true);
    EXPECT_EQ(none.string(), QStringLiteral("No notes here."));
}

TEST(SimplePrintingText, AnnotationsCommentsAndInlineFootnotesAreWrittenOut)
{
    struct Case {
        const char* name;
        QString text;
        QString attribute;
        Range range;
        QString expected;
    };
    const Case cases[] = {
        {"annotation bracketed inside its spaces", "Hi  note  there", JXAnnotationAttributeName, {2, 8},
            "Hi  [note]  there"},
        {"white-space annotation bracketed whole", "a   b", JXAnnotationAttributeName, {1, 3}, "a[   ]b"},
        {"inline footnote on the character before", "Word fn text  end", JXFootnoteAttributeName, {4, 9},
            "Word[^1] end\n\n\n[^1]: fn text"},
    };
    for (const Case& c : cases) {
        MutableAttributedString text(c.text);
        // An annotation carries its colour as the value, which the conversion later uses for the
        // text; for an inline footnote a plain 1 marks the range.
        text.addAttribute(
            c.attribute, c.attribute == JXAnnotationAttributeName ? QVariant(QColor(Qt::blue)) : QVariant(1), c.range);
        PLMSimplePrintingText::convertForSimplePrintingForPlainText(text, true);
        EXPECT_EQ(text.string(), c.expected) << c.name;
        // The opening bracket stands where the converted passage begins, at index 4, 1 and 4 in
        // the three cases, so this looks for the attribute just where it would have been left
        // behind.
        EXPECT_FALSE(text.attribute(c.attribute, c.expected.indexOf(QLatin1Char('['))).isValid()) << c.name;
    }
    MutableAttributedString annotated(QStringLiteral("Hi  note  there"));
    annotated.addAttribute(JXAnnotationAttributeName, QColor(Qt::blue), {2, 8});
    PLMSimplePrintingText::convertForSimplePrintingForPlainText(annotated, true);
    // The annotation began at index 2, but its two leading spaces stay outside the brackets. The
    // colour therefore starts with the bracket at 4, and the space at 3 has none.
    EXPECT_EQ(annotated.attribute(platform::ForegroundColorAttributeName, 4).value<QColor>(), QColor(Qt::blue));
    EXPECT_FALSE(annotated.attribute(platform::ForegroundColorAttributeName, 3).isValid());

    // A comment goes in brackets after its passage, on the comment's colour up to the closing bracket.
    MutableAttributedString commented(QStringLiteral("Hello world."));
    const auto comment = linkNote(commented, {6, 5}, QStringLiteral("check"), false);
    comment->setColor(QColor(Qt::yellow));
    PLMSimplePrintingText::convertForSimplePrintingForPlainText(commented, true);
    // Stops the test on a mismatch, since the fixed positions below fit only this string: the
    // passage takes 6 to 10 and the bracketed note 12 to 18.
    ASSERT_EQ(commented.string(), QStringLiteral("Hello world [check] ."));
    const auto background = [&](qsizetype i) { return commented.attribute(platform::BackgroundColorAttributeName, i); };
    EXPECT_FALSE(background(6).isValid());
    EXPECT_EQ(background(7).value<QColor>(), QColor(Qt::yellow));
    EXPECT_TRUE(background(18).isValid()); // "]"
    EXPECT_FALSE(background(19).isValid());
    EXPECT_FALSE(commented.attribute(JXCommentAttributeName, 7).isValid());
}

TEST(SimplePrintingText, NotesListTakesTheCommonIndentAway)
{
    platform::ParagraphStyle indented;
    indented.setFirstLineHeadIndent(20);
    const platform::Attributes body {{platform::ParagraphStyleAttributeName, QVariant::fromValue(indented)}};
    MutableAttributedString text(QStringLiteral("One.\nTwo.\nThree."), body);
    // Built here and not with linkNote, because the note's own text needs the indented paragraph
    // style too.
    auto footnote = JXComment::create(AttributedString(QStringLiteral("Note"), body), true);
    text.addAttribute(JXCommentAttributeName, platform::identityValue(footnote), {0, 3});
    PLMSimplePrintingText::convertForSimplePrintingForPlainText(text, true);
    ASSERT_TRUE(text.string().endsWith(QStringLiteral("\n[^1]: Note")));
    const auto indentAt = [&](qsizetype i) {
        return text.attribute(platform::ParagraphStyleAttributeName, i)
            .value<platform::ParagraphStyle>()
            .firstLineHeadIndent();
    };
    // The body keeps its indent of 20. The last character belongs to the note in the list, whose
    // indent of 20 is common to the whole list and is taken away, leaving 0.
    EXPECT_EQ(indentAt(0), 20);
    EXPECT_EQ(indentAt(text.length() - 1), 0);
}

TEST(SimplePrintingText, RemovingCommentsKeepsFootnotes)
{
    MutableAttributedString text(QStringLiteral("Keep [gone] this and that."));
    // The brackets are ordinary typed characters here, and the range of 7 takes in the space after
    // them, so removal leaves a single space between "Keep" and "this".
    text.addAttribute(JXAnnotationAttributeName, QColor(Qt::red), {5, 7});
    linkNote(text, {12, 4}, QStringLiteral("c"), false);
    linkNote(text, {21, 4}, QStringLiteral("f"), true);
    PLMSimplePrintingText::removeCommentsAndAnnotations(text);
    EXPECT_EQ(text.string(), QStringLiteral("Keep this and that."));
    // With 7 characters gone, "this" moves from 12 to 5 and "that" from 21 to 14. The comment is
    // dropped from the first while its words stay, and the footnote remains on the second.
    EXPECT_FALSE(text.attribute(JXCommentAttributeName, 5).isValid());
    EXPECT_TRUE(text.attribute(JXCommentAttributeName, 14).isValid());

    const AttributedString spaced(QStringLiteral("  a b \n"));
    // Spaces and the line break are trimmed at both ends, but the space between "a" and "b" stays,
    // giving 2 to 4. A range of nothing but white space comes back unchanged, not empty, which
    // fits the annotation of three spaces that is bracketed whole.
    EXPECT_EQ(PLMSimplePrintingText::plmRangeWithoutSurroundingWhitespaceForRange(spaced, {0, 7}), Range(2, 3));
    EXPECT_EQ(PLMSimplePrintingText::plmRangeWithoutSurroundingWhitespaceForRange(spaced, {5, 2}), Range(5, 2));
}
