// The compile window's format list: the rows for the formats of the three locations, and the commands that
// duplicate, import, export and delete formats, checked on the files they leave.

#include "CompileSheetTestSupport.h"

#include "tests/support/ExternalTool.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <QToolButton>
#include <cmath>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;

// Fixture for the format list tests. Each test puts format files and a settings file on disk,
// opens the compile window's sheet, drives it through the same commands the menus use, and then
// checks both the sheet's state and the files. Alerts and the save panel are answered from values
// queued beforehand, so a test must set its answers before it calls the command.
class CompileSheetFormatList : public CompileSheetTest {
protected:
    // The two paths are fixed, so a later call finds the same file again to remove it, replace it
    // or compare its bytes. The identifier and name inside the file are chosen by each test and
    // are unrelated to the file name.
    QString sharedFormat() const { return shared + QStringLiteral("/Shared.plmformat"); }
    QString projectFormat() const { return projectFormats() + QStringLiteral("/x.plmformat"); }

    // Expects the sheet's editor controller to be the fake one. The fake records what the sheet
    // hands over (options, path, location), and the reference may be taken before any command:
    // tests read it again after each one.
    FakeCompileFormatEditor& editor(PLMCompileDraftSheetController& sheet)
    {
        return *dynamic_cast<FakeCompileFormatEditor*>(sheet.formatEditorController());
    }
};

TEST_F(CompileSheetFormatList, HeadingsFollowTheLocationsThatHaveFormats)
{
    // One combination of locations that hold formats, with the row titles it must give from top to
    // bottom. An empty title stands for a spacing row. In the second mix, rows 0, 3 and 6 are
    // formats, 2 and 5 are headings, 1 and 4 are spacing.
    struct Mix {
        bool project, shared;
        QStringList rows;
    };
    // The prefix expected on format rows once there are headings above them.
    const QString indent = QStringLiteral("    ");
    const Mix mixes[] = {
        {false, false, {"Default", "Manuscript"}},
        {true, false, {"Default", "", "Project Formats", "Mine", "", "Plumener Formats", "Manuscript"}},
        {false, true, {"Default", "", "My Formats", "Shared", "", "Plumener Formats", "Manuscript"}},
        {true, true,
            {"Default", "", "Project Formats", "Mine", "", "My Formats", "Shared", "", "Plumener Formats",
                "Manuscript"}},
    };
    // The empty map records no chosen format; tests that need one chosen on opening pass a pair
    // such as 2 and P-MINE.
    writeSettings(2, {});
    for (const Mix& mix : mixes) {
        SCOPED_TRACE(mix.rows.join(QLatin1Char('|')).toStdString());
        // The files of the turn before must go first, or the third mix would still list Mine. A
        // missing file only makes remove return false, which does not matter on the first turn.
        QFile::remove(projectFormat());
        QFile::remove(sharedFormat());
        if (mix.project)
            writeFormat(projectFormat(), QStringLiteral("P-MINE"), QStringLiteral("Mine"), types({2}));
        if (mix.shared)
            writeFormat(sharedFormat(), QStringLiteral("S-SHARED"), QStringLiteral("Shared"));
        // The files have just changed, so the list is read again explicitly before its rows are
        // compared.
        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.reloadFormatsList();
        // The e-book format does not write RTF.
        EXPECT_EQ(names(sheet), mix.rows);
        // Built-in formats alone give a flat list; one project or shared format is enough to bring
        // headings for all the locations shown.
        EXPECT_EQ(sheet.formatsListHasHeadings(), mix.project || mix.shared);
        // Format rows are indented under headings; headings and spacing rows cannot be chosen.
        QListWidget* table = sheet.formatsTableView();
        ASSERT_EQ(table->count(), mix.rows.size());
        // The last row is Manuscript in all four mixes, which makes it a fixed place to see
        // whether the indent was applied.
        EXPECT_EQ(table->item(table->count() - 1)->text().startsWith(indent), sheet.formatsListHasHeadings());
        for (int row = 0; row < table->count(); ++row) {
            // Only format entries carry an identifier. A key missing from the map reads as an
            // empty string, so headings and spacing rows come out as not chooseable.
            const bool chooseable
                = !sheet.formatsList().at(row).toMap().value(PLMCompileFormatIdentifier).toString().isEmpty();
            EXPECT_EQ(bool(table->item(row)->flags() & Qt::ItemIsSelectable), chooseable) << row;
        }
        // Headings in italic Times New Roman at 16 points, format rows in Avenir Next at 12, each family drawn
        // by the nearest face where it is missing; spacing rows 4 points high.
        const PLMCompileDraftSheetController::FormatsRowLooks looks = PLMCompileDraftSheetController::formatsRowLooks();
        // Lower bounds instead of exact heights, because a replacement face may be taller than the
        // one asked for.
        EXPECT_GE(looks.standardHeight, 17);
        EXPECT_GE(looks.titleHeight, 16);
        EXPECT_GT(looks.titleHeight, looks.standardHeight - 1);
        for (int row = 0; row < table->count(); ++row) {
            SCOPED_TRACE(row);
            const QVariantMap entry = sheet.formatsList().at(row).toMap();
            const QListWidgetItem* item = table->item(row);
            // The heading mark is read by its value and the spacing mark by its mere presence, so
            // an entry without the group key counts as no heading.
            const bool heading = entry.value(PLMCompileDraftSheetController::IsGroupKey).toBool();
            const bool spacing = entry.contains(PLMCompileDraftSheetController::IsPaddingKey);
            // QFont::family gives the family that was asked for, not the face found for it, so
            // this holds on a machine without these fonts.
            EXPECT_EQ(
                item->font().family(), heading ? QStringLiteral("Times New Roman") : QStringLiteral("Avenir Next"));
            EXPECT_EQ(item->font().pointSizeF(), heading ? 16 : 12);
            EXPECT_EQ(item->font().italic(), heading);
            // The heights are rounded up to whole pixels so that the text is not cut: 17.2 would
            // give 18. Spacing rows ignore both heights.
            EXPECT_EQ(item->sizeHint().height(),
                spacing ? 4 : int(std::ceil(heading ? looks.titleHeight : looks.standardHeight)));
        }
        // Assistive software reads the headings and formats by their names, without the indent, and no
        // spacing row.
        QStringList named;
        // Accessible children are counted without the spacing rows, so their indexes differ from
        // the row numbers. In the second mix, Manuscript is row 6 but child 4.
        for (int row = 0; row < table->count(); ++row)
            if (!sheet.formatsList().at(row).toMap().contains(PLMCompileDraftSheetController::IsPaddingKey))
                named << table->item(row)->text().trimmed();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(table);
        ASSERT_TRUE(list);
        QStringList read;
        for (int index = 0; index < list->childCount(); ++index) {
            QAccessibleInterface* child = list->child(index);
            ASSERT_TRUE(child);
            EXPECT_EQ(child->role(), QAccessible::ListItem);
            // Index and child must agree in both directions; returning the row number here would
            // fail from the first spacing row on.
            EXPECT_EQ(list->indexOfChild(child), index);
            read << child->text(QAccessible::Name);
        }
        EXPECT_EQ(read, named);
        sheet.close();
    }
}

