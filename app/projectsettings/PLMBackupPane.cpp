// The Backup page: exclusion from automatic backups and the project's own backup folder.
#include "app/projectsettings/PLMBackupPane.h"

#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMProjectBackupsPort.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "framework/controls/JXPushButtons.h"
#include "framework/foundation/desktop/JXWorkspaceAdditions.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plmbackuppane {
// The tag of the preferences' backup pane.
constexpr qint64 BackupPreferencesPaneTag = 6;
} // namespace plmbackuppane

PLMBackupPane::PLMBackupPane() = default;

PLMBackupPane::~PLMBackupPane() = default;

// Fills the controls from the project and has to run before the page is saved, because
// saveBackupSettings writes back whatever the boxes and m_backupFolderPath hold. Without a project
// the controls stay as they are.
void PLMBackupPane::updateBackupPane()
{
    view();
    if (!m_document)
        return;
    m_excludeBox->setChecked(PLMProjectBackupsPort::of(m_document)->isExcludedFromAutomaticBackups());
    m_ownFolderBox->setChecked(PLMProjectBackupsPort::of(m_document)->usesCustomBackupFolder());
    const QString own = PLMProjectBackupsPort::of(m_document)->customBackupFolderPath();
    // An empty own path shows the preferences' folder in the field while m_backupFolderPath stays
    // empty. The difference matters: prepareToSave asks for a folder when the path is empty, and
    // saving does not turn the preferences' folder into the project's own.
    m_locationField->setText(
        own.isEmpty() ? platform::UserDefaults::standard().stringForKey(PLMAutomaticBackupPath) : own);
    m_backupFolderPath = own;
    // setChecked emits toggled only when the state changes, so the controls are updated explicitly
    // for a project whose boxes match what was shown before.
    updateBackupControls();
}

// view() comes first because the control pointers are null until the view exists. Example: with
// exclusion off and the own-folder box off, that box is enabled but the field and the Choose
// button are not.
void PLMBackupPane::updateBackupControls()
{
    view();
    const bool included = !m_excludeBox->isChecked();
    m_ownFolderBox->setEnabled(included);
    m_locationField->setEnabled(included && m_ownFolderBox->isChecked());
    m_chooseButton->setEnabled(included && m_ownFolderBox->isChecked());
    m_preferencesButton->setEnabled(canOpenBackupPreferences());
}

// Changes the pending path and the shown text together; the project gets the path when
// saveBackupSettings runs.
void PLMBackupPane::setBackupFolderPath(const QString& path)
{
    view();
    m_backupFolderPath = path;
    m_locationField->setText(path);
}

void PLMBackupPane::setExcludedFromAutomaticBackups(bool excluded)
{
    view();
    m_excludeBox->setChecked(excluded);
    updateBackupControls();
}

void PLMBackupPane::setUsesOwnBackupFolder(bool uses)
{
    view();
    m_ownFolderBox->setChecked(uses);
    updateBackupControls();
}

// Only a confirmed choice reaches setBackupFolderPath. A cancelled panel, or one without a URL,
// leaves the earlier path in place and returns false, which prepareToSave passes on to keep the
// sheet open.
bool PLMBackupPane::chooseBackupFolder()
{
    platform::OpenPanel panel;
    panel.title = platform::localized("Choose Backup Folder");
    panel.canChooseFiles = false;
    panel.canChooseDirectories = true;
    panel.allowsMultipleSelection = false;
    panel.canCreateDirectories = true;
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return false;
    setBackupFolderPath(panel.URL().toLocalFile());
    return true;
}

// Opens nothing when neither the project nor the preferences name a folder.
void PLMBackupPane::openBackupFolder()
{
    const QString folder = m_backupFolderPath.isEmpty()
        ? platform::UserDefaults::standard().stringForKey(PLMAutomaticBackupPath)
        : m_backupFolderPath;
    if (!folder.isEmpty())
        JXWorkspaceAdditions::showContentsOfFolderInFileViewer(folder);
}

bool PLMBackupPane::canOpenBackupPreferences()
{
    return bool(PLMApplicationPort::panelHooks().showPreferences);
}

