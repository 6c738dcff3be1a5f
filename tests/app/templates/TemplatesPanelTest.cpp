/*
 * Drives a template chooser through its public methods and checks what it shows, what it leaves on
 * disk and what it writes to the user defaults. The fixture points the shared template store at a
 * temporary built-in folder and records the chooser's error reports and project openings in lists.
 * A test writes template files, shows the chooser so that it picks them up, selects a category and
 * perhaps a template, then acts on that selection. The store, the defaults and the Getting Started
 * flag are shared by the whole process, so changes to them must be put back.
 */
#include "app/document/PLMTemplateXMLGenerator.h"
#include "app/templates/PLMTemplateIcons.h"
#include "app/templates/PLMTemplatesPanelController.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStorageInfo>
#include <gtest/gtest.h>

namespace templatespaneltest {

// GoogleTest builds a new fixture for each test, so the recording lists start empty. The panel is
// a member and therefore exists before SetUp runs; tests call showWindow once their files and
// defaults are in place, because that call is what loads the rows and picks the first selection.
class TemplatesPanel : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the steps after it take their paths from pathFor.
        TemporaryFolderTest::SetUp();
        QDir(pathFor(QStringLiteral("builtin"))).mkpath(QStringLiteral("."));
        // This setting is static and outlives the fixture, so TearDown has to clear it or later
        // tests would look for built-in templates in a temporary folder.
        PLMTemplateXMLGenerator::setBuiltInTemplatesFolder(pathFor(QStringLiteral("builtin")));
        // The user folder is named by the store and not by pathFor, which is why TearDown removes
        // it in a step of its own. The templates a test puts there would otherwise show up as
        // extra rows or records in the next test.
        m_userFolder = store().userTemplatesFolderCreatingIfNecessary(true);
        ASSERT_FALSE(m_userFolder.isEmpty());
        // Title and message are joined with a bar, so one startsWith can match the end of the
        // title and the start of the message, as the import test does with "Invalid template
        // file.|The file".
        panel.setReporter(
            [this](const QString& title, const QString& message) { reports.append(title + u'|' + message); });
        panel.setProjectOpener(
            [this](const QUrl& url, bool substitute, std::function<void(bool, const platform::Error&)> done) {
                opened.append(url.toLocalFile());
                substitutions.append(substitute);
                // Success is reported before the opener returns, so the chooser's follow-up work
                // runs inside the creating call and tests can check its effects without running an
                // event loop.
                done(true, {});
            });
    }
    void TearDown() override
    {
        QDir(m_userFolder).removeRecursively();
        PLMTemplateXMLGenerator::setBuiltInTemplatesFolder({});
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        // These keys decide the first selection and the remembered project folder, so a value left
        // behind would change how a later test starts. PLMHideGettingStartedTemplates is not in
        // the list; the test that uses it removes it itself.
        for (const QString& key : {PLMDefaultTemplatePath, PLMDefaultTemplateShownInAll, PLMLastProjectDirectory})
            defaults.removeObject(key);
    }

    static PLMTemplateXMLGenerator& store() { return PLMTemplateXMLGenerator::sharedInstance(); }

    // A template made from a small project (with the private entries a template leaves out).
    QString makeTemplate(const QString& folder, const QString& fileName, const QString& title, qint64 category,
        const QString& custom = {})
    {
        // The template's file name also names the source folder, so templates with different names
        // get separate projects. Two templates of the same name, as in the import test, share one
        // source, which is simply written again with the same content.
        const QString project = pathFor(QStringLiteral("src/") + fileName + QStringLiteral("/Book.plum"));
        writeFile(QStringLiteral("src/") + fileName + QStringLiteral("/Book.plum/Book.plumx"), "<PlumenerProject/>");
        writeFile(QStringLiteral("src/") + fileName + QStringLiteral("/Book.plum/Files/version.txt"), "23");
        writeFile(QStringLiteral("src/") + fileName + QStringLiteral("/Book.plum/Files/user.lock"), "x");
        writeFile(QStringLiteral("src/") + fileName + QStringLiteral("/Book.plum/Settings/recents.txt"), "x");
        const QString path = QDir(folder).filePath(fileName);
        // An ASSERT macro cannot be used here because it returns without a value, and this
        // function returns a QString. Category 1 is the one the tests find under Fiction; category
        // 4 takes its row title from the custom name.
        EXPECT_TRUE(store().createTemplateAtPath_fromProjectAtPath_templateAttributes_error(path, project,
            {{PLMTemplateTitleKey, title}, {PLMTemplateCategoryKey, category},
                {PLMTemplateCustomCategoryNameKey, custom}},
            nullptr));
        return path;
    }

    QStringList rowTitles() const
    {
        QStringList titles;
        for (const QVariantMap& entry : panel.categories())
            titles.append(entry.value(PLMTemplateCategoryEntryTitleKey).toString());
        return titles;
    }
    // value() yields an empty string for a row outside the list, so a missing selection shows up
    // as a failed comparison and not as a crash. The same holds for selectedTitle when the record
    // has no title.
    QString selectedRowTitle() const { return rowTitles().value(panel.selectedCategoryRow()); }
    QString selectedTitle() const { return panel.selectedTemplateRecord().value(PLMTemplateTitleKey).toString(); }

    PLMTemplatesPanelController panel;
    QString m_userFolder;
    QStringList reports;
    QStringList opened;
    QList<bool> substitutions;
};

