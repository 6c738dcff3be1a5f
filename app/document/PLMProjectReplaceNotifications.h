#pragma once

#include <QString>

// Posted on the default centre by a project replace (object: the project's notification object;
// "BinderDocument": the item): before an item's text is searched, after its text or comments changed, and
// after its snapshots were rewritten.
inline const QString PLMProjectReplaceWillSearchTextNotification
    = QStringLiteral("PLMProjectReplaceWillSearchTextNotification");
inline const QString PLMProjectReplaceDidChangeTextNotification
    = QStringLiteral("PLMProjectReplaceDidChangeTextNotification");
inline const QString PLMProjectReplaceDidChangeSnapshotsNotification
    = QStringLiteral("PLMProjectReplaceDidChangeSnapshotsNotification");
