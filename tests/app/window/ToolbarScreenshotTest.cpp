// The project window's toolbar on a display: run under xvfb-run with QT_QPA_PLATFORM=xcb and
// PLM_SCREENSHOT_DIR set, it leaves pictures of the default toolbar and of a customised one after the project
// opened again. Offscreen, this executable's DisplayRun test runs it on a display of its own.

#include "WindowTestSupport.h"

#include "app/window/PLMToolbarItemIdentifiers.h"
#include "platform/appkit/Toolbar.h"
#include "support/DisplayRun.h"

#include <QDir>
#include <QGuiApplication>
#include <QTest>

namespace toolbarscreenshottest {

void shoot(QWidget* window, const QString& name)
{
    QTest::qWait(300);
    EXPECT_TRUE(window->grab().save(QDir(testtools::screenshotFolder()).filePath(name)));
}

} // namespace toolbarscreenshottest

TEST_F(ProjectWindowTest, TheDefaultAndACustomisedToolbarOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    using toolbarscreenshottest::shoot;
    touchedDefaults << PLMMainToolbarIdentifier << QStringLiteral("PLMShowTargetProgressInToolbar");
    platform::UserDefaults::standard().removeObject(PLMMainToolbarIdentifier);
    setDefault(QStringLiteral("PLMShowTargetProgressInToolbar"), true);
    openWindow([](PLMMainDocument& project) {
        project.setDraftTarget(50);
        project.setSessionTarget(20);
    });
    controller->window()->resize(1400, 700);
    selectInBinder({QStringLiteral("Chapter")});
    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("Chapter"))});
    controller->mainDocumentViewController()->setEditorViewMode(2);
    controller->updateToolbar();
    shoot(controller->window(), QStringLiteral("toolbar-default.png"));

    const QStringList custom {PLMToolbarBinderItemIdentifier, PLMToolbarCollectionsItemIdentifier,
        platform::ToolbarSeparatorItemIdentifier, PLMToolbarAddItemIdentifier, PLMToolbarMoveAllItemIdentifier,
        platform::ToolbarFlexibleSpaceItemIdentifier, PLMToolbarTargetsAndSearchItemIdentifier,
        PLMToolbarViewModeItemIdentifier, platform::ToolbarFlexibleSpaceItemIdentifier,
        PLMToolbarSearchFieldItemIdentifier, PLMToolbarKeywordsItemIdentifier, PLMToolbarInspectorItemIdentifier};
    QVariantMap configuration = controller->toolbar()->configurationDictionary();
    configuration.insert(platform::ToolbarItemIdentifiersKey, custom);
    controller->toolbar()->setConfigurationFromDictionary(configuration);
    document->close();
    document.reset();

    openWindow();
    controller->window()->resize(1400, 700);
    EXPECT_EQ(controller->toolbar()->itemIdentifiers(), custom);
    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s1"))});
    controller->updateToolbar();
    shoot(controller->window(), QStringLiteral("toolbar-customised.png"));
}
