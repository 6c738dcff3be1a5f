// The web view in the real engine, on a display: a page from a server on 127.0.0.1 shows (a picture is left of
// it), runs its script, and has its look-ups disabled until text is selected; a saved page shows its own
// resources with scripts off and fetches nothing; an HTML file reads no file outside what it may.
#include "framework/foundation/JXCommandIds.h"
#include "framework/media/JXWebView.h"
#include "platform/appkit/Workspace.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"
#include "support/PictureBytes.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWebEnginePage>

namespace {

const QByteArray PageHTML = R"(<!DOCTYPE html>
<html><head><title>Served Page</title><style>body { background: #00c000; }</style></head>
<body><p id="text">Tom &amp; Jerry</p><script>document.title = "Changed by its script";</script></body></html>)";

class WebViewTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // The tests run as root in CI, where the engine's sandbox cannot start.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    }

    void TearDown() override
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished();
        }
        TemporaryFolderTest::TearDown();
    }

    // Serves the folder on 127.0.0.1; the base address, or empty.
    QString startServer()
    {
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(QStringLiteral("python3"),
            {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), folder()});
        static const QRegularExpression port(QStringLiteral("port (\\d+)"));
        QByteArray output;
        if (!testtools::waitFor(
                [&] {
                    output += m_server.readAll();
                    return port.match(QString::fromUtf8(output)).hasMatch();
                },
                10000))
            return {};
        m_log = output;
        return QStringLiteral("http://127.0.0.1:%1/").arg(port.match(QString::fromUtf8(output)).captured(1));
    }

    QByteArray serverLog()
    {
        m_log += m_server.readAll();
        return m_log;
    }

    static bool waitForLoad(JXWebView& view)
    {
        bool finished = false;
        const QMetaObject::Connection connection
            = QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&finished](bool) { finished = true; });
        const bool done = testtools::waitFor([&finished] { return finished; }, 30000);
        QObject::disconnect(connection);
        return done;
    }

    QProcess m_server;
    QByteArray m_log;
};

int greenPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            count += c.green() > 150 && c.red() < 60 && c.blue() < 60;
        }
    return count;
}

} // namespace

TEST(DisplayRun, WebViewTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("WebViewTest.*"), {QStringLiteral("web-page.png")}));
}

TEST_F(WebViewTest, AServedPageShowsInTheEngineWithItsLookUpsOnSelectedText)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("python3");
    writeFile(QStringLiteral("page.html"), PageHTML);
    const QString base = startServer();
    ASSERT_FALSE(base.isEmpty());
    JXWebView view;
    view.resize(640, 480);
    view.show();
    view.loadRequest(QUrl(base + QStringLiteral("page.html")));
    ASSERT_TRUE(waitForLoad(view));
    EXPECT_EQ(view.mode(), JXWebView::Mode::WebPage);
    // Pages from the web run their scripts.
    EXPECT_TRUE(testtools::waitFor([&] { return view.title() == QLatin1String("Changed by its script"); }, 5000))
        << view.title().toStdString();

    // The engine drew the page: its green background fills the view, and its text is drawn on it (the
    // engine may show the background some frames before the text; on busy cores that takes seconds).
    QImage shot;
    const bool painted = testtools::waitFor(
        [&] {
            shot = view.screen()->grabWindow(view.winId()).toImage();
            return greenPixels(shot) > shot.width() * shot.height() / 32 && testtools::isDrawnPicture(shot);
        },
        60000);
    shot.save(testtools::screenshotPath(QStringLiteral("web-page.png")));
    ASSERT_TRUE(painted) << "the page's background and text were not both painted within 60 s (" << greenPixels(shot)
                         << " green samples)";

    platform::MenuItemState item;
    EXPECT_FALSE(view.commandEnabled(jxcommand::lookUpSelectedRangeInWikipedia, item));
    EXPECT_FALSE(view.commandEnabled(jxcommand::lookUpSelectedRangeInGoogle, item));
    view.page()->runJavaScript(
        QStringLiteral("window.getSelection().selectAllChildren(document.getElementById('text'));"));
    ASSERT_TRUE(testtools::waitFor([&] { return !view.lookUpString().isEmpty(); }, 5000));
    EXPECT_EQ(view.lookUpString().trimmed(), QStringLiteral("Tom & Jerry"));
    EXPECT_TRUE(view.commandEnabled(jxcommand::lookUpSelectedRangeInWikipedia, item));
    EXPECT_FALSE(view.commandEnabled(jxcommand::lookUpSelectedRangeInSpotlight, item));
    QList<QUrl> opened;
    platform::Workspace::setURLOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    view.runCommand(jxcommand::lookUpSelectedRangeInWikipedia, nullptr);
    platform::Workspace::setURLOpener({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toEncoded().endsWith("search=Tom%20%26%20Jerry"))
        << opened.first().toEncoded().constData();
}

TEST_F(WebViewTest, ASavedPageShowsFromItselfAndAnHTMLFileKeepsToItsFiles)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("python3");
    const QString base = startServer();
    ASSERT_FALSE(base.isEmpty());
    const QByteArray png = testpictures::png(QSize(20, 20), Qt::red);

    JXWebView view;
    view.resize(640, 480);
    view.show();
    const QByteArray saved = "<html><head><title>Saved</title><script>document.title = 'Ran';</script></head>"
                             "<body><img id=a src=\"a.png\"><img src=\""
        + base.toUtf8() + "missing.png\"><p>Kept text</p></body></html>";
    view.loadArchive(saved, QStringLiteral("UTF-8"), QUrl(base + QStringLiteral("page.html")),
        {{base + QStringLiteral("a.png"), {png, QStringLiteral("image/png")}}},
        QUrl::fromLocalFile(pathFor(QStringLiteral("page.webarchive"))));
    ASSERT_TRUE(waitForLoad(view));
    EXPECT_EQ(view.mode(), JXWebView::Mode::Archive);
    EXPECT_FALSE(view.scriptsEnabled());
    EXPECT_EQ(view.title(), QStringLiteral("Saved"));
    EXPECT_EQ(view.shownURL(), QUrl::fromLocalFile(pathFor(QStringLiteral("page.webarchive"))));
    // The picture that is not in the archive is refused, and the server never asked.
    EXPECT_TRUE(testtools::waitFor([&] { return !view.refusedRequests().isEmpty(); }, 5000));
    EXPECT_TRUE(view.refusedRequests().contains(base + QStringLiteral("missing.png")));
    EXPECT_FALSE(serverLog().contains("missing.png"));

    // An HTML file reads neither the network nor files beside its folder.
    writeFile(QStringLiteral("outside.png"), png);
    const QString page = writeFile(QStringLiteral("site/page.html"),
        "<html><head><title>Local</title></head><body><img src=\"../outside.png\"><p>Local text</p></body></html>");
    view.loadHTMLFile(QUrl::fromLocalFile(page));
    ASSERT_TRUE(waitForLoad(view));
    EXPECT_EQ(view.mode(), JXWebView::Mode::HTMLFile);
    EXPECT_EQ(view.title(), QStringLiteral("Local"));
    EXPECT_TRUE(testtools::waitFor(
        [&] {
            return view.refusedRequests().contains(
                QUrl::fromLocalFile(pathFor(QStringLiteral("outside.png"))).toString());
        },
        5000))
        << view.refusedRequests().join(u' ').toStdString();
}
