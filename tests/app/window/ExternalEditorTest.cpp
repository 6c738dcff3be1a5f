/*
 * Checks how the window controller hands a project's files to other programs and a page's address
 * to the browser, with the desktop replaced by recorders. The fixture points the XDG folders into
 * the test's own folder, writes desktop entries there and installs hooks for alerts, program
 * starts and opened URLs. The hooks log to alerts, started and opened, and reply from answer,
 * failingPrograms and desktopOpens, which a test may change between calls. Tests call the
 * controller, then compare the logs with what the item and the user defaults now hold. The logs
 * grow over a whole test, so a test clears them before comparing a later step alone.
 */
#include "WindowTestSupport.h"

#include "app/window/PLMExternalEditorOpener.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/DesktopEntryLauncher.h"
#include "platform/appkit/Workspace.h"

#include <QFile>

namespace {

namespace launcher = platform::DesktopEntryLauncher;

// Puts the desktop's data and configuration folders in the test's folder, so only the entries written
// here are installed.
class DesktopScope {
public:
    // Each variable gets a folder named after itself, so XDG_DATA_HOME becomes root/XDG_DATA_HOME.
    // The fixture builds its paths from the same names and creates the folders it needs.
    explicit DesktopScope(const QString& root)
    {
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
            // Saved before the overwrite on the next line. qgetenv gives an empty value both for
            // an unset variable and for an empty one, so the flag is kept to tell them apart when
            // restoring.
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, (root + QStringLiteral("/") + QString::fromLatin1(name)).toUtf8());
        }
    }
    ~DesktopScope()
    {
        for (const Saved& saved : m_saved) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

private:
    struct Saved {
        // Points at a string literal from the constructor's list, so it stays valid without a
        // copy.
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    QList<Saved> m_saved;
};

} // namespace

class ExternalEditorTest : public ProjectWindowTest {
protected:
    // The folders and entries are in place before a test opens its window. Two entries handle
    // image/png, the viewer as the desktop's default and the painter as the other choice.
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        desktop = std::make_unique<DesktopScope>(folder.path());
        touchedDefaults << QStringLiteral("PLMExternalApplications");
        // Choices stored earlier would count as the extension's default, so a test starts with
        // none.
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMExternalApplications"));
        applications = folder.filePath(QStringLiteral("XDG_DATA_HOME/applications"));
        // The types still come from the system's shared MIME database.
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("XDG_DATA_DIRS"))));
        // XDG_DATA_DIRS no longer names /usr/share, so the shared database is reached through this
        // link.
        QFile::link(QStringLiteral("/usr/share/mime"), folder.filePath(QStringLiteral("XDG_DATA_DIRS/mime")));
        ASSERT_TRUE(QDir().mkpath(applications));
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("XDG_CONFIG_HOME"))));
        // The default is named by the entry's file name, so it takes effect only while the id
        // passed to entry() for the viewer stays "viewer".
        writeFile(folder.filePath(QStringLiteral("XDG_CONFIG_HOME/mimeapps.list")),
            "[Default Applications]\nimage/png=viewer.desktop\n");
        viewer = entry(QStringLiteral("viewer"), QStringLiteral("Image Viewer"), QStringLiteral("viewer %f"));
        painter = entry(QStringLiteral("painter"), QStringLiteral("Painter"), QStringLiteral("painter %f"));
        // The reply is read from the member when the alert appears, so a test can switch from "No"
        // to "Yes" halfway.
        previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts << alert.messageText;
            return platform::Alert::Response {answer};
        });
        // The command is logged before success is decided, so a start that fails still shows in
        // started.
        previousStarter = launcher::setStarter([this](const launcher::Command& command) {
            started << command;
            return !failingPrograms.contains(command.program);
        });
        platform::Workspace::setURLOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return desktopOpens;
        });
    }
    // The hooks capture this fixture, so they are taken out before it goes. The environment is
    // restored last, which lets the base tear-down still run with the test's folders.
    void TearDown() override
    {
        platform::Workspace::setURLOpener({});
        launcher::setStarter(previousStarter);
        platform::Alert::setPresenter(previousPresenter);
        ProjectWindowTest::TearDown();
        desktop.reset();
    }

    // An existing file is truncated, so writing a path again replaces its contents. A failed
    // ASSERT leaves only this function; the calling test goes on.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Returns the full path of the .desktop file, the form in which the tests pass, store and
    // compare an application. Entries written here always claim image/png.
    QString entry(const QString& id, const QString& name, const QString& exec) const
    {
        const QString path = applications + QStringLiteral("/") + id + QStringLiteral(".desktop");
        writeFile(path,
            QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nMimeType=image/png;\nExec=%2\n")
                .arg(name, exec)
                .toUtf8());
        return path;
    }
    // The research photo as a PNG file kept in the project.
    PLMBinderDocumentPointer photo()
    {
        const PLMBinderDocumentPointer photo = item(QStringLiteral("Research"))->binderChildren().value(0);
        photo->setPathExtension(QStringLiteral("png"));
        const QString path = document->filePathForBinderDocument_resolvingAliases(photo, false);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // A second call in the same test keeps the file already there.
        if (!QFileInfo::exists(path))
            writeFile(path, "png");
        return photo;
    }
    QVariantMap chosenForExtensions() const
    {
        // A missing setting converts to an empty map, so isEmpty() also holds when nothing was
        // ever stored.
        return platform::UserDefaults::standard().objectForKey(QStringLiteral("PLMExternalApplications")).toMap();
    }
    QStringList programsStarted() const
    {
        QStringList programs;
        for (const launcher::Command& command : started)
            programs << command.program;
        return programs;
    }

    std::unique_ptr<DesktopScope> desktop;
    QString applications;
    QString viewer;
    QString painter;
    // The second button is "No" to the offer of a new default; the first is "Yes".
    qint64 answer = platform::AlertSecondButtonReturn;
    QStringList alerts;
    QList<launcher::Command> started;
    QStringList failingPrograms;
    QStringList opened;
    bool desktopOpens = true;
    platform::Alert::Presenter previousPresenter;
    launcher::Starter previousStarter;
};

