/*
 * Gives identical CSS one file in the output: a sheet is compared byte for byte with those already
 * in the folder, and only one without a match goes to the caller's write function. Nothing is
 * remembered between calls; the folder's contents are the record.
 */
#include "app/compile/PLMCompileStylesheetFiles.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<QString> PLMCompileStylesheetFiles::stylesheetSubPath(const QString& css, const QString& basePath,
    const std::function<bool(const QByteArray& data, const QString& path)>& write)
{
    // The css folder lies inside basePath, so basePath is itself a folder.
    const QString folder = QDir(basePath).filePath(QStringLiteral("css"));
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return std::nullopt;
    const QByteArray wanted = css.toUtf8();
    for (const QString& existing :
        JXFileManagerExtensions::pathsForContentsOfType_atPath(QStringLiteral("css"), folder).value_or(QStringList())) {
        QFile file(existing);
        // The size first: a sheet of another size is not read.
        if (QFileInfo(existing).isFile() && QFileInfo(existing).size() == wanted.size()
            && file.open(QIODevice::ReadOnly) && file.readAll() == wanted)
            return QStringLiteral("css/") + QFileInfo(existing).fileName();
    }
    const QString path = JXFileManagerAdditions::uniquePathForPath_numberSeparator(
        QDir(folder).filePath(QStringLiteral("stylesheet.css")), QString());
    if (!write(wanted, path))
        return std::nullopt;
    // The name comes from path, since a different sheet may already hold stylesheet.css.
    return QStringLiteral("css/") + QFileInfo(path).fileName();
}
