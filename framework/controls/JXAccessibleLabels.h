#pragma once

#include "framework/AppKitExport.h"

class QWidget;

// Gives each control under root that has no name of its own the label its layout places beside it (a form's
// label, the cell before it in a grid, the item before it in a row or above it in a column): the label
// becomes its buddy, which assistive software reads as the control's label, and its text without the mark of
// its Alt letter and a closing ':' becomes the control's accessible name. Controls named already, buttons with
// a text of their own and labels with a buddy are left as they are. A help button ('?') with neither a label nor a tip
// is named "Help". Each pop-up under root then reads by its
// accessible name (else its buddy label), not by the value it shows, which Qt's own interface gives as a pop-up's
// name on this platform; a pop-up with neither still reads by its value.
JX_EXPORT void jxNameControlsByTheirLabels(QWidget& root);
