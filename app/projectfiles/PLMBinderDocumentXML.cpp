#include "PLMBinderDocumentXML.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMProjectMetadataModelServices.h"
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
const QString BinderItem = QStringLiteral("BinderItem");
const QString UUID = QStringLiteral("UUID");
const QString ID = QStringLiteral("ID");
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
const QString BinderID = QStringLiteral("BinderID");
const QString Destination = QStringLiteral("Destination");
const QString DefaultChildTemplateUUID = QStringLiteral("DefaultChildTemplateUUID");
const QString DefaultChildTemplateID = QStringLiteral("DefaultChildTemplateID");
const QString UserData = QStringLiteral("UserData");
const QString Children = QStringLiteral("Children");
// MetaData
const QString SectionType = QStringLiteral("SectionType");
const QString ChildDefault = QStringLiteral("ChildDefault");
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
const QString FreeformMode = QStringLiteral("FreeformMode");
const QString FreeformCorkboardDocuments = QStringLiteral("FreeformCorkboardDocuments");
} // namespace name

const QString kYes = QStringLiteral("Yes");

struct TypeName {
    qint64 type;
    const char16_t* name;
    bool leaf;
};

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

bool isPresent(const QString& text)
{
    return !text.isEmpty();
}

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
    return ranges.size() > 1 || (ranges.size() == 1 && ranges.first() != platform::Range(0, 0));
}

// A file extension or icon name from the project file that would make a path leave the item's folder
// is dropped.
std::optional<QString> safeFileNamePart(const QString& text, const PLMBinderDocument& item, const QString& what)
{
    if (text.isEmpty() || PLMXMLElementReading::isSafeFileNameComponent(text))
        return text;
    qWarning().noquote() << "*** Dropped the" << what << "of binder item" << item.uniqueID()
                         << "because it would name a file outside the item's folder:" << text.left(80);
    return std::nullopt;
}

QString legacyIconName(const QString& name)
{
    return name == QLatin1String("To Do (Ticked).tiff") ? QStringLiteral("To Do.tiff") : name;
}

// The previous format's own id of an item, logging a miss as the format's writer always did.
qint64 legacyIDForItem(const PLMBinderDocument& item, const PLMLegacyInfo& info)
{
    qint64 legacyID = -1;
    if (!info.binderIDAndTitleMap)
        legacyID = item.legacyBinderID();
    else if (const auto it = info.binderIDAndTitleMap->constFind(item.uniqueID());
             it != info.binderIDAndTitleMap->constEnd())
        legacyID = it->legacyID;
    if (legacyID == -1)
        qWarning().noquote() << "** Error assigning legacy ID to document"
                             << QStringLiteral("\"%1\"").arg(item.title());
    return legacyID;
}

// The identifiers of the previous format's compile-as-is and page-break section types in the project.
std::pair<QString, QString> legacySectionTypeIdentifiers(const PLMLegacyInfo& info)
{
    QString asIs;
    QString pageBreak;
    const QString asIsName = legacyAsIsSectionTypeName();
    const QString pageBreakName = legacyPageBreakBeforeSectionTypeName();
    for (const QVariant& entry : info.sectionTypes) {
        const QVariantMap type = entry.toMap();
        const QString typeName = type.value(QStringLiteral("Name")).toString();
        if (asIs.isNull() && typeName == asIsName)
            asIs = type.value(QStringLiteral("Identifier")).toString();
        else if (pageBreak.isNull() && typeName == pageBreakName)
            pageBreak = type.value(QStringLiteral("Identifier")).toString();
        if (!asIs.isNull() && !pageBreak.isNull())
            break;
    }
    return {asIs, pageBreak};
}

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

bool isUnmoveableRootFolderElement(const XMLElement& element)
{
    return isUnmoveableRootFolderTypeName(PLMXMLElementReading::attributeOrEmpty(element, name::Type));
}

bool isUnmoveableRootFolderTypeName(const QString& typeName)
{
    return documentTypeFromString_isLeaf(typeName, nullptr) < 3;
}

QString legacyAsIsSectionTypeName()
{
    return platform::localized("N/A");
}

