/*
 * Lets the user pick an old compile preset, converts it into options for a new format and hands
 * these to the compile sheet controller, or moves the preset to the Trash. importLegacyFormat() is
 * the way in: it reads the preset lists from disk, then shows the sheet or goes straight to the
 * open panel. The lists become one flat sequence of row maps in m_rows, and list item n stands for
 * m_rows[n], so the buttons, double click and context menu all work by row number. After a
 * deletion the lists are read again before emptied folders are removed.
 */
#include "PLMLegacyCompileFormatChooser.h"

#include "app/commands/PLMCompileCommandIds.h"
#include "app/legacy/PLMLegacyCompileFormatConverter.h"
#include "app/ports/PLMCompileDraftSheetPort.h"
#include "framework/controls/JXPushButtons.h"
#include "framework/foundation/JXFileManagerTrash.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/FontManager.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace legacycompileformatchooser {

constexpr double SmallSystemFontSize = 11;
constexpr double SystemFontSize = 13;
constexpr int RowRole = Qt::UserRole;

// One mover serves all choosers in the process. It is made on first use, and setTrashMover()
// replaces it through the returned reference.
PLMLegacyCompileFormatChooser::TrashMover& trashMover()
{
    static PLMLegacyCompileFormatChooser::TrashMover mover
        = [](const QString& path, QString* failure) { return JXFileManagerExtensions::moveItemToTrash(path, failure); };
    return mover;
}

// Padding is marked as a heading too, so code that tests only IsHeadingKey also keeps it from
// being selected, imported or deleted.
QVariantMap paddingRow()
{
    using Chooser = PLMLegacyCompileFormatChooser;
    return {{Chooser::NameKey, QString()}, {Chooser::IsHeadingKey, true}, {Chooser::IsPaddingKey, true}};
}

QVariantMap headingRow(const QString& name)
{
    using Chooser = PLMLegacyCompileFormatChooser;
    return {{Chooser::NameKey, name}, {Chooser::IsHeadingKey, true}, {Chooser::IsPaddingKey, false}};
}

// The isProject flag later decides whether the imported format is saved in the project by default,
// and which folder clean-up runs after a deletion.
QVariantMap presetRow(const QString& name, const QString& path, bool isProject)
{
    using Chooser = PLMLegacyCompileFormatChooser;
    return {{Chooser::NameKey, name}, {Chooser::PathKey, path}, {Chooser::IsProjectKey, isProject},
        {Chooser::IsHeadingKey, false}, {Chooser::IsPaddingKey, false}};
}

// Gives an empty string when the file cannot be read, its root is not a map or the title is not a
// string; currentContent() then falls back to a general label.
QString templateTitle(const QString& path)
{
    const std::optional<QVariant> read = platform::readPropertyListFile(path);
    if (!read || read->metaType() != QMetaType::fromType<QVariantMap>())
        return {};
    const QVariant title = read->toMap().value(QStringLiteral("PLMTemplateCompileSettingsTitle"));
    return title.metaType() == QMetaType::fromType<QString>() ? title.toString() : QString();
}

// Whether the folder holds, at any depth, a visible item that is not a folder.
bool holdsVisibleFiles(const QString& folder)
{
    const QDir dir(folder);
    // Hidden entries are not listed, so neither a hidden file nor anything inside a hidden folder
    // counts. The System filter brings in broken links and special files, which do count.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        // A link to a folder counts as a file and is not followed, which keeps the walk inside the
        // folder and free of loops.
        if (entry.isDir() && !entry.isSymLink()) {
            if (holdsVisibleFiles(entry.absoluteFilePath()))
                return true;
        } else {
            return true;
        }
    }
    return false;
}

// Removes the folders inside that hold nothing at all, deepest first, then the folder itself when it is
// empty by then. Nothing that holds a file, hidden or not, goes. True when the folder went.
bool removeEmptyFoldersBottomUp(const QString& folder)
{
    QDir dir(folder);
    // Hidden folders are listed here, unlike in holdsVisibleFiles(), because an empty hidden
    // subfolder would otherwise keep its parent from being removed.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // A link is neither entered nor removed, so it keeps the folder it lies in. The result of
        // the inner call can be ignored: a subfolder that stays makes the rmdir() below fail.
        if (!entry.isSymLink())
            removeEmptyFoldersBottomUp(entry.absoluteFilePath());
    }
    // rmdir() takes only an empty folder, so the file system itself enforces that no file is lost.
    return QDir().rmdir(folder);
}

} // namespace legacycompileformatchooser

