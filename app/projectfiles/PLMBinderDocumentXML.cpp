/*
 * Converts binder items to XML elements and back, both in the current format and in a previous one
 * that uses numeric IDs. Writing goes part by part: each builder returns a null element when it
 * has nothing to say, and ownXMLRepresentation adds the rest in a set order before children are
 * appended recursively. A PLMLegacyInfo pointer carries the choice of format and the UUID-to-ID
 * map through the builders. Reading accepts a parsed element or a stream; both paths fill the same
 * ItemAttributes and ItemParts, and readItemWithoutChildren turns those into an item. The stream
 * path depends on each helper consuming one element up to its end tag. The last functions print a
 * tab-indented outline of item identifiers.
 */
#include "PLMBinderDocumentXML.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/projectfiles/PLMCorkboardSettingsXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/xml/XMLStreamReader.h"

#include <QDebug>

namespace PLMBinderDocumentXML {

using JXStringUtilities::validXMLString;
using JXXMLElementAdditions::addAttributeWithName_stringValue;
using JXXMLElementAdditions::addChildElementWithName_stringValue;
using platform::XMLElement;
using PLMXMLElementReading::attribute;
using PLMXMLElementReading::FirstChildElements;

namespace {

// Element and attribute names of the item element.
namespace name {
// These strings are the file format itself. The writer and both readers look parts up through the
// same constants, so changing one makes existing project files lose that part without an error.
const QString BinderItem = QStringLiteral("BinderItem");
const QString UUID = QStringLiteral("UUID");
const QString ID = QStringLiteral("ID");
// Serves two places: the kind of a binder item and, in the text settings, the unit of a target
// (Words or Characters).
const QString Type = QStringLiteral("Type");
const QString Created = QStringLiteral("Created");
const QString Modified = QStringLiteral("Modified");
const QString Title = QStringLiteral("Title");
const QString GroupMode = QStringLiteral("GroupMode");
const QString BinderSeparator = QStringLiteral("BinderSeparator");
const QString MetaData = QStringLiteral("MetaData");
const QString TextSettings = QStringLiteral("TextSettings");
const QString MediaSettings = QStringLiteral("MediaSettings");
const QString CorkboardAndOutliner = QStringLiteral("CorkboardAndOutliner");
const QString Keywords = QStringLiteral("Keywords");
const QString KeywordID = QStringLiteral("KeywordID");
const QString Bookmarks = QStringLiteral("Bookmarks");
const QString Bookmark = QStringLiteral("Bookmark");
const QString References = QStringLiteral("References");
const QString Reference = QStringLiteral("Reference");
const QString BinderUUID = QStringLiteral("BinderUUID");
// Holds a numeric ID of the previous format, whereas BinderUUID holds a UUID. The bookmark reader
// accepts either one and prefers the UUID.
const QString BinderID = QStringLiteral("BinderID");
const QString Destination = QStringLiteral("Destination");
const QString DefaultChildTemplateUUID = QStringLiteral("DefaultChildTemplateUUID");
const QString DefaultChildTemplateID = QStringLiteral("DefaultChildTemplateID");
const QString UserData = QStringLiteral("UserData");
const QString Children = QStringLiteral("Children");
// MetaData
const QString SectionType = QStringLiteral("SectionType");
const QString ChildDefault = QStringLiteral("ChildDefault");
// Written, like PageBreakBefore, just for the previous format, where it takes the place of a
// SectionType element. Both are read whatever the format.
const QString CompileAsIs = QStringLiteral("CompileAsIs");
const QString PageBreakBefore = QStringLiteral("PageBreakBefore");
const QString LabelID = QStringLiteral("LabelID");
const QString StatusID = QStringLiteral("StatusID");
const QString IncludeInCompile = QStringLiteral("IncludeInCompile");
const QString FileExtension = QStringLiteral("FileExtension");
const QString NotesTextSelection = QStringLiteral("NotesTextSelection");
const QString ShowSynopsisImage = QStringLiteral("ShowSynopsisImage");
const QString Fit = QStringLiteral("Fit");
const QString Align = QStringLiteral("Align");
const QString IndexCardImageFileExtension = QStringLiteral("IndexCardImageFileExtension");
const QString IconFileName = QStringLiteral("IconFileName");
const QString PreferredExternalApplication = QStringLiteral("PreferredExternalApplication");
const QString CustomMetaData = QStringLiteral("CustomMetaData");
const QString MetaDataItem = QStringLiteral("MetaDataItem");
const QString FieldID = QStringLiteral("FieldID");
const QString Value = QStringLiteral("Value");
// TextSettings
const QString TextMode = QStringLiteral("TextMode");
const QString TextSelection = QStringLiteral("TextSelection");
const QString Target = QStringLiteral("Target");
const QString Notify = QStringLiteral("Notify");
const QString Buffer = QStringLiteral("Buffer");
const QString ShowOverrun = QStringLiteral("ShowOverrun");
// Read as a fallback for ShowOverrun and not written here.
const QString AllowOver = QStringLiteral("AllowOver");
const QString ShowBuffer = QStringLiteral("ShowBuffer");
const QString Min = QStringLiteral("Min");
// MediaSettings
const QString ImageScaleFactor = QStringLiteral("ImageScaleFactor");
const QString ImageRotation = QStringLiteral("ImageRotation");
const QString ImageScalesProportionally = QStringLiteral("ImageScalesProportionally");
const QString ImageFlipHorizontal = QStringLiteral("ImageFlipHorizontal");
const QString ImageFlipVertical = QStringLiteral("ImageFlipVertical");
const QString CurrentPDFPage = QStringLiteral("CurrentPDFPage");
const QString OriginalURL = QStringLiteral("OriginalURL");
const QString PlaybackPosition = QStringLiteral("PlaybackPosition");
const QString IsAlias = QStringLiteral("IsAlias");
const QString Path = QStringLiteral("Path");
const QString IsSoundFile = QStringLiteral("IsSoundFile");
// CorkboardAndOutliner
const QString SelectedSubdocumentUUIDs = QStringLiteral("SelectedSubdocumentUUIDs");
const QString SelectedSubdocumentIDs = QStringLiteral("SelectedSubdocumentIDs");
const QString OutlinerExpandedState = QStringLiteral("OutlinerExpandedState");
const QString CorkboardSettings = QStringLiteral("CorkboardSettings");
const QString Arrangement = QStringLiteral("Arrangement");
// The previous format's yes-or-no form of Arrangement. The reader looks at it when Arrangement is
// missing or empty.
const QString FreeformMode = QStringLiteral("FreeformMode");
const QString FreeformCorkboardDocuments = QStringLiteral("FreeformCorkboardDocuments");
} // namespace name

// Text of the flags that are written when true and left out when false, so for them a missing
// element or attribute stands for false.
const QString kYes = QStringLiteral("Yes");

// Ties a numeric item type to its name in the file and to whether an item of that type is made as
// a leaf. The name is a plain UTF-16 pointer so that the table can be constexpr, which a QString
// member would prevent.
struct TypeName {
    qint64 type;
    const char16_t* name;
    bool leaf;
};

// Searched in both directions, by number when writing and by name when reading, so one row keeps
// the two in step. A type without a row is written as Text and comes back as a text item.
constexpr TypeName kTypeNames[] = {
    {PLMBinderDocument::DraftFolderType, u"DraftFolder", false},
    {PLMBinderDocument::ResearchFolderType, u"ResearchFolder", false},
    {PLMBinderDocument::TrashFolderType, u"TrashFolder", false},
    {PLMBinderDocument::FolderType, u"Folder", false},
    {PLMBinderDocument::TextType, u"Text", true},
    {PLMBinderDocument::ImageType, u"Image", true},
    {PLMBinderDocument::PDFType, u"PDF", true},
    {PLMBinderDocument::MediaType, u"Media", true},
    {PLMBinderDocument::WebArchiveType, u"WebArchive", true},
    {PLMBinderDocument::OtherType, u"Other", true},
};

// Treats null and empty strings alike, which is why the writers use it to decide whether a value
// is worth an element.
bool isPresent(const QString& text)
{
    return !text.isEmpty();
}

// The sign runs counterclockwise: -90 becomes 90CW and 90 becomes 90CCW. Values are not
// normalized, so 270 or -180 falls to None and reads back as 0.
QString rotationName(qint64 rotation)
{
    switch (rotation) {
    case -90:
        return QStringLiteral("90CW");
    case 90:
        return QStringLiteral("90CCW");
    case 180:
        return QStringLiteral("180");
    default:
        return QStringLiteral("None");
    }
}

// The inverse of rotationName for the three named angles. None, an empty text and unknown names
// all give 0.
qint64 rotationFromName(const QString& text)
{
    if (text == QLatin1String("90CW"))
        return -90;
    if (text == QLatin1String("90CCW"))
        return 90;
    if (text == QLatin1String("180"))
        return 180;
    return 0;
}

// Range lists as the notes selection's writing rule sees them: anything but one empty range at 0.
bool isNonTrivialSelection(const QList<platform::Range>& ranges)
{
    // An empty list and a single range (0, 0) are trivial and not written. A lone caret at 5,
    // which is the range (5, 0), counts, and so do two ranges of whatever value.
    return ranges.size() > 1 || (ranges.size() == 1 && ranges.first() != platform::Range(0, 0));
}

// A file extension or icon name from the project file that would make a path leave the item's folder
// is dropped.
std::optional<QString> safeFileNamePart(const QString& text, const PLMBinderDocument& item, const QString& what)
{
    // Empty text passes through as a value, so a present but empty element still reaches the
    // setter and clears the name.
    if (text.isEmpty() || PLMXMLElementReading::isSafeFileNameComponent(text))
        return text;
    // The text comes from the project file and may be of any length, so the log gets its first 80
    // characters.
    qWarning().noquote() << "*** Dropped the" << what << "of binder item" << item.uniqueID()
                         << "because it would name a file outside the item's folder:" << text.left(80);
    // No value, as opposed to an empty one, tells the caller to skip the setter and leave what the
    // item already has.
    return std::nullopt;
}

// Maps the one icon name that the previous format's output replaces. Other names, including the
// empty one, pass unchanged.
QString legacyIconName(const QString& name)
{
    return name == QLatin1String("To Do (Ticked).tiff") ? QStringLiteral("To Do.tiff") : name;
}

// The previous format's own id of an item, logging a miss as the format's writer always did.
qint64 legacyIDForItem(const PLMBinderDocument& item, const PLMLegacyInfo& info)
{
    // -1 stands for no ID. Without a map the item's own legacy ID is used; with a map only the map
    // counts, so an item missing from it gets -1 even if it carries a legacy ID of its own.
    qint64 legacyID = -1;
    if (!info.binderIDAndTitleMap)
        legacyID = item.legacyBinderID();
    else if (const auto it = info.binderIDAndTitleMap->constFind(item.uniqueID());
             it != info.binderIDAndTitleMap->constEnd())
        legacyID = it->legacyID;
    // The miss is logged and -1 is still returned, so the caller writes an ID attribute of -1 and
    // the export goes on.
    if (legacyID == -1)
        qWarning().noquote() << "** Error assigning legacy ID to document"
                             << QStringLiteral("\"%1\"").arg(item.title());
    return legacyID;
}

// The identifiers of the previous format's compile-as-is and page-break section types in the project.
std::pair<QString, QString> legacySectionTypeIdentifiers(const PLMLegacyInfo& info)
{
    // Null means not found yet. The tests below use isNull, so an entry without an Identifier,
    // which yields a null string, leaves the search open for a later entry of the same name, while
    // an empty but non-null identifier ends it.
    QString asIs;
    QString pageBreak;
    const QString asIsName = legacyAsIsSectionTypeName();
    const QString pageBreakName = legacyPageBreakBeforeSectionTypeName();
    // The types are matched by display name because the info's list is keyed that way here: the
    // first entry with the wanted name supplies the identifier.
    for (const QVariant& entry : info.sectionTypes) {
        const QVariantMap type = entry.toMap();
        const QString typeName = type.value(QStringLiteral("Name")).toString();
        if (asIs.isNull() && typeName == asIsName)
            asIs = type.value(QStringLiteral("Identifier")).toString();
        else if (pageBreak.isNull() && typeName == pageBreakName)
            pageBreak = type.value(QStringLiteral("Identifier")).toString();
        // Both are found, so later entries of the same names could not change the result.
        if (!asIs.isNull() && !pageBreak.isNull())
            break;
    }
    return {asIs, pageBreak};
}

// Puts the item's kept user XML back into the tree. The string is parsed again, and a null result
// adds nothing, so an item without user data gets no empty element.
void addUserData(XMLElement& element, const QString& userXMLDataString)
{
    if (const XMLElement userData = PLMXMLElementReading::elementFromKeptXMLString(userXMLDataString);
        !userData.isNull())
        element.addChild(userData);
}

} // namespace

// Names.

QString documentTypeAsString(qint64 type)
{
    // Linear search over the ten rows. The fallback below makes an unknown number a Text item in
    // the file, so the Type attribute always holds a name that the reader knows.
    for (const TypeName& entry : kTypeNames) {
        if (entry.type == type)
            return QString::fromUtf16(entry.name);
    }
    return QStringLiteral("Text");
}

QString documentTypeAsString(const PLMBinderDocument& item)
{
    return documentTypeAsString(item.type());
}

// Gives both the type and the leaf flag of a name. The comparison is exact and case-sensitive. An
// unknown or empty name gives a text leaf, the same default that the writer uses for unknown
// numbers. Callers that need just the type pass null for isLeaf.
qint64 documentTypeFromString_isLeaf(const QString& typeName, bool* isLeaf)
{
    for (const TypeName& entry : kTypeNames) {
        if (typeName == QStringView(entry.name)) {
            if (isLeaf)
                *isLeaf = entry.leaf;
            return entry.type;
        }
    }
    if (isLeaf)
        *isLeaf = true;
    return PLMBinderDocument::TextType;
}

// Works from the Type attribute alone, so a caller can test an element before an item is made from
// it. A missing attribute is treated like an empty name.
bool isUnmoveableRootFolderElement(const XMLElement& element)
{
    return isUnmoveableRootFolderTypeName(PLMXMLElementReading::attributeOrEmpty(element, name::Type));
}

bool isUnmoveableRootFolderTypeName(const QString& typeName)
{
    // The test is on the numeric value of the type, not on a list of names, so renumbering the
    // type constants would change which folders count as unmoveable.
    return documentTypeFromString_isLeaf(typeName, nullptr) < 3;
}

// Compared with the section types' names in legacySectionTypeIdentifiers. The text is localized,
// so a match depends on the list's names being in the language that platform::localized returns at
// that moment.
QString legacyAsIsSectionTypeName()
{
    return platform::localized("N/A");
}

// The counterpart for types that start a new page. It is localized too, with the same effect on
// matching.
QString legacyPageBreakBeforeSectionTypeName()
{
    return platform::localized("Section Start");
}

// Writing.

XMLElement sectionTypeXMLElement(const PLMBinderDocument& item)
{
    // The element's text is the item's own section type and its attribute the default for
    // children. With just a default set, the element is still written with empty text, and
    // readSectionTypes turns that empty text back into no type.
    const bool hasType = isPresent(item.sectionType());
    const bool hasDefault = isPresent(item.defaultSubdocumentSectionType());
    if (!hasType && !hasDefault)
        return {};
    XMLElement element = XMLElement::create(name::SectionType, hasType ? item.sectionType() : QString());
    if (hasDefault)
        addAttributeWithName_stringValue(element, name::ChildDefault, item.defaultSubdocumentSectionType());
    return element;
}

// Writes one MetaDataItem with a FieldID and a Value for each field that has a stored text. The
// map's iteration order is by key, so the output order is stable for the same values.
XMLElement customMetaDataXMLElementUsingLegacyInfo(const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo)
{
    // legacyInfo is null for the current format. It is dereferenced only after usesLegacyFormat
    // has returned true, here and in the other builders.
    const bool displayTexts = PLMLegacyInfo::usesLegacyFormat(legacyInfo) && legacyInfo->mainDocument;
    XMLElement element = XMLElement::create(name::CustomMetaData);
    const QVariantMap& values = item.customMetaData();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QString stored = it.value().toString();
        // The stored text decides whether a field is written, not the display text. A field whose
        // display text turns out empty is still written in the previous format.
        if (stored.isEmpty())
            continue;
        // The previous format gets the text that the main document supplies for the field. The
        // current format, and a legacy export without a main document, get the stored value.
        const QString value = displayTexts
            ? legacyInfo->mainDocument->stringForCustomMetaDataIdentifier_binderDocument(it.key(), item)
            : stored;
        // The returned element refers to the child already placed in the tree, so what is added to
        // it afterwards shows up under the parent. The other builders count on this as well.
        XMLElement entry = addChildElementWithName_stringValue(element, name::MetaDataItem, QString());
        addChildElementWithName_stringValue(entry, name::FieldID, validXMLString(it.key()));
        addChildElementWithName_stringValue(entry, name::Value, validXMLString(value));
    }
    // The container is made first and thrown away if no field was written, so callers see null
    // instead of an empty element.
    return element.childCount() > 0 ? element : XMLElement();
}

