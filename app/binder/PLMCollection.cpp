/*
 * Holds one collection, either a list of member items with their card positions or a search, and
 * turns it into an archive map and back. The type decides which containers are in use:
 * setCollectionType() makes those the new type needs and empties the others. Card entries are
 * stored through PLMCardInfo under the member's UUID, and the methods taking a child item only
 * pass its UUID on. Reading an archive runs through the setters, so their rules hold for stored
 * data as well, and copy() is a round trip through that archive.
 */
#include "PLMCollection.h"

#include "PLMArchiveValues.h"
#include "PLMBinderDocument.h"
#include "PLMCardInfo.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/Localized.h"

#include <QRandomGenerator>

namespace {

// A random opaque colour blended 70 % towards white, so that tab titles stay readable on it.
QColor collectionInitialColor()
{
    auto* random = QRandomGenerator::global();
    const QColor randomColor = QColor::fromRgbF(
        float(random->generateDouble()), float(random->generateDouble()), float(random->generateDouble()));
    return JXColorAdditions::blendedColor(randomColor, 0.7, Qt::white);
}

// These names are both written and read, so changing one makes that value count as missing in
// archives already stored.
const QString collectionTitleKey = QStringLiteral("title");
const QString collectionColorKey = QStringLiteral("color");
const QString collectionTypeKey = QStringLiteral("collectionType");
const QString collectionSearchInformationKey = QStringLiteral("searchInformation");
const QString collectionMembersKey = QStringLiteral("binderDocumentUUIDs");
const QString collectionCorkboardInfoKey = QStringLiteral("corkboardInfo");
const QString collectionArrangementKey = QStringLiteral("corkboardArrangement");
const QString collectionGroupViewTypeKey = QStringLiteral("groupViewType");
const QString collectionIdentifierKey = QStringLiteral("uniqueIdentifier");

// Card information as a table of entries; anything else counts as missing.
std::optional<QVariantMap> collectionCardTable(const QVariant& value)
{
    auto table = PLMArchiveValues::mapValue(value);
    if (!table)
        return std::nullopt;
    // Entries that are not maps are dropped one by one: of a map under A and a text under B, only
    // A stays. A table that loses all its entries is still a table, not a missing one. The
    // iterator moves on only when nothing is erased, since erase() already answers the next entry.
    for (auto it = table->begin(); it != table->end();) {
        if (it.value().typeId() != QMetaType::QVariantMap)
            it = table->erase(it);
        else
            ++it;
    }
    return table;
}

} // namespace

PLMCollection::PLMCollection() = default;

QColor PLMCollection::randomInitialColor()
{
    return collectionInitialColor();
}

std::shared_ptr<PLMCollection> PLMCollection::initRegularCollection()
{
    // The fields are set directly because setCollectionType() returns early when the type is the
    // one already held, and would then make no containers.
    auto collection = std::make_shared<PLMCollection>();
    collection->m_title = platform::localized("New Collection");
    collection->m_color = collectionInitialColor();
    collection->m_collectionType = ArbitraryType;
    collection->m_binderDocumentUUIDs = QStringList();
    collection->m_corkboardInfo = QVariantMap();
    collection->m_groupViewType = -1;
    collection->m_uniqueIdentifier = JXStringUtilities::uniqueString();
    return collection;
}

std::shared_ptr<PLMCollection> PLMCollection::initSavedSearchCollection()
{
    // Only the search information is made here; the member list and card table are left as the
    // constructor has them.
    auto collection = std::make_shared<PLMCollection>();
    collection->m_title = platform::localized("New Saved Search");
    collection->m_color = collectionInitialColor();
    collection->m_collectionType = SavedSearchType;
    collection->m_searchInformation = QVariantMap();
    collection->m_groupViewType = -1;
    collection->m_uniqueIdentifier = JXStringUtilities::uniqueString();
    return collection;
}

void PLMCollection::setCollectionType(quint64 type)
{
    // Setting the same type again must not empty anything, so it ends here, also without making
    // containers that are absent.
    if (type == m_collectionType)
        return;
    m_collectionType = type;
    if (isSearchType()) {
        if (!m_searchInformation)
            m_searchInformation = QVariantMap();
        // The list is emptied but stays present, so it is still archived. Members do not survive a
        // change of type: a regular collection with three members, made a saved search and then
        // regular again, ends with an empty list. A change between the two search types keeps the
        // search information.
        if (m_binderDocumentUUIDs)
            m_binderDocumentUUIDs->clear();
        if (m_corkboardInfo)
            m_corkboardInfo->clear();
    } else {
        if (!m_binderDocumentUUIDs)
            m_binderDocumentUUIDs = QStringList();
        if (!m_corkboardInfo)
            m_corkboardInfo = QVariantMap();
        if (m_searchInformation)
            m_searchInformation->clear();
    }
}

