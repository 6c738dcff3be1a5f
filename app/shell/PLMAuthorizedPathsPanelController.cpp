/*
 * Keeps the folders the user has authorized, shows them in a one-column table and stores them in a
 * property list. m_directoryPaths is the working copy: loadWindow() fills it from the file, and
 * adding, dropping or removing folders changes it first, then rebuilds the table and writes the
 * file anew. Table row n stands for list entry n, which removal relies on. The button, the drop
 * table and addAccessForDirectoryURL() are separate ways in that meet in the same list and the
 * same save.
 */
#include "app/shell/PLMAuthorizedPathsPanelController.h"

#include "app/shell/PLMDocumentController.h"
#include "framework/controls/PLMHelpViewer.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"

#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace plmauthorizedpaths {

// Both keys are part of the file's format. If "path" changed, entries in existing files would have
// no folder under the new key and would be skipped on reading.
const QString PathKey = QStringLiteral("path");
const QString BookmarkDataKey = QStringLiteral("BookmarkData");

// Held by a pointer rather than as a plain static object, so that releaseSharedInstance() can
// destroy the dialog at a chosen moment. A later sharedInstance() builds a new controller and
// reads the file again.
std::unique_ptr<PLMAuthorizedPathsPanelController>& instance()
{
    static std::unique_ptr<PLMAuthorizedPathsPanelController> shared;
    return shared;
}

// Answers an empty list for null data or data without URLs. Of a mixed drag only the folders are
// kept: two folders and a text file give two URLs, and the drag is still accepted.
QList<QUrl> folderURLs(const QMimeData* data)
{
    QList<QUrl> folders;
    if (!data || !data->hasUrls())
        return folders;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir())
            folders.append(url);
    }
    return folders;
}

// The table takes dropped folders: anything else is refused.
class DropTable : public QTableWidget {
public:
    DropTable(QWidget* parent, PLMAuthorizedPathsPanelController& controller)
        : QTableWidget(parent)
        , m_controller(controller)
    {
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        // Rows can't be dragged, which would put the table out of step with the controller's list.
        setDragDropMode(QAbstractItemView::DropOnly);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!folderURLs(event->mimeData()).isEmpty())
            event->acceptProposedAction();
        else
            event->ignore();
    }
    // Qt asks again while the drag moves, and the base class would judge by the model's own data
    // formats, so the test from dragEnterEvent() is repeated.
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (!folderURLs(event->mimeData()).isEmpty())
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        // A drop without folders passes an empty list, which adds nothing and answers false, so
        // the event is ignored.
        if (m_controller.acceptDroppedURLs(folderURLs(event->mimeData())))
            event->acceptProposedAction();
        else
            event->ignore();
    }

private:
    // The controller owns the dialog and the dialog owns this table, so the reference outlives its
    // user.
    PLMAuthorizedPathsPanelController& m_controller;
};

} // namespace plmauthorizedpaths

using namespace plmauthorizedpaths;

struct PLMAuthorizedPathsPanelController::Window {
    std::unique_ptr<QDialog> window;
    // Not owned here: the table is a child of the dialog and is deleted with it.
    QTableWidget* table = nullptr;
};

PLMAuthorizedPathsPanelController::PLMAuthorizedPathsPanelController() = default;
// Defaulted here, where Window is a complete type, as the owning pointer needs that to delete it.
PLMAuthorizedPathsPanelController::~PLMAuthorizedPathsPanelController() = default;

PLMAuthorizedPathsPanelController& PLMAuthorizedPathsPanelController::sharedInstance()
{
    std::unique_ptr<PLMAuthorizedPathsPanelController>& shared = instance();
    if (!shared) {
        shared.reset(new PLMAuthorizedPathsPanelController());
        // The stored entries are read in loadWindow(), so it has to run before anything is added.
        // Otherwise adding one folder to a file of three would save a file holding only that one.
        shared->loadWindow();
    }
    return *shared;
}

void PLMAuthorizedPathsPanelController::releaseSharedInstance()
{
    instance().reset();
}

QString PLMAuthorizedPathsPanelController::authorizedDirectoriesPlistFilepath(bool create)
{
    // Readers pass false and just ask for the folder; saving passes true so that it can be made.
    // An empty answer means there is no path to use.
    const QString folder = JXFileManagerExtensions::processesApplicationSupportFolder(create);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("AuthorizedDirectories.plist"));
}

