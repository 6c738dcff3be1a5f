// Page footnotes for printing: the measuring and decision operations on small fixtures, the page walk on
// texts of fixed line heights, and the PDF read back with the poppler tools.
#include "PageLayoutTestSupport.h"

#include "framework/notes/JXAttributedStringFootnoteProcessing.h"
#include "framework/pagelayout/JXKWNTypesetter.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;
using platform::TextView;
using namespace pagelayouttest;

namespace {

// "Body n" lines; markers are put after the lines named, each carrying its footnote text in fixed lines.
struct Marker {
    // Counted from 1, as the loop in bodyWithMarkers counts its lines. A number outside 1 to
    // lineCount matches no line, and that footnote is silently left out.
    int afterLine;
    QString footnote;
};

// Each footnote text is first put inline, straight after the full stop of its line and before the
// newline, as a run carrying JXFootnoteAttributeName. The processing call at the end then works on
// the finished text in place. The tests find the resulting markers by the character U+2060, in
// text order.
MutableAttributedString bodyWithMarkers(int lineCount, const QList<Marker>& markers, const QString& prefix = "Body")
{
    MutableAttributedString text;
    for (int line = 1; line <= lineCount; ++line) {
        text.append(AttributedString(QStringLiteral("%1 %2.").arg(prefix).arg(line), fixedLineAttributes()));
        for (const Marker& marker : markers) {
            if (marker.afterLine == line) {
                platform::Attributes attributes = fixedLineAttributes();
                attributes.insert(JXFootnoteAttributeName, 1);
                text.append(AttributedString(marker.footnote, attributes));
            }
        }
        // The last line gets no newline, so the text does not end in an empty line that would
        // count towards the page's height.
        if (line < lineCount)
            text.append(AttributedString(QStringLiteral("\n"), fixedLineAttributes()));
    }
    JXAttributedStringFootnoteProcessing::processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(
        text, JXFootnotePrintingInlineFootnotes, {}, {});
    return text;
}

// A footnote text of n lines (one paragraph of words that wrap) or of n paragraphs.
QString footnoteLines(int count, const QString& tag, bool paragraphs = false)
{
    // U+2028 starts a new line without ending the paragraph, so the default gives one paragraph of
    // exactly count lines, and a newline instead gives count paragraphs of one line. For count 3
    // and tag "m" the words are mw1, mw2 and mw3, 11 characters with the two separators.
    QStringList parts;
    for (int i = 1; i <= count; ++i)
        parts << QStringLiteral("%1w%2").arg(tag).arg(i);
    return parts.join(paragraphs ? QStringLiteral("\n") : QString(QChar(0x2028)));
}

// The tests fill this by position, as in Settings {true, true, false, true, style}, so the order
// of the fields matters: a field put in the middle shifts the values of the cases below, often
// without an error because most are bool.
struct Settings {
    bool split = true;
    // Concerns lines of the footnote text left alone by a split. The body text has its own switch,
    // widows, and the two are set independently.
    bool avoidInFootnotes = true;
    bool widows = false;
    bool atBottom = true;
    // The tests use the styles 0, 1 and 3, for which they expect bands 15, 24 and 21 high.
    qint64 divider = 0;
    // False makes the walk place every shortened page again from its top. One test uses that as
    // the reference for the result with true.
    bool keepsPlacementAboveNotes = true;
    // The print typesetter: 0 none, 1 keeping paragraphs with the next, 2 that and avoiding widows and orphans.
    int typesetter = 0;
};

// The options and the typesetter are put in place before the text is handed over, because
// setUpForPrintingWithText_processFootnotes lays out the pages and the tests read frames and texts
// as soon as this returns. An option set afterwards would not have taken part in that walk.
std::unique_ptr<JXPageLayoutView> walkedView(const AttributedString& text, const Settings& settings = {})
{
    auto view = std::make_unique<JXPageLayoutView>();
    view->setPrintInfo(printInfoWithMargins());
    view->setPrintingSupportsFootnotes(true);
    view->setFootnotesDividerStyle(settings.divider);
    view->setAllowSplitFootnotesAcrossPages(settings.split);
    view->setAvoidWidowsAndOrphansInFootnotes(settings.avoidInFootnotes);
    view->setProcessWidowAndOrphanControlWithFootnotes(settings.widows);
    view->setKeepFootnotesAtBottomOfPage(settings.atBottom);
    view->setFootnotePassKeepsPlacementAboveNotes(settings.keepsPlacementAboveNotes);
    // With 0 the view keeps the typesetter it was created with. Both 1 and 2 keep paragraphs with
    // the next, and 2 alone also turns on the typesetter's own widow and orphan control, which is
    // separate from settings.widows.
    if (settings.typesetter > 0) {
        auto typesetter = std::make_unique<JXKWNTypesetter>();
        typesetter->setAllowsKeepWithNext(true);
        typesetter->setAvoidsWidowsAndOrphans(settings.typesetter == 2);
        view->layoutManager()->setTypesetter(std::move(typesetter));
    }
    view->setUpForPrintingWithText_processFootnotes(text, true);
    return view;
}

// The page (from 1) whose text holds the character.
int pageOf(const JXPageLayoutView& view, qsizetype index)
{
    return int(view.realPageNumberForCharacterAtIndex(index));
}

// A footnote view belongs to the page whose printing frame contains its whole geometry. Several
// views on one page are joined with "|", and a page without footnotes gives an empty string, which
// the tests rely on.
QString footnotesTextOnPage(const JXPageLayoutView& view, int page)
{
    QStringList texts;
    // Pages are counted from 1 here and in pageOf, the frames from 0. The page must exist, since
    // at() does not accept an index out of range.
    const QRectF frame = view.printingPageFrames().at(page - 1);
    for (TextView* footnotes : view.footnotesViews()) {
        if (!frame.contains(QRectF(footnotes->geometry())))
            continue;
        platform::LayoutManager* manager = footnotes->layoutManager();
        // Only the characters laid out in this view's own container are taken. The storage can
        // hold more than that when a footnote is split, and taking its whole string would report
        // words on a page that does not show them.
        const Range shown
            = manager->characterRangeForGlyphRange(manager->glyphRangeForTextContainer(*footnotes->textContainer()));
        texts << footnotes->textStorage()->string().mid(shown.location, shown.length);
    }
    return texts.join(u'|');
}

// A plain text view with a text system of its own, at a page's width.
std::unique_ptr<TextView> footnotesFixture(const AttributedString& text, double width = 400)
{
    // The container has unlimited height, so the text is laid out in full whatever the frame is.
    // The starting height of 10 is only a placeholder until the last call fits the frame to the
    // text. With no inset, the height comes from the lines and the allowance for descenders alone.
    auto view = std::make_unique<TextView>();
    view->setTextContainerInset(QSizeF(0, 0));
    view->setGeometry(0, 0, int(width), 10);
    view->textContainer()->setSize(QSizeF(width, platform::TextContainer::Unlimited));
    view->textStorage()->setAttributedString(text);
    JXPageLayoutView::sizeTextViewToFitAllowingForDescenders(*view);
    return view;
}

} // namespace

