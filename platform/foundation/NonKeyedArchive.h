#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// A reader of the old non-keyed archives ("typedstream" data, as the unkeyed archiver wrote them), as
// older links files of projects hold comment texts and colours in them. Only what the conversion needs is taken out:
// the characters of an archived attributed string (its formatting is dropped) and the components of an archived colour.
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

} // namespace platform::NonKeyedArchive
