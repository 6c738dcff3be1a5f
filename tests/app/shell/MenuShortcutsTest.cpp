// Menus of the application delegate that change as they are used: the Alt-revealed external-templates items
// of New From Template, the Indents menu's borrowed shortcuts, the appearance commands' check marks and the
// saved window layouts.

#include "ShellTestSupport.h"

#include "app/shell/PLMIndentsMenuShortcuts.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMTemplatesMenuAlternateItems.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/UserDefaults.h"

#include <QPainter>
#include <QTest>

namespace {

QStringList titlesOf(const platform::Menu& menu)
{
    QStringList titles;
    for (const platform::MenuItem* item : menu.items())
        titles << (item->isSeparator() ? QStringLiteral("---") : item->title());
    return titles;
}

} // namespace

TEST(TemplatesMenuAlternateItems, HoldingAltWhileTheMenuIsOpenRevealsTheExternalTemplatesItems)
{
    platform::Menu menu;
    menu.addItem(QStringLiteral("Character Sketch"), QStringLiteral("addNewItemFromTemplate"));
    PLMTemplatesMenuAlternateItems alternates(menu);
    Qt::KeyboardModifiers held = Qt::NoModifier;
    alternates.setModifierQuery([&held] { return held; });
    const QStringList plain = {QStringLiteral("Character Sketch")};
    const QStringList revealed = {QStringLiteral("Character Sketch"), QStringLiteral("---"),
        QStringLiteral("Show External Templates Folder"), QStringLiteral("Choose External Templates Folder...")};

    // The keyboard is asked only while the menu is open.
    EXPECT_FALSE(alternates.isTimerRunning());
    Q_EMIT menu.aboutToShow();
    EXPECT_TRUE(alternates.isTimerRunning());
    QTest::qWait(150);
    EXPECT_EQ(titlesOf(menu), plain);
    held = Qt::AltModifier | Qt::ShiftModifier;
    EXPECT_TRUE(QTest::qWaitFor([&] { return titlesOf(menu) == revealed; }, 1000));
    // Still held: nothing is added twice.
    QTest::qWait(250);
    EXPECT_EQ(titlesOf(menu), revealed);
    held = Qt::ShiftModifier;
    EXPECT_TRUE(QTest::qWaitFor([&] { return titlesOf(menu) == plain; }, 1000));
    Q_EMIT menu.aboutToHide();
    EXPECT_FALSE(alternates.isTimerRunning());
    held = Qt::AltModifier;
    QTest::qWait(250);
    EXPECT_EQ(titlesOf(menu), plain);

    // An empty menu gets them too; its only items go again.
    menu.removeAllItems();
    alternates.updateAlternateMenuItems();
    EXPECT_EQ(titlesOf(menu), revealed.mid(1));
    held = Qt::NoModifier;
    alternates.updateAlternateMenuItems();
    EXPECT_TRUE(titlesOf(menu).isEmpty());
}

TEST_F(ShellTest, AppearanceCommandsAreCheckedByTheirPreferences)
{
    auto shell = makeShell();
    PLMAppDelegate& delegate = shell->delegate();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const auto checkedTags = [&delegate] {
        QList<qint64> tags;
        for (const qint64 tag : {0, 1, 2}) {
            platform::MenuItemState item;
            item.tag = tag;
            EXPECT_TRUE(delegate.validateAction(QStringLiteral("changeAppAppearance"), item));
            if (item.state == platform::ControlState::On)
                tags << tag;
        }
        return tags;
    };
    defaults.removeObject(QStringLiteral("PLMAppearanceOverride"));
    EXPECT_EQ(checkedTags(), QList<qint64> {0});
    platform::MenuItem dark(QStringLiteral("Dark"), QStringLiteral("changeAppAppearance"));
    dark.setTag(1);
    delegate.performAction(QStringLiteral("changeAppAppearance"), &dark);
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("PLMAppearanceOverride")), 1);
    EXPECT_EQ(checkedTags(), QList<qint64> {1});
    platform::MenuItem system(QStringLiteral("Use System Appearance"), QStringLiteral("changeAppAppearance"));
    delegate.performAction(QStringLiteral("changeAppAppearance"), &system);
    EXPECT_EQ(checkedTags(), QList<qint64> {0});

    const bool lightEditors = defaults.boolForKey(PLMMainEditorUsesLightAppearanceInDarkMode);
    delegate.performAction(QStringLiteral("changeEditorAppearance"), nullptr);
    platform::MenuItemState editors;
    delegate.validateAction(QStringLiteral("changeEditorAppearance"), editors);
    EXPECT_EQ(editors.state == platform::ControlState::On, !lightEditors);
    defaults.setBool(PLMMainEditorUsesLightAppearanceInDarkMode, lightEditors);
}

