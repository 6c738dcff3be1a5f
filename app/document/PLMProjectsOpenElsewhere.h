#pragma once

#include <QtGlobal>

#include <atomic>

// How many projects this run could not open because a running copy of the program has them open (their lock
// is held and names this user and computer). A launch without a session bus cannot hand such a project to that
// copy; once the user has read why, it has nothing to do. (Counted inside the program's library, which both the
// lock and the launch belong to.)
namespace plmprojectsopenelsewhere {

inline std::atomic<qint64>& foundOpenInARunningCopy()
{
    static std::atomic<qint64> count {0};
    return count;
}

} // namespace plmprojectsopenelsewhere

inline qint64 projectsFoundOpenInARunningCopy()
{
    return plmprojectsopenelsewhere::foundOpenInARunningCopy().load();
}

inline void noteProjectFoundOpenInARunningCopy()
{
    ++plmprojectsopenelsewhere::foundOpenInARunningCopy();
}
