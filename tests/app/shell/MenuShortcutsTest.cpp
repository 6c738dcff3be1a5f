// Menus of the application delegate that change as they are used: the Alt-revealed external-templates items
// of New From Template, the Indents menu's borrowed shortcuts, the appearance commands' check marks and the
// saved window layouts, the script shortcuts and the Copy to Project Again item.

#include "ShellTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/commands/PLMShellCommandIds.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectScriptFormats.h"
#include "app/script/JXScreenplayEditorHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/script/PLMScriptFormatFile.h"
#include "app/shell/PLMIndentsMenuShortcuts.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMPopUpButtonBinderDocumentSelection.h"
#include "app/shell/PLMScriptMenuShortcuts.h"
#include "app/shell/PLMTemplatesMenuAlternateItems.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "app/textview/PLMTextView.h"
#include "app/window/PLMDynamicMenuDelegate.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/UserDefaults.h"

#include <QComboBox>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Walks the menu in order and writes a separator as "---", so one list comparison checks titles,
// order and separator positions together. An item really titled "---" would look the same as a
// separator.
QStringList titlesOf(const platform::Menu& menu)
{
    QStringList titles;
    for (const platform::MenuItem* item : menu.items())
        titles << (item->isSeparator() ? QStringLiteral("---") : item->title());
    return titles;
}

} // namespace

// Exercises both ways the items change: through the timer that runs between aboutToShow and
// aboutToHide, and through a direct call to updateAlternateMenuItems.
TEST(TemplatesMenuAlternateItems, HoldingAltWhileTheMenuIsOpenRevealsTheExternalTemplatesItems)
{
    platform::Menu menu;
    menu.addItem(QStringLiteral("Character Sketch"), platform::CommandId {u"addNewItemFromTemplate"});
    PLMTemplatesMenuAlternateItems alternates(menu);
    Qt::KeyboardModifiers held = Qt::NoModifier;
    // The query captures held by reference, so each assignment to held below acts as pressing or
    // releasing keys, without real key events.
    alternates.setModifierQuery([&held] { return held; });
    const QStringList plain = {QStringLiteral("Character Sketch")};
    const QStringList revealed = {QStringLiteral("Character Sketch"), QStringLiteral("---"),
        QStringLiteral("Show External Templates Folder"), QStringLiteral("Choose External Templates Folder...")};

    // The keyboard is asked only while the menu is open.
    EXPECT_FALSE(alternates.isTimerRunning());
    Q_EMIT menu.aboutToShow();
    EXPECT_TRUE(alternates.isTimerRunning());
    // Lets the running timer work with no modifier held, to show that opening the menu alone
    // reveals nothing.
    QTest::qWait(150);
    EXPECT_EQ(titlesOf(menu), plain);
    // Shift is held along with Alt to show that Alt only has to be among the modifiers, not the
    // only one. Releasing Alt while Shift stays down must hide the items again.
    held = Qt::AltModifier | Qt::ShiftModifier;
    // qWaitFor keeps processing events and returns as soon as the titles match, so the test does
    // not depend on the timer's exact interval, only on an update within a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return titlesOf(menu) == revealed; }, 1000));
    // Still held: nothing is added twice.
    QTest::qWait(250);
    EXPECT_EQ(titlesOf(menu), revealed);
    held = Qt::ShiftModifier;
    EXPECT_TRUE(QTest::qWaitFor([&] { return titlesOf(menu) == plain; }, 1000));
    Q_EMIT menu.aboutToHide();
    EXPECT_FALSE(alternates.isTimerRunning());
    // Alt goes down only after the menu has closed. The timer is stopped, so nobody asks the query
    // and the titles stay plain.
    held = Qt::AltModifier;
    QTest::qWait(250);
    EXPECT_EQ(titlesOf(menu), plain);

    // An empty menu gets them too; its only items go again.
    menu.removeAllItems();
    // The menu is closed and the timer is off, so the update is called directly.
    alternates.updateAlternateMenuItems();
    // mid(1) drops "Character Sketch" and keeps the rest, so the separator is expected even when
    // no item comes before it.
    EXPECT_EQ(titlesOf(menu), revealed.mid(1));
    held = Qt::NoModifier;
    alternates.updateAlternateMenuItems();
    EXPECT_TRUE(titlesOf(menu).isEmpty());
}

