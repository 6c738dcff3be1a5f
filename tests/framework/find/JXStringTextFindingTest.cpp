// Finding the next or previous occurrence by find type, with wrapping, and through a list of comments.
#include "framework/find/JXStringTextFinding.h"

#include "support/RangePrinting.h"

#include <gtest/gtest.h>

using namespace JXStringTextFinding;
using platform::Range;

namespace {

QString cats()
{
    // cat 0-3, concatenate 4-15 (cat at 7), catalogue 16-25, bobcat 26-32 (cat at 29)
    return QStringLiteral("cat concatenate catalogue bobcat");
}

} // namespace

TEST(StringTextFinding, WordFindTypesAcceptOnlyTheirCandidates)
{
    struct Case {
        QString text;
        QString search;
        int findType;
        platform::StringCompareOptions options;
        QList<Range> found; // every accepted occurrence, in the search direction
    };
    const QString dogs = QStringLiteral("big doghouse and big dog");
    const QList<Case> cases {
        {cats(), QStringLiteral("cat"), JXFindTypeContains, 0, {Range(0, 3), Range(7, 3), Range(16, 3), Range(29, 3)}},
        {cats(), QStringLiteral("cat"), JXFindTypeStartsWord, 0, {Range(0, 3), Range(16, 3)}},
        {cats(), QStringLiteral("cat"), JXFindTypeWholeWord, 0, {Range(0, 3)}},
        {cats(), QStringLiteral("cat"), JXFindTypeEndsWord, 0, {Range(0, 3), Range(29, 3)}},
        {cats(), QStringLiteral("cat"), JXFindTypeEndsWord, platform::BackwardsSearch, {Range(29, 3), Range(0, 3)}},
        {cats(), QStringLiteral("cat"), JXFindTypeRegularExpression, 0, {}},
        {dogs, QStringLiteral("big dog"), JXFindTypeWholeWord, 0, {Range(17, 7)}},
        {dogs, QStringLiteral("big dog"), JXFindTypeStartsWord, 0, {Range(0, 7), Range(17, 7)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.search.toStdString() << " type " << c.findType << " options " << c.options);
        QList<Range> found;
        Range range(0, c.text.size());
        while (true) {
            const Range hit = rangeOfString_options_findType_range(c.text, c.search, c.options, c.findType, range);
            if (hit.length == 0) {
                EXPECT_EQ(hit, Range::notFound());
                break;
            }
            found.append(hit);
            range = (c.options & platform::BackwardsSearch) ? Range(0, hit.location)
                                                            : Range(hit.max(), c.text.size() - hit.max());
        }
        EXPECT_EQ(found, c.found);
    }
}

TEST(StringTextFinding, StringSearchStartsBesideTheSelectionAndWraps)
{
    const QString text = cats();
    bool wrapped = true;
    // The selected occurrence is never found again without wrapping.
    EXPECT_EQ(
        findString_selectedRange_options_wrap_didWrap(text, QStringLiteral("cat"), Range(0, 3), 0, false, &wrapped),
        Range(7, 3));
    EXPECT_FALSE(wrapped);
    EXPECT_EQ(findString_selectedRange_options_wrap_didWrap(
                  text, QStringLiteral("cat"), Range(16, 3), platform::BackwardsSearch, false, &wrapped),
        Range(7, 3));
    // After the last one: the first in the whole text, and the wrap is reported.
    EXPECT_EQ(
        findString_selectedRange_options_wrap_didWrap(text, QStringLiteral("cat"), Range(29, 3), 0, true, &wrapped),
        Range(0, 3));
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(
        findString_selectedRange_options_wrap_didWrap(text, QStringLiteral("cat"), Range(29, 3), 0, false, &wrapped)
            .length,
        0);
    EXPECT_FALSE(wrapped);
    // Nothing at all: still reported as wrapped.
    EXPECT_EQ(findString_selectedRange_options_wrap_didWrap(text, QStringLiteral("dog"), Range(0, 0), 0, true, &wrapped)
                  .length,
        0);
    EXPECT_TRUE(wrapped);
    // A selection at the very end.
    EXPECT_EQ(findString_selectedRange_options_wrap_didWrap(
                  text, QStringLiteral("cat"), Range(text.size(), 0), 0, true, &wrapped),
        Range(0, 3));
    EXPECT_TRUE(wrapped);
}

TEST(StringTextFinding, StraightQuotesFindTypographicOnesButNotTheReverse)
{
    const QString typographic = QStringLiteral("he said \u201Chi\u201D and it\u2019s");
    const QString straight = QStringLiteral("he said \"hi\" and it's");
    EXPECT_EQ(
        findString_selectedRange_options_wrap_didWrap(typographic, QStringLiteral("\"hi\""), Range(0, 0), 0, false),
        Range(8, 4));
    EXPECT_EQ(findString_selectedRange_options_wrap_didWrap(typographic, QStringLiteral("it's"), Range(0, 0), 0, false),
        Range(17, 4));
    EXPECT_EQ(
        findString_selectedRange_options_wrap_didWrap(straight, QStringLiteral("it\u2019s"), Range(0, 0), 0, false)
            .length,
        0);
}

TEST(StringTextFinding, AcceptedSearchSkipsRejectedCandidatesRoundTheText)
{
    const QString text = cats();
    bool wrapped = false;
    EXPECT_EQ(findAcceptedString_selectedRange_options_findType_wrap_didWrap(
                  text, QStringLiteral("cat"), Range(0, 3), 0, JXFindTypeWholeWord, true, &wrapped),
        Range(0, 3));
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(findAcceptedString_selectedRange_options_findType_wrap_didWrap(
                  text, QStringLiteral("cat"), Range(0, 3), 0, JXFindTypeEndsWord, false, &wrapped),
        Range(29, 3));
    EXPECT_FALSE(wrapped);
    EXPECT_EQ(findAcceptedString_selectedRange_options_findType_wrap_didWrap(
                  text, QStringLiteral("conc"), Range(0, 0), 0, JXFindTypeWholeWord, true, &wrapped)
                  .length,
        0);
}

TEST(StringTextFinding, RegularExpressionsSeeTheTextAroundTheirRange)
{
    const QString text = QStringLiteral("one cat\ncat two");
    const auto caret = findExpression(QStringLiteral("^cat"), false);
    bool wrapped = true;
    // From the middle of the first line: only the line start counts, not the range's start.
    auto match = findRegularExpression_selectedRange_forwards_wrap_didWrap(
        text, caret.get(), Range(3, 1), true, false, &wrapped);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->range(), Range(8, 3));
    EXPECT_FALSE(wrapped);
    EXPECT_FALSE(
        findRegularExpression_selectedRange_forwards_wrap_didWrap(text, caret.get(), Range(9, 0), true, false));
    match = findRegularExpression_selectedRange_forwards_wrap_didWrap(
        text, caret.get(), Range(9, 0), true, true, &wrapped);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->range(), Range(8, 3));
    EXPECT_TRUE(wrapped);
    // Backwards answers the last match before the selection.
    const auto word = findExpression(QStringLiteral("\\bca\\w"), true);
    match = findRegularExpression_selectedRange_forwards_wrap_didWrap(text, word.get(), Range(12, 0), false, false);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->range(), Range(8, 3));
    // Case-insensitive unless asked.
    EXPECT_TRUE(findRegularExpression_selectedRange_forwards_wrap_didWrap(
        QStringLiteral("CAT"), findExpression(QStringLiteral("cat"), false).get(), Range(0, 0), true, false));
    // A syntax error finds nothing.
    const auto broken = findExpression(QStringLiteral("ca(t"), false);
    EXPECT_FALSE(broken->isValid());
    EXPECT_FALSE(
        findRegularExpression_selectedRange_forwards_wrap_didWrap(text, broken.get(), Range(0, 0), true, true));
}

