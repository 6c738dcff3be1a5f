#include "platform/text/io/RtfCodePages.h"

#include "platform/foundation/IconvDecoder.h"
#include "platform/text/io/RtfMacCodePages.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unicode/ucnv.h>
#include <unordered_map>
#include <vector>

namespace platform {

using ByteTable = std::array<char16_t, 256>;

struct RtfCodePages::Converter {
    UConverter* icu = nullptr;
    // A code page ICU has no converter for (Johab), through the C library.
    std::unique_ptr<IconvDecoder> iconv;
    bool multiByte = false;
    // Single-byte code pages: the character of every byte.
    ByteTable table {};

    ~Converter()
    {
        if (icu)
            ucnv_close(icu);
    }
};

namespace rtfcodepages {

// The C library's name of a code page that ICU cannot read; null for the others.
const char* iconvName(int codePage)
{
    return codePage == 1361 ? "JOHAB" : nullptr;
}

QByteArray icuName(int codePage)
{
    switch (codePage) {
    case 10000:
        return "macintosh";
    // The Mac's East Asian pages are the common encodings of their languages with a few symbols of Apple's
    // added, which read as the encodings' own.
    case 10001:
        return "Shift_JIS";
    case 10002:
        return "Big5";
    case 10003:
        return "windows-949";
    case 10008:
        return "windows-936";
    case 10006:
        return "x-mac-greek";
    case 10007:
    case 10017:
        return "x-mac-cyrillic";
    case 10029:
        return "x-mac-centraleurroman";
    case 10081:
        return "x-mac-turkish";
    case 932:
        return "windows-31j";
    case 936:
        return "windows-936";
    case 949:
        return "windows-949";
    case 950:
        return "windows-950";
    case 1361:
        return "johab";
    case 65001:
        return "UTF-8";
    default:
        return "cp" + QByteArray::number(codePage);
    }
}

UConverter* openConverter(int codePage)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(icuName(codePage).constData(), &status);
    if (U_FAILURE(status)) {
        if (converter)
            ucnv_close(converter);
        return nullptr;
    }
    // Bytes the code page does not define become U+FFFD rather than failing the text.
    status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    return converter;
}

// The converter of the code page, or of the default one when ICU does not know the page (Mac Roman for another
// Mac page, whose Latin letters most of the others share).
UConverter* openConverterOrDefault(int codePage)
{
    UConverter* converter = openConverter(codePage);
    if (!converter && codePage > 10000 && codePage < 10100)
        converter = openConverter(10000);
    if (!converter && codePage != RtfCodePages::DefaultCodePage)
        converter = openConverter(RtfCodePages::DefaultCodePage);
    return converter;
}

// The character of every byte of a single-byte code page; nothing for a multi-byte one. A table is made
// once for the whole program and shared by every reader (on any thread): opening the ICU converter and
// decoding the 256 bytes costs more than reading a short text, and every comment and note is one.
std::optional<ByteTable> sharedByteTable(int codePage)
{
    static std::mutex mutex;
    static std::unordered_map<int, std::optional<ByteTable>> tables;
    const std::lock_guard lock(mutex);
    const auto found = tables.find(codePage);
    if (found != tables.end())
        return found->second;
    if (iconvName(codePage)) {
        tables.emplace(codePage, std::nullopt);
        return std::nullopt;
    }
    if (const std::optional<std::array<char16_t, 128>> upperHalf = macUpperHalf(codePage)) {
        ByteTable table;
        for (int byte = 0; byte < 0x80; ++byte)
            table[size_t(byte)] = char16_t(byte);
        std::copy(upperHalf->begin(), upperHalf->end(), table.begin() + 0x80);
        tables.emplace(codePage, table);
        return table;
    }
    UConverter* icu = openConverterOrDefault(codePage);
    std::optional<ByteTable> table;
    if (!icu || ucnv_getMaxCharSize(icu) <= 1) {
        table.emplace();
        for (int byte = 0; byte < 256; ++byte) {
            const char in = char(byte);
            UChar out[4] = {};
            UErrorCode status = U_ZERO_ERROR;
            const int32_t length = icu ? ucnv_toUChars(icu, out, 4, &in, 1, &status) : 0;
            (*table)[size_t(byte)] = (U_SUCCESS(status) && length == 1) ? char16_t(out[0])
                : byte < 0x80                                           ? char16_t(byte)
                                                                        : char16_t(0xFFFD);
        }
    }
    if (icu)
        ucnv_close(icu);
    tables.emplace(codePage, table);
    return table;
}

} // namespace rtfcodepages

RtfCodePages::RtfCodePages() = default;
RtfCodePages::~RtfCodePages() = default;

int RtfCodePages::codePageForCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 2:
        return SymbolCodePage;
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    // Mac Johab: the Korean encoding of the same name.
    case 82:
        return 1361;
    case 83:
        return 10005;
    case 84:
        return 10004;
    case 85:
        return 10006;
    case 86:
        return 10081;
    case 87:
        return 10021;
    case 88:
        return 10029;
    case 89:
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

