// The label and status pages of the project settings sheet: working copies, commands, copy and paste, and
// drags between sheets.
#include "app/projectsettings/PLMLabelAndStatusPane.h"

#include "app/binderview/PLMBinderController.h"
#include "app/metadata/PLMApplicationImages.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/projectsettings/PLMSettingsSheetPasteboard.h"
#include "framework/controls/JXPushButtons.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace plmlabelandstatuspane {

// A row outside the list gives an empty map, so callers read defaults from it: tagAt answers -1, a
// name is empty and a colour is invalid.
QVariantMap entryAt(const QVariantList& entries, qsizetype row)
{
    return row >= 0 && row < entries.size() ? entries.at(row).toMap() : QVariantMap();
}

} // namespace plmlabelandstatuspane

// The kind is set once, and the differences between the two pages follow from isLabelPane(): the
// map keys, the pasteboard types, the model calls and everything to do with colour.
PLMLabelAndStatusPane::PLMLabelAndStatusPane(Kind kind)
    : m_kind(kind)
{
    using namespace plmlabelandstatuspane;
    using Item = platform::MenuItemState;
    // The checks that enable the menu items are the same functions the commands consult, so a
    // command reached by another way beeps where its menu item would be disabled.
    commands().add(
        platform::command::copy, [this] { copySelectionFromTableView(); },
        [this](Item&) { return tableViewCanCopySelection(); });
    commands().add(
        platform::command::paste, [this] { acceptPasteInTableView(); },
        [this](Item&) { return tableViewCanAcceptPaste(); });
    // Only labels have colours.
    if (isLabelPane()) {
        // The chosen colour arrives as the sender's "color" property; without a sender there is
        // nothing to apply.
        commands().add(platform::command::changeColor, [this](QObject* sender) {
            if (sender)
                changeColor(sender->property("color").value<QColor>());
        });
    }
}

