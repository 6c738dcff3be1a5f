#pragma once

#include "app/PlumenerExport.h"

#include <QColor>
#include <QList>

// Colours of the program's own.
namespace PLMColorAdditions {

// The 40 opaque colours new keywords take in turn (the n-th keyword of a project the colour n mod 40).
PLM_EXPORT const QList<QColor>& keywordColors();

} // namespace PLMColorAdditions
