/*
 * Adjusts paragraph indents in attributed text, either moving them all by an amount or flattening
 * first-line indents where a paragraph opens a section. The flattening methods split the plain
 * string into paragraphs, judge each by the attributes of its first character and write changed
 * styles to a copy. This works because a style change leaves the characters alone, so the
 * paragraph offsets stay valid throughout. The preview forms set the indent to 0, while the form
 * with options lowers it to the head indent.
 */
#include "PLMCompilationTextMethods.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace compilationtextmethods {

// A missing value or one of another type gives the default style, so callers need no check of
// their own.
ParagraphStyle paragraphStyleOf(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    return value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle::defaultParagraphStyle();
}

// A paragraph: where it starts, where its contents end and where its terminator ends.
struct Paragraph {
    qsizetype start = 0;
    qsizetype contentsEnd = 0;
    qsizetype end = 0;
};

// Each step resumes at the end of the last terminator, so the ranges join without gaps. "ab\n\ncd"
// gives (0, 2, 3), (3, 3, 4) and (4, 6, 6); a terminator at the very end adds no empty paragraph.
QList<Paragraph> paragraphsOf(const QString& string)
{
    QList<Paragraph> paragraphs;
    qsizetype start = 0;
    while (start < string.size()) {
        const platform::ParagraphBounds bounds = platform::paragraphBounds(string, Range(start, 0));
        paragraphs.append({start, bounds.contentsEnd, bounds.end});
        start = bounds.end;
    }
    return paragraphs;
}

// A paragraph with no contents is blank because the loop never runs; one of spaces or tabs is
// blank too.
bool isBlank(const QString& string, const Paragraph& paragraph)
{
    for (qsizetype i = paragraph.start; i < paragraph.contentsEnd; ++i) {
        if (!string.at(i).isSpace())
            return false;
    }
    return true;
}

bool hasListsOrBlocks(const ParagraphStyle& style)
{
    return !style.textLists().isEmpty() || !style.textBlocks().isEmpty();
}

// The preview forms' flattening of one paragraph over the range: first-line indent 0 when it is above 0, the
// head indent is 0 and the paragraph is in no list or table.
void flattenToZero(MutableAttributedString& text, qsizetype start, Range range)
{
    // The style at start is written over the whole range, so later runs of the paragraph take it
    // as well.
    ParagraphStyle style = paragraphStyleOf(text.attributesAtIndex(start));
    if (style.firstLineHeadIndent() <= 0 || style.headIndent() != 0 || hasListsOrBlocks(style) || range.length <= 0)
        return;
    style.setFirstLineHeadIndent(0);
    text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
}

} // namespace compilationtextmethods

AttributedString PLMCompilationTextMethods::attributedStringByFlatteningFirstParagraphIndent(
    const AttributedString& text)
{
    using namespace compilationtextmethods;
    MutableAttributedString copy(text);
    for (const Paragraph& paragraph : paragraphsOf(text.string())) {
        if (isBlank(text.string(), paragraph))
            continue;
        flattenToZero(copy, paragraph.start, Range(paragraph.start, paragraph.end - paragraph.start));
        // Stops at the first visible paragraph even when it did not qualify, so a later one is
        // never flattened in its place.
        break;
    }
    return copy;
}

AttributedString PLMCompilationTextMethods::attributedStringByFlatteningFirstParagraphIndentsFollowingEmptyLines(
    const AttributedString& text)
{
    using namespace compilationtextmethods;
    MutableAttributedString copy(text);
    // Starts true so that the first paragraph counts as following an empty line.
    bool afterEmpty = true;
    for (const Paragraph& paragraph : paragraphsOf(text.string())) {
        const bool blank = isBlank(text.string(), paragraph);
        if (!blank && afterEmpty)
            flattenToZero(copy, paragraph.start, Range(paragraph.start, paragraph.contentsEnd - paragraph.start));
        afterEmpty = blank;
    }
    return copy;
}

AttributedString
PLMCompilationTextMethods::attributedStringByFlatteningFirstParagraphIndentsFollowingOtherElements_afterHeadings(
    const AttributedString& text, bool afterOtherElements, bool afterHeadings)
{
    using namespace compilationtextmethods;
    MutableAttributedString copy(text);
    bool previousBody = false;
    bool previousHeading = false;
    for (const Paragraph& paragraph : paragraphsOf(text.string())) {
        // Just truly empty paragraphs count here; one holding a space is treated by its style.
        // Clearing previousBody makes the empty line something other than body text, while
        // previousHeading stays, so a heading still reaches the body paragraph beyond the gap.
        if (paragraph.contentsEnd == paragraph.start) {
            previousBody = false;
            continue;
        }
        const ParagraphStyle style = paragraphStyleOf(copy.attributesAtIndex(paragraph.start));
        if (style.headerLevel() > 0) {
            previousBody = false;
            previousHeading = true;
        } else if (hasListsOrBlocks(style)) {
            // A list or table also ends the reach of an earlier heading.
            previousBody = previousHeading = false;
        } else {
            // With afterHeadings alone, a heading, an empty line and two body paragraphs flatten
            // the first body paragraph and leave the second.
            if ((afterOtherElements && !previousBody) || (afterHeadings && previousHeading))
                flattenToZero(copy, paragraph.start, Range(paragraph.start, paragraph.contentsEnd - paragraph.start));
            previousBody = true;
            previousHeading = false;
        }
    }
    return copy;
}

