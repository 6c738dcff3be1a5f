#include "framework/media/JXPlayerView.h"

#include "framework/controls/JXWhiteProgressIndicator.h"
#include "framework/media/JXBottomLeftGeometry.h"
#include "framework/media/JXPlayerControllerView.h"
#include "framework/media/JXPlayerSlider.h"
#include "framework/media/JXPlayerTime.h"
#include "framework/media/JXRateIndicatorView.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"

#include <QCursor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QToolButton>
#include <cmath>

namespace jxplayerview {

constexpr int TimeObservationMs = 100;
constexpr int SpinnerSize = 32;

double roundedHalfAway(double value)
{
    return std::trunc(value + std::copysign(0.49999999999999994, value));
}

} // namespace jxplayerview

using namespace jxplayerview;

JXPlayerView::JXPlayerView(QWidget* parent)
    : JXPlayerView(JXMediaBackend::makeDefault(), parent)
{
}

JXPlayerView::JXPlayerView(std::unique_ptr<JXMediaBackend> backend, QWidget* parent)
    : QWidget(parent)
    , m_player(std::make_unique<JXAVPlayer>(std::move(backend)))
{
    setUp();
}

void JXPlayerView::setUp()
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    m_noMediaLabel = platform::localized("No Media");
    m_spinnerTimer.setSingleShot(true);
    m_spinnerTimer.setInterval(SpinnerDelayMs);
    connect(&m_spinnerTimer, &QTimer::timeout, this, &JXPlayerView::startProgressIndicator);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(HideDelayMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &JXPlayerView::fadeOutController);
    connect(m_player.get(), &JXAVPlayer::rateDidChange, this, &JXPlayerView::rateDidChange);
    connect(m_player.get(), &JXAVPlayer::currentItemStatusDidChange, this, &JXPlayerView::currentItemStatusDidChange);
    connect(m_player.get(), &JXAVPlayer::timeDidJump, this, &JXPlayerView::observeTime);
    connect(&m_player->backend(), &JXMediaBackend::loadDidFinish, this,
        [this](quint64 request, const JXMediaBackend::Asset& asset) {
            // Only the answer to the latest request sets anything up.
            if (!m_pendingLoad || m_pendingLoad->generation != request)
                return;
            const PendingLoad load = *m_pendingLoad;
            m_pendingLoad.reset();
            setUpPlaybackOfAsset(load.generation, asset, load.url, load.start);
        });
    connect(&m_player->backend(), &JXMediaBackend::videoFrameDidChange, this, &JXPlayerView::pictureDidChange);
}

JXPlayerView::~JXPlayerView()
{
    m_player->disconnect(this);
    m_player->backend().disconnect(this);
    m_spinnerTimer.stop();
    m_hideTimer.stop();
}

// --- Loading

void JXPlayerView::loadMediaFromURL_atTime(const QUrl& requested, double seconds)
{
    QUrl url = requested;
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        url.clear();
    // A new request: whatever an earlier one still has to say is dropped.
    const quint64 generation = ++m_loadGeneration;
    m_player->pause();
    m_spinnerTimer.stop();
    m_hideTimer.stop();
    if (m_controllerView && m_controllerView->isVisible()) {
        m_controllerFading->setAlpha(0);
        m_controllerView->hide();
    }
    m_controllerVisible = false;
    if (m_rateIndicatorView) {
        m_rateIndicatorView->setControllerVisible(false);
        m_rateIndicatorView->setRate(0);
        m_rateIndicatorView->hide();
    }
    removePlayerLayer();
    delete m_timeObserver.data();
    if (!url.isEmpty()) {
        m_noMediaLabel = QString(QStringLiteral(""));
        m_spinnerTimer.start();
        m_pendingLoad = PendingLoad {generation, url, seconds};
        m_player->backend().load(url, generation);
    } else {
        m_pendingLoad.reset();
        m_mediaURL.clear();
        m_noMediaLabel = platform::localized("No Media");
        setMouseTrackingArea(false);
    }
    update();
}

