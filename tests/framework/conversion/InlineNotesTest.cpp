// Notes turned into text: bracketed annotations, footnotes between markers or as numbered markers with
// endnotes, endnotes before page breaks, at the placeholder and grouped under section headings.
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"

#include <QImage>

#include "support/QtPrinters.h"
#include "support/TextBuilders.h"

#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>

using namespace platform;
using textbuilders::append;
using textbuilders::base;
using textbuilders::with;
namespace Notes = JXAttributedStringAdditions;

namespace inlinenotestest {

// The word joiner has no width and forbids a line break, so a raised marker written after it
// cannot wrap away from its word.
const QString Joiner = QString(QChar(0x2060));

// Builds text from markup: «annotation» (red), ⟦footnote⟧, and sections titled by the given titles, one per
// stretch ending with a page break "\n\f".
MutableAttributedString noted(const QString& markup, const QStringList& titles = {}, double size = 12)
{
    MutableAttributedString text;
    Attributes plain = base();
    plain.insert(FontAttributeName, textbuilders::font(QStringLiteral("Helvetica"), size));
    QString pending;
    Attributes current = plain;
    int section = 0;
    // Writes the collected characters as one run. It has to be called before the current
    // attributes or the section number change, or the run would get those of the text after it.
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        Attributes attributes = current;
        // Sections beyond the end of the list get no title attribute, which is how a test makes an
        // untitled section.
        if (section < titles.size())
            attributes.insert(JXEndnotesSectionTitleAttributeName, titles.at(section));
        append(text, pending, attributes);
        pending.clear();
    };
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const QChar c = markup.at(i);
        // The four marks only switch attributes and do not reach the text. Either closing mark
        // goes back to plain text, so notes cannot be nested in this markup.
        if (c == QChar(0x00AB) || c == QChar(0x27E6) || c == QChar(0x00BB) || c == QChar(0x27E7)) {
            flush();
            // The annotation's colour is the value of its attribute.
            if (c == QChar(0x00AB))
                current = with(plain, {{JXAnnotationAttributeName, QColor(Qt::red)}});
            else if (c == QChar(0x27E6))
                current = with(plain, {{JXFootnoteAttributeName, 1}});
            else
                current = plain;
            continue;
        }
        pending.append(c);
        // The page break belongs to the section it ends, so it is written before the counter moves
        // on. With the titles One and Two, "A\n\fB" gives "A\n\f" the title One and "B" the title
        // Two.
        if (c == QLatin1Char('\f')) {
            flush();
            ++section;
        }
    }
    flush();
    return text;
}

// A key given twice keeps its last value.
QVariantMap options(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    QVariantMap map;
    for (const auto& [key, value] : entries)
        map.insert(key, value);
    return map;
}

// Every range of the attribute with its (string) value.
QList<std::pair<QString, QString>> taggedTexts(const AttributedString& text, const QString& name)
{
    QList<std::pair<QString, QString>> found;
    // Stretches without the attribute arrive with an invalid value and are skipped. Callers rely
    // on the results being in text order when they pair them by index.
    text.enumerateAttribute(
        name, Range(0, text.length()), EnumerationOption::None, [&](const QVariant& value, Range range, bool&) {
            if (value.isValid())
                found.append({value.toString(), text.string().mid(range.location, range.length)});
        });
    return found;
}

