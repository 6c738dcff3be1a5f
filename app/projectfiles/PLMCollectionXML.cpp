/*
 * Converts a collection to and from its "Collection" element. Writing in either format goes
 * through XMLRepresentationUsingLegacyFormat_binderIDAndTitleMap, which writes the common values
 * itself and asks the part writers for the rest, taking a null answer as "leave this child out".
 * Reading starts from a default collection and sets its type first, because the type decides which
 * part readers run and how the corkboard settings are understood. Members read from the current
 * format are stored as UUIDs, while those of the previous format are stored as integers in a
 * separate list of the collection.
 */
#include "PLMCollectionXML.h"

#include "app/ports/PLMCollectionSearchKeys.h"
#include "app/projectfiles/PLMCorkboardSettingsXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/Localized.h"

#include <QDebug>

namespace PLMCollectionXML {

using JXXMLElementAdditions::addAttributeWithName_stringValue;
using JXXMLElementAdditions::addChildElementWithName_stringValue;
using platform::XMLElement;
using PLMXMLElementReading::attribute;
using PLMXMLElementReading::FirstChildElements;

namespace {

namespace tag {
const QString Collection = QStringLiteral("Collection");
// Names an attribute of two elements: the kind of collection on "Collection", and the searched
// fields on "SearchSettings".
const QString Type = QStringLiteral("Type");
const QString ID = QStringLiteral("ID");
const QString Color = QStringLiteral("Color");
const QString Title = QStringLiteral("Title");
const QString GroupMode = QStringLiteral("GroupMode");
const QString SearchSettings = QStringLiteral("SearchSettings");
const QString BinderUUIDs = QStringLiteral("BinderUUIDs");
const QString BinderIDs = QStringLiteral("BinderIDs");
const QString BinderID = QStringLiteral("BinderID");
const QString CorkboardSettings = QStringLiteral("CorkboardSettings");
const QString Arrangement = QStringLiteral("Arrangement");
const QString FreeformMode = QStringLiteral("FreeformMode");
// Used here for reading only. The element is created in PLMCorkboardSettingsXML.cpp from a
// constant of its own, so both strings must stay equal or saved cards are no longer found.
const QString FreeformCorkboardDocuments = QStringLiteral("FreeformCorkboardDocuments");
// SearchSettings attributes
const QString Operator = QStringLiteral("Operator");
const QString CustomIDs = QStringLiteral("CustomIDs");
const QString Scope = QStringLiteral("Scope");
const QString ExcludeTrash = QStringLiteral("ExcludeTrash");
const QString ExcludeTemplates = QStringLiteral("ExcludeTemplates");
const QString CompileSetting = QStringLiteral("CompileSetting");
const QString CaseSensitive = QStringLiteral("CaseSensitive");
const QString IgnoreDiacritics = QStringLiteral("IgnoreDiacritics");
const QString Invert = QStringLiteral("Invert");
const QString FindDuplicates = QStringLiteral("FindDuplicates");
} // namespace tag

const QString kCollectionYes = QStringLiteral("Yes");

// The name is a zero-terminated UTF-16 literal rather than a QString so that the table below can
// be constexpr; both users depend on the terminator to find its length.
struct SearchTypeBit {
    qint64 bit;
    const char16_t* name;
};

// Table order is the order in which names are written: 5 (1 + 4) gives "Title,Notes". Each entry
// needs a single bit of its own, since writing tests the bits one by one and reading combines
// them.
constexpr SearchTypeBit kSearchTypeBits[] = {
    {1, u"Title"},
    {2, u"Text"},
    {4, u"Notes"},
    {8, u"Synopsis"},
    {16, u"Keywords"},
    {32, u"Label"},
    {64, u"Status"},
    {128, u"SectionType"},
    {256, u"CustomMetaData"},
};

// Codes kept in the search information map for the scope and, below, the compile setting. A value
// outside each pair is not written, and an unknown name in the file reads as 0, which is outside
// both pairs.
constexpr qint64 kScopeDraft = 1101;
constexpr qint64 kScopeSelection = 1102;
constexpr qint64 kCompileInclude = 1151;
constexpr qint64 kCompileExclude = 1152;

} // namespace

// Names.

QString collectionTypeAsString(quint64 type)
{
    switch (type) {
    case PLMCollection::BinderType:
        return QStringLiteral("Binder");
    case PLMCollection::RecentSearchType:
        return QStringLiteral("RecentSearch");
    case PLMCollection::SavedSearchType:
        return QStringLiteral("SavedSearch");
    default:
        return QStringLiteral("Arbitrary");
    }
}

// The comparison is exact and case-sensitive, so "binder" or an empty string ends up as
// ArbitraryType, whose members are then looked for in the element.
quint64 collectionTypeFromString(const QString& text)
{
    if (text == QLatin1String("Binder"))
        return PLMCollection::BinderType;
    if (text == QLatin1String("RecentSearch"))
        return PLMCollection::RecentSearchType;
    if (text == QLatin1String("SavedSearch"))
        return PLMCollection::SavedSearchType;
    return PLMCollection::ArbitraryType;
}

// Codes without a name of their own do not survive a round trip: 4 is written "Exact" and comes
// back as 0. A search map without an operator gives 0 and so also writes "Exact".
QString stringForSearchOperator(qint64 searchOperator)
{
    switch (searchOperator) {
    case 1:
        return QStringLiteral("All");
    case 2:
        return QStringLiteral("Any");
    case 3:
        return QStringLiteral("WholeWord");
    case 6:
        return QStringLiteral("RegEx");
    default:
        return QStringLiteral("Exact");
    }
}

qint64 searchOperatorForString(const QString& text)
{
    if (text == QLatin1String("All"))
        return 1;
    if (text == QLatin1String("Any"))
        return 2;
    if (text == QLatin1String("WholeWord"))
        return 3;
    if (text == QLatin1String("RegEx"))
        return 6;
    return 0;
}

QString stringForSearchType(qint64 searchType, bool legacyFormat)
{
    // Applies to the section type bit alone. A combination such as 129 passes through the table
    // even in the previous format and gives "Title,SectionType".
    if (legacyFormat && searchType == 128)
        return QStringLiteral("Title");
    QStringList names;
    // A negative number must not reach the bit tests: -1 has all bits set and would list all the
    // names in the table. It is written "All" instead, as is a positive value with no known bit,
    // such as 512.
    if (searchType > 0) {
        for (const SearchTypeBit& entry : kSearchTypeBits) {
            if (searchType & entry.bit)
                names.append(QString::fromUtf16(entry.name));
        }
    }
    return names.isEmpty() ? QStringLiteral("All") : names.join(QLatin1Char(','));
}

// Inverse of stringForSearchType for known bits: "Title,Notes" gives 1 | 4 = 5. Parts are matched
// exactly, without trimming, and unknown ones are skipped, so "Title, Text" gives 1. A text with
// only unknown parts gives 0, the same as "All". Repeated names do no harm, as the bits are
// combined with OR.
qint64 searchTypeForString(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("All"))
        return 0;
    qint64 bits = 0;
    for (const QString& part : text.split(QLatin1Char(','))) {
        for (const SearchTypeBit& entry : kSearchTypeBits) {
            if (part == QStringView(entry.name))
                bits |= entry.bit;
        }
    }
    return bits;
}

