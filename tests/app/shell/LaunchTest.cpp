// The launch: reopening the projects recorded at the last quit (backmost first, the recorded order kept),
// the start panel when there is nothing to reopen, files and item links given to the program, and quitting,
// which records the open projects for the next launch; the launch after an unclean close.

#include "ShellTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/commands/PLMApplicationCommandIds.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/shell/PLMApplication.h"
#include "framework/controls/PLMProgressPanel.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/WindowController.h"

#include <QDialog>
#include <QFile>
#include <QTest>
#include <QWidget>

// Runs the launch of a whole shell against project packages on disk and reads back the open
// projects, the alerts and the number of start panel shows. User defaults carry the state from one
// launch to the next, so a test plays the earlier session either by writing PLMLastOpenDocuments
// itself or by terminating a first shell. The record and any stale lock have to be in place before
// launch is called. The handlers set on PLMAppDelegate are static and capture locals by reference,
// so the tests that set one put it back to null at their end.
class Launch : public ShellTest { };

TEST_F(Launch, RecordedProjectsReopenBackmostFirstAndAMissingOneIsSkipped)
{
    const QString front = makeProject(QStringLiteral("Front"));
    const QString middle = makeProject(QStringLiteral("Middle"));
    const QString back = makeProject(QStringLiteral("Back"));
    // The record lists projects front to back. The launch works from its end, so Back opens first
    // and Front, opened last, lands on top.
    platform::UserDefaults::standard().setObject(PLMLastOpenDocuments, QStringList {front, middle, back});
    // Removed after it was recorded, so the launch meets a path that leads nowhere. It has to pass
    // over it without an alert and go on to Front.
    ASSERT_TRUE(QDir(middle).removeRecursively());

    QStringList openingOrder;
    const platform::ObserverToken opened(platform::NotificationCenter::defaultCenter(),
        platform::NotificationCenter::defaultCenter().addObserver(
            PLMBinderDocumentTitleDidChangeNotification, nullptr, [&](const platform::Notification& notification) {
                // The notification carries an untyped pointer, so this cast holds only while the
                // poster of the title change is a PLMMainDocument. A project that posted twice
                // would appear twice and fail the comparison below.
                openingOrder.append(static_cast<const PLMMainDocument*>(notification.object)->displayName());
            }));

    auto shell = makeShell();
    shell->launch();
    EXPECT_EQ(openingOrder, (QStringList {QStringLiteral("Back"), QStringLiteral("Front")}));
    EXPECT_EQ(openPathsFrontToBack(*shell), (QStringList {front, back}));
    EXPECT_EQ(startPanelShows, 0);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(shell->delegate().applicationFinishedLaunching());
}

