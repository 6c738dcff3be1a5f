// The label and status pages of the project settings sheet: entries added, removed and made default, copy
// and paste, and drags between two projects' sheets, each confirmed, saved and read back.
#include "tests/app/metadata/SettingsSheetTestSupport.h"

#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/projectsettings/PLMLabelAndStatusPane.h"
#include "app/projectsettings/PLMSettingsSheetPasteboard.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

namespace labelandstatuspanetest {

// An entry without the key gives an empty name, not a gap, so positions in the result match rows
// of the list.
QStringList namesOf(const QVariantList& entries, const QString& key)
{
    QStringList names;
    for (const QVariant& entry : entries)
        names << entry.toMap().value(key).toString();
    return names;
}

// With duplicate names the first entry wins. No match gives an empty map, whose values are invalid
// and convert to zero or a null colour.
QVariantMap entryNamed(const QVariantList& entries, const QString& key, const QString& name)
{
    for (const QVariant& entry : entries) {
        if (entry.toMap().value(key).toString() == name)
            return entry.toMap();
    }
    return {};
}

// Types the name into the cell's open editor (as after adding), else sets it as the cell's editing would.
void rename(PLMLabelAndStatusPane& pane, int row, const QString& name)
{
    platform::TableView& table = *pane.tableView();
    // The editor is used only if it is open on this very row; text put into an editor left open
    // elsewhere would rename the wrong entry.
    if (auto* field = qobject_cast<QLineEdit*>(table.indexWidget(table.currentIndex()));
        field && table.isEditing() && table.currentIndex().row() == row) {
        field->setText(name);
        pane.commitEditing();
        return;
    }
    pane.setObjectValue(table, name, table.tableColumnWithIdentifier(PLMLabelAndStatusPane::NameColumn), row);
}

// Drops what the source pane's rows would drag onto the target pane's table at the row.
bool drag(PLMLabelAndStatusPane& source, const platform::IndexSet& rows, PLMLabelAndStatusPane& target, int row)
{
    QMimeData data;
    source.writeRowsToPasteboard(rows, data);
    platform::DraggingInfo info;
    info.data = &data;
    // The source table goes along as in a real drag: the same call moves rows when source and
    // target are one table and copies entries when they are two.
    info.source = source.tableView();
    platform::TableView& table = *target.tableView();
    // Validation comes first, as in a real drag, and a refusal there ends it. False can therefore
    // come from either step.
    if (target.validateDrop(table, info, row, platform::TableViewDropOperation::Above) == platform::DragOperation::None)
        return false;
    return target.acceptDrop(table, info, row, platform::TableViewDropOperation::Above);
}

} // namespace labelandstatuspanetest

using namespace labelandstatuspanetest;

class LabelAndStatusPaneTest : public SettingsSheetTest { };

