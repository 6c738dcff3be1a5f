// The project's quick reference panels: one per item, their settings in the project's UI state across
// openings and sessions, reopening, floating and the bookmarks command.

#include "WindowTestSupport.h"

#include "app/commands/PLMProjectCommandIds.h"
#include "app/document/PLMProjectCommands.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

class QuickReferencePanelListTest : public ProjectWindowTest {
protected:
    PLMQuickReferencePanelList& panels() { return PLMProjectObjectsPort::of(*document).quickReferencePanelList(); }
    static bool isShown(PLMQuickReferencePanelController* panel)
    {
        return panel && panel->isWindowLoaded() && panel->window()->isVisible();
    }
};

TEST_F(QuickReferencePanelListTest, OneCommandOpensOnePanelPerItemAndRootFoldersOnlyBeep)
{
    openWindow();
    int beeps = 0;
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    // The window's command and the project's reach the same panels.
    controller->editors().quickReferencePanels()->showQuickReferencePanelForBinderDocument(item(QStringLiteral("a")));
    PLMQuickReferencePanelController* first = panels().panelForBinderDocument(item(QStringLiteral("a")));
    ASSERT_TRUE(isShown(first));
    first->close();
    EXPECT_FALSE(isShown(first));
    EXPECT_EQ(panels().showQuickReferencePanelForBinderDocument_allowRootDocs(item(QStringLiteral("a")), false), first);
    EXPECT_TRUE(isShown(first));
    EXPECT_EQ(panels().numberOfPanels(), 1);

    EXPECT_EQ(
        panels().showQuickReferencePanelForBinderDocument_allowRootDocs(item(QStringLiteral("Draft")), false), nullptr);
    EXPECT_EQ(beeps, 1);
    EXPECT_NE(
        panels().showQuickReferencePanelForBinderDocument_allowRootDocs(item(QStringLiteral("Draft")), true), nullptr);
    EXPECT_FALSE(panels().showQuickReferencePanelsForBinderDocuments({item(QStringLiteral("Research"))}));
    EXPECT_TRUE(panels().showQuickReferencePanelsForBinderDocuments(
        {item(QStringLiteral("Research")), item(QStringLiteral("b"))}));
    EXPECT_EQ(panels().numberOfPanels(), 3);

    // The Window menu's item of a closed panel shows it again through the project.
    PLMQuickReferencePanelController* b = panels().panelForBinderDocument(item(QStringLiteral("b")));
    b->close();
    platform::MenuItem sender;
    sender.setRepresentedObject(QVariantMap {{QStringLiteral("BinderUUID"), uuids[QStringLiteral("b")]}});
    document->runCommand(plmcommand::openBinderDocumentAsQuickReference, &sender);
    EXPECT_TRUE(isShown(b));
    // Close All closes the visible panels only; they stay listed.
    document->runCommand(plmcommand::closeAllQuickReferencePanels, nullptr);
    EXPECT_TRUE(panels().openPanels().isEmpty());
    EXPECT_EQ(panels().numberOfPanels(), 3);
    platform::setBeepHandler(std::move(previous));
}

TEST_F(QuickReferencePanelListTest, SettingsSurviveReopeningAndOpenPanelsComeBackInTheNextSession)
{
    setDefault(PLMReopenQuickReferencePanels, false);
    openWindow();
    PLMQuickReferencePanelController* a
        = panels().showQuickReferencePanelForBinderDocument_allowRootDocs(item(QStringLiteral("a")), false);
    PLMQuickReferencePanelController* b
        = panels().showQuickReferencePanelForBinderDocument_allowRootDocs(item(QStringLiteral("b")), false);
    ASSERT_TRUE(a && b);
    a->window()->resize(430, 510);
    a->selectMetaDataTag(PLMQuickReferencePanelController::NotesMode);
    b->close();
    // Closing one panel kept its settings, and those of the others stay.
    EXPECT_TRUE(panels().storedSettingsForBinderDocumentUUID(uuids[QStringLiteral("b")]).has_value());
    document->setUIElementState_forKey(
        QVariantMap {{QStringLiteral("GONE-UUID"), QVariantMap {{QStringLiteral("x"), 1}}},
            {uuids[QStringLiteral("b")], *b->currentSettings()}},
        PLMQRPanelSettingsKey);

    // Without reopening, the settings are kept but nothing is listed as open.
    panels().saveCurrentQuickReferenceSettings();
    QVariantMap stored = document->UIStateForKey(PLMQRPanelSettingsKey).toMap();
    EXPECT_EQ(QSet<QString>(stored.keyBegin(), stored.keyEnd()),
        QSet<QString>({uuids[QStringLiteral("a")], uuids[QStringLiteral("b")]}));
    EXPECT_FALSE(document->UIStateForKey(PLMOpenQRPanelsKey).isValid());

    setDefault(PLMReopenQuickReferencePanels, true);
    const QString kept = folder.filePath(QStringLiteral("kept.txt"));
    QFile(kept).open(QIODevice::WriteOnly);
    const QString gone = folder.filePath(QStringLiteral("gone.txt"));
    document->cleanUpProjectBeforeClose();
    EXPECT_EQ(document->UIStateForKey(PLMOpenQRPanelsKey).toList(), QVariantList({uuids[QStringLiteral("a")]}));
    EXPECT_TRUE(panels().openPanels().isEmpty()); // they went with the project
    const QVariantMap settingsOfA = stored.value(uuids[QStringLiteral("a")]).toMap();
    document->close();
    document.reset();

    // The next session: the open item panel comes back as it was; of the outside panels only the one whose
    // file is still there.
    openWindow([&](PLMMainDocument& project) {
        const QVariantMap settings = project.UIStateForKey(PLMQRPanelSettingsKey).toMap();
        EXPECT_EQ(settings.value(uuids[QStringLiteral("a")]).toMap().value(QStringLiteral("CurrentMetaData")),
            settingsOfA.value(QStringLiteral("CurrentMetaData")));
        project.setUIElementState_forKey(
            QVariantList {QVariantMap {{QStringLiteral("ExternalURL"), QUrl::fromLocalFile(kept).toString()}},
                QVariantMap {{QStringLiteral("ExternalURL"), QUrl::fromLocalFile(gone).toString()}}},
            PLMOpenExternalURLQRPanelSettingsKey);
    });
    panels().reopenQuickReferencePanelsFromPreviousSessionIfNecessary();
    ASSERT_TRUE(waitUntil([&] { return panels().openPanels().size() == 2; }));
    PLMQuickReferencePanelController* reopened = panels().panelForBinderDocument(item(QStringLiteral("a")));
    ASSERT_TRUE(isShown(reopened));
    EXPECT_EQ(reopened->currentMetaDataMode(), PLMQuickReferencePanelController::NotesMode);
    EXPECT_EQ(panels().panelForBinderDocument(item(QStringLiteral("b"))), nullptr);
    int outside = 0;
    for (PLMQuickReferencePanelController* panel : panels().panels())
        outside += panel->externalURL() == QUrl::fromLocalFile(kept) ? 1 : 0;
    EXPECT_EQ(outside, 1);
    // Only once a session.
    panels().reopenQuickReferencePanelsFromPreviousSessionIfNecessary();
    EXPECT_EQ(panels().numberOfPanels(), 2);
}

