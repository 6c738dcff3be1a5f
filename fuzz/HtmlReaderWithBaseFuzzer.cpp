// Mutated HTML read with a local base address, as an imported page is: picture addresses are resolved and
// looked for in the page's own folder (a scratch folder with a picture, a link leading out of it and a
// folder beside it), so that the picture path is reached. No input may crash, hang or set off a sanitizer.
#include "FuzzSupport.h"

#include "platform/text/io/HtmlReader.h"

#include <QUrl>

namespace {

// The page's folder: "pics/dot.png" a picture, "pics/out.png" a link to a picture outside the folder.
QUrl pageURL()
{
    static const QUrl url = [] {
        const QString root = fuzzsupport::scratchFolder();
        // The smallest PNG: one transparent pixel.
        static const unsigned char png[]
            = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
                0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
                0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
                0x0d, 0x0a, 0x2d, 0xb4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        const QString inside = fuzzsupport::writtenToScratchFile(png, sizeof png, QStringLiteral("page/pics/dot.png"));
        const QString outside = fuzzsupport::writtenToScratchFile(png, sizeof png, QStringLiteral("beside/out.png"));
        QFile::link(outside, root + QStringLiteral("/page/pics/out.png"));
        (void)inside;
        return QUrl::fromLocalFile(root + QStringLiteral("/page/index.html"));
    }();
    return url;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<platform::AttributedString> text = platform::HtmlReader::read(html, pageURL()))
        (void)text->length();
    return 0;
}