// Builds the MetaData part, writing each value only when it differs from what readMetaData assumes
// for a missing child. For example, label -1 is left out and a missing LabelID reads as -1. A new
// value needs the same agreement between the two functions.
XMLElement metaDataXMLElementUsingLegacyInfo(const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo)
{
    const bool legacy = PLMLegacyInfo::usesLegacyFormat(legacyInfo);
    XMLElement element = XMLElement::create(name::MetaData);
    if (!legacy) {
        if (XMLElement sectionType = sectionTypeXMLElement(item); !sectionType.isNull())
            element.addChild(sectionType);
    } else if (isPresent(item.sectionType()) && legacyInfo->mainDocument) {
        // The previous format has no section types, just two flags. An item whose type is the
        // as-is one gets CompileAsIs, one with the page-break type gets PageBreakBefore, and other
        // types leave no trace in the output.
        const auto [asIs, pageBreak] = legacySectionTypeIdentifiers(*legacyInfo);
        if (!asIs.isNull() && item.sectionType() == asIs)
            addChildElementWithName_stringValue(element, name::CompileAsIs, kYes);
        else if (!pageBreak.isNull() && item.sectionType() == pageBreak)
            addChildElementWithName_stringValue(element, name::PageBreakBefore, kYes);
    }
    // Only -1 means no label. 0 is an ordinary value and is written.
    if (item.label() != -1)
        addChildElementWithName_stringValue(element, name::LabelID, JXXMLStringValueFromInteger(item.label()));
    if (item.status() != -1)
        addChildElementWithName_stringValue(element, name::StatusID, JXXMLStringValueFromInteger(item.status()));
    if (item.includeInExport())
        addChildElementWithName_stringValue(element, name::IncludeInCompile, kYes);
    if (isPresent(item.pathExtension()))
        addChildElementWithName_stringValue(element, name::FileExtension, item.pathExtension());
    if (!item.isSpecialRootFolderType() && isNonTrivialSelection(item.notesSelectedRanges()))
        addChildElementWithName_stringValue(
            element, name::NotesTextSelection, JXXMLStringValueFromRangeArray(item.notesSelectedRanges()));
    // One element carries the flag and two layout attributes, so it is needed as soon as one of
    // the three differs from its default. A hidden image with scaling 5 is thus written with a
    // false text and the Fit attribute v, and its layout survives.
    if (item.showsSynopsisImage() || item.synopsisImageScaling() != 0 || item.synopsisImageAlignment() != 0) {
        XMLElement image = addChildElementWithName_stringValue(
            element, name::ShowSynopsisImage, JXXMLStringValueFromBool(item.showsSynopsisImage()));
        // Scaling 5 is written as v and every other nonzero value as h. The reader gives 5 for v
        // and 4 for h, so just 4 and 5 survive a round trip unchanged.
        if (item.synopsisImageScaling() != 0)
            addAttributeWithName_stringValue(
                image, name::Fit, item.synopsisImageScaling() == 5 ? QStringLiteral("v") : QStringLiteral("h"));
        // Alignment 2 is written as br and other nonzero values as tl, which read back as 2 and 1.
        if (item.synopsisImageAlignment() != 0)
            addAttributeWithName_stringValue(
                image, name::Align, item.synopsisImageAlignment() == 2 ? QStringLiteral("br") : QStringLiteral("tl"));
    }
    if (isPresent(item.indexCardImagePathExtension()))
        addChildElementWithName_stringValue(
            element, name::IndexCardImageFileExtension, item.indexCardImagePathExtension());
    // The icon name is adjusted on its way out only. The item keeps its own value.
    if (isPresent(item.iconFilename()))
        addChildElementWithName_stringValue(
            element, name::IconFileName, legacy ? legacyIconName(item.iconFilename()) : item.iconFilename());
    if (isPresent(item.externalApplicationPath()))
        addChildElementWithName_stringValue(
            element, name::PreferredExternalApplication, item.externalApplicationPath());
    if (XMLElement custom = customMetaDataXMLElementUsingLegacyInfo(item, legacyInfo); !custom.isNull())
        element.addChild(custom);
    return element.childCount() > 0 ? element : XMLElement();
}

