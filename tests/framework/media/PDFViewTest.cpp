// The PDF view on real PDF files: markup by line with undo, written as annotations that qpdf and pdftoppm
// read back; paging by keys; look-ups of the selected text through a recording opener; menu validation.
#include "framework/foundation/JXCommandIds.h"
#include "framework/media/JXPDFView.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QJsonDocument>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTest>

namespace {

// Three lines of one paragraph (line breaks inside it), and a short text for the look-ups.
const QByteArray ParagraphRTF = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs28 "
                                "The first line of the paragraph\\line"
                                " and its second line goes on\\line"
                                " while the third line ends it.\\par}";
const QByteArray LookUpRTF = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs28 Tom & Jerry\\par}";

class PDFViewTest : public TemporaryFolderTest {
protected:
    // Both files through one start of LibreOffice.
    bool convertSamples()
    {
        writeFile(QStringLiteral("paragraph.rtf"), ParagraphRTF);
        writeFile(QStringLiteral("lookup.rtf"), LookUpRTF);
        const testtools::ToolResult result = testtools::convertWithLibreOffice(
            {pathFor(QStringLiteral("paragraph.rtf")), pathFor(QStringLiteral("lookup.rtf"))}, QStringLiteral("pdf"),
            folder());
        return QFile::exists(pathFor(QStringLiteral("paragraph.pdf")))
            && QFile::exists(pathFor(QStringLiteral("lookup.pdf")));
    }

    std::unique_ptr<JXPDFView> viewFor(const QString& path)
    {
        auto view = std::make_unique<JXPDFView>();
        view->setDocument(platform::PDFDocument::documentWithPath(path));
        return view;
    }
};

int countInPixels(const QImage& image, const QRectF& rect, const std::function<bool(QColor)>& test)
{
    int count = 0;
    for (int y = int(rect.top()); y < int(rect.bottom()); ++y)
        for (int x = int(rect.left()); x < int(rect.right()); ++x)
            if (image.rect().contains(x, y) && test(image.pixelColor(x, y)))
                ++count;
    return count;
}

} // namespace

