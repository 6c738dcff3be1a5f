#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"

#include <QString>

// How tall text is when laid out at a width, exactly as a text view of that width lays it out: the height
// of the laid-out lines (unrounded). The width is the text container's, padding included. Each family (plain
// string, attributed string) reuses one text storage, layout manager and container for the whole run, so the
// functions are for the main thread only.
//
// padding: a line fragment padding of 2 points, else 0. compatibility: the string-drawing typesetter
// behaviour; the text system here has one behaviour, which gives the same heights, so the flag is accepted
// and changes nothing.
JX_EXPORT double JXHeightForStringDrawing(
    const QString& string, const platform::Attributes& attributes, bool padding, bool compatibility, double width);
JX_EXPORT double JXHeightForStringDrawingBySettingPadding(const QString& string, const platform::Attributes& attributes,
    bool compatibility, double width, double lineFragmentPadding);
JX_EXPORT double JXHeightForAttributedStringDrawing(
    const platform::AttributedString& text, bool padding, bool compatibility, double width);
