// The section types page: its working lists, the two tables and the binder highlight.
#include "app/projectsettings/PLMSectionTypesViewController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/metadata/PLMApplicationImages.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/projectfiles/PLMDefaultSectionTypes.h"
#include "framework/controls/JXPushButtons.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace plmsectiontypesviewcontroller {

// Edits copies of the project's section types and of the default type for each outline level, and
// highlights the binder items a level row covers. setUpInterface copies the model into
// m_sectionTypes and m_levelTypes, and saveSectionTypes writes them back. Identifiers tie the two
// lists together: one that no longer names a type is replaced by the first type's when the levels
// tab opens and when saving. Adding and deleting levels keep the numbers, descriptions and counts
// per kind in step. One object serves three tables and tells them apart by address. Selecting a
// level row schedules the highlight; leaving its tab removes it.
const QString NameColumn = QStringLiteral("NAME");
// The name under which the delayed highlight is scheduled and cancelled. Both sides must use the
// same text, or a cancelled request would still run.
const QString DisplayLevelSelector = QStringLiteral("displayCurrentLevelInBinderIfNecessary");
// Pixels per outline level in drawKindCell: a level 2 row starts 2 + 2 * 14 = 30 pixels from the
// cell's left edge.
constexpr int IndentationPerLevel = 14;

// An entry that is not a map, or has no such key, gives an empty string and no error. nameOf
// behaves the same way.
QString identifierOf(const QVariant& entry)
{
    return entry.toMap().value(PLMSectionTypeIdentifierKey).toString();
}

QString nameOf(const QVariant& entry)
{
    return entry.toMap().value(PLMSectionTypeNameKey).toString();
}

// An icon and a text, indented by the row's level, as the binder draws its rows.
void drawKindCell(
    QPainter& painter, const QStyleOptionViewItem& option, const QString& kind, qint64 level, const QString& text)
{
    const QWidget* owner = option.widget;
    QStyle* style = owner ? owner->style() : nullptr;
    QStyleOptionViewItem cell = option;
    // Text and icon are emptied so that the style paints only the cell's background and selection.
    // The indented icon and text are drawn on top afterwards, and leaving the originals in would
    // show them twice.
    cell.text.clear();
    cell.icon = QIcon();
    cell.features &= ~QStyleOptionViewItem::HasDisplay;
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &cell, &painter, owner);
    QRect rect = option.rect.adjusted(2 + int(level) * IndentationPerLevel, 0, 0, 0);
    // Centred on the row's middle, 16 pixels wide. The text then starts 20 pixels after the icon's
    // left edge, which leaves a gap of 4.
    const QRectF iconRect(rect.left(), rect.center().y() - 7.5, 16, 16);
    PLMApplicationImages::imageNamed(PLMSectionTypesViewController::imageNameForKind(kind)).draw(painter, iconRect);
    rect.setLeft(rect.left() + 20);
    painter.save();
    painter.setFont(option.font);
    const bool selected = option.state & QStyle::State_Selected;
    painter.setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Shortened with an ellipsis to the width left after indenting, so deep levels have less room
    // for their text.
    painter.drawText(rect, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(option.font).elidedText(text, Qt::ElideRight, rect.width()));
    painter.restore();
}

} // namespace plmsectiontypesviewcontroller

PLMSectionTypesViewController::PLMSectionTypesViewController() = default;

PLMSectionTypesViewController::~PLMSectionTypesViewController()
{
    // A delayed highlight or row removal holds a pointer to this object and must not fire once it
    // is gone.
    platform::cancelPreviousPerformRequests(this);
    // The tables may outlive the pane inside their window.
    for (platform::TableView* table :
        {m_sectionTypesTableView.data(), m_levelsTableView.data(), m_helpTableView.data()}) {
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }
    // The delegate is detached first, so that deleting the popover does not call back into a
    // half-destroyed object. A Qt parent deletes its children, so the view is taken out of its
    // parent before the popover goes.
    if (m_helpPopover) {
        m_helpPopover->setDelegate(nullptr);
        if (m_helpPopoverView && m_helpPopoverView->parentWidget())
            m_helpPopoverView->setParent(nullptr);
        delete m_helpPopover.data();
    }
}

// --- The project ---------------------------------------------------------------------------------------------

void PLMSectionTypesViewController::setProjectDocument(PLMProjectPort* document)
{
    // The model and the project's services travel separately from here on. Without a project the
    // model is null, and the methods that read or write it test for that.
    setMainDocument(document ? &PLMProjectMetadataModelsPort::of(document)->sectionTypesModel() : nullptr,
        PLMMetadataProjectPort::of(document));
}

void PLMSectionTypesViewController::setMainDocument(PLMSectionTypesModel* model, PLMMetadataProjectPort* services)
{
    // Has to run before m_services changes, since the highlight must be cleared in the binder of
    // the old project.
    clearLevelsInBinderIfNecessary();
    m_model = model;
    m_services = services;
    // Ends the observation of the previous project. Otherwise its closing would empty the lists of
    // the new one.
    m_willCloseObserver.reset();
    if (!services)
        return;
    // No table may go on showing a project that closes.
    m_willCloseObserver = platform::observe(
        PLMBinderDocumentWillCloseNotification, services->notificationObject(), [this](const platform::Notification&) {
            // The types and the choices are emptied before the level rows, because setLevelRows
            // rebuilds the levels table from all three.
            m_sectionTypes.clear();
            m_levelChoices.clear();
            setLevelRows({});
            reloadSectionTypesTable();
        });
}

// The order matters: level rows are checked against the section types, so those are loaded first.
// The pop-ups come last, because the rebuild within the second step still uses the old choices.
void PLMSectionTypesViewController::setUpInterface()
{
    updateSectionTypesList();
    loadLevelTypesListFromMainDocument();
    updateLevelsPopUp();
}

void PLMSectionTypesViewController::updateSectionTypesList()
{
    // Without a model the list becomes empty, whereas loadLevelTypesListFromMainDocument leaves
    // the level rows as they were.
    m_sectionTypes = m_model ? m_model->sectionTypes() : QVariantList();
    reloadSectionTypesTable();
}