TEST_F(PDFViewTest, HighlightsByLineUndoesAndWritesRealAnnotations)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("qpdf");
    REQUIRE_TOOL("pdftoppm");
    ASSERT_TRUE(convertSamples());
    const std::unique_ptr<JXPDFView> view = viewFor(pathFor(QStringLiteral("paragraph.pdf")));
    ASSERT_TRUE(view->document());
    int notifications = 0;
    const auto observation = platform::observe(JXPDFViewAnnotationMarkupDidChangeNotification, view.get(),
        [&notifications](const platform::Notification&) { ++notifications; });

    // Without markup allowed nothing changes.
    view->selectAll();
    ASSERT_TRUE(view->currentSelection());
    ASSERT_EQ(view->currentSelection()->bounds.size(), 3);
    view->toggleHighlightTextSelection();
    EXPECT_TRUE(view->markupBoundsOfType_onPage(JXPDFView::HighlightMarkup, 0).isEmpty());
    EXPECT_EQ(notifications, 0);

    view->setAllowsMarkUp(true);
    view->toggleHighlightTextSelection();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->markupBoundsOfType_onPage(JXPDFView::HighlightMarkup, 0).size(), 3);
    EXPECT_TRUE(view->markupAnnotationOfType_existsAtSelection(JXPDFView::HighlightMarkup, view->currentSelection()));
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("PDF Highlight"));
    // Again: removed; undo brings the three back.
    view->toggleHighlightTextSelection();
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->markupBoundsOfType_onPage(JXPDFView::HighlightMarkup, 0).isEmpty());
    view->undoManager()->undo();
    EXPECT_EQ(view->markupBoundsOfType_onPage(JXPDFView::HighlightMarkup, 0).size(), 3);
    EXPECT_EQ(notifications, 3);

    // The colour panel recolours a highlight at the selection and makes its colour the current one.
    view->changeColor(QColor(0, 200, 255));
    EXPECT_EQ(view->currentHighlightColor(), QColor(0, 200, 255));
    EXPECT_EQ(view->markupBoundsOfType_onPage(JXPDFView::HighlightMarkup, 0).size(), 3);
    // Undoing the recolouring takes the highlight away; highlighting anew uses the current colour.
    QCoreApplication::processEvents();
    view->undoManager()->undo();
    EXPECT_TRUE(view->markupBoundsOfType_onPage(JXPDFView::HighlightMarkup, 0).isEmpty());
    view->setCurrentHighlightColor(QColor(255, 255, 0));
    view->toggleHighlightTextSelection();
    QCoreApplication::processEvents();
    ASSERT_EQ(view->markupBoundsOfType_onPage(JXPDFView::HighlightMarkup, 0).size(), 3);

    // Strike out the last line only.
    const QList<QRectF> lines = view->currentSelection()->bounds;
    view->setCurrentSelection(platform::PDFSelection {0, {lines.last()}, QColor()});
    view->strikethrough();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("PDF Strike Out"));
    EXPECT_EQ(view->markupBoundsOfType_onPage(JXPDFView::StrikeOutMarkup, 0).size(), 1);

    const QString saved = pathFor(QStringLiteral("saved.pdf"));
    ASSERT_TRUE(view->document()->writeToPath(saved));
    const testtools::ToolResult json = testtools::runTool(QStringLiteral("qpdf"), {QStringLiteral("--json"), saved});
    ASSERT_EQ(json.exitCode, 0) << json.standardError.constData();
    EXPECT_EQ(json.standardOutput.count("\"/Subtype\": \"/Highlight\""), 3);
    EXPECT_EQ(json.standardOutput.count("\"/Subtype\": \"/StrikeOut\""), 1);
    EXPECT_TRUE(json.standardOutput.contains("\"/C\": ["));

    // Rendered at 72 dpi the page's points are pixels: yellow lies behind the first line.
    const testtools::ToolResult rendered = testtools::runTool(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"), saved,
            pathFor(QStringLiteral("page"))});
    ASSERT_EQ(rendered.exitCode, 0);
    const QImage page(pathFor(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    auto yellow = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 120; };
    const QRectF first = lines.first();
    EXPECT_GT(countInPixels(page, first, yellow), int(first.width() * first.height() / 4));
    // Outside the lines the page stays white.
    const QRectF below(first.left(), lines.last().bottom() + 20, first.width(), 10);
    EXPECT_EQ(countInPixels(page, below, yellow), 0);
}

