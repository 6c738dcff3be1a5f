#include "ProjectFilesTestSupport.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"

using namespace projectfilestest;
using platform::XMLElement;

class BinderItemElement : public ProjectFilesTest {
protected:
    static PLMBinderDocumentPointer readItem(const QString& xml)
    {
        return PLMBinderDocumentXML::initWithXMLRepresentation(parseElement(xml));
    }
    static PLMBinderDocumentPointer roundTrip(const PLMBinderDocument& item)
    {
        return PLMBinderDocumentXML::initWithXMLRepresentation(
            parseElement(xmlText(PLMBinderDocumentXML::XMLRepresentation(item))));
    }
    static QStringList childNames(const XMLElement& element)
    {
        QStringList names;
        for (const XMLElement& child : element.childElements())
            names.append(child.name());
        return names;
    }
    static QString item(const QString& type, const QString& content)
    {
        return QStringLiteral(
            "<BinderItem UUID=\"D0000000-0000-4000-8000-000000000001\" Type=\"%1\" "
            "Created=\"2024-01-15 09:00:00 +0100\" Modified=\"2024-01-15 09:00:00 +0100\">%2</BinderItem>")
            .arg(type, content);
    }
};

TEST_F(BinderItemElement, WhatEachKindOfItemWritesWithItsDefaults)
{
    struct Case {
        qint64 type;
        bool includedInCompile;
        const char* children;
    };
    const Case cases[] = {
        {PLMBinderDocument::TextType, true, "MetaData TextSettings"},
        {PLMBinderDocument::TextType, false, "TextSettings"},
        {PLMBinderDocument::FolderType, true, "MetaData TextSettings"},
        {PLMBinderDocument::DraftFolderType, true, "MetaData"},
        {PLMBinderDocument::ImageType, false, "MetaData"}, // the card shows the picture by default
        {PLMBinderDocument::PDFType, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.includedInCompile ? " included" : " excluded"));
        PLMBinderDocumentPointer item = makeItem(c.type);
        item->setIncludeInExport(c.includedInCompile);
        const XMLElement element = PLMBinderDocumentXML::XMLRepresentation(*item);
        EXPECT_EQ(childNames(element).join(u' '), QString::fromLatin1(c.children));
        QStringList attributes;
        for (const platform::XMLNode& attribute : element.attributes())
            attributes.append(attribute.name());
        EXPECT_EQ(attributes.join(u' '), QStringLiteral("UUID Type Created Modified"));
        const PLMBinderDocumentPointer back = roundTrip(*item);
        EXPECT_EQ(back->includeInExport(), c.includedInCompile);
        EXPECT_EQ(back->type(), c.type);
        EXPECT_EQ(back->isLeaf(), item->isLeaf());
        EXPECT_EQ(back->uniqueID(), item->uniqueID());
        EXPECT_EQ(back->label(), -1);
        EXPECT_EQ(back->showsSynopsisImage(), item->showsSynopsisImage());
    }
    const PLMBinderDocumentPointer text = makeItem(PLMBinderDocument::TextType);
    EXPECT_TRUE(xmlText(PLMBinderDocumentXML::XMLRepresentation(*text))
                    .contains(QStringLiteral("<TextSettings><TextSelection>0,0</TextSelection></TextSettings>")));
}