void PLMSectionTypesViewController::loadLevelTypesListFromMainDocument()
{
    if (!m_model)
        return;
    loadLevelTypesListWithFolderTypes_containerTypes_textTypes_sectionTypes(
        m_model->folderLevelTypes(), m_model->textContainerLevelTypes(), m_model->textLevelTypes(), m_sectionTypes);
}

// Turns three lists of identifiers, indexed by level, into one list of rows: folders, then file
// groups, then files. With types A and B, folders {A, X}, no file groups and files {B}, the rows
// are folder 0 = A, folder 1 = A because X is unknown, file group 0 = A and file 0 = B, and the
// counts are 2, 1 and 1.
void PLMSectionTypesViewController::loadLevelTypesListWithFolderTypes_containerTypes_textTypes_sectionTypes(
    const QStringList& folderTypes, const QStringList& containerTypes, const QStringList& textTypes,
    const QVariantList& sectionTypes)
{
    using namespace plmsectiontypesviewcontroller;
    QStringList known;
    for (const QVariant& entry : sectionTypes)
        known << identifierOf(entry);
    const QString first = known.isEmpty() ? QString() : known.first();
    QVariantList rows;
    const std::pair<const QStringList*, QString> kinds[]
        = {{&folderTypes, FolderKind}, {&containerTypes, ContainerKind}, {&textTypes, FileKind}};
    for (const auto& [list, kind] : kinds) {
        // A kind without levels still gets one row, set to the first type. Each kind therefore has
        // a root row, which canDeleteLevel counts on.
        const QStringList identifiers = list->isEmpty() ? QStringList {first} : *list;
        // The count must match the rows built here: the descriptions, canDeleteLevel and the
        // binder matching depend on it.
        countForKind(kind) = identifiers.size();
        for (qsizetype level = 0; level < identifiers.size(); ++level) {
            const QString& identifier = identifiers.at(level);
            rows.append(QVariantMap {{LevelIdentifierKey, known.contains(identifier) ? identifier : first},
                {LevelKindKey, kind}, {LevelKey, level},
                {LevelDescriptionKey, descriptionForLevel_levelCount_type(level, identifiers.size(), kind)}});
        }
    }
    setLevelRows(rows);
}

void PLMSectionTypesViewController::updateLevelsPopUp()
{
    // A snapshot of the identifiers the pop-ups may offer. A type added on the other tab is
    // offered once this runs again, which setSelectedTab does when the levels tab opens.
    m_levelChoices = sectionTypeIdentifiers();
    reloadLevelsTable();
}

// Splits the rows back into one list per kind, the reverse of loading. A level's number is not
// read: the position in the list stands for it, so the rows of a kind must be in level order. A
// null output pointer skips that list.
void PLMSectionTypesViewController::getCurrentFolderLevelTypes_containerTypes_textTypes(
    QStringList* folderTypes, QStringList* containerTypes, QStringList* textTypes) const
{
    const QStringList known = sectionTypeIdentifiers();
    const QString first = firstTypeIdentifier();
    QStringList folders, containers, files;
    for (const QVariant& value : m_levelTypes) {
        const QVariantMap row = value.toMap();
        const QString identifier = row.value(LevelIdentifierKey).toString();
        const QString kind = row.value(LevelKindKey).toString();
        QStringList& list = kind == FolderKind ? folders : kind == ContainerKind ? containers : files;
        // The level rows may still name a type that was deleted since the levels tab was last
        // opened. Such a level gets the first type here, without changing the row itself.
        list.append(known.contains(identifier) ? identifier : first);
    }
    // Gives a kind without rows one level of the first type, as loading does. With no section
    // types at all, that identifier is an empty string.
    for (QStringList* list : {&folders, &containers, &files}) {
        if (list->isEmpty())
            list->append(first);
    }
    if (folderTypes)
        *folderTypes = folders;
    if (containerTypes)
        *containerTypes = containers;
    if (textTypes)
        *textTypes = files;
}

// Repairs the rows after types were deleted on the other tab. If A and B existed and A was
// deleted, rows set to A now name B, the new first type; rows that named B stay as they are.
void PLMSectionTypesViewController::refreshLevelTypesUUIDs()
{
    const QStringList known = sectionTypeIdentifiers();
    const QString first = firstTypeIdentifier();
    QVariantList rows = m_levelTypes;
    for (QVariant& value : rows) {
        QVariantMap row = value.toMap();
        if (!known.contains(row.value(LevelIdentifierKey).toString()))
            row.insert(LevelIdentifierKey, first);
        value = row;
    }
    setLevelRows(rows);
}

// Words a row from its place among the levels of its kind. One folder level gives "All folders";
// three give "Root folders", "Level 1 folders" and "Level 2 folders and deeper". The text depends
// on the count, so adding or deleting a level also changes the description of a neighbouring row.
QString PLMSectionTypesViewController::descriptionForLevel_levelCount_type(
    qint64 level, qint64 count, const QString& kind)
{
    const bool folder = kind == FolderKind;
    const bool container = kind == ContainerKind;
    if (level == 0) {
        if (count <= 1)
            return platform::localized(folder ? "All folders" : container ? "All file groups" : "All files");
        return platform::localized(folder ? "Root folders" : container ? "Root file groups" : "Root files");
    }
    // The last level also stands for everything below it, which is how binderDocumentsForLevelRow
    // matches items.
    if (level == count - 1) {
        // Whole sentences are looked up and the number is put in afterwards, so a translation can
        // place it where its grammar wants it.
        return platform::localized(folder ? "Level %li folders and deeper"
                : container               ? "Level %li file groups and deeper"
                                          : "Level %li files and deeper")
            .replace(QStringLiteral("%li"), QString::number(level));
    }
    return platform::localized(folder ? "Level %li folders"
            : container               ? "Level %li file groups"
                                      : "Level %li files")
        .replace(QStringLiteral("%li"), QString::number(level));
}

void PLMSectionTypesViewController::saveSectionTypes()
{
    if (!m_model)
        return;
    // A name still in its editor is not yet in m_sectionTypes and would be missing from what is
    // written.
    commitEditing();
    m_model->setSectionTypes(m_sectionTypes);
    QStringList folders, containers, files;
    // Read through the checking getter and not straight from the rows, so that, as long as a type
    // exists, the levels written name types from the list just stored.
    getCurrentFolderLevelTypes_containerTypes_textTypes(&folders, &containers, &files);
    m_model->setFolderLevelTypes(folders);
    m_model->setTextContainerLevelTypes(containers);
    m_model->setTextLevelTypes(files);
    if (m_services)
        m_services->setHasChanges(true);
}

