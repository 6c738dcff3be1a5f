/*
 * Checks that a page end does not leave a single line of a paragraph on either side of it. Each
 * text is built so that its last long paragraph meets the end of page 1 at a known line, which
 * makes the first words of page 2 show what moved. The pass runs on a view already laid out and
 * makes the first page's text view shorter to push lines on. The footnote test calls the step for
 * a single page directly, to see which character index and notes it hands back.
 */
#include "PageLayoutTestSupport.h"

#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;
using namespace pagelayouttest;

namespace {

// count one-line paragraphs, then a paragraph of lineCount lines (line separators), then a closing paragraph.
AttributedString pageWithLastParagraph(int oneLiners, int lineCount)
{
    // Separators inside the paragraph and a newline only after its last line make it one paragraph
    // with a fixed number of lines, whatever the page width.
    QString text;
    for (int i = 1; i <= oneLiners; ++i)
        text += QStringLiteral("Line %1\n").arg(i);
    for (int i = 1; i <= lineCount; ++i)
        text += QStringLiteral("Para %1").arg(i) + (i < lineCount ? QChar(0x2028) : QChar(u'\n'));
    text += QStringLiteral("After");
    return AttributedString(text, fixedLineAttributes());
}

std::unique_ptr<JXPageLayoutView> laidOutView(const AttributedString& text)
{
    auto view = std::make_unique<JXPageLayoutView>();
    view->setPrintInfo(printInfoWithMargins());
    view->setUpForPrintingWithText_processFootnotes(text, false);
    return view;
}

QString firstWordsOfPage(JXPageLayoutView& view, qint64 page)
{
    const Range range = view.characterRangeForPage(page);
    // Six characters are exactly "Para" with a space and one digit, so the line numbers compared
    // must stay below ten.
    return view.textStorage()->string().mid(range.location, 6);
}

} // namespace

TEST(JXPageLayoutViewWidowsAndOrphansTest, LinesMoveSoThatTwoStayAndTwoStart)
{
    // In the rows the start of page 2 after the pass comes first, then its start before the pass.
    struct Case {
        const char* name;
        int oneLiners, paragraphLines;
        const char* secondPageStartsWith; // before and after the pass
        const char* before;
    };
    // A page holds LinesPerPage lines.
    const Case cases[] = {
        {"orphan: one line here, four next", LinesPerPage - 1, 5, "Para 1", "Para 2"},
        {"three lines, two here", LinesPerPage - 2, 3, "Para 1", "Para 3"},
        {"widow: four here, one next", LinesPerPage - 4, 5, "Para 4", "Para 5"},
        {"two and two stay", LinesPerPage - 2, 4, "Para 3", "Para 3"},
    };
    QTemporaryDir dir;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto view = laidOutView(pageWithLastParagraph(row.oneLiners, row.paragraphLines));
        ASSERT_EQ(view->realPageCount(), 2u);
        ASSERT_EQ(firstWordsOfPage(*view, 2), QString::fromLatin1(row.before));
        const int fullHeight = view->textViews().first()->height();
        view->adjustLayoutToAvoidWidowsAndOrphans();
        EXPECT_EQ(firstWordsOfPage(*view, 2), QString::fromLatin1(row.secondPageStartsWith));
        // The first text view may shrink only if lines moved; in the row that stays as it is, its
        // height must not change.
        EXPECT_EQ(view->textViews().first()->height() < fullHeight,
            QString::fromLatin1(row.before) != QString::fromLatin1(row.secondPageStartsWith));
        // Printed, the moved lines open page 2 and none is lost from page 1.
        const QString pdf = dir.filePath(QStringLiteral("widows.pdf"));
        ASSERT_TRUE(view->writePDFToFile(pdf));
        ASSERT_EQ(pdfPageCount(pdf), 2);
        EXPECT_TRUE(pdfPageText(pdf, 2).startsWith(QString::fromLatin1(row.secondPageStartsWith)));
        const QStringList firstPage = pdfPageText(pdf, 1).remove(u'\f').split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(firstPage.isEmpty());
        const QString lastHere = row.secondPageStartsWith[5] == '1'
            ? QStringLiteral("Line %1").arg(row.oneLiners)
            : QStringLiteral("Para %1").arg(QString::fromLatin1(row.secondPageStartsWith).mid(5).toInt() - 1);
        EXPECT_EQ(firstPage.last(), lastHere);
    }
}

TEST(JXPageLayoutViewWidowsAndOrphansTest, OnePageTablesAndPageEndsAreLeftAlone)
{
    auto single = laidOutView(pageWithLastParagraph(3, 5));
    ASSERT_EQ(single->realPageCount(), 1u);
    single->adjustLayoutToAvoidWidowsAndOrphans();
    EXPECT_EQ(single->textViews().first()->height(), int(single->fullPageTextViewSize().height()));

    // A paragraph ending exactly at the page's end.
    auto exact = laidOutView(pageWithLastParagraph(LinesPerPage - 2, 2));
    const int height = exact->textViews().first()->height();
    exact->adjustLayoutToAvoidWidowsAndOrphans();
    EXPECT_EQ(exact->textViews().first()->height(), height);
}

TEST(JXPageLayoutViewWidowsAndOrphansTest, OneFootnoteOnTheMovingLinesIsOfferedToTheSplitHandler)
{
    AttributedString text = pageWithLastParagraph(LinesPerPage - 4, 5);
    platform::MutableAttributedString marked(text);
    const qsizetype fourth = marked.string().indexOf(QStringLiteral("Para 4"));
    // The note hangs on the first character of the line that would move to page 2.
    marked.addAttribute(JXPageViewFootnoteAttributeName, QStringLiteral("A note"), Range(fourth, 1));
    auto view = laidOutView(marked);
    platform::TextView* page = view->textViews().first();
    const Range range = view->characterRangeForPage(1);
    // Starting at 0 shows that the call itself writes NotFound when nothing is pushed.
    qsizetype pushed = 0;
    QVariantList notes;
    int asked = 0;
    EXPECT_TRUE(
        view->handleWidowsAndOrphansForTextView_containerRange_pushedCharacterIndex_pushedFootnotes_splitFootnotesHandler(
            page, range, &pushed, &notes, [&](qsizetype, double height) {
                ++asked;
                return height > 0;
            }));
    // The handler accepts the split, so the lines stay on the page and no index is pushed.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pushed, Range::NotFound);

    // Without a handler the lines go, and the note goes with them.
    EXPECT_TRUE(
        view->handleWidowsAndOrphansForTextView_containerRange_pushedCharacterIndex_pushedFootnotes_splitFootnotesHandler(
            page, range, &pushed, &notes, {}));
    EXPECT_EQ(pushed, fourth);
    // The same list went into both calls, and it must hold the note just once.
    EXPECT_EQ(notes, QVariantList {QStringLiteral("A note")});
}
