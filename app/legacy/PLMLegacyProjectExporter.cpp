/*
 * Writes a copy of the open project as a package in the previous format, step by step under a
 * progress sheet that can cancel it. The package grows in a hidden folder beside the target, and
 * cleanUpWithSuccess puts it in place or removes it once the sheet runs. The steps share the path
 * of that folder and the map from unique IDs to older numbers and titles, which names files and
 * rekeys settings. Order counts: the project is saved before its files are copied, the map exists
 * before the items are written, and the checksums come last. A step returns false to end the
 * export, while a part the project lacks counts as success.
 */
#include "PLMLegacyProjectExporter.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/legacy/PLMLegacyCompileFormatConverter.h"
#include "app/legacy/PLMLegacyProjectPackage.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectLegacyCopyPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMProjectPreferences.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerTrash.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Document.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QtDebug>
#include <algorithm>

namespace legacyprojectexporter {

using Kind = PLMLegacyProjectPackage::ItemFileKind;

// The program's user-defaults domain of the previous edition.
const QString previousEditionDefaultsDomain = QStringLiteral("com.quorvane.plumener2");

// The description stays the same for each failure; what differs between them goes into the
// recovery suggestion, so callers pass a full sentence there.
platform::Error exportError(const QString& suggestion)
{
    return PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
        platform::localized(QStringLiteral("There was a problem exporting the project.")), suggestion);
}

// Looks for the raw bytes without parsing the file. A file that cannot be read counts as not
// containing the text, so the caller goes on to copy it as it is and meets the failure there.
bool fileContains(const QString& path, const QByteArray& text)
{
    const std::optional<QByteArray> bytes = platform::readFileContents(path);
    return bytes && bytes->contains(text);
}

// Items whose text is rich text: folders, texts and the older saved searches.
bool isTextLike(const PLMBinderDocument& item)
{
    return item.type() == PLMBinderDocument::FolderType || item.type() == PLMBinderDocument::TextType
        || item.type() == PLMBinderDocument::LegacySavedSearchType;
}

// The temporary text access of the document for one item, closed on every way out.
class TemporaryTextAccess {
public:
    // With open false the pointer stays null and neither begin nor end is called. Both ends test
    // the same pointer, so a begin is matched by exactly one end, also when the item's export
    // returns early.
    TemporaryTextAccess(PLMProjectPort& document, bool open)
        : m_document(open ? &document : nullptr)
    {
        if (m_document)
            PLMItemTextStoragesPort::of(m_document)->beginTemporaryTextStoragesAccess();
    }
    ~TemporaryTextAccess()
    {
        if (m_document)
            PLMItemTextStoragesPort::of(m_document)->endTemporaryTextStoragesAccess();
    }
    // A copy would end the same access a second time, so copying is ruled out.
    TemporaryTextAccess(const TemporaryTextAccess&) = delete;
    TemporaryTextAccess& operator=(const TemporaryTextAccess&) = delete;

private:
    // Not owned; null means that no access was opened.
    PLMProjectPort* m_document;
};

// The package's files are written without waiting for the disk each; the whole package is synchronised once
// before it is put in place.
bool copyFile(const QString& source, const QString& destination, QStringList& written)
{
    // A destination joins the list after its copy succeeded, so a caller that later sets dates on
    // the list touches files that are there.
    if (!platform::copyRegularFileToNewFile(source, destination))
        return false;
    written.append(destination);
    return true;
}

// Entries a property list can hold, in the kinds its readers give; anything else (a value no older program
// knew) is left out of what the export writes.
QVariantMap propertyListEntries(const QVariantMap& map)
{
    QVariantMap entries;
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
        // Values are judged one top-level key at a time: a value that is refused costs its own key
        // and a warning, and the rest of the map is still written.
        if (const std::optional<QVariant> value = platform::canonicalPropertyList(entry.value(), true))
            entries.insert(entry.key(), *value);
        else
            qWarning().noquote() << QStringLiteral(
                "Export in the previous format: %1 is no property list value; left out.")
                                        .arg(entry.key());
    }
    return entries;
}

} // namespace legacyprojectexporter

using namespace legacyprojectexporter;

// Keeps a reference, so the document must outlive the exporter.
PLMLegacyProjectExporter::PLMLegacyProjectExporter(PLMProjectPort& mainDocument)
    : m_mainDocument(mainDocument)
{
}

// An exporter destroyed while its sheet runs still removes the unfinished package, ends the
// session and lets the document's automatic work go on.
PLMLegacyProjectExporter::~PLMLegacyProjectExporter()
{
    if (m_modalSession.isRunning())
        cleanUpWithSuccess(false);
}

QString PLMLegacyProjectExporter::projectPath() const
{
    return PLMProjectPathPort::of(m_mainDocument).projectPath();
}

// Reads the bar itself, so the result is 0 as long as no panel was built, even when an export is
// under way.
double PLMLegacyProjectExporter::progressValue() const
{
    return m_progressIndicator ? m_progressIndicator->value() : 0;
}

// The exporter keeps ownership. Null until the first export, and also afterwards in a program
// without a QApplication, where no widget may be created.
QDialog* PLMLegacyProjectExporter::progressPanel() const
{
    return m_progressPanel.get();
}

