/*
 * Lays out generated text in a page view and checks how real pages turn into printed ones. Real
 * pages are those of the layout; printed pages add the blanks slipped in and drop the ignored
 * ones. Lookups, header choice and PDF page counts all have to agree with that one map. Where the
 * paper result matters, a PDF goes to a temporary directory and its text, coordinates or pixels
 * are read back. Page indexes count from zero and page numbers from one, so real page 2 has index
 * 1.
 */
#include "PageLayoutTestSupport.h"

#include "framework/foundation/JXStringRomanNumerals.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/pagelayout/JXPageLayoutViewPrintingDelegate.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::IndexSet;
using namespace pagelayouttest;

namespace {

// A view printing a text of the given number of pages.
std::unique_ptr<JXPageLayoutView> printingView(int pages, double topMargin = 20)
{
    auto view = std::make_unique<JXPageLayoutView>();
    view->setPrintInfo(printInfoWithMargins(topMargin));
    // The text fills all pages but the last and leaves ten lines for that one: 4 pages take
    // LinesPerPage * 3 + 10 lines. The print info is set first, so the layout is made for these
    // margins.
    view->setUpForPrintingWithText_processFootnotes(lines(LinesPerPage * (pages - 1) + 10), false);
    return view;
}

// Entries as text: a real page index, "b<index>" for a real page printed empty, "B" for a blank slipped in.
QString describe(const JXPageLayoutView& view)
{
    // A slipped-in blank has no real page, so NotFound is tested before the index is used as a
    // number. A real page printed empty keeps its index and only gains the prefix.
    QStringList parts;
    for (const JXPageLayoutView::PrintedPage& page : view.printedPagesToRealPagesMap()) {
        if (page.realPageIndex == JXPageLayoutView::NotFound)
            parts << QStringLiteral("B");
        else
            parts << (page.isBlank ? QStringLiteral("b") : QString()) + QString::number(page.realPageIndex);
    }
    return parts.join(u' ');
}

IndexSet indexes(std::initializer_list<qsizetype> list)
{
    IndexSet set;
    for (qsizetype index : list)
        set.add(index);
    return set;
}

} // namespace

TEST(JXPageLayoutViewPrintingTest, PrintedPageMapCasesAndTheirPDFs)
{
    // The four sets hold zero-based real page indexes. firstRegular is a one-based real page
    // number, and firstPrintedRegular is the one-based printed page it should end up on.
    struct Case {
        const char* name;
        int pages;
        IndexSet recto, verso, blank, ignored;
        bool facing;
        qint64 firstRegular;
        const char* entries;
        qint64 firstPrintedRegular;
    };
    // A recto has to land on an odd printed page and a verso on an even one; a blank goes in front
    // only when the parity is wrong. Index 1 would be printed page 2, so as a recto it gets a
    // blank and becomes page 3, while index 2 is already page 3 and gets none. With both marks on
    // one page the recto wins. If the first regular page is ignored, the next page that prints
    // takes its place: index 2 on printed page 2.
    const Case cases[] = {
        {"plain", 5, {}, {}, {}, {}, false, 2, "0 1 2 3 4", 2},
        {"recto after two pages", 5, indexes({2}), {}, {}, {}, false, 2, "0 1 2 3 4", 2},
        {"recto after one page", 5, indexes({1}), {}, {}, {}, false, 2, "0 B 1 2 3 4", 3},
        {"recto and verso", 4, indexes({1}), indexes({1}), {}, {}, false, 2, "0 B 1 2 3", 3},
        {"verso on a recto", 4, {}, indexes({2}), {}, {}, false, 2, "0 1 B 2 3", 2},
        {"ignored first regular", 4, {}, {}, {}, indexes({1}), false, 2, "0 2 3", 2},
        {"blank facing pages", 3, {}, {}, {}, {}, true, 2, "0 B 1 B 2 B", 3},
        {"printed empty", 3, {}, {}, indexes({1}), {}, false, 2, "0 b1 2", 2},
    };
    QTemporaryDir dir;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new view and new options for each row keep the settings of one case out of the next.
        auto view = printingView(row.pages);
        ASSERT_EQ(view->realPageCount(), quint64(row.pages));
        JXPageLayoutView::PrintingOptions options;
        options.insertsBlankFacingPages = row.facing;
        view->setPrintingOptions(options);
        view->setRectoPageIndexesForPrinting(row.recto);
        view->setVersoPageIndexesForPrinting(row.verso);
        view->setBlankPageIndexesForPrinting(row.blank);
        view->setIgnoredPagesIndexesForPrinting(row.ignored);
        view->setFirstRealPageForRegularHeaderAndFooter(row.firstRegular);
        EXPECT_EQ(describe(*view), QString::fromLatin1(row.entries));
        EXPECT_EQ(view->firstPrintedPageForRegularHeaderAndFooter(), row.firstPrintedRegular);
        // No back matter page was set, so there is no printed page to report.
        EXPECT_EQ(view->firstPrintedPageForBackMatterHeaderAndFooter(), JXPageLayoutView::NotFound);

        const QString pdf = dir.filePath(QStringLiteral("map.pdf"));
        ASSERT_TRUE(view->writePDFToFile(pdf));
        // Slipped-in blanks and pages printed empty are sheets in the PDF too: "0 B 1 B 2 B" has
        // to give six pages. Each row writes over the same file.
        EXPECT_EQ(pdfPageCount(pdf), view->printedPageCount());
    }
}

