/*
 * Turns attributed text into markup for copying: HTML from the platform's writer, simpler HTML
 * built here with p or br elements, and BBCode. The HTML forms first thin out empty paragraphs on
 * a copy, while BBCode starts from the text as it is. The simpler forms go through the text
 * paragraph by paragraph and, within each, run by run, opening and closing elements where the
 * formatting changes. In the HTML forms, text marked with the preserve-formatting attribute is
 * passed on unescaped. BBCode is inserted into a copy of the text itself, so its positions have to
 * be kept up to date.
 */
#include "framework/conversion/JXAttributedStringHTMLCopy.h"
#include "framework/conversion/JXStringHTML.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/HtmlWriter.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <cmath>
#include <vector>

namespace JXAttributedStringHTMLCopy {

namespace htmlcopy {

// The content runs from start to contentEnd and the terminator from there to end; the last two are
// equal if there is no terminator. "ab\r\ncd" gives 0, 2, 4 and then 4, 6, 6.
struct ParagraphRange {
    qsizetype start = 0;
    qsizetype contentEnd = 0;
    qsizetype end = 0; // after the terminator
};

// The paragraph that starts at position.
ParagraphRange paragraphAt(const QString& string, qsizetype position)
{
    // A line separator (U+2028) does not end the scan, so it stays inside the paragraph's content.
    qsizetype scan = position;
    while (scan < string.size() && string.at(scan) != u'\n' && string.at(scan) != u'\r'
        && string.at(scan) != QChar(0x2029))
        ++scan;
    ParagraphRange paragraph {position, scan, scan};
    // A carriage return followed by a line feed is one terminator of two characters; taken singly,
    // the line feed would appear as an extra empty paragraph.
    if (scan < string.size())
        paragraph.end
            = scan + ((string.at(scan) == u'\r' && scan + 1 < string.size() && string.at(scan + 1) == u'\n') ? 2 : 1);
    return paragraph;
}

// The paragraphs of the text; an empty end after the last terminator is none.
std::vector<ParagraphRange> paragraphsOf(const QString& string)
{
    std::vector<ParagraphRange> paragraphs;
    // Each paragraph holds at least one character or terminator, so position moves on every time.
    // "a\n" gives one paragraph, "a\n\n" gives two, the second with empty content.
    for (qsizetype position = 0; position < string.size(); position = paragraphs.back().end)
        paragraphs.push_back(paragraphAt(string, position));
    return paragraphs;
}

// The link of a run that counts for copying as its text; empty when none does: item and comment links and
// file URLs do not, a string counts only when it is a link as a whole.
QString linkForCopying(const QVariant& link)
{
    if (!link.isValid() || JXURLAdditions::isCustomTextLink(link))
        return {};
    if (link.metaType() == QMetaType::fromType<QUrl>()) {
        const QUrl url = link.toUrl();
        return url.isEmpty() || url.isLocalFile() ? QString() : url.toString();
    }
    if (link.metaType() == QMetaType::fromType<QString>()) {
        const QString text = link.toString();
        return JXStringAdditions::isURL(text) ? text : QString();
    }
    return {};
}

// A value of another type counts as no font, just as a missing one does.
std::optional<QFont> fontOf(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::FontAttributeName);
    if (value.metaType() != QMetaType::fromType<QFont>())
        return std::nullopt;
    return value.value<QFont>();
}

// The colour as hexadecimal text, to which the callers add the "#". Empty means that no valid
// colour is set, and then no colour markup is made.
QString colorOf(const platform::Attributes& attributes)
{
    const QColor color = attributes.value(platform::ForegroundColorAttributeName).value<QColor>();
    return color.isValid() ? JXColorHexAdditions::hexRGBString(color) : QString();
}

// A missing style, a value of another type or an index at or behind the end gives a default style,
// so callers can read the alignment and indents without a test.
platform::ParagraphStyle paragraphStyleAt(const AttributedString& text, qsizetype index)
{
    if (index >= text.length())
        return {};
    const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, index);
    return value.metaType() == QMetaType::fromType<platform::ParagraphStyle>() ? value.value<platform::ParagraphStyle>()
                                                                               : platform::ParagraphStyle();
}

} // namespace htmlcopy

