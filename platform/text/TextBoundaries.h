#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"

#include <QString>
#include <functional>

// Pieces of text: paragraphs, lines, sentences, words and user-perceived characters. Words, sentences
// and characters come from ICU's break iterators (Unicode text segmentation, UAX #29, with ICU's
// dictionaries for scripts written without spaces), always with the root locale so that counts do not
// change with the user's language; paragraphs and lines follow the paragraph rule of CharacterClasses.
// Word counts, word selection and sentence commands all use these.
namespace platform {

enum class TextUnit {
    Paragraphs,
    Lines,
    Sentences,
    Words,
    ComposedCharacters,
};

// Called with the piece and its enclosing range. The enclosing ranges of the pieces tile the range:
// - paragraphs and lines: the piece without its terminator; enclosing, with it;
// - sentences: the sentence without the white space and line ends after it; enclosing, with them;
// - words: the word alone (letters, digits, ideographs; white space and punctuation are no words);
//   enclosing, from the end of the previous word's enclosing range (the start of the range for the first)
//   to the start of the next word (the end of the range for the last);
// - composed characters: the character sequence, as both.
using SubstringBlock = std::function<void(Range substringRange, Range enclosingRange, bool& stop)>;

// Enumerates the pieces of the range, forwards or from the last one. The range is taken as a text of its
// own: a word cut by its end ends there.
PLM_PLATFORM_EXPORT void enumerateSubstrings(
    const QString& text, Range range, TextUnit unit, const SubstringBlock& block, bool reverse = false);

// The words of the range (substring ranges), in order.
PLM_PLATFORM_EXPORT QList<Range> wordRanges(const QString& text, Range range);

// Word navigation: forwards, the start of the first word after index (the text's length when none);
// backwards, the start of the last word that starts before index (0 when none).
PLM_PLATFORM_EXPORT qsizetype nextWordFromIndex(const QString& text, qsizetype index, bool forward);

// The piece a double click at index selects: the word there, or the run of white space, or the
// punctuation character. Empty at the end of the text.
PLM_PLATFORM_EXPORT Range doubleClickRange(const QString& text, qsizetype index);

// What selecting by word makes of a proposed range of the text: from the start of the piece its first
// character lies in to the end of the piece of its last character (see doubleClickRange).
PLM_PLATFORM_EXPORT Range wordSelectionRange(const QString& text, Range proposedRange);

// The user-perceived character (base character with its marks, a surrogate pair, an emoji sequence)
// that holds index; empty at the end of the text.
PLM_PLATFORM_EXPORT Range composedCharacterRange(const QString& text, qsizetype index);

} // namespace platform
