/*
 * Checks that binder items survive the way to XML and back, and that the reader copes with what
 * other or damaged files contain. Most tests build an item or a BinderItem element, pass it
 * through PLMBinderDocumentXML and compare the written text or the values read back. The fixture's
 * helpers supply the element frame, the parsing and the round trip and share no state between
 * tests. Later tests set reading from a stream against reading from a tree, and cover the nesting
 * limit, the previous format with its integer identifiers and the outline of the binder's
 * structure.
 */
#include "ProjectFilesTestSupport.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLStreamReader.h"

using namespace projectfilestest;
using platform::XMLElement;

class BinderItemElement : public ProjectFilesTest {
protected:
    // Takes the text of a single element. Exceptions from the reader pass through, which the tests
    // for missing identifiers rely on.
    static PLMBinderDocumentPointer readItem(const QString& xml)
    {
        return PLMBinderDocumentXML::initWithXMLRepresentation(parseElement(xml));
    }
    // Goes through text and a fresh parse and does not hand the element straight back, so anything
    // lost in writing or escaping shows up as well.
    static PLMBinderDocumentPointer roundTrip(const PLMBinderDocument& item)
    {
        return PLMBinderDocumentXML::initWithXMLRepresentation(
            parseElement(xmlText(PLMBinderDocumentXML::XMLRepresentation(item))));
    }
    // Direct children only, in document order, so a comparison of the joined names checks the
    // order along with the presence.
    static QStringList childNames(const XMLElement& element)
    {
        QStringList names;
        for (const XMLElement& child : element.childElements())
            names.append(child.name());
        return names;
    }
    // The content goes in as markup, without escaping, so callers pass well-formed XML. Both
    // placeholders are filled by one arg() call, which leaves any percent sign and digit inside
    // the content alone. The UUID is the same for every item made here.
    static QString item(const QString& type, const QString& content)
    {
        return QStringLiteral(
            "<BinderItem UUID=\"D0000000-0000-4000-8000-000000000001\" Type=\"%1\" "
            "Created=\"2024-01-15 09:00:00 +0100\" Modified=\"2024-01-15 09:00:00 +0100\">%2</BinderItem>")
            .arg(type, content);
    }
};

// An item writes only the parts that hold something to say. A text item needs MetaData when it is
// included in the compile and none when it is excluded; an excluded PDF writes no children at all.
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
        // Set in every case, so the expected children do not depend on what a new item starts
        // with.
        item->setIncludeInExport(c.includedInCompile);
        const XMLElement element = PLMBinderDocumentXML::XMLRepresentation(*item);
        EXPECT_EQ(childNames(element).join(u' '), QString::fromLatin1(c.children));
        QStringList attributes;
        for (const platform::XMLNode& attribute : element.attributes())
            attributes.append(attribute.name());
        // The exact list also proves that the current format writes no integer ID attribute.
        EXPECT_EQ(attributes.join(u' '), QStringLiteral("UUID Type Created Modified"));
        const PLMBinderDocumentPointer back = roundTrip(*item);
        // For the excluded text and PDF items there is no MetaData element at all, so its absence
        // has to read as not included.
        EXPECT_EQ(back->includeInExport(), c.includedInCompile);
        EXPECT_EQ(back->type(), c.type);
        EXPECT_EQ(back->isLeaf(), item->isLeaf());
        EXPECT_EQ(back->uniqueID(), item->uniqueID());
        // No label was given to any of these items, and -1 is how that reads back.
        EXPECT_EQ(back->label(), -1);
        EXPECT_EQ(back->showsSynopsisImage(), item->showsSynopsisImage());
    }
    // The selection is written even for an untouched text item, as location 0 and length 0.
    const PLMBinderDocumentPointer text = makeItem(PLMBinderDocument::TextType);
    EXPECT_TRUE(xmlText(PLMBinderDocumentXML::XMLRepresentation(*text))
                    .contains(QStringLiteral("<TextSettings><TextSelection>0,0</TextSelection></TextSettings>")));
}

