#pragma once

#include "platform/PlatformExport.h"

#include <QString>

namespace platform {

class LayoutManager;

// The hyphenation of a layout manager's lines (kept apart from LayoutManager.h, which nearly every file
// includes).
//
// The factor says how eagerly lines are hyphenated, 0 (never, the default) to 1: a line broken before a word
// whose text fills less than this share of its width takes in the start of that word, up to a break point of
// the hyphenation language (Hyphenator), and shows a hyphen at its end. A paragraph style's own factor above 0
// wins over the manager's. Only break opportunities are added: the text never changes, and its characters keep
// their one glyph each. Right-to-left and mixed-direction paragraphs, and paragraphs that do not wrap at words,
// are not hyphenated.
namespace LayoutHyphenation {

PLM_PLATFORM_EXPORT float factor(const LayoutManager& layoutManager);
// Lays the whole text out again when the factor changes.
PLM_PLATFORM_EXPORT void setFactor(LayoutManager& layoutManager, float factor);
// The language words are broken in ("en_US"); empty (the default): the spelling checker's.
PLM_PLATFORM_EXPORT QString language(const LayoutManager& layoutManager);
PLM_PLATFORM_EXPORT void setLanguage(LayoutManager& layoutManager, const QString& language);
// The language in force: the one set, else the spelling checker's.
PLM_PLATFORM_EXPORT QString effectiveLanguage(const LayoutManager& layoutManager);

} // namespace LayoutHyphenation

} // namespace platform