PLMLabelAndStatusPane::~PLMLabelAndStatusPane()
{
    // The table may outlive the pane inside the sheet's window.
    if (m_tableView) {
        // The table holds this pane as its data source and delegate, and would call into a
        // destroyed object if they were left set.
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

// Labels and statuses keep their names and tags under different map keys. Code shared by the two
// pages has to go through this method and tagKey.
const QString& PLMLabelAndStatusPane::nameKey() const
{
    return isLabelPane() ? PLMLabelName : PLMStatusName;
}

const QString& PLMLabelAndStatusPane::tagKey() const
{
    return isLabelPane() ? PLMLabelTag : PLMStatusTag;
}

// The no-entry row has the tag -1, and the same value stands for a row outside the list or an
// entry without a tag.
qint64 PLMLabelAndStatusPane::tagAt(qsizetype row) const
{
    return plmlabelandstatuspane::entryAt(m_entries.arrangedObjects(), row).value(tagKey(), -1).toLongLong();
}

// The internal type carries row numbers and has a meaning only within the table the drag started
// in. Entries for other tables travel under globalType, and the clipboard has a type of its own.
// All three differ between labels and statuses, so neither page takes the other's data.
QString PLMLabelAndStatusPane::internalType() const
{
    return isLabelPane() ? PLMSettingsSheetPasteboard::InternalLabelType
                         : PLMSettingsSheetPasteboard::InternalStatusType;
}

QString PLMLabelAndStatusPane::globalType() const
{
    return isLabelPane() ? PLMSettingsSheetPasteboard::GlobalLabelType : PLMSettingsSheetPasteboard::GlobalStatusType;
}

QString PLMLabelAndStatusPane::copyPasteType() const
{
    return isLabelPane() ? PLMSettingsSheetPasteboard::LabelCopyPasteType
                         : PLMSettingsSheetPasteboard::StatusCopyPasteType;
}

// The counterpart of entriesFromData. Both choose the format by the pane's kind and serve drags as
// well as the clipboard.
QByteArray PLMLabelAndStatusPane::dataForEntries(const QVariantList& entries) const
{
    return isLabelPane() ? PLMSettingsSheetPasteboard::dataForLabels(entries)
                         : PLMSettingsSheetPasteboard::dataForStatuses(entries);
}

QVariantList PLMLabelAndStatusPane::entriesFromData(const QByteArray& data) const
{
    return isLabelPane() ? PLMSettingsSheetPasteboard::labelsFromData(data)
                         : PLMSettingsSheetPasteboard::statusesFromData(data);
}

// --- The working copies ------------------------------------------------------------------------------------------

void PLMLabelAndStatusPane::setList(const QVariantList& entries)
{
    // Being handed the list it already holds changes nothing, so the reload is skipped. An empty
    // list goes through in any case.
    if (!entries.isEmpty() && entries.isSharedWith(m_entries.arrangedObjects()))
        return;
    QVariantList copies;
    // Each entry becomes a map of the pane's own. Edits stay in these copies until
    // saveToMainDocument, so a sheet that is never saved leaves the model as it was.
    for (const QVariant& entry : entries)
        copies.append(entry.toMap());
    m_entries.setContent(copies);
    reload();
}

// Once the view exists the field holds the current title, including what the user has typed;
// m_title only serves until then.
QString PLMLabelAndStatusPane::title() const
{
    return m_titleField ? m_titleField->text() : m_title;
}

void PLMLabelAndStatusPane::setTitle(const QString& title)
{
    // Kept even without a field, because makeView fills the field from it.
    m_title = title;
    if (m_titleField)
        m_titleField->setText(title);
}

// The default shows only as bold type in drawCell, so repainting is enough. The tag is not checked
// against the entries here; saveToMainDocument does that.
void PLMLabelAndStatusPane::setDefaultTag(qint64 tag)
{
    m_defaultTag = tag;
    if (m_tableView)
        m_tableView->viewport()->update();
}

qint64 PLMLabelAndStatusPane::calculateNextTag() const
{
    if (m_entries.arrangedObjects().isEmpty())
        return 1;
    // Starting from 0 keeps the no-entry row's -1 from counting: the tags -1, 3 and 7 give 8, and
    // -1 alone gives 1.
    qint64 largest = 0;
    for (qsizetype row = 0; row < m_entries.arrangedObjects().size(); ++row)
        largest = std::max(largest, tagAt(row));
    return largest + 1;
}

void PLMLabelAndStatusPane::synchronizeWithMainDocument()
{
    // Builds the view if need be, so the title field and the table exist when they are filled.
    view();
    if (!m_document)
        return;
    PLMLabelAndStatusModel& model = PLMProjectMetadataModelsPort::of(m_document)->labelAndStatusModel();
    if (isLabelPane()) {
        setTitle(model.labelTitle());
        setList(model.labelList());
        setDefaultTag(model.defaultLabelTag());
        // New entries count upwards from here, and removing one does not lower the counter. A tag
        // handed out while the sheet is open is therefore not given to a second entry.
        m_nextTag = model.nextUsableLabelTag();
    } else {
        setTitle(model.statusTitle());
        setList(model.statusList());
        setDefaultTag(model.defaultStatusTag());
        m_nextTag = model.nextUsableStatusTag();
    }
}

void PLMLabelAndStatusPane::saveToMainDocument()
{
    if (!m_document)
        return;
    // A name still being typed belongs to the list that is saved.
    commitEditing();
    PLMLabelAndStatusModel& model = PLMProjectMetadataModelsPort::of(m_document)->labelAndStatusModel();
    // The default entry may have been removed since it was chosen. With the tags -1, 2 and 5 and
    // the default 5, deleting the last entry saves -1 as the default.
    bool defaultFound = false;
    for (qsizetype row = 0; row < m_entries.arrangedObjects().size(); ++row)
        defaultFound = defaultFound || tagAt(row) == m_defaultTag;
    const qint64 defaultTag = defaultFound ? m_defaultTag : -1;
    if (isLabelPane()) {
        model.setLabelTitle(title());
        model.setLabelList(m_entries.arrangedObjects());
        model.setDefaultLabelTag(defaultTag);
    } else {
        model.setStatusTitle(title());
        model.setStatusList(m_entries.arrangedObjects());
        model.setDefaultStatusTag(defaultTag);
    }
}

// --- Commands ------------------------------------------------------------------------------------------------------

void PLMLabelAndStatusPane::commitEditing()
{
    // Called before the entries are saved, moved, added to or removed, so that text in an open
    // editor reaches its entry first.
    if (!m_tableView || !m_tableView->isEditing())
        return;
    // The field being edited hands its text to the table and closes, as when it loses the focus.
    // The open editor of the current cell (closed editors linger as children until deleted).
    if (auto* field = qobject_cast<QLineEdit*>(m_tableView->indexWidget(m_tableView->currentIndex()))) {
        // The order matters: commitData makes the view store the text, which closeEditor alone
        // would throw away.
        Q_EMIT m_tableView->itemDelegate()->commitData(field);
        Q_EMIT m_tableView->itemDelegate()->closeEditor(field);
    }
}

// Does nothing before the view is built or for a row outside the list, so callers need not check.
void PLMLabelAndStatusPane::editNameAtRow(int row)
{
    if (!m_tableView || row < 0 || row >= m_entries.arrangedObjects().size())
        return;
    m_tableView->scrollRowToVisible(row);
    m_tableView->editColumn(m_tableView->columnWithIdentifier(NameColumn), row);
}

// Adds an entry with an empty name and opens its editor at once.
void PLMLabelAndStatusPane::addEntry()
{
    commitEditing();
    QVariantMap entry {{nameKey(), QString()}, {tagKey(), m_nextTag++}};
    // The default colour depends on how many entries there are before the new one goes in: with
    // four entries it is the colour for 4.
    if (isLabelPane())
        entry.insert(PLMLabelColor, PLMDefaultLabelColorForTag(quint64(m_entries.arrangedObjects().size())));
    const platform::IndexSet selected = selectedRows();
    // The new entry goes below the first selected row, so with rows 1 and 3 selected it becomes
    // row 2. Without a selection it goes to the end.
    const int row = selected.isEmpty() ? int(m_entries.arrangedObjects().size()) : int(selected.toList().first()) + 1;
    insertEntries({entry}, row);
    editNameAtRow(row);
}

// Puts the entries in consecutive rows and selects them: two entries at row 2 become rows 2 and 3.
// The rows in alsoSelect are used as they are, so they must already be counted as after the
// insertion.
void PLMLabelAndStatusPane::insertEntries(const QVariantList& entries, int row, const platform::IndexSet& alsoSelect)
{
    row = std::clamp(row, 0, int(m_entries.arrangedObjects().size()));
    platform::IndexSet inserted = alsoSelect;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const int at = row + int(i);
        m_entries.insertObjectAtArrangedObjectIndex(entries.at(i), at);
        inserted.add(at);
    }
    selectRows(inserted);
}

// Takes the first selected row, although the button is enabled for exactly one. The no-entry row
// may be chosen, which makes -1 the default.
void PLMLabelAndStatusPane::makeDefault()
{
    const platform::IndexSet selected = selectedRows();
    if (selected.isEmpty()) {
        platform::beep();
        return;
    }
    setDefaultTag(tagAt(selected.toList().first()));
}

// One no-entry row in the selection is enough to refuse all of it, so the button never removes
// just a part of what is selected.
bool PLMLabelAndStatusPane::canRemoveSelectedEntries() const
{
    const platform::IndexSet selected = selectedRows();
    if (selected.isEmpty())
        return false;
    for (qsizetype row : selected.toList()) {
        if (tagAt(row) == -1)
            return false;
    }
    return true;
}

void PLMLabelAndStatusPane::removeSelectedEntries()
{
    if (canRemoveSelectedEntries())
        deleteSelectedEntries();
}

void PLMLabelAndStatusPane::deleteSelectedEntries()
{
    commitEditing();
    // The selection is copied first, because removing rows changes it.
    const QList<qsizetype> rows = selectedRows().toList();
    // Works from the last row upwards so that the rows still to be removed keep their numbers:
    // with 1 and 3 selected, taking out 1 first would turn 3 into 2.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const qsizetype row = *it;
        if (row >= m_entries.arrangedObjects().size())
            continue;
        m_entries.removeObjectAtArrangedObjectIndex(row);
    }
    updateButtons();
}