// Asks the writer for a fragment without the elements that frame a page, and without font
// elements. HTMLStringForCopying decodes the result as UTF-8, so the encoding set here and that
// call belong together.
QVariantMap HTMLAttributesForCopying()
{
    return {{platform::CharacterEncodingDocumentAttribute, 4}, {platform::PrefixSpacesDocumentAttribute, 2},
        {platform::DocumentTypeDocumentAttribute, platform::HTMLTextDocumentType},
        {platform::ExcludedElementsDocumentAttribute,
            QStringList {QStringLiteral("doctype"), QStringLiteral("xml"), QStringLiteral("html"),
                QStringLiteral("head"), QStringLiteral("body"), QStringLiteral("font")}}};
}

// Removes every second paragraph in a row of empty ones, starting with the first. One empty
// paragraph disappears, two or three leave one, four leave two, so a wider gap stays visible:
// "a\n\nb" becomes "a\nb" and "a\n\n\nb" becomes "a\n\nb".
MutableAttributedString attributedStringWithoutEmptyLines(const AttributedString& text)
{
    MutableAttributedString copy(text);
    copy.beginEditing();
    bool previousRemoved = false;
    qsizetype position = 0;
    while (position < copy.length()) {
        const htmlcopy::ParagraphRange paragraph = htmlcopy::paragraphAt(copy.string(), position);
        const bool empty = paragraph.contentEnd == position;
        const qsizetype next = paragraph.end;
        if (empty && !previousRemoved) {
            // position is not moved, because the next paragraph now begins there. The flag makes
            // that paragraph stay even if it is empty.
            copy.deleteCharacters(platform::Range(position, next - position));
            previousRemoved = true;
            continue;
        }
        previousRemoved = false;
        position = next;
    }
    copy.endEditing();
    return copy;
}

// Lets the platform's writer make the HTML while preserved runs are kept out of its reach: they
// stand as placeholders during the writing and return afterwards. No value means the writer gave
// no data.
std::optional<QString> HTMLStringForCopying(const AttributedString& text)
{
    MutableAttributedString copy = attributedStringWithoutEmptyLines(text);
    copy.beginEditing();
    QList<std::pair<QString, QString>> placeholders;
    qsizetype position = 0;
    while (position < copy.length()) {
        platform::Range run;
        const QVariant preserve = copy.attribute(
            JXPreserveFormattingAttributeName, position, &run, platform::Range(position, copy.length() - position));
        if (!preserve.isValid() || run.length == 0) {
            // Jumps over the whole run without the attribute; the step of at least one character
            // prevents an endless loop on an empty run.
            position = std::max(run.max(), position + 1);
            continue;
        }
        // Numbers start at 1. The closing brace belongs to the search text, so "{R^W1}" is not
        // found inside "{R^W10}".
        const QString placeholder = QStringLiteral("{R^W%1}").arg(placeholders.size() + 1);
        placeholders.append({placeholder, copy.string().mid(run.location, run.length)});
        // The placeholder takes the formatting of the run's first character for the whole run,
        // without the preserve mark itself.
        platform::Attributes attributes = copy.attributesAtIndex(run.location);
        attributes.remove(JXPreserveFormattingAttributeName);
        copy.replaceCharacters(run, AttributedString(placeholder, attributes));
        // The placeholder can be shorter or longer than the run, so the next position is counted
        // from its own length.
        position = run.location + placeholder.size();
    }
    // Links that have a meaning only inside the application are dropped before writing. Only
    // attributes change here, so the enumerated ranges stay right.
    copy.enumerateAttribute(platform::LinkAttributeName, platform::Range(0, copy.length()), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            if (value.isValid() && JXURLAdditions::isCustomTextLink(value))
                copy.removeAttribute(platform::LinkAttributeName, range);
        });
    copy.endEditing();
    const QByteArray data = platform::HtmlWriter::write(copy, HTMLAttributesForCopying());
    if (data.isEmpty())
        return std::nullopt;
    QString html = QString::fromUtf8(data);
    for (const auto& [placeholder, raw] : placeholders) {
        const qsizetype at = html.indexOf(placeholder);
        // The raw text goes in after the writer's escaping, so markup typed in a preserved run
        // reaches the result as markup.
        if (at >= 0)
            html.replace(at, placeholder.size(), raw);
    }
    return html;
}

