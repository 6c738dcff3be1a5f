/*
 * Translates group modes, corkboard arrangements and freeform cards between their values and the
 * names and elements used in project files. Cards travel as a map from an item's identifier to an
 * entry with an optional coordinate and time stamp. The writer names cards by UUID, or for the
 * previous format by the integer found in the given map; the reader accepts both kinds of card,
 * even mixed in one element.
 */
#include "PLMCorkboardSettingsXML.h"

#include "app/binder/PLMCardInfo.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/Geometry.h"

namespace PLMCorkboardSettingsXML {

namespace {

const QString kFreeformCorkboardDocuments = QStringLiteral("FreeformCorkboardDocuments");
const QString kIndexCardBinderUUID = QStringLiteral("IndexCardBinderUUID");
const QString kIndexCardBinderID = QStringLiteral("IndexCardBinderID");
const QString kPosition = QStringLiteral("Position");
const QString kTimeStamp = QStringLiteral("TimeStamp");

// The index is the group view type itself, so the order matters, and the bounds 0 to 3 in the two
// functions below must follow the length of this table.
constexpr const char16_t* kGroupModes[] = {u"Document", u"Plumenings", u"Corkboard", u"Outliner"};

} // namespace

QString groupModeName(qint64 groupViewType)
{
    return QString::fromUtf16(groupViewType >= 0 && groupViewType <= 3 ? kGroupModes[groupViewType] : kGroupModes[2]);
}

// Matches the exact case; an unknown or empty name gives -1, which groupModeName would write as
// "Corkboard".
qint64 groupModeFromName(const QString& text)
{
    for (qint64 mode = 0; mode <= 3; ++mode) {
        if (text == QStringView(kGroupModes[mode]))
            return mode;
    }
    return -1;
}

QString arrangementName(quint64 arrangement)
{
    if (arrangement == 2)
        return QStringLiteral("ByThread");
    if (arrangement == 1)
        return QStringLiteral("Freeform");
    return QStringLiteral("Linear");
}

// Ignores case, unlike groupModeFromName; unknown and empty names give 0, "Linear".
quint64 arrangementFromName(const QString& text)
{
    const QString lower = text.toLower();
    return lower == QLatin1String("bythread") ? 2 : lower == QLatin1String("freeform") ? 1 : 0;
}

platform::XMLElement freeformCardsXMLElement(
    const QVariantMap& cards, bool legacyFormat, const std::optional<PLMBinderIDAndTitleMap>& map)
{
    platform::XMLElement documents = platform::XMLElement::create(kFreeformCorkboardDocuments);
    for (auto it = cards.constBegin(); it != cards.constEnd(); ++it) {
        platform::XMLElement card;
        if (legacyFormat) {
            const auto found = map ? map->constFind(it.key()) : PLMBinderIDAndTitleMap::const_iterator();
            // The missing map has to be tested first, since the iterator may only be compared when
            // there is one. Skipping happens before the child is created, so an unknown item
            // leaves no empty card behind.
            if (!map || found == map->constEnd())
                continue;
            card = JXXMLElementAdditions::addChildElementWithName_stringValue(
                documents, kIndexCardBinderID, JXXMLStringValueFromInteger(found->legacyID));
        } else {
            card
                = JXXMLElementAdditions::addChildElementWithName_stringValue(documents, kIndexCardBinderUUID, it.key());
        }
        const QVariantMap entry = it.value().toMap();
        // Both attributes are optional: a card without coordinate or valid time stamp is still
        // written, with its identifier alone.
        if (entry.contains(PLMCardCoordinateKey))
            JXXMLElementAdditions::addAttributeWithName_stringValue(card, kPosition,
                JXXMLStringValueFromPoint(platform::pointFromString(entry.value(PLMCardCoordinateKey).toString())));
        if (const QDateTime stamp = entry.value(PLMCardTimeStampKey).toDateTime(); stamp.isValid())
            JXXMLElementAdditions::addAttributeWithName_stringValue(card, kTimeStamp, JXXMLStringValueFromDate(stamp));
    }
    return documents;
}

QVariantMap freeformCardsFromXMLElement(const platform::XMLElement& element)
{
    QVariantMap cards;
    PLMXMLElementReading::forEachChildElement(element, [&cards](const platform::XMLElement& card) {
        const QString key = PLMXMLElementReading::text(card);
        if (key.isEmpty())
            return;
        // A card of the previous format is keyed by its integer in decimal, such as "42", not by a
        // UUID.
        QString identifier;
        if (card.name() == kIndexCardBinderUUID)
            identifier = key;
        else if (card.name() == kIndexCardBinderID)
            identifier = QString::number(JXIntegerFromXMLStringValue(key));
        else
            return;
        // Stays empty when the attribute is missing, so that setEntry can tell a missing position
        // from one at the origin.
        std::optional<QPointF> position;
        if (const auto text = PLMXMLElementReading::attribute(card, kPosition))
            position = JXPointFromXMLStringValue(*text);
        std::optional<QDateTime> stamp;
        if (const auto text = PLMXMLElementReading::attribute(card, kTimeStamp))
            stamp = JXDateFromXMLStringValue(*text);
        PLMCardInfo::setEntry(cards, identifier, position, stamp);
    });
    return cards;
}

} // namespace PLMCorkboardSettingsXML
