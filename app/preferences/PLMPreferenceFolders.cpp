// Preference folders and the preference actions that do more than set one value.
#include "app/preferences/PLMPreferenceFolders.h"

#include "framework/foundation/JXDictionaryTextAttributes.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>

namespace plmpreferencefolders {

// These keys and the file name are shared by the functions below, so a setter, its getter and its
// clearing function cannot drift apart in spelling.
const QString ScratchPadKey = QStringLiteral("PLMScratchPadNotesFolderPath");
const QString BackupKey = QStringLiteral("PLMAutomaticBackupPath");
const QString TemplatesKey = QStringLiteral("PLMExternalTemplatesFolderPath");
const QString TemplatesBookmarkKey = QStringLiteral("PLMExternalTemplatesFolderURLBookmarkData");
const QString DefaultStylesName = QStringLiteral("default_styles.xml");

// Writes in this code go through this controller, while reads ask
// platform::UserDefaults::standard() directly, so a value set here is expected to show up in the
// next read there.
platform::UserDefaultsController& controller()
{
    return platform::UserDefaultsController::shared();
}

// The plain-text kinds of scratchpad notes.
const QStringList& plainTextExtensions()
{
    // The empty last entry matches files without an extension, such as "Ideas", because
    // QFileInfo::suffix() gives an empty string for them. Entries are lower case, so a caller has
    // to lower the suffix before looking it up.
    static const QStringList list {QStringLiteral("txt"), QStringLiteral("tex"), QStringLiteral("md"),
        QStringLiteral("mmd"), QStringLiteral("markdown"), QString()};
    return list;
}

// Translates the alert's answer: 1000 is the first button (Copy) and 1002 the third (Move).
// Anything else, the middle button included, becomes Ignore, so an unexpected answer leaves the
// old notes untouched.
PLMPreferenceFolders::NotesChoice askCopyOrMove()
{
    const qint64 answer = JXRunAlertPanel(platform::localized("Copy or Move Existing Notes?"),
        platform::localized("Would you like to copy the Scratchpad notes to the new location (keeping copies at the "
                            "old location) or move them (removing the copies at the old location)?"),
        platform::localized("Copy"), platform::localized("Ignore"), platform::localized("Move"), {});
    if (answer == 1000)
        return PLMPreferenceFolders::NotesChoice::Copy;
    if (answer == 1002)
        return PLMPreferenceFolders::NotesChoice::Move;
    return PLMPreferenceFolders::NotesChoice::Ignore;
}

// Copies a file, or a folder with everything below it by calling itself for each entry. The first
// failure ends the copy and leaves what was already written at the destination. QFile::copy
// refuses to overwrite, so the destination of a file must still be free.
bool copyItem(const QString& source, const QString& destination)
{
    const QFileInfo info(source);
    if (!info.isDir())
        return QFile::copy(source, destination);
    if (!QDir().mkpath(destination))
        return false;
    const QDir folder(source);
    // Hidden entries have to be requested, or a package would lose them while the copy still
    // reported success. NoDotAndDotDot keeps the recursion from walking into the folder itself and
    // its parent.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!copyItem(entry.filePath(), QDir(destination).filePath(entry.fileName())))
            return false;
    }
    return true;
}

bool moveItem(const QString& source, const QString& destination)
{
    if (QDir().rename(source, destination))
        return true;
    // Another file system: copy, then remove the original.
    if (!copyItem(source, destination))
        return false;
    // Reached only after a complete copy, so a failed copy never costs the original. If the
    // removal itself fails the answer is false, although the destination already holds the whole
    // note.
    return QFileInfo(source).isDir() ? QDir(source).removeRecursively() : QFile::remove(source);
}

} // namespace plmpreferencefolders

using namespace plmpreferencefolders;

