/*
 * Prepares attributed text for MultiMarkdown output: it puts blank lines between paragraphs, turns
 * soft returns into line breaks, and removes leading blanks, repeated newlines in navigation
 * blocks and the formatting of raw markup. Attributes steer the work: block style, span style, the
 * navigation list and the names passed as rawMarkup mark stretches to be spared or treated apart.
 * Changes to the characters are gathered as ranges of the unchanged text and made in one batch, so
 * no position has to be corrected on the way. Nothing is kept between calls.
 */
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"

#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXMultiMarkdownParagraphs.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <vector>

using namespace platform;
using namespace mmdparagraphs;

namespace mmdspacing {

// Without the attribute the answer is 0, as an invalid QVariant converts to 0.
int blockStyleOf(const Attributes& attributes)
{
    return attributes.value(JXMultiMarkdownBlockStyleAttributeName).toInt();
}

bool isListOrTableParagraph(const Attributes& attributes)
{
    const QVariant value = attributes.value(ParagraphStyleAttributeName);
    if (!value.isValid())
        return false;
    const ParagraphStyle style = value.value<ParagraphStyle>();
    return !style.textLists().isEmpty() || !style.textBlocks().isEmpty();
}

// The longest run of the attribute's value through index, over the whole text.
Range longestRunAt(const AttributedString& text, const QString& name, qsizetype index)
{
    Range run;
    text.attribute(name, index, &run, Range(0, text.length()));
    return run;
}

// Whether the paragraph continues a block of raw markup begun in an earlier paragraph.
bool continuesRawBlock(const MutableAttributedString& text, const QStringList& rawMarkup,
    const ParagraphBounds& paragraph, const Attributes& first)
{
    if (rawMarkup.isEmpty())
        return false;
    const QString& string = text.string();
    const QStringView contents = QStringView(string).mid(paragraph.start, paragraph.contentsEnd - paragraph.start);
    // These openings begin a block of their own, even inside a longer raw run. Only the prefix is
    // compared, so "<pre" and "<h2" count too.
    if (contents.startsWith(u"<p") || contents.startsWith(u"<h"))
        return false;
    Range together = Range::notFound();
    for (const QString& name : rawMarkup) {
        if (!first.contains(name))
            continue;
        const Range run = longestRunAt(text, name, paragraph.start);
        // Several raw attributes may cover the paragraph piecewise, so their runs are joined. With
        // a paragraph from 10 to 20, runs from 4 to 15 and from 10 to 25 give 4 to 25, which
        // starts earlier and reaches the paragraph's end.
        together = together.isNotFound() ? run : unionRange(together, run);
    }
    if (together.isNotFound() || together.location >= paragraph.start || together.max() < paragraph.contentsEnd)
        return false;
    // A run that takes in only newlines before the paragraph has its first real text here, so the
    // block starts with this paragraph and does not continue.
    for (qsizetype i = together.location; i < paragraph.start; ++i) {
        if (!isNewline(string.at(i).unicode()))
            return true;
    }
    return false;
}

} // namespace mmdspacing

