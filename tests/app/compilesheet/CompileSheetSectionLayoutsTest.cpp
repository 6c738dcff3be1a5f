// The compile window's section layout area on the fixture novel: the boxes for the section types its items use,
// the rows a chosen box highlights, the edit-layout popover and the way into the format editor (duplicating a
// built-in format first), the per-format font override, and the page layout preview's kinds of page.

#include "CompileSheetTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/compilesheet/PLMCompilePageLayoutPreview.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"
#include "app/compileviews/JXSectionLayoutsView.h"
#include "app/document/PLMMainDocument.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Popover.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

using compilesheettest::CompileSheetTest;
using compiletest::ChapterType;
using compiletest::MatterType;
using compiletest::SceneType;

namespace {

const QString ProjectFormat = QStringLiteral("P-NOVEL");
const QString EmptyFormat = QStringLiteral("P-EMPTY");
const QString LayoutA = QStringLiteral("L-A");
const QString LayoutB = QStringLiteral("L-B");

// The layouts are named like two of the section types, so a name alone does not tell them apart.
// The expected boxes carry type names: the box for "act" uses the layout named "Chapter" but reads
// "act".
QVariantList layoutsAB()
{
    QVariantMap a = compiletest::sectionLayout(LayoutA, true, true, 3, 1);
    a.insert(PLMSectionLayoutName, QStringLiteral("Chapter"));
    QVariantMap b = compiletest::sectionLayout(LayoutB, false, true, 1, 1);
    b.insert(PLMSectionLayoutName, QStringLiteral("Scene"));
    return {a, b};
}

QVariantList mapOf(std::initializer_list<std::pair<QString, QString>> entries)
{
    return compilesheettest::sectionLayoutsMap(entries);
}

// What a box shows to a test: the layout it stands for and its title. Comparing lists of these
// checks order, grouping and labels at once.
struct Box {
    QString identifier;
    QString name;
    bool operator==(const Box&) const = default;
};

// Lives in the same namespace as Box so that GoogleTest finds it by argument-dependent lookup and
// prints readable boxes when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << box.identifier.toStdString() << " \"" << box.name.toStdString() << '"';
}

} // namespace

// Sets up a project format with two layouts, one without layouts and a built-in one, with the same
// assignments for the first and the last. Tests reach the sheet through window(), which opens it
// on first use.
class CompileSheetSectionLayouts : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        // Three section types in the draft, the second scene of type "act" (a name starting in lower case).
        project->scenes.at(1)->setSectionType(MatterType);
        // Replaces the project's last section type by one with the MatterType identifier and the
        // name "act". The small first letter matters later: by character code "Chapter" would sort
        // before "act", so the popover's label shows whether case is ignored.
        project->builder.contents.sectionTypes.last()
            = QVariantMap {{QStringLiteral("Name"), QStringLiteral("act")}, {QStringLiteral("Identifier"), MatterType}};
        // Has to follow both changes above, and come before the sheet is opened, for the document
        // to have them.
        project->builder.write();
        writeFormat(projectFormats() + QStringLiteral("/Novel.plmformat"), ProjectFormat, QStringLiteral("Novel"),
            compilesheettest::types({1, 2, 4, 9}), layoutsAB());
        writeFormat(projectFormats() + QStringLiteral("/Empty.plmformat"), EmptyFormat, QStringLiteral("Empty"),
            compilesheettest::types({2}));
        // Written to the built-in folder, not the project's. This place is what makes the format
        // one that must be duplicated before editing.
        writeFormat(builtIn + QStringLiteral("/Manuscript.plmformat"), QStringLiteral("B-MANUSCRIPT"),
            QStringLiteral("Manuscript"), compilesheettest::types({1, 2, 4}), layoutsAB());
        // Layout A serves two types, Chapter and act, with Scene between them. That gives two
        // separate boxes with the same layout, which the tests on joining, highlighting and the
        // "used by" label rely on.
        const QVariantMap assigned {{PLMFormatSettingsSectionLayoutsMap,
            mapOf({{ChapterType, LayoutA}, {SceneType, LayoutB}, {MatterType, LayoutA}})}};
        writeSettings(2, {{2, ProjectFormat}}, {{ProjectFormat, assigned}, {QStringLiteral("B-MANUSCRIPT"), assigned}});
    }
    // The presenter and the beep handler are process-wide, and the tests set lambdas that refer to
    // their own local counters. They are cleared here so that nothing later calls into a finished
    // test.
    void TearDown() override
    {
        platform::Alert::setPresenter(nullptr);
        platform::setBeepHandler(nullptr);
        CompileSheetTest::TearDown();
    }

    // Opens the sheet at the first call and returns the same one afterwards, so a test may call it
    // freely.
    PLMCompileDraftSheetController& window()
    {
        if (!m_sheet)
            m_sheet = &openSheet();
        return *m_sheet;
    }
    PLMCompileSectionLayoutsPane& layouts() { return window().sectionLayoutsPane(); }
    QList<Box> boxes()
    {
        QList<Box> list;
        for (const QVariant& entry : layouts().usedSectionLayoutPreviews()) {
            const QVariantMap box = entry.toMap();
            list << Box {
                box.value(PLMSectionLayoutIdentifier).toString(), box.value(QStringLiteral("previewName")).toString()};
        }
        return list;
    }
    // Finds the open document's item for a fixture item by unique ID. The panes work with the
    // document's items, so the fixture's own pointers are not used for comparing.
    PLMBinderDocumentPointer item(const PLMBinderDocumentPointer& fixture) const
    {
        return document->binderDocumentForUniqueID(fixture->uniqueID());
    }
    // The cast to a reference throws if the sheet's editor is not the fake one, which fails the
    // test at once. The fake exposes the values it was opened with.
    FakeCompileFormatEditor& editor()
    {
        return dynamic_cast<FakeCompileFormatEditor&>(*window().formatEditorController());
    }
    // The check matters because a later test step would otherwise run against whichever format was
    // current before.
    void selectFormat(const QString& identifier)
    {
        window().selectFormatRow(rowOf(window(), identifier));
        ASSERT_EQ(window().currentFormatIdentifier(), identifier);
    }

