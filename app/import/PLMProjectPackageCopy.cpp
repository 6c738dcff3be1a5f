/*
 * Copies files and folder trees while passing over symbolic links, and reads a package's format
 * version without changing the package. Both copy routines carry on after an entry fails and fold
 * the outcomes into one result, so false can leave a partial copy behind. The version look-up
 * finds the file and hands its bytes to the parser, which gives a number or nothing.
 */
#include "app/import/PLMProjectPackageCopy.h"

#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cctype>

bool PLMProjectPackageCopy::copyPackage_toPath(const QString& source, const QString& destination)
{
    const QFileInfo info(source);
    // The destination must be new. This holds for the recursive calls as well, because their
    // targets lie inside a folder made a moment ago.
    if (info.isSymLink() || !info.isDir() || QFileInfo::exists(destination) || !QDir().mkpath(destination))
        return false;
    bool copiedAll = true;
    for (const QFileInfo& entry :
        QDir(source).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString target = QDir(destination).filePath(entry.fileName());
        // A link passed over is not a failure: copiedAll keeps its value.
        if (entry.isSymLink())
            continue;
        // The copy stands left of && so that it runs even when copiedAll is already false; the
        // other way round, one failure would stop all later copies.
        if (entry.isDir())
            copiedAll = copyPackage_toPath(entry.filePath(), target) && copiedAll;
        else if (entry.isFile())
            copiedAll = platform::copyRegularFile(entry.filePath(), target) && copiedAll;
    }
    return copiedAll;
}

bool PLMProjectPackageCopy::copyFilesOfFolder_toFolder(
    const QString& source, const QString& destination, QStringList* leftOutLinks)
{
    const QFileInfo info(source);
    if (info.isSymLink() && leftOutLinks)
        leftOutLinks->append(source);
    if (info.isSymLink() || !info.isDir())
        return false;
    if (!QFileInfo(destination).isDir() && !QDir().mkpath(destination))
        return false;
    bool copiedAll = true;
    for (const QFileInfo& entry : QDir(source).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::System)) {
        if (entry.isSymLink() && leftOutLinks)
            leftOutLinks->append(entry.filePath());
        if (entry.isSymLink() || !entry.isFile())
            continue;
        const QString target = QDir(destination).filePath(entry.fileName());
        // exists() follows links and is false for a broken one, so the second test is what keeps a
        // name taken by such a link.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        copiedAll = platform::copyRegularFile(entry.filePath(), target) && copiedAll;
    }
    return copiedAll;
}

bool PLMProjectPackageCopy::isUniqueIDName(const QString& name)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return form.match(name).hasMatch();
}

std::optional<qint64> PLMProjectPackageCopy::versionNumberFromVersionFileData(const QByteArray& data)
{
    const QByteArray text = data.trimmed();
    qsizetype digits = 0;
    // Nine digits always fit the number type: "1234567890" is read as 123456789.
    while (digits < text.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(text.at(digits))))
        ++digits;
    if (digits == 0)
        return std::nullopt;
    const qint64 version = text.left(digits).toLongLong();
    return version == 17 ? 20 : version;
}

qint64 PLMProjectPackageCopy::versionNumberOfPackageAtPath(const QString& path)
{
    const QFileInfo file(QDir(path).filePath(QStringLiteral("Files/version.txt")));
    if (file.isSymLink() || !file.isFile())
        return -1;
    const std::optional<QByteArray> bytes = platform::readFileContents(file.filePath());
    return bytes ? versionNumberFromVersionFileData(*bytes).value_or(-1) : -1;
}