TEST(JXPageLayoutViewPrintingTest, PageLookupsFollowTheMap)
{
    // The map here is "0 B 1 2 b3": the recto moves to printed page 3, and the last real page is
    // printed empty as page 5.
    auto view = printingView(4);
    view->setRectoPageIndexesForPrinting(indexes({1}));
    view->setBlankPageIndexesForPrinting(indexes({3}));
    const auto& containers = view->layoutManager()->textContainers();
    EXPECT_EQ(view->printedPageNumberForTextContainer(containers.at(1).get()), 3);
    // A container whose page is printed empty has no printed page number, although its page does
    // take up a sheet.
    EXPECT_EQ(view->printedPageNumberForTextContainer(containers.at(3).get()), JXPageLayoutView::NotFound);
    // The argument is a real page number, so this is the page with index 1, the one moved by the
    // blank.
    const platform::Range second = view->characterRangeForPage(2);
    ASSERT_FALSE(second.isNotFound());
    EXPECT_EQ(view->realPageNumberForCharacterAtIndex(second.location), 2);
    qint64 displayed = 0;
    // The page number comes back as the result and the number to display through the pointer. They
    // are equal here because no first pages are left out of the count.
    EXPECT_EQ(view->printedPageNumberForCharacterAtIndex_offsetForFirstPages(second.location, &displayed), 3);
    EXPECT_EQ(displayed, 3);
    // The index just past the last character still counts as the last page, real page 4 and
    // printed page 5. The printed lookup also takes a null pointer when the displayed number is
    // not wanted.
    EXPECT_EQ(view->realPageNumberForCharacterAtIndex(view->textStorage()->length()), 4);
    EXPECT_EQ(view->printedPageNumberForCharacterAtIndex_offsetForFirstPages(view->textStorage()->length(), nullptr),
        view->printedPageCount());
    // Numbers on either side of the range 1 to 4 give a range that is not found.
    EXPECT_TRUE(view->characterRangeForPage(0).isNotFound());
    EXPECT_TRUE(view->characterRangeForPage(5).isNotFound());
}

