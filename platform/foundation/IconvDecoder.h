#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <optional>

namespace platform {

// Decodes an encoding that ICU has no converter for (Johab) with the C library's iconv.
class PLM_PLATFORM_EXPORT IconvDecoder {
public:
    explicit IconvDecoder(const char* encoding);
    ~IconvDecoder();
    IconvDecoder(const IconvDecoder&) = delete;
    IconvDecoder& operator=(const IconvDecoder&) = delete;

    // False when the C library does not know the encoding.
    bool isValid() const;
    // The characters of the bytes. Strictly, nothing when a byte sequence is not of the encoding; otherwise each
    // such sequence (a byte, or a character cut short at the end) stands as U+FFFD and is counted in unreadable.
    std::optional<QString> decode(const char* bytes, size_t size, bool strict, qsizetype* unreadable = nullptr);

private:
    void* m_descriptor;
};

} // namespace platform
