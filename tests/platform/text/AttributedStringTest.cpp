/*
 * Pins down how attributed text stores its attributes as runs, stretches of characters with one
 * dictionary, and how edits, look-ups and enumerations treat them. Many tests build a text with
 * makeText(), apply an edit or a query, and compare the runs printed by describe() or the reported
 * ranges with literals. Equal neighbours must merge, copies must change alone, and an enumeration
 * must keep its place when its callback edits the text. The Attributes dictionary is also tested
 * by itself against a plain map. expectLookupsMatchRuns() reads the stored runs directly and uses
 * them as the reference for look-ups by name.
 */
#include "platform/foundation/Exception.h"
#include "platform/text/JoinedAttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QUrl>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

using platform::AttributedString;
using platform::Attributes;
using platform::EnumerationOption;
using platform::EnumerationOptions;
using platform::MutableAttributedString;
using platform::Range;

namespace {

struct Piece {
    QString text;
    Attributes attributes;
};

// Pieces are appended one after another, so neighbours with equal attributes already merge here:
// "a" with A=1 followed by "a" with A=1 gives one run "aa". The text can therefore have fewer runs
// than there are pieces.
MutableAttributedString makeText(std::initializer_list<Piece> pieces)
{
    MutableAttributedString text;
    for (const Piece& piece : pieces)
        text.append(AttributedString(piece.text, piece.attributes));
    return text;
}

// Strings are put in quotes so that the string "1" and the number 1 print differently.
QString describeValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return u'"' + value.toString() + u'"';
    return value.toString();
}

// "aa"{A=1} "bb"{}: each stored run with its text and attributes.
QString describe(const AttributedString& text)
{
    // Walking by run number shows the stored division itself. Two adjacent runs with equal
    // dictionaries would appear as two entries, so a missed merge fails the comparison.
    QStringList runs;
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        QStringList entries;
        for (const auto& [name, value] : text.runAttributes(run))
            entries.append(name + u'=' + describeValue(value));
        runs.append(u'"' + text.string().mid(text.runRange(run).location, text.runRange(run).length) + u"\"{"
            + entries.join(u',') + u'}');
    }
    return runs.join(u' ');
}

std::string str(const QString& text)
{
    return text.toStdString();
}

Attributes a(int value)
{
    return Attributes {{QStringLiteral("A"), value}};
}

// A note whose contents compare equal, stored as an object with identity.
struct Note {
    QString text;
    bool operator==(const Note& other) const { return text == other.text; }
};

} // namespace

TEST(AttributedString, ReplacedAndInsertedTextInheritsAttributes)
{
    struct Case {
        const char* what;
        Range range;
        QString replacement;
        QString expected;
    };
    // Base text: "aa"{A=1} "BB"{A=2} "cc"{}
    const Case cases[] = {
        {"insertion at 0 takes the character after it", {0, 0}, "x", R"("xaa"{A=1} "BB"{A=2} "cc"{})"},
        {"insertion between runs takes the character before it", {2, 0}, "x", R"("aax"{A=1} "BB"{A=2} "cc"{})"},
        {"insertion at the end takes the last character", {6, 0}, "x", R"("aa"{A=1} "BB"{A=2} "ccx"{})"},
        {"replacement takes the first replaced character", {1, 2}, "y", R"("ay"{A=1} "B"{A=2} "cc"{})"},
        {"replacement of a whole run keeps that run's attributes", {2, 2}, "zzz", R"("aa"{A=1} "zzz"{A=2} "cc"{})"},
        {"replacing everything takes the first character", {0, 6}, "q", R"("q"{A=1})"},
        {"deletion leaves the neighbours", {2, 2}, "", R"("aa"{A=1} "cc"{})"},
        {"deleting everything leaves no runs", {0, 6}, "", ""},
        {"an empty replacement of nothing changes nothing", {3, 0}, "", R"("aa"{A=1} "BB"{A=2} "cc"{})"},
        // Inside one run only that run grows or shrinks; the runs after it move.
        {"insertion inside a run joins it", {3, 0}, "xy", R"("aa"{A=1} "BxyB"{A=2} "cc"{})"},
        {"deletion inside a run", {4, 1}, "", R"("aa"{A=1} "BB"{A=2} "c"{})"},
        {"a longer replacement inside a run", {3, 1}, "yyy", R"("aa"{A=1} "Byyy"{A=2} "cc"{})"},
        {"deleting a run's first character", {2, 1}, "", R"("aa"{A=1} "B"{A=2} "cc"{})"},
    };
    for (const Case& c : cases) {
        // The text is built anew for each case, so no edit builds on the one before.
        MutableAttributedString text = makeText({{"aa", a(1)}, {"BB", a(2)}, {"cc", {}}});
        // For example, replacing {1, 2} in aaBBcc removes the second a and the first B. The y
        // takes A=1 from that a and joins the remaining a as "ay", and one B is left with A=2.
        text.replaceCharacters(c.range, c.replacement);
        EXPECT_EQ(str(describe(text)), str(c.expected)) << c.what;
    }

    MutableAttributedString empty;
    empty.replaceCharacters({0, 0}, QStringLiteral("new"));
    EXPECT_EQ(str(describe(empty)), R"("new"{})") << "an empty text has no attributes to give";

    MutableAttributedString merged = makeText({{"aa", a(1)}, {"BB", a(2)}, {"aa", a(1)}});
    merged.deleteCharacters({2, 2});
    EXPECT_EQ(str(describe(merged)), R"("aaaa"{A=1})") << "neighbours that meet after a deletion merge";
}

