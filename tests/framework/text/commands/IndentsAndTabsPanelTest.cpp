// The indents and tabs panel: values in the ruler's units, new tab stops, the page offset, and applying to
// paragraphs and typing attributes as one undo step.
#include "TextCommandsSupport.h"

#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextIndentsAndTabsPanelController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/ParagraphStyle.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextTab;
using Panel = JXTextIndentsAndTabsPanelController;

namespace {

// The default locale fixed (and given back), so that units and separators do not depend on the machine.
class LocaleScope {
public:
    // The former default is already in m_previous when this body runs, because members are
    // initialised before it.
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    // Has no initialiser because a default-constructed QLocale takes on the current default
    // locale. That is the value the destructor puts back.
    QLocale m_previous;
};

// Puts the paragraph style on top of ordinary 12-point font attributes, so the sample paragraphs
// differ in their style alone.
platform::Attributes withStyle(const ParagraphStyle& style)
{
    platform::Attributes attributes = fontAttributes(12);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    return attributes;
}

// Gives a default style where none is stored, so a comparison with default values cannot tell the
// two cases apart.
ParagraphStyle styleAt(const platform::AttributedString& text, qsizetype index)
{
    return text.attribute(platform::ParagraphStyleAttributeName, index).value<ParagraphStyle>();
}

// Goes from points to text and back for the four units, then checks text without a number and the
// choice of unit by locale.
TEST(IndentsAndTabsUnits, ValuesShowInTheRulersUnits)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        const char* units;
        double points;
        const char* shown;
        double step;
    };
    // The first four rows show one distance: 36 points are half an inch, 1.27 cm or 3 picas. The
    // last column is the field's step in points: one centimetre, half an inch, one point, one
    // pica. The remaining rows cover zero, a negative value and the locale's thousands separator.
    const Case cases[] = {
        {"Centimeters", 36, "1.27 cm", 28.34645669},
        {"Inches", 36, "0.5 ins", 18},
        {"Points", 36, "36 pt", 1},
        {"Picas", 36, "3 pi", 12},
        {"Inches", 0, "0 ins", 18},
        {"Inches", -36, "-0.5 ins", 18},
        {"Points", 2000, "2,000 pt", 1},
    };
    for (const Case& c : cases) {
        const Panel::Units units = Panel::unitsNamed(QString::fromLatin1(c.units));
        EXPECT_EQ(Panel::formatValue(c.points, units, english), QString::fromUtf8(c.shown)) << c.units;
        EXPECT_DOUBLE_EQ(units.increment, c.step) << c.units;
        const std::optional<double> read = Panel::parseValue(QString::fromUtf8(c.shown), units, english);
        // Stops here on an empty result, since the next line dereferences the optional.
        ASSERT_TRUE(read) << c.shown;
        // The margin is there because shown text is rounded. For example, 20 points appear as 0.28
        // ins, which reads back as 20.16.
        EXPECT_NEAR(*read, c.points, 0.2) << c.shown;
    }
    EXPECT_FALSE(Panel::parseValue(QStringLiteral("lots"), Panel::unitsNamed(QStringLiteral("Inches")), english));
    // Without a text view there is no ruler to ask, and the locale passed in decides between
    // inches and centimetres.
    EXPECT_EQ(Panel::measurementUnitsForTextView(nullptr, english), QStringLiteral("Inches"));
    EXPECT_EQ(Panel::measurementUnitsForTextView(nullptr, QLocale(QLocale::German, QLocale::Germany)),
        QStringLiteral("Centimeters"));
    // The two option values differ by 1, which is added when case is to be ignored.
    EXPECT_EQ(JXStandardRegularExpressionOptionsWithCaseSensitive(true), 80u);
    EXPECT_EQ(JXStandardRegularExpressionOptionsWithCaseSensitive(false), 81u);
}

// Members are built in order and destroyed in reverse: the locale is set before the editor exists
// and restored after it is gone. The panel is a shared instance that outlives each test, so values
// set in one test remain for the next unless replaced.
class IndentsAndTabsPanel : public ::testing::Test {
protected:
    LocaleScope locale {QLocale(QLocale::English, QLocale::UnitedStates)};
    CommandEditor editor {true};
    Panel& panel = Panel::sharedInstance();

