// Word and character counts of a compile and the count placeholders ("<$wc>", "<$cc500>" ...).
#include "PLMCompileCounts.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompilePlaceholderText.h"
#include "app/compile/PLMCompilePlaceholders.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMProjectTargetValuesPort.h"
#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXWordCounting.h"
#include "platform/text/AttributeNames.h"

#include <QTextBoundaryFinder>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace plmcompilecounts {

// Deletes every stretch over which the attribute is set (true, or any non-zero value).
void deleteRunsWithAttribute(MutableAttributedString& text, const QString& name)
{
    // The ranges are gathered first and deleted afterwards, because deleting inside the
    // enumeration would change the text while it is being walked.
    QList<Range> runs;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
        if (value.isValid() && value.toLongLong() != 0)
            runs.append(range);
    });
    // Deletion runs from the last range to the first so that the remaining ranges stay valid. With
    // runs at 0-5 and 10-12, deleting 0-5 first would shift the second run to 5-7.
    for (auto it = runs.crbegin(); it != runs.crend(); ++it)
        text.deleteCharacters(*it);
}

// Walks the Unicode sentence boundaries and counts the stretches between them. The finder returns
// -1 when no boundary is left, which ends the loop, so empty text gives 0.
qsizetype sentenceCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    qsizetype count = 0;
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end >= 0; end = finder.toNextBoundary()) {
        // A stretch of nothing but whitespace, such as an empty line between paragraphs, is passed
        // over but still moves the start on.
        if (!QStringView(text).mid(start, end - start).trimmed().isEmpty())
            ++count;
        start = end;
    }
    return count;
}

// One count placeholder: words picks the word total over the character total, and unit is the
// rounding step, where 0 asks for the exact count.
struct CountTag {
    const char* tag;
    bool words;
    quint64 unit;
};

// Each tag includes its closing bracket, so "<$wc>" cannot match the beginning of "<$wc50>" and
// the order of the rows does not matter.
const CountTag countTags[] = {
    {"<$wc>", true, 0},
    {"<$wc50>", true, 50},
    {"<$wc100>", true, 100},
    {"<$wc500>", true, 500},
    {"<$wc1000>", true, 1000},
    {"<$cc>", false, 0},
    {"<$cc50>", false, 50},
    {"<$cc100>", false, 100},
    {"<$cc500>", false, 500},
    {"<$cc1000>", false, 1000},
};

// A template so that attributed text and plain strings go through the same replacements, with
// stringOf and replaceUnescaped covering the difference between them.
template <typename Text>
void fillCountTags(const PLMCompilePlaceholders& placeholders, const PLMProjectPort* document, Text& text,
    quint64 words, quint64 characters)
{
    using PLMCompilePlaceholderText::replaceUnescaped;
    using PLMCompilePlaceholderText::stringOf;
    // Text without any tag opening leaves here, before any number is formatted or target looked
    // up.
    if (PLMCompilePlaceholderText::nextTagOpening(stringOf(text), 0) < 0)
        return;
    for (const CountTag& row : countTags) {
        const quint64 count = row.words ? words : characters;
        // With 1234 words, "<$wc>" gets 1234, "<$wc50>" gets 1250 and "<$wc500>" gets 1000.
        const quint64 value = row.unit ? PLMCompileCounts::roundedCount_toUnit(count, row.unit) : count;
        replaceUnescaped(text, QString::fromLatin1(row.tag), placeholders.formattedCount(qint64(value)),
            platform::CaseInsensitiveSearch, false);
    }
    // Without a document the target is given as 0, so the placeholder is still replaced and does
    // not stay in the output.
    replaceUnescaped(text, QStringLiteral("<$draftTarget>"),
        placeholders.formattedCount(document ? PLMProjectTargetValuesPort::of(document)->draftTarget() : 0),
        platform::CaseInsensitiveSearch, false);
    replaceUnescaped(text, QStringLiteral("<$sessionTarget>"),
        placeholders.formattedCount(document ? PLMProjectTargetValuesPort::of(document)->sessionTarget() : 0),
        platform::CaseInsensitiveSearch, false);
}

} // namespace plmcompilecounts

// The totals start from the values passed in, not from zero, and each counted piece is added to
// them.
PLMCompileCounts::PLMCompileCounts(
    Totals totals, Settings settings, const PLMCompilePlaceholders& placeholders, Hooks hooks)
    : compiledWordCount(totals.words)
    , compiledCharacterCount(totals.characters)
    , compiledCharacterCountExcludingSpaces(totals.charactersExcludingSpaces)
    , compiledParagraphCount(totals.paragraphs)
    , compiledSentenceCount(totals.sentences)
    , m_formatCompileOptions(settings.formatCompileOptions)
    , m_projectCompileOptions(settings.projectCompileOptions)
    , m_compileForStatisticsOnly(settings.compileForStatisticsOnly)
    , m_placeholders(placeholders)
    , m_hooks(std::move(hooks))
{
}

