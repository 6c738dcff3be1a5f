// The section types page: level rows built, added, deleted and highlighted in the binder; the type list's
// renaming and deleting rules; saving into the project.
#include "SectionTypesPaneTestSupport.h"

#include <functional>

TEST_F(SectionTypesPaneTest, ANewProjectHasOneRowOfEachKind)
{
    // Rows are grouped by kind in a fixed order: folders, then file groups, then files. A kind's
    // only row is described as covering all of that kind.
    EXPECT_EQ(levelDescriptions(),
        (QStringList {QStringLiteral("All folders"), QStringLiteral("All file groups"), QStringLiteral("All files")}));
    EXPECT_EQ(levelTypeName(0), QStringLiteral("Heading"));
    EXPECT_EQ(levelTypeName(1), QStringLiteral("Section"));
    EXPECT_EQ(levelTypeName(2), QStringLiteral("Section"));
    // Three rows: none can go.
    for (int row = 0; row < 3; ++row) {
        pane.selectLevelRow(row);
        EXPECT_FALSE(pane.canDeleteLevel()) << row;
    }
    // Row 2 is still selected from the loop. The delete refuses by itself, with a beep and the
    // rows unchanged, and doesn't rely on a disabled button.
    pane.deleteSelectedLevel();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(pane.levelTypes().size(), 3);
}

TEST_F(SectionTypesPaneTest, AddingAndDeletingLevelsRenumbersAndDescribesTheRows)
{
    // Each step works on the rows the step before it left, so the steps can't be reordered or run
    // alone.
    struct Step {
        const char* label;
        std::function<void(PLMSectionTypesViewController&)> action;
        QStringList descriptions;
    };
    const QString files = QStringLiteral("All files");
    const QString groups = QStringLiteral("All file groups");
    // A kind with one row reads "All"; with several, the first is the root, the others are
    // numbered from level 1, and the last adds "and deeper". Three folder rows give root, level 1,
    // level 2 and deeper. Adding or deleting a row can therefore reword its neighbours.
    const Step steps[] = {
        {"adding to the single folder row",
            [](PLMSectionTypesViewController& p) {
                p.selectLevelRow(0);
                p.addNewLevel();
            },
            {QStringLiteral("Root folders"), QStringLiteral("Level 1 folders and deeper"), groups, files}},
        {"adding again with the first row selected",
            [](PLMSectionTypesViewController& p) {
                // The new row goes in below row 0 and becomes level 1, pushing the earlier level 1
                // row down to level 2.
                p.selectLevelRow(0);
                p.addNewLevel();
            },
            {QStringLiteral("Root folders"), QStringLiteral("Level 1 folders"),
                QStringLiteral("Level 2 folders and deeper"), groups, files}},
        {"deleting the level 1 row: the level 2 row moves up",
            [](PLMSectionTypesViewController& p) {
                p.selectLevelRow(1);
                p.deleteSelectedLevel();
            },
            {QStringLiteral("Root folders"), QStringLiteral("Level 1 folders and deeper"), groups, files}},
        {"adding without a selection appends a file row",
            [](PLMSectionTypesViewController& p) {
                // Row -1 clears the selection. The file rows come last, so a row appended at the
                // end is a file row.
                p.selectLevelRow(-1);
                p.addNewLevel();
            },
            {QStringLiteral("Root folders"), QStringLiteral("Level 1 folders and deeper"), groups,
                QStringLiteral("Root files"), QStringLiteral("Level 1 files and deeper")}},
        {"deleting the last row of a kind describes the row above as the last",
            [](PLMSectionTypesViewController& p) {
                // There are five rows at this point: two for folders, one for groups and two for
                // files, so row 4 is the second file row.
                p.selectLevelRow(4);
                p.deleteSelectedLevel();
            },
            {QStringLiteral("Root folders"), QStringLiteral("Level 1 folders and deeper"), groups, files}},
        {"deleting the folders' root row leaves the other as the single folder row",
            [](PLMSectionTypesViewController& p) {
                p.selectLevelRow(0);
                p.deleteSelectedLevel();
            },
            {QStringLiteral("All folders"), groups, files}},
    };
    for (const Step& step : steps) {
        step.action(pane);
        EXPECT_EQ(levelDescriptions(), step.descriptions) << step.label;
        // Works out the expected numbers from the kinds alone: the count rises while the kind
        // repeats and restarts at 0 when it changes. Folder, folder, group, file gives 0, 1, 0, 0.
        // The kind starts empty, so the first row expects 0.
        qint64 level = 0;
        QString kind;
        for (const QVariant& value : pane.levelTypes()) {
            const QVariantMap row = value.toMap();
            level = row.value(PLMSectionTypesViewController::LevelKindKey).toString() == kind ? level + 1 : 0;
            kind = row.value(PLMSectionTypesViewController::LevelKindKey).toString();
            EXPECT_EQ(row.value(PLMSectionTypesViewController::LevelKey).toLongLong(), level) << step.label;
        }
    }
    // None of the steps was refused; a refused delete would have beeped.
    EXPECT_EQ(beeps, 0);
    // A new row takes its reference row's type.
    pane.setLevelTypeAtRow(0, typeID(1));
    pane.selectLevelRow(0);
    pane.addNewLevel();
    EXPECT_EQ(levelTypeName(1), QStringLiteral("Sub-Heading"));
    // The added row becomes the selected one, so adding again would go on from it.
    EXPECT_EQ(pane.selectedLevelRow(), 1);
}

