/*
 * Maps each byte to exactly one UTF-16 unit, through a table for 0x80 to 0x9F and unchanged
 * elsewhere, so no input fails.
 */
#include "PLMFolderSyncTextEncoding.h"

namespace PLMFolderSyncTextEncoding {

QString stringFromWindows1252Data(const QByteArray& data)
{
    // 0x80 to 0x9F; the rest of the code page is Latin-1.
    static constexpr char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
        0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
        0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(data.size());
    for (const char byte : data) {
        // Where char is signed, a byte from 0x80 up would be negative and miss both the range test
        // and the table index.
        const auto value = static_cast<unsigned char>(byte);
        text.append(value >= 0x80 && value <= 0x9F ? QChar(high[value - 0x80]) : QChar(char16_t(value)));
    }
    return text;
}

} // namespace PLMFolderSyncTextEncoding