TEST(InlineNotes, AnnotationsBecomeBracketedTextInTheirColour)
{
    struct Case {
        const char* markup;
        bool trim;
        const char* expected;
    };
    // Without trimming, white space at the ends of a note moves outside the brackets; with
    // trimming it is dropped. A note of nothing but spaces has no word to move them around, so
    // they stay between the brackets, or leave "[]" when trimmed.
    const Case cases[] = {
        {"A«  word »B", false, "A  [word] B"},
        {"A«  word »B", true, "A[word]B"},
        {"A«  »B", true, "A[]B"},
        {"A«  »B", false, "A[  ]B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const MutableAttributedString text = noted(QString::fromUtf8(c.markup));
        const MutableAttributedString result
            = Notes::attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(
                text, true, true, false, options({{JXInlineNotesTrimWhitespaceBetweenMarkers, c.trim}}));
        EXPECT_EQ(result.string(), QString::fromUtf8(c.expected));
        const qsizetype open = result.string().indexOf(QLatin1Char('['));
        const qsizetype close = result.string().indexOf(QLatin1Char(']'));
        // The colour has to cover both brackets as well as the word, while the text before them
        // stays uncoloured.
        for (qsizetype i = open; i <= close; ++i)
            EXPECT_EQ(result.attribute(ForegroundColorAttributeName, i).value<QColor>(), QColor(Qt::red)) << i;
        EXPECT_FALSE(result.attribute(ForegroundColorAttributeName, 0).isValid());
        // The annotation attribute is gone from the converted text, so it no longer counts as a
        // note.
        EXPECT_FALSE(result.attribute(JXAnnotationAttributeName, open).isValid());
    }
}

TEST(InlineNotes, FlagsKeepOrDeleteNotes)
{
    const MutableAttributedString text = noted(QStringLiteral("A«note»B⟦foot⟧C"));
    const auto convert = [&](bool annotations, bool footnotes, bool deleteOthers) {
        return Notes::attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(
            text, annotations, footnotes, deleteOthers);
    };
    // With all flags off the result equals the input in its attributes too, not just in its
    // characters.
    EXPECT_EQ(convert(false, false, false), text);
    // The delete flag removes the text of both notes along with their attributes.
    EXPECT_EQ(convert(false, false, true).string(), QStringLiteral("ABC"));
    const MutableAttributedString keptFootnote = convert(true, false, false);
    // The footnote that is not converted stays as running text and keeps its attribute. Index 9
    // lies inside "foot", which starts at 8 after "A[note]B".
    EXPECT_EQ(keptFootnote.string(), QStringLiteral("A[note]BfootC"));
    EXPECT_EQ(keptFootnote.attribute(JXFootnoteAttributeName, 9).toInt(), 1);
    // Here the annotation is deleted and the footnote converted. Without options the marker begins
    // with the joiner, as the raised styles do.
    EXPECT_EQ(convert(false, true, true).string().left(3), QStringLiteral("AB") + Joiner);
}

TEST(InlineNotes, FootnotesPlacedInlineStayBetweenTheirMarkers)
{
    const MutableAttributedString text = noted(QStringLiteral("A⟦ one\ntwo ⟧B"));
    // Placed inline, a footnote stays in the body between its markers, and no endnote follows.
    // Unlike an untrimmed annotation, it keeps its outer spaces inside the markers.
    const QVariantMap placed = options({{JXInlineFootnotesPlacedInlinewithMarkers, true},
        {JXInlineFootnoteOpeningMarker, QStringLiteral("{")}, {JXInlineFootnoteClosingMarker, QStringLiteral("}")}});
    EXPECT_EQ(Notes::attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(
                  text, true, true, false, placed)
                  .string(),
        QStringLiteral("A{ one\ntwo }B"));
    QVariantMap trimmed = placed;
    trimmed.insert(JXInlineNotesTrimWhitespaceBetweenMarkers, true);
    // Prefix and suffix go around each paragraph of the note, not around the note as a whole. The
    // outer spaces are trimmed first, so they do not end up inside the first and last pair, and
    // the line break stays between the pairs.
    trimmed.insert(JXInlineFootnoteParagraphPrefix, QStringLiteral("<p>"));
    trimmed.insert(JXInlineFootnoteParagraphSuffix, QStringLiteral("</p>"));
    const MutableAttributedString result
        = Notes::attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(
            text, true, true, false, trimmed);
    EXPECT_EQ(result.string(), QStringLiteral("A{<p>one</p>\n<p>two</p>}B"));
    EXPECT_FALSE(taggedTexts(result, JXFootnoteAttributeName).size());
}

// Marker styles 0, 2 and 6 with and without the period style: the marker in the text, the label of the
// endnote and whether both are raised and smaller.
TEST(InlineNotes, MarkerStylesAndLabels)
{
    struct Case {
        quint64 markerStyle;
        bool period;
        const char* body;
        const char* endnotes;
        bool raised;
        bool smaller;
        bool labelRaised;
    };
    // Style 0 gives a bracketed marker at full size, 2 a raised one, and 6 a raised and smaller
    // one; only the raised ones follow a joiner. The period style leaves the marker in the text as
    // it is and changes the label alone, from "[1]" or "1" to "1.", which is then not raised.
    const Case cases[] = {
        {0, false, "A[1] B[2]", "\n\n[1] one\n[2] two", false, false, false},
        {0, true, "A[1] B[2]", "\n\n1. one\n2. two", false, false, false},
        {2, false, "A\u20601 B\u20602", "\n\n1 one\n2 two", true, false, true},
        {6, false, "A\u20601 B\u20602", "\n\n1 one\n2 two", true, true, true},
        {6, true, "A\u20601 B\u20602", "\n\n1. one\n2. two", true, true, false},
    };
    // The first note has spaces at both ends. They are gone from its endnote even though the
    // options do not ask for trimming.
    const MutableAttributedString text = noted(QStringLiteral("A⟦ one ⟧ B⟦two⟧"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.markerStyle << " period " << c.period);
        const MutableAttributedString result
            = Notes::attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(
                text, true, true, false,
                options({{JXInlineFootnotesMarkerStyle, c.markerStyle},
                    {JXInlineFootnotesUsePeriodMarkerStyle, c.period}, {JXInlineFootnotesSeparatorType, 0}}));
        EXPECT_EQ(result.string(), QString::fromUtf8(c.body) + QString::fromUtf8(c.endnotes));
        const auto markers = taggedTexts(result, JXInlineFootnoteMarkerAttributeName);
        const auto labels = taggedTexts(result, JXInlineFootnoteLabelAttributeName);
        ASSERT_EQ(markers.size(), 2);
        ASSERT_EQ(labels.size(), 2);
        // A marker and its label carry the same value, and the two notes carry different ones, so
        // the value can link each marker to its own endnote.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(markers[i].first, labels[i].first);
            EXPECT_NE(markers[i].first, markers[1 - i].first);
        }
        // The body comes before the endnotes, so the first match is the marker and not the label.
        const qsizetype marker = result.string().indexOf(markers[0].second);
        EXPECT_EQ(result.attribute(SuperscriptAttributeName, marker).toInt() == 1, c.raised);
        // The smaller size is two thirds of the text's: 12 points become 8.
        EXPECT_EQ(result.attribute(FontAttributeName, marker).value<QFont>().pointSizeF(), c.smaller ? 8.0 : 12.0);
        // Separator type 0 is just the two line breaks, so the first label starts right behind
        // them.
        const qsizetype label = result.string().indexOf(QStringLiteral("\n\n")) + 2;
        EXPECT_EQ(result.attribute(SuperscriptAttributeName, label).toInt() == 1, c.labelRaised);
    }
}

