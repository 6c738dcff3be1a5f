// Page view in the project window on a desktop whose windows are white: the pages stand out from the ground
// they lie on and have an edge, alone and facing.
#include "WindowTestSupport.h"

#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/appkit/Responder.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QDir>

class PageViewInWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // The page view's ground is the desktop's window colour by default: white on this desktop, as the
        // paper is.
        for (const QString& key :
            {QStringLiteral("PLMPageBackgroundColor"), QStringLiteral("PLMTextBackgroundColor")}) {
            touchedDefaults << key;
            platform::UserDefaults::standard().setColor(key, Qt::white);
        }
    }
};

TEST_F(PageViewInWindowTest, PagesStandOutFromTheirGroundWithAnEdge)
{
    openWindow();
    controller->window()->resize(1500, 950);
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    pane->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return pane->inspectedTextView() != nullptr; }));
    platform::TextView* text = pane->inspectedTextView();
    text->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == text; }));
    ASSERT_TRUE(platform::ResponderChain::sendAction(platform::CommandId {u"toggleWrapToPage"}));
    const QString pictures = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    for (const bool facing : {false, true}) {
        SCOPED_TRACE(facing ? "facing pages" : "single pages");
        if (facing)
            ASSERT_TRUE(platform::ResponderChain::sendAction(platform::CommandId {u"toggleTwoUp"}));
        QTest::qWait(100);
        auto* pages = qobject_cast<JXPageLayoutView*>(pane->inspectedTextView()->parentWidget());
        ASSERT_TRUE(pages);
        ASSERT_TRUE(pages->usesFacingPages() == facing);
        QWidget* window = controller->window();
        const QImage shot = window->grab().toImage();
        if (!pictures.isEmpty())
            shot.save(QDir(pictures).filePath(
                facing ? QStringLiteral("window-facing-pages.png") : QStringLiteral("window-page-view.png")));
        ASSERT_FALSE(pages->drawingPageRects().isEmpty());
        const QRectF first = pages->drawingPageRects().first();
        const QRect paper = QRect(pages->mapTo(window, first.topLeft().toPoint()), first.size().toSize());
        const qreal scale = shot.devicePixelRatio();
        const auto at = [&](int x, int y) { return shot.pixelColor(QPoint(int(x * scale), int(y * scale))); };
        const QColor page = at(paper.left() + 12, paper.top() + 12);
        // Below the first page (the next one lies below it, alone or in a spread).
        const QColor ground = at(paper.center().x(), paper.bottom() + 9);
        const QColor edge = at(paper.center().x(), paper.bottom() + 2);
        EXPECT_GT(std::abs(page.lightness() - ground.lightness()), 20)
            << page.name().toStdString() << " paper on " << ground.name().toStdString();
        EXPECT_LT(edge.lightness(), ground.lightness() - 8)
            << "edge " << edge.name().toStdString() << " on " << ground.name().toStdString();
        EXPECT_GT(page.lightness(), 240) << "the paper stays the text's colour";
    }
}
