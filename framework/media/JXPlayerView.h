#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXWhiteProgressIndicator.h"
#include "framework/media/JXAVPlayer.h"
#include "framework/media/JXFadingWidget.h"
#include "framework/media/JXPlayerControllerView.h"
#include "framework/media/JXRateIndicatorView.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

// Plays one audio or video file: the picture fills the black view, a message stands in the middle when there
// is none ("No Media", "Audio File", "Media Unplayable", "Media Failed to Load"), a spinner shows while a
// file takes longer than half a second to load. The control strip floats over it (for video it fades in on
// pointer movement and out three seconds later; for audio it stays), can be dragged and keeps its place
// relative to the view's size; the rate badge shows rewinding and fast-forwarding speeds. Positions of the
// strip and badge are measured from the bottom-left corner. Main thread only.
class JX_EXPORT JXPlayerView : public QWidget {
    Q_OBJECT
public:
    static constexpr double JumpSeconds = 2.0;
    static constexpr int HideDelayMs = 3000;
    static constexpr int SpinnerDelayMs = 500;

    explicit JXPlayerView(QWidget* parent = nullptr);
    // A view over another media engine (tests give it a fake one).
    explicit JXPlayerView(std::unique_ptr<JXMediaBackend> backend, QWidget* parent = nullptr);
    ~JXPlayerView() override;

    void loadMediaFromURL_atTime(const QUrl& url, double seconds);
    void loadMediaFromURL(const QUrl& url) { loadMediaFromURL_atTime(url, 0); }
    bool isDisplayingMedia() const { return !m_mediaURL.isEmpty(); }
    QUrl mediaURL() const { return m_mediaURL; }
    bool isPlaying() const { return m_player->rate() != 0; }
    double currentTimeInSeconds() const;
    double duration() const { return m_player->duration(); }
    float volume() const { return m_player->volume(); }
    void setVolume(float volume);
    bool isSoundFile() const { return m_soundFile; }
    bool isControllerVisible() const { return m_controllerVisible; }
    // The message drawn in the middle; a null string for none.
    QString noMediaLabel() const { return m_noMediaLabel; }
    void setNoMediaLabel(const QString& label);
    // The video's picture is shown (the first frame arrived).
    bool showsPicture() const { return m_hasVideo && m_pictureReady; }
    const QImage& currentFrame() const { return m_frame; }
    JXAVPlayer& player() const { return *m_player; }

    static QStringList audiovisualTypes();
    static QStringList audiovisualFileExtensions();

    void playOrPause();
    void stepForward() { jumpThroughMovie(true); }
    void stepBackward() { jumpThroughMovie(false); }
    void jumpThroughMovie(bool forward);
    void goToTimeInSeconds(double seconds);

    qint64 backtrackAmount() const { return m_backtrackAmount; }
    void setBacktrackAmount(qint64 seconds);
    QAbstractButton* backtrackButton() const { return m_backtrackButton; }
    void setBacktrackButton(QAbstractButton* button);
    bool showsFrameSteppingButtons() const { return m_steppingMode; }
    void setShowsFrameSteppingButtons(bool shows);

    // The strip's controls.
    void togglePlay() { playOrPause(); }
    void rewindOrStepBackwards();
    void fastForwardOrStepForwards();
    void minVolume() { setVolume(0); }
    void maxVolume() { setVolume(1); }
    void scrubberChanged();

    JXPlayerControllerView* controllerView() const { return m_controllerView; }
    JXRateIndicatorView* rateIndicatorView() const { return m_rateIndicatorView; }
    JXWhiteProgressIndicator* progressIndicator() const { return m_progressIndicator; }
    // The strip's alpha (faded to) and frame from the view's bottom-left corner.
    double controllerAlpha() const { return m_controllerFading ? m_controllerFading->alpha() : 0; }
    QRectF controllerFrame() const;
    QPointF controllerFractionalCenter() const { return m_controllerFractionalCenter; }
    void setControllerFractionalCenter(const QPointF& center) { m_controllerFractionalCenter = center; }
    // The strip dragged by the mouse to an origin (from the bottom-left corner), as a drag step moves it.
    void dragControllerTo(const QPointF& origin);

    void createControllerViewIfNecessary();
    void showController();
    void fadeInController();
    void fadeOutController();
    void fadeOutControllerAfterDelay();
    bool isControllerHideScheduled() const { return m_hideTimer.isActive(); }
    void updateControllerPosition();
    void updateRateIndicator();
    void updateTimeLabelsWithTime(double seconds);
    void startProgressIndicator();
    void stopProgressIndicator();
    bool isProgressIndicatorScheduled() const { return m_spinnerTimer.isActive(); }
    bool isLoading() const { return m_pendingLoad.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setUp();
    void setUpPlaybackOfAsset(quint64 generation, const JXMediaBackend::Asset& asset, const QUrl& url, double start);
    void rateDidChange();
    void currentItemStatusDidChange(JXAVPlayer::ItemStatus status);
    void pictureDidChange(const QImage& frame);
    void observeTime();
    void removePlayerLayer();
    void setMouseTrackingArea(bool on);
    void setControllerOrigin(const QPointF& bottomLeftOrigin);
    void updateBacktrackButton();

    std::unique_ptr<JXAVPlayer> m_player;
    bool m_controllerVisible = false;
    bool m_steppingMode = false;
    bool m_soundFile = false;
    QUrl m_mediaURL;
    qint64 m_backtrackAmount = 0;
    QPointer<QAbstractButton> m_backtrackButton;
    // The player layer: present for media with a video track; shown once its first picture came.
    bool m_hasVideo = false;
    bool m_pictureReady = false;
    QImage m_frame;
    QPointer<QTimer> m_timeObserver;
    double m_lastObservedTime = -1;
    QString m_noMediaLabel;
    QPointer<JXPlayerControllerView> m_controllerView;
    std::unique_ptr<JXFadingWidget> m_controllerFading;
    QPointer<JXRateIndicatorView> m_rateIndicatorView;
    QPointer<JXWhiteProgressIndicator> m_progressIndicator;
    bool m_trackingArea = false;
    QPointF m_controllerFractionalCenter;
    // Every load takes the next number; the answer of a superseded load finds a different one and is dropped.
    quint64 m_loadGeneration = 0;
    struct PendingLoad {
        quint64 generation = 0;
        QUrl url;
        double start = 0;
    };
    std::optional<PendingLoad> m_pendingLoad;
    QTimer m_spinnerTimer;
    QTimer m_hideTimer;
    std::optional<QPointF> m_dragOffset;
    bool m_dragged = false;
};