TEST_F(BinderItemElement, NamesOfTypesGroupModesAndCardPictureSettings)
{
    // Matching is exact and depends on case. Whatever is not recognised, such as folder in small
    // letters or an empty name, reads as text (20) and as a leaf. Of the names listed, only the
    // four folder kinds are not leaves.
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
        // Starts with the opposite of the expected value, so a call that leaves the output
        // parameter untouched fails.
        bool leaf = !t.leaf;
        EXPECT_EQ(PLMBinderDocumentXML::documentTypeFromString_isLeaf(QString::fromLatin1(t.name), &leaf), t.type)
            << t.name;
        EXPECT_EQ(leaf, t.leaf) << t.name;
    }
    // Codes without a name of their own are written as Text, so the code itself is not kept: 99 is
    // written as Text, and Text reads back as 20.
    for (qint64 code : {20, 30, 31, 32, 99})
        EXPECT_EQ(PLMBinderDocumentXML::documentTypeAsString(code), QStringLiteral("Text")) << code;

    // Group modes depend on case too, but an unknown one reads as -1 and not as a usual mode.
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
    // A mode outside the range 0 to 3 is written as the corkboard, so this item would read back
    // with mode 2 and not 7.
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
        // A new image item shows its picture. With the picture hidden and both settings at 0
        // nothing is left to write, and the missing element reads back as hidden.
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
        // Unknown values are settled by the trip through text: 3 is written as h and reads back as
        // 4, and alignment 7 is written as tl and reads back as 1.
        EXPECT_EQ(back->synopsisImageScaling(), p.scaling == 0 ? 0 : p.scaling == 5 ? 5 : 4);
        EXPECT_EQ(back->synopsisImageAlignment(), p.alignment == 0 ? 0 : p.alignment == 2 ? 2 : 1);
    }
    // Capitals in the attributes and a small yes in the text give the same result as the usual
    // spelling, unlike the type and group mode names above.
    const auto upper = readItem(item(QStringLiteral("Image"),
        QStringLiteral("<MetaData><ShowSynopsisImage Fit=\"V\" Align=\"BR\">yes</ShowSynopsisImage></MetaData>")));
    EXPECT_EQ(upper->synopsisImageScaling(), 5u);
    EXPECT_EQ(upper->synopsisImageAlignment(), 2u);
    EXPECT_TRUE(upper->showsSynopsisImage());
}

TEST_F(BinderItemElement, TargetsMediaSettingsAndOlderSpellings)
{
    // Ranges are pairs of location and length separated by semicolons, so this selection is four
    // characters from 3 and an insertion point at 9. The type Characters reads as 1, and yes is
    // accepted in either case.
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
    // Without settings there is not even an empty element, which matters because an empty element
    // clears settings on reading.
    EXPECT_TRUE(PLMBinderDocumentXML::mediaSettingsXMLElement(*image).isNull());
    // A value of false is still an entry, so the item holds two settings, and both must survive
    // the element without MediaSettings.
    image->setMediaSettings({{PLMMediaPDFPageKey, qint64(4)}, {PLMMediaImageFlippedVerticallyKey, false}});
    PLMBinderDocumentXML::setMediaSettingsFromXMLRepresentation(
        *image, parseElement(item(QStringLiteral("Image"), {})));
    EXPECT_EQ(image->mediaSettings().size(), 2);
    PLMBinderDocumentXML::setMediaSettingsFromXMLRepresentation(
        *image, parseElement(item(QStringLiteral("Image"), QStringLiteral("<MediaSettings/>"))));
    EXPECT_TRUE(image->mediaSettings().isEmpty());
    // Positive degrees turn counter-clockwise: 90 is written as 90CCW and -90 as 90CW. An angle
    // without a name, such as 45, is written as None and so reads back as 0.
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
    // The settings stay on the item in memory; its type decides that no element is made for them.
    text->setMediaSettings({{PLMMediaPDFPageKey, qint64(2)}});
    EXPECT_TRUE(PLMBinderDocumentXML::mediaSettingsXMLElement(*text).isNull());

    // Older bookmarks name items by integer.
    const auto older = readItem(item(QStringLiteral("Text"),
        QStringLiteral(
            "<References><Reference BinderID=\"12\">Notes</Reference><Reference Destination=\"x\"/></References>")));
    // The second reference has no BinderID and is kept all the same. The assertion guards first()
    // and last() below.
    ASSERT_EQ(older->bookmarks().size(), 2);
    const QVariantMap first = older->bookmarks().first().toMap();
    EXPECT_EQ(first.value(PLMBookmarkBinderIDKey).toLongLong(), 12);
    // The integer is kept under its own key, and no UUID key is made up, so code using the
    // bookmark can tell which kind of link it has.
    EXPECT_FALSE(first.contains(PLMBookmarkDocumentUUIDKey));
    EXPECT_EQ(first.value(PLMBookmarkURLStringKey).toString(), QStringLiteral(""));
    EXPECT_EQ(older->bookmarks().last().toMap().value(PLMBookmarkTitleKey).toString(), QStringLiteral(""));
}

