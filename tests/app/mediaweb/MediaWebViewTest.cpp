// The media viewer with the web engine's view installed, on a display: a saved page shows in the engine from
// its own style sheet and picture, with its own title (its script does not run); the engine starts only when
// the first page is shown, and so is the GL context it shares its frames through.
#include "app/texteditor/PLMMediaController.h"
#include "platform/foundation/PropertyList.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"
#include "support/InMemoryUIStates.h"
#include "support/TemporaryFolder.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QOpenGLContext>
#include <QScreen>
#include <QWidget>

namespace {

QByteArray pngBytes(Qt::GlobalColor colour)
{
    return testpictures::png(QSize(80, 80), colour);
}

QVariantMap resource(const QByteArray& data, const QString& mime, const QString& url)
{
    return {{QStringLiteral("WebResourceData"), data}, {QStringLiteral("WebResourceMIMEType"), mime},
        {QStringLiteral("WebResourceTextEncodingName"), QStringLiteral("UTF-8")},
        {QStringLiteral("WebResourceURL"), url}};
}

// Whether the process has mapped a library whose file name holds `name`.
bool mapsLibrary(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(maps.readAll()).contains(name);
}

int countPixels(const QImage& image, const std::function<bool(QColor)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            count += test(image.pixelColor(x, y));
    return count;
}

} // namespace

TEST(DisplayRun, MediaWebViewTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(
        testtools::displayRunPasses(QStringLiteral("MediaWebView.*"), {QStringLiteral("media-webarchive.png")}));
}

class MediaWebView : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // The tests run as root in CI, where the engine's sandbox cannot start.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    }
    void TearDown() override
    {
        PLMMediaController::setWebViewMaker({});
        TemporaryFolderTest::TearDown();
    }
    InMemoryUIStates document;
};

TEST_F(MediaWebView, ASavedPageShowsInTheEngineFromItsOwnResources)
{
    REQUIRE_DISPLAY_RUN();
    if (!PLMMediaController::installWebEngineView())
        SKIP_OR_FAIL_IN_CI() << "built without the web engine (qt6-webengine-dev)";
    const QByteArray html = "<html><head><title>Archived Page</title><link rel=stylesheet href=\"style.css\">"
                            "<script>document.title = 'Changed by a script';</script></head><body>"
                            "<h1 class=headline>Saved Headline</h1><img src=\"images/pic.png\" width=200 height=200>"
                            "</body></html>";
    const QVariantMap archive {
        {QStringLiteral("WebMainResource"),
            resource(html, QStringLiteral("text/html"), QStringLiteral("http://example.com/page/index.html"))},
        {QStringLiteral("WebSubresources"),
            QVariantList {resource(".headline { color: #ff0000; font-size: 60px; }", QStringLiteral("text/css"),
                              QStringLiteral("http://example.com/page/style.css")),
                resource(pngBytes(Qt::green), QStringLiteral("image/png"),
                    QStringLiteral("http://example.com/page/images/pic.png"))}}};
    const QString path = writeFile(QStringLiteral("Page.webarchive"), platform::writeBinaryPropertyList(archive));

    PLMMediaController media;
    media.setMainDocument_isQuickReferencePanel(&document, false);
    QWidget* shown = media.webView()->widget();
    // No engine view before a page is shown, nor the engine's code.
    EXPECT_FALSE(shown->findChild<QWidget*>());
    EXPECT_FALSE(mapsLibrary(QStringLiteral("libQt6WebEngineCore")));
    // Nor the GL context the engine shares its frames through, with the software renderer it maps.
    EXPECT_FALSE(QOpenGLContext::globalShareContext());
    EXPECT_FALSE(mapsLibrary(QStringLiteral("_dri.so")));
    bool finished = false;
    // The viewer's own handling first.
    media.webView()->didFinishLoad = [&finished, own = media.webView()->didFinishLoad] {
        if (own)
            own();
        finished = true;
    };
    media.tabView()->resize(700, 500);
    media.tabView()->show();
    ASSERT_TRUE(media.showMediaFileAtPath_type_options(path, 24, {}));
    EXPECT_TRUE(shown->findChild<QWidget*>());
    EXPECT_TRUE(mapsLibrary(QStringLiteral("libQt6WebEngineCore")));
    EXPECT_TRUE(QOpenGLContext::globalShareContext());
    ASSERT_TRUE(testtools::waitFor([&finished] { return finished; }, 30000));
    EXPECT_EQ(media.selectedTab(), QStringLiteral("WEB"));
    EXPECT_EQ(media.webView()->title(), QStringLiteral("Archived Page"));

    QImage shot;
    auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    auto green = [](QColor c) { return c.green() > 200 && c.red() < 60 && c.blue() < 60; };
    testtools::waitFor(
        [&] {
            shot = shown->screen()->grabWindow(media.tabView()->winId()).toImage();
            return countPixels(shot, red) > 50 && countPixels(shot, green) > 1000;
        },
        10000);
    shot.save(testtools::screenshotPath(QStringLiteral("media-webarchive.png")));
    EXPECT_GT(countPixels(shot, red), 50);
    EXPECT_GT(countPixels(shot, green), 1000);

    // Printing takes the page as the engine lays it out for paper.
    const QString printed = pathFor(QStringLiteral("printed.pdf"));
    ASSERT_TRUE(media.webView()->writePDFForPrinting(printed, QSizeF(612, 792), true));
    if (testtools::findTool(QStringLiteral("pdftotext")).isEmpty() && !testtools::runningInCI())
        return;
    const testtools::ToolResult text = testtools::runTool(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")});
    EXPECT_TRUE(text.standardOutput.contains("Saved Headline")) << text.standardOutput.constData();
}