TEST(AttributedString, AttributedReplacementKeepsItsOwnAttributesAndMergesAtTheSeams)
{
    MutableAttributedString text = makeText({{"aa", a(1)}, {"cc", a(3)}});
    // The inserted x equals the run on its left and z the run on its right, so five pieces end as
    // three runs. The y matches neither side and stays apart.
    text.insert(makeText({{"x", a(1)}, {"y", a(2)}, {"z", a(3)}}), 2);
    EXPECT_EQ(str(describe(text)), R"("aax"{A=1} "y"{A=2} "zcc"{A=3})");

    // The text is aaxyzcc here. Characters 1 to 4 give way to the whole old text, so the result is
    // a + aaxyzcc + cc. Reading the source while it was being changed could insert something else.
    text.replaceCharacters({1, 4}, text); // replacing with itself reads the text as it was
    EXPECT_EQ(text.string(), QStringLiteral("aaaxyzcccc"));
    EXPECT_EQ(str(describe(text)), R"("aaax"{A=1} "y"{A=2} "zcccc"{A=3})");

    text.setAttributedString(AttributedString(QStringLiteral("plain")));
    EXPECT_EQ(str(describe(text)), R"("plain"{})");
}

// A look-up without a limit reports the stored run, which ends wherever the dictionary changes.
// With a limit it follows the value of the asked attribute across runs and stops at the limit. For
// A at index 1 that means {1, 1} without a limit, {0, 3} within {0, 4} and {1, 2} within {1, 3}.
TEST(AttributedString, EffectiveRangeIsTheRunLongestEffectiveRangeFollowsOneValue)
{
    const QString A = QStringLiteral("A"), B = QStringLiteral("B");
    // "a"{A=1,B=1} "b"{A=1,B=2} "c"{A=1} "d"{A=2}
    const MutableAttributedString text
        = makeText({{"a", {{A, 1}, {B, 1}}}, {"b", {{A, 1}, {B, 2}}}, {"c", {{A, 1}}}, {"d", {{A, 2}}}});
    struct Case {
        const char* what;
        QString name;
        qsizetype index;
        std::optional<Range> limit; // none: the effective range
        QVariant value;
        Range range;
    };
    const Case cases[] = {
        {"effective range of one attribute is the whole dictionary's run", A, 1, {}, 1, {1, 1}},
        {"longest range joins runs where the value stays", A, 1, Range(0, 4), 1, {0, 3}},
        {"longest range is clipped to the limit", A, 1, Range(1, 3), 1, {1, 2}},
        {"an absent attribute has a longest range too", B, 2, Range(0, 4), QVariant(), {2, 2}},
        {"a value differing on both sides stays one run", B, 1, Range(0, 4), 2, {1, 1}},
        {"at the end of the text", A, 3, Range(0, 4), 2, {3, 1}},
    };
    for (const Case& c : cases) {
        Range range;
        const QVariant value
            = c.limit ? text.attribute(c.name, c.index, &range, *c.limit) : text.attribute(c.name, c.index, &range);
        // An absent attribute reads as an invalid QVariant. The values are compared with the
        // function that RunsCoalesceByValueEquality checks against the merging of runs.
        EXPECT_TRUE(platform::attributeValuesEqual(value, c.value)) << c.what;
        EXPECT_EQ(range, c.range) << c.what << ": " << str(range.toString());
    }

    Range range;
    // The run begins at 2 because the character before it also holds B, although A is 1 in both.
    EXPECT_EQ(text.attributesAtIndex(2, &range), (Attributes {{A, 1}}));
    EXPECT_EQ(range, Range(2, 1));
    text.attributesAtIndex(0, &range, Range(0, 1));
    EXPECT_EQ(range, Range(0, 1));
}

// A look-up by index starts from the run the last one found: walks forwards and backwards, jumps, and look-ups
// after edits that leave fewer runs than that one's number, or move where the runs start, all find the run that
// holds the index, in the text and in a copy that shares its runs.
TEST(AttributedString, LookupsByIndexFindTheRunWhateverWasLookedUpBefore)
{
    // Runs are 1, 2 and 3 characters long in turn and hold the values 0 to 299, 600 characters
    // altogether. Neighbours differ in value, so none of them merge and a run's number equals its
    // value.
    MutableAttributedString text;
    for (int run = 0; run < 300; ++run)
        text.append(AttributedString(QString(1 + run % 3, QLatin1Char('x')), a(run)));
    // Checks a found range from three sides: it holds the index, its first character has the same
    // attributes, and the character before it has different ones. These inner look-ups also change
    // which run was found last, so the next index starts from another place.
    const auto check = [](const AttributedString& checked, const std::vector<qsizetype>& indexes) {
        for (const qsizetype index : indexes) {
            Range range;
            const Attributes found = checked.attributesAtIndex(index, &range);
            ASSERT_TRUE(range.location <= index && index < range.max()) << index;
            ASSERT_EQ(found, checked.attributesAtIndex(range.location)) << index;
            ASSERT_EQ(checked.attribute(QStringLiteral("A"), index), found.value(QStringLiteral("A"))) << index;
            if (range.location > 0)
                ASSERT_NE(checked.attributesAtIndex(range.location - 1), found) << index;
        }
    };
    std::vector<qsizetype> forwards(size_t(text.length()));
    std::iota(forwards.begin(), forwards.end(), 0);
    const std::vector<qsizetype> backwards(forwards.rbegin(), forwards.rend());
    std::vector<qsizetype> jumps = forwards;
    // The generator has a fixed seed, so the order of the jumps does not change from one run of
    // the test to the next.
    std::shuffle(jumps.begin(), jumps.end(), std::mt19937(3));
    check(text, forwards);
    check(text, backwards);
    check(text, jumps);
    const AttributedString copy = text;
    // Makes run 299 the last one found before the deletion below removes it. The copy taken just
    // above still holds its 600 characters and is checked at the end.
    text.attributesAtIndex(text.length() - 1);
    // The last run found lies beyond the runs that are left.
    text.deleteCharacters(Range(20, text.length() - 20));
    // Runs 0 to 8 fill the first 18 characters and run 9 takes index 18. Index 19 is thus the
    // first character of run 10, which the deletion has cut down to one character.
    EXPECT_EQ(text.attribute(QStringLiteral("A"), 19), QVariant(10));
    check(text, {19, 0, 10, 19, 18});
    // Runs that start elsewhere after an insertion before the one found last.
    text.attributesAtIndex(15);
    text.insert(AttributedString(QStringLiteral("yyyy"), a(-1)), 2);
    // Before the insertion, index 15 began run 8 and 14 belonged to run 7. Four characters
    // inserted at 2 push the text along, so 15 and 14 now hold what was at 11 and 10, both in the
    // run with the value 5. A remembered start that had not moved would lead to the wrong run.
    EXPECT_EQ(text.attribute(QStringLiteral("A"), 15), text.attribute(QStringLiteral("A"), 14));
    // Indexes 2 and 5 are the first and last inserted characters, 6 is the rest of the run that
    // the insertion split, and 23 is the end of the text.
    check(text, {15, 16, 2, 5, 6, 23});
    check(copy, jumps);
    EXPECT_EQ(copy.attribute(QStringLiteral("A"), copy.length() - 1), QVariant(299));
}

