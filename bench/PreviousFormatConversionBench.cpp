// Converting a previous-format package in place: 200 items of 250 words and 2,000 items of 250 words
// (500,000 words), each text linked to the next through its side file, with a synopsis and notes. The
// package is copied afresh before each run (not timed); the time is the whole conversion, its private copy
// and the swap included.
#include "app/legacy/PLMOldFileFormatConverter.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Seed and position alone pick each word, so a text is the same in every run. The step of 7 shares
// no factor with the 13 words, so all of them come up before one repeats: seed 4 takes indexes 4,
// 11, 5, giving "harbour never while".
QString words(int count, int seed)
{
    static const QStringList vocabulary {QStringLiteral("the"), QStringLiteral("storm"), QStringLiteral("rolled"),
        QStringLiteral("over"), QStringLiteral("harbour"), QStringLiteral("while"), QStringLiteral("she"),
        QStringLiteral("waited"), QStringLiteral("for"), QStringLiteral("letters"), QStringLiteral("that"),
        QStringLiteral("never"), QStringLiteral("came")};
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(vocabulary[(i * 7 + seed) % vocabulary.size()]);
    return out.join(u' ') + u'.';
}

QByteArray rtf(const QString& text)
{
    // The text goes in unescaped, which holds only while it is plain ASCII without backslashes or
    // braces; other characters would also clash with the declared code page 1252, as the bytes are
    // UTF-8.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 " + text.toUtf8() + "}";
}

// A previous-format package of `items` texts in ten folders of the draft.
QString writePackage(const QString& folder, int items, int wordsPerItem)
{
    const QString package = QDir(folder).filePath(QStringLiteral("Bench.plum"));
    const QDir docs(QDir(package).filePath(QStringLiteral("Files/Docs")));
    QDir().mkpath(docs.path());
    QString binder;
    // Numbers 0, 1 and 2 belong to the draft, research and trash folders in the index below.
    int number = 3;
    const int folders = 10;
    for (int f = 0; f < folders; ++f) {
        QString children;
        // A folder takes its number ahead of its texts, from the same sequence: with 200 items the
        // first folder is 3, its texts 4 to 23, and the second folder 24.
        const int folderNumber = number++;
        // Whole division: items should be a multiple of ten, since 205 would still write 200
        // texts.
        for (int i = 0; i < items / folders; ++i) {
            const int n = number++;
            children
                += QStringLiteral("<BinderItem ID=\"%1\" Type=\"Text\"><Title>Scene %1</Title></BinderItem>").arg(n);
            platform::writeDataToFileAtomically(
                rtf(words(wordsPerItem, n)), docs.filePath(QStringLiteral("%1.rtf").arg(n)));
            platform::writeDataToFileAtomically(
                rtf(QStringLiteral("Notes %1").arg(n)), docs.filePath(QStringLiteral("%1_notes.rtf").arg(n)));
            platform::writeDataToFileAtomically(
                QStringLiteral("Synopsis %1").arg(n).toUtf8(), docs.filePath(QStringLiteral("%1_synopsis.txt").arg(n)));
            platform::writeDataToFileAtomically(
                QStringLiteral("<Links><PlumenerLinks><TextLinks><LinkID Range=\"{0, 3}\">%1</LinkID></TextLinks>"
                               "</PlumenerLinks></Links>")
                    .arg(n + 1)
                    .toUtf8(),
                docs.filePath(QStringLiteral("%1.links").arg(n)));
        }
        // The number must be filled in before the children: each arg call replaces the lowest
        // marker left, here both places of %1, then %2.
        binder += QStringLiteral("<BinderItem ID=\"%1\" Type=\"Folder\"><Title>Part %1</Title><Children>%2</Children>"
                                 "</BinderItem>")
                      .arg(folderNumber)
                      .arg(children);
    }
    const QString index = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PlumenerProject Version=\"1.0\">"
                                         "<Binder><BinderItem ID=\"0\" Type=\"DraftFolder\"><Title>Draft</Title>"
                                         "<Children>%1</Children></BinderItem><BinderItem ID=\"1\" "
                                         "Type=\"ResearchFolder\"><Title>Research</Title></BinderItem><BinderItem "
                                         "ID=\"2\" Type=\"TrashFolder\"><Title>Trash</Title></BinderItem></Binder>"
                                         "</PlumenerProject>\n")
                              .arg(binder);
    platform::writeDataToFileAtomically(index.toUtf8(), QDir(package).filePath(QStringLiteral("Bench.plumx")));
    // The same number is handed to the converter below as the old version; change both together.
    platform::writeDataToFileAtomically("16", QDir(package).filePath(QStringLiteral("Files/version.txt")));
    return package;
}

void BM_ConvertPreviousFormatPackage(benchmark::State& state)
{
    const int items = int(state.range(0));
    QTemporaryDir made;
    const QString original = writePackage(made.path(), items, 250);
    QTemporaryDir work;
    const QString package = QDir(work.path()).filePath(QStringLiteral("Bench.plum"));
    PLMOldFileFormatConverter converter;
    for (auto _ : state) {
        state.PauseTiming();
        // The last run left a converted package here, and cp would put the new copy inside an
        // existing folder instead of replacing it.
        QDir(package).removeRecursively();
        // execute returns only once cp has ended, so no copying runs on into the timed part.
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), original, package});
        state.ResumeTiming();
        if (!converter.convert2xProjectTo3xFormatAtPath_oldVersion_error(package, 16, nullptr))
            state.SkipWithError("the conversion failed");
    }
    state.counters["items"] = items;
    // Counts the main texts only, not the words of notes and synopses.
    state.counters["words"] = double(items) * 250;
}
// Wall time also counts waiting for the disk, which processor time would miss. The fixed two
// iterations limit how often the large package is copied.
BENCHMARK(BM_ConvertPreviousFormatPackage)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
