// The format editor's section layouts pane on the fixture novel: adding, deleting, including columns, the
// names of used layouts, and the formatting sample with its editable parts, element formatting and undo.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "app/compileformateditor/PLMCompileFormatTextView.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compileviews/PLMCompileSectionLayoutPreview.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/TextStorage.h"

#include "platform/appkit/Popover.h"
#include <QAbstractItemModel>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;
using compiletest::ChapterType;
using compiletest::SceneType;
using platform::Range;

namespace {

// Tests the section layouts pane on a format with three layouts, L-A, L-B and L-C, of which the
// chapters use L-A. Tests act through the pane's methods, its table model or its widgets, mostly
// on the selected row, and read the result back from sectionLayouts(), a list with one map for
// each layout. Formatting tests work on the sample text, where rangeOf() finds a part by its
// element type attribute. The helpers editor() and pane() are called repeatedly within a test,
// which relies on reaching the same editor with its edits kept.
const QString LayoutsFormat = QStringLiteral("P-NOVEL");

// Each entry pairs a section type with the identifier of the layout it uses.
QVariantList mapOf(std::initializer_list<std::pair<QString, QString>> entries)
{
    return compilesheettest::sectionLayoutsMap(entries);
}

// Makes a layout with its notes included and the identifier in lower case as class name, so L-B
// gets "l-b". The fixture leaves overrides false, so its layouts start without formatting of their
// own for main text and notes.
QVariantMap layout(const QString& identifier, bool overrides = false)
{
    QVariantMap made = compiletest::sectionLayout(identifier, true, true, 1, 1);
    made.insert(PLMIncludeNotes, true);
    made.insert(PLMSectionLayoutOverridesTextAndNotesFormatting, overrides);
    made.insert(PLMSectionLayoutCSSClassName, identifier.toLower());
    return made;
}

} // namespace

// The format is written for types 2, 11 and 12 and opened as type 2; a test that needs another
// type has to make it available first.
class CompileFormatSectionLayouts : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        writeFormat(projectFormats() + QStringLiteral("/Novel.plmformat"), LayoutsFormat, QStringLiteral("Novel"),
            types({2, 11, 12}),
            {layout(QStringLiteral("L-A")), layout(QStringLiteral("L-B")), layout(QStringLiteral("L-C"))});
        // Chapters are mapped to L-A and scenes to AS-IS, which is none of the format's three
        // layouts. That leaves L-B and L-C unused, which the test of bold names depends on.
        writeSettings(2, {{2, LayoutsFormat}},
            {{LayoutsFormat,
                QVariantMap {{PLMFormatSettingsSectionLayoutsMap,
                    mapOf({{ChapterType, QStringLiteral("L-A")}, {SceneType, QStringLiteral("AS-IS")}})}}}});
    }
    void TearDown() override
    {
        // The beep handler outlives a test, and one test installs a lambda that refers to its own
        // local counter. Clearing it here works even when a failed assertion ended the test early,
        // so no later beep reaches a variable that is gone.
        platform::setBeepHandler(nullptr);
        CompileSheetTest::TearDown();
    }

    PLMCompileFormatEditorController& editor()
    {
        return compilesheettest::formatEditorOn(openSheet(), LayoutsFormat, 2);
    }
    PLMCompileFormatSectionLayoutsPane& pane() { return editor().sectionLayoutsPane(); }
    QStringList identifiers() { return column(PLMSectionLayoutIdentifier); }
    // Gives one key's value for each layout, in row order. Flags come out as the words "true" and
    // "false", and a key a layout lacks as an empty string.
    QStringList column(const QString& key)
    {
        QStringList list;
        for (const QVariant& each : pane().sectionLayouts())
            list << each.toMap().value(key).toString();
        return list;
    }
    // Where the sample holds an element.
    Range rangeOf(const QString& element)
    {
        const platform::TextStorage& storage = *pane().sampleTextView()->textStorage();
        Range found = Range::notFound();
        // Walks the runs of the element type attribute over the whole sample; the first run with
        // the wanted element is kept and stop ends the walk. If none matches, the result stays
        // notFound, so check isNotFound() before using its location.
        storage.enumerateAttribute(PLMCompileElementTypeAttributeName, Range(0, storage.length()), {},
            [&](const QVariant& value, Range range, bool& stop) {
                if (value.toString() == element) {
                    found = range;
                    stop = true;
                }
            });
        return found;
    }
};