void JXPlayerView::setUpPlaybackOfAsset(
    quint64 generation, const JXMediaBackend::Asset& asset, const QUrl& url, double start)
{
    if (asset.status == JXMediaBackend::LoadStatus::Failed) {
        m_mediaURL.clear();
        stopProgressIndicator();
        setNoMediaLabel(platform::localized("Media Failed to Load"));
        return;
    }
    if (asset.status != JXMediaBackend::LoadStatus::Playable || !m_player->replaceCurrentItem(generation, asset)) {
        m_mediaURL.clear();
        stopProgressIndicator();
        setNoMediaLabel(platform::localized("Media Unplayable"));
        return;
    }
    m_mediaURL = url;
    m_noMediaLabel = QString();
    setMouseTrackingArea(true);
    if (asset.hasVideo) {
        m_hasVideo = true;
        m_pictureReady = !m_frame.isNull();
        m_soundFile = false;
        if (m_pictureReady)
            stopProgressIndicator();
    } else {
        stopProgressIndicator();
        m_noMediaLabel = platform::localized("Audio File");
        m_soundFile = true;
    }
    m_timeObserver = new QTimer(this);
    m_timeObserver->setInterval(TimeObservationMs);
    connect(m_timeObserver, &QTimer::timeout, this, &JXPlayerView::observeTime);
    m_timeObserver->start();
    m_lastObservedTime = -1;
    if (start > 0)
        goToTimeInSeconds(start);
    if (m_soundFile)
        showController();
    if (m_controllerView) {
        m_controllerView->setEnabled(true);
        m_controllerView->setPlaying(isPlaying());
    }
    update();
}

void JXPlayerView::removePlayerLayer()
{
    if (m_hasVideo)
        m_player->pause();
    m_hasVideo = false;
    m_pictureReady = false;
    m_frame = QImage();
}

void JXPlayerView::pictureDidChange(const QImage& frame)
{
    m_frame = frame;
    if (m_hasVideo && !m_pictureReady && !frame.isNull()) {
        m_pictureReady = true;
        m_spinnerTimer.stop();
        stopProgressIndicator();
    }
    if (m_hasVideo)
        update();
}

void JXPlayerView::observeTime()
{
    if (!m_timeObserver)
        return;
    const double time = m_player->currentTime();
    if (time == m_lastObservedTime)
        return;
    m_lastObservedTime = time;
    if (m_controllerView)
        m_controllerView->timeSlider()->setDoubleValue(time);
    updateTimeLabelsWithTime(time);
}

double JXPlayerView::currentTimeInSeconds() const
{
    if (!isDisplayingMedia())
        return 0;
    const double time = m_player->currentTime();
    return std::isfinite(time) ? time : 0;
}

void JXPlayerView::setVolume(float volume)
{
    m_player->setVolume(std::clamp(volume, 0.0f, 1.0f));
    if (m_controllerView)
        m_controllerView->volumeSlider()->setDoubleValue(m_player->volume());
}

void JXPlayerView::setNoMediaLabel(const QString& label)
{
    m_noMediaLabel = label;
    update();
}

QStringList JXPlayerView::audiovisualTypes()
{
    return JXMediaBackend::audiovisualTypes();
}

QStringList JXPlayerView::audiovisualFileExtensions()
{
    static const QStringList extensions = [] {
        QSet<QString> set;
        for (const QString& extension : JXMediaBackend::audiovisualFileExtensionsOfTypes())
            set.insert(extension);
        for (const auto& [one, other] : {std::pair {QStringLiteral("mpg"), QStringLiteral("mpeg")},
                 std::pair {QStringLiteral("aif"), QStringLiteral("aiff")}}) {
            if (set.contains(one) && !set.contains(other))
                set.insert(other);
            else if (set.contains(other) && !set.contains(one))
                set.insert(one);
        }
        return QStringList(set.begin(), set.end());
    }();
    return extensions;
}

// --- Playback

void JXPlayerView::playOrPause()
{
    if (!isDisplayingMedia())
        return platform::beep();
    if (m_player->rate() != 0) {
        m_player->pause();
        return;
    }
    const double duration = m_player->duration();
    if (duration > 0 && std::llround(m_player->currentTime() * 1000) >= std::llround(duration * 1000))
        m_player->seekToTime(0);
    m_player->play();
}

void JXPlayerView::jumpThroughMovie(bool forward)
{
    if (!isDisplayingMedia())
        return platform::beep();
    // Whole seconds: the jump lands on a time of timescale 1.
    const double target = std::trunc(m_player->currentTime() + (forward ? JumpSeconds : -JumpSeconds));
    m_player->seekToTime(std::max(0.0, target));
}

void JXPlayerView::goToTimeInSeconds(double seconds)
{
    if (!isDisplayingMedia())
        return platform::beep();
    m_player->seekToTime(std::trunc(seconds));
}

