#pragma once

#include "app/PlumenerExport.h"
#include "app/script/JXScriptElementKeys.h"
#include "framework/conversion/JXPlainTextScreenplay.h"
#include "platform/text/Attributes.h"

#include <QList>
#include <QMap>
#include <QVariantMap>

// The element tables the screenplay writers and readers take, derived from a script format: its ordered
// elements and its element attributes table (element index to text attributes; E entries for E elements,
// and when present one or two more for general text at E and E + 1).
namespace PLMScriptElementTables {

using ElementList = QList<QVariantMap>;
using AttributesTable = QMap<qint64, platform::Attributes>;

// The FCF writer's formats: the last entry left out, general text (the one before it) under 0, every other
// entry k under k + 1.
PLM_EXPORT QMap<qint64, platform::Attributes> FCFScriptElementFormats(const AttributesTable& table);
// The FDX writer's elements: one per element with its attributes (without the text colour unless asked) and
// "FDXElementType", "FDXAllCaps", "FDXShortcut" (first nine only) and "FDXReturnKey"; then "General" when the
// table holds the two general-text entries.
PLM_EXPORT QList<QVariantMap> FDXScriptElementsIncludingColors(
    const ElementList& elements, const AttributesTable& table, bool includeColors);
// The plain-text screenplay import's attributes by element key, picked by lower-cased element title; a
// later element replaces an earlier one of the same key, other titles are ignored.
PLM_EXPORT JXAttributedStringPlainTextScreenplay::ScriptElementAttributes plainTextScreenplayAttributes(
    const ElementList& elements, const AttributesTable& table);

} // namespace PLMScriptElementTables
