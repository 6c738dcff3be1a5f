// File > Export > Plumener 2 Project... in the project window: the save panel, the copy read back by the
// previous format's reader, and the two places the copy may never go.
#include "WindowTestSupport.h"

#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/legacy/PLMOldFileFormatConverter.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/SavePanel.h"

// Replaces the save panel and the alerts with presenters that record what they were given. A test
// queues the paths to choose, runs the export and then reads the recordings.
class LegacyExportWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // The values are copied out during the call, since the panel is passed by reference and is
        // not kept. The previous presenter is saved for TearDown.
        m_previousPresenter = platform::SavePanel::setPresenter([this](platform::SavePanel& panel, QWidget* sheet) {
            shownPanels << PanelSeen {panel.title, panel.prompt, panel.nameFieldStringValue, panel.allowedFileTypes,
                panel.directoryURL.toLocalFile(), sheet};
            // An empty queue means Cancel. This is what ends the export when choices are refused
            // and the panel keeps coming back: two queued paths lead to three panels.
            if (choices.isEmpty())
                return qint64(platform::ModalResponseCancel);
            panel.setURLs({QUrl::fromLocalFile(choices.takeFirst())});
            return qint64(platform::ModalResponseOK);
        });
        // Records title and explanation as a pair, so a test can check both, and answers with a
        // default response.
        m_previousAlerts = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts << QStringList {alert.messageText, alert.informativeText};
            return platform::Alert::Response {};
        });
    }
    void TearDown() override
    {
        // Both lambdas capture this fixture, so they are taken out before it is torn down.
        platform::SavePanel::setPresenter(m_previousPresenter);
        platform::Alert::setPresenter(m_previousAlerts);
        ProjectWindowTest::TearDown();
    }

    // Looks the item up by its command and not by its title, which leaves the title free to be
    // checked by the test. Returns null when the menu has no such item.
    platform::MenuItem* exportItem(PLMMainMenu& menu)
    {
        for (QAction* action : menu.menu(QStringLiteral("exportMenu"))->actions()) {
            if (auto* item = qobject_cast<platform::MenuItem*>(action);
                item && item->actionName() == platform::CommandId {u"exportAsPlumener2Project"})
                return item;
        }
        return nullptr;
    }

    struct PanelSeen {
        QString title;
        QString prompt;
        QString name;
        QStringList types;
        QString folder;
        // Kept for comparison with the document's window; the fixture does not own it.
        QWidget* sheetWindow = nullptr;
    };
    QList<PanelSeen> shownPanels;
    // Consumed from the front, one path for each panel shown.
    QStringList choices;
    QList<QStringList> alerts;

private:
    platform::SavePanel::Presenter m_previousPresenter;
    platform::Alert::Presenter m_previousAlerts;
};

