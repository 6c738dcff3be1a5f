/*
 * Writes chosen binder items to disk as a file or a folder tree, building the result in a hidden
 * folder and renaming it into place at the end. exportBinderDocuments_toPath_options checks the
 * target, settles the options, creates the text writer and walks the items. exportFolder recurses
 * through children, while exportBinderDocument writes one item's notes, metadata, snapshots and
 * text or copies its file. These helpers read the options, writer, progress and staging folder
 * from members which the entry method sets first, so they depend on a run being under way. A
 * problem with one item is collected as a failure and the run goes on; a refusal ends it before
 * any item is exported.
 */
#include "app/export/PLMFilesExport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/export/PLMExportTextWriter.h"
#include "app/ports/PLMExportProjectPort.h"

#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

namespace {

// Answers true when there is nothing to remove, so callers can use it as "this path is now free".
// exists() and isDir() follow symbolic links, hence the extra tests: a link whose target is gone
// still counts as present, and a link to a folder is removed as a link, leaving the folder behind
// it alone.
bool removeExportedItem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// Puts the new item in the old one's place: the old one is moved aside first and comes back when the new
// one cannot be moved in, so that a failure never leaves neither.
bool replaceWithExport(const QString& target, const QString& replacement)
{
    QString aside;
    // QFile::rename does not overwrite, so an occupied target has to be vacated first. The second
    // test catches a dangling link, which exists() reports as absent.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        aside = JXFileManagerAdditions::uniquePathForPath(target + QStringLiteral(".previous"));
        if (!QFile::rename(target, aside))
            return false;
    }
    if (!QFile::rename(replacement, target)) {
        if (!aside.isEmpty())
            QFile::rename(aside, target);
        return false;
    }
    // The old item is deleted only once the new one stands at the target; deleting it earlier
    // would leave nothing to move back.
    if (!aside.isEmpty())
        removeExportedItem(aside);
    return true;
}

// Hidden entries count as content, so an export that consists only of a dot file is not mistaken
// for an empty one.
bool exportFolderHoldsAnything(const QString& folder)
{
    return !QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}

// Builds labelled lines, then the custom metadata lines, a blank line and the synopsis. An invalid
// date leaves the value after its label blank. The strings go to a single arg() call, which fills
// the places in one pass, so a keyword or label holding "%1" is kept as typed; chained calls would
// substitute into it.
QString exportMetaDataText(const PLMExportMetaData& data)
{
    const QLocale locale;
    const auto date = [&](const QDateTime& when) {
        return when.isValid() ? locale.toString(when.date(), QLocale::LongFormat) + u' '
                + locale.toString(when.time(), QLocale::ShortFormat)
                              : QString();
    };
    return QStringLiteral("%1: %2\n%3: %4\n%5: %6\n%7: %8\n%9: %10\n")
               .arg(platform::localized("Created"), date(data.created), platform::localized("Modified"),
                   date(data.modified), data.statusTitle, data.statusName, data.labelTitle, data.labelName,
                   platform::localized("Keywords"), data.keywords.join(QStringLiteral(", ")))
        + data.customMetaData.join(u'\n') + QStringLiteral("\n\n") + data.synopsis;
}

} // namespace

PLMFilesExport::PLMFilesExport(PLMExportProjectPort& project)
    : m_project(project)
{
}

// Drops an item that lies below another selected one, since the ancestor's export already brings
// it along, and keeps the first of any duplicates in the given order. The count covers descendants
// too, for the progress bar: a folder with 3 descendants, selected together with one of them,
// gives a list of 1 and a count of 4.
PLMBinderDocumentList PLMFilesExport::uniqueBinderDocumentsFromArray_totalDocumentCount(
    const PLMBinderDocumentList& items, qsizetype* count)
{
    PLMBinderDocumentList unique;
    qsizetype total = 0;
    for (const PLMBinderDocumentPointer& item : items) {
        const bool inside = std::any_of(items.cbegin(), items.cend(),
            [&](const PLMBinderDocumentPointer& other) { return other != item && item->isDescendantOfNode(other); });
        if (inside || unique.contains(item))
            continue;
        unique.append(item);
        total += item->descendants().size() + 1;
    }
    if (count)
        *count = total;
    return unique;
}

// Decides what the chosen path means. One item without extras is written under the chosen name
// itself; several items, or notes, metadata or snapshots beside the text, need a folder of that
// name to hold them.
bool PLMFilesExport::exportMakesFolder(const PLMBinderDocumentList& items, const PLMExportOptions& options)
{
    return items.size() > 1 || options.notes || options.metaData || options.snapshots;
}

