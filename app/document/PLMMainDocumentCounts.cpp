// Per-item counts (words, characters, paragraphs, lines) and the sums and targets over an item's subtree,
// for the outliner's columns, the statistics, the editor header, printing and compile placeholders.
#include "PLMMainDocument.h"

#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

namespace plmitemcounts {

// Counts an item's text and rolls counts and targets up over its subtree, giving progress as a
// percentage. A shared helper picks the items that make a total, so word sums, character sums and
// combined targets cover the same set. Targets may be in words or in characters (type 1). They are
// brought to one unit with this fixed rate, and the unit chosen for the target then decides which
// count it is measured against.
constexpr quint64 charactersPerWord = 6;

// The preference is read afresh on each call, so a change takes effect at the next total without
// any cache to clear.
bool countsOnlyIncludedItems()
{
    return platform::UserDefaults::standard().boolForKey(PLMOutlinerTotalColumnsCountOnlyIncludedItems);
}

// The null test comes first, so callers may pass a null item. Items that are not text count as
// zero.
bool isCounted(const PLMBinderDocumentPointer& item)
{
    return item && item->isTextType();
}

// Tests the half-open range from start to end, and an empty range counts as blank. The step is the
// length of the code point just read, so a surrogate pair is looked at whole and not as two
// halves.
bool lineIsBlank(const QString& text, qsizetype start, qsizetype end)
{
    for (qsizetype i = start; i < end;) {
        qsizetype length = 1;
        if (!platform::isWhitespaceOrNewline(platform::codePointAt(text, i, &length)))
            return false;
        i += length;
    }
    return true;
}

// The items whose counts make the item's total: the item itself unless it is left out, then its
// descendants (only those included in compile when the preference says so).
PLMBinderDocumentList countedSubtree(const PLMBinderDocumentPointer& item)
{
    // An item without children stands for itself even when it is left out of compile and the
    // preference asks for included items only. The item must not be null; the callers check that.
    if (item->childCount() == 0)
        return {item};
    const bool onlyIncluded = countsOnlyIncludedItems();
    PLMBinderDocumentList items;
    if (!onlyIncluded || item->includeInExport())
        items.append(item);
    // This list is added even when the item itself was left out above, so an excluded container
    // still totals its included descendants.
    items.append(onlyIncluded ? item->exportableDescendants() : item->binderDescendants());
    return items;
}

// An amount in the item's unit converted to the combined unit.
quint64 inUnit(quint64 amount, qint64 itemType, qint64 combinedType)
{
    if (itemType == combinedType)
        return amount;
    // Ten words become 60 characters. The other way the division drops the remainder, so 100
    // characters become 16 words.
    return combinedType == 1 ? amount * charactersPerWord : amount / charactersPerWord;
}

double percentage(double count, double target)
{
    // An item without a target has 0 here, and the test keeps that from becoming a division by
    // zero.
    return target == 0 ? 0 : count / target * 100;
}

// Allowances or minimums of the item and all its descendants as a percentage of the combined target.
double cumulativeShare(const PLMItemTextQueriesPort& texts, const PLMBinderDocumentPointer& item,
    quint64 (PLMBinderDocument::*share)() const)
{
    if (!item)
        return 0;
    // A leaf needs no conversion, as its share and its target have the same unit: an allowance of
    // 50 on a target of 1000 gives 5.
    if (item->childCount() == 0)
        return percentage(double(((*item).*share)()), double(item->targetCount()));
    qint64 type = 0;
    // The combined target comes first because it also settles the unit, which the sums below need
    // before they can convert anything.
    const quint64 target = texts.cumulativeTargetForBinderDocumentIncludingChildren_targetType(item, &type);
    quint64 sum = inUnit(((*item).*share)(), item->targetCountType(), type);
    for (const PLMBinderDocumentPointer& descendant : item->binderDescendants())
        sum += inUnit(((*descendant).*share)(), descendant->targetCountType(), type);
    return sum == 0 ? 0 : percentage(double(sum), double(target));
}

} // namespace plmitemcounts

using namespace plmitemcounts;

// --- PLMItemTextStore

quint64 PLMItemTextStore::characterCountForBinderDocument(const Pointer& item) const
{
    // The size of a QString is in UTF-16 units, so a character outside the basic plane, such as
    // most emoji, counts as two.
    return isCounted(item) ? quint64(textStringForBinderDocument(item).size()) : 0;
}

// Counts lines that are neither blank nor just the line count placeholder, which would otherwise
// count itself. A text of "One", an empty line, "<$linecount>" and "Two" gives 2.
quint64 PLMItemTextStore::lineCountForBinderDocument(const Pointer& item) const
{
    if (!isCounted(item))
        return 0;
    const QString text = textStringForBinderDocument(item);
    static const QString placeholder = QStringLiteral("<$linecount>");
    quint64 count = 0;
    qsizetype location = 0;
    while (location < text.size()) {
        const platform::ParagraphBounds line = platform::lineBounds(text, {location, 0});
        const qsizetype start = location;
        // Moving on by at least one position guarantees that the loop ends, even if the bounds
        // returned do not reach past the current location.
        location = std::max(line.end, location + 1);
        if (lineIsBlank(text, start, line.contentsEnd))
            continue;
        // Case and surrounding spaces are ignored, but the placeholder must be alone on its line.
        // "Lines: <$linecount>" is counted like any other line.
        if (text.mid(start, line.contentsEnd - start).trimmed().toLower() != placeholder)
            ++count;
    }
    return count;
}

