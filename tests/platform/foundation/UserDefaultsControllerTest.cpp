// The shared controller's values proxy and revert to initial values over a defaults file of its own.
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include "support/TemporaryFolder.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using platform::UserDefaults;
using platform::UserDefaultsController;

class UserDefaultsControllerTest : public TemporaryFolderTest { };

// Key A goes from its registered 1 to 10 and then 11. The first revert names A and Other, but
// Other has no initial value and so keeps its 30. The revert without arguments covers the
// remaining initial key, taking B from 20 back to 2.
TEST_F(UserDefaultsControllerTest, RevertRemovesOnlyTheStoredValuesOfInitialKeys)
{
    UserDefaults defaults(pathFor(QStringLiteral("defaults.plist")));
    UserDefaultsController controller(defaults);
    defaults.registerDefaults({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}});
    controller.setInitialValues({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}});
    QStringList heard;
    defaults.addObserver(QStringLiteral("A"), this, [&heard](const QString& key) { heard.append(key); });

    controller.setValue(QStringLiteral("A"), 10);
    defaults.setInteger(QStringLiteral("A"), 11); // a direct write is heard like one through the proxy
    controller.setValue(QStringLiteral("B"), 20);
    controller.setValue(QStringLiteral("Other"), 30);
    // The observer is registered for A alone, so the writes to B and Other leave no entry.
    EXPECT_EQ(heard, (QStringList {"A", "A"}));
    EXPECT_EQ(controller.value(QStringLiteral("A")).toLongLong(), 11);

    controller.revertToInitialValues({QStringLiteral("A"), QStringLiteral("Other")});
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("A")), 1);
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("B")), 20);
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("Other")), 30);
    controller.revertToInitialValues();
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("B")), 2);
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("Other")), 30);
    // Two writes and one revert make three calls for A. The second revert finds nothing stored for
    // A, so its value does not change and nobody is told.
    EXPECT_EQ(heard.size(), 3);
    defaults.removeObservers(this);

    EXPECT_EQ(UserDefaultsController::keyPathForKey(QStringLiteral("A")), QStringLiteral("values.A"));
    EXPECT_EQ(UserDefaultsController::keyForKeyPath(QStringLiteral("values.A")), QStringLiteral("A"));
    // A path without the "values." prefix gives an empty key instead of being taken as a key
    // itself.
    EXPECT_TRUE(UserDefaultsController::keyForKeyPath(QStringLiteral("A")).isEmpty());
}

TEST_F(UserDefaultsControllerTest, SystemColoursAreStoredByRoleAndReadFromThePalette)
{
    UserDefaults defaults(pathFor(QStringLiteral("colours.plist")));
    defaults.setObject(QStringLiteral("Background"), platform::systemColorReference(QStringLiteral("textBackground")));
    defaults.setObject(QStringLiteral("Unknown"), QStringLiteral("system:nothing"));
    // The palette belongs to the whole application, so it is kept here and put back after the
    // loop.
    const QPalette saved = QGuiApplication::palette();
    for (const QColor& base : {QColor(250, 250, 250), QColor(20, 20, 20)}) {
        QPalette palette = saved;
        palette.setColor(QPalette::Active, QPalette::Base, base);
        QGuiApplication::setPalette(palette);
        // The stored reference is the same in both passes. Only the palette differs, so the colour
        // has to be looked up on each read.
        EXPECT_EQ(defaults.colorForKey(QStringLiteral("Background")), base);
    }
    QGuiApplication::setPalette(saved);
    EXPECT_FALSE(defaults.colorForKey(QStringLiteral("Unknown")).isValid());
    const QColor accent = saved.color(QPalette::Active, QPalette::Highlight);
    const QColor invisible = platform::systemColorForRole(QStringLiteral("invisibleCharacters"));
    // The expected red is the accent moved a fifth of the way to white: an accent red of 0.5 gives
    // 0.5 + 0.5 * 0.2 = 0.6.
    EXPECT_NEAR(invisible.redF(), accent.redF() + (1 - accent.redF()) * 0.2, 0.01);
}
