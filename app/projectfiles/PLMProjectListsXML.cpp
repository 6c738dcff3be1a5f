/*
 * Converts the project's keyword, section type, label, status and custom metadata lists to and
 * from the elements of the project index. Writers build a detached element and return it to the
 * caller; readers find their element under the index's root and rebuild the lists as variant maps.
 * Labels and statuses run through one pair of helpers steered by a table of names, and metadata
 * fields branch on a type number that is stored as a word. No state is kept between calls. A
 * change to what a writer emits needs the matching change in its reader, since the two share only
 * the name constants.
 */
#include "PLMProjectListsXML.h"

#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/projectfiles/PLMDefaultSectionTypes.h"
#include "app/projectfiles/PLMKeywordXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"

namespace PLMProjectListsXML {

using JXStringUtilities::validXMLString;
using JXXMLElementAdditions::addAttributeWithName_stringValue;
using JXXMLElementAdditions::addChildElementWithName_stringValue;
using JXXMLElementAdditions::firstChildElementWithName;
using platform::XMLElement;
using PLMXMLElementReading::attribute;

namespace {

namespace el {
// These strings are the file format itself. Writers and readers both use them, so changing one
// makes elements in existing projects unreadable under the new name.
const QString Keywords = QStringLiteral("Keywords");
const QString SectionTypes = QStringLiteral("SectionTypes");
const QString TypeDefinitions = QStringLiteral("TypeDefinitions");
const QString Type = QStringLiteral("Type");
const QString LevelTypes = QStringLiteral("LevelTypes");
const QString Folders = QStringLiteral("Folders");
const QString Containers = QStringLiteral("Containers");
const QString Files = QStringLiteral("Files");
const QString ID = QStringLiteral("ID");
const QString Title = QStringLiteral("Title");
const QString Color = QStringLiteral("Color");
const QString LabelSettings = QStringLiteral("LabelSettings");
const QString DefaultLabelID = QStringLiteral("DefaultLabelID");
const QString Labels = QStringLiteral("Labels");
const QString Label = QStringLiteral("Label");
const QString StatusSettings = QStringLiteral("StatusSettings");
const QString DefaultStatusID = QStringLiteral("DefaultStatusID");
const QString StatusItems = QStringLiteral("StatusItems");
const QString Status = QStringLiteral("Status");
const QString CustomMetaDataSettings = QStringLiteral("CustomMetaDataSettings");
const QString MetaDataField = QStringLiteral("MetaDataField");
const QString Wraps = QStringLiteral("Wraps");
const QString Align = QStringLiteral("Align");
const QString Default = QStringLiteral("Default");
const QString ListOptions = QStringLiteral("ListOptions");
const QString None = QStringLiteral("None");
const QString Option = QStringLiteral("Option");
const QString DateType = QStringLiteral("DateType");
const QString Absolute = QStringLiteral("Absolute");
const QString DateFormat = QStringLiteral("DateFormat");
} // namespace el

// Written for flags that are true; a false Default or Absolute flag is left out of the element
// altogether, unlike Wraps, which is written for both values.
const QString kListsYes = QStringLiteral("Yes");

// The position in each array is the type number held in the field's map, so entries must not be
// reordered. A name added at the end is also unreachable until the bounds 3 and 9 in the four
// conversion functions below are raised.
constexpr const char16_t* kFieldTypeNames[] = {u"Text", u"Checkbox", u"List", u"Date"};
constexpr const char16_t* kDateFormatTypeNames[] = {u"Short", u"Medium", u"Long", u"Full", u"Short+Time",
    u"Medium+Time", u"Long+Time", u"Full+Time", u"TimeOnly", u"Custom"};

// One list of "Type" entries under its element, or nothing when it is empty.
void addLevelList(XMLElement& levelTypes, const QString& name, const QStringList& identifiers)
{
    // Leaving the element out loses nothing, because readLevelList gives an empty list for a
    // missing element too.
    if (identifiers.isEmpty())
        return;
    XMLElement list = addChildElementWithName_stringValue(levelTypes, name, QString());
    for (const QString& identifier : identifiers)
        addChildElementWithName_stringValue(list, el::Type, identifier);
}

// Reads the identifiers in document order. An entry without text still takes its place in the
// list, filled with the fallback: with fallback "A", the entries "B", blank, "C" become "B", "A",
// "C", so later positions do not shift.
QStringList readLevelList(const XMLElement& levelTypes, const QString& name, const QString& fallback)
{
    QStringList identifiers;
    for (const XMLElement& entry : firstChildElementWithName(levelTypes, name).childElements()) {
        const QString text = PLMXMLElementReading::text(entry);
        identifiers.append(text.isEmpty() ? fallback : text);
    }
    return identifiers;
}

// The settings element of labels or statuses; both share the layout, statuses have no colours.
struct ListNames {
    // The first four are element names, nested as settings, then defaultID and entries side by
    // side, then one entry per record. For labels that is LabelSettings holding DefaultLabelID and
    // Labels, with Label elements inside.
    const QString& settings;
    const QString& defaultID;
    const QString& entries;
    const QString& entry;
    // tagKey and nameKey are keys of the record's map, not names in the file: the tag is stored as
    // the ID attribute and the name as the entry's text.
    const QString& tagKey;
    const QString& nameKey;
    bool hasColors;
};

// Builds the whole settings element from the records. The default tag is written as given, without
// checking that a record in the list has it.
XMLElement listSettingsXMLElement(
    const ListNames& names, const QVariantList& list, const QString& title, qint64 defaultTag)
{
    XMLElement element = XMLElement::create(names.settings);
    addChildElementWithName_stringValue(element, el::Title, validXMLString(title));
    addChildElementWithName_stringValue(element, names.defaultID, JXXMLStringValueFromInteger(defaultTag));
    // Added even when the list is empty, because listFromRoot reads a missing entries element as
    // "nothing" and an existing one without children as an empty list.
    XMLElement entries = addChildElementWithName_stringValue(element, names.entries, QString());
    for (const QVariant& value : list) {
        const QVariantMap record = value.toMap();
        const qint64 tag = record.value(names.tagKey).toLongLong();
        XMLElement entry = addChildElementWithName_stringValue(
            entries, names.entry, validXMLString(record.value(names.nameKey).toString()));
        addAttributeWithName_stringValue(entry, el::ID, JXXMLStringValueFromInteger(tag));
        // A record with a negative tag never gets a colour in the file, even if its map holds one:
        // tag -1 is written with its ID and name only. An invalid colour is left out as well, and
        // the reader then picks a random one.
        if (names.hasColors && tag >= 0) {
            if (const QColor color = record.value(PLMLabelColor).value<QColor>(); color.isValid())
                addAttributeWithName_stringValue(entry, el::Color, JXXMLStringValueFromColor(color));
        }
    }
    return element;
}

// Counterpart of listSettingsXMLElement. The title and default tag are filled independently of the
// list, so a caller can receive both and still get nothing as the result when only the entries
// element is missing.
std::optional<QVariantList> listFromRoot(
    const ListNames& names, const XMLElement& root, std::optional<QString>* title, qint64* defaultTag)
{
    // Both outs are reset before the first early return, so a caller never sees its old values
    // when the settings element is missing.
    if (title)
        *title = std::nullopt;
    if (defaultTag)
        *defaultTag = -1;
    const XMLElement settings = firstChildElementWithName(root, names.settings);
    if (settings.isNull())
        return std::nullopt;
    const PLMXMLElementReading::FirstChildElements parts(settings);
    if (title)
        *title = parts.text(el::Title);
    if (defaultTag) {
        if (const auto tagText = parts.text(names.defaultID))
            *defaultTag = JXIntegerFromXMLStringValue(*tagText);
    }
    const XMLElement entries = parts[names.entries];
    if (entries.isNull())
        return std::nullopt;
    QVariantList list;
    for (const XMLElement& entry : entries.childElements()) {
        const auto tagText = attribute(entry, el::ID);
        // An entry needs both the expected name and an ID attribute. Other children are skipped
        // without failing the whole list.
        if (entry.name() != names.entry || !tagText)
            continue;
        const qint64 tag = JXIntegerFromXMLStringValue(*tagText);
        QVariantMap record {{names.tagKey, tag}, {names.nameKey, PLMXMLElementReading::text(entry)}};
        // Same condition as in the writer: a negative tag is expected to have no colour, so its
        // record gets no colour key instead of a random colour.
        if (names.hasColors && tag >= 0) {
            // A missing or unreadable colour gets a random one, as a new label would.
            QColor color = JXColorFromXMLStringValue(PLMXMLElementReading::attributeOrEmpty(entry, el::Color));
            if (!color.isValid())
                color = JXColorAdditions::randomColor();
            record.insert(PLMLabelColor, color);
        }
        list.append(record);
    }
    return list;
}

// The table is built once, on the first call, and shared by the label writer and reader, so the
// two cannot disagree about names.
const ListNames& labelNames()
{
    static const ListNames names {
        el::LabelSettings, el::DefaultLabelID, el::Labels, el::Label, PLMLabelTag, PLMLabelName, true};
    return names;
}

const ListNames& statusNames()
{
    static const ListNames names {
        el::StatusSettings, el::DefaultStatusID, el::StatusItems, el::Status, PLMStatusTag, PLMStatusName, false};
    return names;
}

// Makes one MetaDataField element. The previous format has a single layout for all fields, while
// the current one writes the type first and then only the attributes and children that belong to
// that type.
XMLElement metaDataFieldElement(const QVariantMap& field, bool legacyFormat)
{
    const QString identifier = field.value(PLMCustomMetaDataIdentifierKey).toString();
    const qint64 type = field.value(PLMCustomMetaDataTypeKey).toLongLong();
    const QString title = validXMLString(field.value(PLMCustomMetaDataTitleKey).toString());
    XMLElement element = XMLElement::create(el::MetaDataField);
    addAttributeWithName_stringValue(element, el::ID, identifier);
    // Shared by the previous format and by text fields of the current one. Checkbox, list and date
    // fields of the current format carry neither attribute.
    const auto addWrapsAndColor = [&element, &field]() {
        addAttributeWithName_stringValue(
            element, el::Wraps, JXXMLStringValueFromBool(field.value(PLMCustomMetaDataWrapsTextKey).toBool()));
        if (const QColor color = field.value(PLMCustomMetaDataColorKey).value<QColor>(); color.isValid())
            addAttributeWithName_stringValue(element, el::Color, JXXMLStringValueFromColor(color));
    };
    // No Type attribute is written here, so metaDataFieldFromElement reads such a field back as a
    // text field, whatever type it had. The title becomes the element's own text instead of a
    // Title child.
    if (legacyFormat) {
        addWrapsAndColor();
        if (!title.isEmpty())
            element.setStringValue(title);
        return element;
    }
    // An unknown type number is written as "Text" and also lands in the default case of the switch
    // below, so name and layout stay in step.
    addAttributeWithName_stringValue(element, el::Type, customMetaDataAttributeStringValueForType(type));
    switch (type) {
    case 1:
        if (field.value(PLMCustomMetaDataDefaultCheckboxStateKey).toBool())
            addAttributeWithName_stringValue(element, el::Default, kListsYes);
        addChildElementWithName_stringValue(element, el::Title, title);
        break;
    case 2: {
        addChildElementWithName_stringValue(element, el::Title, title);
        XMLElement options = addChildElementWithName_stringValue(element, el::ListOptions, QString());
        const QString none = validXMLString(field.value(PLMCustomMetaDataListNoneItemNameKey).toString());
        // The attribute is left out when there is no name for the empty choice; the reader then
        // stores an empty name.
        if (!none.isEmpty())
            addAttributeWithName_stringValue(options, el::None, none);
        for (const QVariant& value : field.value(PLMCustomMetaDataListOptionsKey).toList()) {
            const QVariantMap option = value.toMap();
            const QString optionID = option.value(PLMCustomMetaDataListItemIDKey).toString();
            // The ID is what identifies an option in the file, so an option without one is
            // dropped, even if it has a name.
            if (optionID.isEmpty())
                continue;
            XMLElement entry = addChildElementWithName_stringValue(
                options, el::Option, validXMLString(option.value(PLMCustomMetaDataListItemNameKey).toString()));
            addAttributeWithName_stringValue(entry, el::ID, optionID);
        }
        break;
    }
    case 3: {
        addAttributeWithName_stringValue(element, el::DateType,
            customMetaDataAttributeStringValueForDateFormatType(
                field.value(PLMCustomMetaDataDateFormatTypeKey).toLongLong()));
        if (field.value(PLMCustomMetaDataDateIsAbsoluteKey).toBool())
            addAttributeWithName_stringValue(element, el::Absolute, kListsYes);
        addChildElementWithName_stringValue(element, el::Title, title);
        const QString pattern = validXMLString(field.value(PLMCustomMetaDataCustomDateFormatKey).toString());
        // Written for any date format type that comes with a pattern, not just for "Custom", so a
        // pattern survives while another format is selected.
        if (!pattern.isEmpty())
            addChildElementWithName_stringValue(element, el::DateFormat, pattern);
        break;
    }
    default:
        addWrapsAndColor();
        // Absent alignment stays absent in the file, but the reader always stores a value, so
        // after a round trip the field holds 0.
        if (field.contains(PLMCustomMetaDataTextAlignmentKey)) {
            const qint64 alignment = field.value(PLMCustomMetaDataTextAlignmentKey).toLongLong();
            // Any number other than 1 and 2 is written as "Left": an alignment of 7 comes back as
            // 0.
            addAttributeWithName_stringValue(element, el::Align,
                alignment == 2       ? QStringLiteral("Center")
                    : alignment == 1 ? QStringLiteral("Right")
                                     : QStringLiteral("Left"));
        }
        addChildElementWithName_stringValue(element, el::Title, title);
        break;
    }
    return element;
}

// Rebuilds a field's map from either format. Only the keys of the field's own type are inserted,
// so callers must expect the keys of other types to be absent.
QVariantMap metaDataFieldFromElement(const XMLElement& element, const QString& identifier)
{
    const PLMXMLElementReading::FirstChildElements parts(element);
    QVariantMap field;
    field.insert(PLMCustomMetaDataIdentifierKey, identifier);
    std::optional<QString> title = parts.text(el::Title);
    if (!title) {
        // The previous format keeps the title as the element's own text.
        QString ownText;
        for (const platform::XMLNode& child : element.children()) {
            // Only direct text nodes are joined, so text inside child elements does not leak into
            // the title.
            if (child.kind() == platform::XMLNodeKind::Text)
                ownText += child.stringValue();
        }
        title = ownText;
    }
    field.insert(PLMCustomMetaDataTitleKey, *title);
    // A missing or unknown Type attribute gives 0, which sends fields of the previous format to
    // the text branch, where Wraps and Color are read.
    const qint64 type
        = customMetaDataTypeForAttributeStringValue(PLMXMLElementReading::attributeOrEmpty(element, el::Type));
    field.insert(PLMCustomMetaDataTypeKey, type);
    const auto flag = [&element](const QString& name) {
        return JXBoolFromXMLStringValue(PLMXMLElementReading::attributeOrEmpty(element, name));
    };
    switch (type) {
    case 1:
        field.insert(PLMCustomMetaDataDefaultCheckboxStateKey, flag(el::Default));
        break;
    case 2: {
        // The element may be missing; the code below then relies on a null element having no
        // attributes and no children, which leaves an empty name and an empty list.
        const XMLElement options = parts[el::ListOptions];
        field.insert(PLMCustomMetaDataListNoneItemNameKey, PLMXMLElementReading::attributeOrEmpty(options, el::None));
        QVariantList list;
        for (const XMLElement& option : options.childElements()) {
            if (const auto optionID = attribute(option, el::ID))
                list.append(QVariantMap {{PLMCustomMetaDataListItemIDKey, *optionID},
                    {PLMCustomMetaDataListItemNameKey, PLMXMLElementReading::text(option)}});
        }
        field.insert(PLMCustomMetaDataListOptionsKey, list);
        break;
    }
    case 3:
        field.insert(PLMCustomMetaDataDateFormatTypeKey,
            customMetaDataDateFormatTypeForAttributedStringValue(
                PLMXMLElementReading::attributeOrEmpty(element, el::DateType)));
        field.insert(PLMCustomMetaDataDateIsAbsoluteKey, flag(el::Absolute));
        field.insert(PLMCustomMetaDataCustomDateFormatKey, parts.text(el::DateFormat).value_or(QStringLiteral("")));
        break;
    default: {
        field.insert(PLMCustomMetaDataWrapsTextKey, flag(el::Wraps));
        // Unlike the flags, the colour key is inserted only when the attribute exists, so a field
        // without a colour has no such key.
        if (const auto color = attribute(element, el::Color))
            field.insert(PLMCustomMetaDataColorKey, JXColorFromXMLStringValue(*color));
        // Lowercased first, so "Center" as written and "CENTER" both give 2. Anything
        // unrecognised, or no attribute, gives 0 for left.
        const QString align = PLMXMLElementReading::attributeOrEmpty(element, el::Align).toLower();
        field.insert(PLMCustomMetaDataTextAlignmentKey,
            align == QLatin1String("center")      ? qint64(2)
                : align == QLatin1String("right") ? qint64(1)
                                                  : qint64(0));
        break;
    }
    }
    return field;
}

} // namespace

// Keywords.

XMLElement keywordsXMLElementFromKeywords_usesLegacyFormat(const PLMKeywordList& keywords, bool legacyFormat)
{
    // An empty list yields a null element, and an index without the element is read as "nothing",
    // not as an empty list. Section types differ: they get an empty element.
    if (keywords.isEmpty())
        return {};
    XMLElement element = XMLElement::create(el::Keywords);
    // The current format keeps the order of the list as given; only the top level is sorted here.
    const PLMKeywordList ordered = legacyFormat ? PLMKeywordXML::keywordsSortedByTitle(keywords) : keywords;
    for (const PLMKeywordPointer& keyword : ordered)
        element.addChild(PLMKeywordXML::XMLRepresentationSorted(*keyword, legacyFormat));
    return element;
}

XMLElement keywordsXMLElementFromKeywords(const PLMKeywordList& keywords)
{
    return keywordsXMLElementFromKeywords_usesLegacyFormat(keywords, false);
}

std::optional<PLMKeywordList> keywordsFromPlumenerProjectXMLElement(const XMLElement& root)
{
    const XMLElement element = firstChildElementWithName(root, el::Keywords);
    if (element.isNull())
        return std::nullopt;
    PLMKeywordList keywords;
    for (const XMLElement& child : element.childElements()) {
        // A child that yields no keyword is skipped. An existing but empty Keywords element
        // therefore gives an empty list, while a missing one gives nothing.
        if (PLMKeywordPointer keyword = PLMKeywordXML::initWithXMLRepresentation(child))
            keywords.append(keyword);
    }
    return keywords;
}

// Section types.

XMLElement sectionTypesXMLElementFromSectionTypes_folderTypes_containerTypes_textTypes(const QVariantList& sectionTypes,
    const QStringList& folderTypes, const QStringList& containerTypes, const QStringList& textTypes)
{
    XMLElement element = XMLElement::create(el::SectionTypes);
    // The bare element records that the project has no section types: the reader finds no
    // TypeDefinitions and returns four empty lists. The level lists are dropped here, since they
    // would refer to types that do not exist.
    if (sectionTypes.isEmpty())
        return element;
    addSectionTypes_toSectionTypesXMLElement(sectionTypes, element);
    if (!folderTypes.isEmpty() || !containerTypes.isEmpty() || !textTypes.isEmpty()) {
        XMLElement levels = addChildElementWithName_stringValue(element, el::LevelTypes, QString());
        addLevelList(levels, el::Folders, folderTypes);
        addLevelList(levels, el::Containers, containerTypes);
        addLevelList(levels, el::Files, textTypes);
    }
    return element;
}

void addSectionTypes_toSectionTypesXMLElement(const QVariantList& sectionTypes, XMLElement& element)
{
    // Reuses existing definitions, so calling this on a filled element appends to it, with no
    // check for duplicate identifiers.
    XMLElement definitions = firstChildElementWithName(element, el::TypeDefinitions);
    if (definitions.isNull()) {
        definitions = XMLElement::create(el::TypeDefinitions);
        // Placed first, so that the definitions precede a LevelTypes element that is already
        // there. It is inserted while empty; the entries added below reach the tree because the
        // variable refers to the same element.
        element.insertChild(definitions, 0);
    }
    for (const QVariant& value : sectionTypes) {
        const QVariantMap type = value.toMap();
        const QString identifier = type.value(PLMSectionTypeIdentifierKey).toString();
        if (identifier.isEmpty())
            continue;
        XMLElement entry = addChildElementWithName_stringValue(
            definitions, el::Type, validXMLString(type.value(PLMSectionTypeNameKey).toString()));
        addAttributeWithName_stringValue(entry, el::ID, identifier);
    }
}

std::optional<QVariantList> sectionTypesFromSectionTypesXMLElement_folderTypes_containerTypes_textTypes(
    const XMLElement& sectionTypes, std::optional<QStringList>* folderTypes, std::optional<QStringList>* containerTypes,
    std::optional<QStringList>* textTypes)
{
    // Cleared up front so that a missing SectionTypes element leaves "nothing" in every out that
    // was given.
    for (auto* out : {folderTypes, containerTypes, textTypes}) {
        if (out)
            *out = std::nullopt;
    }
    if (sectionTypes.isNull())
        return std::nullopt;
    const XMLElement definitions = firstChildElementWithName(sectionTypes, el::TypeDefinitions);
    // The element exists without definitions, which is how the writer stores an empty list. The
    // outs become empty lists instead of "nothing", so the caller replaces its values rather than
    // keeping them.
    if (definitions.isNull()) {
        for (auto* out : {folderTypes, containerTypes, textTypes}) {
            if (out)
                *out = QStringList();
        }
        return QVariantList();
    }
    QVariantList types;
    for (const XMLElement& entry : definitions.childElements()) {
        const QString identifier = PLMXMLElementReading::attributeOrEmpty(entry, el::ID);
        if (!identifier.isEmpty())
            types.append(QVariantMap {
                {PLMSectionTypeNameKey, PLMXMLElementReading::text(entry)}, {PLMSectionTypeIdentifierKey, identifier}});
    }
    QString fallback;
    // Definitions that hold no entry with an ID are replaced by the default types, and the
    // fallback comes from that call. Otherwise the fallback is the first type read: with types "A"
    // and "B", a blank level entry becomes "A".
    if (types.isEmpty())
        types = PLMDefaultSectionTypesWithDefaultGroupType_defaultTextType(nullptr, &fallback);
    else
        fallback = types.first().toMap().value(PLMSectionTypeIdentifierKey).toString();
    // May be null, as the writer omits LevelTypes when all three lists are empty; each given out
    // then receives an empty list.
    const XMLElement levels = firstChildElementWithName(sectionTypes, el::LevelTypes);
    if (folderTypes)
        *folderTypes = readLevelList(levels, el::Folders, fallback);
    if (containerTypes)
        *containerTypes = readLevelList(levels, el::Containers, fallback);
    if (textTypes)
        *textTypes = readLevelList(levels, el::Files, fallback);
    return types;
}

std::optional<QVariantList> sectionTypesFromPlumenerProjectXMLElement_folderTypes_containerTypes_textTypes(
    const XMLElement& root, std::optional<QStringList>* folderTypes, std::optional<QStringList>* containerTypes,
    std::optional<QStringList>* textTypes)
{
    // A root without SectionTypes passes a null element on, which the called reader turns into
    // "nothing" for the result and the outs.
    return sectionTypesFromSectionTypesXMLElement_folderTypes_containerTypes_textTypes(
        firstChildElementWithName(root, el::SectionTypes), folderTypes, containerTypes, textTypes);
}

// Labels and statuses.

XMLElement labelSettingsXMLElementFromLabelList_title_defaultTag(
    const QVariantList& labels, const QString& title, qint64 defaultTag)
{
    return listSettingsXMLElement(labelNames(), labels, title, defaultTag);
}

std::optional<QVariantList> labelListFromPlumenerProjectXMLElement_labelTitle_defaultTag(
    const XMLElement& root, std::optional<QString>* title, qint64* defaultTag)
{
    return listFromRoot(labelNames(), root, title, defaultTag);
}

XMLElement statusSettingsXMLElementFromStatusList_title_defaultTag(
    const QVariantList& statuses, const QString& title, qint64 defaultTag)
{
    return listSettingsXMLElement(statusNames(), statuses, title, defaultTag);
}

std::optional<QVariantList> statusListFromPlumenerProjectXMLElement_statusTitle_defaultTag(
    const XMLElement& root, std::optional<QString>* title, qint64* defaultTag)
{
    return listFromRoot(statusNames(), root, title, defaultTag);
}

// Custom metadata fields.

XMLElement customMetaDataListXMLElementFromCustomMetaData_usesLegacyFormat(
    const QVariantList& fields, bool legacyFormat)
{
    if (fields.isEmpty())
        return {};
    XMLElement element = XMLElement::create(el::CustomMetaDataSettings);
    for (const QVariant& value : fields) {
        const QVariantMap field = value.toMap();
        // A field without an identifier is dropped, as the reader needs the ID to keep it. If
        // every field is dropped, the result is an empty element, not a null one.
        if (field.value(PLMCustomMetaDataIdentifierKey).toString().isEmpty())
            continue;
        element.addChild(metaDataFieldElement(field, legacyFormat));
    }
    return element;
}

XMLElement customMetaDataListXMLElementFromCustomMetaData(const QVariantList& fields)
{
    return customMetaDataListXMLElementFromCustomMetaData_usesLegacyFormat(fields, false);
}

// Takes the settings element itself rather than the root, and always returns a list, so the
// distinction between missing and empty is made by
// customMetaDataListFromPlumenerProjectXMLElement.
QVariantList customMetaDataListFromCustomMetaDataXMLElement(const XMLElement& element)
{
    QVariantList fields;
    for (const XMLElement& child : element.childElements()) {
        const auto identifier = attribute(child, el::ID);
        if (child.name() == el::MetaDataField && identifier)
            fields.append(metaDataFieldFromElement(child, *identifier));
    }
    return fields;
}

std::optional<QVariantList> customMetaDataListFromPlumenerProjectXMLElement(const XMLElement& root)
{
    const XMLElement element = firstChildElementWithName(root, el::CustomMetaDataSettings);
    if (element.isNull())
        return std::nullopt;
    return customMetaDataListFromCustomMetaDataXMLElement(element);
}

QString customMetaDataAttributeStringValueForType(qint64 type)
{
    // The range check guards the array access: 2 gives "List", while 7 or -1 gives "Text".
    return QString::fromUtf16(type >= 1 && type <= 3 ? kFieldTypeNames[type] : kFieldTypeNames[0]);
}

qint64 customMetaDataTypeForAttributeStringValue(const QString& text)
{
    // Starts at 1 because 0 is the result for "Text" and for every unmatched string alike. The
    // comparison is case-sensitive, so "checkbox" gives 0.
    for (qint64 type = 1; type <= 3; ++type) {
        if (text == QStringView(kFieldTypeNames[type]))
            return type;
    }
    return 0;
}

QString customMetaDataAttributeStringValueForDateFormatType(qint64 type)
{
    // Index 9 is the last of the ten names; 5 gives "Medium+Time", and 12 falls back to "Short".
    return QString::fromUtf16(type >= 1 && type <= 9 ? kDateFormatTypeNames[type] : kDateFormatTypeNames[0]);
}

qint64 customMetaDataDateFormatTypeForAttributedStringValue(const QString& text)
{
    // Same scheme as for field types: "Custom" gives 9, and an empty or unknown string ends the
    // loop and gives 0, the short format.
    for (qint64 type = 1; type <= 9; ++type) {
        if (text == QStringView(kDateFormatTypeNames[type]))
            return type;
    }
    return 0;
}

} // namespace PLMProjectListsXML
