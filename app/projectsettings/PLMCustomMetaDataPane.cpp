// The custom metadata page of the project settings sheet: field copies, saving, identifiers and drags.
#include "app/projectsettings/PLMCustomMetaDataPane.h"

#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMColorWell.h"
#include "app/metadata/PLMOutlinerColumns.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMProjectFoldersPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectsettings/PLMProjectSettingsSheetController.h"
#include "app/projectsettings/PLMSettingsSheetPasteboard.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace plmcustommetadatapane {

// Opaque red, the color a working copy starts with when its field has none. The color well shows
// it, but it is not saved while the color switch is off.
QColor defaultFieldColor()
{
    return QColor::fromRgbF(1, 0, 0);
}

// Tells a missing key from a stored one: an absent key gives the fallback, while a stored value
// that cannot be read as a number gives 0.
qint64 integerOf(const QVariantMap& field, const QString& key, qint64 fallback = 0)
{
    return field.contains(key) ? field.value(key).toLongLong() : fallback;
}

// isLetterOrNumber covers all of Unicode, so accented letters and other scripts count; "--" and
// the empty string do not.
bool hasLetterOrDigit(const QString& text)
{
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            return true;
    }
    return false;
}

} // namespace plmcustommetadatapane

QUrl PLMCustomMetaDataPane::dateFormatPatternsURL()
{
    return QUrl(QStringLiteral("https://www.unicode.org/reports/tr35/tr35-dates.html#Date_Format_Patterns"));
}

PLMCustomMetaDataPane::PLMCustomMetaDataPane() = default;

// The pane is data source and delegate of both tables. It unhooks itself while it is still whole,
// so a table that lives on a little longer cannot call back into a destroyed pane. The pointers
// are null when no view was made.
PLMCustomMetaDataPane::~PLMCustomMetaDataPane()
{
    for (platform::TableView* table : {m_fieldTable.data(), m_optionTable.data()}) {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }
}

// --- The working copies ------------------------------------------------------------------------------------------

QVariantMap PLMCustomMetaDataPane::fieldCopyFromField(const QVariantMap& field)
{
    using plmcustommetadatapane::integerOf;
    // A working copy holds each setting the editors read, whatever the field's type, so missing
    // ones get defaults here: type 0, empty texts, switches off. The function also takes its own
    // output as input, which acceptDroppedFields needs for fields that arrive by drag.
    QVariantMap copy;
    // A field without an identifier stays without one. metaDataListForSaving takes the gap as the
    // sign that a new identifier is due.
    if (field.contains(PLMCustomMetaDataIdentifierKey))
        copy.insert(PLMCustomMetaDataIdentifierKey, field.value(PLMCustomMetaDataIdentifierKey));
    copy.insert(PLMCustomMetaDataTitleKey, field.value(PLMCustomMetaDataTitleKey).toString());
    copy.insert(PLMCustomMetaDataTypeKey, integerOf(field, PLMCustomMetaDataTypeKey));
    copy.insert(PLMCustomMetaDataWrapsTextKey, field.value(PLMCustomMetaDataWrapsTextKey).toBool());
    copy.insert(PLMCustomMetaDataTextAlignmentKey, integerOf(field, PLMCustomMetaDataTextAlignmentKey));
    // A saved field has no switch for its color; a valid color means the switch is on. A field
    // with blue gives blue and true, a field without a color gives red and false and is saved
    // again without one.
    const QColor color = field.value(PLMCustomMetaDataColorKey).value<QColor>();
    copy.insert(PLMCustomMetaDataColorKey, color.isValid() ? color : plmcustommetadatapane::defaultFieldColor());
    // A copy that already is one (a dragged field) keeps its switch.
    copy.insert(PLMCustomMetaDataColorTextKey,
        field.contains(PLMCustomMetaDataColorTextKey) ? field.value(PLMCustomMetaDataColorTextKey).toBool()
                                                      : color.isValid());
    copy.insert(
        PLMCustomMetaDataDefaultCheckboxStateKey, field.value(PLMCustomMetaDataDefaultCheckboxStateKey).toBool());
    const qint64 dateType = integerOf(field, PLMCustomMetaDataDateFormatTypeKey);
    copy.insert(PLMCustomMetaDataDateFormatTypeKey, dateType);
    copy.insert(PLMCustomMetaDataDateIsAbsoluteKey, field.value(PLMCustomMetaDataDateIsAbsoluteKey).toBool());
    // Derived from the format type instead of read from the source, so the two cannot disagree in
    // a new copy. setValueOfSelectedField keeps them in step afterwards.
    copy.insert(PLMCustomMetaDataUsesCustomDateKey, dateType == CustomDateFormatType);
    copy.insert(PLMCustomMetaDataCustomDateFormatKey, field.value(PLMCustomMetaDataCustomDateFormatKey).toString());
    copy.insert(PLMCustomMetaDataListOptionsKey, field.value(PLMCustomMetaDataListOptionsKey).toList());
    copy.insert(PLMCustomMetaDataListNoneItemNameKey, field.value(PLMCustomMetaDataListNoneItemNameKey).toString());
    return copy;
}

void PLMCustomMetaDataPane::setMetaDataList(const QVariantList& fields)
{
    // A list that shares its storage with m_fields already is the working list, so copying it
    // would change nothing. The test compares storage, not contents. Two empty lists can count as
    // shared too, so an empty list is let through to the reload.
    if (!fields.isEmpty() && fields.isSharedWith(m_fields))
        return;
    QVariantList copies;
    for (const QVariant& field : fields)
        copies.append(fieldCopyFromField(field.toMap()));
    m_fields = copies;
    reloadFields();
}

