// The import of an RTF of 100 pages holding 20 Windows metafile pictures (10 WMF, 10 EMF, each a drawing with a
// text, as a word processor writes an equation), against the same pictures drawn in this process (target: the
// import within 1.2 times that).
//   - drawers: the import as the program runs it, the pictures drawn by a few drawer processes together;
//   - in-process: the same converters' drawings made in this process (the converters linked into this benchmark)
//     plus the import of the same RTF with those drawings in place of the metafiles, so that the import has
//     nothing left to draw;
//   - drawer-per-picture: as the drawers case, each picture drawn alone by a drawer started for it, one after
//     another, plus the import of the drawn RTF.
// Each case is timed whole (manual time), the same document each time.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "platform/appkit/Metafile.h"
#include "platform/appkit/MetafileConverter.h"
#include "platform/appkit/MetafileDrawing.h"
#include "platform/foundation/FileWriting.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAttachment.h"

#include <QElapsedTimer>
#include <QtEndian>

#include <benchmark/benchmark.h>

extern "C" const platform::MetafileConverterCalls* plmMetafileConverterCalls();

namespace {

void appendWord(QByteArray& data, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    data.append(bytes, 2);
}

void appendLong(QByteArray& data, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    data.append(bytes, 4);
}

// A WMF as RTF carries it (no placeable header): a frame of lines, a filled box and a line of text.
QByteArray windowsMetafile(int number)
{
    QByteArray records;
    const auto record = [&records](quint16 function, const QList<quint16>& parameters) {
        appendLong(records, quint32(3 + parameters.size()));
        appendWord(records, function);
        for (quint16 parameter : parameters)
            appendWord(records, parameter);
    };
    record(0x0103, {8}); // SetMapMode: anisotropic
    record(0x020B, {0, 0}); // SetWindowOrg
    record(0x020C, {1000, 3000}); // SetWindowExt
    record(0x02FC, {0, quint16(0x20 * (number % 7)), 0x80, 0}); // CreateBrushIndirect: solid
    record(0x012D, {0}); // SelectObject
    record(0x041B, {900, 2900, 100, 100}); // Rectangle
    QList<quint16> polyline {40};
    for (int point = 0; point < 40; ++point)
        polyline << quint16(100 + point * 70) << quint16(500 + ((point * 37 + number * 11) % 400));
    record(0x0325, polyline); // Polyline
    const QByteArray text = QStringLiteral("x%1 = (a + b) / 2").arg(number).toLatin1();
    QByteArray padded = text;
    if (padded.size() % 2)
        padded.append('\0');
    QList<quint16> words {quint16(text.size())};
    for (qsizetype at = 0; at < padded.size(); at += 2)
        words << quint16(uchar(padded.at(at)) | uchar(padded.at(at + 1)) << 8);
    words << 400 << 300;
    record(0x0521, words); // TextOut
    record(0x0000, {}); // end of file
    QByteArray data;
    appendWord(data, 1);
    appendWord(data, 9);
    appendWord(data, 0x0300);
    appendLong(data, quint32((18 + records.size()) / 2));
    appendWord(data, 1);
    appendLong(data, 100); // the longest record, in words
    appendWord(data, 0);
    return data + records;
}

// An EMF of 600 by 200 pixels: a filled box and a polyline of 40 points.
QByteArray enhancedMetafile(int number)
{
    QByteArray records;
    appendLong(records, 39); // EMR_CREATEBRUSHINDIRECT
    appendLong(records, 24);
    appendLong(records, 1);
    appendLong(records, 0);
    appendLong(records, quint32(0x20 * (number % 7)) << 8 | 0x80);
    appendLong(records, 0);
    appendLong(records, 37); // EMR_SELECTOBJECT
    appendLong(records, 12);
    appendLong(records, 1);
    appendLong(records, 43); // EMR_RECTANGLE
    appendLong(records, 24);
    for (quint32 side : {10u, 10u, 590u, 190u})
        appendLong(records, side);
    appendLong(records, 4); // EMR_POLYLINE
    appendLong(records, 28 + 40 * 8);
    for (quint32 side : {0u, 0u, 600u, 200u})
        appendLong(records, side);
    appendLong(records, 40);
    for (int point = 0; point < 40; ++point) {
        appendLong(records, quint32(10 + point * 14));
        appendLong(records, quint32(20 + (point * 37 + number * 11) % 160));
    }
    appendLong(records, 14); // EMR_EOF
    appendLong(records, 20);
    appendLong(records, 0);
    appendLong(records, 16);
    appendLong(records, 20);
    QByteArray header;
    appendLong(header, 1); // EMR_HEADER
    appendLong(header, 88);
    for (quint32 side : {0u, 0u, 599u, 199u})
        appendLong(header, side);
    for (quint32 side : {0u, 0u, 600u * 2540 / 96, 200u * 2540 / 96})
        appendLong(header, side);
    header.append(" EMF", 4);
    appendLong(header, 0x10000);
    appendLong(header, quint32(88 + records.size()));
    appendLong(header, 6);
    appendWord(header, 2);
    appendWord(header, 0);
    appendLong(header, 0);
    appendLong(header, 0);
    appendLong(header, 0);
    appendLong(header, 1024);
    appendLong(header, 768);
    appendLong(header, 271);
    appendLong(header, 203);
    return header + records;
}

constexpr int pictureCount = 20;
// Shown at 3 by 1 inches.
const QSizeF shownSize(216, 72);

QList<platform::Metafile::Picture> pictures()
{
    QList<platform::Metafile::Picture> made;
    for (int number = 0; number < pictureCount; ++number)
        made.append({number % 2 ? enhancedMetafile(number) : windowsMetafile(number), shownSize});
    return made;
}

// 100 pages of about 330 words, a picture after every fifth page: each picture group as the function writes it.
QByteArray documentRTF(const std::function<QString(int number)>& pictureGroup)
{
    const QStringList vocabulary
        = QStringLiteral("the harbour lay quiet while ferries crossed under grey skies and gulls circled masts")
              .split(u' ');
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0\\fs24 ");
    int picture = 0;
    for (int page = 0; page < 100; ++page) {
        for (int paragraph = 0; paragraph < 6; ++paragraph) {
            rtf += QStringLiteral("\\pard ");
            for (int word = 0; word < 55; ++word)
                rtf += vocabulary.at((page * 13 + paragraph * 7 + word * 3) % vocabulary.size()) + u' ';
            rtf += QStringLiteral("\\par\n");
        }
        if (page % 5 == 4 && picture < pictureCount)
            rtf += QStringLiteral("\\pard ") + pictureGroup(picture++) + QStringLiteral("\\par\n");
    }
    rtf += u'}';
    return rtf.toLatin1();
}

QString pictureGroup(const QString& kind, const QByteArray& data)
{
    return QStringLiteral("{\\pict%1\\picwgoal%2\\pichgoal%3 %4}")
        .arg(kind)
        .arg(int(shownSize.width() * 20))
        .arg(int(shownSize.height() * 20))
        .arg(QString::fromLatin1(data.toHex()));
}

QString writtenFile(const QString& name, const QByteArray& data)
{
    const QString path = benchprojects::home().filePath(name);
    platform::writeDataToFileAtomically(data, path);
    return path;
}

// The metafile document, and the same with its pictures drawn in this process as PNG.
const QString& metafileDocument()
{
    static const QString path = writtenFile(QStringLiteral("Metafiles.rtf"), documentRTF([](int number) {
        const QList<platform::Metafile::Picture> made = pictures();
        return pictureGroup(
            number % 2 ? QStringLiteral("\\emfblip") : QStringLiteral("\\wmetafile8"), made.at(number).data);
    }));
    return path;
}

platform::metafiledrawing::Answer drawnInProcess(const platform::Metafile::Picture& picture)
{
    return platform::metafiledrawing::answerFor(
        {picture.data, picture.fixedSize, picture.scale, picture.pixelsPerPoint, false}, *plmMetafileConverterCalls());
}

const QString& drawnDocument()
{
    static const QString path = [] {
        QList<QByteArray> drawings;
        for (const platform::Metafile::Picture& picture : pictures())
            drawings.append(drawnInProcess(picture).drawing);
        return writtenFile(QStringLiteral("Drawn.rtf"), documentRTF([&drawings](int number) {
            return pictureGroup(QStringLiteral("\\pngblip"), drawings.at(number));
        }));
    }();
    return path;
}

PLMMainDocument& project()
{
    // Kept to the end of the process: a project closed after the application has gone would reach for its fonts.
    static const auto* opened = new std::shared_ptr<PLMMainDocument>([] {
        PLMImportPanelsController::install();
        return benchkept::openDocument(
            benchprojects::writeProject({QStringLiteral("MetafileImport"), 0, 0, 0, false}).path);
    }());
    return **opened;
}

// The items an import of the file into the draft made.
std::optional<PLMBinderDocumentList> importedItems(const QString& path)
{
    PLMMainDocument& document = project();
    PLMBinderController& binder = *PLMBinderController::of(document.binderController());
    return document.importFiles_intoParent_atIndex({path}, binder.draftFolder(), -1);
}

// Whether the import made one text with every picture drawn; its items are taken out again.
bool madeTheText(benchmark::State& state, const std::optional<PLMBinderDocumentList>& made)
{
    if (!made || made->size() != 1) {
        state.SkipWithError("The import did not make the item.");
        return false;
    }
    PLMMainDocument& document = project();
    PLMBinderController& binder = *PLMBinderController::of(document.binderController());
    const std::shared_ptr<JXTextStorage> storage = document.mainTextStorageForBinderDocument(made->first());
    int drawn = 0;
    if (storage) {
        const platform::AttributedString text(*storage);
        text.enumerateAttribute(platform::AttachmentAttributeName, platform::Range(0, text.length()), {},
            [&drawn](const QVariant& value, platform::Range, bool&) {
                const auto attachment = platform::identityObject<platform::TextAttachment>(value);
                drawn += attachment && !attachment->image().isNull() ? 1 : 0;
            });
    }
    binder.removeBinderDocuments(*made);
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(*made))
        binder.pasteboardDocument()->removeDocumentContainerOfBinderDocument(item);
    if (drawn != pictureCount) {
        state.SkipWithError("Not every picture was drawn.");
        return false;
    }
    return true;
}

void BM_MetafilePicturesImport(benchmark::State& state)
{
    if (!platform::Metafile::canDraw()) {
        state.SkipWithError("The metafile drawer is not built.");
        return;
    }
    const int way = int(state.range(0));
    state.SetLabel(way == 0 ? "drawers" : way == 1 ? "in-process" : "drawer-per-picture");
    const QString& source = way == 0 ? metafileDocument() : drawnDocument();
    const QList<platform::Metafile::Picture> toDraw = pictures();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const platform::Metafile::Picture& picture : toDraw) {
            if (way == 1)
                benchmark::DoNotOptimize(drawnInProcess(picture));
            else if (way == 2)
                benchmark::DoNotOptimize(platform::Metafile::drawnAsPNG(picture.data, picture.fixedSize));
        }
        const std::optional<PLMBinderDocumentList> made = importedItems(source);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!madeTheText(state, made))
            return;
    }
}
BENCHMARK(BM_MetafilePicturesImport)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();

} // namespace
