// Another project package brought in: the checks and questions before anything changes, the temporary copy
// of an older package, and the plain import of its whole binder under a folder named after it.

#include "app/import/PLMProjectPackageCopy.h"
#include "app/importpanels/PLMImportPanelsController.h"

#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMProjectBackupsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectStorePort.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/ConfinedFolder.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace plmprojectimport {

// The stored value is the reverse of the checkbox in the merge panel: true means no backup.
const QString DisableProjectImportMergeBackupKey = QStringLiteral("DisableProjectImportMergeBackup");
// The package version that is read as it stands. A package at 22 is first updated in a copy, one
// at 23 is read directly, and one at 24 is refused.
constexpr qint64 currentProjectVersion = 23;

// The title arrives untranslated and is looked up here, while the message has to arrive
// translated, because callers have already filled a file name into it.
void refuse(const char* title, const QString& message)
{
    JXRunAlertPanel(platform::localized(title), message, platform::localized("OK"), QString(), QString(), QString());
}

// Canonical paths resolve links and relative parts, so one package reached by two routes is still
// recognised. Qt returns an empty path for a file that does not exist, and without the check for
// that, two missing paths would count as the same package.
bool isSamePackage(const QString& one, const QString& other)
{
    const QString a = QFileInfo(one).canonicalFilePath();
    const QString b = QFileInfo(other).canonicalFilePath();
    return !a.isEmpty() && a == b;
}

} // namespace plmprojectimport

// Opens a run of total items. The counters and the stop flag are reset before the panel appears,
// so nothing of an earlier run shows or stops this one. Each call needs a matching endProjectRun,
// which closes the panel and marks the run as over.
void PLMImportPanelsController::beginProjectRun(qint64 total)
{
    m_totalFilesToImportCount = total;
    m_currentImportProgress = 0;
    m_projectRunStopped = false;
    m_runActive = true;
    beginProgressPanel();
}

void PLMImportPanelsController::endProjectRun()
{
    stopImportProgressCancellingMessage();
    if (m_importCountTextField) {
        m_importCountTextField->clear();
        m_importedFilesTextField->clear();
    }
    endProgressPanel();
    m_runActive = false;
}

// Called for an item before it is taken in: shows its title and tells whether to go on. The first
// refusal by the session sets m_projectRunStopped, and from then on the session is not asked again
// and the answer stays false. The cancelling message is therefore put up once, however many items
// still ask.
bool PLMImportPanelsController::projectRunContinues(const QString& title)
{
    if (!m_projectRunStopped && importSessionContinues()) {
        updateImportProgressWithFile(title.isEmpty() ? platform::localized("Untitled Document") : title);
        return true;
    }
    if (!m_projectRunStopped) {
        m_projectRunStopped = true;
        updateImportProgressWithCancellingMessage();
    }
    return false;
}

// Returns 0 for cancel, 1 for merge and 2 for import as new documents. The backup pointer must not
// be null: it sets the box at the start and receives its state at the end. A runner set in
// m_mergePanelRunner answers in place of the dialog.
qint64 PLMImportPanelsController::runMergePanel(const QString& question, bool* backup)
{
    if (m_mergePanelRunner)
        return m_mergePanelRunner(question, backup);
    // Widgets need a QApplication. Without one the question counts as cancelled, so nothing is
    // imported unasked.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    QDialog panel(PLMImportProjectPort::of(m_project).projectWindow());
    panel.setObjectName(QStringLiteral("mergeProjectPanel"));
    panel.setWindowTitle(platform::localized("Import Project"));
    auto* layout = new QVBoxLayout(&panel);
    auto* description = new QLabel(question, &panel);
    description->setObjectName(QStringLiteral("mergeDescriptionField"));
    description->setWordWrap(true);
    description->setMinimumWidth(420);
    auto* backupBox = new QCheckBox(platform::localized("Back up the current project before merging"), &panel);
    backupBox->setObjectName(QStringLiteral("mergeBackupButton"));
    backupBox->setChecked(*backup);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The tag given to done becomes the result of exec. Closing the dialog or pressing Escape
    // rejects it, which also gives 0, the same as Cancel.
    const auto addButton = [&](const char* title, int tag) {
        auto* button = new QPushButton(platform::localized(title), &panel);
        QObject::connect(button, &QPushButton::clicked, &panel, [&panel, tag] { panel.done(tag); });
        buttons->addWidget(button);
        return button;
    };
    addButton("Cancel", 0);
    addButton("Import as New Documents", 2);
    addButton("Merge", 1)->setDefault(true);
    layout->addWidget(description);
    layout->addWidget(backupBox);
    layout->addLayout(buttons);
    const int answer = panel.exec();
    *backup = backupBox->isChecked();
    return answer;
}

