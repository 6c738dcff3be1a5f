// The program's document controller: whether a project counts as open (here or by its lock file), the
// requests of other processes, template openings as the project document sees them, the start panel
// following the number of open projects, and the favourite projects file.

#include "ShellTestSupport.h"

#include "app/shell/PLMApplication.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Sheets.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/PropertyList.h"

#include <QDialog>
#include <QFile>
#include <QTest>

class DocumentController : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        QFile::remove(PLMDocumentController::favoriteProjectsPlistPath());
        shell = makeShell();
        shell->launch();
        controller().setDistributedAnswerPoster(
            [this](const QString& name, const QString& object) { postedAnswers.append(name + u'=' + object); });
    }

    PLMDocumentController& controller() { return shell->documentController(); }

    std::shared_ptr<PLMMainDocument> openProject(const QString& path) { return ShellTest::openProject(*shell, path); }

    std::unique_ptr<PLMApplicationShell> shell;
    QStringList postedAnswers;
};

TEST_F(DocumentController, RequestsOfOtherProcessesFollowTheLockFileAndTheProjectsState)
{
    const QString here = makeProject(QStringLiteral("Here"));
    const QString elsewhere = makeProject(QStringLiteral("Elsewhere"));
    const QString closed = makeProject(QStringLiteral("Closed"));
    // Open in another copy: only its lock file tells.
    documenttest::writeBytes(documenttest::lockPath(elsewhere), "held by another copy");
    const std::shared_ptr<PLMMainDocument> open = openProject(here);
    ASSERT_TRUE(open);

    EXPECT_TRUE(controller().isProjectOpenAtPath(here));
    EXPECT_TRUE(controller().isProjectOpenAtPath(elsewhere));
    EXPECT_FALSE(controller().isProjectOpenAtPath(closed));

    struct Case {
        QString path;
        const char* answer;
    };
    for (const Case& test : {Case {here, "YES"}, Case {elsewhere, "NO"}, Case {closed, "YES"}}) {
        SCOPED_TRACE(test.path.toStdString());
        EXPECT_EQ(
            controller().canCloseProjectCheckDistributedNotification(test.path), QString::fromLatin1(test.answer));
    }
    EXPECT_EQ(postedAnswers,
        (QStringList {QStringLiteral("PLMCanCloseProjectResultDistributedNotificationName=YES"),
            QStringLiteral("PLMCanCloseProjectResultDistributedNotificationName=NO"),
            QStringLiteral("PLMCanCloseProjectResultDistributedNotificationName=YES")}));

    // A load request for a project locked elsewhere is ignored; one for a closed project opens it.
    controller().loadProjectDistributedNotification(elsewhere);
    controller().loadProjectDistributedNotification(closed);
    EXPECT_EQ(openPathsFrontToBack(*shell), (QStringList {closed, here}));
    EXPECT_FALSE(controller().ignoreBackupPreferences());

    // Reload closes and reopens (a new document); close closes.
    const auto before = controller().documentForURL(QUrl::fromLocalFile(closed));
    controller().reloadProjectDistributedNotification(closed);
    const auto after = controller().documentForURL(QUrl::fromLocalFile(closed));
    ASSERT_TRUE(after);
    EXPECT_NE(before, after);
    controller().closeProjectDistributedNotification(here);
    EXPECT_FALSE(controller().documentForURL(QUrl::fromLocalFile(here)));
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(DocumentController, AProjectShowingASheetIsNotClosedFromOutside)
{
    shell.reset();
    shell = makeShell(true);
    shell->launch();
    PLMApplicationShell* windowed = shell.get();
    const QString path = makeProject(QStringLiteral("Sheet"));
    std::shared_ptr<PLMMainDocument> project;
    windowed->documentController().openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
        [&](std::shared_ptr<platform::Document> document, bool, const platform::Error&) {
            project = std::dynamic_pointer_cast<PLMMainDocument>(document);
        });
    ASSERT_TRUE(project && project->mainWindowController());
    QWidget* window = project->mainWindowController()->window();
    auto* sheet = new QDialog(window);
    ASSERT_TRUE(platform::Sheets::beginSheet(window, sheet, [](qint64) {}));

    QStringList answers;
    windowed->documentController().setDistributedAnswerPoster(
        [&](const QString&, const QString& answer) { answers.append(answer); });
    EXPECT_EQ(windowed->documentController().canCloseProjectCheckDistributedNotification(path), QStringLiteral("NO"));
    windowed->documentController().closeProjectDistributedNotification(path);
    EXPECT_TRUE(windowed->documentController().documentForURL(QUrl::fromLocalFile(path)));
    platform::Sheets::endSheet(sheet, 0);
    windowed->documentController().closeProjectDistributedNotification(path);
    EXPECT_FALSE(windowed->documentController().documentForURL(QUrl::fromLocalFile(path)));
}