// Writing.

XMLElement searchInformationXMLElementUsingLegacyFormat(const PLMCollection& collection, bool legacyFormat)
{
    // A collection without search information, or with an empty map, gets no "SearchSettings" at
    // all; the reader then leaves the collection's search information untouched.
    const auto& information = collection.searchInformation();
    if (!information || information->isEmpty())
        return {};
    const QVariantMap& search = *information;
    // The search text is the element's own content; all other settings are attributes.
    XMLElement element = XMLElement::create(
        tag::SearchSettings, JXStringUtilities::validXMLString(search.value(PLMCollectionSearchString).toString()));
    addAttributeWithName_stringValue(
        element, tag::Operator, stringForSearchOperator(search.value(PLMCollectionSearchOperator).toLongLong()));
    addAttributeWithName_stringValue(
        element, tag::Type, stringForSearchType(search.value(PLMCollectionSearchType).toLongLong(), legacyFormat));
    // Joined by ";", unlike the field names above, which use ","; the reader splits on the same
    // character.
    const QStringList customIDs = search.value(PLMCollectionSearchCustomMetaDataTypeIDs).toStringList();
    if (!legacyFormat && !customIDs.isEmpty())
        addAttributeWithName_stringValue(element, tag::CustomIDs, customIDs.join(QLatin1Char(';')));
    const qint64 scope = search.value(PLMCollectionSearchScope).toLongLong();
    if (scope == kScopeDraft || scope == kScopeSelection)
        addAttributeWithName_stringValue(
            element, tag::Scope, scope == kScopeDraft ? QStringLiteral("Draft") : QStringLiteral("Selection"));
    // Written only when set. For this attribute and "ExcludeTemplates", the reader takes absence
    // as "leave the value as it is", so a false value is conveyed by writing nothing.
    if (search.value(PLMCollectionSearchExcludesTrash).toBool())
        addAttributeWithName_stringValue(element, tag::ExcludeTrash, kCollectionYes);
    if (search.value(PLMCollectionSearchExcludesTemplates).toBool())
        addAttributeWithName_stringValue(element, tag::ExcludeTemplates, kCollectionYes);
    const qint64 compile = search.value(PLMCollectionSearchCompileType).toLongLong();
    if (compile == kCompileInclude || compile == kCompileExclude)
        addAttributeWithName_stringValue(element, tag::CompileSetting,
            compile == kCompileInclude ? QStringLiteral("Include") : QStringLiteral("Exclude"));
    // Written in both formats whether true or false, unlike the "Yes" flags around it.
    addAttributeWithName_stringValue(
        element, tag::CaseSensitive, JXXMLStringValueFromBool(search.value(PLMCollectionSearchCaseSensitive).toBool()));
    if (!legacyFormat) {
        addAttributeWithName_stringValue(element, tag::IgnoreDiacritics,
            JXXMLStringValueFromBool(search.value(PLMCollectionSearchIgnoresDiacritics).toBool()));
        if (search.value(PLMCollectionSearchInvertsResults).toBool())
            addAttributeWithName_stringValue(element, tag::Invert, kCollectionYes);
        if (search.value(PLMCollectionSearchFindsDuplicates).toBool())
            addAttributeWithName_stringValue(element, tag::FindDuplicates, kCollectionYes);
    }
    return element;
}

