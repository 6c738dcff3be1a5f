#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>

// The extended RTF reader and writer carry notes, comments, styles and pictures across the platform's RTF
// reader and writer as plain-text tags. User text that reads like one of those tags ("{\PLMV_FN=",
// "<<<<START_PLMV_CMMT>>>>", "<<**ZRT_" ...) must not be taken for one: before the surgery the first
// character of every such text gets a private-use stand-in (U+E000), which is given back once the tags
// have been handled.
namespace JXRTFTagMarkers {

// The stand-in character.
inline constexpr char16_t JXTagMarkerStandIn = 0xE000;

// Reading, before the raw-RTF surgery: the RTF-escaped form of every marker in the text has its first
// character replaced by "{\uc0\u57344 }".
JX_EXPORT void protectTagMarkersInRTF(QString& rtf);
// Reading, after the tags of the parsed text have been turned into attributes: every stand-in that starts
// a marker becomes the marker's first character again.
JX_EXPORT void restoreTagMarkersInText(platform::MutableAttributedString& text);
JX_EXPORT QString stringByRestoringTagMarkers(const QString& text);

// Writing, before the writer's tagging step: the first character of every marker in the text becomes the
// stand-in (attributes kept). Answers whether any was replaced.
JX_EXPORT bool protectTagMarkersInText(platform::MutableAttributedString& text);
// Writing, after the surgery on the written RTF: each written stand-in ("\u-8192 ") that starts the RTF
// form of a marker becomes the marker's escaped first character.
JX_EXPORT void restoreTagMarkersInRTF(QString& rtf);

} // namespace JXRTFTagMarkers