// Escapes the range piece by piece, leaving out the preserved runs: there an ampersand or a
// bracket is copied as it is.
QString cleanedHTMLSubstringFromRange(const AttributedString& text, Range range)
{
    QString out;
    text.enumerateAttribute(JXPreserveFormattingAttributeName, range, {}, [&](const QVariant& value, Range run, bool&) {
        const QString piece = text.string().mid(run.location, run.length);
        out += value.isValid() ? piece : JXStringHTML::HTMLFriendlyString(piece);
    });
    return out;
}

// Goes through the runs with a record of what is open and writes an element's start or end only on
// a change, so neighbouring runs with equal formatting share one element. Size and colour go into
// a span if includeSpanElements is set; otherwise colour goes into a font element and size is
// ignored, as is baseFontSize.
QString basicHTMLParagraphStringIncludingSpanElements_baseFontSize(
    const AttributedString& paragraph, bool includeSpanElements, double baseFontSize)
{
    QString out;
    bool spanOpen = false;
    // The base size together with an empty colour stands for "no span open", which is why both are
    // set back to these values below.
    double spanSize = baseFontSize;
    QString spanColor;
    QString fontColor;
    bool fontOpen = false;
    bool boldOpen = false;
    bool italicOpen = false;
    QString openLink;
    paragraph.enumerateAttributes(
        Range(0, paragraph.length()), {}, [&](const platform::Attributes& attributes, Range run, bool&) {
            const std::optional<QFont> font = htmlcopy::fontOf(attributes);
            const QString color = htmlcopy::colorOf(attributes);
            if (includeSpanElements) {
                // A run without a font counts as having the base size.
                const double size = font ? font->pointSizeF() : baseFontSize;
                // One span carries size and colour together, so a change in either closes it and
                // starts another, unless the new run has the base size and no colour.
                if (size != spanSize || color != spanColor) {
                    if (spanOpen)
                        out += QStringLiteral("</span>");
                    if (size == baseFontSize && color.isEmpty()) {
                        spanOpen = false;
                        spanSize = baseFontSize;
                        spanColor.clear();
                    } else {
                        out += QStringLiteral("<span style=\"");
                        if (size != baseFontSize) {
                            // Sizes are relative to the base: 18 over a base of 12 gives 150%, 9
                            // gives 75%. A base of 0 gives 100% and avoids the division.
                            const long percent = baseFontSize != 0 ? std::lround(size / baseFontSize * 100) : 100;
                            out += QStringLiteral("font-size: %1%").arg(percent);
                            if (!color.isEmpty())
                                out += QStringLiteral("; ");
                        }
                        if (!color.isEmpty())
                            out += QStringLiteral("color: #%1").arg(color);
                        out += QStringLiteral("\">");
                        spanOpen = true;
                        spanSize = size;
                        spanColor = color;
                    }
                }
            } else if (!color.isEmpty()) {
                if (!fontOpen || color != fontColor) {
                    if (fontOpen)
                        out += QStringLiteral("</font>");
                    out += QStringLiteral("<font color=\"#%1\">").arg(color);
                    fontOpen = true;
                    fontColor = color;
                }
            } else if (fontOpen) {
                out += QStringLiteral("</font>");
                fontOpen = false;
                fontColor.clear();
            }
            // Without a font there are no traits, so bold and italic are closed if they were open.
            const platform::FontTraitMask traits = font ? platform::FontManager::traits(*font) : 0;
            if (traits & platform::BoldFontMask) {
                if (!boldOpen)
                    out += QStringLiteral("<strong>");
                boldOpen = true;
            } else if (boldOpen) {
                out += QStringLiteral("</strong>");
                boldOpen = false;
            }
            if (traits & platform::ItalicFontMask) {
                if (!italicOpen)
                    out += QStringLiteral("<em>");
                italicOpen = true;
            } else if (italicOpen) {
                out += QStringLiteral("</em>");
                italicOpen = false;
            }
            const QString link = htmlcopy::linkForCopying(attributes.value(platform::LinkAttributeName));
            if (!link.isEmpty()) {
                // Runs that differ in formatting but have the same link stay within one anchor.
                if (link != openLink) {
                    if (!openLink.isEmpty())
                        out += QStringLiteral("</a>");
                    out += QStringLiteral("<a href=\"%1\">").arg(link);
                    openLink = link;
                }
            } else if (!openLink.isEmpty()) {
                out += QStringLiteral("</a>");
                openLink.clear();
            }
            // The run's text follows once all elements are adjusted to its attributes.
            out += cleanedHTMLSubstringFromRange(paragraph, run);
        });
    // Whatever the last run left open is closed, so formatting does not reach into the next
    // paragraph.
    if (boldOpen)
        out += QStringLiteral("</strong>");
    if (italicOpen)
        out += QStringLiteral("</em>");
    if (!openLink.isEmpty())
        out += QStringLiteral("</a>");
    if (includeSpanElements && spanOpen)
        out += QStringLiteral("</span>");
    if (!includeSpanElements && fontOpen)
        out += QStringLiteral("</font>");
    return out;
}

