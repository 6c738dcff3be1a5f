#pragma once

#include <QString>

// Posted by project replace (object: the project document; "BinderDocument": the item) before it searches
// an item's text, after it changed an item's text and after it rewrote an item's snapshots.
inline const QString PLMProjectReplaceWillSearchTextNotification
    = QStringLiteral("PLMProjectReplaceWillSearchTextNotification");
inline const QString PLMProjectReplaceDidChangeTextNotification
    = QStringLiteral("PLMProjectReplaceDidChangeTextNotification");
inline const QString PLMProjectReplaceDidChangeSnapshotsNotification
    = QStringLiteral("PLMProjectReplaceDidChangeSnapshotsNotification");
