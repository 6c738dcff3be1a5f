// Titles, labels and texts that shrink their fonts to fit in a translated interface, and the cell that fits
// its font in every language.
#include "framework/controls/JXAutoShrinking.h"
#include "framework/controls/JXAutoShrinkingButton.h"
#include "framework/controls/JXAutoShrinkingLabelsTabView.h"
#include "framework/controls/JXAutoShrinkingMatrix.h"
#include "framework/controls/JXAutoShrinkingTextField.h"
#include "framework/controls/JXFontShrinkingCell.h"

#include "support/TextBuilders.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QTabBar>
#include <cmath>
#include <gtest/gtest.h>

namespace jxautoshrinkingtest {

QFont dejaVuFont(double size)
{
    return textbuilders::font(QStringLiteral("DejaVu Sans"), size);
}

// Runs the test as if the program were translated.
class AutoShrinking : public testing::Test {
protected:
    void SetUp() override
    {
        JXAutoShrinking::setDevelopmentLanguageTest([this] { return developmentLanguage; });
    }
    void TearDown() override { JXAutoShrinking::setDevelopmentLanguageTest(nullptr); }
    bool developmentLanguage = false;
};

// A button whose title rectangle is the width given.
void giveTitleRoom(JXAutoShrinkingButton& button, double room)
{
    button.resize(200, 30);
    const double margins = 200 - JXButtonCellAutoShrinking::titleRectWidth(button, button.rect());
    button.resize(int(std::ceil(room + margins)), 30);
}

class MeasuringCell : public JXFontShrinkingCell {
public:
    using JXFontShrinkingCell::JXFontShrinkingCell;
    mutable QList<double> measuredSizes;
    double widthAtOnePoint = 0;

protected:
    double measuredWidth(const QFont& font) const override
    {
        measuredSizes.append(font.pointSizeF());
        return font.pointSizeF() * widthAtOnePoint;
    }
};

} // namespace jxautoshrinkingtest

using namespace jxautoshrinkingtest;

TEST_F(AutoShrinking, AButtonTitleShrinksAPointAtATimeToNineAtMostAndNeverGrowsBack)
{
    const QString title = QStringLiteral("Preferences and Options");
    const double at11 = JXAutoShrinking::titleWidth(title, dejaVuFont(11));
    ASSERT_LT(at11 + 1, JXAutoShrinking::titleWidth(title, dejaVuFont(12)));

    JXAutoShrinkingButton button(title);
    button.setFont(dejaVuFont(13));
    giveTitleRoom(button, std::ceil(at11));
    button.awakeFromNib();
    EXPECT_EQ(button.font().pointSizeF(), 11);
    // Wider again: the title keeps the smaller font.
    button.resize(button.width() + 200, 30);
    button.show();
    EXPECT_EQ(button.font().pointSizeF(), 11);

    // Never fitting: 9 points, where shrinking stops; a new title shrinks at once.
    button.setFont(dejaVuFont(13));
    button.resize(20, 30);
    button.setTitle(title + QStringLiteral(" for this project"));
    EXPECT_EQ(button.font().pointSizeF(), 9);
}

TEST_F(AutoShrinking, InTheDevelopmentLanguageNothingShrinks)
{
    developmentLanguage = true;
    JXAutoShrinkingButton button(QStringLiteral("Preferences and Options"));
    button.setFont(dejaVuFont(13));
    button.resize(20, 30);
    button.awakeFromNib();
    EXPECT_EQ(button.font().pointSizeF(), 13);
    JXAutoShrinkingTextField field;
    field.setFont(dejaVuFont(13));
    field.resize(20, 20);
    field.setStringValue(QStringLiteral("A long label"));
    EXPECT_EQ(field.font().pointSizeF(), 13);
    // The program ships English only, so it is always in its development language.
    JXAutoShrinking::setDevelopmentLanguageTest(nullptr);
    EXPECT_TRUE(JXAutoShrinking::isUsingDevelopmentLanguage());
}