// On the label page a double click in the colour column opens the colour panel. A click in the
// name column or anywhere on the status page edits the name.
void PLMLabelAndStatusPane::doubleClickRow(int row, int column)
{
    if (selectedRows().isEmpty() || row < 0 || row >= m_entries.arrangedObjects().size() || column < 0 || !m_tableView)
        return;
    // The panel's colour comes back through changeColor, which works on the first selected row.
    // Selecting only the clicked row makes sure that it is the one changed.
    selectRows({row});
    const platform::TableColumn* clicked = m_tableView->tableColumnAt(column);
    if (!clicked || clicked->identifier == NameColumn || !isLabelPane()) {
        editNameAtRow(row);
        return;
    }
    // The no-entry row has no colour to choose.
    if (tagAt(row) == -1)
        return;
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    // The panel is shared by the program, so it is given this row's colour before it is shown.
    panel.setColor(
        plmlabelandstatuspane::entryAt(m_entries.arrangedObjects(), row).value(PLMLabelColor).value<QColor>());
    panel.orderFront();
}

// Receives each colour picked in the shared panel and gives it to the first selected label, even
// when several are selected.
void PLMLabelAndStatusPane::changeColor(const QColor& color)
{
    const platform::IndexSet selected = selectedRows();
    if (!isLabelPane() || selected.isEmpty() || !color.isValid())
        return;
    // The colour panel can stay open after the user has turned to another page, and its colours
    // must not change a label nobody sees.
    if (m_tableView && !m_tableView->isVisible())
        return;
    const qsizetype row = selected.toList().first();
    if (tagAt(row) == -1)
        return;
    // Entries are values, so the map is copied, changed and handed back to the list controller.
    // The name and tag stay as they were.
    QVariantMap entry = m_entries.arrangedObjects().at(row).toMap();
    entry.insert(PLMLabelColor, color);
    m_entries.replaceObjectAtArrangedObjectIndex(row, entry);
    if (m_tableView)
        m_tableView->reloadDataForRowIndexes({row});
}

