// The compile window's format list: the formats of the three locations for the chosen output type, and the
// commands that create, duplicate, edit, delete, import, export and repair formats.
#include "PLMCompileDraftSheetController.h"

#include "app/commands/PLMCompileCommandIds.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"
#include "app/controls/PLMCompileSheetEditors.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/SavePanel.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QListWidget>
#include <QUrl>

#include <cmath>

namespace compilesheetformats {

// Merges the formats of three locations into m_formatsList, whose indexes match the list widget's
// rows, headings and padding included. Commands find their format through the selected row and
// branch on its location: 2 for formats shared by all projects, 3 for the project's own, 0 for the
// Default format, which has no file. Imports and deletions end in a reload from disk or, for
// shared formats, a notification. Creating, duplicating and editing meet in openFormatEditor,
// after two member strings record which format's settings a newly saved identifier should inherit.
bool supportsType(const QVariantMap& entry, quint64 type)
{
    const QVariantList types = entry.value(PLMCompileFormatSupportedFileTypes).toList();
    // A format that names no types, or lacks the key altogether, is offered for every output type.
    return types.isEmpty() || std::any_of(types.cbegin(), types.cend(), [type](const QVariant& value) {
        return value.toULongLong() == type;
    });
}

bool listsLegacyEbookType(const QVariantMap& entry)
{
    const QVariantList types = entry.value(PLMCompileFormatSupportedFileTypes).toList();
    // An empty list gives false here, the opposite of supportsType: a format that names no types
    // is not counted as an older e-book format.
    return std::any_of(types.cbegin(), types.cend(), [](const QVariant& value) {
        const quint64 type = value.toULongLong();
        return type == PLMCompileOutputType::EPub2 || type == PLMCompileOutputType::KindleMobi;
    });
}

QVariantMap groupRow(const char* heading)
{
    return {{PLMCompileFormatName, platform::localized(heading)}, {PLMCompileDraftSheetController::IsGroupKey, true}};
}

// Padding is recognised by the presence of its key, not by the value, so the key must stay out of
// real format entries.
QVariantMap paddingRow()
{
    return {{PLMCompileFormatName, QString()}, {PLMCompileDraftSheetController::IsPaddingKey, QStringLiteral("YES")}};
}

// The editor works on the current e-book types: ePub 2 is shown as ePub 3 and Kindle mobi as KF8.
quint64 currentEbookType(quint64 type)
{
    return type == PLMCompileOutputType::EPub2     ? compileOutputTypeCode(PLMCompileOutputType::EPub3)
        : type == PLMCompileOutputType::KindleMobi ? compileOutputTypeCode(PLMCompileOutputType::KindleKF8)
                                                   : type;
}

// A duplicate lists each older e-book type it supported as its current counterpart, once.
void replaceLegacyEbookTypes(QVariantMap& options)
{
    const QVariantList types = options.value(PLMCompileFormatSupportedFileTypes).toList();
    QVariantList updated;
    bool changed = false;
    for (const QVariant& value : types) {
        const quint64 current = currentEbookType(value.toULongLong());
        changed = changed || current != value.toULongLong();
        // Checked against what is already kept, so the order of first appearance survives: ePub 2,
        // ePub 3, Kindle mobi becomes ePub 3, KF8.
        if (std::none_of(
                updated.cbegin(), updated.cend(), [current](const QVariant& v) { return v.toULongLong() == current; }))
            updated.append(current == value.toULongLong() ? value : QVariant(qint64(current)));
    }
    // With no older type in the list the options stay exactly as they were, so a format without a
    // type list does not gain an empty one.
    if (changed)
        options.insert(PLMCompileFormatSupportedFileTypes, updated);
}

} // namespace compilesheetformats

// --- Building the list -------------------------------------------------------------------------------------------