XMLElement binderDocumentUUIDsXMLElement(const PLMCollection& collection)
{
    const auto& members = collection.binderDocumentUUIDs();
    if (!members || members->isEmpty())
        return {};
    return XMLElement::create(tag::BinderUUIDs, members->join(QLatin1Char(',')));
}

// Members keep their order, and those the map doesn't know are left out. Without a map the result
// is an empty "BinderIDs" element, not null, so the caller still adds it; null is answered only
// for a collection without members.
XMLElement legacyBinderDocumentIDsXMLElementWithBinderIDAndTitleMap(
    const PLMCollection& collection, const std::optional<PLMBinderIDAndTitleMap>& map)
{
    const auto& members = collection.binderDocumentUUIDs();
    if (!members || members->isEmpty())
        return {};
    XMLElement element = XMLElement::create(tag::BinderIDs);
    if (map) {
        for (const QString& uuid : *members) {
            if (const auto found = map->constFind(uuid); found != map->constEnd())
                addChildElementWithName_stringValue(
                    element, tag::BinderID, JXXMLStringValueFromInteger(found->legacyID));
        }
    }
    return element;
}

XMLElement corkboardArrangementSettingsXMLElementUsingLegacyFormat_binderIDAndTitleMap(
    const PLMCollection& collection, bool legacyFormat, const std::optional<PLMBinderIDAndTitleMap>& map)
{
    // Cards alone are enough to write the element: a corkboard currently in arrangement 0 still
    // keeps its card positions in the file.
    const QVariantMap cards = collection.corkboardInfo().value_or(QVariantMap());
    if (cards.isEmpty() && collection.corkboardArrangement() == 0)
        return {};
    XMLElement element = XMLElement::create(tag::CorkboardSettings);
    // For a search collection the only thing stored is arrangement 2, and only in the current
    // format. Cards are never written for it, and the reader likewise stops before the cards.
    if (collection.isSearchType()) {
        if (legacyFormat || collection.corkboardArrangement() != 2)
            return {};
        addChildElementWithName_stringValue(element, tag::Arrangement, PLMCorkboardSettingsXML::arrangementName(2));
        return element;
    }
    // The previous format has just a yes/no flag here, so arrangement 2 is written as false, the
    // same as 0.
    if (legacyFormat)
        addChildElementWithName_stringValue(
            element, tag::FreeformMode, JXXMLStringValueFromBool(collection.corkboardArrangement() == 1));
    else
        addChildElementWithName_stringValue(
            element, tag::Arrangement, PLMCorkboardSettingsXML::arrangementName(collection.corkboardArrangement()));
    if (!cards.isEmpty())
        element.addChild(PLMCorkboardSettingsXML::freeformCardsXMLElement(cards, legacyFormat, map));
    return element;
}