TEST_F(SectionTypesPaneTest, WithFourRowsOnlyTheFolderRowsCanBeDeleted)
{
    pane.selectLevelRow(0);
    pane.addNewLevel();
    // A row can be deleted while another of its kind remains. Rows 0 and 1 are both folder rows;
    // the group row and the file row are each the last of their kind.
    const bool deletable[] = {true, true, false, false};
    for (int row = 0; row < 4; ++row) {
        pane.selectLevelRow(row);
        EXPECT_EQ(pane.canDeleteLevel(), deletable[row]) << row;
        EXPECT_EQ(pane.deleteLevelButton()->isEnabled(), deletable[row]) << row;
    }
    // The button is disabled for this row, so the method is called directly to show that it makes
    // the same check.
    pane.selectLevelRow(3);
    pane.deleteSelectedLevel();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(pane.levelTypes().size(), 4);
}

TEST_F(SectionTypesPaneTest, ALevelRowHighlightsTheBinderItemsItAppliesTo)
{
    // Binder highlighting belongs to the structure tab, index 1; going back to tab 0 at the end
    // removes it.
    pane.setSelectedTab(1);
    struct Case {
        const char* label;
        int row;
        QStringList highlighted;
    };
    // One folder row: every folder, the roots included.
    pane.selectLevelRow(0);
    pane.displayCurrentLevelInBinderIfNecessary();
    EXPECT_EQ(titles(document.binder.levelHighlightedBinderDocuments()),
        (QStringList {"Chapter", "Draft", "Part", "Research", "Sources", "Trash"}));
    EXPECT_TRUE(pane.displayingBinderLevels());
    pane.selectLevelRow(0);
    // The first new row is selected once added, so the second goes in below it. That makes three
    // folder rows, with groups at row 3 and files at row 4.
    pane.addNewLevel();
    pane.addNewLevel();
    // Draft, Research and Trash are roots, Part and Sources lie directly inside a root, and
    // Chapter lies one level further down. With three folder rows each depth has its own row, so
    // no folder appears in two cases.
    const Case cases[] = {
        {"root folders", 0, {"Draft", "Research", "Trash"}},
        {"folders directly inside a root", 1, {"Part", "Sources"}},
        {"the last folder row: its level and deeper", 2, {"Chapter"}},
        {"file groups", 3, {"Group"}},
        {"files, at every depth", 4, {"Child", "Note", "Scene"}},
    };
    for (const Case& c : cases) {
        pane.selectLevelRow(c.row);
        pane.displayCurrentLevelInBinderIfNecessary();
        EXPECT_EQ(titles(document.binder.levelHighlightedBinderDocuments()), c.highlighted) << c.label;
    }
    // With two folder rows the level 1 row (the last) takes the deeper folders too.
    pane.selectLevelRow(2);
    // Row 1 is now the last folder row and so covers level 1 and deeper: Chapter joins Part and
    // Sources, which it didn't while row 2 existed.
    pane.deleteSelectedLevel();
    pane.selectLevelRow(1);
    pane.displayCurrentLevelInBinderIfNecessary();
    EXPECT_EQ(titles(document.binder.levelHighlightedBinderDocuments()), (QStringList {"Chapter", "Part", "Sources"}));
    // The type tab clears the highlight.
    pane.setSelectedTab(0);
    // Both are checked: the items in the binder lose their highlight, and the pane no longer
    // reports that it shows levels.
    EXPECT_TRUE(document.binder.levelHighlightedBinderDocuments().isEmpty());
    EXPECT_FALSE(pane.displayingBinderLevels());
}