void PLMCompileDraftSheetController::updateFormatsList()
{
    using namespace compilesheetformats;
    PLMCompileDraftHelper* engine = compileDraftHelper();
    if (!engine)
        return;
    const quint64 type = m_selectedCompileFileType;
    auto forType = [type](const QVariantList& list) {
        QVariantList kept;
        for (const QVariant& entry : list) {
            if (supportsType(entry.toMap(), type))
                kept.append(entry);
        }
        return kept;
    };
    const QVariantList project = forType(engine->projectBundleCompileFormats());
    const QVariantList shared = forType(engine->appSupportCompileFormats());
    const QVariantList builtIn = forType(engine->appBundleCompileFormats());
    // Worked out from the unfiltered project and shared lists, so the flag does not change with
    // the chosen output type; built-in formats have no say in it.
    m_showsLegacyEbookFormats = false;
    for (const QVariantList* list : {&engine->projectBundleCompileFormats(), &engine->appSupportCompileFormats()}) {
        for (const QVariant& entry : *list)
            m_showsLegacyEbookFormats = m_showsLegacyEbookFormats || listsLegacyEbookType(entry.toMap());
    }
    // Judged after filtering: if neither the project nor My Formats has a format for this type,
    // the built-in ones follow the Default format without headings or indent.
    m_formatsListHasHeadings = !project.isEmpty() || !shared.isEmpty();

    // The Default format is row 0 for every type, which the selection fallback relies on. With one
    // project format and two built-in ones the rows are: 0 Default, 1 padding, 2 heading, 3
    // project format, 4 padding, 5 heading, 6 and 7 built-in.
    QVariantList content {PLMCompileDraftHelper::defaultFormatInfoForList()};
    if (!project.isEmpty())
        content << paddingRow() << groupRow("Project Formats") << project;
    if (!shared.isEmpty())
        content << paddingRow() << groupRow("My Formats") << shared;
    if (!builtIn.isEmpty()) {
        if (m_formatsListHasHeadings)
            content << paddingRow() << groupRow("Plumener Formats");
        content << builtIn;
    }
    // Raised while the rows are cleared and refilled, which moves the widget's selection without
    // the user having chosen anything.
    m_isUpdatingFormatsList = true;
    m_formatsList = content;
    refreshFormatsTableView();
    m_isUpdatingFormatsList = false;
    updateAvailableFileFormats();
}

void PLMCompileDraftSheetController::refreshFormatsTableView()
{
    if (!m_formatsTableView)
        return;
    m_formatsTableView->clear();
    // Row 0 stands both for the Default format and for no match yet, so the first row with the
    // current identifier wins and a format missing from this type falls back to Default.
    qsizetype selected = 0;
    for (qsizetype row = 0; row < m_formatsList.size(); ++row) {
        const QVariantMap entry = m_formatsList.at(row).toMap();
        QString title = entry.value(PLMCompileFormatName).toString();
        const bool group = entry.value(IsGroupKey).toBool();
        const bool padding = entry.contains(IsPaddingKey);
        // The Default format has no heading above it, so row 0 stays flush left even when the
        // others are indented.
        if (!group && !padding && row > 0 && m_formatsListHasHeadings)
            title.prepend(QStringLiteral("    "));
        auto* item = new QListWidgetItem(title, m_formatsTableView);
        // Read by its name alone, without the indent that sets it under its heading.
        item->setData(Qt::AccessibleTextRole, title.trimmed());
        const FormatsRowLooks& looks = m_formatsRowLooks;
        item->setFont(group ? looks.titleFont : looks.standardFont);
        // Fractions are rounded up below so that text is not clipped: a height of 17.4 becomes 18.
        const double height = padding ? 4 : group ? looks.titleHeight : looks.standardHeight;
        // The row spans the list; its width only has to hold the title.
        const QFontMetrics metrics(item->font());
        item->setSizeHint(QSize(metrics.horizontalAdvance(title) + 8, int(std::ceil(height))));
        if (group || padding) {
            // Without the selectable flag a click cannot choose a heading or a padding row, so
            // commands do not meet one as the selected format.
            item->setFlags(Qt::ItemIsEnabled);
        } else if (entry.value(PLMCompileFormatIdentifier).toString() == m_currentFormatIdentifier && selected == 0) {
            selected = row;
        }
    }
    // The selection stays with the chosen format, else goes to the Default format.
    if (!m_formatsList.isEmpty())
        selectFormatRow(selected);
}