QString legacyPageBreakBeforeSectionTypeName()
{
    return platform::localized("Section Start");
}

// Writing.

XMLElement sectionTypeXMLElement(const PLMBinderDocument& item)
{
    const bool hasType = isPresent(item.sectionType());
    const bool hasDefault = isPresent(item.defaultSubdocumentSectionType());
    if (!hasType && !hasDefault)
        return {};
    XMLElement element = XMLElement::create(name::SectionType, hasType ? item.sectionType() : QString());
    if (hasDefault)
        addAttributeWithName_stringValue(element, name::ChildDefault, item.defaultSubdocumentSectionType());
    return element;
}

XMLElement customMetaDataXMLElementUsingLegacyInfo(const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo)
{
    const bool displayTexts = PLMLegacyInfo::usesLegacyFormat(legacyInfo) && legacyInfo->mainDocument;
    XMLElement element = XMLElement::create(name::CustomMetaData);
    const QVariantMap& values = item.customMetaData();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QString stored = it.value().toString();
        if (stored.isEmpty())
            continue;
        const QString value = displayTexts
            ? legacyInfo->mainDocument->stringForCustomMetaDataIdentifier_binderDocument(it.key(), item)
            : stored;
        XMLElement entry = addChildElementWithName_stringValue(element, name::MetaDataItem, QString());
        addChildElementWithName_stringValue(entry, name::FieldID, validXMLString(it.key()));
        addChildElementWithName_stringValue(entry, name::Value, validXMLString(value));
    }
    return element.childCount() > 0 ? element : XMLElement();
}