int RtfCodePages::charsetForCodePage(int codePage)
{
    static const std::pair<int, int> known[] = {{1252, 0}, {10000, 77}, {932, 128}, {949, 129}, {1361, 130}, {936, 134},
        {950, 136}, {1253, 161}, {1254, 162}, {1258, 163}, {1255, 177}, {1256, 178}, {1257, 186}, {1251, 204},
        {874, 222}, {1250, 238}, {437, 254}, {850, 255}};
    for (const auto& [page, charset] : known) {
        if (page == codePage)
            return charset;
    }
    return 0;
}

RtfCodePages::Converter* RtfCodePages::converter(int codePage)
{
    auto found = m_converters.find(codePage);
    if (found != m_converters.end())
        return found->second.get();
    auto made = std::make_unique<Converter>();
    if (codePage == SymbolCodePage) {
        for (int byte = 0; byte < 256; ++byte)
            made->table[size_t(byte)] = char16_t(byte < 0x20 ? byte : 0xF000 + byte);
    } else if (const std::optional<ByteTable> table = rtfcodepages::sharedByteTable(codePage)) {
        made->table = *table;
    } else if (const char* name = rtfcodepages::iconvName(codePage)) {
        made->iconv = std::make_unique<IconvDecoder>(name);
        made->multiByte = made->iconv->isValid();
        // Without the C library's converter the page reads as the default one.
        if (!made->multiByte) {
            made->iconv.reset();
            made->table = rtfcodepages::sharedByteTable(DefaultCodePage).value_or(ByteTable {});
        }
    } else {
        made->icu = rtfcodepages::openConverterOrDefault(codePage);
        made->multiByte = made->icu != nullptr;
        if (!made->multiByte)
            for (int byte = 0; byte < 256; ++byte)
                made->table[size_t(byte)] = byte < 0x80 ? char16_t(byte) : char16_t(0xFFFD);
    }
    Converter* result = made.get();
    m_converters.emplace(codePage, std::move(made));
    return result;
}

bool RtfCodePages::isMultiByte(int codePage)
{
    return converter(codePage)->multiByte;
}

void RtfCodePages::decode(int codePage, const char* bytes, size_t size, QString& out, int fallbackCodePage)
{
    if (size == 0)
        return;
    Converter* page = converter(codePage);
    const bool fallback = fallbackCodePage != 0 && fallbackCodePage != codePage;
    if (!page->multiByte) {
        const qsizetype start = out.size();
        out.resize(start + qsizetype(size));
        QChar* target = out.data() + start;
        bool undecoded = false;
        for (size_t index = 0; index < size; ++index) {
            target[index] = QChar(page->table[uint8_t(bytes[index])]);
            undecoded = undecoded || target[index] == QChar::ReplacementCharacter;
        }
        if (undecoded && fallback && !converter(fallbackCodePage)->multiByte) {
            const Converter* other = converter(fallbackCodePage);
            for (size_t index = 0; index < size; ++index) {
                if (target[index] == QChar::ReplacementCharacter)
                    target[index] = QChar(other->table[uint8_t(bytes[index])]);
            }
        }
        return;
    }
    if (page->iconv) {
        // Character by character (Johab's are one or two bytes): the bytes of ASCII are RTF's own (the C
        // library's Johab would make a won sign of an escaped backslash), and a byte it cannot read (a lone lead
        // byte) is read in the fallback code page as for the pages ICU reads.
        for (size_t index = 0; index < size;) {
            if (uint8_t(bytes[index]) >= 0x80 && index + 1 < size) {
                if (const std::optional<QString> pair = page->iconv->decode(bytes + index, 2, true)) {
                    out += *pair;
                    index += 2;
                    continue;
                }
            }
            if (uint8_t(bytes[index]) < 0x80)
                out.append(QChar(char16_t(uint8_t(bytes[index]))));
            else if (fallback)
                decode(fallbackCodePage, bytes + index, 1, out);
            else
                out.append(QChar::ReplacementCharacter);
            ++index;
        }
        return;
    }
    std::vector<UChar> buffer(size * 2 + 4);
    std::vector<int32_t> offsets(buffer.size());
    UChar* target = buffer.data();
    const char* source = bytes;
    int32_t* offset = offsets.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(page->icu);
    ucnv_toUnicode(page->icu, &target, buffer.data() + buffer.size(), &source, bytes + size, offset, true, &status);
    if (U_FAILURE(status))
        return;
    const size_t length = size_t(target - buffer.data());
    // The converter stands U+001A or U+FFFD in for a byte it cannot decode; its offset names the bytes.
    const auto undecoded = [&](size_t index) {
        const UChar unit = buffer[index];
        return unit == 0xFFFD || (unit == 0x1A && uint8_t(bytes[offsets[index]]) != 0x1A);
    };
    for (size_t index = 0; index < length; ++index) {
        if (!undecoded(index)) {
            out.append(QChar(buffer[index]));
            continue;
        }
        const size_t first = size_t(std::clamp<int32_t>(offsets[index], 0, int32_t(size - 1)));
        size_t end = size;
        for (size_t next = index + 1; next < length; ++next) {
            if (offsets[next] > offsets[index]) {
                end = size_t(offsets[next]);
                break;
            }
        }
        while (index + 1 < length && offsets[index + 1] == offsets[index])
            ++index;
        if (fallback)
            decode(fallbackCodePage, bytes + first, std::max(end, first + 1) - first, out);
        else
            out.append(QChar::ReplacementCharacter);
    }
}

} // namespace platform