TEST_F(Launch, WhatTheLaunchOpensFollowsTheRecordTheArgumentsAndThePreference)
{
    const QString recorded = makeProject(QStringLiteral("Recorded"));
    const QString given = makeProject(QStringLiteral("Given"));
    struct Case {
        const char* name;
        bool record;
        // An empty variant leaves the preference without a value, and the rows expect that to
        // reopen the record just as if it were on. Only an explicit false turns reopening off.
        QVariant opensRecent;
        QStringList arguments;
        QStringList expectedOpen;
        int expectedStartPanelShows;
    };
    // The start panel is expected exactly where no project ends up open: a project given or
    // reopened gives 0, an empty result gives 1.
    const Case cases[] = {
        {"nothing recorded: the start panel", false, {}, {}, {}, 1},
        {"recorded: reopened", true, {}, {}, {recorded}, 0},
        {"reopening turned off", true, false, {}, {}, 1},
        {"a project given: only it", true, {}, {given}, {given}, 0},
        {"its index file given: its package", true, {}, {PLMProjectSavingPort::plumXMLPathForProjectPath(given)},
            {given}, 0},
        {"a recorded project that has gone: the start panel", true, {}, {}, {}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The counter belongs to the fixture and would otherwise add up over the cases.
        startPanelShows = 0;
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        // The name of the case is also data: the word "gone" in it swaps the recorded project for
        // a path where nothing was made. Rewording that row, or using the word in another, changes
        // what is tested.
        const bool gone = QString::fromLatin1(test.name).contains(QStringLiteral("gone"));
        defaults.setObject(PLMLastOpenDocuments,
            test.record ? QVariant(QStringList {gone ? pathFor(QStringLiteral("Gone.plum")) : recorded}) : QVariant());
        defaults.setObject(PLMOpensRecentProjectOnLaunch, test.opensRecent);

        auto shell = makeShell();
        shell->launch(test.arguments);
        EXPECT_EQ(openPathsFrontToBack(*shell), test.expectedOpen);
        EXPECT_EQ(startPanelShows, test.expectedStartPanelShows);
        // Quitting closes the projects, so the next case can open the same packages again. It also
        // writes a new record, which does no harm because both defaults are set afresh at the top
        // of the loop.
        shell->application().terminate(nullptr);
    }
}

TEST_F(Launch, QuittingRecordsTheOpenProjectsAndTheNextLaunchRestoresThem)
{
    const QString first = makeProject(QStringLiteral("First"));
    const QString second = makeProject(QStringLiteral("Second"));
    {
        auto shell = makeShell();
        shell->launch({first, second});
        // The one opened last stands in front.
        ASSERT_EQ(openPathsFrontToBack(*shell), (QStringList {second, first}));
        bool quitting = false;
        // The answer is expected before terminate returns, since the flag is read on the next line
        // without running the event loop.
        shell->application().terminate(nullptr, [&](bool quit) { quitting = quit; });
        EXPECT_TRUE(quitting);
        EXPECT_TRUE(shell->documentController().documents().empty());
        // Closed the ordinary way: no project is left locked.
        EXPECT_FALSE(QFile::exists(documenttest::lockPath(first)));
        EXPECT_FALSE(QFile::exists(documenttest::lockPath(second)));
    }
    // The round trip: the windows stood as second, first; the record keeps that order, and the
    // next launch opens first and then second, which puts second in front again.
    EXPECT_EQ(recordedPaths(), (QStringList {second, first}));
    EXPECT_FALSE(platform::UserDefaults::standard().hasKey(PLMDocTabPathGroups));

    auto shell = makeShell();
    shell->launch();
    EXPECT_EQ(openPathsFrontToBack(*shell), (QStringList {second, first}));
    EXPECT_EQ(startPanelShows, 0);

    // The Quit item that closes the windows leaves nothing to reopen.
    platform::MenuItem quitAndClose(
        QStringLiteral("Quit and Close Windows"), platform::CommandId {u"terminatePlumener"});
    // The command is the same as for the plain Quit; the tag on the sender tells the two apart, so
    // the item has to be passed along with the command.
    quitAndClose.setTag(PLMApplication::QuitAndCloseWindowsTag);
    shell->application().runCommand(plmcommand::terminatePlumener, &quitAndClose);
    EXPECT_FALSE(platform::UserDefaults::standard().hasKey(PLMLastOpenDocuments));
}

TEST_F(Launch, AnItemLinkThatArrivesDuringTheLaunchIsHandledAfterIt)
{
    const QString project = makeProject(QStringLiteral("Linked"));
    QList<QVariantMap> shownQueries;
    PLMAppDelegate::setItemLinkHandler([&](PLMProjectPort&, const QVariantMap& query) { shownQueries.append(query); });

    auto shell = makeShell();
    PLMAppDelegate& delegate = shell->delegate();
    // The two halves of the launch are called by hand here, so that the link can arrive between
    // them.
    delegate.applicationWillFinishLaunching();
    const QString link
        = QStringLiteral("x-plumener-item://") + QUrl::toPercentEncoding(project, "/") + QStringLiteral("?id=ABC-123");
    delegate.openArguments({link});
    EXPECT_TRUE(shell->documentController().documents().empty());
    // While the launch runs the link waits in launchEventURL and no project opens for it; handling
    // it afterwards clears the field, so it is not handled twice.
    EXPECT_TRUE(delegate.launchEventURL().isValid());

    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(openPathsFrontToBack(*shell), QStringList {project});
    ASSERT_EQ(shownQueries.size(), 1);
    EXPECT_EQ(shownQueries[0].value(QStringLiteral("id")).toString(), QStringLiteral("ABC-123"));
    EXPECT_FALSE(delegate.launchEventURL().isValid());

    // A link to a project that does not exist is dropped silently.
    delegate.openArguments({QStringLiteral("x-plumener-item:///nowhere/Missing.plum?id=1")});
    EXPECT_EQ(shownQueries.size(), 1);
    EXPECT_TRUE(alerts.isEmpty());
    PLMAppDelegate::setItemLinkHandler(nullptr);
}

TEST_F(Launch, AFileThatIsNoProjectIsImportedIntoTheFrontmostProjectOnceTheLaunchIsOver)
{
    const QString project = makeProject(QStringLiteral("Research"));
    const QString picture = pathFor(QStringLiteral("picture.png"));
    // The content does not matter, since the importer set below never reads the file.
    documenttest::writeBytes(picture, "not really");
    QStringList imported;
    PLMAppDelegate::setFileImporter([&](PLMProjectPort& into, const QString& path) {
        imported.append(into.displayName() + u':' + QFileInfo(path).fileName());
        return QList<std::shared_ptr<PLMBinderDocument>> {std::make_shared<PLMBinderDocument>()};
    });

    // Without a project the user is told.
    {
        auto shell = makeShell();
        shell->launch();
        EXPECT_FALSE(shell->delegate().importFileViaApplicationOpen(picture));
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0].title, QStringLiteral("No project open."));
    }
    auto shell = makeShell();
    shell->launch({project, picture});
    // Held until the launch is over, then retried.
    EXPECT_TRUE(imported.isEmpty());
    // The retry needs the event loop, which qWaitFor keeps running until the import has come or
    // five seconds have passed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !imported.isEmpty(); }, 5000));
    EXPECT_EQ(imported, QStringList {QStringLiteral("Research:picture.png")});
    PLMAppDelegate::setFileImporter(nullptr);
}