PLMLegacyCompileFormatChooser::PLMLegacyCompileFormatChooser()
{
    // Import and Delete need a selected row.
    const auto rowSelected = [this](platform::MenuItemState&) { return selectedRow() >= 0; };
    // The same condition sets the state of the Import and Delete buttons, by way of
    // validateUserInterfaceItem().
    m_commands.add(
        plmcommand::importSelected, [this] { importSelected(); }, rowSelected);
    m_commands.add(
        plmcommand::deleteSelected, [this] { deleteSelected(); }, rowSelected);
    // This has no condition, as the open panel does not depend on the list and works with no row
    // selected.
    m_commands.add(plmcommand::importOther, [this] { importOther(); });
}

PLMLegacyCompileFormatChooser::~PLMLegacyCompileFormatChooser()
{
    // The window's connections capture this, so the window must not outlive the chooser. The
    // pointer is null if the window was never built or went with its parent, and deleting null
    // does nothing.
    delete m_window.data();
}

void PLMLegacyCompileFormatChooser::install()
{
    // A factory is registered, not an object, so each request gets a fresh chooser owned by
    // whoever asked for it.
    PLMCompileDraftSheetPort::setLegacyFormatChooserFactory(
        [] { return std::make_unique<PLMLegacyCompileFormatChooser>(); });
}

PLMLegacyCompileFormatChooser::TrashMover PLMLegacyCompileFormatChooser::setTrashMover(TrashMover mover)
{
    TrashMover previous = legacycompileformatchooser::trashMover();
    // An empty mover is stored as it is and does not bring back the default;
    // deleteLegacyFormatInfo() then treats the move as failed and leaves the file alone. The
    // previous mover is returned so that the caller can restore it.
    legacycompileformatchooser::trashMover() = mover ? std::move(mover) : TrashMover();
    return previous;
}

void PLMLegacyCompileFormatChooser::setCompileDraftSheetController(PLMCompileDraftSheetPort* controller)
{
    // Set this before importLegacyFormat(): the project lists need its path, and buildWindow()
    // takes the dialog's parent from it only once.
    m_compileDraftSheetController = controller;
}

QString PLMLegacyCompileFormatChooser::projectPath() const
{
    return m_compileDraftSheetController ? m_compileDraftSheetController->projectPath() : QString();
}

// --- Lists ------------------------------------------------------------------------------------------------------

void PLMLegacyCompileFormatChooser::reloadLegacySettingLists()
{
    const PLMLegacyCompileFormatConverter& converter = PLMLegacyCompileFormatConverter::sharedInstance();
    const QString project = projectPath();
    m_sharedLegacyPresets = converter.sharedLegacyPresetFiles();
    // Without a project path the three project members are emptied, not kept, so nothing of an
    // earlier project stays listed.
    m_projectLegacyPresets = project.isEmpty() ? QStringList() : converter.legacyPresetFilesInProjectAtPath(project);
    m_legacyProjectCompileSettingsFile
        = project.isEmpty() ? std::nullopt : converter.legacyCompileSettingsFileForProjectAtPath(project);
    m_legacyProjectTemplateCompileSettingsFile
        = project.isEmpty() ? std::nullopt : converter.legacyTemplateCompileSettingsFileForProjectAtPath(project);
}