TEST_F(BinderItemElement, IdentifiersAndFileNamesThatWouldLeaveTheItemsFolderNeverReachTheItem)
{
    // Each value here has parts that would climb out of a folder if it were used in a path: the
    // identifier, both extensions and the icon name.
    const auto crafted = readItem(
        QStringLiteral("<BinderItem UUID=\"../../../etc\" Type=\"Image\" Created=\"2024-01-15 09:00:00 +0100\" "
                       "Modified=\"2024-01-15 09:00:00 +0100\"><MetaData><FileExtension>png/../../x</FileExtension>"
                       "<IndexCardImageFileExtension>..</IndexCardImageFileExtension>"
                       "<IconFileName>../../../.ssh/id_rsa</IconFileName></MetaData></BinderItem>"));
    // The refused identifier is replaced by a valid one made for the item. It differs on every
    // run, so the test asks only for its form.
    EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(crafted->uniqueID()));
    EXPECT_TRUE(crafted->pathExtension().isEmpty());
    EXPECT_TRUE(crafted->indexCardImagePathExtension().isEmpty());
    EXPECT_TRUE(crafted->iconFilename().isEmpty());
    // Spaces and brackets are allowed in an icon's name. Names with a slash or a backslash are
    // dropped, and so is ..png, which has no separator but starts with two dots. A dropped name
    // leaves the item without an icon name.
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
    // The integer is kept for links from older files. This element has no dates either, and it
    // still reads.
    EXPECT_EQ(legacy->legacyBinderID(), 7);
    EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(legacy->uniqueID()));
    // Caught by hand and not with EXPECT_THROW, because the exception's name is checked too.
    // ADD_FAILURE() reports the case in which nothing is thrown.
    try {
        readItem(QStringLiteral("<BinderItem Type=\"Text\"/>"));
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& exception) {
        EXPECT_EQ(exception.name(), QStringLiteral("PLMBinderDocument: nil UUID."));
    }
    // A child of another name becomes a plain text item.
    const auto parent = readItem(item(QStringLiteral("Folder"), QStringLiteral("<Children><Note/></Children>")));
    ASSERT_EQ(parent->childCount(), 1);
    // The Note element has neither a UUID nor an ID, yet it does not raise as the BinderItem above
    // did.
    EXPECT_EQ(parent->binderChildAtIndex(0)->type(), PLMBinderDocument::TextType);
    EXPECT_EQ(parent->binderChildAtIndex(0)->binderParent(), parent);
}