// With a row selected, the new layout is a copy placed right below it: row 0 selected gives row 1.
// With nothing selected, a blank layout goes to the end, here row 4 of five. Both get a new
// identifier, the name "New Layout", no class name and the default separators.
TEST_F(CompileFormatSectionLayouts, NewLayoutsCopyTheSelectedOneOrStartBlank)
{
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    ASSERT_TRUE(layouts.tableView());
    EXPECT_EQ(layouts.selectedRow(), 0);
    // Kept from before the insertion, to compare the copy with.
    const QVariantMap original = layouts.sectionLayouts().at(0).toMap();
    layouts.insertNewSectionLayout();
    ASSERT_EQ(layouts.sectionLayouts().size(), 4);
    EXPECT_EQ(layouts.selectedRow(), 1);
    QVariantMap copy = layouts.sectionLayouts().at(1).toMap();
    EXPECT_NE(copy.value(PLMSectionLayoutIdentifier).toString(), QStringLiteral("L-A"));
    EXPECT_FALSE(copy.value(PLMSectionLayoutIdentifier).toString().isEmpty());
    EXPECT_EQ(copy.value(PLMSectionLayoutName).toString(), QStringLiteral("New Layout"));
    EXPECT_EQ(copy.value(PLMSectionLayoutCSSClassName).toString(), QString());
    EXPECT_TRUE(copy.value(PLMSeparatorUseDefaultSettings).toBool());
    // These four keys are set by the insertion itself and were checked above. Removing them from
    // both maps lets the rest be compared as a whole, so any other key that is lost or changed in
    // copying shows up.
    for (const QString& key : {PLMSectionLayoutIdentifier, PLMSectionLayoutName, PLMSectionLayoutCSSClassName,
             PLMSeparatorUseDefaultSettings}) {
        copy.remove(key);
    }
    QVariantMap rest = original;
    for (const QString& key : {PLMSectionLayoutIdentifier, PLMSectionLayoutName, PLMSectionLayoutCSSClassName,
             PLMSeparatorUseDefaultSettings}) {
        rest.remove(key);
    }
    EXPECT_EQ(copy, rest);

    // An empty selection is what asks for a blank layout instead of a copy.
    layouts.selectRows({});
    layouts.insertNewSectionLayout();
    ASSERT_EQ(layouts.sectionLayouts().size(), 5);
    EXPECT_EQ(layouts.selectedRow(), 4);
    QVariantMap blank = PLMCompileDraftHelper::blankSectionLayout();
    const QVariantMap made = layouts.sectionLayouts().at(4).toMap();
    // The identifier is made anew for each layout and cannot be foretold, so the expected map
    // borrows it from the result.
    blank.insert(PLMSectionLayoutIdentifier, made.value(PLMSectionLayoutIdentifier));
    blank.insert(PLMSectionLayoutName, QStringLiteral("New Layout"));
    blank.insert(PLMSectionLayoutCSSClassName, QString());
    blank.insert(PLMSeparatorUseDefaultSettings, true);
    EXPECT_EQ(made, blank);

    // An empty name is refused; dragging rows reorders them.
    EXPECT_FALSE(layouts.tableView()->model()->setData(layouts.tableView()->model()->index(0, 0), QString()));
    // Renaming changes the name and not the identifier, so this row is still L-A when it is
    // dragged below.
    EXPECT_TRUE(
        layouts.tableView()->model()->setData(layouts.tableView()->model()->index(0, 0), QStringLiteral("Chapter")));
    EXPECT_EQ(column(PLMSectionLayoutName).first(), QStringLiteral("Chapter"));
    QAbstractItemModel* model = layouts.tableView()->model();
    // mimeData() hands its object to the caller, so the test has to delete it.
    std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(0, 0), model->index(2, 0)}));
    // The rows are now L-A, its copy, L-B, L-C and the blank layout. Rows 0 and 2 are dragged to
    // position 5, past the last row, which gives copy, L-C, blank, L-A, L-B. The moved layouts
    // keep their order and end in rows 3 and 4, where the selection follows them.
    model->dropMimeData(dragged.get(), Qt::MoveAction, 5, 0, {});
    EXPECT_EQ(identifiers().mid(3), QStringList({QStringLiteral("L-A"), QStringLiteral("L-B")}));
    EXPECT_EQ(layouts.selectedRows(), QList<int>({3, 4}));
}

