#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

// Reader options (keys of the options dictionary besides JXRTFStyles, the project's style dictionaries
// whose names the style sheet's entries are matched against).
// A format with one "%@": the text put at every paragraph that has an outline level, "%@" the level.
inline const QString JXRTFOutlineTagFormat = QStringLiteral("JXRTFOutlineTagFormat");
// The marker text that stands for each footnote once it is linked (none: the footnote anchors on a word).
inline const QString JXRTFFootnoteMarker = QStringLiteral("JXRTFFootnoteMarker");

// User defaults (booleans, absent means no): RTF annotations stay inline annotations at their mark rather
// than becoming linked comments over the text they annotate; RTF footnotes stay inline footnotes rather
// than becoming linked footnotes.
inline const QString JXRTFImportCommentsInline = QStringLiteral("JXRTFImportCommentsInline");
inline const QString JXRTFImportFootnotesInline = QStringLiteral("JXRTFImportFootnotesInline");

// The extended RTF reader: RTF written by the extended writer, by the package codec or by other word
// processors, as text in the framework's own terms: pictures as attachments, style IDs from the style
// sheet, linked comments with authors and colours, linked or inline footnotes, item links.
//
// The raw RTF goes through string surgery first (pictures out, fix-ups, notes and styles turned into text
// tags), then through the platform's RTF reader, and the tags left in the text become attributes. The
// RTF is carried one character per byte, so bytes beyond ASCII reach the platform reader unchanged and are
// read in the document's code page.
namespace JXAttributedStringAdditions {

// Texts longer than this (once picture data is gone) skip the costly surgery: no style IDs, no outline
// tags, no highlight and right-indent fix-ups.
inline constexpr qsizetype JXExtendedRTFReaderSizeLimit = 10'000'000;

// The text of the RTF data, or nothing when it is not RTF. documentAttributes (may be null) receives the
// document attributes.
JX_EXPORT std::optional<platform::MutableAttributedString> initWithExtendedRTF_documentAttributes_RTFAttributes(
    const QByteArray& data, QVariantMap* documentAttributes, const QVariantMap& RTFAttributes);

// RTF with attachments: read with the platform's RTFD reader, the package codec's text tags turned into
// attributes; nothing when the package does not read.
JX_EXPORT std::optional<platform::MutableAttributedString> initWithExtendedRTFDFileWrapper_documentAttributes(
    const platform::FileWrapper& package, QVariantMap* documentAttributes);
// The range as an RTFD package, its notes, styles and comments written as the package codec's text tags;
// nothing for a range outside the text. Without document attributes the document type is RTFD.
JX_EXPORT std::shared_ptr<platform::FileWrapper> extendedRTFDFileWrapperFromRange_documentAttributes(
    const platform::AttributedString& text, platform::Range range, const QVariantMap& documentAttributes);

// Makes rich text on the pasteboard the extended RTF: copies are written by the extended writer (notes,
// comments and pictures as word processors read them), and pasted RTF, ours or others', is read by the
// extended reader. The program calls it once at start-up.
JX_EXPORT void installExtendedRTFPasteboardCodec();

} // namespace JXAttributedStringAdditions
