/*
 * Reads and changes the hyphenation factor and language kept in a layout manager's private state,
 * which is reached through LayoutFlow. Both setters compare first and ask for a new layout of the
 * whole text only when the value differs.
 */
#include "LayoutHyphenation.h"

#include "platform/text/LayoutFlow.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextStorage.h"

#include <algorithm>

namespace platform::LayoutHyphenation {

namespace {

void layOutAgain(LayoutManager& layoutManager)
{
    if (TextStorage* storage = layoutManager.textStorage(); storage && storage->length() > 0)
        layoutManager.invalidateLayoutForCharacterRange(Range(0, storage->length()));
}

} // namespace

float factor(const LayoutManager& layoutManager)
{
    return LayoutFlow::privateState(layoutManager).hyphenationFactor;
}

void setFactor(LayoutManager& layoutManager, float factor)
{
    // Clamped before the comparison, so setting 1.5 while 1.0 is in force changes nothing and lays
    // nothing out again.
    factor = std::clamp(factor, 0.0f, 1.0f);
    float& current = LayoutFlow::privateState(layoutManager).hyphenationFactor;
    if (factor == current)
        return;
    current = factor;
    layOutAgain(layoutManager);
}

QString language(const LayoutManager& layoutManager)
{
    return LayoutFlow::privateState(layoutManager).hyphenationLanguage;
}

void setLanguage(LayoutManager& layoutManager, const QString& language)
{
    auto& state = LayoutFlow::privateState(layoutManager);
    if (language == state.hyphenationLanguage)
        return;
    state.hyphenationLanguage = language;
    // Paragraph styles may hyphenate with the manager's factor at 0.
    layOutAgain(layoutManager);
}

QString effectiveLanguage(const LayoutManager& layoutManager)
{
    const QString& language = LayoutFlow::privateState(layoutManager).hyphenationLanguage;
    // The fallback is looked up at the call and not stored, so language() still returns an empty
    // string while it applies.
    return language.isEmpty() ? SpellChecker::shared().language() : language;
}

} // namespace platform::LayoutHyphenation
