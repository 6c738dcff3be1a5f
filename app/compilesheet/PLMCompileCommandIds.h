#pragma once

#include <QString>

// The ids of the commands the compile window and its sheets answer (the action names their menus and buttons
// send); the owner that does a command's work registers it under its id.
namespace plmcommand {

// The commands of the sheet that imports compile presets of the previous edition.
inline const QString importSelected = QStringLiteral("importSelected");
inline const QString importOther = QStringLiteral("importOther");
inline const QString deleteSelected = QStringLiteral("deleteSelected");

// The compile window's format-list commands (its Add and Manage menus).
inline const QString createNewFormat = QStringLiteral("createNewFormat");
inline const QString duplicateAndEditFormat = QStringLiteral("duplicateAndEditFormat");
inline const QString editFormat = QStringLiteral("editFormat");
inline const QString deleteFormat = QStringLiteral("deleteFormat");
inline const QString importFormats = QStringLiteral("importFormats");
inline const QString importLegacyFormat = QStringLiteral("importLegacyFormat");
inline const QString exportFormat = QStringLiteral("exportFormat");
inline const QString fixDuplicateFormatIDs = QStringLiteral("fixDuplicateFormatIDs");

} // namespace plmcommand
