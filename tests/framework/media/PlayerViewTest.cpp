/*
 * Drives a whole player view over a fake engine, from loading through playing, speeds and frame
 * steps to the strip's place and labels. A load is recorded by the backend under a request number,
 * and nothing is set up until the test answers that number, which lets answers come late, fail or
 * be overtaken. The tests then read both sides: what the view shows, and the rate, mute, volume
 * and seeks that reached the backend. Positions are mostly written straight into the backend, so
 * no real playing time passes.
 */
#include "framework/media/JXPlayerControllerView.h"
#include "framework/media/JXPlayerSlider.h"
#include "framework/media/JXPlayerView.h"
#include "framework/media/JXRateIndicatorView.h"
#include "platform/appkit/Beep.h"
#include "support/FakeMediaBackend.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// Gives each test a shown view of 800 x 600, which the expected frames count on, along with an
// existing file and a beep counter.
class PlayerView : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // The handler captures this fixture, so TearDown has to put the previous one back before
        // the fixture is gone.
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
        auto fake = std::make_unique<FakeMediaBackend>();
        // Borrowed before the move: the view owns the backend from the next statement on.
        backend = fake.get();
        view = std::make_unique<JXPlayerView>(std::move(fake));
        // Undecorated: a decorated window as large as the offscreen screen would be fitted inside it, a few
        // pixels smaller, once it is first exposed.
        view->setWindowFlag(Qt::FramelessWindowHint);
        view->resize(800, 600);
        view->show();
        file = pathFor(QStringLiteral("clip.mov"));
        // Opening for writing creates an empty file. It has to exist, because the view turns a
        // missing file down before the backend hears of it; its content does not matter to the
        // fake.
        QFile(file).open(QIODevice::WriteOnly);
    }
    void TearDown() override
    {
        // The view goes first, while the counting handler still stands. The backend goes with it,
        // so the pointer must not be used after this.
        view.reset();
        platform::setBeepHandler(m_previousBeep);
        TemporaryFolderTest::TearDown();
    }
    // Loads the file and lets the engine answer as an item of the kind.
    void loadPlayable(bool video, double duration = 60, double start = 0)
    {
        // The load has to come before finishLatest, which answers the newest request with what is
        // in answer. The last value there is the length of a frame, 0.04 seconds, which the frame
        // steps count on.
        view->loadMediaFromURL_atTime(QUrl::fromLocalFile(file), start);
        backend->answer = {JXMediaBackend::LoadStatus::Playable, video, duration, 1.0 / 25};
        backend->finishLatest();
    }

    std::unique_ptr<JXPlayerView> view;
    FakeMediaBackend* backend = nullptr;
    QString file;
    int beeps = 0;

private:
    std::function<void()> m_previousBeep;
};