// --- Copy and paste --------------------------------------------------------------------------------------------

bool PLMLabelAndStatusPane::tableViewCanCopySelection() const
{
    // With several rows selected the no-entry row may be among them; it is copied along and
    // skipped again when pasted, because its tag is negative.
    const platform::IndexSet selected = selectedRows();
    if (selected.isEmpty())
        return false;
    // The no-entry row alone is nothing to copy.
    return selected.count() > 1 || tagAt(selected.toList().first()) >= 0;
}

void PLMLabelAndStatusPane::copySelectionFromTableView()
{
    if (!tableViewCanCopySelection()) {
        platform::beep();
        return;
    }
    QVariantList entries;
    for (qsizetype row : selectedRows().toList())
        entries.append(m_entries.arrangedObjects().value(row));
    auto* data = new QMimeData;
    data->setData(copyPasteType(), dataForEntries(entries));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

// The format depends on the pane's kind, so copied statuses cannot be pasted into labels.
bool PLMLabelAndStatusPane::tableViewCanAcceptPaste() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasFormat(copyPasteType());
}

// Pasted entries are new ones: they keep their name and, for labels, a valid colour, but each gets
// a tag of its own. Pasting into the list they came from therefore makes duplicates with different
// tags.
void PLMLabelAndStatusPane::acceptPasteInTableView()
{
    if (!tableViewCanAcceptPaste()) {
        platform::beep();
        return;
    }
    commitEditing();
    const QVariantList pasted = entriesFromData(QApplication::clipboard()->mimeData()->data(copyPasteType()));
    QVariantList made;
    for (const QVariant& value : pasted) {
        const QVariantMap entry = value.toMap();
        // Leaves out a copied no-entry row.
        if (entry.value(tagKey()).toLongLong() < 0)
            continue;
        QVariantMap copy {{nameKey(), entry.value(nameKey()).toString()}, {tagKey(), m_nextTag++}};
        if (isLabelPane()) {
            const QColor color = entry.value(PLMLabelColor).value<QColor>();
            // Entries already prepared are counted too, so several labels without a colour get
            // successive defaults: with three entries and two prepared, the next one uses 5.
            copy.insert(PLMLabelColor,
                color.isValid()
                    ? color
                    : PLMDefaultLabelColorForTag(quint64(m_entries.arrangedObjects().size() + made.size())));
        }
        made.append(copy);
    }
    const platform::IndexSet selected = selectedRows();
    // Goes below the last selected row, unlike addEntry, which uses the first: with rows 1 and 3
    // selected the paste starts at row 4.
    const int row = selected.isEmpty() ? int(m_entries.arrangedObjects().size()) : int(selected.toList().last()) + 1;
    insertEntries(made, row);
}

// --- Drags ------------------------------------------------------------------------------------------------------

void PLMLabelAndStatusPane::writeRowsToPasteboard(const platform::IndexSet& rows, QMimeData& data) const
{
    QVariantList entries;
    for (qsizetype row : rows.toList())
        entries.append(m_entries.arrangedObjects().value(row));
    // A drag carries both forms, since its destination is not known yet: row numbers for a
    // reordering in this table, whole entries for another sheet.
    data.setData(internalType(), PLMSettingsSheetPasteboard::dataForRows(rows.toList()));
    data.setData(globalType(), dataForEntries(entries));
}