QVariantList PLMCustomMetaDataPane::metaDataListForSaving() const
{
    // Builds the list the project stores: title, type, the settings of that type, and an
    // identifier. Settings of the other types live in the working copy as long as the sheet is
    // open and are dropped here, so a list turned into a checkbox gets its options back if it is
    // turned into a list again before saving. m_fields itself is not changed.
    QVariantList made;
    for (const QVariant& value : m_fields) {
        const QVariantMap copy = value.toMap();
        QVariantMap field;
        field.insert(PLMCustomMetaDataTitleKey, copy.value(PLMCustomMetaDataTitleKey).toString());
        const qint64 type = copy.value(PLMCustomMetaDataTypeKey).toLongLong();
        field.insert(PLMCustomMetaDataTypeKey, type);
        // The numbers follow the order of the type pop-up and of the editor pages in makeView: 0
        // text, 1 checkbox, 2 list, 3 date. Another type is saved with title, type and identifier
        // alone.
        switch (type) {
        case 0: {
            field.insert(PLMCustomMetaDataWrapsTextKey, copy.value(PLMCustomMetaDataWrapsTextKey).toBool());
            field.insert(PLMCustomMetaDataTextAlignmentKey, copy.value(PLMCustomMetaDataTextAlignmentKey).toLongLong());
            const QColor color = copy.value(PLMCustomMetaDataColorKey).value<QColor>();
            // The switch is stored as the presence of the color. Writing the color while the
            // switch is off would turn the switch on at the next load, because fieldCopyFromField
            // reads any valid color as on.
            if (copy.value(PLMCustomMetaDataColorTextKey).toBool() && color.isValid())
                field.insert(PLMCustomMetaDataColorKey, color);
            break;
        }
        case 1:
            field.insert(PLMCustomMetaDataDefaultCheckboxStateKey,
                copy.value(PLMCustomMetaDataDefaultCheckboxStateKey).toBool());
            break;
        case 2:
            field.insert(PLMCustomMetaDataListOptionsKey, copy.value(PLMCustomMetaDataListOptionsKey).toList());
            field.insert(
                PLMCustomMetaDataListNoneItemNameKey, copy.value(PLMCustomMetaDataListNoneItemNameKey).toString());
            break;
        case 3:
            field.insert(
                PLMCustomMetaDataDateFormatTypeKey, copy.value(PLMCustomMetaDataDateFormatTypeKey).toLongLong());
            // The pattern is saved beside a preset format as well, so it is there again when the
            // user goes back to Custom.
            if (copy.contains(PLMCustomMetaDataCustomDateFormatKey))
                field.insert(
                    PLMCustomMetaDataCustomDateFormatKey, copy.value(PLMCustomMetaDataCustomDateFormatKey).toString());
            field.insert(PLMCustomMetaDataDateIsAbsoluteKey, copy.value(PLMCustomMetaDataDateIsAbsoluteKey).toBool());
            break;
        default:
            break;
        }
        // An existing identifier is kept even when the title has changed. New ones are checked
        // against made, which already holds those given earlier in this loop, so two new fields
        // with the same title get different identifiers.
        const QString identifier = copy.value(PLMCustomMetaDataIdentifierKey).toString();
        field.insert(PLMCustomMetaDataIdentifierKey,
            identifier.isEmpty()
                ? uniqueIdentifierFromTitle_forNewMetaDataList(copy.value(PLMCustomMetaDataTitleKey).toString(), made)
                : identifier);
        made.append(field);
    }
    return made;
}

QString PLMCustomMetaDataPane::uniqueIdentifierFromTitle_forNewMetaDataList(
    const QString& title, const QVariantList& made) const
{
    // Both lists are needed: made has the identifiers just given out, m_fields those of existing
    // fields further down that made does not contain yet. Without the second, a new field could
    // take the identifier of a field below it. Lower case makes "Status" and "status" count as the
    // same.
    QSet<QString> taken;
    for (const QVariantList* list : {&made, &m_fields}) {
        for (const QVariant& field : *list) {
            const QString identifier = field.toMap().value(PLMCustomMetaDataIdentifierKey).toString();
            if (!identifier.isEmpty())
                taken.insert(identifier.toLower());
        }
    }
    // The outliner's standard columns count as taken, so a custom field is kept off their
    // identifiers.
    for (const QString& column : PLMOutlinerColumns::standardOutlinerColumnIdentifiers())
        taken.insert(column.toLower());
    QString base = PLMProjectSettingsSheetController::baseUniqueCustomMetaDataIdentifierFromTitle(title);
    // An identifier of nothing but punctuation (or nothing at all) would name no column.
    if (!plmcustommetadatapane::hasLetterOrDigit(base))
        base = QStringLiteral("field");
    // A free base is used as it is. If "status" and "status1" are taken, the loop below returns
    // "status2". It ends because taken is finite while the numbers go on.
    if (!taken.contains(base))
        return base;
    for (qint64 number = 1;; ++number) {
        const QString candidate = base + QString::number(number);
        if (!taken.contains(candidate))
            return candidate;
    }
}

QString PLMCustomMetaDataPane::descriptionForDateFormatType(qint64 type)
{
    static const char* const names[]
        = {"Short", "Medium", "Long", "Full", "Short+Time", "Medium+Time", "Long+Time", "Full+Time", "Time"};
    // The type is the index into the names: 0 gives "Short", 8 gives "Time". A type outside 0 to 8
    // gives a null string, which setUpMetaDataDatesList takes as having no description.
    return type >= 0 && type <= 8 ? platform::localized(names[type]) : QString();
}

void PLMCustomMetaDataPane::setProjectDocument(PLMProjectPort* document)
{
    // Setting a project loads nothing yet; the fields come with synchronizeWithMainDocument.
    m_document = document;
    // A sheet without its project keeps no copies.
    if (!document)
        setMetaDataList({});
}

// Builds the view first so that the reload reaches the tables. The fields are read anew from the
// project, which drops edits that were not saved.
void PLMCustomMetaDataPane::synchronizeWithMainDocument()
{
    view();
    setMetaDataList(m_document ? PLMBinderMetadataPort::of(m_document)->customMetaDataList() : QVariantList());
}