// The entry is really started: its program records the arguments it was given.
TEST_F(ExternalEditorTest, TheChosenEntryGetsAnAliasedFileWithAnAwkwardNameAsOneArgument)
{
    openWindow();
    // An empty starter replaces the recording one, so started stays empty here and the script's
    // own record is the evidence.
    launcher::setStarter({});
    const QString record = folder.filePath(QStringLiteral("argv.txt"));
    const QString program = folder.filePath(QStringLiteral("recorder"));
    // The script prints each argument in brackets on its own line, so a name split at its spaces
    // would give several lines. It writes to a .part file and renames it, so the wait for the
    // record can't see a half-written one.
    writeFile(program,
        QStringLiteral(
            "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"%1.part\"\nmv \"%1.part\" \"%1\"\n")
            .arg(record)
            .toUtf8());
    QFile(program).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString recorder = entry(QStringLiteral("recorder"), QStringLiteral("Recorder"), program + " %f");

    const PLMBinderDocumentPointer image = photo();
    const QString aliasPath = document->filePathForBinderDocument_resolvingAliases(image, false);
    // Spaces, both kinds of quote and $(x) would be split, stripped or expanded if the name went
    // through a shell unquoted.
    const QString awkward = folder.filePath(QStringLiteral("My \"Trip\" $(x) 'one'.png"));
    writeFile(awkward, "png");
    // QFile::link doesn't overwrite, so the photo's file has to go before the link can take its
    // path.
    QFile::remove(aliasPath);
    ASSERT_TRUE(QFile::link(awkward, aliasPath));

    EXPECT_TRUE(controller->openBinderDocumentsInExternalEditor_appPath({image}, recorder));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(record); }));
    QFile recorded(record);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    // One bracketed line holding the link's target, not aliasPath: the alias was resolved and the
    // name arrived whole.
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()), QStringLiteral("[%1]\n").arg(awkward));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("x"))));
    // The choice is the item's; "No" to the offer leaves the extension's default alone.
    EXPECT_EQ(image->externalApplicationPath(), recorder);
    EXPECT_TRUE(document->hasChanges());
    EXPECT_EQ(alerts,
        QStringList {
            QStringLiteral("Would you like to make \"Recorder\" the default application for opening PNG files?")});
    EXPECT_TRUE(chosenForExtensions().isEmpty());
}

// The steps show the order of precedence: the item's own program, then the extension's choice,
// then the desktop's default.
TEST_F(ExternalEditorTest, ChoicesPerItemOutliveTheExtensionsDefaultAndYesMakesTheDefault)
{
    openWindow();
    const PLMBinderDocumentPointer image = photo();
    // No choice yet: the desktop's default for the file, by its path.
    EXPECT_TRUE(controller->openBinderDocumentsInExternalEditor_appPath({image}, QString()));
    // With no choice made, the file goes to the URL opener and no entry is started.
    EXPECT_TRUE(programsStarted().isEmpty());
    EXPECT_EQ(opened.size(), 1);

    // Choosing the desktop's default asks nothing.
    EXPECT_TRUE(controller->openBinderDocumentsInExternalEditor_appPath({image}, viewer));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(programsStarted(), QStringList {"viewer"});

    // "Yes" makes the painter the extension's choice, stored under the lower-case extension.
    answer = platform::AlertFirstButtonReturn;
    image->setPathExtension(QStringLiteral("PNG"));
    EXPECT_TRUE(controller->openBinderDocumentsInExternalEditor_appPath({image}, painter));
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(chosenForExtensions(), (QVariantMap {{QStringLiteral("png"), painter}}));
    image->setPathExtension(QStringLiteral("png"));

    // The item keeps its own program when the extension's changes; a program of another edition (a path
    // that does not exist) is no choice.
    image->setExternalApplicationPath(viewer);
    // The earlier viewer and painter starts are dropped, so the next list shows this opening
    // alone.
    started.clear();
    EXPECT_TRUE(controller->openBinderDocumentsInExternalEditor_appPath({image}, QString()));
    EXPECT_EQ(programsStarted(), QStringList {"viewer"});
    image->setExternalApplicationPath(QStringLiteral("/opt/elsewhere/gone.desktop"));
    started.clear();
    EXPECT_TRUE(controller->openBinderDocumentsInExternalEditor_appPath({image}, QString()));
    // The missing path is passed over and the painter, stored for png above, is used.
    EXPECT_EQ(programsStarted(), QStringList {"painter"});
}