XMLElement metaDataXMLElementUsingLegacyInfo(const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo)
{
    const bool legacy = PLMLegacyInfo::usesLegacyFormat(legacyInfo);
    XMLElement element = XMLElement::create(name::MetaData);
    if (!legacy) {
        if (XMLElement sectionType = sectionTypeXMLElement(item); !sectionType.isNull())
            element.addChild(sectionType);
    } else if (isPresent(item.sectionType()) && legacyInfo->mainDocument) {
        const auto [asIs, pageBreak] = legacySectionTypeIdentifiers(*legacyInfo);
        if (!asIs.isNull() && item.sectionType() == asIs)
            addChildElementWithName_stringValue(element, name::CompileAsIs, kYes);
        else if (!pageBreak.isNull() && item.sectionType() == pageBreak)
            addChildElementWithName_stringValue(element, name::PageBreakBefore, kYes);
    }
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
    if (item.showsSynopsisImage() || item.synopsisImageScaling() != 0 || item.synopsisImageAlignment() != 0) {
        XMLElement image = addChildElementWithName_stringValue(
            element, name::ShowSynopsisImage, JXXMLStringValueFromBool(item.showsSynopsisImage()));
        if (item.synopsisImageScaling() != 0)
            addAttributeWithName_stringValue(
                image, name::Fit, item.synopsisImageScaling() == 5 ? QStringLiteral("v") : QStringLiteral("h"));
        if (item.synopsisImageAlignment() != 0)
            addAttributeWithName_stringValue(
                image, name::Align, item.synopsisImageAlignment() == 2 ? QStringLiteral("br") : QStringLiteral("tl"));
    }
    if (isPresent(item.indexCardImagePathExtension()))
        addChildElementWithName_stringValue(
            element, name::IndexCardImageFileExtension, item.indexCardImagePathExtension());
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

XMLElement textSettingsXMLElement(const PLMBinderDocument& item)
{
    if (!item.isTextType())
        return {};
    XMLElement element = XMLElement::create(name::TextSettings);
    if (item.textMode() == 1)
        addChildElementWithName_stringValue(element, name::TextMode, QStringLiteral("Script"));
    addChildElementWithName_stringValue(
        element, name::TextSelection, JXXMLStringValueFromRangeArray(item.selectedRanges()));
    const bool hasTarget = item.targetCount() != 0 || item.targetCountType() != 0 || item.usesTargetNotifications()
        || item.targetOverrunAllowance() != 0 || item.showsTargetOverrun() || item.showsTargetOverrunAllowance()
        || item.targetMinimum() != 0;
    if (hasTarget) {
        XMLElement target = addChildElementWithName_stringValue(
            element, name::Target, JXXMLStringValueFromUnsigned(item.targetCount()));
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

XMLElement mediaSettingsXMLElement(const PLMBinderDocument& item)
{
    const QVariantMap& settings = item.mediaSettings();
    if (settings.isEmpty() || item.isTextType())
        return {};
    XMLElement element = XMLElement::create(name::MediaSettings);
    const auto add = [&element](const QString& childName, const QString& text) {
        addChildElementWithName_stringValue(element, childName, text);
    };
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

XMLElement corkboardArrangementSettingsXMLElementUsingLegacyInfo(
    const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo)
{
    const QVariantMap& cards = item.childCorkboardInfo();
    if (cards.isEmpty() && item.corkboardArrangement() == 0)
        return {};
    const bool legacy = PLMLegacyInfo::usesLegacyFormat(legacyInfo);
    XMLElement element = XMLElement::create(name::CorkboardSettings);
    if (legacy)
        addChildElementWithName_stringValue(
            element, name::FreeformMode, JXXMLStringValueFromBool(item.corkboardArrangement() == 1));
    else
        addChildElementWithName_stringValue(
            element, name::Arrangement, PLMCorkboardSettingsXML::arrangementName(item.corkboardArrangement()));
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
    if (const auto& selected = item.selectedSubdocumentUUIDs()) {
        if (!legacy)
            addChildElementWithName_stringValue(element, name::SelectedSubdocumentUUIDs, selected->join(u','));
        else
            addChildElementWithName_stringValue(element, name::SelectedSubdocumentIDs,
                JXXMLStringValueFromIndexes(legacyBinderIDIndexSetFromUniqueIDs_binderIDAndTitleMap(
                    *selected, legacyInfo->binderIDAndTitleMap)));
    }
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
            if (found == map->constEnd())
                continue;
            const QString title = found->title.isEmpty() ? platform::localized("Untitled") : found->title;
            references.append(QVariantMap {{QStringLiteral("BinderID"), found->legacyID},
                {QStringLiteral("Description"), title}, {QStringLiteral("URLString"), QString()}});
            continue;
        }
        const QString title = bookmark.value(PLMBookmarkTitleKey).toString();
        const QString link = bookmark.value(PLMBookmarkURLStringKey).toString();
        if (title.isEmpty() && link.isEmpty())
            continue;
        references.append(QVariantMap {{QStringLiteral("Description"), title}, {QStringLiteral("URLString"), link}});
    }
    return references;
}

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
        if (reference.contains(QStringLiteral("BinderID")))
            addAttributeWithName_stringValue(child, name::BinderID,
                JXXMLStringValueFromInteger(reference.value(QStringLiteral("BinderID")).toLongLong()));
        if (const QString link = reference.value(QStringLiteral("URLString")).toString(); isPresent(link))
            addAttributeWithName_stringValue(child, name::Destination, validXMLString(link));
    }
    return element;
}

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
        if (uuid == PLMMainEditorRepresentationUUID)
            ids.append(-412);
        else if (uuid == PLMSupportingEditorRepresentationUUID)
            ids.append(-243);
    }
    return ids;
}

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
    const bool legacy = PLMLegacyInfo::usesLegacyFormat(legacyInfo);
    XMLElement element = XMLElement::create(name::BinderItem);
    addAttributeWithName_stringValue(element, name::UUID, item.uniqueID());
    if (legacy)
        addAttributeWithName_stringValue(
            element, name::ID, JXXMLStringValueFromInteger(legacyIDForItem(item, *legacyInfo)));
    addAttributeWithName_stringValue(element, name::Type, documentTypeAsString(item));
    addAttributeWithName_stringValue(element, name::Created, JXXMLStringValueFromDate(item.createdDate()));
    addAttributeWithName_stringValue(element, name::Modified, JXXMLStringValueFromDate(item.modifiedDate()));

    if (!item.title().isEmpty() || legacy)
        addChildElementWithName_stringValue(element, name::Title, validXMLString(item.title()));
    if (item.groupViewType() != -1)
        addChildElementWithName_stringValue(
            element, name::GroupMode, PLMCorkboardSettingsXML::groupModeName(item.groupViewType()));
    if (item.binderSeparator() && !legacy)
        addChildElementWithName_stringValue(element, name::BinderSeparator, kYes);
    const auto addIfAny = [&element](const XMLElement& child) {
        if (!child.isNull())
            element.addChild(child);
    };
    addIfAny(metaDataXMLElementUsingLegacyInfo(item, legacyInfo));
    addIfAny(textSettingsXMLElement(item));
    addIfAny(mediaSettingsXMLElement(item));
    addIfAny(corkboardAndOutlinerSettingsXMLElementUsingLegacyInfo(item, legacyInfo));
    addIfAny(keywordsXMLElement(item));
    if (!legacy)
        addIfAny(bookmarksXMLElement(item));
    else
        addIfAny(legacyReferencesXMLElementFromBookmarks_binderIDAndTitleMap_name(
            item.bookmarks(), legacyInfo->binderIDAndTitleMap, name::References));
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

