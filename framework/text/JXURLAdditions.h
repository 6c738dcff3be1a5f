#pragma once

#include "framework/AppKitExport.h"

#include <QVariant>

// The system's own links inside text.
namespace JXURLAdditions {

// True for the internal item links ("plumlnk://") and comment links ("plumcmt://"): for a URL its text,
// lower-cased, begins with one of them; for a string the string itself does (as written). False for any
// other value.
JX_EXPORT bool isCustomTextLink(const QVariant& value);

} // namespace JXURLAdditions