PLMCompileDraftSheetController::FormatsRowLooks PLMCompileDraftSheetController::formatsRowLooks()
{
    // A family missing here is drawn by the face fontconfig finds nearest to it.
    FormatsRowLooks looks;
    looks.standardFont = QFont(QStringLiteral("Avenir Next"));
    looks.standardFont.setPointSizeF(12);
    looks.titleFont = QFont(QStringLiteral("Times New Roman"));
    looks.titleFont.setPointSizeF(16);
    looks.titleFont.setItalic(true);
    // The floor applies before the extra point here, but after the extra three for headings. A
    // line height of 12 gives 17 for a standard row and 16 for a heading; one of 20 gives 21 and
    // 23.
    looks.standardHeight = std::max(16.0, JXDefaultLineHeightForFont(looks.standardFont, false)) + 1;
    looks.titleHeight = std::max(16.0, JXDefaultLineHeightForFont(looks.titleFont, false) + 3);
    return looks;
}

qsizetype PLMCompileDraftSheetController::selectedFormatRow() const
{
    if (!m_formatsTableView)
        return -1;
    // Reads the selection rather than the current item, since a list can have a current item with
    // nothing selected. The result is -1 without a list or a selection.
    const QList<QListWidgetItem*> items = m_formatsTableView->selectedItems();
    return items.isEmpty() ? -1 : m_formatsTableView->row(items.first());
}

void PLMCompileDraftSheetController::selectFormatRow(qsizetype row)
{
    // A row outside the list is ignored and the selection stays, so callers may pass a row they
    // have not checked.
    if (!m_formatsTableView || row < 0 || row >= m_formatsTableView->count())
        return;
    QListWidgetItem* item = m_formatsTableView->item(int(row));
    // The explicit flag makes the item selected as well as current; selectedFormatRow looks at the
    // selection.
    m_formatsTableView->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    m_formatsTableView->scrollToItem(item);
}

void PLMCompileDraftSheetController::registerFormatCommands()
{
    namespace id = plmcommand;
    platform::CommandRegistry& registry = commands();
    // Edit and delete take a project or My Formats format.
    const auto ownFormatSelected = [this](platform::MenuItemState&) {
        // With nothing selected the entry is empty and the location -1, which turns both commands
        // off, as they are for the Default and built-in formats.
        const qint64 location = selectedFormatEntry().value(LocationKey, -1).toLongLong();
        return location == 2 || location == 3;
    };
    registry.add(id::createNewFormat, [this] { createNewFormat(); });
    registry.add(
        id::duplicateAndEditFormat, [this] { duplicateAndEditFormat(); },
        [this](platform::MenuItemState&) { return !selectedFormatEntry().isEmpty(); });
    registry.add(
        id::editFormat, [this] { editFormat(); }, ownFormatSelected);
    registry.add(
        id::deleteFormat, [this] { deleteFormat(); }, ownFormatSelected);
    registry.add(id::importFormats, [this] { importFormats(); });
    registry.add(id::importLegacyFormat, [this] { importLegacyFormat(); });
    registry.add(id::exportFormat, [this] { exportFormat(); });
    registry.add(id::fixDuplicateFormatIDs, [this] { fixDuplicateFormatIDs(); });
}

bool PLMCompileDraftSheetController::validateUserInterfaceItem(const platform::CommandId& command) const
{
    platform::MenuItemState item;
    // Where the registry gives no verdict on a command, it counts as enabled.
    return commands().validate(command, item).value_or(true);
}

QVariantMap PLMCompileDraftSheetController::selectedFormatEntry() const
{
    const qsizetype row = selectedFormatRow();
    // The upper bound matters during an update: m_formatsList is replaced before the widget is
    // refilled, so a widget row can briefly lie past the end of a shorter list.
    return row < 0 || row >= m_formatsList.size() ? QVariantMap() : m_formatsList.at(row).toMap();
}

void PLMCompileDraftSheetController::setDuplicatedAndEditedFormatIdentifiers(
    const QString& duplicated, const QString& edited)
{
    // Read and cleared by cloneDuplicatedFormatSettingsForNewFormatIdentifier, which tries the
    // duplicated identifier before the edited one.
    m_duplicatedFormatIdentifier = duplicated;
    m_editedFormatIdentifier = edited;
}