// Replaces the project's whole list with the working copies, so the pane has to be synchronized
// before it is saved; a list that was never loaded would be written as empty.
void PLMCustomMetaDataPane::saveToMainDocument()
{
    if (!m_document)
        return;
    // Text still being typed in a cell is not in m_fields until its editor is committed.
    commitEditing();
    PLMProjectFoldersPort::of(m_document)->setCustomMetaDataList(metaDataListForSaving());
}

// --- Commands ------------------------------------------------------------------------------------------------------

void PLMCustomMetaDataPane::commitEditing()
{
    // Stores the text of an open cell editor in the working copies. Commands that insert, remove
    // or move rows call this first, because an editor's text belongs to a row number: after a
    // removal above it, the text could end up on the neighboring row. Without a table or an open
    // editor nothing happens.
    for (platform::TableView* table : {m_fieldTable.data(), m_optionTable.data()}) {
        if (!table || !table->isEditing())
            continue;
        // The open editor of the current cell (closed editors linger as children until deleted).
        if (auto* field = qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()))) {
            // The order counts: closing the editor without committing would discard the typed
            // text.
            Q_EMIT table->itemDelegate()->commitData(field);
            Q_EMIT table->itemDelegate()->closeEditor(field);
        }
    }
}

void PLMCustomMetaDataPane::addMetaDataField()
{
    commitEditing();
    // Starting from an empty map gives a text field with every default and no identifier; the
    // identifier is made on saving, from the title the user is about to type.
    QVariantMap field = fieldCopyFromField({});
    field.insert(PLMCustomMetaDataListNoneItemNameKey, platform::localized("None"));
    const platform::IndexSet selected = selectedFieldRows();
    // The field goes below the first selected row, or to the end when nothing is selected. With
    // rows 1 and 3 selected it becomes row 2.
    const int row = selected.isEmpty() ? int(m_fields.size()) : int(selected.toList().first()) + 1;
    m_fields.insert(row, field);
    // The table has to know the new row before the row can be selected, scrolled to and edited.
    reloadFields();
    selectFieldRows({row});
    if (m_fieldTable) {
        m_fieldTable->scrollRowToVisible(row);
        m_fieldTable->editColumn(m_fieldTable->columnWithIdentifier(TitleColumn), row);
    }
}

void PLMCustomMetaDataPane::removeSelectedMetaDataFields()
{
    commitEditing();
    const QList<qsizetype> rows = selectedFieldRows().toList();
    // Going from the last row up keeps the remaining numbers valid. For rows 1 and 3, removing 1
    // first would make the old row 3 into row 2, and the wrong field would go next.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (*it < m_fields.size())
            m_fields.removeAt(*it);
    }
    reloadFields();
}

// With several rows selected the first one stands for them all: the editors show it, and
// setValueOfSelectedField changes it alone. An empty map means no selection, which refreshEditors
// relies on; a working copy is never empty.
QVariantMap PLMCustomMetaDataPane::selectedField() const
{
    const platform::IndexSet selected = selectedFieldRows();
    return selected.isEmpty() ? QVariantMap() : m_fields.value(selected.toList().first()).toMap();
}

void PLMCustomMetaDataPane::setValueOfSelectedField(const QString& key, const QVariant& value)
{
    const platform::IndexSet selected = selectedFieldRows();
    if (selected.isEmpty() || selected.toList().first() >= m_fields.size())
        return;
    const qsizetype row = selected.toList().first();
    // toMap returns a copy, so the changed map has to be put back into the list.
    QVariantMap field = m_fields.at(row).toMap();
    field.insert(key, value);
    if (key == PLMCustomMetaDataDateFormatTypeKey)
        field.insert(PLMCustomMetaDataUsesCustomDateKey, value.toLongLong() == CustomDateFormatType);
    m_fields[row] = field;
    // Brings dependent controls in line with the new value: the color well follows the color
    // switch, the pattern field follows the date format, and the visible page follows the type.
    refreshEditors();
}

QVariantList PLMCustomMetaDataPane::selectedFieldOptions() const
{
    return selectedField().value(PLMCustomMetaDataListOptionsKey).toList();
}

// Stores the options of the first selected field without redrawing. Adding, removing and moving
// options change the rows, so those callers run reloadOptions afterwards.
void PLMCustomMetaDataPane::setSelectedFieldOptions(const QVariantList& options)
{
    const platform::IndexSet selected = selectedFieldRows();
    if (selected.isEmpty() || selected.toList().first() >= m_fields.size())
        return;
    const qsizetype row = selected.toList().first();
    QVariantMap field = m_fields.at(row).toMap();
    field.insert(PLMCustomMetaDataListOptionsKey, options);
    m_fields[row] = field;
}

void PLMCustomMetaDataPane::addCustomMetaDataListItem()
{
    commitEditing();
    // Options are kept inside a field, so without a selected field there is nowhere to put one.
    if (selectedFieldRows().isEmpty()) {
        platform::beep();
        return;
    }
    QVariantList options = selectedFieldOptions();
    // The new identifier is one above the largest number in use: options 0, 1 and 4 give 5, and
    // gaps are not filled. Starting at -1 gives the first option 0. Identifiers that are not
    // numbers are skipped.
    qint64 largest = -1;
    for (const QVariant& option : options) {
        bool ok = false;
        const qint64 identifier = option.toMap().value(PLMCustomMetaDataListItemIDKey).toString().toLongLong(&ok);
        if (ok)
            largest = std::max(largest, identifier);
    }
    const platform::IndexSet selected = selectedOptionRows();
    // Placed like a new field, below the first selected option or at the end. The position is
    // independent of the identifier, so an option in the middle can carry the highest number.
    const int row = selected.isEmpty() ? int(options.size()) : int(selected.toList().first()) + 1;
    options.insert(row,
        QVariantMap {{PLMCustomMetaDataListItemIDKey, QString::number(largest + 1)},
            {PLMCustomMetaDataListItemNameKey, QString()}});
    setSelectedFieldOptions(options);
    reloadOptions();
    selectOptionRows({row});
    if (m_optionTable) {
        m_optionTable->scrollRowToVisible(row);
        m_optionTable->editColumn(0, row);
    }
}