TEST(JXPageLayoutViewFootnotesTest, MeasuringLeavesTheViewAloneAndCountsLinesAndParagraphs)
{
    auto view = footnotesFixture(AttributedString(footnoteLines(3, "m"), fixedLineAttributes()));
    const QRect frame = view->geometry();
    // The fitted height is the lines plus 1. A widget's frame has whole numbers, so it is rounded
    // up and the last line is not cut off.
    EXPECT_EQ(frame.height(), int(std::ceil(3 * LineHeight + 1)));
    // A height that differs from the fitted one, so that a measurement which resized the view and
    // did not put it back would show in the geometry check below.
    view->setGeometry(0, 0, 400, 20);
    const QString before = view->string();
    EXPECT_EQ(JXPageLayoutView::fittedHeightForTextViewAllowingForDescenders(*view), 3 * LineHeight + 1);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 400, 20));
    EXPECT_EQ(view->string(), before);

    struct LastLine {
        double thickness;
        Range expected;
    };
    // The lines are "mw1", "mw2" and "mw3", the first two with their separator, so they start at
    // 0, 4 and 8. A thickness of 10 does not reach the end of the first line and gives an empty
    // range, 14 gives the first line, 30 the second, and 100, more than the text needs, the last
    // one with its 3 characters.
    for (const LastLine& c : {LastLine {10, Range(0, 0)}, LastLine {14, Range(0, 4)}, LastLine {30, Range(4, 4)},
             LastLine {100, Range(8, 3)}}) {
        // The same frame before each case, so that no result depends on what the call before it
        // left behind.
        view->setGeometry(0, 0, 400, 200);
        EXPECT_EQ(JXPageLayoutView::rangeOfLastLineInTextView_forProposedThickness(*view, c.thickness), c.expected)
            << c.thickness;
    }

    // Paragraphs start at 0, 4 and 8. A paragraph counts as soon as the range touches part of it:
    // Range(2, 4) covers "e", the newline and "tw" and so gives 2, while Range(4, 2) stays within
    // "two" and gives 1. An empty range gives 0 even inside a paragraph.
    const QString text = QStringLiteral("one\ntwo\nthree");
    EXPECT_EQ(JXPageLayoutView::numberOfParagraphsInString_range(text, Range(2, 0)), 0u);
    EXPECT_EQ(JXPageLayoutView::numberOfParagraphsInString_range(text, Range(4, 2)), 1u);
    EXPECT_EQ(JXPageLayoutView::numberOfParagraphsInString_range(text, Range(2, 4)), 2u);
    EXPECT_EQ(JXPageLayoutView::numberOfParagraphsInString_range(text, Range(0, text.size())), 3u);
}