TEST_F(LabelAndStatusPaneTest, AddedLabelsTakeTheDefaultColoursInTurnAndTagsAreNeverHandedOutTwice)
{
    // The number picks the page that is showing: 1 for the labels, 2 for the statuses. Both panes
    // can be reached either way.
    PLMProjectSettingsSheetController& sheet = openSheet(1);
    PLMLabelAndStatusPane& labels = *sheet.labelPane();
    const QVariantList defaults = PLMDefaultLabelList();
    ASSERT_EQ(labels.list().size(), 7);
    // Later tags are checked as offsets from this one, so the test does not depend on which tags
    // the default list uses.
    const qint64 first = document->nextUsableLabelTag();

    // With nothing selected a new entry goes to the end, here row 7 after the seven default rows.
    labels.selectRows({});
    labels.addEntry();
    rename(labels, 7, QStringLiteral("Pink"));
    labels.selectRows({});
    labels.addEntry();
    rename(labels, 8, QStringLiteral("Teal"));
    // The first added label takes the colour of default entry 1, since entry 0 is the no-label
    // entry and has none to give; the second takes entry 2.
    EXPECT_EQ(labels.list().at(7).toMap().value(PLMLabelColor), defaults.at(1).toMap().value(PLMLabelColor));
    EXPECT_EQ(labels.list().at(8).toMap().value(PLMLabelColor), defaults.at(2).toMap().value(PLMLabelColor));

    // Three more, removed again: the next one still takes a fresh tag.
    for (int i = 0; i < 3; ++i) {
        labels.selectRows({});
        labels.addEntry();
    }
    // Twelve rows now: seven defaults, Pink, Teal and the three just added. The range starts at 9
    // and is 3 long, so it covers rows 9 to 11.
    labels.selectRows(platform::IndexSet::range(9, 3));
    ASSERT_TRUE(labels.canRemoveSelectedEntries());
    labels.removeSelectedEntries();
    labels.selectRows({});
    labels.addEntry();
    rename(labels, 9, QStringLiteral("Grey"));
    // Pink took the first tag, Teal the next, and the removed three used offsets 2 to 4. Handing
    // one of those out again would let a new label pass for a deleted one.
    EXPECT_EQ(labels.list().at(9).toMap().value(PLMLabelTag).toLongLong(), first + 5);
    // Added after the selected row.
    labels.selectRows({0});
    labels.addEntry();
    EXPECT_EQ(labels.list().at(1).toMap().value(PLMLabelTag).toLongLong(), first + 6);
    rename(labels, 1, QStringLiteral("First"));
    // The no-label entry keeps the remove button from removing anything.
    labels.selectRows({0, 2});
    EXPECT_FALSE(labels.canRemoveSelectedEntries());
    // The removal refuses by itself as well, without relying on the caller to ask first. The count
    // stays at 11: seven defaults, Pink, Teal, Grey and the entry at row 1.
    labels.removeSelectedEntries();
    EXPECT_EQ(labels.list().size(), 11);
    labels.setTitle(QStringLiteral("Point of View"));
    sheet.saveAndClose();

    saveAndReopen();
    EXPECT_EQ(document->labelTitle(), QStringLiteral("Point of View"));
    const QVariantList saved = document->labelList();
    // The entry inserted at row 1 pushed Pink from row 7 to row 8, so the added labels are read
    // from there.
    EXPECT_EQ(namesOf(saved, PLMLabelName).mid(8), (QStringList {"Pink", "Teal", "Grey"}));
    EXPECT_EQ(namesOf(saved, PLMLabelName).at(1), QStringLiteral("First"));
    EXPECT_EQ(entryNamed(saved, PLMLabelName, QStringLiteral("Grey")).value(PLMLabelTag).toLongLong(), first + 5);
    EXPECT_EQ(entryNamed(saved, PLMLabelName, QStringLiteral("Teal")).value(PLMLabelColor).value<QColor>(),
        defaults.at(2).toMap().value(PLMLabelColor).value<QColor>());
}

TEST_F(LabelAndStatusPaneTest, TheDefaultEntryIsStoredAndFallsBackToNoneWhenItsEntryGoes)
{
    PLMProjectSettingsSheetController& sheet = openSheet(1);
    PLMLabelAndStatusPane& labels = *sheet.labelPane();
    PLMLabelAndStatusPane& statuses = *sheet.statusPane();
    // Without a selection there is nothing to make default, so the pane beeps and changes nothing.
    labels.selectRows({});
    labels.makeDefault();
    EXPECT_EQ(beeps, 1);
    labels.selectRows({0});
    labels.makeDefault();
    EXPECT_EQ(labels.defaultTag(), -1);
    // The status "First Draft" becomes the default, then is deleted with the Delete key.
    statuses.selectRows({3});
    statuses.makeDefault();
    const qint64 firstDraft = statuses.defaultTag();
    // The tag -1 stands for no entry, so a real status has to have a tag of 0 or more.
    EXPECT_GE(firstDraft, 0);
    sheet.saveAndClose();
    saveAndReopen();
    EXPECT_EQ(document->defaultLabelTag(), -1);
    EXPECT_EQ(document->defaultStatusTag(), firstDraft);

    // The default set in the first round is already on disk here, so deleting its entry has to
    // change a stored value and not just one pending in the sheet.
    PLMProjectSettingsSheetController& again = openSheet(2);
    again.statusPane()->selectRows({3});
    again.statusPane()->deleteSelectedEntries();
    again.saveAndClose();
    saveAndReopen();
    EXPECT_EQ(document->defaultStatusTag(), -1);
    EXPECT_FALSE(namesOf(document->statusList(), PLMStatusName).contains(QStringLiteral("First Draft")));
}

