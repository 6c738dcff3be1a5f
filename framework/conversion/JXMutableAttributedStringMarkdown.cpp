/*
 * Turns Markdown emphasis markers into font traits or underline styles, and such formatting back
 * into markers, inside a mutable attributed string. Both whole-range conversions copy each
 * paragraph, let the single-paragraph steps edit the copy and put all the copies back in one
 * replacement; newlines come last, over the whole range, since they concern neighbouring
 * paragraphs. The steps change the text's length, so each reports its change and the range must be
 * adjusted by it before the next step. Towards rich text, emphasis is read before backslashes go;
 * towards Markdown, escapes are written before markers. Only the per-thread font cache outlives a
 * call.
 */
#include "framework/conversion/JXMutableAttributedStringMarkdown.h"

#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXStringMarkdownEmphasisSearching.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <QFont>
#include <QHash>
#include <functional>
#include <optional>
#include <vector>

using namespace platform;
using namespace JXStringMarkdownEmphasisSearching;

namespace markdownconversion {

// The same few conversions repeat over a long text, and each asks the font database; fonts installed do not
// change while the program runs.
QFont convertedFont(const QFont& font, unsigned traitMask)
{
    // The key joins font and mask, since one font is converted with several masks. Being
    // thread_local, the cache needs no lock; each thread fills its own.
    thread_local QHash<QPair<QFont, unsigned>, QFont> cache;
    const auto key = qMakePair(font, traitMask);
    const auto found = cache.constFind(key);
    if (found != cache.cend())
        return *found;
    // The test comes before the insert, so the cache holds at most 513 entries. Emptying it costs
    // only repeated conversions, as nothing else refers to its entries.
    if (cache.size() > 512)
        cache.clear();
    const QFont converted = FontManager::convertFontToHaveTrait(font, traitMask);
    cache.insert(key, converted);
    return converted;
}

// The index is not checked: it must be 0 (italic), 1 (bold) or 2 (both). The strings are static,
// so the returned reference stays valid.
const QString& asteriskMarker(int boldness)
{
    static const QString markers[] = {QStringLiteral("*"), QStringLiteral("**"), QStringLiteral("***")};
    return markers[boldness];
}

// Finds pairs of the marker in the paragraph, deletes them and formats what stood between; the paragraph's
// length follows. The change in length is returned.
qsizetype convertEmphasisPairs(MutableAttributedString& text, Range& paragraph, const QString& marker,
    const std::function<void(Range inner)>& format)
{
    qsizetype change = 0;
    qsizetype from = paragraph.location;
    while (from < paragraph.max()) {
        // The text is asked anew in each round because the deletions below change it. The opening
        // marker is sought from the end of the last converted stretch.
        const Range open = rangeOfMarkdownEmphasisString_range_isClosingMarker(
            text.string(), marker, Range(from, paragraph.max() - from), false);
        if (open.isNotFound())
            break;
        const Range close = rangeOfMarkdownEmphasisString_range_isClosingMarker(
            text.string(), marker, Range(open.max(), paragraph.max() - open.max()), true);
        // An opening marker without a partner ends this pass for the paragraph and stays as typed.
        if (close.isNotFound())
            break;
        // The closing marker goes first so that the opening one's range still fits. In "a **b** c"
        // the markers stand at 2 and 5; with both gone the inner text lies at 2 with length 5 - 4
        // = 1, the paragraph is 4 shorter and the search resumes at 3.
        text.deleteCharacters(close);
        text.deleteCharacters(open);
        const Range inner(open.location, close.location - open.max());
        format(inner);
        change -= 2 * marker.size();
        paragraph.length -= 2 * marker.size();
        from = inner.max();
    }
    return change;
}

// Walks the paragraphs of range as the conversions do and hands each one to convert as a copy of the whole
// paragraph (so that looking at characters around a marker sees the real neighbours) with the part of it
// that lies in range; convert answers the change it made to that part. The converted paragraphs replace the
// old ones in one edit. Answers the total change in length.
qsizetype convertParagraphsInRange(MutableAttributedString& text, Range range,
    const std::function<qsizetype(MutableAttributedString& paragraph, Range part)>& convert)
{
    if (range.length == 0)
        return 0;
    // Paragraph bounds are read from this string, and text itself stays unedited until the loop
    // ends, so positions need no correction for paragraphs already converted.
    const QString original = text.string();
    MutableAttributedString built;
    qsizetype total = 0;
    qsizetype firstStart = -1;
    qsizetype position = range.location;
    qsizetype lastEnd = position;
    do {
        const ParagraphBounds bounds = paragraphBounds(original, Range(position, 0));
        const Range paragraph(bounds.start, bounds.end - bounds.start);
        // Convert gets the part relative to its copy: for a paragraph from 10 to 20 and a range
        // from 12 to 18 that is location 2, length 6. An empty part means nothing of the range is
        // left.
        const Range part = intersectionRange(paragraph, range);
        if (part.length == 0)
            break;
        MutableAttributedString copy(text.attributedSubstring(paragraph));
        total += convert(copy, Range(part.location - paragraph.location, part.length));
        built.append(copy);
        if (firstStart < 0)
            firstStart = paragraph.location;
        lastEnd = paragraph.max();
        position = paragraph.max();
    } while (position < range.max());
    // Whole paragraphs are replaced, even where range covers only a piece of the first or last. As
    // convert keeps to its part, the text before range does not move, and callers can go on with
    // range.location and range.length plus the total.
    if (firstStart >= 0)
        text.replaceCharacters(Range(firstStart, lastEnd - firstStart), built);
    return total;
}

// The value must hold a font. An invalid one would give the traits of a default QFont, so runs
// that may lack a font are tested before the call.
unsigned traitsOf(const QVariant& fontValue)
{
    return FontManager::traits(fontValue.value<QFont>());
}

// Inserts the marker around the trimmed run: at its end with the attributes of the character before, at its
// start with those of its first character. Answers the ranges of both markers, or nothing when the run is
// blank.
std::optional<std::pair<Range, Range>> insertMarkersAroundRun(
    MutableAttributedString& text, Range run, const QString& marker)
{
    const Range trimmed = markdownRangeByTrimmingWhitespaceFromRange(text.string(), run);
    if (trimmed.isNotFound())
        return std::nullopt;
    // The attributes are read before the edits, and the closing marker goes in first so that
    // trimmed.location still holds. For "bold" at 4 with "**", the closing marker is inserted at 8
    // and the opening one at 4, which leaves them at 4 and at 8 + 2 = 10.
    const Attributes firstAttributes = text.attributesAtIndex(trimmed.location);
    text.replaceCharacters(Range(trimmed.max(), 0), marker);
    text.replaceCharacters(Range(trimmed.location, 0), AttributedString(marker, firstAttributes));
    const qsizetype length = marker.size();
    return std::make_pair(Range(trimmed.location, length), Range(trimmed.max() + length, length));
}

// Visits the runs of the attribute in range and puts the marker chosen for each value (none when empty) around
// the run's text without its blank ends; format then gets the run as lengthened and both markers. Answers the
// characters added.
qsizetype markRuns(MutableAttributedString& text, Range range, const QString& name,
    const std::function<QString(const QVariant&)>& markerFor,
    const std::function<void(const QVariant& value, Range whole, Range opening, Range closing)>& format)
{
    qsizetype added = 0;
    qsizetype end = range.max();
    qsizetype position = range.location;
    while (position < end) {
        Range run;
        // Limiting the lookup to the rest of the range cuts a run off at the range's end, so no
        // marker lands outside it.
        const QVariant value = text.attribute(name, position, &run, Range(position, end - position));
        position = run.max();
        const QString marker = markerFor(value);
        if (marker.isEmpty())
            continue;
        const auto markers = insertMarkersAroundRun(text, run, marker);
        if (!markers)
            continue;
        // The run has grown by both markers: (0, 4) with "**" becomes (0, 8), the end moves by 4
        // and the next run is sought at 8. Going on from the old end, 4, would meet the same run
        // again and mark it twice.
        const Range whole(run.location, run.length + 2 * marker.size());
        format(value, whole, markers->first, markers->second);
        end += 2 * marker.size();
        added += 2 * marker.size();
        position = whole.max();
    }
    return added;
}

} // namespace markdownconversion