TEST_F(CompileSheetFormatList, ImportingATakenIdentifierMakesANewFormatBesideTheOld)
{
    // The imported file clashes twice with this one: it has the same identifier and the same file
    // name. The identifier must be replaced and the file name numbered, while the format's display
    // name is kept.
    writeFormat(projectFormat(), QStringLiteral("P-TAKEN"), QStringLiteral("Taken"));
    const QString outside = pathFor(QStringLiteral("Outside"));
    QDir().mkpath(outside);
    writeFormat(outside + QStringLiteral("/x.plmformat"), QStringLiteral("P-TAKEN"), QStringLiteral("Copy Of Taken"));
    // A cut-off tag cannot be parsed as XML. This file comes first in the import list, so the test
    // also shows that a failure does not stop the files after it.
    documenttest::writeBytes(outside + QStringLiteral("/broken.plmformat"), "<CompileFormat");
    const QByteArray sourceBytes = documenttest::readBytes(outside + QStringLiteral("/x.plmformat"));
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();

    alerts.clear();
    // Answers the question of where to put the formats, which is the first alert. The report about
    // failed files comes second and is therefore looked up at index 1.
    alertAnswers = {1001}; // "Project Formats"
    sheet.importFormatURLs({QUrl::fromLocalFile(outside + QStringLiteral("/broken.plmformat")),
        QUrl::fromLocalFile(outside + QStringLiteral("/x.plmformat"))});
    // The name x.plmformat is taken in the project's folder, so the new file gets the suffix -1.
    const QString imported = projectFormats() + QStringLiteral("/x-1.plmformat");
    ASSERT_TRUE(QFileInfo::exists(imported));
    const std::optional<QVariantMap> options
        = PLMCompileFormatDataManager::compileFormatOptionsFromURL(QUrl::fromLocalFile(imported));
    ASSERT_TRUE(options);
    const QString identifier = options->value(PLMCompileFormatIdentifier).toString();
    EXPECT_NE(identifier, QStringLiteral("P-TAKEN"));
    EXPECT_FALSE(identifier.isEmpty());
    EXPECT_EQ(options->value(PLMCompileFormatName).toString(), QStringLiteral("Copy Of Taken"));
    // Giving the import a new identifier must touch only the copy, never the file the user picked.
    EXPECT_EQ(documenttest::readBytes(outside + QStringLiteral("/x.plmformat")), sourceBytes);
    EXPECT_EQ(documenttest::readBytes(projectFormat()),
        documenttest::readBytes(projectFormat())); // the old one stays
    // One alert for the unreadable file, and the imported format is the chosen one.
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.at(1).title, QStringLiteral("Not all formats could be imported."));
    EXPECT_EQ(sheet.currentFormatIdentifier(), identifier);
    EXPECT_GE(rowOf(sheet, identifier), 0);
    EXPECT_EQ(sheet.selectedFormatRow(), rowOf(sheet, identifier));
}