// The third argument of updateSectionLayoutOptions() is the clicked box's new state, and each
// target row is set to that state rather than toggled. Which rows are targets depends on the
// Option key and on whether the clicked row is one of several selected.
TEST_F(CompileFormatSectionLayouts, OptionClickOnAnIncludeBoxSetsTheColumnInTheTargetRows)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    const auto notes = [this] { return column(PLMIncludeNotes); };
    const QStringList allOn {QStringLiteral("true"), QStringLiteral("true"), QStringLiteral("true")};
    ASSERT_EQ(notes(), allOn);
    // Without Option only the clicked row.
    layouts.updateSectionLayoutOptions(1, PLMCompileFormatSectionLayoutsPane::NotesColumn, false);
    EXPECT_EQ(notes(), QStringList({QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("true")}));
    // The editor's source of modifier keys is replaced, so Option counts as held for the rest of
    // the test without a real key press.
    shown.modifierFlags = [] { return platform::ModifierFlag::Option; };
    // The selection is exactly the clicked row: every row.
    layouts.selectRows({1});
    layouts.updateSectionLayoutOptions(1, PLMCompileFormatSectionLayoutsPane::NotesColumn, false);
    EXPECT_EQ(notes(), QStringList({QStringLiteral("false"), QStringLiteral("false"), QStringLiteral("false")}));
    // Clicked inside a selection of several: those rows only.
    layouts.selectRows({0, 2});
    // Row 1 is not in the selection and keeps the "false" of the step before, while rows 0 and 2
    // go back to "true".
    layouts.updateSectionLayoutOptions(2, PLMCompileFormatSectionLayoutsPane::NotesColumn, true);
    EXPECT_EQ(notes(), QStringList({QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("true")}));
    // Clicked outside the selection: every row.
    layouts.selectRows({0, 2});
    layouts.updateSectionLayoutOptions(1, PLMCompileFormatSectionLayoutsPane::TitlesColumn, false);
    EXPECT_EQ(column(PLMIncludeTitles),
        QStringList({QStringLiteral("false"), QStringLiteral("false"), QStringLiteral("false")}));
}

// The bold font marks used layouts, and it is of use only while some layouts are used and others
// are not. L-A is used by the chapters, so row 0 is bold and row 1 thin, both at 12 points.
TEST_F(CompileFormatSectionLayouts, UsedLayoutsAreBoldWhileOnlySomeAreUsed)
{
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    // Chapters use L-A; the scenes' As-Is adds nothing.
    ASSERT_TRUE(layouts.usedSectionLayoutIdentifiers());
    EXPECT_EQ(*layouts.usedSectionLayoutIdentifiers(), QStringList({QStringLiteral("L-A")}));
    EXPECT_EQ(layouts.nameFontForRow(0).weight(), QFont::Bold);
    EXPECT_EQ(layouts.nameFontForRow(1).weight(), QFont::Thin);
    EXPECT_EQ(layouts.nameFontForRow(0).pointSizeF(), 12);
    // The table draws its names with the model's font role, so that has to agree with
    // nameFontForRow().
    EXPECT_EQ(layouts.tableView()
                  ->model()
                  ->data(layouts.tableView()->model()->index(0, 0), Qt::FontRole)
                  .value<QFont>()
                  .weight(),
        QFont::Bold);
    // The label describes the selected layout: the types assigned to L-A first, then "Unused" once
    // L-B is selected.
    EXPECT_EQ(layouts.assignedTypesLabel()->text().contains(QStringLiteral("Assigned to: ")), true);
    layouts.selectRows({1});
    EXPECT_TRUE(layouts.assignedTypesLabel()->text().contains(QStringLiteral("Unused")));
    // When every layout or none is used, the names look alike.
    const QVariantList layoutsNow = layouts.sectionLayouts();
    // Of three layouts, three used or none used gives false, as does nullopt, which stands for no
    // list at all; one used gives true.
    EXPECT_FALSE(PLMCompileFormatSectionLayoutsPane::someSectionLayoutsHaveAssignments(
        layoutsNow, QStringList({QStringLiteral("L-A"), QStringLiteral("L-B"), QStringLiteral("L-C")})));
    EXPECT_FALSE(PLMCompileFormatSectionLayoutsPane::someSectionLayoutsHaveAssignments(layoutsNow, QStringList()));
    EXPECT_FALSE(PLMCompileFormatSectionLayoutsPane::someSectionLayoutsHaveAssignments(layoutsNow, std::nullopt));
    EXPECT_TRUE(PLMCompileFormatSectionLayoutsPane::someSectionLayoutsHaveAssignments(
        layoutsNow, QStringList({QStringLiteral("L-B")})));
}

