#include "platform/foundation/IconvDecoder.h"

#include <QSysInfo>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace platform {

namespace {

const iconv_t invalidDescriptor = reinterpret_cast<iconv_t>(-1);

} // namespace

IconvDecoder::IconvDecoder(const char* encoding)
    : m_descriptor(iconv_open(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", encoding))
{
}

IconvDecoder::~IconvDecoder()
{
    if (isValid())
        iconv_close(static_cast<iconv_t>(m_descriptor));
}

bool IconvDecoder::isValid() const
{
    return static_cast<iconv_t>(m_descriptor) != invalidDescriptor;
}

std::optional<QString> IconvDecoder::decode(const char* bytes, size_t size, bool strict, qsizetype* unreadable)
{
    if (!isValid())
        return std::nullopt;
    const auto descriptor = static_cast<iconv_t>(m_descriptor);
    iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    // No byte gives more than one UTF-16 unit, nor a pair of bytes more than a surrogate pair.
    std::vector<char16_t> units(size + 4);
    char* input = const_cast<char*>(bytes);
    size_t inputLeft = size;
    char* output = reinterpret_cast<char*>(units.data());
    size_t outputLeft = units.size() * sizeof(char16_t);
    qsizetype replaced = 0;
    while (inputLeft > 0) {
        if (iconv(descriptor, &input, &inputLeft, &output, &outputLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            const size_t written = units.size() * sizeof(char16_t) - outputLeft;
            units.resize(units.size() * 2);
            output = reinterpret_cast<char*>(units.data()) + written;
            outputLeft = units.size() * sizeof(char16_t) - written;
            continue;
        }
        // EILSEQ, or EINVAL for a character the data ends inside: the byte stands as U+FFFD and reading goes on.
        if (strict || outputLeft < sizeof(char16_t))
            return std::nullopt;
        *reinterpret_cast<char16_t*>(output) = u'\uFFFD';
        output += sizeof(char16_t);
        outputLeft -= sizeof(char16_t);
        ++input;
        --inputLeft;
        ++replaced;
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    }
    if (unreadable)
        *unreadable += replaced;
    const size_t written = (units.size() * sizeof(char16_t) - outputLeft) / sizeof(char16_t);
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(written));
}

} // namespace platform
