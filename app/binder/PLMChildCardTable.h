#pragma once

#include "app/PlumenerExport.h"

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
    PLMChildCardTable() = default;
    explicit PLMChildCardTable(const QVariantMap& table);

    // UUID to entry, as the project file keeps it.
    const QVariantMap& variantMap() const;
    bool isEmpty() const;
    bool operator==(const QVariantMap& table) const;

    // Creates the entry when missing and stores what is given (nullopt leaves that part as it is). Answers the
    // stored position as it reads back from the entry.
    std::optional<QPointF> setEntry(
        const QString& uuid, const std::optional<QPointF>& coordinate, const std::optional<QDateTime>& timeStamp);
    std::optional<QPointF> storedCoordinate(const QString& uuid) const;
    // Null when none is stored.
    QDateTime timeStamp(const QString& uuid) const;
    // The entry as the file keeps it, if there is one.
    std::optional<QVariant> entry(const QString& uuid) const;
    void remove(const QString& uuid);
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
    // The entries by UUID, read from the file's form when first needed.
    const QHash<QString, Entry>& entries() const;

    // Either form may lag behind the other, never both: the file's form is dropped by a change of an entry, the
    // entries are read from it when first asked.
    mutable QHash<QString, Entry> m_entries;
    mutable bool m_entriesRead = true;
    mutable std::optional<QVariantMap> m_variantMap = QVariantMap();
};