// Starts a new generation of cached word counts and keeps just the one before it. A piece that is
// not met again during a compile is therefore forgotten at the next call. The totals are left
// alone.
void PLMCompileCounts::beginCounting()
{
    m_previousPieceWordCounts = std::move(m_pieceWordCounts);
    m_pieceWordCounts.clear();
}

// For a unit of 500, 249 stays 249, 250 becomes 500, 750 becomes 500 and 751 becomes 1000.
quint64 PLMCompileCounts::roundedCount_toUnit(quint64 count, quint64 unit)
{
    // A unit of 0 must leave here, as the remainder below would otherwise divide by zero.
    if (unit == 0)
        return count;
    // Less than half a unit stays as it is, and exactly half a unit counts as one unit rather than none.
    // Above that a remainder of up to half a unit rounds down (750 to the nearest 500 gives 500).
    if (2 * count < unit)
        return count;
    if (2 * count == unit)
        return unit;
    const quint64 remainder = count % unit;
    return 2 * remainder <= unit ? count - remainder : count - remainder + unit;
}

// Takes the cheapest source that fits. The storage's own count is used only when its text equals
// the counted characters, so nothing was stripped or added, and when it treats hyphenated words as
// the fresh count does. Negative counts become 0 before the unsigned conversion. The cache key is
// the length and two differently seeded hashes, which spares the cache a copy of the text.
quint64 PLMCompileCounts::wordCountOfCountedCharacters(const QString& counted, const JXTextStorage* source)
{
    // The project keeps the word count of every open text as it is edited.
    if (source && !source->countsHyphenatedWordsSeparately() && counted == source->string())
        return quint64(std::max<qint64>(0, source->wordCount()));
    // Otherwise a count of the same characters in this compile or the last one, or a new count.
    const PieceCountKey key {
        counted.size(), qHash(counted, size_t(0x9e3779b97f4a7c15ULL)), qHash(counted, size_t(0x2545f4914f6cdd1dULL))};
    if (const auto it = m_pieceWordCounts.constFind(key); it != m_pieceWordCounts.cend())
        return it.value();
    quint64 words = 0;
    if (const auto it = m_previousPieceWordCounts.constFind(key); it != m_previousPieceWordCounts.cend())
        words = it.value();
    else
        words
            = quint64(std::max<qint64>(0, JXWordCounting::wordCountForRange(counted, Range(0, counted.size()), false)));
    // A count found in the previous generation is stored again in the current one, otherwise the
    // next beginCounting would drop it.
    m_pieceWordCounts.insert(key, words);
    return words;
}

void PLMCompileCounts::updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(
    const AttributedString& text, bool checkExclusions)
{
    countCompiledPiece(text, checkExclusions, nullptr);
}

// Front and back matter runs are not removed on this path; shouldIncludeBinderDocumentInStatistics
// answers that question for a whole item.
void PLMCompileCounts::updateCompiledWordAndCharacterCountsWithText_sourceStorage(
    const AttributedString& text, const JXTextStorage* source)
{
    countCompiledPiece(text, false, source);
}

