// Many edits of a long text made as one give the text that the same edits made one at a time (from the last
// back to the first) give, on a plain text (whether it copies the rebuilt text or takes it as it is) and on a
// text storage, which is told of the stretch that changed.
#include "framework/conversion/JXBatchedTextEdits.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

Attributes batchTagged(int tag)
{
    return Attributes {{QStringLiteral("T"), tag}};
}

MutableAttributedString batchLongText()
{
    MutableAttributedString text;
    for (int index = 0; index < 40; ++index)
        text.append(AttributedString(QString(2'500, QChar(u'a' + index % 26)), batchTagged(index % 3)));
    // An edit in the middle leaves a gap there.
    text.replaceCharacters(Range(50'000, 0), QStringLiteral("gap"));
    return text;
}

// A text storage that notes the stretches it is told of.
class BatchNotedStorage : public platform::TextStorage {
public:
    std::vector<Range> editedRanges;

protected:
    void edited(platform::EditActions actions, Range newRange, qsizetype changeInLength) override
    {
        editedRanges.push_back(newRange);
        platform::TextStorage::edited(actions, newRange, changeInLength);
    }
};

} // namespace

TEST(BatchedTextEdits, ManyEditsAtOnceGiveWhatTheyGiveOneAtATime)
{
    using JXBatchedTextEdits::Replacement;
    const struct {
        const char* name;
        std::vector<Replacement> edits;
    } cases[] = {
        {"insertions taking neighbours' tags and replacements",
            {{Range(0, 0), AttributedString(QStringLiteral("<start>"), batchTagged(7))},
                {Range(2'500, 3), AttributedString(QStringLiteral("X"), batchTagged(0))},
                {Range(49'999, 5), AttributedString(QStringLiteral("across the gap"), batchTagged(8))},
                {Range(99'000, 3), AttributedString()}}},
        {"adjacent edits and one at the very end",
            {{Range(10, 2), AttributedString(QStringLiteral("y"), batchTagged(1))},
                {Range(12, 0), AttributedString(QStringLiteral("z"), batchTagged(2))},
                {Range(100'003, 0), AttributedString(QStringLiteral("\n"), batchTagged(2))}}},
        {"deletions only", {{Range(5, 1), AttributedString()}, {Range(70'000, 4'000), AttributedString()}}},
    };
    for (const auto& [name, edits] : cases) {
        SCOPED_TRACE(name);
        MutableAttributedString expected = batchLongText();
        for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
            expected.replaceCharacters(edit->first, edit->second);

        // A plain text either copies the rebuilt text into its own runs or takes it as it is; a text storage
        // is told of the changed stretch either way.
        for (const auto batch :
            {&JXBatchedTextEdits::replaceRanges, &JXBatchedTextEdits::replaceRangesAdoptingRebuiltText}) {
            MutableAttributedString plain = batchLongText();
            batch(plain, edits);
            EXPECT_EQ(plain.string(), expected.string());
            EXPECT_TRUE(plain == expected);
            EXPECT_EQ(plain.runCount(), expected.runCount());
            // Edited on, it stays what the one-at-a-time text becomes.
            MutableAttributedString expectedEdited = expected;
            for (MutableAttributedString* text : {&plain, &expectedEdited}) {
                text->replaceCharacters(Range(3, 1), QStringLiteral("later"));
                text->addAttribute(QStringLiteral("U"), 1, Range(0, 20));
            }
            EXPECT_TRUE(plain == expectedEdited);

            BatchNotedStorage storage;
            storage.setAttributedString(batchLongText());
            storage.editedRanges.clear();
            batch(storage, edits);
            EXPECT_TRUE(storage == expected);
            ASSERT_FALSE(storage.editedRanges.empty());
            const qsizetype change = expected.length() - batchLongText().length();
            EXPECT_EQ(storage.editedRanges.back().location, edits.front().first.location);
            EXPECT_EQ(storage.editedRanges.back().max(), edits.back().first.max() + change);
        }
    }
}