// Text items always get this part, since TextSelection is written even for an empty selection.
// Other types get null.
XMLElement textSettingsXMLElement(const PLMBinderDocument& item)
{
    if (!item.isTextType())
        return {};
    XMLElement element = XMLElement::create(name::TextSettings);
    // Text mode 1 is the only one with a name. Other values write nothing and read back as 0.
    if (item.textMode() == 1)
        addChildElementWithName_stringValue(element, name::TextMode, QStringLiteral("Script"));
    addChildElementWithName_stringValue(
        element, name::TextSelection, JXXMLStringValueFromRangeArray(item.selectedRanges()));
    // The target is one element with attributes, so each of its values must be able to trigger it.
    // With a count of 0 and a minimum of 100, a Target is written for 0 with Min 100; without the
    // last test that minimum would be lost. A new target attribute has to be added to this
    // condition too.
    const bool hasTarget = item.targetCount() != 0 || item.targetCountType() != 0 || item.usesTargetNotifications()
        || item.targetOverrunAllowance() != 0 || item.showsTargetOverrun() || item.showsTargetOverrunAllowance()
        || item.targetMinimum() != 0;
    if (hasTarget) {
        XMLElement target = addChildElementWithName_stringValue(
            element, name::Target, JXXMLStringValueFromUnsigned(item.targetCount()));
        // Type and Notify are written with every target. The attributes below appear just when
        // they are nonzero or true, and the reader leaves the item's value alone when they are
        // missing.
        addAttributeWithName_stringValue(
            target, name::Type, item.targetCountType() == 1 ? QStringLiteral("Characters") : QStringLiteral("Words"));
        addAttributeWithName_stringValue(
            target, name::Notify, JXXMLStringValueFromBool(item.usesTargetNotifications()));
        if (item.targetOverrunAllowance() != 0)
            addAttributeWithName_stringValue(
                target, name::Buffer, JXXMLStringValueFromUnsigned(item.targetOverrunAllowance()));
        if (item.showsTargetOverrun())
            addAttributeWithName_stringValue(target, name::ShowOverrun, kYes);
        if (item.showsTargetOverrunAllowance())
            addAttributeWithName_stringValue(target, name::ShowBuffer, kYes);
        if (item.targetMinimum() != 0)
            addAttributeWithName_stringValue(target, name::Min, JXXMLStringValueFromUnsigned(item.targetMinimum()));
    }
    return element;
}

// Writes the item's media settings, which live in a map with a key per setting. An item without
// settings or of text type gets null. A map that holds nothing but false flags still gives an
// element, though an empty one.
XMLElement mediaSettingsXMLElement(const PLMBinderDocument& item)
{
    const QVariantMap& settings = item.mediaSettings();
    if (settings.isEmpty() || item.isTextType())
        return {};
    XMLElement element = XMLElement::create(name::MediaSettings);
    const auto add = [&element](const QString& childName, const QString& text) {
        addChildElementWithName_stringValue(element, childName, text);
    };
    // A key's presence is what counts for this kind of setting, so a scale of 0 is written while
    // an unset one is not. The flips and the sound flag are tested by value instead, so a stored
    // false is left out and comes back as a missing key.
    if (settings.contains(PLMMediaImageScaleFactorKey))
        add(name::ImageScaleFactor, JXXMLStringValueFromDouble(settings.value(PLMMediaImageScaleFactorKey).toDouble()));
    if (settings.contains(PLMMediaImageRotationKey))
        add(name::ImageRotation, rotationName(settings.value(PLMMediaImageRotationKey).toLongLong()));
    if (settings.contains(PLMMediaImageScalesProportionallyKey))
        add(name::ImageScalesProportionally,
            JXXMLStringValueFromBool(settings.value(PLMMediaImageScalesProportionallyKey).toBool()));
    if (settings.value(PLMMediaImageFlippedHorizontallyKey).toBool())
        add(name::ImageFlipHorizontal, kYes);
    if (settings.value(PLMMediaImageFlippedVerticallyKey).toBool())
        add(name::ImageFlipVertical, kYes);
    if (settings.contains(PLMMediaPDFPageKey))
        add(name::CurrentPDFPage, JXXMLStringValueFromInteger(settings.value(PLMMediaPDFPageKey).toLongLong()));
    if (settings.contains(PLMMediaOriginalURLKey))
        add(name::OriginalURL, JXXMLStringValueFromURL(settings.value(PLMMediaOriginalURLKey)));
    if (settings.contains(PLMMediaPlaybackPositionKey))
        add(name::PlaybackPosition, JXXMLStringValueFromDouble(settings.value(PLMMediaPlaybackPositionKey).toDouble()));
    const bool isAlias = settings.value(PLMMediaIsAliasKey).toBool();
    const QString aliasPath = settings.value(PLMMediaAliasPathKey).toString();
    // A path is kept even when the alias flag is false. In that case the element's text is false
    // and its Path attribute still holds the path.
    if (isAlias || isPresent(aliasPath)) {
        XMLElement alias = XMLElement::create(name::IsAlias, JXXMLStringValueFromBool(isAlias));
        if (isPresent(aliasPath))
            addAttributeWithName_stringValue(alias, name::Path, aliasPath);
        element.addChild(alias);
    }
    if (settings.value(PLMMediaFileContainsSoundOnlyKey).toBool())
        add(name::IsSoundFile, kYes);
    return element;
}

// Writes the arrangement of the item's corkboard and the positions of its cards. Arrangement 0
// with no cards is the default and gives null. If there are cards, the arrangement is written even
// when it is 0.
XMLElement corkboardArrangementSettingsXMLElementUsingLegacyInfo(
    const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo)
{
    const QVariantMap& cards = item.childCorkboardInfo();
    if (cards.isEmpty() && item.corkboardArrangement() == 0)
        return {};
    const bool legacy = PLMLegacyInfo::usesLegacyFormat(legacyInfo);
    XMLElement element = XMLElement::create(name::CorkboardSettings);
    // The previous format knows freeform or not. Arrangement 1 becomes a true FreeformMode and all
    // others a false one, so they can no longer be told apart in that output.
    if (legacy)
        addChildElementWithName_stringValue(
            element, name::FreeformMode, JXXMLStringValueFromBool(item.corkboardArrangement() == 1));
    else
        addChildElementWithName_stringValue(
            element, name::Arrangement, PLMCorkboardSettingsXML::arrangementName(item.corkboardArrangement()));
    // The cards are keyed by UUID, and the previous format needs the map to turn those into
    // numeric IDs. The current format passes no map.
    if (!cards.isEmpty())
        element.addChild(PLMCorkboardSettingsXML::freeformCardsXMLElement(
            cards, legacy, legacy ? legacyInfo->binderIDAndTitleMap : std::nullopt));
    return element;
}

XMLElement corkboardAndOutlinerSettingsXMLElementUsingLegacyInfo(
    const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo)
{
    const bool legacy = PLMLegacyInfo::usesLegacyFormat(legacyInfo);
    XMLElement element = XMLElement::create(name::CorkboardAndOutliner);
    // The selection is optional. A list that is set but empty is written as an element with empty
    // text, which the reader keeps apart from no element at all.
    if (const auto& selected = item.selectedSubdocumentUUIDs()) {
        if (!legacy)
            addChildElementWithName_stringValue(element, name::SelectedSubdocumentUUIDs, selected->join(u','));
        else
            addChildElementWithName_stringValue(element, name::SelectedSubdocumentIDs,
                JXXMLStringValueFromIndexes(legacyBinderIDIndexSetFromUniqueIDs_binderIDAndTitleMap(
                    *selected, legacyInfo->binderIDAndTitleMap)));
    }
    // The helper takes a list of variants, so the same call serves both formats: strings for
    // UUIDs, integers for legacy IDs. Identifiers that have no legacy ID are dropped, so the
    // legacy list can be shorter or even empty.
    if (!item.outlinerState().isEmpty()) {
        QVariantList identifiers;
        if (!legacy) {
            for (const QString& identifier : item.outlinerState())
                identifiers.append(identifier);
        } else {
            for (qint64 legacyID :
                legacyBinderIDsForUniqueIDs_binderIDAndTitleMap(item.outlinerState(), legacyInfo->binderIDAndTitleMap))
                identifiers.append(legacyID);
        }
        element.addChild(JXXMLElementFromOutlineExpandedState(identifiers, name::OutlinerExpandedState));
    }
    if (XMLElement cork = corkboardArrangementSettingsXMLElementUsingLegacyInfo(item, legacyInfo); !cork.isNull())
        element.addChild(cork);
    return element.childCount() > 0 ? element : XMLElement();
}

// Writes just the keyword's ID from each reference, in the list's order. Other entries in the
// reference maps are not stored here.
XMLElement keywordsXMLElement(const PLMBinderDocument& item)
{
    if (item.keywords().isEmpty())
        return {};
    XMLElement element = XMLElement::create(name::Keywords);
    for (const QVariant& reference : item.keywords())
        addChildElementWithName_stringValue(element, name::KeywordID,
            JXXMLStringValueFromInteger(reference.toMap().value(PLMKeywordIDKey).toLongLong()));
    return element;
}

// Shared by every caller that stores a bookmark list; the element name is theirs to choose. The
// child's text is the title, with a UUID for a link to a binder item and a destination for a link
// by address. Empty ones are omitted, and a bookmark with neither is still written, so the number
// of entries is kept.
XMLElement bookmarksXMLElementFromBookmarks_name(const QVariantList& bookmarks, const QString& elementName)
{
    if (bookmarks.isEmpty())
        return {};
    XMLElement element = XMLElement::create(elementName);
    for (const QVariant& entry : bookmarks) {
        const QVariantMap bookmark = entry.toMap();
        XMLElement child = addChildElementWithName_stringValue(
            element, name::Bookmark, validXMLString(bookmark.value(PLMBookmarkTitleKey).toString()));
        if (const QString uuid = bookmark.value(PLMBookmarkDocumentUUIDKey).toString(); isPresent(uuid))
            addAttributeWithName_stringValue(child, name::BinderUUID, uuid);
        if (const QString destination = bookmark.value(PLMBookmarkURLStringKey).toString(); isPresent(destination))
            addAttributeWithName_stringValue(child, name::Destination, validXMLString(destination));
    }
    return element;
}

XMLElement bookmarksXMLElement(const PLMBinderDocument& item)
{
    return bookmarksXMLElementFromBookmarks_name(item.bookmarks(), name::Bookmarks);
}