bool PLMCollection::isSearchType() const
{
    // Any other number counts as a regular collection, including one read from an archive that
    // matches no known type.
    return m_collectionType == RecentSearchType || m_collectionType == SavedSearchType;
}

void PLMCollection::setUniqueIdentifier(const QString& identifier)
{
    // An empty identifier is replaced by a fresh one, so a collection cannot lose its identity
    // through this setter.
    m_uniqueIdentifier = identifier.isEmpty() ? JXStringUtilities::uniqueString() : identifier;
}

// Given nothing, a container setter empties the container; an absent container stays absent.
void PLMCollection::setSearchInformation(const std::optional<QVariantMap>& information)
{
    // Only nothing given to an absent container is passed over. Making an empty one instead would
    // add a key to the archive, as encodeWithCoder() writes each container that is present.
    if (information || m_searchInformation)
        m_searchInformation = information.value_or(QVariantMap());
}

void PLMCollection::setBinderDocumentUUIDs(const std::optional<QStringList>& uuids)
{
    // The card table is not touched, so the entry of a member dropped from the list stays until it
    // is removed or the table is replaced or emptied.
    if (uuids || m_binderDocumentUUIDs)
        m_binderDocumentUUIDs = uuids.value_or(QStringList());
}

void PLMCollection::setCorkboardInfo(const std::optional<QVariantMap>& info)
{
    if (info || m_corkboardInfo)
        m_corkboardInfo = info.value_or(QVariantMap());
}

void PLMCollection::setCardEntryForMember(
    const QString& uuid, const std::optional<QPointF>& coordinate, const std::optional<QDateTime>& timeStamp)
{
    // A table is made on demand whatever the type, and the UUID is not checked against the member
    // list.
    if (!m_corkboardInfo)
        m_corkboardInfo = QVariantMap();
    PLMCardInfo::setEntry(*m_corkboardInfo, uuid, coordinate, timeStamp);
}

QPointF PLMCollection::cardCoordinateForMember(const QString& uuid) const
{
    // The zero point stands both for no position and for a card placed at {0, 0};
    // hasCardCoordinateForMember() tells them apart.
    return m_corkboardInfo ? PLMCardInfo::coordinate(*m_corkboardInfo, uuid) : QPointF();
}

bool PLMCollection::hasCardCoordinateForMember(const QString& uuid) const
{
    return m_corkboardInfo && PLMCardInfo::hasCoordinate(*m_corkboardInfo, uuid);
}

QDateTime PLMCollection::cardTimeStampForMember(const QString& uuid) const
{
    return m_corkboardInfo ? PLMCardInfo::timeStamp(*m_corkboardInfo, uuid) : QDateTime();
}

void PLMCollection::removeCardEntryForMember(const QString& uuid)
{
    // Only the card's entry goes; the item stays a member. An unknown UUID changes nothing.
    if (m_corkboardInfo)
        m_corkboardInfo->remove(uuid);
}

void PLMCollection::setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(
    QPointF coordinate, const QDateTime& timeStamp, const PLMBinderDocument& child)
{
    setCardEntryForMember(child.uniqueID(), coordinate, timeStamp);
}

void PLMCollection::setCorkboardCoordinate_forChildBinderDocument(QPointF coordinate, const PLMBinderDocument& child)
{
    // The missing date leaves a stored one as it was, so moving a card this way does not renew its
    // time stamp.
    setCardEntryForMember(child.uniqueID(), coordinate, std::nullopt);
}

void PLMCollection::setCorkboardTimeStamp_forChildBinderDocument(
    const QDateTime& timeStamp, const PLMBinderDocument& child)
{
    // A null date still counts as given here: it is stored over the earlier one, and reads back as
    // null.
    setCardEntryForMember(child.uniqueID(), std::nullopt, timeStamp);
}

QPointF PLMCollection::corkboardCoordinateForChildBinderDocument(const PLMBinderDocument& child) const
{
    return cardCoordinateForMember(child.uniqueID());
}

bool PLMCollection::hasCorkboardCoordinateForChildBinderDocument(const PLMBinderDocument& child) const
{
    return hasCardCoordinateForMember(child.uniqueID());
}

QDateTime PLMCollection::corkboardTimeStampForChildBinderDocument(const PLMBinderDocument& child) const
{
    return cardTimeStampForMember(child.uniqueID());
}

