// The section layouts chooser in the compile window of the fixture novel (types Chapter and Scene used by the
// draft, Matter by nothing): assigning by box and by menu, mixed selections, the hidden unused types, Cancel,
// Save & Close down to "Settings/compile.xml", and the return from the format editor.

#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compileformateditor/PLMCompileSectionsLayoutChooser.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "support/ExternalTool.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;
using compiletest::ChapterType;
using compiletest::MatterType;
using compiletest::SceneType;

namespace sectionslayoutchoosertest {

// Checks the chooser by calling its methods and clicking its buttons from code, with two maps in
// view: the chooser's own, which assignments change at once, and the compile window's, which
// storedMap() reads. Saving carries the first into the second; Cancel drops it. The fixture writes
// a format with three layouts and settings that map only Chapter, to L-A, before any window opens.
// The tests get the chooser through chooser(), which opens the window once and shows the chooser
// again when it was closed.
const QString LayoutsFormat = QStringLiteral("P-NOVEL");
const QString AsIs = QStringLiteral("AS-IS");

QVariantList mapOf(std::initializer_list<std::pair<QString, QString>> entries)
{
    return compilesheettest::sectionLayoutsMap(entries);
}

QVariantMap layout(const QString& identifier, const QString& name)
{
    QVariantMap made = compiletest::sectionLayout(identifier, true, true, 1, 1);
    made.insert(PLMSectionLayoutName, name);
    return made;
}

// The tests address boxes by index, so this order matters: L-A is 0, L-B is 1, L-C is 2, and the
// As-Is box comes after them as 3.
QVariantList threeLayouts()
{
    return {layout(QStringLiteral("L-A"), QStringLiteral("Heading")),
        layout(QStringLiteral("L-B"), QStringLiteral("Text")), layout(QStringLiteral("L-C"), QStringLiteral("Break"))};
}

} // namespace sectionslayoutchoosertest

namespace {

using namespace sectionslayoutchoosertest;

class SectionsLayoutChooser : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileSectionsLayoutChooser::install();
        writeFormat(projectFormats() + QStringLiteral("/Novel.plmformat"), LayoutsFormat, QStringLiteral("Novel"),
            types({2}), threeLayouts());
        writeSettings(2, {{2, LayoutsFormat}},
            {{LayoutsFormat, QVariantMap {{PLMFormatSettingsSectionLayoutsMap, mapOf({{ChapterType, "L-A"}})}}}});
        // A value left by an earlier run would show the unused type and make the row counts 3
        // instead of 2. No chooser exists yet to give the name, so it is put together here from
        // the parent folder's name and the project's: a project "Novel.plum" in a folder "abc"
        // gives "abc-Novel.plum.CMPShowUnusedSectionLayouts".
        platform::UserDefaults::standard().removeObject(
            QStringLiteral("%1-%2.CMPShowUnusedSectionLayouts")
                .arg(QFileInfo(QFileInfo(project->builder.path).absolutePath()).fileName(),
                    QFileInfo(project->builder.path).fileName()));
    }
    void TearDown() override
    {
        // Null when the test never got as far as chooser(). The name is asked of the chooser
        // itself, so this comes before the base tear-down.
        if (m_chooser)
            platform::UserDefaults::standard().removeObject(m_chooser->showUnusedPreferenceName());
        CompileSheetTest::TearDown();
    }

    // Opening the window again would read the settings file again: the window opens once.
    PLMCompileDraftSheetController& window()
    {
        if (!m_sheet)
            m_sheet = &openSheet();
        return *m_sheet;
    }
    // Can be called again at any point of a test: it selects the format anew, but shows the
    // chooser only when it is not showing. After Cancel or a save, a call therefore starts again
    // from the stored map.
    PLMCompileSectionsLayoutChooser& chooser()
    {
        PLMCompileDraftSheetController& sheet = window();
        sheet.selectFormatWithIdentifier_fileType(LayoutsFormat, 2);
        if (!sheet.showingLayoutsChooser())
            sheet.showLayoutsChooser();
        m_chooser = dynamic_cast<PLMCompileSectionsLayoutChooser*>(sheet.sectionLayoutsChooser());
        return *m_chooser;
    }
    // The map held by the compile window, neither the chooser's unsaved one nor the file on disk.
    // It is a list, so comparing it also compares the order of the entries.
    QVariantList storedMap()
    {
        return window().currentFormatSettings()->value(PLMFormatSettingsSectionLayoutsMap).toList();
    }
    // Reads the menu as it stands and does not refresh it: a test that looks at the check marks
    // calls menuNeedsUpdate() first.
    static QStringList menuTitles(const PLMCompileSectionsLayoutChooser& chooser, bool checkedOnly = false)
    {
        QStringList titles;
        for (QAction* action : chooser.tableContextualMenu()->actions()) {
            if (!checkedOnly || action->isChecked())
                titles << action->text();
        }
        return titles;
    }

    // Set by chooser() and null until then; TearDown() relies on that.
    PLMCompileSectionsLayoutChooser* m_chooser = nullptr;
    // Keeps the address of the window that openSheet() returned, so that later calls find the same
    // one; the fixture does not delete it.
    PLMCompileDraftSheetController* m_sheet = nullptr;
};