namespace PLMPreferenceFolders {

QStringList scratchPadNotePaths(const QString& folder)
{
    // Three lists keep the kinds apart, so the result is grouped by kind and sorted by name,
    // ignoring case, within each group. A folder with a.txt, b.rtf and c.rtfd gives c.rtfd, b.rtf,
    // a.txt.
    QStringList packages, rich, plain;
    const QDir dir(folder);
    for (const QFileInfo& entry :
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QString extension = entry.suffix().toLower();
        // This test must come before isDir(), because an RTFD package is itself a folder and would
        // otherwise be skipped. Other subfolders are passed over and not searched for notes.
        if (extension == QLatin1String("rtfd"))
            packages.append(entry.filePath());
        else if (entry.isDir())
            continue;
        else if (extension == QLatin1String("rtf"))
            rich.append(entry.filePath());
        else if (plainTextExtensions().contains(extension))
            plain.append(entry.filePath());
    }
    return packages + rich + plain;
}

// Works in a fixed order: read the old folder, settle what happens to its notes, then store the
// new path. An empty path changes nothing and counts as success.
bool setScratchPadFolderPath(const QString& path, const std::function<NotesChoice()>& ask)
{
    if (path.isEmpty())
        return true;
    // Has to be read before the new path is stored at the end, since both use the same key and the
    // old location would be lost.
    const QString old = platform::UserDefaults::standard().stringForKey(ScratchPadKey);
    bool complete = true;
    // The paths are compared as cleaned text, so "/home/me/Notes/" and "/home/me/Notes" count as
    // the same folder and raise no question. Symbolic links are not resolved, so a link and its
    // target count as different folders.
    if (!old.isEmpty() && QDir::cleanPath(old) != QDir::cleanPath(path)
        && !JXFileManagerExtensions::isTrashedURLAtPath(QUrl::fromLocalFile(old))) {
        const QStringList notes = scratchPadNotePaths(old);
        // An empty list settles on Ignore without asking, so the user sees no question about notes
        // that do not exist. A given function takes the place of the alert.
        const NotesChoice choice = notes.isEmpty() ? NotesChoice::Ignore : (ask ? ask() : askCopyOrMove());
        if (choice != NotesChoice::Ignore) {
            // The result is not checked here: if the folder cannot be made, the copies or moves
            // below fail and are reported through complete.
            QDir().mkpath(path);
            for (const QString& note : notes) {
                // A note of the same name may already lie in the new folder, and copyItem cannot
                // write over a file, so each destination is first passed through
                // uniquePathForPath.
                const QString destination
                    = JXFileManagerAdditions::uniquePathForPath(QDir(path).filePath(QFileInfo(note).fileName()));
                const bool done
                    = choice == NotesChoice::Copy ? copyItem(note, destination) : moveItem(note, destination);
                // The copy or move has already run when the flag is updated, so one failure does
                // not stop the remaining notes from being tried. Once false, the flag stays false.
                complete = complete && done;
            }
            if (!complete)
                JXRunAlertPanel(platform::localized("Scratchpad update error"),
                    platform::localized("There was a problem copying or moving some of the files to the new location. "
                                        "Use the file manager to check the contents of the old and new Scratchpad "
                                        "folders."),
                    platform::localized("OK"), {}, {}, {});
        }
    }
    // Stored whatever happened to the notes. A false result therefore means that some notes stayed
    // behind, not that the preference kept its old value.
    controller().setValue(ScratchPadKey, path);
    return complete;
}

bool setBackupFolderPath(const QString& path)
{
    // An empty path is refused with an alert and the stored folder stays as it was. Any other text
    // is stored without checking that the folder exists.
    if (path.isEmpty()) {
        JXRunAlertPanel(platform::localized("No backup path provided."),
            platform::localized("No backup folder path was passed to Plumener. Please try again."), {}, {}, {}, {});
        return false;
    }
    controller().setValue(BackupKey, path);
    return true;
}

bool setExternalTemplatesFolderPath(const QString& path)
{
    if (path.isEmpty()) {
        JXRunAlertPanel(platform::localized("No template folder path provided."),
            platform::localized("No template folder path was passed to Plumener. Please try again."), {}, {}, {}, {});
        return false;
    }
    controller().setValue(TemplatesKey, path);
    return true;
}

QString externalTemplatesFolderPath()
{
    // A stored path is returned as it stands, without a check that the folder is still there; the
    // fallback applies only when nothing is stored.
    const QString stored = platform::UserDefaults::standard().stringForKey(TemplatesKey);
    if (!stored.isEmpty())
        return stored;
    return JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        platform::localized("Templates"), true);
}