// Exports through the menu item, then opens the copy the way an older project is opened: converted
// first, then read as a document and compared with the original.
TEST_F(LegacyExportWindowTest, TheFileMenuWritesACopyThePreviousFormatReaderOpens)
{
    openWindow();
    PLMMainMenu menu;
    platform::MenuItem* entry = exportItem(menu);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->title(), QStringLiteral("Plumener 2 Project..."));
    const QString target = folder.filePath(QStringLiteral("Out/Novel for the old edition.plum"));
    // Creates the folder Out, but not the package itself, which the export has to write.
    QDir().mkpath(QFileInfo(target).absolutePath());
    choices = {target};
    ASSERT_TRUE(entry->performAction());

    // ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(shownPanels.size(), 1);
    const PanelSeen& panel = shownPanels.first();
    EXPECT_EQ(panel.title, QStringLiteral("Export"));
    EXPECT_EQ(panel.prompt, QStringLiteral("Export"));
    EXPECT_EQ(panel.name, QStringLiteral("Novel v2 Copy.plum"));
    EXPECT_EQ(panel.types, QStringList {QStringLiteral("plum")});
    EXPECT_EQ(panel.sheetWindow, document->windowForSheet());
    EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).join(u' ').toStdString();
    // The project is a package, that is a folder, so the check looks for a file inside it.
    ASSERT_TRUE(QFileInfo::exists(QDir(target).filePath(QStringLiteral("Files/version.txt"))));

    // The reader of the previous format takes the copy in as a project with the same items and texts.
    PLMOldFileFormatConverter converter;
    platform::Error error;
    // This has to come before readFromURL, which is given the same path and reads the project as
    // the converter left it. The silent option is set so that the update does not wait for an
    // answer.
    ASSERT_TRUE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(
        target, {{PLMProjectUpdateOptionUpdateSilently, true}}, &error))
        << error.localizedRecoverySuggestion().toStdString();
    auto copy = std::make_shared<PLMMainDocument>();
    ASSERT_TRUE(copy->readFromURL(QUrl::fromLocalFile(target), PLMProjectDocumentType, &error))
        << error.localizedDescription().toStdString();
    // Its items are there once it has its window, as a project opened by the user.
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    copy->makeWindowControllers();
    // The maker is static, so it is set just for this one call and cleared again; otherwise later
    // tests would inherit it.
    PLMProjectPort::setWindowControllerMaker(nullptr);
    // Used in the failure message below, to show which titles the copy does have.
    QStringList titles;
    for (const PLMBinderDocumentPointer& each : copy->allBinderDocuments())
        titles << each->title();
    // Answers the first document with the title, or null, so it suits titles that occur once in
    // the project.
    const auto titled = [&](const QString& title) -> PLMBinderDocumentPointer {
        for (const PLMBinderDocumentPointer& each : copy->allBinderDocuments()) {
            if (each->title() == title)
                return each;
        }
        return nullptr;
    };
    for (const QString& name : {QStringLiteral("Chapter"), QStringLiteral("s3"), QStringLiteral("Part")}) {
        SCOPED_TRACE(name.toStdString());
        const PLMBinderDocumentPointer original = item(name);
        ASSERT_TRUE(original);
        const PLMBinderDocumentPointer read = titled(name);
        ASSERT_TRUE(read) << titles.join(u',').toStdString();
        EXPECT_EQ(read->type(), original->type());
        // The parent is asserted before its title is compared, because an item that lost its place
        // in the tree would otherwise crash the test.
        ASSERT_TRUE(read->binderParent());
        EXPECT_EQ(read->binderParent()->title(), original->binderParent()->title());
    }
    ASSERT_TRUE(titled(QStringLiteral("s3")));
    EXPECT_EQ(
        copy->mainTextStorageForBinderDocument(titled(QStringLiteral("s3")))->string(), QStringLiteral("Scene 3."));
    // Compares the totals, which also catches items lost or added outside the three checked by
    // name.
    EXPECT_EQ(copy->allBinderDocuments().size(), document->allBinderDocuments().size());
}

TEST_F(LegacyExportWindowTest, TheProjectItselfAndAnotherOpenProjectAreRefusedAndThePanelShowsAgain)
{
    openWindow();
    documenttest::ProjectBuilder otherBuilder(folder.filePath(QStringLiteral("Other.plum")));
    otherBuilder.write();
    auto other = std::make_shared<PLMMainDocument>();
    platform::Error error;
    ASSERT_TRUE(other->readFromURL(QUrl::fromLocalFile(otherBuilder.path), PLMProjectDocumentType, &error));
    platform::DocumentController& documents = platform::DocumentController::shared();
    // The second project has no window here. Being registered with the shared document controller
    // is what makes it count as open.
    documents.addDocument(document);
    documents.addDocument(other);

    // The project's own package (named through a path that is not its plain one), then the other open
    // project, then Cancel: two refusals, three panels, nothing written.
    choices = {folder.filePath(QStringLiteral("Out/../Novel.plum")), otherBuilder.path};
    // Out has to exist for "Out/../Novel.plum" to resolve on disk to the project's own package.
    QDir().mkpath(folder.filePath(QStringLiteral("Out")));
    document->runCommand(platform::CommandId {u"exportAsPlumener2Project"}, nullptr);
    // The size is asserted first because the entries are then read by index.
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts[0],
        (QStringList {QStringLiteral("You cannot overwrite the current project."),
            QStringLiteral("You are trying to overwrite the project from which you are exporting. "
                           "This is forbidden, as it will destroy the project data.")}));
    EXPECT_EQ(alerts[1],
        (QStringList {QStringLiteral("You cannot overwrite an open project."),
            QStringLiteral("You are trying to overwrite a project that is currently open. This is "
                           "forbidden, as it will destroy the project data.")}));
    ASSERT_EQ(shownPanels.size(), 3);
    // The panel comes back where the refused choice was.
    EXPECT_EQ(shownPanels[2].name, QStringLiteral("Other.plum"));
    // Both packages keep the current format's version ("18" would be the copy's).
    for (const QString& package : {packagePath, otherBuilder.path})
        EXPECT_EQ(documenttest::readBytes(QDir(package).filePath(QStringLiteral("Files/version.txt"))), "23");
    // The controller is shared by the whole process, so both documents are taken out again.
    documents.removeDocument(other.get());
    documents.removeDocument(document.get());
}
