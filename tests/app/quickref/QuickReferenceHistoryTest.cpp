// The viewer's back and forward history on its own.

#include "app/itemviews/PLMQuickReferenceHistory.h"

#include <gtest/gtest.h>

TEST(QuickReferenceHistory, ShowingStepsAndDeletions)
{
    PLMQuickReferenceHistory history;
    EXPECT_FALSE(history.canGoBack(false));
    for (const char* uuid : {"A", "B", "C"})
        history.addEntry(QString::fromLatin1(uuid));
    EXPECT_EQ(history.goBack(true), QStringLiteral("B"));
    EXPECT_EQ(history.goBack(true), QStringLiteral("A"));
    EXPECT_FALSE(history.canGoBack(true));
    history.addEntry(QStringLiteral("D"));
    EXPECT_EQ(history.entries(), QStringList({"A", "D"}));
    EXPECT_EQ(history.index(), 1);
    // The same item again (a reload) is not a new entry.
    history.addEntry(QStringLiteral("D"));
    EXPECT_EQ(history.entries().size(), 2);
    // With nothing shown, back returns to the current entry without moving.
    EXPECT_TRUE(history.canGoBack(false));
    EXPECT_EQ(history.goBack(false), QStringLiteral("D"));
    EXPECT_EQ(history.index(), 1);
    EXPECT_FALSE(history.canGoForward());
    EXPECT_EQ(history.goForward(), QString());
}

TEST(QuickReferenceHistory, RemovingEntriesKeepsTheIndexInside)
{
    struct Case {
        QStringList entries;
        int index;
        QSet<QString> removed;
        QStringList left;
        qint64 leftIndex;
    };
    const Case cases[] = {
        // The current entry and the only other: empty.
        {{"A", "B"}, 1, {"A", "B"}, {}, -1},
        // Removals before the index move it back; the entry it was on stays current.
        {{"A", "B", "C", "D"}, 2, {"A", "B"}, {"C", "D"}, 0},
        // Removals after the index leave it.
        {{"A", "B", "C"}, 0, {"C"}, {"A", "B"}, 0},
        // Every entry of the item goes; the removal of the current one moves the index back.
        {{"A", "B", "A", "C"}, 3, {"A"}, {"B", "C"}, 1},
        // An index pushed below the first entry lands on the last.
        {{"A", "B", "C"}, 0, {"A"}, {"B", "C"}, 1},
    };
    for (const Case& c : cases) {
        PLMQuickReferenceHistory history;
        for (const QString& uuid : c.entries)
            history.addEntry(uuid);
        while (history.index() > c.index)
            history.goBack(true);
        ASSERT_EQ(history.entries(), c.entries);
        history.removeEntries(c.removed);
        EXPECT_EQ(history.entries(), c.left) << c.entries.join(',').toStdString();
        EXPECT_EQ(history.index(), c.leftIndex) << c.entries.join(',').toStdString();
    }
}
