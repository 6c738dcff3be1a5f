#pragma once

#include "app/PlumenerExport.h"
#include "app/script/JXFountainDocumentAttributes.h"
#include "platform/foundation/Range.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// Font for the elements the fonts dictionary has no entry for.
inline const QString JXFountainFontDocumentAttribute = QStringLiteral("JXFountainFontDocumentAttribute");

// Reads Fountain screenplays: every line becomes a paragraph of its element (recognised from its form and its
// neighbours), with the title page handed out as a dictionary, notes ("[[ ]]") turned into linked comments or
// inline annotations, boneyard ("/* */") struck through, dual dialogue kept together, and scenes marked with
// "JXSceneProperties" ("Level", "Title", "Synopsis" from the section and synopsis lines before them). A
// backslash before "*", "_", "[[" or "/*" makes the marker literal and is dropped.
namespace JXFountainReader {

// The main reading. With scenePropertiesInline, section and synopsis lines stay in the text; with
// removeTemporarySceneAttributes the element and scene attributes are taken off before returning.
PLM_EXPORT platform::MutableAttributedString
attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
    const QString& fountain, const QVariantMap& documentAttributes, bool scenePropertiesInline,
    bool removeTemporarySceneAttributes, QVariantMap* titlePageMetaData = nullptr);

PLM_EXPORT platform::MutableAttributedString attributedStringWithFountainString_documentAttributes(
    const QString& fountain, const QVariantMap& documentAttributes);

// One entry per scene: {"Level", "Title" (the section's, else the scene heading's), "Synopsis", "Text"}.
PLM_EXPORT QList<QVariantMap> scenesFromFountainString_documentAttributes_titlePageMetaData(
    const QString& fountain, const QVariantMap& documentAttributes, QVariantMap* titlePageMetaData = nullptr);

// The title page of the first block of key lines; none when that block is no title page. The range covers
// the block and its blank line.
PLM_EXPORT std::optional<QVariantMap> titlePageMetaDataForFountainString_titlePageRange(
    const QString& fountain, platform::Range* titlePageRange = nullptr);

PLM_EXPORT qsizetype numberOfFountainHashesAtStartOfLine(const QString& line);

// The element name of a line; a missing neighbour counts as an empty line.
PLM_EXPORT QString fountainElementForLine_previousLine_nextLine_previousLineElement_sectionLevel(const QString& line,
    const std::optional<QString>& previousLine, const std::optional<QString>& nextLine,
    const QString& previousLineElement, qsizetype* sectionLevel = nullptr);

} // namespace JXFountainReader
