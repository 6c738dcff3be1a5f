/*
 * Checks the array helpers and the longest common subsequence on short letter lists whose results
 * can be worked out by hand. Most tests are tables of inputs and expected values, with one list
 * element per character. The subsequence tests cover the index sets seen from both arrays, then
 * the size at which the comparison is refused with an exception, and the text that states that
 * size.
 */
#include "framework/foundation/JXArrayExtensions.h"
#include "framework/foundation/JXArrayLongestCommonSubsequence.h"
#include "platform/foundation/Exception.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using platform::IndexSet;
using platform::Range;
namespace AE = JXArrayExtensions;
namespace LCS = JXArrayLongestCommonSubsequence;

namespace {
// Every character becomes an element, spaces included, and an empty text gives an empty list.
QStringList letters(const char* text)
{
    QStringList list;
    for (const char* p = text; *p; ++p)
        list.append(QString(QLatin1Char(*p)));
    return list;
}
} // namespace

TEST(JXArrayExtensions, IdentityAndEqualityContainment)
{
    auto a = std::make_shared<QString>(QStringLiteral("a"));
    auto b = std::make_shared<QString>(QStringLiteral("b"));
    // Same text as a but a separate object, so comparing by value instead of by pointer would make
    // the identity checks below fail.
    auto equalToA = std::make_shared<QString>(QStringLiteral("a"));
    const QList<std::shared_ptr<QString>> list {a, b, a};

    EXPECT_TRUE(AE::containsObjectIdenticalTo(list, a));
    EXPECT_FALSE(AE::containsObjectIdenticalTo(list, equalToA));
    EXPECT_TRUE(AE::containsAnyObjectsIdenticalTo(list, {equalToA, b}));
    // For an empty list of candidates, "any" is false while "all" is true.
    EXPECT_FALSE(AE::containsAnyObjectsIdenticalTo(list, {}));
    EXPECT_TRUE(AE::containsObjectsIdenticalTo(list, {}));
    EXPECT_FALSE(AE::containsObjectsIdenticalTo(list, {a, equalToA}));

    const QStringList values = letters("abcab");
    EXPECT_TRUE(AE::containsObjects(values, {}));
    EXPECT_TRUE(AE::containsObjects(values, letters("ca")));
    EXPECT_FALSE(AE::containsObjects(values, letters("cz")));
    // Only the first position of each value is reported: b is at 1 and a at 0, while their repeats
    // at 4 and 3 are left out. The z and the space are not in the list and add nothing.
    EXPECT_EQ(AE::indexesOfObjects(values, letters("bz a")), (IndexSet {0, 1}));
}

TEST(JXArrayExtensions, NullsAndRangeStrings)
{
    // Both an invalid variant and one holding a null pointer count as null.
    const QVariantList mixed {QVariant(), 1, QVariant::fromValue(nullptr), QStringLiteral("x")};
    EXPECT_EQ(AE::arrayByRemovingNullObjects(mixed), (QVariantList {1, QStringLiteral("x")}));

    // Entries that are not ranges are skipped, so the result can be shorter than the input; the
    // empty range is kept.
    const QVariantList ranges {QVariant::fromValue(Range(3, 4)), 7, QVariant::fromValue(Range(0, 0))};
    EXPECT_EQ(
        AE::arrayWithStringsFromRanges(ranges), (QStringList {QStringLiteral("{3, 4}"), QStringLiteral("{0, 0}")}));
    // The number 5 is not a string and is skipped. A string with a single number gives a range of
    // length zero at that location.
    const QVariantList read
        = AE::arrayWithRangesFromStrings(QVariantList {QStringLiteral("{3, 4}"), 5, QStringLiteral("7")});
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read.at(0).value<Range>(), Range(3, 4));
    EXPECT_EQ(read.at(1).value<Range>(), Range(7, 0));
}