// One panel is shown again for six settings of the default. Since each showing must select afresh,
// a case also proves that the selection left by the case before it does not linger.
TEST_F(TemplatesPanel, CategoriesReadInTheirOrderAndTheDefaultIsSelectedFirst)
{
    makeTemplate(pathFor(QStringLiteral("builtin")), QStringLiteral("Novel.plumtemplate"), QStringLiteral("Novel"), 1);
    const QString drafts = makeTemplate(
        m_userFolder, QStringLiteral("d.plumtemplate"), QStringLiteral("Rough"), 4, QStringLiteral("Drafts"));
    makeTemplate(m_userFolder, QStringLiteral("z.plumtemplate"), QStringLiteral("Zine"), 4, QStringLiteral("zines"));
    makeTemplate(m_userFolder, QStringLiteral("n.plumtemplate"), QStringLiteral("novel"), 1);
    // The custom name goes with category 2 here and must have no effect: no row "Ignored" may
    // appear, neither among the rows nor in customCategoryNames.
    makeTemplate(m_userFolder, QStringLiteral("e.plumtemplate"), QStringLiteral("Essay"), 2, QStringLiteral("Ignored"));

    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Here defaultPath and shownInAll are the inputs, row and selected the outcome. For example,
    // the path of the Drafts template with shownInAll false selects the row Drafts and the title
    // Rough; with true the same template is selected in the row All.
    const struct {
        const char* name;
        QVariant defaultPath;
        bool shownInAll;
        const char* row;
        const char* selected;
    } cases[] = {
        {"no default: All, Blank", {}, false, "All", "Blank"},
        {"blank", QStringLiteral("BLANK"), false, "Blank", "Blank"},
        {"blank shown in All", QStringLiteral("BLANK"), true, "All", "Blank"},
        {"a user template", drafts, false, "Drafts", "Rough"},
        {"a user template shown in All", drafts, true, "All", "Rough"},
        {"a template that is gone", pathFor(QStringLiteral("gone.plumtemplate")), false, "All", "Blank"},
    };
    // The last case follows one that ended on Rough in All. Its path names no file, so the panel
    // must fall back to Blank in All and not keep Rough.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Both defaults are written before showWindow, because the selection is worked out while
        // the panel is being shown.
        defaults.setObject(PLMDefaultTemplatePath, test.defaultPath);
        defaults.setBool(PLMDefaultTemplateShownInAll, test.shownInAll);
        panel.showWindow();
        // All and Blank lead, custom names are sorted in among the built-in categories, and
        // Miscellaneous comes last. The five templates use two built-in and two custom categories,
        // yet four built-in rows appear, so empty built-in categories are listed too.
        EXPECT_EQ(rowTitles(),
            (QStringList {QStringLiteral("All"), QStringLiteral("Blank"), QStringLiteral("Drafts"),
                QStringLiteral("Fiction"), QStringLiteral("Non-Fiction"), QStringLiteral("Scriptwriting"),
                QStringLiteral("zines"), QStringLiteral("Miscellaneous")}));
        EXPECT_EQ(selectedRowTitle(), QLatin1String(test.row));
        EXPECT_EQ(selectedTitle(), QLatin1String(test.selected));
        EXPECT_EQ(panel.createButton()->text(), QStringLiteral("Create..."));
    }
    // Every file is listed, built-in and user templates of one title side by side, sorted by title.
    panel.selectCategoryAtIndex(3);
    QStringList fiction;
    for (const QVariantMap& record : panel.currentTemplates())
        fiction.append(record.value(PLMTemplateTitleKey).toString());
    EXPECT_EQ(fiction, (QStringList {QStringLiteral("Novel"), QStringLiteral("novel")}));
    // The two titles differ only in case, and the built-in one is expected first. This pins which
    // of the two comes first when the titles tie.
    EXPECT_TRUE(panel.currentTemplates().first().value(PLMTemplateRecordIsBundledKey).toBool());
    EXPECT_EQ(panel.customCategoryNames(), (QStringList {QStringLiteral("Drafts"), QStringLiteral("zines")}));
    panel.close();
}

