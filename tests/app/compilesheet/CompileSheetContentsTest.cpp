// The compile window's contents tab on the fixture novel: the compile group, the list against the engine, the
// empty-table messages, indentation, section types, inclusion, the filter pop-ups, front and back matter and
// Escape over the filter popover.

#include "CompileSheetTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/compilesheet/PLMCompileFrontAndBackMatter.h"
#include "app/document/PLMMainDocument.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Popover.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>

using compilesheettest::CompileSheetTest;
using Side = PLMCompileFrontAndBackMatter::Side;

// Each test gets its own fixture object, hence its own project and a window not yet opened. The
// fixture items are the builder's objects; item() turns them into the open document's objects
// before they are compared with table rows. setOption() only writes to the options record, so a
// test calls one of the pane's update or change methods before it reads the result.
class CompileSheetContents : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        // A scene with a sub-scene (binder level 4) and an empty folder in the draft.
        detail = project->builder.add(
            project->scenes.at(0), PLMBinderDocument::TextType, QStringLiteral("Detail"), QStringLiteral("Small."));
        emptyFolder
            = project->builder.add(project->builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Empty"));
        project->builder.write();
    }

    // Opening the window again reads the saved settings again: the tests open it once.
    PLMCompileDraftSheetController& window()
    {
        // The first call opens the window and later calls return the same one, so options set
        // through setOption() last for the whole test.
        if (!m_sheet)
            m_sheet = &openSheet();
        return *m_sheet;
    }
    // Goes through window(), so a call to pane() may be the one that opens the window.
    PLMCompileContentsPane& pane() { return window().contentsPane(); }
    PLMBinderDocumentPointer item(const PLMBinderDocumentPointer& fixture) const
    {
        // The lookup by unique ID links the two object sets: the builder's item and the document's
        // item share the ID but are reached separately.
        return document->binderDocumentForUniqueID(fixture->uniqueID());
    }
    void setOption(const QString& key, const QVariant& value)
    {
        // Sets the value behind the pane's back, without the change methods that its controls
        // would use.
        window().projectCompileOptions()->setValue(key, value);
    }
    QStringList titles() { return titlesOf(pane().draftDocuments()); }
    static QStringList titlesOf(const PLMBinderDocumentList& items)
    {
        // Keeps order and repeats, so comparing two title lists also checks the sequence and the
        // number of rows.
        QStringList list;
        for (const PLMBinderDocumentPointer& entry : items)
            list << entry->title();
        return list;
    }
    int groupIndex(const QVariantMap& info)
    {
        // The map must equal the one stored in the menu entry, key for key. It searches the
        // entries as they are now, so a collection added later is found only after
        // updateCompileGroupMenu().
        return PLMCompileSheetMenus::indexOfRepresentedObject(pane().compileGroupMenuEntries(), info);
    }
    static QVariantMap folderInfo(const PLMBinderDocumentPointer& folder)
    {
        // Has the same two keys as a collection's map; isCollection alone tells how the identifier
        // is to be read.
        return {{QStringLiteral("Identifier"), folder->uniqueID()}, {QStringLiteral("isCollection"), false}};
    }

    PLMBinderDocumentPointer detail;
    PLMBinderDocumentPointer emptyFolder;

private:
    // Null until window() is first called; the fixture only refers to the controller and never
    // deletes it.
    PLMCompileDraftSheetController* m_sheet = nullptr;
};