// Answers true only when the preference was really cleared: no stored folder and a declined
// question both give false, and a caller cannot tell these two apart.
bool clearExternalTemplatesFolder(bool ask)
{
    if (platform::UserDefaults::standard().stringForKey(TemplatesKey).isEmpty())
        return false;
    if (ask
        && JXRunAlertPanel(platform::localized("Clear shared templates folder?"),
               platform::localized("Files stored in the folder will no longer be available via Plumener's \"New from "
                                   "Template\" menu."),
               platform::localized("Clear"), platform::localized("Cancel"), {}, {})
            != 1000)
        return false;
    // An invalid QVariant stands for no value. The bookmark data is cleared along with the path,
    // so that it does not outlive the folder it belongs to.
    controller().setValue(TemplatesBookmarkKey, QVariant());
    controller().setValue(TemplatesKey, QVariant());
    return true;
}

const QStringList& allWarnings()
{
    // The lambda runs once, on the first call, and later calls return a reference to the same
    // list, which stays valid until the program ends.
    static const QStringList list = [] {
        QStringList made;
        for (const char* key :
            {"PLMSuppressTemplateFolderWarning", "PLMSuppressSortChildrenWarning", "PLMSuppressShuffleChildrenWarning",
                "PLMSuppressSortChollectionWarning", "PLMSuppressShuffleCollectionWarning",
                "SuppressAutoGenerateSynopsesWarning", "PLMSuppressConvertFormattingWarning",
                "PLMSuppressBoldConversionWarning", "PLMSuppressSynchroniseSearchWarning",
                "PLMSuppressSnapshotsOfAllWarning", "PLMSuppressConvertWebOrPDFWarning",
                "PLMSuppressDeleteLayoutWarning", "PLMSuppressConvertScriptFormatWarning",
                "PLMSuppressDeleteCompileSettingWarning", "PLMSuppressMergeWarning", "PLMSuppressDeleteSnapshotWarning",
                "PLMSuppressCopyUniqueTextsWarning", "PLMSuppressAddNewItemToCollectionWarning",
                "PLMSuppressCompileFormatWarnings", "PLMShowInstallWarningIfNecessary",
                "PLMShowMoveToApplicationsWarningIfNecessary", "PLMIgnorePersonalInfoInTemplates",
                "PLMSuppressCompileInspectorNumberingWarning", "PLMSuppressRevisionModeWarning",
                "PLMSuppressProjectReplaceWarning", "PLMAsposePDFConversionWarning", "PLMSandboxCrashLogsAccessWarning",
                "PLMClearTitlesWarning", "PLMHasShownMediaImportWarning", "PLMSuppressProjectNotesUpgradeWarning",
                "PLMSuppressStyleRedefinitionWarning", "PLMSuppressStyleDeletionWarning",
                "PLMSyncFolderRemovesStylesWarning", "PLMSuppressSyncCollectionOption",
                "PLMTypewriterScrollingInformation", "PLMUserAllowsDuplicateCompileFormatUUIDs",
                "PLMSuppressMobileSyncNoChangesWarning", "PLMSuppressFolderSyncWarning", "PLMSuppressDualNavigationTip",
                "PLMSuppressThreePaneLayoutTip", "PLMSuppressAppearanceChangeWarning", "JXSuppressDocxPageRefWarning",
                "PLMSuppressImportWarning", "JavaConversionWarning"})
            made.append(QString::fromLatin1(key));
        return made;
    }();
    return list;
}

void resetAllWarnings()
{
    // Stores an explicit false for each key instead of removing it, so the stored value takes
    // precedence over a registered default.
    for (const QString& key : allWarnings())
        controller().setValue(key, false);
}

double defaultPaperWidthForWidth(double paperWidth, double screenWidth)
{
    // A screen of 400 or less would make the divisor below zero or negative, so it is caught here
    // together with a missing paper width.
    if (paperWidth <= 0 || screenWidth <= 400)
        return 1000;
    // A straight line on which 400 stays 400 and the full screen width becomes 1000. Paper 1000
    // wide on a screen of 1600 gives 600 / 1200 * 600 + 400 = 700. The clamp holds paper wider
    // than the screen at 1000 and very narrow paper at 0 or above.
    return std::clamp((paperWidth - 400) / (screenWidth - 400) * 600 + 400, 0.0, 1000.0);
}

