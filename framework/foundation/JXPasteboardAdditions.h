#pragma once

#include "framework/AppKitExport.h"

#include <QMimeData>
#include <QVariant>
#include <QVariantList>
#include <optional>

// What browsers put on the pasteboard besides plain links.
namespace JXPasteboardAdditions {

// The pasteboard type of web addresses with titles: a property list of two arrays, the addresses and the
// titles at the same positions.
inline const QString JXWebURLsWithTitlesPboardType = QStringLiteral("WebURLsWithTitlesPboardType");

// Dictionaries with "url" (a QUrl) and "title" (a string); an address that forms no URL gives the title
// alone, and positions holding anything but strings are skipped. Nothing unless the type holds exactly two
// arrays of equal length.
JX_EXPORT std::optional<QVariantList> webURLsWithTitles(const QMimeData& pasteboard);
JX_EXPORT std::optional<QVariantList> webURLsWithTitlesFromPropertyList(const QVariant& propertyList);

} // namespace JXPasteboardAdditions
