#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <variant>

namespace platform {

// A string held one byte a character when every character fits: bytes 0x00-0x7F and 0xA0-0xFF stand for
// themselves (Latin-1), 0x80-0x9F for the typographic characters of Windows-1252 (curly quotes, dashes, the
// ellipsis and the rest of that table), which quote substitution puts in nearly every scene. The C1 controls
// those bytes displace are never held narrow: a string holding one, or any character above that set, stays
// UTF-16. A value type; copies share their characters.
class PLM_PLATFORM_EXPORT PackedString {
public:
    PackedString() = default;
    // Packs the string when it can; else holds it as it is (shared, not copied).
    PackedString(const QString& string); // NOLINT(google-explicit-constructor): packing is the point
    // Bytes already in the one-byte form.
    static PackedString fromNarrowBytes(const QByteArray& bytes);
    // The string held as it is, UTF-16, even when it could be packed.
    static PackedString holdingWide(const QString& string)
    {
        PackedString held;
        held.m_value = string;
        return held;
    }

    qsizetype size() const
    {
        const QByteArray* narrow = std::get_if<QByteArray>(&m_value);
        return narrow ? narrow->size() : std::get<QString>(m_value).size();
    }
    bool isEmpty() const { return size() == 0; }
    // Held one byte a character (an empty string is not).
    bool isNarrow() const { return std::holds_alternative<QByteArray>(m_value); }
    QChar at(qsizetype index) const
    {
        const QByteArray* narrow = std::get_if<QByteArray>(&m_value);
        return narrow ? widened(static_cast<unsigned char>(narrow->at(index))) : std::get<QString>(m_value).at(index);
    }
    void clear() { *this = PackedString(); }
    // Gives back the room a wide string was grown by.
    void squeeze()
    {
        if (QString* wide = std::get_if<QString>(&m_value))
            wide->squeeze();
    }
    // The characters as UTF-16: the held string itself when wide, a widened copy when narrow.
    QString toString() const;
    // The one-byte form (empty when wide) and the UTF-16 form (empty when narrow).
    const QByteArray& narrowBytes() const;
    const QString& wideString() const;
    // The UTF-16 form, to edit in place; only for a string that is not narrow.
    QString& wideStringForEditing() { return std::get<QString>(m_value); }

    // Characters [from, from + count), sharing these characters.
    PackedString sliced(qsizetype from, qsizetype count) const;
    // Widens characters [from, from + count) into destination.
    void copyInto(qsizetype from, qsizetype count, QChar* destination) const;
    // Calls block with characters [from, from + count) in order: one view of the held string when wide, else
    // chunks widened into a small buffer (each view lasts only until block returns).
    template <typename Block> void forEachChunk(qsizetype from, qsizetype count, Block&& block) const
    {
        if (count <= 0)
            return;
        if (const QString* wide = std::get_if<QString>(&m_value)) {
            block(QStringView(*wide).sliced(from, count));
            return;
        }
        std::array<QChar, chunkLength> chunk;
        for (qsizetype done = 0; done < count;) {
            const qsizetype length = std::min(chunkLength, count - done);
            copyInto(from + done, length, chunk.data());
            block(QStringView(chunk.data(), length));
            done += length;
        }
    }

    bool isSharedWith(const PackedString& other) const
    {
        if (isNarrow() != other.isNarrow())
            return false;
        return isNarrow() ? narrowBytes().isSharedWith(other.narrowBytes())
                          : wideString().isSharedWith(other.wideString());
    }
    bool operator==(const PackedString& other) const;
    bool operator==(QStringView other) const;
    bool operator==(const QString& other) const { return *this == QStringView(other); }

    // The byte a character packs to, or -1 when it cannot be held narrow.
    static int narrowByteOf(char16_t character)
    {
        if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
            return character;
        return typographicByteOf(character);
    }
    static QChar widened(unsigned char byte)
    {
        return byte >= 0x80 && byte < 0xA0 ? QChar(typographicCharacters[byte - 0x80]) : QChar(byte);
    }

    // The characters of Windows-1252 at bytes 0x80-0x9F (its five unassigned bytes keep their C1 control,
    // which is never packed).
    static const std::array<char16_t, 32> typographicCharacters;

private:
    static constexpr qsizetype chunkLength = 512;
    static int typographicByteOf(char16_t character);

    // The bytes (never empty) or the UTF-16 string: one of them, so that a value costs one string's room
    // beside a tag (texts and their pieces hold one each).
    std::variant<QString, QByteArray> m_value;
};

} // namespace platform