void PLMLegacyProjectExporter::loadNibIfNecessary()
{
    // The panel is built once and used again by later exports; cleaning up just hides it. Without
    // a QApplication the label and the bar stay null, which is why their users test them first.
    if (m_progressPanel || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_progressPanel
        = std::make_unique<QDialog>(PLMProjectDocumentPort::of(m_mainDocument).platformDocument().windowForSheet());
    m_progressPanel->setObjectName(QStringLiteral("LegacyProjectExporter"));
    m_progressPanel->setWindowTitle(platform::localized(QStringLiteral("Export")));
    auto* layout = new QVBoxLayout(m_progressPanel.get());
    m_progressLabel = new QLabel(m_progressPanel.get());
    m_progressLabel->setMinimumWidth(360);
    m_progressIndicator = new QProgressBar(m_progressPanel.get());
    m_progressIndicator->setTextVisible(false);
    auto* cancel = new QPushButton(platform::localized(QStringLiteral("Cancel")), m_progressPanel.get());
    QObject::connect(cancel, &QPushButton::clicked, m_progressPanel.get(), [this] { cancelExport(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addWidget(m_progressLabel);
    layout->addWidget(m_progressIndicator);
    layout->addLayout(buttons);
    // Closing the sheet is the same as Cancel.
    m_modalSession.setPanel(m_progressPanel.get());
}

// Sets the flag and stops the session, but removes nothing: a step may be in the middle of
// writing. The next poll sees the flag and cleans up between two steps.
void PLMLegacyProjectExporter::cancelExport()
{
    m_cancelled = true;
    m_modalSession.stop();
}

// The one place where a cancel takes effect. After a false return the hidden folder is gone and
// the number map is reset, so the caller has to leave without using either of them.
bool PLMLegacyProjectExporter::pollWithMessage(const QString& message)
{
    if (m_progressLabel)
        m_progressLabel->setText(message);
    if (m_progressObserver)
        m_progressObserver(message);
    // The session runs first, so a click on Cancel handled in this very call is seen by the flag
    // test that follows it.
    if (!m_modalSession.runOnce() || m_cancelled) {
        cleanUpWithSuccess(false);
        return false;
    }
    return true;
}

// Used for the first step, which starts the bar at zero without adding an increment.
bool PLMLegacyProjectExporter::beginProgressAndCheckForCancelWithMessage(const QString& message)
{
    if (m_progressIndicator)
        m_progressIndicator->setValue(0);
    return pollWithMessage(message);
}

bool PLMLegacyProjectExporter::incrementProgressAndCheckForCancelWithMessage(const QString& message)
{
    if (m_progressIndicator) {
        // The sum is kept as a fraction because the bar takes whole numbers. With an increment of
        // 0.8, adding to the bar's own value would lose the fraction each time and leave it at 0;
        // the sum reaches 1.6 after two steps and shows 1. The limit of 100 guards against
        // rounding and extra steps.
        m_incrementedValue += m_progressIncrement;
        m_progressIndicator->setValue(int(std::min(100.0, m_incrementedValue)));
    }
    return pollWithMessage(message);
}

// Ends an export once the sheet has begun, for success, failure and cancel alike. The result tells
// whether the package now stands at the target, so success passed in can still come back as false
// when one of the last file operations fails. The members of the run are cleared either way, and a
// second call finds nothing left to remove.
bool PLMLegacyProjectExporter::cleanUpWithSuccess(bool success, platform::Error* error)
{
    bool placed = success;
    if (success) {
        // The finished package, on the disk as a whole, takes the target's place; what was there goes to the
        // Trash.
        if (!platform::synchronizeFileSystemOfPath(m_exportProjectPath)) {
            platform::setError(error,
                exportError(
                    platform::localized(QStringLiteral("The exported files could not be written to the disk."))));
            // Nothing at the target has been touched yet at this point, so what was there stays.
            // The tests are chained so that the older item goes to the Trash after the new package
            // is known to be on the disk. The symbolic link test is needed beside exists(), which
            // follows links and says false for one whose destination is gone.
            placed = false;
        } else if (QFileInfo::exists(m_targetPath) || QFileInfo(m_targetPath).isSymLink()) {
            if (!JXFileManagerExtensions::moveItemToTrash(m_targetPath)) {
                platform::setError(error,
                    exportError(platform::localized(QStringLiteral("The item already at \"%1\" could not be moved to "
                                                                   "the Trash. Move it away or choose another name."))
                                    .arg(m_targetPath)));
                placed = false;
            }
        }
        // A rename inside one folder, since the hidden folder was made beside the target. It does
        // not replace an existing item, so the target must have been moved away before.
        if (placed && !QDir().rename(m_exportProjectPath, m_targetPath)) {
            platform::setError(error,
                exportError(platform::localized(QStringLiteral("The exported project could not be moved to \"%1\"."))
                                .arg(m_targetPath)));
            placed = false;
        }
    }
    // The test for an empty path matters: QDir takes an empty path as the current directory, and
    // removeRecursively would then delete that.
    if (!placed && !m_exportProjectPath.isEmpty())
        QDir(m_exportProjectPath).removeRecursively();
    m_exportProjectPath.clear();
    m_binderIDAndTitleMap.reset();
    if (m_modalSession.isRunning())
        m_modalSession.end();
    if (m_progressPanel)
        m_progressPanel->hide();
    // Matches the hold taken before the sheet began. The ways out that skip this method come
    // before the hold, so automatic work does not stay switched off.
    PLMProjectChangesPort::of(m_mainDocument).setAutomaticWorkHeld(false);
    return placed;
}

// Runs the whole export and returns when it has ended. The steps follow one another in this call,
// and the sheet's events are handled when a step polls, so a long step delays the reaction to
// Cancel until the next one starts.
bool PLMLegacyProjectExporter::export2_7ProjectToPath_error(const QString& packagePath, platform::Error* error)
{
    // The exporter can be used again, so what an earlier run left in the flag and in the bar's sum
    // is reset first.
    m_cancelled = false;
    m_incrementedValue = 0;
    m_targetPath = QDir::cleanPath(QFileInfo(packagePath).absoluteFilePath());
    // The open project itself is never replaced by, or holds, its copy (the copy's item would go to the Trash).
    const QString project = QDir::cleanPath(QFileInfo(projectPath()).absoluteFilePath());
    // The slash keeps a similar name from counting as a folder: for the project "/a/Book", the
    // path "/a/Book/copy" lies within it and "/a/Book2" does not. The test runs in both
    // directions, because a target that holds the project would take the project along to the
    // Trash.
    const auto within = [](const QString& path, const QString& folder) {
        return path == folder || path.startsWith(folder + QLatin1Char('/'));
    };
    if (packagePath.isEmpty() || within(m_targetPath, project) || within(project, m_targetPath)) {
        platform::setError(error,
            exportError(platform::localized(QStringLiteral("Choose a place outside the project to export it to."))));
        return false;
    }
    loadNibIfNecessary();
    // A range from 0 to 0 makes the bar show a busy state, as the number of steps is not known
    // before the project is saved and its items are counted.
    if (m_progressIndicator)
        m_progressIndicator->setRange(0, 0);
    if (m_progressLabel)
        m_progressLabel->setText(platform::localized(QStringLiteral("Preparing to export...")));
    // Only Cancel acts while the sheet runs: its modality keeps the window's commands away, and no automatic
    // save may start between two steps.
    PLMProjectChangesPort::of(m_mainDocument).setAutomaticWorkHeld(true);
    m_modalSession.begin();

    // The package is written beside the target under a hidden name and put in place when complete.
    const QFileInfo target(m_targetPath);
    QDir().mkpath(target.absolutePath());
    // A target named "Book" gives ".Book.export-" and a unique string. The unique part keeps a
    // folder left by another run from being taken for this one, and the shared parent folder lets
    // the final rename do its work without copying.
    m_exportProjectPath
        = QDir(target.absolutePath())
              .filePath(QStringLiteral(".%1.export-%2").arg(target.fileName(), JXStringUtilities::uniqueString()));

    // As the Save command sends it, so that the files copied are current.
    if (!PLMProjectSavingPort::of(m_mainDocument).saveDocument(QCoreApplication::instance())) {
        platform::setError(error,
            exportError(platform::localized(QStringLiteral("The project could not be saved before it was exported."))));
        // Nothing has been written under the hidden path yet, so it is forgotten before the
        // clean-up, which then has no folder to remove and just ends the session and the hold.
        m_exportProjectPath.clear();
        cleanUpWithSuccess(false);
        return false;
    }
    // The steps below dereference this map without a test. It has to be set before the first of
    // them runs and stays set until the clean-up.
    m_binderIDAndTitleMap
        = PLMProjectLegacyCopyPort::of(m_mainDocument).mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles();

    const PLMBinderDocumentList items = PLMProjectItemsPort::of(m_mainDocument).allBinderDocuments();
    // Each item, roots included, and each snapshot folder moves the bar once. Nine further steps
    // do so too, as the first step starts at zero, and the 12 leaves some room above that. With 80
    // items and 8 snapshot folders the increment is 1 and the bar stands at 97 after the
    // checksums; the end of the export sets it to 100. The constant also keeps the divisor above
    // zero.
    m_progressIncrement = 100.0 / double(numberOfSnapshotFolders() + items.size() + 12);
    if (m_progressIndicator)
        m_progressIndicator->setRange(0, 100);

    // The steps in order: each shows its message and takes the sheet's events first. A step that reports no
    // error of its own fails with one that names it.
    struct Step {
        QString message;
        std::function<bool(platform::Error*)> run;
        QString failure;
    };
    // Cleans up by itself in each failing case: the poll does it for a cancel, the lines below for
    // a step that fails. Its callers therefore just return false. The parameter first is true for
    // the opening group alone, where the bar has to be set to zero.
    const auto runSteps = [&](const QList<Step>& steps, bool first) {
        for (const Step& step : steps) {
            const bool goesOn = first ? beginProgressAndCheckForCancelWithMessage(step.message)
                                      : incrementProgressAndCheckForCancelWithMessage(step.message);
            first = false;
            if (!goesOn)
                return false;
            if (!step.run(error)) {
                // The steps with an empty failure text set the error themselves; writing one here
                // would cover their more exact message.
                if (!step.failure.isEmpty())
                    platform::setError(error, exportError(step.failure));
                cleanUpWithSuccess(false);
                return false;
            }
        }
        return true;
    };
    const auto localized = [](const char* text) { return platform::localized(QString::fromUtf8(text)); };
    const bool wrotePackage = runSteps(
        {{localized("Creating project folders..."), [this](platform::Error* e) { return createFoldersWithError(e); },
             {}},
            {localized("Creating XML..."), [this](platform::Error* e) { return createPlumxFileWithError(e); }, {}},
            {localized("Creating version information..."),
                [this](platform::Error* e) { return createVersionTXTFileWithError(e); }, {}}},
        true);
    if (!wrotePackage)
        return false;
    // The items and the snapshot folders show their own messages.
    for (const PLMBinderDocumentPointer& item : items) {
        // Unlike the grouped steps, this method leaves the clean-up after a failure to its caller.
        // After a cancel the poll has done it already, so it is not repeated here.
        if (!saveFilesForBinderDocument_error(item, error)) {
            if (!m_cancelled)
                cleanUpWithSuccess(false);
            return false;
        }
    }
    if (!runSteps(
            {{localized("Exporting search indexes..."), [this](platform::Error*) { return createSearchIndexes(); },
                localized("The search indexes could not be exported.")}},
            false))
        return false;
    // Same division of work as for the items: the method reports, and the clean-up happens here
    // unless a cancel has done it.
    if (!saveSnapshotsWithError(error)) {
        if (!m_cancelled)
            cleanUpWithSuccess(false);
        return false;
    }
    const bool wroteSettings = runSteps(
        {{localized("Saving Compile options..."), [this](platform::Error*) { return saveCompileProjectSettings(); },
             localized("The compile settings could not be exported.")},
            {localized("Looking for script settings..."), [this](platform::Error*) { return saveScriptSettings(); },
                localized("The script settings could not be exported.")},
            {localized("Copying files..."), [this](platform::Error*) { return copyUnconvertedFiles(); },
                localized("Not all project files could be copied.")},
            {localized("Exporting UI settings..."), [this](platform::Error*) { return createLegacyUISettingsFile(); },
                localized("The interface settings could not be exported.")},
            {localized("Exporting text settings..."), [this](platform::Error*) { return saveProjectTextPreferences(); },
                localized("The text settings could not be exported.")},
            {localized("Generating checksums..."), [this](platform::Error*) { return generateChecksums(); },
                localized("The checksums could not be written.")}},
        false);
    if (!wroteSettings)
        return false;

    if (m_progressIndicator)
        m_progressIndicator->setValue(100);
    // The wait is left out when nobody can see the panel, so an export without a visible sheet is
    // not slowed down by half a second.
    if (m_progressPanel && m_progressPanel->isVisible()
        && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        // The full bar stays a moment, so that the end is seen.
        QElapsedTimer shown;
        shown.start();
        while (!shown.hasExpired(500)) {
            // The session is drawn but its events are not run here, so this wait has no cancel
            // test: the package is complete and goes into place next.
            m_modalSession.draw();
            QThread::msleep(20);
        }
    }
    return cleanUpWithSuccess(true, error);
}

// --- The steps ------------------------------------------------------------------------------------------------

bool PLMLegacyProjectExporter::createFoldersWithError(platform::Error* error)
{
    // The list begins with the package folder, which the others lie in. Later steps write into
    // these folders without making them; the snapshots and the files copied unchanged make their
    // own.
    for (const QString& folder : {m_exportProjectPath, PLMLegacyProjectPackage::filesFolderPath(m_exportProjectPath),
             PLMLegacyProjectPackage::docsFolderPath(m_exportProjectPath),
             PLMLegacyProjectPackage::settingsFolderPath(m_exportProjectPath)}) {
        if (!JXFileCoordinatorAdditions::createDirectoryAtPath_withIntermediateDirectories_error(folder, true, error))
            return false;
    }
    return true;
}

// Missing data and a failed write give the same error, so the message does not tell which of the
// two happened.
bool PLMLegacyProjectExporter::createPlumxFileWithError(platform::Error* error)
{
    const std::optional<QByteArray> data
        = PLMProjectLegacyCopyPort::of(m_mainDocument)
              .legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(std::nullopt, nullptr);
    // The index is named after the target package, not after the hidden folder it is written in.
    const QString path
        = QDir(m_exportProjectPath).filePath(QFileInfo(m_targetPath).completeBaseName() + QStringLiteral(".plumx"));
    // The base name drops just the last suffix: for a target "My.Book.plum" the index is
    // "My.Book.plumx".
    if (!data || !platform::writeDataToFileAtomically(*data, path)) {
        platform::setError(
            error, exportError(platform::localized(QStringLiteral("The binder XML data could not be created."))));
        return false;
    }
    return true;
}

bool PLMLegacyProjectExporter::createVersionTXTFileWithError(platform::Error* error)
{
    if (!platform::writeDataToFileAtomically(PLMLegacyProjectPackage::ExportedVersion.toUtf8(),
            PLMLegacyProjectPackage::versionFilePath(m_exportProjectPath))) {
        platform::setError(
            error, exportError(platform::localized(QStringLiteral("Could not create version information."))));
        return false;
    }
    return true;
}

// Changes header levels above 0 to 0 and keeps the rest of the paragraph style, so indents and
// spacing stay as they were.
void PLMLegacyProjectExporter::removeAllHeaderLevelsFromText(platform::MutableAttributedString& text)
{
    // The changes are collected first and made after the enumeration, because setting the
    // attribute during it would alter the very runs being walked. The ranges stay right meanwhile,
    // as attributes do not change the length of the text.
    QList<std::pair<platform::Range, platform::ParagraphStyle>> changes;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            if (!value.canConvert<platform::ParagraphStyle>())
                return;
            platform::ParagraphStyle style = value.value<platform::ParagraphStyle>();
            if (style.headerLevel() > 0) {
                style.setHeaderLevel(0);
                changes.append({range, style});
            }
        });
    for (const auto& [range, style] : changes)
        text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
}

// Writes an item's text anew without styles and header levels, for files that cannot be copied as
// they are. Paths of files written are appended to the list even when a later part fails; the
// result is false as soon as one write fails.
bool PLMLegacyProjectExporter::writeReencodedText(const platform::MutableAttributedString& source, const QString& path,
    bool isNotes, bool writeComments, QStringList& written)
{
    // Works on a copy: the source can be the text storage an editor is showing, and its styles
    // must stay in the open project.
    platform::MutableAttributedString text(source);
    const platform::Range whole(0, text.length());
    // Taking off the two style identifiers removes the reference to a style, not the formatting:
    // the other attributes of the text remain and go into the RTF.
    text.removeAttribute(JXParagraphStyleIDAttributeName, whole);
    text.removeAttribute(JXCharacterStyleIDAttributeName, whole);
    removeAllHeaderLevelsFromText(text);
    QVariantMap options {{JXPlumenerRTFProjectPathOption, m_exportProjectPath}};
    if (isNotes)
        options.insert(JXPlumenerRTFIsNotesTextOption, true);
    const QByteArray rtf = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options(text, whole, options);
    if (!platform::writeDataToNewFile(rtf, path))
        return false;
    written.append(path);
    // The comments file takes the name of the text file with another suffix: "42.rtf" gives
    // "42.comments" in the same folder. It joins the list after a look at the disk, since a text
    // without comments need not leave a file. Notes are written without this part.
    if (writeComments) {
        const QString commentsPath
            = QFileInfo(path).dir().filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".comments"));
        if (!JXAttributedStringCommentedTextAdditions::writeCommentsToURL(text, commentsPath))
            return false;
        if (QFileInfo::exists(commentsPath))
            written.append(commentsPath);
    }
    return true;
}