namespace {

// Takes the section-start texts on chosen real pages and records the real page numbers it is asked about.
class StubPrintingDelegate : public JXPageLayoutViewPrintingDelegate {
public:
    // The question is recorded before it is answered, so the test can check the page number and
    // blank flag passed for each header asked for.
    bool pageLayoutView_shouldUseNewPagesHeaderAndFooterForPage_isBlankPage(
        JXPageLayoutView&, qint64 realPageNumber, bool isBlank) override
    {
        asked.append({realPageNumber, isBlank});
        return sectionStarts.contains(realPageNumber);
    }
    // Returning the header unchanged lets the view's own choice show through; only the number to
    // display is kept.
    std::optional<AttributedString> pageLayoutView_shouldPrintHeader_forPage_printedPageNumber_isBlankPage(
        JXPageLayoutView&, const AttributedString& header, qint64, qint64 displayed, bool) override
    {
        displayedNumbers.append(displayed);
        return header;
    }
    QList<qint64> sectionStarts;
    QList<std::pair<qint64, bool>> asked;
    QList<qint64> displayedNumbers;
};

AttributedString text(const char* string)
{
    return AttributedString(QString::fromUtf8(string), fixedLineAttributes());
}

} // namespace

TEST(JXPageLayoutViewPrintingTest, HeaderPlaceholdersPrintOnEveryPageFirstPagesCountedAndNot)
{
    auto view = printingView(10);
    view->setFirstRealPageForRegularHeaderAndFooter(3);
    QTemporaryDir dir;
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted);
        JXPageLayoutView::PrintingOptions options;
        options.countsFirstPages = counted;
        // The doubled backslash is one backslash in the header. It keeps the placeholder after it
        // from being replaced, and it is printed along with it.
        options.headerText = text("<$p>/<$pagecount> <$P-R> <$p-r> \\<$p>");
        view->setPrintingOptions(options);
        const QString pdf = dir.filePath(QStringLiteral("header.pdf"));
        ASSERT_TRUE(view->writePDFToFile(pdf));
        ASSERT_EQ(pdfPageCount(pdf), 10);
        for (int p = 1; p <= 10; ++p) {
            // Uncounted first pages take two off each number: page 3 shows 1, page 10 shows 8, and
            // the page count is 8. Pages 1 and 2 would come to -1 and 0, so they show their own
            // numbers instead. Page 6 thus prints "4/8 IV iv" and then the escaped placeholder.
            const qint64 n = counted ? p : p - 2;
            const qint64 shown = n > 0 ? n : p;
            const QString roman = JXStringRomanNumerals::romanNumeralsFromInteger(shown);
            const QString expected
                = QStringLiteral("%1/%2 %3 %4 \\<$p>").arg(shown).arg(counted ? 10 : 8).arg(roman.toUpper(), roman);
            // The page's text also holds the body lines, so the header is looked for inside it.
            EXPECT_TRUE(pdfPageText(pdf, p).contains(expected))
                << p << " " << pdfPageText(pdf, p).left(80).toStdString();
        }
    }
}

TEST(JXPageLayoutViewPrintingTest, HeaderChoiceFirstPagesBackMatterSectionStartAndVerso)
{
    auto view = printingView(6);
    view->setRectoPageIndexesForPrinting(indexes({1})); // printed: 0 B 1 2 3 4 5
    view->setFirstRealPageForRegularHeaderAndFooter(3); // printed page 4
    view->setFirstRealPageForBackMatterHeaderAndFooter(6); // printed page 7
    JXPageLayoutView::PrintingOptions options;
    options.hasDifferentHeaderAndFooterForFirstPages = true;
    options.hasDifferentHeaderAndFooterForBackMatter = true;
    options.usesAlternatingPagesForPrinting = true;
    options.countsFirstPages = false;
    options.headerText = text("regular");
    options.firstPagesHeaderText = text("first");
    options.alternateHeaderText = text("verso");
    options.sectionStartHeaderText = text("section");
    options.backMatterHeaderText = text("back");
    // The expected texts below show the order of precedence. First pages win up to printed page 3.
    // Page 4 is even and takes the verso text, page 5 the regular one. Page 6 is even as well, but
    // the section start beats the verso. Page 7 is both a section start and back matter, and back
    // matter wins.
    view->setPrintingOptions(options);
    StubPrintingDelegate delegate;
    delegate.sectionStarts = {5, 6}; // printed pages 6 and 7
    view->setPrintingDelegate(&delegate);
    const QStringList expected {"first", "first", "first", "verso", "regular", "section", "back"};
    ASSERT_EQ(view->printedPageCount(), expected.size());
    for (qint64 p = 1; p <= expected.size(); ++p)
        EXPECT_EQ(view->headerOrFooterForPrintedPage(p, true).string(), expected.at(p - 1)) << p;
    // The blank slipped in as printed page 2 is real page 0, flagged blank.
    EXPECT_EQ(delegate.asked.at(1), std::make_pair(qint64(0), true));
    // Printed page 2, two before the first regular page (printed page 4): displayed number -1.
    EXPECT_EQ(delegate.displayedNumbers.at(1), -1);
    // The flag false asks for the footer, and no footer text was set in the options.
    EXPECT_TRUE(view->headerOrFooterForPrintedPage(1, false).string().isEmpty());
}