// The tag of a changeAppAppearance item does two jobs: running the command stores it as the
// preference, and validating the command compares it with the stored value to set the check mark.
TEST_F(ShellTest, AppearanceCommandsAreCheckedByTheirPreferences)
{
    auto shell = makeShell();
    PLMAppDelegate& delegate = shell->delegate();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Validates one fresh state per tag and collects the tags that come back checked. Comparing
    // the whole list shows that exactly one choice is checked: {1} fails if tag 0 is still marked
    // as well.
    const auto checkedTags = [&delegate] {
        QList<qint64> tags;
        for (const qint64 tag : {0, 1, 2}) {
            platform::MenuItemState item;
            item.tag = tag;
            EXPECT_TRUE(delegate.commandEnabled(plmcommand::changeAppAppearance, item));
            if (item.state == platform::ControlState::On)
                tags << tag;
        }
        return tags;
    };
    // The standard defaults are shared by the whole process, so an earlier value is removed first.
    // With no value stored, tag 0 is the checked one.
    defaults.removeObject(QStringLiteral("PLMAppearanceOverride"));
    EXPECT_EQ(checkedTags(), QList<qint64> {0});
    platform::MenuItem dark(QStringLiteral("Dark"), platform::CommandId {u"changeAppAppearance"});
    dark.setTag(1);
    delegate.runCommand(plmcommand::changeAppAppearance, &dark);
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("PLMAppearanceOverride")), 1);
    EXPECT_EQ(checkedTags(), QList<qint64> {1});
    // No tag is set on this item. Running it must bring the check mark back to tag 0, the same
    // result as having no stored preference.
    platform::MenuItem system(QStringLiteral("Use System Appearance"), plmcommand::changeAppAppearance);
    delegate.runCommand(plmcommand::changeAppAppearance, &system);
    EXPECT_EQ(checkedTags(), QList<qint64> {0});

    // The command toggles, so the starting value is remembered and the opposite is expected: from
    // false the item ends up checked, from true unchecked. The value is put back at the end
    // because the defaults outlive this test.
    const bool lightEditors = defaults.boolForKey(PLMMainEditorUsesLightAppearanceInDarkMode);
    // A toggle takes nothing from its sender, so null will do here. The app appearance command
    // above needs an item, because it reads the tag.
    delegate.runCommand(plmcommand::changeEditorAppearance, nullptr);
    platform::MenuItemState editors;
    delegate.commandEnabled(plmcommand::changeEditorAppearance, editors);
    EXPECT_EQ(editors.state == platform::ControlState::On, !lightEditors);
    defaults.setBool(PLMMainEditorUsesLightAppearanceInDarkMode, lightEditors);
}

// Works on the application's real Layouts folder. The folder is emptied first so that leftover
// files cannot change the lists, and removed at the end so that later tests find no layouts.
TEST_F(ShellTest, SavedLayoutsAreListedByNameAndPicturedOnlyWhenSomeAreForCompositionMode)
{
    const QString folder = JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        QStringLiteral("Layouts"), true);
    ASSERT_FALSE(folder.isEmpty());
    QDir(folder).removeRecursively();
    // The folder itself was removed with its contents and has to be made again, since QFile does
    // not create missing directories.
    QDir().mkpath(folder);
    // The file is closed when the lambda returns, so its bytes are on disk before the next
    // listing. ASSERT_TRUE leaves only the lambda: a failed open is reported, but the test carries
    // on.
    const auto write = [&folder](const QString& name, const QByteArray& bytes) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // A layout reduced to the one key that decides its picture: PLMFullScreen true means
    // composition mode.
    const auto layout = [](bool compositionMode) {
        return platform::writeXMLPropertyList(QVariantMap {{QStringLiteral("PLMFullScreen"), compositionMode}});
    };
    // Only the names of these images are compared, so the drawing callback paints nothing.
    for (const char* name : {"LayoutNormal", "LayoutFullScreenTemplate"}) {
        platform::Image image = platform::Image::drawn(QSizeF(16, 16), [](QPainter&) {});
        image.setName(QString::fromLatin1(name));
    }
    // Joins title and image name with a slash. An item without a picture ends in a bare slash, as
    // in "Editing/", so a missing picture and a wrong one give different strings.
    const auto listed = [] {
        QStringList shown;
        for (const std::unique_ptr<platform::MenuItem>& item : PLMAppDelegate::layoutsMenuItems())
            shown << item->title() + u'/' + item->image().name();
        return shown;
    };

    EXPECT_FALSE(PLMAppDelegate::hasLayouts());
    write(QStringLiteral("writing.plmlayout"), layout(false));
    // The upper-case extension must be recognised and stripped from the title just like the
    // lower-case one, while the text file beside it is left out.
    write(QStringLiteral("Editing.PLMLAYOUT"), layout(false));
    write(QStringLiteral("notes.txt"), "not a layout");
    EXPECT_TRUE(PLMAppDelegate::hasLayouts());
    EXPECT_EQ(listed(), QStringList({QStringLiteral("Editing/"), QStringLiteral("writing/")}));

    // One composition-mode layout pictures them all; a broken file counts as an ordinary layout.
    write(QStringLiteral("Focus.plmlayout"), layout(true));
    write(QStringLiteral("broken.plmlayout"), "<plist");
    // The order ignores case: a plain character comparison would put "Editing" and "Focus" before
    // "broken". The three ordinary layouts get LayoutNormal only now that Focus is there; before,
    // they had no picture at all.
    EXPECT_EQ(listed(),
        QStringList({QStringLiteral("broken/LayoutNormal"), QStringLiteral("Editing/LayoutNormal"),
            QStringLiteral("Focus/LayoutFullScreenTemplate"), QStringLiteral("writing/LayoutNormal")}));
    const std::vector<std::unique_ptr<platform::MenuItem>> items = PLMAppDelegate::layoutsMenuItems();
    EXPECT_EQ(items.front()->actionName(), platform::CommandId {u"loadSelectedLayout"});
    // The item carries the full path including the extension, since the title has lost the
    // extension and is not enough to find the file again.
    EXPECT_EQ(items.front()->representedObject().toString(), QDir(folder).filePath(QStringLiteral("broken.plmlayout")));

    // The Window menu keeps its first item and lists the layouts after a separator, once however often it opens.
    auto shell = makeShell();
    platform::Menu* menu = shell->delegate().mainMenu().menu(QStringLiteral("windowLayoutsMenu"));
    ASSERT_NE(menu, nullptr);
    // The second opening has to replace what the first one added. If it appended instead, the
    // built-in and saved layouts would show up twice in the comparison below.
    for (int opening = 0; opening < 2; ++opening) {
        Q_EMIT menu->aboutToShow();
        Q_EMIT menu->aboutToHide();
    }
    // The project window's built-in layouts come first while "PLMShowsBuiltInLayouts" is on (the default).
    const QStringList saved {QStringLiteral("---"), QStringLiteral("broken"), QStringLiteral("Editing"),
        QStringLiteral("Focus"), QStringLiteral("writing")};
    EXPECT_EQ(titlesOf(*menu),
        QStringList({QStringLiteral("Layouts..."), QStringLiteral("---"), QStringLiteral("Default"),
            QStringLiteral("Three-Pane (Outline)"), QStringLiteral("Three-Pane (Corkboard)"),
            QStringLiteral("Editor Only"), QStringLiteral("Corkboard Only"), QStringLiteral("Centered Outline"),
            QStringLiteral("Dual Navigation")})
            + saved);
    // With the preference off, the built-in group and its separator both go, leaving "Layouts...",
    // one separator and the saved names.
    platform::UserDefaults::standard().setObject(QStringLiteral("PLMShowsBuiltInLayouts"), false);
    Q_EMIT menu->aboutToShow();
    Q_EMIT menu->aboutToHide();
    // The titles are compared after the preference has been removed. That works because the list
    // is rebuilt when the menu opens, not when the preference changes.
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMShowsBuiltInLayouts"));
    EXPECT_EQ(titlesOf(*menu), QStringList {QStringLiteral("Layouts...")} + saved);
    QDir(folder).removeRecursively();
}

