#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/PropertyList.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// Reading of keyed archives: a property list (XML or binary) with "$top", a dictionary of keys to object
// references (UIDs), and "$objects", the flat table they point into; object 0 is "$null". Strings, numbers
// and data stand in the table as they are; other objects are dictionaries with a "$class" reference to a
// class description ("$classname", "$classes": the class and its superclasses).
//
// Decoded values are property-list values: strings (NSString, NSMutableString), numbers (qint64, double,
// bool), data (NSData), dates (NSDate, UTC), arrays (NSArray, NSSet and their mutable kinds) and dictionaries
// with string keys (NSDictionary, NSMutableDictionary). Objects of other classes need a class decoder, found
// along their class chain; one without is a failure. A nil reference decodes to an invalid QVariant.
//
// Archives come from outside: references must point into the table, an object that refers to itself
// (directly or through others) is refused, nesting is bounded, and an object shared by several references
// is decoded once, so decoding takes time in proportion to the archive.
namespace platform {

// Error code (CocoaErrorDomain) of an archive that cannot be decoded.
inline constexpr qint64 KeyedArchiveReadCorruptError = 4864;

// Objects nested deeper than this are refused.
inline constexpr int KeyedArchiveMaximumDepth = 256;
// Array and dictionary members visited in one archive, at most.
inline constexpr qint64 KeyedArchiveMaximumMembers = 16 * 1024 * 1024;

// An archived object of a class its reader knows, with its members decoded, as a class decoder answers it
// when the object is to be changed and written back (KeyedArchiver writes it in the same form).
struct PLM_PLATFORM_EXPORT KeyedArchivedObject {
    // The class and its superclasses, most derived first.
    QStringList classNames;
    // The decoded members; nil members are left out.
    QVariantMap fields;

    QString className() const { return classNames.value(0); }
    // The object inside a variant, or nothing when the variant holds something else.
    static std::optional<KeyedArchivedObject> fromVariant(const QVariant& value);
    QVariant toVariant() const;
};

class PLM_PLATFORM_EXPORT KeyedUnarchiver {
public:
    // An archived object of a class the reader does not know, as its decoder sees it.
    struct Object {
        // The class and its superclasses, most derived first.
        QStringList classNames;
        // The object's own keys with their raw values (references still unresolved).
        QVariantMap fields;
    };
    // Answers the decoded value, or nothing to fail the whole decoding (with the error set when it has a
    // reason to give). Members are decoded with decodeObjectForKey.
    using ClassDecoder = std::function<std::optional<QVariant>(KeyedUnarchiver& unarchiver, const Object& object)>;

    // Nothing when the bytes are not a property list holding "$top" and "$objects".
    static std::optional<KeyedUnarchiver> fromData(const QByteArray& bytes, Error* error = nullptr);
    static std::optional<KeyedUnarchiver> fromFile(const QString& path, Error* error = nullptr);

    // Decoders by class name; the most derived class of an object that has one is used. A decoder given for a
    // known class replaces the built-in decoding.
    void setClassDecoder(const QString& className, ClassDecoder decoder);
    // The decoder of objects whose class chain has none (instead of failing); a reader that wants one value
    // out of an archive full of classes it does not know may answer an invalid QVariant for them.
    void setFallbackDecoder(ClassDecoder decoder) { m_fallbackDecoder = std::move(decoder); }

    bool containsTopLevelKey(const QString& key) const { return m_top.contains(key); }
    // The value stored under a key of "$top" (invalid when missing or nil); nothing when it cannot be decoded.
    std::optional<QVariant> decodeTopLevelObjectForKey(const QString& key, Error* error = nullptr);
    // The object archived as a whole (the key "root").
    std::optional<QVariant> decodeRootObject(Error* error = nullptr);
    // For class decoders: a member of the object being decoded.
    std::optional<QVariant> decodeObjectForKey(const Object& object, const QString& key, Error* error = nullptr);
    // For class decoders: the object with all its members decoded, as a KeyedArchivedObject.
    std::optional<QVariant> decodeAllMembers(const Object& object, Error* error = nullptr);

private:
    KeyedUnarchiver() = default;
    std::optional<QVariant> decodeValue(const QVariant& value, int depth, Error* error);
    std::optional<QVariant> decodeObjectAt(qint64 index, int depth, Error* error);
    std::optional<QVariant> decodeClassedObject(const QVariantMap& object, int depth, Error* error);
    std::optional<QStringList> classNamesOf(const QVariantMap& object, Error* error) const;
    bool countMembers(qint64 count, Error* error);

    QVariantMap m_top;
    QVariantList m_objects;
    QHash<QString, ClassDecoder> m_decoders;
    ClassDecoder m_fallbackDecoder;
    QHash<qint64, QVariant> m_decoded;
    QSet<qint64> m_inProgress;
    qint64 m_membersVisited = 0;
    // The depth of the object a class decoder is decoding, so its members nest below it.
    int m_decoderDepth = 0;
};

// Writing of keyed archives in the form KeyedUnarchiver reads: property-list values (see above; integers,
// reals and booleans are stored in the object table as they are, strings once each), dates as NSDate,
// arrays as NSMutableArray, dictionaries with string keys as NSMutableDictionary, and KeyedArchivedObject
// values as objects of their classes. An invalid QVariant is written as nil.
class PLM_PLATFORM_EXPORT KeyedArchiver {
public:
    // The archive of the values, each under its key of "$top"; empty (with the error) when a value cannot be
    // archived.
    static QByteArray archivedDataWithTopLevelObjects(
        const QVariantMap& topLevel, PropertyListFormat format, Error* error = nullptr);
    // The same with the one value under "root".
    static QByteArray archivedDataWithRootObject(
        const QVariant& root, PropertyListFormat format, Error* error = nullptr);
};

} // namespace platform

Q_DECLARE_METATYPE(platform::KeyedArchivedObject)
