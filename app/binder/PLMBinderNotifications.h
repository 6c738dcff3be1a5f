#pragma once

#include <QString>

// Notifications of the binder, posted on the default center. Unless noted, the object is the project
// document.
inline const QString PLMBinderDocumentsWereInsertedNotification
    = QStringLiteral("PLMBinderDocumentsWereInsertedNotification");
inline const QString PLMBinderDocumentsWereRemovedNotification
    = QStringLiteral("PLMBinderDocumentsWereRemovedNotification");
inline const QString PLMBinderDocumentsWereConvertedNotification
    = QStringLiteral("PLMBinderDocumentsWereConvertedNotification");
inline const QString PLMBinderDocumentsKeywordsWereUpdatedNotification
    = QStringLiteral("PLMBinderDocumentsKeywordsWereUpdatedNotification");
inline const QString PLMBinderDocumentWillBeDeletedNotification
    = QStringLiteral("PLMBinderDocumentWillBeDeletedNotification");
inline const QString PLMBinderDocumentsWereDeletedCompletelyNotification
    = QStringLiteral("PLMBinderDocumentsWereDeletedCompletelyNotification");
inline const QString PLMBinderDocumentWillCloseNotification = QStringLiteral("PLMBinderDocumentWillCloseNotification");
// Before the final save of the close sequence, and before the document forces its files up to date: the
// editors write their selections and scroll positions into the UI state.
inline const QString PLMMainDocumentWillPerformLastSaveBeforeCloseNotification
    = QStringLiteral("PLMMainDocumentWillPerformLastSaveBeforeCloseNotification");
inline const QString PLMMainDocumentWillForceUpdateOnDiskRepresentation
    = QStringLiteral("PLMMainDocumentWillForceUpdateOnDiskRepresentation");
inline const QString PLMBinderDocumentTitleDidChangeNotification
    = QStringLiteral("PLMBinderDocumentTitleDidChangeNotification");
inline const QString PLMBinderDocumentSnapshotWasTakenNotification
    = QStringLiteral("PLMBinderDocumentSnapshotWasTakenNotification");
inline const QString PLMBinderIconSettingsDidChangeNotification
    = QStringLiteral("PLMBinderIconSettingsDidChangeNotification");
// The icon name just given to items, in the user info of a project's icon-settings change (absent for other
// changes).
inline const QString PLMBinderIconNameKey = QStringLiteral("PLMBinderIconName");
inline const QString PLMBinderDocumentsLabelOrStatusDidChangeNotification
    = QStringLiteral("PLMBinderDocumentsLabelOrStatusDidChangeNotification");
inline const QString PLMLabelAndStatusSettingsDidChangeNotification
    = QStringLiteral("PLMLabelAndStatusSettingsDidChangeNotification");
inline const QString PLMIconStateOfTextDocumentsDidChangeNotification
    = QStringLiteral("PLMIconStateOfTextDocumentsDidChangeNotification");
// Object: the item whose modification date was set.
inline const QString PLMBinderDocumentModifiedDateDidChangeNotification
    = QStringLiteral("PLMBinderDocumentModifiedDateDidChangeNotification");

// User-info keys. PLMParent holds a PLMBinderDocument::Pointer; the two lists hold PLMBinderDocumentList.
inline const QString PLMParentKey = QStringLiteral("PLMParent");
inline const QString PLMChangedBinderDocumentsKey = QStringLiteral("ChangedBinderDocuments");
inline const QString PLMBinderDocumentsToBeDeletedKey = QStringLiteral("BinderDocumentsToBeDeleted");
