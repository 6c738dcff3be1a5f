#include "PageLayoutTestSupport.h"

#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/pagelayout/JXTextViewMultiPageSupport.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;
using platform::TextView;
using namespace pagelayouttest;

namespace {

constexpr int FixturePages = 60;

// Counts the page view's add and remove notifications.
struct PageNotifications {
    explicit PageNotifications(const JXPageLayoutView& view)
        : added(platform::observe(JXPageLayoutViewDidAddPageNotification, &view,
            [this](const platform::Notification& n) {
                ++addCount;
                newTextView = qvariant_cast<QObject*>(n.userInfo.value(JXPageLayoutViewNewTextViewKey));
            }))
        , removed(platform::observe(JXPageLayoutViewDidRemovePageNotification, &view,
              [this](const platform::Notification&) { ++removeCount; }))
    {
    }
    int addCount = 0;
    int removeCount = 0;
    QObject* newTextView = nullptr;
    platform::ObserverToken added;
    platform::ObserverToken removed;
};

// A page text view that records the page view's hooks.
class HookedTextView : public JXBaseTextView, public JXTextViewMultiPageSupport {
public:
    using JXBaseTextView::JXBaseTextView;
    void didAddAsPage() override { ++added; }
    void willRemoveFromPageView() override { ++removing; }
    // Counted for all views (a removed page is deleted a pass later).
    static inline int added = 0;
    static inline int removing = 0;
};

// Draws the page text view as a paint event does (its will-draw and did-draw notifications around it).
void drawPage(TextView& textView)
{
    QImage image(textView.size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    textView.drawRect(painter, QRectF(QPointF(0, 0), QSizeF(textView.size())));
}

} // namespace

TEST(JXPageLayoutViewPagesTest, SixtyPagesGrowWithTypingAndShrinkWithDeletion)
{
    JXPageLayoutView view;
    view.textStorage()->setAttributedString(lines(FixturePages * LinesPerPage));
    view.ensureLayoutForAll();
    ASSERT_EQ(view.realPageCount(), quint64(FixturePages));
    EXPECT_EQ(view.textViews().size(), FixturePages);
    EXPECT_EQ(view.frameRect().height(), FixturePages * 792 + (FixturePages - 1));

    // A fresh view of the same text agrees, also when its pages come from background layout.
    JXPageLayoutView fresh;
    fresh.textStorage()->setAttributedString(lines(FixturePages * LinesPerPage));
    fresh.forceInitialLayout();
    EXPECT_LT(fresh.realPageCount(), quint64(FixturePages));
    EXPECT_GT(fresh.realPageCount(), 1u);
    ASSERT_TRUE(processEventsUntil([&] { return fresh.realPageCount() == quint64(FixturePages); }));

    // The last page is full: typing a new line at the end adds one page, once.
    PageNotifications notifications(view);
    TextView* first = view.firstTextView();
    first->setSelectedRange(Range(view.textStorage()->length(), 0));
    first->insertText(QStringLiteral("\nOne line more"));
    view.ensureLayoutForAll();
    EXPECT_EQ(view.realPageCount(), quint64(FixturePages + 1));
    EXPECT_EQ(notifications.addCount, 1);
    EXPECT_EQ(notifications.newTextView, view.textViews().last());
    const Range lastLine(view.textStorage()->length() - 1, 1);
    EXPECT_EQ(view.layoutManager()->textContainerForGlyphAtIndex(lastLine.location),
        view.textViews().last()->textContainer());

    // Deleting back three pages while a page draws: the pages go one pass later.
    TextView* drawing = view.textViews().at(3);
    platform::ObserverToken deleteWhileDrawing
        = platform::observe(JXBaseTextViewWillDrawNotification, drawing, [&](const platform::Notification&) {
              const QString text = view.textStorage()->string();
              // The text ends with the last line of page 58.
              const qsizetype cut
                  = text.indexOf(QStringLiteral("\nLine %1\n").arg((FixturePages - 2) * LinesPerPage + 1));
              view.textStorage()->deleteCharacters(Range(cut, text.size() - cut));
              view.ensureLayoutForAll();
              EXPECT_EQ(view.drawingTextViewCount(), 1u);
          });
    drawPage(*drawing);
    deleteWhileDrawing.reset();
    EXPECT_EQ(view.realPageCount(), quint64(FixturePages + 1));
    EXPECT_EQ(view.drawingTextViewCount(), 0u);
    ASSERT_TRUE(processEventsUntil([&] { return view.realPageCount() == quint64(FixturePages - 2); }));
    EXPECT_EQ(notifications.removeCount, 3);
    EXPECT_EQ(view.textViews().size(), FixturePages - 2);
}

TEST(JXPageLayoutViewPagesTest, ASharedLayoutManagersOwnerForwardsItsLayoutCalls)
{
    // The editor's layout manager with its own delegate, which passes the layout calls on.
    struct Forwarder : JXLayoutManagerDelegate {
        JXPageLayoutView* pageView = nullptr;
        void didCompleteLayoutForTextContainer(
            platform::LayoutManager& layoutManager, platform::TextContainer* container, bool atEnd) override
        {
            if (pageView)
                pageView->layoutManager_didCompleteLayoutForTextContainer_atEnd(layoutManager, container, atEnd);
        }
    } forwarder;
    auto storage = std::make_shared<platform::TextStorage>();
    auto layoutManager = std::make_shared<JXLayoutManager>();
    storage->addLayoutManager(layoutManager);
    layoutManager->setDelegate(&forwarder);
    HookedTextView::added = 0;
    HookedTextView::removing = 0;
    JXPageLayoutView view(
        QRectF(0, 0, 612, 792), layoutManager, [](std::shared_ptr<platform::TextContainer> container, QWidget* parent) {
            return new HookedTextView(container, parent);
        });
    forwarder.pageView = &view;
    EXPECT_EQ(layoutManager->delegate(), &forwarder);
    EXPECT_NE(dynamic_cast<HookedTextView*>(view.firstTextView()), nullptr);

    storage->setAttributedString(lines(3 * LinesPerPage));
    view.ensureLayoutForAll();
    ASSERT_EQ(view.realPageCount(), 3u);
    EXPECT_EQ(HookedTextView::added, 3);

    // Deleting at the end: the editor's layout manager names the container that now ends the text.
    TextView* first = view.firstTextView();
    first->setSelectedRange(Range(LinesPerPage * 7, storage->length() - LinesPerPage * 7));
    first->deleteBackward();
    EXPECT_TRUE(processEventsUntil([&] { return view.realPageCount() == 1u; }));
    EXPECT_EQ(HookedTextView::removing, 2);
}

TEST(JXPageLayoutViewPagesTest, ATypingFontWithNoRoomOnAnEmptyLastParagraphAddsAPage)
{
    JXPageLayoutView view;
    // 52 lines and a final break: the empty last line is the page's 53rd, which fits at 12 points.
    view.textStorage()->setAttributedString(lines(LinesPerPage - 1, true));
    view.ensureLayoutForAll();
    ASSERT_EQ(view.realPageCount(), 1u);
    TextView* first = view.firstTextView();
    first->setSelectedRange(Range(view.textStorage()->length(), 0));
    first->setTypingAttributes(fixedLineAttributes(12));
    EXPECT_EQ(view.realPageCount(), 1u);

    PageNotifications notifications(view);
    platform::Attributes large = fixedLineAttributes(48);
    large.remove(platform::ParagraphStyleAttributeName);
    first->setTypingAttributes(large);
    EXPECT_EQ(view.realPageCount(), 2u);
    EXPECT_EQ(notifications.addCount, 1);

    // Not on a paragraph with text: the line there is laid out with the paragraph.
    JXPageLayoutView other;
    other.textStorage()->setAttributedString(lines(LinesPerPage - 1));
    other.ensureLayoutForAll();
    other.firstTextView()->setSelectedRange(Range(other.textStorage()->length(), 0));
    other.firstTextView()->setTypingAttributes(large);
    EXPECT_EQ(other.realPageCount(), 1u);
}

TEST(JXPageLayoutViewPagesTest, GeometryChangesLayThePagesOutAgainAndTrimAllPagesStartsOver)
{
    JXPageLayoutView view;
    view.textStorage()->setAttributedString(lines(4 * LinesPerPage));
    view.ensureLayoutForAll();
    ASSERT_EQ(view.realPageCount(), 4u);

    // Half the page: 356 points of text, 25 lines a page.
    view.setPageSize(QSizeF(612, 396));
    view.ensureLayoutForAll();
    EXPECT_EQ(view.realPageCount(), 9u);
    view.setPageSize(QSizeF(612, 792));
    view.ensureLayoutForAll();
    EXPECT_EQ(view.realPageCount(), 4u);

    PageNotifications notifications(view);
    view.trimAllPages();
    EXPECT_EQ(view.realPageCount(), 1u);
    EXPECT_EQ(view.textViews().size(), 1);
    EXPECT_EQ(notifications.removeCount, 0);

    // A trim for a container the layout manager does not hold removes nothing.
    view.ensureLayoutForAll();
    ASSERT_EQ(view.realPageCount(), 4u);
    platform::TextContainer stranger;
    view.trimPagesAfterContainerIfNotDrawing(&stranger);
    EXPECT_EQ(view.realPageCount(), 4u);

    // Another text view class replaces every page's view on its container.
    const platform::TextContainer* secondContainer = view.textViews().at(1)->textContainer();
    view.setTextViewClass([](std::shared_ptr<platform::TextContainer> container, QWidget* parent) {
        return new HookedTextView(container, parent);
    });
    ASSERT_EQ(view.textViews().size(), 4);
    EXPECT_NE(dynamic_cast<HookedTextView*>(view.textViews().at(1)), nullptr);
    EXPECT_EQ(view.textViews().at(1)->textContainer(), secondContainer);
    EXPECT_TRUE(view.firstTextView()->isRichText());
}
