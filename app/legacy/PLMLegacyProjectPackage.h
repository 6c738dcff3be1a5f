#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The package of the previous project format (versions 16 and 18), in one place for the export that writes
// it and the conversions that read it: its folders and files, the names of the numbered item files in the
// flat "Files/Docs" folder, and the checksums file of that folder. Items are named by their previous-format
// number n, written in decimal.
namespace PLMLegacyProjectPackage {

// The version file's text in exported packages and in packages made from first-format projects.
inline const QString ExportedVersion = QStringLiteral("18");
inline const QString FirstFormatLadderVersion = QStringLiteral("16");

// Paths inside a package.
PLM_EXPORT QString filesFolderPath(const QString& projectPath); // "Files"
PLM_EXPORT QString docsFolderPath(const QString& projectPath); // "Files/Docs"
PLM_EXPORT QString settingsFolderPath(const QString& projectPath); // "Settings"
PLM_EXPORT QString snapshotsFolderPath(const QString& projectPath); // "Snapshots"
PLM_EXPORT QString versionFilePath(const QString& projectPath); // "Files/version.txt"
PLM_EXPORT QString searchIndexesFilePath(const QString& projectPath); // "Files/search.indexes"
PLM_EXPORT QString checksumsFilePath(const QString& projectPath); // "Files/Docs/docs.checksum"
PLM_EXPORT QString uiSettingsFilePath(const QString& projectPath); // "Settings/ui.plist"
PLM_EXPORT QString compileSettingsFilePath(const QString& projectPath); // "Settings/compile.plist"
PLM_EXPORT QString scriptFormatFilePath(const QString& projectPath); // "Settings/scriptformat.xml"
PLM_EXPORT QString projectPreferencesFilePath(const QString& projectPath); // "Settings/projectpreferences.xml"
// Where a converted project keeps the older compile settings: "Settings/LegacyCompile/2".
PLM_EXPORT QString legacyCompileFolderPath(const QString& projectPath);
// The project index: the package name with the extension "plumx".
PLM_EXPORT QString projectIndexFilePath(const QString& projectPath);

// The kinds of numbered files in "Files/Docs".
enum class ItemFileKind {
    Text, // "n.rtf"
    Comments, // "n.comments"
    Styles, // "n.styles"
    Notes, // "n_notes.rtf"
    NotesStyles, // "n_notes.styles"
    Synopsis, // "n_synopsis.txt"
    Links, // "n.links"
    OwnFile, // "n.<extension>": an image, PDF, media file, web archive ...
    IndexCardImage, // "n_icImage.<extension>"
};

// The file name of the kind for item n; the extension serves OwnFile and IndexCardImage only.
PLM_EXPORT QString itemFileName(qint64 n, ItemFileKind kind, const QString& extension = QString());
// The snapshot folder of item n: "n.snapshots".
PLM_EXPORT QString snapshotFolderName(qint64 n);

// What a file name of "Files/Docs" says: the item's number, the kind and, for own files and card pictures,
// the extension. Nothing for names of no item file ("docs.checksum").
struct ItemFileName {
    qint64 n = -1;
    ItemFileKind kind = ItemFileKind::Text;
    QString extension;
};
PLM_EXPORT std::optional<ItemFileName> parseItemFileName(const QString& fileName);

// "docs.checksum": for every file directly in the folder whose extension is "rtf", "RTF", "txt" or "TXT",
// a line "<name>=<SHA-1 in lower-case hexadecimal>", in file name order, joined by "\n" without a final line
// break. Files that cannot be read are left out.
PLM_EXPORT QByteArray checksumsDataForDocsFolder(const QString& docsFolder);
PLM_EXPORT bool writeChecksumsForDocsFolder(const QString& docsFolder);

} // namespace PLMLegacyProjectPackage
