// The main menu brought up to date as its menus open: titles and check marks that follow the frontmost
// project (its own name for the label field), the split editors, the corkboard's options and the Window
// menu's quick reference panels; nothing changes while a shortcut is matched with the menus closed.

#include "WindowTestSupport.h"

#include "app/composition/PLMCompositionInspector.h"
#include "app/composition/PLMFullScreenWindowController.h"
#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectScriptFormatsPort.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMMainMenuUpdater.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "framework/fullscreen/JXFullScreenWindow.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

namespace {

// One item as the open menu shows it: "title" with "[x]" when checked and "(off)" when disabled.
QString describe(const platform::MenuItem& item)
{
    // Separators come first because their title, check mark and enabled state say nothing useful
    // in a comparison.
    if (item.isSeparator())
        return QStringLiteral("---");
    QString text = item.title();
    if (item.state() == platform::ControlState::On)
        text += QStringLiteral(" [x]");
    if (!item.isEnabled())
        text += QStringLiteral(" (off)");
    return text;
}

// What the Window menu shows after its Bring All to Front item (tag 5000).
QStringList afterBringAllToFront(const QStringList& shown)
{
    for (qsizetype index = 0; index < shown.size(); ++index) {
        // A prefix match, since describe may have added " [x]" or " (off)" to the title.
        if (shown.at(index).startsWith(QStringLiteral("Bring All to Front")))
            return shown.mid(index + 1);
    }
    // A marker instead of an empty list, so a missing item is not mistaken for one with nothing
    // after it.
    return {QStringLiteral("no Bring All to Front")};
}

} // namespace

// Holds a main menu with its updater for an open project. Menus are not popped up: open emits the
// signals of an opening and a closing menu and reads the items in between.
class MainMenuUpdaterTest : public ProjectWindowTest {
protected:
    // Called by the tests and not from SetUp, because the composition test has to set defaults and
    // install its controller before the project opens.
    void openProject()
    {
        // The label field is renamed so that titles show whether the updater ran: "POV" comes from
        // the project, "Label" is the menu's own text.
        openWindow([](PLMMainDocument& project) { project.setLabelTitle(QStringLiteral("POV")); });
        mainMenu = std::make_unique<PLMMainMenu>();
        updater = std::make_unique<PLMMainMenuUpdater>(*mainMenu);
        // Asked when needed, so it gives the fixture's current document; this test fixture plays
        // the part of the frontmost project.
        updater->setProjectProvider([this] { return document; });
    }

    // Opens the menu as the user does (its tracking notification, its update hook and validation) and
    // answers what it shows; the menu is closed again afterwards.
    QStringList open(const char* outlet)
    {
        platform::Menu* menu = mainMenu->menu(QString::fromLatin1(outlet));
        if (!menu)
            return {QStringLiteral("no menu ") + QString::fromLatin1(outlet)};
        Q_EMIT menu->aboutToShow();
        QStringList shown;
        for (const platform::MenuItem* item : menu->items())
            shown << describe(*item);
        // Ends the tracking that aboutToShow began. Without it the updater would still regard the
        // menu as open, and the checks on closed menus would mean nothing.
        Q_EMIT menu->aboutToHide();
        return shown;
    }

    // Declared before the updater, which is built on a reference to this menu. Members are
    // destroyed in reverse order, so the updater goes first.
    std::unique_ptr<PLMMainMenu> mainMenu;
    std::unique_ptr<PLMMainMenuUpdater> updater;
};