// Runs the checks in order, each refusal ending the import, then updates an older package in a
// copy and reads the binder structure. From there it takes one of three ways: a flat import when
// the structure cannot be read, a question when the package has the identifier of the current
// project, or else a plain import as new documents.
void PLMImportPanelsController::importPlumenerProject(const QString& path)
{
    using namespace plmprojectimport;
    PLMProjectPort* services = &m_project;
    if (!services || path.isEmpty())
        return;
    const QString fileName = QFileInfo(path).fileName();

    if (isSamePackage(path, PLMProjectPathPort::of(services)->projectPath())) {
        refuse("The current project cannot be imported into itself.",
            platform::localized("The file you are trying to import, \"%1\", is the path of the current project. You "
                                "cannot import a project into itself.")
                .arg(path));
        return;
    }
    if (PLMImportProjectPort::of(services)->isMobileProjectAtPath(path)) {
        refuse("Mobile projects need opening on the desktop before they can be imported.",
            platform::localized("\"%1\" was created in the mobile version of Plumener and has never been opened in the "
                                "desktop version, so does not contain the necessary data to be imported. Please open "
                                "the project in the current version of Plumener so that it is automatically converted "
                                "to a desktop project and then try again.")
                .arg(fileName));
        return;
    }
    // QFileInfo::exists follows links and is false for one whose target is gone, so the second
    // test catches a dangling link of that name.
    if (QFileInfo::exists(QDir(path).filePath(QStringLiteral("Mobile")))
        || QFileInfo(QDir(path).filePath(QStringLiteral("Mobile"))).isSymLink()) {
        refuse("Mobile files need syncing.",
            platform::localized("\"%1\" has been changed in the mobile version of Plumener. Please open the project in "
                                "the current version of Plumener to merge changes before trying to import it into the "
                                "current project.")
                .arg(fileName));
        return;
    }
    const qint64 version = PLMProjectPackageCopy::versionNumberOfPackageAtPath(path);
    if (version > currentProjectVersion) {
        refuse("Could not import project.",
            platform::localized("\"%1\" uses a newer file format than this version of Plumener supports. Please update "
                                "Plumener to the latest version to import newer project formats.")
                .arg(fileName));
        return;
    }

    // An older package is updated in a private temporary copy, never in its place.
    QString readPath = path;
    // Declared outside the block below because QTemporaryDir deletes its folder when destroyed,
    // and the import further down still reads from it. The remembered copy path stays empty unless
    // an update succeeds.
    std::unique_ptr<QTemporaryDir> copyFolder;
    m_lastTemporaryCopyPath.clear();
    if (version < currentProjectVersion) {
        // Looked up in the original package, before any copying. It decides later whether the
        // import may go on from the original when no updated copy is at hand.
        const bool hasDataFolder = QFileInfo(QDir(path).filePath(QStringLiteral("Files/Data"))).isDir();
        makeProgressPanel();
        if (m_importProgress) {
            // A range of 0 to 0 makes the bar show activity without a percentage, as the length of
            // the update is not known.
            m_importProgress->setRange(0, 0);
            m_importCountTextField->setText(platform::localized("Updating copy of project for import..."));
            m_importedFilesTextField->clear();
        }
        // The session begun here is ended after the update, so no return may be put in between, or
        // the panel would stay modal.
        m_importSession = JXModalPanelSession(m_progressPanel.data());
        m_importSession.begin();
        bool copyUsable = false;
        copyFolder = std::make_unique<QTemporaryDir>();
        // The copy keeps the package's file name, because names shown later and the title of the
        // import folder are taken from the path that is read.
        const QString copy = copyFolder->isValid() ? copyFolder->filePath(fileName) : QString();
        if (copy.isEmpty() || !PLMProjectPackageCopy::copyPackage_toPath(path, copy)) {
            refuse("Could not import project.",
                platform::localized("There was a problem making a temporary copy of \"%1\". Please check your "
                                    "available hard drive space and permissions.")
                    .arg(fileName));
        } else {
            platform::Error error;
            bool updated = false;
            {
                // The inner block ends this confinement as soon as the update returns, before the
                // one for the later reading is set up.
                const platform::ConfinedFolder confined(copy);
                updated = PLMImportProjectPort::of(services)->updateProjectAtPath_error(copy, &error);
            }
            if (updated) {
                copyUsable = true;
                readPath = copy;
                m_lastTemporaryCopyPath = copy;
            } else {
                // The copy may be half updated, so it is removed. readPath has not been changed
                // and still names the original.
                QDir(copy).removeRecursively();
                // With a data folder present the failed update is passed over without a message,
                // since the import goes on from the original.
                if (!hasDataFolder) {
                    const QString suggestion = error.localizedRecoverySuggestion();
                    const QString detail
                        = error.domain.isEmpty() ? QString() : platform::localized(" Error: %1").arg(suggestion);
                    refuse("Could not import project.",
                        platform::localized("\"%1\" uses an older file format but there was a problem updating the "
                                            "project for import.%2")
                            .arg(fileName, detail));
                }
            }
        }
        m_importSession.end();
        if (m_progressPanel)
            m_progressPanel->hide();
        stopImportProgressCancellingMessage();
        if (m_importCountTextField) {
            m_importCountTextField->clear();
            m_importedFilesTextField->clear();
        }
        // Without a usable copy the temporary folder can go at once. The import then continues
        // only if the original has its data folder.
        if (!copyUsable) {
            copyFolder.reset();
            if (!hasDataFolder)
                return;
        }
    }

    // Everything read from the package stays inside it.
    const platform::ConfinedFolder confined(readPath);
    QString author;
    QString identifier;
    const platform::XMLElement root
        = PLMImportProjectPort::of(services)->otherProjectXMLElementAtPath_author_projectIdentifier(
            readPath, &author, &identifier);
    // A null element means that there are no titles or structure to work with, so the user is
    // asked before the files are taken in as a flat list. An answer other than 1000 ends the
    // import with nothing changed.
    if (root.isNull()) {
        const qint64 answer = JXRunAlertPanel(
            platform::localized("The binder structure file for the imported project could not be opened."),
            platform::localized(
                "The binder file for \"%1\" could not be opened, possibly because the project data has been "
                "corrupted. The binder file holds information about the project structure and document titles, so "
                "if you choose to continue the files from this project will be imported as a flat list without "
                "metadata.")
                .arg(fileName),
            platform::localized("OK"), platform::localized("Cancel"), QString(), QString());
        if (answer == 1000)
            importFilesFromCorruptedProjectAtPath(readPath);
        return;
    }

    // The check for an empty identifier keeps a package without one from matching a current
    // project that has none either.
    if (!identifier.isEmpty() && identifier == PLMProjectModelsPort::of(services)->projectIdentifier()) {
        const QString editedBy = author.isEmpty() ? QString() : platform::localized(" edited by %1").arg(author);
        const QString question = platform::localized(
            "\"%1\" seems to be a different version of the current project%2. Would you like to merge its contents "
            "with the current project, or simply import the contents as new documents?")
                                     .arg(QFileInfo(readPath).fileName(), editedBy);
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        // The stored setting is turned round for the box: false in the defaults gives a ticked
        // box.
        bool backup = !defaults.boolForKey(DisableProjectImportMergeBackupKey);
        const qint64 answer = runMergePanel(question, &backup);
        // Returning before the setting is stored means that a cancelled panel does not change the
        // preference.
        if (answer == 0)
            return;
        defaults.setBool(DisableProjectImportMergeBackupKey, !backup);
        // A backup that was asked for but did not succeed ends the import here, while the project
        // is still untouched. The choice in the box has already been stored by then.
        if (backup && !PLMProjectBackupsPort::of(services)->performAutomaticBackupIfNecessary(false))
            return;
        if (answer == 1)
            importAndMergeProjectAtPath_plumProjectXMLElement_author(readPath, root, author);
        else
            importProjectAtPath_plumProjectXMLElement(readPath, root);
        return;
    }
    importProjectAtPath_plumProjectXMLElement(readPath, root);
}