void PLMCollection::removeCorkboardInfoForChildBinderDocument(const PLMBinderDocument& child)
{
    removeCardEntryForMember(child.uniqueID());
}

const QStringList& PLMCollection::mutableKeys()
{
    // The list is built on the first call and kept, so the reference stays valid. Its order is the
    // one initWithCoder() reads in.
    static const QStringList keys {collectionTitleKey, collectionColorKey, collectionTypeKey,
        collectionSearchInformationKey, collectionMembersKey, collectionCorkboardInfoKey, collectionArrangementKey,
        collectionGroupViewTypeKey, collectionIdentifierKey};
    return keys;
}

QVariantMap PLMCollection::encodeWithCoder() const
{
    QVariantMap archive;
    // A null title is left out, while an empty one that is not null is written.
    if (!m_title.isNull())
        archive.insert(collectionTitleKey, m_title);
    if (m_color.isValid())
        archive.insert(collectionColorKey, PLMArchiveValues::archivedColor(m_color));
    archive.insert(collectionTypeKey, qint64(m_collectionType));
    // An absent container gets no key, but an empty one does, which keeps the two apart when the
    // archive is read back.
    if (m_searchInformation)
        archive.insert(collectionSearchInformationKey, *m_searchInformation);
    if (m_binderDocumentUUIDs)
        archive.insert(collectionMembersKey, QVariant(*m_binderDocumentUUIDs).toList());
    if (m_corkboardInfo)
        archive.insert(collectionCorkboardInfoKey, *m_corkboardInfo);
    archive.insert(collectionArrangementKey, qint64(m_corkboardArrangement));
    archive.insert(collectionGroupViewTypeKey, m_groupViewType);
    archive.insert(collectionIdentifierKey, m_uniqueIdentifier);
    return archive;
}

std::shared_ptr<PLMCollection> PLMCollection::initWithCoder(const QVariantMap& archive)
{
    using namespace PLMArchiveValues;
    auto collection = std::make_shared<PLMCollection>();
    // In key order, so that the type is set before the containers and its rules apply to them.
    collection->setTitle(stringValue(archive.value(collectionTitleKey)).value_or(QString()));
    collection->setColor(colorValue(archive.value(collectionColorKey)).value_or(QColor()));
    // A missing or unreadable type falls back to ArbitraryType. If the type were set after the
    // containers, setCollectionType() could empty what had just been read.
    if (const auto type = unsignedValue(archive.value(collectionTypeKey)))
        collection->setCollectionType(*type);
    else
        collection->setNilValueForKey(collectionTypeKey);
    collection->setSearchInformation(mapValue(archive.value(collectionSearchInformationKey)));
    collection->setBinderDocumentUUIDs(stringListValue(archive.value(collectionMembersKey)));
    // The table is filtered first, so the card methods find only maps as entries.
    collection->setCorkboardInfo(collectionCardTable(archive.value(collectionCorkboardInfoKey)));
    if (const auto arrangement = unsignedValue(archive.value(collectionArrangementKey)))
        collection->setCorkboardArrangement(*arrangement);
    else
        collection->setNilValueForKey(collectionArrangementKey);
    if (const auto groupViewType = integerValue(archive.value(collectionGroupViewTypeKey)))
        collection->setGroupViewType(*groupViewType);
    else
        collection->setNilValueForKey(collectionGroupViewTypeKey);
    // An archive without an identifier gets a new one at each reading, so two readings of it give
    // collections with different identifiers.
    collection->setUniqueIdentifier(stringValue(archive.value(collectionIdentifierKey)).value_or(QString()));
    return collection;
}

std::shared_ptr<PLMCollection> PLMCollection::copy() const
{
    // The copy carries the same unique identifier as the original; a caller that wants a separate
    // collection has to set another one.
    auto collection = initWithCoder(encodeWithCoder());
    collection->m_legacyBinderIDs.clear(); // never archived, so never copied
    return collection;
}

void PLMCollection::setNilValueForKey(const QString& key)
{
    // Only the three number keys have a default; any other key is ignored. The type goes through
    // its setter so that the containers follow it.
    if (key == collectionTypeKey)
        setCollectionType(ArbitraryType);
    else if (key == collectionArrangementKey)
        m_corkboardArrangement = 0;
    else if (key == collectionGroupViewTypeKey)
        m_groupViewType = -1;
}

QString PLMCollection::description() const
{
    // The address is filled into the literal before the title is joined on, so a title containing
    // %1 is left as it is.
    return m_title + QStringLiteral(" <PLMCollection: 0x%1>").arg(quintptr(this), 0, 16);
}
