/*
 * Gives each test a project on disk, two built-in formats and an empty shared formats folder, then
 * opens the compile window on request. A test first writes its formats, settings or long text and
 * then calls openSheet, because the project is opened only once per test. The folder for built-in
 * formats, PATH and the user defaults belong to the whole process, so SetUp clears or replaces
 * them and TearDown puts back the first two. Every document opened through openProject is listed,
 * so TearDown can close its compile window.
 */
#pragma once

// The compile window on the compile engine's fixture project: built-in formats in a folder of the test's own,
// My Formats emptied before and after, and helpers that write formats and settings files.

#include "tests/app/compile/CompileEngineTestSupport.h"

#include "FakeFormatEditor.h"
#include "FakeLayoutsChooser.h"

#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/UserDefaults.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QRandomGenerator>

namespace compilesheettest {

// Chooses the output type in the compile window's pop-up as the user does.
inline void chooseFileType(PLMCompileDraftSheetController& sheet, quint64 type)
{
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand. A type the pop-up doesn't offer gives index -1, which clears the selection.
    QComboBox* popUp = sheet.fileTypePopUp();
    popUp->setCurrentIndex(popUp->findData(type));
    Q_EMIT popUp->activated(popUp->currentIndex());
}

// A format's section layouts map: each section type (its identifier) with the identifier of its layout.
inline QVariantList sectionLayoutsMap(std::initializer_list<std::pair<QString, QString>> entries)
{
    // The result is a list of two-key maps, so entries keep their order and a repeated type stays
    // as a second entry.
    QVariantList map;
    for (const auto& [type, layout] : entries)
        map << QVariantMap {
            {PLMSectionLayoutsMapSectionTypeIdentifier, type}, {PLMSectionLayoutsMapSectionLayoutIdentifier, layout}};
    return map;
}

inline QVariantList types(std::initializer_list<int> list)
{
    // Each number is widened to qint64, so the variants hold 64-bit integers rather than int.
    QVariantList result;
    for (int type : list)
        result << qint64(type);
    return result;
}

class CompileSheetTest : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so everything made here lives within its
        // lifetime.
        ProjectDocumentTest::SetUp();
        FakeCompileFormatEditor::install(true);
        FakeLayoutsChooser::install(true);
        // Saved before any test can call useToolsOnPath; restorePath and TearDown both put this
        // value back.
        m_path = qgetenv("PATH");
        shared = PLMCompileDraftHelper::applicationSupportCompileFormatsFolder(true);
        QDir(shared).removeRecursively();
        QDir().mkpath(shared);
        builtIn = pathFor(QStringLiteral("BuiltIn"));
        QDir().mkpath(builtIn);
        PLMCompileFormatLocations::setAppBundleCompileFormatsFolder(builtIn);
        // The two formats share no file type: 1, 2 and 4 belong to Manuscript, 11 and 13 to Ebook.
        writeFormat(builtIn + QStringLiteral("/Manuscript.plmformat"), QStringLiteral("B-MANUSCRIPT"),
            QStringLiteral("Manuscript"), types({1, 2, 4}));
        writeFormat(builtIn + QStringLiteral("/Ebook.plmformat"), QStringLiteral("B-EBOOK"), QStringLiteral("Ebook"),
            types({11, 13}));
        project = std::make_unique<compiletest::NovelProject>(pathFor(QStringLiteral("Novel.plum")));
        // Closing a compile window stores its sizes in the defaults. Without this, a test would
        // open at the size an earlier one left behind.
        for (const char* key : {"BasicCompileSize", "CompileFormatEditorSize", "CompileLayoutsChooerSize"})
            platform::UserDefaults::standard().removeObject(QString::fromLatin1(key));
    }

    void TearDown() override
    {
        // Windows are closed while the fakes and the built-in folder are still in place. A
        // document whose compile window was never asked for may have no controller, hence the
        // check.
        for (const std::shared_ptr<PLMMainDocument>& opened : std::as_const(documents)) {
            if (const auto& sheet = opened->compileDraftSheetController())
                sheet->close();
        }
        documents.clear();
        FakeCompileFormatEditor::install(false);
        FakeLayoutsChooser::install(false);
        qputenv("PATH", m_path);
        PLMCompileFormatLocations::setAppBundleCompileFormatsFolder({});
        QDir(shared).removeRecursively();
        ProjectDocumentTest::TearDown();
    }

    QString projectFormats(const compiletest::NovelProject& novel) const
    {
        // Creates the folder as well as naming it, so a format can be written there at once.
        // settingsPath only names its file, and writers must make the folder themselves.
        const QString folder = novel.builder.path + QStringLiteral("/Settings/Compile Formats");
        QDir().mkpath(folder);
        return folder;
    }
    QString projectFormats() const { return projectFormats(*project); }
    QString settingsPath() const { return project->builder.path + QStringLiteral("/Settings/compile.xml"); }

    static void writeFormat(const QString& path, const QString& identifier, const QString& name,
        const QVariantList& supported = {}, const QVariantList& layouts = {})
    {
        // Starts from the default options and replaces four keys. Leaving out supported or layouts
        // stores an empty list, not the default value.
        QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
        options.insert(PLMCompileFormatIdentifier, identifier);
        options.insert(PLMCompileFormatName, name);
        options.insert(PLMCompileFormatSupportedFileTypes, supported);
        options.insert(PLMCompileFormatSectionLayouts, layouts);
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(options);
        documenttest::writeBytes(path, manager.xmlData());
    }

    // Adds "Long Night" to chapter two, a text of wordCount random words (the same words each run), and writes
    // the project.
    void addLongText(int wordCount)
    {
        QString words;
        // The fixed seed makes the text repeatable. Each 32-bit number in base 36 is a word of one
        // to seven characters, as 4294967295 gives "1z141z3", and a space follows every word.
        QRandomGenerator generator(252);
        for (int word = 0; word < wordCount; ++word)
            words += QString::number(generator.generate(), 36) + u' ';
        project->builder.add(project->chapterTwo, PLMBinderDocument::TextType, QStringLiteral("Long Night"), words);
        project->builder.write();
    }

    // The project's settings file with the type chosen last, the formats used last, per-format settings and
    // project options over the defaults.
    void writeSettings(qint64 type, const QMap<qint64, QString>& lastUsed, const QVariantMap& formatSettings = {},
        const QVariantMap& projectOptions = {})
    {
        // Declared before the manager, which is given its address, so that it is destroyed after
        // it.
        PLMCompileDraftHelper engine;
        PLMProjectCompileSettingsDataManager manager;
        manager.setCompileDraftHelper(&engine);
        QVariantMap options
            = PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Novel"));
        // An option given here replaces the default under the same key whole; nested maps are not
        // merged.
        for (auto option = projectOptions.cbegin(); option != projectOptions.cend(); ++option)
            options.insert(option.key(), option.value());
        manager.setProjectCompileOptions(options);
        manager.setSelectedFileType(type);
        // Keyed by file type: {2, "P-LAYOUTS"} names that format as the one last used for type 2.
        manager.setLastUsedFormats(lastUsed);
        manager.setFormatSettings(formatSettings);
        QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
        documenttest::writeBytes(settingsPath(), manager.xmlData());
    }

    std::shared_ptr<PLMMainDocument> openProject(const compiletest::NovelProject& novel)
    {
        std::shared_ptr<PLMMainDocument> opened = open(novel.builder.path);
        // A failed open returns null and is not listed, so TearDown meets only real documents.
        if (opened) {
            opened->makeWindowControllers();
            documents << opened;
        }
        return opened;
    }

    // Opens the project (once) and its compile window.
    PLMCompileDraftSheetController& openSheet()
    {
        if (!document)
            document = openProject(*project);
        // Calling this again after the window was closed shows the same document's window again.
        // The document owns the controller returned.
        document->orderFrontCompileDraftSheet();
        return *document->compileDraftSheetController();
    }

    static QStringList names(const PLMCompileDraftSheetController& sheet)
    {
        QStringList list;
        // A row without a name gives an empty string, so positions here match rows of formatsList.
        for (const QVariant& row : sheet.formatsList())
            list << row.toMap().value(PLMCompileFormatName).toString();
        return list;
    }

    static qsizetype rowOf(const PLMCompileDraftSheetController& sheet, const QString& identifier)
    {
        // The first match wins, and -1 means the format is not listed. Tests use the result as a
        // row of the list widget too, so both must keep the same order.
        for (qsizetype row = 0; row < sheet.formatsList().size(); ++row) {
            if (sheet.formatsList().at(row).toMap().value(PLMCompileFormatIdentifier).toString() == identifier)
                return row;
        }
        return -1;
    }

    // Fake outside tools: PATH holds only a folder with these programs.
    void useToolsOnPath(const QStringList& tools)
    {
        // Each call gets a new folder, bin-1, then bin-2, so tools from an earlier call are no
        // longer found.
        const QString bin = pathFor(QStringLiteral("bin-%1").arg(++m_binFolders));
        QDir().mkpath(bin);
        for (const QString& tool : tools) {
            const QString path = bin + QLatin1Char('/') + tool;
            documenttest::writeBytes(path, "#!/bin/sh\nexit 0\n");
            // A newly written file isn't executable, and a search of PATH would pass over it.
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        }
        // Replaces PATH instead of extending it, so an empty list leaves no tool to be found, even
        // one installed on the machine.
        qputenv("PATH", QFile::encodeName(bin));
    }
    void restorePath() { qputenv("PATH", m_path); }

    std::unique_ptr<compiletest::NovelProject> project;
    std::shared_ptr<PLMMainDocument> document;
    // Every document from openProject, including the one also held in document; TearDown walks
    // this list.
    QList<std::shared_ptr<PLMMainDocument>> documents;
    QString shared;
    QString builtIn;

private:
    QByteArray m_path;
    int m_binFolders = 0;
};

} // namespace compilesheettest
