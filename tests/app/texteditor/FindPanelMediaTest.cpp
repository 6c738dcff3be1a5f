// The Find panel in the media viewer's PDF and web views: Next steps from hit to hit and wraps past the
// last one with the picture; nothing found beeps and says so.
#include "app/texteditor/PLMMediaPDFView.h"
#include "app/texteditor/PLMMediaStandInViews.h"
#include "framework/find/JXFindPanel.h"
#include "framework/find/JXFindTextField.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/PDFDocument.h"

#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Drives the shared Find panel over a PDF view and a web view, each shown alone in a focused
// window so that the panel picks it as the view to search. The fixture puts counters in place of
// the beep and of the panel's loop picture, so a test can type a string, step through the hits and
// compare selection, wraps and beeps. Both counters belong to the fixture and are unhooked when a
// test ends, as the panel lives on. The last test starts this executable again under a virtual X
// server, filtered to the fixture's tests, and counts their passes.
class FindPanelMediaTest : public TemporaryFolderTest {
protected:
    // The panel is one for the whole process, so case sensitivity is turned off here whatever an
    // earlier test left; the PDF test relies on that when it types NEEDLE to find "needle".
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
        panel().findPanel();
        panel().setCaseSensitive(false);
        panel().setLoopNotificationHandler([this](bool forwards) { loops.append(forwards); });
    }
    // Both handlers hold a pointer to this fixture, so they have to be taken out before it is
    // destroyed.
    void TearDown() override
    {
        panel().setLoopNotificationHandler(nullptr);
        platform::setBeepHandler(previousBeep);
    }
    static JXFindPanel& panel() { return JXFindPanel::sharedInstance(); }
    // Shows the view alone in a window that is key, with the focus in it.
    void showFocused(QWidget* view)
    {
        // The layout is installed on the window, so adding the view makes it the window's child:
        // the tests create their view with new and the window deletes it.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        window.resize(600, 500);
        window.show();
        // ASSERT macros return from the function they stand in and need it to return nothing,
        // which is why this helper gives no result back.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        view->setFocusPolicy(Qt::StrongFocus);
        view->setFocus(Qt::OtherFocusReason);
    }

    QWidget window;
    int beeps = 0;
    // One entry for each wrap, in order: true when the search went past the last hit, false when
    // it went back past the first.
    QList<bool> loops;
    std::function<void()> previousBeep;
};

} // namespace

TEST_F(FindPanelMediaTest, PDFNextStepsThroughThePagesAndWraps)
{
    REQUIRE_TOOL("soffice");
    // Five pages; the word stands on pages 1, 3 and 5.
    QString html = QStringLiteral("<html><body>");
    // Each paragraph but the first asks for a page break before it, so no blank page comes first.
    // Page 3, being odd, becomes "Page 3 with the needle" after its break, and page 4 "Page 4
    // without it".
    for (int page = 1; page <= 5; ++page) {
        html += QStringLiteral("<p%1>Page %2 %3</p>")
                    .arg(page > 1 ? QStringLiteral(" style=\"page-break-before: always\"") : QString())
                    .arg(page)
                    .arg(page % 2 ? QStringLiteral("with the needle") : QStringLiteral("without it"));
    }
    html += QStringLiteral("</body></html>");
    const QString source = writeFile(QStringLiteral("pages.html"), html.toUtf8());
    // LibreOffice names its result after the source, so pages.html comes out as pages.pdf in the
    // test's folder.
    const testtools::ToolResult converted = testtools::convertWithLibreOffice(source, QStringLiteral("pdf"), folder());
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    const std::shared_ptr<platform::PDFDocument> document
        = platform::PDFDocument::documentWithPath(pathFor(QStringLiteral("pages.pdf")));
    ASSERT_TRUE(document);
    // The page indexes expected below hold only if every paragraph got a page of its own.
    ASSERT_EQ(document->pageCount(), 5);

    auto* view = new PLMMediaPDFView;
    view->setDocument(document);
    showFocused(view);
    ASSERT_EQ(panel().pdfViewToSearchIn(), view);
    panel().findTextField()->setStringValue(QStringLiteral("NEEDLE"));
    QList<int> pages;
    // Page indexes count from 0: the three hits are at 0, 2 and 4, and the fourth step wraps to 0,
    // which leaves exactly one entry in the loops.
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(panel().findNext()) << step;
        ASSERT_TRUE(view->currentSelection());
        pages.append(view->currentSelection()->pageIndex);
    }
    EXPECT_EQ(pages, (QList<int> {0, 2, 4, 0}));
    EXPECT_EQ(view->currentPageIndex(), 0);
    EXPECT_EQ(loops, QList<bool> {true});
    EXPECT_EQ(view->selectedString().trimmed().toLower(), QStringLiteral("needle"));
    // Backwards from the first: the last, wrapping the other way.
    loops.clear();
    ASSERT_TRUE(panel().findPrevious());
    EXPECT_EQ(view->currentSelection()->pageIndex, 4);
    EXPECT_EQ(loops, QList<bool> {false});
    // Use Selection for Find takes the selected word.
    EXPECT_TRUE(JXFindPanel::canUseSelectionForFindString());
    panel().findTextField()->setStringValue(QStringLiteral("haystack"));
    EXPECT_FALSE(panel().findNext());
    // Counted since the start of the test, so 1 also shows that neither of the two wraps beeped.
    // The failed search leaves the old hit on the last page selected.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(panel().statusText(), QStringLiteral("Not found"));
    EXPECT_EQ(view->currentSelection()->pageIndex, 4);
}