// Each case states one expected list and holds both the pane and the engine to it, so the two
// can't drift apart together unnoticed.
TEST_F(CompileSheetContents, GroupsFiltersAndInclusionGiveTheEnginesItems)
{
    PLMCompileDraftSheetController& sheet = window();
    // The engine call in the loop passes the same 7. If one changes, the other has to follow, or
    // the two lists are made for different file types.
    sheet.chooseFileType(7);
    // Containers and the text item with children are offered; the empty folder is not.
    QStringList offered;
    // Titles are trimmed, so the comparison doesn't depend on blanks around them.
    for (const PLMCompileSheetMenuEntry& entry : pane().compileGroupMenuEntries())
        offered << entry.title.trimmed();
    EXPECT_TRUE(offered.contains(QStringLiteral("Arrival")));
    EXPECT_FALSE(offered.contains(QStringLiteral("Empty")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Favourites")));

    struct Case {
        const char* name;
        QVariantMap group; // empty: the draft
        QVariantMap options;
        QStringList expected;
    };
    const QString chapterTwo = project->chapterTwo->uniqueID();
    // Parents come before their children: Detail stands right after Arrival, its parent, and
    // before Arrival's sibling Pause. The row numbers used in the include-box test rely on this
    // order too.
    const QStringList wholeDraft {QStringLiteral("Chapter One"), QStringLiteral("Arrival"), QStringLiteral("Detail"),
        QStringLiteral("Pause"), QStringLiteral("Visitor"), QStringLiteral("Chapter Two"), QStringLiteral("Storm"),
        QStringLiteral("Night"), QStringLiteral("Dawn"), QStringLiteral("Empty")};
    // Filters list a match without its parents: label 1 gives Arrival and Storm, but neither
    // chapter. Excluding label 1 within Chapter Two takes Storm from Storm, Night, Dawn and leaves
    // the last two. The collection expects Storm before Arrival, the reverse of the binder, so its
    // own order has to be kept.
    const std::vector<Case> cases {
        // Night's include flag is off: the table still lists it.
        {"draft", {{QStringLiteral("isCollection"), false}}, {}, wholeDraft},
        {"folder", folderInfo(project->chapterTwo), {},
            {QStringLiteral("Storm"), QStringLiteral("Night"), QStringLiteral("Dawn")}},
        {"folder with its text", folderInfo(project->chapterTwo), {{PLMCompileProjectIncludeCompileGroupText, true}},
            {QStringLiteral("Chapter Two"), QStringLiteral("Storm"), QStringLiteral("Night"), QStringLiteral("Dawn")}},
        {"collection", {{QStringLiteral("Identifier"), project->collectionID}, {QStringLiteral("isCollection"), true}},
            {}, {QStringLiteral("Storm"), QStringLiteral("Arrival")}},
        {"label filter", {{QStringLiteral("isCollection"), false}},
            {{PLMCompileProjectFilterContents, true}, {PLMCompileProjectFilterType, qint64(0)},
                {PLMCompileProjectFilterSelectedLabel, qint64(1)}},
            {QStringLiteral("Arrival"), QStringLiteral("Storm")}},
        {"label filter excluding", folderInfo(project->chapterTwo),
            {{PLMCompileProjectFilterContents, true}, {PLMCompileProjectFilterExclude, true},
                {PLMCompileProjectFilterType, qint64(0)}, {PLMCompileProjectFilterSelectedLabel, qint64(1)}},
            {QStringLiteral("Night"), QStringLiteral("Dawn")}},
        {"check-box field filter", {{QStringLiteral("isCollection"), false}},
            {{PLMCompileProjectFilterContents, true}, {PLMCompileProjectFilterType, qint64(4)},
                {PLMCompileProjectFilterByMetaDataID, compiletest::DoneField},
                {PLMCompileProjectFilterSelectedMetaDataID, QStringLiteral("Yes")}},
            {QStringLiteral("Arrival")}},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.name);
        // Each case starts again from the default options; otherwise the filter of one case would
        // still act in the next.
        sheet.setProjectCompileOptions(
            PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Novel")));
        for (auto it = sample.options.cbegin(); it != sample.options.cend(); ++it)
            setOption(it.key(), it.value());
        pane().updateCompileGroupMenu();
        // A negative index means the menu has no such entry, and the test stops before it is used.
        const int index = groupIndex(sample.group);
        ASSERT_GE(index, 0);
        pane().changeCompileGroup(index);
        // There is no updateContentsTable() call in between: after the group change the list must
        // already reflect both the group and the options.
        EXPECT_EQ(titles(), sample.expected);
        EXPECT_EQ(titlesOf(pane().currentContents()), sample.expected);
        // The engine answers the same list for the same settings.
        PLMCompileDraftHelper& engine = *sheet.compileDraftHelper();
        // The group is resolved from the stored option and not from sample.group, so this also
        // checks that changeCompileGroup() recorded the choice.
        const PLMBinderDocumentPointer group = engine.compileGroupForIdentifierInfo_isCollection_updatedIdentifierInfo(
            sheet.projectCompileOptions()->value(PLMCompileProjectGroupIdentifierInfo).toMap());
        EXPECT_EQ(
            titlesOf(
                engine
                    .binderDocumentWithDescendantsFromBinderDocument_inclusionType_compileFileType_formatIdentifier_projectCompileOptions_formatSettings(
                        group, 2, 7, sheet.currentFormatIdentifier(), sheet.projectCompileOptions()->values(),
                        sheet.formatSettingsValues())),
            sample.expected);
    }
    // Option holders: a folder shows the group options, the selection its own, the draft neither.
    pane().changeCompileGroup(groupIndex(folderInfo(project->chapterTwo)));
    EXPECT_TRUE(pane().showsCompileGroupOptions());
    EXPECT_FALSE(pane().allowFrontAndBackMatter());
    pane().changeCompileGroup(groupIndex({{QStringLiteral("Identifier"), PLMCompileGroupCurrentSelectionIdentifier},
        {QStringLiteral("isCollection"), true}}));
    EXPECT_TRUE(pane().showsSelectionOptions());
    EXPECT_FALSE(pane().showsCompileGroupOptions());
    EXPECT_FALSE(pane().allowFrontAndBackMatter());
    // Entry 0 is the draft. Of the three groups tried here it is the only one that allows front
    // and back matter.
    pane().changeCompileGroup(0);
    EXPECT_FALSE(pane().showsSelectionOptions());
    EXPECT_FALSE(pane().showsCompileGroupOptions());
    EXPECT_TRUE(pane().allowFrontAndBackMatter());
}

// Goes through four messages. An active filter takes precedence over the kind of group; with the
// filter off, the current selection and a collection each have their own text.
TEST_F(CompileSheetContents, EmptyTableMessagesAndNothingToCompile)
{
    PLMCompileDraftSheetController& sheet = window();
    pane().updateContentsTable();
    EXPECT_EQ(pane().emptyTableMessage(), QStringLiteral("No documents to compile."));
    // A filter matching nothing, even with the current selection as group.
    setOption(PLMCompileProjectFilterContents, true);
    setOption(PLMCompileProjectFilterType, qint64(1));
    // No item has status 77, so the list must come out empty.
    setOption(PLMCompileProjectFilterSelectedStatus, qint64(77));
    pane().updateContentsTable();
    EXPECT_TRUE(pane().draftDocuments().isEmpty());
    EXPECT_EQ(pane().emptyTableMessage(), QStringLiteral("No documents match current filter."));
    pane().updateCompileGroupMenu();
    const QVariantMap selection {{QStringLiteral("Identifier"), PLMCompileGroupCurrentSelectionIdentifier},
        {QStringLiteral("isCollection"), true}};
    pane().changeCompileGroup(groupIndex(selection));
    EXPECT_EQ(pane().emptyTableMessage(), QStringLiteral("No documents match current filter."));
    // The group stays on the current selection, so the message changes through the filter switch
    // alone.
    setOption(PLMCompileProjectFilterContents, false);
    pane().updateContentsTable();
    EXPECT_EQ(pane().emptyTableMessage(), QStringLiteral("No documents selected to compile."));
    // A collection without compilable members.
    auto empty = PLMCollection::initRegularCollection();
    empty->setTitle(QStringLiteral("Nothing"));
    // Works on a copy of the list and sets it back as a whole, so the fixture's own collection is
    // kept beside the new one.
    QList<std::shared_ptr<PLMCollection>> collections = PLMProjectModelsPort::of(*document).collections();
    collections << empty;
    PLMProjectModelsPort::of(*document).setCollections(collections);
    // The menu is rebuilt first; without that groupIndex() would find no entry for the new
    // collection.
    pane().updateCompileGroupMenu();
    pane().changeCompileGroup(groupIndex(
        {{QStringLiteral("Identifier"), empty->uniqueIdentifier()}, {QStringLiteral("isCollection"), true}}));
    EXPECT_EQ(pane().emptyTableMessage(), QStringLiteral("No documents to compile in collection."));

    // An empty list is nothing to compile: told, nothing saved.
    alerts.clear();
    sheet.compileOrSave(false);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("There is nothing to compile."));
    // Means something only because nothing before it in this test saves settings: neither opening
    // the window nor the refused compile may create the file.
    EXPECT_FALSE(QFileInfo::exists(settingsPath()));
}

TEST_F(CompileSheetContents, IndentationFollowsTheGroupAndItsText)
{
    window();
    pane().updateCompileGroupMenu();
    // The same item is measured in each group, so a different result comes from the group and not
    // from the item.
    const PLMBinderDocumentPointer sub = item(detail);
    // Level 4 inside the level-2 group, whose own text is not included: 1; with it: 2.
    pane().changeCompileGroup(groupIndex(folderInfo(project->chapterOne)));
    // 4 - 2 - 1 = 1: the group has no row of its own, so its children at level 3 start at 0 and
    // Detail lies one deeper.
    EXPECT_EQ(pane().indentationLevelForBinderDocument(sub), 1);
    setOption(PLMCompileProjectIncludeCompileGroupText, true);
    // The table is updated before the level is read again. The group now has a row at 0, its
    // children move to 1 and Detail to 4 - 2 = 2.
    pane().updateContentsTable();
    EXPECT_EQ(pane().indentationLevelForBinderDocument(sub), 2);
    // The draft: level minus 2; a collection: 0.
    pane().changeCompileGroup(0);
    // Gives 4 - 2 = 2 for Detail, while the chapter at level 2 gives 0 on the next line.
    EXPECT_EQ(pane().indentationLevelForBinderDocument(sub), 2);
    EXPECT_EQ(pane().indentationLevelForBinderDocument(item(project->chapterOne)), 0);
    pane().changeCompileGroup(
        groupIndex({{QStringLiteral("Identifier"), project->collectionID}, {QStringLiteral("isCollection"), true}}));
    // A scene at level 3 would be indented by 1 in the draft; in a collection its place in the
    // binder doesn't count.
    EXPECT_EQ(pane().indentationLevelForBinderDocument(item(project->scenes.at(3))), 0);
}

// The order matters in the first half: as long as Storm has its own type, a new default on Chapter
// Two wouldn't show in Storm's row.
TEST_F(CompileSheetContents, SectionTypesAndOptionClickedIncludeBoxesChangeTheItems)
{
    PLMCompileDraftSheetController& sheet = window();
    pane().updateContentsTable();
    // indexOf() needs the document's own objects, hence item(). The rows stay valid throughout, as
    // changing types or include flags doesn't alter this list.
    const int folderRow = int(pane().draftDocuments().indexOf(item(project->chapterTwo)));
    const int stormRow = int(pane().draftDocuments().indexOf(item(project->scenes.at(3))));
    ASSERT_GE(folderRow, 0);
    // Storm has its own type: ticked and titled by it.
    PLMCompileContentsPane::PullDown storm = pane().pullDownForRow(stormRow);
    EXPECT_EQ(storm.title, QStringLiteral("Scene"));
    EXPECT_FALSE(storm.levelBased);
    // Clear Storm's own type, then set Chapter Two's default subdocument type to "Matter".
    pane().changeSectionTypeFromPullDown(stormRow, 1);
    // Entry 1 is the structure-based choice, whose title is checked further down. Choosing it
    // empties the stored type, and the item then takes its type from its parent.
    EXPECT_TRUE(item(project->scenes.at(3))->sectionType().isEmpty());
    const PLMCompileContentsPane::PullDown folder = pane().pullDownForRow(folderRow);
    int matterDefault = -1;
    for (int index = 0; index < folder.items.size(); ++index) {
        // The type alone isn't enough to find the entry: the tag tells the default for
        // subdocuments from a type for the folder itself.
        if (folder.items.at(index).tag == PLMCompileContentsPane::DefaultSubdocumentTag
            && folder.items.at(index).representedObject.toString() == compiletest::MatterType)
            matterDefault = index;
    }
    // Rules out both -1, for not found, and entry 0, which stands ahead of the real choices.
    ASSERT_GT(matterDefault, 0);
    pane().changeSectionTypeFromPullDown(folderRow, matterDefault);
    EXPECT_EQ(item(project->chapterTwo)->defaultSubdocumentSectionType(), compiletest::MatterType);
    // `storm` is a copy taken earlier, so it is fetched again to see the effect of the folder's
    // new default.
    storm = pane().pullDownForRow(stormRow);
    EXPECT_TRUE(storm.levelBased);
    EXPECT_EQ(storm.title, QStringLiteral("Matter"));
    EXPECT_EQ(storm.items.at(1).title, QStringLiteral("Structure-Based (from \"Chapter Two\")"));
    // A leaf gets the short list, a container the list with default subdocument types.
    EXPECT_EQ(storm.items.size(), 1 + pane().templateLeafSectionTypeMenuItems().size());
    // The 1 is for the entry at index 0, which comes before those of the template menu.
    EXPECT_EQ(folder.items.size(), 1 + pane().templateGroupSectionTypeMenuItems().size());

    // Option-click: a three-row selection changes those three; a single selected row changes every row.
    quint64 flags = platform::ModifierFlag::Option;
    // The sheet asks this function for the modifier keys. `flags` is captured by reference, so
    // setting it to 0 below releases Option without installing a new function.
    sheet.modifierFlags = [&flags] { return flags; };
    // Rows 1 to 3 are Arrival, Detail and Pause; the box clicked next, in row 2, is part of the
    // selection.
    pane().selectRows({1, 2, 3});
    pane().changeIncludeInCompileFromCheckbox(2, false);
    QList<bool> included;
    for (const PLMBinderDocumentPointer& entry : pane().draftDocuments())
        included << entry->includeInExport();
    // Rows 1 to 3 are the ones just cleared. Row 7 is Night, which was off from the start.
    EXPECT_EQ(included, (QList<bool> {true, false, false, false, true, true, true, false, true, true}));
    pane().selectRows({0});
    pane().changeIncludeInCompileFromCheckbox(0, false);
    for (const PLMBinderDocumentPointer& entry : pane().draftDocuments())
        EXPECT_FALSE(entry->includeInExport());
    // Without the Option key only the row's item; the menu toggles the selection by its first item.
    flags = 0;
    // Row 0 is still the selected one, so this shows that a plain click goes by the clicked row
    // and not by the selection.
    pane().changeIncludeInCompileFromCheckbox(4, true);
    EXPECT_TRUE(pane().draftDocuments().at(4)->includeInExport());
    pane().selectRows({4, 5});
    // Row 4 is on and row 5 off. The first one decides, so both are turned off; if each were
    // toggled by itself, row 5 would come on.
    pane().changeIncludeInCompileFromMenu();
    EXPECT_FALSE(pane().draftDocuments().at(4)->includeInExport());
    EXPECT_FALSE(pane().draftDocuments().at(5)->includeInExport());
}

TEST_F(CompileSheetContents, FilterPopUpsFollowTheProjectsFields)
{
    window();
    // List options without names are numbered among those with an ID.
    QVariantList fields = document->customMetaDataList();
    // This is a copy of the map inside the list: it has to be put back into `fields`, and `fields`
    // back into the document, before the change counts.
    QVariantMap stage = fields.at(1).toMap();
    // Of the three options the second has no ID, so it is left out and takes no number. The third,
    // with ID 2 and an empty name, therefore becomes "Option 2" and not "Option 3".
    stage.insert(PLMCustomMetaDataListOptionsKey,
        QVariantList {QVariantMap {{PLMCustomMetaDataListItemIDKey, qint64(1)}},
            QVariantMap {{PLMCustomMetaDataListItemNameKey, QStringLiteral("No ID")}},
            QVariantMap {{PLMCustomMetaDataListItemIDKey, qint64(2)}, {PLMCustomMetaDataListItemNameKey, QString()}}});
    fields[1] = stage;
    document->setCustomMetaDataList(fields);
    setOption(PLMCompileProjectFilterType, qint64(4));
    setOption(PLMCompileProjectFilterByMetaDataID, compiletest::StageField);
    // The type pop-up is brought up to date before the options, since the entries of the second
    // belong to the type selected in the first.
    pane().updateContentsFilterMetaDataTypesInPopUp();
    pane().updateContentsFilterOptionsPopUp();
    EXPECT_EQ(pane().filterTypeEntries().at(pane().selectedFilterTypeIndex()).title, QStringLiteral("Stage"));
    QStringList listTitles;
    for (const PLMCompileSheetMenuEntry& entry : pane().filterListEntries())
        listTitles << entry.title;
    EXPECT_EQ(listTitles, (QStringList {QString(), QStringLiteral("Option 1"), QStringLiteral("Option 2")}));
    // Binder selection hides the list.
    pane().changeFilterType(PLMCompileSheetMenus::indexOfTag(pane().filterTypeEntries(), 3));
    EXPECT_TRUE(pane().filterListIsHidden());
    pane().changeFilterType(pane().selectedFilterTypeIndex());

    // A removed field turns the pop-ups back to the label filter; the stored type stays 4.
    setOption(PLMCompileProjectFilterType, qint64(4));
    // Index 1 is Stage, the field that the stored filter still names by its ID.
    fields.removeAt(1);
    document->setCustomMetaDataList(fields);
    pane().updateContentsFilterMetaDataTypesInPopUp();
    pane().updateContentsFilterOptionsPopUp();
    EXPECT_EQ(pane().filterTypeEntries().at(pane().selectedFilterTypeIndex()).tag, 0);
    EXPECT_FALSE(pane().filterListIsHidden());
    // One entry for each label, without the untitled first entry that the Stage list had.
    EXPECT_EQ(pane().filterListEntries().size(), document->labelList().size());
    // Only the display falls back to labels; updating the pop-ups must not overwrite the project's
    // stored choice.
    EXPECT_EQ(window().projectCompileOptions()->value(PLMCompileProjectFilterType).toLongLong(), 4);
    // With no custom fields the type pop-up ends with the binder selection.
    document->setCustomMetaDataList({});
    pane().updateContentsFilterMetaDataTypesInPopUp();
    EXPECT_EQ(pane().filterTypeEntries().last().tag, 3);
}

TEST_F(CompileSheetContents, FrontAndBackMatterLockedPerTypeSavedAndReopened)
{
    PLMCompileDraftSheetController& sheet = window();
    sheet.chooseFileType(1);
    PLMCompileFrontAndBackMatter& matter = pane().frontAndBackMatter();
    // The "Front Matter" folder's items come under their header, the other non-draft items after theirs.
    const PLMCompileSheetMenuEntries& front = matter.popUpEntries(Side::Front);
    // Flattens each entry to one string: "-" for a separator, otherwise one ">" for each step of
    // indentation and then the title. Part Title, two steps deep, becomes ">>Part Title".
    QStringList frontTitles;
    for (const PLMCompileSheetMenuEntry& entry : front)
        frontTitles << (entry.separator ? QStringLiteral("-") : QString(entry.indentation, u'>') + entry.title);
    // mid(1) skips entry 0, the one used at the end of the test to clear the choice. The Chapter
    // Two listed here lies in the Front Matter folder and isn't the draft's chapter.
    EXPECT_EQ(frontTitles.mid(1),
        (QStringList {QStringLiteral("-"), QStringLiteral("Front Matter Items"), QStringLiteral("Front Matter"),
            QStringLiteral(">Title Page"), QStringLiteral(">Chapter Two"), QStringLiteral(">>Part Title"),
            QStringLiteral("-"), QStringLiteral("Other Non-Draft Items"), QStringLiteral("Research"),
            QStringLiteral(">Afterword")}));
    // The back pop-up has no "Back Matter" folder: every candidate, without headers.
    EXPECT_EQ(
        PLMCompileSheetMenus::indexOfRepresentedObject(matter.popUpEntries(Side::Back), project->titlePage->uniqueID())
            > 0,
        true);

    // PDF locked, then changed: only PDF has the title page.
    matter.lockMatter(Side::Front, true);
    // Comes after the lock: what is set while locked belongs to file type 1 alone, which the
    // switch to type 2 below confirms.
    matter.addMatter(Side::Front, true);
    // Found by unique ID, so the test doesn't depend on the position of the item in the menu.
    const int titlePage = PLMCompileSheetMenus::indexOfRepresentedObject(front, project->titlePage->uniqueID());
    matter.changeMatter(Side::Front, titlePage);
    EXPECT_EQ(pane().draftDocuments().value(0)->title(), QStringLiteral("Title Page"));
    // The title page lies inside a folder, yet as front matter it isn't indented.
    EXPECT_EQ(pane().indentationLevelForBinderDocument(pane().draftDocuments().value(0)), 0);
    // With true the settings are saved without compiling; the second window below reads them from
    // that file.
    sheet.compileOrSave(true);
    ASSERT_TRUE(QFileInfo::exists(settingsPath()));

    // window() and pane() still refer to the first controller, so from here on the test uses
    // `again` and its own pane.
    PLMCompileDraftSheetController& again = openSheet();
    again.chooseFileType(1);
    PLMCompileFrontAndBackMatter& reopened = again.contentsPane().frontAndBackMatter();
    EXPECT_TRUE(reopened.isLocked(Side::Front));
    EXPECT_TRUE(reopened.effectiveAdd(Side::Front));
    EXPECT_EQ(reopened.effectiveUUID(Side::Front), project->titlePage->uniqueID());
    EXPECT_EQ(titlesOf(again.draftDocuments()).value(0), QStringLiteral("Title Page"));
    // `reopened` answers for the file type chosen at the moment, so the same object now has to
    // report no lock and no added matter.
    again.chooseFileType(2);
    EXPECT_FALSE(reopened.isLocked(Side::Front));
    EXPECT_FALSE(reopened.effectiveAdd(Side::Front));
    EXPECT_NE(titlesOf(again.draftDocuments()).value(0), QStringLiteral("Title Page"));

    // The first item clears the stored item.
    again.chooseFileType(1);
    reopened.changeMatter(Side::Front, 0);
    // The key is removed altogether and not left with an empty value.
    EXPECT_FALSE(reopened.frontAndBackMatterSettingsForCurrentFileType().contains(PLMFileTypeFrontMatterUUID));
    EXPECT_TRUE(reopened.effectiveUUID(Side::Front).isEmpty());
}

TEST_F(CompileSheetContents, EscapeClosesTheFilterPopoverFirst)
{
    PLMCompileDraftSheetController& sheet = window();
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::ContentsTab);
    // Lets pending Qt events be handled before the popover is shown.
    QApplication::processEvents();
    pane().showFilterPopover();
    ASSERT_TRUE(pane().filterPopover()->isShown());
    ASSERT_EQ(pane().currentPopover(), pane().filterPopover());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() returns only after the event has been handled, so the state can be checked at
    // once, and it doesn't take ownership, so the event may live on the stack.
    QApplication::sendEvent(sheet.window(), &escape);
    EXPECT_FALSE(pane().filterPopover()->isShown());
    EXPECT_TRUE(sheet.window()->isVisible());
    EXPECT_TRUE(sheet.cancelKeyEquivalentEnabled());
    // The next Escape closes the window.
    sheet.cancelOperation();
    // The controller is called directly here instead of through a second key event.
    EXPECT_FALSE(sheet.window()->isVisible());
}