TEST(AttributedString, RunsCoalesceByValueEquality)
{
    const QString N = QStringLiteral("N");
    const auto note = std::make_shared<Note>(Note {QStringLiteral("same")});
    // A separate object with equal text. Note's operator== calls the two equal, so merged runs
    // would show that contents were compared instead of identity.
    const auto twin = std::make_shared<Note>(Note {QStringLiteral("same")});
    struct Case {
        const char* what;
        QVariant first, second;
        bool merge;
    };
    // The rule ignores the width of a number but keeps its kind: 1 equals qlonglong(1) and 0.5f
    // equals 0.5, while 1, 1.0 and true stay apart. The case of -1 matters because converting it
    // to a 32-bit unsigned int gives 4294967295, so a comparison after conversion would match the
    // two.
    const Case cases[] = {
        {"equal integers", 1, 1, true},
        {"integers of different widths", 1, qlonglong(1), true},
        {"signed and unsigned of one value", -1, uint(4294967295u), false},
        {"float and double of one value", 0.5f, 0.5, true},
        {"integer and real stay apart", 1, 1.0, false},
        {"boolean and integer stay apart", true, 1, false},
        {"a string never equals a number", QStringLiteral("1"), 1, false},
        {"a URL never equals its string", QUrl(QStringLiteral("https://x.org")), QStringLiteral("https://x.org"),
            false},
        {"nested maps compare by the same rule", QVariantMap {{"k", 1}}, QVariantMap {{"k", qlonglong(1)}}, true},
        {"nested maps keep strings and numbers apart", QVariantMap {{"k", 1}}, QVariantMap {{"k", "1"}}, false},
        {"one object with identity", platform::identityValue(note), platform::identityValue(note), true},
        {"two objects with equal contents stay apart", platform::identityValue(note), platform::identityValue(twin),
            false},
    };
    for (const Case& c : cases) {
        MutableAttributedString text = makeText({{"one", {{N, c.first}}}, {"two", {{N, c.second}}}});
        // The run count and the free function are checked against the same flag, so the rule for
        // merging and the rule that callers can ask for cannot drift apart.
        EXPECT_EQ(text.runCount(), c.merge ? 1 : 2) << c.what;
        EXPECT_EQ(platform::attributeValuesEqual(c.first, c.second), c.merge) << c.what;
        // Equal values must have equal hashes. The reverse does not hold, since different values
        // may collide, so the hashes of unequal pairs are not compared.
        if (c.merge) {
            EXPECT_EQ(platform::attributeValueHash(c.first), platform::attributeValueHash(c.second)) << c.what;
        }
    }
}

// setAttributes() puts a new dictionary in place of the old one, while addAttribute() and
// addAttributes() change the named entries and keep the rest. After either, neighbours that have
// become equal must merge.
TEST(AttributedString, AttributeChangesSplitAndMergeRuns)
{
    const QString A = QStringLiteral("A"), B = QStringLiteral("B");
    struct Case {
        const char* what;
        std::function<void(MutableAttributedString&)> edit;
        QString expected;
    };
    // Base text: "aa"{A=1} "bb"{A=2} "cc"{A=1}
    const Case cases[] = {
        {"set over the middle of a run splits it",
            [&](MutableAttributedString& t) {
                // Characters 1 and 2 lose A=1 and A=2 and get the same {B=1}, so a piece cut from
                // two runs ends as one run "ab".
                t.setAttributes({{B, 1}}, {1, 2});
            },
            R"("a"{A=1} "ab"{B=1} "b"{A=2} "cc"{A=1})"},
        {"set equal to both neighbours merges three runs",
            [&](MutableAttributedString& t) {
                t.setAttributes(a(1), {2, 2});
            },
            R"("aabbcc"{A=1})"},
        {"add over several runs keeps their other attributes",
            [&](MutableAttributedString& t) {
                // The range begins and ends inside runs, so both outer runs are split. A keeps its
                // values and B=5 is added, which turns three runs into five.
                t.addAttribute(B, 5, {1, 4});
            },
            R"("a"{A=1} "a"{A=1,B=5} "bb"{A=2,B=5} "c"{A=1,B=5} "c"{A=1})"},
        {"add that makes runs equal merges them",
            [&](MutableAttributedString& t) {
                // The new value overwrites A=2, and the middle then equals both neighbours.
                t.addAttribute(A, 1, {2, 2});
            },
            R"("aabbcc"{A=1})"},
        {"add several at once",
            [&](MutableAttributedString& t) {
                t.addAttributes({{A, 3}, {B, 4}}, {0, 6});
            },
            R"("aabbcc"{A=3,B=4})"},
        {"remove leaves empty dictionaries that merge",
            [&](MutableAttributedString& t) {
                // An empty dictionary is an ordinary value for a run. The text still has one run
                // over its six characters, unlike an empty text, which has none.
                t.removeAttribute(A, {0, 6});
            },
            R"("aabbcc"{})"},
        {"removing an absent attribute changes nothing",
            [&](MutableAttributedString& t) {
                t.removeAttribute(B, {0, 6});
            },
            R"("aa"{A=1} "bb"{A=2} "cc"{A=1})"},
        {"an empty range changes nothing",
            [&](MutableAttributedString& t) {
                // Index 3 lies inside "bb", so a split made for an empty range would show up as
                // two runs of one character.
                t.addAttribute(B, 1, {3, 0});
            },
            R"("aa"{A=1} "bb"{A=2} "cc"{A=1})"},
    };
    for (const Case& c : cases) {
        MutableAttributedString text = makeText({{"aa", a(1)}, {"bb", a(2)}, {"cc", a(1)}});
        c.edit(text);
        EXPECT_EQ(str(describe(text)), str(c.expected)) << c.what;
    }
}

