// The whole road of a new project, as a user takes it: the chooser at launch, Blank, Create..., a new folder
// and a name in the save dialog, then the project's window.
#include "TemplatesTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMTemplateXMLGenerator.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMApplicationShell.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMShellPreferences.h"
#include "app/shell/PLMStartupPanelController.h"
#include "app/templates/PLMTemplatesPanelController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/tables/JXOutlineView.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/foundation/UserDefaults.h"
#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace newprojectflowtest {

// Saves a picture of the widget when PLM_SCREENSHOT_DIR names a folder (runs under Xvfb).
void shoot(QWidget* widget, const char* name)
{
    // Without the variable no picture is taken and the checks run just the same. The whole
    // top-level window is grabbed, so a widget anywhere inside it will do, and a null widget is
    // skipped.
    const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    if (!folder.isEmpty() && widget)
        widget->window()->grab().save(QDir(folder).filePath(QLatin1String(name)));
}

class NewProjectFlow : public TemporaryFolderTest {
protected:
    // The base class runs first because folder() is handed on to the support code.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        templatestest::beginNewProjectRoad(folder());
    }
    void TearDown() override { templatestest::endNewProjectRoad(); }
};

TEST_F(NewProjectFlow, BlankInANewFolderOpensAWindowThatTakesTyping)
{
    REQUIRE_TOOL("xmllint");
    PLMApplicationShell shell(PLMApplicationShell::Options {true});
    shell.launch();
    // startPanel() returns a reference. Casting its address gives null for a panel of another
    // class, which the assertion reports, where a reference cast would throw.
    auto* panel = dynamic_cast<PLMTemplatesPanelController*>(&shell.delegate().startPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible()) << "a launch with nothing to open shows the chooser";
    const QList<QListWidgetItem*> blank = panel->tableView()->findItems(QStringLiteral("Blank"), Qt::MatchExactly);
    ASSERT_EQ(blank.size(), 1);
    // Making the row current has to be enough to select the template; no click is sent to the
    // list.
    panel->tableView()->setCurrentItem(blank.first());
    ASSERT_EQ(panel->selectedTemplateRecord().value(PLMTemplateTitleKey), QStringLiteral("Blank"));
    shoot(panel->window(), "chooser.png");

    bool dialogDriven = false;
    // Looks for the dialog until it shows (later on a loaded machine), then fills it in once.
    QTimer driver;
    // The save dialog runs an event loop of its own inside the click on Create... further down, so
    // that call does not return until the dialog closes. Whatever fills in the dialog must
    // therefore be started before the click.
    driver.setInterval(100);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // The cast gives null both when nothing is modal and when the modal widget is something
        // else; the timer then keeps ticking.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before anything else, since processEvents() below could deliver another tick and
        // fill the dialog in a second time.
        driver.stop();
        dialog->setDirectory(folder());
        // "newFolderButton" and "fileNameEdit" are object names inside Qt's own widget dialog, so
        // these lookups find nothing in a native one.
        if (auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton")))
            newFolder->click();
        QCoreApplication::processEvents();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Leaves dialogDriven false with the timer stopped. The 20-second fallback then closes the
        // dialog, the click returns and the assertion after it fails.
        if (!name)
            return;
        shoot(dialog, "save-dialog.png");
        name->setFocus();
        // Relative to the directory set above: the button has just made "New Folder" there. The
        // name is typed without a suffix, and the program has to add ".plum" to arrive at the path
        // checked below.
        name->setText(QStringLiteral("New Folder/First Book"));
        // Set before the key press, because Return can close the dialog. It records that the name
        // was filled in, not that the dialog accepted it.
        dialogDriven = true;
        QTest::keyClick(name, Qt::Key_Return);
    });
    driver.start();
    // Never left hanging in the dialog.
    QTimer::singleShot(20000, [] {
        // The lambda captures nothing, so it can still run after the test's own variables are
        // gone.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    QTest::mouseClick(panel->createButton(), Qt::LeftButton);
    ASSERT_TRUE(dialogDriven);
    const QString path = pathFor(QStringLiteral("New Folder/First Book.plum"));
    // The project need not be open yet when the click returns, so events are processed until the
    // controller lists it.
    ASSERT_TRUE(testtools::processEventsUntil([&] { return !shell.documentController().documents().empty(); }));
    EXPECT_FALSE(panel->isVisible());

    // The package as a new project has it.
    EXPECT_EQ(readFile(path + QStringLiteral("/Files/version.txt")), "23");
    EXPECT_EQ(testtools::runTool(
                  QStringLiteral("xmllint"), {QStringLiteral("--noout"), path + QStringLiteral("/First Book.plumx")})
                  .exitCode,
        0);

    // Gives null if the document is of another class; otherwise the pointer shares ownership and
    // keeps the project alive to the end of the test.
    const auto project = std::dynamic_pointer_cast<PLMMainDocument>(shell.documentController().documents().front());
    ASSERT_TRUE(project);
    PLMBinderController* binder = PLMBinderController::of(project->binderController());
    ASSERT_NE(binder, nullptr);
    EXPECT_EQ(binder->draftFolder()->title(), QStringLiteral("Draft"));
    EXPECT_EQ(binder->researchFolder()->title(), QStringLiteral("Research"));
    EXPECT_EQ(binder->trashFolder()->title(), QStringLiteral("Trash"));
    auto* window = dynamic_cast<PLMMainWindowController*>(project->mainWindowController().get());
    ASSERT_NE(window, nullptr);
    // A child widget counts as visible only once its window is shown, so the checks on the panes
    // have to wait for this.
    ASSERT_TRUE(testtools::processEventsUntil([&] { return window->window()->isVisible(); }));
    // A blank project asks for no inspector: the binder and the editor are in view.
    EXPECT_TRUE(window->isBinderVisible() && window->binderView()->isVisible());
    EXPECT_TRUE(window->mainDocumentViewController()->view()->isVisible());
    EXPECT_FALSE(window->isInspectorVisible());

    // Typing goes into a text of the draft.
    PLMBinderDocumentPointer text;
    // There is no break, so of several texts in the draft the last one is used. Items of other
    // types are passed over.
    for (const PLMBinderDocumentPointer& item : binder->draftFolder()->binderChildren()) {
        if (item->type() == PLMBinderDocument::TextType)
            text = item;
    }
    // Makes a text if the template brought none, so the typing check does not depend on what Blank
    // contains.
    if (!text) {
        text = PLMBinderDocument::initLeaf();
        text->setType(PLMBinderDocument::TextType);
        text->setTitle(QStringLiteral("Chapter One"));
        binder->draftFolder()->addChild(text);
    }
    PLMDocumentViewController* pane = window->mainDocumentViewController();
    pane->setBinderDocuments({text});
    // The text view may not exist yet right after the document is set, so the pointer is tested
    // before its state is asked for.
    ASSERT_TRUE(testtools::processEventsUntil([&] { return pane->textView() && pane->textView()->isEditable(); }));
    pane->textView()->setFocus();
    // Sends key events to the view, so the words pass through its own key handling instead of
    // being set as its contents.
    QTest::keyClicks(pane->textView(), QStringLiteral("It began"));
    EXPECT_TRUE(pane->textView()->string().contains(QStringLiteral("It began")));
    shoot(window->window(), "first-book.png");
    shell.application().terminate(nullptr);
}

TEST_F(NewProjectFlow, TheNovelTemplateShowsItsBinder)
{
    // As the program itself launches: Getting Started first, with its "Open" button.
    const bool gettingStarted = PLMTemplatesPanelController::gettingStartedAvailable();
    // This setting is static and outlives the test. The old value is put back as soon as the panel
    // is reached, ahead of the assertions that could leave the test early.
    PLMTemplatesPanelController::setGettingStartedAvailable(true);
    PLMApplicationShell shell(PLMApplicationShell::Options {true});
    shell.launch();
    auto* panel = dynamic_cast<PLMTemplatesPanelController*>(&shell.delegate().startPanel());
    PLMTemplatesPanelController::setGettingStartedAvailable(gettingStarted);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->tableView()->currentItem()->text(), QStringLiteral("Getting Started"));
    EXPECT_EQ(panel->createButton()->text(), QStringLiteral("Open"));
    shoot(panel->window(), "chooser-getting-started.png");
    // value(0) gives a null item when nothing matches instead of reading past the end of the list;
    // the check on the button then fails.
    panel->tableView()->setCurrentItem(panel->tableView()->findItems(QStringLiteral("All"), Qt::MatchExactly).value(0));
    EXPECT_EQ(panel->createButton()->text(), QStringLiteral("Create..."));
    shoot(panel->window(), "chooser-all.png");
    // Takes the place of the save dialog and answers with a path at once, so no modal loop runs
    // here and no timer is needed to drive it.
    panel->setSavePanelRunner([&](QWidget*, const QString&) { return pathFor(QStringLiteral("Saga.plum")); });
    panel->tableView()->setCurrentItem(
        panel->tableView()->findItems(QStringLiteral("Fiction"), Qt::MatchExactly).value(0));
    // A reference to the panel's own list, read after Fiction became current. The iterators taken
    // from it hold only while that list is unchanged.
    const QList<QVariantMap>& fiction = panel->currentTemplates();
    const auto novel = std::find_if(fiction.cbegin(), fiction.cend(),
        [](const QVariantMap& record) { return record.value(PLMTemplateTitleKey) == QStringLiteral("Novel"); });
    ASSERT_NE(novel, fiction.cend());
    // The view selects by position: a record found third in the list gives index 2.
    panel->templatesView()->setSelectedTemplateIndex(novel - fiction.cbegin());
    panel->createProject(true);
    ASSERT_TRUE(testtools::processEventsUntil([&] { return !shell.documentController().documents().empty(); }));
    const auto project = std::dynamic_pointer_cast<PLMMainDocument>(shell.documentController().documents().front());
    ASSERT_TRUE(project);
    QStringList draft;
    for (const PLMBinderDocumentPointer& item : project->binderController()->draftFolder()->binderChildren())
        draft.append(item->title());
    // The draft must hold Chapter and nothing else. For the research folder only the first item
    // and the presence of Characters are fixed, so further items there do no harm.
    EXPECT_EQ(draft, QStringList {QStringLiteral("Chapter")});
    QStringList research;
    for (const PLMBinderDocumentPointer& item : project->binderController()->researchFolder()->binderChildren())
        research.append(item->title());
    EXPECT_EQ(research.value(0), QStringLiteral("About This Template"));
    EXPECT_TRUE(research.contains(QStringLiteral("Characters")));
    if (auto* window = dynamic_cast<PLMMainWindowController*>(project->mainWindowController().get())) {
        // The result is not asserted, since the checks below fail anyway if the window is still
        // hidden after 3000 ms.
        testtools::processEventsUntil([&] { return window->window()->isVisible(); }, 3000);
        // The template shows the inspector: a writer's first project opens with the binder, the editor and the
        // inspector in view.
        EXPECT_TRUE(window->isBinderVisible() && window->binderView()->isVisible());
        EXPECT_TRUE(window->mainDocumentViewController()->view()->isVisible());
        EXPECT_TRUE(window->isInspectorVisible());
        ASSERT_NE(window->inspectorView(), nullptr);
        EXPECT_TRUE(window->inspectorView()->isVisible());
        // A visible pane can still be too narrow to use, so its width is checked too.
        EXPECT_GE(window->inspectorView()->width(), 150);
        // The binder opened out, as a writer looks at a new project.
        window->binder()->setFocus();
        window->sidebars().expandAll(nullptr);
        shoot(window->window(), "novel.png");
    }
    // The template's own index took the new package's name: the package holds that one only, also once
    // the project is saved and closed.
    const QString saga = pathFor(QStringLiteral("Saga.plum"));
    // Reads the folder anew at each call, so the same question can be put before and after the
    // project closes.
    const auto indexNames = [&] { return QDir(saga).entryList({QStringLiteral("*.plumx")}, QDir::Files); };
    EXPECT_EQ(indexNames(), QStringList {QStringLiteral("Saga.plumx")});
    shell.application().terminate(nullptr);
    // Asked again because closing may write the project once more; a save under the template's
    // name would leave Novel.plumx beside Saga.plumx.
    EXPECT_EQ(indexNames(), QStringList {QStringLiteral("Saga.plumx")});
}

} // namespace newprojectflowtest
