// The image view's repaint of a large picture zoomed and turned (what is on screen only), and the player's load of
// a video up to its first picture, each at two sizes.
#include "BenchTemporaryDir.h"
#include "framework/media/DraggableScrollView.h"
#include "framework/media/JXImageView.h"
#include "framework/media/JXPlayerView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// Runs the event loop until the condition holds, so events that make it true can be delivered
// meanwhile. The condition is tested before the clock: one that already holds returns true without
// handling an event, and one that comes true late in a pass still counts.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Returns at once when nothing is pending, so the wait polls instead of sleeping; the 5 ms
        // bound lets a steady stream of events be interrupted for the next test.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Repaint of the visible area of a picture of the width (2:3 high) at zoom 8, turned 90 degrees.
void BM_RepaintZoomedTurnedPicture(benchmark::State& state)
{
    const int width = int(state.range(0));
    DraggableScrollView scroll;
    scroll.resize(1000, 800);
    auto* view = new JXImageView;
    // The scroll view takes ownership of the view here, so nothing deletes it separately.
    scroll.setWidget(view);
    scroll.show();
    QImage picture(width, width * 2 / 3, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    view->setImage(picture);
    view->setImageScaling(JXImageView::ScaleNone);
    view->setScaleFactor(8);
    view->setImageRotation(90);
    // Done after scaling and turning, since the bars' ranges follow the size of the content; half
    // the maximum puts the middle of the picture on screen.
    scroll.horizontalScrollBar()->setValue(scroll.horizontalScrollBar()->maximum() / 2);
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum() / 2);
    QImage screen(scroll.viewport()->size(), QImage::Format_RGB32);
    const QRegion visible = view->visibleRegion();
    for (auto _ : state) {
        // The region's top left corner is drawn at the image's origin, so an image of the
        // viewport's size is enough however large the zoomed view is.
        view->render(&screen, QPoint(), visible);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["target_ms"] = 16;
}
BENCHMARK(BM_RepaintZoomedTurnedPicture)->Arg(1500)->Arg(6000)->Unit(benchmark::kMillisecond);

// From the load of a video file to its first picture in the view.
void BM_VideoLoadToFirstFrame(benchmark::State& state)
{
    // Static, so a later call for the same height finds the clip already encoded.
    static BenchTemporaryDir folder;
    const int height = int(state.range(0));
    const QString path = folder.filePath(QStringLiteral("clip-%1.webm").arg(height));
    if (!QFile::exists(path)) {
        QProcess encode;
        // Integer division gives 426×240 and 1280×720; 50 frames at 25 a second make a clip of two
        // seconds.
        encode.start(QStringLiteral("gst-launch-1.0"),
            {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=50"),
                QStringLiteral("!"),
                QStringLiteral("video/x-raw,width=%1,height=%2,framerate=25/1").arg(height * 16 / 9).arg(height),
                QStringLiteral("!"), QStringLiteral("vp8enc"), QStringLiteral("!"), QStringLiteral("webmmux"),
                QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + path});
        if (!encode.waitForFinished(120000) || encode.exitCode() != 0) {
            state.SkipWithError("gst-launch-1.0 could not make the video");
            return;
        }
    }
    JXPlayerView view;
    view.resize(960, 540);
    view.show();
    for (auto _ : state) {
        view.loadMediaFromURL(QUrl::fromLocalFile(path));
        if (!waitFor([&] { return view.showsPicture(); }, 10000)) {
            state.SkipWithError("no first picture");
            return;
        }
        state.PauseTiming();
        view.loadMediaFromURL(QUrl());
        // The condition never holds, so this just runs the event loop for about 20 ms, untimed,
        // after the empty URL is loaded; the false result is expected.
        waitFor([] { return false; }, 20);
        state.ResumeTiming();
    }
    state.counters["target_ms"] = 500;
}
// Real time, because the wait for the picture may pass in work that this thread's CPU time does
// not count.
BENCHMARK(BM_VideoLoadToFirstFrame)->Arg(240)->Arg(720)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace
