/*
 * Compares paragraph styles by the visible properties of their lists and tab stops, and shows what
 * a style becomes after passing through RTF. The functions keep no state and leave the styles they
 * are given unchanged.
 */
#include "framework/foundation/JXParagraphStyleRTFAdditions.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

namespace JXParagraphStyleRTFAdditions {

using platform::ParagraphStyle;

ParagraphStyle RTFNormalizedParagraphStyle(const ParagraphStyle& style)
{
    const platform::AttributedString text(QStringLiteral("RTFConversion"),
        platform::Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}});
    // Only the first character is written, which is enough because the style covers the whole
    // sample text.
    const auto read = platform::RtfReader::read(platform::RtfWriter::write(text, platform::Range(0, 1)));
    if (!read || read->length() == 0)
        return style;
    // A missing attribute after a successful read gives a default style, whereas a failed or empty
    // read above gives back the style passed in.
    const QVariant value = read->attribute(platform::ParagraphStyleAttributeName, 0);
    return value.isValid() ? value.value<ParagraphStyle>() : ParagraphStyle();
}

bool hasTextListsEqualtoTextLists(
    const ParagraphStyle& style, const QList<std::shared_ptr<platform::TextList>>& textLists)
{
    return textListsLookAlike(style.textLists(), textLists);
}

bool textListsLookAlike(
    const QList<std::shared_ptr<platform::TextList>>& first, const QList<std::shared_ptr<platform::TextList>>& second)
{
    if (first.size() != second.size())
        return false;
    for (qsizetype i = 0; i < first.size(); ++i) {
        const auto& a = first.at(i);
        const auto& b = second.at(i);
        // Two null entries at the same position count as equal; a null against a list does not.
        if (!a || !b) {
            if (a != b)
                return false;
            continue;
        }
        if (a->markerFormat() != b->markerFormat() || a->listOptions() != b->listOptions())
            return false;
    }
    return true;
}

bool hasTabStopsEqualToTabStops(const ParagraphStyle& style, const QList<platform::TextTab>& tabStops)
{
    const auto& own = style.tabStops();
    if (own.size() != tabStops.size())
        return false;
    for (qsizetype i = 0; i < own.size(); ++i) {
        // Locations are compared exactly, without a tolerance, so stops at 36 and 36.001 differ.
        if (own.at(i).location() != tabStops.at(i).location()
            || own.at(i).tabStopType() != tabStops.at(i).tabStopType())
            return false;
    }
    return true;
}

double lastTabStopLocation(const ParagraphStyle& style)
{
    // Taking the maximum makes the answer independent of the order of the stops.
    double last = 0.0;
    for (const platform::TextTab& tab : style.tabStops())
        last = std::max(last, tab.location());
    return last;
}

} // namespace JXParagraphStyleRTFAdditions
