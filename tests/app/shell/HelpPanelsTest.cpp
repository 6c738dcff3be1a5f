// The help viewer and its pages, the newsletter panel, the Help menu's outside pages, themes, the authorised
// folders file, the Quick Look preview, the logo's place and the commands of panels that are not there yet.

#include "ShellTestSupport.h"

#include "app/commands/PLMApplicationCommandIds.h"
#include "app/commands/PLMShellCommandIds.h"
#include "app/shell/PLMAuthorizedPathsPanelController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMNewsletterPanelController.h"
#include "app/shell/PLMPlumenerLogoView.h"
#include "app/shell/PLMQuickLookPreviewPanel.h"
#include "app/window/PLMExternalEditorOpener.h"
#include "framework/controls/PLMHelpViewer.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/PropertyList.h"
#include "support/ExternalTool.h"

#include <QDirIterator>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>

// Each test starts without a support folder and with the desktop's side replaced: beeps are
// counted, file panels are answered from openPanelChoices, and alerts and opened addresses are
// read from alerts and openedURLs. Tests that need the running application make the shell
// themselves and launch it, while the others call static functions or shared panels directly. Much
// of what is tested lives in statics that outlast a test, so TearDown has to release or clear it
// before the next one.
class HelpPanels : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Passing false only asks for the folder's path, while true also creates the folder.
        QDir(JXFileManagerExtensions::processesApplicationSupportFolder(false)).removeRecursively();
        platform::setBeepHandler([this] { ++beeps; });
        openPanelChoices.clear();
        // This one presenter answers the open panels too, so no test waits for a user. It notes
        // the prompt, then cancels if no choices are set or accepts with all of them. The one it
        // replaces is kept so that TearDown can put it back.
        m_previousPresenter = platform::SavePanel::setPresenter([this](platform::SavePanel& panel, QWidget*) {
            ++panelsShown;
            lastPanelPrompt = panel.prompt;
            if (openPanelChoices.isEmpty())
                return platform::ModalResponseCancel;
            panel.setURLs(openPanelChoices);
            return platform::ModalResponseOK;
        });
    }

    void TearDown() override
    {
        // The presenter and the beep handler both hold this fixture's address, so they must be
        // gone before the fixture is destroyed.
        platform::SavePanel::setPresenter(m_previousPresenter);
        platform::setBeepHandler(nullptr);
        PLMHelpViewer::releaseSharedInstance();
        PLMAuthorizedPathsPanelController::releaseSharedInstance();
        // The hooks and the launcher are static and may hold lambdas that refer to a finished
        // test's local variables. They are emptied before the shell is destroyed.
        PLMAppDelegate::panelHooks() = {};
        PLMAppDelegate::setApplicationLauncher(nullptr);
        shell.reset();
        ShellTest::TearDown();
    }

    // The names come sorted, which the tests rely on when they compare lists or pick a theme by
    // position. A missing folder gives an empty list.
    static QStringList themeNames()
    {
        return QDir(PLMAppDelegate::themesFolderPath(false)).entryList(QDir::Files, QDir::Name);
    }

    // Null until a test makes it, so launching is each test's own choice.
    std::unique_ptr<PLMApplicationShell> shell;
    // The files the next panels return. They are not used up, so the same choices answer every
    // panel until a test changes them, and an empty list means Cancel.
    QList<QUrl> openPanelChoices;
    int panelsShown = 0;
    QString lastPanelPrompt;
    int beeps = 0;

private:
    // The presenter found at set-up, owned here only for the length of the test.
    platform::SavePanel::Presenter m_previousPresenter;
};

TEST_F(HelpPanels, EveryShippedPageIsWellFormedHTML)
{
    REQUIRE_TOOL("xmllint");
    // The pages are built into the program as Qt resources, which another process cannot open, so
    // each is copied to disk for xmllint to read. Both folders are flattened into one, so a file
    // name used in both would be overwritten.
    const QString scratch = pathFor(QStringLiteral("pages"));
    QStringList pages;
    for (const char* folder : {":/ContextualHelp", ":/newsletter_html"}) {
        QDirIterator it(QString::fromLatin1(folder), {QStringLiteral("*.html")}, QDir::Files);
        while (it.hasNext()) {
            const QString page = it.next();
            const QString copy = QDir(scratch).filePath(QFileInfo(page).fileName());
            documenttest::writeBytes(copy, documenttest::readBytes(page));
            pages.append(copy);
        }
    }
    // The pages the program's callers name are all there.
    for (const char* name :
        {"index", "placeholder_tags", "sandboxing", "custom_template_icons", "sync_external_folders"})
        EXPECT_TRUE(pages.contains(QDir(scratch).filePath(QString::fromLatin1(name) + QStringLiteral(".html"))))
            << name;
    ASSERT_TRUE(pages.contains(QDir(scratch).filePath(QStringLiteral("newsletter_signup.html"))));
    for (const QString& page : pages) {
        const testtools::ToolResult result = testtools::runTool(
            QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), page});
        // The parser for HTML recovers from many errors and can still end with 0, so its error
        // output has to be empty as well.
        EXPECT_EQ(result.exitCode, 0) << page.toStdString() << ": " << result.standardError.toStdString();
        EXPECT_TRUE(result.standardError.isEmpty()) << page.toStdString() << ": " << result.standardError.toStdString();
    }
}