// The loan goes crosswise by direction: Increase Indents takes the key of Move Right and Decrease
// Indents that of Move Left. While lent, the move items have no key, so no sequence belongs to two
// items at once.
TEST(IndentsMenuShortcuts, TheOpenIndentsMenuBorrowsTheMoveShortcutsAndGivesThemBack)
{
    platform::Menu documents;
    platform::MenuItem* moveLeft = documents.addItem(QStringLiteral("Move Left"),
        platform::CommandId {u"moveDocumentsLeft"}, QKeySequence(QStringLiteral("Ctrl+Left")));
    platform::MenuItem* moveRight = documents.addItem(QStringLiteral("Move Right"),
        platform::CommandId {u"moveDocumentsRight"}, QKeySequence(QStringLiteral("Ctrl+Right")));
    platform::Menu indents;
    platform::MenuItem* increase
        = indents.addItem(QStringLiteral("Increase Indents"), platform::CommandId {u"increaseIndents"});
    platform::MenuItem* decrease
        = indents.addItem(QStringLiteral("Decrease Indents"), platform::CommandId {u"decreaseIndents"});
    // The order of the arguments matters: the left item comes before the right one, and swapping
    // them would reverse which indent command gets which arrow.
    PLMIndentsMenuShortcuts shortcuts(indents, moveLeft, moveRight);
    // Reads the four shortcuts afresh on each call, in the order move left, move right, increase,
    // decrease. The closed and open lists below use the same order.
    const auto keys = [&] {
        return QStringList {moveLeft->shortcut().toString(), moveRight->shortcut().toString(),
            increase->shortcut().toString(), decrease->shortcut().toString()};
    };
    const QStringList closed = {QStringLiteral("Ctrl+Left"), QStringLiteral("Ctrl+Right"), QString(), QString()};
    const QStringList open = {QString(), QString(), QStringLiteral("Ctrl+Right"), QStringLiteral("Ctrl+Left")};

    EXPECT_EQ(keys(), closed);
    Q_EMIT indents.aboutToShow();
    EXPECT_TRUE(shortcuts.areShortcutsLent());
    EXPECT_EQ(keys(), open);
    Q_EMIT indents.aboutToHide();
    EXPECT_FALSE(shortcuts.areShortcutsLent());
    EXPECT_EQ(keys(), closed);

    // Items that have shortcuts of their own, or are not the indent commands, borrow nothing.
    increase->setActionName(platform::CommandId {u"somethingElse"});
    Q_EMIT indents.aboutToShow();
    EXPECT_EQ(keys(), closed);
    Q_EMIT indents.aboutToHide();
    increase->setActionName(platform::CommandId {u"increaseIndents"});
    // The same holds for a shortcut of its own on one item: Ctrl+[ on Decrease Indents also keeps
    // Increase Indents from borrowing.
    decrease->setKeyEquivalent(QKeySequence(QStringLiteral("Ctrl+[")));
    Q_EMIT indents.aboutToShow();
    EXPECT_FALSE(shortcuts.areShortcutsLent());
    Q_EMIT indents.aboutToHide();
    // An empty sequence takes the shortcut away again, so that the next opening can lend.
    decrease->setKeyEquivalent({});

    // A move item given another shortcut meanwhile keeps it when the menu closes.
    Q_EMIT indents.aboutToShow();
    // Set while the loan is on, when Move Left has no key. On closing, a move item gets its old
    // key back only if it is still without one: Move Left keeps Ctrl+Alt+L, Move Right returns to
    // Ctrl+Right, and both indent items are cleared.
    moveLeft->setKeyEquivalent(QKeySequence(QStringLiteral("Ctrl+Alt+L")));
    Q_EMIT indents.aboutToHide();
    EXPECT_EQ(keys(), QStringList({QStringLiteral("Ctrl+Alt+L"), QStringLiteral("Ctrl+Right"), QString(), QString()}));
}

