// The preferences window's folders and actions: the scratchpad, backup and shared templates folders, the
// bibliography manager, the warnings and what new projects take from the project in front.
#include "app/preferences/PLMPreferenceFolders.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"

#include "app/preferences/PLMPreferences.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

namespace plmpreferenceswindowfolders {

// Translates the title itself, so callers pass the plain English text. The object name matters
// beyond styling: updateProjectButtons() finds its buttons by it. The button is made without a
// parent and gets one when its row becomes part of a page's layout.
QPushButton* addButton(QHBoxLayout* row, const char* title, const QString& name, std::function<void()> action)
{
    auto* button = new QPushButton(platform::localized(title));
    button->setObjectName(name);
    QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    row->addWidget(button);
    return button;
}

// Returns an empty string when the dialog is cancelled; callers then leave the stored folder as it
// is.
QString chooseFolder(QWidget* parent, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, platform::localized("Choose Folder"), start);
}

// Opens the folder in the desktop's file manager. A path that was never set and one that no longer
// leads to a folder end in the same message, since neither can be opened.
void showFolder(const QString& path, const char* missing)
{
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        JXRunAlertPanel(platform::localized(missing), {}, {}, {}, {}, {});
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The buttons that take something from the project in front follow whether there is one each time the
// window comes to the front (projects open and close while it stays open).
class ProjectButtonsUpdater : public QObject {
public:
    ProjectButtonsUpdater(PLMPreferencesWindow& window, QObject* parent)
        : QObject(parent)
        , m_window(window)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Show covers the window being opened, WindowActivate its return to the front while
        // already open.
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
            m_window.updateProjectButtons();
        // The event is only watched, not consumed: the base class returns false, so the window
        // still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    PLMPreferencesWindow& m_window;
};

} // namespace plmpreferenceswindowfolders

using namespace plmpreferenceswindowfolders;

