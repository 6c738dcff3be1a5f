#include "Attributes.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QReadWriteLock>
#include <QUrl>
#include <algorithm>
#include <array>
#include <atomic>

namespace platform {

namespace attributevalues {

enum class NumberKind { None, Signed, Unsigned, Real };

NumberKind numberKind(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
        return NumberKind::Signed;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return NumberKind::Unsigned;
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberKind::Real;
    default:
        return NumberKind::None;
    }
}

bool integersEqual(const QVariant& a, NumberKind kindA, const QVariant& b, NumberKind kindB)
{
    if (kindA == kindB)
        return kindA == NumberKind::Signed ? a.toLongLong() == b.toLongLong() : a.toULongLong() == b.toULongLong();
    const qint64 signedValue = kindA == NumberKind::Signed ? a.toLongLong() : b.toLongLong();
    const quint64 unsignedValue = kindA == NumberKind::Signed ? b.toULongLong() : a.toULongLong();
    return signedValue >= 0 && quint64(signedValue) == unsignedValue;
}

bool mapsEqual(const QVariantMap& a, const QVariantMap& b)
{
    // Copies of one dictionary (a section's details on every run of it) are equal at once.
    if (a.isSharedWith(b))
        return true;
    if (a.size() != b.size())
        return false;
    for (auto i = a.cbegin(), j = b.cbegin(); i != a.cend(); ++i, ++j) {
        if (i.key() != j.key() || !attributeValuesEqual(i.value(), j.value()))
            return false;
    }
    return true;
}

bool listsEqual(const QVariantList& a, const QVariantList& b)
{
    if (a.isSharedWith(b))
        return true;
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), attributeValuesEqual);
}

using HashFunction = size_t (*)(const void*, size_t);

struct HashRegistry {
    QReadWriteLock lock;
    QHash<int, HashFunction> functions;
};

HashRegistry& hashRegistry()
{
    static HashRegistry registry;
    return registry;
}

HashFunction registeredHash(int typeId)
{
    HashRegistry& registry = hashRegistry();
    QReadLocker locker(&registry.lock);
    return registry.functions.value(typeId);
}

// Keeps hashes of numbers, strings and others apart.
constexpr size_t signedTag = 0x51;
constexpr size_t realTag = 0x52;
constexpr size_t boolTag = 0x53;

} // namespace attributevalues

bool attributeValuesEqual(const QVariant& a, const QVariant& b)
{
    using namespace attributevalues;
    const QMetaType type = a.metaType();
    if (type != b.metaType()) {
        const NumberKind kindA = numberKind(type.id());
        const NumberKind kindB = numberKind(b.metaType().id());
        if (kindA == NumberKind::None || kindB == NumberKind::None)
            return false;
        if (kindA == NumberKind::Real || kindB == NumberKind::Real)
            return kindA == kindB && a.toDouble() == b.toDouble();
        return integersEqual(a, kindA, b, kindB);
    }
    if (!type.isValid())
        return true;
    switch (type.id()) {
    case QMetaType::QVariantMap:
        return mapsEqual(
            *static_cast<const QVariantMap*>(a.constData()), *static_cast<const QVariantMap*>(b.constData()));
    case QMetaType::QVariantList:
        return listsEqual(
            *static_cast<const QVariantList*>(a.constData()), *static_cast<const QVariantList*>(b.constData()));
    default:
        break;
    }
    if (!type.isEqualityComparable())
        return a.constData() == b.constData();
    return type.equals(a.constData(), b.constData());
}

