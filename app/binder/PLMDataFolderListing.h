#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QSet>
#include <QString>

// One listing of a package's data folder for the check that opening a project makes for files no item
// owns: each entry's name and kind and, for a folder, whether it holds nothing but an item's standard
// files. Made without a file's metadata beyond its kind, on any thread.
struct PLM_EXPORT PLMDataFolderListing {
    struct Entry {
        QString name;
        bool isFolder = false; // a folder, not a link to one
        // A folder holding only files (or packages) with an item's standard names, none hidden counted.
        bool holdsOnlyStandardFiles = false;
    };

    QString folder;
    bool listed = false;
    QList<Entry> entries;

    // The listing of the folder (not listed when it cannot be read).
    static PLMDataFolderListing ofFolder(const QString& folder);
    // Whether the folder holds more entries than the count, hidden ones too (false when it cannot be read).
    // Reads no further than it must: a large package's data folder is listed in full on another thread.
    static bool holdsMoreEntriesThan(const QString& folder, qsizetype count);
    // Whether the package needs no recovery: every entry is hidden, the checksum file, or the folder of a
    // known item holding only its standard files.
    bool isClean(const QSet<QString>& knownUUIDs) const;
};