// One drag is offered to two windows: the one it came from must refuse it, and that of another
// project must copy the format's file.
TEST_F(CompileSheetContents, ProjectFormatsDragBetweenProjectWindows)
{
    writeFormat(projectFormats() + QStringLiteral("/Mine.plmformat"), QStringLiteral("P-MINE"), QStringLiteral("Mine"));
    compiletest::NovelProject second(pathFor(QStringLiteral("Second.plum")));
    PLMCompileDraftSheetController& source = window();
    // Makes the window read the formats again before the row is looked up.
    source.updateFormatsList();
    const qsizetype row = rowOf(source, QStringLiteral("P-MINE"));
    ASSERT_GE(row, 0);
    QMimeData dragged;
    ASSERT_TRUE(source.formatsListWriteRow(row, dragged));
    // A built-in format has no project file to drag.
    QMimeData builtIn;
    EXPECT_FALSE(source.formatsListWriteRow(rowOf(source, QStringLiteral("B-MANUSCRIPT")), builtIn));

    platform::DraggingInfo info;
    // Holds just the address of `dragged`, which therefore has to live until the drop has been
    // accepted.
    info.data = &dragged;
    info.source = source.formatsTableView()->viewport();
    // The drag's source is this window's own list, so there is nothing to copy. The same `info` is
    // offered to the second window below.
    EXPECT_EQ(source.formatsListValidateDrop(info), platform::DragOperation::None);

    // `other` has to stay in scope as long as `target` is used, because the controller is reached
    // through that document.
    std::shared_ptr<PLMMainDocument> other = openProject(second);
    ASSERT_TRUE(other);
    other->orderFrontCompileDraftSheet();
    PLMCompileDraftSheetController& target = *other->compileDraftSheetController();
    // Shows that the format is missing before the drop, so finding it afterwards can only come
    // from the copy.
    EXPECT_EQ(rowOf(target, QStringLiteral("P-MINE")), -1);
    EXPECT_EQ(target.formatsListValidateDrop(info), platform::DragOperation::Copy);
    ASSERT_TRUE(target.formatsListAcceptDrop(info));
    EXPECT_TRUE(QFileInfo::exists(projectFormats(second) + QStringLiteral("/Mine.plmformat")));
    EXPECT_EQ(target.currentFormatIdentifier(), QStringLiteral("P-MINE"));
    // The row is looked up after the drop, since accepting it adds the format to the list and also
    // selects it.
    EXPECT_EQ(target.selectedFormatRow(), rowOf(target, QStringLiteral("P-MINE")));
}