TEST_F(BinderItemElement, NamesOfTypesGroupModesAndCardPictureSettings)
{
    const struct {
        const char* name;
        qint64 type;
        bool leaf;
    } types[] = {
        {"DraftFolder", 0, false},
        {"ResearchFolder", 1, false},
        {"TrashFolder", 2, false},
        {"Folder", 15, false},
        {"Text", 20, true},
        {"Image", 21, true},
        {"PDF", 22, true},
        {"Media", 23, true},
        {"WebArchive", 24, true},
        {"Other", 26, true},
        {"Unknown", 20, true},
        {"folder", 20, true},
        {"", 20, true},
    };
    for (const auto& t : types) {
        bool leaf = !t.leaf;
        EXPECT_EQ(PLMBinderDocumentXML::documentTypeFromString_isLeaf(QString::fromLatin1(t.name), &leaf), t.type)
            << t.name;
        EXPECT_EQ(leaf, t.leaf) << t.name;
    }
    for (qint64 code : {20, 30, 31, 32, 99})
        EXPECT_EQ(PLMBinderDocumentXML::documentTypeAsString(code), QStringLiteral("Text")) << code;

    const struct {
        const char* text;
        qint64 mode;
    } modes[]
        = {{"Document", 0}, {"Plumenings", 1}, {"Corkboard", 2}, {"Outliner", 3}, {"corkboard", -1}, {"Grid", -1}};
    for (const auto& m : modes) {
        const auto read = readItem(
            item(QStringLiteral("Text"), QStringLiteral("<GroupMode>%1</GroupMode>").arg(QLatin1String(m.text))));
        EXPECT_EQ(read->groupViewType(), m.mode) << m.text;
    }
    PLMBinderDocumentPointer odd = makeItem(PLMBinderDocument::TextType);
    odd->setGroupViewType(7);
    EXPECT_TRUE(xmlText(PLMBinderDocumentXML::XMLRepresentation(*odd))
                    .contains(QStringLiteral("<GroupMode>Corkboard</GroupMode>")));

    // Scaling and alignment: what is written, and what the attributes read back as (any case).
    const struct {
        quint64 scaling;
        quint64 alignment;
        const char* written; // null: no element
    } pictures[] = {
        {0, 0, nullptr},
        {4, 0, "<ShowSynopsisImage Fit=\"h\">No</ShowSynopsisImage>"},
        {5, 2, "<ShowSynopsisImage Fit=\"v\" Align=\"br\">No</ShowSynopsisImage>"},
        {0, 1, "<ShowSynopsisImage Align=\"tl\">No</ShowSynopsisImage>"},
        {3, 7, "<ShowSynopsisImage Fit=\"h\" Align=\"tl\">No</ShowSynopsisImage>"},
    };
    for (const auto& p : pictures) {
        PLMBinderDocumentPointer image = makeItem(PLMBinderDocument::ImageType);
        image->setShowsSynopsisImage(false);
        image->setSynopsisImageScaling(p.scaling);
        image->setSynopsisImageAlignment(p.alignment);
        const QString xml = xmlText(PLMBinderDocumentXML::XMLRepresentation(*image));
        if (p.written)
            EXPECT_TRUE(xml.contains(QLatin1String(p.written))) << xml.toStdString();
        else
            EXPECT_FALSE(xml.contains(QStringLiteral("ShowSynopsisImage")));
        const auto back = roundTrip(*image);
        EXPECT_FALSE(back->showsSynopsisImage()) << "the written flag wins over the type's default";
        EXPECT_EQ(back->synopsisImageScaling(), p.scaling == 0 ? 0 : p.scaling == 5 ? 5 : 4);
        EXPECT_EQ(back->synopsisImageAlignment(), p.alignment == 0 ? 0 : p.alignment == 2 ? 2 : 1);
    }
    const auto upper = readItem(item(QStringLiteral("Image"),
        QStringLiteral("<MetaData><ShowSynopsisImage Fit=\"V\" Align=\"BR\">yes</ShowSynopsisImage></MetaData>")));
    EXPECT_EQ(upper->synopsisImageScaling(), 5u);
    EXPECT_EQ(upper->synopsisImageAlignment(), 2u);
    EXPECT_TRUE(upper->showsSynopsisImage());
}

