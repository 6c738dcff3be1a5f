#pragma once

#include "platform/PlatformExport.h"

class QProcess;

namespace platform {

// Ties an outside tool, and every process it starts, to this program: the child runs in a process group of its
// own, and a small watcher in that group ends the whole group once this program is gone, even when it was
// killed with SIGKILL. For launchers such as LibreOffice's, whose office process outlives the launcher that a
// signal to the child alone would reach. Destroying the tether lets the group go its own way.
// Made before process.start() (it sets the child process modifier), destroyed after the process has finished.
class PLM_PLATFORM_EXPORT ChildProcessTether {
public:
    explicit ChildProcessTether(QProcess& process);
    ~ChildProcessTether();
    ChildProcessTether(const ChildProcessTether&) = delete;
    ChildProcessTether& operator=(const ChildProcessTether&) = delete;

    // Stops the child and everything it started at once (SIGKILL to its group); nothing once it has ended.
    void stopGroup();

private:
    QProcess& m_process;
    int m_readEnd = -1;
    int m_writeEnd = -1;
};

} // namespace platform
