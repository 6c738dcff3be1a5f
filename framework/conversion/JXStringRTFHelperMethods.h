#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Read-only questions on raw RTF text, and the conversions between plain text and RTF fragments (the
// platform's RTF reader and writer do the escaping). Searches for control words skip escaped occurrences
// and groups are balanced unescaped braces.
namespace JXStringRTFHelperMethods {

using platform::Range;

// Keys of a font table entry: "FontID" (the font's control word without its backslash, "f" and the
// number) and "FontInfo" (the rest of the entry up to its ";").
inline const QString JXRTFFontIDKey = QStringLiteral("FontID");
inline const QString JXRTFFontInfoKey = QStringLiteral("FontInfo");

// The entries of the first "\fonttbl" group in order, and through tableRange the group's range; nothing
// without a font table. Reading stops at the first entry it cannot read.
JX_EXPORT std::optional<QList<QVariantMap>> RTFFontTableInfoWithRange(const QString& rtf, Range* tableRange);
JX_EXPORT std::optional<QList<QVariantMap>> RTFFontTableInfo(const QString& rtf);
// The entries of the first "\colortbl" group, each trimmed (index = colour number; entry 0 is usually
// empty); nothing without a colour table.
JX_EXPORT std::optional<QStringList> RTFColorTableInfo(const QString& rtf);

// The first "\" + tag in range followed by nothing but digits up to a space, line break, backslash or the
// range's end, with that number (0 for no digits); not found and -1 when there is none.
JX_EXPORT Range rangeOfNumericalRTFTag_range_tagNumber(
    const QString& rtf, const QString& tag, Range range, qint64* number);

// The plain text of an RTF fragment, read inside a minimal document; nothing when the fragment holds
// characters beyond ASCII or does not read.
JX_EXPORT std::optional<QString> stringFromRTFFragment(const QString& fragment);
// The string escaped as the platform's RTF writer escapes text.
JX_EXPORT QString RTFFragmentFromString(const QString& string);

// Header and footer markup as RTF: pairs of "_", "**" and "*" underline, embolden and italicise; a text
// inside "{{" and "}}" is RTF already. Without markupOnly the rest is escaped as RTF first.
JX_EXPORT QString RTFStringByConvertingMarkupOnly(const QString& text, bool markupOnly);
JX_EXPORT QString RTFStringByConvertingMarkup(const QString& text);

// From the start of the line holding the range's end to just after the first line-ending backslash (the
// written form of a paragraph break) at or after it; not found when none follows.
JX_EXPORT Range RTFParagraphRangeForRange(const QString& rtf, Range range);

// "\qr" for right (1), "\qc" for centre (2), "\qj" for justified (3), "\ql" for every other alignment.
JX_EXPORT QString RTFAlignmentTagForTextAlignment(int alignment);

} // namespace JXStringRTFHelperMethods