TEST_F(SectionsLayoutChooser, AFormatWithoutLayoutsOffersAsIsAloneAndSavesItForEveryType)
{
    REQUIRE_TOOL("xmllint");
    // Replaces the fixture's format by one without layouts, before chooser() opens the window. The
    // settings still map Chapter to L-A, a layout that no longer exists, so the save below must
    // also turn that entry into As-Is.
    writeFormat(
        projectFormats() + QStringLiteral("/Novel.plmformat"), LayoutsFormat, QStringLiteral("Novel"), types({2}));
    PLMCompileSectionsLayoutChooser& shown = chooser();
    ASSERT_EQ(shown.sectionLayoutPreviews().size(), 1);
    EXPECT_EQ(shown.sectionLayoutPreviews().first().toMap().value(PLMSectionLayoutIdentifier).toString(), AsIs);
    EXPECT_EQ(shown.layoutsView().sectionRects().size(), 1u);
    EXPECT_EQ(menuTitles(shown), QStringList {QStringLiteral("As-Is")});
    // The unused type is hidden, yet saved.
    EXPECT_EQ(shown.sectionTypeRows().size(), 2);
    shown.saveButton()->click();
    EXPECT_FALSE(window().showingLayoutsChooser());
    EXPECT_EQ(storedMap(), mapOf({{ChapterType, AsIs}, {SceneType, AsIs}, {MatterType, AsIs}}));

    // Closing the chooser changed only the map in memory; this call writes the settings file that
    // xmllint then reads.
    ASSERT_TRUE(window().saveCompileSettings());
    // The count is 3 when Chapter, Scene and Matter each have an entry with As-Is.
    const testtools::ToolResult listed = testtools::runTool(QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"), QStringLiteral("count(//SectionLayouts/Type[text()='AS-IS'])"), settingsPath()});
    EXPECT_EQ(QString::fromUtf8(listed.standardOutput).trimmed(), QStringLiteral("3"))
        << listed.standardError.toStdString();
    // A count alone does not tell which types were written, so the hidden one is looked up by its
    // identifier.
    const testtools::ToolResult matter = testtools::runTool(QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"), QStringLiteral("string(//SectionLayouts/Type[@ID='%1'])").arg(MatterType),
            settingsPath()});
    EXPECT_EQ(QString::fromUtf8(matter.standardOutput).trimmed(), AsIs) << "the hidden type too";
}

TEST_F(SectionsLayoutChooser, BoxesAndTheMenuAssignAndOnlySaveAndCloseStoresTheMap)
{
    PLMCompileSectionsLayoutChooser& shown = chooser();
    EXPECT_EQ(menuTitles(shown), (QStringList {"Heading", "Text", "Break", "As-Is"}));
    ASSERT_EQ(shown.sectionLayoutPreviews().size(), 4);
    // Chapter (row 0) uses its stored layout; Scene (row 1) has none and shows As-Is.
    shown.selectSectionTypeRows({0});
    EXPECT_EQ(shown.layoutsView().selectedSectionIndex(), 0);
    EXPECT_EQ(shown.sectionLayoutsLabelText(), QStringLiteral("Choose layout for \"Chapter\" documents."));
    shown.selectSectionTypeRows({1});
    EXPECT_EQ(shown.layoutsView().selectedSectionIndex(), 3);

    // Two types with different layouts: no box, no mark.
    shown.selectSectionTypeRows({0, 1});
    EXPECT_EQ(shown.layoutsView().selectedSectionIndex(), -1);
    EXPECT_EQ(shown.sectionLayoutsLabelText(), QStringLiteral("Choose layout for selected section types."));
    // The menu is never opened here, so its marks are brought up to date by hand.
    shown.menuNeedsUpdate();
    EXPECT_TRUE(menuTitles(shown, true).isEmpty());

    // A box assigns to every selected type; the menu does too and marks its item.
    shown.layoutsView().setSelectedSectionIndex(2);
    EXPECT_EQ(shown.sectionLayoutsMap().value(ChapterType), QStringLiteral("L-C"));
    EXPECT_EQ(shown.sectionLayoutsMap().value(SceneType), QStringLiteral("L-C"));
    // With Scene alone selected, the menu changes Scene to L-B and Chapter keeps L-C. The box
    // selection has to follow a choice made in the menu, here to index 1.
    shown.selectSectionTypeRows({1});
    shown.assignSelectedLayoutsFromMenu(QStringLiteral("L-B"));
    shown.menuNeedsUpdate();
    EXPECT_EQ(menuTitles(shown, true), QStringList {QStringLiteral("Text")});
    EXPECT_EQ(shown.layoutsView().selectedSectionIndex(), 1);
    // The As-Is box stores As-Is explicitly.
    shown.selectSectionTypeRows({0});
    shown.layoutsView().setSelectedSectionIndex(3);
    EXPECT_EQ(shown.sectionLayoutsMap().value(ChapterType), AsIs);

    // Cancel keeps the stored map; showing again starts from it.
    shown.cancelButton()->click();
    EXPECT_FALSE(window().showingLayoutsChooser());
    // The unsaved map had As-Is for Chapter and L-B for Scene by now; neither may show up in the
    // stored one.
    EXPECT_EQ(storedMap(), mapOf({{ChapterType, "L-A"}}));
    PLMCompileSectionsLayoutChooser& again = chooser();
    EXPECT_EQ(again.sectionLayoutsMap().value(ChapterType), QStringLiteral("L-A"));
    // A type without an assignment has no entry in the map, although its row shows the As-Is box.
    EXPECT_FALSE(again.sectionLayoutsMap().contains(SceneType));
    again.selectSectionTypeRows({1});
    again.layoutsView().setSelectedSectionIndex(1);
    again.saveLayoutsMap();
    // Saving fills the gaps: Matter was never touched and gets As-Is, while Chapter keeps the
    // layout it had.
    EXPECT_EQ(storedMap(), mapOf({{ChapterType, "L-A"}, {SceneType, "L-B"}, {MatterType, AsIs}}));
    // The compile window's own boxes follow the stored map.
    QStringList boxes;
    for (const QVariant& box : window().sectionLayoutsPane().usedSectionLayoutPreviews())
        boxes << box.toMap().value(PLMSectionLayoutIdentifier).toString();
    // Matter's As-Is adds no box, because the draft does not use that type.
    EXPECT_EQ(boxes, (QStringList {"L-A", "L-B"}));
}

TEST_F(SectionsLayoutChooser, UnusedTypesShowOnRequestPerProject)
{
    PLMCompileSectionsLayoutChooser& shown = chooser();
    EXPECT_EQ(shown.sectionTypeRows().size(), 2);
    EXPECT_TRUE(shown.toggleUnusedTypesButton()->isEnabled());
    // The text names what a click would do next, so it reads "Show" while the type is hidden.
    EXPECT_EQ(shown.toggleUnusedTypesButton()->text(), QStringLiteral("Show Unused Section Types"));
    EXPECT_TRUE(shown.showUnusedPreferenceName().endsWith(QStringLiteral("-Novel.plum.CMPShowUnusedSectionLayouts")));
    shown.toggleShowUnusedSectionTypes();
    EXPECT_EQ(shown.sectionTypeRows().size(), 3);
    EXPECT_EQ(shown.toggleUnusedTypesButton()->text(), QStringLiteral("Hide Unused Section Types"));
    // The choice goes into the user defaults at the toggle itself, without Save & Close. That is
    // why both SetUp() and TearDown() remove it.
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(shown.showUnusedPreferenceName()));
    shown.toggleShowUnusedSectionTypes();
    EXPECT_EQ(shown.sectionTypeRows().size(), 2);
}

TEST_F(SectionsLayoutChooser, AssignmentsSurviveTheFormatEditorLessThoseToDeletedLayouts)
{
    PLMCompileSectionsLayoutChooser& shown = chooser();
    shown.selectSectionTypeRows({1});
    shown.layoutsView().setSelectedSectionIndex(2); // Scene -> L-C
    shown.selectSectionTypeRows({0});
    shown.layoutsView().setSelectedSectionIndex(1); // Chapter -> L-B
    // Has to come before the reload below, which puts the stored map in place of the unsaved one.
    // What is restored at the end is the state at this moment: Chapter on L-B, Scene on L-C, and
    // the Chapter row selected.
    shown.willOpenFormatEditorForSectionLayoutWithIdentifier(QStringLiteral("L-B"));
    // The editor deletes L-C and saves; the compile window reloads the chooser from its stored map.
    QVariantList kept = threeLayouts();
    // Drops L-C, the last of the three, which Scene was just given.
    kept.removeLast();
    writeFormat(projectFormats() + QStringLiteral("/Novel.plmformat"), LayoutsFormat, QStringLiteral("Novel"),
        types({2}), kept);
    PLMCompileDraftSheetController& sheet = window();
    // The file was changed behind the window's back: the list is read again first, then the format
    // selected, and only then is the chooser updated from it.
    sheet.reloadFormatsList();
    sheet.selectFormatWithIdentifier_fileType(LayoutsFormat, 2);
    sheet.updateSectionLayoutsChooserWithCurrentCompileSettings();
    EXPECT_EQ(shown.sectionLayoutsMap().value(ChapterType), QStringLiteral("L-A")) << "the stored map, for now";
    // Moves the selection away from Chapter, so that finding Chapter selected afterwards proves
    // that the selection was restored too.
    shown.selectSectionTypeRows({1});
    shown.didReopenAfterClosingFormatEditor();
    EXPECT_EQ(shown.sectionLayoutsMap().value(ChapterType), QStringLiteral("L-B"));
    // The type loses its entry altogether; it is not set to As-Is.
    EXPECT_FALSE(shown.sectionLayoutsMap().contains(SceneType)) << "its layout went";
    EXPECT_EQ(shown.selectedSectionTypeIdentifiersInTable(), QStringList {ChapterType});
    EXPECT_EQ(shown.layoutsView().selectedSectionIndex(), 1);
    // Only the edited layout's icon shows and As-Is has none.
    EXPECT_TRUE(shown.sectionLayoutsView_showsEditIconForSection(shown.layoutsView(), 0));
    // With two layouts left, As-Is has moved up from index 3 to index 2.
    EXPECT_FALSE(shown.sectionLayoutsView_showsEditIconForSection(shown.layoutsView(), 2));
}

} // namespace
