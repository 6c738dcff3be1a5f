// Completion of partly typed placeholder tags, by placeholder type.

#include "framework/text/PLMTextViewTagsAutoComplete.h"

#include <gtest/gtest.h>

using platform::Range;

// Two table-driven tests of the tag completer. The first hands it a text, the range of the partly
// typed word, a type number and the shift state, and compares the whole answer. The second checks
// the tag list behind a type by its size, its two ends and its lack of repeats.
TEST(TextViewTagsAutoComplete, ThePartialWordAndItsLeadInPickTheTagsOfTheType)
{
    struct Case {
        const char* name;
        QString text;
        // Start and length in text. Completions replace just this range, so in "x <$da" the range
        // (4, 2) covers "da" and the answer is "date>", without the "<$" already typed.
        Range partialWord;
        int type;
        bool shift;
        // Without a value, no completion is offered; an empty list would not compare equal to
        // that.
        std::optional<QStringList> completions;
    };
    // The comparison is by order as well as content, so a tag moved within its group changes the
    // expected lists too.
    const QStringList wholeW {"<$w>", "<$w:", "<$wc>", "<$wc50>", "<$wc100>", "<$wc500>", "<$wc1000>", "<$weekday>"};
    const QList<Case> cases {
        {"a word that begins the tag gives whole tags", QStringLiteral("<$w"), Range(0, 3), 0, false, wholeW},
        {"after \"<$\" the rests", QStringLiteral("<$n"), Range(2, 1), 0, false,
            QStringList {"n>", "np>", "n:", "name>", "numericalmonth>"}},
        {"\"$\" alone is no lead-in", QStringLiteral("$n"), Range(1, 1), 0, false, std::nullopt},
        {"no lead-in at all", QStringLiteral("date"), Range(0, 4), 2, false, std::nullopt},
        {"at the start of the text", QStringLiteral("n"), Range(0, 1), 0, false, std::nullopt},
        {"placement tags in document text", QStringLiteral("<$--e"), Range(4, 1), 2, false,
            QStringList {"endnotes-->"}},
        {"placement tags nowhere else", QStringLiteral("<$--e"), Range(4, 1), 0, false, std::nullopt},
        {"placement tags not in headers", QStringLiteral("<$--e"), Range(4, 1), 3, false, std::nullopt},
        {"an upper-case tag completes in upper case", QStringLiteral("<$P"), Range(2, 1), 3, false,
            QStringList {"P>", "P-R>", "PAGECOUNT>", "PAGEGROUPTITLE>", "PAGEGROUPPARENTTITLE>", "PROJECTTITLE>",
                "PROJECTNAME>"}},
        {"shift upper-cases too", QStringLiteral("x <$da"), Range(4, 2), 0, true, QStringList {"DATE>", "DAY>"}},
        {"lower case otherwise", QStringLiteral("x <$da"), Range(4, 2), 0, false, QStringList {"date>", "day>"}},
        {"no tag matches", QStringLiteral("<$zz"), Range(2, 2), 2, false, std::nullopt},
        {"a range outside the text", QStringLiteral("<$n"), Range(2, 5), 0, false, std::nullopt},
    };
    for (const Case& test : cases) {
        // A failed expectation does not end the loop, so the trace tells which row it came from.
        SCOPED_TRACE(test.name);
        EXPECT_EQ(PLMTextViewTagsAutoComplete::placeholderTagCompletionsForString_type_forPartialWordRange_shiftHeld(
                      test.text, test.type, test.partialWord, test.shift),
            test.completions);
    }
}

TEST(TextViewTagsAutoComplete, EachTypeJoinsItsGroupsInOrderWithoutRepeats)
{
    // Type 7 expects the same values as type 0. A tag added to a group changes the count of each
    // type that joins that group.
    const struct {
        int type;
        qsizetype count;
        QString first;
        QString last;
    } types[] {{0, 68, "<$n>", "<$longweekday>"}, {1, 105, "<$n>", "<$custom:"},
        {2, 126, "<$n>", "<$template_projectName>"}, {3, 53, "<$p>", "<$cc1000>"}, {7, 68, "<$n>", "<$longweekday>"}};
    for (const auto& expected : types) {
        SCOPED_TRACE(expected.type);
        const QStringList tags = PLMTextViewTagsAutoComplete::placeholderTagsForType(expected.type);
        EXPECT_EQ(tags.size(), expected.count);
        EXPECT_EQ(tags.first(), expected.first);
        EXPECT_EQ(tags.last(), expected.last);
        // A set drops duplicates, so equal sizes mean that no tag repeats.
        EXPECT_EQ(QSet<QString>(tags.begin(), tags.end()).size(), tags.size());
    }
}