TEST(JXPageLayoutViewPrintingTest, CropMarksAndAHeaderCentredInTheTopMargin)
{
    auto view = printingView(1, 100);
    view->setTrimInsets(QMarginsF(36, 36, 36, 36));
    // The text is set up again once the trim insets are known, now with three lines in place of
    // the ten.
    view->setUpForPrintingWithText_processFootnotes(lines(3), false);
    JXPageLayoutView::PrintingOptions options;
    options.headerText = text("HEADER");
    view->setPrintingOptions(options);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("marks.pdf"));
    ASSERT_TRUE(view->writePDFToFile(pdf));
    const QImage image = pdfPageImage(pdf, dir.filePath(QStringLiteral("marks")));
    // At this size one pixel is one point, so the positions below can be given in points.
    ASSERT_EQ(image.size(), QSize(612, 792));
    // A thin mark may fall on either side of a pixel boundary, so one dark pixel among the nine
    // around the point is enough.
    auto dark = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(image.pixel(x + dx, y + dy)) < 128)
                    return true;
        return false;
    };
    auto white = [&](int x, int y) { return qGray(image.pixel(x, y)) > 250; };
    // Trim box 36 .. 576 by 36 .. 756: marks run 22.5 to 8.5 points outside each corner.
    const int left = 36, right = 576, top = 36, bottom = 756;
    // 18 points out lies within a mark, and 4 points out lies in the gap between the mark and the
    // trim box. Checking both shows that the mark is there and that it stops short of the corner.
    for (int y : {top, bottom}) {
        EXPECT_TRUE(dark(left - 18, y)) << y;
        EXPECT_TRUE(dark(right + 18, y)) << y;
        EXPECT_TRUE(white(left - 4, y)) << y;
        EXPECT_TRUE(white(right + 4, y)) << y;
    }
    for (int x : {left, right}) {
        EXPECT_TRUE(dark(x, top - 18)) << x;
        EXPECT_TRUE(dark(x, bottom + 18)) << x;
        EXPECT_TRUE(white(x, top - 4)) << x;
        EXPECT_TRUE(white(x, bottom + 4)) << x;
    }
    // The header margin 0 with a top margin of 100: centred in the top 72 points of the trim box.
    const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const qsizetype at = boxes.indexOf(QStringLiteral(">HEADER<"));
    ASSERT_GE(at, 0);
    // pdftotext puts each word in an element with its box as attributes. Going back from the ">"
    // before HEADER to the nearest "<" cuts out just that opening tag.
    const QString word = boxes.mid(boxes.lastIndexOf(u'<', at), at - boxes.lastIndexOf(u'<', at));
    auto number = [&](const char* key) {
        // The 2 skips the equals sign and the opening quote after the key; the value runs to the
        // next quote.
        const qsizetype start = word.indexOf(QString::fromLatin1(key)) + qsizetype(strlen(key)) + 2;
        return word.mid(start, word.indexOf(u'"', start) - start).toDouble();
    };
    const double middle = (number("yMin") + number("yMax")) / 2;
    EXPECT_NEAR(middle, top + 36, 3);
}