// Exports the files of one item under its older number. Text and notes are either copied byte for
// byte or written anew, and synopsis and card picture are copied. A failing file does not stop the
// others of the item, but makes the result false and with it ends the export.
bool PLMLegacyProjectExporter::saveFilesForBinderDocument_error(
    const PLMBinderDocumentPointer& item, platform::Error* error)
{
    // The entry points into the shared map, which the poll below resets on a cancel. That is why
    // the method returns at once then and why the title is copied out beforehand. An item missing
    // from the map still shows its own title.
    const auto entry = m_binderIDAndTitleMap->constFind(item->uniqueID());
    const QString title = entry != m_binderIDAndTitleMap->constEnd() ? entry->title : item->title();
    if (!incrementProgressAndCheckForCancelWithMessage(
            platform::localized(QStringLiteral("Exporting \"%1\"...")).arg(title)))
        return false;
    // Roots move the bar, as they are counted in the total, but have no files written for them.
    if (PLMBinderDocument::isRootTypeCode(item->type()))
        return true;
    // An item without a usable number has no file name in the older format, so the export fails
    // here instead of leaving the item out unnoticed.
    if (entry == m_binderIDAndTitleMap->constEnd() || entry->legacyID < 0) {
        platform::setError(error,
            exportError(platform::localized(QStringLiteral("No internal ID could be generated for '%1'")).arg(title)));
        return false;
    }
    const qint64 n = entry->legacyID;
    const QDir docs(PLMLegacyProjectPackage::docsFolderPath(m_exportProjectPath));
    // Builds the path in the docs folder for one kind of file of this item; the extension is
    // needed for kinds that keep the suffix of their source.
    const auto exported = [&](Kind kind, const QString& extension = QString()) {
        return docs.filePath(PLMLegacyProjectPackage::itemFileName(n, kind, extension));
    };

    const bool textLike = isTextLike(*item);
    // A path may be given for a file that does not exist, so the disk decides whether there is a
    // text or notes to export. An item with neither is no failure.
    const QString textPath = PLMItemFilesPort::of(m_mainDocument).filePathForBinderDocument(item);
    const QString notesPath = PLMProjectLegacyCopyPort::of(m_mainDocument).notesFilePathForBinderDocument(item);
    const bool hasText = !textPath.isEmpty() && QFileInfo(textPath).isFile();
    const bool hasNotes = !notesPath.isEmpty() && QFileInfo(notesPath).isFile();
    const QByteArray headerTag("<$Plm_H::");
    // Two signs make a text go through loading and writing: a styles file beside it, or a header
    // tag in its raw bytes. A text with neither is copied unchanged, which is quicker and keeps
    // its bytes. Items of other types are not searched, so a picture or a PDF is copied whatever
    // bytes it holds.
    const bool textNeedsReencoding = textLike && hasText
        && (QFileInfo::exists(PLMProjectLegacyCopyPort::of(m_mainDocument).stylesFilePathForBinderDocument(item))
            || fileContains(textPath, headerTag));
    const bool notesNeedReencoding = hasNotes
        && (QFileInfo::exists(PLMProjectLegacyCopyPort::of(m_mainDocument).notesStylesFilePathForBinderDocument(item))
            || fileContains(notesPath, headerTag));
    // Opened just when a text has to be loaded, and kept to the end of the method, so that the
    // storages fetched below stay valid while they are written.
    const TemporaryTextAccess access(m_mainDocument, textNeedsReencoding || notesNeedReencoding);

    bool ok = true;
    QStringList dated;
    // The comments file is handled with its text: written by writeReencodedText when the text is
    // written anew, copied separately when the text is copied.
    if (textLike && hasText) {
        if (textNeedsReencoding) {
            const std::shared_ptr<JXTextStorage> text
                = PLMItemTextStoragesPort::of(m_mainDocument).mainTextStorageForBinderDocument(item);
            // A storage that cannot be had is a failure, as the file is known to exist. An empty
            // one is not: no file is written for it and the item still succeeds.
            if (!text)
                ok = false;
            else if (text->length() > 0)
                ok = writeReencodedText(*text, exported(Kind::Text), false, true, dated) && ok;
        } else {
            // The call stands before "&& ok" on purpose. In the other order, one earlier failure
            // would keep the remaining files of the item from being tried at all.
            ok = copyFile(textPath, exported(Kind::Text), dated) && ok;
            const QString commentsPath = PLMItemFilesPort::of(m_mainDocument).commentsFilePathForBinderDocument(item);
            if (QFileInfo(commentsPath).isFile())
                ok = copyFile(commentsPath, exported(Kind::Comments), dated) && ok;
        }
    } else if (!textLike && hasText) {
        // This list is dropped, so the item's own file does not get the item's modification date;
        // the card picture below is treated the same way.
        QStringList copies;
        ok = copyFile(textPath, exported(Kind::OwnFile, QFileInfo(textPath).suffix()), copies) && ok;
    }
    if (hasNotes) {
        if (notesNeedReencoding) {
            const std::shared_ptr<JXTextStorage> notes
                = PLMItemTextStoragesPort::of(m_mainDocument).notesTextStorageForBinderDocument(item);
            if (!notes)
                ok = false;
            else if (notes->length() > 0)
                ok = writeReencodedText(*notes, exported(Kind::Notes), true, false, dated) && ok;
        } else {
            ok = copyFile(notesPath, exported(Kind::Notes), dated) && ok;
        }
    }
    const QString synopsisPath = PLMItemFilesPort::of(m_mainDocument).synopsisFilePathForBinderDocument(item);
    if (!synopsisPath.isEmpty() && QFileInfo(synopsisPath).isFile())
        ok = copyFile(synopsisPath, exported(Kind::Synopsis), dated) && ok;
    // Text, comments, notes and synopsis take the date of the item, as a file just written would
    // otherwise carry the time of the export. Without a valid date they keep the date they have.
    if (item->modifiedDate().isValid()) {
        for (const QString& path : dated)
            JXFileManagerAdditions::setModificationDate_forPath(item->modifiedDate(), path);
    }
    const QString picture = PLMItemFilesPort::of(m_mainDocument).pathOfIndexCardPictureForBinderDocument(item);
    if (!picture.isEmpty() && QFileInfo(picture).isFile()) {
        QStringList copies;
        ok = copyFile(picture, exported(Kind::IndexCardImage, QFileInfo(picture).suffix()), copies) && ok;
    }
    if (!ok)
        platform::setError(error,
            exportError(platform::localized(QStringLiteral("Not all files could be exported for '%1'")).arg(title)));
    return ok;
}

