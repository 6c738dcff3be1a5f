// Every shortcut the menus show runs that menu's command while a text view has the keyboard: the editor's,
// the inspector's notes, a quick reference panel's and the composition window's. The text views' own key
// bindings (select all, word and paragraph moves, copy and cut) take none of them.
#include "tests/app/composition/CompositionTestSupport.h"

#include "app/inspector/PLMInspectorViewController.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

class MenuShortcutsInTextViewsTest : public CompositionWindowTest {
protected:
    void SetUp() override
    {
        CompositionWindowTest::SetUp();
        PLMInspectorViewController::install();
        usesInstalledInspector = true;
    }
    void TearDown() override
    {
        CompositionWindowTest::TearDown();
        setInspectorMaker(nullptr);
    }
    PLMInspectorViewController* inspector() const
    {
        return dynamic_cast<PLMInspectorViewController*>(controller->inspector());
    }
    // The main menu in the project window, as the shell puts it there.
    void openWindowWithMenus()
    {
        openWindow();
        menus = std::make_unique<PLMMainMenu>();
        auto* window = qobject_cast<QMainWindow*>(controller->window());
        menus->installInWindow(*window);
        ASSERT_TRUE(waitUntil([window] { return window->menuBar()->isVisible(); }));
    }
    static bool focus(platform::TextView& view)
    {
        view.window()->activateWindow();
        if (!QTest::qWaitForWindowActive(view.window()))
            return false;
        view.setFocus();
        return waitUntil([&] { return QApplication::focusWidget() == &view; });
    }
    // Presses each shortcut of the menus in the text view; answers those that did not run their own item.
    QStringList shortcutsNotRunningTheirItem(platform::TextView& view)
    {
        QStringList failures;
        for (platform::MenuItem* item : menus->allItems()) {
            if (item->isSeparator() || item->shortcut().isEmpty())
                continue;
            ran = nullptr;
            const QKeyCombination key = item->shortcut()[0];
            QTest::keyClick(&view, key.key(), key.keyboardModifiers());
            if (ran != item)
                failures << item->title() + u' ' + item->shortcut().toString() + QStringLiteral(" ran ")
                        + (ran ? ran->title() : QStringLiteral("nothing of the menus"));
        }
        return failures;
    }
    // Each item with a shortcut records that it ran instead of running its command.
    void recordInsteadOfRunning()
    {
        for (platform::MenuItem* item : menus->allItems()) {
            if (!item->shortcut().isEmpty())
                item->setHandler([this](platform::MenuItem& chosen) { ran = &chosen; });
        }
    }

    std::unique_ptr<PLMMainMenu> menus;
    platform::MenuItem* ran = nullptr;
};

TEST_F(MenuShortcutsInTextViewsTest, InlineAnnotationsShortcutAnnotatesTheSelectionAndSelectsNothingMore)
{
    openWindowWithMenus();
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    pane->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return pane->inspectedTextView() != nullptr; }));
    platform::TextView& text = *pane->inspectedTextView();
    ASSERT_EQ(text.string(), QStringLiteral("Scene 2."));
    ASSERT_TRUE(focus(text));
    text.setSelectedRange(platform::Range(0, 5));
    QTest::keyClick(&text, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text.selectedRange(), platform::Range(0, 5));
    EXPECT_TRUE(text.textStorage()->attribute(JXAnnotationAttributeName, 0).isValid());
    EXPECT_FALSE(text.textStorage()->attribute(JXAnnotationAttributeName, 6).isValid());
    // Typing goes on where the writer was, and the text is kept.
    text.setSelectedRange(platform::Range(8, 0));
    QTest::keyClick(&text, Qt::Key_X);
    EXPECT_EQ(text.string(), QStringLiteral("Scene 2.x"));
}