private:
    // Not owned here; null until window() is first called.
    PLMCompileDraftSheetController* m_sheet = nullptr;
};

TEST_F(CompileSheetSectionLayouts, BoxesFollowTheSectionTypesInUseAndTheirLayouts)
{
    PLMCompileDraftSheetController& sheet = window();
    ASSERT_EQ(sheet.currentFormatIdentifier(), ProjectFormat);
    // Chapter, Scene and act come in that order; only neighbours sharing a layout join.
    EXPECT_EQ(boxes(),
        (QList<Box> {{LayoutA, QStringLiteral("Chapter")}, {LayoutB, QStringLiteral("Scene")},
            {LayoutA, QStringLiteral("act")}}));
    PLMSectionLayoutsViewInterface& view = *layouts().sectionLayoutsView();
    EXPECT_EQ(view.rectOfSection(2).isEmpty(), false);
    // There are three boxes, with indexes 0 to 2. An index past the last gives an empty rectangle.
    EXPECT_TRUE(view.rectOfSection(3).isEmpty());

    // Giving Pause its scene type back in the contents tab leaves two boxes.
    PLMCompileContentsPane& contents = sheet.contentsPane();
    const int pause = int(contents.draftDocuments().indexOf(item(project->scenes.at(1))));
    const PLMCompileContentsPane::PullDown pullDown = contents.pullDownForRow(pause);
    // Stays -1 when no item matches, which the check after the loop catches.
    int sceneItem = -1;
    for (int index = 0; index < pullDown.items.size(); ++index) {
        // An item with the default-subdocument tag may stand for the same type. It is passed over,
        // because the test wants the item that sets the type explicitly.
        if (pullDown.items.at(index).representedObject.toString() == SceneType
            && pullDown.items.at(index).tag != PLMCompileContentsPane::DefaultSubdocumentTag)
            sceneItem = index;
    }
    ASSERT_GT(sceneItem, 0);
    contents.changeSectionTypeFromPullDown(pause, sceneItem);
    // No item uses "act" any more, so its box goes although the map still assigns it a layout:
    // boxes follow the types in use and not the entries of the map.
    EXPECT_EQ(boxes(), (QList<Box> {{LayoutA, QStringLiteral("Chapter")}, {LayoutB, QStringLiteral("Scene")}}));
    // Set directly on the item, without the pull-down. The change of file type below then has to
    // count three types again.
    item(project->scenes.at(1))->setSectionType(MatterType);
    // Another output type has previews of its own; the first type's stay cached.
    sheet.chooseFileType(4);
    EXPECT_EQ(boxes().size(), 3);
    EXPECT_EQ(layouts().previewCache().fileTypesWithPreviewsForFormat(ProjectFormat), (QList<quint64> {2, 4}));
    sheet.chooseFileType(2);

    struct Case {
        const char* what;
        QVariantList map;
        QList<Box> boxes;
    };
    // In the first case the neighbours Chapter and Scene share A, so they join in one box titled
    // "Chapter, Scene". In the second, Scene loses its missing layout and act never had one, so
    // both fall to As-Is and join as well. With an empty map the list becomes a message, a title
    // and then the format's layouts, none of them with a name.
    const Case cases[] = {
        {"A, A, B", mapOf({{ChapterType, LayoutA}, {SceneType, LayoutA}, {MatterType, LayoutB}}),
            {{LayoutA, QStringLiteral("Chapter, Scene")}, {LayoutB, QStringLiteral("act")}}},
        // A layout the format lacks is dropped from the map; a type without a layout is As-Is.
        {"missing layout", mapOf({{ChapterType, LayoutA}, {SceneType, QStringLiteral("L-GONE")}}),
            {{LayoutA, QStringLiteral("Chapter")}, {QStringLiteral("AS-IS"), QStringLiteral("Scene, act")}}},
        {"nothing assigned", {},
            {{QStringLiteral("NO-MAP-MESSAGE"), QString()}, {QStringLiteral("NO-MAP-TITLE"), QString()},
                {LayoutA, QString()}, {LayoutB, QString()}}},
    };
    for (const Case& entry : cases) {
        // The order matters: the new map is set, entries for missing layouts are taken out, the
        // types are matched with what remains, and the previews are built from that result.
        // Building them earlier would show the map as it was.
        sheet.setSectionLayoutsMap(entry.map);
        sheet.cleanUpSectionLayoutsMap();
        sheet.updateCurrentFormatSectionTypesAndLayoutsMap();
        sheet.updateUsedSectionLayoutPreviews();
        EXPECT_EQ(boxes(), entry.boxes) << entry.what;
    }
    // The unassigned list: titles hidden, no selection, the yellow message box with a border.
    auto& standIn = dynamic_cast<JXSectionLayoutsView&>(view);
    // These boxes only show what could be assigned and belong to no section type, so there is no
    // title to show and no row to highlight.
    EXPECT_FALSE(standIn.showsTitles());
    EXPECT_FALSE(standIn.allowsSelection());
    const QVariantMap message = layouts().usedSectionLayoutPreviews().first().toMap();
    EXPECT_EQ(message.value(QStringLiteral("border")).toLongLong(), 1);
    EXPECT_TRUE(message.value(QStringLiteral("bgColor")).value<QColor>().isValid());
    EXPECT_TRUE(message.value(QStringLiteral("previewText"))
                    .value<platform::AttributedString>()
                    .string()
                    .contains(QStringLiteral("Assign Section Layouts...")));

    // A format without layouts: the message box alone, without background.
    selectFormat(EmptyFormat);
    ASSERT_EQ(boxes().size(), 1);
    const QVariantMap none = layouts().usedSectionLayoutPreviews().first().toMap();
    // The identifier is the same as that of the yellow message above, so code cannot tell the two
    // apart by it; the border value and the missing background colour differ.
    EXPECT_EQ(none.value(PLMSectionLayoutIdentifier).toString(), QStringLiteral("NO-MAP-MESSAGE"));
    EXPECT_EQ(none.value(QStringLiteral("border")).toLongLong(), 2);
    EXPECT_FALSE(none.contains(QStringLiteral("bgColor")));
}

