#pragma once

#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributedString.h"

#include <QString>

// Paragraphs as the MultiMarkdown steps see them: ended by LF, CR, CR LF, U+0085 or U+2029 (U+2028 is a soft
// return inside a paragraph).
namespace mmdparagraphs {

inline bool endsParagraph(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2029;
}

// The paragraph holding index: its start, its end after the terminator and the end of its contents.
inline platform::ParagraphBounds paragraphAt(const QString& text, qsizetype index)
{
    platform::ParagraphBounds bounds;
    if (index > 0 && index < text.size() && text.at(index) == u'\n' && text.at(index - 1) == u'\r')
        --index; // the LF of a CR LF pair belongs to the paragraph the CR ends
    qsizetype start = index;
    while (start > 0 && !endsParagraph(text.at(start - 1)))
        --start;
    qsizetype contentsEnd = index;
    while (contentsEnd < text.size() && !endsParagraph(text.at(contentsEnd)))
        ++contentsEnd;
    qsizetype end = contentsEnd;
    if (end < text.size()) {
        end += (text.at(end) == u'\r' && end + 1 < text.size() && text.at(end + 1) == u'\n') ? 2 : 1;
    }
    bounds.start = start;
    bounds.contentsEnd = contentsEnd;
    bounds.end = end;
    return bounds;
}

// Calls visit with each paragraph that has contents, in order; visit reads the text and must not change it.
template <typename Visit> void forEachParagraphWithContents(const QString& text, Visit visit)
{
    qsizetype position = 0;
    while (position < text.size()) {
        const platform::ParagraphBounds paragraph = paragraphAt(text, position);
        position = paragraph.end;
        if (paragraph.contentsEnd > paragraph.start)
            visit(paragraph);
    }
}

inline bool isWhitespaceUnit(QChar c)
{
    return platform::isWhitespace(c.unicode());
}

} // namespace mmdparagraphs