QList<QVariantMap> PLMAuthorizedPathsPanelController::authorizedDirectoryPathsFromFile()
{
    QList<QVariantMap> entries;
    const QString path = authorizedDirectoriesPlistFilepath(false);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return entries;
    const std::optional<QVariant> list = platform::readPropertyListFile(path);
    // A missing, unreadable or differently shaped file counts as an empty list, without an alert.
    if (!list || list->typeId() != QMetaType::QVariantList)
        return entries;
    for (const QVariant& element : list->toList()) {
        if (element.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = element.toMap();
        const QString folder = entry.value(PathKey).toString();
        // Entries whose folder no longer exists are left out of the list, and so drop out of the
        // file at the next save.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            entries.append(entry);
    }
    return entries;
}

void PLMAuthorizedPathsPanelController::startAccessingAuthorizedDirectories()
{
    // Unsandboxed: every folder is reachable; there is no access to start.
}

void PLMAuthorizedPathsPanelController::stopAccessingAuthorizedDirectories()
{
    // Unsandboxed: there is no access to stop.
}

void PLMAuthorizedPathsPanelController::loadWindow()
{
    // Makes repeated calls harmless; a second run would build another dialog and replace the list
    // with what the file holds.
    if (m_window)
        return;
    m_window = std::make_unique<Window>();
    m_window->window = std::make_unique<QDialog>(nullptr, Qt::Window);
    QDialog* window = m_window->window.get();
    window->setObjectName(QStringLiteral("AuthorizedPathsPanel"));
    window->setWindowTitle(platform::localized("Authorized Folders"));
    auto* layout = new QVBoxLayout(window);
    m_window->table = new DropTable(window, *this);
    m_window->table->setColumnCount(1);
    m_window->table->setHorizontalHeaderLabels({platform::localized("Folder")});
    m_window->table->horizontalHeader()->setStretchLastSection(true);
    m_window->table->verticalHeader()->hide();
    m_window->table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_window->table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_window->table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_window->table);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("+"), window);
    add->setObjectName(QStringLiteral("addButton"));
    auto* remove = new QPushButton(QStringLiteral("-"), window);
    remove->setObjectName(QStringLiteral("removeButton"));
    auto* help = new QPushButton(QStringLiteral("?"), window);
    help->setObjectName(QStringLiteral("helpButton"));
    // The dialog is the context object of these connections, so they end with it.
    QObject::connect(add, &QPushButton::clicked, window, [this] { addDirectories(); });
    QObject::connect(remove, &QPushButton::clicked, window, [this] { removeAccess(); });
    QObject::connect(help, &QPushButton::clicked, window, [this] { showHelp(); });
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(help);
    layout->addLayout(buttons);
    window->resize(520, 320);
    // Centres by subtracting the window's own centre from the screen's. On a free area of 1920 by
    // 1080 at the origin, (959, 539) less (259, 159) puts the corner at (700, 380).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    m_directoryPaths = authorizedDirectoryPathsFromFile();
    reloadTable();
}

void PLMAuthorizedPathsPanelController::reloadTable()
{
    // Needs the window, so callers either load it or test m_window first.
    QTableWidget* table = m_window->table;
    table->setRowCount(int(m_directoryPaths.size()));
    // Rebuilds every row in list order. The table takes ownership of the new items and deletes
    // those they replace.
    for (qsizetype row = 0; row < m_directoryPaths.size(); ++row)
        table->setItem(int(row), 0, new QTableWidgetItem(m_directoryPaths.at(row).value(PathKey).toString()));
}

void PLMAuthorizedPathsPanelController::showWindow()
{
    loadWindow();
    m_window->window->show();
    m_window->window->raise();
    m_window->window->activateWindow();
}

QWidget* PLMAuthorizedPathsPanelController::window()
{
    loadWindow();
    return m_window->window.get();
}

QTableWidget* PLMAuthorizedPathsPanelController::tableView()
{
    loadWindow();
    return m_window->table;
}

std::optional<QVariantMap> PLMAuthorizedPathsPanelController::entryForURL(const QUrl& url)
{
    const QByteArray bookmark = PLMDocumentController::bookmarkDataForURL(url);
    // Without a bookmark there is no entry, and callers pass over the URL.
    if (bookmark.isEmpty())
        return std::nullopt;
    const QString path = url.toLocalFile();
    return QVariantMap {{PathKey, path.isEmpty() ? QStringLiteral("?") : path}, {BookmarkDataKey, bookmark}};
}

bool PLMAuthorizedPathsPanelController::directoryIsAuthorized(const QString& path) const
{
    for (const QVariantMap& entry : m_directoryPaths) {
        if (JXFileManagerExtensions::path_isEqualToPath(entry.value(PathKey).toString(), path))
            return true;
    }
    return false;
}

void PLMAuthorizedPathsPanelController::addDirectories()
{
    loadWindow();
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->canChooseFiles = false;
    panel->canChooseDirectories = true;
    panel->allowsMultipleSelection = true;
    panel->prompt = platform::localized("Allow Access");
    panel->title = platform::localized("Authorize Folder Access");
    panel->message = platform::localized("Choose the directories you would like Plumener to be able to access.");
    if (const QString documents = JXDocumentsDirectory(); !documents.isEmpty())
        panel->directoryURL = QUrl::fromLocalFile(documents);
    // The callback holds the panel, so its URLs can still be read when the answer arrives. Any
    // answer but OK changes nothing.
    panel->beginSheetModalForWindow(m_window->window.get(), [this, panel](qint64 response) {
        if (response == platform::ModalResponseOK)
            addDirectoryURLs(panel->URLs());
    });
}

