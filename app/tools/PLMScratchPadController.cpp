#include "app/tools/PLMScratchPadController.h"

#include "app/document/PLMScratchPadServices.h"
#include "app/tools/PLMScratchPadNotes.h"
#include "framework/controls/JXHUDSplitView.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString SaveText = QStringLiteral("saveCurrentText");
const QString SaveListSelection = QStringLiteral("saveCurrentSelection");
const QString ListSelectionKey = QStringLiteral("PLMScratchPadTableSelection");
const QString AppendAction = QStringLiteral("appendTextFromSelection");
const QString ImportAction = QStringLiteral("createNewBinderDocumentsFromSelection");
constexpr double SaveDelay = 0.5;

void alert(const QString& message, const QString& information)
{
    JXRunAlertPanel(
        platform::localized(message), information, platform::localized("OK"), QString(), QString(), QString());
}

// The list's drags carry what the controller writes for the dragged rows (files, RTF, text), copies only.
class NoteListWidget final : public QListWidget {
public:
    NoteListWidget(PLMScratchPadController& controller, QWidget* parent)
        : QListWidget(parent)
        , m_controller(controller)
    {
    }

    bool isEditingName() const { return state() == EditingState; }

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        QList<int> rows;
        for (QListWidgetItem* item : items)
            rows.append(row(item));
        std::sort(rows.begin(), rows.end());
        return m_controller.mimeDataForRows(rows).release();
    }
    QStringList mimeTypes() const override
    {
        return {QStringLiteral("text/uri-list"), QStringLiteral("text/rtf"), QStringLiteral("text/plain")};
    }

private:
    PLMScratchPadController& m_controller;
};

} // namespace

PLMScratchPadController::PLMScratchPadController()
{
    buildWindow();
}

PLMScratchPadController::~PLMScratchPadController()
{
    platform::cancelPreviousPerformRequests(this);
    if (m_textView)
        m_textView->setDelegate(nullptr);
}

namespace {
PLMScratchPadController* sharedController = nullptr; // lives until the program ends
} // namespace

PLMScratchPadController& PLMScratchPadController::shared()
{
    if (!sharedController)
        sharedController = new PLMScratchPadController();
    return *sharedController;
}

PLMScratchPadController* PLMScratchPadController::sharedIfMade()
{
    return sharedController;
}

void PLMScratchPadController::buildWindow()
{
    m_window = std::make_unique<QWidget>(nullptr, Qt::Window);
    m_window->setObjectName(QStringLiteral("ScratchPad"));
    m_window->setWindowTitle(platform::localized("Scratchpad"));
    m_window->resize(720, 460);

    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new JXHUDSplitView(m_window.get());
    splitter->setVertical(true);
    splitter->setIgnoresHUDStyle(true);
    splitter->setObjectName(QStringLiteral("PLMScratchPadSplitFrame"));

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(6, 6, 0, 6);
    m_list = new NoteListWidget(*this, left);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setDefaultDropAction(Qt::CopyAction);
    leftLayout->addWidget(m_list);
    auto* buttons = new QHBoxLayout();
    m_addButton = new QPushButton(QStringLiteral("+"), left);
    m_addButton->setToolTip(platform::localized("New Note"));
    m_deleteButton = new QPushButton(QStringLiteral("\u2212"), left);
    m_deleteButton->setToolTip(platform::localized("Delete Selected Notes"));
    m_sendToButton = new QToolButton(left);
    m_sendToButton->setText(platform::localized("Send to Project"));
    m_sendToButton->setPopupMode(QToolButton::InstantPopup);
    auto* sendMenu = new QMenu(m_sendToButton);
    m_sendToButton->setMenu(sendMenu);
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_deleteButton);
    buttons->addStretch();
    buttons->addWidget(m_sendToButton);
    leftLayout->addLayout(buttons);

    auto* scroll = new platform::ScrollView(splitter);
    m_textView = new platform::TextView();
    m_textView->setTextContainerInset(QSizeF(10, 10));
    m_textView->setDelegate(this);
    m_textView->setImportsGraphics(true);
    scroll->setDocumentView(m_textView);
    splitter->addWidget(left);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 520});
    layout->addWidget(splitter);
    // The list's width as the user left it.
    splitter->setPositionAutosaveName(QStringLiteral("PLMScratchPadSplitFrame"));

    m_window->installEventFilter(this);
    connect(m_addButton, &QPushButton::clicked, this, [this] { addNewScratchPadNoteAndEditFilename(true); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteSelectedScratchPadNotes(true); });
    connect(sendMenu, &QMenu::aboutToShow, this, [this, sendMenu] { fillSendToMenu(*sendMenu); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, &PLMScratchPadController::listSelectionChanged);
    connect(m_list, &QListWidget::itemChanged, this, &PLMScratchPadController::itemChanged);

    updateFolderContents();
    reloadList();
    if (!loadSavedListSelection()) {
        if (m_list->count() > 0)
            selectRows({0});
        else
            reloadText();
    }
    updateButtons();
}

