#pragma once

// The word and character counts of a compile (what each compiled piece adds to them) and the count
// placeholders ("<$wc>", "<$cc500>" ...) filled in from them. It keeps the word counts of the pieces counted
// in this compile and in the one before, so that a piece whose text did not change is not counted again.

#include "app/PlumenerExport.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class JXTextStorage;
class PLMBinderDocument;
class PLMCompilePlaceholders;
class PLMProjectPort;
namespace platform {
class AttributedString;
class MutableAttributedString;
} // namespace platform

// A piece of counted characters, by its length and two hashes (the counts know the pieces of a compile by it).
struct PLMCompilePieceCountKey {
    qsizetype length = 0;
    size_t hash = 0;
    size_t otherHash = 0;
    bool operator==(const PLMCompilePieceCountKey&) const = default;
};
inline size_t qHash(const PLMCompilePieceCountKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.length, key.hash, key.otherHash);
}

class PLM_EXPORT PLMCompileCounts {
public:
    using ItemPointer = std::shared_ptr<PLMBinderDocument>;
    // The totals of the compile the counts are added to (the compile publishes them).
    struct Totals {
        quint64& words;
        quint64& characters;
        quint64& charactersExcludingSpaces;
        quint64& paragraphs;
        quint64& sentences;
    };
    // The compile's options and mode, as they are at each count.
    struct Settings {
        const QVariantMap& formatCompileOptions;
        const QVariantMap& projectCompileOptions;
        const bool& compileForStatisticsOnly;
    };
    // What the counts ask of the compile they work for.
    struct Hooks {
        std::function<bool(const ItemPointer& item)> isPartOfFrontMatter;
        std::function<bool(const ItemPointer& item)> isPartOfBackMatter;
        // The project; none without one.
        std::function<const PLMProjectPort*()> document;
    };
    // The placeholders write the counts into text as the compile writes numbers; they outlive this object.
    PLMCompileCounts(Totals totals, Settings settings, const PLMCompilePlaceholders& placeholders, Hooks hooks);

    // A compile starts: the pieces counted in the one before stay known for this one.
    void beginCounting();
    void updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(
        const platform::AttributedString& text, bool checkExclusions);
    void updateCompiledWordAndCharacterCountsWithText_sourceStorage(
        const platform::AttributedString& text, const JXTextStorage* source);
    bool shouldIncludeBinderDocumentInStatistics(const ItemPointer& item);
    platform::MutableAttributedString attributedStringWithWordAndCharacterCountsFromAttributedString(
        const platform::AttributedString& text);
    platform::MutableAttributedString attributedStringWithWordCount_characterCount_fromAttributedString(
        quint64 words, quint64 characters, const platform::AttributedString& text) const;
    QString stringWithExistingCompileWordAndCharacterCountsFromString(const QString& string) const;
    // A count rounded to the unit; exactly half a unit and more rounds up to one unit.
    static quint64 roundedCount_toUnit(quint64 count, quint64 unit);

private:
    using PieceCountKey = PLMCompilePieceCountKey;
    quint64 wordCountOfCountedCharacters(const QString& counted, const JXTextStorage* source);
    void countCompiledPiece(const platform::AttributedString& text, bool checkExclusions, const JXTextStorage* source);

    quint64& compiledWordCount;
    quint64& compiledCharacterCount;
    quint64& compiledCharacterCountExcludingSpaces;
    quint64& compiledParagraphCount;
    quint64& compiledSentenceCount;
    const QVariantMap& m_formatCompileOptions;
    const QVariantMap& m_projectCompileOptions;
    const bool& m_compileForStatisticsOnly;
    const PLMCompilePlaceholders& m_placeholders;
    Hooks m_hooks;
    QHash<PieceCountKey, quint64> m_pieceWordCounts;
    QHash<PieceCountKey, quint64> m_previousPieceWordCounts;
};