TEST(AttributedString, EqualRunsShareOneDictionary)
{
    const QString B = QStringLiteral("B");
    MutableAttributedString text;
    // a() builds a new dictionary on each pass, so sharing found below comes from the text and not
    // from the caller.
    for (int i = 0; i < 6; ++i)
        text.append(AttributedString(QStringLiteral("word "), a(i % 2)));
    // The addition touches six runs but has two distinct results, {A=0,B=true} and {A=1,B=true}.
    // Runs with the same result must share one storage and not merely hold equal copies.
    text.addAttribute(B, true, {0, text.length()});
    // Run 5 is read below, so a wrong count has to end the test here.
    ASSERT_EQ(text.runCount(), 6);
    EXPECT_TRUE(text.runAttributes(0).isSharedWith(text.runAttributes(2)));
    EXPECT_TRUE(text.runAttributes(1).isSharedWith(text.runAttributes(5)));

    // Dictionaries built separately but equal are shared too.
    MutableAttributedString built;
    for (int i = 0; i < 6; ++i)
        built.append(AttributedString(QStringLiteral("word "), Attributes {{B, i % 2}}));
    EXPECT_TRUE(built.runAttributes(0).isSharedWith(built.runAttributes(4)));
}

TEST(AttributedString, EnumerationVisitsRunsForwardsAndBackwards)
{
    const QString A = QStringLiteral("A"), B = QStringLiteral("B");
    // "aa"{A=1} "bb"{A=1,B=1} "cc"{A=2} "dd"{}
    const MutableAttributedString text = makeText({{"aa", a(1)}, {"bb", {{A, 1}, {B, 1}}}, {"cc", a(2)}, {"dd", {}}});
    using Visits = std::vector<std::pair<QVariant, Range>>;
    struct Case {
        const char* what;
        Range range;
        EnumerationOptions options;
        Visits expected;
    };
    // With the default options a stretch follows the value of A, so aa and bb are reported
    // together as {0, 4} although B divides them. LongestEffectiveRangeNotRequired reports them as
    // {0, 2} and {2, 2}. Reverse changes the order of the visits, not their ranges. Where A is
    // absent the value is invalid.
    const Case cases[] = {
        {"longest runs forwards", {0, 8}, {}, {{1, {0, 4}}, {2, {4, 2}}, {QVariant(), {6, 2}}}},
        {"longest runs backwards", {0, 8}, EnumerationOption::Reverse,
            {{QVariant(), {6, 2}}, {2, {4, 2}}, {1, {0, 4}}}},
        {"stored runs", {0, 8}, EnumerationOption::LongestEffectiveRangeNotRequired,
            {{1, {0, 2}}, {1, {2, 2}}, {2, {4, 2}}, {QVariant(), {6, 2}}}},
        {"stored runs backwards", {0, 8},
            EnumerationOption::LongestEffectiveRangeNotRequired | EnumerationOption::Reverse,
            {{QVariant(), {6, 2}}, {2, {4, 2}}, {1, {2, 2}}, {1, {0, 2}}}},
        {"clipped to the range", {1, 4}, {}, {{1, {1, 3}}, {2, {4, 1}}}},
        {"clipped backwards", {3, 4}, EnumerationOption::Reverse, {{QVariant(), {6, 1}}, {2, {4, 2}}, {1, {3, 1}}}},
        {"an empty range visits nothing", {3, 0}, {}, {}},
    };
    // Stretches at the ends are cut to the requested range: {1, 4} covers indexes 1 to 4 and so
    // reports {1, 3} and {4, 1}.
    for (const Case& c : cases) {
        Visits visits;
        text.enumerateAttribute(A, c.range, c.options,
            [&](const QVariant& value, Range range, bool&) { visits.emplace_back(value, range); });
        // The loop below indexes both lists with one counter, so differing lengths have to end the
        // test first.
        ASSERT_EQ(visits.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < visits.size(); ++i) {
            EXPECT_TRUE(platform::attributeValuesEqual(visits[i].first, c.expected[i].first)) << c.what << " #" << i;
            EXPECT_EQ(visits[i].second, c.expected[i].second) << c.what << " #" << i;
        }
    }

    std::vector<Range> all;
    text.enumerateAttributes({0, 8}, EnumerationOption::Reverse, [&](const Attributes&, Range range, bool& stop) {
        all.push_back(range);
        // The visit that sets stop is itself recorded. The two ranges are therefore the last two
        // runs, and the walk does not reach the others.
        stop = all.size() == 2;
    });
    EXPECT_EQ(all, (std::vector<Range> {{6, 2}, {4, 2}})) << "stop ends the walk";
}

