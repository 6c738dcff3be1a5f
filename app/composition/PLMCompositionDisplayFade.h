#pragma once

#include "app/PlumenerExport.h"

#include <QWidget>

#include <memory>
#include <vector>

// The fade through black between the project window and composition mode: a black window over each screen,
// made opaque over the duration (waiting until it is), and taken away when the object goes, so that no black
// window stays whatever happens in between. fadeInLater hands the windows to the next pass of the run loop,
// which fades them out again without waiting.
class PLM_EXPORT PLMCompositionDisplayFade {
public:
    static constexpr int durationMs = 300;

    PLMCompositionDisplayFade();
    ~PLMCompositionDisplayFade();
    PLMCompositionDisplayFade(const PLMCompositionDisplayFade&) = delete;
    PLMCompositionDisplayFade& operator=(const PLMCompositionDisplayFade&) = delete;

    // Fades every screen to solid black and returns when that is done.
    void fadeOutAndWait();
    // After the next pass of the run loop, fades back from black and removes the windows.
    static void fadeInLater(std::unique_ptr<PLMCompositionDisplayFade> fade);

    // The black windows that exist now (one per screen while fading), for the program's own checks.
    static int numberOfFadeWindows();

private:
    std::vector<std::unique_ptr<QWidget>> m_windows;
};
