/*
 * Checks queries that read attributes over ranges of an attributed string, plus two edits:
 * replacing a range and detecting links. Each test builds a small text from runs with makeText,
 * calls the query and compares the values and run ranges with figures counted by hand from the
 * piece lengths. Changing a piece therefore means recounting the ranges below it. The two helpers
 * build the font and paragraph style dictionaries that the later tests put on their runs.
 */
#include "TextBuilding.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QUrl>
#include <gtest/gtest.h>

using namespace JXAttributedStringAttributeUtilities;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;
using texttests::a;
using texttests::makeText;

namespace {
// The key under which a() stores its number, so a(1) on a run is read back as the value 1 through
// this name.
const QString A = QStringLiteral("A");

// Only the font attribute is set. The size is a real number because one case needs 9.5 points, and
// the family can be changed to give two runs the same size in different fonts.
Attributes font(double size, const QString& family = QStringLiteral("DejaVu Sans"))
{
    QFont f(family);
    f.setPointSizeF(size);
    return Attributes {{platform::FontAttributeName, f}};
}

// The header level is 0 unless given, which is the value that containsHeaderLevels must not count
// as a heading.
Attributes aligned(platform::TextAlignment alignment, int headerLevel = 0)
{
    ParagraphStyle style;
    style.setAlignment(alignment);
    style.setHeaderLevel(headerLevel);
    return Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}
} // namespace

TEST(JXAttributeQueries, FirstLastAndExistence)
{
    // "..."{} "aaaa"{A=1} "bb"{} "c"{A=2}: ten characters.
    const MutableAttributedString text = makeText({{"...", {}}, {"aaaa", a(1)}, {"bb", {}}, {"c", a(2)}});
    // One query range with the results of three functions. The expected runs are clipped to the
    // query range: Range(5, 4) starts inside "aaaa", which covers 3 to 6, so its run is Range(5,
    // 2).
    struct Case {
        Range range;
        bool exists;
        QVariant first;
        Range firstRun;
        QVariant last;
        Range lastRun;
    };
    // The first and last queries differ when no value is found. For Range(0, 3) the first reports
    // notFound while the last reports the stretch without a value, Range(0, 3). An empty range
    // gives notFound for both. In Range(5, 4) the last query passes over the trailing "bb", which
    // has no value, and returns to the run of 1.
    const Case cases[] = {
        {Range(0, 10), true, 1, Range(3, 4), 2, Range(9, 1)},
        {Range(0, 3), false, {}, Range::notFound(), {}, Range(0, 3)},
        {Range(5, 4), true, 1, Range(5, 2), 1, Range(5, 2)},
        {Range(8, 1), false, {}, Range::notFound(), {}, Range(8, 1)},
        {Range(4, 0), false, {}, Range::notFound(), {}, Range::notFound()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.toString().toStdString());
        EXPECT_EQ(attribute_existsInRange(text, A, c.range), c.exists);
        // A start value that no case expects, so a function that left the out parameter untouched
        // would fail the check. It is set again before the second query for the same reason.
        Range run(7, 7);
        EXPECT_EQ(firstAttribute_inRange_effectiveRange(text, A, c.range, &run), c.first);
        EXPECT_EQ(run, c.firstRun);
        run = Range(7, 7);
        EXPECT_EQ(lastAttribute_inRange_effectiveRange(text, A, c.range, &run), c.last);
        EXPECT_EQ(run, c.lastRun);
    }
    // The first value clips its range to the text.
    Range run;
    // Range(5, 100) runs far past the ten characters, yet the reported run ends with "aaaa" at 7.
    EXPECT_EQ(firstAttribute_inRange_effectiveRange(text, A, Range(5, 100), &run), QVariant(1));
    EXPECT_EQ(run, Range(5, 2));
    // Index 10 is the end of the text, so nothing remains to search: the value is invalid and the
    // run, which still held Range(5, 2), must be overwritten with notFound.
    EXPECT_FALSE(firstAttribute_inRange_effectiveRange(text, A, Range(10, 3), &run).isValid());
    EXPECT_EQ(run, Range::notFound());
    // The ranges are searched in list order, not text order. Range(0, 2) has no value and Range(8,
    // 2) reaches the "c" at 9, so the answer is 2 although the value 1 at index 3 comes earlier in
    // the text.
    EXPECT_EQ(firstAttribute_inRanges(text, A, {Range(0, 2), Range(8, 2), Range(3, 1)}), QVariant(2));
}