TEST(AttributedString, EnumerationGoesOnAfterEditsInsideTheRun)
{
    const QString A = QStringLiteral("A");
    MutableAttributedString text = makeText({{"aa", a(1)}, {"bbb", {}}, {"cc", a(1)}, {"d", {}}});
    std::vector<Range> visited;
    // The text begins as aabbbccd. Wrapping aa makes it two longer, so bbb is visited at 4 instead
    // of 2. Deleting one b leaves cc at 6, wrapping cc moves d to 10, and d is deleted. The
    // visited ranges are thus positions in the text as it stands at each visit.
    text.enumerateAttribute(A, {0, text.length()}, {}, [&](const QVariant& value, Range range, bool&) {
        visited.push_back(range);
        // The wrapped text carries no attributes and so equals the bare bbb after it. The walk
        // must go on behind the edit and not visit the merged run from its start.
        if (value.isValid()) // tag each run with the attribute: "<" + run + ">"
            text.replaceCharacters(
                range, AttributedString(QStringLiteral("<") + text.string().mid(range.location, range.length) + u'>'));
        else
            text.deleteCharacters({range.location, 1});
    });
    EXPECT_EQ(text.string(), QStringLiteral("<aa>bb<cc>"));
    EXPECT_EQ(visited, (std::vector<Range> {{0, 2}, {4, 3}, {6, 2}, {10, 1}}));

    std::vector<QVariant> attributes;
    MutableAttributedString growing = makeText({{"x", a(1)}, {"y", a(2)}});
    // The end of the walk has to move with the insertions: the range asked for is {0, 2}, but y
    // lies at 3 once x has become ++x. The inserted characters are not visited, so two values are
    // recorded.
    growing.enumerateAttributes({0, 2}, {}, [&](const Attributes& attrs, Range range, bool&) {
        attributes.push_back(attrs.value(A));
        // The attribute goes on first, because after the insertion range would cover a plus sign
        // instead of the letter.
        growing.addAttribute(QStringLiteral("seen"), true, range);
        growing.insert(AttributedString(QStringLiteral("++")), range.location);
    });
    EXPECT_EQ(growing.string(), QStringLiteral("++x++y"));
    EXPECT_EQ(attributes.size(), 2u);
}

TEST(AttributedString, SubstringsAndEquality)
{
    const MutableAttributedString text = makeText({{"aa", a(1)}, {"bb", a(2)}, {"cc", a(1)}});
    EXPECT_EQ(str(describe(text.attributedSubstring({1, 4}))), R"("a"{A=1} "bb"{A=2} "c"{A=1})");
    EXPECT_EQ(str(describe(text.attributedSubstring({2, 2}))), R"("bb"{A=2})");
    EXPECT_TRUE(text.attributedSubstring({3, 0}).isEmpty());
    EXPECT_EQ(text.attributedSubstring({0, 6}), text);

    // Two pieces with equal attributes give the same text as one piece, so equality does not
    // depend on how a text was put together.
    EXPECT_EQ(text, makeText({{"a", a(1)}, {"a", a(1)}, {"bb", a(2)}, {"cc", a(1)}}));
    EXPECT_NE(text, makeText({{"aa", a(1)}, {"bb", a(2)}, {"cc", a(3)}}));
    EXPECT_NE(text, makeText({{"aa", a(1)}, {"bx", a(2)}, {"cc", a(1)}}));
    // The characters are aabbcc on both sides. The border between A=1 and A=2 lies at 1 instead of
    // 2, and that alone must make the texts unequal.
    EXPECT_NE(text, makeText({{"a", a(1)}, {"abb", a(2)}, {"cc", a(1)}}));
    EXPECT_EQ(AttributedString(), MutableAttributedString());

    // Values are held by QVariant as attribute values and keep value semantics.
    MutableAttributedString copy = text;
    copy.addAttribute(QStringLiteral("A"), 9, {0, 1});
    EXPECT_NE(QVariant::fromValue(AttributedString(copy)), QVariant::fromValue(AttributedString(text)));
    EXPECT_EQ(text.attribute(QStringLiteral("A"), 0).toInt(), 1) << "a copy changes alone";
}

TEST(AttributedString, OutOfRangeAccessRaisesTheRangeException)
{
    MutableAttributedString text = makeText({{"abc", a(1)}});
    // The text has three characters, so valid indexes are 0 to 2 and a range must end at 3 or
    // before. {2, 2} ends at 4, and {4, 0} begins beyond the end even though it covers nothing. An
    // empty range at the very end would be a valid place to insert.
    const std::vector<std::function<void()>> misuses = {
        [&] { text.attributesAtIndex(3); },
        [&] { text.attribute(QStringLiteral("A"), -1); },
        [&] {
            text.attributedSubstring({2, 2});
        },
        [&] {
            text.replaceCharacters({4, 0}, QStringLiteral("x"));
        },
        [&] {
            text.addAttribute(QStringLiteral("A"), 1, {0, 4});
        },
        [&] {
            text.setAttributes({}, {Range::NotFound, 1});
        },
        [&] {
            text.enumerateAttributes({1, 3}, {}, [](const Attributes&, Range, bool&) {});
        },
    };
    for (size_t i = 0; i < misuses.size(); ++i) {
        try {
            misuses[i]();
            // Reached when the call returned normally. The failure is recorded without ending the
            // test, so the remaining misuses still run.
            ADD_FAILURE() << "misuse " << i << " did not raise";
        } catch (const platform::Exception& exception) {
            EXPECT_EQ(exception.name(), QStringLiteral("NSRangeException")) << i;
        }
    }
    // A refused call must not leave part of an edit behind.
    EXPECT_EQ(text.string(), QStringLiteral("abc"));
    // The range is valid here, and it is the value that is refused. Attributes::insert() treats an
    // invalid value differently and removes the name.
    EXPECT_THROW(text.addAttribute(QStringLiteral("A"), QVariant(), {0, 1}), platform::Exception);
}