namespace JXMutableAttributedStringMultiMarkdown {

using namespace mmdspacing;

bool mmdAttributes_containRawMarkupAttributes(const Attributes& attributes, const QStringList& rawMarkup)
{
    if (blockStyleOf(attributes) == JXMultiMarkdownCodeBlock)
        return true;
    if (attributes.value(JXMultiMarkdownSpanStyleAttributeName).toInt() == JXMultiMarkdownCodeSpan)
        return true;
    // For the names in rawMarkup the attribute's presence is enough, whatever its value;
    // JXMMDRawMarkupAttributeName below must hold true.
    for (const QString& name : rawMarkup) {
        if (attributes.contains(name))
            return true;
    }
    return attributes.value(JXMMDRawMarkupAttributeName).toBool();
}

Range mmdRangeTrimmedForRawMarkupAttributes_fromRange(
    const MutableAttributedString& text, const QStringList& rawMarkup, Range range)
{
    if (range.length == 0)
        return range;
    // Each name trims what the names before it left. For (0, 10), a raw run from 0 to 3 gives (3,
    // 7), and one from 8 to 10 then gives (3, 5). A run that covers the rest returns an empty
    // range at once, so range.max() - 1 is always a character of the range.
    for (const QString& name : rawMarkup) {
        Range run;
        if (text.attribute(name, range.location, &run).isValid()) {
            if (run.max() >= range.max())
                return Range(range.max(), 0);
            range = Range(run.max(), range.max() - run.max());
        }
        if (text.attribute(name, range.max() - 1, &run).isValid()) {
            if (run.location <= range.location)
                return Range(range.location, 0);
            range.length = run.location - range.location;
        }
    }
    return range;
}

void stripCharacterFormattingForRawMarkupAttributes_attributesToKeep(
    MutableAttributedString& text, const QStringList& rawMarkup, const QStringList& attributesToKeep)
{
    if (text.isEmpty())
        return;
    // The raw names are kept along with the rest, because the later rounds of the loop find their
    // stretches by them.
    QStringList kept = {ParagraphStyleAttributeName, AttachmentAttributeName, JXMultiMarkdownHTMLNavListAttributeName};
    kept += attributesToKeep;
    kept += rawMarkup;
    text.beginEditing();
    for (const QString& name : rawMarkup) {
        text.enumerateAttribute(
            name, Range(0, text.length()), EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
                if (!value.isValid())
                    return;
                text.enumerateAttributes(
                    run, EnumerationOption::None, [&](const Attributes& attributes, Range stretch, bool&) {
                        Attributes only;
                        for (const QString& keep : kept) {
                            const QVariant kept = attributes.value(keep);
                            if (kept.isValid())
                                only.insert(keep, kept);
                        }
                        // Stretches that already carry nothing else are not written again. Setting
                        // attributes leaves the length alone, so the ranges being enumerated stay
                        // valid.
                        if (!(only == attributes))
                            text.setAttributes(only, stretch);
                    });
            });
    }
    text.endEditing();
}

void removeWhitespaceFromStartOfParagraphsIgnoringRawMarkupAttributes(
    MutableAttributedString& text, const QStringList& rawMarkup)
{
    std::vector<Range> leading;
    const QString& string = text.string();
    forEachParagraphWithContents(string, [&](const ParagraphBounds& paragraph) {
        const Attributes first = text.attributesAtIndex(paragraph.start);
        // The first character decides for the whole paragraph. Leading blanks belong to the
        // content in code and raw markup; elsewhere four of them would make Markdown read a code
        // block.
        if (blockStyleOf(first) == JXMultiMarkdownCodeBlock || first.contains(JXMultiMarkdownHTMLNavListAttributeName)
            || mmdAttributes_containRawMarkupAttributes(first, rawMarkup))
            return;
        qsizetype firstVisible = paragraph.start;
        while (firstVisible < paragraph.contentsEnd && isWhitespaceUnit(string.at(firstVisible)))
            ++firstVisible;
        // A paragraph of blanks alone is left as it is.
        if (firstVisible > paragraph.start && firstVisible < paragraph.contentsEnd)
            leading.push_back(Range(paragraph.start, firstVisible - paragraph.start));
    });
    text.beginEditing();
    JXBatchedTextEdits::deleteRanges(text, leading);
    text.endEditing();
}