TEST_F(CompileSheetSectionLayouts, AChosenBoxHighlightsTheRowsUsingItsLayout)
{
    PLMCompileDraftSheetController& sheet = window();
    PLMSectionLayoutsViewInterface& view = *layouts().sectionLayoutsView();
    PLMCompileContentsPane& contents = sheet.contentsPane();
    // The last box: the "act" rows only (Pause).
    view.setSelectedSectionIndex(2);
    // The optional has two meanings to keep apart: no value says that no highlighting is going on,
    // while a list names the highlighted items.
    ASSERT_TRUE(layouts().layoutHighlightedBinderDocuments().has_value());
    EXPECT_EQ(*layouts().layoutHighlightedBinderDocuments(), (PLMBinderDocumentList {item(project->scenes.at(1))}));
    view.setSelectedSectionIndex(0);
    // Pause uses layout A as well, through its type "act", but is not in the list. The highlight
    // follows the types of the chosen box and not every row that shares its layout.
    EXPECT_EQ(*layouts().layoutHighlightedBinderDocuments(),
        (PLMBinderDocumentList {item(project->chapterOne), item(project->chapterTwo)}));
    // Highlighted rows draw the attention highlight.
    QImage image(200, 20, QImage::Format_ARGB32);
    // Declared after the image, so it is destroyed first; a QPainter must end before the image it
    // paints on goes away.
    QPainter painter(&image);
    const int chapterTwoRow = int(contents.draftDocuments().indexOf(item(project->chapterTwo)));
    // The result tells whether the pane drew a background of its own. Chapter Two belongs to the
    // chosen box, while row 1 does not and is left to the normal drawing.
    EXPECT_TRUE(
        contents.drawRowBackground(*contents.contentTableView(), painter, QRect(0, 0, 200, 20), chapterTwoRow, false));
    EXPECT_FALSE(contents.drawRowBackground(*contents.contentTableView(), painter, QRect(0, 0, 200, 20), 1, false));

    // Choosing rows ends both.
    contents.selectRows(platform::IndexSet {1});
    // -1 means that no box is chosen. The two kinds of choice exclude each other, so a choice of
    // rows resets the view and the highlight together.
    EXPECT_EQ(view.selectedSectionIndex(), -1);
    EXPECT_FALSE(layouts().layoutHighlightedBinderDocuments().has_value());

    // Showing another tab ends both and stops selection there; a box chosen anyway highlights nothing.
    auto& standIn = dynamic_cast<JXSectionLayoutsView&>(view);
    view.setSelectedSectionIndex(0);
    ASSERT_TRUE(layouts().layoutHighlightedBinderDocuments().has_value());
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::OptionsTab);
    EXPECT_EQ(view.selectedSectionIndex(), -1);
    EXPECT_FALSE(layouts().layoutHighlightedBinderDocuments().has_value());
    EXPECT_FALSE(standIn.allowsSelection());
    // Rebuilding the previews sets up the view again, and this must not allow selection while the
    // contents tab is hidden.
    sheet.updateUsedSectionLayoutPreviews();
    EXPECT_FALSE(standIn.allowsSelection());
    // Sets the index in code, which works although the user could not select here. The highlight
    // still depends on the tab shown.
    view.setSelectedSectionIndex(1);
    EXPECT_FALSE(layouts().layoutHighlightedBinderDocuments().has_value());
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::ContentsTab);
    EXPECT_TRUE(standIn.allowsSelection());
    // Takes back the choice made on the other tab, so the last part starts with none.
    view.setSelectedSectionIndex(-1);

    // Without items the boxes stand for all the project's types: a box no row uses does not stay chosen.
    contents.setDraftDocuments({});
    // With no items to count, all three types of the project are used, so the boxes look the same
    // as at the start although nothing in the table stands behind them.
    ASSERT_EQ(boxes().size(), 3);
    view.setSelectedSectionIndex(1);
    // The choice is undone at once, since there is no row it could highlight.
    EXPECT_EQ(view.selectedSectionIndex(), -1);
}

