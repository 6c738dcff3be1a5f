#include "PageLayoutTestSupport.h"

#include "framework/pagelayout/JXPageFittingHelper.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/text/TextStorage.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using platform::AttributedString;
using namespace pagelayouttest;

namespace {

// The default page of a page view: 612 x 792 with margins of 20 all round.
const QSizeF Paper(612, 792);
const QMarginsF Margins(20, 20, 20, 20);

// Lines of words that almost fill the page view's line (the paper less the margins): wider than a line
// three paddings narrower.
AttributedString wideLines(int count)
{
    QFont font = dejaVu();
    font.setPixelSize(12);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    const double lineWidth = Paper.width() - Margins.left() - Margins.right();
    QString line;
    while (metrics.horizontalAdvance(line + QStringLiteral("mm")) < lineWidth - 4)
        line += QStringLiteral("m");
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << line;
    return AttributedString(result.join(u'\n'), fixedLineAttributes());
}

quint64 pagesInPageView(const AttributedString& text)
{
    JXPageLayoutView view;
    view.textStorage()->setAttributedString(text);
    view.ensureLayoutForAll();
    return view.realPageCount();
}

} // namespace

TEST(JXPageFittingHelperTest, WhatFitsOnOnePage)
{
    struct Case {
        const char* name;
        AttributedString text;
        bool fits;
    };
    const auto attributes = fixedLineAttributes();
    auto text = [&](const QString& string) { return AttributedString(string, attributes); };
    const Case cases[] = {
        {"empty", AttributedString(), true},
        {"a page break alone", text(QStringLiteral("\f")), true},
        {"page breaks at both ends", text(QStringLiteral("\fShort text.\f")), true},
        {"newline and page break at the start", text(QStringLiteral("\n\fShort text.\f")), true},
        {"page break in the middle", text(QStringLiteral("Short\ftext.")), false},
        {"a full page", lines(LinesPerPage), true},
        {"one line more", lines(LinesPerPage + 1), false},
        {"a full page with its final break", lines(LinesPerPage - 1, true), true},
        {"lines as wide as the page's", wideLines(LinesPerPage), true},
        {"wide lines, one more", wideLines(LinesPerPage + 1), false},
    };
    JXPageFittingHelper reused(Paper, Margins);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JXAttributedStringPageFitting::fitsOnOnePageWithPageSize_margins(c.text, Paper, Margins), c.fits);
        reused.layoutWithText(c.text);
        EXPECT_EQ(reused.textFitsOnOnePage(), c.fits);
        // The page view agrees (a text without page breaks: those the helper leaves out the view keeps).
        if (!c.text.string().contains(u'\f')) {
            EXPECT_EQ(pagesInPageView(c.text) == 1, c.fits);
        }
    }
}

TEST(JXPageFittingHelperTest, TheTextAreaIsThePageViewsLineWidthAndHeight)
{
    JXPageFittingHelper helper(QSizeF(600, 800), QMarginsF(30, 40, 50, 60));
    // Lines of 600 - 30 - 50 = 520 points: the container adds the padding at both ends.
    EXPECT_EQ(helper.textAreaSize(), QSizeF(520 + 2 * defaultTextPadding(), 800 - 40 - 60));
}
