/*
 * Checks that the deferred media backend creates its real engine only on the first load, hands it
 * the settings made earlier and passes its signals on. Two tests give the backend a factory that
 * makes a fake engine, then look at both sides of the pair. The last test uses the default engine
 * in a child process and watches whether the Qt Multimedia library gets mapped.
 */
#include "framework/media/JXDeferredMediaBackend.h"
#include "framework/media/JXMediaEngine.h"
#include "framework/media/JXPlayerView.h"
#include "support/ExternalTool.h"
#include "support/FakeMediaBackend.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The backend's factory captures this struct's address, so the struct must stay where it was
// built. The counter and pointer are declared before the backend and so are ready before it. The
// backend is given ownership of the fake; the pointer here only observes it and is null until the
// first load.
struct DeferredEngine {
    int made = 0;
    FakeMediaBackend* fake = nullptr;
    JXDeferredMediaBackend backend {[this]() -> std::unique_ptr<JXMediaBackend> {
        ++made;
        auto engine = std::make_unique<FakeMediaBackend>();
        fake = engine.get();
        return engine;
    }};
};

bool qtMultimediaIsMapped()
{
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so asking does not
    // load it. A handle obtained adds a reference, which dlclose releases again.
    void* handle = dlopen("libQt6Multimedia.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

TEST(DeferredMediaBackend, MakesItsEngineOnTheFirstLoadWithWhatWasSetBefore)
{
    DeferredEngine deferred;
    JXDeferredMediaBackend& backend = deferred.backend;
    // None of these calls may create an engine. Volume and muting are remembered for later; with
    // no item yet, the position is NaN and makeCurrent fails.
    backend.setVolume(0.25f);
    backend.setMuted(true);
    backend.seek(3);
    backend.play(1);
    backend.pause();
    EXPECT_FALSE(backend.makeCurrent(1));
    EXPECT_FALSE(backend.hasCurrentItem());
    EXPECT_TRUE(std::isnan(backend.position()));
    EXPECT_FLOAT_EQ(backend.volume(), 0.25f);
    EXPECT_EQ(deferred.made, 0);
    EXPECT_FALSE(backend.hasEngine());

    const QUrl url = QUrl::fromLocalFile(QStringLiteral("/media/clip.mov"));
    backend.load(url, 7);
    // Both assertions must hold before the pointer is dereferenced below.
    ASSERT_EQ(deferred.made, 1);
    ASSERT_NE(deferred.fake, nullptr);
    FakeMediaBackend& engine = *deferred.fake;
    EXPECT_FLOAT_EQ(engine.volumeLevel, 0.25f);
    EXPECT_TRUE(engine.muted);
    ASSERT_EQ(engine.loads.size(), 1);
    EXPECT_EQ(engine.loads.first().url, url);
    EXPECT_EQ(engine.loads.first().request, 7u);

    // A second load goes to the same engine: the count stays at 1. Once request 8 is current,
    // seeking and playing reach the engine directly.
    backend.load(url, 8);
    EXPECT_EQ(deferred.made, 1);
    EXPECT_TRUE(backend.makeCurrent(8));
    EXPECT_TRUE(backend.hasCurrentItem());
    backend.seek(2.5);
    EXPECT_DOUBLE_EQ(backend.position(), 2.5);
    backend.play(2);
    EXPECT_DOUBLE_EQ(engine.playingRate, 2);
    backend.setVolume(0.5f);
    EXPECT_FLOAT_EQ(backend.volume(), 0.5f);
    backend.setMuted(false);
    EXPECT_FALSE(engine.muted);
}

TEST(DeferredMediaBackend, PassesOnWhatItsEngineReports)
{
    DeferredEngine deferred;
    JXDeferredMediaBackend& backend = deferred.backend;
    // The spies watch the deferred backend before its engine exists, so they see only what it
    // passes on itself.
    QSignalSpy loads(&backend, &JXMediaBackend::loadDidFinish);
    QSignalSpy failures(&backend, &JXMediaBackend::currentItemDidFail);
    QSignalSpy ends(&backend, &JXMediaBackend::currentItemDidPlayToEnd);
    QSignalSpy frames(&backend, &JXMediaBackend::videoFrameDidChange);
    backend.load(QUrl::fromLocalFile(QStringLiteral("/media/clip.mov")), 3);
    ASSERT_NE(deferred.fake, nullptr);
    FakeMediaBackend& engine = *deferred.fake;
    engine.finish(3, {JXMediaBackend::LoadStatus::Playable, true, 12, 1.0 / 30});
    engine.fail();
    Q_EMIT engine.currentItemDidPlayToEnd();
    QImage frame(4, 3, QImage::Format_RGB32);
    frame.fill(Qt::red);
    engine.showFrame(frame);

    // One signal from the engine must come out exactly once, with its request number and asset
    // unchanged.
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(loads.first().at(0).toULongLong(), 3u);
    const auto asset = loads.first().at(1).value<JXMediaBackend::Asset>();
    EXPECT_EQ(asset.status, JXMediaBackend::LoadStatus::Playable);
    EXPECT_TRUE(asset.hasVideo);
    EXPECT_DOUBLE_EQ(asset.duration, 12);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(ends.size(), 1);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first().at(0).value<QImage>(), frame);
}

// In a process of its own (this executable run again for this test alone), so that no earlier test has
// loaded Qt Multimedia: a player made with the default engine loads it with its first file, not before.
TEST(DeferredMediaBackend, APlayerLoadsQtMultimediaWithItsFirstFileOnly)
{
    // A build without the engine is skipped on a developer's machine but fails in CI, where a skip
    // could go unnoticed.
    if (!JXMediaEngine::isInstalled()) {
        if (testtools::runningInCI())
            FAIL() << "built without Qt Multimedia: no media engine library to load";
        GTEST_SKIP() << "built without Qt Multimedia";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("clip.wav"));
    // The file stays empty; the test only needs a path to load, not playable sound.
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    // The threadsafe style starts the executable afresh, where a plain fork would inherit
    // libraries already mapped. The child runs this test again from its top, so nothing above may
    // load Qt Multimedia either.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells the cases apart: 1 means the library was there before any file was
    // loaded, 2 that loading did not bring it in, 0 that it came at the right time. _Exit ends the
    // child without running destructors or exit handlers, so player teardown cannot alter the
    // code.
    EXPECT_EXIT(
        {
            JXPlayerView view;
            view.setVolume(0.5f);
            view.resize(320, 200);
            if (qtMultimediaIsMapped())
                std::_Exit(1);
            view.loadMediaFromURL(QUrl::fromLocalFile(file));
            std::_Exit(qtMultimediaIsMapped() ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}