TEST_F(CompileSheetSectionLayouts, TheEditPopoverOfAProjectFormatTogglesAndOpensTheEditor)
{
    PLMCompileDraftSheetController& sheet = window();
    PLMSectionLayoutsViewInterface& view = *layouts().sectionLayoutsView();
    // Asked without a sheet or a format: the identifier alone decides.
    EXPECT_FALSE(PLMCompileSectionLayoutsPane::isSectionLayoutEditableWithIdentifier(QStringLiteral("AS-IS")));
    EXPECT_TRUE(PLMCompileSectionLayoutsPane::isSectionLayoutEditableWithIdentifier(LayoutA));

    // Called as the view would on a click on the edit icon, with the icon's rectangle as the place
    // for the popover.
    layouts().showEditSectionLayoutPopoverForSectionAtIndex_editIconRect(0, view.editIconRectOfSection(0));
    platform::Popover* popover = layouts().editSectionLayoutPopover();
    ASSERT_TRUE(popover && popover->isShown());
    EXPECT_EQ(layouts().editSectionLayoutButton()->text(), QStringLiteral("Edit \"Chapter\" Layout"));
    // Sorted without regard to case.
    EXPECT_EQ(layouts().editSectionLayoutUsedByLabel()->text(), QStringLiteral("(Layout used by: act, Chapter)"));
    EXPECT_FALSE(layouts().showsDuplicateWarning());
    // The icon stays highlighted as long as its popover is open, and the index follows the popover
    // through the steps below.
    EXPECT_EQ(view.highlightedEditIconIndex(), 0);
    // The same icon again hides it.
    layouts().showEditSectionLayoutPopoverForSectionAtIndex_editIconRect(0, view.editIconRectOfSection(0));
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(view.highlightedEditIconIndex(), -1);
    // The identifier is cleared on hiding. A value left behind would make the popover still seem
    // to belong to that box.
    EXPECT_TRUE(layouts().layoutIdentForEditPopover().isEmpty());
    // Another box's icon moves it there.
    layouts().showEditSectionLayoutPopoverForSectionAtIndex_editIconRect(0, view.editIconRectOfSection(0));
    // A single call moves the open popover. A click on an icon hides it only when it belongs to
    // the same box, so this must not act as a toggle.
    layouts().showEditSectionLayoutPopoverForSectionAtIndex_editIconRect(1, view.editIconRectOfSection(1));
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(layouts().layoutIdentForEditPopover(), LayoutB);
    EXPECT_EQ(layouts().editSectionLayoutUsedByLabel()->text(), QStringLiteral("(Layout used by: Scene)"));
    EXPECT_EQ(view.highlightedEditIconIndex(), 1);

    // Its button edits the format in place.
    layouts().editSectionLayoutButton()->click();
    EXPECT_FALSE(popover->isShown());
    ASSERT_TRUE(sheet.showingFormatEditor());
    EXPECT_EQ(editor().options.value(PLMCompileFormatIdentifier).toString(), ProjectFormat);
    EXPECT_EQ(editor().locationType, 3);
    // The path of the existing file is handed to the editor, which marks editing in place; a
    // duplicated format has an empty path instead.
    EXPECT_TRUE(editor().originalPath.endsWith(QStringLiteral("/Novel.plmformat")));
    EXPECT_EQ(editor().editedLayoutIdentifier, LayoutB);
    // The sheet keeps the identifier as well as the editor, so both are checked.
    EXPECT_EQ(sheet.editedSectionLayoutIdentifier, LayoutB);
    // Stays empty because nothing was copied. For a built-in format it names the source.
    EXPECT_TRUE(sheet.duplicatedFormatIdentifier().isEmpty());

    // The As-Is box cannot be edited.
    int beeps = 0;
    platform::setBeepHandler([&beeps] { ++beeps; });
    // Refused with a beep, as As-Is stands for having no layout and so has nothing to open.
    layouts().editSectionLayoutWithIdentifier_name_canShowUneditableWarning(QStringLiteral("AS-IS"), {}, true);
    EXPECT_EQ(beeps, 1);
}