// Calls the decision directly with a footnote view made by hand. The decision has two results, and
// both are checked: the answer, and the view, which on a split is left showing only the lines that
// stay on the page.
TEST(JXPageLayoutViewFootnotesTest, SplitDecisions)
{
    struct Case {
        const char* name;
        bool allowSplit;
        bool avoid;
        int lines;
        bool paragraphs;
        // May be a fraction: 3.5 leaves room for three whole lines, and 0.5 for none.
        double maxThickness; // in lines
        bool secondMarker;
        bool expected;
        // With -1 the frame must be exactly as before. A refusal does not always mean that: where
        // nothing would be visible the answer is false, and the case expects all 8 lines to be
        // laid out in the view.
        int visibleLines; // lines left in the view after the decision (-1: view untouched)
    };
    // With widow control, 6 lines in room for 5 would send one line on alone, so 4 stay and 2
    // continue. With 8 lines in room for 4, both sides have enough and the cut stays where it
    // falls. With six one-line paragraphs in room for 3.5 lines, three would fit, but the one at
    // the cut moves on and 2 stay.
    const Case cases[] = {
        {"splitting off", false, true, 8, false, 4, false, false, -1},
        {"three lines are never split with widow control", true, true, 3, false, 2, false, false, -1},
        {"two lines split one and one without it", true, false, 2, false, 1, false, true, 1},
        {"a second marker before the cut-off", true, false, 6, false, 3, true, false, -1},
        {"one line would continue: two continue", true, true, 6, false, 5, false, true, 4},
        {"enough lines on both sides", true, true, 8, false, 4, false, true, 4},
        {"nothing visible", true, true, 8, false, 0.5, false, false, 8},
        {"paragraphs: a one-line paragraph at the cut moves on whole", true, true, 6, true, 3.5, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The body: a marker, and for the second-marker case another one before the cut-off.
        MutableAttributedString body(QStringLiteral("ab cd ef"), fixedLineAttributes());
        // In "ab cd ef" the first marker is the "b" at 1 and the optional second one the "d" at 4,
        // both before the cut-off index 7 passed below. The attribute is set directly, without the
        // footnote processing, so the indexes stay those of the plain string.
        body.addAttribute(JXPageViewFootnoteAttributeName, QVariant::fromValue(AttributedString("x")), Range(1, 1));
        if (c.secondMarker)
            body.addAttribute(JXPageViewFootnoteAttributeName, QVariant::fromValue(AttributedString("y")), Range(4, 1));
        // This view supplies the body text with its markers and the two switches. The footnote
        // being decided on lies in a separate view with its own text system, so the walk done here
        // does not touch it.
        auto page = walkedView(body, Settings {c.allowSplit, c.avoid});
        const QString footnote = footnoteLines(c.lines, "s", c.paragraphs);
        auto view = footnotesFixture(AttributedString(footnote, fixedLineAttributes()));
        const QRect before = view->geometry();
        const bool answer
            = page->shouldSplitFootnotesInFootnotesTextView_maxFootnotesThickness_footnoteTextRange_markerRange_desiredPageCutOffCharacterIndex(
                *view, c.maxThickness * LineHeight, Range(0, footnote.size()), Range(1, 1), 7);
        EXPECT_EQ(answer, c.expected);
        if (c.visibleLines < 0) {
            EXPECT_EQ(view->geometry(), before);
            continue;
        }
        platform::LayoutManager* manager = view->layoutManager();
        // The decision may have changed the space the text has, so the layout is completed for
        // this container before its lines are counted.
        manager->ensureLayoutForTextContainer(*view->textContainer());
        const Range shown = manager->glyphRangeForTextContainer(*view->textContainer());
        EXPECT_EQ(manager->lineCountForCharacterRange(shown), c.visibleLines);
    }
}

// Each of the last three cases changes one thing about the first, the only one where the allowance
// is granted. The cut and the settings are the same throughout.
TEST(JXPageLayoutViewFootnotesTest, FittingAllowanceIsRefusedWhereItWouldNotHelp)
{
    // A five-line paragraph from line 45 leaves one line over at a cut after line 48.
    struct Case {
        const char* name;
        bool markerInRest;
        bool paragraphEndsOnLastLine;
        bool inTable;
        bool expected;
    };
    const Case cases[] = {
        {"a single line left over", false, false, false, true},
        {"a marker in the line left over", true, false, false, false},
        {"the paragraph ends on the last line", false, true, false, false},
        {"the paragraph is in a table", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MutableAttributedString text = MutableAttributedString(lines(44, true));
        QStringList words;
        for (int i = 1; i <= (c.paragraphEndsOnLastLine ? 4 : 5); ++i)
            words << QStringLiteral("Wrap%1").arg(i);
        // Taken before the paragraph is appended, so it is the index of the "W" of Wrap1. The
        // table case needs it to reach the paragraph's style.
        const qsizetype start = text.length();
        text.append(AttributedString(words.join(QChar(0x2028)), fixedLineAttributes()));
        text.append(AttributedString(QStringLiteral("\nAfter"), fixedLineAttributes()));
        if (c.markerInRest)
            text.addAttribute(JXPageViewFootnoteAttributeName, QVariant::fromValue(AttributedString("n")),
                Range(text.string().indexOf(QStringLiteral("Wrap5")), 1));
        if (c.inTable) {
            auto table = std::make_shared<platform::TextTable>();
            auto cell = std::make_shared<platform::TextTableBlock>(table, 0, 1, 0, 1);
            // The style is read from the paragraph itself and only its text blocks are changed. A
            // new style would drop the fixed line height on which the position of the cut depends.
            platform::ParagraphStyle style
                = text.attribute(platform::ParagraphStyleAttributeName, start).value<platform::ParagraphStyle>();
            style.setTextBlocks({cell});
            // Joining with "x" gives the same length as joining with U+2028, one character between
            // words. The 1 added takes in the newline, so the whole paragraph including its end
            // carries the table style.
            text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style),
                Range(start, words.join("x").size() + 1));
        }
        auto page = walkedView(text, Settings {true, true, true});
        auto footnotes = footnotesFixture(AttributedString(QStringLiteral("note"), fixedLineAttributes()));
        TextView* first = page->textViews().first();
        EXPECT_EQ(
            page->shouldUseFootnoteFudgeAllowanceToAvoidWidowInTextView_proposedThickness_footnotesTextView_standardPageTextViewSize(
                *first, 48 * LineHeight + 2, footnotes.get(), page->fullPageTextViewSize()),
            c.expected);
    }
}

