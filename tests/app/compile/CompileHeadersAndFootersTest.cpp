// Header and footer lines of a compile: how the three parts join and where their tab stops go, the markup
// for underline, bold and italics, the literal form in double braces, and the previews of the compile sheet.
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QSizeF>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::TextAlignment;

namespace compileheadersfooterstest {

// Feeds a bare engine, without a project, with format settings and compares the header and footer
// lines it builds. Each test puts its format in through one helper and then reads joined text, tab
// stops, fonts or previews back from the engine. Expected tab positions are worked out from the
// engine's own page settings, so they hold for whatever paper size and margins it reports.
class CompileHeadersAndFooters : public ::testing::Test {
protected:
    // Gives every test the same start, an empty format with file type 2.
    void SetUp() override { use({}); }
    // Replaces the whole format and does not merge: a key given in one call is gone after the
    // next. The type is 2, RTF, unless a test passes another.
    void use(const QVariantMap& changes, quint64 type = 2)
    {
        QVariantMap format;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            format.insert(it.key(), it.value());
        engine.setFormatCompileOptions(format);
        engine.setCompileFileType(type);
    }
    // The width of the text area, which is where the right tab stop belongs. A page 612 points
    // wide with margins of 72 on both sides would give 612 - 72 - 72 = 468.
    double width() const
    {
        const QVariantMap page = engine.pageSettingsInPoints();
        return page.value(QStringLiteral("PaperSize")).toSizeF().width()
            - page.value(QStringLiteral("LeftMargin")).toDouble()
            - page.value(QStringLiteral("RightMargin")).toDouble();
    }

    PLMCompileDraftHelper engine;
};

TEST_F(CompileHeadersAndFooters, PartsJoinWithTabsAtTheCentreAndRightEdge)
{
    // Guards the rows below: if the page settings were missing, the width would be 0 and the
    // centre and right stops would coincide.
    ASSERT_GT(width(), 100);
    enum Stops { None, Center, Right, Both };
    struct Case {
        const char* left;
        const char* center;
        const char* right;
        bool extraRTFTab;
        const char* joined;
        TextAlignment alignment;
        Stops stops;
    };
    // A part that stands alone needs no tab, as the paragraph takes its alignment. Two or more
    // parts make a left-aligned line in which each tab leads to a stop. With left and right only,
    // one tab and the right stop suffice; with centre and right, a leading tab carries the centre
    // part to its stop. The extra RTF tab changes only the row that has a centre part and no right
    // one, giving "L\tC\t" and both stops.
    const Case cases[] = {
        {"L", "", "", false, "L", TextAlignment::Left, None},
        {"", "C", "", false, "C", TextAlignment::Center, None},
        {"", "", "R", false, "R", TextAlignment::Right, None},
        {"L", "C", "", false, "L\tC", TextAlignment::Left, Center},
        {"L", "C", "", true, "L\tC\t", TextAlignment::Left, Both},
        {"L", "", "R", false, "L\tR", TextAlignment::Left, Right},
        {"L", "", "R", true, "L\tR", TextAlignment::Left, Right},
        {"", "C", "R", false, "\tC\tR", TextAlignment::Left, Both},
        {"L", "C", "R", false, "L\tC\tR", TextAlignment::Left, Both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.joined));
        // No row expects Justified, so an alignment that was never written is noticed.
        TextAlignment alignment = TextAlignment::Justified;
        // Starts as a list that is present but empty. Rows without stops must turn it into no
        // value at all, which is a different result.
        std::optional<QList<platform::TextTab>> stops {QList<platform::TextTab> {}};
        const QString joined
            = engine.headerOrFooterStringWithLeftText_centerText_rightText_addExtraRTFTab_alignment_tabStobs(
                QString::fromUtf8(c.left), QString::fromUtf8(c.center), QString::fromUtf8(c.right), c.extraRTFTab,
                &alignment, &stops);
        EXPECT_EQ(joined, QString::fromUtf8(c.joined));
        EXPECT_EQ(alignment, c.alignment);
        QList<std::pair<TextAlignment, double>> expected;
        // Centre before right, the order in which the tabs of the line use them: on a text area of
        // 468 points, 234 and then 468.
        if (c.stops == Center || c.stops == Both)
            expected.append({TextAlignment::Center, width() / 2});
        if (c.stops == Right || c.stops == Both)
            expected.append({TextAlignment::Right, width()});
        if (c.stops == None) {
            EXPECT_FALSE(stops.has_value());
            // There is no list to look into for these rows, and reading through an empty optional
            // is undefined.
            continue;
        }
        ASSERT_TRUE(stops.has_value());
        // Must stop the test on a mismatch, as the loop indexes both lists by the same number.
        ASSERT_EQ(stops->size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(stops->at(i).alignment(), expected.at(i).first);
            EXPECT_DOUBLE_EQ(stops->at(i).location(), expected.at(i).second);
        }
    }