TEST(InlineNotes, SeparatorsBetweenTextAndEndnotes)
{
    const MutableAttributedString text = noted(QStringLiteral("A⟦one⟧"));
    // Type 0 separates with a blank line only, type 1 adds a drawn rule and type 2 a line of ten
    // hyphens. The second flag drops one of the two line breaks, which removes the blank line.
    const auto convert = [&](int type, bool noNewline) {
        return Notes::attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(
            text, true, true, false,
            options({{JXInlineFootnotesMarkerStyle, 0}, {JXInlineFootnotesSeparatorType, type},
                {JXInlineNoNewlineBeforeFootnotes, noNewline}}));
    };
    EXPECT_EQ(convert(0, false).string(), QStringLiteral("A[1]\n\n[1] one"));
    EXPECT_EQ(convert(0, true).string(), QStringLiteral("A[1]\n[1] one"));
    EXPECT_EQ(convert(2, false).string(), QStringLiteral("A[1]\n\n----------\n[1] one"));
    const MutableAttributedString ruled = convert(1, false);
    EXPECT_EQ(ruled.string(), QStringLiteral("A[1]\n\n") + AttachmentCharacter + QStringLiteral("\n[1] one"));
    // "A[1]" takes indexes 0 to 3 and the line breaks 4 and 5, so the rule's attachment character
    // is at 6.
    const auto rule = identityObject<TextAttachment>(ruled.attribute(AttachmentAttributeName, 6));
    ASSERT_TRUE(rule);
    const QImage image = rule->image();
    EXPECT_EQ(image.size(), QSize(150, 12));
    // Row 5 is opaque and row 2 clear: the image is a thin line on a transparent ground, not a
    // filled box.
    EXPECT_EQ(qAlpha(image.pixel(75, 5)), 255);
    EXPECT_EQ(qAlpha(image.pixel(75, 2)), 0);
    // This keeps the rule on the same page as the endnotes it introduces.
    EXPECT_EQ(ruled.attribute(JXKeepWithNextAttributeName, 6).toInt(), 1);
}