// Builds the page whose rows show stored values and whose buttons change them through
// PLMPreferenceFolders. m_window must exist already, as it is the parent of the dialogs and gets
// the event filter. The page is returned without a parent, for the caller to place.
QWidget* PLMPreferencesWindow::buildFoldersTab()
{
    auto* page = new QWidget();
    auto* form = new QFormLayout(page);
    QWidget* parent = m_window.get();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();

    // A folder row: the path, kept up to date, and its buttons.
    const auto folderRow = [&](const char* title, const QString& key, const QString& name) {
        auto* row = new QHBoxLayout();
        auto* label = new QLabel(defaults.stringForKey(key));
        label->setObjectName(name + QStringLiteral("PathField"));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A long path or name takes the room the row has, not more: the window keeps its width and the whole
        // text is the label's tool tip.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setToolTip(label->text());
        row->addWidget(label, 1);
        // The label follows the stored value, so no button handler has to touch it, and changes
        // made elsewhere show as well. Label and key are captured by value because the observer
        // outlives this call; the page serves as the owner under which it is registered.
        defaults.addObserver(key, page, [label, key](const QString&) {
            label->setText(platform::UserDefaults::standard().stringForKey(key));
            label->setToolTip(label->text());
        });
        form->addRow(platform::localized(title), row);
        return row;
    };
    // Takes away all the rows' observers at once when the page goes. Without this, a later change
    // of one of the keys would write to a deleted label. The page pointer is used here only as the
    // key they were registered under.
    QObject::connect(page, &QObject::destroyed, [page] { platform::UserDefaults::standard().removeObservers(page); });

    QHBoxLayout* scratchPad
        = folderRow("Scratchpad notes:", QStringLiteral("PLMScratchPadNotesFolderPath"), QStringLiteral("scratchPad"));
    addButton(scratchPad, "Choose...", QStringLiteral("chooseScratchPadFolder"), [parent] {
        const QString path = chooseFolder(
            parent, platform::UserDefaults::standard().stringForKey(QStringLiteral("PLMScratchPadNotesFolderPath")));
        if (!path.isEmpty())
            PLMPreferenceFolders::setScratchPadFolderPath(path);
    });

    QHBoxLayout* backups = folderRow("Backups:", QStringLiteral("PLMAutomaticBackupPath"), QStringLiteral("backup"));
    addButton(backups, "Choose...", QStringLiteral("chooseBackUpFolder"), [parent] {
        QString start = platform::UserDefaults::standard().stringForKey(QStringLiteral("PLMAutomaticBackupPath"));
        // A backup folder that is unset or has vanished, such as one on a removed drive, would
        // give the dialog no usable start, so it opens at the default backup folder instead.
        if (!QFileInfo(start).isDir())
            start = PLMPreferences::defaultBackupFolderPath(true);
        const QString path = chooseFolder(parent, start);
        if (!path.isEmpty())
            PLMPreferenceFolders::setBackupFolderPath(path);
    });
    addButton(backups, "Open", QStringLiteral("openBackupFolder"), [] {
        showFolder(platform::UserDefaults::standard().stringForKey(QStringLiteral("PLMAutomaticBackupPath")),
            "No backup folder set.");
    });

    QHBoxLayout* templates = folderRow(
        "Shared templates:", QStringLiteral("PLMExternalTemplatesFolderPath"), QStringLiteral("externalTemplates"));
    addButton(templates, "Choose...", QStringLiteral("chooseExternalTemplatesFolder"), [parent] {
        const QString path = chooseFolder(
            parent, platform::UserDefaults::standard().stringForKey(QStringLiteral("PLMExternalTemplatesFolderPath")));
        if (!path.isEmpty())
            PLMPreferenceFolders::setExternalTemplatesFolderPath(path);
    });
    addButton(templates, "Open", QStringLiteral("openExternalTemplatesFolder"), [] {
        const QString path
            = platform::UserDefaults::standard().stringForKey(QStringLiteral("PLMExternalTemplatesFolderPath"));
        // An unset folder gets its own panel, which says how to set one. The message passed to
        // showFolder() is therefore seen only when a path is stored but is not a folder any more.
        if (path.isEmpty())
            JXRunAlertPanel(platform::localized("No shared templates folder set."),
                platform::localized("Click \"Choose...\" to set a shared templates folder."), {}, {}, {}, {});
        else
            showFolder(path, "No shared templates folder set.");
    });
    addButton(templates, "Clear", QStringLiteral("clearExternalTemplatesFolder"),
        [] { PLMPreferenceFolders::clearExternalTemplatesFolder(); });

    // This row reuses the folder layout for a name: the label shows the manager's stored name, not
    // a path.
    QHBoxLayout* bibliography = folderRow(
        "Bibliography manager:", QStringLiteral("PLMBibliographyManagerName"), QStringLiteral("bibliographyManager"));
    addButton(bibliography, "Choose...", QStringLiteral("chooseBibliographyManager"), [parent] {
        const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
        // value(0) yields an empty string when the system reports no applications folder, where
        // indexing an empty list would fail. The chosen file is a desktop entry, not the program
        // itself.
        const QString path = QFileDialog::getOpenFileName(parent, platform::localized("Choose Bibliography Manager"),
            folders.value(0), platform::localized("Applications (*.desktop)"));
        if (!path.isEmpty())
            PLMPreferenceFolders::setBibliographyManagerFromDesktopEntry(path);
    });
    addButton(bibliography, "Reset", QStringLiteral("resetBibliographyManager"),
        [] { PLMPreferenceFolders::resetBibliographyManager(); });

    auto* actions = new QHBoxLayout();
    addButton(actions, "Reset All Warnings", QStringLiteral("resetAllWarnings"),
        [] { PLMPreferenceFolders::resetAllWarnings(); });
    // This button and the next act on the project in front, so their object names must stay the
    // same as those listed in updateProjectButtons(), or they would no longer be greyed out
    // without a project.
    addButton(actions, "Use Current Composition Settings", QStringLiteral("useCurrentFullScreenSettings"),
        [] { PLMPreferenceFolders::useCurrentFullScreenSettings(); });
    addButton(actions, "Use Current Editor Width", QStringLiteral("setEditorWidthToCurrent"),
        [] { PLMPreferenceFolders::setEditorWidthToCurrent(); });
    form->addRow(actions);
    auto* styles = new QHBoxLayout();
    addButton(styles, "Styles...", QStringLiteral("orderFrontStylesSettingsSheetFromFolders"),
        [this] { orderFrontStylesSettingsSheet(); });
    // The stretch takes the rest of the row, so the button keeps its natural width.
    styles->addStretch(1);
    form->addRow(platform::localized("Styles of new projects:"), styles);
    // The updater is a child of the page and is deleted with it; Qt then drops it from the
    // window's filters by itself.
    m_window->installEventFilter(new ProjectButtonsUpdater(*this, page));
    updateProjectButtons();
    return page;
}

void PLMPreferencesWindow::updateProjectButtons()
{
    const PLMPreferenceFolders::FrontProject& front = PLMPreferenceFolders::FrontProject::shared();
    // packagePath is a callable that may be unset, so it is tested before it is called. An unset
    // one and an empty path both count as no project in front.
    const bool projectOpen = front.packagePath && !front.packagePath().isEmpty();
    for (const QString& name : {QStringLiteral("useCurrentFullScreenSettings"),
             QStringLiteral("setEditorWidthToCurrent"), QStringLiteral("updateDefaultStylesFromCurrentProject")}) {
        // Looks for all buttons of the name, as several panes may carry one, and a name no button
        // has simply gives an empty list. The search covers only what is already inside the
        // window.
        for (QPushButton* button : m_window->findChildren<QPushButton*>(name))
            button->setEnabled(projectOpen);
    }
}
