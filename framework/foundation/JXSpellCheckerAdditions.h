#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QStringList>

// The spell checker's share of the user's language settings.
namespace JXSpellCheckerAdditions {

// Four strings: opening double, closing double, opening single and closing single quote of the spell
// checker's current language (the locale's standard quotation marks for the doubles, its alternate ones for
// the singles). A straight double pair becomes U+201C U+201D, a straight single pair U+2018 U+2019; anything
// short of four strings gives U+201C, U+201D, U+2018, U+2019.
JX_EXPORT QStringList systemSmartQuotes();
// The same for a language name ("de_DE"); an empty name is the default locale's.
JX_EXPORT QStringList smartQuotesForLanguage(const QString& language);

} // namespace JXSpellCheckerAdditions
