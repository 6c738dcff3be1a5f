/*
 * Answers questions about text attributes by walking their runs, and makes two small edits on
 * mutable text. Most queries pass a lambda to enumerateAttribute, which also reports stretches
 * without a value, as an invalid QVariant; the lambdas test for that before using the value or
 * count such a stretch under a default. The size statistics share the helpers in attributequeries.
 * The enumeration over several attributes walks a reduced copy of the text instead, and keeps that
 * copy in step with edits made by its block.
 */
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"

#include "framework/foundation/JXAttributedTextEdits.h"
#include "platform/foundation/LinkDetector.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <array>
#include <map>

namespace JXAttributedStringAttributeUtilities {

namespace attributequeries {

// The point size a run's font value gives; fallback without a font.
double fontSizeOf(const QVariant& font, double fallback)
{
    // The fallback differs by use: the font size pseudo-attribute passes 0 to show that no font is
    // set, the statistics pass 12.
    return font.isValid() ? font.value<QFont>().pointSizeF() : fallback;
}

// The size with the strictly largest count (the first of equal counts in the map's order); 0 for none.
std::pair<double, qsizetype> mostCommonOf(const std::map<double, qsizetype>& counts)
{
    std::pair<double, qsizetype> best {0.0, 0};
    for (const auto& [size, count] : counts) {
        // The map is ordered by size and the test is strict, so the smaller size wins a tie: 5
        // characters at 10 and 5 at 14 give 10.
        if (count > best.second)
            best = {size, count};
    }
    return best;
}

} // namespace attributequeries

bool attribute_existsInRange(const AttributedString& text, const QString& name, Range range)
{
    bool exists = false;
    text.enumerateAttribute(name, range, {}, [&exists](const QVariant& value, Range, bool& stop) {
        exists = value.isValid();
        stop = exists;
    });
    return exists;
}

QVariant firstAttribute_inRange_effectiveRange(
    const AttributedString& text, const QString& name, Range range, Range* effectiveRange)
{
    if (effectiveRange)
        *effectiveRange = Range::notFound();
    // A location at or behind the end, which includes any location in an empty text, yields no
    // value instead of reaching the enumeration.
    if (range.location < 0 || range.location >= text.length())
        return QVariant();
    // Example: range (7, 8) in a text of 10 characters becomes (7, 3).
    const Range clipped(range.location, std::min(range.length, text.length() - range.location));
    QVariant found;
    text.enumerateAttribute(name, clipped, {}, [&](const QVariant& value, Range run, bool& stop) {
        if (!value.isValid())
            return;
        found = value;
        if (effectiveRange)
            *effectiveRange = run;
        stop = true;
    });
    return found;
}

QVariant firstAttribute_inRanges(const AttributedString& text, const QString& name, const QList<Range>& ranges)
{
    for (const Range& range : ranges) {
        const QVariant value = firstAttribute_inRange_effectiveRange(text, name, range, nullptr);
        if (value.isValid())
            return value;
    }
    return QVariant();
}

QVariant lastAttribute_inRange_effectiveRange(
    const AttributedString& text, const QString& name, Range range, Range* effectiveRange)
{
    if (effectiveRange)
        *effectiveRange = Range::notFound();
    QVariant found;
    // The range goes to the enumeration unclipped, unlike in
    // firstAttribute_inRange_effectiveRange, so the caller must keep it inside the text.
    text.enumerateAttribute(
        name, range, platform::EnumerationOption::Reverse, [&](const QVariant& value, Range run, bool& stop) {
            // Written before the value is tested, so each run without a value overwrites it until
            // one with a value stops the walk.
            if (effectiveRange)
                *effectiveRange = run;
            if (value.isValid()) {
                found = value;
                stop = true;
            }
        });
    return found;
}

QVariantList valuesForAttribute_inRange(const AttributedString& text, const QString& name, Range range)
{
    QVariantList values;
    text.enumerateAttribute(name, range, {}, [&values](const QVariant& value, Range, bool&) {
        // Equal values are not merged: one that appears in two separate runs is listed twice.
        if (value.isValid())
            values.append(value);
    });
    return values;
}

QVariantList valuesForAttributes_inRanges_effectiveRanges(
    const AttributedString& text, const QString& name, const QList<Range>& ranges, QList<Range>* effectiveRanges)
{
    QVariantList values;
    if (effectiveRanges)
        effectiveRanges->clear();
    const Range whole(0, text.length());
    for (const Range& range : ranges) {
        for (qsizetype position = range.location; position < range.max();) {
            Range run;
            // The limit is the whole text, so a run may reach beyond the range asked about. With
            // range (2, 3) inside a run (0, 10), the run reported is (0, 10) and position moves to
            // min(10, 5) = 5, which ends this range. A second range inside the same run reports
            // the value again.
            const QVariant value = text.attribute(name, position, &run, whole);
            if (value.isValid()) {
                values.append(value);
                if (effectiveRanges)
                    effectiveRanges->append(run);
            }
            position = std::min(run.max(), range.max());
        }
    }
    return values;
}

QVariantList valuesForAttribute_existingOnlyInRanges(
    const AttributedString& text, const QString& name, const QList<Range>& ranges)
{
    QVariantList values;
    // Values are compared with attributeValuesEqual in a linear search, so the list holds each
    // distinct value once.
    const auto indexOfValue = [&values](const QVariant& value) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (platform::attributeValuesEqual(values.at(i), value))
                return i;
        }
        return qsizetype(-1);
    };
    // The whole text is walked, not just the ranges, because a run outside them can take a value
    // off the list.
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
        if (!value.isValid())
            return;
        // A run counts as inside when one single range holds all of it; a run that sticks out, or
        // is covered only by two ranges together, counts as outside.
        const bool inside = std::any_of(
            ranges.cbegin(), ranges.cend(), [run](const Range& range) { return range.containsRange(run); });
        const qsizetype index = indexOfValue(value);
        // Text order matters. With range (0, 4), a value at (0, 2) is added, and another run of it
        // at (6, 2) removes it again.
        if (inside && index < 0)
            values.append(value);
        else if (!inside && index >= 0)
            values.removeAt(index);
    });
    return values;
}