size_t attributeValueHash(const QVariant& value, size_t seed)
{
    using namespace attributevalues;
    if (!value.isValid())
        return seed;
    const int typeId = value.typeId();
    switch (numberKind(typeId)) {
    case NumberKind::Signed:
        return qHashMulti(seed, signedTag, value.toLongLong());
    case NumberKind::Unsigned: {
        const quint64 number = value.toULongLong();
        // Equal to a signed integer of the same value, so hashed alike.
        return number <= quint64(std::numeric_limits<qint64>::max()) ? qHashMulti(seed, signedTag, qint64(number))
                                                                     : qHashMulti(seed, signedTag, number);
    }
    case NumberKind::Real:
        return qHashMulti(seed, realTag, value.toDouble());
    case NumberKind::None:
        break;
    }
    const void* data = value.constData();
    switch (typeId) {
    case QMetaType::Bool:
        return qHashMulti(seed, boolTag, value.toBool());
    case QMetaType::QString:
        return qHash(*static_cast<const QString*>(data), seed);
    case QMetaType::QByteArray:
        return qHash(*static_cast<const QByteArray*>(data), seed);
    case QMetaType::QUrl:
        return qHash(*static_cast<const QUrl*>(data), seed);
    case QMetaType::QFont:
        return qHash(*static_cast<const QFont*>(data), seed);
    case QMetaType::QColor: {
        const QColor& color = *static_cast<const QColor*>(data);
        const QRgba64 rgba = color.rgba64();
        return qHashMulti(seed, int(color.spec()), quint64(rgba));
    }
    case QMetaType::QVariantMap: {
        const QVariantMap& map = *static_cast<const QVariantMap*>(data);
        size_t hash = ::qHash(map.size(), seed);
        for (auto i = map.cbegin(); i != map.cend(); ++i)
            hash = attributeValueHash(i.value(), qHash(i.key(), hash));
        return hash;
    }
    case QMetaType::QVariantList: {
        size_t hash = ::qHash(typeId, seed);
        for (const QVariant& element : *static_cast<const QVariantList*>(data))
            hash = attributeValueHash(element, hash);
        return hash;
    }
    default:
        break;
    }
    if (HashFunction function = registeredHash(typeId))
        return function(data, seed);
    return ::qHash(typeId, seed);
}

void registerAttributeValueHash(QMetaType type, size_t (*hash)(const void*, size_t))
{
    attributevalues::HashRegistry& registry = attributevalues::hashRegistry();
    QWriteLocker locker(&registry.lock);
    registry.functions.insert(type.id(), hash);
}

namespace attributenames {

// Names order by their UTF-16 code units, as QString's operator< orders them. Written out here because a
// look-up by name is what attributes are used for most, and the name looked up is mostly the very string
// stored (the same constant), which compares at once.
inline bool less(const QString& a, const QString& b)
{
    if (a.constData() == b.constData() && a.size() == b.size())
        return false;
    // Names mostly differ within their first few characters; longer common beginnings are left to Qt.
    const qsizetype common = std::min(a.size(), b.size());
    const qsizetype head = std::min<qsizetype>(common, 8);
    const QChar* left = a.constData();
    const QChar* right = b.constData();
    for (qsizetype index = 0; index < head; ++index) {
        if (left[index] != right[index])
            return left[index].unicode() < right[index].unicode();
    }
    if (head == common)
        return a.size() < b.size();
    return QtPrivate::compareStrings(QStringView(a).mid(head), QStringView(b).mid(head)) < 0;
}

inline bool equal(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

} // namespace attributenames

namespace attributeshash {

// A dictionary's hash sums its entries' hashes (and a step per entry), so that an entry set or removed in a
// dictionary whose hash is known gives the new hash without hashing every other entry again: the runs of a
// compiled text take attribute after attribute, and each changed dictionary is looked up by its hash. The
// sum is kept shifted up by one bit, the lowest set, so that no hash is 0 (the mark of "not computed").
constexpr size_t entryStep = size_t(0x9E3779B97F4A7C15ULL);

size_t entryHash(const QString& name, const QVariant& value)
{
    return attributeValueHash(value, qHash(name)) + entryStep;
}

size_t hashOfSum(size_t sum)
{
    return (sum << 1) | 1;
}

size_t sumOfHash(size_t hash)
{
    return hash >> 1;
}

} // namespace attributeshash

struct Attributes::Data : QSharedData {
    // The bits of the names held, in the four bytes the reference count leaves before the entries (the
    // dictionary is no larger for them), so that a look-up of a name the run lacks reads no further.
    quint32 nameBits = 0;
    std::vector<Entry> entries;
    // 0 until computed; computed hashes are never 0.
    mutable std::atomic<size_t> cachedHash {0};
    // The tag of each entry's name, in the entries' order, while there are no more entries than tags.
    static constexpr size_t TaggedEntries = 16;
    std::array<quint8, TaggedEntries> nameTags {};