// Imports the whole binder of the package at path under one new folder. The element must not be
// null: debug builds assert on it, and release builds return without doing anything.
void PLMImportPanelsController::importProjectAtPath_plumProjectXMLElement(
    const QString& path, const platform::XMLElement& root)
{
    Q_ASSERT_X(!root.isNull(), "PLMImportPanelsController",
        "-importProjectAtPath:plumProjectXMLElement: called with a nil XML element.");
    PLMProjectPort* services = &m_project;
    if (!services || root.isNull())
        return;
    // If no contents can be read, the list is empty and the import still adds its folder, with
    // nothing in it.
    const PLMBinderDocumentList items
        = PLMImportProjectPort::of(services)->binderContentsFromProjectXMLElement(root).value_or(
            PLMBinderDocumentList());
    // The other project's Draft, Research and Trash become ordinary folders.
    for (const PLMBinderDocumentPointer& item : items) {
        // Only the top-level items are looked at. Their children stay in place, as nothing but the
        // type changes.
        if (PLMBinderDocument::isRootTypeCode(item->type()))
            item->setType(PLMBinderDocument::FolderType);
    }
    // The mapping has to live until the end of the method, because its list of left-out links is
    // read after the run.
    const std::unique_ptr<PLMProjectItemsMapping> mapping
        = PLMImportProjectPort::of(services)->mappingFromOtherProjectAtPath(path, root);
    // The total counts descendants as well as the top-level items, so that progress is measured
    // against the whole tree.
    beginProjectRun(PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items).size());
    // Shows a step that has no item count: the counter is cleared and the bar only shows activity.
    // Without a panel there are no fields to fill, hence the check.
    const auto showPhase = [this](const QString& text) {
        if (m_importedFilesTextField) {
            m_importCountTextField->clear();
            m_importedFilesTextField->setText(text);
            m_importProgress->setRange(0, 0);
        }
        redrawProgressPanel();
    };
    // The first callback reports each title it is given and answers false once the run has been
    // stopped.
    mapping->importBinderDocuments(
        items, [this](const PLMBinderDocumentPointer& item) { return projectRunContinues(item->title()); }, showPhase);
    showPhase(platform::localized("Updating internal binder..."));
    // completeBaseName cuts off only the last extension, so a package named My.Novel.plum gives a
    // folder called My.Novel.
    const PLMBinderDocumentPointer folder = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(
        QFileInfo(path).completeBaseName(), PLMBinderDocument::FolderType);
    // The items go into the folder before it joins the binder, so a single insertion brings in the
    // complete tree.
    for (const PLMBinderDocumentPointer& item : items)
        folder->addChild(item);
    PLMImportProjectPort::of(services)->insertBinderDocument_inParent_atIndex(folder, nullptr, -1);
    PLMImportProjectPort::of(m_project).removeAllUndoActions();
    // The progress panel is closed before the alert about left-out links, so the two are not up
    // together.
    endProjectRun();
    showLinksLeftOutOfImportOfPackageAtPath(path, mapping->leftOutLinks());
}

// Stays silent when nothing was left out, so callers can call it after an import without checking
// the list first.
void PLMImportPanelsController::showLinksLeftOutOfImportOfPackageAtPath(const QString& path, const QStringList& leftOut)
{
    if (leftOut.isEmpty())
        return;
    // Both values go in through a single arg call, which fills them in one pass, so a percent sign
    // and digit in a file name is not taken for a placeholder.
    JXRunAlertPanel(platform::localized("Some files were not imported."),
        platform::localized("These files of \"%1\" are links to places outside its package and were left out, so "
                            "that the import takes in nothing from elsewhere on this computer:\n%2")
            .arg(QFileInfo(path).fileName(), leftOut.join(u'\n')),
        platform::localized("OK"), QString(), QString(), QString());
}