// Follows the pane down to an empty list and back. While there are no layouts, the message takes
// the place of the options; the first new layout swaps them again.
TEST_F(CompileFormatSectionLayouts, DeletingTheLastLayoutShowsTheMessage)
{
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    QWidget* holder = layouts.sectionLayoutsOptionsHolder();
    QWidget* message = layouts.noSectionLayoutsMessageView();
    // isVisibleTo() asks whether the widget would show if its parent did, so the check holds even
    // when the window is not on screen.
    EXPECT_TRUE(holder->isVisibleTo(holder->parentWidget()));
    layouts.selectRows({0, 1});
    layouts.deleteSectionLayout();
    EXPECT_EQ(identifiers(), QStringList({QStringLiteral("L-C")}));
    // The selection moves to the layout that is left, so the next deletion has a target.
    EXPECT_EQ(layouts.selectedRow(), 0);
    layouts.deleteSectionLayout();
    EXPECT_TRUE(layouts.sectionLayouts().isEmpty());
    EXPECT_TRUE(message->isVisibleTo(message->parentWidget()));
    EXPECT_FALSE(holder->isVisibleTo(holder->parentWidget()));
    int beeps = 0;
    platform::setBeepHandler([&beeps] { ++beeps; });
    // Nothing is left to delete, so the call beeps once and changes nothing else.
    layouts.deleteSectionLayout();
    EXPECT_EQ(beeps, 1);
    layouts.insertNewSectionLayout();
    EXPECT_TRUE(holder->isVisibleTo(holder->parentWidget()));
    EXPECT_FALSE(message->isVisibleTo(message->parentWidget()));
}

// Main text and notes can be edited when the layout overrides them, except that for type 11 the
// base formatting flag takes that away again. With both flags on, type 11 is therefore not
// editable and type 12 is.
TEST_F(CompileFormatSectionLayouts, MainTextAndNotesAreEditableOnlyWhereTheLayoutOverridesThem)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    struct Case {
        bool overrides;
        bool baseFormatting;
        quint64 type;
        bool editable;
    };
    const Case cases[] = {{false, false, 11, false}, {false, false, 12, false}, {true, false, 11, true},
        {true, false, 12, true}, {true, true, 11, false}, {true, true, 12, true}, {false, true, 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.overrides << c.baseFormatting << " " << c.type);
        shown.setSelectedFileType(c.type);
        layouts.setValueOfSelectedSectionLayout(PLMSectionLayoutOverridesTextAndNotesFormatting, c.overrides);
        layouts.setValueOfSelectedSectionLayout(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting, c.baseFormatting);
        // The flags were set on the stored layout; the reload brings the sample text and the
        // controls in line with them before they are checked.
        layouts.reloadSectionLayoutTextViewAndControls_resetWindowUndo(true, true);
        EXPECT_EQ(layouts.mainTextAndNotesAreEditable(), c.editable);
        // Looked up again for each case, as the reload may have replaced the text that an earlier
        // range belonged to.
        const Range text = rangeOf(QStringLiteral("Text"));
        const Range title = rangeOf(QStringLiteral("Title"));
        ASSERT_FALSE(text.isNotFound());
        ASSERT_FALSE(title.isNotFound());
        EXPECT_EQ(layouts.formattingTextRangeForSectionLayoutIsEditable(text), c.editable);
        // The title can be edited in each of the cases, whatever the two flags say; its first
        // character is enough to ask about.
        EXPECT_TRUE(layouts.formattingTextRangeForSectionLayoutIsEditable(Range(title.location, 1)));
        // The pop-up follows the layout.
        EXPECT_EQ(
            layouts.ebookSectionLayoutNotesAndTextOverrideType(), c.baseFormatting ? 2u : (c.overrides ? 1u : 0u));
    }
    // The pop-up's choices set the two flags.
    shown.setSelectedFileType(11);
    // The last case left the override off and base formatting on, so choice 1 has to change both
    // flags. Choice 0 then turns the override off again.
    layouts.changeEbookSectionLayoutNotesAndTextOverrideType(1);
    EXPECT_TRUE(layouts.selectedSectionLayout()->value(PLMSectionLayoutOverridesTextAndNotesFormatting).toBool());
    EXPECT_FALSE(layouts.selectedSectionLayout()->value(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting).toBool());
    layouts.changeEbookSectionLayoutNotesAndTextOverrideType(0);
    EXPECT_FALSE(layouts.selectedSectionLayout()->value(PLMSectionLayoutOverridesTextAndNotesFormatting).toBool());
}

