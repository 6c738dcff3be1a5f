/*
 * Rewrites the list paragraphs of a rich text as Markdown list lines, putting "*" or a number,
 * indented by nesting level, where the platform's own marker stood. One pass over the paragraphs
 * reads each one's style, parses its old marker and collects edits, while running counts for the
 * levels decide the numbers. The text stays unchanged during that pass, so the collected ranges
 * and the reference to its string hold until a single batch applies them.
 */
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"

#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXMultiMarkdownParagraphs.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"

#include <optional>
#include <vector>

using namespace platform;
using namespace mmdparagraphs;

namespace mmdlists {

// The count of one nesting level: a bullet, or the last number written for the items of one text list.
struct LevelCount {
    bool bullet = false;
    qsizetype number = 0;
    // Only compared by address, to tell whether the next item at this level belongs to the same
    // list.
    const TextList* list = nullptr;
};

struct OldMarker {
    bool found = false; // where the platform's lists put it, between tabs
    bool numbered = false;
    qsizetype textStart = 0; // the item text after the marker (the paragraph start when none was found)
};

// The marker text that list items carry at their start ("\t1.\t", "\t•\t"). Only a token between tabs counts:
// a first word followed by a space is the item's own text.
std::optional<OldMarker> oldMarkerOf(const QString& string, const ParagraphBounds& paragraph, const TextList& list)
{
    qsizetype first = paragraph.start;
    while (first < paragraph.contentsEnd && isWhitespaceUnit(string.at(first)))
        ++first;
    // A paragraph of nothing but whitespace has no marker to parse, and the caller leaves it as it
    // is.
    if (first == paragraph.contentsEnd)
        return std::nullopt;
    qsizetype gap = first;
    while (gap < paragraph.contentsEnd && !isWhitespaceUnit(string.at(gap)))
        ++gap;
    // A tab on one side is enough: at the paragraph's start, or right after the token.
    const bool betweenTabs
        = string.at(paragraph.start) == u'\t' || (gap < paragraph.contentsEnd && string.at(gap) == u'\t');
    OldMarker marker;
    if (!betweenTabs) {
        // With no marker in the text, the list's own kind decides between number and bullet. A
        // textStart at the paragraph's start means that nothing gets removed.
        marker.numbered = list.isOrdered();
        marker.textStart = paragraph.start;
        return marker;
    }
    if (gap == paragraph.contentsEnd)
        return std::nullopt;
    qsizetype text = gap;
    while (text < paragraph.contentsEnd && isWhitespaceUnit(string.at(text)))
        ++text;
    marker.found = true;
    marker.textStart = text;
    // One letter or digit makes the marker a number, so "a." counts as numbered and "•" does not.
    // In "\t1.\tMilk" first is 1, gap is 3 and text is 4.
    for (qsizetype i = first; i < gap; ++i) {
        if (isAlphanumeric(codePointAt(string, i)))
            marker.numbered = true;
    }
    return marker;
}

ParagraphStyle paragraphStyleOf(const Attributes& attributes)
{
    return attributes.value(ParagraphStyleAttributeName).value<ParagraphStyle>();
}

} // namespace mmdlists