TEST_F(AutoShrinking, MatrixButtonsTabLabelsAndTextFieldsShrinkToTheirRoom)
{
    JXAutoShrinkingMatrix matrix;
    auto* grid = new QGridLayout(&matrix);
    auto* first = new QRadioButton(QStringLiteral("Keep the formatting of the pasted text"));
    auto* second = new QRadioButton(QStringLiteral("Short"));
    first->setFont(dejaVuFont(13));
    second->setFont(dejaVuFont(13));
    grid->addWidget(first, 0, 0);
    grid->addWidget(second, 1, 0);
    matrix.resize(150, 60);
    matrix.awakeFromNib();
    EXPECT_LT(first->font().pointSizeF(), 13);
    EXPECT_EQ(second->font().pointSizeF(), 13);

    JXAutoShrinkingLabelsTabView tabs;
    for (const char* label : {"Formatting Options", "Compile Settings", "Appearance"})
        tabs.addTab(new QWidget, QString::fromLatin1(label));
    tabs.tabBar()->setFont(dejaVuFont(13));
    const double natural = tabs.minimumTabsWidth();
    tabs.resize(int(natural * 0.85), 200);
    tabs.awakeFromNib();
    EXPECT_LT(tabs.tabBar()->font().pointSizeF(), 13);
    EXPECT_TRUE(tabs.minimumTabsWidth() <= tabs.width() || tabs.tabBar()->font().pointSizeF() == 9);
    // Without a tab bar nothing changes.
    JXAutoShrinkingLabelsTabView tabless;
    tabless.addTab(new QWidget, QStringLiteral("Formatting Options and Settings"));
    tabless.tabBar()->setFont(dejaVuFont(13));
    tabless.tabBar()->hide();
    tabless.resize(40, 100);
    tabless.awakeFromNib();
    EXPECT_EQ(tabless.tabBar()->font().pointSizeF(), 13);

    JXAutoShrinkingTextField line;
    line.setFont(dejaVuFont(13));
    line.resize(120, 20);
    line.setStringValue(QStringLiteral("A label a little too long"));
    EXPECT_LT(line.font().pointSizeF(), 13);
    EXPECT_TRUE(line.textFits(line.font()) || line.font().pointSizeF() == 9);
    EXPECT_FALSE(line.textFits(QFont(line.font().family(), int(line.font().pointSizeF()) + 1)));

    JXAutoShrinkingTextField wrapped;
    wrapped.setWraps(true);
    wrapped.setFont(dejaVuFont(13));
    wrapped.resize(120, 40);
    wrapped.setStringValue(QStringLiteral("A wrapped label that runs over three or four lines at thirteen points"));
    EXPECT_LT(wrapped.font().pointSizeF(), 13);
    // The height rule: a longer side lets the same text keep a larger font.
    JXAutoShrinkingTextField taller;
    taller.setWraps(true);
    taller.setFont(dejaVuFont(13));
    taller.resize(120, 400);
    taller.setStringValue(wrapped.stringValue());
    EXPECT_EQ(taller.font().pointSizeF(), 13);
}

TEST(JXFontShrinkingCell, FitsFromTheBaseSizeDownToTheMinimumAndGrowsBack)
{
    MeasuringCell cell(QStringLiteral("A cell"));
    cell.setFont(dejaVuFont(13));
    cell.widthAtOnePoint = 10;
    // Never fits: ends at the minimum without measuring it.
    cell.updateFontWithFrame(QRectF(0, 0, 30, 20));
    EXPECT_EQ(cell.font().pointSizeF(), 6);
    EXPECT_EQ(cell.measuredSizes, (QList<double> {13, 12, 11, 10, 9, 8, 7}));
    EXPECT_EQ(cell.baseFontSize(), 13);
    // Room for 10 points, then for all of the base size, never beyond it.
    cell.updateFontWithFrame(QRectF(0, 0, 102, 20));
    EXPECT_EQ(cell.font().pointSizeF(), 10);
    cell.updateFontWithFrame(QRectF(0, 0, 1000, 20));
    EXPECT_EQ(cell.font().pointSizeF(), 13);

    // A minimum at the base size switches fitting off.
    MeasuringCell fixed(QStringLiteral("A cell"));
    fixed.setFont(dejaVuFont(6));
    fixed.widthAtOnePoint = 10;
    fixed.updateFontWithFrame(QRectF(0, 0, 10, 20));
    EXPECT_EQ(fixed.font().pointSizeF(), 6);
    EXPECT_TRUE(fixed.measuredSizes.isEmpty());

    // Drawing fits the font to the cell first.
    JXFontShrinkingCell drawn(QStringLiteral("A long title for a narrow column"));
    drawn.setFont(dejaVuFont(13));
    drawn.resize(60, 20);
    drawn.grab();
    EXPECT_LT(drawn.font().pointSizeF(), 13);
    EXPECT_EQ(drawn.baseFontSize(), 13);
}