// One p element for each paragraph, with size and colour in spans. The text is cleaned first, so
// single empty paragraphs are gone.
QString basicHTMLStringUsingPForCopying(const AttributedString& text)
{
    if (text.isEmpty())
        return {};
    const MutableAttributedString cleaned = attributedStringWithoutEmptyLines(text);
    // The commonest size of the whole text serves as base for all paragraphs, so body text needs
    // no size and just the deviations are written.
    const double base = JXAttributedStringAttributeUtilities::mostCommonFontSize(cleaned);
    QString out;
    for (const htmlcopy::ParagraphRange& paragraph : htmlcopy::paragraphsOf(cleaned.string())) {
        if (!out.isEmpty())
            out += u'\n';
        // An empty paragraph kept by the cleaning needs a br, since browsers show a p element
        // without content with no height.
        if (paragraph.contentEnd == paragraph.start) {
            out += QStringLiteral("<p><br></p>");
            continue;
        }
        // The style at the first character decides for the whole paragraph. Left and natural
        // alignment fall to the default and get no style.
        switch (htmlcopy::paragraphStyleAt(cleaned, paragraph.start).alignment()) {
        case platform::TextAlignment::Right:
            out += QStringLiteral("<p style=\"text-align: right\">");
            break;
        case platform::TextAlignment::Center:
            out += QStringLiteral("<p style=\"text-align: center\">");
            break;
        case platform::TextAlignment::Justified:
            out += QStringLiteral("<p style=\"text-align: justify\">");
            break;
        default:
            out += QStringLiteral("<p>");
            break;
        }
        // The terminator is cut off; the p element already ends the paragraph.
        out += basicHTMLParagraphStringIncludingSpanElements_baseFontSize(
            cleaned.attributedSubstring(Range(paragraph.start, paragraph.contentEnd - paragraph.start)), true, base);
        out += QStringLiteral("</p>");
    }
    return out;
}