    Data() = default;
    Data(const Data& other)
        : QSharedData(other)
        , nameBits(other.nameBits)
        , entries(other.entries)
        , cachedHash(other.cachedHash.load())
        , nameTags(other.nameTags)
    {
    }

    bool tagged() const { return entries.size() <= TaggedEntries; }

    std::vector<Entry>::iterator find(const QString& name)
    {
        return std::lower_bound(entries.begin(), entries.end(), name,
            [](const Entry& entry, const QString& key) { return attributenames::less(entry.first, key); });
    }
    std::vector<Entry>::const_iterator find(const QString& name) const { return const_cast<Data*>(this)->find(name); }
};

Attributes::Attributes() = default;
Attributes::Attributes(const Attributes& other) = default;
Attributes& Attributes::operator=(const Attributes& other) = default;
Attributes::~Attributes() = default;

Attributes::Attributes(Attributes&& other) noexcept
    : d(std::move(other.d))
{
}

Attributes& Attributes::operator=(Attributes&& other) noexcept
{
    d = std::move(other.d);
    return *this;
}

const Attributes::Entry* Attributes::heldEntry(const QString& name) const
{
    const quint64 mix = nameMix(name);
    if ((d->nameBits & nameBit(mix)) == 0)
        return nullptr;
    const std::vector<Entry>& entries = d->entries;
    if (d->tagged()) {
        const quint8 tag = nameTag(mix);
        for (size_t index = 0; index < entries.size(); ++index) {
            if (d->nameTags[index] == tag && attributenames::equal(entries[index].first, name))
                return &entries[index];
        }
        return nullptr;
    }
    const auto it = d->find(name);
    return it != entries.end() && attributenames::equal(it->first, name) ? &*it : nullptr;
}

void Attributes::prefetchEntries() const
{
    if (d) {
        const char* entries = reinterpret_cast<const char*>(d->entries.data());
        __builtin_prefetch(entries);
        __builtin_prefetch(entries + 64);
    }
}

void Attributes::recountNameBits()
{
    if (!d)
        return;
    d->nameBits = 0;
    d->nameTags.fill(0);
    for (size_t index = 0; index < d->entries.size(); ++index) {
        const quint64 mix = nameMix(d->entries[index].first);
        d->nameBits |= nameBit(mix);
        if (d->tagged())
            d->nameTags[index] = nameTag(mix);
    }
}

Attributes::Attributes(std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries)
        insert(entry.first, entry.second);
}

Attributes::Attributes(const QVariantMap& map)
{
    if (map.isEmpty())
        return;
    d = new Data;
    d->entries.reserve(size_t(map.size()));
    for (auto i = map.cbegin(); i != map.cend(); ++i) {
        if (i.value().isValid())
            d->entries.emplace_back(i.key(), i.value()); // QMap iterates in key order
    }
    if (d->entries.empty())
        d.reset();
    recountNameBits();
}

void Attributes::detach()
{
    // The name bits take no room of their own: they fill what the reference count leaves before the entries.
    static_assert(sizeof(Attributes::Data)
        == sizeof(QSharedData) + sizeof(quint32) + sizeof(std::vector<Attributes::Entry>) + sizeof(std::atomic<size_t>)
            + Attributes::Data::TaggedEntries);
    if (!d)
        d = new Data;
    else
        d.detach();
    d->cachedHash = 0;
}

quint32 Attributes::nameBits() const
{
    return d ? d->nameBits : 0;
}

qsizetype Attributes::size() const
{
    return d ? qsizetype(d->entries.size()) : 0;
}

bool Attributes::contains(const QString& name) const
{
    return d && heldEntry(name);
}

QVariant Attributes::value(const QString& name) const
{
    const Entry* entry = d ? heldEntry(name) : nullptr;
    return entry ? entry->second : QVariant();
}