TEST_F(CompileSheetSectionLayouts, BuiltInFormatsAreDuplicatedBeforeTheirLayoutIsEdited)
{
    PLMCompileDraftSheetController& sheet = window();
    PLMSectionLayoutsViewInterface& view = *layouts().sectionLayoutsView();
    selectFormat(QStringLiteral("B-MANUSCRIPT"));
    ASSERT_EQ(boxes().size(), 3);
    layouts().showEditSectionLayoutPopoverForSectionAtIndex_editIconRect(0, view.editIconRectOfSection(0));
    // Same popover and same kind of box as for a project format; only the button and the warning
    // tell the user that a copy will be made.
    EXPECT_EQ(layouts().editSectionLayoutButton()->text(), QStringLiteral("Duplicate Format & Edit Layout"));
    EXPECT_TRUE(layouts().showsDuplicateWarning());
    EXPECT_EQ(layouts().duplicateWarningTitle(), QStringLiteral("Edit \"Chapter\" Layout"));
    EXPECT_TRUE(layouts().duplicateWarningDescription().startsWith(
        QStringLiteral("The format \"Manuscript\" cannot be edited because it is built into Plumener.")));
    // The popover's button duplicates without asking again.
    int alerts = 0;
    // Would answer with the second button, Cancel. If the popover's button asked after all, the
    // count would show it and no editor would open.
    platform::Alert::setPresenter([&alerts](const platform::Alert&) {
        ++alerts;
        return platform::Alert::Response {platform::AlertSecondButtonReturn};
    });
    layouts().editSectionLayout();
    EXPECT_EQ(alerts, 0);
    ASSERT_TRUE(sheet.showingFormatEditor());
    EXPECT_EQ(editor().options.value(PLMCompileFormatName).toString(), QStringLiteral("Manuscript Copy"));
    // The copy needs an identifier of its own, because settings and cached previews are kept by
    // format identifier.
    const QString copyIdentifier = editor().options.value(PLMCompileFormatIdentifier).toString();
    EXPECT_FALSE(copyIdentifier.isEmpty());
    EXPECT_NE(copyIdentifier, QStringLiteral("B-MANUSCRIPT"));
    // The layout keeps its identifier in this copy, so the one chosen in the popover can be used
    // as it is. For the Default format further down it is found by position.
    EXPECT_EQ(editor().editedLayoutIdentifier, LayoutA);
    EXPECT_EQ(editor().locationType, 3);
    // There is no file for the copy yet, so the path is empty, and the base identifier records
    // where it came from.
    EXPECT_TRUE(editor().originalPath.isEmpty());
    EXPECT_EQ(editor().baseFormatIdentifier, QStringLiteral("B-MANUSCRIPT"));
    EXPECT_EQ(sheet.duplicatedFormatIdentifier(), QStringLiteral("B-MANUSCRIPT"));
    // Returns to the overview without animation, so the double click below starts from a sheet
    // that is not already showing the editor.
    sheet.setShowsFormatEditor_animate(false, false);

    // A double click asks first; Cancel leaves everything as it was.
    layouts().sectionLayoutsView_didDoubleClickSection(view, 1);
    // A double click gives no warning beforehand as the popover does, so this way has to ask.
    EXPECT_EQ(alerts, 1);
    EXPECT_FALSE(sheet.showingFormatEditor());

    // The built-in Default format becomes "New Format" from the default options, editing the layout at the
    // same place among the copy's layouts.
    selectFormat(PLMCompileDefaultFormatIdentifier);
    const QVariantList defaults = sheet.formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList();
    // Needs two layouts, so that the one edited is not simply the first and a wrong position would
    // be noticed.
    ASSERT_GE(defaults.size(), 2);
    const QString second = defaults.at(1).toMap().value(PLMSectionLayoutIdentifier).toString();
    // Assigns the second layout to Chapter, which puts it in the first box. Box index 0 and layout
    // index 1 then differ, and mixing them up would fail the last check.
    sheet.setSectionLayoutsMap(mapOf({{ChapterType, second}}));
    sheet.updateUsedSectionLayoutPreviews();
    ASSERT_EQ(boxes().first().identifier, second);
    // Accepts this time. The count goes on from the cancelled alert, so it reaches 2.
    platform::Alert::setPresenter([&alerts](const platform::Alert& alert) {
        ++alerts;
        EXPECT_EQ(alert.buttonTitles().first(), QStringLiteral("Duplicate & Edit"));
        return platform::Alert::Response {platform::AlertFirstButtonReturn};
    });
    layouts().sectionLayoutsView_didDoubleClickSection(view, 0);
    EXPECT_EQ(alerts, 2);
    ASSERT_TRUE(sheet.showingFormatEditor());
    EXPECT_EQ(editor().options.value(PLMCompileFormatName).toString(), QStringLiteral("New Format"));
    EXPECT_NE(editor().options.value(PLMCompileFormatIdentifier).toString(), PLMCompileDefaultFormatIdentifier);
    const QVariantList copied = editor().options.value(PLMCompileFormatSectionLayouts).toList();
    ASSERT_GE(copied.size(), 2);
    // Compares by position in the copied list and not with the identifier used before, since the
    // copy's layouts are where the editor looks for the layout.
    EXPECT_EQ(editor().editedLayoutIdentifier, copied.at(1).toMap().value(PLMSectionLayoutIdentifier).toString());
}