// Turns bookmarks into the previous format's references. An internal bookmark takes its ID and
// title from the map, not its own stored title; an external one keeps its title and link. Without
// a map all internal bookmarks are dropped.
QVariantList legacyReferencesForBookmarks_binderIDAndTitleMap(
    const QVariantList& bookmarks, const std::optional<PLMBinderIDAndTitleMap>& map)
{
    QVariantList references;
    for (const QVariant& entry : bookmarks) {
        const QVariantMap bookmark = entry.toMap();
        const QString uuid = bookmark.value(PLMBookmarkDocumentUUIDKey).toString();
        if (isPresent(uuid)) {
            if (!map)
                continue;
            const auto found = map->constFind(uuid);
            // The target is not in the map, so there is no ID to write and the bookmark is left
            // out.
            if (found == map->constEnd())
                continue;
            const QString title = found->title.isEmpty() ? platform::localized("Untitled") : found->title;
            references.append(QVariantMap {{QStringLiteral("BinderID"), found->legacyID},
                {QStringLiteral("Description"), title}, {QStringLiteral("URLString"), QString()}});
            // A bookmark with a UUID is finished here. Its own title and link are ignored, even if
            // it has them.
            continue;
        }
        const QString title = bookmark.value(PLMBookmarkTitleKey).toString();
        const QString link = bookmark.value(PLMBookmarkURLStringKey).toString();
        // An external entry with neither a title nor a link would be an empty reference. One of
        // the two is enough to keep it.
        if (title.isEmpty() && link.isEmpty())
            continue;
        // No BinderID key is set for external entries. The writer below tells the two kinds apart
        // by that key's presence.
        references.append(QVariantMap {{QStringLiteral("Description"), title}, {QStringLiteral("URLString"), link}});
    }
    return references;
}

// Writes the filtered list from legacyReferencesForBookmarks_binderIDAndTitleMap. The emptiness
// test comes after filtering, so a list of bookmarks that were all dropped gives null instead of
// an empty element.
XMLElement legacyReferencesXMLElementFromBookmarks_binderIDAndTitleMap_name(
    const QVariantList& bookmarks, const std::optional<PLMBinderIDAndTitleMap>& map, const QString& elementName)
{
    const QVariantList references = legacyReferencesForBookmarks_binderIDAndTitleMap(bookmarks, map);
    if (references.isEmpty())
        return {};
    XMLElement element = XMLElement::create(elementName);
    for (const QVariant& entry : references) {
        const QVariantMap reference = entry.toMap();
        XMLElement child = addChildElementWithName_stringValue(
            element, name::Reference, validXMLString(reference.value(QStringLiteral("Description")).toString()));
        // Tests for the key and not for a nonzero value, because toLongLong would give 0 for a
        // missing key and 0 could be taken for an ID.
        if (reference.contains(QStringLiteral("BinderID")))
            addAttributeWithName_stringValue(child, name::BinderID,
                JXXMLStringValueFromInteger(reference.value(QStringLiteral("BinderID")).toLongLong()));
        if (const QString link = reference.value(QStringLiteral("URLString")).toString(); isPresent(link))
            addAttributeWithName_stringValue(child, name::Destination, validXMLString(link));
    }
    return element;
}

// Keeps the order and any duplicates of the input. Each UUID is looked up in the map first, and
// the two editor placeholders get fixed negative numbers when the map has no entry for them. Other
// unknown UUIDs are dropped, so positions in the result need not match those in the input.
QList<qint64> legacyBinderIDsForUniqueIDs_binderIDAndTitleMap(
    const QStringList& uuids, const std::optional<PLMBinderIDAndTitleMap>& map)
{
    QList<qint64> ids;
    for (const QString& uuid : uuids) {
        if (map) {
            if (const auto found = map->constFind(uuid); found != map->constEnd()) {
                ids.append(found->legacyID);
                continue;
            }
        }
        // Reached without a map as well, so the two placeholders are translated even then.
        if (uuid == PLMMainEditorRepresentationUUID)
            ids.append(-412);
        else if (uuid == PLMSupportingEditorRepresentationUUID)
            ids.append(-243);
    }
    return ids;
}

// Like the list version, but as a set: order and duplicates disappear. Negative IDs are left out
// since a set of indexes cannot hold them, which also excludes the -1 that stands for no ID.
// Without a map the set is empty.
platform::IndexSet legacyBinderIDIndexSetFromUniqueIDs_binderIDAndTitleMap(
    const QStringList& uuids, const std::optional<PLMBinderIDAndTitleMap>& map)
{
    platform::IndexSet set;
    if (!map)
        return set;
    for (const QString& uuid : uuids) {
        if (const auto found = map->constFind(uuid); found != map->constEnd() && found->legacyID >= 0)
            set.add(found->legacyID);
    }
    return set;
}

namespace {

// The item's element without its "Children".
XMLElement ownXMLRepresentation(const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo)
{
    // The order of the statements below is the order of attributes and children in the file.
    // Readers find children by name, so they do not depend on it, but changing it alters every
    // written item.
    const bool legacy = PLMLegacyInfo::usesLegacyFormat(legacyInfo);
    XMLElement element = XMLElement::create(name::BinderItem);
    addAttributeWithName_stringValue(element, name::UUID, item.uniqueID());
    if (legacy)
        addAttributeWithName_stringValue(
            element, name::ID, JXXMLStringValueFromInteger(legacyIDForItem(item, *legacyInfo)));
    addAttributeWithName_stringValue(element, name::Type, documentTypeAsString(item));
    addAttributeWithName_stringValue(element, name::Created, JXXMLStringValueFromDate(item.createdDate()));
    addAttributeWithName_stringValue(element, name::Modified, JXXMLStringValueFromDate(item.modifiedDate()));

    // The previous format gets a Title even when it is empty. The current one leaves an empty
    // title out, and the reader takes a missing Title as an empty string.
    if (!item.title().isEmpty() || legacy)
        addChildElementWithName_stringValue(element, name::Title, validXMLString(item.title()));
    // -1 means that no group view was chosen. The reader sets a group mode just when the element
    // exists.
    if (item.groupViewType() != -1)
        addChildElementWithName_stringValue(
            element, name::GroupMode, PLMCorkboardSettingsXML::groupModeName(item.groupViewType()));
    if (item.binderSeparator() && !legacy)
        addChildElementWithName_stringValue(element, name::BinderSeparator, kYes);
    // Turns the builders' convention, null for nothing to write, into a missing child. Without the
    // test a null element would be handed to addChild.
    const auto addIfAny = [&element](const XMLElement& child) {
        if (!child.isNull())
            element.addChild(child);
    };
    addIfAny(metaDataXMLElementUsingLegacyInfo(item, legacyInfo));
    addIfAny(textSettingsXMLElement(item));
    addIfAny(mediaSettingsXMLElement(item));
    addIfAny(corkboardAndOutlinerSettingsXMLElementUsingLegacyInfo(item, legacyInfo));
    addIfAny(keywordsXMLElement(item));
    // The same bookmarks under two names: Bookmarks with UUIDs, or References with numeric IDs. An
    // item gets one of them at most.
    if (!legacy)
        addIfAny(bookmarksXMLElement(item));
    else
        addIfAny(legacyReferencesXMLElementFromBookmarks_binderIDAndTitleMap_name(
            item.bookmarks(), legacyInfo->binderIDAndTitleMap, name::References));
    // The template is named by UUID, or by its ID from the map in the previous format. Without a
    // map, or with a template that is not in it, the legacy output has no template.
    if (isPresent(item.defaultChildTemplateUUID())) {
        if (!legacy) {
            addChildElementWithName_stringValue(
                element, name::DefaultChildTemplateUUID, item.defaultChildTemplateUUID());
        } else if (legacyInfo->binderIDAndTitleMap) {
            if (const auto found = legacyInfo->binderIDAndTitleMap->constFind(item.defaultChildTemplateUUID());
                found != legacyInfo->binderIDAndTitleMap->constEnd())
                addChildElementWithName_stringValue(
                    element, name::DefaultChildTemplateID, JXXMLStringValueFromInteger(found->legacyID));
        }
    }
    addUserData(element, item.userXMLDataString());
    return element;
}

} // namespace

// For callers that want one item's own data in the current format. The Children element is left
// out entirely, which a reader sees as an item without children.
XMLElement XMLRepresentationWithoutChildren(const PLMBinderDocument& item)
{
    return ownXMLRepresentation(item, nullptr);
}

// Writes the item and then its subtree, depth first, with the same legacyInfo at every level. The
// Children element is added last, after the item's own parts, and just when the item has child
// nodes.
XMLElement XMLRepresentationUsingLegacyInfo(const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo)
{
    XMLElement element = ownXMLRepresentation(item, legacyInfo);
    if (item.childCount() > 0) {
        XMLElement children = addChildElementWithName_stringValue(element, name::Children, QString());
        for (const JXBaseNodePointer& child : item.children()) {
            // Child nodes come as the base node type, so each one is cast, and nodes of another
            // type are skipped.
            if (const auto* childItem = dynamic_cast<const PLMBinderDocument*>(child.get()))
                children.addChild(XMLRepresentationUsingLegacyInfo(*childItem, legacyInfo));
        }
    }
    return element;
}

// The current format: a null info makes every usesLegacyFormat test below answer false.
XMLElement XMLRepresentation(const PLMBinderDocument& item)
{
    return XMLRepresentationUsingLegacyInfo(item, nullptr);
}

// Gathers the arguments into an info that lives on this stack frame. That suffices because the
// pointer is used during the recursive call only and the builders do not keep it.
XMLElement legacyXMLRepresentationWithBinderIDAndTitleMap_mainDocument(const PLMBinderDocument& item,
    const std::optional<PLMBinderIDAndTitleMap>& map, const PLMBinderMetadataPort* mainDocument,
    const QVariantList& sectionTypes)
{
    PLMLegacyInfo info;
    info.useLegacyFormat = true;
    info.binderIDAndTitleMap = map;
    info.mainDocument = mainDocument;
    info.sectionTypes = sectionTypes;
    return XMLRepresentationUsingLegacyInfo(item, &info);
}

// Without a map, IDs come from the items themselves, while links to other items, template IDs and
// selections have nothing to be looked up in and are dropped or empty. Without a main document,
// custom metadata is written as stored and section types leave no flags.
XMLElement legacyXMLRepresentation(const PLMBinderDocument& item)
{
    return legacyXMLRepresentationWithBinderIDAndTitleMap_mainDocument(item, std::nullopt, nullptr);
}

// Reading. Each part reads from its own element (null when the item has none), found in one pass over the
// item's children. The parts an item has by the thousand (its title, metadata, text settings, keywords) are
// first gathered into plain values, from an element or as they stream by, and one function makes the item's
// values of those: what a stream reads is what the same element reads.