XMLElement XMLRepresentationWithoutChildren(const PLMBinderDocument& item)
{
    return ownXMLRepresentation(item, nullptr);
}

XMLElement XMLRepresentationUsingLegacyInfo(const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo)
{
    XMLElement element = ownXMLRepresentation(item, legacyInfo);
    if (item.childCount() > 0) {
        XMLElement children = addChildElementWithName_stringValue(element, name::Children, QString());
        for (const JXBaseNodePointer& child : item.children()) {
            if (const auto* childItem = dynamic_cast<const PLMBinderDocument*>(child.get()))
                children.addChild(XMLRepresentationUsingLegacyInfo(*childItem, legacyInfo));
        }
    }
    return element;
}

XMLElement XMLRepresentation(const PLMBinderDocument& item)
{
    return XMLRepresentationUsingLegacyInfo(item, nullptr);
}

XMLElement legacyXMLRepresentationWithBinderIDAndTitleMap_mainDocument(const PLMBinderDocument& item,
    const std::optional<PLMBinderIDAndTitleMap>& map, const PLMProjectMetadataModelServices* mainDocument,
    const QVariantList& sectionTypes)
{
    PLMLegacyInfo info;
    info.useLegacyFormat = true;
    info.binderIDAndTitleMap = map;
    info.mainDocument = mainDocument;
    info.sectionTypes = sectionTypes;
    return XMLRepresentationUsingLegacyInfo(item, &info);
}

XMLElement legacyXMLRepresentation(const PLMBinderDocument& item)
{
    return legacyXMLRepresentationWithBinderIDAndTitleMap_mainDocument(item, std::nullopt, nullptr);
}

// Reading. Each part reads from its own element (null when the item has none), found in one pass over the
// item's children.