// Addresses opened outside add up in openedURLs over the whole test, so the counts below are
// running totals.
TEST_F(HelpPanels, TheHelpViewerShowsPagesAndSendsClickedLinksOutside)
{
    // A page that is not among the resources shows nothing, and makes no window.
    EXPECT_FALSE(PLMHelpViewer::showHelpViewerWithPageNamed_inDirectory(
        QStringLiteral("no_such_page"), QStringLiteral("ContextualHelp")));
    // A name with path steps in it is refused, even though ContextualHelp/index is a page that
    // ships.
    EXPECT_FALSE(PLMHelpViewer::showHelpViewerWithPageNamed(QStringLiteral("../ContextualHelp/index")));
    EXPECT_TRUE(PLMHelpViewer::sharedInstance().currentURL().isEmpty());

    shell = makeShell();
    shell->launch();
    shell->delegate().runCommand(plmcommand::showListOfPlaceholderTags, nullptr);
    PLMHelpViewer& viewer = PLMHelpViewer::sharedInstance();
    const QUrl page = viewer.currentURL();
    EXPECT_TRUE(page.toString().endsWith(QStringLiteral("ContextualHelp/placeholder_tags.html")))
        << page.toString().toStdString();
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_TRUE(viewer.webView()->toPlainText().contains(QStringLiteral("<$n>")));
    // The page takes its look from the help's shared stylesheet: the heading in the help's colour.
    const QTextBlock heading = viewer.webView()->document()->begin();
    // The heading is the document's first block, and its first fragment carries the colour. A page
    // shown without the stylesheet would still have the right text, so only the colour shows that
    // the stylesheet was found.
    EXPECT_EQ(heading.text(), QStringLiteral("Placeholder Tags"));
    EXPECT_EQ(heading.begin().fragment().charFormat().foreground().color(), QColor(QStringLiteral("#4a1a2c")));

    // A web link opens outside and the page stays; so does a mail link.
    viewer.linkActivated(QUrl(QStringLiteral("https://www.plumener.example/learn-and-support")));
    viewer.linkActivated(QUrl(QStringLiteral("mailto:support@plumener.example")));
    EXPECT_EQ(openedURLs,
        QList<QUrl>({QUrl(QStringLiteral("https://www.plumener.example/learn-and-support")),
            QUrl(QStringLiteral("mailto:support@plumener.example"))}));
    // Opening a link outside must not move the viewer, or the reader would lose the page.
    EXPECT_EQ(viewer.currentURL(), page);
    // Clicking through the browser itself takes the same way.
    Q_EMIT viewer.webView()->anchorClicked(QUrl(QStringLiteral("https://forum.plumener.example")));
    // Two addresses came from linkActivated and the third from the browser's own signal, so a
    // click is forwarded exactly once.
    EXPECT_EQ(openedURLs.size(), 3);
    EXPECT_EQ(viewer.currentURL(), page);

    // Another page of the program's help is shown in the viewer; it cannot open outside.
    shell->delegate().runCommand(plmcommand::showHelp, nullptr);
    // The address has no scheme and no folder, so it is resolved within the help's folder and
    // shown here. The count of opened addresses stays at 3.
    viewer.linkActivated(QUrl(QStringLiteral("sandboxing.html")));
    EXPECT_TRUE(viewer.currentURL().toString().endsWith(QStringLiteral("ContextualHelp/sandboxing.html")));
    EXPECT_EQ(openedURLs.size(), 3);
}