void PLMCustomMetaDataPane::removeCustomMetaDataListItem()
{
    commitEditing();
    // Read after the commit. A list taken earlier would hold the old text of a cell being edited,
    // and storing it below would undo the edit.
    QVariantList options = selectedFieldOptions();
    const QList<qsizetype> rows = selectedOptionRows().toList();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (*it < options.size())
            options.removeAt(*it);
    }
    setSelectedFieldOptions(options);
    reloadOptions();
}

void PLMCustomMetaDataPane::doubleClickMetaDataRow(int row, int column)
{
    // Clicks below the last row or outside the title column are ignored.
    if (selectedFieldRows().isEmpty() || !m_fieldTable || row < 0 || row >= m_fields.size()
        || column != m_fieldTable->columnWithIdentifier(TitleColumn))
        return;
    // Reduces a multiple selection to the clicked row, so the editors on the right belong to the
    // field whose title is being edited.
    selectFieldRows({row});
    m_fieldTable->editColumn(column, row);
}

void PLMCustomMetaDataPane::doubleClickMetaDataListRow(int row, int column)
{
    // The table has a single column, so any valid column will do; columnAt gives -1 for a point
    // outside the columns, which the test on column filters out.
    if (selectedOptionRows().isEmpty() || !m_optionTable || row < 0 || column < 0
        || row >= selectedFieldOptions().size())
        return;
    selectOptionRows({row});
    m_optionTable->editColumn(column, row);
}

// Replaces the plain format names with the current time written in each format, followed by the
// name in parentheses. The texts change but not the order, since an entry's index is the stored
// format type.
void PLMCustomMetaDataPane::setUpMetaDataDatesList()
{
    if (!m_datePopUp)
        return;
    platform::DateFormatter formatter;
    // Taken once, so all samples show the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // Stops before the last entry, Custom, which has no fixed format to show. The loop also does
    // nothing for an empty pop-up, where count() - 1 would be negative.
    for (int index = 0; index + 1 < m_datePopUp->count(); ++index) {
        PLMProjectSettingsSheetController::setFormatForDateFormatter_formatType_customFormat_absolute(
            formatter, index, QString(), false);
        QString title = formatter.stringFromDate(now);
        const QString description = descriptionForDateFormatType(index);
        if (!description.isEmpty())
            title += QStringLiteral(" (%1)").arg(description);
        m_datePopUp->setItemText(index, title);
    }
}

void PLMCustomMetaDataPane::openCustomMetaDataDatesUnicodeLink()
{
    platform::Workspace::openURL(dateFormatPatternsURL());
}

// Selects the first field with exactly this identifier and scrolls to it. If no field has it, the
// selection stays as it was. Fields added since the last load have no identifier yet, so they
// cannot be found by name here.
void PLMCustomMetaDataPane::showFieldWithIdentifier(const QString& identifier)
{
    for (qsizetype row = 0; row < m_fields.size(); ++row) {
        if (m_fields.at(row).toMap().value(PLMCustomMetaDataIdentifierKey).toString() == identifier) {
            selectFieldRows({row});
            if (m_fieldTable)
                m_fieldTable->scrollRowToVisible(int(row));
            return;
        }
    }
}

// --- Drags ------------------------------------------------------------------------------------------------------

void PLMCustomMetaDataPane::writeRowsToPasteboard(const platform::IndexSet& rows, QMimeData& data) const
{
    // The drag carries the rows in two forms: their numbers, for a move within this table, and the
    // complete fields, for a copy into another list. acceptDrop picks the form by the drag's
    // source.
    QVariantList fields;
    for (qsizetype row : rows.toList())
        fields.append(m_fields.value(row));
    data.setData(
        PLMSettingsSheetPasteboard::InternalCustomMetaDataType, PLMSettingsSheetPasteboard::dataForRows(rows.toList()));
    data.setData(PLMSettingsSheetPasteboard::GlobalCustomMetaDataType,
        PLMSettingsSheetPasteboard::dataForCustomMetaDataFields(fields));
}

bool PLMCustomMetaDataPane::acceptDroppedFields(const QMimeData& data, int row)
{
    if (!data.hasFormat(PLMSettingsSheetPasteboard::GlobalCustomMetaDataType))
        return false;
    commitEditing();
    // A position outside the list is brought to its nearest end. Two fields dropped at row 1
    // become rows 1 and 2 in their dragged order, and both are selected afterwards.
    int position = std::clamp(row, 0, int(m_fields.size()));
    platform::IndexSet inserted;
    for (const QVariant& value : PLMSettingsSheetPasteboard::customMetaDataFieldsFromData(
             data.data(PLMSettingsSheetPasteboard::GlobalCustomMetaDataType))) {
        // Fills in whatever settings the dragged data lacks. The identifier is then taken out
        // because a field of this project may already have the same one.
        QVariantMap field = fieldCopyFromField(value.toMap());
        // The field gets an identifier of this project on OK.
        field.remove(PLMCustomMetaDataIdentifierKey);
        m_fields.insert(position, field);
        inserted.add(position++);
    }
    reloadFields();
    selectFieldRows(inserted);
    return true;
}