// Takes one set of menus through a whole cycle: outside a script, into it, a repeated update, out,
// in again, and then a change of format while still in the script. Each stage starts from the
// state the one before left behind.
TEST(ScriptMenuShortcuts, AScriptTakesTheElementsShortcutsAndPasteAsScreenplay)
{
    PLMMainMenu menu;
    bool script = false;
    PLMScriptMenuShortcuts shortcuts(menu);
    // Captured by reference, so setting script below changes the answer, but the menus follow only
    // at the next update call or notification.
    shortcuts.setScriptQuery([&script] { return script; });
    platform::Menu* elements = menu.menu(QStringLiteral("scriptElementsMenu"));
    platform::Menu* edit = menu.menu(QStringLiteral("editMenu"));
    ASSERT_TRUE(elements && edit);
    // No project in front: no elements.
    EXPECT_EQ(elements->numberOfItems(), 0);
    // The frontmost project's format: ten elements, the fifth untitled.
    QList<QVariantMap> formatElements;
    // Counts from one for the titles, while the menu tags count from zero. The element without a
    // title, number 5, is therefore the one with tag 4.
    for (int index = 1; index <= 10; ++index)
        formatElements.append(
            {{JXScriptElementTitleKey, index == 5 ? QString() : QStringLiteral("Element %1").arg(index)}});
    shortcuts.setElementsQuery([&formatElements] { return formatElements; });
    platform::MenuItem* styles = menu.item(QStringLiteral("showStylesElementsMenuItem"));
    platform::MenuItem* scriptPanel = menu.item(QStringLiteral("showScriptElementsMenuItem"));
    ASSERT_TRUE(styles && scriptPanel);
    const QKeySequence panelKey(QStringLiteral("Ctrl+Shift+Y"));
    // Gives the distance between the two Paste items; 1 means Paste as Screenplay comes directly
    // after Paste and Match Style. If it is absent, indexOf returns -1 and the result cannot be 1
    // as long as the other item is there.
    const auto pasteAsScreenplayIndex = [&] {
        const QStringList titles = titlesOf(*edit);
        return titles.indexOf(QStringLiteral("Paste as Screenplay"))
            - titles.indexOf(QStringLiteral("Paste and Match Style"));
    };
    // PortableText keeps the strings the same on every platform; the native form would differ, for
    // example on macOS.
    const auto keys = [&] {
        QStringList shown;
        for (const platform::MenuItem* item : elements->items())
            shown << item->shortcut().toString(QKeySequence::PortableText);
        return shown;
    };

    // Outside a script: the styles panel has the key, Paste as Screenplay is not offered.
    shortcuts.updateScriptElementsMenu();
    ASSERT_EQ(elements->numberOfItems(), 10);
    // The tag is the element's position in the format's list, so the command can tell which
    // element was chosen even when two titles are the same.
    for (int tag = 0; tag < 10; ++tag) {
        const platform::MenuItem* element = elements->itemAtIndex(tag);
        EXPECT_EQ(element->tag(), tag);
        EXPECT_EQ(element->actionName(), platform::CommandId {u"changeCurrentScriptElement"});
        EXPECT_EQ(element->title(),
            tag == 4 ? QStringLiteral("Untitled Element") : QStringLiteral("Element %1").arg(tag + 1));
    }
    EXPECT_EQ(styles->shortcut(), panelKey);
    EXPECT_LT(titlesOf(*edit).indexOf(QStringLiteral("Paste as Screenplay")), 0);
    EXPECT_EQ(keys(), QStringList(10, QString()));

    script = true;
    // Entering the script moves three things in one call: the panel key from the styles item to
    // the script item, Paste as Screenplay into the Edit menu, and the numbered keys onto the
    // elements.
    shortcuts.updateScriptAndStylesMenuShortcutsIfNecessary();
    EXPECT_TRUE(shortcuts.isDisplayingScriptDocument());
    EXPECT_EQ(scriptPanel->shortcut(), panelKey);
    EXPECT_TRUE(styles->shortcut().isEmpty());
    EXPECT_EQ(pasteAsScreenplayIndex(), 1);
    QStringList numbered;
    // The keys use the digits 1 to 9, so element n gets Ctrl+Alt+n up to the ninth.
    for (int number = 1; number <= 9; ++number)
        numbered << QStringLiteral("Ctrl+Alt+%1").arg(number);
    // The tenth gets none.
    EXPECT_EQ(keys(), numbered + QStringList {QString()});

    // Focus changes within the script move nothing; leaving it gives everything back.
    shortcuts.updateScriptAndStylesMenuShortcutsIfNecessary();
    EXPECT_EQ(pasteAsScreenplayIndex(), 1);
    script = false;
    shortcuts.updateScriptAndStylesMenuShortcutsIfNecessary();
    EXPECT_EQ(styles->shortcut(), panelKey);
    EXPECT_TRUE(scriptPanel->shortcut().isEmpty());
    // indexOf looks for any item with this title, so a second copy left behind by the repeated
    // update above would show up here.
    EXPECT_LT(titlesOf(*edit).indexOf(QStringLiteral("Paste as Screenplay")), 0);
    EXPECT_EQ(keys(), QStringList(10, QString()));
    script = true;
    shortcuts.updateScriptAndStylesMenuShortcutsIfNecessary();
    EXPECT_EQ(pasteAsScreenplayIndex(), 1);

    // Another format in front: its elements replace the others and are numbered again.
    formatElements.resize(2);
    platform::NotificationCenter::defaultCenter().post(PLMScriptSettingsDidChangeNotification);
    EXPECT_EQ(titlesOf(*elements), QStringList({QStringLiteral("Element 1"), QStringLiteral("Element 2")}));
    EXPECT_EQ(keys(), numbered.mid(0, 2));
}

