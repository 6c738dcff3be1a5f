#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// Property lists: the public XML format (read and write) and the binary "bplist00" format (read and write).
//
// Values are QVariants of these types:
//   dictionary QVariantMap (keys written sorted)   array   QVariantList
//   string     QString                             data    QByteArray
//   date       QDateTime (UTC)                     boolean bool
//   integer    qint64 (quint64 above INT64_MAX)    real    double
// Writers also take QVariantHash, QStringList, int, uint, long, short and float kinds; readers always answer
// the types above, so integers and reals stay distinct through a round trip. A binary UID object reads as
// the dictionary {"CF$UID": n}; a binary set reads as an array.
namespace platform {

enum class PropertyListFormat { XML, Binary };

// Error codes (CocoaErrorDomain) of property-list reading and writing.
inline constexpr qint64 PropertyListReadCorruptError = 3840;
inline constexpr qint64 PropertyListWriteInvalidError = 3851;

// The key of the dictionary that stands for a binary UID object.
inline const QString PropertyListUIDKey = QStringLiteral("CF$UID");

// Containers nested deeper than this are refused, by readers and writers alike.
inline constexpr int PropertyListMaximumDepth = 512;

// Reads XML or binary bytes (told apart by the "bplist" signature). Outside input is safe: nesting, object
// references, offsets and cycles are checked; no entity is expanded and nothing is fetched; an XML element
// with more than 64 attributes is refused, so reading takes time in proportion to the data.
PLM_PLATFORM_EXPORT std::optional<QVariant> readPropertyList(
    const QByteArray& bytes, Error* error = nullptr, PropertyListFormat* format = nullptr);

// The XML form as the public writers lay it out: declaration, DOCTYPE, <plist version="1.0">, tab indents,
// Base64 lines. Fails for values that are not property lists and for text XML cannot hold (control
// characters other than tab, LF and CR, unpaired surrogates, U+FFFE, U+FFFF). Empty on failure.
PLM_PLATFORM_EXPORT QByteArray writeXMLPropertyList(const QVariant& value, Error* error = nullptr);

// The binary "bplist00" form; equal strings are stored once. Empty on failure.
PLM_PLATFORM_EXPORT QByteArray writeBinaryPropertyList(const QVariant& value, Error* error = nullptr);

PLM_PLATFORM_EXPORT std::optional<QVariant> readPropertyListFile(
    const QString& path, Error* error = nullptr, PropertyListFormat* format = nullptr);

// Writes atomically (writeDataToFileAtomically): the old file stays whole until the new one is complete.
PLM_PLATFORM_EXPORT bool writePropertyListFile(const QVariant& value, const QString& path,
    PropertyListFormat format = PropertyListFormat::XML, Error* error = nullptr);

// The value converted to the types the readers answer (int -> qint64, float -> double, QVariantHash ->
// QVariantMap, QStringList -> QVariantList, dates in UTC), or nullopt when it is not a property list. With
// xmlText, strings and keys must also be text XML can hold.
PLM_PLATFORM_EXPORT std::optional<QVariant> canonicalPropertyList(
    const QVariant& value, bool xmlText = false, Error* error = nullptr);

// True when every character can stand in XML 1.0 text.
PLM_PLATFORM_EXPORT bool isValidXMLText(QStringView text);

// Equality that also compares types: the integer 1, the real 1.0 and true differ (QVariant's own == does
// not tell them apart). NaN equals NaN; dates compare as instants.
PLM_PLATFORM_EXPORT bool propertyListsEqual(const QVariant& a, const QVariant& b);

} // namespace platform