// The sample shows the parts of a layout as one text, so a font change in it has to be traced back
// to the part it touched and stored under that part's key alone.
TEST_F(CompileFormatSectionLayouts, ATitleFontChangeStoresOnlyTheTitleAttributes)
{
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    const QVariantMap before = *layouts.selectedSectionLayout();
    PLMCompileFormatTextView& sample = *layouts.sampleTextView();
    const Range title = rangeOf(QStringLiteral("Title"));
    ASSERT_FALSE(title.isNotFound());
    // Two characters of the title are enough: the layout keeps one set of attributes for the whole
    // title, and the change ends up there.
    sample.setSelectedRange(Range(title.location, 2));
    // changeFont() takes a function from the old font to the new one, so the parts of the font it
    // does not touch are kept.
    sample.changeFont([](const QFont& font) {
        QFont changed = font;
        changed.setFamily(QStringLiteral("Courier Prime Test"));
        changed.setPointSizeF(31);
        return changed;
    });
    const QVariantMap after = *layouts.selectedSectionLayout();
    // Compares each text element's attributes with those from before the change; the title's are
    // the one exception.
    for (const QString& key : PLMCompileFormatSectionLayoutsPane::sectionLayoutTextElementAttributeKeys()) {
        if (key != PLMTitleAttributes)
            EXPECT_EQ(after.value(key), before.value(key)) << key.toStdString();
    }
    const platform::Attributes stored = after.value(PLMTitleAttributes).value<platform::Attributes>();
    EXPECT_EQ(stored.value(platform::FontAttributeName).value<QFont>().pointSizeF(), 31);
    EXPECT_EQ(stored.value(platform::FontAttributeName).value<QFont>().family(), QStringLiteral("Courier Prime Test"));
    // The element type attribute marks the parts within the sample. It must not be stored with the
    // layout's formatting.
    EXPECT_FALSE(stored.contains(PLMCompileElementTypeAttributeName));
    // The sample's other parts kept their font; the text stayed.
    const Range text = rangeOf(QStringLiteral("Text"));
    EXPECT_NE(
        sample.textStorage()->attribute(platform::FontAttributeName, text.location).value<QFont>().pointSizeF(), 31);
}

// Setting the font changes several keys of the layout, but the user did one thing, so a single
// undo has to bring the whole map back.
TEST_F(CompileFormatSectionLayouts, AWholeLayoutFontChangeUndoesInOneStep)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    layouts.selectRows({1});
    const QVariantMap before = *layouts.selectedSectionLayout();
    QFont font(QStringLiteral("Whole Layout Test"));
    font.setPointSizeF(17);
    layouts.updateSelectedSectionLayoutOptionsWithFont(font);
    const QVariantMap after = *layouts.selectedSectionLayout();
    // Each text element has its own attributes, so the font must have reached every one of these
    // keys.
    for (const QString& key : PLMCompileFormatSectionLayoutsPane::sectionLayoutTextElementAttributeKeys()) {
        EXPECT_EQ(
            after.value(key).value<platform::Attributes>().value(platform::FontAttributeName).value<QFont>(), font)
            << key.toStdString();
    }
    platform::UndoManager& undo = shown.undoManager();
    // Closes the group that is still open, so that the change counts as a finished step and can be
    // undone.
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoCount(), 1);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Change Formatting"));
    undo.undo();
    // Compares the whole map, so any key the undo failed to restore shows up; the undo also keeps
    // row 1 selected.
    EXPECT_EQ(*layouts.selectedSectionLayout(), before);
    EXPECT_EQ(layouts.selectedRow(), 1);
    undo.redo();
    EXPECT_EQ(layouts.selectedSectionLayout()->value(PLMTitleAttributes), after.value(PLMTitleAttributes));
    // Pasted settings keep the name, identifier and class name.
    QVariantMap pasted = before;
    pasted.insert(PLMSectionLayoutName, QStringLiteral("Pasted"));
    pasted.insert(PLMSectionLayoutIdentifier, QStringLiteral("L-PASTED"));
    pasted.insert(PLMIncludeSynopses, true);
    // Of the pasted map, the synopses flag is taken over, while the identifier stays L-B and the
    // class name "l-b". Section types refer to a layout by its identifier, so a pasted one would
    // break their assignments.
    layouts.setSelectedSectionLayoutOptions(pasted);
    EXPECT_EQ(layouts.selectedSectionLayout()->value(PLMSectionLayoutIdentifier).toString(), QStringLiteral("L-B"));
    EXPECT_EQ(layouts.selectedSectionLayout()->value(PLMSectionLayoutCSSClassName).toString(), QStringLiteral("l-b"));
    EXPECT_TRUE(layouts.selectedSectionLayout()->value(PLMIncludeSynopses).toBool());
}

