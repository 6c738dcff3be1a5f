#pragma once

// The paths in a project package that the package layout and the item files' part both build.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringView>

namespace plmitemfilepaths {

// QDir(folder).filePath(name), without making a QDir (and its file engine look-up) for the common case of a
// relative name in an absolute folder: a compile asks for three paths of every item it reads.
inline QString pathInFolder(const QString& folder, const QString& name)
{
    if (!folder.startsWith(u'/') || name.isEmpty() || name.startsWith(u'/') || name.contains(u':'))
        return QDir(folder).filePath(name);
    // QDir drops one slash at the end of its path, but for the root.
    const QStringView base = folder.size() > 1 && folder.endsWith(u'/') ? QStringView(folder).chopped(1) : folder;
    QString path;
    path.reserve(base.size() + 1 + name.size());
    path.append(base);
    if (!base.endsWith(u'/'))
        path.append(u'/');
    path.append(name);
    return path;
}

// The path with its extension replaced.
inline QString replacingExtension(const QString& path, const QString& extension)
{
    // A file in a folder, by a path without doubled separators and a name that starts with no dot (every item
    // file's, read thousands of times by a compile), is answered from its characters as the file-system
    // classes below answer it.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash > 0 && path.at(slash - 1) != u'/' && slash + 1 < path.size() && path.at(slash + 1) != u'.') {
        const QStringView name = QStringView(path).sliced(slash + 1);
        const qsizetype firstDot = name.indexOf(u'.');
        const bool hasSuffix = firstDot >= 0 && firstDot + 1 < name.size();
        const QStringView base = hasSuffix ? name.first(name.lastIndexOf(u'.')) : name;
        QString replaced;
        replaced.reserve(slash + 1 + base.size() + 1 + extension.size());
        replaced.append(QStringView(path).first(slash + 1)).append(base).append(u'.').append(extension);
        return replaced;
    }
    const QFileInfo info(path);
    const QString base
        = info.completeSuffix().isEmpty() ? info.fileName() : info.fileName().chopped(info.suffix().size() + 1);
    return QDir(info.path()).filePath(base + u'.' + extension);
}

} // namespace plmitemfilepaths
