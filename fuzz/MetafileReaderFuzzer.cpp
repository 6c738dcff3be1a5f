// Mutated Windows metafiles (EMF and WMF, as RTF and DOCX files carry them) read as the metafile drawer reads
// them: its framing checks, the converters (libemf2svg and libwmf, linked into this target) and the SVG reader's
// drawing of what they make, in this process; and the same bytes taken as a request (and its frame) to the drawer. No input may
// crash, hang or set off a sanitizer.
#include "platform/appkit/MetafileConverter.h"
#include "platform/appkit/MetafileDrawing.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>

#ifndef PLM_FUZZ_WITHOUT_METAFILE_CONVERTERS
extern "C" const platform::MetafileConverterCalls* plmMetafileConverterCalls();
#endif

// The application lives until the process ends, so that what the image plugins keep stays reachable.
static QGuiApplication* fuzzApplication = nullptr;

// Headless: the drawing goes through the SVG image plugin.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fuzzApplication = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)platform::metafiledrawing::decodedRequest(bytes);
    if (bytes.size() >= platform::metafiledrawing::frameHeaderSize)
        (void)platform::metafiledrawing::frameLength(bytes.constData());
#ifndef PLM_FUZZ_WITHOUT_METAFILE_CONVERTERS
    // A small bitmap: the drawing, not the size, is what is tried.
    platform::metafiledrawing::Request request;
    request.data = bytes;
    request.fixedSize = QSizeF(64, 32);
    request.pixelsPerPoint = 1.0;
    const platform::metafiledrawing::Answer answer
        = platform::metafiledrawing::answerFor(request, *plmMetafileConverterCalls());
    (void)platform::metafiledrawing::decodedAnswer(platform::metafiledrawing::encodedAnswer(answer));
#endif
    return 0;
}
