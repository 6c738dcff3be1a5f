/*
 * Turns a snapshot list kept as one keyed archive file into a folder of snapshot files under the
 * same path. The archive is decoded into a PLMSnapshotList, which is saved to a hidden folder
 * beside the file. Two renames then swap the folder in, so the original file stays where it is
 * until the new folder has been written in full.
 */
#include "PLMXMLGenerator.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/KeyedArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

bool PLMXMLGenerator::convertPlistSnapshotsToXMLSnapshotsAtPath(const QString& path) const
{
    if (!QFileInfo(path).isFile())
        return false;
    std::optional<platform::KeyedUnarchiver> archive = platform::KeyedUnarchiver::fromFile(path);
    if (!archive)
        return false;
    // Two archive layouts are accepted: the list under a top-level "Snapshots" key, or the list as
    // the root object itself.
    const std::optional<QVariant> list = archive->containsTopLevelKey(QStringLiteral("Snapshots"))
        ? archive->decodeTopLevelObjectForKey(QStringLiteral("Snapshots"))
        : archive->decodeRootObject();
    if (!list || list->metaType().id() != QMetaType::QVariantList)
        return false;
    PLMSnapshotList snapshots;
    QSet<QDateTime> dates;
    for (const QVariant& entry : list->toList()) {
        const QVariantMap map = entry.toMap();
        QDateTime date = snapshotDateFromDate(map.value(QStringLiteral("Date")).toDateTime());
        // An entry without a usable date is dropped, and the rest are still converted.
        if (!date.isValid())
            continue;
        // Dates name the snapshots' files: a second snapshot of the same second moves on by a second.
        while (dates.contains(date))
            date = date.addSecs(1);
        // Three entries that all come out as 10:00:00 get 10:00:00, 10:00:01 and 10:00:02, in list
        // order.
        dates.insert(date);
        PLMSnapshot snapshot;
        snapshot.date = date;
        if (map.contains(QStringLiteral("Title")))
            snapshot.title = map.value(QStringLiteral("Title")).toString();
        const QVariant text = map.value(QStringLiteral("Text"));
        // Bytes are read as RTF; other values count as plain text, and a missing "Text" gives an
        // empty storage.
        snapshot.text = text.metaType().id() == QMetaType::QByteArray
            ? std::make_shared<JXTextStorage>(
                JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(text.toByteArray(), {}))
            : std::make_shared<JXTextStorage>(text.toString());
        snapshots.append(snapshot);
    }
    const QFileInfo info(path);
    const QString folder = info.dir().filePath(
        QStringLiteral(".%1.%2").arg(info.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
    if (snapshots.isEmpty()) {
        // Nothing to keep: an empty folder stands for the file.
        if (!QDir().mkpath(folder))
            return false;
    } else if (!saveSnapshots_toPath_projectPath(snapshots, folder, QString())) {
        QDir(folder).removeRecursively();
        return false;
    }
    // The file must give up its name before the folder can take it. It is kept as ".old" until the
    // second rename succeeds, so that it can be moved back if that fails.
    const QString aside = folder + QStringLiteral(".old");
    if (!QFile::rename(path, aside)) {
        QDir(folder).removeRecursively();
        return false;
    }
    if (!QDir().rename(folder, path)) {
        QFile::rename(aside, path);
        QDir(folder).removeRecursively();
        return false;
    }
    QFile::remove(aside);
    return true;
}