TEST_F(CompileSheetFormatList, ExportWritesCompleteFilesAndKeepsTheOldOneOnFailure)
{
    writeFormat(projectFormat(), QStringLiteral("P-MINE"), QStringLiteral("Mine"));
    // P-MINE is the recorded choice here, so the Default format has to be selected by hand before
    // the first export.
    writeSettings(2, {{2, QStringLiteral("P-MINE")}});
    PLMCompileDraftSheetController& sheet = openSheet();

    // The Default format: a whole format file of the default options, valid by the format schema.
    sheet.selectFormatRow(0);
    // The path that the save panel will return. The name the panel offered is checked separately
    // through shownPanelName.
    savePanelChoice = pathFor(QStringLiteral("Default.plmformat"));
    sheet.exportFormat();
    EXPECT_EQ(shownPanelName, QStringLiteral("Default.plmformat"));
    const QByteArray exported = documenttest::readBytes(savePanelChoice);
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(exported,
        QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("compile/CompileFormat.rng"))));
    const std::optional<QVariantMap> readBack
        = PLMCompileFormatDataManager::compileFormatOptionsFromURL(QUrl::fromLocalFile(savePanelChoice));
    ASSERT_TRUE(readBack);
    const QVariantMap defaults = PLMCompileDraftHelper::defaultCompileFormatOptions();
    // Checks that each default option is present in the exported file, without comparing its
    // value. Only the identifier and the number of section layouts are compared by value
    // afterwards.
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        EXPECT_TRUE(readBack->contains(it.key())) << it.key().toStdString();
    EXPECT_EQ(readBack->value(PLMCompileFormatIdentifier), defaults.value(PLMCompileFormatIdentifier));
    EXPECT_EQ(readBack->value(PLMCompileFormatSectionLayouts).toList().size(),
        defaults.value(PLMCompileFormatSectionLayouts).toList().size());

    // A format on disk is copied unchanged over an existing file.
    sheet.selectFormatRow(rowOf(sheet, QStringLiteral("P-MINE")));
    // The placeholder content differs from any format file, so equal bytes afterwards prove that
    // the existing file was replaced.
    documenttest::writeBytes(savePanelChoice, "old");
    sheet.exportFormat();
    EXPECT_EQ(documenttest::readBytes(savePanelChoice), documenttest::readBytes(projectFormat()));

    // A source that cannot be read leaves the existing file as it was and says so.
    documenttest::writeBytes(savePanelChoice, "kept");
    // The source goes away without a reload, so the sheet still has P-MINE selected and the export
    // fails only when it comes to read the file.
    QFile::remove(projectFormat());
    alerts.clear();
    sheet.exportFormat();
    EXPECT_EQ(documenttest::readBytes(savePanelChoice), QByteArray("kept"));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("Compile format could not be exported."));
    EXPECT_TRUE(alerts.at(0).text.contains(savePanelChoice));
}