qsizetype PLMAuthorizedPathsPanelController::addDirectoryURLs(const QList<QUrl>& urls)
{
    qsizetype added = 0;
    for (const QUrl& url : urls) {
        // The list grows during the loop, so a folder named twice in one call is caught the second
        // time: the same folder twice plus a file adds 1.
        if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isDir() || directoryIsAuthorized(url.toLocalFile()))
            continue;
        if (const std::optional<QVariantMap> entry = entryForURL(url)) {
            m_directoryPaths.append(*entry);
            ++added;
        }
    }
    // One rebuild and one save serve the whole batch, and the file stays untouched if nothing was
    // added. The answer counts list entries, even if the save failed and showed its alert.
    if (added > 0) {
        if (m_window)
            reloadTable();
        saveDirectoryPaths();
    }
    return added;
}

bool PLMAuthorizedPathsPanelController::addAccessForDirectoryURL(const QUrl& url)
{
    if (!url.isLocalFile() || url.toLocalFile().isEmpty()
        || !JXFileManagerExtensions::sandboxHasFullAccessToPath(url.toLocalFile()))
        return false;
    // Also false for a folder already in the list, since nothing is added then.
    return addDirectoryURLs({url}) == 1;
}

bool PLMAuthorizedPathsPanelController::acceptDroppedURLs(const QList<QUrl>& urls)
{
    bool added = false;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isDir())
            continue;
        if (const std::optional<QVariantMap> entry = entryForURL(url)) {
            m_directoryPaths.append(*entry);
            added = true;
        }
    }
    if (!added)
        return false;
    if (m_window)
        reloadTable();
    saveDirectoryPaths();
    return true;
}

void PLMAuthorizedPathsPanelController::removeAccess()
{
    loadWindow();
    QList<int> rows;
    for (const QModelIndex& index : m_window->table->selectionModel()->selectedRows())
        rows.append(index.row());
    // With nothing selected the list and the file stay as they are.
    if (rows.isEmpty()) {
        platform::beep();
        return;
    }
    // Highest row first, so that a removal doesn't shift the rows still to go. With rows 1 and 3
    // of five selected, removing 1 first would move row 4 into place 3 and delete the wrong entry.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (const int row : rows) {
        if (row >= 0 && row < m_directoryPaths.size())
            m_directoryPaths.removeAt(row);
    }
    reloadTable();
    saveDirectoryPaths();
}

void PLMAuthorizedPathsPanelController::showHelp()
{
    PLMHelpViewer::showHelpViewerWithPageNamed_inDirectory(
        QStringLiteral("sandboxing"), QStringLiteral("ContextualHelp"));
}

bool PLMAuthorizedPathsPanelController::saveDirectoryPaths()
{
    const QString message = platform::localized(
        "Changes to the list of authorized directories could not be saved. Please ensure that you have the necessary "
        "permissions.");
    // An empty list is stored as no file at all, which reads back as an empty list. The path is
    // asked for without creating the folder.
    if (m_directoryPaths.isEmpty()) {
        const QString path = authorizedDirectoriesPlistFilepath(false);
        if (!path.isEmpty() && QFileInfo::exists(path))
            QFile::remove(path);
        return true;
    }
    QVariantList list;
    for (const QVariantMap& entry : m_directoryPaths)
        list.append(entry);
    platform::Error error;
    const QByteArray data = platform::writeXMLPropertyList(list, &error);
    // Empty data is the sign of failure. It is tested before the path is asked for, so the file on
    // disk has not been touched yet.
    if (data.isEmpty()) {
        JXRunAlertPanel(
            platform::localized(
                "There was a problem creating the property list data for saving the authorized directories."),
            message, QString(), QString(), QString(), QString());
        return false;
    }
    const QString path = authorizedDirectoriesPlistFilepath(true);
    if (path.isEmpty() || !platform::writeDataToFileAtomically(data, path)) {
        JXRunAlertPanel(platform::localized("There was a problem saving the list of authorized directories."), message,
            QString(), QString(), QString(), QString());
        return false;
    }
    return true;
}

PLMSandboxConfirmAccessHelper& PLMSandboxConfirmAccessHelper::sharedInstance()
{
    static PLMSandboxConfirmAccessHelper helper;
    return helper;
}

// The title and message go unused because no panel is shown; the answer is the same path check
// that addAccessForDirectoryURL() makes.
bool PLMSandboxConfirmAccessHelper::confirmSandboxHasAccessToDirectoryAtPath_panelTitle_message(
    const QString& path, const QString&, const QString&)
{
    // Without a sandbox the program reaches every path: there is nothing to ask.
    return JXFileManagerExtensions::sandboxHasFullAccessToPath(path);
}