TEST_F(ShellTest, SavedLayoutsAreListedByNameAndPicturedOnlyWhenSomeAreForCompositionMode)
{
    const QString folder = JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        QStringLiteral("Layouts"), true);
    ASSERT_FALSE(folder.isEmpty());
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const auto write = [&folder](const QString& name, const QByteArray& bytes) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto layout = [](bool compositionMode) {
        return platform::writeXMLPropertyList(QVariantMap {{QStringLiteral("PLMFullScreen"), compositionMode}});
    };
    for (const char* name : {"LayoutNormal", "LayoutFullScreenTemplate"}) {
        platform::Image image = platform::Image::drawn(QSizeF(16, 16), [](QPainter&) {});
        image.setName(QString::fromLatin1(name));
    }
    const auto listed = [] {
        QStringList shown;
        for (const std::unique_ptr<platform::MenuItem>& item : PLMAppDelegate::layoutsMenuItems())
            shown << item->title() + u'/' + item->image().name();
        return shown;
    };

    EXPECT_FALSE(PLMAppDelegate::hasLayouts());
    write(QStringLiteral("writing.plmlayout"), layout(false));
    write(QStringLiteral("Editing.PLMLAYOUT"), layout(false));
    write(QStringLiteral("notes.txt"), "not a layout");
    EXPECT_TRUE(PLMAppDelegate::hasLayouts());
    EXPECT_EQ(listed(), QStringList({QStringLiteral("Editing/"), QStringLiteral("writing/")}));

    // One composition-mode layout pictures them all; a broken file counts as an ordinary layout.
    write(QStringLiteral("Focus.plmlayout"), layout(true));
    write(QStringLiteral("broken.plmlayout"), "<plist");
    EXPECT_EQ(listed(),
        QStringList({QStringLiteral("broken/LayoutNormal"), QStringLiteral("Editing/LayoutNormal"),
            QStringLiteral("Focus/LayoutFullScreenTemplate"), QStringLiteral("writing/LayoutNormal")}));
    const std::vector<std::unique_ptr<platform::MenuItem>> items = PLMAppDelegate::layoutsMenuItems();
    EXPECT_EQ(items.front()->actionName(), QStringLiteral("loadSelectedLayout"));
    EXPECT_EQ(items.front()->representedObject().toString(), QDir(folder).filePath(QStringLiteral("broken.plmlayout")));

    // The Window menu keeps its first item and lists the layouts after a separator, once however often it opens.
    auto shell = makeShell();
    platform::Menu* menu = shell->delegate().mainMenu().menu(QStringLiteral("windowLayoutsMenu"));
    ASSERT_NE(menu, nullptr);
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
    platform::UserDefaults::standard().setObject(QStringLiteral("PLMShowsBuiltInLayouts"), false);
    Q_EMIT menu->aboutToShow();
    Q_EMIT menu->aboutToHide();
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMShowsBuiltInLayouts"));
    EXPECT_EQ(titlesOf(*menu), QStringList {QStringLiteral("Layouts...")} + saved);
    QDir(folder).removeRecursively();
}

TEST(IndentsMenuShortcuts, TheOpenIndentsMenuBorrowsTheMoveShortcutsAndGivesThemBack)
{
    platform::Menu documents;
    platform::MenuItem* moveLeft = documents.addItem(
        QStringLiteral("Move Left"), QStringLiteral("moveDocumentsLeft"), QKeySequence(QStringLiteral("Ctrl+Left")));
    platform::MenuItem* moveRight = documents.addItem(
        QStringLiteral("Move Right"), QStringLiteral("moveDocumentsRight"), QKeySequence(QStringLiteral("Ctrl+Right")));
    platform::Menu indents;
    platform::MenuItem* increase
        = indents.addItem(QStringLiteral("Increase Indents"), QStringLiteral("increaseIndents"));
    platform::MenuItem* decrease
        = indents.addItem(QStringLiteral("Decrease Indents"), QStringLiteral("decreaseIndents"));
    PLMIndentsMenuShortcuts shortcuts(indents, moveLeft, moveRight);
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
    increase->setActionName(QStringLiteral("somethingElse"));
    Q_EMIT indents.aboutToShow();
    EXPECT_EQ(keys(), closed);
    Q_EMIT indents.aboutToHide();
    increase->setActionName(QStringLiteral("increaseIndents"));
    decrease->setKeyEquivalent(QKeySequence(QStringLiteral("Ctrl+[")));
    Q_EMIT indents.aboutToShow();
    EXPECT_FALSE(shortcuts.areShortcutsLent());
    Q_EMIT indents.aboutToHide();
    decrease->setKeyEquivalent({});

    // A move item given another shortcut meanwhile keeps it when the menu closes.
    Q_EMIT indents.aboutToShow();
    moveLeft->setKeyEquivalent(QKeySequence(QStringLiteral("Ctrl+Alt+L")));
    Q_EMIT indents.aboutToHide();
    EXPECT_EQ(keys(), QStringList({QStringLiteral("Ctrl+Alt+L"), QStringLiteral("Ctrl+Right"), QString(), QString()}));
}
