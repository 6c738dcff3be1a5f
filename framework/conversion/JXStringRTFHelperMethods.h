#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"

#include <QDateTime>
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

// The first unescaped "\f<number>" in range that is not followed by a letter or digit; not found with
// length 0.
JX_EXPORT Range rangeOfFontWithNumber_options_range(
    const QString& rtf, qint64 number, platform::StringCompareOptions options, Range range);

// The font and size words in force at the index ("\f1\fs24"; either may be missing; "" at 0): the last
// of each before the index whose group is still open there.
JX_EXPORT QString RTFFontTagForIndex(const QString& rtf, qsizetype index);
// The numbering word of footnotes or endnotes, of the document or a section ("\ftnnar", "\saftnnrlc");
// an unknown style gives the bare prefix ("\", "\s", "\a", "\sa").
JX_EXPORT QString RTFFootnoteStyleControlForFootnoteStyle_isEndnote_isSection(
    int style, bool isEndnote, bool isSection);
// An annotation date: the local minute, hour, day, month, year since 1900 (earlier years as 1900) and
// weekday (Sunday 0) packed into 32 bits, as a signed decimal number; and back (the weekday ignored;
// an invalid date for a value that does not read).
JX_EXPORT QString RTFBitFieldFromDate(const QDateTime& date);
JX_EXPORT QDateTime dateFromRTFBitField(const QString& bitField);

// Whether the text has a style sheet ("{\stylesheet", letter case ignored).
JX_EXPORT bool hasRTFStylesheet(const QString& rtf);
// Where a style sheet goes: the whole existing one, else an empty range after the colour table (or the
// font table when there is no colour table); not found when the text has neither.
JX_EXPORT Range rangeForRTFStylesheetInsertion(const QString& rtf);
// The same for a text known to have no style sheet, without searching all of it for one.
JX_EXPORT Range rangeForRTFStylesheetInsertionWithoutStylesheet(const QString& rtf);

} // namespace JXStringRTFHelperMethods
