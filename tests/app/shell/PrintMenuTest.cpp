// The File menu's Print command reaches the project of the front window and prints what its focused editor
// shows; with nothing printable shown it is disabled.

#include "ShellTestSupport.h"

#include "app/document/PLMDocumentPrinter.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/WindowController.h"

#include <QMainWindow>
#include <QTest>

// Opens a project through the document controller, changes what its editor shows and checks how
// the Print item validates and acts. An empty editor disables the item; with the scene shown, the
// command writes a PDF to a preset path, and pdftotext reads it back.
class PrintMenu : public ShellTest { };

TEST_F(PrintMenu, PrintsTheFocusedEditorsTextToTheChosenFile)
{
    REQUIRE_TOOL("pdftotext");
    auto shell = makeShell(true);
    shell->launch();
    PLMMainMenu& menu = shell->delegate().mainMenu();
    const QString path = makeProject(QStringLiteral("Printing"));
    std::shared_ptr<PLMMainDocument> project;
    // The callback fills the variable and the next check reads it without waiting, so the document
    // has to be delivered before this call returns.
    shell->documentController().openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
        [&](std::shared_ptr<platform::Document> document, bool, const platform::Error&) {
            project = std::dynamic_pointer_cast<PLMMainDocument>(document);
        });
    ASSERT_TRUE(project && project->mainWindowController());
    // The command is aimed at the front window's project, so that window must be active before the
    // item is validated.
    ASSERT_TRUE(QTest::qWaitForWindowActive(project->mainWindowController()->mainWindow()));
    auto* windowController = dynamic_cast<PLMMainWindowController*>(project->mainWindowController().get());
    ASSERT_TRUE(windowController);
    PLMDocumentViewController* editor = windowController->currentDocumentViewController();
    ASSERT_TRUE(editor);

    platform::MenuItem* print = menu.itemWithAction(platform::CommandId {u"printDocument"});
    ASSERT_TRUE(print);
    editor->setBinderDocuments({});
    EXPECT_FALSE(print->validate());
    // Page setup does not depend on shown text and stays enabled.
    EXPECT_TRUE(menu.itemWithAction(platform::CommandId {u"runPageLayout"})->validate());

    editor->setBinderDocuments({project->binderDocumentForUniqueID(projects.back()->scene->uniqueID())});
    const QString pdf = pathFor(QStringLiteral("scene.pdf"));
    // Set before the command runs, so that the output lands in a known file.
    PLMProjectPrintingPort::of(*project).documentPrinter().setSavingPath(pdf);
    ASSERT_TRUE(print->validate());
    ASSERT_TRUE(print->performAction());
    // The "-" sends the extracted text to standard output.
    const testtools::ToolResult text = testtools::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(QString::fromUtf8(text.standardOutput).contains(QStringLiteral("It was a dark and stormy night.")))
        << text.standardOutput.toStdString();
    project->close();
}
