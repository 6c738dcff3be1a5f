// The interactive tutorial: saved once where the user chooses, reopened from there, offered again when the
// program brings a newer one, and reset on request.
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMShellPreferences.h"
#include "app/shell/PLMVersionComparison.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXFileManagerTrash.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/SavePanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/ResourceBundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/io/HtmlWriter.h"
#include "platform/text/io/RtfReader.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace plmtutorial {

// A path set here takes the place of the shipped tutorial; empty means that the shipped one is
// used. It is returned by reference so that setResourceTutorialPath can write to it.
QString& resourceTutorialOverride()
{
    static QString path;
    return path;
}

// Stands in for the dialog of runSaveTutorialPanel when set, and must answer in the same way: 1
// goes on to saving, any other value stops.
PLMAppDelegate::SaveTutorialPanelPresenter& saveTutorialPanelPresenter()
{
    static PLMAppDelegate::SaveTutorialPanelPresenter presenter;
    return presenter;
}

// Once the path is gone, cachedTutorialURL is invalid, and the next openTutorial starts with the
// explaining panel and a new choice of place.
void forgetTutorialLocation()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.removeObject(PLMTutorialPath);
    defaults.removeObject(PLMTutorialURLBookmarkData);
}

// Copies a file or a whole folder (also out of the program's resources); false as soon as one copy fails.
bool copyItem(const QString& source, const QString& destination)
{
    // A failure partway leaves what was already copied, so the caller has to copy into a place it
    // can throw away.
    const QFileInfo info(source);
    if (!info.isDir())
        return QFile::copy(source, destination);
    if (!QDir().mkpath(destination))
        return false;
    // Hidden and system entries are included so that the copied project is complete. The iterator
    // goes into the subfolders itself, so no recursion is needed here.
    QDirIterator it(
        source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QDir from(source);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path below the source is kept: "Files/a.rtf" inside the source becomes "Files/a.rtf"
        // inside the destination.
        const QString target = QDir(destination).filePath(from.relativeFilePath(path));
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
        // QFile::copy takes over the source's permissions, and files from Qt resources are
        // read-only. Without the added owner right the saved tutorial could not be edited.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
    return true;
}

// A link to a folder also counts as a folder for isDir, so it is told apart first: only the link
// is removed, never the content of the folder it points to.
bool removeItem(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// The program's tutorial is shipped zipped among its resources and unpacked once per run into the cache.
QString unpackedResourceTutorial()
{
    // Remembers the result for this run. The folder is checked again on each call, so if the cache
    // was emptied meanwhile the tutorial is unpacked anew.
    static QString unpacked;
    if (!unpacked.isEmpty() && QFileInfo(unpacked).isDir())
        return unpacked;
    const QString archive = platform::ResourceBundle::mainBundle().pathForResource(
        QStringLiteral("Tutorial.plum"), QStringLiteral("zip"));
    if (archive.isEmpty())
        return {};
    const QString cache
        = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("Tutorial"));
    // Clears what an earlier run or a broken unpacking left, so that old files don't mix with the
    // new ones.
    QDir(cache).removeRecursively();
    if (!QDir().mkpath(cache))
        return {};
    const QString localArchive = QDir(cache).filePath(QStringLiteral("Tutorial.zip"));
    if (!QFile::copy(archive, localArchive))
        return {};
    platform::Error error;
    const bool unzipped
        = JXZipManager::sharedZipManager().unzipFileAtPath_toDirectory_error(localArchive, cache, &error);
    // The copied archive is no longer needed, whether or not unpacking worked, so it goes before
    // the result is looked at.
    QFile::remove(localArchive);
    const QString package = QDir(cache).filePath(QStringLiteral("Tutorial.plum"));
    // Needs both a reported success and the expected folder. The path is remembered only after
    // this test, so a failed attempt is repeated on the next call.
    if (!unzipped || !QFileInfo(package).isDir())
        return {};
    unpacked = package;
    return unpacked;
}

// Null stands for three cases alike: no document controller, an invalid URL, or no open document
// for that URL.
std::shared_ptr<platform::Document> openDocumentAtURL(const QUrl& url)
{
    const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    return controller && url.isValid() ? controller->documentForURL(url) : nullptr;
}

// The panel that explains the tutorial before it is saved: its text and a Cancel (0) and a Save (1) button.
qint64 runSaveTutorialPanel()
{
    QDialog dialog;
    dialog.setWindowTitle(platform::localized("Interactive Tutorial"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QTextBrowser(&dialog);
    text->setFrameShape(QFrame::NoFrame);
    text->viewport()->setAutoFillBackground(false);
    text->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    text->document()->setDocumentMargin(10);
    const QString path
        = platform::ResourceBundle::mainBundle().pathForResource(QStringLiteral("SaveTutorial"), QStringLiteral("rtf"));
    QFile file(path);
    // If the text can't be found or read, the panel still appears with an empty text area and both
    // buttons working.
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        if (const std::optional<platform::AttributedString> rtf = platform::RtfReader::read(file.readAll())) {
            // The text takes the desktop's text colour; its heading is set apart in the secondary colour.
            QString html = QString::fromUtf8(platform::HtmlWriter::write(*rtf));
            html.remove(QRegularExpression(QStringLiteral("color: ?#[0-9a-fA-F]{6};?")));
            text->setHtml(html);
        }
    }
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(platform::localized("Cancel"), &dialog);
    auto* save = new QPushButton(platform::localized("Save Tutorial..."), &dialog);
    save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(0); });
    QObject::connect(save, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(1); });
    dialog.resize(520, 420);
    // Closing the dialog with Escape or its close button rejects it, which gives 0 as well, so it
    // counts as Cancel.
    return dialog.exec();
}

} // namespace plmtutorial