namespace JXMutableAttributedStringMarkdown {

using namespace markdownconversion;

QFont convertedFontWithTraitMask(const QFont& font, unsigned traitMask)
{
    return convertedFont(font, traitMask);
}

void convertFontsInRange_toHaveFontTrait(MutableAttributedString& text, Range range, unsigned traitMask)
{
    if (range.length == 0)
        return;
    text.enumerateAttribute(
        FontAttributeName, range, EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            // A run without a font gets one written even when the conversion leaves the user font
            // as it is; other runs are touched only when their font really changes.
            const QFont font = value.isValid() ? value.value<QFont>() : FontManager::userFont();
            const QFont converted = convertedFont(font, traitMask);
            if (!value.isValid() || !(converted == font))
                text.addAttribute(FontAttributeName, QVariant::fromValue(converted), run);
        });
}

void convertAsterisksInRange_changeInLength(MutableAttributedString& text, Range range, qsizetype* change)
{
    qsizetype total = 0;
    const std::pair<int, unsigned> passes[]
        = {{2, BoldFontMask | ItalicFontMask}, {1, BoldFontMask}, {0, ItalicFontMask}};
    // The longest marker goes first, so single asterisks are paired only after the triples and
    // doubles are gone. Each pass shortens range for the next: "***a*** **b**" has 13 characters,
    // then 7 as "a **b**", then 3 as "a b", a change of -10.
    for (const auto& [marker, mask] : passes) {
        // The mask is copied into the lambda by an init-capture, because C++17 does not let a
        // lambda capture a structured binding directly.
        total += convertEmphasisPairs(text, range, asteriskMarker(marker),
            [&, mask = mask](Range inner) { convertFontsInRange_toHaveFontTrait(text, inner, mask); });
    }
    if (change)
        *change = total;
}