namespace {

void readSectionTypes(PLMBinderDocument& item, const XMLElement& sectionType)
{
    const QString text = sectionType.isNull() ? QString() : PLMXMLElementReading::text(sectionType);
    item.setSectionType(text.isEmpty() ? QString() : text);
    const QString childDefault
        = sectionType.isNull() ? QString() : PLMXMLElementReading::attributeOrEmpty(sectionType, name::ChildDefault);
    item.setDefaultSubdocumentSectionType(childDefault.isEmpty() ? QString() : childDefault);
}

void readCustomMetaData(PLMBinderDocument& item, const XMLElement& custom)
{
    if (custom.isNull())
        return;
    QVariantMap values;
    PLMXMLElementReading::forEachChildElement(custom, [&](const XMLElement& entry) {
        const FirstChildElements parts(entry);
        const auto field = parts.text(name::FieldID);
        const auto value = parts.text(name::Value);
        if (field && value)
            values.insert(*field, *value);
    });
    item.setCustomMetaData(values);
}

// A missing "MetaData" still sets what its absence means.
void readMetaData(PLMBinderDocument& item, const XMLElement& metaData)
{
    const FirstChildElements parts(metaData);
    const auto label = parts.text(name::LabelID);
    item.setLabel(label ? JXIntegerFromXMLStringValue(*label) : -1);
    const auto status = parts.text(name::StatusID);
    item.setStatus(status ? JXIntegerFromXMLStringValue(*status) : -1);
    item.setIncludeInExport(JXBoolFromXMLStringValue(parts.text(name::IncludeInCompile).value_or(QString())));
    readSectionTypes(item, parts[name::SectionType]);
    if (JXBoolFromXMLStringValue(parts.text(name::CompileAsIs).value_or(QString())))
        item.setSectionType(QStringLiteral("AS-IS"));
    item.setLegacyPageBreakBefore(JXBoolFromXMLStringValue(parts.text(name::PageBreakBefore).value_or(QString())));
    if (const auto extension = parts.text(name::FileExtension)) {
        if (const auto safe = safeFileNamePart(*extension, item, QStringLiteral("file extension")))
            item.setPathExtension(*safe);
    }
    if (const auto selection = parts.text(name::NotesTextSelection))
        item.setNotesSelectedRanges(JXRangeArrayFromXMLStringValue(*selection));
    const XMLElement image = parts[name::ShowSynopsisImage];
    item.setShowsSynopsisImage(!image.isNull() && JXBoolFromXMLStringValue(PLMXMLElementReading::text(image)));
    const QString fit = image.isNull() ? QString() : PLMXMLElementReading::attributeOrEmpty(image, name::Fit).toLower();
    item.setSynopsisImageScaling(fit == QLatin1String("v") ? 5 : fit == QLatin1String("h") ? 4 : 0);
    const QString align
        = image.isNull() ? QString() : PLMXMLElementReading::attributeOrEmpty(image, name::Align).toLower();
    item.setSynopsisImageAlignment(align == QLatin1String("tl") ? 1 : align == QLatin1String("br") ? 2 : 0);
    if (const auto extension = parts.text(name::IndexCardImageFileExtension)) {
        if (const auto safe = safeFileNamePart(*extension, item, QStringLiteral("card picture extension")))
            item.setIndexCardImagePathExtension(*safe);
    }
    if (const auto icon = parts.text(name::IconFileName)) {
        if (const auto safe = safeFileNamePart(*icon, item, QStringLiteral("icon name")))
            item.setIconFilename(*safe);
    }
    if (const auto application = parts.text(name::PreferredExternalApplication))
        item.setExternalApplicationPath(*application);
    readCustomMetaData(item, parts[name::CustomMetaData]);
}

void readTextSettings(PLMBinderDocument& item, const XMLElement& settings)
{
    if (settings.isNull())
        return;
    const FirstChildElements parts(settings);
    item.setTextMode(parts.text(name::TextMode).value_or(QString()) == QLatin1String("Script") ? 1 : 0);
    if (const auto selection = parts.text(name::TextSelection))
        item.setSelectedRanges(JXRangeArrayFromXMLStringValue(*selection));
    const XMLElement target = parts[name::Target];
    if (target.isNull())
        return;
    item.setTargetCountType(
        PLMXMLElementReading::attributeOrEmpty(target, name::Type) == QLatin1String("Characters") ? 1 : 0);
    item.setUsesTargetNotifications(
        JXBoolFromXMLStringValue(PLMXMLElementReading::attributeOrEmpty(target, name::Notify)));
    item.setTargetCount(JXUnsignedFromXMLStringValue(PLMXMLElementReading::text(target)));
    if (const auto buffer = attribute(target, name::Buffer))
        item.setTargetOverrunAllowance(JXUnsignedFromXMLStringValue(*buffer));
    if (const auto minimum = attribute(target, name::Min))
        item.setTargetMinimum(JXUnsignedFromXMLStringValue(*minimum));
    if (const auto overrun = attribute(target, name::ShowOverrun))
        item.setShowsTargetOverrun(JXBoolFromXMLStringValue(*overrun));
    else if (const auto older = attribute(target, name::AllowOver))
        item.setShowsTargetOverrun(JXBoolFromXMLStringValue(*older));
    if (const auto showBuffer = attribute(target, name::ShowBuffer))
        item.setShowsTargetOverrunAllowance(JXBoolFromXMLStringValue(*showBuffer));
}

void readMediaSettings(PLMBinderDocument& item, const XMLElement& media)
{
    if (media.isNull())
        return;
    const FirstChildElements parts(media);
    QVariantMap settings;
    if (const auto scale = parts.text(name::ImageScaleFactor))
        settings.insert(PLMMediaImageScaleFactorKey, JXDoubleFromXMLStringValue(*scale));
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
        if (const QUrl parsed = JXURLFromXMLStringValue(*url); parsed.isValid() && !parsed.isEmpty())
            settings.insert(PLMMediaOriginalURLKey, parsed);
    }
    if (const auto position = parts.text(name::PlaybackPosition))
        settings.insert(PLMMediaPlaybackPositionKey, JXDoubleFromXMLStringValue(*position));
    if (const XMLElement alias = parts[name::IsAlias]; !alias.isNull()) {
        settings.insert(PLMMediaIsAliasKey, JXBoolFromXMLStringValue(PLMXMLElementReading::text(alias)));
        if (const auto path = attribute(alias, name::Path))
            settings.insert(PLMMediaAliasPathKey, *path);
    }
    if (const auto sound = parts.text(name::IsSoundFile))
        settings.insert(PLMMediaFileContainsSoundOnlyKey, JXBoolFromXMLStringValue(*sound));
    item.setMediaSettings(settings);
}