TEST(JXAttributeQueries, ValuesOverRanges)
{
    const QString comment = QStringLiteral("C");
    // A comment run from 3 to 12, another from 14 to 16.
    const MutableAttributedString text = makeText(
        {{"abc", {}}, {"defghijkl", {{comment, 1}}}, {"mn", {}}, {"op", {{comment, 2}}}, {"qrst", {{comment, 1}}}});
    QList<Range> runs;
    // Here the run is reported whole, unlike in the first and last queries: asking for 5 and 6
    // returns Range(3, 9), which reaches beyond the question on both sides.
    EXPECT_EQ(valuesForAttributes_inRanges_effectiveRanges(text, comment, {Range(5, 2)}, &runs), QVariantList {1});
    EXPECT_EQ(runs, QList<Range>({Range(3, 9)}));
    // Range(11, 5) touches the last character of the first run and all of "op", so it yields both
    // values. Range(0, 1) lies in "abc", which has no comment, and adds neither a value nor a run.
    // The list still holds the previous result, so the call must replace it rather than append.
    EXPECT_EQ(valuesForAttributes_inRanges_effectiveRanges(text, comment, {Range(11, 5), Range(0, 1)}, &runs),
        QVariantList({1, 2}));
    EXPECT_EQ(runs, QList<Range>({Range(3, 9), Range(14, 2)}));
    // One value per run, without merging duplicates: 1 appears twice because "defghijkl" and
    // "qrst" are separate runs.
    EXPECT_EQ(valuesForAttribute_inRange(text, comment, Range(0, 20)), QVariantList({1, 2, 1}));
    // Value 1 also has a run outside the ranges after its run inside them.
    EXPECT_EQ(valuesForAttribute_existingOnlyInRanges(text, comment, {Range(3, 9), Range(14, 2)}), QVariantList {2});
    // The range holds the whole first run of 1, but the same value occurs again from 16, so
    // nothing is left to report.
    EXPECT_EQ(valuesForAttribute_existingOnlyInRanges(text, comment, {Range(0, 13)}), QVariantList({}));
    // From 12 to the end the runs are "op" and "qrst", reported in text order. The earlier run of
    // 1 at 3 lies before the range and does not exclude the value here.
    EXPECT_EQ(valuesForAttribute_existingOnlyInRanges(text, comment, {Range(12, 8)}), QVariantList({2, 1}));
}