    // A failed ASSERT can leave a test with the panel still open; closing with 0 applies nothing.
    // The page offset provider is static, so without the reset an offset of 72 would carry over
    // into later tests.
    void TearDown() override
    {
        if (panel.window()->isVisible())
            panel.closePanel(0);
        Panel::setPageOffsetProvider(nullptr);
    }
};

TEST_F(IndentsAndTabsPanel, NewTabStopsFollowTheLastOne)
{
    // With no interval and no stop to follow, the new stop lands at 18 points, half an inch.
    panel.setDefaultTabInterval(0);
    panel.setTabStops({});
    panel.addTabStop();
    EXPECT_EQ(panel.tabStops(), (QList<Panel::TabStop> {{18, 0}}));

    panel.setDefaultTabInterval(36);
    // Given out of order on purpose. They come back sorted with their kinds still attached, and
    // the new stop goes one interval past the largest: 72 + 36 = 108.
    panel.setTabStops({{72, 1}, {36, 2}});
    panel.addTabStop();
    EXPECT_EQ(panel.tabStops(), (QList<Panel::TabStop> {{36, 2}, {72, 1}, {108, 0}}));
    EXPECT_EQ(panel.tabsTableView()->rowCount(), 3);
    EXPECT_EQ(panel.tabsTableView()->item(2, 0)->text(), Panel::formatValue(108, panel.units()));
}

// Takes one paragraph's values through the panel and back into two paragraphs; the third stays as
// a control.
TEST_F(IndentsAndTabsPanel, OpensWithTheParagraphAndAppliesAsOneStep)
{
    ParagraphStyle style;
    style.setFirstLineHeadIndent(10);
    style.setHeadIndent(20);
    style.setTailIndent(-30);
    style.setDefaultTabInterval(36);
    style.setTabStops({TextTab(TextTab::Type::Decimal, 50), TextTab(platform::TextAlignment::Center, 100)});
    ParagraphStyle centred;
    centred.setAlignment(platform::TextAlignment::Center);
    MutableAttributedString text;
    text.append(AttributedString(QStringLiteral("First paragraph\n"), withStyle(style)));
    text.append(AttributedString(QStringLiteral("Second one\n"), withStyle(centred)));
    text.append(AttributedString(QStringLiteral("Untouched"), withStyle(centred)));
    editor.setText(text);
    // Characters 3 to 18 reach from the first paragraph into the second, which begins at 16.
    // Characters 20 and 30, checked later, lie in the second and third.
    editor.select(3, 16);
    panel.orderFrontWithTextView(editor.view);
    ASSERT_TRUE(panel.window()->isVisible());
    EXPECT_EQ(panel.units().name, QStringLiteral("Inches"));
    EXPECT_EQ(panel.firstLineIndent(), 10);
    EXPECT_EQ(panel.leftIndent(), 20);
    EXPECT_EQ(panel.rightIndent(), -30);
    EXPECT_EQ(panel.defaultTabInterval(), 36);
    // The second number is the kind of stop: 3 for decimal, 1 for centred.
    EXPECT_EQ(panel.tabStops(), (QList<Panel::TabStop> {{50, 3}, {100, 1}}));
    EXPECT_EQ(panel.valueField(1)->text(), QStringLiteral("0.28 ins"));

    // Typed into the fields: a left indent of half an inch, a right indent back from the trailing edge.
    panel.valueField(1)->findChild<QLineEdit*>()->setText(QStringLiteral("0.5 ins"));
    panel.valueField(1)->interpretText();
    panel.valueField(2)->setValue(-18);
    // Follows the stop at 100 by the interval of 36, which gives the 136 expected below.
    panel.addTabStop();
    // Closing with 1 applies the values and lets go of the text view.
    panel.closePanel(1);
    EXPECT_FALSE(panel.window()->isVisible());
    EXPECT_EQ(panel.textView(), nullptr);

    for (qsizetype index : {0, 20}) {
        const ParagraphStyle applied = styleAt(*editor.storage, index);
        EXPECT_EQ(applied.firstLineHeadIndent(), 10);
        EXPECT_DOUBLE_EQ(applied.headIndent(), 36);
        EXPECT_EQ(applied.tailIndent(), -18);
        EXPECT_EQ(applied.defaultTabInterval(), 36);
        // The first paragraph's style throughout, alignment included.
        EXPECT_EQ(applied.alignment(), style.alignment());
        // Must stop on a wrong count, as at(2) is out of range on a shorter list.
        ASSERT_EQ(applied.tabStops().size(), 3);
        EXPECT_EQ(applied.tabStops().at(0).tabStopType(), TextTab::Type::Decimal);
        EXPECT_EQ(applied.tabStops().at(1).alignment(), platform::TextAlignment::Center);
        EXPECT_EQ(applied.tabStops().at(2).location(), 136);
    }
    EXPECT_EQ(styleAt(*editor.storage, 30).alignment(), platform::TextAlignment::Center);
    EXPECT_EQ(styleAt(*editor.storage, 30).headIndent(), 0);
    EXPECT_DOUBLE_EQ(editor.view->typingAttributes()
                         .value(platform::ParagraphStyleAttributeName)
                         .value<ParagraphStyle>()
                         .headIndent(),
        36);
    EXPECT_EQ(editor.undoName(), QStringLiteral("Indent and Tab Settings"));
    editor.view->undoManager()->undo();
    EXPECT_EQ(styleAt(*editor.storage, 0), style);
}