TEST(JXPageLayoutViewFootnotesTest, SingleShortLinesAreCentredOthersNot)
{
    JXPageLayoutView page;
    page.setCenterSingleLineFootnotes(true);
    using Case = std::pair<QString, bool>;
    // The second text is a single paragraph too, but U+2028 breaks it into two lines. What decides
    // is therefore the number of lines, not of paragraphs.
    for (const auto& [text, centred] : {Case {QStringLiteral("1 short"), true},
             Case {QStringLiteral("1 two") + QChar(0x2028) + QStringLiteral("lines"), false}}) {
        auto view = footnotesFixture(AttributedString(text, fixedLineAttributes()));
        page.centerFootnotesInTextViewIfNecessary(*view);
        // Centring shows as the alignment in the paragraph style of the footnote's own text. Each
        // text is one paragraph, so its first character speaks for the whole.
        const auto style = view->textStorage()
                               ->attribute(platform::ParagraphStyleAttributeName, 0)
                               .value<platform::ParagraphStyle>();
        EXPECT_EQ(style.alignment() == platform::TextAlignment::Center, centred) << text.toStdString();
    }
}

TEST(JXPageLayoutViewFootnotesTest, WalkPlacesFootnotesOnTheirMarkersPages)
{
    {
        SCOPED_TRACE("footnotes off: nothing changes");
        // Built by hand because walkedView turns footnote support on. The text does hold a marker,
        // and processing is asked for in the call, so it is the view's own setting that keeps the
        // page at its full height.
        auto view = std::make_unique<JXPageLayoutView>();
        view->setPrintInfo(printInfoWithMargins());
        view->setUpForPrintingWithText_processFootnotes(bodyWithMarkers(60, {{3, "note"}}), true);
        EXPECT_FALSE(view->containsProcessedFootnotes());
        EXPECT_TRUE(view->footnoteDividerRects().isEmpty());
        EXPECT_EQ(view->textViews().first()->height(), view->fullPageTextViewSize().height());
    }
    {
        SCOPED_TRACE("two markers on one page, a page without markers");
        auto view = walkedView(bodyWithMarkers(80, {{3, "first"}, {10, "second"}}));
        ASSERT_EQ(view->footnotesViews().size(), 1);
        TextView* footnotes = view->footnotesViews().first();
        // Both footnotes share one view, numbered in the order of their markers and each in a
        // paragraph of its own.
        EXPECT_EQ(footnotes->textStorage()->string(), QStringLiteral("1 first\n2 second"));
        const double standard = view->fullPageTextViewSize().height();
        // The body gives up exactly the height of the footnotes plus the 15 of the divider band.
        // Page 2 has no marker and keeps the full height, so the space is taken page by page.
        EXPECT_EQ(view->textViews().at(0)->height(), int(std::lround(standard - footnotes->height() - 15)));
        EXPECT_EQ(view->textViews().at(1)->height(), standard);
        EXPECT_EQ(view->indexesOfPagesWithFootnotes().count(), 1);
        EXPECT_TRUE(view->indexesOfPagesWithFootnotes().contains(0));
        // At the foot of the page, the divider band above it.
        EXPECT_EQ(footnotes->geometry().bottom() + 1, view->textViews().at(0)->y() + int(standard));
        ASSERT_EQ(view->footnoteDividerRects().size(), 1);
        EXPECT_EQ(view->footnoteDividerRects().first(), QRectF(20, footnotes->y() - 15, footnotes->width(), 15));
    }
    {
        SCOPED_TRACE("a marker near the foot whose footnote does not fit moves on with it (splitting off)");
        auto view = walkedView(bodyWithMarkers(80, {{50, footnoteLines(8, "p")}}), Settings {false});
        const qsizetype marker = view->textStorage()->string().indexOf(QChar(0x2060));
        EXPECT_EQ(pageOf(*view, marker), 2);
        EXPECT_TRUE(footnotesTextOnPage(*view, 2).startsWith(QStringLiteral("1 pw1")));
        EXPECT_TRUE(footnotesTextOnPage(*view, 1).isEmpty());
    }
    {
        SCOPED_TRACE("a split footnote continues on the next page, and past the text");
        // The body ends 5 lines after the marker, so the 30 lines of footnote outlast it, and a
        // page has to be there for the rest even where no body text calls for one.
        auto view = walkedView(bodyWithMarkers(45, {{40, footnoteLines(30, "q")}}));
        EXPECT_EQ(pageOf(*view, view->textStorage()->string().indexOf(QChar(0x2060))), 1);
        const QString first = footnotesTextOnPage(*view, 1);
        const QString second = footnotesTextOnPage(*view, 2);
        EXPECT_TRUE(first.startsWith(QStringLiteral("1 qw1")));
        EXPECT_FALSE(second.isEmpty());
        // The first piece may itself end in a separator, and the one added here would then give an
        // empty part, which is skipped. Thirty parts that are also thirty different words mean
        // that none was lost or printed on both pages.
        const QStringList words = QString(first + QChar(0x2028) + second).split(QChar(0x2028), Qt::SkipEmptyParts);
        EXPECT_EQ(words.size(), 30);
        EXPECT_EQ(QSet<QString>(words.begin(), words.end()).size(), 30);
        EXPECT_TRUE(second.endsWith(QStringLiteral("qw30")));
    }
}

