/*
 * Finds the full path of a command-line tool by running "which" with a widened PATH and, if that
 * gives nothing, by looking through folders directly. The public lookups all end in
 * fullPathToExecutable_additionalSearchPaths, which first asks a table shared by the whole process
 * and runs searchedPathToExecutable only for a question it has not met. The system folders are
 * process-wide state too, and are part of the table's key, so replacing them leads to a new
 * search.
 */
#include "JXTaskAdditions.h"

#include "platform/foundation/ChildProcessTether.h"
#include "platform/foundation/PathUtilities.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <QHash>

#include <mutex>
#include <utility>

namespace JXTaskAdditions {

namespace {
QStringList& systemFolders()
{
    static QStringList folders {QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin")};
    return folders;
}

// Answers already found in this run, keyed by everything the search depends on: the tool, the extra
// folders, PATH and the system folders. Asking runs a process, which windows opened again should not pay for.
struct FoundExecutables {
    // Guards paths; it is held for a lookup, an insert or a clear, not during a search.
    std::mutex mutex;
    QHash<QString, QString> paths;
};

FoundExecutables& foundExecutables()
{
    static FoundExecutables found;
    return found;
}

QString searchKey(const QString& toolName, const std::optional<QStringList>& additionalFolders, const QString& path)
{
    // U+0000 cannot occur in a Unix path, so it keeps neighbouring parts of the key from running
    // together. A missing folder list is written as "-" and an empty one as nothing, which keeps
    // those two questions apart.
    const QChar separator(0);
    return toolName + separator + (additionalFolders ? additionalFolders->join(u':') : QStringLiteral("-")) + separator
        + path + separator + systemFolders().join(u':');
}

QString searchedPathToExecutable(
    const QString& toolName, const std::optional<QStringList>& additionalFolders, QProcessEnvironment environment);
} // namespace

QStringList systemExecutableFolders()
{
    return systemFolders();
}

QStringList setSystemExecutableFolders(const QStringList& folders)
{
    // Kept answers need no clearing here: they stay under the key with the old folders and are
    // found again when those are put back.
    return std::exchange(systemFolders(), folders);
}

void forgetFoundExecutables()
{
    FoundExecutables& found = foundExecutables();
    const std::lock_guard lock(found.mutex);
    found.paths.clear();
}

QString fullPathToExecutable_additionalSearchPaths(
    const QString& toolName, const std::optional<QStringList>& additionalFolders)
{
    if (toolName.isEmpty())
        return QString();
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    FoundExecutables& found = foundExecutables();
    const QString key = searchKey(toolName, additionalFolders, environment.value(QStringLiteral("PATH")));
    {
        // The lock ends with this block, before the process is run, so a slow search does not hold
        // up other threads. Two threads may then search for the same key at once; the later insert
        // replaces the earlier.
        const std::lock_guard lock(found.mutex);
        if (const auto known = found.paths.constFind(key); known != found.paths.cend())
            return *known;
    }
    const QString path = searchedPathToExecutable(toolName, additionalFolders, environment);
    const std::lock_guard lock(found.mutex);
    // A failed search is stored as well, as a null string, and is answered from the table until
    // the key changes or forgetFoundExecutables is called.
    found.paths.insert(key, path);
    return path;
}

namespace {
QString searchedPathToExecutable(
    const QString& toolName, const std::optional<QStringList>& additionalFolders, QProcessEnvironment environment)
{
    if (additionalFolders) {
        // The environment is a copy, so this process's own PATH stays as it is. With PATH
        // "/bin::/usr/bin" and the folders "/usr/bin", "/opt/local/bin" the child gets
        // "/bin:/usr/bin:/opt/local/bin": the empty part and the duplicate are left out, and the
        // user's order comes first.
        QStringList parts = environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
        for (const QString& folder : *additionalFolders) {
            if (!parts.contains(folder))
                parts.append(folder);
        }
        environment.insert(QStringLiteral("PATH"), parts.join(u':'));
    }

    QProcess which;
    which.setProcessEnvironment(environment);
    which.setStandardInputFile(QProcess::nullDevice());
    const platform::ChildProcessTether tether(which);
    // "--" ends the options, so a tool name that begins with a dash is still taken as a name.
    which.start(QStringLiteral("/usr/bin/which"), {QStringLiteral("-a"), QStringLiteral("--"), toolName});
    // -1 waits without a time limit, so the calling thread is blocked until the child ends.
    if (which.waitForStarted(-1) && which.waitForFinished(-1) && which.exitStatus() == QProcess::NormalExit
        && which.exitCode() == 0) {
        const QString output = QString::fromUtf8(which.readAllStandardOutput()).trimmed();
        for (const QString& line : output.split(u'\n')) {
            // Only a line with an absolute path counts; with -a there may be several, and the
            // first one is the first on PATH.
            if (line.startsWith(u'/'))
                return line;
        }
    }

    // Reached when "which" could not start, failed or printed no absolute path.
    QStringList folders = systemFolders();
    if (additionalFolders)
        folders.append(*additionalFolders);
    for (const QString& folder : folders) {
        const QString candidate = platform::appendingPathComponent(folder, toolName);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}
} // namespace

QString fullPathToExecutable(const QString& toolName)
{
    return fullPathToExecutable_additionalSearchPaths(
        toolName, _jxStandardExecutableSearchPathsForExecutable(toolName));
}

QString fullPathToExecutable_additionalSearchPaths_includeStandardAdditionalPaths(
    const QString& toolName, const QStringList& additionalFolders, bool includeStandard)
{
    QStringList folders = additionalFolders;
    if (includeStandard) {
        for (const QString& folder : _jxStandardExecutableSearchPathsForExecutable(toolName)) {
            if (!folders.contains(folder))
                folders.append(folder);
        }
    }
    // The list is passed even when it is empty, so PATH is still split and joined again, unlike
    // with a missing list.
    return fullPathToExecutable_additionalSearchPaths(toolName, folders);
}

QStringList _jxStandardExecutableSearchPathsForExecutable(const QString&)
{
    return {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/opt/local/bin"),
        QStringLiteral("/opt/local/sbin")};
}

void runSampleWithPath_seconds(const QString& outputPath, qint64 seconds)
{
    QProcess::startDetached(QStringLiteral("/usr/bin/sample"),
        {QCoreApplication::applicationName(), QString::number(seconds), QStringLiteral("-file"), outputPath});
}

} // namespace JXTaskAdditions
