/*
 * Keeps two folders of icon files and the two lists that show them in step. User actions arrive
 * through the buttons and list callbacks wired in loadSheet, change the files through
 * PLMIconFiles, and then reread the folder and post the settings notification, so that the
 * projects redraw. Entries are rebuilt from disk and not patched, which keeps an entry's index
 * equal to its row in the list widget; removing and renaming rely on that. loadIconsFromDisk comes
 * before orderFront, since orderFront builds the dialog when needed but fills no list.
 */
#include "app/projectsettings/PLMIconManagerSheet.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/metadata/PLMIconFiles.h"
#include "app/metadata/PLMIconManagerSheetController.h"
#include "app/ports/PLMProjectCustomIconsPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/projectsettings/PLMIconListWidget.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace iconmanagersheet {

// Neither list is ever shorter than this.
constexpr int MinimumListHeight = 130;

// Keeps both lists at least 130 points high.
class ListsSplitDelegate : public platform::SplitViewDelegate {
public:
    // Moves the lowest divider position down by the minimum, so a proposed 0 becomes 130 and the
    // upper list keeps its height.
    std::optional<double> constrainMinCoordinate(platform::SplitView&, double proposed, int) override
    {
        return proposed + MinimumListHeight;
    }
    // The same limit from the other end: a proposed 500 becomes 370, which leaves 130 for the
    // lower list.
    std::optional<double> constrainMaxCoordinate(platform::SplitView&, double proposed, int) override
    {
        return proposed - MinimumListHeight;
    }
    // Keeps the upper list's height and gives the rest to the lower one, within the minimum. With
    // a height of 500, a divider of 1 and an upper list of 400, the upper one is cut to 369 and
    // the lower one gets 130. When there is no room for both minimums, the upper list gives way
    // first: a height of 200 yields 69 and 130.
    bool resizeSubviewsWithOldSize(platform::SplitView& split, const QSize&) override
    {
        if (split.count() < 2)
            return false;
        const int height = split.height();
        const int divider = split.dividerThickness();
        int first = std::max(split.paneExtent(0), MinimumListHeight);
        first = std::max(0, std::min(first, height - divider - MinimumListHeight));
        split.setSizes({first, std::max(0, height - first - divider)});
        return true;
    }
};

QStringList imageFileTypes()
{
    QStringList types;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        types << QString::fromLatin1(format);
    return types;
}

// Each pointer shares ownership with its document while pointing at the project, so the projects
// stay alive while a caller loops over them. Documents that are not projects are left out, and
// without a document controller the result is empty.
std::vector<std::shared_ptr<PLMProjectPort>> openProjects()
{
    std::vector<std::shared_ptr<PLMProjectPort>> projects;
    if (platform::DocumentController* controller = platform::DocumentController::sharedIfExists())
        for (const std::shared_ptr<platform::Document>& document : controller->documents())
            if (PLMProjectPort* project = PLMProjectDocumentPort::projectOf(document.get()))
                projects.push_back(std::shared_ptr<PLMProjectPort>(document, project));
    return projects;
}

} // namespace iconmanagersheet

using namespace iconmanagersheet;

PLMIconManagerSheet::PLMIconManagerSheet(PLMProjectPort& document)
    : m_document(document)
{
}

// The dialog's handlers capture this object, so the dialog must go with it. If the window that
// orderFront made its parent has already destroyed it, the QPointer is null and the delete does
// nothing.
PLMIconManagerSheet::~PLMIconManagerSheet()
{
    m_projectIcons.clear();
    m_appIcons.clear();
    delete m_sheet.data();
}

// Worked out afresh on each call, so the project's folder follows the path the project has at that
// moment. The result can be empty, which reloadList treats as a folder without icons.
QString PLMIconManagerSheet::folder(List list) const
{
    return list == List::Project
        ? PLMIconManagerSheetController::projectIconsFolder(PLMProjectPathPort::of(m_document).projectPath())
        : PLMIconManagerSheetController::applicationIconsFolder();
}

QString PLMIconManagerSheet::locationName(List list) const
{
    return list == List::Project ? platform::localized("project package")
                                 : platform::localized("destination directory");
}

// These are the names found by the last reloadList; the disk is not read again.
QStringList PLMIconManagerSheet::fileNames(List list) const
{
    QStringList names;
    for (const Entry& entry : entries(list))
        names << entry.fileName;
    return names;
}