// Identical footnotes around page breaks, moved by the widow control and by lines with two markers: each
// prints once, on its marker's page; a footnote two pages long with splitting off ends with all its words.
TEST(JXPageLayoutViewFootnotesTest, IdenticalFootnotesAndAnOverlongFootnote)
{
    // The texts are identical, so a footnote put on the wrong page cannot be recognised by its
    // words. The test counts instead: each page must show as many "Ibid." as it has markers, and
    // the sum must be 6.
    for (const bool widows : {false, true}) {
        SCOPED_TRACE(widows ? "widow control" : "no widow control");
        auto view = walkedView(
            bodyWithMarkers(
                160, {{48, "Ibid."}, {50, "Ibid."}, {51, "Ibid."}, {100, "Ibid."}, {101, "Ibid."}, {102, "Ibid."}}),
            Settings {true, true, widows});
        const QString& body = view->textStorage()->string();
        QList<int> markerPages;
        // The search resumes one past the last marker, which collects the page of each marker in
        // text order.
        for (qsizetype at = body.indexOf(QChar(0x2060)); at >= 0; at = body.indexOf(QChar(0x2060), at + 1))
            markerPages << pageOf(*view, at);
        ASSERT_EQ(markerPages.size(), 6);
        int printed = 0;
        for (int page = 1; page <= int(view->realPageCount()); ++page) {
            const QString notes = footnotesTextOnPage(*view, page);
            const int here = int(notes.count(QStringLiteral("Ibid.")));
            EXPECT_EQ(here, int(markerPages.count(page))) << page;
            printed += here;
        }
        EXPECT_EQ(printed, 6);
    }
    {
        // Lines 40 to 50 are one paragraph: cut after line 49 by three footnotes, it would leave line 50 alone,
        // so line 49 moves on with its marker and the last "Ibid." leaves page 1 for page 2.
        SCOPED_TRACE("a marker pushed by widow control");
        MutableAttributedString text = bodyWithMarkers(120, {{45, "Ibid."}, {48, "Ibid."}, {49, "Ibid."}});
        for (int line = 40; line < 50; ++line) {
            const qsizetype next = text.string().indexOf(QStringLiteral("\nBody %1.").arg(line + 1));
            text.replaceCharacters(Range(next, 1), QString(QChar(0x2028)));
        }
        auto view = walkedView(text, Settings {true, true, true});
        const QString& body = view->textStorage()->string();
        const qsizetype third
            = body.indexOf(QChar(0x2060), body.indexOf(QChar(0x2060), body.indexOf(QChar(0x2060)) + 1) + 1);
        EXPECT_EQ(pageOf(*view, third), 2);
        EXPECT_EQ(footnotesTextOnPage(*view, 1), QStringLiteral("1 Ibid.\n2 Ibid."));
        EXPECT_EQ(footnotesTextOnPage(*view, 2), QStringLiteral("3 Ibid."));
    }
    {
        SCOPED_TRACE("two pages of footnote, splitting off");
        // No page can hold 110 lines, so this footnote has to continue over pages although
        // splitting is off. The checks ask that each word appears once and that there are at least
        // three pages, not where the breaks fall.
        auto view = walkedView(bodyWithMarkers(20, {{5, footnoteLines(110, "long")}}), Settings {false});
        QString all;
        for (int page = 1; page <= int(view->realPageCount()); ++page)
            all += footnotesTextOnPage(*view, page) + QChar(0x2028);
        for (int word = 1; word <= 110; ++word)
            EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\blongw%1\\b").arg(word))), 1) << word;
        EXPECT_GE(view->realPageCount(), 3u);
    }
}