void convertUnderscoresInRange_useUnderlines_changeInLength(
    MutableAttributedString& text, Range range, bool useUnderlines, qsizetype* change)
{
    struct Pass {
        QString marker;
        unsigned mask;
        int underline;
    };
    const Pass passes[] = {
        {QStringLiteral("___"), BoldFontMask | ItalicFontMask, UnderlineStyle::Thick},
        {QStringLiteral("__"), BoldFontMask, UnderlineStyle::Double},
        {QStringLiteral("_"), ItalicFontMask, UnderlineStyle::Single},
    };
    qsizetype total = 0;
    // Passes run from the longest marker to the shortest, as for asterisks. Traits add up where
    // emphasis is nested, but a run has one underline style, so a later pass overwrites an earlier
    // one: in "__a _b_ c__" the b ends with a single underline between double ones.
    for (const Pass& pass : passes) {
        total += convertEmphasisPairs(text, range, pass.marker, [&](Range inner) {
            if (useUnderlines) {
                // Markers with nothing between them leave an empty range, which has no characters
                // to carry an attribute; the font conversion makes the same test itself.
                if (inner.length > 0)
                    text.addAttribute(UnderlineStyleAttributeName, pass.underline, inner);
            } else {
                convertFontsInRange_toHaveFontTrait(text, inner, pass.mask);
            }
        });
    }
    if (change)
        *change = total;
}

void convertUnderscoresToUnderlinesInRange(MutableAttributedString& text, Range range)
{
    convertUnderscoresInRange_useUnderlines_changeInLength(text, range, true, nullptr);
}

void unescapeMarkdownCharactersWithOptions_range_changeInLength(
    MutableAttributedString& text, JXMarkdownConversionOptions options, Range range, qsizetype* change)
{
    static const QString allEscapable = QStringLiteral("\\`*_{}[]()#+-.!");
    static const QString emphasisOnly = QStringLiteral("*_");
    const QString& escapable = options & JXMarkdownUnescapeAllCharacters ? allEscapable : emphasisOnly;
    std::vector<Range> backslashes;
    const QString& string = text.string();
    qsizetype index = range.location;
    const qsizetype end = range.max();
    while (index < end) {
        const qsizetype found = string.indexOf(u'\\', index);
        if (found < 0 || found >= end)
            break;
        // The character after the backslash is looked up in the whole string, so a backslash that
        // ends the range is still judged by what follows it.
        if (found + 1 < string.size() && escapable.contains(string.at(found + 1))) {
            backslashes.push_back(Range(found, 1));
            // Stepping over the escaped character keeps it from acting as an escape itself. With
            // all characters escapable, two backslashes and an asterisk lose only the first
            // backslash; a step of one would remove both.
            index = found + 2;
        } else {
            index = found + 1;
        }
    }
    // The backslashes are gathered first and deleted together, so the positions found and the
    // string reference stay valid during the search. Each range is one character long, which makes
    // their number the loss in length.
    JXBatchedTextEdits::deleteRanges(text, backslashes);
    if (change)
        *change = -qsizetype(backslashes.size());
}