// Puts one window in a known state and then reads many menus from it. The order of the setup
// matters: selection, split, focus, panels, and finally the window brought back to the front.
TEST_F(MainMenuUpdaterTest, OpenMenusFollowTheProjectItsSplitEditorsAndItsPanels)
{
    openProject();
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    // The binder gets the focus first, as when the user clicks there, before the selection
    // changes.
    binder().setFocus();
    QApplication::processEvents();
    selectInBinder({QStringLiteral("Chapter")});
    // The editor follows the binder selection through events, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(waitUntil([&] { return editor->firstBinderDocument() == item(QStringLiteral("Chapter")); }));
    // With split type 2 the editors are named left and right in the titles below.
    controller->setDocumentSplitType(2);
    // Makes the main editor the current one, so the settings that follow are those the menus
    // report on.
    editor->makeCurrentViewFirstResponder();
    editor->editorStates()->corkboardCardsAcross = 12;
    // These open windows of their own, which can take the activation away from the project window.
    controller->editors().quickReferencePanels()->showQuickReferencePanelForBinderDocument(item(QStringLiteral("a")));
    controller->editors().quickReferencePanels()->showQuickReferencePanelForBinderDocument(item(QStringLiteral("b")));
    // The commands go to the project window, as when the user comes back to it.
    controller->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
    // Mode 2 shows up below as "Corkboard [x]". The focus is set again afterwards, as the view
    // that had it belonged to the previous mode.
    editor->setEditorViewMode(2);
    editor->makeCurrentViewFirstResponder();
    QApplication::processEvents();

    // Each row: the item by tag as the open menu shows it, "title" with " [x]" when checked.
    const struct {
        const char* outlet;
        qint64 tag;
        const char* shown;
    } expected[] = {
        {"viewMenu", 101, "Plumenings"},
        {"viewMenu", 102, "Corkboard [x]"},
        {"viewMenu", 103, "Outline"},
        {"viewMenu", 4006, "Use POV Color In"},
        {"viewMenu", 2007, "Hide Binder"},
        {"viewMenu", 2008, "Hide Inspector"},
        // The window shows its toolbar.
        {"viewMenu", 2009, "Hide Toolbar"},
        {"viewMenu", 2010, "Enter Composition Mode"},
        {"corkboardMenu", 4021, "Arrange by POV"},
        {"corkboardMenu", 5023, "Arrange by POV Layout"},
        {"corkboardMenu", 3001, "Show POV Colors Along Edges [x]"},
        {"corkboardMenu", 3008, "Show Status Stamps"},
        {"corkboardMenu", 4012, "Show Card Numbers"},
        // Twelve across is more than the menu offers: its last count is checked.
        {"cardsAcrossMenu", -1, "Auto"},
        {"cardsAcrossMenu", 10, "10"},
        {"cardsAcrossMenu", 11, "11 [x]"},
        {"layoutMenu", 2005, "Hide Header View"},
        {"layoutMenu", 2006, "Hide Footer View"},
        {"openInMenu", 4018, "in Left Editor"},
        {"openInMenu", 4019, "in Right Editor"},
        {"openInMenu", 5004, "with Compilable Subdocuments"},
        {"navigateToViewMenu", -1, "Next View: Right Editor"},
        {"navigateToViewMenu", 0, "Binder"},
        {"navigateToViewMenu", 1, "Left Editor"},
        {"navigateToViewMenu", 2, "Right Editor"},
        {"navigateToViewMenu", 4, "Left Copyholder"},
        {"binderSelectionMenu", 0, "Current Editor [x]"},
        {"binderSelectionMenu", 1, "Left Editor Only"},
        {"binderSelectionMenu", 2, "Right Editor Only"},
        {"navigateMenu", 5022, "Corkboard Selection Affects"},
        {"insertMenu", 3022, "Draft Word Count"},
        {"insertMenu", 3023, "Draft Character Count"},
        {"findMenu", 1, "Filter..."},
        {"findMenu", 5013, "Search in Project"},
        {"projectMenu", 5008, "New Text"},
        {"projectMenu", 3019, "Show Project Targets"},
        {"snapshotsMenu", 4016, "Take Snapshot"},
        // The binder's folder is the selection.
        {"convertDocumentsMenu", 3007, "to File"},
        {"convertDocumentsMenu", 3026, "Web Page to Text"},
        {"editMenu", 3027, "Spelling and Grammar"},
        {"textEditorMenu", 4001, "Show Page View"},
        {"textEditorMenu", 4002, "Facing Pages"},
        {"mediaMenu", 3002, "Play Media File"},
        {"windowMenu", 3013, "Show Scratchpad"},
        {"windowMenu", 3011, "Float Window"},
        // A new project's panels float only in composition mode.
        {"windowMenu", 5001, "Float Quick Reference Panels"},
    };
    // The menu is opened and closed again for every row, so a row does not depend on what an
    // earlier one left behind.
    for (const auto& [outlet, tag, shown] : expected) {
        platform::Menu* menu = mainMenu->menu(QString::fromLatin1(outlet));
        ASSERT_NE(menu, nullptr) << outlet;
        Q_EMIT menu->aboutToShow();
        const platform::MenuItem* item = menu->itemWithTag(tag);
        ASSERT_NE(item, nullptr) << outlet << " " << tag;
        // The disabled mark is stripped, because this comparison is about titles and check marks;
        // whether an item is enabled is checked apart, for a few tags only.
        EXPECT_EQ(describe(*item).remove(QStringLiteral(" (off)")), QString::fromLatin1(shown)) << outlet << " " << tag;
        // The window answers these itself; the others wait for their commands.
        if (tag == 2007 || tag == 2008 || (QLatin1String(outlet) == QLatin1String("navigateToViewMenu") && tag != 4))
            EXPECT_TRUE(item->isEnabled()) << outlet << " " << tag;
        Q_EMIT menu->aboutToHide();
    }
    // After the Bring All to Front item: a separator, a heading, one item per open panel and Close All.
    EXPECT_EQ(afterBringAllToFront(open("windowMenu")),
        QStringList({QStringLiteral("---"), QStringLiteral("Quick Reference Panels (off)"), QStringLiteral("a"),
            QStringLiteral("b"), QStringLiteral("Close All")}));
}

