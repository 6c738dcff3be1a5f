#pragma once

// Projects for the benchmarks: real packages of chapters and scenes written once into a temporary home, which
// also keeps the benchmarks' settings and per-user lock identifier out of the user's own folders.
#include "BenchPackage.h"
#include "BenchTemporaryDir.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <random>

namespace benchprojects {

// A new temporary folder, or the folder PLM_BENCH_HOME names: there the projects written by an earlier run
// are used again (for profiling and repeated runs; the packages keep what earlier runs saved in them).
inline const QDir& home()
{
    static const QDir folder = [] {
        const QString fixed = qEnvironmentVariable("PLM_BENCH_HOME");
        if (!fixed.isEmpty()) {
            QDir().mkpath(fixed);
            return QDir(fixed);
        }
        static BenchTemporaryDir temporary;
        return QDir(temporary.path());
    }();
    return folder;
}

// Set before main runs, so nothing reads the user's own settings first.
inline const bool homeRedirected = [] {
    qputenv("XDG_DATA_HOME", QFile::encodeName(home().filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home().filePath(QStringLiteral("config"))));
    return true;
}();

struct Layout {
    QString name; // of the package, without ".plum"
    int chapters = 50;
    int scenesPerChapter = 99;
    // Words of prose per scene; 0 writes one short sentence.
    int wordsPerScene = 200;
    bool synopses = true;
};

struct Project {
    QString path;
    QStringList folderIdentifiers; // the draft and its chapters
    QString firstScene;
};

// Writes the package: a draft of chapters, each with its scenes' texts (and synopses), and the project index.
// A package an earlier run wrote into the same home is used as it is.
inline Project writeProject(const Layout& layout)
{
    Project made;
    made.path = home().filePath(layout.name + QStringLiteral(".plum"));
    const QString madeListPath = home().filePath(layout.name + QStringLiteral(".made"));
    if (QFile list(madeListPath); list.open(QIODevice::ReadOnly)) {
        QStringList identifiers = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
        made.firstScene = identifiers.isEmpty() ? QString() : identifiers.takeLast();
        made.folderIdentifiers = identifiers;
        return made;
    }
    // A package without its list is one an interrupted run began: it is written anew.
    benchpackage::Package package = benchpackage::begin(made.path);

    const QStringList vocabulary = QStringLiteral(
        "the night was dark and stormy rain fell in torrents except at occasional intervals when it was checked "
        "by a violent gust of wind which swept up streets for scene lay London rattling along housetops fiercely "
        "agitating scanty flame lamps that struggled against darkness")
                                       .split(u' ');
    std::mt19937 random(7);
    made.folderIdentifiers << package.draft->uniqueID();
    for (int c = 0; c < layout.chapters; ++c) {
        const auto chapter = benchpackage::addFolder(package.draft, QStringLiteral("Chapter %1").arg(c + 1));
        made.folderIdentifiers << chapter->uniqueID();
        for (int s = 0; s < layout.scenesPerChapter; ++s) {
            const auto scene = benchpackage::addText(chapter, QStringLiteral("Scene %1.%2").arg(c + 1).arg(s + 1));
            if (made.firstScene.isEmpty())
                made.firstScene = scene->uniqueID();
            QString text;
            for (int w = 0; w < layout.wordsPerScene; ++w) {
                text += vocabulary.at(random() % vocabulary.size());
                text += (w % 15 == 14) ? QStringLiteral(".\n") : QStringLiteral(" ");
            }
            if (layout.wordsPerScene == 0)
                text = QStringLiteral("The night was dark and stormy.");
            benchpackage::writeItemText(made.path, scene, platform::AttributedString(text));
            if (layout.synopses) {
                benchpackage::writeItemFile(made.path, scene, QStringLiteral("synopsis.txt"),
                    QStringLiteral("Scene %1 of chapter %2.").arg(s + 1).arg(c + 1).toUtf8());
            }
        }
    }
    PLMProjectIndexContentsIO::saveProjectIndex(package.contents, made.path, nullptr);
    platform::writeDataToFileAtomically(
        (made.folderIdentifiers + QStringList {made.firstScene}).join(u'\n').toUtf8(), madeListPath);
    return made;
}

// The package path of a project of chapters, each of 99 scenes of 200 words, written once under the name
// prefix and the chapter count (a run asks for the same project many times).
inline QString packageOfChapters(const QString& namePrefix, int chapters)
{
    static QHash<QString, QString> made;
    const QString name = namePrefix + QString::number(chapters);
    if (!made.contains(name))
        made.insert(name, writeProject({name, chapters, 99, 200}).path);
    return made.value(name);
}

} // namespace benchprojects
