/*
 * Checks the default label and status lists entry by entry, then the colour chosen for an added
 * label. Both lists open with an entry tagged -1, so a tag is the index minus one, and the colour
 * test relies on this to take its expected colours from the label list itself.
 */
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(DefaultLabelAndStatusLists, ListsOfANewProject)
{
    const struct {
        qint64 tag;
        const char* name;
        double red;
        double green;
        double blue;
    } labels[] = {{-1, "No Label", -1, -1, -1}, {0, "Red", 1.0, 0.76, 0.78}, {1, "Orange", 1.0, 0.83, 0.71},
        {2, "Yellow", 1.0, 0.91, 0.71}, {3, "Green", 0.76, 0.95, 0.75}, {4, "Blue", 0.75, 0.91, 0.98},
        {5, "Purple", 0.97, 0.82, 1.0}};
    const QVariantList list = PLMDefaultLabelList();
    ASSERT_EQ(list.size(), 7);
    for (qsizetype i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(labels[i].name);
        const QVariantMap label = list[i].toMap();
        EXPECT_EQ(label.value(PLMLabelTag).toLongLong(), labels[i].tag);
        EXPECT_EQ(label.value(PLMLabelName).toString(), QString::fromLatin1(labels[i].name));
        if (labels[i].tag < 0) {
            // "No Label" must lack the colour key altogether. The -1 values in its row are only
            // fillers and are never compared.
            EXPECT_FALSE(label.contains(PLMLabelColor));
            continue;
        }
        const QColor color = label.value(PLMLabelColor).value<QColor>();
        // QColor keeps 16 bits per channel, so 0.76 comes back slightly rounded and needs a
        // tolerance. Full alpha is exact.
        EXPECT_NEAR(color.redF(), labels[i].red, 1e-4);
        EXPECT_NEAR(color.greenF(), labels[i].green, 1e-4);
        EXPECT_NEAR(color.blueF(), labels[i].blue, 1e-4);
        EXPECT_EQ(color.alphaF(), 1.0f);
    }
    const char* statuses[]
        = {"No Status", "To Do", "In Progress", "First Draft", "Revised Draft", "Final Draft", "Done"};
    const QVariantList statusList = PLMDefaultStatusList();
    ASSERT_EQ(statusList.size(), 7);
    for (qsizetype i = 0; i < statusList.size(); ++i) {
        EXPECT_EQ(statusList[i].toMap().value(PLMStatusTag).toLongLong(), i - 1);
        EXPECT_EQ(statusList[i].toMap().value(PLMStatusName).toString(), QString::fromLatin1(statuses[i]));
    }
}

TEST(DefaultLabelAndStatusLists, ColoursOfAddedLabelsCycleThroughTheDefaults)
{
    const QVariantList list = PLMDefaultLabelList();
    const auto colorOfTag = [&list](qint64 tag) { return list[tag + 1].toMap().value(PLMLabelColor).value<QColor>(); };
    // The count includes "No Label", and the tags follow (entries - 1) % 6: 7 gives 0, 12 gives 5
    // and 13 starts again at 0. For 0 the unsigned subtraction wraps to 2^64 - 1, whose remainder
    // is 3.
    const struct {
        quint64 entries;
        qint64 tag;
    } cases[] = {{7, 0}, {8, 1}, {9, 2}, {12, 5}, {13, 0}, {1, 0}, {2, 1}, {0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(PLMDefaultLabelColorForTag(c.entries), colorOfTag(c.tag)) << c.entries << " entries";
}