TEST_F(CompileSheetSectionLayouts, TheFontOverrideRebuildsOnlyTheCurrentFormatsPreviews)
{
    PLMCompileDraftSheetController& sheet = window();
    // Selecting both formats in turn fills the cache for each, so the test can see which of the
    // two gets rebuilt.
    selectFormat(QStringLiteral("B-MANUSCRIPT"));
    selectFormat(ProjectFormat);
    // Reads the As-Is preview straight from the cache for file type 2, whether or not a box shows
    // it. A missing entry comes out as an empty string.
    auto asIsText = [this](const QString& format) {
        return layouts()
            .previewCache()
            .cachedPreviewsForFormat_fileType(format, 2)
            .value(QStringLiteral("AS-IS"))
            .toMap()
            .value(QStringLiteral("previewText"))
            .value<platform::AttributedString>()
            .string();
    };
    // Without this, a cache that never held the format would let the comparison below pass with
    // two empty maps.
    ASSERT_FALSE(asIsText(QStringLiteral("B-MANUSCRIPT")).isEmpty());
    const QVariantMap manuscriptBefore
        = layouts().previewCache().cachedPreviewsForFormat_fileType(QStringLiteral("B-MANUSCRIPT"), 2);

    QComboBox& popUp = *layouts().fontOverridePopUp();
    ASSERT_GT(popUp.count(), 2);
    // Setting the index in code does not send QComboBox's activated signal, so the change method
    // is called directly.
    popUp.setCurrentIndex(2);
    layouts().changeOverrideFontFace();
    // The record is kept and read again after two changes of format, when the override is switched
    // off.
    const PLMOptionsRecordPointer settings = sheet.currentFormatSettings();
    EXPECT_EQ(settings->value(PLMFormatSettingsShouldOverrideFontFace).toLongLong(), 1);
    EXPECT_FALSE(settings->value(PLMFormatSettingsFontOverrideFaceName).toString().isEmpty());
    EXPECT_TRUE(asIsText(ProjectFormat).contains(QStringLiteral("All text will use the font face")));
    // Compares the whole cached map, so a rebuild that gave any other content would show.
    EXPECT_EQ(
        layouts().previewCache().cachedPreviewsForFormat_fileType(QStringLiteral("B-MANUSCRIPT"), 2), manuscriptBefore);

    // The pop-up shows each format's own choice.
    selectFormat(QStringLiteral("B-MANUSCRIPT"));
    // The override belongs to a format's settings. This one has none, so the shared pop-up has to
    // go back to its first entry.
    EXPECT_EQ(popUp.currentIndex(), 0);
    selectFormat(ProjectFormat);
    EXPECT_EQ(popUp.currentIndex(), 2);

    popUp.setCurrentIndex(0);
    layouts().changeOverrideFontFace();
    // Switching off stores 0 for the flag but removes the face name, so no unused name stays in
    // the settings.
    EXPECT_EQ(settings->value(PLMFormatSettingsShouldOverrideFontFace).toLongLong(), 0);
    EXPECT_FALSE(settings->contains(PLMFormatSettingsFontOverrideFaceName));
    EXPECT_FALSE(asIsText(ProjectFormat).contains(QStringLiteral("All text will use the font face")));

    // Plain text and e-books have no override.
    sheet.chooseFileType(7);
    // isHidden asks whether this widget itself was hidden, so the answer does not depend on its
    // parents being visible.
    EXPECT_TRUE(layouts().fontOverrideHolder()->isHidden());
    sheet.chooseFileType(2);
    EXPECT_FALSE(layouts().fontOverrideHolder()->isHidden());
}