XMLElement XMLRepresentationUsingLegacyFormat_binderIDAndTitleMap(
    const PLMCollection& collection, bool legacyFormat, const std::optional<PLMBinderIDAndTitleMap>& map)
{
    XMLElement element = XMLElement::create(tag::Collection);
    addAttributeWithName_stringValue(element, tag::Type, collectionTypeAsString(collection.collectionType()));
    addAttributeWithName_stringValue(element, tag::ID, collection.uniqueIdentifier());
    if (collection.color().isValid())
        addAttributeWithName_stringValue(element, tag::Color, JXXMLStringValueFromColor(collection.color()));
    addChildElementWithName_stringValue(element, tag::Title, JXStringUtilities::validXMLString(collection.title()));
    // -1 stands for "no group mode" and must be kept out: groupModeName would turn it into
    // "Corkboard", which reads back as 2. Left out, it reads back as -1.
    if (collection.groupViewType() != -1)
        addChildElementWithName_stringValue(
            element, tag::GroupMode, PLMCorkboardSettingsXML::groupModeName(collection.groupViewType()));
    // Part writers answer a null element for a part that has nothing to write; it must not be
    // added as a child.
    const auto addIfAny = [&element](const XMLElement& child) {
        if (!child.isNull())
            element.addChild(child);
    };
    // The two conditions leave a BinderType collection with neither search settings nor a member
    // list.
    if (collection.isSearchType())
        addIfAny(searchInformationXMLElementUsingLegacyFormat(collection, legacyFormat));
    if (collection.collectionType() == PLMCollection::ArbitraryType)
        addIfAny(legacyFormat ? legacyBinderDocumentIDsXMLElementWithBinderIDAndTitleMap(collection, map)
                              : binderDocumentUUIDsXMLElement(collection));
    addIfAny(
        corkboardArrangementSettingsXMLElementUsingLegacyFormat_binderIDAndTitleMap(collection, legacyFormat, map));
    return element;
}

// No map is needed, since the current format writes members and cards under their UUIDs directly.
XMLElement XMLRepresentation(const PLMCollection& collection)
{
    return XMLRepresentationUsingLegacyFormat_binderIDAndTitleMap(collection, false, std::nullopt);
}

XMLElement legacyXMLRepresentationWithBinderIDAndTitleMap(
    const PLMCollection& collection, const std::optional<PLMBinderIDAndTitleMap>& map)
{
    return XMLRepresentationUsingLegacyFormat_binderIDAndTitleMap(collection, true, map);
}

// Reading.

