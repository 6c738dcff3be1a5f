#pragma once

#include "platform/PlatformExport.h"

#include <QExplicitlySharedDataPointer>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Equality of two attribute values, the rule that decides whether neighbouring runs merge and whether
// two attribute dictionaries are equal:
// - values of one type compare with the type's operator== (a type without one equals only the very same
//   stored value);
// - integers of any width and signedness compare by value, and so do float and double; an integer never
//   equals a real number or a boolean, and a string never equals a URL or a number (QVariant's own
//   operator== would say "1" == 1 and true == 1);
// - lists and maps compare element by element with this rule;
// - a value held as std::shared_ptr<T> is an object with identity: it equals only the same object, whatever
//   T's own operator== says (see identityValue()).
PLM_PLATFORM_EXPORT bool attributeValuesEqual(const QVariant& a, const QVariant& b);

// A hash consistent with attributeValuesEqual.
PLM_PLATFORM_EXPORT size_t attributeValueHash(const QVariant& value, size_t seed = 0);

// Makes qHash of T usable by attributeValueHash for values of type T (without it, all values of such a
// type hash alike, which is correct but slow for hashing).
PLM_PLATFORM_EXPORT void registerAttributeValueHash(QMetaType type, size_t (*hash)(const void* value, size_t seed));
template <typename T> void registerAttributeValueHash()
{
    registerAttributeValueHash(QMetaType::fromType<T>(),
        [](const void* value, size_t seed) -> size_t { return qHash(*static_cast<const T*>(value), seed); });
}

// Objects compared by identity (a linked comment, a text list or table shared by several paragraphs) are
// stored as std::shared_ptr<T>: QVariant compares shared pointers by address, so two distinct objects never
// merge into one run even when their contents are alike.
template <typename T> QVariant identityValue(std::shared_ptr<T> object)
{
    return object ? QVariant::fromValue(std::move(object)) : QVariant();
}
template <typename T> std::shared_ptr<T> identityObject(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<std::shared_ptr<T>>() ? value.value<std::shared_ptr<T>>()
                                                                         : std::shared_ptr<T>();
}

// The attributes of one run of attributed text: attribute names mapped to values. Implicitly shared, so
// equal runs can share one dictionary and copying costs a reference count. Entries are kept sorted by name.
// An invalid QVariant is never stored: inserting one removes the name.
//
// The shared dictionary keeps one bit of 32 per name it holds (a name's bit chosen from its length and a few of its
// characters, so several names may share one), beside its reference count. The passes over a long text ask
// every run for names that most runs lack; a name whose bit is clear is answered from the dictionary's first
// bytes, without searching its entries, which for a book of many thousand items lie far out of the caches.
// The bits stay out of the handle, so that a run costs one pointer. Beside them, a byte per name (of a dictionary of
// up to sixteen names) tells which entry may hold a name the bits let through: a look-up of a name the run holds
// then reads that one entry, not the several a search of the sorted entries would, each of them far out of the
// caches too.
class PLM_PLATFORM_EXPORT Attributes {
public:
    using Entry = std::pair<QString, QVariant>;
    using const_iterator = std::vector<Entry>::const_iterator;

    Attributes();
    Attributes(std::initializer_list<Entry> entries);
    Attributes(const Attributes& other);
    Attributes(Attributes&& other) noexcept;
    Attributes& operator=(const Attributes& other);
    Attributes& operator=(Attributes&& other) noexcept;
    ~Attributes();
    Attributes(const QVariantMap& map); // NOLINT: a plain dictionary converts implicitly

    bool isEmpty() const { return size() == 0; }
    qsizetype size() const;
    bool contains(const QString& name) const;
    // The value under name, or an invalid QVariant when absent.
    QVariant value(const QString& name) const;
    template <typename T> T value(const QString& name) const { return value(name).template value<T>(); }
    // The value stored under name without a copy, or nullptr when absent: for comparing values run after run.
    // Valid while this dictionary is neither changed nor destroyed.
    const QVariant* storedValue(const QString& name) const;
    QStringList keys() const;

    void insert(const QString& name, const QVariant& value);
    void remove(const QString& name);
    // Every entry of other replaces or joins this one's.
    void insert(const Attributes& other);

    const_iterator begin() const;
    const_iterator end() const;

    QVariantMap toVariantMap() const;

    // Equality by attributeValuesEqual; dictionaries that share their data are equal at once.
    bool operator==(const Attributes& other) const;
    size_t hash() const;
    // The bits of the names held (see above): a name whose bit is clear is not held. A text keeps the union of
    // its runs' bits, so that a walk looking for a name absent from all of them ends at once.
    quint32 nameBits() const;
    static quint32 nameBitOf(const QString& name) { return nameBit(name); }
    // Asks the processor to bring the stored dictionary toward the caches, and then its entries: a walk over
    // the runs of a long text asks for the runs some way ahead of the one it reads.
    void prefetch() const { __builtin_prefetch(d.constData()); }
    void prefetchEntries() const;
    // True when both share one stored dictionary (then equal without comparing).
    bool isSharedWith(const Attributes& other) const { return d == other.d; }

private:
    struct Data;
    void detach();
    static quint64 nameMix(const QString& name);
    static quint32 nameBit(quint64 mix) { return quint32(1) << (mix >> 59); }
    static quint8 nameTag(quint64 mix) { return quint8(mix >> 40); }
    static quint32 nameBit(const QString& name) { return nameBit(nameMix(name)); }
    // The entry under name, or nullptr; d is set.
    const Entry* heldEntry(const QString& name) const;
    void recountNameBits();
    QExplicitlySharedDataPointer<Data> d;
};

inline quint64 Attributes::nameMix(const QString& name)
{
    const qsizetype length = name.size();
    if (length == 0)
        return 0;
    const char16_t* characters = reinterpret_cast<const char16_t*>(name.constData());
    return (quint64(length) << 48 | quint64(characters[length - 1]) << 32 | quint64(characters[length / 2]) << 16
               | characters[(length - 1) / 3])
        * 0x9E3779B97F4A7C15ULL;
}

PLM_PLATFORM_EXPORT size_t qHash(const Attributes& attributes, size_t seed = 0);

} // namespace platform

Q_DECLARE_METATYPE(platform::Attributes)