void jxEnumerateMultipleAttributes_inRange_options_usingBlock(const AttributedString& text, const QStringList& names,
    Range range, platform::EnumerationOptions options, const MultipleAttributesBlock& block)
{
    using namespace platform;
    if (text.length() == 0)
        return;
    // A shadow text with the same characters that carries only the named attributes, so that its runs are the
    // stretches over which they all stay the same.
    MutableAttributedString shadow(text.string());
    shadow.beginEditing();
    text.enumerateAttributes(range, EnumerationOption::LongestEffectiveRangeNotRequired,
        [&](const Attributes& attributes, Range run, bool&) {
            // What the shadow carries for this run. A name the text really has as an attribute
            // goes before the pseudo-attribute of the same name.
            Attributes wanted;
            for (const QString& name : names) {
                if (attributes.contains(name)) {
                    wanted.insert(name, attributes.value(name));
                } else if (name == JXFontSizeAttribute) {
                    // Inserted even without a font, as 0, so every stretch reports a size when it
                    // is asked for.
                    wanted.insert(name, attributequeries::fontSizeOf(attributes.value(FontAttributeName), 0.0));
                    // Baseline offset and superscript come along with the font size though the
                    // caller did not name them, so a change in either also starts a new stretch.
                    for (const QString& related : {BaselineOffsetAttributeName, SuperscriptAttributeName}) {
                        if (attributes.contains(related))
                            wanted.insert(related, attributes.value(related));
                    }
                } else if (name == JXMonospaceFontAttribute) {
                    const QVariant font = attributes.value(FontAttributeName);
                    wanted.insert(name, font.isValid() && FontManager::isFixedPitch(font.value<QFont>()));
                }
            }
            // A run with none of the wanted attributes stays bare in the shadow; the block is
            // still called for it, with an empty set.
            if (!wanted.isEmpty())
                shadow.setAttributes(wanted, run);
        });
    shadow.endEditing();

    // The caller may change the text within the stretch it was given: the shadow follows, so that the walk
    // goes on behind the change.
    const auto keepStep = [&](Range stretch) {
        // Edits are noticed by length. One that keeps the length, or changes attributes alone, is
        // not copied, so later stretches report the attributes as they were when the walk began.
        // Example: stretch (4, 3) rewritten with 5 characters gives a change of 2, and 5
        // characters from position 4 replace the 3 in the shadow.
        const qsizetype change = text.length() - shadow.length();
        if (change != 0)
            shadow.replaceCharacters(stretch, text.string().mid(stretch.location, stretch.length + change));
        return change;
    };
    bool stop = false;
    if (options.testFlag(EnumerationOption::Reverse)) {
        // Here position is the exclusive end of what is left, hence the lookup at position - 1. An
        // edit within the stretch moves nothing before it, so the change returned by keepStep is
        // not needed.
        for (qsizetype position = range.max(); position > range.location && !stop;) {
            Range stretch;
            const Attributes attributes
                = shadow.attributesAtIndex(position - 1, &stretch, Range(range.location, position - range.location));
            block(attributes, stretch, stop);
            keepStep(stretch);
            position = stretch.location;
        }
        return;
    }
    // The end moves with each edit. After the stretch (4, 3) has grown by 2, the walk goes on at 7
    // + 2 = 9 with end 2 higher; without that, the last characters of the range would be missed.
    qsizetype end = range.max();
    for (qsizetype position = range.location; position < end && !stop;) {
        Range stretch;
        const Attributes attributes = shadow.attributesAtIndex(position, &stretch, Range(position, end - position));
        block(attributes, stretch, stop);
        const qsizetype change = keepStep(stretch);
        end += change;
        position = stretch.max() + change;
    }
}