void readCorkboardSettings(PLMBinderDocument& item, const XMLElement& settings)
{
    if (settings.isNull())
        return;
    const FirstChildElements parts(settings);
    const QString arrangement = parts.text(name::Arrangement).value_or(QString());
    if (!arrangement.isEmpty())
        item.setCorkboardArrangement(PLMCorkboardSettingsXML::arrangementFromName(arrangement));
    else if (JXBoolFromXMLStringValue(parts.text(name::FreeformMode).value_or(QString())))
        item.setCorkboardArrangement(1);
    const QVariantMap cards
        = PLMCorkboardSettingsXML::freeformCardsFromXMLElement(parts[name::FreeformCorkboardDocuments]);
    item.setChildCorkboardInfo(cards);
}

void readCorkboardAndOutliner(PLMBinderDocument& item, const XMLElement& settings)
{
    if (settings.isNull())
        return;
    const FirstChildElements parts(settings);
    if (const auto selected = parts.text(name::SelectedSubdocumentUUIDs))
        item.setSelectedSubdocumentUUIDs(selected->isEmpty() ? QStringList() : selected->split(u','));
    if (const XMLElement state = parts[name::OutlinerExpandedState]; !state.isNull())
        item.setOutlinerState(JXOutlineExpandedStateFromXMLElement(state));
    readCorkboardSettings(item, parts[name::CorkboardSettings]);
}

void readKeywords(PLMBinderDocument& item, const XMLElement& keywords)
{
    if (keywords.isNull())
        return;
    QVariantList references;
    PLMXMLElementReading::forEachChildElement(keywords, [&](const XMLElement& entry) {
        if (entry.name() == name::KeywordID)
            references.append(
                QVariantMap {{PLMKeywordIDKey, JXIntegerFromXMLStringValue(PLMXMLElementReading::text(entry))}});
    });
    item.setKeywords(references);
}

} // namespace

void setSectionTypeFromXMLElement(PLMBinderDocument& item, const XMLElement& metaData)
{
    readSectionTypes(item, JXXMLElementAdditions::firstChildElementWithName(metaData, name::SectionType));
}

void setCustomMetaDataFromXMLElement(PLMBinderDocument& item, const XMLElement& metaData)
{
    readCustomMetaData(item, JXXMLElementAdditions::firstChildElementWithName(metaData, name::CustomMetaData));
}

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