void JXPlayerView::rewindOrStepBackwards()
{
    if (!isDisplayingMedia())
        return platform::beep();
    if (m_steppingMode)
        return m_player->stepByCount(-1);
    const float rate = m_player->rate();
    m_player->setRate(rate > -2 || rate <= -32 ? -2 : 2 * rate);
}

void JXPlayerView::fastForwardOrStepForwards()
{
    if (!isDisplayingMedia())
        return platform::beep();
    if (m_steppingMode)
        return m_player->stepByCount(1);
    const float rate = m_player->rate();
    m_player->setRate(rate < 2 || rate >= 32 ? 2 : 2 * rate);
}

void JXPlayerView::scrubberChanged()
{
    if (!m_controllerView || !isDisplayingMedia())
        return;
    const float rate = m_player->rate();
    if (rate != 0) {
        // The seek decides the position, so the pause takes no backtrack.
        m_player->setBacktrackAmount(0);
        m_player->pause();
        m_player->setBacktrackAmount(m_backtrackAmount);
    }
    m_player->seekToTime(std::trunc(m_controllerView->timeSlider()->doubleValue()));
    if (rate != 0)
        m_player->setRate(rate);
}

void JXPlayerView::setBacktrackAmount(qint64 seconds)
{
    m_backtrackAmount = seconds;
    updateBacktrackButton();
    m_player->setBacktrackAmount(seconds);
}

void JXPlayerView::setBacktrackButton(QAbstractButton* button)
{
    m_backtrackButton = button;
    updateBacktrackButton();
}

void JXPlayerView::updateBacktrackButton()
{
    if (m_backtrackButton && m_backtrackButton->isChecked() != (m_backtrackAmount != 0))
        m_backtrackButton->setChecked(m_backtrackAmount != 0);
}

void JXPlayerView::setShowsFrameSteppingButtons(bool shows)
{
    m_steppingMode = shows;
    if (m_controllerView)
        m_controllerView->setShowsFrameSteppingButtons(shows);
}

void JXPlayerView::rateDidChange()
{
    if (m_controllerView)
        m_controllerView->setPlaying(m_player->rate() != 0);
    updateRateIndicator();
}

void JXPlayerView::currentItemStatusDidChange(JXAVPlayer::ItemStatus status)
{
    const bool ready = status == JXAVPlayer::ItemStatus::ReadyToPlay;
    if (m_controllerView) {
        m_controllerView->setEnabled(ready);
        if (ready) {
            m_controllerView->timeSlider()->setMaxValue(duration());
            m_controllerView->timeSlider()->setDoubleValue(0);
            m_controllerView->setTimeLabelsShowHours(duration() >= 3600);
            updateTimeLabelsWithTime(m_player->currentTime());
        }
    }
    // A failure is handled whether or not the strip was ever made; an item a newer load replaces anyway
    // fails quietly, so that the newer file still comes.
    if (status == JXAVPlayer::ItemStatus::Failed && !m_pendingLoad) {
        stopProgressIndicator();
        loadMediaFromURL(QUrl());
        setNoMediaLabel(platform::localized("Media Failed to Load"));
    }
}

// --- The strip

void JXPlayerView::createControllerViewIfNecessary()
{
    if (m_controllerView)
        return;
    m_controllerView = new JXPlayerControllerView(this);
    m_controllerView->setGeometry(
        0, height() - JXPlayerControllerView::Height, JXPlayerControllerView::Width, JXPlayerControllerView::Height);
    m_controllerFading = std::make_unique<JXFadingWidget>(m_controllerView);
    m_controllerFading->setAlpha(0);
    JXPlayerControllerView* strip = m_controllerView;
    connect(strip->playPauseButton(), &QToolButton::clicked, this, [this, strip] {
        // The button shows the player's state, not its own toggling.
        strip->setPlaying(isPlaying());
        togglePlay();
    });
    connect(strip->rewindButton(), &QToolButton::clicked, this, &JXPlayerView::rewindOrStepBackwards);
    connect(strip->fastForwardButton(), &QToolButton::clicked, this, &JXPlayerView::fastForwardOrStepForwards);
    connect(strip->volumeLowButton(), &QToolButton::clicked, this, &JXPlayerView::minVolume);
    connect(strip->volumeHighButton(), &QToolButton::clicked, this, &JXPlayerView::maxVolume);
    connect(strip->timeSlider(), &JXPlayerSlider::valueChangedByUser, this, &JXPlayerView::scrubberChanged);
    connect(strip->volumeSlider(), &JXPlayerSlider::valueChangedByUser, this,
        [this](double value) { m_player->setVolume(float(value)); });
    strip->volumeSlider()->setDoubleValue(m_player->volume());
    strip->setEnabled(m_player->currentItemStatus() == JXAVPlayer::ItemStatus::ReadyToPlay);
    strip->setPlaying(isPlaying());
    strip->timeSlider()->setMaxValue(duration());
    strip->timeSlider()->setDoubleValue(currentTimeInSeconds());
    strip->setTimeLabelsShowHours(duration() >= 3600);
    strip->setShowsFrameSteppingButtons(m_steppingMode);
}

