// Replacing in one text as a project replace does: the match kinds, letter case, regular expressions with
// groups, empty replacements and the revision colour.

#include "app/search/PLMProjectReplace.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <gtest/gtest.h>

namespace {

struct ReplaceCase {
    const char* text;
    const char* find;
    const char* replacement;
    int kind;
    bool ignoreCase;
    const char* expected;
};

} // namespace

TEST(ProjectReplaceText, KindsCaseAndPatterns)
{
    const ReplaceCase cases[] = {
        // Kind 0 counts every match, inside words too.
        {"cat concat cats", "cat", "dog", 0, false, "dog condog dogs"},
        // Kinds 1 to 3: where a word starts, is exactly the word, or ends.
        {"cat concat cats", "cat", "dog", 1, false, "dog concat dogs"},
        {"cat concat cats", "cat", "dog", 2, false, "dog concat cats"},
        {"cat concat cats", "cat", "dog", 3, false, "dog condog cats"},
        // Ignore case: an all-capitals occurrence takes the replacement in capitals, others take it as typed.
        {"cat Cat CAT", "cat", "dog", 0, true, "dog dog DOG"},
        {"cat Cat CAT", "cat", "dog", 0, false, "dog Cat CAT"},
        // A replacement that only changes the letter case, or a find text in capitals, puts nothing in capitals.
        {"cat CAT", "cat", "Cat", 0, true, "Cat Cat"},
        {"cat CAT", "CAT", "dog", 0, true, "dog dog"},
        // A replacement holding the find text is not searched again.
        {"a a", "a", "aa", 0, false, "aa aa"},
        // An empty replacement deletes.
        {"one, two, three", ", ", "", 0, false, "onetwothree"},
        // Regular expressions: groups, case, an empty replacement, a literal dollar, and words.
        {"John Smith, Ann Lee", "(\\w+) (\\w+)", "$2 $1", 4, false, "Smith John, Lee Ann"},
        {"Red red RED", "red", "blue", 4, true, "blue blue blue"},
        {"Red red RED", "red", "blue", 4, false, "Red blue RED"},
        {"x1 y22 z", "\\d+", "", 4, false, "x y z"},
        {"price 5", "(\\d)", "\\$$1", 4, false, "price $5"},
        {"line one\nline two", "^line", "Row", 4, false, "Row one\nRow two"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.text + std::string(" / ") + c.find + " (kind " + std::to_string(c.kind) + ")");
        platform::MutableAttributedString text(QString::fromUtf8(c.text));
        PLMProjectReplaceOptions options {
            QString::fromUtf8(c.find), QString::fromUtf8(c.replacement), c.kind, c.ignoreCase, false};
        const bool changed = PLMProjectReplace::replaceInText(text, options);
        EXPECT_EQ(text.string(), QString::fromUtf8(c.expected));
        EXPECT_EQ(changed, QString::fromUtf8(c.text) != QString::fromUtf8(c.expected));
    }
}

TEST(ProjectReplaceText, NothingFoundAndInvalidPatternsChangeNothing)
{
    for (const auto& [find, kind] : {std::pair {"zebra", 0}, std::pair {"(unclosed", 4}, std::pair {"", 0}}) {
        platform::MutableAttributedString text(QStringLiteral("Nothing (unclosed here."));
        EXPECT_FALSE(
            PLMProjectReplace::replaceInText(text, {QString::fromUtf8(find), QStringLiteral("x"), kind, true, false}));
        EXPECT_EQ(text.string(), QStringLiteral("Nothing (unclosed here."));
    }
    // Diacritics count unless ignored, and straight and typographic quotes match each other.
    for (const bool ignoreDiacritics : {false, true}) {
        QString title = QStringLiteral("caf\u00e9 and cafe");
        EXPECT_TRUE(PLMProjectReplace::replaceInString(
            title, {QStringLiteral("cafe"), QStringLiteral("bar"), 0, false, ignoreDiacritics}));
        EXPECT_EQ(title, ignoreDiacritics ? QStringLiteral("bar and bar") : QStringLiteral("caf\u00e9 and bar"));
    }
    QString quoted = QStringLiteral("It\u2019s late");
    EXPECT_TRUE(
        PLMProjectReplace::replaceInString(quoted, {QStringLiteral("It's"), QStringLiteral("Is"), 0, false, false}));
    EXPECT_EQ(quoted, QStringLiteral("Is late"));
}

TEST(ProjectReplaceText, TheRevisionColourMarksOnlyTheInsertedText)
{
    const QColor red(Qt::red);
    for (int kind : {0, 4}) {
        platform::MutableAttributedString text(QStringLiteral("old words old"));
        ASSERT_TRUE(PLMProjectReplace::replaceInText(
            text, {QStringLiteral("old"), QStringLiteral("new"), kind, false, false}, red));
        EXPECT_EQ(text.string(), QStringLiteral("new words new"));
        platform::Range run;
        EXPECT_EQ(text.attributesAtIndex(0, &run).value(platform::ForegroundColorAttributeName).value<QColor>(), red);
        EXPECT_EQ(run, platform::Range(0, 3));
        EXPECT_FALSE(text.attributesAtIndex(5).contains(platform::ForegroundColorAttributeName));
        EXPECT_EQ(text.attributesAtIndex(10).value(platform::ForegroundColorAttributeName).value<QColor>(), red);
    }
    // Without a colour the text keeps its attributes.
    platform::MutableAttributedString plain(QStringLiteral("old"));
    ASSERT_TRUE(
        PLMProjectReplace::replaceInText(plain, {QStringLiteral("old"), QStringLiteral("new"), 0, false, false}));
    EXPECT_FALSE(plain.attributesAtIndex(0).contains(platform::ForegroundColorAttributeName));
}