namespace {

// Records what a text storage would be told.
class RecordingText : public MutableAttributedString {
public:
    using MutableAttributedString::MutableAttributedString;
    struct Edit {
        platform::EditActions actions;
        Range range;
        qsizetype change;
        bool operator==(const Edit&) const = default;
    };
    std::vector<Edit> edits;

protected:
    // newRange is given in terms of the text after the edit, and changeInLength is the new length
    // minus the old one. The override stores the report and does not pass it on to the base class.
    void edited(platform::EditActions actions, Range newRange, qsizetype changeInLength) override
    {
        edits.push_back({actions, newRange, changeInLength});
    }
};

} // namespace

TEST(AttributedString, EveryEditIsReported)
{
    using platform::EditAction;
    RecordingText text(QStringLiteral("hello world"));
    // Editing groups nest by a counter, so it takes two endEditing() calls to get back to 0.
    // Grouping must not join or drop reports: four edits leave four records.
    text.beginEditing();
    text.beginEditing();
    text.replaceCharacters({0, 5}, QStringLiteral("goodbye"));
    text.addAttribute(QStringLiteral("A"), 1, {8, 5});
    text.insert(AttributedString(QStringLiteral("!")), 13);
    text.deleteCharacters({0, 8});
    text.endEditing();
    EXPECT_EQ(text.editingDepth(), 1);
    text.endEditing();
    EXPECT_EQ(text.editingDepth(), 0);
    // Replacing hello with goodbye gives {0, 7} and a change of 7 - 5 = 2. The deletion leaves an
    // empty range at 0 and a change of -8. Inserting an attributed string reports both actions,
    // while replacing with a plain string reports characters alone.
    const std::vector<RecordingText::Edit> expected = {
        {EditAction::EditedCharacters, {0, 7}, 2},
        {EditAction::EditedAttributes, {8, 5}, 0},
        {EditAction::EditedCharacters | EditAction::EditedAttributes, {13, 1}, 1},
        {EditAction::EditedCharacters, {0, 0}, -8},
    };
    EXPECT_EQ(text.edits, expected);
    EXPECT_EQ(text.string(), QStringLiteral("world!"));
}

TEST(Attributes, DictionaryBehaviour)
{
    const QString A = QStringLiteral("A"), B = QStringLiteral("B");
    Attributes fromMap(QVariantMap {{B, 2}, {A, 1}, {QStringLiteral("gone"), QVariant()}});
    EXPECT_EQ(fromMap.keys(), (QStringList {A, B})) << "sorted, without invalid values";
    EXPECT_EQ(fromMap, (Attributes {{A, 1}, {B, 2}}));
    EXPECT_EQ(fromMap.toVariantMap(), (QVariantMap {{A, 1}, {B, 2}}));
    // The dictionary on the right was written in another order and holds a wider integer. The two
    // count as equal, so their hashes have to match as well.
    EXPECT_EQ(fromMap.hash(), (Attributes {{B, qlonglong(2)}, {A, 1}}).hash());

    Attributes copy = fromMap;
    // The copy shares its storage until one side changes. The insert below has to detach it first,
    // or fromMap would lose A too.
    EXPECT_TRUE(copy.isSharedWith(fromMap));
    copy.insert(A, QVariant()); // an invalid value removes the name
    EXPECT_FALSE(copy.contains(A));
    EXPECT_TRUE(fromMap.contains(A)) << "copies change alone";
    copy.remove(B);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(copy, Attributes());
    EXPECT_NE(fromMap, (Attributes {{A, 1}, {B, 3}}));
    EXPECT_NE(fromMap, (Attributes {{A, 1}}));
    EXPECT_EQ(fromMap.value<int>(B), 2);
    EXPECT_FALSE(fromMap.value(QStringLiteral("missing")).isValid());
}

// Many names share the few bits a dictionary keeps of the names it holds, and the byte per entry of a small
// dictionary: whatever is inserted and removed in whatever order, every name is found exactly when a plain map
// holds it, and dictionaries built in different orders stay equal. A pool of 24 names keeps the dictionary
// around sixteen entries, where it passes between looking names up by their bytes and by searching.
TEST(Attributes, LookupsAgreeWithAPlainMapAcrossManyNames)
{
    for (const int poolSize : {24, 300}) {
        SCOPED_TRACE(poolSize);
        QStringList names;
        for (int i = 0; i < poolSize; ++i)
            names.append(
                QStringLiteral("%1Attribute%2").arg(i % 2 ? QStringLiteral("NS") : QStringLiteral("JX")).arg(i));
        // "N" and "NS" are the beginnings of the odd-numbered names, so a look-up that compared
        // just the first characters would confuse them.
        names.append({QStringLiteral(""), QStringLiteral("N"), QStringLiteral("NS")});
        // The seed is fixed and the numbers are used directly, so a failing step comes back on the
        // next run.
        std::mt19937 random(5);
        Attributes attributes;
        QVariantMap reference;
        for (int step = 0; step < 4000; ++step) {
            // The three extra names make pools of 27 and 303. A step removes a name with odds of 1
            // in 2 for the small pool and 1 in 3 for the large one, so the large dictionary tends
            // to fill up.
            const QString& name = names.at(int(random() % names.size()));
            // The small pool's dictionary loses names as often as it gains them, so that it shrinks too.
            if (random() % (poolSize < 100 ? 2 : 3) == 0) {
                attributes.remove(name);
                reference.remove(name);
            } else {
                // Now and then through a copy, whose change leaves the original alone.
                if (step % 5 == 0) {
                    const Attributes before = attributes;
                    attributes.insert(name, step);
                    // The reference has not received the new value yet, so it still describes the
                    // state before the insert. Updating it ahead of this check would make the
                    // comparison fail.
                    ASSERT_EQ(before, Attributes(reference));
                } else {
                    attributes.insert(name, step);
                }
                reference.insert(name, step);
            }
            // The full comparison looks up each name of the pool, so it is made at every 7th or
            // 97th step instead of at each one.
            if (step % (poolSize < 100 ? 7 : 97) == 0) {
                for (const QString& probe : names) {
                    // Equal names that are not the stored strings.
                    const QString copied(probe.constData(), probe.size());
                    ASSERT_EQ(attributes.contains(copied), reference.contains(probe)) << qPrintable(probe);
                    ASSERT_EQ(attributes.value(copied), reference.value(probe)) << qPrintable(probe);
                    const QVariant* stored = attributes.storedValue(probe);
                    // A null pointer from storedValue() stands for a missing name. It is turned
                    // into an invalid value, which is what the map returns for a name it lacks.
                    ASSERT_EQ(stored ? *stored : QVariant(), reference.value(probe)) << qPrintable(probe);
                }
                ASSERT_EQ(attributes, Attributes(reference));
                Attributes reversed;
                const QStringList keys = reference.keys();
                // QVariantMap gives its keys in ascending order, so walking from the end inserts
                // them in descending order. Equality and hash must match those of the dictionary
                // built by random steps.
                for (auto key = keys.crbegin(); key != keys.crend(); ++key)
                    reversed.insert(*key, reference.value(*key));
                ASSERT_EQ(reversed, attributes);
                ASSERT_EQ(reversed.hash(), attributes.hash());
            }
        }
    }
    QStringList names {QStringLiteral("JXAttribute0")};
    Attributes attributes {{names.first(), 2}};
    Attributes moved = attributes;
    // moved shares its storage with attributes when its content is taken. The insert below must
    // then start from an empty dictionary and leave one entry with the value 1.
    const Attributes taken = std::move(moved);
    EXPECT_EQ(taken, attributes);
    moved.insert(names.first(), 1); // NOLINT: a moved-from dictionary is empty and usable
    EXPECT_EQ(moved, (Attributes {{names.first(), 1}}));
}