void setSearchInformationFromXMLRepresentation(PLMCollection& collection, const XMLElement& element)
{
    const XMLElement settings = JXXMLElementAdditions::firstChildElementWithName(element, tag::SearchSettings);
    if (settings.isNull())
        return;
    // Works on a copy of the information already present, so that keys whose attributes are
    // missing keep their values; the copy is stored back in one step at the end.
    QVariantMap search = collection.searchInformation().value_or(QVariantMap());
    const QString text = PLMXMLElementReading::text(settings);
    // The stored search string is never empty after reading: an empty element gives "?".
    search.insert(PLMCollectionSearchString, text.isEmpty() ? QStringLiteral("?") : text);
    // A missing attribute arrives as an empty string, which reads as operator 0; a missing "Type"
    // likewise gives 0, the value of "All".
    search.insert(PLMCollectionSearchOperator,
        searchOperatorForString(PLMXMLElementReading::attributeOrEmpty(settings, tag::Operator)));
    search.insert(
        PLMCollectionSearchType, searchTypeForString(PLMXMLElementReading::attributeOrEmpty(settings, tag::Type)));
    if (const auto customIDs = attribute(settings, tag::CustomIDs))
        search.insert(PLMCollectionSearchCustomMetaDataTypeIDs, customIDs->split(QLatin1Char(';')));
    if (const auto scope = attribute(settings, tag::Scope))
        search.insert(PLMCollectionSearchScope,
            *scope == QLatin1String("Draft")           ? kScopeDraft
                : *scope == QLatin1String("Selection") ? kScopeSelection
                                                       : qint64(0));
    if (const auto trash = attribute(settings, tag::ExcludeTrash))
        search.insert(PLMCollectionSearchExcludesTrash, JXBoolFromXMLStringValue(*trash));
    if (const auto templates = attribute(settings, tag::ExcludeTemplates))
        search.insert(PLMCollectionSearchExcludesTemplates, JXBoolFromXMLStringValue(*templates));
    if (const auto compile = attribute(settings, tag::CompileSetting))
        search.insert(PLMCollectionSearchCompileType,
            *compile == QLatin1String("Include")       ? kCompileInclude
                : *compile == QLatin1String("Exclude") ? kCompileExclude
                                                       : qint64(0));
    // Unlike the optional attributes above, the four flags read through this are stored every
    // time, so a value already in the map is overwritten even when the attribute is missing.
    const auto flag = [&settings](const QString& name) {
        return JXBoolFromXMLStringValue(PLMXMLElementReading::attributeOrEmpty(settings, name));
    };
    search.insert(PLMCollectionSearchCaseSensitive, flag(tag::CaseSensitive));
    search.insert(PLMCollectionSearchIgnoresDiacritics, flag(tag::IgnoreDiacritics));
    search.insert(PLMCollectionSearchInvertsResults, flag(tag::Invert));
    search.insert(PLMCollectionSearchFindsDuplicates, flag(tag::FindDuplicates));
    collection.setSearchInformation(search);
}

// Replaces the member list in any case, with an empty one when there is nothing to read. The
// result tells whether the child element existed, not whether it held members: an empty
// "BinderUUIDs" answers true, which keeps initWithXMLRepresentation from trying the previous
// format.
bool setBinderDocumentUUIDsFromXMLRepresentation(PLMCollection& collection, const XMLElement& element)
{
    QStringList members;
    const XMLElement uuids = JXXMLElementAdditions::firstChildElementWithName(element, tag::BinderUUIDs);
    if (!uuids.isNull()) {
        const QString text = PLMXMLElementReading::text(uuids);
        // Splitting an empty string would give a list with one empty string, that is, a member
        // without a UUID.
        if (!text.isEmpty())
            members = text.split(QLatin1Char(','));
    }
    collection.setBinderDocumentUUIDs(members);
    return !uuids.isNull();
}

// Clears the integers first, so that a collection read again from an element without "BinderIDs"
// keeps none from before. The integers are stored as they are; no UUIDs are looked up here.
void setLegacyBinderDocumentIDsFromXMLRepresentation(PLMCollection& collection, const XMLElement& element)
{
    collection.setLegacyBinderIDs({});
    const XMLElement legacyIDs = JXXMLElementAdditions::firstChildElementWithName(element, tag::BinderIDs);
    if (legacyIDs.isNull())
        return;
    QList<qint64> ids;
    for (const XMLElement& child : legacyIDs.childElements()) {
        if (child.name() == tag::BinderID)
            ids.append(JXIntegerFromXMLStringValue(PLMXMLElementReading::text(child)));
    }
    // Without "BinderID" children the element's own text is tried as a list of indexes. As soon as
    // one child is found, that text is ignored.
    if (ids.isEmpty()) {
        for (const QVariant& index : JXArrayOfIndexesFromStringValue(PLMXMLElementReading::text(legacyIDs)))
            ids.append(index.toLongLong());
    }
    if (!ids.isEmpty())
        collection.setLegacyBinderIDs(ids);
}