namespace {

// The "MetaData" part: each child's text, or nothing without that child.
struct MetaDataParts {
    // In the optional members, no value means the child was missing and an empty string means it
    // was there without text. readMetaData depends on that difference, for example to leave a file
    // extension untouched or to clear it.
    std::optional<QString> label;
    std::optional<QString> status;
    std::optional<QString> includeInCompile;
    std::optional<QString> compileAsIs;
    std::optional<QString> pageBreakBefore;
    std::optional<QString> fileExtension;
    std::optional<QString> notesSelection;
    std::optional<QString> indexCardImageExtension;
    std::optional<QString> iconFileName;
    std::optional<QString> application;
    std::optional<QString> sectionType;
    QString sectionTypeChildDefault; // "" without the attribute
    std::optional<QString> synopsisImage;
    QString synopsisImageFit; // "" without the attribute
    QString synopsisImageAlign;
    std::optional<QVariantMap> customMetaData;
};

// The "TextSettings" part.
struct TextSettingsParts {
    std::optional<QString> textMode;
    std::optional<QString> selection;
    std::optional<QString> target; // the target's text
    // The target's attributes, from here down, matter only if target has a value. readTextSettings
    // returns before looking at them otherwise.
    std::optional<QString> targetType;
    std::optional<QString> targetNotify;
    std::optional<QString> targetBuffer;
    std::optional<QString> targetMinimum;
    std::optional<QString> targetShowOverrun;
    std::optional<QString> targetAllowOver;
    std::optional<QString> targetShowBuffer;
};

// One "MetaDataItem" of "CustomMetaData" (any element name reads as one).
void addCustomMetaDataEntry(
    QVariantMap& values, const std::optional<QString>& field, const std::optional<QString>& value)
{
    // Both halves must be present, though each may be empty. If a field ID occurs twice, the later
    // entry replaces the earlier one, unlike the item's parts, where the first one counts.
    if (field && value)
        values.insert(*field, *value);
}

// Always returns a map, empty for an element without usable entries. The caller checks for a
// missing element first, since an empty map would overwrite the item's values.
QVariantMap customMetaDataOf(const XMLElement& custom)
{
    QVariantMap values;
    PLMXMLElementReading::forEachChildElement(custom, [&](const XMLElement& entry) {
        const FirstChildElements parts(entry);
        addCustomMetaDataEntry(values, parts.text(name::FieldID), parts.text(name::Value));
    });
    return values;
}

void readSectionTypes(PLMBinderDocument& item, const std::optional<QString>& text, const QString& childDefault)
{
    // An empty text becomes a null string, the same value as for a missing element, so an element
    // written just for its ChildDefault reads as no section type.
    item.setSectionType(!text || text->isEmpty() ? QString() : *text);
    item.setDefaultSubdocumentSectionType(childDefault.isEmpty() ? QString() : childDefault);
}

// A null element is not ignored here: it clears both section types. That differs from
// readCustomMetaData, which leaves the item as it is.
void readSectionTypes(PLMBinderDocument& item, const XMLElement& sectionType)
{
    if (sectionType.isNull())
        readSectionTypes(item, std::nullopt, QString());
    else
        readSectionTypes(item, PLMXMLElementReading::text(sectionType),
            PLMXMLElementReading::attributeOrEmpty(sectionType, name::ChildDefault));
}

// Replaces the whole map when the element exists, even by an empty one. A missing element changes
// nothing.
void readCustomMetaData(PLMBinderDocument& item, const XMLElement& custom)
{
    if (!custom.isNull())
        item.setCustomMetaData(customMetaDataOf(custom));
}

// Gathers the parts from an element, as streamedMetaData does from a stream. A part added here has
// to be added there too, or the two ways of reading will differ. The element may be null, which
// gives parts without values.
MetaDataParts metaDataPartsOf(const XMLElement& metaData)
{
    const FirstChildElements parts(metaData);
    MetaDataParts values;
    values.label = parts.text(name::LabelID);
    values.status = parts.text(name::StatusID);
    values.includeInCompile = parts.text(name::IncludeInCompile);
    values.compileAsIs = parts.text(name::CompileAsIs);
    values.pageBreakBefore = parts.text(name::PageBreakBefore);
    values.fileExtension = parts.text(name::FileExtension);
    values.notesSelection = parts.text(name::NotesTextSelection);
    values.indexCardImageExtension = parts.text(name::IndexCardImageFileExtension);
    values.iconFileName = parts.text(name::IconFileName);
    values.application = parts.text(name::PreferredExternalApplication);
    // Text and attributes are taken together from the same first child, so a later duplicate
    // cannot supply the attribute for an earlier text.
    if (const XMLElement sectionType = parts[name::SectionType]; !sectionType.isNull()) {
        values.sectionType = PLMXMLElementReading::text(sectionType);
        values.sectionTypeChildDefault = PLMXMLElementReading::attributeOrEmpty(sectionType, name::ChildDefault);
    }
    if (const XMLElement image = parts[name::ShowSynopsisImage]; !image.isNull()) {
        values.synopsisImage = PLMXMLElementReading::text(image);
        values.synopsisImageFit = PLMXMLElementReading::attributeOrEmpty(image, name::Fit);
        values.synopsisImageAlign = PLMXMLElementReading::attributeOrEmpty(image, name::Align);
    }
    if (const XMLElement custom = parts[name::CustomMetaData]; !custom.isNull())
        values.customMetaData = customMetaDataOf(custom);
    return values;
}

// A missing "MetaData" (no parts) still sets what its absence means.
void readMetaData(PLMBinderDocument& item, const MetaDataParts& parts)
{
    // Label and status are set in every case, with -1 for a missing child. Reading into an item
    // that already has values therefore resets them; the same goes for the export flag, section
    // types, page break and synopsis image settings.
    item.setLabel(parts.label ? JXIntegerFromXMLStringValue(*parts.label) : -1);
    item.setStatus(parts.status ? JXIntegerFromXMLStringValue(*parts.status) : -1);
    item.setIncludeInExport(JXBoolFromXMLStringValue(parts.includeInCompile.value_or(QString())));
    readSectionTypes(item, parts.sectionType, parts.sectionTypeChildDefault);
    // Must follow readSectionTypes, which sets the type unconditionally and would overwrite AS-IS
    // with null. The default type for children stays as read.
    if (JXBoolFromXMLStringValue(parts.compileAsIs.value_or(QString())))
        item.setSectionType(QStringLiteral("AS-IS"));
    item.setLegacyPageBreakBefore(JXBoolFromXMLStringValue(parts.pageBreakBefore.value_or(QString())));
    // The setter runs only for a present and accepted text. A missing element and a rejected name
    // both leave the item's current extension, and the same pattern holds for the card picture and
    // the icon.
    if (parts.fileExtension) {
        if (const auto safe = safeFileNamePart(*parts.fileExtension, item, QStringLiteral("file extension")))
            item.setPathExtension(*safe);
    }
    if (parts.notesSelection)
        item.setNotesSelectedRanges(JXRangeArrayFromXMLStringValue(*parts.notesSelection));
    item.setShowsSynopsisImage(parts.synopsisImage && JXBoolFromXMLStringValue(*parts.synopsisImage));
    // The attribute is compared in lower case, so V and v both give 5 and H gives 4. Without the
    // element, or with another text, the scaling goes back to 0.
    const QString fit = parts.synopsisImage ? parts.synopsisImageFit.toLower() : QString();
    item.setSynopsisImageScaling(fit == QLatin1String("v") ? 5 : fit == QLatin1String("h") ? 4 : 0);
    const QString align = parts.synopsisImage ? parts.synopsisImageAlign.toLower() : QString();
    // The counterpart of the writer's tl and br: 1 and 2, and 0 for anything else.
    item.setSynopsisImageAlignment(align == QLatin1String("tl") ? 1 : align == QLatin1String("br") ? 2 : 0);
    if (parts.indexCardImageExtension) {
        if (const auto safe
            = safeFileNamePart(*parts.indexCardImageExtension, item, QStringLiteral("card picture extension")))
            item.setIndexCardImagePathExtension(*safe);
    }
    if (parts.iconFileName) {
        if (const auto safe = safeFileNamePart(*parts.iconFileName, item, QStringLiteral("icon name")))
            item.setIconFilename(*safe);
    }
    if (parts.application)
        item.setExternalApplicationPath(*parts.application);
    if (parts.customMetaData)
        item.setCustomMetaData(*parts.customMetaData);
}

void readMetaData(PLMBinderDocument& item, const XMLElement& metaData)
{
    readMetaData(item, metaDataPartsOf(metaData));
}

// The element version of streamedTextSettings; the two must fill the same members. Target's
// attributes are kept as optionals so that a missing one can be told from an empty one.
TextSettingsParts textSettingsPartsOf(const XMLElement& settings)
{
    const FirstChildElements parts(settings);
    TextSettingsParts values;
    values.textMode = parts.text(name::TextMode);
    values.selection = parts.text(name::TextSelection);
    if (const XMLElement target = parts[name::Target]; !target.isNull()) {
        values.target = PLMXMLElementReading::text(target);
        values.targetType = attribute(target, name::Type);
        values.targetNotify = attribute(target, name::Notify);
        values.targetBuffer = attribute(target, name::Buffer);
        values.targetMinimum = attribute(target, name::Min);
        values.targetShowOverrun = attribute(target, name::ShowOverrun);
        values.targetAllowOver = attribute(target, name::AllowOver);
        values.targetShowBuffer = attribute(target, name::ShowBuffer);
    }
    return values;
}

// Sets the text mode in every case, but touches the selection and the target only if their
// elements exist.
void readTextSettings(PLMBinderDocument& item, const TextSettingsParts& parts)
{
    item.setTextMode(parts.textMode.value_or(QString()) == QLatin1String("Script") ? 1 : 0);
    if (parts.selection)
        item.setSelectedRanges(JXRangeArrayFromXMLStringValue(*parts.selection));
    // Without a Target element the item's target values stay as they were.
    if (!parts.target)
        return;
    // Characters gives 1. Words, a missing attribute and unknown texts give 0.
    item.setTargetCountType(parts.targetType.value_or(QString()) == QLatin1String("Characters") ? 1 : 0);
    item.setUsesTargetNotifications(JXBoolFromXMLStringValue(parts.targetNotify.value_or(QStringLiteral(""))));
    item.setTargetCount(JXUnsignedFromXMLStringValue(*parts.target));
    if (parts.targetBuffer)
        item.setTargetOverrunAllowance(JXUnsignedFromXMLStringValue(*parts.targetBuffer));
    if (parts.targetMinimum)
        item.setTargetMinimum(JXUnsignedFromXMLStringValue(*parts.targetMinimum));
    // ShowOverrun wins whenever it is present, even with a false value. AllowOver is consulted
    // only in its absence, and with neither the item keeps its setting.
    if (parts.targetShowOverrun)
        item.setShowsTargetOverrun(JXBoolFromXMLStringValue(*parts.targetShowOverrun));
    else if (parts.targetAllowOver)
        item.setShowsTargetOverrun(JXBoolFromXMLStringValue(*parts.targetAllowOver));
    if (parts.targetShowBuffer)
        item.setShowsTargetOverrunAllowance(JXBoolFromXMLStringValue(*parts.targetShowBuffer));
}

// A missing element must not reach the parts version, because that one would set the text mode to
// 0 even for empty parts.
void readTextSettings(PLMBinderDocument& item, const XMLElement& settings)
{
    if (!settings.isNull())
        readTextSettings(item, textSettingsPartsOf(settings));
}

// Collects the settings in a new map and replaces the item's map at the end, so settings absent
// from the element are gone afterwards. Keys are inserted just for children that exist, which
// keeps the writer's distinction between unset and zero. A missing element leaves the item alone.
void readMediaSettings(PLMBinderDocument& item, const XMLElement& media)
{
    if (media.isNull())
        return;
    const FirstChildElements parts(media);
    QVariantMap settings;
    if (const auto scale = parts.text(name::ImageScaleFactor))
        settings.insert(PLMMediaImageScaleFactorKey, JXDoubleFromXMLStringValue(*scale));
    // An unknown rotation name still sets the key, with 0 as its value.
    if (const auto rotation = parts.text(name::ImageRotation))
        settings.insert(PLMMediaImageRotationKey, rotationFromName(*rotation));
    if (const auto proportional = parts.text(name::ImageScalesProportionally))
        settings.insert(PLMMediaImageScalesProportionallyKey, JXBoolFromXMLStringValue(*proportional));
    if (const auto flip = parts.text(name::ImageFlipHorizontal))
        settings.insert(PLMMediaImageFlippedHorizontallyKey, JXBoolFromXMLStringValue(*flip));
    if (const auto flip = parts.text(name::ImageFlipVertical))
        settings.insert(PLMMediaImageFlippedVerticallyKey, JXBoolFromXMLStringValue(*flip));
    if (const auto page = parts.text(name::CurrentPDFPage))
        settings.insert(PLMMediaPDFPageKey, JXIntegerFromXMLStringValue(*page));
    if (const auto url = parts.text(name::OriginalURL)) {
        // An address that does not parse, or an empty one, is left out altogether, so code that
        // finds the key has a valid URL.
        if (const QUrl parsed = JXURLFromXMLStringValue(*url); parsed.isValid() && !parsed.isEmpty())
            settings.insert(PLMMediaOriginalURLKey, parsed);
    }
    if (const auto position = parts.text(name::PlaybackPosition))
        settings.insert(PLMMediaPlaybackPositionKey, JXDoubleFromXMLStringValue(*position));
    if (const XMLElement alias = parts[name::IsAlias]; !alias.isNull()) {
        // The flag is stored whenever the element exists, true or false, because the element may
        // be there just for its path.
        settings.insert(PLMMediaIsAliasKey, JXBoolFromXMLStringValue(PLMXMLElementReading::text(alias)));
        // An empty Path attribute is stored as an empty string, which the writer then treats like
        // no path.
        if (const auto path = attribute(alias, name::Path))
            settings.insert(PLMMediaAliasPathKey, *path);
    }
    if (const auto sound = parts.text(name::IsSoundFile))
        settings.insert(PLMMediaFileContainsSoundOnlyKey, JXBoolFromXMLStringValue(*sound));
    item.setMediaSettings(settings);
}

// Takes the CorkboardSettings element itself. If it is null, neither the arrangement nor the cards
// change.
void readCorkboardSettings(PLMBinderDocument& item, const XMLElement& settings)
{
    if (settings.isNull())
        return;
    const FirstChildElements parts(settings);
    const QString arrangement = parts.text(name::Arrangement).value_or(QString());
    // A nonempty Arrangement decides alone and FreeformMode is then ignored. A false or missing
    // FreeformMode sets nothing, so the item keeps its arrangement.
    if (!arrangement.isEmpty())
        item.setCorkboardArrangement(PLMCorkboardSettingsXML::arrangementFromName(arrangement));
    else if (JXBoolFromXMLStringValue(parts.text(name::FreeformMode).value_or(QString())))
        item.setCorkboardArrangement(1);
    const QVariantMap cards
        = PLMCorkboardSettingsXML::freeformCardsFromXMLElement(parts[name::FreeformCorkboardDocuments]);
    // Set even when there are no cards, so an element without a card list empties the item's card
    // positions.
    item.setChildCorkboardInfo(cards);
}

void readCorkboardAndOutliner(PLMBinderDocument& item, const XMLElement& settings)
{
    if (settings.isNull())
        return;
    const FirstChildElements parts(settings);
    // The empty text needs its own case: splitting an empty string at commas gives a list with one
    // empty entry, which would be taken for a selected item with an empty UUID.
    if (const auto selected = parts.text(name::SelectedSubdocumentUUIDs))
        item.setSelectedSubdocumentUUIDs(selected->isEmpty() ? QStringList() : selected->split(u','));
    if (const XMLElement state = parts[name::OutlinerExpandedState]; !state.isNull())
        item.setOutlinerState(JXOutlineExpandedStateFromXMLElement(state));
    readCorkboardSettings(item, parts[name::CorkboardSettings]);
}

// Makes the map that the item stores for one keyword. Both ways of reading go through it, so their
// results have the same shape.
void addKeywordReference(QVariantList& references, const QString& text)
{
    references.append(QVariantMap {{PLMKeywordIDKey, JXIntegerFromXMLStringValue(text)}});
}

// Children other than KeywordID are passed over. All KeywordID children count, in file order and
// with duplicates.
QVariantList keywordReferencesOf(const XMLElement& keywords)
{
    QVariantList references;
    PLMXMLElementReading::forEachChildElement(keywords, [&](const XMLElement& entry) {
        if (entry.name() == name::KeywordID)
            addKeywordReference(references, PLMXMLElementReading::text(entry));
    });
    return references;
}

void readKeywords(PLMBinderDocument& item, const XMLElement& keywords)
{
    if (!keywords.isNull())
        item.setKeywords(keywordReferencesOf(keywords));
}

} // namespace

