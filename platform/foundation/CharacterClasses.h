#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"

#include <QString>

// The character classes and the paragraph rule that every text operation of the system shares.
namespace platform {

// Classes of one code point.
PLM_PLATFORM_EXPORT bool isWhitespace(char32_t c); // Zs and tab
PLM_PLATFORM_EXPORT bool isNewline(char32_t c); // U+000A..U+000D, U+0085, U+2028, U+2029
PLM_PLATFORM_EXPORT bool isWhitespaceOrNewline(char32_t c);
PLM_PLATFORM_EXPORT bool isAlphanumeric(char32_t c); // L, M, N
PLM_PLATFORM_EXPORT bool isLetter(char32_t c); // L, M
PLM_PLATFORM_EXPORT bool isDecimalDigit(char32_t c); // Nd
PLM_PLATFORM_EXPORT bool isPunctuation(char32_t c); // P

// The code point at a UTF-16 index (a lone surrogate answers itself) and its length in code units.
PLM_PLATFORM_EXPORT char32_t codePointAt(const QString& text, qsizetype index, qsizetype* unitLength = nullptr);

// True when the unit at index is a paragraph terminator: LF, CR, U+2029 (CRLF is one terminator).
PLM_PLATFORM_EXPORT bool isParagraphSeparator(QChar c);

// Paragraph boundaries of the range, as the platform's string answers them: start of the first
// paragraph, end after the last paragraph's terminator and end of its contents (before the terminator).
struct ParagraphBounds {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype contentsEnd = 0;
};
PLM_PLATFORM_EXPORT ParagraphBounds paragraphBounds(const QString& text, Range range);

// The range of whole paragraphs (terminators included) that the range touches.
PLM_PLATFORM_EXPORT Range paragraphRange(const QString& text, Range range);

// Line boundaries: like paragraphs, but U+0085 and U+2028 also end a line.
PLM_PLATFORM_EXPORT ParagraphBounds lineBounds(const QString& text, Range range);
PLM_PLATFORM_EXPORT Range lineRange(const QString& text, Range range);

// Each paragraph's range without its terminator, in order; an empty text has one empty paragraph.
PLM_PLATFORM_EXPORT QList<Range> paragraphContentRanges(const QString& text);

} // namespace platform