// The plainer form with line breaks. Of the alignments only centring is expressed, and colour uses
// font elements because spans are turned off; the 0 passed as base size is therefore not used.
QString basicHTMLStringUsingBrForCopying(const AttributedString& text)
{
    if (text.isEmpty())
        return {};
    const MutableAttributedString cleaned = attributedStringWithoutEmptyLines(text);
    QString out;
    for (const htmlcopy::ParagraphRange& paragraph : htmlcopy::paragraphsOf(cleaned.string())) {
        if (!out.isEmpty())
            out += u'\n';
        if (paragraph.contentEnd > paragraph.start) {
            const bool centred
                = htmlcopy::paragraphStyleAt(cleaned, paragraph.start).alignment() == platform::TextAlignment::Center;
            if (centred)
                out += QStringLiteral("<center>");
            out += basicHTMLParagraphStringIncludingSpanElements_baseFontSize(
                cleaned.attributedSubstring(Range(paragraph.start, paragraph.contentEnd - paragraph.start)), false, 0);
            if (centred)
                out += QStringLiteral("</center>");
        }
        // The break follows the terminator, so a last paragraph without one gets none. For "a\nb"
        // the output is a, a line feed, br, a line feed and b.
        if (paragraph.end > paragraph.contentEnd)
            out += QStringLiteral("\n<br>");
    }
    return out;
}