QString PLMScratchPadController::folderPath() const
{
    return PLMScratchPadNotes::notesFolderPath();
}

void PLMScratchPadController::updateFolderContents()
{
    m_folderContents = PLMScratchPadNotes::noteFilenamesInFolder(folderPath());
}

QString PLMScratchPadController::pathOfRow(int row) const
{
    if (row < 0 || row >= m_folderContents.size() || folderPath().isEmpty())
        return QString();
    return QDir(folderPath()).filePath(m_folderContents.at(row));
}

void PLMScratchPadController::reloadList()
{
    m_reloadingList = true;
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const QString& name : std::as_const(m_folderContents)) {
        auto* item = new QListWidgetItem(PLMScratchPadNotes::titleOfFilename(name), m_list);
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
        item->setData(Qt::UserRole, name);
    }
    m_reloadingList = false;
}

QList<int> PLMScratchPadController::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PLMScratchPadController::selectRows(const QList<int>& rows)
{
    {
        const QSignalBlocker blocker(m_list);
        m_list->clearSelection();
        for (int row : rows)
            if (QListWidgetItem* item = m_list->item(row)) {
                item->setSelected(true);
                m_list->setCurrentItem(item, QItemSelectionModel::Select);
            }
    }
    if (!rows.isEmpty())
        if (QListWidgetItem* item = m_list->item(rows.last()))
            m_list->scrollToItem(item);
    listSelectionChanged();
}

QStringList PLMScratchPadController::selectedNotePaths() const
{
    QStringList paths;
    for (int row : selectedRows())
        if (const QString path = pathOfRow(row); !path.isEmpty())
            paths.append(path);
    return paths;
}

void PLMScratchPadController::listSelectionChanged()
{
    if (m_reloadingList)
        return;
    m_rescannedForMissingNote = false;
    platform::cancelPreviousPerformRequests(this, SaveListSelection);
    platform::performAfterDelay(this, SaveListSelection, {}, SaveDelay, [this] { saveListSelection(); });
    reloadText();
    updateButtons();
}

void PLMScratchPadController::updateButtons()
{
    m_deleteButton->setEnabled(!selectedRows().isEmpty());
}

void PLMScratchPadController::saveListSelection() const
{
    QVariantList rows;
    for (int row : selectedRows())
        rows.append(row);
    platform::UserDefaults::standard().setObject(ListSelectionKey, rows);
}

bool PLMScratchPadController::loadSavedListSelection()
{
    const QVariant stored = platform::UserDefaults::standard().objectForKey(ListSelectionKey);
    if (!stored.isValid())
        return false;
    QList<int> rows;
    for (const QVariant& row : stored.toList())
        if (row.toInt() >= 0 && row.toInt() < m_list->count())
            rows.append(row.toInt());
    selectRows(rows);
    return !rows.isEmpty();
}

void PLMScratchPadController::showPlaceholder()
{
    platform::ParagraphStyle paragraph;
    paragraph.setAlignment(platform::TextAlignment::Center);
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, platform::FontManager::userFont(18));
    attributes.insert(platform::ForegroundColorAttributeName, QColor(Qt::gray));
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph));
    m_textView->setAttributedString(platform::AttributedString(platform::localized("No Selection"), attributes));
    m_textView->setEditable(false);
}