// The pane adds to a styles menu it is handed. Both types get a separator and "Edit Styles..." at
// the end; type 11 also gets an entry that resets the paragraph formatting.
TEST_F(CompileFormatSectionLayouts, TheSampleStylesMenuLeadsToTheStylesPane)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    const auto titles = [](const platform::Menu& menu) {
        QStringList list;
        for (const platform::MenuItem* item : menu.items())
            list << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return list;
    };
    for (quint64 type : {2, 11}) {
        SCOPED_TRACE(type);
        shown.setSelectedFileType(type);
        platform::Menu menu;
        // Body carries the tag 101 and Heading has none; for type 11 the reset entry is expected
        // right after Body, not at the end of the menu.
        menu.addItem(QStringLiteral("Body"))->setTag(101);
        menu.addItem(QStringLiteral("Heading"));
        layouts.textFormatBarController_willShowStylesMenu_forStylesManager(
            *layouts.formatBarController(), menu, nullptr);
        const QStringList expected = type == 11
            ? QStringList {QStringLiteral("Body"), QStringLiteral("Reset to Default Paragraph Formatting"),
                QStringLiteral("Heading"), QStringLiteral("-"), QStringLiteral("Edit Styles...")}
            : QStringList {QStringLiteral("Body"), QStringLiteral("Heading"), QStringLiteral("-"),
                QStringLiteral("Edit Styles...")};
        EXPECT_EQ(titles(menu), expected);
        // "Edit Styles..." is the last entry, and triggering it moves the editor to the styles
        // pane.
        menu.items().last()->trigger();
        EXPECT_EQ(shown.selectedPaneIdentifier(), QStringLiteral("STYLES"));
        // Goes back to the layouts pane, so that the second round starts where the first did.
        shown.selectPane(QStringLiteral("SECTIONLAYOUTS"));
    }
}

TEST_F(CompileFormatSectionLayouts, TheOptionsPopoverIsShorterWithoutTheMultiMarkdownHeadings)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    shown.view()->window()->show();
    // The format was written without type 30, so that type is made available before the loop
    // selects it.
    shown.changeAvailableFileTypes(30, true);
    QList<int> heights;
    for (quint64 type : {30, 2}) {
        shown.setSelectedFileType(type);
        layouts.showSectionLayoutOptionsPopover();
        ASSERT_TRUE(layouts.sectionLayoutOptionsPopover()->isShown());
        // Measured while the popover is shown for this type; the list ends up with type 30 first
        // and type 2 second.
        heights << layouts.sectionLayoutOptionsPopover()->contentView()->height();
        // Escape closes it, and leaves the editor open.
        shown.cancelOperation();
        EXPECT_FALSE(layouts.sectionLayoutOptionsPopover()->isShown());
        EXPECT_TRUE(openSheet().showingFormatEditor());
    }
    // Type 30 has to make the popover exactly 22 taller than type 2 does.
    EXPECT_EQ(heights.at(0) - heights.at(1), 22);
}

// The list of panes depends on the layouts' contents: title links are offered once a layout has a
// title prefix and go away when the last prefix is cleared.
TEST_F(CompileFormatSectionLayouts, ATitlePrefixTypedInTheTitleOptionsListsTheTitleLinksPane)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    // A lambda, so that each call reads the editor's present list of panes and not one from before
    // the edit.
    const auto listed = [&] {
        return std::any_of(
            shown.viewList().begin(), shown.viewList().end(), [](const PLMCompileFormatOutputTypes::Pane& entry) {
                return entry.identifier == QLatin1String("TITLELINKS");
            });
    };
    EXPECT_FALSE(listed());
    layouts.selectRows({2});
    auto* prefix = layouts.sectionLayoutsOptionsHolder()->findChild<QLineEdit*>(QStringLiteral("titlePrefixField"));
    ASSERT_TRUE(prefix);
    prefix->setText(QStringLiteral("Chapter <$n>: "));
    // setText() does not emit editingFinished, the signal that typing and leaving the field would
    // give, so it is emitted by hand.
    prefix->editingFinished();
    EXPECT_EQ(layouts.sectionLayouts().at(2).toMap().value(PLMTitlePrefixString).toString(),
        QStringLiteral("Chapter <$n>: "));
    EXPECT_TRUE(listed());
    // Another layout shows its own value.
    layouts.selectRows({0});
    // The one field serves whichever layout is selected. Row 0 has no prefix, so the text typed
    // for row 2 must not stay in it.
    EXPECT_TRUE(prefix->text().isEmpty());
    layouts.selectRows({2});
    prefix->setText(QString());
    // Row 2 held the only prefix, so clearing it takes the pane off the list.
    prefix->editingFinished();
    EXPECT_FALSE(listed());
}