// An empty answer means the target is acceptable, and without a package path there is nothing to
// protect. Besides the chosen path, the single-item branch at the end of a run checks each final
// target, whose name can differ from the chosen one by its extension.
QString PLMFilesExport::refusalForTarget_packagePath(const QString& path, const QString& packagePath)
{
    if (packagePath.isEmpty())
        return QString();
    if (JXFileManagerExtensions::path_isEqualToOrInsideOrHoldsPath(path, packagePath))
        return platform::localized("The chosen place \"%1\" is the open project, lies inside it or holds it, and "
                                   "exporting there would replace the project. Choose a folder outside the project.")
            .arg(path);
    return QString();
}

// Pads with zeros so that names sort in binder order. The width comes from count + 1, not count:
// with 8 items the third is "3", with 9 the width is that of "10" and it becomes "03", with 99 it
// becomes "003".
QString PLMFilesExport::numberPrefix(qsizetype number, qsizetype count)
{
    const int width = int(QString::number(count + 1).size());
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// Drops path separators, colons and control characters without putting anything in their place,
// then strips leading dots, which would hide the file on Unix. "..Act 1: A/B" becomes "Act 1 AB".
// A title with nothing left becomes the localized "Untitled".
QString PLMFilesExport::fileNameForTitle(const QString& title)
{
    QString name;
    for (const QChar c : title) {
        if (c == u'/' || c == u':' || c.category() == QChar::Other_Control || c == QChar(0))
            continue;
        name.append(c);
    }
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    name = name.trimmed().left(250);
    return name.isEmpty() ? platform::localized("Untitled") : name;
}

// Reads m_options, so it gives the right answer only after the run's options have been stored
// there.
bool PLMFilesExport::exportsChildren(const PLMBinderDocumentPointer& item) const
{
    return !m_options.selectionOnly && !item->binderChildren().isEmpty();
}

PLMFilesExport::Result PLMFilesExport::exportBinderDocuments_toPath_options(const PLMBinderDocumentList& selection,
    const QString& chosenPath, PLMExportOptions options, PLMExportProgress* progress)
{
    Result result;
    const QString path = QFileInfo(chosenPath).absoluteFilePath();
    result.refusal = refusalForTarget_packagePath(path, m_project.packagePath());
    if (!result.refusal.isEmpty())
        return result;
    // With selectionOnly the list is taken as it stands, nested items included, because no item
    // brings its children along; each entry is then one progress step.
    qsizetype total = 0;
    const PLMBinderDocumentList items
        = options.selectionOnly ? selection : uniqueBinderDocumentsFromArray_totalDocumentCount(selection, &total);
    if (options.selectionOnly)
        total = items.size();
    // An empty selection yields a result with no refusal, no failures and no written path, and
    // leaves the disk untouched.
    if (items.isEmpty())
        return result;
    const bool folderMode = exportMakesFolder(items, options);
    const QFileInfo chosen(path);
    const QString parent = chosen.absolutePath();
    QString title;
    m_options = options;
    m_failures.clear();
    if (!folderMode) {
        const PLMBinderDocumentPointer& item = items.first();
        const QString name = chosen.fileName();
        // Takes the extension off the typed name, as the writer adds its own: "Ch. 1.docx" gives
        // "Ch. 1". A name ending in a dot is kept whole. In folder mode the title stays empty and
        // each item uses its own.
        title = name.endsWith(u'.') || chosen.suffix().isEmpty() ? name : chosen.completeBaseName();
        if (item->type() == PLMBinderDocument::FolderType || item->isSpecialRootFolderType() || exportsChildren(item)) {
            // The UUID lets exportFolder recognise this one folder and keep its chosen name
            // instead of making it unique. A folder whose children stay out still counts as a
            // single file, which also rules out batch conversion below.
            m_options.singleFolderOnly = true;
            m_options.singleFolderUUID = item->uniqueID();
            m_options.singleFileOnly = !exportsChildren(item);
        } else {
            m_options.singleFileOnly = true;
        }
        // A single text keeps the extension the author typed, even none, unless every plain-text file is to
        // get its extension.
        if (item->type() == PLMBinderDocument::TextType && PLMExportFormats::isPlainTextFormat(options.format)
            && (!chosen.suffix().isEmpty()
                || !platform::UserDefaults::standard().boolForKey(QStringLiteral("AddTXTExtensionToPlainTextFiles"))))
            m_options.plainTextExtension = chosen.suffix();
    }
    // The export is made in a hidden folder beside the chosen place, which it replaces once complete.
    m_chosenFolder = parent;
    // Lying in the same parent as the target, the result can be put in place by a rename rather
    // than a copy. The chosen name is cut to 100 characters to leave room for the rest, and the
    // random part keeps runs apart.
    m_stagingFolder = QDir(parent).filePath(
        QStringLiteral(".%1.export-%2")
            .arg(chosen.fileName().left(100), QUuid::createUuid().toString(QUuid::WithoutBraces).left(8)));
    if (!QDir().mkpath(m_stagingFolder)) {
        result.refusal = platform::localized("Plumener cannot write in the folder \"%1\". Choose a folder you may "
                                             "write to, or change the folder's permissions, and export again.")
                             .arg(parent);
        return result;
    }
    m_project.setDefaultExportFolder(parent);
    namespace converters = JXAttributedStringAsposeConverters;
    // Must be settled before the writer is constructed, since the writer holds its options by
    // value and would miss a later change.
    m_options.usesBatchConversion = converters::canUseAsposeConverters() && !m_options.singleFileOnly
        && (options.format == PLMExportFormat::DOC || options.format == PLMExportFormat::ODT
            || (options.format == PLMExportFormat::DOCX && converters::shouldUseAsposeConvertersForDocx()));
    PLMExportTextWriter writer(m_project, m_options);
    // Points at a local object, so it is valid only until it is cleared after the batch
    // conversion. The early returns all come before this line.
    m_writer = &writer;
    m_progress = progress;
    if (progress)
        progress->begin(platform::localized("Exporting..."), double(total));

    const QString& root = m_stagingFolder;
    for (qsizetype index = 0; index < items.size(); ++index) {
        const PLMBinderDocumentPointer& item = items.at(index);
        const QString prefix
            = items.size() > 1 && options.usesNumbers ? numberPrefix(index + 1, items.size()) : QString();
        // A text with children also goes through exportFolder, which makes a folder for it and
        // puts its own text inside, next to the children.
        if (item->type() == PLMBinderDocument::FolderType || item->isSpecialRootFolderType() || exportsChildren(item))
            exportFolder(item, root, title, prefix);
        else
            exportBinderDocument(item, root, title, !m_options.singleFileOnly, prefix, true);
    }
    // Has to run before the staging folder is moved or checked for content: the waiting RTF files
    // lie inside it.
    if (!writer.waitingRTFFiles().isEmpty()) {
        if (progress)
            progress->setBusy(platform::localized("Converting files..."));
        writer.batchConvertWaitingFiles(&m_failures);
    }
    m_writer = nullptr;

    // Once on the disk before it takes the old export's place.
    platform::synchronizeFileSystemOfPath(m_stagingFolder);
    if (!exportFolderHoldsAnything(m_stagingFolder)) {
        // Nothing new: whatever stood at the chosen place stays.
        removeExportedItem(m_stagingFolder);
    } else if (folderMode) {
        if (replaceWithExport(path, m_stagingFolder))
            result.writtenPath = path;
        else
            m_failures.append(
                platform::localized("%1: the export could not take the place of what stands there.").arg(path));
    } else {
        // Entries are moved one by one into the parent, because here the staging folder is only a
        // container and not the export itself. The first one placed becomes the reported path.
        for (const QString& name :
            QDir(m_stagingFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            const QString target = QDir(parent).filePath(name);
            if (!refusalForTarget_packagePath(target, m_project.packagePath()).isEmpty()
                || !replaceWithExport(target, QDir(m_stagingFolder).filePath(name)))
                m_failures.append(
                    platform::localized("%1: the export could not take the place of what stands there.").arg(target));
            else if (result.writtenPath.isEmpty())
                result.writtenPath = target;
        }
        removeExportedItem(m_stagingFolder);
    }
    if (!result.writtenPath.isEmpty()) {
        JXFileManagerExtensions::setHidesFileExtension_forFileAtPath(options.hidesExtension, result.writtenPath);
        if (!options.tagNames.isEmpty())
            JXFileManagerExtensions::setTagNames_forFileAtPath(options.tagNames, result.writtenPath);
    }
    if (progress)
        progress->end();
    m_progress = nullptr;
    result.failures = m_failures;
    return result;
}

// A given title wins over the item's own and is used as typed. The cut is repeated here because
// the prefix lengthens a name that may already have 250 characters: "03" and "Storm" give "03
// Storm".
QString PLMFilesExport::nameForItem(
    const PLMBinderDocumentPointer& item, const QString& title, const QString& prefix) const
{
    const QString name = title.isEmpty() ? fileNameForTitle(m_project.displayTitle(item)) : title;
    return (prefix.isEmpty() ? name : prefix + u' ' + name).left(250);
}

void PLMFilesExport::fail(const QString& name, const QString& reason)
{
    // The hidden folder the export is made in is the writer's chosen folder to the writer (a full disk names
    // the folder whose disk has no room).
    QString shown = reason;
    if (!m_stagingFolder.isEmpty() && !m_chosenFolder.isEmpty())
        shown.replace(QDir::toNativeSeparators(m_stagingFolder), QDir::toNativeSeparators(m_chosenFolder));
    m_failures.append(QStringLiteral("%1: %2").arg(name, shown));
}

void PLMFilesExport::advance()
{
    if (m_progress)
        m_progress->advance();
}

// Makes the folder, writes the item's own text into it, then recurses. The item is counted here
// once, so its text is exported with advances set to false. If the folder cannot be made, its
// children are left out and one failure stands for them.
void PLMFilesExport::exportFolder(
    const PLMBinderDocumentPointer& item, const QString& folder, const QString& title, const QString& prefix)
{
    const QString name = nameForItem(item, title, prefix);
    QString path = QDir(folder).filePath(name);
    // The order of the tests matters: removal is tried only for the single chosen folder, so
    // siblings with equal titles are not deleted but get unique names. If the removal fails, the
    // chosen folder gets a unique name as well.
    if (item->uniqueID() != m_options.singleFolderUUID || !removeExportedItem(path))
        path = JXFileManagerAdditions::uniquePathForPath(path);
    if (!QDir().mkpath(path)) {
        fail(name, platform::localized("the folder could not be made."));
        advance();
        return;
    }
    if (!m_options.tagNames.isEmpty())
        JXFileManagerExtensions::setTagNames_forFileAtPath(m_options.tagNames, path);
    advance();
    // The text takes the item's own title, not the chosen one, and repeats the folder's prefix, as
    // in "01 Part One" inside "01 Part One".
    if (!m_project.isRootFolder(item))
        exportBinderDocument(item, path, QString(), true, prefix, false);
    if (m_options.selectionOnly)
        return;
    const PLMBinderDocumentList children = item->binderChildren();
    // Numbering restarts in each folder, and its width follows that folder's child count.
    for (qsizetype index = 0; index < children.size(); ++index) {
        const PLMBinderDocumentPointer& child = children.at(index);
        const QString childPrefix = m_options.usesNumbers ? numberPrefix(index + 1, children.size()) : QString();
        if (child->isLeaf() && child->binderChildren().isEmpty())
            exportBinderDocument(child, path, QString(), true, childPrefix, true);
        else
            exportFolder(child, path, QString(), childPrefix);
    }
}

// The outputs of one item share a base path and are independent: a failed notes file is reported
// and the main text is still written. With makeUnique false the paths are used exactly as built.
void PLMFilesExport::exportBinderDocument(const PLMBinderDocumentPointer& item, const QString& folder,
    const QString& title, bool makeUnique, const QString& prefix, bool advances)
{
    const QString name = nameForItem(item, title, prefix);
    const QString base = QDir(folder).filePath(name);
    const bool isFolder = item->type() == PLMBinderDocument::FolderType || item->isSpecialRootFolderType();
    const bool isText = isFolder || item->isTextType();
    QString error;
    if (m_options.notes && isText && !m_project.notesString(item).isEmpty()) {
        if (const std::shared_ptr<JXTextStorage> notes = m_project.notesText(item)) {
            const bool script = m_options.format == PLMExportFormat::FDX || m_options.format == PLMExportFormat::FCF;
            if (m_writer
                    ->writeText_toBasepath_makeUnique_format(*notes, base + platform::localized(" Notes"), makeUnique,
                        script ? PLMExportFormat::RTF : m_options.format, &error)
                    .isEmpty())
                fail(name + platform::localized(" Notes"), error);
        }
    }
    if (m_options.metaData) {
        QString path = base + u' ' + platform::localized("MetaData") + QStringLiteral(".txt");
        if (makeUnique)
            path = JXFileManagerAdditions::uniquePathForPath(path);
        platform::Error failure;
        const QByteArray data = exportMetaDataText(m_project.metaData(item)).toUtf8();
        // The two calls part replacing an existing file from creating a new one; after
        // uniquePathForPath the path is normally free and the second applies.
        if (QFileInfo::exists(path) ? platform::writeDataToFileAtomically(data, path, &failure)
                                    : platform::writeDataToNewFile(data, path, &failure)) {
            JXFileManagerExtensions::setHidesFileExtension_forFileAtPath(m_options.hidesExtension, path);
            if (!m_options.tagNames.isEmpty())
                JXFileManagerExtensions::setTagNames_forFileAtPath(m_options.tagNames, path);
        } else {
            fail(QFileInfo(path).fileName(), failure.localizedDescription());
        }
    }
    if (m_options.snapshots && isText) {
        const QList<PLMExportSnapshot> snapshots = m_project.snapshots(item);
        if (!snapshots.isEmpty()) {
            QString snapshotsFolder = base + platform::localized(" Snapshots");
            if (makeUnique)
                snapshotsFolder = JXFileManagerAdditions::uniquePathForPath(snapshotsFolder);
            if (!QDir().mkpath(snapshotsFolder)) {
                fail(QFileInfo(snapshotsFolder).fileName(), platform::localized("the folder could not be made."));
            } else {
                for (const PLMExportSnapshot& snapshot : snapshots) {
                    // The date in a fixed form, so that names never hold "/" or ":" whatever the language.
                    QString date = snapshot.date.toString(QStringLiteral("yyyy-MM-dd HH.mm"));
                    // Spaces and dots become underscores while hyphens stay, so a snapshot taken
                    // at 14.07 has a date ending in "_14_07".
                    for (const QChar c : {u'/', u' ', u'.', u':'})
                        date.replace(c, u'_');
                    const QString snapshotTitle
                        = fileNameForTitle(snapshot.title.isEmpty() ? platform::localized("Untitled") : snapshot.title);
                    const QString snapshotName = QStringLiteral("%1 (%2)").arg(snapshotTitle, date).left(250);
                    // Uniqueness is requested whatever makeUnique says, since two snapshots with
                    // the same title from the same minute get the same name.
                    if (m_writer
                            ->writeText_toBasepath_makeUnique(
                                snapshot.text, QDir(snapshotsFolder).filePath(snapshotName), true, &error)
                            .isEmpty())
                        fail(snapshotName, error);
                }
            }
        }
    }
    if (isText) {
        const std::shared_ptr<JXTextStorage> text = m_project.mainText(item);
        // A folder without text of its own gets no file, but a text item gets one even when its
        // text is empty or null, so that it still appears in the export.
        if (!isFolder || (text && text->length() > 0)) {
            const platform::AttributedString content
                = text ? platform::AttributedString(*text) : platform::AttributedString();
            if (m_writer->writeText_toBasepath_makeUnique(content, base, makeUnique, &error).isEmpty())
                fail(name, error);
        }
    } else if (const QString source = m_project.filePath(item); !source.isEmpty()) {
        // The extension comes from the stored file, not the title: an item "Map" kept as a .png
        // file is written as "Map.png".
        const QString extension = QFileInfo(source).suffix();
        QString path = extension.isEmpty() ? base : base + u'.' + extension;
        if (makeUnique)
            path = JXFileManagerAdditions::uniquePathForPath(path);
        QString declined;
        // isFile() follows links, so a link to a vanished file is reported as missing before the
        // question of whether it may be copied arises. QFile::copy comes last and fails rather
        // than overwrite an existing file.
        if (!QFileInfo(source).isFile()) {
            fail(name,
                platform::localized("its file \"%1\" is missing from the project.").arg(QFileInfo(source).fileName()));
        } else if (!m_project.mayCopyFileOf(item, &declined)) {
            fail(name,
                platform::localized("its file is a link to \"%1\", outside the project, and was left out.")
                    .arg(declined));
        } else if (!QFile::copy(source, path)) {
            fail(name, platform::localized("its file could not be copied."));
        } else {
            // QFile::copy carries the source's permissions over, so a read-only original would
            // give a read-only export. Owner write is added to the existing rights before the
            // extension flag and tags are set.
            QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
            JXFileManagerExtensions::setHidesFileExtension_forFileAtPath(m_options.hidesExtension, path);
            if (!m_options.tagNames.isEmpty())
                JXFileManagerExtensions::setTagNames_forFileAtPath(m_options.tagNames, path);
        }
    }
    // False when exportFolder calls for a folder's own text, as it has already counted that item;
    // a second step would push the bar past the total.
    if (advances)
        advance();
}