TEST_F(HelpPanels, TheNewsletterPanelShowsItsPageAndSendsWebLinksToTheBrowser)
{
    shell = makeShell();
    shell->launch();
    shell->delegate().runCommand(plmcommand::showNewsletterPanel, nullptr);
    PLMNewsletterPanelController* panel = shell->delegate().newsletterPanelController();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->window()->isVisible());
    EXPECT_TRUE(panel->newsletterWebView()->toPlainText().contains(QStringLiteral("Sign up")));
    // The page is shown without the browser widget's own context menu.
    EXPECT_EQ(panel->newsletterWebView()->contextMenuPolicy(), Qt::NoContextMenu);

    panel->linkActivated(QUrl(QStringLiteral("https://www.plumener.example/newsletter/sign-up")));
    EXPECT_EQ(openedURLs, QList<QUrl>({QUrl(QStringLiteral("https://www.plumener.example/newsletter/sign-up"))}));
    // A page of its own replaces the page in the panel.
    panel->linkActivated(QUrl(QStringLiteral("newsletter_privacy.html")));
    EXPECT_TRUE(panel->currentURL().toString().endsWith(QStringLiteral("newsletter_privacy.html")));
    EXPECT_EQ(openedURLs.size(), 1);
    // With the sign-up link already at index 0, these calls fill index 1 for Facebook, 2 for
    // Twitter and 3 for Instagram. The buttons below are compared with those positions, so the
    // order of the calls matters.
    panel->visitFacebook();
    panel->visitTwitter();
    panel->visitInstagram();
    ASSERT_EQ(openedURLs.size(), 4);
    for (const QUrl& url : openedURLs)
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    // The panel's buttons send the application's commands of those pages.
    for (const char* name : {"Facebook", "Twitter"}) {
        // The buttons are found by object name, not by their label, so renaming the object breaks
        // this lookup.
        auto* button = panel->window()->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        button->click();
    }
    ASSERT_EQ(openedURLs.size(), 6);
    // The button and the direct call must lead to the same address: index 4 repeats 1, and index 5
    // repeats 2.
    EXPECT_EQ(openedURLs.at(4), openedURLs.at(1));
    EXPECT_EQ(openedURLs.at(5), openedURLs.at(2));

    // Showing it again reloads the sign-up page, in the same panel.
    shell->delegate().runCommand(plmcommand::showNewsletterPanel, nullptr);
    // The controller is kept between showings, and only its page is loaded again. The privacy page
    // was showing before, so the next check proves the reload.
    EXPECT_EQ(shell->delegate().newsletterPanelController(), panel);
    EXPECT_TRUE(panel->currentURL().toString().endsWith(QStringLiteral("newsletter_signup.html")));
}

TEST_F(HelpPanels, TheHelpMenusOutsidePagesAndTheManualOpenThroughTheDesktop)
{
    shell = makeShell();
    shell->launch();
    const QList<platform::CommandId> actions = {plmcommand::goToVideoTutorials, plmcommand::goToSupportPage,
        plmcommand::goToUserForums, plmcommand::goToHomePage, plmcommand::goToPlumenerWebPage,
        plmcommand::goToReleaseNotesWebPage, plmcommand::visitFacebook, plmcommand::visitTwitter};
    // Every command must open exactly one address, which is why the number of addresses is
    // compared with the number of commands.
    for (const platform::CommandId& action : actions) {
        ASSERT_TRUE(shell->delegate().answersCommand(action));
        shell->delegate().runCommand(action, nullptr);
    }
    ASSERT_EQ(openedURLs.size(), actions.size());
    for (const QUrl& url : openedURLs)
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << url.toString().toStdString();

    // The manual is copied out of the program to be opened by the desktop's PDF viewer.
    openedURLs.clear();
    shell->delegate().runCommand(plmcommand::showHelpManual, nullptr);
    ASSERT_EQ(openedURLs.size(), 1);
    // A resource path would mean nothing to the desktop's viewer, so the address has to be a file
    // on disk.
    ASSERT_TRUE(openedURLs.first().isLocalFile());
    EXPECT_TRUE(documenttest::readBytes(openedURLs.first().toLocalFile()).startsWith("%PDF"));
    // The text check runs only where pdftotext is installed. The "-" sends the text to standard
    // output.
    if (!testtools::findTool(QStringLiteral("pdftotext")).isEmpty()) {
        const testtools::ToolResult text
            = testtools::runTool(QStringLiteral("pdftotext"), {openedURLs.first().toLocalFile(), QStringLiteral("-")});
        EXPECT_TRUE(text.standardOutput.contains("binder")) << text.standardOutput.toStdString();
    }
}

TEST_F(HelpPanels, TheSupportFolderIsRevealedOnlyWhenItExists)
{
    shell = makeShell();
    shell->launch();
    // The folder is removed a second time because the launch may have filled it after SetUp
    // cleared it.
    QDir(JXFileManagerExtensions::processesApplicationSupportFolder(false)).removeRecursively();
    shell->delegate().revealApplicationSupportFolder();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(
        alerts.first().title, QStringLiteral("There is currently no support folder for Plumener on this machine."));
    // Looking for the folder and reporting that it is missing must not create it.
    EXPECT_FALSE(QFileInfo::exists(JXFileManagerExtensions::processesApplicationSupportFolder(false)));
    EXPECT_TRUE(openedURLs.isEmpty());

    // Passing true creates the folder, and from then on the same command reveals it without
    // another alert.
    const QString folder = JXFileManagerExtensions::processesApplicationSupportFolder(true);
    shell->delegate().revealApplicationSupportFolder();
    EXPECT_EQ(openedURLs, QList<QUrl>({QUrl::fromLocalFile(folder)}));
}