using namespace plmtutorial;

// Gives the stored place without looking at the disk; the file may have been moved or deleted, so
// callers check that it exists.
QUrl PLMAppDelegate::cachedTutorialURL()
{
    const QString path = platform::UserDefaults::standard().stringForKey(PLMTutorialPath);
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QString PLMAppDelegate::resourceTutorialPath()
{
    const QString& override = resourceTutorialOverride();
    // An override that is not a folder gives an empty path, which callers treat as no tutorial; it
    // does not fall back to the shipped one.
    if (!override.isEmpty())
        return QFileInfo(override).isDir() ? override : QString();
    return unpackedResourceTutorial();
}

void PLMAppDelegate::setResourceTutorialPath(const QString& path)
{
    resourceTutorialOverride() = path;
}

void PLMAppDelegate::setSaveTutorialPanelPresenter(SaveTutorialPanelPresenter presenter)
{
    saveTutorialPanelPresenter() = std::move(presenter);
}

bool PLMAppDelegate::tutorialExists()
{
    const QUrl url = cachedTutorialURL();
    return url.isValid() && QFileInfo::exists(url.toLocalFile());
}

// Decides between three ways: bring an open tutorial forward, offer an update of the saved one, or
// pass the URL on to openTutorialProject, where an invalid URL means that a copy has to be saved
// first.
void PLMAppDelegate::openTutorial()
{
    closeStartPanelIfNecessary();
    QUrl url = cachedTutorialURL();
    // A stored place whose file is gone counts as no place at all, so the user is asked where to
    // save a new copy.
    if (url.isValid() && !QFileInfo::exists(url.toLocalFile()))
        url = QUrl();
    // A tutorial already open comes forward: it is never replaced under the user's hands.
    if (const std::shared_ptr<platform::Document> open = openDocumentAtURL(url)) {
        open->showWindows();
        return;
    }
    // Asked only after the test for an open document, because the check records that it was made:
    // asking earlier would use up the offer without showing it.
    if (url.isValid() && hasTutorialUpdatedSinceCacheAndCheck(url)) {
        const qint64 choice = JXRunAlertPanel(platform::localized("Updated Tutorial Available"),
            platform::localized(
                "A newer version of the tutorial project is available. Would you like to update it now? (The older "
                "version will be moved to the Trash and you will be prompted to save the new version.) You can do "
                "this later by moving the the existing tutorial project to the Trash before opening the tutorial "
                "from the Help menu or by selecting \"Reset Tutorial\" from the Help menu."),
            platform::localized("Update Tutorial"), platform::localized("Open Older Tutorial"), QString(), QString());
        // 1000 is the answer for the first button, here the update. Any other answer goes on to
        // open the older tutorial.
        if (choice == 1000) {
            JXFileManagerExtensions::moveItemToTrash(url.toLocalFile());
            // Forgotten before the new copy is saved, so that cancelling the save panel doesn't
            // leave a stored path to the old one.
            forgetTutorialLocation();
            openTutorialProject(QUrl());
            return;
        }
    }
    openTutorialProject(url);
}

// With a valid URL this only opens the document. With an invalid one it first explains, asks for a
// place, copies the tutorial there and stores the path, and then opens that copy. Each way out
// before the opening brings the user back to the start panel.
void PLMAppDelegate::openTutorialProject(const QUrl& givenURL)
{
    QUrl url = givenURL;
    if (!url.isValid()) {
        const SaveTutorialPanelPresenter& presenter = saveTutorialPanelPresenter();
        const qint64 result = presenter ? presenter() : runSaveTutorialPanel();
        if (result != 1) {
            showStartPanelIfNecessary();
            return;
        }
        const QString resource = resourceTutorialPath();
        if (resource.isEmpty()) {
            JXRunAlertPanel(platform::localized("Tutorial not found."),
                platform::localized("The tutorial project could not be found. If this problem persists, please try "
                                    "reinstalling Plumener."),
                QString(), QString(), QString(), QString());
            startPanel().show();
            return;
        }
        platform::SavePanel panel;
        panel.allowedFileTypes = {QStringLiteral("plum")};
        panel.nameFieldStringValue = QStringLiteral("Tutorial.plum");
        // A place that is not a local file is treated like a cancelled panel, since the copying
        // below works on local paths only.
        if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile()) {
            startPanel().show();
            return;
        }
        QString destination = panel.URL().toLocalFile();
        // Only a missing or different ending is completed: "Tour" becomes "Tour.plum" and
        // "Tour.v2" becomes "Tour.v2.plum", while "Tour.PLUM" stays as it is.
        if (QFileInfo(destination).suffix().compare(QStringLiteral("plum"), Qt::CaseInsensitive) != 0)
            destination += QStringLiteral(".plum");
        // The copy is made beside the destination first: what is there goes only once the copy is whole.
        const QFileInfo target(destination);
        // Being in the destination's own folder, the finished copy can be moved into place by a
        // rename instead of a second copy. QTemporaryDir deletes the folder with its content when
        // it goes out of scope, which also clears up after a failed copy.
        QTemporaryDir staging(QDir(target.absolutePath()).filePath(QStringLiteral(".tutorial-XXXXXX")));
        // If the temporary folder couldn't be made, the path stays empty and the save counts as
        // failed before anything at the destination is touched.
        const QString copy = staging.isValid() ? QDir(staging.path()).filePath(target.fileName()) : QString();
        bool saved = !copy.isEmpty() && copyItem(resource, copy);
        // exists() is false for a link whose target is gone, hence the separate test for links.
        // The old item is deleted for good only when it can't be moved to the Trash.
        if (saved && (target.exists() || target.isSymLink()))
            saved = JXFileManagerExtensions::moveItemToTrash(destination) || removeItem(destination);
        if (saved)
            saved = QDir().rename(copy, destination);
        if (!saved) {
            JXRunAlertPanel(platform::localized("The tutorial project could not be saved."),
                platform::localized("There was a problem writing the tutorial file to disk."), QString(), QString(),
                QString(), QString());
            startPanel().show();
            return;
        }
        // Stored only once the copy is in place, so a failed save never leaves a path to a missing
        // tutorial. It is kept even if the opening below fails, so the next try needs no new save.
        platform::UserDefaults::standard().setObject(PLMTutorialPath, destination);
        url = QUrl::fromLocalFile(destination);
    }
    // The URL is captured by value so that the callback doesn't depend on this function's locals.
    platform::DocumentController::shared().openDocumentWithContentsOfURL(
        url, true, [this, url](std::shared_ptr<platform::Document> document, bool, const platform::Error&) {
            if (!document)
                handleTutorialOpeningErrorWithURL(url);
        });
}