QDialog* PLMIconManagerSheet::sheet() const
{
    return m_sheet;
}

PLMIconListWidget* PLMIconManagerSheet::listWidget(List list) const
{
    return list == List::Project ? m_projectList : m_appList;
}

bool PLMIconManagerSheet::isOpen() const
{
    return m_sheet && m_sheet->isVisible();
}

// Builds the dialog once and leaves the lists empty for reloadList to fill. If a parent window has
// destroyed the dialog in the meantime, the QPointer is null and the next call builds a new one.
void PLMIconManagerSheet::loadSheet()
{
    if (m_sheet)
        return;
    m_sheet = new QDialog();
    m_sheet->setObjectName(QStringLiteral("IconManager"));
    m_sheet->setWindowTitle(platform::localized("Manage Custom Icons"));
    m_sheet->resize(420, 520);
    auto* layout = new QVBoxLayout(m_sheet);
    auto* split = new PLMSplitView(m_sheet);
    split->setObjectName(QStringLiteral("iconListsSplitView"));
    split->setVertical(false);
    // The delegate holds no state, so one static instance can serve the split view of every
    // project's sheet.
    static ListsSplitDelegate splitDelegate;
    split->setDelegate(&splitDelegate);
    // The two types are crossed: what one list writes is what the other accepts. Both this pairing
    // and the setOtherList calls are needed, since a list checks the format and the source of a
    // drop.
    m_projectList = new PLMIconListWidget(PLMPasteboardTypeProjectIcon, PLMPasteboardTypeAppIcon);
    m_projectList->setObjectName(QStringLiteral("projectIconsTableView"));
    m_appList = new PLMIconListWidget(PLMPasteboardTypeAppIcon, PLMPasteboardTypeProjectIcon);
    m_appList->setObjectName(QStringLiteral("appIconsTableView"));
    m_projectList->setOtherList(m_appList);
    m_appList->setOtherList(m_projectList);
    for (const auto& [list, widget, title] :
        {std::tuple {List::Project, m_projectList.data(), platform::localized("Project Icons")},
            std::tuple {List::Application, m_appList.data(), platform::localized("Application Icons")}}) {
        auto* pane = new QWidget();
        auto* paneLayout = new QVBoxLayout(pane);
        paneLayout->setContentsMargins(0, 4, 0, 4);
        paneLayout->addWidget(new QLabel(title));
        paneLayout->addWidget(widget, 1);
        auto* buttons = new QHBoxLayout();
        auto* add = new QPushButton(QStringLiteral("+"));
        add->setObjectName(list == List::Project ? QStringLiteral("addProjectIcon") : QStringLiteral("addAppIcon"));
        auto* remove = new QPushButton(QStringLiteral("\u2212"));
        remove->setObjectName(
            list == List::Project ? QStringLiteral("removeProjectIcon") : QStringLiteral("removeAppIcon"));
        for (QPushButton* button : {add, remove})
            button->setFixedWidth(32);
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        paneLayout->addLayout(buttons);
        split->addWidget(pane);
        // The handlers need their own copy, because the loop variable refers to a tuple that is
        // gone once the loop ends.
        const List which = list;
        QObject::connect(add, &QPushButton::clicked, add, [this, which] { addIcons(which); });
        // Shared by the minus button and the Delete key. It passes row numbers on even when there
        // are none, and removeIconsAtRows then beeps.
        const auto removeSelected = [this, which] {
            QList<int> rows;
            for (const QModelIndex& index : listWidget(which)->selectionModel()->selectedRows())
                rows << index.row();
            removeIconsAtRows(rows, which);
        };
        QObject::connect(remove, &QPushButton::clicked, remove, removeSelected);
        widget->deleteRequested = removeSelected;
        widget->filesDropped = [this, which](const QStringList& paths) { addIconFiles_toList(paths, which); };
        // A list takes icons from its partner only, so the source is simply the opposite of the
        // list dropped on.
        widget->iconsDropped = [this, which](const QStringList& names) {
            copyIcons(names, which == List::Project ? List::Application : List::Project, which);
        };
        widget->renameRequested = [this, which](int row, const QString& name) { return renameIcon(row, name, which); };
    }
    split->setSizes({230, 230});
    layout->addWidget(split, 1);
    auto* done = new QDialogButtonBox(QDialogButtonBox::Close);
    // A Close button has the reject role, so the box emits rejected for it. The dialog is hidden
    // and kept for the next time.
    QObject::connect(done, &QDialogButtonBox::rejected, m_sheet, [this] { closeIconManager(); });
    layout->addWidget(done);
}