QVariantList PLMLegacyCompileFormatChooser::currentContent() const
{
    using namespace legacycompileformatchooser;
    // The two spaces indent a preset below its heading. Only the last suffix is dropped, so
    // "My.Draft.plist" is shown as "  My.Draft".
    const auto presetName
        = [](const QString& path) { return QStringLiteral("  %1").arg(QFileInfo(path).completeBaseName()); };
    // A group without presets adds no rows, not even its heading. Two shared presets and the
    // project's last settings give 4 + 3 = 7 rows, each group starting with padding and a heading.
    QVariantList rows;
    if (!m_sharedLegacyPresets.isEmpty()) {
        rows << paddingRow() << headingRow(platform::localized("Shared Plumener 2 Presets"));
        for (const QString& path : m_sharedLegacyPresets)
            rows << presetRow(presetName(path), path, false);
    }
    // The template's settings are enough to show this group, although they do not open the chooser
    // by themselves.
    if (!m_projectLegacyPresets.isEmpty() || m_legacyProjectCompileSettingsFile
        || m_legacyProjectTemplateCompileSettingsFile) {
        rows << paddingRow() << headingRow(platform::localized("Plumener 2 Project Presets"));
        if (m_legacyProjectCompileSettingsFile)
            rows << presetRow(platform::localized("  Last Settings Used"), *m_legacyProjectCompileSettingsFile, true);
        if (m_legacyProjectTemplateCompileSettingsFile) {
            const QString title = templateTitle(*m_legacyProjectTemplateCompileSettingsFile);
            rows << presetRow(title.isEmpty() ? platform::localized("  Template Compile Settings")
                                              : platform::localized("  %1 Template Settings").arg(title),
                *m_legacyProjectTemplateCompileSettingsFile, true);
        }
        for (const QString& path : m_projectLegacyPresets)
            rows << presetRow(presetName(path), path, true);
    }
    return rows;
}

double PLMLegacyCompileFormatChooser::heightOfRow(const QVariantMap& row)
{
    using namespace legacycompileformatchooser;
    // Padding must be tested first because its rows are headings as well. A heading gets 11 + 4 =
    // 15 and a preset 13 + 4 = 17, to which the list adds 2 each.
    if (row.value(IsPaddingKey).toBool())
        return 4;
    return row.value(IsHeadingKey).toBool() ? SmallSystemFontSize + 4 : SystemFontSize + 4;
}

void PLMLegacyCompileFormatChooser::updateContentReloadingFromDisk(bool reload)
{
    using namespace legacycompileformatchooser;
    if (reload)
        reloadLegacySettingLists();
    // The rows are rebuilt even without a table, so m_rows follows the lists before the sheet has
    // been built.
    m_rows = currentContent();
    if (!m_tableView)
        return;
    m_filling = true;
    m_tableView->clear();
    int firstPreset = -1;
    for (int index = 0; index < m_rows.size(); ++index) {
        const QVariantMap row = m_rows.at(index).toMap();
        // Giving the list as parent appends the item, so its row in the list equals index in
        // m_rows. Sorting or filtering the list would break this match.
        auto* item = new QListWidgetItem(row.value(NameKey).toString(), m_tableView);
        item->setData(RowRole, index);
        const bool heading = row.value(IsHeadingKey).toBool();
        QFont font = heading ? platform::FontManager::boldSystemFont(SmallSystemFontSize)
                             : platform::FontManager::systemFont(SystemFontSize);
        item->setFont(font);
        item->setSizeHint(QSize(0, int(heightOfRow(row) + 2)));
        if (heading) {
            // Leaving out ItemIsSelectable keeps the row out of the selection; selectRow() and the
            // context menu test the same flag.
            item->setFlags(Qt::ItemIsEnabled);
            item->setForeground(platform::secondaryLabelColor(m_tableView->palette()));
        } else if (firstPreset < 0) {
            firstPreset = index;
        }
    }
    // The first preset is at row 2 whenever there is one, after the padding and heading of the
    // first group. After a deletion the selection returns there, not to the neighbour of the
    // deleted row.
    if (firstPreset >= 0)
        m_tableView->setCurrentRow(firstPreset, QItemSelectionModel::ClearAndSelect);
    m_filling = false;
    // Called directly as well, so the buttons are right even if filling the list changed no
    // selection.
    updateButtons();
}

int PLMLegacyCompileFormatChooser::selectedRow() const
{
    if (!m_tableView)
        return -1;
    // The selection is asked for, not the current row, since an item can be current without being
    // selected.
    const QList<QListWidgetItem*> selected = m_tableView->selectedItems();
    return selected.isEmpty() ? -1 : m_tableView->row(selected.first());
}