const QVariant* Attributes::storedValue(const QString& name) const
{
    const Entry* entry = d ? heldEntry(name) : nullptr;
    return entry ? &entry->second : nullptr;
}

QStringList Attributes::keys() const
{
    QStringList names;
    if (d) {
        names.reserve(qsizetype(d->entries.size()));
        for (const Entry& entry : d->entries)
            names.append(entry.first);
    }
    return names;
}

void Attributes::insert(const QString& name, const QVariant& value)
{
    if (!value.isValid()) {
        remove(name);
        return;
    }
    using namespace attributeshash;
    // The hash before, when it was computed: a dictionary built up from nothing (a writer's look-up key) may
    // never be hashed, and is hashed in full if it is.
    const size_t before = d ? d->cachedHash.load(std::memory_order_relaxed) : 0;
    detach();
    auto it = d->find(name);
    size_t sum = sumOfHash(before);
    if (it != d->entries.end() && attributenames::equal(it->first, name)) {
        if (before != 0)
            sum -= entryHash(it->first, it->second);
        it->second = value;
    } else {
        const size_t at = size_t(it - d->entries.begin());
        it = d->entries.emplace(it, name, value);
        const quint64 mix = nameMix(name);
        d->nameBits |= nameBit(mix);
        if (d->tagged()) {
            std::copy_backward(d->nameTags.begin() + at, d->nameTags.begin() + d->entries.size() - 1,
                d->nameTags.begin() + d->entries.size());
            d->nameTags[at] = nameTag(mix);
        }
    }
    if (before != 0)
        d->cachedHash.store(hashOfSum(sum + entryHash(it->first, it->second)), std::memory_order_relaxed);
}

void Attributes::insert(const Attributes& other)
{
    for (const Entry& entry : other)
        insert(entry.first, entry.second);
}

void Attributes::remove(const QString& name)
{
    if (!contains(name))
        return;
    using namespace attributeshash;
    const size_t before = d->cachedHash.load(std::memory_order_relaxed);
    detach();
    const auto it = d->find(name);
    const size_t removed = before != 0 ? entryHash(it->first, it->second) : 0;
    d->entries.erase(it);
    if (d->entries.empty())
        d.reset();
    else if (before != 0)
        d->cachedHash.store(hashOfSum(sumOfHash(before) - removed), std::memory_order_relaxed);
    // Another name may share the removed one's bit.
    recountNameBits();
}

Attributes::const_iterator Attributes::begin() const
{
    static const std::vector<Entry> none;
    return d ? d->entries.cbegin() : none.cbegin();
}

Attributes::const_iterator Attributes::end() const
{
    static const std::vector<Entry> none;
    return d ? d->entries.cend() : none.cend();
}

QVariantMap Attributes::toVariantMap() const
{
    QVariantMap map;
    for (const Entry& entry : *this)
        map.insert(entry.first, entry.second);
    return map;
}

bool Attributes::operator==(const Attributes& other) const
{
    if (d == other.d)
        return true;
    if (size() != other.size())
        return false;
    // Different bits mean different names (both hold entries here: an empty dictionary is none).
    if (d->nameBits != other.d->nameBits)
        return false;
    if (d->cachedHash != 0 && other.d->cachedHash != 0 && d->cachedHash != other.d->cachedHash)
        return false;
    return std::equal(d->entries.cbegin(), d->entries.cend(), other.d->entries.cbegin(),
        [](const Entry& a, const Entry& b) { return a.first == b.first && attributeValuesEqual(a.second, b.second); });
}

size_t Attributes::hash() const
{
    if (!d)
        return 1;
    size_t hash = d->cachedHash.load(std::memory_order_relaxed);
    if (hash != 0)
        return hash;
    size_t sum = 0;
    for (const Entry& entry : d->entries)
        sum += attributeshash::entryHash(entry.first, entry.second);
    hash = attributeshash::hashOfSum(sum);
    d->cachedHash.store(hash, std::memory_order_relaxed);
    return hash;
}

size_t qHash(const Attributes& attributes, size_t seed)
{
    return qHashMulti(seed, attributes.hash());
}

} // namespace platform