// Each marker takes the font of the text before it: a footnote after a heading and one in the body differ.
TEST(InlineNotes, MarkerFontFollowsEachMarkersText)
{
    // The heading is set at 24 points and the body at the default 12, so a single size for all
    // markers would fail one of the checks below.
    MutableAttributedString text = noted(QStringLiteral("Heading⟦h⟧\n"), {}, 24);
    text.append(noted(QStringLiteral("Body⟦b⟧")));
    const MutableAttributedString result = Notes::
        attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_footnoteMarkerStyle(
            text, true, true, false, 6);
    const auto markers = taggedTexts(result, JXInlineFootnoteMarkerAttributeName);
    ASSERT_EQ(markers.size(), 2);
    // Adding 2 steps over the letter and the joiner to the digit, whose font is then two thirds of
    // the text before it: 24 gives 16 and 12 gives 8.
    const qsizetype first = result.string().indexOf(QStringLiteral("g") + Joiner) + 2;
    const qsizetype second = result.string().indexOf(QStringLiteral("y") + Joiner) + 2;
    EXPECT_EQ(result.attribute(FontAttributeName, first).value<QFont>().pointSizeF(), 16.0);
    EXPECT_EQ(result.attribute(FontAttributeName, second).value<QFont>().pointSizeF(), 8.0);
}