// Follows the whole path of the Create button: the save panel gives a path, the package is
// written, the opener is called and the chooser closes.
TEST_F(TemplatesPanel, BlankProjectsHoldExactlyTheNewPackage)
{
    REQUIRE_TOOL("xmllint");
    panel.showWindow();
    ASSERT_EQ(selectedTitle(), QStringLiteral("Blank"));
    const QString path = pathFor(QStringLiteral("First Book.plum"));
    // The runner answers without an extension, while the package is expected at "First Book.plum",
    // so the chooser has to add ".plum" itself.
    panel.setSavePanelRunner([&](QWidget*, const QString&) { return pathFor(QStringLiteral("First Book")); });
    // The argument asks for tag substitution, yet the opener must receive false, because the
    // selected template is Blank.
    panel.createProject(true);
    ASSERT_EQ(opened, QStringList {path}) << reports.join(u'\n').toStdString();
    EXPECT_EQ(substitutions, QList<bool> {false}) << "blank projects never substitute tags";
    QStringList entries;
    // Hidden entries are included so that a stray dot file in the new package would also break the
    // comparison below.
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(path).relativeFilePath(it.next()));
    // QDirIterator promises no order, so the list is sorted before it is compared with a fixed
    // one.
    entries.sort();
    EXPECT_EQ(entries,
        (QStringList {QStringLiteral("Files"), QStringLiteral("Files/Data"), QStringLiteral("Files/version.txt"),
            QStringLiteral("First Book.plumx"), QStringLiteral("Settings")}));
    EXPECT_EQ(readFile(path + QStringLiteral("/Files/version.txt")), "23");
    EXPECT_EQ(testtools::runTool(
                  QStringLiteral("xmllint"), {QStringLiteral("--noout"), path + QStringLiteral("/First Book.plumx")})
                  .exitCode,
        0);
    // The folder remembered is the one that holds the package, not the package itself.
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(PLMLastProjectDirectory), folder());
    EXPECT_FALSE(panel.isVisible()) << "the chooser closes once the project is open";
}