double defaultPaperHeightForHeight(double paperHeight, double screenHeight, double compositionScreenHeight)
{
    // Paper exactly as high as the composition screen counts as full height, even where
    // screenHeight differs from that value.
    if (paperHeight <= 0 || paperHeight == compositionScreenHeight || screenHeight <= 36)
        return 1000;
    // The same kind of line with 36 as its fixed point: paper 558 high on a screen of 1080 gives
    // 522 / 1044 * 964 + 36 = 518.
    return std::clamp((paperHeight - 36) / (screenHeight - 36) * 964 + 36, 0.0, 1000.0);
}

FrontProject& FrontProject::shared()
{
    // Created on first use with empty functions. Calling an empty std::function throws, so users
    // of this object test each function before calling it.
    static FrontProject project;
    return project;
}

bool useCurrentFullScreenSettings()
{
    const FrontProject& front = FrontProject::shared();
    const std::optional<FrontProjectCompositionSettings> settings
        = front.compositionSettings ? front.compositionSettings() : std::nullopt;
    if (!settings) {
        platform::beep();
        return false;
    }
    platform::UserDefaultsController& values = controller();
    // Each setting is written only when the project supplies it; a missing one leaves the earlier
    // default in place instead of resetting it.
    if (settings->paperWidth)
        values.setValue(QStringLiteral("PLMFullScreenDefaultPaperWidth"),
            defaultPaperWidthForWidth(*settings->paperWidth, settings->screenWidth));
    if (settings->paperHeight)
        values.setValue(QStringLiteral("PLMFullScreenDefaultPaperHeight"),
            defaultPaperHeightForHeight(
                *settings->paperHeight, settings->screenHeight, settings->compositionScreenHeight));
    if (settings->horizontalPosition)
        values.setValue(QStringLiteral("PLMFullScreenDefaultHorizontalPaperPosition"), *settings->horizontalPosition);
    if (settings->verticalPosition)
        values.setValue(QStringLiteral("PLMFullScreenDefaultVerticalPaperPosition"), *settings->verticalPosition);
    if (settings->backgroundFade)
        values.setValue(QStringLiteral("PLMFullScreenDefaultBackgroundFade"), *settings->backgroundFade);
    // The scale is a factor and the preference a whole percentage: 1.5 is stored as 150, and the
    // cast drops any fraction of a percent.
    if (settings->textScale)
        values.setValue(QStringLiteral("PLMFullScreenDefaultTextZoom"), qint64(*settings->textScale * 100));
    if (settings->typewriter)
        values.setValue(QStringLiteral("PLMFullScreenUseTypewriterModeInNewProjects"), *settings->typewriter);
    if (settings->pageLayout)
        values.setValue(QStringLiteral("PLMFullScreenUsesPageLayoutInNewProjects"), *settings->pageLayout);
    if (settings->facingPages)
        values.setValue(QStringLiteral("PLMFullScreenPageLayoutUsesFacingPagesInNewProjects"), *settings->facingPages);
    return true;
}

bool setEditorWidthToCurrent()
{
    const FrontProject& front = FrontProject::shared();
    const std::optional<double> width = front.editorWidth ? front.editorWidth() : std::nullopt;
    if (!width) {
        platform::beep();
        return false;
    }
    controller().setValue(QStringLiteral("PLMDesiredEditorWidth"), *width);
    return true;
}

bool updateDefaultStylesFromProjectPackage(const QString& packagePath)
{
    if (packagePath.isEmpty()) {
        platform::beep();
        return false;
    }
    const QString source = QDir(packagePath).filePath(QStringLiteral("Files/styles.xml"));
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(true);
    // A missing support folder or a project without a styles file gives false with no alert; the
    // alert below is kept for a failed read or write.
    if (support.isEmpty() || !QFileInfo(source).isFile())
        return false;
    QFile file(source);
    platform::Error error;
    // The old defaults stay whole until the project's styles are written in full.
    if (!file.open(QIODevice::ReadOnly)
        || !platform::writeDataToFileAtomically(file.readAll(), QDir(support).filePath(DefaultStylesName), &error)) {
        JXRunAlertPanel(platform::localized("The styles could not be saved for new projects."),
            platform::localized("The project's styles could not be copied to the program's support folder. Check "
                                "that the folder can be written to."),
            {}, {}, {}, {});
        return false;
    }
    return true;
}