// Two rules: titles change only while a menu is being tracked, and the panel items are replaced at
// each opening instead of piling up.
TEST_F(MainMenuUpdaterTest, ClosedMenusAreNotRetitledAndTheWindowMenuKeepsOneSetOfPanelItems)
{
    openProject();
    platform::Menu* view = mainMenu->menu(QStringLiteral("viewMenu"));
    ASSERT_NE(view, nullptr);
    // A shortcut matched with the menus closed runs the update without the menus being tracked.
    EXPECT_FALSE(updater->isTrackingMainMenu());
    // Runs the menu's update without aboutToShow, which is the difference from opening it. The
    // title must stay as built, although the project already has its own label name.
    view->update();
    EXPECT_EQ(view->itemWithTag(4006)->title(), QStringLiteral("Use Label Color In"));
    EXPECT_TRUE(open("viewMenu").contains(QStringLiteral("Use POV Color In")));
    EXPECT_FALSE(updater->isTrackingMainMenu());

    controller->editors().quickReferencePanels()->showQuickReferencePanelForBinderDocument(item(QStringLiteral("s1")));
    controller->editors().quickReferencePanels()->showQuickReferencePanelForBinderDocument(item(QStringLiteral("s2")));
    // The editors hand out an interface; looking up a panel by its document needs the concrete
    // list.
    auto* standIn = dynamic_cast<PLMQuickReferencePanelList*>(controller->editors().quickReferencePanels());
    ASSERT_NE(standIn, nullptr);
    EXPECT_TRUE(standIn->panelForBinderDocument(item(QStringLiteral("s1")))
                    ->window()
                    ->windowTitle()
                    .startsWith(QStringLiteral("s1 (")));
    const QStringList panels = {QStringLiteral("---"), QStringLiteral("Quick Reference Panels (off)"),
        QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("Close All")};
    EXPECT_EQ(afterBringAllToFront(open("windowMenu")), panels);
    // The second opening must give the same list. If the old items were not removed first, s1 and
    // s2 would appear twice.
    EXPECT_EQ(afterBringAllToFront(open("windowMenu")), panels);
    // A closed panel moves to the closed panels; with none open the heading and Close All go.
    standIn->panelForBinderDocument(item(QStringLiteral("s1")))->window()->close();
    // Lets the events that follow the close run, so that the list of open panels is up to date
    // before the menu is read.
    QApplication::processEvents();
    // Everything but panels[2], which is s1, followed by the submenu for closed panels.
    EXPECT_EQ(afterBringAllToFront(open("windowMenu")),
        QStringList({panels[0], panels[1], panels[3], panels[4], QStringLiteral("Closed Panels")}));
    standIn->panelForBinderDocument(item(QStringLiteral("s2")))->window()->close();
    QApplication::processEvents();
    EXPECT_EQ(afterBringAllToFront(open("windowMenu")),
        QStringList({panels[0], QStringLiteral("Closed Quick Reference Panels")}));
}