// Reduces a working copy to the characters that count, then adds its figures to the running
// totals. Passing the same text twice counts it twice.
void PLMCompileCounts::countCompiledPiece(
    const AttributedString& text, bool checkExclusions, const JXTextStorage* source)
{
    using namespace plmcompilecounts;
    const QVariantMap& format = m_formatCompileOptions;
    const bool annotations = format.value(PLMCompileFormatIncludeAnnotationsInStatistics).toBool();
    const bool footnotes = format.value(PLMCompileFormatIncludeFootnotesInStatistics).toBool();
    MutableAttributedString working
        = JXAttributedStringAdditions::attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(
            text, !annotations, !footnotes, false);
    // Excluded matter is removed before margin notes become inline text, so that notes attached to
    // it are not brought into the count.
    if (checkExclusions) {
        if (format.value(PLMCompileFormatStatisticsExcludeFrontMatter).toBool())
            deleteRunsWithAttribute(working, PLMCompiledTextIsFrontMatterAttributeName);
        if (format.value(PLMCompileFormatStatisticsExcludeBackMatter).toBool())
            deleteRunsWithAttribute(working, PLMCompiledTextIsBackMatterAttributeName);
    }
    // The counts below read only the characters of the working copy, so margin footnotes have to
    // become part of them to be counted.
    if (footnotes)
        JXMutableAttributedStringPlumener::convertMarginFootnotesToInlineFootnotesWithMarker(working, QString());
    if (annotations) {
        // A single linked comment value anywhere in the piece is enough to skip the conversion for
        // all of it, so the search stops at the first.
        bool hasInlineCommentText = false;
        working.enumerateAttribute(JXLinkedCommentAttributeName, Range(0, working.length()), {},
            [&](const QVariant& value, Range, bool& stop) {
                if (value.isValid()) {
                    hasInlineCommentText = true;
                    stop = true;
                }
            });
        if (!hasInlineCommentText)
            JXMutableAttributedStringPlumener::convertMarginCommentsToInlineAnnotations(working);
    }
    // Runs after the note conversions, so struck-through text they bring in is dropped as well. A
    // strikethrough style of 0 means not struck and is kept.
    if (m_projectCompileOptions.value(PLMCompileProjectDeleteStruckThroughText).toBool())
        deleteRunsWithAttribute(working, platform::StrikethroughStyleAttributeName);

    compiledWordCount += wordCountOfCountedCharacters(working.string(), source);
    compiledCharacterCount += quint64(working.length());
    // This total grows only in a statistics compile or when the format excludes whitespace, the
    // same option under which the placeholder methods read it.
    if (m_compileForStatisticsOnly || format.value(PLMCompileFormatStatisticsCharacterCountExcludesWhitespace).toBool())
        compiledCharacterCountExcludingSpaces += quint64(JXStringUtilities::lengthWithoutWhitespace(working.string()));
    // In an ordinary compile the paragraph and sentence totals are not added to here.
    if (m_compileForStatisticsOnly) {
        compiledParagraphCount += quint64(JXStringAdditions::paragraphCount(working.string()));
        compiledSentenceCount += quint64(sentenceCount(working.string()));
    }
}

// The hooks are asked about an item only when the matching exclusion is switched on; with both
// off, every item counts.
bool PLMCompileCounts::shouldIncludeBinderDocumentInStatistics(const ItemPointer& item)
{
    const QVariantMap& format = m_formatCompileOptions;
    if (format.value(PLMCompileFormatStatisticsExcludeFrontMatter).toBool() && m_hooks.isPartOfFrontMatter(item))
        return false;
    if (format.value(PLMCompileFormatStatisticsExcludeBackMatter).toBool() && m_hooks.isPartOfBackMatter(item))
        return false;
    return true;
}

MutableAttributedString PLMCompileCounts::attributedStringWithWordAndCharacterCountsFromAttributedString(
    const AttributedString& text)
{
    // When all text is to count, the totals gathered piece by piece are discarded and taken again
    // from the whole text. They must be zeroed first because counting adds to them. Exclusions now
    // rely on the front and back matter attributes. Counting happens before the placeholders are
    // filled, so the inserted numbers do not affect it.
    if (m_formatCompileOptions.value(PLMCompileFormatStatisticsCountAllText).toBool()) {
        compiledWordCount = 0;
        compiledCharacterCount = 0;
        compiledCharacterCountExcludingSpaces = 0;
        compiledParagraphCount = 0;
        compiledSentenceCount = 0;
        updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(text, true);
    }
    const bool excludesWhitespace
        = m_formatCompileOptions.value(PLMCompileFormatStatisticsCharacterCountExcludesWhitespace).toBool();
    return attributedStringWithWordCount_characterCount_fromAttributedString(
        compiledWordCount, excludesWhitespace ? compiledCharacterCountExcludingSpaces : compiledCharacterCount, text);
}

// Fills the placeholders in a copy from the numbers given, without reading or changing the totals.
MutableAttributedString PLMCompileCounts::attributedStringWithWordCount_characterCount_fromAttributedString(
    quint64 words, quint64 characters, const AttributedString& text) const
{
    MutableAttributedString copy(text);
    copy.beginEditing();
    plmcompilecounts::fillCountTags(m_placeholders, m_hooks.document(), copy, words, characters);
    copy.endEditing();
    return copy;
}

// Uses the totals as they stand and never recounts, even when the format counts all text. To show
// those whole-text figures it has to be called after
// attributedStringWithWordAndCharacterCountsFromAttributedString.
QString PLMCompileCounts::stringWithExistingCompileWordAndCharacterCountsFromString(const QString& string) const
{
    const bool excludesWhitespace
        = m_formatCompileOptions.value(PLMCompileFormatStatisticsCharacterCountExcludesWhitespace).toBool();
    QString copy = string;
    plmcompilecounts::fillCountTags(m_placeholders, m_hooks.document(), copy, compiledWordCount,
        excludesWhitespace ? compiledCharacterCountExcludingSpaces : compiledCharacterCount);
    return copy;
}