TEST(AttributedString, BackwardEnumerationAllowsEditsInTheRun)
{
    MutableAttributedString text = makeText({{"aa", a(1)}, {"bb", a(2)}, {"cc", a(3)}});
    std::vector<Range> visited;
    // Going backwards, an edit lies after the runs still to come, so their positions do not
    // change. {2, 2} and {0, 2} need no correction although the text grows by two at each visit.
    text.enumerateAttribute(
        QStringLiteral("A"), {0, 6}, EnumerationOption::Reverse, [&](const QVariant&, Range range, bool&) {
            visited.push_back(range);
            // A plain string takes the attributes of the first replaced character, so [cc] keeps
            // A=3 and stays apart from the run before it.
            text.replaceCharacters(range, QStringLiteral("[") + text.string().mid(range.location, range.length) + u']');
        });
    EXPECT_EQ(text.string(), QStringLiteral("[aa][bb][cc]"));
    EXPECT_EQ(visited, (std::vector<Range> {{4, 2}, {2, 2}, {0, 2}}));
}

// A text that takes an equal string's characters keeps one copy with it and reads the same; a different
// string changes nothing, a copy taken before keeps its own characters, and later edits reach neither the
// string nor the copy.
TEST(AttributedString, TextTakesTheCharactersOfAnEqualStringOnly)
{
    MutableAttributedString text
        = makeText({{QStringLiteral("one "), {{QStringLiteral("A"), 1}}}, {QStringLiteral("two"), {}}});
    const QString before = describe(text);
    const AttributedString copy = text;

    // This string is one character short and the next differs in case, so both calls must leave
    // the characters shared with copy.
    text.shareCharactersWith(QStringLiteral("one tw"));
    text.shareCharactersWith(QStringLiteral("one twO"));
    EXPECT_TRUE(text.string().isSharedWith(copy.string()));

    // Converting to upper case and back gives an equal string with storage of its own. If it
    // shared storage with the text from the start, the check after the call would prove nothing.
    const QString equal = QString(QStringLiteral("one two")).toUpper().toLower();
    text.shareCharactersWith(equal);
    EXPECT_TRUE(text.string().isSharedWith(equal));
    EXPECT_FALSE(copy.string().isSharedWith(equal));
    EXPECT_EQ(describe(text), before);

    // The text now shares its characters with equal, so the edit has to detach first or equal
    // would change as well.
    text.replaceCharacters(Range(4, 3), QStringLiteral("three"));
    EXPECT_EQ(equal, QStringLiteral("one two"));
    EXPECT_EQ(copy.string(), QStringLiteral("one two"));
    EXPECT_EQ(text.string(), QStringLiteral("one three"));
}

namespace {

// Every name a run holds is found where it is, through the look-ups that may skip the whole text for a name
// it lacks; and a name no run holds reads as absent over whole stretches.
void expectLookupsMatchRuns(const AttributedString& text, const QStringList& names, const QString& step)
{
    for (const QString& name : names) {
        for (qsizetype run = 0; run < text.runCount(); ++run) {
            const Range range = text.runRange(run);
            // The run's own dictionary is the reference. For a name the run lacks it gives an
            // invalid value, and the look-ups below must do the same.
            const QVariant held = text.runAttributes(run).value(name);
            Range effective;
            EXPECT_EQ(text.attribute(name, range.location, &effective), held) << qPrintable(step + u' ' + name);
            // Without a limit the range is the stored run, even for a name the run does not hold.
            EXPECT_EQ(effective, range) << qPrintable(step + u' ' + name);
            Range longest;
            EXPECT_EQ(text.attribute(name, range.location, &longest, Range(0, text.length())), held)
                << qPrintable(step + u' ' + name);
            // The longest range may reach into neighbours with the same value, so it is required
            // to contain the run, not to equal it.
            EXPECT_TRUE(longest.location <= range.location && longest.max() >= range.max())
                << qPrintable(step + u' ' + name);
        }
        // Marks how far the stretches have come. Each one must start here and the last must end at
        // the length of the text, which rules out gaps and overlaps.
        qsizetype covered = 0;
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range stretch, bool&) {
            EXPECT_EQ(stretch.location, covered) << qPrintable(step + u' ' + name);
            // A stretch can span several runs, so its value is compared with that of each run it
            // touches.
            for (qsizetype run = 0; run < text.runCount(); ++run)
                if (intersectionRange(text.runRange(run), stretch).length > 0)
                    EXPECT_EQ(text.runAttributes(run).value(name), value) << qPrintable(step + u' ' + name);
            covered = stretch.max();
        });
        EXPECT_EQ(covered, text.length()) << qPrintable(step + u' ' + name);
    }
}

} // namespace

