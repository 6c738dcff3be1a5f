// Preference folders and actions: moving scratchpad notes, the shared templates folder, the warnings,
// composition defaults from the project in front and the styles of new projects.
#include "PreferencesTestSupport.h"

#include "app/preferences/PLMPreferenceFolders.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

using namespace preferencestest;

namespace preferencefolderstest {

// Makes the parent folders first, so a nested file such as Pack.rtfd/TXT.rtf can be planted in one
// call. A file already there is overwritten. ASSERT_TRUE leaves only this helper: the failure is
// recorded, but the calling test goes on.
void write(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A missing file and an empty one both give an empty array, so comparing with non-empty text also
// proves that the file exists. Absence has to be checked with QFile::exists.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace preferencefolderstest

using namespace preferencefolderstest;

// Adds three things to the clean defaults of the base: a temporary folder for each test, a
// presenter that answers alerts without showing them, and the list of their message texts in the
// order raised.
class PreferenceFolders : public PreferencesTest {
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The lambda holds this fixture's address, so the earlier presenter is kept and must be
        // put back before the fixture is destroyed. The default Response is the answer to every
        // alert, and the clearing test relies on it to go ahead.
        previous = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append(alert.messageText);
            return platform::Alert::Response {};
        });
    }
    void TearDown() override
    {
        platform::Alert::setPresenter(previous);
        // FrontProject is shared by the whole process. Without this reset, the callbacks set by
        // the composition test would still answer in later tests.
        PLMPreferenceFolders::FrontProject::shared() = {};
        PreferencesTest::TearDown();
    }
    // Only builds a name inside the temporary folder; nothing is created on disk.
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    platform::Alert::Presenter previous;
    QStringList alerts;
};

TEST_F(PreferenceFolders, NotesOfEveryKindAreCopiedOrMovedBesideClashingNames)
{
    using Choice = PLMPreferenceFolders::NotesChoice;
    const struct {
        Choice choice;
        bool oldNotesStay;
    } cases[] = {{Choice::Copy, true}, {Choice::Move, false}};
    for (const auto& c : cases) {
        // Both rounds share one temporary folder, so the choice's number in the names keeps the
        // second round from finding the files of the first.
        const QString old = path(QStringLiteral("old%1").arg(int(c.choice)));
        const QString fresh = path(QStringLiteral("new%1").arg(int(c.choice)));
        write(old + "/Idea.md", "idea");
        write(old + "/List.txt", "list");
        write(old + "/Scene.rtf", "{\\rtf1 scene}");
        write(old + "/Picture.png", "not a note");
        // An .rtfd note is a folder, so it has to arrive, and on a move disappear, together with
        // its contents.
        write(old + "/Pack.rtfd/TXT.rtf", "{\\rtf1 pack}");
        // The clash: this file must keep its text, and the incoming Idea.md must land beside it as
        // Idea-1.md.
        write(fresh + "/Idea.md", "already there");
        // The folder stored here is the one the notes are taken from, so it must be set before the
        // new path is given.
        platform::UserDefaultsController::shared().setValue(QStringLiteral("PLMScratchPadNotesFolderPath"), old);
        int asked = 0;
        EXPECT_TRUE(PLMPreferenceFolders::setScratchPadFolderPath(fresh, [&] {
            ++asked;
            return c.choice;
        }));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(defaults().stringForKey(QStringLiteral("PLMScratchPadNotesFolderPath")), fresh);
        EXPECT_EQ(read(fresh + "/Idea.md"), QByteArray("already there"));
        EXPECT_EQ(read(fresh + "/Idea-1.md"), QByteArray("idea"));
        EXPECT_EQ(read(fresh + "/List.txt"), QByteArray("list"));
        EXPECT_EQ(read(fresh + "/Scene.rtf"), QByteArray("{\\rtf1 scene}"));
        EXPECT_EQ(read(fresh + "/Pack.rtfd/TXT.rtf"), QByteArray("{\\rtf1 pack}"));
        // A picture is no note: it is not brought over, and it stays in the old folder even when
        // the notes are moved.
        EXPECT_FALSE(QFile::exists(fresh + "/Picture.png"));
        EXPECT_TRUE(QFile::exists(old + "/Picture.png"));
        EXPECT_EQ(QFile::exists(old + "/Idea.md"), c.oldNotesStay);
        EXPECT_EQ(QFile::exists(old + "/Pack.rtfd"), c.oldNotesStay);

        // The same folder again stores it and asks nothing.
        EXPECT_TRUE(PLMPreferenceFolders::setScratchPadFolderPath(fresh, [&] {
            ++asked;
            return c.choice;
        }));
        EXPECT_EQ(asked, 1);
    }
}

