#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>

// Where the format editor writes a format file, and the write itself: an edited file keeps its place while
// its name and location stay, else a new file named after the format is made (numbered when the name is
// taken) and the old file goes once the new one is written.
class PLM_EXPORT PLMCompileFormatSaving {
public:
    struct Request {
        QString editedPath; // the file being edited; empty for a new format
        QString folder; // the folder of the chosen location
        bool locationUnchanged = true;
        QString name;
        QString originalName;
    };
    struct Result {
        bool written = false;
        QString path;
        // The old file that could not be removed after the new one was written.
        QString oldFileLeft;
    };

    // The file name for a format name: the characters a file name cannot hold removed, ".plmformat" added;
    // "Format.plmformat" when nothing is left.
    static QString fileNameForFormatName(const QString& name);
    static QString chosenPath(const Request& request);
    static Result save(const Request& request, const QByteArray& data);
    // Whether two paths name the same file (both must exist).
    static bool isSameFile(const QString& first, const QString& second);
};
