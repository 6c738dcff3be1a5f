#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QVariant>
#include <exception>
#include <functional>

namespace platform {

// Delayed calls on the main thread's event loop: a request names its target (compared by address only),
// an action and an argument, so that it can be cancelled before it runs. The call itself is a closure;
// the argument only serves the cancellation. A delay of 0 runs the call on the next pass of the event
// loop, never synchronously. Due requests run in order of due time, then of registration; a request made
// while requests run waits for the next pass.
//
// The target is not kept alive: an object that schedules calls capturing itself cancels them (by target)
// before it goes away. Requests need a running QCoreApplication and die with it.
PLM_PLATFORM_EXPORT void performAfterDelay(
    const void* target, const QString& action, const QVariant& argument, double seconds, std::function<void()> call);

// Cancels every pending request of the target.
PLM_PLATFORM_EXPORT void cancelPreviousPerformRequests(const void* target);
// Cancels the target's pending requests of the action, whatever their argument.
PLM_PLATFORM_EXPORT void cancelPreviousPerformRequests(const void* target, const QString& action);
// Cancels the target's pending requests of the action whose argument equals this one (QVariant equality;
// a null argument equals only a null argument).
PLM_PLATFORM_EXPORT void cancelPreviousPerformRequests(
    const void* target, const QString& action, const QVariant& argument);

// The "once at the end of this pass" idiom: cancels the target's pending request of the action (with a
// null argument) and schedules this call with a delay of 0, so many requests in one pass run it once.
PLM_PLATFORM_EXPORT void performCoalesced(const void* target, const QString& action, std::function<void()> call);

// Who hears of an exception that escaped a delayed call (it never crosses the event loop): by default it is
// logged; the program shows its internal-error report.
PLM_PLATFORM_EXPORT void setDelayedCallExceptionHandler(std::function<void(const std::exception& exception)> handler);

PLM_PLATFORM_EXPORT bool hasPendingPerformRequests(const void* target, const QString& action = QString());

} // namespace platform
