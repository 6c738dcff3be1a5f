#pragma once

#include <QString>

// The key of the item in the user info of the project's item notifications.
inline const QString PLMBinderDocumentKey = QStringLiteral("BinderDocument");
// Posted (object: the project document; "BinderDocument": the item) when an item's snapshots were replaced
// as a whole (a merge joins the merged items' snapshots; a view rewrote the list).
inline const QString PLMBinderDocumentSnapshotsWereChangedNotification
    = QStringLiteral("PLMBinderDocumentSnapshotsWereChangedNotification");
// Posted (object: the project document; "BinderDocument": the item) before a snapshot is taken, and after an
// item's text was rolled back to a snapshot.
inline const QString PLMBinderDocumentSnapshotWillBeTakenNotification
    = QStringLiteral("PLMBinderDocumentSnapshotWillBeTakenNotification");
inline const QString PLMBinderDocumentTextWasRolledBackNotification
    = QStringLiteral("PLMBinderDocumentTextWasRolledBackNotification");
// Posted (object: the project document) when a view changed the project's comparison granularity, so that
// every comparison view of the project follows.
inline const QString PLMSnapshotsCompareDidChangeDiffTypeNotification
    = QStringLiteral("PLMSnapshotsCompareDidChangeDiffTypeNotification");
