/*
 * Walks RTF bytes from front to back with one moving position and hands out one token per call.
 * next() picks the kind of token from the byte at hand and passes a backslash on to controlWord(),
 * which reads words, symbols and hex escapes. A call consumes at least one byte unless the input
 * is at its end, so a caller that loops until End will finish. Token text is a view into the
 * caller's buffer, which must outlive the token.
 */
#include "platform/text/io/RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace rtftokenizer {

constexpr size_t MaximumNameLength = 32;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Minus one marks a byte that is no hex digit; controlWord() tests for it before it combines
    // two digits.
    return -1;
}

// Bytes that end a stretch of text.
bool isSpecial(char c)
{
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\0';
}

} // namespace rtftokenizer

RtfToken RtfTokenizer::next()
{
    using namespace rtftokenizer;
    RtfToken token;
    while (m_position < m_end) {
        const char c = *m_position;
        switch (c) {
        case '{':
            ++m_position;
            token.type = RtfToken::Type::GroupStart;
            return token;
        case '}':
            ++m_position;
            token.type = RtfToken::Type::GroupEnd;
            return token;
        case '\r':
        case '\n':
        case '\0':
            // Line breaks in RTF source are layout of the file, not text.
            ++m_position;
            continue;
        case '\\':
            return controlWord();
        default: {
            const char* start = m_position;
            // A line break ends the stretch, so a sentence broken over two source lines comes as
            // two Text tokens.
            while (m_position < m_end && !isSpecial(*m_position))
                ++m_position;
            token.type = RtfToken::Type::Text;
            token.text = std::string_view(start, size_t(m_position - start));
            return token;
        }
        }
    }
    return token;
}

RtfToken RtfTokenizer::controlWord()
{
    using namespace rtftokenizer;
    RtfToken token;
    ++m_position; // the backslash
    if (m_position >= m_end)
        return token;
    const char first = *m_position;
    if (!isLetter(first)) {
        ++m_position;
        if (first == '\'') {
            const int high = m_position < m_end ? hexValue(m_position[0]) : -1;
            const int low = m_position + 1 < m_end ? hexValue(m_position[1]) : -1;
            if (high < 0 || low < 0) {
                // A broken escape stands for nothing (a symbol readers ignore); what follows stays text.
                token.type = RtfToken::Type::ControlSymbol;
                token.symbol = '\'';
                return token;
            }
            m_position += 2;
            token.type = RtfToken::Type::HexByte;
            // For \'e9 the digits 14 and 9 give 14 * 16 + 9 = 233.
            token.byte = uint8_t(high * 16 + low);
            return token;
        }
        token.type = RtfToken::Type::ControlSymbol;
        // For a backslash before CR LF the LF stays unread, and next() then drops it as layout.
        token.symbol = (first == '\r') ? '\n' : first;
        return token;
    }
    const char* nameStart = m_position;
    while (m_position < m_end && isLetter(*m_position))
        ++m_position;
    token.type = RtfToken::Type::ControlWord;
    token.text = std::string_view(nameStart, std::min(size_t(m_position - nameStart), MaximumNameLength));
    bool negative = false;
    // A minus sign belongs to the number only when a digit follows; otherwise it stays unread and
    // becomes text.
    if (m_position + 1 < m_end && *m_position == '-' && isDigit(m_position[1])) {
        negative = true;
        ++m_position;
    }
    if (m_position < m_end && isDigit(*m_position)) {
        int64_t value = 0;
        while (m_position < m_end && isDigit(*m_position)) {
            // Digits past the 32-bit range are consumed but no longer added, so value stays below
            // 2^35 and cannot overflow.
            if (value <= std::numeric_limits<int32_t>::max())
                value = value * 10 + (*m_position - '0');
            ++m_position;
        }
        if (negative)
            value = -value;
        value = std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        token.hasParameter = true;
        token.parameter = int32_t(value);
    }
    // One space ends the word and belongs to it; a second space is text.
    if (m_position < m_end && *m_position == ' ')
        ++m_position;
    return token;
}

void RtfTokenizer::skipBytes(int64_t count)
{
    if (count <= 0)
        return;
    m_position += std::min<int64_t>(count, int64_t(m_end - m_position));
}

} // namespace platform