// Sets the count directly and reads which item is checked. The values cover Auto (-1), an ordinary
// count, the largest one offered, and one beyond it: 40 checks "11".
TEST_F(MainMenuUpdaterTest, CardsAcrossChecksTheEditorsCountOrAuto)
{
    openProject();
    PLMEditorUIStates* states = controller->currentDocumentViewController()->editorStates();
    ASSERT_NE(states, nullptr);
    for (const auto& [across, checked] :
        {std::pair {qint64(-1), QStringLiteral("Auto")}, std::pair {qint64(3), QStringLiteral("3")},
            std::pair {qint64(11), QStringLiteral("11")}, std::pair {qint64(40), QStringLiteral("11")}}) {
        states->corkboardCardsAcross = across;
        QStringList checks;
        for (const QString& shown : open("cardsAcrossMenu")) {
            // Keeps the first word, so "11 [x]" becomes "11" and a trailing " (off)" does not
            // matter.
            if (shown.contains(QStringLiteral("[x]")))
                checks << shown.section(u' ', 0, 0);
        }
        // Compares the whole list, so a second check mark left on from the previous count fails
        // too.
        EXPECT_EQ(checks, QStringList {checked}) << across;
    }
}

// Needs no window, because the title depends on the list of types alone.
TEST(MainMenuConvertTitle, NamesWhatTheSelectionConverts)
{
    const qint64 pdf = PLMBinderDocument::PDFType;
    const qint64 web = PLMBinderDocument::WebArchiveType;
    const qint64 text = PLMBinderDocument::TextType;
    // PDF and web types decide the title, and their number decides singular or plural. A text item
    // among them is passed over: PDF, text, PDF gives "PDF Files to Text". An empty selection
    // gives the singular web title, and a selection of texts alone the general one.
    const struct {
        QList<qint64> types;
        const char* title;
    } cases[] = {
        {{}, "Web Page to Text"},
        {{web}, "Web Page to Text"},
        {{pdf}, "PDF File to Text"},
        {{web, web}, "Web Pages to Text"},
        {{pdf, text, pdf}, "PDF Files to Text"},
        {{web, pdf}, "Web and PDF Files to Text"},
        {{text, text}, "Web and PDF Files to Text"},
    };
    for (const auto& [types, title] : cases)
        EXPECT_EQ(PLMMainMenuUpdater::convertToTextTitleForTypes(types), QString::fromLatin1(title)) << title;
}

// The two check marks have different sources: underline is read from the typing attributes, Keep
// With Next from an attribute on the text. Both are off at first, so the later check marks come
// from the changes made here.
TEST_F(MainMenuUpdaterTest, UnderlineAndKeepWithNextAreCheckedFromTheFocusedText)
{
    openProject();
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    binder().setFocus();
    QApplication::processEvents();
    selectInBinder({QStringLiteral("s1")});
    ASSERT_TRUE(waitUntil([&] { return editor->firstBinderDocument() == item(QStringLiteral("s1")); }));
    JXBaseTextView* text = editor->textView();
    ASSERT_NE(text, nullptr);
    // The menu looks at the text that has the focus, so the test waits until the application
    // reports the text view as its focus widget.
    text->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == text; }));
    // An empty selection, a caret after the third character. With no characters selected, the
    // typing attributes are what counts for underline.
    text->setSelectedRange(platform::Range(3, 0));
    const auto checked = [this](const char* outlet, const QString& title) {
        // The toggle command itself has not come yet (its item shows disabled); the check mark has.
        for (const QString& shown : open(outlet)) {
            if (shown.startsWith(title + QStringLiteral(" [x]")))
                return true;
        }
        return false;
    };
    EXPECT_FALSE(checked("fontMenu", QStringLiteral("Underline")));
    EXPECT_FALSE(checked("paragraphMenu", QStringLiteral("Keep With Next")));

    // Changes a copy and sets it back, so the other typing attributes are kept.
    platform::Attributes typing = text->typingAttributes();
    typing.insert(platform::UnderlineStyleAttributeName, 1);
    text->setTypingAttributes(typing);
    // Covers the whole text, so the paragraph with the caret has the attribute wherever the caret
    // is.
    text->textStorage()->addAttribute(JXKeepWithNextAttributeName, 1, platform::Range(0, text->string().size()));
    EXPECT_TRUE(checked("fontMenu", QStringLiteral("Underline")));
    EXPECT_TRUE(checked("paragraphMenu", QStringLiteral("Keep With Next")));
}

