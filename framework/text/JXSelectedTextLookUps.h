#pragma once

#include "framework/AppKitExport.h"

#include <QString>

// The look-ups of the text a view has selected, the same in the text, PDF and web views: each beeps when
// there is no text or the look-up could not start.
namespace JXSelectedTextLookUps {
// With the user's preferred web search service.
JX_EXPORT void lookUpInWebSearch(const QString& text);
// In the encyclopaedia, in the user's language where it has one.
JX_EXPORT void lookUpInEncyclopaedia(const QString& text);
// In the dictionary panel.
JX_EXPORT void lookUpInDictionary(const QString& text);
} // namespace JXSelectedTextLookUps
