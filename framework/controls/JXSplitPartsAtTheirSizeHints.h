#pragma once

#include "framework/AppKitExport.h"

class QSplitter;

// Keeps each part the split view holds now at least as large as it asks to be along the split, as its contents
// change: the view (and the window it is in) grows for a part rather than squeezing it to a strip, and a window too
// small for its parts scrolls them. The parts still grow beyond it; none collapses.
JX_EXPORT void jxKeepSplitPartsAtTheirSizeHints(QSplitter& split);