QRectF JXPlayerView::controllerFrame() const
{
    if (!m_controllerView)
        return {};
    return JXBottomLeftGeometry::toBottomLeft(QRectF(m_controllerView->geometry()), height());
}

void JXPlayerView::setControllerOrigin(const QPointF& origin)
{
    const QRect frame = JXBottomLeftGeometry::rounded(JXBottomLeftGeometry::toTopLeft(
        QRectF(origin, QSizeF(JXPlayerControllerView::Width, JXPlayerControllerView::Height)), height()));
    if (frame != m_controllerView->geometry())
        m_controllerView->setGeometry(frame);
}

void JXPlayerView::updateControllerPosition()
{
    if (!m_controllerView || m_controllerView->isHidden())
        return;
    const double w = JXPlayerControllerView::Width, h = JXPlayerControllerView::Height;
    QPointF origin;
    if (m_controllerFractionalCenter.isNull()) {
        origin = {(width() - w) * 0.5, height() / 10.0};
    } else {
        const QPointF center(m_controllerFractionalCenter.x() * width(), m_controllerFractionalCenter.y() * height());
        origin = center - QPointF(w / 2, h / 2);
        origin.setX(std::max(0.0, std::min(origin.x(), width() - w)));
        origin.setY(std::min(std::max(0.0, origin.y()), height() - h));
    }
    setControllerOrigin({roundedHalfAway(origin.x()), roundedHalfAway(origin.y())});
}

void JXPlayerView::dragControllerTo(const QPointF& wanted)
{
    if (!m_controllerView)
        return;
    const double w = JXPlayerControllerView::Width, h = JXPlayerControllerView::Height;
    const double x = roundedHalfAway(std::max(0.0, std::min(wanted.x(), width() - w)));
    const double y = roundedHalfAway(std::min(std::max(0.0, wanted.y()), height() - h));
    setControllerOrigin({x, y});
    m_controllerFractionalCenter = {(x + w * 0.5) / width(), (y + h * 0.5) / height()};
}

void JXPlayerView::showController()
{
    if (!isDisplayingMedia())
        return;
    m_controllerVisible = true;
    m_hideTimer.stop();
    createControllerViewIfNecessary();
    m_controllerFading->setAlpha(1);
    m_controllerView->raise();
    updateControllerPosition();
    updateTimeLabelsWithTime(m_player->currentTime());
    if (m_player->rate() < 0 || m_player->rate() > 1)
        updateRateIndicator();
}

void JXPlayerView::fadeInController()
{
    if (!isDisplayingMedia())
        return;
    m_controllerVisible = true;
    m_hideTimer.stop();
    createControllerViewIfNecessary();
    const bool wasShown = m_controllerView->isVisible();
    if (!wasShown)
        m_controllerFading->setAlpha(0.01); // in the view, fading from nothing
    m_controllerView->raise();
    updateControllerPosition();
    updateTimeLabelsWithTime(m_player->currentTime());
    m_controllerFading->animateAlpha(1);
    if (m_player->rate() < 0 || m_player->rate() > 1)
        updateRateIndicator();
    fadeOutControllerAfterDelay();
}

void JXPlayerView::fadeOutControllerAfterDelay()
{
    if (!isDisplayingMedia())
        return;
    m_hideTimer.start();
}

void JXPlayerView::fadeOutController()
{
    if (!isDisplayingMedia() || !m_controllerView)
        return;
    // The strip stays while the pointer rests on it.
    if (m_controllerView->isVisible() && m_controllerView->geometry().contains(mapFromGlobal(QCursor::pos())))
        return;
    m_controllerVisible = false;
    m_hideTimer.stop();
    m_controllerFading->animateAlpha(0);
    if (m_rateIndicatorView)
        m_rateIndicatorView->setControllerVisible(false);
}