// Takes in entries dragged from another sheet. Statuses are inserted as new entries. A label whose
// name is already present can give its colour to the existing label instead, if the user agrees.
bool PLMLabelAndStatusPane::acceptDroppedEntries(const QMimeData& data, int row)
{
    if (!data.hasFormat(globalType()))
        return false;
    commitEditing();
    int position = std::clamp(row, 0, int(m_entries.arrangedObjects().size()));
    const QVariantList dragged = entriesFromData(data.data(globalType()));
    if (!isLabelPane()) {
        QVariantList made;
        for (const QVariant& value : dragged) {
            QVariantMap entry = value.toMap();
            // Tags are counted separately in each project, so the one brought along could clash
            // with one in use here and is replaced.
            entry.insert(PLMStatusTag, m_nextTag++);
            made.append(entry);
        }
        insertEntries(made, position);
        return true;
    }
    // Runs parallel to the entries, so that a position found in it can be used as a row.
    QStringList names;
    for (const QVariant& entry : m_entries.arrangedObjects())
        names << entry.toMap().value(PLMLabelName).toString();
    enum class Answer { NotAsked, UseColors, CreateNew } answer = Answer::NotAsked;
    platform::IndexSet selection;
    platform::IndexSet updated;
    for (const QVariant& value : dragged) {
        QVariantMap entry = value.toMap();
        const QColor color = entry.value(PLMLabelColor).value<QColor>();
        const qsizetype existing = names.indexOf(entry.value(PLMLabelName).toString());
        // Only a label with a valid colour and a name already in the list raises the question. It
        // is asked once, and the answer holds for the rest of the drop.
        if (color.isValid() && existing >= 0) {
            if (answer == Answer::NotAsked) {
                const qint64 choice = JXRunAlertPanel(
                    platform::localized("Would you like to update the colors of labels in the destination project to "
                                        "match those being dragged?"),
                    platform::localized("The destination project already contains labels with the same names as some "
                                        "of those that are being dragged in. Would you like to update the colors of "
                                        "the labels in the destination project to match the colors of the dragged "
                                        "labels, or create new labels?"),
                    platform::localized("Use dragged colors"), platform::localized("Create new labels"), {}, {});
                // Any answer other than 1000 leads to new labels, which may then share a name with
                // an existing one.
                answer = choice == 1000 ? Answer::UseColors : Answer::CreateNew;
            }
            if (answer == Answer::UseColors) {
                // Only the colour is taken over. The existing label keeps its tag, so whatever
                // refers to that tag still finds it.
                QVariantMap target = m_entries.arrangedObjects().at(existing).toMap();
                target.insert(PLMLabelColor, color);
                m_entries.replaceObjectAtArrangedObjectIndex(existing, target);
                // Positions of rows inserted later shift the updated rows along.
                updated.add(existing);
                continue;
            }
        }
        entry.insert(PLMLabelTag, m_nextTag++);
        if (!color.isValid())
            entry.insert(PLMLabelColor, JXColorAdditions::randomColor());
        m_entries.insertObjectAtArrangedObjectIndex(entry, position);
        // Inserted at the same position as the entry, or later matches would point at the wrong
        // rows.
        names.insert(position, entry.value(PLMLabelName).toString());
        // An insertion pushes down the rows at and below it: with updated rows 1 and 4 and an
        // insertion at 2, they become 1 and 5.
        platform::IndexSet shifted;
        for (qsizetype index : updated.toList())
            shifted.add(index >= position ? index + 1 : index);
        updated = shifted;
        platform::IndexSet shiftedSelection;
        for (qsizetype index : selection.toList())
            shiftedSelection.add(index >= position ? index + 1 : index);
        selection = shiftedSelection;
        selection.add(position);
        // The next new label goes below this one, which keeps the dragged order.
        ++position;
    }
    // The labels that were recoloured end up selected together with the new ones.
    for (qsizetype index : updated.toList())
        selection.add(index);
    if (m_tableView && !updated.isEmpty())
        m_tableView->reloadDataForRowIndexes(updated);
    selectRows(selection);
    return true;
}

// The target row is a gap counted in the order before the move. Rows outside the list are dropped
// from the set, and if none remains nothing happens.
void PLMLabelAndStatusPane::moveRows_toRow(const platform::IndexSet& rows, int row)
{
    commitEditing();
    const qsizetype count = m_entries.arrangedObjects().size();
    row = std::clamp(row, 0, int(count));
    platform::IndexSet moved;
    for (qsizetype index : rows) {
        if (index >= 0 && index < count)
            moved.add(index);
    }
    if (moved.isEmpty())
        return;
    m_entries.beginMoveToRow(row);
    // The indexes all refer to the order before the move, so they need no adjusting from one call
    // to the next.
    for (qsizetype index : moved)
        m_entries.moveArrangedObjectAtOriginalIndex(index);
    m_entries.endMoveAndSelect_notify(false, true);
    // Moved rows from above the target leave gaps that pull the landing place up. Moving rows 1
    // and 3 to row 5 takes two from above it, so they land at 5 - 2 = 3 and rows 3 and 4 are
    // selected.
    selectRows(
        platform::IndexSet::range(row - JXDNDArrayController::rowsAboveRow_inIndexSet(row, moved), moved.count()));
}