TEST_F(ExternalEditorTest, AFailingProgramFallsBackToTheDesktopThenReports)
{
    openWindow();
    const PLMBinderDocumentPointer image = photo();
    image->setExternalApplicationPath(painter);
    failingPrograms << QStringLiteral("painter");
    EXPECT_TRUE(controller->openBinderDocumentsInExternalEditor_appPath({image}, QString()));
    // The failed attempt is logged once, then the same file goes to the desktop, and the call
    // still counts as a success.
    EXPECT_EQ(programsStarted(), QStringList {"painter"});
    EXPECT_EQ(opened, QStringList {document->filePathForBinderDocument(image)});
    EXPECT_TRUE(alerts.isEmpty());

    // Now both routes fail, so the call returns false and a single alert appears.
    desktopOpens = false;
    EXPECT_FALSE(controller->openBinderDocumentsInExternalEditor_appPath({image}, QString()));
    EXPECT_EQ(alerts, QStringList {QStringLiteral("The file could not be opened.")});

    // An alias whose file has gone: the alias alert, nothing started.
    alerts.clear();
    started.clear();
    opened.clear();
    const QString aliasPath = document->filePathForBinderDocument_resolvingAliases(image, false);
    QFile::remove(aliasPath);
    // A link can be made to a target that doesn't exist; moved-away.png is never written.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("moved-away.png")), aliasPath));
    EXPECT_FALSE(controller->openBinderDocumentsInExternalEditor_appPath({image}, QString()));
    EXPECT_EQ(alerts, QStringList {QStringLiteral("The file to which this alias points could not be found.")});
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ExternalEditorTest, TheChooserListsTheTypesHandlersFirst)
{
    openWindow();
    const PLMBinderDocumentPointer image = photo();
    entry(QStringLiteral("aardvark-text"), QStringLiteral("Aardvark"), QStringLiteral("aardvark %f"));
    // Replaces the entry just written, because entry() can only claim image/png and this one must
    // not handle the photo.
    writeFile(applications + QStringLiteral("/aardvark-text.desktop"),
        "[Desktop Entry]\nType=Application\nName=Aardvark\nMimeType=text/plain;\nExec=aardvark %f\n");
    QStringList offered;
    // Stays -1 if the chooser is never asked.
    qsizetype handlers = -1;
    const auto previous = PLMExternalEditorOpener::setChooser(
        [&](const QStringList& entries, qsizetype handlerCount, const QString&) -> std::optional<QString> {
            offered = entries;
            handlers = handlerCount;
            return painter;
        });
    ASSERT_TRUE(controller->canChooseExternalEditor());
    controller->chooseExternalEditorForBinderDocument(image);
    PLMExternalEditorOpener::setChooser(previous);
    // The viewer and the painter handle PNG; Aardvark handles plain text only. By name it would
    // come first, so its last place shows that handlers go ahead of the others.
    EXPECT_EQ(handlers, 2);
    ASSERT_EQ(offered.size(), 3);
    EXPECT_EQ(offered.last(), applications + QStringLiteral("/aardvark-text.desktop"));
    EXPECT_EQ(image->externalApplicationPath(), painter);
    // Choosing a program also opens the item with it at once.
    EXPECT_EQ(programsStarted(), QStringList {"painter"});
}

TEST_F(ExternalEditorTest, OnlyAWebPagesHttpAddressOpensInTheBrowser)
{
    openWindow();
    const PLMBinderDocumentPointer page = item(QStringLiteral("s1"));
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {{"https://example.org/a?b=1", true}, {"http://example.org", true},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        QVariantMap settings;
        // The empty row leaves OriginalURL out altogether instead of storing an empty address.
        if (*c.address)
            settings.insert(QStringLiteral("OriginalURL"), QUrl(QString::fromUtf8(c.address)));
        page->setMediaSettings(settings);
        selectInBinder({QStringLiteral("s1")});
        opened.clear();
        QList<QUrl> urls;
        // The fixture's opener keeps only local paths, which are empty for an http address, so
        // this one records whole URLs.
        platform::Workspace::setURLOpener([&urls](const QUrl& url) {
            urls << url;
            return true;
        });
        EXPECT_EQ(controller->editors().canOpenURLInBrowser(), c.opens);
        // Called even where the command is not offered, so the action itself must refuse a file:
        // or javascript: address.
        controller->openURLInBrowser();
        EXPECT_EQ(urls, c.opens ? QList<QUrl> {QUrl(QString::fromUtf8(c.address))} : QList<QUrl> {});
    }
    // Two items: no address to open.
    selectInBinder({QStringLiteral("s1"), QStringLiteral("s2")});
    EXPECT_FALSE(controller->editors().canOpenURLInBrowser());
}