void JXPlayerView::updateRateIndicator()
{
    const float rate = m_player->rate();
    if (rate < 0 || rate > 1) {
        if (!m_rateIndicatorView)
            m_rateIndicatorView = new JXRateIndicatorView(this);
        if (m_rateIndicatorView->isHidden() && m_rateIndicatorView->alpha() == 0)
            m_rateIndicatorView->setVisible(true);
        m_rateIndicatorView->updateFrameToFitRate();
        // The strip stays above the badge.
        if (m_controllerView)
            m_controllerView->raise();
    }
    if (m_rateIndicatorView) {
        m_rateIndicatorView->setControllerVisible(m_controllerVisible);
        m_rateIndicatorView->setRate(rate);
    }
}

void JXPlayerView::updateTimeLabelsWithTime(double seconds)
{
    if (!m_controllerView || !m_controllerVisible)
        return;
    if (std::isfinite(m_player->currentTime())) {
        m_controllerView->timeLabel()->setText(JXStringFromTime(seconds, duration()));
        m_controllerView->timeRemainingLabel()->setText(
            JXTimeRemainingStringFromTimeAndPlayer(seconds, m_player.get()));
    } else {
        m_controllerView->timeLabel()->setText(QStringLiteral("--:--"));
        m_controllerView->timeRemainingLabel()->setText(QStringLiteral("--:--"));
    }
}

// --- Spinner

void JXPlayerView::startProgressIndicator()
{
    stopProgressIndicator();
    m_noMediaLabel = QString(QStringLiteral(""));
    m_progressIndicator = new JXWhiteProgressIndicator(this);
    m_progressIndicator->setGeometry(
        int((width() - SpinnerSize) * 0.5), int((height() - SpinnerSize) * 0.5), SpinnerSize, SpinnerSize);
    m_progressIndicator->show();
    m_progressIndicator->setSpinning(true);
    update();
}

void JXPlayerView::stopProgressIndicator()
{
    m_spinnerTimer.stop();
    if (m_progressIndicator) {
        m_progressIndicator->setSpinning(false);
        delete m_progressIndicator.data();
    }
}

// --- Events

void JXPlayerView::setMouseTrackingArea(bool on)
{
    m_trackingArea = on;
    setMouseTracking(on);
}

void JXPlayerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateControllerPosition();
    if (m_progressIndicator)
        m_progressIndicator->move(int((width() - SpinnerSize) * 0.5), int((height() - SpinnerSize) * 0.5));
}

void JXPlayerView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect() & rect(), Qt::black);
    if (showsPicture() && !m_frame.isNull()) {
        // The picture keeps its proportions, centred.
        const QSizeF fitted = QSizeF(m_frame.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_frame);
        return;
    }
    if (!m_noMediaLabel.isEmpty() && !m_hasVideo) {
        QFont font = this->font();
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QFontMetrics metrics(font);
        const QString text = metrics.elidedText(m_noMediaLabel, Qt::ElideRight, width());
        painter.drawText(QRect(0, (height() - metrics.height()) / 2, width(), metrics.height()), Qt::AlignCenter, text);
    }
}

void JXPlayerView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Alt) {
        setShowsFrameSteppingButtons(true);
        return QWidget::keyPressEvent(event);
    }
    if (event->text() == QStringLiteral(" ") && !event->isAutoRepeat()) {
        playOrPause();
        return event->accept();
    }
    QWidget::keyPressEvent(event);
}

void JXPlayerView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Alt)
        setShowsFrameSteppingButtons(false);
    QWidget::keyReleaseEvent(event);
}

void JXPlayerView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (m_trackingArea && !m_soundFile)
        fadeInController();
}

void JXPlayerView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_trackingArea && !m_soundFile)
        fadeOutController();
}

void JXPlayerView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    m_dragOffset.reset();
    m_dragged = false;
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPointF p = JXBottomLeftGeometry::pointToBottomLeft(event->position(), height());
    const QRectF strip = controllerFrame();
    if (m_controllerView && m_controllerView->isVisible() && strip.contains(p))
        m_dragOffset = strip.topLeft() - p;
}

void JXPlayerView::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_dragOffset) {
        dragControllerTo(JXBottomLeftGeometry::pointToBottomLeft(event->position(), height()) + *m_dragOffset);
        m_dragged = true;
        return;
    }
    if (event->buttons() == Qt::NoButton && m_trackingArea && !m_soundFile)
        fadeInController();
}

void JXPlayerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (!m_soundFile) {
        if (m_dragged)
            fadeOutControllerAfterDelay();
        else
            fadeOutController();
    }
    m_dragOffset.reset();
    m_dragged = false;
}
