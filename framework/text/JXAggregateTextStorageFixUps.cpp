// Attribute repairs of a joined text after each edit: the platform's, those of titles and separators, the
// document repairs, and last the components' own attributes over their texts.

#include "JXAggregateTextStorage.h"

#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"

#include <QScopedValueRollback>

using platform::Attributes;
using platform::Range;

void JXAggregateTextStorage::fixFontAttributeInRange(Range range)
{
    platform::TextStorage::fixFontAttributeInRange(range);
}

void JXAggregateTextStorage::fixAttributesInRange(Range range)
{
    // The repairs change the joined text only; nothing of them goes to the components.
    const QScopedValueRollback<bool> fixing(m_fixingAttributes, true);
    {
        const QScopedValueRollback<bool> fonts(m_fixingFontAttributes, true);
        fixFontAttributeInRange(range);
    }
    fixParagraphStylesInRange(range);
    fixAttachmentAttributeInRange(range);
    fixAggregatedTitlesAndSeparatorsInRange(range);
    if (m_componentsHaveComments)
        JXTextStorage::fixUpCommentAttributesInText_forRange(*this, range);
    JXTextStorage::fixUpKeepWithNextAttributesInText_forRange(*this, range);
    JXTextStorage::fixUpStyleIDAttributesInText_forRange(*this, range);
    JXTextStorage::fixMathMLImageAttributesInText_forRange(*this, range);
    resynchroniseTextAttributesInRange(range);
}

void JXAggregateTextStorage::fixParagraphStylesInRange(Range range)
{
    // The platform's rule (a paragraph has the paragraph style of its first character), except that the form
    // feed of a page-break separator counts as a paragraph of its own: the document after it keeps its style.
    if (length() == 0)
        return;
    const Range paragraphs = paragraphRangeForRange(clampRange(range, length()));
    qsizetype start = paragraphs.location;
    while (start < paragraphs.max()) {
        const Range paragraph = paragraphRangeForRange(Range(start, 0));
        if (paragraph.length == 0)
            break;
        qsizetype first = paragraph.location;
        if (characterAt(first) == QChar(0x000C) && paragraph.length > 1) {
            const qsizetype next = indexOfComponentAtPosition(first + 1);
            if (next != Range::NotFound && next > 0 && m_components[next].pageBreakBefore
                && m_ranges.componentRange(next).location == first + 1)
                ++first;
        }
        const Range fixed(first, paragraph.max() - first);
        Range same;
        const QVariant style = attribute(platform::ParagraphStyleAttributeName, first, &same, fixed);
        if (same.max() < fixed.max()) {
            if (style.isValid())
                platform::TextStorage::addAttribute(platform::ParagraphStyleAttributeName, style, fixed);
            else
                platform::TextStorage::removeAttribute(platform::ParagraphStyleAttributeName, fixed);
        }
        start = paragraph.max();
    }
}

void JXAggregateTextStorage::fixAggregatedTitlesAndSeparatorsInRange(Range range)
{
    if (m_updatingComponents || m_rebuildingTitles || m_updatingSeparator || m_components.isEmpty()
        || m_ranges.count() != m_components.size())
        return;
    range = clampRange(range, length());
    if (range.length == 0)
        return;
    const QScopedValueRollback<bool> fixing(m_fixingAttributes, true);
    beginEditing();
    const bool singleLine = m_usesSingleLineSeparators;
    for (qsizetype index = indexOfComponentAtPosition(range.location); index != Range::NotFound
         && index < m_components.size() && m_ranges.componentRange(index).location < range.max();
         ++index) {
        const Range component = m_ranges.componentRange(index);
        const Range part = intersectionRange(component, range);
        if (part.length == 0)
            continue;
        platform::TextStorage::removeAttribute(JXAggregatedSeparatorAttributeName, part);
        platform::TextStorage::removeAttribute(JXAggregatedTitleAttributeName, part);

        if (m_showsTitles && !m_ranges.titleRange(index).isNotFound()) {
            const Range title = m_ranges.titleRange(index);
            const Range paragraph(title.location, title.length + 1);
            // Every report widens the edit the layout managers lay out again: add only where it is missing.
            Range marked;
            const QVariant marker = attribute(JXAggregatedTitleAttributeName, paragraph.location, &marked, paragraph);
            if (!marker.toBool() || marked != paragraph)
                platform::TextStorage::addAttribute(JXAggregatedTitleAttributeName, true, paragraph);
            const Range fixed = intersectionRange(paragraph, range);
            if (fixed.length > 0) {
                const Attributes titleAttributes = titleAttributesForComponentAtIndex(index);
                platform::TextStorage::setAttributes(titleAttributes, fixed);
                if (range.containsLocation(title.max()))
                    cleanTitleSeparatorRange_inText_titleAttributes(Range(title.max(), 1), *this, titleAttributes);
            }
        }

        if (index < m_components.size() - 1) {
            const qsizetype start = m_ranges.textRange(index).max();
            const Range separator(start, component.max() - start);
            const Range fixed = intersectionRange(separator, range);
            if (fixed.length == 0)
                continue;
            const QVariant remembered = attribute(platform::ParagraphStyleAttributeName, start);
            platform::TextStorage::setAttributes(m_separatorAttributes, fixed);
            if (range.containsLocation(start)) {
                // The separator's first character ends the document's last paragraph and keeps its style.
                if (remembered.isValid())
                    platform::TextStorage::addAttribute(
                        platform::ParagraphStyleAttributeName, remembered, Range(start, 1));
                else
                    platform::TextStorage::removeAttribute(platform::ParagraphStyleAttributeName, Range(start, 1));
            }
            if (!m_components[index + 1].pageBreakBefore) {
                const qsizetype marker = singleLine ? start : start + 1;
                if (range.containsLocation(marker) && marker < separator.max()) {
                    if (!singleLine) {
                        platform::TextStorage::addAttribute(platform::ParagraphStyleAttributeName,
                            QVariant::fromValue(separatorParagraphStyle()), Range(marker, 1));
                    }
                    platform::TextStorage::addAttribute(JXAggregatedSeparatorAttributeName, true, Range(marker, 1));
                }
            }
        }
    }
    endEditing();
}

void JXAggregateTextStorage::resynchroniseTextAttributesInRange(Range range)
{
    // Each text range shows its component attribute for attribute; repairs of the joined text that reach
    // into a document (a paragraph that begins at a page break's form feed, characters typed at a
    // document's start that took the separator's attributes) give way to the document's own.
    if (m_ranges.count() != m_components.size() || length() == 0)
        return;
    const Range paragraphs = paragraphRangeForRange(clampRange(range, length()));
    for (qsizetype index = firstComponentWithTextEndingAfter(paragraphs.location);
         index < m_ranges.count() && m_ranges.textRange(index).location < paragraphs.max(); ++index) {
        const Range text = m_ranges.textRange(index);
        const platform::TextStorage& storage = *m_components[index].text;
        if (storage.length() != text.length)
            continue;
        const Range part = intersectionRange(paragraphs, text);
        if (part.length == 0)
            continue;
        storage.enumerateAttributes(Range(part.location - text.location, part.length),
            platform::EnumerationOption::LongestEffectiveRangeNotRequired,
            [&](const Attributes& attributes, Range run, bool&) {
                const Range joined(text.location + run.location, run.length);
                Range same;
                const Attributes here = attributesAtIndex(joined.location, &same, joined);
                if (same.max() < joined.max() || here != attributes)
                    platform::TextStorage::setAttributes(attributes, joined);
            });
    }
}