    // All empty: nothing, and the out values stay as they were.
    TextAlignment untouched = TextAlignment::Justified;
    // With nothing to join, even the request for an extra tab adds none, and a null pointer for
    // the stops is accepted.
    EXPECT_TRUE(engine
                    .headerOrFooterStringWithLeftText_centerText_rightText_addExtraRTFTab_alignment_tabStobs(
                        {}, {}, {}, true, &untouched, nullptr)
                    .isEmpty());
    EXPECT_EQ(untouched, TextAlignment::Justified);
}

TEST_F(CompileHeadersAndFooters, VerticalPrintHeadersMeasureThePageHeight)
{
    // File type 1 is the print case, in which the vertical setting counts.
    use({{PLMCompileFormatUsesVerticalHeadersAndFooters, true}}, 1);
    const QVariantMap page = engine.pageSettingsInPoints();
    // On vertical headers the line runs along the page's height, so the top and bottom margins are
    // the ones taken off.
    const double height = page.value(QStringLiteral("PaperSize")).toSizeF().height()
        - page.value(QStringLiteral("TopMargin")).toDouble() - page.value(QStringLiteral("BottomMargin")).toDouble();
    // On a square text area the two measures would be equal and the test could not tell which one
    // was used.
    ASSERT_NE(height, width());
    EXPECT_DOUBLE_EQ(engine.tabStopsWithPageRightTab().constFirst().location(), height);
    // RTF output ignores the vertical setting.
    use({{PLMCompileFormatUsesVerticalHeadersAndFooters, true}}, 2);
    EXPECT_DOUBLE_EQ(engine.tabStopsWithPageRightTab().constFirst().location(), width());
}

TEST_F(CompileHeadersAndFooters, MarkupBecomesFormattingUnlessInDoubleBraces)
{
    // The base font is bold on purpose: only then can the test show that "**" toggles the trait
    // and does not simply switch it on.
    QFont bold = platform::FontManager::userFont(12);
    bold.setBold(true);
    const platform::Attributes attributes {{platform::FontAttributeName, QVariant::fromValue(bold)}};
    // Lays the bold font over the whole text before converting, so each change of font in the
    // result comes from the markup.
    const auto convert = [&](const char* text) {
        return PLMCompileDraftHelper::attributedHeaderFooterStringByConvertingMarkupFromAttributedString(
            AttributedString(QString::fromUtf8(text), attributes));
    };

    // Literal: the braces go, the markers stay.
    const AttributedString literal = convert("{{_a_ **b** *c*}}");
    EXPECT_EQ(literal.string(), QStringLiteral("_a_ **b** *c*"));
    // The underscores in the braces must not have been read as markup before the braces were
    // removed.
    EXPECT_FALSE(literal.attribute(platform::UnderlineStyleAttributeName, 0).isValid());

    // Underline to the next underscore; an odd one underlines to the end.
    const AttributedString underlined = convert("a _b_ c _d e");
    ASSERT_EQ(underlined.string(), QStringLiteral("a b c d e"));
    const auto underlinedAt
        = [&](qsizetype at) { return underlined.attribute(platform::UnderlineStyleAttributeName, at).toInt() == 1; };
    // Positions count in the text without its markers, "a b c d e": b is at 2, c at 4, d at 6 and
    // e at 8. The underscore before d has no partner, so the line runs on through e.
    EXPECT_FALSE(underlinedAt(0));
    EXPECT_TRUE(underlinedAt(2));
    EXPECT_FALSE(underlinedAt(4));
    EXPECT_TRUE(underlinedAt(6));
    EXPECT_TRUE(underlinedAt(8));

    // "**" is taken before "*"; bold text toggles to its non-bold face, italics come on.
    const AttributedString styled = convert("x **bold** *it* y");
    ASSERT_EQ(styled.string(), QStringLiteral("x bold it y"));
    // In "x bold it y" the former bold word starts at 2 and the italic one at 7.
    const QFont unbolded = styled.attribute(platform::FontAttributeName, 2).value<QFont>();
    EXPECT_EQ(unbolded, platform::FontManager::convertFontToNotHaveTrait(bold, platform::BoldFontMask));
    const QFont italic = styled.attribute(platform::FontAttributeName, 7).value<QFont>();
    // The italic word stays bold too, since a single star adds a trait to the font that was there.
    EXPECT_EQ(italic, platform::FontManager::convertFontToHaveTrait(bold, platform::ItalicFontMask));
    EXPECT_EQ(styled.attribute(platform::FontAttributeName, 0).value<QFont>(), bold);
}