void PLMScratchPadController::reloadText()
{
    saveCurrentText();
    const QList<int> rows = selectedRows();
    const int row = rows.isEmpty()
        ? -1
        : (m_list->currentRow() >= 0 && rows.contains(m_list->currentRow()) ? m_list->currentRow() : rows.last());
    const QString path = pathOfRow(row);
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        // A note gone from disk (or a dangling link): rescan once, then show the placeholder.
        if (!m_rescannedForMissingNote) {
            m_rescannedForMissingNote = true;
            reloadScratchPadFolder();
            return;
        }
    }
    const std::optional<platform::AttributedString> text
        = QFileInfo::exists(path) ? PLMScratchPadNotes::textOfNoteAtPath(path) : std::nullopt;
    if (text && path == m_currentPath && text->string() == m_textView->string())
        return;

    m_currentPath.clear();
    m_needsSaving = false;
    m_textView->setSelectedRange(platform::Range(0, 0));
    m_textView->undoManager()->removeAllActions();
    if (text) {
        m_textView->setAttributedString(*text);
        m_textView->setEditable(true);
        m_currentPath = path;
    } else {
        showPlaceholder();
    }
    const QString extension = PLMScratchPadNotes::extensionOfFilename(QFileInfo(path).fileName());
    const bool plain = !text || PLMScratchPadNotes::isPlainTextExtension(extension);
    m_textView->setRichText(!plain);
    m_textView->setImportsGraphics(!plain);
    if (text && text->length() == 0) {
        platform::Attributes typing;
        typing.insert(platform::FontAttributeName,
            plain ? platform::FontManager::userFixedPitchFont() : platform::FontManager::userFont(0));
        m_textView->setTypingAttributes(typing);
        return;
    }
    if (text)
        m_textView->setSelectedRange(platform::Range(text->length(), 0));
}

void PLMScratchPadController::reloadScratchPadFolder()
{
    const QList<int> rows = selectedRows();
    updateFolderContents();
    reloadList();
    {
        const QSignalBlocker blocker(m_list);
        for (int row : rows)
            if (QListWidgetItem* item = m_list->item(row))
                item->setSelected(true);
    }
    reloadText();
    updateButtons();
}

bool PLMScratchPadController::saveCurrentText()
{
    platform::cancelPreviousPerformRequests(this, SaveText);
    if (m_currentPath.isEmpty() || !m_needsSaving)
        return true;
    // The note goes back to the file it was read from, whatever the folder preference says now.
    QDir().mkpath(QFileInfo(m_currentPath).path());
    if (!PLMScratchPadNotes::saveText_toFile(platform::AttributedString(*m_textView->textStorage()), m_currentPath)) {
        alert("Scratchpad save error.",
            platform::localized("A problem occurred when trying to save the file \"%1\". The file could not be saved.")
                .arg(m_currentPath));
        return false;
    }
    m_needsSaving = false;
    return true;
}

void PLMScratchPadController::textDidChange(platform::TextView&)
{
    if (m_currentPath.isEmpty())
        return;
    m_needsSaving = true;
    platform::cancelPreviousPerformRequests(this, SaveText);
    platform::performAfterDelay(this, SaveText, {}, SaveDelay, [this] { saveCurrentText(); });
}

void PLMScratchPadController::addNewScratchPadNoteAndEditFilename(bool edit)
{
    saveCurrentText();
    const QString folder = folderPath();
    if (folder.isEmpty()) {
        platform::beep();
        return;
    }
    QString tried;
    const QString path
        = PLMScratchPadNotes::createEmptyNoteInFolder(folder, PLMScratchPadNotes::newNoteExtension(), &tried);
    if (path.isEmpty())
        alert("Error creating file.",
            platform::localized("There was an error when trying to create the file \"%1\".").arg(tried));
    updateFolderContents();
    reloadList();
    const int row = int(m_folderContents.indexOf(QFileInfo(tried).fileName()));
    if (row >= 0) {
        selectRows({row});
        if (edit && m_window->isVisible())
            m_list->editItem(m_list->item(row));
    } else {
        reloadText();
    }
}

void PLMScratchPadController::itemChanged(QListWidgetItem* item)
{
    if (m_reloadingList || !item)
        return;
    const int row = m_list->row(item);
    const QString title = item->text();
    // Run after the editor closed: the rename reloads the list.
    platform::performAfterDelay(
        this, QStringLiteral("changeFilename"), row, 0, [this, row, title] { changeFilename(row, title); });
}

bool PLMScratchPadController::changeFilename(int row, const QString& title)
{
    const QString oldPath = pathOfRow(row);
    if (oldPath.isEmpty())
        return false;
    const QString extension = PLMScratchPadNotes::extensionOfFilename(m_folderContents.at(row));
    const QString newName = extension.isEmpty() ? title : title + QStringLiteral(".") + extension;
    const QString newPath = QDir(folderPath()).filePath(newName);
    if (newPath == oldPath)
        return true;
    saveCurrentText();
    const bool accepted = PLMScratchPadNotes::isAcceptableNoteTitle(title);
    if (!accepted || QFileInfo::exists(newPath) || !QFile::rename(oldPath, newPath)) {
        alert("Could not rename file.",
            platform::localized("The name \"%1\" is already taken or was disallowed by the file system. Please "
                                "choose a different name.")
                .arg(newPath));
        m_reloadingList = true;
        if (QListWidgetItem* item = m_list->item(row))
            item->setText(PLMScratchPadNotes::titleOfFilename(m_folderContents.at(row)));
        m_reloadingList = false;
        return false;
    }
    const bool wasCurrent = oldPath == m_currentPath;
    updateFolderContents();
    reloadList();
    const int newRow = int(m_folderContents.indexOf(newName));
    if (newRow >= 0) {
        if (wasCurrent)
            m_currentPath = newPath;
        selectRows({newRow});
    }
    return true;
}