// Rereads the folder into the entries, sorted by name, and then rebuilds the widget's rows from
// the entries in the same order. Whatever was selected in the list is lost.
void PLMIconManagerSheet::reloadList(List list)
{
    QList<Entry>& listed = mutableEntries(list);
    listed.clear();
    const QString where = folder(list);
    if (!where.isEmpty()) {
        for (const QString& name : QDir(where).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
            // An empty path leads to a null image below, and files with a null image are not
            // listed.
            const QString path = PLMIconManagerSheetController::iconFilePathInFolder(where, name);
            // The loader is told to ignore its cache, so a file replaced under the same name shows
            // its new picture.
            const platform::Image icon = path.isEmpty()
                ? platform::Image()
                : PLMIconManagerSheetController::sharedIconLoader()
                      .sizedIconFromFilepath_cachedProjectCustomIcons_ignoreCache(path, nullptr, true);
            if (!icon.isNull())
                listed.append({icon, name});
        }
    }
    PLMIconListWidget* widget = listWidget(list);
    // The entries are refreshed even while no dialog exists; only the rows have to wait for one.
    if (!widget)
        return;
    // Keeps the list quiet while its rows are replaced, so the rebuild cannot reach the
    // itemChanged handler and be taken for a rename.
    const QSignalBlocker quiet(widget);
    widget->clear();
    for (const Entry& entry : std::as_const(listed)) {
        auto* item
            = new QListWidgetItem(QIcon(QPixmap::fromImage(entry.icon.rasterised(QSize(32, 32)))), entry.fileName);
        // The name is stored a second time because the text can be edited. The list compares an
        // edit with this copy, restores it after a refusal and writes it into drags.
        item->setData(Qt::UserRole, entry.fileName);
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
        widget->addItem(item);
    }
}

// The dialog is built first so that reloadList has widgets to fill.
void PLMIconManagerSheet::loadIconsFromDisk()
{
    loadSheet();
    closeOtherIconSheetsIfNecessary();
    reloadList(List::Project);
    reloadList(List::Application);
}

// Shows the dialog as a window-modal sheet of the given window, or as a modeless window when there
// is none.
void PLMIconManagerSheet::orderFront(QWidget* window)
{
    loadSheet();
    // Qt::Dialog has to be passed along, since a plain setParent would clear the window flags and
    // embed the dialog in its parent. Changing the parent also hides the dialog, so show comes
    // afterwards.
    if (window && m_sheet->parentWidget() != window)
        m_sheet->setParent(window, Qt::Dialog);
    // Set before show, because a change of modality has no effect on a window that is already
    // visible.
    m_sheet->setWindowModality(window ? Qt::WindowModal : Qt::NonModal);
    m_sheet->show();
    m_sheet->raise();
}

void PLMIconManagerSheet::closeIconManager()
{
    if (m_sheet)
        m_sheet->hide();
}

// The application's icons are common to all projects, so a second open sheet would go on showing
// an outdated list after a change made here. Only sheets that already exist are asked for, so none
// is created just to be closed.
void PLMIconManagerSheet::closeOtherIconSheetsIfNecessary()
{
    for (const std::shared_ptr<PLMProjectPort>& project : openProjects())
        if (project.get() != &m_document)
            if (PLMIconManagerSheet* other = PLMProjectCustomIconsPort::of(project.get())->iconManagerSheetIfLoaded())
                other->closeIconManager();
}

// A project's icon concerns that project alone, while an application icon can appear in each open
// project, so the second case notifies them all.
void PLMIconManagerSheet::postIconSettingsDidChange(List list) const
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    if (list == List::Project) {
        center.post(PLMBinderIconSettingsDidChangeNotification, &m_document);
        return;
    }
    // Cleared before anything is posted, so that a project redrawing in answer to the notification
    // does not get the old image.
    PLMIconManagerSheetController::sharedIconLoader().clearApplicationIconCache();
    const std::vector<std::shared_ptr<PLMProjectPort>> projects = openProjects();
    // With no open project to be found, the sheet's own project is still told.
    if (projects.empty())
        center.post(PLMBinderIconSettingsDidChangeNotification, &m_document);
    for (const std::shared_ptr<PLMProjectPort>& project : projects)
        center.post(PLMBinderIconSettingsDidChangeNotification, project.get());
}

