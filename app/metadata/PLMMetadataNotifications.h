#pragma once

#include "app/binder/PLMBinderNotifications.h"

#include <QString>

// Notifications of the project's metadata, posted on the default center with the project document as
// object. Item notifications carry the items in their user info under PLMChangedBinderDocumentsKey
// (a PLMBinderDocumentList). The label, status, icon and keyword-list names are the binder's.
inline const QString PLMSectionTypesDidChangeNotification = QStringLiteral("PLMSectionTypesDidChangeNotification");
inline const QString PLMBinderDocumentsSectionTypesDidChangeNotification
    = QStringLiteral("PLMBinderDocumentsSectionTypesDidChangeNotification");
inline const QString PLMBinderDocumentsMetaDataDidChangeNotification
    = QStringLiteral("PLMBinderDocumentsMetaDataDidChangeNotification");
inline const QString PLMCustomMetaDataSettingsWillChangeNotification
    = QStringLiteral("PLMCustomMetaDataSettingsWillChangeNotification");
inline const QString PLMCustomMetaDataSettingsDidChangeNotification
    = QStringLiteral("PLMCustomMetaDataSettingsDidChangeNotification");
// User info of a keyword made by title: "Source", the object that made it.
inline const QString PLMKeywordsDidChangeNotification = QStringLiteral("PLMKeywordsDidChangeNotification");
inline const QString PLMKeywordsDidChangeSourceKey = QStringLiteral("Source");
inline const QString PLMCorkboardSettingsDidChangeNotification
    = QStringLiteral("PLMCorkboardSettingsDidChangeNotification");
// User info of the binder-label toggles.
inline const QString PLMDidToggleFullWidthBinderLabelsKey = QStringLiteral("DidToggleFullWidthBinderLabels");

// After an item's writing target changed (user info: the item under PLMChangedBinderDocumentsKey).
inline const QString PLMBinderDocumentTargetDidChangeNotification
    = QStringLiteral("PLMBinderDocumentTargetDidChangeNotification");
