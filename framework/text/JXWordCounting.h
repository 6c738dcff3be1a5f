#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QString>

// The system's word rule, on the platform's one boundary engine (platform/text/TextBoundaries.h).
//
// Default rule: the words of Unicode word segmentation that hold a letter, mark or digit, where two words
// with exactly one "-" (U+002D) between them count as one ("well-known", "a-b-c"); any other dash, two
// hyphens, or spaces around the hyphen keep them apart. Apostrophes and full stops inside words follow
// the segmentation ("can't" and "3.14" are one word). Emoji and punctuation are no words.
//
// Hyphens counted separately: the text is cut at every word start of the word navigation, and each piece
// that holds a letter, mark or digit counts once.
namespace JXWordCounting {

// The words of the range by the rule; 0 when the range reaches beyond the text. A long range (a compiled
// draft) is counted in pieces on several threads.
JX_EXPORT qint64 wordCountForRange(const QString& text, platform::Range range, bool countsHyphenatedWordsSeparately);

// The default rule's count of the range, cut into at most that many pieces counted side by side. The cuts
// lie just after white space where no word rule reaches across (see wordRangeForCharRange), so the count is
// the same for any number of pieces.
JX_EXPORT qint64 wordCountInPieces(const QString& text, platform::Range range, int pieces);

// The range widened to the words that an edit of it can change: the whole word before it and the whole
// word after it (across any spaces or punctuation in between), with the words hyphen-joined to them. An
// empty text gives the range unchanged.
JX_EXPORT platform::Range wordRangeForCharRange(
    const QString& text, platform::Range range, bool countsHyphenatedWordsSeparately);

// The stretch whose words a running count recounts when the range (of characters before an edit) is
// replaced by replacementLength characters: the edit widened to white space on both sides, where no word
// rule joins characters (nor the hyphen rule words), so that the words outside it are the same before
// and after the edit. Answers the stretch in the text before the edit; in the text after it, it is as
// long plus the change in length. The replacement is the text after the edit from range.location.
JX_EXPORT platform::Range recountRangeForEdit(
    const QString& textBefore, platform::Range range, const QString& replacement, bool countsHyphenatedWordsSeparately);

} // namespace JXWordCounting
