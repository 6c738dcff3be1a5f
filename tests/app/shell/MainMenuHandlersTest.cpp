// Every command of the main menu reaches a responder that handles it, from one of the places the keyboard
// can be: a command the menu lists must exist somewhere, or choosing it could never do anything.

#include "MainMenuCommandItems.h"
#include "tests/app/window/WindowTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplicationShell.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMMainMenu.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UserDefaults.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSet>

class MainMenuHandlersTest : public ProjectWindowTest {
protected:
    void TearDown() override
    {
        ProjectWindowTest::TearDown();
        // The application's objects outlive the project they served.
        shell.reset();
    }

    std::unique_ptr<PLMApplicationShell> shell;
};

TEST_F(MainMenuHandlersTest, EveryCommandTheMenuListsHasAResponderThatHandlesIt)
{
    // The menu as the program makes it, Close All Documents included.
    platform::UserDefaults::standard().setBool(QStringLiteral("ShowCloseAllDocuments"), true);
    const auto restore
        = qScopeGuard([] { platform::UserDefaults::standard().removeObject(QStringLiteral("ShowCloseAllDocuments")); });
    shell = std::make_unique<PLMApplicationShell>(PLMApplicationShell::Options {false});
    openWindow();
    // The project is one the application has open.
    shell->documentController().addDocument(document);
    PLMMainMenu& menu = shell->delegate().mainMenu();
    ASSERT_TRUE(menu.item(QStringLiteral("closeAllBinderDocumentsMenuItem")));
    // The menus fill some of their items as the focus moves: they are walked again each time.
    const auto commandItems = [&] { return mainMenuCommandItems(menu); };
    QSet<QString> actions;
    for (const platform::MenuItem* entry : commandItems())
        actions.insert(entry->actionName().name());
    ASSERT_GT(actions.size(), 150);

    PLMDocumentViewController& pane = *controller->mainDocumentViewController();
    QWidget* window = controller->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QSet<QString> handled;
    const auto collect = [&](QWidget* focus) {
        if (focus) {
            focus->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(waitUntil([&] { return window->focusWidget() == focus; }));
        } else if (QWidget* focused = window->focusWidget()) {
            focused->clearFocus();
        }
        QApplication::processEvents();
        for (platform::MenuItem* entry : commandItems()) {
            if (platform::ResponderChain::targetForAction(entry->actionName(), entry->target()))
                handled.insert(entry->actionName().name());
        }
    };
    // The binder, the editor's text, its corkboard and its outliner, and no focus at all.
    selectInBinder({QStringLiteral("s1")});
    collect(&binder());
    pane.setBinderDocuments({item(QStringLiteral("s1"))});
    pane.setEditorViewMode(0);
    ASSERT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
    collect(pane.firstTextView());
    pane.setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane.setEditorViewMode(2);
    collect(pane.currentView());
    pane.setEditorViewMode(3);
    collect(pane.outlinerController()->view());
    collect(nullptr);

    QStringList missing;
    for (const QString& action : std::as_const(actions)) {
        if (!handled.contains(action))
            missing << action;
    }
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "no responder handles: " << missing.join(QStringLiteral(", ")).toStdString();

    // Close All Documents: the editors let go of their texts, and the texts close.
    pane.setBinderDocuments({item(QStringLiteral("s1"))});
    pane.setEditorViewMode(0);
    ASSERT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
    ASSERT_FALSE(PLMItemTextStoragesPort::of(*document).openTextStorages().isEmpty());
    document->runCommand(platform::CommandId {u"closeAllBinderDocuments"}, nullptr);
    EXPECT_TRUE(pane.binderDocuments().isEmpty());
    EXPECT_TRUE(PLMItemTextStoragesPort::of(*document).openTextStorages().isEmpty());
}
