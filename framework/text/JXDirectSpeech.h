#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class AttributedString;
}

// The user default that chooses the Spanish rules of dialogue; registered on when the spell checker's
// language is Spanish.
inline const QString JXLinguisticFocusUsesSpanishDialogueKey = QStringLiteral("JXLinguisticFocusUsesSpanishDialogue");

// Finding the dialogue of a text: the passages in quotation marks (the straight ones and the language's
// own) and em-dash dialogue paragraphs under the general rules; em-dash paragraphs split at their inner
// dashes and guillemet quotations under the Spanish rules. Each answers character ranges in the order found
// (empty when none); searches are literal and bounded by the current paragraph.
class JX_EXPORT JXDirectSpeech {
public:
    // The quotation marks of a language as ICU gives them: double opening, double closing, single opening,
    // single closing; empty when ICU has none.
    static QStringList quotesForLanguage(const QString& language);
    // The quotes of the spell checker's language.
    static QStringList userQuotes();
    // Registers the Spanish-dialogue default from the spell checker's language (once).
    static void registerDefaults();

    // The rules the user default chooses, with the user's quotes.
    static QList<platform::Range> directSpeechRangesForText(const platform::AttributedString& text);
    static QList<platform::Range> generalDirectSpeechRangesForText_quotes(
        const platform::AttributedString& text, const QStringList& quotes);
    static QList<platform::Range> spanishDirectSpeechRangesForText(const platform::AttributedString& text);
    static QList<platform::Range> emDashedParagraphRangesForText_range_quotes(
        const platform::AttributedString& text, platform::Range range, const QStringList& quotes);
    static QList<platform::Range> speechRangesBetweenQuotes_inText_range_allowUnclosedQuotes(
        const QStringList& pair, const platform::AttributedString& text, platform::Range range, bool allowUnclosed);
    // The earliest occurrence of any of the openers in the range (an earlier opener wins a tie); not found
    // when none occurs.
    static platform::Range findOpenQuotes_inString_range(
        const QStringList& openers, const QString& string, platform::Range range);
};
