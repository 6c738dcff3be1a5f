#include "PageLayoutTestSupport.h"

#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using platform::Range;
using namespace pagelayouttest;

namespace {

constexpr int Pages = 30;

// A page view of 30 pages in facing pairs in a scroll area that shows one row of pages.
struct ScrolledPages {
    QScrollArea area;
    JXPageLayoutView* view = new JXPageLayoutView();
    int notifications = 0;
    platform::ObserverToken observation;

    ScrolledPages()
    {
        view->setUsesFacingPages(true);
        view->textStorage()->setAttributedString(lines(Pages * LinesPerPage));
        view->ensureLayoutForAll();
        area.setWidget(view);
        area.resize(1300, 600);
        area.show();
        QCoreApplication::processEvents();
        observation = platform::observe(JXPageLayoutViewVisiblePagesDidChangeNotification, view,
            [this](const platform::Notification&) { ++notifications; });
    }
    int scrollY() const { return area.verticalScrollBar()->value(); }
};

} // namespace

TEST(JXPageLayoutViewNavigationTest, NextAndPreviousPageStepBySpreadsAndReportTheVisiblePages)
{
    ScrolledPages pages;
    JXPageLayoutView& view = *pages.view;
    ASSERT_EQ(view.realPageCount(), quint64(Pages));
    EXPECT_EQ(view.visiblePageRange(), Range(1, 2));
    EXPECT_EQ(view.currentPageString(), QStringLiteral("Pages 1-2 of 30"));

    view.scrollToNextPage();
    EXPECT_EQ(pages.scrollY(), 793);
    EXPECT_EQ(view.visiblePageRange(), Range(3, 2));
    EXPECT_EQ(view.currentPageString(), QStringLiteral("Pages 3-4 of 30"));
    EXPECT_EQ(pages.notifications, 1);
    view.scrollToNextPage();
    EXPECT_EQ(view.visiblePageRange(), Range(5, 2));
    EXPECT_EQ(pages.notifications, 2);

    // Scrolling within the spread tells nobody.
    pages.area.verticalScrollBar()->setValue(pages.scrollY() + 50);
    EXPECT_EQ(pages.notifications, 2);
    // Back to the top of pages 5 and 6 (their tops in view), then to the spread before.
    view.scrollToPreviousPage();
    EXPECT_EQ(pages.scrollY(), 2 * 793);
    view.scrollToPreviousPage();
    EXPECT_EQ(view.visiblePageRange(), Range(3, 2));

    view.scrollToPage(0);
    EXPECT_EQ(view.visiblePageRange(), Range(29, 2));
    EXPECT_EQ(view.currentPageString(), QStringLiteral("Pages 29-30 of 30"));
    view.scrollToPage(1);
    EXPECT_EQ(pages.scrollY(), 0);
    view.scrollToPreviousPage();
    EXPECT_EQ(pages.scrollY(), 0);
}

TEST(JXPageLayoutViewNavigationTest, NextPageWithNoPageInViewGoesToTheFirstPage)
{
    ScrolledPages pages;
    JXPageLayoutView& view = *pages.view;
    view.setPageSeparationPadding(700);
    view.ensureLayoutForAll();
    ASSERT_EQ(view.realPageCount(), quint64(Pages));
    // Between the first and the second row.
    pages.area.verticalScrollBar()->setValue(800);
    EXPECT_EQ(view.visiblePageRange(), Range(1, 0));
    EXPECT_EQ(view.currentPageString(), QStringLiteral("Page 1 of 30"));
    view.scrollToNextPage();
    EXPECT_EQ(pages.scrollY(), 0);
    EXPECT_EQ(view.visiblePageRange(), Range(1, 2));
}

TEST(JXPageLayoutViewNavigationTest, EachPageViewReportsItsOwnVisiblePages)
{
    // Two editors showing pages side by side: each view hears of its own scrolling.
    ScrolledPages left;
    ScrolledPages right;
    left.view->scrollToPage(3);
    EXPECT_EQ(left.notifications, 1);
    EXPECT_EQ(right.notifications, 0);
    right.view->scrollToPage(3);
    EXPECT_EQ(right.notifications, 1);
    EXPECT_EQ(left.view->visiblePageRange(), right.view->visiblePageRange());
}

