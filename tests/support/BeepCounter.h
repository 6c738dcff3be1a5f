#pragma once

#include "platform/appkit/Beep.h"

#include <functional>

namespace testtools {

// Counts the beeps while it lives (a refused command beeps), and gives the beeps back to the handler before it.
class BeepCounter {
public:
    BeepCounter()
        : m_previous(platform::setBeepHandler([this] { ++count; }))
    {
    }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;
    ~BeepCounter() { platform::setBeepHandler(m_previous); }

    int count = 0;

private:
    std::function<void()> m_previous;
};

} // namespace testtools
