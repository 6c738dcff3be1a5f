#pragma once

// The names of the project's notifications, the keys of their user info and the bits of a reported change.

#include <QString>
#include <QtGlobal>

// The bits of a reported change of an item.
inline constexpr quint64 PLMMainTextChange = 2;
inline constexpr quint64 PLMSynopsisChange = 4;

// Posted (object: the project document) when an item's text or synopsis changed. User info: "BinderDocument"
// (the item, a PLMBinderDocumentPointer), "MainTextChanged" and "SynopsisChanged" (booleans).
inline const QString PLMContentsOfBinderDocumentDidChangeNotification
    = QStringLiteral("PLMContentsOfBinderDocumentDidChangeNotification");
// Posted (object: the project document) when an item's index-card picture was set or removed ("BinderDocument"),
// and when its scaling or alignment changed ("BinderDocument", and "ImageView" when a view made the change).
inline const QString PLMBinderDocumentIndexCardPictureDidChangeNotification
    = QStringLiteral("PLMBinderDocumentIndexCardPictureDidChangeNotification");
inline const QString PLMBinderDocumentIndexCardPictureDidChangeScaleSettingsNotification
    = QStringLiteral("PLMBinderDocumentIndexCardPictureDidChangeScaleSettingsNotification");
inline constexpr quint64 PLMNotesChange = 8;
inline const QString PLMMainTextChangedKey = QStringLiteral("MainTextChanged");
inline const QString PLMSynopsisChangedKey = QStringLiteral("SynopsisChanged");
inline const QString PLMImageViewKey = QStringLiteral("ImageView");
// Posted (object: the project document) when bookmarks of deleted items were removed: from an item's list
// ("BinderDocument": the item) or from the project's.
inline const QString PLMBinderDocumentBookmarksWereUpdatedNotification
    = QStringLiteral("PLMBinderDocumentBookmarksWereUpdatedNotification");
inline const QString PLMProjectBookmarksWereUpdatedNotification
    = QStringLiteral("PLMProjectBookmarksWereUpdatedNotification");
// The two lists of a favourites entry and the key naming an entry's item.
inline const QString PLMFavoritesPopularKey = QStringLiteral("Popular");
inline const QString PLMFavoritesRecentKey = QStringLiteral("Recent");
inline const QString PLMFavoritesBinderUUIDKey = QStringLiteral("BinderUUID");

// Posted (object: the project document) after search strings were rebuilt from the item files.
inline const QString PLMSearchIndexesWereRebuiltNotification
    = QStringLiteral("PLMSearchIndexesWereRebuiltNotification");
// Posted (object: the project document) when the close sequence begins. Just before its last save it posts
// PLMMainDocumentWillPerformLastSaveBeforeCloseNotification: observers commit pending edits then, since a
// change after the last save is an error.
inline const QString PLMMainDocumentWillCleanUpBeforeCloseNotification
    = QStringLiteral("PLMMainDocumentWillCleanUpBeforeCloseNotification");
// Posted (object: the project document, no user info) when a setting of the draft or session target changed.
inline const QString PLMProjectTargetsSettingsDidChangeNotification
    = QStringLiteral("PLMProjectTargetsSettingsDidChangeNotification");
// Posted (object: the project document) when a text display option changed; "Key" names it
// ("editPlumeningsShowsTitles", "onlyShowsPlumeningsTitlesGroups", "showsInvisibles", "hidesMarkup",
// "currentAnnotationColor").
inline const QString PLMDocumentTextDisplayOptionsDidChangeNotification
    = QStringLiteral("PLMDocumentTextDisplayOptionsDidChangeNotification");
inline const QString PLMDocumentTextDisplayOptionKey = QStringLiteral("Key");