// Sets neither a script query nor an elements query, so both answers have to come from the text
// view that has the focus and the helper that belongs to it.
TEST(ScriptMenuShortcuts, TheElementsFollowTheFocusedEditorsHelper)
{
    PLMMainMenu menu;
    PLMScriptMenuShortcuts shortcuts(menu);
    platform::Menu* elements = menu.menu(QStringLiteral("scriptElementsMenu"));
    ASSERT_NE(elements, nullptr);
    PLMTextEditorController editor;
    PLMTextEditorControllerDelegate owner;
    editor.setTextDelegate(&owner);
    editor.textScrollView()->show();
    // A widget counts as QApplication's focus widget only in an active window, so the window is
    // shown and activated before the focus is set. The assertion below stops the test if that did
    // not work, since the menu would have no editor to follow.
    QApplication::setActiveWindow(editor.textScrollView());
    editor.textView()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), editor.textView());
    // This lookup from text view to helper is what links the focused widget to the elements in the
    // menu.
    EXPECT_EQ(JXScreenplayEditorHelper::helperForTextView(editor.textView()), editor.screenplayHelper());
    // The helper's new elements (the project's format changed) reach the menu; script mode numbers them.
    editor.setTextMode(1);
    // No update method of the shortcuts object is called here: the change in the helper has to
    // reach the menu by itself.
    editor.screenplayHelper()->setScriptElements_paragraphStyleUnits(
        {{{JXScriptElementTitleKey, QStringLiteral("Speaker")}}, {{JXScriptElementTitleKey, QStringLiteral("Line")}}},
        0);
    EXPECT_EQ(titlesOf(*elements), QStringList({QStringLiteral("Speaker"), QStringLiteral("Line")}));
    EXPECT_EQ(elements->itemAtIndex(1)->shortcut().toString(QKeySequence::PortableText), QStringLiteral("Ctrl+Alt+2"));
    editor.textScrollView()->hide();
    // The editor was given a plain pointer to owner. Owner is declared after editor and so is
    // destroyed first, which is why the pointer is cleared before the scope ends.
    editor.setTextDelegate(nullptr);
}