namespace {

// Forty footnotes of 1 to 12 lines (one of them of three paragraphs) over 20-odd pages.
struct Manuscript {
    MutableAttributedString text;
    // Entry k - 1 is the number of words of footnote k, each on its own line.
    QList<int> footnoteLengths;
};

Manuscript manuscript()
{
    Manuscript result;
    QList<Marker> markers;
    for (int k = 1; k <= 40; ++k) {
        // Because 7 and 12 share no factor, twelve footnotes in a row have twelve different
        // lengths: k = 1 gives 8, k = 5 gives 12 and k = 12 gives 1.
        const int length = (k * 7) % 12 + 1;
        result.footnoteLengths << length;
        QStringList words;
        for (int j = 1; j <= length; ++j)
            words << QStringLiteral("f%1w%2").arg(k).arg(j);
        // Footnote 17 has (17 * 7) % 12 + 1 = 12 words, and here each is a paragraph, so a split
        // between paragraphs can occur as well as one between lines.
        const QString separator = k == 17 ? QStringLiteral("\n") : QString(QChar(0x2028));
        markers << Marker {k * 18 + (k % 3), words.join(separator)};
    }
    result.text = bodyWithMarkers(760, markers, QStringLiteral("Body"));
    return result;
}

} // namespace

namespace {

// Paragraphs of 1 to 9 wrapped lines, short titles before some of them (kept with the next), a page break, and
// notes of 1 to 14 lines after some paragraphs.
MutableAttributedString wrappedBookWithNotes()
{
    // The text is the same on each call, with no random part, so a difference between two walks
    // comes from their settings.
    MutableAttributedString text;
    platform::Attributes noted = fixedLineAttributes();
    noted.insert(JXFootnoteAttributeName, 1);
    platform::Attributes title = fixedLineAttributes();
    title.insert(JXKeepWithNextAttributeName, 1);
    for (int p = 0; p < 150; ++p) {
        if (p % 11 == 4)
            text.append(AttributedString(QStringLiteral("Title %1\n").arg(p), title));
        QStringList words;
        // Gives 4 to 86 words, so some paragraphs fit on one line and others can be cut by a
        // page's end.
        for (int w = 0; w < 4 + (p * 13) % 83; ++w)
            words << QStringLiteral("w%1x%2").arg(p).arg(w);
        text.append(AttributedString(words.join(u' '), fixedLineAttributes()));
        // Every third paragraph has a note, 50 in all. Its length is 8 lines for an odd p and 1
        // for an even one: p = 1 gives 1 + 7 % 14 = 8, and p = 4 gives 1 + 28 % 14 = 1.
        if (p % 3 == 1)
            text.append(AttributedString(footnoteLines(1 + (p * 7) % 14, QStringLiteral("n%1").arg(p)), noted));
        // The form feed stands in place of the newline after paragraph 75, so a forced page break
        // falls in the middle of the walk.
        text.append(AttributedString(p == 75 ? QStringLiteral("\f") : QStringLiteral("\n"), fixedLineAttributes()));
    }
    JXAttributedStringFootnoteProcessing::processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(
        text, JXFootnotePrintingInlineFootnotes, {}, {});
    return text;
}

// What the walk leaves: each page's frame, text range and lines, each footnote view's frame and text, the bands.
QStringList walkedPages(const JXPageLayoutView& view)
{
    // Turns the layout into plain strings, so that two walks can be compared entry by entry and
    // the first difference read in the message. The entries come in a fixed order: the pages, then
    // the footnote views, then the divider bands.
    QStringList out;
    platform::LayoutManager& manager = *view.layoutManager();
    for (TextView* page : view.textViews()) {
        const Range glyphs = manager.glyphRangeForTextContainer(*page->textContainer());
        QString lines;
        manager.enumerateLineFragmentsForGlyphRange(
            glyphs, [&](QRectF rect, QRectF used, platform::TextContainer& container, Range range, bool& stop) {
                // The enumeration can hand over a line that belongs to another page's container.
                // Stopping there keeps such a line out of this page's entry.
                if (&container != page->textContainer()) {
                    stop = true;
                    return;
                }
                lines += QStringLiteral(" %1+%2@%3,%4/%5")
                             .arg(range.location)
                             .arg(range.length)
                             .arg(rect.y())
                             .arg(rect.height())
                             .arg(used.height());
            });
        const QRect frame = page->geometry();
        out << QStringLiteral("page %1,%2 %3x%4 chars %5+%6:%7")
                   .arg(frame.x())
                   .arg(frame.y())
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(manager.characterRangeForGlyphRange(glyphs).location)
                   .arg(glyphs.length)
                   .arg(lines);
    }
    for (TextView* footnotes : view.footnotesViews()) {
        platform::LayoutManager* notes = footnotes->layoutManager();
        const Range shown
            = notes->characterRangeForGlyphRange(notes->glyphRangeForTextContainer(*footnotes->textContainer()));
        const QRect frame = footnotes->geometry();
        // The footnote text is filled in last, so a percent sign with a digit in it would not be
        // taken for a place still to be filled.
        out << QStringLiteral("notes %1,%2 %3x%4 %5")
                   .arg(frame.x())
                   .arg(frame.y())
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(footnotes->textStorage()->string().mid(shown.location, shown.length));
    }
    for (QRectF band : view.footnoteDividerRects())
        out << QStringLiteral("band %1,%2 %3x%4").arg(band.x()).arg(band.y()).arg(band.width()).arg(band.height());
    return out;
}

} // namespace

