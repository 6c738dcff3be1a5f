// Saving one edited item of a large project headless: packages of 500 and 5,000 binder items with 200
// words in each text (5,000 items hold 1,000,000 words). Each iteration types a word into one scene and
// saves; the time should not grow with the number of items. Reports the time of one save.
#include "app/binder/PLMBinderController.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

const QTemporaryDir& saveBenchHome()
{
    static QTemporaryDir home;
    return home;
}

const bool saveBenchHomeRedirected = [] {
    qputenv("XDG_DATA_HOME", QFile::encodeName(saveBenchHome().filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(saveBenchHome().filePath(QStringLiteral("config"))));
    return true;
}();

constexpr int scenesPerChapter = 99;
constexpr int wordsPerScene = 200;

// Writes a project of chapters * 100 items once and answers its package path.
QString projectWithChapters(int chapterCount)
{
    static QHash<int, QString> made;
    if (made.contains(chapterCount))
        return made.value(chapterCount);
    const QString package = saveBenchHome().filePath(QStringLiteral("Project%1.plum").arg(chapterCount));
    QDir().mkpath(QDir(package).filePath(QStringLiteral("Files/Data")));
    QDir().mkpath(QDir(package).filePath(QStringLiteral("Settings")));
    platform::writeDataToFileAtomically("23", QDir(package).filePath(QStringLiteral("Files/version.txt")));

    const QStringList vocabulary = QStringLiteral(
        "the night was dark and stormy rain fell in torrents except at occasional intervals when it was checked "
        "by a violent gust of wind which swept up streets for scene lay London rattling along housetops fiercely "
        "agitating scanty flame lamps that struggled against darkness")
                                       .split(u' ');
    std::mt19937 random(7);
    const auto root = [](qint64 type, const QString& title) {
        auto item = PLMBinderDocument::init();
        item->setType(type);
        item->setTitle(title);
        return item;
    };
    PLMProjectIndexContents contents;
    const auto draft = root(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"));
    contents.binderContents = {draft, root(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research")),
        root(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"))};
    for (int c = 0; c < chapterCount; ++c) {
        auto chapter = PLMBinderDocument::init();
        chapter->setTitle(QStringLiteral("Chapter %1").arg(c + 1));
        draft->addChild(chapter);
        for (int s = 0; s < scenesPerChapter; ++s) {
            auto scene = PLMBinderDocument::initLeaf();
            scene->setType(PLMBinderDocument::TextType);
            scene->setTitle(QStringLiteral("Scene %1.%2").arg(c + 1).arg(s + 1));
            chapter->addChild(scene);
            QString text;
            for (int w = 0; w < wordsPerScene; ++w) {
                text += vocabulary.at(random() % vocabulary.size());
                text += (w % 15 == 14) ? QStringLiteral(".\n") : QStringLiteral(" ");
            }
            const QString folder = QDir(package).filePath(QStringLiteral("Files/Data/") + scene->uniqueID());
            QDir().mkdir(folder);
            QString styles;
            platform::writeDataToFileAtomically(
                PLMItemTextFiles::dataFromAttributedString(platform::AttributedString(text), package, false, &styles),
                QDir(folder).filePath(QStringLiteral("content.rtf")));
            platform::writeDataToFileAtomically(
                QStringLiteral("Scene %1 of chapter %2.").arg(s + 1).arg(c + 1).toUtf8(),
                QDir(folder).filePath(QStringLiteral("synopsis.txt")));
        }
    }
    PLMProjectIndexContentsIO::saveProjectIndex(contents, package);
    made.insert(chapterCount, package);
    return package;
}

void BM_SaveOneEditedItem(benchmark::State& state)
{
    Q_UNUSED(saveBenchHomeRedirected);
    const int chapterCount = int(state.range(0));
    const QString package = projectWithChapters(chapterCount);
    auto document = std::make_shared<PLMMainDocument>();
    if (!document->readFromURL(QUrl::fromLocalFile(package), PLMProjectDocumentType, nullptr)) {
        state.SkipWithError("the project did not open");
        return;
    }
    // The search strings are not what is measured here.
    document->setRebuildSearchIndexes(false);
    document->makeWindowControllers();
    const PLMBinderDocumentPointer chapter
        = document->binderController()->draftFolder()->binderChildren().value(chapterCount / 2);
    const PLMBinderDocumentPointer scene = chapter ? chapter->binderChildren().value(scenesPerChapter / 2) : nullptr;
    const std::shared_ptr<JXTextStorage> text = document->mainTextStorageForBinderDocument(scene);
    if (!text) {
        state.SkipWithError("no scene to edit");
        return;
    }
    // The first save after opening keeps the opened index as its backup; the ones measured are later saves.
    document->setHasChanges(true);
    document->saveDocument(nullptr);

    for (auto _ : state) {
        text->replaceCharacters(platform::Range(text->length(), 0), QStringLiteral(" word"));
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
        if (!document->saveDocument(nullptr)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.counters["items"] = chapterCount * (scenesPerChapter + 1);
    state.counters["words"] = chapterCount * scenesPerChapter * wordsPerScene;
}
BENCHMARK(BM_SaveOneEditedItem)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