bool containsHeaderLevels(const AttributedString& text)
{
    bool found = false;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()), {},
        [&found](const QVariant& value, Range, bool& stop) {
            found = value.isValid() && value.value<platform::ParagraphStyle>().headerLevel() > 0;
            stop = found;
        });
    return found;
}

int mostCommonTextAlignment(const AttributedString& text)
{
    std::array<qsizetype, 5> counts {};
    qsizetype best = 0;
    int answer = int(platform::TextAlignment::Natural);
    // Over the stored runs: an alignment reaches its count where its last stretch ends either way.
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()),
        platform::EnumerationOption::LongestEffectiveRangeNotRequired, [&](const QVariant& value, Range run, bool&) {
            const int alignment = value.isValid() ? int(value.value<platform::ParagraphStyle>().alignment()) : 0;
            // Codes outside the table are left out of the count, which also keeps the index below
            // within bounds.
            if (alignment < 0 || alignment >= int(counts.size()))
                return;
            counts[size_t(alignment)] += run.length;
            // This test has to come before best is raised, or it could never hold. Example: runs
            // of 3 left, 5 of another alignment and 2 more left end at 5 each; the other one got
            // there first and stays the answer.
            if (counts[size_t(alignment)] > best)
                answer = alignment;
            best = std::max(best, counts[size_t(alignment)]);
        });
    return answer;
}

double mostCommonFontSize(const AttributedString& text)
{
    std::map<double, qsizetype> counts;
    text.enumerateAttribute(
        platform::FontAttributeName, Range(0, text.length()), {}, [&counts](const QVariant& value, Range run, bool&) {
            counts[attributequeries::fontSizeOf(value, 12.0)] += run.length;
        });
    const double size = attributequeries::mostCommonOf(counts).first;
    // Besides the empty text, which gives 0, this catches fonts sized in pixels, whose
    // pointSizeF() is -1.
    return size > 0.0 ? size : 12.0;
}

bool mostCommonFontSizeInRange_matchesSize_matchFrequency_mostCommonFrequency_rangeContainsMultipleFontSizes(
    const AttributedString& text, Range range, double size, qsizetype* matchFrequency, qsizetype* mostCommonFrequency,
    bool* rangeContainsMultipleFontSizes)
{
    std::map<double, qsizetype> counts;
    qsizetype matched = 0;
    bool multiple = false;
    double previous = 0.0;
    text.enumerateAttribute(platform::FontAttributeName, range, {}, [&](const QVariant& value, Range run, bool&) {
        const double runSize = attributequeries::fontSizeOf(value, 12.0);
        // Comparing neighbours is enough, since a range with two sizes must have two adjacent runs
        // that differ. Fonts that differ in family but not in size do not count as a mix. The
        // initial 0 keeps the first run from being compared.
        if (previous > 0.0 && previous != runSize)
            multiple = true;
        if (runSize == size)
            matched += run.length;
        counts[runSize] += run.length;
        previous = runSize;
    });
    const auto [mostCommon, count] = attributequeries::mostCommonOf(counts);
    if (rangeContainsMultipleFontSizes)
        *rangeContainsMultipleFontSizes = multiple;
    if (matchFrequency)
        *matchFrequency = matched;
    if (mostCommonFrequency)
        *mostCommonFrequency = count;
    // On a tie the smaller size is the most common one, so this can be false for size although
    // both frequencies are equal. For an empty range the most common size is 0.
    return mostCommon == size;
}

} // namespace JXAttributedStringAttributeUtilities

namespace JXMutableAttributedStringAttributeUtilities {

void replaceCharactersInRange_withAttributedStringWithString_attributes(platform::MutableAttributedString& text,
    platform::Range range, const QString& string, const platform::Attributes& attributes)
{
    text.replaceCharacters(range, platform::AttributedString(string, attributes));
}

void detectLinks(platform::MutableAttributedString& text)
{
    jxtextedits::inOneEdit(text, [&] {
        // The links are found once, before the loop; adding attributes leaves the characters
        // alone, so the ranges of later links still fit.
        for (const platform::DetectedLink& link : platform::detectLinks(text.string())) {
            if (link.url.isValid())
                text.addAttribute(platform::LinkAttributeName, link.url, link.range);
        }
    });
}

} // namespace JXMutableAttributedStringAttributeUtilities
