// Notes taken out of the body for page footnotes: numbering styles, markers, footnote texts and their
// paragraph settings, and which notes the options take.
#include "framework/notes/JXAttributedStringFootnoteProcessing.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include "support/TextBuilders.h"

#include <gtest/gtest.h>

using namespace platform;
using textbuilders::append;
using textbuilders::base;
using textbuilders::font;
using textbuilders::with;
namespace FP = JXAttributedStringFootnoteProcessing;

namespace {

// A small language for fixtures: plain text, "[i:note]" an inline footnote of kind 1 ("[2:..]", "[3:..]"
// of kinds 2 and 3), "[a:note]" an annotation, "{f:anchor|note}" a linked footnote, "{c:anchor|note}" a
// linked comment.
MutableAttributedString fixture(const QString& source)
{
    // There is no escaping and no error handling: each opening bracket needs its closing one, and
    // a linked note needs its "|", or the index arithmetic and parts.at(1) below fail.
    MutableAttributedString text;
    qsizetype i = 0;
    while (i < source.size()) {
        const QChar c = source.at(i);
        if (c == u'[') {
            const qsizetype end = source.indexOf(u']', i);
            const QChar kind = source.at(i + 1);
            // The body starts after the bracket, the kind and the colon. For "[i:one]" at i = 0,
            // end is 6, so three characters are taken from position 3.
            const QString body = source.mid(i + 3, end - i - 3);
            if (kind == u'a')
                append(text, body, with(base(), {{JXAnnotationAttributeName, QColor(Qt::red)}}));
            else
                append(text, body, with(base(), {{JXFootnoteAttributeName, kind == u'i' ? 1 : kind.digitValue()}}));
            i = end + 1;
        } else if (c == u'{') {
            const qsizetype end = source.indexOf(u'}', i);
            const QStringList parts = source.mid(i + 3, end - i - 3).split(u'|');
            // Each linked note gets a comment object of its own, which keeps "{f:ab|X}{f:cd|Y}"
            // two notes although they touch. Touching inline footnotes carry the same number as
            // their value and so run together into one.
            const auto comment = JXComment::create(AttributedString(parts.at(1), base()), source.at(i + 1) == u'f');
            append(text, parts.at(0),
                with(base(),
                    {{JXCommentAttributeName, identityValue(comment)}, {LinkAttributeName, comment->linkURL()}}));
            i = end + 1;
        } else {
            // Plain text runs to the nearer of the two opening brackets. indexOf gives -1 for a
            // bracket that does not occur, which would win the minimum, so the end of the source
            // takes its place. The character at i is neither bracket, so next is always past i and
            // the loop moves on.
            const qsizetype next = std::min(source.indexOf(u'[', i) < 0 ? source.size() : source.indexOf(u'[', i),
                source.indexOf(u'{', i) < 0 ? source.size() : source.indexOf(u'{', i));
            append(text, source.mid(i, next - i), base());
            i = next;
        }
    }
    return text;
}

// What a processed text shows, reduced to strings that a case can spell out.
struct Outcome {
    QString body; // markers written "^" and their number
    QStringList footnotes;
};

// Reads the result back from the text: a marker starts with the invisible U+2060, and the
// footnote's text hangs on the marker as an attribute. The footnotes come out in the order of
// their markers.
Outcome outcome(const AttributedString& text)
{
    Outcome result;
    result.body = text.string();
    result.body.replace(QChar(0x2060), u'^');
    text.enumerateAttribute(JXPageViewFootnoteAttributeName, Range(0, text.length()), EnumerationOption::None,
        [&](const QVariant& value, Range, bool&) {
            // The enumeration also reports the stretches without a footnote, with an invalid
            // value.
            if (value.isValid())
                result.footnotes.append(value.value<AttributedString>().string());
        });
    return result;
}

// Each case runs one source through the processing and compares the body and the footnotes taken
// out of it. All notes taken share one sequence of numbers in body order, whatever their kind:
// with options 20, the annotation in "a[a:note]b[i:foot]" is 1 and the inline footnote 2.
TEST(FootnotePrintingNumbers, NotesBecomeNumberedMarkers)
{
    const QString sixNotes = QStringLiteral("A[i:one]B[i:two]C[i:three]D[i:four]E[i:five]F[i:six]");
    struct Case {
        const char* name;
        QString source;
        // A sum of bits: 2 takes linked footnotes, 4 inline footnotes, 8 linked comments and 16
        // annotations. So 10 is linked footnotes and comments, and 20 is inline footnotes and
        // annotations. In the cases below, inline kind 2 goes with bit 2 and kind 3 with bit 8.
        quint64 options;
        // An empty map gives arabic numbers that run through the whole text, each followed by a
        // space in the footnote.
        QVariantMap inlineOptions;
        // The anchor text that counts as a mere marker. With "*", the anchor in "See{f:*|Note.}"
        // disappears and leaves "See^1", while the anchor "this" stays in front of its number.
        std::optional<QString> marker;
        QString body;
        QStringList footnotes;
    };
    // The form feed is the page break: "a[i:p]b[i:q]\fc[i:r]" is numbered 1, 2 and then 1 again.
    const QVariantMap restart {{JXInlineFootnotesNumbersRestartAfterPageBreaks, true}};
    // Notes that are not asked for stay in the body as ordinary text, as "two" and "three" do in
    // "atwobthreec^1". The symbol style has four signs, so the fifth note starts over with the
    // first sign doubled. A footnote of spaces is trimmed to nothing but still uses up its number,
    // leaving "1 ".
    const Case cases[] = {
        {"arabic", sixNotes, 4, {}, {}, "A^1B^2C^3D^4E^5F^6",
            {"1 one", "2 two", "3 three", "4 four", "5 five", "6 six"}},
        {"lower-case letters", sixNotes, 4, {{JXInlineFootnotesStyle, 1}}, {}, "A^aB^bC^cD^dE^eF^f",
            {"a one", "b two", "c three", "d four", "e five", "f six"}},
        {"upper-case letters", "x[i:n] y[i:m]", 4, {{JXInlineFootnotesStyle, 2}}, {}, "x^A y^B", {"A n", "B m"}},
        {"lower-case roman", "a[i:p]b[i:q]c[i:r]", 4, {{JXInlineFootnotesStyle, 3}}, {}, "a^ib^iic^iii",
            {"i p", "ii q", "iii r"}},
        {"upper-case roman", "a[i:p]b[i:q]c[i:r]d[i:s]", 4, {{JXInlineFootnotesStyle, 4}}, {}, "a^Ib^IIc^IIId^IV",
            {"I p", "II q", "III r", "IV s"}},
        {"Chicago symbols doubled from the fifth", sixNotes, 4, {{JXInlineFootnotesStyle, 5}}, {},
            QStringLiteral("A^*B^\u2020C^\u2021D^\u00a7E^**F^\u2020\u2020"),
            {"* one", "\u2020 two", "\u2021 three", "\u00a7 four", "** five", "\u2020\u2020 six"}},
        {"period style", "a[i:p]b[i:q]", 4, {{JXInlineFootnotesUsePeriodMarkerStyle, true}}, {}, "a^1b^2",
            {"1. p", "2. q"}},
        {"restart after a page break", "a[i:p]b[i:q]\fc[i:r]", 4, restart, {}, "a^1b^2\fc^1", {"1 p", "2 q", "1 r"}},
        {"a page break before the first note changes nothing", "\fa[i:p]b[i:q]", 4, restart, {}, "\fa^1b^2",
            {"1 p", "2 q"}},
        {"a linked footnote keeps its anchor", "See {f:this|Note.} here.", 2, {}, QStringLiteral("*"),
            "See this^1 here.", {"1 Note."}},
        {"an anchor equal to the marker is replaced", "See{f:*|Note.} here.", 2, {}, QStringLiteral("*"), "See^1 here.",
            {"1 Note."}},
        {"touching linked footnotes stay two", "{f:ab|X}{f:cd|Y}.", 2, {}, {}, "ab^1cd^2.", {"1 X", "2 Y"}},
        {"touching inline footnotes are one", "w[i:left][i:right].", 4, {}, {}, "w^1.", {"1 leftright"}},
        {"a footnote of spaces keeps its number", "w[i:   ] v", 4, {}, {}, "w^1 v", {"1 "}},
        {"inline whitespace is trimmed", "w[i:  p q \n] v", 4, {}, {}, "w^1 v", {"1 p q"}},
        {"a linked comment stays without option 8", "a{c:b|C}c{f:d|F}", 2, {}, {}, "abcd^1", {"1 F"}},
        {"linked comments with option 8", "a{c:b|C}c{f:d|F}", 10, {}, {}, "ab^1cd^2", {"1 C", "2 F"}},
        {"annotations with option 16", "a[a:note]b[i:foot]", 20, {}, {}, "a^1b^2", {"1 note", "2 foot"}},
        {"kinds 2 and 3 without linked notes, options 2 and 8", "a[2:two]b[3:three]c[i:one]", 14, {}, {}, "a^1b^2c^3",
            {"1 two", "2 three", "3 one"}},
        {"kinds 2 and 3 without linked notes, only option 4", "a[2:two]b[3:three]c[i:one]", 4, {}, {}, "atwobthreec^1",
            {"1 one"}},
        {"kinds 2 and 3 with a linked note", "a[2:two]b[3:three]{f:c|F}", 6, {}, {}, "a^1bthreec^2", {"1 two", "2 F"}},
        {"no note of the kinds asked for", "a[i:p] {c:b|C}", 18, {}, {}, "ap b", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The processing changes this text in place, so each case builds a new one.
        MutableAttributedString text = fixture(test.source);
        FP::processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(
            text, test.options, test.inlineOptions, test.marker);
        const Outcome result = outcome(text);
        EXPECT_EQ(result.body, test.body);
        EXPECT_EQ(result.footnotes, test.footnotes);
        // The text joined from its pieces keeps its runs coalesced where the pieces meet, as one edited in place.
        for (qsizetype run = 1; run < text.runCount(); ++run)
            EXPECT_FALSE(text.runAttributes(run - 1) == text.runAttributes(run)) << "run " << run;
        // With bit 2 set, no character may still point to a linked footnote. A kept anchor such as
        // "this" keeps its letters but loses its comment attribute. JXCommentAt is reached only
        // where that attribute is present.
        for (qsizetype i = 0; i < text.length(); ++i) {
            EXPECT_FALSE(text.attributesAtIndex(i).contains(JXCommentAttributeName) && test.options & 2
                && JXCommentAt(text, i)->isFootnote());
        }
    }
}

// Option 30 is 2 + 4 + 8 + 16, so every kind of note is asked for and none is found. The
// comparison covers attributes as well as characters.
TEST(FootnotePrintingNumbers, EmptyTextAndTextWithoutNotesStayUnchanged)
{
    MutableAttributedString empty;
    FP::processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(empty, 30, {}, QStringLiteral("*"));
    EXPECT_TRUE(empty.isEmpty());
    MutableAttributedString plain = fixture("Nothing to number.");
    const AttributedString before = plain;
    FP::processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(plain, 30, {}, {});
    EXPECT_EQ(AttributedString(plain), before);
}

// Markers and footnote numbers: raised and two thirds of the size of the text they follow, neither bold
// nor italic; in the period style the numbers in the footnotes are neither raised nor smaller.
TEST(FootnotePrintingNumbers, MarkerAndNumberFonts)
{
    // The heading is bold and the first note italic, so that a trait carried over into a marker or
    // a number would show.
    for (const bool period : {false, true}) {
        SCOPED_TRACE(period ? "period style" : "raised numbers");
        MutableAttributedString text;
        append(text, QStringLiteral("Heading"),
            with(base(), {{FontAttributeName, font(QStringLiteral("Helvetica"), 24, true)}}));
        append(text, QStringLiteral("note one"),
            with(base(),
                {{JXFootnoteAttributeName, 1}, {FontAttributeName, font(QStringLiteral("Times"), 15, false, true)}}));
        append(text, QStringLiteral("\nBody text"), base());
        append(text, QStringLiteral("note two"), with(base(), {{JXFootnoteAttributeName, 1}}));
        append(text, QStringLiteral(" ends."), base());
        FP::processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(
            text, 4, {{JXInlineFootnotesUsePeriodMarkerStyle, period}}, {});
        // Markers are found by their U+2060 character. Were the second missing, indexOf would give
        // -1 and the assertion would stop the test before any attribute is read at that position.
        const qsizetype first = text.string().indexOf(QChar(0x2060));
        const qsizetype second = text.string().indexOf(QChar(0x2060), first + 1);
        ASSERT_GT(second, first);
        const QFont heading = text.attribute(FontAttributeName, first).value<QFont>();
        const QFont body = text.attribute(FontAttributeName, second).value<QFont>();
        // The marker follows the heading before it and not the note it replaces: 24 points give
        // 16, where the note's 15 would give 10.
        EXPECT_EQ(heading.pointSizeF(), 16);
        EXPECT_EQ(body.pointSizeF(), 8);
        EXPECT_FALSE(FontManager::traits(heading) & BoldFontMask);
        EXPECT_EQ(text.attribute(SuperscriptAttributeName, second), QVariant(1));
        EXPECT_FALSE(text.attributesAtIndex(second).contains(ForegroundColorAttributeName));
        for (const qsizetype marker : {first, second}) {
            const AttributedString note
                = text.attribute(JXPageViewFootnoteAttributeName, marker).value<AttributedString>();
            const QFont number = note.attribute(FontAttributeName, 0).value<QFont>();
            // Both footnotes take the number font of the first footnote text (Times 15, not italic).
            EXPECT_EQ(FontManager::familyName(number), QStringLiteral("Times"));
            // Raised numbers are two thirds of the note's 15 points, which is 10; the period style
            // keeps the full 15.
            EXPECT_EQ(number.pointSizeF(), period ? 15 : 10);
            EXPECT_FALSE(FontManager::traits(number) & ItalicFontMask);
            EXPECT_EQ(note.attribute(SuperscriptAttributeName, 0), period ? QVariant() : QVariant(1));
            // The label shows that the numbering follows the markers: "1 " and "2 ", or "1. " and
            // "2. " in the period style.
            const QString label = QString::number(marker == first ? 1 : 2);
            EXPECT_TRUE(note.string().startsWith(period ? label + QStringLiteral(". ") : label + QStringLiteral(" ")));
        }
    }
}

// A footnote's paragraphs are built from the style of the body paragraph it stood in, with the
// options deciding which parts are kept. The two styles differ in their indents and spacings, so
// each expected value tells which one it came from.
TEST(FootnotePrintingNumbers, FootnoteParagraphsFollowTheOptions)
{
    ParagraphStyle bodyStyle;
    bodyStyle.setFirstLineHeadIndent(36);
    bodyStyle.setHeadIndent(10);
    bodyStyle.setTailIndent(-20);
    bodyStyle.setLineHeightMultiple(2);
    bodyStyle.setParagraphSpacing(12);
    bodyStyle.setAlignment(TextAlignment::Justified);
    ParagraphStyle noteStyle;
    noteStyle.setFirstLineHeadIndent(5);
    noteStyle.setLineSpacing(4);
    // The options and the paragraph settings expected of the footnote; the alignment and line
    // spacing are the same in every case and are checked in the loop.
    struct Case {
        const char* name;
        QVariantMap options;
        double firstIndent, headIndent, tailIndent, multiple, spacing;
    };
    // Without options the indents drop to 0 while the body's line multiple of 2 and its 12 points
    // of paragraph spacing stay. Matching the text brings back 36, 10 and -20. Single spacing sets
    // the multiple to 1 and also removes the paragraph spacing.
    const Case cases[] = {
        {"defaults: no indents, body spacing", {}, 0, 0, 0, 2, 12},
        {"indents of the body", {{JXInlineFootnotesIndentToMatchText, true}}, 36, 10, -20, 2, 12},
        {"single spacing", {{JXInlineFootnotesUseSingleLineSpacing, true}}, 0, 0, 0, 1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MutableAttributedString text;
        append(text, QStringLiteral("A long body paragraph "), base(bodyStyle));
        append(text, QStringLiteral("note"), with(base(noteStyle), {{JXFootnoteAttributeName, 1}}));
        FP::processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(text, 4, test.options, {});
        // The note ends the text, so the last character is the digit of its marker. The footnote
        // is attached to the digit as well as to the U+2060 before it.
        const AttributedString note
            = text.attribute(JXPageViewFootnoteAttributeName, text.length() - 1).value<AttributedString>();
        const ParagraphStyle style = note.attribute(ParagraphStyleAttributeName, 0).value<ParagraphStyle>();
        // The first character belongs to the added number and the last to the note's own text;
        // both need the same style, as they share a paragraph.
        EXPECT_EQ(note.attribute(ParagraphStyleAttributeName, note.length() - 1).value<ParagraphStyle>(), style);
        EXPECT_EQ(style.firstLineHeadIndent(), test.firstIndent);
        EXPECT_EQ(style.headIndent(), test.headIndent);
        EXPECT_EQ(style.tailIndent(), test.tailIndent);
        EXPECT_EQ(style.lineHeightMultiple(), test.multiple);
        EXPECT_EQ(style.paragraphSpacing(), test.spacing);
        EXPECT_EQ(style.lineSpacing(), 0); // the footnote's own 4 points give way
        EXPECT_EQ(style.alignment(), TextAlignment::Justified);
    }
}

} // namespace