TEST_F(PreferenceFolders, ClearingTheSharedTemplatesFolderKeepsItsFiles)
{
    const QString shared = path(QStringLiteral("Shared"));
    write(shared + "/Novel.plumtemplate", "template");
    EXPECT_TRUE(PLMPreferenceFolders::setExternalTemplatesFolderPath(shared));
    EXPECT_EQ(PLMPreferenceFolders::externalTemplatesFolderPath(), shared);
    // Stored directly, so that clearing has this value to remove as well as the path.
    defaults().setObject(QStringLiteral("PLMExternalTemplatesFolderURLBookmarkData"), QByteArray("mark"));
    EXPECT_TRUE(PLMPreferenceFolders::clearExternalTemplatesFolder());
    // Comparing the whole list also proves that setting the folder earlier raised no alert.
    EXPECT_EQ(alerts, QStringList {"Clear shared templates folder?"});
    EXPECT_FALSE(defaults().persistentDomain().contains(QStringLiteral("PLMExternalTemplatesFolderURLBookmarkData")));
    EXPECT_EQ(read(shared + "/Novel.plumtemplate"), QByteArray("template"));
    // With no shared folder set, the getter falls back to a folder ending in /Templates, which
    // must exist on disk by the time it is returned.
    const QString fallback = PLMPreferenceFolders::externalTemplatesFolderPath();
    EXPECT_TRUE(fallback.endsWith(QLatin1String("/Templates")));
    EXPECT_TRUE(QFileInfo(fallback).isDir());
    // An empty path is refused with an alert and a false result.
    EXPECT_FALSE(PLMPreferenceFolders::setBackupFolderPath(QString()));
    EXPECT_EQ(alerts.last(), QStringLiteral("No backup path provided."));
}

TEST_F(PreferenceFolders, ResettingWarningsShowsEveryOneAgain)
{
    // Every key is set first, so the false values checked below can only come from the reset.
    for (const QString& key : PLMPreferenceFolders::allWarnings())
        defaults().setBool(key, true);
    PLMPreferenceFolders::resetAllWarnings();
    for (const QString& key : PLMPreferenceFolders::allWarnings())
        EXPECT_FALSE(defaults().boolForKey(key)) << key.toStdString();
    // The loops above would pass on an empty list; these two keys show that it is filled.
    EXPECT_TRUE(PLMPreferenceFolders::allWarnings().contains(QStringLiteral("PLMShowInstallWarningIfNecessary")));
    EXPECT_TRUE(PLMPreferenceFolders::allWarnings().contains(QStringLiteral("PLMIgnorePersonalInfoInTemplates")));
}

TEST_F(PreferenceFolders, CompositionPaperDefaultsStayOnTheirScale)
{
    // The expected widths lie on a line from 400, which stays 400, to the full screen width, which
    // becomes 1000. For 900 on 1400 that is 400 + 500 * 600 / 1000 = 700, and 100 gives 220. Wider
    // than the screen stops at 1000. A paper width of zero or less, or a screen of 400 or less,
    // which leaves the line no length, also gives 1000.
    const struct {
        double paper, screen, expected;
    } widths[] = {{400, 1400, 400}, {1400, 1400, 1000}, {900, 1400, 700}, {0, 1400, 1000}, {500, 400, 1000},
        {500, 300, 1000}, {-20, 1400, 1000}, {100, 1400, 220}, {3000, 1400, 1000}, {500, -5, 1000}};
    for (const auto& c : widths)
        EXPECT_EQ(PLMPreferenceFolders::defaultPaperWidthForWidth(c.paper, c.screen), c.expected)
            << c.paper << " on " << c.screen;
    // Full height gives 1000 and 36 stays 36. A screen height of 20 gives 1000, and a paper height
    // of 2 ends at 0, not below.
    EXPECT_EQ(PLMPreferenceFolders::defaultPaperHeightForHeight(900, 900, 900), 1000);
    EXPECT_EQ(PLMPreferenceFolders::defaultPaperHeightForHeight(36, 900, 0), 36);
    EXPECT_EQ(PLMPreferenceFolders::defaultPaperHeightForHeight(500, 20, 0), 1000);
    EXPECT_EQ(PLMPreferenceFolders::defaultPaperHeightForHeight(2, 900, 0), 0);

    int beeps = 0;
    // The handler refers to a local counter, so the previous one is put back at the end of the
    // test.
    const auto previousBeep = platform::setBeepHandler([&beeps] { ++beeps; });
    // No project is in front yet, so the call fails with one beep.
    EXPECT_FALSE(PLMPreferenceFolders::useCurrentFullScreenSettings());
    EXPECT_EQ(beeps, 1);
    PLMPreferenceFolders::FrontProject::shared().compositionSettings = [] {
        PLMPreferenceFolders::FrontProjectCompositionSettings settings;
        settings.screenWidth = 1400;
        settings.screenHeight = 900;
        settings.paperWidth = 900;
        // Stored as a whole percentage with the rest cut off: 1.256 becomes 125, not 126.
        settings.textScale = 1.256;
        settings.typewriter = true;
        return std::optional(settings);
    };
    EXPECT_TRUE(PLMPreferenceFolders::useCurrentFullScreenSettings());
    // The 900 on a 1400 screen is stored after scaling, not as it was given.
    EXPECT_EQ(defaults().doubleForKey(QStringLiteral("PLMFullScreenDefaultPaperWidth")), 700);
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("PLMFullScreenDefaultTextZoom")), 125);
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("PLMFullScreenUseTypewriterModeInNewProjects")));
    // The settings above name no paper height, so none may be stored.
    EXPECT_FALSE(defaults().persistentDomain().contains(QStringLiteral("PLMFullScreenDefaultPaperHeight")));
    PLMPreferenceFolders::FrontProject::shared().editorWidth = [] { return std::optional(612.0); };
    EXPECT_TRUE(PLMPreferenceFolders::setEditorWidthToCurrent());
    EXPECT_EQ(defaults().doubleForKey(QStringLiteral("PLMDesiredEditorWidth")), 612.0);
    platform::setBeepHandler(previousBeep);
}