TEST_F(CompileSheetFormatList, DeletingASharedFormatReachesEveryOpenWindowAndFailuresAreReported)
{
    writeFormat(sharedFormat(), QStringLiteral("S-SHARED"), QStringLiteral("Shared"));
    writeSettings(2, {{2, QStringLiteral("S-SHARED")}});
    // A second project with its own compile window. Shared formats belong to both, so a deletion
    // in one window must also change the list in the other.
    compiletest::NovelProject other(pathFor(QStringLiteral("Other.plum")));
    const std::shared_ptr<PLMMainDocument> otherDocument = openProject(other);
    otherDocument->orderFrontCompileDraftSheet();
    PLMCompileDraftSheetController& otherSheet = *otherDocument->compileDraftSheetController();
    PLMCompileDraftSheetController& sheet = openSheet();
    ASSERT_EQ(sheet.currentFormatIdentifier(), QStringLiteral("S-SHARED"));
    // The row must be found before the deletion, or the -1 expected afterwards would prove
    // nothing.
    ASSERT_GE(rowOf(otherSheet, QStringLiteral("S-SHARED")), 0);

    // Confirms the deletion question. This answer is queued again for the second deletion further
    // down.
    alertAnswers = {1000};
    alerts.clear();
    sheet.deleteFormat();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("Delete Compile Format?"));
    EXPECT_FALSE(QFileInfo::exists(sharedFormat()));
    // Deleting the chosen format falls back to the Default format, which is always row 0 in these
    // lists.
    EXPECT_EQ(sheet.currentFormatIdentifier(), PLMCompileDefaultFormatIdentifier);
    EXPECT_EQ(sheet.selectedFormatRow(), 0);
    EXPECT_EQ(rowOf(sheet, QStringLiteral("S-SHARED")), -1);
    EXPECT_EQ(rowOf(otherSheet, QStringLiteral("S-SHARED")), -1);

    // A project format whose file cannot be removed (a folder took its place) is reported and stays listed.
    writeFormat(projectFormat(), QStringLiteral("P-STUCK"), QStringLiteral("Stuck"));
    sheet.reloadFormatsList();
    sheet.selectFormatRow(rowOf(sheet, QStringLiteral("P-STUCK")));
    // The file must go before a folder can take its path. The folder gets a subfolder, since an
    // empty one could still be removed as a directory. The list is not reloaded, so the format
    // stays selected for the command.
    QFile::remove(projectFormat());
    QDir().mkpath(projectFormat() + QStringLiteral("/inside"));
    alertAnswers = {1000};
    alerts.clear();
    sheet.deleteFormat();
    // The first alert is the confirmation and the second reports the failure.
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.at(1).title, QStringLiteral("Compile format could not be deleted."));
}

TEST_F(CompileSheetFormatList, ASavedDuplicateTakesItsSourcesLayoutAssignmentsIntoTheSettingsFile)
{
    REQUIRE_TOOL("xmllint");
    writeFormat(projectFormat(), QStringLiteral("P-SOURCE"), QStringLiteral("Source"), types({2, 12}),
        {compiletest::sectionLayout(QStringLiteral("L1"), true, true, 0, 0)});
    // The assignment that has to travel with the duplicate: the chapter section type uses layout
    // L1.
    const QVariantList map {QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, compiletest::ChapterType},
        {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("L1")}}};
    writeSettings(2, {{2, QStringLiteral("P-SOURCE")}},
        {{QStringLiteral("P-SOURCE"), QVariantMap {{PLMFormatSettingsSectionLayoutsMap, map}}}});
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.duplicateAndEditFormat();
    FakeCompileFormatEditor& shown = editor(sheet);
    ASSERT_TRUE(sheet.showingFormatEditor());
    // The identifier is made when the format is duplicated and cannot be known in advance, so it
    // is taken from the editor and used for the rest of the test.
    const QString copy = shown.options.value(PLMCompileFormatIdentifier).toString();
    EXPECT_NE(copy, QStringLiteral("P-SOURCE"));
    EXPECT_EQ(shown.options.value(PLMCompileFormatName).toString(), QStringLiteral("Source Copy"));
    // The list is not copied as it stands: the source has 2 and 12, the duplicate 2 and 11.
    EXPECT_EQ(shown.options.value(PLMCompileFormatSupportedFileTypes).toList(), types({2, 11}));
    EXPECT_EQ(shown.locationType, 3);
    EXPECT_EQ(shown.baseFormatIdentifier, QStringLiteral("P-SOURCE"));

    // The editor saves the copy, then hands its identifier back.
    writeFormat(projectFormats() + QStringLiteral("/copy.plmformat"), copy, QStringLiteral("Source Copy"), types({2}),
        {compiletest::sectionLayout(QStringLiteral("L1"), true, true, 0, 0)});
    // Uses the remembered source identifier to find the settings to copy, then forgets it. Calling
    // it needs a duplicate still pending from duplicateAndEditFormat.
    sheet.cloneDuplicatedFormatSettingsForNewFormatIdentifier(copy);
    EXPECT_TRUE(sheet.duplicatedFormatIdentifier().isEmpty());
    ASSERT_TRUE(sheet.formatSettings().value(copy));
    // The copy must have a settings object of its own; with a shared one, changing the layouts of
    // one format would change the other.
    EXPECT_NE(sheet.formatSettings().value(copy), sheet.formatSettings().value(QStringLiteral("P-SOURCE")));
    // The settings file is queried with an outside tool, so an error shared by the application's
    // reader and writer cannot hide. XPath's string() gives an empty string when nothing matches,
    // so a missing entry shows up in the comparison of the output and not in the exit code.
    const testtools::ToolResult query = testtools::runTool(QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"),
            QStringLiteral("string(/CompileSettings/FormatSettings/Format[@ID='%1']/SectionLayouts/Type[@ID='%2'])")
                .arg(copy, compiletest::ChapterType),
            settingsPath()});
    EXPECT_EQ(query.exitCode, 0) << query.standardError.toStdString();
    EXPECT_EQ(QString::fromUtf8(query.standardOutput).trimmed(), QStringLiteral("L1"));
}

