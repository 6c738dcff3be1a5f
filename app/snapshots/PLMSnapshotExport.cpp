/*
 * Turns the export pop-up's index into a format and file extension, keeps that index in the user
 * defaults, and writes snapshots through one PLMExportTextWriter. An export first settles the
 * destination folder and stops with a failure when it cannot be used. After that each snapshot is
 * written on its own, and its name goes into either the written or the not-written list, so one
 * failing file does not stop the rest.
 */
#include "app/snapshots/PLMSnapshotExport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/export/PLMExportOptions.h"
#include "app/export/PLMExportTextWriter.h"
#include "app/ports/PLMExportProjectPort.h"
#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/docx/JXDocxWriting.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString exportTypeKey = QStringLiteral("SnapshotsExportType");

// Index 0 and any number outside 1 to 3 give RTF, so a caller never gets an invalid format.
PLMExportFormat formatForIndex(int index)
{
    switch (index) {
    case 1:
        return PLMExportFormat::DOCX;
    case 2:
        return PLMExportFormat::FDX;
    case 3:
        return PLMExportFormat::PlainText;
    default:
        return PLMExportFormat::RTF;
    }
}

} // namespace

QString PLMSnapshotExport::extensionForIndex(int index)
{
    return PLMExportFormats::extensionForFormat(formatForIndex(index));
}

int PLMSnapshotExport::storedIndex()
{
    const qint64 stored = platform::UserDefaults::standard().integerForKey(exportTypeKey);
    // The clamp runs on the 64-bit value, before it narrows to int: a stored 7 becomes 3 and -1
    // becomes 0.
    return int(std::clamp<qint64>(stored, 0, 3));
}

void PLMSnapshotExport::storeIndex(int index)
{
    platform::UserDefaults::standard().setInteger(exportTypeKey, index);
}

bool PLMSnapshotExport::canWriteDocx()
{
    return JXDocxWriting::hasWriter() || JXAttributedStringAsposeConverters::canUseAsposeConverters();
}

QString PLMSnapshotExport::fileNameDateString(const QDateTime& date)
{
    // The time takes a hyphen, not a colon, because some file systems refuse colons in names.
    return QLocale::c().toString(date.toLocalTime(), QStringLiteral("yyyy-MM-dd HH-mm"));
}

QString PLMSnapshotExport::proposedName(const QString& title, const QDateTime& date)
{
    QString cleaned = JXStringUtilities::stringByRemovingInvalidFilenameCharacters(title).trimmed();
    if (cleaned.isEmpty())
        cleaned = platform::localized("Untitled");
    // Both values go in with one arg call, so a title that itself holds "%2" is kept as text and
    // not replaced by the date.
    return QStringLiteral("%1 %2").arg(
        cleaned, fileNameDateString(date.isValid() ? date : QDateTime::currentDateTime()));
}

PLMSnapshotExport::Result PLMSnapshotExport::exportSnapshots(
    PLMExportProjectPort& project, const QList<Snapshot>& snapshots, int formatIndex, const QString& chosenPath)
{
    Result result;
    if (snapshots.isEmpty() || chosenPath.isEmpty())
        return result;
    const bool several = snapshots.size() > 1;
    const QString folder = several ? chosenPath : QFileInfo(chosenPath).absolutePath();
    // Several snapshots go into a new folder: when it cannot be made nothing is written.
    if (several && !QDir().mkdir(chosenPath) && !QFileInfo(chosenPath).isDir()) {
        result.failure = platform::localized("The folder \"%1\" could not be created. Check that the location "
                                             "can be written to and has room, then export again.")
                             .arg(QFileInfo(chosenPath).fileName());
        return result;
    }
    if (!QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable()) {
        result.failure = platform::localized("The folder \"%1\" cannot be written to. Choose another location, "
                                             "then export again.")
                             .arg(QFileInfo(folder).fileName());
        return result;
    }
    PLMExportOptions options;
    options.format = formatForIndex(formatIndex);
    PLMExportTextWriter writer(project, options);
    for (const Snapshot& snapshot : snapshots) {
        QString basePath;
        if (several) {
            basePath = QDir(folder).filePath(proposedName(snapshot.title, snapshot.date));
        } else {
            const QFileInfo chosen(chosenPath);
            const QString extension = extensionForIndex(formatIndex);
            QString name = chosen.fileName();
            // The extension is taken off because the writer is given a base path: with "rtf",
            // "Draft.RTF" loses 4 characters and becomes "Draft", while "Draft.v2" stays whole.
            if (name.endsWith(u'.' + extension, Qt::CaseInsensitive))
                name.chop(extension.size() + 1);
            basePath = QDir(folder).filePath(name);
        }
        QString error;
        // Unique names are asked for only with several snapshots, where equal titles within the
        // same minute give equal base paths.
        const QString written = writer.writeText_toBasepath_makeUnique(snapshot.text, basePath, several, &error);
        if (written.isEmpty())
            result.notWritten.append(QFileInfo(basePath).fileName() + u'.' + extensionForIndex(formatIndex));
        else
            result.written.append(written);
    }
    return result;
}