TEST_F(PreferenceFolders, TheProjectsStylesReplaceTheDefaultStylesWhole)
{
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(true);
    // An empty folder name would turn the styles file into a path relative to the working
    // directory, so the test stops before writing.
    ASSERT_FALSE(support.isEmpty());
    const QString defaultsFile = QDir(support).filePath(QStringLiteral("default_styles.xml"));
    write(defaultsFile, "<styles old/>");
    const QString project = path(QStringLiteral("Novel.plum"));
    // The project has no Files/styles.xml yet: the update must fail and leave the existing
    // defaults untouched.
    EXPECT_FALSE(PLMPreferenceFolders::updateDefaultStylesFromProjectPackage(project));
    EXPECT_EQ(read(defaultsFile), QByteArray("<styles old/>"));
    write(project + "/Files/styles.xml", "<styles new/>");
    EXPECT_TRUE(PLMPreferenceFolders::updateDefaultStylesFromProjectPackage(project));
    EXPECT_EQ(read(defaultsFile), QByteArray("<styles new/>"));
    // Also cleans up, since this file lies outside the temporary folder and would outlast the
    // test.
    EXPECT_TRUE(PLMPreferenceFolders::resetStylesToDefaults());
    EXPECT_FALSE(QFile::exists(defaultsFile));

    PLMPreferenceFolders::changeTextScale(125);
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("PLMDefaultTextZoom")), 125);
    // With -1 the new scale comes from the callback, which is handed the current one. An empty
    // answer leaves 125 alone; the next call answers 125 + 5 = 130.
    PLMPreferenceFolders::changeTextScale(-1, [](qint64) { return std::optional<qint64>(); });
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("PLMDefaultTextZoom")), 125);
    PLMPreferenceFolders::changeTextScale(-1, [](qint64 current) { return std::optional<qint64>(current + 5); });
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("PLMDefaultTextZoom")), 130);
}

// A missing outside program sends the writer to the README's table of the packages that bring each one: from
// the build folder the source's README (an installed program finds the one in its documentation folder).
TEST_F(PreferenceFolders, TheAddressForAMissingOutsideProgramNamesItsPackages)
{
    const QUrl address(PLMPreferenceFolders::converterDownloadPageURL());
    ASSERT_TRUE(address.isLocalFile()) << address.toString().toStdString();
    EXPECT_EQ(address.fragment(), QStringLiteral("outside-programs"));
    // toLocalFile drops the fragment, which leaves a path that can be opened.
    const QString readme = QString::fromUtf8(read(address.toLocalFile()));
    EXPECT_TRUE(readme.contains(QStringLiteral("\n## Outside programs\n")));
    for (const char* package :
        {"libreoffice-writer", "libtext-multimarkdown-perl", "`pandoc`", "texlive-xetex", "`calibre`"})
        EXPECT_TRUE(readme.contains(QString::fromLatin1(package))) << package;
}
