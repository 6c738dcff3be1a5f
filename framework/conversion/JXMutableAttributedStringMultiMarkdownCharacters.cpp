/*
 * Turns bold, italic, raised and lowered character formatting into Markdown markers, one paragraph
 * at a time. The entry points copy a paragraph's contents, run convertParagraphContents on the
 * copy and put it back only if it changed. On the copy, literal asterisks and underscores are
 * escaped first, then the fonts are measured and tagged with bold and italic attributes, then a
 * marking strategy is picked from that measure, and raised or lowered runs come last. The order
 * matters: markers written before the escaping would be escaped themselves. Counts of added
 * characters are passed up so that callers can keep ranges in step.
 */
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"

#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXMultiMarkdownParagraphs.h"
#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "framework/conversion/JXStringMarkdownEmphasisSearching.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QHash>
#include <QUrl>
#include <functional>
#include <vector>

using namespace platform;
using namespace mmdparagraphs;
using namespace JXStringMarkdownEmphasisSearching;

namespace mmdcharacters {

const QString boldMarker = QStringLiteral("**");

QFont fontWithTraitMask(const QFont& font, unsigned mask)
{
    return JXMutableAttributedStringMarkdown::convertedFontWithTraitMask(font, mask);
}

// Answers just the bold and italic bits of the font held in value, and 0 where a run has no font,
// so text without a font counts as plain. Results are kept per thread, keyed by font, so a font
// met again in the measuring and marking loops is not examined twice.
unsigned traitsOfFontValue(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    thread_local QHash<QFont, unsigned> cache;
    const QFont font = value.value<QFont>();
    const auto found = cache.constFind(font);
    if (found != cache.cend())
        return *found;
    // Emptied in one go once it holds more than 512 fonts, which bounds its memory. The iterator
    // found is not used after this point, so the clear cannot leave it dangling.
    if (cache.size() > 512)
        cache.clear();
    const unsigned traits = FontManager::traits(font) & (BoldFontMask | ItalicFontMask);
    cache.insert(font, traits);
    return traits;
}

// The font for markers that wrap a whole paragraph: the user font made neither bold nor italic, so
// that the marker is not itself read as emphasised text.
QFont plainMarkerFont()
{
    return fontWithTraitMask(FontManager::userFont(), UnboldFontMask | UnitalicFontMask);
}

// Fallback for runs without a font, also put on the whitespace around a converted word.
QFont twelvePointUserFont()
{
    return FontManager::userFont(12);
}

// Handles links stored as a URL or as a string. Any other type gives an empty text, which
// isEscapeCandidate takes as a reason to leave the character unescaped.
QString linkTargetText(const QVariant& link)
{
    if (link.typeId() == QMetaType::QUrl)
        return link.toUrl().toString();
    if (link.typeId() == QMetaType::QString)
        return link.toString();
    return {};
}

// Puts the markers chosen for each run's value (none when empty) around the runs of the attribute in range, the
// opening one with the attributes of the run's first character; answers the characters added.
qsizetype wrapAttributeRuns(MutableAttributedString& text, Range range, const QString& name,
    const std::function<std::pair<QString, QString>(const QVariant&)>& markersFor)
{
    qsizetype added = 0;
    // The bound moves with the text: each pair of markers pushes the rest of the range along, so
    // it has to grow by the same length.
    qsizetype end = range.max();
    qsizetype position = range.location;
    while (position < end) {
        Range run;
        const QVariant value = text.attribute(name, position, &run, Range(position, end - position));
        position = run.max();
        const auto [opening, closing] = markersFor(value);
        // Only the opening marker is tested, so a pair with an empty opening writes no closing
        // marker either.
        if (opening.isEmpty())
            continue;
        // The closing marker goes in first, while run.location still points at the run's first
        // character; the other order would shift the place for the closing one.
        text.replaceCharacters(Range(run.max(), 0), closing);
        text.replaceCharacters(Range(run.location, 0), AttributedString(opening, text.attributesAtIndex(run.location)));
        const qsizetype length = opening.size() + closing.size();
        added += length;
        end += length;
        // Steps over both markers. A run at 3 of length 4 wrapped in "^" gets its closing marker
        // at 7 and its opening one at 3, and the search resumes at 7 + 2 = 9. Starting earlier
        // could meet inserted characters that carry the run's attribute and wrap them again.
        position = run.max() + length;
    }
    return added;
}

// Inserts marker at end (taking the attributes of the character before it) and at start with the attributes
// of the character there; the closing marker keeps to the baseline of the start.
void insertMarkerPair(MutableAttributedString& text, Range trimmed, const QString& marker)
{
    // End before start, so that trimmed.location stays valid for the baseline check and for
    // reading the first character's attributes.
    text.replaceCharacters(Range(trimmed.max(), 0), marker);
    JXMutableAttributedStringMultiMarkdown::_jxMMDEnsureBaselineAtRange_matchesBaselineAtLocation(
        text, Range(trimmed.max(), marker.size()), trimmed.location);
    const Attributes first = text.attributesAtIndex(trimmed.location);
    text.replaceCharacters(Range(trimmed.location, 0), AttributedString(marker, first));
}

// Visits the runs of the attribute in the paragraph (as it grows); answers the characters added.
qsizetype markAttributeRuns(MutableAttributedString& paragraph, const QString& name, const QString& marker)
{
    qsizetype added = 0;
    qsizetype position = 0;
    while (position < paragraph.length()) {
        Range run;
        const QVariant value
            = paragraph.attribute(name, position, &run, Range(position, paragraph.length() - position));
        position = run.max();
        // A missing attribute converts to false, so untagged stretches are passed over here.
        if (!value.toBool())
            continue;
        // Markers have to touch the words: with a space just inside them Markdown would not read
        // them as emphasis. A run with nothing left after trimming gets no markers.
        const Range trimmed = markdownRangeByTrimmingToWordsFromRange(paragraph.string(), run);
        if (trimmed.isNotFound() || trimmed.length == 0)
            continue;
        insertMarkerPair(paragraph, trimmed, marker);
        added += 2 * marker.size();
        // The run was measured before the insertion, so its end moves by both markers. For "foo "
        // at 0 to 4, trimmed to "foo" and marked with "**", the search resumes at 4 + 4 = 8,
        // behind "**foo** ".
        position = run.max() + 2 * marker.size();
    }
    return added;
}

// Works run by run, so that each run's own font is the one converted. removeMask holds the unbold
// and unitalic bits, not the bold and italic ones. A run without a font is given the fallback font
// explicitly.
void setFontTraitsRemoved(MutableAttributedString& text, Range range, unsigned removeMask)
{
    qsizetype position = range.location;
    while (position < range.max()) {
        Range run;
        const QVariant value
            = text.attribute(FontAttributeName, position, &run, Range(position, range.max() - position));
        position = run.max();
        const QFont font = value.isValid() ? value.value<QFont>() : twelvePointUserFont();
        text.addAttribute(FontAttributeName, QVariant::fromValue(fontWithTraitMask(font, removeMask)), run);
    }
}

// Decides whether the asterisk or underscore at index needs an escape. index counts in the
// paragraph copy, which already holds earlier escapes, while wholeIndex is the same character's
// place in the untouched text.
bool isEscapeCandidate(const MutableAttributedString& paragraph, qsizetype index, const QStringList& rawMarkup,
    const AttributedString& whole, qsizetype wholeIndex)
{
    const QString& string = paragraph.string();
    const Range at(index, 1);
    if (markdownAtRangeIsEscaped(string, at))
        return false;
    // With whitespace on both sides, as in "2 * 3", the character cannot open or close emphasis.
    if (markdownAtRangeHasWhitespacePrefix(string, at) && markdownAtRangeHasWhitespaceSuffix(string, at))
        return false;
    const Attributes attributes = paragraph.attributesAtIndex(index);
    const QVariant link = attributes.value(LinkAttributeName);
    if (link.isValid()) {
        // A link whose target is empty or cannot be read as text keeps its characters unescaped.
        const QString target = linkTargetText(link);
        if (target.isEmpty())
            return false;
        // A written-out address keeps its underscores and asterisks; the run is read in the whole text.
        Range linkRun;
        whole.attribute(LinkAttributeName, wholeIndex, &linkRun, Range(0, whole.length()));
        if (whole.string().mid(linkRun.location, linkRun.length) == target)
            return false;
    }
    // Raw markup is meant to pass through as it is, so a backslash there would alter it.
    return !JXMutableAttributedStringMultiMarkdown::mmdAttributes_containRawMarkupAttributes(attributes, rawMarkup);
}

// Step 1 of a paragraph: backslashes (or "&#42;") before literal asterisks and underscores.
qsizetype escapeEmphasisCharacters(MutableAttributedString& paragraph, const QStringList& rawMarkup, bool allowHTML,
    const AttributedString& whole, qsizetype paragraphStart)
{
    qsizetype added = 0;
    qsizetype index = 0;
    while (index < paragraph.length()) {
        // Straight to the next asterisk or underscore (the string is read again after each edit).
        const QString& string = paragraph.string();
        while (index < string.size() && string.at(index) != u'*' && string.at(index) != u'_')
            ++index;
        if (index >= string.size())
            break;
        const QChar c = string.at(index);
        // Subtracting added maps the index back to the unedited text: after one backslash, a
        // character at 6 in the copy is at 5 of the paragraph in whole.
        if (!isEscapeCandidate(paragraph, index, rawMarkup, whole, paragraphStart + index - added)) {
            ++index;
            continue;
        }
        // Only asterisks have the entity form; underscores get a backslash even when HTML is
        // allowed. Five characters replace one, hence 4 added and a step of 5 to get past the
        // entity.
        if (allowHTML && c == u'*') {
            paragraph.replaceCharacters(Range(index, 1), QStringLiteral("&#42;"));
            added += 4;
            index += 5;
        } else {
            paragraph.replaceCharacters(
                Range(index, 0), AttributedString(QStringLiteral("\\"), paragraph.attributesAtIndex(index)));
            added += 1;
            // Past the backslash and the character it now precedes, so that the same character is
            // not examined again.
            index += 2;
        }
    }
    return added;
}

// Step 5 of a paragraph: "^" and "~" around raised and lowered alphanumeric runs after a letter or digit, HTML
// tags around the others when HTML is allowed.
qsizetype convertSuperscripts(MutableAttributedString& paragraph, bool allowHTML)
{
    // Read by choose alone, before any marker is inserted. The two enumerations below only tag
    // runs, so positions in the string stay valid during both.
    const QString& string = paragraph.string();
    bool marked = false;
    // Picks the notation for a run and records it as an attribute. A raised 2 after "x" qualifies
    // and ends up as "x^2^". A raised "(1)" has brackets, so it is put in sup tags if HTML is
    // allowed and otherwise stays as plain text.
    auto choose = [&](Range run, int value) {
        // The paragraph's first character follows a paragraph break, never a letter.
        bool capable = run.location > 0 && isAlphanumeric(codePointAt(string, run.location - 1));
        for (qsizetype i = run.location; capable && i < run.max(); ++i) {
            // The pair was already judged as one code point at its high half.
            if (string.at(i).isLowSurrogate())
                continue;
            capable = isAlphanumeric(codePointAt(string, i));
        }
        if (capable) {
            paragraph.addAttribute(JXMMDSuperscriptAttributeName, value, run);
            marked = true;
        } else if (allowHTML) {
            paragraph.addAttribute(JXMMDHTMLSuperscriptAttributeName, value, run);
            marked = true;
        }
    };
    const Range all(0, paragraph.length());
    paragraph.enumerateAttribute(
        BaselineOffsetAttributeName, all, EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            const double offset = value.toDouble();
            if (value.isValid() && offset != 0)
                choose(run, offset > 0 ? 1 : -1);
        });
    // Runs second, so where both attributes cover the same run the superscript level replaces the
    // value derived from the baseline offset. The marking below looks at the sign of the level,
    // not its size.
    paragraph.enumerateAttribute(
        SuperscriptAttributeName, all, EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            const int level = value.toInt();
            if (value.isValid() && level != 0)
                choose(run, level);
        });
    if (!marked)
        return 0;
    qsizetype added = wrapAttributeRuns(
        paragraph, Range(0, paragraph.length()), JXMMDSuperscriptAttributeName, [](const QVariant& value) {
            // An absent attribute also converts to 0, so untagged stretches get no markers.
            if (value.toInt() == 0)
                return std::pair<QString, QString>();
            const QString marker = value.toInt() < 1 ? QStringLiteral("~") : QStringLiteral("^");
            return std::make_pair(marker, marker);
        });
    if (!allowHTML)
        return added;
    // The range is taken afresh because the first pass may have lengthened the paragraph.
    added += wrapAttributeRuns(
        paragraph, Range(0, paragraph.length()), JXMMDHTMLSuperscriptAttributeName, [](const QVariant& value) {
            if (value.toInt() == 0)
                return std::pair<QString, QString>();
            return value.toInt() < 0 ? std::make_pair(QStringLiteral("<sub>"), QStringLiteral("</sub>"))
                                     : std::make_pair(QStringLiteral("<sup>"), QStringLiteral("</sup>"));
        });
    return added;
}

