#include "platform/foundation/ChildProcessTether.h"

#include <QProcess>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

// Every descriptor but keep closed, in a forked child (only calls that are safe there).
void closeAllDescriptorsBut(int keep)
{
#ifdef SYS_close_range
    if ((keep == 0 || ::syscall(SYS_close_range, 0U, unsigned(keep - 1), 0U) == 0)
        && ::syscall(SYS_close_range, unsigned(keep + 1), ~0U, 0U) == 0)
        return;
#endif
    const long limit = ::sysconf(_SC_OPEN_MAX);
    for (int fd = 0; fd < (limit > 0 && limit < 65536 ? int(limit) : 65536); ++fd) {
        if (fd != keep)
            ::close(fd);
    }
}

} // namespace

ChildProcessTether::ChildProcessTether(QProcess& process)
    : m_process(process)
{
    int ends[2] = {-1, -1};
    // Close-on-exec: neither the tool nor any other child of this program keeps the pipe past its exec, so the
    // read end sees its end when this program's write end closes.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    const pid_t parent = ::getpid();
    const int readEnd = m_readEnd;
    process.setChildProcessModifier([parent, readEnd] {
        // The tool itself goes with this program (with the thread that starts it, which waits for it) at once; a
        // program killed before this line is seen below.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        // Without a group of its own the watcher would end this program's group: then the tool goes alone.
        if (::setpgid(0, 0) != 0)
            return;
        const pid_t group = ::getpid();
        // The watcher is no child of the tool, which may wait for all its children: a middle process makes it and
        // ends at once. Neither inherits the end signal.
        const pid_t middle = ::fork();
        if (middle != 0) {
            while (middle > 0 && ::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) { }
            return; // the tool, also when no watcher could be made
        }
        if (::fork() != 0)
            ::_exit(0);
        closeAllDescriptorsBut(readEnd);
        char byte = 0;
        ssize_t read = 0;
        while ((read = ::read(readEnd, &byte, 1)) < 0 && errno == EINTR) { }
        // A byte: the tether let go, and what the tool left running is its own affair. The end of the pipe
        // without one: this program is gone. The group's number stays taken while this watcher, a member, lives.
        if (read != 1)
            ::kill(-group, SIGKILL);
        ::_exit(0);
    });
}

ChildProcessTether::~ChildProcessTether()
{
    if (m_writeEnd >= 0) {
        const char release = 1;
        while (::write(m_writeEnd, &release, 1) < 0 && errno == EINTR) { }
        ::close(m_writeEnd);
    }
    if (m_readEnd >= 0)
        ::close(m_readEnd);
}

void ChildProcessTether::stopGroup()
{
    const qint64 pid = m_process.processId();
    // A child already collected may have given its number to another program: only while it runs.
    if (pid > 0 && m_process.state() != QProcess::NotRunning)
        ::kill(-pid_t(pid), SIGKILL);
}

} // namespace platform