TEST_F(DocumentController, ATemplateOpeningIsSeenByTheProjectWhileItOpensOnly)
{
    const QString path = makeProject(QStringLiteral("From Template"));
    bool sawNewProject = false;
    bool sawSubstitution = false;
    const platform::ObserverToken opening(platform::NotificationCenter::defaultCenter(),
        platform::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("PLMBinderDocumentTitleDidChangeNotification"), nullptr, [&](const platform::Notification&) {
                sawNewProject = controller().isOpeningNewProjectFromTemplate();
                sawSubstitution = controller().shouldSubstituteTemplateTagsInProjectBeingOpened();
            }));
    const QString originalIdentifier = projects.back()->builder.contents.projectIdentifier;
    std::shared_ptr<PLMMainDocument> opened;
    controller().openNewProjectFromTemplateAtURL_enableTemplateSubstitutions_completionHandler(
        QUrl::fromLocalFile(path), false,
        [&](std::shared_ptr<platform::Document> document, bool, const platform::Error&) {
            opened = std::dynamic_pointer_cast<PLMMainDocument>(document);
        });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(sawNewProject);
    EXPECT_FALSE(sawSubstitution);
    // A project made from a template gets its own identifier.
    EXPECT_NE(opened->projectIdentifier(), originalIdentifier);
    EXPECT_FALSE(controller().isOpeningNewProjectFromTemplate());
    EXPECT_FALSE(controller().shouldSubstituteTemplateTagsInProjectBeingOpened());
}

TEST_F(DocumentController, TheStartPanelComesBackWhenTheLastProjectClosesButNotWhenQuitting)
{
    EXPECT_EQ(startPanelShows, 1);
    const std::shared_ptr<PLMMainDocument> first = openProject(makeProject(QStringLiteral("One")));
    const std::shared_ptr<PLMMainDocument> second = openProject(makeProject(QStringLiteral("Two")));
    EXPECT_FALSE(shell->delegate().startPanel().isVisible());
    first->close();
    EXPECT_EQ(startPanelShows, 1);
    second->close();
    EXPECT_EQ(startPanelShows, 2);

    openProject(makeProject(QStringLiteral("Three")));
    shell->application().terminate(nullptr);
    EXPECT_TRUE(controller().documents().empty());
    EXPECT_EQ(startPanelShows, 2);
}