TEST(JXAttributeQueries, EnumeratingSeveralAttributes)
{
    using platform::UnderlineStyleAttributeName;
    // This run differs from its neighbours in a requested name and also in "Other", which is not
    // requested.
    const Attributes underlined = [] {
        Attributes attributes = font(12);
        attributes.insert(UnderlineStyleAttributeName, 1);
        attributes.insert(QStringLiteral("Other"), 5);
        return attributes;
    }();
    // Only "Other" sets this run apart from " three ", so an enumeration that ignores that name
    // has to join the two.
    Attributes otherOnly = font(12);
    otherOnly.insert(QStringLiteral("Other"), 6);
    MutableAttributedString text
        = makeText({{"one ", font(12)}, {"two", underlined}, {" three ", font(12)}, {"four", otherOnly}});
    // The font size is asked for by its own name although the runs store only a font, so the
    // enumeration has to derive it from the font attribute.
    const QStringList names = {JXFontSizeAttribute, UnderlineStyleAttributeName};

    QStringList seen;
    jxEnumerateMultipleAttributes_inRange_options_usingBlock(
        text, names, Range(0, text.length()), {}, [&](const Attributes& attributes, Range range, bool&) {
            seen.append(text.string().mid(range.location, range.length) + u'|'
                + QString::number(attributes.value(JXFontSizeAttribute).toDouble()) + u'|'
                + attributes.value(UnderlineStyleAttributeName).toString());
        });
    // Four runs become three stretches. " three " and "four" differ only in "Other", so they
    // arrive together, and a missing underline is simply absent from the dictionary, which leaves
    // the last field empty.
    EXPECT_EQ(seen, QStringList({"one |12|", "two|12|1", " three four|12|"}));

    // A block that deletes characters in its stretch does not disturb the stretches after it.
    seen.clear();
    // The block edits the very string being enumerated. Deleting "tw" moves the rest two places
    // left, so the next range must begin at 5 instead of 7 for mid() to return " three four".
    jxEnumerateMultipleAttributes_inRange_options_usingBlock(
        text, names, Range(0, text.length()), {}, [&](const Attributes& attributes, Range range, bool&) {
            if (attributes.contains(UnderlineStyleAttributeName))
                text.deleteCharacters(Range(range.location, 2));
            else
                seen.append(text.string().mid(range.location, range.length));
        });
    EXPECT_EQ(seen, QStringList({"one ", " three four"}));
    EXPECT_EQ(text.string(), QStringLiteral("one o three four"));

    seen.clear();
    // The first eight characters are now "one o th". They cross three runs, but each has the same
    // non-monospace font, so the derived value joins them into a single stretch even when walking
    // backwards.
    jxEnumerateMultipleAttributes_inRange_options_usingBlock(text, {JXMonospaceFontAttribute}, Range(0, 8),
        platform::EnumerationOption::Reverse, [&](const Attributes& attributes, Range range, bool&) {
            seen.append(text.string().mid(range.location, range.length) + u'|'
                + attributes.value(JXMonospaceFontAttribute).toString());
        });
    EXPECT_EQ(seen, QStringList({"one o th|false"}));

    // Stays at zero because an empty text has no stretch to hand to the block.
    int calls = 0;
    jxEnumerateMultipleAttributes_inRange_options_usingBlock(
        MutableAttributedString(), names, Range(0, 0), {}, [&](const Attributes&, Range, bool&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(JXAttributeQueries, MostCommonAlignmentAndSize)
{
    using platform::TextAlignment;
    // The expected alignment is held as a plain number because that is what the function's result
    // is compared with.
    struct AlignmentCase {
        MutableAttributedString text;
        int expected;
    };
    // Alignments are weighed by characters. In the first row both pieces have eight characters, so
    // the row fixes which one wins a tie. In the second, three justified characters outweigh two
    // right-aligned ones. Text without a paragraph style gives 0, while the empty text gives 4.
    const AlignmentCase alignments[] = {
        {makeText({{"centred ", aligned(TextAlignment::Center)}, {"right!! ", aligned(TextAlignment::Right)}}), 2},
        {makeText({{"ab", aligned(TextAlignment::Right)}, {"cde", aligned(TextAlignment::Justified)}}), 3},
        {makeText({{"no paragraph style", {}}}), 0},
        {MutableAttributedString(), 4},
    };
    for (const AlignmentCase& c : alignments)
        EXPECT_EQ(mostCommonTextAlignment(c.text), c.expected) << c.text.string().toStdString();

    // A paragraph style alone is not enough; its header level is still 0, and the second piece has
    // no style at all.
    EXPECT_FALSE(containsHeaderLevels(makeText({{"a", aligned(TextAlignment::Center)}, {"b", {}}})));
    // One run with a level above 0 is enough, even when it is not the first.
    EXPECT_TRUE(containsHeaderLevels(
        makeText({{"a", aligned(TextAlignment::Center)}, {"b", aligned(TextAlignment::Left, 2)}})));

    // With no font to count, whether the text is empty or merely plain, the answer falls back to
    // 12.
    EXPECT_EQ(mostCommonFontSize(MutableAttributedString()), 12.0);
    EXPECT_EQ(mostCommonFontSize(makeText({{"plain", {}}})), 12.0);
    // Characters are summed per size across families: "ab" and "fg" give 14 points four
    // characters, against three for 9.5, although "cde" is the longest single run.
    EXPECT_EQ(
        mostCommonFontSize(makeText({{"ab", font(14)}, {"cde", font(9.5)}, {"fg", font(14, "DejaVu Serif")}})), 14.0);

    // These start values differ from the results expected next, so the checks prove that the call
    // wrote all three.
    qsizetype matched = -1;
    qsizetype mostCommon = -1;
    bool multiple = true;
    const MutableAttributedString text = makeText({{"twelve", font(12)}, {"fourteen", font(14)}});
    // Range(1, 4) is "welv", wholly in 12 points, so the matched count and the highest count are
    // both 4.
    EXPECT_TRUE(mostCommonFontSizeInRange_matchesSize_matchFrequency_mostCommonFrequency_rangeContainsMultipleFontSizes(
        text, Range(1, 4), 12, &matched, &mostCommon, &multiple));
    EXPECT_EQ(matched, 4);
    EXPECT_EQ(mostCommon, 4);
    EXPECT_FALSE(multiple);
    // Over the whole text 12 points has six characters and 14 points has eight. Size 12 occurs but
    // is not the most common, so the answer is false while both counts are still reported.
    EXPECT_FALSE(
        mostCommonFontSizeInRange_matchesSize_matchFrequency_mostCommonFrequency_rangeContainsMultipleFontSizes(
            text, Range(0, 14), 12, &matched, &mostCommon, &multiple));
    EXPECT_EQ(matched, 6);
    EXPECT_EQ(mostCommon, 8);
    EXPECT_TRUE(multiple);
    // An empty range matches no size, and the three out parameters may be null when the caller
    // wants only the answer.
    EXPECT_FALSE(
        mostCommonFontSizeInRange_matchesSize_matchFrequency_mostCommonFrequency_rangeContainsMultipleFontSizes(
            text, Range(3, 0), 12, nullptr, nullptr, nullptr));
}

TEST(JXAttributeQueries, ReplacingAndDetectingLinks)
{
    // The punctuation is part of the test: the comma and the full stop directly follow an address
    // and must stay outside the link, while the query "?b=1" belongs to it.
    MutableAttributedString text = makeText({{"Read https://example.com/a?b=1, then www.example.org.", a(1)}});
    JXMutableAttributedStringAttributeUtilities::detectLinks(text);
    QStringList links;
    text.enumerateAttribute(
        platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // The enumeration also reports the stretches between links, with an invalid value;
            // those are skipped.
            if (value.isValid())
                links.append(
                    text.string().mid(run.location, run.length) + QStringLiteral(" -> ") + value.toUrl().toString());
        });
    EXPECT_EQ(links,
        QStringList(
            {"https://example.com/a?b=1 -> https://example.com/a?b=1", "www.example.org -> http://www.example.org"}));
    // Index 10 is the colon inside the first address, so this shows that adding a link leaves the
    // run's other attributes in place.
    EXPECT_EQ(text.attribute(A, 10), QVariant(1));

    JXMutableAttributedStringAttributeUtilities::replaceCharactersInRange_withAttributedStringWithString_attributes(
        text, Range(0, 4), QStringLiteral("See"), a(7));
    // The fourth character is the space that followed "Read", which shows that only the four
    // requested characters were replaced.
    EXPECT_EQ(text.string().left(4), QStringLiteral("See "));
    // The comparison is with the whole dictionary: the new text has exactly the given attributes
    // and inherits nothing from the characters it replaced.
    EXPECT_EQ(text.attributesAtIndex(0), a(7));
}
