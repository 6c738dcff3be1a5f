#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectPortTypes.h"

#include <QString>

class PLMItemTextQueriesPort;
class PLMKeywordLookup;

// Summaries of an item's text that no part of the project asks for: counts beside the word and character
// counts, and the text's tooltip. Each reads the item's text through the project's item text queries (its
// open text, else its search string). Items that are not texts or folders count 0.
class PLM_EXPORT PLMItemTextSummaries {
public:
    static quint64 characterCountWithoutSpacesForBinderDocument(
        const PLMItemTextQueriesPort& texts, const PLMBinderDocumentPointer& item);
    // Paragraphs holding more than whitespace.
    static quint64 paragraphCountForBinderDocument(
        const PLMItemTextQueriesPort& texts, const PLMBinderDocumentPointer& item);
    // The beginning of the item's text (100 characters, then "..."), with its keywords' names.
    static QString textStringToolTipForBinderDocument(
        const PLMItemTextQueriesPort& texts, const PLMKeywordLookup& keywords, const PLMBinderDocumentPointer& item);
    // The text without the whitespace and line breaks at either end (also the titles' placeholders').
    static QString trimmedOfWhitespaceAndNewlines(const QString& text);
};