bool PLMLegacyProjectExporter::createSearchIndexes()
{
    // Changes the keys from unique IDs to the older numbers as text: the strings of an item with
    // number 7 end up under "7".
    PLMSearchIndexStringsTable numbered;
    const PLMSearchIndexStringsTable strings = PLMProjectSearchStringsPort::of(m_mainDocument).searchIndexStrings();
    for (auto entry = strings.constBegin(); entry != strings.constEnd(); ++entry) {
        const auto identity = m_binderIDAndTitleMap->constFind(entry.key());
        // Strings of an item without a number cannot be keyed: no index then (the older program rebuilds it).
        if (identity == m_binderIDAndTitleMap->constEnd())
            return true;
        numbered.insert(QString::number(identity->legacyID), entry.value());
    }
    return PLMXMLGenerator::sharedInstance().saveSearchIndexes_toPath(
        numbered, PLMLegacyProjectPackage::searchIndexesFilePath(m_exportProjectPath));
}

// Serves both the count for the bar and the export itself, so the two agree on which folders take
// a step. The suffix is compared in lower case, so "X.Snapshots" is found too, and a project
// without a snapshots folder gives an empty list.
QStringList PLMLegacyProjectExporter::snapshotFolderNames() const
{
    QStringList names;
    const QDir snapshots(PLMLegacyProjectPackage::snapshotsFolderPath(projectPath()));
    for (const QString& name :
        snapshots.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (QFileInfo(name).suffix().toLower() == QLatin1String("snapshots"))
            names.append(name);
    }
    return names;
}

