// The media viewer: the time from showing a 300-page PDF until its first page is drawn (target: under
// 200 ms), and switching between a PDF, an image and a saved web page (target: under 100 ms each).
#include "BenchTemporaryDir.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMMediaPDFView.h"
#include "app/texteditor/PLMMediaStandInViews.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both benchmarks share this one folder. It is made at the first call and stays for the rest of
// the process, so the paths the functions below keep in their own statics all point into the same
// place.
const QTemporaryDir& benchFolder()
{
    static BenchTemporaryDir folder;
    return folder;
}

QString longPDF()
{
    // The initialiser runs once, at the first call; later calls only return the path. Both
    // benchmarks call this before their loops, so writing the 300 pages is never timed.
    static const QString path = [] {
        const QString file = benchFolder().filePath(QStringLiteral("Long.pdf"));
        // The painter is declared after the writer, so it is destroyed first and ends the painting
        // while the writer still exists. Both are gone before the path is stored, so a caller gets
        // a finished file.
        QPdfWriter writer(file);
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(11);
        painter.setFont(font);
        for (int page = 0; page < 300; ++page) {
            // The writer already begins on a page, so a break before page 0 would add an empty
            // first page and make 301.
            if (page > 0)
                writer.newPage();
            // At the writer's default 1200 dpi, a step of 280 units is 16.8 points, enough for the
            // 11-point font. The last baseline is at 600 + 44 * 280 = 12,920.
            for (int line = 0; line < 45; ++line)
                painter.drawText(QPointF(600, 600 + line * 280),
                    QStringLiteral("Page %1, line %2: the quiet harbour lay under grey morning light")
                        .arg(page + 1)
                        .arg(line + 1));
        }
        return file;
    }();
    return path;
}

QByteArray png(QSize size)
{
    const QByteArray bytes = testpictures::png(size, Qt::darkCyan);
    return bytes;
}

QString writeFile(const QString& name, const QByteArray& bytes)
{
    // The file is closed, and its buffer flushed, when it goes out of scope at the return.
    const QString path = benchFolder().filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QString picture()
{
    static const QString path = writeFile(QStringLiteral("Photo.png"), png(QSize(2000, 1500)));
    return path;
}

QString webArchive()
{
    // The page's relative links, s.css and p.png, resolve against the main resource's URL to the
    // URLs of the two subresources. Change a name in both places, or the page no longer matches
    // its archive.
    static const QString path = [] {
        QByteArray html = "<html><head><title>Saved</title><link rel=\"stylesheet\" href=\"s.css\"></head><body>";
        for (int i = 0; i < 200; ++i)
            html += "<p class=\"t\">A paragraph of the saved page with <b>some</b> formatting.</p>";
        html += "<img src=\"p.png\"></body></html>";
        auto resource = [](const QByteArray& data, const QString& mime, const QString& url) {
            return QVariantMap {{QStringLiteral("WebResourceData"), data},
                {QStringLiteral("WebResourceMIMEType"), mime},
                {QStringLiteral("WebResourceTextEncodingName"), QStringLiteral("UTF-8")},
                {QStringLiteral("WebResourceURL"), url}};
        };
        const QVariantMap archive {
            {QStringLiteral("WebMainResource"),
                resource(html, QStringLiteral("text/html"), QStringLiteral("http://x.test/a.html"))},
            {QStringLiteral("WebSubresources"),
                QVariantList {
                    resource(".t { color: #333; }", QStringLiteral("text/css"), QStringLiteral("http://x.test/s.css")),
                    resource(
                        png(QSize(400, 300)), QStringLiteral("image/png"), QStringLiteral("http://x.test/p.png"))}}};
        return writeFile(QStringLiteral("Page.webarchive"), platform::writeBinaryPropertyList(archive));
    }();
    return path;
}

void BM_FirstPageOfALongPDF(benchmark::State& state)
{
    const QString path = longPDF();
    PLMMediaController media;
    media.tabView()->resize(900, 700);
    for (auto _ : state) {
        media.showMediaFileAtPath_type_options(path, 22, {});
        benchmark::DoNotOptimize(dynamic_cast<PLMMediaPDFView*>(media.pdfView())->drawnPage().width());
        // Clearing is left out of the time, but it has to happen: each pass then starts from an
        // emptied viewer.
        state.PauseTiming();
        media.clearMedia();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPageOfALongPDF)->Unit(benchmark::kMillisecond);

void BM_SwitchBetweenPDFImageAndWebArchive(benchmark::State& state)
{
    // Paths and types are parallel lists read with the same index: 22 goes with the PDF, 21 with
    // the image, 24 with the web archive.
    const QStringList paths {longPDF(), picture(), webArchive()};
    const QList<qint64> types {22, 21, 24};
    PLMMediaController media;
    media.tabView()->resize(900, 700);
    int next = 0;
    for (auto _ : state) {
        // Clearing is timed here, unlike in the benchmark above, as part of the switch.
        media.clearMedia();
        media.showMediaFileAtPath_type_options(paths[next], types[next], {});
        next = (next + 1) % 3;
    }
}
// 60 passes show each of the three kinds 20 times, so the reported mean weighs them equally; keep
// the count a multiple of three.
BENCHMARK(BM_SwitchBetweenPDFImageAndWebArchive)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