// A binder nested deep enough to exhaust the reader's stack is refused as damaged; the XML layer's own limit
// lets somewhat deeper elements through, so the reader keeps its own.
// The opening reads the items as they stream by: every item reads as its element in the whole tree reads
// (the index is parsed keeping its whitespace and CDATA sections), whatever its parts hold.
TEST_F(BinderItemElement, AnItemReadFromTheStreamIsTheItemItsElementReads)
{
    // Has a UUID other than the one item() gives, because it is nested inside such an item in the
    // case with two Children elements.
    const QString child = QStringLiteral(
        "<BinderItem UUID=\"D0000000-0000-4000-8000-000000000002\" Type=\"Text\" "
        "Created=\"2024-01-15 09:00:00 +0100\" Modified=\"2024-01-15 09:00:00 +0100\"><Title>Child</Title>"
        "</BinderItem>");
    // Many cases repeat a part. Looking up a child in a tree can simply stop at the first match,
    // but a stream meets the second one after the first has been applied and has to skip it. With
    // the Children elements, for instance, taking the first gives one child and taking both would
    // give three.
    const struct {
        const char* what;
        QString type;
        QString content;
    } cases[] = {
        {"texts with markup, CDATA, comments and layout", QStringLiteral("Text"),
            QStringLiteral("\n  <Title>  <b>Bold</b> tail <![CDATA[a<b]]><!-- note --></Title>\n"
                           "  <GroupMode>\n    <x>Outline</x>\n  </GroupMode>"
                           "<BinderSeparator> Yes </BinderSeparator>\n")},
        {"a title of layout around an element", QStringLiteral("Text"),
            QStringLiteral("<Title>\n    <i>Scene</i>\n  </Title>")},
        {"a title of whitespace", QStringLiteral("Text"), QStringLiteral("<Title>   </Title>")},
        {"only the first part of a name counts", QStringLiteral("Folder"),
            QStringLiteral("<Title>One</Title><Title>Two</Title><MetaData><LabelID>2</LabelID></MetaData>"
                           "<MetaData><StatusID>3</StatusID></MetaData><Keywords><KeywordID>4</KeywordID>"
                           "</Keywords><Keywords><KeywordID>5</KeywordID></Keywords><Children>%1</Children>"
                           "<Children>%1%1</Children>")
                .arg(child)},
        {"every metadata part, twice", QStringLiteral("Text"),
            QStringLiteral(
                "<MetaData>\n <LabelID> 7 </LabelID><LabelID>8</LabelID><StatusID>x</StatusID>"
                "<IncludeInCompile>Yes</IncludeInCompile><SectionType ChildDefault=\"B0000000-0000-4000-8000-"
                "000000000001\">A0000000-0000-4000-8000-000000000001</SectionType><SectionType>Other</SectionType>"
                "<PageBreakBefore>Yes</PageBreakBefore><FileExtension>rtf</FileExtension><FileExtension>doc"
                "</FileExtension><NotesTextSelection>3,4</NotesTextSelection><ShowSynopsisImage Fit=\"V\" "
                "Align=\"tl\">Yes</ShowSynopsisImage><ShowSynopsisImage Fit=\"h\">No</ShowSynopsisImage>"
                "<IndexCardImageFileExtension>png</IndexCardImageFileExtension><IconFileName>../up.tiff"
                "</IconFileName><PreferredExternalApplication>/bin/ed</PreferredExternalApplication>"
                "<CustomMetaData>\n  <MetaDataItem><FieldID>pov</FieldID><Value> Ann <b>B</b></Value>"
                "<Value>later</Value></MetaDataItem>\n  <Other><FieldID>place</FieldID><Value/></Other>"
                "<MetaDataItem><FieldID>pov</FieldID><Value>Cy</Value></MetaDataItem><MetaDataItem>"
                "<FieldID>lone</FieldID></MetaDataItem></CustomMetaData><CustomMetaData><MetaDataItem>"
                "<FieldID>x</FieldID><Value>y</Value></MetaDataItem></CustomMetaData><Unknown>1</Unknown>\n"
                "</MetaData>")},
        {"the older compile-as-is flag", QStringLiteral("Text"),
            QStringLiteral("<MetaData><SectionType>S</SectionType><CompileAsIs>Yes</CompileAsIs></MetaData>")},
        {"empty parts", QStringLiteral("Text"),
            QStringLiteral("<MetaData/><TextSettings/><Keywords/><MediaSettings/><CorkboardAndOutliner/>"
                           "<Bookmarks/><UserData/><Children/>")},
        {"text settings, twice", QStringLiteral("Text"),
            QStringLiteral("<TextSettings><TextMode>Script</TextMode><TextSelection> 5,2 </TextSelection>"
                           "<Target Type=\"Characters\" Notify=\"Yes\" Buffer=\"20\" Min=\"3\" AllowOver=\"Yes\" "
                           "ShowBuffer=\"No\">\n 900 <!-- c --></Target><Target Type=\"Words\">1</Target>"
                           "</TextSettings><TextSettings><TextMode>Script</TextMode></TextSettings>")},
        {"a target that shows its overrun", QStringLiteral("Text"),
            QStringLiteral("<TextSettings><Target ShowOverrun=\"No\" AllowOver=\"Yes\">5</Target></TextSettings>")},
        {"keywords among other elements", QStringLiteral("Text"),
            QStringLiteral("<Keywords>\n  <KeywordID>3</KeywordID>\n  <Other>4</Other><KeywordID> <x>5</x>"
                           "</KeywordID><KeywordID/></Keywords>")},
        {"the parts read as elements, with their layout", QStringLiteral("Image"),
            QStringLiteral(
                "<MediaSettings>\n  <ImageScaleFactor>0.5</ImageScaleFactor>\n  <IsAlias Path=\"/a\">Yes"
                "</IsAlias>\n</MediaSettings><MediaSettings><ImageRotation>180</ImageRotation></MediaSettings>"
                "<CorkboardAndOutliner>\n  <SelectedSubdocumentUUIDs>a,b</SelectedSubdocumentUUIDs>\n"
                "  <CorkboardSettings>\n    <Arrangement>Freeform</Arrangement>\n  </CorkboardSettings>\n"
                "</CorkboardAndOutliner><References><Reference BinderID=\"4\" Destination=\"d\">R</Reference>"
                "</References><Bookmarks>\n  <Bookmark BinderUUID=\"C0000000-0000-4000-8000-000000000001\">"
                " Mark </Bookmark>\n</Bookmarks><DefaultChildTemplateID>12</DefaultChildTemplateID>"
                "<UserData>\n  <Kept a=\"1\"><![CDATA[x]]></Kept>\n</UserData><UserData><No/></UserData>")},
        {"a template UUID before the older integer", QStringLiteral("Folder"),
            QStringLiteral("<DefaultChildTemplateID>12</DefaultChildTemplateID><DefaultChildTemplateUUID>"
                           "E0000000-0000-4000-8000-000000000001</DefaultChildTemplateUUID>")},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        // Both readers get the same bytes, so a difference between the items can come only from
        // the way of reading.
        const QByteArray xml = item(entry.type, entry.content).toUtf8();
        const XMLElement element = platform::XMLDocument::fromData(
            xml, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA)
                                       .rootElement();
        ASSERT_FALSE(element.isNull());
        const PLMBinderDocumentPointer fromElement = PLMBinderDocumentXML::initWithXMLRepresentation(element);
        platform::XMLStreamReader stream(xml);
        // The stream must already stand on the item's start tag when it is handed over.
        ASSERT_EQ(stream.next(), platform::XMLStreamReader::Event::StartElement);
        const PLMBinderDocumentPointer streamed = PLMBinderDocumentXML::initWithXMLStream(stream);
        ASSERT_TRUE(streamed);
        // The reader has to take the item's end tag and nothing beyond it. Stopping early or
        // running past it would put the next item of a larger file out of step.
        EXPECT_EQ(stream.next(), platform::XMLStreamReader::Event::EndDocument);
        // Comparing the written form covers everything the writer puts out in one step, without a
        // list of properties to keep up to date.
        EXPECT_EQ(xmlText(PLMBinderDocumentXML::XMLRepresentation(*streamed)),
            xmlText(PLMBinderDocumentXML::XMLRepresentation(*fromElement)));
        // These values are also compared directly, so the check on them does not depend on the
        // writer.
        EXPECT_EQ(streamed->userXMLDataString(), fromElement->userXMLDataString());
        EXPECT_EQ(streamed->legacyChildTemplateID(), fromElement->legacyChildTemplateID());
        EXPECT_EQ(streamed->bookmarks(), fromElement->bookmarks());
        EXPECT_EQ(streamed->keywords(), fromElement->keywords());
        EXPECT_EQ(streamed->childCount(), fromElement->childCount());
    }
}

