// The player over the real media engine (Qt Multimedia and GStreamer), on a display of its own.
#include "framework/media/JXPlayerControllerView.h"
#include "framework/media/JXPlayerView.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The duration gst-discoverer-1.0 reports for the file, in seconds; negative when it reports none.
double discoveredDuration(const QString& path)
{
    // The tool prints hours:minutes:seconds with a fraction, so 0:00:03.000000000 becomes 3.
    // Output without such a text gives -1, which cannot come near a real duration in the
    // comparisons of the test.
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("gst-discoverer-1.0"), {path});
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral(R"(Duration: (\d+):(\d+):(\d+\.\d+))"))
                                              .match(QString::fromUtf8(result.standardOutput));
    if (!match.hasMatch())
        return -1;
    return match.captured(1).toDouble() * 3600 + match.captured(2).toDouble() * 60 + match.captured(3).toDouble();
}

// qWaitFor keeps the event loop running while it polls, which the engine's answers need in order
// to arrive; a plain sleep would hold them back. False means that the time ran out.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

} // namespace

using PlayerDisplay = TemporaryFolderTest;

// One view takes a sound file, a video and a missing file in turn, so each later load also has to
// replace what the one before left. The two media files are made on the spot with known lengths.
TEST_F(PlayerDisplay, RealFilesLoadPlayAndShowTheirPicture)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("gst-launch-1.0");
    REQUIRE_TOOL("gst-discoverer-1.0");
    // An empty type list stands for a build without the engine. On CI that fails the test, so that
    // the gap cannot pass unnoticed as a skip.
    if (JXPlayerView::audiovisualTypes().isEmpty()) {
        if (testtools::runningInCI())
            FAIL() << "built without Qt Multimedia: no media engine to test";
        GTEST_SKIP() << "built without Qt Multimedia";
    }
    const QString wav = pathFor(QStringLiteral("three seconds.wav"));
    // 24000 silent frames at 8000 a second make 3 seconds. The doubled backslashes reach Python as
    // single ones, so each frame is the two zero bytes that one 16-bit channel needs.
    const testtools::ToolResult wrote = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import wave,sys\nw=wave.open(sys.argv[1],'wb')\nw.setnchannels(1)\nw.setsampwidth(2)\n"
                           "w.setframerate(8000)\nw.writeframes(b'\\0\\0'*24000)\nw.close()"),
            wav});
    ASSERT_EQ(wrote.exitCode, 0) << wrote.standardError.toStdString();
    const QString webm = pathFor(QStringLiteral("two seconds.webm"));
    // 50 frames at 25 a second make 2 seconds.
    const testtools::ToolResult encoded = testtools::runTool(QStringLiteral("gst-launch-1.0"),
        {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=50"), QStringLiteral("!"),
            QStringLiteral("video/x-raw,width=320,height=240,framerate=25/1"), QStringLiteral("!"),
            QStringLiteral("vp8enc"), QStringLiteral("!"), QStringLiteral("webmmux"), QStringLiteral("!"),
            QStringLiteral("filesink"), QStringLiteral("location=") + webm});
    ASSERT_EQ(encoded.exitCode, 0) << encoded.standardError.toStdString();

    JXPlayerView view;
    view.resize(640, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // Sound: "Audio File", the duration the tools report, the strip shown; it plays without a sound device.
    view.loadMediaFromURL(QUrl::fromLocalFile(wav));
    // The engine answers later, so the test has to wait; after a timeout the view's own message
    // helps to tell why.
    ASSERT_TRUE(waitFor([&] { return view.isDisplayingMedia(); })) << view.noMediaLabel().toStdString();
    EXPECT_EQ(view.noMediaLabel(), QStringLiteral("Audio File"));
    EXPECT_NEAR(view.duration(), discoveredDuration(wav), 0.05);
    ASSERT_NE(view.controllerView(), nullptr);
    EXPECT_TRUE(view.isControllerVisible());
    // Nothing has played yet, so the whole 3 seconds remain.
    EXPECT_EQ(view.controllerView()->timeRemainingLabel()->text(), QStringLiteral("-00:03"));
    view.playOrPause();
    EXPECT_TRUE(waitFor([&] { return view.currentTimeInSeconds() > 0.3; }, 5000)) << view.currentTimeInSeconds();
    view.playOrPause();
    EXPECT_TRUE(view.grab().save(testtools::screenshotPath(QStringLiteral("player-audio.png"))));

    // Video: its first frame, then the space bar plays.
    view.loadMediaFromURL(QUrl::fromLocalFile(webm));
    // Waits for the picture rather than for the item, because an item can be ready before its
    // first frame arrives.
    ASSERT_TRUE(waitFor([&] { return view.showsPicture(); })) << view.noMediaLabel().toStdString();
    EXPECT_FALSE(view.isSoundFile());
    EXPECT_NEAR(view.duration(), discoveredDuration(webm), 0.1);
    QTest::qWait(100);
    const QImage shot = view.grab().toImage();
    EXPECT_TRUE(shot.save(testtools::screenshotPath(QStringLiteral("player-video-first-frame.png"))));
    // The test pattern's bars: a bright picture, not the black of the empty view.
    EXPECT_GT(qGray(shot.pixel(shot.width() / 4, shot.height() / 3)), 100)
        << view.noMediaLabel().toStdString() << " " << view.showsPicture() << " " << view.currentFrame().width();
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Space);
    // The playing state changes with the key press itself, while the position needs time to move
    // on.
    EXPECT_TRUE(view.isPlaying());
    EXPECT_TRUE(waitFor([&] { return view.currentTimeInSeconds() > 0.3; }, 5000)) << view.currentTimeInSeconds();
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_FALSE(view.isPlaying());

    // A missing file.
    view.loadMediaFromURL(QUrl::fromLocalFile(pathFor(QStringLiteral("gone.webm"))));
    // No wait here: the missing file is turned down within the call, and the video shown until now
    // goes with it.
    EXPECT_FALSE(view.isDisplayingMedia());
    EXPECT_EQ(view.noMediaLabel(), QStringLiteral("No Media"));
    EXPECT_TRUE(view.grab().save(testtools::screenshotPath(QStringLiteral("player-no-media.png"))));
}