// The offset is added when the panel opens and taken off when it applies. The interval is a
// distance between stops, not a position, and so stays as it is.
TEST_F(IndentsAndTabsPanel, PageOffsetMovesPositionsButNotTheInterval)
{
    Panel::setPageOffsetProvider([](const platform::TextView&) { return 72.0; });
    ParagraphStyle style;
    style.setDefaultTabInterval(36);
    style.setTabStops({TextTab(platform::TextAlignment::Right, 90)});
    editor.setText(AttributedString(QStringLiteral("Text"), withStyle(style)));
    editor.select(0, 4);
    panel.orderFrontWithTextView(editor.view);
    // An indent of 0 shows as 0 + 72, and the stop at 90 as 162.
    EXPECT_EQ(panel.leftIndent(), 72);
    EXPECT_EQ(panel.defaultTabInterval(), 36);
    EXPECT_EQ(panel.tabStops(), (QList<Panel::TabStop> {{162, 2}}));
    // Applying unchanged values must give back the very same style: 162 - 72 is 90 again. An
    // offset left in would push the text further with every use of the panel.
    panel.closePanel(1);
    EXPECT_EQ(styleAt(*editor.storage, 0), style);

    // Cancelling applies nothing.
    panel.orderFrontWithTextView(editor.view);
    panel.setLeftIndent(200);
    panel.closePanel(0);
    EXPECT_EQ(styleAt(*editor.storage, 0), style);
}

// No provider is set here, so the offset of 90 comes from the page's own left margin.
TEST_F(IndentsAndTabsPanel, PagesOfAPageViewAreMeasuredFromThePagesEdge)
{
    JXPageLayoutView page;
    platform::PrintInfo info;
    info.setLeftMargin(90);
    page.setPrintInfo(info);
    page.textStorage()->replaceCharacters(
        Range(0, 0), AttributedString(QStringLiteral("Text"), withStyle(ParagraphStyle())));
    platform::TextView* view = page.firstTextView();
    ASSERT_TRUE(view);
    view->setSelectedRange(Range(0, 4));
    panel.orderFrontWithTextView(view);
    EXPECT_EQ(panel.offset(), 90);
    EXPECT_EQ(panel.leftIndent(), 90);
    // Closed inside the test because the page is a local object: TearDown runs after it has been
    // destroyed, when an open panel would still refer to its text view.
    panel.closePanel(0);
}

} // namespace