void setCorkboardArrangementSettingsFromXMLRepresentation(PLMCollection& collection, const XMLElement& element)
{
    const XMLElement settings = JXXMLElementAdditions::firstChildElementWithName(element, tag::CorkboardSettings);
    if (settings.isNull())
        return;
    const FirstChildElements parts(settings);
    const QString arrangement = parts.text(tag::Arrangement).value_or(QString());
    // A search collection can only be in arrangement 2 or 0, so "Freeform" becomes 0 here.
    // Returning now also leaves its card info unchanged.
    if (collection.isSearchType()) {
        collection.setCorkboardArrangement(PLMCorkboardSettingsXML::arrangementFromName(arrangement) == 2 ? 2 : 0);
        return;
    }
    // "Arrangement" wins over the older "FreeformMode", which is consulted only when the former is
    // missing or empty. If neither applies, the arrangement stays as it was.
    if (!arrangement.isEmpty())
        collection.setCorkboardArrangement(PLMCorkboardSettingsXML::arrangementFromName(arrangement));
    else if (JXBoolFromXMLStringValue(parts.text(tag::FreeformMode).value_or(QString())))
        collection.setCorkboardArrangement(1);
    const QVariantMap cards
        = PLMCorkboardSettingsXML::freeformCardsFromXMLElement(parts[tag::FreeformCorkboardDocuments]);
    // The cards read replace the collection's earlier ones, even when none were found.
    collection.setCorkboardInfo(cards);
}

std::shared_ptr<PLMCollection> initWithXMLRepresentation(const XMLElement& element)
{
    auto collection = std::make_shared<PLMCollection>();
    if (element.isNull() || element.name() != tag::Collection) {
        qWarning().noquote() << "*** Unrecognized XML representation for PLMCollection.";
        return collection;
    }
    // Must come before everything that depends on the type: the colour rule, isSearchType below,
    // and the corkboard reader, which asks the collection itself.
    collection->setCollectionType(collectionTypeFromString(PLMXMLElementReading::attributeOrEmpty(element, tag::Type)));
    collection->setUniqueIdentifier(PLMXMLElementReading::attributeOrEmpty(element, tag::ID));
    // The binder and search-results tabs show the colours of two preferences: without a colour of their
    // own they get none, so that none is invented and written into the index at every save.
    const bool colorFromPreference = collection->collectionType() == PLMCollection::BinderType
        || collection->collectionType() == PLMCollection::RecentSearchType;
    if (const auto color = attribute(element, tag::Color))
        collection->setColor(JXColorFromXMLStringValue(*color));
    else if (!colorFromPreference)
        collection->setColor(PLMCollection::randomInitialColor());
    const FirstChildElements parts(element);
    collection->setTitle(parts.text(tag::Title).value_or(platform::localized("Collection")));
    // A missing or unknown mode gives -1, the value the writer leaves out.
    collection->setGroupViewType(
        PLMCorkboardSettingsXML::groupModeFromName(parts.text(tag::GroupMode).value_or(QString())));
    if (collection->isSearchType()) {
        setSearchInformationFromXMLRepresentation(*collection, element);
    } else if (collection->collectionType() == PLMCollection::ArbitraryType) {
        // The integers are read only when there is no "BinderUUIDs" child, so an element with both
        // forms uses the UUIDs.
        if (!setBinderDocumentUUIDsFromXMLRepresentation(*collection, element))
            setLegacyBinderDocumentIDsFromXMLRepresentation(*collection, element);
    }
    setCorkboardArrangementSettingsFromXMLRepresentation(*collection, element);
    return collection;
}

} // namespace PLMCollectionXML