// Expects the MetaData element, not the item's. A missing SectionType clears the item's section
// types.
void setSectionTypeFromXMLElement(PLMBinderDocument& item, const XMLElement& metaData)
{
    readSectionTypes(item, JXXMLElementAdditions::firstChildElementWithName(metaData, name::SectionType));
}

// Also expects the MetaData element, but here a missing child leaves the item's values untouched.
void setCustomMetaDataFromXMLElement(PLMBinderDocument& item, const XMLElement& metaData)
{
    readCustomMetaData(item, JXXMLElementAdditions::firstChildElementWithName(metaData, name::CustomMetaData));
}

// Expects the item's element, as the other functions named FromXMLRepresentation do. A missing
// MetaData is still read and sets the defaults, such as label -1.
void setMetaDataFromXMLRepresentation(PLMBinderDocument& item, const XMLElement& element)
{
    readMetaData(item, JXXMLElementAdditions::firstChildElementWithName(element, name::MetaData));
}

void setTextSettingsFromXMLRepresentation(PLMBinderDocument& item, const XMLElement& element)
{
    readTextSettings(item, JXXMLElementAdditions::firstChildElementWithName(element, name::TextSettings));
}

void setMediaSettingsFromXMLRepresentation(PLMBinderDocument& item, const XMLElement& element)
{
    readMediaSettings(item, JXXMLElementAdditions::firstChildElementWithName(element, name::MediaSettings));
}

// Expects the CorkboardAndOutliner element, one level below the item.
// setCorkboardAndOutlinerSettingsFromXMLRepresentation does the same work starting from the item's
// element.
void setCorkboardArrangementSettingsFromXMLElement(PLMBinderDocument& item, const XMLElement& corkboardAndOutliner)
{
    readCorkboardSettings(
        item, JXXMLElementAdditions::firstChildElementWithName(corkboardAndOutliner, name::CorkboardSettings));
}

void setCorkboardAndOutlinerSettingsFromXMLRepresentation(PLMBinderDocument& item, const XMLElement& element)
{
    readCorkboardAndOutliner(
        item, JXXMLElementAdditions::firstChildElementWithName(element, name::CorkboardAndOutliner));
}

void setKeywordsFromXMLRepresentation(PLMBinderDocument& item, const XMLElement& element)
{
    readKeywords(item, JXXMLElementAdditions::firstChildElementWithName(element, name::Keywords));
}

// Reads both formats' entries into one list in file order. Children of other names are ignored,
// and an empty or unrelated element gives an empty list.
QVariantList bookmarksFromBookmarksXMLElement(const XMLElement& element)
{
    QVariantList records;
    PLMXMLElementReading::forEachChildElement(element, [&](const XMLElement& entry) {
        if (entry.name() != name::Bookmark && entry.name() != name::Reference)
            return;
        QVariantMap record;
        // A UUID wins over a numeric ID. An entry with just BinderID 12 gets 12 under the legacy
        // key and no UUID key, so whoever uses the list can see that the ID still has to be
        // translated. An external link has neither key.
        if (const auto uuid = attribute(entry, name::BinderUUID))
            record.insert(PLMBookmarkDocumentUUIDKey, *uuid);
        else if (const auto legacyID = attribute(entry, name::BinderID))
            record.insert(PLMBookmarkBinderIDKey, JXIntegerFromXMLStringValue(*legacyID));
        // The link and title keys are present in every record, with empty texts where the file has
        // none.
        record.insert(PLMBookmarkURLStringKey, PLMXMLElementReading::attributeOrEmpty(entry, name::Destination));
        record.insert(PLMBookmarkTitleKey, PLMXMLElementReading::text(entry));
        records.append(record);
    });
    return records;
}

// The search by name finds Bookmarks first, wherever it stands. An empty Bookmarks element still
// hides References and gives the item an empty list. With neither, the item's bookmarks stay.
void setBookmarksFromXMLRepresentation(PLMBinderDocument& item, const XMLElement& element)
{
    XMLElement bookmarks = JXXMLElementAdditions::firstChildElementWithName(element, name::Bookmarks);
    if (bookmarks.isNull())
        bookmarks = JXXMLElementAdditions::firstChildElementWithName(element, name::References);
    if (!bookmarks.isNull())
        item.setBookmarks(bookmarksFromBookmarksXMLElement(bookmarks));
}

namespace binderitemreading {

// The data ended or failed inside an item (the reader's error tells why).
struct StreamFailed { };

// The attributes of a "BinderItem" start tag that the item reads.
struct ItemAttributes {
    std::optional<QString> uuid;
    std::optional<QString> legacyID;
    std::optional<QString> type;
    std::optional<QString> created;
    std::optional<QString> modified;

    // The lookup is a parameter so that an element and a stream reader can share this list of
    // names. It takes an attribute name and returns an optional, with no value for a missing
    // attribute.
    template <typename Lookup> static ItemAttributes read(Lookup&& lookup)
    {
        return {
            lookup(name::UUID), lookup(name::ID), lookup(name::Type), lookup(name::Created), lookup(name::Modified)};
    }
};

// The item's own parts, the first child of each name: texts, the gathered parts, and the elements of the
// parts few items have.
struct ItemParts {
    std::optional<QString> title;
    std::optional<QString> groupMode;
    std::optional<QString> binderSeparator;
    std::optional<QString> templateUUID;
    std::optional<QString> templateID;
    MetaDataParts metaData; // empty without "MetaData"
    // Optional, unlike metaData: missing text settings leave the item alone, while readMetaData
    // has to run either way. The same holds for the keywords.
    std::optional<TextSettingsParts> textSettings;
    std::optional<QVariantList> keywords;
    // For the elements from here on, null means missing. The stream reader also uses null to see
    // that it has not met the part yet.
    XMLElement mediaSettings;
    XMLElement corkboardAndOutliner;
    XMLElement bookmarks;
    XMLElement references;
    XMLElement userData;
    XMLElement children; // read from an element only: a stream reads the children as they go by

