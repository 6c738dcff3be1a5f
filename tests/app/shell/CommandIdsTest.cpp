// Every command id is defined once: no two definitions in the id headers of the program, the framework and the
// platform share a name, and every id the main menu and its key equivalents send is found in exactly one of them.
// That a command is sent, registered or validated by its id rather than by a string the compiler keeps
// (tests/platform/appkit/CommandIdTypeTest.cpp), and scripts/check-layers keeps the making of ids to the id
// headers.

#include "app/shell/PLMMainMenu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"
#include "tests/support/CommandIdDefinitions.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

QString sourceRoot()
{
    return qEnvironmentVariable("PLM_SOURCE_DIR");
}

// Every id the headers define, by value, with the header and name of each definition.
QHash<QString, QStringList> idDefinitions()
{
    QStringList headers;
    QHash<QString, QStringList> definitions = commandids::idDefinitions(sourceRoot(), &headers);
    // The platform's, the framework's and the program's own.
    EXPECT_GE(headers.size(), 3) << headers.join(QStringLiteral(", ")).toStdString();
    return definitions;
}

} // namespace

TEST(CommandIds, NoTwoDefinitionsInTheIdHeadersShareAName)
{
    ASSERT_FALSE(sourceRoot().isEmpty()) << "PLM_SOURCE_DIR is not set";
    const QHash<QString, QStringList> definitions = idDefinitions();
    ASSERT_GT(definitions.size(), 300);
    // The definitions read are the ones the program's code has.
    EXPECT_EQ(definitions.value(platform::command::copy.name()),
        QStringList {QStringLiteral("platform/appkit/StandardCommandIds.h copy")});
    EXPECT_EQ(definitions.value(platform::command::deleteSelection.name()),
        QStringList {QStringLiteral("platform/appkit/StandardCommandIds.h deleteSelection")});
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it) {
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString()
                                        << " is an id of: " << it.value().join(QStringLiteral(", ")).toStdString();
    }
}

TEST(CommandIds, EveryIdTheMainMenuAndItsShortcutsSendIsFoundInExactlyOneDefinition)
{
    ASSERT_FALSE(sourceRoot().isEmpty()) << "PLM_SOURCE_DIR is not set";
    const QHash<QString, QStringList> definitions = idDefinitions();
    PLMMainMenu menu;
    const QList<platform::MenuItem*> items = menu.allItems();
    ASSERT_GT(items.size(), 100);
    int withShortcut = 0;
    for (const platform::MenuItem* item : items) {
        const QString& id = item->actionName().name();
        if (id.isEmpty())
            continue;
        withShortcut += item->shortcut().isEmpty() ? 0 : 1;
        const QStringList& places = definitions.value(id);
        EXPECT_EQ(places.size(), 1) << id.toStdString() << " (" << item->title().toStdString()
                                    << ") is defined in: " << places.join(QStringLiteral(", ")).toStdString();
    }
    // The key equivalents are the menu items' own.
    EXPECT_GT(withShortcut, 0);
}
