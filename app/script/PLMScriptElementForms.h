#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// The two forms of a script element: the script element dictionary the text helpers use (fonts and colours
// as values, platform underline numbers, a delimiter string, a real line height multiple) and the editable
// element dictionary the settings sheet binds its controls to and the format files store (a font-list index
// and size, underline 0/1/2, a delimiter mode, spacing in tenths, one fixed line height).
//
// A next-element tag of -1 ("no target") is kept as -1 in the editable form and left out again in the
// script element form, so a format passed through the sheet keeps its missing targets.
namespace PLMScriptElementForms {

using ElementList = QList<QVariantMap>;

// The installed font families, "Courier" added when a face answers to it, sorted case-insensitively.
// Made once per run.
PLM_EXPORT const QStringList& fontList();
// The position of the family in the font list (case-insensitive); -1 when it is not there.
PLM_EXPORT qsizetype fontListIndexOfFamily(const QString& family);

PLM_EXPORT ElementList bindingsCompatibleScriptElementsFromStandardElements(const ElementList& elements);
PLM_EXPORT ElementList standardScriptElementsFromBindingsCompatibleElements(const ElementList& elements);

} // namespace PLMScriptElementForms