void PLMLegacyCompileFormatChooser::selectRow(int row)
{
    if (!m_tableView)
        return;
    // item() gives null for a row out of range, so such a number is simply ignored.
    QListWidgetItem* item = m_tableView->item(row);
    // Heading and padding rows cannot be selected.
    if (!item || !(item->flags() & Qt::ItemIsSelectable))
        return;
    m_tableView->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

bool PLMLegacyCompileFormatChooser::validateUserInterfaceItem(const platform::CommandId& command) const
{
    // The state object is thrown away; only the verdict is wanted. A command for which validate()
    // gives no answer counts as enabled.
    platform::MenuItemState item;
    return m_commands.validate(command, item).value_or(true);
}

void PLMLegacyCompileFormatChooser::updateButtons()
{
    if (m_importButton)
        m_importButton->setEnabled(validateUserInterfaceItem(plmcommand::importSelected));
    if (m_deleteButton)
        m_deleteButton->setEnabled(validateUserInterfaceItem(plmcommand::deleteSelected));
}

// --- The sheet --------------------------------------------------------------------------------------------------

void PLMLegacyCompileFormatChooser::buildWindow()
{
    // The window is built once and reused, as closeSheet() only hides it.
    if (m_window)
        return;
    QWidget* parent = m_compileDraftSheetController ? m_compileDraftSheetController->window() : nullptr;
    auto* window = new QDialog(parent);
    window->setObjectName(QStringLiteral("LegacyCompileFormatChooser"));
    window->setWindowTitle(platform::localized("Import Plumener 2 Presets"));
    window->setWindowModality(Qt::WindowModal);
    m_window = window;
    auto* layout = new QVBoxLayout(window);
    auto* explanation = new QLabel(platform::localized("Choose a compile preset of Plumener 2 to import it as a new "
                                                       "compile format. You can edit the format before saving it."),
        window);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    m_tableView = new QListWidget(window);
    m_tableView->setObjectName(QStringLiteral("legacyPresetsTableView"));
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setMinimumSize(360, 240);
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_tableView, 1);
    QObject::connect(m_tableView, &QListWidget::itemSelectionChanged, m_tableView, [this] { updateButtons(); });
    QObject::connect(m_tableView, &QListWidget::itemDoubleClicked, m_tableView,
        [this](QListWidgetItem* item) { importClickedFormat(m_tableView->row(item)); });
    QObject::connect(m_tableView, &QListWidget::customContextMenuRequested, m_tableView, [this](const QPoint& at) {
        QListWidgetItem* item = m_tableView->itemAt(at);
        if (!item || !(item->flags() & Qt::ItemIsSelectable))
            return;
        // The menu acts on the row under the pointer, whatever is selected. exec() returns only
        // when the menu has closed, so the local menu lives long enough for its actions.
        const int row = m_tableView->row(item);
        QMenu menu;
        menu.addAction(platform::localized("Import"), [this, row] { importClickedFormat(row); });
        menu.addAction(platform::localized("Delete..."), [this, row] { deleteClickedFormat(row); });
        menu.exec(m_tableView->viewport()->mapToGlobal(at));
    });

    auto* buttons = new QHBoxLayout;
    m_deleteButton = JXPushButtons::make(platform::localized("Delete..."), window,
        QStringLiteral("deleteLegacyPresetButton"), [this] { deleteSelected(); });
    buttons->addWidget(m_deleteButton);
    auto* other = JXPushButtons::make(platform::localized("Other..."), window,
        QStringLiteral("importOtherLegacyPresetButton"), [this] { importOther(); });
    buttons->addWidget(other);
    buttons->addStretch(1);
    auto* cancelButton = new QPushButton(platform::localized("Cancel"), window);
    QObject::connect(cancelButton, &QPushButton::clicked, cancelButton, [this] { cancel(); });
    buttons->addWidget(cancelButton);
    m_importButton = new QPushButton(platform::localized("Import"), window);
    m_importButton->setObjectName(QStringLiteral("importLegacyPresetButton"));
    m_importButton->setDefault(true);
    QObject::connect(m_importButton, &QPushButton::clicked, m_importButton, [this] { importSelected(); });
    buttons->addWidget(m_importButton);
    layout->addLayout(buttons);
    // Escape and the window's close button also end in rejected, so they take the same path as
    // Cancel; hiding a window that is already hidden does no harm.
    QObject::connect(window, &QDialog::rejected, window, [this] { closeSheet(); });
}