TEST_F(BinderItemElement, ItemsNestedBeyondTheLimitAreRefused)
{
    // Builds from the inside out: the first item made is the innermost, and each further round
    // wraps what exists in a Children element of a new item. One level gives a lone item and three
    // levels give three nested items. A loop is used, so the helper itself does not recurse
    // however deep the tree gets.
    const auto nestedItems = [](int levels) {
        XMLElement top;
        for (int level = 0; level < levels; ++level) {
            XMLElement item = XMLElement::create(QStringLiteral("BinderItem"));
            item.addAttribute(platform::XMLNode::attribute(QStringLiteral("UUID"), JXStringUtilities::uniqueString()));
            item.addAttribute(platform::XMLNode::attribute(QStringLiteral("Type"), QStringLiteral("Folder")));
            // The innermost item has nothing to wrap and so gets no Children element.
            if (!top.isNull()) {
                XMLElement children = XMLElement::create(QStringLiteral("Children"));
                children.addChild(top);
                item.addChild(children);
            }
            top = item;
        }
        return top;
    };
    // The limit itself is still allowed; only one level more is refused.
    PLMBinderDocumentPointer item
        = PLMBinderDocumentXML::initWithXMLRepresentation(nestedItems(PLMBinderDocumentXML::MaximumNestingLevel));
    int depth = 0;
    // Follows the first child down until an item has none. The count must equal the limit, which
    // shows that no level was silently cut off.
    for (; item; item = item->childCount() ? item->binderChildAtIndex(0) : nullptr)
        ++depth;
    EXPECT_EQ(depth, PLMBinderDocumentXML::MaximumNestingLevel);
    try {
        // One level above the limit must raise and not return a shortened tree. The name tells
        // this exception from others the reader raises, such as the one for a missing identifier.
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
    // Belongs neither to the folder nor to the map below, so it stands for an item without an
    // integer. References to it must vanish from the output.
    PLMBinderDocumentPointer stranger = makeItem(PLMBinderDocument::TextType);
    folder->setBinderChildren({child});
    // Mixes the two editor constants with item identifiers, since the outliner state holds both in
    // one list.
    folder->setOutlinerState({PLMMainEditorRepresentationUUID, child->uniqueID(), stranger->uniqueID(),
        PLMSupportingEditorRepresentationUUID});
    folder->setSelectedSubdocumentUUIDs(QStringList {child->uniqueID(), stranger->uniqueID()});
    folder->setBookmarks({QVariantMap {{PLMBookmarkDocumentUUIDKey, child->uniqueID()}},
        QVariantMap {{PLMBookmarkDocumentUUIDKey, stranger->uniqueID()}},
        QVariantMap {
            {PLMBookmarkTitleKey, QStringLiteral("Site")}, {PLMBookmarkURLStringKey, QStringLiteral("https://x")}}});
    folder->setIconFilename(QStringLiteral("To Do (Ticked).tiff"));
    folder->setBinderSeparator(true);
    // The folder becomes 5 and the child 6, with an empty title. This format refers to items by
    // these integers, so whatever is not in the map cannot be written as a link.
    PLMBinderIDAndTitleMap map {{folder->uniqueID(), {5, QStringLiteral("Part")}}, {child->uniqueID(), {6, QString()}}};
    const QString xml = xmlText(
        PLMBinderDocumentXML::legacyXMLRepresentationWithBinderIDAndTitleMap_mainDocument(*folder, map, nullptr));
    EXPECT_TRUE(xml.contains(QStringLiteral("ID=\"5\"")));
    // The four entries become three. The editor constants turn into the fixed numbers -412 and
    // -243 at their places in the list, the child becomes 6, and the item without a map entry is
    // left out.
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<OutlinerExpandedState><ItemID>-412</ItemID><ItemID>6</ItemID><ItemID>-243</ItemID>"
                       "</OutlinerExpandedState>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<SelectedSubdocumentIDs>6</SelectedSubdocumentIDs>")));
    // A linked item with an empty title is written as Untitled, the link to the unmapped item is
    // dropped, and an outside link keeps its address as Destination and has no BinderID.
    EXPECT_TRUE(xml.contains(QStringLiteral("<References><Reference BinderID=\"6\">Untitled</Reference>"
                                            "<Reference Destination=\"https://x\">Site</Reference></References>")));
    // The bracketed part of the icon's name is dropped in this format: To Do (Ticked).tiff becomes
    // To Do.tiff.
    EXPECT_TRUE(xml.contains(QStringLiteral("<IconFileName>To Do.tiff</IconFileName>")));
    // The empty title is the child's. Both spellings are the same XML, so either is accepted.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Title/>")) || xml.contains(QStringLiteral("<Title></Title>")))
        << "the previous form writes empty titles";
    // The folder was marked as a separator above, but this format has no element for it.
    EXPECT_FALSE(xml.contains(QStringLiteral("BinderSeparator")));
}