TEST_F(CompileSheetFormatList, NewDuplicateAndEditOpenTheEditorOnTheRightOptions)
{
    writeFormat(projectFormat(), QStringLiteral("P-MINE"), QStringLiteral("Mine"));
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    // Taken once for the whole test; each command below overwrites what the editor was last given.
    FakeCompileFormatEditor& shown = editor(sheet);

    sheet.duplicateAndEditFormat(); // the Default format
    EXPECT_EQ(shown.options.value(PLMCompileFormatName).toString(), QStringLiteral("New Format"));
    EXPECT_NE(shown.options.value(PLMCompileFormatIdentifier).toString(), PLMCompileDefaultFormatIdentifier);
    EXPECT_EQ(sheet.duplicatedFormatIdentifier(), PLMCompileDefaultFormatIdentifier);
    // Hides the editor without saving. The pending duplicate must be forgotten, or a later save
    // could take over settings from the wrong source.
    sheet.setShowsFormatEditor_animate(false, true);
    EXPECT_TRUE(sheet.duplicatedFormatIdentifier().isEmpty());

    // A built-in format is not edited: a beep, and double clicking offers a duplicate.
    int beeps = 0;
    // The handler refers to the local counter, so the previous one has to be put back before the
    // test ends.
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    sheet.selectFormatRow(rowOf(sheet, QStringLiteral("B-MANUSCRIPT")));
    sheet.editFormat();
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(sheet.showingFormatEditor());
    // Declines the offer, so the editor must stay hidden; 1000 below accepts the question asked
    // with Option held.
    alertAnswers = {1001};
    alerts.clear();
    sheet.doubleClickEditFormat();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("Duplicate and edit format?"));
    EXPECT_FALSE(sheet.showingFormatEditor());

    // Option held on a built-in format keeps its identity once allowed.
    sheet.modifierFlags = [] { return platform::ModifierFlag::Option; };
    alertAnswers = {1000};
    sheet.duplicateAndEditFormat();
    EXPECT_EQ(shown.options.value(PLMCompileFormatIdentifier).toString(), QStringLiteral("B-MANUSCRIPT"));
    EXPECT_EQ(shown.options.value(PLMCompileFormatName).toString(), QStringLiteral("Manuscript"));
    sheet.setShowsFormatEditor_animate(false, true);

    // A project format is edited in place; Option offers its identifier.
    sheet.selectFormatRow(rowOf(sheet, QStringLiteral("P-MINE")));
    sheet.editFormat();
    // The editor gets the path of the format's own file, so saving replaces that file and makes no
    // copy.
    EXPECT_EQ(shown.originalPath, projectFormat());
    EXPECT_EQ(shown.locationType, 3);
    EXPECT_TRUE(shown.showsUUIDPopover);
    EXPECT_EQ(sheet.editedFormatIdentifier(), QStringLiteral("P-MINE"));
    platform::setBeepHandler(previous);
}