qint64 PLMLegacyProjectExporter::numberOfSnapshotFolders() const
{
    return snapshotFolderNames().size();
}

// Copies the snapshot folders under the older numbers and then takes the styles out of the copies;
// the project's own snapshots are read but not changed. A project without a snapshots folder
// succeeds and gets none in the export.
bool PLMLegacyProjectExporter::saveSnapshotsWithError(platform::Error* error)
{
    const QString source = PLMLegacyProjectPackage::snapshotsFolderPath(projectPath());
    if (!QFileInfo(source).isDir())
        return true;
    const QString destination = PLMLegacyProjectPackage::snapshotsFolderPath(m_exportProjectPath);
    if (!QDir().mkpath(destination)) {
        platform::setError(error,
            exportError(platform::localized(QStringLiteral("Could not create Snapshots folder in project package."))));
        return false;
    }
    for (const QString& name : snapshotFolderNames()) {
        // The folder name without its suffix is the item's unique ID and so the key into the map.
        const QString uuid = QFileInfo(name).completeBaseName();
        const auto identity = m_binderIDAndTitleMap->constFind(uuid);
        const QString message = identity != m_binderIDAndTitleMap->constEnd()
            ? platform::localized(QStringLiteral("Exporting snapshots for \"%1\"...")).arg(identity->title)
            : platform::localized(QStringLiteral("Exporting snapshots..."));
        if (!incrementProgressAndCheckForCancelWithMessage(message))
            return false;
        // Snapshots of an item that is no longer in the project have no number to be stored under
        // and are passed over. This differs from an item of the project itself, where a missing
        // number ends the export. The message comes before this test, so the folder still moves
        // the bar.
        if (identity == m_binderIDAndTitleMap->constEnd() || identity->legacyID < 0)
            continue;
        const QString copy
            = QDir(destination).filePath(PLMLegacyProjectPackage::snapshotFolderName(identity->legacyID));
        if (!JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(QDir(source).filePath(name), copy)) {
            platform::setError(
                error, exportError(platform::localized(QStringLiteral("There was a problem exporting snapshots."))));
            return false;
        }
        // Taken from the copy, not from the project. The result is not looked at, because a folder
        // without this file is no failure.
        QFile::remove(QDir(copy).filePath(QStringLiteral("snapshot.indexes")));

        PLMSnapshotList snapshots = PLMXMLGenerator::sharedInstance().snapshotsAtPath_projectPath_loadTextLazily(
            copy, m_exportProjectPath, true);
        bool changed = false;
        for (PLMSnapshot& snapshot : snapshots) {
            // A snapshot without style identifiers keeps its RTF file as it was copied, and a
            // folder where no snapshot has them keeps its copied list as well, since nothing is
            // saved then.
            if (snapshot.styleIDs.isEmpty())
                continue;
            snapshot.styleIDs.clear();
            // The identifiers and the tags in the RTF belong together, so both go. The file name
            // is relative to the copied folder, which keeps the rewriting away from the original
            // snapshot.
            if (!snapshot.filename.isEmpty())
                removeAll3xStyleTagsInRTFFileAtPath(QDir(copy).filePath(snapshot.filename));
            changed = true;
        }
        if (changed)
            PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath(snapshots, copy, m_exportProjectPath);
    }
    return true;
}