TEST(ScriptMenuShortcuts, TheTextModeMenuEndsWithTheScriptFormatsOnOffer)
{
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    // Puts one format in the user's folder, so that the menu has to combine two sources: this
    // folder and the formats built in as resources.
    QFile::copy(QStringLiteral(":/ScriptFormats/Stage Play.xml"), user.filePath(QStringLiteral("A Play.xml")));
    PLMMainMenu menu;
    platform::Menu* textMode = menu.menu(QStringLiteral("textModeMenu"));
    ASSERT_NE(textMode, nullptr);
    // Taken before the shortcuts object exists, so it holds just the menu's own items. The formats
    // must come after these and leave them unchanged.
    const QStringList fixed = titlesOf(*textMode);
    PLMScriptMenuShortcuts shortcuts(menu);
    shortcuts.setFormatFolders({user.path(), QStringLiteral(":/ScriptFormats")});
    // Twice: the formats are replaced, not added again.
    shortcuts.updateScriptFormatsMenu();
    Q_EMIT textMode->aboutToShow();
    Q_EMIT textMode->aboutToHide();
    // The expected entries are read from the same two folders, in the same order as the menu was
    // given them, so the check is that the menu shows these entries faithfully and in sequence.
    const QList<PLMScriptFormatFile::MenuEntry> entries
        = PLMScriptFormatFile::scriptFormatsMenuEntries(user.path(), QStringLiteral(":/ScriptFormats"));
    ASSERT_EQ(entries.size(), 3);
    ASSERT_EQ(textMode->numberOfItems(), fixed.size() + 3);
    EXPECT_EQ(titlesOf(*textMode).mid(0, fixed.size()), fixed);
    for (qsizetype index = 0; index < entries.size(); ++index) {
        // The formats start right after the fixed items: with 4 fixed items, entry 0 would be at
        // row 4 and entry 2 at row 6.
        const platform::MenuItem* format = textMode->itemAtIndex(int(fixed.size() + index));
        EXPECT_EQ(format->title(), entries.at(index).title);
        EXPECT_EQ(format->representedObject().toString(), entries.at(index).representedObject);
        EXPECT_EQ(format->actionName(), platform::CommandId {u"changeScriptSettings"});
    }
    // The first entry carries a token instead of a file path, so code that reads the represented
    // object has to handle both kinds.
    EXPECT_EQ(entries.first().representedObject, PLMScriptFormatScreenplayDefaultToken);
}