void convertAllNewlinesToSingleNewlinesInRange(MutableAttributedString& text, Range range)
{
    text.beginEditing();
    std::vector<Range> repeats;
    {
        const QString& string = text.string();
        qsizetype index = range.location;
        while (index < range.max()) {
            if (!isNewline(string.at(index).unicode())) {
                ++index;
                continue;
            }
            qsizetype runEnd = index + 1;
            while (runEnd < range.max() && isNewline(string.at(runEnd).unicode()))
                ++runEnd;
            // In "a", three line feeds, "b" and two line feeds, the repeats are (2, 2) and (6, 1).
            // Removing them shortens the range from 7 to 4.
            if (runEnd > index + 1)
                repeats.push_back(Range(index + 1, runEnd - index - 1));
            index = runEnd;
        }
    }
    qsizetype removed = 0;
    for (const Range& repeat : repeats)
        removed += repeat.length;
    JXBatchedTextEdits::deleteRanges(text, repeats);
    range.length -= removed;

    const QString& string = text.string();
    // Newlines are trimmed only where the range touches the text's end or start; elsewhere the one
    // kept still separates the range from its neighbours. The comparison needs the length already
    // reduced by the repeats.
    if (range.max() == text.length()) {
        qsizetype last = range.max();
        while (last > range.location && isNewline(string.at(last - 1).unicode()))
            --last;
        if (last < range.max()) {
            text.deleteCharacters(Range(last, range.max() - last));
            range.length = last - range.location;
        }
    }
    // The end trim may have emptied a text made of newlines alone; range.length was updated for
    // that, so this loop then stops at once.
    if (range.location == 0) {
        const QString& now = text.string();
        qsizetype first = 0;
        while (first < range.max() && isNewline(now.at(first).unicode()))
            ++first;
        if (first > 0)
            text.deleteCharacters(Range(0, first));
    }
    text.endEditing();
}

void convertRichTextToMarkdownInParagraphRange_options_changeInLength(
    MutableAttributedString& text, Range range, JXMarkdownConversionOptions options, qsizetype* change)
{
    qsizetype end = range.max();
    qsizetype total = 0;
    const bool replace = options & JXMarkdownReplaceFormatting;

    // Literal markers are escaped before any are written, or the markers added below would be
    // escaped too. The underscore round searches up to an end already moved by the backslashes of
    // the asterisk round.
    for (const QChar marker : {QChar(u'*'), QChar(u'_')}) {
        qsizetype index = range.location;
        while (index < end) {
            const qsizetype found = text.string().indexOf(marker, index);
            if (found < 0 || found >= end)
                break;
            const Range at(found, 1);
            const QString& string = text.string();
            // A marker that already has its backslash gets no second one, and one with blanks on
            // both sides, as in "2 * 3", needs none.
            if (markdownAtRangeIsEscaped(string, at)
                || (markdownAtRangeHasWhitespacePrefix(string, at) && markdownAtRangeHasWhitespaceSuffix(string, at))) {
                index = found + 1;
                continue;
            }
            // The backslash copies the attributes of its marker and so joins that run instead of
            // splitting it. The search resumes behind both: in "a*b" the asterisk moves from 1 to
            // 2 and the index goes to 3.
            text.replaceCharacters(
                Range(found, 0), AttributedString(QStringLiteral("\\"), text.attributesAtIndex(found)));
            ++end;
            ++total;
            index = found + 2;
        }
    }

    // Bold and italic.
    total += markRuns(
        text, Range(range.location, end - range.location), FontAttributeName,
        [](const QVariant& value) {
            const unsigned traits = value.isValid() ? traitsOf(value) : 0;
            const bool bold = traits & BoldFontMask;
            const bool italic = traits & ItalicFontMask;
            return bold || italic ? asteriskMarker(bold && italic ? 2 : bold ? 1 : 0) : QString();
        },
        [&](const QVariant& value, Range whole, Range opening, Range closing) {
            // The value is known to be a font here, since a run without one gets an empty marker
            // and never reaches this function.
            const unsigned traits = traitsOf(value);
            const bool bold = traits & BoldFontMask;
            const bool italic = traits & ItalicFontMask;
            if (replace) {
                convertFontsInRange_toHaveFontTrait(
                    text, whole, (bold ? UnboldFontMask : 0) | (italic ? UnitalicFontMask : 0));
                return;
            }
            // The markers get exactly the run's traits: the mask also clears the trait the run
            // lacks.
            const unsigned mask = bold && italic ? BoldFontMask | ItalicFontMask
                : bold                           ? BoldFontMask | UnitalicFontMask
                                                 : ItalicFontMask | UnboldFontMask;
            convertFontsInRange_toHaveFontTrait(text, opening, mask);
            convertFontsInRange_toHaveFontTrait(text, closing, mask);
        });
    // The total now counts backslashes and asterisks, so the underline step covers both. Asterisks
    // took on the run's underline, which puts underscores outside them: an underlined bold "x"
    // becomes "_**x**_".
    end = range.max() + total;

    // Underlines.
    if (options & JXMarkdownUseUnderlines) {
        total += markRuns(
            text, Range(range.location, end - range.location), UnderlineStyleAttributeName,
            [](const QVariant& value) {
                const int style = value.isValid() ? value.toInt() : 0;
                // Only the double style gets two underscores; any other style but none gets one.
                return style == 0                     ? QString()
                    : style == UnderlineStyle::Double ? QStringLiteral("__")
                                                      : QStringLiteral("_");
            },
            [&](const QVariant& value, Range whole, Range opening, Range closing) {
                if (replace) {
                    text.removeAttribute(UnderlineStyleAttributeName, whole);
                } else {
                    text.addAttribute(UnderlineStyleAttributeName, value, opening);
                    text.addAttribute(UnderlineStyleAttributeName, value, closing);
                }
            });
    }
    if (change)
        *change = total;
}