TEST_F(CompileSheetSectionLayouts, SynchronisingOrReloadingFormatsMakesEveryPreviewAgain)
{
    PLMCompileDraftSheetController& sheet = window();
    struct Case {
        const char* what;
        // A pointer to a member function, which lets one loop run all three ways of refreshing
        // through the same steps.
        void (PLMCompileDraftSheetController::*run)();
        // Whether it reads the formats from disk again (a changed list was read by whoever says so).
        bool readsFormats;
    };
    const Case cases[] = {
        {"synchronising", &PLMCompileDraftSheetController::synchronizeWithDraft, true},
        {"reloading the formats", &PLMCompileDraftSheetController::reloadFormatsList, true},
        {"a changed format list", &PLMCompileDraftSheetController::availableCompileFormatsDidChange, false},
    };
    // Goes into the layout's name, so each round expects a new one and a preview kept from the
    // round before cannot match.
    int round = 0;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        selectFormat(QStringLiteral("B-MANUSCRIPT"));
        selectFormat(ProjectFormat);
        sheet.chooseFileType(4);
        sheet.chooseFileType(2);
        // Confirms the starting point: previews for two types of this format are cached, and there
        // is something to throw away.
        ASSERT_EQ(layouts().previewCache().fileTypesWithPreviewsForFormat(ProjectFormat), (QList<quint64> {2, 4}));
        // The format changes on disk: its previews name the layout as it is now.
        QVariantList renamed = layoutsAB();
        QVariantMap first = renamed.first().toMap();
        first.insert(PLMSectionLayoutName, QStringLiteral("Renamed %1").arg(++round));
        renamed.first() = first;
        writeFormat(projectFormats() + QStringLiteral("/Novel.plmformat"), ProjectFormat, QStringLiteral("Novel"),
            compilesheettest::types({1, 2, 4, 9}), renamed);
        (sheet.*entry.run)();
        // Builds previews for the current format and type alone, so whatever else is in the cache
        // afterwards would have survived the refresh.
        sheet.updateUsedSectionLayoutPreviews();
        EXPECT_TRUE(
            layouts().previewCache().cachedPreviewsForFormat_fileType(QStringLiteral("B-MANUSCRIPT"), 2).isEmpty());
        const QList<quint64> kept = layouts().previewCache().fileTypesWithPreviewsForFormat(ProjectFormat);
        // File type 4 was filled above and is not shown now, so it has to be gone. Type 2 may be
        // back already, from the update.
        EXPECT_FALSE(kept.contains(4));
        // The new name can be expected only where the file was read again. In the third case just
        // the emptied cache is checked.
        if (entry.readsFormats)
            EXPECT_EQ(layouts()
                          .previewCache()
                          .cachedPreviewsForFormat_fileType(ProjectFormat, 2)
                          .value(LayoutA)
                          .toMap()
                          .value(PLMSectionLayoutName)
                          .toString(),
                QStringLiteral("Renamed %1").arg(round));
    }
}

