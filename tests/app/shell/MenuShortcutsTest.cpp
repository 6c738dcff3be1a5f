// Menus of the application delegate that change as they are used: the Alt-revealed external-templates items
// of New From Template, and the appearance commands' check marks.

#include "ShellTestSupport.h"

#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMTemplatesMenuAlternateItems.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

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