// --- Working lists -------------------------------------------------------------------------------------------

QString PLMSectionTypesViewController::firstTypeIdentifier() const
{
    // The fallback for a level whose type is gone. It is an empty string when there are no types,
    // and it follows the list's order: moving another type to the top changes the fallback.
    return m_sectionTypes.isEmpty() ? QString() : plmsectiontypesviewcontroller::identifierOf(m_sectionTypes.first());
}

QStringList PLMSectionTypesViewController::sectionTypeIdentifiers() const
{
    QStringList identifiers;
    for (const QVariant& entry : m_sectionTypes)
        identifiers << plmsectiontypesviewcontroller::identifierOf(entry);
    return identifiers;
}

QString PLMSectionTypesViewController::levelKindAtRow(int row) const
{
    return row >= 0 && row < m_levelTypes.size() ? m_levelTypes.at(row).toMap().value(LevelKindKey).toString()
                                                 : QString();
}

// Returns a reference, so loading, adding and deleting can change the count in place. A kind that
// is neither folder nor container counts as files, as it does when the rows are split for saving.
qint64& PLMSectionTypesViewController::countForKind(const QString& kind)
{
    return kind == FolderKind   ? m_folderLevelsCount
        : kind == ContainerKind ? m_containerLevelsCount
                                : m_fileLevelsCount;
}

qint64 PLMSectionTypesViewController::countForKind(const QString& kind) const
{
    // The cast lets the const version share the choice above. It only reads through the reference,
    // so the object is not changed.
    return const_cast<PLMSectionTypesViewController*>(this)->countForKind(kind);
}

// Replaces the rows and rebuilds the table but does not recount the levels. Loading, adding and
// deleting adjust countForKind themselves before they call this.
void PLMSectionTypesViewController::setLevelRows(const QVariantList& rows)
{
    m_levelTypes = rows;
    reloadLevelsTable();
}

void PLMSectionTypesViewController::setSelectedTab(qint64 tab)
{
    // Stored before the tab widget is changed. Its currentChanged handler compares against this
    // value, so the change made below does not call this method again.
    m_selectedTab = tab == 1 ? 1 : 0;
    if (m_tabs && m_tabs->currentIndex() != int(m_selectedTab))
        m_tabs->setCurrentIndex(int(m_selectedTab));
    // Types may have changed on the other tab. Lost identifiers are repaired first, then the
    // pop-ups get the current choices, and the highlight is drawn last from the finished rows.
    if (m_selectedTab == 1) {
        refreshLevelTypesUUIDs();
        updateLevelsPopUp();
        displayCurrentLevelInBinderIfNecessary();
    } else {
        clearLevelsInBinderIfNecessary();
    }
}

// --- Type list commands --------------------------------------------------------------------------------------

void PLMSectionTypesViewController::commitEditing()
{
    // Commands that change or save the lists call this first, so that pending text lands in the
    // row it was typed for and not in one that has moved into its place.
    for (platform::TableView* table : {m_sectionTypesTableView.data(), m_levelsTableView.data()}) {
        if (!table || !table->isEditing())
            continue;
        // The field being edited hands its text to the table and closes, as when it loses the focus.
        if (auto* field = table->viewport()->findChild<QLineEdit*>()) {
            // Committing comes before closing: the first signal stores the text through
            // setObjectValue, and the second ends the editor.
            Q_EMIT table->itemDelegate()->commitData(field);
            Q_EMIT table->itemDelegate()->closeEditor(field);
        }
    }
}

// Puts a nameless type into the working list and opens its editor. If the name is left empty,
// textDidEndEditing takes the row away again, unless it is the only one.
void PLMSectionTypesViewController::addSectionType()
{
    commitEditing();
    const platform::IndexSet selected = selectedSectionTypeRows();
    // Below the lowest selected row, or at the end without a selection. With rows 1 and 3
    // selected, the new type becomes row 4.
    const int row = selected.isEmpty() ? int(m_sectionTypes.size()) : int(*selected.toList().crbegin()) + 1;
    // The new identifier is what level rows will refer to, so the type can be renamed later
    // without breaking them.
    m_sectionTypes.insert(row,
        QVariantMap {
            {PLMSectionTypeNameKey, QString()}, {PLMSectionTypeIdentifierKey, JXStringUtilities::uniqueString()}});
    // The table must know the new row before it can be selected, scrolled to and edited.
    reloadSectionTypesTable();
    selectSectionTypeRows({row});
    if (m_sectionTypesTableView) {
        m_sectionTypesTableView->scrollRowToVisible(row);
        m_sectionTypesTableView->editColumn(0, row);
    }
}

// Refuses to empty the list, since levels need a first type to fall back on. Level rows that used
// a deleted type keep its identifier for now: refreshLevelTypesUUIDs replaces it when the levels
// tab opens, and saving replaces it in any case.
void PLMSectionTypesViewController::deleteSectionTypes()
{
    commitEditing();
    const platform::IndexSet selected = selectedSectionTypeRows();
    if (m_sectionTypes.size() == 1) {
        JXRunAlertPanel(platform::localized("Cannot delete remaining section type."),
            platform::localized("There must always be at least one section type in the project."),
            platform::localized("OK"), {}, {}, {});
        return;
    }
    // Reached with two or more types, or with none: in an empty list 0 selected rows are not fewer
    // than 0 types, so the message appears there too.
    if (selected.count() >= m_sectionTypes.size()) {
        JXRunAlertPanel(platform::localized("Cannot delete all section types."),
            platform::localized("There must always be at least one section type in the project."),
            platform::localized("OK"), {}, {}, {});
        return;
    }
    const QList<qsizetype> rows = selected.toList();
    // From the highest row down, so that a removal does not shift rows still to come. Deleting 1
    // before 3 would make 3 point at what used to be row 4.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (*it < m_sectionTypes.size())
            m_sectionTypes.removeAt(*it);
    }
    reloadSectionTypesTable();
}

