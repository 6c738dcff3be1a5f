// Hierarchical numbers of compiled items: numbering in compile order with restarts, the number forms, escapes,
// tags inside item links and list markers holding a tag.

#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::MutableAttributedString;
using platform::Range;

namespace compilehierarchicalnumberstest {

// One numbered item of a sequence: which fixture item, the text it holds and what it becomes.
struct Step {
    const char* item; // "c1", "c2", or "s0".."s5" for the scenes
    const char* text;
    const char* expected;
};

// The steps of a sequence share the engine's numbering state, so each expected text depends on all
// steps before it, and their order is part of the test.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

class HierarchicalNumbers : public compiletest::CompileEngineTest {
protected:
    // Turns the short names of the tables into fixture items: "s3" loses its first letter and
    // gives scene 3. Names other than c1 and c2 are all read this way, and the index is not
    // checked here, so it must lie between 0 and 5.
    PLMBinderDocumentPointer named(const QString& name) const
    {
        if (name == QLatin1String("c1"))
            return item(project->chapterOne);
        if (name == QLatin1String("c2"))
            return item(project->chapterTwo);
        return item(project->scenes.at(name.mid(1).toInt()));
    }

    // Passed as the top group, below which the levels are counted: chapters are the first level,
    // scenes the second.
    PLMBinderDocumentPointer draft() const { return item(project->builder.draft); }

    // Puts the engine back to the start of a compile. All three values go together: the last
    // numbers, the kind they were written in and the string kept for each item. If the first
    // stayed, the next sequence would count on from the last.
    void resetState()
    {
        engine->numbering().previousHierarchicalNumberingInfo.clear();
        engine->numbering().previousHierarchicalNumberType = 0;
        engine->numbering().documentHierarchicalNumberingInfo.clear();
    }

    // Each call moves the engine's numbering on as compiling that item would, so it is not a plain
    // query and calls must come in compile order.
    QString number(const char* itemName, const QString& text)
    {
        MutableAttributedString string(text);
        engine->updateHierarchicalNumbersForBinderDocument_inText_topGroup(
            named(QString::fromLatin1(itemName)), string, draft());
        return string.string();
    }
};

} // namespace compilehierarchicalnumberstest

using namespace compilehierarchicalnumberstest;