TEST(StringTextFinding, TextListSearchRunsTheCommentsInMarginOrder)
{
    // Each comment holds "x" once, so the order of the search shows in the order of the hits.
    QStringList texts {QStringLiteral("a x"), QStringLiteral("b x"), QStringLiteral("x c x"), QStringLiteral("d x")};
    QStringList visited;
    JXFindTextList list {texts.size(), [&](qsizetype index) {
                             visited.append(QString::number(index));
                             return texts.at(index);
                         }};
    Range found;
    bool wrapped = false;
    // From the middle of comment 2 forwards: the rest of 2 first.
    EXPECT_EQ(findString_inTextList_startingIndex_selectedRange_options_findType_wrap(
                  list, QStringLiteral("x"), 2, Range(2, 0), 0, JXFindTypeContains, true, &found, &wrapped),
        2);
    EXPECT_EQ(found, Range(4, 1));
    EXPECT_FALSE(wrapped);
    // With no hit anywhere the order is 2 (after), 3, 0, 1, 2 (before), the wrap set at 0.
    texts = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c x c"), QStringLiteral("d")};
    visited.clear();
    EXPECT_EQ(findString_inTextList_startingIndex_selectedRange_options_findType_wrap(
                  list, QStringLiteral("y"), 2, Range(2, 0), 0, JXFindTypeContains, true, &found, &wrapped),
        -1);
    EXPECT_EQ(visited.mid(1), (QStringList {"2", "3", "0", "1", "2"}));
    EXPECT_TRUE(wrapped);
    // The part before the cursor is searched last.
    EXPECT_EQ(findString_inTextList_startingIndex_selectedRange_options_findType_wrap(
                  list, QStringLiteral("x"), 2, Range(4, 0), 0, JXFindTypeContains, true, &found, &wrapped),
        2);
    EXPECT_EQ(found, Range(2, 1));
    EXPECT_TRUE(wrapped);
    // Without wrap the search stops before comment 0.
    EXPECT_EQ(findString_inTextList_startingIndex_selectedRange_options_findType_wrap(
                  list, QStringLiteral("x"), 2, Range(4, 0), 0, JXFindTypeContains, false, &found, &wrapped),
        -1);
    // A selection at the very end of the last comment goes on at comment 0 without a wrap.
    texts = {QStringLiteral("x"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("dx")};
    EXPECT_EQ(findString_inTextList_startingIndex_selectedRange_options_findType_wrap(
                  list, QStringLiteral("x"), 3, Range(2, 0), 0, JXFindTypeContains, true, &found, &wrapped),
        0);
    EXPECT_FALSE(wrapped);
    EXPECT_EQ(findString_inTextList_startingIndex_selectedRange_options_findType_wrap(
                  list, QStringLiteral("x"), 3, Range(2, 0), 0, JXFindTypeContains, false, &found, &wrapped),
        -1);
    // An index past the end starts at the first comment, backwards at the last.
    EXPECT_EQ(findString_inTextList_startingIndex_selectedRange_options_findType_wrap(
                  list, QStringLiteral("x"), 9, Range::notFound(), 0, JXFindTypeContains, false, &found),
        0);
    EXPECT_EQ(findString_inTextList_startingIndex_selectedRange_options_findType_wrap(list, QStringLiteral("x"), 9,
                  Range::notFound(), platform::BackwardsSearch, JXFindTypeContains, false, &found),
        3);
    // Regular expressions and word types work per comment too.
    texts = {QStringLiteral("bobcat"), QStringLiteral("cat food")};
    list.count = 2;
    EXPECT_EQ(findString_inTextList_startingIndex_selectedRange_options_findType_wrap(
                  list, QStringLiteral("cat"), 0, Range::notFound(), 0, JXFindTypeWholeWord, false, &found),
        1);
    EXPECT_EQ(findString_inTextList_startingIndex_selectedRange_options_findType_wrap(
                  list, QStringLiteral("^c\\w+"), 0, Range::notFound(), 0, JXFindTypeRegularExpression, false, &found),
        1);
    EXPECT_EQ(found, Range(0, 3));
    // No comments: -1.
    EXPECT_EQ(findString_inTextList_startingIndex_selectedRange_options_findType_wrap(
                  JXFindTextList {}, QStringLiteral("x"), 0, Range::notFound(), 0, JXFindTypeContains, true),
        -1);
}