void PLMLegacyCompileFormatChooser::showChooser()
{
    buildWindow();
    // The lists are not read again here, so they must be fresh already, as importLegacyFormat()
    // leaves them. The window comes first because without its table only m_rows would be filled.
    updateContentReloadingFromDisk(false);
    m_window->show();
}

bool PLMLegacyCompileFormatChooser::isShown() const
{
    return m_window && m_window->isVisible();
}

void PLMLegacyCompileFormatChooser::closeSheet()
{
    if (m_window)
        m_window->hide();
}

void PLMLegacyCompileFormatChooser::cancel()
{
    closeSheet();
}

// --- Importing --------------------------------------------------------------------------------------------------

void PLMLegacyCompileFormatChooser::importLegacyFormat()
{
    reloadLegacySettingLists();
    // The template's settings alone do not open the chooser.
    if (!m_sharedLegacyPresets.isEmpty() || !m_projectLegacyPresets.isEmpty() || m_legacyProjectCompileSettingsFile)
        showChooser();
    else
        importFromOpenPanel();
}

void PLMLegacyCompileFormatChooser::importSelected()
{
    const int row = selectedRow();
    // The button calls this method directly and not through m_commands, so the test for a
    // selection is repeated here.
    if (row < 0) {
        platform::beep();
        return;
    }
    // value() gives an empty variant for a row that m_rows lacks; it turns into an empty map,
    // whose missing path ends in a beep.
    importLegacyCompileFormatInfo(m_rows.value(row).toMap());
}

void PLMLegacyCompileFormatChooser::importClickedFormat(int row)
{
    // at() needs a valid index, so the range is checked first.
    if (row < 0 || row >= m_rows.size()) {
        platform::beep();
        return;
    }
    importLegacyCompileFormatInfo(m_rows.at(row).toMap());
}

void PLMLegacyCompileFormatChooser::importLegacyCompileFormatInfo(const QVariantMap& row)
{
    const QString path = row.value(PathKey).toString();
    // A double click on a heading gets this far too, because its item is enabled though not
    // selectable.
    if (row.value(IsHeadingKey).toBool() || path.isEmpty()) {
        platform::beep();
        return;
    }
    // The sheet is modal to the controller's window, so it is hidden before the format editor is
    // asked for.
    closeSheet();
    // Not sandboxed: the program reads what its user can.
    const QVariantMap options
        = PLMLegacyCompileFormatConverter::sharedInstance().compileFormatSettingsFromLegacySettingsPropertyListAtPath(
            path);
    if (m_compileDraftSheetController)
        m_compileDraftSheetController->showFormatEditorWithNewFormatCompileOptions_saveInProjectByDefault(
            options, row.value(IsProjectKey).toBool());
}

void PLMLegacyCompileFormatChooser::importOther()
{
    importFromOpenPanel();
}

void PLMLegacyCompileFormatChooser::importFromOpenPanel()
{
    platform::OpenPanel panel;
    panel.allowedFileTypes = {QStringLiteral("plist")};
    panel.allowsMultipleSelection = false;
    panel.canChooseFiles = true;
    panel.canChooseDirectories = false;
    panel.title = platform::localized("Import Plumener 2 Preset");
    panel.prompt = platform::localized("Import");
    // Cancelling the panel leaves an open chooser as it was; it is closed only once a file has
    // been picked.
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    if (isShown())
        closeSheet();
    const QVariantMap options
        = PLMLegacyCompileFormatConverter::sharedInstance().compileFormatSettingsFromLegacySettingsPropertyListAtPath(
            panel.URL().toLocalFile());
    // A file picked in the panel has no row to tell where it belongs, so the project is always the
    // default place to save.
    if (m_compileDraftSheetController)
        m_compileDraftSheetController->showFormatEditorWithNewFormatCompileOptions_saveInProjectByDefault(
            options, true);
}

// --- Deleting ---------------------------------------------------------------------------------------------------