// Text typed in the prefix view is stored at once in the selected layout as an attributed string,
// so both the words and their formatting have to survive a change of row.
TEST_F(CompileFormatSectionLayouts, PrefixTextTypedGoesIntoTheSelectedLayout)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    JXBaseTextView* prefix = layouts.sectionLayoutPrefixTextView();
    ASSERT_TRUE(prefix);
    layouts.selectRows({1});
    prefix->setSelectedRange(Range(0, 0));
    prefix->insertText(QStringLiteral("Part <$n>"));
    // Reads the prefix from the stored layouts and not from the view, which shows the selected row
    // alone.
    const auto stored = [&](int row) {
        return layouts.sectionLayouts()
            .at(row)
            .toMap()
            .value(PLMSectionLayoutPrefixText)
            .value<platform::AttributedString>()
            .string();
    };
    EXPECT_EQ(stored(1), QStringLiteral("Part <$n>"));
    // The prefix view has an undo manager of its own, so undoing typing there is kept apart from
    // changes to the format.
    EXPECT_EQ(prefix->undoManager(), &shown.textUndoManager(PLMCompileFormatEditorController::LayoutPrefixUndo));
    // The prefix and suffix have format bars of their own that act on their own text.
    ASSERT_TRUE(layouts.sectionTextFormatBarController(true) && layouts.sectionTextFormatBarController(false));
    // True asks for the prefix's format bar and false for the suffix's; mixing them up would
    // format the wrong text.
    EXPECT_EQ(layouts.textViewForTextFormatBarController(*layouts.sectionTextFormatBarController(true)), prefix);
    EXPECT_EQ(layouts.textViewForTextFormatBarController(*layouts.sectionTextFormatBarController(false)),
        layouts.sectionLayoutSuffixTextView());
    // The tab is brought forward and the view given the focus before Bold is clicked, as it would
    // be for a user working in the prefix.
    layouts.setSelectedSectionLayoutTab(3);
    prefix->window()->activateWindow();
    prefix->setFocus();
    QTest::qWait(20);
    // Selects "Part", the first four characters, so the character at 0 has to come out bold.
    prefix->setSelectedRange(Range(0, 4));
    ASSERT_TRUE(layouts.sectionTextFormatBarController(true)->boldButton());
    layouts.sectionTextFormatBarController(true)->boldButton()->click();
    const platform::AttributedString bolded
        = layouts.sectionLayouts().at(1).toMap().value(PLMSectionLayoutPrefixText).value<platform::AttributedString>();
    EXPECT_TRUE(bolded.attribute(platform::FontAttributeName, 0).value<QFont>().bold());
    layouts.selectRows({0});
    EXPECT_TRUE(prefix->string().isEmpty());
    EXPECT_TRUE(stored(0).isEmpty());
    layouts.selectRows({1});
    EXPECT_EQ(prefix->string(), QStringLiteral("Part <$n>"));
}

// A name still in its cell editor has not reached the model yet. Saving has to commit it first, or
// the file would keep the old name.
TEST_F(CompileFormatSectionLayouts, ANameBeingTypedIsSavedWithTheFormat)
{
    PLMCompileFormatEditorController& shown = editor();
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    QWidget* window = shown.view()->window();
    window->show();
    window->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the test waits for that before
    // it opens the cell editor.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTableView* table = layouts.tableView();
    table->setFocus();
    table->edit(table->model()->index(1, 0));
    // While a cell is edited, its line edit is a child of the table and can be found there.
    auto* field = table->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    field->setFocus();
    // The text is left as typed, with no Return and no change of focus, so nothing but the save
    // can commit it.
    field->setText(QStringLiteral("Renamed While Typing"));
    ASSERT_TRUE(shown.saveCompileFormat());
    // Read back from the file and not from the pane, since the file is what counts here. If it
    // cannot be read, value_or() gives an empty map, and the size check below fails instead of the
    // list being indexed.
    const QVariantList saved = PLMCompileFormatDataManager::compileFormatOptionsFromURL(
        QUrl::fromLocalFile(projectFormats() + QStringLiteral("/Novel.plmformat")))
                                   .value_or(QVariantMap())
                                   .value(PLMCompileFormatSectionLayouts)
                                   .toList();
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved.at(1).toMap().value(PLMSectionLayoutName).toString(), QStringLiteral("Renamed While Typing"));
}

