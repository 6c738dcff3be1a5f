#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The system's own links inside text: item links ("plumlnk://" and the item's unique ID) and comment links
// ("plumcmt://" and the comment's unique ID). In text both stay strings, because a URL lower-cases its host
// and the identifier must keep its case; readers of links accept a string or a URL.
//
// A URL value is recognised by its text lower-cased (so in any case); a string value exactly as written. Any
// other value is no link of the system's.
namespace JXURLAdditions {

inline const QString JXPlumenerLinkPrefix = QStringLiteral("plumlnk://");
inline const QString JXCommentLinkURLPrefix = QStringLiteral("plumcmt://");

// An item link or a comment link.
JX_EXPORT bool isCustomTextLink(const QVariant& value);
JX_EXPORT bool isPlumenerLink(const QVariant& value);
JX_EXPORT bool isCommentLink(const QVariant& value);

// The identifier after the prefix, in the case in which it stands in the text; empty for any other value.
// (A URL has already lower-cased its host: look-ups by identifier ignore case.)
JX_EXPORT QString plumenerLinkUniqueID(const QVariant& value);
JX_EXPORT QString commentUniqueID(const QVariant& value);

// "plumlnk://" followed by the identifier; empty when the identifier is empty or holds characters no link
// text may hold (white space, control characters).
JX_EXPORT QString plumenerLinkURLFromUniqueID(const QString& uniqueID);

// Whether the type (MIME type) of the local file the URL names is exactly one of the types; false when it
// cannot be told (no local file). Types that only inherit from a listed one do not count.
JX_EXPORT bool typeIdentifierMatchesTypes(const QVariant& fileURL, const QStringList& types);

} // namespace JXURLAdditions