void PLMCustomMetaDataPane::moveRows(QVariantList& list, const platform::IndexSet& rows, int row)
{
    // Splits the list into moved and remaining entries, then puts the moved ones back as a block
    // in their list order. Example: A B C D with rows 0 and 2 dropped at 3: the target starts at
    // 3, falls to 1 because both rows lie above it, and B D becomes B A C D.
    QVariantList moved;
    QVariantList kept;
    int target = std::clamp(row, 0, int(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (rows.contains(i)) {
            moved.append(list.at(i));
            // The drop row counts entries of the full list, but the block is inserted into kept,
            // which lacks the moved ones. Each moved entry above the drop point therefore shifts
            // the target up by one.
            if (i < row)
                --target;
        } else {
            kept.append(list.at(i));
        }
    }
    for (qsizetype i = 0; i < moved.size(); ++i)
        kept.insert(target + i, moved.at(i));
    list = kept;
}

// --- Selection and views -------------------------------------------------------------------------------------------

void PLMCustomMetaDataPane::selectFieldRows(const platform::IndexSet& rows)
{
    // Selecting from code refreshes the options and editors itself, so the result does not depend
    // on the table reporting the change through selectionDidChange.
    if (m_fieldTable)
        m_fieldTable->selectRowIndexes(rows);
    reloadOptions();
    refreshEditors();
}

platform::IndexSet PLMCustomMetaDataPane::selectedFieldRows() const
{
    // The table holds the selection and the pane keeps no copy of it. Before the view exists the
    // set is empty, which the commands treat as nothing selected.
    return m_fieldTable ? m_fieldTable->selectedRowIndexes() : platform::IndexSet();
}

void PLMCustomMetaDataPane::selectOptionRows(const platform::IndexSet& rows)
{
    if (m_optionTable)
        m_optionTable->selectRowIndexes(rows);
}

platform::IndexSet PLMCustomMetaDataPane::selectedOptionRows() const
{
    return m_optionTable ? m_optionTable->selectedRowIndexes() : platform::IndexSet();
}

// Needed after rows of m_fields were added, removed or moved. Before the view is built it does
// nothing; viewDidLoad calls it again and so shows copies that were set earlier.
void PLMCustomMetaDataPane::reloadFields()
{
    if (!m_fieldTable)
        return;
    m_fieldTable->reloadData();
    // After the field table, because the options and editors are read through its selection.
    reloadOptions();
    refreshEditors();
}

void PLMCustomMetaDataPane::reloadOptions()
{
    if (m_optionTable)
        m_optionTable->reloadData();
}

// Shows the first selected field in the controls on the right, on the page for its type. Without a
// selection the controls are disabled and show the values of an empty field.
void PLMCustomMetaDataPane::refreshEditors()
{
    if (!m_editors)
        return;
    // setChecked emits toggled just as a click does. While this flag is set, the switches'
    // handlers ignore the signal; otherwise they would write values back in the middle of the
    // refresh and start another one.
    m_refreshing = true;
    const QVariantMap field = selectedField();
    const bool hasField = !field.isEmpty();
    if (m_removeFieldButton)
        m_removeFieldButton->setEnabled(hasField);
    m_typePopUp->setEnabled(hasField);
    m_editors->setEnabled(hasField);
    // Keeps the index within the four pages. A stored type of 7 shows the date page, but the
    // working copy keeps 7 until the user picks a type.
    const qint64 type = std::clamp<qint64>(field.value(PLMCustomMetaDataTypeKey).toLongLong(), 0, 3);
    m_typePopUp->setCurrentIndex(int(type));
    m_editors->setCurrentIndex(int(type));
    m_wrapsSwitch->setChecked(field.value(PLMCustomMetaDataWrapsTextKey).toBool());
    m_alignmentPopUp->setCurrentIndex(
        int(std::clamp<qint64>(field.value(PLMCustomMetaDataTextAlignmentKey).toLongLong(), 0, 2)));
    const bool colored = field.value(PLMCustomMetaDataColorTextKey).toBool();
    m_colorSwitch->setChecked(colored);
    // Needs both conditions: a color can be picked only for a selected field whose color switch is
    // on.
    m_colorWell->setEnabled(hasField && colored);
    m_colorWell->setColor(field.value(PLMCustomMetaDataColorKey).value<QColor>());
    m_checkboxDefault->setChecked(field.value(PLMCustomMetaDataDefaultCheckboxStateKey).toBool());
    m_noneNameField->setText(field.value(PLMCustomMetaDataListNoneItemNameKey).toString());
    m_datePopUp->setCurrentIndex(
        int(std::clamp<qint64>(field.value(PLMCustomMetaDataDateFormatTypeKey).toLongLong(), 0, CustomDateFormatType)));
    m_customDateField->setText(field.value(PLMCustomMetaDataCustomDateFormatKey).toString());
    // The pattern stays visible for preset formats but can be edited only with Custom chosen.
    m_customDateField->setEnabled(field.value(PLMCustomMetaDataUsesCustomDateKey).toBool());
    m_absoluteSwitch->setChecked(field.value(PLMCustomMetaDataDateIsAbsoluteKey).toBool());
    // Comes after the well has its color and enabled state, because the preview reads both from
    // it.
    updateDarkColorPreview();
    m_refreshing = false;
}

void PLMCustomMetaDataPane::updateDarkColorPreview()
{
    if (!m_darkPreview || !m_colorWell)
        return;
    // The well shows the color as chosen; the preview shows what foregroundColorForTextColor makes
    // of it, and is visible in dark mode only.
    m_darkPreview->setVisible(JXApplicationAdditions::usesDarkMode());
    m_darkPreview->setEnabled(m_colorWell->isEnabled());
    const QColor shown = JXColorAdditions::foregroundColorForTextColor(m_colorWell->color(), QColor(Qt::white));
    // HexArgb writes the color as #AARRGGBB, which keeps the alpha that the default name() format
    // leaves out.
    m_darkPreview->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 1px solid palette(mid); }")
                                     .arg(shown.name(QColor::HexArgb)));
}

QWidget* PLMCustomMetaDataPane::defaultFirstResponder()
{
    // Builds the view if needed; until then m_fieldTable is null.
    view();
    return m_fieldTable;
}

