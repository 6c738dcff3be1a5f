/*
 * Holds the user-defaults keys of the editor pane as inline constants, so including files share
 * one QString per key; the two page-break keys steer how printed items are separated.
 */
#pragma once

#include <QString>

// User defaults the editor pane reads.
inline const QString PLMIncludeEnclosingGroupInCombinedPlumenings
    = QStringLiteral("PLMIncludeEnclosingGroupInCombinedPlumenings");
inline const QString PLMPlumeningsDisplayPageBreakBeforeFolders
    = QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFolders");
inline const QString PLMPlumeningsDisplayPageBreakBeforeFiles
    = QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFiles");
inline const QString PLMToggleEditorRegardlessDuringSearch = QStringLiteral("PLMToggleEditorRegardlessDuringSearch");