void PLMSectionTypesViewController::doubleClickSectionTypes(int row)
{
    // A double click outside the rows can report a row that does not exist.
    if (row < 0 || row >= m_sectionTypes.size())
        return;
    selectSectionTypeRows({row});
    if (m_sectionTypesTableView)
        m_sectionTypesTableView->editColumn(0, row);
}

// An empty name stands for deletion. Another name is stored without reloading the table, and the
// identifier stays, so level rows using the type are not affected.
void PLMSectionTypesViewController::renameSectionTypeAtRow(int row, const QString& name)
{
    if (row < 0 || row >= m_sectionTypes.size())
        return;
    if (name.isEmpty()) {
        // Emptying the only type's name would remove the last type: it keeps its name, as Delete refuses.
        if (m_sectionTypes.size() == 1) {
            JXRunAlertPanel(platform::localized("Cannot delete remaining section type."),
                platform::localized("There must always be at least one section type in the project."),
                platform::localized("OK"), {}, {}, {});
            reloadSectionTypesTable();
            return;
        }
        m_sectionTypes.removeAt(row);
        reloadSectionTypesTable();
        return;
    }
    // The map inside the list entry is a copy, so the changed copy has to be stored back.
    QVariantMap entry = m_sectionTypes.at(row).toMap();
    entry.insert(PLMSectionTypeNameKey, name);
    m_sectionTypes[row] = entry;
}

// The row is a gap in the old numbering, counted before the moved rows are taken out. Moving rows
// 0 and 1 of A B C D to row 3: both lie above the gap, so the target falls from 3 to 1; the rest
// is C D, and the result is C A B D with rows 1 and 2 selected.
void PLMSectionTypesViewController::moveSectionTypesAtRows_toRow(const platform::IndexSet& rows, int row)
{
    QVariantList moved;
    QVariantList kept;
    int target = row;
    for (qsizetype i = 0; i < m_sectionTypes.size(); ++i) {
        if (rows.contains(i)) {
            moved.append(m_sectionTypes.at(i));
            if (i < row)
                --target;
        } else {
            kept.append(m_sectionTypes.at(i));
        }
    }
    if (moved.isEmpty())
        return;
    // Keeps the insertion point inside the remaining rows, whatever row was asked for.
    target = std::clamp(target, 0, int(kept.size()));
    for (qsizetype i = 0; i < moved.size(); ++i)
        kept.insert(target + i, moved.at(i));
    m_sectionTypes = kept;
    reloadSectionTypesTable();
    // The moved rows end up side by side even if they were apart, so one range selects them.
    selectSectionTypeRows(platform::IndexSet::range(target, moved.size()));
}

void PLMSectionTypesViewController::selectSectionTypeRows(const platform::IndexSet& rows)
{
    if (m_sectionTypesTableView)
        m_sectionTypesTableView->selectRowIndexes(rows);
    // Updated here as well, so the buttons do not depend on the table reporting a selection
    // change.
    updateButtons();
}

platform::IndexSet PLMSectionTypesViewController::selectedSectionTypeRows() const
{
    return m_sectionTypesTableView ? m_sectionTypesTableView->selectedRowIndexes() : platform::IndexSet();
}

// --- Level commands ------------------------------------------------------------------------------------------

int PLMSectionTypesViewController::selectedLevelRow() const
{
    if (!m_levelsTableView)
        return -1;
    const platform::IndexSet rows = m_levelsTableView->selectedRowIndexes();
    // The level commands work on one row, so several selected rows count as no selection.
    return rows.count() == 1 ? int(*rows.begin()) : -1;
}

void PLMSectionTypesViewController::selectLevelRow(int row)
{
    if (m_levelsTableView)
        m_levelsTableView->selectRowIndexes(row < 0 ? platform::IndexSet() : platform::IndexSet {row});
    updateButtons();
}

// The list never goes below three rows, one for each kind. With two folder levels, one file group
// level and one file level there are four rows: either folder row can go, but the only file group
// row and the only file row cannot.
bool PLMSectionTypesViewController::canDeleteLevel() const
{
    const int row = selectedLevelRow();
    if (row < 0 || row >= m_levelTypes.size() || m_levelTypes.size() <= 3)
        return false;
    const QVariantMap entry = m_levelTypes.at(row).toMap();
    return entry.value(LevelKey).toLongLong() != 0 || countForKind(entry.value(LevelKindKey).toString()) > 1;
}

// Works on a copy of the rows, renumbers the deeper levels of the same kind and rewords what the
// new count changes, then removes the row. The other kinds keep their numbers and texts.
void PLMSectionTypesViewController::deleteSelectedLevel()
{
    // The Delete key reaches this without passing the button, so its being disabled is not enough
    // of a guard.
    if (!canDeleteLevel()) {
        platform::beep();
        return;
    }
    const int row = selectedLevelRow();
    const QVariantMap removed = m_levelTypes.at(row).toMap();
    const QString kind = removed.value(LevelKindKey).toString();
    const qint64 level = removed.value(LevelKey).toLongLong();
    // Lowered before the descriptions are made, because they must be worded for the number of
    // levels that remains.
    const qint64 count = --countForKind(kind);
    QVariantList rows = m_levelTypes;
    // The deepest level was deleted, so the one above becomes the deepest. Of folder levels 0, 1
    // and 2, deleting 2 leaves a count of 2, and level 1 changes from "Level 1 folders" to "Level
    // 1 folders and deeper".
    if (level == count && row > 0 && levelKindAtRow(row - 1) == kind) {
        QVariantMap above = rows.at(row - 1).toMap();
        above.insert(
            LevelDescriptionKey, descriptionForLevel_levelCount_type(above.value(LevelKey).toLongLong(), count, kind));
        rows[row - 1] = above;
    }
    // Deeper levels of this kind move up by one. Deleting level 1 of 0, 1 and 2 turns level 2 into
    // "Level 1 folders and deeper".
    for (qsizetype i = row + 1; i < rows.size(); ++i) {
        QVariantMap entry = rows.at(i).toMap();
        if (entry.value(LevelKindKey).toString() != kind)
            continue;
        const qint64 newLevel = entry.value(LevelKey).toLongLong() - 1;
        entry.insert(LevelKey, newLevel);
        entry.insert(LevelDescriptionKey, descriptionForLevel_levelCount_type(newLevel, count, kind));
        rows[i] = entry;
    }
    // The root row of a kind left with one row is that kind's single row ("All folders").
    if (count == 1) {
        for (QVariant& value : rows) {
            QVariantMap entry = value.toMap();
            if (entry.value(LevelKindKey).toString() == kind) {
                entry.insert(LevelDescriptionKey, descriptionForLevel_levelCount_type(0, 1, kind));
                value = entry;
            }
        }
    }
    // Removed last, so the row numbers used in the steps above still fit.
    rows.removeAt(row);
    setLevelRows(rows);
    // The selection moves to the row above, which may belong to another kind. After deleting the
    // first row nothing is selected.
    selectLevelRow(row > 0 ? row - 1 : -1);
    displayCurrentLevelInBinderIfNecessary();
}

