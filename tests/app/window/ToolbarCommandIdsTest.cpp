// The commands the project window's toolbar items send, and the commands of their menu forms, are each defined
// exactly once in the id headers of the program, the framework and the platform.

#include "WindowTestSupport.h"

#include "platform/appkit/Toolbar.h"
#include "tests/support/CommandIdDefinitions.h"

TEST_F(ProjectWindowTest, EveryCommandTheToolbarSendsIsFoundInExactlyOneDefinition)
{
    const QString sourceRoot = qEnvironmentVariable("PLM_SOURCE_DIR");
    ASSERT_FALSE(sourceRoot.isEmpty()) << "PLM_SOURCE_DIR is not set";
    const QHash<QString, QStringList> definitions = commandids::idDefinitions(sourceRoot);
    ASSERT_FALSE(definitions.isEmpty());

    openWindow();
    platform::Toolbar& toolbar = *controller->toolbar();
    platform::ToolbarDelegate* delegate = toolbar.delegate();
    ASSERT_TRUE(delegate);
    QStringList sent;
    for (const QString& identifier : delegate->toolbarAllowedItemIdentifiers(toolbar)) {
        const std::unique_ptr<platform::ToolbarItem> item
            = delegate->toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(toolbar, identifier, false);
        if (!item)
            continue;
        for (const QString& id : {item->action().name(), item->menuFormRepresentation().action.name()}) {
            if (id.isEmpty())
                continue;
            sent << id;
            const QStringList& places = definitions.value(id);
            EXPECT_EQ(places.size(), 1) << id.toStdString() << " (toolbar item " << identifier.toStdString()
                                        << ") is defined in: " << places.join(QStringLiteral(", ")).toStdString();
        }
    }
    // The toolbar's buttons send commands of their own.
    EXPECT_TRUE(sent.contains(QStringLiteral("toggleBinder"))) << sent.join(u' ').toStdString();
}