void PLMScratchPadController::deleteSelectedScratchPadNotes(bool confirm)
{
    const QStringList paths = selectedNotePaths();
    if (paths.isEmpty()) {
        platform::beep();
        return;
    }
    if (confirm
        && JXRunAlertPanel(platform::localized("Delete selected notes?"),
               platform::localized("Deleting the selected Scratchpad notes will remove them from disk and cannot be "
                                   "undone. Continue?"),
               platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
            != 1000)
        return;
    if (folderPath().isEmpty()) {
        platform::beep();
        return;
    }
    if (paths.contains(m_currentPath)) {
        m_currentPath.clear();
        m_needsSaving = false;
    }
    bool failed = false;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.moveToTrash()) {
            qWarning("error: could not move %s to the Trash", qUtf8Printable(path));
            failed = true;
        }
    }
    if (failed)
        alert("There was a problem moving the selected documents to the Trash folder.",
            platform::localized("Plumener couldn't move the selected files to the Trash folder - the most likely cause "
                                "is a permissions problem. You can move the files to the Trash manually by dragging "
                                "them out of the \"%1\" folder using the file manager.")
                .arg(folderPath()));
    updateFolderContents();
    reloadList();
    const int row = std::min(paths.isEmpty() ? 0 : int(m_list->count()) - 1, selectedRows().value(0, 0));
    if (m_list->count() > 0)
        selectRows({std::max(0, row)});
    else
        reloadText();
}

std::optional<platform::AttributedString> PLMScratchPadController::combinedNotesFromRows(const QList<int>& rows) const
{
    if (rows.isEmpty())
        return std::nullopt;
    if (folderPath().isEmpty())
        return platform::AttributedString();
    QList<platform::AttributedString> texts;
    for (int row : rows) {
        const QString path = pathOfRow(row);
        // The note on screen may hold edits not yet written.
        if (!path.isEmpty() && path == m_currentPath)
            texts.append(platform::AttributedString(*m_textView->textStorage()));
        else if (auto text = PLMScratchPadNotes::textOfNoteAtPath(path))
            texts.append(*text);
    }
    return PLMScratchPadNotes::joinedTexts(texts, PLMScratchPadNotes::notesSeparator());
}

std::optional<platform::AttributedString> PLMScratchPadController::combinedNotesFromSelection() const
{
    return combinedNotesFromRows(selectedRows());
}

std::unique_ptr<QMimeData> PLMScratchPadController::mimeDataForRows(const QList<int>& rows)
{
    for (int row : rows)
        if (row < 0 || row >= m_folderContents.size())
            return nullptr;
    if (rows.isEmpty() || folderPath().isEmpty())
        return nullptr;
    saveCurrentText();
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (int row : rows)
        urls.append(QUrl::fromLocalFile(pathOfRow(row)));
    data->setUrls(urls);
    if (const auto text = combinedNotesFromRows(rows); text && text->length() > 0) {
        if (const auto rtf = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes(
                *text, platform::Range(0, text->length()), {}))
            data->setData(QStringLiteral("text/rtf"), *rtf);
        data->setText(text->string());
    }
    return data;
}

bool PLMScratchPadController::showWindow()
{
    const QString folder = folderPath();
    if (folder.isEmpty()) {
        platform::beep();
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        const qint64 answer = JXRunAlertPanel(platform::localized("Create Scratchpad folder?"),
            platform::localized("Scratchpad notes are kept as files in the folder \"%1\", which does not exist yet. "
                                "You can choose another folder in the preferences.")
                .arg(folder),
            platform::localized("OK"), platform::localized("Cancel"), QString(), QString());
        if (answer != 1000)
            return false;
        if (!QDir().mkpath(folder)) {
            alert("Could not create the Scratchpad folder.",
                platform::localized("The folder \"%1\" could not be created.").arg(folder));
            return false;
        }
    }
    reloadScratchPadFolder();
    if (selectedRows().isEmpty() && m_list->count() > 0)
        selectRows({0});
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_textView->setFocus();
    if (m_folderContents.isEmpty())
        addNewScratchPadNoteAndEditFilename(false);
    return true;
}

