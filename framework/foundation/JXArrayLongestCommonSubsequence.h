#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/IndexSet.h"

#include <QList>
#include <cstdint>
#include <vector>

// The longest common subsequence of two lists, with the positions added and removed between them.
namespace JXArrayLongestCommonSubsequence {

// The comparison table has (n + 1) x (m + 1) entries; larger tables are refused so that two long inputs
// cannot exhaust memory.
inline constexpr qint64 MaximumTableEntries = 25'000'000;

// Raises the memory-allocation exception ("NSMallocException", "Unable to allocate 12.5 MB.").
[[noreturn]] JX_EXPORT void raiseMallocExceptionWithBytes(qint64 byteCount);

// "512 bytes", "3 KB", "12.5 MB", "1.25 GB": byte counts in units of 1024.
JX_EXPORT QString memoryStyleByteCount(qint64 byteCount);

namespace lcs {
// Indexes of sequence in order that the walk against the common elements does not consume.
template <typename T> platform::IndexSet unmatchedIndexes(const QList<T>& common, const QList<T>& sequence)
{
    platform::IndexSet unmatched;
    qsizetype c = 0;
    for (qsizetype s = 0; s < sequence.size(); ++s) {
        if (c < common.size() && common.at(c) == sequence.at(s))
            ++c;
        else
            unmatched.add(s);
    }
    return unmatched;
}
} // namespace lcs

// Indexes of list's elements that form a longest common subsequence with other. Each further result
// is delivered only when its place is given. Raises the memory-allocation exception when the table
// would exceed MaximumTableEntries.
template <typename T>
platform::IndexSet
indexesOfLongestCommonSubsequenceWithArray_indexesInOtherArray_addedIndexes_removedIndexes_otherArrayAddedIndexes_otherArrayRemovedIndexes(
    const QList<T>& list, const QList<T>& other, platform::IndexSet* indexesInOther, platform::IndexSet* addedIndexes,
    platform::IndexSet* removedIndexes, platform::IndexSet* otherArrayAddedIndexes,
    platform::IndexSet* otherArrayRemovedIndexes)
{
    const qsizetype n = list.size();
    const qsizetype m = other.size();
    const qint64 columns = qint64(m) + 1;
    const qint64 entries = (qint64(n) + 1) * columns;
    if (entries > MaximumTableEntries)
        raiseMallocExceptionWithBytes(entries * qint64(sizeof(std::uint32_t)));
    std::vector<std::uint32_t> table(size_t(entries), 0);
    auto at = [&](qsizetype i, qsizetype j) -> std::uint32_t& { return table[size_t(i * columns + j)]; };
    for (qsizetype i = n - 1; i >= 0; --i) {
        for (qsizetype j = m - 1; j >= 0; --j)
            at(i, j) = list.at(i) == other.at(j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }

    platform::IndexSet inList;
    platform::IndexSet inOther;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n && j < m) {
        if (list.at(i) == other.at(j)) {
            inList.add(i++);
            inOther.add(j++);
        } else if (at(i + 1, j) < at(i, j + 1)) {
            ++j;
        } else {
            ++i;
        }
    }
    table = {};

    if (removedIndexes) {
        *removedIndexes = {};
        for (qsizetype k = 0; k < n; ++k) {
            if (!inList.contains(k))
                removedIndexes->add(k);
        }
    }
    if (otherArrayRemovedIndexes) {
        *otherArrayRemovedIndexes = {};
        for (qsizetype k = 0; k < m; ++k) {
            if (!inOther.contains(k))
                otherArrayRemovedIndexes->add(k);
        }
    }
    if (addedIndexes) {
        QList<T> common;
        for (qsizetype k : inList)
            common.append(list.at(k));
        *addedIndexes = lcs::unmatchedIndexes(common, other);
    }
    if (otherArrayAddedIndexes) {
        QList<T> common;
        for (qsizetype k : inOther)
            common.append(other.at(k));
        *otherArrayAddedIndexes = lcs::unmatchedIndexes(common, list);
    }
    if (indexesInOther)
        *indexesInOther = inOther;
    return inList;
}

template <typename T>
platform::IndexSet indexesOfLongestCommonSubsequenceWithArray_indexesInOtherArray(
    const QList<T>& list, const QList<T>& other, platform::IndexSet* indexesInOther)
{
    return indexesOfLongestCommonSubsequenceWithArray_indexesInOtherArray_addedIndexes_removedIndexes_otherArrayAddedIndexes_otherArrayRemovedIndexes(
        list, other, indexesInOther, nullptr, nullptr, nullptr, nullptr);
}

} // namespace JXArrayLongestCommonSubsequence