bool resetStylesToDefaults()
{
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(false);
    if (support.isEmpty())
        return true;
    const QString path = QDir(support).filePath(DefaultStylesName);
    // Success means that no stored styles remain, so a file that was never there also counts. The
    // existence test is needed because QFile::remove answers false for a missing file.
    return !QFileInfo::exists(path) || QFile::remove(path);
}

void setBibliographyManagerFromDesktopEntry(const QString& path)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty())
        return;
    // completeBaseName() cuts only the last suffix, so "org.example.refs.desktop" is stored as
    // "org.example.refs", where baseName() would leave just "org".
    controller().setValue(QStringLiteral("PLMBibliographyManagerName"), info.completeBaseName());
}

void resetBibliographyManager()
{
    controller().setValue(QStringLiteral("PLMBibliographyManagerName"), QVariant());
}

void changeTextScale(qint64 tag, const std::function<std::optional<qint64>(qint64 current)>& ask)
{
    const QString key = QStringLiteral("PLMDefaultTextZoom");
    if (tag != -1) {
        controller().setValue(key, tag);
        return;
    }
    if (!ask)
        return;
    // The test is for the presence of an answer, not its value, so even a zoom of 0 would be
    // stored. The function is handed the current zoom to start from.
    if (const std::optional<qint64> zoom = ask(platform::UserDefaults::standard().integerForKey(key)))
        controller().setValue(key, *zoom);
}

platform::Attributes textAttributesToApplyFromTextView(const platform::TextView& view)
{
    const platform::TextStorage* storage = view.textStorage();
    const qsizetype length = storage ? storage->length() : 0;
    if (length == 0)
        return JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributes(view.typingAttributes());
    // The clamp keeps a selection that lies outside the text from producing an invalid index. With
    // 5 characters, a location of 2 reads index 2, while 5 or more reads index 4, the last
    // character.
    const qsizetype start = std::clamp<qsizetype>(view.selectedRange().location, 0, length);
    const qsizetype index = start >= length ? length - 1 : start;
    return JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributes(storage->attributesAtIndex(index));
}

QStringList importTextTypeExtensions()
{
    QStringList extensions;
    const QVariantList entries
        = platform::UserDefaults::standard().objectForKey(QStringLiteral("PLMImportableTextTypes")).toList();
    // An entry without an extension still adds an empty string, so positions in the result match
    // the rows of the table.
    for (const QVariant& entry : entries)
        extensions.append(entry.toMap().value(QStringLiteral("Extension")).toString());
    return extensions;
}

void setImportTextTypeExtensions(const QStringList& extensions)
{
    QVariantList entries;
    for (const QString& extension : extensions) {
        // Blanks go first, so that a dot behind them is found: " .md " becomes "md" and "..tex"
        // becomes "tex".
        QString clean = extension.trimmed();
        while (clean.startsWith(QLatin1Char('.')))
            clean.remove(0, 1);
        // Each entry is built anew with the extension alone; nothing else from the previously
        // stored table is carried over.
        entries.append(QVariantMap {{QStringLiteral("Extension"), clean}});
    }
    controller().setValue(QStringLiteral("PLMImportableTextTypes"), entries);
}

QString converterDownloadPageURL()
{
    // On Linux the outside programs come as the distribution's packages, which the README names. It is
    // installed in the package's documentation folder; a program run from its build folder finds the source's.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // The installed location is tried first. For a program in /usr/bin it resolves to
    // /usr/share/doc/plumener/README.md.
    for (const QString& readme :
        {QStringLiteral("../share/doc/plumener/README.md"), QStringLiteral("../../README.md")}) {
        const QString path = QDir::cleanPath(programFolder.filePath(readme));
        if (QFileInfo::exists(path)) {
            QUrl address = QUrl::fromLocalFile(path);
            // Set separately from the path, because fromLocalFile() would treat a "#" in the text
            // as part of the file name.
            address.setFragment(QStringLiteral("outside-programs"));
            return address.toString();
        }
    }
    return QStringLiteral("https://www.plumener.example/learn-and-support?os=Linux");
}

} // namespace PLMPreferenceFolders