std::unique_ptr<QWidget> PLMCustomMetaDataPane::makeView()
{
    // Creates the controls and their connections; the contents follow in viewDidLoad. The order of
    // pop-up entries and pages is part of the stored format, since their indexes are saved as
    // numbers. A further type would go at the end and also need a page, a case in
    // metaDataListForSaving and a wider clamp in refreshEditors.
    auto view = std::make_unique<QWidget>();
    view->setObjectName(QStringLiteral("CustomMetaData"));
    auto* layout = new QHBoxLayout(view.get());

    auto* left = new QVBoxLayout;
    m_fieldTable = new platform::TableView(view.get());
    m_fieldTable->setObjectName(QStringLiteral("metaDataTableView"));
    m_fieldTable->addTableColumn(platform::TableColumn::make(TitleColumn, platform::localized("Field"), 120, true));
    m_fieldTable->setAllowsMultipleSelection(true);
    m_fieldTable->setDragEnabled(true);
    m_fieldTable->setAcceptDrops(true);
    // Drags that stay in the program may move or copy. Those that leave it may only copy, so a
    // field dragged out is not taken from this list.
    m_fieldTable->setDraggingSourceOperationMask(platform::DragOperation::Move | platform::DragOperation::Copy, true);
    m_fieldTable->setDraggingSourceOperationMask(platform::DragOperation::Copy, false);
    m_fieldTable->setDataSource(this);
    m_fieldTable->setDelegate(this);
    left->addWidget(m_fieldTable, 1);
    auto* fieldButtons = new QHBoxLayout;
    auto* addField = new QPushButton(QStringLiteral("+"), view.get());
    addField->setObjectName(QStringLiteral("addFieldButton"));
    addField->setFixedWidth(32);
    QObject::connect(addField, &QPushButton::clicked, addField, [this] { addMetaDataField(); });
    m_removeFieldButton = new QPushButton(QStringLiteral("-"), view.get());
    m_removeFieldButton->setObjectName(QStringLiteral("removeFieldButton"));
    m_removeFieldButton->setFixedWidth(32);
    QObject::connect(
        m_removeFieldButton, &QPushButton::clicked, m_removeFieldButton, [this] { removeSelectedMetaDataFields(); });
    fieldButtons->addWidget(addField);
    fieldButtons->addWidget(m_removeFieldButton);
    fieldButtons->addStretch();
    left->addLayout(fieldButtons);
    layout->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    auto* typeRow = new QFormLayout;
    m_typePopUp = new QComboBox(view.get());
    m_typePopUp->setObjectName(QStringLiteral("typePopUp"));
    for (const char* name : {"Text", "Checkbox", "List", "Date"})
        m_typePopUp->addItem(platform::localized(name));
    // activated reports choices made by the user and not setCurrentIndex, so unlike the switches
    // the pop-ups need no m_refreshing test.
    QObject::connect(m_typePopUp, &QComboBox::activated, m_typePopUp,
        [this](int index) { setValueOfSelectedField(PLMCustomMetaDataTypeKey, qint64(index)); });
    typeRow->addRow(platform::localized("Type:"), m_typePopUp);
    right->addLayout(typeRow);
    m_editors = new QStackedWidget(view.get());
    m_editors->setObjectName(QStringLiteral("fieldEditorTabView"));

    // Text fields.
    auto* textPage = new QWidget;
    auto* textForm = new QFormLayout(textPage);
    m_wrapsSwitch = new QCheckBox(platform::localized("Wrap text in outliner"), textPage);
    QObject::connect(m_wrapsSwitch, &QCheckBox::toggled, m_wrapsSwitch, [this](bool on) {
        if (!m_refreshing)
            setValueOfSelectedField(PLMCustomMetaDataWrapsTextKey, on);
    });
    textForm->addRow(m_wrapsSwitch);
    m_alignmentPopUp = new QComboBox(textPage);
    // The index is the stored alignment: 0 left, 1 right, 2 center. Changing the order would
    // change the meaning of saved fields.
    for (const char* name : {"Left", "Right", "Center"})
        m_alignmentPopUp->addItem(platform::localized(name));
    QObject::connect(m_alignmentPopUp, &QComboBox::activated, m_alignmentPopUp,
        [this](int index) { setValueOfSelectedField(PLMCustomMetaDataTextAlignmentKey, qint64(index)); });
    textForm->addRow(platform::localized("Alignment:"), m_alignmentPopUp);
    auto* colorRow = new QHBoxLayout;
    m_colorSwitch = new QCheckBox(platform::localized("Color text"), textPage);
    m_colorSwitch->setObjectName(QStringLiteral("colorSwitch"));
    QObject::connect(m_colorSwitch, &QCheckBox::toggled, m_colorSwitch, [this](bool on) {
        if (!m_refreshing)
            setValueOfSelectedField(PLMCustomMetaDataColorTextKey, on);
    });
    m_colorWell = new PLMColorWell(textPage);
    m_colorWell->setObjectName(QStringLiteral("colorWell"));
    // Stores the picked color in the working copy. Whether it is saved still depends on the color
    // switch.
    m_colorWell->setColorChangedHandler(
        [this](const QColor& color) { setValueOfSelectedField(PLMCustomMetaDataColorKey, color); });
    m_darkPreview = new QFrame(textPage);
    m_darkPreview->setObjectName(QStringLiteral("darkColorPreview"));
    m_darkPreview->setFixedSize(24, 24);
    m_darkPreview->setToolTip(platform::localized("The color in the dark appearance"));
    colorRow->addWidget(m_colorSwitch);
    colorRow->addWidget(m_colorWell);
    colorRow->addWidget(m_darkPreview);
    colorRow->addStretch();
    textForm->addRow(colorRow);
    m_editors->addWidget(textPage);

    // Checkboxes.
    auto* checkboxPage = new QWidget;
    auto* checkboxForm = new QFormLayout(checkboxPage);
    m_checkboxDefault = new QCheckBox(platform::localized("Checked by default"), checkboxPage);
    QObject::connect(m_checkboxDefault, &QCheckBox::toggled, m_checkboxDefault, [this](bool on) {
        if (!m_refreshing)
            setValueOfSelectedField(PLMCustomMetaDataDefaultCheckboxStateKey, on);
    });
    checkboxForm->addRow(m_checkboxDefault);
    // The second page, index 1, to match the checkbox type; the pages have to be added in the
    // order of the type pop-up.
    m_editors->addWidget(checkboxPage);

    // Lists.
    auto* listPage = new QWidget;
    auto* listLayout = new QVBoxLayout(listPage);
    m_optionTable = new platform::TableView(listPage);
    m_optionTable->setObjectName(QStringLiteral("listOptionTableView"));
    m_optionTable->addTableColumn(
        platform::TableColumn::make(OptionNameColumn, platform::localized("Options"), 200, true));
    m_optionTable->setAllowsMultipleSelection(true);
    m_optionTable->setDragEnabled(true);
    m_optionTable->setAcceptDrops(true);
    // Options can be moved within their table but not dragged elsewhere, in line with
    // validateDrop, which accepts them from the same table only.
    m_optionTable->setDraggingSourceOperationMask(platform::DragOperation::Move, true);
    m_optionTable->setDraggingSourceOperationMask(platform::DragOperation::None, false);
    // Both tables use the pane as data source and delegate. The table methods below tell them
    // apart by comparing the view with m_optionTable or m_fieldTable.
    m_optionTable->setDataSource(this);
    m_optionTable->setDelegate(this);
    listLayout->addWidget(m_optionTable, 1);
    auto* optionButtons = new QHBoxLayout;
    auto* addOption = new QPushButton(QStringLiteral("+"), listPage);
    addOption->setFixedWidth(32);
    QObject::connect(addOption, &QPushButton::clicked, addOption, [this] { addCustomMetaDataListItem(); });
    auto* removeOption = new QPushButton(QStringLiteral("-"), listPage);
    removeOption->setFixedWidth(32);
    QObject::connect(removeOption, &QPushButton::clicked, removeOption, [this] { removeCustomMetaDataListItem(); });
    optionButtons->addWidget(addOption);
    optionButtons->addWidget(removeOption);
    optionButtons->addStretch();
    listLayout->addLayout(optionButtons);
    auto* noneForm = new QFormLayout;
    m_noneNameField = new QLineEdit(listPage);
    // textEdited is emitted for typing but not for the setText in refreshEditors, so the handler
    // needs no m_refreshing test.
    QObject::connect(m_noneNameField, &QLineEdit::textEdited, m_noneNameField,
        [this](const QString& text) { setValueOfSelectedField(PLMCustomMetaDataListNoneItemNameKey, text); });
    noneForm->addRow(platform::localized("No selection:"), m_noneNameField);
    listLayout->addLayout(noneForm);
    m_editors->addWidget(listPage);

    // Dates.
    auto* datePage = new QWidget;
    auto* dateForm = new QFormLayout(datePage);
    m_datePopUp = new QComboBox(datePage);
    m_datePopUp->setObjectName(QStringLiteral("dateFormatPopUp"));
    // The presets fill the indexes below CustomDateFormatType, which gives Custom, added next,
    // exactly that index. The names are replaced by sample dates in setUpMetaDataDatesList.
    for (qint64 type = 0; type < CustomDateFormatType; ++type)
        m_datePopUp->addItem(descriptionForDateFormatType(type));
    m_datePopUp->addItem(platform::localized("Custom"));
    QObject::connect(m_datePopUp, &QComboBox::activated, m_datePopUp,
        [this](int index) { setValueOfSelectedField(PLMCustomMetaDataDateFormatTypeKey, qint64(index)); });
    dateForm->addRow(platform::localized("Format:"), m_datePopUp);
    m_customDateField = new QLineEdit(datePage);
    m_customDateField->setObjectName(QStringLiteral("customDateFormatField"));
    QObject::connect(m_customDateField, &QLineEdit::textEdited, m_customDateField,
        [this](const QString& text) { setValueOfSelectedField(PLMCustomMetaDataCustomDateFormatKey, text); });
    auto* customRow = new QHBoxLayout;
    customRow->addWidget(m_customDateField, 1);
    auto* link = new QPushButton(platform::localized("Date Format Patterns"), datePage);
    link->setFlat(true);
    QObject::connect(link, &QPushButton::clicked, link, [this] { openCustomMetaDataDatesUnicodeLink(); });
    customRow->addWidget(link);
    dateForm->addRow(platform::localized("Custom format:"), customRow);
    m_absoluteSwitch = new QCheckBox(platform::localized("Ignore time zones (absolute dates)"), datePage);
    QObject::connect(m_absoluteSwitch, &QCheckBox::toggled, m_absoluteSwitch, [this](bool on) {
        if (!m_refreshing)
            setValueOfSelectedField(PLMCustomMetaDataDateIsAbsoluteKey, on);
    });
    dateForm->addRow(m_absoluteSwitch);
    m_editors->addWidget(datePage);

    right->addWidget(m_editors, 1);
    layout->addLayout(right, 3);
    return view;
}

