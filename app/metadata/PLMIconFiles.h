#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The files of an "Icons" folder as the icon manager changes them: imported images, removed, renamed and
// copied icons. Every write goes to a temporary file renamed over the old one, so a failed write keeps the
// icon that was there; names typed or dropped in never leave the folder. Main thread only.
class PLM_EXPORT PLMIconFiles {
public:
    // Asked before an icon of that file name is replaced; true for "OK".
    using ReplaceQuestion = std::function<bool(const QString& fileName)>;
    // Writes the data to the path (through a temporary file); false when it could not.
    using Writer = std::function<bool(const QString& path, const QByteArray& data)>;

    struct ImportResult {
        // The icon files written, in order.
        QStringList written;
        // Some path was no image, did not load or could not be written.
        bool failed = false;
    };

    // Imports image files into the folder (made when missing; its parent must exist): an image and its
    // "@2x" partner become one "<name>.tiff" holding the double-resolution picture first, every other image
    // a 90 x 90 pixel "<name>.png" with the picture centred between transparent bands when it is not square.
    static ImportResult importFiles(const QStringList& paths, const QString& folder, const ReplaceQuestion& replace);

    enum class RenameResult {
        Unchanged, // the same name
        Renamed,
        Refused, // empty, or not a plain file name
        Exists, // another icon has the name
        Failed, // the file could not be moved
    };
    // Renames the icon file; a typed name without extension keeps the old one (newName receives the name
    // used). Names that differ only in letter case go through a temporary name.
    static RenameResult renameIcon(
        const QString& folder, const QString& oldName, const QString& typedName, QString* newName = nullptr);
    static bool removeIcon(const QString& folder, const QString& name);
    // Copies the icon into the other folder (made when missing), replacing one of the same name.
    static bool copyIcon(const QString& fromFolder, const QString& name, const QString& toFolder);

    // Whether the file's content is an image the program reads.
    static bool isImageFile(const QString& path);
    // A file name that stays inside its folder: not empty, no separator, not "." or "..".
    static bool isPlainFileName(const QString& name);
    // The 90 x 90 PNG data of a single imported picture; empty when it does not load.
    static QByteArray squareIconPNG(const QString& path);

    // Replaces the writer (the default is platform::writeDataToFileAtomically); null restores the default.
    static void setWriterForTesting(Writer writer);
};
