/*
 * Tests how JXAggregateTextStorage joins several documents into one text of title paragraphs,
 * document texts and separators, and how it maps positions, edits and comments between that text
 * and the documents. The layout cases pin exact strings and ranges for combinations of options.
 * Most other tests start from TwoComponents, whose joined text has known offsets, so their literal
 * ranges depend on its titles and texts. They change either the documents or the joined text and
 * then read the other side. Component lists are also checked for when they are built again and
 * which components raise an exception.
 */
#include "JoinedTextSupport.h"

#include "platform/foundation/Exception.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace joinedtext;
using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace {

constexpr qsizetype NotFound = Range::NotFound;

// Joined-text layouts: the text the options and components give, and where the second component lies.
struct LayoutCase {
    const char* name;
    bool showsTitles;
    bool omitsEmptyTitles;
    bool singleLine;
    // This list and pageBreaks may be shorter than texts. The test reads them with QList::value,
    // which answers an empty title or false past the end.
    QStringList titles;
    QStringList texts;
    QList<bool> pageBreaks;
    QString expected;
    // A component's range takes in its title paragraph, its text and the separator after it, so
    // the ranges follow each other without gaps. For "Abc\nfirst\n\n" that is 4 + 5 + 2 = 11
    // characters.
    QList<Range> componentRanges;
    QList<Range> titleRanges; // empty: titles not shown
};

class JoinedTextLayout : public ::testing::TestWithParam<LayoutCase> { };

TEST_P(JoinedTextLayout, BuildsTitlesTextsAndSeparators)
{
    const LayoutCase& c = GetParam();
    JXAggregateTextStorage aggregate;
    aggregate.setShowsTitles(c.showsTitles);
    aggregate.setOmitsEmptyTitles(c.omitsEmptyTitles);
    aggregate.setUsesSingleLineSeparators(c.singleLine);
    JXTextComponentList components;
    for (qsizetype i = 0; i < c.texts.size(); ++i)
        components.append(component(document(c.texts[i]), c.titles.value(i), c.pageBreaks.value(i)));
    aggregate.setComponents(components);

    EXPECT_EQ(aggregate.string(), c.expected);
    EXPECT_EQ(aggregate.componentRanges(), c.componentRanges);
    EXPECT_EQ(aggregate.titleRanges(), c.titleRanges);
    // The count covers the document texts alone: "first" and "second" give 11, whatever titles and
    // separators stand between them.
    EXPECT_EQ(aggregate.componentsCharacterCount(), qint64(c.texts.join(QString()).size()));
    // Page-break separators carry no separator marker; the marked character of the others does.
    for (qsizetype i = 0; i + 1 < c.texts.size(); ++i) {
        // The loop stops before the last component, which has no separator after it. For the
        // others, last() is the separator that follows component i.
        const Range separator = aggregate.separatorRangesAroundComponentAtIndex(i).last();
        bool marked = false;
        for (qsizetype at = separator.location; at < separator.max(); ++at)
            marked = marked || aggregate.attribute(JXAggregatedSeparatorAttributeName, at).toBool();
        // Separator i stands before component i + 1, so that component's page break flag decides
        // its form.
        EXPECT_EQ(marked, !c.pageBreaks.value(i + 1)) << "separator " << i;
    }
}

// A page break changes "\n\n" to "\n\f", which has the same length, so the ranges of the first two
// cases agree. An omitted empty title has no range, while a kept one has an empty range and still
// adds its newline: the first component grows from 7 to 8. With titles hidden the list of title
// ranges is empty instead of holding notFound entries. In EmptyMiddle the empty text leaves only
// its separator, Range(3, 2).
INSTANTIATE_TEST_SUITE_P(Cases, JoinedTextLayout,
    ::testing::Values(
        LayoutCase {"TitlesBlankLines", true, true, false, {"Abc", "Def"}, {"first", "second"}, {false, false},
            "Abc\nfirst\n\nDef\nsecond", {Range(0, 11), Range(11, 10)}, {Range(0, 3), Range(11, 3)}},
        LayoutCase {"PageBreak", true, true, false, {"Abc", "Def"}, {"first", "second"}, {false, true},
            "Abc\nfirst\n\fDef\nsecond", {Range(0, 11), Range(11, 10)}, {Range(0, 3), Range(11, 3)}},
        LayoutCase {"EmptyTitleOmitted", true, true, false, {"", "Def"}, {"first", "second"}, {},
            "first\n\nDef\nsecond", {Range(0, 7), Range(7, 10)}, {Range::notFound(), Range(7, 3)}},
        LayoutCase {"EmptyTitleKept", true, false, false, {"", "Def"}, {"first", "second"}, {},
            "\nfirst\n\nDef\nsecond", {Range(0, 8), Range(8, 10)}, {Range(0, 0), Range(8, 3)}},
        LayoutCase {"SingleLine", false, true, true, {"Abc", "Def"}, {"first", "second", "third"}, {},
            "first\nsecond\nthird", {Range(0, 6), Range(6, 7), Range(13, 5)}, {}},
        LayoutCase {"EmptyMiddle", false, true, false, {}, {"a", "", "b"}, {}, "a\n\n\n\nb",
            {Range(0, 3), Range(3, 2), Range(5, 1)}, {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The documents are held here as well as by the joined text, so that a test can edit them directly
// and compare pointers. Members are destroyed in reverse order, so the joined text goes before the
// documents.
struct TwoComponents {
    std::shared_ptr<JXTextStorage> first = document(QStringLiteral("first"));
    std::shared_ptr<JXTextStorage> second = document(QStringLiteral("second"));
    JXAggregateTextStorage aggregate;
    // "Abc\nfirst\n\nDef\nsecond": A's title 0-3, text 4-9, separator 9-11; B's title 11-14, text 15-21.
    explicit TwoComponents(bool showsTitles = true)
    {
        // With titles hidden the text is "first\n\nsecond" and the second text starts at 7 instead
        // of 15.
        aggregate.setShowsTitles(showsTitles);
        aggregate.setComponents({component(first, QStringLiteral("Abc"), false, QStringLiteral("A")),
            component(second, QStringLiteral("Def"), false, QStringLiteral("B"))});
    }
};

struct LookupCase {
    const char* what;
    Range range;
    // NotFound when the range touches more than one component or goes beyond the joined text.
    qsizetype index;
    JXAggregateTextElement element;
    // Relative to the start of the component's text and fitted into it. A location before the text
    // becomes 0 and the length is kept as far as it fits: Range(2, 4) starts two characters before
    // the text at 4 and gives Range(0, 4). A range in the separator shrinks to the text's end,
    // Range(5, 0).
    Range componentRange; // componentRangeForAggregateRange_componentIndex
};

TEST(JoinedTextLookup, FindsComponentElementAndLocalRange)
{
    TwoComponents joined;
    const LookupCase cases[] = {
        {"start of the first title", Range(0, 0), 0, JXAggregateTextElement::Title, Range(0, 0)},
        {"inside a title", Range(1, 2), 0, JXAggregateTextElement::Title, Range(0, 2)},
        {"a title's newline", Range(3, 1), 0, JXAggregateTextElement::None, Range(0, 1)},
        {"start of a text", Range(4, 0), 0, JXAggregateTextElement::Text, Range(0, 0)},
        {"after a text's last character", Range(9, 0), 0, JXAggregateTextElement::Text, Range(5, 0)},
        {"between the separator's newlines", Range(10, 0), 0, JXAggregateTextElement::None, Range(5, 0)},
        {"inside a separator", Range(9, 2), 0, JXAggregateTextElement::None, Range(5, 0)},
        {"just before the next title", Range(11, 0), 1, JXAggregateTextElement::Title, Range(0, 0)},
        {"from a title into its text", Range(2, 4), 0, JXAggregateTextElement::None, Range(0, 4)},
        {"across two components", Range(8, 5), NotFound, JXAggregateTextElement::None, Range::notFound()},
        {"end of the joined text", Range(21, 0), 1, JXAggregateTextElement::Text, Range(6, 0)},
        {"beyond the joined text", Range(22, 0), NotFound, JXAggregateTextElement::None, Range::notFound()},
    };
    for (const LookupCase& c : cases) {
        // Starts as Title, so the rows expecting None also prove that the call writes the element
        // when it finds nothing.
        JXAggregateTextElement element = JXAggregateTextElement::Title;
        EXPECT_EQ(joined.aggregate.indexOfComponentContainingRange_effectiveElement(c.range, &element), c.index)
            << c.what;
        EXPECT_EQ(element, c.element) << c.what;
        qsizetype index = -1;
        EXPECT_EQ(joined.aggregate.componentRangeForAggregateRange_componentIndex(c.range, &index), c.componentRange)
            << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
}

TEST(JoinedTextLookup, MapsBackAndAnswersTheRangeQueries)
{
    TwoComponents joined;
    JXAggregateTextStorage& aggregate = joined.aggregate;
    // The second text starts at 15, so its local position 2 is 17 in the joined text.
    EXPECT_EQ(aggregate.aggregateRangeForComponentRange_inTextStorage(Range(2, 3), joined.second.get()), Range(17, 3));
    const auto stranger = document(QStringLiteral("x"));
    EXPECT_EQ(aggregate.aggregateRangeForComponentRange_inTextStorage(Range(0, 1), stranger.get()), Range::notFound());
    EXPECT_EQ(aggregate.textStorageForRange(Range(16, 2)), joined.second);
    EXPECT_EQ(aggregate.textStorageForRange(Range(8, 5)), nullptr);
    EXPECT_EQ(aggregate.indexOfComponentContainingTextStorage(joined.second.get()), 1);
    EXPECT_EQ(aggregate.indexOfComponent(aggregate.components()[1]), 1);
    // An index past the last component answers nullptr or notFound; it does not raise.
    EXPECT_EQ(aggregate.textStorageForComponentAtIndex(2), nullptr);
    EXPECT_EQ(aggregate.rangeOfEntireComponentAtIndex(5), Range::notFound());

    // The first component has a separator only after it and the last only before it, so both
    // answer the same range here.
    EXPECT_EQ(aggregate.separatorRangesAroundComponentAtIndex(0), (QList<Range> {Range(9, 2)}));
    // Title paragraphs lie outside the separators.
    EXPECT_EQ(aggregate.separatorRangesAroundComponentAtIndex(1), (QList<Range> {Range(9, 2)}));
    // Range(2, 10) runs from the first title into the second. Only the part over the first text, 4
    // to 9, remains, and Range(16, 1) lies within a text already.
    EXPECT_EQ(
        aggregate.rangesLimitedToTextRanges({Range(2, 10), Range(16, 1)}), (QList<Range> {Range(4, 5), Range(16, 1)}));

    using Storages = QList<std::shared_ptr<platform::TextStorage>>;
    // An insertion point at the very end of a text still counts as touching it; one character
    // further, between the separator's newlines, it touches none.
    EXPECT_EQ(*aggregate.componentTextStoragesIntersectingRanges({Range(9, 0)}), Storages {joined.first});
    EXPECT_EQ(*aggregate.componentTextStoragesIntersectingRanges({Range(10, 0)}), Storages {});
    EXPECT_EQ(
        *aggregate.componentTextStoragesIntersectingRanges({Range(3, 14)}), (Storages {joined.first, joined.second}));
}

// Here "T2" starts at 6 and its newline is at 8, so the empty text lies at 9, where its separator
// (9 to 11) begins too.
TEST(JoinedTextLookup, EmptyComponentTextHoldsAnInsertionPoint)
{
    const auto empty = document(QString());
    JXAggregateTextStorage aggregate;
    aggregate.setShowsTitles(true);
    aggregate.setSeparatorAttributes({{platform::ForegroundColorAttributeName, QColor(Qt::red)}});
    aggregate.setComponents({component(document(QStringLiteral("a")), QStringLiteral("T1")),
        component(empty, QStringLiteral("T2")), component(document(QStringLiteral("b")), QStringLiteral("T3"))});
    ASSERT_EQ(aggregate.string(), QStringLiteral("T1\na\n\nT2\n\n\nT3\nb"));
    JXAggregateTextElement element;
    // Position 9 is both the empty text and the start of the separator. It must answer Text, or
    // nothing could be typed into an empty document.
    EXPECT_EQ(aggregate.indexOfComponentContainingRange_effectiveElement(Range(9, 0), &element), 1);
    EXPECT_EQ(element, JXAggregateTextElement::Text);
    // The separator after the empty component takes the separator attributes whole.
    EXPECT_EQ(aggregate.attribute(platform::ForegroundColorAttributeName, 9).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(aggregate.attribute(platform::ForegroundColorAttributeName, 10).value<QColor>(), QColor(Qt::red));
}

TEST(JoinedTextComponents, SameListChangesNothingAndBadComponentsRaise)
{
    TwoComponents joined;
    JXAggregateTextStorage& aggregate = joined.aggregate;
    NotificationLog comments(JXTextStorageCommentsDidChangeNotification, &aggregate);
    const JXTextComponentList held = aggregate.components();
    aggregate.setComponents(held);
    EXPECT_EQ(comments.count(), 0);
    // A new list holding equal components is built again.
    JXTextComponentList copy;
    for (const JXTextComponent& c : held)
        copy.append(c);
    aggregate.setComponents(copy);
    // One notification for the whole list tells a rebuild from the skipped call above, which sent
    // none.
    EXPECT_EQ(comments.count(), 1);
    EXPECT_TRUE(joined.first->isAggregateTextStorageComponent());

    // An empty list is allowed: it clears the joined text and releases the documents, which then
    // no longer report being components.
    aggregate.setComponents({});
    EXPECT_EQ(aggregate.length(), 0);
    EXPECT_FALSE(joined.first->isAggregateTextStorageComponent());

    try {
        // FAIL returns from the test at once, so the checks after it run only if the exception
        // came.
        aggregate.setComponents({component(nullptr)});
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.name(), QStringLiteral("JXAggregateTextStorage - nil component."));
    }
    try {
        // A plain TextStorage is refused because it does not implement
        // JXAggregateTextStorageComponent; BareComponent below does and is accepted.
        aggregate.setComponents({component(std::make_shared<platform::TextStorage>(QStringLiteral("plain")))});
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.name(), QStringLiteral("JXAggregateTextStorage - invalid component."));
    }
}

// A storage that joins texts but neither counts words nor keeps comments.
class BareComponent : public platform::TextStorage, public JXAggregateTextStorageComponent {
public:
    using platform::TextStorage::TextStorage;
    // Joining leaves no trace in this class, as both calls do nothing and the answer below stays
    // false.
    void addToAggregateTextStorage() override { }
    void removeFromAggregateTextStorage() override { }
    bool isAggregateTextStorageComponent() const override { return false; }
};

TEST(JoinedTextCounting, WordsOfComponentsAndOfRanges)
{
    TwoComponents joined(false);
    JXAggregateTextStorage& aggregate = joined.aggregate;
    EXPECT_EQ(aggregate.wordCount(), 2);
    // Inserted at the end of "first", this makes "first well-known - thing", which is three words;
    // "second" is the fourth.
    joined.first->replaceCharacters(Range(5, 0), QStringLiteral(" well-known - thing"));
    EXPECT_EQ(aggregate.wordCount(), 4);
    // Words joined by one hyphen count once; a lone dash is no word.
    EXPECT_EQ(aggregate.wordCountForRange(Range(0, aggregate.length())), 4);
    aggregate.setCountsHyphenatedWordsSeparately(true);
    // "well" and "known" now count apart, which raises 4 to 5.
    EXPECT_EQ(aggregate.wordCountForRange(Range(0, aggregate.length())), 5);
    // A range one character too long gives 0 instead of being cut to the text.
    EXPECT_EQ(aggregate.wordCountForRange(Range(0, aggregate.length() + 1)), 0);

    // One component that cannot count words makes the whole word count 0, even though the first
    // document has words. The character count needs only lengths, so "ab" still adds 2.
    aggregate.setComponents(
        {component(joined.first), component(std::make_shared<BareComponent>(QStringLiteral("ab")))});
    EXPECT_EQ(aggregate.wordCount(), 0);
    EXPECT_EQ(aggregate.componentsCharacterCount(), joined.first->length() + 2);
}

// The joined text follows the edits and comment changes of its components only: those of another storage,
// a second joined text's, or a storage it no longer holds leave it as it is.
TEST(JoinedTextComponents, OnlyItsComponentsChangesReachIt)
{
    TwoComponents joined;
    JXAggregateTextStorage& aggregate = joined.aggregate;
    const std::shared_ptr<JXTextStorage> outsider = document(QStringLiteral("outside"));
    JXAggregateTextStorage other;
    other.setShowsTitles(true);
    other.setComponents({component(outsider, QStringLiteral("Out"))});
    NotificationLog comments(JXTextStorageCommentsDidChangeNotification, &aggregate);
    const QString before = aggregate.string();

    outsider->replaceCharacters(Range(0, 0), QStringLiteral("more "));
    EXPECT_TRUE(outsider->addComment_atRange(AttributedString(QStringLiteral("aside")), Range(0, 4)));
    // An insertion at the end of the other joined text goes into its last document, outsider, and
    // must not show up in this one.
    other.replaceCharacters(Range(other.length(), 0), QStringLiteral("!"));
    EXPECT_EQ(aggregate.string(), before);
    EXPECT_EQ(comments.count(), 0);
    EXPECT_EQ(other.string(), QStringLiteral("Out\nmore outside!"));

    joined.second->replaceCharacters(Range(0, 0), QStringLiteral("the "));
    EXPECT_EQ(aggregate.string(), QStringLiteral("Abc\nfirst\n\nDef\nthe second"));
    EXPECT_TRUE(joined.first->addComment_atRange(AttributedString(QStringLiteral("note")), Range(0, 5)));
    // At least one, since the test does not fix how many notifications a single comment causes.
    EXPECT_GE(comments.count(), 1);
    EXPECT_EQ(aggregate.comments(), joined.first->comments());

    // The first document is dropped from the list here, so its later edit must leave the joined
    // text alone while the second is still followed.
    aggregate.setComponents({component(joined.second, QStringLiteral("Def"))});
    const QString alone = aggregate.string();
    joined.first->replaceCharacters(Range(0, 0), QStringLiteral("no "));
    EXPECT_EQ(aggregate.string(), alone);
    joined.second->replaceCharacters(Range(0, 0), QStringLiteral("so "));
    EXPECT_EQ(aggregate.string(), QStringLiteral("Def\nso the second"));
}

TEST(JoinedTextComments, GatheredForwardedAndFound)
{
    TwoComponents joined(false);
    JXAggregateTextStorage& aggregate = joined.aggregate;
    // "first\n\nsecond": the second text starts at 7.
    NotificationLog log(JXTextStorageCommentsDidChangeNotification, &aggregate);
    // Range(8, 3) is Range(1, 3) in the second text, so the comment must be kept by that document
    // and still be reported at the joined range.
    const JXCommentRef comment = aggregate.addComment_atRange(AttributedString(QStringLiteral("note")), Range(8, 3));
    ASSERT_TRUE(comment);
    EXPECT_EQ(joined.second->comments(), QList<JXCommentRef> {comment});
    EXPECT_EQ(aggregate.comments(), QList<JXCommentRef> {comment});
    EXPECT_GE(log.count(), 1);
    EXPECT_EQ(aggregate.rangeOfComment(comment), Range(8, 3));
    EXPECT_EQ(aggregate.attribute(platform::LinkAttributeName, 9).toString(), comment->linkURL());
    // Nothing over a separator or across components.
    EXPECT_FALSE(aggregate.addComment_atRange(std::nullopt, Range(5, 2)));
    // This range runs from the first text across the separator into the second, so no single
    // document could hold the comment.
    EXPECT_FALSE(aggregate.addFootnoteComment_atRange(std::nullopt, Range(3, 6)));
    // One character inside the commented range 8 to 11 is enough to remove the whole comment.
    aggregate.removeCommentsAtRange(Range(9, 1));
    EXPECT_TRUE(aggregate.comments().isEmpty());
    EXPECT_EQ(aggregate.rangeOfComment(comment), Range::notFound());
}

} // namespace