TEST_F(SectionTypesPaneTest, TheLastTypeCanNeitherBeDeletedNorRenamedAway)
{
    // Deleting every type, or the only one, is refused.
    pane.selectSectionTypeRows(platform::IndexSet {0, 1, 2});
    EXPECT_FALSE(pane.deleteTypeButton()->isEnabled());
    // Refused as a whole: no type is removed, not even those that could go. The call repeats the
    // check the button stands for.
    pane.deleteSectionTypes();
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Cannot delete all section types.")});
    // Two of the three may go, as one type remains.
    pane.selectSectionTypeRows(platform::IndexSet {0, 1});
    pane.deleteSectionTypes();
    EXPECT_EQ(typeNames(), QStringList {QStringLiteral("Section")});
    pane.selectSectionTypeRows(platform::IndexSet {0});
    pane.deleteSectionTypes();
    EXPECT_EQ(alerts.last(), QStringLiteral("Cannot delete remaining section type."));
    EXPECT_EQ(typeNames(), QStringList {QStringLiteral("Section")});

    // Emptying the only type's name keeps the name and the type, with the same alert.
    const QString identifier = typeID(0);
    // An emptied name is treated as a request to delete the row, so it meets the same rule as
    // deleting the last type.
    pane.renameSectionTypeAtRow(0, QString());
    EXPECT_EQ(alerts.size(), 3);
    EXPECT_EQ(alerts.last(), QStringLiteral("Cannot delete remaining section type."));
    EXPECT_EQ(typeNames(), QStringList {QStringLiteral("Section")});
    pane.saveSectionTypes();
    EXPECT_EQ(model.sectionTypes().size(), 1);
    // The folder level named Heading, which has been deleted. Saving writes the remaining type's
    // identifier in its place, so the project never refers to a type it doesn't have.
    EXPECT_EQ(model.folderLevelTypes(), QStringList {identifier});
    EXPECT_EQ(model.textLevelTypes(), QStringList {identifier});

    // With other types, an emptied name removes the row; a name edits it.
    pane.addSectionType();
    // A new type has an empty name until it is renamed. Being added that way doesn't remove it;
    // being renamed to nothing does.
    EXPECT_EQ(typeNames(), (QStringList {QStringLiteral("Section"), QString()}));
    pane.renameSectionTypeAtRow(1, QStringLiteral("Interlude"));
    pane.renameSectionTypeAtRow(0, QString());
    EXPECT_EQ(typeNames(), QStringList {QStringLiteral("Interlude")});
    // Still the three alerts from before: removing a type while another remains asks nothing and
    // warns of nothing.
    EXPECT_EQ(alerts.size(), 3);
}

TEST_F(SectionTypesPaneTest, ListsEditedInThePaneReachTheProjectOnlyWhenSaved)
{
    pane.addSectionType();
    pane.renameSectionTypeAtRow(3, QStringLiteral("Interlude"));
    // Kept by identifier because row numbers shift: once row 1 is deleted below, this type is in
    // row 2.
    const QString interlude = typeID(3);
    pane.selectLevelRow(0);
    pane.addNewLevel();
    pane.setLevelTypeAtRow(1, interlude);
    // A level row naming a type deleted afterwards shows the first type on the structure tab and saves so.
    pane.setLevelTypeAtRow(2, typeID(1));
    // Sub-Heading is deleted while level row 2, the file group row, still names it.
    pane.selectSectionTypeRows(platform::IndexSet {1});
    pane.deleteSectionTypes();
    EXPECT_EQ(model.sectionTypes().size(), 3);
    // Adding, renaming and deleting types and editing levels all stay in the pane; none of it
    // marks the project as changed.
    EXPECT_FALSE(document.hasChanges);

    pane.setSelectedTab(1);
    // Switching to the structure tab replaces the missing type in the row with the first one in
    // the list, Heading.
    EXPECT_EQ(levelTypeName(2), QStringLiteral("Heading"));
    pane.saveSectionTypes();
    EXPECT_EQ(model.sectionTypes(), pane.sectionTypes());
    EXPECT_EQ(model.folderLevelTypes(), (QStringList {typeID(0), interlude}));
    // The group level is saved with the type the row showed, not with the deleted identifier.
    EXPECT_EQ(model.textContainerLevelTypes(), QStringList {typeID(0)});
    // Section moved up from row 2 to row 1 when Sub-Heading was deleted, so this is still the type
    // the file level had at the start.
    EXPECT_EQ(model.textLevelTypes(), QStringList {typeID(1)});
    EXPECT_TRUE(document.hasChanges);

    // Saving without any change still marks the project changed.
    document.hasChanges = false;
    // Reloads the lists just saved, so the next save writes back the same values and the flag
    // can't come from a difference.
    pane.setUpInterface();
    pane.saveSectionTypes();
    EXPECT_TRUE(document.hasChanges);
}

TEST_F(SectionTypesPaneTest, TypesAreReorderedByMovingRows)
{
    // The target is a position between rows, counted before the move: 0 is above the first row and
    // 3 is below the last of three.
    pane.moveSectionTypesAtRows_toRow(platform::IndexSet {2}, 0);
    EXPECT_EQ(typeNames(), (QStringList {"Section", "Heading", "Sub-Heading"}));
    // Rows 0 and 1, Section and Heading, go to the end in their own order, leaving Sub-Heading
    // first.
    pane.moveSectionTypesAtRows_toRow(platform::IndexSet {0, 1}, 3);
    EXPECT_EQ(typeNames(), (QStringList {"Sub-Heading", "Section", "Heading"}));
    // The selection follows the moved types to their new rows and doesn't stay on the old row
    // numbers.
    EXPECT_EQ(pane.selectedSectionTypeRows(), (platform::IndexSet {1, 2}));
}
