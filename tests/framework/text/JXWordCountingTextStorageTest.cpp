// The plain storage: what each kind of edit reports to the text system.
#include "framework/text/JXWordCountingTextStorage.h"
#include "platform/text/AttributeNames.h"

#include <QColor>
#include <gtest/gtest.h>

using platform::EditAction;
using platform::Range;

namespace wordcountingstoragetest {

// The starting values stand for no report yet: an attribute edit reports a change in length of 0,
// so -1 can't be taken for one.
struct ReportedEdit {
    platform::EditActions mask;
    Range range = Range::notFound();
    qsizetype changeInLength = -1;
    int reports = 0;
};

class EditRecorder : public platform::TextStorageDelegate {
public:
    ReportedEdit last;
    void textStorageDidProcessEditing(
        platform::TextStorage&, platform::EditActions mask, Range range, qsizetype changeInLength) override
    {
        // The old count is read while the new value is built, so reports goes on counting while
        // the other three fields keep just the latest report.
        last = {mask, range, changeInLength, last.reports + 1};
    }
};

} // namespace wordcountingstoragetest

using wordcountingstoragetest::EditRecorder;

TEST(JXWordCountingTextStorage, InitialisersKeepTheirTextAndAttributes)
{
    const platform::Attributes red {{platform::ForegroundColorAttributeName, QColor(Qt::red)}};
    EXPECT_EQ(JXWordCountingTextStorage().string(), QString());
    EXPECT_EQ(JXWordCountingTextStorage(QStringLiteral("one two")).string(), QStringLiteral("one two"));
    const JXWordCountingTextStorage coloured(QStringLiteral("red"), red);
    EXPECT_EQ(coloured.attributesAtIndex(1), red);
    platform::MutableAttributedString source(QStringLiteral("ab"));
    // Covers just the "b", so the copy is checked for an attribute it must carry over and for a
    // character that must stay without any.
    source.addAttributes(red, Range(1, 1));
    const JXWordCountingTextStorage copied(source);
    EXPECT_EQ(copied.string(), QStringLiteral("ab"));
    EXPECT_TRUE(copied.attributesAtIndex(0).isEmpty());
    EXPECT_EQ(copied.attributesAtIndex(1), red);
}

TEST(JXWordCountingTextStorage, ReplacementReportsCharactersAndTheChangeInLengthAttributesReportNoLength)
{
    JXWordCountingTextStorage storage(QStringLiteral("one two three"));
    EditRecorder recorder;
    storage.setDelegate(&recorder);

    // Five characters replace the three of "two": the reported range is the one the new characters
    // hold, and the change is 5 - 3 = 2.
    storage.replaceCharacters(Range(4, 3), QStringLiteral("seven"));
    EXPECT_EQ(storage.string(), QStringLiteral("one seven three"));
    EXPECT_EQ(recorder.last.reports, 1);
    EXPECT_EQ(recorder.last.mask, platform::EditActions(EditAction::EditedCharacters));
    EXPECT_EQ(recorder.last.range, Range(4, 5));
    EXPECT_EQ(recorder.last.changeInLength, 2);

    const platform::Attributes bold {{platform::ForegroundColorAttributeName, QColor(Qt::blue)}};
    storage.setAttributes(bold, Range(0, 3));
    EXPECT_EQ(recorder.last.mask, platform::EditActions(EditAction::EditedAttributes));
    EXPECT_EQ(recorder.last.range, Range(0, 3));
    EXPECT_EQ(recorder.last.changeInLength, 0);

    // Counted in the changed text, where "three" starts at 10 instead of 8.
    storage.addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::green), Range(10, 5));
    EXPECT_EQ(recorder.last.reports, 3);
    EXPECT_EQ(recorder.last.mask, platform::EditActions(EditAction::EditedAttributes));
    EXPECT_EQ(recorder.last.range, Range(10, 5));
    EXPECT_EQ(recorder.last.changeInLength, 0);
    EXPECT_EQ(
        storage.attributesAtIndex(12).value(platform::ForegroundColorAttributeName).value<QColor>(), QColor(Qt::green));
    // The recorder is declared after the storage and so is destroyed first; without this the
    // storage would be left with the address of a dead object.
    storage.setDelegate(nullptr);
}