namespace {

// Records the paint events of the top-level window with the given title (and of its children).
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QString title)
        : m_title(std::move(title))
    {
        // Installed on the application object, so the filter sees the events of any widget,
        // including a panel that does not exist yet when the recorder is made.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            // window() of a top-level widget is the widget itself, so the panel and its children
            // are counted alike. The title must match exactly: "Crashed.plum" is the panel, while
            // the project window is titled "Crashed" and is left out.
            if (widget && widget->window()->windowTitle() == m_title)
                ++paints;
        }
        // False lets the event go on to its widget; the recorder only counts.
        return false;
    }

    int paints = 0;

private:
    QString m_title;
};

} // namespace

TEST_F(Launch, AfterAnUncleanCloseTheProjectWindowShowsOnceTheRecoveryIsDone)
{
    // Left by a process of this user that no longer runs: its lock is there and the search strings are not.
    const QString path = makeProject(QStringLiteral("Crashed"));
    const QUrl url = QUrl::fromLocalFile(path);
    // The lock holds the very string the program would write for this project, which makes it look
    // like its own left-over lock.
    documenttest::writeBytes(documenttest::lockPath(path), PLMMainDocument::lockFileStringForProjectURL(url).toUtf8());
    const QString searchStrings = QDir(path).filePath(QStringLiteral("Files/search.indexes"));
    ASSERT_FALSE(QFile::exists(searchStrings));

    // When the recovery is done: whether the panel showing its progress was drawn, and whether it still runs.
    const PaintRecorder panelPaints(QStringLiteral("Crashed.plum"));
    // Minus one means the notification never came. The later check for more than zero fails for
    // that as well as for a panel that was shown but never painted.
    int panelPaintsWhenDone = -1;
    bool panelRunningWhenDone = true;
    const platform::ObserverToken rebuilt(platform::NotificationCenter::defaultCenter(),
        platform::NotificationCenter::defaultCenter().addObserver(
            PLMSearchIndexesWereRebuiltNotification, nullptr, [&](const platform::Notification& notification) {
                const auto* project = static_cast<const PLMMainDocument*>(notification.object);
                panelPaintsWhenDone = panelPaints.paints;
                // A missing panel counts as not running here; that the panel exists is asserted
                // separately after the launch.
                panelRunningWhenDone = PLMProjectSearchStringsPort::of(*project).syncSearchStringsPanel()
                    && PLMProjectSearchStringsPort::of(*project).syncSearchStringsPanel()->isRunning();
            }));

    auto shell = makeShell(true);
    shell->launch({path});

    const std::shared_ptr<PLMProjectPort> project
        = PLMDocumentController::frontmostProject(shell->documentController());
    ASSERT_TRUE(project);
    // The stale lock was taken over without a question, and the strings were rebuilt under the panel.
    EXPECT_TRUE(alerts.isEmpty());
    // The lock is there again with the same text: the project is open and holds it as after an
    // ordinary opening.
    EXPECT_EQ(documenttest::readBytes(documenttest::lockPath(path)),
        PLMMainDocument::lockFileStringForProjectURL(url).toUtf8());
    EXPECT_GT(panelPaintsWhenDone, 0);
    EXPECT_FALSE(panelRunningWhenDone);
    ASSERT_TRUE(PLMProjectSearchStringsPort::of(*project).syncSearchStringsPanel());
    EXPECT_EQ(PLMProjectSearchStringsPort::of(*project).syncSearchStringsPanel()->timesShown(), 1);
    EXPECT_FALSE(PLMProjectSearchStringsPort::of(*project).syncSearchStringsPanel()->window()->isVisible());
    EXPECT_TRUE(QFile::exists(searchStrings));
    EXPECT_EQ(
        PLMProjectSearchStringsPort::of(*project).searchIndexStrings().value(projects.back()->scene->uniqueID()).text,
        QStringLiteral("It was a dark and stormy night."));

    // The window shows within one turn of the event loop after the recovery, with nothing else to wait for.
    ASSERT_TRUE(PLMProjectMainWindowPort::of(*project).mainWindowController()
        && PLMProjectMainWindowPort::of(*project).mainWindowController()->isWindowLoaded());
    QWidget* window = PLMProjectMainWindowPort::of(*project).mainWindowController()->window();
    // Exactly one turn is granted, and only if the window is still hidden. A window waiting for a
    // timer or a second turn would fail the next line.
    if (!window->isVisible())
        QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    // windowTitle still contains Qt's placeholder for the modified mark, so it is taken out before
    // comparing.
    EXPECT_EQ(window->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Crashed"));
}
