#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QStringList>

// The program's folders under the user's home: one for settings ($XDG_CONFIG_HOME/Plumener), one for the cache
// ($XDG_CACHE_HOME/Plumener) and the data folder ($XDG_DATA_HOME/Plumener, with the logs and crash logs).
// Earlier runs named the organisation as well as the program, and so kept settings and cache one folder deeper
// ("Plumener/Plumener"), and wrote crash logs to a "Logs" folder of the data folder itself; the first start
// moves what they left into place.
namespace PLMHomeFolders {

struct EarlierFolder {
    QString from;
    QString to;
    // Only the entries whose names start with it (empty: every entry); the folder is someone else's too.
    QString namePrefix;
};

// The earlier folders of the program named `applicationName`, under the current XDG folders.
PLM_EXPORT QList<EarlierFolder> earlierFolders(const QString& applicationName);

// Moves the entries of `from` into `to` (made when missing), merging folders that exist on both sides and
// never replacing a file or folder already in `to`; what cannot be moved stays where it is. `from` is removed
// once it is empty. Answers the paths left in `from`.
PLM_EXPORT QStringList moveIntoPlace(const QString& from, const QString& to, const QString& namePrefix = {});

// Moves every earlier folder into place; a line on standard error names each path left behind.
PLM_EXPORT void moveEarlierFoldersIntoPlace(const QString& applicationName);

} // namespace PLMHomeFolders
