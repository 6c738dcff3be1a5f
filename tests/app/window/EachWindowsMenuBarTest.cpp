// Each project window's menu bar acts on its own window: a command chosen from the bar of the window behind
// (as a screen reader chooses it, whichever window is in front) is done to that window's project, and its
// items are enabled as that window's focus allows, while the window in front is left as it was.

#include "WindowTestSupport.h"

#include "app/shell/PLMMainMenu.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/TextStorage.h"

#include <QMenuBar>
#include <QPointer>

namespace {

// The item of the window's own bar at the path of titles ("Format", "Font", "Bold"), its menus filled as a
// reader finds them.
platform::MenuItem* barItem(QMainWindow& window, const QStringList& path)
{
    QList<QAction*> level = window.menuBar()->actions();
    platform::MenuItem* found = nullptr;
    for (qsizetype depth = 0; depth < path.size(); ++depth) {
        QAction* match = nullptr;
        for (QAction* action : level) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            const QString shown = item ? item->title() : QString(action->text()).remove(u'&');
            if (shown == path.at(depth)) {
                match = action;
                break;
            }
        }
        if (!match)
            return nullptr;
        found = qobject_cast<platform::MenuItem*>(match);
        if (depth + 1 < path.size()) {
            auto* menu = qobject_cast<platform::Menu*>(match->menu());
            if (!menu)
                return nullptr;
            menu->updateItemsForReading();
            level = menu->actions();
        }
    }
    return found;
}

bool isBoldAt(const JXBaseTextView& text, qsizetype index)
{
    return text.textStorage()->attributesAtIndex(index).value(platform::FontAttributeName).value<QFont>().bold();
}

} // namespace

class EachWindowsMenuBarTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // Closing takes no backup (into a folder this machine may not have).
        setDefault(QStringLiteral("PLMEnableAutomaticBackup"), false);
    }
    void TearDown() override
    {
        if (second)
            second->close();
        second.reset();
        ProjectWindowTest::TearDown();
    }

    // The first project's window, then a second project's in front of it, each with the menus in its bar.
    void openBoth()
    {
        openWindow();
        first = qobject_cast<QMainWindow*>(controller->window());
        ASSERT_TRUE(first);
        menus.installInWindow(*first);

        const QString path = folder.filePath(QStringLiteral("Second.plum"));
        documenttest::ProjectBuilder builder(path);
        builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Only"), QStringLiteral("Front text."));
        builder.write();
        second = std::make_shared<PLMMainDocument>();
        platform::Error error;
        ASSERT_TRUE(second->readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, &error))
            << error.localizedDescription().toStdString();
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        second->makeWindowControllers();
        PLMProjectPort::setWindowControllerMaker(nullptr);
        secondController = dynamic_cast<PLMMainWindowController*>(second->mainWindowController().get());
        ASSERT_TRUE(secondController);
        front = qobject_cast<QMainWindow*>(secondController->window());
        ASSERT_TRUE(front);
        menus.installInWindow(*front);
        front->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(front));
    }

    // Makes the front window the active one again, its focus in its binder.
    void bringFrontWindowForward()
    {
        front->raise();
        front->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(front));
        secondController->binder()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitUntil([&] { return secondController->binder()->hasFocus(); }));
    }

    static int itemsOf(const PLMMainDocument& project) { return int(project.allBinderDocuments().size()); }

    PLMMainMenu menus;
    QPointer<QMainWindow> first;
    QPointer<QMainWindow> front;
    std::shared_ptr<PLMMainDocument> second;
    PLMMainWindowController* secondController = nullptr;
};

TEST_F(EachWindowsMenuBarTest, TheBarOfTheWindowBehindActsOnItsOwnProject)
{
    openBoth();
    // The window behind shows a text with its words selected and the focus in it.
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    pane->setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(waitUntil([&] { return pane->currentView() == pane->textView(); }));
    JXBaseTextView* text = pane->textView();
    ASSERT_TRUE(text);
    first->raise();
    first->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    text->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return text->hasFocus(); }));
    text->setSelectedRange(platform::Range(0, 5));
    ASSERT_FALSE(isBoldAt(*text, 0));
    bringFrontWindowForward();
    ASSERT_NE(QApplication::activeWindow(), first.data());

    // The format commands are offered in the bar of the window behind, whose focus is in a text, and not in
    // the bar of the one in front, whose focus is in its binder.
    platform::MenuItem* bold
        = barItem(*first, {QStringLiteral("Format"), QStringLiteral("Font"), QStringLiteral("Bold")});
    ASSERT_TRUE(bold);
    platform::MenuItem* frontBold
        = barItem(*front, {QStringLiteral("Format"), QStringLiteral("Font"), QStringLiteral("Bold")});
    ASSERT_TRUE(frontBold);
    EXPECT_NE(bold, frontBold) << "one item serves both bars";
    EXPECT_TRUE(bold->validate());
    EXPECT_FALSE(frontBold->validate());
    EXPECT_EQ(bold->text().section(u'\t', 1), QKeySequence(QStringLiteral("Ctrl+B")).toString(QKeySequence::NativeText))
        << "the bar shows the item's key";
    EXPECT_TRUE(bold->shortcut().isEmpty()) << "the key fires once, through the application's menus";

    struct Case {
        const char* name;
        QStringList path;
        std::function<bool()> doneBehind;
    };
    const int itemsBefore = itemsOf(*document);
    const int frontItemsBefore = itemsOf(*second);
    const bool frontChangedBefore = second->hasChanges();
    const QString frontText = second->binderController()->draftFolder()->binderChildren().first()->uniqueID();
    const Case cases[] = {
        {"a format command", {QStringLiteral("Format"), QStringLiteral("Font"), QStringLiteral("Bold")},
            [&] { return isBoldAt(*text, 0) && !isBoldAt(*text, 5); }},
        {"new text", {QStringLiteral("Project"), QStringLiteral("New Text")},
            [&] { return itemsOf(*document) == itemsBefore + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bringFrontWindowForward();
        if (first->focusWidget() != text) {
            // The focus the window behind had goes back to its text for the format command.
            text->setFocus(Qt::OtherFocusReason);
            bringFrontWindowForward();
        }
        platform::MenuItem* chosen = barItem(*first, c.path);
        ASSERT_TRUE(chosen);
        chosen->trigger();
        EXPECT_TRUE(waitUntil(c.doneBehind)) << "not done to the project behind";
        EXPECT_EQ(itemsOf(*second), frontItemsBefore) << "done to the project in front";
        EXPECT_EQ(second->hasChanges(), frontChangedBefore) << "the project in front changed";
        const std::shared_ptr<JXTextStorage> storage
            = second->mainTextStorageForBinderDocument(second->binderDocumentForUniqueID(frontText));
        ASSERT_TRUE(storage);
        EXPECT_EQ(storage->string(), QStringLiteral("Front text."));
        EXPECT_FALSE(storage->length() > 0
            && storage->attributesAtIndex(0).value(platform::FontAttributeName).value<QFont>().bold());
    }

    // Close Project from the bar of the window behind closes that project alone.
    bringFrontWindowForward();
    platform::MenuItem* close = barItem(*first, {QStringLiteral("File"), QStringLiteral("Close Project")});
    ASSERT_TRUE(close);
    close->trigger();
    EXPECT_TRUE(waitUntil([&] { return !first || !first->isVisible(); })) << "the window behind stays open";
    ASSERT_TRUE(front);
    EXPECT_TRUE(front->isVisible()) << "the window in front closed";
    EXPECT_TRUE(second->mainWindowController());
}