// Removes the tags as text and leaves what they enclose: an opening tag, the word "bold" and a
// closing tag become just "bold". The file is rewritten in place, so the path must be that of a
// copy. A file that cannot be read is left alone without a report.
void PLMLegacyProjectExporter::removeAll3xStyleTagsInRTFFileAtPath(const QString& path)
{
    const std::optional<QByteArray> bytes = platform::readFileContents(path);
    if (!bytes)
        return;
    QString text = QString::fromUtf8(*bytes);
    // The closing form has an exclamation mark after the bracket, so a search for the opening form
    // does not stop at a closing tag.
    const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("<$Plm_Ps::"), QStringLiteral("<!$Plm_Ps::")},
        {QStringLiteral("<$Plm_Cs::"), QStringLiteral("<!$Plm_Cs::")},
        {QStringLiteral("<$Plm_H::"), QStringLiteral("<!$Plm_H::")},
    };
    for (const auto& [opening, closing] : pairs) {
        qsizetype at = text.indexOf(opening);
        while (at >= 0) {
            const qsizetype openingEnd = text.indexOf(QLatin1Char('>'), at);
            // A tag without its end bracket ends the work on this kind, and the loop goes on with
            // the next kind. Cutting without a known end could take text with it.
            if (openingEnd < 0)
                break;
            text.remove(at, openingEnd - at + 1);
            // The opening tag is gone by now, so this position is the start of the enclosed text.
            // When no closing tag follows, the opening one stays removed and the work on this kind
            // ends.
            const qsizetype closingAt = text.indexOf(closing, at);
            if (closingAt < 0)
                break;
            const qsizetype closingEnd = text.indexOf(QLatin1Char('>'), closingAt);
            if (closingEnd < 0)
                break;
            text.remove(closingAt, closingEnd - closingAt + 1);
            // The closing tag was removed at this position, so the search goes on with the
            // character that followed it.
            at = text.indexOf(opening, closingAt);
        }
    }
    platform::writeDataToFileAtomically(text.toUtf8(), path);
}