TEST_F(CompileHeadersAndFooters, EveryPageKindHasItsLineAndFont)
{
    // Two clearly different sizes, so a line built with the other kind's font shows up.
    QFont header = platform::FontManager::userFont(9);
    QFont footer = platform::FontManager::userFont(15);
    // Each kind of page gets its own text. A getter that read the wrong key would return another
    // line's letters.
    use({{PLMCompileFormatHeaderFont, QVariant::fromValue(header)},
        {PLMCompileFormatFooterFont, QVariant::fromValue(footer)},
        {PLMCompileFormatLeftHeaderString, QStringLiteral("H")},
        {PLMCompileFormatRightFooterString, QStringLiteral("F")},
        {PLMCompileFormatFirstPageCenterHeaderString, QStringLiteral("1H")},
        {PLMCompileFormatFirstPageCenterFooterString, QStringLiteral("1F")},
        {PLMCompileFormatAlternateLeftHeaderString, QStringLiteral("AH")},
        {PLMCompileFormatAlternateLeftFooterString, QStringLiteral("AF")},
        {PLMCompileFormatNewPageLeftHeaderString, QStringLiteral("NH")},
        {PLMCompileFormatNewPageLeftFooterString, QStringLiteral("NF")},
        {PLMCompileFormatBackMatterLeftHeaderString, QStringLiteral("BH")},
        {PLMCompileFormatBackMatterLeftFooterString, QStringLiteral("BF")}});
    struct Line {
        AttributedString text;
        const char* expected;
        bool isHeader;
    };
    const Line lines[] = {{engine.attributedHeaderString(), "H", true}, {engine.attributedFooterString(), "F", false},
        {engine.attributedFirstPageHeaderString(), "1H", true}, {engine.attributedFirstPageFooterString(), "1F", false},
        {engine.attributedAlternateHeaderString(), "AH", true}, {engine.attributedAlternateFooterString(), "AF", false},
        {engine.attributedNewPagesHeaderString(), "NH", true}, {engine.attributedNewPagesFooterString(), "NF", false},
        {engine.attributedBackMatterHeaderString(), "BH", true},
        {engine.attributedBackMatterFooterString(), "BF", false}};
    for (const Line& line : lines) {
        SCOPED_TRACE(line.expected);
        // Stops before the font is read at position 0, which an empty line does not have.
        ASSERT_EQ(line.text.string(), QString::fromUtf8(line.expected));
        EXPECT_EQ(line.text.attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(),
            line.isHeader ? 9.0 : 15.0);
    }
    // The footer has only a right part, so its alignment lies in the paragraph style, as with a
    // part standing alone in the joined lines.
    const auto style = engine.attributedFooterString()
                           .attribute(platform::ParagraphStyleAttributeName, 0)
                           .value<platform::ParagraphStyle>();
    EXPECT_EQ(style.alignment(), TextAlignment::Right);
    // The helper drops all earlier keys, so no footer text is left and the line is empty.
    use({});
    EXPECT_TRUE(engine.attributedBackMatterFooterString().isEmpty());
}

TEST_F(CompileHeadersAndFooters, PreviewsShowPageNumbersAndCountsAndLinesShowTheWordCount)
{
    struct Case {
        const char* part;
        qint64 page;
        const char* shown;
    };
    // The capitals of the tag decide those of the Roman numeral: page 4 gives IV or iv. The page
    // count tag ignores capitals and shows a fixed 100 in previews, where no real count exists.
    const Case cases[] = {{"<$P-R>", 4, "IV"}, {"<$p-r>", 4, "iv"}, {"<$pagecount>", 4, "100"},
        {"Page <$p> of <$PageCount>", 12, "Page 12 of 100"}, {"<$P-R>/<$p-r>", 9, "IX/ix"}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine
                      .attributedHeaderComponentPreviewFromString_pageNumber_alignment(
                          QString::fromUtf8(c.part), c.page, TextAlignment::Center)
                      .string(),
            QString::fromUtf8(c.shown));
    }
    // Pins the language, or the thousands separator in the expected text would depend on the
    // machine.
    engine.setPlaceholderEnvironment({QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc(), {}});
    // Set by hand because no compile has run here that would have counted words.
    engine.compiledWordCount = 1234;
    // Passes null for both out values, which callers that want only the text may do.
    const QString line = engine.headerOrFooterStringWithLeftText_centerText_rightText_addExtraRTFTab_alignment_tabStobs(
        QStringLiteral("<$wc> words"), {}, {}, false, nullptr, nullptr);
    EXPECT_EQ(line, QStringLiteral("1,234 words"));
}

} // namespace compileheadersfooterstest