namespace JXMutableAttributedStringMultiMarkdown {

using namespace mmdlists;

void convertRichTextListsToMultiMarkdownListsWithRawMarkupAttributes(
    MutableAttributedString& text, const QStringList& rawMarkup)
{
    std::vector<JXBatchedTextEdits::Replacement> edits;
    const QString& string = text.string();
    // Starts as true so that a list at the very beginning gets no empty line before it.
    bool lastNonListParagraphWasEmpty = true;
    bool listOpen = false;
    std::vector<LevelCount> counts;
    auto newlineBefore = [&](qsizetype position) {
        const Attributes attributes = position > 0 ? text.attributesAtIndex(position - 1) : Attributes();
        return AttributedString(QStringLiteral("\n"), attributes);
    };

    qsizetype position = 0;
    while (position < string.size()) {
        const ParagraphBounds paragraph = paragraphAt(string, position);
        position = paragraph.end;
        const bool hasContents = paragraph.contentsEnd > paragraph.start;
        const Attributes first = text.attributesAtIndex(paragraph.start);
        const ParagraphStyle style = paragraphStyleOf(first);
        const qsizetype level = style.textLists().size();

        if (level == 0) {
            lastNonListParagraphWasEmpty = !hasContents;
            // Text right after a list needs an empty line, or Markdown would read it as part of
            // the last item. An empty paragraph already separates them, so it only closes the
            // list.
            if (listOpen && !counts.empty() && hasContents)
                edits.emplace_back(Range(paragraph.start, 0), newlineBefore(paragraph.start));
            listOpen = false;
            counts.clear();
            continue;
        }
        if (!hasContents) {
            // An empty list paragraph goes together with its line ending; the list stays open and
            // its counts are unchanged.
            edits.emplace_back(Range(paragraph.start, paragraph.end - paragraph.start), AttributedString());
            continue;
        }
        const TextList& list = *style.textLists().last();
        const auto oldMarker = oldMarkerOf(string, paragraph, list);
        if (!oldMarker)
            continue;
        const bool keepsOldMarker = !rawMarkup.isEmpty() && mmdAttributes_containRawMarkupAttributes(first, rawMarkup);

        MutableAttributedString replacement;
        if (!listOpen) {
            listOpen = true;
            if (!lastNonListParagraphWasEmpty)
                replacement.append(newlineBefore(paragraph.start));
        }
        // Each level counts the items of its own text list: another list object at a level starts again at
        // that list's first number, as the rich text shows it.
        QString marker;
        const auto index = static_cast<size_t>(level - 1);
        // Counts of deeper levels stay when the text returns to a shallower one, so the same
        // nested list goes on counting.
        if (counts.size() <= index) {
            counts.push_back(oldMarker->numbered ? LevelCount {false, list.startingItemNumber(), &list}
                                                 : LevelCount {true, 0, &list});
            marker = oldMarker->numbered ? QString::number(counts.back().number) : QStringLiteral("*");
        } else {
            LevelCount& count = counts[index];
            if (!oldMarker->numbered) {
                // A bullet wipes the count, so a numbered item after it starts again at its list's
                // first number.
                count = {true, 0, &list};
                marker = QStringLiteral("*");
            } else {
                // A list that starts at 3 gives 3 to its first item and, while the same list
                // object goes on, 4 and 5 to the next ones.
                if (!count.bullet && count.list == &list)
                    ++count.number;
                else
                    count = {false, list.startingItemNumber(), &list};
                marker = QString::number(count.number);
            }
        }
        // The third item at level 2 gets "    3. ", with four spaces for each level beyond the
        // first.
        const QString markerText = QString(4 * (level > 1 ? level - 1 : 0), u' ') + marker
            + (oldMarker->numbered ? QStringLiteral(". ") : QStringLiteral(" "));
        replacement.append(AttributedString(markerText,
            {{ParagraphStyleAttributeName, first.value(ParagraphStyleAttributeName)},
                {JXMMDBulletMarkerAttributeName, true}}));
        // An item with raw markup keeps its whole text: the range is empty, and the new marker is
        // only inserted before it.
        const qsizetype replacedEnd = keepsOldMarker ? paragraph.start : oldMarker->textStart;
        edits.emplace_back(Range(paragraph.start, replacedEnd - paragraph.start), replacement);

        // A soft return continues the item after an empty line, indented by a tab.
        for (qsizetype i = replacedEnd; i < paragraph.contentsEnd; ++i) {
            if (string.at(i) != QChar(0x2028))
                continue;
            qsizetype runEnd = i;
            while (runEnd < paragraph.contentsEnd && string.at(runEnd) == QChar(0x2028))
                ++runEnd;
            // A run of several soft returns becomes one break, so two in a row do not add a second
            // empty line.
            edits.emplace_back(
                Range(i, runEnd - i), AttributedString(QStringLiteral("\n\n\t"), text.attributesAtIndex(i)));
            i = runEnd - 1;
        }
    }
    text.beginEditing();
    JXBatchedTextEdits::replaceRanges(text, edits);
    text.endEditing();
}

void convertRichTextListsToMultiMarkdownLists(MutableAttributedString& text)
{
    convertRichTextListsToMultiMarkdownListsWithRawMarkupAttributes(text, {});
}

} // namespace JXMutableAttributedStringMultiMarkdown