// --- Chips --------------------------------------------------------------------------------------------------------

platform::Image PLMLabelAndStatusPane::iconForLabel(const QVariantMap& label)
{
    const QColor color = label.value(PLMLabelColor).value<QColor>();
    // Covers the no-entry row, and an index outside the list when called through
    // iconForLabelAtIndex.
    if (!color.isValid())
        return PLMApplicationImages::imageNamed(QStringLiteral("no-label"));
    const bool outlined = !JXApplicationAdditions::usesDarkMode();
    return platform::Image::drawn(QSizeF(16, 16), [&](QPainter& painter) {
        // A circle of 12 in a square of 16 leaves a margin of 2 on each side, which gives the
        // outline room.
        const QRectF circle(2, 2, 12, 12);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(outlined ? QPen(QColor::fromRgbF(0, 0, 0, 0.2f), 1) : QPen(Qt::NoPen));
        painter.setBrush(color);
        painter.drawEllipse(circle);
    });
}

platform::Image PLMLabelAndStatusPane::iconForLabelAtIndex(qsizetype index) const
{
    return iconForLabel(plmlabelandstatuspane::entryAt(m_entries.arrangedObjects(), index));
}

// --- Selection and views -------------------------------------------------------------------------------------------

void PLMLabelAndStatusPane::selectRows(const platform::IndexSet& rows)
{
    // Also works before the view exists, when there is nothing to select. The first of the rows is
    // scrolled into view.
    if (m_tableView) {
        m_tableView->selectRowIndexes(rows);
        if (!rows.isEmpty())
            m_tableView->scrollRowToVisible(int(rows.toList().first()));
    }
    updateButtons();
}

// Empty until the view is built, so the commands that need a selection beep or do nothing.
platform::IndexSet PLMLabelAndStatusPane::selectedRows() const
{
    return m_tableView ? m_tableView->selectedRowIndexes() : platform::IndexSet();
}

// Has to run after each change of the selection or the entries. The buttons are checked because
// entries can be set before the view is made.
void PLMLabelAndStatusPane::updateButtons()
{
    if (m_removeButton)
        m_removeButton->setEnabled(canRemoveSelectedEntries());
    if (m_makeDefaultButton)
        m_makeDefaultButton->setEnabled(selectedRows().count() == 1);
}

void PLMLabelAndStatusPane::reload()
{
    if (!m_tableView)
        return;
    m_tableView->reloadData();
    updateButtons();
}

QWidget* PLMLabelAndStatusPane::defaultFirstResponder()
{
    // Asking for the view builds it, and only then is there a table to return.
    view();
    return m_tableView;
}