void convertSingleNewlinesToDoubleNewlinesInRange(MutableAttributedString& text, Range range)
{
    std::vector<qsizetype> breaks;
    const QString& string = text.string();
    bool previousHadContents = false;
    bool first = true;
    qsizetype position = range.location;
    while (position < range.max()) {
        const ParagraphBounds bounds = paragraphBounds(string, Range(position, 0));
        const bool hasContents = bounds.contentsEnd > bounds.start;
        // In "a", line feed, "b", two line feeds, "c", only the start of "b" at 2 is noted, as "c"
        // already follows an empty paragraph. The range's first paragraph gets no break, because
        // the one before it is not looked at.
        if (!first && hasContents && previousHadContents)
            breaks.push_back(bounds.start);
        previousHadContents = hasContents;
        first = false;
        // A paragraph that does not move the position forward would repeat this loop without end.
        if (bounds.end <= position)
            break;
        position = bounds.end;
    }
    text.beginEditing();
    JXBatchedTextEdits::insertAtPositions(text, breaks, QStringLiteral("\n"));
    text.endEditing();
}

void convertMarkdownToRichTextWithOptions_range(
    MutableAttributedString& text, JXMarkdownConversionOptions options, Range range)
{
    text.beginEditing();
    // Old traits must go before the markers are read, or the emphasis just created would be
    // removed with them. Underlines are cleared only when the markers are to produce underlines.
    if (options & JXMarkdownReplaceFormatting) {
        convertFontsInRange_toHaveFontTrait(text, range, UnboldFontMask | UnitalicFontMask);
        if ((options & JXMarkdownUseUnderlines) && range.length > 0)
            text.removeAttribute(UnderlineStyleAttributeName, range);
    }
    const bool underlines = options & JXMarkdownUseUnderlines;
    // Unescaping paragraph by paragraph gives what one pass over the range gives: a backslash at a
    // paragraph's end is followed by its terminator, which is never escapable.
    const qsizetype change = convertParagraphsInRange(text, range, [&](MutableAttributedString& paragraph, Range part) {
        qsizetype asterisks = 0;
        qsizetype underscores = 0;
        qsizetype escapes = 0;
        convertAsterisksInRange_changeInLength(paragraph, part, &asterisks);
        // The part must shrink after each step, or the next one would reach past it into text
        // outside the range.
        part.length += asterisks;
        convertUnderscoresInRange_useUnderlines_changeInLength(paragraph, part, underlines, &underscores);
        part.length += underscores;
        // Backslashes go last: removed earlier, they would turn an escaped asterisk pair into
        // emphasis.
        unescapeMarkdownCharactersWithOptions_range_changeInLength(paragraph, options, part, &escapes);
        return asterisks + underscores + escapes;
    });
    // Collapsing needs the whole range, since the newlines of one run end different paragraphs and
    // no single copy holds them all.
    if (options & JXMarkdownCollapseNewlines)
        convertAllNewlinesToSingleNewlinesInRange(text, Range(range.location, range.length + change));
    text.endEditing();
}

void convertRichTextToMarkdownWithOptions_range(
    MutableAttributedString& text, JXMarkdownConversionOptions options, Range range)
{
    text.beginEditing();
    const qsizetype change = convertParagraphsInRange(text, range, [&](MutableAttributedString& paragraph, Range part) {
        qsizetype added = 0;
        convertRichTextToMarkdownInParagraphRange_options_changeInLength(paragraph, part, options, &added);
        return added;
    });
    // Whether a break is needed depends on the paragraph before, so this works on the joined text,
    // with the range widened by the escapes and markers.
    if (!(options & JXMarkdownKeepSingleNewlines))
        convertSingleNewlinesToDoubleNewlinesInRange(text, Range(range.location, range.length + change));
    text.endEditing();
}

} // namespace JXMutableAttributedStringMarkdown
