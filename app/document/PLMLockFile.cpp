/*
 * Writes a project's lock text, parses such a text into a map, and ranks how an existing lock
 * relates to this program's own. The comparison goes from equal text to equal values, then the app
 * name, then a single differing key, and the first match decides.
 */
#include "PLMLockFile.h"

#include "framework/foundation/JXDictionaryAdditions.h"

namespace PLMLockFile {

QString lockFileString(const QString& platformName, const QString& host, const QString& user, const QString& uuid,
    const QString& app, const QString& projectPath, const QString& appPath)
{
    // One call with all seven values fills the places in a single pass, so a path that itself
    // holds "%1" is kept as it is.
    return QStringLiteral("platform=%1\nhost=%2\nuser=%3\nuuid=%4\napp=%5\nproject_path=%6\napp_path=%7")
        .arg(platformName, host, user, uuid, app, projectPath, appPath);
}

QVariantMap linesOfLockFileString(const QString& text)
{
    QVariantMap lines;
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            lines.insert(line, QString());
        else
            lines.insert(line.left(equals), line.mid(equals + 1));
    }
    return lines;
}

PLMLockFileResult compareLockFileString_withOwnString(
    const std::optional<QString>& existing, const QString& own, QVariantMap* info)
{
    if (info)
        info->clear();
    if (!existing)
        return PLMLockFileResult::InUseByAnotherProgram;
    if (*existing == own)
        return PLMLockFileResult::LeftByThisUser;

    const QVariantMap theirs = linesOfLockFileString(*existing);
    const QVariantMap ours = linesOfLockFileString(own);
    // The same values written in another order are still this user's own lock.
    if (theirs == ours)
        return PLMLockFileResult::LeftByThisUser;
    if (info)
        *info = theirs;
    if (theirs.value(AppKey).toString() != AppName)
        return PLMLockFileResult::InUseByAnotherProgram;
    // Equal maps have already returned, so a match with one key left out means that this key
    // differs. If both paths differ, neither test holds and the lock counts as in use elsewhere.
    if (theirs.size() == 7 && ours.size() == 7) {
        if (JXDictionaryAdditions::isEqualToDictionary_exceptForKey(theirs, ours, ProjectPathKey))
            return PLMLockFileResult::CopiedWhileOpen;
        if (JXDictionaryAdditions::isEqualToDictionary_exceptForKey(theirs, ours, AppPathKey))
            return PLMLockFileResult::OpenInAnotherCopy;
    }
    return PLMLockFileResult::InUseElsewhere;
}

} // namespace PLMLockFile
