/*
 * Decides where a format is saved and writes it there. save takes the target from chosenPath,
 * which builds a new file name through fileNameForFormatName once the name or location has
 * changed, and removes the superseded file after the new one is on disk. isSameFile keeps a change
 * of letter case from being treated as a second file.
 */
#include "app/compileformateditor/PLMCompileFormatSaving.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString PLMCompileFormatSaving::fileNameForFormatName(const QString& name)
{
    QString cleaned;
    for (const QChar c : name) {
        // Separators and control characters are dropped, not replaced, so "Part 1/2" becomes "Part
        // 12.plmformat".
        if (c == QLatin1Char('/') || c == QLatin1Char(':') || c == QLatin1Char('\\')
            || c.category() == QChar::Other_Control)
            continue;
        cleaned += c;
    }
    cleaned = cleaned.trimmed();
    // A name of dots alone would name the folder or its parent.
    if (cleaned.isEmpty() || cleaned.count(QLatin1Char('.')) == cleaned.size())
        cleaned = platform::localized("Format");
    return cleaned + QStringLiteral(".plmformat");
}

bool PLMCompileFormatSaving::isSameFile(const QString& first, const QString& second)
{
    struct stat a { };
    struct stat b { };
    if (::stat(QFile::encodeName(first).constData(), &a) != 0 || ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    // Device and inode together identify a file however its path is spelled.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString PLMCompileFormatSaving::chosenPath(const Request& request)
{
    const bool nameUnchanged = request.name == request.originalName;
    if (!request.editedPath.isEmpty() && request.locationUnchanged && nameUnchanged)
        return request.editedPath;
    const QString fileName = !request.editedPath.isEmpty() && nameUnchanged ? QFileInfo(request.editedPath).fileName()
                                                                            : fileNameForFormatName(request.name);
    const QString candidate = QDir(request.folder).filePath(fileName);
    // A name that differs only in letter case on a file system that ignores case is the format's own file.
    if (!request.editedPath.isEmpty() && isSameFile(candidate, request.editedPath))
        return candidate;
    return JXFileManagerAdditions::uniquePathForPath(candidate);
}

PLMCompileFormatSaving::Result PLMCompileFormatSaving::save(const Request& request, const QByteArray& data)
{
    Result result;
    result.path = chosenPath(request);
    // With neither a folder nor an edited file nothing is written; the result keeps its path and
    // written stays false.
    if (request.folder.isEmpty() && request.editedPath.isEmpty())
        return result;
    QDir().mkpath(QFileInfo(result.path).absolutePath());
    if (!platform::writeDataToFileAtomically(data, result.path))
        return result;
    result.written = true;
    const QString old = request.editedPath;
    // The old file goes last, so a failed write leaves it in place. Where both paths reach one
    // file, removing the old path would delete what was just written.
    if (!old.isEmpty() && QFileInfo::exists(old) && !isSameFile(old, result.path) && !QFile::remove(old))
        result.oldFileLeft = old;
    return result;
}