void PLMAppDelegate::handleTutorialOpeningErrorWithURL(const QUrl& url)
{
    JXRunAlertPanel(platform::localized("Tutorial could not be opened."),
        platform::localized("The tutorial could not be opened from \"%1\". Please check that you have write "
                            "permissions to the file and try again. (Plumener does not support read-only files.)")
            .arg(url.toLocalFile()),
        QString(), QString(), QString(), QString());
    startPanel().show();
}

// A code has three parts joined by hyphens, and the first is not compared. "X-1.2-300" is newer
// than "X-1.2-250": the versions are equal, so the builds decide, and 250 < 300. With different
// versions the builds don't matter. A code with another number of parts is never newer.
bool PLMAppDelegate::creatorCode_isNewerThan(const QString& resourceCode, const QString& savedCode)
{
    const QStringList resource = resourceCode.split(u'-');
    const QStringList saved = savedCode.split(u'-');
    if (resource.size() != 3 || saved.size() != 3)
        return false;
    const int versions = PLMVersionComparison::compareVersion_toVersion(resource.at(1), saved.at(1));
    if (versions != 0)
        return versions > 0;
    bool resourceOK = false;
    bool savedOK = false;
    const qint64 resourceBuild = resource.at(2).toLongLong(&resourceOK);
    const qint64 savedBuild = saved.at(2).toLongLong(&savedOK);
    // Builds are compared as numbers, so 1000 is above 999. If either is not a number the answer
    // is false, and no update is offered.
    return resourceOK && savedOK && savedBuild < resourceBuild;
}