// Adds a level directly below the selected one, of the same kind and with the same type, and moves
// the deeper levels of that kind down by one.
void PLMSectionTypesViewController::addNewLevel()
{
    if (m_levelTypes.isEmpty())
        return;
    // Without a single selected row the last row of the list is used, which after loading is the
    // deepest file level.
    int reference = selectedLevelRow();
    if (reference < 0)
        reference = int(m_levelTypes.size()) - 1;
    const QVariantMap referenceRow = m_levelTypes.at(reference).toMap();
    const QString kind = referenceRow.value(LevelKindKey).toString();
    const qint64 level = referenceRow.value(LevelKey).toLongLong();
    const qint64 count = ++countForKind(kind);
    QVariantList rows = m_levelTypes;
    // True when the selected row was the deepest of its kind, so it loses that wording. A single
    // "All files" row at level 0 gives a count of 2 = 0 + 2: it becomes "Root files", and the new
    // row reads "Level 1 files and deeper".
    if (count == level + 2) {
        QVariantMap updated = referenceRow;
        updated.insert(LevelDescriptionKey, descriptionForLevel_levelCount_type(level, count, kind));
        rows[reference] = updated;
    }
    // A new level below level 0 of three turns the old 1 and 2 into 2 and 3, worded for a count of
    // 4.
    for (qsizetype i = reference + 1; i < rows.size(); ++i) {
        QVariantMap entry = rows.at(i).toMap();
        if (entry.value(LevelKindKey).toString() != kind)
            continue;
        const qint64 newLevel = entry.value(LevelKey).toLongLong() + 1;
        entry.insert(LevelKey, newLevel);
        entry.insert(LevelDescriptionKey, descriptionForLevel_levelCount_type(newLevel, count, kind));
        rows[i] = entry;
    }
    rows.insert(reference + 1,
        QVariantMap {{LevelIdentifierKey, referenceRow.value(LevelIdentifierKey)}, {LevelKindKey, kind},
            {LevelKey, level + 1}, {LevelDescriptionKey, descriptionForLevel_levelCount_type(level + 1, count, kind)}});
    setLevelRows(rows);
    selectLevelRow(reference + 1);
    if (m_levelsTableView)
        m_levelsTableView->scrollRowToVisible(reference + 1);
    displayCurrentLevelInBinderIfNecessary();
}

// Changes only the working row. The pop-up that calls this already shows the choice, so the table
// is not rebuilt.
void PLMSectionTypesViewController::setLevelTypeAtRow(int row, const QString& identifier)
{
    if (row < 0 || row >= m_levelTypes.size())
        return;
    QVariantMap entry = m_levelTypes.at(row).toMap();
    entry.insert(LevelIdentifierKey, identifier);
    m_levelTypes[row] = entry;
}

// --- Binder highlight ----------------------------------------------------------------------------------------

PLMBinderDocumentList PLMSectionTypesViewController::binderDocumentsForLevelRow(int row) const
{
    // Collects the binder items that a level row stands for, looking through the whole tree.
    // Nothing is found without a binder or for a row outside the list.
    PLMBinderTree* binder = m_services ? m_services->binderController() : nullptr;
    if (!binder || row < 0 || row >= m_levelTypes.size())
        return {};
    const QVariantMap entry = m_levelTypes.at(row).toMap();
    const QString kind = entry.value(LevelKindKey).toString();
    const qint64 level = entry.value(LevelKey).toLongLong();
    // Held at one or more, so that the deepest level, count - 1, never becomes negative below.
    const qint64 count = std::max<qint64>(1, countForKind(kind));
    PLMBinderDocumentList items;
    for (const PLMBinderDocumentPointer& item :
        PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder->contents())) {
        bool matches = false;
        // Items that are not leaves count as folders. Text items count as file groups if they have
        // children and as files if they have none. Leaves of other types match no row.
        if (kind == FolderKind)
            matches = !item->isLeaf();
        else if (item->isLeaf() && item->type() == PLMBinderDocument::TextType)
            matches = (kind == ContainerKind) == !item->children().isEmpty();
        if (!matches)
            continue;
        const qint64 depth = qint64(PLMBinderController::levelOfbinderDocument(item)) - 1;
        // The deepest row also takes what lies below it. With two levels, an item at depth 4 gives
        // min(4, 1) = 1 and belongs to row level 1.
        if (std::min(depth, count - 1) == level)
            items.append(item);
    }
    return items;
}

void PLMSectionTypesViewController::displayCurrentLevelInBinderIfNecessary()
{
    // The highlight is about to be brought up to date, so a request still waiting would only
    // repeat the work.
    platform::cancelPreviousPerformRequests(this, plmsectiontypesviewcontroller::DisplayLevelSelector);
    if (m_selectedTab == 0) {
        clearLevelsInBinderIfNecessary();
        return;
    }
    PLMBinderController* binder = m_services ? PLMBinderController::of(m_services->binderController()) : nullptr;
    const int row = selectedLevelRow();
    // Without a selected row the highlight is cleared directly, whatever the flag says.
    if (row < 0) {
        m_displayingBinderLevels = false;
        if (binder)
            binder->clearLevelHighlights();
        return;
    }
    const PLMBinderDocumentList items = binderDocumentsForLevelRow(row);
    if (binder)
        binder->displayLevelHighlightsForBinderDocuments(items);
    // Remembers whether something is highlighted. clearLevelsInBinderIfNecessary does nothing
    // while this is false.
    m_displayingBinderLevels = !items.isEmpty();
}