TEST_F(FindPanelMediaTest, WebPageNextWrapsWithThePicture)
{
    auto* view = new PLMStandInWebView;
    view->setHtml(QStringLiteral("<p>one needle</p><p>two needle</p>"));
    showFocused(view);
    ASSERT_EQ(panel().webViewToSearchIn(), view);
    panel().findTextField()->setStringValue(QStringLiteral("needle"));
    ASSERT_TRUE(panel().findNext());
    // The word starts after the four characters of "one ", so its hit begins at position 4. The
    // second hit is in the next paragraph, and the third step has to come back to 4.
    EXPECT_EQ(view->textCursor().selectionStart(), 4);
    ASSERT_TRUE(panel().findNext());
    EXPECT_TRUE(loops.isEmpty());
    ASSERT_TRUE(panel().findNext());
    EXPECT_EQ(view->textCursor().selectionStart(), 4);
    EXPECT_EQ(loops, QList<bool> {true});
    panel().setFindStringWithSelection();
    EXPECT_EQ(panel().findString(), QStringLiteral("needle"));
    panel().findTextField()->setStringValue(QStringLiteral("absent"));
    EXPECT_FALSE(panel().findNext());
    EXPECT_EQ(panel().statusText(), QStringLiteral("Not found"));
    EXPECT_EQ(beeps, 1);
}

// The same searches on a real X display: the tests above run again in a child under Xvfb with the xcb
// platform.
TEST(FindPanelMediaXvfb, TheSearchesPassOnARealDisplay)
{
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("soffice");
    // The search for a free display starts here and goes up while either the socket or the lock
    // file of a number exists, since each of them marks it as taken.
    int display = 271;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    QProcess server;
    server.start(testtools::findTool(QStringLiteral("Xvfb")),
        {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted());
    // A started process is not yet a server that takes connections; its socket shows that it
    // listens, and the child would fail to connect before that.
    ASSERT_TRUE(testtools::waitFor(
        [&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 10000));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter matches the fixture's tests and not this one, whose suite has another name, so
    // the child does not start a child in turn.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FindPanelMediaTest.*")});
    ASSERT_TRUE(child.waitForStarted());
    // Kept in a variable and not asserted at once, so that the server is killed before a failed
    // assertion can leave the test.
    const bool finished = child.waitForFinished(300000);
    const QByteArray output = child.readAll();
    server.kill();
    server.waitForFinished(5000);
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 also comes from a run that skipped its tests or matched none, so the
    // summary has to name both passes. The number goes with the count of tests in the fixture.
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
}