// Each shortened page keeps the placement of its text above the notes: the pages, their lines and the notes are
// those of the walk that places every shortened page again from its top.
TEST(JXPageLayoutViewFootnotesTest, KeptPlacementGivesThePagesOfPlacingEachPageAgain)
{
    const MutableAttributedString text = wrappedBookWithNotes();
    struct Case {
        const char* name;
        Settings settings;
    };
    const Case cases[] {
        {"split notes", Settings {}},
        {"notes not split", Settings {false}},
        {"widows and orphans with the notes", Settings {true, true, true}},
        {"notes after the text", Settings {true, false, false, false}},
        {"titles kept with the next paragraph", Settings {true, true, false, true, 0, true, 1}},
        {"kept titles and widows", Settings {true, true, true, true, 3, true, 1}},
        {"the typesetter avoiding widows too", Settings {true, true, false, true, 0, true, 2}},
    };
    // Each case is walked twice with the same text and settings except for
    // keepsPlacementAboveNotes. The walk with false sets the expected entries, so no page
    // positions are written down here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings whole = c.settings;
        whole.keepsPlacementAboveNotes = false;
        const QStringList expected = walkedPages(*walkedView(text, whole));
        const QStringList kept = walkedPages(*walkedView(text, c.settings));
        // Guards against an empty comparison: two walks that placed no notes would agree as well.
        EXPECT_GT(
            std::count_if(expected.begin(), expected.end(), [](const QString& s) { return s.startsWith("notes"); }),
            12);
        EXPECT_EQ(kept.size(), expected.size());
        // Stops at the first entry that differs, since one line moved to another page usually
        // shifts those after it. The shorter list sets the limit, as the size check above does not
        // end the test.
        for (qsizetype i = 0; i < std::min(kept.size(), expected.size()); ++i) {
            if (kept.at(i) != expected.at(i)) {
                EXPECT_EQ(kept.at(i).toStdString(), expected.at(i).toStdString()) << "entry " << i;
                break;
            }
        }
    }
}

TEST(JXPageLayoutViewFootnotesTest, TwentyPagesOfFootnotesInPDF)
{
    const Manuscript source = manuscript();
    auto view = walkedView(source.text, Settings {true, true, true});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("footnotes.pdf"));
    ASSERT_TRUE(view->writePDFToFile(pdf));
    const int pages = pdfPageCount(pdf);
    ASSERT_GE(pages, 20);
    // The view and the written file must agree on the number of pages, because pageOf answers from
    // the view and its result is then used to pick a page text read from the PDF.
    ASSERT_EQ(pages, int(view->realPageCount()));
    QStringList pageTexts;
    for (int page = 1; page <= pages; ++page)
        pageTexts << pdfPageText(pdf, page, true);
    const QString all = pageTexts.join(u'\n');
    const QString& body = view->textStorage()->string();
    // Starting at -1 makes the first search begin at 0. Markers stand in the text in the order of
    // their numbers, so the k-th one found belongs to footnote k.
    qsizetype marker = -1;
    for (int k = 1; k <= 40; ++k) {
        SCOPED_TRACE(k);
        marker = body.indexOf(QChar(0x2060), marker + 1);
        ASSERT_GE(marker, 0);
        const int page = pageOf(*view, marker);
        const QString& printed = pageTexts.at(page - 1);
        // The footnote opens at the foot of its marker's page, after the last body line there, with its number.
        const qsizetype start = printed.indexOf(QRegularExpression(QStringLiteral("\\b%1\\s+f%1w1\\b").arg(k)));
        EXPECT_GE(start, 0) << printed.toStdString();
        // The last body line on the page has to come before the opening of the footnote. This
        // takes the order of the extracted text to follow the page from top to bottom.
        const qsizetype lastBody = printed.lastIndexOf(QRegularExpression(QStringLiteral("\\bBody \\d+")));
        EXPECT_GT(start, lastBody);
        for (int j = 1; j <= source.footnoteLengths.at(k - 1); ++j) {
            // The word boundaries keep f1w1 from also being counted in f1w10 or f11w1.
            const QRegularExpression word(QStringLiteral("\\bf%1w%2\\b").arg(k).arg(j));
            EXPECT_EQ(all.count(word), 1) << j;
            // A word not on the marker's page continues on the next.
            if (!printed.contains(word))
                EXPECT_TRUE(page < pages && pageTexts.at(page).contains(word)) << j;
        }
    }
    // Every body line once, a marker's number printed right after its line's text.
    QHash<int, int> markerOnLine;
    for (int k = 1; k <= 40; ++k)
        markerOnLine.insert(k * 18 + (k % 3), k);
    for (int line = 1; line <= 760; ++line) {
        const QString number = markerOnLine.contains(line) ? QString::number(markerOnLine.value(line)) : QString();
        ASSERT_EQ(all.count(QRegularExpression(QStringLiteral("\\bBody %1\\.%2(?!\\d)").arg(line).arg(number))), 1)
            << line;
    }
}