TEST_F(ShellTest, CopyToProjectAgainOffersTheLastDestinationWhileItsProjectIsOpen)
{
    auto shell = makeShell(true);
    shell->launch();
    PLMAppDelegate& delegate = shell->delegate();
    PLMMainMenu& menu = delegate.mainMenu();
    // The main menu's project submenus are the dynamic menu delegate's.
    using Field = PLMDynamicMenuDelegate::Field;
    for (const auto& [field, outlet] : {std::pair {Field::GoTo, "goToMenu"}, std::pair {Field::MoveTo, "moveToMenu"},
             std::pair {Field::CopyToProject, "copyToProjectMenu"}, std::pair {Field::Highlight, "highlightMenu"},
             std::pair {Field::OutlinerColumns, "outlinerColumnsMenu"},
             std::pair {Field::AppendSelectionToDocument, "appendSelectionToDocumentMenu"}}) {
        // The null check comes first because two missing menus would compare equal and pass the
        // next line.
        EXPECT_NE(delegate.dynamicMenuDelegate().menu(field), nullptr) << outlet;
        EXPECT_EQ(delegate.dynamicMenuDelegate().menu(field), menu.menu(QString::fromLatin1(outlet))) << outlet;
    }

    // The callback writes to a local variable by reference and the result is returned straight
    // away, so the callback has to run before the open call returns. A failed open, or a document
    // of another type, gives null.
    const auto open = [&shell](const QString& path) {
        std::shared_ptr<PLMMainDocument> project;
        shell->documentController().openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
            [&](std::shared_ptr<platform::Document> document, bool, const platform::Error&) {
                project = std::dynamic_pointer_cast<PLMMainDocument>(document);
            });
        return project;
    };
    std::shared_ptr<PLMMainDocument> first = open(makeProject(QStringLiteral("Novel")));
    std::shared_ptr<PLMMainDocument> second = open(makeProject(QStringLiteral("Sequel")));
    ASSERT_TRUE(first && second && second->mainWindowController());
    // The corkboard options and the snapshot commands of the main menu are the project's own.
    for (const auto& [outlet, tag] :
        {std::pair {"corkboardMenu", 3008}, std::pair {"corkboardMenu", 4009}, std::pair {"corkboardMenu", 4012},
            std::pair {"corkboardMenu", 4013}, std::pair {"snapshotsMenu", 4016}, std::pair {"snapshotsMenu", 4017}}) {
        const platform::MenuItem* option = menu.menu(QString::fromLatin1(outlet))->itemWithTag(tag);
        ASSERT_NE(option, nullptr) << tag;
        EXPECT_TRUE(first->answersCommand(option->actionName())) << tag;
    }
    // No new project while the one in front writes in composition mode.
    const auto newProjectEnabled = [&delegate] {
        platform::MenuItemState item;
        return delegate.commandEnabled(plmcommand::newProjectFromTemplate, item);
    };
    EXPECT_TRUE(newProjectEnabled());
    // Which project is in front is not settled yet, so both are made to report composition mode.
    // Both hooks are cleared afterwards, or the command would stay disabled for the rest of the
    // test.
    for (const std::shared_ptr<PLMMainDocument>& each : {first, second})
        PLMProjectObjectsPort::of(*each).projectCommands().windowMakers().compositionModeShowing
            = [](PLMProjectPort&) { return true; };
    EXPECT_FALSE(newProjectEnabled());
    for (const std::shared_ptr<PLMMainDocument>& each : {first, second})
        PLMProjectObjectsPort::of(*each).projectCommands().windowMakers().compositionModeShowing = nullptr;
    ASSERT_TRUE(QTest::qWaitForWindowActive(second->mainWindowController()->mainWindow()));
    // Which project is current is read, not assumed, and the other one becomes the destination.
    // The rest of the test works whichever window ended up in front.
    auto current = std::dynamic_pointer_cast<PLMMainDocument>(shell->documentController().currentDocument());
    ASSERT_TRUE(current);
    std::shared_ptr<PLMMainDocument> destination = current == first ? second : first;
    auto* destinationWindow = dynamic_cast<PLMMainWindowController*>(destination->mainWindowController().get());
    ASSERT_TRUE(destinationWindow && destinationWindow->binderController());
    platform::Menu* documents = menu.menu(QStringLiteral("documentsMenu"));
    ASSERT_NE(documents, nullptr);
    // The item is brought up to date when the Documents menu opens, so the menu is opened and
    // closed before looking. The offer has a fixed place, directly after the item with tag 6001.
    const auto afterCopyToProject = [documents]() -> platform::MenuItem* {
        Q_EMIT documents->aboutToShow();
        Q_EMIT documents->aboutToHide();
        return documents->itemAtIndex(documents->indexOfItemWithTag(6001) + 1);
    };

    // Nothing copied yet, then a copy whose destination folder is remembered.
    delegate.setRecentCopyToProjectURL(destination->fileURL());
    EXPECT_NE(afterCopyToProject()->actionName(), platform::CommandId {u"copyBinderDocumentsToProject"});
    // Copying the current project's chapter into the other project's draft (as its binder menus name it).
    auto* currentWindow = dynamic_cast<PLMMainWindowController*>(current->mainWindowController().get());
    ASSERT_TRUE(currentWindow && currentWindow->binder() && currentWindow->binderController());
    const PLMBinderDocumentPointer draft = currentWindow->binderController()->draftFolder();
    // An outline view has rows only for items whose parents are expanded. Without this step the
    // chapter would have no row to select.
    currentWindow->binder()->expandItem(draft);
    const int chapterRow = currentWindow->binder()->rowForItem(draft->binderChildren().value(0));
    ASSERT_GE(chapterRow, 0);
    currentWindow->binder()->selectRowIndexes(platform::IndexSet {chapterRow});
    platform::MenuItem copyCommand(QStringLiteral("Draft"), platform::CommandId {u"copyBinderDocumentsToProject"});
    // The command finds its target through two values: the identifier of the open project and the
    // unique ID of the folder inside it.
    copyCommand.setRepresentedObject(QVariantMap {{QStringLiteral("Document"), destination->uniqueIdentifier()},
        {QStringLiteral("BinderUUID"), destinationWindow->binderController()->draftFolder()->uniqueID()}});
    currentWindow->binder()->setFocus();
    // Delivers the pending events of the focus and selection changes before the current selection
    // is read.
    QApplication::processEvents();
    EXPECT_EQ(currentWindow->currentSelection().size(), 1);
    EXPECT_TRUE(currentWindow->canCopyBinderDocumentsToProjectForMenuItem(copyCommand.representedObject()));
    currentWindow->copyBinderDocumentsToProject(&copyCommand);
    EXPECT_EQ(destinationWindow->binderController()->draftFolder()->binderChildren().size(), 2);
    EXPECT_EQ(delegate.recentCopyToProjectURL(), destination->fileURL());
    platform::MenuItem* again = afterCopyToProject();
    ASSERT_EQ(again->actionName(), platform::CommandId {u"copyBinderDocumentsToProject"});
    // fileName gives the last part of the path with its extension, so the title shows the
    // project's name as it is on disk.
    EXPECT_EQ(again->title(),
        QStringLiteral("Copy to \"%1\" Again").arg(QFileInfo(destination->fileURL().toLocalFile()).fileName()));
    EXPECT_EQ(again->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Shift+C")));
    // The folder of the last copy is remembered, not just the project, so repeating the command
    // puts the documents in the same place.
    EXPECT_EQ(again->representedObject().toMap().value(QStringLiteral("BinderUUID")).toString(),
        destinationWindow->binderController()->draftFolder()->uniqueID());
    // Opening the menu again keeps one.
    EXPECT_EQ(afterCopyToProject()->actionName(), platform::CommandId {u"copyBinderDocumentsToProject"});
    // The row after the offer must be something else: an opening that inserted a second offer
    // without removing the first would put it here.
    EXPECT_NE(documents->itemAtIndex(documents->indexOfItemWithTag(6001) + 2)->actionName(),
        platform::CommandId {u"copyBinderDocumentsToProject"});

    // The Copy to Project menu names the other project with its picture.
    platform::Menu* copyToProject = menu.menu(QStringLiteral("copyToProjectMenu"));
    Q_EMIT copyToProject->aboutToShow();
    Q_EMIT copyToProject->aboutToHide();
    // Two projects are open but only one is listed, since the project in front is not offered as
    // its own destination.
    ASSERT_EQ(copyToProject->numberOfItems(), 1);
    EXPECT_FALSE(copyToProject->itemAtIndex(0)->image().isNull());

    // The destination closes: the offer goes at the next opening.
    destination->close();
    destination.reset();
    (current == first ? second : first).reset();
    current.reset();
    QApplication::processEvents();
    EXPECT_NE(afterCopyToProject()->actionName(), platform::CommandId {u"copyBinderDocumentsToProject"});
}

