#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// Reading an RTF style sheet back: its entries matched by name to the project's styles (the style import
// table that the raw-RTF style step and the tag replacement below use), and described for the styles
// manager's import of a document's styles.
//
// Style import table: "PARA::<n>" (entry "\s<n>") or "CHAR::<n>" (entry "\*\cs<n>") to a project style ID.
// Entry description: "Name" (the entry's name, unescaped), "RTF" (the control words between the number
// and the name, with the whitespace before the name), "isCharStyle" (bool) and "Tag" ("s<n>" or "cs<n>").
// Style description: "Name", "isCharStyle" and "Attributes" (platform::Attributes of the entry's words).
namespace JXStringRTFExtensions {

// The table of the entries whose names (letter case, ";" and "," ignored on both sides) name one of the
// styles (style dictionaries; type 1 is a character style, every other type a paragraph style; a later
// style of the same name wins); entryDescriptions (may be null) receives every well-formed entry, all
// paragraph entries first. Nothing without a style sheet, or without styles and descriptions to fill.
JX_EXPORT std::optional<QVariantMap> stylesImportInfoFromRTFStylesheetForStyles_RTFInfo(
    const QString& rtf, const QVariantList& styles, QList<QVariantMap>* entryDescriptions);
JX_EXPORT std::optional<QVariantMap> stylesImportInfoFromRTFStylesheetForStyles(
    const QString& rtf, const QVariantList& styles);

// Whether the group in range ends like a style sheet entry: ";}" or ";" and only whitespace before "}";
// terminatorLength (may be null) receives the length from the ";" on, 0 when not.
JX_EXPORT bool _rangeHasRTFStyleTerminator_terminatorLength(
    const QString& rtf, platform::Range range, qsizetype* terminatorLength);

} // namespace JXStringRTFExtensions

namespace JXMutableAttributedStringAdditions {

// The style import tags left in the read text ("<$--PLM_PARA::<n>-->" ... "<!--PLM_PARA::<n>-->", the same
// with CHAR, nested pairs of one character style allowed) become paragraph and character style IDs of the
// table; tags with a numeric key that the table lacks are removed.
JX_EXPORT void replaceStyleImportTagsWithStyleAttributesFromStyleTableInfo(
    platform::MutableAttributedString& text, const std::optional<QVariantMap>& styleTable);

} // namespace JXMutableAttributedStringAdditions

namespace JXStringAttributedStringAdditions {

// Every entry of the RTF's style sheet with the attributes its control words give (read in a small
// document with the RTF's font and colour tables); usedStyles (may be null) receives those whose tag
// occurs as a control word after the style sheet. Nothing without entries or without a font table.
JX_EXPORT std::optional<QList<QVariantMap>> RTFStylesInfo(const QString& rtf, QList<QVariantMap>* usedStyles);

} // namespace JXStringAttributedStringAdditions