quint64 PLMItemTextStore::cumulativeWordCountOfBinderDocumentIncludingChildren(const Pointer& item)
{
    if (!item)
        return 0;
    quint64 sum = 0;
    for (const Pointer& counted : countedSubtree(item))
        sum += wordCountForBinderDocument(counted);
    return sum;
}

quint64 PLMItemTextStore::cumulativeCharacterCountOfBinderDocumentIncludingChildren(const Pointer& item)
{
    if (!item)
        return 0;
    quint64 sum = 0;
    for (const Pointer& counted : countedSubtree(item))
        sum += characterCountForBinderDocument(counted);
    return sum;
}

// Both totals are kept while looping because the unit is known only at the end. Targets of 1000
// words and 3000 characters add up to 1500 words or 9000 characters; with one target of each kind
// the tie goes to words, so the result is 1500 and type 0. Characters are divided per item, so two
// targets of 100 characters add 16 words each, 32 in all.
quint64 PLMItemTextQueriesPort::cumulativeTargetForBinderDocuments_targetType(
    const PLMBinderDocumentList& items, qint64* type)
{
    quint64 words = 0;
    quint64 characters = 0;
    qsizetype wordTargets = 0;
    qsizetype characterTargets = 0;
    for (const PLMBinderDocumentPointer& item : items) {
        const quint64 target = item->targetCount();
        if (item->targetCountType() == 1) {
            characters += target;
            words += target / charactersPerWord;
            // An item with a target of zero has no say in the choice of unit.
            characterTargets += target != 0 ? 1 : 0;
        } else {
            characters += target * charactersPerWord;
            words += target;
            wordTargets += target != 0 ? 1 : 0;
        }
    }
    const qint64 combinedType = characterTargets > wordTargets ? 1 : 0;
    if (type)
        *type = combinedType;
    return combinedType == 1 ? characters : words;
}

quint64 PLMItemTextStore::cumulativeTargetForBinderDocumentIncludingChildren_targetType(
    const Pointer& item, qint64* type) const
{
    // The type is written here too, so a caller's variable holds a definite value even for a null
    // item.
    if (!item) {
        if (type)
            *type = 0;
        return 0;
    }
    // A leaf keeps its own unit and amount, so nothing is lost to conversion.
    if (item->childCount() == 0) {
        if (type)
            *type = item->targetCountType();
        return item->targetCount();
    }
    return cumulativeTargetForBinderDocuments_targetType(countedSubtree(item), type);
}

double PLMItemTextStore::targetProgressForBinderDocument(const Pointer& item)
{
    if (!item || item->targetCount() == 0)
        return 0;
    const quint64 count
        = item->targetCountType() == 1 ? characterCountForBinderDocument(item) : wordCountForBinderDocument(item);
    const double progress = percentage(double(count), double(item->targetCount()));
    // Without an overrun allowance the progress stops at 100. With a target of 500 and a count of
    // 600 the result is 120 with an allowance and 100 without.
    return item->targetOverrunAllowance() != 0 ? progress : std::min(progress, 100.0);
}

double PLMItemTextStore::cumulativeTargetProgressForBinderDocumentIncludingChildren(const Pointer& item)
{
    qint64 type = 0;
    const quint64 target = cumulativeTargetForBinderDocumentIncludingChildren_targetType(item, &type);
    // This return also covers a null item, whose target is 0, and so protects the use of the item
    // in the last line.
    if (target == 0)
        return 0;
    const quint64 count = type == 1 ? cumulativeCharacterCountOfBinderDocumentIncludingChildren(item)
                                    : cumulativeWordCountOfBinderDocumentIncludingChildren(item);
    const double progress = percentage(double(count), double(target));
    // The cap here depends on whether the item shows its overrun, whereas the progress of a single
    // item above goes by the overrun allowance.
    return item->showsTargetOverrun() ? progress : std::min(progress, 100.0);
}

// The share is not capped, so an allowance larger than the target gives more than 100.
double PLMItemTextStore::cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(const Pointer& item) const
{
    return cumulativeShare(*this, item, &PLMBinderDocument::targetOverrunAllowance);
}

double PLMItemTextStore::cumulativeTargetMinimumForBinderDocumentIncludingChildren(const Pointer& item) const
{
    // A minimum above the target is held at 100: 600 on a target of 500 would otherwise give 120.
    return std::min(cumulativeShare(*this, item, &PLMBinderDocument::targetMinimum), 100.0);
}