// Uses a plain widget as the scratchpad window. While the project window is in front, Next View
// names a view; once the scratchpad is active the title is the bare "Next View".
TEST_F(MainMenuUpdaterTest, TheScratchpadNamesItsWindowMenuItemAndTakesOverNextView)
{
    openProject();
    QWidget scratchPad;
    // The hook is static and refers to a local widget, so it has to be cleared before the test
    // ends.
    PLMAppDelegate::panelHooks().scratchPadWindow = [&scratchPad] { return &scratchPad; };
    const auto shown = [this](const char* outlet, qint64 tag) {
        platform::Menu* menu = mainMenu->menu(QString::fromLatin1(outlet));
        Q_EMIT menu->aboutToShow();
        // Read before aboutToHide, while the menu is still as the user would see it.
        const QString title = menu->itemWithTag(tag)->title();
        Q_EMIT menu->aboutToHide();
        return title;
    };
    EXPECT_EQ(shown("windowMenu", 3013), QStringLiteral("Show Scratchpad"));
    EXPECT_NE(shown("navigateToViewMenu", -1), QStringLiteral("Next View"));
    scratchPad.show();
    scratchPad.activateWindow();
    // The titles depend on the active window, and activation arrives later than the request for
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scratchPad));
    EXPECT_EQ(shown("windowMenu", 3013), QStringLiteral("Hide Scratchpad"));
    EXPECT_EQ(shown("navigateToViewMenu", -1), QStringLiteral("Next View"));
    PLMAppDelegate::panelHooks().scratchPadWindow = nullptr;
}

// Goes through three states: the built-in format outside script mode, another format in script
// mode with an element at the caret, and script mode left again.
TEST_F(MainMenuUpdaterTest, TextModeNamesTheProjectsFormatAndElementsAreCheckedAtTheInsertionPoint)
{
    openProject();
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    binder().setFocus();
    QApplication::processEvents();
    selectInBinder({QStringLiteral("s1")});
    ASSERT_TRUE(waitUntil([&] { return editor->firstBinderDocument() == item(QStringLiteral("s1")); }));
    platform::Menu* elements = mainMenu->menu(QStringLiteral("scriptElementsMenu"));
    ASSERT_NE(elements, nullptr);
    // The elements menu as the app delegate fills it: tags in element order.
    const auto fill = [&] {
        // Emptied first, because the function is called again after the format changes and the
        // elements then differ.
        elements->removeAllItems();
        const QList<QVariantMap> list = document->currentScriptSettings().elements;
        // The tag is the element's index, and so is the title, so a checked "3" means the element
        // with index 3.
        for (qsizetype tag = 0; tag < list.size(); ++tag)
            elements->addItem(QString::number(tag))->setTag(tag);
    };
    const auto checkedElements = [&] {
        QStringList checked;
        for (QString shown : open("scriptElementsMenu")) {
            if (shown.contains(QStringLiteral("[x]")))
                checked << shown.remove(QStringLiteral(" (off)"));
        }
        return checked;
    };

    // The built-in screenplay, the editor not in script mode.
    EXPECT_EQ(
        open("textModeMenu").value(0).remove(QStringLiteral(" (off)")), QStringLiteral("Script Mode - Screenplay"));
    fill();
    EXPECT_TRUE(checkedElements().isEmpty());

    // Two places to look for formats: a user folder inside the test's own folder, and the formats
    // built in as resources.
    PLMProjectScriptFormatsPort::of(*document).setScriptFormatSources(
        {folder.filePath(QStringLiteral("user")), QStringLiteral(":/ScriptFormats")});
    ASSERT_TRUE(document->changeScriptSettings(QStringLiteral("Stage Play.xml")).changed);
    // Changing the format has put the editor into script mode; the test does not set the mode
    // itself.
    ASSERT_EQ(editor->textMode(), 1u);
    EXPECT_EQ(
        open("textModeMenu").value(0).remove(QStringLiteral(" (off)")), QStringLiteral("Script Mode - Stage Play [x]"));

    JXBaseTextView* textView = editor->textView();
    ASSERT_NE(textView, nullptr);
    textView->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == textView; }));
    // The elements now come from the stage play, so the menu has to be filled again before its
    // check marks mean anything.
    fill();
    JXScreenplayTextHelper helper;
    helper.setScriptElements(document->currentScriptSettings().elements);
    // Gives the caret the attributes of element 3, as if text of that kind were about to be typed.
    // The updater has to recognise the element from these attributes.
    textView->setTypingAttributes(helper.scriptElementAttributes().value(3));
    EXPECT_EQ(checkedElements(), QStringList({QStringLiteral("3 [x]")}));
    // Out of script mode no element is current.
    editor->setTextMode(0);
    EXPECT_TRUE(checkedElements().isEmpty());

    // In composition mode the View menu offers to leave it.
    PLMProjectObjectsPort::of(*document).projectCommands().windowMakers().compositionModeShowing
        = [](PLMProjectPort&) { return true; };
    EXPECT_TRUE(open("viewMenu").join(QLatin1Char('\n')).contains(QStringLiteral("Exit Composition Mode")));
    // Clears the replacement function, so composition mode no longer reads as showing.
    PLMProjectObjectsPort::of(*document).projectCommands().windowMakers().compositionModeShowing = nullptr;
}