// An item's data may be a map with the ID under "BinderUUID", or the ID itself as a string, and
// both forms have to be found in one list. "No folder" carries no data at all.
TEST(PopUpButtonBinderDocumentSelection, FindsItemsByDictionaryOrPlainIDAndKeepsTheSelectionOtherwise)
{
    using namespace PLMPopUpButtonBinderDocumentSelection;
    QComboBox popUp;
    popUp.addItem(QStringLiteral("No folder"));
    popUp.addItem(QStringLiteral("Draft"),
        QVariantMap {{QStringLiteral("BinderUUID"), QStringLiteral("DRAFT")}, {QStringLiteral("Document"), 1}});
    popUp.addItem(QStringLiteral("Research"), QStringLiteral("RESEARCH"));
    popUp.addItem(QStringLiteral("Draft again"), QStringLiteral("DRAFT"));
    popUp.addItem(QStringLiteral("Other"), QVariantMap {{QStringLiteral("Document"), QStringLiteral("RESEARCH")}});
    // "DRAFT" occurs in rows 1 and 3, and the first one wins. "draft" is not found, so the
    // comparison is case-sensitive, and -1 means there is no match.
    const struct {
        const char* uniqueID;
        int index;
    } cases[] = {{"DRAFT", 1}, {"RESEARCH", 2}, {"draft", -1}, {"TRASH", -1}, {"", -1}};
    for (const auto& [uniqueID, index] : cases)
        EXPECT_EQ(indexOfItemWithBinderDocumentUniqueID(popUp, QString::fromLatin1(uniqueID)), index) << uniqueID;

    // Starts from a row other than the first, so that a fall back to row 0 would be noticed. An
    // unknown ID must leave row 3 selected; passing -1 on to the combo box would clear the
    // selection.
    popUp.setCurrentIndex(3);
    selectItemWithBinderDocumentUniqueID(popUp, QStringLiteral("TRASH"));
    EXPECT_EQ(popUp.currentIndex(), 3);
    selectItemWithBinderDocumentUniqueID(popUp, QStringLiteral("RESEARCH"));
    EXPECT_EQ(popUp.currentIndex(), 2);
}

// Checks both ends of each command: some row in the main menu sends it, and a project document
// answers it. A row without an answer, or an answer without a row, fails with the command's name.
TEST(MainMenuRows, TheProjectsCommandsHaveRowsItAnswers)
{
    PLMMainMenu menu;
    // Several rows may send the same action. The set keeps each once, since only its presence
    // matters.
    QSet<platform::CommandId> actions;
    for (const platform::MenuItem* item : menu.allItems())
        actions.insert(item->actionName());
    const auto document = std::make_shared<PLMMainDocument>();
    for (const platform::CommandId& action :
        {plmcommand::insertCurrentDate, plmcommand::insertAutoNumber, plmcommand::insertDraftWordCount,
            plmcommand::insertDraftCharacterCount, plmcommand::insertEndnoteMarker,
            plmcommand::insertMediaFileTimeStamp, plmcommand::addSelectedTextToAutoCompleteList,
            plmcommand::copyWithoutAnnotationsOrFootnotes, plmcommand::showProjectInFinder,
            plmcommand::orderFrontSaveAsTemplateSheet, platform::CommandId {u"toggleFullScreenCompositionMode"},
            platform::CommandId {u"orderFrontScriptSettingsPanel"},
            platform::CommandId {u"orderFrontConvertScriptFormatSheet"}}) {
        EXPECT_TRUE(actions.contains(action)) << action.name().toStdString();
        EXPECT_TRUE(document->answersCommand(action)) << action.name().toStdString();
    }
    // The auto-number kinds, one row per placeholder.
    platform::Menu* autoNumber = menu.menu(QStringLiteral("insertAutoNumberMenu"));
    ASSERT_NE(autoNumber, nullptr);
    // Equal placeholders collapse in the set, so ten means ten different results: two rows whose
    // tags gave the same placeholder would count once and bring the number down.
    QSet<QString> placeholders;
    for (const platform::MenuItem* item : autoNumber->items())
        placeholders.insert(PLMProjectCommands::autoNumberPlaceholderForTag(item->tag()));
    EXPECT_EQ(placeholders.size(), 10);
}
