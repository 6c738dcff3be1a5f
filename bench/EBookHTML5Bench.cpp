// The compiled text of a 200,000-word draft (40 chapters of 50 scenes of 100 words, chapters on new pages) made
// the content folder of an ePub 3: 40 chapter files, the notes-free contents document and the stylesheet, each
// file through the e-books' MultiMarkdown converter. Target: the program's own work (the whole run less the
// wall time spent waiting for the converter) under 1 s. Also a 20,000-word draft (40 chapters of 5 scenes), and
// the tagging and MultiMarkdown conversion of the whole text on its own.
#include "BenchProjects.h"
#include "app/binder/PLMBinderController.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMEBookGenerator.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMMainDocument.h"
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "platform/foundation/Error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct EBookProject {
    std::shared_ptr<PLMMainDocument> document;
    PLMCompileDraftHelper* engine = nullptr;
    platform::MutableAttributedString compiled;
};

// Chapters begin on a new page (so each is one content file), scenes are joined by a separator.
void useLayouts(PLMMainDocument& document, PLMCompileDraftHelper& engine)
{
    document.setSectionTypes({QVariantMap {{QStringLiteral("Name"), QStringLiteral("Chapter")},
                                  {QStringLiteral("Identifier"), QStringLiteral("CHAPTER")}},
        QVariantMap {{QStringLiteral("Name"), QStringLiteral("Scene")},
            {QStringLiteral("Identifier"), QStringLiteral("SCENE")}}});
    for (const PLMBinderDocumentPointer& chapter : document.binderController()->draftFolder()->binderChildren()) {
        chapter->setSectionType(QStringLiteral("CHAPTER"));
        for (const PLMBinderDocumentPointer& scene : chapter->binderChildren())
            scene->setSectionType(QStringLiteral("SCENE"));
    }
    QVariantMap chapter = PLMCompileDraftHelper::blankSectionLayout();
    chapter.insert(PLMSectionLayoutIdentifier, QStringLiteral("CH"));
    chapter.insert(PLMIncludeTitles, true);
    chapter.insert(PLMSeparatorUseDefaultSettings, false);
    chapter.insert(PLMSeparatorBeforeSectionType, qint64(3));
    chapter.insert(PLMSeparatorBetweenSectionsType, qint64(3));
    QVariantMap scene = PLMCompileDraftHelper::blankSectionLayout();
    scene.insert(PLMSectionLayoutIdentifier, QStringLiteral("SC"));
    scene.insert(PLMIncludeText, true);
    scene.insert(PLMSeparatorUseDefaultSettings, false);
    scene.insert(PLMSeparatorBeforeSectionType, qint64(1));
    scene.insert(PLMSeparatorBetweenSectionsType, qint64(0));
    scene.insert(PLMSeparatorBetweenSectionsCustomString, QStringLiteral("* * *"));
    QVariantMap format = PLMCompileDraftHelper::defaultCompileFormatOptions();
    format.insert(PLMCompileFormatIdentifier, QStringLiteral("BENCH"));
    format.insert(PLMCompileFormatSectionLayouts, QVariantList {chapter, scene});
    engine.setFormatCompileOptions(format);
    engine.setFormatSettings(QVariantMap {{QStringLiteral("BENCH"),
        QVariantMap {{PLMFormatSettingsSectionLayoutsMap,
            QVariantList {QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, QStringLiteral("CHAPTER")},
                              {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("CH")}},
                QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, QStringLiteral("SCENE")},
                    {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("SC")}}}}}}});
    engine.setCompileFileType(11);
}

// Made once and kept to the end: a project closed after the application is gone would abort the program.
EBookProject& eBookProject(int scenesPerChapter)
{
    static std::map<int, EBookProject*> projects;
    EBookProject*& made = projects[scenesPerChapter];
    if (made)
        return *made;
    made = new EBookProject;
    const benchprojects::Project written = benchprojects::writeProject(
        {QStringLiteral("EBookHTML5%1").arg(scenesPerChapter), 40, scenesPerChapter, 100, false});
    made->document = std::make_shared<PLMMainDocument>();
    if (!made->document->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr))
        return *made;
    made->document->makeWindowControllers();
    made->engine = &made->document->compileDraftHelper();
    made->engine->setProjectCompileOptions(
        PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Bench")));
    useLayouts(*made->document, *made->engine);
    made->compiled = made->engine->compiledAttributedString();
    return *made;
}

void BM_EPub3ContentFolder(benchmark::State& state)
{
    EBookProject& project = eBookProject(int(state.range(0)));
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    PLMEBookGenerator generator;
    generator.setCompileDraftHelper(project.engine);
    generator.setEBookType(PLMEBookGenerator::EPub3);
    generator.setTextContent(project.compiled);
    qint64 converter = 0;
    qint64 total = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        QVariantList manifest, contents;
        QStringList images;
        QString start;
        const qint64 before = PLMEBookGenerator::html5ConverterNanoseconds();
        QElapsedTimer timer;
        timer.start();
        if (!generator
                 .writeHTML5ContentToPath_coverImageSubpath_manifestInfo_tocInfo_imageFiles_startHTMLFilename_error(
                     folder.path(), std::nullopt, &manifest, &contents, &images, &start, nullptr))
            state.SkipWithError("the content was not written");
        total += timer.nsecsElapsed();
        converter += PLMEBookGenerator::html5ConverterNanoseconds() - before;
        ++runs;
        state.counters["files"] = double(manifest.size());
    }
    if (runs > 0) {
        state.counters["converter_ms"] = double(converter) / double(runs) / 1e6;
        state.counters["own_ms"] = double(total - converter) / double(runs) / 1e6;
    }
}
BENCHMARK(BM_EPub3ContentFolder)->Arg(50)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The tags and the MultiMarkdown conversion of the whole text, without the converter.
void BM_EPub3TagsAndMultiMarkdown(benchmark::State& state)
{
    EBookProject& project = eBookProject(50);
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    PLMEBookGenerator generator;
    generator.setCompileDraftHelper(project.engine);
    generator.setEBookType(PLMEBookGenerator::EPub3);
    generator.setTextContent(project.compiled);
    generator.prepareCSSInfoFromText();
    for (auto _ : state) {
        platform::MutableAttributedString text(project.compiled);
        generator.insertHTMLTagsIntoText_isCustomToC(text, false);
        JXMutableAttributedStringMultiMarkdown::convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions(
            text,
            QVariantMap {{JXMultiMarkdownRawMarkupAttributes, QStringList {PLMCompileRawMarkupStyleAttributeName}},
                {JXMultiMarkdownAllowHTMLMarkup, true}},
            JXMultiMarkdownSkipHeadings);
        benchmark::DoNotOptimize(text.length());
    }
}
BENCHMARK(BM_EPub3TagsAndMultiMarkdown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
