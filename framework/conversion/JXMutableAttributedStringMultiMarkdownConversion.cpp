/*
 * Runs the whole conversion from rich text to MultiMarkdown as a fixed series of in-place steps on
 * one text. Formatting in raw markup, leading whitespace and newlines are dealt with first, then
 * special characters are escaped, and the steps that write Markdown syntax follow. Bits in the
 * options switch off the steps from the escaping onwards. The variant with boundary attributes
 * fences the runs of those attributes with tags, runs the same conversion and removes the tags
 * again.
 */
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"

#include "platform/text/AttributeNames.h"

#include <vector>

using namespace platform;

namespace mmdconversion {

// The boundary fence: only the paragraph style of the character beside it, so no run crosses it.
AttributedString boundaryTag(const AttributedString& text, qsizetype index)
{
    Attributes attributes;
    const QVariant style = text.attribute(ParagraphStyleAttributeName, index);
    if (style.isValid())
        attributes.insert(ParagraphStyleAttributeName, style);
    return AttributedString(JXMultiMarkdownBoundaryTag, attributes);
}

// Searches for the exact tag text, so the conversion steps in between have to leave its characters
// as they are.
void removeBoundaryTags(MutableAttributedString& text)
{
    qsizetype from = 0;
    while (true) {
        // The string is fetched anew after each deletion, and the search goes on from the deletion
        // point, where the following text has moved up.
        const qsizetype found = text.string().indexOf(JXMultiMarkdownBoundaryTag, from);
        if (found < 0)
            break;
        text.deleteCharacters(Range(found, JXMultiMarkdownBoundaryTag.size()));
        from = found;
    }
}

} // namespace mmdconversion

namespace JXMutableAttributedStringMultiMarkdown {

using namespace mmdconversion;

void convertRichTextToMultiMarkdown(MutableAttributedString& text)
{
    convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions(text, {}, 0);
}

void convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions(
    MutableAttributedString& text, const QVariantMap& rawMarkupOptions, JXMultiMarkdownConversionOptions options)
{
    // A missing key gives an empty list or false, so an empty map means no raw markup, no HTML and
    // no Pandoc.
    const QStringList rawMarkup = rawMarkupOptions.value(JXMultiMarkdownRawMarkupAttributes).toStringList();
    const QStringList kept
        = rawMarkupOptions.value(JXMultiMarkdownAttributesToMaintainInRawMarkupRanges).toStringList();
    const bool keepLinks = rawMarkupOptions.value(JXMultiMarkdownKeepPlumenerLinks).toBool();
    const bool allowHTML = rawMarkupOptions.value(JXMultiMarkdownAllowHTMLMarkup).toBool();
    const bool isPandoc = rawMarkupOptions.value(JXMultiMarkdownIsPandoc).toBool();

    stripCharacterFormattingForRawMarkupAttributes_attributesToKeep(text, rawMarkup, kept);
    removeWhitespaceFromStartOfParagraphsIgnoringRawMarkupAttributes(text, rawMarkup);
    mmdConvertSingleNewlinesToDoubleNewlinesIgnoringRawMarkupAttributes(text, rawMarkup);
    stripMultipleNewlinesFromHTMLNavBlocks(text);
    // Comes before the steps that write syntax; later it would put backslashes before the
    // converter's own markers.
    if (!(options & JXMultiMarkdownSkipEscaping))
        escapeMultiMarkdownSpecialCharactersIgnoringRawMarkupAttributes_allowHTML(text, rawMarkup, allowHTML);
    if (!(options & JXMultiMarkdownSkipBlockAndSpanStyles))
        convertBlockAndSpanStylesToMultiMarkdownSyntax(text);
    if (!(options & JXMultiMarkdownSkipListsAndTables)) {
        convertRichTextListsToMultiMarkdownListsWithRawMarkupAttributes(text, rawMarkup);
        convertRichTextTablesToMultiMarkdownTablesAllowingHTML_isPandoc(text, allowHTML, isPandoc);
    }
    if (!(options & JXMultiMarkdownSkipLinks))
        convertLinksToMarkdownMaintainingPlumenerLinks(text, keepLinks);
    // Headings go before character formatting because mmdConvertHeadings removes bold or italic
    // that covers a whole heading, which would otherwise gain emphasis markers as well.
    if (!(options & JXMultiMarkdownSkipHeadings))
        mmdConvertHeadings(text);
    if (!(options & JXMultiMarkdownSkipCharacterFormatting)) {
        // The list markers written above are no emphasis.
        convertRichTextCharacterFormattingToMarkdownWithRawMarkupAttributes_allowHTMLMarkup(
            text, rawMarkup + QStringList {JXMMDBulletMarkerAttributeName}, allowHTML);
    }
}

void convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions_formattingBoundaryAttributes(
    MutableAttributedString& text, const QVariantMap& rawMarkupOptions, JXMultiMarkdownConversionOptions options,
    const QStringList& boundaryAttributes)
{
    text.beginEditing();
    for (const QString& name : boundaryAttributes) {
        // Collected first and edited afterwards, so the text does not change while it is
        // enumerated. The length is read again for each name, as the tags of earlier names have
        // lengthened the text.
        std::vector<Range> runs;
        text.enumerateAttribute(
            name, Range(0, text.length()), EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
                if (value.isValid())
                    runs.push_back(run);
            });
        // From the last run back, so the earlier runs stay where they were found.
        for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
            // Both tags are built before either is inserted, while the run's first and last
            // characters are still where they were measured. The closing one then goes in first,
            // which leaves it->location valid.
            const AttributedString closing = boundaryTag(text, it->max() - 1);
            const AttributedString opening = boundaryTag(text, it->location);
            text.replaceCharacters(Range(it->max(), 0), closing);
            text.replaceCharacters(Range(it->location, 0), opening);
        }
    }
    convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions(text, rawMarkupOptions, options);
    removeBoundaryTags(text);
    text.endEditing();
}

} // namespace JXMutableAttributedStringMultiMarkdown
