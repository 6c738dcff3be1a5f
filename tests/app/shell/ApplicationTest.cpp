// The application object and the main menu: the automatic quit, Escape in composition mode, the one-shot
// suppressions, and the menus with their commands validated along the responder chain.

#include "ShellTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMMainMenu.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextListPopUp.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/WindowController.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "platform/text/io/RtfReader.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QSet>
#include <QTest>

// Drives the application object and the main menu through real shells, projects and key presses.
// Settings go into the standard defaults and take effect through a notification or at the next
// validation, while menu items are validated against whatever has the focus at that moment. Hence
// the tests wait for a window to become active before they send keys or validate its commands, and
// validate an item before they read its state or a title that changes. Composition mode is faked
// with a predicate that answers for any project.
class Application : public ShellTest {
protected:
    void TearDown() override
    {
        // The predicate is set on the class and not on one shell, so it would go on reporting
        // composition mode in later tests.
        PLMApplication::setCompositionModeTest(nullptr);
        ShellTest::TearDown();
    }
};

TEST_F(Application, TheAutomaticQuitFollowsItsPreferenceAndQuitsTheOrdinaryWay)
{
    auto shell = makeShell();
    shell->launch({makeProject(QStringLiteral("Idle"))});
    PLMApplication& application = shell->application();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The preference is written first and this is posted afterwards, so the application finds the
    // new value when it hears of the change.
    const auto settingsChanged
        = [] { platform::NotificationCenter::defaultCenter().post(PLMAutoQuitSettingsDidChangeNotification, nullptr); };
    EXPECT_FALSE(application.hasPendingAutomaticQuit());
    defaults.setBool(PLMEnableAutomaticQuit, true);
    settingsChanged();
    EXPECT_TRUE(application.hasPendingAutomaticQuit());
    // Turning it off cancels the pending quit at once.
    defaults.setBool(PLMEnableAutomaticQuit, false);
    settingsChanged();
    EXPECT_FALSE(application.hasPendingAutomaticQuit());

    // A period of no minutes quits on the next pass, recording the open project like any quit.
    defaults.setBool(PLMEnableAutomaticQuit, true);
    // With 0 minutes no waiting is left, but the quit still needs the event loop, which the wait
    // below runs for up to five seconds.
    defaults.setInteger(PLMAutomaticQuitPeriodInMinutes, 0);
    settingsChanged();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell->documentController().documents().empty(); }, 5000));
    // The project is still recorded although its document has been closed, so the recording does
    // not depend on documents that are open after the quit.
    EXPECT_EQ(recordedPaths(), QStringList {projects.back()->builder.path});
}

TEST_F(Application, EscapeLeavesCompositionModeUnlessATextViewHasTheFocusOrOptionIsHeld)
{
    auto shell = makeShell();
    shell->launch({makeProject(QStringLiteral("Composing"))});
    // Stands in for a real composition window: each project is reported as being in composition
    // mode, so only focus, modifier and preference decide the outcome.
    PLMApplication::setCompositionModeTest([](const PLMProjectPort&) { return true; });
    int closeRequests = 0;
    // Counts the requests to close instead of closing anything. The token is declared after the
    // counter and so destroyed before it, as the callback holds a reference to the counter.
    const platform::ObserverToken closing(platform::NotificationCenter::defaultCenter(),
        platform::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("_JXFullScreenShouldCloseNotification"), nullptr,
            [&](const platform::Notification&) { ++closeRequests; }));

    QWidget window;
    auto* plain = new QWidget(&window);
    plain->setFocusPolicy(Qt::StrongFocus);
    auto* text = new platform::TextView(&window);
    window.show();
    window.activateWindow();
    // Focus and key presses go to the active window, so without this wait a row could fail or pass
    // by chance.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    struct Case {
        QWidget* focus;
        Qt::KeyboardModifiers modifiers;
        bool escapePreference;
        int expectedRequests;
    };
    // The first row meets all the conditions. Each of the others changes just one of them, Option,
    // focus or preference, and that alone has to stop the request.
    const Case cases[] = {
        {plain, Qt::NoModifier, true, 1},
        {plain, Qt::AltModifier, true, 0},
        {text, Qt::NoModifier, true, 0},
        {plain, Qt::NoModifier, false, 0},
    };
    for (const Case& test : cases) {
        // Set back for each row, so that a request from the row before is not counted again.
        closeRequests = 0;
        platform::UserDefaults::standard().setBool(PLMFullScreenEscapeClosesFullScreen, test.escapePreference);
        test.focus->setFocus();
        // Sent to the window and not to the widget, so the key takes the ordinary way through the
        // application before it reaches the focused widget.
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape, test.modifiers);
        EXPECT_EQ(closeRequests, test.expectedRequests) << test.focus->metaObject()->className();
    }
    // The loop holds no fatal check, so this line is reached even when a row fails.
    platform::UserDefaults::standard().removeObject(PLMFullScreenEscapeClosesFullScreen);
}

