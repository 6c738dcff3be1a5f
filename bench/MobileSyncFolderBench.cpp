// The mobile folder before a sync: the check of "Mobile/Data" against its checksums file and the pass over
// the item folders for stray files and second copies, at 200 and 2,000 items (about 5 KB of RTF each, so
// 10 MB at 2,000). The folder holds no copies, so every run sees the same folder; target under 1 s at 2,000.
#include "app/syncsheets/PLMMobileSyncingController.h"
#include "framework/foundation/JXDictionaryAdditions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXStringUtilities.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Writes the whole package to disk in its constructor and keeps in info what the engine has to be
// told about it. The QTemporaryDir deletes the tree when the object is destroyed, so it must
// outlive each engine that is pointed at package.
struct MobileFolder {
    QTemporaryDir folder;
    QString package;
    QVariantMap info;

    explicit MobileFolder(qsizetype items)
    {
        package = QDir(folder.path()).filePath(QStringLiteral("Novel.plum"));
        const QDir data(QDir(package).filePath(QStringLiteral("Mobile/Data")));
        data.mkpath(QStringLiteral("."));
        PLMBinderDocumentList roots;
        for (qint64 type : {0, 1, 2}) {
            PLMBinderDocumentPointer root = PLMBinderDocument::init();
            root->setType(type);
            roots.append(root);
        }
        QByteArray paragraph = "{\\rtf1\\ansi\\deff0 ";
        // The 18 bytes of header and 73 sentences of 71 bytes come to 5,201, the first size that
        // is not below 5,200; the closing brace makes it 5,202.
        while (paragraph.size() < 5200)
            paragraph += "The quick brown fox jumps over the lazy dog, and then it runs on. \\par ";
        paragraph += '}';
        QVariantMap checksums;
        for (qsizetype i = 0; i < items; ++i) {
            PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
            item->setTitle(QStringLiteral("Scene %1").arg(i));
            roots.first()->addChild(item);
            data.mkdir(item->uniqueID());
            const QString relative = item->uniqueID() + QStringLiteral("/content.rtf");
            QFile file(data.filePath(relative));
            // The item's number, put after the closing brace, gives each file its own bytes and so
            // its own SHA-1.
            if (file.open(QIODevice::WriteOnly))
                file.write(paragraph + QByteArray::number(i));
            // Closed before hashing: bytes still in QFile's buffer would be missed when the file
            // is read again by its path.
            file.close();
            // Folder and file get an entry each, so 200 items make a list of 400.
            checksums.insert(item->uniqueID(), QString());
            checksums.insert(relative, JXFileManagerAdditions::SHA1ValueForFileAtPath(file.fileName()));
        }
        // The same UUID names the list on disk and goes into info; the two must agree.
        const QString checksumsUUID = JXStringUtilities::uniqueString();
        QFile list(data.filePath(checksumsUUID + QStringLiteral(".checksums")));
        if (list.open(QIODevice::WriteOnly))
            list.write(JXDictionaryAdditions::stringDividedByEqualSignsAndNewlines(checksums).toUtf8());
        info = {{PLMMobileBinderKey, QVariant::fromValue(roots)}, {PLMMobileChecksumsUUIDKey, checksumsUUID}};
    }
};

void BM_ChecksumsAndConflictsPass(benchmark::State& state)
{
    const MobileFolder folder(state.range(0));
    for (auto _ : state) {
        // A new engine for each run, so that nothing one run has worked out can shorten the next.
        PLMMobileSyncingController engine;
        engine.setProjectPath(folder.package);
        engine.setMobileProjectInfo(folder.info);
        // SkipWithError does not leave the loop body: the conflicts pass below still runs once
        // before the loop ends.
        if (!engine.mobileContentMatchesChecksums())
            state.SkipWithError("the mobile data does not match its checksums");
        benchmark::DoNotOptimize(engine.resolveMobileConflictsIfNecessary());
    }
}
BENCHMARK(BM_ChecksumsAndConflictsPass)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
