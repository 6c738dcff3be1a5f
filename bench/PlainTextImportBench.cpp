// A plain-text file of 5 MB in a writer's legacy code page (windows-1251 Russian, Shift JIS Japanese) imported
// into an empty project's Research folder, as File > Import brings it in. The detectors weigh the file's first
// pages only, so finding the encoding costs no more than for a page (target: no slower than 124b2575, whose
// import had only ICU's detector, at most 1.1x of it, both Release on the same two cores, run alternately).
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/FileWriting.h"

#include <QStringEncoder>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype fileSize = 5 << 20;

const QStringList russian {
    QStringLiteral("\u0421\u043c\u043e\u0442\u0440\u0438\u0442\u0435\u043b\u044c \u043c\u0430\u044f\u043a\u0430 "
                   "\u0437\u0430\u0436\u0451\u0433 \u043b\u0430\u043c\u043f\u0443 \u0432 "
                   "\u0441\u0443\u043c\u0435\u0440\u043a\u0430\u0445."),
    QStringLiteral("\u041c\u043e\u0440\u0435 \u043f\u043e\u0434 \u043d\u0438\u043c \u0441\u0442\u0430\u043b\u043e "
                   "\u0442\u0451\u043c\u043d\u044b\u043c \u0438 \u0442\u0438\u0445\u0438\u043c."),
    QStringLiteral("\u041e\u043d \u0434\u0443\u043c\u0430\u043b \u043e \u0434\u043e\u043c\u0435 \u0438 \u043e "
                   "\u0441\u0442\u0430\u0440\u044b\u0445 \u043f\u0438\u0441\u044c\u043c\u0430\u0445."),
    QStringLiteral("\u0417\u0438\u043c\u0430 \u0432 \u044d\u0442\u043e\u043c \u0433\u043e\u0434\u0443 "
                   "\u043f\u0440\u0438\u0434\u0451\u0442 \u0440\u0430\u043d\u043e, \u0441\u043a\u0430\u0437\u0430\u043b "
                   "\u043e\u043d \u0441\u0435\u0431\u0435."),
    QStringLiteral("\u041d\u0430 \u0431\u0435\u0440\u0435\u0433\u0443 \u0433\u043e\u0440\u0435\u043b\u0438 "
                   "\u043e\u0433\u043d\u0438 \u0434\u0435\u0440\u0435\u0432\u043d\u0438, \u0438 "
                   "\u0432\u0435\u0442\u0435\u0440 \u043d\u0451\u0441 \u0437\u0430\u043f\u0430\u0445 "
                   "\u0434\u044b\u043c\u0430."),
};

const QStringList japanese {
    QStringLiteral("\u6628\u65e5\u306e\u5915\u65b9\u3001\u5f7c\u5973\u306f\u99c5\u306e\u30db\u30fc\u30e0\u3067"
                   "\u9577\u3044\u9593\u96fb\u8eca\u3092\u5f85\u3063\u3066\u3044\u307e\u3057\u305f\u3002"),
    QStringLiteral("\u96e8\u304c\u964d\u308a\u59cb\u3081\u3001\u8857\u306e\u706f\u308a\u304c\u3072\u3068\u3064"
                   "\u305a\u3064\u6d88\u3048\u3066\u3044\u304d\u307e\u3057\u305f\u3002"),
    QStringLiteral("\u706f\u53f0\u5b88\u306f\u5915\u66ae\u308c\u306b\u30e9\u30f3\u30d7\u3092\u3068\u3082\u3057"
                   "\u3001\u6d77\u306f\u9759\u304b\u306b\u6697\u304f\u306a\u3063\u3066\u3044\u3063\u305f\u3002"),
    QStringLiteral("\u53e4\u3044\u624b\u7d19\u3092\u8aad\u307f\u8fd4\u3057\u306a\u304c\u3089\u3001\u5f7c\u306f"
                   "\u6545\u90f7\u306e\u3053\u3068\u3092\u601d\u3044\u51fa\u3057\u305f\u3002"),
    QStringLiteral("\u4eca\u5e74\u306e\u51ac\u306f\u65e9\u304f\u6765\u308b\u3060\u308d\u3046\u3068\u3001\u5f7c"
                   "\u306f\u72ec\u308a\u8a00\u3092\u8a00\u3063\u305f\u3002"),
};

struct LegacyText {
    const char* encoding;
    const QStringList* sentences;
    QString file;
};

// The file, written once: the sentences in a changing order, a paragraph every five, up to 5 MB.
const QString& legacyTextFile(LegacyText& text)
{
    if (!text.file.isEmpty())
        return text.file;
    QStringEncoder encoder(text.encoding);
    QByteArray bytes;
    for (int index = 0; bytes.size() < fileSize; ++index) {
        bytes += encoder.encode(text.sentences->at((index * 3 + index / 5) % text.sentences->size()));
        bytes += index % 5 == 4 ? "\n\n" : " ";
    }
    text.file = benchprojects::home().filePath(QStringLiteral("PlainText-%1.txt").arg(text.encoding));
    platform::writeDataToFileAtomically(bytes, text.file);
    return text.file;
}

void BM_ImportLegacyPlainText(benchmark::State& state)
{
    PLMImportPanelsController::install();
    static LegacyText texts[] = {{"windows-1251", &russian, {}}, {"Shift_JIS", &japanese, {}}};
    LegacyText& text = texts[state.range(0)];
    // Kept to the end of the process: a project closed after the application has gone would reach for its fonts.
    static const auto* project = new std::shared_ptr<PLMMainDocument>(
        benchkept::openDocument(benchprojects::writeProject({QStringLiteral("PlainTextImport"), 0, 0, 0, false}).path));
    PLMMainDocument& document = **project;
    PLMBinderController& binder = *PLMBinderController::of(document.binderController());
    const QString& file = legacyTextFile(text);
    state.SetLabel(text.encoding);
    for (auto _ : state) {
        const std::optional<PLMBinderDocumentList> made
            = document.importFiles_intoParent_atIndex({file}, binder.researchFolder(), -1);
        state.PauseTiming();
        const std::shared_ptr<JXTextStorage> storage
            = made && made->size() == 1 ? document.mainTextStorageForBinderDocument(made->first()) : nullptr;
        if (!storage || !storage->string().startsWith(text.sentences->first()))
            state.SkipWithError("The text did not come in in its encoding.");
        if (made) {
            binder.removeBinderDocuments(*made);
            for (const PLMBinderDocumentPointer& item : *made)
                binder.pasteboardDocument()->removeDocumentContainerOfBinderDocument(item);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportLegacyPlainText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