TEST(AttributedStringNameSummary, LookupsFindEveryHeldNameAcrossEdits)
{
    QStringList names;
    // The number keeps the names distinct, and zero to four repeated letters vary their length:
    // index 0 gives Name0 and index 7 gives Name7hh. The test adds names 0 to 11 to texts, and the
    // rest are names that no run holds.
    for (int index = 0; index < 48; ++index)
        names << QStringLiteral("Name%1%2").arg(index).arg(QString(QChar(u'a' + index % 26)).repeated(index % 5));
    MutableAttributedString text(QStringLiteral("0123456789abcdefghij"), Attributes {{names[0], 1}});
    expectLookupsMatchRuns(text, names, QStringLiteral("made"));
    text.addAttribute(names[1], 2, Range(3, 4));
    text.addAttributes(Attributes {{names[2], 3}, {names[3], QStringLiteral("x")}}, Range(5, 10));
    expectLookupsMatchRuns(text, names, QStringLiteral("added"));
    // This replaces the whole dictionary, so the first two characters lose names[0] as they gain
    // names[4].
    text.setAttributes(Attributes {{names[4], 4}}, Range(0, 2));
    // names[2] was held until now and is gone from the whole text after this call, so the next
    // check expects it to read as absent again.
    text.removeAttribute(names[2], Range(0, text.length()));
    expectLookupsMatchRuns(text, names, QStringLiteral("set and removed"));
    text.insert(AttributedString(QStringLiteral("inserted"), Attributes {{names[5], 5}}), 6);
    text.replaceCharacters(Range(1, 3), AttributedString(QStringLiteral("rep"), Attributes {{names[6], 6}}));
    text.append(AttributedString(QStringLiteral("tail"), Attributes {{names[7], 7}, {names[8], 8}}));
    expectLookupsMatchRuns(text, names, QStringLiteral("inserted, replaced, appended"));
    // The replaced characters include all of "rep", the one place that held names[6], and the new
    // ones take names[4] from index 0. One edit thus drops a name from the text and spreads
    // another.
    text.replaceCharacters(Range(0, 4), QStringLiteral("plain characters"));
    text.deleteCharacters(Range(2, 3));
    expectLookupsMatchRuns(text, names, QStringLiteral("characters"));

    // Copies: each side's edits stay its own, and a piece of a text finds what that piece holds.
    MutableAttributedString copy = text;
    copy.addAttribute(names[9], 9, Range(0, 5));
    text.addAttribute(names[10], 10, Range(4, 6));
    expectLookupsMatchRuns(copy, names, QStringLiteral("copy"));
    expectLookupsMatchRuns(text, names, QStringLiteral("original"));
    // The piece covers positions 2 to 11 of the copy. names[9] lies on 0 to 4 there, so it reaches
    // the first three characters of the piece.
    const AttributedString piece = copy.attributedSubstring(Range(2, 10));
    expectLookupsMatchRuns(piece, names, QStringLiteral("substring"));
    MutableAttributedString replaced;
    replaced.setAttributedString(piece);
    // The content came from piece, so this edit must not show up there. The check of piece below
    // runs after it for that reason.
    replaced.addAttribute(names[11], 11, Range(0, 1));
    expectLookupsMatchRuns(replaced, names, QStringLiteral("set from a piece"));
    expectLookupsMatchRuns(piece, names, QStringLiteral("piece after its copy's edit"));
    // The parts are given by pointer and range and have 6, 10 and 41 characters, 57 together.
    // names[10] comes from the first part, names[11] from the second, and names[9] from the last
    // two, so look-ups must take the names of the different parts into account.
    const platform::JoinedAttributedString joined(
        {{&text, Range(1, 6)}, {&replaced, Range(0, replaced.length())}, {&copy, Range(0, copy.length())}});
    expectLookupsMatchRuns(joined, names, QStringLiteral("joined"));

    // A name no run holds: one absent stretch, or each stored run when the longest are not asked for.
    const QString absent = names[40];
    std::vector<Range> stretches;
    joined.enumerateAttribute(absent, Range(0, joined.length()), {}, [&](const QVariant& value, Range range, bool&) {
        EXPECT_FALSE(value.isValid());
        stretches.push_back(range);
    });
    EXPECT_EQ(stretches, std::vector<Range> {Range(0, joined.length())});
    stretches.clear();
    // The range leaves out the first and last characters, so the stored runs at both ends must be
    // reported clipped, or not at all if nothing of them remains.
    joined.enumerateAttribute(absent, Range(1, joined.length() - 2),
        EnumerationOption::LongestEffectiveRangeNotRequired,
        [&](const QVariant& value, Range range, bool&) { stretches.push_back(range); });
    const Range limit(1, joined.length() - 2);
    std::vector<Range> runs;
    // The expected list comes from the stored runs, cut to the same limit. A run with no character
    // inside it has a part of length 0 and is left out.
    for (qsizetype run = 0; run < joined.runCount(); ++run)
        if (const Range part = intersectionRange(joined.runRange(run), limit); part.length > 0)
            runs.push_back(part);
    EXPECT_EQ(stretches, runs);
}