// Numbers count the items that hold a tag, not places in the binder. In the first sequence Pause
// is skipped, so Visitor gets 1.2, and Night gets 2.1 although it is the second scene of its
// chapter. Letter forms change the first level only, as in A.1. Two tags of one kind in an item
// show the same number, so "1 of 1" is followed by 2 in the next scene.
TEST_F(HierarchicalNumbers, SequencesNumberInCompileOrderWithRestartsAndForms)
{
    // Scenes: s0 Arrival, s1 Pause, s2 Visitor under chapter one; s3 Storm, s4 Night, s5 Dawn under chapter two.
    const std::vector<Sequence> sequences {
        {"items left out leave no gaps",
            {{"c1", "<$hn>", "1"}, {"s0", "<$hn>", "1.1"}, {"s2", "<$hn>", "1.2"}, {"c2", "<$hn>", "2"},
                {"s4", "<$hn>", "2.1"}}},
        {"leaving out the first chapter still starts at 1", {{"c2", "<$hn>", "1"}, {"s3", "Scene <$HN>", "Scene 1.1"}}},
        {"zero-based first level", {{"c1", "<$hn_0>", "0"}, {"s0", "<$hn_0>", "0.1"}, {"c2", "<$hn_0>", "1"}}},
        {"letters in capitals", {{"c1", "<$AHN>", "A"}, {"s0", "<$AHN>", "A.1"}, {"c2", "<$AHN>", "B"}}},
        {"letters in lower case", {{"c1", "<$ahn>", "a"}, {"s0", "<$ahn>", "a.1"}, {"c2", "<$ahn>", "b"}}},
        {"outline form", {{"c1", "<$aon>", "I"}, {"s0", "<$aon>", "A"}, {"c2", "<$aon>", "II"}}},
        {"switching kinds restarts",
            {{"c1", "<$hn>", "1"}, {"s0", "<$hn>", "1.1"}, {"s2", "<$ahn>", "a.1"}, {"c2", "<$ahn>", "b"}}},
        {"restart tag in the text before the tag",
            {{"c1", "<$hn>", "1"}, {"c2", "<$rst_hn><$hn>", "1"}, {"s3", "<$hn>", "1.1"}}},
        {"restart directly before a tag of the same kind", {{"c1", "<$hn>", "1"}, {"c2", "<$rst><$hn>", "<$rst>1"}}},
        {"escaped tags stay literal", {{"c1", "\\<$hn> is <$hn>", "<$hn> is 1"}, {"c2", "\\<$aon>", "<$aon>"}}},
        {"level tags count below the ancestor",
            {{"c1", "<$hn>", "1"}, {"s0", "<$hn_level1> of <$hn_level1>", "1 of 1"}, {"s2", "<$hn_level1>", "2"}}},
        {"a level tag without digits is a level-0 tag", {{"c1", "<$hn>", "1"}, {"s0", "<$hn_level>", "1.1"}}},
        {"an unfinished level tag is left", {{"c1", "<$hn_level2 <$hn>", "<$hn_level2 1"}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // Once per sequence and not per step, since the steps are meant to build on each other.
        resetState();
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE(step.item);
            EXPECT_EQ(number(step.item, QString::fromUtf8(step.text)), QString::fromUtf8(step.expected));
        }
    }
}

TEST_F(HierarchicalNumbers, EveryKindInOneItemWritesTheSameNumbersInItsOwnFormOnEveryRun)
{
    // Repeats the same steps from a cleared state; a number that leaked from one run into the next
    // would change the later results.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        resetState();
        // These two calls bring the count to chapter 2, so the first scene after them is 2.1.
        number("c1", QStringLiteral("<$hn>"));
        number("c2", QStringLiteral("<$hn>"));
        // All tags show the one position 2.1. The outline form writes only the item's own level,
        // A; letters turn the first level into B; the zero-based form lowers the first level
        // alone, giving 1.1; and the level tag leaves out the chapter, giving 1.
        EXPECT_EQ(number("s3", QStringLiteral("<$aon> <$hn> <$AHN> <$hn_0> <$hn_level1>")),
            QStringLiteral("A 2.1 B.1 1.1 1"));
        // The decimal kind drove: its numbers go on to the next item, and the item keeps its string.
        EXPECT_EQ(engine->numbering()
                      .documentHierarchicalNumberingInfo.value(named(QStringLiteral("s3"))->uniqueID())
                      .toString(),
            QStringLiteral("2.1"));
        // Five tags in the scene before used up one number, not five.
        EXPECT_EQ(number("s5", QStringLiteral("<$hn>")), QStringLiteral("2.2"));
    }
}

TEST_F(HierarchicalNumbers, TagsInItemLinksStayWhileListMarkersHoldingThemAreRewritten)
{
    resetState();
    MutableAttributedString text(QStringLiteral("<$hn> see <$hn>\n"));
    // The first tag takes positions 0 to 4 and " see " takes 5 to 9, so the second tag starts at
    // 10 and is 5 long.
    const Range linked(10, 5);
    text.addAttribute(platform::LinkAttributeName,
        JXURLAdditions::plumenerLinkURLFromUniqueID(named(QStringLiteral("c1"))->uniqueID()), linked);
    platform::ParagraphStyle style;
    // The marker mixes a tag, in capitals, with the list's own number placeholder. Only the tag
    // may be replaced.
    const auto tagged = std::make_shared<platform::TextList>(QStringLiteral("<$HN>-{decimal}"));
    // A starting number other than the usual 1 shows whether it survives when the list is written
    // anew.
    tagged->setStartingItemNumber(4);
    const auto plain = std::make_shared<platform::TextList>(QStringLiteral("{lower-alpha})"));
    style.setTextLists({tagged, plain});
    text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(0, text.length()));

    engine->updateHierarchicalNumbersForBinderDocument_inText_topGroup(named(QStringLiteral("c2")), text, draft());

    EXPECT_EQ(text.string(), QStringLiteral("1 see <$hn>\n"));
    // After the first tag has shrunk to "1", the linked tag begins at position 6 and must still
    // carry its link.
    EXPECT_TRUE(JXURLAdditions::isPlumenerLink(text.attribute(platform::LinkAttributeName, 6)));
    const auto lists
        = text.attribute(platform::ParagraphStyleAttributeName, 0).value<platform::ParagraphStyle>().textLists();
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists.at(0)->markerFormat(), QStringLiteral("1-{decimal}"));
    EXPECT_EQ(lists.at(0)->startingItemNumber(), 4);
    // Compares pointers: a list whose marker holds no tag stays the same object and is not
    // replaced by an equal copy.
    EXPECT_EQ(lists.at(1), plain);
}

