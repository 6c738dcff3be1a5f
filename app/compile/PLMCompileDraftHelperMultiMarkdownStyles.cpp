// The styles a format names as block quote, code block, caption and code span become MultiMarkdown block
// and span marks, which the MultiMarkdown and HTML writers turn into their own markup.
#include "app/compile/PLMCompileDraftHelper.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// An image paragraph (one attachment character) or a table paragraph.
bool paragraphHoldsImageOrTable(const AttributedString& text, const platform::ParagraphBounds& bounds)
{
    // A blank paragraph has no contents to inspect, so it counts as neither image nor table and
    // hides one that lies beyond it.
    const qsizetype length = bounds.contentsEnd - bounds.start;
    if (length <= 0)
        return false;
    // An attachment counts only when it is the sole character. An image with words beside it goes
    // on to the table test instead.
    if (length == 1 && text.attribute(platform::AttachmentAttributeName, bounds.start).isValid())
        return true;
    const QVariant style = text.attribute(platform::ParagraphStyleAttributeName, bounds.start);
    return style.canConvert<platform::ParagraphStyle>()
        && !style.value<platform::ParagraphStyle>().textBlocks().isEmpty();
}

QString styleID(const QVariantMap& format, const QString& key)
{
    return format.value(key).toString();
}

} // namespace

// Only the paragraph directly above the start of the range is examined. An empty range, a start at
// or past the end of the text, and the first paragraph all give false.
bool PLMCompileDraftHelper::hasImageOrTableAboveParagraphInText_paragraphRange(
    const AttributedString& text, Range range)
{
    if (range.length == 0 || range.location >= text.length())
        return false;
    const platform::ParagraphBounds first = platform::paragraphBounds(text.string(), Range(range.location, 0));
    if (first.start == 0)
        return false;
    // The character before the paragraph's start belongs to the previous paragraph, so asking for
    // its bounds yields that paragraph. The check for start 0 above keeps this index from becoming
    // -1.
    return paragraphHoldsImageOrTable(text, platform::paragraphBounds(text.string(), Range(first.start - 1, 0)));
}

bool PLMCompileDraftHelper::hasImageOrTableBelowParagraphInText_paragraphRange(
    const AttributedString& text, Range range)
{
    if (range.length == 0 || range.max() > text.length())
        return false;
    // The end of a range is exclusive, so the last character is at max() - 1. For a range covering
    // 10 to 19, max() is 20, which may already belong to the next paragraph.
    const platform::ParagraphBounds last = platform::paragraphBounds(text.string(), Range(range.max() - 1, 0));
    if (last.end >= text.length())
        return false;
    return paragraphHoldsImageOrTable(text, platform::paragraphBounds(text.string(), Range(last.end, 0)));
}

void PLMCompileDraftHelper::replaceStylesWithMultiMarkdownBlockAndSpanStylesIfNecessary(MutableAttributedString& text)
{
    if (!isMultiMarkdownFormat(m_compileFileType) && !isHTML5EBookFormat(m_compileFileType))
        return;
    const QVariantMap& format = m_formatCompileOptions;
    QString quote = styleID(format, PLMCompileFormatMMDBlockQuoteStyleID);
    QString code = styleID(format, PLMCompileFormatMMDCodeBlockStyleID);
    QString caption = styleID(format, PLMCompileFormatMMDCaptionStyleID);
    QString span = styleID(format, PLMCompileFormatMMDCodeSpanStyleID);
    // A style can fill one block role, with quote ahead of code and code ahead of caption. Cleared
    // identifiers are skipped from here on.
    if (code == quote)
        code.clear();
    if (caption == quote || caption == code)
        caption.clear();
    if (quote.isEmpty() && code.isEmpty() && caption.isEmpty() && span.isEmpty())
        return;
    // Identifiers found in the map are swapped for their project counterparts before being
    // compared with the text; others stay as they are. If two become equal here, the order of the
    // tests below decides.
    const QHash<QString, QString>& map = compileToProjectStylesIDMap();
    for (QString* id : {&quote, &code, &caption, &span}) {
        if (!id->isEmpty() && map.contains(*id))
            *id = map.value(*id);
    }

    text.beginEditing();
    const Range all(0, text.length());
    if (!quote.isEmpty() || !code.isEmpty() || !caption.isEmpty()) {
        // Ranges are gathered first and changed afterwards, because the change removes the very
        // attribute being enumerated. Attribute edits do not alter the text length, so the stored
        // ranges stay valid.
        QList<QPair<Range, int>> blocks;
        text.enumerateAttribute(
            JXParagraphStyleIDAttributeName, all, {}, [&](const QVariant& value, Range range, bool&) {
                const QString id = value.toString();
                if (id.isEmpty())
                    return;
                // Block marks are 1 for quote, 2 for caption and 3 for code; 0 means leave the run
                // alone. A caption style with no image or table next to it stays 0 and keeps its
                // style identifier.
                int kind = 0;
                if (id == quote)
                    kind = 1;
                else if (id == code)
                    kind = 3;
                else if (id == caption
                    && (hasImageOrTableAboveParagraphInText_paragraphRange(text, range)
                        || hasImageOrTableBelowParagraphInText_paragraphRange(text, range)))
                    kind = 2;
                if (kind)
                    blocks.append({range, kind});
            });
        for (const auto& [range, kind] : std::as_const(blocks)) {
            text.addAttribute(JXMultiMarkdownBlockStyleAttributeName, kind, range);
            text.removeAttribute(JXParagraphStyleIDAttributeName, range);
        }
    }
    if (!span.isEmpty()) {
        QList<Range> spans;
        text.enumerateAttribute(
            JXCharacterStyleIDAttributeName, all, {}, [&](const QVariant& value, Range range, bool&) {
                if (value.toString() == span)
                    spans.append(range);
            });
        for (const Range& range : std::as_const(spans)) {
            text.addAttribute(JXMultiMarkdownSpanStyleAttributeName, 1, range);
            // Along with the style identifier, the colours and small caps go too, so the code span
            // mark is not accompanied by that formatting.
            for (const QString& name : {JXCharacterStyleIDAttributeName, platform::ForegroundColorAttributeName,
                     platform::BackgroundColorAttributeName, PLMCompileSmallCapsAttributeName})
                text.removeAttribute(name, range);
        }
    }
    text.endEditing();
}