QVariantList bookmarksFromBookmarksXMLElement(const XMLElement& element)
{
    QVariantList records;
    PLMXMLElementReading::forEachChildElement(element, [&](const XMLElement& entry) {
        if (entry.name() != name::Bookmark && entry.name() != name::Reference)
            return;
        QVariantMap record;
        if (const auto uuid = attribute(entry, name::BinderUUID))
            record.insert(PLMBookmarkDocumentUUIDKey, *uuid);
        else if (const auto legacyID = attribute(entry, name::BinderID))
            record.insert(PLMBookmarkBinderIDKey, JXIntegerFromXMLStringValue(*legacyID));
        record.insert(PLMBookmarkURLStringKey, PLMXMLElementReading::attributeOrEmpty(entry, name::Destination));
        record.insert(PLMBookmarkTitleKey, PLMXMLElementReading::text(entry));
        records.append(record);
    });
    return records;
}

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

    template <typename Lookup> static ItemAttributes read(Lookup&& lookup)
    {
        return {
            lookup(name::UUID), lookup(name::ID), lookup(name::Type), lookup(name::Created), lookup(name::Modified)};
    }
};

PLMBinderDocumentPointer readItem(const XMLElement& element, int level);
PLMBinderDocumentPointer readItem(platform::XMLStreamReader& xml, int level);
// Everything of the item but its children.
PLMBinderDocumentPointer readItemWithoutChildren(const ItemAttributes& attributes, const FirstChildElements& parts);

} // namespace binderitemreading

PLMBinderDocumentPointer initWithXMLRepresentation(const XMLElement& element)
{
    return binderitemreading::readItem(element, 1);
}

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
    const ItemAttributes& attributes, const FirstChildElements& parts)
{
    const std::optional<QString>& uuid = attributes.uuid;
    const std::optional<QString>& legacyID = attributes.legacyID;
    if (!uuid && !legacyID)
        throw platform::Exception(PLMBinderDocumentNilUUIDException,
            QStringLiteral("PLMBinderDocument loaded from XML with no UUID or ID property. Binder documents with "
                           "no ID are invalid."));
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
    item->setLegacyBinderID(legacyID ? JXIntegerFromXMLStringValue(*legacyID) : -1);

    bool isLeaf = true;
    const qint64 type = documentTypeFromString_isLeaf(attributes.type.value_or(QStringLiteral("")), &isLeaf);
    item->setLeaf(isLeaf);
    item->setType(type);
    if (attributes.created)
        item->setCreatedDate(JXDateFromXMLStringValue(*attributes.created));
    if (attributes.modified)
        item->setModifiedDate(JXDateFromXMLStringValue(*attributes.modified));

    item->setTitle(parts.text(name::Title).value_or(QStringLiteral("")));
    if (const auto mode = parts.text(name::GroupMode))
        item->setGroupViewType(PLMCorkboardSettingsXML::groupModeFromName(*mode));
    item->setBinderSeparator(JXBoolFromXMLStringValue(parts.text(name::BinderSeparator).value_or(QString())));
    readMetaData(*item, parts[name::MetaData]);
    readTextSettings(*item, parts[name::TextSettings]);
    readMediaSettings(*item, parts[name::MediaSettings]);
    readCorkboardAndOutliner(*item, parts[name::CorkboardAndOutliner]);
    readKeywords(*item, parts[name::Keywords]);
    if (const XMLElement bookmarks = parts.contains(name::Bookmarks) ? parts[name::Bookmarks] : parts[name::References];
        !bookmarks.isNull())
        item->setBookmarks(bookmarksFromBookmarksXMLElement(bookmarks));
    if (const auto templateUUID = parts.text(name::DefaultChildTemplateUUID))
        item->setDefaultChildTemplateUUID(*templateUUID);
    else if (const auto templateID = parts.text(name::DefaultChildTemplateID))
        item->setLegacyChildTemplateID(JXIntegerFromXMLStringValue(*templateID));
    if (const XMLElement userData = parts[name::UserData]; !userData.isNull() && userData.childCount() > 0)
        item->setUserXMLDataString(PLMXMLElementReading::keptXMLString(userData));

    return item;
}