std::unique_ptr<QWidget> PLMLabelAndStatusPane::makeView()
{
    auto view = std::make_unique<QWidget>();
    view->setObjectName(isLabelPane() ? QStringLiteral("LabelList") : QStringLiteral("StatusList"));
    auto* layout = new QVBoxLayout(view.get());
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(platform::localized("Custom Title:"), view.get()));
    m_titleField = new QLineEdit(view.get());
    m_titleField->setObjectName(QStringLiteral("titleField"));
    m_titleField->setPlaceholderText(isLabelPane() ? platform::localized("Label") : platform::localized("Status"));
    // Shows a title that was set before the field existed.
    m_titleField->setText(m_title);
    titleRow->addWidget(m_titleField, 1);
    layout->addLayout(titleRow);

    m_tableView = new platform::TableView(view.get());
    m_tableView->setObjectName(isLabelPane() ? QStringLiteral("labelTableView") : QStringLiteral("statusTableView"));
    // The pane stays the table's data source; the entries move, come and go through the list controller.
    m_entries.attachTableView(m_tableView);
    // The list controller needs to know the type under which this table writes row numbers,
    // because validateDrop and acceptDrop let it read them back.
    m_entries.setInternalDragType(internalType());
    if (isLabelPane()) {
        platform::TableColumn colorColumn = platform::TableColumn::make(ColorColumn, platform::localized("Color"), 50);
        colorColumn.maxWidth = 50;
        m_tableView->addTableColumn(colorColumn);
    }
    m_tableView->addTableColumn(platform::TableColumn::make(
        NameColumn, isLabelPane() ? platform::localized("Label") : platform::localized("Status"), 300, true));
    m_tableView->setRowHeight(20);
    m_tableView->setAllowsMultipleSelection(true);
    m_tableView->setDragEnabled(true);
    m_tableView->setAcceptDrops(true);
    // Move has to be in the mask because validateDrop answers it for a reordering, and Copy
    // because it answers that for entries from another table.
    m_tableView->setDraggingSourceOperationMask(platform::DragOperation::Move | platform::DragOperation::Copy, true);
    m_tableView->setDraggingSourceOperationMask(platform::DragOperation::Copy, false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    layout->addWidget(m_tableView, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("+"), view.get());
    add->setObjectName(QStringLiteral("addButton"));
    add->setFixedWidth(32);
    QObject::connect(add, &QPushButton::clicked, add, [this] { addEntry(); });
    m_removeButton = new QPushButton(QStringLiteral("-"), view.get());
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    m_removeButton->setFixedWidth(32);
    QObject::connect(m_removeButton, &QPushButton::clicked, m_removeButton, [this] { removeSelectedEntries(); });
    m_makeDefaultButton = JXPushButtons::make(platform::localized("Make Default"), view.get(),
        QStringLiteral("makeDefaultButton"), [this] { makeDefault(); });
    buttons->addWidget(add);
    buttons->addWidget(m_removeButton);
    buttons->addStretch();
    buttons->addWidget(m_makeDefaultButton);
    layout->addLayout(buttons);
    auto* hint
        = new QLabel(platform::localized("New documents receive the default entry (shown in bold)."), view.get());
    hint->setWordWrap(true);
    layout->addWidget(hint);
    return view;
}

void PLMLabelAndStatusPane::viewDidLoad()
{
    m_tableView->setDoubleAction([this](int row) {
        // The action reports only the row, so the column is found from the mouse position, in the
        // viewport coordinates that columnAt expects.
        const QPoint point = m_tableView->viewport()->mapFromGlobal(QCursor::pos());
        doubleClickRow(row, m_tableView->columnAt(point.x()));
    });
    reload();
}

// --- Table protocols -------------------------------------------------------------------------------------------

int PLMLabelAndStatusPane::numberOfRows(platform::TableView&)
{
    return int(m_entries.arrangedObjects().size());
}

QVariant PLMLabelAndStatusPane::objectValue(platform::TableView&, const platform::TableColumn* column, int row)
{
    // The colour column has no text value; drawCell paints its chip from the entry.
    if (!column || column->identifier != NameColumn)
        return {};
    return plmlabelandstatuspane::entryAt(m_entries.arrangedObjects(), row).value(nameKey()).toString();
}

// Receives the text when an edit ends. Only the name in the entry's map is replaced, so its tag
// and colour survive.
void PLMLabelAndStatusPane::setObjectValue(
    platform::TableView&, const QVariant& value, const platform::TableColumn* column, int row)
{
    if (!column || column->identifier != NameColumn || row < 0 || row >= m_entries.arrangedObjects().size())
        return;
    QVariantMap entry = m_entries.arrangedObjects().at(row).toMap();
    entry.insert(nameKey(), value.toString());
    m_entries.replaceObjectAtArrangedObjectIndex(row, entry);
}

// A colour cell has no text editor; doubleClickRow opens the colour panel for it.
bool PLMLabelAndStatusPane::shouldEditTableColumn(platform::TableView&, const platform::TableColumn* column, int)
{
    return column && column->identifier == NameColumn;
}

bool PLMLabelAndStatusPane::writeRows(platform::TableView&, const platform::IndexSet& rows, QMimeData& data)
{
    if (rows.isEmpty())
        return false;
    writeRowsToPasteboard(rows, data);
    return true;
}

// Tells a reordering from an import: the table's own rows are moved, while entries from another
// sheet are copied and stay where they came from.
quint64 PLMLabelAndStatusPane::validateDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    if (!info.data)
        return platform::DragOperation::None;
    // A reordering of this table's own rows, checked by the list controller.
    if (info.source == &view && info.data->hasFormat(internalType())) {
        if (!m_entries.internalRowsOfDrag(info.data))
            return platform::DragOperation::None;
        // Rows can only land between other rows, so the drop is always shown as a gap. A negative
        // row, with no row under the mouse, means the end of the list.
        view.setDropRow(
            row < 0 ? int(m_entries.arrangedObjects().size()) : row, platform::TableViewDropOperation::Above);
        return platform::DragOperation::Move;
    }
    if (!info.data->hasFormat(globalType()))
        return platform::DragOperation::None;
    // Dropping onto an entry would suggest replacing it, so the mark is moved to the gap above.
    if (operation == platform::TableViewDropOperation::On)
        view.setDropRow(
            row < 0 ? int(m_entries.arrangedObjects().size()) : row, platform::TableViewDropOperation::Above);
    return platform::DragOperation::Copy;
}

