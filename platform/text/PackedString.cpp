/*
 * Packs UTF-16 text into one byte a character where it can, and widens, slices and compares the
 * two forms. The constructor picks the form in one pass, and the type held in m_value then steers
 * the other methods. Text can stay wide although it would fit in bytes, so comparison goes by
 * characters across the two forms. Slices point into the same characters instead of copying them.
 */
#include "PackedString.h"

#include <algorithm>

namespace platform {

// Indexed by byte - 0x80. widened() reads it by index and typographicByteOf() searches it, so one
// table serves both directions: 0x2019 at index 18 packs to 0x92 and widens back from it.
const std::array<char16_t, 32> PackedString::typographicCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

int PackedString::typographicByteOf(char16_t character)
{
    // The C1 controls (0x80-0x9F) fall through too: the unassigned bytes hold them in the table, but a text
    // with a control is kept wide so that no byte stands for two characters.
    if (character < 0x100)
        return -1;
    for (int index = 0; index < 32; ++index) {
        if (typographicCharacters[size_t(index)] == character)
            return 0x80 + index;
    }
    return -1;
}

PackedString::PackedString(const QString& string)
{
    const qsizetype count = string.size();
    // Leaves the default empty QString in place, which keeps the rule that held bytes are never
    // empty.
    if (count == 0)
        return;
    // Through constData: utf16() would write a terminator into a string of raw data.
    const auto* units = reinterpret_cast<const char16_t*>(string.constData());
    // Uninitialized is fine here: the bytes are kept only once the loop has written all of them.
    QByteArray bytes(count, Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype index = 0; index < count; ++index) {
        const char16_t unit = units[index];
        if (unit < 0x80) {
            out[index] = char(unit);
            continue;
        }
        const int byte = narrowByteOf(unit);
        if (byte < 0) {
            // One character that does not fit drops the bytes packed so far and holds the whole
            // string wide.
            m_value = string;
            return;
        }
        out[index] = char(byte);
    }
    m_value = std::move(bytes);
}

PackedString PackedString::fromNarrowBytes(const QByteArray& bytes)
{
    PackedString packed;
    if (!bytes.isEmpty())
        packed.m_value = bytes;
    return packed;
}

const QByteArray& PackedString::narrowBytes() const
{
    static const QByteArray none;
    const QByteArray* narrow = std::get_if<QByteArray>(&m_value);
    return narrow ? *narrow : none;
}

const QString& PackedString::wideString() const
{
    static const QString none;
    const QString* wide = std::get_if<QString>(&m_value);
    return wide ? *wide : none;
}

QString PackedString::toString() const
{
    if (!isNarrow())
        return wideString();
    QString result(size(), Qt::Uninitialized);
    copyInto(0, size(), result.data());
    return result;
}

PackedString PackedString::sliced(qsizetype from, qsizetype count) const
{
    PackedString result;
    if (count <= 0)
        return result;
    // The bounds are the caller's to keep: only a count of 0 or less is handled above.
    if (from == 0 && count == size())
        return *this;
    if (!isNarrow()) {
        // The copied pointer keeps the whole block alive while begin and size narrow the view. No
        // terminator follows the slice's last character, so readers must go by size().
        QString::DataPointer data = wideString().data_ptr();
        data.setBegin(data.data() + from);
        data.size = count;
        result.m_value = QString(std::move(data));
    } else {
        // Copies the pointer only (QByteArray has no const data_ptr()).
        QByteArray::DataPointer data = const_cast<QByteArray&>(narrowBytes()).data_ptr();
        data.setBegin(data.data() + from);
        data.size = count;
        result.m_value = QByteArray(std::move(data));
    }
    return result;
}

void PackedString::copyInto(qsizetype from, qsizetype count, QChar* destination) const
{
    if (!isNarrow()) {
        std::copy_n(wideString().constData() + from, count, destination);
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(narrowBytes().constData()) + from;
    for (qsizetype index = 0; index < count; ++index)
        destination[index] = widened(bytes[index]);
}

bool PackedString::operator==(const PackedString& other) const
{
    if (isNarrow() && other.isNarrow())
        return narrowBytes() == other.narrowBytes();
    // At least one side is wide here. A wide slice may hold only characters that fit in bytes, so
    // different forms can still be equal text.
    if (!isNarrow())
        return other == QStringView(wideString());
    return *this == QStringView(other.wideString());
}

bool PackedString::operator==(QStringView other) const
{
    if (!isNarrow())
        return QStringView(wideString()) == other;
    const QByteArray& narrow = narrowBytes();
    // The loop below reads as many bytes as other has units, so the sizes must match first.
    if (other.size() != narrow.size())
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(narrow.constData());
    const char16_t* units = other.utf16();
    for (qsizetype index = 0; index < other.size(); ++index) {
        if (widened(bytes[index]) != QChar(units[index]))
            return false;
    }
    return true;
}

} // namespace platform
