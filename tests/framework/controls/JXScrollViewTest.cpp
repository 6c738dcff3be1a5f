#include "framework/controls/JXScrollView.h"
#include "framework/text/JXLineNumberingRulerView.h"
#include "platform/appkit/RulerView.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/text/TextView.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Counts the ruler redisplays and the document view's scroll calls.
class CountingScrollView : public JXScrollView {
public:
    void redisplayVerticalLineNumberingRulerAfterScroll() override
    {
        ++verticalRedisplays;
        JXScrollView::redisplayVerticalLineNumberingRulerAfterScroll();
    }
    int verticalRedisplays = 0;
};

class ListeningDocument : public QWidget, public JXScrollingDocumentView {
public:
    void enclosingScrollViewDidScroll() override { ++scrolls; }
    int scrolls = 0;
};

// Runs one pass of the event loop, where the zero-delay requests run.
void nextPass()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class ScrollViewSuspension : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = new ListeningDocument();
        document->resize(400, 3000);
        scrollView.resize(420, 300);
        scrollView.setDocumentView(document);
        scrollView.show();
        nextPass();
    }
    QPointF origin() const { return scrollView.contentView()->boundsOrigin(); }

    CountingScrollView scrollView;
    ListeningDocument* document = nullptr;
};

// While suspended, bringing the bottom of the text into view (what typing there asks) leaves the visible
// area; the next pass scrolls again without the caller's help, however many requests were dropped.
TEST_F(ScrollViewSuspension, DroppedRequestsLeaveTheViewAndTheFlagClearsAfterOnePass)
{
    scrollView.setDisableScrolling(true);
    for (int typed = 0; typed < 25; ++typed)
        scrollView.scrollRectToVisible(document, QRectF(0, 2900 + typed, 10, 16));
    EXPECT_EQ(origin(), QPointF(0, 0));
    EXPECT_EQ(document->scrolls, 0);
    EXPECT_TRUE(scrollView.disableScrolling());
    nextPass();
    EXPECT_FALSE(scrollView.disableScrolling());
    scrollView.scrollRectToVisible(document, QRectF(0, 2900, 10, 16));
    EXPECT_GT(origin().y(), 2000);
    EXPECT_EQ(document->scrolls, 1);
}

// Many scrolls in one pass redraw a line-number ruler once; hidden rulers and rulers of another kind never.
TEST_F(ScrollViewSuspension, LineNumberRulersRedrawOncePerPass)
{
    scrollView.setRulerFactory([](platform::ScrollView& view, Qt::Orientation orientation) -> platform::RulerView* {
        return new JXLineNumberingRulerView(&view, orientation);
    });
    scrollView.setHasVerticalRuler(true);
    scrollView.setRulersVisible(true);
    ASSERT_TRUE(dynamic_cast<JXLineNumberingRulerView*>(scrollView.verticalRulerView()));
    nextPass();
    scrollView.verticalRedisplays = 0;
    for (int step = 1; step <= 30; ++step)
        scrollView.scrollClipViewToPoint(*scrollView.contentView(), QPointF(0, step * 10));
    EXPECT_EQ(scrollView.verticalRedisplays, 0);
    nextPass();
    EXPECT_EQ(scrollView.verticalRedisplays, 1);
    EXPECT_EQ(document->scrolls, 30);

    scrollView.setRulersVisible(false);
    scrollView.scrollClipViewToPoint(*scrollView.contentView(), QPointF(0, 500));
    nextPass();
    EXPECT_EQ(scrollView.verticalRedisplays, 1);

    // A plain ruler is not this scroll view's to redraw.
    CountingScrollView plain;
    auto* page = new QWidget();
    page->resize(400, 3000);
    plain.resize(420, 300);
    plain.setDocumentView(page);
    plain.setHasVerticalRuler(true);
    plain.setRulersVisible(true);
    ASSERT_TRUE(plain.verticalRulerView());
    plain.scrollClipViewToPoint(*plain.contentView(), QPointF(0, 100));
    nextPass();
    EXPECT_EQ(plain.verticalRedisplays, 0);
}
