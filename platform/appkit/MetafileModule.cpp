// EMF pictures drawn as SVG through libemf2svg, WMF pictures through libwmf's SVG device. Both read outside
// input, so every call is guarded: a converter that fails or gives no drawing answers empty data.
#include "platform/appkit/MetafileConverter.h"

#include <QByteArrayView>
#include <QMutex>
#include <QString>

// After Qt's headers: libwmf's define names that Qt's use.
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Neither library promises to be safe on several threads at once.
QMutex converterLock;

QByteArray svgFromEMF(const QByteArray& emf)
{
    if (emf.isEmpty())
        return {};
    const QMutexLocker locker(&converterLock);
    // The converter reads from a buffer of its own, which it may not change but does not promise so; zeros after
    // the data keep a read a little past a record's end inside it.
    QByteArray input = emf;
    input.append(QByteArray(4096, '\0'));
    generatorOptions options {};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t length = 0;
    const int done = emf2svg(input.data(), size_t(emf.size()), &out, &length, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(out, &std::free);
    if (!done || !out || length == 0)
        return {};
    return QByteArray(out, qsizetype(length));
}

// A text as libwmf writes it, the metafile's own bytes (its ANSI code page, Windows-1252 for Western text),
// as well-formed UTF-8 XML character data.
QByteArray escapedText(QByteArrayView bytes)
{
    static const char16_t windows1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
        0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
        0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    for (const char byte : bytes) {
        const uchar value = uchar(byte);
        // Control characters other than tab are no XML characters.
        if (value < 0x20 && value != 0x09)
            continue;
        text += value >= 0x80 && value < 0xA0 ? QChar(windows1252[value - 0x80]) : QChar(value);
    }
    return text.toHtmlEscaped().toUtf8();
}

// libwmf's SVG device writes each text's bytes as they stand in the metafile, unescaped: "<", "&" and bytes
// beyond ASCII would make the drawing no XML at all. Its texts stand between a line ending in "\n\t>" and
// "</text>".
QByteArray withWellFormedTexts(const QByteArray& svg)
{
    const QByteArrayView opening("\n\t>");
    const QByteArrayView closing("</text>\n");
    QByteArray result;
    qsizetype copied = 0;
    while (true) {
        const qsizetype element = svg.indexOf("<text ", copied);
        if (element < 0)
            break;
        const qsizetype start = svg.indexOf(opening, element);
        if (start < 0)
            break;
        const qsizetype contentStart = start + opening.size();
        const qsizetype contentEnd = svg.indexOf(closing, contentStart);
        if (contentEnd < 0)
            break;
        result += QByteArrayView(svg).sliced(copied, contentStart - copied);
        result += escapedText(QByteArrayView(svg).sliced(contentStart, contentEnd - contentStart));
        copied = contentEnd;
    }
    result += QByteArrayView(svg).sliced(copied);
    return result;
}

QByteArray svgFromWMF(const QByteArray& wmf)
{
    if (wmf.isEmpty())
        return {};
    const QMutexLocker locker(&converterLock);
    // The library reads the metafile in place for as long as it lives; zeros after the data keep a read a little
    // past a record's end inside it.
    QByteArray input = wmf;
    input.append(QByteArray(4096, '\0'));
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* api = nullptr;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    const std::unique_ptr<wmfAPI, decltype(&wmf_api_destroy)> owned(api, &wmf_api_destroy);
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), long(wmf.size())) != wmf_E_None)
        return {};
    wmfD_Rect bounds;
    if (wmf_scan(api, 0, &bounds) != wmf_E_None)
        return {};
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_display_size(api, &width, &height, 72, 72) != wmf_E_None || width == 0 || height == 0)
        return {};
    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->out = wmf_stream_create(api, nullptr);
    if (!device->out)
        return {};
    device->bbox = bounds;
    device->width = width;
    device->height = height;
    device->flags |= WMF_SVG_INLINE_IMAGES;
    const wmf_error_t played = wmf_play(api, 0, &bounds);
    char* buffer = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api, device->out, &buffer, &length);
    device->out = nullptr;
    // The buffer is the library's own and goes with it.
    if (played != wmf_E_None || !buffer || length == 0)
        return {};
    return withWellFormedTexts(QByteArray(buffer, qsizetype(length)));
}

const platform::MetafileConverterCalls calls {svgFromEMF, svgFromWMF};

} // namespace

extern "C" __attribute__((visibility("default"))) const platform::MetafileConverterCalls* plmMetafileConverterCalls()
{
    return &calls;
}
