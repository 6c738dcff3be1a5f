/*
 * Checks the commands for first-line, hanging and tail indents, line spacing and tab stops by the
 * paragraph styles they leave in the storage and in the typing attributes. Styles built by
 * styleWith go onto the text as one attribute through attributesWith, and styleAt reads them back.
 * The expected numbers are in points and mostly rest on the step that currentIndentIncrement
 * gives, 18 without a ruler. The tail indent test replaces the shared print info for its margins
 * and puts the saved copy back at its end.
 */
#include "FormattingFixture.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/RulerView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextTab.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;

namespace {

// The stops are set even when the list is empty, so the style has exactly the given stops,
// whatever a new ParagraphStyle starts with.
ParagraphStyle styleWith(double firstLine, double head, const QList<double>& tabs)
{
    ParagraphStyle style;
    style.setFirstLineHeadIndent(firstLine);
    style.setHeadIndent(head);
    QList<platform::TextTab> stops;
    for (const double location : tabs)
        stops.append(platform::TextTab(platform::TextAlignment::Left, location));
    style.setTabStops(stops);
    return style;
}

Attributes attributesWith(const ParagraphStyle& style)
{
    return {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// Reading needs the same type that attributesWith put into the variant. An index without the
// attribute gives a default style, not an error.
ParagraphStyle styleAt(platform::TextStorage& storage, qsizetype index)
{
    return storage.attribute(platform::ParagraphStyleAttributeName, index).value<ParagraphStyle>();
}

struct FirstLineCase {
    double firstLine;
    QList<double> tabs;
    bool increase;
    double expected;
};

// The first-line indent moves to the nearest tab stop within one step, else onto the grid of steps.
TEST(IndentCommands, FirstLineIndentSnapsToStopsAndSteps)
{
    // With a step of 18, going up from 10 finds the stop at 36 too far away (26), so the indent
    // becomes 10 + 18 = 28. From 36 the next stop is 36 away, which gives 54. Going down from 50
    // the stop at 36 is only 14 away and is taken. Without stops the indent goes to the next
    // multiple of 18: 10 and 0 up to 18, and 40 down to 36.
    const FirstLineCase cases[] = {
        {10, {36, 72}, true, 28},
        {36, {36, 72}, true, 54},
        {50, {36, 72}, false, 36},
        {10, {}, true, 18},
        {40, {}, false, 36},
        {0, {}, true, 18},
    };
    for (const FirstLineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstLine << (c.increase ? " up" : " down"));
        FormattingFixture f;
        f.setText(AttributedString(
            QStringLiteral("A paragraph\nAnother"), attributesWith(styleWith(c.firstLine, 0, c.tabs))));
        // An insertion point is enough to change its whole paragraph. "A paragraph" and its line
        // break take 12 characters, so index 14 below belongs to the second paragraph.
        f.view->setSelectedRange(Range(3, 0));
        const AttributedString before = f.text();
        if (c.increase)
            f.view->increaseFirstLineIndent();
        else
            f.view->decreaseFirstLineIndent();
        EXPECT_DOUBLE_EQ(styleAt(f.storage(), 0).firstLineHeadIndent(), c.expected);
        EXPECT_DOUBLE_EQ(styleAt(f.storage(), 14).firstLineHeadIndent(), c.firstLine) << "the next paragraph";
        // The typing attributes must change along with the paragraph, or text typed next would
        // bring the old indent back.
        EXPECT_DOUBLE_EQ(f.view->typingAttributes()
                             .value(platform::ParagraphStyleAttributeName)
                             .value<ParagraphStyle>()
                             .firstLineHeadIndent(),
            c.expected);
        EXPECT_EQ(f.closeUndoStep(), QStringLiteral("Change Ruler"));
        EXPECT_TRUE(f.undoGivesBack(before));
    }
}

// One step is half a centimetre with a ruler in centimetres, a quarter inch in other units or without one.
TEST(IndentCommands, StepFollowsTheRulerUnit)
{
    FormattingFixture f;
    EXPECT_DOUBLE_EQ(f.view->currentIndentIncrement(), 18.0);
    platform::ScrollView scrollView;
    // The fixture gives up the view here and its pointer is null from now on. The storage is
    // therefore reached through the local pointer, because the fixture's own helpers would go
    // through the empty one.
    JXBaseTextView* view = f.view.release();
    scrollView.setDocumentView(view);
    scrollView.setHasHorizontalRuler(true);
    scrollView.horizontalRulerView()->setMeasurementUnits(QStringLiteral("Centimeters"));
    // Half a centimetre is 72 / 2.54 / 2 = 14.1732283 points. EXPECT_DOUBLE_EQ tolerates only the
    // last few bits, so this literal has to match the view's value in every digit written.
    EXPECT_DOUBLE_EQ(view->currentIndentIncrement(), 14.173228345);
    view->setAttributedString(AttributedString(QStringLiteral("text"), attributesWith(styleWith(0, 0, {}))));
    view->setSelectedRange(Range(0, 4));
    view->increaseHangingIndent();
    view->increaseHangingIndent();
    EXPECT_DOUBLE_EQ(styleAt(*view->textStorage(), 0).headIndent(), 2 * 14.173228345);
    for (const char* units : {"Inches", "Points", "Picas"}) {
        // Nothing but the unit changes between the calls, so the view must ask the ruler each time
        // and not keep an earlier step.
        scrollView.horizontalRulerView()->setMeasurementUnits(QString::fromLatin1(units));
        EXPECT_DOUBLE_EQ(view->currentIndentIncrement(), 18.0) << units;
    }
}

// Both indents drop by the same amount, never below 0; the decrease commands do nothing at 0.
TEST(IndentCommands, IndentsTogetherAndNeverBelowZero)
{
    FormattingFixture f;
    f.setText(AttributedString(QStringLiteral("text"), attributesWith(styleWith(30, 9, {}))));
    f.view->setSelectedRange(Range(0, 4));
    // The hanging indent has only 9 points to give, so both indents drop by 9 and not by 18. The
    // first line goes from 30 to 21 and the distance between the two is kept.
    f.view->decreaseIndents();
    EXPECT_DOUBLE_EQ(styleAt(f.storage(), 0).firstLineHeadIndent(), 21);
    EXPECT_DOUBLE_EQ(styleAt(f.storage(), 0).headIndent(), 0);
    const AttributedString atZero = f.text();
    // The first line still stands at 21, but the hanging indent at 0 allows no further drop, so
    // neither of the two moves.
    f.view->decreaseIndents();
    f.view->decreaseHangingIndent();
    EXPECT_EQ(f.text(), atZero);
    // Increasing has no such limit, so both gain a full step: 21 + 18 = 39 and 0 + 18 = 18.
    f.view->increaseIndents();
    EXPECT_DOUBLE_EQ(styleAt(f.storage(), 0).firstLineHeadIndent(), 39);
    EXPECT_DOUBLE_EQ(styleAt(f.storage(), 0).headIndent(), 18);
}

// A list item's hanging indent moves by a list level, its tab stops with it; under one level it stays.
TEST(IndentCommands, ListItemsMoveByListLevels)
{
    ParagraphStyle item = styleWith(5, 20, {11, 36});
    item.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{disc}"))});
    FormattingFixture f;
    // The flags ask for the hanging indent alone and for a decrease. A list level is 36 points
    // here, more than the 20 there are, so the style has to come back unchanged.
    const ParagraphStyle down
        = f.view->paragraphStyleFromParagraphStyle_withFirstLineIndent_hangingIndent_tailIndent_increase_increment(
            item, false, true, false, false, 18);
    EXPECT_EQ(down, item);
    const ParagraphStyle up
        = f.view->paragraphStyleFromParagraphStyle_withFirstLineIndent_hangingIndent_tailIndent_increase_increment(
            item, false, true, false, true, 18);
    // The indent moves by 36 points, not by the 18 passed as the increment: 20 + 36 = 56. The
    // stops shift by the same amount, 11 to 47 and 36 to 72, while the first line stays because
    // its flag is false.
    EXPECT_DOUBLE_EQ(up.headIndent(), 56);
    EXPECT_DOUBLE_EQ(up.firstLineHeadIndent(), 5);
    ASSERT_EQ(up.tabStops().size(), 2);
    EXPECT_DOUBLE_EQ(up.tabStops().at(0).location(), 47);
    EXPECT_DOUBLE_EQ(up.tabStops().at(1).location(), 72);
}

// A tail indent of 0 (or less) counts from the right margin: it is first taken as the width of the text
// between the margins, so one step inwards ends a step inside the right margin, not beyond it.
TEST(IndentCommands, TailIndentCountsFromTheTextWidth)
{
    const platform::PrintInfo saved = platform::PrintInfo::sharedPrintInfo();
    platform::PrintInfo printInfo;
    printInfo.setPaperSize(QSizeF(600, 800));
    printInfo.setLeftMargin(90);
    printInfo.setRightMargin(60);
    platform::PrintInfo::setSharedPrintInfo(printInfo);
    FormattingFixture f;
    // The paper is 600 wide and the margins take 90 and 60, which leaves 450.
    EXPECT_DOUBLE_EQ(f.view->textWidthForTailIndents(), 450);
    ParagraphStyle style = styleWith(0, 0, {});
    f.setText(AttributedString(QStringLiteral("text\nmore"), attributesWith(style)));
    style.setTailIndent(-20);
    f.storage().addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(5, 4));
    f.view->selectAll();
    f.view->increaseTailIndent();
    // Each paragraph is worked out from its own tail indent. The first has 0, taken as 450, and
    // ends at 450 - 18 = 432. The second has -20, taken as 430, and ends at 412.
    EXPECT_DOUBLE_EQ(styleAt(f.storage(), 0).tailIndent(), 432);
    EXPECT_DOUBLE_EQ(styleAt(f.storage(), 6).tailIndent(), 412);
    f.view->decreaseTailIndent();
    // The way back leads to 450, the measured width, and not to the 0 that the paragraph started
    // with.
    EXPECT_DOUBLE_EQ(styleAt(f.storage(), 0).tailIndent(), 450);
    platform::PrintInfo::setSharedPrintInfo(saved);
}

// Line spacing and tab stops change whole paragraphs at an insertion point; in the empty last line, or in
// an empty text, only the typing attributes.
TEST(IndentCommands, LineSpacingAndTabStops)
{
    FormattingFixture f;
    f.setText(AttributedString(QStringLiteral("first\nsecond\n"), attributesWith(styleWith(0, 0, {30, 60}))));
    // "first" and its line break take the indexes 0 to 5, so 8 is in the second paragraph, whose
    // line break is at 12.
    f.view->setSelectedRange(Range(8, 0));
    const AttributedString before = f.text();
    f.view->changeLineHeightMultipleTo(1.5);
    EXPECT_DOUBLE_EQ(styleAt(f.storage(), 6).lineHeightMultiple(), 1.5);
    EXPECT_DOUBLE_EQ(styleAt(f.storage(), 12).lineHeightMultiple(), 1.5) << "the terminator too";
    EXPECT_DOUBLE_EQ(styleAt(f.storage(), 0).lineHeightMultiple(), 0);
    EXPECT_EQ(f.closeUndoStep(), QStringLiteral("Change Line Spacing"));
    EXPECT_TRUE(f.undoGivesBack(before));

    f.view->setSelectedRange(Range(2, 0));
    f.view->removeAllTabStops();
    EXPECT_TRUE(styleAt(f.storage(), 0).tabStops().isEmpty());
    EXPECT_EQ(styleAt(f.storage(), 7).tabStops().size(), 2);
    EXPECT_EQ(f.closeUndoStep(), QStringLiteral("Remove Tab Stops"));

    const AttributedString text = f.text();
    // Behind the last line break there is no character that could hold a paragraph style, so only
    // the typing attributes can take the change.
    f.view->setSelectedRange(Range(f.storage().length(), 0));
    f.view->changeLineHeightMultipleTo(2.0);
    f.view->increaseFirstLineIndent();
    EXPECT_EQ(f.text(), text);
    // Both commands must build on the same typing style. Had the indent command started from a
    // fresh one, the line height of 2 would be lost.
    const ParagraphStyle typing
        = f.view->typingAttributes().value(platform::ParagraphStyleAttributeName).value<ParagraphStyle>();
    EXPECT_DOUBLE_EQ(typing.lineHeightMultiple(), 2.0);
    EXPECT_DOUBLE_EQ(typing.firstLineHeadIndent(), 18) << "one step: the stop lies farther";

    // A view without text has nothing in its storage to read a style from, so the command has to
    // work from the typing attributes alone.
    FormattingFixture empty;
    empty.view->removeAllTabStops();
    EXPECT_TRUE(empty.view->typingAttributes()
                    .value(platform::ParagraphStyleAttributeName)
                    .value<ParagraphStyle>()
                    .tabStops()
                    .isEmpty());
}

} // namespace
