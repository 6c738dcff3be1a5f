// How long refusing hostile files takes: the inputs that stopped or froze the program before they were
// bounded (a project index with one large entity used 10,000 times, a UTF-16 index with nine levels of
// nested entities, 20,000 nested elements, a property list element with 100,000 attributes, a zip bomb
// as the zipped index copy).
#include "framework/foundation/JXZipManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QStringConverter>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {

// Ten thousand characters named ten thousand times: a file of about 60 KB whose title would grow
// to 100 MB if each reference were replaced by its text.
QByteArray entityUsedOften()
{
    return "<!DOCTYPE r [<!ENTITY big \"" + QByteArray(10000, 'a') + "\">]><r><Title>"
        + QByteArray("&big;").repeated(10000) + "</Title></r>";
}

// Each level names the one below it ten times: a0 is 10 characters, a1 would be 100 and a9
// 10,000,000,000, while the file itself stays under two kilobytes.
QByteArray nestedEntitiesUtf16()
{
    QByteArray laughs = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE r [<!ENTITY a0 \"aaaaaaaaaa\">";
    for (int level = 1; level <= 9; ++level)
        laughs += "<!ENTITY a" + QByteArray::number(level) + " \""
            + QByteArray("&a" + QByteArray::number(level - 1) + ";").repeated(10) + "\">";
    laughs += "]><r>&a9;</r>";
    QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return toUtf16(QString::fromLatin1(laughs));
}

// Each opened n is closed again, so the text is well formed and what stands out is its depth,
// 20,001 elements counting r.
QByteArray deeplyNested()
{
    return "<r>" + QByteArray("<n>").repeated(20000) + QByteArray("</n>").repeated(20000) + "</r>";
}

// The names run from a0 to a99999 without a repeat. XML forbids two attributes of one name in an
// element, so a repeat would be a different reason to refuse the data.
QByteArray manyAttributes()
{
    QByteArray data = "<plist version=\"1.0\"><dict";
    for (int i = 0; i < 100000; ++i)
        data += " a" + QByteArray::number(i) + "=\"\"";
    return data + "/></plist>";
}

// The data is made once, before the loop, so only reading it is timed. A null document counts as
// refused; any other result marks the run as an error.
void RefuseHostileXML(benchmark::State& state, QByteArray (*make)())
{
    const QByteArray data = make();
    for (auto _ : state) {
        const platform::XMLDocument document = platform::XMLDocument::fromData(data);
        if (!document.isNull())
            state.SkipWithError("the hostile document was read");
    }
}
BENCHMARK_CAPTURE(RefuseHostileXML, EntityUsedOften, entityUsedOften)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefuseHostileXML, NestedEntitiesUtf16, nestedEntitiesUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefuseHostileXML, DeeplyNested, deeplyNested)->Unit(benchmark::kMillisecond);

void RefusePropertyListWithManyAttributes(benchmark::State& state)
{
    const QByteArray data = manyAttributes();
    for (auto _ : state) {
        if (platform::readPropertyList(data))
            state.SkipWithError("the hostile property list was read");
    }
}
BENCHMARK(RefusePropertyListWithManyAttributes)->Unit(benchmark::kMillisecond);

// One gigabyte declared for a small archive.
void RefuseZipBomb(benchmark::State& state)
{
    // Has to outlive the loop, as its destructor deletes the folder with the archive in it.
    QTemporaryDir folder;
    QByteArray bomb = JXZipManager::zipArchiveDataForFileData_entryName_modificationDate(
        QByteArray(1 << 20, 'x'), QStringLiteral("Book.plumx"), QDateTime::currentDateTime());
    // In a zip central directory header the uncompressed size is the four little-endian bytes at
    // offset 24, counted from the signature. The entry holds 1 MiB and declares 1 GiB here.
    qToLittleEndian<quint32>(1u << 30, bomb.data() + bomb.indexOf("PK\x01\x02") + 24);
    const QString path = folder.filePath(QStringLiteral("binder.autosave"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bomb);
    file.close();
    for (auto _ : state) {
        if (JXZipManager::sharedZipManager().dataForContentsOfFile_inZipFile_error(QString(), path, nullptr))
            state.SkipWithError("the zip bomb was unpacked");
    }
}
BENCHMARK(RefuseZipBomb)->Unit(benchmark::kMillisecond);

} // namespace