TEST(JXPageLayoutViewNavigationTest, ThePaperIsDrawnRoundTheTextAndTheLoadingOverlaySitsOnPageOne)
{
    ScrolledPages pages;
    JXPageLayoutView& view = *pages.view;
    view.scrollToPage(29);
    QCoreApplication::processEvents();
    const QImage shot = pages.area.grab().toImage();
    // PLM_SCREENSHOT_DIR keeps the pictures for a look: the last spread, and the rows before it meeting.
    if (const QByteArray folder = qgetenv("PLM_SCREENSHOT_DIR"); !folder.isEmpty()) {
        shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("page-view.png")));
        pages.area.verticalScrollBar()->setValue(14 * 793 - 300);
        QCoreApplication::processEvents();
        pages.area.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("page-rows.png")));
        view.scrollToPage(29);
    }

    // Page 29 at the top of the viewport: its left margin is paper, the line above row 15's pages the
    // separator (white blended a quarter toward black), and right of the spread the viewport shows.
    const QPoint viewport = pages.area.viewport()->pos();
    const QRgb paper = shot.pixel(viewport + QPoint(5, 100));
    EXPECT_EQ(QColor(paper), QColor(Qt::white));
    EXPECT_EQ(view.frameColor().red(), 191);
    EXPECT_NE(QColor(shot.pixel(viewport + QPoint(1260, 100))), QColor(Qt::white));

    // The loading overlay, a third of the way down the first page, in place of its text.
    view.setShowTextLoadingProgress(true);
    EXPECT_TRUE(view.isShowingTextLoadingProgress());
    EXPECT_TRUE(view.firstTextView()->isHidden());
    EXPECT_EQ(view.progressIndicator()->pos(), QPoint(226, 256));
    EXPECT_EQ(view.progressTextField()->pos(), QPoint(247, 251));
    EXPECT_EQ(view.progressTextField()->text(), QStringLiteral("Loading text..."));
    view.setShowTextLoadingProgress(false);
    EXPECT_FALSE(view.isShowingTextLoadingProgress());
    EXPECT_FALSE(view.firstTextView()->isHidden());
}

TEST(JXPageLayoutViewNavigationTest, AClickInAPagesMarginGoesToThatPagesText)
{
    ScrolledPages pages;
    JXPageLayoutView& view = *pages.view;
    QApplication::setActiveWindow(&pages.area);
    platform::TextView* second = view.textViews().at(1);
    // Page 2 stands at x = 613; its text view 15 points further in. A click in its left margin, at the
    // height of its first line, puts the insertion point at that line's start.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(613 + 5, 30));
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(second->selectedRange(),
        Range(view.layoutManager()->glyphRangeForTextContainer(*second->textContainer()).location, 0));
    // The release went to the page too: a drag from there selects.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(613 + 20, 30));
    QTest::mouseMove(&view, QPoint(613 + 120, 30));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(613 + 120, 30));
    EXPECT_GT(second->selectedRange().length, 0);
}

TEST(JXPageLayoutViewNavigationTest, MagnificationScalesThePagesButNotTheirText)
{
    ScrolledPages pages;
    JXPageLayoutView& view = *pages.view;
    const QList<platform::TextView*> views = view.textViews();
    ASSERT_EQ(views.size(), Pages);
    const QRect thirdUnmagnified = views.at(2)->geometry();
    const QSize sizeUnmagnified = view.size();
    const QSizeF container = views.at(2)->textContainer()->size();
    const QRectF paper = view.drawingPageRects().value(0);
    QList<Range> textOfPages;
    for (qint64 page = 1; page <= Pages; ++page)
        textOfPages.append(view.characterRangeForPage(page));

    view.setMagnification(0.5);
    EXPECT_EQ(view.magnification(), 0.5);
    EXPECT_EQ(view.size(),
        QSize(int(std::ceil(view.frameRect().width() * 0.5)), int(std::ceil(view.frameRect().height() * 0.5))));
    EXPECT_EQ(views.at(2)->scaleFactor(), 0.5);
    EXPECT_NEAR(views.at(2)->x(), thirdUnmagnified.x() * 0.5, 1);
    EXPECT_NEAR(views.at(2)->y(), thirdUnmagnified.y() * 0.5, 1);
    EXPECT_NEAR(views.at(2)->width(), thirdUnmagnified.width() * 0.5, 1);
    const QRectF paperMagnified = view.drawingPageRects().value(0);
    EXPECT_EQ(paperMagnified.topLeft(), paper.topLeft() * 0.5);
    EXPECT_EQ(paperMagnified.size(), paper.size() * 0.5);
    // The text keeps its pages: same containers, same page breaks.
    view.ensureLayoutForAll();
    EXPECT_EQ(view.realPageCount(), quint64(Pages));
    EXPECT_EQ(views.at(2)->textContainer()->size(), container);
    for (qint64 page = 1; page <= Pages; ++page)
        EXPECT_EQ(view.characterRangeForPage(page), textOfPages.at(page - 1)) << page;

    // Geometry in points still: half-size rows of two pages, two and a half rows in view.
    EXPECT_EQ(view.visiblePageRange(), Range(1, 4));
    // Page 5 (third row, 1,586 points down) fits whole: the least scroll brings its foot into view.
    view.scrollToPage(5);
    EXPECT_NEAR(pages.scrollY(), (1586 + 792 - 1196) / 2, 1);
    EXPECT_EQ(view.visiblePageRange(), Range(3, 4));
    // A click in the margin by page 3's top left corner puts the insertion point at the start of its text.
    view.scrollToPage(1);
    const QPoint margin = views.at(2)->geometry().topLeft() + QPoint(-4, -4);
    QTest::mousePress(&view, Qt::LeftButton, {}, margin);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, margin);
    EXPECT_EQ(views.at(2)->selectedRange().location, textOfPages.at(2).location);

    view.setMagnification(1.0);
    EXPECT_EQ(views.at(2)->geometry(), thirdUnmagnified);
    EXPECT_EQ(view.size(), sizeUnmagnified);
    EXPECT_EQ(views.at(2)->scaleFactor(), 1.0);
    EXPECT_TRUE(views.at(2)->textContainer()->widthTracksTextView());
    view.setMagnification(0);
    EXPECT_EQ(view.magnification(), 1.0) << "0 or less is ignored";
}