TEST_F(QuickReferencePanelListTest, PanelsFloatAsTheProjectSaysAndTheBookmarksCommandTogglesTheKeyPanelsPane)
{
    openWindow();
    PLMQuickReferencePanelController* a
        = panels().showQuickReferencePanelForBinderDocument_allowRootDocs(item(QStringLiteral("a")), false);
    ASSERT_TRUE(a);
    const auto floats = [&] { return a->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    // A new project's panels float only in composition mode.
    EXPECT_FALSE(floats());
    document->runCommand(plmcommand::toggleFloatQuickReferencePanels, nullptr);
    EXPECT_TRUE(floats());
    EXPECT_EQ(document->UIStateForKey(PLMQuickRefFloatBehaviorKey).toLongLong(), 3);
    bool composing = true;
    PLMProjectObjectsPort::of(*document).projectCommands().windowMakers().compositionModeShowing
        = [&](PLMProjectPort&) { return composing; };
    document->runCommand(plmcommand::toggleFloatQuickReferencePanels, nullptr);
    EXPECT_EQ(document->UIStateForKey(PLMQuickRefFloatBehaviorKey).toLongLong(), 1);
    EXPECT_FALSE(floats());
    composing = false;
    panels().updateQuickReferencePanelFloatSettings();
    EXPECT_TRUE(floats());
    platform::MenuItemState state;
    EXPECT_TRUE(document->commandEnabled(plmcommand::toggleFloatQuickReferencePanels, state));
    EXPECT_EQ(state.state, platform::ControlState::On);

    // Show Project Bookmarks toggles the pane of the panel that is the key window.
    a->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a->window()));
    EXPECT_FALSE(a->isProjectBookmarksPaneVisible());
    document->showProjectBookmarks();
    EXPECT_TRUE(a->isProjectBookmarksPaneVisible());
    EXPECT_TRUE(document->willShowBookmarksCommandHideBookmarks());
    document->showProjectBookmarks();
    EXPECT_FALSE(a->isProjectBookmarksPaneVisible());

    // A bookmark of an item opens its panel with the bookmarks showing.
    document->setProjectBookmarks({QVariantMap {{QStringLiteral("DocumentUUID"), uuids[QStringLiteral("b")]}}});
    document->showQuickReferencePanelWithProjectBookmarkAtIndex(0);
    PLMQuickReferencePanelController* b = panels().panelForBinderDocument(item(QStringLiteral("b")));
    ASSERT_TRUE(isShown(b));
    EXPECT_TRUE(b->isProjectBookmarksPaneVisible());

    // On a real display a floating panel stays above the project window.
    if (!qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR")
        && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        controller->window()->setGeometry(40, 40, 900, 640);
        a->window()->move(300, 200);
        // The user comes back to the project window.
        controller->window()->raise();
        controller->window()->activateWindow();
        QTest::qWait(600);
        QScreen* screen = QGuiApplication::primaryScreen();
        EXPECT_TRUE(screen->grabWindow(0).save(
            QDir(qEnvironmentVariable("PLM_SCREENSHOT_DIR")).filePath(QStringLiteral("floating-panel.png"))));
    }
}