TEST_F(HelpPanels, TheBibliographyManagerIsLaunchedByNameOrReported)
{
    shell = makeShell();
    shell->launch();
    QStringList launched;
    bool launches = true;
    // The launcher is replaced by one that records the name and answers with the current value of
    // launches. It is captured by reference, so the test can turn success into failure later on.
    PLMAppDelegate::setApplicationLauncher([&](const QString& name) {
        launched.append(name);
        return launches;
    });
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject(PLMBibliographyManagerName, QString());
    shell->delegate().openBibliographyManager();
    // An empty name gives a beep and does not reach the launcher.
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(launched.isEmpty());
    defaults.setObject(PLMBibliographyManagerName, QStringLiteral("Zotero"));
    shell->delegate().openBibliographyManager();
    EXPECT_EQ(launched, QStringList({QStringLiteral("Zotero")}));
    EXPECT_TRUE(alerts.isEmpty());
    // From here the launcher reports failure, which must show up as one alert instead of passing
    // silently.
    launches = false;
    shell->delegate().openBibliographyManager();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Bibliography/Citation Manager not found."));
    // The standard defaults are shared by the whole process, so the name is taken out again.
    defaults.removeObject(PLMBibliographyManagerName);
}

// The function under test is static and needs no shell. It is called four times, each on a
// differently prepared folder: none at all, one with a theme deleted, one with an outdated theme,
// and one that exists only as older presets.
TEST_F(HelpPanels, ThemesAreInstalledOnceAndOlderPresetsMigrated)
{
    PLMAppDelegate::installThemesIfNecessary();
    // This sorted list is the measure for everything below. The first theme is deleted, the last
    // is replaced by an outdated one and the last but one by the user's own file, so the steps
    // need at least three shipped themes.
    const QStringList shipped = themeNames();
    ASSERT_FALSE(shipped.isEmpty());
    for (const QString& name : shipped) {
        EXPECT_TRUE(name.endsWith(QStringLiteral(".ptheme")));
        EXPECT_TRUE(platform::readPropertyListFile(QDir(PLMAppDelegate::themesFolderPath(false)).filePath(name)));
    }
    // An existing folder is left alone, even after the user removed a theme.
    QFile::remove(QDir(PLMAppDelegate::themesFolderPath(false)).filePath(shipped.first()));
    PLMAppDelegate::installThemesIfNecessary();
    EXPECT_EQ(themeNames().size(), shipped.size() - 1);
    // A shipped theme installed by an earlier build in its name-and-values form is replaced by today's; the
    // user's own theme of that name stays.
    const QString older = QDir(PLMAppDelegate::themesFolderPath(false)).filePath(shipped.last());
    // The outdated form is known by its PLMThemeName and PLMThemeValues keys. Today's form keeps
    // entries such as PLMTextBackgroundColor at the top level.
    ASSERT_TRUE(platform::writePropertyListFile(
        QVariantMap {{QStringLiteral("PLMThemeName"), QStringLiteral("Old")},
            {QStringLiteral("PLMThemeValues"),
                QVariantMap {{QStringLiteral("PLMMainTextColorDark"), QStringLiteral("0 0 0")}}}},
        older));
    const QString own = QDir(PLMAppDelegate::themesFolderPath(false)).filePath(shipped.at(shipped.size() - 2));
    // These bytes are no property list and so not the outdated form. The file must come through
    // unchanged although it has a shipped theme's name.
    documenttest::writeBytes(own, "my own");
    PLMAppDelegate::installThemesIfNecessary();
    const std::optional<QVariant> replaced = platform::readPropertyListFile(older);
    ASSERT_TRUE(replaced);
    EXPECT_FALSE(replaced->toMap().contains(QStringLiteral("PLMThemeValues")));
    EXPECT_TRUE(replaced->toMap().contains(QStringLiteral("PLMTextBackgroundColor")));
    EXPECT_EQ(documenttest::readBytes(own), QByteArray("my own"));
    // Replacing the outdated theme must not bring back the one deleted earlier, so the count is
    // still one short.
    EXPECT_EQ(themeNames().size(), shipped.size() - 1);

    // The presets of older versions become the themes, keeping a preset named like a shipped theme.
    QDir(PLMAppDelegate::themesFolderPath(false)).removeRecursively();
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(true);
    documenttest::writeBytes(support + QStringLiteral("/PreferencePresets/Mine.ptheme"), "mine");
    documenttest::writeBytes(support + QStringLiteral("/PreferencePresets/") + shipped.first(), "my own");
    PLMAppDelegate::installThemesIfNecessary();
    // The presets folder is used up by the move, so they cannot be migrated a second time.
    EXPECT_FALSE(QFileInfo::exists(support + QStringLiteral("/PreferencePresets")));
    // The result is the full shipped set plus Mine.ptheme. The preset named like a shipped theme
    // adds no entry, because it takes that theme's place. The list is sorted to match the order of
    // themeNames.
    QStringList expected = shipped;
    expected.append(QStringLiteral("Mine.ptheme"));
    expected.sort();
    EXPECT_EQ(themeNames(), expected);
    EXPECT_EQ(documenttest::readBytes(PLMAppDelegate::themesFolderPath(false) + u'/' + shipped.first()),
        QByteArray("my own"));
}