void PLMCompileDraftSheetController::reloadFormatsList()
{
    PLMCompileDraftHelper* engine = compileDraftHelper();
    if (!engine)
        return;
    // The order matters: the engine's lists must be fresh before the rows are built from them, and
    // the rows must stand before the selected format is loaded.
    engine->readAllCompileFormatsFromDisk(true);
    m_sectionLayoutsPane->previewCache().removeAllPreviews();
    updateFormatsList();
    loadSelectedFormatFromList();
}

void PLMCompileDraftSheetController::availableCompileFormatsDidChange()
{
    if (!isWindowLoaded())
        return;
    // A format may have been edited: its layouts' previews are made again.
    m_sectionLayoutsPane->previewCache().removeAllPreviews();
    // The engine's lists are taken as they stand; unlike reloadFormatsList, this does not ask for
    // the disk to be read.
    updateFormatsList();
    loadSelectedFormatFromList();
}

void PLMCompileDraftSheetController::compileFormatsNeedReload()
{
    // Before the window is loaded there are no rows or previews to renew, so the request is
    // dropped.
    if (isWindowLoaded())
        reloadFormatsList();
}

void PLMCompileDraftSheetController::loadSelectedFormatFromList()
{
    const QString identifier = selectedFormatEntry().value(PLMCompileFormatIdentifier).toString();
    // A row without an identifier, or no selection at all, leaves the current format in force.
    if (!identifier.isEmpty())
        setCurrentFormatIdentifier(identifier);
}

// --- New, duplicate, edit ----------------------------------------------------------------------------------------

void PLMCompileDraftSheetController::openFormatEditor(const QVariantMap& options, quint64 type, qint64 location,
    const QString& path, const QString& baseIdentifier, bool showsUUIDPopover)
{
    if (!window() || !m_formatEditor) {
        platform::beep();
        return;
    }
    m_formatEditor
        ->setFormatCompileOptions_fileType_locationType_originalPath_baseFormatIdentifier_editedLayoutIdentifier(
            options, type, location, path, baseIdentifier, QString());
    // Set before the editor is shown, so the editor already knows about the popover when it
    // appears.
    m_formatEditor->setShowsUUIDPopover(showsUUIDPopover);
    setShowsFormatEditor_animate(true, true);
}

void PLMCompileDraftSheetController::createNewFormat()
{
    QVariantMap options = PLMCompileDraftHelper::compileOptionsForNewFormat();
    options.insert(PLMCompileFormatName, platform::localized("New Format"));
    options.insert(PLMCompileFormatIdentifier, JXStringUtilities::uniqueString());
    // Both are cleared so that saving a brand new format does not inherit settings from an earlier
    // duplicate or edit that was never saved.
    m_duplicatedFormatIdentifier.clear();
    m_editedFormatIdentifier.clear();
    // Location 3 proposes the project as the place to save. The empty path and base identifier
    // reflect that no file or source format exists yet.
    openFormatEditor(
        options, compilesheetformats::currentEbookType(m_selectedCompileFileType), 3, QString(), QString(), false);
}

void PLMCompileDraftSheetController::showFormatEditorWithNewFormatCompileOptions_saveInProjectByDefault(
    const QVariantMap& options, bool saveInProject)
{
    m_duplicatedFormatIdentifier.clear();
    m_editedFormatIdentifier.clear();
    // The caller's options are used as given, name and identifier included, and the output type is
    // passed on without mapping older e-book types.
    openFormatEditor(options, m_selectedCompileFileType, saveInProject ? 3 : 2, QString(), QString(), false);
}

bool PLMCompileDraftSheetController::isPressingUUIDEditingKeyboardShortcuts() const
{
    // The function that reads the modifier keys may be unset, in which case Option counts as not
    // pressed.
    return modifierFlags && (modifierFlags() & platform::ModifierFlag::Option);
}

bool PLMCompileDraftSheetController::userAllowsDuplicateUUID()
{
    // The first button answers 1000, so anything but "Allow Duplicate UUID" leads to a new
    // identifier.
    return JXRunAlertPanel(platform::localized("Duplicate & Edit will not generate a new UUID or name."),
               platform::localized(
                   "By holding down the Option key when duplicating a format, the format will not be assigned a new, "
                   "unique internal identifier. This will mean that, once created, it will have exactly the same "
                   "identifier as the original format. This is not recommended unless you intend to replace the "
                   "original format with the new one, and may lead to unexpected effects with different formats "
                   "sharing the same section layout and front and back matter settings."),
               platform::localized("Allow Duplicate UUID"), platform::localized("Generate New UUID"), {},
               AllowsDuplicateUUIDsDefaultsKey)
        == 1000;
}

