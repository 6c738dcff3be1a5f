/*
 * Finds how far a text table, block or list reaches around an index by reading the paragraph style
 * in each run's attributes. The three range look-ups differ only in the test they hand to a shared
 * walk, which widens from the run at the index in both directions while neighbouring runs pass.
 * Item numbering starts from the list's range and then steps paragraph by paragraph.
 */
#include "AttributedString.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedStringData.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

namespace platform {

namespace textblocks {

std::optional<ParagraphStyle> paragraphStyleOf(const Attributes& attributes)
{
    const QVariant value = attributes.value(ParagraphStyleAttributeName);
    // An exact type match, so a missing attribute or a value of another type gives nullopt instead
    // of a converted or default style.
    if (value.metaType() != QMetaType::fromType<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

} // namespace textblocks

Range AttributedString::rangeOfRunsAround(qsizetype index, const std::function<bool(const Attributes&)>& belongs) const
{
    // Answers not found for a bad index rather than raising; an index equal to the length counts
    // as outside, so an empty text stops here.
    if (index < 0 || index >= length())
        return Range::notFound();
    const qsizetype run = runIndexAt(index);
    if (!belongs(d->runs[size_t(run)].attributes))
        return Range::notFound();
    qsizetype first = run;
    while (first > 0 && belongs(d->runs[size_t(first - 1)].attributes))
        --first;
    qsizetype last = run;
    while (last + 1 < runCount() && belongs(d->runs[size_t(last + 1)].attributes))
        ++last;
    // Starts go through runStart because stored ones may lack the pending shift. If runs covering
    // 4 to 9 and 9 to 12 belong, the result is {4, 8}.
    return Range(d->runStart(first), runEnd(last) - d->runStart(first));
}

Range AttributedString::rangeOfTextBlock(const std::shared_ptr<TextBlock>& block, qsizetype index) const
{
    return rangeOfRunsAround(index, [&](const Attributes& attributes) {
        const auto style = textblocks::paragraphStyleOf(attributes);
        // Shared pointers compare by identity, so a distinct block with the same contents does not
        // match.
        return style && block && style->textBlocks().contains(block);
    });
}

Range AttributedString::rangeOfTextTable(const std::shared_ptr<TextTable>& table, qsizetype index) const
{
    return rangeOfRunsAround(index, [&](const Attributes& attributes) {
        const auto style = textblocks::paragraphStyleOf(attributes);
        // Without the null test, a cell whose table() is null would match a null table.
        if (!style || !table)
            return false;
        for (const std::shared_ptr<TextBlock>& block : style->textBlocks()) {
            if (block == table)
                return true;
            // Cells match through their table, so neighbouring runs in different cells of one
            // table join into one range.
            const auto* cell = dynamic_cast<const TextTableBlock*>(block.get());
            if (cell && cell->table() == table)
                return true;
        }
        return false;
    });
}

Range AttributedString::rangeOfTextList(const std::shared_ptr<TextList>& list, qsizetype index) const
{
    return rangeOfRunsAround(index, [&](const Attributes& attributes) {
        const auto style = textblocks::paragraphStyleOf(attributes);
        return style && list && style->textLists().contains(list);
    });
}

qsizetype AttributedString::itemNumberInTextList(const std::shared_ptr<TextList>& list, qsizetype index) const
{
    const Range listRange = rangeOfTextList(list, index);
    // Past this point list is not null, since rangeOfTextList matches nothing for a null one.
    if (listRange.isNotFound())
        return 0;
    auto isItem = [&](qsizetype position) {
        const auto style = textblocks::paragraphStyleOf(attributesAtIndex(position));
        // Only the last list counts, so paragraphs of a nested list do not advance the outer
        // list's number.
        return style && !style->textLists().isEmpty() && style->textLists().last() == list;
    };
    const qsizetype paragraphStart = paragraphBoundsForRange(Range(index, 0)).start;
    qsizetype number = list->startingItemNumber();
    // Counts the items before the paragraph at index: with a starting number of 3 and two earlier
    // items, the result is 5. Stepping by paragraph rather than by run counts an item of several
    // runs once.
    for (qsizetype position = std::max(listRange.location, qsizetype(0)); position < paragraphStart;) {
        if (isItem(position))
            ++number;
        position = paragraphBoundsForRange(Range(position, 0)).end;
    }
    return number;
}

} // namespace platform