TEST_F(PlayerView, MessagesOfEachOutcome)
{
    EXPECT_EQ(view->noMediaLabel(), QStringLiteral("No Media"));
    view->loadMediaFromURL(QUrl::fromLocalFile(pathFor(QStringLiteral("missing.mov"))));
    EXPECT_FALSE(view->isDisplayingMedia());
    EXPECT_EQ(view->noMediaLabel(), QStringLiteral("No Media"));
    EXPECT_TRUE(backend->loads.isEmpty());
    // With nothing loaded, each of these three commands beeps once and leaves the position at 0.
    view->playOrPause();
    view->stepForward();
    view->goToTimeInSeconds(3);
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(view->currentTimeInSeconds(), 0);

    struct Case {
        JXMediaBackend::LoadStatus status;
        const char* message;
    };
    for (const Case& c : {Case {JXMediaBackend::LoadStatus::Failed, "Media Failed to Load"},
             Case {JXMediaBackend::LoadStatus::Unplayable, "Media Unplayable"}}) {
        view->loadMediaFromURL(QUrl::fromLocalFile(file));
        // Loading: nothing drawn, the spinner only after half a second.
        EXPECT_EQ(view->noMediaLabel(), QString());
        EXPECT_TRUE(view->isProgressIndicatorScheduled());
        // Answers the request just recorded. The load ends well within the half second, so the
        // scheduled spinner is called off before it is made.
        backend->finish(backend->loads.last().request, {c.status});
        EXPECT_FALSE(view->isDisplayingMedia());
        EXPECT_EQ(view->noMediaLabel(), QLatin1String(c.message));
        EXPECT_FALSE(view->isProgressIndicatorScheduled());
        EXPECT_EQ(view->progressIndicator(), nullptr);
    }

    // Sound: the message and the strip at once, which the pointer never hides.
    loadPlayable(false, 75);
    EXPECT_TRUE(view->isDisplayingMedia());
    EXPECT_TRUE(view->isSoundFile());
    EXPECT_EQ(view->noMediaLabel(), QStringLiteral("Audio File"));
    ASSERT_NE(view->controllerView(), nullptr);
    EXPECT_TRUE(view->isControllerVisible());
    EXPECT_EQ(view->controllerView()->timeLabel()->text(), QStringLiteral("00:00"));
    EXPECT_EQ(view->controllerView()->timeRemainingLabel()->text(), QStringLiteral("-01:15"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view.get(), &leave);
    EXPECT_TRUE(view->isControllerVisible());

    // The item fails later, with or without a strip: the failure message.
    backend->fail();
    EXPECT_FALSE(view->isDisplayingMedia());
    EXPECT_EQ(view->noMediaLabel(), QStringLiteral("Media Failed to Load"));
    loadPlayable(true);
    // The strip made for the sound file still exists but is hidden, as a video does not show it at
    // once.
    EXPECT_EQ(view->controllerView()->isVisible(), false);
    backend->fail();
    EXPECT_EQ(view->noMediaLabel(), QStringLiteral("Media Failed to Load"));
}

TEST_F(PlayerView, ASupersededLoadIsDropped)
{
    const QString newer = pathFor(QStringLiteral("newer.mov"));
    QFile(newer).open(QIODevice::WriteOnly);
    view->loadMediaFromURL_atTime(QUrl::fromLocalFile(file), 30);
    // Kept so that the older request can be answered after the newer one has been made.
    const quint64 older = backend->loads.last().request;
    view->loadMediaFromURL_atTime(QUrl::fromLocalFile(newer), 0);
    // The older file's answer comes late and sets nothing up.
    backend->finish(older, {JXMediaBackend::LoadStatus::Playable, false, 60});
    EXPECT_FALSE(view->isDisplayingMedia());
    EXPECT_EQ(view->controllerView(), nullptr);
    // The start time of 30 belongs to the dropped load and must not reach the backend as a seek.
    EXPECT_TRUE(backend->seeks.isEmpty());
    EXPECT_TRUE(view->isLoading());
    backend->finishLatest();
    EXPECT_EQ(view->mediaURL(), QUrl::fromLocalFile(newer));
    EXPECT_EQ(view->currentTimeInSeconds(), 0);
    // An unload drops a pending answer too.
    view->loadMediaFromURL(QUrl::fromLocalFile(file));
    // An empty address unloads. The request made just before is still the latest one recorded, so
    // finishLatest answers a load that no longer counts.
    view->loadMediaFromURL(QUrl());
    backend->finishLatest();
    EXPECT_FALSE(view->isDisplayingMedia());
    EXPECT_EQ(view->noMediaLabel(), QStringLiteral("No Media"));
}

TEST_F(PlayerView, PlayingJumpingAndBacktrack)
{
    loadPlayable(true, 100, 12.7);
    EXPECT_EQ(view->currentTimeInSeconds(), 12); // whole seconds
    // A ready item is not a picture yet; that takes the first frame.
    EXPECT_FALSE(view->showsPicture());
    backend->showFrame(QImage(16, 9, QImage::Format_RGB32));
    EXPECT_TRUE(view->showsPicture());

    view->playOrPause();
    EXPECT_TRUE(view->isPlaying());
    EXPECT_EQ(backend->playingRate, 1);
    view->playOrPause();
    EXPECT_FALSE(view->isPlaying());
    // At the very end play starts again from the beginning.
    backend->positionSeconds = 100;
    view->playOrPause();
    EXPECT_EQ(view->currentTimeInSeconds(), 0);
    view->playOrPause();
    backend->positionSeconds = 1.5;
    view->stepBackward();
    // Going back from 1.5 ends at 0 and not before it; the step forward from there covers 2
    // seconds.
    EXPECT_EQ(view->currentTimeInSeconds(), 0);
    view->stepForward();
    EXPECT_EQ(view->currentTimeInSeconds(), 2);

    // Backtrack of 5: pausing forward play jumps back; not from rewinding; not with 0.
    QToolButton backtrack;
    backtrack.setCheckable(true);
    view->setBacktrackButton(&backtrack);
    view->setBacktrackAmount(5);
    EXPECT_TRUE(backtrack.isChecked());
    struct Case {
        float rate;
        double at;
        double after;
    };
    // 12.3 - 5 = 7.3 keeps its fraction, 3 - 5 stops at 0, and fast forward at 8 counts as forward
    // play too: 20 - 5 = 15.
    for (const Case& c : {Case {1, 12.3, 7.3}, Case {1, 3, 0}, Case {8, 20, 15}}) {
        backend->positionSeconds = c.at;
        view->player().setRate(c.rate);
        view->player().pause();
        EXPECT_DOUBLE_EQ(view->currentTimeInSeconds(), c.after) << c.at;
    }
    view->player().setRate(-2);
    // Rewinding mutes the sound, and the pause has to lift that again, or the next normal play
    // would be silent.
    EXPECT_TRUE(backend->muted);
    view->player().pause();
    EXPECT_FALSE(backend->muted);
    const double rewound = view->currentTimeInSeconds();
    view->setBacktrackAmount(0);
    EXPECT_FALSE(backtrack.isChecked());
    view->player().play();
    view->player().pause();
    // With an amount of 0 the pause leaves the position where rewinding had left it.
    EXPECT_DOUBLE_EQ(view->currentTimeInSeconds(), rewound);
}

TEST_F(PlayerView, RateLaddersAndFrameSteps)
{
    loadPlayable(true);
    view->player().play();
    QList<float> rates;
    for (int press = 0; press < 6; ++press) {
        view->rewindOrStepBackwards();
        rates.append(view->player().rate());
    }
    // The first press turns normal play into -2, each further one doubles the speed, and after -32
    // the ladder starts over at -2.
    EXPECT_EQ(rates, (QList<float> {-2, -4, -8, -16, -32, -2}));
    view->fastForwardOrStepForwards();
    // Changing direction goes straight from -2 to the first forward step, without passing through
    // normal speed.
    EXPECT_EQ(view->player().rate(), 2);
    rates.clear();
    for (int press = 0; press < 5; ++press) {
        view->fastForwardOrStepForwards();
        rates.append(view->player().rate());
    }
    EXPECT_EQ(rates, (QList<float> {4, 8, 16, 32, 2}));
    // The speed has to arrive at the engine, not just in the player's own record.
    EXPECT_EQ(backend->playingRate, 2);
    // The badge tells the speed while the strip shows.
    view->showController();
    ASSERT_NE(view->rateIndicatorView(), nullptr);
    EXPECT_EQ(view->rateIndicatorView()->rateText(), QStringLiteral("2x"));
    EXPECT_EQ(view->rateIndicatorView()->alpha(), 1);
    EXPECT_EQ(view->rateIndicatorView()->bottomLeftFrame().topLeft(), QPointF(20, 600 - 34 - 20));

    // Play/pause leaves the speeds: pause first, then normal speed.
    view->playOrPause();
    EXPECT_EQ(view->player().rate(), 0);
    EXPECT_EQ(view->rateIndicatorView()->alpha(), 0);
    view->playOrPause();
    EXPECT_EQ(view->player().rate(), 1);
    // Pauses once more, so that the frame steps below start from rate 0 and can be seen to leave
    // it there.
    view->playOrPause();

    // Alt turns the buttons into frame steps; the rate stays.
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(view.get(), &alt);
    EXPECT_TRUE(view->showsFrameSteppingButtons());
    EXPECT_TRUE(view->controllerView()->showsFrameSteppingButtons());
    backend->positionSeconds = 10;
    view->fastForwardOrStepForwards();
    // One frame at 25 a second is 0.04 seconds: 10 becomes 10.04, and the two steps back below
    // give 10.04 - 0.08 = 9.96.
    EXPECT_DOUBLE_EQ(view->currentTimeInSeconds(), 10.04);
    view->rewindOrStepBackwards();
    view->rewindOrStepBackwards();
    EXPECT_DOUBLE_EQ(view->currentTimeInSeconds(), 9.96);
    EXPECT_EQ(view->player().rate(), 0);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &altUp);
    EXPECT_FALSE(view->showsFrameSteppingButtons());

    // Space plays and pauses; other keys go on up.
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_TRUE(view->isPlaying());
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_FALSE(view->isPlaying());
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(view.get(), &other);
    // An event left unaccepted is what lets Qt offer the key to the parent widgets.
    EXPECT_FALSE(other.isAccepted());

    // Scrubbing keeps the rate; paused stays paused.
    view->player().play();
    view->controllerView()->timeSlider()->setDoubleValue(30.6);
    // Setting the slider's value from code is followed by this call, which reads the value and
    // seeks to whole seconds, so 30.6 becomes 30.
    view->scrubberChanged();
    EXPECT_EQ(view->currentTimeInSeconds(), 30);
    EXPECT_EQ(view->player().rate(), 1);
}

