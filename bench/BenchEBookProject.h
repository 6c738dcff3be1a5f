#pragma once
// The e-book benchmarks' project: a draft of chapters of scenes written on disk and opened, with section layouts
// that begin each chapter on a new page (so each is one content file) and join scenes by a separator.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMMainDocument.h"

#include <QString>
#include <QUrl>
#include <map>
#include <memory>
#include <optional>

namespace benchebook {

struct EBookProject {
    std::shared_ptr<PLMMainDocument> document;
    PLMCompileDraftHelper* engine = nullptr;
    platform::MutableAttributedString compiled;
};

// Chapters begin on a new page (so each is one content file), scenes are joined by a separator; the chapters'
// page padding (blank lines above their titles) when given.
inline void useLayouts(PLMMainDocument& document, PLMCompileDraftHelper& engine, qint64 compileFileType,
    std::optional<qint64> chapterPagePadding = std::nullopt)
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
    if (chapterPagePadding)
        chapter.insert(PLMPagePadding, *chapterPagePadding);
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
    engine.setCompileFileType(compileFileType);
}

// The project of `chapters` chapters of `scenesPerChapter` scenes of `wordsPerScene` words, compiled for
// `compileFileType`. Made once and kept to the end: a project closed after the application is gone would abort
// the program.
inline EBookProject& eBookProject(
    const QString& name, int chapters, int scenesPerChapter, int wordsPerScene, qint64 compileFileType)
{
    static std::map<QString, EBookProject*> projects;
    EBookProject*& made = projects[name];
    if (made)
        return *made;
    made = new EBookProject;
    const benchprojects::Project written
        = benchprojects::writeProject({name, chapters, scenesPerChapter, wordsPerScene, false});
    made->document = benchkept::newDocument();
    if (!made->document->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr))
        return *made;
    made->document->makeWindowControllers();
    made->engine = &made->document->compileDraftHelper();
    made->engine->setProjectCompileOptions(
        PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Bench")));
    useLayouts(*made->document, *made->engine, compileFileType);
    made->compiled = made->engine->compiledAttributedString();
    return *made;
}

} // namespace benchebook