TEST_F(HelpPanels, ImportingThemesAsksBeforeReplacingAndReplaceAllAsksOnce)
{
    shell = makeShell();
    shell->launch();
    const QString themes = PLMAppDelegate::themesFolderPath(true);
    // Dusk and Dawn are already installed and Noon is not, so three imports hold two conflicts.
    // Old and new files differ in content, which shows afterwards which of them won.
    documenttest::writeBytes(themes + QStringLiteral("/Dusk.ptheme"), "old dusk");
    documenttest::writeBytes(themes + QStringLiteral("/Dawn.ptheme"), "old dawn");
    for (const char* name : {"Dusk", "Dawn", "Noon"})
        documenttest::writeBytes(
            pathFor(QStringLiteral("in/%1.ptheme").arg(QString::fromLatin1(name))), QByteArray("new ") + name);
    openPanelChoices = {QUrl::fromLocalFile(pathFor(QStringLiteral("in/Dusk.ptheme"))),
        QUrl::fromLocalFile(pathFor(QStringLiteral("in/Dawn.ptheme"))),
        QUrl::fromLocalFile(pathFor(QStringLiteral("in/Noon.ptheme")))};
    // The third button is Replace All. One answer has to serve for Dusk and Dawn, so the single
    // alert names Dusk, the first in the list, and Dawn is replaced without a question.
    alertAnswers = {platform::AlertThirdButtonReturn};
    shell->delegate().runCommand(plmcommand::importThemes, nullptr);
    EXPECT_EQ(lastPanelPrompt, QStringLiteral("Import"));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Overwrite existing theme?"));
    EXPECT_EQ(alerts.first().text,
        QStringLiteral("A theme with the name \"Dusk\" already exists. Do you want to replace it?"));
    EXPECT_EQ(alerts.first().buttons,
        QStringList({QStringLiteral("Replace"), QStringLiteral("Keep Existing"), QStringLiteral("Replace All")}));
    for (const char* name : {"Dusk", "Dawn", "Noon"})
        EXPECT_EQ(documenttest::readBytes(themes + QStringLiteral("/%1.ptheme").arg(QString::fromLatin1(name))),
            QByteArray("new ") + name);

    // One file: no Replace All; Keep Existing keeps it.
    alerts.clear();
    documenttest::writeBytes(pathFor(QStringLiteral("in/Dusk.ptheme")), "newer dusk");
    alertAnswers = {platform::AlertSecondButtonReturn};
    // This goes straight to the static function, past the panel. With a single file there is
    // nothing further to apply an answer to, so just two buttons are offered.
    PLMAppDelegate::importThemesFromPaths({pathFor(QStringLiteral("in/Dusk.ptheme"))});
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().buttons.size(), 2);
    // The file still holds what the first import wrote, not the newer bytes.
    EXPECT_EQ(documenttest::readBytes(themes + QStringLiteral("/Dusk.ptheme")), QByteArray("new Dusk"));
}

