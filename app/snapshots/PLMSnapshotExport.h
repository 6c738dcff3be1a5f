#pragma once

#include "app/PlumenerExport.h"

#include "platform/text/AttributedString.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class PLMExportProjectPort;

// Writes chosen snapshots as RTF, DOCX, FDX or plain-text files: one under the chosen name, several in a
// new folder of that name, each named after its title and date.
class PLM_EXPORT PLMSnapshotExport {
public:
    // The formats by their place in the export pop-up: 0 RTF, 1 DOCX, 2 FDX, 3 plain text.
    static QString extensionForIndex(int index);
    // The stored choice ("SnapshotsExportType") limited to the pop-up's items.
    static int storedIndex();
    static void storeIndex(int index);
    // Whether DOCX can be written here (the DOCX writer, or LibreOffice).
    static bool canWriteDocx();

    // "yyyy-MM-dd HH-mm", whatever the user's locale.
    static QString fileNameDateString(const QDateTime& date);
    // The title without characters a file name cannot hold ("Untitled" when none is left), a blank and the
    // date (now when it has none).
    static QString proposedName(const QString& title, const QDateTime& date);

    struct Snapshot {
        QString title;
        QDateTime date;
        platform::AttributedString text;
    };
    struct Result {
        // The destination could not be made: nothing was written.
        QString failure;
        // The names of the files that could not be written.
        QStringList notWritten;
        QStringList written;
    };
    // One snapshot goes to the chosen path; several to files inside the chosen path, made as a new folder.
    static Result exportSnapshots(
        PLMExportProjectPort& project, const QList<Snapshot>& snapshots, int formatIndex, const QString& chosenPath);
};
