// The table-of-contents sheet: its defaults from the page (451 points without one), values already set kept,
// the reset, and a value typed but not confirmed when the sheet closes.
#include "app/controls/PLMToCSheetController.h"
#include "platform/appkit/PrintInfo.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The half-point right margin makes the text width fractional: 612 - 72 - 72.5 = 467.5. The cases
// below expect 467, so the sheet has to drop the fraction; rounding to nearest would give 468 and
// fail.
platform::PrintInfo usLetter()
{
    platform::PrintInfo info;
    info.setPaperSize(QSizeF(612, 792));
    info.setLeftMargin(72);
    info.setRightMargin(72.5);
    return info;
}

} // namespace

TEST(ToCSheetController, DefaultsComeFromThePageAndValuesSetStay)
{
    // An indent or margin of -1 counts as not set and is replaced when the sheet opens. In the
    // last case 12 and 300 survive, yet defaultRightMargin() still follows the page and gives 467.
    const struct {
        const char* name;
        std::optional<platform::PrintInfo> printInfo;
        double indent, margin;
        double expectedIndent, expectedMargin, expectedDefault;
    } cases[] = {
        {"no page", std::nullopt, -1, -1, 36, 451, 451},
        {"US Letter", usLetter(), -1, -1, 36, 467, 467},
        {"set before", usLetter(), 12, 300, 12, 300, 467},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        PLMToCSheetController sheet;
        sheet.setTocIndent(c.indent);
        sheet.setTocRightMargin(c.margin);
        int completions = 0;
        ASSERT_TRUE(
            sheet.beginSheetWithTextView_printInfo_completionHandler(&window, c.printInfo, [&] { ++completions; }));
        EXPECT_EQ(sheet.tocIndent(), c.expectedIndent);
        EXPECT_EQ(sheet.tocRightMargin(), c.expectedMargin);
        EXPECT_EQ(sheet.defaultRightMargin(), c.expectedDefault);
        EXPECT_TRUE(sheet.window()->isVisible());
        sheet.closeSheet();
        // Checked with no event processing after closeSheet(), so the completion must run exactly
        // once and before that call returns.
        EXPECT_EQ(completions, 1);
    }
}

TEST(ToCSheetController, TheResetAndATypedValueReachTheCompletion)
{
    QWidget window;
    window.show();
    PLMToCSheetController sheet;
    sheet.setTocIndent(10);
    sheet.setTocRightMargin(200);
    // Starts at 0 so that the 1 expected after the reset shows a real change.
    sheet.setTocUsesPageWidthForRightMargin(0);
    double indentSeen = -1;
    ASSERT_TRUE(sheet.beginSheetWithTextView_printInfo_completionHandler(
        &window, std::nullopt, [&] { indentSeen = sheet.tocIndent(); }));
    sheet.resetToDefaults();
    EXPECT_EQ(sheet.tocIndent(), 36);
    EXPECT_EQ(sheet.tocRightMargin(), 451);
    EXPECT_EQ(sheet.tocUsesPageWidthForRightMargin(), 1);

    auto* field = sheet.window()->findChild<QDoubleSpinBox*>(QStringLiteral("tocIndent"));
    ASSERT_TRUE(field);
    field->setFocus();
    // With the old number selected, the typed digits replace it instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("50"));
    EXPECT_EQ(sheet.tocIndent(), 36) << "not yet confirmed";
    // Closing has to commit the pending 50 before it calls the completion, which reads tocIndent()
    // at that moment; the other order would leave 36 in indentSeen.
    sheet.closeSheet();
    EXPECT_EQ(indentSeen, 50);
    // A second sheet on a window that shows one is refused.
    PLMToCSheetController other;
    QWidget busy;
    ASSERT_TRUE(other.beginSheetWithTextView_printInfo_completionHandler(&busy, std::nullopt, {}));
    PLMToCSheetController third;
    // The refused call returns false and must also leave its completion uncalled, as running it
    // fails the test.
    EXPECT_FALSE(third.beginSheetWithTextView_printInfo_completionHandler(&busy, std::nullopt, [] { FAIL(); }));
    other.closeSheet();
}
