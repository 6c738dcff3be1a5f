#pragma once

#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Range.h"

#include <QString>

// Scans of UTF-16 text by code point (surrogate pairs are one character), for the framework's trimming and
// searching. Internal to the framework.
namespace jxcodepoints {

// The code point that ends just before index, and its length in code units.
inline char32_t codePointBefore(const QString& text, qsizetype index, qsizetype* unitLength)
{
    const QChar last = text.at(index - 1);
    if (last.isLowSurrogate() && index >= 2 && text.at(index - 2).isHighSurrogate()) {
        *unitLength = 2;
        return QChar::surrogateToUcs4(text.at(index - 2), last);
    }
    *unitLength = 1;
    return last.unicode();
}

// The index of the first code point in range that passes the test; -1 when none does.
template <typename Test> qsizetype firstIndexWhere(const QString& text, platform::Range range, Test test)
{
    for (qsizetype i = range.location; i < range.max();) {
        qsizetype unitLength = 1;
        if (test(platform::codePointAt(text, i, &unitLength)))
            return i;
        i += unitLength;
    }
    return -1;
}

// The index just behind the last code point in range that passes the test; -1 when none does.
template <typename Test> qsizetype endOfLastWhere(const QString& text, platform::Range range, Test test)
{
    for (qsizetype i = range.max(); i > range.location;) {
        qsizetype unitLength = 1;
        if (test(codePointBefore(text, i, &unitLength)))
            return i;
        i -= unitLength;
    }
    return -1;
}

inline bool isNotWhitespaceOrNewline(char32_t c)
{
    return !platform::isWhitespaceOrNewline(c);
}

} // namespace jxcodepoints