void PLMCustomMetaDataPane::viewDidLoad()
{
    // The action passes the row but no column, so the column is worked out from the pointer.
    // columnAt expects viewport coordinates, hence the mapping from the screen position.
    m_fieldTable->setDoubleAction([this](int row) {
        const QPoint point = m_fieldTable->viewport()->mapFromGlobal(QCursor::pos());
        doubleClickMetaDataRow(row, m_fieldTable->columnAt(point.x()));
    });
    m_optionTable->setDoubleAction([this](int row) {
        const QPoint point = m_optionTable->viewport()->mapFromGlobal(QCursor::pos());
        doubleClickMetaDataListRow(row, m_optionTable->columnAt(point.x()));
    });
    // Both calls need the controls from makeView: the first rewrites the date entries, the second
    // shows fields that were set before the view was built.
    setUpMetaDataDatesList();
    reloadFields();
}

// --- Table protocols -------------------------------------------------------------------------------------------

int PLMCustomMetaDataPane::numberOfRows(platform::TableView& view)
{
    // The option count belongs to the first selected field, so a change of the field selection has
    // to be followed by reloadOptions or the table would keep the rows of the previous field.
    return int(&view == m_optionTable ? selectedFieldOptions().size() : m_fields.size());
}

QVariant PLMCustomMetaDataPane::objectValue(platform::TableView& view, const platform::TableColumn*, int row)
{
    // value() gives an invalid variant for a row outside the list, so such a row reads as empty
    // text.
    if (&view == m_optionTable)
        return selectedFieldOptions().value(row).toMap().value(PLMCustomMetaDataListItemNameKey).toString();
    return m_fields.value(row).toMap().value(PLMCustomMetaDataTitleKey).toString();
}