TEST_F(HelpPanels, AuthorisedFoldersAreKeptInTheirPropertyList)
{
    // Only the path is asked for here. The file itself comes into being when folders are added.
    const QString plist = PLMAuthorizedPathsPanelController::authorizedDirectoriesPlistFilepath(false);
    PLMAuthorizedPathsPanelController& panel = PLMAuthorizedPathsPanelController::sharedInstance();
    ASSERT_TRUE(panel.directoryPaths().isEmpty());
    const QString one = pathFor(QStringLiteral("One"));
    const QString two = pathFor(QStringLiteral("Two"));
    QDir().mkpath(one);
    QDir().mkpath(two);
    documenttest::writeBytes(pathFor(QStringLiteral("file.txt")), "x");

    // Through the panel: a file and a folder already listed are not added.
    openPanelChoices = {
        QUrl::fromLocalFile(one), QUrl::fromLocalFile(two), QUrl::fromLocalFile(pathFor(QStringLiteral("file.txt")))};
    // Three items are chosen and two are added, as the plain file is left out.
    panel.addDirectories();
    EXPECT_EQ(lastPanelPrompt, QStringLiteral("Allow Access"));
    EXPECT_EQ(panel.directoryPaths().size(), 2);
    openPanelChoices = {QUrl::fromLocalFile(one)};
    // Choosing a listed folder again leaves the list at two entries.
    panel.addDirectories();
    EXPECT_EQ(panel.directoryPaths().size(), 2);
    EXPECT_FALSE(panel.addAccessForDirectoryURL(QUrl::fromLocalFile(one)));
    // Only folders on this machine can be listed, so a web address is turned down with false.
    EXPECT_FALSE(panel.addAccessForDirectoryURL(QUrl(QStringLiteral("https://example.com/folder"))));
    // Dropping adds even a folder already listed.
    EXPECT_TRUE(panel.acceptDroppedURLs({QUrl::fromLocalFile(one)}));
    // The list is now One, Two, One. The duplicate is wanted here, as the counts further down
    // include it.
    EXPECT_EQ(panel.tableView()->rowCount(), 3);

    REQUIRE_TOOL("python3");
    // Python's plistlib reads the file, so the format is checked by something other than the code
    // that wrote it. Each entry holds the plain path and, in BookmarkData, the folder's address as
    // percent-encoded bytes, which the script decodes before printing.
    const testtools::ToolResult read = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib,sys,urllib.parse\n"
                           "entries = plistlib.load(open(sys.argv[1], 'rb'))\n"
                           "for e in entries:\n"
                           "    print(e['path'], urllib.parse.unquote(e['BookmarkData'].decode()))\n"),
            plist});
    ASSERT_EQ(read.exitCode, 0) << read.standardError.toStdString();
    EXPECT_EQ(QString::fromUtf8(read.standardOutput),
        QStringLiteral("%1 %2\n%3 %4\n%1 %2\n")
            .arg(one, QUrl::fromLocalFile(one).toString(), two, QUrl::fromLocalFile(two).toString()));
    // The path is tidied before it is compared, so "Two/." counts as "Two".
    EXPECT_TRUE(panel.directoryIsAuthorized(two + QStringLiteral("/.")));

    // A folder that has gone drops out when the file is read.
    QDir(two).removeRecursively();
    // The file still lists three entries, but Two no longer exists, so reading gives the two
    // entries for One.
    EXPECT_EQ(PLMAuthorizedPathsPanelController::authorizedDirectoryPathsFromFile().size(), 2);

    // Remove with nothing selected beeps; removing the last entries deletes the file.
    panel.tableView()->clearSelection();
    panel.removeAccess();
    EXPECT_EQ(beeps, 1);
    // The panel's own list keeps all three. The missing folder is dropped only in what is read
    // from the file, and a remove without a selection changes nothing.
    EXPECT_EQ(panel.directoryPaths().size(), 3);
    panel.tableView()->selectAll();
    panel.removeAccess();
    EXPECT_TRUE(panel.directoryPaths().isEmpty());
    // An empty list is kept as no file at all, not as a file with an empty array.
    EXPECT_FALSE(QFileInfo::exists(plist));
}

// Three malformed files are tried in turn: a dictionary where a list belongs, XML that breaks off,
// and a list with foreign elements. None of them may make the reading fail.
TEST_F(HelpPanels, AnAuthorisedFoldersFileThatIsNoListReadsAsEmpty)
{
    QDir().mkpath(pathFor(QStringLiteral("Kept")));
    const QString plist = PLMAuthorizedPathsPanelController::authorizedDirectoriesPlistFilepath(true);
    const QVariantMap entry {{QStringLiteral("path"), pathFor(QStringLiteral("Kept"))}};
    ASSERT_TRUE(platform::writePropertyListFile(QVariantMap {{QStringLiteral("a"), entry}}, plist));
    EXPECT_TRUE(PLMAuthorizedPathsPanelController::authorizedDirectoryPathsFromFile().isEmpty());
    documenttest::writeBytes(plist, "<plist><array><dict><key>path</key>");
    EXPECT_TRUE(PLMAuthorizedPathsPanelController::authorizedDirectoryPathsFromFile().isEmpty());
    // Elements that are no entries are skipped, the others kept.
    ASSERT_TRUE(platform::writePropertyListFile(QVariantList {QStringLiteral("stray"), entry, 5}, plist));
    // Of the string, the dictionary and the number, only the dictionary is an entry. It counts
    // although it has a path and no BookmarkData.
    EXPECT_EQ(PLMAuthorizedPathsPanelController::authorizedDirectoryPathsFromFile(), QList<QVariantMap>({entry}));
    // No panel choices are set, so a panel would be cancelled. The answer is expected to be yes
    // for a folder that is already listed.
    EXPECT_TRUE(
        PLMSandboxConfirmAccessHelper::sharedInstance().confirmSandboxHasAccessToDirectoryAtPath_panelTitle_message(
            pathFor(QStringLiteral("Kept")), QStringLiteral("Title"), QStringLiteral("Message")));
}

