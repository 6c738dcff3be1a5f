// The comparison operations every snapshot view shares: real diffs through the outside diff tool at each
// granularity, change navigation with wrap-around, and the project's stored granularity.

#include "app/snapshots/PLMSnapshotsViewController.h"
#include "framework/conversion/JXAttributedStringTextComparison.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "support/ExternalTool.h"

#include <gtest/gtest.h>

namespace snapshotcomparisontest {

// The two texts share their middle paragraph. The first differs by single words ("dark " comes in,
// " loudly" goes) and the last is replaced whole, so each granularity finds something to mark and
// something to leave alone.
const QString older = QStringLiteral("The sun rose over the hills, and the birds sang loudly.\n"
                                     "A second paragraph stays as it was.\n"
                                     "The third paragraph goes.");
const QString newer = QStringLiteral("The sun rose over the dark hills, and the birds sang.\n"
                                     "A second paragraph stays as it was.\n"
                                     "A new last paragraph.");

// The text without the runs carrying the mark.
QString withoutRuns(const platform::AttributedString& text, const QString& mark)
{
    // Unmarked stretches have to reach the block too. Their value is an invalid QVariant whose
    // string is empty, so it never equals the mark and the text is kept. A null or empty mark
    // would therefore drop the unchanged text as well.
    QString kept;
    text.enumerateAttribute(JXChangedTextAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            if (value.toString() != mark)
                kept += text.string().mid(range.location, range.length);
        });
    return kept;
}

platform::MutableAttributedString marked(const QString& text, const QList<std::pair<platform::Range, QString>>& marks)
{
    // Each range counts characters in the finished text, as location and length. Adding an
    // attribute doesn't move characters, so the marks can be given in any order.
    platform::MutableAttributedString result(text);
    for (const auto& [range, mark] : marks)
        result.addAttribute(JXChangedTextAttributeName, mark, range);
    return result;
}

} // namespace snapshotcomparisontest

using namespace snapshotcomparisontest;

// A comparison is one text holding both versions. Dropping the runs marked "NewText" must give the
// older text back character for character, and dropping the "OldText" runs the newer one. A lost
// space or line break at the edge of a run fails here.
TEST(SnapshotComparison, EveryGranularityMarksExactlyTheOldAndTheNewText)
{
    REQUIRE_TOOL("diff");
    // The type is a set of bits: 1 marks by paragraphs, 4 by words, and 7 is 1 + 2 + 4, all
    // granularities together. The bits alone and the full set must all keep both texts whole.
    for (const quint64 type : {1u, 2u, 4u, 7u}) {
        SCOPED_TRACE(type);
        platform::Error error;
        const auto result = PLMSnapshotsViewController::comparisonOfText_withOlderText_diffType_error(
            platform::AttributedString(newer), platform::AttributedString(older), type, &error);
        ASSERT_TRUE(result) << error.localizedDescription().toStdString();
        EXPECT_EQ(withoutRuns(*result, QStringLiteral("NewText")), older);
        EXPECT_EQ(withoutRuns(*result, QStringLiteral("OldText")), newer);
        EXPECT_TRUE(PLMSnapshotsViewController::snapshotComparisonTextContainsChanges(*result));
        // The unchanged paragraph is never marked.
        const qsizetype kept = result->string().indexOf(QStringLiteral("A second paragraph"));
        ASSERT_GE(kept, 0);
        // An invalid value means that no run covers this character, neither old nor new.
        EXPECT_FALSE(result->attribute(JXChangedTextAttributeName, kept).isValid());
    }
    // Words mark only the words that changed; paragraphs the whole changed paragraph.
    const auto byWords = PLMSnapshotsViewController::comparisonOfText_withOlderText_diffType_error(
        platform::AttributedString(newer), platform::AttributedString(older), 4, nullptr);
    // Passing null for the error is allowed when the caller only needs to know whether there is a
    // result.
    const auto byParagraphs = PLMSnapshotsViewController::comparisonOfText_withOlderText_diffType_error(
        platform::AttributedString(newer), platform::AttributedString(older), 1, nullptr);
    ASSERT_TRUE(byWords && byParagraphs);
    // The first paragraph changed, but "sun" is in both versions of it. By words it stays
    // unmarked. By paragraphs the whole old and the whole new paragraph are marked, so the first
    // "sun" found lies in a marked run whichever version comes first.
    const qsizetype sun = byWords->string().indexOf(QStringLiteral("sun"));
    EXPECT_FALSE(byWords->attribute(JXChangedTextAttributeName, sun).isValid());
    EXPECT_TRUE(byParagraphs->attribute(JXChangedTextAttributeName, byParagraphs->string().indexOf("sun")).isValid());

    // Equal texts: nothing marked.
    const auto same = PLMSnapshotsViewController::comparisonOfText_withOlderText_diffType_error(
        platform::AttributedString(older), platform::AttributedString(older), 7, nullptr);
    // Equal texts are a success with an unmarked result, not a failure, so a caller must ask
    // whether there are changes and not only whether there is a result.
    ASSERT_TRUE(same);
    EXPECT_FALSE(PLMSnapshotsViewController::snapshotComparisonTextContainsChanges(*same));
}

