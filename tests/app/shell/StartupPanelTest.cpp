// The first-run panel: shown once, the backup folder asked for, automatic backups switched off whenever it is
// left without one, and the tutorial offered at its end.

#include "ShellTestSupport.h"

#include "app/shell/PLMStartupPanelController.h"
#include "platform/appkit/OpenPanel.h"

class StartupPanel : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        for (const QString& key : {PLMStartupOptionsCompleted, PLMAutomaticBackupPath, PLMTutorialPath})
            defaults.removeObject(key);
        defaults.setBool(PLMEnableAutomaticBackup, true);
        // The registered default names a folder; the panel's questions come when there is none.
        defaults.setObject(PLMAutomaticBackupPath, QString());
        m_previousPresenter = platform::SavePanel::setPresenter([this](platform::SavePanel& panel, QWidget*) {
            ++folderPanels;
            if (!dynamic_cast<platform::OpenPanel*>(&panel) || folderChoice.isEmpty())
                return platform::ModalResponseCancel;
            panel.setURLs({QUrl::fromLocalFile(folderChoice)});
            return platform::ModalResponseOK;
        });
        PLMAppDelegate::setSaveTutorialPanelPresenter([this] {
            ++tutorialPanels;
            return qint64(0);
        });
    }

    void TearDown() override
    {
        PLMStartupPanelController::setModalRunner(nullptr);
        PLMAppDelegate::setSaveTutorialPanelPresenter(nullptr);
        platform::SavePanel::setPresenter(m_previousPresenter);
        shell.reset();
        for (const QString& key : {PLMStartupOptionsCompleted, PLMAutomaticBackupPath, PLMEnableAutomaticBackup})
            platform::UserDefaults::standard().removeObject(key);
        ShellTest::TearDown();
    }

    // Runs the panel through the launch, driving it with the steps: tags of the panel's buttons, or -1 for
    // the folder choice and -2 for the tutorial button. Answers whether the panel ran.
    bool launchWith(const QList<qint64>& steps)
    {
        bool ran = false;
        PLMStartupPanelController::setModalRunner([&](PLMStartupPanelController& panel) {
            ran = true;
            shownLocation = panel.backupLocationText();
            for (const qint64 step : steps) {
                if (step == -1)
                    panel.chooseAutomaticBackupFolder();
                else if (step == -2)
                    panel.openTutorial();
                else
                    panel.nextPane(step);
                panes.append(panel.currentPane());
            }
        });
        shell = makeShell();
        shell->launch();
        return ran;
    }

    static bool backupsOn() { return platform::UserDefaults::standard().boolForKey(PLMEnableAutomaticBackup); }
    static bool completed() { return platform::UserDefaults::standard().boolForKey(PLMStartupOptionsCompleted); }

    std::unique_ptr<PLMApplicationShell> shell;
    QString folderChoice;
    int folderPanels = 0;
    int tutorialPanels = 0;
    QString shownLocation;
    QList<int> panes;

private:
    platform::SavePanel::Presenter m_previousPresenter;
};

TEST_F(StartupPanel, ACompletedPanelIsNeverShownAgain)
{
    platform::UserDefaults::standard().setBool(PLMStartupOptionsCompleted, true);
    EXPECT_FALSE(launchWith({1}));
    EXPECT_TRUE(backupsOn());
}

TEST_F(StartupPanel, AStoredBackupFolderCountsAsChosen)
{
    platform::UserDefaults::standard().setObject(PLMAutomaticBackupPath, pathFor(QStringLiteral("Backups")));
    ASSERT_TRUE(launchWith({0, 1}));
    EXPECT_EQ(shownLocation, pathFor(QStringLiteral("Backups")));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(panes, QList<int>({1, 2}));
    EXPECT_TRUE(backupsOn());
    EXPECT_TRUE(completed());
}

TEST_F(StartupPanel, LeavingWithoutAFolderAsksAndSwitchesBackupsOff)
{
    // "Choose a Backup Folder", then cancelling the folder panel, stays on the backup pane; the second time the
    // user disables backups and continues.
    alertAnswers = {platform::AlertFirstButtonReturn, platform::AlertSecondButtonReturn};
    ASSERT_TRUE(launchWith({0, 0, 1}));
    EXPECT_EQ(shownLocation, QStringLiteral("- No backup folder selected"));
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Disable automatic backups?"));
    EXPECT_EQ(alerts.first().buttons,
        QStringList({QStringLiteral("Choose a Backup Folder"), QStringLiteral("Disable Backups and Continue")}));
    EXPECT_EQ(folderPanels, 1);
    EXPECT_EQ(panes, QList<int>({0, 1, 2}));
    EXPECT_FALSE(backupsOn());
    EXPECT_TRUE(completed());
}

TEST_F(StartupPanel, AChosenFolderTurnsBackupsOnAndIsShown)
{
    folderChoice = pathFor(QStringLiteral("Chosen"));
    QDir().mkpath(folderChoice);
    platform::UserDefaults::standard().setBool(PLMEnableAutomaticBackup, false);
    PLMStartupPanelController::setModalRunner([&](PLMStartupPanelController& panel) {
        panel.chooseAutomaticBackupFolder();
        EXPECT_TRUE(panel.didChooseBackupFolder());
        EXPECT_EQ(panel.backupLocationText(), folderChoice);
        panel.nextPane(0);
        panel.nextPane(1);
    });
    shell = makeShell();
    shell->launch();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(backupsOn());
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(PLMAutomaticBackupPath), folderChoice);
}

TEST_F(StartupPanel, TheTutorialButtonEndsThePanelAsFinishingDoes)
{
    // Without a folder, leaving by the tutorial button must switch backups off as well.
    alertAnswers = {platform::AlertSecondButtonReturn};
    ASSERT_TRUE(launchWith({0, -2}));
    EXPECT_TRUE(completed());
    EXPECT_FALSE(backupsOn());
    EXPECT_EQ(tutorialPanels, 1) << "the tutorial opens once the panel is gone";
}

TEST_F(StartupPanel, ARunThatNeverEndsLeavesThePanelForALaterLaunch)
{
    ASSERT_TRUE(launchWith({}));
    EXPECT_FALSE(completed());
    EXPECT_TRUE(backupsOn());
}