// The panel is made once and then reused. Its pointer is compared after the second file, and
// windowLoads must stay at 1.
TEST_F(HelpPanels, TheQuickLookPreviewShowsOneFileAndIsReplacedInPlace)
{
    shell = makeShell();
    shell->launch();
    const QString first = pathFor(QStringLiteral("first.txt"));
    const QString second = pathFor(QStringLiteral("second.txt"));
    documenttest::writeBytes(first, "one");
    documenttest::writeBytes(second, "two");
    shell->delegate().showQuickLookPanelWithURL_title(QUrl::fromLocalFile(first), QStringLiteral("First"));
    PLMQuickLookPreviewPanel* panel = shell->delegate().previewPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    shell->delegate().showQuickLookPanelWithURL_title(QUrl::fromLocalFile(second), QStringLiteral("Second"));
    EXPECT_EQ(shell->delegate().previewPanel(), panel);
    EXPECT_EQ(panel->windowLoads(), 1);
    EXPECT_EQ(panel->previewItemURL(), QUrl::fromLocalFile(second));
    EXPECT_EQ(panel->window()->windowTitle(), QStringLiteral("Second"));
    // An empty address closes the panel and clears its item, but the panel object lives on and is
    // shown again below.
    shell->delegate().showQuickLookPanelWithURL_title(QUrl(), QString());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(panel->previewItemURL().isEmpty());

    // A project window's preview comes to the same panel, not to another program.
    PLMExternalEditorOpener(nullptr, {})
        .showPreviewOfFileURL_title(QUrl::fromLocalFile(first), QStringLiteral("First"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->previewItemURL(), QUrl::fromLocalFile(first));
    // Nothing may have gone to the desktop, since the preview was taken over by the shell's panel.
    EXPECT_TRUE(openedURLs.isEmpty());
}

// The first half checks what is enabled straight after launch. The second half installs hooks that
// only count or record, and checks that each command reaches its own hook.
TEST_F(HelpPanels, PanelsOfOtherPartsAreDisabledUntilTheirHooksAreInstalled)
{
    shell = makeShell();
    shell->launch();
    PLMAppDelegate& delegate = shell->delegate();
    // The command's state is written into item, which is dropped here because only the enabled
    // answer matters.
    const auto enabled = [&delegate](const platform::CommandId& action) {
        platform::MenuItemState item;
        return delegate.commandEnabled(action, item);
    };
    for (const platform::CommandId& action : {plmcommand::showPreferences, plmcommand::orderFrontStandardAboutPanel,
             plmcommand::orderFrontLayoutsPanel, plmcommand::resetTutorial, plmcommand::backUpAllProjectsNow})
        EXPECT_FALSE(enabled(action)) << action.name().toStdString();
    // The writing tools install their hooks at launch.
    for (const platform::CommandId& action :
        {plmcommand::toggleScratchPad, plmcommand::showNameGenerator, plmcommand::showQuotations})
        EXPECT_TRUE(enabled(action)) << action.name().toStdString();
    EXPECT_TRUE(enabled(plmcommand::openTutorial));
    // The framework's styles panel is connected at launch; it shows a project's styles, so it waits for one.
    EXPECT_FALSE(enabled(plmcommand::toggleStylesPanel)) << "no project is open";
    platform::MenuItemState styles;
    delegate.commandEnabled(plmcommand::toggleStylesPanel, styles);
    // The title is filled in even while the command is disabled, so the menu still reads properly.
    EXPECT_EQ(styles.title, QStringLiteral("Show Styles Panel"));

    int scratchPadToggles = 0;
    bool stylesVisible = false;
    QList<qint64> panes;
    // This replaces the hook installed at launch. The menu command and the --scratchpad argument
    // must each call it once, which makes 2.
    PLMAppDelegate::panelHooks().toggleScratchPad = [&] { ++scratchPadToggles; };
    // The hook flips the panel and returns whether it is now visible. The delegate stores that
    // answer.
    PLMAppDelegate::panelHooks().toggleStylesPanel = [&] { return stylesVisible = !stylesVisible; };
    PLMAppDelegate::panelHooks().showPreferences = [&](qint64 tag) { panes.append(tag); };
    EXPECT_TRUE(enabled(plmcommand::toggleScratchPad));
    delegate.runCommand(plmcommand::toggleScratchPad, nullptr);
    // A desktop shortcut reaches the running copy through its command line.
    delegate.openArguments({QStringLiteral("--scratchpad")});
    EXPECT_EQ(scratchPadToggles, 2);
    delegate.toggleStylesPanel();
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(QStringLiteral("ShowStylesPanel")));
    delegate.toggleStylesPanel();
    // When the panel is hidden the key is removed, not set to false, so the test asks whether an
    // object exists at all.
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey(QStringLiteral("ShowStylesPanel")).isValid());
    // Closed by its own window's button, it is not reopened at the next launch either.
    delegate.toggleStylesPanel();
    // The panel is shown again just before this, so the key is set and the closing notice has
    // something to clear. The toggle hook is not involved.
    PLMAppDelegate::stylesPanelWillClose();
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey(QStringLiteral("ShowStylesPanel")).isValid());
    delegate.showPreferencesPanelAndSelectPaneWithTag(6);
    EXPECT_EQ(panes, QList<qint64>({6}));
    // About with the command key held shows the quotations instead; the Writing Tools item shows them too.
    QStringList shown;
    PLMAppDelegate::panelHooks().showAbout = [&] { shown.append(QStringLiteral("about")); };
    PLMAppDelegate::panelHooks().showQuotations = [&] { shown.append(QStringLiteral("quotations")); };
    // The argument says whether the command key is held: false gives the about panel and true the
    // quotations.
    delegate.showAboutPanel(false);
    delegate.showAboutPanel(true);
    EXPECT_TRUE(enabled(plmcommand::showQuotations));
    delegate.runCommand(plmcommand::showQuotations, nullptr);
    EXPECT_EQ(
        shown, QStringList({QStringLiteral("about"), QStringLiteral("quotations"), QStringLiteral("quotations")}));

    // Show Colors with no text view in front opens the colour panel all the same.
    EXPECT_TRUE(delegate.answersCommand(jxcommand::orderFrontFontForegroundColorPanel));
    delegate.runCommand(jxcommand::orderFrontFontForegroundColorPanel, nullptr);
    EXPECT_TRUE(platform::ColorPanel::shared().isVisible());
    // The colour panel is shared by the whole process, so it is closed here and not left open for
    // later tests.
    platform::ColorPanel::shared().close();

    // With a project open, all of them back up at once.
    const QString path = makeProject(QStringLiteral("Open"));
    shell->documentController().openDocumentWithContentsOfURL(
        QUrl::fromLocalFile(path), true, [](std::shared_ptr<platform::Document>, bool, const platform::Error&) {});
    // The same command was disabled earlier in this test, when no project was open.
    EXPECT_TRUE(enabled(plmcommand::backUpAllProjectsNow));
}

