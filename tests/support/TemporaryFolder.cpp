/*
 * Writes and reads whole files for tests; a file that cannot be opened gives an empty path or
 * empty bytes instead of a test failure.
 */
#include "TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TemporaryFolderTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = pathFor(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

QByteArray TemporaryFolderTest::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
