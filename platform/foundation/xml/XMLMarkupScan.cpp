#include "platform/foundation/xml/XMLMarkupScan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace platform::xmldetail {

namespace {

// The data as a sequence of characters of one width and byte order; only ASCII characters matter here.
template <int Width, bool BigEndian> class Units {
public:
    explicit Units(const QByteArray& data)
        : m_bytes(reinterpret_cast<const unsigned char*>(data.constData()))
        , m_count(data.size() / Width)
    {
    }

    qsizetype size() const { return m_count; }

    char32_t operator[](qsizetype index) const
    {
        const unsigned char* unit = m_bytes + index * Width;
        char32_t value = 0;
        for (int byte = 0; byte < Width; ++byte)
            value |= char32_t(unit[BigEndian ? byte : Width - 1 - byte]) << (8 * (Width - 1 - byte));
        return value;
    }

    bool matches(qsizetype index, std::string_view text) const
    {
        if (index + qsizetype(text.size()) > m_count)
            return false;
        for (size_t offset = 0; offset < text.size(); ++offset) {
            if ((*this)[index + qsizetype(offset)] != char32_t(text[offset]))
                return false;
        }
        return true;
    }

    // The position of the next c at or after index, or the end.
    qsizetype find(char c, qsizetype index) const
    {
        if constexpr (Width == 1) {
            // Most of a file is text between tags: skipped at memory speed.
            const void* found = index < m_count ? std::memchr(m_bytes + index, c, size_t(m_count - index)) : nullptr;
            return found ? static_cast<const unsigned char*>(found) - m_bytes : m_count;
        } else {
            while (index < m_count && (*this)[index] != char32_t(c))
                ++index;
            return index;
        }
    }

    // The position of the next quote, "=" or ">" at or after index, or the end: what a tag's scan stops at.
    qsizetype findTagMark(qsizetype index) const
    {
        if constexpr (Width == 1) {
            static constexpr auto marks = [] {
                std::array<bool, 256> table {};
                table['"'] = table['\''] = table['='] = table['>'] = true;
                return table;
            }();
            while (index < m_count && !marks[m_bytes[index]])
                ++index;
            return index;
        } else {
            while (index < m_count) {
                const char32_t c = (*this)[index];
                if (c == '"' || c == '\'' || c == '=' || c == '>')
                    break;
                ++index;
            }
            return index;
        }
    }

    // The position just after the next occurrence of text at or after index, or the end.
    qsizetype after(qsizetype index, std::string_view text) const
    {
        for (; index < m_count; ++index) {
            if ((*this)[index] == char32_t(text.front()) && matches(index, text))
                return index + qsizetype(text.size());
        }
        return m_count;
    }

private:
    const unsigned char* m_bytes;
    qsizetype m_count;
};

// A DOCTYPE or other declaration from "<!": to its ">" outside quotes and outside the internal subset, whose
// comments and processing instructions may hold quotes and brackets of their own.
template <typename Text> qsizetype afterDeclaration(const Text& text, qsizetype index)
{
    int brackets = 0;
    char32_t quote = 0;
    for (index += 2; index < text.size(); ++index) {
        const char32_t c = text[index];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '<' && text.matches(index, "<!--")) {
            index = text.after(index + 4, "-->") - 1;
        } else if (c == '<' && text.matches(index, "<?")) {
            index = text.after(index + 2, "?>") - 1;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            brackets = std::max(0, brackets - 1);
        } else if (c == '>' && brackets == 0) {
            return index + 1;
        }
    }
    return index;
}

template <typename Text> qsizetype scan(const Text& text, qsizetype limit)
{
    qsizetype largest = 0;
    qsizetype index = 0;
    while (index < text.size()) {
        if (text[index] != '<') {
            index = text.find('<', index);
        } else if (text.matches(index, "<!--")) {
            index = text.after(index + 4, "-->");
        } else if (text.matches(index, "<![CDATA[")) {
            index = text.after(index + 9, "]]>");
        } else if (text.matches(index, "<?")) {
            index = text.after(index + 2, "?>");
        } else if (text.matches(index, "<!")) {
            index = afterDeclaration(text, index);
        } else {
            // A start or end tag: "=" outside quotes starts an attribute value; ">" may stand in a value.
            qsizetype count = 0;
            char32_t quote = 0;
            for (++index; index < text.size(); ++index) {
                if (!quote)
                    index = text.findTagMark(index);
                if (index >= text.size())
                    break;
                const char32_t c = text[index];
                if (quote) {
                    // A value holds no markup: straight to its closing quote.
                    index = text.find(char(quote), index);
                    if (index >= text.size())
                        break;
                    quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++count > limit)
                        return limit + 1;
                } else if (c == '>') {
                    ++index;
                    break;
                }
            }
            largest = std::max(largest, count);
        }
    }
    return largest;
}

bool startsWith(const QByteArray& data, std::string_view bytes)
{
    return data.size() >= qsizetype(bytes.size()) && std::equal(bytes.begin(), bytes.end(), data.constData());
}

} // namespace

qsizetype largestAttributeCount(const QByteArray& data, qsizetype limit)
{
    using namespace std::string_view_literals;
    // Byte order marks first (UTF-32 before UTF-16, whose marks begin the same), then the first character "<".
    if (startsWith(data, "\x00\x00\xFE\xFF"sv) || startsWith(data, "\x00\x00\x00<"sv))
        return scan(Units<4, true>(data), limit);
    if (startsWith(data, "\xFF\xFE\x00\x00"sv) || startsWith(data, "<\x00\x00\x00"sv))
        return scan(Units<4, false>(data), limit);
    if (startsWith(data, "\xFE\xFF"sv) || startsWith(data, "\x00<"sv))
        return scan(Units<2, true>(data), limit);
    if (startsWith(data, "\xFF\xFE"sv) || startsWith(data, "<\x00"sv))
        return scan(Units<2, false>(data), limit);
    return scan(Units<1, false>(data), limit);
}

} // namespace platform::xmldetail