// Calls the creating method directly and so skips the save panel. The flag must reach the opener
// unchanged for a template that is not Blank, and both packages must hold the same files whatever
// the flag says.
TEST_F(TemplatesPanel, ProjectsFromTemplatesSubstituteTagsUnlessAltWasHeld)
{
    makeTemplate(m_userFolder, QStringLiteral("t.plumtemplate"), QStringLiteral("Mine"), 1);
    panel.showWindow();
    panel.selectCategoryAtIndex(rowTitles().indexOf(QStringLiteral("Fiction")));
    ASSERT_EQ(selectedTitle(), QStringLiteral("Mine"));
    panel.createProjectAtURL_substituteTemplateFlags(QUrl::fromLocalFile(pathFor(QStringLiteral("A.plum"))), true);
    // Creating a project closes the chooser, so it is shown again, and Fiction has to be selected
    // again because showing starts from the default selection.
    panel.showWindow();
    panel.selectCategoryAtIndex(rowTitles().indexOf(QStringLiteral("Fiction")));
    panel.createProjectAtURL_substituteTemplateFlags(QUrl::fromLocalFile(pathFor(QStringLiteral("B.plum"))), false);
    EXPECT_EQ(substitutions, (QList<bool> {true, false}));
    for (const QString& made : {pathFor(QStringLiteral("A.plum")), pathFor(QStringLiteral("B.plum"))}) {
        // The index keeps the name it had in the source project: A.plum contains Book.plumx, not
        // A.plumx. A blank project differs, since its index is named after the package.
        EXPECT_TRUE(QFileInfo::exists(made + QStringLiteral("/Book.plumx")));
        EXPECT_TRUE(QFileInfo::exists(made + QStringLiteral("/Settings/templateinfo.xml")));
        // makeTemplate put both of these into the source project, so their absence shows that they
        // were dropped on the way from project to template to new project.
        EXPECT_FALSE(QFileInfo::exists(made + QStringLiteral("/Files/user.lock")));
        EXPECT_FALSE(QFileInfo::exists(made + QStringLiteral("/Settings/recents.txt")));
    }
}