void mmdConvertSingleNewlinesToDoubleNewlinesIgnoringRawMarkupAttributes(
    MutableAttributedString& text, const QStringList& rawMarkup)
{
    // The edits are gathered against the text as it stands and made at once; each decision reads the
    // unchanged paragraphs, and the characters put in never change the next paragraph's attributes.
    std::vector<JXBatchedTextEdits::Replacement> edits;
    const QString& string = text.string();
    qsizetype previousLength = 0;
    bool previousQuote = false;
    bool previousCaption = false;
    bool previousImage = false;
    qsizetype position = 0;
    while (position < string.size()) {
        const ParagraphBounds paragraph = paragraphAt(string, position);
        position = paragraph.end;
        const qsizetype length = paragraph.contentsEnd - paragraph.start;
        const Attributes first = text.attributesAtIndex(paragraph.start);
        const int block = blockStyleOf(first);
        // An image paragraph is one whose whole content is a single attachment character.
        const bool image = length == 1 && first.contains(AttachmentAttributeName);

        bool skip = isListOrTableParagraph(first);
        // A navigation list that began earlier must not be broken by a blank line; its first
        // paragraph, where the run starts at the paragraph itself, is still set off from the text
        // before. Code blocks are treated alike below.
        if (!skip && first.contains(JXMultiMarkdownHTMLNavListAttributeName))
            skip = longestRunAt(text, JXMultiMarkdownHTMLNavListAttributeName, paragraph.start).location
                < paragraph.start;
        if (!skip)
            skip = continuesRawBlock(text, rawMarkup, paragraph, first);
        if (!skip && block == JXMultiMarkdownCodeBlock)
            skip = longestRunAt(text, JXMultiMarkdownBlockStyleAttributeName, paragraph.start).location
                < paragraph.start;
        // A caption and its image stay on adjacent lines, whichever comes first.
        if (!skip && block == JXMultiMarkdownCaption && previousImage)
            skip = true;
        if (!skip && image && previousCaption)
            skip = true;
        // The length is still recorded, so ordinary text after a list or table gets its blank
        // line. Clearing the flags limits the pairing to two paragraphs: of image, caption, image,
        // the caption is skipped but the second image is separated. Soft returns in skipped
        // paragraphs stay.
        if (skip) {
            previousLength = length;
            previousQuote = previousCaption = previousImage = false;
            continue;
        }

        // An empty paragraph on either side already gives the blank line. The edits are added in
        // ascending order, the separator before the soft returns of its paragraph.
        if (paragraph.start != 0 && length > 0 && previousLength > 0) {
            const bool quote = block == JXMultiMarkdownBlockQuote && previousQuote;
            // Between two quote paragraphs the line holds a ">", since in Markdown a quoted empty
            // line keeps both in one quote. The attributes come from the end of the previous
            // paragraph, without those for navigation and block style, so the new line belongs to
            // neither kind of block.
            MutableAttributedString separator(
                quote ? QStringLiteral(">\n") : QStringLiteral("\n"), text.attributesAtIndex(paragraph.start - 1));
            separator.removeAttribute(JXMultiMarkdownHTMLNavListAttributeName, Range(0, separator.length()));
            separator.removeAttribute(JXMultiMarkdownBlockStyleAttributeName, Range(0, separator.length()));
            if (quote)
                cleanMMDMarkerInRange(separator, Range(0, 1));
            edits.emplace_back(Range(paragraph.start, 0), separator);
        }
        if (length > 0) {
            // Only the first soft return of a run becomes a Markdown line break: a second would leave a blank
            // line, which ends the paragraph (inside a raw "<p>" that opens another). The further ones are
            // raw breaks the later steps leave alone.
            qsizetype previousSoftReturn = -1;
            for (qsizetype i = paragraph.start; i < paragraph.contentsEnd; ++i) {
                if (string.at(i) != QChar(0x2028))
                    continue;
                // Blanks between two soft returns do not end the run: "a", soft return, space,
                // soft return, "b" becomes "a", two spaces, a line feed, a space, "<br />" and
                // "b".
                bool furtherInRun = previousSoftReturn >= 0;
                for (qsizetype between = previousSoftReturn + 1; furtherInRun && between < i; ++between)
                    furtherInRun = isWhitespaceUnit(string.at(between));
                previousSoftReturn = i;
                if (!furtherInRun) {
                    edits.emplace_back(
                        Range(i, 1), AttributedString(QStringLiteral("  \n"), text.attributesAtIndex(i)));
                    continue;
                }
                Attributes attributes = text.attributesAtIndex(i);
                attributes.insert(JXMMDRawMarkupAttributeName, true);
                edits.emplace_back(Range(i, 1), AttributedString(QStringLiteral("<br />"), attributes));
            }
        }
        previousLength = length;
        previousQuote = block == JXMultiMarkdownBlockQuote;
        previousCaption = block == JXMultiMarkdownCaption;
        previousImage = image;
    }
    text.beginEditing();
    JXBatchedTextEdits::replaceRanges(text, edits);
    text.endEditing();
}

void stripMultipleNewlinesFromHTMLNavBlocks(MutableAttributedString& text)
{
    std::vector<Range> repeats;
    const QString& string = text.string();
    text.enumerateAttribute(JXMultiMarkdownHTMLNavListAttributeName, Range(0, text.length()), EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            if (!value.isValid())
                return;
            // Starting at the run's second character compares only pairs inside the block. The
            // first line feed of a group stays and each further one goes, judged on the unchanged
            // string.
            for (qsizetype i = run.location + 1; i < run.max(); ++i) {
                if (string.at(i) == u'\n' && string.at(i - 1) == u'\n')
                    repeats.push_back(Range(i, 1));
            }
        });
    text.beginEditing();
    JXBatchedTextEdits::deleteRanges(text, repeats);
    text.endEditing();
}

} // namespace JXMutableAttributedStringMultiMarkdown
