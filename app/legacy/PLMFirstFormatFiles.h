#pragma once

#include "app/PlumenerExport.h"

#include <QHash>
#include <QString>
#include <optional>

// Files of first-format and oldest-format packages, shared by the update steps.
namespace PLMFirstFormatFiles {

// The entry of the folder with this name in any case (first-format packages come from file systems that
// ignore case); the name itself in the folder when there is none.
PLM_EXPORT QString entryIgnoringCase(const QString& folder, const QString& name);
// The entries of one folder by name in any case, listed once for many look-ups.
class PLM_EXPORT FolderEntries {
public:
    explicit FolderEntries(const QString& folder);
    // As entryIgnoringCase, without listing the folder again.
    QString entryIgnoringCase(const QString& name) const;

private:
    QString m_folder;
    QHash<QString, QString> m_byFoldedName;
};
// Whether a key or title can name a file of the package without leaving it: not empty, no separator, not
// "." or "..", no NUL.
PLM_EXPORT bool isSafeFileName(const QString& name);
// An item number written in decimal, as the binder strings key it; nothing for anything else.
PLM_EXPORT std::optional<qint64> itemNumberFromKey(const QString& key);
// Moves the file or folder unless something is at the target already (then the source stays).
PLM_EXPORT bool moveWithoutReplacing(const QString& source, const QString& target);
// Moves an input no step could convert into "Settings" as "<name>.unconverted" (numbered when taken).
PLM_EXPORT bool keepUnconverted(const QString& projectPath, const QString& path);
// Copies a file or a folder with its contents.
PLM_EXPORT bool copyRecursively(const QString& source, const QString& target);
// Removes a file or a folder with its contents.
PLM_EXPORT bool removeRecursively(const QString& path);

} // namespace PLMFirstFormatFiles