TEST_F(BinderItemElement, TargetsMediaSettingsAndOlderSpellings)
{
    const auto target = readItem(item(QStringLiteral("Text"),
        QStringLiteral("<TextSettings><TextSelection>3,4;9,0</TextSelection>"
                       "<Target Type=\"Characters\" Notify=\"yes\" AllowOver=\"Yes\" Buffer=\"20\">900</Target>"
                       "</TextSettings>")));
    EXPECT_EQ(target->targetCount(), 900u);
    EXPECT_EQ(target->targetCountType(), 1);
    EXPECT_TRUE(target->usesTargetNotifications());
    EXPECT_TRUE(target->showsTargetOverrun()) << "the older AllowOver stands in for ShowOverrun";
    EXPECT_EQ(target->targetOverrunAllowance(), 20u);
    EXPECT_EQ(target->selectedRanges(), (QList<platform::Range> {{3, 4}, {9, 0}}));

    // Media settings: absent keeps the item's, empty clears them, present replaces them with what it holds.
    PLMBinderDocumentPointer image = makeItem(PLMBinderDocument::ImageType);
    EXPECT_TRUE(PLMBinderDocumentXML::mediaSettingsXMLElement(*image).isNull());
    image->setMediaSettings({{PLMMediaPDFPageKey, qint64(4)}, {PLMMediaImageFlippedVerticallyKey, false}});
    PLMBinderDocumentXML::setMediaSettingsFromXMLRepresentation(
        *image, parseElement(item(QStringLiteral("Image"), {})));
    EXPECT_EQ(image->mediaSettings().size(), 2);
    PLMBinderDocumentXML::setMediaSettingsFromXMLRepresentation(
        *image, parseElement(item(QStringLiteral("Image"), QStringLiteral("<MediaSettings/>"))));
    EXPECT_TRUE(image->mediaSettings().isEmpty());
    const struct {
        qint64 rotation;
        const char* name;
    } rotations[] = {{-90, "90CW"}, {90, "90CCW"}, {180, "180"}, {0, "None"}, {45, "None"}};
    for (const auto& r : rotations) {
        image->setMediaSettings({{PLMMediaImageRotationKey, r.rotation}});
        const auto back = roundTrip(*image);
        EXPECT_EQ(
            back->mediaSettings().value(PLMMediaImageRotationKey).toLongLong(), r.rotation == 45 ? 0 : r.rotation);
        EXPECT_TRUE(xmlText(PLMBinderDocumentXML::XMLRepresentation(*image))
                        .contains(QStringLiteral("<ImageRotation>%1</ImageRotation>").arg(QLatin1String(r.name))));
    }
    // A text item keeps media settings out of its element.
    PLMBinderDocumentPointer text = makeItem(PLMBinderDocument::TextType);
    text->setMediaSettings({{PLMMediaPDFPageKey, qint64(2)}});
    EXPECT_TRUE(PLMBinderDocumentXML::mediaSettingsXMLElement(*text).isNull());

    // Older bookmarks name items by integer.
    const auto older = readItem(item(QStringLiteral("Text"),
        QStringLiteral(
            "<References><Reference BinderID=\"12\">Notes</Reference><Reference Destination=\"x\"/></References>")));
    ASSERT_EQ(older->bookmarks().size(), 2);
    const QVariantMap first = older->bookmarks().first().toMap();
    EXPECT_EQ(first.value(PLMBookmarkBinderIDKey).toLongLong(), 12);
    EXPECT_FALSE(first.contains(PLMBookmarkDocumentUUIDKey));
    EXPECT_EQ(first.value(PLMBookmarkURLStringKey).toString(), QStringLiteral(""));
    EXPECT_EQ(older->bookmarks().last().toMap().value(PLMBookmarkTitleKey).toString(), QStringLiteral(""));
}

TEST_F(BinderItemElement, IdentifiersAndFileNamesThatWouldLeaveTheItemsFolderNeverReachTheItem)
{
    const auto crafted = readItem(
        QStringLiteral("<BinderItem UUID=\"../../../etc\" Type=\"Image\" Created=\"2024-01-15 09:00:00 +0100\" "
                       "Modified=\"2024-01-15 09:00:00 +0100\"><MetaData><FileExtension>png/../../x</FileExtension>"
                       "<IndexCardImageFileExtension>..</IndexCardImageFileExtension>"
                       "<IconFileName>../../../.ssh/id_rsa</IconFileName></MetaData></BinderItem>"));
    EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(crafted->uniqueID()));
    EXPECT_TRUE(crafted->pathExtension().isEmpty());
    EXPECT_TRUE(crafted->indexCardImagePathExtension().isEmpty());
    EXPECT_TRUE(crafted->iconFilename().isEmpty());
    const struct {
        const char* icon;
        bool kept;
    } icons[] = {{"Flag (Red).png", true}, {"To Do.tiff", true}, {"a\\b.png", false}, {"x/y", false}, {"..png", false}};
    for (const auto& i : icons) {
        const auto read = readItem(item(QStringLiteral("Text"),
            QStringLiteral("<MetaData><IconFileName>%1</IconFileName></MetaData>").arg(QLatin1String(i.icon))));
        EXPECT_EQ(read->iconFilename(), i.kept ? QString::fromLatin1(i.icon) : QString()) << i.icon;
    }
    // An element with an ID but no UUID keeps the identifier made at creation; with neither it raises.
    const auto legacy = readItem(QStringLiteral("<BinderItem ID=\"7\" Type=\"Text\"/>"));
    EXPECT_EQ(legacy->legacyBinderID(), 7);
    EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(legacy->uniqueID()));
    try {
        readItem(QStringLiteral("<BinderItem Type=\"Text\"/>"));
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& exception) {
        EXPECT_EQ(exception.name(), QStringLiteral("PLMBinderDocument: nil UUID."));
    }
    // A child of another name becomes a plain text item.
    const auto parent = readItem(item(QStringLiteral("Folder"), QStringLiteral("<Children><Note/></Children>")));
    ASSERT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->binderChildAtIndex(0)->type(), PLMBinderDocument::TextType);
    EXPECT_EQ(parent->binderChildAtIndex(0)->binderParent(), parent);
}