// More than a question: a completed check stores the running version and the shipped tutorial's
// code. A tutorial offered once is therefore not offered again, even by a later version of the
// program that ships the same one.
bool PLMAppDelegate::hasTutorialUpdatedSinceCacheAndCheck(const QUrl& url)
{
    if (!url.isValid())
        return false;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString running = PLMProjectIndex::currentCreatorCode();
    // Each version of the program checks once.
    if (defaults.stringForKey(PLMTutorialLastCheckCreator) == running) {
        defaults.setObject(PLMTutorialLastCheckCreator, running);
        return false;
    }
    const QString resource = resourceTutorialPath();
    // Returns without storing anything, as does the test for empty codes below, so a check that
    // couldn't be made is tried again next time.
    if (resource.isEmpty() || !QFileInfo::exists(url.toLocalFile()))
        return false;
    const QString resourceCode = PLMProjectIndex::creatorCodeForProjectAtURL(resource);
    const QString savedCode = PLMProjectIndex::creatorCodeForProjectAtURL(url.toLocalFile());
    if (resourceCode.isEmpty() || savedCode.isEmpty())
        return false;
    // Reads the code stored by the last check, so it has to come before the line that overwrites
    // it.
    const bool newer = resourceCode != savedCode && resourceCode != defaults.stringForKey(PLMTutorialCreatorCode)
        && creatorCode_isNewerThan(resourceCode, savedCode);
    defaults.setObject(PLMTutorialCreatorCode, resourceCode);
    defaults.setObject(PLMTutorialLastCheckCreator, running);
    return newer;
}

// Moves the saved tutorial to the Trash after a confirmation and forgets its place. With no saved
// tutorial there is nothing to reset, and it only beeps.
void PLMAppDelegate::resetTutorial()
{
    const QUrl url = cachedTutorialURL();
    if (!url.isValid() || !QFileInfo::exists(url.toLocalFile())) {
        platform::beep();
        return;
    }
    const QString path = url.toLocalFile();
    // Taken once, before the project is closed below, because the last step still needs to know
    // whether it was open.
    const bool open = openDocumentAtURL(url) != nullptr;
    const QString message = open
        ? platform::localized("The tutorial project is currently open and located at \"%1\". Resetting the tutorial "
                              "will move this version to the Trash and recreate it. Any changes you have made to the "
                              "tutorial project will be lost.")
        : platform::localized("The tutorial project is currently located at \"%1\". Resetting the tutorial will move "
                              "this version to the Trash and recreate it. Any changes you have made to the tutorial "
                              "project will be lost.");
    // Anything but the first button, Reset, leaves the tutorial and its stored place as they are.
    if (JXRunAlertPanel(platform::localized("Reset Tutorial project?"), message.arg(path), platform::localized("Reset"),
            platform::localized("Cancel"), QString(), QString())
        != 1000)
        return;
    if (open) {
        // The project is closed before its files are moved, so that it isn't left open on a path
        // that no longer exists.
        if (PLMDocumentController* controller = PLMDocumentController::shared())
            controller->closeProjectWithoutBackup(url);
    }
    JXFileManagerExtensions::moveItemToTrash(path);
    forgetTutorialLocation();
    // A tutorial that was open is saved anew and opened at once. One that was closed is only
    // forgotten, and the next openTutorial asks where to save a new copy.
    if (open)
        openTutorialProject(QUrl());
}
