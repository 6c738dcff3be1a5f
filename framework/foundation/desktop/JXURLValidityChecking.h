#pragma once

#include "framework/AppKitExport.h"

#include <QUrl>
#include <QVariantMap>

namespace JXURLValidityChecking {

// The query's name=value pairs, percent-decoded; a part that is not exactly one pair, or whose name or value
// is not valid percent-encoded UTF-8, is skipped; a later pair replaces an earlier one of the same name.
JX_EXPORT QVariantMap queryAsDictionary(const QUrl& url);

} // namespace JXURLValidityChecking
