// The metafile drawer ("plumener-metafile-drawer"): the program starts it for each Windows metafile picture it
// reads, hands it the request on its standard input and reads the answer on its standard output. libemf2svg,
// libwmf and the SVG reader meet the received bytes here, in a process held to a memory and a CPU-time limit
// and tied to the program, so that a picture that makes them crash or hang costs that picture only.
#include "platform/appkit/MetafileConverter.h"
#include "platform/appkit/MetafileDrawing.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

extern "C" const platform::MetafileConverterCalls* plmMetafileConverterCalls();

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLM_DRAWER_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PLM_DRAWER_SANITIZED 1
#endif

void limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit value {soft, hard};
    ::setrlimit(resource, &value);
}

void holdToLimits()
{
    // A picture that would take more is no picture: the converters and the bitmap of the largest side allowed
    // fit well within these.
#ifndef PLM_DRAWER_SANITIZED
    // The sanitizers reserve terabytes of address space for their own books.
    limit(RLIMIT_AS, rlim_t(2) * 1024 * 1024 * 1024, rlim_t(2) * 1024 * 1024 * 1024);
#endif
    limit(RLIMIT_CPU, 20, 25);
    limit(RLIMIT_CORE, 0, 0);
}

// For the tests only, which need a drawing that crashes and one that hangs: with PLM_METAFILE_DRAWER_TEST_FAULTS
// set, a metafile that holds one of these words makes the drawer do so.
void actOnTestFaults(const QByteArray& data)
{
    if (qEnvironmentVariableIsEmpty("PLM_METAFILE_DRAWER_TEST_FAULTS"))
        return;
    if (data.contains("PLM-TEST-CRASH")) {
        std::signal(SIGSEGV, SIG_DFL);
        ::raise(SIGSEGV);
    }
    if (data.contains("PLM-TEST-HANG")) {
        for (;;)
            ::pause();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Gone with the program that started it, even when that one was killed: the program names itself.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc < 2 || ::getppid() != pid_t(std::atoll(argv[1])))
        return 2;
    holdToLimits();
    QFile input;
    QFile output;
    if (!input.open(STDIN_FILENO, QIODevice::ReadOnly) || !output.open(STDOUT_FILENO, QIODevice::WriteOnly))
        return 3;
    const std::optional<platform::metafiledrawing::Request> request
        = platform::metafiledrawing::decodedRequest(input.readAll());
    if (!request)
        return 4;
    actOnTestFaults(request->data);
    // The SVG reader draws texts with fonts, which need the application's font database.
    int arguments = 1;
    QGuiApplication application(arguments, argv);
    const platform::metafiledrawing::Answer answer
        = platform::metafiledrawing::answerFor(*request, *plmMetafileConverterCalls());
    const QByteArray bytes = platform::metafiledrawing::encodedAnswer(answer);
    if (output.write(bytes) != bytes.size() || !output.flush())
        return 5;
    return 0;
}