// The divider over the footnotes of page 1, probed in the rendered page: its length for styles 0 and 3 and
// a band without a line for style 1.
TEST(JXPageLayoutViewFootnotesTest, DividerStylesInPDF)
{
    QTemporaryDir dir;
    for (const qint64 style : {0, 1, 3}) {
        SCOPED_TRACE(style);
        auto view = walkedView(
            bodyWithMarkers(30, {{2, QStringLiteral("Short note")}}), Settings {true, true, false, true, style});
        ASSERT_EQ(view->footnotesViews().size(), 1);
        const TextView* footnotes = view->footnotesViews().first();
        // The band's height depends on the style. Style 1 has the tallest band though it draws no
        // line in it.
        const double band = style == 1 ? 24 : style == 3 ? 21 : 15;
        ASSERT_EQ(view->footnoteDividerRects().size(), 1);
        EXPECT_EQ(view->footnoteDividerRects().first().height(), band);
        const QString pdf = dir.filePath(QStringLiteral("divider%1.pdf").arg(style));
        ASSERT_TRUE(view->writePDFToFile(pdf));
        const QImage image = pdfPageImage(pdf, dir.filePath(QStringLiteral("divider%1").arg(style)));
        ASSERT_FALSE(image.isNull());
        // Dark pixels in the band: one row of them for a line.
        int longest = 0;
        // Coordinates of the view are used directly as pixels, which holds for page 1 when the
        // image has one pixel to a point. The rows run from the top of the band to just above the
        // footnotes, so the footnote text is not probed.
        for (int y = footnotes->y() - int(band); y < footnotes->y(); ++y) {
            // Counted anew for each row, so only pixels side by side in one row add up. A gap ends
            // the run, and the longest run is the length of the line.
            int run = 0;
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128)
                    longest = std::max(longest, ++run);
                else
                    run = 0;
            }
        }
        // The line is a part of the footnote view's width: a third for style 0, a fifth for style
        // 3. The tolerance of 1.5 pixels allows for how its ends are rendered.
        const double width = footnotes->width();
        if (style == 1)
            EXPECT_EQ(longest, 0);
        else if (style == 0)
            EXPECT_NEAR(longest, std::round(width / 3), 1.5);
        else
            EXPECT_NEAR(longest, std::round(width / 5), 1.5);
        // The body text ends above the band.
        EXPECT_LE(view->textViews().first()->y() + JXPageLayoutView::usedHeightInTextView(*view->textViews().first()),
            footnotes->y() - band + 1);
    }
}

// Footnote text longer than a page: the pages it fills hold no text (a page break is put at the end of the
// text before, carrying only a paragraph style), the rest follows and every word and line prints once.
TEST(JXPageLayoutViewFootnotesTest, FootnotesTakingWholePages)
{
    auto view = walkedView(bodyWithMarkers(50, {{30, footnoteLines(130, "x")}}));
    const QString& body = view->textStorage()->string();
    // The fixture puts no form feed into the text, so one found here was inserted by the walk.
    const qsizetype inserted = body.indexOf(QChar(0x000C));
    ASSERT_GE(inserted, 0);
    EXPECT_EQ(
        view->textStorage()->attributesAtIndex(inserted).keys(), QStringList {platform::ParagraphStyleAttributeName});
    int footnotesOnly = 0;
    const QList<TextView*> pages = view->textViews();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // A page filled by footnotes leaves its text view next to no height, less than a line, and
        // that is how such pages are recognised.
        if (pages.at(i)->height() <= 4) {
            ++footnotesOnly;
            // The index set counts pages from 0, like the loop, while footnotesTextOnPage counts
            // from 1.
            EXPECT_TRUE(view->indexesOfPagesWithFootnotes().contains(i)) << i;
            EXPECT_FALSE(footnotesTextOnPage(*view, int(i) + 1).isEmpty()) << i;
        }
    }
    EXPECT_GE(footnotesOnly, 1);
    QString all;
    for (int page = 1; page <= int(view->realPageCount()); ++page)
        all += footnotesTextOnPage(*view, page) + QChar(0x2028);
    for (int word = 1; word <= 130; ++word)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\bxw%1\\b").arg(word))), 1) << word;
    for (int line = 1; line <= 50; ++line)
        EXPECT_EQ(body.count(QRegularExpression(QStringLiteral("\\bBody %1\\.").arg(line))), 1) << line;
}
