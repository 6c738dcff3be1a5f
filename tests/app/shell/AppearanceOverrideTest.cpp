// The light or dark appearance forced over the desktop's: kept as 1 (dark), 2 (light) or no key (follow the
// system), installed again at the next launch, with a palette to match.

#include "ShellTestSupport.h"

#include "app/commands/PLMShellCommandIds.h"
#include "app/shell/PLMAppAppearanceOverride.h"
#include "platform/appkit/MenuItem.h"

#include <QApplication>
#include <QPalette>

using PLMAppAppearanceOverride::Appearance;

// Compares three things after each change: the stored key, the forced appearance and the window
// colour of the application's palette. The palette belongs to the whole process, so the desktop's
// own colour is noted before a test forces anything and serves as the measure for "follows the
// system". One test goes through the menu command and a relaunch, the other calls the override
// functions directly without a shell.
class AppearanceOverride : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Has to be read while no override is in force. TearDown of the test before sees to that
        // by applying System.
        desktopWindowColor = QApplication::palette().color(QPalette::Window);
        platform::UserDefaults::standard().removeObject(key);
    }
    void TearDown() override
    {
        // The palette would otherwise stay forced, and the next SetUp would take the forced colour
        // for the desktop's.
        PLMAppAppearanceOverride::apply(Appearance::System);
        platform::UserDefaults::standard().removeObject(key);
        ShellTest::TearDown();
    }
    // Runs the command as the Appearance menu does: the delegate learns the choice from the tag of
    // the item that is passed as sender.
    void choose(PLMApplicationShell& shell, qint64 tag)
    {
        platform::MenuItem item(QStringLiteral("Appearance"), platform::CommandId {u"changeAppAppearance"});
        item.setTag(tag);
        shell.delegate().runCommand(plmcommand::changeAppAppearance, &item);
    }
    static QColor windowColor() { return QApplication::palette().color(QPalette::Window); }

    const QString key = QStringLiteral("PLMAppearanceOverride");
    QColor desktopWindowColor;
};

TEST_F(AppearanceOverride, TheChoiceIsStoredInstalledAndKeptOverARelaunch)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // An invalid QVariant in "stored" means that the key must be absent, not that it holds 0.
    struct Case {
        qint64 tag;
        QVariant stored;
        Appearance installed;
    };
    // The rows build on each other, as the key is not cleared between them. Tag 0 has to remove
    // the 2 stored by the row before it, and the unknown tag 7 has to remove the 1.
    const Case cases[] = {
        {1, 1, Appearance::Dark},
        {2, 2, Appearance::Light},
        {0, QVariant(), Appearance::System},
        {1, 1, Appearance::Dark},
        {7, QVariant(), Appearance::System},
    };
    for (const Case& c : cases) {
        {
            // The inner block ends the first shell before the second is made, so the relaunch has
            // only the stored key to go by.
            auto shell = makeShell();
            shell->launch();
            choose(*shell, c.tag);
            EXPECT_EQ(defaults.hasKey(key), c.stored.isValid()) << c.tag;
            if (c.stored.isValid())
                EXPECT_EQ(defaults.integerForKey(key), c.stored.toInt()) << c.tag;
            EXPECT_EQ(PLMAppAppearanceOverride::forcedAppearance(), c.installed) << c.tag;
        }
        // The next launch starts from the desktop's look and installs the stored choice again.
        PLMAppAppearanceOverride::apply(Appearance::System);
        // Proves that the first shell's palette is gone. Without this, the checks after the
        // relaunch could pass on colours left over from before it.
        EXPECT_EQ(windowColor(), desktopWindowColor) << c.tag;
        auto shell = makeShell();
        shell->launch();
        EXPECT_EQ(PLMAppAppearanceOverride::forcedAppearance(), c.installed) << c.tag;
        if (c.installed == Appearance::Dark)
            EXPECT_EQ(windowColor(), PLMAppAppearanceOverride::darkPalette().color(QPalette::Window)) << c.tag;
        else if (c.installed == Appearance::Light)
            EXPECT_EQ(windowColor(), PLMAppAppearanceOverride::lightPalette().color(QPalette::Window)) << c.tag;
        else
            EXPECT_EQ(windowColor(), desktopWindowColor) << c.tag;
        // With no override the answer comes from the desktop's window colour: lightness runs from
        // 0 to 255, so a white window at 255 counts as light and one at 40 as dark.
        EXPECT_EQ(PLMAppAppearanceOverride::applicationIsDark(),
            c.installed == Appearance::Dark
                || (c.installed == Appearance::System && desktopWindowColor.lightness() < 128))
            << c.tag;
    }
}

TEST_F(AppearanceOverride, AThemeForcesItsAppearanceOnlyWhenTheSystemDoesNotShowIt)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Worked out at run time, so the test holds on a light desktop and on a dark one.
    const bool desktopIsDark = desktopWindowColor.lightness() < 128;
    const QString desktopName = desktopIsDark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString otherName = desktopIsDark ? QStringLiteral("light") : QStringLiteral("dark");

    // The other appearance is forced and stored.
    PLMAppAppearanceOverride::ensureAppAppearance(otherName);
    EXPECT_EQ(PLMAppAppearanceOverride::applicationIsDark(), !desktopIsDark);
    // On a light desktop the other appearance is dark, stored as 1. On a dark desktop it is light,
    // stored as 2.
    EXPECT_EQ(defaults.integerForKey(key), desktopIsDark ? 2 : 1);
    // Unknown names change nothing.
    PLMAppAppearanceOverride::ensureAppAppearance(QStringLiteral("sepia"));
    // The key is still there from the step before, so this shows that an unknown name does not
    // drop an override.
    EXPECT_TRUE(defaults.hasKey(key));
    // The desktop's own appearance drops the override: the system is followed.
    PLMAppAppearanceOverride::ensureAppAppearance(desktopName);
    // The key is removed and not set to the matching value, so a later change of the desktop's
    // appearance is not held back by it.
    EXPECT_FALSE(defaults.hasKey(key));
    EXPECT_EQ(PLMAppAppearanceOverride::forcedAppearance(), Appearance::System);
    EXPECT_EQ(windowColor(), desktopWindowColor);
    // No name follows the system too.
    PLMAppAppearanceOverride::ensureAppAppearance(otherName);
    // The line before has forced the other appearance again, so the empty name has an override to
    // remove.
    PLMAppAppearanceOverride::ensureAppAppearance(QString());
    EXPECT_FALSE(defaults.hasKey(key));
    EXPECT_EQ(windowColor(), desktopWindowColor);
}