TEST_F(MenuShortcutsInTextViewsTest, EveryMenuShortcutRunsItsItemInEveryTextView)
{
    openWindowWithMenus();
    ASSERT_TRUE(inspector());
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    pane->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return pane->inspectedTextView() != nullptr; }));
    recordInsteadOfRunning();

    // The editor's text.
    platform::TextView& editor = *pane->inspectedTextView();
    ASSERT_TRUE(focus(editor));
    EXPECT_EQ(shortcutsNotRunningTheirItem(editor), QStringList());
    EXPECT_EQ(editor.string(), QStringLiteral("Scene 2."));

    // The inspector's notes.
    ASSERT_TRUE(controller->isInspectorVisible());
    inspector()->setInspectorViewMode(0);
    platform::TextView* notes = inspector()->notesTextView();
    ASSERT_TRUE(notes);
    ASSERT_TRUE(waitUntil([&] { return notes->isVisible(); }));
    ASSERT_TRUE(focus(*notes));
    EXPECT_EQ(shortcutsNotRunningTheirItem(*notes), QStringList());

    // A quick reference panel, a window of its own without menus.
    PLMQuickReferencePanelList& panels = PLMProjectObjectsPort::of(*document).quickReferencePanelList();
    panels.showQuickReferencePanelForBinderDocument_allowRootDocs(item(QStringLiteral("s3")), false);
    PLMQuickReferencePanelController* panel = panels.panelForBinderDocument(item(QStringLiteral("s3")));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitUntil([&] { return panel->firstTextView() != nullptr && panel->firstTextView()->isVisible(); }));
    ASSERT_TRUE(focus(*panel->firstTextView()));
    EXPECT_EQ(shortcutsNotRunningTheirItem(*panel->firstTextView()), QStringList());
    panel->window()->close();

    // The composition window, which carries the menus' shortcuts.
    enterWith({QStringLiteral("s4")});
    ASSERT_TRUE(waitUntil([&] { return composition().firstTextView() != nullptr; }));
    platform::TextView& compose = *composition().firstTextView();
    ASSERT_TRUE(focus(compose));
    EXPECT_EQ(shortcutsNotRunningTheirItem(compose), QStringList());
    composition().closeWithoutFade();
}

namespace {

// The item a menu path such as "Edit > Find > Jump to Selection" names in the menus, or nullptr.
platform::MenuItem* itemAtPath(const PLMMainMenu& menus, const QString& path)
{
    const QStringList titles = path.split(QStringLiteral(" > "));
    platform::MenuItem* found = nullptr;
    const platform::Menu* current = nullptr;
    for (const QString& title : titles) {
        found = nullptr;
        if (!current) {
            for (platform::Menu* menu : menus.menus()) {
                if (menu->title() == title)
                    current = menu;
            }
            if (!current)
                return nullptr;
            continue;
        }
        for (platform::MenuItem* entry : current->items()) {
            if (!entry->isSeparator() && entry->title() == title)
                found = entry;
        }
        if (!found)
            return nullptr;
        current = found->submenu();
    }
    return found;
}

} // namespace

TEST_F(MenuShortcutsInTextViewsTest, TheTypewriterNoticesMenuItemsExistAndRunTheirCommands)
{
    openWindowWithMenus();
    setDefault(QStringLiteral("PLMTypewriterScrollingInformation"), false);
    QStringList explained;
    auto previous = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        explained << alert.informativeText;
        // "OK", and the notice is not to come again.
        return platform::Alert::Response {platform::AlertFirstButtonReturn, true};
    });
    composition().textEditorController().setUsesTypewriterScrolling(true);
    enterWith({QStringLiteral("s1")});
    ASSERT_TRUE(waitUntil([&] { return !explained.isEmpty(); }));
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMTypewriterScrollingInformation")));

    // Both menu paths the notice names are in the menus.
    const QStringList named {QStringLiteral("Edit > Find > Jump to Selection"),
        QStringLiteral("View > Text Editing > Typewriter Scrolling")};
    for (const QString& path : named)
        EXPECT_TRUE(explained.first().contains(path)) << path.toStdString();
    platform::MenuItem* jump = itemAtPath(*menus, named.value(0));
    platform::MenuItem* typewriter = itemAtPath(*menus, named.value(1));
    ASSERT_TRUE(jump && typewriter);
    // The notice gives the jump's shortcut.
    EXPECT_EQ(jump->shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));
    EXPECT_TRUE(explained.first().contains(QStringLiteral("Ctrl-J")));

    // In the composition text both run: typewriter scrolling goes off and on, the jump centres the selection.
    ZRTTextView* text = composition().firstTextView();
    ASSERT_TRUE(text && focus(*text));
    EXPECT_TRUE(typewriter->validate());
    EXPECT_EQ(typewriter->state(), platform::ControlState::On);
    ASSERT_TRUE(typewriter->performAction());
    EXPECT_FALSE(text->usesTypewriterScrolling());
    typewriter->validate();
    EXPECT_EQ(typewriter->state(), platform::ControlState::Off);
    ASSERT_TRUE(typewriter->performAction());
    EXPECT_TRUE(text->usesTypewriterScrolling());
    EXPECT_TRUE(jump->validate());
    EXPECT_TRUE(jump->performAction());
    platform::Alert::setPresenter(std::move(previous));

    // Suppressed, the notice does not come again.
    composition().closeWithoutFade();
    explained.clear();
    previous = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        explained << alert.informativeText;
        return platform::Alert::Response {platform::AlertFirstButtonReturn, false};
    });
    enterWith({QStringLiteral("s2")});
    QTest::qWait(50);
    EXPECT_TRUE(explained.isEmpty());
    platform::Alert::setPresenter(std::move(previous));
    composition().closeWithoutFade();
}