// Turns the setting on and off on the same open project, so the item has to be added once, not
// repeated, and removed again.
TEST_F(MainMenuUpdaterTest, ProjectMenuOffersTheNaNoWriMoUpdateForAChallengeProjectOnly)
{
    openProject();
    // Counts whole strings, so a disabled item, which reads "... (off)", would not be counted.
    const auto countOf
        = [](const QStringList& shown) { return shown.count(QStringLiteral("Update NaNoWriMo Word Count")); };
    EXPECT_EQ(countOf(open("projectMenu")), 0);
    document->setNaNoWriMoProject(true);
    const QStringList shown = open("projectMenu");
    EXPECT_EQ(countOf(shown), 1);
    // The item closes the menu, with a separator just before it.
    EXPECT_EQ(shown.last(), QStringLiteral("Update NaNoWriMo Word Count"));
    EXPECT_EQ(shown.at(shown.size() - 2), QStringLiteral("---"));
    // Opened again, still once.
    EXPECT_EQ(countOf(open("projectMenu")), 1);
    document->setNaNoWriMoProject(false);
    EXPECT_EQ(countOf(open("projectMenu")), 0);
}

TEST_F(MainMenuUpdaterTest, InCompositionModeTheInspectorAndPageViewItemsFollowItsOwn)
{
    // Only the composition settings this test needs (registered defaults would outlive it).
    setDefault(PLMFullScreenFadeBetweenModes, false);
    setDefault(QStringLiteral("PLMTypewriterScrollingInformation"), true);
    setDefault(PLMFullScreenShouldHideMainWindow, false);
    // Comes before openProject, so that the project is given this composition mode. The last lines
    // of the test undo it.
    PLMFullScreenWindowController::install();
    openProject();
    // The project knows its composition mode through an interface; the window and the inspector
    // used below need the concrete controller.
    auto* mode = dynamic_cast<PLMFullScreenWindowController*>(PLMProjectObjectsPort::of(*document).compositionMode());
    ASSERT_TRUE(mode);
    mode->enterCompositionMode(PLMCompositionModeEntry {
        {item(QStringLiteral("s1"))}, false, PLMCompositionModeEntry::Selection::StartOfText, false, {}});
    ASSERT_TRUE(mode->isShowing());
    // The composition window is in front, as after entering.
    mode->window()->activateWindow();
    // The menus follow the active window, so the composition window has to be in front before they
    // are read.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mode->window()));
    const auto shown = [this](const char* outlet, qint64 tag) {
        platform::Menu* menu = mainMenu->menu(QString::fromLatin1(outlet));
        Q_EMIT menu->aboutToShow();
        const platform::MenuItem* item = menu->itemWithTag(tag);
        // A missing item reads "none", which fails the comparison instead of crashing the test.
        const QString text = item ? describe(*item).remove(QStringLiteral(" (off)")) : QStringLiteral("none");
        Q_EMIT menu->aboutToHide();
        return text;
    };
    // The project window's inspector shows; composition's does not.
    ASSERT_TRUE(controller->isInspectorVisible());
    // The two inspectors are in opposite states here, so the title tells which one the menu
    // follows: "Show" can only come from composition's.
    EXPECT_EQ(shown("viewMenu", 2008), QStringLiteral("Show Inspector"));
    mode->toggleInspector();
    EXPECT_EQ(shown("viewMenu", 2008), QStringLiteral("Hide Inspector"));
    EXPECT_EQ(shown("textEditorMenu", 4001), QStringLiteral("Show Page View"));
    mode->setHasMultiplePages(true);
    EXPECT_EQ(shown("textEditorMenu", 4001), QStringLiteral("Hide Page View"));
    mode->inspector().changeMetaDataViewed(PLMCompositionInspector::KeywordsMode);
    // Tag 2 is the keywords view, tag 0 another one; the check mark has to be on the first and off
    // the second.
    EXPECT_TRUE(shown("navigateInspectorMenu", 2).endsWith(QStringLiteral("[x]")));
    EXPECT_FALSE(shown("navigateInspectorMenu", 0).endsWith(QStringLiteral("[x]")));
    mode->closeWithoutFade();
    // Both are process-wide, so they are reset for the tests that come later.
    setCompositionModeMaker(nullptr);
    PLMApplication::setCompositionModeTest(nullptr);
}