TEST_F(PlayerView, TheStripKeepsItsPlaceInTheView)
{
    loadPlayable(true);
    // The strip is made when it is first needed; loading a video alone does not make it.
    EXPECT_EQ(view->controllerView(), nullptr);
    view->fadeInController();
    ASSERT_NE(view->controllerView(), nullptr);
    // Centred across the view: (800 - 440) / 2 = 180.
    EXPECT_EQ(view->controllerFrame(), QRectF(180, 60, 440, 59));
    EXPECT_TRUE(view->isControllerHideScheduled());
    // Dragged so that its centre is in the middle, then the view grows.
    view->dragControllerTo(QPointF(400 - 220, 300 - 29.5));
    view->resize(1000, 800);
    EXPECT_EQ(view->controllerFrame(), QRectF(280, 371, 440, 59));
    // Narrower than the strip: a dragged strip sits at x 0; the default place is not clamped.
    view->resize(300, 200);
    EXPECT_EQ(view->controllerFrame().x(), 0);
    // A null point stands for the default place, which is centred even where the strip does not
    // fit: (300 - 440) / 2 = -70.
    view->setControllerFractionalCenter({});
    view->updateControllerPosition();
    EXPECT_EQ(view->controllerFrame().x(), -70);
    // The hide, then a new load removes the strip.
    view->fadeOutController();
    // Checked without a wait: the strip counts as hidden as soon as the fade out has been asked
    // for.
    EXPECT_FALSE(view->isControllerVisible());
    EXPECT_EQ(view->controllerAlpha(), 0);
    loadPlayable(true);
    // The widget itself stays for the next item and is just hidden, so the pointer may still be
    // used here.
    EXPECT_FALSE(view->controllerView()->isVisible());
    EXPECT_EQ(view->controllerFractionalCenter(), QPointF());
}

TEST_F(PlayerView, TimeLabelsFollowThePlayer)
{
    loadPlayable(true, 7200);
    view->showController();
    JXPlayerControllerView* strip = view->controllerView();
    backend->positionSeconds = 312;
    // The position was written into the fake without any signal, so the labels catch up once the
    // event loop has run for a moment.
    QTest::qWait(150);
    EXPECT_EQ(strip->timeLabel()->text(), QStringLiteral("00:05:12"));
    EXPECT_EQ(strip->timeRemainingLabel()->text(), QStringLiteral("-01:54:48"));
    EXPECT_DOUBLE_EQ(strip->timeSlider()->doubleValue(), 312);
    EXPECT_DOUBLE_EQ(strip->timeSlider()->maxValue(), 7200);
    // A new volume has to reach both the backend and the slider of the strip.
    view->setVolume(0.25f);
    EXPECT_FLOAT_EQ(backend->volumeLevel, 0.25f);
    EXPECT_DOUBLE_EQ(strip->volumeSlider()->doubleValue(), 0.25);
    view->maxVolume();
    EXPECT_FLOAT_EQ(backend->volumeLevel, 1);
}