TEST_F(PDFViewTest, LooksUpTheSelectedTextAndValidatesItsMenuItems)
{
    REQUIRE_TOOL("soffice");
    ASSERT_TRUE(convertSamples());
    const std::unique_ptr<JXPDFView> view = viewFor(pathFor(QStringLiteral("lookup.pdf")));
    QList<QUrl> opened;
    platform::Workspace::setURLOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    platform::MenuItemState item;
    EXPECT_FALSE(view->commandEnabled(jxcommand::lookUpSelectedRangeInWikipedia, item));
    view->runCommand(jxcommand::lookUpSelectedRangeInWikipedia, nullptr);
    EXPECT_TRUE(opened.isEmpty());

    view->selectAll();
    EXPECT_EQ(view->selectedString().trimmed(), QStringLiteral("Tom & Jerry"));
    EXPECT_TRUE(view->commandEnabled(jxcommand::lookUpSelectedRangeInWikipedia, item));
    EXPECT_TRUE(view->commandEnabled(jxcommand::lookUpSelectedRangeInGoogle, item));
    EXPECT_FALSE(view->commandEnabled(jxcommand::lookUpSelectedRangeInSpotlight, item));
    view->runCommand(jxcommand::lookUpSelectedRangeInWikipedia, nullptr);
    view->runCommand(jxcommand::lookUpSelectedRangeInGoogle, nullptr);
    platform::Workspace::setURLOpener({});
    ASSERT_EQ(opened.size(), 2);
    // The text stays one query value: "&" does not start a second one.
    EXPECT_EQ(opened.at(0).path(), QStringLiteral("/wiki/Special:Search"));
    EXPECT_TRUE(opened.at(0).toEncoded().endsWith("search=Tom%20%26%20Jerry")) << opened.at(0).toEncoded().constData();
    EXPECT_TRUE(opened.at(1).toEncoded().contains("Tom%20%26%20Jerry")) << opened.at(1).toEncoded().constData();

    // Markup items: disabled without markup allowed; a negative tag always.
    EXPECT_FALSE(view->commandEnabled(jxcommand::toggleHighlightTextSelection, item));
    view->setAllowsMarkUp(true);
    EXPECT_TRUE(view->commandEnabled(jxcommand::toggleHighlightTextSelection, item));
    platform::MenuItemState negative;
    negative.tag = -1;
    EXPECT_FALSE(view->commandEnabled(jxcommand::toggleHighlightTextSelection, negative));
    view->toggleHighlightTextSelection();
    EXPECT_TRUE(view->commandEnabled(jxcommand::toggleHighlightTextSelection, item));
    EXPECT_EQ(item.state, platform::ControlState::On);

    // The contextual menu offers the same commands, validated alike.
    const std::unique_ptr<QMenu> menu = view->makeContextMenu();
    const QAction* highlight = menu->findChild<QAction*>(QStringLiteral("toggleHighlightTextSelection"));
    ASSERT_TRUE(highlight);
    EXPECT_TRUE(highlight->isChecked());
    ASSERT_TRUE(menu->findChild<QAction*>(QStringLiteral("strikethrough")));
    const QAction* wikipedia = menu->findChild<QAction*>(QStringLiteral("lookUpSelectedRangeInWikipedia"));
    ASSERT_TRUE(wikipedia);
    EXPECT_TRUE(wikipedia->isEnabled());
}

TEST_F(PDFViewTest, SpaceTurnsPagesAtTheEndOfAPage)
{
    const QString path = pathFor(QStringLiteral("pages.pdf"));
    {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                writer.newPage();
            painter.drawText(QPointF(300, 300), QStringLiteral("Page %1").arg(page + 1));
        }
    }
    const std::unique_ptr<JXPDFView> view = viewFor(path);
    view->setDisplayMode(0);
    view->resize(400, 300);
    view->show();
    QCoreApplication::processEvents();
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    // Within the page space scrolls a screen; at its bottom it shows the next page's top.
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_EQ(view->currentPageIndex(), 0);
    EXPECT_GT(bar->value(), 0);
    bar->setValue(bar->maximum());
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_EQ(view->currentPageIndex(), 1);
    EXPECT_EQ(bar->value(), bar->minimum());
    // Shift-space at the top shows the previous page's bottom.
    QTest::keyClick(view.get(), Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(view->currentPageIndex(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Page Down at the end of the last page does nothing.
    view->goToPageIndex(2);
    QCoreApplication::processEvents();
    bar->setValue(bar->maximum());
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    EXPECT_EQ(view->currentPageIndex(), 2);
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Space, Shift+Space, Page Down and Page Up send the view's paging commands: what answers them answers the keys.
TEST_F(PDFViewTest, PagingKeysSendThePagingCommands)
{
    JXPDFView view;
    QStringList sent;
    for (const platform::CommandId& id : {jxcommand::scrollPageDown, jxcommand::scrollPageUp})
        view.commands().add(id, [&sent, id] { sent << id.name(); });
    QTest::keyClick(&view, Qt::Key_Space);
    QTest::keyClick(&view, Qt::Key_Space, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_PageDown);
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_EQ(sent,
        (QStringList {QStringLiteral("scrollPageDown"), QStringLiteral("scrollPageUp"),
            QStringLiteral("scrollPageDown"), QStringLiteral("scrollPageUp")}));
}
