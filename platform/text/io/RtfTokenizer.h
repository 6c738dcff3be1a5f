#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>
#include <string_view>

namespace platform {

// One lexical element of RTF.
struct RtfToken {
    enum class Type : uint8_t {
        End, // no more input
        GroupStart, // "{"
        GroupEnd, // "}"
        ControlWord, // "\" letters [number] (name in text)
        ControlSymbol, // "\" and one other character (symbol); "\" + line break gives symbol '\n'
        HexByte, // "\'xx" (byte)
        Text, // a stretch of plain bytes, line breaks left out (bytes in text)
    };
    Type type = Type::End;
    std::string_view text;
    bool hasParameter = false;
    int32_t parameter = 0;
    char symbol = 0;
    uint8_t byte = 0;
};

// Splits RTF bytes into tokens. Never reads outside the input, whatever it holds: names longer than the
// standard's 32 letters are cut (the rest is still consumed), numbers are clamped to 32 bits, and a
// truncated escape at the end of the input ends it.
class PLM_PLATFORM_EXPORT RtfTokenizer {
public:
    RtfTokenizer(const char* data, size_t size)
        : m_position(data)
        , m_end(data + size)
    {
    }
    explicit RtfTokenizer(std::string_view data)
        : RtfTokenizer(data.data(), data.size())
    {
    }

    RtfToken next();

    // Skips raw bytes (the data of "\binN"), at most up to the end.
    void skipBytes(int64_t count);
    // The bytes not read yet.
    size_t remaining() const { return size_t(m_end - m_position); }

private:
    RtfToken controlWord();

    const char* m_position;
    const char* m_end;
};

} // namespace platform