TEST_F(HelpPanels, TheScratchPadShortcutFollowsItsPreferences)
{
    struct Case {
        qint64 code;
        qint64 flags;
        const char* expected;
    };
    // The flags add up: 256 is Ctrl, 512 Shift, 2048 Alt and 4096 Meta, so 768 = 256 + 512 gives
    // Ctrl+Shift. The code names the key, such as 36 for Return or 49 for Space. A pair that
    // cannot be used gives the whole default shortcut, not just the missing half.
    for (const Case& test : {
             Case {36, 768, "Ctrl+Shift+Return"}, // the registered default
             Case {1, 256 | 2048, "Ctrl+Alt+S"}, Case {49, 4096, "Meta+Space"}, Case {122, 512, "Shift+F1"},
             Case {36, 0, "Ctrl+Shift+Return"}, // a bare key would be taken from typing
             Case {999, 256, "Ctrl+Shift+Return"}, // unknown key
         }) {
        EXPECT_EQ(PLMAppDelegate::scratchPadKeySequenceForCode_flags(test.code, test.flags),
            QKeySequence(QString::fromLatin1(test.expected)))
            << test.code << " " << test.flags;
    }

    shell = makeShell();
    shell->launch();
    platform::MenuItem* item = shell->delegate().mainMenu().itemWithAction(platform::CommandId {u"toggleScratchPad"});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Return")));
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Only the key's code is set, so the default flags 768 still hold and give Ctrl+Shift+K. The
    // item follows at once, without another launch.
    defaults.setInteger(QStringLiteral("PLMScratchPadHotKeyCode"), 40);
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));
    defaults.setInteger(QStringLiteral("PLMScratchPadHotKeyFlags"), 2048);
    // The new flags replace the old ones entirely, so 2048 alone gives Alt+K.
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Alt+K")));
    for (const char* key : {"PLMScratchPadHotKeyCode", "PLMScratchPadHotKeyFlags"})
        defaults.removeObject(QString::fromLatin1(key));
    // With both keys removed, the registered defaults count again.
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Return")));
}

// The drawing rule is a plain calculation on two sizes, so it is tested without a shell or a
// fixture.
TEST(LogoDrawing, TheLogoFillsFourFifthsOfTheWidthAndGrowsToCoverTallViews)
{
    struct Case {
        QSizeF view;
        QSizeF image;
        QRectF expected;
    };
    // The rectangle is centred, so its origin is half of what is left over and turns negative
    // where the logo is larger than the view. In the first case x = (400 - 320) / 2 = 40 and y =
    // (100 - 160) / 2 = -30. In the second, (100 - 375) / 2 = -137.5 becomes -138 and (300 - 375)
    // / 2 = -37.5 becomes -38. In the third, y = (10 - 81) / 2 = -35.5 becomes -36.
    for (const Case& test : {
             // 80 % of 400 = 320 wide, 160 high; 1.25 x 100 = 125 is lower: kept, centred.
             Case {{400, 100}, {200, 100}, {40, -30, 320, 160}},
             // 80 wide, 80 high; 1.25 x 300 = 375 is higher: enlarged to 375 x 375.
             Case {{100, 300}, {50, 50}, {-138, -38, 375, 375}},
             // Halves are rounded away from zero: 80 % of 101 = 80.8 -> 81.
             Case {{101, 10}, {10, 10}, {10, -36, 81, 81}},
         }) {
        EXPECT_EQ(PLMLogoDrawing::logoRectForViewSize_imageSize(test.view, test.image), test.expected)
            << test.view.width() << "x" << test.view.height();
    }
    // An image without a size has no proportions to keep, so the result is a null rectangle.
    EXPECT_TRUE(PLMLogoDrawing::logoRectForViewSize_imageSize({100, 100}, {0, 0}).isNull());
    EXPECT_FALSE(PLMLogoDrawing::defaultLogoImage().isNull());
}