void PLMScratchPadController::closeWindow()
{
    platform::cancelPreviousPerformRequests(this, SaveListSelection);
    saveListSelection();
    saveCurrentText();
    m_window->hide();
}

bool PLMScratchPadController::isEditingNoteName() const
{
    const auto* list = dynamic_cast<const NoteListWidget*>(m_list.data());
    return list && list->isEditingName();
}

bool PLMScratchPadController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get()) {
        if (event->type() == QEvent::Close) {
            platform::cancelPreviousPerformRequests(this, SaveListSelection);
            saveListSelection();
            saveCurrentText();
        } else if (event->type() == QEvent::WindowActivate && !isEditingNoteName()) {
            // Notes changed, added or removed on disk while the window was in the background.
            reloadScratchPadFolder();
        }
    }
    return QObject::eventFilter(watched, event);
}

void PLMScratchPadController::toggleWindow()
{
    if (m_window->isVisible())
        closeWindow();
    else
        showWindow();
}

QString PLMScratchPadController::importSubmenuTitle() const
{
    return selectedRows().size() > 1 ? platform::localized("Import as Subdocuments of")
                                     : platform::localized("Import as Subdocument of");
}

void PLMScratchPadController::fillSendToMenu(QMenu& menu)
{
    menu.clear();
    PLMScratchPadProjectServices* services = PLMScratchPadProjectServices::shared();
    if (!services)
        return;
    for (const PLMScratchPadProjectServices::OpenProject& project : services->openProjects()) {
        QMenu* projectMenu = menu.addMenu(project.icon, project.name);
        projectMenu->setObjectName(project.path);
        const QString path = project.path;
        connect(projectMenu, &QMenu::aboutToShow, projectMenu, [this, projectMenu, path] {
            projectMenu->clear();
            PLMScratchPadProjectServices* services = PLMScratchPadProjectServices::shared();
            if (!services)
                return;
            auto append = services->binderMenuOfProject(path, AppendAction, this, true);
            auto import = services->binderMenuOfProject(path, ImportAction, this, false);
            if (append) {
                append->setTitle(platform::localized("Append Text To"));
                append->setParent(projectMenu, append->windowFlags());
                projectMenu->addMenu(append.release());
            }
            if (import) {
                import->setTitle(importSubmenuTitle());
                import->setParent(projectMenu, import->windowFlags());
                projectMenu->addMenu(import.release());
            }
        });
    }
}

void PLMScratchPadController::appendTextFromSelection(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    PLMScratchPadProjectServices* services = PLMScratchPadProjectServices::shared();
    saveCurrentText();
    const auto joined = combinedNotesFromSelection();
    if (!item || !services || !joined
        || !services->appendText_separator_toItemOf(
            *joined, PLMScratchPadNotes::notesSeparator(), item->representedObject()))
        platform::beep();
}

void PLMScratchPadController::createNewBinderDocumentsFromSelection(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    PLMScratchPadProjectServices* services = PLMScratchPadProjectServices::shared();
    if (!item || !services || selectedRows().isEmpty()) {
        platform::beep();
        return;
    }
    if (folderPath().isEmpty()) {
        alert("There was a problem reading files from the Scratchpad folder",
            platform::localized("The Scratchpad folder was not found or you do not have permission to access it."));
        return;
    }
    saveCurrentText();
    QList<PLMScratchPadProjectServices::Note> notes;
    for (const QString& path : selectedNotePaths())
        if (auto text = PLMScratchPadNotes::textOfNoteAtPath(path))
            notes.append({PLMScratchPadNotes::titleOfFilename(QFileInfo(path).fileName()), *text});
    if (!services->importNotes_intoItemOf(notes, item->representedObject()))
        platform::beep();
}

bool PLMScratchPadController::handlesAction(const QString& action) const
{
    return action == AppendAction || action == ImportAction;
}

void PLMScratchPadController::performAction(const QString& action, QObject* sender)
{
    if (action == AppendAction)
        appendTextFromSelection(sender);
    else if (action == ImportAction)
        createNewBinderDocumentsFromSelection(sender);
}

bool PLMScratchPadController::validateAction(const QString& action, platform::MenuItemState& item)
{
    PLMScratchPadProjectServices* services = PLMScratchPadProjectServices::shared();
    if (selectedRows().isEmpty() || !services)
        return false;
    if (action == AppendAction)
        return services->representedItemIsText(item.representedObject)
            || services->representedItemHasChildren(item.representedObject);
    return action == ImportAction;
}
