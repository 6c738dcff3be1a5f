#pragma once

#include "framework/AppKitExport.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <optional>

// A dictionary of strings as lines of key "=" value (small text files in the project package).
namespace JXDictionaryAdditions {

// Lines in key order joined by "\n" (none after the last); an empty value writes the key alone.
JX_EXPORT QString stringDividedByEqualSignsAndNewlines(const QVariantMap& dictionary);
// A line without "=" is a key with the empty value; a line with more than one "=" is skipped.
JX_EXPORT QVariantMap dictionaryFromStringDividedByEqualSignsAndNewlines(const QString& text);
// The same lines read straight into a table of strings (a table of thousands of lines is read at every
// opening of a project).
JX_EXPORT QHash<QString, QString> stringTableFromStringDividedByEqualSignsAndNewlines(const QString& text);
// Equal once key is taken out of both.
JX_EXPORT bool isEqualToDictionary_exceptForKey(
    const QVariantMap& dictionary, const std::optional<QVariantMap>& other, const QString& key);

} // namespace JXDictionaryAdditions
