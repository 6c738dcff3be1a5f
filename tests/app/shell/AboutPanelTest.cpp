// Help > About over a project window: the program's credits, version and copyright, and the clicks that close
// it. Run under xvfb-run with QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set, it leaves a picture of it.
#include "ShellTestSupport.h"

#include "app/commands/PLMShellCommandIds.h"
#include "app/shell/PLMStartupPanelController.h"
#include "framework/controls/PLMAboutPanelController.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>

class AboutPanel : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Nobody answers the first-run panel here.
        PLMStartupPanelController::setModalRunner([](PLMStartupPanelController&) {});
        // The old values are read before they are overwritten below, since TearDown has no other
        // source for them.
        m_version = QCoreApplication::applicationVersion();
        m_build = qApp->property("CFBundleVersion");
        m_copyright = qApp->property("NSHumanReadableCopyright");
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
        qApp->setProperty("CFBundleVersion", QStringLiteral("345"));
        qApp->setProperty("NSHumanReadableCopyright", QStringLiteral("Copyright 2026 the Plumener developers."));
    }
    void TearDown() override
    {
        // The about hook holds a bare pointer to the shell, so the hooks are emptied before the
        // shell is destroyed. In the other order a hook could still be called with a dangling
        // pointer.
        PLMAppDelegate::panelHooks() = {};
        shell.reset();
        PLMStartupPanelController::setModalRunner(nullptr);
        QCoreApplication::setApplicationVersion(m_version);
        // If the property was not set before the test, the saved QVariant is invalid, and setting
        // an invalid value removes a dynamic property again.
        qApp->setProperty("CFBundleVersion", m_build);
        qApp->setProperty("NSHumanReadableCopyright", m_copyright);
        ShellTest::TearDown();
    }
    // A member and not a local of the test, because a failed ASSERT leaves the test body early
    // while TearDown still runs. That way the hooks are cleared before the shell goes in either
    // case.
    std::unique_ptr<PLMApplicationShell> shell;

private:
    QString m_version;
    QVariant m_build;
    QVariant m_copyright;
};

TEST_F(AboutPanel, HelpAboutShowsTheCreditsOverAProjectWindowAndAClickOnTheVersionCopiesIt)
{
    shell = makeShell(true);
    shell->launch();
    // The hook captures this pointer by value. It stays good for as long as the fixture owns the
    // shell.
    PLMApplicationShell* windowed = shell.get();
    // As the program installs it at start-up.
    PLMAppDelegate::panelHooks().showAbout = [windowed] { windowed->delegate().orderFrontAboutPanel(); };
    // Filled in by the completion callback. The ASSERT right after the call relies on the callback
    // having run before the call returns.
    std::shared_ptr<PLMMainDocument> project;
    windowed->documentController().openDocumentWithContentsOfURL(
        QUrl::fromLocalFile(makeProject(QStringLiteral("Novel"))), true,
        [&](std::shared_ptr<platform::Document> document, bool, const platform::Error&) {
            project = std::dynamic_pointer_cast<PLMMainDocument>(document);
        });
    ASSERT_TRUE(project && project->mainWindowController());
    QWidget* window = project->mainWindowController()->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    PLMAppDelegate& delegate = windowed->delegate();
    platform::MenuItemState item;
    // Validation comes first, as for a menu item: the command has to be enabled with a project
    // window open before it is run.
    ASSERT_TRUE(delegate.commandEnabled(plmcommand::orderFrontStandardAboutPanel, item));
    delegate.runCommand(plmcommand::orderFrontStandardAboutPanel, nullptr);
    // Fetched after the command has run, as it is the command that brings the panel up.
    PLMAboutPanelController* about = delegate.aboutPanelController();
    ASSERT_TRUE(about);
    PLMDismissingAboutPanel* panel = about->panel();
    ASSERT_TRUE(panel && panel->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    // Version 1.2 and build 345 from SetUp are joined as "Version 1.2 (345)". The same string is
    // expected on the clipboard further down.
    EXPECT_EQ(about->versionField()->text(), QStringLiteral("Version 1.2 (345)"));
    EXPECT_EQ(about->copyrightField()->text(), QStringLiteral("Copyright 2026 the Plumener developers."));
    // The program's own line first, then the credits resource naming the libraries and their licences.
    const QString credits = about->textView()->string();
    EXPECT_TRUE(credits.startsWith(QStringLiteral("Thank you for writing with Plumener.\n\nPlumener\n")))
        << credits.left(80).toStdString();
    EXPECT_TRUE(credits.contains(QStringLiteral("libxml2 (MIT License)")));
    auto* background = static_cast<PLMAboutView*>(panel->findChild<QWidget*>(QStringLiteral("aboutView")));
    EXPECT_FALSE(background->bgImage().isNull()) << "the AboutBox picture is among the program's resources";

    // Both conditions are needed: a folder to write to, and a platform other than offscreen.
    // Otherwise the test runs on without a picture.
    if (!qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR")
        && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QTest::qWait(400);
        // Window 0 stands for the whole screen, so the picture has the project window in it as
        // well as the panel.
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(qEnvironmentVariable("PLM_SCREENSHOT_DIR")).filePath(QStringLiteral("about-panel.png"))));
    }

    // A click into the credits keeps it; a click on the version line copies it and closes the panel.
    QTest::mouseClick(about->textView(), Qt::LeftButton, {}, QPoint(12, 8));
    // Checked before the next click, so that a panel closed by the credits is not mistaken for one
    // closed by the version line.
    EXPECT_TRUE(panel->isVisible());
    QTest::mouseClick(about->versionField(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Version 1.2 (345)"));
    // Asked again, the same panel shows.
    delegate.runCommand(plmcommand::orderFrontStandardAboutPanel, nullptr);
    // The pointers are compared, not the contents: closing hides the panel and the next request
    // shows that same object, which is also why it can be questioned after it has closed.
    EXPECT_EQ(delegate.aboutPanelController()->panel(), panel);
    EXPECT_TRUE(panel->isVisible());
}