void PLMCompilationTextMethods::indentAllParagraphsBy(MutableAttributedString& text, double amount)
{
    using namespace compilationtextmethods;
    QList<std::pair<Range, ParagraphStyle>> changes;
    // A run is one paragraph style with or without the absolute mark, so that marked text (a section prefix)
    // that shares its style with the text around it is still set rather than moved.
    QList<std::pair<Range, QVariant>> runs;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range run, bool&) {
            // Splits the style run wherever the mark changes. The mark's value is ignored here and
            // read again below at the start of each part.
            text.enumerateAttribute(JXIndentParagraphsAbsolute, run, {}, [&](const QVariant&, Range part, bool&) {
                runs.append({part, value});
            });
        });
    for (const auto& [run, value] : std::as_const(runs)) {
        ParagraphStyle style = value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>()
                                                                  : ParagraphStyle::defaultParagraphStyle();
        if (text.attribute(JXIndentParagraphsAbsolute, run.location).toBool()) {
            style.setFirstLineHeadIndent(amount);
            style.setHeadIndent(amount);
        } else {
            style.setFirstLineHeadIndent(style.firstLineHeadIndent() + amount);
            style.setHeadIndent(style.headIndent() + amount);
        }
        QList<platform::TextTab> tabs;
        for (const platform::TextTab& tab : style.tabStops())
            tabs.append(platform::TextTab(tab.alignment(), tab.location() + amount, tab.options()));
        style.setTabStops(tabs);
        changes.append({run, style});
    }
    // Applied once all the new styles are worked out, so no run is read after its text has changed
    // and none is indented twice.
    for (const auto& [run, style] : std::as_const(changes))
        text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
}

bool PLMCompilationTextMethods::canFlattenParagraphWithAttributes(const Attributes& attributes)
{
    // The presence of a style id is enough to refuse, whatever its value.
    if (attributes.contains(JXParagraphStyleIDAttributeName))
        return false;
    const ParagraphStyle style = compilationtextmethods::paragraphStyleOf(attributes);
    return style.headerLevel() <= 0 && style.textLists().isEmpty() && style.textBlocks().isEmpty();
}

AttributedString PLMCompilationTextMethods::attributedStringByFlatteningFirstParagraphIndentsWithOptions(
    const AttributedString& text, int options)
{
    using namespace compilationtextmethods;
    if (options == 0)
        return text;
    const bool firstParagraph = options & FlattenFirstParagraph;
    // True when bit 2 is the whole of options; with 2 and 4 together the walk goes on past the
    // first paragraph.
    const bool firstOnly = options == FlattenFirstParagraph;
    MutableAttributedString copy(text);
    bool candidate = firstParagraph;
    bool done = false;
    for (const Paragraph& paragraph : paragraphsOf(text.string())) {
        if (paragraph.contentsEnd == paragraph.start) {
            // While bit 2 still waits for its first paragraph, leading empty lines leave candidate
            // alone. Otherwise the empty line replaces what the paragraph before it allowed: with
            // 16 alone, a body paragraph separated from its heading by an empty line is not
            // flattened, but with 20 it is.
            if (done || !firstParagraph)
                candidate = options & FlattenAfterEmptyLines;
            continue;
        }
        const Attributes attributes = copy.attributesAtIndex(paragraph.start);
        ParagraphStyle style = paragraphStyleOf(attributes);
        if (candidate && canFlattenParagraphWithAttributes(attributes)) {
            if (style.firstLineHeadIndent() > style.headIndent()) {
                if (firstOnly && style.headIndent() != 0)
                    return text;
                style.setFirstLineHeadIndent(style.headIndent());
                copy.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style),
                    Range(paragraph.start, paragraph.end - paragraph.start));
            }
            // Set even when the indent needed no change, since the first paragraph has now been
            // found.
            done = true;
            if (firstOnly)
                break;
        } else if (firstParagraph && !done) {
            // The first non-empty paragraph may not be flattened. With done still false, neither
            // an empty line nor a later paragraph can set candidate again, so the copy comes back
            // unchanged.
            candidate = false;
            continue;
        }
        // Decides for the next paragraph from this one, flattened or not. With options 34, a
        // centred opening paragraph is flattened and the plain one after it is too. A paragraph
        // with a style id is never flattened itself but can make the next one a candidate.
        candidate = ((options & FlattenAfterStyledParagraphs) && attributes.contains(JXParagraphStyleIDAttributeName))
            || ((options & FlattenAfterHeadings) && style.headerLevel() > 0)
            || ((options & FlattenAfterCentredParagraphs) && style.alignment() == platform::TextAlignment::Center);
    }
    return copy;
}