// One paragraph's contents as a text of its own: escapes, emphasis, then raised and lowered characters.
// whole and paragraphStart place it in the text it came from. Answers the characters added.
qsizetype convertParagraphContents(MutableAttributedString& contents, bool cautious, const QStringList& rawMarkup,
    bool allowHTML, const AttributedString& whole, qsizetype paragraphStart);

} // namespace mmdcharacters

namespace JXMutableAttributedStringMultiMarkdown {

using namespace mmdcharacters;

// Measures the emphasis in range and, as a side effect, tags the bold and italic runs with the
// attributes that markAttributeRuns reads later. The lengths total all formatted runs, while the
// stretches follow just the first unbroken piece. With bold at 0 to 4 and 6 to 10 of a
// ten-character range, boldLength is 8 but the stretch stays 0 to 4, so isAllBold is false. An
// empty range has neither bold nor italics.
MMDFormattingMeasure
getMMDRangeContainsBold_italics_isAllBold_isAllItalics_boldLength_italicsLength_formattedRangesAreDiscrete_inRange(
    MutableAttributedString& text, Range range)
{
    MMDFormattingMeasure measure;
    Range boldStretch = Range::notFound();
    Range italicStretch = Range::notFound();
    int previousKind = 0;
    text.beginEditing();
    qsizetype position = range.location;
    while (position < range.max()) {
        Range run;
        const QVariant value
            = text.attribute(FontAttributeName, position, &run, Range(position, range.max() - position));
        position = run.max();
        const unsigned traits = traitsOfFontValue(value);
        const bool bold = traits & BoldFontMask;
        const bool italic = traits & ItalicFontMask;
        // Joins a run to the stretch if it starts where the stretch ends, so bold text split
        // across several fonts still counts as one piece. After a gap the stretch stops growing,
        // though the total goes on.
        auto extend = [&](Range& stretch, qsizetype& total, const QString& name) {
            if (stretch.isNotFound())
                stretch = run;
            else if (stretch.max() == run.location)
                stretch.length += run.length;
            total += run.length;
            text.addAttribute(name, true, run);
        };
        if (bold)
            extend(boldStretch, measure.boldLength, JXMMDBoldAttributeName);
        if (italic)
            extend(italicStretch, measure.italicLength, JXMMDItalicAttributeName);
        // 1 is bold, 2 italic and 3 both. Two formatted runs of different kinds that touch, such
        // as bold followed by bold italic, make the ranges not discrete; a plain run between them
        // resets the comparison.
        const int kind = (bold ? 1 : 0) | (italic ? 2 : 0);
        if (kind != 0 && previousKind != 0 && kind != previousKind)
            measure.formattedRangesAreDiscrete = false;
        previousKind = kind;
    }
    text.endEditing();
    measure.containsBold = !boldStretch.isNotFound() && boldStretch.length > 0;
    measure.containsItalics = !italicStretch.isNotFound() && italicStretch.length > 0;
    measure.isAllBold = measure.containsBold && boldStretch == range;
    measure.isAllItalics = measure.containsItalics && italicStretch == range;
    return measure;
}

// Copies the superscript level and baseline offset at location onto target, or takes them off
// target where location has none. Only the first character of target is compared, so target should
// be uniform, as a freshly inserted marker is. Positions outside the text are ignored.
// convertSuperscripts reads both attributes afterwards, so a marker with a baseline of its own
// could be taken for a separate raised run.
void _jxMMDEnsureBaselineAtRange_matchesBaselineAtLocation(
    MutableAttributedString& text, Range target, qsizetype location)
{
    if (location < 0 || location >= text.length() || target.location < 0 || target.location >= text.length())
        return;
    const QVariant level = text.attribute(SuperscriptAttributeName, location);
    const QVariant targetLevel = text.attribute(SuperscriptAttributeName, target.location);
    if (level.isValid() != targetLevel.isValid() || (level.isValid() && level.toInt() != targetLevel.toInt())) {
        if (level.isValid())
            text.addAttribute(SuperscriptAttributeName, level.toInt(), target);
        else
            text.removeAttribute(SuperscriptAttributeName, target);
    }
    const QVariant offset = text.attribute(BaselineOffsetAttributeName, location);
    const QVariant targetOffset = text.attribute(BaselineOffsetAttributeName, target.location);
    if (offset.isValid() != targetOffset.isValid()
        || (offset.isValid() && offset.toDouble() != targetOffset.toDouble())) {
        if (offset.isValid())
            text.addAttribute(BaselineOffsetAttributeName, offset.toDouble(), target);
        else
            text.removeAttribute(BaselineOffsetAttributeName, target);
    }
}

// Handles paragraphs where runs of different emphasis touch, in three passes. The first changes
// only fonts and attributes, settling which emphasis a mixed word keeps; the second writes
// asterisks around the font runs that remain; the third puts underscores around the words tagged
// in the first. For a word "abcdef" that is all bold with "cd" italic as well, bold leaves the
// fonts and the result is "__ab*cd*ef__".
qsizetype chattyConvertBoldAndItalicsToMMDInParagraphRange_rawMarkupAttributes_changeInLength(
    MutableAttributedString& text, Range paragraph, const QStringList& rawMarkup, qsizetype* change)
{
    qsizetype added = 0;
    text.beginEditing();
    // Words of mixed formatting keep only their dominant emphasis as an underscore pair.
    {
        // No characters are inserted in this pass, so the positions hold to its end.
        const QString& string = text.string();
        qsizetype position = paragraph.location;
        while (position < paragraph.max()) {
            Range run;
            const QVariant value
                = text.attribute(FontAttributeName, position, &run, Range(position, paragraph.max() - position));
            position = run.max();
            // A word is considered once it holds a run that is both bold and italic. Words that
            // merely mix separate bold and italic runs go straight to the second pass.
            if (traitsOfFontValue(value) != (BoldFontMask | ItalicFontMask))
                continue;
            // Widens the run to the nearest whitespace on either side, but not beyond the
            // paragraph.
            qsizetype wordStart = run.location;
            while (wordStart > paragraph.location && !isWhitespaceOrNewline(string.at(wordStart - 1).unicode()))
                --wordStart;
            qsizetype wordEnd = run.max();
            while (wordEnd < paragraph.max() && !isWhitespaceOrNewline(string.at(wordEnd).unicode()))
                ++wordEnd;
            const QStringView word = QStringView(string).mid(wordStart, wordEnd - wordStart);
            // Block tags written against the word are not part of it: for "word" inside a pair of
            // p tags, 3 characters are dropped in front and 4 behind, leaving 4. Heading tags are
            // recognised for levels 1 to 6.
            qsizetype dropFront = 0;
            qsizetype dropBack = 0;
            if (word.startsWith(u"<p>"))
                dropFront = 3;
            if (word.startsWith(u"<li>"))
                dropFront = 4;
            if (word.size() >= 4 && word.startsWith(u"<h") && word.at(2) >= u'1' && word.at(2) <= u'6'
                && word.at(3) == u'>')
                dropFront = 4;
            if (word.endsWith(u"</p>"))
                dropBack = 4;
            if (word.endsWith(u"</li>"))
                dropBack = 5;
            if (word.size() >= 5 && word.at(word.size() - 5) == u'<' && word.mid(word.size() - 4, 2) == u"/h"
                && word.at(word.size() - 2) >= u'1' && word.at(word.size() - 2) <= u'6' && word.endsWith(u'>'))
                dropBack = 5;
            Range wordRange(wordStart + dropFront, std::max<qsizetype>(0, word.size() - dropFront - dropBack));
            wordRange = mmdRangeTrimmedForRawMarkupAttributes_fromRange(text, rawMarkup, wordRange);
            if (wordRange.length == 0)
                continue;
            const MMDFormattingMeasure measure
                = getMMDRangeContainsBold_italics_isAllBold_isAllItalics_boldLength_italicsLength_formattedRangesAreDiscrete_inRange(
                    text, wordRange);
            // Skips words that are bold italic throughout, which the second pass marks with "***",
            // and words where the trimming left one kind of emphasis or none.
            if (!measure.containsBold || !measure.containsItalics || (measure.isAllBold && measure.isAllItalics))
                continue;
            const qsizetype half = wordRange.length / 2;
            // A tie goes to bold.
            const bool boldDominant = measure.boldLength >= measure.italicLength;
            const qsizetype dominantLength = boldDominant ? measure.boldLength : measure.italicLength;
            // If the dominant emphasis covers at least half the word, it leaves the fonts and
            // becomes an attribute on the whole word, so the second pass marks the lesser emphasis
            // and the third the dominant one. Otherwise the lesser one is dropped: with 3 bold
            // italic letters in a plain word of 10, both lengths are 3 and half is 5, so italic
            // goes and "**" is put around the 3 letters.
            if (dominantLength >= half) {
                setFontTraitsRemoved(text, wordRange, boldDominant ? UnboldFontMask : UnitalicFontMask);
                text.addAttribute(JXMMDBoldWordAttributeName, boldDominant ? 1 : 2, wordRange);
            } else {
                setFontTraitsRemoved(text, wordRange, boldDominant ? UnitalicFontMask : UnboldFontMask);
            }
            const QVariant plain = QVariant::fromValue(twelvePointUserFont());
            // Plain whitespace at both ends keeps the second pass from finding one font run that
            // spans this word and its neighbour.
            if (wordStart > paragraph.location)
                text.addAttribute(FontAttributeName, plain, Range(wordStart - 1, 1));
            if (wordEnd < paragraph.max())
                text.addAttribute(FontAttributeName, plain, Range(wordEnd, 1));
        }
    }
    // Runs.
    {
        qsizetype position = paragraph.location;
        while (position < paragraph.max()) {
            Range run;
            const QVariant value
                = text.attribute(FontAttributeName, position, &run, Range(position, paragraph.max() - position));
            position = run.max();
            const unsigned traits = traitsOfFontValue(value);
            if (traits == 0)
                continue;
            const Range trimmed = markdownRangeByTrimmingWhitespaceFromRange(text.string(), run);
            if (trimmed.isNotFound() || trimmed.length == 0)
                continue;
            const QString marker = traits == (BoldFontMask | ItalicFontMask) ? QStringLiteral("***")
                : traits == BoldFontMask                                     ? boldMarker
                                                                             : QStringLiteral("*");
            insertMarkerPair(text, trimmed, marker);
            added += 2 * marker.size();
            paragraph.length += 2 * marker.size();
            // The markers take on the run's font, so the search has to resume behind them or they
            // would be read as formatted text. The paragraph has grown by the same amount, which
            // keeps its last runs within reach.
            position = run.max() + 2 * marker.size();
        }
    }
    // Words.
    const qsizetype wordMarkers
        = wrapAttributeRuns(text, paragraph, JXMMDBoldWordAttributeName, [](const QVariant& value) {
              if (!value.isValid())
                  return std::pair<QString, QString>();
              const QString marker = value.toInt() == 2 ? QStringLiteral("_") : QStringLiteral("__");
              return std::make_pair(marker, marker);
          });
    added += wordMarkers;
    paragraph.length += wordMarkers;
    text.endEditing();
    if (change)
        *change = added;
    return added;
}

// Converts a single paragraph in place. change may be null; otherwise it receives the same count
// that is returned, by which the positions behind the paragraph have moved.
qsizetype
convertRichTextCharacterFormattingToMMDInParagraphRange_useCautiousConversion_rawMarkupAttributes_allowHTMLMarkup_changeInLength(
    MutableAttributedString& text, Range paragraph, bool cautious, const QStringList& rawMarkup, bool allowHTML,
    qsizetype* change)
{
    // The paragraph is converted as a text of its own and put back in one edit.
    MutableAttributedString contents(text.attributedSubstring(paragraph));
    const qsizetype added
        = convertParagraphContents(contents, cautious, rawMarkup, allowHTML, text, paragraph.location);
    // The count alone is not enough: tagging bold or italic runs changes attributes without adding
    // characters, so the contents are compared too.
    if (added != 0 || !(contents == text.attributedSubstring(paragraph)))
        text.replaceCharacters(paragraph, contents);
    if (change)
        *change = added;
    return added;
}

// Leaves text unchanged while the paragraphs are visited, because convertParagraphContents looks
// up link runs in it and the collected ranges refer to its original positions. The replacements
// are then applied together. Paragraphs that come out unchanged cause no edit.
void convertRichTextCharacterFormattingToMarkdownUsingCautiousConversion_rawMarkupAttributes_allowHTMLMarkup(
    MutableAttributedString& text, bool cautious, const QStringList& rawMarkup, bool allowHTML)
{
    if (text.isEmpty())
        return;
    std::vector<JXBatchedTextEdits::Replacement> edits;
    forEachParagraphWithContents(text.string(), [&](const ParagraphBounds& bounds) {
        const Range paragraph(bounds.start, bounds.contentsEnd - bounds.start);
        const AttributedString original = text.attributedSubstring(paragraph);
        MutableAttributedString contents(original);
        const qsizetype added
            = convertParagraphContents(contents, cautious, rawMarkup, allowHTML, text, paragraph.location);
        if (added != 0 || !(contents == original))
            edits.emplace_back(paragraph, contents);
    });
    text.beginEditing();
    JXBatchedTextEdits::replaceRanges(text, edits);
    text.endEditing();
}

// Uses the form that is not cautious, so paragraphs where bold and italic runs touch can go
// through the three-pass conversion.
void convertRichTextCharacterFormattingToMarkdownWithRawMarkupAttributes_allowHTMLMarkup(
    MutableAttributedString& text, const QStringList& rawMarkup, bool allowHTML)
{
    convertRichTextCharacterFormattingToMarkdownUsingCautiousConversion_rawMarkupAttributes_allowHTMLMarkup(
        text, false, rawMarkup, allowHTML);
}

} // namespace JXMutableAttributedStringMultiMarkdown