void PLMCompileDraftSheetController::duplicateAndEditFormat()
{
    const QVariantMap entry = selectedFormatEntry();
    if (entry.isEmpty()) {
        platform::beep();
        return;
    }
    // Compared without regard to case, and on the current identifier rather than the row's entry;
    // the options copied below are also those of the current format.
    const bool isDefault
        = m_currentFormatIdentifier.compare(PLMCompileDefaultFormatIdentifier, Qt::CaseInsensitive) == 0;
    QVariantMap options;
    bool keepsIdentity = false;
    // The tests run left to right, so the warning appears just when Option is held on a location 1
    // format other than Default. Elsewhere Option has no effect on a duplicate.
    if (entry.value(LocationKey).toLongLong() == 1 && isPressingUUIDEditingKeyboardShortcuts() && !isDefault
        && userAllowsDuplicateUUID()) {
        options = m_formatCompileOptions;
        keepsIdentity = true;
    }
    if (!keepsIdentity) {
        // The Default format becomes "New Format" instead of taking the suffix; a format called
        // "Novel" becomes "Novel Copy".
        if (isDefault) {
            options = PLMCompileDraftHelper::defaultCompileFormatOptions();
            options.insert(PLMCompileFormatName, platform::localized("New Format"));
        } else {
            options = m_formatCompileOptions;
            options.insert(PLMCompileFormatName,
                QStringLiteral("%1 %2").arg(
                    m_formatCompileOptions.value(PLMCompileFormatName).toString(), platform::localized("Copy")));
        }
        options.insert(PLMCompileFormatIdentifier, JXStringUtilities::uniqueString());
    }
    // Done for both kinds of duplicate and matched by the type passed to the editor below, so a
    // duplicate made while ePub 2 is chosen opens as ePub 3 and lists that type.
    compilesheetformats::replaceLegacyEbookTypes(options);
    // Lets the saved duplicate take over the original's settings. If the identifier was kept, the
    // two are equal at that point and nothing is copied.
    m_duplicatedFormatIdentifier = m_currentFormatIdentifier;
    m_editedFormatIdentifier.clear();
    openFormatEditor(options, compilesheetformats::currentEbookType(m_selectedCompileFileType), 3, QString(),
        m_currentFormatIdentifier, false);
}

void PLMCompileDraftSheetController::editFormatWithBeepOnFailure(bool beep)
{
    const QVariantMap entry = selectedFormatEntry();
    const qint64 location = entry.value(LocationKey).toLongLong();
    if (location != 2 && location != 3) {
        if (beep)
            platform::beep();
        return;
    }
    m_duplicatedFormatIdentifier.clear();
    const bool option = isPressingUUIDEditingKeyboardShortcuts();
    // With Option held the identifier itself can be edited, so the old one is remembered and its
    // settings can move to the new one. In an ordinary edit there is nothing to follow.
    m_editedFormatIdentifier = option ? m_currentFormatIdentifier : QString();
    // Unlike a duplicate, an edited format keeps its older e-book types, so the output type is
    // passed unmapped along with the file's location and path.
    openFormatEditor(m_formatCompileOptions, m_selectedCompileFileType, location, entry.value(PathKey).toString(),
        m_currentFormatIdentifier, option);
}

void PLMCompileDraftSheetController::doubleClickEditFormat()
{
    const QVariantMap entry = selectedFormatEntry();
    // A double click with nothing selected does nothing, without the beep the menu command gives.
    if (entry.isEmpty())
        return;
    const qint64 location = entry.value(LocationKey).toLongLong();
    if (location == 2 || location == 3) {
        editFormatWithBeepOnFailure(false);
        return;
    }
    // What is left is the Default format or a built-in one, neither of which can be changed in
    // place, so a duplicate is offered.
    const qint64 answer = JXRunAlertPanel(platform::localized("Duplicate and edit format?"),
        platform::localized("The \"%1\" format cannot be edited because it is built into Plumener. Would you you "
                            "like to create a duplicate of the format that you can edit?")
            .arg(entry.value(PLMCompileFormatName).toString()),
        platform::localized("Duplicate & Edit"), platform::localized("Cancel"), {}, {});
    if (answer == 1000)
        duplicateAndEditFormat();
}

