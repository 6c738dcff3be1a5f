#pragma once

// Paragraph arithmetic and element settings shared by the screenplay helper's own files.

#include "app/script/JXScreenplayEditorHelper.h"
#include "platform/foundation/Range.h"

#include <QString>

namespace screenplayhelper {

inline bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029);
}

// The position after the last line break before the index (0 when there is none).
inline qsizetype lineStart(const QString& text, qsizetype index)
{
    index = std::clamp<qsizetype>(index, 0, text.size());
    while (index > 0 && !isLineBreak(text.at(index - 1)))
        --index;
    return index;
}

// The first line break at or after the index (the text's end when there is none).
inline qsizetype lineEnd(const QString& text, qsizetype index)
{
    index = std::clamp<qsizetype>(index, 0, text.size());
    while (index < text.size() && !isLineBreak(text.at(index)))
        ++index;
    return index;
}

// The text of the paragraphs that hold the range, without the final line break.
inline platform::Range paragraphTextRange(const QString& text, platform::Range range)
{
    const qsizetype start = lineStart(text, range.location);
    const qsizetype end = lineEnd(text, std::max(range.location, range.max()));
    return platform::Range(start, end - start);
}

} // namespace screenplayhelper

// The settings of one element that the typing rules read (general text: no strings, all flags off).
struct JXScreenplayEditorHelper::ElementSettings {
    bool isElement = false;
    QString tabAfterTypingString;
    bool hasTabAfterTypingString = false;
    QString emptyLineTabString;
    bool emptyLineTabInsertsString = false;
    bool parenthesis = false;
    bool allCaps = false;
    bool allowsTabs = false;
    QString styleDelimiter;
    bool italicsAfterDelimiter = false;
    bool colonBeforeReturn = false;
};