// A binder nested deep enough to exhaust the reader's stack is refused as damaged; the XML layer's own limit
// lets somewhat deeper elements through, so the reader keeps its own.
TEST_F(BinderItemElement, ItemsNestedBeyondTheLimitAreRefused)
{
    const auto nestedItems = [](int levels) {
        XMLElement top;
        for (int level = 0; level < levels; ++level) {
            XMLElement item = XMLElement::create(QStringLiteral("BinderItem"));
            item.addAttribute(platform::XMLNode::attribute(QStringLiteral("UUID"), JXStringUtilities::uniqueString()));
            item.addAttribute(platform::XMLNode::attribute(QStringLiteral("Type"), QStringLiteral("Folder")));
            if (!top.isNull()) {
                XMLElement children = XMLElement::create(QStringLiteral("Children"));
                children.addChild(top);
                item.addChild(children);
            }
            top = item;
        }
        return top;
    };
    PLMBinderDocumentPointer item
        = PLMBinderDocumentXML::initWithXMLRepresentation(nestedItems(PLMBinderDocumentXML::MaximumNestingLevel));
    int depth = 0;
    for (; item; item = item->childCount() ? item->binderChildAtIndex(0) : nullptr)
        ++depth;
    EXPECT_EQ(depth, PLMBinderDocumentXML::MaximumNestingLevel);
    try {
        PLMBinderDocumentXML::initWithXMLRepresentation(nestedItems(PLMBinderDocumentXML::MaximumNestingLevel + 1));
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& exception) {
        EXPECT_EQ(exception.name(), PLMBinderDocumentXML::PLMBinderDocumentNestedTooDeeplyException);
    }
}

TEST_F(BinderItemElement, PreviousFormatUsesTheIntegerIdentifiersOfTheMap)
{
    PLMBinderDocumentPointer folder = makeItem(PLMBinderDocument::FolderType, QStringLiteral("Part"));
    PLMBinderDocumentPointer child = makeItem(PLMBinderDocument::TextType, QString());
    PLMBinderDocumentPointer stranger = makeItem(PLMBinderDocument::TextType);
    folder->setBinderChildren({child});
    folder->setOutlinerState({PLMMainEditorRepresentationUUID, child->uniqueID(), stranger->uniqueID(),
        PLMSupportingEditorRepresentationUUID});
    folder->setSelectedSubdocumentUUIDs(QStringList {child->uniqueID(), stranger->uniqueID()});
    folder->setBookmarks({QVariantMap {{PLMBookmarkDocumentUUIDKey, child->uniqueID()}},
        QVariantMap {{PLMBookmarkDocumentUUIDKey, stranger->uniqueID()}},
        QVariantMap {
            {PLMBookmarkTitleKey, QStringLiteral("Site")}, {PLMBookmarkURLStringKey, QStringLiteral("https://x")}}});
    folder->setIconFilename(QStringLiteral("To Do (Ticked).tiff"));
    folder->setBinderSeparator(true);
    PLMBinderIDAndTitleMap map {{folder->uniqueID(), {5, QStringLiteral("Part")}}, {child->uniqueID(), {6, QString()}}};
    const QString xml = xmlText(
        PLMBinderDocumentXML::legacyXMLRepresentationWithBinderIDAndTitleMap_mainDocument(*folder, map, nullptr));
    EXPECT_TRUE(xml.contains(QStringLiteral("ID=\"5\"")));
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<OutlinerExpandedState><ItemID>-412</ItemID><ItemID>6</ItemID><ItemID>-243</ItemID>"
                       "</OutlinerExpandedState>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<SelectedSubdocumentIDs>6</SelectedSubdocumentIDs>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<References><Reference BinderID=\"6\">Untitled</Reference>"
                                            "<Reference Destination=\"https://x\">Site</Reference></References>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<IconFileName>To Do.tiff</IconFileName>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Title/>")) || xml.contains(QStringLiteral("<Title></Title>")))
        << "the previous form writes empty titles";
    EXPECT_FALSE(xml.contains(QStringLiteral("BinderSeparator")));
}

TEST_F(BinderItemElement, StructureOutlineOfTheBinder)
{
    PLMBinderDocumentList roots = makeRoots();
    PLMBinderDocumentPointer scene = makeItem(PLMBinderDocument::TextType);
    scene->setModifiedDate(JXDateFromXMLStringValue(QStringLiteral("2024-05-01 14:03:22 +0200")));
    roots[0]->setBinderChildren({scene});
    const QStringList lines
        = PLMBinderDocumentXML::binderStructureStringForBinderContents_includeDates({roots[0]}, true)
              .split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], QLatin1Char('\t') + scene->uniqueID() + QStringLiteral("[2024-05-01 14:03:22 +0200]"));
    EXPECT_EQ(PLMBinderDocumentXML::binderStructureStringForBinderContents(roots).count(QLatin1Char('\n')), 3);
}