namespace mmdcharacters {

using namespace JXMutableAttributedStringMultiMarkdown;

// cautious matters in one case only: bold and italic are both present, neither covers the whole
// paragraph, and runs of different kinds touch.
qsizetype convertParagraphContents(MutableAttributedString& contents, bool cautious, const QStringList& rawMarkup,
    bool allowHTML, const AttributedString& whole, qsizetype paragraphStart)
{
    contents.beginEditing();
    qsizetype added = escapeEmphasisCharacters(contents, rawMarkup, allowHTML, whole, paragraphStart);
    // Measured after the escaping, so that the tags and lengths cover the added backslashes too.
    const MMDFormattingMeasure measure
        = getMMDRangeContainsBold_italics_isAllBold_isAllItalics_boldLength_italicsLength_formattedRangesAreDiscrete_inRange(
            contents, Range(0, contents.length()));
    if (measure.containsBold && measure.containsItalics) {
        // Markers around the whole paragraph get a plain font and the paragraph's style but no
        // bold or italic tag, so a following markAttributeRuns does not take them for part of a
        // run. A paragraph without a style gives them a default one.
        Attributes markerAttributes = {{FontAttributeName, QVariant::fromValue(plainMarkerFont())}};
        const QVariant style = contents.attribute(ParagraphStyleAttributeName, 0);
        markerAttributes.insert(
            ParagraphStyleAttributeName, style.isValid() ? style : QVariant::fromValue(ParagraphStyle()));
        auto wrap = [&](const QString& marker) {
            contents.replaceCharacters(Range(contents.length(), 0), AttributedString(marker, markerAttributes));
            contents.replaceCharacters(Range(0, 0), AttributedString(marker, markerAttributes));
            added += 2 * marker.size();
        };
        if (measure.isAllBold && measure.isAllItalics) {
            wrap(QStringLiteral("***"));
        } else if (measure.isAllBold) {
            // Underscores outside and asterisks inside keep nested markers apart: an all-bold "foo
            // bar" with "bar" italic gives "__foo *bar*__".
            wrap(QStringLiteral("__"));
            added += markAttributeRuns(contents, JXMMDItalicAttributeName, QStringLiteral("*"));
        } else if (measure.isAllItalics) {
            wrap(QStringLiteral("_"));
            added += markAttributeRuns(contents, JXMMDBoldAttributeName, boldMarker);
        } else if (measure.formattedRangesAreDiscrete) {
            // Different kinds do not touch here, so bold and italic can be marked in two separate
            // passes. A run that is both is visited by each and gets both markers.
            added += markAttributeRuns(contents, JXMMDBoldAttributeName, boldMarker);
            added += markAttributeRuns(contents, JXMMDItalicAttributeName, QStringLiteral("*"));
        } else if (cautious) {
            // The cautious form writes just the italics and leaves the bold unmarked, which avoids
            // markers of two kinds running into each other.
            added += markAttributeRuns(contents, JXMMDItalicAttributeName, QStringLiteral("*"));
        } else {
            added += chattyConvertBoldAndItalicsToMMDInParagraphRange_rawMarkupAttributes_changeInLength(
                contents, Range(0, contents.length()), rawMarkup, nullptr);
        }
    } else if (measure.containsBold) {
        added += markAttributeRuns(contents, JXMMDBoldAttributeName, boldMarker);
    } else if (measure.containsItalics) {
        added += markAttributeRuns(contents, JXMMDItalicAttributeName, QStringLiteral("*"));
    }
    // Comes last, so raised and lowered runs are read with the emphasis markers already in the
    // text.
    added += convertSuperscripts(contents, allowHTML);
    contents.endEditing();
    return added;
}

} // namespace mmdcharacters