TEST_F(TemplatesPanel, ALockedProjectIsLeftAloneAndAReplacedOneGoesToTheTrashOnlyOnSuccess)
{
    panel.showWindow();
    // The lock file alone marks the package as open elsewhere; it contains neither an index nor a
    // version file. The refusal must leave the lock's content as it was and must not reach the
    // opener.
    const QString locked = writeFile(QStringLiteral("Locked.plum/Files/user.lock"), "someone");
    panel.createProjectAtURL_substituteTemplateFlags(QUrl::fromLocalFile(pathFor(QStringLiteral("Locked.plum"))), true);
    // The size is asserted because first() on an empty list is not allowed.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().startsWith(QStringLiteral("A new project could not be created at")));
    EXPECT_TRUE(reports.first().contains(QStringLiteral("Another currently-open project already exists")));
    EXPECT_EQ(readFile(locked), "someone");
    EXPECT_TRUE(opened.isEmpty());

    // A template that cannot make a project: the old project stays where it was.
    const QString old = writeFile(QStringLiteral("Old.plum/Old.plumx"), "<old/>");
    // Written by hand because makeTemplate packs a real project. The file has a category but no
    // title, so the chooser lists it under its base name, "broken".
    QFile broken(QDir(m_userFolder).filePath(QStringLiteral("broken.plumtemplate")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<PlumenerTemplate><Category>Fiction</Category><ProjectZipData "
                 "Type=\"Base64\">UEsFBgAAAAAAAAAAAAAAAAAAAAAAAA==</ProjectZipData></PlumenerTemplate>");
    // Closing flushes the data to disk before the panel reads the folder.
    broken.close();
    panel.showWindow();
    panel.selectCategoryAtIndex(rowTitles().indexOf(QStringLiteral("Fiction")));
    ASSERT_EQ(selectedTitle(), QStringLiteral("broken"));
    // Drops the report about the locked project, so that the count below belongs to the broken
    // template alone.
    reports.clear();
    panel.createProjectAtURL_substituteTemplateFlags(QUrl::fromLocalFile(pathFor(QStringLiteral("Old.plum"))), true);
    EXPECT_EQ(reports.size(), 1);
    // With its old content still at the old path, the package cannot have been moved away before
    // the new project was known to be good.
    EXPECT_EQ(readFile(old), "<old/>");

    // Blank over it: made first, then the old one goes to the Trash.
    panel.selectCategoryAtIndex(rowTitles().indexOf(QStringLiteral("Blank")));
    // The target still exists with its old index, so this call has to both create and replace.
    panel.createProjectAtURL_substituteTemplateFlags(QUrl::fromLocalFile(pathFor(QStringLiteral("Old.plum"))), true);
    EXPECT_TRUE(QFileInfo::exists(pathFor(QStringLiteral("Old.plum/Files/version.txt"))));
    EXPECT_NE(readFile(old), "<old/>") << "the new index has taken the old one's name";
    // On the home's file system the replaced project lies in the user's Trash.
    if (QStorageInfo(folder()).rootPath() == QStorageInfo(JXFileManagerExtensions::trashFolder()).rootPath())
        EXPECT_TRUE(
            QFileInfo::exists(JXFileManagerExtensions::trashFolder() + QStringLiteral("/files/Old.plum/Old.plumx")));
    // No folder with the temporary name may remain after the failed attempt or the successful one.
    // The name starts with a dot, so the filter needs Hidden to see it.
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral(".plum-new-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// Covers two operations that write to the user's template files. After the rename a project is
// made, to show that rewriting a template's category left its project data usable.
TEST_F(TemplatesPanel, ImportAsksBeforeReplacingAndRenameMovesTheWholeCategory)
{
    const QString existing = makeTemplate(
        m_userFolder, QStringLiteral("Same.plumtemplate"), QStringLiteral("Kept"), 4, QStringLiteral("Drafts"));
    makeTemplate(
        m_userFolder, QStringLiteral("Other.plumtemplate"), QStringLiteral("Other"), 4, QStringLiteral("Drafts"));
    QDir(pathFor(QStringLiteral("in"))).mkpath(QStringLiteral("."));
    const QString incoming = makeTemplate(
        pathFor(QStringLiteral("in")), QStringLiteral("Same.plumtemplate"), QStringLiteral("Incoming"), 1);
    const QString fresh
        = makeTemplate(pathFor(QStringLiteral("in")), QStringLiteral("Fresh.plumtemplate"), QStringLiteral("Fresh"), 1);
    const QString invalid = writeFile(QStringLiteral("in/Bad.plumtemplate"), "not xml");
    QStringList questions;
    // Returning false declines the replacement. The titles are collected so that the test can tell
    // that a question came up for the one name clash and for neither of the other files.
    panel.setQuestion([&](const QString& title, const QString&, const QString&, const QString&) {
        questions.append(title);
        return false;
    });
    panel.showWindow();
    // The invalid file comes first on purpose: it must be reported without stopping the two after
    // it. The clash is then declined and the fresh file is copied, so one call covers three
    // outcomes.
    panel.importTemplateFiles({invalid, incoming, fresh});
    EXPECT_EQ(questions, QStringList {QStringLiteral("Overwrite Template?")});
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().startsWith(QStringLiteral("Invalid template file.|The file \"Bad.plumtemplate\"")));
    // The title is read back from the file on disk; "Incoming" here would mean that the declined
    // file had been copied after all.
    EXPECT_EQ(store().attributesForTemplateAtPath_localize(existing, false)->value(PLMTemplateTitleKey).toString(),
        QStringLiteral("Kept"));
    EXPECT_TRUE(QFileInfo::exists(QDir(m_userFolder).filePath(QStringLiteral("Fresh.plumtemplate"))));

    panel.selectCategoryAtIndex(rowTitles().indexOf(QStringLiteral("Drafts")));
    panel.renameSelectedCategory(QStringLiteral("Drafts")); // the same name writes nothing
    panel.renameSelectedCategory(QStringLiteral("Outlines"));
    EXPECT_FALSE(rowTitles().contains(QStringLiteral("Drafts")));
    EXPECT_EQ(selectedRowTitle(), QStringLiteral("Outlines"));
    // Both templates of Drafts must have moved, including the one that was not selected.
    EXPECT_EQ(panel.currentTemplates().size(), 2);
    // Reads the names from the files again, so a rename made only in the panel's memory would fail
    // here.
    EXPECT_EQ(store().readCustomProjectTemplateNamesFromDisk(), QStringList {QStringLiteral("Outlines")});
    // The renamed templates still make projects.
    panel.setSavePanelRunner([&](QWidget*, const QString&) { return pathFor(QStringLiteral("FromRenamed.plum")); });
    // It does not matter which of the two templates is selected, since both were packed from a
    // project whose index is Book.plumx.
    panel.createProject(true);
    EXPECT_TRUE(QFileInfo::exists(pathFor(QStringLiteral("FromRenamed.plum/Book.plumx"))))
        << reports.join(u'\n').toStdString();
}

} // namespace templatespaneltest

namespace templatespaneltest {

// Fiction holds two templates, Mine at index 0 from the user folder and Novel at index 1 from the
// built-in one. The steps switch between them to compare how the two kinds are treated.
TEST_F(TemplatesPanel, DefaultsDeletionAndExportWorkOnTheSelectedTemplate)
{
    makeTemplate(pathFor(QStringLiteral("builtin")), QStringLiteral("Novel.plumtemplate"), QStringLiteral("Novel"), 1);
    const QString mine = makeTemplate(m_userFolder, QStringLiteral("Mine.plumtemplate"), QStringLiteral("Mine"), 1);
    panel.showWindow();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();

    // The default: the selected template's path, or BLANK; whether it was chosen in All.
    panel.selectCategoryAtIndex(rowTitles().indexOf(QStringLiteral("Fiction")));
    panel.templatesView()->setSelectedTemplateIndex(0); // "Mine" sorts first
    ASSERT_EQ(selectedTitle(), QStringLiteral("Mine"));
    panel.setAsDefault();
    EXPECT_EQ(defaults.stringForKey(PLMDefaultTemplatePath), mine);
    EXPECT_FALSE(defaults.boolForKey(PLMDefaultTemplateShownInAll));
    // Showing the panel again reads back the default just stored and must lead to the same row and
    // template.
    panel.showWindow();
    EXPECT_EQ(selectedRowTitle(), QStringLiteral("Fiction"));
    EXPECT_EQ(selectedTitle(), QStringLiteral("Mine"));
    // Selecting All also selects Blank there, so the default becomes the word BLANK and the flag
    // turns true.
    panel.selectCategoryAtIndex(0);
    panel.setAsDefault();
    EXPECT_EQ(defaults.stringForKey(PLMDefaultTemplatePath), QStringLiteral("BLANK"));
    EXPECT_TRUE(defaults.boolForKey(PLMDefaultTemplateShownInAll));

    // Export copies built-in templates too; an existing file is replaced only by a whole copy.
    panel.selectCategoryAtIndex(rowTitles().indexOf(QStringLiteral("Fiction")));
    panel.templatesView()->setSelectedTemplateIndex(1);
    ASSERT_EQ(selectedTitle(), QStringLiteral("Novel"));
    const QString exported = writeFile(QStringLiteral("out/Novel.plumtemplate"), "older");
    // The proposed name is the template's file name without its folder. The chooser answers with a
    // file that already exists, so the export has to replace "older".
    panel.setExportPathChooser([&](QWidget*, const QString& proposed) {
        EXPECT_EQ(proposed, QStringLiteral("Novel.plumtemplate"));
        return exported;
    });
    panel.exportTemplate();
    EXPECT_EQ(store().attributesForTemplateAtPath_localize(exported, false)->value(PLMTemplateTitleKey),
        QStringLiteral("Novel"));

    // Deleting asks, never touches built-in templates, and keeps the file on "Cancel".
    QStringList asked;
    // The lambda holds a reference to this variable, so changing it later changes the reply
    // without installing a new question.
    bool answer = false;
    panel.setQuestion([&](const QString& title, const QString&, const QString&, const QString&) {
        asked.append(title);
        return answer;
    });
    // Novel is still selected from the export, so this first call aims at a built-in template and
    // must stop before asking.
    panel.deleteTemplate();
    EXPECT_TRUE(asked.isEmpty()) << "built-in templates cannot be deleted";
    panel.templatesView()->setSelectedTemplateIndex(0);
    panel.deleteTemplate();
    EXPECT_EQ(asked, QStringList {QStringLiteral("Delete template?")});
    EXPECT_TRUE(QFileInfo::exists(mine));
    answer = true;
    panel.deleteTemplate();
    EXPECT_FALSE(QFileInfo::exists(mine));
    // Novel is what remains, so the panel has updated its records without being shown again.
    EXPECT_EQ(panel.currentTemplates().size(), 1);
}

} // namespace templatespaneltest

namespace templatespaneltest {

// Uses a chooser of its own, built after the flag is set, since the fixture's panel was built
// before the test body began. That is also why rows() repeats rowTitles() for the local object.
TEST_F(TemplatesPanel, GettingStartedOpensFirstWithItsOwnMenuAndCanBeHidden)
{
    makeTemplate(m_userFolder, QStringLiteral("d.plumtemplate"), QStringLiteral("Rough"), 4, QStringLiteral("Drafts"));
    // The flag is static, so its former value is kept and put back at the end of the test.
    const bool available = PLMTemplatesPanelController::gettingStartedAvailable();
    PLMTemplatesPanelController::setGettingStartedAvailable(true);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.removeObject(PLMHideGettingStartedTemplates);
    PLMTemplatesPanelController chooser;
    chooser.showWindow();
    const auto rows = [&chooser] {
        QStringList titles;
        for (const QVariantMap& entry : chooser.categories())
            titles.append(entry.value(PLMTemplateCategoryEntryTitleKey).toString());
        return titles;
    };
    ASSERT_EQ(rows().value(0), QStringLiteral("Getting Started"));
    EXPECT_EQ(chooser.selectedCategoryRow(), 0);
    EXPECT_EQ(chooser.selectedTemplateRecord().value(PLMTemplateTitleKey), QStringLiteral("Interactive Tutorial"));
    EXPECT_EQ(chooser.createButton()->text(), QStringLiteral("Open"));

    const auto menuTexts = [&chooser] {
        QStringList texts;
        QMenu* menu = chooser.contextualMenuForTemplatesView_menu(
            *chooser.templatesView(), chooser.templatesView()->defaultMenu());
        // A separator has no useful text, so it is written as "-" to make its position part of the
        // comparison.
        for (QAction* action : menu->actions())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    };
    EXPECT_EQ(menuTexts(),
        (QStringList {QStringLiteral("Reset Tutorial"), QStringLiteral("-"), QStringLiteral("Import Templates..."),
            QStringLiteral("Export Template...")}));
    // The reset entry and its separator belong to the tutorial at index 0; the second template's
    // menu goes without both.
    chooser.templatesView()->setSelectedTemplateIndex(1);
    EXPECT_EQ(menuTexts(), (QStringList {QStringLiteral("Import Templates..."), QStringLiteral("Export Template...")}));

    // Setting the default here forgets any default, so the chooser opens on Getting Started again.
    defaults.setString(PLMDefaultTemplatePath, QStringLiteral("BLANK"));
    // The default is set by hand first. Without it the key would already be missing and the check
    // below would prove nothing.
    chooser.setAsDefault();
    EXPECT_FALSE(defaults.objectForKey(PLMDefaultTemplatePath).isValid());

    // Elsewhere the grid's own menu; a user category's row has the rename menu, a built-in one none.
    const qsizetype drafts = rows().indexOf(QStringLiteral("Drafts"));
    // The row is looked up by title because Getting Started shifts the others down by one. The
    // number is valid only until the first toggle.
    chooser.selectCategoryAtIndex(drafts);
    EXPECT_EQ(
        chooser.contextualMenuForTemplatesView_menu(*chooser.templatesView(), chooser.templatesView()->defaultMenu()),
        chooser.templatesView()->defaultMenu());
    EXPECT_NE(chooser.menuForTableViewRow(drafts), nullptr);
    EXPECT_EQ(chooser.menuForTableViewRow(rows().indexOf(QStringLiteral("Fiction"))), nullptr);
    EXPECT_EQ(chooser.createButton()->text(), QStringLiteral("Create..."));

    // Hiding keeps the selected category; hiding while on Getting Started selects All.
    chooser.toggleShowsGettingStarted();
    EXPECT_FALSE(rows().contains(QStringLiteral("Getting Started")));
    EXPECT_EQ(rows().value(chooser.selectedCategoryRow()), QStringLiteral("Drafts"));
    EXPECT_TRUE(defaults.boolForKey(PLMHideGettingStartedTemplates));
    // Bringing the rows back also selects Getting Started, which sets up the second case: the next
    // toggle removes the selected row, and the choice falls to All.
    chooser.toggleShowsGettingStarted();
    EXPECT_EQ(chooser.selectedCategoryRow(), 0);
    chooser.toggleShowsGettingStarted();
    EXPECT_EQ(rows().value(chooser.selectedCategoryRow()), QStringLiteral("All"));
    EXPECT_EQ(chooser.createButton()->text(), QStringLiteral("Create..."));
    chooser.close();
    // Cleared here because TearDown does not remove this key.
    defaults.removeObject(PLMHideGettingStartedTemplates);
    PLMTemplatesPanelController::setGettingStartedAvailable(available);
}

TEST_F(TemplatesPanel, EveryIconNameHasItsOwnPictureAndUnknownNamesTheGenericOne)
{
    QSet<QByteArray> pictures;
    for (const QString& name : PLMTemplateIcons::drawnImageNames()) {
        const QImage image = PLMTemplateIcons::imageNamed(name);
        ASSERT_EQ(image.size(), QSize(128, 128)) << name.toStdString();
        // The bytes are copied into the set, so they outlive the image. Equal pictures would
        // collapse into one entry and leave the set smaller than the list of names.
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), PLMTemplateIcons::drawnImageNames().size()) << "no two names share a picture";

    QFile file(QDir(m_userFolder).filePath(QStringLiteral("odd.plumtemplate")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<TemplateSettings><Title>Odd</Title><Category>Fiction</Category><ImageName>NoSuchPicture</ImageName>"
               "</TemplateSettings>");
    file.close();
    panel.showWindow();
    panel.selectCategoryAtIndex(rowTitles().indexOf(QStringLiteral("Fiction")));
    ASSERT_EQ(selectedTitle(), QStringLiteral("Odd"));
    // QImage compares content, so the two images need not share their data.
    EXPECT_EQ(panel.templatesView_imageForTemplateAtIndex(*panel.templatesView(), 0),
        PLMTemplateIcons::imageNamed(QStringLiteral("TemplateGenericText")));
    panel.selectCategoryAtIndex(rowTitles().indexOf(QStringLiteral("Blank")));
    EXPECT_EQ(panel.templatesView_imageForTemplateAtIndex(*panel.templatesView(), 0),
        PLMTemplateIcons::imageNamed(QStringLiteral("TemplateBlank")));
    // An index past the end of the list must give a null image, not the generic picture.
    EXPECT_TRUE(panel.templatesView_imageForTemplateAtIndex(*panel.templatesView(), 5).isNull());
}

} // namespace templatespaneltest
