/*
 * Keeps a folder's card entries in two forms, a hash for quick look-ups and an ordered map for the
 * project file, and makes one from the other only when it is needed. Look-ups go through
 * entries(), which reads the map once; setEntry() then drops the map, and variantMap() builds it
 * again from the hash. Whenever the map is present it is current, so isEmpty() and the comparison
 * can use it without reading the entries.
 */
#include "PLMChildCardTable.h"

#include "PLMCardInfo.h"

#include "platform/foundation/Geometry.h"

#include <algorithm>
#include <cmath>

// An empty table has nothing to read, so the empty hash already matches it.
PLMChildCardTable::PLMChildCardTable(const QVariantMap& table)
    : m_entriesRead(table.isEmpty())
    , m_variantMap(table)
{
}

PLMChildCardTable::Entry PLMChildCardTable::entryOfValue(const QVariant& value)
{
    Entry entry;
    const QVariantMap values = value.toMap();
    // Plain means a map holding at most a non-null position text and a real date. One further key,
    // or a date kept as text, makes the whole entry unusual.
    bool plain = value.typeId() == QMetaType::QVariantMap;
    for (auto it = values.cbegin(); plain && it != values.cend(); ++it) {
        if (it.key() == PLMCardCoordinateKey && it->typeId() == QMetaType::QString && !it->toString().isNull())
            entry.coordinateText = it->toString();
        else if (it.key() != PLMCardTimeStampKey || it->typeId() != QMetaType::QDateTime)
            plain = false;
    }
    if (!plain)
        entry.unusual = value;
    // The parts are read from unusual entries too, so look-ups need not tell the two kinds apart.
    if (const auto text = values.constFind(PLMCardCoordinateKey); text != values.cend()) {
        entry.hasCoordinate = true;
        entry.coordinate = platform::pointFromString(text->toString());
    }
    if (const auto stamp = values.constFind(PLMCardTimeStampKey);
        stamp != values.cend() && stamp->typeId() == QMetaType::QDateTime) {
        entry.hasTimeStamp = true;
        entry.timeStamp = stamp->toDateTime();
    }
    return entry;
}

QVariant PLMChildCardTable::Entry::value() const
{
    // The kept value goes first, as the parts alone would lose its other keys.
    if (unusual.isValid())
        return unusual;
    QVariantMap values;
    if (hasCoordinate)
        values.insert(
            PLMCardCoordinateKey, coordinateText.isNull() ? platform::stringFromPoint(coordinate) : coordinateText);
    if (hasTimeStamp)
        values.insert(PLMCardTimeStampKey, timeStamp);
    return values;
}

PLMChildCardTable::StoredKey PLMChildCardTable::probe(const Key& key)
{
    // The result is good only while the key's text lives, so it must not be stored in the hash;
    // setEntry() builds an owning key for that.
    return {QString::fromRawData(key.uuid().constData(), key.uuid().size()), key.hash()};
}

const PLMChildCardTable::Entries& PLMChildCardTable::entries() const
{
    // While this is false the map is present, because setEntry() reads the entries before it drops
    // the map. Const look-ups can therefore fill the mutable hash.
    if (!m_entriesRead) {
        m_entries.reserve(m_variantMap->size());
        for (auto it = m_variantMap->cbegin(); it != m_variantMap->cend(); ++it)
            m_entries.insert({it.key(), JXBaseNode::hashOfUniqueID(it.key())}, entryOfValue(it.value()));
        m_entriesRead = true;
    }
    return m_entries;
}

const QVariantMap& PLMChildCardTable::variantMap() const
{
    if (!m_variantMap) {
        QList<Entries::const_iterator> entries;
        entries.reserve(m_entries.size());
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            entries.append(it);
        // This is the order QVariantMap keeps its keys in, which makes the end the right place for
        // each insertion below.
        std::sort(
            entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key().uuid < b.key().uuid; });
        QVariantMap table;
        // In order, each entry goes in at the end.
        for (const auto& entry : std::as_const(entries))
            table.insert(table.cend(), entry.key().uuid, entry.value().value());
        m_variantMap = std::move(table);
    }
    return *m_variantMap;
}