PLMBinderDocumentPointer binderitemreading::readItem(const XMLElement& element, int level)
{
    if (level > MaximumNestingLevel)
        throw platform::Exception(PLMBinderDocumentNestedTooDeeplyException,
            QStringLiteral("Binder items are nested more than %1 levels deep.").arg(MaximumNestingLevel));
    if (element.isNull() || element.name() != name::BinderItem) {
        qWarning().noquote() << "*** Unrecognized XML representation for PLMBinderDocument.";
        return PLMBinderDocument::initLeaf();
    }
    const FirstChildElements parts(element);
    PLMBinderDocumentPointer item = readItemWithoutChildren(
        ItemAttributes::read([&element](const QString& name) { return attribute(element, name); }), parts);
    if (const XMLElement children = parts[name::Children]; !children.isNull()) {
        PLMBinderDocumentList childItems;
        childItems.reserve(children.childCount());
        PLMXMLElementReading::forEachChildElement(
            children, [&childItems, level](const XMLElement& child) { childItems.append(readItem(child, level + 1)); });
        item->setBinderChildren(childItems);
    }
    return item;
}

PLMBinderDocumentPointer binderitemreading::readItem(platform::XMLStreamReader& xml, int level)
{
    if (level > MaximumNestingLevel)
        throw platform::Exception(PLMBinderDocumentNestedTooDeeplyException,
            QStringLiteral("Binder items are nested more than %1 levels deep.").arg(MaximumNestingLevel));
    if (xml.name() != name::BinderItem) {
        qWarning().noquote() << "*** Unrecognized XML representation for PLMBinderDocument.";
        if (!xml.skipElement())
            throw StreamFailed();
        return PLMBinderDocument::initLeaf();
    }
    // The item's own parts are small and read as elements; its children, most of the index, are read as
    // they stream by. Only the first part of each name counts, as for an item read from an element.
    const ItemAttributes attributes = ItemAttributes::read([&xml](const QString& name) { return xml.attribute(name); });
    FirstChildElements parts;
    std::optional<PLMBinderDocumentList> childItems;
    const int depth = xml.depth();
    while (true) {
        const platform::XMLStreamReader::Event event = xml.next();
        if (event == platform::XMLStreamReader::Event::EndElement && xml.depth() < depth)
            break;
        if (event == platform::XMLStreamReader::Event::Text)
            continue;
        if (event != platform::XMLStreamReader::Event::StartElement)
            throw StreamFailed();
        const QString partName = xml.name();
        if (partName == name::Children && !childItems) {
            childItems.emplace();
            while (true) {
                const platform::XMLStreamReader::Event inner = xml.next();
                if (inner == platform::XMLStreamReader::Event::EndElement && xml.depth() == depth)
                    break;
                if (inner == platform::XMLStreamReader::Event::StartElement)
                    childItems->append(readItem(xml, level + 1));
                else if (inner != platform::XMLStreamReader::Event::Text)
                    throw StreamFailed();
            }
            continue;
        }
        if (partName == name::Children || parts.contains(partName)) {
            if (!xml.skipElement())
                throw StreamFailed();
            continue;
        }
        // The layout between elements means nothing to the part readers; "UserData" is kept as it was read.
        XMLElement part = xml.readElement(partName == name::UserData
                ? platform::XMLStreamReader::WhitespaceHandling::Keep
                : platform::XMLStreamReader::WhitespaceHandling::DropBetweenElements);
        if (part.isNull())
            throw StreamFailed();
        parts.add(partName, part);
    }
    PLMBinderDocumentPointer item = readItemWithoutChildren(attributes, parts);
    if (childItems)
        item->setBinderChildren(*childItems);
    return item;
}

// The structure outline.

namespace {

void appendStructureLines(const PLMBinderDocumentList& items, int level, bool includeDates, QStringList& lines)
{
    for (const PLMBinderDocumentPointer& item : items) {
        QString line = QString(level, QLatin1Char('\t')) + item->uniqueID();
        if (includeDates)
            line += QLatin1Char('[') + JXXMLStringValueFromDate(item->modifiedDate()) + QLatin1Char(']');
        lines.append(line);
        appendStructureLines(item->binderChildren(), level + 1, includeDates, lines);
    }
}

} // namespace

QString binderStructureStringForBinderContents_includeDates(const PLMBinderDocumentList& items, bool includeDates)
{
    QStringList lines;
    appendStructureLines(items, 0, includeDates, lines);
    return lines.join(QLatin1Char('\n'));
}

QString binderStructureStringForBinderContents(const PLMBinderDocumentList& items)
{
    return binderStructureStringForBinderContents_includeDates(items, false);
}

} // namespace PLMBinderDocumentXML