TEST(SnapshotComparison, ChangeRangesAreFoundForwardAndBackward)
{
    // "Kept. Gone.New. Kept. End." with an old run next to a new one: two changes.
    const platform::MutableAttributedString text = marked(QStringLiteral("Kept. Gone.New. Kept. End."),
        {{platform::Range(6, 5), QStringLiteral("OldText")}, {platform::Range(11, 4), QStringLiteral("NewText")},
            {platform::Range(22, 4), QStringLiteral("NewText")}});
    // Not-found plays two parts: as the start it means no position yet, so the search begins at
    // the near end, and as the result it means no further change in that direction.
    const platform::Range none = platform::Range::notFound();
    struct Case {
        platform::Range start;
        bool forward;
        platform::Range expected;
    };
    // Going forward from 6/5 ("Gone.") gives 11/4 ("New."), although the two runs touch: a change
    // of mark ends a range even with no plain text between. The search itself doesn't wrap, so
    // forward from 22/4 and backward from 6/5 give not-found. An empty range at 0 is a real
    // position, with the first change ahead of it and nothing behind it.
    const Case cases[] = {
        {none, true, platform::Range(6, 5)},
        {platform::Range(0, 0), true, platform::Range(6, 5)},
        {platform::Range(6, 5), true, platform::Range(11, 4)},
        {platform::Range(11, 4), true, platform::Range(22, 4)},
        {platform::Range(22, 4), true, none},
        {none, false, platform::Range(22, 4)},
        {platform::Range(22, 4), false, platform::Range(11, 4)},
        {platform::Range(11, 4), false, platform::Range(6, 5)},
        {platform::Range(6, 5), false, none},
        {platform::Range(0, 0), false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(c.start.location).arg(c.start.length).arg(c.forward).toStdString());
        EXPECT_EQ(
            PLMSnapshotsViewController::snapshotComparisonRangeForText_startRange_forward(text, c.start, c.forward),
            c.expected);
    }
    // An empty text has nothing to enumerate and must give not-found, not an empty range at 0.
    EXPECT_TRUE(PLMSnapshotsViewController::snapshotComparisonRangeForText_startRange_forward(
        platform::AttributedString(QString()), none, true)
                    .isNotFound());
}

// The range search stops at either end of the text, while navigation in a view starts again from
// the other end and puts the change it reaches into the view's selection.
TEST(SnapshotComparison, NavigationWrapsAroundAndLeavesATextWithoutChangesAlone)
{
    platform::TextView view;
    view.setAttributedString(marked(QStringLiteral("One. Two. Three."),
        {{platform::Range(5, 4), QStringLiteral("OldText")}, {platform::Range(10, 6), QStringLiteral("NewText")}}));
    // "Three." at 10/6 is the last change, so the step forward has to go round to "Two." at 5/4,
    // and the step back from there round to 10/6 again.
    view.setSelectedRange(platform::Range(10, 6));
    PLMSnapshotsViewController::navigateChangesInTextView_forward(view, true);
    EXPECT_EQ(view.selectedRange(), platform::Range(5, 4)) << "forward from the last change: the first";
    PLMSnapshotsViewController::navigateChangesInTextView_forward(view, false);
    EXPECT_EQ(view.selectedRange(), platform::Range(10, 6)) << "backward from the first change: the last";

    view.setAttributedString(platform::AttributedString(QStringLiteral("No changes here.")));
    // A selection away from the start shows that navigation without changes neither moves nor
    // collapses it.
    view.setSelectedRange(platform::Range(3, 2));
    PLMSnapshotsViewController::navigateChangesInTextView_forward(view, true);
    EXPECT_EQ(view.selectedRange(), platform::Range(3, 2));
}

TEST(SnapshotComparison, TheProjectGranularityReadsSevenUntilStored)
{
    const QString project = QStringLiteral("/projects/Granularity Test.plum");
    // The key is the package's file name with a suffix. The folder the project lies in plays no
    // part in it.
    const QString key = QStringLiteral("Granularity Test.plum.snapshotsDiffType");
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.removeObject(key);
    EXPECT_EQ(PLMSnapshotsViewController::diffTypeForProjectPath(project), 7u);
    // A stored 0 would select no granularity at all, so it reads as 7, just like a missing value.
    defaults.setInteger(key, 0);
    EXPECT_EQ(PLMSnapshotsViewController::diffTypeForProjectPath(project), 7u);
    PLMSnapshotsViewController::saveDiffType_forProjectPath(5, project);
    // Reading the defaults directly checks the key that was written. A save and a load that agreed
    // on a wrong key would pass the next line alone.
    EXPECT_EQ(defaults.integerForKey(key), 5);
    EXPECT_EQ(PLMSnapshotsViewController::diffTypeForProjectPath(project), 5u);
    // The standard defaults are shared, so the key is taken out again for whatever runs next.
    defaults.removeObject(key);
}
