#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <array>
#include <memory>
#include <unordered_map>

namespace platform {

// Decodes the 8-bit text of RTF ("\'xx" escapes and raw bytes) in the code page of the document
// ("\ansicpgN") or of the font ("\fcharsetN", "\cpgN"), through ICU. Single-byte code pages decode through
// a table made once per code page; multi-byte ones (Japanese, Chinese, Korean) through the converter.
class PLM_PLATFORM_EXPORT RtfCodePages {
public:
    // The Windows code page that RTF uses: 1252 Western.
    static constexpr int DefaultCodePage = 1252;
    // Code page of the Symbol character set: bytes become U+F000 + byte, the private-use form of symbol
    // fonts.
    static constexpr int SymbolCodePage = 42;

    RtfCodePages();
    ~RtfCodePages();
    RtfCodePages(const RtfCodePages&) = delete;
    RtfCodePages& operator=(const RtfCodePages&) = delete;

    // The code page of a font character set number ("\fcharsetN"); 0 for "the document's".
    static int codePageForCharset(int charset);
    // The character set number that stands for a code page in a font table (0 when none fits better).
    static int charsetForCodePage(int codePage);

    // True when a byte may start a two-byte character in the code page, so that the next byte belongs
    // to it.
    bool isMultiByte(int codePage);

    // Appends the decoded bytes to out. Unknown code pages decode as the default one. Bytes the code page
    // cannot decode (a lone lead byte of a two-byte character, a byte the page leaves undefined) are
    // decoded in the fallback code page when one is given, else they become U+FFFD.
    void decode(int codePage, const char* bytes, size_t size, QString& out, int fallbackCodePage = 0);

private:
    struct Converter;
    Converter* converter(int codePage);

    std::unordered_map<int, std::unique_ptr<Converter>> m_converters;
};

} // namespace platform