TEST_F(DocumentController, FavouritesAreKeptOnceSortedByNameAndDroppedWhenGone)
{
    const std::shared_ptr<PLMMainDocument> zebra = openProject(makeProject(QStringLiteral("zebra")));
    const std::shared_ptr<PLMMainDocument> apple = openProject(makeProject(QStringLiteral("Apple")));
    const std::shared_ptr<PLMMainDocument> mango = openProject(makeProject(QStringLiteral("mango")));
    const QString file = PLMDocumentController::favoriteProjectsPlistPath();

    controller().addProjectToFavorites(*zebra);
    controller().addProjectToFavorites(*apple);
    controller().addProjectToFavorites(*zebra);
    EXPECT_EQ(controller().favoriteProjectURLBookmarks().size(), 2);
    EXPECT_TRUE(controller().isProjectInFavorites(*apple));
    EXPECT_FALSE(controller().isProjectInFavorites(*mango));
    const QByteArray written = documenttest::readBytes(file);
    controller().removeProjectFromFavorites(*mango);
    EXPECT_EQ(documenttest::readBytes(file), written);

    // The list survives the program: a new controller reads the file.
    controller().addProjectToFavorites(*mango);
    shell.reset();
    shell = makeShell();
    EXPECT_EQ(controller().favoriteProjectURLBookmarks().size(), 3);

    const QString mangoPath = mango->fileURL().toLocalFile();
    ASSERT_TRUE(QDir(mangoPath).removeRecursively());
    platform::Menu menu;
    controller().populateMenuWithProjectFavorites(menu);
    QStringList titles;
    for (const platform::MenuItem* item : menu.items())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->title());
    EXPECT_EQ(titles,
        (QStringList {
            QStringLiteral("Apple"), QStringLiteral("zebra"), QStringLiteral("-"), QStringLiteral("Clear Favorites")}));
    EXPECT_EQ(controller().favoriteProjectURLBookmarks().size(), 2);
    EXPECT_TRUE(menu.itemAtIndex(0)->validate());
    EXPECT_TRUE(menu.itemAtIndex(3)->validate());

    // Choosing a favourite opens it.
    ASSERT_TRUE(menu.itemAtIndex(0)->performAction());
    EXPECT_EQ(openPathsFrontToBack(*shell), QStringList {apple->fileURL().toLocalFile()});

    // Clearing asks first; the empty list removes the file.
    alertAnswers = {1001};
    menu.itemAtIndex(3)->performAction();
    EXPECT_EQ(controller().favoriteProjectURLBookmarks().size(), 2);
    menu.itemAtIndex(3)->performAction();
    EXPECT_TRUE(controller().favoriteProjectURLBookmarks().isEmpty());
    EXPECT_FALSE(QFile::exists(file));
    controller().populateMenuWithProjectFavorites(menu);
    ASSERT_EQ(menu.numberOfItems(), 1);
    EXPECT_FALSE(menu.itemAtIndex(0)->validate());
}

TEST_F(DocumentController, CancellingTheOpenPanelWithNoProjectOpenBringsTheStartPanelBack)
{
    ASSERT_EQ(startPanelShows, 1);
    controller().runCommand(platform::command::openDocument, nullptr);
    EXPECT_EQ(savePanelsShown, 1);
    EXPECT_FALSE(shell->delegate().startPanel().isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return startPanelShows == 2; }, 5000));

    // Choosing a project opens it and leaves the start panel closed.
    savePanelChoice = makeProject(QStringLiteral("Chosen"));
    controller().runCommand(platform::command::openDocument, nullptr);
    QTest::qWait(20);
    EXPECT_EQ(openPathsFrontToBack(*shell), QStringList {savePanelChoice});
    EXPECT_EQ(startPanelShows, 2);
    EXPECT_FALSE(shell->delegate().startPanel().isVisible());
}

TEST_F(DocumentController, AMobileSyncReloadReopensTheProjectWithoutBackups)
{
    const QString path = makeProject(QStringLiteral("Synced"));
    const std::shared_ptr<PLMMainDocument> before = openProject(path);
    ASSERT_TRUE(before);
    bool backupsIgnoredWhileOpening = false;
    const platform::ObserverToken opening(platform::NotificationCenter::defaultCenter(),
        platform::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("PLMBinderDocumentTitleDidChangeNotification"), nullptr, [&](const platform::Notification&) {
                backupsIgnoredWhileOpening = controller().ignoreBackupPreferences();
            }));
    PLMMainDocument* reopened = nullptr;
    controller().closeAndReloadProjectForMobileSync(before, {projects.back()->scene->uniqueID()},
        [&](PLMProjectPort& project) { reopened = &static_cast<PLMMainDocument&>(project); });
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened, before.get());
    EXPECT_TRUE(before->isClosed());
    EXPECT_EQ(controller().documentForURL(QUrl::fromLocalFile(path)).get(), reopened);
    EXPECT_TRUE(backupsIgnoredWhileOpening);
    EXPECT_FALSE(controller().ignoreBackupPreferences());
    EXPECT_TRUE(alerts.isEmpty());
}