bool PLMLegacyProjectExporter::saveCompileProjectSettings()
{
    const QVariantMap legacy
        = PLMLegacyCompileFormatConverter::sharedInstance()
              .legacyCompileSettingsForCompileProjectSettings_binderIDAndTitleMap(
                  PLMProjectLegacyCopyPort::of(m_mainDocument).projectCompileOptions(), *m_binderIDAndTitleMap);
    // Without older keys no file is written, and the export goes on.
    if (legacy.isEmpty())
        return true;
    return platform::writePropertyListFile(
        propertyListEntries(legacy), PLMLegacyProjectPackage::compileSettingsFilePath(m_exportProjectPath));
}

// Turns the script format into its older form by changing two things in each script element: how
// the font is stated, and what the tab key does after typing. Gives nothing when the data has no
// XML root, which the caller takes as nothing to export.
std::optional<QByteArray> PLMLegacyProjectExporter::legacyScriptFormatData(const QByteArray& currentScriptFormat)
{
    const platform::XMLDocument source = platform::XMLDocument::fromData(currentScriptFormat);
    if (source.isNull() || source.rootElement().isNull())
        return std::nullopt;
    // The changes are made in a copy of the tree, which later becomes the root of a new document.
    platform::XMLElement root = source.rootElement().copy().toElement();
    for (const platform::XMLElement& elements : root.elementsForName(QStringLiteral("ScriptElements"))) {
        for (platform::XMLElement element : elements.childElements()) {
            for (platform::XMLElement characterFormat : element.elementsForName(QStringLiteral("CharacterFormat"))) {
                const QList<platform::XMLElement> fonts = characterFormat.elementsForName(QStringLiteral("Font"));
                if (fonts.isEmpty())
                    continue;
                // The font is read before its element is removed. If it cannot be read, the
                // element goes all the same and no font is stated in its place. A character format
                // without a font element is left as it is.
                const std::optional<QFont> font = JXFontFromXMLElement(fonts.first());
                characterFormat.removeChildAtIndex(fonts.first().index());
                if (font) {
                    // The older element states the font as two attributes, Name with the family
                    // and Size with the point size, in place of the form read above.
                    platform::XMLElement legacyFont = platform::XMLElement::create(QStringLiteral("Font"));
                    legacyFont.addAttribute(platform::XMLNode::attribute(
                        QStringLiteral("Name"), JXStringUtilities::validXMLString(font->family())));
                    legacyFont.addAttribute(
                        platform::XMLNode::attribute(QStringLiteral("Size"), JXStringFromDouble(font->pointSizeF())));
                    characterFormat.addChild(legacyFont);
                }
            }
            const QList<platform::XMLElement> insertOnTab
                = element.elementsForName(QStringLiteral("TextToInsertOnTab"));
            // The older key is derived from the current one: a script element with text to insert
            // on tab gets "InsertText", while one with an empty or missing entry gets
            // "NewElement".
            const bool insertsText = !insertOnTab.isEmpty() && !insertOnTab.first().stringValue().isEmpty();
            element.addChild(platform::XMLElement::create(QStringLiteral("TabbingAfterTypingBehavior"),
                insertsText ? QStringLiteral("InsertText") : QStringLiteral("NewElement")));
        }
    }
    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return document.XMLData(platform::XMLNodeOption::PrettyPrint);
}

// A project without a script format, or with one that gives no XML, succeeds without a file. Just
// a failed write ends the export.
bool PLMLegacyProjectExporter::saveScriptSettings()
{
    const std::optional<QByteArray> current
        = platform::readFileContents(PLMLegacyProjectPackage::scriptFormatFilePath(projectPath()));
    if (!current)
        return true;
    const std::optional<QByteArray> legacy = legacyScriptFormatData(*current);
    if (!legacy)
        return true;
    return platform::writeDataToFileAtomically(
        *legacy, PLMLegacyProjectPackage::scriptFormatFilePath(m_exportProjectPath));
}