TEST_F(BinderItemElement, StructureOutlineOfTheBinder)
{
    PLMBinderDocumentList roots = makeRoots();
    PLMBinderDocumentPointer scene = makeItem(PLMBinderDocument::TextType);
    scene->setModifiedDate(JXDateFromXMLStringValue(QStringLiteral("2024-05-01 14:03:22 +0200")));
    roots[0]->setBinderChildren({scene});
    // Only the first root is passed, so the result holds that root and the scene below it.
    const QStringList lines
        = PLMBinderDocumentXML::binderStructureStringForBinderContents_includeDates({roots[0]}, true)
              .split(QLatin1Char('\n'));
    // Two items give two lines, so there is no line break after the last one, which would have
    // made a third, empty entry.
    ASSERT_EQ(lines.size(), 2);
    // A tab marks the depth, followed by the identifier and the modification date in brackets. The
    // date comes out with the +0200 offset it was read with.
    EXPECT_EQ(lines[1], QLatin1Char('\t') + scene->uniqueID() + QStringLiteral("[2024-05-01 14:03:22 +0200]"));
    // All roots this time, without dates. Three line breaks separate four lines, one of them the
    // scene's.
    EXPECT_EQ(PLMBinderDocumentXML::binderStructureStringForBinderContents(roots).count(QLatin1Char('\n')), 3);
}