TEST_F(HierarchicalNumbers, RestartTagsAreRemovedOnlyInsideTheRange)
{
    // The content is of no matter here. It only has to be non-empty, so that clearing it can be
    // seen.
    engine->numbering().previousHierarchicalNumberingInfo
        = QVariantMap {{QStringLiteral("LastOriginalNumbers"), QVariantList {1}}};
    MutableAttributedString text(QStringLiteral("<$rst_hn>a<$RST_HN>b<$rst_hn>"));
    // Starts at 1 to show that the change is assigned and not added to the old value.
    qsizetype change = 1;
    // The range ends just before the third tag, which starts at 20. Two tags of 9 characters go,
    // hence -18, and the second shows that capitals are ignored.
    engine->checkForHierarchicalNumberingRestartInText_range_changeInLength(text, Range(0, 20), &change);
    EXPECT_EQ(text.string(), QStringLiteral("ab<$rst_hn>"));
    EXPECT_EQ(change, -18);
    EXPECT_TRUE(engine->numbering().previousHierarchicalNumberingInfo.isEmpty());

    engine->numbering().previousHierarchicalNumberingInfo
        = QVariantMap {{QStringLiteral("LastOriginalNumbers"), QVariantList {1}}};
    // The text is now "ab" and the remaining tag, and the range covers only "ab". No tag is met,
    // so the numbers so far must survive.
    engine->checkForHierarchicalNumberingRestartInText_range_changeInLength(text, Range(0, 2), &change);
    EXPECT_EQ(change, 0);
    EXPECT_FALSE(engine->numbering().previousHierarchicalNumberingInfo.isEmpty());

    // A tag before the range, or one that only deleting another would form, stays.
    MutableAttributedString item(QStringLiteral("<$rst_hn>ab<$rst_<$rst_hn>hn>"));
    engine->checkForHierarchicalNumberingRestartInText_range_changeInLength(item, Range(9, 21), &change);
    // Taking out the inner tag joins "<$rst_" and "hn>" into a new one. The text is not searched
    // again from there, so the new tag stays and the change is a single -9.
    EXPECT_EQ(item.string(), QStringLiteral("<$rst_hn>ab<$rst_hn>"));
    EXPECT_EQ(change, -9);
}

TEST(HierarchicalNumberOutlineForm, LevelsReadRomanLettersDecimalLettersRoman)
{
    // The outermost level is Roman capitals, then capital letters, then decimals, small letters
    // and small Roman numerals, with those last three repeating from level 5 on. A level below 0
    // counts as 0, letters go on after Z with AA for 27, and the number 0 gives an empty text on
    // either kind of level tried.
    const struct {
        qint64 number;
        qint64 level;
        const char* expected;
    } cases[] = {{4, 0, "IV"}, {1, -1, "I"}, {2, 1, "B"}, {27, 1, "AA"}, {3, 2, "3"}, {2, 3, "b"}, {4, 4, "iv"},
        {1, 5, "1"}, {3, 6, "c"}, {0, 0, ""}, {0, 3, ""}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.level);
        EXPECT_EQ(PLMCompileDraftHelper::alphanumericOutlineStringForNumber_levelIndex(entry.number, entry.level),
            QString::fromLatin1(entry.expected));
    }
}
