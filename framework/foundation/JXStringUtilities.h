#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"

#include <QString>

// String utilities of the framework: whitespace counts, letter case, the XML-safe form, identifiers, URL
// escaping, file-name cleaning, code-point notation, counting and tag matching. Every function is pure;
// ranges are clipped to the text.
namespace JXStringUtilities {

using platform::Range;

// A new identifier: the upper-case text of a fresh random UUID ("8F4A3C2B-1D2E-...").
JX_EXPORT QString uniqueString();

// Whitespace here is whitespace and line breaks, counted in UTF-16 code units.
JX_EXPORT QString stringByStrippingWhitespace(const QString& text);
JX_EXPORT qsizetype lengthWithoutWhitespace(const QString& text);
JX_EXPORT qsizetype lengthWithoutWhitespaceForRange(const QString& text, Range range);
JX_EXPORT qsizetype numberOfWhitespaceCharactersInRange(const QString& text, Range range);
JX_EXPORT qsizetype numberOfWhitespaceCharacters(const QString& text);
// Every run of two or more spaces (U+0020 only) becomes one space.
JX_EXPORT QString stringByRemovingMultipleSpaces(const QString& text);

// True when the text holds a letter and equals its upper-case (lower-case) form.
JX_EXPORT bool isUppercase(const QString& text);
JX_EXPORT bool isLowercase(const QString& text);

// The text without the characters XML 1.0 does not allow (lone surrogates included); the text itself when
// it holds none. After more than 1000 code units have been deleted, the next invalid character ends the
// text: a text that is mostly invalid (bytes read as text) is cut short.
JX_EXPORT QString validXMLString(const QString& text);
JX_EXPORT bool isValidXMLCharacter(char32_t c);

// The text's UTF-8 bytes with every byte that may not stand in a URL written as "%XX" (the percent sign
// itself stays).
JX_EXPORT QString percentEscapedURLString(const QString& text);
// The text without ":", "/" and U+0000.
JX_EXPORT QString stringByRemovingInvalidFilenameCharacters(const QString& text);
// "U+" and every UTF-16 code unit as at least four lower-case hexadecimal digits.
JX_EXPORT QString unicodeValue(const QString& text);

// Non-overlapping occurrences of target within range, searched forwards (a backwards option is dropped).
JX_EXPORT qsizetype occurrencesOfString_options_range(
    const QString& text, const QString& target, platform::StringCompareOptions options, Range range);
// The closing tag that matches the opening tag at openTagRange, stepping over nested pairs of the same
// tags; Range::notFound() when none, or when the text at openTagRange is not the opening tag.
JX_EXPORT Range rangeOfClosingTag_forOpeningTag_openTagRange(
    const QString& text, const QString& closingTag, const QString& openingTag, Range openTagRange);

} // namespace JXStringUtilities