TEST_F(Application, SuppressionsAreOneShot)
{
    auto shell = makeShell();
    PLMApplication& application = shell->application();
    QWidget window;
    window.show();
    application.skipNextActivation();
    // A request without the flag is never dropped, but it uses the skip up.
    EXPECT_TRUE(application.activateIgnoringOtherApps(false));
    EXPECT_TRUE(application.activateIgnoringOtherApps(true));
    application.skipNextActivation();
    // This time the flagged request comes first and is dropped. The one after it shows that the
    // skip lasts for one request only.
    EXPECT_FALSE(application.activateIgnoringOtherApps(true));
    EXPECT_TRUE(application.activateIgnoringOtherApps(true));

    application.suppressNextUserAttentionRequest();
    // 0 is the answer to a suppressed request. The second call gets a request number other than 0,
    // as the suppression is spent.
    EXPECT_EQ(application.requestUserAttention(0), 0);
    EXPECT_NE(application.requestUserAttention(0), 0);
}

TEST_F(Application, TheMainMenuShowsInProjectWindowsWithUniqueShortcutsAndValidatedCommands)
{
    auto shell = makeShell(true);
    shell->launch();
    PLMMainMenu& menu = shell->delegate().mainMenu();

    // Every shortcut belongs to one item: two items with the same one would both stop working.
    QSet<QString> shortcuts;
    // Items without a shortcut are passed over, as their empty strings would count as duplicates
    // of each other.
    for (const platform::MenuItem* item : menu.allItems()) {
        if (item->shortcut().isEmpty())
            continue;
        const QString key = item->shortcut().toString();
        EXPECT_FALSE(shortcuts.contains(key)) << key.toStdString();
        shortcuts.insert(key);
    }
    // Nor do the keys of the Again items the Documents menu gains after a move or a copy to another project.
    for (const char* again : {"Ctrl+Alt+T", "Ctrl+Alt+Shift+C"})
        EXPECT_FALSE(shortcuts.contains(QKeySequence(QString::fromLatin1(again)).toString())) << again;
    EXPECT_EQ(
        menu.itemWithAction(platform::CommandId {u"openDocument"})->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(menu.itemWithAction(platform::CommandId {u"zoomIn"})->shortcut(), QKeySequence(QStringLiteral("Ctrl+>")));
    // The close-all item is kept only when asked for.
    EXPECT_FALSE(menu.itemWithAction(platform::CommandId {u"closeAllBinderDocuments"}));

    struct Case {
        platform::CommandId action;
        bool enabledWithoutProject;
        bool enabledWithProject;
    };
    const Case cases[] = {
        {platform::CommandId {u"openDocument"}, true, true},
        {platform::CommandId {u"terminatePlumener"}, true, true},
        {platform::CommandId {u"performClose"}, false, true},
        {platform::CommandId {u"saveDocumentAs"}, false, true},
        // A project opens with the keyboard in its binder, where a new text can be added.
        {platform::CommandId {u"addNewTextItem"}, false, true},
        {platform::CommandId {u"compile"}, false, true},
    };
    // A failed ASSERT in here leaves only the lambda, not the test, so the steps after the call
    // still run.
    const auto check = [&](bool withProject) {
        for (const Case& test : cases) {
            platform::MenuItem* item = menu.itemWithAction(test.action);
            ASSERT_TRUE(item) << test.action.name().toStdString();
            // The item is validated afresh on each call, so the same item can answer differently
            // before and after the project opens.
            EXPECT_EQ(item->validate(), withProject ? test.enabledWithProject : test.enabledWithoutProject)
                << test.action.name().toStdString() << (withProject ? " with a project" : " without a project");
        }
    };
    // Has to come before the project is opened, while there is no window for the commands to
    // reach.
    check(false);

    const std::shared_ptr<PLMMainDocument> project = openProject(*shell, makeProject(QStringLiteral("Menus")));
    ASSERT_TRUE(project && project->mainWindowController());
    auto* window = project->mainWindowController()->mainWindow();
    ASSERT_TRUE(window);
    // The commands are looked up from the focused widget outwards, so the project's window must be
    // active before the second check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Qt keeps "[*]" in the title as the place for the mark of unsaved changes. It is taken out to
    // leave the project's name.
    EXPECT_EQ(window->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Menus"));
    QStringList titles;
    for (const QAction* action : window->menuBar()->actions())
        titles.append(action->text());
    // Each with its letter for Alt.
    EXPECT_EQ(titles,
        (QStringList {"P&lumener", "&File", "&Edit", "&View", "&Navigate", "&Project", "&Documents", "F&ormat",
            "&Window", "&Help"}));
    check(true);

    // The Quit item that closes the windows says what the next launch will do.
    platform::MenuItem* quitAndClose
        = menu.menu(QStringLiteral("plumenerMenu"))->itemWithTag(PLMApplication::QuitAndCloseWindowsTag);
    ASSERT_TRUE(quitAndClose);
    // Validation also sets the title, so it is called before each of the two title checks. With
    // the preference untouched the item offers to close the windows, and with it off to keep them.
    quitAndClose->validate();
    EXPECT_EQ(quitAndClose->title(), QStringLiteral("Quit and Close Windows"));
    platform::UserDefaults::standard().setBool(PLMOpensRecentProjectOnLaunch, false);
    quitAndClose->validate();
    EXPECT_EQ(quitAndClose->title(), QStringLiteral("Quit and Keep Windows"));

    // In composition mode the document controller's commands are all disabled.
    PLMApplication::setCompositionModeTest([](const PLMProjectPort&) { return true; });
    // The same item was enabled both without and with a project above, so composition mode is what
    // disables it here.
    EXPECT_FALSE(menu.itemWithAction(platform::CommandId {u"openDocument"})->validate());
}

// With the caret in an editor, the main menu's Edit and Format commands reach its text view through the
// responder chain: Copy follows the selection, the Bold key makes the selection bold (and the saved text has
// it bold), and titles from the system's strings show their "&".
TEST_F(Application, TheEditAndFormatMenusReachTheEditorsTextView)
{
    auto shell = makeShell(true);
    shell->launch();
    PLMMainMenu& menu = shell->delegate().mainMenu();
    const QString path = makeProject(QStringLiteral("Editing"));
    const std::shared_ptr<PLMMainDocument> project = openProject(*shell, path);
    ASSERT_TRUE(project && project->mainWindowController());
    auto* window = project->mainWindowController()->mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // The builder's scene only supplies the ID. The document is looked up in the opened project,
    // since the editor works on the project's own objects.
    const PLMBinderDocumentPointer scene = project->binderDocumentForUniqueID(projects.back()->scene->uniqueID());
    auto* windowController = dynamic_cast<PLMMainWindowController*>(project->mainWindowController().get());
    ASSERT_TRUE(windowController);
    PLMDocumentViewController* editor = windowController->currentDocumentViewController();
    editor->setBinderDocuments({scene});
    JXBaseTextView* text = editor->firstTextView();
    ASSERT_TRUE(text);
    // Fatal, because the character positions used below count on exactly this sentence.
    ASSERT_EQ(text->string(), QStringLiteral("It was a dark and stormy night."));
    text->setFocus();
    // Copy, Cut and Bold are validated from the first responder outwards, so they would find
    // another target if the text view did not have the focus.
    ASSERT_EQ(platform::ResponderChain::firstResponderWidget(), text);

    platform::MenuItem* copy = menu.itemWithAction(platform::CommandId {u"copy"});
    platform::MenuItem* bold = menu.menu(QStringLiteral("fontMenu"))->itemWithTag(platform::BoldFontMask);
    ASSERT_TRUE(copy && bold);
    // A caret without a selection: there is nothing to copy, but Select All still applies.
    text->setSelectedRange(platform::Range(0, 0));
    EXPECT_FALSE(copy->validate());
    EXPECT_TRUE(menu.itemWithAction(platform::CommandId {u"selectAll"})->validate());
    // "It was a " takes up positions 0 to 8, so "dark" covers 9 to 12 and the space after it is
    // 13.
    text->setSelectedRange(platform::Range(9, 4)); // "dark"
    EXPECT_TRUE(copy->validate());
    EXPECT_TRUE(menu.itemWithAction(platform::CommandId {u"cut"})->validate());
    EXPECT_TRUE(bold->validate());
    EXPECT_EQ(bold->state(), platform::ControlState::Off);

    // Typed into the window, so this also covers the way from the shortcut to the menu item and on
    // to the text view.
    QTest::keyClick(window->windowHandle(), Qt::Key_B, Qt::ControlModifier);
    const auto fontAt = [&](qsizetype index) {
        return text->textStorage()->attribute(platform::FontAttributeName, index).value<QFont>();
    };
    // 9 is the first letter of "dark", while 8 and 13 are the spaces on either side. Together they
    // show that the bold keeps to the selection.
    EXPECT_TRUE(fontAt(9).bold());
    EXPECT_FALSE(fontAt(8).bold());
    EXPECT_FALSE(fontAt(13).bold());
    // The state is as old as the last validation. Without this call the item would still show Off.
    bold->validate();
    EXPECT_EQ(bold->state(), platform::ControlState::On);
    EXPECT_TRUE(project->binderDocumentIsUnsaved(scene));
    ASSERT_TRUE(project->saveDocument(nullptr));
    // Read from the disk and not through the project, so the check covers what was written and not
    // what is in memory.
    QFile saved(projects.back()->builder.itemFolder(projects.back()->scene) + QStringLiteral("/content.rtf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const auto read = platform::RtfReader::read(saved.readAll());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->string(), text->string());
    // 10 lies within "dark" and 3 within "was", so the saved text has bold where it belongs and
    // not everywhere.
    EXPECT_TRUE(read->attribute(platform::FontAttributeName, 10).value<QFont>().bold());
    EXPECT_FALSE(read->attribute(platform::FontAttributeName, 3).value<QFont>().bold());

    platform::MenuItem* comments = menu.menu(QStringLiteral("navigateInspectorMenu"))->itemWithTag(4);
    ASSERT_TRUE(comments);
    EXPECT_EQ(comments->title(), QStringLiteral("Comments & Footnotes"));
    // The title keeps the plain text. Only the text handed to Qt is doubled, since Qt takes a
    // single "&" as the mark of a shortcut letter.
    EXPECT_EQ(comments->text(), QStringLiteral("Comments && Footnotes")) << "Qt shows a doubled \"&\" as one";

    // Format > Lists: the standard list styles after the four leading items, each titled with its first marker;
    // one makes the paragraph a list and shows ticked, None takes the list off.
    platform::Menu* lists = menu.menu(QStringLiteral("listsMenu"));
    ASSERT_TRUE(lists);
    const QVariantList formats = JXBaseTextView::standardListMenuRepresentedObjects();
    // Fatal, because the loop below reads items up to the index formats.size() + 3.
    ASSERT_EQ(lists->items().size(), formats.size() + 4);
    for (qsizetype i = 0; i < formats.size(); ++i)
        EXPECT_EQ(lists->items().at(i + 4)->representedObject(), formats.at(i)) << i;
    // The position in the list of formats plus the four leading items gives the position in the
    // menu.
    platform::MenuItem* decimal
        = lists->items().at(4 + formats.indexOf(JXListFormat::make(QStringLiteral("{decimal}."), 0)));
    EXPECT_EQ(decimal->title(), QStringLiteral("1."));
    // Reads the paragraph style stored at the given character. A paragraph in no list gives back
    // an empty list.
    const auto listsAt = [&](qsizetype index) {
        return text->textStorage()
            ->attribute(platform::ParagraphStyleAttributeName, index)
            .value<platform::ParagraphStyle>()
            .textLists();
    };
    // A caret is enough: the list command works on the whole paragraph around it, with no text
    // selected.
    text->setSelectedRange(platform::Range(0, 0));
    ASSERT_TRUE(decimal->validate());
    EXPECT_EQ(decimal->state(), platform::ControlState::Off);
    decimal->trigger();
    // The caret's position is asked for again and not assumed to be 0, as making the list may
    // change the text before it.
    ASSERT_EQ(listsAt(text->selectedRange().location).size(), 1);
    EXPECT_EQ(listsAt(text->selectedRange().location).last()->markerFormat(), QStringLiteral("{decimal}."));
    decimal->validate();
    EXPECT_EQ(decimal->state(), platform::ControlState::On);
    // None is the first of the four leading items.
    platform::MenuItem* none = lists->items().at(0);
    ASSERT_TRUE(none->validate());
    none->trigger();
    // Takes the paragraph back to where it started, which shows that None undoes the list and does
    // not add another level.
    EXPECT_TRUE(listsAt(text->selectedRange().location).isEmpty());
}