TEST(JXPageLayoutViewPrintingTest, PrintingTwiceGivesTheSameVersosAndLeavesFramesAlone)
{
    auto view = printingView(4);
    platform::PrintInfo info = printInfoWithMargins();
    info.setLeftMargin(30);
    info.setRightMargin(120);
    view->setPrintInfo(info);
    // The text is set up again so that it is laid out for the uneven margins, 30 on the left and
    // 120 on the right.
    view->setUpForPrintingWithText_processFootnotes(lines(LinesPerPage * 3 + 10), false);
    JXPageLayoutView::PrintingOptions options;
    options.usesAlternatingPagesForPrinting = true;
    view->setPrintingOptions(options);
    // The frames are noted before printing, as the mirroring of versos must not stay behind in the
    // views. A shift left in place would move the text again in the second PDF.
    QList<QRect> frames;
    for (platform::TextView* page : view->textViews())
        frames.append(page->geometry());
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.pdf"));
    const QString second = dir.filePath(QStringLiteral("second.pdf"));
    ASSERT_TRUE(view->writePDFToFile(first));
    ASSERT_TRUE(view->writePDFToFile(second));
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(pdfPageText(first, p, true), pdfPageText(second, p, true)) << p;
        EXPECT_EQ(pdfPageImage(first, dir.filePath(QStringLiteral("a")), p),
            pdfPageImage(second, dir.filePath(QStringLiteral("b")), p))
            << p;
    }
    // Versos are mirrored on paper: their text starts near the wider margin.
    const QImage recto = pdfPageImage(first, dir.filePath(QStringLiteral("r")), 1);
    const QImage verso = pdfPageImage(first, dir.filePath(QStringLiteral("v")), 2);
    // Columns are scanned from the left, so the first dark pixel found gives the left edge of the
    // text.
    auto firstInkColumn = [](const QImage& image) {
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128)
                    return x;
        return -1;
    };
    // The recto starts near its left margin of 30. On the verso the margins change sides, so its
    // text starts near 120.
    EXPECT_LT(firstInkColumn(recto), 60);
    EXPECT_GT(firstInkColumn(verso), 100);
    QList<QRect> after;
    for (platform::TextView* page : view->textViews())
        after.append(page->geometry());
    EXPECT_EQ(after, frames);
}

TEST(JXPageLayoutViewPrintingTest, AParagraphOverThreePagesPrintsOnEachAndAPageBreakEndingAParagraphAddsNoPage)
{
    // The line separators keep all the "Long" lines and "Last" in one paragraph. After the empty
    // line, page 2 has room for LinesPerPage - 1 of them and page 3 takes LinesPerPage, which
    // leaves one and "Last" for page 4.
    QString text = QStringLiteral("Head\f\n");
    for (int i = 1; i <= LinesPerPage * 2; ++i)
        text += QStringLiteral("Long %1").arg(i) + QChar(0x2028);
    text += QStringLiteral("Last");
    auto view = std::make_unique<JXPageLayoutView>();
    view->setPrintInfo(printInfoWithMargins());
    view->setUpForPrintingWithText_processFootnotes(AttributedString(text, fixedLineAttributes()), false);
    // The head alone on page 1; the empty line of its paragraph end opens page 2.
    ASSERT_EQ(view->realPageCount(), 4u);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(view->writePDFToFile(pdf));
    ASSERT_EQ(pdfPageCount(pdf), 4);
    EXPECT_EQ(pdfPageText(pdf, 1).trimmed(), QStringLiteral("Head"));
    for (int page = 2; page <= 4; ++page) {
        // Both sides are cut at their line ends and joined the same way. Dropping empty parts
        // leaves out the empty line that opens page 2, and the form feed removed here is the one
        // pdftotext puts after a page.
        const QString printed = pdfPageText(pdf, page).remove(u'\f').split(u'\n', Qt::SkipEmptyParts).join(u'|');
        const platform::Range range = view->characterRangeForPage(page);
        const QString laidOut = view->textStorage()
                                    ->string()
                                    .mid(range.location, range.length)
                                    .split(QRegularExpression("[\\n\\x{2028}\\f]"), Qt::SkipEmptyParts)
                                    .join(u'|');
        EXPECT_EQ(printed.toStdString(), laidOut.toStdString()) << page;
    }
}