TEST(JXArrayExtensions, MatchingSequences)
{
    struct Case {
        const char* list;
        qsizetype total, inOrder;
    };
    // Only runs of at least two neighbours from ABCDE count. ABCXDE holds ABC and DE, so 5
    // elements in 2 ordered runs. In DEABC the same runs appear in the wrong order, which leaves
    // 1. In ABAB both runs add to the total of 4, but the second does not move forward, so again
    // 1.
    const Case cases[] = {
        {"ABCXDE", 5, 2},
        {"DEABC", 5, 1},
        {"ACE", 0, 0},
        {"A", 0, 0},
        {"", 0, 0},
        {"ABAB", 4, 1},
        {"XYZ", 0, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a call that leaves the count unset fails even where
        // zero is right.
        qsizetype inOrder = -1;
        EXPECT_EQ(AE::numberOfMatchingSequencesWithArray_numberOfSequencesInOrder(
                      letters(c.list), letters("ABCDE"), &inOrder),
            c.total)
            << c.list;
        EXPECT_EQ(inOrder, c.inOrder) << c.list;
    }
}

TEST(JXArrayExtensions, InPlaceChanges)
{
    QStringList list = letters("B");
    // B is already present and the second A repeats one just added, so duplicates within the added
    // array are dropped too.
    AE::addObjectsFromArrayAvoidingDuplicates(list, letters("AAB"));
    EXPECT_EQ(list, letters("BA"));
    AE::insertObjectsFromArray_atIndex(list, letters("xy"), 1);
    EXPECT_EQ(list, letters("BxyA"));
    AE::reverse(list);
    EXPECT_EQ(list, letters("AyxB"));
    QStringList empty;
    AE::reverse(empty);
    EXPECT_TRUE(empty.isEmpty());
    QStringList one = letters("q");
    AE::reverse(one);
    EXPECT_EQ(one, letters("q"));
}

TEST(JXArrayExtensions, MergedRanges)
{
    struct Case {
        QList<QList<Range>> lists;
        QList<Range> expected;
    };
    // Ranges are merged across all lists, whatever their order, when they overlap or merely touch.
    // {0, 5} ends at 5 where {5, 3} starts, giving {0, 8}, while {10, 2} stays apart because of
    // the gap at 8. In the fourth row {10, 2} and {11, 5} together reach 16, giving {10, 6}.
    const Case cases[] = {
        {{{{0, 5}}, {{5, 3}, {10, 2}}}, {{0, 8}, {10, 2}}},
        {{{{4, 4}}, {{0, 6}}}, {{0, 8}}},
        {{}, {}},
        {{{{10, 2}, {0, 1}}, {{1, 1}, {11, 5}}}, {{0, 2}, {10, 6}}},
        {{{{0, 10}}, {{2, 3}}}, {{0, 10}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JXMergedRangesFromRangeArrays(c.lists), c.expected);
}

TEST(JXArrayLongestCommonSubsequence, IndexesOnBothSides)
{
    struct Case {
        const char* list;
        const char* other;
        IndexSet common, inOther, added, removed, otherAdded, otherRemoved;
    };
    // In the first row ACD is common, at 0, 2, 3 in the list and 0, 1, 2 in the other. E is added,
    // with its index 3 in the other array, and B is removed, with its index 1 in the list. Seen
    // from the other array the roles swap, so the last two sets equal the removed and added ones
    // in that order.
    const Case cases[] = {
        {"ABCD", "ACDE", {0, 2, 3}, {0, 1, 2}, {3}, {1}, {1}, {3}},
        {"", "AB", {}, {}, {0, 1}, {}, {}, {0, 1}},
        {"AB", "", {}, {}, {}, {0, 1}, {0, 1}, {}},
        {"ABC", "ABC", {0, 1, 2}, {0, 1, 2}, {}, {}, {}, {}},
        {"AXBXC", "ABC", {0, 2, 4}, {0, 1, 2}, {}, {1, 3}, {1, 3}, {}},
    };
    for (const Case& c : cases) {
        IndexSet inOther, added, removed, otherAdded, otherRemoved;
        const IndexSet common = LCS::
            indexesOfLongestCommonSubsequenceWithArray_indexesInOtherArray_addedIndexes_removedIndexes_otherArrayAddedIndexes_otherArrayRemovedIndexes(
                letters(c.list), letters(c.other), &inOther, &added, &removed, &otherAdded, &otherRemoved);
        SCOPED_TRACE(std::string(c.list) + " / " + c.other);
        EXPECT_EQ(common, c.common);
        EXPECT_EQ(inOther, c.inOther);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(otherAdded, c.otherAdded);
        EXPECT_EQ(otherRemoved, c.otherRemoved);
    }
}

TEST(JXArrayLongestCommonSubsequence, TooLargeInputsRaiseTheAllocationException)
{
    // The size in the message fits a table of four bytes per pair of elements: 10000 x 10000 x 4
    // is 400,000,000 bytes, or 381.5 MB at 1,048,576 bytes each.
    const QList<int> longList(10000, 1);
    try {
        LCS::indexesOfLongestCommonSubsequenceWithArray_indexesInOtherArray(longList, longList, nullptr);
        FAIL() << "expected the allocation exception";
    } catch (const platform::Exception& exception) {
        EXPECT_EQ(exception.name(), QStringLiteral("NSMallocException"));
        EXPECT_EQ(exception.reason(), QStringLiteral("Unable to allocate 381.5 MB."));
    }
    // Just inside the limit still works.
    const QList<int> shorter(4000, 1);
    IndexSet inOther;
    EXPECT_EQ(
        LCS::indexesOfLongestCommonSubsequenceWithArray_indexesInOtherArray(shorter, shorter, &inOther).count(), 4000);

    // Units step by 1024, one byte is singular, and whole values have no decimals. The LL suffix
    // matters, since 2 shifted by 30 does not fit in a 32-bit int.
    const std::pair<qint64, QString> sizes[] = {
        {1, QStringLiteral("1 byte")},
        {512, QStringLiteral("512 bytes")},
        {1024, QStringLiteral("1 KB")},
        {1536 * 1024, QStringLiteral("1.5 MB")},
        {2LL << 30, QStringLiteral("2 GB")},
        {(5LL << 30) / 4, QStringLiteral("1.25 GB")},
    };
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(LCS::memoryStyleByteCount(bytes), text);
}
