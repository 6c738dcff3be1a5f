#pragma once

#include "app/PlumenerExport.h"
#include "framework/foundation/JXBaseNode.h"

#include <QDateTime>
#include <QHash>
#include <QPointF>
#include <QString>
#include <QVariantMap>
#include <optional>

// An item's freeform card entries for its children, by child UUID. A board reads and places every card of a
// folder at each reload, so each child's entry is answered and stored in constant time; the table in the
// project file's form (ordered by UUID) is made again only when asked after a change.
class PLM_EXPORT PLMChildCardTable {
public:
    // A child's UUID as the table looks it up: a child item gives the hash it keeps of its UUID, so that a
    // board placing thousands of cards reads no identifier's text to find an entry.
    class Key {
    public:
        Key(const JXBaseNode& child)
            : m_uuid(child.uniqueID())
            , m_hash(child.uniqueIDHash())
        {
        }
        Key(const QString& uuid)
            : m_uuid(uuid)
            , m_hash(JXBaseNode::hashOfUniqueID(uuid))
        {
        }

        const QString& uuid() const { return m_uuid; }
        size_t hash() const { return m_hash; }

    private:
        const QString& m_uuid;
        size_t m_hash;
    };

    PLMChildCardTable() = default;
    explicit PLMChildCardTable(const QVariantMap& table);

    // UUID to entry, as the project file keeps it.
    const QVariantMap& variantMap() const;
    bool isEmpty() const;
    bool operator==(const QVariantMap& table) const;

    // Creates the entry when missing and stores what is given (nullopt leaves that part as it is). Answers the
    // stored position as it reads back from the entry.
    std::optional<QPointF> setEntry(
        const Key& uuid, const std::optional<QPointF>& coordinate, const std::optional<QDateTime>& timeStamp);
    std::optional<QPointF> storedCoordinate(const Key& uuid) const;
    // Null when none is stored.
    QDateTime timeStamp(const Key& uuid) const;
    // The entry as the file keeps it, if there is one.
    std::optional<QVariant> entry(const Key& uuid) const;
    void remove(const Key& uuid);
    // Room for this many entries, made at once (a board about to place each of a folder's cards).
    void reserve(qsizetype entries);

private:
    // Most entries hold a position's text and a date, and nothing else: those are kept as their parts, which
    // costs no table of their own for each card. An entry of any other form (other keys, values of other kinds,
    // a damaged file's) is kept whole, its parts read from it.
    struct Entry {
        // The file's text for the position, or null where the position was placed here: its text (the shortest
        // that reads back as the same numbers) is made when the file's form is asked.
        QString coordinateText;
        QPointF coordinate;
        QDateTime timeStamp;
        bool hasCoordinate = false;
        bool hasTimeStamp = false;
        QVariant unusual;

        QVariant value() const;
    };
    static Entry entryOfValue(const QVariant& value);

    // A UUID kept with its hash: a look-up passes over other entries by their hashes, and finds its own entry
    // by the text's address where the key shares the child's text, as entries stored by an item do.
    struct StoredKey {
        QString uuid;
        size_t hash = 0;

        friend bool operator==(const StoredKey& a, const StoredKey& b) noexcept
        {
            return a.hash == b.hash && a.uuid.size() == b.uuid.size()
                && (a.uuid.constData() == b.uuid.constData() || a.uuid == b.uuid);
        }
        // The hash is already seeded for this process.
        friend size_t qHash(const StoredKey& key, size_t) noexcept { return key.hash; }
    };
    // A key for looking up only: it borrows the text rather than sharing it, which would write to the text's
    // count of owners, one more place in memory touched for each card.
    static StoredKey probe(const Key& key);
    using Entries = QHash<StoredKey, Entry>;
    // The entries by UUID, read from the file's form when first needed.
    const Entries& entries() const;

    // Either form may lag behind the other, never both: the file's form is dropped by a change of an entry, the
    // entries are read from it when first asked.
    mutable Entries m_entries;
    mutable bool m_entriesRead = true;
    mutable std::optional<QVariantMap> m_variantMap = QVariantMap();
};