TEST_F(LabelAndStatusPaneTest, CopyAndPasteSkipTheNoEntryAndGiveNewTags)
{
    PLMProjectSettingsSheetController& sheet = openSheet(2);
    PLMLabelAndStatusPane& statuses = *sheet.statusPane();
    // The no-status row alone cannot be copied.
    statuses.selectRows({0});
    EXPECT_FALSE(statuses.tableViewCanCopySelection());
    statuses.copySelectionFromTableView();
    EXPECT_EQ(beeps, 1);
    // Row 0 is dropped from the copy without a beep because other rows go with it. What remains is
    // "To Do" and "Done".
    statuses.selectRows({0, 1, 6});
    ASSERT_TRUE(statuses.tableViewCanCopySelection());
    statuses.copySelectionFromTableView();
    // The copied entries outlast the sheet they came from: they are pasted into another project
    // after it has closed.
    sheet.cancelAndClose();

    PLMMainDocument& target = openOtherProject();
    PLMProjectSettingsSheetController& targetSheet = openSheet(target, 2);
    PLMLabelAndStatusPane& pasted = *targetSheet.statusPane();
    const qint64 next = target.nextUsableStatusTag();
    // Pasted entries go below the selected row, so the two land in rows 3 and 4 and take the
    // target's next two tags in order.
    pasted.selectRows({2});
    ASSERT_TRUE(pasted.tableViewCanAcceptPaste());
    pasted.acceptPasteInTableView();
    EXPECT_EQ(namesOf(pasted.list(), PLMStatusName).mid(2, 3), (QStringList {"In Progress", "To Do", "Done"}));
    // Seven and two: both names exist in the target already, and pasting statuses adds them again
    // without asking or merging.
    EXPECT_EQ(pasted.list().size(), 9);
    EXPECT_EQ(pasted.list().at(3).toMap().value(PLMStatusTag).toLongLong(), next);
    EXPECT_EQ(pasted.list().at(4).toMap().value(PLMStatusTag).toLongLong(), next + 1);
    EXPECT_EQ(pasted.selectedRows(), (platform::IndexSet {3, 4}));
    // The label table takes nothing of the status type.
    EXPECT_FALSE(targetSheet.labelPane()->tableViewCanAcceptPaste());
    // The second beep of the test; the counter still holds the one from the refused copy.
    targetSheet.labelPane()->acceptPasteInTableView();
    EXPECT_EQ(beeps, 2);
    targetSheet.saveAndClose();
    // The other project is saved, closed and opened by hand, since saveAndReopen serves the
    // fixture's own document.
    ASSERT_TRUE(target.saveDocument(nullptr));
    target.close();
    auto reopened = open(otherProject->builder.path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(namesOf(reopened->statusList(), PLMStatusName).count(QStringLiteral("To Do")), 2);
    reopened->close();
    other.reset();
}

TEST_F(LabelAndStatusPaneTest, LabelsDraggedBetweenProjectsAskOnceAboutNamesBothHave)
{
    PLMMainDocument& source = openOtherProject();
    PLMProjectSettingsSheetController& sourceSheet = openSheet(source, 1);
    PLMLabelAndStatusPane& dragged = *sourceSheet.labelPane();
    // "Red" and "Blue" exist in the target too, in other colours; "Ochre" does not.
    const QColor ochre = QColor::fromRgbF(0.8, 0.6, 0.2);
    const QColor darkRed = QColor::fromRgbF(0.5, 0, 0);
    const QColor darkBlue = QColor::fromRgbF(0, 0, 0.5);
    // The new label goes to row 7, so the Red and Blue rows keep their places 1 and 5. Colours are
    // set through the selection, which is why each change selects its row first.
    dragged.selectRows({});
    dragged.addEntry();
    rename(dragged, 7, QStringLiteral("Ochre"));
    dragged.selectRows({7});
    dragged.changeColor(ochre);
    dragged.selectRows({1});
    dragged.changeColor(darkRed);
    dragged.selectRows({5});
    dragged.changeColor(darkBlue);

    struct Case {
        const char* name;
        qint64 answer;
        QStringList names;
        QColor red;
    };
    // Both cases drop Red, Blue and Ochre at row 3. With the dragged colours, the target's own Red
    // and Blue are recoloured where they stand and Ochre alone is inserted. With new labels, the
    // three go in at rows 3 to 5 and the target's own Red keeps its default colour.
    const Case cases[] = {
        {"use dragged colours", platform::AlertFirstButtonReturn,
            {"No Label", "Red", "Orange", "Ochre", "Yellow", "Green", "Blue", "Purple"}, darkRed},
        {"create new labels", platform::AlertSecondButtonReturn,
            {"No Label", "Red", "Orange", "Red", "Blue", "Ochre", "Yellow", "Green", "Blue", "Purple"},
            PLMDefaultLabelList().at(1).toMap().value(PLMLabelColor).value<QColor>()},
    };
    for (const Case& c : cases) {
        PLMProjectSettingsSheetController& sheet = openSheet(1);
        PLMLabelAndStatusPane& labels = *sheet.labelPane();
        // Cleared so that the count below belongs to this case: two names clash, yet one question
        // covers both.
        alerts.clear();
        alertAnswers = {c.answer};
        ASSERT_TRUE(drag(dragged, {1, 5, 7}, labels, 3)) << c.name;
        ASSERT_EQ(alerts.size(), 1) << c.name;
        EXPECT_EQ(alerts.first().buttons, (QStringList {"Use dragged colors", "Create new labels"}));
        EXPECT_EQ(namesOf(labels.list(), PLMLabelName), c.names) << c.name;
        sheet.saveAndClose();
        saveAndReopen();
        const QVariantList saved = document->labelList();
        EXPECT_EQ(namesOf(saved, PLMLabelName), c.names) << c.name;
        // Row 1 is the target's own Red in both cases, because the drop went in below it.
        EXPECT_EQ(saved.at(1).toMap().value(PLMLabelColor).value<QColor>(), c.red) << c.name;
        EXPECT_EQ(entryNamed(saved, PLMLabelName, QStringLiteral("Ochre")).value(PLMLabelColor).value<QColor>(), ochre);
        // Every entry has a tag of its own.
        QSet<qint64> tags;
        for (const QVariant& entry : saved)
            tags.insert(entry.toMap().value(PLMLabelTag).toLongLong());
        EXPECT_EQ(tags.size(), saved.size()) << c.name;
        // The next case starts again from the default list.
        document->setLabelList(PLMDefaultLabelList());
    }
    // The colours and the extra label in the source existed in its open sheet alone; cancelling
    // leaves that project as it was.
    sourceSheet.cancelAndClose();
}

TEST_F(LabelAndStatusPaneTest, DroppedEntriesAreCheckedAndColourlessLabelsGetAColour)
{
    // Hand-made drag data: an entry without colour, then entries another program may have written wrongly.
    const QVariantList items {
        QVariantMap {{PLMLabelName, QStringLiteral("Plain")}, {PLMLabelTag, qint64(3)}},
        QVariantMap {{PLMLabelName, QStringLiteral("Wrong tag")}, {PLMLabelTag, QStringLiteral("3")}},
        QVariantMap {{PLMLabelTag, qint64(4)}},
        QVariantMap {
            {PLMLabelName, QStringLiteral("Bad colour")}, {PLMLabelTag, qint64(5)}, {PLMLabelColor, qint64(7)}},
        QStringLiteral("not an entry"),
        QVariantMap {{PLMLabelName, QStringLiteral("Sky")}, {PLMLabelTag, qint64(6)},
            {PLMLabelColor, JXXMLStringValueFromColor(QColor::fromRgbF(0.4, 0.7, 1))}},
    };
    QMimeData data;
    data.setData(PLMSettingsSheetPasteboard::GlobalLabelType, platform::writeXMLPropertyList(items));
    PLMProjectSettingsSheetController& sheet = openSheet(1);
    PLMLabelAndStatusPane& labels = *sheet.labelPane();
    // A row beyond the end is taken as the end, so the entries land from row 7 on.
    ASSERT_TRUE(labels.acceptDroppedEntries(data, 99));
    // Four items are skipped one by one: a tag that is text, a missing name, a colour that is a
    // number, and an item that is no dictionary. They do not spoil the valid ones around them.
    EXPECT_EQ(namesOf(labels.list(), PLMLabelName).mid(7), (QStringList {"Plain", "Sky"}));
    // The colour cannot be predicted, so it is kept here and compared with what is read back after
    // saving.
    const QColor random = labels.list().at(7).toMap().value(PLMLabelColor).value<QColor>();
    EXPECT_TRUE(random.isValid());
    EXPECT_EQ(random.alphaF(), 1.0);
    EXPECT_TRUE(alerts.isEmpty());

    // Nothing of the type, or no property list at all.
    QMimeData statuses;
    // Data without the label type is not this pane's to handle, so the answer is false.
    statuses.setData(PLMSettingsSheetPasteboard::GlobalStatusType, QByteArray("x"));
    EXPECT_FALSE(labels.acceptDroppedEntries(statuses, 0));
    QMimeData garbage;
    garbage.setData(PLMSettingsSheetPasteboard::GlobalLabelType, QByteArray("<plist><dict><key>"));
    // True means that the type was there and the drop was dealt with, even though nothing could be
    // read from it; the list stays at nine rows.
    EXPECT_TRUE(labels.acceptDroppedEntries(garbage, 0));
    EXPECT_EQ(labels.list().size(), 9);

    sheet.saveAndClose();
    saveAndReopen();
    EXPECT_EQ(
        entryNamed(document->labelList(), PLMLabelName, QStringLiteral("Plain")).value(PLMLabelColor).value<QColor>(),
        random);
}

TEST_F(LabelAndStatusPaneTest, LabelChipsAreOutlinedOnlyInTheLightAppearance)
{
    const QColor color = QColor::fromRgbF(0.2, 0.8, 0.3);
    const QVariantMap label {{PLMLabelName, QStringLiteral("Green")}, {PLMLabelTag, qint64(0)}, {PLMLabelColor, color}};
    const QPalette light = QApplication::palette();
    // Window and text colours are swapped in brightness, which is what makes a palette count as
    // dark here.
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    struct Case {
        const char* name;
        QPalette palette;
        bool outlined;
    };
    for (const Case& c : {Case {"light", light, true}, Case {"dark", dark, false}}) {
        QApplication::setPalette(c.palette);
        const QImage chip = PLMLabelAndStatusPane::iconForLabel(label).rasterised(QSize(16, 16));
        EXPECT_EQ(chip.pixelColor(8, 8).rgb(), color.rgb()) << c.name;
        // Beyond the circle (2, 2, 12 x 12) and half the outline's width nothing is drawn.
        EXPECT_EQ(chip.pixelColor(0, 8).alpha(), 0) << c.name;
        // The filled circle begins at x = 2. An outline centred on that edge reaches into pixel 1,
        // so some alpha there means that an outline was drawn.
        EXPECT_EQ(chip.pixelColor(1, 8).alpha() > 0, c.outlined) << c.name;
        // The outline runs along the circle itself, darker than the colour.
        const QColor edge = chip.pixelColor(2, 8);
        // The colour's green is 204, so an outlined edge must come out below 184. The margin of 20
        // keeps slight differences in edge smoothing from counting as an outline.
        EXPECT_EQ(edge.green() < color.green() - 20, c.outlined) << c.name << " " << edge.name().toStdString();
    }
    // The palette belongs to the whole application and would otherwise stay dark for later tests.
    QApplication::setPalette(light);
    const QVariantMap none {{PLMLabelName, QStringLiteral("No Label")}, {PLMLabelTag, qint64(-1)}};
    // The no-label entry has no colour, yet it still gets an icon.
    EXPECT_FALSE(PLMLabelAndStatusPane::iconForLabel(none).isNull());
}

TEST_F(LabelAndStatusPaneTest, StatusesDraggedInTakeNewTagsAndRowsDraggedWithinATableMove)
{
    PLMMainDocument& source = openOtherProject();
    PLMLabelAndStatusPane& from = *openSheet(source, 2).statusPane();
    PLMProjectSettingsSheetController& sheet = openSheet(2);
    PLMLabelAndStatusPane& statuses = *sheet.statusPane();
    const qint64 next = statuses.nextTag();
    // Unlike labels, statuses with a name the target already has raise no question; they come in
    // as duplicates under new tags.
    ASSERT_TRUE(drag(from, {1, 6}, statuses, 1));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(namesOf(statuses.list(), PLMStatusName).mid(0, 4), (QStringList {"No Status", "To Do", "Done", "To Do"}));
    EXPECT_EQ(statuses.list().at(1).toMap().value(PLMStatusTag).toLongLong(), next);
    EXPECT_EQ(statuses.list().at(2).toMap().value(PLMStatusTag).toLongLong(), next + 1);
    EXPECT_EQ(statuses.selectedRows(), (platform::IndexSet {1, 2}));
    // A label drag is refused by the status table.
    PLMLabelAndStatusPane& labelsFrom = *source.projectSettingsSheetController()->labelPane();
    // The drop target checks the type of the data, so a label cannot end up in the status list.
    EXPECT_FALSE(drag(labelsFrom, {1}, statuses, 0));

    // Within one table the rows move, keeping their tags.
    PLMLabelAndStatusPane& labels = *sheet.labelPane();
    const QVariantList before = labels.list();
    // The drop row counts the list as it was before the move: row 5 is Blue. With the two rows
    // taken out from above it, they land in rows 3 and 4, just before Blue.
    ASSERT_TRUE(drag(labels, {1, 2}, labels, 5));
    EXPECT_EQ(namesOf(labels.list(), PLMLabelName),
        (QStringList {"No Label", "Yellow", "Green", "Red", "Orange", "Blue", "Purple"}));
    // The whole entry is compared, so the tag and the colour have to travel with the name.
    EXPECT_EQ(labels.list().at(3), before.at(1));
    EXPECT_EQ(labels.selectedRows(), (platform::IndexSet {3, 4}));
    // Rows that are not rows of the list (stale or crafted) move nothing.
    const QVariantList moved = labels.list();
    // The drag data lists row numbers separated by commas. These name a row past the end of the
    // seven, the same row twice, rows out of order, and no number.
    for (const QByteArray& crafted : {QByteArray("12"), QByteArray("2,2"), QByteArray("4,1"), QByteArray("x")}) {
        QMimeData data;
        data.setData(PLMSettingsSheetPasteboard::InternalLabelType, crafted);
        platform::DraggingInfo info;
        info.data = &data;
        info.source = labels.tableView();
        EXPECT_EQ(labels.validateDrop(*labels.tableView(), info, 0, platform::TableViewDropOperation::Above),
            platform::DragOperation::None)
            << crafted.toStdString();
        // Called despite the refusal above, since acceptDrop has to reject such rows by itself
        // too.
        EXPECT_FALSE(labels.acceptDrop(*labels.tableView(), info, 0, platform::TableViewDropOperation::Above));
    }
    EXPECT_EQ(labels.list(), moved);
    sheet.saveAndClose();
    saveAndReopen();
    EXPECT_EQ(namesOf(document->labelList(), PLMLabelName).at(3), QStringLiteral("Red"));
    EXPECT_EQ(namesOf(document->statusList(), PLMStatusName).count(QStringLiteral("To Do")), 2);
}

TEST_F(LabelAndStatusPaneTest, ReturnAndDeleteFollowTheNewItemsPreference)
{
    PLMProjectSettingsSheetController& sheet = openSheet(1);
    PLMLabelAndStatusPane& labels = *sheet.labelPane();
    platform::TableView& table = *labels.tableView();
    platform::Event returnKey;
    returnKey.type = platform::EventType::KeyDown;
    returnKey.keyCode = platform::KeyCode::Return;
    // Copied from the Return event, so the two differ in the key code alone.
    platform::Event deleteKey = returnKey;
    deleteKey.keyCode = platform::KeyCode::Delete;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();

    defaults.setBool(PLMCreateNewItemsOnReturn, true);
    labels.selectRows({});
    EXPECT_TRUE(labels.keyDown(table, returnKey));
    EXPECT_EQ(labels.list().size(), 8);
    // Adding opened an editor; it is closed here so that the next key press meets a table that is
    // not editing.
    labels.commitEditing();
    defaults.setBool(PLMCreateNewItemsOnReturn, false);
    labels.selectRows({});
    // The key counts as handled even when it just beeps: with the preference off and no row
    // selected there is nothing to edit.
    EXPECT_TRUE(labels.keyDown(table, returnKey));
    EXPECT_EQ(beeps, 1);
    labels.selectRows({2});
    // With the preference off, Return edits the selected row and adds none.
    EXPECT_TRUE(labels.keyDown(table, returnKey));
    EXPECT_TRUE(table.isEditing());
    labels.commitEditing();
    // Removed, not set to false, so that later tests meet the preference unset.
    defaults.removeObject(PLMCreateNewItemsOnReturn);

    // Delete removes the no-label row too; saving puts a new one at the top.
    labels.selectRows({0, 1});
    // The key goes further than removeSelectedEntries, which refuses a selection holding row 0.
    // Eight rows less two leave six.
    EXPECT_TRUE(labels.keyDown(table, deleteKey));
    EXPECT_EQ(labels.list().size(), 6);
    sheet.saveAndClose();
    saveAndReopen();
    const QVariantList saved = document->labelList();
    // Six entries and the no-label entry that saving restored, recognised by its tag -1 in first
    // place.
    ASSERT_EQ(saved.size(), 7);
    EXPECT_EQ(saved.first().toMap().value(PLMLabelTag).toLongLong(), -1);
    EXPECT_FALSE(namesOf(saved, PLMLabelName).contains(QStringLiteral("Red")));
}

TEST_F(LabelAndStatusPaneTest, ADoubleClickOnAChipOpensTheColourPanelWhoseColourTheLabelTakes)
{
    PLMProjectSettingsSheetController& sheet = openSheet(1);
    PLMLabelAndStatusPane& labels = *sheet.labelPane();
    platform::TableView& table = *labels.tableView();
    const int colorColumn = table.columnWithIdentifier(PLMLabelAndStatusPane::ColorColumn);
    // The panel is shared by the application, so an earlier user may have left it open; it is
    // closed first for the visibility checks to mean anything.
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    panel.close();
    // Nothing for the no-label row, nor without a selection.
    labels.selectRows({0});
    labels.doubleClickRow(0, colorColumn);
    EXPECT_FALSE(panel.isVisible());
    labels.selectRows({});
    // The clicked row does have a colour here, so it is the empty selection that keeps the panel
    // closed.
    labels.doubleClickRow(2, colorColumn);
    EXPECT_FALSE(panel.isVisible());

    // The selection and the double-clicked row differ on purpose: the click has to move the
    // selection to row 2, as the panel's colour goes to the selected rows.
    labels.selectRows({1});
    labels.doubleClickRow(2, colorColumn);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(labels.selectedRows(), (platform::IndexSet {2}));
    EXPECT_EQ(panel.color().rgb(), labels.list().at(2).toMap().value(PLMLabelColor).value<QColor>().rgb());
    // The panel's colour arrives as its command, with the panel as sender.
    // The panel works in 8-bit channels.
    const QColor chosen(26, 51, 230);
    panel.setColor(chosen);
    ASSERT_TRUE(labels.answersCommand(platform::command::changeColor));
    // The command is run by hand with the panel as its sender, because the pane reads the new
    // colour from the sender.
    labels.runCommand(platform::command::changeColor, &panel);
    EXPECT_EQ(labels.list().at(2).toMap().value(PLMLabelColor).value<QColor>().rgba(), chosen.rgba());
    // While another pane shows, the colour is not for the labels.
    sheet.showTab(2);
    // The row is still selected, so the page on show is what decides that black is ignored.
    labels.changeColor(Qt::black);
    EXPECT_EQ(labels.list().at(2).toMap().value(PLMLabelColor).value<QColor>().rgba(), chosen.rgba());
    panel.close();
    sheet.saveAndClose();
    saveAndReopen();
    EXPECT_EQ(document->labelList().at(2).toMap().value(PLMLabelColor).value<QColor>().rgba(), chosen.rgba());
}
