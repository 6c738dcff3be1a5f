#pragma once

#include "framework/AppKitExport.h"
#include "framework/media/JXPlayerSlider.h"

#include <QLabel>
#include <QPointer>
#include <QRectF>
#include <QToolButton>
#include <QWidget>

// The dark strip that floats over the player: rewind, play/pause and fast forward in the middle of the top
// row, the volume group at its left; the elapsed time, the scrubber and the remaining time below. It builds,
// lays out and draws its controls; the player wires them. Frames are given from the bottom-left corner
// (frameOf), as the player places everything.
class JX_EXPORT JXPlayerControllerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 440;
    static constexpr int Height = 59;

    explicit JXPlayerControllerView(QWidget* parent = nullptr);

    QToolButton* playPauseButton() const { return m_playPauseButton; }
    QToolButton* rewindButton() const { return m_rewindButton; }
    QToolButton* fastForwardButton() const { return m_fastForwardButton; }
    QToolButton* volumeLowButton() const { return m_volumeLowButton; }
    QToolButton* volumeHighButton() const { return m_volumeHighButton; }
    JXPlayerSlider* volumeSlider() const { return m_volumeSlider; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* timeRemainingLabel() const { return m_timeRemainingLabel; }
    JXPlayerScrubbingSlider* timeSlider() const { return m_timeSlider; }

    void setPlaying(bool playing);
    bool isPlaying() const;
    // Every control but the two labels.
    void setEnabled(bool enabled);
    void setTimeLabelsShowHours(bool hours);
    void setShowsFrameSteppingButtons(bool shows);
    bool showsFrameSteppingButtons() const { return m_showsFrameStepping; }

    // A child's frame measured from the strip's bottom-left corner.
    QRectF frameOf(const QWidget* child) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setUpController();
    void place(QWidget* child, const QRectF& bottomLeftFrame);
    void placeTimeSlider();

    QPointer<QToolButton> m_playPauseButton;
    QPointer<QToolButton> m_rewindButton;
    QPointer<QToolButton> m_fastForwardButton;
    QPointer<QToolButton> m_volumeLowButton;
    QPointer<QToolButton> m_volumeHighButton;
    QPointer<JXPlayerSlider> m_volumeSlider;
    QPointer<QLabel> m_timeLabel;
    QPointer<QLabel> m_timeRemainingLabel;
    QPointer<JXPlayerScrubbingSlider> m_timeSlider;
    bool m_showsFrameStepping = false;
};
