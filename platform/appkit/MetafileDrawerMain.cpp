// The metafile drawer ("plumener-metafile-drawer"): the program starts a few of them while it reads a document's
// Windows metafile pictures, hands each one request after another on its standard input and reads each answer on
// its standard output (metafiledrawing::frame). libemf2svg, libwmf and the SVG reader meet the received bytes here,
// in a process held to a memory and a CPU-time limit and tied to the program, so that a picture that makes them
// crash or hang costs that picture only: the program replaces the drawer and goes on with the next picture.
#include "platform/appkit/Metafile.h"
#include "platform/appkit/MetafileConverter.h"
#include "platform/appkit/MetafileDrawing.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cerrno>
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
    // fit well within these. The program gives a document's pictures less wall time than this CPU time.
#ifndef PLM_DRAWER_SANITIZED
    // The sanitizers reserve terabytes of address space for their own books.
    limit(RLIMIT_AS, rlim_t(2) * 1024 * 1024 * 1024, rlim_t(2) * 1024 * 1024 * 1024);
#endif
    limit(RLIMIT_CPU, 30, 35);
    limit(RLIMIT_CORE, 0, 0);
}

bool readWhole(char* into, size_t length)
{
    while (length > 0) {
        const ssize_t read = ::read(STDIN_FILENO, into, length);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return false;
        into += read;
        length -= size_t(read);
    }
    return true;
}

bool writeWhole(const QByteArray& bytes)
{
    const char* from = bytes.constData();
    size_t length = size_t(bytes.size());
    while (length > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, from, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        from += written;
        length -= size_t(written);
    }
    return true;
}

// The next request's bytes; nothing at the end of the input or when it is cut short or too long.
std::optional<QByteArray> nextFrame()
{
    char header[platform::metafiledrawing::frameHeaderSize];
    if (!readWhole(header, sizeof header))
        return std::nullopt;
    const std::optional<quint32> length = platform::metafiledrawing::frameLength(header);
    if (!length)
        return std::nullopt;
    QByteArray bytes(qsizetype(*length), Qt::Uninitialized);
    if (!readWhole(bytes.data(), *length))
        return std::nullopt;
    return bytes;
}

#ifdef PLM_METAFILE_DRAWER_FAULTS
// The tests' own build of the drawer (never installed) crashes or hangs on a metafile that holds one of these
// words, as a converter might on a hostile picture.
void actOnFaults(const QByteArray& data)
{
    if (data.contains("PLM-TEST-CRASH")) {
        std::signal(SIGSEGV, SIG_DFL);
        ::raise(SIGSEGV);
    }
    if (data.contains("PLM-TEST-HANG")) {
        for (;;)
            ::pause();
    }
}
#endif

} // namespace

int main(int argc, char** argv)
{
    // Gone with the program that started it, even when that one was killed: the program names itself.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc < 2 || ::getppid() != pid_t(std::atoll(argv[1])))
        return 2;
    holdToLimits();
    // The SVG reader draws texts with fonts, which need the application's font database.
    int arguments = 1;
    QGuiApplication application(arguments, argv);
    // The fonts are found and loaded at the first text drawn, which takes longer than many a drawing: done before
    // the drawer is ready, so that the first picture's time is its own.
    (void)platform::Metafile::pngFromSVG(
        QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" "
                          "height=\"8\"><text x=\"0\" y=\"7\" font-size=\"7\">a</text></svg>"),
        QSizeF(8, 8), 1.0);
    // Ready: an empty frame, so that the program counts a picture's time from here.
    if (!writeWhole(platform::metafiledrawing::framed(QByteArray())))
        return 5;
    while (const std::optional<QByteArray> frame = nextFrame()) {
        const std::optional<platform::metafiledrawing::Request> request
            = platform::metafiledrawing::decodedRequest(*frame);
        if (!request)
            return 4;
#ifdef PLM_METAFILE_DRAWER_FAULTS
        actOnFaults(request->data);
#endif
        const platform::metafiledrawing::Answer answer
            = platform::metafiledrawing::answerFor(*request, *plmMetafileConverterCalls());
        if (!writeWhole(platform::metafiledrawing::framed(platform::metafiledrawing::encodedAnswer(answer))))
            return 5;
    }
    // Its input closed: done. Nothing is left to write or keep, so the libraries' teardown is skipped, which the
    // program waiting for this drawer to end would otherwise wait through.
    ::_exit(0);
}