// Placements 0 to 3 with and without grouping (marker style 0, ten hyphens as separator): where the lists
// go, numbering per piece, the placeholder and its line feed gone.
TEST(InlineNotes, PlacementsAndGrouping)
{
    const QString parts = QStringLiteral("A⟦a⟧\n\fB⟦b⟧\n\fC⟦c⟧");
    const QString withPlaceholder = QStringLiteral("A⟦a⟧\n<$--ENDNOTES-->\n\fB⟦b⟧");
    const QString sep = QStringLiteral("\n\n----------");
    struct Case {
        QString markup;
        quint64 placement;
        bool grouped;
        QString expected;
    };
    // Placement 0 puts one list at the very end, and 1 puts a list at the end of every piece.
    // Placement 2 puts it before the last page break, so A and B share a list and C, behind that
    // break, has its own. Placement 3 uses the placeholder and acts like 0 when there is none.
    // Lists go before the "\n\f" of their piece. Grouping restarts the numbers in each section and
    // puts a tab after the label. With placement 2 or 3 it also gathers notes from behind the
    // list, such as C's under Three.
    const QList<Case> cases = {
        {parts, 0, false, "A[1]\n\fB[2]\n\fC[3]" + sep + "\n[1] a\n[2] b\n[3] c"},
        {parts, 1, false, "A[1]" + sep + "\n[1] a\n\fB[1]" + sep + "\n[1] b\n\fC[1]" + sep + "\n[1] c"},
        {parts, 2, false, "A[1]\n\fB[2]" + sep + "\n[1] a\n[2] b\n\fC[1]" + sep + "\n[1] c"},
        {withPlaceholder, 3, false, "A[1]" + sep + "\n[1] a\n\fB[1]" + sep + "\n[1] b"},
        {parts, 3, false, "A[1]\n\fB[2]\n\fC[3]" + sep + "\n[1] a\n[2] b\n[3] c"},
        {parts, 0, true, "A[1]\n\fB[1]\n\fC[1]" + sep + "\n\nOne\n[1]\ta\n\nTwo\n[1]\tb\n\nThree\n[1]\tc"},
        {parts, 1, true, "A[1]" + sep + "\n[1] a\n\fB[1]" + sep + "\n[1] b\n\fC[1]" + sep + "\n[1] c"},
        {parts, 2, true, "A[1]\n\fB[1]" + sep + "\n\nOne\n[1]\ta\n\nTwo\n[1]\tb\n\nThree\n[1]\tc\n\fC[1]"},
        {withPlaceholder, 3, true, "A[1]\n----------\n\nOne\n[1]\ta\n\nTwo\n[1]\tb\n\fB[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.placement << (c.grouped ? " grouped " : " ") << c.markup.toStdString());
        const MutableAttributedString text = noted(c.markup, {"One", "Two", "Three"});
        const MutableAttributedString result = Notes::
            attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions_footnotesGroupType_groupFootnotesByHeading(
                text, true, true, false,
                options({{JXInlineFootnotesMarkerStyle, 0}, {JXInlineFootnotesSeparatorType, 2}}), c.placement,
                c.grouped);
        EXPECT_EQ(result.string(), c.expected);
        const auto markers = taggedTexts(result, JXInlineFootnoteMarkerAttributeName);
        const auto labels = taggedTexts(result, JXInlineFootnoteLabelAttributeName);
        // Several markers can read "[1]" in one result, so the number alone does not say which
        // endnote is meant. The shared attribute value does.
        ASSERT_EQ(markers.size(), labels.size());
        for (qsizetype i = 0; i < markers.size(); ++i)
            EXPECT_EQ(markers[i].first, labels[i].first);
    }
}

TEST(InlineNotes, GroupingAtThePlaceholderWithALineBreakOnly)
{
    // Only the first section has a title, so the second is headed "Untitled Section". Separator
    // type 0 adds nothing here: the line break before the placeholder is all that stands between
    // the text and the first heading, and a blank line divides the groups.
    const MutableAttributedString text = noted(QStringLiteral("A⟦a⟧\n<$--ENDNOTES-->\n\fB⟦b⟧"), {"One"});
    const MutableAttributedString result = Notes::
        attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions_footnotesGroupType_groupFootnotesByHeading(
            text, true, true, false, options({{JXInlineFootnotesMarkerStyle, 0}, {JXInlineFootnotesSeparatorType, 0}}),
            3, true);
    EXPECT_EQ(result.string(), QStringLiteral("A[1]\nOne\n[1]\ta\n\nUntitled Section\n[1]\tb\n\fB[1]"));
}

// Grouping with the delete flag deletes the annotations it is not asked to convert but keeps the footnotes
// for the endnotes; the endnotes hang at the widest label plus 10 points, with a tab stop there.
TEST(InlineNotes, GroupedEndnotesKeepFootnotesAndHangAtTheWidestLabel)
{
    QString markup = QStringLiteral("A«gone»");
    // Ten notes make the last label, "[10]", wider than the others, so an indent measured from the
    // first label would be too small.
    for (int i = 1; i <= 10; ++i)
        markup += QStringLiteral("w⟦note %1⟧").arg(i);
    const MutableAttributedString text = noted(markup, {"One"});
    // Annotations are not converted and the delete flag is set, so "gone" disappears and the text
    // starts "Aw[1]".
    const MutableAttributedString result = Notes::
        attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions_footnotesGroupType_groupFootnotesByHeading(
            text, false, true, true, options({{JXInlineFootnotesMarkerStyle, 0}, {JXInlineFootnotesSeparatorType, 2}}),
            0, true);
    EXPECT_TRUE(result.string().startsWith(QStringLiteral("Aw[1]w[2]")));
    EXPECT_TRUE(result.string().endsWith(QStringLiteral("\n[9]\tnote 9\n[10]\tnote 10")));
    const qsizetype last = result.string().lastIndexOf(QStringLiteral("[10]"));
    const QFont labelFont = result.attribute(FontAttributeName, last).value<QFont>();
    // The width is measured in the label's own font and rounded up to whole points before the 10
    // are added.
    const double expected = std::ceil(QFontMetricsF(labelFont).horizontalAdvance(QStringLiteral("[10]"))) + 10;
    // The label takes four characters and the tab one, so last + 6 is inside the words of the
    // tenth note, in the label's paragraph.
    const auto style = result.attribute(ParagraphStyleAttributeName, last + 6).value<ParagraphStyle>();
    EXPECT_EQ(style.headIndent(), expected);
    // The first line starts at the margin with the label. The tab then carries the words to the
    // stop where wrapped lines also begin.
    EXPECT_EQ(style.firstLineHeadIndent(), 0);
    ASSERT_EQ(style.tabStops().size(), 1);
    EXPECT_EQ(style.tabStops().first().location(), expected);
    const qsizetype heading = result.string().indexOf(QStringLiteral("One"));
    // The heading must not be left alone at the foot of a page.
    EXPECT_EQ(result.attribute(JXKeepWithNextAttributeName, heading).toInt(), 1);
}

} // namespace inlinenotestest