// Works in two passes on one copy: the first puts inline tags around formatted runs and records
// which paragraphs are code or quotes, the second wraps these blocks. Links and colours use the
// same helpers as the HTML forms.
QString BBCodeStringForCopying(const AttributedString& text)
{
    MutableAttributedString copy(text);
    copy.beginEditing();
    enum class Block { None, Code, Quote };
    struct BlockRange {
        Block kind;
        Range range;
    };
    // Positions refer to the copy with its inline tags. Later insertions happen behind the
    // recorded blocks, so the ranges stay right during the first pass.
    std::vector<BlockRange> blocks;
    qsizetype position = 0;
    while (position < copy.length()) {
        htmlcopy::ParagraphRange paragraph = htmlcopy::paragraphAt(copy.string(), position);
        // Empty paragraphs join no block, so two code paragraphs with an empty one between them
        // become two blocks.
        if (paragraph.contentEnd == paragraph.start) {
            position = paragraph.end;
            continue;
        }
        qsizetype scan = paragraph.start;
        qsizetype contentEnd = paragraph.contentEnd;
        while (scan < contentEnd) {
            const Range emphasis
                = JXStringAdditions::markupEmphasisRangeForRange(copy.string(), Range(scan, contentEnd - scan));
            if (emphasis.isNotFound() || emphasis.length == 0)
                break;
            Range run;
            // run is the stretch of equal attributes around the emphasis, limited to what is left
            // of the paragraph.
            const platform::Attributes attributes
                = copy.attributesAtIndex(emphasis.location, &run, Range(scan, contentEnd - scan));
            QString opening;
            QString closing;
            const std::optional<QFont> font = htmlcopy::fontOf(attributes);
            const platform::FontTraitMask traits = font ? platform::FontManager::traits(*font) : 0;
            const bool bold = traits & platform::BoldFontMask;
            const bool italic = traits & platform::ItalicFontMask;
            // Closing tags are put in front of the earlier ones, so they end in reverse order:
            // bold and underlined gives "[b][u]" before and "[/u][/b]" after.
            const auto add = [&](const QString& open, const QString& close) {
                opening += open;
                closing.prepend(close);
            };
            if (bold && italic)
                add(QStringLiteral("[b][i]"), QStringLiteral("[/i][/b]"));
            else if (bold)
                add(QStringLiteral("[b]"), QStringLiteral("[/b]"));
            else if (italic)
                add(QStringLiteral("[i]"), QStringLiteral("[/i]"));
            if (attributes.value(platform::UnderlineStyleAttributeName).toInt() != 0)
                add(QStringLiteral("[u]"), QStringLiteral("[/u]"));
            if (attributes.value(platform::StrikethroughStyleAttributeName).toInt() != 0)
                add(QStringLiteral("[s]"), QStringLiteral("[/s]"));
            if (const QString color = htmlcopy::colorOf(attributes); !color.isEmpty())
                add(QStringLiteral("[color=#%1]").arg(color), QStringLiteral("[/color]"));
            if (const QString link = htmlcopy::linkForCopying(attributes.value(platform::LinkAttributeName));
                !link.isEmpty())
                add(QStringLiteral("[url=%1]").arg(link), QStringLiteral("[/url]"));
            if (opening.isEmpty()) {
                scan = run.max();
                continue;
            }
            // The emphasis range is taken again for this run alone, so the tags enclose that part
            // and not necessarily the whole run.
            const Range inner = JXStringAdditions::markupEmphasisRangeForRange(copy.string(), run);
            // The closing tags go in first; the opening ones would move inner's end.
            copy.replaceCharacters(Range(inner.max(), 0), closing);
            copy.replaceCharacters(Range(inner.location, 0), opening);
            const qsizetype inserted = opening.size() + closing.size();
            // The tags receive the run's own attributes. The font and style read below at the
            // paragraph's start may come from an inserted tag, so they must match the text.
            copy.setAttributes(attributes, Range(run.location, run.length + inserted));
            // For a bold "abc" the tags add 3 and 4 characters, so all ends grow by 7. Otherwise
            // the scan would stop too early and the next paragraph would start inside this one.
            contentEnd += inserted;
            paragraph.end += inserted;
            scan = run.max() + inserted;
        }
        const platform::ParagraphStyle style = htmlcopy::paragraphStyleAt(copy, paragraph.start);
        const std::optional<QFont> font = htmlcopy::fontOf(copy.attributesAtIndex(paragraph.start));
        Block kind = Block::None;
        // Indents are compared after rounding, so 35.8 and 36.2 count as equal. The quote test
        // comes first: an indented paragraph in a code font becomes a quote.
        if (style.firstLineHeadIndent() > 0 && style.headIndent() > 0
            && std::lround(style.firstLineHeadIndent()) == std::lround(style.headIndent()))
            kind = Block::Quote;
        else if (font && (font->family() == QLatin1String("Menlo") || font->family() == QLatin1String("Monaco")))
            kind = Block::Code;
        if (kind != Block::None) {
            const Range range(paragraph.start, paragraph.end - paragraph.start);
            // A paragraph that begins exactly where the last block of its kind ends extends that
            // block, so consecutive lines share one pair of tags.
            if (!blocks.empty() && blocks.back().kind == kind && blocks.back().range.max() == range.location)
                blocks.back().range.length += range.length;
            else
                blocks.push_back({kind, range});
        }
        position = paragraph.end;
    }
    // From the last block to the first, since each insertion moves everything behind it and would
    // spoil ranges not yet handled.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        const Range range = block->range;
        const bool endsWithLineFeed = range.length > 0 && copy.string().at(range.max() - 1) == u'\n';
        // The code tags stand on lines of their own: "x" with or without a line feed becomes
        // "[code]\nx\n[/code]\n".
        if (block->kind == Block::Code) {
            copy.replaceCharacters(
                Range(range.max(), 0), endsWithLineFeed ? QStringLiteral("[/code]\n") : QStringLiteral("\n[/code]\n"));
            copy.replaceCharacters(Range(range.location, 0), QStringLiteral("[code]\n"));
        } else {
            // The closing tag goes before a final line feed, so "x\n" becomes "[quote]x[/quote]\n"
            // and the line feed still ends the line.
            copy.replaceCharacters(
                Range(endsWithLineFeed ? range.max() - 1 : range.max(), 0), QStringLiteral("[/quote]"));
            copy.replaceCharacters(Range(range.location, 0), QStringLiteral("[quote]"));
        }
    }
    copy.endEditing();
    return copy.string();
}

} // namespace JXAttributedStringHTMLCopy