// Copies a file or a whole folder to the same place in the package. One the project does not have
// counts as done. The parent folder is made first, so the order of the calls does not matter.
bool PLMLegacyProjectExporter::exportItemAtSubpath(const QString& subpath)
{
    const QString source = QDir(projectPath()).filePath(subpath);
    if (!QFileInfo::exists(source))
        return true;
    const QString destination = QDir(m_exportProjectPath).filePath(subpath);
    if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
        return false;
    return JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(source, destination);
}

bool PLMLegacyProjectExporter::copyUnconvertedFiles()
{
    bool ok = true;
    // The copy is tried before the earlier result is taken into account, so one failure does not
    // keep the rest of the list from being copied; the step then still reports it.
    for (const QString& subpath : {QStringLiteral("QuickLook"), QStringLiteral("Settings/templateinfo.xml"),
             QStringLiteral("Settings/pagesetup.plist"), QStringLiteral("Mobile"),
             QStringLiteral("Settings/compile.xml"), QStringLiteral("Settings/Compile Formats"),
             QStringLiteral("Files/styles.xml"), QStringLiteral("Files/writing.history")})
        ok = exportItemAtSubpath(subpath) && ok;
    return ok;
}

// Joins two sources into one settings file: the platform's own states, then the common ones in the
// older form. The result tells whether that file was written; the keyword state at the end goes to
// the user defaults and has no part in it.
bool PLMLegacyProjectExporter::createLegacyUISettingsFile()
{
    QVariantMap settings = PLMProjectLegacyCopyPort::of(m_mainDocument).platformSpecificUIStates();
    const QVariantMap legacy
        = PLMProjectLegacyCopyPort::of(m_mainDocument).legacyUISettingsWithBinderIDAndTitleMap(*m_binderIDAndTitleMap);
    // Inserted second, so an entry of the older form replaces a platform entry with the same key.
    for (auto entry = legacy.constBegin(); entry != legacy.constEnd(); ++entry)
        settings.insert(entry.key(), entry.value());

    const QString quickReference = QStringLiteral("QRPanelSettings");
    // The panels are keyed by unique ID and need the number both as key and inside the entry. For
    // an item with number 12 the key becomes "12", "BinderUUID" is taken out and "BinderID" is set
    // to 12. A panel whose item has no number is left out.
    if (settings.contains(quickReference)) {
        const QVariantMap panels = settings.value(quickReference).toMap();
        QVariantMap numbered;
        for (auto entry = panels.constBegin(); entry != panels.constEnd(); ++entry) {
            const auto identity = m_binderIDAndTitleMap->constFind(entry.key());
            if (identity == m_binderIDAndTitleMap->constEnd())
                continue;
            QVariantMap panel = entry.value().toMap();
            panel.remove(QStringLiteral("BinderUUID"));
            panel.insert(QStringLiteral("BinderID"), identity->legacyID);
            numbered.insert(QString::number(identity->legacyID), panel);
        }
        settings.insert(quickReference, numbered);
    }
    // Taken out after the two maps are joined, so it does not matter which of them brought the
    // keys.
    settings.remove(QStringLiteral("bookmarksNotesMode"));
    settings.remove(QStringLiteral("bookmarksSelectionInfo"));
    const bool written = platform::writePropertyListFile(
        propertyListEntries(settings), PLMLegacyProjectPackage::uiSettingsFilePath(m_exportProjectPath));
    if (!written)
        qWarning("*** Could not save ui.plist when exporting project.");

    const QList<qint64> expanded = PLMProjectLegacyCopyPort::of(m_mainDocument).keywordExpandedItemIDs();
    // The expanded keywords are stored in the user defaults of the previous edition, not in the
    // package. The key holds the base name of the target: for "Book.plum" it reads "NSOutlineView
    // Items Book.KeywordHUDExpandedState". With no expanded keyword, an entry stored there earlier
    // is not touched.
    if (!expanded.isEmpty()) {
        if (const std::unique_ptr<platform::UserDefaults> defaults
            = platform::UserDefaults::forSuite(previousEditionDefaultsDomain)) {
            QVariantList identifiers;
            for (qint64 identifier : expanded)
                identifiers.append(identifier);
            defaults->setObject(QStringLiteral("NSOutlineView Items %1.KeywordHUDExpandedState")
                                    .arg(QFileInfo(m_targetPath).completeBaseName()),
                identifiers);
            defaults->synchronize();
        }
    }
    return written;
}

// The preferences are read in the current form and written in the older one rather than copied. A
// missing file and one without settings both leave the package without it, which is no failure.
bool PLMLegacyProjectExporter::saveProjectTextPreferences()
{
    const QString source = PLMLegacyProjectPackage::projectPreferencesFilePath(projectPath());
    if (!QFileInfo(source).isFile())
        return true;
    const PLMProjectPreferences preferences = PLMXMLGenerator::sharedInstance().projectPreferencesAtPath(source);
    if (preferences.isEmpty())
        return true;
    return PLMXMLGenerator::sharedInstance().saveLegacyProjectPreferences_toPath(
        preferences, PLMLegacyProjectPackage::projectPreferencesFilePath(m_exportProjectPath));
}

// Has to stay behind every step that writes to the docs folder, as files added or changed
// afterwards would not match the checksums. The package is moved into place after this without a
// change to its contents.
bool PLMLegacyProjectExporter::generateChecksums()
{
    return PLMLegacyProjectPackage::writeChecksumsForDocsFolder(
        PLMLegacyProjectPackage::docsFolderPath(m_exportProjectPath));
}