    static ItemParts of(const XMLElement& element);
};

// Looks up the item's children once and takes the first of each name. The stream version of
// readItem fills the same members as it goes, so a new part belongs in both.
ItemParts ItemParts::of(const XMLElement& element)
{
    const FirstChildElements parts(element);
    ItemParts values;
    values.title = parts.text(name::Title);
    values.groupMode = parts.text(name::GroupMode);
    values.binderSeparator = parts.text(name::BinderSeparator);
    values.templateUUID = parts.text(name::DefaultChildTemplateUUID);
    values.templateID = parts.text(name::DefaultChildTemplateID);
    values.metaData = metaDataPartsOf(parts[name::MetaData]);
    if (const XMLElement settings = parts[name::TextSettings]; !settings.isNull())
        values.textSettings = textSettingsPartsOf(settings);
    if (const XMLElement keywords = parts[name::Keywords]; !keywords.isNull())
        values.keywords = keywordReferencesOf(keywords);
    values.mediaSettings = parts[name::MediaSettings];
    values.corkboardAndOutliner = parts[name::CorkboardAndOutliner];
    values.bookmarks = parts[name::Bookmarks];
    values.references = parts[name::References];
    values.userData = parts[name::UserData];
    values.children = parts[name::Children];
    return values;
}

// Level is the item's own depth, 1 for the item that the caller asked for. Both versions pass
// level + 1 to the children and stop at MaximumNestingLevel.
PLMBinderDocumentPointer readItem(const XMLElement& element, int level);
PLMBinderDocumentPointer readItem(platform::XMLStreamReader& xml, int level);
// Everything of the item but its children.
PLMBinderDocumentPointer readItemWithoutChildren(const ItemAttributes& attributes, const ItemParts& parts);

} // namespace binderitemreading

// Can throw platform::Exception, for an item with neither UUID nor ID and for items nested too
// deeply, in the item itself or anywhere below it.
PLMBinderDocumentPointer initWithXMLRepresentation(const XMLElement& element)
{
    return binderitemreading::readItem(element, 1);
}

// The reader must stand on the item's start tag. Truncated or malformed data ends in a null item
// and the reader's error. Only StreamFailed is caught, so the exceptions for a missing identifier
// or too deep nesting still reach the caller.
PLMBinderDocumentPointer initWithXMLStream(platform::XMLStreamReader& xml, platform::Error* error)
{
    try {
        return binderitemreading::readItem(xml, 1);
    } catch (const binderitemreading::StreamFailed&) {
        platform::setError(error, xml.error());
        return nullptr;
    }
}

PLMBinderDocumentPointer binderitemreading::readItemWithoutChildren(
    const ItemAttributes& attributes, const ItemParts& parts)
{
    const std::optional<QString>& uuid = attributes.uuid;
    const std::optional<QString>& legacyID = attributes.legacyID;
    // Tests for missing attributes, not empty ones. An item with an empty UUID passes and is given
    // a new identifier below, and a legacy ID alone is enough as well.
    if (!uuid && !legacyID)
        throw platform::Exception(PLMBinderDocumentNilUUIDException,
            QStringLiteral("PLMBinderDocument loaded from XML with no UUID or ID property. Binder documents with "
                           "no ID are invalid."));
    // Stays null unless the file has a usable UUID. A null string asks for a new identifier.
    QString storedUUID;
    if (uuid && !uuid->isEmpty()) {
        // The identifier names the item's folder in the package: anything but a UUID gets a new one.
        if (PLMBinderIdentifiers::isValidItemIdentifier(*uuid))
            storedUUID = *uuid;
        else
            qWarning().noquote() << "*** Binder item read with an identifier that is not a UUID; it gets a new one:"
                                 << uuid->left(80);
    }
    // Made with its stored UUID, if any: a new one is made only where none may be kept.
    PLMBinderDocumentPointer item = PLMBinderDocument::initLeafWithUniqueID(storedUUID);
    // The numeric ID is kept beside the UUID, so that references by legacy ID can still be matched
    // to this item. -1 means that it had none.
    item->setLegacyBinderID(legacyID ? JXIntegerFromXMLStringValue(*legacyID) : -1);

    bool isLeaf = true;
    // A missing Type reads like an empty name, so the item becomes a text leaf.
    const qint64 type = documentTypeFromString_isLeaf(attributes.type.value_or(QStringLiteral("")), &isLeaf);
    item->setLeaf(isLeaf);
    item->setType(type);
    // A date is set only if the attribute exists. Otherwise the new item keeps whatever date it
    // was made with.
    if (attributes.created)
        item->setCreatedDate(JXDateFromXMLStringValue(*attributes.created));
    if (attributes.modified)
        item->setModifiedDate(JXDateFromXMLStringValue(*attributes.modified));

    item->setTitle(parts.title.value_or(QStringLiteral("")));
    if (parts.groupMode)
        item->setGroupViewType(PLMCorkboardSettingsXML::groupModeFromName(*parts.groupMode));
    item->setBinderSeparator(JXBoolFromXMLStringValue(parts.binderSeparator.value_or(QString())));
    // Runs for every item, with or without MetaData, because missing parts have values of their
    // own to set. The optional parts that follow are applied just when they exist.
    readMetaData(*item, parts.metaData);
    if (parts.textSettings)
        readTextSettings(*item, *parts.textSettings);
    readMediaSettings(*item, parts.mediaSettings);
    readCorkboardAndOutliner(*item, parts.corkboardAndOutliner);
    if (parts.keywords)
        item->setKeywords(*parts.keywords);
    // Bookmarks takes precedence over References, as in setBookmarksFromXMLRepresentation. The
    // test is for null, so an empty Bookmarks element still wins.
    if (const XMLElement& bookmarks = !parts.bookmarks.isNull() ? parts.bookmarks : parts.references;
        !bookmarks.isNull())
        item->setBookmarks(bookmarksFromBookmarksXMLElement(bookmarks));
    // A UUID names the template directly. A numeric ID cannot be resolved from this item alone, so
    // it is stored as a separate legacy value.
    if (parts.templateUUID)
        item->setDefaultChildTemplateUUID(*parts.templateUUID);
    else if (parts.templateID)
        item->setLegacyChildTemplateID(JXIntegerFromXMLStringValue(*parts.templateID));
    // An element without children holds nothing to keep. Storing it would put an empty element
    // into the item and back into the file at the next write.
    if (!parts.userData.isNull() && parts.userData.childCount() > 0)
        item->setUserXMLDataString(PLMXMLElementReading::keptXMLString(parts.userData));

    return item;
}

PLMBinderDocumentPointer binderitemreading::readItem(const XMLElement& element, int level)
{
    // Checked before anything is read, and it bounds the recursion. An item at the maximum level
    // is still read; its first child throws, and the whole read ends.
    if (level > MaximumNestingLevel)
        throw platform::Exception(PLMBinderDocumentNestedTooDeeplyException,
            QStringLiteral("Binder items are nested more than %1 levels deep.").arg(MaximumNestingLevel));
    // An element of another name does not fail the read. It gives a fresh leaf item, and inside
    // Children it takes its place among the siblings.
    if (element.isNull() || element.name() != name::BinderItem) {
        qWarning().noquote() << "*** Unrecognized XML representation for PLMBinderDocument.";
        return PLMBinderDocument::initLeaf();
    }
    const ItemParts parts = ItemParts::of(element);
    PLMBinderDocumentPointer item = readItemWithoutChildren(
        ItemAttributes::read([&element](const QString& name) { return attribute(element, name); }), parts);
    // An empty Children element sets an empty list, whereas a missing one sets nothing. The
    // children are complete, with their own subtrees, before they are attached.
    if (const XMLElement& children = parts.children; !children.isNull()) {
        PLMBinderDocumentList childItems;
        childItems.reserve(children.childCount());
        PLMXMLElementReading::forEachChildElement(
            children, [&childItems, level](const XMLElement& child) { childItems.append(readItem(child, level + 1)); });
        item->setBinderChildren(childItems);
    }
    return item;
}

// Reading from the stream: each part is read from the reader just after its start tag, up to and including
// its end tag, as its element would read.