// Cancelling the panel changes nothing. URLs that are not local files are dropped, and if none is
// left addIconFiles_toList returns at once.
void PLMIconManagerSheet::addIcons(List list)
{
    platform::OpenPanel panel;
    panel.allowsMultipleSelection = true;
    panel.canChooseDirectories = false;
    panel.canChooseFiles = true;
    panel.allowedFileTypes = imageFileTypes();
    if (panel.runModal() != platform::ModalResponseOK)
        return;
    QStringList paths;
    for (const QUrl& url : panel.URLs())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    addIconFiles_toList(paths, list);
}

// Shared by the open panel and by files dropped on a list. An import can succeed in part, so the
// list is reread before the outcome is looked at.
void PLMIconManagerSheet::addIconFiles_toList(const QStringList& paths, List list)
{
    if (paths.isEmpty())
        return;
    // The application's support folder is made on first use; the project's package is always there.
    if (list == List::Application)
        JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
            QStringLiteral("Icons"), true);
    const QString location = locationName(list);
    // The callback is asked about a file name that is already taken and answers true only for the
    // OK button.
    const PLMIconFiles::ImportResult result = PLMIconFiles::importFiles(
        paths, folder(list), [&location](const QString& fileName) {
            return JXRunAlertPanel(platform::localized("An icon with the filename '%1' already exists. Do you want to "
                                                       "replace it?")
                                       .arg(fileName),
                       platform::localized("An icon with the same name already exists in the %1. Click \"OK\" to "
                                           "overwrite the existing icon with the one selected for import.")
                           .arg(location),
                       platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
                == platform::AlertFirstButtonReturn;
        });
    // A file may have been replaced under its old name, so the project has to forget the image it
    // cached under that name.
    for (const QString& written : result.written) {
        if (list == List::Project)
            PLMProjectCustomIconsPort::of(m_document).removeCustomIconFilenameFromCache(written);
    }
    reloadList(list);
    // An import that wrote nothing, for instance because the replacement was declined, posts
    // nothing.
    if (!result.failed) {
        if (!result.written.isEmpty())
            postIconSettingsDidChange(list);
        return;
    }
    // The wording follows the number of files chosen and not the number that failed: one failure
    // among three files reads "Some icons".
    const bool one = paths.size() == 1;
    JXRunAlertPanel(
        one ? platform::localized("Icon could not be copied.") : platform::localized("Some icons could not be copied."),
        platform::localized("There was a problem copying %1 to the %2.")
            .arg(one ? platform::localized("the selected icon") : platform::localized("some of the selected icons"),
                location),
        platform::localized("OK"), QString(), QString(), QString());
}

// Rows are turned into file names before any file is deleted, and rows outside the list are
// skipped. The deletions then no longer depend on positions.
void PLMIconManagerSheet::removeIconsAtRows(const QList<int>& rows, List list)
{
    QList<Entry>& listed = mutableEntries(list);
    QStringList names;
    for (const int row : rows)
        if (row >= 0 && row < listed.size())
            names << listed.at(row).fileName;
    if (names.isEmpty()) {
        platform::beep();
        return;
    }
    bool failed = false;
    for (const QString& name : std::as_const(names)) {
        if (list == List::Project)
            PLMProjectCustomIconsPort::of(m_document).removeCustomIconFilenameFromCache(name);
        // A failure does not stop the loop, so the remaining icons are still removed and a single
        // alert covers them all.
        if (!PLMIconFiles::removeIcon(folder(list), name))
            failed = true;
    }
    reloadList(list);
    if (failed) {
        const bool one = names.size() == 1;
        JXRunAlertPanel(one ? platform::localized("Icon could not be deleted.")
                            : platform::localized("Some Icons could not be deleted."),
            one ? platform::localized("There was a problem removing the icon file from disk.")
                : platform::localized("There was a problem removing certain icon files from disk."),
            platform::localized("OK"), QString(), QString(), QString());
    }
    // Posted after a partial failure too, as some of the icons may be gone.
    postIconSettingsDidChange(list);
}