void PLMSectionTypesViewController::clearLevelsInBinderIfNecessary()
{
    // Makes repeated calls harmless. The settings sheet calls this when it ends, when its window
    // closes and when its tab changes, and only the first call after a highlight reaches the
    // binder.
    if (!m_displayingBinderLevels)
        return;
    if (PLMBinderController* binder = m_services ? PLMBinderController::of(m_services->binderController()) : nullptr)
        binder->clearLevelHighlights();
    m_displayingBinderLevels = false;
}

void PLMSectionTypesViewController::scheduleLevelDisplay()
{
    // Drops the waiting request before making a new one. Moving through several rows less than 0.1
    // seconds apart walks the binder tree once, for the last row.
    platform::cancelPreviousPerformRequests(this, plmsectiontypesviewcontroller::DisplayLevelSelector);
    platform::performAfterDelay(this, plmsectiontypesviewcontroller::DisplayLevelSelector, QVariant(), 0.1,
        [this] { displayCurrentLevelInBinderIfNecessary(); });
}

// --- Views -----------------------------------------------------------------------------------------------------

std::unique_ptr<QWidget> PLMSectionTypesViewController::makeView()
{
    using namespace plmsectiontypesviewcontroller;
    auto view = std::make_unique<QWidget>();
    view->setObjectName(QStringLiteral("SectionTypes"));
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(view.get());
    m_tabs->setObjectName(QStringLiteral("sectionTypesTabs"));
    layout->addWidget(m_tabs);

    // Made without a parent: addTab gives the page to the tab widget, which then owns it.
    auto* typesPage = new QWidget;
    auto* typesLayout = new QVBoxLayout(typesPage);
    auto* typesInfo
        = new QLabel(platform::localized("Section types describe what each document in the Draft is, such as a chapter "
                                         "heading or a scene. Compile formats assign a layout to each section type."),
            typesPage);
    typesInfo->setWordWrap(true);
    typesLayout->addWidget(typesInfo);
    m_sectionTypesTableView = new platform::TableView(typesPage);
    m_sectionTypesTableView->setObjectName(QStringLiteral("sectionTypesTableView"));
    m_sectionTypesTableView->addTableColumn(
        platform::TableColumn::make(NameColumn, platform::localized("Section Type"), 100, true));
    m_sectionTypesTableView->setAllowsMultipleSelection(true);
    m_sectionTypesTableView->setDragEnabled(true);
    // Rows can be moved but not copied or linked. validateDrop further limits the drop to this
    // same table.
    m_sectionTypesTableView->setDraggingSourceOperationMask(platform::DragOperation::Move, true);
    m_sectionTypesTableView->setDraggingSourceOperationMask(platform::DragOperation::None, false);
    // The three tables share this object as their source, so each callback first compares the
    // table it is given with the stored pointers.
    m_sectionTypesTableView->setDataSource(this);
    m_sectionTypesTableView->setDelegate(this);
    typesLayout->addWidget(m_sectionTypesTableView, 1);
    auto* typeButtons = new QHBoxLayout;
    auto* addType = new QPushButton(QStringLiteral("+"), typesPage);
    addType->setObjectName(QStringLiteral("addTypeButton"));
    addType->setToolTip(platform::localized("Add Section Type"));
    QObject::connect(addType, &QPushButton::clicked, addType, [this] { addSectionType(); });
    m_deleteTypeButton = new QPushButton(QStringLiteral("-"), typesPage);
    m_deleteTypeButton->setObjectName(QStringLiteral("deleteTypeButton"));
    m_deleteTypeButton->setToolTip(platform::localized("Delete Section Type"));
    QObject::connect(m_deleteTypeButton, &QPushButton::clicked, m_deleteTypeButton, [this] { deleteSectionTypes(); });
    auto* importButton = JXPushButtons::make(platform::localized("Import..."), typesPage,
        QStringLiteral("importTypesButton"), [this] { importSectionTypes(); });
    auto* exportButton = JXPushButtons::make(platform::localized("Export..."), typesPage,
        QStringLiteral("exportTypesButton"), [this] { exportSectionTypes(); });
    for (QPushButton* button : {addType, m_deleteTypeButton.data()})
        button->setFixedWidth(32);
    typeButtons->addWidget(addType);
    typeButtons->addWidget(m_deleteTypeButton);
    typeButtons->addStretch();
    typeButtons->addWidget(importButton);
    typeButtons->addWidget(exportButton);
    typesLayout->addLayout(typeButtons);
    m_tabs->addTab(typesPage, platform::localized("Section Types"));

    auto* levelsPage = new QWidget;
    auto* levelsLayout = new QVBoxLayout(levelsPage);
    auto* levelsInfo = new QLabel(platform::localized("Choose the default section type of documents by their kind "
                                                      "and their level in the outline."),
        levelsPage);
    levelsInfo->setWordWrap(true);
    levelsLayout->addWidget(levelsInfo);
    m_levelsTableView = new platform::TableView(levelsPage);
    m_levelsTableView->setObjectName(QStringLiteral("levelsTableView"));
    const platform::TableColumn levelColumn
        = platform::TableColumn::make(LevelColumn, platform::localized("Level"), 260);
    const platform::TableColumn typeColumn
        = platform::TableColumn::make(LevelTypeColumn, platform::localized("Section Type"), 200);
    m_levelsTableView->addTableColumn(levelColumn);
    m_levelsTableView->addTableColumn(typeColumn);
    m_levelsTableView->setRowHeight(24);
    m_levelsTableView->setDataSource(this);
    m_levelsTableView->setDelegate(this);
    levelsLayout->addWidget(m_levelsTableView, 1);
    auto* levelButtons = new QHBoxLayout;
    auto* addLevel = new QPushButton(QStringLiteral("+"), levelsPage);
    addLevel->setObjectName(QStringLiteral("addLevelButton"));
    addLevel->setToolTip(platform::localized("Add Level"));
    QObject::connect(addLevel, &QPushButton::clicked, addLevel, [this] { addNewLevel(); });
    m_deleteLevelButton = new QPushButton(QStringLiteral("-"), levelsPage);
    m_deleteLevelButton->setObjectName(QStringLiteral("deleteLevelButton"));
    m_deleteLevelButton->setToolTip(platform::localized("Delete Level"));
    QObject::connect(
        m_deleteLevelButton, &QPushButton::clicked, m_deleteLevelButton, [this] { deleteSelectedLevel(); });
    m_helpButton = JXPushButtons::make(
        QStringLiteral("?"), levelsPage, QStringLiteral("levelsHelpButton"), [this] { showHelpPopover(m_helpButton); });
    for (QPushButton* button : {addLevel, m_deleteLevelButton.data(), m_helpButton.data()})
        button->setFixedWidth(32);
    levelButtons->addWidget(addLevel);
    levelButtons->addWidget(m_deleteLevelButton);
    levelButtons->addStretch();
    levelButtons->addWidget(m_helpButton);
    levelsLayout->addLayout(levelButtons);
    m_tabs->addTab(levelsPage, platform::localized("Structure-Based Types"));

    // Fires for a click on a tab and also for a change made by setSelectedTab. In the second case
    // the index already equals m_selectedTab, and nothing more happens.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        if (index != int(m_selectedTab))
            setSelectedTab(index);
    });
    return view;
}

