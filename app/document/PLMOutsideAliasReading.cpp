/*
 * Follows a project's linked items to the files they stand for, and asks the writer before files
 * outside the package are read. resolvedAliasPath turns an item's content path into one that
 * exists where it can, and writes what it had to search for back to the item.
 * outsideTargetOfContentPath tells whether a path leaves the package, and mayReadFiles settles
 * such targets in one panel. Its answers stay in m_answers, so asking again about the same target
 * is silent.
 */
#include "app/document/PLMOutsideAliasReading.h"

#include "app/binder/PLMBinderDocument.h"

#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace plmoutsidealiasreading {

// The one file of that name below the folder (hidden items and package contents skipped); nothing when there
// is none, a second one, or the search took more than a second, so that a large folder never stalls.
std::optional<QString> onlyFileNamedBelow(const QString& name, const QString& folder)
{
    QElapsedTimer timer;
    timer.start();
    std::optional<QString> match;
    QStringList pending {folder};
    while (!pending.isEmpty()) {
        const QDir dir(pending.takeLast());
        const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        for (const QFileInfo& entry : entries) {
            if (entry.fileName() == name) {
                if (match)
                    return std::nullopt;
                match = entry.filePath();
            }
            // Links to folders are not entered, so a link back to a parent cannot send the walk in
            // circles. A package can itself be the match.
            if (entry.isDir() && !entry.isSymLink() && !platform::isFilePackageAtPath(entry.filePath()))
                pending.append(entry.filePath());
            // Running out of time drops even a match already found, since a second one may lie in
            // what is still unread.
            if (timer.elapsed() > 1000)
                return std::nullopt;
        }
    }
    return match;
}

} // namespace plmoutsidealiasreading

QString PLMOutsideAliasReading::outsideTargetOfContentPath(const QString& contentPath, const QString& projectPath)
{
    // The canonical path has its links followed, so a file is judged by where it leads and not by
    // where its link lies. It is empty for a broken link.
    const QString canonical = QFileInfo(contentPath).canonicalFilePath();
    if (canonical.isEmpty() || JXAttributedStringAdditions::isPathInsideProjectPackage(canonical, projectPath))
        return QString();
    return canonical;
}

bool PLMOutsideAliasReading::mayReadFiles(const QStringList& targets)
{
    QStringList unanswered;
    for (const QString& target : targets) {
        if (!m_answers.contains(target) && !unanswered.contains(target))
            unanswered.append(target);
    }
    if (!unanswered.isEmpty()) {
        const bool agreed = JXRunAlertPanel(platform::localized("Read files from outside the project?"),
                                platform::localized("These items' files are links to files outside the project's "
                                                    "package:")
                                    + u'\n' + unanswered.join(u'\n'),
                                platform::localized("Read"), platform::localized("Don't Read"), QString(), QString())
            == platform::AlertFirstButtonReturn;
        // One answer holds for all files listed in the panel, and a refusal is kept too.
        for (const QString& target : std::as_const(unanswered))
            m_answers.insert(target, agreed);
    }
    // With A agreed to and B declined, {A, B} gives false and {A} true; an empty list gives true.
    return std::all_of(
        targets.cbegin(), targets.cend(), [&](const QString& target) { return m_answers.value(target); });
}

QString PLMOutsideAliasReading::resolvedAliasPath(
    const PLMBinderDocumentPointer& item, const QString& contentPath, const QString& projectPath)
{
    const QFileInfo content(contentPath);
    // exists() follows a link and is false for a broken one, so isSymLink() is what tells a lost
    // target from a file that is not there at all.
    if (!content.exists() && !content.isSymLink())
        return contentPath;
    const bool wasMarked = item->mediaFileIsAlias();
    // A link whose target has gone is still an alias: that is the case to resolve.
    if (!wasMarked && !content.isSymLink())
        return contentPath;

    QString answer;
    QString resolvedTarget;
    if (content.isSymLink()) {
        resolvedTarget = content.symLinkTarget();
        if (!resolvedTarget.isEmpty() && QFileInfo::exists(resolvedTarget))
            answer = resolvedTarget;
    }

    // Stays false when the link itself leads to an existing file; the stored alias path is then
    // left alone.
    bool remember = false;
    if (answer.isEmpty()) {
        const QString projectFolder = QFileInfo(projectPath).absolutePath();
        const QString aliasPath = item->aliasPath();
        bool nameTestHolds = false;
        if (!aliasPath.isEmpty()) {
            if (QFileInfo::exists(aliasPath)) {
                answer = aliasPath;
                remember = true;
            } else {
                const QStringList components = QDir::cleanPath(aliasPath).split(u'/', Qt::SkipEmptyParts);
                nameTestHolds = components.contains(QFileInfo(projectFolder).fileName());
                if (!aliasPath.startsWith(projectFolder)) {
                    // Looks for the old path's tail under each folder from the project's upwards.
                    // With the alias /old/Work/art/x.pdf and the project in /new/Work/Book, "Book"
                    // is not in the old path, but "Work" is, so /new/Work/art/x.pdf is tried.
                    for (QString folder = projectFolder; folder.size() > 1 && answer.isEmpty();
                         folder = QFileInfo(folder).absolutePath()) {
                        const qsizetype at = components.indexOf(QFileInfo(folder).fileName());
                        if (at < 0)
                            continue;
                        const QString candidate = QDir(folder).filePath(components.mid(at + 1).join(u'/'));
                        // Without a component after the matched one the candidate would be the
                        // folder itself, which exists and would wrongly pass as the file.
                        if (at + 1 < components.size() && QFileInfo::exists(candidate)) {
                            answer = candidate;
                            remember = true;
                        }
                    }
                }
            }
        }
        if (answer.isEmpty()) {
            // The link's lost target names the file before the stored path does; the title serves
            // only when neither gives a name.
            QString name = QFileInfo(!resolvedTarget.isEmpty() ? resolvedTarget : aliasPath).fileName();
            if (name.isEmpty()) {
                if (item->title().isEmpty())
                    return contentPath;
                name = item->title() + u'.' + item->pathExtension();
            }
            const QString beside = QDir(projectFolder).filePath(name);
            if (QFileInfo::exists(beside)) {
                answer = beside;
                // The search by name runs only if the stored path is dead and one of its
                // components equals the project folder's name.
                remember = true;
            } else if (nameTestHolds) {
                if (const std::optional<QString> found
                    = plmoutsidealiasreading::onlyFileNamedBelow(name, projectFolder)) {
                    answer = *found;
                    remember = true;
                }
            }
        }
    }
    if (answer.isEmpty())
        return contentPath;
    if (remember)
        item->setAliasPath(answer);
    if (!wasMarked)
        item->setMediaFileIsAlias(true);
    return answer;
}