void PLMCompileDraftSheetController::cloneDuplicatedFormatSettingsForNewFormatIdentifier(const QString& identifier)
{
    QString source;
    bool moves = false;
    // A duplicate copies: saving A as B gives B the settings of A, and A keeps its own. An edited
    // identifier moves them: A renamed to B leaves no entry for A. If the identifier did not
    // change there is no source and nothing happens.
    if (!m_duplicatedFormatIdentifier.isEmpty() && identifier != m_duplicatedFormatIdentifier) {
        source = m_duplicatedFormatIdentifier;
    } else if (!m_editedFormatIdentifier.isEmpty() && identifier != m_editedFormatIdentifier) {
        source = m_editedFormatIdentifier;
        moves = true;
    }
    // Cleared before the early return below, so a later save of some other format cannot inherit
    // from this one.
    m_duplicatedFormatIdentifier.clear();
    m_editedFormatIdentifier.clear();
    const PLMOptionsRecordPointer settings = source.isEmpty() ? nullptr : m_formatSettings.value(source);
    if (!settings)
        return;
    const QVariantMap values = settings->values();
    // The new identifier gets a record of its own, so later changes to one format's settings do
    // not reach the other's.
    m_formatSettings.insert(identifier, PLMOptionsRecord::make(values));
    QVariantMap stored = m_dataManager->formatSettings();
    stored.insert(identifier, values);
    // Removal follows insertion and applies to both the window's records and the stored map, so
    // the old identifier does not come back with the next save.
    if (moves) {
        m_formatSettings.remove(source);
        stored.remove(source);
    }
    // Only this entry reaches the file now; the window's other edits wait for a save.
    m_dataManager->setFormatSettings(stored);
    QString failure;
    // A failed write is reported but not rolled back: the window and the data manager keep the new
    // entry.
    if (!writeSettingsData(m_dataManager->xmlData(), &failure))
        JXRunAlertPanel(platform::localized("The compile settings could not be saved."), failure,
            platform::localized("OK"), {}, {}, {});
}

// --- Delete ------------------------------------------------------------------------------------------------------

void PLMCompileDraftSheetController::deleteFormat()
{
    const QVariantMap entry = selectedFormatEntry();
    const qint64 location = entry.value(LocationKey).toLongLong();
    const QString path = entry.value(PathKey).toString();
    // The Default and built-in formats end here with a beep, as does an entry without a path,
    // before anything is asked.
    if (path.isEmpty() || (location != 2 && location != 3)) {
        platform::beep();
        return;
    }
    const QString name = entry.value(PLMCompileFormatName).toString();
    const QString text = location == 3
        ? platform::localized("The format \"%1\" will be deleted from the project. This action cannot be undone")
        : platform::localized("The format \"%1\" will be deleted from disk. This action cannot be undone.");
    if (JXRunAlertPanel(platform::localized("Delete Compile Format?"), text.arg(name), platform::localized("Delete"),
            platform::localized("Cancel"), {}, {})
        != 1000)
        return;
    // A file that has already gone is no error, since the aim is met. After a real failure the
    // list is still refreshed and shows the format again if its file can be read.
    if (!QFile::remove(path) && QFileInfo::exists(path))
        JXRunAlertPanel(platform::localized("Compile format could not be deleted."),
            platform::localized("There was a problem deleting the format file \"%1\". Please check the permissions "
                                "of the file and its folder.")
                .arg(path),
            platform::localized("OK"), {}, {}, {});
    // The selection goes to the Default format while the old rows still stand, so the rebuilt list
    // does not start from a deleted format.
    selectFormatRow(0);
    // Shared formats appear in every project, so the change is announced. A project format
    // concerns this window, which reads its list again.
    if (location == 2)
        platform::NotificationCenter::defaultCenter().post(
            PLMCompileDraftFormatsDidChangeNotification, compileDraftHelper());
    else
        reloadFormatsList();
}

// --- Import ------------------------------------------------------------------------------------------------------