// Answers the list widget's edit: false makes the widget put the old name back, true leaves the
// row as it is.
bool PLMIconManagerSheet::renameIcon(int row, const QString& typedName, List list)
{
    const QList<Entry>& listed = entries(list);
    // An emptied name is refused without a beep or an alert, and the old one simply returns.
    if (typedName.isEmpty())
        return false;
    if (row < 0 || row >= listed.size()) {
        platform::beep();
        qWarning("*** Icon Manager illegal edited row.");
        return false;
    }
    const QString oldName = listed.at(row).fileName;
    QString newName;
    using Result = PLMIconFiles::RenameResult;
    // The name the file really got comes back in newName, and that one, not the typed text, is
    // reported to the project.
    const Result result = PLMIconFiles::renameIcon(folder(list), oldName, typedName, &newName);
    switch (result) {
    // Counts as accepted, with nothing to reload or announce.
    case Result::Unchanged:
        return true;
    case Result::Exists:
        JXRunAlertPanel(platform::localized("Icon file already exists."),
            platform::localized("Another icon already exists with this file name. Please choose a different name."),
            platform::localized("OK"), QString(), QString(), QString());
        return false;
    case Result::Refused:
    case Result::Failed:
        JXRunAlertPanel(platform::localized("Could not rename icon."),
            platform::localized("The icon file could not be renamed to \"%1\". Please try a different name.")
                .arg(typedName),
            platform::localized("OK"), QString(), QString(), QString());
        return false;
    case Result::Renamed:
        break;
    }
    // The project forgets the old image and learns the new name before the notification goes out,
    // so a redraw finds both up to date.
    if (list == List::Project) {
        PLMProjectCustomIconsPort::of(m_document).removeCustomIconFilenameFromCache(oldName);
        PLMProjectCustomIconsPort::of(m_document)
            .customIconNameWasChangedFromOldFilename_toNewFilename(oldName, newName);
        postIconSettingsDidChange(list);
    } else {
        postIconSettingsDidChange(list);
    }
    // The list is sorted by name, so the renamed icon may end up in another row and the row passed
    // in no longer identifies it.
    reloadList(list);
    return true;
}

// False means that nothing was attempted: no names, the same list twice, or a declined
// replacement. Once copying starts the answer is true, even if some files fail.
bool PLMIconManagerSheet::copyIcons(const QStringList& names, List from, List to)
{
    if (names.isEmpty() || from == to)
        return false;
    const QStringList present = fileNames(to);
    // One question covers the whole drop. Dragging a.png and b.png onto a list that holds b.png
    // asks once, and Cancel then leaves a.png uncopied as well.
    const bool replaces
        = std::any_of(names.cbegin(), names.cend(), [&present](const QString& name) { return present.contains(name); });
    if (replaces
        && JXRunAlertPanel(platform::localized("Replace icons with same file name?"),
               platform::localized("The destination contains an icon or icons with the same file name as one of the "
                                   "dragged items. Overwrite existing icons?"),
               platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
            != platform::AlertFirstButtonReturn)
        return false;
    if (to == List::Application)
        JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
            QStringLiteral("Icons"), true);
    bool failed = false;
    // A cached image is forgotten only after its copy succeeded, and only for the project's list;
    // the application's cache is cleared in postIconSettingsDidChange.
    for (const QString& name : names) {
        if (!PLMIconFiles::copyIcon(folder(from), name, folder(to)))
            failed = true;
        else if (to == List::Project)
            PLMProjectCustomIconsPort::of(m_document).removeCustomIconFilenameFromCache(name);
    }
    reloadList(to);
    if (failed) {
        const bool one = names.size() == 1;
        JXRunAlertPanel(one ? platform::localized("Icon could not be copied.")
                            : platform::localized("Some Icons could not be copied."),
            one ? platform::localized("There was a problem copying the icon file to the new location.")
                : platform::localized("There was a problem copying some of the icon files to the new location."),
            platform::localized("OK"), QString(), QString(), QString());
    }
    // Only the destination is announced, since copying leaves the source folder as it was.
    postIconSettingsDidChange(to);
    return true;
}
