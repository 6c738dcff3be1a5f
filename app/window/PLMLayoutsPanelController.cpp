/*
 * Keeps a list of window layouts in memory, mirrors it to property list files in one folder, and
 * shows it in a tool window with a list, a preview picture and an action menu. Layouts enter from
 * the folder scan, from a snapshot of the project window or by import; edits go into the in-memory
 * dictionary first and then through saveLayoutAtIndex, which picks the file name and writes. The
 * methods share the layout list and a selected row that is either -1 or a valid index, and they
 * work without the window, since the widget pointers are tested before use. Changes end in
 * reloadList, which rebuilds the visible rows under a guard flag so that the list's signals don't
 * feed back.
 */
#include "app/window/PLMLayoutsPanelController.h"
#include "app/commands/PLMWindowCommandIds.h"

#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/window/PLMLayoutSettings.h"
#include "app/window/PLMWindowLayouts.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/SavePanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace plmlayoutspanel {

using namespace PLMLayoutKeys;

// Holds the replaceable lookup of the current window. The function-local static starts as an empty
// function, which currentWindowLayouts reads as "no source set".
std::function<PLMWindowLayouts*()>& layoutsSource()
{
    static std::function<PLMWindowLayouts*()> source;
    return source;
}

QString folderPath(bool create)
{
    return PLMLayoutsPanelController::layoutsFolderCreatingIfNecessary(create);
}

// Strips only the last suffix, so dots within a title survive: "Draft.v2.plmlayout" gives
// "Draft.v2".
QString baseName(const QString& fileName)
{
    return QFileInfo(fileName).completeBaseName();
}

// Only a layout's own keys go into a file.
QVariantMap fileContent(QVariantMap layout)
{
    // The map was taken by value, so the layout in the panel's list keeps its Filename while the
    // copy that is written or loaded goes without it.
    layout.remove(Filename);
    return layout;
}

// Both texts are looked up in the translations here, so callers pass the untranslated literals.
void alert(const char* title, const char* text)
{
    JXRunAlertPanel(platform::localized(title), platform::localized(text), platform::localized("OK"), QString(),
        QString(), QString());
}

// Tells whether the file lies directly in the folder; a file in a subfolder doesn't count. Both
// sides are canonical paths, so symbolic links and ".." can't make one folder look like two.
bool pathIsInside(const QString& path, const QString& folder)
{
    const QString parent = QFileInfo(path).absoluteDir().canonicalPath();
    return !folder.isEmpty() && parent == QDir(folder).canonicalPath();
}

} // namespace plmlayoutspanel

// Commands are registered before any window exists, because validateMenuItem answers from the
// registry even when the panel has never been shown.
PLMLayoutsPanelController::PLMLayoutsPanelController()
{
    registerMenuCommands();
}
PLMLayoutsPanelController::~PLMLayoutsPanelController() = default;

PLMLayoutsPanelController& PLMLayoutsPanelController::shared()
{
    // Created at the first call and never deleted, so the panel's widgets are not torn down by
    // static destruction after the application object is gone.
    static PLMLayoutsPanelController* panel = new PLMLayoutsPanelController();
    return *panel;
}

QString PLMLayoutsPanelController::layoutsFolderCreatingIfNecessary(bool create)
{
    return PLMLayoutSettings::layoutsFolderCreatingIfNecessary(create);
}

// Replaces the whole search in currentWindowLayouts. Passing an empty function brings the search
// through the open documents back.
void PLMLayoutsPanelController::setCurrentWindowLayoutsSource(std::function<PLMWindowLayouts*()> source)
{
    plmlayoutspanel::layoutsSource() = std::move(source);
}

// Finds the project window that new, updated and loaded layouts refer to. A source that was set
// has the last word, even when it returns null. Otherwise the current document is tried, then the
// windows in their order, then the open documents from last to first; the first one with a layouts
// object wins. Callers must handle null.
PLMWindowLayouts* PLMLayoutsPanelController::currentWindowLayouts()
{
    if (plmlayoutspanel::layoutsSource())
        return plmlayoutspanel::layoutsSource()();
    platform::DocumentController* documents = platform::DocumentController::sharedIfExists();
    if (!documents)
        return nullptr;
    // Goes from document to project to main window controller and gives null for a document that
    // isn't a project, so the searches below simply move on to the next candidate.
    const auto controllerOf = [](const std::shared_ptr<platform::Document>& document) -> PLMWindowLayouts* {
        PLMProjectPort* project = PLMProjectDocumentPort::projectOf(document.get());
        return project ? PLMWindowLayouts::of(PLMProjectMainWindowPort::of(project)->mainWindowController().get())
                       : nullptr;
    };
    if (PLMWindowLayouts* current = controllerOf(documents->currentDocument()))
        return current;
    // While the panel itself is the active window, the project window in front of the others is meant.
    if (const platform::Application* application = platform::Application::instance()) {
        for (const QWidget* window : application->orderedWindows()) {
            if (PLMWindowLayouts* front = controllerOf(documents->documentForWindow(window)))
                return front;
        }
    }
    // Last resort when neither the current document nor an ordered window led to a project: the
    // list is walked backwards, so the document at its end is preferred.
    const std::vector<std::shared_ptr<platform::Document>>& open = documents->documents();
    for (auto document = open.rbegin(); document != open.rend(); ++document) {
        if (PLMWindowLayouts* last = controllerOf(*document))
            return last;
    }
    return nullptr;
}