void PLMCompileDraftSheetController::importFormats()
{
    platform::OpenPanel panel;
    panel.allowsMultipleSelection = true;
    panel.canChooseFiles = true;
    panel.canChooseDirectories = false;
    panel.allowedFileTypes = {QStringLiteral("plmformat")};
    if (panel.runModal() != platform::ModalResponseOK)
        return;
    importFormatURLs(panel.URLs());
}

// Serves both the import command and files dropped on the list. One answer on the destination
// covers the whole batch, and nothing is written before it is given.
void PLMCompileDraftSheetController::importFormatURLs(const QList<QUrl>& urls)
{
    PLMCompileDraftHelper* engine = compileDraftHelper();
    if (!engine || urls.isEmpty())
        return;
    const qint64 answer = JXRunAlertPanel(platform::localized("Where would you like to import the selected formats?"),
        platform::localized("Formats imported into \"Project Formats\" will always be available wherever the project "
                            "is moved, but will not be available to other projects; formats imported into \"My "
                            "Formats\" will be available to all projects on this computer."),
        platform::localized("My Formats"), platform::localized("Project Formats"), platform::localized("Cancel"), {});
    // 1000 is My Formats and 1001 is Project Formats; any other answer cancels before a folder is
    // asked for.
    if (answer != 1000 && answer != 1001)
        return;
    const bool shared = answer == 1000;
    const QString folder = shared ? PLMCompileDraftHelper::applicationSupportCompileFormatsFolder(true)
                                  : engine->projectCompileFormatsFolder(true);
    QString firstIdentifier;
    bool anyFailed = false;
    bool anyImported = false;
    for (const QUrl& url : urls) {
        QString identifier;
        if (importFormatURL_intoFolder_identifer(url, folder, &identifier)) {
            // The first format that succeeds is the one selected afterwards, so this must run
            // before the flag is raised. If the first of three files fails, the second is selected
            // and the alert still appears.
            if (!anyImported)
                firstIdentifier = identifier;
            anyImported = true;
        } else {
            anyFailed = true;
        }
    }
    if (anyFailed)
        JXRunAlertPanel(platform::localized("Not all formats could be imported."),
            platform::localized("There was a problem importing one or more selected formats - data could not be read "
                                "or moved into place."),
            platform::localized("OK"), {}, {}, {});
    // If no file came through, the list and the selection stay as they are.
    if (anyImported)
        reloadFormatsAfterImportAtLocation_selectFormatWithIdentifier(shared ? 2 : 3, firstIdentifier);
}

bool PLMCompileDraftSheetController::importFormatURL_intoFolder_identifer(
    const QUrl& url, const QString& folder, QString* identifier)
{
    PLMCompileDraftHelper* engine = compileDraftHelper();
    if (!engine || folder.isEmpty() || !url.isLocalFile())
        return false;
    const QString source = url.toLocalFile();
    // A file of the same name already in the folder is kept; the import takes a free name beside
    // it.
    const QString destination
        = JXFileManagerAdditions::uniquePathForPath(QDir(folder).filePath(QFileInfo(source).fileName()));
    std::optional<QVariantMap> options = PLMCompileFormatDataManager::compileFormatOptionsFromURL(url);
    const QString carried = options ? options->value(PLMCompileFormatIdentifier).toString() : QString();
    // Reading the options doubles as the check that this is a format: an unreadable file or one
    // without an identifier is refused before anything is written.
    if (carried.isEmpty())
        return false;
    QString imported = carried;
    bool written = false;
    // Settings are kept by identifier, so a clash would make two formats share them. The import
    // then gets a new identifier, which means writing the format out again; without a clash the
    // file is copied unchanged.
    if (engine->hasExistingCompileFormatWithIdentifier(carried)) {
        imported = JXStringUtilities::uniqueString();
        options->insert(PLMCompileFormatIdentifier, imported);
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(*options);
        written = platform::writeDataToFileAtomically(manager.xmlData(), destination);
    } else {
        written = platform::copyRegularFile(source, destination);
    }
    // Filled in even when the write failed, and left untouched by the early returns above, so
    // callers should use it on a true result.
    if (identifier)
        *identifier = imported;
    return written;
}