// Opens the Move Focus To menu for combinations of split and focus, and requires that no title
// occurs twice and that the first names the next view.
TEST_F(MainMenuUpdaterTest, MoveFocusToNamesEachViewOnce)
{
    openProject();
    PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
    PLMDocumentViewController* supportingPane = controller->supportingDocumentViewController();
    // With each split, from the sidebar, each editor and from nowhere (as a project has just opened).
    for (const quint64 splitType : {0u, 1u, 2u}) {
        controller->setDocumentSplitType(splitType);
        // Gives the pane a document, so that it has a current view to put the focus in.
        mainPane->setBinderDocuments({item(QStringLiteral("s1"))});
        if (splitType != 0)
            supportingPane->setBinderDocuments({item(QStringLiteral("s2"))});
        // The null entry stands for no focus at all. The second editor's view is added just for
        // the splits that show it.
        QList<QWidget*> places {&binder(), mainPane->currentView(), nullptr};
        if (splitType != 0)
            places << supportingPane->currentView();
        for (QWidget* place : places) {
            // Names the combination in a failure message, since the same checks run for all of
            // them.
            SCOPED_TRACE(::testing::Message() << "split type " << splitType << ", focus in "
                                              << (place ? place->objectName().toStdString() : "nothing"));
            if (place) {
                place->setFocus(Qt::OtherFocusReason);
                // Asks the window and not the application: a window remembers its focus widget
                // even while it is not the active one.
                ASSERT_TRUE(waitUntil([&] { return controller->window()->focusWidget() == place; }));
            } else {
                controller->window()->setFocus(Qt::OtherFocusReason);
                // Giving the window the focus may leave a child as its focus widget, so that child
                // is cleared too.
                if (QWidget* focused = controller->window()->focusWidget())
                    focused->clearFocus();
            }
            QStringList titles;
            for (QString shown : open("navigateToViewMenu"))
                titles << shown.remove(QStringLiteral(" (off)"));
            const QSet<QString> distinct(titles.cbegin(), titles.cend());
            // A set drops duplicates, so the sizes are equal only when all titles differ. "Next
            // View: Binder" and "Binder" count as different titles.
            EXPECT_EQ(distinct.size(), titles.size()) << titles.join(QStringLiteral(" | ")).toStdString();
            // The expected name is asked for under the same focus, so it changes with the place.
            // value(0) gives an empty string if the menu has no items.
            EXPECT_EQ(titles.value(0), QStringLiteral("Next View: ") + controller->editors().nameOfNextNavigableView());
        }
    }
}
