/*
 * Names the entries of a search collection's settings, so that the code writing a value and the
 * code reading it agree on the key. Each key's text is the same as its constant's name.
 */
#pragma once

#include <QString>

// Keys of a search collection's settings. The project search writes and reads the values.
inline const QString PLMCollectionSearchString = QStringLiteral("PLMCollectionSearchString");
// The text, not the constant, is what finds a value: settings written under
// "PLMCollectionSearchOperator" are missed once that string changes, even if the constant keeps
// its name.
inline const QString PLMCollectionSearchOperator = QStringLiteral("PLMCollectionSearchOperator");
inline const QString PLMCollectionSearchCaseSensitive = QStringLiteral("PLMCollectionSearchCaseSensitive");
inline const QString PLMCollectionSearchIgnoresDiacritics = QStringLiteral("PLMCollectionSearchIgnoresDiacritics");
inline const QString PLMCollectionSearchType = QStringLiteral("PLMCollectionSearchType");
inline const QString PLMCollectionSearchCustomMetaDataTypeIDs
    = QStringLiteral("PLMCollectionSearchCustomMetaDataTypeIDs");
inline const QString PLMCollectionSearchScope = QStringLiteral("PLMCollectionSearchScope");
inline const QString PLMCollectionSearchExcludesTrash = QStringLiteral("PLMCollectionSearchExcludesTrash");
inline const QString PLMCollectionSearchExcludesTemplates = QStringLiteral("PLMCollectionSearchExcludesTemplates");
inline const QString PLMCollectionSearchCompileType = QStringLiteral("PLMCollectionSearchCompileType");
inline const QString PLMCollectionSearchInvertsResults = QStringLiteral("PLMCollectionSearchInvertsResults");
inline const QString PLMCollectionSearchFindsDuplicates = QStringLiteral("PLMCollectionSearchFindsDuplicates");