void PLMCustomMetaDataPane::setObjectValue(
    platform::TableView& view, const QVariant& value, const platform::TableColumn*, int row)
{
    // Takes the text of an edited cell. A rename changes the name alone; the option keeps its
    // identifier, just as a field below keeps the one it has when its title changes.
    if (&view == m_optionTable) {
        QVariantList options = selectedFieldOptions();
        if (row < 0 || row >= options.size())
            return;
        QVariantMap option = options.at(row).toMap();
        option.insert(PLMCustomMetaDataListItemNameKey, value.toString());
        options[row] = option;
        // The options are a copy nested in the field's map, so the changed list has to be stored
        // back through the field.
        setSelectedFieldOptions(options);
        return;
    }
    if (row < 0 || row >= m_fields.size())
        return;
    QVariantMap field = m_fields.at(row).toMap();
    field.insert(PLMCustomMetaDataTitleKey, value.toString());
    m_fields[row] = field;
}

bool PLMCustomMetaDataPane::shouldEditTableColumn(platform::TableView&, const platform::TableColumn*, int)
{
    return true;
}

bool PLMCustomMetaDataPane::writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data)
{
    // Returning false for no rows keeps an empty drag from starting.
    if (rows.isEmpty())
        return false;
    // Options travel as row numbers alone, which mean something only in the table they came from.
    if (&view == m_optionTable) {
        data.setData(PLMSettingsSheetPasteboard::InternalCustomMetaDataListType,
            PLMSettingsSheetPasteboard::dataForRows(rows.toList()));
        return true;
    }
    writeRowsToPasteboard(rows, data);
    return true;
}

quint64 PLMCustomMetaDataPane::validateDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    if (!info.data)
        return platform::DragOperation::None;
    // None refuses the drop, and the cases below lift that. The order counts: a drag of fields
    // carries both formats, so the test for this table as its source comes first and makes it a
    // move; the same data from elsewhere is a copy.
    quint64 result = platform::DragOperation::None;
    if (&view == m_optionTable) {
        if (info.source == &view && info.data->hasFormat(PLMSettingsSheetPasteboard::InternalCustomMetaDataListType))
            result = platform::DragOperation::Move;
    } else if (info.source == &view && info.data->hasFormat(PLMSettingsSheetPasteboard::InternalCustomMetaDataType)) {
        result = platform::DragOperation::Move;
    } else if (info.data->hasFormat(PLMSettingsSheetPasteboard::GlobalCustomMetaDataType)) {
        result = platform::DragOperation::Copy;
    }
    // A drop onto a row becomes a drop above it, since the lists are flat and rows cannot hold
    // others. A negative row stands for the space below the rows and becomes the end of the list.
    if (result != platform::DragOperation::None && operation == platform::TableViewDropOperation::On)
        view.setDropRow(row < 0 ? view.numberOfRows() : row, platform::TableViewDropOperation::Above);
    return result;
}

bool PLMCustomMetaDataPane::acceptDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation)
{
    if (!info.data)
        return false;
    // Resolved before the row is used as an insert position; a negative row appends.
    if (row < 0)
        row = view.numberOfRows();
    // Has to come before the options are read and the rows are moved, so that text being typed is
    // stored under the row it belongs to.
    commitEditing();
    if (&view == m_optionTable) {
        platform::IndexSet rows;
        for (qsizetype moved : PLMSettingsSheetPasteboard::rowsFromData(
                 info.data->data(PLMSettingsSheetPasteboard::InternalCustomMetaDataListType)))
            rows.add(moved);
        QVariantList options = selectedFieldOptions();
        moveRows(options, rows, row);
        setSelectedFieldOptions(options);
        reloadOptions();
        return true;
    }
    if (info.source == &view && info.data->hasFormat(PLMSettingsSheetPasteboard::InternalCustomMetaDataType)) {
        platform::IndexSet rows;
        for (qsizetype moved : PLMSettingsSheetPasteboard::rowsFromData(
                 info.data->data(PLMSettingsSheetPasteboard::InternalCustomMetaDataType)))
            rows.add(moved);
        // Whole maps are reordered, so fields keep their identifiers and settings when they move.
        moveRows(m_fields, rows, row);
        reloadFields();
        return true;
    }
    // Fields from another source are inserted as copies, and data without the shared format is
    // turned down there with false.
    return acceptDroppedFields(*info.data, row);
}

void PLMCustomMetaDataPane::selectionDidChange(platform::TableView& view)
{
    // Selecting options affects no editor, so that table is ignored here.
    if (&view == m_fieldTable) {
        reloadOptions();
        refreshEditors();
    }
}

// Return and Delete act on the table that received the key. True means the key was used, even if
// the result was a beep; false leaves other keys to the table.
bool PLMCustomMetaDataPane::keyDown(platform::TableView& view, const platform::Event& event)
{
    const bool options = &view == m_optionTable;
    if (event.keyCode == platform::KeyCode::Return || event.keyCode == platform::KeyCode::KeypadEnter) {
        // With the preference on, Return adds a row below the selection; otherwise it edits the
        // first selected row, or beeps when there is none.
        if (platform::UserDefaults::standard().boolForKey(PLMCreateNewItemsOnReturn)) {
            options ? addCustomMetaDataListItem() : addMetaDataField();
        } else if (const platform::IndexSet selected = options ? selectedOptionRows() : selectedFieldRows();
                   selected.isEmpty()) {
            platform::beep();
        } else {
            // Column 0 is the name column, the single one in either table.
            view.editColumn(0, int(selected.toList().first()));
        }
        return true;
    }
    if (event.keyCode == platform::KeyCode::Delete || event.keyCode == platform::KeyCode::ForwardDelete) {
        options ? removeCustomMetaDataListItem() : removeSelectedMetaDataFields();
        return true;
    }
    return false;
}