// The new pages tab sets the page side the section and the section after it start on, and the blank pages
// before it, in the selected layout only.
TEST_F(CompileFormatSectionLayouts, TheNewPagesTabSetsThePageSidesOfTheSelectedLayout)
{
    // Opens the editor; the result is not needed, as this test works through the pane alone.
    editor();
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    QWidget* holder = layouts.sectionLayoutsOptionsHolder();
    // The controls are found by object name and give null when a name does not match, so they are
    // checked together before use.
    auto* uses = holder->findChild<QCheckBox*>(QStringLiteral("sectionRectoVersoButton"));
    auto* side = holder->findChild<QComboBox*>(QStringLiteral("sectionRectoVersoPopUp"));
    auto* nextUses = holder->findChild<QCheckBox*>(QStringLiteral("nextSectionRectoVersoButton"));
    auto* nextSide = holder->findChild<QComboBox*>(QStringLiteral("nextSectionRectoVersoPopUp"));
    auto* padding = holder->findChild<QSpinBox*>(QStringLiteral("newPagesPagePaddingField"));
    ASSERT_TRUE(uses && side && nextUses && nextSide && padding);
    layouts.selectRows({1});
    layouts.setSelectedSectionLayoutTab(2);
    EXPECT_FALSE(uses->isChecked());
    // click() toggles the box and emits its signals as a mouse click would, which setChecked()
    // alone does not do in full.
    uses->click();
    // The entry is chosen by the value it stores, not by its label or position. The section gets 1
    // and the one after it 0, so swapping the two settings would be noticed.
    side->setCurrentIndex(side->findData(qint64(1)));
    nextUses->click();
    nextSide->setCurrentIndex(nextSide->findData(qint64(0)));
    padding->setValue(2);
    const QVariantMap stored = layouts.sectionLayouts().at(1).toMap();
    EXPECT_TRUE(stored.value(PLMSectionUsesRectoVersoControl).toBool());
    EXPECT_EQ(stored.value(PLMSectionRectoVersoSetting).toLongLong(), 1);
    EXPECT_TRUE(stored.value(PLMNextSectionUsesRectoVersoControl).toBool());
    EXPECT_EQ(stored.value(PLMNextSectionRectoVersoSetting).toLongLong(), 0);
    EXPECT_EQ(stored.value(PLMPagePadding).toLongLong(), 2);
    // The other layouts keep theirs and show them.
    EXPECT_FALSE(layouts.sectionLayouts().at(0).toMap().value(PLMSectionUsesRectoVersoControl).toBool());
    // The controls are shared by the layouts, so changing the row has to load them again:
    // unchecked for row 0, then checked with 1 for row 1.
    layouts.selectRows({0});
    EXPECT_FALSE(uses->isChecked());
    layouts.selectRows({1});
    EXPECT_TRUE(uses->isChecked());
    EXPECT_EQ(side->currentData().toLongLong(), 1);
}

// While the layouts table has the focus, Paste Font and the Font panel set one font for the whole selected
// layout.
TEST_F(CompileFormatSectionLayouts, PasteFontOnTheLayoutsTableSetsTheWholeLayoutsFont)
{
    editor();
    PLMCompileFormatSectionLayoutsPane& layouts = pane();
    layouts.selectRows({2});
    // Menu commands reach the table through the responder attached to it, so the test asks that
    // object whether it takes them and runs the command there.
    platform::Responder* responder = platform::ResponderChain::attachedResponder(layouts.tableView());
    ASSERT_TRUE(responder);
    EXPECT_TRUE(responder->answersCommand(platform::command::changeFont));
    ASSERT_TRUE(responder->answersCommand(platform::command::pasteFont));

    // A font copied from a text.
    QFont font(QStringLiteral("Pasted Layout Font"));
    font.setPointSizeF(19);
    JXBaseTextView* prefix = layouts.sectionLayoutPrefixTextView();
    prefix->setSelectedRange(Range(0, 0));
    // The prefix is empty and has no characters to take a font from, so the font is set as the
    // typing attributes and copied from there.
    prefix->setTypingAttributes({{platform::FontAttributeName, QVariant::fromValue(font)}});
    prefix->copyFont();
    // The copied font is kept by the text view class, not by one view, which is how the table can
    // paste what the prefix view copied.
    ASSERT_EQ(platform::TextView::copiedFont(), font);
    responder->runCommand(platform::command::pasteFont, nullptr);
    const QVariantMap stored = *layouts.selectedSectionLayout();
    for (const QString& key : PLMCompileFormatSectionLayoutsPane::sectionLayoutTextElementAttributeKeys())
        EXPECT_EQ(
            stored.value(key).value<platform::Attributes>().value(platform::FontAttributeName).value<QFont>(), font)
            << key.toStdString();
    // The elements now share one font, so the layout as a whole reports that font.
    EXPECT_EQ(layouts.fontOfSelectedSectionLayout(), font);
}
