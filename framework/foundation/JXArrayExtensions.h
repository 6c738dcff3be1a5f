#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <memory>

// Containment, index and range-list operations on lists. "Identical" compares object identity (the
// pointer); "equal" compares values with ==, which for shared model objects is identity too.
namespace JXArrayExtensions {

namespace identity {
template <typename T> const void* of(const std::shared_ptr<T>& object)
{
    return object.get();
}
template <typename T> const void* of(T* object)
{
    return object;
}
} // namespace identity

template <typename T> bool containsObjectIdenticalTo(const QList<T>& list, const T& object)
{
    for (const T& element : list) {
        if (identity::of(element) == identity::of(object))
            return true;
    }
    return false;
}

// True when at least one of objects is in the list by identity (false for none).
template <typename T> bool containsAnyObjectsIdenticalTo(const QList<T>& list, const QList<T>& objects)
{
    for (const T& object : objects) {
        if (containsObjectIdenticalTo(list, object))
            return true;
    }
    return false;
}

// True when every one of objects is in the list (true for none).
template <typename T> bool containsObjects(const QList<T>& list, const QList<T>& objects)
{
    for (const T& object : objects) {
        if (!list.contains(object))
            return false;
    }
    return true;
}

template <typename T> bool containsObjectsIdenticalTo(const QList<T>& list, const QList<T>& objects)
{
    for (const T& object : objects) {
        if (!containsObjectIdenticalTo(list, object))
            return false;
    }
    return true;
}

// For each of objects found in the list, the index of its first equal element.
template <typename T> platform::IndexSet indexesOfObjects(const QList<T>& list, const QList<T>& objects)
{
    platform::IndexSet indexes;
    for (const T& object : objects) {
        const qsizetype index = list.indexOf(object);
        if (index >= 0)
            indexes.add(index);
    }
    return indexes;
}

// The list without null placeholders (invalid variants and null pointers).
JX_EXPORT QVariantList arrayByRemovingNullObjects(const QVariantList& list);

// Ranges to and from their text form "{location, length}"; elements of another type are skipped.
JX_EXPORT QStringList arrayWithStringsFromRanges(const QVariantList& list);
JX_EXPORT QVariantList arrayWithRangesFromStrings(const QVariantList& list);
JX_EXPORT QStringList arrayWithStringsFromRanges(const QList<platform::Range>& ranges);
JX_EXPORT QList<platform::Range> arrayWithRangesFromStrings(const QStringList& strings);

// The number of the list's objects that stand in runs of two or more that other repeats in the same
// order; inOrderCount (when given) receives the number of such runs that start further on in other
// than the run counted before them.
template <typename T>
qsizetype numberOfMatchingSequencesWithArray_numberOfSequencesInOrder(
    const QList<T>& list, const QList<T>& other, qsizetype* inOrderCount)
{
    qsizetype total = 0;
    qsizetype inOrder = 0;
    qsizetype previous = -1;
    qsizetype runFirst = -1;
    qsizetype runLast = -1;
    qsizetype runCount = 0; // objects in the run under way, 0 when none
    auto closeRun = [&]() {
        if (runCount >= 2) {
            total += runCount;
            if (runFirst > previous)
                ++inOrder;
            previous = runFirst;
        }
        runCount = 0;
    };
    for (const T& object : list) {
        const qsizetype index = other.indexOf(object);
        if (index < 0) {
            closeRun();
        } else if (runCount == 0) {
            runFirst = runLast = index;
            runCount = 1;
        } else if (index == runLast + 1) {
            runLast = index;
            ++runCount;
        } else {
            closeRun();
            runFirst = runLast = index;
            runCount = 1;
        }
    }
    closeRun();
    if (inOrderCount)
        *inOrderCount = inOrder;
    return total;
}

// In-place operations.
template <typename T> void insertObjectsFromArray_atIndex(QList<T>& list, const QList<T>& objects, qsizetype index)
{
    for (qsizetype i = 0; i < objects.size(); ++i)
        list.insert(index + i, objects.at(i));
}

template <typename T> void addObjectsFromArrayAvoidingDuplicates(QList<T>& list, const QList<T>& objects)
{
    for (const T& object : objects) {
        if (!list.contains(object))
            list.append(object);
    }
}

template <typename T> void reverse(QList<T>& list)
{
    for (qsizetype i = 0, j = list.size() - 1; i < j; ++i, --j)
        list.swapItemsAt(i, j);
}

} // namespace JXArrayExtensions

// All ranges of all lists, sorted by location, with overlapping and adjoining ranges merged.
JX_EXPORT QList<platform::Range> JXMergedRangesFromRangeArrays(const QList<QList<platform::Range>>& lists);