void PLMSectionTypesViewController::viewDidLoad()
{
    m_sectionTypesTableView->setDoubleAction([this](int row) { doubleClickSectionTypes(row); });
    buildHelpPopover();
    // The lists may have been filled before the view was made, when the reload methods returned
    // early. This is where they first show.
    reloadSectionTypesTable();
    reloadLevelsTable();
}

QWidget* PLMSectionTypesViewController::defaultFirstResponder()
{
    // Makes sure the view has been built, since the tables do not exist before that.
    view();
    return m_selectedTab == 1 ? static_cast<QWidget*>(m_levelsTableView) : m_sectionTypesTableView;
}

void PLMSectionTypesViewController::reloadSectionTypesTable()
{
    if (!m_sectionTypesTableView)
        return;
    m_sectionTypesTableView->reloadData();
    updateButtons();
}

void PLMSectionTypesViewController::reloadLevelsTable()
{
    if (!m_levelsTableView)
        return;
    // Reloading can lose the selection, so it is read beforehand and set again at the end if that
    // row still exists.
    const int selected = selectedLevelRow();
    // While this is set, selectionDidChange does not schedule a highlight for selection changes
    // that the reload itself causes.
    m_reloadingLevels = true;
    m_levelsTableView->reloadData();
    // Each row chooses its type in a pop-up of the working list.
    const int column = m_levelsTableView->columnWithIdentifier(LevelTypeColumn);
    QAbstractItemModel* model = m_levelsTableView->model();
    for (int row = 0; row < m_levelTypes.size(); ++row) {
        auto* popUp = new QComboBox;
        popUp->setObjectName(QStringLiteral("levelTypePopUp"));
        // Names and order come from the section types, and m_levelChoices decides which of them
        // are offered.
        for (const QVariant& entry : m_sectionTypes) {
            const QString identifier = plmsectiontypesviewcontroller::identifierOf(entry);
            if (m_levelChoices.contains(identifier))
                popUp->addItem(plmsectiontypesviewcontroller::nameOf(entry), identifier);
        }
        // An identifier that is not offered gives index -1, which leaves the pop-up blank and does
        // not choose another type.
        popUp->setCurrentIndex(popUp->findData(m_levelTypes.at(row).toMap().value(LevelIdentifierKey)));
        // The activated signal comes only from a choice by the user, so setting the index above
        // does not write to the rows. The row number captured here stays right because changes to
        // the order or number of rows rebuild the pop-ups.
        QObject::connect(popUp, &QComboBox::activated, popUp,
            [this, popUp, row] { setLevelTypeAtRow(row, popUp->currentData().toString()); });
        m_levelsTableView->setIndexWidget(model->index(row, column), popUp);
    }
    if (selected >= 0 && selected < m_levelTypes.size())
        m_levelsTableView->selectRowIndexes({selected});
    m_reloadingLevels = false;
    updateButtons();
}

void PLMSectionTypesViewController::updateButtons()
{
    if (m_deleteTypeButton) {
        const qsizetype selected = selectedSectionTypeRows().count();
        // Uses the same limits as deleteSectionTypes: one type must stay, and not all of them may
        // be selected.
        m_deleteTypeButton->setEnabled(m_sectionTypes.size() >= 2 && selected < m_sectionTypes.size());
    }
    if (m_deleteLevelButton)
        m_deleteLevelButton->setEnabled(canDeleteLevel());
}

// --- Table protocols -------------------------------------------------------------------------------------------

int PLMSectionTypesViewController::numberOfRows(platform::TableView& view)
{
    // A table that is neither the help table nor the levels table is treated as the section types
    // table.
    if (&view == m_helpTableView)
        return int(helpTableRows().size());
    return int(&view == m_levelsTableView ? m_levelTypes.size() : m_sectionTypes.size());
}

QVariant PLMSectionTypesViewController::objectValue(
    platform::TableView& view, const platform::TableColumn* column, int row)
{
    // QList's value gives an empty QVariant for a row outside the list, so this needs no bounds
    // check.
    if (&view == m_helpTableView)
        return helpTableRows().value(row).toMap().value(QStringLiteral("Title"));
    if (&view == m_levelsTableView) {
        if (row < 0 || row >= m_levelTypes.size() || !column)
            return {};
        const QVariantMap entry = m_levelTypes.at(row).toMap();
        if (column->identifier == LevelColumn)
            return entry.value(LevelDescriptionKey);
        return m_model ? m_model->sectionTypeNameForIdentifier(entry.value(LevelIdentifierKey).toString()) : QString();
    }
    if (row < 0 || row >= m_sectionTypes.size())
        return {};
    return plmsectiontypesviewcontroller::nameOf(m_sectionTypes.at(row));
}