std::optional<QVariantMap> PLMLayoutsPanelController::defaultFullScreenLayout()
{
    return PLMLayoutSettings::defaultFullScreenLayout();
}

// Gives an empty string for a layout that has no file yet or when there is no layouts folder.
// Callers test for that before they remove a file or compare with the full-screen default. The
// folder is not created just to work out a path.
QString PLMLayoutsPanelController::pathOfLayout(const QVariantMap& layout) const
{
    const QString name = layout.value(PLMLayoutKeys::Filename).toString();
    const QString folder = plmlayoutspanel::folderPath(false);
    return name.isEmpty() || folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

QString PLMLayoutsPanelController::selectedLayoutPath() const
{
    return m_selectedRow >= 0 && m_selectedRow < m_layouts.size() ? pathOfLayout(m_layouts.at(m_selectedRow))
                                                                  : QString();
}

// Sent after a successful save, a delete, an import and a change of the built-in layouts setting,
// with the panel as the sender. A save that fails sends nothing.
void PLMLayoutsPanelController::postUpdate() const
{
    platform::NotificationCenter::defaultCenter().post(
        PLMLayoutsPanelControllerDidUpdateAvailableLayoutsNotification, this);
}

// Replaces the whole list and keeps the selection by row number, not by layout. A row beyond the
// new end moves to the last one: with row 4 selected and three layouts coming in, row 2 is
// selected; with none coming in, it becomes -1.
void PLMLayoutsPanelController::setLayouts(const QList<QVariantMap>& layouts)
{
    m_layouts = layouts;
    if (m_selectedRow >= m_layouts.size())
        m_selectedRow = m_layouts.isEmpty() ? -1 : int(m_layouts.size()) - 1;
    reloadList();
}

// Any row outside the list becomes -1, which keeps the rule that a selected row of 0 or more can
// be used as an index without a further check.
void PLMLayoutsPanelController::selectRow(int row)
{
    m_selectedRow = row >= 0 && row < m_layouts.size() ? row : -1;
    // Setting the row makes the list emit currentRowChanged, which calls this method again. The
    // second call sets the same row, the list emits nothing more, and the recursion ends there.
    if (m_list && !m_reloadingList)
        m_list->setCurrentRow(m_selectedRow);
    updateImage();
}

bool PLMLayoutsPanelController::includesCorkboardAndOutlinerSettings() const
{
    return m_includeCorkboardAndOutliner;
}

// Works before the window is built: the member holds the value and buildWindow gives it to the
// check box. Afterwards setChecked emits toggled only on a real change, and that handler stores
// the same value again.
void PLMLayoutsPanelController::setIncludesCorkboardAndOutlinerSettings(bool include)
{
    m_includeCorkboardAndOutliner = include;
    if (m_outlinerAndCorkboardSettingsButton)
        m_outlinerAndCorkboardSettingsButton->setChecked(include);
}

bool PLMLayoutsPanelController::includesMetaDataAppearanceOptions() const
{
    return m_includeMetaDataAppearance;
}

void PLMLayoutsPanelController::setIncludesMetaDataAppearanceOptions(bool include)
{
    m_includeMetaDataAppearance = include;
    if (m_metaDataAppearanceOptionsButton)
        m_metaDataAppearanceOptionsButton->setChecked(include);
}

// Rebuilds the list from the folder, so in-memory layouts that have no file are dropped. Files
// that can't be read or whose top level isn't a dictionary are left out silently.
void PLMLayoutsPanelController::loadAllLayoutsFromDisk()
{
    using namespace PLMLayoutKeys;
    QList<QVariantMap> layouts;
    const QString folder = plmlayoutspanel::folderPath(false);
    if (!folder.isEmpty()) {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // The collator sorts by the rules of the locale and ignores case, so "alpha" comes before
        // "Beta", where a plain comparison of character codes would put capitals first.
        std::sort(names.begin(), names.end(),
            [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        for (const QString& name : std::as_const(names)) {
            // The suffix is lowered before the comparison, so "Draft.PLMLAYOUT" is listed too.
            // This test also keeps out leftovers of an import, whose temporary names don't end in
            // the layout extension.
            if (QFileInfo(name).suffix().toLower() != PLMLayoutSettings::LayoutFileExtension)
                continue;
            const std::optional<QVariant> content = platform::readPropertyListFile(QDir(folder).filePath(name));
            if (!content || content->typeId() != QMetaType::QVariantMap)
                continue;
            QVariantMap layout = content->toMap();
            layout.insert(Filename, name);
            // The file name wins over a title stored inside the file, so a layout whose file was
            // renamed in the folder shows the new name.
            layout.insert(Title, plmlayoutspanel::baseName(name));
            layouts.append(layout);
        }
    }
    setLayouts(layouts);
}

// Writes one layout and settles its file name. A title equal to the current file's base name
// rewrites that file; any other title is cleaned, made unique if needed and written to a new file,
// after which the old one is removed. Returns false for a bad row or a failed write. The list is
// reloaded after success and failure alike, because title and file name may have changed here.
bool PLMLayoutsPanelController::saveLayoutAtIndex(int row)
{
    using namespace PLMLayoutKeys;
    if (row < 0 || row >= m_layouts.size())
        return false;
    // A reference into the list, so the changes below reach the panel's own copy. The list must
    // not gain or lose rows while it is in use.
    QVariantMap& layout = m_layouts[row];
    const QString oldName = layout.value(Filename).toString();
    const QString folder = plmlayoutspanel::folderPath(true);
    // Taken before anything is renamed. It serves to recognise the layout's own file, to remove
    // that file after a rename and to find out whether it was the full-screen default.
    const QString oldDefaultPath = oldName.isEmpty() || folder.isEmpty() ? QString() : QDir(folder).filePath(oldName);
    QVariantMap content = plmlayoutspanel::fileContent(layout);
    QString path;
    // Title unchanged: the old name is used as it is, which keeps its spelling. "Draft.PLMLAYOUT"
    // with the title "Draft" is written back to that file and not to a second "Draft.plmlayout".
    if (!oldName.isEmpty() && plmlayoutspanel::baseName(oldName) == content.value(Title).toString()) {
        path = QDir(folder).filePath(oldName);
    } else {
        const QString title = content.value(Title).toString();
        // A title may contain characters that no file name can have. What is left after removing
        // and trimming them becomes both file name and title, so that the two agree.
        QString cleaned = JXStringUtilities::stringByRemovingInvalidFilenameCharacters(title).trimmed();
        if (cleaned.isEmpty() && !oldName.isEmpty()) {
            // Nothing usable is left: the layout keeps its file and its name.
            cleaned = plmlayoutspanel::baseName(oldName);
        } else if (cleaned.isEmpty()) {
            cleaned = platform::localized("Layout");
        }
        // The title goes into the copy being written and into the list's entry; changing only one
        // would let the file and the panel show different names.
        if (cleaned != title) {
            content.insert(Title, cleaned);
            layout.insert(Title, cleaned);
        }
        path = QDir(folder).filePath(cleaned + QLatin1Char('.') + PLMLayoutSettings::LayoutFileExtension);
        // A name already used by another file is replaced by a unique one, so a rename never
        // overwrites a different layout. The layout's own old path is exempt: when cleaning leads
        // back to the old name, its file is simply written again.
        if (path != oldDefaultPath && QFileInfo::exists(path)) {
            path = JXFileManagerAdditions::uniquePathForPath(path);
            const QString unique = plmlayoutspanel::baseName(path);
            layout.insert(Title, unique);
            content.insert(Title, unique);
        }
    }
    // Filename is dropped on failure and put back only if the old file still exists, so an entry
    // with a Filename stands for a file on disk. A new layout that fails stays in the list without
    // one.
    if (folder.isEmpty() || !platform::writePropertyListFile(content, path)) {
        layout.remove(Filename);
        // The old file stays: it is only removed once its replacement is written.
        if (!oldName.isEmpty() && QFileInfo::exists(oldDefaultPath))
            layout.insert(Filename, oldName);
        plmlayoutspanel::alert("Layout File Could Not Be Created", "There was a problem creating the layout file.");
        reloadList();
        return false;
    }
    const QString newName = QFileInfo(path).fileName();
    // Reached only after the new file was written, so at no moment is the layout without a file.
    if (!oldName.isEmpty() && oldName != newName) {
        QFile::remove(oldDefaultPath);
        // The full-screen choice follows the layout to its new name.
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        // The default holds a full path, not a title. Without this step it would go on naming the
        // file that was just removed.
        if (defaults.stringForKey(PLMDefaultFullScreenLayout) == oldDefaultPath)
            defaults.setObject(PLMDefaultFullScreenLayout, path);
    }
    // Title is derived again from the final name, the same way loadAllLayoutsFromDisk does it, so
    // a later reload shows the same text.
    layout.insert(Filename, newName);
    layout.insert(Title, plmlayoutspanel::baseName(newName));
    reloadList();
    postUpdate();
    return true;
}

// Takes a snapshot of the current project window, places it in the list, saves it at once and
// opens its title for editing. The user's edit then arrives as a rename, which moves the file.
void PLMLayoutsPanelController::createNewLayoutFromCurrent()
{
    using namespace PLMLayoutKeys;
    PLMWindowLayouts* windowLayouts = currentWindowLayouts();
    if (!windowLayouts) {
        platform::beep();
        return;
    }
    QVariantMap layout
        = windowLayouts->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
            m_includeCorkboardAndOutliner, m_includeMetaDataAppearance);
    layout.insert(Title, platform::localized("New Layout"));
    if (const std::optional<QByteArray> picture = windowLayouts->currentScreenshotTIFFData())
        layout.insert(ScreenshotData, *picture);
    // The new row goes below the selected one, or to the end without a selection: with row 1 of
    // four layouts selected it becomes row 2, and the later rows move down.
    const int row = m_selectedRow >= 0 ? m_selectedRow + 1 : int(m_layouts.size());
    m_layouts.insert(row, layout);
    // Set before saving, because the save reloads the list and selects whatever row this member
    // names.
    m_selectedRow = row;
    saveLayoutAtIndex(row);
    selectRow(row);
    if (m_list) {
        // The item is fetched only now: saving cleared the list and created new items, so one
        // obtained earlier would be gone.
        if (QListWidgetItem* item = m_list->item(row)) {
            m_list->scrollToItem(item);
            m_list->editItem(item);
        }
    }
}

// Lays the current window's settings over the selected layout and saves it. Needs both a selection
// and a project window, otherwise it beeps.
void PLMLayoutsPanelController::updateSelectedLayout()
{
    using namespace PLMLayoutKeys;
    PLMWindowLayouts* windowLayouts = currentWindowLayouts();
    if (m_selectedRow < 0 || !windowLayouts) {
        platform::beep();
        return;
    }
    QVariantMap& layout = m_layouts[m_selectedRow];
    const QVariantMap current
        = windowLayouts->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
            m_includeCorkboardAndOutliner, m_includeMetaDataAppearance);
    // Merged key by key instead of replaced. Keys the snapshot doesn't have keep their old values,
    // so settings stored earlier remain when a check box now leaves them out.
    for (auto entry = current.cbegin(); entry != current.cend(); ++entry)
        layout.insert(entry.key(), entry.value());
    // When no picture can be taken, the previous one stays.
    if (const std::optional<QByteArray> picture = windowLayouts->currentScreenshotTIFFData())
        layout.insert(ScreenshotData, *picture);
    saveLayoutAtIndex(m_selectedRow);
    updateImage();
}

// Only sets the title; saveLayoutAtIndex does the cleaning, the search for a free name and the
// move of the file. The title that results can therefore differ from the one passed in.
void PLMLayoutsPanelController::renameLayoutAtIndex_toTitle(int row, const QString& title)
{
    if (row < 0 || row >= m_layouts.size())
        return;
    m_layouts[row].insert(PLMLayoutKeys::Title, title);
    saveLayoutAtIndex(row);
}

// Writes the selected layout as it stands in memory, without taking anything from the current
// window; updateSelectedLayout is the one that does.
void PLMLayoutsPanelController::changeSettingsForSelectedLayout()
{
    if (m_selectedRow < 0) {
        platform::beep();
        return;
    }
    saveLayoutAtIndex(m_selectedRow);
}

void PLMLayoutsPanelController::deleteSelectedLayout()
{
    if (m_selectedRow < 0) {
        platform::beep();
        return;
    }
    const qint64 answer = JXRunAlertPanel(platform::localized("Delete Selected Layout?"),
        platform::localized("The selected layout will be deleted from disk. This action cannot be undone. Continue?"),
        platform::localized("OK"), platform::localized("Cancel"), QString(), PLMSuppressDeleteLayoutWarning);
    // Any answer but OK leaves both file and list as they are.
    if (answer != platform::AlertFirstButtonReturn)
        return;
    // The path is worked out while the row is still in the list. It is empty for a layout that was
    // never written, and then only the row goes.
    if (const QString path = selectedLayoutPath(); !path.isEmpty())
        QFile::remove(path);
    m_layouts.removeAt(m_selectedRow);
    // The row number stays, so the layout that followed is selected. After removing the last of
    // five, row 4 becomes row 3; after removing the only one, it becomes -1.
    m_selectedRow = m_layouts.isEmpty() ? -1 : std::min(m_selectedRow, int(m_layouts.size()) - 1);
    reloadList();
    postUpdate();
}

// Hands the window a copy without the Filename key, which belongs to the panel alone. The entry
// comes from memory; the file isn't read again.
void PLMLayoutsPanelController::loadSelectedLayout()
{
    PLMWindowLayouts* windowLayouts = currentWindowLayouts();
    if (!windowLayouts || m_selectedRow < 0) {
        platform::beep();
        return;
    }
    windowLayouts->loadLayout(plmlayoutspanel::fileContent(m_layouts.at(m_selectedRow)));
}

void PLMLayoutsPanelController::importLayout()
{
    platform::OpenPanel panel;
    panel.allowsMultipleSelection = true;
    panel.canChooseDirectories = false;
    // The extension is given in both cases so that files in capitals can be chosen as well.
    panel.allowedFileTypes = {PLMLayoutSettings::LayoutFileExtension, QStringLiteral("PLMLAYOUT")};
    if (panel.runModal() != platform::ModalResponseOK)
        return;
    QStringList paths;
    for (const QUrl& url : panel.URLs())
        paths << url.toLocalFile();
    importLayoutFiles(paths);
}

// Copies layout files into the layouts folder and then rereads it. One bad file doesn't stop the
// others: each failure is noted, the loop goes on, and a single alert follows at the end. The
// method takes paths, so it also works without the open panel.
void PLMLayoutsPanelController::importLayoutFiles(const QStringList& paths)
{
    const bool several = paths.size() > 1;
    const QString folder = plmlayoutspanel::folderPath(true);
    QString errorTitle;
    QString errorText;
    // Empty until the first name clash. The answer is then kept for the rest of the files, so the
    // user is asked at most once per import.
    std::optional<bool> overwrite;
    for (const QString& path : paths) {
        // A file of the layouts folder itself is there already.
        if (plmlayoutspanel::pathIsInside(path, folder))
            continue;
        const std::optional<QVariant> content = platform::readPropertyListFile(path);
        // A file must be a dictionary that holds a view layout under PLMLayout. Other property
        // lists are reported as failed and not copied.
        if (!content || content->typeId() != QMetaType::QVariantMap
            || !content->toMap().contains(PLMLayoutKeys::Layout)) {
            errorTitle = platform::localized("Layout Import Failed.");
            errorText = platform::localized(several ? "There was a problem importing some of the layout files."
                                                    : "There was a problem importing the layout file.");
            continue;
        }
        const QString target = QDir(folder).filePath(QFileInfo(path).fileName());
        const bool exists = QFileInfo::exists(target);
        if (exists && !overwrite) {
            const qint64 answer = JXRunAlertPanel(
                platform::localized(several ? "Overwrite Existing Layout Files?" : "Overwrite Layout File?"),
                platform::localized(several ? "There are already layouts with the same name as one or more of the "
                                              "imported layout files. Do you want to overwrite exisiting layouts "
                                              "with the imported ones?"
                                            : "A layout file with that name already exists. Do you want to "
                                              "overwrite it?"),
                platform::localized("Do Not Ovewrite"), platform::localized("Overwrite"), QString(), QString());
            // Overwriting is the second button, so every other answer counts as a refusal.
            overwrite = answer == platform::AlertSecondButtonReturn;
        }
        // The value is always set here, since the question above was asked for the first existing
        // target. A refused file is skipped and doesn't count as an error.
        if (exists && !*overwrite)
            continue;
        bool copied = false;
        if (exists) {
            // Copied beside it first, then renamed over it: the old file stays until the new one is whole.
            const QString temporary = QDir(folder).filePath(
                QStringLiteral(".import-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
            // QFile::copy doesn't replace an existing file, so it needs a free name. The temporary
            // file is in the target's own folder, which keeps the rename within one file system.
            copied = QFile::copy(path, temporary);
            if (copied) {
                // std::rename takes byte strings, so both paths are converted to the encoding that
                // Qt uses for file names.
                copied
                    = std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
                // Without this a failed rename would leave the temporary copy in the folder.
                if (!copied)
                    QFile::remove(temporary);
            }
        } else {
            copied = QFile::copy(path, target);
        }
        if (!copied) {
            errorTitle = platform::localized("Layout Import Failed.");
            errorText = platform::localized(several ? "There was a problem importing the layout files."
                                                    : "There was a problem importing the layout file.");
        }
    }
    // Files copied before an error are in the folder: the list shows them either way.
    loadAllLayoutsFromDisk();
    postUpdate();
    // The title doubles as the failure flag. Later failures replace earlier texts, so the alert
    // shows the last one, after the list is already up to date.
    if (!errorTitle.isEmpty())
        JXRunAlertPanel(errorTitle, errorText, platform::localized("OK"), QString(), QString(), QString());
}

void PLMLayoutsPanelController::exportSelectedLayout()
{
    if (m_selectedRow < 0) {
        platform::beep();
        return;
    }
    platform::SavePanel panel;
    panel.allowedFileTypes = {PLMLayoutSettings::LayoutFileExtension};
    // A layout without a file has no name to propose and gets a fixed one.
    const QString name = m_layouts.at(m_selectedRow).value(PLMLayoutKeys::Filename).toString();
    panel.nameFieldStringValue = name.isEmpty() ? QStringLiteral("Layout.plmlayout") : name;
    if (panel.runModal() != platform::ModalResponseOK)
        return;
    exportSelectedLayoutToPath(panel.URL().toLocalFile());
}

// Writes the layout from memory, not a copy of its file, and leaves the list and the layout's own
// Filename untouched. Without a selection or a path it returns false with no alert; a failed write
// shows one.
bool PLMLayoutsPanelController::exportSelectedLayoutToPath(const QString& path)
{
    if (m_selectedRow < 0 || path.isEmpty())
        return false;
    if (!platform::writePropertyListFile(plmlayoutspanel::fileContent(m_layouts.at(m_selectedRow)), path)) {
        plmlayoutspanel::alert(
            "Could not save the layout file.", "There was a problem writing the layout file to disk.");
        return false;
    }
    return true;
}

// A default that was never set counts as "shown", so the first toggle stores false and the second
// true. The title of the menu entry reads the default the same way, and the two must agree.
void PLMLayoutsPanelController::toggleShowBuildInLayoutsInMenus()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QVariant shown = defaults.objectForKey(PLMShowsBuiltInLayouts);
    defaults.setObject(PLMShowsBuiltInLayouts, !(shown.isValid() ? shown.toBool() : true));
    postUpdate();
}

// There is one full-screen layout, stored as a full path: choosing another replaces it, choosing
// the same one again clears it. A layout without a file has no path to store, so it only beeps.
// That the layout must be a full-screen one is checked in the menu command, not here.
void PLMLayoutsPanelController::toggleUseLayoutForFullScreen()
{
    const QString path = selectedLayoutPath();
    if (path.isEmpty()) {
        platform::beep();
        return;
    }
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (defaults.stringForKey(PLMDefaultFullScreenLayout) == path)
        defaults.removeObject(PLMDefaultFullScreenLayout);
    else
        defaults.setObject(PLMDefaultFullScreenLayout, path);
    // The rows' icons depend on the default, so both the old and the new choice need drawing
    // again.
    reloadList();
}

// The registry's answer is optional; a command it gives no answer for counts as enabled.
bool PLMLayoutsPanelController::validateMenuItem(const platform::CommandId& action, platform::MenuItemState& item) const
{
    return m_menuCommands.validate(action, item).value_or(true);
}

// Ties each command to its method and, where one is given, to a check that decides whether the
// entry is enabled and may set its state or title. The lambdas hold the panel's pointer, so the
// panel must live as long as its registry.
void PLMLayoutsPanelController::registerMenuCommands()
{
    using Panel = PLMLayoutsPanelController;
    const auto hasSelection = [this](platform::MenuItemState&) { return selectedRow() >= 0; };
    // Added without a check, so the entry stays enabled; the method itself beeps when there is no
    // selection or window.
    m_menuCommands.add(plmcommand::updateSelectedLayout, [this] { updateSelectedLayout(); });
    m_menuCommands.add(
        plmcommand::loadSelectedLayout, [this] { loadSelectedLayout(); }, hasSelection);
    m_menuCommands.add(plmcommand::importLayout, [this] { importLayout(); });
    m_menuCommands.add(
        plmcommand::exportSelectedLayout, [this] { exportSelectedLayout(); }, hasSelection);
    m_menuCommands.add(
        plmcommand::toggleUseLayoutForFullScreen, [this] { toggleUseLayoutForFullScreen(); },
        [this](platform::MenuItemState& item) {
            const Panel& panel = *this;
            const bool selected = panel.selectedRow() >= 0;
            // The path must be non-empty before it is compared, or a layout without a file could
            // match an empty default and show a check mark.
            item.state = selected && !panel.selectedLayoutPath().isEmpty()
                    && platform::UserDefaults::standard().stringForKey(PLMDefaultFullScreenLayout)
                        == panel.selectedLayoutPath()
                ? platform::ControlState::On
                : platform::ControlState::Off;
            // Only layouts saved from a full-screen window, with PLMFullScreen true, can be chosen
            // for full screen.
            return selected && panel.layouts().at(panel.selectedRow()).value(PLMLayoutKeys::FullScreen).toBool();
        });
    m_menuCommands.add(
        plmcommand::toggleShowBuildInLayoutsInMenus, [this] { toggleShowBuildInLayoutsInMenus(); },
        [](platform::MenuItemState& item) {
            const QVariant shown = platform::UserDefaults::standard().objectForKey(PLMShowsBuiltInLayouts);
            // The title names what choosing the entry will do, so it says "Hide" while the layouts
            // are shown, which includes the case of an unset default.
            item.title = platform::localized(!shown.isValid() || shown.toBool() ? "Hide Built-In Layouts in Menus"
                                                                                : "Show Built-In Layouts in Menus");
            return true;
        });
}

// Window layouts, and rows outside the list, get the window icon. Full-screen layouts get one of
// two, depending on whether the stored default is this layout's path.
QString PLMLayoutsPanelController::iconNameForRow(int row) const
{
    if (row < 0 || row >= m_layouts.size() || !m_layouts.at(row).value(PLMLayoutKeys::FullScreen).toBool())
        return QStringLiteral("LYTWindow");
    const QString path = pathOfLayout(m_layouts.at(row));
    return !path.isEmpty() && platform::UserDefaults::standard().stringForKey(PLMDefaultFullScreenLayout) == path
        ? QStringLiteral("LYTFullScreen-Default")
        : QStringLiteral("LYTFullScreen");
}

// --- The window ------------------------------------------------------------------------------------------------

QWidget* PLMLayoutsPanelController::window()
{
    if (!m_window)
        buildWindow();
    return m_window.get();
}

void PLMLayoutsPanelController::showWindow()
{
    // Builds the widgets first, so the reload that follows has a list to fill. The folder is read
    // at each showing, which picks up files added or removed in the meantime.
    window();
    loadAllLayoutsFromDisk();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

// Creates the widgets and connects them, once, from window(). The raw widget pointers kept as
// members belong to the window through Qt's parent chain, so they are valid as long as it is and
// must not be deleted by hand.
void PLMLayoutsPanelController::buildWindow()
{
    m_window = std::make_unique<QWidget>(nullptr, Qt::Tool);
    m_window->setObjectName(QStringLiteral("Layouts"));
    m_window->setWindowTitle(platform::localized("Layouts"));
    m_window->resize(620, 380);
    auto* layout = new QVBoxLayout(m_window.get());
    auto* split = new QSplitter(m_window.get());
    split->setObjectName(QStringLiteral("splitView"));
    split->setHandleWidth(1);
    split->setChildrenCollapsible(false);
    m_list = new QListWidget(split);
    m_list->setObjectName(QStringLiteral("layoutsTableView"));
    m_list->setMinimumWidth(180);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_tabView = new QStackedWidget(split);
    m_tabView->setMinimumWidth(180);
    m_imageView = new QLabel();
    m_imageView->setObjectName(QStringLiteral("IMAGE"));
    m_imageView->setAlignment(Qt::AlignCenter);
    auto* message = new QLabel(platform::localized("No saved layouts. Click + to save the layout of the frontmost "
                                                   "project window."));
    message->setObjectName(QStringLiteral("MESSAGE"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    // The order of the pages matters: updateImage selects 0 for the picture and 1 for the message
    // by number.
    m_tabView->addWidget(m_imageView);
    m_tabView->addWidget(message);
    split->addWidget(m_list);
    split->addWidget(m_tabView);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    auto* bar = new QHBoxLayout();
    auto* add = new QToolButton();
    add->setText(QStringLiteral("+"));
    add->setToolTip(platform::localized("New Layout"));
    QObject::connect(add, &QToolButton::clicked, add, [this] { createNewLayoutFromCurrent(); });
    auto* remove = new QToolButton();
    remove->setText(QStringLiteral("\u2212"));
    remove->setToolTip(platform::localized("Delete Layout"));
    QObject::connect(remove, &QToolButton::clicked, remove, [this] { deleteSelectedLayout(); });
    auto* actions = new QToolButton();
    actions->setObjectName(QStringLiteral("actionButton"));
    actions->setText(QStringLiteral("\u2699"));
    actions->setPopupMode(QToolButton::InstantPopup);
    m_actionMenu = new QMenu(actions);
    // Each entry runs its command from the panel's registry.
    const auto addAction = [this](const char* title, const platform::CommandId& command, int tag = 0) {
        QAction* action = m_actionMenu->addAction(platform::localized(title));
        // The command's name is the link back from the entry to the registry; the lookup before
        // the menu opens depends on it.
        action->setObjectName(command.name());
        action->setData(tag);
        QObject::connect(action, &QAction::triggered, m_actionMenu,
            [this, command, action] { m_menuCommands.perform(command, action); });
        return action;
    };
    addAction("Update Selected Layout", plmcommand::updateSelectedLayout);
    addAction("Load Selected Layout", plmcommand::loadSelectedLayout);
    m_actionMenu->addSeparator();
    addAction("Import Layouts...", plmcommand::importLayout);
    addAction("Export Selected Layout...", plmcommand::exportSelectedLayout);
    m_actionMenu->addSeparator();
    addAction("Use for Full Screen", plmcommand::toggleUseLayoutForFullScreen, 100)->setCheckable(true);
    addAction("Hide Built-In Layouts in Menus", plmcommand::toggleShowBuildInLayoutsInMenus);
    // Entries are checked each time just before the menu opens, because selection, file and
    // defaults may have changed since the last time.
    QObject::connect(m_actionMenu, &QMenu::aboutToShow, m_actionMenu, [this] {
        for (QAction* action : m_actionMenu->actions()) {
            if (action->isSeparator())
                continue;
            platform::MenuItemState state;
            // The state starts with the entry's present text, so a check that sets no title leaves
            // the text as it is when it is written back below.
            state.title = action->text();
            state.tag = action->data().toLongLong();
            // Each entry is named after its command in the panel's registry.
            const QList<platform::CommandId> ids = m_menuCommands.ids();
            const auto command = std::find_if(ids.cbegin(), ids.cend(),
                [action](const platform::CommandId& id) { return id.name() == action->objectName(); });
            // An entry whose name isn't in the registry is checked with an empty command id.
            action->setEnabled(validateMenuItem(command == ids.cend() ? platform::CommandId() : *command, state));
            action->setText(state.title);
            if (action->isCheckable())
                action->setChecked(state.state == platform::ControlState::On);
        }
    });
    actions->setMenu(m_actionMenu);
    m_outlinerAndCorkboardSettingsButton
        = new QCheckBox(platform::localized("Include corkboard and outliner settings"));
    m_outlinerAndCorkboardSettingsButton->setChecked(m_includeCorkboardAndOutliner);
    QObject::connect(m_outlinerAndCorkboardSettingsButton, &QCheckBox::toggled, m_outlinerAndCorkboardSettingsButton,
        [this](bool on) { m_includeCorkboardAndOutliner = on; });
    m_metaDataAppearanceOptionsButton = new QCheckBox(platform::localized("Include label and status appearance"));
    m_metaDataAppearanceOptionsButton->setChecked(m_includeMetaDataAppearance);
    QObject::connect(m_metaDataAppearanceOptionsButton, &QCheckBox::toggled, m_metaDataAppearanceOptionsButton,
        [this](bool on) { m_includeMetaDataAppearance = on; });
    auto* load = new QPushButton(platform::localized("Load"));
    QObject::connect(load, &QPushButton::clicked, load, [this] { loadSelectedLayout(); });
    bar->addWidget(add);
    bar->addWidget(remove);
    bar->addWidget(actions);
    bar->addSpacing(8);
    bar->addWidget(m_outlinerAndCorkboardSettingsButton);
    bar->addWidget(m_metaDataAppearanceOptionsButton);
    bar->addStretch(1);
    bar->addWidget(load);
    layout->addLayout(bar);

    // Clearing and refilling the list also emits this signal. Without the guard a reload would
    // overwrite the selected row with the passing values, such as -1 after the clear.
    QObject::connect(m_list, &QListWidget::currentRowChanged, m_list, [this](int row) {
        if (!m_reloadingList)
            selectRow(row);
    });
    // Return loads the selected layout and Delete deletes it (while no title is being edited).
    const std::pair<int, bool> keys[] {
        {Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Delete, false}, {Qt::Key_Backspace, false}};
    for (const auto& [key, loads] : keys) {
        // WidgetShortcut fires only while the list itself has the focus. A title editor is a child
        // widget with its own focus, so Return and Backspace reach it as ordinary keys.
        auto* shortcut = new QShortcut(QKeySequence(key), m_list, nullptr, nullptr, Qt::WidgetShortcut);
        // The init capture makes a plain copy of the flag, since lambdas couldn't capture
        // structured bindings directly before C++20.
        QObject::connect(shortcut, &QShortcut::activated, m_list, [this, loads = loads] {
            if (loads)
                loadSelectedLayout();
            else
                deleteSelectedLayout();
        });
    }
    QObject::connect(
        m_list, &QListWidget::itemDoubleClicked, m_list, [this](QListWidgetItem*) { loadSelectedLayout(); });
    // Turns an edited title into a rename. The signal also comes for changes other than text, so
    // the text is compared with the stored title first. The rename reloads the list and thereby
    // deletes this item, so nothing may use it afterwards.
    QObject::connect(m_list, &QListWidget::itemChanged, m_list, [this](QListWidgetItem* item) {
        if (m_reloadingList)
            return;
        const int row = m_list->row(item);
        if (row >= 0 && row < m_layouts.size()
            && item->text() != m_layouts.at(row).value(PLMLayoutKeys::Title).toString())
            renameLayoutAtIndex_toTitle(row, item->text());
    });
    // Layouts set before the window was built are still in memory and appear now.
    reloadList();
}

// Rebuilds all rows from the layouts in memory; it never reads the disk. Existing item pointers
// become invalid, as clear deletes the items.
void PLMLayoutsPanelController::reloadList()
{
    if (!m_list) {
        updateImage();
        return;
    }
    // Must be set before the clear and reset after the row is selected, since both make the list
    // emit signals whose handlers would change the selection or start a rename.
    m_reloadingList = true;
    m_list->clear();
    for (int row = 0; row < m_layouts.size(); ++row) {
        auto* item = new QListWidgetItem(m_layouts.at(row).value(PLMLayoutKeys::Title).toString());
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        const platform::Image icon = platform::Image::imageNamed(iconNameForRow(row));
        if (!icon.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(icon.rasterised(QSize(16, 16)))));
        m_list->addItem(item);
    }
    m_list->setCurrentRow(m_selectedRow);
    m_reloadingList = false;
    // Called directly, because the guard kept the row change from reaching selectRow, which would
    // otherwise do it.
    updateImage();
}

// Shows the message page when there are no layouts at all. With layouts but no selection, the
// picture page stays and is blank.
void PLMLayoutsPanelController::updateImage()
{
    if (!m_tabView || !m_imageView)
        return;
    m_tabView->setCurrentIndex(m_layouts.isEmpty() ? 1 : 0);
    if (m_selectedRow < 0) {
        m_imageView->clear();
        return;
    }
    QPixmap picture;
    // Loading fails for missing data as well as for data Qt can't decode, so both cases fall back
    // to the general layouts image.
    if (!picture.loadFromData(m_layouts.at(m_selectedRow).value(PLMLayoutKeys::ScreenshotData).toByteArray()))
        picture
            = QPixmap::fromImage(platform::Image::imageNamed(QStringLiteral("TBLayouts")).rasterised(QSize(128, 128)));
    m_imageView->setPixmap(picture);
}
