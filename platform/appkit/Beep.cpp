/*
 * Plays the alert through one replaceable handler kept in a function-local static, and falls back
 * to Qt's beep while that handler is empty.
 */
#include "Beep.h"

#include <QApplication>

namespace platform {

namespace beepsound {
std::function<void()>& installedHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace beepsound

void beep()
{
    if (beepsound::installedHandler())
        beepsound::installedHandler()();
    else
        QApplication::beep();
}

std::function<void()> setBeepHandler(std::function<void()> handler)
{
    std::function<void()> previous = std::move(beepsound::installedHandler());
    // A moved-from std::function is unspecified, so this assignment must follow.
    beepsound::installedHandler() = std::move(handler);
    return previous;
}

} // namespace platform
