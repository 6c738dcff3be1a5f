/*
 * Remembers in the user defaults which sync folders were chosen on this machine, newest first.
 * Storing and looking up both go through canonical(), so different spellings of one existing
 * folder match.
 */
#include "app/sync/PLMFolderSyncChosenFolders.h"

#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace PLMFolderSyncChosenFolders {

namespace {

const QString chosenFoldersKey = QStringLiteral("PLMFolderSyncFoldersChosenOnThisMachine");
// The newest choices are kept; a writer syncs with a few folders, not thousands.
constexpr qsizetype keptChoices = 200;

QString canonical(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath() is empty for a folder that does not exist; the cleaned absolute path
    // then stands in, with links unresolved.
    return resolved.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : resolved;
}

} // namespace

void rememberFolderChosenOnThisMachine(const QString& folder)
{
    const QString path = canonical(folder);
    if (path.isEmpty())
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QStringList chosen = defaults.stringArrayForKey(chosenFoldersKey);
    // Removing first means choosing a folder again moves it to the front without a duplicate.
    chosen.removeAll(path);
    chosen.prepend(path);
    while (chosen.size() > keptChoices)
        chosen.removeLast();
    defaults.setObject(chosenFoldersKey, chosen);
}

bool wasChosenOnThisMachine(const QString& folder)
{
    const QString path = canonical(folder);
    return !path.isEmpty() && platform::UserDefaults::standard().stringArrayForKey(chosenFoldersKey).contains(path);
}

} // namespace PLMFolderSyncChosenFolders
