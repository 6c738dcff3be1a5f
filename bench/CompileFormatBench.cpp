// Writing and reading a compile format file of 12 section layouts (the Default format's eight and four
// more), as the compile window lists and saves formats. Target: under 2 ms each.
// Profile of the read (Release, 1.7 ms CPU): the section layouts 28 %, parsing the XML 25 %, the empty
// options a read starts from 7 %, the other sections the rest. The target holds in CPU time; on a loaded
// machine the wall time is what the scheduler leaves over, so measure it on a quiet one.
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "platform/foundation/FileWriting.h"

#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

QVariantMap twelveLayoutFormat()
{
    JXPackageRTFCodec::install();
    QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
    options.insert(PLMCompileFormatName, QStringLiteral("Manuscript"));
    options.insert(PLMCompileFormatIdentifier, QStringLiteral("MANUSCRIPT"));
    QVariantList layouts = options.value(PLMCompileFormatSectionLayouts).toList();
    for (int i = 0; i < 4; ++i) {
        QVariantMap layout = layouts.at(i).toMap();
        layout.insert(PLMSectionLayoutIdentifier, QStringLiteral("EXTRA-%1").arg(i));
        layout.insert(PLMSectionLayoutName, QStringLiteral("Extra %1").arg(i));
        layouts.append(layout);
    }
    options.insert(PLMCompileFormatSectionLayouts, layouts);
    return options;
}

void BM_WriteTwelveLayoutFormat(benchmark::State& state)
{
    PLMCompileFormatDataManager manager;
    manager.setFormatCompileOptions(twelveLayoutFormat());
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.xmlData());
}
BENCHMARK(BM_WriteTwelveLayoutFormat)->Unit(benchmark::kMillisecond);

void BM_ReadTwelveLayoutFormat(benchmark::State& state)
{
    PLMCompileFormatDataManager writer;
    writer.setFormatCompileOptions(twelveLayoutFormat());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Manuscript.plmformat"));
    if (!platform::writeDataToFileAtomically(writer.xmlData(), path)) {
        state.SkipWithError("cannot write the format file");
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    for (auto _ : state) {
        PLMCompileFormatDataManager manager;
        benchmark::DoNotOptimize(manager.readFromURL(url));
    }
}
BENCHMARK(BM_ReadTwelveLayoutFormat)->Unit(benchmark::kMillisecond);

} // namespace