namespace binderitemreading {
namespace {

using Event = platform::XMLStreamReader::Event;

// Calls the function with the name of each child element of the element just started, up to and including
// the element's end tag; the function reads (or skips) the child up to and including its end tag.
template <typename Function> void forEachStreamedChild(platform::XMLStreamReader& xml, Function&& function)
{
    // Taken on the start tag, so it is the depth inside this element. If it is 3, a child's start
    // tag brings 4, its end tag goes back to 3, and this element's own end tag gives 2, which is
    // below 3 and ends the loop.
    const int depth = xml.depth();
    while (true) {
        const Event event = xml.next();
        if (event == Event::EndElement && xml.depth() < depth)
            return;
        // Text between children, mostly line breaks and indentation, is not part of the format.
        if (event == Event::Text)
            continue;
        // What remains is an error, the end of the data, or an end tag at an unexpected depth. The
        // exception unwinds all nested loops at once, up to initWithXMLStream.
        if (event != Event::StartElement)
            throw StreamFailed();
        // The function must consume this child completely. If it returned without reading, the
        // next event would come from inside the child, and grandchildren would be taken for
        // children.
        function(xml.name());
    }
}

// Reads the text of the element just started and leaves the reader on its end tag. An empty
// element gives an empty string; no value means the reader failed.
QString streamedText(platform::XMLStreamReader& xml)
{
    std::optional<QString> text = xml.readElementStringValue();
    if (!text)
        throw StreamFailed();
    return std::move(*text);
}

// Passes over the element just started with everything in it. Parts that are not wanted still have
// to be consumed this way to keep the loops in step.
void skipStreamed(platform::XMLStreamReader& xml)
{
    if (!xml.skipElement())
        throw StreamFailed();
}

// The text of the first child of a name; later ones are skipped.
void readFirstText(platform::XMLStreamReader& xml, std::optional<QString>& text)
{
    // A value marks the first child as seen, even an empty one, so an empty first child still
    // hides later ones of the same name.
    if (text)
        skipStreamed(xml);
    else
        text = streamedText(xml);
}

// Builds a whole element from the stream, for parts that are then read by the same functions as in
// the element path. It costs a tree for each one, so it is used for the rarer parts.
XMLElement streamedElement(platform::XMLStreamReader& xml)
{
    XMLElement element = xml.readElement();
    if (element.isNull())
        throw StreamFailed();
    return element;
}

// Null serves as the mark for not seen yet, which works because streamedElement throws instead of
// returning null.
void readFirstElement(platform::XMLStreamReader& xml, XMLElement& element)
{
    if (!element.isNull())
        skipStreamed(xml);
    else
        element = streamedElement(xml);
}

// Attributes belong to the start tag that the reader stands on, so this has to be called before
// the element's text or children are read.
QString attributeOrEmpty(const platform::XMLStreamReader& xml, const QString& attributeName)
{
    return xml.attribute(attributeName).value_or(QStringLiteral(""));
}

// Two nested loops: the outer one takes entries of whatever name, the inner one their field and
// value in either order. The entry is added after its end tag, when both halves have been seen or
// are known to be missing.
QVariantMap streamedCustomMetaData(platform::XMLStreamReader& xml)
{
    QVariantMap values;
    forEachStreamedChild(xml, [&](const QString&) {
        std::optional<QString> field;
        std::optional<QString> value;
        forEachStreamedChild(xml, [&](const QString& partName) {
            if (partName == name::FieldID)
                readFirstText(xml, field);
            else if (partName == name::Value)
                readFirstText(xml, value);
            else
                skipStreamed(xml);
        });
        addCustomMetaDataEntry(values, field, value);
    });
    return values;
}

// Fills the same members as metaDataPartsOf while the children stream past, with one branch per
// name. Each branch has to consume its child, including the last one for unknown names.
MetaDataParts streamedMetaData(platform::XMLStreamReader& xml)
{
    MetaDataParts values;
    // Parts with attributes have several members, so a flag records that the first one was met.
    // Without it a second element would overwrite the attributes of the first.
    bool sawSectionType = false;
    bool sawImage = false;
    forEachStreamedChild(xml, [&](const QString& partName) {
        if (partName == name::LabelID)
            readFirstText(xml, values.label);
        else if (partName == name::StatusID)
            readFirstText(xml, values.status);
        else if (partName == name::IncludeInCompile)
            readFirstText(xml, values.includeInCompile);
        else if (partName == name::CustomMetaData) {
            // The map has a value after the first CustomMetaData, even if that one was empty, so
            // no separate flag is needed.
            if (values.customMetaData)
                skipStreamed(xml);
            else
                values.customMetaData = streamedCustomMetaData(xml);
        } else if (partName == name::SectionType) {
            // std::exchange returns the old value and stores true. The first element gets false
            // and is read, and each later one gets true and is skipped.
            if (std::exchange(sawSectionType, true))
                return skipStreamed(xml);
            // The attribute comes before the text, because reading the text moves the reader to
            // the end tag.
            values.sectionTypeChildDefault = attributeOrEmpty(xml, name::ChildDefault);
            values.sectionType = streamedText(xml);
        } else if (partName == name::ShowSynopsisImage) {
            if (std::exchange(sawImage, true))
                return skipStreamed(xml);
            values.synopsisImageFit = attributeOrEmpty(xml, name::Fit);
            values.synopsisImageAlign = attributeOrEmpty(xml, name::Align);
            values.synopsisImage = streamedText(xml);
        } else if (partName == name::CompileAsIs)
            readFirstText(xml, values.compileAsIs);
        else if (partName == name::PageBreakBefore)
            readFirstText(xml, values.pageBreakBefore);
        else if (partName == name::FileExtension)
            readFirstText(xml, values.fileExtension);
        else if (partName == name::NotesTextSelection)
            readFirstText(xml, values.notesSelection);
        else if (partName == name::IndexCardImageFileExtension)
            readFirstText(xml, values.indexCardImageExtension);
        else if (partName == name::IconFileName)
            readFirstText(xml, values.iconFileName);
        else if (partName == name::PreferredExternalApplication)
            readFirstText(xml, values.application);
        else
            skipStreamed(xml);
    });
    return values;
}

TextSettingsParts streamedTextSettings(platform::XMLStreamReader& xml)
{
    TextSettingsParts values;
    forEachStreamedChild(xml, [&](const QString& partName) {
        if (partName == name::TextSelection)
            readFirstText(xml, values.selection);
        else if (partName == name::Target) {
            // target gets its value from the first Target and so marks it as seen, even when its
            // text is empty.
            if (values.target)
                return skipStreamed(xml);
            // All attributes are copied while the reader is on the start tag. streamedText has to
            // stay last.
            values.targetType = xml.attribute(name::Type);
            values.targetNotify = xml.attribute(name::Notify);
            values.targetBuffer = xml.attribute(name::Buffer);
            values.targetMinimum = xml.attribute(name::Min);
            values.targetShowOverrun = xml.attribute(name::ShowOverrun);
            values.targetAllowOver = xml.attribute(name::AllowOver);
            values.targetShowBuffer = xml.attribute(name::ShowBuffer);
            values.target = streamedText(xml);
        } else if (partName == name::TextMode)
            readFirstText(xml, values.textMode);
        else
            skipStreamed(xml);
    });
    return values;
}

// Every KeywordID counts here, in contrast to the first-one rule for the other parts. It is the
// stream's counterpart of keywordReferencesOf.
QVariantList streamedKeywords(platform::XMLStreamReader& xml)
{
    QVariantList references;
    forEachStreamedChild(xml, [&](const QString& entryName) {
        if (entryName == name::KeywordID)
            addKeywordReference(references, streamedText(xml));
        else
            skipStreamed(xml);
    });
    return references;
}

} // namespace
} // namespace binderitemreading

PLMBinderDocumentPointer binderitemreading::readItem(platform::XMLStreamReader& xml, int level)
{
    // The same limit as for elements. It matters here because each level adds several nested calls
    // to the stack.
    if (level > MaximumNestingLevel)
        throw platform::Exception(PLMBinderDocumentNestedTooDeeplyException,
            QStringLiteral("Binder items are nested more than %1 levels deep.").arg(MaximumNestingLevel));
    if (xml.name() != name::BinderItem) {
        qWarning().noquote() << "*** Unrecognized XML representation for PLMBinderDocument.";
        // The unknown element must be consumed before the new leaf is returned, or the caller's
        // loop would go on inside it.
        skipStreamed(xml);
        return PLMBinderDocument::initLeaf();
    }
    // The parts are read as they stream by, the few rare ones as elements; the children, most of the index,
    // are read item by item. Only the first part of each name counts, as for an item read from an element.
    const ItemAttributes attributes = ItemAttributes::read([&xml](const QString& name) { return xml.attribute(name); });
    // Only collected here and applied after the end tag, because the parts may come in any order
    // in the file while readItemWithoutChildren needs to apply them in a fixed one. Its children
    // member stays null on this path.
    ItemParts parts;
    // metaData is not optional and can be empty after reading, so it cannot show by itself that a
    // MetaData element was met.
    bool sawMetaData = false;
    // No value means that no Children element was met; an empty list means that it was met without
    // items. Just the second case calls setBinderChildren.
    std::optional<PLMBinderDocumentList> childItems;
    forEachStreamedChild(xml, [&](const QString& partName) {
        if (partName == name::Title)
            readFirstText(xml, parts.title);
        else if (partName == name::MetaData) {
            if (std::exchange(sawMetaData, true))
                return skipStreamed(xml);
            parts.metaData = streamedMetaData(xml);
        } else if (partName == name::TextSettings) {
            if (parts.textSettings)
                return skipStreamed(xml);
            parts.textSettings = streamedTextSettings(xml);
        } else if (partName == name::Keywords) {
            if (parts.keywords)
                return skipStreamed(xml);
            parts.keywords = streamedKeywords(xml);
        } else if (partName == name::Children) {
            if (childItems)
                return skipStreamed(xml);
            // Filled before the loop so that an empty Children element also counts as seen and
            // sets an empty list.
            childItems.emplace();
            // Each child is read by a recursive call that consumes it up to its end tag. Every
            // child element gives an item, since one with an unknown name comes back as a fresh
            // leaf.
            forEachStreamedChild(xml, [&](const QString&) { childItems->append(readItem(xml, level + 1)); });
        } else if (partName == name::GroupMode)
            readFirstText(xml, parts.groupMode);
        else if (partName == name::BinderSeparator)
            readFirstText(xml, parts.binderSeparator);
        else if (partName == name::DefaultChildTemplateUUID)
            readFirstText(xml, parts.templateUUID);
        else if (partName == name::DefaultChildTemplateID)
            readFirstText(xml, parts.templateID);
        else if (partName == name::MediaSettings)
            readFirstElement(xml, parts.mediaSettings);
        else if (partName == name::CorkboardAndOutliner)
            readFirstElement(xml, parts.corkboardAndOutliner);
        else if (partName == name::Bookmarks)
            readFirstElement(xml, parts.bookmarks);
        else if (partName == name::References)
            readFirstElement(xml, parts.references);
        else if (partName == name::UserData)
            readFirstElement(xml, parts.userData);
        else
            skipStreamed(xml);
    });
    // Runs after the whole subtree has been read. A missing identifier in this item is therefore
    // reported only after its children have been read, and an exception from a child comes first.
    PLMBinderDocumentPointer item = readItemWithoutChildren(attributes, parts);
    if (childItems)
        item->setBinderChildren(*childItems);
    return item;
}

// The structure outline.

namespace {

// Walks the items depth first and adds each item's line before those of its children, so the
// outline follows the binder's order. The indentation is one tab per level.
void appendStructureLines(const PLMBinderDocumentList& items, int level, bool includeDates, QStringList& lines)
{
    for (const PLMBinderDocumentPointer& item : items) {
        // With dates, an item at level 2 gives two tabs, its identifier and then its modification
        // date in square brackets.
        QString line = QString(level, QLatin1Char('\t')) + item->uniqueID();
        if (includeDates)
            line += QLatin1Char('[') + JXXMLStringValueFromDate(item->modifiedDate()) + QLatin1Char(']');
        lines.append(line);
        appendStructureLines(item->binderChildren(), level + 1, includeDates, lines);
    }
}

} // namespace

// Returns one line per item, joined by line breaks with none at the end. No items give an empty
// string. Moving, adding or removing an item changes the text; a change of title does not.
QString binderStructureStringForBinderContents_includeDates(const PLMBinderDocumentList& items, bool includeDates)
{
    QStringList lines;
    appendStructureLines(items, 0, includeDates, lines);
    return lines.join(QLatin1Char('\n'));
}

// Leaves the dates out, so editing an item without moving it gives the same string as before.
QString binderStructureStringForBinderContents(const PLMBinderDocumentList& items)
{
    return binderStructureStringForBinderContents_includeDates(items, false);
}

} // namespace PLMBinderDocumentXML