bool PLMChildCardTable::isEmpty() const
{
    return m_variantMap ? m_variantMap->isEmpty() : m_entries.isEmpty();
}

bool PLMChildCardTable::operator==(const QVariantMap& table) const
{
    if (m_variantMap)
        return *m_variantMap == table;
    // With equal sizes and unique keys, finding each of the table's keys here is enough; no search
    // the other way is needed.
    if (m_entries.size() != table.size())
        return false;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const auto found = m_entries.constFind(probe(it.key()));
        if (found == m_entries.cend() || found->value() != it.value())
            return false;
    }
    return true;
}

std::optional<QPointF> PLMChildCardTable::setEntry(
    const Key& uuid, const std::optional<QPointF>& coordinate, const std::optional<QDateTime>& timeStamp)
{
    // This must come before the map is reset below, or entries not yet read would be lost with it.
    entries();
    auto found = m_entries.find(probe(uuid));
    // A new entry's key shares the child's text.
    if (found == m_entries.end())
        found = m_entries.emplace(StoredKey {uuid.uuid(), uuid.hash()}, Entry());
    Entry& entry = *found;
    m_variantMap.reset();
    // The given parts are merged into the whole value and the result is sorted anew: an entry that
    // was unusual only for a date kept as text becomes plain once a real date replaces it.
    if (entry.unusual.isValid()) {
        QVariantMap values = entry.unusual.toMap();
        if (coordinate)
            values.insert(PLMCardCoordinateKey, platform::stringFromPoint(*coordinate));
        if (timeStamp)
            values.insert(PLMCardTimeStampKey, *timeStamp);
        entry = entryOfValue(values);
    } else {
        if (coordinate) {
            // A finite place reads back from its shortest text as it is; any other reads back as the text does.
            const bool finite = std::isfinite(coordinate->x()) && std::isfinite(coordinate->y());
            // The old text has to go even for a finite place, since value() prefers it to the
            // coordinate and would write the former position.
            entry.coordinateText = finite ? QString() : platform::stringFromPoint(*coordinate);
            entry.coordinate = finite ? *coordinate : platform::pointFromString(entry.coordinateText);
            entry.hasCoordinate = true;
        }
        if (timeStamp) {
            entry.timeStamp = *timeStamp;
            entry.hasTimeStamp = true;
        }
    }
    // The position is answered even when only a date was given, if the entry has one.
    return entry.hasCoordinate ? std::optional(entry.coordinate) : std::nullopt;
}

std::optional<QPointF> PLMChildCardTable::storedCoordinate(const Key& uuid) const
{
    const auto found = entries().constFind(probe(uuid));
    if (found == m_entries.cend() || !found->hasCoordinate)
        return std::nullopt;
    return found->coordinate;
}

QDateTime PLMChildCardTable::timeStamp(const Key& uuid) const
{
    const auto found = entries().constFind(probe(uuid));
    return found == m_entries.cend() || !found->hasTimeStamp ? QDateTime() : found->timeStamp;
}

std::optional<QVariant> PLMChildCardTable::entry(const Key& uuid) const
{
    const auto found = entries().constFind(probe(uuid));
    if (found == m_entries.cend())
        return std::nullopt;
    return found->value();
}

void PLMChildCardTable::remove(const Key& uuid)
{
    // Without this an unread hash would hold nothing to remove, and the early return would leave
    // the entry in the map.
    entries();
    if (!m_entries.remove(probe(uuid)))
        return;
    // The map is kept in step rather than dropped, so a removal does not cost a full rebuild.
    if (m_variantMap)
        m_variantMap->remove(uuid.uuid());
}

void PLMChildCardTable::reserve(qsizetype count)
{
    // Existing entries are read first; the count is the total to make room for, not the number to
    // add.
    entries();
    m_entries.reserve(count);
}
