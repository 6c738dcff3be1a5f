/*
 * Joins the framework's player view to the interface through which the media viewer drives a
 * player. The overrides hand each call on to the JXPlayerView method of the same name, so the
 * playing state lives in that base class.
 */
#pragma once

#include "app/PlumenerExport.h"
#include "app/texteditor/PLMMediaViews.h"
#include "framework/media/JXPlayerView.h"

// The media viewer's audio and video player: the framework's player view.
class PLM_EXPORT PLMMediaPlayerView : public JXPlayerView, public PLMMediaPlayerViewing {
    Q_OBJECT
public:
    explicit PLMMediaPlayerView(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    void loadMediaFromURL_atTime(const QUrl& url, double seconds) override
    {
        // The class name in front is needed: an unqualified call would find this override again
        // and never end.
        JXPlayerView::loadMediaFromURL_atTime(url, seconds);
    }
    bool isDisplayingMedia() const override { return JXPlayerView::isDisplayingMedia(); }
    QUrl mediaURL() const override { return JXPlayerView::mediaURL(); }
    double currentTimeInSeconds() const override { return JXPlayerView::currentTimeInSeconds(); }
    int backtrackAmount() const override { return int(JXPlayerView::backtrackAmount()); }
    // Negative amounts are raised to 0 before the framework sees them: -5 becomes 0, 5 stays 5.
    void setBacktrackAmount(int seconds) override { JXPlayerView::setBacktrackAmount(std::max(0, seconds)); }
    void setBacktrackButton(QAbstractButton* button) override { JXPlayerView::setBacktrackButton(button); }
    void setShowsFrameSteppingButtons(bool shows) override { JXPlayerView::setShowsFrameSteppingButtons(shows); }
    bool showsFrameSteppingButtons() const override { return JXPlayerView::showsFrameSteppingButtons(); }
    bool isPlaying() const override { return JXPlayerView::isPlaying(); }
    void playOrPause() override { JXPlayerView::playOrPause(); }
    void stepBackward() override { JXPlayerView::stepBackward(); }
    void stepForward() override { JXPlayerView::stepForward(); }
};