TEST_F(CompileSheetSectionLayouts, PageKindsAndTheirPageNumbers)
{
    // Called for its effect of opening the sheet; the result is not needed, as the preview list is
    // made by a static function.
    window();
    PLMCompileDraftHelper& engine = document->compileDraftHelper();
    struct Case {
        const char* what;
        quint64 type;
        QVariantMap options;
        QStringList descriptions;
        QStringList pages;
        // Index of the page marked as verso, or -1 when there is none.
        qsizetype verso;
    };
    // The first page differs and is counted, and the regular pages differ by side. With the number
    // tag in each header this gives First 1, Recto 2 and Verso 3.
    const QVariantMap everything {{PLMCompileFormatDifferentFirstPageHeaderAndFooter, true},
        {PLMCompileFormatCountFirstPages, true}, {PLMCompileFormatFirstPageForRegularHeaderAndFooter, 1},
        {PLMCompileFormatDifferentAlternatePageHeaderAndFooter, true}};
    // Starts from the map above and turns several settings round. The front page is not counted,
    // so numbering starts again at 1 on the new page and goes on with 2 for the main body and 3
    // for the back matter. Without alternate pages no page is verso.
    QVariantMap frontMatter = everything;
    frontMatter.insert(PLMCompileFormatFirstPageForRegularHeaderAndFooter, 0);
    frontMatter.insert(PLMCompileFormatCountFirstPages, false);
    frontMatter.insert(PLMCompileFormatDifferentAlternatePageHeaderAndFooter, false);
    frontMatter.insert(PLMCompileFormatDifferentNewPageHeaderAndFooter, true);
    frontMatter.insert(PLMCompileFormatDifferentBackMatterHeaderAndFooter, true);
    // The second case passes the same options as the first with another file type and still gets a
    // single page, so the type overrides the options.
    const Case cases[] = {
        {"first counted, recto and verso", 1, everything, {"First Pages", "Recto Pages", "Verso Pages"},
            {"1", "2", "3"}, 2},
        {"Final Draft: the main body only", 9, everything, {"Main Body"}, {"1"}, -1},
        {"no special pages", 1, {}, {"Main Body"}, {"1"}, -1},
        {"front matter, new pages, back matter", 2, frontMatter,
            {"Front Matter", "New Pages", "Main Body", "Back Matter"}, {"1", "1", "2", "3"}, -1},
    };
    for (const Case& entry : cases) {
        QVariantMap options = entry.options;
        // Puts the page number tag in the left header of all five kinds of page, so the header
        // text shows the number each page was given. The empty kind forms the plain key,
        // PLMCompileFormatLeftHeaderString, for regular pages.
        for (const char* kind : {"FirstPage", "NewPage", "", "Alternate", "BackMatter"})
            options.insert(
                QStringLiteral("PLMCompileFormat%1LeftHeaderString").arg(QLatin1String(kind)), QStringLiteral("<$p>"));
        const QVariantList list
            = PLMCompilePageLayoutPreview::pageLayoutPreviewListForFormatCompileOptions_fileType_compileDraftHelper(
                options, entry.type, engine);
        QStringList descriptions, pages;
        qsizetype verso = -1;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QVariantMap page = list.at(i).toMap();
            descriptions << page.value(QStringLiteral("description")).toString();
            pages << page.value(QStringLiteral("leftHeader")).value<platform::AttributedString>().string();
            // No footer was set, and the page then has no such key at all rather than an empty
            // text.
            EXPECT_FALSE(page.contains(QStringLiteral("rightFooter"))) << entry.what;
            if (page.value(QStringLiteral("isVerso")).toBool())
                verso = i;
        }
        EXPECT_EQ(descriptions, entry.descriptions) << entry.what;
        EXPECT_EQ(pages, entry.pages) << entry.what;
        EXPECT_EQ(verso, entry.verso) << entry.what;
    }
}

TEST_F(CompileSheetSectionLayouts, ThePagePreviewFollowsTheTypeAndThePrintersMarks)
{
    PLMCompileDraftSheetController& sheet = window();
    sheet.chooseFileType(1);
    PLMCompilePageLayoutPreview& preview = sheet.pageLayoutPreview();
    JXPrintInfoPreviewView& view = *preview.previewView();
    EXPECT_TRUE(preview.supportsPageLayout());
    EXPECT_FALSE(view.hasPrinterMarks());
    // Taken before the marks are switched on, to have the plain size to compare with.
    const QSizeF paper = view.printInfo().paperSize();
    EXPECT_EQ(view.pageCount(), quint64(preview.pageLayoutPreviews().size()));
    EXPECT_GE(view.pageCount(), 1u);

    // The printer's marks box of the options tab edits the project options.
    sheet.projectCompileOptions()->setValue(PLMCompileProjectAddPrintMarks, true);
    // Changing the option is enough; nobody asks the preview to refresh. Each side gains 36, so
    // the paper grows by 36 + 36 = 72 in width and in height.
    EXPECT_EQ(view.trimInsets(), QMarginsF(36, 36, 36, 36));
    EXPECT_EQ(view.printInfo().paperSize(), paper + QSizeF(72, 72));
    EXPECT_EQ(view.currentPage(), 1u);

    // The popover shows the view.
    preview.showPageLayoutPreviewPopover(preview.button());
    ASSERT_TRUE(preview.popover() && preview.popover()->isShown());
    // The same view is placed in the popover, so its contents are those checked above and not a
    // second copy.
    EXPECT_TRUE(preview.popover()->contentView()->isAncestorOf(&view));
    // Closed first, since the next step changes to a type without a page layout.
    preview.popover()->close();

    sheet.chooseFileType(7);
    EXPECT_FALSE(preview.supportsPageLayout());
}
