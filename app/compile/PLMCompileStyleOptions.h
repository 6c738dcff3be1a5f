#pragma once

#include "app/PlumenerExport.h"

#include "platform/foundation/Range.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace platform {
class MutableAttributedString;
}

// What compile styles do to the compiled text itself: text in some styles is deleted, runs and paragraphs
// are wrapped in prefix and suffix strings, raw markup is marked for the HTML and e-book writers, italics get
// plain-text markers and first-line indents are removed around styled paragraphs. Holds the style lists of
// the compile that ask for each (none until the styles are prepared).
class PLM_EXPORT PLMCompileStyleOptions {
public:
    // The format options and file type are the engine's, which outlive this object.
    PLMCompileStyleOptions(const QVariantMap& formatCompileOptions, const quint64& compileFileType);

    // The lists the compile styles give as the styles are prepared for a compile (none for an empty list).
    void setStyleIDLists(std::optional<QStringList> deletion, std::optional<QStringList> flattenNextIndent,
        std::optional<QStringList> flattenFirstIndent, std::optional<QStringList> flattenSingleParagraphOnly,
        std::optional<QStringList> rawMarkup, std::optional<QHash<QString, QVariantMap>> prefixSuffixInfo);
    // Releases the deletion, next-indent, raw markup and prefix and suffix lists after a compile.
    void releaseAfterCompile();
    const std::optional<QStringList>& deletionStyleIDs() const { return m_deletionStyleIDs; }
    const std::optional<QStringList>& flattenNextIndentStyleIDs() const { return m_flattenNextIndentStyleIDs; }
    const std::optional<QStringList>& flattenFirstIndentStyleIDs() const { return m_flattenFirstIndentStyleIDs; }
    const std::optional<QStringList>& flattenSingleParaOnlyIDs() const { return m_flattenSingleParaOnlyIDs; }
    const std::optional<QStringList>& rawMarkupStyleIDs() const { return m_rawMarkupStyleIDs; }
    const std::optional<QHash<QString, QVariantMap>>& stylesPrefixSuffixInfo() const
    {
        return m_stylesPrefixSuffixInfo;
    }

    // Deletion, prefixes and suffixes, raw markup and plain-text italics of the compile styles.
    void handleStylesOptionsForText(platform::MutableAttributedString& text);
    void assignRawMarkupToStylesInTextIfNecessary(platform::MutableAttributedString& text) const;
    bool prefixAndSuffixMarkersAreHTML(const QStringList& markers) const;
    static void cleanStylePrefixOrSuffixRange_inText(platform::Range range, platform::MutableAttributedString& text);
    // Wraps italic runs in the plain-text italics markers; answers the number of characters inserted.
    qsizetype encloseItalicsInPlainTextMarkupIfNecessaryForText_range_restrictToParagraphs(
        platform::MutableAttributedString& text, platform::Range range, bool restrictToParagraphs);
    // The first-line indent options of the compile styles over the whole compiled text.
    void applyFlattenNextIndentAfterStyleOptionsToTextIfNecessary(platform::MutableAttributedString& text) const;

private:
    const QVariantMap& m_formatCompileOptions;
    const quint64& m_compileFileType;
    std::optional<QStringList> m_deletionStyleIDs;
    std::optional<QStringList> m_flattenNextIndentStyleIDs;
    std::optional<QStringList> m_flattenFirstIndentStyleIDs;
    std::optional<QStringList> m_flattenSingleParaOnlyIDs;
    std::optional<QStringList> m_rawMarkupStyleIDs;
    std::optional<QHash<QString, QVariantMap>> m_stylesPrefixSuffixInfo;
};
