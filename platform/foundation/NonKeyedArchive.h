#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// A reader of the old non-keyed archives ("typedstream" data, as the unkeyed archiver wrote them), as
// older links files of projects hold comment texts and colours in them and older compile settings fonts,
// colours and text attributes. Only what the conversions need is taken out: the characters of an archived
// attributed string (its formatting is dropped), the components of an archived colour, the name and size of
// an archived font, and the font, colours and paragraph layout of an archived attribute dictionary.
// The data comes from old files: every length, count and nesting depth is bounded by the data itself and
// by fixed limits, and anything undecodable gives nothing.
namespace platform::NonKeyedArchive {

// One value of the archive: numbers, byte strings, and objects with their class name and contents.
struct PLM_PLATFORM_EXPORT Value {
    enum class Kind { Nil, Integer, Real, Bytes, Object };
    Kind kind = Kind::Nil;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;
    QString className;
    QList<Value> contents;
};

// Nesting the decoder follows before it gives up, and values it reads at most.
inline constexpr int MaximumDepth = 64;
inline constexpr int MaximumValues = 100000;

// The top-level values of the archive; nothing when the data is not such an archive or is damaged.
PLM_PLATFORM_EXPORT std::optional<QList<Value>> decode(const QByteArray& data);

// The characters of an archived attributed string (or plain string).
PLM_PLATFORM_EXPORT std::optional<QString> stringFromArchivedAttributedString(const QByteArray& data);
// An archived colour of the RGB, grey or CMYK models.
PLM_PLATFORM_EXPORT std::optional<QColor> colorFromArchivedColor(const QByteArray& data);

// An archived font: its name (a C string or a string object) and its point size, the first of each in the
// font object. A size outside 1 to 1000 points, or no name, gives nothing.
PLM_PLATFORM_EXPORT std::optional<QFont> fontFromArchivedFont(const QByteArray& data);

// An archived attribute dictionary (an NSDictionary: the entry count, then each key string and its value)
// as text attributes: "NSFont" (a font), "NSColor" and "NSBackgroundColor" (colours) and "NSParagraphStyle"
// (alignment, line break mode, then the first-line head indent, head indent, line spacing, maximum and
// minimum line height, paragraph spacing and tail indent). Entries of other keys, or whose values do not
// decode, are left out; nothing when the data is no dictionary or holds more than MaximumDictionaryEntries.
inline constexpr int MaximumDictionaryEntries = 256;
PLM_PLATFORM_EXPORT std::optional<QVariantMap> attributesFromArchivedAttributes(const QByteArray& data);

// The same as the functions above, for a value already decoded.
PLM_PLATFORM_EXPORT std::optional<QColor> colorFromValue(const Value& color);
PLM_PLATFORM_EXPORT std::optional<QFont> fontFromValue(const Value& font);

} // namespace platform::NonKeyedArchive