void PLMSectionTypesViewController::setObjectValue(
    platform::TableView& view, const QVariant& value, const platform::TableColumn*, int row)
{
    if (&view != m_sectionTypesTableView)
        return;
    // An empty name is dealt with once the editing has ended (the row may go then).
    const QString name = value.toString();
    if (!name.isEmpty()) {
        renameSectionTypeAtRow(row, name);
    } else if (m_sectionTypes.size() == 1) {
        // The only type cannot lose its name, so the rename is asked for at once: it shows the
        // message and brings the old name back.
        renameSectionTypeAtRow(row, name);
    } else if (row >= 0 && row < m_sectionTypes.size()) {
        // Only marks the row as nameless. Removing it here would change the table while its editor
        // is still open; textDidEndEditing sees the empty name and arranges the removal.
        QVariantMap entry = m_sectionTypes.at(row).toMap();
        entry.insert(PLMSectionTypeNameKey, QString());
        m_sectionTypes[row] = entry;
    }
}

bool PLMSectionTypesViewController::shouldEditTableColumn(platform::TableView& view, const platform::TableColumn*, int)
{
    // Levels are changed through their pop-ups, and the help table is only for reading.
    return &view == m_sectionTypesTableView;
}

void PLMSectionTypesViewController::textDidEndEditing(platform::TableView& view, const platform::TableColumn*, int row)
{
    if (&view != m_sectionTypesTableView || row < 0 || row >= m_sectionTypes.size())
        return;
    // A row left without a name goes (also one just added), unless it is the only one.
    if (plmsectiontypesviewcontroller::nameOf(m_sectionTypes.at(row)).isEmpty() && m_sectionTypes.size() > 1) {
        // The editor is still closing: the row goes once it has.
        platform::performAfterDelay(this, QStringLiteral("removeEmptySectionType"), QVariant(), 0, [this, row] {
            // Checked again because the list may have changed in the meantime: the row may be
            // gone, or another type with a name may have moved into its place.
            if (row < m_sectionTypes.size() && plmsectiontypesviewcontroller::nameOf(m_sectionTypes.at(row)).isEmpty())
                renameSectionTypeAtRow(row, QString());
        });
    }
}

bool PLMSectionTypesViewController::writeRows(
    platform::TableView& view, const platform::IndexSet& rows, QMimeData& data)
{
    if (&view != m_sectionTypesTableView)
        return false;
    // The dragged rows travel as decimal positions separated by commas, such as "1,3", which
    // acceptDrop splits again. Positions mean something only within this table and its current
    // order.
    QStringList positions;
    for (qsizetype row : rows)
        positions << QString::number(row);
    data.setData(SectionTypeDragType, positions.join(u',').toUtf8());
    return true;
}

quint64 PLMSectionTypesViewController::validateDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    // Positions from another table would point at the wrong types, so the source must be this very
    // table and not merely offer the same format.
    if (&view != m_sectionTypesTableView || !info.data || !info.data->hasFormat(SectionTypeDragType)
        || info.source != &view)
        return platform::DragOperation::None;
    // Types are a flat list, so a drop onto a row is turned into a drop into the gap above it.
    if (operation == platform::TableViewDropOperation::On)
        view.setDropRow(row, platform::TableViewDropOperation::Above);
    return platform::DragOperation::Move;
}

bool PLMSectionTypesViewController::acceptDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation)
{
    if (&view != m_sectionTypesTableView || !info.data)
        return false;
    platform::IndexSet rows;
    for (const QByteArray& position : info.data->data(SectionTypeDragType).split(','))
        rows.add(position.toLongLong());
    // A negative row means the drop hit no gap, and the types then go to the end. The move method
    // expects the gap in the numbering from before the move, which is what is passed on here.
    moveSectionTypesAtRows_toRow(rows, row < 0 ? int(m_sectionTypes.size()) : row);
    return true;
}

// Returning true says the cell is drawn. On false the table draws it itself, which applies to the
// section types and to the type column of the levels.
bool PLMSectionTypesViewController::drawCell(platform::TableView& view, QPainter& painter,
    const QStyleOptionViewItem& option, const platform::TableColumn* column, int row)
{
    if (&view == m_helpTableView) {
        const QVariantMap entry = helpTableRows().value(row).toMap();
        plmsectiontypesviewcontroller::drawKindCell(painter, option, entry.value(QStringLiteral("Type")).toString(),
            entry.value(LevelKey).toLongLong(), entry.value(QStringLiteral("Title")).toString());
        return true;
    }
    if (&view != m_levelsTableView || !column || column->identifier != LevelColumn || row < 0
        || row >= m_levelTypes.size())
        return false;
    const QVariantMap entry = m_levelTypes.at(row).toMap();
    plmsectiontypesviewcontroller::drawKindCell(painter, option, entry.value(LevelKindKey).toString(),
        entry.value(LevelKey).toLongLong(), entry.value(LevelDescriptionKey).toString());
    return true;
}

void PLMSectionTypesViewController::selectionDidChange(platform::TableView& view)
{
    updateButtons();
    // A highlight is scheduled only for a change in a table that can be seen, so filling a hidden
    // page does not touch the binder.
    if (&view == m_levelsTableView && !m_reloadingLevels && view.window() && view.isVisible())
        scheduleLevelDisplay();
}

bool PLMSectionTypesViewController::keyDown(platform::TableView& view, const platform::Event& event)
{
    // Return adds and Delete deletes, in whichever table has the key. Other keys are left to the
    // table.
    if (event.keyCode == platform::KeyCode::Return || event.keyCode == platform::KeyCode::KeypadEnter)
        return tableViewDidReceiveReturnKeyEvent_modifierFlags(view, event.modifierFlags);
    if (event.keyCode == platform::KeyCode::Delete || event.keyCode == platform::KeyCode::ForwardDelete)
        return tableViewDidReceiveDeleteKeyEvent_modifierFlags(view, event.modifierFlags);
    return false;
}

bool PLMSectionTypesViewController::tableViewDidReceiveReturnKeyEvent_modifierFlags(platform::TableView& view, quint64)
{
    if (&view == m_levelsTableView)
        addNewLevel();
    else
        addSectionType();
    // The key counts as handled even if nothing was added, so the table does not also act on it.
    return true;
}

bool PLMSectionTypesViewController::tableViewDidReceiveDeleteKeyEvent_modifierFlags(platform::TableView& view, quint64)
{
    // Both commands check for themselves whether deleting is allowed and answer with a beep or a
    // message, so the key is passed on without a test.
    if (&view == m_levelsTableView)
        deleteSelectedLevel();
    else
        deleteSectionTypes();
    return true;
}
