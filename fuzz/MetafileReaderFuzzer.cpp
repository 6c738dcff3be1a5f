// Mutated Windows metafiles (EMF and WMF, as RTF and DOCX files carry them) for the metafile converters and the
// drawing of what they make: no input may crash, hang or set off a sanitizer.
#include "platform/appkit/Metafile.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>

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
    const QByteArray svg = platform::Metafile::svgFromData(bytes);
    if (svg.isEmpty())
        return 0;
    // A small bitmap: the drawing, not the size, is what is tried.
    const QSizeF own = platform::Metafile::sizeOfSVG(svg);
    const QSizeF shown = own.boundedTo(QSizeF(64, 64));
    (void)platform::Metafile::pngFromSVG(svg, shown, 1.0);
    return 0;
}