void PLMCompileDraftSheetController::reloadFormatsAfterImportAtLocation_selectFormatWithIdentifier(
    qint64 location, const QString& identifier)
{
    if (location == 2)
        platform::NotificationCenter::defaultCenter().post(
            PLMCompileDraftFormatsDidChangeNotification, compileDraftHelper());
    else
        reloadFormatsList();
    // Comes last because the imported format has no row to select until the list has been rebuilt.
    if (!identifier.isEmpty())
        selectFormatWithIdentifierIfPossible(identifier);
}

// --- Export ------------------------------------------------------------------------------------------------------

void PLMCompileDraftSheetController::exportFormat()
{
    const QVariantMap entry = selectedFormatEntry();
    if (entry.isEmpty()) {
        platform::beep();
        return;
    }
    QString name = entry.value(PLMCompileFormatName).toString();
    if (name.isEmpty())
        name = platform::localized("Untitled Format");
    platform::SavePanel panel;
    panel.allowedFileTypes = {QStringLiteral("plmformat")};
    panel.canCreateDirectories = true;
    panel.nameFieldStringValue = QStringLiteral("%1.plmformat").arg(name);
    // Covers a cancelled panel and a target that is not a local file; neither shows an alert.
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    const QString target = panel.URL().toLocalFile();
    // The file is written beside the target and takes its place in one step: a failure keeps what was there.
    QByteArray data;
    bool readable = true;
    // A format with a file is exported byte for byte as it is on disk, without unsaved changes.
    // The Default format has no file, so its options are turned into format data first.
    if (entry.value(LocationKey).toLongLong() != 0) {
        QFile source(entry.value(PathKey).toString());
        readable = source.open(QIODevice::ReadOnly);
        if (readable)
            data = source.readAll();
    } else {
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(PLMCompileDraftHelper::defaultCompileFormatOptions());
        data = manager.xmlData();
    }
    // The order of the tests keeps an unreadable source from replacing the target with empty data;
    // both failures share one alert.
    if (!readable || !platform::writeDataToFileAtomically(data, target))
        JXRunAlertPanel(platform::localized("Compile format could not be exported."),
            platform::localized("There was a problem exporting the format to \"%1\". Please check disk space and "
                                "permissions at the specified location.")
                .arg(target),
            platform::localized("OK"), {}, {}, {});
}

// --- Duplicate identifiers ---------------------------------------------------------------------------------------

void PLMCompileDraftSheetController::fixDuplicateFormatIDs()
{
    PLMCompileDraftHelper* engine = compileDraftHelper();
    if (!engine)
        return;
    QStringList lines;
    // Each name becomes a line of its own, such as "- Novel", and the lines fill the list in the
    // question below.
    for (const QVariant& entry : engine->errorDuplicateIDFormats())
        lines << QStringLiteral("- %1").arg(entry.toMap().value(PLMCompileFormatName).toString());
    const qint64 answer = JXRunAlertPanel(platform::localized("Fix duplicate IDs?"),
        platform::localized("The following formats contain duplicate internal identifiers, most likely because they "
                            "are copies:\n\n%1\n\nThis may cause unexpected behavior such as the wrong version of the "
                            "format being used. Please click \"Fix\" to resolve this issue. Note that after the fix, "
                            "you may need to reassign Section Layouts for the formats listed above.")
            .arg(lines.join(QLatin1Char('\n'))),
        platform::localized("Fix"), platform::localized("Cancel"), {}, {});
    if (answer == 1000)
        engine->fixAllDuplicateIDs();
}

// Follows the order of the contents with one identifier per item, so a type used by three items
// appears three times.
QStringList PLMCompileDraftSheetController::sectionTypeIdentifiersOfCurrentContents() const
{
    QStringList identifiers;
    PLMProjectPort* project = mainDocument();
    if (!project)
        return identifiers;
    for (const PLMBinderDocumentPointer& item : m_contentsPane->currentContents()) {
        if (!item)
            continue;
        const QString identifier
            = PLMProjectMetadataModelsPort::of(project)->sectionTypesModel().sectionTypeIdentifierForBinderDocument(
                *item);
        // Items without a section type are left out, so the result can be shorter than the
        // contents and its indexes need not match theirs.
        if (!identifier.isEmpty())
            identifiers << identifier;
    }
    return identifiers;
}