bool PLMLabelAndStatusPane::acceptDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation)
{
    if (!info.data)
        return false;
    // Has to match the end-of-list rule in validateDrop.
    if (row < 0)
        row = int(m_entries.arrangedObjects().size());
    if (info.source == &view && info.data->hasFormat(internalType())) {
        // Rows that are not ascending rows of this list (stale or crafted) move nothing.
        const auto rows = m_entries.internalRowsOfDrag(info.data);
        if (!rows)
            return false;
        platform::IndexSet moved;
        for (qsizetype index : *rows)
            moved.add(index);
        moveRows_toRow(moved, row);
        return true;
    }
    return acceptDroppedEntries(*info.data, row);
}

bool PLMLabelAndStatusPane::drawCell(platform::TableView&, QPainter& painter, const QStyleOptionViewItem& option,
    const platform::TableColumn* column, int row)
{
    if (!column || row < 0 || row >= m_entries.arrangedObjects().size())
        return false;
    // The cell's standard background and selection first.
    QStyleOptionViewItem cell = option;
    // Without its text and icon the style paints only the background and selection. Left in, the
    // name would be drawn twice.
    cell.text.clear();
    cell.icon = QIcon();
    cell.features &= ~QStyleOptionViewItem::HasDisplay;
    if (const QWidget* owner = option.widget)
        owner->style()->drawControl(QStyle::CE_ItemViewItem, &cell, &painter, owner);
    if (column->identifier == ColorColumn) {
        // Centres the 16-point chip on a whole pixel: in a cell 20 high that starts at 0, center()
        // gives 9 and the chip reaches from 1.5 to 17.5.
        const QRectF chip(option.rect.center().x() - 7.5, option.rect.center().y() - 7.5, 16, 16);
        iconForLabelAtIndex(row).draw(painter, chip);
        return true;
    }
    // The default entry's name is bold.
    QFont font = option.font;
    font.setBold(tagAt(row) == m_defaultTag);
    // The painter goes on to other cells, so the font and pen set here are restored at the end.
    painter.save();
    painter.setFont(font);
    const bool selected = option.state & QStyle::State_Selected;
    painter.setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Leaves 4 points free on the left and 2 on the right, so a column 300 wide has 294 for the
    // name. It is shortened by the metrics of the font in use, since bold text needs more room.
    const QRect rect = option.rect.adjusted(4, 0, -2, 0);
    painter.drawText(rect, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(font).elidedText(
            plmlabelandstatuspane::entryAt(m_entries.arrangedObjects(), row).value(nameKey()).toString(),
            Qt::ElideRight, rect.width()));
    painter.restore();
    return true;
}

void PLMLabelAndStatusPane::selectionDidChange(platform::TableView&)
{
    updateButtons();
}

// True means the key has been dealt with; anything else is left to the table.
bool PLMLabelAndStatusPane::keyDown(platform::TableView&, const platform::Event& event)
{
    if (event.keyCode == platform::KeyCode::Return || event.keyCode == platform::KeyCode::KeypadEnter) {
        // A user setting decides what Return does: add a new entry, or edit the name of the first
        // selected one.
        if (platform::UserDefaults::standard().boolForKey(PLMCreateNewItemsOnReturn)) {
            addEntry();
        } else if (const platform::IndexSet selected = selectedRows(); selected.isEmpty()) {
            platform::beep();
        } else {
            editNameAtRow(int(selected.toList().first()));
        }
        return true;
    }
    if (event.keyCode == platform::KeyCode::Delete || event.keyCode == platform::KeyCode::ForwardDelete) {
        deleteSelectedEntries();
        return true;
    }
    if (event.modifierFlags & platform::ModifierFlag::Command) {
        // In lower case, so that Caps Lock or Shift does not get in the way of the shortcut.
        const QString key = event.characters.toLower();
        if (key == QLatin1String("c")) {
            copySelectionFromTableView();
            return true;
        }
        if (key == QLatin1String("v")) {
            acceptPasteInTableView();
            return true;
        }
    }
    return false;
}