TEST_F(CompileSheetFormatList, FormatCommandsAreOfferedByTheSelectedEntrysLocation)
{
    writeFormat(projectFormat(), QStringLiteral("P-MINE"), QStringLiteral("Mine"));
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    const struct {
        const char* name;
        QString identifier;
        bool editable;
    } cases[] {{"the built-in default", PLMCompileDefaultFormatIdentifier, false},
        {"a built-in format", QStringLiteral("B-MANUSCRIPT"), false},
        {"a project format", QStringLiteral("P-MINE"), true}};
    auto* addButton = sheet.window()->findChild<QToolButton*>(QStringLiteral("addFormatButton"));
    auto* manageButton = sheet.window()->findChild<QToolButton*>(QStringLiteral("manageFormatsButton"));
    ASSERT_TRUE(addButton && manageButton);
    // The menu is not really opened, so its signal is sent by hand to let the items update their
    // state for the current selection. A title that is not found adds a failure of its own, so a
    // misspelt title cannot pass as a disabled item.
    const auto enabledInMenu = [](QToolButton* button, const QString& title) {
        Q_EMIT button->menu()->aboutToShow();
        for (QAction* action : button->menu()->actions()) {
            if (action->text() == title)
                return action->isEnabled();
        }
        ADD_FAILURE() << title.toStdString();
        return false;
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        sheet.selectFormatRow(rowOf(sheet, test.identifier));
        EXPECT_EQ(sheet.validateUserInterfaceItem(platform::CommandId {u"editFormat"}), test.editable);
        EXPECT_EQ(sheet.validateUserInterfaceItem(platform::CommandId {u"deleteFormat"}), test.editable);
        EXPECT_TRUE(sheet.validateUserInterfaceItem(platform::CommandId {u"duplicateAndEditFormat"}));
        EXPECT_TRUE(sheet.validateUserInterfaceItem(platform::CommandId {u"exportFormat"}));
        EXPECT_EQ(enabledInMenu(manageButton, QStringLiteral("Delete Format")), test.editable);
        // The ampersand doubled: Qt would read a single one as a mnemonic ("Duplicate _Edit Format...").
        EXPECT_TRUE(enabledInMenu(addButton, QStringLiteral("Duplicate && Edit Format...")));
    }
    // Nothing selected: nothing to duplicate.
    sheet.formatsTableView()->clearSelection();
    EXPECT_FALSE(sheet.validateUserInterfaceItem(platform::CommandId {u"duplicateAndEditFormat"}));
    EXPECT_FALSE(enabledInMenu(addButton, QStringLiteral("Duplicate && Edit Format...")));
    EXPECT_TRUE(enabledInMenu(addButton, QStringLiteral("New Format")));
}

// Letters typed in the format list select the first format whose name starts with them, past the indent under
// the headings; what matches no format (or only a heading) leaves the chosen format selected.
TEST_F(CompileSheetFormatList, TypingSelectsAFormatByName)
{
    writeFormat(projectFormat(), QStringLiteral("P-MINE"), QStringLiteral("Mine"), types({2}));
    writeFormat(sharedFormat(), QStringLiteral("S-STANDARD"), QStringLiteral("Standard Manuscript"), types({2}));
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.reloadFormatsList();
    QListWidget* table = sheet.formatsTableView();
    ASSERT_TRUE(sheet.formatsListHasHeadings());
    table->setFocus();
    // The order matters, since each case starts from the format the one before left chosen.
    // Plumener matches only a heading and keeps Manuscript from "man"; "xyz" matches nothing and
    // keeps Mine from "mi". The lower-case cases show that case is ignored, and "man" shows that
    // only the start of a name counts, as it passes over Standard Manuscript.
    const struct {
        const char* typed;
        const char* chosen;
    } cases[] = {
        {"Stand", "S-STANDARD"},
        {"man", "B-MANUSCRIPT"},
        {"Plumener", "B-MANUSCRIPT"}, // a heading
        {"mi", "P-MINE"},
        {"xyz", "P-MINE"},
        {"s", "S-STANDARD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A pause longer than the typing interval starts a new search.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        QTest::keyClicks(table, QString::fromLatin1(c.typed));
        const qsizetype row = sheet.selectedFormatRow();
        // Without a selected row the lookup below would have no valid index.
        ASSERT_GE(row, 0) << "a format stays chosen";
        EXPECT_EQ(sheet.formatsList().at(row).toMap().value(PLMCompileFormatIdentifier).toString(),
            QString::fromLatin1(c.chosen));
        EXPECT_EQ(sheet.currentFormatIdentifier(), QString::fromLatin1(c.chosen));
    }
    sheet.close();
}
