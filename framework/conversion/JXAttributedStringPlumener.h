#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

// Options of the project-package RTF codec (keys of its options dictionary; each may be absent).
// A boolean: the text is the notes of an item (absent or false: a main text).
inline const QString JXPlumenerRTFIsNotesTextOption = QStringLiteral("JXPlumenerRTFIsNotesTextOption");
// Reading only: the styles string handed out when the data was written.
inline const QString JXPlumenerRTFStylesStringOption = QStringLiteral("JXPlumenerRTFStylesStringOption");
// The path of the project package: linked images are written and found relative to it.
inline const QString JXPlumenerRTFProjectPathOption = QStringLiteral("JXPlumenerRTFProjectPathOption");

// The entry of a styles string that stands for a style that no longer exists.
inline const QString JXInvalidStyleID = QStringLiteral("JXInvalidStyleID");

// The errors the codec's reader reports beside a text it could read only in part (domain and codes).
inline const QString JXPackageRTFErrorDomain = QStringLiteral("JXPackageRTFErrorDomain");
enum JXPackageRTFErrorCode : int {
    // The data is not RTF: the text is its characters as plain text.
    JXPackageRTFNotRTFError = 1,
    // The data is RTF that could not be parsed: the text is the RTF source as plain text.
    JXPackageRTFUnreadableRTFError = 2,
};

// The project-package RTF: the one form in which a project keeps rich text on disk (item texts and
// notes, snapshots, RTF values of the project's XML files). It is RTF as the platform's writer writes
// it; what RTF cannot hold (style identifiers, header levels, inline annotations and footnotes,
// preserve-formatting runs, keep-with-next paragraphs) travels as plain-text tags inside the text, linked
// comments as "plumcmt://" links over their anchors, images as picture groups, linked images as
// linked-image tags. A styles string beside the data numbers the styles the tags refer to.
namespace JXAttributedStringPlumener {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

// The codec.

// The RTF data of the range, and through stylesString (when given) the styles string: the UUIDs of the
// styles the range uses, joined by ","; a null string when it uses none. A range that needs no tags and
// holds no image is written by the platform writer as it stands. The text is not changed.
JX_EXPORT QByteArray plumenerPackageRTFFromRange_options_stylesString(
    const AttributedString& text, Range range, const QVariantMap& options, QString* stylesString);
// The same; the styles string is dropped, so a reader removes the style tags and sets no style.
JX_EXPORT QByteArray plumenerPackageRTFFromRange_options(
    const AttributedString& text, Range range, const QVariantMap& options);

// The text of package RTF data. Bytes above 127 are read in the code page the RTF declares (plain text
// that is not RTF as UTF-8 when it is valid UTF-8, else as Windows-1252), so a file edited elsewhere never
// reads as nothing. Data that is not RTF reads as its characters, RTF the reader cannot parse as its
// source; both are reported through error (JXPackageRTFErrorDomain) so that the caller can keep the file
// aside before it saves over it. Linked comments stay "plumcmt://" links: the caller attaches the
// comments of the comments file afterwards.
JX_EXPORT MutableAttributedString initWithPlumenerPackageRTF_options(
    const QByteArray& data, const QVariantMap& options, platform::Error* error = nullptr);

// A copy in which, with the flag, every linked comment with a unique ID carries the link "plumcmt://" +
// ID over its whole anchor; without the flag an unchanged copy.
JX_EXPORT MutableAttributedString attributedStringBySavingCommentAndPlumenerLinkIDsAsLinkAttributes(
    const AttributedString& text, bool saveLinks);

// Attributes to tags: a copy with the tags inserted. Style tags are written only when stylesString is
// given (it receives the styles string, a null string without style runs); notes texts (isMainText
// false) get style and header tags only. Annotations take the hexadecimal colour form with
// hexadecimalAnnotations, else the RGB form.
JX_EXPORT MutableAttributedString
attributedStringByConvertingAttributesToTagsUsingHexadecimalAnnotations_isMainText_stylesString(
    const AttributedString& text, bool hexadecimalAnnotations, bool isMainText, QString* stylesString);

// Tags to attributes: a copy with the tags removed and their attributes set on the text they enclosed.
// Style numbers are looked up in the styles string (none: style tags are removed and set nothing); notes
// texts convert style and header tags only. In newline mode an annotation's tags must stand between line
// breaks, which go with them.
JX_EXPORT MutableAttributedString
attributedStringByConvertingTagsToAttributesAndRemovingNewlinesAroundAnnotations_stylesString_isMainText(
    const AttributedString& text, bool removeNewlinesAroundAnnotations, const QString& stylesString, bool isMainText);
JX_EXPORT MutableAttributedString attributedStringByConvertingTagsToAttributesWithStylesString_isMainText(
    const AttributedString& text, const QString& stylesString, bool isMainText);

// Tagged footnotes: an inline footnote holding only "[" + tag + "]" refers to the inline footnote elsewhere
// in the text that begins with that tag (its definition).
// A copy in which every reference holds its definition's text (footnote value true) and the definitions
// are gone with the whitespace before them; references without definition stay as they are.
JX_EXPORT MutableAttributedString attributedStringByConvertingTaggedFootnotesToStandardFootnotes(
    const AttributedString& text);
// The text of the tag's definition after the tag, trimmed; effectiveRange (may be null) receives the
// range to delete for it, or not found.
JX_EXPORT std::optional<AttributedString>
attributedFootnoteInAttributedStringWithTag_effectiveRangeIncludingExtraWhitespace(
    const AttributedString& text, const QString& tag, Range* effectiveRange);
// The range extended back over the whitespace before it, never into a footnote.
JX_EXPORT Range rangeIncludingPreviousWhitespaceExceptingFootnotesFromRange(const AttributedString& text, Range range);

} // namespace JXAttributedStringPlumener
