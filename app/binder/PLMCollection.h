#pragma once

#include "app/PlumenerExport.h"

#include <QColor>
#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

class PLMBinderDocument;

// One tab of the collection list: a named, coloured view onto binder items. It never holds items, only
// their UUIDs (arbitrary collections) or the settings of a search (the two search kinds), plus how it is
// shown in an editor and the freeform card positions of its members.
//
// The three containers may be absent, as a decoded collection's are until its type gives them; a container
// setter given nothing stores an empty container unless the field is absent already.
class PLM_EXPORT PLMCollection {
public:
    enum Type : quint64 {
        BinderType = 0,
        RecentSearchType = 1,
        ArbitraryType = 2,
        SavedSearchType = 3,
    };

    // A bare collection (type 0, nothing set) for decoding; use the two initialisers for new collections.
    PLMCollection();

    // An arbitrary collection titled "New Collection" with a random light colour and no members.
    static std::shared_ptr<PLMCollection> initRegularCollection();
    // A saved search titled "New Saved Search" with empty search settings.
    static std::shared_ptr<PLMCollection> initSavedSearchCollection();
    // The colour a new collection gets: a random opaque colour blended 70 % towards white.
    static QColor randomInitialColor();

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

    quint64 collectionType() const { return m_collectionType; }
    // A search type gets search settings and loses its members and card positions; any other type gets
    // (empty) members and card positions and loses its search settings. Setting the current type changes
    // nothing.
    void setCollectionType(quint64 type);
    bool isSearchType() const;

    quint64 corkboardArrangement() const { return m_corkboardArrangement; }
    void setCorkboardArrangement(quint64 arrangement) { m_corkboardArrangement = arrangement; }
    // Editor view mode for the collection: -1 none chosen, else 0 single, 1 joined text, 2 corkboard, 3 outliner.
    qint64 groupViewType() const { return m_groupViewType; }
    void setGroupViewType(qint64 groupViewType) { m_groupViewType = groupViewType; }

    // Never empty: an empty identifier is replaced by a new one.
    QString uniqueIdentifier() const { return m_uniqueIdentifier; }
    void setUniqueIdentifier(const QString& identifier);

    const std::optional<QVariantMap>& searchInformation() const { return m_searchInformation; }
    void setSearchInformation(const std::optional<QVariantMap>& information);
    // The collection's own settings for editing in place; nullptr while absent.
    QVariantMap* mutableSearchInformation() { return m_searchInformation ? &*m_searchInformation : nullptr; }

    const std::optional<QStringList>& binderDocumentUUIDs() const { return m_binderDocumentUUIDs; }
    void setBinderDocumentUUIDs(const std::optional<QStringList>& uuids);
    // The member list for editing in place (adding and removing members); nullptr while absent.
    QStringList* mutableBinderDocumentUUIDs() { return m_binderDocumentUUIDs ? &*m_binderDocumentUUIDs : nullptr; }

    // Member UUID to its card entry ("cardCoordinate" as point text, "timeStamp" as a date).
    const std::optional<QVariantMap>& corkboardInfo() const { return m_corkboardInfo; }
    void setCorkboardInfo(const std::optional<QVariantMap>& info);

    // Member identifiers of an older project index, for the converter of older projects; never archived.
    const QList<qint64>& legacyBinderIDs() const { return m_legacyBinderIDs; }
    void setLegacyBinderIDs(const QList<qint64>& ids) { m_legacyBinderIDs = ids; }

    // Freeform card positions, keyed by the member's UUID so that they survive moves in the binder.
    void setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(
        QPointF coordinate, const QDateTime& timeStamp, const PLMBinderDocument& child);
    void setCorkboardCoordinate_forChildBinderDocument(QPointF coordinate, const PLMBinderDocument& child);
    void setCorkboardTimeStamp_forChildBinderDocument(const QDateTime& timeStamp, const PLMBinderDocument& child);
    // The zero point when none is stored.
    QPointF corkboardCoordinateForChildBinderDocument(const PLMBinderDocument& child) const;
    bool hasCorkboardCoordinateForChildBinderDocument(const PLMBinderDocument& child) const;
    // Null when none is stored.
    QDateTime corkboardTimeStampForChildBinderDocument(const PLMBinderDocument& child) const;
    void removeCorkboardInfoForChildBinderDocument(const PLMBinderDocument& child);
    // The same by the member's UUID.
    void setCardEntryForMember(
        const QString& uuid, const std::optional<QPointF>& coordinate, const std::optional<QDateTime>& timeStamp);
    QPointF cardCoordinateForMember(const QString& uuid) const;
    bool hasCardCoordinateForMember(const QString& uuid) const;
    QDateTime cardTimeStampForMember(const QString& uuid) const;
    void removeCardEntryForMember(const QString& uuid);

    // The archived properties, in the order decoding assigns them (the type before the containers).
    static const QStringList& mutableKeys();
    // The archive: a property list of the archived properties (the colour as its four components), only
    // the present ones.
    QVariantMap encodeWithCoder() const;
    // Decodes an archive, assigning the keys in order through the setters. Values of the wrong type count
    // as missing; missing scalars follow setNilValueForKey and a missing identifier becomes a new one.
    static std::shared_ptr<PLMCollection> initWithCoder(const QVariantMap& archive);
    // A deep copy that keeps the identifier.
    std::shared_ptr<PLMCollection> copy() const;
    // The value stored for a scalar key that is given nothing: type 2, arrangement 0, view mode -1.
    void setNilValueForKey(const QString& key);

    // The title, a blank and the object's address.
    QString description() const;

private:
    QString m_title;
    QColor m_color;
    quint64 m_collectionType = BinderType;
    std::optional<QVariantMap> m_searchInformation;
    std::optional<QStringList> m_binderDocumentUUIDs;
    std::optional<QVariantMap> m_corkboardInfo;
    QList<qint64> m_legacyBinderIDs;
    quint64 m_corkboardArrangement = 0;
    qint64 m_groupViewType = 0;
    QString m_uniqueIdentifier;
};