void PLMLegacyCompileFormatChooser::deleteSelected()
{
    const int row = selectedRow();
    if (row < 0) {
        platform::beep();
        return;
    }
    deleteLegacyFormatInfo(m_rows.value(row).toMap());
}

void PLMLegacyCompileFormatChooser::deleteClickedFormat(int row)
{
    if (row < 0 || row >= m_rows.size()) {
        platform::beep();
        return;
    }
    deleteLegacyFormatInfo(m_rows.at(row).toMap());
}

void PLMLegacyCompileFormatChooser::deleteLegacyFormatInfo(const QVariantMap& row)
{
    const QString path = row.value(PathKey).toString();
    if (row.value(IsHeadingKey).toBool() || path.isEmpty()) {
        platform::beep();
        return;
    }
    // Any result other than 1000 counts as a refusal, so an unexpected answer leaves the file
    // alone.
    if (JXRunAlertPanel(platform::localized("Delete selected preset?"),
            platform::localized("The selected Plumener 2 Compile preset will be deleted from the disk. This action "
                                "cannot be undone."),
            platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
        != 1000)
        return;
    QString failure;
    const TrashMover& mover = legacycompileformatchooser::trashMover();
    // With an empty mover no reason is filled in, and the message below says "unknown error".
    if (!mover || !mover(path, &failure)) {
        // The file stays where it is: removing it for good is not what the user agreed to.
        JXRunAlertPanel(platform::localized("The preset could not be moved to the Trash."),
            platform::localized("\"%1\" was left where it is (%2). You can remove it yourself from its folder.")
                .arg(QFileInfo(path).fileName(), failure.isEmpty() ? platform::localized("unknown error") : failure),
            platform::localized("OK"), QString(), QString(), QString());
        return;
    }
    // The lists must be read after the move and before the clean-up, whose methods take them as
    // the sign that no presets are left. row remains valid while m_rows is replaced, since the
    // callers pass a copy.
    updateContentReloadingFromDisk(true);
    const QString folder = QFileInfo(path).absolutePath();
    if (row.value(IsProjectKey).toBool())
        deleteLegacyProjectPresetsFolderIfNecessary(folder);
    else
        deleteLegacyCompileSettingsFolderIfNecessary(folder);
}

bool PLMLegacyCompileFormatChooser::deleteLegacyProjectPresetsFolderIfNecessary(const QString& folder)
{
    // One remaining preset or settings file of the project is enough to keep the folders, even if
    // it lies elsewhere.
    if (!m_projectLegacyPresets.isEmpty() || m_legacyProjectCompileSettingsFile
        || m_legacyProjectTemplateCompileSettingsFile)
        return false;
    // Only these three folder names may go, which also stops the climb at the first parent with
    // another name.
    const QString name = QFileInfo(folder).fileName();
    if (name != QLatin1String("2") && name != QLatin1String("Presets") && name != QLatin1String("LegacyCompile"))
        return false;
    // Tested before the removal, which would otherwise take empty subfolders even where a visible
    // file keeps the folder itself.
    if (legacycompileformatchooser::holdsVisibleFiles(folder))
        return false;
    // Only empty folders go, deepest first: a hidden file keeps its folder and those above it.
    if (!legacycompileformatchooser::removeEmptyFoldersBottomUp(folder))
        return false;
    // The climb goes one level per call and ends at LegacyCompile. After a deletion in
    // "LegacyCompile/Presets", Presets goes first and then LegacyCompile, if it is empty too. The
    // result stays true even when the parent is kept.
    if (name != QLatin1String("LegacyCompile"))
        deleteLegacyProjectPresetsFolderIfNecessary(QFileInfo(folder).absolutePath());
    return true;
}

void PLMLegacyCompileFormatChooser::deleteLegacyCompileSettingsFolderIfNecessary(const QString& folder)
{
    // The folder goes only if it bears exactly this name and no shared preset is listed any more.
    // Unlike the project's clean-up, this one does not go on to the parent.
    if (!m_sharedLegacyPresets.isEmpty() || QFileInfo(folder).fileName() != QLatin1String("CompileSettings")
        || legacycompileformatchooser::holdsVisibleFiles(folder))
        return;
    legacycompileformatchooser::removeEmptyFoldersBottomUp(folder);
}