void PLMBackupPane::openBackupPreferences()
{
    if (!canOpenBackupPreferences())
        return;
    // The hook must exist for the request to get this far, but an application port that is present
    // takes it; the hook itself is called when there is no port.
    if (PLMApplicationPort* delegate = PLMApplicationPort::current())
        delegate->showPreferencesPanelAndSelectPaneWithTag(plmbackuppane::BackupPreferencesPaneTag);
    else
        PLMApplicationPort::panelHooks().showPreferences(plmbackuppane::BackupPreferencesPaneTag);
}

bool PLMBackupPane::prepareToSave()
{
    if (!m_document || !isViewLoaded())
        return true;
    // Tests the pending path, not the field's text, which may show the preferences' folder.
    // Example: not excluded, own folder on, path empty opens the panel; an excluded project is not
    // asked.
    const bool needsFolder = !m_excludeBox->isChecked() && m_ownFolderBox->isChecked() && m_backupFolderPath.isEmpty();
    return !needsFolder || chooseBackupFolder();
}

void PLMBackupPane::saveBackupSettings()
{
    // A view that was never loaded has no boxes to read, so the project keeps its settings.
    if (!m_document || !isViewLoaded())
        return;
    PLMProjectBackupsPort::of(m_document)->setExcludedFromAutomaticBackups(m_excludeBox->isChecked());
    PLMProjectBackupsPort::of(m_document)->setUsesCustomBackupFolder(m_ownFolderBox->isChecked());
    PLMProjectBackupsPort::of(m_document)->setCustomBackupFolderPath(m_backupFolderPath);
    // Cleared after the path has been written. The pane has to be synchronized again before
    // another save.
    clearBackupSettings();
}

void PLMBackupPane::clearBackupSettings()
{
    m_backupFolderPath.clear();
}

// Builds the controls without checking a box: toggled would run updateBackupControls, which calls
// view() and uses controls that are created further down.
std::unique_ptr<QWidget> PLMBackupPane::makeView()
{
    auto view = std::make_unique<QWidget>();
    view->setObjectName(QStringLiteral("Backup"));
    auto* layout = new QVBoxLayout(view.get());
    m_excludeBox = new QCheckBox(platform::localized("Exclude this project from automatic backups"), view.get());
    m_excludeBox->setObjectName(QStringLiteral("excludeFromBackupsCheckBox"));
    QObject::connect(m_excludeBox, &QCheckBox::toggled, m_excludeBox, [this] { updateBackupControls(); });
    layout->addWidget(m_excludeBox);
    m_ownFolderBox = new QCheckBox(platform::localized("Use a backup folder of its own for this project"), view.get());
    m_ownFolderBox->setObjectName(QStringLiteral("ownBackupFolderCheckBox"));
    QObject::connect(m_ownFolderBox, &QCheckBox::toggled, m_ownFolderBox, [this] { updateBackupControls(); });
    layout->addWidget(m_ownFolderBox);
    auto* locationRow = new QHBoxLayout;
    m_locationField = new QLineEdit(view.get());
    m_locationField->setObjectName(QStringLiteral("backupLocationField"));
    // Read-only, so the text cannot drift from m_backupFolderPath through typing.
    m_locationField->setReadOnly(true);
    locationRow->addWidget(m_locationField, 1);
    m_chooseButton = JXPushButtons::make(platform::localized("Choose..."), view.get(),
        QStringLiteral("chooseBackupFolderButton"), [this] { chooseBackupFolder(); });
    locationRow->addWidget(m_chooseButton);
    auto* openButton = new QPushButton(platform::localized("Open Folder"), view.get());
    QObject::connect(openButton, &QPushButton::clicked, openButton, [this] { openBackupFolder(); });
    locationRow->addWidget(openButton);
    layout->addLayout(locationRow);
    m_preferencesButton = new QPushButton(platform::localized("Open Backup Preferences..."), view.get());
    m_preferencesButton->setObjectName(QStringLiteral("openBackupPreferencesButton"));
    QObject::connect(
        m_preferencesButton, &QPushButton::clicked, m_preferencesButton, [this] { openBackupPreferences(); });
    auto* preferencesRow = new QHBoxLayout;
    preferencesRow->addWidget(m_preferencesButton);
    preferencesRow->addStretch();
    layout->addLayout(preferencesRow);
    auto* hint = new QLabel(platform::localized("Automatic backups, how many are kept and when they are made are "
                                                "set in the preferences."),
        view.get());
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addStretch();
    return view;
}
