/*
 * Names commands as string constants, so that code can refer to one without retyping its text,
 * where a slip would still compile.
 */
#pragma once

#include <QString>

// The compile window's format-list commands (its Add and Manage menus).
namespace plmcommand {
// Inline lets several source files include these definitions without clashing at link time.
inline const QString createNewFormat = QStringLiteral("createNewFormat");
inline const QString duplicateAndEditFormat = QStringLiteral("duplicateAndEditFormat");
inline const QString editFormat = QStringLiteral("editFormat");
inline const QString deleteFormat = QStringLiteral("deleteFormat");
inline const QString importFormats = QStringLiteral("importFormats");
inline const QString importLegacyFormat = QStringLiteral("importLegacyFormat");
inline const QString exportFormat = QStringLiteral("exportFormat");
inline const QString fixDuplicateFormatIDs = QStringLiteral("fixDuplicateFormatIDs");
} // namespace plmcommand
